// The rules of the Calculate command and the working modes as tables: the
// start animation's pause, the calculating timer, the tool buttons of each
// mode, the results key's text, the colour key and its range buttons.

#include "mainwindow/core/calculate_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engineering/unit_display.h"
#include "support/broken_networks.h"

namespace corvane {
namespace {

// Pins the decision rules behind the Calculate command as plain function calls, with no window.
// Most of the functions take counts, options or a network and return a value to compare;
// MoveColourRangeEnd instead changes the options it is given, so the range tests call it
// repeatedly on one object and read the ends back. Parameterised tables cover the number rules,
// with rows on both sides of many thresholds. Each test builds its own input, so their order does
// not matter.
struct TDelayCase {
  int pipes;
  int delay_ms;
};

class AnimationDelay : public ::testing::TestWithParam<TDelayCase> {};

TEST_P(AnimationDelay, SharesOutEightHundredMilliseconds) {
  EXPECT_EQ(AnimationFrameDelayMs(GetParam().pipes), GetParam().delay_ms);
}

// From 16 pipes on, the total of 800 ms is divided: 800 / 16 = 50, 800 / 17 = 47.06 gives 47, and
// 800 / 80 = 10. Fewer pipes stay at 50, and so do zero and negative counts, which must not reach
// a division. At 81 the share would fall below 10, and the expected delay goes up to 20 instead.
INSTANTIATE_TEST_SUITE_P(Table, AnimationDelay,
                         ::testing::Values(TDelayCase{16, 50}, TDelayCase{200, 20}, TDelayCase{0, 50},
                                           TDelayCase{-3, 50}, TDelayCase{1, 50}, TDelayCase{17, 47},
                                           TDelayCase{80, 10}, TDelayCase{81, 20}));

struct TTimerCase {
  bool gas;
  int nodes;
  int interval_ms;
};

class CalculatingTimer : public ::testing::TestWithParam<TTimerCase> {};

TEST_P(CalculatingTimer, FollowsTheFluidAndTheNodeCount) {
  EXPECT_EQ(CalculatingTimerIntervalMs(GetParam().gas, GetParam().nodes), GetParam().interval_ms);
}

// The rows sit on the edges: a liquid system changes after 300 nodes, a gas system after 100 and
// again after 500. The second change for liquids is only bracketed, between 500 and 600. Gas has
// its own limits and times, so 500 nodes give 1500 for a liquid and 1600 for a gas.
INSTANTIATE_TEST_SUITE_P(Table, CalculatingTimer,
                         ::testing::Values(TTimerCase{false, 10, 800}, TTimerCase{false, 300, 800},
                                           TTimerCase{false, 301, 1500}, TTimerCase{false, 350, 1500},
                                           TTimerCase{false, 500, 1500}, TTimerCase{false, 600, 2500},
                                           TTimerCase{true, 100, 1200}, TTimerCase{true, 101, 1600},
                                           TTimerCase{true, 500, 1600}, TTimerCase{true, 501, 2400}));

// ---- The tool buttons of each mode ----

// The table as a string per button: design, results, selection, individual pick.
std::map<std::string, std::string> ModeTable() {
  // Keyed by button name, so the order of the rows in the real table plays no part. Two rows with
  // one name would collapse into the later one, which is why the test below also compares the
  // sizes.
  std::map<std::string, std::string> table;
  for (const TToolButtonModes& row : ToolButtonModeTable()) {
    // The casts rely on the mode values being character codes. The braces join the four characters
    // in this order, so position 3 is the individual pick.
    table[row.Name] = std::string{static_cast<char>(row.Design), static_cast<char>(row.Results),
                                  static_cast<char>(row.Selection), static_cast<char>(row.SelectionIndividualPick)};
  }
  return table;
}

TEST(ToolButtonModes, EveryButtonAsTheModesWantIt) {
  // Read each string by position: "EDEE" for ToolButtonDelete is E in design, D in results, and E
  // in both kinds of selection. A blank is a third value and counts in the comparison, as in "E
  // DD" for ToolButtonText.
  const std::map<std::string, std::string> expected = {
      {"ToolButtonCursorArrow", "EEDE"},
      {"ToolButtonHand1", "EEDD"},
      {"ToolButtonTank1", "EDDD"},
      {"ToolButtonPipeAdd1", "EDDD"},
      {"ToolButtonJoint1", "EDDD"},
      {"ToolButtonPumpAdd1", "EDDD"},
      {"ToolButtonFittingsAdd", "EDDD"},
      {"ToolButtonFlowControlAdd", "EDDD"},
      {"ToolButtonComponentPressureLossAdd", "EDDD"},
      {"ToolButtonDragNode", "EEDD"},
      {"ToolButtonSelection", "EDDD"},
      {"ToolButtonSelection2", "EDDD"},
      {"ToolButtonDemandPressure", "EDDD"},
      {"ToolButtonDemandFlow", "EDDD"},
      {"ToolButtonText", "E DD"},
      {"ToolButtonUndo1", "EDDD"},
      {"ToolButtonRedo1", "EDDD"},
      {"ToolButtonDelete", "EDEE"},
      {"ToolButtonCut", "EDED"},
      {"ToolButtonCopy", "EDED"},
      {"ToolButtonPaste", "EDED"},
      {"ToolButtonMirror", "EDED"},
      {"ToolButtonInvert", "EDED"},
      {"ToolButtonZoomSelection", "EDED"},
      {"ToolButtonAdjustPipes", "EDEE"},
      {"ToolButtonAdjustNodes", "EDEE"},
      {"ToolButtonEditGrid", "ED  "},
      {"ToolButtonIsometric", "EDDD"},
      {"ToolButtonClosePipe", "EDDD"},
      {"ToolButtonZoomIn", "EE  "},
      {"ToolButtonZoomOut", "EE  "},
      {"ScaleComboBox1", "EE  "},
  };
  EXPECT_EQ(ModeTable(), expected);
  // Compares the raw row count with the 32 names: a repeated row would vanish in the map but still
  // make the table 33 long.
  EXPECT_EQ(ToolButtonModeTable().size(), expected.size()) << "no button twice";
}

TEST(ToolButtonModes, TheIndividualPickKeepsDeleteAndAdjustButNotTheClipboard) {
  const std::map<std::string, std::string> table = ModeTable();
  // Uses at() so that a renamed or dropped button throws and fails the test, where indexing could
  // not be used on a const map.
  const auto pick = [&](const char* name) { return table.at(name)[3]; };
  for (const char* name :
       {"ToolButtonDelete", "ToolButtonAdjustPipes", "ToolButtonAdjustNodes", "ToolButtonCursorArrow"}) {
    EXPECT_EQ(pick(name), 'E') << name;
  }
  for (const char* name : {"ToolButtonCut", "ToolButtonCopy", "ToolButtonPaste", "ToolButtonMirror", "ToolButtonInvert",
                           "ToolButtonZoomSelection"}) {
    EXPECT_EQ(pick(name), 'D') << name;
  }
}

// ---- The results key ----

TEST(ResultsKey, TheFirstLabelSwitchSetDecides) {
  TConfigOptions o;
  // All five switches are cleared explicitly, so the test does not depend on the defaults of the
  // options.
  o.ShowPipeFlowRate = o.ShowPipeMassFlowRate = o.ShowPipeGasFlowRate = false;
  o.ShowPipeVelocity = o.ShowPipePressureLoss = false;
  // Every quantity gets a unit of its own, so a text built with the wrong unit cannot match by
  // chance.
  o.UnitOfFlow = unt_L_sec;
  o.UnitOfMassFlow = unt_kg_sec;
  o.UnitOfGasFlow = unt_SCMH;
  o.UnitOfVelocity = unt_m_Sec;
  o.UnitOfPressureLoss = unt_Bar_G;
  EXPECT_FALSE(ResultsKeyText(o).has_value()) << "none set: the key keeps its text";
  // The switches are turned on from the weakest to the strongest and none is turned off again.
  // Each step therefore shows that the new switch outranks all those already on: pressure loss,
  // velocity, gas flow, mass flow, flow.
  o.ShowPipePressureLoss = true;
  EXPECT_EQ(ResultsKeyText(o), "dP = pressure drop in " + GetUnitDisplayNameNoSuffix(unt_Bar_G));
  o.ShowPipeVelocity = true;
  EXPECT_EQ(ResultsKeyText(o), "v = velocity in " + GetUnitDisplayNameNoSuffix(unt_m_Sec));
  o.ShowPipeGasFlowRate = true;
  EXPECT_EQ(ResultsKeyText(o), "gf = flow in " + GetUnitDisplayNameNoSuffix(unt_SCMH));
  o.ShowPipeMassFlowRate = true;
  EXPECT_EQ(ResultsKeyText(o), "mf = flow in " + GetUnitDisplayNameNoSuffix(unt_kg_sec));
  // Flow and velocity both on: the labels show the flow, and so does the key.
  o.ShowPipeFlowRate = true;
  EXPECT_EQ(ResultsKeyText(o), "f = flow in " + GetUnitDisplayNameNoSuffix(unt_L_sec));
}

// ---- The colour key ----

TEST(ColourKey, TheReynoldsKeyHasWholeNumbersAndNoUnit) {
  TNetwork network;
  testing::BuildValidLiquidLine(network);
  // A reference into the network, so the settings below are the ones ColourKeyValues reads.
  TConfigOptions& o = network.ConfigOptions;
  o.ResultsColorItem = TResultsColorItemEnum::ResultsPipeReynoldsNumber;
  // The axis ends differ from the range ends, so a mix-up of the two would show in AxisMax.
  o.ResultsColorItemAxisMinValue = 1000;
  o.ResultsColorItemAxisMaxValue = 250000;
  o.ResultsColorItemMinValue = 2000;
  o.ResultsColorItemMaxValue = 200000;
  const TColourKeyValues v = ColourKeyValues(network);
  EXPECT_TRUE(v.WholeNumbers);
  EXPECT_EQ(v.Title, " Color of " + network.GetResultsColorItemStringsText(o.ResultsColorItem));
  // The unit would be joined on with " in ", so its absence shows that none was added.
  EXPECT_EQ(v.Title.find(" in "), std::string::npos);
  EXPECT_EQ(v.AxisMax, 250000);
  EXPECT_EQ(ColourKeyCanvasDecimals(v), 0);
}

TEST(ColourKey, TotalKIsDimensionlessButKeepsDecimals) {
  TNetwork network;
  testing::BuildValidLiquidLine(network);
  network.ConfigOptions.ResultsColorItem = TResultsColorItemEnum::ResultsPipeTotalK;
  network.ConfigOptions.ResultsColorItemAxisMaxValue = 5.5;
  const TColourKeyValues v = ColourKeyValues(network);
  EXPECT_TRUE(v.Dimensionless);
  // Having no unit is not enough for whole numbers. With the axis top at 5.5 the key keeps the
  // three decimals that the table below gives from 1 up to 10.
  EXPECT_FALSE(v.WholeNumbers);
  EXPECT_EQ(ColourKeyCanvasDecimals(v), 3);
}

struct TDecimalsCase {
  double axisMax;
  int decimals;
};

class ColourKeyDecimals : public ::testing::TestWithParam<TDecimalsCase> {};

TEST_P(ColourKeyDecimals, FollowTheTopOfTheAxis) {
  // Only the top of the axis is set and the other fields keep their defaults, so the result
  // depends on this one number.
  TColourKeyValues v;
  v.AxisMax = GetParam().axisMax;
  EXPECT_EQ(ColourKeyCanvasDecimals(v), GetParam().decimals);
}

// Each power of ten belongs to the band above it and takes one decimal less: 1000 gives 0 while
// 999.9 gives 1, and 1 gives 3 while 0.99 gives 4.
INSTANTIATE_TEST_SUITE_P(Table, ColourKeyDecimals,
                         ::testing::Values(TDecimalsCase{1000, 0}, TDecimalsCase{999.9, 1}, TDecimalsCase{100, 1},
                                           TDecimalsCase{10, 2}, TDecimalsCase{1, 3}, TDecimalsCase{0.99, 4}));

TEST(ColourKey, TheBarCoversTheRangeOnTheAxis) {
  TColourKeyValues v;
  v.AxisMin = 0;
  v.AxisMax = 10;
  v.Min = 2.5;
  v.Max = 7.5;
  // a = Round(0.25 x 216) = 54, b = 54.
  EXPECT_EQ(ColourKeyBar(v, 216).Start, 54);
  // The width is what remains after both ends are cut off: 216 - 54 - 54 = 108.
  EXPECT_EQ(ColourKeyBar(v, 216).Width, 108);
  // Halves go to the even neighbour: 0.25 x 10 = 2.5 -> 2.
  EXPECT_EQ(ColourKeyBar(v, 10).Start, 2);
  // Both cuts round to 2, so 10 - 2 - 2 leaves 6, not the 5 that half of the axis would suggest.
  EXPECT_EQ(ColourKeyBar(v, 10).Width, 6);
  // No span: the whole axis.
  v.AxisMax = 0;
  // The axis now runs from 0 to 0 and a share of it would divide by zero. The ends of 2.5 and 7.5
  // are still set but no longer count.
  EXPECT_EQ(ColourKeyBar(v, 216).Start, 0);
  EXPECT_EQ(ColourKeyBar(v, 216).Width, 216);
}

// ---- The range buttons ----

TConfigOptions Range(double min, double max) {
  TConfigOptions o;
  o.ResultsColorItemAxisMinValue = 0;
  o.ResultsColorItemAxisMaxValue = 100;  // step 5
  o.ResultsColorItemMinValue = min;
  o.ResultsColorItemMaxValue = max;
  return o;
}

void Press(TConfigOptions& o, TColourRangeButton button, int times) {
  // Pressed one step at a time, as each press applies the limits anew to the value the last one
  // left.
  for (int i = 0; i < times; ++i) MoveColourRangeEnd(button, o);
}

TEST(ColourRangeButtons, OneStepIsATwentiethOfTheAxis) {
  TConfigOptions o = Range(20, 80);
  MoveColourRangeEnd(TColourRangeButton::BottomDown, o);
  EXPECT_DOUBLE_EQ(o.ResultsColorItemMinValue, 15);
  MoveColourRangeEnd(TColourRangeButton::BottomUp, o);
  EXPECT_DOUBLE_EQ(o.ResultsColorItemMinValue, 20);
  MoveColourRangeEnd(TColourRangeButton::TopDown, o);
  EXPECT_DOUBLE_EQ(o.ResultsColorItemMaxValue, 75);
  MoveColourRangeEnd(TColourRangeButton::TopUp, o);
  EXPECT_DOUBLE_EQ(o.ResultsColorItemMaxValue, 80);
}

TEST(ColourRangeButtons, TheBottomStopsAtTheAxisAndTheTopAtTheAxis) {
  // Neither end lies on a multiple of the step, so the last move is a short one: 12, 7, 2, then 0
  // rather than -3, and 88, 93, 98, then 100 rather than 103. The remaining presses must change
  // nothing.
  TConfigOptions o = Range(12, 88);
  Press(o, TColourRangeButton::BottomDown, 30);
  EXPECT_DOUBLE_EQ(o.ResultsColorItemMinValue, 0);
  Press(o, TColourRangeButton::TopUp, 30);
  EXPECT_DOUBLE_EQ(o.ResultsColorItemMaxValue, 100);
}

TEST(ColourRangeButtons, NeitherEndReachesTheOther) {
  TConfigOptions o = Range(0, 100);
  // Nineteen presses of 5 reach 95 and the other 21 have no effect. The result is compared with a
  // tolerance because it comes from repeated addition.
  Press(o, TColourRangeButton::BottomUp, 40);
  EXPECT_NEAR(o.ResultsColorItemMinValue, 95, 1e-9) << "one step short of the top";
  EXPECT_DOUBLE_EQ(o.ResultsColorItemMaxValue, 100);

  o = Range(0, 100);
  Press(o, TColourRangeButton::TopDown, 40);
  EXPECT_NEAR(o.ResultsColorItemMaxValue, 5, 1e-9) << "one step short of the bottom";
  EXPECT_DOUBLE_EQ(o.ResultsColorItemMinValue, 0);

  // With the top end lowered the bottom stops one step short of it.
  o = Range(0, 50);
  // The step stays at 5 because it comes from the axis and not from the range, so nine presses
  // reach 45 and the rest do nothing.
  Press(o, TColourRangeButton::BottomUp, 40);
  EXPECT_NEAR(o.ResultsColorItemMinValue, 45, 1e-9);
  EXPECT_LT(o.ResultsColorItemMinValue, o.ResultsColorItemMaxValue);
}

}  // namespace
}  // namespace corvane
