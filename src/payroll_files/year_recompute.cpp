#include "payroll_files/year_recompute.h"

#include <atomic>
#include <map>
#include <mutex>

#include "store/card_insurance.h"

namespace rokuvane {
namespace {

std::string RefusalLine(const CardRecord& card, const MonthResult& result) {
  return std::to_string(card.Code) + " " + std::to_string(card.Tuki) + " " +
         (result.bad_line->table == 0 ? "前半" : "後半") + " " +
         std::to_string(result.bad_line->row);
}

}  // namespace

YearRecomputeResult RecomputeYearCards(CardFiles& files, const CompanyRecord& company, int year,
                                       const MonthRates& rates,
                                       const YearRecomputeOptions& options) {
  YearRecomputeResult result;
  std::atomic<std::int64_t> without_rate{0};
  std::atomic<std::uint32_t> months{0};  // bit m for month m
  std::mutex insurance_mutex;
  std::map<std::int64_t, std::string> insurance_problems;  // by record, for card order
  CardBatch batch;
  batch.index_follows_cards = true;
  batch.threads = options.threads;
  batch.hook = options.hook;
  batch.work = [&](std::int64_t record_no, const std::optional<CardIndexEntry>&, Bytes& record) {
    // The card's own month, straight from the bytes: a recompute of one month decodes no other.
    if (options.month &&
        DecodeCardIndexEntry(ByteView(record).first(kCardIndexEntrySize)).Tuki != *options.month) {
      return CardOutcome{};
    }
    // No text is decoded: the computation reads the times from the record itself. One card per
    // thread takes every record's numbers in turn; its texts stay as they were, empty but for
    // the version stamp, which is set anew for every card computed.
    thread_local CardRecord card;
    DecodeCardFields(record, CardTexts::kNone, card);
    NormaliseCard(card);  // as ReadCard gives it
    if (card.Tuki < 1 || card.Tuki > 12) {
      return CardOutcome{
          false, std::to_string(card.Code) + " " + std::to_string(card.Tuki) + " 月が不正です"};
    }
    if (!rates.rate_periods.empty() &&
        InsuranceRateMissing(card, year, card.Tuki, rates.rate_periods)) {
      ++without_rate;
    }
    const MonthResult month =
        ComputeMonth(card, CardTimes::OfRecord(record), company, year, card.Tuki, rates);
    if (!month.ok()) return CardOutcome{false, RefusalLine(card, month)};
    if (const std::optional<CardInsurance> insurance = CardInsuranceOf(card)) {
      const std::lock_guard<std::mutex> guard(insurance_mutex);
      if (month.insurance_problem) {
        insurance_problems[record_no] = std::to_string(card.Code) + " " +
                                        std::to_string(card.Tuki) + " " + *month.insurance_problem;
      }
      if (!result.latest_premium_month || *result.latest_premium_month < insurance->premium_month) {
        result.latest_premium_month = insurance->premium_month;
      }
    }
    months.fetch_or(std::uint32_t{1} << card.Tuki, std::memory_order_relaxed);
    StampRegisteredCard(card, card.Code, card.Tuki, card.JyuRec);
    // The texts are those read, unchanged, but for `Ver`; the computed numbers go with the rest.
    PutCardFields(record, card, CardTexts::kVersion);
    return CardOutcome{true, {}};
  };
  batch.report = [&result](std::int64_t, const CardOutcome& outcome) {
    if (!outcome.message.empty()) result.refused.push_back(outcome.message);
  };
  result.computed = RewriteCards(files, batch);
  result.without_rate = without_rate;
  for (auto& [record_no, line] : insurance_problems) result.insurance_problems.push_back(line);
  for (int m = 1; m <= 12; ++m) {
    if (months & (std::uint32_t{1} << m)) result.months.push_back(m);
  }
  return result;
}

}  // namespace rokuvane
