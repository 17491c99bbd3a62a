#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engineering/sparse_solver.h"

namespace {

using corvane::TSparSolv;

struct TSystem {
  std::int32_t neq = 0;
  std::vector<std::vector<std::pair<std::int32_t, double>>> rows;  // 0-based rows, 1-based columns, sorted
  std::vector<double> rhs;
};

class TRandom {
 public:
  explicit TRandom(std::uint32_t seed) : engine_(seed) {}
  double Between(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(engine_() >> 5) / 134217728.0; }

 private:
  std::mt19937 engine_;
};

// The equations of a looped network on a gridRows x gridCols grid of joints:
// one continuity row (+1 into, -1 out of the joint) per joint but the last,
// which holds the fixed pressure, and one energy row per loop, a loop being a
// grid cell or, where the first `diagonals` cells carry a diagonal pipe, each
// of its two triangles. Unknowns are the pipe flows.
TSystem GridNetwork(std::int32_t gridRows, std::int32_t gridCols, std::int32_t diagonals) {
  TRandom random(1234);
  struct TPipe {
    std::int32_t from, to;
  };
  std::vector<TPipe> pipes;
  auto joint = [&](std::int32_t r, std::int32_t c) { return r * gridCols + c; };
  std::vector<std::int32_t> horizontal(static_cast<std::size_t>(gridRows * gridCols), -1);
  std::vector<std::int32_t> vertical(horizontal.size(), -1);
  std::vector<std::int32_t> diagonal(horizontal.size(), -1);
  for (std::int32_t r = 0; r < gridRows; ++r) {
    for (std::int32_t c = 0; c < gridCols; ++c) {
      const auto j = static_cast<std::size_t>(joint(r, c));
      if (c + 1 < gridCols) {
        horizontal[j] = static_cast<std::int32_t>(pipes.size());
        pipes.push_back({joint(r, c), joint(r, c + 1)});
      }
      if (r + 1 < gridRows) {
        vertical[j] = static_cast<std::int32_t>(pipes.size());
        pipes.push_back({joint(r, c), joint(r + 1, c)});
      }
    }
  }
  std::int32_t cellsWithDiagonal = 0;
  for (std::int32_t r = 0; r + 1 < gridRows && cellsWithDiagonal < diagonals; r += 2) {
    for (std::int32_t c = 0; c + 1 < gridCols && cellsWithDiagonal < diagonals; c += 2) {
      diagonal[static_cast<std::size_t>(joint(r, c))] = static_cast<std::int32_t>(pipes.size());
      pipes.push_back({joint(r, c), joint(r + 1, c + 1)});
      ++cellsWithDiagonal;
    }
  }

  TSystem system;
  system.neq = static_cast<std::int32_t>(pipes.size());
  for (std::int32_t j = 0; j + 1 < gridRows * gridCols; ++j) {
    std::vector<std::pair<std::int32_t, double>> row;
    for (std::size_t k = 0; k < pipes.size(); ++k) {
      if (pipes[k].to == j) row.emplace_back(static_cast<std::int32_t>(k) + 1, 1.0);
      if (pipes[k].from == j) row.emplace_back(static_cast<std::int32_t>(k) + 1, -1.0);
    }
    system.rows.push_back(row);
    system.rhs.push_back(random.Between(-0.5, 0.5));
  }
  auto addLoop = [&](std::vector<std::pair<std::int32_t, double>> walk) {
    for (auto& [pipe, sign] : walk) {
      pipe += 1;
      sign *= random.Between(0.5, 5.0);
    }
    std::sort(walk.begin(), walk.end());
    system.rows.push_back(walk);
    system.rhs.push_back(random.Between(-2.0, 2.0));
  };
  for (std::int32_t r = 0; r + 1 < gridRows; ++r) {
    for (std::int32_t c = 0; c + 1 < gridCols; ++c) {
      const auto top = horizontal[static_cast<std::size_t>(joint(r, c))];
      const auto right = vertical[static_cast<std::size_t>(joint(r, c + 1))];
      const auto bottom = horizontal[static_cast<std::size_t>(joint(r + 1, c))];
      const auto left = vertical[static_cast<std::size_t>(joint(r, c))];
      const auto cross = diagonal[static_cast<std::size_t>(joint(r, c))];
      if (cross < 0) {
        addLoop({{top, 1.0}, {right, 1.0}, {bottom, -1.0}, {left, -1.0}});
      } else {
        addLoop({{top, 1.0}, {right, 1.0}, {cross, -1.0}});
        addLoop({{cross, 1.0}, {bottom, -1.0}, {left, -1.0}});
      }
    }
  }
  if (static_cast<std::int32_t>(system.rows.size()) != system.neq) throw std::logic_error("grid system not square");
  return system;
}

// A banded system with half-bandwidth `band`, a weak diagonal in every third
// row.
TSystem Banded(std::int32_t n, std::int32_t band) {
  TRandom random(99);
  TSystem system;
  system.neq = n;
  for (std::int32_t i = 1; i <= n; ++i) {
    std::vector<std::pair<std::int32_t, double>> row;
    for (std::int32_t j = std::max(1, i - band); j <= std::min(n, i + band); ++j) {
      row.emplace_back(j, j == i ? (i % 3 == 0 ? 1e-3 : random.Between(3.0, 6.0)) : random.Between(-1.0, 1.0));
    }
    system.rows.push_back(row);
    system.rhs.push_back(random.Between(-10.0, 10.0));
  }
  return system;
}

// As the matrix-equation object adds a row: its right-hand side first, then
// its coefficients in column order.
void Build(TSparSolv& solver, const TSystem& system) {
  solver.InitStrucOrRaise(system.neq);
  for (std::size_t r = 0; r < system.rows.size(); ++r) {
    const auto row = static_cast<std::int32_t>(r) + 1;
    solver.AddRHSOrRaise(row, system.rhs[r]);
    for (const auto& [col, value] : system.rows[r]) solver.AddLHSOrRaise(row, col, value);
  }
}

// One whole use: initialise, add, solve, read every answer, release.
void SolveCycle(benchmark::State& state, const TSystem& system, bool denseBlock = true) {
  TSparSolv solver;
  solver.SetDenseBlockAllowed(denseBlock);
  double sum = 0.0;
  for (auto _ : state) {
    Build(solver, system);
    solver.SolveOrRaise();
    for (std::int32_t i = 1; i <= system.neq; ++i) sum += solver.AnswerOrRaise(i);
    solver.ReleaseStruc();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["unknowns"] = system.neq;
}

// SolveStruc alone, the building excluded.
void SolveOnly(benchmark::State& state, const TSystem& system) {
  TSparSolv solver;
  for (auto _ : state) {
    state.PauseTiming();
    solver.ReleaseStruc();
    Build(solver, system);
    state.ResumeTiming();
    solver.SolveOrRaise();
  }
  solver.ReleaseStruc();
  state.counters["unknowns"] = system.neq;
}

void BM_SparSolvGrid2000(benchmark::State& state) {
  static const TSystem system = GridNetwork(32, 32, 16);  // 1984 + 16 pipes
  SolveCycle(state, system);
}
BENCHMARK(BM_SparSolvGrid2000)->Unit(benchmark::kMicrosecond);

// The same without the dense block for the last steps.
void BM_SparSolvGrid2000RowsAlone(benchmark::State& state) {
  static const TSystem system = GridNetwork(32, 32, 16);
  SolveCycle(state, system, false);
}
BENCHMARK(BM_SparSolvGrid2000RowsAlone)->Unit(benchmark::kMicrosecond);

void BM_SparSolvGrid2000SolveOnly(benchmark::State& state) {
  static const TSystem system = GridNetwork(32, 32, 16);
  SolveOnly(state, system);
}
BENCHMARK(BM_SparSolvGrid2000SolveOnly)->Unit(benchmark::kMicrosecond);

void BM_SparSolvGrid25x20(benchmark::State& state) {
  static const TSystem system = GridNetwork(25, 20, 0);  // 955 pipes
  SolveCycle(state, system);
}
BENCHMARK(BM_SparSolvGrid25x20)->Unit(benchmark::kMicrosecond);

void BM_SparSolvBanded45000(benchmark::State& state) {
  static const TSystem system = Banded(45000, 3);
  SolveCycle(state, system);
}
BENCHMARK(BM_SparSolvBanded45000)->Unit(benchmark::kMillisecond);

// The matrix-equation object passes every coefficient of a 2000 x 2000 row
// set, zeros included; this is the cost of the skipped zeros alone.
void BM_SparSolvSkipZeros2000x2000(benchmark::State& state) {
  TSparSolv solver;
  solver.InitStrucOrRaise(2000);
  for (auto _ : state) {
    for (std::int32_t r = 1; r <= 2000; ++r) {
      for (std::int32_t c = 1; c <= 2000; ++c) benchmark::DoNotOptimize(solver.AddLHS(r, c, 0.0));
    }
  }
  solver.ReleaseStruc();
}
BENCHMARK(BM_SparSolvSkipZeros2000x2000)->Unit(benchmark::kMicrosecond);

}  // namespace
