#include "print/withholding_slip.h"

#include <string>

#include "payroll/amounts.h"
#include "print/form_boxes.h"
#include "store/japanese_era.h"

namespace rokuvane {
namespace {

constexpr double kW = kSlipWidth;
constexpr double kTitleSize = 11;
constexpr double kAmountSize = 10;
constexpr double kNameSize = 11;
constexpr double kValueSize = 8;
constexpr double kSmallSize = 7;
constexpr double kKanaSize = 6;

// The tops of the form's bands; each ends where the next begins.
constexpr double kRecipientTop = 7;
constexpr double kAmountsTop = 24;
constexpr double kCountsTop = 35;
constexpr double kDeductionsTop = 48;
constexpr double kNotesTop = 58;
constexpr double kPremiumsTop = 70;
constexpr double kHousingTop = 78;
constexpr double kSpouseTop = 90;
constexpr double kDependantsTop = 100;
constexpr double kMarksTop = 124;
constexpr double kPayerTop = 133;
constexpr double kBands[] = {kAmountsTop, kCountsTop, kDeductionsTop, kNotesTop, kPremiumsTop,
                             kHousingTop, kSpouseTop, kDependantsTop, kMarksTop, kPayerTop};
// The column of a band's heading at the left.
constexpr double kHeadingColumn = 24;

std::string Amount(const std::optional<std::int64_t>& yen) { return yen ? FormatAmount(*yen) : ""; }
std::string Count(int count) { return count > 0 ? std::to_string(count) : ""; }
std::string Mark(bool set) { return set ? "○" : ""; }

constexpr std::string_view kFullWidthBlank = "　";

// The longest head of `text` that fits `width` in the printer's font, ending after a blank
// when there is one in its second half (an address breaks before its building), and the rest.
std::pair<std::string, std::string> SplitLine(Printer& printer, std::string_view text,
                                              double width) {
  if (printer.TextWidth(text) <= width) return {std::string(text), ""};
  std::size_t fits = 0;
  std::size_t blank_end = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
      ++length;
    }
    if (printer.TextWidth(text.substr(0, i + length)) > width) break;
    i += length;
    fits = i;
    const std::string_view last = text.substr(0, i);
    if (last.ends_with(' ') || last.ends_with(kFullWidthBlank)) blank_end = i;
  }
  const std::size_t cut = blank_end * 2 > fits ? blank_end : fits;
  std::string_view head = text.substr(0, cut);
  std::string_view rest = text.substr(cut);
  while (head.ends_with(' ') || head.ends_with(kFullWidthBlank)) {
    head.remove_suffix(head.ends_with(' ') ? 1 : kFullWidthBlank.size());
  }
  while (rest.starts_with(' ') || rest.starts_with(kFullWidthBlank)) {
    rest.remove_prefix(rest.starts_with(' ') ? 1 : kFullWidthBlank.size());
  }
  return {std::string(head), std::string(rest)};
}

class SlipDrawing {
 public:
  SlipDrawing(Printer& printer, double left, double top, const YearEndSlip& slip,
              const SlipPayer& payer)
      : box_(printer, left, top), slip_(slip), payer_(payer), f_(SlipFiguresOf(slip)) {}

  void Draw(std::string_view title, std::string_view corner) {
    Title(title, corner);
    Recipient();
    Amounts();
    Counts();
    Deductions();
    Notes();
    Premiums();
    Housing();
    Spouse();
    Dependants();
    Marks();
    Payer();
    for (double y : kBands) box_.Rule(0, y, kW, y);
    box_.Frame(0, kRecipientTop, kW, kSlipHeight - kRecipientTop, FormBoxes::kFrameWidth);
  }

 private:
  void VRule(double x, double y1, double y2) { box_.Rule(x, y1, x, y2); }
  void HRule(double x1, double x2, double y) { box_.Rule(x1, y, x2, y); }

