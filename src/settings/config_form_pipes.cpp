// The pipe data tab: the working default pipe with the dialogs of its items,
// the list of the network's pipes with their ticks, the copies of the default
// pipe's parts onto the ticked pipes, opening and closing them, and the
// shared copy-log panel.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "items/item_edits.h"
#include "settings/config_form.h"
#include "settings/core/config_rules.h"
#include "widgets/right_edit.h"
#include "windowports/main_window_services.h"
#include "windowports/pipe_colours_list.h"

namespace corvane {
namespace {

// Bounds both the index taken from the colour box and the search in SetTabDefaultValues for the
// entry that matches the default pipe.
constexpr int kPipeColorsEntries = 18;

constexpr const char* kSelectPipesMessage = "Please select one or more pipes.";
// This message and the next belong to one rule: the default pipe holds a control valve or a pump,
// not both. FlowControlButtonClick and PumpButtonClick each guard one side of it.
constexpr const char* kNoValveBesidePumpMessage =
    "A control cannot be added because a pump already exists on the default pipe.";
constexpr const char* kNoPumpBesideValveMessage =
    "A pump cannot be added because a control valve already exists on the default pipe.";
constexpr const char* kPumpCopyFailedMessage = "There was an error copying the pump to one or more pipes.";

// The log panel's modes: the four proceed buttons, then the error logs.
constexpr int kLogCopyValve = 1;
constexpr int kLogCopyPump = 2;
constexpr int kLogCopyAll = 3;
// Modes 1 to 4 are also positions: mode minus 1 picks the entry in kProceedCaptions,
// kCheckedCopies and ProceedButtons. Mode 4 thus uses entry 3, and renumbering a mode means
// reordering all three.
constexpr int kLogOpenPipes = 4;
// The error log of an opening or closing that left ticked pipes as they were.
constexpr int kLogPipesLeft = 7;

// In the order of the log modes, since BuildCopyLogPanel ties button i to ProceedClick(i + 1).
constexpr const char* kProceedCaptions[4] = {"Copy Control Valve (Ignore Warnings)", "Copy Pump (Ignore Warnings)",
                                             "Copy Pipe Data (Ignore Warnings)", "Open Pipes (Ignore Warnings)"};

// Warning is said in a message box when a check finds something; Title then heads the log panel
// that lists the findings.
struct TCheckedCopy {
  const char* Warning;
  const char* Title;
};
// By log mode 1 to 4.
constexpr TCheckedCopy kCheckedCopies[4] = {
    {"Validation of the copy control valve operation has generated warnings.\r\rPlease review the log to complete "
     "or cancel the copy operation.",
     "Copy Control Valve Warnings"},
    {"Validation of the copy pump operation has generated warnings.\r\rPlease review the log to complete or cancel "
     "the copy operation.",
     "Copy Pump Warnings"},
    {"Validation of the copy all pipe data operation has generated warnings.\r\rPlease review the log to complete "
     "or cancel the copy operation.",
     "Copy Default Pipe Warnings"},
    {"Validation of the open pipes operation has generated warnings.\r\rPlease review the log to complete or cancel "
     "the copy operation.",
     "Open Pipe Warnings"}};

// One copy that needs no warning log: the button's object name and caption, the part it copies and
// the message said afterwards.
struct TCopyButton {
  const char* ObjectName;
  const char* Caption;
  TPipeCopyPart Part;
  const char* ClosingMessage;
};
// The order here is the order of the buttons on screen. These eight, three checked copies and the
// open and close buttons fill the 13 rows that CheckListPipes spans, so an added row calls for a
// larger span in BuildPipePanel.
const TCopyButton kPlainCopies[] = {
    {"BitBtnCopyLength", "Copy Length", TPipeCopyPart::Length,
     "The Pipe Length values have been copied to the selected pipes."},
    {"BitBtnCopyInternalDiameter", "Copy Internal Diam.", TPipeCopyPart::InternalDiameter,
     "The Internal Pipe Diameter values have been copied to the selected pipes."},
    {"BitBtnCopyInternalAndOuter", "Copy Internal && Outer", TPipeCopyPart::InternalAndOuter,
     "The Pipe Diameter (internal and outer) values have been copied to the selected pipes."},
    {"BitBtnCopyRoughness", "Copy Roughness", TPipeCopyPart::Roughness,
     "The Pipe Roughness values have been copied to the selected pipes."},
    {"BitBtnCopyMaterial", "Copy Material Data", TPipeCopyPart::MaterialData,
     "The Pipe Material, Schedule and Roughness values have been copied to the selected pipes."},
    {"BitBtnCopyColor", "Copy Color && Style", TPipeCopyPart::ColorAndStyle,
     "The Pipe Color has been copied to the selected pipes."},
    {"BitBtnCopyFittings", "Copy Fittings", TPipeCopyPart::Fittings,
     "The Fittings have been copied to the selected pipes."},
    {"BitBtnCopyComponent", "Copy Component", TPipeCopyPart::Component,
     "The Component has been copied to the selected pipes."},
};

QString ButtonCaption(int count) { return count == 0 ? QString("None") : QString::number(count); }

// Lists what the default pipe holds, as that is what was copied. With two fittings and a pump, the
// text has the opening sentence, the plural fittings line and the pump line.
std::string AllPipeDataClosingMessage(const TPipe& pipe) {
  std::string text = "The Default Pipe values have been copied to the selected pipes.\r\r";
  const int fittings = pipe.GetFittingCount();
  if (fittings == 1) text += "The fitting on the default pipe was copied.\r\r";
  if (fittings > 1) text += "The fittings on the default pipe were copied.\r\r";
  if (pipe.ComponentPressureCount > 0) text += "The component on the default pipe was copied.\r\r";
  if (pipe.FlowControlCount > 0) text += "The control valve on the default pipe was copied.\r\r";
  if (pipe.PumpCount > 0) text += "The pump on the default pipe was copied.\r\r";
  return text;
}

// Tells the entries apart by the widget's address. Anything that is neither the length nor the
// diameter counts as roughness, so pass one of the three edits and nothing else.
TDefaultPipeEntry DefaultPipeEntryOf(const TConfigForm& form, const TRightEdit* edit) {
  if (edit == form.RightEditPipeLength) return TDefaultPipeEntry::Length;
  if (edit == form.RightEditPipeDiameter) return TDefaultPipeEntry::InternalDiameter;
  return TDefaultPipeEntry::Roughness;
}

// Roughness leaves the switch and is answered by the last return, so every path gives a unit.
// DefaultPipeEntryField is built the same way.
TUnit DefaultPipeEntryUnit(const TConfigOptions& options, TDefaultPipeEntry entry) {
  switch (entry) {
    case TDefaultPipeEntry::Length:
      return options.UnitOfLength;
    case TDefaultPipeEntry::InternalDiameter:
      return options.UnitOfDiameter;
    case TDefaultPipeEntry::Roughness:
      break;
  }
  return options.UnitOfRoughness;
}

// A template so that one function serves both uses: a const pipe gives a const reference for
// reading, as in DefaultPipeEntryText, and workingPipe_ gives one through which a typed value is
// stored.
template <class TThePipe>
auto& DefaultPipeEntryField(TThePipe& pipe, TDefaultPipeEntry entry) {
  switch (entry) {
    case TDefaultPipeEntry::Length:
      return pipe.Length_m;
    case TDefaultPipeEntry::InternalDiameter:
      return pipe.InnerDiameter_m;
    case TDefaultPipeEntry::Roughness:
      break;
  }
  return pipe.InnerRoughness_m;
}

// The entry's text for the value kept: length and diameter with their unit's
// decimals, roughness with 6.
std::string DefaultPipeEntryText(const TConfigOptions& options, const TPipe& pipe, TDefaultPipeEntry entry) {
  const TUnit unit = DefaultPipeEntryUnit(options, entry);
  const double value_m = DefaultPipeEntryField(pipe, entry);
  if (entry == TDefaultPipeEntry::Roughness) return ConvertAndFormatUnitDecimals(unt_m, unit, 6, value_m);
  return ConvertAndFormatUnit(unt_m, unit, value_m);
}

}  // namespace

// Builds and wires the widgets; the values come later from SetTabDefaultValues and
// PopulateCheckListPipes. The three entries write to workingPipe_ as they are typed, while the
// copy buttons carry that pipe's data to the network.
QWidget* TConfigForm::BuildPipePanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelConfigPipeDefaults");
  auto* layout = new QGridLayout(panel);

