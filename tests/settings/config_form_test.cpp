// The configuration dialog driven through its widgets, offscreen: the opening
// in its parts on a network, the refusals, OK and Cancel with the working
// copies, the defaults file, and each tab's controls.

#include "settings/config_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "engineering/file_io.h"
#include "engineering/input_validation.h"
#include "engineering/maker_addresses.h"
#include "engineering/unit_display.h"
#include "mainwindow/core/network_document.h"
#include "network/item_value_checks.h"
#include "network/orifice_pipe_rules.h"
#include "settings/core/config_rules.h"
#include "support/decimal_separator_scope.h"
#include "support/network_builder.h"
#include "support/person_input.h"
#include "support/scripted_prompt.h"
#include "support/stub_dialog_ports.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"
#include "support/unused_grid_edits.h"
#include "widgets/right_edit.h"
#include "windowports/main_window_services.h"
#include "windowports/platform_ports.h"

namespace corvane {
namespace {

using testing::BuildGasNetwork;
using testing::BuildTankLoopNetwork;
using testing::TScriptedPrompt;
using testing::TTankLoopIds;
using testing::TTempFolder;

// The main window as far as the dialog calls it, over a document of its
// own that applies the dialog's edits.
class TFakeMainWindow : public IMainWindowServices, private IDocumentListener {
 public:
  // Listening to the document puts the changes it announces into Changes, beside those the dialog
  // reports through DialogChanged().
  TFakeMainWindow() { document_.SetListener(this); }
  void DialogChanged(TChange what) override { Changes.push_back(what); }
  IGridEdits& GridEdits() override { return gridEdits_; }
  // Settings edits go to the real document, so the tests can read their effect in the network
  // instead of in a list of calls.
  ISettingsEdits& SettingsEdits() override { return document_; }
  void ZoomtoPipe() override {}
  void ZoomtoNode() override {}
  void ZoomtoFitonScreen1Click() override {}
  void ReloadFittingsCatalogue() override {}
  // Recorded and not carried out: a test that expects a switch of drawing mode looks in Calls.
  void SetIsometricDrawingMode() override { Calls.push_back("SetIsometricDrawingMode"); }
  void SetStandardDrawingMode() override { Calls.push_back("SetStandardDrawingMode"); }
  double GetMetaFileScaling() const override { return 1.0; }
  void FileNewClick() override {}
  void ClickCalculateTextOnOff() override {}
  void ApplyConfigEditorOptions() override {}
  void UpdateDrawingMenuFromNetwork() override {}
  void UpdateNominalPipeSizes() override {}
  void StatusBarShowCalculationEngine() override {}
  void StatusBarShowPipe(int) override {}
  void StatusBarShowNode(int) override {}
  void StatusBarShowPump(int) override {}
  void StatusBarShowFitting(int) override {}
  // Answers from a plain field, which a test can change while the dialog is already open.
  bool IsActiveSelection() const override { return ActiveSelection; }
  // The action is kept with the call, so a test also pins the words the dialog passes on.
  void DisplayActiveSelectionMessage(const std::string& action) override {
    Calls.push_back("DisplayActiveSelectionMessage " + action);
  }
  bool IsSelectionModeEnabled() const override { return SelectionMode; }
  void PrintImageDisplayedOnScreen(const std::string&, int, int) override {}
  void GenerateAppScreenshot(const std::string&, const std::string&, TColor, int, std::string&, bool&) override {}
  // The dialog gets the network as const here and changes it through SettingsEdits(). Network()
  // below gives the tests a way to change the same object directly.
  const TNetwork& CurrentNetwork() override { return document_.Network(); }
  TNetwork& Network() { return document_.Network(); }
  TNetworkStates& CurrentNetworkStates() override { return States; }
  bool ResultsMode() const override { return false; }
  const std::string& MainWindowTitle() const override { return title_; }
  TPumpDatabase& PumpDatabase() override { return pumps_; }
  TPipeNominalSizeSet& PipeNominalSizeSet() override { return sizes_; }
  TFittingSet& FittingsCatalogue() override { return fittings_; }
  TRecentFileStrings& RecentFileStrings() override { return recent_; }
  void ShowSplashLoadInfo(const std::string&) override {}
  // Returned by reference, so the dialog and a test read and write the same flag.
  bool& ReportPaperSizeFromConfig() override { return reportPaper_; }

  bool ActiveSelection = false;
  bool SelectionMode = false;
  // What the dialog reported and what the document announced of its edits.
  std::vector<TChange> Changes;
  std::vector<std::string> Calls;
  TNetworkStates States;

 private:
  // Announcements and reports share one list in the order they arrive, so a change that came in by
  // both ways would show up twice there.
  void DocumentChanged(TChange what) override { Changes.push_back(what); }

  // Takes States, which is declared above and is therefore constructed before it. Moved above
  // States, it would be handed an object not yet built.
  TNetworkDocument document_{States};
  std::string title_ = "Corvane";
  TPumpDatabase pumps_;
  TPipeNominalSizeSet sizes_{1, 10};
  TFittingSet fittings_{10};
  TRecentFileStrings recent_{"RecentFiles/RecentFiles.txt", 4, 50};
  bool reportPaper_ = true;
  testing::TUnusedGridEdits gridEdits_;
};

class ConfigFormTest : public ::testing::Test {
 protected:
  // main_ is made first because the ports take its raw pointer. What the ports point at belongs to
  // the fixture, and form_ is declared last, so it is destroyed before any of it.
  void SetUp() override {
    main_ = std::make_unique<TFakeMainWindow>();
    TConfigFormPorts ports;
    ports.Prompt = &prompt_;
    ports.Desktop = &desktop_;
    ports.ColorDialog = &colours_;
    ports.Services = main_.get();
    ports.FittingManagerForm = &fittings_;
    ports.ComponentPressureForm = &components_;
    ports.FlowControlForm = &valves_;
    ports.PumpDataForm = &pumpForm_;
    ports.PipeDiameterDataForm = &sizes_;
    // Neither this file nor the guide is created here. A test that needs one to exist writes it
    // itself, and a test that finds one missing can tell that nothing was written.
    ports.DefaultsFileName = temp_.Path() / "ConfigOptions00155D0A1B2C.defaults";
    ports.EquationsGuideFileName = temp_.Path() / "CorvaneCompressibleEquations.pdf";
    form_ = std::make_unique<TConfigForm>(ports);
  }

  TNetwork& N() { return main_->Network(); }
  TConfigForm& F() { return *form_; }
  template <class T>
  T* Find(const char* name) {
    T* found = form_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Fills the dialog without running a modal loop. A test then works the widgets and calls
  // FinishForm(), which returns true after OK and false after Cancel. The result here is false
  // when the opening was refused.
  bool Open(TConfigTabs tab, bool resultsMode = false) {
    return F().PrepareForm(tab, N().ConfigOptions, N(), pumps_, resultsMode);
  }
  void Click(const char* name) { Find<QPushButton>(name)->click(); }
  // Sends key events, so the entry's own key filter applies. With everything selected, the first
  // key replaces the old text.
  void Type(const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(name);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // Puts a text in past the key filter, as pasting would. Qt does not emit textEdited for
  // setText(), so it is emitted by hand; without it the dialog would not hear of the new value.
  void SetText(const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(name);
    edit->setText(text);
    emit edit->textEdited(text);
  }
  // Qt emits activated only for a choice made by a person, so setCurrentIndex() alone would not
  // run what the dialog ties to that signal.
  void Choose(const char* name, int position) {
    auto* box = Find<QComboBox>(name);
    box->setCurrentIndex(position);
    emit box->activated(position);
  }
  void Tick(QListWidget* list, int row, bool on) { list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }

  // Keeps the decimal mark a point during each test, so texts such as "0.5" mean the same on every
  // machine.
  testing::TDecimalSeparatorScope decimal_{'.'};
  TTempFolder temp_;
  TScriptedPrompt prompt_;
  TRecordingDesktopServices desktop_;
  TStubColorDialog colours_;
  TStubFittingManagerForm fittings_;
  TStubComponentPressureForm components_;
  TStubFlowControlForm valves_;
  TStubPumpDataForm pumpForm_;
  TStubPipeDiameterDataForm sizes_;
  TPumpDatabase pumps_;
  std::unique_ptr<TFakeMainWindow> main_;
  std::unique_ptr<TConfigForm> form_;
};

// ---- Frame ----

TEST_F(ConfigFormTest, PipeDataInResultsModeIsRefusedWithoutShowing) {
  // Boxes are queued before the step that brings them, because the step asks and gets its answer
  // within the one call.
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "The Default Pipe values cannot be amended in Results mode.\r\rSwitch back to Design mode to adjust "
                 "and reset default pipe values.");
  EXPECT_FALSE(Open(TConfigTabs::ConfigDefaults, true));
  EXPECT_FALSE(F().isVisible());
}

TEST_F(ConfigFormTest, NodeDataWithAnUnplacedSelectionLandsOnUnits) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigUnits));
  // Set after the opening, so that the change of tab alone meets the selection.
  main_->ActiveSelection = true;
  // A click on the tab bar is played by emitting its signal. Index 3 is the node data tab and
  // index 1 the units tab.
  F().TabControlConfigOptions->tabBarClicked(3);
  EXPECT_EQ(main_->Calls, (std::vector<std::string>{"DisplayActiveSelectionMessage Node updates cannot be amended"}));
  EXPECT_EQ(F().TabControlConfigOptions->currentIndex(), 1);
  // The form itself is not shown here, so isVisible() would be false for everything in it.
  // isVisibleTo() tells whether the panel would show if the form did.
  EXPECT_TRUE(Find<QWidget>("PanelConfigUnits")->isVisibleTo(&F()));
}

