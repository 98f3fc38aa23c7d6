#include "payroll/current_law.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "store/data_lines.h"
#include "store/file_error.h"
#include "store/japanese_era.h"
#include "store/rate_files.h"

namespace rokuvane {
namespace {

// Tax before rounding is kept in hundred-thousandths of a yen: an amount in yen times a rate in
// thousandths of a percent is exact there.
constexpr std::int64_t kFine = 100 * kWholePercent;

// Amounts and yen figures of a period file stay far inside this, so that an amount times a rate
// (at most 100 %) and the sums after it cannot leave int64.
constexpr std::int64_t kValueLimit = 1'000'000'000'000;

// The published tables print these dependents; more lower the tax of seven.
constexpr int kPrintedDependents = 7;
// Far more dependents than any card holds already give no tax; the products stay small.
constexpr int kDependentLimit = 10000;

std::int64_t FloorDivide(std::int64_t n, std::int64_t d) {
  std::int64_t quotient = n / d;
  if (n % d != 0 && (n < 0) != (d < 0)) quotient -= 1;
  return quotient;
}

std::int64_t CeilDivide(std::int64_t n, std::int64_t d) { return -FloorDivide(-n, d); }

// n / d rounded to a multiple of `unit`, halves up (d > 0).
std::int64_t RoundHalfUp(std::int64_t n, std::int64_t d, std::int64_t unit) {
  return FloorDivide(2 * n + d * unit, 2 * d * unit) * unit;
}

const RateBracket& BracketFor(const std::vector<RateBracket>& brackets, std::int64_t value) {
  for (const RateBracket& bracket : brackets) {
    if (!bracket.upto || value <= *bracket.upto) return bracket;
  }
  return brackets.back();  // the reader makes the last bracket open
}

// ---- Reading ----

[[noreturn]] void Refuse(const std::string& name, int line, const std::string& what) {
  throw std::invalid_argument(name + " line " + std::to_string(line) + ": " + what);
}

std::int64_t ParseWhole(std::string_view text, const std::string& name, int line) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value > kValueLimit || value < -kValueLimit) {
    Refuse(name, line, "\"" + std::string(text) + "\" is not a whole number of yen");
  }
  return value;
}

// A percentage with at most three decimals, from 0 to 100.
MilliPercent ParsePercent(std::string_view text, const std::string& name, int line) {
  const std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point + 1);
  const bool digits_only = !whole.empty() && std::all_of(whole.begin(), whole.end(), [](char c) {
    return c >= '0' && c <= '9';
  }) && std::all_of(decimals.begin(), decimals.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits_only || whole.size() > 3 || decimals.size() > 3 ||
      (point != std::string_view::npos && decimals.empty())) {
    Refuse(name, line, "\"" + std::string(text) + "\" is not a percentage with up to 3 decimals");
  }
  MilliPercent value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  for (std::size_t i = 0; i < 3; ++i) {
    value = value * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
  }
  if (value > 100 * kWholePercent) Refuse(name, line, "a percentage above 100");
  return value;
}

std::int32_t ParseYearMonth(std::string_view text, const std::string& name, int line) {
  int year = 0;
  int month = 0;
  const char* end = text.data() + text.size();
  auto [p1, e1] = std::from_chars(text.data(), end, year);
  bool ok = e1 == std::errc() && p1 - text.data() == 4 && p1 != end && *p1 == '-';
  if (ok) {
    auto [p2, e2] = std::from_chars(p1 + 1, end, month);
    ok = e2 == std::errc() && p2 == end && p2 - p1 == 3 && month >= 1 && month <= 12;
  }
  if (!ok) Refuse(name, line, "\"" + std::string(text) + "\" is not a month YYYY-MM");
  return year * 100 + month;
}

CalendarDate ParseDate(std::string_view text, const std::string& name, int line) {
  CalendarDate date;
  const char* end = text.data() + text.size();
  auto [p1, e1] = std::from_chars(text.data(), end, date.year);
  bool ok = e1 == std::errc() && p1 - text.data() == 4 && p1 != end && *p1 == '-';
  if (ok) {
    auto [p2, e2] = std::from_chars(p1 + 1, end, date.month);
    ok = e2 == std::errc() && p2 - p1 == 3 && p2 != end && *p2 == '-';
    if (ok) {
      auto [p3, e3] = std::from_chars(p2 + 1, end, date.day);
      ok = e3 == std::errc() && p3 == end && p3 - p2 == 3 && IsValidDate(date);
    }
  }
  if (!ok) Refuse(name, line, "\"" + std::string(text) + "\" is not a date YYYY-MM-DD");
  return date;
}