  // The edit and unit pointers are taken by reference, so each call sets the two members named in
  // it as well as placing the widgets.
  auto entry = [&](const char* name, const char* caption, const char* unitName, int row, TRightEdit*& edit,
                   QLabel*& unit) {
    layout->addWidget(new QLabel(caption, panel), row, 0);
    edit = new TRightEdit(panel);
    edit->setObjectName(name);
    layout->addWidget(edit, row, 1);
    unit = new QLabel(panel);
    unit->setObjectName(unitName);
    layout->addWidget(unit, row, 2);
  };
  entry("RightEditPipeLength", "Length", "LabelPipeLengthUnits", 0, RightEditPipeLength, LabelPipeLengthUnits);
  entry("RightEditPipeDiameter", "Internal Diameter", "LabelPipeDiameterUnits", 1, RightEditPipeDiameter,
        LabelPipeDiameterUnits);
  entry("RightEditPipeRoughness", "Roughness", "LabelPipeRoughnessUnits", 2, RightEditPipeRoughness,
        LabelPipeRoughnessUnits);

  auto label = [&](const char* name, int row, int column) {
    auto* l = new QLabel(panel);
    l->setObjectName(name);
    layout->addWidget(l, row, column);
    return l;
  };
  LabelPipeSize = label("LabelPipeSize", 0, 3);
  LabelPipeMaterial = label("LabelPipeMaterial", 1, 3);
  LabelPipeSchedule = label("LabelPipeSchedule", 2, 3);

