// The pipe panel's buttons and the panels' arrangement, driven through the
// real widgets: reversing, closing and re-opening a pipe, deleting its pump,
// the include boxes, the fittings button's picture spacing, the demand
// buttons' focus, and which panels show for which tab and item, in order.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "../engineering/fitting_test_helpers.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "panels_fixture.h"
#include "pipe_item_bytes.h"
#include "support/network_builder.h"
#include "support/person_input.h"
#include "support/stub_dialog_ports.h"
#include "widgets/right_edit.h"

namespace corvane::testing {
namespace {

class PipePanelTest : public PanelsFormTest {
 protected:
  std::pair<int, int> Ends(int pipe) {
    int from = 0;
    int to = 0;
    Net().GetFromAndToNodeIds(pipe, from, to);
    return {from, to};
  }
};

// ---- The pipe's state buttons ----

TEST_F(PipePanelTest, TheReverseButtonSwapsThePipesEnds) {
  Start();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10000, 6000);
  const int b = build.Joint(12000, 6000);
  const int pipe = build.Pipe(a, b);
  SelectPipe(pipe);
  QPushButton* reverse = W().BitBtnReversePipe;
  ASSERT_EQ(reverse->objectName(), "BitBtnReversePipe");
  EXPECT_FALSE(reverse->isHidden());
  EXPECT_FALSE(reverse->icon().isNull());
  EXPECT_FALSE(reverse->toolTip().isEmpty());
  QTest::mouseClick(reverse, Qt::LeftButton);
  EXPECT_EQ(Ends(pipe), std::make_pair(b, a));
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  QTest::mouseClick(reverse, Qt::LeftButton);
  EXPECT_EQ(Ends(pipe), std::make_pair(a, b));
}

TEST_F(PipePanelTest, TheHiddenCloseAndReopenButtonsToggleThePipe) {
  Start();
  TNetworkBuilder build(Net());
  const int pipe = build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000));
  SelectPipe(pipe);
  // They stay hidden whether the pipe is open or closed.
  EXPECT_TRUE(W().BitBtnPipeShutOff->isHidden());
  EXPECT_TRUE(W().BitBtnPipeReOpen->isHidden());
  EXPECT_FALSE(W().BitBtnPipeShutOff->toolTip().isEmpty());
  W().BitBtnPipeShutOff->click();
  EXPECT_TRUE(Net().IsPipeClosed(pipe));
  SelectPipe(pipe);
  EXPECT_TRUE(W().BitBtnPipeShutOff->isHidden());
  EXPECT_TRUE(W().BitBtnPipeReOpen->isHidden());
  W().BitBtnPipeReOpen->click();
  EXPECT_FALSE(Net().IsPipeClosed(pipe));
}

TEST_F(PipePanelTest, TheDeletePumpButtonAsksAndNoKeepsThePump) {
  Start();
  const TFixedControlIds ids = BuildFixedControlNetwork(Net());
  SelectPipe(ids.Pump);
  ASSERT_EQ(Net().GetPipe(ids.Pump).PumpCount, 1);
  QPushButton* remove = W().BitBtnPipeDeletePump;
  EXPECT_FALSE(remove->icon().isNull());
  EXPECT_EQ(remove->toolTip(), "Delete the pump from this pipe");
  prompt_.Expect(kConfirmation, "Are you sure you wish to delete the pump from this pipe?", TModalResult::mrNo);
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(Net().GetPipe(ids.Pump).PumpCount, 1);
  prompt_.Expect(kConfirmation, "Are you sure you wish to delete the pump from this pipe?", TModalResult::mrYes);
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(Net().GetPipe(ids.Pump).PumpCount, 0);
  // The panel shows the pump gone.
  EXPECT_EQ(W().BitBtnPump->text(), "0");
  EXPECT_TRUE(W().CheckBoxCalcPump->isHidden());
}

