// The orifice panel's edge fields typed as a person types them, in a unit
// of the list, on a pipe of 102.26 mm bore discharging into a tank: OK
// refuses what the checks before a solve refuse of the edge (a rounding
// radius, bevel or plate thickness of zero, a bevel angle outside its range,
// a rounding radius or thickness out of proportion to the orifice diameter,
// a rounding or bevel reaching past the pipe wall, an auto-sized plate too
// thick for the pipe) and an auto-sized orifice of no flow, naming the values
// the field is held to and the values it takes; the value then typed is
// taken, and the checks take the network with it. The fields of an edge not
// chosen, and the diameter of an auto-sized orifice, are held to nothing.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "component_form_fixture.h"
#include "support/broken_networks.h"

namespace corvane::testing {
namespace {

constexpr TOrificeType kSharpEdge = TOrificeType::OrificeSharpEdged;
constexpr TOrificeType kRoundEdge = TOrificeType::OrificeRoundEdged;
constexpr TOrificeType kBevelEdge = TOrificeType::OrificeBevelEdged;
constexpr TOrificeType kThickEdge = TOrificeType::OrificeThickEdged;

// The list entries of the orifice's length unit.
constexpr int kMetres = 0;
constexpr int kMillimetres = 1;
constexpr int kFeet = 2;
constexpr int kInches = 3;

using TTyping = std::vector<std::pair<const char*, const char*>>;

struct TEdgeCase {
  const char* Name;
  TOrificeType Edge;
  bool AutoSize;
  int UnitEntry;
  TTyping Typed;        // (field, keys) before OK
  const char* Message;  // the refusal at OK
  TTyping Taken;        // then typed, and taken at OK
};

void PrintTo(const TEdgeCase& c, std::ostream* os) { *os << c.Name; }

class ComponentFormTestWithEdge : public ComponentFormTest {
 protected:
  // An orifice of the edge on the pipe into the tank: 50 mm across, with a
  // rounding radius of 2 mm, a bevel 2 mm thick at 45 degrees and a plate
  // 4 mm thick; auto-sized for 10 l/s of water when asked.
  TComponentPressure& GiveOrifice(TOrificeType edge, bool autoSize) {
    Pipe(intoTank_).InnerDiameter_m = 0.10226;
    TComponentPressure& component = Give(intoTank_, TPressureType::ComponentPressureOrifice, 90);
    TOrifice& orifice = component.Orifice;
    orifice.OrificeType = edge;
    orifice.D0_DisplayUnit = unt_mm;
    orifice.D0_m = 0.05;
    orifice.r0_m = 0.002;
    orifice.BevelWidth_m = 0.002;
    orifice.BevelAngleDegrees = 45;
    orifice.Thickness_m = 0.004;
    orifice.AutoSize = autoSize;
    orifice.AutoFlowUnit = unt_L_sec;
    orifice.AutoFlowType = TFlowType::VolumeFlow;
    orifice.AutoFlow_m3s = 0.01;
    orifice.AutoFlow_kgs = 9.98;
    return component;
  }
  // What the checks before a solve say of the network: "" when they take it.
  std::string Validation() { return RefusalBeforeSolve(network_); }
};

class OrificeEdgeEntry : public ComponentFormTestWithEdge, public ::testing::WithParamInterface<TEdgeCase> {};

TEST_P(OrificeEdgeEntry, IsRefusedAtOKNamingWhatItIsHeldTo) {
  const TEdgeCase& c = GetParam();
  TComponentPressure& component = GiveOrifice(c.Edge, c.AutoSize);
  ASSERT_EQ(Validation(), "");
  const TOrifice before = component.Orifice;
  prompt_.Expect(TMsgDlgType::mtInformation, c.Message);
  EXPECT_TRUE(Open(intoTank_, [&](QDialog& d) {
    Pick(d, "ComboBoxOrificeDiamUnits", c.UnitEntry);
    for (const auto& [field, keys] : c.Typed) TypeKeysInto(d, field, keys);
    Click(d, "ButtonOK");
    ASSERT_TRUE(d.isVisible());
    EXPECT_TRUE(prompt_.AllAnswered());
    EXPECT_EQ(component.Orifice.r0_m, before.r0_m);
    EXPECT_EQ(component.Orifice.BevelWidth_m, before.BevelWidth_m);
    EXPECT_EQ(component.Orifice.BevelAngleDegrees, before.BevelAngleDegrees);
    EXPECT_EQ(component.Orifice.Thickness_m, before.Thickness_m);
    EXPECT_EQ(component.Orifice.AutoFlow_kgs, before.AutoFlow_kgs);
    for (const auto& [field, keys] : c.Taken) TypeKeysInto(d, field, keys);
    Click(d, "ButtonOK");
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Validation(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrificeEdgeEntry,
    ::testing::Values(
        // Rounded: 0.0004 to 1 orifice diameters (0.0004 * 20 mm in metres
        // reads as a last bit less, and is the limit: 0.0080 mm is taken), the
        // orifice with its rounding at most the pipe's bore:
        // (102.26 - 50) / 2 = 26.13 mm.
        TEdgeCase{"RoundingRadiusOfZero",
                  kRoundEdge,
                  false,
                  kMillimetres,
                  {{"RightEditRadius", "0"}},
                  "The rounding radius cannot be zero.\r\rPlease reset the rounding radius to a value from 0.0200 mm "
                  "to 26.1300 mm.",
                  {{"RightEditRadius", "0.02"}}},
        TEdgeCase{"RoundingRadiusBelowItsRatio",
                  kRoundEdge,
                  false,
                  kMillimetres,
                  {{"RightEditRadius", "0.0199"}},
                  "The rounding radius (0.0199 mm) cannot be less than 0.0004 times the orifice diameter (50.0000 "
                  "mm).\r\rPlease reset the rounding radius to a value from 0.0200 mm to 26.1300 mm.",
                  {{"RightEditRadius", "26.13"}}},
        TEdgeCase{"RoundingRadiusAboveTheDiameter",
                  kRoundEdge,
                  false,
                  kMillimetres,
                  {{"RightEditOrificeDiam", "20"}, {"RightEditRadius", "20.0001"}},
                  "The rounding radius (20.0001 mm) cannot be greater than the orifice diameter (20.0000 mm).\r\r"
                  "Please reset the rounding radius to a value from 0.0080 mm to 20.0000 mm.",
                  {{"RightEditRadius", "20"}}},
        TEdgeCase{"RoundingPastThePipeWallInInches",
                  kRoundEdge,
                  false,
                  kInches,
                  {{"RightEditOrificeDiam", "2"}, {"RightEditRadius", "1.1"}},
                  "The orifice diameter (2.0000 inch) with the rounding radius (1.1000 inch) on both sides cannot "
                  "be greater than the pipe's inside diameter (4.0260 inch).\r\rPlease reset the rounding radius to "
                  "a value from 0.0008 inch to 1.0129 inch.",
                  {{"RightEditRadius", "1.0129"}}},
        TEdgeCase{"NoRoundingFitsBesideTheWall",
                  kRoundEdge,
                  false,
                  kMillimetres,
                  {{"RightEditOrificeDiam", "102.25"}},
                  "The orifice diameter (102.2500 mm) with the rounding radius (2.0000 mm) on both sides cannot be "
                  "greater than the pipe's inside diameter (102.2600 mm).\r\rNo rounding radius fits between the "
                  "orifice diameter (102.2500 mm) and the pipe's inside diameter (102.2600 mm): please make the "
                  "orifice diameter smaller first.",
                  {{"RightEditOrificeDiam", "98.26"}}},
        TEdgeCase{"AutoSizedRoundingRadiusOfZero",
                  kRoundEdge,
                  true,
                  kMetres,
                  {{"RightEditRadius", "0"}},
                  "The rounding radius cannot be zero.",
                  {{"RightEditRadius", "0.0001"}}},
        // Bevelled: at most one orifice diameter thick at 5 to 85 degrees,
        // reaching its thickness times the angle's tangent in from the edge.
        TEdgeCase{"BevelThicknessOfZero",
                  kBevelEdge,
                  false,
                  kMillimetres,
                  {{"RightEditBevelWidth", "0"}},
                  "The bevel thickness cannot be zero.\r\rPlease reset the bevel thickness to a value from 0.0001 mm "
                  "to 26.1300 mm.",
                  {{"RightEditBevelWidth", "0.0001"}}},
        TEdgeCase{"BevelAngleAboveItsRange",
                  kBevelEdge,
                  false,
                  kMillimetres,
                  {{"RightEditBevelAngle", "86"}},
                  "The bevel angle is set to 86 degrees.\r\rThe bevel angle must be between 5 and 85 degrees.",
                  {{"RightEditBevelAngle", "85"}}},
        TEdgeCase{"BevelAngleBelowItsRange",
                  kBevelEdge,
                  true,
                  kMillimetres,
                  {{"RightEditBevelAngle", "4"}},
                  "The bevel angle is set to 4 degrees.\r\rThe bevel angle must be between 5 and 85 degrees.",
                  {{"RightEditBevelAngle", "5"}}},
        TEdgeCase{"BevelThickerThanTheDiameterInMetres",
                  kBevelEdge,
                  false,
                  kMetres,
                  {{"RightEditOrificeDiam", "0.02"}, {"RightEditBevelWidth", "0.0201"}},
                  "The bevel thickness (0.0201 m) cannot be greater than the orifice diameter (0.0200 m).\r\rPlease "
                  "reset the bevel thickness to a value from 0.0001 m to 0.0200 m.",
                  {{"RightEditBevelWidth", "0.02"}}},
        TEdgeCase{"BevelPastThePipeWallInFeet",
                  kBevelEdge,
                  false,
                  kFeet,
                  {{"RightEditOrificeDiam", "0.1"}, {"RightEditBevelAngle", "60"}, {"RightEditBevelWidth", "0.07"}},
                  "The orifice diameter (0.1000 ft) with the bevel on both sides, 0.0700 ft thick at 60 degrees, "
                  "cannot be greater than the pipe's inside diameter (0.3355 ft).\r\rPlease reset the bevel "
                  "thickness to a value from 0.0001 ft to 0.0679 ft, or make the bevel angle smaller.",
                  {{"RightEditBevelWidth", "0.0679"}}},
        TEdgeCase{"AutoSizedBevelThicknessOfZero",
                  kBevelEdge,
                  true,
                  kInches,
                  {{"RightEditBevelWidth", "0"}},
                  "The bevel thickness cannot be zero.",
                  {{"RightEditBevelWidth", "0.0001"}}},
        // Thick: at most 1.4 orifice diameters (14 mm on 10 mm, a last bit
        // less in the ratio the checks compare, is the limit, and the plate's
        // jet has then wholly reattached), and an auto-sized plate at most
        // 1.4 * 0.8 pipe bores: 1.12 * 102.26 = 114.5312 mm.
        TEdgeCase{"ThicknessOfZero",
                  kThickEdge,
                  false,
                  kMillimetres,
                  {{"RightEditThickness", "0"}},
                  "The thickness cannot be zero.\r\rPlease reset the thickness to a value from 0.0001 mm to 70.0000 "
                  "mm.",
                  {{"RightEditThickness", "0.0001"}}},
        TEdgeCase{"ThicknessAboveItsRatio",
                  kThickEdge,
                  false,
                  kMillimetres,
                  {{"RightEditThickness", "70.0001"}},
                  "The thickness (70.0001 mm) cannot be more than 1.4 times the orifice diameter (50.0000 mm).\r\r"
                  "Please reset the thickness to a value from 0.0001 mm to 70.0000 mm.",
                  {{"RightEditThickness", "70"}}},
        TEdgeCase{"ThicknessBeyondItsRatioInMetres",
                  kThickEdge,
                  false,
                  kMetres,
                  {{"RightEditOrificeDiam", "0.01"}, {"RightEditThickness", "0.0141"}},
                  "The thickness (0.0141 m) cannot be more than 1.4 times the orifice diameter (0.0100 m).\r\r"
                  "Please reset the thickness to a value from 0.0001 m to 0.0140 m.",
                  {{"RightEditThickness", "0.014"}}},
        TEdgeCase{"AutoSizedThicknessOfZero",
                  kThickEdge,
                  true,
                  kMillimetres,
                  {{"RightEditThickness", "0"}},
                  "The thickness cannot be zero.\r\rPlease reset the thickness to a value from 0.0001 mm to 114.5312 "
                  "mm.",
                  {{"RightEditThickness", "114.5312"}}},
        TEdgeCase{"AutoSizedThicknessAboveThePipes",
                  kThickEdge,
                  true,
                  kFeet,
                  {{"RightEditThickness", "0.3758"}},
                  "For auto size, the thickness (0.3758 ft) cannot be greater than 1.4 * 0.8 times the pipe's "
                  "inside diameter (0.3355 ft).\r\rPlease reset the thickness to a value from 0.0001 ft to 0.3757 "
                  "ft.",
                  {{"RightEditThickness", "0.3757"}}},
        // An auto-sized orifice of no flow, in any unit.
        TEdgeCase{"AutoSizeFlowOfZero",
                  kSharpEdge,
                  true,
                  kMillimetres,
                  {{"RightEditAutoFlowRate", "0"}},
                  "The auto size flow must be greater than zero.",
                  {{"RightEditAutoFlowRate", "0.0001"}}}),
    [](const ::testing::TestParamInfo<TEdgeCase>& info) { return info.param.Name; });

// The fields of an edge not chosen, and the diameter of an auto-sized
// orifice, are not given: whatever they hold, OK takes the orifice.
struct TNotGivenCase {
  const char* Name;
  TOrificeType Edge;
  bool AutoSize;
  TTyping Typed;
};

void PrintTo(const TNotGivenCase& c, std::ostream* os) { *os << c.Name; }

class OrificeFieldNotGiven : public ComponentFormTestWithEdge, public ::testing::WithParamInterface<TNotGivenCase> {};

TEST_P(OrificeFieldNotGiven, IsNotHeldToAnything) {
  const TNotGivenCase& c = GetParam();
  TComponentPressure& component = GiveOrifice(c.Edge, c.AutoSize);
  EXPECT_TRUE(Open(intoTank_, [&](QDialog& d) {
    for (const auto& [field, keys] : c.Typed) TypeKeysInto(d, field, keys);
    Click(d, "ButtonOK");
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(component.Orifice.OrificeType, c.Edge);
  EXPECT_EQ(Validation(), "");
}

const TTyping kEveryEdgeFieldZero = {
    {"RightEditRadius", "0"}, {"RightEditBevelWidth", "0"}, {"RightEditBevelAngle", "0"}, {"RightEditThickness", "0"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, OrificeFieldNotGiven,
    ::testing::Values(
        TNotGivenCase{"SharpEdged", kSharpEdge, false, kEveryEdgeFieldZero},
        TNotGivenCase{"AutoSizedSharpEdged", kSharpEdge, true, kEveryEdgeFieldZero},
        TNotGivenCase{"RoundedWithoutBevelOrThickness",
                      kRoundEdge,
                      false,
                      {{"RightEditBevelWidth", "9999"}, {"RightEditBevelAngle", "99"}, {"RightEditThickness", "0"}}},
        TNotGivenCase{"BevelledWithoutRadiusOrThickness",
                      kBevelEdge,
                      false,
                      {{"RightEditRadius", "0"}, {"RightEditThickness", "9999"}}},
        TNotGivenCase{"ThickWithoutRadiusOrBevel",
                      kThickEdge,
                      false,
                      {{"RightEditRadius", "9999"}, {"RightEditBevelWidth", "0"}, {"RightEditBevelAngle", "0"}}},
        // An auto size's rounding and bevel are held to no diameter.
        TNotGivenCase{"AutoSizedRoundedWiderThanTheDiameterField", kRoundEdge, true, {{"RightEditRadius", "60"}}},
        TNotGivenCase{
            "AutoSizedBevelledThickerThanTheDiameterField", kBevelEdge, true, {{"RightEditBevelWidth", "60"}}}),
    [](const ::testing::TestParamInfo<TNotGivenCase>& info) { return info.param.Name; });

// A plate of 1.4 orifice diameters and a rounding radius of 0.0004 of them,
// typed as a person types them, come back from the unit a last bit beside
// the limit (0.07 mm on 0.05 mm a last bit more than 1.4, 0.002 mm on 5 mm a
// last bit less than 0.0004): OK takes each, and so do the checks before a
// solve.
struct TAtLimitCase {
  const char* Name;
  TOrificeType Edge;
  int UnitEntry;
  TTyping Typed;
};

void PrintTo(const TAtLimitCase& c, std::ostream* os) { *os << c.Name; }

class OrificeEdgeAtItsLimit : public ComponentFormTestWithEdge, public ::testing::WithParamInterface<TAtLimitCase> {};

TEST_P(OrificeEdgeAtItsLimit, IsTakenAtOK) {
  const TAtLimitCase& c = GetParam();
  GiveOrifice(c.Edge, false);
  EXPECT_TRUE(Open(intoTank_, [&](QDialog& d) {
    Pick(d, "ComboBoxOrificeDiamUnits", c.UnitEntry);
    for (const auto& [field, keys] : c.Typed) TypeKeysInto(d, field, keys);
    Click(d, "ButtonOK");
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Validation(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrificeEdgeAtItsLimit,
    ::testing::Values(TAtLimitCase{"PlateOf0_07On0_05Millimetres",
                                   kThickEdge,
                                   kMillimetres,
                                   {{"RightEditOrificeDiam", "0.05"}, {"RightEditThickness", "0.07"}}},
                      TAtLimitCase{"PlateOf14On10Millimetres",
                                   kThickEdge,
                                   kMillimetres,
                                   {{"RightEditOrificeDiam", "10"}, {"RightEditThickness", "14"}}},
                      TAtLimitCase{"PlateOf0_014On0_01Metres",
                                   kThickEdge,
                                   kMetres,
                                   {{"RightEditOrificeDiam", "0.01"}, {"RightEditThickness", "0.014"}}},
                      TAtLimitCase{"RadiusOf0_002On5Millimetres",
                                   kRoundEdge,
                                   kMillimetres,
                                   {{"RightEditOrificeDiam", "5"}, {"RightEditRadius", "0.002"}}},
                      TAtLimitCase{"RadiusOf0_0004On1Inch",
                                   kRoundEdge,
                                   kInches,
                                   {{"RightEditOrificeDiam", "1"}, {"RightEditRadius", "0.0004"}}}),
    [](const ::testing::TestParamInfo<TAtLimitCase>& info) { return info.param.Name; });

// A component of another type keeps whatever its orifice holds.
TEST_F(ComponentFormTestWithEdge, AFixedLossKeepsAnOrificeOfNoEdge) {
  TComponentPressure& component = GiveOrifice(kThickEdge, false);
  component.Orifice.Thickness_m = 0;
  component.PressureType = TPressureType::ComponentPressureFixed;
  component.FixedPressureLoss_mHd = 2;
  EXPECT_TRUE(Open(intoTank_, [&](QDialog& d) {
    Click(d, "ButtonOK");
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(component.PressureType, TPressureType::ComponentPressureFixed);
  EXPECT_EQ(component.Orifice.Thickness_m, 0);
}

}  // namespace
}  // namespace corvane::testing
