// Results colouring: captions and display order of the colour items, item
// values of pipes and nodes, the range over a solved network (results set by
// hand), display units and conversions, and the three-colour gradient.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engineering/units.h"
#include "network/network.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::BuildGasNetwork;
using testing::BuildNetworkWithClosedPipes;
using testing::BuildTankLoopNetwork;
using testing::TNetworkBuilder;
using testing::TTankLoopIds;
using Item = TResultsColorItemEnum;

// The lowest byte is red and the third is blue, so red is 0x0000FF here, not 0xFF0000.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kBlue = 0xFF0000;

// GoogleTest makes a new fixture object for each test, so options and results set in one test do
// not reach the next.
class NetworkColouring : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  // Members are initialised in the order declared, so network_ must stay above this reference, and
  // n above co.
  TNetwork& n = *network_;
  TConfigOptions& co = n.ConfigOptions;

  // Zone 2 holds a second liquid, as dense as water, for the zone checks.
  void AddSecondZone() {
    TFluid oil;
    oil.SetName("Oil");
    oil.density_kgs_m3 = 870.0;
    // This also raises the zone count to 2, which by itself changes the unit chosen for friction
    // loss.
    TNetworkBuilder(n).SetFluid(2, oil);
  }
};

// ---- Captions and display order ----

struct CaptionCase {
  Item item;
  // Place in the display order, counted from 0: pipe items take 0 to 11 and node items 12 to 14.
  int position;
  const char* caption;
};

