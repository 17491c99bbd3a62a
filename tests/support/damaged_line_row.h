#pragma once

// A row of the damaged-table tests: the line that stands in a table file in
// place of a good one, and the row's name for the test's name.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace corvane::testing {

struct TDamagedLineRow {
  const char* Line;
  const char* Label;
  // For tables of two kinds (liquids and gases): the row's file is the gases'.
  bool Gas = false;
};

inline void PrintTo(const TDamagedLineRow& row, std::ostream* os) { *os << row.Label; }

// Names a parameterised test by its row's label.
inline std::string DamagedLineRowName(const ::testing::TestParamInfo<TDamagedLineRow>& info) {
  return info.param.Label;
}

}  // namespace corvane::testing
