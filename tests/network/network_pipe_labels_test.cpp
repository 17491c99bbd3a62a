// The label along a pipe in design and results mode, and the pump symbol's
// place on its pipe from a dropped point and from its stored position.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engineering/number_format.h"
#include "network/network.h"
#include "network_builder.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;

// Tank T1 (2.0 bar g) -> pipe 1 "  Main " -> joint J2 (1.5 bar g), water in
// zone 1; an inner diameter of 0.1 m, a length of 12.34 m, a solved flow of
// 0.01 m³/s at 1.2732 m/s, in metric display units.
class PipeLabelFixture {
 protected:
  PipeLabelFixture() {
    // The expected labels are written with a decimal point, so the separator is set here rather
    // than left to whatever was in force before.
    SetDecimalSeparator('.');
    const int tank = b.Tank(400, 400);
    const int joint = b.Joint(800, 400);
    // The first pipe the builder makes in this network, so its label reads "(1)". Tests that build
    // further pipes must use the id returned for those, not pipeId.
    pipeId = b.Pipe(tank, joint, 12.34, 0.1);
    TPipe& pipe = n.GetPipe(pipeId);
    // The spaces around the name are deliberate: the expected labels hold "Main" without them, so
    // a lost trim shows up at once.
    pipe.SetName("  Main ");
    // The results labels follow from these values: 0.01 m³/s is 10 L/s, times a density of 998
    // gives 9.98 kg/s, and the node pressures 2.0 and 1.5 leave a loss of 0.5 bar.
    pipe.FlowUncompressed_m3s = 0.01;
    pipe.Velocity_ms = 1.2732;
    // Entry and exit velocities differ from each other and from Velocity_ms, so a label that reads
    // the wrong field cannot match.
    pipe.EntryVelocity_ms = 10.5;
    pipe.ExitVelocity_ms = 12.25;
    n.GetNode(tank).Pressure_Bar_g = 2.0;
    n.GetNode(joint).Pressure_Bar_g = 1.5;
    n.ZoneFluid(1).density_kgs_m3 = 998.0;
    TConfigOptions& co = n.ConfigOptions;
    co.SetMetricUnits();
    co.UnitOfDiameter = unt_mm;
    co.UnitOfLength = unt_m;
    co.UnitOfFlow = unt_L_sec;
    co.UnitOfMassFlow = unt_kg_sec;
    co.UnitOfVelocity = unt_m_Sec;
    co.UnitOfPressureLoss = unt_Bar_G;
    co.OverrideDecimalsOnSystemDrawing = false;
    // Walks the switches through pointers to members and turns each one off, so a label holds only
    // what a test asks for, whatever a new network starts with.
    for (bool TConfigOptions::*flag :
         {&TConfigOptions::ShowPipeId, &TConfigOptions::ShowPipeName, &TConfigOptions::ShowPipeDiam,
          &TConfigOptions::ShowPipeLength, &TConfigOptions::ShowPipeFlowRate, &TConfigOptions::ShowPipeMassFlowRate,
          &TConfigOptions::ShowPipeGasFlowRate, &TConfigOptions::ShowPipeVelocity,
          &TConfigOptions::ShowPipePressureLoss}) {
      co.*flag = false;
    }
  }

  // Members are initialised in the order they are declared: n binds to the object network_ owns,
  // and b is built from n. Moving either above what it depends on would use it before it exists.
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  TNetworkBuilder b{n};
  int pipeId = 0;
};

// ---- Labels ----

enum Switch : unsigned {
  // One bit per switch, so a case can combine them: Id | Name is 1 | 2 = 3. The bits up to
  // PressureLoss map to display flags; the last two change the setup instead.
  Id = 1 << 0,
  Name = 1 << 1,
  Diam = 1 << 2,
  Length = 1 << 3,
  Flow = 1 << 4,
  MassFlow = 1 << 5,
  GasFlow = 1 << 6,
  Velocity = 1 << 7,
  PressureLoss = 1 << 8,
  Override = 1 << 9,  // the configured decimals (3 for diameters, 2 for velocities)
  Gas = 1 << 10,      // zone 1 holds a gas
};

// One row of the label table. The name becomes part of the test name, so it must be unique and
// hold only letters, digits and underscores; results is passed on as the mode of GetPipeLabel.
struct TLabelCase {
  const char* name;
  unsigned switches;
  bool results;
  const char* label;
};

// Lets GoogleTest print a case by its name. It has to stay in the namespace of TLabelCase to be
// found.
std::ostream& operator<<(std::ostream& os, const TLabelCase& c) { return os << c.name; }

// GoogleTest builds a new fixture for each case, so switches, decimals and the gas flag set by one
// case do not reach the next.
class PipeLabel : public PipeLabelFixture, public ::testing::TestWithParam<TLabelCase> {};