  auto button = [&](const char* name, const char* caption, int row, int column) {
    auto* b = new QPushButton(caption, panel);
    b->setObjectName(name);
    layout->addWidget(b, row, column);
    return b;
  };
  BitBtnPipeDiameter = button("BitBtnPipeDiameter", "Diam?", 0, 4);
  BitBtnPipeMaterial = button("BitBtnPipeMaterial", "Material", 1, 4);
  BitBtnPipeUnits = button("BitBtnPipeUnits", "Units", 2, 4);
  layout->addWidget(new QLabel("Fittings", panel), 3, 0);
  BitBtnPipeFittings = button("BitBtnPipeFittings", "None", 3, 1);
  layout->addWidget(new QLabel("Component", panel), 3, 2);
  BitBtnComponents = button("BitBtnComponents", "None", 3, 3);
  layout->addWidget(new QLabel("Control Valve", panel), 4, 0);
  BitBtnFlowControls = button("BitBtnFlowControls", "None", 4, 1);
  layout->addWidget(new QLabel("Pump", panel), 4, 2);
  BitBtnPumps = button("BitBtnPumps", "None", 4, 3);
  ComboBoxPipeColors = new QComboBox(panel);
  ComboBoxPipeColors->setObjectName("ComboBoxPipeColors");
  FillPipeColorsList(ComboBoxPipeColors);
  layout->addWidget(new QLabel("Color", panel), 5, 0);
  layout->addWidget(ComboBoxPipeColors, 5, 1);

  auto* copy = new QGroupBox("Copy Default Pipe Data to Selected Items:", panel);
  auto* copyLayout = new QGridLayout(copy);
  CheckListPipes = new QListWidget(copy);
  CheckListPipes->setObjectName("CheckListPipes");
  LabelSelectedPipeCount = new QLabel(copy);
  LabelSelectedPipeCount->setObjectName("LabelSelectedPipeCount");
  // The buttons stand in one column, so that the list is wide enough for
  // its pipes' whole lines.
  copyLayout->addWidget(CheckListPipes, 0, 0, 13, 1);
  copyLayout->addWidget(LabelSelectedPipeCount, 13, 0);
  copyLayout->setVerticalSpacing(2);
  int row = 0;
  auto copyButton = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, copy);
    b->setObjectName(name);
    copyLayout->addWidget(b, row++, 1);
    return b;
  };
  for (const TCopyButton& plain : kPlainCopies) {
    QPushButton* b = copyButton(plain.ObjectName, plain.Caption);
    // Capturing plain by reference is sound because it refers to an element of kPlainCopies, which
    // lives as long as the program, and not to a local copy.
    connect(b, &QPushButton::clicked, this, [this, &plain] { CopyPipePart(plain.Part, plain.ClosingMessage); });
  }
  // The part and the log mode must agree: the part decides what is checked and copied, the mode
  // which warning is shown and which proceed button can finish the job.
  connect(copyButton("BitBtnCopyControlValve", "Copy Control Valve"), &QPushButton::clicked, this,
          [this] { CopyWithCheck(TPipeCopyPart::ControlValve, kLogCopyValve); });
  connect(copyButton("BitBtnCopyPump", "Copy Pump"), &QPushButton::clicked, this,
          [this] { CopyWithCheck(TPipeCopyPart::Pump, kLogCopyPump); });
  connect(copyButton("BitBtnCopyAllPipeData", "Copy All Pipe Data"), &QPushButton::clicked, this,
          [this] { CopyWithCheck(TPipeCopyPart::AllPipeData, kLogCopyAll); });
  connect(copyButton("BitBtnOpenPipes", "Open Pipes"), &QPushButton::clicked, this, [this] { OpenPipesClick(); });
  connect(copyButton("BitBtnClosePipes", "Close Pipes"), &QPushButton::clicked, this, [this] { ClosePipesClick(); });
  layout->addWidget(copy, 6, 0, 1, 5);
  layout->setRowStretch(6, 1);

  // Every pipe drawn afterwards takes what these keep: only what the checks
  // before a solve take for an open pipe is kept; the rest is said when the
  // entry is left.
  for (TRightEdit* edit : {RightEditPipeLength, RightEditPipeDiameter, RightEditPipeRoughness}) {
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
      const TDefaultPipeEntry entry = DefaultPipeEntryOf(*this, edit);
      const TDefaultPipeEntryCheck check =
          CheckDefaultPipeEntry(entry, edit->text().toStdString(), DefaultPipeEntryUnit(working_, entry));
      // A refused text leaves the former value and says nothing yet, since half-typed numbers pass
      // through here too. In unt_mm, typing 150 offers 1, 15 and 150, and if all are taken the
      // diameter ends at 0.15 m.
      if (check.Taken) DefaultPipeEntryField(workingPipe_, entry) = check.Value_m;
    });
    // Left, or confirmed with Return (which the key filter keeps from the
    // edit itself).
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { ConfirmDefaultPipeEntry(edit); });
    edit->OnKeyPassed = [this, edit](char32_t key) {
      if (key == kKeyReturn) ConfirmDefaultPipeEntry(edit);
    };
  }
  // Colour and width are set together because SetTabDefaultValues finds the entry again by
  // comparing both.
  connect(ComboBoxPipeColors, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= kPipeColorsEntries) return;
    workingPipe_.LineColor = PipeStyleColor(index);
    workingPipe_.LineWidth = PipeStyleLineWidth(index);
  });
  connect(BitBtnPipeUnits, &QPushButton::clicked, this, [this] { TabControlConfigOptionsChange(1); });
  connect(BitBtnPipeFittings, &QPushButton::clicked, this, [this] { FittingsButtonClick(); });
  connect(BitBtnComponents, &QPushButton::clicked, this, [this] { ComponentButtonClick(); });
  connect(BitBtnFlowControls, &QPushButton::clicked, this, [this] { FlowControlButtonClick(); });
  connect(BitBtnPumps, &QPushButton::clicked, this, [this] { PumpButtonClick(); });
  connect(BitBtnPipeDiameter, &QPushButton::clicked, this, [this] { PipeSizeButtonClick(false); });
  connect(BitBtnPipeMaterial, &QPushButton::clicked, this, [this] { PipeSizeButtonClick(true); });
  // Runs for each tick the user sets or clears. PopulateCheckListPipes blocks the list's signals
  // so that its own ticks don't come back through here.
  connect(CheckListPipes, &QListWidget::itemChanged, this, [this] { CheckListPipesClicked(); });
  return panel;
}

