// The configuration dialog's frame: opening on a tab with the working copies,
// the refusals of the pipe and node tabs, switching tabs, OK, Cancel and
// "Save As Default Options".

#include "settings/config_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "engineering/input_validation.h"
#include "settings/core/config_rules.h"
#include "widgets/model_colour.h"
#include "widgets/right_edit.h"
#include "windowports/main_window_services.h"
#include "windowports/platform_ports.h"
#include "windowports/qt_color_dialog.h"

namespace corvane {
namespace {

// Tab positions, which have to match the order of the panels in BuildFrame and of
// ConfigTabCaptions. Position 4, the results colours, has no name here and is written as a number
// in SetOpeningTab.
constexpr int kTabLabels = 0;
constexpr int kTabUnits = 1;
constexpr int kTabPipes = 2;
constexpr int kTabNodes = 3;
constexpr int kTabCalculations = 5;
constexpr int kTabEditor = 6;

constexpr const char* kPipeTabResultsModeMessage =
    "The Default Pipe values cannot be amended in Results mode.\r\rSwitch back to Design mode to adjust and reset "
    "default pipe values.";
constexpr const char* kNodeTabResultsModeMessage =
    "Node updates cannot be amended in Results mode.\r\rSwitch back to Design mode to adjust and reset nodes values.";
constexpr const char* kPipeTabActiveSelectionAction = "The Default Pipe values cannot be amended";
constexpr const char* kNodeTabActiveSelectionAction = "Node updates cannot be amended";
constexpr const char* kGasHeadColouringMessage =
    "Head Pressure is not displayed for gas systems. \r\rColor gradient will be set to show Node Pressures.";
constexpr const char* kSaveDefaultsFailedMessage = "Failed to save configuration options.";

constexpr TColor kFormColour = 0xFFFCF7;

}  // namespace

TConfigForm::TConfigForm(TConfigFormPorts ports, QWidget* parent) : QDialog(parent), ports_(std::move(ports)) {
  setObjectName("ConfigForm");
  setWindowTitle("Configuration Options");
  // A dialog of its own is made only when the ports bring none. ownColorDialog_ keeps it alive
  // while ports_ holds the bare pointer.
  if (ports_.ColorDialog == nullptr) {
    ownColorDialog_ = MakeQtColorDialog(this);
    ports_.ColorDialog = ownColorDialog_.get();
  }
  BuildFrame();
}

TConfigForm::~TConfigForm() = default;

void TConfigForm::BuildFrame() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColorOf(kFormColour));
  setPalette(palette);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  TabControlConfigOptions = new QTabWidget(this);
  TabControlConfigOptions->setObjectName("TabControlConfigOptions");
  // The order here decides each panel's tab index, so a panel moved or inserted needs the kTab
  // constants and the captions changed with it.
  const std::array<QWidget*, 7> panels = {BuildLabelsPanel(), BuildUnitsPanel(),         BuildPipePanel(),
                                          BuildNodePanel(),   BuildResultsColorsPanel(), BuildCalculationsPanel(),
                                          BuildEditorPanel()};
  Panels = panels;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    auto* page = new QWidget(TabControlConfigOptions);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(8, 8, 8, 8);
    pageLayout->addWidget(panels[i]);
    // The notes panel has no tab of its own: it shares the editor's page, and SetOpeningTab and
    // SetSelectedTab show one of the two.
    if (i == kTabEditor) {
      PanelConfigNotes = BuildNotesPanel();
      pageLayout->addWidget(PanelConfigNotes);
    }
    TabControlConfigOptions->addTab(page, ConfigTabCaptions[i]);
  }
  layout->addWidget(TabControlConfigOptions);

  auto* buttons = new QHBoxLayout;
  ButtonSaveAsDefaults = new QPushButton("Save As Default Options", this);
  ButtonSaveAsDefaults->setObjectName("ButtonSaveAsDefaults");
  ButtonOK = new QPushButton("OK", this);
  ButtonOK->setObjectName("ButtonOK");
  ButtonCancel = new QPushButton("Cancel", this);
  ButtonCancel->setObjectName("ButtonCancel");
  buttons->addWidget(ButtonSaveAsDefaults);
  buttons->addStretch();
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);

  PanelConfigCopyLog = BuildCopyLogPanel();
  // Measures the finished layout, so it has to come after every panel and button has been added.
  FixDialogSize();

  // The index is -1 for a click beside the tabs, and a click on the open tab is ignored, so its
  // fields are not filled again.
  connect(TabControlConfigOptions, &QTabWidget::tabBarClicked, this, [this](int index) {
    if (index >= 0 && index != TabControlConfigOptions->currentIndex()) TabControlConfigOptionsChange(index);
  });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
  connect(ButtonSaveAsDefaults, &QPushButton::clicked, this, [this] { ButtonSaveAsDefaultsClick(); });
}

