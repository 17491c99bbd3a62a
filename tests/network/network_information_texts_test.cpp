// The information texts of fluid zones, nodes and pipes, compared as whole
// strings on networks built in code; solved values are either those of a
// solve checked by hand or set by hand where the text's layout is the point.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engineering/number_format.h"
#include "network/network.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;
using testing::TScriptedPrompt;

const std::string kS = std::string(58, '-') + "\r";

void SetTextUnits(TConfigOptions& c) {
  c.UnitOfFlow = unt_m3_hour;
  c.UnitOfVelocity = unt_m_Sec;
  c.UnitOfMassFlow = unt_kg_sec;
  c.UnitOfGasFlow = unt_SCMH;
  c.GasFlowTemperaturePressureModel = std_15degC_101325Pa;
  c.UnitOfPressureLoss = unt_m_hd_fluid;
  c.UnitOfEnergy = unt_KW;
  c.UnitOfDiameter = unt_mm;
  c.UnitOfLength = unt_m;
  c.UnitOfElevation = unt_m;
  c.UnitOfLiquidLevel = unt_m;
  c.UnitOfPressure = unt_Bar_G;
  c.UnitOfSurfacePressure = unt_Bar_G;
  c.UnitOfTemperature = unt_degrees_C;
  c.UnitOfDensity = unt_kg_m3;
  c.Atmosphere_bar_a = 1.01325;
}

TFluid Water() {
  TFluid water;
  water.SetName("Water");
  water.SetChemicalFormula("H2O");
  water.degrees_K = 288.15;
  water.density_kgs_m3 = 998.0;
  water.centipoise = 1.002;
  water.vapourPressure_bar_a = 0.017;
  return water;
}

class InformationTexts : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_F(InformationTexts, ClosedPipeIsOneLineInEitherMode) {
  testing::BuildNetworkWithClosedPipes(n);
  EXPECT_EQ(n.PopulateStringPipeResultsInfo(7, false), " Pipe 7 is closed.");
  EXPECT_EQ(n.PopulateStringPipeResultsInfo(7, true), " Pipe 7 is closed.");
}

TEST_F(InformationTexts, LiquidFluidZone) {
  TNetworkBuilder b(n);
  b.SetFluid(1, Water());
  SetTextUnits(n.ConfigOptions);
  const std::string text = n.PopulateStringFluidInfo(1, false);
  EXPECT_EQ(text, n.PopulateStringFluidInfo(1, true));
  EXPECT_EQ(text,
            "Name:Water\rFormula: H2O\rTemperature: 15.000 °C\rPressure: 0.0000 bar.g\r"
            "Density: 998.000000 kg/m³\rViscosity: 1.002000 centipoise\rSelected State: Liquid\r"
            "Vapour Pressure: 0.0170 bar.a\r");
}

TEST_F(InformationTexts, GasFluidZone) {
  TNetworkBuilder b(n);
  b.SetFluid(1, testing::NaturalGas());
  SetTextUnits(n.ConfigOptions);
  EXPECT_EQ(n.PopulateStringFluidInfo(1, false),
            "Name:Natural Gas\rFormula: CH4\rTemperature: 15.000 °C\rPressure: 0.0000 bar.g\r"
            "Density: 0.680000 kg/m³\rViscosity: 0.011000 centipoise\rSelected State: Gas\r"
            "Specific Heat Ratio: 1.310000\r");
}

