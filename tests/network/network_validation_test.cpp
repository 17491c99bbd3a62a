// The validation before a solve: every refusal with its message and the item
// it shows, the order in which failures override each other, the pipe-length
// search and the node zone test.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "network/network.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::AddOrifice;
using testing::BrokenNetworks;
using testing::BuildValidGasLine;
using testing::BuildValidLiquidLine;
using testing::TBrokenNetwork;
using testing::TNetworkBuilder;

// The ids start at -1, a value the tests never expect, so a 0 in the result shows that the
// validation wrote it and did not just leave the field alone.
struct TValidation {
  bool NetworkOk = true;
  std::string Message;
  int ZoomToPipeId = -1;
  int ZoomToNodeId = -1;
};

// Searching backwards from position 0 can match only at the very beginning, so this is a prefix
// test that never scans the rest of the text. An empty start matches any text.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

TValidation Validate(const TNetwork& network) {
  TValidation v;
  network.IsNetworkOkToCalculate(v.NetworkOk, v.Message, v.ZoomToPipeId, v.ZoomToNodeId);
  return v;
}

const std::string kNoReference =
    "The system does not contain a Tank or End Pressure.\r\rThe system therefore has no pressure references.\r\rAll "
    "systems need at least one pressure reference.\r\rNote on recirculating systems:\rEven a recirculating system "
    "needs a tank in the model to define a pressure condtion. The tank is usually placed before the pump, in order "
    "to define the pressure condition at the pump inlet in the sealed system, since this is often the point of "
    "lowest pressure in a closed loop system.\r\r";

class BrokenNetworkValidation : public ::testing::TestWithParam<TBrokenNetwork> {};

// Each case is built into a fresh network and must produce its exact message together with both
// ids, so a check that reports the right text but shows the wrong item fails too.
TEST_P(BrokenNetworkValidation, RefusesWithItsMessageAndShowsItsItem) {
  const TBrokenNetwork& broken = GetParam();
  TNetwork network;
  broken.Build(network);
  const TValidation v = Validate(network);
  EXPECT_FALSE(v.NetworkOk);
  EXPECT_EQ(v.Message, broken.Message);
  EXPECT_EQ(v.ZoomToPipeId, broken.ZoomToPipeId);
  EXPECT_EQ(v.ZoomToNodeId, broken.ZoomToNodeId);
}

// The case name becomes part of the test name. GoogleTest needs these to be unique and made of
// letters, digits and underscores, so a new broken network has to be named accordingly.
INSTANTIATE_TEST_SUITE_P(EveryMessage, BrokenNetworkValidation, ::testing::ValuesIn(BrokenNetworks()),
                         [](const ::testing::TestParamInfo<TBrokenNetwork>& info) { return info.param.Name; });

TEST(Validation, TheBrokenNetworksHaveDistinctNamesAndMessages) {
  std::set<std::string> names;
  std::set<std::string> messages;
  for (const TBrokenNetwork& broken : BrokenNetworks()) {
    // insert reports false in second when the value is already present, so the first repeated name
    // or message is pointed out by the name of its network.
    EXPECT_TRUE(names.insert(broken.Name).second) << broken.Name;
    EXPECT_TRUE(messages.insert(broken.Message).second) << broken.Name;
  }
}

// The other tests break these networks one field at a time. Their failures mean something only if
// the untouched networks, with or without an orifice, pass.
TEST(Validation, TheStartingNetworksPass) {
  for (void (*build)(TNetwork&) : {&BuildValidLiquidLine, &BuildValidGasLine}) {
    TNetwork network;
    build(network);
    const TValidation v = Validate(network);
    EXPECT_TRUE(v.NetworkOk) << v.Message;
    EXPECT_EQ(v.Message, "");
    EXPECT_EQ(v.ZoomToPipeId, 0);
    EXPECT_EQ(v.ZoomToNodeId, 0);
  }
  TNetwork withOrifice;
  BuildValidLiquidLine(withOrifice);
  AddOrifice(withOrifice.GetPipe(1));
  EXPECT_TRUE(Validate(withOrifice).NetworkOk) << Validate(withOrifice).Message;
}