// ---- Opening ----

bool TConfigForm::openForm(TConfigTabs TheTab, const TConfigOptions& TheConfigOptions, const TNetwork& TheNetwork,
                           TPumpDatabase& ThePumpDatabase, bool ResultsMode, bool TickSelectedPipes) {
  // The lists always tick what is selected on the drawing.
  (void)TickSelectedPipes;
  // A refused opening tab ends here, after its message, without the dialog being shown. Otherwise
  // the result is true when OK was pressed or the network was changed while the dialog was open.
  if (!PrepareForm(TheTab, TheConfigOptions, TheNetwork, ThePumpDatabase, ResultsMode)) return false;
  RunModalLoop(*this, ModalLoop);
  return FinishForm();
}

void TConfigForm::SetMainWindowServices(IMainWindowServices* Services, const TDialogPorts& Ports) {
  ports_.Services = Services;
  ports_.FittingManagerForm = Ports.FittingManagerForm;
  ports_.ComponentPressureForm = Ports.ComponentPressureForm;
  ports_.FlowControlForm = Ports.FlowControlForm;
  ports_.PumpDataForm = Ports.PumpDataForm;
  ports_.PipeDiameterDataForm = Ports.PipeDiameterDataForm;
  // The other ports are replaced even by null, but the colour dialog only by a real one, so the
  // dialog made in the constructor stays in use.
  if (Ports.ColorDialog != nullptr) ports_.ColorDialog = Ports.ColorDialog;
}

// Sets up one opening: state reset, working copies taken, every tab filled and the opening tab
// checked. FinishForm relies on the network pointer and the working copies set here, so this has
// to run first.
bool TConfigForm::PrepareForm(TConfigTabs TheTab, const TConfigOptions& TheConfigOptions, const TNetwork& TheNetwork,
                              TPumpDatabase& ThePumpDatabase, bool ResultsMode) {
  shown_ = false;
  networkChanged_ = false;
  openingSelectionStatus_ = ports_.Services != nullptr ? ports_.Services->CurrentNetworkStates().SelectionStatus : 0;
  presetsGuard_ = false;
  atmosphereTyped_ = false;
  resultsMode_ = ResultsMode;
  network_ = &TheNetwork;
  pumpDatabase_ = &ThePumpDatabase;

  // The copied options still point at the caller's default pipe. Pointing them at workingPipe_
  // keeps edits in the dialog until FinishForm applies them.
  working_ = TheConfigOptions;
  if (TheConfigOptions.DefaultPipe != nullptr) workingPipe_.Copy(*TheConfigOptions.DefaultPipe);
  working_.DefaultPipe = &workingPipe_;
  nodeElevation_m_ = 0.0;

  // Done before SetTabStartValues, which fills the pipe check list.
  if (ports_.Services != nullptr) Edits().KeepSelectionForTicks();

  // Has to precede SetSelectedTab, which finds out whether notes or editor options were asked for
  // from the panel made visible here.
  SetOpeningTab(TheTab);
  SetTabStartValues();
  const int tab = TabControlConfigOptions->currentIndex();
  SetSelectedTab(tab);
  if (IsTabRefused(tab)) return false;

  // Only ButtonOKClick sets this to true, so every other way of closing leaves the options
  // unapplied.
  ok_ = false;
  shown_ = true;
  return true;
}

