// The pump data dialog's pump files and pump library: a stand-alone pump
// file saved and loaded, a pump taken from the library and the pump added to
// it.

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/version.h"
#include "items/pipe.h"
#include "items/pump_file.h"
#include "network/network.h"
#include "pumps/core/pump_form_units.h"
#include "pumps/pump_data_form.h"
#include "pumps/pump_graph_options_panel.h"
#include "pumps/pump_manager_form.h"
#include "pumps/pump_manager_save_form.h"
#include "widgets/right_edit.h"

namespace corvane {

namespace {

// Four commands move a pump between the dialog's working copy, pump_, and a file or the library.
// The two saving commands first bring the base data up to date and convert its heads, then hand
// pump_ on. The two loading commands replace pump_ and end in RefreshAfterPumpReplaced, which
// recalculates the curves and refills the form. All four stop in results mode, and the two library
// commands also need a set speed pump. SetPumpLibraryForms has to supply the library windows
// before either of them can open.
constexpr const char* kPumpFileFilter = "Corvane Pump (*.cvpm)";

constexpr const char* kLibraryInResultsMode = "Cannot open Pump Database in Results Mode.\r\r";
constexpr const char* kLibraryNeedsSetSpeed =
    "The pump type must be switched to 'Set Speed' before the Pump Database can be opened.\r\ri.e. You cannot "
    "open the pump database when the pump type is 'Set Flow Rate' or 'Set Head Increase'.\r\r";
// The last sentence announces what LoadPumpClick then does with pump_.Clear(), so the text and
// that call have to change together.
constexpr const char* kNoVersionMessage =
    "The pump file does not contain any version information.\r\rIt was created by a copy of the software prior to "
    "version 4.01 and therefore cannot be loaded by this version of Corvane.\r\rIf you have a copy of this pump on a "
    "pipe within an \"old\" system, then you can still load the \"old\" system (since this has the required version "
    "info) and you can then re-save the pump to an individual pump file.\r\rThe current pump data will be cleared.\r";

// Has only an OK button and drops the answer, so it cannot stop anything by itself: a caller that
// means to refuse must return after it.
void ConfirmOk(IPrompt& prompt, const std::string& text) {
  TPromptRequest request;
  request.DlgType = TMsgDlgType::mtConfirmation;
  request.Text = text;
  request.Buttons = {TMsgDlgBtn::mbOK};
  request.DefaultButton = TMsgDlgBtn::mbOK;
  prompt.Ask(request);
}

// Shared by load and save, so both dialogs offer the same filter and default extension.
TFileDialogRequest PumpFileRequest(const std::string& Title) {
  TFileDialogRequest request;
  request.Title = Title;
  request.Filter = kPumpFileFilter;
  request.DefaultExtension = kPumpFileExtension;
  return request;
}

std::string AbsoluteHeadQuestion(const std::string& unit) {
  return "Pump head values are defined in absolute units (" + unit + "). " + "\r\r" +
         "These convert to a relative height of fluid head, based on the fluid density." + "\r\r" +
         "If the pump is loaded on to a different pipe (or into another system) then the pump head values will be "
         "determined by the absolute units " +
         "and they will convert to a different height of fluid head that is dependent on the fluid density in the "
         "pipe." +
         "\r\r" +
         "Usually, for a centrifugal pump, it is normal to define the pump head units in height of fluid, since for "
         "a given rpm, " +
         "a centrifugal pump will add pressure as a height of fluid head (rather than as a fixed absolute pressure "
         "increase)." +
         "\r\r" + "We normally recommend saving a standalone pump with the pump head defined in height of fluid." +
         "\r\r" + "Do you still wish to save the pump with absolute head units?" + "\r\r";
}

// LoadPumpClick acts on the answer: Yes relabels the stored numbers as metres of fluid without
// converting them, No leaves the water head flags set. The wording must keep that sense.
std::string WaterHeadQuestion(const std::string& version) {
  return "The pump file version is " + version + "\r\r" + "The pump curve was previously stored in m H2O (m Water)." +
         "\r" + "You can choose to accept the head values as m Head of the current fluid in the pipe?" + "\r" +
         "Or you can decline and convert the m H2O to the equivalent m head of the fluid in the pipe?" + "\r\r" +
         "Choose Yes to accept the head values as m Head of the current fluid in the pipe." + "\r" + " " + "\r";
}

std::string LibraryMassFlowNotice(const std::string& flowUnit, const std::string& density) {
  return "Pump Curve is currently showing in units of mass flow (" + flowUnit + ") " + "\r\r" +
         "The values will be converted and stored in equivalent units of volumetric flow " +
         "(based on the current fluid density of " + density + " used in this pipe)" + "\r\r" + "NOTE: " + "\r" +
         "If this pump is used on a pipe in a different fluid zone then the base data that is stored in volumetric "
         "flow " +
         "will be converted to show the equivalent mass flow for the fluid in that zone. " + "\r\r" +
         "i.e. if this pump is used in a fluid zone with a different fluid density then the pump curve flow values " +
         "(stored in volumetric flow) will convert to produce different mass flow values depending on the density of "
         "that fluid zone." +
         "\r";
}

}  // namespace

// Keeps only the pointers. Either may be null, in which case the matching command returns without
// opening a window.
void TPumpDataForm::SetPumpLibraryForms(TPumpManagerForm* LibraryForm, TPumpManagerSaveForm* SaveForm) {
  pumpLibraryForm_ = LibraryForm;
  pumpSaveForm_ = SaveForm;
}

// Looks up each command by its Qt object name, once as a menu action and once as a button. A name
// that is not found is skipped silently, so renaming a widget disconnects its command without an
// error. Call this once per form: a second call would add a second connection, and one click would
// then run the command twice.
void TPumpDataForm::ConnectLibraryCommands() {
  const auto wire = [this](const char* name, void (TPumpDataForm::*command)()) {
    if (auto* action = findChild<QAction*>(name)) {
      action->setEnabled(true);
      connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    }
    if (auto* button = findChild<QPushButton*>(name)) {
      button->setEnabled(true);
      connect(button, &QPushButton::clicked, this, [this, command] { (this->*command)(); });
    }
  };
  wire("OpenPumpDatabase1", &TPumpDataForm::LoadfromPumpDatabase1Click);
  wire("BitBtnOpenPumpDatabase", &TPumpDataForm::LoadfromPumpDatabase1Click);
  wire("AddtoPumpDatabase1", &TPumpDataForm::SavetoPumpDatabase1Click);
  wire("BitBtnAddPumpToDatabase", &TPumpDataForm::SavetoPumpDatabase1Click);
  wire("LoadStandalonePumpFile1", &TPumpDataForm::LoadPumpClick);
  wire("SaveStandalonePumpFile1", &TPumpDataForm::SavePumpClick);
}

// After the working pump was replaced (a file or the library): heads from
// their storage, the curves refitted, the type, units, fields and graph.
void TPumpDataForm::RefreshAfterPumpReplaced() {
  // The heads are settled before calcPumpCurves, because the fit has to work on the heads that
  // will be shown.
  pump_.UpdateToStoredFluidHeadIfDisplaySetFluidHead(density_);
  pump_.calcPumpCurves(density_);
  bool valid = false;
  if (pump_.PumpType == TPumpType::PumpFixedSpeed) {
    pump_.UpdateRunningDataForSpeedAndImpellerDiameter2(pump_.Speed_rpm, pump_.ImpellerDiameter_m, density_, valid);
  }
  // Held down while the units and fields are refilled, so that the graph is dealt with once, at
  // the end, from a complete form.
  graphUpdatesEnabled_ = false;
  SetPumpDisplayUnits();
  CheckTypeRadio(pump_.PumpType);
  // Has to follow CheckTypeRadio, which enables the grid for any set speed pump. This call
  // disables it again when the pump is not running on its base data.
  SetPumpStringGridState();
  ShowBaseCurveLabel();
  graphUpdatesEnabled_ = true;
  TPumpGridTexts cells = GridTexts();
  // The graph is drawn only for a set speed pump with a filled and valid grid. Otherwise it is
  // cleared, so that the curve of the replaced pump does not stay on show.
  if (pump_.PumpType == TPumpType::PumpFixedSpeed && !IsPumpGridEmpty(cells) && CheckPumpGrid(cells, true).Valid) {
    RefreshAdjustmentControls();
    DrawPumpGraphAndCheckData(true);
  } else {
    ClearPumpGraph();
  }
}

// Checks the grid, reads it into pump_ if it holds base data, prepares the base data and only then
// asks for a path. Each refusal or cancelled question returns before anything is written to disk.
void TPumpDataForm::SavePumpClick() {
  if (resultsMode_) {
    ConfirmOk(prompt_, "Cannot save pump data when in Results Mode\r");
    return;
  }
  TPumpGridTexts cells = GridTexts();
  const TPumpGridCheck check = CheckPumpGrid(cells, SetSpeedChecked());
  SetGridTexts(cells);
  const bool setSpeed = pump_.PumpType == TPumpType::PumpFixedSpeed;
  if (!check.Valid) {
    // A set-flow or set-head pump does not use the grid: an empty grid does
    // not stop its save.
    if (setSpeed || !IsPumpGridEmpty(cells)) {
      ConfirmOk(prompt_, check.errorMessage + "\r\r" + "The current pump data is not valid. " + "\r\r" +
                             "The pump cannot be saved to a file at this time." + "\r\r" +
                             "Please update the data entries and try again.");
      return;
    }
  } else if (pump_.isRunningOnBaseData()) {
    // The grid is read back only while the pump runs on its base data; otherwise it shows a
    // predicted curve that cannot be edited. Head units listed after kPumpLastFluidHeadIndex are
    // absolute ones, and the flag records that before the rows are read.
    pump_.PumpPoints.SetHead_Stored_mH2O = comboHeadUnits_->currentIndex() > kPumpLastFluidHeadIndex;
    const TPumpGridRead read = ReadPumpGrid(cells, pump_, density_, SetSpeedChecked(), &shownInGrid_);
    if (!read.Valid) {
      if (!read.RowMessage.empty()) prompt_.Information(read.RowMessage);
      return;
    }
  }
  // Copy first, convert second: the conversion works on the base data, which must already hold the
  // values just read from the grid.
  pump_.CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData();
  pump_.ConvertBaseDataTomHeadFluidOrmH2ODependingOnRunningCurveHeadDisplayUnit(density_);
  if (setSpeed && pump_.PumpPoints.SetHead_Stored_mH2O &&
      !prompt_.YesNo(AbsoluteHeadQuestion(GetUnitDisplayNameNoSuffix(pump_.PumpPoints.HeadDisplayUnit)))) {
    return;
  }
  if (ports_.FileDialogs == nullptr) return;
  const std::optional<std::string> path = ports_.FileDialogs->GetSaveFileName(PumpFileRequest("Save Pump File"));
  if (!path) return;
  std::error_code ec;
  // With an error code passed in, exists does not throw. If the path cannot be examined it gives
  // false, and the overwrite question is not asked.
  if (std::filesystem::exists(std::filesystem::path(*path), ec) &&
      !prompt_.YesNo("File already exists. Do wish to overwrite? \r")) {
    return;
  }
  // The old file is replaced only by a complete new one.
  std::string error;
  if (!SavePumpFile(pump_, *path, density_, &error)) {
    prompt_.Warning(std::string(kPumpSaveFailedMessage) + (error.empty() ? "" : "\r\r" + error));
  }
}

void TPumpDataForm::LoadPumpClick() {
  // Moving the focus makes Qt finish an edit in progress in another line edit before the load goes
  // on.
  editPumpName_->setFocus();
  if (resultsMode_) {
    ConfirmOk(prompt_, "Cannot load a new pump when in Results Mode\r");
    return;
  }
  if (ports_.FileDialogs == nullptr) return;
  const std::optional<std::string> path = ports_.FileDialogs->GetOpenFileName(PumpFileRequest("Load Pump File"));
  if (!path) return;
  optionsPanel_->SlidePanelBack();
  optionsPanel_->hide();
  ShowAdjustments(false);
  // Read into a scratch pump: a file that does not load leaves the working
  // pump and its unsaved edits as they were.
  TPump loaded;
  if (!LoadPumpFile(loaded, *path, density_, prompt_)) return;
  pump_.CopyPump(loaded);
  // The power unit follows the network's settings, not the one that came with the file.
  pump_.PumpPoints.PowerDisplayUnit = network_->ConfigOptions.UnitOfEnergy;
  optionsPanel_->KeepOptionsOf(pump_);
  baseDataEditable_ = false;
  const std::string version = pump_.PumpFileVersionString;
  // An empty version and "0" both count as no version. The pump is cleared after the message, and
  // the refresh below then shows the emptied pump.
  if (version.empty() || version == "0") {
    ConfirmOk(prompt_, kNoVersionMessage);
    pump_.Clear();
  } else if (CompareVersions(version, "4.10") < 0 && pump_.PumpType == TPumpType::PumpFixedSpeed &&
             pump_.PumpPoints.SetHead_Stored_mH2O) {
    if (prompt_.YesNo(WaterHeadQuestion(version))) {
      // The base data too, from which the running data is predicted again:
      // otherwise the answer would be undone by the next prediction.
      for (TPumpPoints* points : {&pump_.PumpPoints, &pump_.BaseDataPumpPoints}) {
        // With the flags off and both units set to metres of fluid, the numbers stay as they are
        // and only their meaning changes: a stored 30 m of water becomes 30 m of the pipe's fluid.
        points->SetHead_Stored_mH2O = false;
        points->SetNPSHr_Stored_mH2O = false;
        points->HeadDisplayUnit = unt_m_hd_fluid;
        points->NPSHrDisplayUnit = unt_m_hd_fluid;
      }
    }
  }
  RefreshAfterPumpReplaced();
}

// Lets the user pick a pump in the library window. The type test comes first because the library
// deals only with set speed pumps; a false result from OpenForm ends the command before the
// refresh.
void TPumpDataForm::LoadfromPumpDatabase1Click() {
  if (resultsMode_) {
    prompt_.Information(kLibraryInResultsMode);
    return;
  }
  if (pump_.PumpType != TPumpType::PumpFixedSpeed) {
    ConfirmOk(prompt_, kLibraryNeedsSetSpeed);
    return;
  }
  if (pumpLibraryForm_ == nullptr || pumpDatabase_ == nullptr) return;
  editFlow_->clear();
  editHead_->clear();
  const QPoint topLeft = mapToGlobal(QPoint(0, 0));
  int buttonLeft = 0;
  if (auto* button = findChild<QPushButton*>("BitBtnOpenPumpDatabase")) buttonLeft = button->mapTo(this, QPoint()).x();
  // The window is placed from the form's top left corner on the screen. With the form at 100, 50
  // and the button 300 from its left edge, it opens at 404, 122; without the button, at 104, 122.
  if (!pumpLibraryForm_->OpenForm(*pumpDatabase_, pump_, *pipe_, pipeId_, *network_, topLeft.x() + buttonLeft + 4,
                                  topLeft.y() + 72)) {
    return;
  }
  pump_.PumpPoints.PowerDisplayUnit = network_->ConfigOptions.UnitOfEnergy;
  optionsPanel_->KeepOptionsOf(pump_);
  RefreshAfterPumpReplaced();
}

// Prepares the base data as the file save does, then opens the window that adds the pump to the
// library. The grid is not read here, so pump_ must already hold the values to be stored.
void TPumpDataForm::SavetoPumpDatabase1Click() {
  if (resultsMode_) {
    prompt_.Information(kLibraryInResultsMode);
    return;
  }
  if (pump_.PumpType != TPumpType::PumpFixedSpeed) {
    ConfirmOk(prompt_, kLibraryNeedsSetSpeed);
    return;
  }
  // Only a notice: the command goes on after OK. The density is converted to the network's unit
  // first, so the figure matches the one in the dialog's caption.
  if (pump_.isPumpCurveShowingInMassFlow()) {
    const TUnit densityUnit = network_->ConfigOptions.UnitOfDensity;
    ConfirmOk(prompt_, LibraryMassFlowNotice(GetUnitDisplayName(pump_.PumpPoints.FlowDisplayUnit),
                                             FormatValue(GetUnitPostDecimalPlaces(densityUnit),
                                                         ConvertUnit(unt_kg_m3, densityUnit, density_)) +
                                                 GetUnitDisplayName(densityUnit)));
  }
  pump_.CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData();
  pump_.ConvertBaseDataTomHeadFluidOrmH2ODependingOnRunningCurveHeadDisplayUnit(density_);
  if (pumpSaveForm_ == nullptr || pumpDatabase_ == nullptr) return;
  pumpSaveForm_->OpenForm(*pumpDatabase_, pump_, *pipe_, pipeId_, *network_);
}

}  // namespace corvane