TEST_F(ConfigFormTest, CalculationsInResultsModeLeaveOnlyCancel) {
  // Unlike the default pipe's tab, this one does open in Results mode, but for reading only: the
  // entries are disabled and neither OK nor saving is offered.
  ASSERT_TRUE(Open(TConfigTabs::ConfigSystem, true));
  EXPECT_FALSE(F().ButtonOK->isVisibleTo(&F()));
  EXPECT_FALSE(F().ButtonSaveAsDefaults->isVisibleTo(&F()));
  EXPECT_TRUE(F().ButtonCancel->isVisibleTo(&F()));
  EXPECT_FALSE(F().ComboBoxMethodOfSolution->isEnabled());
  EXPECT_FALSE(F().ValueListEditor1->isEnabled());
}

TEST_F(ConfigFormTest, AnAtmosphereBelowTheMinimumIsRefusedAtOkAndWhenSavingDefaults) {
  N().ConfigOptions.PressureReference = TPressureReference::PressureAbsolute;
  N().ConfigOptions.UnitOfPressure = unt_Bar_A;
  ASSERT_TRUE(Open(TConfigTabs::ConfigUnits));
  // 0.005 bar a lies below the minimum of 0.01. The text is taken in without a box; the refusal
  // comes when the value is about to be kept, by OK or by saving the defaults.
  SetText("RightEditAtmosphere", "0.005");
  // Built with the program's own formatting, so the expected number follows the decimals set for
  // bar a.
  const std::string message = "Minimum Atmosphere value is " + FormatValueForUnit(unt_Bar_A, 0.01) + " " +
                              GetUnitDisplayName(unt_Bar_A) + "\r\rPlease enter a valid Atmosphere value.";
  prompt_.Expect(TMsgDlgType::mtInformation, message);
  Click("ButtonOK");
  EXPECT_FALSE(F().OkFlag());
  // The order matters: saving asks for its confirmation first and looks at the atmosphere only
  // after the mrOk, so two boxes follow the one click.
  prompt_.Expect(TMsgDlgType::mtConfirmation, SaveDefaultsConfirmation(), TModalResult::mrOk);
  prompt_.Expect(TMsgDlgType::mtInformation, message);
  Click("ButtonSaveAsDefaults");
  // A refused save must not leave a file behind, not even an empty one, since a new system would
  // start from it.
  EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "ConfigOptions00155D0A1B2C.defaults"));
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(ConfigFormTest, OkOnAGasSystemColouredByHeadSwitchesToNodePressure) {
  BuildGasNetwork(N());
  // Set on the network before the opening and not touched in the dialog, so it is OK itself that
  // finds the item unfit for gas, replaces it and still closes.
  N().ConfigOptions.ResultsColorItem = TResultsColorItemEnum::ResultsHGL;
  ASSERT_TRUE(Open(TConfigTabs::ConfigResults));
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "Head Pressure is not displayed for gas systems. \r\rColor gradient will be set to show Node "
                 "Pressures.");
  Click("ButtonOK");
  EXPECT_TRUE(F().FinishForm());
  EXPECT_EQ(N().ConfigOptions.ResultsColorItem, TResultsColorItemEnum::ResultsPressure);
}

TEST_F(ConfigFormTest, CancelAfterAnOkKeepsTheFirstOksDefaultPipe) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  SetText("RightEditPipeLength", "25");
  Click("ButtonOK");
  EXPECT_TRUE(F().FinishForm());
  EXPECT_DOUBLE_EQ(N().ConfigOptions.DefaultPipe->Length_m, 25.0);
  // The pointer is kept to show further down that Cancel leaves the network its own pipe object
  // and not just one of equal length.
  TPipe* networkPipe = N().ConfigOptions.DefaultPipe;

  // The second opening starts on another tab, so the pipe entries are reached by a change of tab
  // before the 40 is put in. Cancel has to drop it and leave the 25 of the first OK.
  ASSERT_TRUE(Open(TConfigTabs::ConfigUnits));
  F().TabControlConfigOptions->tabBarClicked(2);
  SetText("RightEditPipeLength", "40");
  F().ButtonCancel->click();
  EXPECT_FALSE(F().FinishForm());
  EXPECT_EQ(N().ConfigOptions.DefaultPipe, networkPipe);
  EXPECT_DOUBLE_EQ(N().ConfigOptions.DefaultPipe->Length_m, 25.0);
}

TEST_F(ConfigFormTest, SaveAsDefaultsWritesTheDialogsDefaultPipeBeforeOk) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  SetText("RightEditPipeLength", "33");
  prompt_.Expect(TMsgDlgType::mtConfirmation, SaveDefaultsConfirmation(), TModalResult::mrOk);
  Click("ButtonSaveAsDefaults");
  const std::filesystem::path file = temp_.Path() / "ConfigOptions00155D0A1B2C.defaults";
  ASSERT_TRUE(std::filesystem::exists(file));
  // A new system starts from it.
  TNetwork fresh;
  TScriptedPrompt quiet;
  EXPECT_TRUE(fresh.LoadDefaultConfigOptionsFile(file, quiet));
  EXPECT_DOUBLE_EQ(fresh.ConfigOptions.DefaultPipe->Length_m, 33.0);
  // The network's own pipe is untouched until OK.
  EXPECT_NE(N().ConfigOptions.DefaultPipe->Length_m, 33.0);
}

TEST_F(ConfigFormTest, AFailedDefaultsWriteKeepsTheOldFileAndTheDialog) {
  const std::filesystem::path file = temp_.Path() / "ConfigOptions00155D0A1B2C.defaults";
  {
    // The stream is closed at the end of this block, so the old text is on disk before the dialog
    // tries to write.
    std::ofstream old(file, std::ios::binary);
    old << "old defaults";
  }
  ASSERT_TRUE(Open(TConfigTabs::ConfigUnits));
  prompt_.Expect(TMsgDlgType::mtConfirmation, SaveDefaultsConfirmation(), TModalResult::mrOk);
  prompt_.ExpectContaining(TMsgDlgType::mtError, "Failed to save configuration options.\r\r");
  {
    // Limited to this block, so that only the click meets the failure and the reading back below
    // does not.
    TWriteFailureInjection failure(10);
    Click("ButtonSaveAsDefaults");
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Compared byte by byte: a write that fails part of the way must neither shorten the old file
  // nor replace it.
  EXPECT_EQ(bytes, "old defaults");
  EXPECT_FALSE(F().OkFlag());
}

TEST_F(ConfigFormTest, SelectedPipesAreTickedAndTickingSetsTheSelectionStatus) {
  BuildTankLoopNetwork(N());
  N().GetPipe(2).Selected = true;
  main_->States.SelectionStatus = 1;
  // TickSelectedPipes false: the selection is ticked all the same.
  F().ModalLoop = [this](QDialog&) {
    // Rows count from zero and pipe ids from one, so row 1 is pipe 2, the selected one.
    EXPECT_EQ(F().CheckListPipes->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(F().CheckListPipes->item(0)->checkState(), Qt::Unchecked);
    Tick(F().CheckListPipes, 0, true);
    // The status follows the ticks at once, without waiting for OK: 1 with one pipe selected, 9
    // with two, and 1 again after the untick.
    EXPECT_EQ(main_->States.SelectionStatus, 9);
    EXPECT_TRUE(N().GetPipe(1).Selected);
    Tick(F().CheckListPipes, 0, false);
    EXPECT_EQ(main_->States.SelectionStatus, 1);
    F().ButtonOK->click();
  };
  // Unlike Open(), this call runs the modal loop, so the checks and ticks above happen inside it
  // and the click on OK lets it return true.
  EXPECT_TRUE(F().openForm(TConfigTabs::ConfigDefaults, N().ConfigOptions, N(), pumps_, false, false));
  EXPECT_EQ(F().findChild<QLabel*>("LabelSelectedPipeCount")->text(), "1 pipes selected   ");
}

// ---- Units ----

TEST_F(ConfigFormTest, AnAtmPressureUnitOpensWithTheAtmosphereInAtm) {
  N().ConfigOptions.UnitOfPressure = unt_Atm;
  N().ConfigOptions.Atmosphere_bar_a = 1.01325;
  ASSERT_TRUE(Open(TConfigTabs::ConfigUnits));
  // 1.01325 bar a is one standard atmosphere, hence 1.000000 at six decimals.
  EXPECT_EQ(F().RightEditAtmosphere->text(), "1.000000");
  EXPECT_EQ(F().LabelAtmosphereUnit->text().toStdString(), GetUnitDisplayName(unt_Atm));
}

TEST_F(ConfigFormTest, AbsoluteAfterPsiGaugeShowsPsiAWithSixDecimalsAndKpaAWithThree) {
  N().ConfigOptions.Atmosphere_bar_a = 1.01325;
  ASSERT_TRUE(Open(TConfigTabs::ConfigUnits));
  Choose("ComboBoxFluidPressureUnits", 1);  // psi g
  EXPECT_EQ(F().WorkingOptions().UnitOfPressure, unt_Psi_G);
  F().RadioButtonAbsolute->click();
  EXPECT_EQ(F().WorkingOptions().PressureReference, TPressureReference::PressureAbsolute);
  EXPECT_EQ(F().ComboBoxFluidPressureUnits->currentText(), "psi a");
  EXPECT_EQ(F().WorkingOptions().UnitOfPressure, unt_Psi_A);
  // 1.01325 bar divided by 0.0689476 bar per psi gives 14.695949. The stored pressure is
  // unchanged; only its unit and decimals differ.
  EXPECT_EQ(F().RightEditAtmosphere->text(), "14.695949");
  Choose("ComboBoxFluidPressureUnits", 2);  // kPa a
  // The same pressure again, 1.01325 x 100 = 101.325 kPa, now with three decimals.
  EXPECT_EQ(F().RightEditAtmosphere->text(), "101.325");
}

TEST_F(ConfigFormTest, ImperialWithAbsoluteSetsPsiAAndStaysAbsolute) {
  N().ConfigOptions.PressureReference = TPressureReference::PressureAbsolute;
  N().ConfigOptions.UnitOfPressure = unt_Bar_A;
  ASSERT_TRUE(Open(TConfigTabs::ConfigUnits));
  F().RadioButtonImperialUnits->click();
  // The expected units come from the options' own SetImperialUnits(), applied to a copy, so this
  // test needs no second table of units.
  TConfigOptions expected = N().ConfigOptions;
  expected.SetImperialUnits();
  const TConfigOptions& w = F().WorkingOptions();
  EXPECT_EQ(w.UnitOfPressure, unt_Psi_A);
  EXPECT_EQ(w.PressureReference, TPressureReference::PressureAbsolute);
  // Field is a pointer to a member, so one loop reads the same option from both sides for each box
  // in the table; the object name tells which box failed.
  for (const TUnitBox& box : ConfigUnitBoxes()) EXPECT_EQ(w.*(box.Field), expected.*(box.Field)) << box.ObjectName;
  EXPECT_EQ(w.GasFlowTemperaturePressureModel, expected.GasFlowTemperaturePressureModel);
  F().RadioButtonMetricUnits->click();
  // Applied to the copy that is already imperial, just as the dialog's metric button is clicked
  // after its imperial one.
  expected.SetMetricUnits();
  for (const TUnitBox& box : ConfigUnitBoxes()) EXPECT_EQ(w.*(box.Field), expected.*(box.Field)) << box.ObjectName;
  EXPECT_EQ(w.UnitOfPressure, unt_Bar_A);
}

TEST_F(ConfigFormTest, KilometresOpenWithMetricChecked) {
  N().ConfigOptions.UnitOfLength = unt_km;
  ASSERT_TRUE(Open(TConfigTabs::ConfigUnits));
  EXPECT_TRUE(F().RadioButtonMetricUnits->isChecked());
  EXPECT_FALSE(F().RadioButtonImperialUnits->isChecked());
  Click("ButtonOK");
  F().FinishForm();
  // Showing Metric as checked must not apply the metric button's set of units, which could replace
  // the kilometres the system was saved with.
  EXPECT_EQ(N().ConfigOptions.UnitOfLength, unt_km);
}

TEST_F(ConfigFormTest, SevenDecimalsForPressureAreRefused) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigUnits));
  // unt_pressure serves both as the position in this box and as the index into the decimals, so
  // the box has to keep the order of that enumeration.
  Choose("ComboBoxUnitsDisplayDecimals", unt_pressure);
  const int before = F().WorkingOptions().UnitAttributePostDecimalPlaces[unt_pressure];
  prompt_.ExpectContaining(TMsgDlgType::mtInformation, "Invalid decimals value for Pressure.");
  // The 7 is refused as soon as the text changes, not at OK. The working value stays as it was,
  // and the 4 that follows is taken without another box.
  SetText("RightEditUnitsDisplayDecimals", "7");
  EXPECT_EQ(F().WorkingOptions().UnitAttributePostDecimalPlaces[unt_pressure], before);
  SetText("RightEditUnitsDisplayDecimals", "4");
  EXPECT_EQ(F().WorkingOptions().UnitAttributePostDecimalPlaces[unt_pressure], 4);
  EXPECT_EQ(F().WorkingOptions().LastSelectedUnitAttributeEnum, unt_pressure);
}

