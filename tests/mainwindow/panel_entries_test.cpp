// The side panels' numeric fields take, typed or pasted, nothing that the
// checks before a solve would refuse, and say so of a value they change.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <ostream>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "mainwindow/core/panel_field_rules.h"
#include "network/item_value_checks.h"
#include "panels_fixture.h"
#include "support/network_builder.h"
#include "widgets/right_edit.h"

namespace corvane::testing {
namespace {

class PanelEntriesTest : public PanelsFormTest {
 protected:
  // A tank, a join point and the pipe between them; the tank's zone holds
  // natural gas when gas is set.
  void StartWithTank(bool gas) {
    Start();
    TNetworkBuilder build(Net());
    if (gas) build.SetFluid(1, NaturalGas());
    tank_ = build.Tank(10000, 6000, 1.0, gas ? 0.0 : 2.0);
    joint_ = build.Joint(12000, 6000);
    pipe_ = build.Pipe(tank_, joint_);
    TConfigOptions& o = Net().ConfigOptions;
    o.UnitOfSurfacePressure = TUnit::unt_Bar_G;
    o.UnitOfElevation = TUnit::unt_m;
    o.UnitOfLength = TUnit::unt_m;
    o.Atmosphere_bar_a = 1.01325;
  }
  // The field's text selected, then the keys, then Tab.
  static void TypeKeys(TRightEdit* field, const char* text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  }
  // The field's text selected, then the clipboard's text pasted with Ctrl+V.
  static void Paste(TRightEdit* field, const char* text) {
    field->setFocus();
    field->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  }

  // How many values the checks before a solve refuse.
  int ValueRefusalCount() {
    int refused = 0;
    CheckItemValues(Net(), [&](int, int, const std::string&) { ++refused; });
    return refused;
  }

  int tank_ = 0;
  int joint_ = 0;
  int pipe_ = 0;
};

// A liquid tank typed a key at a time: the first digit already lies below a
// perfect vacuum, so the vacuum is stored and said at once, and the digits
// after it are refused by the field's limit of four decimals, each with its
// message. The checks before a solve take a liquid at a vacuum.
TEST_F(PanelEntriesTest, ALiquidTankPressureTypedBelowAVacuumIsSaid) {
  StartWithTank(false);
  SelectNode(tank_);
  const double atmosphere = Net().ConfigOptions.Atmosphere_bar_a;
  prompt_.Expect(kInformation, kBelowVacuumMessage);
  for (int i = 0; i < 4; ++i) prompt_.Expect(kInformation, kMaxPostDecimalDigitsReached);
  TypeKeys(W().RightEditSurfacePressure, "-99999");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_NEAR(Net().GetNode(tank_).Surface_Pressure_Bar_g, -atmosphere, 1e-12);
  EXPECT_EQ(W().RightEditSurfacePressure->text().toStdString(), "-1.0133");
  EXPECT_TRUE(RefusalsBeforeASolve(Net()).empty()) << RefusalsBeforeASolve(Net()).front();
}

// No gas is held at a perfect vacuum: a gas tank's pressure at or below it is
// refused, never replaced by the vacuum the checks before a solve refuse.
// Typed a key at a time, each number below the vacuum stores nothing; the
// sixth character passes the field's five before the decimal mark; leaving
// the field says why and shows the tank's pressure again.
TEST_F(PanelEntriesTest, AGasTankPressureTypedBelowAVacuumIsRefused) {
  StartWithTank(true);
  SelectNode(tank_);
  const double pressure = Net().GetNode(tank_).Surface_Pressure_Bar_g;
  const QString shown = W().RightEditSurfacePressure->text();
  prompt_.Expect(kInformation, kMaxPreDecimalDigitsReached);
  prompt_.Expect(kInformation, GasPressureAtVacuumEntryText());
  TypeKeys(W().RightEditSurfacePressure, "-99999");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetNode(tank_).Surface_Pressure_Bar_g, pressure);
  EXPECT_EQ(W().RightEditSurfacePressure->text(), shown);
  EXPECT_TRUE(RefusalsBeforeASolve(Net()).empty()) << RefusalsBeforeASolve(Net()).front();
}

// Pasted whole, the value passes the field's limits as typed keys do: the
// minus sign counts among the five characters before the decimal mark. Of a
// gas, the pressure is then refused as typed.
TEST_F(PanelEntriesTest, AGasTankPressurePastedBelowAVacuumIsRefused) {
  StartWithTank(true);
  SelectNode(tank_);
  const double pressure = Net().GetNode(tank_).Surface_Pressure_Bar_g;
  const QString shown = W().RightEditSurfacePressure->text();
  prompt_.Expect(kInformation, kMaxPreDecimalDigitsReached);
  Paste(W().RightEditSurfacePressure, "-99999");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetNode(tank_).Surface_Pressure_Bar_g, pressure);
  Paste(W().RightEditSurfacePressure, "-9999");
  EXPECT_EQ(Net().GetNode(tank_).Surface_Pressure_Bar_g, pressure);
  prompt_.Expect(kInformation, GasPressureAtVacuumEntryText());
  QTest::keyClick(W().RightEditSurfacePressure, Qt::Key_Tab);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(W().RightEditSurfacePressure->text(), shown);
}

