// Decoding and encoding one card record: the part of the year-folder recompute that is neither
// computation nor file access.

#include <benchmark/benchmark.h>

#include "sample/stamped_cards.h"
#include "store/card_record.h"

namespace rokuvane::bench {
namespace {

Bytes SampleCardBytes() {
  return EncodeCardRecord(
      sample::StampedCard(sample::HourlyEmployee(1), 1, sample::StampedCompany(), 4));
}

void BM_DecodeCard(benchmark::State& state) {
  const Bytes bytes = SampleCardBytes();
  for (auto _ : state) {
    CardRecord card = DecodeCardRecord(bytes);
    benchmark::DoNotOptimize(card);
  }
  state.counters["per_card"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeCard);

// A card as read from the file: its texts keep their bytes and are written back as they are.
void BM_EncodeReadCard(benchmark::State& state) {
  const CardRecord card = DecodeCardRecord(SampleCardBytes());
  for (auto _ : state) {
    Bytes bytes = EncodeCardRecord(card);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["per_card"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EncodeReadCard);

}  // namespace
}  // namespace rokuvane::bench