// A damaged or old system file may hold a pressure unit that has no plain
// absolute twin: the vapour pressure is then shown in atm. or in the fluid
// head's absolute twin instead of raising.
TEST_F(InformationTexts, VapourPressureInAtmAndFluidHead) {
  TNetworkBuilder b(n);
  b.SetFluid(1, Water());
  SetTextUnits(n.ConfigOptions);
  // 0 bar g is 1.01325 / 1.01325 atm; 0.017 bar a is 0.016778 atm and
  // 1700 Pa / (998 x 9.80665) = 0.17370 m of water at 998 kg/m³.
  n.ConfigOptions.UnitOfPressure = unt_Atm;
  EXPECT_EQ(n.PopulateStringFluidInfo(1, false),
            "Name:Water\rFormula: H2O\rTemperature: 15.000 °C\rPressure: 1.0000 atm.\r"
            "Density: 998.000000 kg/m³\rViscosity: 1.002000 centipoise\rSelected State: Liquid\r"
            "Vapour Pressure: 0.0168 atm.\r");
  n.ConfigOptions.UnitOfPressure = unt_m_hd_fluid;
  EXPECT_EQ(n.PopulateStringFluidInfo(1, false),
            "Name:Water\rFormula: H2O\rTemperature: 15.000 °C\rPressure: 0.000 m.hd Fluid\r"
            "Density: 998.000000 kg/m³\rViscosity: 1.002000 centipoise\rSelected State: Liquid\r"
            "Vapour Pressure: 0.174 m.hd.a\r");
}

TEST_F(InformationTexts, JointDesignTextIsItsElevation) {
  TNetworkBuilder b(n);
  b.SetFluid(1, Water());
  SetTextUnits(n.ConfigOptions);
  const int tank = b.Tank(100, 100, 0.5, 3.0, 10.0);
  const int joint = b.Joint(300, 100, 12.5);
  b.Pipe(tank, joint);
  EXPECT_EQ(n.PopulateStringNodeResultsInfo(joint, false), "Elevation = 12.500 m");
  // 0.5 bar g is 5.10880 m of water at 998 kg/m³; with 3 m of liquid
  // 8.10880 m, 0.79362 bar g.
  EXPECT_EQ(n.PopulateStringNodeResultsInfo(tank, false),
            "Surface Pressure = 0.5000 bar.g\rLiquid Level = 3.000 m\rElevation = 10.000 m\r"
            "Node Pressure = 0.7936 bar.g");
  n.GetNode(joint).Pressure_Bar_g = 0.25;
  EXPECT_EQ(n.PopulateStringNodeResultsInfo(joint, true), "Elevation = 12.500 m\rPressure = 0.2500 bar.g");
}

TEST_F(InformationTexts, GasPipeAtZeroFlowShowsNoVelocities) {
  testing::BuildGasNetwork(n);
  SetTextUnits(n.ConfigOptions);
  n.GetNode(2).Pressure_Bar_g = 4.5;
  n.GetNode(3).Pressure_Bar_g = 4.5;
  n.GetPipe(2).FlowUncompressed_m3s = 0;
  EXPECT_EQ(n.PopulateStringPipeResultsInfo(2, true),
            "Mass Flow = 0.0 kg/sec\rDiameter = 100.000 mm (internal)\rLength = 1000.000 m\r" + kS +
                "Total dP Loss = 0.000 m.hd\r" + kS + "Start Pressure = 4.5000 bar.g\rEnd Pressure = 4.5000 bar.g\r" +
                kS + "Start Elevation = 0.000 m\rEnd Elevation = 0.000 m\rElevation Change = 0.000 m\r" +
                "Elevation Change Loss = 0.000 m.hd\r" + kS +
                "Friction Loss = 0.000 m.hd\rReynolds Number = 0\rFlow Type = NotSet\r" + kS + "Fitting Loss = none");
}

TEST_F(InformationTexts, OrificeBeforeATankDischargesIntoInfinity) {
  TNetworkBuilder b(n);
  b.SetFluid(1, Water());
  SetTextUnits(n.ConfigOptions);
  const int t1 = b.Tank(100, 100, 0, 0, 20.0);
  const int j2 = b.Joint(300, 100);
  const int t3 = b.Tank(500, 100);
  b.Pipe(t1, j2);
  const int p2 = b.Pipe(j2, t3);
  testing::AddOrifice(n.GetPipe(p2));
  EXPECT_EQ(n.PopulateStringPipeResultsInfo(p2, false),
            "Diameter = 100.000 mm (internal)\rLength = 10.000 m\r" + kS +
                "Start Elevation = 0.000 m\rEnd Elevation = 0.000 m\r" + kS +
                "Fittings = none\rOrifice (Balancing)  \rOrifice Type = Sharp Edged  \rOrifice Diam = 50.0000 mm\r"
                "Pipe Diam (before) = 100.000 mm\rPipe Diam (after) = Infinite discharge");
}