TEST_F(ConfigFormTest, OkWithoutAChangeKeepsEveryOption) {
  // Several options are set by hand first, so that one which the opening or OK put back to another
  // value would show in the comparison.
  N().ConfigOptions.SetImperialUnits();
  N().ConfigOptions.OverrideDecimalsOnPDFReport = true;
  N().ConfigOptions.UnitAttributePostDecimalPlaces[3] = 5;
  N().ConfigOptions.ShowPumpName = true;
  N().ConfigOptions.Atmosphere_bar_a = 1.01325;
  const TConfigOptions before = N().ConfigOptions;
  ASSERT_TRUE(Open(TConfigTabs::ConfigUnits));
  Click("ButtonOK");
  F().FinishForm();
  TConfigOptions after = N().ConfigOptions;
  // The atmosphere goes through its 6-decimal text.
  EXPECT_NEAR(after.Atmosphere_bar_a, before.Atmosphere_bar_a, 1e-6);
  // Evened out after its own check with a tolerance, so that the comparison below can be exact for
  // the rest.
  after.Atmosphere_bar_a = before.Atmosphere_bar_a;
  EXPECT_TRUE(after == before);
}

// ---- Calculations ----

TEST_F(ConfigFormTest, FlowAdjustOpensWithNoMethodAndItsOwnRows) {
  BuildGasNetwork(N());
  N().ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleFlowAdjust;
  ASSERT_TRUE(Open(TConfigTabs::ConfigSystem));
  // The box has no entry for this method. It opens with none chosen, so that it does not name a
  // method that is not in use.
  EXPECT_EQ(F().ComboBoxMethodOfSolution->currentIndex(), -1);
  EXPECT_TRUE(F().ComboBoxMethodOfCalculationCompressible->isVisibleTo(&F()));
  EXPECT_TRUE(F().ComboBoxZ->isVisibleTo(&F()));
  // Rows are hidden and not removed, so a row number stays equal to the parameter's index. For
  // this method rows 0 to 37 are hidden and those from 38 on are shown.
  for (int row = 0; row < kCalculationParameterCount; ++row)
    EXPECT_EQ(F().ValueListEditor1->isRowHidden(row), row < 38) << row;
}

TEST_F(ConfigFormTest, NodeAdjustIsAcceptedOnAnEmptySystemAndRefusedOnALiquidOne) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigSystem));
  // Position 2 is the node adjust method. An empty system holds no fluid that is not a gas, so
  // there is nothing to refuse it for.
  Choose("ComboBoxMethodOfSolution", 2);
  EXPECT_EQ(F().WorkingOptions().MethodOfSolution, TMethodOfSolution::CompressibleNodeAdjust);
  EXPECT_EQ(F().WorkingOptions().MethodOfCalculationCompressible,
            TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation);
  // Cancelled, so the second half opens with the method the network had at the start.
  F().ButtonCancel->click();
  F().FinishForm();

  BuildTankLoopNetwork(N());
  ASSERT_TRUE(Open(TConfigTabs::ConfigSystem));
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "Cannot select Compressible Calculation Engine unless all fluids are gas.\r\r");
  Choose("ComboBoxMethodOfSolution", 2);
  // A refused choice has to be undone in two places: the working option keeps its method and the
  // box, which already showed the new one, goes back to position 0.
  EXPECT_EQ(F().WorkingOptions().MethodOfSolution, TMethodOfSolution::LinearTheoryThenNewton);
  EXPECT_EQ(F().ComboBoxMethodOfSolution->currentIndex(), 0);
}

TEST_F(ConfigFormTest, AParameterThatIsNoNumberIsNamedAtOkAndKeepsItsValue) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigSystem));
  // The enumeration value is at once the row in the list and the index into CalculationParameters.
  const int row = NewtonDarcyFromLinearMaxIterationsFinal;
  const double before = N().ConfigOptions.CalculationParameters[row];
  // Written into the cell directly, because the key filter of the cell's editor would drop these
  // letters before OK could see them.
  F().ValueListEditor1->item(row, 1)->setText("abc");
  // A good value in the next row shows that one refused entry does not hold back the others.
  F().ValueListEditor1->item(row + 1, 1)->setText("0.5");
  prompt_.Expect(TMsgDlgType::mtInformation,
                 std::string(CalculationParameterNames[row]) +
                     " value = abc is not valid.\r\rThis parameter value will not be updated.");
  Click("ButtonOK");
  F().FinishForm();
  EXPECT_DOUBLE_EQ(N().ConfigOptions.CalculationParameters[row], before);
  EXPECT_DOUBLE_EQ(N().ConfigOptions.CalculationParameters[row + 1], 0.5);
}

TEST_F(ConfigFormTest, EfficiencyAboveOneIsStoredAsOneAndParametersShowTwelveDecimals) {
  BuildGasNetwork(N());
  N().ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  // The efficiency entry is offered with this equation, as the ASSERT below confirms before the
  // entry is used.
  N().ConfigOptions.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation;
  N().ConfigOptions.CalculationParameters[CompressibleNodeAdjustMinFlowBalanceKgPerSec] = 0.005;
  ASSERT_TRUE(Open(TConfigTabs::ConfigSystem));
  EXPECT_EQ(F().ValueListEditor1->item(CompressibleNodeAdjustMinFlowBalanceKgPerSec, 1)->text(), "0.005000000000");
  ASSERT_TRUE(F().RightEditPipelineEfficiency->isVisibleTo(&F()));
  SetText("RightEditPipelineEfficiency", "1.2");
  // 1.2 is limited to 1.0 in the working options when the text changes, and no box is brought up
  // for it.
  EXPECT_DOUBLE_EQ(F().WorkingOptions().PipelineEfficiencyE, 1.0);
}

// The atmosphere and pipeline efficiency entries, typed into key by key, stop
// a digit beyond what they take with its box, and what they then hold is a
// setting the checks before a solve take.
struct TSettingEntryCase {
  const char* Name;
  const char* Edit;
  TConfigTabs Tab;
  const char* Keys;
  const char* Box;  // the box the last key brings
  const char* Shown;
  // A pointer to a member, so that one test body can read the atmosphere in one case and the
  // efficiency in another.
  double TConfigOptions::*Field;
  double Stored;
};