// One panel serves both data tabs. It is built hidden, and OpenCopyLog gives it its title, lines
// and buttons at each opening.
QWidget* TConfigForm::BuildCopyLogPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelConfigCopyLog");
  // The panel is laid over the form's other widgets, so it has to paint its own background or they
  // would show through.
  panel->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(panel);
  LabelConfigCopyLogErrorTitle = new QLabel("Log", panel);
  LabelConfigCopyLogErrorTitle->setObjectName("LabelConfigCopyLogErrorTitle");
  MemoConfigLog = new QPlainTextEdit(panel);
  MemoConfigLog->setObjectName("MemoConfigLog");
  MemoConfigLog->setReadOnly(true);
  // Keeps each log entry on one line; long ones are reached by scrolling sideways.
  MemoConfigLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(LabelConfigCopyLogErrorTitle);
  layout->addWidget(MemoConfigLog, 1);
  auto* buttons = new QHBoxLayout;
  ButtonCopyLogToClipboard = new QPushButton("Copy Log to Clipboard", panel);
  ButtonCopyLogToClipboard->setObjectName("ButtonCopyLogToClipboard");
  buttons->addWidget(ButtonCopyLogToClipboard);
  buttons->addStretch();
  const char* const names[4] = {"ButtonProceedCopyControlValve", "ButtonProceedCopyPump", "ButtonProceedCopyPipeData",
                                "ButtonProceedOpenPipes"};
  // The loop index is captured by value, as the clicks come long after the loop has ended. Button
  // 0 then proceeds with mode 1 and button 3 with mode 4.
  for (int i = 0; i < 4; ++i) {
    ProceedButtons[static_cast<std::size_t>(i)] = new QPushButton(kProceedCaptions[i], panel);
    ProceedButtons[static_cast<std::size_t>(i)]->setObjectName(names[i]);
    buttons->addWidget(ProceedButtons[static_cast<std::size_t>(i)]);
    connect(ProceedButtons[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { ProceedClick(i + 1); });
  }
  ButtonCopyLogCancel = new QPushButton("Cancel", panel);
  ButtonCopyLogCancel->setObjectName("ButtonCopyLogCancel");
  buttons->addWidget(ButtonCopyLogCancel);
  layout->addLayout(buttons);
  // Hiding is all that cancelling takes: when a warning log is shown, its copy or opening has not
  // yet been carried out.
  connect(ButtonCopyLogCancel, &QPushButton::clicked, panel, &QWidget::hide);
  connect(ButtonCopyLogToClipboard, &QPushButton::clicked, this, [this] { CopyLogToClipboardClick(); });
  // An explicit hide is needed, because a child widget that isn't hidden becomes visible along
  // with its parent.
  panel->hide();
  return panel;
}

// ---- The default pipe ----

bool TConfigForm::ConfirmDefaultPipeEntry(TRightEdit* TheEdit) {
  const TDefaultPipeEntry entry = DefaultPipeEntryOf(*this, TheEdit);
  // A reference to the text last put in the box by code. Comparing with it tells an untouched
  // entry from a typed one, and assigning to it below updates the stored text.
  std::string& shown = defaultPipeShown_[static_cast<std::size_t>(entry)];
  const std::string text = TheEdit->text().toStdString();
  // A value held from a file is the readers' to refuse: what was not typed
  // is not judged here.
  if (text == shown) return true;
  const TDefaultPipeEntryCheck check = CheckDefaultPipeEntry(entry, text, DefaultPipeEntryUnit(working_, entry));
  // Nothing is stored here, because the textEdited handler has already written an accepted value
  // to workingPipe_.
  if (check.Taken) return true;
  // The kept value goes back first: the box takes the focus, and the entry
  // left once more has nothing more to say.
  shown = DefaultPipeEntryText(working_, workingPipe_, entry);
  // setText doesn't emit textEdited, so putting the rounded text back leaves the exact value in
  // workingPipe_ alone.
  TheEdit->setText(QString::fromStdString(shown));
  Information(check.Message);
  return false;
}

bool TConfigForm::ConfirmDefaultPipeEntries() {
  bool taken = true;
  // The entry is confirmed before the earlier result is looked at. With the operands the other way
  // round, the first refusal would keep the remaining entries from being checked and put back.
  for (TRightEdit* edit : {RightEditPipeLength, RightEditPipeDiameter, RightEditPipeRoughness})
    taken = ConfirmDefaultPipeEntry(edit) && taken;
  return taken;
}

