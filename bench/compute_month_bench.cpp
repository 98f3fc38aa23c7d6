// ComputeMonth on one fully stamped card: the hourly class with the overtime and the late-night
// premium on (five passes over every day line), and the daily-wage class.

#include <benchmark/benchmark.h>

#include "payroll/monthly.h"
#include "sample/sample_year.h"
#include "sample/stamped_cards.h"
#include "support/temp_dir.h"

namespace rokuvane::bench {
namespace {

constexpr std::int16_t kMonth = 4;

void TimeComputeMonth(benchmark::State& state, const EmployeeRecord& employee) {
  const testing::TempDir company_folder;
  const MonthRates rates = sample::SampleRates(company_folder.path(), ROKUVANE_BINARY_DIR);
  const CompanyRecord company = sample::StampedCompany();
  CardRecord card = sample::StampedCard(employee, 1, company, kMonth);
  // Every computation starts by clearing the computed fields, so the same card can be computed
  // over and over.
  for (auto _ : state) {
    MonthResult result = ComputeMonth(card, company, sample::kStampedYear, kMonth, rates);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  if (!ComputeMonth(card, company, sample::kStampedYear, kMonth, rates).ok() || card.Nissu == 0) {
    state.SkipWithError("the sample card did not compute");
  }
  state.counters["per_card"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ComputeMonthHourlyBothPremiums(benchmark::State& state) {
  TimeComputeMonth(state, sample::HourlyEmployee(1));
}
BENCHMARK(BM_ComputeMonthHourlyBothPremiums);

void BM_ComputeMonthDailyWage(benchmark::State& state) {
  TimeComputeMonth(state, sample::DailyWageEmployee(1));
}
BENCHMARK(BM_ComputeMonthDailyWage);

}  // namespace
}  // namespace rokuvane::bench
