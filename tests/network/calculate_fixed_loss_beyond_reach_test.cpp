// A component's fixed loss that no flow through its pipe can balance: it is
// taken at any flow, in the direction of the flow, and the shipped cooling
// water system (no pump, no demand) can drive at most the 12 m between the
// header tank's surface (13 m up, 2 m of water) and the basin's (3 m of
// water at 0 m) through any pipe. A solve that ends not solved names the
// component and its pipe once (it once named another pipe, or nothing): by
// the solve's proof where the rest of the zone is plain pipes, else by the
// heads of the references and pumps.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "edited_examples.h"
#include "network/calculate_command.h"

namespace corvane {
namespace {

using testing::CalculateAnsweringEverything;
using testing::LoadEditedExample;

// Pipe 10 "Branch C in" carries the fixed loss "Strainer S-103".
constexpr const char* kFixedLossComponents = "ExampleSystems/General_PressureLossComponents.cvn";

std::string StrainerNotMet(const std::string& loss) {
  return "Pipe 10, Branch C in: the fixed loss of Strainer S-103 (" + loss + " m.hd) cannot be met.";
}
std::string StrainerBeyondReach(const std::string& loss, const std::string& reach) {
  return "Pipe 10, Branch C in, has a component, Strainer S-103, with a fixed loss of " + loss +
         ", more than the pressure references and pumps of the system can drive through it (" + reach + " at most).";
}
std::string ProofStep(const std::string& loss) {
  return "The solve takes the fixed loss against the flow in either direction, and at no flow as a loss from the "
         "pipe's start to its end: the pipe's loss steps from -" +
         loss + " to " + loss + " m.hd at no flow.";
}
constexpr const char* kFixedLossAdvice =
    "A fixed loss is taken at any flow through the pipe, so no flow either way can balance it. Please check the "
    "component's fixed loss, or take the component out of the calculation.";

struct TFixedLossCase {
  const char* name;
  void (*edit)(TNetwork& network);
  std::string named;  // the line naming the component; empty for none
  std::string next;   // the line after it
};

// A fixed-head pump of 20 m, "Booster", on pipe 1.
void AddBooster(TNetwork& n) {
  TPipe& pipe = n.GetPipe(1);
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  TPump& pump = *pipe.Pump;
  pump.Name = "Booster";
  pump.PumpType = TPumpType::PumpFixedHead;
  pump.SetFixedHead_Stored_mH2O = false;
  pump.SetFixedHeadDisplayUnit = unt_m_hd_fluid;
  pump.SetFixedHead_FluidHead_m = 20;
}

// A demand of 1 l/s drawn off at joint 8.
void AddDemandAtJoint8(TNetwork& n) {
  TNode& joint = n.GetNode(8);
  joint.JointDemandUseFlowType = TFlowType::VolumeFlow;
  joint.JointDischarge_m3s = 0.001;
}

class CalculateCommandNamesAFixedLossBeyondReach : public ::testing::TestWithParam<TFixedLossCase> {};

TEST_P(CalculateCommandNamesAFixedLossBeyondReach, WhenTheSystemIsNotSolved) {
  const TFixedLossCase& c = GetParam();
  TNetwork network;
  LoadEditedExample(kFixedLossComponents, c.edit, network);
  std::vector<std::string> lines;
  const TCalculateResult result = CalculateAnsweringEverything(network, &lines);
  const auto named = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Strainer S-103") != std::string::npos;
  });
  if (c.named.empty()) {
    EXPECT_EQ(named, lines.end()) << *named;
    return;
  }
  EXPECT_EQ(result.Outcome, TCalculateOutcome::NotSolved);
  ASSERT_NE(named, lines.end());
  EXPECT_EQ(*named, c.named);
  ASSERT_NE(named + 1, lines.end());
  EXPECT_EQ(*(named + 1), c.next);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("Strainer S-103") != std::string::npos; }),
            1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandNamesAFixedLossBeyondReach,
    ::testing::Values(TFixedLossCase{"FixedLossOf1000Metres",
                                     [](TNetwork& n) { n.GetPipe(10).ComponentPressure->FixedPressureLoss_mHd = 1000; },
                                     StrainerNotMet("1000.0000"), ProofStep("1000.0000")},
                      // The basin's surface raised to the header tank's: nothing drives a
                      // flow, and the strainer's own loss cannot be met.
                      TFixedLossCase{"TankSurfacesLevel",
                                     [](TNetwork& n) {
                                       n.GetNode(17).LiquidLevel_m = 15;
                                       n.GetPipe(10).ComponentPressure->FixedPressureLoss_mHd = 1;
                                     },
                                     StrainerNotMet("1.0000"), ProofStep("1.0000")},
                      // A loss the tanks can drive through the branch: solved, nothing said.
                      TFixedLossCase{"FixedLossWithinReach",
                                     [](TNetwork& n) { n.GetPipe(10).ComponentPressure->FixedPressureLoss_mHd = 5; },
                                     "", ""},
                      // A demand forces a flow, yet no flow through the branch can carry
                      // its loss: the proof bounds the heads with the demand drawn.
                      TFixedLossCase{"FixedLossOf1000MetresWithADemand",
                                     [](TNetwork& n) {
                                       n.GetPipe(10).ComponentPressure->FixedPressureLoss_mHd = 1000;
                                       AddDemandAtJoint8(n);
                                     },
                                     StrainerNotMet("1000.0000"), ProofStep("1000.0000")},
                      // A pump elsewhere in the zone: no proof over plain pipes, so the
                      // references' heads and the pump's 20 m bound what reaches the branch.
                      TFixedLossCase{"FixedLossOf1000MetresWithAPump",
                                     [](TNetwork& n) {
                                       n.GetPipe(10).ComponentPressure->FixedPressureLoss_mHd = 1000;
                                       AddBooster(n);
                                     },
                                     StrainerBeyondReach("1000.000 m.hd Fluid", "32.000 m.hd Fluid"), kFixedLossAdvice},
                      // A pump and a demand: the demand's joint, 3 m up, ends a flow at a
                      // pressure no lower than absolute zero (1.01325 bar a, 10.353 m of the
                      // water), 7.353 m below its datum; with the header tank's 15 m and the
                      // pump's 20 m, 42.353 m reach the branch.
                      TFixedLossCase{"FixedLossOf1000MetresWithAPumpAndADemand",
                                     [](TNetwork& n) {
                                       n.GetPipe(10).ComponentPressure->FixedPressureLoss_mHd = 1000;
                                       AddBooster(n);
                                       AddDemandAtJoint8(n);
                                     },
                                     StrainerBeyondReach("1000.000 m.hd Fluid", "42.353 m.hd Fluid"),
                                     kFixedLossAdvice}),
    [](const ::testing::TestParamInfo<TFixedLossCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