// The last pressure the field takes above the vacuum is the gas's; the one
// below it, which the field's four decimals round the vacuum to, is refused:
// the tank gets back the pressure it had when the field was entered (the
// numbers typed on the way were taken), and the field shows it.
TEST_F(PanelEntriesTest, AGasTankTakesAPressureJustAboveAVacuum) {
  StartWithTank(true);
  SelectNode(tank_);
  TypeKeys(W().RightEditSurfacePressure, "-1.0132");
  EXPECT_TRUE(prompt_.Asked().empty());
  EXPECT_DOUBLE_EQ(Net().GetNode(tank_).Surface_Pressure_Bar_g, -1.0132);
  EXPECT_TRUE(RefusalsBeforeASolve(Net()).empty()) << RefusalsBeforeASolve(Net()).front();
  prompt_.Expect(kInformation, GasPressureAtVacuumEntryText());
  TypeKeys(W().RightEditSurfacePressure, "-1.0133");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_DOUBLE_EQ(Net().GetNode(tank_).Surface_Pressure_Bar_g, -1.0132);
  EXPECT_EQ(W().RightEditSurfacePressure->text().toStdString(), "-1.0132");
  EXPECT_TRUE(RefusalsBeforeASolve(Net()).empty()) << RefusalsBeforeASolve(Net()).front();
}

// A pressure beyond what the checks take is refused when the field is left,
// with the reason, and the tank's own pressure shows again: six digits of
// atmospheres pass the key filter and go beyond.
TEST_F(PanelEntriesTest, APressureBeyondWhatTheChecksTakeIsSaidWhenTheFieldIsLeft) {
  StartWithTank(false);
  Net().ConfigOptions.UnitOfSurfacePressure = TUnit::unt_Atm;
  SelectNode(tank_);
  const TConfigOptions& o = Net().ConfigOptions;
  TypeKeys(W().RightEditSurfacePressure, "9869");
  const double kept = Net().GetNode(tank_).Surface_Pressure_Bar_g;
  EXPECT_NEAR(kept, 9869 * 1.01325 - 1.01325, 1e-9);
  prompt_.Expect(kInformation, SurfacePressureBeyondEntryText(TUnit::unt_Atm, o.Atmosphere_bar_a, 1000));
  TypeKeys(W().RightEditSurfacePressure, "98694");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetNode(tank_).Surface_Pressure_Bar_g, kept);
  EXPECT_EQ(W().RightEditSurfacePressure->text().toStdString(), "9869.0000");
}

// An open pipe of no length is refused as the validation refuses it; a
// length below one unit, typed through its zero, is taken.
TEST_F(PanelEntriesTest, AnOpenPipeOfNoLengthIsRefused) {
  StartWithTank(false);
  SelectPipe(pipe_);
  const double length = Net().GetPipe(pipe_).Length_m;
  const QString shown = W().RightEditPipeLength->text();
  prompt_.Expect(kInformation, kOpenPipeLengthZeroRefused);
  TypeKeys(W().RightEditPipeLength, "0");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetPipe(pipe_).Length_m, length);
  EXPECT_EQ(W().RightEditPipeLength->text(), shown);
  prompt_.Expect(kInformation, kOpenPipeLengthZeroRefused);
  TypeKeys(W().RightEditPipeLength, "0.000");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetPipe(pipe_).Length_m, length);
  TypeKeys(W().RightEditPipeLength, "0.5");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetPipe(pipe_).Length_m, 0.5);
  EXPECT_TRUE(RefusalsBeforeASolve(Net()).empty()) << RefusalsBeforeASolve(Net()).front();
}

// A closed pipe is not calculated: the checks take it at no length, and so
// does its field.
TEST_F(PanelEntriesTest, AClosedPipeTakesNoLength) {
  StartWithTank(false);
  TNetworkBuilder build(Net());
  build.Pipe(tank_, build.Joint(12000, 8000));
  Net().RemoveNodeLinkAddClosedPipeLink(pipe_);
  SelectPipe(pipe_);
  TypeKeys(W().RightEditPipeLength, "0");
  EXPECT_TRUE(prompt_.Asked().empty());
  EXPECT_EQ(Net().GetPipe(pipe_).Length_m, 0.0);
  EXPECT_TRUE(RefusalsBeforeASolve(Net()).empty()) << RefusalsBeforeASolve(Net()).front();
}

