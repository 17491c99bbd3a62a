// The pipe tables shipped in data/PipeTables.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engineering/file_header.h"
#include "engineering/file_io.h"
#include "engineering/fitting_set.h"
#include "engineering/text_file.h"
#include "items/pipe_diameter_set.h"
#include "items/pipe_nominal_size_set.h"
#include "nominal_size_match.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::MatchSize;
using testing::TScriptedPrompt;
using testing::TSizeMatch;

// Checks the shipped tables in three ways: loaded together into one nominal size set, read singly
// as diameter lists, and held against the fittings catalogue. ShippedPipeTables loads the whole
// folder afresh for each of its tests, while ShippedSteelTables parses two files per size and
// compares them with figures written out here. A single file is read in a fixed order: the header
// comes off the reader first, and its version is passed on with the same reader to the diameter
// list. The sets store metres, so lengths are divided by this constant to compare them in inches.
// The expected counts are literals and must follow any table added or removed.
constexpr double kShippedInch = 0.0254;

std::filesystem::path ShippedFolder(const char* name) { return std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / name; }

class ShippedPipeTables : public ::testing::Test {
 protected:
  void SetUp() override {
    TScriptedPrompt prompt;  // no message expected
    // A fatal failure in SetUp keeps the test body from running, so the tests below may take the
    // set as loaded.
    ASSERT_TRUE(set.LoadFromPipeDiameterSetData(ShippedFolder("PipeTables"), nullptr, prompt));
  }

  // GoogleTest builds a new fixture object for every test, so each one starts from an empty set of
  // its own and cannot see what another test did to it.
  TPipeNominalSizeSet set{kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize};
};

TEST_F(ShippedPipeTables, LoadEveryTableWithTheMaterialsInKeyOrder) {
  EXPECT_EQ(set.pLastDefaultPipeIndex(), 37);
  // The 474 include the 37 default sizes at the front, which leaves 437 sizes that belong to the
  // named materials.
  EXPECT_EQ(set.pPipeCount(), 474);
  std::vector<std::string> materials;
  // Materials are numbered from 1 up to and including the count, and so are the pipe sizes below.
  for (int i = 1; i <= set.pMaterialCount(); ++i) {
    const TPipeMaterialData material = set.getPipeMaterialData(i);
    materials.push_back(material.Material + " " + material.ScheduleClass + " " + material.PipeDataFilename);
  }
  // Comparing whole vectors checks the order as well as the contents. The order is that of plain
  // text, not of numbers: sch160 stands before sch40, and sch5s comes after sch40s because '5' is
  // greater than '4'. The names are in their key form, lower case and without spaces. The default
  // sizes have no row here although the set holds them.
  EXPECT_EQ(materials, (std::vector<std::string>{
                           "copper typek Copper_ASTM_B88_TypeK.cvpi",
                           "copper typel Copper_ASTM_B88_TypeL.cvpi",
                           "copper typem Copper_ASTM_B88_TypeM.cvpi",
                           "ductileiron k9cementlined DuctileIron_ISO2531_K9_CML.cvpi",
                           "polyethyleneips dr11 PE_ASTM_D3035_DR11.cvpi",
                           "polyethyleneips dr17 PE_ASTM_D3035_DR17.cvpi",
                           "polyethylenepe100 sdr11 PE100_ISO4427_SDR11.cvpi",
                           "polyethylenepe100 sdr17 PE100_ISO4427_SDR17.cvpi",
                           "pvc sch40 PVC_ASTM_D1785_Sch40.cvpi",
                           "pvc sch80 PVC_ASTM_D1785_Sch80.cvpi",
                           "stainlesssteel sch10s StainlessSteel_ANSI_Sch10S.cvpi",
                           "stainlesssteel sch40s StainlessSteel_ANSI_Sch40S.cvpi",
                           "stainlesssteel sch5s StainlessSteel_ANSI_Sch5S.cvpi",
                           "steel sch10 Steel_ANSI_Sch10.cvpi",
                           "steel sch160 Steel_ANSI_Sch160.cvpi",
                           "steel sch40 Steel_ANSI_Sch40.cvpi",
                           "steel sch80 Steel_ANSI_Sch80.cvpi",
                           "steel std Steel_ANSI_STD.cvpi",
                           "steel xs Steel_ANSI_XS.cvpi",
                       }));
}

