/*
 * Runs the dialog that edits the component of one pipe, or of the default pipe. OpenForm prepares
 * the form, runs it modally and returns the user's change, or nothing when there is none. Editing
 * happens on work_, a copy of the caller's component; saved_ holds the state Cancel goes back to,
 * and shown_ remembers the text put in the value fields so that only edited ones are read back.
 * Type and unit handlers read the fields into work_, change it, then refill the form. The buttons
 * leave their decision in okRequested_ and deleteRequested_, which FinishForm turns into the
 * result.
 */
#include "itemdialogs/component_pressure_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <utility>
#include <vector>

#include "drawing/canvas_primitives.h"
#include "drawing/component_symbols.h"
#include "drawing/painter_canvas.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "itemdialogs/core/component_rules.h"
#include "itemdialogs/core/flow_unit_lists.h"
#include "itemdialogs/flow_control_form.h"
#include "network/item_value_checks.h"
#include "widgets/right_edit.h"
#include "widgets/stored_text.h"

namespace corvane {

namespace {

constexpr int kFormWidth = 400;
constexpr int kResultsFormWidth = 720;
constexpr int kTypePanelTop = 96;
constexpr int kTypePanelHeight = 290;
// 96 + 290 puts the base buttons at 386, and another 96 for them makes a form 482 high.
constexpr int kBasePanelTop = kTypePanelTop + kTypePanelHeight;
constexpr int kFormHeight = kBasePanelTop + 96;

// These three arrays follow the order of TPressureType, as the type's number is used as their
// index and as the index of its panel and radio button. A new type needs an entry in the same
// place in all of them.
const char* const kTypeEntries[] = {
    "Fixed Loss", "Curve Loss", "Cv Value", "Kv Value", "Sprinkler K (Imperial)", "Sprinkler K (Metric)", "Orifice"};
const char* const kTypePanelNames[] = {
    "PanelComponentFixedLoss",          "PanelComponentCurveLoss",        "PanelComponentCv",     "PanelComponentKv",
    "PanelComponentSprinklerKImperial", "PanelComponentSprinklerKMetric", "PanelComponentOrifice"};
const char* const kTypeRadioNames[] = {
    "RadioButtonComponentFixedLoss", "RadioButtonComponentCurveLoss",          "RadioButtonComponentCv",
    "RadioButtonComponentKv",        "RadioButtonComponentSprinklerKimperial", "RadioButtonComponentSprinklerKmetric",
    "RadioButtonComponentOrifice"};

// Why OK cannot store the component's value of its type; empty when it can.
// A flow coefficient or K factor of zero or below passes nothing, and a
// negative fixed loss would drive the flow: no engineer means either.
std::string ValueRefusedAtOK(const TComponentPressure& c) {
  const auto entry = [&](TPressureType type) { return std::string(kTypeEntries[static_cast<int>(type)]); };
  // Asks for a value above zero rather than refusing one of zero or below, so a NaN is refused
  // too.
  const auto coefficient = [&](double value) {
    return value > 0 ? std::string() : entry(c.PressureType) + " must be greater than zero.";
  };
  switch (c.PressureType) {
    case TPressureType::ComponentPressureFixed:
      // A fixed loss of 0 is accepted; -0.1 is not.
      return c.FixedPressureLoss_mHd < 0 ? entry(c.PressureType) + " cannot be negative." : std::string();
    case TPressureType::ComponentPressureCv:
      return coefficient(c.Cv);
    case TPressureType::ComponentPressureKv:
      return coefficient(c.Kv);
    case TPressureType::ComponentPressureSprinklerKimperial:
      return coefficient(c.SprinklerKimperial);
    case TPressureType::ComponentPressureSprinklerKmetric:
      return coefficient(c.SprinklerKmetric);
    case TPressureType::ComponentPressureCurve:
    case TPressureType::ComponentPressureOrifice:
      break;
  }
  return std::string();
}

}  // namespace

// BuildTypePanel comes first because the panels it puts in typePanels_ are the parents the
// coefficient, curve and orifice builders work on. The pipe, the network and the fluid come later,
// from PrepareForm.
TComponentPressureForm::TComponentPressureForm(IPrompt& Prompt, IFileDialogs& FileDialogs, const IClock& Clock,
                                               QWidget* parent)
    : QDialog(parent), prompt_(Prompt), fileDialogs_(FileDialogs), clock_(Clock), orificeResults_(2, 10) {
  setObjectName("ComponentPressureForm");
  setWindowTitle("Component Pressure Loss");
  setFixedSize(kFormWidth, kFormHeight);
  PaintItemDialogBackground(*this);
  BuildTypePanel();
  BuildFixedAndCoefficientPanels();
  BuildCurvePanel();
  BuildOrificePanel();
  BuildOrificeResultsPanel();
  BuildCalculatorPanel();
  BuildSizingPanel();
  BuildBasePanel();
}

TComponentPressureForm::~TComponentPressureForm() = default;

void TComponentPressureForm::BuildTypePanel() {
  panelType_ = new QWidget(this);
  panelType_->setObjectName("PanelComponentType");
  panelType_->setGeometry(0, 0, kFormWidth, kTypePanelTop);
  MakeLabel(panelType_, "LabelName", "Name", 10, 12);
  editName_ = new QLineEdit(panelType_);
  editName_->setObjectName("EditName");
  ApplyStoredTextRule(*editName_, TComponentPressure::kNameCapacity, prompt_);
  editName_->setGeometry(60, 8, 180, 23);
  connect(editName_, &QLineEdit::textEdited, this, [this] { work_.SetName(FromQ(editName_->text())); });
  imageSymbol_ = new QLabel(panelType_);
  imageSymbol_->setObjectName("ImageComponentPressureSymbol");
  imageSymbol_->setGeometry(260, 8, 25, 22);
  upDown_ = new QSpinBox(panelType_);
  upDown_->setObjectName("UpDown1");
  // With wrapping on, a step up from 18 lands on 0 and a step down from 0 on 18.
  upDown_->setRange(0, 18);
  upDown_->setWrapping(true);
  upDown_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  upDown_->setGeometry(290, 6, 44, 26);
  connect(upDown_, &QSpinBox::valueChanged, this, [this](int value) {
    work_.ImageIndex = value;
    UpdateComponentPressureImageSymbol();
  });
  MakeLabel(panelType_, "LabelType", "Type", 10, 42);
  listType_ = MakeList(panelType_, "ComboBoxComponentType", 60, 38, 180);
  for (const char* entry : kTypeEntries) listType_->addItem(entry);
  connect(listType_, &QComboBox::activated, this, &TComponentPressureForm::ComboBoxComponentTypeChange);
  labelPipeId_ = MakeLabel(panelType_, "LabelPipeId", "Pipe:", 10, 70, 100);
  labelPipeName_ = MakeLabel(panelType_, "LabelPipeName", "", 110, 70, 280);
  symbolImage_ = QImage(25, 22, QImage::Format_RGB32);

  stack_ = new QStackedWidget(this);
  stack_->setObjectName("StackedWidgetComponentType");
  stack_->setGeometry(0, kTypePanelTop, kFormWidth, kTypePanelHeight);
  // Panels and radios are appended in type order, so a type's number finds both. The stack takes
  // ownership of each panel, which is created without a parent.
  for (int i = 0; i < kPressureTypeCount; ++i) {
    auto* panel = new QWidget;
    panel->setObjectName(kTypePanelNames[i]);
    PaintItemDialogBackground(*panel);
    auto* radio = new QRadioButton(kTypeEntries[i], panel);
    radio->setObjectName(kTypeRadioNames[i]);
    // With this off, a click can uncheck the button, hence the setChecked in the handler below.
    // PanelComponentShowHide sees to it that one radio in the whole set is checked.
    radio->setAutoExclusive(false);
    radio->setGeometry(10, 4, 300, 22);
    connect(radio, &QRadioButton::clicked, this, [this, i] {
      // The panel's heading: it checks its own type again.
      typeRadios_[static_cast<std::size_t>(i)]->setChecked(true);
      if (i <= 1) work_.PressureType = static_cast<TPressureType>(i);
    });
    stack_->addWidget(panel);
    typePanels_.push_back(panel);
    typeRadios_.push_back(radio);
  }
}

void TComponentPressureForm::BuildFixedAndCoefficientPanels() {
  QWidget* fixed = typePanels_[0];
  MakeLabel(fixed, "LabelFixedLoss", "Pressure Loss", 20, 44);
  editFixedLoss_ = MakeEdit(fixed, "RightEditComponentPressure", 120, 40);
  listFixedLossUnits_ = MakeList(fixed, "ComboBoxFixedLossUnits", 216, 40);
  SetListEntries(*listFixedLossUnits_, FixedLossUnitListTexts());
  connect(listFixedLossUnits_, &QComboBox::activated, this, &TComponentPressureForm::ComboBoxFixedLossUnitsChange);

  // One row per coefficient type, so the four panels are built by the same loop. field points at
  // the member that receives the new edit box, such as editCv_.
  struct TCoefficientPanel {
    int panel;
    const char* edit;
    const char* button;
    const char* hint;
    const char* definition;
    const char* formula;
    TFlowCoefficientKind kind;
    TRightEdit** field;
  };
  const TCoefficientPanel panels[] = {
      {2, "RightEditCv", "BitBtnCalcCv", "Calculate Cv from a flow and pressure loss",
       "Cv = US gpm (water) for 1 psi loss", "Cv = US gpm x SQRT (S.G./dP)", TFlowCoefficientKind::Cv, &editCv_},
      {3, "RightEditKv", "BitBtnCalcKv", "Calculate Kv from a flow and pressure loss",
       "Kv = m³/hour (water) for 1 bar loss", "Kv = m³/hr x SQRT (S.G./dP)", TFlowCoefficientKind::Kv, &editKv_},
      {4, "RightEditSprinklerKimperial", "BitBtnCalcSprinklerKimperial",
       "Calculate Sprinkler K from a flow and pressure loss", "K = US gpm (water) for 1 psi loss",
       "K = US gpm / SQRT (dP)", TFlowCoefficientKind::SprinklerKimperial, &editKimperial_},
      {5, "RightEditSprinklerKmetric", "BitBtnCalcSprinklerKmetric",
       "Calculate Sprinkler K from a flow and pressure loss", "K = L/min (water) for 1 bar loss",
       "K = L/min (water) / SQRT (dP)", TFlowCoefficientKind::SprinklerKmetric, &editKmetric_},
  };
  for (const TCoefficientPanel& p : panels) {
    QWidget* panel = typePanels_[static_cast<std::size_t>(p.panel)];
    MakeLabel(
        panel, "",
        CoefficientName(p.kind) == "Cv" || CoefficientName(p.kind) == "Kv" ? CoefficientName(p.kind) : std::string("K"),
        20, 44);
    *p.field = MakeEdit(panel, p.edit, 120, 40);
    QPushButton* button = MakeButton(panel, p.button, "...", 216, 38, 30, 26);
    button->setToolTip(p.hint);
    // The buttons are kept in the order Cv, Kv, imperial, metric; SetTypeInputsEnabled pairs them
    // by position with its own arrays.
    calcButtons_.push_back(button);
    // Copied out because the lambda outlives this function's table; a reference to p would dangle
    // by the time the button is clicked.
    const TFlowCoefficientKind kind = p.kind;
    connect(button, &QPushButton::clicked, this, [this, kind] { OpenCalculator(kind); });
    MakeLabel(panel, "", p.definition, 20, 80, 360);
    MakeLabel(panel, "", p.formula, 20, 104, 360);
  }
}

double TComponentPressureForm::ZoneDensity() const { return zoneFluid_.density_kgs_m3; }

// The loss numbers carry no unit themselves: this flag says whether they are metres of water or
// metres of the fluid. For a fluid of 800 kg/m3, 10 m of fluid head is about 8 m of water, so the
// flag and the numbers have to change together.
TUnit TComponentPressureForm::HeldLossUnit(const TComponentPressure& c) const {
  return c.SetPressureLoss_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid;
}

void TComponentPressureForm::BuildBasePanel() {
  auto* base = new QWidget(this);
  base->setObjectName("PanelComponentBase");
  base->setGeometry(0, kBasePanelTop, kFormWidth, kFormHeight - kBasePanelTop);
  checkChoked_ = new QCheckBox("Check for Choked Flow", base);
  checkChoked_->setObjectName("CheckBoxCompressibleChokedFlow");
  checkChoked_->setGeometry(10, 2, 180, 22);
  buttonChokedText_ = MakeButton(base, "BitBtnChokedFlowText", "More about choked flow", 200, 0, 170, 24);
  buttonOK_ = MakeButton(base, "ButtonOK", "OK", 10, 30);
  buttonOK_->setDefault(true);
  buttonCancel_ = MakeButton(base, "ButtonCancel", "Cancel", 100, 30);
  buttonClear_ = MakeButton(base, "ButtonClear", "Clear", 190, 30);
  buttonDelete_ = MakeButton(base, "ButtonDelete", "Delete", 280, 30);
  buttonSave_ = MakeButton(base, "ButtonSaveFile", "Save To File", 10, 62, 120);
  buttonLoad_ = MakeButton(base, "ButtonLoadFile", "Load From File", 140, 62, 120);
  connect(buttonOK_, &QPushButton::clicked, this, &TComponentPressureForm::ButtonOKClick);
  connect(buttonCancel_, &QPushButton::clicked, this, &TComponentPressureForm::ButtonCancelClick);
  connect(buttonDelete_, &QPushButton::clicked, this, &TComponentPressureForm::ButtonDeleteClick);
  connect(buttonClear_, &QPushButton::clicked, this, &TComponentPressureForm::ButtonClearClick);
  connect(buttonSave_, &QPushButton::clicked, this, &TComponentPressureForm::ButtonSaveFileClick);
  connect(buttonLoad_, &QPushButton::clicked, this, &TComponentPressureForm::ButtonLoadFileClick);

  panelChokedText_ = new QWidget(this);
  panelChokedText_->setObjectName("PanelHelperChokedFlowText");
  // Over the type's panel, whole, so that nothing of it shows at the edges.
  panelChokedText_->setGeometry(0, kTypePanelTop, kFormWidth, kTypePanelHeight);
  PaintItemDialogBackground(*panelChokedText_, Qt::white);
  auto* text = new QPlainTextEdit(panelChokedText_);
  text->setReadOnly(true);
  text->setPlainText(QString(kChokedFlowText).replace('\r', '\n'));
  text->setGeometry(10, 6, kFormWidth - 20, kTypePanelHeight - 44);
  auto* close = MakeButton(panelChokedText_, "BitBtn2", "Close", 150, kTypePanelHeight - 32);
  panelChokedText_->hide();
  connect(buttonChokedText_, &QPushButton::clicked, this, [this] {
    panelChokedText_->show();
    // The help panel is a sibling of the type stack, so it is raised to cover it; Close only hides
    // it, and the panel below keeps its input.
    panelChokedText_->raise();
  });
  connect(close, &QPushButton::clicked, panelChokedText_, &QWidget::hide);
}

// The form keeps pointers to the pipe and the network, so both must live until this returns. The
// caller's component is taken as const and copied; the edited copy comes back in the result.
std::optional<TComponentEdit> TComponentPressureForm::OpenForm(const TComponentPressure& TheComponentPressure,
                                                               const TPipe& ThePipe, int ThePipeId,
                                                               const TNetwork& TheNetwork, bool ResultsMode) {
  PrepareForm(TheComponentPressure, ThePipe, ThePipeId, TheNetwork, ResultsMode);
  RunModalLoop(*this, ModalLoop);
  return FinishForm();
}

// Sets the state afresh, since one form object can be opened again and again: flags, form size,
// helper panels and sizing flows left by an earlier use are reset. The fluid, options and mode
// must be set before the fields are filled, as the conversions and the lists depend on them.
void TComponentPressureForm::PrepareForm(const TComponentPressure& TheComponentPressure, const TPipe& ThePipe,
                                         int ThePipeId, const TNetwork& TheNetwork, bool ResultsMode) {
  isDefaultPipe_ = ThePipeId < 1;
  network_ = &TheNetwork;
  pipe_ = &ThePipe;
  position_ = ThePipe.ComponentPressurePositionPercentageAlongPipe;
  pipeId_ = ThePipeId;
  resultsMode_ = ResultsMode;
  int zone = ThePipe.FluidZoneIndex;
  // A zone index outside 1 to FluidZonesCount falls back to zone 1; with 3 zones, both 0 and 4 do.
  if (zone < 1 || zone > TheNetwork.FluidZonesCount) zone = 1;
  zoneFluid_ = TheNetwork.ZoneFluid(zone);
  options_ = TheNetwork.ConfigOptions;
  sizingFlow_m3s_ = 0;
  sizingFlow_kgs_ = 0;
  sizingFlow_SCMH_ = 0;
  sizingFlowType_ = TFlowType::MassFlow;
  sizingFlowUnit_ = options_.UnitOfMassFlow;

  saved_.CopyComponentPressure(TheComponentPressure);
  work_.CopyComponentPressure(TheComponentPressure);
  // The orifice's pipe diameters and loss coefficient brought up to date on
  // the working copy: showing never writes the pipe's component.
  if (work_.PressureType == TPressureType::ComponentPressureOrifice && !isDefaultPipe_)
    UpdateOrificePipeDiameters(work_);

  labelPipeId_->setText(isDefaultPipe_ ? QString("Pipe: None") : ToQ("Pipe: " + std::to_string(ThePipeId)));
  labelPipeName_->setText(isDefaultPipe_ ? QString("Default Pipe") : ToQ(ThePipe.Name));
  editName_->setText(ToQ(TheComponentPressure.Name));
  okRequested_ = false;
  deleteRequested_ = false;
  setFixedSize(kFormWidth, kFormHeight);
  panelResults_->hide();
  panelCalc_->hide();
  panelSizing_->hide();
  panelChokedText_->hide();
  calcFlowUnit_ = options_.UnitOfFlow;
  calcLossUnit_ = options_.UnitOfPressureLoss;
  checkChoked_->setVisible(zoneFluid_.FluidIsGas);
  buttonChokedText_->setVisible(zoneFluid_.FluidIsGas);
  // Results mode locks these controls and leaves Cancel as the way out.
  for (QWidget* w :
       {static_cast<QWidget*>(editName_), static_cast<QWidget*>(listType_), static_cast<QWidget*>(upDown_),
        static_cast<QWidget*>(buttonOK_), static_cast<QWidget*>(buttonClear_), static_cast<QWidget*>(buttonDelete_),
        static_cast<QWidget*>(buttonSave_), static_cast<QWidget*>(buttonLoad_), static_cast<QWidget*>(checkChoked_)})
    w->setEnabled(!ResultsMode);
  buttonCancel_->setEnabled(true);
  {
    const QSignalBlocker blocker(listType_);
    listType_->setCurrentIndex(static_cast<int>(work_.PressureType));
  }
  // A pipe with no component yet starts its curve in the configured units; an existing component
  // keeps its own.
  if (ThePipe.ComponentPressureCount == 0)
    StartCurveInUnits(work_, options_.UnitOfFlow, options_.UnitOfPressureLoss, ZoneDensity());
  // The curve holds its flows by volume and by mass. UseMassFlow tells which set leads, and the
  // other is worked out again from it with the present density of the zone.
  if (work_.CurvePoints.UseMassFlow)
    work_.SetCurvePointsQm3sFromQkgs(ZoneDensity());
  else
    work_.SetCurvePointsQkgsFromQm3s(ZoneDensity());
  UpdateFormAndDisplayUnitsFromComponentPressure();
  PanelComponentShowHide();
  editFixedLoss_->SetKeyFilter(&prompt_, true, ComponentLossEntryDigits(options_.UnitOfSurfacePressure),
                               kComponentLossEntryDecimals);
  for (TRightEdit* edit : {editCv_, editKv_, editKimperial_, editKmetric_}) edit->SetKeyFilter(&prompt_, true, 6, 4);
  if (ResultsMode && work_.PressureType == TPressureType::ComponentPressureOrifice &&
      ThePipe.ComponentPressureUseInCalc) {
    setFixedSize(kResultsFormWidth, kFormHeight);
    panelResults_->show();
  }
  ShowOrificeAtPipeEndMessage();
}

// Moves an orifice placed before 90 percent to 90; a position of 95 stays. Called both on opening
// and after OK, since the type can become an orifice in between; once position_ is 90 the second
// call does nothing, so the message is not repeated. The default pipe is moved without a message.
void TComponentPressureForm::ShowOrificeAtPipeEndMessage() {
  if (work_.PressureType != TPressureType::ComponentPressureOrifice) return;
  if (position_ >= 90) return;
  position_ = 90;
  if (!isDefaultPipe_) prompt_.Information(kOrificeAtPipeEndMessage);
}

// Builds the result from the flags, not from the dialog's return code. An empty result means the
// caller has nothing to change, and a null pipe_ means PrepareForm has not run.
std::optional<TComponentEdit> TComponentPressureForm::FinishForm() {
  using TOutcome = TComponentEdit::TOutcome;
  if (pipe_ == nullptr) return std::nullopt;
  TComponentEdit edit;
  if (okRequested_) {
    ShowOrificeAtPipeEndMessage();
    edit.Component.CopyComponentPressure(work_);
    // A position of 0 becomes 30. An orifice is already at 90 or beyond by now, so this touches
    // the other types only.
    if (position_ == 0) position_ = 30;
  } else if (deleteRequested_) {
    edit.Outcome = TOutcome::Deleted;
  } else if (position_ != pipe_->ComponentPressurePositionPercentageAlongPipe) {
    // The opening moved an orifice to the pipe's end: that stands.
    edit.Outcome = TOutcome::Moved;
  } else {
    return std::nullopt;
  }
  edit.PositionPercentageAlongPipe = position_;
  return edit;
}

// Sets the unit lists from work_ before the fields are filled. A unit missing from a list gives a
// negative entry and leaves the selection alone. The two saved indexes are what a refused grid
// puts its lists back to, so they are taken once the selection is made.
void TComponentPressureForm::UpdateFormAndDisplayUnitsFromComponentPressure() {
  TComponentPressureCurvePoints& curve = work_.CurvePoints;
  const int flowEntry = FlowUnitListEntry(curve.FlowDisplayUnit, false);
  if (flowEntry >= 0) SelectListEntry(*listCurveFlowUnits_, flowEntry);
  curve.LossDisplayUnit = CurveLossListUnit(curve.LossDisplayUnit);
  const int lossEntry = LossUnitListEntry(curve.LossDisplayUnit);
  if (lossEntry >= 0) SelectListEntry(*listCurveLossUnits_, lossEntry);
  curveFlowUnitIndex_ = listCurveFlowUnits_->currentIndex();
  curveLossUnitIndex_ = listCurveLossUnits_->currentIndex();
  SelectListEntry(*listFixedLossUnits_, listCurveLossUnits_->currentIndex());
  FillFlowUnitList(*listAutoFlowUnits_, zoneFluid_.FluidIsGas, resultsMode_);
  const int autoEntry = FlowUnitListEntry(work_.Orifice.AutoFlowUnit, zoneFluid_.FluidIsGas);
  if (autoEntry >= 0) SelectListEntry(*listAutoFlowUnits_, autoEntry);
  UpdateFormFromComponentPressure();
}

// Shows work_ in the form, which overwrites text that has not been read yet; the type and unit
// handlers therefore read their input first.
void TComponentPressureForm::UpdateFormFromComponentPressure() {
  editName_->setText(ToQ(work_.Name));
  UpdateComponentPressureImageSymbol();
  ShowFixedLoss();
  ShowOrifice();
  ShowCurveGrid();
  shown_.Show(*editCv_, FormatValue(4, work_.Cv));
  shown_.Show(*editKv_, FormatValue(4, work_.Kv));
  shown_.Show(*editKimperial_, FormatValue(4, work_.SprinklerKimperial));
  shown_.Show(*editKmetric_, FormatValue(4, work_.SprinklerKmetric));
  {
    const QSignalBlocker blocker(checkChoked_);
    checkChoked_->setChecked(work_.CheckCompressibleChokedFlow);
  }
  SetTypeInputsEnabled();
}

// The fixed loss has no display unit of its own and uses the curve's, which is why the two loss
// lists are kept equal.
void TComponentPressureForm::ShowFixedLoss() {
  shown_.Show(*editFixedLoss_, ConvertGaugePressureUnitToStr(HeldLossUnit(work_), work_.CurvePoints.LossDisplayUnit, 4,
                                                             work_.FixedPressureLoss_mHd, ZoneDensity()));
}

// Only the inputs of the current type are enabled, and none in results mode. The grid's colours
// depend on the same two things, so it is repainted here.
void TComponentPressureForm::SetTypeInputsEnabled() {
  const TPressureType type = work_.PressureType;
  const bool edit = !resultsMode_;
  editFixedLoss_->setEnabled(edit && type == TPressureType::ComponentPressureFixed);
  listFixedLossUnits_->setEnabled(edit && type == TPressureType::ComponentPressureFixed);
  const bool curve = edit && type == TPressureType::ComponentPressureCurve;
  grid_->setEnabled(curve);
  listCurveFlowUnits_->setEnabled(curve);
  listCurveLossUnits_->setEnabled(curve);
  buttonGenerate_->setEnabled(curve);
  const TPressureType coefficientTypes[] = {TPressureType::ComponentPressureCv, TPressureType::ComponentPressureKv,
                                            TPressureType::ComponentPressureSprinklerKimperial,
                                            TPressureType::ComponentPressureSprinklerKmetric};
  TRightEdit* fields[] = {editCv_, editKv_, editKimperial_, editKmetric_};
  for (std::size_t i = 0; i < 4; ++i) {
    fields[i]->setEnabled(edit && type == coefficientTypes[i]);
    calcButtons_[i]->setEnabled(edit && type == coefficientTypes[i]);
  }
  const bool orifice = edit && type == TPressureType::ComponentPressureOrifice;
  for (QWidget* w : {static_cast<QWidget*>(listOrificeType_), static_cast<QWidget*>(editDiam_),
                     static_cast<QWidget*>(listDiamUnits_), static_cast<QWidget*>(editRadius_),
                     static_cast<QWidget*>(listRadiusUnits_), static_cast<QWidget*>(editBevelWidth_),
                     static_cast<QWidget*>(listBevelWidthUnits_), static_cast<QWidget*>(editBevelAngle_),
                     static_cast<QWidget*>(editThickness_), static_cast<QWidget*>(listThicknessUnits_),
                     static_cast<QWidget*>(buttonCalcOrifice_), static_cast<QWidget*>(checkAutoSize_),
                     static_cast<QWidget*>(editAutoFlow_), static_cast<QWidget*>(listAutoFlowUnits_)})
    w->setEnabled(orifice);
  PaintCurveGrid();
}

// The radios are more than headings: UpdateComponentPressureFromFormFields takes the type from
// them. PressureType must be set before this call, and the stack and the radios then agree with
// it.
void TComponentPressureForm::PanelComponentShowHide() {
  const int type = static_cast<int>(work_.PressureType);
  for (int i = 0; i < kPressureTypeCount; ++i) typeRadios_[static_cast<std::size_t>(i)]->setChecked(i == type);
  stack_->setCurrentIndex(type);
  SetTypeInputsEnabled();
}

void TComponentPressureForm::UpdateComponentPressureImageSymbol() {
  {
    // Without the blocker setValue could call the spin box's handler, which writes ImageIndex and
    // calls this method again. An index outside 0 to 18 is clamped in the spin box, while work_
    // keeps it.
    const QSignalBlocker blocker(upDown_);
    upDown_->setValue(work_.ImageIndex);
  }
  symbolImage_.fill(Qt::white);
  QPainter painter(&symbolImage_);
  TPainterCanvas canvas(painter, TRect{0, 0, 25, 22});
  DrawStyledRectangle(canvas, 0, 0, 25, 22, SystemColorButtonFace, TPenStyle::Solid, TBrushStyle::Solid);
  canvas.Brush.Color = 0x0000FF;
  canvas.Pen.Color = 0x000000;
  canvas.Pen.Width = 1;
  canvas.Pen.Mode = TPenMode::Copy;
  DrawComponentSymbol(work_.ImageIndex, canvas, 0, 12, 12, 12, "", 0x000000, false, 0, 0, 1.0, 7);
  painter.end();
  imageSymbol_->setPixmap(QPixmap::fromImage(symbolImage_));
}

// The fields show the working copy's values: a field still showing its value
// leaves it as held.
void TComponentPressureForm::UpdateComponentPressureFromFormFields(TComponentPressure& c, bool& Valid) {
  c.SetName(FromQ(editName_->text()));
  Valid = true;
  // Converts with the display unit and the held unit as they stand in c, so a unit change must
  // wait until after this read. An unreadable loss clears Valid.
  shown_.Read(*editFixedLoss_, c.FixedPressureLoss_mHd, [&](const std::string& text) {
    const double loss = TextToReal(text, Valid, true, true);
    return ConvertGaugePressureUnit(c.CurvePoints.LossDisplayUnit, HeldLossUnit(c), loss, ZoneDensity());
  });
  // The type comes from the radios, not the type list. During a change of type the list is already
  // on the new entry while the radios still mark the old one, whose values are being read.
  for (int i = 0; i < kPressureTypeCount; ++i)
    if (typeRadios_[static_cast<std::size_t>(i)]->isChecked()) c.PressureType = static_cast<TPressureType>(i);
  // Unreadable text is not reported from here; UnreadableFieldAtOK looks at the text again when OK
  // is pressed.
  const auto coefficient = [](const std::string& text) {
    bool ignored = true;
    return TextToReal(text, ignored, true, false);
  };
  shown_.Read(*editCv_, c.Cv, coefficient);
  shown_.Read(*editKv_, c.Kv, coefficient);
  shown_.Read(*editKimperial_, c.SprinklerKimperial, coefficient);
  shown_.Read(*editKmetric_, c.SprinklerKmetric, coefficient);
  UpdateComponentOrificeDataFromFormFields(c);
  c.CheckCompressibleChokedFlow = checkChoked_->isChecked();
}

// The pipe's own bore is the upstream diameter, and the downstream one comes from the pipe's end
// in the network. K0 is recalculated from both.
void TComponentPressureForm::UpdateOrificePipeDiameters(TComponentPressure& c) {
  const double d2 = OrificeDownstreamDiameter_m(OrificeEndOfPipe(*network_, pipeId_));
  c.Orifice.UpdatePipeInfoAndCalculateK0(pipe_->InnerDiameter_m, d2);
}

// Reads the fields while the radios still mark the old type, takes a curve's grid along if that
// was the type, and only then switches. A refused grid shows its message but does not stop the
// switch. The symbol returns to the new type's default, and the refill then shows the result from
// work_.
void TComponentPressureForm::ComboBoxComponentTypeChange() {
  bool valid = true;
  UpdateComponentPressureFromFormFields(work_, valid);
  HoldLossesInWater(work_, listCurveLossUnits_->currentIndex() >= 4, ZoneDensity());
  bool wasEmpty = false;
  if (work_.PressureType == TPressureType::ComponentPressureCurve) CheckAndReadCurveGrid(wasEmpty);
  work_.PressureType = static_cast<TPressureType>(listType_->currentIndex());
  if (work_.PressureType == TPressureType::ComponentPressureOrifice) UpdateOrificePipeDiameters(work_);
  PanelComponentShowHide();
  work_.ImageIndex = work_.GetDefaultImageIndex();
  UpdateFormFromComponentPressure();
  CloseCalculator();
}

// The typed loss is read under the old unit before LossDisplayUnit changes. The curve's list and
// curveLossUnitIndex_ follow, as a later refused grid would otherwise put that list back to an
// older entry.
void TComponentPressureForm::ComboBoxFixedLossUnitsChange() {
  const int entry = listFixedLossUnits_->currentIndex();
  bool valid = true;
  UpdateComponentPressureFromFormFields(work_, valid);
  work_.CurvePoints.LossDisplayUnit = LossUnitOfListEntry(entry);
  work_.UpdateToStoredFluidHeadIfDisplaySetFluidHead(ZoneDensity());
  SelectListEntry(*listCurveLossUnits_, entry);
  work_.SetPressureLoss_Stored_mH2O = !IsFluidHeadUnit(work_.CurvePoints.LossDisplayUnit);
  UpdateFormFromComponentPressure();
  curveLossUnitIndex_ = entry;
}

// Unreadable text counts as 0, whatever TextToReal returned for it.
double TComponentPressureForm::TypedOrZero(const std::string& Text) {
  bool valid = true;
  const double value = TextToReal(Text, valid, true, true);
  return valid ? value : 0.0;
}

// A field still showing its held value is judged by that value, because the text may be rounded:
// 0.00001 can show as 0.0000 and still stands above zero. Edited text is judged by whether
// TextToReal accepts it.
bool TComponentPressureForm::StandsAboveZero(const TRightEdit& Field, double Held) const {
  if (shown_.Shows(Field)) return Held > 0;
  bool read = true;
  TextToReal(FromQ(Field.text()), read, false, false);
  return read;
}

// Cancel follows enabled alone; the others also stay off in results mode, even when this is called
// with true.
void TComponentPressureForm::SetBaseButtonsEnabled(bool enabled) {
  for (QPushButton* b : {buttonOK_, buttonCancel_, buttonClear_, buttonDelete_, buttonSave_, buttonLoad_})
    b->setEnabled(enabled && (b == buttonCancel_ || !resultsMode_));
}

// Looks only at the fields the current type uses, so leftover text in a hidden panel cannot block
// OK. For an orifice that is the auto flow or the diameter, depending on AutoSize, plus the fields
// of its edge type. The first unreadable one is returned, and an empty string means there is none.
std::string TComponentPressureForm::UnreadableFieldAtOK() const {
  const TPressureType type = work_.PressureType;
  std::vector<std::pair<std::string, const TRightEdit*>> fields;
  if (type == TPressureType::ComponentPressureOrifice) {
    if (work_.Orifice.AutoSize) {
      fields.emplace_back("Auto Size Flow", editAutoFlow_);
    } else {
      fields.emplace_back("Orifice Diameter", editDiam_);
    }
    switch (work_.Orifice.OrificeType) {
      case TOrificeType::OrificeSharpEdged:
        break;
      case TOrificeType::OrificeRoundEdged:
        fields.emplace_back("Rounding Radius", editRadius_);
        break;
      case TOrificeType::OrificeBevelEdged:
        fields.emplace_back("Bevel Thickness", editBevelWidth_);
        fields.emplace_back("Bevel Angle", editBevelAngle_);
        break;
      case TOrificeType::OrificeThickEdged:
        fields.emplace_back("Thickness", editThickness_);
        break;
    }
  } else if (type != TPressureType::ComponentPressureCurve) {
    // The one value of the other types, in the order of the type list.
    const TRightEdit* const values[] = {editFixedLoss_, nullptr, editCv_, editKv_, editKimperial_, editKmetric_};
    // Types 1 and 6, curve and orifice, do not get here, so the null entry is not used and six
    // values are enough.
    const auto index = static_cast<std::size_t>(type);
    fields.emplace_back(kTypeEntries[index], values[index]);
  }
  for (const auto& [name, edit] : fields) {
    if (std::string unreadable = UnreadableValueText(name, FromQ(edit->text())); !unreadable.empty()) {
      return unreadable;
    }
  }
  return {};
}

// The flags are cleared first, then the fields are read, checked for text that is no number, and
// checked by the rules of the type. A refusal shows its message and leaves the dialog open.
void TComponentPressureForm::ButtonOKClick() {
  okRequested_ = false;
  deleteRequested_ = false;
  bool valid = true;
  UpdateComponentPressureFromFormFields(work_, valid);
  // A field that reads as no number is read as 0 or -1 above: say so, not
  // what that number would break.
  if (const std::string unreadable = UnreadableFieldAtOK(); !unreadable.empty()) {
    prompt_.Information(unreadable);
    return;
  }
  switch (work_.PressureType) {
    case TPressureType::ComponentPressureCurve:
      switch (AcceptCurveGrid()) {
        case TCurveAccept::Read:
          okRequested_ = true;
          done(QDialog::Accepted);
          break;
        case TCurveAccept::Empty:
          // An empty curve closes without changing the pipe's component.
          done(QDialog::Rejected);
          break;
        case TCurveAccept::Refused:
          break;
      }
      return;
    case TPressureType::ComponentPressureOrifice:
      // The checks run as a chain, so the first failure is the one reported. A diameter of 0
      // passes only with auto size, and the bore and edge checks are both given the pipe's inner
      // diameter.
      if (!(work_.Orifice.D0_m > 0 || work_.Orifice.AutoSize)) {
        prompt_.Information("Orifice Diameter cannot be zero.");
      } else if (const std::string refused = OrificeBoreRefusal(work_.Orifice, pipe_->InnerDiameter_m);
                 !refused.empty()) {
        prompt_.Information(refused);
      } else if (work_.Orifice.AutoSize && !(work_.Orifice.AutoFlow_kgs > 0)) {
        // The flow the orifice is sized for, held in kg/s whatever unit it was
        // typed in.
        prompt_.Information("The auto size flow must be greater than zero.");
      } else if (const std::string edge = OrificeEdgeRefusal(work_.Orifice, pipe_->InnerDiameter_m); !edge.empty()) {
        prompt_.Information(edge);
      } else {
        saved_.CopyComponentPressure(work_);
        okRequested_ = true;
        done(QDialog::Accepted);
      }
      return;
    default:
      if (const std::string refused = ValueRefusedAtOK(work_); !refused.empty()) {
        prompt_.Information(refused);
        return;
      }
      saved_.CopyComponentPressure(work_);
      okRequested_ = true;
      done(QDialog::Accepted);
  }
}

// A curve accepted for saving to a file has already gone into saved_, so Cancel goes back to that
// state. position_ is left alone, so an orifice moved on opening is still reported by FinishForm.
void TComponentPressureForm::ButtonCancelClick() {
  work_.CopyComponentPressure(saved_);
  okRequested_ = false;
  deleteRequested_ = false;
  done(QDialog::Rejected);
}

// Answering no leaves the dialog open. On yes it closes as Rejected, but FinishForm looks at
// deleteRequested_ and still reports the deletion.
void TComponentPressureForm::ButtonDeleteClick() {
  if (!prompt_.YesNo("Are you sure you wish to delete the component and its data from this pipe?")) return;
  okRequested_ = false;
  deleteRequested_ = true;
  done(QDialog::Rejected);
}

// Changes the texts on the form and assigns nothing to work_ or saved_, so Cancel still returns to
// the earlier state.
void TComponentPressureForm::ButtonClearClick() {
  for (TRightEdit* edit : {editFixedLoss_, editCv_, editKv_, editKimperial_, editKmetric_, editDiam_, editBevelAngle_,
                           editBevelWidth_, editRadius_, editThickness_, editInlet_, editSizingLoss_})
    shown_.Put(*edit, "0.0");
  editSizingFlow_->setText("0.0");
  for (int row = 0; row < grid_->rowCount(); ++row)
    for (int col = 0; col < 2; ++col) grid_->item(row, col)->setText(QString());
  // The loop blanks the fixed first flow as well, so its 0 is put back.
  grid_->item(0, 0)->setText("0");
}

}  // namespace corvane