TEST_F(PanelEntriesTest, APastedElevationOfMoreDigitsThanTheFieldTakesIsRefused) {
  StartWithTank(false);
  SelectNode(joint_);
  const double elevation = Net().GetNode(joint_).Elevation_m;
  const QString shown = W().RightEditJointElevation->text();
  prompt_.Expect(kInformation, kMaxPreDecimalDigitsReached);
  Paste(W().RightEditJointElevation, "9999999");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetNode(joint_).Elevation_m, elevation);
  EXPECT_EQ(W().RightEditJointElevation->text(), shown);
  Paste(W().RightEditJointElevation, "999999");
  EXPECT_EQ(Net().GetNode(joint_).Elevation_m, 999999);
}

TEST_F(PanelEntriesTest, APastedLengthOfMoreDecimalsThanTheFieldTakesIsRefused) {
  StartWithTank(false);
  SelectPipe(pipe_);
  const double length = Net().GetPipe(pipe_).Length_m;
  prompt_.Expect(kInformation, kMaxPostDecimalDigitsReached);
  Paste(W().RightEditPipeLength, "0.0000000001");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetPipe(pipe_).Length_m, length);
  Paste(W().RightEditPipeLength, "0.001");
  EXPECT_EQ(Net().GetPipe(pipe_).Length_m, 0.001);
}

// A pipe a half-thousandth of a millimetre short of a thousand kilometres,
// which the checks take, shows as 1000000.000 m: Return in the field, its
// text unchanged, keeps the length without a word. A text changed to a length
// the checks refuse is refused naming the limit, and the field shows the
// pipe's length again.
TEST_F(PanelEntriesTest, ReturnInAnUnchangedLengthKeepsTheLength) {
  StartWithTank(false);
  Net().GetPipe(pipe_).Length_m = 999999.9995;
  SelectPipe(pipe_);
  TRightEdit* field = W().RightEditPipeLength;
  ASSERT_EQ(field->text().toStdString(), "1000000.000");
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(prompt_.Asked().empty());
  EXPECT_EQ(Net().GetPipe(pipe_).Length_m, 999999.9995);
  EXPECT_EQ(field->text().toStdString(), "1000000.000");
  EXPECT_EQ(ValueRefusalCount(), 0);

  prompt_.Expect(kInformation,
                 "The length of a pipe must be less than 1000000.000 m.\r\rThe pipe keeps the length it had.");
  field->end(false);
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetPipe(pipe_).Length_m, 999999.9995);
  EXPECT_EQ(field->text().toStdString(), "1000000.000");
}

// A pipe's bore is held to the orifice the pipe uses in the calculation, by
// the pipe manager's rule in the field's unit: typed a key at a time, each
// bore below the orifice stores nothing, and leaving the field says why and
// shows the pipe's bore again; a bore that fits is stored and Calculate takes
// it. An orifice left out of the calculation holds the bore to nothing.
TEST_F(PanelEntriesTest, APipeBoreBelowItsOrificeIsRefused) {
  StartWithTank(false);
  Net().ConfigOptions.UnitOfDiameter = TUnit::unt_mm;
  TPipe& pipe = Net().GetPipe(pipe_);
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  TOrifice& orifice = pipe.ComponentPressure->Orifice;
  orifice.OrificeType = TOrificeType::OrificeRoundEdged;
  orifice.D0_m = 0.05;
  orifice.r0_m = 0.01;
  SelectPipe(pipe_);
  const double bore = pipe.InnerDiameter_m;
  const QString shown = W().RightEditPipeDiameter->text();
  prompt_.Expect(kInformation,
                 "The pipe's orifice is 50.000 mm across with a rounding radius of 10.000 mm: the inside diameter "
                 "cannot be less than the orifice diameter with the rounding on both sides.\r\rPlease reset the inside "
                 "diameter to 70.000 mm or more, or make the orifice smaller first.");
  TypeKeys(W().RightEditPipeDiameter, "65");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(pipe.InnerDiameter_m, bore);
  EXPECT_EQ(W().RightEditPipeDiameter->text(), shown);
  TypeKeys(W().RightEditPipeDiameter, "70");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, 0.07);
  pipe.ComponentPressureUseInCalc = false;
  TypeKeys(W().RightEditPipeDiameter, "20");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, 0.02);
}

