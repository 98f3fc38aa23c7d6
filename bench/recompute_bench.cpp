// The recompute of a year folder of 500 employees x 12 months (6000 cards, 12 MB): read each
// card, compute it and write it back, against plainly copying its CaData.rkv.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "cards/company_push.h"
#include "payroll_files/year_recompute.h"
#include "recompute_year.h"
#include "sample/sample_year.h"
#include "sample/stamped_cards.h"
#include "store/card_batch.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "support/temp_dir.h"

namespace rokuvane::bench {
namespace {

constexpr int kEmployees = 500;

// Written once per run, on first use, and removed when the program ends.
struct YearFixture {
  testing::TempDir root;
  sample::SampleYear year;
  YearFixture()
      : year(sample::WriteStampedCompany(root / "company", ROKUVANE_BINARY_DIR, kEmployees)) {}
};

const YearFixture& Fixture() {
  static const auto fixture = std::make_unique<YearFixture>();
  return *fixture;
}

void SetCardCounters(benchmark::State& state, std::int64_t cards_per_iteration) {
  const auto cards = static_cast<double>(cards_per_iteration) * state.iterations();
  state.counters["cards_per_s"] = benchmark::Counter(cards, benchmark::Counter::kIsRate);
  state.counters["per_card"] =
      benchmark::Counter(cards, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetBytesProcessed(static_cast<std::int64_t>(cards) * kCardRecordSize);
}

void BM_CopyCardFile(benchmark::State& state) {
  const YearFixture& fixture = Fixture();
  const auto from = fixture.year.year_folder / kCardDataFileName;
  const auto to = fixture.root / "CaData.copy";
  for (auto _ : state) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  }
  SetCardCounters(state, fixture.year.cards);
}
BENCHMARK(BM_CopyCardFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecomputeYearFolder(benchmark::State& state) {
  const YearFixture& fixture = Fixture();
  CardFiles files = OpenCardFiles(fixture.year.year_folder);
  std::int64_t computed = 0;
  for (auto _ : state) {
    computed = RecomputeYear(files, fixture.year.company, sample::kStampedYear, fixture.year.rates,
                             WriteBack::kInPlace);
  }
  if (computed != fixture.year.cards) state.SkipWithError("some card did not compute");
  SetCardCounters(state, fixture.year.cards);
}
BENCHMARK(BM_RecomputeYearFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each card registered as the card window registers it: card and index entry synced to the
// disk before the next card. One pass is enough to see what the syncs cost.
void BM_RecomputeYearFolderRegistering(benchmark::State& state) {
  const YearFixture& fixture = Fixture();
  CardFiles files = OpenCardFiles(fixture.year.year_folder);
  std::int64_t computed = 0;
  for (auto _ : state) {
    computed = RecomputeYear(files, fixture.year.company, sample::kStampedYear, fixture.year.rates,
                             WriteBack::kRegistering);
  }
  if (computed != fixture.year.cards) state.SkipWithError("some card did not compute");
  SetCardCounters(state, fixture.year.cards);
}
BENCHMARK(BM_RecomputeYearFolderRegistering)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The batch path (RecomputeYearCards): decode the numbers, read the times from the record,
// compute, put back the numbers. The sample's cards are computed already, so after the first
// iteration no byte changes and nothing is written: this is the reading and the computing. The
// argument is the number of threads (0: as many as the batch takes for the year).
void BM_RecomputeYearFolderBatch(benchmark::State& state) {
  const YearFixture& fixture = Fixture();
  CardFiles files = OpenCardFiles(fixture.year.year_folder);
  YearRecomputeOptions options;
  options.threads = static_cast<unsigned>(state.range(0));
  std::int64_t computed = 0;
  for (auto _ : state) {
    computed = RecomputeYearCards(files, fixture.year.company, sample::kStampedYear,
                                  fixture.year.rates, options)
                   .computed;
  }
  if (computed != fixture.year.cards) state.SkipWithError("some card did not compute");
  state.counters["threads"] = BatchThreads(options.threads, fixture.year.cards);
  SetCardCounters(state, fixture.year.cards);
}
BENCHMARK(BM_RecomputeYearFolderBatch)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The batch path's own cost: every card handed to a work that changes one spare byte of it
// (its last), so the whole file is read, written into the replacement, synced and renamed.
void BM_RewriteYearFolderEveryCard(benchmark::State& state) {
  const YearFixture& fixture = Fixture();
  CardFiles files = OpenCardFiles(fixture.year.year_folder);
  CardBatch batch;
  batch.work = [](std::int64_t, const std::optional<CardIndexEntry>&, Bytes& record) {
    record.back() ^= 1;  // back again the next iteration
    return CardOutcome{true, {}};
  };
  for (auto _ : state) RewriteCards(files, batch);
  SetCardCounters(state, fixture.year.cards);
}
BENCHMARK(BM_RewriteYearFolderEveryCard)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with a work that says every card was rewritten but changes no byte: the file is read
// through and nothing is written or synced.
void BM_RewriteYearFolderNoByteChanges(benchmark::State& state) {
  const YearFixture& fixture = Fixture();
  CardFiles files = OpenCardFiles(fixture.year.year_folder);
  CardBatch batch;
  batch.work = [](std::int64_t, const std::optional<CardIndexEntry>&, Bytes&) {
    return CardOutcome{true, {}};
  };
  for (auto _ : state) RewriteCards(files, batch);
  SetCardCounters(state, fixture.year.cards);
}
BENCHMARK(BM_RewriteYearFolderNoByteChanges)->Unit(benchmark::kMillisecond)->UseRealTime();

// The company master's push of its card items into every card of the year.
void BM_ApplyCompanyToCards(benchmark::State& state) {
  const YearFixture& fixture = Fixture();
  CardFiles files = OpenCardFiles(fixture.year.year_folder);
  const RecordFile employees = OpenEmployeeFile(fixture.root / "company" / kEmployeeFileName);
  std::int64_t rewritten = 0;
  for (auto _ : state) {
    rewritten = ApplyCompanyToCards(fixture.year.company, files, employees, sample::kStampedYear, 1)
                    .rewritten;
  }
  if (rewritten != fixture.year.cards) state.SkipWithError("some card was not rewritten");
  SetCardCounters(state, fixture.year.cards);
}
BENCHMARK(BM_ApplyCompanyToCards)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rokuvane::bench
