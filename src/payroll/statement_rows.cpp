#include "payroll/statement_rows.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "payroll/amounts.h"
#include "payroll/insurance_lines.h"
#include "payroll/pay_amounts.h"
#include "payroll/times.h"
#include "store/employee_record.h"
#include "store/pay_class.h"
#include "store/pay_item_slots.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

constexpr std::string_view kArrivalDeduction = "始業差引";
constexpr std::string_view kLeavingDeduction = "終業差引";

// Sums are taken in 64 bits so that a damaged card cannot overflow them.
std::int64_t Sum(const Int32x5& values) {
  std::int64_t sum = 0;
  for (std::int32_t value : values) sum += value;
  return sum;
}

std::string Duration(std::int64_t minutes) {
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
  return FormatDuration(static_cast<std::int32_t>(std::clamp(minutes, kLowest, kHighest)));
}

class RowList {
 public:
  void Add(std::string label, std::string total = "", std::string holiday = "") {
    rows_.push_back({std::move(label), std::move(total), std::move(holiday)});
  }
  void Yen(std::string label, std::int64_t total) { Add(std::move(label), FormatYen10(total)); }
  void Yen(std::string label, std::int64_t total, std::int64_t holiday) {
    Add(std::move(label), FormatYen10(total), FormatYen10(holiday));
  }
  void Minutes(std::string label, std::int64_t total, std::int64_t holiday) {
    Add(std::move(label), Duration(total), Duration(holiday));
  }
  void Days(std::string label, std::int64_t total, std::int64_t holiday) {
    Add(std::move(label), FormatDays(total), FormatDays(holiday));
  }
  std::vector<StatementRow> Take() { return std::move(rows_); }

 private:
  std::vector<StatementRow> rows_;
};

// The unconditional per-day deductions that apply at arrival ('+') or at leaving ('-').
void AddDeductionRows(RowList& rows, const CardRecord& card, char sign) {
  for (std::size_t i = 0; i < card.SajiNe.size(); ++i) {
    const std::string& name = card.SajiNe[i].text;
    if (name.empty() || name.front() != sign || card.Saji[i] == 0) continue;
    rows.Add("　 " + name.substr(1), std::to_string(card.Saji[i]) + "分/日",
             std::string(sign == '+' ? kArrivalDeduction : kLeavingDeduction));
  }
}

void AddDailyRows(RowList& rows, const CardRecord& card) {
  rows.Add("就　業　日　数　", std::to_string(card.Nissu) + "日",
           std::to_string(card.KyuNissu) + "日");
  rows.Yen("基　本　給　与　", card.KihonG, card.KyuKihonG);
  std::int64_t overtime = std::int64_t{card.HayadeFun} + card.ZangyoFun;
  std::int64_t holiday_overtime = std::int64_t{card.KyuHayadeFun} + card.KyuZangyoFun;
  rows.Minutes("時間外勤務時間　", overtime, holiday_overtime);
  rows.Days("　早　出　日数　", card.HayadeKai, card.KyuHayadeKai);
  AddDeductionRows(rows, card, '+');
  rows.Days("　残　業　日数　", card.ZangyoKai, card.KyuZangyoKai);
  AddDeductionRows(rows, card, '-');
  rows.Minutes("正味時間外勤務　", overtime - card.HayadeSaji - card.ZangyoSaji,
               holiday_overtime - card.KyuHayadeSaji - card.KyuZangyoSaji);
  rows.Yen("時 間 外 給 与　", card.ZanG, card.KyuZanG);
  rows.Minutes("遅　刻・早　退　", card.ChisouFun, card.KyuChisouFun);
  rows.Yen("遅刻早退差引分　", card.ChisouG, card.KyuChisouG);
}