// Shows workingPipe_ in the working units and sets the key filters to match, so it has to run
// again after a change to either. It doesn't alter the pipe.
void TConfigForm::SetTabDefaultValues() {
  LabelPipeLengthUnits->setText(QString::fromStdString(GetUnitDisplayName(working_.UnitOfLength)));
  LabelPipeDiameterUnits->setText(QString::fromStdString(GetUnitDisplayName(working_.UnitOfDiameter)));
  LabelPipeRoughnessUnits->setText(QString::fromStdString(GetUnitDisplayName(working_.UnitOfRoughness)));
  for (TRightEdit* edit : {RightEditPipeLength, RightEditPipeDiameter, RightEditPipeRoughness}) {
    const TDefaultPipeEntry entry = DefaultPipeEntryOf(*this, edit);
    std::string& shown = defaultPipeShown_[static_cast<std::size_t>(entry)];
    // The box and its remembered text are set to the same string, so that ConfirmDefaultPipeEntry
    // treats the entry as untouched until something is typed.
    shown = DefaultPipeEntryText(working_, workingPipe_, entry);
    edit->setText(QString::fromStdString(shown));
  }
  RightEditPipeLength->SetKeyFilter(ports_.Prompt, false, GetUnitMaxPreDecimalDigits(working_.UnitOfLength),
                                    GetUnitPostDecimalPlaces(working_.UnitOfLength));
  RightEditPipeDiameter->SetKeyFilter(ports_.Prompt, false, GetUnitMaxPreDecimalDigits(working_.UnitOfDiameter),
                                      GetUnitPostDecimalPlaces(working_.UnitOfDiameter));
  // Six decimals, to agree with the roughness text from DefaultPipeEntryText; with fewer, the box
  // would show digits that couldn't be typed again.
  RightEditPipeRoughness->SetKeyFilter(ports_.Prompt, false, GetUnitMaxPreDecimalDigits(working_.UnitOfRoughness), 6);
  LabelPipeSize->setText(QString::fromStdString(workingPipe_.getNominalDiameterLabelString(working_.UnitOfDiameter)));
  LabelPipeMaterial->setText(QString::fromStdString(workingPipe_.Material));
  LabelPipeSchedule->setText(QString::fromStdString(workingPipe_.ScheduleClass));
  UpdateDefaultsButtons();
  // The first entry that matches both colour and width is shown. If none does, entry 0 is shown,
  // but the pipe keeps its own colour and width until the user picks one.
  int colour = 0;
  for (int i = 0; i < kPipeColorsEntries; ++i) {
    if (PipeStyleColor(i) == workingPipe_.LineColor && PipeStyleLineWidth(i) == workingPipe_.LineWidth) {
      colour = i;
      break;
    }
  }
  const QSignalBlocker blocker(ComboBoxPipeColors);
  ComboBoxPipeColors->setCurrentIndex(colour);
}

// Called after each item dialog, and whenever the whole tab is filled, so the captions follow what
// workingPipe_ holds: "None" for zero, otherwise the count.
void TConfigForm::UpdateDefaultsButtons() {
  BitBtnPipeFittings->setText(ButtonCaption(workingPipe_.GetFittingCountIncludingQuantities()));
  BitBtnComponents->setText(ButtonCaption(workingPipe_.ComponentPressureCount));
  BitBtnFlowControls->setText(ButtonCaption(workingPipe_.FlowControlCount));
  BitBtnPumps->setText(ButtonCaption(workingPipe_.PumpCount));
}

void TConfigForm::FittingsButtonClick() {
  if (ports_.FittingManagerForm == nullptr) return;
  // An empty result leaves the default pipe's fittings as they were; a set that comes back
  // replaces them.
  if (const std::optional<TFittingSet> fittings = ports_.FittingManagerForm->OpenFittingManager(
          workingPipe_.FittingSet, 0, workingPipe_.GetPipeNameSizeInternalDiameterString(working_.UnitOfDiameter),
          workingPipe_.NominalDiameterMetric, false, TFittingPosition::EntryFitting))
    workingPipe_.FittingSet.CopyFittingSet(*fittings);
  UpdateDefaultsButtons();
}

void TConfigForm::ComponentButtonClick() {
  if (ports_.ComponentPressureForm == nullptr) return;
  // A pipe without a component starts the dialog with its use in the calculation switched on. A
  // pipe that has one keeps its setting.
  if (workingPipe_.ComponentPressureCount == 0) workingPipe_.ComponentPressureUseInCalc = true;
  // The dialog reads the component through a const view of the pipe; what the user changed comes
  // back as an edit and is applied here. With no edit returned, nothing is applied.
  if (const std::optional<TComponentEdit> edit = ports_.ComponentPressureForm->OpenForm(
          *std::as_const(workingPipe_).ComponentPressure, workingPipe_, -999, *network_, resultsMode_))
    ApplyComponentEdit(workingPipe_, *edit);
  UpdateDefaultsButtons();
}