// Hands the working copies to the main window if OK was pressed. After a Cancel the options are
// dropped, but the result is still true if networkChanged_ was set meanwhile.
bool TConfigForm::FinishForm() {
  PanelConfigCopyLog->hide();
  if (ok_) {
    ReadParameterList();
    // Read before ApplyConfigOptions, which may change the network's own options; afterwards the
    // old mode could no longer be compared.
    const bool wasIsometric = network_->ConfigOptions.IsometricDrawingMode;
    if (ports_.Services != nullptr) Edits().ApplyConfigOptions(working_, workingPipe_, resultsMode_);
    // The main window is told to switch the drawing only when the mode really differs, and after
    // the new options are in place.
    if (working_.IsometricDrawingMode != wasIsometric && ports_.Services != nullptr) {
      if (working_.IsometricDrawingMode) {
        ports_.Services->SetIsometricDrawingMode();
      } else {
        ports_.Services->SetStandardDrawingMode();
      }
    }
  }
  shown_ = false;
  return ok_ || networkChanged_;
}

// ---- Tabs ----

// One size for every tab, so that the dialog never changes size as the tabs
// are switched: the largest any tab (the notes panel in place of the
// editor's too) needs at the program's fonts, and at least 676 x 635.
void TConfigForm::FixDialogSize() {
  QSize size(676, 635);
  // Hidden widgets add nothing to a layout's minimum size. The notes and editor panels share a
  // page but are never used together, so each is measured with the other hidden; together their
  // heights would add up.
  PanelConfigNotes->hide();
  size = size.expandedTo(minimumSizeHint());
  Panels[kTabEditor]->hide();
  PanelConfigNotes->show();
  size = size.expandedTo(minimumSizeHint());
  Panels[kTabEditor]->show();
  setFixedSize(size);
}

void TConfigForm::SetAllPanelsInvisible() {
  for (QWidget* panel : Panels) panel->hide();
  PanelConfigNotes->hide();
  PanelConfigCopyLog->hide();
}

// Selects the page for the tab asked for and makes its panel visible. Notes and editor both lead
// to tab 6, where the notes panel then takes the editor panel's place.
void TConfigForm::SetOpeningTab(TConfigTabs TheTab) {
  SetAllPanelsInvisible();
  ButtonOK->show();
  ButtonOK->setEnabled(true);
  ButtonCancel->show();
  ButtonCancel->setEnabled(true);
  int tab = kTabUnits;
  switch (TheTab) {
    case TConfigTabs::ConfigDrawing:
      tab = kTabLabels;
      break;
    case TConfigTabs::ConfigUnits:
      tab = kTabUnits;
      break;
    case TConfigTabs::ConfigDefaults:
      tab = kTabPipes;
      break;
    case TConfigTabs::ConfigNodes:
      tab = kTabNodes;
      break;
    case TConfigTabs::ConfigResults:
      tab = 4;
      break;
    case TConfigTabs::ConfigSystem:
      tab = kTabCalculations;
      break;
    case TConfigTabs::ConfigNotes:
    case TConfigTabs::ConfigEditor:
      tab = kTabEditor;
      break;
  }
  {
    // Holds back the tab widget's own signals while the page is changed from code.
    const QSignalBlocker blocker(TabControlConfigOptions);
    TabControlConfigOptions->setCurrentIndex(tab);
  }
  Panels[static_cast<std::size_t>(tab)]->show();
  if (TheTab == TConfigTabs::ConfigNotes) {
    Panels[kTabEditor]->hide();
    PanelConfigNotes->show();
  }
}