// Joins the shared fixture with a parameter, so each row of the table below runs as a test of its
// own on a new network.
class ResultsColorCaptions : public NetworkColouring, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ResultsColorCaptions, PositionAndCaptionInALiquidSystemInMetres) {
  const CaptionCase& c = GetParam();
  // The per-100 caption ends in "100m" because the length unit is left at its starting value,
  // metres.
  BuildTankLoopNetwork(n);
  EXPECT_EQ(n.GetResultsColorItemIndex(c.item), c.position);
  EXPECT_EQ(n.GetResultsColorItemStringsText(c.item), c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    AllItems, ResultsColorCaptions,
    ::testing::Values(
        CaptionCase{Item::ResultsFlow, 0, "Pipe: Flow Rate"},
        CaptionCase{Item::ResultsMassFlow, 1, "Pipe: Mass Flow Rate"},
        CaptionCase{Item::ResultsVelocity, 2, "Pipe: Velocity"},
        CaptionCase{Item::ResultsPipeTotalPressureLossIncludingElevationChange, 3, "Pipe: dP (total pressure loss)"},
        CaptionCase{Item::ResultsPipeTotalPressureLossIncludingElevationChangePer100, 4, "Pipe: dP per 100m"},
        CaptionCase{Item::ResultsPipeFrictionLoss, 5, "Pipe: Friction Loss"},
        CaptionCase{Item::ResultsPipeFrictionLossPer100, 6, "Pipe: Friction Loss per 100m"},
        CaptionCase{Item::ResultsPipeTotalK, 7, "Pipe: Total K"},
        CaptionCase{Item::ResultsPipeFittingsLoss, 8, "Pipe: Fittings Loss"},
        CaptionCase{Item::ResultsPipeReynoldsNumber, 9, "Pipe: Reynold's Number"},
        CaptionCase{Item::ResultsPipeInternalDiameter, 10, "Pipe: Internal Diameter"},
        CaptionCase{Item::ResultsPipeLength, 11, "Pipe: Length"},
        CaptionCase{Item::ResultsPressure, 12, "Node: Pressure"},
        CaptionCase{Item::ResultsHGL, 13, "Node: Head Pressure"},
        CaptionCase{Item::ResultsElevation, 14, "Node: Elevation"}));

TEST_F(NetworkColouring, PerHundredCaptionNamesTheLengthUnitDirectly) {
  BuildTankLoopNetwork(n);
  // Changed after the network is built: the caption is put together from the unit in force when it
  // is asked for.
  co.UnitOfLength = unt_ft;
  EXPECT_EQ(n.GetResultsColorItemStringsText(Item::ResultsPipeTotalPressureLossIncludingElevationChangePer100),
            "Pipe: dP per 100ft");
}

TEST_F(NetworkColouring, AllGasSystemCaptionsSayExitVelocityAndGasFlow) {
  BuildGasNetwork(n);
  // A fatal check, because the captions below mean nothing if the network is not taken as all gas.
  ASSERT_TRUE(n.IsAllGasSystem());
  EXPECT_EQ(n.GetResultsColorItemStringsText(Item::ResultsVelocity), "Pipe: Exit Velocity");
  EXPECT_EQ(n.GetResultsColorItemStringsText(Item::ResultsFlow), "Pipe: Gas Flow Rate");
  // Mass flow keeps the caption it has in a liquid system.
  EXPECT_EQ(n.GetResultsColorItemStringsText(Item::ResultsMassFlow), "Pipe: Mass Flow Rate");
}

// ---- The range over a solved network ----

TEST_F(NetworkColouring, PipeItemRangeKeepsTheFirstExtremeAndItsZone) {
  BuildTankLoopNetwork(n);
  AddSecondZone();
  // Listed by pipe id, so pipes 2 and 4 share the minimum of 0.4 and pipe 6 holds the maximum of
  // 3.0.
  const double velocities[] = {1.0, 0.4, 2.0, 0.4, 0.8, 3.0};
  for (int pipe = 1; pipe <= 6; ++pipe) n.GetPipe(pipe).Velocity_ms = velocities[pipe - 1];
  n.GetPipe(4).FluidZoneIndex = 2;  // ties with pipe 2's minimum, later in link order
  n.GetPipe(6).FluidZoneIndex = 2;
  co.ResultsColorItem = Item::ResultsVelocity;

  n.SetResultsColorItemMinMaxValues();

  EXPECT_DOUBLE_EQ(co.ResultsColorItemMinValue, 0.4);
  // Zone 1 belongs to pipe 2. If a later equal value replaced the minimum, pipe 4 would win the
  // tie and this would be 2.
  EXPECT_EQ(co.ResultsColorItemMinValueFluidZoneIndex, 1);
  EXPECT_DOUBLE_EQ(co.ResultsColorItemMaxValue, 3.0);
  EXPECT_EQ(co.ResultsColorItemMaxValueFluidZoneIndex, 2);
  // The axis limits and their zones are set by the same call and start out equal to the range
  // found.
  EXPECT_DOUBLE_EQ(co.ResultsColorItemAxisMinValue, 0.4);
  EXPECT_DOUBLE_EQ(co.ResultsColorItemAxisMaxValue, 3.0);
  EXPECT_EQ(co.ResultsColorItemAxisMinValueFluidZoneIndex, 1);
  EXPECT_EQ(co.ResultsColorItemAxisMaxValueFluidZoneIndex, 2);
}

TEST_F(NetworkColouring, NodeItemRangeTakesTheZoneOfEachNode) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  AddSecondZone();
  // A node's zone is taken from a pipe joined to it. The end pressure has just pipe 6, so its zone
  // can only be 2.
  n.GetPipe(6).FluidZoneIndex = 2;  // the end pressure's only pipe
  // In node id order: tank, J2, J3, J4, J5, end. The minimum of 0.5 is therefore at the end
  // pressure, in zone 2, and the maximum of 2.0 at the tank, in zone 1.
  const double pressures[] = {2.0, 1.5, 1.2, 1.0, 1.1, 0.5};
  for (int node = 1; node <= 6; ++node) n.GetNode(node).Pressure_Bar_g = pressures[node - 1];
  co.ResultsColorItem = Item::ResultsPressure;

  n.SetResultsColorItemMinMaxValues();

  EXPECT_DOUBLE_EQ(co.ResultsColorItemMinValue, 0.5);
  EXPECT_EQ(co.ResultsColorItemMinValueFluidZoneIndex, 2);
  EXPECT_DOUBLE_EQ(co.ResultsColorItemMaxValue, 2.0);
  EXPECT_EQ(co.ResultsColorItemMaxValueFluidZoneIndex, 1);
  EXPECT_DOUBLE_EQ(n.GetResultsColorNodeItemValue(ids.J3), 1.2);
  EXPECT_DOUBLE_EQ(n.GetResultsColorPipeItemValue(1), 0.0);  // a pipe under a node item
}

TEST_F(NetworkColouring, NodeElevationItem) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  // Elevations come from the builder, so no results need setting: the tank stands at 10 m and the
  // other nodes at 0.
  co.ResultsColorItem = Item::ResultsElevation;
  n.SetResultsColorItemMinMaxValues();
  EXPECT_DOUBLE_EQ(co.ResultsColorItemMinValue, 0.0);
  EXPECT_DOUBLE_EQ(co.ResultsColorItemMaxValue, 10.0);
  EXPECT_DOUBLE_EQ(n.GetResultsColorNodeItemValue(ids.Tank), 10.0);
}