TEST_F(PipePanelTest, TheIncludeBoxesSwitchTheItemAndItsCount) {
  Start();
  const TFixedControlIds ids = BuildFixedControlNetwork(Net());
  SelectPipe(ids.Pump);
  QCheckBox* box = W().CheckBoxCalcPump;
  ASSERT_FALSE(box->isHidden());
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(box->toolTip(), "Include the pump in the calculation");
  EXPECT_EQ(W().BitBtnPump->text(), "1");
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_FALSE(Net().GetPipe(ids.Pump).PumpUseInCalc);
  EXPECT_EQ(W().BitBtnPump->text(), "0");
  EXPECT_FALSE(W().CheckBoxCalcPump->isChecked());
  QTest::mouseClick(W().CheckBoxCalcPump, Qt::LeftButton);
  EXPECT_TRUE(Net().GetPipe(ids.Pump).PumpUseInCalc);
  EXPECT_EQ(W().BitBtnPump->text(), "1");
  // The valve's box on its own pipe.
  SelectPipe(ids.Fcv);
  QTest::mouseClick(W().CheckBoxCalcFlowControl, Qt::LeftButton);
  EXPECT_FALSE(Net().GetPipe(ids.Fcv).FlowControlUseInCalc);
  EXPECT_TRUE(Net().GetPipe(ids.Pump).PumpUseInCalc);
}

// An orifice left out of the calculation goes back into it only while it
// fits the pipe: the include box says why, by the orifice dialog's rule, and
// shows the orifice still left out.
TEST_F(PipePanelTest, AnOrificeIsIncludedOnlyWhileItFitsThePipe) {
  Start();
  const TFixedControlIds ids = BuildFixedControlNetwork(Net());
  TPipe& pipe = Net().GetPipe(ids.Orifice);
  TOrifice& orifice = pipe.ComponentPressure->Orifice;
  orifice.AutoSize = false;
  orifice.D0_DisplayUnit = unt_mm;
  pipe.ComponentPressureUseInCalc = false;
  pipe.InnerDiameter_m = 0.04;
  SelectPipe(ids.Orifice);
  QCheckBox* box = W().CheckBoxCalcComponentPressure;
  ASSERT_FALSE(box->isHidden());
  EXPECT_FALSE(box->isChecked());
  prompt_.Expect(kInformation,
                 "The orifice of pipe " + std::to_string(ids.Orifice) + ", P" + std::to_string(ids.Orifice) +
                     " cannot be used in the calculation.\r\rThe orifice diameter cannot be greater than the pipe "
                     "diameter.\r\rThe pipe's inside diameter is 40.0000 mm: please reset the orifice diameter to "
                     "40.0000 mm or less.");
  QTest::mouseClick(box, Qt::LeftButton);
  LetEventsThrough();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_FALSE(pipe.ComponentPressureUseInCalc);
  EXPECT_FALSE(W().CheckBoxCalcComponentPressure->isChecked());
  pipe.InnerDiameter_m = 0.05;
  QTest::mouseClick(W().CheckBoxCalcComponentPressure, Qt::LeftButton);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(pipe.ComponentPressureUseInCalc);
  EXPECT_TRUE(W().CheckBoxCalcComponentPressure->isChecked());
}

// Which of the pipe panel's buttons are enabled: without a pipe none; with a
// pipe in design mode all but the default-pipe buttons; in results mode only
// the item buttons of items that are there and included.
struct TEnableCase {
  const char* name;
  bool pipe;
  bool results;
  // Reverse, close, re-open, delete pump, "More...", pump, fittings, defaults.
  std::array<bool, 8> enabled;
};

class PipePanelEnabling : public PipePanelTest, public ::testing::WithParamInterface<TEnableCase> {};

