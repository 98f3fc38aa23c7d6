#include "print/pay_sheet.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "cards/pay_period.h"
#include "payroll/amounts.h"
#include "payroll/insurance_lines.h"
#include "payroll/times.h"
#include "print/fitted_text.h"
#include "print/pay_sheet_sums.h"
#include "store/datetime.h"
#include "store/pay_item_slots.h"
#include "store/sjis.h"

namespace rokuvane {
namespace {

constexpr double kHeadingFontSize = 14;
constexpr double kTextFontSize = 12;
constexpr double kBlockFontSize = 9;
// A stamp line and each block line are 32 half-width columns wide; 10 mm lie between columns.
constexpr int kColumnChars = 32;
constexpr double kColumnGap = 10;
constexpr int kTimeFieldColumns = 5;
constexpr int kBandCount = 5;
constexpr int kRateChars = 6;
// The block of hours and amounts starts this far above the stamps, the hourly details this far
// below them.
constexpr double kBlockRaise = 12;
constexpr double kDetailsGap = 7;
// The figures of the block stand in cells of these many columns: an amount of eight digits with
// its separators and "円", its holiday part one column less.
constexpr int kValueColumns = 12;
constexpr int kHolidayValueColumns = 11;
// Room kept free between the employee's name and the block beside it.
constexpr double kNameGap = 2;

// A time field as the record holds it: padded with blanks to its five columns.
std::string TimeField(const FixedText& field) {
  std::string text = field.text;
  std::optional<std::size_t> columns = SjisLength(text);
  std::size_t used = columns ? *columns : text.size();
  if (used < kTimeFieldColumns) text.append(kTimeFieldColumns - used, ' ');
  return text;
}

std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The last `count` characters of a UTF-8 text.
std::string LastCharacters(std::string_view text, std::size_t count) {
  std::size_t start = text.size();
  for (std::size_t found = 0; start > 0 && found < count; ++found) {
    do {
      --start;
    } while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80);
  }
  return std::string(text.substr(start));
}

// Minute sums of a damaged card may leave the range of a minute total; they are shown at its end.
std::string Duration(std::int64_t minutes) {
  return FormatDuration(static_cast<std::int32_t>(
      std::clamp<std::int64_t>(minutes, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max())));
}

bool StartsWith(std::string_view text, char sign) { return !text.empty() && text.front() == sign; }

class SheetCopy {
 public:
  SheetCopy(Printer& printer, PrintLine& line, const PaySheetRun& run, const CardRecord& card)
      : printer_(printer), line_(line), run_(run), card_(card), sums_(SumPaySheet(card)) {}

  void Print(double top) {
    Heading(top);
    Stamps();
    Block();
    if (card_.ku == kPayHourly) HourlyDetails();
  }

 private:
  void Heading(double top) {
    printer_.SetScale(ScaleMode::kMillimetres);
    printer_.SetCurrentY(top);
    printer_.SetFontSize(kTextFontSize);
    line_.NewPrintLine();
    line_.NewPrintLine();

    line_.SetPrintX(30);
    printer_.SetFontSize(kHeadingFontSize);
    printer_.SetFontName(kGothicFont);
    line_ << "<<給与計算表>>";
    printer_.SetFontSize(kTextFontSize);
    line_ << "          ";
    PrintFitted(printer_, TrimFixed(run_.company_name),
                run_.page.PageW - 2 * run_.page.OffX - printer_.CurrentX());
    line_.NewPrintLine();
    line_.NewPrintLine();

    line_.LineStartX = 10;
    line_.SetPrintX(10);
    // The name ends before the block, which starts beside this line.
    PrintFitted(printer_, TrimFixed(card_.Nama.text),
                BlockX() - kNameGap - printer_.TextWidth(" 様") - printer_.CurrentX());
    line_ << " 様     ";
    line_.NewPrintLine();

    line_ << "　　" << std::to_string(run_.DataYear) << "年 " << std::int64_t{card_.Tuki} << "月分"
          << "　差引(手取)支給額 : " << FormatYen12(sums_.pay.NetPay);
    line_.NewPrintLine();
    // What the statement of pay names besides: the day it is paid and the employee's code.
    line_ << "　　支給日：" << FormatDate(run_.pay_date) << "　　従業員コード："
          << std::to_string(card_.Code);
    line_.NewPrintLine();
  }

