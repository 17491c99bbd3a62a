// The side panels' numeric fields take, typed or pasted, nothing that the
// checks before a solve would refuse, and say so of a value they change.

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "mainwindow/core/panel_field_rules.h"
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

  int tank_ = 0;
  int joint_ = 0;
  int pipe_ = 0;
};

// Typed a key at a time, the first digit already lies below a perfect
// vacuum: the vacuum is stored and said at once, and the digits after it are
// refused by the field's limit of four decimals, each with its message.
TEST_F(PanelEntriesTest, AGasTankPressureTypedBelowAVacuumIsSaid) {
  StartWithTank(true);
  SelectNode(tank_);
  const double atmosphere = Net().ConfigOptions.Atmosphere_bar_a;
  prompt_.Expect(kInformation, kBelowVacuumMessage);
  for (int i = 0; i < 4; ++i) prompt_.Expect(kInformation, kMaxPostDecimalDigitsReached);
  TypeKeys(W().RightEditSurfacePressure, "-99999");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_NEAR(Net().GetNode(tank_).Surface_Pressure_Bar_g, -atmosphere, 1e-12);
  EXPECT_EQ(W().RightEditSurfacePressure->text().toStdString(), "-1.0133");
}

// Pasted whole, the value passes the field's limits as typed keys do: the
// minus sign counts among the five characters before the decimal mark.
TEST_F(PanelEntriesTest, AGasTankPressurePastedBelowAVacuumIsSaid) {
  StartWithTank(true);
  SelectNode(tank_);
  const double atmosphere = Net().ConfigOptions.Atmosphere_bar_a;
  const double pressure = Net().GetNode(tank_).Surface_Pressure_Bar_g;
  prompt_.Expect(kInformation, kMaxPreDecimalDigitsReached);
  Paste(W().RightEditSurfacePressure, "-99999");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetNode(tank_).Surface_Pressure_Bar_g, pressure);
  prompt_.Expect(kInformation, kBelowVacuumMessage);
  Paste(W().RightEditSurfacePressure, "-9999");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_NEAR(Net().GetNode(tank_).Surface_Pressure_Bar_g, -atmosphere, 1e-12);
  EXPECT_EQ(W().RightEditSurfacePressure->text().toStdString(), "-1.0133");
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

}  // namespace
}  // namespace corvane::testing