TEST_P(PipeLabel, ShowsTheSwitchedOnParts) {
  const TLabelCase& c = GetParam();
  TConfigOptions& co = n.ConfigOptions;
  co.ShowPipeId = (c.switches & Id) != 0;
  co.ShowPipeName = (c.switches & Name) != 0;
  co.ShowPipeDiam = (c.switches & Diam) != 0;
  co.ShowPipeLength = (c.switches & Length) != 0;
  co.ShowPipeFlowRate = (c.switches & Flow) != 0;
  co.ShowPipeMassFlowRate = (c.switches & MassFlow) != 0;
  co.ShowPipeGasFlowRate = (c.switches & GasFlow) != 0;
  co.ShowPipeVelocity = (c.switches & Velocity) != 0;
  co.ShowPipePressureLoss = (c.switches & PressureLoss) != 0;
  // The table pairs both settings: the diameter goes from 100.0mm to 100.000mm, the velocity from
  // 1.273 to 1.27.
  if (c.switches & Override) {
    co.OverrideDecimalsOnSystemDrawing = true;
    co.UnitAttributePostDecimalPlaces[unt_diameter] = 3;
    co.UnitAttributePostDecimalPlaces[unt_velocity] = 2;
  }
  if (c.switches & Gas) n.ZoneFluid(1).FluidIsGas = true;
  EXPECT_EQ(n.GetPipeLabel(pipeId, c.results), c.label);
}

// Design labels: the parts joined by commas, the leading comma dropped and
// the ends trimmed. Results labels: the name and ", ", then the first
// switched-on value, untrimmed and without unit names.
INSTANTIATE_TEST_SUITE_P(
    Cases, PipeLabel,
    ::testing::Values(TLabelCase{"DesignNothing", 0, false, ""}, TLabelCase{"DesignLengthOnly", Length, false, "12.3m"},
                      TLabelCase{"DesignIdAndName", Id | Name, false, "(1),Main"},
                      TLabelCase{"DesignNameOnly", Name, false, "Main"},
                      TLabelCase{"DesignAll", Id | Name | Diam | Length, false, "(1),Main, 100.0mm, 12.3m"},
                      TLabelCase{"DesignDiameterOverride", Diam | Override, false, "100.000mm"},
                      TLabelCase{"DesignIgnoresResults", Flow | Velocity, false, ""},
                      TLabelCase{"ResultsNothing", 0, true, ""}, TLabelCase{"ResultsNameOnly", Name, true, "Main, "},
                      TLabelCase{"ResultsIgnoresDesign", Id | Diam | Length, true, ""},
                      TLabelCase{"ResultsFlow", Flow, true, "f=10.000"},
                      TLabelCase{"ResultsFlowWinsOverVelocity", Name | Flow | Velocity, true, "Main, f=10.000"},
                      TLabelCase{"ResultsMassFlow", MassFlow | Velocity, true, "mf=9.9800"},
                      TLabelCase{"ResultsGasFlowOfALiquid", GasFlow | Velocity, true, "gf=N/A fluid is not gas"},
                      TLabelCase{"ResultsVelocity", Velocity | PressureLoss, true, "v=1.273"},
                      TLabelCase{"ResultsVelocityOverride", Velocity | Override, true, "v=1.27"},
                      TLabelCase{"ResultsGasVelocities", Velocity | Gas, true, "vEntry=10.500 vExit=12.250"},
                      TLabelCase{"ResultsPressureLoss", Name | PressureLoss, true, "Main, dP=0.5000"}),
    [](const ::testing::TestParamInfo<TLabelCase>& info) { return std::string(info.param.name); });

// ---- Pump position ----

class PumpPosition : public PipeLabelFixture, public ::testing::Test {
 protected:
  // A pipe from (x1, y1) to (x2, y2) carrying a pump; returns its id.
  int PumpPipe(int x1, int y1, int x2, int y2) {
    const int from = b.Joint(x1, y1);
    const int to = b.Joint(x2, y2);
    const int id = b.Pipe(from, to);
    n.GetPipe(id).PumpCount = 1;
    return id;
  }
  // Hands out the pump itself, so a test can place the symbol and then read where the network
  // moved it. The pipe's Pump must be set, as it is dereferenced unchecked.
  TPump& PumpOf(int id) { return *n.GetPipe(id).Pump; }
};

TEST_F(PumpPosition, ADroppedPumpIsStoredAsItsShareOfThePipe) {
  const int id = PumpPipe(1000, 1000, 1400, 1300);  // 500 units long
  PumpOf(id).x = 1000 + 160;
  PumpOf(id).y = 1000 + 120;  // 200 units along
  // A non-zero start value, so that the zero expected below proves the call resets the distance.
  n.GetPipe(id).PumpDistanceFromStartOfPipe_m = 7;
  // The share is 200 / 500 = 40 %, between the two ends where the symbol would be shifted, so its
  // coordinates stay as dropped.
  n.SetPumpPercentagePositionFromXY(id);
  EXPECT_DOUBLE_EQ(n.GetPipe(id).PumpPositionPercentageAlongPipe, 40.0);
  EXPECT_EQ(n.GetPipe(id).PumpDistanceFromStartOfPipe_m, 0.0);
  EXPECT_EQ(PumpOf(id).x, 1160);
  EXPECT_EQ(PumpOf(id).y, 1120);
}

