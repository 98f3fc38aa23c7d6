#include "sample/sample_company.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/card_creation.h"
#include "cards/pay_period.h"
#include "forms/company_form.h"
#include "sample/day_stamps.h"
#include "sample/sample_year_end.h"
#include "store/card_files.h"
#include "store/clock.h"
#include "store/company_file.h"
#include "store/company_settings.h"
#include "store/employee_details.h"
#include "store/employee_file.h"
#include "store/employee_insurance.h"
#include "store/published_insurance.h"
#include "store/published_periods.h"
#include "store/rate_files.h"
#include "store/settings.h"
#include "store/social_insurance_rules.h"

namespace rokuvane::sample {
namespace {

constexpr int kSunday = 1;
constexpr int kMonday = 2;
constexpr int kWednesday = 4;
constexpr int kFriday = 6;
constexpr int kSaturday = 7;

constexpr int kSamplePrefecture = 23;  // 愛知県
constexpr std::int16_t kSampleComputedCode = 1;
constexpr std::int64_t kSampleComputedRemuneration = 280000;

// A day of the pay period of card month `card_month` (closing on the 20th, it begins on the 21st
// of the month before).
struct Day {
  CalendarDate date;
  int weekday = 0;
  bool holiday = false;
  int card_month = 0;
};
// What an employee stamped on a day of the period: nothing (a day off) or the four stamps.
using StampPattern = std::function<std::optional<DayStamps>(const Day&)>;

struct SampleEmployee {
  EmployeeRecord record;
  StampPattern stamps;  // empty: the employee has no card
};

// The particular days of the patterns are days of the month: those of the card month, and those
// of the month before from the 21st on.
bool InCardMonth(const Day& day, int dom) {
  return day.date.month == day.card_month && day.date.day == dom;
}
bool BeforeCardMonth(const Day& day, int dom) {
  return day.date.month != day.card_month && day.date.day == dom;
}

}  // namespace

CompanyRecord SampleCompanyRecord() {
  CompanyRecord c;
  c.Sya = "みどり食品株式会社";
  c.Tan = "総務部　山本";
  c.Sime = 20;
  c.GinFuriHi = 25;
  c.KyuSiha = 0;
  c.Dan = 16;
  c.Kou = {"親睦会費", "食事代", "", "", ""};
  // The commuting allowance is computed (Koutu), so its allowance has the name the company
  // window gives it; another name there would be questioned each time the window opens.
  c.Tea = {"役職手当", "皆勤手当", "", kCommutingAllowanceName, ""};
  c.SajiNe = {"+朝礼", "-清掃", "-"};
  c.SajiNeF = {0, 0, 0};
  c.TeyuST = 10;
  c.TeyuEN = 10;
  c.TeiST = "09:00";
  c.TeiEN = "18:00";
  c.KyuST[0] = "12:00";
  c.KyuEN[0] = "13:00";
  c.KyuST[1] = "15:00";  // a paid tea break
  c.KyuEN[1] = "15:15";
  c.KyuSi = {0, 1, 0, 0, 0, 0, 0, 0};
  c.Koyo = 6;
  c.Gen12 = 0;
  c.Shinya = 1;
  // Every Sunday, and the Saturdays of the second and fourth week.
  c.Kyujitu[0] = {kSunday, 1, 1, 1, 1, 1};
  c.Kyujitu[1] = {kSaturday, 0, 1, 0, 1, 0};
  c.KyujituWari = 25;
  c.KyujituTea = 1000;
  c.Koutu = 1;
  c.KijyuF = 0;
  c.KuriFS = 3;  // entries up to the next quarter hour
  c.KuriFE = 3;  // exits down to the previous quarter hour
  c.KoutuDay = 400;
  c.koutuTei = 10000;
  c.koutuKei = 2;
  c.KoutuNiti = 20;
  c.Ret = 0;
  c.YokinSya = "ﾐﾄﾞﾘｼﾖｸﾋﾝ(ｶ";
  c.Kinyu = 9901;
  c.Ginkou = "ﾐﾄﾞﾘｷﾞﾝｺｳ";
  c.SitenBan = 101;
  c.SitenMei = "ﾎﾝﾃﾝ";
  c.YokinSyu = 1;
  c.KouzaBan = 1234567;
  c.ZanWariCHK = 1;
  c.ZanWari = 2500;
  c.ZanWariOP = 0;
  c.ZanJitu = 480;
  c.ZanFun = 1080;
  c.SinWariCHK = 1;
  c.SinWari = 2500;
  c.SinWariST = 1320;
  c.SinWariEN = 300;
  c.Gaso = 15;
  c.Ver = ProgramVersion;
  c.Op = 0;
  c.Com_Hasu = 0;
  c.CoGenHyou = 0;
  return c;
}

namespace {

void SetBank(EmployeeRecord& e, std::int32_t account, const std::string& holder) {
  e.Siha = 1;
  e.KouzaBan = account;
  e.YokinSya = holder;
}

void SetBands(EmployeeRecord& e, std::initializer_list<std::string> ends,
              std::initializer_list<std::int32_t> weekday,
              std::initializer_list<std::int32_t> holiday) {
  std::size_t i = 0;
  for (const std::string& end : ends) e.Ti[i++] = end;
  for (; i < e.Ti.size(); ++i) e.Ti[i] = "";
  i = 0;
  for (std::int32_t rate : weekday) e.Kyu[i++] = rate;
  i = 0;
  for (std::int32_t rate : holiday) e.KKyu[i++] = rate;
}

std::optional<DayStamps> Office(const Day& day) {
  if (day.holiday) return std::nullopt;
  return DayStamps{"09:00", "", "", "18:00"};
}

std::vector<SampleEmployee> SampleEmployees(const CompanyRecord& company) {
  std::vector<SampleEmployee> employees;

  // A monthly salary: the stamps are kept but pay nothing by themselves.
  EmployeeRecord fixed = NewEmployeeRecord(company);
  fixed.Code = 1;
  fixed.Nama = "山田 太郎";
  fixed.ku = KuOf(PayClass::kFixed);
  SetBands(fixed, {"48:00"}, {250000}, {0});
  fixed.Fu = 2;
  fixed.TeaG = {15000, 5000, 0, 0, 0};
  fixed.KouG = {1000, 0, 0, 0, 0};
  fixed.KenG = 11500;
  fixed.NenG = 21000;
  fixed.koutuKei = 3;  // the monthly pass
  fixed.koutuTei = 10000;
  SetBank(fixed, 1000001, "ﾔﾏﾀﾞ ﾀﾛｳ");
  employees.push_back({fixed, Office});

  // A daily wage: early arrival, overtime, lateness, a going out and a holiday worked.
  EmployeeRecord daily = NewEmployeeRecord(company);
  daily.Code = 2;
  daily.Nama = "佐藤 花子";
  daily.Sei = 1;
  daily.ku = KuOf(PayClass::kDaily);
  SetBands(daily, {"24:00"}, {10000, 1550, 1300}, {12500, 1940, 1625});
  daily.Fu = 1;
  daily.KouG = {0, 4400, 0, 0, 0};
  daily.KenG = 8000;
  daily.NenG = 14000;
  daily.Saji = {10, 0, 0};  // the morning meeting before the start counts as no work
  daily.koutuKei = 1;
  SetBank(daily, 1000002, "ｻﾄｳ ﾊﾅｺ");
  employees.push_back({daily, [](const Day& day) -> std::optional<DayStamps> {
                         if (BeforeCardMonth(day, 23)) return DayStamps{"08:30", "", "", "18:00"};
                         if (BeforeCardMonth(day, 25)) return DayStamps{"09:00", "", "", "19:30"};
                         if (InCardMonth(day, 1)) return DayStamps{"09:20", "", "", "18:00"};
                         if (InCardMonth(day, 8))
                           return DayStamps{"09:00", "14:00", "14:45", "18:00"};
                         if (InCardMonth(day, 10)) return DayStamps{"09:00", "", "", "18:00"};
                         return Office(day);
                       }});

  // Hourly pay in two bands on weekdays, with overtime, rounding and a holiday worked.
  EmployeeRecord hourly = NewEmployeeRecord(company);
  hourly.Code = 3;
  hourly.Nama = "鈴木 一郎";
  hourly.ku = KuOf(PayClass::kHourly);
  SetBands(hourly, {"18:00", "22:00"}, {1200, 1400}, {1500, 1750});
  hourly.KouG = {1000, 0, 0, 0, 0};
  hourly.Op = 1;  // comes by car: gasoline for the distance of the month
  hourly.TuKM = 200;
  SetBank(hourly, 1000003, "ｽｽﾞｷ ｲﾁﾛｳ");
  employees.push_back({hourly, [](const Day& day) -> std::optional<DayStamps> {
                         if (InCardMonth(day, 10)) return DayStamps{"09:00", "", "", "15:00"};
                         if (day.holiday || day.weekday == kSaturday) return std::nullopt;
                         if (BeforeCardMonth(day, 24)) return DayStamps{"09:00", "", "", "20:00"};
                         if (BeforeCardMonth(day, 30)) return DayStamps{"08:07", "", "", "18:10"};
                         if (InCardMonth(day, 14)) return DayStamps{"13:00", "", "", "21:30"};
                         return DayStamps{"09:00", "", "", "18:00"};
                       }});

  // The night shift: 22:00 to 6:00 the next morning with an unpaid break at 2:00, column 乙.
  EmployeeRecord night = NewEmployeeRecord(company);
  night.Code = 4;
  night.Nama = "高橋 健";
  night.ku = KuOf(PayClass::kHourly);
  SetBands(night, {"48:00"}, {1250}, {1560});
  night.TeiST = "22:00";
  night.TeiEN = "30:00";
  for (std::size_t b = 0; b < night.KyuST.size(); ++b) {
    night.KyuST[b] = "";
    night.KyuEN[b] = "";
  }
  night.KyuST[0] = "26:00";
  night.KyuEN[0] = "27:00";
  night.KyuSi = {};
  night.CoGen = 1;
  night.koutuKei = 1;
  night.KoutuDay = 600;
  SetBank(night, 1000004, "ﾀｶﾊｼ ｹﾝ");
  employees.push_back({night, [](const Day& day) -> std::optional<DayStamps> {
                         if (day.holiday || day.weekday == kSaturday) return std::nullopt;
                         if (InCardMonth(day, 7)) return DayStamps{"22:00", "", "", "08:00"};
                         return DayStamps{"22:00", "", "", "06:00"};
                       }});

  // A part-timer on three days a week, without breaks or employment insurance.
  EmployeeRecord part = NewEmployeeRecord(company);
  part.Code = 5;
  part.Nama = "田中 美咲";
  part.Sei = 1;
  part.ku = KuOf(PayClass::kHourly);
  SetBands(part, {"17:00", "22:00"}, {1200, 1250}, {1500, 1560});
  for (std::size_t b = 0; b < part.KyuST.size(); ++b) {
    part.KyuST[b] = "";
    part.KyuEN[b] = "";
  }
  part.KyuSi = {};
  part.Koyo = 0;
  part.koutuKei = 1;
  part.KoutuDay = 300;
  employees.push_back({part, [](const Day& day) -> std::optional<DayStamps> {
                         if (day.holiday) return std::nullopt;
                         if (InCardMonth(day, 9)) return DayStamps{"16:00", "", "", "21:00"};
                         if (InCardMonth(day, 12))
                           return DayStamps{"10:00", "12:00", "12:30", "15:00"};
                         if (day.weekday == kMonday || day.weekday == kWednesday ||
                             day.weekday == kFriday) {
                           return DayStamps{"10:00", "", "", "15:00"};
                         }
                         return std::nullopt;
                       }});

  // Left the company: kept in the master, but inactive and without a card.
  EmployeeRecord left = NewEmployeeRecord(company);
  left.Code = 6;
  left.Nama = "伊藤 誠";
  left.ku = KuOf(PayClass::kHourly);
  SetBands(left, {"24:00"}, {980}, {1225});
  left.Need = 1;
  employees.push_back({left, {}});

  return employees;
}

CardRecord StampedCard(const SampleEmployee& employee, std::int64_t record_no,
                       const CompanyRecord& company, int year, int month,
                       const InsuranceMasters& insurance) {
  CardRecord card = CreateCard(employee.record, record_no, company,
                               static_cast<std::int16_t>(month), year, &insurance);
  StampDays(card, year, month, [&](const PaySlot& slot, int) {
    return employee.stamps(
        Day{*slot.date, Weekday(*slot.date), card.KyuHi[slot.table][slot.row] == 1, month});
  });
  return card;
}

}  // namespace

std::vector<RatePeriod> SampleRatePeriods(const std::filesystem::path& program_folder) {
  std::vector<RatePeriod> periods =
      NewCompanyRatePeriods(ReadPublishedInsuranceOf(program_folder), BusinessType::kGeneral);
  if (periods.empty()) {
    throw std::invalid_argument("no published employment-insurance rates in " +
                                (program_folder / kEmploymentInsuranceFolderName).string());
  }
  return periods;
}

void WriteSampleSettings(const std::filesystem::path& company_folder) {
  CompanySettings settings;
  SetBusinessType(settings, BusinessType::kGeneral);
  SetShareRounding(settings, ShareRounding::kLegal);
  // 協会けんぽ of 愛知県, the premium deducted from the next month's pay.
  InsuranceSettings insurance;
  insurance.prefecture = kSamplePrefecture;
  SetInsuranceSettings(settings, insurance);
  // The payer the year-end forms name; the name is the master's.
  settings.Set(kPayerAddressSetting, "愛知県名古屋市中区みどり町一丁目１番１号");
  settings.Set(kPayerTelephoneSetting, "052-000-0123");
  settings.Write(company_folder / kCompanySettingsFileName);
}

CardMonth SampleOpeningMonth(const CalendarDate& today) {
  return InitialCardMonth(today, SampleCompanyRecord());
}

std::optional<int> SampleLastMonth(int year, const CalendarDate& today) {
  const CardMonth opening = SampleOpeningMonth(today);
  if (year == opening.year) return opening.month;
  if (year < opening.year) return 12;
  return std::nullopt;
}

void WriteSampleInsurance(const std::filesystem::path& company_folder,
                          const std::filesystem::path& program_folder, int year) {
  // The year's first card is paid in January: under 翌月徴収 it deducts December's premium.
  const YearMonth first_premium{year - 1, 12};
  const SocialInsuranceRules rules = ReadSocialInsuranceRulesOf(program_folder);
  const bool covered = rules.HealthFor(first_premium) != nullptr &&
                       rules.PensionFor(first_premium) != nullptr &&
                       rules.GradesFor(first_premium) != nullptr;
  if (!covered) return;
  const std::filesystem::path path = company_folder / kEmployeeDetailsFileName;
  EmployeeDetails details = EmployeeDetails::Read(path);
  // 山田 太郎: 250,000 yen with 20,000 of allowances and a 10,000 yen pass, 報酬月額 280,000,
  // from the 定時決定 of the September before. 佐藤 花子 keeps her typed amounts.
  EmployeeInsurance computed;
  computed.mode = InsuranceMode::kComputed;
  const YearMonth september{year - 1, 9};
  const GradeTable& grades = *rules.GradesFor(first_premium);
  const Grade& grade = grades.ForRemuneration(kSampleComputedRemuneration);
  computed.health = {{september, grade.standard}};
  computed.pension = {{september, grades.PensionStandard(grade)}};
  SetEmployeeInsurance(details, kSampleComputedCode, computed);
  details.Write(path);
}

void WriteSampleCompany(const std::filesystem::path& company_folder,
                        const std::filesystem::path& program_folder, int year, int last_month) {
  WriteSampleCompany(company_folder, program_folder, year, year, last_month);
}

void WriteSampleCompany(const std::filesystem::path& company_folder,
                        const std::filesystem::path& program_folder, int first_year, int year,
                        int last_month) {
  // The masters are dated a month before the first cards, so the cards' snapshots are current.
  const FixedClock clock(DateTime{{first_year - 1, 12, 1}, 9, 0, 0});

  const CompanyRecord company = SampleCompanyRecord();
  {
    RecordFile file = OpenCompanyFile(company_folder / kCompanyFileName);
    WriteCompany(file, company);
  }
  WriteRatePeriods(company_folder / kRatePeriodsFileName, SampleRatePeriods(program_folder));
  WriteSampleSettings(company_folder);
  WriteSampleYearEnd(company_folder, first_year, year);
  WriteSampleInsurance(company_folder, program_folder, first_year);

  std::vector<SampleEmployee> employees = SampleEmployees(company);
  {
    RecordFile file = OpenEmployeeFile(company_folder / kEmployeeFileName);
    for (std::size_t i = 0; i < employees.size(); ++i) {
      StampEmployee(employees[i].record, clock);
      WriteEmployee(file, static_cast<std::int64_t>(i) + 1, employees[i].record);
    }
    file.Flush();
  }

  // Each employee's insurance masters as the card window reads them.
  std::vector<InsuranceMasters> insurance;
  for (const SampleEmployee& employee : employees) {
    insurance.push_back(ReadInsuranceMasters(program_folder, company_folder, employee.record.Code));
  }
  for (int card_year = first_year; card_year <= year; ++card_year) {
    const std::filesystem::path year_folder = company_folder / std::to_string(card_year);
    std::filesystem::create_directory(year_folder);
    // Month by month, as an operator enters them.
    CardFiles files = OpenCardFiles(year_folder);
    const int months = card_year == year ? last_month : 12;
    for (int month = 1; month <= months; ++month) {
      for (std::size_t i = 0; i < employees.size(); ++i) {
        if (!employees[i].stamps) continue;
        const auto record_no = static_cast<std::int64_t>(i) + 1;
        CardRecord card =
            StampedCard(employees[i], record_no, company, card_year, month, insurance[i]);
        WriteCard(files, NextCardRecordNo(files), card, employees[i].record.Code,
                  static_cast<std::int16_t>(month), record_no);
      }
    }
    files.Close();
  }
}

}  // namespace rokuvane::sample
