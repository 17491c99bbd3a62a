// The status bar's descriptions compared as whole strings.

#include "mainwindow/core/status_bar_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "items/pump_test_data.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

// Metric display units with known names and decimals.
void MetricUnits(TConfigOptions& o) {
  o.UnitOfFlow = unt_L_sec;
  o.UnitOfMassFlow = unt_kg_sec;
  o.UnitOfGasFlow = unt_SCMH;
  o.UnitOfDensity = unt_kg_m3;
  o.UnitOfVelocity = unt_m_Sec;
  o.UnitOfPressure = unt_Bar_G;
  o.UnitOfPressureLoss = unt_m_hd_fluid;
  o.UnitOfSurfacePressure = unt_Bar_G;
  o.UnitOfElevation = unt_m;
  o.Atmosphere_bar_a = 1.01325;
}

// Tank T1 -> P1 -> J2 -> P2 -> E3, water at 998 kg/m³, 10 l/s in pipe 1
// from 2.5 bar g to 2.0 bar g.
void SolvedWaterLine(TNetwork& network) {
  testing::BuildValidLiquidLine(network);
  MetricUnits(network.ConfigOptions);
  network.ZoneFluid(1).density_kgs_m3 = 998.0;
  network.GetPipe(1).Name = "P1";
  network.GetPipe(1).FlowUncompressed_m3s = 0.01;
  network.GetPipe(1).Velocity_ms = 1.2732;
  network.GetNode(1).Pressure_Bar_g = 2.5;
  network.GetNode(2).Pressure_Bar_g = 2.0;
}

TEST(StatusBarTexts, AClosedPipeSaysOnlyThat) {
  TNetwork network;
  testing::BuildNetworkWithClosedPipes(network);
  bool highlight = true;
  EXPECT_EQ(StatusBarPipeText(network, 3, highlight), " Pipe 3 is closed.");
  EXPECT_FALSE(highlight) << "the hint panel keeps its normal colour";
}

TEST(StatusBarTexts, ALiquidPipeShowsFlowDensityMassFlowAndVelocity) {
  TNetwork network;
  SolvedWaterLine(network);
  bool highlight = false;
  // 0.5 bar is 5.109 m of water at 998 kg/m³; 10 l/s of it is 9.98 kg/s.
  EXPECT_EQ(StatusBarPipeText(network, 1, highlight),
            " Pipe 1, P1, dP 0.5000 bar (5.109 m.hd Fluid) at Flow 10.000 l/sec @ 998.000000 kg/m\u00B3 (9.9800 "
            "kg/sec), Velocity 1.273 m/sec");
  EXPECT_TRUE(highlight);
}

TEST(StatusBarTexts, AGasPipeWithoutFlowEndsAtFlow) {
  TNetwork network;
  testing::BuildValidGasLine(network);
  MetricUnits(network.ConfigOptions);
  network.GetPipe(1).FlowUncompressed_m3s = 0;
  network.GetNode(1).Pressure_Bar_g = 5.0;
  network.GetNode(2).Pressure_Bar_g = 4.0;
  bool highlight = false;
  EXPECT_EQ(StatusBarPipeText(network, 1, highlight), " Pipe 1, P1, dP 1.0000 bar at Flow ");
  EXPECT_TRUE(highlight);
}

TEST(StatusBarTexts, ANodeWithoutTypeHasNoTypeWord) {
  TNetwork network;
  testing::TNetworkBuilder b(network);
  MetricUnits(network.ConfigOptions);
  const int id = b.Node(TNodeType::NotSet, 100, 100, 12.5, "N");
  network.GetNode(id).Pressure_Bar_g = 1.25;
  EXPECT_EQ(StatusBarNodeText(network, id), " Node 1, N, 1.2500 bar.g at 12.500m elevation");
  network.GetNode(id).NodeType = TNodeType::Joint;
  EXPECT_EQ(StatusBarNodeText(network, id), " Node 1, N, Join Point, 1.2500 bar.g at 12.500m elevation");
}

