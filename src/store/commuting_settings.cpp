/*
 * Gathers the commuting settings from an employee or company record into one CommutingSettings and
 * puts them back. Five fields go through the shared templates, while distance and gasoline price
 * are handled per master. Reading a master's settings and taking them back unedited leaves that
 * master as it was.
 */
#include "store/commuting_settings.h"

namespace rokuvane {
namespace {

// The fields both records hold under the same names.
template <typename Record>
CommutingSettings CommonOf(const Record& record) {
  // TakeCommon must list the same fields: one missing there would lose its edit, one missing here
  // would overwrite the master with a default.
  CommutingSettings settings;
  settings.KoutuDay = record.KoutuDay;
  settings.koutuTei = record.koutuTei;
  settings.koutuKei = record.koutuKei;
  settings.KoutuNiti = record.KoutuNiti;
  settings.Op = record.Op;
  return settings;
}

template <typename Record>
void TakeCommon(Record& record, const CommutingSettings& settings) {
  record.KoutuDay = settings.KoutuDay;
  record.koutuTei = settings.koutuTei;
  record.koutuKei = settings.koutuKei;
  record.KoutuNiti = settings.KoutuNiti;
  record.Op = settings.Op;
}

}  // namespace

CommutingSettings CommutingSettingsOf(const EmployeeRecord& employee,
                                      const CompanyRecord& company) {
  CommutingSettings settings = CommonOf(employee);
  settings.TuKM = employee.TuKM;
  settings.Gaso = company.Gaso;
  return settings;
}

CommutingSettings CommutingSettingsOf(const CompanyRecord& company) {
  CommutingSettings settings = CommonOf(company);
  settings.TuKM = 0;
  settings.Gaso = company.Gaso;
  return settings;
}

void TakeCommutingSettings(EmployeeRecord& employee, const CommutingSettings& settings) {
  TakeCommon(employee, settings);
  // An edited settings.Gaso is dropped here; it reaches storage only through the company overload.
  employee.TuKM = settings.TuKM;
}

void TakeCommutingSettings(CompanyRecord& company, const CommutingSettings& settings) {
  TakeCommon(company, settings);
  company.Gaso = settings.Gaso;
}

}  // namespace rokuvane