TEST_F(InformationTexts, NegativePressureDifferenceIsAGain) {
  TNetworkBuilder b(n);
  b.SetFluid(1, Water());
  SetTextUnits(n.ConfigOptions);
  const int t1 = b.Tank(100, 100, 0, 0, 0.0);
  const int j2 = b.Joint(300, 100, 5.0);
  const int p1 = b.Pipe(t1, j2, 100.0, 0.1);
  TPipe& pipe = n.GetPipe(p1);
  n.GetNode(t1).Pressure_Bar_g = 1.0;
  n.GetNode(j2).Pressure_Bar_g = 1.5;
  pipe.FlowUncompressed_m3s = 0.01;
  pipe.Velocity_ms = 1.2732;
  pipe.PressureLossDueToElevationChange_Bar = 0.48944;
  pipe.PipeFrictionLoss_mHd_Fluid = 1.234;
  pipe.ReynoldsNumber = 126789.4;
  pipe.FlowType = "Turbulent";
  // 0.5 bar is 5.10880 m of water at 998 kg/m³, 0.48944 bar 5.00090 m;
  // 0.01 m³/s is 36 m³/hour and 9.98 kg/s.
  EXPECT_EQ(n.PopulateStringPipeResultsInfo(p1, true),
            "Flow = 36.000 m³/hour\rMass Flow = 9.9800 kg/sec\rVelocity = 1.273 m/sec\r" + kS +
                "Diameter = 100.000 mm (internal)\rLength = 100.000 m\r" + kS + "Total dP Gain = 5.109 m.hd\r" + kS +
                "Start Pressure = 1.0000 bar.g\rEnd Pressure = 1.5000 bar.g\r" + kS +
                "Start Elevation = 0.000 m\rEnd Elevation = 5.000 m\rElevation Change = 5.000 m\r"
                "Elevation Change Loss = 5.001 m.hd\r" +
                kS + "Friction Loss = 1.234 m.hd\rReynolds Number = 126789\rFlow Type = Turbulent\r" + kS +
                "Fitting Loss = none");
}

// Tank 1 (20 m) -> pipe 1 (250 m, 102.26 mm bore) -> tank 2 (0 m), water,
// solved by Newton: 0.0245957 m³/s (Colebrook by hand 0.024595653), the
// whole 20 m lost in friction.
TEST_F(InformationTexts, SolvedLiquidPipe) {
  TNetworkBuilder b(n);
  b.SetFluid(1, Water());
  b.Tank(100, 100, 0, 0, 20.0);
  b.Tank(400, 100, 0, 0, 0.0);
  b.Pipe(1, 2, 250.0, 0.10226, 0.046e-3);
  n.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  SetTextUnits(n.ConfigOptions);
  TScriptedPrompt prompt;
  TMemoryLog log;
  TMemoryLog privateLog;
  bool solved = false;
  bool ok = false;
  n.SolveNetwork(solved, ok, log, privateLog, prompt);
  ASSERT_TRUE(solved);
  ASSERT_NEAR(n.GetPipe(1).FlowUncompressed_m3s, 0.0245957, 1e-6);
  // The solve lands within its tolerance of the boundary of the third
  // decimal of the flow in m³/hour; the text is checked at the rounded flow.
  n.GetPipe(1).FlowUncompressed_m3s = 0.0245957;
  n.GetPipe(1).Velocity_ms = 0.0245957 / (3.14159265358979 * 0.10226 * 0.10226 / 4);
  // Q = 88.54452 m³/hour, 24.54651 kg/s, v = 2.99474 m/s; Re = 998 v D /
  // 0.001002 Pa s = 305018.6 by hand, 305018.4 as solved; both tanks at 0 bar
  // g, so the 20 m the pipe falls are all lost in friction.
  EXPECT_EQ(n.PopulateStringPipeResultsInfo(1, true),
            "Flow = 88.545 m³/hour\rMass Flow = 24.5465 kg/sec\rVelocity = 2.995 m/sec\r" + kS +
                "Diameter = 102.260 mm (internal)\rLength = 250.000 m\r" + kS + "Total dP Loss = 0.000 m.hd\r" + kS +
                "Start Pressure = 0.0000 bar.g\rEnd Pressure = 0.0000 bar.g\r" + kS +
                "Start Elevation = 20.000 m\rEnd Elevation = 0.000 m\rElevation Change = -20.000 m\r"
                "Elevation Change Gain = 20.000 m.hd\r" +
                kS + "Friction Loss = 20.000 m.hd\rReynolds Number = 305018\rFlow Type = Turbulent\r" + kS +
                "Fitting Loss = none");
  EXPECT_EQ(n.PopulateStringNodeResultsInfo(1, true),
            "Surface Pressure = 0.0000 bar.g\rLiquid Level = 0.000 m\rElevation = 20.000 m\rPressure = 0.0000 bar.g");
}