TEST_F(ShippedPipeTables, DefaultSizesComeFirstAndEveryGroupAscends) {
  for (int i = 1; i <= set.pLastDefaultPipeIndex(); ++i) {
    EXPECT_EQ(set.getPipeNominalSizeData(i).Material, "default");
    // The first size has nothing before it to compare with. The strict comparison also rules out
    // two default sizes with the same outside diameter.
    if (i > 1) {
      EXPECT_GT(set.getPipeNominalSizeData(i).OuterDiameter_m, set.getPipeNominalSizeData(i - 1).OuterDiameter_m);
    }
  }
  // With 37 defaults this starts at 39, so the first pair compared is 38 and 39. The pair 37 and
  // 38 is left out because the defaults stand first whatever their sort text is.
  for (int i = set.pLastDefaultPipeIndex() + 2; i <= set.pPipeCount(); ++i) {
    EXPECT_LT(set.PipeNominalSizeDataStringToSortOn(i - 1), set.PipeNominalSizeDataStringToSortOn(i)) << i;
    const TPipeNominalSizeData size = set.getPipeNominalSizeData(i);
    const TPipeNominalSizeData before = set.getPipeNominalSizeData(i - 1);
    // Diameters ascend only within one material and schedule and start again at the next group.
    // The numbers are checked besides the sort text because text order can differ from numeric
    // order: "10" sorts before "9" unless the key is padded.
    if (size.Material == before.Material && size.ScheduleClass == before.ScheduleClass) {
      EXPECT_GT(size.InnerDiameter_m, before.InnerDiameter_m) << i;
    }
  }
}

TEST_F(ShippedPipeTables, AShippedSizeMatchesItselfAndAnUnknownMaterialTheDefaults) {
  // 2 in Sch 40: ID 2.067 in.
  const TSizeMatch steel = MatchSize(set, "Steel", "Sch 40", 2.067 * kShippedInch);
  EXPECT_TRUE(steel.Found);
  EXPECT_EQ(steel.NominalMetricSize, 50);
  EXPECT_EQ(steel.NominalImperialString, "2\"");
  // The three figures fit together: the bore of 2.067 plus twice the wall of 0.154 gives 2.375.
  // The tolerance only has to absorb the rounding of the conversion from inches to metres and
  // back.
  EXPECT_NEAR(steel.OuterDiameter_m / kShippedInch, 2.375, 1e-9);
  EXPECT_NEAR(steel.WallThickness_m / kShippedInch, 0.154, 1e-9);
  // B36.10M: 3.65 lb/ft = 5.43 kg/m.
  EXPECT_NEAR(steel.WeightPerMetre_kg, 5.44, 0.01);

  // Glass is not among the materials of the set, so the answer has to come from the default sizes.
  // The bore asked for is that of a 4.5 in pipe with a 0.237 in wall: 4.5 - 2 x 0.237 = 4.026.
  const TSizeMatch glass = MatchSize(set, "Glass", "Borosilicate", 4.026 * kShippedInch);
  EXPECT_TRUE(glass.Found);
  EXPECT_EQ(glass.NominalMetricSize, 100);
  EXPECT_NEAR(glass.OuterDiameter_m / kShippedInch, 4.5, 1e-9);  // standard weight 4 in
}

// ASME B36.10M, outside diameter and the walls of schedules 40 and 80, inches.
struct TSteelSize {
  // The key by which Find looks up the row in both tables.
  int nominal_mm;
  const char* nps;
  double outer_in;
  double sch40_in;
  double sch80_in;
};

class ShippedSteelTables : public ::testing::TestWithParam<TSteelSize> {
 protected:
  // Loads one file into the caller's list. The checks are expectations, so a failed read is
  // reported and the test goes on until the null checks on the pipes stop it.
  static void Read(TPipeDiameterSet& list, const char* fileName) {
    TTextFileReader reader;
    std::string error;
    EXPECT_TRUE(reader.Open(ShippedFolder("PipeTables") / fileName, &error)) << error;
    TFileHeader header;
    header.LoadFromText(reader);
    EXPECT_EQ(header.VersionReference, "1.05");
    TScriptedPrompt prompt;
    EXPECT_TRUE(list.LoadFromText_DiameterData(reader, fileName, header.VersionReference, prompt));
  }
  // Scans the ids from 1 and gives the first row with this nominal size, or null when there is
  // none. The pointer leads into the list itself, so the list has to outlive it and stay unchanged
  // meanwhile.
  static const TPipe* Find(const TPipeDiameterSet& list, int nominal_mm) {
    for (int id = 1; id <= list.pPipeCount(); ++id) {
      if (list.GetPipeDiameterData(id).NominalDiameterMetric == nominal_mm) return &list.GetPipeDiameterData(id);
    }
    return nullptr;
  }
};

