// The suction, discharge and NPSH available of a pump and the flow
// coefficients of a control valve, derived from a pipe's solved values.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "network/network.h"
#include "network_builder.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;

TFluid Liquid(double density_kg_m3, double vapour_bar_a) {
  TFluid fluid;
  fluid.SetName("Liquid");
  fluid.degrees_K = 288.15;
  fluid.density_kgs_m3 = density_kg_m3;
  fluid.vapourPressure_bar_a = vapour_bar_a;
  fluid.centipoise = 1.0;
  return fluid;
}

class DerivedResults : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  int pipe = 0;

  // Water 998 kg/m³ (vapour 0.023392 bar a) under 1.01325 bar a; from-node
  // at 2.0 bar g and 5 m; a 100 m pipe losing 5 m to friction; a pump 10 m
  // along at 3 m adding 30 m after 0.3 m of entry fittings.
  void SetUp() override {
    TNetworkBuilder b(n);
    b.SetFluid(1, Liquid(998.0, 0.023392));
    n.ConfigOptions.Atmosphere_bar_a = 1.01325;
    const int from = b.Joint(100, 100, 5.0);
    const int to = b.Joint(300, 100, 3.0);
    pipe = b.Pipe(from, to, 100.0, 0.1);
    n.GetNode(from).Pressure_Bar_g = 2.0;
    TPipe& p = n.GetPipe(pipe);
    p.PipeFrictionLoss_mHd_Fluid = 5.0;
    p.EntryFittingsLoss_mHd_Fluid = 0.3;
    p.PumpCount = 1;
    p.PumpDistanceFromStartOfPipe_m = 10.0;
    p.PumpElevation_m = 3.0;
    p.Pump_mHd_Fluid = 30.0;
  }
};

// By hand, g = 9.80665, rho g = 9787.0367 Pa/m:
//   H_from = 200000 / 9787.0367 = 20.43518 m;
//   suction = 20.43518 - 10/100 x 5 + (5 - 3) - 0.3 = 21.63518 m;
//   discharge = 21.63518 + 30 = 51.63518 m;
//   NPSHa = 21.63518 + 101325 / 9787.0367 - 2339.2 / 9787.0367
//         = 21.63518 + 10.35298 - 0.23901 = 31.74915 m.
TEST_F(DerivedResults, PumpSuctionDischargeAndNpshAvailable) {
  EXPECT_NEAR(n.GetPumpSuctionPressure_mFluid(pipe), 21.6352, 5e-5);
  EXPECT_NEAR(n.GetPumpDischargePressure_mFluid(pipe), 51.6352, 5e-5);
  EXPECT_NEAR(n.GetPumpNPSHa_mFluid(pipe), 31.7492, 5e-5);
}

TEST_F(DerivedResults, PipeWithoutPump) {
  n.GetPipe(pipe).PumpCount = 0;
  EXPECT_EQ(n.GetPumpSuctionPressure_mFluid(pipe), 0.0);
  EXPECT_EQ(n.GetPumpNPSHa_mFluid(pipe), 0.0);
  EXPECT_EQ(n.GetPumpDischargePressure_mFluid(pipe), 30.0);
}

TEST_F(DerivedResults, PumpAtStartAtNodeElevationWithoutFittingsSeesNodeHead) {
  TPipe& p = n.GetPipe(pipe);
  p.PumpDistanceFromStartOfPipe_m = 0;
  p.PumpElevation_m = 5.0;
  p.EntryFittingsLoss_mHd_Fluid = 0;
  EXPECT_NEAR(n.GetPumpSuctionPressure_mFluid(pipe), 200000.0 / (998.0 * 9.80665), 1e-9);
}

// A pipe of no length has no friction ahead of its pump: 20.43518 + 2 - 0.3.
TEST_F(DerivedResults, ZeroLengthPipeGivesFiniteValues) {
  n.GetPipe(pipe).Length_m = 0;
  const double suction = n.GetPumpSuctionPressure_mFluid(pipe);
  EXPECT_TRUE(std::isfinite(suction));
  EXPECT_NEAR(suction, 22.13518, 5e-5);
  EXPECT_TRUE(std::isfinite(n.GetPumpNPSHa_mFluid(pipe)));
  EXPECT_TRUE(std::isfinite(n.GetPumpDischargePressure_mFluid(pipe)));
}

struct TCoefficientCase {
  const char* name;
  double density_kg_m3;
  double flow_m3s;
  double loss_mHd;
  double kv;
  double cv;
};

class FlowCoefficients : public ::testing::TestWithParam<TCoefficientCase> {};

// Kv = Q[m³/h] sqrt(SG / dP[bar]), Cv = Q[US gpm] sqrt(SG / dP[psi]), SG = rho / 998.
//   water, 10 m³/h, 1 bar (10.217588 m of fluid): Kv = 10, Cv = 44.0287 x 1 / sqrt(14.503774) = 11.5610;
//   850 kg/m³, 36 m³/h, 2 m = 0.166713 bar = 2.417953 psi, SG 0.851703:
//   Kv = 36 x 2.260293 = 81.3695, Cv = 158.5032 x 0.593500 = 94.0713.
const TCoefficientCase kCoefficientCases[] = {
    // name           density  flow m³/s       loss m          Kv           Cv
    {"Water1Bar", 998.0, 10.0 / 3600.0, 100000.0 / (998.0 * 9.80665), 10.0, 11.5610},
    {"Oil2m", 850.0, 0.01, 2.0, 81.3695, 94.0713},
    {"ZeroLoss", 850.0, 0.01, 0.0, 0.0, 0.0},
    {"NegativeLoss", 850.0, 0.01, -2.0, 999999.9999, 999999.9999},
    {"ReverseFlow", 850.0, -0.01, 2.0, -81.3695, -94.0713},
    {"NoDensity", 0.0, 0.01, 2.0, 999999.9999, 999999.9999},
};

TEST_P(FlowCoefficients, AtTheWorkingPoint) {
  const TCoefficientCase& c = GetParam();
  auto network = std::make_unique<TNetwork>();
  TNetworkBuilder b(*network);
  b.SetFluid(1, Liquid(c.density_kg_m3, 0.02));
  const int pipe = b.Pipe(b.Joint(100, 100), b.Joint(300, 100));
  TPipe& p = network->GetPipe(pipe);
  p.FlowUncompressed_m3s = c.flow_m3s;
  p.FlowControlLoss_mHd_Fluid = c.loss_mHd;
  EXPECT_NEAR(network->CalculatedKvForControlValve(p), c.kv, 5e-5);
  EXPECT_NEAR(network->CalculatedCvForControlValve(p), c.cv, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlowCoefficients, ::testing::ValuesIn(kCoefficientCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