TEST(Validation, AnEmptyNetworkHasNoPressureReference) {
  TNetwork network;
  const TValidation v = Validate(network);
  EXPECT_FALSE(v.NetworkOk);
  EXPECT_EQ(v.Message, kNoReference);
  EXPECT_EQ(v.ZoomToPipeId, 0);
  EXPECT_EQ(v.ZoomToNodeId, 0);
}

TEST(Validation, TheMissingReferenceReplacesTheMessageButKeepsTheZoom) {
  TNetwork network;
  TNetworkBuilder b(network);
  const int j1 = b.Joint(100, 100);
  const int j2 = b.Joint(300, 100);
  const int j3 = b.Joint(500, 100);
  b.Pipe(j1, j2);
  // The zero length gives a failure that shows pipe 2. The missing reference then replaces the
  // text but not the id, so the message and the item shown come from different checks.
  b.Pipe(j2, j3, 0.0);
  const TValidation v = Validate(network);
  EXPECT_EQ(v.Message, kNoReference);
  EXPECT_EQ(v.ZoomToPipeId, 2);
  EXPECT_EQ(v.ZoomToNodeId, 0);
}

TEST(Validation, TheLastFailureInLinkOrderStands) {
  TNetwork network;
  BuildValidLiquidLine(network);
  network.GetPipe(1).Length_m = 0;
  network.GetPipe(2).Length_m = 0;
  EXPECT_EQ(Validate(network).ZoomToPipeId, 2);
  // A later check on the same pipe replaces an earlier one.
  network.GetPipe(2).Length_m = 10;
  // Pipe 1 still has zero length from above, so it now fails two checks. The valve message is the
  // one left standing.
  network.GetPipe(1).FlowControlCount = 1;
  network.GetPipe(1).FlowControl.ControlType = TControlType::BPV;
  const TValidation v = Validate(network);
  EXPECT_EQ(v.ZoomToPipeId, 1);
  EXPECT_TRUE(StartsWith(v.Message, "Pipe 1, P1, contains a BPV.\r\rThe node")) << v.Message;
}

TEST(Validation, AFirstPassFailureStopsTheLaterOrificeChecksOnly) {
  TNetwork network;
  BuildValidLiquidLine(network);
  AddOrifice(network.GetPipe(1));
  TOrifice& orifice = network.GetPipe(1).ComponentPressure->Orifice;
  orifice.K0 = 0;  // fails only while nothing else has
  network.GetPipe(2).Length_m = 0;
  // Two things are wrong here, but only the zero length of pipe 2 is reported: the K0 check on
  // pipe 1 is skipped once a failure exists. The diameter check further down has no such condition
  // and replaces the message.
  TValidation v = Validate(network);
  EXPECT_EQ(v.ZoomToPipeId, 2);
  EXPECT_TRUE(StartsWith(v.Message, "Pipe 2, P2, has zero length")) << v.Message;

  orifice.D0_m = 0.2;  // larger than the pipe: checked whatever failed before
  v = Validate(network);
  EXPECT_EQ(v.ZoomToPipeId, 1);
  EXPECT_EQ(v.Message,
            "Pipe 1 contains an orifice component.\r\rThe orifice diameter cannot be greater than the pipe "
            "diameter.\r\rThe system cannot currently be calculated.");
}