class ConfigFormSettingEntries : public ConfigFormTest, public ::testing::WithParamInterface<TSettingEntryCase> {};

TEST_P(ConfigFormSettingEntries, TakeWhatTheChecksTake) {
  const TSettingEntryCase& c = GetParam();
  // One set-up serves both entries. The equation brings up the efficiency, and bar a with the
  // absolute reference lets the typed atmosphere be stored without conversion, so 123456 typed is
  // 123456 stored.
  BuildGasNetwork(N());
  N().ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  N().ConfigOptions.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation;
  N().ConfigOptions.PressureReference = TPressureReference::PressureAbsolute;
  N().ConfigOptions.UnitOfPressure = unt_Bar_A;
  ASSERT_TRUE(Open(c.Tab));
  prompt_.Expect(TMsgDlgType::mtInformation, c.Box);
  // Only the last key goes too far. The box comes with that key and the text keeps what was there
  // before it, so the one box queued above must be enough.
  Type(c.Edit, c.Keys);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Find<QLineEdit>(c.Edit)->text().toStdString(), c.Shown);
  Click("ButtonOK");
  EXPECT_TRUE(F().FinishForm());
  EXPECT_DOUBLE_EQ(N().ConfigOptions.*c.Field, c.Stored);
  std::vector<std::string> refusals;
  // Runs the checks made before a solve on what OK has stored. An entry that let through more than
  // they accept would show here as a refusal.
  CheckSystemValues(N(), [&](const std::string& message) { refusals.push_back(message); });
  EXPECT_EQ(refusals, std::vector<std::string>{});
}

// The atmosphere takes six digits before the mark and six after, the efficiency one and three. So
// "1234567" stops at 123456, "1.0000001" at 1.000000, "12" at 1 and "0.0015" at 0.001.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigFormSettingEntries,
    ::testing::Values(
        TSettingEntryCase{"AtmosphereOfSixDigits", "RightEditAtmosphere", TConfigTabs::ConfigUnits, "1234567",
                          kMaxPreDecimalDigitsReached, "123456", &TConfigOptions::Atmosphere_bar_a, 123456},
        TSettingEntryCase{"AtmosphereOfSixDecimals", "RightEditAtmosphere", TConfigTabs::ConfigUnits, "1.0000001",
                          kMaxPostDecimalDigitsReached, "1.000000", &TConfigOptions::Atmosphere_bar_a, 1},
        TSettingEntryCase{"EfficiencyOfOneDigit", "RightEditPipelineEfficiency", TConfigTabs::ConfigSystem, "12",
                          kMaxPreDecimalDigitsReached, "1", &TConfigOptions::PipelineEfficiencyE, 1},
        TSettingEntryCase{"EfficiencyOfThreeDecimals", "RightEditPipelineEfficiency", TConfigTabs::ConfigSystem,
                          "0.0015", kMaxPostDecimalDigitsReached, "0.001", &TConfigOptions::PipelineEfficiencyE,
                          0.001}),
    [](const ::testing::TestParamInfo<TSettingEntryCase>& info) { return std::string(info.param.Name); });

TEST_F(ConfigFormTest, TheEquationsButtonOpensTheGuideOrSaysItIsMissing) {
  BuildGasNetwork(N());
  N().ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  ASSERT_TRUE(Open(TConfigTabs::ConfigSystem));
  // The guide does not exist yet, so the first click has to bring the message and open nothing.
  prompt_.Expect(
      TMsgDlgType::mtInformation,
      std::string("Cannot find Corvane Compressible Equations PDF file. Please report to ") + kSupportEmailAddress);
  Click("BitBtnCompressibleFlowEquations");
  EXPECT_TRUE(desktop_.Files.empty());
  const std::filesystem::path guide = temp_.Path() / "CorvaneCompressibleEquations.pdf";
  // The stream is a temporary and is closed at the end of the statement, so the file is on disk
  // before the second click.
  std::ofstream(guide) << "%PDF-1.4";
  Click("BitBtnCompressibleFlowEquations");
  EXPECT_EQ(desktop_.Files, (std::vector<std::string>{guide.string()}));
}

// ---- Pipe data ----

TEST_F(ConfigFormTest, AValveCopiedOntoTwoAdjoiningPipesWaitsForIgnoreWarnings) {
  BuildTankLoopNetwork(N());
  // The count alone makes the default pipe one that has a valve to copy.
  N().ConfigOptions.DefaultPipe->FlowControlCount = 1;
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  // Rows 0 and 1 are pipes 1 and 2, which meet at a node. A valve on both is what the copy warns
  // about.
  Tick(F().CheckListPipes, 0, true);
  Tick(F().CheckListPipes, 1, true);
  prompt_.ExpectContaining(TMsgDlgType::mtInformation,
                           "Validation of the copy control valve operation has generated warnings.");
  Click("BitBtnCopyControlValve");
  // The copy is held back while the log is shown, so pipe 1 has no valve yet. The Proceed button
  // further down carries it out on both pipes.
  EXPECT_EQ(N().GetPipe(1).FlowControlCount, 0);
  EXPECT_TRUE(F().PanelConfigCopyLog->isVisibleTo(&F()));
  EXPECT_EQ(F().CopyLogLines().front(), config_copy::kAdjoiningValvesSection);
  EXPECT_EQ(F().CopyLogLines().size(), 3u);

  // The log on the clipboard, each line ended by a line feed.
  prompt_.Expect(TMsgDlgType::mtInformation, "Warning log has been copied to the clipboard.\r\r");
  Click("ButtonCopyLogToClipboard");
  std::string expected;
  for (const std::string& line : F().CopyLogLines()) expected += line + "\n";
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);

  Click("ButtonProceedCopyControlValve");
  EXPECT_EQ(N().GetPipe(1).FlowControlCount, 1);
  EXPECT_EQ(N().GetPipe(2).FlowControlCount, 1);
  EXPECT_FALSE(F().PanelConfigCopyLog->isVisibleTo(&F()));
}

// A copy onto the ticked pipes never leaves one with an orifice it uses in
// the calculation that does not fit it: a diameter below a pipe's orifice,
// or an orifice wider than a pipe, is refused for every ticked pipe with the
// item dialogs' message, and nothing is copied; without that pipe the copy
// goes ahead.
TEST_F(ConfigFormTest, ACopyNeverLeavesAPipeWithAnOrificeThatDoesNotFit) {
  BuildTankLoopNetwork(N());
  N().ConfigOptions.UnitOfDiameter = unt_mm;
  TPipe& carrier = N().GetPipe(1);
  carrier.SetName("Carrier");
  carrier.ComponentPressureCount = 1;
  // The rule covers an orifice the calculation uses, so this flag has to be set for the copy to be
  // refused.
  carrier.ComponentPressureUseInCalc = true;
  carrier.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  carrier.ComponentPressure->Orifice.D0_m = 0.05;
  carrier.ComponentPressure->Orifice.D0_DisplayUnit = unt_mm;
  // The builder gives pipes 1 and 2 the same bore, so this one value serves to check both.
  const double bore = carrier.InnerDiameter_m;
  TPipe& defaults = *N().ConfigOptions.DefaultPipe;
  // 40 mm is narrower than the 50 mm orifice of pipe 1, while pipe 2 has no orifice and can take
  // it.
  defaults.InnerDiameter_m = 0.04;
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  // Both pipes are ticked, one that could take the diameter and one that could not. Pipe 2 keeping
  // its bore shows that the whole set is checked before the first pipe is written.
  Tick(F().CheckListPipes, 1, true);
  Tick(F().CheckListPipes, 0, true);
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "The copy would leave pipe 1, Carrier, with an orifice that does not fit it, which the calculation "
                 "refuses. Nothing has been copied.\r\rThe pipe's orifice is 50.000 mm across: the inside diameter "
                 "cannot be less than the orifice diameter.\r\rPlease reset the inside diameter to 50.000 mm or more, "
                 "or make the orifice smaller first.");
  Click("BitBtnCopyInternalDiameter");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(N().GetPipe(1).InnerDiameter_m, bore);
  EXPECT_EQ(N().GetPipe(2).InnerDiameter_m, bore);
  // With pipe 1 out of the set the same copy goes ahead and changes pipe 2 alone.
  Tick(F().CheckListPipes, 0, false);
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "The Internal Pipe Diameter values have been copied to the selected pipes.");
  Click("BitBtnCopyInternalDiameter");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(N().GetPipe(1).InnerDiameter_m, bore);
  EXPECT_DOUBLE_EQ(N().GetPipe(2).InnerDiameter_m, 0.04);
}

// Copy Pump and Copy All Pipe Data never put on the ticked pipes a curve pump
// whose running impeller lies beyond its range (the default pipe may hold one
// set from such a pipe, or read from a defaults file): the pump dialog's
// message, and nothing is copied.
TEST_F(ConfigFormTest, ACopiedPumpIsHeldToThePumpDialogsRanges) {
  BuildTankLoopNetwork(N());
  TPipe& defaults = *N().ConfigOptions.DefaultPipe;
  defaults.PumpCount = 1;
  // Leaves the pump with a running impeller of 999 mm against a range of 160 to 219 mm, the
  // numbers that come back in the refusal.
  testing::RunBeyondItsImpellerRange(*defaults.Pump);
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  Tick(F().CheckListPipes, 0, true);
  const std::string refusal =
      "The default pipe's pump, P-101, cannot be copied: the pump data dialog does not save a pump with its speed and "
      "impeller data, and the calculation refuses it. Nothing has been copied.\r\rThe pump's running Impeller "
      "Diameter must be between the Min Impeller size and the Max Impeller size.\r\rRunning Impeller Diameter "
      "999.000 mm; Min 160.000 mm, Max 219.000 mm.";
  // Both buttons would put the pump on the pipe, so both have to refuse it. The box is queued
  // again in each pass because one expectation answers one question.
  for (const char* button : {"BitBtnCopyPump", "BitBtnCopyAllPipeData"}) {
    prompt_.Expect(TMsgDlgType::mtInformation, refusal);
    Click(button);
    EXPECT_TRUE(prompt_.AllAnswered()) << button;
    EXPECT_EQ(N().GetPipe(1).PumpCount, 0) << button;
  }
}

