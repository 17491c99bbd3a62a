// A pipe-size table (a program table, or a user table when the first byte is
// odd) on arbitrary bytes, read into the nominal pipe-size set from a folder
// holding only that table, then the lookups that the size checks make.

#include <string>

#include "fuzz_support.h"
#include "items/pipe_diameter_set.h"
#include "items/pipe_nominal_size_set.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const auto folder = fuzz::ScratchFolder("pipe_size_table");
  const bool user = (data[0] & 1) != 0;
  const auto program = folder / (std::string("Table") + kPipeTableExtension);
  const auto userTable = folder / (std::string("Table") + kUserPipeTableExtension);
  std::filesystem::remove(user ? program : userTable);
  fuzz::WriteScratch(user ? userTable : program, data + 1, size - 1);

  fuzz::TSilentPrompt prompt;
  TPipeNominalSizeSet set(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  set.LoadFromPipeDiameterSetData(folder, nullptr, prompt);
  fuzz::Require(set.pPipeCount() <= set.pMaxPipeCount(), "sizes within the capacity");
  for (const TDamagedTable& damaged : set.pDamagedTables()) {
    fuzz::Require(damaged.Line >= 2, "a damaged line is a line after the table's header");
  }
  for (int m = 1; m <= set.pMaterialCount() && m <= 3; ++m) {
    const TPipeMaterialData material = set.getPipeMaterialData(m);
    for (const double inner : {0.0, 0.01, 0.05, 0.3, 2.0}) {
      double wall = 0, outer = 0, weight = 0;
      std::int32_t nominal = 0;
      std::string metric, imperial;
      bool found = false;
      set.GetMatchingDiameterData(material.Material, material.ScheduleClass, inner, wall, outer, weight, nominal,
                                  metric, imperial, found);
      set.getODPipeNominalSizeSetIndex(inner, material.Material, material.ScheduleClass);
    }
  }
  return 0;
}