  // A box with its label at the top and its amount at the bottom right, in yen.
  void AmountBox(double x, double y, double w, double h, std::string_view label,
                 const std::optional<std::int64_t>& yen, double size = kValueSize) {
    box_.Label(x, y, w, label);
    box_.Unit(x, y, w, "円");
    box_.Figure(x, y + h, w, Amount(yen), size);
  }

  void Title(std::string_view title, std::string_view corner) {
    const std::string text = EraYearText(slip_.input.year) + "分　" + std::string(title);
    box_.CentredText(0, kRecipientTop - 0.5, kW, text, kTitleSize);
    if (!corner.empty()) {
      Printer& printer = box_.printer();
      printer.SetFontSize(kSmallSize);
      printer.SetFontName(kGothicFont);
      const double width = std::min(60.0, printer.TextWidth(corner) + 2 * kBoxMargin);
      box_.Text(kW - width, kRecipientTop - 0.5, width, corner, kSmallSize);
    }
  }

  void Recipient() {
    const double y = kRecipientTop;
    VRule(9, y, kAmountsTop);
    VRule(110, y, kAmountsTop);
    HRule(110, kW, y + 5);
    box_.LabelLines(0, y + 4, 9, {"支払を", "受ける", "者"});
    box_.Label(9, y, 101, "住所又は居所");
    Printer& printer = box_.printer();
    printer.SetFontName(kGothicFont);
    printer.SetFontSize(9);
    const auto [first, second] = SplitLine(printer, slip_.address, 101 - 2 * kBoxMargin);
    box_.Text(9, y + 10.5, 101, first, 9);
    box_.Text(9, y + 16, 101, second, 9);

    box_.Label(110, y, 30, "（受給者番号）");
    if (slip_.code > 0) box_.Figure(130, y + 5, kW - 130, std::to_string(slip_.code), kValueSize);
    box_.Label(110, y + 5, 14, "（フリガナ）");
    box_.Text(124, y + 8.6, kW - 124, slip_.kana, kKanaSize, kMinchoFont);
    box_.Label(110, y + 9.5, 8, "氏名");
    box_.Text(118, kAmountsTop, kW - 118, slip_.name, kNameSize, kMinchoFont);
  }

  void Amounts() {
    const double y = kAmountsTop;
    const double head = y + 4.5;
    constexpr double xs[] = {0, 30, 72, 114, 150, kW};
    constexpr std::string_view headings[] = {"種　　　別", "支　払　金　額",
                                             "給与所得控除後の金額（調整控除後）",
                                             "所得控除の額の合計額", "源　泉　徴　収　税　額"};
    HRule(0, kW, head);
    for (int i = 0; i < 5; ++i) {
      if (i > 0) VRule(xs[i], y, kCountsTop);
      box_.CentredLabel(xs[i], y + 1.2, xs[i + 1] - xs[i], headings[i]);
    }
    box_.CentredText(0, kCountsTop, 30, slip_.payment_kind, kValueSize, kMinchoFont);
    const std::optional<std::int64_t> figures[] = {f_.pay, f_.after_adjustment, f_.deductions_total,
                                                   f_.tax};
    for (int i = 1; i < 5; ++i) {
      if (i == 1 || i == 4) box_.Label(xs[i], head, 6, "内");
      box_.Unit(xs[i], head, xs[i + 1] - xs[i], "円");
      box_.Figure(xs[i], kCountsTop, xs[i + 1] - xs[i], Amount(figures[i - 1]), kAmountSize);
    }
  }

  // A count cell of the bottom line: its unit at the top right, its count under it.
  void CountCell(double x, double w, std::string_view unit, const std::string& count,
                 bool of_which = false) {
    const double y = kCountsTop + 8;
    if (of_which) box_.Label(x, y, w, "内");
    box_.Unit(x, y, w, unit);
    box_.FigureBeforeUnit(x, kDeductionsTop, w, unit, count, kValueSize);
  }

