#include "items/pipe_nominal_size_set.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "nominal_size_match.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::MatchSize;
using testing::TScriptedPrompt;
using testing::TSizeMatch;
using testing::TTempFolder;

// A size in millimetres; `nominal` tells which size a lookup returned.
struct TNominalSize {
  double od_mm;
  double wall_mm;
  int nominal;
  double weight_kg_m = 5;
};

TPipe SizePipe(const std::string& material, const std::string& schedule, const TNominalSize& size) {
  TPipe pipe;
  pipe.SetMaterial(material);
  pipe.SetScheduleClass(schedule);
  pipe.NominalDiameterMetric = size.nominal;
  pipe.SetNominalDiameterMetricString(std::to_string(size.nominal) + " mm");
  pipe.SetNominalDiameterImperialString("N" + std::to_string(size.nominal));
  pipe.OuterDiameter_m = size.od_mm / 1000;
  pipe.WallThickness_m = size.wall_mm / 1000;
  pipe.InnerDiameter_m = pipe.OuterDiameter_m - 2 * pipe.WallThickness_m;
  pipe.WeightPerMetre_kg = size.weight_kg_m;
  return pipe;
}

struct TGroup {
  std::string material;
  std::string schedule;
  std::vector<TNominalSize> sizes;
};

// A set built as the folder load builds it: the first group is the default
// table, left first in its order; the others are sorted after it.
TPipeNominalSizeSet BuildSet(const std::vector<TGroup>& groups) {
  TPipeNominalSizeSet set(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  TScriptedPrompt prompt;
  int defaultCount = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    TPipeDiameterSet list(kManagerPipeDiameterSetSize);
    for (const TNominalSize& size : groups[g].sizes) {
      list.AddPipeDiameterData(SizePipe(groups[g].material, groups[g].schedule, size));
    }
    EXPECT_TRUE(set.AddOnPipeDiameterSetData(list, prompt));
    if (g == 0) {
      defaultCount = set.pPipeCount();
    } else {
      set.AddToPipeMaterialSetData(groups[g].material, groups[g].schedule, groups[g].material + ".cvpi", prompt);
    }
  }
  set.QuickSortPipeNominalSizeDataByMaterialScheduleOD(defaultCount + 1, set.pPipeCount());
  set.BubbleSortPipeMaterialDataByMaterial();
  return set;
}

const TGroup kDefaultGroup{"Default", "Default", {{60.325, 3.91, 11}, {114.3, 6.02, 12}}};

// Sizes of 100, 110 and 125 mm of one group, with another group after it.
TPipeNominalSizeSet OuterDiameterSet() {
  return BuildSet({kDefaultGroup,
                   {"Steel", "Sch 40", {{125, 5, 3}, {100, 5, 1}, {110, 5, 2}}},
                   {"Steel", "Sch 80", {{100, 8, 21}, {110, 8, 22}}}});
}

struct TOuterDiameterCase {
  double od_mm;
  int nominal;  // 0: no size
};

class NominalSizeSetOuterDiameter : public ::testing::TestWithParam<TOuterDiameterCase> {};

