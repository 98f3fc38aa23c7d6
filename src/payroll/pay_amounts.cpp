#include "payroll/pay_amounts.h"

namespace rokuvane {

CardPayAmounts CardPayAmountsOf(const CardRecord& card) {
  CardPayAmounts a;
  a.holiday_allowance = std::int64_t{card.KyujituTea} * card.KyuNissu;
  a.monthly_pay = std::int64_t{card.KihonG} + card.ZanG - card.ChisouG + a.holiday_allowance +
                  card.TeaG[0] + card.TeaG[1] + card.TeaG[2] + card.ChoKa;
  a.gross_pay = a.monthly_pay + card.TeaG[3] + card.TeaG[4] + card.ChoHi;
  a.social_insurance = std::int64_t{card.KenG} + card.NenG + card.KoyoG + card.KouG[4];
  a.net_pay = a.gross_pay - a.social_insurance - card.GenG - card.KouG[0] - card.KouG[1] -
              card.KouG[2] - card.KouG[3];
  return a;
}

}  // namespace rokuvane