  void Counts() {
    const double y = kCountsTop;
    const double sub = y + 5;
    const double cells = y + 8;
    const double end = kDeductionsTop;
    for (double x : {24.0, 50.0, 128.0, 146.0, 174.0}) VRule(x, y, end);
    // (源泉)控除対象配偶者の有無等
    box_.LabelLines(0, y + 0.6, 24, {"（源泉）控除対象", "配偶者の有無等"});
    HRule(0, 24, sub);
    HRule(0, 50, cells);
    const std::pair<std::string_view, bool> spouse_marks[] = {
        {"有", f_.spouse_present}, {"従有", false}, {"老人", f_.spouse_elderly}};
    for (int i = 0; i < 3; ++i) {
      const double x = 8.0 * i;
      if (i > 0) VRule(x, sub, end);
      box_.CentredLabel(x, sub + 0.4, 8, spouse_marks[i].first);
      box_.CentredText(x, end, 8, Mark(spouse_marks[i].second), kValueSize);
    }
    // 配偶者（特別）控除の額
    box_.LabelLines(24, y + 1.5, 26, {"配偶者（特別）", "控除の額"});
    box_.Unit(24, cells, 26, "円");
    box_.Figure(24, end, 26, Amount(f_.spouse_deduction), kValueSize);
    // 控除対象扶養親族の数
    box_.LabelLines(50, y + 0.6, 78, {"控除対象扶養親族の数", "（配偶者を除く）"});
    HRule(50, 128, sub);
    HRule(50, kW, cells);
    VRule(72, sub, end);
    VRule(106, sub, end);
    box_.CentredLabel(50, sub + 0.4, 22, "特　定");
    box_.CentredLabel(72, sub + 0.4, 34, "老　人");
    box_.CentredLabel(106, sub + 0.4, 22, "そ　の　他");
    for (double x : {61.0, 83.0, 95.0, 117.0}) VRule(x, cells, end);
    CountCell(50, 11, "人", Count(f_.specific));
    CountCell(61, 11, "従人", "");
    CountCell(72, 11, "人", Count(f_.cohabiting_parents), true);
    CountCell(83, 12, "人", Count(f_.elderly));
    CountCell(95, 11, "従人", "");
    CountCell(106, 11, "人", Count(f_.other));
    CountCell(117, 11, "従人", "");
    // 16歳未満扶養親族の数
    box_.LabelLines(128, y + 0.6, 18, {"16歳未満", "扶養親族", "の数"});
    CountCell(128, 18, "人", Count(f_.under16));
    // 障害者の数（本人を除く）
    box_.LabelLines(146, y + 0.6, 28, {"障害者の数", "（本人を除く）"});
    HRule(146, 174, sub);
    VRule(166, sub, end);
    box_.CentredLabel(146, sub + 0.4, 20, "特　別");
    box_.CentredLabel(166, sub + 0.4, 8, "その他");
    VRule(156, cells, end);
    CountCell(146, 10, "人", Count(f_.special_living_together), true);
    CountCell(156, 10, "人", Count(f_.special_disabled));
    CountCell(166, 8, "人", Count(f_.other_disabled));
    // 非居住者である親族の数: not declared by this program's declarations.
    box_.LabelLines(174, y + 0.6, 12, {"非居住者", "である", "親族の数"});
    CountCell(174, 12, "人", "");
  }

  void Deductions() {
    const double y = kDeductionsTop;
    const double head = y + 4;
    constexpr double xs[] = {0, 46, 92, 139, kW};
    constexpr std::string_view headings[] = {"社会保険料等の金額", "生命保険料の控除額",
                                             "地震保険料の控除額", "住宅借入金等特別控除の額"};
    const std::optional<std::int64_t> figures[] = {f_.social_insurance, f_.life, f_.earthquake,
                                                   f_.housing};
    HRule(0, kW, head);
    for (int i = 0; i < 4; ++i) {
      const double w = xs[i + 1] - xs[i];
      if (i > 0) VRule(xs[i], y, kNotesTop);
      box_.CentredLabel(xs[i], y + 1, w, headings[i]);
      box_.Unit(xs[i], head, w, "円");
      box_.Figure(xs[i], kNotesTop, w, Amount(figures[i]), kAmountSize);
    }
    box_.Label(0, head, 6, "内");
    box_.Figure(3, head + 2.8, 20, Amount(f_.small_business_part), kKanaSize);
  }

