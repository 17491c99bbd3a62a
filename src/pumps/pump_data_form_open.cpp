// The pump data dialog's opening, the states of its fields, the fill of
// every field from the working pump and the ways of leaving it.

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "items/pump_entry_limits.h"
#include "network/network.h"
#include "pumps/core/pump_form_rules.h"
#include "pumps/core/pump_form_units.h"
#include "pumps/core/pump_graph_interaction.h"
#include "pumps/core/pump_read_off.h"
#include "pumps/core/pump_save_checks.h"
#include "pumps/pump_data_form.h"
#include "pumps/pump_graph_options_panel.h"
#include "widgets/right_edit.h"

namespace corvane {

namespace {

// Runs one visit to the pump dialog: OpenForm fills it through PrepareForm, blocks in the modal
// loop and lets FinishForm turn the outcome into an optional edit for the caller. Two pumps are
// kept: pump_ is what the fields and graph work on, and savedPump_ is what a save hands back, so
// leaving without saving drops the edits. The buttons only set a request flag and close; the pipe
// itself is not changed here. Field states depend on both the pump type and results mode, and
// results mode has to be applied last.
constexpr TColor kEnabledField = 0xFFFFFF;
constexpr TColor kDisabledField = 0xE0E0E0;

// Only a TRightEdit also changes colour; other widgets rely on Qt's own disabled look.
void SetField(QWidget* widget, bool enabled) {
  widget->setEnabled(enabled);
  if (auto* edit = qobject_cast<TRightEdit*>(widget))
    SetRightEditColor(*edit, enabled ? kEnabledField : kDisabledField);
}

void SetFields(std::initializer_list<QWidget*> widgets, bool enabled) {
  for (QWidget* w : widgets) SetField(w, enabled);
}

// Signals are blocked because setText would otherwise emit textChanged, and a fill from code would
// look like typing by the user.
void SetText(QLineEdit* edit, const std::string& text) {
  const QSignalBlocker block(edit);
  edit->setText(QString::fromStdString(text));
}

// Strips spaces only, not tabs. For "  P1 " the first kept index is 2 and the last is 3, so 3 - 2
// + 1 = 2 characters remain. A text of spaces alone gives an empty string, caught early because
// there is no first index to cut from.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Diameters are held in metres and converted only for display: 0.25 m shown in mm is 250,
// formatted to three decimals.
std::string DiameterText(double Diameter_m, TUnit unit) { return FormatValue(3, ConvertUnit(unt_m, unit, Diameter_m)); }

std::string MassFlowNotice(const std::string& flowUnit, const std::string& density) {
  return "Pump Curve is currently showing in units of mass flow (" + flowUnit + ") " + "\r\r" +
         "The values will be converted and the pump's data will be stored in equivalent units of volumetric flow, " +
         "based on the current fluid density used in this pipe (" + density + ")." + "\r\r" + "NOTE: " + "\r" +
         "If this pump is used on a pipe in a different fluid zone then the base data that is stored in volumetric "
         "flow " +
         "will be converted to show the equivalent mass flow for the fluid in that zone. " + "\r\r" +
         "i.e. if this pump is used in a fluid zone with a different fluid density then the pump curve flow values " +
         "(stored in volumetric flow) will convert to produce different mass flow values depending on the density of "
         "that fluid zone." +
         "\r";
}

}  // namespace

// An empty result means the caller has nothing to change. PrepareForm keeps the addresses of the
// database, pipe and network, so these must outlive the modal loop.
std::optional<TPumpEdit> TPumpDataForm::OpenForm(TPumpDatabase& ThePumpDatabase, const TPump& ThePump, int ThePipeId,
                                                 const TPipe& ThePipe, const TNetwork& TheNetwork, bool ResultsMode) {
  PrepareForm(ThePumpDatabase, ThePump, ThePipeId, ThePipe, TheNetwork, ResultsMode);
  RunModalLoop(*this, ModalLoop);
  return FinishForm();
}

std::string TPumpDataForm::CaptionText() const {
  const TConfigOptions& config = network_->ConfigOptions;
  // A zone index outside the range is pulled to the nearest valid zone, so 0 reads zone 1.
  // PrepareForm clamps in the same way, which keeps the density in the caption equal to the one
  // used for the curves.
  const int zone = std::clamp(pipe_->FluidZoneIndex, 1, kMaxFluidZones);
  const TFluid& fluid = network_->ZoneFluid(zone);
  std::string caption = fluid.FluidIsGas ? "Pump Data (Fan / Blower / Compressor)" : "Pump Data";
  // Pipe 12 with the name " Main " gives "Pipe: 12 (Main)"; a blank name leaves empty brackets.
  const std::string pipeText =
      isDefaultPipe_ ? "Default Pipe" : "Pipe: " + std::to_string(pipeId_) + " (" + Trimmed(pipe_->Name) + ")";
  caption += " - " + pipeText + ", " + "Zone " + std::to_string(zone) + ": " + fluid.name + " [" +
             FormatValue(GetUnitPostDecimalPlaces(config.UnitOfDensity),
                         ConvertUnit(unt_kg_m3, config.UnitOfDensity, fluid.density_kgs_m3)) +
             " " + GetUnitDisplayName(config.UnitOfDensity) + " at " +
             FormatValue(1, ConvertPressureUnit(unt_Bar_G, config.UnitOfSurfacePressure, fluid.pressure_bar_g,
                                                config.Atmosphere_bar_a, fluid.density_kgs_m3)) +
             GetUnitDisplayName(config.UnitOfSurfacePressure) + ", " +
             FormatValue(0, ConvertUnit(unt_degrees_K, config.UnitOfTemperature, fluid.degrees_K)) +
             GetUnitDisplayName(config.UnitOfTemperature) + "]";
  return caption;
}

// Sets up the form for one pipe. The order matters: the pipe, network and density are stored first
// because the caption and the curve work read them, the pump is copied next, and the fields are
// filled only after the type and mode states are set.
void TPumpDataForm::PrepareForm(TPumpDatabase& ThePumpDatabase, const TPump& ThePump, int ThePipeId,
                                const TPipe& ThePipe, const TNetwork& TheNetwork, bool ResultsMode) {
  bitBtnDrawGraph_->setText("Draw Graph");
  panelPumpIcon_->hide();
  panelPumpIcon_->move(162, 20);
  network_ = &TheNetwork;
  pipe_ = &ThePipe;
  pipeId_ = ThePipeId;
  // An id of 0 or less stands for the default pipe, which has no nodes to ask. Its elevation stays
  // 0 and the field shows "Auto".
  isDefaultPipe_ = ThePipeId <= 0;
  // The pump stands at the pipe's start: its elevation is the start node's
  // now, whatever the pipe last stored; only the save hands it back.
  pumpElevation_m_ = 0;
  if (!isDefaultPipe_) {
    int from = 0;
    int to = 0;
    TheNetwork.GetFromAndToNodeIds(ThePipeId, from, to);
    pumpElevation_m_ = TheNetwork.GetNode(from).Elevation_m;
  }
  resultsMode_ = ResultsMode;
  pumpDatabase_ = &ThePumpDatabase;
  const int zone = std::clamp(ThePipe.FluidZoneIndex, 1, kMaxFluidZones);
  density_ = TheNetwork.ZoneFluid(zone).density_kgs_m3;
  atmosphere_bar_a_ = TheNetwork.ConfigOptions.Atmosphere_bar_a;
  setWindowTitle(QString::fromStdString(CaptionText()));

  // Both copies start equal. Edits go to pump_, while savedPump_ changes only in
  // BitBtnSavePumpClick, so a cancelled visit still holds the pump as it was opened.
  savedPump_.CopyPump(ThePump);
  pump_.CopyPump(ThePump);
  pump_.PumpPoints.PowerDisplayUnit = TheNetwork.ConfigOptions.UnitOfEnergy;
  optionsPanel_->KeepOptionsOf(ThePump);

  pumpDistance_m_ = ThePipe.PumpDistanceFromStartOfPipe_m;
  const TUnit elevationUnit = TheNetwork.ConfigOptions.UnitOfElevation;
  SetText(editElevation_,
          isDefaultPipe_ ? "Auto" : FormatValue(1, ConvertUnit(unt_m, elevationUnit, pumpElevation_m_)));
  labelElevationUnit_->setText(QString::fromStdString(GetUnitDisplayName(elevationUnit)));

  groupBoxGraphMessage_->hide();
  groupBoxGraphMessage_->move(20, 20);
  optionsPanel_->hide();
  ShowAdjustments(false);
  ShowPointEfficiencies(false);
  groupBoxPumpData_->setTitle(QString::fromStdString(
      isDefaultPipe_ ? " Details of pump on default pipe "
                     : " Details of pump on pipe " + std::to_string(ThePipeId) + ", " + ThePipe.Name + " "));

  CheckTypeRadio(ThePump.PumpType);
  // Comes after CheckTypeRadio, which enables fields by pump type without looking at the mode. In
  // the reverse order a set speed pump would get editable fields in results mode.
  ApplyModeStates();
  const char* headings[] = {"Flow", "Head", "Efficiency", "NPSHr"};
  for (int c = 0; c < kPumpGridColumns; ++c) grid_->item(0, c)->setText(headings[c]);
  grid_->item(1, 2)->setText("%");

  if (resultsMode_) {
    const TConfigOptions& config = TheNetwork.ConfigOptions;
    // In results mode the curve is shown in the network's units instead of the pump's own. This
    // touches only pump_, and FinishForm puts savedPump_ back over it.
    pump_.PumpPoints.FlowDisplayUnit = config.ShowPipeMassFlowRate ? config.UnitOfMassFlow : config.UnitOfFlow;
    pump_.PumpPoints.HeadDisplayUnit = config.UnitOfPressureLoss;
    SetFields({bitBtnDrawGraph_}, false);
    actionDrawGraph_->setEnabled(false);
  }

  baseDataEditable_ = false;
  graphUpdatesEnabled_ = false;
  SetPumpDisplayUnits();
  graphUpdatesEnabled_ = true;
  ClearPumpGraph();
  RefreshAdjustmentControls();
  optionsPanel_->SetAdjustEnabled(!resultsMode_);
  // Disabling a group box in Qt disables the widgets inside it, so the adjustment controls need no
  // handling of their own.
  SetFields({groupBoxAdjustEfficiency_, groupBoxAdjustFlowHead_, groupBoxAdditional_}, !resultsMode_);

  if (pump_.PumpType == TPumpType::PumpFixedSpeed) {
    TPumpGridTexts cells = GridTexts();
    if (CheckPumpGrid(cells, true).Valid) {
      if (resultsMode_) {
        // The pipe's flow becomes the point read off the curve. The sign is dropped, so a flow of
        // -0.02 m3/s is looked up as 0.02. The default pipe has no result, so its field is left
        // empty.
        const std::string flow = isDefaultPipe_
                                     ? std::string()
                                     : FormatValue(GetUnitPostDecimalPlaces(pump_.PumpPoints.FlowDisplayUnit),
                                                   ConvertPumpFlow(unt_m3_sec, pump_.PumpPoints.FlowDisplayUnit,
                                                                   std::fabs(ThePipe.FlowUncompressed_m3s), density_));
        SetText(editFlow_, flow);
        ButtonCalcCurvePointClick();
      } else {
        DrawPumpGraphAndCheckData(true);
      }
    }
  }
  GraphViewOpened();
  // Set after the graph work, so that the read-off fields accept input only in design mode with a
  // set speed pump, whatever ran before.
  SetFields({editFlow_, editHead_}, !resultsMode_ && pump_.PumpType == TPumpType::PumpFixedSpeed);
  // Cleared on each opening, since a request left from an earlier visit would make FinishForm
  // return the wrong edit.
  saveRequested_ = false;
  deleteRequested_ = false;
  leaving_ = false;
  if (bitBtnCancelPump_->isEnabled()) bitBtnCancelPump_->setFocus();
}

// Decides by the request flags, not by the dialog's return code. pump_ is first overwritten with
// savedPump_, which throws away edits that were not saved and leaves the accepted pump after a
// save.
std::optional<TPumpEdit> TPumpDataForm::FinishForm() {
  SlidePanelHomeOnClose();
  pump_.CopyPump(savedPump_);
  TPumpEdit edit;
  // The density goes along with the pump.
  if (saveRequested_) {
    edit.Pump = pump_;
    edit.FluidDensity_kgs_m3 = density_;
    edit.PumpElevation_m = pumpElevation_m_;
    return edit;
  }
  // A delete takes off the pump the pipe has; a pipe without one keeps none.
  if (deleteRequested_ && pipe_ != nullptr && pipe_->PumpCount > 0) {
    edit.Delete = true;
    return edit;
  }
  return std::nullopt;
}

// Lays the mode over the states set by type. In design mode it leaves the grid, units and data
// fields as the type set them; in results mode it turns them off.
void TPumpDataForm::ApplyModeStates() {
  const bool design = !resultsMode_;
  const bool setSpeed = pump_.PumpType == TPumpType::PumpFixedSpeed;
  SetFields({editPumpName_, bitBtnPumpIcon_, radioFixedSpeed_, radioFixedFlow_, radioFixedHead_, bitBtnSavePump_,
             bitBtnClearPump_, bitBtnDeletePump_, memoNotes_},
            design);
  actionSavePump_->setEnabled(design);
  SetField(bitBtnCancelPump_, true);
  // Disabled in both modes, because the elevation comes from the start node and is not typed here.
  SetField(editElevation_, false);
  panelWarning_->setVisible(resultsMode_ && setSpeed);
  if (resultsMode_) {
    SetFields({grid_,           comboFlowUnits_,     comboHeadUnits_,  editRegionFrom_,   editRegionTo_, editSpeed_,
               editImpeller_,   comboImpellerUnits_, editImpellerMin_, editImpellerMax_,  editSpeedMin_, editSpeedMax_,
               editCatalog_,    editManufacturer_,   editType_,        editSize_,         editStages_,   editMotorRpm_,
               editSpeedGraph_, editImpellerGraph_,  speedUp_,         speedDown_,        impellerUp_,   impellerDown_,
               editSetFlow_,    comboSetFlowUnits_,  editSetHead_,     comboSetHeadUnits_},
              false);
    panelWarning_->raise();
  }
}

// Sets the radios from code without reporting a user choice. All three are blocked, because
// checking one radio can make Qt uncheck another, which would signal too. The type's field states
// are applied directly instead.
void TPumpDataForm::CheckTypeRadio(TPumpType Type) {
  const QSignalBlocker a(radioFixedSpeed_);
  const QSignalBlocker b(radioFixedFlow_);
  const QSignalBlocker c(radioFixedHead_);
  radioFixedSpeed_->setChecked(Type == TPumpType::PumpFixedSpeed);
  radioFixedFlow_->setChecked(Type == TPumpType::PumpFixedFlow);
  radioFixedHead_->setChecked(Type == TPumpType::PumpFixedHead);
  ApplyTypeFieldStates(Type);
}

// Falls back to a set speed pump when neither of the other two is checked.
TPumpType TPumpDataForm::CheckedType() const {
  if (radioFixedFlow_->isChecked()) return TPumpType::PumpFixedFlow;
  if (radioFixedHead_->isChecked()) return TPumpType::PumpFixedHead;
  return TPumpType::PumpFixedSpeed;
}

bool TPumpDataForm::SetSpeedChecked() const { return radioFixedSpeed_->isChecked(); }

// Looks at the type alone and knows nothing of results mode or of a predicted curve. A caller for
// which these matter has to narrow the states afterwards, with ApplyModeStates or
// SetPumpStringGridState.
void TPumpDataForm::ApplyTypeFieldStates(TPumpType Type) {
  const bool speed = Type == TPumpType::PumpFixedSpeed;
  SetFields(
      {grid_,          comboFlowUnits_,    comboHeadUnits_,     editRegionFrom_,    editRegionTo_,    groupBoxRegion_,
       groupBoxGraph_, groupBoxShowPoint_, bitBtnDrawGraph_,    buttonCalc_,        editFlow_,        editHead_,
       editSpeed_,     editImpeller_,      comboImpellerUnits_, editImpellerMin_,   editImpellerMax_, editSpeedMin_,
       editSpeedMax_,  editCatalog_,       editManufacturer_,   editType_,          editSize_,        editStages_,
       editMotorRpm_,  memoNotes_,         editSpeedGraph_,     editImpellerGraph_, speedUp_,         speedDown_,
       impellerUp_,    impellerDown_},
      speed);
  actionDrawGraph_->setEnabled(speed);
  SetFields({editSetFlow_, comboSetFlowUnits_}, Type == TPumpType::PumpFixedFlow);
  SetFields({editSetHead_, comboSetHeadUnits_}, Type == TPumpType::PumpFixedHead);
}

// The type is stored first because SetPumpStringGridState and ShowBaseCurveLabel read it from
// pump_. The old graph is cleared whatever the type, and a new one is drawn only when a set speed
// pump has a filled, valid grid.
void TPumpDataForm::TypeClicked(TPumpType Type) {
  pump_.PumpType = Type;
  ApplyTypeFieldStates(Type);
  ClearPumpGraph();
  if (Type == TPumpType::PumpFixedSpeed) {
    SetPumpStringGridState();
    TPumpGridTexts cells = GridTexts();
    if (!IsPumpGridEmpty(cells) && CheckPumpGrid(cells, true).Valid) {
      bitBtnDrawGraph_->setText("Draw Graph");
      DrawPumpGraphAndCheckData(true);
    }
  }
  grid_->viewport()->update();
  ShowBaseCurveLabel();
}

// Chooses among three states. A set speed pump on its base data can be edited; one running at
// another speed or diameter is locked, and its button offers to edit the points; other types have
// the grid and button disabled. The first state also writes to the pump, as it copies the running
// data to the base data.
void TPumpDataForm::SetPumpStringGridState() {
  const bool speed = pump_.PumpType == TPumpType::PumpFixedSpeed;
  const bool onBase = pump_.isRunningOnBaseData();
  QWidget* runningFields[] = {editSpeed_, editImpeller_, comboImpellerUnits_};
  QWidget* rangeFields[] = {editImpellerMin_, editImpellerMax_, editSpeedMin_, editSpeedMax_};
  QWidget* graphFields[] = {editSpeedGraph_, editImpellerGraph_, speedUp_, speedDown_, impellerUp_, impellerDown_};
  if (speed && onBase) {
    SetFields({grid_, comboFlowUnits_, comboHeadUnits_}, true);
    baseDataEditable_ = true;
    // Without a running speed the base data keep the speed their points
    // were taken at.
    const std::int32_t baseSpeed = pump_.BaseDataSpeed_rpm;
    pump_.CopyBaseDataFromRunningData();
    if (pump_.Speed_rpm == kPumpSpeedNotGiven_rpm) pump_.BaseDataSpeed_rpm = baseSpeed;
    bitBtnDrawGraph_->setText("Draw Graph");
    SetField(bitBtnDrawGraph_, true);
    for (QWidget* w : runningFields) SetField(w, true);
  } else if (speed) {
    SetFields({grid_, comboFlowUnits_, comboHeadUnits_}, false);
    baseDataEditable_ = false;
    bitBtnDrawGraph_->setText("Edit Pump Points");
    SetField(bitBtnDrawGraph_, true);
    for (QWidget* w : runningFields) SetField(w, false);
  } else {
    SetFields({grid_, comboFlowUnits_, comboHeadUnits_}, false);
    baseDataEditable_ = false;
    bitBtnDrawGraph_->setText("Draw Graph");
    SetField(bitBtnDrawGraph_, false);
    for (QWidget* w : runningFields) SetField(w, false);
    for (QWidget* w : rangeFields) SetField(w, false);
    return;
  }
  for (QWidget* w : rangeFields) SetField(w, true);
  for (QWidget* w : graphFields) SetField(w, true);
  if (resultsMode_) {
    SetField(bitBtnDrawGraph_, false);
    for (QWidget* w : graphFields) SetField(w, false);
    if (!onBase) {
      for (QWidget* w : runningFields) SetField(w, false);
      for (QWidget* w : rangeFields) SetField(w, false);
    }
  }
}

// Makes the unit lists, labels and stored units agree, then refills the form. The previous index
// members are set together with their lists, so they name the unit on show.
void TPumpDataForm::SetPumpDisplayUnits() {
  TPumpPoints& points = pump_.PumpPoints;
  {
    const QSignalBlocker block(comboFlowUnits_);
    previousFlowUnitIndex_ = PumpFlowUnitIndex(points.FlowDisplayUnit);
    comboFlowUnits_->setCurrentIndex(previousFlowUnitIndex_);
  }
  labelShowFlow_->setText(QString::fromStdString("Flow " + GetUnitDisplayName(points.FlowDisplayUnit)));
  {
    const QSignalBlocker block(comboHeadUnits_);
    previousHeadUnitIndex_ = PumpHeadUnitIndex(points.HeadDisplayUnit);
    comboHeadUnits_->setCurrentIndex(previousHeadUnitIndex_);
  }
  // The index is used without a range check, so PumpHeadUnitIndex must give a position inside
  // PumpHeadUnitItems. The NPSHr unit is taken from the same entry and therefore follows the head
  // unit.
  const TPumpHeadUnitItem& head = PumpHeadUnitItems[static_cast<std::size_t>(previousHeadUnitIndex_)];
  points.HeadDisplayUnit = PumpShownHeadUnit(points.HeadDisplayUnit);
  points.NPSHrDisplayUnit = head.NPSHrUnit;
  labelShowHead_->setText(QString::fromStdString("Head " + GetUnitDisplayNameNoSuffix(points.HeadDisplayUnit)));
  grid_->item(1, 3)->setText(QString::fromStdString(GetUnitDisplayName(points.NPSHrDisplayUnit)));
  // The values read off belong to the old units, so they are emptied and not converted.
  EmptyReadOuts();
  {
    const QSignalBlocker a(comboSetFlowUnits_);
    const QSignalBlocker b(comboSetHeadUnits_);
    comboSetFlowUnits_->setCurrentIndex(PumpFlowUnitIndex(pump_.SetFlowRateDisplayUnit));
    comboSetHeadUnits_->setCurrentIndex(PumpSetHeadUnitIndex(pump_.SetFixedHeadDisplayUnit));
  }
  SetSetValueKeyFilters();
  {
    const QSignalBlocker block(comboImpellerUnits_);
    previousImpellerUnitIndex_ = PumpImpellerUnitIndex(pump_.ImpellerDiameterDisplayUnit);
    comboImpellerUnits_->setCurrentIndex(previousImpellerUnitIndex_);
  }
  const QString impellerUnit = QString::fromStdString(GetUnitDisplayName(pump_.ImpellerDiameterDisplayUnit));
  labelImpellerMinUnit_->setText(impellerUnit);
  labelImpellerMaxUnit_->setText(impellerUnit);
  // Comes last, because the texts it writes are formatted in the units settled above.
  UpdateFormFromPump();
}

// The digits allowed before and after the decimal point depend on the unit, so the filters are set
// again whenever the display units are.
void TPumpDataForm::SetSetValueKeyFilters() {
  const TUnit flow = pump_.SetFlowRateDisplayUnit;
  const TUnit head = pump_.SetFixedHeadDisplayUnit;
  editSetFlow_->SetKeyFilter(&prompt_, false, GetUnitMaxPreDecimalDigits(flow), GetUnitPostDecimalPlaces(flow));
  editSetHead_->SetKeyFilter(&prompt_, false, GetUnitMaxPreDecimalDigits(head), GetUnitPostDecimalPlaces(head));
}

void TPumpDataForm::EmptyReadOuts() {
  SetText(editFlow_, "");
  SetText(editHead_, "");
  labelShowNPSHr_->clear();
  labelShowEffic_->clear();
  labelShowPower_->clear();
}

// Changes the pump as well as the grid, since the shut-off point is zeroed before the texts are
// made. shownInGrid_ keeps what was put on show, and the saves pass it to ReadPumpGrid beside the
// cells.
void TPumpDataForm::FillGridFromPump() {
  ZeroPumpShutOffPoint(pump_);
  shownInGrid_ = PumpGridShownFromPump(pump_, density_);
  SetGridTexts(shownInGrid_.Texts);
  grid_->item(1, 3)->setText(QString::fromStdString(GetUnitDisplayName(pump_.PumpPoints.NPSHrDisplayUnit)));
  // Rows 0 and 1 hold the headings and units, so row 2 is the first row of points; column 1 is its
  // head.
  grid_->setCurrentCell(2, 1);
}

// The result tells SetPumpToBaseData whether the curve can be drawn. The check runs on a local
// copy of the texts, which is not written back to the grid here, unlike in the saves.
bool TPumpDataForm::UpdateStringGridFromPump() {
  FillGridFromPump();
  SetText(editSpeed_, std::to_string(pump_.Speed_rpm));
  SetText(editImpeller_, DiameterText(pump_.ImpellerDiameter_m, pump_.ImpellerDiameterDisplayUnit));
  ShowBaseCurveLabel();
  TPumpGridTexts cells = GridTexts();
  return CheckPumpGrid(cells, SetSpeedChecked()).Valid;
}

// Shown only when the curve on screen is a predicted one, to tell which base curve it came from.
// The text is built only when it will be seen.
void TPumpDataForm::ShowBaseCurveLabel() {
  const bool show = !pump_.isRunningOnBaseData() && pump_.PumpType == TPumpType::PumpFixedSpeed && !resultsMode_;
  if (show) {
    labelOrigCurve_->setText(QString::fromStdString(PumpOrigCurveText(pump_)));
  }
  labelOrigCurve_->setVisible(show);
  labelOrigCurveText_->setVisible(show);
}

// Writes from the pump to the fields with signals blocked, so filling the form does not count as
// editing. It reads the display units from pump_, which must be settled before the call.
void TPumpDataForm::UpdateFormFromPump() {
  SetText(editPumpName_, pump_.Name);
  UpdatePumpImageSymbol();
  SetText(editSetFlow_, PumpSetFlowText(pump_, density_));
  SetText(editSetHead_, PumpSetHeadText(pump_, density_, atmosphere_bar_a_));
  SetText(editSpeed_, std::to_string(pump_.Speed_rpm));
  SetText(editRegionFrom_, std::to_string(pump_.PreferredOpRegionFromPercent));
  SetText(editRegionTo_, std::to_string(pump_.PreferredOpRegionToPercent));
  {
    const QSignalBlocker block(memoNotes_);
    memoNotes_->setPlainText(QString::fromStdString(pump_.NotesText()));
  }
  FillGridFromPump();
  const TUnit unit = pump_.ImpellerDiameterDisplayUnit;
  {
    const QSignalBlocker block(comboImpellerUnits_);
    comboImpellerUnits_->setCurrentIndex(PumpImpellerUnitIndex(unit));
  }
  SetText(editImpeller_, DiameterText(pump_.ImpellerDiameter_m, unit));
  SetText(editImpellerMin_, DiameterText(pump_.PumpImpellerDiameterMin_m, unit));
  SetText(editImpellerMax_, DiameterText(pump_.PumpImpellerDiameterMax_m, unit));
  SetText(editCatalog_, pump_.PumpCatalog);
  SetText(editManufacturer_, pump_.PumpManufacturer);
  SetText(editType_, pump_.PumpTypeKind);
  SetText(editMotorRpm_, std::to_string(pump_.PumpMotorRpm));
  SetText(editSize_, pump_.PumpSize);
  SetText(editStages_, std::to_string(pump_.PumpStages));
  SetText(editSpeedMin_, std::to_string(pump_.PumpSpeedMinRpm));
  SetText(editSpeedMax_, std::to_string(pump_.PumpSpeedMaxRpm));
  // The graph's own speed and diameter start again from the running values, so a trial setting
  // from before does not survive a refill.
  pump_.PumpSpeedRpmGraph = pump_.Speed_rpm;
  pump_.PumpImpellerDiameterGraph_m = pump_.ImpellerDiameter_m;
  SetText(editSpeedGraph_, std::to_string(pump_.Speed_rpm));
  SetText(editImpellerGraph_, DiameterText(pump_.ImpellerDiameter_m, unit));
  const bool speed = pump_.PumpType == TPumpType::PumpFixedSpeed;
  if (!speed || !pump_.isRunningOnBaseData() || resultsMode_) {
    SetFields({grid_, editSpeed_, editImpeller_, comboImpellerUnits_}, false);
  } else {
    SetFields({grid_, editSpeed_, editImpeller_, comboImpellerUnits_}, true);
  }
  ShowBaseCurveLabel();
  // Skipped in results mode, where the fields must stay locked and the base data must not be
  // overwritten from the running data.
  if (speed && !resultsMode_) SetPumpStringGridState();
  actionSavePump_->setEnabled(!resultsMode_);
  SetFields({bitBtnSavePump_, bitBtnClearPump_, bitBtnDeletePump_}, !resultsMode_);
}

// Escape and the window's close button arrive here through Qt. The question is left out in results
// mode, where nothing can be saved, and once leaving_ is set, so that it is not asked twice.
void TPumpDataForm::reject() {
  if (!leaving_ && !resultsMode_ && !prompt_.YesNo(kPumpExitQuestion)) return;
  leaving_ = true;
  QDialog::reject();
}

// Closes without passing through reject, so there is no exit question. The request flag must be
// set before the call, as FinishForm reads it.
void TPumpDataForm::Leave() {
  leaving_ = true;
  done(QDialog::Accepted);
}

// Calls the base class directly, so Cancel leaves at once, while the exit command goes through
// reject and asks first.
void TPumpDataForm::BitBtnCancelPumpClick() {
  leaving_ = true;
  QDialog::reject();
}

void TPumpDataForm::ExitClick() { reject(); }

// Only notes the wish. The caller takes the pump off when FinishForm returns an edit with Delete
// set, which needs a pipe that has a pump.
void TPumpDataForm::BitBtnDeletePumpClick() {
  if (!prompt_.YesNo(kPumpDeleteQuestion)) return;
  deleteRequested_ = true;
  Leave();
}

// Empties the curves of the working pump only; savedPump_ keeps the old ones until Save is
// pressed.
void TPumpDataForm::BitBtnClearPumpClick() {
  if (!prompt_.YesNo(kPumpClearQuestion)) return;
  // Returning to the base data comes first, because SetPumpStringGridState copies running data to
  // base data only for a pump running on it. That copy is how the emptied curves reach the base
  // data too.
  SetPumpToBaseData();
  pump_.ClearPumpCurves();
  SetPumpStringGridState();
  graphUpdatesEnabled_ = false;
  UpdateFormFromPump();
  graphUpdatesEnabled_ = true;
  DrawPumpGraphAndCheckData(false);
}

// Gives up a predicted speed or diameter and puts the base data back as the running data. The
// curves are fitted again before the grid is filled and checked. If the restored points fail the
// check, the user is warned and the curves are emptied, so that no invalid data stays in the grid.
void TPumpDataForm::SetPumpToBaseData() {
  SetField(grid_, true);
  bitBtnDrawGraph_->setText("Draw Graph");
  pump_.CopyRunningDataFromBaseData();
  pump_.calcPumpCurves(density_);
  SetText(editSpeedGraph_, std::to_string(pump_.Speed_rpm));
  SetText(editImpellerGraph_, DiameterText(pump_.ImpellerDiameter_m, pump_.ImpellerDiameterDisplayUnit));
  if (UpdateStringGridFromPump()) {
    DrawPumpGraphAndCheckData(true);
  } else {
    prompt_.Warning(kPumpGridResetWarning);
    pump_.ClearPumpCurves();
    FillGridFromPump();
  }
}

// Saves in stages: the pipe and pump checks, the grid check, the reading of the grid, then the
// copy into savedPump_. A failure at any stage returns with the dialog still open, savedPump_
// untouched and no save requested.
void TPumpDataForm::BitBtnSavePumpClick() {
  TPumpSaveCheckInput input;
  input.IsDefaultPipe = isDefaultPipe_;
  input.PumpDistance_m = pumpDistance_m_;
  input.PumpElevation_m = pumpElevation_m_;
  input.LengthUnit = network_->ConfigOptions.UnitOfLength;
  input.ElevationUnit = network_->ConfigOptions.UnitOfElevation;
  // The default pipe has no length or end nodes, so these inputs keep their initial values.
  if (!isDefaultPipe_) {
    int from = 0;
    int to = 0;
    network_->GetFromAndToNodeIds(pipeId_, from, to);
    input.PipeLength_m = pipe_->Length_m;
    input.StartElevation_m = network_->GetNode(from).Elevation_m;
    input.EndElevation_m = network_->GetNode(to).Elevation_m;
  }
  const std::vector<std::string> refusals = PumpSaveCheckMessages(input, pump_);
  // Each refusal is shown before the method stops, so the user learns of all of them in one
  // attempt.
  for (const std::string& refusal : refusals) prompt_.Information(refusal);
  if (!refusals.empty()) return;

  TPumpGridTexts cells = GridTexts();
  const TPumpGridCheck check = CheckPumpGrid(cells, SetSpeedChecked());
  SetGridTexts(cells);
  if (check.Valid) {
    // The flag marks a head unit from the absolute part of the list. It is set before
    // ReadPumpGrid, which receives pump_ together with the cells.
    pump_.PumpPoints.SetHead_Stored_mH2O = comboHeadUnits_->currentIndex() > kPumpLastFluidHeadIndex;
    const TPumpGridRead read = ReadPumpGrid(cells, pump_, density_, SetSpeedChecked(), &shownInGrid_);
    if (!read.Valid) {
      if (!read.RowMessage.empty()) prompt_.Information(read.RowMessage);
      return;
    }
    // The base data is updated, then converted, and only then copied to savedPump_. Copying
    // earlier would hand the caller a pump with old or unconverted base data.
    pump_.CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData();
    pump_.ConvertBaseDataTomHeadFluidOrmH2ODependingOnRunningCurveHeadDisplayUnit(density_);
    savedPump_.CopyPump(pump_);
    // The pump has already been accepted at this point, so the notice explains the storage in
    // volumetric flow and cannot stop the save.
    if (pump_.PumpType == TPumpType::PumpFixedSpeed && pump_.isPumpCurveShowingInMassFlow()) {
      const TUnit densityUnit = network_->ConfigOptions.UnitOfDensity;
      TPromptRequest notice;
      notice.DlgType = TMsgDlgType::mtConfirmation;
      notice.Buttons = {TMsgDlgBtn::mbOK};
      notice.Text = MassFlowNotice(
          GetUnitDisplayName(pump_.PumpPoints.FlowDisplayUnit),
          FormatValue(GetUnitPostDecimalPlaces(densityUnit), ConvertUnit(unt_kg_m3, densityUnit, density_)) +
              GetUnitDisplayName(densityUnit));
      prompt_.Ask(notice);
    }
  } else if (IsPumpGridEmpty(cells)) {
    pump_.ClearPumpCurves();
    savedPump_.CopyPump(pump_);
  } else {
    prompt_.Information(check.errorMessage);
    return;
  }
  // Set only once everything has passed, since FinishForm takes this flag as proof that savedPump_
  // holds the accepted pump.
  saveRequested_ = true;
  deleteRequested_ = false;
  Leave();
}

}  // namespace corvane