TEST_F(ConfigFormTest, ClosingAClosedPipeOnlyLogsIt) {
  BuildTankLoopNetwork(N());
  // Closes pipe 3 before the opening, so the dialog already lists it as closed.
  N().RemoveNodeLinkAddClosedPipeLink(3);
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  // Closed pipes are listed after the open ones, which puts the only closed pipe in the last row.
  const int last = F().CheckListPipes->count() - 1;
  EXPECT_TRUE(F().CheckListPipes->item(last)->text().startsWith("Closed: 3, "));
  Tick(F().CheckListPipes, last, true);
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "None of the selected pipes have been set to 'closed'.\r\rView the error log for further details.");
  Click("BitBtnClosePipes");
  EXPECT_EQ(F().CopyLogLines().front(), config_copy::kAlreadyClosedLine);
  // There is no copy left to go on with or to give up, so the log's Cancel button reads OK.
  EXPECT_EQ(F().ButtonCopyLogCancel->text(), "OK");
}

// Open Pipes leaves closed each ticked pipe whose length no open pipe may
// have, whatever the other ticked pipes do, and names it with why in the
// error log; the others open. Ticked and clicked as a person does.
struct TOpenPipesLengthCase {
  const char* Name;
  double Length_m;
  // Pipe 1 is closed too but has a usable length. When it is ticked as well, the message speaks of
  // a subset and no longer of none.
  bool TickAnOpenablePipeToo;
  // The reason as the log gives it after the pipe's description; the test adds the colon before it
  // and the period after it.
  const char* Objection;
  const char* Message;
};

void PrintTo(const TOpenPipesLengthCase& c, std::ostream* os) { *os << c.Name; }

class OpenPipesLength : public ConfigFormTest, public ::testing::WithParamInterface<TOpenPipesLengthCase> {
 protected:
  // A click on the item's tick box.
  void ClickTick(QListWidget* list, int row) {
    // The rectangle is in the viewport's coordinates, so the click goes to the viewport. The tick
    // box sits at the left end of the row, hence 10 pixels in from the left at half the row's
    // height.
    const QRect item = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(item.left() + 10, item.center().y()));
  }
};

TEST_P(OpenPipesLength, KeepsThePipeClosedAndSaysWhy) {
  const TOpenPipesLengthCase& c = GetParam();
  BuildTankLoopNetwork(N());
  N().ConfigOptions.UnitOfLength = unt_m;
  N().GetPipe(3).SetName("Spool");
  // Given in metres: 1e-9 m is 0.000001 mm and so below the limit of 0.001 mm, and 2e6 m is above
  // the limit of 1000000 m.
  N().GetPipe(3).Length_m = c.Length_m;
  // Both pipes are closed before the opening, so the list ends with pipe 1 and then pipe 3, the
  // order the row numbers below rely on.
  N().RemoveNodeLinkAddClosedPipeLink(1);
  N().RemoveNodeLinkAddClosedPipeLink(3);
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  QListWidget* list = F().CheckListPipes;
  const int last = list->count() - 1;
  ASSERT_TRUE(list->item(last)->text().startsWith("Closed: 3, "));
  ClickTick(list, last);
  ASSERT_EQ(list->item(last)->checkState(), Qt::Checked);
  if (c.TickAnOpenablePipeToo) {
    ASSERT_TRUE(list->item(last - 1)->text().startsWith("Closed: 1, "));
    ClickTick(list, last - 1);
  }
  prompt_.Expect(TMsgDlgType::mtInformation, c.Message);
  QTest::mouseClick(Find<QPushButton>("BitBtnOpenPipes"), Qt::LeftButton);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(N().IsPipeClosed(3));
  // The refused length is left as it is; the dialog does not correct it to one that would be
  // accepted.
  EXPECT_EQ(N().GetPipe(3).Length_m, c.Length_m);
  // Pipe 1 opens exactly when it was ticked, so the refusal of pipe 3 holds back no other pipe.
  EXPECT_EQ(N().IsPipeClosed(1), !c.TickAnOpenablePipeToo);
  // The whole log is compared, a heading and one line, so pipe 1 must not be named in it when it
  // was opened.
  EXPECT_EQ(F().CopyLogLines(), (std::vector<std::string>{config_copy::kOpenLengthSection,
                                                          "  " + N().ConfigPipeDescription(3, N().ConfigOptions) +
                                                              ": " + c.Objection + "."}));
  EXPECT_TRUE(F().PanelConfigCopyLog->isVisibleTo(&F()));
  EXPECT_EQ(F().LabelConfigCopyLogErrorTitle->text(), "Open Pipes Error Log");
  EXPECT_EQ(F().ButtonCopyLogCancel->text(), "OK");
}

// A length of zero is tried alone and beside a pipe that can open, which tells the two messages
// apart. The other two cases stand for the lower and the upper limit.
INSTANTIATE_TEST_SUITE_P(
    Lengths, OpenPipesLength,
    ::testing::Values(
        TOpenPipesLengthCase{"NoneAlone", 0, false,
                             "its length is zero, and an open pipe must have a length greater than zero",
                             "None of the selected pipes have been set to 'open'.\r\rView the error log for further "
                             "details."},
        TOpenPipesLengthCase{"NoneBesideAnother", 0, true,
                             "its length is zero, and an open pipe must have a length greater than zero",
                             "A subset of the selected pipes have been set to 'open'.\r\rView the error log for "
                             "further details."},
        TOpenPipesLengthCase{"ANanometre", 1e-9, true,
                             "its length is below 0.001 mm, and an open pipe must have a length of 0.001 mm or more",
                             "A subset of the selected pipes have been set to 'open'.\r\rView the error log for "
                             "further details."},
        TOpenPipesLengthCase{"TwoThousandKilometres", 2e6, false,
                             "its length is 1000000.0000 m or more, and an open pipe must have a length below "
                             "1000000.0000 m",
                             "None of the selected pipes have been set to 'open'.\r\rView the error log for further "
                             "details."}),
    [](const ::testing::TestParamInfo<TOpenPipesLengthCase>& info) { return info.param.Name; });

// What the dialog reports to the main window as it goes: a tick selects the
// pipe on the drawing, a copy writes the ticked pipes.
TEST_F(ConfigFormTest, ATickReportsTheSelectionAndACopyTheWrittenPipes) {
  BuildTankLoopNetwork(N());
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  Tick(F().CheckListPipes, 0, true);
  EXPECT_EQ(main_->Changes, std::vector<TChange>{TChange::Selection});
  prompt_.Expect(TMsgDlgType::mtInformation, "The Pipe Length values have been copied to the selected pipes.");
  Click("BitBtnCopyLength");
  // The list is kept from the start of the test, so the copy adds one Data after the tick's
  // Selection and reports nothing else.
  EXPECT_EQ(main_->Changes, (std::vector<TChange>{TChange::Selection, TChange::Data}));
}

TEST_F(ConfigFormTest, WithAPumpOnTheDefaultPipeTheValveButtonRefuses) {
  N().ConfigOptions.DefaultPipe->PumpCount = 1;
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "A control cannot be added because a pump already exists on the default pipe.");
  Click("BitBtnFlowControls");
  // The refusal comes before the valve dialog is opened, so no answer is prepared for it.
  EXPECT_TRUE(valves_.Calls.empty());
}

// New pipes are drawn with the default pipe, and the validation refuses an
// open pipe of no length or bore: neither entry keeps a zero, and leaving the
// entry (Return) says so and shows the kept value again. A value below one
// unit, typed through its zero, is kept.
TEST_F(ConfigFormTest, AZeroLengthOrInsideDiameterIsRefusedWhenTheEntryIsLeft) {
  N().ConfigOptions.UnitOfLength = unt_m;
  N().ConfigOptions.UnitOfDiameter = unt_mm;
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  // A reference to the pipe the dialog is working on, so the checks below see what each key has
  // done without an OK.
  const TPipe& pipe = F().WorkingDefaultPipe();
  const double diameter = pipe.InnerDiameter_m;
  const double length = pipe.Length_m;
  const QString shownDiameter = Find<QLineEdit>("RightEditPipeDiameter")->text();
  const QString shownLength = Find<QLineEdit>("RightEditPipeLength")->text();
  Type("RightEditPipeDiameter", "0");
  // No box yet, since this zero may be the start of "0.5". The working pipe just does not take it;
  // the refusal waits until Return leaves the entry.
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, diameter);
  prompt_.Expect(TMsgDlgType::mtInformation, kDefaultPipeDiameterZeroMessage);
  QTest::keyClick(Find<QLineEdit>("RightEditPipeDiameter"), Qt::Key_Return);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Find<QLineEdit>("RightEditPipeDiameter")->text(), shownDiameter);
  // A zero written with decimals counts as a zero too.
  Type("RightEditPipeLength", "0.000");
  EXPECT_DOUBLE_EQ(pipe.Length_m, length);
  prompt_.Expect(TMsgDlgType::mtInformation, kDefaultPipeLengthZeroMessage);
  QTest::keyClick(Find<QLineEdit>("RightEditPipeLength"), Qt::Key_Return);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Find<QLineEdit>("RightEditPipeLength")->text(), shownLength);
  Type("RightEditPipeDiameter", "150");
  // 150 mm is stored as 0.15 m.
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, 0.15);
  // Typed key by key, this passes through "0" and "0." on its way to 0.5. A refusal at the first
  // key would make such a length impossible to enter.
  Type("RightEditPipeLength", "0.5");
  QTest::keyClick(Find<QLineEdit>("RightEditPipeLength"), Qt::Key_Return);
  EXPECT_DOUBLE_EQ(pipe.Length_m, 0.5);
  // A roughness of zero is one the checks take.
  Type("RightEditPipeRoughness", "0");
  QTest::keyClick(Find<QLineEdit>("RightEditPipeRoughness"), Qt::Key_Return);
  EXPECT_EQ(pipe.InnerRoughness_m, 0.0);
  // Two boxes in all, for the zero diameter and the zero length. Neither the 0.5 nor the roughness
  // of zero has brought a third.
  EXPECT_EQ(prompt_.Asked().size(), 2u);
}