  // 摘要: the notes one after another, as many lines as the box holds; a note that still does
  // not fit is cut at the end of the last line.
  void Notes() {
    const double y = kNotesTop;
    box_.Label(0, y, 20, "（摘要）");
    Printer& printer = box_.printer();
    printer.SetFontName(kGothicFont);
    printer.SetFontSize(kSmallSize);
    constexpr double kLineHeight = 3;
    constexpr int kLines = 3;
    constexpr double kGap = 3;
    const double room = kW - 2 * kBoxMargin;
    int line = 0;
    double x = 0;
    for (const std::string& note : f_.notes) {
      const double width = printer.TextWidth(note) + 2 * kBoxMargin;
      if (x > 0 && x + width > room && line + 1 < kLines) {
        ++line;
        x = 0;
      }
      const double bottom = y + 2.8 + kLineHeight * (line + 1);
      box_.Text(x, bottom, kW - x, note, kSmallSize);
      x += width + kGap;
    }
  }

  void Premiums() {
    const double y = kPremiumsTop;
    const double h = kHousingTop - y;
    VRule(kHeadingColumn, y, kHousingTop);
    box_.LabelLines(0, y + 1.5, kHeadingColumn, {"生命保険料の", "金額の内訳"});
    const double w = (kW - kHeadingColumn) / kPremiumLabels.size();
    for (std::size_t i = 0; i < kPremiumLabels.size(); ++i) {
      const double x = kHeadingColumn + w * static_cast<double>(i);
      if (i > 0) VRule(x, y, kHousingTop);
      AmountBox(x, y, w, h, kPremiumLabels[i], f_.premiums[i]);
    }
  }

  void Housing() {
    const double y = kHousingTop;
    const double row = 6;
    VRule(kHeadingColumn, y, kSpouseTop);
    box_.LabelLines(0, y + 1.5, kHeadingColumn, {"住宅借入金等", "特別控除の額", "の内訳"});
    HRule(kHeadingColumn, kW, y + row);
    for (double x : {58.0, 104.0, 146.0}) VRule(x, y, kSpouseTop);
    // Only an adjusted slip shows the breakdown.
    const bool shown = f_.adjusted;
    const HousingLoanBreakdown& housing = slip_.housing;
    box_.Label(kHeadingColumn, y, 34, "住宅借入金等特別控除適用数");
    box_.Figure(kHeadingColumn, y + row, 34, shown ? Count(housing.count) : "", kValueSize);
    AmountBox(kHeadingColumn, y + row, 34, row, "住宅借入金等特別控除可能額",
              shown ? f_.housing_possible : std::nullopt);
    for (int i = 0; i < 2; ++i) {
      const double top = y + row * i;
      const std::string nth = i == 0 ? "（1回目）" : "（2回目）";
      const HousingLoanEntry& entry = housing.entries[static_cast<std::size_t>(i)];
      box_.Label(58, top, 46, "居住開始年月日" + nth);
      box_.Figure(58, top + row, 46, shown && entry.moved_in ? EraDateText(*entry.moved_in) : "",
                  kValueSize);
      box_.Label(104, top, 42, "住宅借入金等特別控除区分" + nth);
      box_.Figure(104, top + row, 42, shown ? entry.kind : "", kValueSize);
      AmountBox(146, top, kW - 146, row, "住宅借入金等年末残高" + nth,
                shown ? entry.balance : std::nullopt);
    }
  }

