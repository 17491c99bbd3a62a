// What loading a system file says about a field it cannot take: a value the
// reader refuses is named, record and field, in a line after the format
// message; a display unit that is not a unit of its quantity is replaced by
// the quantity's default unit, and a box lists each one replaced.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engineering/constants.h"
#include "engineering/unit_display.h"
#include "network/config_option_sections.h"
#include "network/network.h"
#include "network/network_file_texts.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"
#include "system_file_samples.h"
#include "system_file_writer.h"

namespace corvane {
namespace {

using testing::BuildFullNetwork;
using testing::BuildSmallNetwork;
using testing::Bytes;
using testing::SavedSystem;
using testing::TScriptedPrompt;

// Refusals and lists of replaced values are both expected as this one kind of box, so a load that
// showed a different kind would not match the tests below.
constexpr TMsgDlgType kFieldTextBox = TMsgDlgType::mtInformation;
constexpr double kFieldTextInfinity = std::numeric_limits<double>::infinity();
// The two ends of the 32-bit range are tried as fluid zones, where a check that subtracted or
// negated the value before comparing it could overflow.
constexpr std::int32_t kFieldTextInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kFieldTextInt32Max = std::numeric_limits<std::int32_t>::max();

// The box of a file refused for one field.
std::string FieldRefusal(const std::string& line) { return std::string(kSystemFileFormatError) + "\r" + line; }

// How the texts name an item: its kind and id, then its name when it has one.
std::string ItemPlaceText(const std::string& kind, int id, const std::string& name) {
  // Id 1 with the name Main gives "Pipe 1, Main"; with an empty name it gives "Pipe 1", with no
  // comma left over.
  return kind + " " + std::to_string(id) + (name.empty() ? "" : ", " + name);
}
// The name comes from the network passed in, so the tests hand over the source network the file
// was written from, never the one that was loaded: a refused load leaves that one empty.
std::string FieldPipePlace(TNetwork& n, int id) { return ItemPlaceText("Pipe", id, n.GetPipe(id).Name); }
std::string FieldNodePlace(TNetwork& n, int id) { return ItemPlaceText("Node", id, n.GetNode(id).Name); }

// The reader lives only for this call. The result is that of Load: false for a refusal, true when
// the file was taken, with or without a box about replaced values.
bool LoadFieldFile(TNetwork& network, const Bytes& bytes, IPrompt& prompt) {
  TBinaryReader reader(bytes);
  return network.Load(reader, prompt);
}

// Refused with exactly this box, nothing of the file kept.
void ExpectFieldRefusal(const Bytes& bytes, const std::string& box) {
  // The network is filled before the load. In an empty one the two counts of 0 would hold even if
  // Load had returned at once; here they show that a refusal also clears what the network held
  // before.
  TNetwork n;
  BuildSmallNetwork(n);
  TScriptedPrompt prompt;
  // The expectation has to be set before the load, since Load shows the box while it runs. The
  // text is compared whole, so an extra line or a missing \r fails the test.
  prompt.Expect(kFieldTextBox, box);
  EXPECT_FALSE(LoadFieldFile(n, bytes, prompt));
  EXPECT_EQ(n.GetNodeCount(), 0);
  EXPECT_EQ(n.GetPipeCount(), 0);
}

// Copies the bits as they lie in memory, so the sign of a NaN is kept and no conversion can change
// the value. The same bytes serve to find a marker in the saved file and to overwrite it, which
// needs the file to hold reals in the machine's own byte order.
Bytes FieldTextDoubleBytes(double v) {
  Bytes bytes(8);
  std::memcpy(bytes.data(), &v, 8);
  return bytes;
}

// ---- Reals that are no number ----

// A real of each kind of record, marked with a value found nowhere else in
// the saved file so that its bytes can be overwritten, and the line that
// names it.
struct TNamedReal {
  // Also the source of the test's name, so it holds only letters, digits and spaces and differs
  // from row to row.
  const char* what;
  // Returns a reference into the given network, so the test can assign the marker through it
  // before saving.
  std::function<double&(TNetwork&)> field;
  // Worked out from the source network, because most lines hold the name of the pipe, node or
  // fluid and not only its number.
  std::function<std::string(TNetwork&)> line;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const TNamedReal& f) { return os << f.what; }

// The fixture has no members: every test builds its own networks, so no row can influence another.
class NamedNonFiniteReal : public ::testing::TestWithParam<TNamedReal> {};

// Any finite value would do as long as its eight bytes occur once in the saved file. Each test
// asserts that before it overwrites them, so a sample network that came to hold this value would
// be noticed.
constexpr double kFieldTextMarker = 12345.678901234;

// Finds the field by its value instead of by a known offset, so the test needs no knowledge of the
// file's layout. The steps depend on their order: the marker is set, the file is saved, the marker
// is found and only then are its bytes replaced. The loader thus meets the damage exactly as it
// would in a file damaged on disk.
TEST_P(NamedNonFiniteReal, IsRefusedNamingItsRecordAndField) {
  // NaN is tried with both signs and infinity with both signs, as each has its own bit pattern.
  // The network is built and saved again for each value, so no damage is left over from the round
  // before.
  for (const double damage : {std::nan(""), -std::nan(""), kFieldTextInfinity, -kFieldTextInfinity}) {
    TNetwork source;
    BuildFullNetwork(source);
    GetParam().field(source) = kFieldTextMarker;
    const std::string line = GetParam().line(source);
    Bytes bytes = SavedSystem(source);
    const Bytes marker = FieldTextDoubleBytes(kFieldTextMarker);
    const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    // Has to come before the next line, which steps one past the position found and may not do so
    // from the end.
    ASSERT_NE(at, bytes.end());
    // The second search starts one byte further on, not eight, so even an appearance overlapping
    // the first would be seen. With two appearances the test could damage another field than the
    // one it names.
    ASSERT_EQ(std::search(at + 1, bytes.end(), marker.begin(), marker.end()), bytes.end());
    const Bytes value = FieldTextDoubleBytes(damage);
    // Eight bytes replace eight, so the file keeps its length and everything after the field stays
    // where it was. Only the value can be the cause of the refusal.
    std::copy(value.begin(), value.end(), at);
    SCOPED_TRACE(damage);
    ExpectFieldRefusal(bytes, FieldRefusal(line));
  }
}

// Asking for the node after id 0 gives the first one in use, so these rows do not depend on which
// id that is. FirstFieldNodePlace makes the same call, which keeps the damaged node and the named
// node the same.
TNode& FirstFieldNode(TNetwork& n) { return n.GetNode(n.GetNextNodeId(0)); }
std::string FirstFieldNodePlace(TNetwork& n) { return FieldNodePlace(n, n.GetNextNodeId(0)); }

// Rows reach into nested records, whose place is added after the pipe's: "Pipe 1, ..., pump, point
// 3". The numbering differs between tables. Points[3] of a pump is named point 3, as its points
// count from 1, while Points[3] of a component's curve is named curve point 4, as that array
// counts from 0. A new row for either has to follow its own table. The pump of pipe 2 has a row
// too, although that row calls it unused.
INSTANTIATE_TEST_SUITE_P(
    Fields, NamedNonFiniteReal,
    ::testing::Values(
        TNamedReal{"node elevation", [](TNetwork& n) -> double& { return FirstFieldNode(n).Elevation_m; },
                   [](TNetwork& n) { return FirstFieldNodePlace(n) + ": the elevation is not a number."; }},
        TNamedReal{"node scale", [](TNetwork& n) -> double& { return FirstFieldNode(n).NodeScale; },
                   [](TNetwork& n) { return FirstFieldNodePlace(n) + ": the symbol scale is not a number."; }},
        TNamedReal{"node pressure", [](TNetwork& n) -> double& { return FirstFieldNode(n).Pressure_Bar_g; },
                   [](TNetwork& n) { return FirstFieldNodePlace(n) + ": the pressure is not a number."; }},
        TNamedReal{"node demand out mass flow", [](TNetwork& n) -> double& { return n.GetNode(2).JointDischarge_kgs; },
                   [](TNetwork& n) { return FieldNodePlace(n, 2) + ": the demand out mass flow is not a number."; }},
        TNamedReal{"node gas demand in", [](TNetwork& n) -> double& { return FirstFieldNode(n).JointSupply_SCMH; },
                   [](TNetwork& n) { return FirstFieldNodePlace(n) + ": the demand in gas flow is not a number."; }},
        TNamedReal{"node surface pressure",
                   [](TNetwork& n) -> double& { return FirstFieldNode(n).Surface_Pressure_Bar_g; },
                   [](TNetwork& n) { return FirstFieldNodePlace(n) + ": the surface pressure is not a number."; }},
        TNamedReal{"pipe length", [](TNetwork& n) -> double& { return n.GetPipe(1).Length_m; },
                   [](TNetwork& n) { return FieldPipePlace(n, 1) + ": the length is not a number."; }},
        TNamedReal{"pipe roughness", [](TNetwork& n) -> double& { return n.GetPipe(2).InnerRoughness_m; },
                   [](TNetwork& n) { return FieldPipePlace(n, 2) + ": the roughness is not a number."; }},
        TNamedReal{"pipe weight", [](TNetwork& n) -> double& { return n.GetPipe(1).WeightPerMetre_kg; },
                   [](TNetwork& n) { return FieldPipePlace(n, 1) + ": the weight per length is not a number."; }},
        TNamedReal{"pipe label place",
                   [](TNetwork& n) -> double& { return n.GetPipe(1).labelPositionPercentageAlongPipe; },
                   [](TNetwork& n) { return FieldPipePlace(n, 1) + ": the label position is not a number."; }},
        TNamedReal{"pipe friction loss", [](TNetwork& n) -> double& { return n.GetPipe(1).PipeFrictionLoss_mHd_Fluid; },
                   [](TNetwork& n) { return FieldPipePlace(n, 1) + ": the friction loss is not a number."; }},
        TNamedReal{"pipe velocity", [](TNetwork& n) -> double& { return n.GetPipe(1).Velocity_ms; },
                   [](TNetwork& n) { return FieldPipePlace(n, 1) + ": the velocity is not a number."; }},
        TNamedReal{"pump elevation", [](TNetwork& n) -> double& { return n.GetPipe(1).PumpElevation_m; },
                   [](TNetwork& n) { return FieldPipePlace(n, 1) + ": the pump elevation is not a number."; }},
        TNamedReal{"pump set flow", [](TNetwork& n) -> double& { return n.GetPipe(1).Pump->SetFlowRate_m3s; },
                   [](TNetwork& n) { return FieldPipePlace(n, 1) + ", pump: the set flow is not a number."; }},
        TNamedReal{"pump scale", [](TNetwork& n) -> double& { return n.GetPipe(1).Pump->PumpScale; },
                   [](TNetwork& n) { return FieldPipePlace(n, 1) + ", pump: the symbol scale is not a number."; }},
        TNamedReal{"unused pump set flow", [](TNetwork& n) -> double& { return n.GetPipe(2).Pump->SetFlowRate_m3s; },
                   [](TNetwork& n) { return FieldPipePlace(n, 2) + ", pump: the set flow is not a number."; }},
        TNamedReal{"pump point flow",
                   [](TNetwork& n) -> double& { return n.GetPipe(1).Pump->PumpPoints.Points[3].Flow_m3s; },
                   [](TNetwork& n) { return FieldPipePlace(n, 1) + ", pump, point 3: the flow is not a number."; }},
        TNamedReal{
            "pump base point head",
            [](TNetwork& n) -> double& { return n.GetPipe(1).Pump->BaseDataPumpPoints.Points[2].Head_mHd; },
            [](TNetwork& n) { return FieldPipePlace(n, 1) + ", pump, base data point 2: the head is not a number."; }},
        TNamedReal{
            "pump graph iso percent",
            [](TNetwork& n) -> double& { return n.GetPipe(1).Pump->PumpGraphOptions.EfficiencyIsoPercent; },
            [](TNetwork& n) { return FieldPipePlace(n, 1) + ", pump: the graph's efficiency line is not a number."; }},
        TNamedReal{"valve regulated pressure",
                   [](TNetwork& n) -> double& { return n.GetPipe(3).FlowControl.RegulatedPressure_Bar_g; },
                   [](TNetwork& n) {
                     // A control valve is held inside its pipe and has no id of its own, so the
                     // pipe's place leads and the valve follows as a part of it.
                     return FieldPipePlace(n, 3) + ", control valve: the regulated pressure is not a number.";
                   }},
        TNamedReal{
            "valve mass flow", [](TNetwork& n) -> double& { return n.GetPipe(3).FlowControl.FlowControl_kgs; },
            [](TNetwork& n) { return FieldPipePlace(n, 3) + ", control valve: the set mass flow is not a number."; }},
        TNamedReal{"component fixed loss",
                   [](TNetwork& n) -> double& { return n.GetPipe(2).ComponentPressure->FixedPressureLoss_mHd; },
                   [](TNetwork& n) { return FieldPipePlace(n, 2) + ", component: the fixed loss is not a number."; }},
        TNamedReal{
            "component curve loss",
            [](TNetwork& n) -> double& { return n.GetPipe(2).ComponentPressure->CurvePoints.Points[3].Loss_mHd; },
            [](TNetwork& n) { return FieldPipePlace(n, 2) + ", component, curve point 4: the loss is not a number."; }},
        TNamedReal{
            "orifice bore", [](TNetwork& n) -> double& { return n.GetPipe(2).ComponentPressure->Orifice.D0_m; },
            [](TNetwork& n) { return FieldPipePlace(n, 2) + ", component, orifice: the bore is not a number."; }},
        TNamedReal{
            "fitting loss coefficient",
            [](TNetwork& n) -> double& { return n.GetPipe(1).FittingSet.GetFitting(2).KValue; },
            [](TNetwork& n) { return FieldPipePlace(n, 1) + ", fitting 2: the loss coefficient is not a number."; }},
        TNamedReal{
            "fluid temperature", [](TNetwork& n) -> double& { return n.ZoneFluid(1).degrees_K; },
            [](TNetwork& n) { return "Fluid zone 1, " + n.ZoneFluid(1).name + ": the temperature is not a number."; }},
        TNamedReal{
            "fluid density", [](TNetwork& n) -> double& { return n.ZoneFluid(3).density_kgs_m3; },
            [](TNetwork& n) { return "Fluid zone 3, " + n.ZoneFluid(3).name + ": the density is not a number."; }},
        TNamedReal{"fluid vapour pressure", [](TNetwork& n) -> double& { return n.ZoneFluid(2).vapourPressure_bar_a; },
                   [](TNetwork& n) {
                     // The place is put together here without ItemPlaceText: a comma and the
                     // fluid's name follow the zone number with no check for an empty name.
                     return "Fluid zone 2, " + n.ZoneFluid(2).name + ": the vapour pressure is not a number.";
                   }},
        TNamedReal{"options atmosphere", [](TNetwork& n) -> double& { return n.ConfigOptions.Atmosphere_bar_a; },
                   [](TNetwork&) { return std::string("Configuration options: the atmosphere is not a number."); }},
        TNamedReal{"options calculation parameter",
                   [](TNetwork& n) -> double& {
                     // The array is indexed by an enumerator, and the line below takes the
                     // parameter's name from CalculationParameterNames at the same index. Both
                     // have to use one enumerator, or the test would damage one parameter and
                     // expect the name of another.
                     return n.ConfigOptions.CalculationParameters[CompressibleNodeAdjustMaxIterationsFinal];
                   },
                   [](TNetwork&) {
                     return "Configuration options: the calculation parameter " +
                            std::string(CalculationParameterNames[CompressibleNodeAdjustMaxIterationsFinal]) +
                            " is not a number.";
                   }},
        TNamedReal{"options default pipe length",
                   [](TNetwork& n) -> double& { return n.ConfigOptions.DefaultPipe->Length_m; },
                   [](TNetwork& n) {
                     // The default pipe belongs to the options and is named without an id, so only
                     // its name follows the place.
                     return "Configuration options, default pipe, " + n.ConfigOptions.DefaultPipe->Name +
                            ": the length is not a number.";
                   }},
        TNamedReal{"isometric angle", [](TNetwork& n) -> double& { return n.IsometricXRadAng; },
                   [](TNetwork&) { return std::string("Drawing settings: the isometric x angle is not a number."); }}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in the name of a parameterised test,
      // so "node elevation" becomes node_elevation. Two rows with the same text would give the
      // same name, which it does not accept.
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// ---- The final node tolerance ----

// A final node tolerance below 1e-06, or not a number, takes the standard
// 1.8e-05 bar: one that is no number (an infinity below every tolerance
// among them) was damage, and a box lists it among the values replaced; an
// infinity above every tolerance is refused as any real no number is.
struct TNodeToleranceDamage {
  // Used as the test's name without any change, so it may hold no spaces.
  const char* Name;
  double Stored;
  // True when the load has to succeed with the standard tolerance and a box, false when the whole
  // file has to be refused.
  bool Read;
};

std::ostream& operator<<(std::ostream& os, const TNodeToleranceDamage& c) { return os << c.Name; }

class FinalNodeToleranceNoNumber : public ::testing::TestWithParam<TNodeToleranceDamage> {};

// Places the stored value by the same marker method as NamedNonFiniteReal, then splits in two: a
// refusal with one line, or a load that says what it replaced.
TEST_P(FinalNodeToleranceNoNumber, IsReadAsTheStandardToleranceOrRefused) {
  TNetwork source;
  BuildFullNetwork(source);
  source.ConfigOptions.NodeBalancingToleranceFinal_bar = kFieldTextMarker;
  Bytes bytes = SavedSystem(source);
  const Bytes marker = FieldTextDoubleBytes(kFieldTextMarker);
  const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
  ASSERT_NE(at, bytes.end());
  ASSERT_EQ(std::search(at + 1, bytes.end(), marker.begin(), marker.end()), bytes.end());
  const Bytes value = FieldTextDoubleBytes(GetParam().Stored);
  std::copy(value.begin(), value.end(), at);
  // The refused row ends here. ExpectFieldRefusal loads into a network of its own, so what follows
  // concerns only the values that are read.
  if (!GetParam().Read) {
    ExpectFieldRefusal(bytes,
                       FieldRefusal("Configuration options: the final node pressure tolerance is not a number."));
    return;
  }
  TNetwork n;
  TScriptedPrompt prompt;
  // The two boxes are built differently. A refusal is the format message, one \r and the line with
  // nothing after it. This one has a heading, an empty line and then a \r after each entry, the
  // last included.
  prompt.Expect(kFieldTextBox,
                "Values that the file holds are beyond what their entries take and have been replaced.\r\r"
                "Configuration options: the final node pressure tolerance is not a number; 0.000018 bar is used.\r");
  ASSERT_TRUE(LoadFieldFile(n, bytes, prompt));
  // Compared exactly, with no tolerance: the standard value is assigned, not calculated. The box
  // writes the same 1.8e-05 as 0.000018.
  EXPECT_EQ(n.ConfigOptions.NodeBalancingToleranceFinal_bar, 1.8e-05);
  // Shows that the rest of the file was kept, where a refusal would have left no pipes at all.
  EXPECT_EQ(n.GetPipeCount(), source.GetPipeCount());
}

// A NaN compares false with every number, so a plain "less than 1e-06" does not catch the first
// two rows; they need a test of their own. Minus infinity is below 1e-06 and plus infinity is not,
// which is where the two infinities part: the first is replaced, the second refused.
INSTANTIATE_TEST_SUITE_P(Values, FinalNodeToleranceNoNumber,
                         ::testing::Values(TNodeToleranceDamage{"NotANumber", std::nan(""), true},
                                           TNodeToleranceDamage{"NotANumberNegative", -std::nan(""), true},
                                           TNodeToleranceDamage{"MinusInfinity", -kFieldTextInfinity, true},
                                           TNodeToleranceDamage{"Infinity", kFieldTextInfinity, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- A pipe outside the zones a system holds ----

TEST(SystemFileFieldTexts, APipeOfAZoneOutside1To20IsRefusedNamingThePipe) {
  // 0 and 21 are the nearest values outside the range on either side, so a limit that is off by
  // one shows up. The other three are far out or negative.
  for (const std::int32_t zone : {0, -1, 21, kFieldTextInt32Min, kFieldTextInt32Max}) {
    SCOPED_TRACE(zone);
    TNetwork source;
    BuildSmallNetwork(source);
    // Set in the network before it is saved, so no offset in the file has to be found.
    source.GetPipe(1).FluidZoneIndex = zone;
    // For zone 21 the line ends "the fluid zone is 21; it must be 1 to 20."
    ExpectFieldRefusal(SavedSystem(source), FieldRefusal(FieldPipePlace(source, 1) + ": the fluid zone is " +
                                                         std::to_string(zone) + "; it must be 1 to 20."));
  }
}

// ---- Codes outside their enumerations ----

TEST(SystemFileFieldTexts, AnEnumerationCodeOutsideItsValuesIsRefusedNamingTheField) {
  // Damage and line are kept together, so the code cast into the field and the code in the
  // expected text stand side by side and have to be changed together.
  struct TCase {
    std::function<void(TNetwork&)> damage;
    std::function<std::string(TNetwork&)> line;
  };
  // Each cast makes a value the enumeration does not define: 200, 7, 255 and 9. The first row uses
  // a comma operator to set the pump count to 1 before it damages the pump, so the pump is one in
  // use. The valve's row sets only the type and leaves its count alone.
  const std::vector<TCase> cases = {
      {[](TNetwork& n) { n.GetPipe(1).PumpCount = 1, n.GetPipe(1).Pump->PumpType = static_cast<TPumpType>(200); },
       [](TNetwork& n) {
         return FieldPipePlace(n, 1) + ", pump: the pump type has the code 200, which is not valid.";
       }},
      {[](TNetwork& n) { FirstFieldNode(n).JointDemandUseFlowType = static_cast<TFlowType>(7); },
       [](TNetwork& n) {
         return FirstFieldNodePlace(n) + ": the demand flow type has the code 7, which is not valid.";
       }},
      {[](TNetwork& n) { n.GetPipe(1).FlowControl.ControlType = static_cast<TControlType>(255); },
       [](TNetwork& n) {
         return FieldPipePlace(n, 1) + ", control valve: the valve type has the code 255, which is not valid.";
       }},
      {[](TNetwork& n) { n.ConfigOptions.MethodOfSolution = static_cast<TMethodOfSolution>(9); },
       [](TNetwork&) {
         return std::string("Configuration options: the method of solution has the code 9, which is not valid.");
       }},
  };
  for (const TCase& c : cases) {
    // Built anew for each case; otherwise the damage of an earlier case would still be in the file
    // and could be the one named.
    TNetwork source;
    BuildSmallNetwork(source);
    c.damage(source);
    ExpectFieldRefusal(SavedSystem(source), FieldRefusal(c.line(source)));
  }
}

// A node whose type is not set that a pipe joins: no equations can be made
// for it, so the file is refused naming the node. One that no open pipe
// joins (drawn but never used) is kept, as it was saved.
TEST(SystemFileFieldTexts, ANodeOfNoTypeThatAPipeJoinsIsRefusedNamingIt) {
  TNetwork source;
  TScriptedPrompt quiet;
  // A shipped example is loaded instead of a built network, and a failure here stops the test, as
  // nothing below could be trusted without it.
  ASSERT_TRUE(source.LoadSystemFile(
      std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "ExampleSystems" / "General_ControlValves.cvn", quiet));
  // The expected line below spells this name out, so a changed example fails here with a clear
  // cause instead of in the comparison of the box.
  ASSERT_EQ(source.GetNode(1).Name, "Hill reservoir");
  // Changed after the load, since a file with this node type would not have loaded. The pipes that
  // join the node stay as they are.
  source.GetNode(1).NodeType = TNodeType::NotSet;
  ExpectFieldRefusal(SavedSystem(source),
                     FieldRefusal("Node 1, Hill reservoir: the node type is not set; a node that pipes join must be a "
                                  "joint, a tank or an end pressure."));

  TNetwork spare;
  BuildSmallNetwork(spare);
  // The builder adds the node to the small network and draws no pipe to it. The id it returns is
  // used again on the loaded network, so the test also relies on ids surviving a save and a load.
  const int unjoined = testing::TNetworkBuilder(spare).Node(TNodeType::NotSet, 900, 900);
  TNetwork loaded;
  ASSERT_TRUE(LoadFieldFile(loaded, SavedSystem(spare), quiet));
  EXPECT_EQ(loaded.GetNode(unjoined).NodeType, TNodeType::NotSet);
}

// ---- Flows too large for their other kinds ----

// A demand, a valve's set flow, a pump head or a component loss near the
// largest real overflows when the load works it out in the zone fluid: the
// file is refused naming the item and the value.
TEST(SystemFileFieldTexts, AValueThatOverflowsInTheZoneFluidIsRefusedNamingIt) {
  // The value is an argument of the damage, so each case runs with both signs without being
  // written twice.
  struct TCase {
    const char* what;
    std::function<void(TNetwork&, double)> damage;
    std::function<std::string(TNetwork&)> line;
  };
  // The largest double is about 1.8e308. At 1.7e308 a value is still finite and passes the check
  // for reals that are no number, but multiplying it by anything above about 1.06 gives infinity.
  // The refusal therefore has to come from the conversion, not from the reading of the field.
  const std::vector<TCase> cases = {
      {"demand out",
       [](TNetwork& n, double v) {
         // The flow type says which kind of flow the demand is given in. With volume flow, the
         // m3/s value set on the next line is the one the other kinds are worked out from.
         FirstFieldNode(n).JointDemandUseFlowType = TFlowType::VolumeFlow;
         FirstFieldNode(n).JointDischarge_m3s = v;
       },
       [](TNetwork& n) {
         return FirstFieldNodePlace(n) +
                ": the demand out flow is too large to be worked out as the other kinds of flow.";
       }},
      {"demand in",
       [](TNetwork& n, double v) {
         FirstFieldNode(n).JointDemandUseFlowType = TFlowType::VolumeFlow;
         FirstFieldNode(n).JointSupply_m3s = v;
       },
       [](TNetwork& n) {
         return FirstFieldNodePlace(n) +
                ": the demand in flow is too large to be worked out as the other kinds of flow.";
       }},
      {"valve set flow",
       [](TNetwork& n, double v) {
         // The valve needs a count of 1, a type that controls flow and a volume flow type;
         // together they make its m3/s value the one that is converted.
         TPipe& pipe = n.GetPipe(1);
         pipe.FlowControlCount = 1;
         pipe.FlowControl.ControlType = TControlType::FCV;
         pipe.FlowControl.FlowControlFlowType = TFlowType::VolumeFlow;
         pipe.FlowControl.FlowControl_m3s = v;
       },
       [](TNetwork& n) {
         return FieldPipePlace(n, 1) +
                ", control valve: the set flow is too large to be worked out as the other kinds of flow.";
       }},
      {"pump head in water",
       [](TNetwork& n, double v) {
         // The density must differ from water's. A head in metres of water is 1000/850, about
         // 1.18, times as many metres of this fluid, so 1.7e308 would become about 2e308, more
         // than a double holds. In water the factor is about one and the head would stay finite.
         n.ZoneFluid(1).density_kgs_m3 = 850;
         TPump& pump = *n.GetPipe(1).Pump;
         n.GetPipe(1).PumpCount = 1;
         pump.PumpPoints.HeadDisplayUnit = unt_m_hd_fluid;
         pump.PumpPoints.SetHead_Stored_mH2O = true;
         // Points count from 1, so a count of 2 takes in Points[2], the one damaged below.
         pump.PumpPoints.PointsCount = 2;
         pump.PumpPoints.Points[2].Head_mHd = v;
       },
       [](TNetwork& n) {
         return FieldPipePlace(n, 1) + ", pump, point 2: the head is too large to be worked with in the zone's fluid.";
       }},
  };
  for (const TCase& c : cases) {
    // A negative value overflows to minus infinity, which a check against an upper limit alone
    // would let through.
    for (const double value : {1.7e308, -1.7e308}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(value));
      TNetwork source;
      BuildSmallNetwork(source);
      c.damage(source, value);
      ExpectFieldRefusal(SavedSystem(source), FieldRefusal(c.line(source)));
    }
  }
}

// The same values well inside the range load.
TEST(SystemFileFieldTexts, LargeButWorkableFlowsLoad) {
  // Zero, a negative flow, a very small one and the smallest double above zero must not be taken
  // for damage. 1e300 still leaves a factor of about 1.8e8 before it overflows.
  for (const double value : {0.0, -1.0, 1e-300, 5e-324, 1e300}) {
    TNetwork source;
    BuildSmallNetwork(source);
    FirstFieldNode(source).JointDemandUseFlowType = TFlowType::VolumeFlow;
    FirstFieldNode(source).JointDischarge_m3s = value;
    TNetwork n;
    TScriptedPrompt quiet;
    EXPECT_TRUE(LoadFieldFile(n, SavedSystem(source), quiet)) << value;
    // Compared exactly: working out the other kinds of flow may not alter the one that was given.
    EXPECT_EQ(FirstFieldNode(n).JointDischarge_m3s, value);
  }
}

// ---- Display units of another quantity ----

constexpr const char* kReplacedUnitsBox =
    "Display units that the file holds are not units of their quantity and have been replaced. The values they "
    "show are held in base units and are unchanged.\r\r";

// A pointer to member lets one loop set and read any of the unit fields; a new unit needs only a
// row in the table below.
struct TConfigUnit {
  const char* field;
  TUnit TConfigOptions::*member;
  TUnit replacement;  // of a system in gauge pressures
  TUnit anotherValid;
  // Held as a number, not as a TUnit, since it is both cast into the field and written into the
  // expected text as a code.
  int foreign;  // a unit of another quantity
};

// Built on the first call and kept, so the reference stays valid. Several foreign units are near
// misses that a loose check would accept: a gauge pressure for the atmosphere, a fluid head for
// the liquid level, a weight per metre for the weight.
const std::vector<TConfigUnit>& ConfigUnitFieldTexts() {
  static const std::vector<TConfigUnit> units = {
      {"atmosphere unit", &TConfigOptions::UnitOfAtmosphere, unt_Bar_A, unt_Psi_A, unt_Bar_G},
      {"length unit", &TConfigOptions::UnitOfLength, unt_m, unt_mile, unt_m2},
      {"diameter unit", &TConfigOptions::UnitOfDiameter, unt_mm, unt_inch, unt_m3},
      {"roughness unit", &TConfigOptions::UnitOfRoughness, unt_mm, unt_km, unt_kg_m3},
      {"flow unit", &TConfigOptions::UnitOfFlow, unt_m3_sec, unt_gpm_USA, unt_kg_hour},
      {"velocity unit", &TConfigOptions::UnitOfVelocity, unt_m_Sec, unt_ft_Sec, unt_Bar_G},
      {"pressure loss unit", &TConfigOptions::UnitOfPressureLoss, unt_m_hd_fluid, unt_Psi_G, unt_Atm},
      {"weight unit", &TConfigOptions::UnitOfWeight, unt_kgs, unt_lbs, unt_kgs_per_m},
      {"area unit", &TConfigOptions::UnitOfArea, unt_m2, unt_in2, unt_m},
      {"volume unit", &TConfigOptions::UnitOfVolume, unt_m3, unt_Barrel_Oil, unt_m3_sec},
      {"surface pressure unit", &TConfigOptions::UnitOfSurfacePressure, unt_Bar_G, unt_kPa_A, unt_m},
      {"liquid level unit", &TConfigOptions::UnitOfLiquidLevel, unt_m, unt_ft, unt_m_hd_fluid},
      {"elevation unit", &TConfigOptions::UnitOfElevation, unt_m, unt_inch, unt_degrees_C},
      {"temperature unit", &TConfigOptions::UnitOfTemperature, unt_degrees_C, unt_degrees_K, unt_KW},
      {"pressure unit", &TConfigOptions::UnitOfPressure, unt_Bar_G, unt_in_Hg_A, unt_m},
      {"density unit", &TConfigOptions::UnitOfDensity, unt_kg_m3, unt_lb_ft3, unt_kg_sec},
      {"mass flow unit", &TConfigOptions::UnitOfMassFlow, unt_kg_sec, unt_lb_hour, unt_m3_sec},
      {"energy unit", &TConfigOptions::UnitOfEnergy, unt_KW, unt_HP, unt_lbs},
      {"gas flow unit", &TConfigOptions::UnitOfGasFlow, unt_SCMH, unt_MMSCFD, unt_kg_sec},
  };
  return units;
}

// Gives one entry of the box without its closing \r, which the callers add. The name of the
// replacement is looked up with GetUnitDisplayName, so the expected text follows the program's own
// unit names.
std::string ReplacedUnitLine(const std::string& place, const std::string& field, int code, const std::string& quantity,
                             TUnit replacement) {
  return place + ": the " + field + " has the code " + std::to_string(code) + ", which is not a unit of " + quantity +
         "; " + GetUnitDisplayName(replacement) + " is used.";
}

TEST(SystemFileFieldTexts, AConfigurationUnitOfAnotherQuantityIsReplacedByItsDefaultAndListed) {
  // A new network that nothing was loaded into. Comparing it with the table shows that the unit
  // put in by a load is the same one a new system starts with.
  TNetwork reference;
  const TConfigOptions& cleared = reference.ConfigOptions;
  for (const TConfigUnit& unit : ConfigUnitFieldTexts()) {
    SCOPED_TRACE(unit.field);
    // The foreign code is a real unit of some other quantity; 100 and 255 have to be turned away
    // for every quantity in the table.
    for (const int code : {unit.foreign, 100, 255}) {
      TNetwork source;
      BuildSmallNetwork(source);
      // The dot binds more tightly than .* does, so this reads as ConfigOptions.*(unit.member) and
      // needs no brackets.
      source.ConfigOptions.*unit.member = static_cast<TUnit>(code);
      TNetwork n;
      TScriptedPrompt prompt;
      // The box cannot be given whole here, because the table does not hold the name of the
      // quantity. The text is taken from the prompt after the load and checked in parts.
      prompt.ExpectContaining(kFieldTextBox, "");
      ASSERT_TRUE(LoadFieldFile(n, SavedSystem(source), prompt));
      // Exactly one box, also a guard for the next line, which takes the first one asked.
      ASSERT_EQ(prompt.Asked().size(), 1u);
      const std::string text = prompt.Asked()[0].Text;
      EXPECT_EQ(text.substr(0, std::string(kReplacedUnitsBox).size()), kReplacedUnitsBox);
      // Stops before the quantity's name for the same reason; the full wording is checked in
      // TheBoxListsEveryUnitReplacedWithItsPlace.
      EXPECT_NE(text.find("Configuration options: the " + std::string(unit.field) + " has the code " +
                          std::to_string(code) + ", which is not a unit of "),
                std::string::npos)
          << text;
      EXPECT_EQ(n.ConfigOptions.*unit.member, unit.replacement);
      EXPECT_EQ(cleared.*unit.member, unit.replacement);
    }
    // A unit of the quantity other than the default is kept, and nothing is said.
    TNetwork source;
    BuildSmallNetwork(source);
    // Differs from the default on purpose. If the default were used, a load that reset every unit
    // would pass as well.
    source.ConfigOptions.*unit.member = unit.anotherValid;
    TNetwork n;
    TScriptedPrompt quiet;
    ASSERT_TRUE(LoadFieldFile(n, SavedSystem(source), quiet));
    EXPECT_EQ(n.ConfigOptions.*unit.member, unit.anotherValid);
  }
}

// Damages five units in different records and expects one box for them all. The entries come in
// the order component, control valve, pump, options, which is not the order in which the fields
// are set here.
TEST(SystemFileFieldTexts, TheBoxListsEveryUnitReplacedWithItsPlace) {
  TNetwork source;
  BuildSmallNetwork(source);
  source.ConfigOptions.UnitOfFlow = unt_m;
  source.ConfigOptions.UnitOfPressure = static_cast<TUnit>(200);
  TPipe& pipe = source.GetPipe(1);
  // Gives the pipe a known name, so that the places can be written out below as "Pipe 1, Main".
  pipe.SetName("Main");
  pipe.PumpCount = 1;
  pipe.Pump->PumpPoints.FlowDisplayUnit = unt_degrees_F;
  // Decides the replacement: the entry calls the quantity only "flow", but a set flow given as
  // mass flow gets kg/s, not m3/s.
  pipe.FlowControl.FlowControlFlowType = TFlowType::MassFlow;
  pipe.FlowControl.FlowControlDisplayUnit = unt_mm;
  pipe.ComponentPressure->Orifice.D0_DisplayUnit = unt_kg_sec;
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(
      kFieldTextBox,
      std::string(kReplacedUnitsBox) +
          ReplacedUnitLine("Pipe 1, Main, component, orifice", "bore unit", unt_kg_sec, "length", unt_mm) + "\r" +
          ReplacedUnitLine("Pipe 1, Main, control valve", "set flow unit", unt_mm, "flow", unt_kg_sec) + "\r" +
          ReplacedUnitLine("Pipe 1, Main, pump", "curve flow unit", unt_degrees_F, "volume or mass flow", unt_m3_sec) +
          "\r" + ReplacedUnitLine("Configuration options", "flow unit", unt_m, "volume flow", unt_m3_sec) + "\r" +
          ReplacedUnitLine("Configuration options", "pressure unit", 200,
                           "gauge or absolute pressure other than atm. or a fluid head", unt_Bar_G) +
          "\r");
  // The box alone does not prove that the fields were changed, so each of the five is read back as
  // well.
  ASSERT_TRUE(LoadFieldFile(n, SavedSystem(source), prompt));
  EXPECT_EQ(n.ConfigOptions.UnitOfFlow, unt_m3_sec);
  EXPECT_EQ(n.ConfigOptions.UnitOfPressure, unt_Bar_G);
  EXPECT_EQ(n.GetPipe(1).Pump->PumpPoints.FlowDisplayUnit, unt_m3_sec);
  EXPECT_EQ(n.GetPipe(1).FlowControl.FlowControlDisplayUnit, unt_kg_sec);
  EXPECT_EQ(n.GetPipe(1).ComponentPressure->Orifice.D0_DisplayUnit, unt_mm);
  // The replaced units are saved: the file loads quietly the next time.
  TNetwork again;
  // Written from the loaded network, not from the source, since only that one holds the replaced
  // units.
  TScriptedPrompt quiet;
  EXPECT_TRUE(LoadFieldFile(again, SavedSystem(n), quiet));
}

// The defaults file holds the same units section: a unit of another
// quantity there is replaced and listed too.
TEST(SystemFileFieldTexts, ADefaultsFileUnitOfAnotherQuantityIsReplacedAndListed) {
  TNetwork source;
  source.ConfigOptions.UnitOfVelocity = unt_Psi_G;
  TBinaryWriter w;
  // Saves the options alone, with no nodes or pipes, through a writer instead of SavedSystem.
  SaveDefaultConfigOptions(source.ConfigOptions, w);
  TNetwork tab;
  TScriptedPrompt prompt;
  prompt.Expect(kFieldTextBox,
                std::string(kReplacedUnitsBox) +
                    ReplacedUnitLine("Configuration options", "velocity unit", unt_Psi_G, "velocity", unt_m_Sec) +
                    "\r");
  TBinaryReader r(w.Bytes());
  // The options to fill are passed in although they belong to the same network, and the check
  // below reads them there.
  tab.LoadDefaultConfigOptions(tab.ConfigOptions, r, prompt);
  EXPECT_EQ(tab.ConfigOptions.UnitOfVelocity, unt_m_Sec);
}

// A pump whose heads are held as a pressure keeps them so: its head unit of
// another quantity becomes a pressure unit, not a fluid head, so that a gas
// solve still takes the pump.
TEST(SystemFileFieldTexts, APumpHeadUnitIsReplacedByAUnitOfHowTheHeadsAreHeld) {
  // The same wrong unit is tried with both ways of holding the heads, so only the flag can explain
  // the different replacements.
  for (const bool heldAsPressure : {true, false}) {
    TNetwork source;
    BuildSmallNetwork(source);
    TPipe& pipe = source.GetPipe(1);
    pipe.PumpCount = 1;
    pipe.Pump->PumpPoints.SetHead_Stored_mH2O = heldAsPressure;
    pipe.Pump->PumpPoints.HeadDisplayUnit = unt_m3;
    TNetwork n;
    TScriptedPrompt prompt;
    // 10 is the code of unt_m3, set above. Only this part of the text is compared, as the
    // replacement is checked on the field itself.
    prompt.ExpectContaining(kFieldTextBox, "pump: the curve head unit has the code 10");
    ASSERT_TRUE(LoadFieldFile(n, SavedSystem(source), prompt));
    EXPECT_EQ(n.GetPipe(1).Pump->PumpPoints.HeadDisplayUnit, heldAsPressure ? unt_Bar_G : unt_m_hd_fluid);
    // The flag must come through unchanged: had it been turned to suit the new unit, the stored
    // heads would be taken for another quantity.
    EXPECT_EQ(n.GetPipe(1).Pump->PumpPoints.SetHead_Stored_mH2O, heldAsPressure);
  }
}

}  // namespace
}  // namespace corvane