RateBracket ParseBracket(const std::vector<std::string_view>& words, bool with_rate,
                         const std::string& name, int line) {
  if (words.size() != (with_rate ? 4U : 3U)) Refuse(name, line, "wrong number of values");
  RateBracket bracket;
  if (words[1] != "-") bracket.upto = ParseWhole(words[1], name, line);
  if (with_rate) bracket.rate = ParsePercent(words[2], name, line);
  bracket.yen = ParseWhole(words.back(), name, line);
  return bracket;
}

void CheckBrackets(const std::vector<RateBracket>& brackets, const char* what,
                   const std::string& name) {
  if (brackets.empty() || brackets.back().upto) {
    throw std::invalid_argument(name + ": the " + std::string(what) +
                                " brackets must end with one without a bound (-)");
  }
  for (std::size_t i = 1; i < brackets.size(); ++i) {
    if (!brackets[i - 1].upto || (brackets[i].upto && *brackets[i].upto <= *brackets[i - 1].upto)) {
      throw std::invalid_argument(name + ": the " + std::string(what) +
                                  " brackets must rise, the open one last");
    }
  }
}

void CheckPeriod(const WithholdingPeriod& p, const std::string& name) {
  auto refuse = [&name](const std::string& what) {
    throw std::invalid_argument(name + ": " + what);
  };
  if (p.label.empty()) refuse("no label");
  if (p.from_year_month == 0) refuse("no from");
  if (YearMonthOf(p.known_through) < p.from_year_month) refuse("known_through before from");
  if (p.grid.empty()) refuse("no grid");
  for (std::size_t i = 0; i < p.grid.size(); ++i) {
    const GridPart& g = p.grid[i];
    if (g.width <= 0 || g.from < 0 || g.to <= g.from || (g.to - g.from) % g.width != 0) {
      refuse("a grid part must be whole rows of a positive width");
    }
    if (i > 0 && g.from != p.grid[i - 1].to) refuse("the grid parts must follow each other");
  }
  CheckBrackets(p.deduction, "deduction", name);
  CheckBrackets(p.basic, "basic", name);
  CheckBrackets(p.base, "base", name);
  if (p.computer.empty()) refuse("no computer rates");
  for (const ComputerRates& rates : p.computer) CheckBrackets(rates.brackets, "computer", name);
  if (p.dependent_reduction < 0 || p.per_dependent < 0) refuse("a negative dependent figure");
  if (p.surtax_numerator <= 0 || p.surtax_denominator <= 0 || p.surtax_numerator > 100000 ||
      p.surtax_denominator > 100000) {
    refuse("a surtax out of range");
  }
  auto check_rising = [&refuse](const std::vector<AboveGridRule>& rules) {
    for (std::size_t i = 1; i < rules.size(); ++i) {
      if (rules[i].from <= rules[i - 1].from) refuse("the rules above the grid must rise");
    }
  };
  check_rising(p.kou_above);
  check_rising(p.otsu_above);
}

}  // namespace