void TConfigForm::FlowControlButtonClick() {
  // Tested before the dialog is looked for, so the user learns why a valve is refused.
  // PumpButtonClick makes the opposite test.
  if (workingPipe_.PumpCount > 0) {
    Information(kNoValveBesidePumpMessage);
    return;
  }
  if (ports_.FlowControlForm == nullptr) return;
  if (const std::optional<TControlValveEdit> edit =
          ports_.FlowControlForm->OpenForm(*network_, workingPipe_, -999, working_, resultsMode_))
    ApplyControlValveEdit(workingPipe_, *edit);
  UpdateDefaultsButtons();
}

void TConfigForm::PumpButtonClick() {
  if (workingPipe_.FlowControlCount > 0) {
    Information(kNoPumpBesideValveMessage);
    return;
  }
  if (ports_.PumpDataForm == nullptr) return;
  // With no pump on the pipe, the dialog starts from cleared data and not from whatever the Pump
  // object last held. An existing pump is handed over as it is.
  if (workingPipe_.PumpCount <= 0) workingPipe_.Pump->Clear();
  if (const std::optional<TPumpEdit> edit = ports_.PumpDataForm->OpenForm(
          *pumpDatabase_, *std::as_const(workingPipe_).Pump, -999, workingPipe_, *network_, resultsMode_))
    ApplyPumpEdit(workingPipe_, *edit);
  UpdateDefaultsButtons();
}

// Serves both the diameter and the material button; the flag is passed on to the dialog to tell
// them apart.
void TConfigForm::PipeSizeButtonClick(bool Material) {
  if (ports_.Services == nullptr || ports_.PipeDiameterDataForm == nullptr) return;
  TPipeNominalSizeSet& sizes = ports_.Services->PipeNominalSizeSet();
  // Run before the dialog, which is given the same size set and pipe, and once more afterwards,
  // because an applied edit may have changed what the nominal size depends on.
  TNetwork::SetNominalPipeSize(sizes, workingPipe_);
  // Metres and millimetres count as metric; any other diameter unit opens the dialog with false.
  const bool metric = working_.UnitOfDiameter == unt_m || working_.UnitOfDiameter == unt_mm;
  if (const std::optional<TPipeSizeEdit> size =
          ports_.PipeDiameterDataForm->OpenPipeDiameterManager(sizes, workingPipe_, 0, metric, Material))
    ApplyPipeSizeEdit(workingPipe_, *size);
  TNetwork::SetNominalPipeSize(sizes, workingPipe_);
  // The whole tab is refilled, since the entries and the size, material and schedule labels all
  // show parts of the pipe just edited.
  SetTabDefaultValues();
}

// ---- The pipe list ----

void TConfigForm::PopulateCheckListPipes() {
  // As in the node list, the blocker keeps the ticks set below from running the click handler on a
  // half-filled list.
  const QSignalBlocker blocker(CheckListPipes);
  CheckListPipes->clear();
  // The network decides the order, and rows and ids must keep to it together. With no network the
  // vector is empty, so the loop below, which uses network_, doesn't run.
  pipeListIds_ = network_ != nullptr ? network_->ConfigPipeListIds() : std::vector<int>{};
  int ticked = 0;
  for (const int id : pipeListIds_) {
    // A closed pipe is marked ahead of its number, so pipe 12 begins "Closed: 12, " and, once
    // open, "12, ".
    const std::string text = (network_->IsPipeClosed(id) ? "Closed: " : "") + std::to_string(id) + ", " +
                             network_->ConfigPipeDescription(id, working_);
    auto* item = new QListWidgetItem(QString::fromStdString(text), CheckListPipes);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const bool selected = network_->GetPipe(id).Selected;
    item->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    if (selected) ++ticked;
  }
  LabelSelectedPipeCount->setText(QString::number(ticked) + " pipes selected   ");
}

// Looks up each ticked row's id by position, so it holds good just while the rows and pipeListIds_
// come from the same filling of the list.
std::vector<int> TConfigForm::TickedPipeIds() const {
  std::vector<int> ids;
  for (int row = 0; row < CheckListPipes->count() && row < static_cast<int>(pipeListIds_.size()); ++row) {
    if (CheckListPipes->item(row)->checkState() == Qt::Checked)
      ids.push_back(pipeListIds_[static_cast<std::size_t>(row)]);
  }
  return ids;
}

// Sends the state of all rows and counts the ticks in the same pass. Without services the network
// isn't told, but the count on screen still follows.
void TConfigForm::CheckListPipesClicked() {
  int ticked = 0;
  TItemTicks ticks;
  for (int row = 0; row < CheckListPipes->count() && row < static_cast<int>(pipeListIds_.size()); ++row) {
    const bool on = CheckListPipes->item(row)->checkState() == Qt::Checked;
    ticks.emplace_back(pipeListIds_[static_cast<std::size_t>(row)], on);
    if (on) ++ticked;
  }
  if (ports_.Services != nullptr) Edits().TickPipes(ticks, openingSelectionStatus_);
  LabelSelectedPipeCount->setText(QString::number(ticked) + " pipes selected   ");
}

// ---- Copies ----

bool TConfigForm::RequireTickedPipe() {
  if (!TickedPipeIds().empty()) return true;
  Information(kSelectPipesMessage);
  return false;
}