TEST_F(NetworkColouring, AllGasSystemColoursByPressureInsteadOfHead) {
  BuildGasNetwork(n);
  const double pressures[] = {5.0, 4.2, 3.6, 3.0};
  for (int node = 1; node <= 4; ++node) n.GetNode(node).Pressure_Bar_g = pressures[node - 1];
  // Head is chosen on purpose. Finding the range rewrites the option itself to pressure, so the
  // caller's setting is changed and not just the values returned.
  co.ResultsColorItem = Item::ResultsHGL;

  n.SetResultsColorItemMinMaxValues();

  EXPECT_EQ(co.ResultsColorItem, Item::ResultsPressure);
  EXPECT_DOUBLE_EQ(co.ResultsColorItemMinValue, 3.0);
  EXPECT_DOUBLE_EQ(co.ResultsColorItemMaxValue, 5.0);
}

// Counterpart of the gas case: in a liquid system the same call must leave the chosen item alone.
TEST_F(NetworkColouring, LiquidSystemKeepsTheHeadItem) {
  BuildTankLoopNetwork(n);
  co.ResultsColorItem = Item::ResultsHGL;
  n.SetResultsColorItemMinMaxValues();
  EXPECT_EQ(co.ResultsColorItem, Item::ResultsHGL);
}

TEST_F(NetworkColouring, ClosedPipesGiveNoPressureDropAndAreNotVisited) {
  BuildNetworkWithClosedPipes(n);  // pipes 3 and 7 closed
  // Pressures fall by 1 bar per node id, from 6 at the tank to 1 at the end. Pipe 3 spans nodes 3
  // and 4, so if it were open it would show 1.0 instead of 0.
  for (int node = 1; node <= 6; ++node) n.GetNode(node).Pressure_Bar_g = 7.0 - node;
  co.ResultsColorItem = Item::ResultsPipeTotalPressureLossIncludingElevationChange;
  EXPECT_DOUBLE_EQ(n.GetResultsColorPipeItemValue(3), 0.0);
  EXPECT_DOUBLE_EQ(n.GetResultsColorPipeItemValue(2), 1.0);  // J2 (5 bar g) to J3 (4 bar g)
  co.ResultsColorItem = Item::ResultsPipeTotalPressureLossIncludingElevationChangePer100;
  // Pipe 7 runs from J3 (4 bar g) to the end (1 bar g) over 80 m. Counted as open it would give 3
  // / 80 x 100 = 3.75.
  EXPECT_DOUBLE_EQ(n.GetResultsColorPipeItemValue(7), 0.0);
  EXPECT_DOUBLE_EQ(n.GetResultsColorPipeItemValue(2), 1.0 / 30.0 * 100.0);  // pipe 2 is 30 m long

  // Each velocity equals the pipe's id. Closed pipe 3 lies inside the range and would not show,
  // but pipe 7 would lift the maximum from 6 to 7.
  for (int pipe = 1; pipe <= 7; ++pipe) n.GetPipe(pipe).Velocity_ms = pipe;
  co.ResultsColorItem = Item::ResultsVelocity;
  n.SetResultsColorItemMinMaxValues();
  EXPECT_DOUBLE_EQ(co.ResultsColorItemMinValue, 1.0);
  EXPECT_DOUBLE_EQ(co.ResultsColorItemMaxValue, 6.0);  // pipe 7 (closed) is left out
}

TEST_F(NetworkColouring, EmptyNetworkLeavesTheStartingRangeAndTheZones) {
  // Unusual zone numbers, set beforehand, show that the call leaves them as they were and copies
  // them to the axis zones.
  co.ResultsColorItemMinValueFluidZoneIndex = 3;
  co.ResultsColorItemMaxValueFluidZoneIndex = 4;
  co.ResultsColorItem = Item::ResultsFlow;
  n.SetResultsColorItemMinMaxValues();
  // With no pipe to visit, the range keeps its starting limits, with the minimum far above the
  // maximum, so the first real value would replace both.
  EXPECT_EQ(co.ResultsColorItemMinValue, 1e9);
  EXPECT_EQ(co.ResultsColorItemMaxValue, -1e9);
  EXPECT_EQ(co.ResultsColorItemAxisMinValueFluidZoneIndex, 3);
  EXPECT_EQ(co.ResultsColorItemAxisMaxValueFluidZoneIndex, 4);
  // The inverted range contains no value, so the colour is 0 instead of one of the three gradient
  // colours.
  EXPECT_EQ(n.GetColorFromItemMinMaxValues(0.0), 0u);
}

