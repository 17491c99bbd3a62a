// The side panels' field rules without a window: what a typed text stores
// in the pipe or the node, in which unit, and what the rule says.

#include "mainwindow/core/panel_field_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engineering/input_validation.h"
#include "engineering/unit_display.h"
#include "items/pipe_nominal_size_set.h"
#include "network/item_value_checks.h"
#include "network/network.h"
#include "support/network_builder.h"

namespace corvane::testing {
namespace {

// A pipe of 10 m, 100 mm, 0.1 mm; a joint and a tank at 2 m elevation.
constexpr double kLength = 10.0;
constexpr double kDiameter = 0.1;
constexpr double kRoughness = 1e-4;
constexpr double kElevation = 2.0;
// Starts away from zero so that the outcomes can be told apart: a refused "-1" leaves 1.5, while
// an accepted "0" writes 0.0.
constexpr double kLevel = 1.5;

// One text typed into one field, with what the rule must answer. In rows that are refused or hold
// no number, `stored` repeats the starting constant, which is how the table says that the item
// must stay untouched.
struct TRuleCase {
  TPanelField field;
  TUnit unit;
  const char* typed;
  TFieldVerdict verdict;
  double stored;  // the item's value afterwards, in its base unit
  const char* message;
};

// GoogleTest prints a parameter through this operator when a case fails, so a failing row shows
// the field's number and the typed text. It has to stay in the namespace of TRuleCase to be found
// by argument lookup.
std::ostream& operator<<(std::ostream& out, const TRuleCase& c) {
  return out << static_cast<int>(c.field) << " '" << c.typed << "'";
}

class PanelFieldRules : public ::testing::TestWithParam<TRuleCase> {};

// Runs one row: a fresh pipe and node get the starting values, the rule of the row's field is
// called, and the one member that rule writes is read back into `stored`. The same text then goes
// through ReadPanelField, which must come to the same verdict.
TEST_P(PanelFieldRules, StoreWhatTheFieldTakes) {
  const TRuleCase& c = GetParam();
  TPipe pipe = MakePipe(kLength, kDiameter, kRoughness);
  TNode node;
  node.Clear();
  // Both elevation fields go through StoreElevation, so the node's type is what sets their rows
  // apart here. The liquid level is tried on a tank, and the pipe rows leave the node unused.
  node.SetType(c.field == TPanelField::JointElevation ? TNodeType::Joint : TNodeType::Tank);
  // The starting values are written after Clear and SetType, so nothing those two calls do to the
  // node can replace them before the rule runs.
  node.Elevation_m = kElevation;
  node.LiquidLevel_m = kLevel;
  TPipeNominalSizeSet sizes(10, 10);
  TFieldOutcome outcome;
  double stored = 0;
  switch (c.field) {
    case TPanelField::PipeLength:
      // The `true` makes this an open pipe. A typed zero depends on that flag, so zero lengths are
      // left out of the table and have a test of their own below.
      outcome = StorePipeLength(c.typed, c.unit, true, pipe);
      stored = pipe.Length_m;
      break;
    case TPanelField::PipeDiameter:
      outcome = StorePipeDiameter(c.typed, c.unit, pipe, sizes);
      stored = pipe.InnerDiameter_m;
      break;
    case TPanelField::PipeRoughness:
      outcome = StorePipeRoughness(c.typed, c.unit, pipe);
      stored = pipe.InnerRoughness_m;
      break;
    case TPanelField::LiquidLevel:
      // The `false` says that the tank does not hold gas. With `true` a tank's level would be
      // stored as 0 whatever was typed, and the "10" ft row could not give 3.048.
      outcome = StoreLiquidLevel(c.typed, c.unit, false, node);
      stored = node.LiquidLevel_m;
      break;
    case TPanelField::TankElevation:
    case TPanelField::JointElevation:
      outcome = StoreElevation(c.typed, c.unit, node);
      stored = node.Elevation_m;
      break;
    default:
      // FAIL also returns from the test body, so a row with a field that has no branch stops here
      // and does not go on to check an outcome no rule has filled.
      FAIL() << "no such case";
  }
  EXPECT_EQ(outcome.Verdict, c.verdict);
  // The tolerance is 1e-12 up to a value of 1 and grows with the value above that: about 1.6e-9
  // for the 1609.344 m of a mile, but still 1e-12 for the roughness of 4.5e-5 m.
  EXPECT_NEAR(stored, c.stored, 1e-12 * std::max(1.0, std::abs(c.stored)));
  EXPECT_EQ(outcome.Message, c.message);
  // A FieldText is a rule's request to replace what the user typed. None of these rows asks for
  // it; the pressure and demand rules below do.
  EXPECT_FALSE(outcome.FieldText.has_value());
  // What the field would say when left is what the rule said.
  const TTypedNumber read = ReadPanelField(c.field, c.typed);
  // ReadPanelField gets neither the unit nor the item, so this agreement can hold only for rows
  // whose verdict follows from the field and the text alone. A row that depends on more, such as a
  // zero length, does not belong in this table.
  EXPECT_EQ(read.Verdict, c.verdict);
  if (c.verdict != TFieldVerdict::Stored) {
    EXPECT_EQ(read.Message, c.message);
  }
}

constexpr TFieldVerdict kStored = TFieldVerdict::Stored;
constexpr TFieldVerdict kNoNumber = TFieldVerdict::NotANumber;
constexpr TFieldVerdict kRefused = TFieldVerdict::Refused;

// The stored values are worked out by hand: 100 ft x 0.3048 = 30.48 m, 6 in x 0.0254 = 0.1524 m,
// 0.045 mm = 4.5e-5 m. A lone "-" or "." and an empty text are no number, which is a different
// verdict from a number the field refuses, such as "-20". "0" and "0.000" must be refused alike,
// so the value decides and not its spelling.
INSTANTIATE_TEST_SUITE_P(
    Table, PanelFieldRules,
    ::testing::Values(
        // Length of an open pipe: negatives refused (zero below).
        TRuleCase{TPanelField::PipeLength, TUnit::unt_m, "42.25", kStored, 42.25, ""},
        TRuleCase{TPanelField::PipeLength, TUnit::unt_ft, "100", kStored, 30.48, ""},
        TRuleCase{TPanelField::PipeLength, TUnit::unt_mile, "1", kStored, 1609.344, ""},
        TRuleCase{TPanelField::PipeLength, TUnit::unt_m, "-5", kRefused, kLength, kPipeLengthRefused},
        TRuleCase{TPanelField::PipeLength, TUnit::unt_m, "-", kNoNumber, kLength, kNumericEntryNotValid},
        TRuleCase{TPanelField::PipeLength, TUnit::unt_m, "", kNoNumber, kLength, kNumericEntryNotValid},
        TRuleCase{TPanelField::PipeLength, TUnit::unt_m, "1x", kNoNumber, kLength, kNumericEntryNotValid},
        // Diameter and roughness: neither zero nor negatives.
        TRuleCase{TPanelField::PipeDiameter, TUnit::unt_mm, "150", kStored, 0.15, ""},
        TRuleCase{TPanelField::PipeDiameter, TUnit::unt_inch, "6", kStored, 0.1524, ""},
        TRuleCase{TPanelField::PipeDiameter, TUnit::unt_mm, "0", kRefused, kDiameter, kPipeDiameterRefused},
        TRuleCase{TPanelField::PipeDiameter, TUnit::unt_mm, "0.000", kRefused, kDiameter, kPipeDiameterRefused},
        TRuleCase{TPanelField::PipeDiameter, TUnit::unt_mm, "-20", kRefused, kDiameter, kPipeDiameterRefused},
        TRuleCase{TPanelField::PipeDiameter, TUnit::unt_mm, ".", kNoNumber, kDiameter, kNumericEntryNotValid},
        TRuleCase{TPanelField::PipeRoughness, TUnit::unt_mm, "0.045", kStored, 4.5e-5, ""},
        TRuleCase{TPanelField::PipeRoughness, TUnit::unt_mm, "0", kRefused, kRoughness, kPipeRoughnessRefused},
        TRuleCase{TPanelField::PipeRoughness, TUnit::unt_mm, "-1", kRefused, kRoughness, kPipeRoughnessRefused},
        // Liquid level: zero taken, negatives refused.
        TRuleCase{TPanelField::LiquidLevel, TUnit::unt_ft, "10", kStored, 3.048, ""},
        TRuleCase{TPanelField::LiquidLevel, TUnit::unt_m, "0", kStored, 0.0, ""},
        TRuleCase{TPanelField::LiquidLevel, TUnit::unt_m, "-1", kRefused, kLevel, kLiquidLevelRefused},
        // Elevations take every number.
        TRuleCase{TPanelField::TankElevation, TUnit::unt_ft, "-10", kStored, -3.048, ""},
        TRuleCase{TPanelField::JointElevation, TUnit::unt_m, "0", kStored, 0.0, ""},
        TRuleCase{TPanelField::JointElevation, TUnit::unt_m, "-", kNoNumber, kElevation, kNumericEntryNotValid}));

// The rule looks at the gas flag and the node's type together. With the flag set, a typed 3 m
// becomes 0 on a tank but stays 3 on a joint, and both count as stored.
TEST(PanelFieldRule, ATankOfGasKeepsNoLiquid) {
  TNode tank;
  tank.Clear();
  tank.SetType(TNodeType::Tank);
  // The verdict is still "stored" although the value kept is 0 and not the typed 3, so a caller
  // can't take StoredValue to mean that the typed number was kept.
  EXPECT_TRUE(StoreLiquidLevel("3", TUnit::unt_m, true, tank).StoredValue());
  EXPECT_EQ(tank.LiquidLevel_m, 0.0);
  // A joint holds no gas tank's rule.
  TNode joint;
  joint.Clear();
  joint.SetType(TNodeType::Joint);
  EXPECT_TRUE(StoreLiquidLevel("3", TUnit::unt_m, true, joint).StoredValue());
  EXPECT_EQ(joint.LiquidLevel_m, 3.0);
}

// A gauge pressure can't go below minus the atmosphere. With 1.01325 bar a, the typed -5 bar g is
// raised to -1.01325 bar g; the outcome counts as stored, yet carries a message and a new text for
// the field.
TEST(PanelFieldRule, APressureBelowVacuumStoresAndShowsTheVacuum) {
  TConfigOptions options;
  options.UnitOfSurfacePressure = TUnit::unt_Bar_G;
  // Sets the floor the test expects: the vacuum in bar g is minus this value.
  options.Atmosphere_bar_a = 1.01325;
  TNode tank;
  tank.Clear();
  const TFieldOutcome below = StoreSurfacePressure("-5", options, 1000, 1000, false, tank);
  ASSERT_TRUE(below.StoredValue());
  EXPECT_NEAR(tank.Surface_Pressure_Bar_g, -1.01325, 1e-12);
  EXPECT_EQ(below.Message, kBelowVacuumMessage);
  // The value is dereferenced in the next check, so the test has to stop here if the rule gave no
  // text.
  ASSERT_TRUE(below.FieldText.has_value());
  // The expected text comes from the program's own formatter, so the check is that the field shows
  // the stored vacuum and does not depend on a number of decimals written down here.
  EXPECT_EQ(*below.FieldText,
            ConvertAndFormatPressure(TUnit::unt_Bar_G, TUnit::unt_Bar_G, -1.01325, options.Atmosphere_bar_a, 1000));
  // Stored into the same tank, so the earlier vacuum is replaced, and an ordinary pressure must
  // bring neither the message nor the replacement text.
  const TFieldOutcome above = StoreSurfacePressure("0.75", options, 1000, 1000, false, tank);
  EXPECT_NEAR(tank.Surface_Pressure_Bar_g, 0.75, 1e-15);
  EXPECT_TRUE(above.Message.empty());
  EXPECT_FALSE(above.FieldText.has_value());
}

// An open pipe is calculated, and the validation refuses it at no length; a
// closed pipe is not, and takes it. Either refuses a negative length.
TEST(PanelFieldRule, AnOpenPipeTakesNoLengthOfZeroAClosedPipeDoes) {
  // Three spellings of zero, which the rule must treat alike because it goes by the number read.
  // Feet are used, yet the closed pipe must end at exactly 0.0 m.
  for (const char* typed : {"0", "0.000", "0."}) {
    TPipe open = MakePipe(kLength, kDiameter, kRoughness);
    const TFieldOutcome refused = StorePipeLength(typed, TUnit::unt_ft, true, open);
    EXPECT_EQ(refused.Verdict, kRefused) << typed;
    EXPECT_EQ(refused.Message, kOpenPipeLengthZeroRefused) << typed;
    // Compared exactly, since a refusal must not write to the pipe at all, not even the same
    // length converted to feet and back.
    EXPECT_EQ(open.Length_m, kLength) << typed;
    TPipe closed = MakePipe(kLength, kDiameter, kRoughness);
    EXPECT_TRUE(StorePipeLength(typed, TUnit::unt_ft, false, closed).StoredValue()) << typed;
    EXPECT_EQ(closed.Length_m, 0.0) << typed;
  }
  TPipe closed = MakePipe(kLength, kDiameter, kRoughness);
  // A closed pipe takes zero but not less, and the message is the general one for lengths, not the
  // one about an open pipe of zero length.
  const TFieldOutcome negative = StorePipeLength("-1", TUnit::unt_m, false, closed);
  EXPECT_EQ(negative.Verdict, kRefused);
  EXPECT_EQ(negative.Message, kPipeLengthRefused);
  EXPECT_EQ(closed.Length_m, kLength);
}

// A length at or beyond a thousand kilometres, which the checks refuse, is
// refused naming that limit in the field's unit, open pipe or closed; just
// below it is taken.
TEST(PanelFieldRule, ALengthBeyondTheEntriesIsRefusedNamingTheLimit) {
  // The upper limit holds for both states of the pipe, unlike the rule for zero, so each check
  // runs with the flag set and cleared.
  for (const bool openPipe : {true, false}) {
    TPipe pipe = MakePipe(kLength, kDiameter, kRoughness);
    // The limit itself is already refused: the accepted range ends below 1000000 m, which is why
    // the message says "less than".
    const TFieldOutcome metres = StorePipeLength("1000000.000", TUnit::unt_m, openPipe, pipe);
    EXPECT_EQ(metres.Verdict, kRefused);
    EXPECT_EQ(metres.Message,
              "The length of a pipe must be less than 1000000.000 m.\r\rThe pipe keeps the length it had.");
    // 1000000 m / 0.3048 is 3280839.895 ft, so 3280839.9 ft lies about 1.5 mm beyond the limit.
    // The message must name the limit in feet and not in the pipe's base unit.
    const TFieldOutcome feet = StorePipeLength("3280839.9", TUnit::unt_ft, openPipe, pipe);
    EXPECT_EQ(feet.Verdict, kRefused);
    EXPECT_EQ(feet.Message,
              "The length of a pipe must be less than 3280839.895 ft.\r\rThe pipe keeps the length it had.");
    EXPECT_EQ(pipe.Length_m, kLength);
    EXPECT_TRUE(StorePipeLength("999999.999", TUnit::unt_m, openPipe, pipe).StoredValue());
    EXPECT_EQ(pipe.Length_m, 999999.999);
  }
}

// In a system of gas the vacuum holds no gas: a pressure at or below it is
// refused in any unit, not stored as the vacuum; just above it is taken.
TEST(PanelFieldRule, AGasPressureAtOrBelowAVacuumIsRefused) {
  TConfigOptions options;
  options.Atmosphere_bar_a = 1.01325;
  TNode tank;
  tank.Clear();
  // A pressure well above the vacuum to start from, so that a refusal that wrote the vacuum all
  // the same would show.
  tank.Surface_Pressure_Bar_g = 2;
  struct TCase {
    TUnit unit;
    const char* typed;
    bool refused;
  };
  // The pairs close in on the limit from both sides. With an atmosphere of 1.01325 bar a, -1.0133
  // bar g is 0.00005 bar below the vacuum and -1.0132 is 0.00005 above it. In absolute units the
  // limit is 0 itself, and 0.0001 bar a is taken.
  for (const TCase& c : {TCase{TUnit::unt_Bar_G, "-5", true}, TCase{TUnit::unt_Bar_G, "-1.0133", true},
                         TCase{TUnit::unt_Bar_G, "-99999", true}, TCase{TUnit::unt_Bar_A, "0", true},
                         TCase{TUnit::unt_Bar_A, "0.0000", true}, TCase{TUnit::unt_Psi_A, "0", true},
                         TCase{TUnit::unt_Bar_A, "0.0001", false}, TCase{TUnit::unt_Bar_G, "-1.0132", false}}) {
    options.UnitOfSurfacePressure = c.unit;
    // Read again for each case, because the accepted cases change the tank that the following ones
    // start from.
    const double before = tank.Surface_Pressure_Bar_g;
    // The `true` marks the system as one of gas, which turns the raising to the vacuum into a
    // refusal.
    const TFieldOutcome outcome = StoreSurfacePressure(c.typed, options, 0.8, 0.8, true, tank);
    if (c.refused) {
      EXPECT_EQ(outcome.Verdict, kRefused) << c.typed;
      EXPECT_EQ(outcome.Message, GasPressureAtVacuumEntryText()) << c.typed;
      EXPECT_EQ(tank.Surface_Pressure_Bar_g, before) << c.typed;
    } else {
      EXPECT_TRUE(outcome.StoredValue()) << c.typed;
      EXPECT_TRUE(outcome.Message.empty()) << c.typed;
      EXPECT_GT(tank.Surface_Pressure_Bar_g, -options.Atmosphere_bar_a) << c.typed;
    }
  }
  // A liquid at the vacuum is taken: below it the vacuum is stored.
  options.UnitOfSurfacePressure = TUnit::unt_Bar_A;
  // 0 bar a is exactly the vacuum, -1.01325 bar g. A liquid may stand at it, so the same entry
  // that gas refuses is stored here.
  EXPECT_TRUE(StoreSurfacePressure("0", options, 1000, 1000, false, tank).StoredValue());
  EXPECT_NEAR(tank.Surface_Pressure_Bar_g, -1.01325, 1e-12);
}

// One demand typed at a joint that already has the opposite one. `inFlow` picks the pair: when
// true the typed demand is JointSupply_m3s and the other is JointDischarge_m3s, when false the
// reverse.
struct TDemandCase {
  bool inFlow;
  const char* typed;
  double otherBefore_m3s;  // the other demand
  double own_m3s;          // the typed demand afterwards
  const char* message;
};

class DemandRule : public ::testing::TestWithParam<TDemandCase> {};

// A joint can't keep an equal supply and discharge. With 0.002 m3/s on the other side, a typed "2"
// L/s is the same flow, so the typed side becomes 0; "2.5" differs and is stored as 0.0025.
TEST_P(DemandRule, EqualDemandsZeroTheOneTyped) {
  const TDemandCase& c = GetParam();
  TNode node;
  node.Clear();
  (c.inFlow ? node.JointDischarge_m3s : node.JointSupply_m3s) = c.otherBefore_m3s;
  const TFieldOutcome outcome = StoreDemand(c.typed, TUnit::unt_L_sec, c.inFlow, node);
  EXPECT_TRUE(outcome.StoredValue());
  EXPECT_NEAR(c.inFlow ? node.JointSupply_m3s : node.JointDischarge_m3s, c.own_m3s, 1e-15);
  // The demand that was there before must come through unchanged; the rule gives way on the typed
  // side only.
  EXPECT_EQ(c.inFlow ? node.JointDischarge_m3s : node.JointSupply_m3s, c.otherBefore_m3s);
  EXPECT_EQ(outcome.Message, c.message);
  // The field needs a new text exactly when the typed demand was set to zero, as it would
  // otherwise go on showing the "2". Two demands of zero are equal too, but they bring no message
  // and no text.
  EXPECT_EQ(outcome.FieldText.has_value(), std::string(c.message).size() > 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DemandRule,
                         ::testing::Values(TDemandCase{true, "2", 0.002, 0.0, kEqualDemandsInFlowZeroed},
                                           TDemandCase{false, "2", 0.002, 0.0, kEqualDemandsOutFlowZeroed},
                                           TDemandCase{true, "2.5", 0.002, 0.0025, ""},
                                           TDemandCase{true, "0", 0.0, 0.0, ""},
                                           TDemandCase{false, "1", 0.0, 0.001, ""}));

// Cut as the system file keeps them: characters of the 8-bit form, each
// line break the two characters (CR LF) the file holds.
TEST(PanelFieldRule, NotesAreCutToWhatTheFileKeeps) {
  // The limit of 200 is met exactly: 150 letters, 2 for the line break, 47 letters and 1 for the
  // accented letter, which takes two bytes in UTF-8 but one character in the file. "cdef" is
  // therefore dropped, and counting bytes would have cut the accented letter as well.
  std::vector<std::string> notes;
  const std::string typed = std::string(150, 'a') + "\n" + std::string(47, 'b') + "\xC3\xA9" + "cdef";
  const std::string kept = StoreNotes(typed, 200, notes);
  EXPECT_EQ(kept, std::string(150, 'a') + "\n" + std::string(47, 'b') + "\xC3\xA9");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1], std::string(47, 'b') + "\xC3\xA9");
  // A text within the limit comes back with its CR LF as typed, while the stored lines hold
  // neither character. The lines of the call before are replaced, not added to.
  EXPECT_EQ(StoreNotes("short\r\nnote", 200, notes), "short\r\nnote");
  EXPECT_EQ(notes, (std::vector<std::string>{"short", "note"}));
}

TEST(PanelFieldRule, NamesAreCutToTwentyCharacters) {
  TNode node;
  TPipe pipe;
  // The first twenty characters, blanks included, end within "thirty". The shorter pipe name must
  // come through whole.
  StoreNodeName("A node name of thirty letters", node);
  StorePipeName("Pipe", pipe);
  EXPECT_EQ(node.Name, "A node name of thirt");
  EXPECT_EQ(pipe.Name, "Pipe");
}

// One choice in the node type list, made for a node with the given pipes. By the table, entry 0 is
// a tank, 1 an end pressure and 2 a joint; 7 stands for an entry that names no type.
struct TTypeCase {
  int entry;
  TNodeType before;
  int inPipes;
  int outPipes;
  TFieldVerdict verdict;
  TNodeType after;
  int image;
  const char* message;
};

class NodeTypeRule : public ::testing::TestWithParam<TTypeCase> {};

// A node with `inPipes` pipes coming in and `outPipes` leaving it.
TEST_P(NodeTypeRule, FollowsThePipesOfTheNode) {
  const TTypeCase& c = GetParam();
  TNetwork network;
  TNetworkBuilder build(network);
  const int node = build.Node(c.before, 10000, 6000);
  // The demand of 0.25 and the image 3 are marks: a refused choice must leave both, and an
  // accepted one must set the image of the new type.
  network.GetNode(node).JointSupply_m3s = 0.25;
  network.GetNode(node).NodeImageIndex = 3;
  // The far joints are set 400 apart so that no two pipes end at the same place. The direction
  // matters as much as the count, since the rule tells pipes that come in from pipes that leave.
  for (int i = 0; i < c.inPipes; ++i) build.Pipe(build.Joint(9000, 5000 + 400 * i), node);
  for (int i = 0; i < c.outPipes; ++i) build.Pipe(node, build.Joint(11000, 5000 + 400 * i));
  const TFieldOutcome outcome = StoreNodeType(c.entry, node, network);
  EXPECT_EQ(outcome.Verdict, c.verdict);
  EXPECT_EQ(outcome.Message, c.message);
  const TNode& n = network.GetNode(node);
  EXPECT_EQ(n.NodeType, c.after);
  EXPECT_EQ(n.NodeImageIndex, c.image);
  // A tank or end pressure holds no demand.
  EXPECT_EQ(n.JointSupply_m3s, c.verdict == kStored && c.after != TNodeType::Joint ? 0.0 : 0.25);
}

// An end pressure is taken with one pipe coming in, but refused with two, and refused with a
// single pipe that leaves. A tank is taken with a pipe on either side. The unknown entry 7 changes
// nothing and has no message.
INSTANTIATE_TEST_SUITE_P(Table, NodeTypeRule,
                         ::testing::Values(TTypeCase{0, TNodeType::Joint, 1, 1, kStored, TNodeType::Tank, 0, ""},
                                           TTypeCase{1, TNodeType::Joint, 1, 0, kStored, TNodeType::EndPressure, 5, ""},
                                           TTypeCase{1, TNodeType::Joint, 2, 0, kRefused, TNodeType::Joint, 3,
                                                     kEndPressureRefusedSinglePipe},
                                           TTypeCase{1, TNodeType::Joint, 0, 1, kRefused, TNodeType::Joint, 3,
                                                     kEndPressureRefusedSinglePipe},
                                           TTypeCase{2, TNodeType::Tank, 0, 1, kStored, TNodeType::Joint, 0, ""},
                                           TTypeCase{7, TNodeType::Joint, 0, 0, kNoNumber, TNodeType::Joint, 3, ""}));

// Six digits of atmospheres go beyond the 100000 bar g the checks before a
// solve take: the field refuses such a pressure, the node keeps its own.
TEST(PanelFieldRule, APressureBeyondWhatTheChecksTakeIsRefusedInAnyUnit) {
  TConfigOptions options;
  options.UnitOfSurfacePressure = TUnit::unt_Atm;
  options.Atmosphere_bar_a = 1.01325;
  TNode tank;
  tank.Clear();
  tank.Surface_Pressure_Bar_g = 2;
  // 98694 atm x 1.01325 - 1.01325 is about 100000.68 bar g, just beyond the limit. In the field's
  // unit the limit is (100000 + 1.01325) / 1.01325 = 98693.3267 atm, the number the message has to
  // name.
  const TFieldOutcome beyond = StoreSurfacePressure("98694", options, 1000, 1000, false, tank);
  EXPECT_EQ(beyond.Verdict, TFieldVerdict::Refused);
  EXPECT_EQ(
      beyond.Message,
      "Pressure value is 98693.3267 atm. or more. \r\rPlease reset the Pressure to a value below 98693.3267 atm.");
  EXPECT_EQ(tank.Surface_Pressure_Bar_g, 2.0);
  for (const char* typed : {"999999", "100000"}) {
    EXPECT_EQ(StoreSurfacePressure(typed, options, 1000, 1000, false, tank).Verdict, TFieldVerdict::Refused) << typed;
  }
  // One atmosphere less gives about 99999.67 bar g, just inside the limit, so the two entries
  // enclose it.
  EXPECT_TRUE(StoreSurfacePressure("98693", options, 1000, 1000, false, tank).StoredValue());
  EXPECT_NEAR(tank.Surface_Pressure_Bar_g, 98693 * 1.01325 - 1.01325, 1e-6);

  // A head of a dense liquid goes beyond too.
  options.UnitOfSurfacePressure = TUnit::unt_m_hd_fluid;
  // The density turns the head into a pressure: at 13600 kg/m3 a metre is about 1.334 bar, so
  // 999999 m is over 1.3 million bar and refused, while 70000 m is about 93360 bar and taken.
  EXPECT_EQ(StoreSurfacePressure("999999", options, 13600, 13600, false, tank).Verdict, TFieldVerdict::Refused);
  EXPECT_TRUE(StoreSurfacePressure("70000", options, 13600, 13600, false, tank).StoredValue());
}

}  // namespace
}  // namespace corvane::testing