// Call after each edit of the pipes. It marks the network as changed and rebuilds the list,
// because the descriptions, the closed marks and the order may no longer hold.
void TConfigForm::AfterPipesChanged() {
  networkChanged_ = true;
  PopulateCheckListPipes();
}

// True means refused, with the reason already told, so callers stop on true. The orifice check
// looks at the ticked pipes, while the pump range check needs just the default pipe and runs if
// the first found nothing.
bool TConfigForm::RefuseCopyMisfit(TPipeCopyPart ThePart) {
  std::string misfit = network_->CheckCopyKeepsOrificesFitting(ThePart, workingPipe_, TickedPipeIds(), working_);
  if (misfit.empty()) misfit = TNetwork::CheckCopyKeepsPumpRanges(ThePart, workingPipe_);
  if (misfit.empty()) return false;
  Information(misfit);
  return true;
}

void TConfigForm::CopyPipePart(TPipeCopyPart ThePart, const char* ClosingMessage) {
  // The order matters: a typed value that is refused is put back and reported first, then a
  // missing selection, then a misfit. The first test that fails ends the copy, and the network is
  // untouched until all have passed.
  if (!ConfirmDefaultPipeEntries() || !RequireTickedPipe() || RefuseCopyMisfit(ThePart)) return;
  Edits().CopyDefaultPipeToPipes(ThePart, workingPipe_, TickedPipeIds(), working_);
  AfterPipesChanged();
  Information(ClosingMessage);
}

// Copies at once when the check finds nothing. Otherwise it shows the findings and stops, and the
// copy is made by ProceedClick if the user presses the proceed button.
void TConfigForm::CopyWithCheck(TPipeCopyPart ThePart, int LogMode) {
  if (!ConfirmDefaultPipeEntries() || !RequireTickedPipe() || RefuseCopyMisfit(ThePart)) return;
  // Read once, so that the pipes checked are the very ones copied to.
  const std::vector<int> ticked = TickedPipeIds();
  TConfigCopyReport check;
  switch (ThePart) {
    case TPipeCopyPart::ControlValve:
      check = network_->CheckCopyControlValveToPipes(workingPipe_, ticked, working_);
      break;
    case TPipeCopyPart::Pump:
      check = network_->CheckCopyPumpToPipes(workingPipe_, ticked, working_);
      break;
    // The buttons pass three parts to this method, so what arrives here is the copy of all pipe
    // data.
    default:
      check = network_->CheckCopyAllPipeDataToPipes(workingPipe_, ticked, working_);
      break;
  }
  if (!check.Log.empty()) {
    // Log modes count from 1 and the array from 0: the pump's mode 2 takes entry 1.
    const TCheckedCopy& texts = kCheckedCopies[LogMode - 1];
    Information(texts.Warning);
    OpenCopyLog(LogMode, texts.Title, check.Log);
    return;
  }
  // The copy is an argument, so it has been made by the time FinishPipeCopy rebuilds the list and
  // reports.
  FinishPipeCopy(ThePart, Edits().CopyDefaultPipeToPipes(ThePart, workingPipe_, ticked, working_));
}

void TConfigForm::FinishPipeCopy(TPipeCopyPart ThePart, const TConfigCopyReport& TheReport) {
  AfterPipesChanged();
  if (TheReport.PumpCurvesFailed) {
    // Built by hand rather than through Information because this one is to appear as an error box.
    TPromptRequest request;
    request.DlgType = TMsgDlgType::mtError;
    request.Text = kPumpCopyFailedMessage;
    request.Buttons = {TMsgDlgBtn::mbOK};
    ports_.Prompt->Ask(request);
  }
  switch (ThePart) {
    case TPipeCopyPart::ControlValve:
      Information("The control valve has been copied to the selected pipes.");
      break;
    case TPipeCopyPart::Pump:
      Information("The pump has been copied to the selected pipes.");
      break;
    default:
      Information(AllPipeDataClosingMessage(workingPipe_));
      break;
  }
}

void TConfigForm::OpenPipesClick() {
  if (!RequireTickedPipe()) return;
  // Only looks: no pipe is opened while there are warnings the user hasn't accepted. With an empty
  // log the pipes are opened straight away.
  const TConfigCopyReport check = network_->CheckOpenPipes(TickedPipeIds(), working_);
  if (!check.Log.empty()) {
    Information(kCheckedCopies[kLogOpenPipes - 1].Warning);
    OpenCopyLog(kLogOpenPipes, kCheckedCopies[kLogOpenPipes - 1].Title, check.Log);
    return;
  }
  OpenTickedPipes(true);
}

// The pipes whose length no open pipe may have stay closed whatever the
// warnings said: the error log names them with why.
void TConfigForm::OpenTickedPipes(bool SayWhenAllOpened) {
  // The ticks are read at this moment, as the call may come directly from the button or later from
  // the log panel.
  const TConfigCopyReport report = Edits().OpenPipes(TickedPipeIds(), working_);
  AfterPipesChanged();
  if (report.LoggedCount == 0) {
    // Said after a plain opening. When the user has just accepted the warnings, ProceedClick
    // passes false and success stays silent; pipes left closed are reported in both cases.
    if (SayWhenAllOpened) Information("The selected Pipes have been set to 'open'.");
    return;
  }
  ShowPipesLeftAsTheyWere(report, "Open Pipes Error Log", "open");
}