  // One stamp row: the day, "休" or a blank, and the four stamps; empty past the month's end.
  std::string StampRow(int day, int table, int row) const {
    if (day > run_.MonthDays) return "";
    std::string text = RightAligned(std::to_string(day), 2);
    text += card_.KyuHi[table][row] == 1 ? "休" : "　";
    for (int column = kArrivalColumn; column <= kLeavingColumn; ++column) {
      text += "  " + TimeField(card_.Dakoku[table][row][column]);
    }
    return text;
  }

  double ColumnStep() { return kColumnChars * printer_.TextWidth("A") + kColumnGap; }

  // Where the block of hours and amounts starts: two stamp columns right of the line start.
  double BlockX() {
    const double size = printer_.FontSize();
    printer_.SetFontSize(kBlockFontSize);
    const double x = line_.LineStartX + 2 * ColumnStep();
    printer_.SetFontSize(size);
    return x;
  }

  // A figure of the block in a cell of `columns` columns, ending at the cell's right edge: a
  // longer one is made smaller, never pushed into what follows.
  void Value(std::string_view text, int columns) {
    // Right-aligned, the blanks a figure is padded with play no part.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    PrintFitted(printer_, text, columns * printer_.TextWidth("0"), Overflow::kShrink,
                Align::kRight);
  }

  void Stamps() {
    printer_.SetFontSize(kBlockFontSize);
    stamp_top_ = printer_.CurrentY();
    // The rows follow the card window: a damaged first-table size or closing day is read as
    // that window reads it, which also keeps every row inside the card's tables.
    const int closing_day = EffectiveClosingDay(card_.Sime);
    const int first_rows = EffectiveFirstTableRows(card_.Dan);
    int day = closing_day + 1;
    if (day == 32) day = 1;

    line_ << "日 　 出 勤  外 出  再 入  退 出";
    line_.NewPrintLine();
    for (int r = 1; r <= first_rows; ++r) {
      if (day == 32) day = 1;
      line_ << StampRow(day, 0, r);
      line_.NewPrintLine();
      ++day;
    }

    printer_.SetCurrentY(stamp_top_);
    line_.LineStartX += ColumnStep();
    printer_.SetCurrentX(line_.LineStartX);
    line_ << "日　  出 勤  外 出  再 入  退 出";
    line_.NewPrintLine();
    for (int r = 1; r <= kPaySlots - first_rows; ++r) {
      if (day >= 32) day = 1;
      line_ << StampRow(day, 1, r);
      line_.NewPrintLine();
      if (day == closing_day) break;
      ++day;
      if (day == 32) day = 1;
    }
    stamp_end_ = printer_.CurrentY();
  }

  void Block() {
    printer_.SetCurrentY(stamp_top_ - kBlockRaise);
    line_.LineStartX += ColumnStep();
    printer_.SetCurrentX(line_.LineStartX);
    label_width_ = printer_.TextWidth("就　業　日　数　");
    line_ << "　　　　         ※ ( )は、内 休日分";
    line_.NewPrintLine();

    switch (PayClassOf(card_.ku)) {
      case PayClass::kFixed:
        RegularHoursLine();
        AmountLine("基　本　給　与　", card_.KihonG);
        break;
      case PayClass::kDaily:
        DailyLines();
        break;
      case PayClass::kHourly:
        HourlyLines();
        break;
      default:
        // No class: only the amounts every class shows.
        break;
    }
    AllowanceLines();
    ClosingLines();
  }

  void DailyLines() {
    RegularHoursLine();
    DaysLine("就　業　日　数　", card_.Nissu, card_.KyuNissu);
    HolidayPartLine("時間外勤務時間　", Duration(std::int64_t{card_.HayadeFun} + card_.ZangyoFun),
                    Duration(std::int64_t{card_.KyuHayadeFun} + card_.KyuZangyoFun));
    DaysLine("早　出　日　数　", card_.HayadeKai, card_.KyuHayadeKai);
    UnconditionalLines('+', "(");
    DaysLine("残　業　日　数　", card_.ZangyoKai, card_.KyuZangyoKai);
    UnconditionalLines('-', "(");
    HolidayPartLine("正味時間外勤務　",
                    Duration(std::int64_t{card_.HayadeFun} + card_.ZangyoFun - card_.HayadeSaji -
                             card_.ZangyoSaji),
                    Duration(std::int64_t{card_.KyuHayadeFun} + card_.KyuZangyoFun -
                             card_.KyuHayadeSaji - card_.KyuZangyoSaji));
    HolidayPartLine("遅　刻・早　退　", Duration(card_.ChisouFun), Duration(card_.KyuChisouFun));
    HolidayPartLine("基　本　給　与　", Yen(card_.KihonG), Yen(card_.KyuKihonG));
    HolidayPartLine("時 間 外 給 与　", Yen(card_.ZanG), Yen(card_.KyuZanG));
    HolidayPartLine("遅刻早退差引分　", Yen(card_.ChisouG), Yen(card_.KyuChisouG));
  }