// ---- Pipe item values ----

// Water of 998 kg/m³, g = 9.80665 m/s²: 1 m of water is 998 x 9.80665 / 1e5 bar
// (figures below computed separately with python3).
TEST_F(NetworkColouring, FrictionLossPerHundredOnAFiftyMetrePipe) {
  BuildTankLoopNetwork(n);  // pipe 4 is 50 m
  TPipe& pipe = n.GetPipe(4);
  // The loss is stored as metres of the fluid and returned in bar: 1.25 x 0.097870367 =
  // 0.12233795875. Per 100 m it is 1.25 / 50 x 100 = 2.5 m, twice as much.
  pipe.PipeFrictionLoss_mHd_Fluid = 1.25;
  co.ResultsColorItem = Item::ResultsPipeFrictionLoss;
  EXPECT_NEAR(n.GetResultsColorPipeItemValue(4), 0.12233795875, 1e-12);
  co.ResultsColorItem = Item::ResultsPipeFrictionLossPer100;
  EXPECT_NEAR(n.GetResultsColorPipeItemValue(4), 0.2446759175, 1e-12);
  // Asking for the per-100 value also stores it on the pipe, in metres of fluid, so this check
  // must follow the call above.
  EXPECT_DOUBLE_EQ(pipe.PipeFrictionLoss_mHd_Fluid_per100, 2.5);
}

TEST_F(NetworkColouring, PipeOfNoLengthGivesZeroPerHundred) {
  BuildTankLoopNetwork(n);
  TPipe& pipe = n.GetPipe(4);
  pipe.Length_m = 0;
  pipe.PipeFrictionLoss_mHd_Fluid = 1.25;
  // A stale figure. It must be overwritten with 0, not merely left out of the returned value.
  pipe.PipeFrictionLoss_mHd_Fluid_per100 = 7;
  // Node 4 is one end of pipe 4, so the total loss per 100 m is also asked for with a pressure set
  // on a pipe of no length.
  n.GetNode(4).Pressure_Bar_g = 2.0;
  co.ResultsColorItem = Item::ResultsPipeFrictionLossPer100;
  EXPECT_EQ(n.GetResultsColorPipeItemValue(4), 0.0);
  EXPECT_EQ(pipe.PipeFrictionLoss_mHd_Fluid_per100, 0.0);
  co.ResultsColorItem = Item::ResultsPipeTotalPressureLossIncludingElevationChangePer100;
  EXPECT_EQ(n.GetResultsColorPipeItemValue(4), 0.0);
}

TEST_F(NetworkColouring, PlainPipeItems) {
  BuildTankLoopNetwork(n);
  TPipe& pipe = n.GetPipe(2);
  pipe.FlowUncompressed_m3s = 0.02;
  pipe.ReynoldsNumber = 123456;
  // Values are in base units: m³/s, kg/s and metres. Mass flow is 0.02 x 998 = 19.96 kg/s, and
  // total K is 0 because the pipe has no fittings.
  struct {
    Item item;
    double value;
  } const cases[] = {
      {Item::ResultsFlow, 0.02},
      {Item::ResultsMassFlow, 0.02 * 998.0},
      {Item::ResultsPipeReynoldsNumber, 123456},
      {Item::ResultsPipeInternalDiameter, 0.1},
      {Item::ResultsPipeLength, 30.0},
      {Item::ResultsPipeTotalK, 0.0},
  };
  for (const auto& c : cases) {
    co.ResultsColorItem = c.item;
    // The streamed number tells which item failed, as the cases share one loop.
    EXPECT_DOUBLE_EQ(n.GetResultsColorPipeItemValue(2), c.value) << static_cast<int>(c.item);
  }
}

