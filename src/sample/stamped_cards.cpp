#include "sample/stamped_cards.h"

#include <cstdio>
#include <string>

#include "cards/card_creation.h"
#include "sample/day_stamps.h"
#include "store/card_files.h"

namespace rokuvane::sample {
namespace {

// "hh:mm"; the buffer is sized for any int, so the compiler can see nothing is cut.
std::string Clock(int minutes) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

// Settings both employees share: 9:00 to 18:00 with a lunch break, a paid coffee break and an
// unpaid supper break, Sundays off, commuting paid per day.
EmployeeRecord CommonEmployee(std::int16_t code, const char* name) {
  EmployeeRecord e;
  e.Code = code;
  e.Nama = name;
  e.TeiST = "09:00";
  e.TeiEN = "18:00";
  e.Fu = 1;
  e.KenG = 9840;
  e.NenG = 16104;
  e.Koyo = 1;
  e.Dan = 16;
  e.KyuST[0] = "12:00";
  e.KyuEN[0] = "13:00";
  e.KyuST[1] = "15:00";
  e.KyuEN[1] = "15:15";
  e.KyuSi[1] = 1;
  e.KyuST[2] = "19:00";
  e.KyuEN[2] = "19:30";
  e.Siha = 1;
  e.Kyujitu[0] = {1, 1, 1, 1, 1, 1};  // every Sunday
  e.KyujituTea = 1000;
  e.koutuKei = 1;
  e.KoutuDay = 460;
  e.TeaG = {5000, 0, 0, 0, 0};
  e.KouG = {0, 0, 0, 0, 1500};
  e.Kousin = 45292.5;  // 2024-01-01 12:00
  e.Ver = "131";
  e.CoGen = 0;
  return e;
}

}  // namespace

CompanyRecord StampedCompany() {
  CompanyRecord c;
  c.Sya = "株式会社サンプル";
  c.Sime = 31;
  c.Dan = 16;
  c.Kou = {"組合費", "親睦会費", "", "", "財形"};
  c.Tea = {"役職手当", "", "", "通勤手当", ""};
  c.SajiNe = {"+朝礼", "-清掃", ""};
  c.SajiNeF = {5, 5, 0};
  c.TeyuST = 10;
  c.TeyuEN = 10;
  c.TeiST = "09:00";
  c.TeiEN = "18:00";
  c.Koyo = 6;
  c.KijyuF = 0;
  c.KuriFS = 3;  // entries rounded up to 15 minutes
  c.KuriFE = 3;  // exits rounded down to 15 minutes
  c.Koutu = 1;
  c.GinFuriHi = 25;
  c.KyuSiha = 0;
  c.Ver = "131";
  c.Com_Hasu = 0;
  c.CoGenHyou = 0;
  return c;
}

EmployeeRecord HourlyEmployee(std::int16_t code) {
  EmployeeRecord e = CommonEmployee(code, "時給　太郎");
  e.ku = kPayHourly;
  e.Ti = {"09:00", "12:00", "17:00", "22:00", "48:00", ""};
  // At least the minimum wage of the sample's prefecture in every band.
  e.Kyu = {1250, 1200, 1250, 1300, 1400, 0};
  e.KKyu = {1560, 1500, 1560, 1630, 1750};
  e.KyujituWari = 25;
  e.ZanWariCHK = 1;
  e.ZanWari = 2500;
  e.ZanWariOP = 0;  // after 8 worked hours
  e.ZanJitu = 480;
  e.ZanFun = 1020;
  e.SinWariCHK = 1;
  e.SinWari = 2500;
  e.SinWariST = 1320;  // 22:00
  e.SinWariEN = 300;   // 5:00
  return e;
}

EmployeeRecord DailyWageEmployee(std::int16_t code) {
  EmployeeRecord e = CommonEmployee(code, "日給　花子");
  e.ku = kPayDaily;
  e.Kyu = {10000, 1550, 1250, 0, 0, 0};  // day wage, overtime and lateness per hour
  e.KKyu = {12500, 1940, 1560, 0, 0};
  return e;
}

EmployeeRecord FixedSalaryEmployee(std::int16_t code) {
  EmployeeRecord e = CommonEmployee(code, "月給　一郎");
  e.ku = kPayFixed;
  e.Ti = {"48:00", "", "", "", "", ""};
  e.Kyu = {250000, 0, 0, 0, 0, 0};
  e.KKyu = {0, 0, 0, 0, 0};
  e.TeaG = {20000, 0, 0, 0, 0};
  return e;
}

CardRecord StampedCard(const EmployeeRecord& employee, std::int64_t employee_record_no,
                       const CompanyRecord& company, std::int16_t month, int year) {
  CardRecord card = CreateCard(employee, employee_record_no, company, month, year);
  StampDays(card, year, month, [&](const PaySlot&, int day) {
    const int jitter = (day * 7 + employee.Code) % 11;  // minutes, so rounding has work to do
    // Every third day runs past midnight, so every late-night window gets time.
    return DayStamps{Clock(8 * 60 + 44 + jitter), Clock(14 * 60 + 2 + jitter),
                     Clock(14 * 60 + 41 + jitter),
                     Clock(day % 3 == 0 ? 25 * 60 + 20 - jitter : 22 * 60 + 50 + jitter)};
  });
  return card;
}

}  // namespace rokuvane::sample
