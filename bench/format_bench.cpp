/*
 * Times FormatValue on a slowly rising double.
 */
#include <benchmark/benchmark.h>

#include "engineering/number_format.h"

namespace {

void BM_FormatValue(benchmark::State& state) {
  double value = 1234.56789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(corvane::FormatValue(4, value));
    // A fresh input each pass keeps the call from being hoisted.
    value += 0.001;
  }
}
BENCHMARK(BM_FormatValue);

}  // namespace
