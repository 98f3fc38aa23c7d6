/*
 * Copies the holiday fields between a master record and the HolidaySettings value that the dialog
 * edits. The public overloads, one pair per record type, all go through two templates, so both
 * masters are read and written alike.
 */
#include "store/holiday_settings.h"

namespace rokuvane {
namespace {

// Both records name the fields alike.
template <typename Record>
HolidaySettings Of(const Record& record) {
  HolidaySettings settings;
  settings.Kyujitu = record.Kyujitu;
  settings.CheckSyuku = record.CheckSyuku;
  settings.KyujituWari = record.KyujituWari;
  settings.KyujituTea = record.KyujituTea;
  return settings;
}

// Overwrites these four fields and leaves the rest of the record alone; a field added to
// HolidaySettings must be added here and in Of.
template <typename Record>
void Set(Record& record, const HolidaySettings& settings) {
  record.Kyujitu = settings.Kyujitu;
  record.CheckSyuku = settings.CheckSyuku;
  record.KyujituWari = settings.KyujituWari;
  record.KyujituTea = settings.KyujituTea;
}

}  // namespace

HolidaySettings HolidaySettingsOf(const EmployeeRecord& employee) { return Of(employee); }
HolidaySettings HolidaySettingsOf(const CompanyRecord& company) { return Of(company); }
void SetHolidaySettings(EmployeeRecord& employee, const HolidaySettings& settings) {
  Set(employee, settings);
}
void SetHolidaySettings(CompanyRecord& company, const HolidaySettings& settings) {
  Set(company, settings);
}

}  // namespace rokuvane
