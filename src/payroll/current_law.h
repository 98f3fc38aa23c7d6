#pragma once
// The monthly withholding rules of the law from January 2013 on, one period per data file in the
// program directory's folder "withholding": the printed monthly table built from its rules, its
// published amounts above the grid, and the computer formula (電子計算機等の特例). Rates are
// kept as exact decimals (thousandths of a percent), never as floating point. The files are read
// by payroll_files/withholding_sources.h; here their texts are understood.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/withholding.h"
#include "store/company_record.h"
#include "store/datetime.h"
#include "store/milli_percent.h"
#include "store/program_directory.h"
#include "store/tax_rules_setting.h"
#include "store/tax_table_record.h"
#include "store/text_file.h"

namespace rokuvane {

// One bracket over an amount: up to `upto` yen inclusive (none: no bound).
struct RateBracket {
  std::optional<std::int64_t> upto;
  MilliPercent rate = 0;
  std::int64_t yen = 0;  // added (deduction) or subtracted (tax)
};

struct GridPart {
  std::int64_t from = 0;  // 以上
  std::int64_t to = 0;    // 未満
  std::int64_t width = 0;
};

// A published rule above the grid: the tax at `from` plus the part above it times the rate.
struct AboveGridRule {
  std::int64_t from = 0;
  MilliPercent rate = 0;
  std::vector<std::int64_t> base;  // 甲: the tax at `from` for 0..7 dependents; 乙: one amount
};

// The computer formula's rates from a month on.
struct ComputerRates {
  std::int32_t from_year_month = 0;
  std::vector<RateBracket> brackets;
};

struct WithholdingPeriod {
  std::string label;                 // "令和8年分"
  std::int32_t from_year_month = 0;  // year * 100 + month
  // The last day on which these rules are known to hold ("known_through"; without it, the end of
  // the year the period starts in). Pay after it is still taxed by the latest period, and the user
  // is told.
  CalendarDate known_through{};
  std::int64_t surtax_numerator = 1;
  std::int64_t surtax_denominator = 1;
  std::vector<GridPart> grid;
  std::vector<RateBracket> deduction;  // 給与所得控除: rate of the amount rounded up, plus yen
  std::vector<RateBracket> basic;      // 基礎控除: yen only
  std::int64_t per_dependent = 0;
  std::vector<RateBracket> base;        // rates before the surtax
  std::vector<ComputerRates> computer;  // oldest first; the first from the period's start
  MilliPercent otsu_below = 0;
  std::int64_t otsu_basic = 0;
  // Yen less per dependent in column 乙, and per dependent beyond seven in column 甲.
  std::int64_t dependent_reduction = 0;
  std::vector<AboveGridRule> otsu_above;  // base holds one amount
  std::vector<AboveGridRule> kou_above;   // base holds eight amounts
};

// Reads one period from its text (`name` names it in errors). Throws std::invalid_argument on
// any line it does not understand or a period that lacks a part the computation needs.
WithholdingPeriod ParseWithholdingPeriod(std::string_view text, const std::string& name);
// The periods of the files of one folder (ReadTextFilesIn), oldest first. Throws FileError
// naming the file whose text is not understood, and naming the folder when two periods start in
// the same month.
std::vector<WithholdingPeriod> ParseWithholdingPeriods(const std::vector<NamedText>& files);

// The rules of one period for a pay date's month, with the company's method for column 甲.
class CurrentLawRules final : public WithholdingRules {
 public:
  CurrentLawRules(const WithholdingPeriod& period, TaxMethod method, std::int32_t year_month)
      : period_(period), method_(method), year_month_(year_month) {}
  std::int32_t Tax(std::int32_t amount, int dependents, TaxColumn column) const override;
  std::string Label() const override { return period_.label; }

  // The printed table's 甲欄 tax (0 to 7 dependents and beyond).
  std::int64_t TableKou(std::int64_t amount, int dependents) const;
  // The printed table's 乙欄 tax.
  std::int64_t TableOtsu(std::int64_t amount, int dependents) const;
  // The computer formula for column 甲.
  std::int64_t FormulaKou(std::int64_t amount, int dependents) const;

 private:
  WithholdingPeriod period_;
  TaxMethod method_;
  std::int32_t year_month_;
};

// Everything the choice of rules reads (ReadWithholdingSources,
// payroll_files/withholding_sources.h).
struct WithholdingSources {
  std::vector<TaxTableRecord> tax_tables;  // gensen.dat, file order
  std::vector<WithholdingPeriod> periods;  // built in, oldest first
  TaxRulesSetting setting = TaxRulesSetting::kAuto;
  // The folder the periods were read from; empty when the sources were built in memory.
  std::filesystem::path periods_folder;
};

// The rules that withhold the tax paid on `pay_date`: the one place where rules are chosen.
// Withholding follows the day of payment, never the computer's clock. The gensen.dat version is
// the newest that starts on or before the pay date's month (else the first; no record gives an
// all-zero one). With the setting auto, a built-in period that started later than that version,
// and on or before the pay date's month, answers instead. The company's method applies to 甲.
std::unique_ptr<WithholdingRules> WithholdingRulesFor(const WithholdingSources& sources,
                                                      const CalendarDate& pay_date,
                                                      const CompanyRecord& company);

// What the user is told about the rules that withhold on `pay_date`, or nothing: the built-in
// period that answers is past the date through which it is known to hold ("令和10年分の源泉徴収
// 税額表が組み込まれていません。令和9年分で計算しました。…"), or the setting is auto and the
// folder of the built-in periods is missing or holds none (the folder is named).
std::optional<std::string> WithholdingRulesWarning(const WithholdingSources& sources,
                                                   const CalendarDate& pay_date);

}  // namespace rokuvane
