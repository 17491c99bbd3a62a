// The component dialog's value fields typed as a person types them: a text
// that reads as no number is refused at OK naming the field and why, not
// for what a number it is not would break; and an orifice wider than its
// pipe is refused naming the pipe's bore in the unit the diameter is typed
// in, its largest diameter then taken.

#include <gtest/gtest.h>

#include <QLabel>
#include <string>

#include "component_form_fixture.h"
#include "network/item_value_checks.h"

namespace corvane::testing {
namespace {

// The component on the pipe before the dialog opens: of the type, an
// orifice of the edge, with values that read.
struct TEntryCase {
  const char* Name;
  TPressureType Type;
  TOrificeType Edge;
  bool AutoSize;
  const char* Field;
  const char* Typed;    // keys typed over the field's text
  const char* Message;  // the refusal at OK
};

void PrintTo(const TEntryCase& c, std::ostream* os) { *os << c.Name; }

class ComponentUnreadableEntry : public ComponentFormTest, public ::testing::WithParamInterface<TEntryCase> {};

TEST_P(ComponentUnreadableEntry, IsRefusedAtOKForWhatItIs) {
  const TEntryCase& c = GetParam();
  TComponentPressure& component = Give(single_, c.Type, 90);
  component.FixedPressureLoss_mHd = 2;
  component.Cv = component.Kv = component.SprinklerKimperial = component.SprinklerKmetric = 3;
  TOrifice& orifice = component.Orifice;
  orifice.OrificeType = c.Edge;
  orifice.D0_DisplayUnit = unt_mm;
  orifice.D0_m = 0.05;
  orifice.r0_m = 0.002;
  orifice.BevelWidth_m = 0.002;
  orifice.BevelAngleDegrees = 45;
  orifice.Thickness_m = 0.004;
  orifice.AutoSize = c.AutoSize;
  orifice.AutoFlowUnit = unt_L_sec;
  orifice.AutoFlowType = TFlowType::VolumeFlow;
  orifice.AutoFlow_m3s = 0.01;
  const TComponentPressure before = component;
  prompt_.Expect(TMsgDlgType::mtInformation, c.Message);
  EXPECT_FALSE(Open(single_, [&](QDialog& d) {
    TypeKeysInto(d, c.Field, c.Typed);
    Click(d, "ButtonOK");
    EXPECT_TRUE(d.isVisible());
    Click(d, "ButtonCancel");
  }));
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(component.FixedPressureLoss_mHd, before.FixedPressureLoss_mHd);
  EXPECT_EQ(component.Cv, before.Cv);
  EXPECT_EQ(component.Orifice.D0_m, before.Orifice.D0_m);
  EXPECT_EQ(component.Orifice.r0_m, before.Orifice.r0_m);
  EXPECT_EQ(component.Orifice.BevelAngleDegrees, before.Orifice.BevelAngleDegrees);
}

constexpr TPressureType kFixed = TPressureType::ComponentPressureFixed;
constexpr TPressureType kOrifice = TPressureType::ComponentPressureOrifice;
constexpr TOrificeType kSharp = TOrificeType::OrificeSharpEdged;

INSTANTIATE_TEST_SUITE_P(
    Fields, ComponentUnreadableEntry,
    ::testing::Values(
        // The fixed loss takes "-": a lone one, or a lone decimal mark, is no
        // number; keys the field does not take ("," "e" "+") leave it empty.
        TEntryCase{"FixedLossPoint", kFixed, kSharp, false, "RightEditComponentPressure", ".",
                   "Fixed Loss is not a number."},
        TEntryCase{"FixedLossMinus", kFixed, kSharp, false, "RightEditComponentPressure", "-",
                   "Fixed Loss is not a number."},
        TEntryCase{"FixedLossMinusPoint", kFixed, kSharp, false, "RightEditComponentPressure", "-.",
                   "Fixed Loss is not a number."},
        TEntryCase{"FixedLossEmpty", kFixed, kSharp, false, "RightEditComponentPressure", "", "Fixed Loss is empty."},
        TEntryCase{"FixedLossComma", kFixed, kSharp, false, "RightEditComponentPressure", ",", "Fixed Loss is empty."},
        TEntryCase{"FixedLossExponent", kFixed, kSharp, false, "RightEditComponentPressure", "e",
                   "Fixed Loss is empty."},
        TEntryCase{"FixedLossPlus", kFixed, kSharp, false, "RightEditComponentPressure", "+", "Fixed Loss is empty."},
        TEntryCase{"CvPoint", TPressureType::ComponentPressureCv, kSharp, false, "RightEditCv", ".",
                   "Cv Value is not a number."},
        TEntryCase{"CvMinus", TPressureType::ComponentPressureCv, kSharp, false, "RightEditCv", "-",
                   "Cv Value is not a number."},
        TEntryCase{"KvEmpty", TPressureType::ComponentPressureKv, kSharp, false, "RightEditKv", "",
                   "Kv Value is empty."},
        TEntryCase{"ImperialSprinklerKPoint", TPressureType::ComponentPressureSprinklerKimperial, kSharp, false,
                   "RightEditSprinklerKimperial", ".", "Sprinkler K (Imperial) is not a number."},
        TEntryCase{"MetricSprinklerKMinus", TPressureType::ComponentPressureSprinklerKmetric, kSharp, false,
                   "RightEditSprinklerKmetric", "-", "Sprinkler K (Metric) is not a number."},
        // The orifice's lengths take no "-".
        TEntryCase{"OrificeDiameterPoint", kOrifice, kSharp, false, "RightEditOrificeDiam", ".",
                   "Orifice Diameter is not a number."},
        TEntryCase{"OrificeDiameterMinus", kOrifice, kSharp, false, "RightEditOrificeDiam", "-",
                   "Orifice Diameter is empty."},
        TEntryCase{"RoundingRadiusPoint", kOrifice, TOrificeType::OrificeRoundEdged, false, "RightEditRadius", ".",
                   "Rounding Radius is not a number."},
        TEntryCase{"BevelThicknessEmpty", kOrifice, TOrificeType::OrificeBevelEdged, false, "RightEditBevelWidth", "",
                   "Bevel Thickness is empty."},
        TEntryCase{"BevelAnglePoint", kOrifice, TOrificeType::OrificeBevelEdged, false, "RightEditBevelAngle", ".",
                   "Bevel Angle is not a number."},
        TEntryCase{"ThicknessPoint", kOrifice, TOrificeType::OrificeThickEdged, false, "RightEditThickness", ".",
                   "Thickness is not a number."},
        TEntryCase{"AutoSizeFlowPoint", kOrifice, kSharp, true, "RightEditAutoFlowRate", ".",
                   "Auto Size Flow is not a number."}),
    [](const ::testing::TestParamInfo<TEntryCase>& info) { return info.param.Name; });

// "1e400" typed into the fixed loss: the field takes no "e", so the loss
// reads 1400 and is taken as typed.
TEST_F(ComponentFormTest, AnExponentTypedIntoTheFixedLossLeavesTheDigits) {
  TComponentPressure& component = Give(single_, kFixed, 30);
  component.CurvePoints.LossDisplayUnit = unt_m_hd_fluid;
  EXPECT_TRUE(Open(single_, [&](QDialog& d) {
    TypeKeysInto(d, "RightEditComponentPressure", "1e400");
    EXPECT_EQ(TextOf(d, "RightEditComponentPressure"), "1400");
    Click(d, "ButtonOK");
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_EQ(component.FixedPressureLoss_mHd, 1400);
}

// An orifice diameter typed in a unit of the list on a pipe of 102.26 mm
// bore: beyond the bore it is refused naming the bore in that unit and the
// largest diameter the entry takes within it, which OK then takes; the
// validation's relation holds for it.
struct TBoreCase {
  const char* Name;
  int UnitEntry;  // metres, millimetres, feet, inches
  const char* Typed;
  const char* Largest;
  const char* Message;
};

void PrintTo(const TBoreCase& c, std::ostream* os) { *os << c.Name; }

class OrificeBoreEntry : public ComponentFormTest, public ::testing::WithParamInterface<TBoreCase> {
 protected:
  // An orifice of 50 mm on the pipe of 102.26 mm bore: the diameter typed
  // is refused at OK with the case's message and left as it was, and the
  // one then typed is taken. The orifice as OK left it.
  const TOrifice& RefusedThenTaken() {
    const TBoreCase& c = GetParam();
    Pipe(intoTank_).InnerDiameter_m = 0.10226;
    TComponentPressure& component = Give(intoTank_, kOrifice, 90);
    component.Orifice.D0_DisplayUnit = unt_mm;
    component.Orifice.D0_m = 0.05;
    prompt_.Expect(TMsgDlgType::mtInformation, c.Message);
    EXPECT_TRUE(Open(intoTank_, [&](QDialog& d) {
      Pick(d, "ComboBoxOrificeDiamUnits", c.UnitEntry);
      TypeKeysInto(d, "RightEditOrificeDiam", c.Typed);
      Click(d, "ButtonOK");
      ASSERT_TRUE(d.isVisible());
      EXPECT_TRUE(prompt_.AllAnswered());
      EXPECT_EQ(component.Orifice.D0_m, 0.05);
      TypeKeysInto(d, "RightEditOrificeDiam", c.Largest);
      Click(d, "ButtonOK");
      EXPECT_FALSE(d.isVisible());
    }));
    return component.Orifice;
  }
};

class OrificeWiderThanItsPipe : public OrificeBoreEntry {};

TEST_P(OrificeWiderThanItsPipe, IsRefusedNamingTheBore) {
  const TOrifice& orifice = RefusedThenTaken();
  EXPECT_GT(orifice.D0_m, 0.1);
  EXPECT_GE(Pipe(intoTank_).InnerDiameter_m, orifice.D0_m);
}

INSTANTIATE_TEST_SUITE_P(
    Units, OrificeWiderThanItsPipe,
    ::testing::Values(
        TBoreCase{"TwoHundredMillimetres", 1, "200", "102.26",
                  "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is "
                  "102.2600 mm: please reset the orifice diameter to 102.2600 mm or less."},
        TBoreCase{"AllFourDigitsOfMillimetres", 1, "9999", "102.2600",
                  "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is "
                  "102.2600 mm: please reset the orifice diameter to 102.2600 mm or less."},
        TBoreCase{"ATenThousandthOfAMillimetreOver", 1, "102.2601", "102.26",
                  "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is "
                  "102.2600 mm: please reset the orifice diameter to 102.2600 mm or less."},
        TBoreCase{"Metres", 0, "0.1023", "0.1022",
                  "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is "
                  "0.1023 m: please reset the orifice diameter to 0.1022 m or less."},
        TBoreCase{"Feet", 2, "0.3355", "0.3354",
                  "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is "
                  "0.3355 ft: please reset the orifice diameter to 0.3354 ft or less."},
        TBoreCase{"Inches", 3, "4.026", "4.0259",
                  "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is "
                  "4.0260 inch: please reset the orifice diameter to 4.0259 inch or less."}),
    [](const ::testing::TestParamInfo<TBoreCase>& info) { return info.param.Name; });

// Below a ten-thousandth of the pipe's bore of 102.26 mm no flow through the
// orifice can be worked out, and Calculate refuses it: the dialog refuses it
// too, naming the smallest diameter the entry takes above that floor in the
// unit typed, which OK then takes.
class OrificeBelowTheSolvableFloor : public OrificeBoreEntry {};

TEST_P(OrificeBelowTheSolvableFloor, IsRefusedNamingTheSmallest) {
  const TOrifice& orifice = RefusedThenTaken();
  EXPECT_FALSE(IsBelowSolvableOrificeBore(orifice.D0_m, Pipe(intoTank_).InnerDiameter_m));
  EXPECT_LT(orifice.D0_m, 2e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Units, OrificeBelowTheSolvableFloor,
    ::testing::Values(
        TBoreCase{"AThousandthOfAMillimetre", 1, "0.001", "0.0103",
                  "The orifice diameter cannot be less than 0.0103 mm, the smallest the calculation carries in a "
                  "pipe of 102.2600 mm inside diameter.\r\rNo flow through a bore so small against its pipe can be "
                  "worked out. Please reset the orifice diameter to 0.0103 mm or more."},
        TBoreCase{"JustBelowInMillimetres", 1, "0.0102", "0.0103",
                  "The orifice diameter cannot be less than 0.0103 mm, the smallest the calculation carries in a "
                  "pipe of 102.2600 mm inside diameter.\r\rNo flow through a bore so small against its pipe can be "
                  "worked out. Please reset the orifice diameter to 0.0103 mm or more."},
        TBoreCase{"Inches", 3, "0.0004", "0.0005",
                  "The orifice diameter cannot be less than 0.0005 inch, the smallest the calculation carries in a "
                  "pipe of 4.0260 inch inside diameter.\r\rNo flow through a bore so small against its pipe can be "
                  "worked out. Please reset the orifice diameter to 0.0005 inch or more."}),
    [](const ::testing::TestParamInfo<TBoreCase>& info) { return info.param.Name; });

// An auto-sized orifice has no diameter of its own to set against the pipe.
TEST_F(ComponentFormTest, AnAutoSizedOrificeIsNotHeldToThePipesBore) {
  Pipe(intoTank_).InnerDiameter_m = 0.10226;
  TComponentPressure& component = Give(intoTank_, kOrifice, 90);
  component.Orifice.D0_DisplayUnit = unt_mm;
  component.Orifice.D0_m = 0.2;
  component.Orifice.AutoSize = true;
  component.Orifice.AutoFlowUnit = unt_L_sec;
  component.Orifice.AutoFlow_m3s = 0.01;
  component.Orifice.AutoFlow_kgs = 9.98;
  EXPECT_TRUE(Open(intoTank_, [&](QDialog& d) {
    Click(d, "ButtonOK");
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_TRUE(component.Orifice.AutoSize);
  EXPECT_EQ(component.Orifice.D0_m, 0);
}

// The orifice sizing calculator's three fields: one that reads as no number
// is named at "Size Orifice" (the flow field takes any key), not the size
// that then cannot be found; the flow is never one typed before.
struct TSizingCase {
  const char* Name;
  const char* Inlet;
  const char* Loss;
  const char* Flow;
  const char* Message;
};

void PrintTo(const TSizingCase& c, std::ostream* os) { *os << c.Name; }

class OrificeSizingUnreadableEntry : public ComponentFormTest, public ::testing::WithParamInterface<TSizingCase> {};

TEST_P(OrificeSizingUnreadableEntry, IsNamedAtSizeOrifice) {
  const TSizingCase& c = GetParam();
  TComponentPressure& component = Give(single_, kOrifice, 95);
  component.Orifice.D0_m = 0.04;
  prompt_.Expect(TMsgDlgType::mtWarning, c.Message);
  Open(single_, [&](QDialog& d) {
    Click(d, "BitBtnCalcOrifice");
    TypeKeysInto(d, "RightEditOrificeHelperFlowRate", "2");
    TypeKeysInto(d, "RightEditOrificeInletPressure", c.Inlet);
    TypeKeysInto(d, "RightEditOrificePressureLoss", c.Loss);
    TypeKeysInto(d, "RightEditOrificeHelperFlowRate", c.Flow);
    Click(d, "BitBtnSizeOrifice");
    EXPECT_EQ(Child<QLabel>(d, "LabelOrificeDiameter")->text(), "Orifice Diam = To be Calculated");
    Click(d, "BitBtnSizeCancel");
    Click(d, "ButtonCancel");
  });
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(clock_.waits.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OrificeSizingUnreadableEntry,
    ::testing::Values(TSizingCase{"InletPoint", ".", "0.5", "5", "Inlet Pressure is not a number."},
                      TSizingCase{"InletEmpty", "", "0.5", "5", "Inlet Pressure is empty."},
                      TSizingCase{"LossPoint", "3", ".", "5", "Pressure Loss is not a number."},
                      TSizingCase{"LossEmpty", "3", "", "5", "Pressure Loss is empty."},
                      TSizingCase{"FlowPoint", "3", "0.5", ".", "Flow Rate is not a number."},
                      TSizingCase{"FlowMinus", "3", "0.5", "-", "Flow Rate is not a number."},
                      TSizingCase{"FlowComma", "3", "0.5", ",", "Flow Rate is not a number."},
                      TSizingCase{"FlowPlus", "3", "0.5", "+", "Flow Rate is not a number."},
                      TSizingCase{"FlowExponent", "3", "0.5", "1e3", "Flow Rate is not a number."},
                      TSizingCase{"FlowBeyondTheDoubles", "3", "0.5", "1e400", "Flow Rate is not a number."},
                      TSizingCase{"FlowEmpty", "3", "0.5", "", "Flow Rate is empty."}),
    [](const ::testing::TestParamInfo<TSizingCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane::testing