// One outside diameter serves both schedules, because the nominal size fixes it and a heavier wall
// only narrows the bore. For 2 in, 2.375 outside with walls of 0.154 and 0.218 leaves bores of
// 2.067 and 1.939.
TEST_P(ShippedSteelTables, AgreeWithB36_10M) {
  TPipeDiameterSet sch40(kManagerPipeDiameterSetSize);
  TPipeDiameterSet sch80(kManagerPipeDiameterSetSize);
  Read(sch40, "Steel_ANSI_Sch40.cvpi");
  Read(sch80, "Steel_ANSI_Sch80.cvpi");
  const TPipe* pipe40 = Find(sch40, GetParam().nominal_mm);
  const TPipe* pipe80 = Find(sch80, GetParam().nominal_mm);
  // These must be fatal, since the lines below read through both pointers.
  ASSERT_NE(pipe40, nullptr);
  ASSERT_NE(pipe80, nullptr);
  EXPECT_EQ(pipe40->NominalDiameterImperialString, GetParam().nps);
  EXPECT_NEAR(pipe40->OuterDiameter_m / kShippedInch, GetParam().outer_in, 1e-9);
  EXPECT_NEAR(pipe80->OuterDiameter_m / kShippedInch, GetParam().outer_in, 1e-9);
  EXPECT_NEAR(pipe40->WallThickness_m / kShippedInch, GetParam().sch40_in, 1e-9);
  EXPECT_NEAR(pipe80->WallThickness_m / kShippedInch, GetParam().sch80_in, 1e-9);
  EXPECT_EQ(pipe40->Material, "Steel");
  EXPECT_EQ(pipe80->ScheduleClass, "Sch 80");
}

// Each row runs as a test of its own, and its nominal size has to be present in both the schedule
// 40 and the schedule 80 file.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ShippedSteelTables,
    ::testing::Values(TSteelSize{15, "1/2\"", 0.840, 0.109, 0.147}, TSteelSize{25, "1\"", 1.315, 0.133, 0.179},
                      TSteelSize{50, "2\"", 2.375, 0.154, 0.218}, TSteelSize{80, "3\"", 3.500, 0.216, 0.300},
                      TSteelSize{100, "4\"", 4.500, 0.237, 0.337}, TSteelSize{150, "6\"", 6.625, 0.280, 0.432},
                      TSteelSize{200, "8\"", 8.625, 0.322, 0.500}, TSteelSize{250, "10\"", 10.750, 0.365, 0.594},
                      TSteelSize{300, "12\"", 12.750, 0.406, 0.688}));

// Every table reads and writes back byte for byte: the generator writes the
// format this program reads and writes.
TEST(ShippedPipeTableFiles, WriteBackUnchanged) {
  int tables = 0;
  for (const std::filesystem::path& file : ListFilesSorted(ShippedFolder("PipeTables"))) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(file, bytes));
    // The reader works on the same bytes that the result is compared with, so the file is read
    // from disk only once.
    TTextFileReader reader(bytes);
    TFileHeader header;
    header.LoadFromText(reader);
    TPipeDiameterSet list(kManagerPipeDiameterSetSize);
    TScriptedPrompt prompt;
    ASSERT_TRUE(list.LoadFromText_DiameterData(reader, file.string(), header.VersionReference, prompt)) << file;
    TTextFileWriter writer;
    header.SaveToText(writer);
    list.SaveToText_DiameterData(writer);
    // The comparison covers the complete contents, so a changed line ending, number format or
    // final newline fails as surely as a changed value.
    EXPECT_EQ(writer.Contents(), std::string(bytes.begin(), bytes.end())) << file;
    ++tables;
  }
  // Without this count an empty folder would pass, because the loop would then check nothing.
  EXPECT_EQ(tables, 20);
}

TEST_F(ShippedPipeTables, TheFittingsCatalogueHasEveryNominalSize) {
  TTextFileReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(ShippedFolder("FittingTables") / "Cvw_Fittings.cvfi", &error)) << error;
  TFileHeader header;
  header.LoadFromText(reader);
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TScriptedPrompt prompt;
  ASSERT_TRUE(catalogue.LoadFromTextWithoutQuantity(reader, prompt));
  // Several fittings can share a metric size, so each size collects the set of imperial texts
  // found for it and repeats fall together.
  std::map<int, std::set<std::string>> imperialTexts;
  for (int id = 1; id <= catalogue.pFittingCount(); ++id) {
    const TFitting& fitting = catalogue.GetFitting(id);
    imperialTexts[fitting.MetricSize].insert(fitting.ImperialDiameter);
  }
  std::set<int> sizes;
  for (int i = 1; i <= set.pPipeCount(); ++i) {
    const TPipeNominalSizeData size = set.getPipeNominalSizeData(i);
    sizes.insert(size.NominalDiameterMetric);
    // This has to come before the indexing below, which would otherwise add an empty entry for a
    // missing size. Being fatal, it stops at the first size the catalogue lacks.
    ASSERT_TRUE(imperialTexts.contains(size.NominalDiameterMetric))
        << size.Material << " " << size.ScheduleClass << " " << size.NominalDiameterMetric << " mm";
    EXPECT_TRUE(imperialTexts[size.NominalDiameterMetric].contains(size.NominalDiameterImperialString))
        << size.NominalDiameterMetric << " mm " << size.NominalDiameterImperialString;
  }
  // The 474 sizes come down to 38 different metric ones, since the materials and schedules repeat
  // them.
  EXPECT_EQ(sizes.size(), 38u);
}

}  // namespace
}  // namespace corvane