WithholdingPeriod ParseWithholdingPeriod(std::string_view text, const std::string& name) {
  WithholdingPeriod p;
  bool known_through_given = false;
  for (const DataLine& data_line : DataLines(text)) {
    const int line_number = data_line.number;
    const std::vector<std::string_view>& w = data_line.words;
    const std::string_view key = w[0];
    auto count = [&](std::size_t n) {
      if (w.size() != n) Refuse(name, line_number, "wrong number of values");
    };
    auto whole = [&](std::size_t i) { return ParseWhole(w[i], name, line_number); };
    if (key == "label") {
      count(2);
      p.label = std::string(w[1]);
    } else if (key == "from") {
      count(2);
      p.from_year_month = ParseYearMonth(w[1], name, line_number);
    } else if (key == "known_through") {
      count(2);
      p.known_through = ParseDate(w[1], name, line_number);
      known_through_given = true;
    } else if (key == "surtax") {
      count(3);
      p.surtax_numerator = whole(1);
      p.surtax_denominator = whole(2);
    } else if (key == "grid") {
      count(4);
      p.grid.push_back(GridPart{whole(1), whole(2), whole(3)});
    } else if (key == "deduction") {
      p.deduction.push_back(ParseBracket(w, true, name, line_number));
    } else if (key == "basic") {
      p.basic.push_back(ParseBracket(w, false, name, line_number));
    } else if (key == "dependent") {
      count(2);
      p.per_dependent = whole(1);
    } else if (key == "base") {
      p.base.push_back(ParseBracket(w, true, name, line_number));
    } else if (key == "computer") {
      if (p.computer.empty()) p.computer.push_back(ComputerRates{0, {}});
      p.computer.back().brackets.push_back(ParseBracket(w, true, name, line_number));
    } else if (key == "computer_from") {
      count(2);
      if (p.computer.empty()) Refuse(name, line_number, "computer_from before any computer line");
      p.computer.push_back(ComputerRates{ParseYearMonth(w[1], name, line_number), {}});
    } else if (key == "otsu_below") {
      count(2);
      p.otsu_below = ParsePercent(w[1], name, line_number);
    } else if (key == "otsu_basic") {
      count(2);
      p.otsu_basic = whole(1);
    } else if (key == "dependent_reduction") {
      count(2);
      p.dependent_reduction = whole(1);
    } else if (key == "otsu_above") {
      count(4);
      p.otsu_above.push_back(
          AboveGridRule{whole(1), ParsePercent(w[3], name, line_number), {whole(2)}});
    } else if (key == "above") {
      count(3 + kPrintedDependents + 1);
      AboveGridRule rule{whole(1), ParsePercent(w[2], name, line_number), {}};
      for (std::size_t i = 3; i < w.size(); ++i) rule.base.push_back(whole(i));
      p.kou_above.push_back(std::move(rule));
    } else {
      Refuse(name, line_number, "unknown entry \"" + std::string(key) + "\"");
    }
  }
  if (!p.computer.empty()) p.computer.front().from_year_month = p.from_year_month;
  if (!known_through_given) p.known_through = CalendarDate{p.from_year_month / 100, 12, 31};
  CheckPeriod(p, name);
  return p;
}

std::vector<WithholdingPeriod> ParseWithholdingPeriods(const std::vector<NamedText>& files) {
  std::vector<WithholdingPeriod> periods;
  for (const NamedText& file : files) {
    try {
      periods.push_back(ParseWithholdingPeriod(file.text, file.path.filename().string()));
    } catch (const std::invalid_argument& refused) {
      throw FileError(kErrPathFileAccess, file.path.string(), refused.what());
    }
  }
  std::sort(periods.begin(), periods.end(),
            [](const auto& a, const auto& b) { return a.from_year_month < b.from_year_month; });
  for (std::size_t i = 1; i < periods.size(); ++i) {
    if (periods[i].from_year_month == periods[i - 1].from_year_month) {
      throw FileError(kErrPathFileAccess, files.front().path.parent_path().string(),
                      "two withholding periods start in " +
                          std::to_string(periods[i].from_year_month) + ": " + periods[i - 1].label +
                          ", " + periods[i].label);
    }
  }
  return periods;
}

// ---- Computation ----