// Shows one tab's panel and the buttons it allows. Everything is enabled first and the switch then
// takes away what the tab may not offer, so a restriction from one tab does not linger on the
// next.
void TConfigForm::SetSelectedTab(int TheTabIndex) {
  // Read before the panels are hidden. isVisibleTo also works while the dialog itself is not yet
  // on screen, where isVisible would be false. Once another tab has been chosen the notes panel
  // stays hidden, so coming back to tab 6 shows the editor options.
  const bool notes = PanelConfigNotes->isVisibleTo(this) && TheTabIndex == kTabEditor;
  SetAllPanelsInvisible();
  for (QPushButton* button : {ButtonOK, ButtonCancel, ButtonSaveAsDefaults}) {
    button->show();
    button->setEnabled(true);
  }
  ButtonResetAllToDefaults->setEnabled(true);
  ButtonRelaxNodeAdjust->setEnabled(true);
  for (QComboBox* box :
       {ComboBoxMethodOfSolution, ComboBoxMethodOfCalculationNonCompressible, ComboBoxMethodOfCalculationCompressible})
    box->setEnabled(true);
  if (notes) {
    PanelConfigNotes->show();
  } else {
    Panels[static_cast<std::size_t>(TheTabIndex)]->show();
  }
  switch (TheTabIndex) {
    case kTabUnits:
      ComboBoxGasFlowTemperaturePressureModel->setEnabled(!resultsMode_);
      break;
    case kTabPipes:
      ButtonCancel->hide();
      ButtonCancel->setEnabled(false);
      break;
    case kTabNodes:
      ButtonCancel->hide();
      ButtonCancel->setEnabled(false);
      ButtonSaveAsDefaults->hide();
      ButtonSaveAsDefaults->setEnabled(false);
      break;
    case kTabCalculations:
      ButtonSaveAsDefaults->hide();
      ButtonSaveAsDefaults->setEnabled(false);
      // With Save hidden as well, Cancel is the only one of the three buttons left on this tab in
      // results mode.
      if (resultsMode_) {
        ButtonOK->hide();
        ButtonOK->setEnabled(false);
      }
      DisableCalculationsInResultsMode();
      break;
    default:
      break;
  }
}

// Tells whether the pipe or node tab may not be opened now, and shows the reason itself, so one
// attempt should call it once. Results mode is tested first; the other tabs are never refused.
bool TConfigForm::IsTabRefused(int TheTabIndex) {
  if (TheTabIndex != kTabPipes && TheTabIndex != kTabNodes) return false;
  const bool pipes = TheTabIndex == kTabPipes;
  if (resultsMode_) {
    Information(pipes ? kPipeTabResultsModeMessage : kNodeTabResultsModeMessage);
    return true;
  }
  if (ports_.Services != nullptr && ports_.Services->IsActiveSelection()) {
    ports_.Services->DisplayActiveSelectionMessage(pipes ? kPipeTabActiveSelectionAction
                                                         : kNodeTabActiveSelectionAction);
    return true;
  }
  return false;
}

void TConfigForm::TabControlConfigOptionsChange(int TheTabIndex) {
  // The pipe tab's entries are shown again from what they keep.
  ConfirmDefaultPipeEntries();
  // Reads the label fields into the working copy before SetTabStartValues fills the tabs again;
  // the other way round, label edits would be overwritten.
  SetConfigOptionsFromLabelsTab();
  SetTabStartValues();
  int tab = TheTabIndex;
  // A refused tab leads to the units tab, not back to the one just left: clicking the pipe tab in
  // results mode shows the message and selects tab 1.
  if (IsTabRefused(tab)) tab = kTabUnits;
  {
    const QSignalBlocker blocker(TabControlConfigOptions);
    TabControlConfigOptions->setCurrentIndex(tab);
  }
  SetSelectedTab(tab);
}

// Fills all the tabs, not just the visible one, so a choice on one tab, such as a unit, can show
// on the others.
void TConfigForm::SetTabStartValues() {
  FillUnitsTab();
  FillLabelsTab();
  SetTabDefaultValues();
  FillNodeTab();
  PopulateCheckListPipes();
  UpdateResultsColors();
  FillCalculationsTab();
  PopulateEditorOptions();
}

// Throws when there is no main window, so PrepareForm and FinishForm test Services before they
// call it.
ISettingsEdits& TConfigForm::Edits() {
  if (ports_.Services == nullptr)
    throw std::logic_error("the configuration dialog changes the system without a main window");
  return ports_.Services->SettingsEdits();
}

// ---- Closing ----

void TConfigForm::Information(const std::string& Text) {
  if (ports_.Prompt != nullptr) ports_.Prompt->Information(Text);
}