TEST(Validation, AFirstPassFailureStopsTheValveZoneTestButNotTheDemandZoneTest) {
  TNetwork network;
  BuildValidLiquidLine(network);
  // Zone 2 gets the same fluid as zone 1, so only the zone index differs between the pipes at node
  // 2. That difference alone is enough for the zone tests.
  TNetworkBuilder(network).SetFluid(2, network.ZoneFluid(1));
  network.GetPipe(2).FluidZoneIndex = 2;
  network.GetPipe(2).FlowControlCount = 1;
  network.GetPipe(2).FlowControl.ControlType = TControlType::FCV;
  network.GetPipe(2).FlowControl.FlowControl_m3s = 0.01;
  network.GetPipe(1).Length_m = 0;
  TValidation v = Validate(network);
  EXPECT_EQ(v.ZoomToPipeId, 1);
  EXPECT_EQ(v.ZoomToNodeId, 0);

  // The demand zone test runs in spite of the zero length on pipe 1 and takes over the result. The
  // pipe id goes back to 0, so only the node is shown.
  network.GetNode(2).JointSupply_m3s = std::numeric_limits<double>::quiet_NaN();  // counts as a demand
  v = Validate(network);
  EXPECT_EQ(v.ZoomToPipeId, 0);
  EXPECT_EQ(v.ZoomToNodeId, 2);
  EXPECT_TRUE(StartsWith(
      v.Message,
      "Node 2, J2, has connecting pipes with different Fluid Zones.\r\rAll pipes connecting to a node with a demand"))
      << v.Message;
}

TEST(Validation, AValveSetFlowCountsOnlyInItsOwnFlowType) {
  TNetwork network;
  BuildValidLiquidLine(network);
  TFlowControl& valve = network.GetPipe(2).FlowControl;
  network.GetPipe(2).FlowControlCount = 1;
  valve.ControlType = TControlType::FCV;
  valve.FlowControl_m3s = 0.01;
  // The volume flow of 0.01 set above no longer counts once the valve works by mass flow. The
  // valve is refused until the mass flow has a value, and again when the type changes to gas flow.
  valve.FlowControlFlowType = TFlowType::MassFlow;
  EXPECT_FALSE(Validate(network).NetworkOk);
  valve.FlowControl_kgs = 10;
  EXPECT_TRUE(Validate(network).NetworkOk);
  valve.FlowControlFlowType = TFlowType::GasFlow;
  EXPECT_FALSE(Validate(network).NetworkOk);
  valve.FlowControl_SCMH = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(Validate(network).NetworkOk);
  // A valve out of the calculation is not checked.
  network.GetPipe(2).FlowControlUseInCalc = false;
  EXPECT_TRUE(Validate(network).NetworkOk);
}

TEST(Validation, ALengthThatIsNotANumberIsNotZero) {
  TNetwork network;
  BuildValidLiquidLine(network);
  // An equality or ordering comparison with NaN is false, so a test for zero does not catch it. A
  // NaN supply or valve flow is handled differently and does have an effect.
  network.GetPipe(1).Length_m = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(Validate(network).NetworkOk);
}

TEST(Validation, ZFactorOfTheCustomModelOnlyOnACompressibleMethod) {
  TNetwork network;
  BuildValidGasLine(network);
  network.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::CustomZModel;
  // Both ends of the range are included: 0.5 and 1.5 pass, while 0.49 further down is refused.
  for (double z : {0.5, 1.0, 1.5}) {
    network.ConfigOptions.ZCompressibilityFactor = z;
    EXPECT_TRUE(Validate(network).NetworkOk) << z;
  }
  network.ConfigOptions.ZCompressibilityFactor = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Validate(network).Message,
            "Invalid value for Z Compressibility Factor\r\rZ Compressibility Factor = Not known\r\rValid range for Z "
            "is 0.5 to 1.5");
  network.ConfigOptions.ZCompressibilityFactor = 0.49;
  EXPECT_FALSE(Validate(network).NetworkOk);
  // The factor is still 0.49. Changing only the method of solution makes the network pass, because
  // the range is not checked for this method.
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  EXPECT_TRUE(Validate(network).NetworkOk);
}

TEST(Validation, AFixedFlowPumpNeedsOneZoneAtItsNodes) {
  TNetwork network;
  BuildValidLiquidLine(network);
  TNetworkBuilder(network).SetFluid(2, network.ZoneFluid(1));
  network.GetPipe(2).FluidZoneIndex = 2;
  // Different zones on either side of node 2 are accepted as long as nothing there demands a
  // single zone. The fixed flow pump added next is what turns the same layout into a failure.
  EXPECT_TRUE(Validate(network).NetworkOk);
  network.GetPipe(1).PumpCount = 1;
  network.GetPipe(1).Pump->PumpType = TPumpType::PumpFixedFlow;
  const TValidation v = Validate(network);
  EXPECT_EQ(v.ZoomToNodeId, 2);
  EXPECT_TRUE(StartsWith(v.Message, "Node 2, J2, connects pipes within different Fluid Zones.\r\rThis is"))
      << v.Message;
}

