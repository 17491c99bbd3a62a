// Velocities at the two ends of a solved pipe and the actual volume flow at
// its exit, for a liquid and for a gas expanding along the pipe.

#include <gtest/gtest.h>

#include <memory>

#include "network/network.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::BuildGasNetwork;
using testing::BuildTankLoopNetwork;

class GasVelocity : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  double entry = -1;
  double exit = -1;
  double exitFlow = -1;

  void Velocities(int pipe) { n.GetGasFlowEntryAndExitVelocity_ms(pipe, entry, exit, exitFlow); }

  // Pipe 1 of the gas line: natural gas of 0.68 kg/m³ at 0 bar g and
  // 288.15 K (reference atmosphere 1.01325 bar a), bore 0.1 m, 0.5 m³/s at
  // the zone's density, from 5 bar g to 3 bar g under 1.01325 bar a.
  void GasPipe() {
    BuildGasNetwork(n);
    n.GetNode(1).Pressure_Bar_g = 5.0;
    n.GetNode(2).Pressure_Bar_g = 3.0;
    n.GetPipe(1).FlowUncompressed_m3s = 0.5;
  }
};

// Figures computed separately with python3:
//   m = 0.5 x 0.68; rho_i = 0.68 x ((P_i + 1.01325) / 1.01325) / Z;
//   A = pi 0.1² / 4; entry = m / rho_1 / A; exit = m / rho_2 / A; Q_exit = m / rho_2.
TEST_F(GasVelocity, IdealGasExpandsAlongThePipe) {
  GasPipe();
  Velocities(1);
  EXPECT_NEAR(entry, 10.7272271126504, 1e-10);
  EXPECT_NEAR(exit, 16.0731323578509, 1e-10);
  EXPECT_NEAR(exitFlow, 0.126238086339002, 1e-12);
  EXPECT_GT(exit, entry);
}

TEST_F(GasVelocity, CompressibilityFactorAtEachEnd) {
  GasPipe();
  n.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::CustomZModel;
  n.ConfigOptions.ZCompressibilityFactor = 0.95;
  Velocities(1);
  EXPECT_NEAR(entry, 10.1908657570179, 1e-10);
  EXPECT_NEAR(exit, 15.2694757399584, 1e-10);
  EXPECT_NEAR(exitFlow, 0.119926182022052, 1e-12);
}

TEST_F(GasVelocity, ClosedGasPipeUsesItsClosedLink) {
  GasPipe();
  n.RemoveNodeLinkAddClosedPipeLink(1);
  n.GetPipe(1).FlowUncompressed_m3s = 0.5;  // closing zeroed it
  Velocities(1);
  EXPECT_NEAR(exit, 16.0731323578509, 1e-10);
}

// 0.01 m³/s through a bore of 0.1 m: 0.01 / (pi 0.1² / 4) = 1.27323954473516 m/s (python3).
TEST_F(GasVelocity, LiquidKeepsOneVelocity) {
  BuildTankLoopNetwork(n);
  n.GetNode(1).Pressure_Bar_g = 5.0;
  n.GetPipe(1).FlowUncompressed_m3s = 0.01;
  Velocities(1);
  EXPECT_NEAR(entry, 1.27323954473516, 1e-12);
  EXPECT_EQ(exit, entry);
  EXPECT_EQ(exitFlow, 0.01);
}

TEST_F(GasVelocity, PipeWithoutBoreHasNoVelocity) {
  GasPipe();
  n.GetPipe(1).InnerDiameter_m = 0;
  Velocities(1);
  EXPECT_EQ(entry, 0.0);
  EXPECT_EQ(exit, 0.0);
  EXPECT_NEAR(exitFlow, 0.126238086339002, 1e-12);
}

TEST_F(GasVelocity, NoFlowNoVelocity) {
  GasPipe();
  n.GetPipe(1).FlowUncompressed_m3s = 0;
  Velocities(1);
  EXPECT_EQ(entry, 0.0);
  EXPECT_EQ(exit, 0.0);
  EXPECT_EQ(exitFlow, 0.0);
}

}  // namespace
}  // namespace corvane