// A zero still in an entry when OK, "Save As Default Options", another tab
// or a copy button is pressed is refused there as when the entry is left:
// the dialog stays open, nothing is saved or copied, and the entry shows the
// kept value; the next press goes on with it.
TEST_F(ConfigFormTest, AZeroStillTypedIsRefusedByOkSaveACopyAndAnotherTab) {
  BuildTankLoopNetwork(N());
  N().GetPipe(2).Selected = true;
  const double before = N().GetPipe(2).Length_m;
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  const double length = F().WorkingDefaultPipe().Length_m;
  const QString shown = Find<QLineEdit>("RightEditPipeLength")->text();

  Type("RightEditPipeLength", "0");
  prompt_.Expect(TMsgDlgType::mtInformation, kDefaultPipeLengthZeroMessage);
  // click() does not move the focus to the button, so the entry is not left by it. The refusal has
  // to come from the copy itself.
  Click("BitBtnCopyLength");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(N().GetPipe(2).Length_m, before);

  // Typed anew for each button, because every refusal puts the kept value back into the entry.
  Type("RightEditPipeLength", "0");
  // Saving asks for its confirmation first and then checks the entries, so the refusal is the
  // second box of the one click.
  prompt_.Expect(TMsgDlgType::mtConfirmation, SaveDefaultsConfirmation(), TModalResult::mrOk);
  prompt_.Expect(TMsgDlgType::mtInformation, kDefaultPipeLengthZeroMessage);
  Click("ButtonSaveAsDefaults");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "ConfigOptions00155D0A1B2C.defaults"));

  Type("RightEditPipeDiameter", "0");
  prompt_.Expect(TMsgDlgType::mtInformation, kDefaultPipeDiameterZeroMessage);
  F().TabControlConfigOptions->tabBarClicked(1);
  EXPECT_TRUE(prompt_.AllAnswered());
  // The next entry is on the pipe data tab, so that tab is brought up whichever one the refusal
  // has left showing.
  F().TabControlConfigOptions->tabBarClicked(2);

  Type("RightEditPipeLength", "0");
  prompt_.Expect(TMsgDlgType::mtInformation, kDefaultPipeLengthZeroMessage);
  Click("ButtonOK");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_FALSE(F().OkFlag());
  EXPECT_EQ(Find<QLineEdit>("RightEditPipeLength")->text(), shown);
  // The entry shows the kept length again, so the second press finds nothing to refuse and stores
  // that length.
  Click("ButtonOK");
  EXPECT_TRUE(F().FinishForm());
  EXPECT_DOUBLE_EQ(N().ConfigOptions.DefaultPipe->Length_m, length);
  EXPECT_GT(N().ConfigOptions.DefaultPipe->InnerDiameter_m, 0);
}

// A default pipe that holds a zero (from a file) is not refused unless a
// value was typed over it: the dialog's tabs still change and close with OK,
// also after a change of the length unit.
TEST_F(ConfigFormTest, ADefaultPipeHeldAtZeroLengthStillClosesWithOk) {
  N().ConfigOptions.DefaultPipe->Length_m = 0;
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  F().TabControlConfigOptions->tabBarClicked(1);
  F().TabControlConfigOptions->tabBarClicked(2);
  Click("ButtonOK");
  EXPECT_TRUE(F().OkFlag());
  EXPECT_TRUE(prompt_.Asked().empty());
  // A length the metres' three decimals show as "0.000" is no zero typed
  // once the unit is millimetres.
  N().ConfigOptions.UnitOfLength = unt_m;
  N().ConfigOptions.DefaultPipe->Length_m = 0.0004;
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  EXPECT_EQ(Find<QLineEdit>("RightEditPipeLength")->text(), "0.000");
  F().TabControlConfigOptions->tabBarClicked(1);
  // Position 1 is millimetres. The stored 0.0004 m is 0.4 mm, so the entry that read "0.000" now
  // reads "0.400".
  Choose("ComboBoxLengthUnits", 1);
  F().TabControlConfigOptions->tabBarClicked(2);
  EXPECT_EQ(Find<QLineEdit>("RightEditPipeLength")->text(), "0.400");
  Click("ButtonOK");
  EXPECT_TRUE(F().OkFlag());
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(ConfigFormTest, TheItemButtonsOpenTheirDialogsOnTheWorkingPipe) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  // The stub dialogs answer from these lists, and true stands for a dialog closed with OK.
  components_.Answers = {true};
  Click("BitBtnComponents");
  valves_.Answers = {true};
  // Plays the edit a person would make in the valve dialog: the stub passes it the valve the
  // dialog is working on.
  valves_.WriteBack = [](TFlowControl& valve) { valve.ControlType = TControlType::PRV; };
  // Queued early, but it belongs to the click on the pump button, by which time the working pipe
  // already has its valve.
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "A pump cannot be added because a control valve already exists on the default pipe.");
  Click("BitBtnFlowControls");
  Click("BitBtnPumps");
  Click("BitBtnPipeFittings");
  EXPECT_EQ(components_.Calls, (std::vector<std::string>{"OpenForm -999"}));
  EXPECT_EQ(valves_.Calls, (std::vector<std::string>{"OpenForm -999"}));
  EXPECT_EQ(fittings_.Calls.size(), 1u);
  // The buttons show how many items the working pipe has, so an accepted dialog is seen in the
  // caption at once.
  EXPECT_EQ(F().BitBtnComponents->text(), "1");
  EXPECT_EQ(F().BitBtnFlowControls->text(), "1");
  EXPECT_EQ(F().WorkingDefaultPipe().FlowControl.ControlType, TControlType::PRV);
  // The network's default pipe takes them only at OK.
  EXPECT_EQ(N().ConfigOptions.DefaultPipe->FlowControlCount, 0);
  Click("ButtonOK");
  F().FinishForm();
  EXPECT_EQ(N().ConfigOptions.DefaultPipe->FlowControlCount, 1);
  EXPECT_EQ(N().ConfigOptions.DefaultPipe->ComponentPressureCount, 1);
}

TEST_F(ConfigFormTest, ThePumpSizeAndMaterialButtonsWorkOnTheWorkingPipe) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigDefaults));
  pumpForm_.Answers = {true};
  pumpForm_.WriteBack = [](TPumpEdit& edit) { edit.Pump.Name = "Duty"; };
  Click("BitBtnPumps");
  EXPECT_EQ(pumpForm_.Calls, (std::vector<std::string>{"OpenForm -999 0"}));
  EXPECT_EQ(F().BitBtnPumps->text(), "1");
  EXPECT_EQ(F().WorkingDefaultPipe().Pump->Name, "Duty");
  // Accepting the pump also switches it on for the calculation, without a further step in this
  // dialog.
  EXPECT_TRUE(F().WorkingDefaultPipe().PumpUseInCalc);

  // Two answers, because the material and the diameter button open the same dialog. The last
  // argument tells them apart: 1 for the material and 0 for the diameter.
  sizes_.Answers = {true, true};
  sizes_.WriteBack = [](TPipeSizeEdit& size) { size.Material = "Copper"; };
  Click("BitBtnPipeMaterial");
  Click("BitBtnPipeDiameter");
  // Metric: the diameter unit is millimetres.
  EXPECT_EQ(sizes_.Calls, (std::vector<std::string>{"OpenPipeDiameterManager 0 1 1", "OpenPipeDiameterManager 0 1 0"}));
  EXPECT_EQ(F().LabelPipeMaterial->text(), "Copper");
  // Still the network's own pipe: the material reaches it with OK and not when the size dialog
  // closes.
  EXPECT_NE(N().ConfigOptions.DefaultPipe->Material, "Copper");
  Click("ButtonOK");
  F().FinishForm();
  EXPECT_EQ(N().ConfigOptions.DefaultPipe->Material, "Copper");
  EXPECT_EQ(N().ConfigOptions.DefaultPipe->PumpCount, 1);
}

// ---- Node data ----

TEST_F(ConfigFormTest, AMassDemandOnATankAndAJointSetsTheJointAndLogsTheTank) {
  const TTankLoopIds ids = BuildTankLoopNetwork(N());
  ASSERT_TRUE(Open(TConfigTabs::ConfigNodes));
  // The demand typed below is read by this choice: with mass flow the 5 is in kg/sec and goes to
  // the mass field of the node.
  EXPECT_EQ(F().ComboBoxFlowType->currentText(), "Mass Flow");
  Tick(F().CheckListNodes, 0, true);  // the tank
  Tick(F().CheckListNodes, 1, true);  // J2
  SetText("RightEditDemandIn", "5");
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "The demand in flow of " + FormatValue(GetUnitPostDecimalPlaces(unt_kg_sec), 5.0) +
                     " kg/sec has been copied to a subset of the selected nodes.\r\rView the error log for further "
                     "details.");
  Click("BitBtnCopyDemandIn");
  EXPECT_DOUBLE_EQ(N().GetNode(ids.J2).JointSupply_kgs, 5.0);
  // A tank takes no demand. It is passed over and logged while the joint in the same set is still
  // written.
  EXPECT_DOUBLE_EQ(N().GetNode(ids.Tank).JointSupply_kgs, 0.0);
  EXPECT_EQ(F().CopyLogLines().front(), config_copy::kNodeDemandLine);
}