  void HourlyLines() {
    RegularHoursLine();
    DaysLine("就　業　日　数　", card_.Nissu, card_.KyuNissu);
    HolidayPartLine("就　業　時　間　", Duration(sums_.worked_minutes),
                    Duration(sums_.holiday_worked_minutes));
    UnconditionalLines('+', "分(");
    UnconditionalLines('-', "分(");
    HolidayPartLine("時　間　給　与　", Yen(card_.KihonG), Yen(card_.KyuKihonG));
    if (card_.ZanWariCHK == 1) {
      HolidayPartLine("残　業　時　間　", Duration(sums_.overtime_minutes),
                      Duration(sums_.holiday_overtime_minutes));
      HolidayPartLine("残　業　手　当　", Yen(sums_.overtime_pay), Yen(sums_.holiday_overtime_pay));
    }
    if (card_.SinWariCHK == 1) {
      HolidayPartLine("深　夜　時　間　", Duration(sums_.late_night_minutes),
                      Duration(sums_.holiday_late_night_minutes));
      HolidayPartLine("深　夜　手　当　", Yen(sums_.late_night_pay),
                      Yen(sums_.holiday_late_night_pay));
    }
  }

  void RegularHoursLine() {
    line_ << "定　時　時　間 " << TimeField(card_.TeiST) << "～" << TimeField(card_.TeiEN);
    line_.NewPrintLine();
  }

  static std::string Yen(std::int64_t yen) { return FormatYen12(yen); }

  void AmountLine(std::string_view label, std::int64_t yen) {
    line_ << label;
    Value(Yen(yen), kValueColumns);
    line_.NewPrintLine();
  }

  // A figure and, in parentheses, its holiday part.
  void FigurePair(const std::string& value, const std::string& holiday_value) {
    Value(value, kValueColumns);
    line_ << "(";
    Value(holiday_value, kHolidayValueColumns);
    line_ << ")";
  }

  void HolidayPartLine(std::string_view label, const std::string& value,
                       const std::string& holiday_value) {
    line_ << label;
    FigurePair(value, holiday_value);
    line_.NewPrintLine();
  }

  void DaysLine(std::string_view label, std::int64_t days, std::int64_t holiday_days) {
    // The days stand in the figures' cells, so that "日" ends where "円" and "分" end.
    line_ << label;
    FigurePair(std::to_string(days) + "日", std::to_string(holiday_days) + "日");
    line_.NewPrintLine();
  }

  // The unconditional deductions taken at arrival ('+') or at leaving ('-').
  void UnconditionalLines(char sign, std::string_view after_minutes) {
    for (std::size_t i = 0; i < card_.Saji.size(); ++i) {
      std::string name = TrimFixed(card_.SajiNe[i].text);
      if (!StartsWith(name, sign) || card_.Saji[i] == 0) continue;
      line_ << "　　×" << std::int64_t{card_.Saji[i]} << after_minutes << name << "差引)";
      line_.NewPrintLine();
    }
  }

  // A named allowance or deduction: its amount stands in the amount column whatever the name's
  // length.
  void NamedAmountLine(std::string_view name, std::int64_t yen) {
    PrintFitted(printer_, name, label_width_);
    printer_.SetCurrentX(line_.LineStartX + label_width_);
    Value(Yen(yen), kValueColumns);
    line_.NewPrintLine();
  }

  void AllowanceItems(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) {
      std::string name = TrimFixed(card_.Tea[i].text);
      if (name.empty() || card_.TeaG[i] == 0) continue;
      NamedAmountLine("　" + name, card_.TeaG[i]);
    }
  }

  void AllowanceLines() {
    if (sums_.pay.TaxableAllowances != 0) {
      line_ << "手当課税分";
      line_.NewPrintLine();
      if (sums_.pay.HolidayAllowance > 0)
        AmountLine("　休日出勤手当　", sums_.pay.HolidayAllowance);
      AllowanceItems(0, kFirstNonTaxableAllowanceSlot - 1);
    }
    if (sums_.pay.NonTaxableAllowances != 0) {
      line_ << "手当非課税分";
      line_.NewPrintLine();
      AllowanceItems(kFirstNonTaxableAllowanceSlot, kPayItemSlots - 1);
    }
  }

  void DeductionLine(std::size_t i) {
    std::string name = TrimFixed(card_.Kou[i].text);
    if (!name.empty()) NamedAmountLine(name, card_.KouG[i]);
  }

  // The line is underlined from its end back to the line start, just below it.
  void UnderlinedLine(std::string_view label, std::int64_t yen) {
    line_ << label;
    Value(Yen(yen), kValueColumns);
    const double end_x = printer_.CurrentX();
    line_.NewPrintLine();
    printer_.Line(end_x, printer_.CurrentY(), line_.LineStartX, printer_.CurrentY());
  }

  void ClosingLines() {
    AmountLine("課　税　調整額　", card_.ChoKa);
    AmountLine("非課税　調整額　", card_.ChoHi);
    UnderlinedLine("支給金額　合計　", sums_.pay.TotalPay);
    printer_.SetCurrentY(printer_.CurrentY() + 1);
    const InsuranceLines insurance = InsuranceLinesOf(card_);
    AmountLine("健 康 保 険 額　", insurance.health);
    if (insurance.care != 0) NamedAmountLine(kCareLineLabel, insurance.care);
    if (insurance.support != 0) NamedAmountLine(kSupportLineLabel, insurance.support);
    AmountLine("厚 生 年 金 額　", insurance.pension);
    AmountLine("雇 用 保 険 額　", card_.KoyoG);
    DeductionLine(kPreTaxDeductionSlot);
    AmountLine("源泉徴収　税額　", card_.GenG);
    for (std::size_t i = 0; i < kPreTaxDeductionSlot; ++i) DeductionLine(i);
    UnderlinedLine("差 引 支 給 額　", sums_.pay.NetPay);
  }

  void HourlyDetails() {
    printer_.SetCurrentY(stamp_end_ + kDetailsGap);
    line_.LineStartX = 20;
    line_.SetPrintX(20);
    line_ << "＊　時　給　明　細　＊　( )は、内 休日分";
    line_.NewPrintLine();
    for (int i = 0; i < kBandCount; ++i) {
      if (TrimFixed(card_.Ti[i].text).empty()) continue;
      line_ << "～" << TimeField(card_.Ti[i]) << " ─ "
            << LastCharacters(FormatYen10(card_.Kyu[i]), kRateChars) << "("
            << LastCharacters(FormatYen10(card_.KKyu[i]), kRateChars) << ")"
            << " → ";
      const double figures_x = printer_.CurrentX();
      FigurePair(FormatDuration(card_.TujoFun[i]), FormatDuration(card_.KyuTujoFun[i]));
      line_.NewPrintLine();
      printer_.SetCurrentX(figures_x);
      FigurePair(Yen(card_.TujoG[i]), Yen(card_.KyuTujoG[i]));
      line_.NewPrintLine();
    }
  }

  Printer& printer_;
  PrintLine& line_;
  const PaySheetRun& run_;
  const CardRecord& card_;
  const PaySheetSums sums_;
  double stamp_top_ = 0;
  double stamp_end_ = 0;
  double label_width_ = 0;
};

}  // namespace

int SheetMonthDays(int edited_card_sime, int month, int data_year) {
  if (month < 1 || month > 12) return 0;
  if (EffectiveClosingDay(edited_card_sime) == kMonthEndClosingDay) {
    return DaysInMonth(data_year, month);
  }
  return month == 1 ? DaysInMonth(data_year - 1, 12) : DaysInMonth(data_year, month - 1);
}

void PrintPaySheet(Printer& printer, const PaySheetRun& run, const CardRecord& card) {
  PrintLine line{printer, 0};
  SheetCopy copy(printer, line, run, card);
  copy.Print(0);
  copy.Print(run.page.PageH / 2);

  const double cut_y = run.page.PageH / 2 - run.page.OffY;
  const int width = printer.DrawWidth();
  const DrawStyle style = printer.LineStyle();
  printer.SetDrawWidth(1);
  printer.SetLineStyle(DrawStyle::kDot);
  printer.Line(0, cut_y, run.page.PageW, cut_y);
  printer.SetDrawWidth(width);
  printer.SetLineStyle(style);
  printer.NewPage();
}

}  // namespace rokuvane