namespace {

std::int64_t Deduction(const WithholdingPeriod& p, std::int64_t amount) {
  const RateBracket& b = BracketFor(p.deduction, amount);
  return CeilDivide(amount * b.rate, kFine) + b.yen;
}

std::int64_t Basic(const WithholdingPeriod& p, std::int64_t amount) {
  return BracketFor(p.basic, amount).yen;
}

// The tax of `brackets` on the taxable amount B, in hundred-thousandths of a yen (0 for B <= 0).
std::int64_t BracketTaxFine(const std::vector<RateBracket>& brackets, std::int64_t taxable) {
  if (taxable <= 0) return 0;
  const RateBracket& b = BracketFor(brackets, taxable);
  return std::max<std::int64_t>(0, taxable * b.rate - b.yen * kFine);
}

// The printed 甲欄 row built from the amount m (the row's midpoint) for up to seven dependents.
std::int64_t KouRow(const WithholdingPeriod& p, std::int64_t m, int dependents) {
  const std::int64_t taxable =
      m - Deduction(p, m) - Basic(p, m) - p.per_dependent * std::int64_t{dependents};
  const std::int64_t before_surtax = RoundHalfUp(BracketTaxFine(p.base, taxable), kFine, 10);
  const std::int64_t tax =
      RoundHalfUp(before_surtax * p.surtax_numerator, p.surtax_denominator, 10);
  return tax < 100 ? 0 : tax;
}

// The printed 乙欄 row of the lower bound lo: the difference of the tax at 2.5 and 1.5 times lo
// (each with its fraction of a yen dropped), to 100 yen, then with the surtax to 100 yen.
std::int64_t OtsuRow(const WithholdingPeriod& p, std::int64_t lo) {
  auto tax_at = [&p](std::int64_t a) {
    const std::int64_t taxable = a - Deduction(p, a) - p.otsu_basic;
    return FloorDivide(BracketTaxFine(p.base, taxable), kFine);
  };
  const std::int64_t difference = tax_at(lo * 5 / 2) - tax_at(lo * 3 / 2);
  const std::int64_t rounded = RoundHalfUp(difference, 1, 100);
  return std::max<std::int64_t>(
      0, RoundHalfUp(rounded * p.surtax_numerator, p.surtax_denominator, 100));
}

// The grid row holding `amount`: its lower bound, or none outside the grid.
std::optional<GridPart> RowOf(const WithholdingPeriod& p, std::int64_t amount) {
  for (const GridPart& part : p.grid) {
    if (part.from <= amount && amount < part.to) {
      const std::int64_t lo = part.from + (amount - part.from) / part.width * part.width;
      return GridPart{lo, lo + part.width, part.width};
    }
  }
  return std::nullopt;
}

const AboveGridRule* RuleFor(const std::vector<AboveGridRule>& rules, std::int64_t amount) {
  const AboveGridRule* found = nullptr;
  for (const AboveGridRule& rule : rules) {
    if (rule.from <= amount) found = &rule;
  }
  return found;
}

std::int64_t Reduced(std::int64_t tax, std::int64_t reduction) {
  return std::max<std::int64_t>(0, tax - reduction);
}

}  // namespace

std::int64_t CurrentLawRules::TableKou(std::int64_t amount, int dependents) const {
  const WithholdingPeriod& p = period_;
  const int printed = std::min(dependents, kPrintedDependents);
  const std::int64_t beyond =
      p.dependent_reduction * std::int64_t{std::max(0, dependents - kPrintedDependents)};
  if (amount < p.grid.front().from) return 0;
  if (const std::optional<GridPart> row = RowOf(p, amount)) {
    return Reduced(KouRow(p, (row->from + row->to) / 2, printed), beyond);
  }
  if (const AboveGridRule* rule = RuleFor(p.kou_above, amount)) {
    const std::int64_t tax = rule->base[static_cast<std::size_t>(printed)] +
                             FloorDivide((amount - rule->from) * rule->rate, kFine);
    return Reduced(tax, beyond);
  }
  // No published rule above this grid: the row is built from the amount itself.
  return Reduced(KouRow(p, amount, printed), beyond);
}

std::int64_t CurrentLawRules::TableOtsu(std::int64_t amount, int dependents) const {
  const WithholdingPeriod& p = period_;
  std::int64_t tax = 0;
  if (amount < p.grid.front().from) {
    tax = FloorDivide(amount * p.otsu_below, kFine);
  } else if (const std::optional<GridPart> row = RowOf(p, amount)) {
    tax = OtsuRow(p, row->from);
  } else if (const AboveGridRule* rule = RuleFor(p.otsu_above, amount)) {
    tax = rule->base.front() + FloorDivide((amount - rule->from) * rule->rate, kFine);
  } else {
    tax = OtsuRow(p, amount);  // no published rule: built from the amount itself
  }
  return Reduced(tax, p.dependent_reduction * std::int64_t{dependents});
}

