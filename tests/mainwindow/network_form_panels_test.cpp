/*
 * Drives the node, pipe and information panels of the main window with simulated keys, clicks and
 * direct handler calls, then checks the network model behind them, the texts on show and, in some
 * tests, the bytes of the saved file. A typical test starts the window, builds or loads a network,
 * picks an item with SelectNode or SelectPipe so that its panel is filled, edits it, and reads the
 * result back through Net(). Units are set in the network's ConfigOptions before the panel is
 * filled, so that the fields work in them. Messages are scripted: the expected one is queued in
 * prompt_ before the action that raises it. The demand rule tests need no window and work on a
 * bare TNode.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <cmath>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/text_encoding.h"
#include "engineering/unit_display.h"
#include "mainwindow/core/view_geometry.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/view_controller.h"
#include "panels_fixture.h"
#include "support/network_builder.h"
#include "support/person_input.h"
#include "widgets/right_edit.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// Adds two helpers to the form fixture. Type goes through real key events, so the field's own key
// handling takes part, which setting its text directly would bypass.
class PanelsTest : public PanelsFormTest {
 protected:
  // Types into a field as the user does: everything selected, the text typed,
  // then Tab.
  void Type(TRightEdit* field, const char* text) {
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  }
  // Starts the window on the two-joint system, pipe 1 from node 1 to node 2.
  void StartSmall() {
    Start({SmallSystem("Small.cvn").string()});
    // A failed ASSERT leaves only this helper, not the test that called it. The tests that use it
    // go on to rely on pipe 1 and nodes 1 and 2.
    ASSERT_EQ(Net().GetPipeCount(), 1);
  }
};

// ---- Typing into the pipe panel ----

struct TLengthCase {
  // The unit in force while typing; the typed text carries no unit of its own.
  TUnit unit;
  const char* typed;
  // The length expected in the model, which holds metres whatever the display unit.
  double metres;
};

class PipeLengthTest : public PanelsTest, public ::testing::WithParamInterface<TLengthCase> {};

// The unit is set before the pipe is picked, so the panel is filled in the unit the text is typed
// in. The tolerance is relative: for 2500 m it is 2.5e-9 m, room for rounding in the conversion
// but not for a wrong factor. After Tab the field must still read as typed, so "100" must not come
// back with added decimals.
TEST_P(PipeLengthTest, TypedLengthIsStoredInMetres) {
  StartSmall();
  Net().ConfigOptions.UnitOfLength = GetParam().unit;
  SelectPipe(1);
  Type(W().RightEditPipeLength, GetParam().typed);
  EXPECT_NEAR(Net().GetPipe(1).Length_m, GetParam().metres, 1e-12 * GetParam().metres);
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  EXPECT_EQ(W().RightEditPipeLength->text().toStdString(), GetParam().typed);
}

// The expected metres follow from the exact definitions: 12.5 ft * 0.3048 = 3.81, 36 in * 0.0254 =
// 0.9144, and one mile is 1609.344 m.
INSTANTIATE_TEST_SUITE_P(
    Units, PipeLengthTest,
    ::testing::Values(TLengthCase{TUnit::unt_ft, "100", 30.48}, TLengthCase{TUnit::unt_ft, "12.5", 3.81},
                      TLengthCase{TUnit::unt_m, "42.25", 42.25}, TLengthCase{TUnit::unt_mm, "1500", 1.5},
                      TLengthCase{TUnit::unt_inch, "36", 0.9144}, TLengthCase{TUnit::unt_km, "2.5", 2500.0},
                      TLengthCase{TUnit::unt_mile, "1", 1609.344}));

// A zero is refused by the field itself: the prompt appears, the old text returns and the model
// keeps its value. The shown texts are read before typing, because they are what the field has to
// restore.
TEST_F(PanelsTest, ZeroDiameterOrRoughnessLeavesTheStoredValue) {
  StartSmall();
  SelectPipe(1);
  const double diameter = Net().GetPipe(1).InnerDiameter_m;
  const double roughness = Net().GetPipe(1).InnerRoughness_m;
  const std::string diameterShown = W().RightEditPipeDiameter->text().toStdString();
  const std::string roughnessShown = W().RightEditPipeRoughness->text().toStdString();
  // Saved before any typing, so that the later comparison of bytes covers the whole system and not
  // just the two values read above.
  ASSERT_TRUE(Net().SaveSystemFile(Work() / "before.cvn"));
  // The field says why, through the window's prompt, and shows the stored
  // value again.
  prompt_.Expect(kInformation, kPipeDiameterRefused);
  Type(W().RightEditPipeDiameter, "0");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(W().RightEditPipeDiameter->text().toStdString(), diameterShown);
  prompt_.Expect(kInformation, kPipeRoughnessRefused);
  Type(W().RightEditPipeRoughness, "0");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(W().RightEditPipeRoughness->text().toStdString(), roughnessShown);
  // Compared exactly, without a tolerance: a refused entry must not send the old value through a
  // unit conversion and back, which could alter its last digits.
  EXPECT_EQ(Net().GetPipe(1).InnerDiameter_m, diameter);
  EXPECT_EQ(Net().GetPipe(1).InnerRoughness_m, roughness);
  // Nothing of the system changed.
  ASSERT_TRUE(Net().SaveSystemFile(Work() / "after.cvn"));
  EXPECT_EQ(FileBytes(Work() / "after.cvn"), FileBytes(Work() / "before.cvn"));
  // Shows that the field still takes a valid entry after a refusal: 150 mm is stored as 0.15 m.
  // The unit changes while the pipe is already on show, so the panel has to be filled again before
  // typing.
  Net().ConfigOptions.UnitOfDiameter = TUnit::unt_mm;
  Panels().UpdatePanelsPipe(1);
  Type(W().RightEditPipeDiameter, "150");
  EXPECT_NEAR(Net().GetPipe(1).InnerDiameter_m, 0.15, 1e-15);
}

// A lone minus sign is no number, so the length must stay exactly as it was, and no prompt is
// queued for it. Without a context menu the field also has no Paste entry there, which would bring
// in text without key presses.
TEST_F(PanelsTest, InvalidKeysNeverReachTheModel) {
  StartSmall();
  SelectPipe(1);
  const double length = Net().GetPipe(1).Length_m;
  Type(W().RightEditPipeLength, "-");
  EXPECT_EQ(Net().GetPipe(1).Length_m, length);
  EXPECT_EQ(W().RightEditPipeLength->contextMenuPolicy(), Qt::NoContextMenu);
}

// The lowest possible gauge pressure is minus the atmosphere, which is zero absolute. With an
// atmosphere of 1.013 bar, for example, -5 bar gauge would be -3.987 bar absolute, so -1.013 is
// stored instead. Unlike a zero diameter, the entry is replaced by the limit and not by the former
// value.
TEST_F(PanelsTest, SurfacePressureBelowVacuumStoresTheVacuumAndRewritesTheField) {
  Start();
  TNetworkBuilder build(Net());
  const int tank = build.Tank(10000, 6000, 1.0, 2.0);
  const int joint = build.Joint(12000, 6000);
  build.Pipe(tank, joint);
  Net().ConfigOptions.UnitOfSurfacePressure = TUnit::unt_Bar_G;
  SelectNode(tank);
  const double atmosphere = Net().ConfigOptions.Atmosphere_bar_a;
  // Makes sure that the limit lies clearly away from zero; with an atmosphere of 0 the checks
  // below could not tell the vacuum limit from a pressure reset to zero.
  ASSERT_GT(atmosphere, 0.5);
  prompt_.Expect(kInformation, kBelowVacuumMessage);
  Type(W().RightEditSurfacePressure, "-5");
  EXPECT_NEAR(Net().GetNode(tank).Surface_Pressure_Bar_g, -atmosphere, 1e-12);
  EXPECT_EQ(W().RightEditSurfacePressure->text().toStdString(),
            ConvertAndFormatPressure(TUnit::unt_Bar_G, TUnit::unt_Bar_G, -atmosphere, atmosphere, 1000));
  // A pressure above the limit is stored as typed, with no message queued for it.
  Type(W().RightEditSurfacePressure, "0.75");
  EXPECT_NEAR(Net().GetNode(tank).Surface_Pressure_Bar_g, 0.75, 1e-15);
}

// A head of fluid depends on density, so the zone used for the conversion shows in the number. At
// 1000 kg/m³ a pressure of 0.5 bar is about 5.1 m of head, while at 1.2 kg/m³ it would be about
// 4250 m. The tank must be shown with the fluid of zone 1 although zone 2 is the current one.
TEST_F(PanelsTest, ShowingATankOfAnotherZoneConvertsWithItsOwnFluid) {
  Start();
  TNetworkBuilder build(Net());
  const int tank = build.Tank(10000, 6000, 0.5, 2.0);
  const int joint = build.Joint(12000, 6000);
  build.Pipe(tank, joint);
  // The window's current zone holds a gas; the tank's own zone (1) a liquid.
  Net().FluidZonesCount = 2;
  Net().FluidZones[2].InUse = true;
  // Starts from a copy of the liquid and changes just the gas flag and the density, so the zones
  // differ in nothing else.
  Net().ZoneFluid(2) = Net().ZoneFluid(1);
  Net().ZoneFluid(2).FluidIsGas = true;
  Net().ZoneFluid(2).density_kgs_m3 = 1.2;
  Net().CurrentFluidZone = 2;
  Net().ConfigOptions.UnitOfSurfacePressure = TUnit::unt_m_hd_fluid;
  SelectNode(tank);
  // Looking neither zeroes the level nor moves the pressure.
  EXPECT_EQ(Net().GetNode(tank).LiquidLevel_m, 2.0);
  // isVisibleTo asks whether the field would show if the supply panel did, so the answer does not
  // depend on the panel's own parents being visible.
  EXPECT_TRUE(W().RightEditLiquidLevel->isVisibleTo(W().PanelNodeDetailSupply));
  EXPECT_EQ(W().RightEditSurfacePressure->text().toStdString(),
            ConvertAndFormatPressure(TUnit::unt_Bar_G, TUnit::unt_m_hd_fluid, 0.5, Net().ConfigOptions.Atmosphere_bar_a,
                                     Net().ZoneFluid(1).density_kgs_m3));
}

// A water system opened after a gas one, in the same tab and in a new tab:
// the node panel leaves the gas tank for the tank with its level, with no
// node picked and with a tank picked.
TEST_F(PanelsTest, AWaterSystemOpenedAfterAGasOneShowsTheLiquidLayout) {
  Start();
  // The file name has to be queued before the trigger: the action asks for it and loads the file
  // within the trigger() call, which is why the checks can follow at once.
  const auto open = [this](const fs::path& file) {
    dialogs_.Answers.push_back(file.string());
    Action("Open1")->trigger();
  };
  const fs::path gas = Work() / "Gases_CompressedAirRingMain.cvn";
  fs::copy_file(ShippedData() / "ExampleSystemsCompressible" / "Gases_CompressedAirRingMain.cvn", gas);
  const fs::path water = Example("Common_PumpedTankTransfer.cvn");
  QWidget* supply = W().PanelNodeDetailSupply;
  // The field, its caption and its unit label count as one: a layout that brings back just one or
  // two of them fails.
  const auto levelShown = [&] {
    return W().RightEditLiquidLevel->isVisibleTo(supply) && W().LabelLiquidLevel->isVisibleTo(supply) &&
           W().LabelLiquidLevelUnits->isVisibleTo(supply);
  };
  // The text passed in names the step in the failure message, since the same checks run four
  // times.
  const auto expectLiquidLayout = [&](const char* when) {
    EXPECT_TRUE(levelShown()) << when;
    EXPECT_FALSE(W().ImageTankGas1->isVisibleTo(supply)) << when;
    // Either picture will do, because which of the two shows is not what this test is about.
    EXPECT_TRUE(W().ImageTank1->isVisibleTo(supply) || W().ImageTank1Empty->isVisibleTo(supply)) << when;
  };
  // Passing 0 to GetNextNodeId gives the first node, and a result of 0 or less ends the walk. A
  // network without a tank gives 0, which the ASSERT_GT below rules out before the id is used.
  const auto firstTank = [this] {
    for (int id = Net().GetNextNodeId(0); id > 0; id = Net().GetNextNodeId(id))
      if (Net().GetNode(id).NodeType == TNodeType::Tank) return id;
    return 0;
  };

  open(gas);
  ASSERT_TRUE(Net().IsAllGasSystem());
  EXPECT_FALSE(levelShown());
  EXPECT_TRUE(W().ImageTankGas1->isVisibleTo(supply));
  open(water);
  ASSERT_FALSE(Net().IsAllGasSystem());
  expectLiquidLayout("the same tab, nothing picked");
  ASSERT_GT(firstTank(), 0);
  SelectNode(firstTank());
  expectLiquidLayout("the same tab, a tank picked");

  // Goes back to the gas layout first, so that the new tab is opened while the level is hidden and
  // has to bring it back itself.
  open(gas);
  EXPECT_FALSE(levelShown());
  Action("NewTab1")->trigger();
  open(water);
  expectLiquidLayout("a new tab, nothing picked");
  SelectNode(firstTank());
  expectLiquidLayout("a new tab, a tank picked");
}

// No Tab is sent here: names and notes must reach the model while they are typed. Picking the node
// and then the pipe leaves both panels filled, so both can be edited in turn.
TEST_F(PanelsTest, NamesAndNotesAreStoredAsTyped) {
  StartSmall();
  SelectNode(1);
  SelectPipe(1);
  W().EditNodeName->clear();
  QTest::keyClicks(W().EditNodeName, "Pump house inlet joint");
  // A name is cut at 20 characters: the 22 typed end in "joint", and its last two letters are
  // dropped.
  EXPECT_EQ(Net().GetNode(1).Name, "Pump house inlet joi");
  W().EditPipeName->clear();
  QTest::keyClicks(W().EditPipeName, "Riser");
  EXPECT_EQ(Net().GetPipe(1).Name, "Riser");
  QTest::keyClicks(W().MemoPipeNotes, "Checked");
  QTest::keyClick(W().MemoPipeNotes, Qt::Key_Return);
  QTest::keyClicks(W().MemoPipeNotes, "2026");
  // The memo's text becomes one entry for each line, so the Return key splits it into two strings
  // and is not kept in either.
  EXPECT_EQ(Net().GetPipe(1).Notes, (std::vector<std::string>{"Checked", "2026"}));
  // A memo holds at most 200 characters.
  QTest::keyClicks(W().MemoNodeNotes, QString(210, 'x'));
  ASSERT_EQ(Net().GetNode(1).Notes.size(), 1u);
  EXPECT_EQ(Net().GetNode(1).Notes.front(), std::string(200, 'x'));
}

// A character the system file cannot hold is refused as it is typed, naming
// it, and notes are cut where they are typed at what the file keeps of them,
// each line break two characters: what the panel shows is what is saved.
TEST_F(PanelsTest, NamesAndNotesHoldWhatTheFileKeeps) {
  const fs::path file = SmallSystem("Texts.cvn");
  Start({file.string()});
  SelectPipe(1);
  W().EditPipeName->setFocus();
  W().EditPipeName->selectAll();
  QTest::keyClick(W().EditPipeName, Qt::Key_Backspace);
  prompt_.Expect(kInformation, CharacterWithoutAnsiFormText(U'\u03A9'));
  // The bytes CE A9 are the UTF-8 form of U+03A9, the character named in the message queued above.
  // Just that character is refused; the letters typed after it are taken as usual.
  TypeCharacters(W().EditPipeName, "\xCE\xA9trunk");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(W().EditPipeName->text().toStdString(), "trunk");
  EXPECT_EQ(Net().GetPipe(1).Name, "trunk");
  // Three lines of 70 characters: 70 + 2 + 70 + 2 + 56 characters in the file.
  QTest::keyClicks(W().MemoPipeNotes, QString(70, 'a'));
  QTest::keyClick(W().MemoPipeNotes, Qt::Key_Return);
  QTest::keyClicks(W().MemoPipeNotes, QString(70, 'b'));
  QTest::keyClick(W().MemoPipeNotes, Qt::Key_Return);
  QTest::keyClicks(W().MemoPipeNotes, QString(70, 'c'));
  // The first two lines and two line breaks use 144 of the 200 characters, which leaves 56 for the
  // third line, so its last 14 letters are dropped.
  const std::vector<std::string> kept = {std::string(70, 'a'), std::string(70, 'b'), std::string(56, 'c')};
  EXPECT_EQ(Net().GetPipe(1).Notes, kept);
  EXPECT_EQ(W().MemoPipeNotes->toPlainText().toStdString(), kept[0] + "\n" + kept[1] + "\n" + kept[2]);
  ASSERT_TRUE(Form().Files().SaveFile());
  // Reads the file into a separate network, so the check rests on what was written and not on what
  // the window still holds in memory.
  TNetwork saved;
  TScriptedPrompt quiet;
  ASSERT_TRUE(saved.LoadSystemFile(file, quiet));
  EXPECT_EQ(saved.GetPipe(1).Name, "trunk");
  EXPECT_EQ(saved.GetPipe(1).Notes, kept);
}

// ---- Demands ----

TEST_F(PanelsTest, DemandFieldsAreNeverEnabled) {
  StartSmall();
  SelectNode(1);
  EXPECT_FALSE(W().RightEditDemandInFlow->isEnabled());
  EXPECT_FALSE(W().RightEditDemandOutFlow->isEnabled());
  EXPECT_TRUE(W().BitBtnDemandInFlow->isEnabled());
}

TEST(EqualDemandRuleTest, EqualOutFlowZeroesTheInFlow) {
  TScriptedPrompt prompt;
  TNode node;
  node.JointSupply_m3s = 0.002;
  prompt.Expect(TMsgDlgType::mtInformation, kEqualDemandsOutFlowZeroed);
  EXPECT_TRUE(StoreJointDemand(node, false, 2.0, TUnit::unt_L_sec, prompt));
  EXPECT_EQ(node.JointSupply_m3s, 0.002);
  EXPECT_EQ(node.JointDischarge_m3s, 0.0);
}

// The mirror case: an in flow of 0.5 m³/s meets an equal out flow. Again the side being stored is
// the one that becomes 0, with a message of its own.
TEST(EqualDemandRuleTest, EqualInFlowZeroesTheInFlowWithItsOwnText) {
  TScriptedPrompt prompt;
  TNode node;
  node.JointDischarge_m3s = 0.5;
  prompt.Expect(TMsgDlgType::mtInformation, kEqualDemandsInFlowZeroed);
  EXPECT_TRUE(StoreJointDemand(node, true, 0.5, TUnit::unt_m3_sec, prompt));
  EXPECT_EQ(node.JointSupply_m3s, 0.0);
  EXPECT_EQ(node.JointDischarge_m3s, 0.5);
}

// An in flow of 0.25 beside an out flow of 0.5 is stored as it is. Two zeros are equal too, but
// they must not trigger the rule: the result is false and no message is queued.
TEST(EqualDemandRuleTest, DifferentOrZeroDemandsStand) {
  TScriptedPrompt prompt;
  TNode node;
  node.JointDischarge_m3s = 0.5;
  EXPECT_FALSE(StoreJointDemand(node, true, 0.25, TUnit::unt_m3_sec, prompt));
  EXPECT_EQ(node.JointSupply_m3s, 0.25);
  node.JointDischarge_m3s = 0;
  EXPECT_FALSE(StoreJointDemand(node, true, 0, TUnit::unt_m3_sec, prompt));
  EXPECT_EQ(node.JointSupply_m3s, 0.0);
}

TEST_F(PanelsTest, MassFlowDemandsShowInTheMassFlowUnitWithTheVolumeFlowDecimals) {
  Start();
  const TFixedControlIds ids = BuildFixedControlNetwork(Net());
  Net().ConfigOptions.UnitOfMassFlow = TUnit::unt_kg_sec;
  Net().ConfigOptions.UnitOfFlow = TUnit::unt_L_sec;
  // A copy, not a reference, so that it keeps the values from before the node was shown.
  const TNode before = Net().GetNode(ids.J3);
  ASSERT_EQ(before.JointDemandUseFlowType, TFlowType::MassFlow);
  SelectNode(ids.J3);
  // Two units meet here: the number and its label are in kg/s, while the count of decimals is the
  // one that belongs to L/s, the volume flow unit.
  EXPECT_EQ(W().RightEditDemandInFlow->text().toStdString(),
            FormatValue(GetUnitPostDecimalPlaces(TUnit::unt_L_sec), 0.5));
  EXPECT_EQ(W().LabelDemandInFlowUnits->text().toStdString(), GetUnitDisplayName(TUnit::unt_kg_sec));
  // The stored equivalents are left as they are.
  EXPECT_EQ(Net().GetNode(ids.J3).JointSupply_m3s, before.JointSupply_m3s);
  EXPECT_EQ(Net().GetNode(ids.J3).JointSupply_SCMH, before.JointSupply_SCMH);
}

TEST_F(PanelsTest, IdListsSelectTheChosenItem) {
  Start();
  BuildFixedControlNetwork(Net());
  Form().View().RefreshScreen(true);
  QComboBox* pipes = W().ComboBoxPipeId;
  // The id is padded to four places after the colon, so 4 has three spaces before it and 11 has
  // two. findText needs the exact text.
  const int entry = pipes->findText("Pipe:   4");
  ASSERT_GE(entry, 0);
  pipes->setCurrentIndex(entry);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the signal
  // is emitted by hand to reach the panel's handler.
  emit pipes->activated(entry);
  EXPECT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, 4);
  EXPECT_EQ(State().CurrentNetworkStates.CurrentPanelPipeId, 4);
  QComboBox* nodes = W().ComboBoxNodeId;
  const int node = nodes->findText("Node:  11");
  ASSERT_GE(node, 0);
  nodes->setCurrentIndex(node);
  emit nodes->activated(node);
  EXPECT_EQ(State().CurrentNetworkStates.CurrentNodeIdSelected, 11);
  EXPECT_EQ(W().EditNodeName->text().toStdString(), Net().GetNode(11).Name);
}

// The magnifier beside each id list brings the item chosen in that list to
// the middle of the view at 100 %, whatever the zoom was.
TEST_F(PanelsTest, TheZoomButtonsBesideTheIdListsCentreTheChosenItem) {
  Start();
  TNetworkBuilder build(Net());
  const int a = build.Joint(2000, 1600);
  const int b = build.Joint(2800, 2000);
  const int far = build.Joint(20000, 11000);
  // Made before the pipe under test, so that the pipe to find is not simply the first one in the
  // list.
  build.Pipe(b, far);
  const int pipe = build.Pipe(a, b);
  Form().View().RefreshScreen(true);
  QComboBox* zoom = Find<QComboBox>("ScaleComboBox1");
  // Setting the index alone is not taken as a choice by the user, so the handler is called
  // directly afterwards.
  const auto zoomTo = [&](const char* entry) {
    zoom->setCurrentIndex(zoom->findText(entry));
    Form().View().ScaleComboBox1Click();
  };
  const auto choose = [](QComboBox* list, const std::string& entry) {
    const int index = list->findText(QString::fromStdString(entry));
    ASSERT_GE(index, 0) << entry;
    list->setCurrentIndex(index);
    emit list->activated(index);
  };
  const int w = Form().View().VisibleWidth();
  const int h = Form().View().VisibleHeight();
  // At 100 % one drawing unit is one pixel, so the offset is the item's position less half the
  // view: with a view 1200 wide, x = 2400 gives 1800. The second pair of checks turns the position
  // back into pixels and allows one pixel for rounding.
  const auto expectCentred = [&](int x, int y) {
    EXPECT_EQ(zoom->currentText(), "100%");
    EXPECT_EQ(State().MetaFileOffsetX, x - w / 2);
    EXPECT_EQ(State().MetaFileOffsetY, y - h / 2);
    EXPECT_NEAR(PixelFromDrawing(State().MetaFileOffsetX, State().MetaFileScale, x), w / 2, 1);
    EXPECT_NEAR(PixelFromDrawing(State().MetaFileOffsetY, State().MetaFileScale, y), h / 2, 1);
  };

  QPushButton* toPipe = Find<QPushButton>("BitBtnZoomToPipe");
  ASSERT_NE(toPipe, nullptr);
  EXPECT_EQ(toPipe->toolTip(), "Zoom to selected pipe");
  EXPECT_FALSE(toPipe->icon().isNull());
  // Zooms in before the pipe and out before the node, so that neither result can be left over from
  // an earlier scale.
  zoomTo("300%");
  choose(W().ComboBoxPipeId, "Pipe:   " + std::to_string(pipe));
  QTest::mouseClick(toPipe, Qt::LeftButton);
  // The middle of the pipe between its two joints: (2000 + 2800) / 2 = 2400 and (1600 + 2000) / 2
  // = 1800.
  expectCentred(2400, 1800);

  QPushButton* toNode = Find<QPushButton>("BitBtnZoomToNode");
  ASSERT_NE(toNode, nullptr);
  EXPECT_EQ(toNode->toolTip(), "Zoom to selected node");
  zoomTo("50%");
  choose(W().ComboBoxNodeId, "Node:   " + std::to_string(far));
  QTest::mouseClick(toNode, Qt::LeftButton);
  expectCentred(20000, 11000);
}

TEST_F(PanelsTest, WhileASolveRunsTypingStoresNothing) {
  StartSmall();
  SelectPipe(1);
  const double length = Net().GetPipe(1).Length_m;
  // Setting the flag is enough to put the panels in the state of a running solve; no solver is
  // started. The typed 77 must not reach the model.
  State().Calculating = true;
  Type(W().RightEditPipeLength, "77");
  State().Calculating = false;
  EXPECT_EQ(Net().GetPipe(1).Length_m, length);
}

// ---- Node types ----

TEST_F(PanelsTest, NodeTypeChangesRefusedWithTheirTexts) {
  Start();
  const TFixedControlIds ids = BuildFixedControlNetwork(Net());
  struct TRefusal {
    int node;
    int entry;
    const char* text;
  };
  const TRefusal refusals[] = {{ids.J5, 0, kTankRefusedPRV},
                               {ids.J6, 0, kTankRefusedBPV},
                               {ids.J5, 1, kEndPressureRefusedPRV},
                               {ids.J6, 1, kEndPressureRefusedBPV},
                               {ids.J10, 1, kEndPressureRefusedSinglePipe}};
  for (const TRefusal& r : refusals) {
    SelectNode(r.node);
    prompt_.Expect(kInformation, r.text);
    // Calls the handler with the entry directly, so what is checked is the index the handler
    // writes to the list itself.
    Panels().ComboBoxNodeTypeChange(r.entry);
    EXPECT_EQ(Net().GetNode(r.node).NodeType, TNodeType::Joint) << r.node;
    EXPECT_EQ(W().ComboBoxNodeType->currentIndex(), 2) << r.node;
  }
}

// Pipe 1 runs from node 1 to node 2, so node 2 has a single pipe coming in and may become an end
// pressure. Node 1 also has a single pipe, but it leads away, so the direction decides and not the
// number of pipes alone.
TEST_F(PanelsTest, JointWithOnePipeInBecomesAnEndPressureWithSymbol5) {
  StartSmall();
  SelectNode(2);
  Panels().ComboBoxNodeTypeChange(1);
  EXPECT_EQ(Net().GetNode(2).NodeType, TNodeType::EndPressure);
  EXPECT_EQ(Net().GetNode(2).NodeImageIndex, 5);
  EXPECT_EQ(W().ComboBoxNodeType->currentIndex(), 1);
  EXPECT_EQ(W().LabelNodeType->text(), "End Pressure");
  // A joint with a pipe leaving it is refused.
  SelectNode(1);
  prompt_.Expect(kInformation, kEndPressureRefusedSinglePipe);
  Panels().ComboBoxNodeTypeChange(1);
  EXPECT_EQ(Net().GetNode(1).NodeType, TNodeType::Joint);
}

// Picking the pipe starts the highlight timer. It is then stopped by hand, so that if the second
// fill for the same pipe started it again, it would show as active.
TEST_F(PanelsTest, BlinkRunsOnlyOnTheFirstFillForTheSamePipe) {
  StartSmall();
  SelectPipe(1);
  EXPECT_TRUE(W().TimerPipePanelHighlight->isActive());
  W().TimerPipePanelHighlight->stop();
  Panels().UpdatePanelsPipe(1, true);
  EXPECT_FALSE(W().TimerPipePanelHighlight->isActive());
}

// ---- Looking changes nothing ----

class LookingTest : public PanelsTest, public ::testing::WithParamInterface<const char*> {};

// Saves a system, shows all its nodes and pipes, switches the units there and back, saves again
// and compares the two files byte for byte. A value that a panel rounds on display and writes back
// would show up here.
TEST_P(LookingTest, ShowingEveryItemChangesNoByte) {
  const fs::path shipped = ShippedData() / GetParam();
  const fs::path file = Work() / shipped.filename();
  // Works on a copy, because the test saves over the file it opened.
  fs::copy_file(shipped, file, fs::copy_options::overwrite_existing);
  Start({file.string()});
  // The first redraw stores where it drew things; save that once.
  ASSERT_TRUE(Form().Files().SaveFile());
  const std::vector<std::uint8_t> first = FileBytes(file);
  TNetwork& net = Net();
  ASSERT_GT(net.GetNodeCount(), 0);
  for (int id = net.GetNextNodeId(0); id > 0; id = net.GetNextNodeId(id)) {
    SelectNode(id);
    Panels().UpdatePanelResultNodeInfo(id);
    Panels().TabControlLeftMenuChange(0);
  }
  for (int id = 1; id <= 1000; ++id) {
    // Pipe ids can have gaps, so the whole range is tried and the unused ids are passed over.
    if (!net.PipeSet.IsPipeUsed(id)) continue;
    SelectPipe(id);
    Panels().UpdatePanelResultPipeInfo(id);
    // The node shown beside it, as a click fills both.
    Panels().UpdatePanelsNode(State().CurrentNetworkStates.CurrentNodeIdSelected);
  }
  Form().View().RefreshScreen(true);
  // Imperial and back through the panels' fills changes no base value.
  const TConfigOptions saved = net.ConfigOptions;
  net.ConfigOptions.SetImperialUnits();
  Form().View().RefreshScreen(true);
  net.ConfigOptions = saved;
  // An id of 0 means that nothing is selected, so the last redraw before saving is made without a
  // picked item.
  State().CurrentNetworkStates.CurrentNodeIdSelected = 0;
  State().CurrentNetworkStates.CurrentPipeIdSelected = 0;
  Form().View().RefreshScreen(true);
  ASSERT_TRUE(Form().Files().SaveFile());
  EXPECT_EQ(FileBytes(file), first) << GetParam();
}

// Covers five systems from the liquid examples and two from the compressible ones, so both tank
// layouts and their units take part.
INSTANTIATE_TEST_SUITE_P(Examples, LookingTest,
                         ::testing::Values("ExampleSystems/Common_PumpedTankTransfer.cvn",
                                           "ExampleSystems/General_ControlValves.cvn",
                                           "ExampleSystems/General_LoopedWaterDistribution.cvn",
                                           "ExampleSystems/General_PressureLossComponents.cvn",
                                           "ExampleSystems/Isometric_BuildingWaterRiser.cvn",
                                           "ExampleSystemsCompressible/Gases_CompressedAirRingMain.cvn",
                                           "ExampleSystemsCompressible/Gases_NaturalGasDistribution.cvn"));

// ---- Information panel and Ctrl+C ----

TEST_F(PanelsTest, InformationPanelShowsThePipeTextLineByLine) {
  StartSmall();
  Net().GetPipe(1).SetName("Main");
  Panels().UpdatePanelResultPipeInfo(1);
  EXPECT_EQ(W().LabelInfoTitle->text(), "Pipe 1 (Main)");
  const std::string text = Net().PopulateStringPipeResultsInfo(1, false);
  // Makes the comparison below meaningful: the model's text breaks lines with a carriage return,
  // which has to become a newline in the label.
  ASSERT_NE(text.find('\r'), std::string::npos);
  EXPECT_EQ(W().LabelInfo1->text().toStdString(), ReplaceLineBreaks(text, "\n"));
  // Filling the information panel does not open it; showing it is a separate step.
  EXPECT_TRUE(W().PanelResultInfo->isHidden());
}

TEST_F(PanelsTest, InformationPanelShowsAGivenTextAndHidesAgain) {
  Start();
  Panels().ShowPanelResultInfo("Fluid Data", "Water\rDensity = 998.2 kg/m³", 0xE1FFFF);
  EXPECT_FALSE(W().PanelResultInfo->isHidden());
  EXPECT_EQ(W().LabelInfoTitle->text(), "Fluid Data");
  EXPECT_EQ(W().LabelInfo1->text(), QString::fromUtf8("Water\nDensity = 998.2 kg/m³"));
  Panels().HidePanelResultInfo();
  EXPECT_TRUE(W().PanelResultInfo->isHidden());
}

TEST_F(PanelsTest, CtrlCCopiesTheInformationTitleAndText) {
  StartSmall();
  Net().GetNode(2).SetName("End");
  Panels().UpdatePanelResultNodeInfo(2);
  // Emptied first, so that text left by something else cannot pass for the copy.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&Form(), Qt::Key_C, Qt::ControlModifier);
  const std::string text = Net().PopulateStringNodeResultsInfo(2, false);
  std::string expected = "Node 2 (End)\n" + ReplaceLineBreaks(text, "\n");
  // The copied text ends with a line break, so one is added here if the model's text has none. The
  // title line comes first, so the string is not empty when back() is called.
  if (expected.back() != '\n') expected += "\n";
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
}

// ---- Tab ----

TEST_F(PanelsTest, TabRedrawsAndKeepsTheFocusOnTheField) {
  StartSmall();
  SelectPipe(1);
  W().RightEditPipeLength->setFocus();
  // Lets pending events run before the count is taken, so that a redraw still waiting from the
  // selection is not credited to the Tab key.
  QApplication::processEvents();
  const int passes = Form().View().SurfacePassCount();
  QTest::keyClick(W().RightEditPipeLength, Qt::Key_Tab);
  EXPECT_GT(Form().View().SurfacePassCount(), passes);
  // focusWidget() is null while no window of the application is active, as can happen without a
  // real desktop, so the focus is checked only when there is one.
  if (QApplication::focusWidget() != nullptr) {
    EXPECT_EQ(QApplication::focusWidget(), W().RightEditPipeLength);
  }
}

// ---- Picker and left panel ----

TEST_F(PanelsTest, TenthEntryForAnEndPressureLeavesSymbol0) {
  StartSmall();
  SelectNode(2);
  Panels().ComboBoxNodeTypeChange(1);
  Panels().ImageNodeSymbolClick();
  ASSERT_EQ(W().ListBoxNodeTypes->count(), 10);
  Panels().ListBoxNodeTypesClick(9);
  EXPECT_EQ(Net().GetNode(2).NodeImageIndex, 0);
}

// The stored index may lie outside the drawable range and must survive loading, selection and
// redraw unchanged; the clamping happens on the way to the screen. For this joint 17 is drawn as 0
// and -1 as 5. Picking an entry is what replaces the stored number.
TEST_F(PanelsTest, OutOfRangeSymbolIsDrawnClampedAndKeptUntilPicked) {
  TNetwork network;
  TNetworkBuilder build(network);
  // C++ leaves open which argument is evaluated first, so either joint may become node 1. The test
  // relies only on node 1 being a joint.
  build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000));
  network.GetNode(1).NodeImageIndex = 17;
  const fs::path file = Work() / "Symbol.cvn";
  ASSERT_TRUE(network.SaveSystemFile(file));
  Start({file.string()});
  ASSERT_EQ(Net().GetNode(1).NodeImageIndex, 17);
  SelectNode(1);
  Form().View().RefreshScreen(true);
  EXPECT_EQ(Net().GetNode(1).NodeImageIndex, 17);
  EXPECT_EQ(ClampedNodeImageIndex(Net().GetNode(1)), 0);
  Net().GetNode(1).NodeImageIndex = -1;
  EXPECT_EQ(ClampedNodeImageIndex(Net().GetNode(1)), 5);
  Panels().ListBoxNodeTypesClick(3);
  EXPECT_EQ(Net().GetNode(1).NodeImageIndex, 3);
}

// The first checks turn list entries into scales and back. The rest covers the distance rule: with
// the neighbour 40 units away, scale 3.5 is refused and 1.0 stays, while at 4000 units the same
// entry is accepted.
TEST_F(PanelsTest, SizeEntriesAndScalingRules) {
  EXPECT_EQ(NodeScaleOfSizeEntry(5), 3.5);
  EXPECT_EQ(SizeEntryOfNodeScale(4.5), 0);
  EXPECT_EQ(SizeEntryOfNodeScale(1.2), 1);
  Start();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10000, 6000);
  const int b = build.Joint(10040, 6000);
  build.Pipe(a, b);
  SelectNode(a);
  prompt_.Expect(kInformation, kNodeScaleRefused);
  Panels().ComboBoxIconSizeChange(5);
  EXPECT_EQ(Net().GetNode(a).NodeScale, 1.0);
  // Written straight to the model, past the distance rule, so that entry 0 has something to undo.
  // Going back to 1.0 is allowed even with the neighbour this close.
  Net().GetNode(a).NodeScale = 2.0;
  Net().GetNode(a).labelRelativex = 7;
  Panels().ComboBoxIconSizeChange(0);
  EXPECT_EQ(Net().GetNode(a).NodeScale, 1.0);
  // The label offset is put back to the default place (the redraw then
  // stores where it drew the label).
  EXPECT_NE(Net().GetNode(a).labelRelativex, 7);
  Net().GetNode(b).x = 14000;
  Panels().ComboBoxIconSizeChange(5);
  EXPECT_EQ(Net().GetNode(a).NodeScale, 3.5);
}

TEST_F(PanelsTest, CancelInTheColourDialogKeepsTheTankColour) {
  Start();
  TNetworkBuilder build(Net());
  const int tank = build.Tank(10000, 6000);
  build.Pipe(tank, build.Joint(12000, 6000));
  Net().GetNode(tank).LiquidColor = 0x123456;
  SelectNode(tank);
  TStubColorDialog colours;
  Form().Context().Ports.ColorDialog = &colours;
  // The first call is cancelled and the second confirmed. One colour is enough, because a
  // cancelled call takes none.
  colours.Answers = {false, true};
  colours.Colors = {0x332211};
  Panels().BitBtnNodeLiquidColorClick();
  EXPECT_EQ(Net().GetNode(tank).LiquidColor, 0x123456u);
  // The dialog opens preset to the default liquid colour in zone 1.
  ASSERT_EQ(colours.Calls.size(), 1u);
  EXPECT_EQ(colours.Calls.front(), "Execute " + std::to_string(0xFF8000));
  Panels().BitBtnNodeLiquidColorClick();
  EXPECT_EQ(Net().GetNode(tank).LiquidColor, 0x332211u);
  // The form holds a plain pointer to the stub above, which ends with this test, so the pointer is
  // cleared while the stub still exists.
  Form().Context().Ports.ColorDialog = nullptr;
}

TEST_F(PanelsTest, LeftPanelCollapsesTo3AndOpensTo201) {
  Start();
  QPushButton* handle = Find<QPushButton>("PanelLeftMenuCollapse");
  QTest::mouseClick(handle, Qt::LeftButton);
  EXPECT_EQ(Form().PanelLeft->maximumWidth(), 3);
  EXPECT_EQ(handle->text(), ">");
  EXPECT_TRUE(W().TabControlLeftMenu->isHidden());
  QTest::mouseClick(handle, Qt::LeftButton);
  EXPECT_EQ(Form().PanelLeft->maximumWidth(), 201);
  EXPECT_EQ(handle->text(), "<");
  EXPECT_FALSE(W().TabControlLeftMenu->isHidden());
  // Closed twice, opened once: everything that showed shows again.
  Panels().HideLeftPanel();
  // The second call finds everything hidden already. If it took that as the state to restore, the
  // units box would stay hidden after the panel opens again.
  Panels().HideLeftPanel();
  Panels().ShowLeftPanel();
  EXPECT_FALSE(W().TabControlLeftMenu->isHidden());
  EXPECT_FALSE(Find<QWidget>("GroupBoxUnits")->isHidden());
  EXPECT_TRUE(Find<QWidget>("ButtonLeftMenuCollapse1")->isHidden());
}

// Covers a real click on the pipe panel and a direct call of the node symbol's handler. With no
// item selected, both must answer with a message.
TEST_F(PanelsTest, PanelClicksWithNothingSelectedSaySo) {
  Start();
  prompt_.Expect(kInformation, kNoPipeSelectedMessage);
  QTest::mouseClick(W().PanelPipes, Qt::LeftButton);
  prompt_.Expect(kInformation, kNoNodeSelectedMessage);
  Panels().ImageNodeSymbolClick();
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// The panels with a pipe selected and its information shown, as an image:
// saved as panels-pipe-selected.png into CORVANE_SHOT_DIR when that is set
// (the screenshot script sets it).
TEST_F(PanelsTest, ScreenshotOfThePanelsWithAPipeSelected) {
  const fs::path file = Example("General_LoopedWaterDistribution.cvn", "Loop.cvn");
  Start({file.string()});
  // A fixed size keeps the saved pictures alike from run to run.
  Form().resize(1600, 1000);
  const int pipe = Net().GetNextPipeId(0);
  ASSERT_GT(pipe, 0);
  SelectPipe(pipe);
  // Stops the blinking and runs its handler once by hand, so that the picture does not depend on
  // the moment the timer last fired.
  W().TimerPipePanelHighlight->stop();
  Panels().TimerPipePanelHighlightTimer();
  W().TabControlLeftMenu->setCurrentIndex(1);
  Panels().TabControlLeftMenuChange(1);
  Panels().UpdatePanelResultPipeInfo(pipe);
  W().PanelResultInfo->show();
  W().PanelResultInfo->raise();
  Form().View().RefreshScreen(true);
  QApplication::processEvents();
  const QImage shot = Form().grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // Not blank: the panels and the drawing give many colours.
  QSet<QRgb> colours;
  // Looks at one pixel in seven both ways and stops at 16 different colours. At 1600 by 1000
  // pixels that is at most 229 * 143 = 32747 samples.
  for (int y = 0; y < shot.height() && colours.size() < 16; y += 7)
    for (int x = 0; x < shot.width() && colours.size() < 16; x += 7) colours.insert(shot.pixel(x, y));
  EXPECT_GE(colours.size(), 16);
  const QByteArray folder = qgetenv("CORVANE_SHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/panels-pipe-selected.png"));
  }
  // The node panels beside it, with a tank if the system has one.
  int node = Net().GetNextNodeId(0);
  // Runs to the end without stopping, so with several tanks the last one is shown; with none, the
  // first node stays chosen.
  for (int id = node; id > 0; id = Net().GetNextNodeId(id))
    if (Net().GetNode(id).NodeType == TNodeType::Tank) node = id;
  W().PanelResultInfo->hide();
  W().TabControlLeftMenu->setCurrentIndex(0);
  SelectNode(node);
  Panels().TabControlLeftMenuChange(0);
  W().TimerNodePanelHighlight->stop();
  Panels().TimerNodePanelHighlightTimer();
  QApplication::processEvents();
  if (!folder.isEmpty()) {
    EXPECT_TRUE(Form().grab().toImage().save(QString::fromUtf8(folder) + "/panels-node-selected.png"));
  }
}

// The pipe panel of a pipe that carries a pump, on the Pipes tab: the item
// buttons with their pictures and counts, the include boxes, the reverse and
// pump-delete buttons. Saved as panels-pipe-items.png like the shots above.
TEST_F(PanelsTest, ScreenshotOfThePipePanelOfAPumpPipe) {
  const fs::path file = Example("Common_PumpedTankTransfer.cvn", "Pumped.cvn");
  Start({file.string()});
  Form().resize(1600, 1000);
  int pipe = 0;
  // The check for pipe == 0 ends the search at the first pipe with a pump. If there is none, pipe
  // stays 0 and the assertion below fails.
  for (int id = Net().GetNextPipeId(0); id > 0 && pipe == 0; id = Net().GetNextPipeId(id))
    if (Net().GetPipe(id).PumpCount > 0) pipe = id;
  ASSERT_GT(pipe, 0);
  // Clicks the middle of the second tab, so the page is changed by the tab bar's own signals and
  // no handler has to be called by hand.
  QTest::mouseClick(W().TabControlLeftMenu, Qt::LeftButton, {}, W().TabControlLeftMenu->tabRect(1).center());
  SelectPipe(pipe);
  W().TimerPipePanelHighlight->stop();
  Panels().TimerPipePanelHighlightTimer();
  Form().View().RefreshScreen(true);
  QApplication::processEvents();
  // isHidden looks at the box's own state and not at its parents, so this checks that the panel
  // has not hidden the pump box itself.
  EXPECT_FALSE(W().CheckBoxCalcPump->isHidden());
  const QByteArray folder = qgetenv("CORVANE_SHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(Form().grab().toImage().save(QString::fromUtf8(folder) + "/panels-pipe-items.png"));
  }
}

}  // namespace
}  // namespace corvane::testing
