#include "payroll/card_month.h"

#include <algorithm>

#include "cards/company_push.h"

namespace rokuvane {
namespace {

bool PaidNextMonth(const CompanyRecord& company) { return company.KyuSiha == 1; }

CardMonth Shifted(int year, int month, int by) {
  int index = year * 12 + (month - 1) + by;
  return {index / 12, index % 12 + 1};
}

}  // namespace

CardMonth InitialCardMonth(const CalendarDate& today, const CompanyRecord& company) {
  const int pay_day = company.GinFuriHi;
  int shift = 0;
  if (PaidNextMonth(company)) {
    if (pay_day >= today.day) shift = -1;
  } else {
    if (pay_day < today.day) shift = 1;
  }
  return Shifted(today.year, today.month, shift);
}

CalendarDate PayDate(int data_year, int month, const CompanyRecord& company) {
  const int card_month = std::clamp(month, 1, 12);
  const CardMonth pay = Shifted(data_year, card_month, PaidNextMonth(company) ? 1 : 0);
  const int last_day = DaysInMonth(pay.year, pay.month);
  const int day = std::clamp(static_cast<int>(company.GinFuriHi), 1, last_day);
  return {pay.year, pay.month, day};
}

int FirstMonthToUpdate(int data_year, int start_year, int start_month, const CalendarDate& today,
                       const CompanyRecord& company) {
  if (data_year == start_year) return start_month;
  for (int month = 1; month <= 12; ++month) {
    if (!(PayDate(data_year, month, company) < today)) return month;
  }
  return kNoMonthToUpdate;
}

}  // namespace rokuvane
