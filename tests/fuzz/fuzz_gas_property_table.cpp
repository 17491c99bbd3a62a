// A gas property table on arbitrary bytes: read from a file as the gas data
// calculator reads it, then the calculation at a few states inside and outside
// any table.

#include <cmath>

#include "fuzz_support.h"
#include "settings/core/gas_property_table.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = fuzz::ScratchFile("gas_property_table");
  fuzz::WriteScratch(file, data, size);
  TGasTableHeader header;
  ReadGasTableHeader(file, header);
  std::vector<TGasDataRow> rows;
  LoadFromText_GasDataArray(file, rows);
  fuzz::Require(rows.size() <= static_cast<std::size_t>(kMaxGasDataRows), "rows within the limit");
  const double states[][2] = {{15.0, 0.0}, {20.0, 50.0}, {-273.15, 0.0}, {1e6, 1e6}, {0.0, -1.01325}};
  for (const auto& state : states) {
    TGasCalcResult result;
    if (CalculateGasData(rows, state[0], state[1], result) == TGasCalcOutcome::OutsideRange) continue;
    fuzz::Require(result.Density_kg_m3 > 0.0 && std::isfinite(result.Density_kg_m3), "a positive density");
    fuzz::Require(result.Temperature_K > 0.0, "above absolute zero");
  }
  return 0;
}