  void Spouse() {
    const double y = kSpouseTop;
    const double row = 5;
    VRule(kHeadingColumn, y, kDependantsTop);
    box_.LabelLines(0, y + 1, kHeadingColumn, {"（源泉・特別）", "控除対象", "配偶者"});
    const SlipPerson spouse = f_.spouse.value_or(SlipPerson{});
    box_.Label(kHeadingColumn, y, 14, "（フリガナ）");
    box_.Text(kHeadingColumn + 14, y + 3.2, 94 - kHeadingColumn - 14, spouse.kana, kKanaSize,
              kMinchoFont);
    box_.Label(kHeadingColumn, y + 5, 8, "氏名");
    box_.Text(kHeadingColumn + 8, kDependantsTop, 94 - kHeadingColumn - 8, spouse.name, 9,
              kMinchoFont);
    VRule(94, y, kDependantsTop);
    box_.Label(94, y, 8, "区分");
    VRule(102, y, kDependantsTop);
    HRule(102, kW, y + row);
    VRule(130, y, kDependantsTop);
    VRule(158, y, kDependantsTop);
    AmountBox(102, y, 28, row, "配偶者の合計所得", f_.spouse_income, kSmallSize);
    // 国民年金保険料等の金額: the declarations do not split the social insurance paid directly.
    AmountBox(130, y, 28, row, "国民年金保険料等の金額", std::nullopt, kSmallSize);
    AmountBox(158, y, 28, row, "旧長期損害保険料の金額", f_.old_long_term, kSmallSize);
    AmountBox(102, y + row, 28, row, "基礎控除の額", f_.basic, kSmallSize);
    AmountBox(130, y + row, 28, row, "所得金額調整控除額", f_.income_adjustment, kSmallSize);
    AmountBox(158, y + row, 28, row, "特定親族特別控除の額", f_.specific_relatives, kSmallSize);
  }

  // Four rows of people from `x`: their number, kana over name, and 区分.
  void PeopleRows(double x, const std::vector<std::string_view>& heading,
                  const std::vector<SlipPerson>& people) {
    const double y = kDependantsTop;
    const double row = (kMarksTop - kDependantsTop) / kSlipNameRows;
    const double half = kW / 2;
    box_.LabelLines(x, y + 3, 8, heading);
    VRule(x + 8, y, kMarksTop);
    VRule(x + 12, y, kMarksTop);
    VRule(x + half - 12, y, kMarksTop);
    for (std::size_t i = 0; i < kSlipNameRows; ++i) {
      const double top = y + row * static_cast<double>(i);
      if (i > 0) HRule(x + 8, x + half, top);
      box_.CentredLabel(x + 8, top + 1.5, 4, std::to_string(i + 1));
      box_.Label(x + 12, top, 14, "（フリガナ）");
      box_.Label(x + half - 12, top, 12, "区分");
      if (i >= people.size()) continue;
      box_.Text(x + 26, top + 2.3, half - 38, people[i].kana, FormBoxes::kLabelSize, kMinchoFont);
      box_.Text(x + 12, top + row, half - 24, people[i].name, kValueSize, kMinchoFont);
    }
  }

  void Dependants() {
    VRule(kW / 2, kDependantsTop, kMarksTop);
    PeopleRows(0, {"控除", "対象", "扶養", "親族"}, f_.dependants);
    PeopleRows(kW / 2, {"16歳", "未満の", "扶養", "親族"}, f_.under16s);
  }