// Closing has no warning step before it, unlike opening: the pipes are closed first and any left
// as they were are listed afterwards.
void TConfigForm::ClosePipesClick() {
  if (!RequireTickedPipe()) return;
  const std::vector<int> ticked = TickedPipeIds();
  const TConfigCopyReport report = Edits().ClosePipes(ticked, working_);
  AfterPipesChanged();
  if (report.LoggedCount == 0) {
    Information(
        "The selected Pipes have been set to 'closed'.\r\rClosed pipes will be shown at the bottom of the "
        "list.");
    return;
  }
  ShowPipesLeftAsTheyWere(report, "Close Pipes Error Log", "closed");
}

void TConfigForm::ShowPipesLeftAsTheyWere(const TConfigCopyReport& Report, const std::string& Title,
                                          const std::string& State) {
  // The log is opened before the message that refers to it. Its mode is above 4, so the panel has
  // no proceed button and its closing button reads "OK".
  OpenCopyLog(kLogPipesLeft, Title, Report.Log);
  // Reached when at least one pipe was logged. With four ticked, one logged and three changed, the
  // text speaks of a subset; with no change counted, of none.
  Information((Report.ChangedCount == 0 ? "None of the selected pipes have been set to '"
                                        : "A subset of the selected pipes have been set to '") +
              State + "'.\r\rView the error log for further details.");
}

// Carries out what a warning log held back; LogMode is 1 to 4, from the button pressed. The
// warnings aren't checked again, since pressing the button accepts them.
void TConfigForm::ProceedClick(int LogMode) {
  const std::vector<int> ticked = TickedPipeIds();
  // Hidden before the work and not after it, because OpenTickedPipes may open the same panel again
  // with an error log, which a later hide would take away.
  PanelConfigCopyLog->hide();
  switch (LogMode) {
    case kLogCopyValve:
      Edits().CopyDefaultPipeToPipes(TPipeCopyPart::ControlValve, workingPipe_, ticked, working_);
      AfterPipesChanged();
      break;
    case kLogCopyPump: {
      // A misfit is not a warning to be ignored: it is tested again here and still stops the copy,
      // as it also does for the copy of all pipe data.
      if (RefuseCopyMisfit(TPipeCopyPart::Pump)) break;
      const TConfigCopyReport report =
          Edits().CopyDefaultPipeToPipes(TPipeCopyPart::Pump, workingPipe_, ticked, working_);
      AfterPipesChanged();
      // After accepted warnings the pump copy reports a failure but not a success.
      if (report.PumpCurvesFailed) Information(kPumpCopyFailedMessage);
      break;
    }
    case kLogCopyAll:
      if (RefuseCopyMisfit(TPipeCopyPart::AllPipeData)) break;
      FinishPipeCopy(TPipeCopyPart::AllPipeData,
                     Edits().CopyDefaultPipeToPipes(TPipeCopyPart::AllPipeData, workingPipe_, ticked, working_));
      break;
    case kLogOpenPipes:
      OpenTickedPipes(false);
      break;
    default:
      break;
  }
}

// ---- The copy log ----

void TConfigForm::OpenCopyLog(int Mode, const std::string& Title, const std::vector<std::string>& Lines) {
  // Shared by warning and error logs, and the mode sets the buttons: 1 to 4 show one proceed
  // button and "Cancel", 5 and above no proceed button and "OK".
  logMode_ = Mode;
  // Kept apart from the memo so that CopyLogToClipboardClick can build its text from the lines
  // themselves.
  logLines_ = Lines;
  // All four are hidden first, as the panel may still show the proceed button of an earlier log.
  for (QPushButton* button : ProceedButtons) button->hide();
  ButtonCopyLogCancel->setText(Mode >= 5 ? "OK" : "Cancel");
  LabelConfigCopyLogErrorTitle->setText(Title.empty() ? QString("Log") : QString::fromStdString(Title));
  if (Mode >= 1 && Mode <= 4) ProceedButtons[static_cast<std::size_t>(Mode - 1)]->show();
  QStringList text;
  for (const std::string& line : Lines) text << QString::fromStdString(line);
  MemoConfigLog->setPlainText(text.join('\n'));
  // Taken from the form at each opening, so that the panel covers it at its present size; raise
  // then puts it above the widgets it shares the form with.
  PanelConfigCopyLog->setGeometry(rect());
  PanelConfigCopyLog->raise();
  PanelConfigCopyLog->show();
}

void TConfigForm::CopyLogToClipboardClick() {
  std::string text;
  // Every line ends with a line break, the last one too, unlike the memo's text, where breaks
  // stand just between lines.
  for (const std::string& line : logLines_) text += line + "\n";
  QApplication::clipboard()->setText(QString::fromStdString(text));
  // The open tab picks the wording: index 2 calls it a warning log, index 3 an error log and any
  // other plainly a log. The copied text is the same in each case.
  const int tab = TabControlConfigOptions->currentIndex();
  Information(tab == 2   ? "Warning log has been copied to the clipboard.\r\r"
              : tab == 3 ? "Error log has been copied to the clipboard.\r\r"
                         : "Log has been copied to the clipboard.\r\r");
}

}  // namespace corvane