void AddHourlyRows(RowList& rows, const CardRecord& card) {
  rows.Days("就　業　日　数　", card.Nissu, card.KyuNissu);
  AddDeductionRows(rows, card, '+');
  AddDeductionRows(rows, card, '-');
  rows.Minutes("就　業　時　間　", Sum(card.TujoFun), Sum(card.KyuTujoFun));
  for (std::size_t i = 0; i < card.Ti.size(); ++i) {
    if (TrimBlanks(card.Ti[i].text).empty()) continue;  // band not used
    rows.Add(card.Ti[i].text + "まで", "(" + FormatYen10(card.Kyu[i]) + ")",
             "(" + FormatYen10(card.KKyu[i]) + ")");
    rows.Minutes("　時　間", card.TujoFun[i], card.KyuTujoFun[i]);
    rows.Yen("　給　与", card.TujoG[i], card.KyuTujoG[i]);
  }
  rows.Yen("時　給　合　計　", card.KihonG, card.KyuKihonG);
  if (card.ZanWariCHK == 1) {
    rows.Minutes("残　業　時　間　", Sum(card.ZanWariFun), Sum(card.KyuZanWariFun));
    rows.Yen("残　業　手　当　", Sum(card.ZanWariG), Sum(card.KyuZanWariG));
  }
  if (card.SinWariCHK == 1) {
    rows.Minutes("深　夜　時　間　", Sum(card.SinWariFun), Sum(card.KyuSinWariFun));
    rows.Yen("深　夜　手　当　", Sum(card.SinWariG), Sum(card.KyuSinWariG));
  }
}

void AddCommonRows(RowList& rows, const CardRecord& card) {
  // The totals are the one sum of every report, so the panel agrees with the printouts.
  const CardPayAmounts amounts = CardPayAmountsOf(card);

  if (amounts.TaxableAllowances != 0) {
    rows.Add("手当課税分");
    if (amounts.HolidayAllowance > 0) rows.Yen("　休日出勤手当　", amounts.HolidayAllowance);
    for (int i = 0; i < kFirstNonTaxableAllowanceSlot; ++i) {
      std::string name(TrimBlanks(card.Tea[i].text));
      if (!name.empty() && card.TeaG[i] != 0) rows.Yen("　" + name, card.TeaG[i]);
    }
  }
  if (amounts.NonTaxableAllowances != 0) {
    rows.Add("手当非課税分");
    for (int i = kFirstNonTaxableAllowanceSlot; i < kPayItemSlots; ++i) {
      std::string name(TrimBlanks(card.Tea[i].text));
      if (!name.empty()) rows.Yen("　" + name, card.TeaG[i]);
    }
  }
  rows.Yen("課　税　調整額　", card.ChoKa);
  rows.Yen("非課税　調整額　", card.ChoHi);
  rows.Yen("支給金額　合計　", amounts.TotalPay);
  const InsuranceLines insurance = InsuranceLinesOf(card);
  rows.Yen("健 康 保 険 額　", insurance.health);
  if (insurance.care != 0) rows.Yen(kCareLineLabel, insurance.care);
  if (insurance.support != 0) rows.Yen(kSupportLineLabel, insurance.support);
  rows.Yen("厚 生 年 金 額　", insurance.pension);
  rows.Yen("雇 用 保 険 額　", card.KoyoG);
  if (std::string name(TrimBlanks(card.Kou[kPreTaxDeductionSlot].text)); !name.empty()) {
    rows.Yen(name, card.KouG[kPreTaxDeductionSlot]);
  }
  rows.Yen("源泉徴収　税額　", card.GenG);
  for (int i = 0; i < kPreTaxDeductionSlot; ++i) {
    std::string name(TrimBlanks(card.Kou[i].text));
    if (!name.empty()) rows.Yen(name, card.KouG[i]);
  }
  rows.Yen("差 引 支 給 額　", amounts.NetPay);
}

}  // namespace

std::vector<StatementRow> StatementRows(const CardRecord& card) {
  RowList rows;
  switch (PayClassOf(card.ku)) {
    case PayClass::kFixed:
      rows.Yen("基　本　給　与　", card.KihonG);
      break;
    case PayClass::kDaily:
      AddDailyRows(rows, card);
      break;
    case PayClass::kHourly:
      AddHourlyRows(rows, card);
      break;
    default:
      return {};
  }
  AddCommonRows(rows, card);
  return rows.Take();
}

std::string StatementRowText(const StatementRow& row) {
  return row.label + "\t" + row.total + "\t" + row.holiday;
}

std::string FormatDays(std::int64_t days) {
  std::string count = std::to_string(days);
  if (count.size() < 2) count.insert(0, 2 - count.size(), ' ');
  return count + "日";
}

}  // namespace rokuvane