  void Marks() {
    const double y = kMarksTop;
    const double sub = y + 3;
    const double cells = y + 5.5;
    const double end = kPayerTop;
    HRule(0, kW, cells);
    // The boxes of one mark each, their label over two lines' height.
    struct Single {
      double x, w;
      std::string_view label;
      bool set;
    };
    const Single singles[] = {
        {0, 10, "未成年者", slip_.marks.minor}, {10, 10, "外国人", slip_.marks.foreigner},
        {20, 10, "死亡退職", slip_.marks.died}, {30, 10, "災害者", slip_.marks.disaster},
        {40, 8, "乙欄", slip_.marks.otsu},      {64, 8, "寡婦", f_.widow},
        {72, 10, "ひとり親", f_.single_parent}, {82, 10, "勤労学生", f_.working_student},
    };
    for (const Single& single : singles) {
      if (single.x > 0) VRule(single.x, y, end);
      box_.CentredLabel(single.x, y + 1.6, single.w, single.label);
      box_.CentredText(single.x, end, single.w, Mark(single.set), kSmallSize);
    }
    // The groups: a heading over their boxes.
    struct Sub {
      double x, w;
      std::string_view label;
      std::string value;
    };
    auto group = [&](double x, double w, std::string_view heading, const std::vector<Sub>& subs) {
      VRule(x, y, end);
      HRule(x, x + w, sub);
      box_.CentredLabel(x, y + 0.4, w, heading);
      for (const Sub& s : subs) {
        if (s.x > x) VRule(s.x, sub, end);
        box_.CentredLabel(s.x, sub + 0.2, s.w, s.label);
        box_.CentredText(s.x, end, s.w, s.value, kSmallSize);
      }
    };
    group(48, 16, "本人が障害者",
          {{48, 8, "特別", Mark(f_.self_special_disabled)},
           {56, 8, "その他", Mark(f_.self_other_disabled)}});
    // The date of leaving when the employee left, else of joining.
    const std::optional<CalendarDate> moved = slip_.left ? slip_.left : slip_.joined;
    const EraYear moved_year = moved ? EraYearOf(*moved) : EraYear{};
    group(92, 36, "中途就・退職",
          {{92, 8, "就職", Mark(slip_.joined.has_value())},
           {100, 8, "退職", Mark(slip_.left.has_value())},
           {108, 8, "年", moved ? EraYearNumber(moved_year) : ""},
           {116, 6, "月", moved ? std::to_string(moved->month) : ""},
           {122, 6, "日", moved ? std::to_string(moved->day) : ""}});
    const std::optional<CalendarDate>& born = slip_.born;
    const EraYear born_year = born ? EraYearOf(*born) : EraYear{};
    group(128, kW - 128, "受給者生年月日",
          {{128, 16, "元号", born ? std::string(born_year.name) : ""},
           {144, 14, "年", born ? EraYearNumber(born_year) : ""},
           {158, 14, "月", born ? std::to_string(born->month) : ""},
           {172, 14, "日", born ? std::to_string(born->day) : ""}});
  }

  void Payer() {
    const double y = kPayerTop;
    const double row = 6;
    VRule(9, y, kSlipHeight);
    HRule(9, kW, y + row);
    box_.LabelLines(0, y + 3, 9, {"支", "払", "者"});
    box_.Label(9, y, 40, "住所（居所）又は所在地");
    box_.Text(9, y + row, kW - 9, payer_.address, kValueSize, kMinchoFont);
    box_.Label(9, y + row, 30, "氏名又は名称");
    box_.Text(9, kSlipHeight, 131, payer_.name, kValueSize, kMinchoFont);
    VRule(140, y + row, kSlipHeight);
    box_.Label(140, y + row, 12, "（電話）");
    box_.Text(140, kSlipHeight, kW - 140, payer_.telephone, kValueSize);
  }

  FormBoxes box_;
  const YearEndSlip& slip_;
  const SlipPayer& payer_;
  const SlipFigures f_;
};

}  // namespace

void DrawYearEndSlip(Printer& printer, double left, double top, std::string_view title,
                     std::string_view corner, const YearEndSlip& slip, const SlipPayer& payer) {
  SlipDrawing(printer, left, top, slip, payer).Draw(title, corner);
}

void StartYearEndForms(Printer& printer, std::string_view document_name) {
  printer.SetDocumentName(document_name);
  printer.SetPaper(PaperSize::kA4);
  printer.SetOrientation(Orientation::kPortrait);
  printer.SetScale(ScaleMode::kMillimetres);
  printer.SetLineStyle(DrawStyle::kSolid);
}

bool PrintWithholdingSlips(Printer& printer, const std::vector<YearEndSlip>& slips,
                           const SlipPayer& payer) {
  if (slips.empty()) return false;
  StartYearEndForms(printer, kWithholdingSlipTitle);
  for (const YearEndSlip& slip : slips) {
    DrawYearEndSlip(printer, kSlipLeft, kSlipTop, kWithholdingSlipTitle, "", slip, payer);
    printer.NewPage();
  }
  printer.EndDoc();
  return true;
}

}  // namespace rokuvane