TEST(StatusBarTexts, APrvShowsItsSetPressureWithoutABlankBeforeTheUnit) {
  TNetwork network;
  SolvedWaterLine(network);
  TPipe& pipe = network.GetPipe(1);
  pipe.FlowControlCount = 1;
  pipe.FlowControl.ControlType = TControlType::PRV;
  pipe.FlowControl.Name = "V1";
  pipe.FlowControl.RegulatedPressure_Bar_g = 3.0;
  pipe.FlowControlLoss_mHd_Fluid = 2.0;
  // 2 m of water is 0.1957 bar; the flow follows the valve's loss directly.
  EXPECT_EQ(StatusBarFlowControlText(network, 1),
            " PRV @ 3.0000bar.g on Pipe 1, V1, Valve dP 0.1957 bar10.000 l/sec @ 998.000000 kg/m\u00B3 (9.9800 "
            "kg/sec)");
  pipe.FlowControl.ControlType = TControlType::FCV;
  EXPECT_EQ(StatusBarFlowControlText(network, 1),
            "Flow Control on Pipe 1, V1, Valve dP 0.1957 bar10.000 l/sec @ 998.000000 kg/m\u00B3 (9.9800 kg/sec)");
}

// NPSH available at the suction as the model gives it, in metres of fluid
// with three decimals.
std::string FormatNpsha(const TNetwork& network) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", network.GetPumpNPSHa_mFluid(1));
  return text;
}

TEST(StatusBarTexts, APumpShowsHeadSuctionAndNpsh) {
  TNetwork network;
  SolvedWaterLine(network);
  TPump& pump = testing::AddPump(network.GetPipe(1), TPumpType::PumpFixedHead);
  pump.Name = "A pump with a very long name indeed";
  network.GetPipe(1).Pump_mHd_Fluid = 20.0;
  // The name cut to 21 characters; a fixed-head pump needs no NPSH.
  EXPECT_EQ(StatusBarPumpText(network, 1),
            " A pump with a very lo, Flow 10.000 l/sec @ 998.000000 kg/m\u00B3 (9.9800 kg/sec), Head 20.000 m.hd, "
            "Suction Pressure 2.5000 bar.g, NPSHa " +
                FormatNpsha(network) + " m.hd");
}

TEST(StatusBarTexts, AFixedSpeedPumpAddsTheNpshItNeeds) {
  TNetwork network;
  SolvedWaterLine(network);
  TPipe& pipe = network.GetPipe(1);
  testing::AddPump(pipe, TPumpType::PumpFixedSpeed);
  *pipe.Pump = testing::MakeFivePointPump();
  pipe.Pump->PumpType = TPumpType::PumpFixedSpeed;
  pipe.Pump_mHd_Fluid = 48.0;
  // 10 l/s of water at 998 kg/m3 is 9.98 kg/s: on the quadratic through the
  // NPSHr points (0, 1.5), (10, 2.0) and (20, 2.6) m that is 1.9989 m.
  EXPECT_EQ(StatusBarPumpText(network, 1),
            " Test pump, Flow 10.000 l/sec @ 998.000000 kg/m\u00B3 (9.9800 kg/sec), Head 48.000 m.hd, "
            "Suction Pressure 2.5000 bar.g, NPSHa " +
                FormatNpsha(network) + " m.hd, NSPHr 1.999 m.hd");
}

TEST(StatusBarTexts, TheCalculationEngine) {
  TNetwork network;
  EXPECT_EQ(StatusBarModeText(false), "  Design Mode");
  EXPECT_EQ(StatusBarModeText(true), "  Results Mode");
  EXPECT_EQ(StatusBarCalculationEngineText(network), " " + network.GetMethodOfSolutionAndCalculationString());
}

TEST(StatusBarTexts, NoItemGivesABlank) {
  TNetwork network;
  bool highlight = true;
  EXPECT_EQ(StatusBarPipeText(network, 0, highlight), " ");
  EXPECT_EQ(StatusBarPipeText(network, 5, highlight), " ");
  EXPECT_FALSE(highlight);
  EXPECT_EQ(StatusBarNodeText(network, 5), " ");
  EXPECT_EQ(StatusBarFittingText(network, 5), " ");
}

}  // namespace
}  // namespace corvane