// Density of the fluid in zone 1, needed by the atmosphere check; 1000 is used as long as no
// network has been set.
double TConfigForm::AtmosphereDensity() const {
  return network_ != nullptr ? network_->ZoneFluid(1).density_kgs_m3 : 1000.0;
}

// Checks the atmosphere field and returns false, after a message, when the caller has to stop. A
// value below the minimum is never stored: it is either refused or, when RefuseBelowMinimum is
// false, passed over with the held value kept.
bool TConfigForm::ReadAtmosphere(bool RefuseBelowMinimum) {
  const TAtmosphereEntry entry =
      CheckAtmosphereEntry(RightEditAtmosphere->text().toStdString(), working_.UnitOfAtmosphere,
                           working_.Atmosphere_bar_a, AtmosphereDensity());
  switch (entry.Check) {
    case TAtmosphereCheck::Invalid:
      Information(entry.Message);
      return false;
    case TAtmosphereCheck::BelowMinimum:
      if (RefuseBelowMinimum) {
        Information(entry.Message);
        return false;
      }
      break;
    case TAtmosphereCheck::Accepted:
      // The value shown (6 decimals of its unit) stands for the one held
      // until the person types: another unit alone changes nothing held.
      if (atmosphereTyped_) working_.Atmosphere_bar_a = entry.Value_bar_a;
      break;
  }
  return true;
}

// Replaces head by pressure as the coloured result when the whole system is gas. It changes the
// working copy, so it has to run before that is applied or saved.
void TConfigForm::ApplyGasHeadColouringRule() {
  if (working_.ResultsColorItem == TResultsColorItemEnum::ResultsHGL && network_->IsAllGasSystem()) {
    Information(kGasHeadColouringMessage);
    working_.ResultsColorItem = TResultsColorItemEnum::ResultsPressure;
  }
}

void TConfigForm::ButtonOKClick() {
  // The checks that can refuse come first; a refusal returns with the dialog still open and ok_
  // still false.
  if (!ConfirmDefaultPipeEntries()) return;
  if (!ReadAtmosphere(true)) return;
  ApplyGasHeadColouringRule();
  SetConfigOptionsFromLabelsTab();
  // Set before accept, which ends the modal loop and lets FinishForm read it.
  ok_ = true;
  accept();
}

void TConfigForm::ButtonCancelClick() {
  ok_ = false;
  reject();
}

// Closing from the title bar counts as Cancel.
void TConfigForm::closeEvent(QCloseEvent* event) {
  ok_ = false;
  QDialog::closeEvent(event);
}

void TConfigForm::ButtonSaveAsDefaultsClick() {
  TPromptRequest request;
  request.DlgType = TMsgDlgType::mtConfirmation;
  request.Text = SaveDefaultsConfirmation();
  request.Buttons = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel};
  request.DefaultButton = TMsgDlgBtn::mbOK;
  // A missing prompt counts as a refusal, which is also why the failure message further down can
  // use the pointer without testing it.
  if (ports_.Prompt == nullptr || ports_.Prompt->Ask(request) != TModalResult::mrOk) return;
  // The same tests as OK: a default below the solver's minimum would reach
  // every new system.
  if (!ConfirmDefaultPipeEntries()) return;
  if (!ReadAtmosphere(true)) return;
  ApplyGasHeadColouringRule();
  SetConfigOptionsFromLabelsTab();
  const std::filesystem::path file =
      ports_.DefaultsFileName.empty() ? TNetwork::DefaultConfigOptionsFileName() : ports_.DefaultsFileName;
  std::string error;
  // Writes the working copy, including edits not yet confirmed with OK. The open system is
  // untouched and the dialog stays open; a later Cancel drops the edits for this system but does
  // not undo the file.
  if (!TNetwork::SaveDefaultConfigOptionsFile(working_, file, &error)) {
    TPromptRequest failure;
    failure.DlgType = TMsgDlgType::mtError;
    // The reason, if there is one, follows after a blank line made by the two carriage returns.
    failure.Text = std::string(kSaveDefaultsFailedMessage) + (error.empty() ? "" : "\r\r" + error);
    failure.Buttons = {TMsgDlgBtn::mbOK};
    ports_.Prompt->Ask(failure);
  }
}

}  // namespace corvane
