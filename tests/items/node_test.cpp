/*
 * Checks a pipe network node: its defaults, its joint flows in three kinds, the heads of a tank
 * and its binary record across file versions. One flow kind is the master; the node judges and
 * converts demand from that kind and derives the other two from it. SampleJoint, NodeRecord and
 * ExpectSameNode belong together: the first fills a node, the second writes the same values as
 * bytes for a chosen layout, the third compares two nodes. A new field has to be added to all
 * three, or the record tests will not cover it.
 */
#include "items/node.h"

#include <gtest/gtest.h>

#include "engineering/errors.h"
#include "record_builder.h"

namespace corvane {
namespace {

using testing::Bytes;
using testing::TRecordBuilder;

// Standard gravity in m/s². Metres of liquid become bar by density × g × height / 1e5.
constexpr double kNodeGravity = 9.80665;

// Neighbouring fields of the same type get different values, so a swap in Save, Load or Copy
// shows. Selection flags and the move origin stay at their defaults because the record does not
// carry them.
TNode SampleJoint() {
  TNode n;
  n.Name = "J1";
  n.NodeType = TNodeType::Joint;
  n.NodeScale = 1.5;
  n.Elevation_m = 12;
  n.Surface_Pressure_Bar_g = 0.25;
  n.LiquidLevel_m = 2;
  n.Pressure_Bar_g = 3;
  n.IsPressureSet = true;
  n.JointSupply_m3s = 0.01;
  n.JointDischarge_m3s = 0.02;
  n.JointSupply_kgs = 10;
  n.JointDischarge_kgs = 20;
  n.JointSupply_SCMH = 100;
  n.JointDischarge_SCMH = 200;
  n.JointDemandUseFlowType = TFlowType::GasFlow;
  n.x = 1000;
  n.y = 2000;
  n.z = -5;
  n.labelRelativex = 7;
  n.labelRelativey = -7;
  n.JointSupplyRelativeX = 11;
  n.JointSupplyRelativeY = -29;
  n.JointDischargeRelativeX = 13;
  n.JointDischargeRelativeY = 27;
  n.NodeImageIndex = 13;
  n.LiquidColor = 0x123456;
  n.Notes = {"first", "second"};
  return n;
}

// The record of SampleJoint() in the layout of a given version, field by field.
struct TNodeLayout {
  // The defaults describe the newest layout, the one SampleJoint is saved in; older layouts switch
  // blocks off.
  bool scale = true;
  bool massFlows = true;
  bool gasFlows = true;
  bool flowTypeByte = true;
  std::uint8_t flowType = 2;
  std::uint8_t nodeType = 0;
  std::int32_t image = 13;
};

// Writes the values in file order and leaves out the blocks the layout lacks. The full record is
// 21 + 1 + 8 + 3 × 16 + 1 + 32 + 1 + 36 + 4 + 4 + 201 = 357 bytes. The fields carry no tags, so
// one wrong version gate in Load shifts what is read after it.
Bytes NodeRecord(const TNodeLayout& l) {
  TRecordBuilder b;
  b.Text("J1", 20).Byte(l.nodeType);
  if (l.scale) b.Double(1.5);
  b.Double(0.01).Double(0.02);
  if (l.massFlows) b.Double(10).Double(20);
  if (l.gasFlows) b.Double(100).Double(200);
  if (l.flowTypeByte) b.Byte(l.flowType);
  b.Double(12).Double(0.25).Double(2).Double(3).Bool(true);
  for (const std::int32_t v : {1000, 2000, -5, 7, -7, 11, -29, 13, 27}) b.Int32(v);
  b.Int32(l.image).Int32(0x123456).Text("first\r\nsecond", 200);
  return b.Build();
}

// Compares doubles exactly, since copying, clearing and loading must give the very same values and
// involve no arithmetic that could round.
void ExpectSameNode(const TNode& a, const TNode& b) {
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.NodeType, b.NodeType);
  EXPECT_EQ(a.NodeScale, b.NodeScale);
  EXPECT_EQ(a.Elevation_m, b.Elevation_m);
  EXPECT_EQ(a.Surface_Pressure_Bar_g, b.Surface_Pressure_Bar_g);
  EXPECT_EQ(a.LiquidLevel_m, b.LiquidLevel_m);
  EXPECT_EQ(a.Pressure_Bar_g, b.Pressure_Bar_g);
  EXPECT_EQ(a.IsPressureSet, b.IsPressureSet);
  EXPECT_EQ(a.JointSupply_m3s, b.JointSupply_m3s);
  EXPECT_EQ(a.JointDischarge_m3s, b.JointDischarge_m3s);
  EXPECT_EQ(a.JointSupply_kgs, b.JointSupply_kgs);
  EXPECT_EQ(a.JointDischarge_kgs, b.JointDischarge_kgs);
  EXPECT_EQ(a.JointSupply_SCMH, b.JointSupply_SCMH);
  EXPECT_EQ(a.JointDischarge_SCMH, b.JointDischarge_SCMH);
  EXPECT_EQ(a.JointDemandUseFlowType, b.JointDemandUseFlowType);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
  EXPECT_EQ(a.labelRelativex, b.labelRelativex);
  EXPECT_EQ(a.labelRelativey, b.labelRelativey);
  EXPECT_EQ(a.JointSupplyRelativeX, b.JointSupplyRelativeX);
  EXPECT_EQ(a.JointSupplyRelativeY, b.JointSupplyRelativeY);
  EXPECT_EQ(a.JointDischargeRelativeX, b.JointDischargeRelativeX);
  EXPECT_EQ(a.JointDischargeRelativeY, b.JointDischargeRelativeY);
  EXPECT_EQ(a.NodeImageIndex, b.NodeImageIndex);
  EXPECT_EQ(a.LiquidColor, b.LiquidColor);
  EXPECT_EQ(a.Notes, b.Notes);
  EXPECT_EQ(a.Selected, b.Selected);
  EXPECT_EQ(a.SelectedSaved, b.SelectedSaved);
  EXPECT_EQ(a.OrigX, b.OrigX);
  EXPECT_EQ(a.OrigY, b.OrigY);
}

TEST(Node, NewNodeHasTheDefaults) {
  const TNode n;
  EXPECT_EQ(n.Name, "");
  EXPECT_EQ(n.NodeType, TNodeType::NotSet);
  EXPECT_EQ(n.NodeScale, 1.0);
  EXPECT_EQ(n.JointDemandUseFlowType, TFlowType::VolumeFlow);
  EXPECT_EQ(n.JointSupplyRelativeX, 12);
  EXPECT_EQ(n.JointSupplyRelativeY, -28);
  EXPECT_EQ(n.JointDischargeRelativeX, 12);
  EXPECT_EQ(n.JointDischargeRelativeY, 28);
  EXPECT_EQ(n.LiquidColor, 0xFF8000u);
}

TEST(Node, ClearResetsEverythingButTheNameAndTheMoveOrigin) {
  TNode n = SampleJoint();
  // SampleJoint leaves these flags alone, so they are set here to give Clear something to reset.
  n.Selected = true;
  n.SelectedSaved = true;
  n.OrigX = 44;
  n.OrigY = 55;
  n.Clear();
  // A new node plus the three kept values is the expected state, which pins both what Clear resets
  // and what it keeps.
  TNode expected;
  expected.Name = "J1";
  expected.OrigX = 44;
  expected.OrigY = 55;
  ExpectSameNode(n, expected);
  // The standard gas flows are reset too.
  EXPECT_EQ(n.JointSupply_SCMH, 0);
  EXPECT_EQ(n.JointDischarge_SCMH, 0);
}

TEST(Node, CopyTakesEveryField) {
  TNode from = SampleJoint();
  from.Selected = true;
  from.OrigX = 9;
  TNode to;
  to.Copy(from);
  ExpectSameNode(to, from);
}

TEST(Node, TypeTexts) {
  TNode n;
  const std::pair<TNodeType, const char*> cases[] = {{TNodeType::Joint, "Joint"},
                                                     {TNodeType::Tank, "Tank"},
                                                     {TNodeType::EndPressure, "End Pressure"},
                                                     {TNodeType::NotSet, ""}};
  for (const auto& [type, text] : cases) {
    n.SetType(type);
    EXPECT_EQ(n.getNodeTypeString(), text);
  }
}

TEST(Node, DemandIsSetOnlyInTheMasterKind) {
  TNode n;
  n.JointDemandUseFlowType = TFlowType::MassFlow;
  // A value in a kind that is not the master does not count: 0.5 m³/s leaves the discharge unset
  // while the master kind is mass.
  n.JointDischarge_m3s = 0.5;
  EXPECT_FALSE(n.IsJointDischargeSet());
  n.JointDischarge_kgs = 1;
  EXPECT_TRUE(n.IsJointDischargeSet());
  EXPECT_FALSE(n.IsJointSupplySet());
  // Switching the master kind makes the 1 kg/s above stop counting, though it still stands in its
  // field.
  n.JointDemandUseFlowType = TFlowType::GasFlow;
  n.JointSupply_SCMH = 5;
  EXPECT_TRUE(n.IsJointSupplySet());
  EXPECT_FALSE(n.IsJointDischargeSet());
}

TEST(Node, DemandInKilogramsPerSecondFromTheMasterKind) {
  TFluid gas;
  gas.FluidIsGas = true;
  gas.density_kgs_m3 = 1.8;
  gas.pressure_bar_g = 0.5;
  gas.degrees_K = 293.15;
  TNode n = SampleJoint();
  // A standard gas flow has to be weighed with the density at standard conditions, so the fluid's
  // pressure and temperature enter. Here 1.8 kg/m³ becomes about 1.2935, and 100 standard m³ per
  // hour give about 0.0359 kg/s.
  const double expected = ConvertFlowUnit(unt_SCMH, unt_kg_sec, 100, 1.8, 0.5, 293.15, 1.01325, std_0degC_101325Pa);
  EXPECT_EQ(n.GetJointSupply_kgs(gas, 1.01325, std_0degC_101325Pa), expected);
  // At 0 °C, 101.325 kPa the gas of 1.8 kg/m³ at 1.51325 bar a and 20 °C weighs
  // 1.8 × (1.01325 / 1.51325) × (293.15 / 273.15) kg per standard m³.
  EXPECT_NEAR(expected, 100.0 / 3600 * 1.8 * (1.01325 / 1.51325) * (293.15 / 273.15), 1e-12);

  // A volume flow is multiplied by the fluid's density, 0.02 × 1.8 = 0.036 kg/s, while the mass
  // flow below is returned as it stands.
  n.JointDemandUseFlowType = TFlowType::VolumeFlow;
  EXPECT_DOUBLE_EQ(n.GetJointDischarge_kgs(gas, 1.01325, std_0degC_101325Pa), 0.02 * 1.8);
  n.JointDemandUseFlowType = TFlowType::MassFlow;
  EXPECT_EQ(n.GetJointDischarge_kgs(gas, 1.01325, std_0degC_101325Pa), 20);
  // The joint flows count for a joint: once the type is Tank the result is 0, although the flow
  // fields are still filled.
  n.NodeType = TNodeType::Tank;
  EXPECT_EQ(n.GetJointSupply_kgs(gas, 1.01325, std_0degC_101325Pa), 0);
}

TEST(Node, DerivesTheOtherKindsFromTheMasterKind) {
  TFluid water;
  water.density_kgs_m3 = 1000;
  TNode n;
  n.JointDemandUseFlowType = TFlowType::VolumeFlow;
  n.JointSupply_m3s = 0.004;
  n.JointDischarge_m3s = 0.001;
  // Overwrites the kinds that are not the master, so the master kind must be chosen and filled
  // before the call: 0.004 m³/s × 1000 kg/m³ = 4 kg/s.
  n.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(water, 1.01325, std_15degC_101325Pa);
  EXPECT_DOUBLE_EQ(n.JointSupply_kgs, 4);
  EXPECT_DOUBLE_EQ(n.JointDischarge_kgs, 1);
  EXPECT_DOUBLE_EQ(n.JointSupply_SCMH, ConvertFlowUnit(unt_m3_sec, unt_SCMH, 0.004, 1000, water.pressure_bar_g,
                                                       water.degrees_K, 1.01325, std_15degC_101325Pa));
  // With mass as the master the conversion runs the other way: 8 / 1000 = 0.008 replaces the 0.004
  // m³/s entered earlier.
  n.JointDemandUseFlowType = TFlowType::MassFlow;
  n.JointSupply_kgs = 8;
  n.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(water, 1.01325, std_15degC_101325Pa);
  EXPECT_DOUBLE_EQ(n.JointSupply_m3s, 0.008);
}

TEST(Node, HeadsOfATank) {
  TNode tank;
  tank.NodeType = TNodeType::Tank;
  tank.Elevation_m = 10;
  tank.LiquidLevel_m = 2;
  const double density = 900;
  // 12 m of a 900 kg/m³ liquid: 12 × 900 × 9.80665 / 1e5 bar.
  EXPECT_NEAR(tank.getHGL_bar_g(1.01325, density), 12 * density * kNodeGravity / 1e5, 1e-12);
  tank.Surface_Pressure_Bar_g = 0.5;
  // One metre of this liquid weighs 900 × 9.80665 = 8826 Pa, so 0.5 bar is about 5.67 m. The level
  // adds 2 m to that, and the elevation of 10 m comes in with the HGL.
  EXPECT_NEAR(tank.getSurfacePressureAtNode_mHd_Fluid(1.01325, density), 0.5e5 / (density * kNodeGravity), 1e-12);
  EXPECT_NEAR(tank.getSurfacePlusLiquidPressure_mHd_Fluid(1.01325, density), 0.5e5 / (density * kNodeGravity) + 2,
              1e-12);
  EXPECT_NEAR(tank.getSurfacePlusLiquidPressure_bar_g(1.01325, density), 0.5 + 2 * density * kNodeGravity / 1e5, 1e-12);
  // Surface pressure and liquid column add up: 0.5 + 1.0591 gives about 1.5591 bar.
  EXPECT_NEAR(tank.getHGL_bar_g(1.01325, density), 0.5 + 12 * density * kNodeGravity / 1e5, 1e-12);
}

TEST(Node, SavesTheCurrentRecordAndReadsItBack) {
  const Bytes record = NodeRecord(TNodeLayout{});
  ASSERT_EQ(record.size(), 357u);
  TBinaryWriter w;
  SampleJoint().Save(w, "8.16");
  EXPECT_EQ(w.Bytes(), record);
  TBinaryReader r(record);
  TNode n;
  n.Load(r, "8.16");
  EXPECT_TRUE(r.AtEnd());
  ExpectSameNode(n, SampleJoint());
}

TEST(Node, LongNotesAreCutOnSave) {
  TNode n;
  // Joined, the notes take 150 + 2 for CR LF + 150 = 302 characters. The field holds 200, so the
  // second line keeps 48. The cut may fall inside a line and raises no error.
  n.Notes = {std::string(150, 'a'), std::string(150, 'b')};
  TBinaryWriter w;
  n.Save(w, "8.16");
  TBinaryReader r(w.Bytes());
  TNode back;
  back.Load(r, "8.16");
  ASSERT_EQ(back.Notes.size(), 2u);
  EXPECT_EQ(back.Notes[0], std::string(150, 'a'));
  EXPECT_EQ(back.Notes[1], std::string(200 - 152, 'b'));
}

// One file version, the layout its record is written in, and the values Load must give, defaults
// for absent blocks included.
struct TNodeVersionCase {
  const char* version;
  TNodeLayout layout;
  double scale;
  double supply_kgs;
  double supply_SCMH;
  TFlowType flowType;
  std::int32_t image;
};

class NodeVersions : public ::testing::TestWithParam<TNodeVersionCase> {};

TEST_P(NodeVersions, ReadWithTheDocumentedDefaults) {
  const TNodeVersionCase& c = GetParam();
  const Bytes record = NodeRecord(c.layout);
  TBinaryReader r(record);
  TNode n;
  n.JointSupply_kgs = 99;  // older records reset the mass flows
  n.Load(r, c.version);
  // Ending exactly at the last byte shows that Load took neither too few nor too many bytes for
  // this version.
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(n.NodeScale, c.scale);
  EXPECT_EQ(n.JointSupply_kgs, c.supply_kgs);
  EXPECT_EQ(n.JointSupply_SCMH, c.supply_SCMH);
  EXPECT_EQ(n.JointDemandUseFlowType, c.flowType);
  EXPECT_EQ(n.NodeImageIndex, c.image);
  EXPECT_EQ(n.Elevation_m, 12);
  EXPECT_EQ(n.Notes, (std::vector<std::string>{"first", "second"}));
}

// The flow kind byte comes and goes with the mass flows, so the mass flag steers both.
constexpr TNodeLayout Layout(bool scale, bool mass, bool gas, std::uint8_t flowType, std::uint8_t nodeType = 0) {
  TNodeLayout l;
  l.scale = scale;
  l.massFlows = mass;
  l.flowTypeByte = mass;
  l.gasFlows = gas;
  l.flowType = flowType;
  l.nodeType = nodeType;
  return l;
}

INSTANTIATE_TEST_SUITE_P(
    Gates, NodeVersions,
    ::testing::Values(
        //                version  layout(scale, mass, gas, kind byte, node type)  scale kgs  SCMH kind image
        TNodeVersionCase{"2.062", Layout(false, false, false, 0), 1.0, 0, 0, TFlowType::VolumeFlow, 13},
        TNodeVersionCase{"2.063", Layout(false, true, false, 1), 1.0, 10, 0, TFlowType::MassFlow, 13},
        TNodeVersionCase{"5.49", Layout(false, true, false, 2), 1.0, 10, 0, TFlowType::VolumeFlow, 13},
        TNodeVersionCase{"5.50", Layout(true, true, false, 0), 1.5, 10, 0, TFlowType::VolumeFlow, 13},
        TNodeVersionCase{"6.42", Layout(true, true, false, 1), 1.5, 10, 0, TFlowType::MassFlow, 13},
        TNodeVersionCase{"6.42", Layout(true, true, false, 2), 1.5, 10, 0, TFlowType::VolumeFlow, 13},
        TNodeVersionCase{"6.43", Layout(true, true, false, 0), 1.5, 10, 0, TFlowType::MassFlow, 13},
        TNodeVersionCase{"6.44", Layout(true, true, true, 2), 1.5, 10, 100, TFlowType::GasFlow, 13},
        TNodeVersionCase{"7.06", Layout(true, true, true, 0, 1), 1.5, 10, 100, TFlowType::VolumeFlow, 3},
        TNodeVersionCase{"7.07", Layout(true, true, true, 0, 1), 1.5, 10, 100, TFlowType::VolumeFlow, 13},
        TNodeVersionCase{"7.06", Layout(true, true, true, 0, 0), 1.5, 10, 100, TFlowType::VolumeFlow, 13}));

TEST(Node, RefusesDamagedRecordsAndIsLeftCleared) {
  const Bytes record = NodeRecord(TNodeLayout{});
  std::vector<Bytes> damaged = testing::TruncatedCopies(record);
  // Offset 21 follows the name's length byte and 20 characters. The kind byte stands at 21 + 1 + 8
  // + 3 × 16 = 78, after type, scale and the three pairs of flows. The notes close the record with
  // a length byte and 200 characters.
  damaged.push_back(testing::WithByte(record, 21, 4));                     // no node type 4
  damaged.push_back(testing::WithByte(record, 78, 3));                     // no flow kind 3
  damaged.push_back(testing::WithByte(record, record.size() - 201, 201));  // notes longer than 200
  for (const Bytes& bytes : damaged) {
    TBinaryReader r(bytes);
    TNode n = SampleJoint();
    EXPECT_THROW(n.Load(r, "8.16"), EReadError) << bytes.size();
    // A refused load empties the name as well, which Clear on its own keeps, so the node equals a
    // new one.
    ExpectSameNode(n, TNode());
  }
}

}  // namespace
}  // namespace corvane