// A node copy that changes no node is shown again without being an edit;
// one that writes a node reports it written.
TEST_F(ConfigFormTest, ANodeCopyReportsAWriteOnlyWhenANodeChanged) {
  const TTankLoopIds ids = BuildTankLoopNetwork(N());
  ASSERT_TRUE(Open(TConfigTabs::ConfigNodes));
  Tick(F().CheckListNodes, 0, true);  // the tank
  SetText("RightEditDemandIn", "5");
  prompt_.ExpectContaining(TMsgDlgType::mtInformation, "has NOT been copied to the selected nodes.");
  Click("BitBtnCopyDemandIn");
  // The tick gives Selection. The copy that wrote nothing gives View, so the window can show
  // itself again without treating the network as edited.
  EXPECT_EQ(main_->Changes, (std::vector<TChange>{TChange::Selection, TChange::View}));
  Tick(F().CheckListNodes, 1, true);  // J2
  prompt_.ExpectContaining(TMsgDlgType::mtInformation, "has been copied to a subset of the selected nodes.");
  Click("BitBtnCopyDemandIn");
  EXPECT_DOUBLE_EQ(N().GetNode(ids.J2).JointSupply_kgs, 5.0);
  // The list still begins with the first tick; the last two entries belong to the second tick and
  // the copy that wrote J2.
  EXPECT_EQ(main_->Changes,
            (std::vector<TChange>{TChange::Selection, TChange::View, TChange::Selection, TChange::Data}));
}

// The demands' one sign rule: a flow into the network at a joint is its
// in-flow. The demand entries take no minus sign, and a negative demand put
// there otherwise (pasted past the keys) is refused with nothing changed.
TEST_F(ConfigFormTest, ANegativeDemandIsNotCopied) {
  const TTankLoopIds ids = BuildTankLoopNetwork(N());
  ASSERT_TRUE(Open(TConfigTabs::ConfigNodes));
  Tick(F().CheckListNodes, 1, true);  // J2
  auto* out = Find<QLineEdit>("RightEditDemandOut");
  out->setFocus();
  out->selectAll();
  QTest::keyClicks(out, "-2");
  // The key filter drops the minus and lets the 2 through, so typing alone cannot bring a negative
  // demand to the copy.
  EXPECT_EQ(out->text().toStdString(), "2");
  // Goes past the key filter, so that the copy's own check is the one to refuse the value.
  SetText("RightEditDemandOut", "-2");
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "A demand flow cannot be negative: a flow into the network at a joint is its in-flow.\r\rNo node "
                 "has been changed.");
  Click("BitBtnCopyDemandOut");
  // Both fields are looked at, mass and volume, so nothing may have been written in either form.
  EXPECT_EQ(N().GetNode(ids.J2).JointDischarge_kgs, 0.0);
  EXPECT_EQ(N().GetNode(ids.J2).JointDischarge_m3s, 0.0);
}

TEST_F(ConfigFormTest, TheImageIndexStepsAround) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigNodes));
  std::vector<int> seen;
  for (int i = 0; i < 2; ++i) {
    Click("UpDown1Down");
    seen.push_back(F().ImageNodeSymbol->property("NodeImageIndex").toInt());
  }
  // The index runs from 0 to 5 and starts at 0: the first step down goes round to 5 and the second
  // to 4.
  EXPECT_EQ(seen, (std::vector<int>{5, 4}));
  Click("UpDown1Up");
  Click("UpDown1Up");
  Click("UpDown1Up");
  // Three steps up from 4 go to 5, round to 0 and on to 1.
  EXPECT_EQ(F().ImageNodeSymbol->property("NodeImageIndex").toInt(), 1);
}

TEST_F(ConfigFormTest, AnElevationThatIsNoNumberIsRefusedWithoutAClosingMessage) {
  BuildTankLoopNetwork(N());
  ASSERT_TRUE(Open(TConfigTabs::ConfigNodes));
  Tick(F().CheckListNodes, 1, true);
  // Set without the textEdited signal, so the dialog meets this text only when the copy button
  // reads the entry.
  F().RightEditJointElevation->setText("abc");
  // The only box queued. The message that closes other copies must not follow a refused elevation.
  prompt_.Expect(TMsgDlgType::mtInformation, "The Elevation value did not convert to a valid number.\r\r ");
  Click("BitBtnCopyNodeElevation");
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(ConfigFormTest, AMixedSystemOffersMassFlowAlone) {
  testing::TNetworkBuilder b(N());
  b.SetFluid(2, testing::NaturalGas());
  const int j1 = b.Joint(0, 0), j2 = b.Joint(100, 0), j3 = b.Joint(200, 0);
  b.Pipe(j1, j2);
  // The last argument puts this pipe on fluid 2, the natural gas, while the pipe before it keeps
  // the builder's own fluid. That makes the system a mixed one.
  b.Pipe(j2, j3, 10, 0.1, 4.6e-5, 2);
  ASSERT_TRUE(Open(TConfigTabs::ConfigNodes));
  EXPECT_EQ(F().ComboBoxFlowType->count(), 1);
  EXPECT_EQ(F().ComboBoxFlowType->itemText(0), "Mass Flow");
}

// ---- Labels, results colours, editor ----

TEST_F(ConfigFormTest, LabelsOpenFromTheOptionsAndOkKeepsThem) {
  N().ConfigOptions.ShowPumpName = true;
  ASSERT_TRUE(Open(TConfigTabs::ConfigDrawing));
  EXPECT_TRUE(Find<QCheckBox>("CheckBoxShowPumpName")->isChecked());
  Choose("ComboBoxTextSize", 3);
  Click("ButtonOK");
  F().FinishForm();
  EXPECT_TRUE(N().ConfigOptions.ShowPumpName);
  // Position 3 stands for a text size of 10. The demand text and the label spacing follow from the
  // one choice, as 11 and 14, so they need no entries of their own.
  EXPECT_EQ(N().ConfigOptions.DefaultTextSize, 10);
  EXPECT_EQ(N().ConfigOptions.DemandTextSize, 11);
  EXPECT_EQ(N().ConfigOptions.NodeLabelSpacingY, 14);
}

TEST_F(ConfigFormTest, APaperSizeForThePumpSheetChangesOnlyIt) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigDrawing));
  // Assigned through the reference to the main window's flag. It starts false, so a choice that
  // sets it can be told from one that leaves it alone.
  main_->ReportPaperSizeFromConfig() = false;
  const TPDFDocumentTypePaperSize before = F().WorkingOptions().PDFDocumentTypePaperSize;
  Choose("ComboBoxPDFDocumentType", 1);
  Choose("ComboBoxPaperSize", 3);  // A3
  EXPECT_EQ(F().WorkingOptions().PDFDocumentTypePaperSize[1], TPaperSize::PaperSizeA3);
  EXPECT_EQ(F().WorkingOptions().PDFDocumentTypePaperSize[0], before[0]);
  EXPECT_EQ(F().WorkingOptions().PDFDocumentTypePaperSize[2], before[2]);
  // Only a paper size for document type 0 sets the flag; the choice for type 1 leaves it false.
  EXPECT_FALSE(main_->ReportPaperSizeFromConfig());
  Choose("ComboBoxPDFDocumentType", 0);
  Choose("ComboBoxPaperSize", 4);
  EXPECT_TRUE(main_->ReportPaperSizeFromConfig());
}

TEST_F(ConfigFormTest, SampleOneAndTheColourDialog) {
  N().ConfigOptions.UseResultsColors = true;
  ASSERT_TRUE(Open(TConfigTabs::ConfigResults));
  Choose("ComboBoxSetColors", 1);
  EXPECT_EQ(F().WorkingOptions().ResultsColor1, 0x0000FFu);
  EXPECT_EQ(F().WorkingOptions().ResultsColor2, 0x00FFFFu);
  EXPECT_EQ(F().WorkingOptions().ResultsColor3, 0x00FF00u);
  // The first answer is a cancelled colour dialog, which must leave the colour as it was. The one
  // colour below belongs to the second answer.
  colours_.Answers = {false, true};
  colours_.Colors = {0x123456};
  Click("ButtonLowColor");
  EXPECT_EQ(F().WorkingOptions().ResultsColor1, 0x0000FFu);
  Click("ButtonLowColor");
  EXPECT_EQ(F().WorkingOptions().ResultsColor1, 0x123456u);
  Click("ButtonOK");
  F().FinishForm();
  EXPECT_EQ(N().ConfigOptions.ResultsColor1, 0x123456u);
}

TEST_F(ConfigFormTest, ADoubleClickOnVelocityClosesAsOk) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigResults));
  QListWidget* list = F().ListBoxResultsColorItems;
  int velocity = -1;
  // The row is looked up in the order the list is built from, so another order of the items would
  // not break this test.
  for (int row = 0; row < list->count(); ++row)
    if (TNetwork::ResultsColorItems.Order[static_cast<std::size_t>(row)] == TResultsColorItemEnum::ResultsVelocity)
      velocity = row;
  ASSERT_GE(velocity, 0);
  // The double click alone both chooses the item and accepts the dialog; ButtonOK is not pressed.
  emit list->itemDoubleClicked(list->item(velocity));
  EXPECT_TRUE(F().OkFlag());
  F().FinishForm();
  EXPECT_EQ(N().ConfigOptions.ResultsColorItem, TResultsColorItemEnum::ResultsVelocity);
}