// Natural gas of 0.68 kg/m³ at 0 bar g and 15 °C is at the standard state of
// the metric preset, so 0.5 m³/s carries 0.34 kg/s = 0.5 x 3600 = 1800 SCMH.
// The exit velocity of pipe 1 from 5 to 3 bar g: see the gas velocity tests
// (16.0731323578509 m/s, python3).
TEST_F(NetworkColouring, AllGasPipeItemsAreGasFlowAndExitVelocity) {
  BuildGasNetwork(n);
  n.GetNode(1).Pressure_Bar_g = 5.0;
  n.GetNode(2).Pressure_Bar_g = 3.0;
  TPipe& pipe = n.GetPipe(1);
  pipe.FlowUncompressed_m3s = 0.5;
  // A decoy: in an all-gas system the velocity is worked out from the pressures at the pipe's
  // ends, so 99 must not come back.
  pipe.Velocity_ms = 99;
  co.ResultsColorItem = Item::ResultsFlow;
  EXPECT_NEAR(n.GetResultsColorPipeItemValue(1), 1800.0, 1e-9);
  co.ResultsColorItem = Item::ResultsVelocity;
  EXPECT_NEAR(n.GetResultsColorPipeItemValue(1), 16.0731323578509, 1e-10);
  EXPECT_EQ(n.GetResultsColorItemUnit(Item::ResultsVelocity), unt_m_Sec);
  // The item has to be set back to flow first, because the unit and the conversion follow the
  // current item.
  co.ResultsColorItem = Item::ResultsFlow;
  EXPECT_EQ(n.GetResultsColorItemUnit(Item::ResultsFlow), unt_SCMH);
  // The gas flow item is already in SCMH, so converting it to SCMH leaves 1800 unchanged.
  EXPECT_NEAR(n.GetResultsColorItemConvertedValue(1800.0, 1), 1800.0, 1e-9);
}

// ---- Units and conversions ----

TEST_F(NetworkColouring, UnitFollowsTheCurrentItemAndTheZoneCount) {
  BuildTankLoopNetwork(n);
  // The two units differ so that the result shows which option was read.
  co.UnitOfPressureLoss = unt_m_hd_fluid;
  co.UnitOfPressure = unt_Psi_G;
  co.ResultsColorItem = Item::ResultsPipeFrictionLoss;
  EXPECT_EQ(n.GetResultsColorItemUnit(Item::ResultsPressure), unt_m_hd_fluid);  // argument not consulted
  AddSecondZone();
  // With two zones, friction loss is shown in the pressure unit. A metre of fluid stands for a
  // different pressure in each fluid, so head would not compare across zones.
  EXPECT_EQ(n.GetResultsColorItemUnit(Item::ResultsPipeFrictionLoss), unt_Psi_G);
  co.ResultsColorItem = Item::ResultsMassFlow;
  EXPECT_EQ(n.GetResultsColorItemUnit(Item::ResultsMassFlow), co.UnitOfMassFlow);
  co.ResultsColorItem = Item::ResultsPipeTotalK;
  // Total K has no unit, and the flow unit is what comes back for it.
  EXPECT_EQ(n.GetResultsColorItemUnit(Item::ResultsPipeTotalK), co.UnitOfFlow);
}

// 1 bar = 14.50377 psi; 1 kg/s = 3600 kg/h; 10 m of water (998 kg/m³) =
// 0.97870367 bar.
TEST_F(NetworkColouring, ConvertedValuesInDisplayUnits) {
  BuildTankLoopNetwork(n);
  co.UnitOfPressure = unt_Psi_G;
  co.UnitOfMassFlow = unt_kg_hour;
  // The head item follows this unit and not the pressure unit: 10 m comes out in bar below
  // although pressures are in psi.
  co.UnitOfPressureLoss = unt_Bar_G;
  co.ResultsColorItem = Item::ResultsPressure;
  EXPECT_NEAR(n.GetResultsColorItemConvertedValue(2.0, 1), 29.00755, 1e-5);
  co.ResultsColorItem = Item::ResultsMassFlow;
  EXPECT_NEAR(n.GetResultsColorItemConvertedValue(0.5, 1), 1800.0, 1e-9);
  co.ResultsColorItem = Item::ResultsHGL;
  EXPECT_NEAR(n.GetResultsColorItemConvertedValue(10.0, 1), 0.97870367, 1e-12);
  co.ResultsColorItem = Item::ResultsPipeReynoldsNumber;
  // An item with no conversion gives 0, not the value passed in, so a caller cannot use this
  // result to display a Reynolds number.
  EXPECT_EQ(n.GetResultsColorItemConvertedValue(5000.0, 1), 0.0);
}

TEST_F(NetworkColouring, ConversionWithAZoneNeverFoundUsesZoneOne) {
  BuildTankLoopNetwork(n);
  co.UnitOfPressureLoss = unt_Bar_G;
  co.ResultsColorItem = Item::ResultsHGL;
  // The second argument is the fluid zone. Zone 0 gives the same figure as zone 1 in the test
  // above, so the density used is water's 998 kg/m³.
  EXPECT_NEAR(n.GetResultsColorItemConvertedValue(10.0, 0), 0.97870367, 1e-12);
}

// ---- The gradient ----