TEST_P(PipePanelEnabling, FollowsThePipeAndTheMode) {
  const TEnableCase& c = GetParam();
  Start();
  const TFixedControlIds ids = BuildFixedControlNetwork(Net());
  State().ResultsMode = c.results;
  SelectPipe(c.pipe ? ids.Pump : 0);
  TPropertyPanels& w = W();
  const std::array<QPushButton*, 8> buttons = {w.BitBtnReversePipe,    w.BitBtnPipeShutOff,   w.BitBtnPipeReOpen,
                                               w.BitBtnPipeDeletePump, w.BitBtnPipePopupMenu, w.BitBtnPump,
                                               w.BitBtnPipeFittings,   w.BitBtnPipeDefaults};
  for (std::size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(buttons[i]->isEnabled(), c.enabled[i]) << buttons[i]->objectName().toStdString();
  EXPECT_FALSE(w.BitBtnAlterDefaults->isEnabled());
  EXPECT_TRUE(w.BitBtnPipeDefaults->isHidden());
  EXPECT_TRUE(w.BitBtnAlterDefaults->isHidden());
  State().ResultsMode = false;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, PipePanelEnabling, ::testing::Values(
    //          name          pipe   results  Reverse Close  ReOpen DelPump More   Pump   Fittings Defaults
    TEnableCase{"NoPipe",      false, false, {false,  false, false, false,  false, false, false,   false}},
    TEnableCase{"Design",      true,  false, {true,   true,  true,  true,   true,  true,  true,    false}},
    TEnableCase{"Results",     true,  true,  {false,  false, false, false,  false, true,  false,   false}},
    TEnableCase{"ResultsNone", false, true,  {false,  false, false, false,  false, false, false,   false}}),
    [](const ::testing::TestParamInfo<TEnableCase>& info) { return std::string(info.param.name); });
// clang-format on

// The hidden default-pipe button still carries its hint.
TEST_F(PipePanelTest, TheDefaultsButtonSaysWhatItDoes) {
  Start();
  EXPECT_EQ(W().BitBtnPipeDefaults->toolTip(), "Default to these values when adding pipes");
}

// ---- The fittings button's picture ----

TEST(FittingsGlyph, SpacingNarrowsAsTheCountGrows) {
  const std::pair<int, int> cases[] = {{0, 8}, {1, 8}, {9, 8}, {10, 6}, {99, 6}, {100, 4}, {250, 4}};
  for (const auto& [count, spacing] : cases) EXPECT_EQ(FittingsGlyphSpacing(count), spacing) << count;
}

TEST_F(PipePanelTest, TheFittingsButtonSpacesItsPictureByTheCount) {
  Start();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10000, 6000);
  const int few = build.Pipe(a, build.Joint(12000, 6000));
  const int many = build.Pipe(a, build.Joint(10000, 8000));
  Net().GetPipe(few).FittingSet.AddFitting(MakeFitting(100, 0, "Elb90", "Elbow", 0.3), 3,
                                           TFittingPosition::EntryFitting);
  Net().GetPipe(many).FittingSet.AddFitting(MakeFitting(100, 0, "Elb90", "Elbow", 0.3), 12,
                                            TFittingPosition::EntryFitting);
  Net().GetPipe(few).FittingsUseInCalc = true;
  Net().GetPipe(many).FittingsUseInCalc = true;
  QPushButton* fittings = W().BitBtnPipeFittings;
  struct TCase {
    int pipe;
    const char* caption;
    int spacing;
  };
  for (const TCase& c : {TCase{few, "3", 8}, TCase{many, "12", 6}, TCase{0, "0", 8}}) {
    SelectPipe(c.pipe);
    EXPECT_EQ(fittings->text(), c.caption) << c.pipe;
    EXPECT_EQ(fittings->property("glyphSpacing").toInt(), c.spacing) << c.pipe;
    // The picture carries the clear pixels beyond the style's own gap of 4.
    EXPECT_EQ(fittings->iconSize(), QSize(kPipePanelGlyphSize + c.spacing - 4, kPipePanelGlyphSize)) << c.pipe;
    EXPECT_FALSE(fittings->icon().isNull());
  }
}

// ---- The item buttons' Cancel ----