// Widening a pipe round a small orifice it uses: a bore above 10000 times
// the orifice, whose orifice the checks before a solve then refuse, stores
// nothing, and leaving the field says why with the widest bore the field
// takes. Typed a key at a time, the bores on the way that fit are stored;
// the refusal puts back the bore (and nominal size) the pipe had when the
// field was entered.
TEST_F(PanelEntriesTest, APipeBoreTooWideForItsOrificeIsRefused) {
  StartWithTank(false);
  Net().ConfigOptions.UnitOfDiameter = TUnit::unt_mm;
  TPipe& pipe = Net().GetPipe(pipe_);
  pipe.InnerDiameter_m = 0.15;
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  TOrifice& orifice = pipe.ComponentPressure->Orifice;
  orifice.D0_m = 1.51e-5;
  SelectPipe(pipe_);
  const std::string nominal = pipe.NominalDiameterMetricString;
  const QString size = W().LabelPipeSize->text();
  prompt_.Expect(kInformation,
                 "The pipe's orifice is 0.0151 mm across: the inside diameter cannot be more than 10000 times the "
                 "orifice diameter, the widest pipe the calculation carries it in.\r\rNo flow through a bore so "
                 "small against its pipe can be worked out. Please reset the inside diameter to 151.000 mm or less, "
                 "or make the orifice larger first.");
  TypeKeys(W().RightEditPipeDiameter, "200");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(pipe.InnerDiameter_m, 0.15);
  EXPECT_EQ(pipe.NominalDiameterMetricString, nominal);
  EXPECT_EQ(W().RightEditPipeDiameter->text().toStdString(), "150.000");
  EXPECT_EQ(W().LabelPipeSize->text(), size);
  EXPECT_EQ(ValueRefusalCount(), 0);
  TypeKeys(W().RightEditPipeDiameter, "151");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, 0.151);
  EXPECT_EQ(ValueRefusalCount(), 0);
  // What the field refuses, the checks refuse for the orifice.
  pipe.InnerDiameter_m = 0.151001;
  EXPECT_EQ(ValueRefusalCount(), 1);
}

// A person who types a value and then types over it with one the field
// refuses finds the pipe as it was when they entered the field, not at the
// last value typed on the way, and the field shows it; nothing enters the
// undo history.
struct TTypedOverCase {
  const char* Name;
  TPanelField Field;
  double Before;
  const char* Keys;  // '\b' is Backspace
  const char* Refusal;
  const char* Shown;
};

void PrintTo(const TTypedOverCase& c, std::ostream* os) { *os << c.Name; }

class TypedOver : public PanelEntriesTest, public ::testing::WithParamInterface<TTypedOverCase> {};

TEST_P(TypedOver, ARefusalPutsBackWhatTheFieldHeldWhenEntered) {
  const TTypedOverCase& c = GetParam();
  StartWithTank(false);
  TConfigOptions& o = Net().ConfigOptions;
  o.UnitOfDiameter = TUnit::unt_mm;
  o.UnitOfRoughness = TUnit::unt_mm;
  TPipe& pipe = Net().GetPipe(pipe_);
  *PanelFieldValue(c.Field, pipe) = c.Before;
  SelectPipe(pipe_);
  TRightEdit* field = c.Field == TPanelField::PipeLength     ? W().RightEditPipeLength
                      : c.Field == TPanelField::PipeDiameter ? W().RightEditPipeDiameter
                                                             : W().RightEditPipeRoughness;
  const int undoPosition = State().ActionLog->pActionIdCurrent();
  field->setFocus();
  field->selectAll();
  for (const char* key = c.Keys; *key != 0; ++key) {
    if (*key == '\b')
      QTest::keyClick(field, Qt::Key_Backspace);
    else
      QTest::keyClicks(field, QString(QChar(*key)));
  }
  prompt_.Expect(kInformation, c.Refusal);
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(*PanelFieldValue(c.Field, pipe), c.Before);
  EXPECT_EQ(field->text().toStdString(), c.Shown);
  EXPECT_EQ(State().ActionLog->pActionIdCurrent(), undoPosition);
}

INSTANTIATE_TEST_SUITE_P(Fields, TypedOver,
                         ::testing::Values(TTypedOverCase{"LengthTypedOverWithZero", TPanelField::PipeLength, 20,
                                                          "12\b\b0", kOpenPipeLengthZeroRefused, "20.000"},
                                           TTypedOverCase{"DiameterTypedOverWithZero", TPanelField::PipeDiameter, 0.1,
                                                          "25\b\b0", kPipeDiameterRefused, "100.000"},
                                           TTypedOverCase{"RoughnessTypedOverWithMinus", TPanelField::PipeRoughness,
                                                          4.6e-5, "7\b-", kNumericEntryNotValid, "0.046000"}),
                         [](const ::testing::TestParamInfo<TTypedOverCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane::testing