TEST_P(NominalSizeSetOuterDiameter, PicksTheNearerSizeTheSmallerAtTheMidpoint) {
  const TPipeNominalSizeSet set = OuterDiameterSet();
  const int index = set.getODPipeNominalSizeSetIndex(GetParam().od_mm / 1000, "steel", "sch40");
  if (GetParam().nominal == 0) {
    EXPECT_EQ(index, 0);
  } else {
    ASSERT_GT(index, 0);
    EXPECT_EQ(set.getPipeNominalSizeData(index).NominalDiameterMetric, GetParam().nominal);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NominalSizeSetOuterDiameter,
                         ::testing::Values(TOuterDiameterCase{50.0, 1},     // below the smallest
                                           TOuterDiameterCase{100.0, 1},    // on a size
                                           TOuterDiameterCase{104.9, 1},    // below the midpoint
                                           TOuterDiameterCase{105.0, 1},    // on the midpoint
                                           TOuterDiameterCase{105.1, 2},    // above it
                                           TOuterDiameterCase{110.0, 2},    // on a size
                                           TOuterDiameterCase{117.5, 2},    // midpoint 110 / 125
                                           TOuterDiameterCase{117.6, 3},    //
                                           TOuterDiameterCase{125.0, 3},    // the largest
                                           TOuterDiameterCase{400.0, 3}));  // above it, another group next

TEST(NominalSizeSet, LookupsOfAGroupTheTableDoesNotHoldGiveZero) {
  const TPipeNominalSizeSet set = OuterDiameterSet();
  EXPECT_EQ(set.getODPipeNominalSizeSetIndex(0.1, "steel", "sch160"), 0);
  EXPECT_EQ(set.getODPipeNominalSizeSetIndex(0.1, "Steel", "Sch 40"), 0);  // keys expected, texts not turned
  EXPECT_EQ(set.getIDPipeNominalSizeSetIndex(0.1, "Copper", "Type K"), 0);
}

TEST(NominalSizeSet, AnInnerDiameterBeyondEverySizeTakesTheGroupsLargest) {
  const TPipeNominalSizeSet set = OuterDiameterSet();
  // Sch 40 is followed by Sch 80; Sch 80 ends the table.
  const auto nominalForInnerDiameter = [&set](double id_m, const char* material, const char* schedule) {
    return set.getPipeNominalSizeData(set.getIDPipeNominalSizeSetIndex(id_m, material, schedule)).NominalDiameterMetric;
  };
  EXPECT_EQ(nominalForInnerDiameter(0.3, "Steel", "Sch 40"), 3);
  EXPECT_EQ(nominalForInnerDiameter(0.3, "STEEL", "sch-80"), 22);
  // Otherwise the first size whose inner diameter is at least the one given (IDs 90, 100, 115 mm).
  EXPECT_EQ(nominalForInnerDiameter(0.0901, "Steel", "Sch 40"), 2);
  EXPECT_EQ(nominalForInnerDiameter(0.05, "Steel", "Sch 40"), 1);
}

TEST(NominalSizeSet, SizesAreSortedByMaterialScheduleAndOuterDiameterAfterTheDefaults) {
  const TPipeNominalSizeSet set = BuildSet({{"Default", "Default", {{114.3, 6.02, 12}, {60.325, 3.91, 11}}},
                                            {"Steel", "Sch 80", {{110, 8, 22}, {100, 8, 21}}},
                                            {"Copper", "Type K", {{28.575, 1.65, 31}}},
                                            {"Steel", "Sch 40", {{125, 5, 3}, {100, 5, 1}}}});
  std::vector<int> order;
  for (int i = 1; i <= set.pPipeCount(); ++i) order.push_back(set.getPipeNominalSizeData(i).NominalDiameterMetric);
  EXPECT_EQ(order, (std::vector<int>{12, 11, 31, 1, 3, 21, 22}));
  EXPECT_EQ(set.PipeNominalSizeDataStringToSortOn(4), "steelsch40            0.100000");
  EXPECT_EQ(set.getPipeNominalSizeData(4).Material, "steel");
  EXPECT_EQ(set.getPipeNominalSizeData(4).ScheduleClass, "sch40");
  // Out of range: size 1.
  EXPECT_EQ(set.getPipeNominalSizeData(0).NominalDiameterMetric, 12);
  EXPECT_EQ(set.getPipeNominalSizeData(8).NominalDiameterMetric, 12);
  std::vector<std::string> materials;
  for (int i = 1; i <= set.pMaterialCount(); ++i) materials.push_back(set.PipeMaterialDataStringToSortOn(i));
  EXPECT_EQ(materials, (std::vector<std::string>{"copper typek", "steel sch40", "steel sch80"}));
}

TEST(NominalSizeSet, SizesKeepTheirDiametersAndTheWallDensity) {
  const TPipeNominalSizeSet set = BuildSet({kDefaultGroup, {"Steel", "Sch 40", {{100, 5, 1, 11.716}}}});
  const TPipeNominalSizeData size = set.getPipeNominalSizeData(3);
  EXPECT_EQ(size.NominalDiameterMetricString, "1 mm");
  EXPECT_EQ(size.NominalDiameterImperialString, "N1");
  EXPECT_NEAR(size.InnerDiameter_m, 0.09, 1e-15);
  // 11.716 kg/m over pi/4 (0.1² - 0.09²) m² = 7851.197 kg/m³ = 0.2836425 lb/in³
  // (1 lb/in³ = 0.45359237 / 0.0254³ kg/m³ = 27679.9 kg/m³).
  EXPECT_NEAR(size.Density_lb_per_inch3, 0.2836425, 1e-7);
}

struct TMaterialCase {
  const char* material;
  const char* schedule;
  const char* selectedMaterial;
  const char* selectedSchedule;
  const char* fileName;
};

class NominalSizeSetMaterial : public ::testing::TestWithParam<TMaterialCase> {};

TEST_P(NominalSizeSetMaterial, FindsTheBestEntryOfTheMaterialTable) {
  const TPipeNominalSizeSet set = BuildSet({kDefaultGroup,
                                            {"Carbon Steel", "Sch 40", {{100, 5, 1}}},
                                            {"Carbon Steel", "Sch 80", {{100, 8, 2}}},
                                            {"Copper", "Type K", {{28.575, 1.65, 3}}},
                                            {"Stainless Steel", "Sch 10S", {{114.3, 3.05, 4}}}});
  std::string material = "x";
  std::string schedule = "x";
  std::string fileName = "x";
  set.getMaterialAndScheduleString(GetParam().material, GetParam().schedule, material, schedule, fileName);
  EXPECT_EQ(material, GetParam().selectedMaterial);
  EXPECT_EQ(schedule, GetParam().selectedSchedule);
  EXPECT_EQ(fileName, GetParam().fileName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NominalSizeSetMaterial,
    ::testing::Values(
        TMaterialCase{"Carbon Steel", "Sch 40", "carbonsteel", "sch40", "Carbon Steel.cvpi"},
        TMaterialCase{"carbon-steel", "SCH.80", "carbonsteel", "sch80", "Carbon Steel.cvpi"},
        TMaterialCase{"Carb", "Sch 40", "carbonsteel", "sch40", "Carbon Steel.cvpi"},               // key begins entry
        TMaterialCase{"Carbon Steel A106", "Sch 40", "carbonsteel", "sch40", "Carbon Steel.cvpi"},  // entry begins key
        TMaterialCase{"Carbonized", "Sch 80", "carbonsteel", "sch80", "Carbon Steel.cvpi"},         // first 6 alike
        TMaterialCase{"Stainless", "Sch 10S", "stainlesssteel", "sch10s", "Stainless Steel.cvpi"},
        TMaterialCase{"Copper", "Type", "copper", "typek", "Copper.cvpi"},
        TMaterialCase{"Copper", "Type K soft", "copper", "typek", "Copper.cvpi"},
        // No schedule of the material matches: the default table's group.
        TMaterialCase{"Copper", "K", "default", "default", ""},
        TMaterialCase{"Ca", "Type K", "default", "default", ""},        // too short: the first material
        TMaterialCase{"Steel", "Sch 10S", "default", "default", ""}));  // 5 letters: the first material

TEST(NominalSizeSet, AnEmptySetOffersNoMaterialAndNoMatch) {
  const TPipeNominalSizeSet set(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  std::string material = "x";
  std::string schedule = "x";
  std::string fileName = "x";
  set.getMaterialAndScheduleString("Steel", "Sch 40", material, schedule, fileName);
  EXPECT_EQ(material, "");
  EXPECT_EQ(schedule, "");
  EXPECT_EQ(fileName, "");
  TSizeMatch start;
  start.WallThickness_m = 1;
  start.NominalMetricSize = 4;
  start.NominalMetricString = "m";
  start.Found = true;
  const TSizeMatch match = MatchSize(set, "Steel", "Sch 40", 0.1, start);
  EXPECT_FALSE(match.Found);
  EXPECT_EQ(match.WallThickness_m, 1);
  EXPECT_EQ(match.NominalMetricSize, 4);
  EXPECT_EQ(match.NominalMetricString, "m");
}

// Matching a pipe's inner diameter. Sizes of 100 mm (wall 2.25, ID 95.5) and
// 110 mm (wall 1 or 0.25) in Sch 40 and Sch 80; a one-size Copper Type K
// group followed by a Type L size that would fit; the default group 60.325 mm
// (ID 52.505) and 114.3 mm (wall 6.02, ID 102.26).
TPipeNominalSizeSet MatchingSet() {
  return BuildSet({kDefaultGroup,
                   {"Steel", "Sch 40", {{100, 2.25, 1}, {110, 1, 2}}},
                   {"Steel", "Sch 80", {{100, 2.25, 21}, {110, 0.25, 22}}},
                   {"Copper", "Type K", {{100, 2.25, 31}}},
                   {"Copper", "Type L", {{110, 1, 32}}}});
}

struct TMatchCase {
  const char* material;
  const char* schedule;
  double id_mm;
  int nominal;
  double od_mm;  // ID + 2 walls of the size taken
  bool found;
};

class NominalSizeSetMatch : public ::testing::TestWithParam<TMatchCase> {};

TEST_P(NominalSizeSetMatch, TakesTheSizeWithinTheTolerances) {
  const TPipeNominalSizeSet set = MatchingSet();
  TSizeMatch start;
  start.Found = !GetParam().found;
  const TSizeMatch match = MatchSize(set, GetParam().material, GetParam().schedule, GetParam().id_mm / 1000, start);
  EXPECT_EQ(match.Found, GetParam().found);
  EXPECT_EQ(match.NominalMetricSize, GetParam().nominal);
  EXPECT_EQ(match.NominalMetricString, std::to_string(GetParam().nominal) + " mm");
  EXPECT_EQ(match.NominalImperialString, "N" + std::to_string(GetParam().nominal));
  EXPECT_NEAR(match.OuterDiameter_m * 1000, GetParam().od_mm, 1e-9);
  EXPECT_NEAR((match.OuterDiameter_m - match.WallThickness_m * 2) * 1000, GetParam().id_mm, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, NominalSizeSetMatch,
                         ::testing::Values(
                             // OD 99.5 mm: 99.5 % of 100.
                             TMatchCase{"Steel", "Sch 40", 95.0, 1, 99.5, true},
                             // The inner diameter finds 110 (wall 1): OD 104.5 looks up 100 (wall
                             // 2.25), giving 107 mm, 7 % above 100: the next size, 104.5 mm, is
                             // within 6 % of 110 (95 %).
                             TMatchCase{"Steel", "Sch 40", 102.5, 2, 104.5, true},
                             // Sch 80's 110 has a 0.25 mm wall: 103 mm is 93.6 % of 110, outside
                             // 6 %: the default group's 114.3 (ID 102.26 is the last, OD 114.54).
                             TMatchCase{"Steel", "Sch 80", 102.5, 12, 114.54, true},
                             // Type K holds one size; the next entry of the table is Type L's 110
                             // that would fit, but another group's size is never taken.
                             TMatchCase{"Copper", "Type K", 102.5, 12, 114.54, true},
                             // Near the 6 % bounds of the one-size group: 105.9 and 94.3 mm are
                             // inside, 106.1 and 93.9 mm outside (then the default 114.3 mm).
                             TMatchCase{"Copper", "Type K", 101.4, 31, 105.9, true},
                             TMatchCase{"Copper", "Type K", 101.6, 12, 113.64, true},
                             TMatchCase{"Copper", "Type K", 89.8, 31, 94.3, true},
                             TMatchCase{"Copper", "Type K", 89.4, 12, 101.44, true},
                             // An unknown material: the default group, taken as it comes.
                             TMatchCase{"Concrete", "Class 3", 30.0, 11, 37.82, true}));

TEST(NominalSizeSet, TheWeightFollowsTheSizesWallDensity) {
  const TSizeMatch match = MatchSize(MatchingSet(), "Steel", "Sch 40", 0.095);
  // 5 kg/m x (99.5² - 95²) / (100² - 95.5²) for the same wall material.
  EXPECT_NEAR(match.WeightPerMetre_kg, 4.974424552429667, 1e-9);
  EXPECT_NEAR(match.WallThickness_m, 0.00225, 1e-15);
}

TEST(NominalSizeSet, CalcNominalMetricSizeChangesTheSizeOnlyOnAMatch) {
  const TPipeNominalSizeSet set = MatchingSet();
  std::int32_t nominal = 7;
  std::string metric = "7 mm";
  std::string imperial = "N7";
  bool updated = false;
  set.CalcNominalMetricSize(0.1025, "Steel", "Sch 40", nominal, metric, imperial, updated);
  EXPECT_TRUE(updated);
  EXPECT_EQ(nominal, 2);
  EXPECT_EQ(metric, "2 mm");
  EXPECT_EQ(imperial, "N2");

  const TPipeNominalSizeSet empty(10, 10);
  nominal = 7;
  empty.CalcNominalMetricSize(0.1025, "Steel", "Sch 40", nominal, metric, imperial, updated);
  EXPECT_FALSE(updated);
  EXPECT_EQ(nominal, 7);
  EXPECT_EQ(metric, "2 mm");
}

TEST(NominalSizeSet, OldListsTakeTheDefaultNominalSizes) {
  const TPipeNominalSizeSet set = MatchingSet();
  TPipeDiameterSet list(5);
  list.AddPipeDiameterData(SizePipe("Steel", "Sch 40", {57, 2, 99}));      // ID 53: default 60.325
  list.AddPipeDiameterData(SizePipe("Steel", "Sch 40", {110, 2.25, 98}));  // ID 105.5: default 114.3
  set.UpdatePipeDiameterSetToDefaultNominalSizes(list);
  EXPECT_EQ(list.GetPipeDiameterData(1).NominalDiameterMetric, 11);
  EXPECT_EQ(list.GetPipeDiameterData(1).NominalDiameterMetricString, "11 mm");
  EXPECT_EQ(list.GetPipeDiameterData(2).NominalDiameterImperialString, "N12");
  EXPECT_EQ(list.GetPipeDiameterData(2).OuterDiameter_m, 0.11);  // only the nominal size changes
}

TEST(NominalSizeSet, CapacitiesAreKept) {
  TPipeNominalSizeSet set(1, 3);
  TPipeDiameterSet list(5);
  list.AddPipeDiameterData(SizePipe("Steel", "Sch 40", {100, 2, 1}));
  list.AddPipeDiameterData(SizePipe("Steel", "Sch 40", {110, 2, 2}));
  TScriptedPrompt prompt;
  EXPECT_TRUE(set.AddOnPipeDiameterSetData(list, prompt));
  // Two more sizes do not fit in the third place: the whole list stays out.
  prompt.Expect(TMsgDlgType::mtWarning, "Pipe Nominal Size set File too large. Max Pipes allowed in file is 3.\r");
  EXPECT_FALSE(set.AddOnPipeDiameterSetData(list, prompt));
  EXPECT_EQ(set.pPipeCount(), 2);

  EXPECT_TRUE(set.AddToPipeMaterialSetData("Steel", "Sch 40", "a.cvpi", prompt));
  prompt.Expect(TMsgDlgType::mtWarning, "Pipe Nominal Size set File too large. Max Pipes allowed in file is 3.\r");
  EXPECT_FALSE(set.AddToPipeMaterialSetData("Steel", "Sch 80", "b.cvpi", prompt));
  EXPECT_EQ(set.pMaterialCount(), 1);
  EXPECT_EQ(set.getPipeMaterialData(1).PipeDataFilename, "a.cvpi");
}

// Loading the folder.

std::string Table(const std::string& version, const std::vector<std::string>& lines) {
  std::string text = version + "~|~~|~\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Line(const std::string& material, const std::string& schedule, int nominal, const std::string& imperial,
                 const std::string& wall_in, const std::string& od_in, bool metricText = true) {
  std::string line = material + "~|~" + schedule + "~|~0.001811024~|~" + std::to_string(nominal) + "~|~";
  if (metricText) line += std::to_string(nominal) + " mm~|~";
  return line + imperial + "~|~" + wall_in + "~|~" + od_in + "~|~3.000000000";
}

class PipeTablesFolder : public ::testing::Test {
 protected:
  void WriteDefaultTable() {
    folder.WriteFile("Default.cvpin", Table("1.05", {Line("Default", "Default", 50, "2\"", "0.154", "2.375"),
                                                     Line("Default", "Default", 80, "3\"", "0.216", "3.5"),
                                                     Line("Default", "Default", 100, "4\"", "0.237", "4.5")}));
  }
  bool Load(TScriptedPrompt& prompt) {
    return set.LoadFromPipeDiameterSetData(
        folder.Path(), [this](const std::string& text) { progress.push_back(text); }, prompt);
  }
  std::vector<std::string> Materials() const {
    std::vector<std::string> materials;
    for (int i = 1; i <= set.pMaterialCount(); ++i) {
      const TPipeMaterialData material = set.getPipeMaterialData(i);
      materials.push_back(material.Material + " " + material.ScheduleClass + " " + material.PipeDataFilename);
    }
    return materials;
  }
  std::vector<std::string> Sizes() const {
    std::vector<std::string> sizes;
    for (int i = 1; i <= set.pPipeCount(); ++i) {
      const TPipeNominalSizeData size = set.getPipeNominalSizeData(i);
      sizes.push_back(size.Material + " " + size.ScheduleClass + " " + size.NominalDiameterMetricString + " " +
                      size.NominalDiameterImperialString);
    }
    return sizes;
  }

  TTempFolder folder;
  TPipeNominalSizeSet set{kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize};
  std::vector<std::string> progress;
};

TEST_F(PipeTablesFolder, ADamagedLineAnOldUserTableAndADuplicateMaterial) {
  WriteDefaultTable();
  folder.WriteFile("a_Steel40.cvpi", Table("1.05", {Line("Steel", "Sch 40", 50, "2\"", "0.154", "2.375"),
                                                    Line("Steel", "Sch 40", 100, "4\"", "0.237", "4.5")}));
  // The same material and schedule written differently.
  folder.WriteFile("b_Steel40.cvpi", Table("1.05", {Line("STEEL", "Sch-40", 80, "3\"", "0.216", "3.5")}));
  const std::filesystem::path broken =
      folder.WriteFile("c_Broken.cvpi", Table("1.05", {Line("Copper", "Type K", 25, "1\"", "0.065", "1.125"),
                                                       Line("Copper", "Type K", 50, "2\"", "O.083", "2.125")}));
  // Before 1.05: no metric text; the nominal size comes from the default table
  // (ID 2.9 in = 73.66 mm fits the default 3" size).
  folder.WriteFile("Old.cvpiu", Table("1.04", {Line("Steel", "Custom", 75, "3 in", "0.3", "3.5", false)}));
  folder.WriteFile("List.cvpil", Table("1.05", {Line("Copper", "Type L", 25, "1\"", "0.05", "1.125")}));
  folder.WriteFile("notes.txt", "not a table");
  folder.WriteFile("a_Steel40.cvpi.bak", "not a table");

  TScriptedPrompt prompt;  // the damaged line is the caller's to name
  EXPECT_TRUE(Load(prompt));

  EXPECT_EQ(set.pLastDefaultPipeIndex(), 3);
  EXPECT_EQ(Sizes(), (std::vector<std::string>{
                         "default default 50 mm 2\"", "default default 80 mm 3\"", "default default 100 mm 4\"",
                         "copper typek 25 mm 1\"", "copper typel 25 mm 1\"", "steel custom 80 mm 3\"",
                         "steel sch40 50 mm 2\"", "steel sch40 80 mm 3\"", "steel sch40 100 mm 4\""}));
  EXPECT_EQ(Materials(),
            (std::vector<std::string>{"copper typek c_Broken.cvpi", "copper typel List.cvpil", "steel custom Old.cvpiu",
                                      "steel sch40 a_Steel40.cvpi", "steel sch40 b_Steel40.cvpi"}));
  ASSERT_EQ(set.pDamagedTables().size(), 1u);
  EXPECT_EQ(set.pDamagedTables()[0].File, broken);
  EXPECT_EQ(set.pDamagedTables()[0].Line, 3);
  // The first of two tables of one material and schedule is the one found.
  std::string material;
  std::string schedule;
  std::string fileName;
  set.getMaterialAndScheduleString("Steel", "Sch 40", material, schedule, fileName);
  EXPECT_EQ(fileName, "a_Steel40.cvpi");

  EXPECT_EQ(progress, (std::vector<std::string>{"Loading Pipe Tables...", "Loading: Default.cvpin",
                                                "Loading: b_Steel40.cvpi", "Loading: c_Broken.cvpi",
                                                "Sorting Pipe Diameter Data...", "Sorting Pipe Material Data...", ""}));
  EXPECT_EQ(set.pCurrentFilename(), "Loading: c_Broken.cvpi");
  EXPECT_EQ(set.pFileHeader().VersionReference, "1.04");
}

TEST_F(PipeTablesFolder, TwoUserTablesEachAddTheirOwnSizes) {
  WriteDefaultTable();
  folder.WriteFile("a.cvpiu", Table("1.05", {Line("PE", "SDR 11", 50, "2\"", "0.2", "2.5")}));
  folder.WriteFile("b.cvpiu", Table("1.05", {Line("PE", "SDR 17", 50, "2\"", "0.15", "2.5"),
                                             Line("PE", "SDR 17", 80, "3\"", "0.2", "3.5")}));
  TScriptedPrompt prompt;
  EXPECT_TRUE(Load(prompt));
  EXPECT_EQ(Materials(), (std::vector<std::string>{"pe sdr11 a.cvpiu", "pe sdr17 b.cvpiu"}));
  EXPECT_EQ(set.pPipeCount(), 6);
  EXPECT_EQ(set.getPipeNominalSizeData(4).ScheduleClass, "sdr11");
  EXPECT_EQ(set.getPipeNominalSizeData(6).NominalDiameterMetric, 80);
  // Loading again rebuilds the set.
  EXPECT_TRUE(Load(prompt));
  EXPECT_EQ(set.pPipeCount(), 6);
  EXPECT_EQ(set.pMaterialCount(), 2);
}

// A damaged line of a user table is left out and named; the table's other
// sizes and every later table are read.
TEST_F(PipeTablesFolder, ADamagedUserLineIsLeftOutAndTheLoadGoesOn) {
  WriteDefaultTable();
  folder.WriteFile("b.cvpi", Table("1.05", {Line("Steel", "Sch 80", 100, "4\"", "0.337", "4.5"),
                                            Line("Steel", "Sch 80", 50, "2\"", "0.218", "2.375")}));
  const std::filesystem::path damaged =
      folder.WriteFile("a.cvpiu", Table("1.05", {"PE~|~SDR 11", Line("PE", "SDR 11", 50, "2\"", "0.2", "2.5")}));
  folder.WriteFile("b.cvpiu", Table("1.05", {Line("PE", "SDR 17", 50, "2\"", "0.15", "2.5")}));
  TScriptedPrompt prompt;
  EXPECT_TRUE(Load(prompt));
  EXPECT_EQ(Sizes(), (std::vector<std::string>{"default default 50 mm 2\"", "default default 80 mm 3\"",
                                               "default default 100 mm 4\"", "pe sdr11 50 mm 2\"", "pe sdr17 50 mm 2\"",
                                               "steel sch80 50 mm 2\"", "steel sch80 100 mm 4\""}));
  ASSERT_EQ(set.pDamagedTables().size(), 1u);
  EXPECT_EQ(set.pDamagedTables()[0].File, damaged);
  EXPECT_EQ(set.pDamagedTables()[0].Line, 2);
}

// A table that cannot be read is left out, named with its reason, and every
// other table is read.
struct TUnreadableTable {
  const char* Name;
  // Puts the table at the path; returns the reason it is left out for.
  std::string (*Make)(const std::filesystem::path& table);
};

std::string WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return std::string();
}

// Bytes of no text at all: a fixed sequence of a linear congruential
// generator, never holding the "~|~" of a header line.
std::string RandomBytes(std::size_t count) {
  std::string bytes;
  std::uint32_t state = 12345;
  while (bytes.size() < count) {
    state = state * 1103515245u + 12345u;
    const char c = static_cast<char>(state >> 24);
    if (c != '~') bytes.push_back(c);
  }
  return bytes;
}

// A whole table as UTF-16 text (little-endian, with its byte-order mark).
std::string Utf16(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

std::string LongTable(int lines) {
  std::string text = "1.05~|~~|~\r\n";
  const std::string line = Line("Copper", "Type K", 25, "1\"", "0.065", "1.125") + "\r\n";
  for (int i = 0; i < lines; ++i) text += line;
  return text;
}

const TUnreadableTable kUnreadableTables[] = {
    {"Empty", [](const std::filesystem::path& t) { return WriteBytes(t, "") + kPipeTableEmpty; }},
    {"RandomBytes",
     [](const std::filesystem::path& t) { return WriteBytes(t, RandomBytes(4096)) + kPipeTableNoHeader; }},
    {"Utf16",
     [](const std::filesystem::path& t) {
       return WriteBytes(t, Utf16(Table("1.05", {Line("Copper", "Type K", 25, "1\"", "0.065", "1.125")}))) +
              kPipeTableUtf16;
     }},
    {"NamedPipe",
     [](const std::filesystem::path& t) {
       EXPECT_EQ(::mkfifo(t.c_str(), 0644), 0);
       return std::string("not a regular file (a named pipe)");
     }},
    {"LinkLoop",
     [](const std::filesystem::path& t) {
       std::filesystem::create_symlink(t.filename(), t);
       return std::string("Too many levels of symbolic links");
     }},
    {"TooLong",
     [](const std::filesystem::path& t) {
       return WriteBytes(t, LongTable(kStartUpPipeDiameterSetSize + 1)) +
              "File too large. Max Pipes allowed in file is 5000.";
     }},
};

// The load's warning for one table that cannot be read.
std::string OneTableLeftOut(const std::filesystem::path& table, const std::string& reason) {
  return "Error reading Pipe database files.\r\rThis pipe table cannot be read and is left out:\r\r" + table.string() +
         "\r" + reason + "\r\rThe other pipe tables are read.";
}

class PipeTablesFolderUnreadable : public PipeTablesFolder, public ::testing::WithParamInterface<TUnreadableTable> {};

TEST_P(PipeTablesFolderUnreadable, IsLeftOutNamedWithItsReasonAndTheOthersRead) {
  WriteDefaultTable();
  // Named to be read first of its kind.
  const std::filesystem::path table = folder.Path() / "AAA_damaged.cvpi";
  const std::string reason = GetParam().Make(table);
  folder.WriteFile("b.cvpi", Table("1.05", {Line("Steel", "Sch 80", 100, "4\"", "0.337", "4.5")}));
  folder.WriteFile("c.cvpiu", Table("1.05", {Line("PE", "SDR 11", 50, "2\"", "0.2", "2.5")}));
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, OneTableLeftOut(table, reason));
  EXPECT_TRUE(Load(prompt));
  EXPECT_EQ(Sizes(),
            (std::vector<std::string>{"default default 50 mm 2\"", "default default 80 mm 3\"",
                                      "default default 100 mm 4\"", "pe sdr11 50 mm 2\"", "steel sch80 100 mm 4\""}));
  EXPECT_EQ(Materials(), (std::vector<std::string>{"pe sdr11 c.cvpiu", "steel sch80 b.cvpi"}));
  ASSERT_EQ(set.pLeftOutTables().size(), 1u);
  EXPECT_EQ(set.pLeftOutTables()[0].File, table);
  EXPECT_EQ(set.pLeftOutTables()[0].Reason, reason);
  EXPECT_TRUE(set.pDamagedTables().empty());
  // The pipes of the material and schedule read find their sizes; others may
  // be those of the table left out.
  EXPECT_FALSE(set.IsOwnTableLeftOut("Steel", "Sch-80"));
  EXPECT_FALSE(set.IsOwnTableLeftOut("Default", "Default"));
  EXPECT_TRUE(set.IsOwnTableLeftOut("Copper", "Type K"));
  EXPECT_TRUE(set.IsOwnTableLeftOut("Steel", "Sch 40"));
}

INSTANTIATE_TEST_SUITE_P(Tables, PipeTablesFolderUnreadable, ::testing::ValuesIn(kUnreadableTables),
                         [](const ::testing::TestParamInfo<TUnreadableTable>& info) { return info.param.Name; });

// The tables a load read are listed in the order it read them, each with the
// extension it was listed by, its first size's material, schedule and
// roughness and the nominal sizes of its first and last size as the file
// gives them; the tables left out are not.
TEST_F(PipeTablesFolder, ListsTheTablesItReadWithTheirFirstAndLastSizes) {
  WriteDefaultTable();
  folder.WriteFile("a.cvpi", "");
  folder.WriteFile("b.CVPI", Table("1.05", {Line("Steel", "Sch 80", 100, "4\"", "0.337", "4.5"),
                                            Line("Steel", "Sch 80", 50, "2\"", "0.218", "2.375")}));
  folder.WriteFile("c.cvpi", Table("1.05", {}));
  folder.WriteFile("c.cvpiu", Table("1.05", {Line("PE", "SDR 11", 50, "2\"", "0.2", "2.5")}));
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, OneTableLeftOut(folder.Path() / "a.cvpi", kPipeTableEmpty));
  EXPECT_TRUE(Load(prompt));
  std::vector<std::string> read;
  for (const TReadPipeTable& t : set.pReadTables()) {
    read.push_back(t.File.filename().string() + " " + t.Extension + " " + std::to_string(t.SizeCount) + " " +
                   t.Material + "/" + t.ScheduleClass + " " + FormatValue(6, t.InnerRoughness_m / 0.0254) + " " +
                   t.FirstNominalMetricString + " " + t.FirstNominalImperialString + " - " + t.LastNominalMetricString +
                   " " + t.LastNominalImperialString);
  }
  EXPECT_EQ(read, (std::vector<std::string>{
                      "Default.cvpin .cvpin 3 Default/Default 0.001811 50 mm 2\" - 100 mm 4\"",
                      "b.CVPI .cvpi 2 Steel/Sch 80 0.001811 100 mm 4\" - 50 mm 2\"",
                      "c.cvpi .cvpi 0 / 0.000000   -  ",
                      "c.cvpiu .cvpiu 1 PE/SDR 11 0.001811 50 mm 2\" - 50 mm 2\"",
                  }));
}

// A set whose load left nothing out gives every pipe a size.
TEST_F(PipeTablesFolder, AfterAWholeLoadNoPipesTableIsLeftOut) {
  WriteDefaultTable();
  TScriptedPrompt prompt;
  EXPECT_TRUE(Load(prompt));
  EXPECT_TRUE(set.pLeftOutTables().empty());
  EXPECT_FALSE(set.IsOwnTableLeftOut("Copper", "Type K"));
}

// A default table that cannot be read is left out like any other.
TEST_F(PipeTablesFolder, AnUnreadableDefaultTableIsLeftOutToo) {
  const std::filesystem::path table = folder.WriteFile("Default.cvpin", "");
  folder.WriteFile("b.cvpi", Table("1.05", {Line("Steel", "Sch 80", 100, "4\"", "0.337", "4.5")}));
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, OneTableLeftOut(table, kPipeTableEmpty));
  EXPECT_TRUE(Load(prompt));
  EXPECT_EQ(set.pLastDefaultPipeIndex(), 0);
  EXPECT_EQ(Sizes(), (std::vector<std::string>{"steel sch80 100 mm 4\""}));
}

// Tables whose sizes do not fit in the set are left out whole and named in
// one warning, after the tables that cannot be read; the tables that fit
// are read.
TEST_F(PipeTablesFolder, TablesTooLargeForTheSetAreLeftOutAndNamedOnce) {
  set = TPipeNominalSizeSet(kStartUpPipeMaterialSetSize, 4);
  WriteDefaultTable();
  const std::filesystem::path a =
      folder.WriteFile("a.cvpi", Table("1.05", {Line("Steel", "Sch 80", 100, "4\"", "0.337", "4.5"),
                                                Line("Steel", "Sch 80", 50, "2\"", "0.218", "2.375")}));
  folder.WriteFile("b.cvpi", Table("1.05", {Line("Steel", "Sch 40", 100, "4\"", "0.237", "4.5")}));
  const std::filesystem::path c =
      folder.WriteFile("c.cvpiu", Table("1.05", {Line("PE", "SDR 11", 50, "2\"", "0.2", "2.5")}));
  const std::filesystem::path empty = folder.WriteFile("d.cvpiu", "");
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                "Error reading Pipe database files.\r\rThis pipe table cannot be read and is left out:\r\r" +
                    empty.string() + "\r" + kPipeTableEmpty +
                    "\r\rPipe Nominal Size set File too large. Max Pipes allowed in file is 4.\r\rThese pipe "
                    "tables do not fit and are left out:\r" +
                    a.string() + "\r" + c.string() + "\r\rThe other pipe tables are read.");
  EXPECT_TRUE(Load(prompt));
  EXPECT_EQ(set.pPipeCount(), 4);
  EXPECT_EQ(Materials(), (std::vector<std::string>{"steel sch40 b.cvpi"}));
  EXPECT_TRUE(set.IsOwnTableLeftOut("Steel", "Sch 80"));
}