struct GradientCase {
  // The low end maps to the first colour, the midpoint to the second and the high end to the
  // third. For -4 to 4, the value -3 is a quarter of the way to the midpoint: 255 x 0.25 is cut to
  // 63, giving green 0x3F and red 255 - 63 = 0xC0.
  double low, high, value;
  TColor colour;
};

class ResultsColorGradient : public NetworkColouring, public ::testing::WithParamInterface<GradientCase> {};

TEST_P(ResultsColorGradient, RedGreenBlue) {
  const GradientCase& c = GetParam();
  co.ResultsColor1 = kRed;
  co.ResultsColor2 = kGreen;
  co.ResultsColor3 = kBlue;
  // Values outside the range, NaN and an inverted range all give 0. When low equals high, that one
  // value gives the first colour, with no division by a zero width.
  EXPECT_EQ(n.GetColorFromGradient(c.low, c.high, c.value), c.colour) << c.low << " " << c.high << " " << c.value;
}

// Halfway up each half: 255 x 0.5 = 127.5 is cut to 127, so the falling
// channel keeps 255 - 127 = 128 and the rising one reaches 127.
INSTANTIATE_TEST_SUITE_P(EndsMiddleAndOutside, ResultsColorGradient,
                         ::testing::Values(GradientCase{0, 10, 0, kRed},                                      //
                                           GradientCase{0, 10, 5, kGreen},                                    //
                                           GradientCase{0, 10, 10, kBlue},                                    //
                                           GradientCase{0, 10, 2.5, 0x007F80},                                //
                                           GradientCase{0, 10, 7.5, 0x7F8000},                                //
                                           GradientCase{0, 10, -0.001, 0},                                    //
                                           GradientCase{0, 10, 10.001, 0},                                    //
                                           GradientCase{0, 10, std::numeric_limits<double>::quiet_NaN(), 0},  //
                                           GradientCase{3, 3, 3, kRed},                                       //
                                           GradientCase{3, 3, 3.1, 0},                                        //
                                           GradientCase{-4, 4, 0, kGreen},                                    //
                                           GradientCase{-4, 4, -3, 0x003FC0},                                 //
                                           GradientCase{1e9, -1e9, 0, 0}));

// Independently of the code: with colours $123456, $ABCDEF, $00FF10 and the
// range 0..100, the value 30 is t = 0.6 of the way from the first to the
// second: red 0x56 + trunc(0x99 x 0.6) = 86 + 91, green 0x34 + trunc(0x99 x 0.6)
// = 52 + 91, blue 0x12 + trunc(0x99 x 0.6) = 18 + 91 -> $6D8FB1; the value 80
// is t = 0.6 from the second to the third: red 0xEF + trunc(-0xDF x 0.6) =
// 239 - 133, green 0xCD + trunc(0x32 x 0.6) = 205 + 30, blue 0xAB + trunc(-0xAB
// x 0.6) = 171 - 102 -> $45EB6A.
TEST_F(NetworkColouring, GradientOfMixedColours) {
  // The three bytes differ within each colour, so a mix-up of channels shows, which pure red,
  // green and blue could partly hide.
  co.ResultsColor1 = 0x123456;
  co.ResultsColor2 = 0xABCDEF;
  co.ResultsColor3 = 0x00FF10;
  EXPECT_EQ(n.GetColorFromGradient(0, 100, 30), 0x6D8FB1u);
  // Falling channels are cut toward zero: -223 x 0.6 = -133.8 becomes -133, so red is 106 (0x6A).
  // Rounding down would give 105.
  EXPECT_EQ(n.GetColorFromGradient(0, 100, 80), 0x45EB6Au);
}

TEST_F(NetworkColouring, ItemColourUsesTheFoundRange) {
  co.ResultsColor1 = kRed;
  co.ResultsColor2 = kGreen;
  co.ResultsColor3 = kBlue;
  // The range is written straight into the options, without a search over the network, so the test
  // covers just the step from stored range to colour.
  co.ResultsColorItemMinValue = 2;
  co.ResultsColorItemMaxValue = 4;
  EXPECT_EQ(n.GetColorFromItemMinMaxValues(2), kRed);
  EXPECT_EQ(n.GetColorFromItemMinMaxValues(3), kGreen);
  EXPECT_EQ(n.GetColorFromItemMinMaxValues(4), kBlue);
  // Just below the minimum the colour is 0; the value is not pulled up to the first colour.
  EXPECT_EQ(n.GetColorFromItemMinMaxValues(1.9), 0u);
}

}  // namespace
}  // namespace corvane