TEST_F(PumpPosition, APumpDroppedNearTheEndIsStoredThereAndDrawnAt95Percent) {
  const int id = PumpPipe(1000, 1000, 2000, 1000);
  PumpOf(id).x = 1980;
  PumpOf(id).y = 1000;
  // The stored share is 980 / 1000 = 98 %, while the symbol is held at 1000 + 0.95 * 1000 = 1950.
  // The cap affects the drawing only.
  n.SetPumpPercentagePositionFromXY(id);
  EXPECT_DOUBLE_EQ(n.GetPipe(id).PumpPositionPercentageAlongPipe, 98.0);
  EXPECT_EQ(PumpOf(id).x, 1950);

  // A pump dropped beyond the end node keeps its share above 100 %.
  PumpOf(id).x = 2100;
  n.SetPumpPercentagePositionFromXY(id);
  EXPECT_DOUBLE_EQ(n.GetPipe(id).PumpPositionPercentageAlongPipe, 110.0);
  EXPECT_EQ(PumpOf(id).x, 1950);
}

TEST_F(PumpPosition, APumpDroppedOnTheStartNodeIsSteppedClearOfIt) {
  // e goes 0, 1, 3, 6: offsets 0, 2, 6 and 12 along a 200-unit pipe.
  const int id = PumpPipe(1000, 1000, 1200, 1000);
  PumpOf(id).x = 1000;
  PumpOf(id).y = 1000;
  // The share describes the drop, not the shifted symbol: it stays 0 although x = 1012 lies 6 %
  // along.
  n.SetPumpPercentagePositionFromXY(id);
  EXPECT_EQ(n.GetPipe(id).PumpPositionPercentageAlongPipe, 0.0);
  EXPECT_EQ(PumpOf(id).x, 1012);
  EXPECT_EQ(PumpOf(id).y, 1000);
}

TEST_F(PumpPosition, APumpOnAPipeDrawnAsOnePointIsStoredAtTheStart) {
  const int id = PumpPipe(1000, 1000, 1000, 1000);
  PumpOf(id).x = 1030;
  PumpOf(id).y = 1040;
  // With a length of zero there is nothing to divide by, so the share is 0 and the symbol returns
  // to the node from 50 units away, without being stepped clear.
  n.SetPumpPercentagePositionFromXY(id);
  EXPECT_EQ(n.GetPipe(id).PumpPositionPercentageAlongPipe, 0.0);
  EXPECT_EQ(PumpOf(id).x, 1000);
  EXPECT_EQ(PumpOf(id).y, 1000);
}

TEST_F(PumpPosition, AShortPipeStepsThePumpBeyondItsEndNode) {
  // Kept as designed: the next drawing places the pump again.
  const int id = PumpPipe(1000, 1000, 1008, 1000);
  PumpOf(id).x = 1000;
  PumpOf(id).y = 1000;
  n.SetPumpPercentagePositionFromXY(id);
  // 95 % of this pipe would be x = 1007.6, so passing 1008 shows that the cap does not hold back a
  // stepped pump.
  EXPECT_GT(PumpOf(id).x, 1008);
}

struct TStoredCase {
  double percentage;
  int x, y;
};

// PumpPosition already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PumpFromStoredPosition : public PumpPosition, public ::testing::WithParamInterface<TStoredCase> {};

TEST_P(PumpFromStoredPosition, PlacesThePumpAtMost95PercentAlong) {
  const TStoredCase& c = GetParam();
  const int id = PumpPipe(1000, 2000, 1400, 1800);  // across 400, up 200
  n.GetPipe(id).PumpPositionPercentageAlongPipe = c.percentage;
  // The reverse direction, from share to coordinates: x = 1000 + 4p and y = 2000 - 2p, so 25 %
  // gives (1100, 1950).
  n.SetPumpXYFromPercentagePosition(id);
  EXPECT_EQ(PumpOf(id).x, c.x);
  EXPECT_EQ(PumpOf(id).y, c.y);
}

// A share of 0 stays on the start node here, unlike a pump dropped there. 98 and 150 land on the
// point for 95.
INSTANTIATE_TEST_SUITE_P(Cases, PumpFromStoredPosition,
                         ::testing::Values(TStoredCase{0, 1000, 2000}, TStoredCase{25, 1100, 1950},
                                           TStoredCase{50, 1200, 1900}, TStoredCase{95, 1380, 1810},
                                           TStoredCase{98, 1380, 1810}, TStoredCase{150, 1380, 1810}));

}  // namespace
}  // namespace corvane
