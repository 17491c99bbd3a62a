// The fluid tables on arbitrary bytes: the first byte chooses the file's kind
// (standard or user liquids or gases, or the old single fluids file), the rest
// is the file, read into a table of the program's capacity after the entries
// a first file left there.

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engineering/file_header.h"
#include "engineering/text_file.h"
#include "fuzz_support.h"
#include "settings/core/fluid_data_set.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int kind = data[0] % 5;
  TFluidDataSet table(2000);
  TTextFileReader reader(std::vector<std::uint8_t>(data + 1, data + size));
  try {
    TFileHeader header;
    if (!reader.Eof()) header.LoadFromTextLine(reader.ReadLine());
  } catch (const std::exception&) {
    // Any header line is accepted.
  }
  const TFluidLoadOutcome outcome = kind == 4 ? table.LoadFromText_V639FluidsDataSet(reader)
                                              : table.LoadFromText(reader, static_cast<TFluidTableKind>(kind));
  fuzz::Require(table.pFluidCount() >= 0 && table.pFluidCount() <= table.pMaxFluidCount(), "count within capacity");
  fuzz::Require(outcome.Ok || !outcome.Message.empty(), "a refusal says why");
  for (int id = 1; id <= table.pFluidCount(); ++id) {
    const TFluid& fluid = table.GetFluidDataRec(id).Fluid;
    fuzz::Require(std::isfinite(fluid.centistokes), "no infinite viscosity");
    fuzz::Require(fluid.name.size() <= 4 * TFluid::kNameCapacity, "name within its capacity");
  }
  fuzz::Require(outcome.DamagedLine == 0 || outcome.DamagedLine >= 2, "a damaged line is a line after the header");
  // Whatever was read sorts and writes again, or is refused whole by the
  // writer (a name cut to its capacity that would run into the separator),
  // which says which file and which entry.
  for (int id = 1; id <= table.pFluidCount(); ++id) {
    const TFluid& fluid = table.GetFluidDataRec(id).Fluid;
    fuzz::Require(
        std::isfinite(fluid.degrees_K) && std::isfinite(fluid.density_kgs_m3) && std::isfinite(fluid.centipoise),
        "every value read is a number");
  }
  table.SortFluidDataSet(true);
  for (int k = 0; k < 4; ++k) {
    TTextFileWriter writer;
    try {
      table.SaveToText(writer, static_cast<TFluidTableKind>(k));
    } catch (const EFluidDataSetClass& e) {
      const std::string said = e.what();
      fuzz::Require(said.rfind(FluidTableNotSavedText(static_cast<TFluidTableKind>(k)), 0) == 0 &&
                        said.find("The entry ") != std::string::npos,
                    "a refused write says which file and which entry");
      fuzz::Require(writer.Contents().empty(), "a refused write writes nothing");
    }
  }
  return 0;
}