TEST_F(ConfigFormTest, TheColourKeySwitchIsUndoneByCancel) {
  N().ConfigOptions.UseResultsColors = false;
  N().ConfigOptions.ShowResultsColorKey = false;
  ASSERT_TRUE(Open(TConfigTabs::ConfigResults));
  F().RadioButtonUseResultsColors->click();
  // Switching the results colours on turns their key on with them, but only in the working copy.
  // Cancel then has two options to leave unchanged in the network.
  EXPECT_TRUE(F().WorkingOptions().ShowResultsColorKey);
  F().ButtonCancel->click();
  EXPECT_FALSE(F().FinishForm());
  EXPECT_FALSE(N().ConfigOptions.ShowResultsColorKey);
  EXPECT_FALSE(N().ConfigOptions.UseResultsColors);
}

TEST_F(ConfigFormTest, InSelectionModeTheGridButtonsAreDisabledWithTheirNote) {
  // Set before the opening, when the dialog decides whether the grid may be changed.
  main_->SelectionMode = true;
  ASSERT_TRUE(Open(TConfigTabs::ConfigEditor));
  EXPECT_FALSE(F().RadioButtonStandardGrid->isEnabled());
  EXPECT_FALSE(F().RadioButtonIsometricGrid->isEnabled());
  EXPECT_TRUE(F().LabelGridNote->isVisibleTo(&F()));
}

TEST_F(ConfigFormTest, AChangedGridSwitchesTheDrawingModeAtOk) {
  ASSERT_TRUE(Open(TConfigTabs::ConfigEditor));
  F().RadioButtonIsometricGrid->click();
  Click("ButtonOK");
  F().FinishForm();
  // Exactly one call in all, so the radio button and OK do not both switch the drawing.
  EXPECT_EQ(main_->Calls, (std::vector<std::string>{"SetIsometricDrawingMode"}));
}

// The dialog keeps one size whichever tab it opens on and whichever tabs
// are shown after, and on every tab each text shows whole; it fits the work
// area of a small screen.
TEST_F(ConfigFormTest, EveryTabShowsItsTextsWholeInOneDialogSize) {
  TScriptedPrompt loading;
  // Loading may ask questions of its own. A separate prompt answers them, so none of them touches
  // the expectations in prompt_.
  loading.AnswerEverything = true;
  ASSERT_TRUE(N().LoadSystemFile(
      std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "ExampleSystems" / "General_LoopedWaterDistribution.cvn",
      loading));
  QSize first;
  for (const TConfigTabs opening : {TConfigTabs::ConfigUnits, TConfigTabs::ConfigDrawing, TConfigTabs::ConfigEditor}) {
    ASSERT_TRUE(Open(opening));
    // Shown here, unlike in most of these tests, because sizes and cut texts can be measured only
    // once the window is laid out.
    F().show();
    QApplication::processEvents();
    // The first opening sets the measure. The later openings and all the tabs are compared with
    // it, not with a size written down here.
    if (!first.isValid()) first = F().size();
    EXPECT_EQ(F().width(), first.width()) << "opened on tab " << F().TabControlConfigOptions->currentIndex();
    EXPECT_EQ(F().height(), first.height()) << "opened on tab " << F().TabControlConfigOptions->currentIndex();
    for (int tab = 0; tab < 7; ++tab) {
      F().TabControlConfigOptions->tabBarClicked(tab);
      ASSERT_EQ(F().TabControlConfigOptions->currentIndex(), tab);
      QApplication::processEvents();
      EXPECT_EQ(F().width(), first.width()) << "tab " << tab;
      EXPECT_EQ(F().height(), first.height()) << "tab " << tab;
      testing::ExpectTextsFit(F(), "tab " + std::to_string(tab));
    }
    // Cancelled, hidden and finished, so the next pass opens the same form afresh on unchanged
    // options.
    F().ButtonCancel->click();
    F().hide();
    F().FinishForm();
  }
}

// The seven tabs on an example system, as the screenshot script collects
// them (CORVANE_SHOT_DIR set); none blank.
TEST_F(ConfigFormTest, ScreenshotsOfTheSevenTabsOnAnExample) {
  TScriptedPrompt loading;
  loading.AnswerEverything = true;
  ASSERT_TRUE(N().LoadSystemFile(
      std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "ExampleSystems" / "General_LoopedWaterDistribution.cvn",
      loading));
  // Asks for the pipe after id 0, which gives the first one whatever its number. With it selected,
  // the pipe list in the picture has a tick.
  N().GetPipe(N().GetNextPipeId(0)).Selected = true;
  ASSERT_TRUE(Open(TConfigTabs::ConfigDrawing));
  F().show();
  const char* const names[7] = {"labels",         "units",        "pipe-data", "node-data",
                                "results-colors", "calculations", "editor"};
  const QByteArray folder = qgetenv("CORVANE_SHOT_DIR");
  for (int tab = 0; tab < 7; ++tab) {
    // Tab 0 is the one the dialog was opened on, so it needs no click.
    if (tab > 0) F().TabControlConfigOptions->tabBarClicked(tab);
    ASSERT_EQ(F().TabControlConfigOptions->currentIndex(), tab);
    QApplication::processEvents();
    const QImage shot = F().grab().toImage();
    QSet<QRgb> colours;
    // Every third pixel each way is enough to count colours. A blank picture would have one, and
    // the check asks for at least 16.
    for (int y = 0; y < shot.height(); y += 3)
      for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
    EXPECT_GE(colours.size(), 16) << names[tab];
    if (!folder.isEmpty()) {
      EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/config-" + names[tab] + ".png")) << names[tab];
    }
  }
  F().ButtonCancel->click();
  F().hide();
  F().FinishForm();
}

// The parameter list typed as a person types: a value opened with a double
// click, keys one by one through its key filter (no minus, 7 digits before
// the decimal mark and 12 after), the list left by OK; the boxes answered by
// a prompt that acts on the windows as a real box does.
struct TParameterCase {
  const char* Name;
  int Col;  // 1 the value, 0 the name
  const char* Keys;
  const char* Box;  // the box the keys or OK bring, none when null
  bool Kept;        // the parameter keeps its value
  // Looked at only when Kept is false; the cases that keep the value have 0 here.
  double Stored;
};

class ConfigFormParameterTyping : public ConfigFormTest, public ::testing::WithParamInterface<TParameterCase> {};

TEST_P(ConfigFormParameterTyping, TypedIntoTheList) {
  const TParameterCase& c = GetParam();
  const int row = NewtonDarcyFromLinearMaxIterationsFinal;
  // Taken before the opening, since the cases that keep the value compare with it after OK.
  const double before = N().ConfigOptions.CalculationParameters[row];
  ASSERT_TRUE(Open(TConfigTabs::ConfigSystem));
  F().show();
  QApplication::setActiveWindow(&F());
  prompt_.OnAsk = [](const std::string&) { testing::ActLikeAModalBox(); };
  if (c.Box != nullptr) prompt_.Expect(TMsgDlgType::mtInformation, c.Box);
  QTableWidget* list = F().ValueListEditor1;
  // Read before typing. In the case of column 0 the keys are aimed at the name, which must come
  // out unchanged.
  const QString name = list->item(row, 0)->text();
  const QModelIndex index = list->model()->index(row, c.Col);
  // The row has to be in view first, because the double click goes to where its cell is on the
  // viewport.
  list->scrollTo(index);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
  // Gives the double click time to open the cell's editor; keys sent sooner would not reach it.
  testing::LetEventsThrough();
  testing::TypeKeys(c.Keys);
  EXPECT_EQ(list->item(row, 0)->text(), name);
  QTest::mouseClick(F().ButtonOK, Qt::LeftButton);
  testing::LetEventsThrough();
  F().FinishForm();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_DOUBLE_EQ(N().ConfigOptions.CalculationParameters[row], c.Kept ? before : c.Stored);
}

// A case holds only a plain pointer, so the text needs a string that lives as long as the cases
// do. It stands above the suite because objects in one file are initialised in the order they are
// written.
const std::string kLoneMarkAtOk = std::string(CalculationParameterNames[NewtonDarcyFromLinearMaxIterationsFinal]) +
                                  " value = . is not valid.\r\rThis parameter value will not be updated.";

// The filter works key by key, so what was typed before a dropped key stays: "-1" is stored as 1,
// "12345678" as 1234567, and 0.1234567890123 loses its last 3. A lone "." passes the filter and is
// refused only at OK.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigFormParameterTyping,
    ::testing::Values(TParameterCase{"LettersDropped", 1, "abc", nullptr, true, 0},
                      TParameterCase{"MinusDropped", 1, "-1", nullptr, false, 1},
                      TParameterCase{"ZeroTaken", 1, "0", nullptr, false, 0},
                      TParameterCase{"ValueTaken", 1, "25", nullptr, false, 25},
                      TParameterCase{"SevenDigitsTaken", 1, "1234567", nullptr, false, 1234567},
                      TParameterCase{"AnEighthDigitRefused", 1, "12345678", kMaxPreDecimalDigitsReached, false,
                                     1234567},
                      TParameterCase{"TwelveDecimalsTaken", 1, "0.123456789012", nullptr, false, 0.123456789012},
                      TParameterCase{"AThirteenthDecimalRefused", 1, "0.1234567890123", kMaxPostDecimalDigitsReached,
                                     false, 0.123456789012},
                      TParameterCase{"ALoneMarkRefusedAtOk", 1, ".", kLoneMarkAtOk.c_str(), true, 0},
                      TParameterCase{"NameNotEditable", 0, "x", nullptr, true, 0}),
    [](const ::testing::TestParamInfo<TParameterCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane
