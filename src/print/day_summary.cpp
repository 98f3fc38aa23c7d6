#include "print/day_summary.h"

#include <algorithm>

#include "payroll/amounts.h"
#include "print/fitted_text.h"
#include "store/sjis.h"

namespace rokuvane {
namespace {

constexpr char kIndent[] = "    ";
constexpr char kTitle[] =
    "＜時給計算者の日別給与支払い計算書＞  (給与には、残業・深夜分も含まれてます。)";
constexpr const char* kHeadings[] = {
    " 日  付 ",  " 給 与 計", " 残 業 計", " 深 夜 計", " 人 数 計", " 給与(平)", " 残業(平)",
    " 深夜(平)", " 人数(平)", " 給与(休)", " 残業(休)", " 深夜(休)", " 人数(休)"};
constexpr char kTotalsLabel[] = "　合　計";
constexpr std::size_t kValueColumns = 9;

// Columns a text takes in the fixed-pitch font: one for a half-width character, two for a
// full-width one (its code page 932 bytes).
std::size_t Columns(const std::string& text) { return SjisLength(text).value_or(text.size()); }

std::string PadTo(const std::string& text, std::size_t columns) {
  const std::size_t taken = Columns(text);
  return taken < columns ? text + std::string(columns - taken, ' ') : text;
}

// This print sets no scale of its own, so both gaps below are in whatever unit the printer
// has: on a fresh Qt printer that is twips (ScaleMode::kTwips, 1/1440 inch), so 20 after the
// title is one point and 5 after each rule a quarter point.
constexpr double kGapAfterTitle = 20;
constexpr double kGapAfterRule = 5;

class DaySummaryPrinter {
 public:
  DaySummaryPrinter(Printer& printer, const DaySummaryPrint& run) : printer_(printer), run_(run) {}

  void Print() {
    printer_.SetOrientation(Orientation::kLandscape);
    printer_.SetFontName(kMinchoFont);
    printer_.SetFontSize(12);
    printer_.PrintText(kIndent);
    rule_left_ = printer_.CurrentX();
    printer_.LineFeed();
    for (int i = 0; i < 6; ++i) printer_.LineFeed();

    printer_.PrintText(std::string(kIndent) + kTitle);
    printer_.LineFeed();
    printer_.SetCurrentY(printer_.CurrentY() + kGapAfterTitle);

    printer_.PrintText(std::string(kIndent) + TrimFixed(run_.company.Sya.text) + "  " +
                       run_.DataYear + "年" + run_.MonthText + "月分");
    printer_.LineFeed();
    printer_.LineFeed();

    // The first column is as wide as its widest text: the date ("2026/04/01") is longer than
    // the heading, and the figures must stay under theirs.
    const DaySummary& summary = run_.summary;
    first_columns_ = std::max(Columns(kHeadings[0]), Columns(kTotalsLabel));
    for (const DaySummarySlot& slot : summary.days) {
      if (slot.date) first_columns_ = std::max(first_columns_, Columns(FormatDate(*slot.date)));
    }
    std::string heading = kIndent;
    for (std::size_t i = 0; i < std::size(kHeadings); ++i) {
      if (i > 0) heading += ' ';
      heading += i == 0 ? PadTo(kHeadings[0], first_columns_) : kHeadings[i];
    }
    printer_.PrintText(heading);
    rule_right_ = printer_.CurrentX();
    printer_.LineFeed();
    Rule();

    for (const DaySummarySlot& slot : summary.days) {
      if (!slot.date) continue;
      ValuesLine(FormatDate(*slot.date), ShownValues(slot, summary.rounding));
    }
    ValuesLine(kTotalsLabel, TotalValues(summary));
    const std::string note = CardPayDifferenceNote(summary);
    if (!note.empty()) {
      printer_.LineFeed();
      printer_.PrintText(kIndent + note);
      printer_.LineFeed();
    }
    printer_.EndDoc();
  }

 private:
  // Each figure stands under its heading, nine columns wide; a longer one is made smaller.
  void ValuesLine(const std::string& first, const DaySummaryValues& values) {
    printer_.PrintText(std::string(kIndent) + PadTo(first, first_columns_));
    const double value_width = printer_.TextWidth(std::string(kValueColumns, ' '));
    for (std::int64_t value : values) {
      printer_.SetCurrentX(printer_.CurrentX() + printer_.TextWidth(" "));
      PrintFitted(printer_, FormatAmount9(value), value_width, Overflow::kShrink);
    }
    printer_.LineFeed();
    Rule();
  }

  void Rule() {
    const double y = printer_.CurrentY();
    printer_.Line(rule_left_, y, rule_right_, y);
    printer_.SetCurrentY(y + kGapAfterRule);
    printer_.SetCurrentX(0);
  }

  Printer& printer_;
  const DaySummaryPrint& run_;
  double rule_left_ = 0;
  double rule_right_ = 0;
  std::size_t first_columns_ = 0;
};

}  // namespace

void PrintDaySummary(Printer& printer, const DaySummaryPrint& run) {
  DaySummaryPrinter(printer, run).Print();
}

}  // namespace rokuvane
