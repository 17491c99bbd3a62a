// The pump library on a generated library of 1000 pump files (the sample
// pumps written again and again): the index build,
// then each of the three duty-point searches over the indexed pumps.

#include <benchmark/benchmark.h>

#include <string>

#include "generated_pump_library.h"
#include "pumps/core/pump_database.h"

namespace {

using namespace corvane;

const bench::TGeneratedPumpLibrary& Library() {
  static const bench::TGeneratedPumpLibrary library;
  return library;
}

void Build(TPumpDatabase& db) {
  int code = 0;
  std::string error;
  std::string message;
  db.IndexClear();
  db.IndexBuild(Library().Path(), 1000.0, code, error, message);
  if (code != 0 || db.pumpCount != kPumpIndexCapacity) throw std::runtime_error("the library did not index");
}

void BM_IndexBuild1000(benchmark::State& state) {
  TPumpDatabase db;
  for (auto _ : state) {
    Build(db);
    benchmark::DoNotOptimize(db.pumpCount);
  }
}
BENCHMARK(BM_IndexBuild1000)->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state) {
  TPumpDatabase db;
  Build(db);
  TPumpSearchInput input;
  input.Flow_kgs = 20;  // 20 l/s of water at 25 m
  input.FlowUnit = unt_m3_hour;
  input.Head_mHd = 25;
  input.SpeedMinRpm = 0;
  input.SpeedMaxRpm = 3600;
  input.FluidDensity_kgs_m3 = 1000;
  input.AllowedPercentHeadMiss = 5;
  const auto method = static_cast<TPumpSearchMethod>(state.range(0));
  int rows = 0;
  for (auto _ : state) {
    TStringGrid grid;
    int row = 2;
    db.IndexFindMatchingPumpsAddToStringGrid(method, input, grid, row);
    rows = row - 2;
    benchmark::DoNotOptimize(grid);
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_Search)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"method"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
