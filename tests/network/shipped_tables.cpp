/*
 * Fills caller-owned pipe size and fitting sets from the source data folder, and supplies a
 * fitting and a pipe for tests. The catalogue must be loaded before a fitting is looked up in it.
 * Failures are reported through GoogleTest.
 */
#include "shipped_tables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engineering/file_header.h"
#include "engineering/text_file.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

std::filesystem::path ShippedFolder(const char* name) { return std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / name; }

}  // namespace

void LoadShippedPipeTables(TPipeNominalSizeSet& sizes) {
  TScriptedPrompt prompt;  // no message expected
  EXPECT_TRUE(sizes.LoadFromPipeDiameterSetData(ShippedFolder("PipeTables"), nullptr, prompt));
}

void LoadShippedFittingsCatalogue(TFittingSet& catalogue) {
  TTextFileReader reader;
  std::string error;
  // A failed open returns from this function only; the calling test carries on with the catalogue
  // unfilled.
  ASSERT_TRUE(reader.Open(ShippedFolder("FittingTables") / "Cvw_Fittings.cvfi", &error)) << error;
  TFileHeader header;
  // The header comes first in the text, so it is read before the fittings from the same reader.
  header.LoadFromText(reader);
  TScriptedPrompt prompt;  // no message expected
  EXPECT_TRUE(catalogue.LoadFromTextWithoutQuantity(reader, prompt));
}

TFitting CatalogueFitting(const TFittingSet& catalogue, const std::string& partType, int metricSize_mm) {
  // Ids run from 1 to the count inclusive; the first match wins.
  for (int id = 1; id <= catalogue.pFittingCount(); ++id) {
    const TFitting& f = catalogue.GetFitting(id);
    if (f.PartTypeStr == partType && f.MetricSize == metricSize_mm) return f;
  }
  // Marks the test failed without ending it, so the caller still receives a default fitting.
  ADD_FAILURE() << partType << " " << metricSize_mm << " is not in the catalogue";
  return TFitting();
}

void MakeSteel4InchSch40(TPipe& pipe) {
  pipe.SetMaterial("Steel");
  pipe.SetScheduleClass("Sch 40");
  // The three sizes are set independently, so change them together: 4.5 - 2 × 0.237 = 4.026.
  pipe.InnerDiameter_m = 4.026 * kInch;
  pipe.WallThickness_m = 0.237 * kInch;
  pipe.OuterDiameter_m = 4.5 * kInch;
}

}  // namespace corvane::testing