TEST(CheckNodeAllPipesSameFluidZone, ComparesEveryOpenPipeAtTheNode) {
  TNetwork network;
  BuildValidLiquidLine(network);
  // Both outputs start with the wrong values, so the call has to set the flag and clear the old
  // text even when it finds nothing.
  bool ok = false;
  std::string message = "left over";
  network.CheckNodeAllPipesSameFluidZone(2, ok, message);
  EXPECT_TRUE(ok);
  EXPECT_EQ(message, "");
  TNetworkBuilder(network).SetFluid(3, network.ZoneFluid(1));
  network.GetPipe(1).FluidZoneIndex = 3;
  network.CheckNodeAllPipesSameFluidZone(2, ok, message);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(StartsWith(message, "Node 2, J2, connects pipes within different Fluid Zones.\r")) << message;
  // The tank sees only pipe 1.
  network.CheckNodeAllPipesSameFluidZone(1, ok, message);
  EXPECT_TRUE(ok);
}

struct TLengthFind {
  bool NetworkOk = true;
  std::string Message;
  int ZoomToPipeId = -1;
  int PipeNodeLinkId = -1;
};

TLengthFind FindShortPipe(const TNetwork& network, int from) {
  TLengthFind f;
  network.IsNetworkOkForPipeLengths(from, f.NetworkOk, f.Message, f.ZoomToPipeId, f.PipeNodeLinkId);
  return f;
}

// Pipe 2 is 1.0 m long but climbs 11.0005 - 10.0 = 1.0005 m, so it is 0.5 mm short and accepted.
// Pipe 3 climbs 12.5 - 11.0005 = 1.4995 m, far beyond the tolerance, and is the one reported.
TEST(IsNetworkOkForPipeLengths, AcceptsAPipeUpToOneMillimetreShort) {
  TNetwork network;
  TNetworkBuilder b(network);
  const int tank = b.Tank(100, 100, 0, 0, 10.0);
  const int j2 = b.Joint(300, 100, 10.0);
  const int j3 = b.Joint(500, 100, 11.0005);
  const int j4 = b.Joint(700, 100, 12.5);
  b.Pipe(tank, j2, 1.0);
  b.Pipe(j2, j3, 1.0);
  b.Pipe(j3, j4, 1.0);
  network.GetPipe(3).SetName("P3");
  TLengthFind f = FindShortPipe(network, 1);
  EXPECT_FALSE(f.NetworkOk);
  EXPECT_EQ(f.ZoomToPipeId, 3);
  EXPECT_EQ(f.PipeNodeLinkId, 3);
  EXPECT_EQ(f.Message,
            "Pipe 3, P3, Length (1.0000 m) is less than the change in elevation (1.4995 m) between the start and "
            "end nodes.");
  // Starting at 4, past the last of the three pipes, the search finds nothing. It must then report
  // success with an empty message and both ids at 0.
  f = FindShortPipe(network, 4);
  EXPECT_TRUE(f.NetworkOk);
  EXPECT_EQ(f.Message, "");
  EXPECT_EQ(f.ZoomToPipeId, 0);
  EXPECT_EQ(f.PipeNodeLinkId, 0);
}

TEST(IsNetworkOkForPipeLengths, ShowsLengthsInTheLengthUnit) {
  TNetwork network;
  TNetworkBuilder b(network);
  const int tank = b.Tank(100, 100, 0, 0, 0);
  const int j2 = b.Joint(300, 100, -3.048);  // 10 ft below
  b.Pipe(tank, j2, 0.3048);
  network.ConfigOptions.UnitOfLength = unt_ft;
  EXPECT_EQ(FindShortPipe(network, 0).Message,
            "Pipe 1, , Length (1.0000 ft) is less than the change in elevation (10.0000 ft) between the start and end "
            "nodes.");
}

}  // namespace
}  // namespace corvane