std::int64_t CurrentLawRules::FormulaKou(std::int64_t amount, int dependents) const {
  const WithholdingPeriod& p = period_;
  const ComputerRates* rates = &p.computer.front();
  for (const ComputerRates& later : p.computer) {
    if (later.from_year_month <= year_month_) rates = &later;
  }
  const std::int64_t taxable =
      amount - Deduction(p, amount) - Basic(p, amount) - p.per_dependent * std::int64_t{dependents};
  return RoundHalfUp(BracketTaxFine(rates->brackets, taxable), kFine, 10);
}

std::int32_t CurrentLawRules::Tax(std::int32_t amount, int dependents, TaxColumn column) const {
  // A negative amount (only a damaged card) pays nothing; dependents are never fewer than 0.
  const std::int64_t a = std::max<std::int32_t>(amount, 0);
  const int n = std::clamp(dependents, 0, kDependentLimit);
  std::int64_t tax = 0;
  switch (column) {
    case TaxColumn::kKou:
      tax = method_ == TaxMethod::kTableLookUp ? TableKou(a, n) : FormulaKou(a, n);
      break;
    case TaxColumn::kOtsu:
      tax = TableOtsu(a, n);
      break;
    case TaxColumn::kNone:
      break;
  }
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(tax, std::numeric_limits<std::int32_t>::max()));
}

// ---- Choice ----

namespace {

// The gensen.dat version that withholds in `year_month` (all zero when the file holds none).
TaxTableRecord TaxTableFor(const WithholdingSources& sources, std::int32_t year_month) {
  TaxTableRecord table;
  if (!sources.tax_tables.empty()) table = sources.tax_tables.front();
  for (auto it = sources.tax_tables.rbegin(); it != sources.tax_tables.rend(); ++it) {
    if (it->NenTuki <= year_month) return *it;
  }
  return table;
}

// The built-in period that withholds in `year_month`, or none when gensen.dat answers.
const WithholdingPeriod* PeriodFor(const WithholdingSources& sources, std::int32_t year_month,
                                   const TaxTableRecord& table) {
  if (sources.setting != TaxRulesSetting::kAuto) return nullptr;
  const WithholdingPeriod* period = nullptr;
  for (const WithholdingPeriod& p : sources.periods) {
    if (p.from_year_month <= year_month) period = &p;
  }
  // A version that starts after the pay date's month is only the fallback of an early date.
  const bool table_started = table.NenTuki <= year_month;
  if (period && (!table_started || period->from_year_month > table.NenTuki)) return period;
  return nullptr;
}

}  // namespace

std::unique_ptr<WithholdingRules> WithholdingRulesFor(const WithholdingSources& sources,
                                                      const CalendarDate& pay_date,
                                                      const CompanyRecord& company) {
  const TaxMethod method = TaxMethodOf(company.CoGenHyou);
  const std::int32_t year_month = YearMonthOf(pay_date);
  const TaxTableRecord table = TaxTableFor(sources, year_month);
  if (const WithholdingPeriod* period = PeriodFor(sources, year_month, table)) {
    return std::make_unique<CurrentLawRules>(*period, method, year_month);
  }
  return std::make_unique<GensenTableRules>(table, method);
}

std::optional<std::string> WithholdingRulesWarning(const WithholdingSources& sources,
                                                   const CalendarDate& pay_date) {
  if (sources.setting != TaxRulesSetting::kAuto) return std::nullopt;
  if (sources.periods.empty()) {
    const std::string folder =
        sources.periods_folder.empty() ? kWithholdingFolderName : sources.periods_folder.string();
    return "組み込みの源泉徴収税額表のフォルダーが見つからないか、読めません（" + folder +
           "）。gensen.dat の計算式で計算しました。";
  }
  const std::int32_t year_month = YearMonthOf(pay_date);
  const WithholdingPeriod* period =
      PeriodFor(sources, year_month, TaxTableFor(sources, year_month));
  if (period != &sources.periods.back() || pay_date <= period->known_through) return std::nullopt;
  return EraYearText(pay_date.year) + "分の源泉徴収税額表が組み込まれていません。" + period->label +
         "で計算しました。新しい税額表が出ていることがあります。";
}

}  // namespace rokuvane