TEST_F(InformationTexts, FcvTextLeavesTheValveAsItWas) {
  testing::BuildFixedControlNetwork(n);
  SetTextUnits(n.ConfigOptions);
  TPipe& pipe = n.GetPipe(2);
  pipe.FlowControl.FlowControl_kgs = 123.0;  // stale derived values
  pipe.FlowControl.FlowControl_SCMH = 456.0;
  const TFlowControl before = pipe.FlowControl;
  const std::string design = n.PopulateStringPipeResultsInfo(2, false);
  const std::string results = n.PopulateStringPipeResultsInfo(2, true);
  EXPECT_EQ(pipe.FlowControl.FlowControl_m3s, before.FlowControl_m3s);
  EXPECT_EQ(pipe.FlowControl.FlowControl_kgs, 123.0);
  EXPECT_EQ(pipe.FlowControl.FlowControl_SCMH, 456.0);
  const std::string head = "Diameter = 100.000 mm (internal)\rLength = 30.000 m\r" + kS;
  EXPECT_EQ(design, head + "Start Elevation = 0.000 m\rEnd Elevation = 0.000 m\r" + kS + "Fittings = none\r" + kS +
                        "FCV @ 36.000 m³/hour");
  // Halfway along a liquid pipe the valve's inlet and outlet are not known.
  EXPECT_EQ(results.substr(results.find("Fitting Loss = none")),
            "Fitting Loss = none\r" + kS +
                "FCV @ 36.000 m³/hour\r    Control Valve Loss = 0.000 m.hd\r    Calculated Cv = 0.00\r"
                "    Calculated Kv = 0.00");
}

// Pump P8 of the fixed-control network delivers 0.005 m³/s = 18 m³/hour;
// in results mode a fixed-flow pump shows its head and the NPSH available
// only. The pump sits at the pipe's start, at the from-node's elevation.
TEST_F(InformationTexts, FixedFlowPump) {
  testing::BuildFixedControlNetwork(n);
  SetTextUnits(n.ConfigOptions);
  const std::string design = n.PopulateStringPipeResultsInfo(8, false);
  EXPECT_EQ(design.substr(design.find("Fittings = none")),
            "Fittings = none\r" + kS + "Pump @ fixed flow = 18.000 m³/hour");
  TPipe& pipe = n.GetPipe(8);
  pipe.Pump_mHd_Fluid = 12.3456;
  pipe.PumpElevation_m = n.GetNode(2).Elevation_m;
  n.GetNode(2).Pressure_Bar_g = 1.0;
  const double npsha = n.GetPumpNPSHa_mFluid(8);
  const std::string results = n.PopulateStringPipeResultsInfo(8, true);
  EXPECT_EQ(results.substr(results.find("Fitting Loss = none")),
            "Fitting Loss = none\r" + kS + "Pump Head = 12.346 m.hd\rPump NPSHa = " + FormatValue(3, npsha) + " m.hd");
  // Suction 1 bar g and the atmosphere, less the vapour pressure, as head
  // of the zone's water.
  const TFluid& water = n.ZoneFluid(pipe.FluidZoneIndex);
  const double metresPerBar = 1e5 / (water.density_kgs_m3 * 9.80665);
  EXPECT_NEAR(npsha, (1.0 + 1.01325 - water.vapourPressure_bar_a) * metresPerBar, 1e-9);
}

}  // namespace
}  // namespace corvane
