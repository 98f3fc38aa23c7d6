// ComputeMonth on one fully stamped card: the hourly class with the overtime and the late-night
// premium on (five passes over every day line), and the daily-wage class.

#include <benchmark/benchmark.h>

#include "payroll/monthly.h"
#include "sample_payroll.h"
#include "sample_rates.h"
#include "support/temp_dir.h"

namespace rokuvane::bench {
namespace {

constexpr std::int16_t kMonth = 4;

void TimeComputeMonth(benchmark::State& state, const EmployeeRecord& employee) {
  const testing::TempDir company_folder;
  const MonthRates rates = SampleRates(company_folder.path());
  const CompanyRecord company = SampleCompany();
  CardRecord card = StampedCard(employee, 1, company, kMonth);
  // Every computation starts by clearing the computed fields, so the same card can be computed
  // over and over.
  for (auto _ : state) {
    MonthResult result = ComputeMonth(card, company, kSampleYear, kMonth, rates);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  if (!ComputeMonth(card, company, kSampleYear, kMonth, rates).ok() || card.Nissu == 0) {
    state.SkipWithError("the sample card did not compute");
  }
  state.counters["per_card"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ComputeMonthHourlyBothPremiums(benchmark::State& state) {
  TimeComputeMonth(state, HourlyEmployee(1));
}
BENCHMARK(BM_ComputeMonthHourlyBothPremiums);

void BM_ComputeMonthDailyWage(benchmark::State& state) {
  TimeComputeMonth(state, DailyWageEmployee(1));
}
BENCHMARK(BM_ComputeMonthDailyWage);

}  // namespace
}  // namespace rokuvane::bench