// An item dialog the pipe panel opens and the user cancels keeps what the
// button wrote before the dialog opened: fittings or a component the pipe
// does not have are used in the calculation, a pump it does not have is
// cleared; nothing else changes.
struct TCancelledItemButton {
  const char* Name;
  QPushButton* TPropertyPanels::*Button;
  void (*Opening)(TPipe& pipe);
};

class CancelledItemButton : public PipePanelTest, public ::testing::WithParamInterface<TCancelledItemButton> {};

TEST_P(CancelledItemButton, KeepsWhatTheButtonWroteBeforeTheDialog) {
  Start();
  TNetworkBuilder build(Net());
  const int pipe = build.Pipe(build.Joint(10000, 6000, 4), build.Joint(12000, 6000));
  KeepItemsOutOfTheCalc(Net().GetPipe(pipe));
  Net().GetPipe(pipe).Pump->Name = "Old";
  TPipe expected;
  expected.Copy(Net().GetPipe(pipe));
  expected.PumpDistanceFromStartOfPipe_m = Net().GetPipe(pipe).PumpDistanceFromStartOfPipe_m;
  expected.PumpPositionPercentageAlongPipe = Net().GetPipe(pipe).PumpPositionPercentageAlongPipe;
  GetParam().Opening(expected);
  SelectPipe(pipe);
  QTest::mouseClick(W().*GetParam().Button, Qt::LeftButton);
  TStubDialogPorts& stubs = StubPorts();
  EXPECT_EQ(stubs.FittingManagerForm.Calls.size() + stubs.ComponentPressureForm.Calls.size() +
                stubs.FlowControlForm.Calls.size() + stubs.PumpDataForm.Calls.size(),
            1u);
  EXPECT_EQ(PipeItemBytes(Net().GetPipe(pipe)), PipeItemBytes(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CancelledItemButton,
    ::testing::Values(TCancelledItemButton{"Fittings", &TPropertyPanels::BitBtnPipeFittings,
                                           [](TPipe& p) { p.FittingsUseInCalc = true; }},
                      TCancelledItemButton{"Component", &TPropertyPanels::BitBtnComponentPressure,
                                           [](TPipe& p) { p.ComponentPressureUseInCalc = true; }},
                      TCancelledItemButton{"ControlValve", &TPropertyPanels::BitBtnFlowControl, [](TPipe&) {}},
                      TCancelledItemButton{"Pump", &TPropertyPanels::BitBtnPump, [](TPipe& p) { p.Pump->Clear(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Demands ----

TEST_F(PipePanelTest, EachDemandButtonOpensTheDialogOnItsOwnField) {
  Start();
  TNetworkBuilder build(Net());
  const int joint = build.Joint(10000, 6000);
  build.Pipe(joint, build.Joint(12000, 6000));
  SelectNode(joint);
  TStubDemandsForm& demands = StubPorts().DemandsForm;
  QTest::mouseClick(W().BitBtnDemandOutFlow, Qt::LeftButton);
  EXPECT_FALSE(demands.DemandsFormFocusInFlow);
  QTest::mouseClick(W().BitBtnDemandInFlow, Qt::LeftButton);
  EXPECT_TRUE(demands.DemandsFormFocusInFlow);
  QTest::mouseClick(W().BitBtnDemandOutFlow, Qt::LeftButton);
  const std::string id = std::to_string(joint);
  EXPECT_EQ(demands.Calls,
            (std::vector<std::string>{"OpenForm " + id + " out", "OpenForm " + id + " in", "OpenForm " + id + " out"}));
}

TEST_F(PipePanelTest, DemandsWrittenByTheDialogShowInThePanel) {
  Start();
  TNetworkBuilder build(Net());
  const int joint = build.Joint(10000, 6000);
  build.Pipe(joint, build.Joint(12000, 6000));
  Net().ConfigOptions.UnitOfFlow = TUnit::unt_m3_sec;
  SelectNode(joint);
  TStubDemandsForm& demands = StubPorts().DemandsForm;
  demands.Answers = {true};
  demands.InFlow = 0.25;
  QTest::mouseClick(W().BitBtnDemandInFlow, Qt::LeftButton);
  EXPECT_EQ(Net().GetNode(joint).JointSupply_m3s, 0.25);
  EXPECT_EQ(W().RightEditDemandInFlow->text().toStdString(),
            FormatValue(GetUnitPostDecimalPlaces(TUnit::unt_m3_sec), 0.25));
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
}

// ---- Which panels show, and in which order ----

enum class TPick { Nothing, Tank, EndPressure, Joint };

struct TShowCase {
  const char* name;
  // The tab chosen first, the item picked, then the tab chosen last (-1: none).
  int firstTab;
  TPick pick;
  int lastTab;
  // Header, tank/end pressure, join point, notes, pipe.
  std::array<bool, 5> shown;
};

class PanelVisibility : public PipePanelTest, public ::testing::WithParamInterface<TShowCase> {};

TEST_P(PanelVisibility, FollowsTheTabAndTheNodeType) {
  const TShowCase& c = GetParam();
  Start();
  TNetworkBuilder build(Net());
  const int tank = build.Tank(10000, 6000, 0, 2);
  const int joint = build.Joint(12000, 6000);
  const int end = build.EndPressure(14000, 6000);
  build.Pipe(tank, joint);
  build.Pipe(joint, end);
  TPropertyPanels& w = W();
  auto chooseTab = [&](int tab) {
    if (tab < 0) return;
    // A click on the tab, as the user does it.
    QTest::mouseClick(w.TabControlLeftMenu, Qt::LeftButton, {}, w.TabControlLeftMenu->tabRect(tab).center());
    ASSERT_EQ(w.TabControlLeftMenu->currentIndex(), tab);
  };
  chooseTab(c.firstTab);
  switch (c.pick) {
    case TPick::Nothing:
      break;
    case TPick::Tank:
      SelectNode(tank);
      break;
    case TPick::EndPressure:
      SelectNode(end);
      break;
    case TPick::Joint:
      SelectNode(joint);
      break;
  }
  chooseTab(c.lastTab);
  const std::array<QWidget*, 5> panels = {w.PanelNodeHeader, w.PanelNodeDetailSupply, w.PanelNodeDetailJoint,
                                          w.PanelNodeNotes, w.PanelPipes};
  for (std::size_t i = 0; i < panels.size(); ++i)
    EXPECT_EQ(!panels[i]->isHidden(), c.shown[i]) << panels[i]->objectName().toStdString();
  // Top to bottom: header, the node type's panel, notes, pipe.
  QApplication::processEvents();
  int lastBottom = -1;
  for (QWidget* panel : panels) {
    if (panel->isHidden()) continue;
    EXPECT_GE(panel->y(), lastBottom) << panel->objectName().toStdString();
    lastBottom = panel->y() + panel->height();
  }
}

constexpr int kNodes = 0;
constexpr int kPipes = 1;
constexpr int kNone = -1;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, PanelVisibility, ::testing::Values(
    //        name                        first   pick               last    Header Supply Joint  Notes Pipe
    TShowCase{"AtStart",                  kNone,  TPick::Nothing,     kNone,  {true,  true,  false, true, true}},
    TShowCase{"Tank",                     kNone,  TPick::Tank,        kNone,  {true,  true,  false, true, true}},
    TShowCase{"EndPressure",              kNone,  TPick::EndPressure, kNone,  {true,  true,  false, true, true}},
    TShowCase{"Joint",                    kNone,  TPick::Joint,       kNone,  {true,  false, true,  true, true}},
    TShowCase{"PipesWithNothing",         kNone,  TPick::Nothing,     kPipes, {false, false, false, true, true}},
    TShowCase{"PipesWithATank",           kNone,  TPick::Tank,        kPipes, {false, false, false, true, true}},
    TShowCase{"PipesWithAJoint",          kNone,  TPick::Joint,       kPipes, {false, false, true,  true, true}},
    TShowCase{"ATankPickedOnPipes",       kPipes, TPick::Tank,        kNone,  {false, true,  false, true, true}},
    TShowCase{"AJointPickedOnPipes",      kPipes, TPick::Joint,       kNone,  {false, false, true,  true, true}},
    TShowCase{"BackToNodesWithNothing",   kPipes, TPick::Nothing,     kNodes, {true,  true,  false, true, true}},
    TShowCase{"BackToNodesWithATank",     kPipes, TPick::Tank,        kNodes, {true,  true,  false, true, true}},
    TShowCase{"BackToNodesWithAJoint",    kPipes, TPick::Joint,       kNodes, {true,  false, true,  true, true}}),
    [](const ::testing::TestParamInfo<TShowCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// Rolling the wheel over the left panel scrolls it, also where the colour
// list passes under the pointer; the list takes the wheel only once a person
// has chosen it, and then changes the pipe's colour as a list does.
TEST_F(PipePanelTest, TheWheelOverTheColourListScrollsThePanelUntilTheListIsChosen) {
  Start();
  Form().resize(1366, 728);
  TNetworkBuilder build(Net());
  const int pipe = build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000));
  SelectPipe(pipe);
  QApplication::processEvents();
  QScrollBar* bar = Find<QScrollArea>("ScrollBoxPanels")->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  QComboBox* colours = W().ComboBoxPipeColors;
  const int entry = colours->currentIndex();
  const std::uint32_t colour = Net().GetPipe(pipe).LineColor;
  ASSERT_LT(entry + 1, colours->count());
  bar->setValue(0);
  RollWheelDown(*colours);
  EXPECT_EQ(colours->currentIndex(), entry);
  EXPECT_EQ(Net().GetPipe(pipe).LineColor, colour);
  EXPECT_GT(bar->value(), 0);

  Form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  colours->setFocus();
  ASSERT_TRUE(colours->hasFocus());
  RollWheelDown(*colours);
  EXPECT_EQ(colours->currentIndex(), entry + 1);
  EXPECT_NE(Net().GetPipe(pipe).LineColor, colour);
}

// The panels fit the left panel's width beside its scroll bar, whatever is
// shown, so that nothing is cut off at the right edge.
struct TFitCase {
  const char* name;
  bool imperial;
  TPick pick;
};

class PanelWidth : public PipePanelTest, public ::testing::WithParamInterface<TFitCase> {};

TEST_P(PanelWidth, FitsBesideTheScrollBar) {
  const TFitCase& c = GetParam();
  Start();
  const TFixedControlIds ids = BuildFixedControlNetwork(Net());
  if (c.imperial) Net().ConfigOptions.SetImperialUnits();
  Net().ConfigOptions.UnitOfSurfacePressure = c.imperial ? TUnit::unt_Psi_G : TUnit::unt_kPa_G;
  SelectPipe(ids.Pump);
  SelectNode(c.pick == TPick::Tank ? ids.Tank : c.pick == TPick::EndPressure ? ids.End : ids.J3);
  QApplication::processEvents();
  auto* scroll = Find<QScrollArea>("ScrollBoxPanels");
  ASSERT_NE(scroll, nullptr);
  const int room =
      scroll->width() - 2 * scroll->frameWidth() - scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  EXPECT_LE(scroll->widget()->minimumSizeHint().width(), room);
  for (QWidget* panel : {W().PanelNodeHeader, W().PanelNodeDetailSupply, W().PanelNodeDetailJoint, W().PanelPipes})
    EXPECT_LE(panel->minimumSizeHint().width(), room) << panel->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, PanelWidth,
                         ::testing::Values(TFitCase{"MetricTank", false, TPick::Tank},
                                           TFitCase{"MetricEndPressure", false, TPick::EndPressure},
                                           TFitCase{"MetricJoint", false, TPick::Joint},
                                           TFitCase{"ImperialTank", true, TPick::Tank},
                                           TFitCase{"ImperialJoint", true, TPick::Joint}),
                         [](const ::testing::TestParamInfo<TFitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::testing
