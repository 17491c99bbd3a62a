/*
 * Checks the flow and loss grid of a component's pressure curve both ways: typed text is validated
 * and read into curve points, and stored points are written back as text. Cells are strings in the
 * display units, while points hold flows in m³/s and kg/s and losses as a head, so the fluid
 * density goes into each read and show. A flag on the component says whether its losses are heads
 * of water or of the fluid itself, and the tests follow stored values through changes of that
 * flag. Expected texts are compared whole, so a change of wording or of a line break fails here.
 */
#include "itemdialogs/core/component_curve_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engineering/unit_display.h"

namespace corvane {
namespace {

// Fills the grid from row 1, with the flow in column 0 and the loss in column 1, so row n holds
// curve point n - 1. Rows not given keep their default empty text.
TCurveGridCells Grid(std::initializer_list<std::pair<const char*, const char*>> rows) {
  TCurveGridCells cells;
  int row = 1;
  for (const auto& [flow, loss] : rows) {
    cells[static_cast<std::size_t>(row)][0] = flow;
    cells[static_cast<std::size_t>(row)][1] = loss;
    ++row;
  }
  return cells;
}

constexpr const char* kTooFew =
    "At least 3 points on the component pressure curve must be specified.\r\rPlease enter additional values in grid.";
constexpr const char* kBlankRow =
    "Component pressure points cannot contain a blank row between two completed rows.\r\rCheck your entry and adjust "
    "the values.";

// One grid and the whole result expected of it. firstBlankRow counts from 1 and is expected on a
// pass too: three good points give 4, eight give 9.
struct TGridCase {
  const char* name;
  TCurveGridCells cells;
  bool valid;
  int firstBlankRow;
  std::string message;
};

class CurveGridCheck : public ::testing::TestWithParam<TGridCase> {};

TEST_P(CurveGridCheck, GivesTheRefusalOfTheFirstFault) {
  const TGridCase& c = GetParam();
  const TCurveGridCheck check = CheckCurveGrid(c.cells);
  EXPECT_EQ(check.Valid, c.valid);
  EXPECT_EQ(check.FirstBlankRow, c.firstBlankRow);
  EXPECT_EQ(check.ErrorMessage, c.message);
}

// Flows must rise strictly, so 10 after 10 is refused at point 3, while losses may stay level, so
// 1 after 1 passes. TwoRowsOutOfOrder gets the too-few text although its loss falls from 5 to 1,
// so the count is judged before the order. In OnlyTheFixedZero a lone flow is enough to make row 1
// not blank, which puts the first blank row at 2. LetterInLoss expects 9 although row 4 is already
// blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveGridCheck,
    ::testing::Values(
        TGridCase{"EqualLossesPass", Grid({{"0", "0"}, {"10", "1"}, {"20", "1"}}), true, 4, ""},
        TGridCase{"EqualFlowsRefusedAtPoint3", Grid({{"0", "0"}, {"10", "1"}, {"10", "2"}}), false, 4,
                  "The flow points entered must always be increasing in value.\r\rPlease re-enter the flow value in "
                  "grid for point 3."},
        TGridCase{"FallingLossRefused", Grid({{"0", "2"}, {"10", "1"}, {"20", "3"}}), false, 4,
                  "The component loss points entered must always be increasing with increased flow.\r\rPlease "
                  "re-enter the loss value in grid for point 2."},
        TGridCase{"GapAtRow3", Grid({{"0", "0"}, {"10", "1"}, {"", ""}, {"30", "3"}}), false, 3, kBlankRow},
        TGridCase{"TwoRowsOutOfOrder", Grid({{"0", "5"}, {"-", "1"}}), false, 3, kTooFew},
        TGridCase{"OnlyTheFixedZero", Grid({{"0", ""}}), false, 2, kTooFew},
        TGridCase{"LetterInLoss", Grid({{"0", "0"}, {"10", "1x"}, {"20", "3"}}), false, 9,
                  "Component pressure data for row 2 column 2 is not valid.\r\rCheck your entries and adjust the "
                  "values to valid numbers."},
        TGridCase{
            "EightPoints",
            Grid({{"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}, {"7", "7"}}),
            true, 9, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Empty means exactly a "0" flow with no loss in row 1. A first row with the zero missing counts
// as changed, not as empty.
TEST(CurveGridEmpty, OnlyTheFixedZeroCounts) {
  EXPECT_TRUE(IsCurveGridEmpty(Grid({{"0", ""}})));
  EXPECT_FALSE(IsCurveGridEmpty(Grid({{"0", "1"}})));
  EXPECT_FALSE(IsCurveGridEmpty(Grid({{"", ""}})));
}

TEST(CurveGridRead, LitresPerSecondOfWaterBecomeCubicMetresAndMetresOfFluid) {
  TComponentPressure c;
  c.CurvePoints.FlowDisplayUnit = unt_L_sec;
  c.CurvePoints.LossDisplayUnit = unt_Bar_G;
  // Losses are held as metres of the fluid, so the expected head below is divided by the fluid's
  // density and not by that of water.
  c.SetPressureLoss_Stored_mH2O = false;
  std::string message;
  ASSERT_TRUE(ReadCurveGrid(Grid({{"0", "0"}, {"10", "1"}, {"20", "2"}}), {}, c, 1000, message)) << message;
  ASSERT_EQ(c.CurvePoints.PointsCount, 3);
  // 10 l/s is 0.01 m³/s, and at 1000 kg/m³ that is 10 kg/s; the read fills both flows from the one
  // cell.
  EXPECT_DOUBLE_EQ(c.CurvePoints.Points[1].Flow_m3s, 0.01);
  EXPECT_DOUBLE_EQ(c.CurvePoints.Points[1].Flow_kgs, 10);
  // 1 bar of a fluid of 1000 kg/m³ is 100000 / (1000 × 9.80665) m.
  EXPECT_NEAR(c.CurvePoints.Points[1].Loss_mHd, 100000 / (1000 * 9.80665), 1e-9);
}

// 7200 kg/h is 2 kg/s, and dividing by 800 kg/m³ gives 0.0025 m³/s.
TEST(CurveGridRead, MassFlowsGoThroughTheDensity) {
  TComponentPressure c;
  c.CurvePoints.UseMassFlow = true;
  c.CurvePoints.FlowDisplayUnit = unt_kg_hour;
  c.CurvePoints.LossDisplayUnit = unt_m_hd_fluid;
  std::string message;
  ASSERT_TRUE(ReadCurveGrid(Grid({{"0", "0"}, {"3600", "1"}, {"7200", "2"}}), {}, c, 800, message));
  EXPECT_DOUBLE_EQ(c.CurvePoints.Points[2].Flow_m3s, 2.0 / 800);
}

TEST(CurveGridRead, ANegativeCellFailsWithItsRowAndKeepsTheCurve) {
  TComponentPressure c;
  // A curve of one point beforehand shows whether a failed read touches it: the count must still
  // be 1, neither 0 nor 3.
  c.AddCurvePointFlowm3s(0, 0, 1000);
  std::string message;
  // Losses of -1, 0 and 1 rise properly, so the sign alone causes the refusal.
  EXPECT_FALSE(ReadCurveGrid(Grid({{"0", "-1"}, {"10", "0"}, {"20", "1"}}), {}, c, 1000, message));
  EXPECT_EQ(message,
            "Component Pressure data for row 1 is not valid.\r\rCheck your entries and adjust the values to valid "
            "numbers.");
  EXPECT_EQ(c.CurvePoints.PointsCount, 1);
}

// A curve of three points whose values show rounded: 0, 0.00123456789 and
// 0.00234567891 m³/s, 0, 1.23456789 and 2.3456789 m of the fluid.
TComponentPressure RoundedCurve(bool massFlow) {
  TComponentPressure c;
  c.CurvePoints.UseMassFlow = massFlow;
  // The unit has to match the flag: a mass unit with UseMassFlow, a volume unit without it.
  c.CurvePoints.FlowDisplayUnit = massFlow ? unt_kg_min : unt_L_min;
  c.CurvePoints.LossDisplayUnit = unt_m_hd_fluid;
  c.SetPressureLoss_Stored_mH2O = false;
  c.AddCurvePointFlowm3s(0, 0, 998);
  c.AddCurvePointFlowm3s(0.00123456789, 1.23456789, 998);
  c.AddCurvePointFlowm3s(0.00234567891, 2.3456789, 998);
  return c;
}

class CurveGridReadShown : public ::testing::TestWithParam<bool> {};

// Cells carry fewer digits than the points, so reading them all back would round a curve nobody
// edited. A cell whose text equals what was shown keeps the stored value; only a changed cell is
// parsed. Runs for volume and mass flows.
TEST_P(CurveGridReadShown, ACellStillShowingItsPointKeepsItsValueAndATypedOneIsRead) {
  TComponentPressure c = RoundedCurve(GetParam());
  const TComponentPressure given = c;
  TCurveGridCells cells = CurveGridFromComponent(c, 998);
  // Taken before the edit below. Taken after it, "3.5" would itself count as shown and the old
  // loss would stay.
  const TCurveGridShown shown = CurveGridShown(cells);
  cells[3][1] = "3.5";
  std::string message;
  ASSERT_TRUE(ReadCurveGrid(cells, shown, c, 998, message)) << message;
  ASSERT_EQ(c.CurvePoints.PointsCount, 3);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(c.CurvePoints.Points[i].Flow_m3s, given.CurvePoints.Points[i].Flow_m3s) << i;
    EXPECT_DOUBLE_EQ(c.CurvePoints.Points[i].Flow_kgs, given.CurvePoints.Points[i].Flow_kgs) << i;
  }
  // Exact equality, because this loss must be carried over and not parsed again from its text.
  EXPECT_EQ(c.CurvePoints.Points[1].Loss_mHd, 1.23456789);
  EXPECT_DOUBLE_EQ(c.CurvePoints.Points[2].Loss_mHd, 3.5);
  // Read with nothing shown, the same cells give the rounded values.
  TComponentPressure typed = given;
  ASSERT_TRUE(ReadCurveGrid(CurveGridFromComponent(given, 998), {}, typed, 998, message));
  // 1.23456789 shows with three decimals as 1.235, and with nothing shown to compare against that
  // text becomes the value.
  EXPECT_DOUBLE_EQ(typed.CurvePoints.Points[1].Loss_mHd, 1.235);
}

INSTANTIATE_TEST_SUITE_P(Flows, CurveGridReadShown, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "OfMass" : "OfVolume");
});

// Changing how losses are held converts the fixed loss and the curve's points together. At 850
// kg/m³ a fluid head is multiplied by 0.85 to become a head of water, so 4.56789 m becomes about
// 3.8827 m.
TEST(CurveLosses, HeldInWaterAndBackKeepTheirValues) {
  TComponentPressure c = RoundedCurve(false);
  c.FixedPressureLoss_mHd = 4.56789;
  HoldLossesInWater(c, true, 850);
  EXPECT_TRUE(c.SetPressureLoss_Stored_mH2O);
  EXPECT_NEAR(c.FixedPressureLoss_mHd, ConvertGaugePressureUnit(unt_m_hd_fluid, unt_m_H2O, 4.56789, 850), 1e-15);
  EXPECT_NEAR(c.CurvePoints.Points[2].Loss_mHd, ConvertGaugePressureUnit(unt_m_hd_fluid, unt_m_H2O, 2.3456789, 850),
              1e-15);
  // Asking for the state already held must change nothing. Were the losses scaled a second time,
  // the single call back would leave them at 0.85 of their start.
  HoldLossesInWater(c, true, 850);
  HoldLossesInWater(c, false, 850);
  EXPECT_FALSE(c.SetPressureLoss_Stored_mH2O);
  // The tolerance is relative and only a few last bits wide, room for the rounding of one
  // multiplication and one division.
  EXPECT_NEAR(c.FixedPressureLoss_mHd, 4.56789, 4.56789 * 1e-15);
  EXPECT_NEAR(c.CurvePoints.Points[1].Loss_mHd, 1.23456789, 1.23456789 * 1e-15);
}

TEST(CurveGridShow, LitresPerSecondToKilogramsPerHourGoesThroughKilogramsPerSecond) {
  TComponentPressure c;
  c.CurvePoints.FlowDisplayUnit = unt_L_sec;
  std::string message;
  ASSERT_TRUE(ReadCurveGrid(Grid({{"0", "0"}, {"10", "1"}, {"20", "2"}}), {}, c, 850, message));
  // Only the display settings change here; the stored points stay as read, and the grid must
  // follow the new unit.
  c.CurvePoints.FlowDisplayUnit = unt_kg_hour;
  c.CurvePoints.UseMassFlow = true;
  const TCurveGridCells cells = CurveGridFromComponent(c, 850);
  // Zero is written without decimals, in the same form that the empty-grid test expects in row 1.
  EXPECT_EQ(cells[1][0], "0");
  // 10 l/s × 0.85 kg/l × 3600 s/h.
  EXPECT_EQ(cells[2][0], "30600.0000");
  EXPECT_EQ(cells[3][0], "61200.0000");
  EXPECT_EQ(cells[2][1], "1.000");
  // Rows past the last point stay empty.
  EXPECT_TRUE(cells[4][0].empty());
}

// Metres of water turn into millimetres and feet of water into inches; a unit without such a twin,
// like bar, comes back unchanged.
TEST(CurveGridShow, WaterHeadUnitsShowInTheListsSmallerTwin) {
  EXPECT_EQ(CurveLossListUnit(unt_m_H2O), unt_mm_H2O);
  EXPECT_EQ(CurveLossListUnit(unt_ft_H2O), unt_in_H2O);
  EXPECT_EQ(CurveLossListUnit(unt_Bar_G), unt_Bar_G);
}

// A new component's curve in the network's units: where the lists hold them,
// with its fixed loss kept through the change of how losses are held.
struct TStartUnitsCase {
  const char* name;
  TUnit networkFlow;
  TUnit networkLoss;
  TUnit flow;
  bool massFlow;
  TUnit loss;
  // True for gauge pressures and water heads, false for heads of the fluid.
  bool storedWater;
};

class CurveStartUnits : public ::testing::TestWithParam<TStartUnitsCase> {};

TEST_P(CurveStartUnits, TakesTheNetworksUnitsTheListsHold) {
  const TStartUnitsCase& u = GetParam();
  TComponentPressure c;
  c.FixedPressureLoss_mHd = 2;  // m of a fluid of 850 kg/m³: 1.7 m of water
  StartCurveInUnits(c, u.networkFlow, u.networkLoss, 850);
  EXPECT_EQ(c.CurvePoints.FlowDisplayUnit, u.flow);
  EXPECT_EQ(c.CurvePoints.UseMassFlow, u.massFlow);
  EXPECT_EQ(c.CurvePoints.LossDisplayUnit, u.loss);
  EXPECT_EQ(c.SetPressureLoss_Stored_mH2O, u.storedWater);
  // The 2 m set before the call must be converted when the holding changes to water, and left
  // alone otherwise.
  EXPECT_NEAR(c.FixedPressureLoss_mHd, u.storedWater ? 1.7 : 2, 1e-9);
  const std::array<std::string, 2> titles = CurveGridTitles(c.CurvePoints);
  EXPECT_EQ(titles[0], GetUnitDisplayName(u.flow));
  EXPECT_EQ(titles[1], GetUnitDisplayName(u.loss));
}

// KilogramsPerHour also turns mass flow on. In UnitsTheListsLack both units fall back, to m³/s and
// metres of the fluid.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveStartUnits,
    ::testing::Values(
        TStartUnitsCase{"UsGallonsFeet", unt_gpm_USA, unt_ft_hd_fluid, unt_gpm_USA, false, unt_ft_hd_fluid, false},
        TStartUnitsCase{"LitresBar", unt_L_sec, unt_Bar_G, unt_L_sec, false, unt_Bar_G, true},
        TStartUnitsCase{"KilogramsPerHour", unt_kg_hour, unt_kPa_G, unt_kg_hour, true, unt_kPa_G, true},
        TStartUnitsCase{"MetresOfWaterAsTheListShowsThem", unt_m3_hour, unt_m_H2O, unt_m3_hour, false, unt_mm_H2O,
                        true},
        TStartUnitsCase{"UnitsTheListsLack", unt_MGD_USA, unt_Pa_G, unt_m3_sec, false, unt_m_hd_fluid, false}),
    [](const ::testing::TestParamInfo<TStartUnitsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