// A table whose material and schedule find no place in a full material
// table is left out with its sizes: no lookup could reach them.
TEST_F(PipeTablesFolder, ATableBeyondTheMaterialCapacityIsLeftOutWithItsSizes) {
  set = TPipeNominalSizeSet(1, kStartUpPipeNominalSizeSetSize);
  WriteDefaultTable();
  folder.WriteFile("a.cvpi", Table("1.05", {Line("Steel", "Sch 40", 100, "4\"", "0.237", "4.5")}));
  const std::filesystem::path b =
      folder.WriteFile("b.cvpi", Table("1.05", {Line("Steel", "Sch 80", 100, "4\"", "0.337", "4.5")}));
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                "Pipe Nominal Size set File too large. Max Pipes allowed in file is 5000.\r\rThis pipe table does "
                "not fit and is left out:\r" +
                    b.string() + "\r\rThe other pipe tables are read.");
  EXPECT_TRUE(Load(prompt));
  EXPECT_EQ(Sizes(), (std::vector<std::string>{"default default 50 mm 2\"", "default default 80 mm 3\"",
                                               "default default 100 mm 4\"", "steel sch40 100 mm 4\""}));
  EXPECT_TRUE(set.IsOwnTableLeftOut("Steel", "Sch 80"));
}

// However many tables are left out, the message names ten of each kind and
// counts the rest.
TEST(LeftOutPipeTables, TenOfEachKindAreNamedAndTheRestCounted) {
  std::vector<TLeftOutPipeTable> tables;
  std::string unread;
  std::string notFitting;
  for (int i = 1; i <= 12; ++i) {
    const std::string n = std::to_string(i);
    tables.push_back({"/t/u" + n + ".cvpi", "reason " + n});
    tables.push_back({"/t/f" + n + ".cvpi", ""});
    if (i <= 10) unread += "\r\r/t/u" + n + ".cvpi\rreason " + n;
    if (i <= 10) notFitting += "\r/t/f" + n + ".cvpi";
  }
  EXPECT_EQ(LeftOutPipeTablesText(tables, 5000),
            "Error reading Pipe database files.\r\rThese pipe tables cannot be read and are left out:" + unread +
                "\r\r... and 2 more.\r\rPipe Nominal Size set File too large. Max Pipes allowed in file is "
                "5000.\r\rThese pipe tables do not fit and are left out:" +
                notFitting + "\r... and 2 more.\r\rThe other pipe tables are read.");
}

TEST_F(PipeTablesFolder, AnEmptyOrMissingFolderGivesAnEmptySet) {
  TScriptedPrompt prompt;
  EXPECT_TRUE(Load(prompt));
  EXPECT_EQ(set.pPipeCount(), 0);
  EXPECT_TRUE(set.LoadFromPipeDiameterSetData(folder.Path() / "missing", nullptr, prompt));
  EXPECT_EQ(set.pPipeCount(), 0);
  EXPECT_EQ(set.pLastDefaultPipeIndex(), 0);
}

}  // namespace
}  // namespace corvane
