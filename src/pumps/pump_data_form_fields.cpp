// The pump data dialog's field rules: what typing, a unit choice, a pump
// type, an up-down or the curve-point box does to the working pump.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "items/pump_entry_limits.h"
#include "pumps/core/pump_form_rules.h"
#include "pumps/core/pump_form_units.h"
#include "pumps/core/pump_read_off.h"
#include "pumps/pump_data_form.h"
#include "widgets/right_edit.h"

namespace corvane {

namespace {

// Shows a text in a field without raising its edit signals.
void SetEditTextQuietly(QLineEdit* edit, const std::string& text) {
  // Also holds back textChanged, which setText raises; textEdited comes from typing alone.
  const QSignalBlocker block(edit);
  edit->setText(QString::fromStdString(text));
}

// Shared by ShowNotValid and ShowRefused, so an unreadable entry and a refused one are marked
// alike.
constexpr TColor kNotValidColour = 0x00FFFF;

std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }

void SetFieldText(QLineEdit* edit, const std::string& text) {
  const QSignalBlocker block(edit);
  edit->setText(QString::fromStdString(text));
}

// The capacity counts the characters of the typed text before the conversion to UTF-8, not the
// bytes of the result.
std::string Cut(const QString& text, std::size_t capacity) {
  return text.left(static_cast<int>(capacity)).toStdString();
}

// An empty text and one of spaces alone are both blank; any other character, a tab included, makes
// it an entry.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// Fields are tied to textEdited and lists to activated, which setText and setCurrentIndex do not
// raise. Code can therefore fill the form from the pump without these handlers taking the shown,
// perhaps rounded, values back.
void TPumpDataForm::ConnectFields() {
  connect(bitBtnSavePump_, &QPushButton::clicked, this, [this] { BitBtnSavePumpClick(); });
  connect(bitBtnCancelPump_, &QPushButton::clicked, this, [this] { BitBtnCancelPumpClick(); });
  connect(bitBtnDeletePump_, &QPushButton::clicked, this, [this] { BitBtnDeletePumpClick(); });
  connect(bitBtnClearPump_, &QPushButton::clicked, this, [this] { BitBtnClearPumpClick(); });
  connect(bitBtnDrawGraph_, &QPushButton::clicked, this, [this] { DrawGraphClick(); });
  connect(buttonCalc_, &QPushButton::clicked, this, [this] { ButtonCalcCurvePointClick(); });
  connect(bitBtnPumpIcon_, &QPushButton::clicked, this, [this] { BitBtnPumpIconClick(); });
  connect(radioFixedSpeed_, &QRadioButton::clicked, this, [this] { TypeClicked(TPumpType::PumpFixedSpeed); });
  connect(radioFixedFlow_, &QRadioButton::clicked, this, [this] { TypeClicked(TPumpType::PumpFixedFlow); });
  connect(radioFixedHead_, &QRadioButton::clicked, this, [this] { TypeClicked(TPumpType::PumpFixedHead); });
  connect(comboFlowUnits_, &QComboBox::activated, this, [this](int i) { FlowUnitChanged(i); });
  connect(comboHeadUnits_, &QComboBox::activated, this, [this](int i) { HeadUnitChanged(i); });
  connect(comboImpellerUnits_, &QComboBox::activated, this, [this](int i) { ImpellerUnitChanged(i); });
  connect(comboSetFlowUnits_, &QComboBox::activated, this, [this](int i) { SetFlowUnitChanged(i); });
  connect(comboSetHeadUnits_, &QComboBox::activated, this, [this](int i) { SetHeadUnitChanged(i); });
  connect(editSetFlow_, &QLineEdit::textEdited, this, [this] { SetFlowTyped(); });
  connect(editSetHead_, &QLineEdit::textEdited, this, [this] { SetHeadTyped(); });
  connect(editSpeed_, &QLineEdit::textEdited, this, [this] { SpeedTyped(); });
  connect(editImpeller_, &QLineEdit::textEdited, this, [this] { ImpellerTyped(); });
  // A key that passes in the speed or impeller field marks the base data as editable. From then on
  // SpeedTyped and ImpellerTyped carry the value into the base data and the graph's own field as
  // well as into the running data.
  editSpeed_->OnKeyPassed = [this](char32_t) { baseDataEditable_ = true; };
  editImpeller_->OnKeyPassed = [this](char32_t) { baseDataEditable_ = true; };
  for (TRightEdit* edit :
       {editSpeedMin_, editSpeedMax_, editImpellerMin_, editImpellerMax_, editMotorRpm_, editStages_}) {
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { MinMaxTyped(edit); });
  }
  for (TRightEdit* edit : {editRegionFrom_, editRegionTo_}) {
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { PreferredRegionTyped(edit); });
    edit->OnKeyPassed = [this](char32_t) { ClearPumpGraph(); };
  }
  for (QLineEdit* edit : {editPumpName_, editCatalog_, editManufacturer_, editType_, editSize_}) {
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { DetailTyped(edit); });
  }
  // A plain text edit has no signal for typing alone: textChanged also comes when code sets the
  // text, and the notes are then written back to the pump unless the memo's signals are blocked.
  connect(memoNotes_, &QPlainTextEdit::textChanged, this,
          [this] { pump_.SetNotesText(memoNotes_->toPlainText().toStdString()); });
  connect(speedUp_, &QToolButton::clicked, this, [this] { StepSpeed(true); });
  connect(speedDown_, &QToolButton::clicked, this, [this] { StepSpeed(false); });
  connect(impellerUp_, &QToolButton::clicked, this, [this] { StepImpeller(true); });
  connect(impellerDown_, &QToolButton::clicked, this, [this] { StepImpeller(false); });
  // Only one of the two curve-point fields is the input: a key in one
  // empties the other; Return calculates (and goes no further, see
  // keyPressEvent).
  editFlow_->OnKeyPassed = [this](char32_t key) {
    if (key == U'\r') {
      ButtonCalcCurvePointClick();
      return;
    }
    SetFieldText(editHead_, "");
  };
  editHead_->OnKeyPassed = [this](char32_t key) {
    if (key == U'\r') {
      ButtonCalcCurvePointClick();
      return;
    }
    SetFieldText(editFlow_, "");
  };
  // Leaving a curve-point field calculates too, without the button. Passing through while both are
  // empty does nothing, since ButtonCalcCurvePointClick returns at once.
  connect(editFlow_, &QLineEdit::editingFinished, this, [this] { ButtonCalcCurvePointClick(); });
  connect(editHead_, &QLineEdit::editingFinished, this, [this] { ButtonCalcCurvePointClick(); });
  // The item's table row is turned into a point number counted from 1: the row
  // kPumpGridFirstPointRow is point 1. Code that fills the grid must block its signals, or its
  // texts would be recorded as typed.
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Only what the person typed is read from its text.
    shownInGrid_.Typed(item->row() - kPumpGridFirstPointRow + 1, item->column());
    ClearPumpGraph();
  });
}

bool TPumpDataForm::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the points grid (not for its own cell editor) reads it into the pump.
  if (watched == grid_ && event->type() == QEvent::FocusOut) {
    // Focus has already moved when this event arrives, so focusWidget gives the receiver. A null
    // receiver, as when the focus leaves the application, does not read the grid, and neither does
    // a child of the grid such as an open cell editor.
    QWidget* next = QApplication::focusWidget();
    if (next == nullptr || !grid_->isAncestorOf(next)) StringGridPumpPointsExit();
  }
  // The event goes on to the base class in either case; reading the grid does not use it up.
  return QDialog::eventFilter(watched, event);
}

// Return and Enter that no field took (a field's Return, the points grid's
// Return that commits a cell or meets no open editor) go no further: they
// never press the dialog's default button, which may be "Cancel and Close"
// or "Delete Pump". A focused button still takes its own Return.
void TPumpDataForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Returns kMaxPumpPoints rows, with index 0 for the first point row below the headings. A cell
// that has no item counts as empty text.
TPumpGridTexts TPumpDataForm::GridTexts() const {
  TPumpGridTexts cells;
  for (int i = 0; i < kMaxPumpPoints; ++i) {
    for (int c = 0; c < kPumpGridColumns; ++c) {
      const QTableWidgetItem* item = grid_->item(kPumpGridFirstPointRow + i, c);
      cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] =
          item != nullptr ? item->text().toStdString() : std::string();
    }
  }
  return cells;
}

void TPumpDataForm::SetGridTexts(const TPumpGridTexts& Cells) {
  // With signals on, every setText here would mark its cell as typed and clear the graph through
  // the itemChanged handler.
  const QSignalBlocker block(grid_);
  for (int i = 0; i < kMaxPumpPoints; ++i) {
    for (int c = 0; c < kPumpGridColumns; ++c) {
      // Every point cell must already have its item, since the text is set through the pointer
      // without a test; GridTexts does accept cells without one.
      grid_->item(kPumpGridFirstPointRow + i, c)
          ->setText(QString::fromStdString(Cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)]));
    }
  }
}

void TPumpDataForm::StringGridPumpPointsExit() {
  // A disabled grid cannot have been edited, so the pump is left as it is.
  if (!grid_->isEnabled()) return;
  TPumpGridTexts cells = GridTexts();
  // The record of what was last shown goes along, so a cell nobody typed in need not be read back
  // from its displayed text.
  const TPumpGridRead read = ReadPumpGrid(cells, pump_, density_, SetSpeedChecked(), &shownInGrid_);
  if (!read.RowMessage.empty()) prompt_.Information(read.RowMessage);
  // The grid's state is renewed whether or not the read gave a message, because the pump may have
  // changed either way.
  SetPumpStringGridState();
  grid_->viewport()->update();
}

void TPumpDataForm::ShowNotValid(TRightEdit& Edit) {
  ShowNumericEntryNotValid(Edit, kNotValidColour, 0, Edit.height(), 0, 0, prompt_);
}

void TPumpDataForm::ShowRefused(TRightEdit& Edit, const std::string& Text) {
  ShowEntryRefused(Edit, Text, kNotValidColour, 0, Edit.height(), 0, 0, prompt_);
}

// Finds the pump's text by the field that sent the signal and stores it cut to that text's
// capacity. The name also renews the symbol picture, after the new name is in the pump. A field
// that matches none of these changes nothing.
void TPumpDataForm::DetailTyped(QLineEdit* Edit) {
  if (Edit == editPumpName_) {
    pump_.Name = Cut(Edit->text(), TPump::kNameCapacity);
    UpdatePumpImageSymbol();
  } else if (Edit == editCatalog_) {
    pump_.PumpCatalog = Cut(Edit->text(), TPump::kCatalogCapacity);
  } else if (Edit == editManufacturer_) {
    pump_.PumpManufacturer = Cut(Edit->text(), TPump::kCatalogCapacity);
  } else if (Edit == editType_) {
    pump_.PumpTypeKind = Cut(Edit->text(), TPump::kCatalogCapacity);
  } else if (Edit == editSize_) {
    pump_.PumpSize = Cut(Edit->text(), TPump::kSizeCapacity);
  }
}

// Runs at every edit, so part-typed numbers reach the pump: typing 1450 stores 1, 14, 145 and then
// 1450. The graph is not redrawn here. An unreadable text leaves the pump unchanged, while an
// emptied field is stored as no speed given.
void TPumpDataForm::SpeedTyped() {
  bool valid = false;
  const std::string text = TextOf(editSpeed_);
  // An emptied field gives no speed: the pump keeps none, rather than the
  // last one typed.
  std::int32_t speed = kPumpSpeedNotGiven_rpm;
  if (!IsBlank(text)) {
    speed = EditToInteger(text, valid, true, false);
    if (!valid) {
      ShowNotValid(*editSpeed_);
      return;
    }
  }
  // A speed the checks before a solve refuse (a negative one) is not taken:
  // the field shows the speed kept, selected for the next key to replace.
  // A speed of 0 (or -0) is none given, as Calculate and the pump data sheet
  // read it: the pump runs on the curve it holds.
  if (!IsPumpSpeedTakenOrNotGiven(speed)) {
    // The message comes first and the field is restored after it, from the speed still in the
    // pump; nothing has been stored at this point.
    ShowRefused(*editSpeed_, PumpSpeedRefusal());
    SetEditTextQuietly(editSpeed_, std::to_string(pump_.Speed_rpm));
    editSpeed_->selectAll();
    return;
  }
  pump_.Speed_rpm = speed;
  if (baseDataEditable_) {
    // The base data keep the speed their points were taken at until a
    // speed is given.
    if (speed != kPumpSpeedNotGiven_rpm) pump_.BaseDataSpeed_rpm = speed;
    // The graph's speed follows even when none is given, unlike the base data's speed above.
    pump_.PumpSpeedRpmGraph = speed;
    SetFieldText(editSpeedGraph_, text);
  }
}

// Unlike the speed, an emptied field leaves the last diameter in the pump, without a message; an
// unreadable text does the same but says so.
void TPumpDataForm::ImpellerTyped() {
  bool valid = false;
  const double shown = EditToReal(TextOf(editImpeller_), valid, true, false);
  if (!valid) {
    if (!IsBlank(TextOf(editImpeller_))) ShowNotValid(*editImpeller_);
    return;
  }
  // Diameters are kept in metres whatever the list shows: with millimetres chosen, a typed 250 is
  // stored as 0.25.
  const double d = ConvertUnit(pump_.ImpellerDiameterDisplayUnit, unt_m, shown);
  pump_.ImpellerDiameter_m = d;
  if (baseDataEditable_) {
    pump_.BaseDataImpellerDiameter_m = d;
    pump_.PumpImpellerDiameterGraph_m = d;
    SetFieldText(editImpellerGraph_, TextOf(editImpeller_));
  }
}

// Takes the limits, the motor speed and the stages without a message. An empty or unreadable limit
// becomes 0, while the motor speed and the stages keep their last readable value.
void TPumpDataForm::MinMaxTyped(TRightEdit* Edit) {
  bool valid = false;
  const std::string text = TextOf(Edit);
  if (Edit == editImpellerMin_ || Edit == editImpellerMax_) {
    const double shown = EditToReal(text, valid, true, false);
    // The 0 stored for an unreadable limit is what StepImpeller takes as a missing one, so the
    // arrows stop until the limit is given.
    const double d = valid ? ConvertUnit(pump_.ImpellerDiameterDisplayUnit, unt_m, shown) : 0;
    (Edit == editImpellerMin_ ? pump_.PumpImpellerDiameterMin_m : pump_.PumpImpellerDiameterMax_m) = d;
    return;
  }
  // Zero is an accepted entry for the stages alone. For the two speed limits a refused 0 still
  // ends up as 0 below, which StepSpeed reads as not given.
  const bool allowZero = Edit == editStages_;
  const std::int32_t value = EditToInteger(text, valid, allowZero, false);
  if (Edit == editSpeedMin_) {
    pump_.PumpSpeedMinRpm = valid ? value : 0;
  } else if (Edit == editSpeedMax_) {
    pump_.PumpSpeedMaxRpm = valid ? value : 0;
  } else if (valid && Edit == editMotorRpm_) {
    pump_.PumpMotorRpm = value;
  } else if (valid && Edit == editStages_) {
    pump_.PumpStages = value;
  }
}

// An emptied field means 0 percent, and an unreadable one leaves the pump as it was. A number
// outside what an entry takes is answered with a message and the stored percentage, selected for
// retyping.
void TPumpDataForm::PreferredRegionTyped(TRightEdit* Edit) {
  bool valid = false;
  const std::string text = TextOf(Edit);
  std::int32_t value = EditToInteger(text, valid, true, false);
  if (!valid) {
    if (!IsBlank(text)) {
      ShowNotValid(*Edit);
      return;
    }
    value = 0;
  }
  // A reference to the end being edited, so the refusal below can show the value still stored and
  // the last line can replace it in the pump.
  std::int32_t& end = Edit == editRegionFrom_ ? pump_.PreferredOpRegionFromPercent : pump_.PreferredOpRegionToPercent;
  if (!IsPreferredRegionPercentAnEntryTakes(value)) {
    ShowRefused(*Edit, PreferredRegionRefusal());
    SetEditTextQuietly(Edit, std::to_string(end));
    Edit->selectAll();
    return;
  }
  end = value;
}

void TPumpDataForm::SetFlowTyped() { SetPumpSetFlowFromText(pump_, TextOf(editSetFlow_), density_); }

void TPumpDataForm::SetFlowUnitChanged(int Index) {
  // The new text is set quietly, so it does not come back through SetFlowTyped as if it had been
  // typed in the new unit.
  SetFieldText(editSetFlow_, ChangePumpSetFlowUnit(pump_, TextOf(editSetFlow_), Index, density_));
  SetSetValueKeyFilters();
}

void TPumpDataForm::SetHeadTyped() { SetPumpSetHeadFromText(pump_, TextOf(editSetHead_), density_, atmosphere_bar_a_); }

void TPumpDataForm::SetHeadUnitChanged(int Index) {
  // Unlike the set flow, the field's own text is not handed over: the new text is worked out from
  // the set head the pump already holds.
  SetFieldText(editSetHead_, ChangePumpSetHeadUnit(pump_, Index, density_, atmosphere_bar_a_));
  SetSetValueKeyFilters();
}

// The points are read while the pump still has its old flow unit, and the unit changes after that.
// An empty grid accepts the change, a valid one is read into the pump first, and an incomplete one
// is either refused with its error or cleared if the person agrees.
void TPumpDataForm::FlowUnitChanged(int Index) {
  TPumpGridTexts cells = GridTexts();
  const bool empty = IsPumpGridEmpty(cells);
  const TPumpGridCheck check = CheckPumpGrid(cells, SetSpeedChecked());
  bool accepted = false;
  if (empty) {
    pump_.ClearPumpCurves();
    accepted = true;
  } else if (check.Valid) {
    pump_.SetEquivalentFlowAndMassFlowRate(density_);
    const TPumpGridRead read = ReadPumpGrid(cells, pump_, density_, SetSpeedChecked(), &shownInGrid_);
    if (!read.RowMessage.empty()) prompt_.Information(read.RowMessage);
    // A grid that passed the check can still fail the read; the unit is then refused as well.
    accepted = read.Valid;
  } else if (check.firstBlankRow > kPumpGridFirstPointRow + 2) {
    prompt_.Information(check.errorMessage);
  } else if (prompt_.YesNo(kPumpFlowUnitsQuestion)) {
    pump_.ClearPumpCurves();
    accepted = true;
  }
  if (!accepted) {
    // The list already shows the new choice when this handler runs, so a refusal has to put the
    // earlier index back.
    const QSignalBlocker block(comboFlowUnits_);
    comboFlowUnits_->setCurrentIndex(previousFlowUnitIndex_);
    return;
  }
  pump_.PumpPoints.FlowDisplayUnit = PumpFlowUnitItems[static_cast<std::size_t>(Index)].Unit;
  previousFlowUnitIndex_ = Index;
  labelShowFlow_->setText(QString::fromStdString("Flow " + GetUnitDisplayName(pump_.PumpPoints.FlowDisplayUnit)));
  // The curve-point results were worked out in the old unit and would be misread beside the new
  // label.
  EmptyReadOuts();
  // empty was found before any clearing, so after a Yes to the question it is still false, and the
  // refill below replaces the leftover texts in the grid.
  if (!empty) {
    graphUpdatesEnabled_ = false;
    UpdateFormFromPump();
    graphUpdatesEnabled_ = true;
    DrawPumpGraphAndCheckData(true);
  }
}

// Follows the same course as FlowUnitChanged, except that a valid grid is tested for before an
// empty one. The points are again read before the pump's units change.
void TPumpDataForm::HeadUnitChanged(int Index) {
  TPumpGridTexts cells = GridTexts();
  const bool empty = IsPumpGridEmpty(cells);
  const TPumpGridCheck check = CheckPumpGrid(cells, SetSpeedChecked());
  bool accepted = false;
  if (check.Valid) {
    const TPumpGridRead read = ReadPumpGrid(cells, pump_, density_, SetSpeedChecked(), &shownInGrid_);
    if (!read.RowMessage.empty()) prompt_.Information(read.RowMessage);
    accepted = read.Valid;
  } else if (empty) {
    pump_.ClearPumpCurves();
    accepted = true;
  } else if (check.firstBlankRow > kPumpGridFirstPointRow + 2) {
    prompt_.Information(check.errorMessage);
  } else if (prompt_.YesNo(kPumpHeadUnitsQuestion)) {
    pump_.ClearPumpCurves();
    accepted = true;
  }
  if (!accepted) {
    const QSignalBlocker block(comboHeadUnits_);
    comboHeadUnits_->setCurrentIndex(previousHeadUnitIndex_);
    return;
  }
  const TPumpHeadUnitItem& item = PumpHeadUnitItems[static_cast<std::size_t>(Index)];
  pump_.PumpPoints.HeadDisplayUnit = item.HeadUnit;
  // The NPSHr column has no list of its own here; its unit comes with the chosen head unit and
  // must be changed together with it.
  pump_.PumpPoints.NPSHrDisplayUnit = item.NPSHrUnit;
  previousHeadUnitIndex_ = Index;
  labelShowHead_->setText(QString::fromStdString("Head " + GetUnitDisplayNameNoSuffix(item.HeadUnit)));
  EmptyReadOuts();
  // Unlike after a flow unit change, the form is refilled even for an empty grid; the graph is
  // redrawn just when the grid held something.
  graphUpdatesEnabled_ = false;
  UpdateFormFromPump();
  graphUpdatesEnabled_ = true;
  if (!empty) DrawPumpGraphAndCheckData(true);
}

// Reads the three diameters in the old unit, then switches the unit and shows them again. A
// running diameter of 10 in inches is stored as 0.254 m and shown as 254 once millimetres are
// chosen. If the running diameter cannot be read, an empty field included, the change is refused.
void TPumpDataForm::ImpellerUnitChanged(int Index) {
  const TUnit from = pump_.ImpellerDiameterDisplayUnit;
  bool valid = false;
  const double running = EditToReal(TextOf(editImpeller_), valid, true, false);
  if (!valid) {
    // The list keeps showing the unit the pump uses.
    const QSignalBlocker block(comboImpellerUnits_);
    comboImpellerUnits_->setCurrentIndex(previousImpellerUnitIndex_);
    return;
  }
  pump_.ImpellerDiameter_m = ConvertUnit(from, unt_m, running);
  if (baseDataEditable_) pump_.BaseDataImpellerDiameter_m = pump_.ImpellerDiameter_m;
  // A limit that cannot be read keeps the metres already in the pump and does not stop the change
  // of unit.
  for (auto [edit, target] : {std::pair{editImpellerMin_, &pump_.PumpImpellerDiameterMin_m},
                              std::pair{editImpellerMax_, &pump_.PumpImpellerDiameterMax_m}}) {
    bool read = false;
    const double shown = EditToReal(TextOf(edit), read, true, false);
    if (read) *target = ConvertUnit(from, unt_m, shown);
  }
  const TUnit to = PumpImpellerUnitItems[static_cast<std::size_t>(Index)].Unit;
  pump_.ImpellerDiameterDisplayUnit = to;
  previousImpellerUnitIndex_ = Index;
  const auto shown = [to](double d) { return FormatValue(3, ConvertUnit(unt_m, to, d)); };
  SetFieldText(editImpeller_, shown(pump_.ImpellerDiameter_m));
  SetFieldText(editImpellerMin_, shown(pump_.PumpImpellerDiameterMin_m));
  SetFieldText(editImpellerMax_, shown(pump_.PumpImpellerDiameterMax_m));
  // The graph's diameter is converted from the stored metres; its field is not read first as the
  // three others are.
  SetFieldText(editImpellerGraph_, shown(pump_.PumpImpellerDiameterGraph_m));
  const QString name = QString::fromStdString(GetUnitDisplayName(to));
  labelImpellerMinUnit_->setText(name);
  labelImpellerMaxUnit_->setText(name);
}

void TPumpDataForm::ShowGraphMessage(const std::string& Text) {
  std::string shown = Text;
  // The message texts break lines with a carriage return. Each becomes a newline, so two in a row
  // give an empty line.
  for (char& c : shown) {
    if (c == '\r') c = '\n';
  }
  memoGraphMessage_->setPlainText(QString::fromStdString(shown));
  groupBoxGraphMessage_->show();
  groupBoxGraphMessage_->raise();
}

// Stepping needs the speed and both limits above zero. If one is missing, the first one whose
// field is enabled is asked for: the speed by focus, a limit by a message over the graph. In
// results mode the method returns without asking.
void TPumpDataForm::StepSpeed(bool Up) {
  if (pump_.Speed_rpm <= 0 || pump_.PumpSpeedMinRpm <= 0 || pump_.PumpSpeedMaxRpm <= 0) {
    if (editSpeed_->isEnabled() && pump_.Speed_rpm <= 0) {
      if (!resultsMode_) editSpeed_->setFocus();
    } else if (editSpeedMin_->isEnabled() && pump_.PumpSpeedMinRpm <= 0) {
      if (!resultsMode_) ShowGraphMessage(kMissingMinimumSpeed);
    } else if (editSpeedMax_->isEnabled() && pump_.PumpSpeedMaxRpm <= 0) {
      if (!resultsMode_) ShowGraphMessage(kMissingMaximumSpeed);
    }
    return;
  }
  pump_.Speed_rpm = StepPumpSpeed(pump_.Speed_rpm, pump_.PumpSpeedMinRpm, pump_.PumpSpeedMaxRpm, Up);
  // The graph's speed must be set before the call below, which calculates from it and not from
  // Speed_rpm.
  pump_.PumpSpeedRpmGraph = pump_.Speed_rpm;
  SetFieldText(editSpeedGraph_, std::to_string(pump_.Speed_rpm));
  UpdateRunningPointFromGraph();
}

// Works as StepSpeed does, with the diameter and its limits in metres; the display unit is needed
// for the step itself and for the text of the graph's field.
void TPumpDataForm::StepImpeller(bool Up) {
  const double d = pump_.ImpellerDiameter_m;
  const double minimum = pump_.PumpImpellerDiameterMin_m;
  const double maximum = pump_.PumpImpellerDiameterMax_m;
  if (d <= 0 || minimum <= 0 || maximum <= 0) {
    if (editImpeller_->isEnabled() && d <= 0) {
      if (!resultsMode_) editImpeller_->setFocus();
    } else if (editImpellerMin_->isEnabled() && minimum <= 0) {
      if (!resultsMode_) ShowGraphMessage(kMissingMinimumImpeller);
    } else if (editImpellerMax_->isEnabled() && maximum <= 0) {
      if (!resultsMode_) ShowGraphMessage(kMissingMaximumImpeller);
    }
    return;
  }
  pump_.ImpellerDiameter_m = StepPumpImpellerDiameter(d, minimum, maximum, pump_.ImpellerDiameterDisplayUnit, Up);
  pump_.PumpImpellerDiameterGraph_m = pump_.ImpellerDiameter_m;
  SetFieldText(editImpellerGraph_,
               FormatValue(3, ConvertUnit(unt_m, pump_.ImpellerDiameterDisplayUnit, pump_.ImpellerDiameter_m)));
  UpdateRunningPointFromGraph();
}

// The running data follow the graph's speed and impeller on the affinity
// laws from the base data; the grid then shows the predicted points.
void TPumpDataForm::UpdateRunningPointFromGraph() {
  // Fewer than three base points give no curve to predict from, so the grid and graph stay as they
  // are; the speed or diameter the caller stored remains in the pump.
  if (pump_.BaseDataPumpPoints.PointsCount < 3) return;
  bool valid = false;
  pump_.UpdateRunningDataForSpeedAndImpellerDiameter2(pump_.PumpSpeedRpmGraph, pump_.PumpImpellerDiameterGraph_m,
                                                      density_, valid);
  // Graph updates are off while the grid is refilled and its state set, then one forced drawing
  // shows the finished result.
  graphUpdatesEnabled_ = false;
  UpdateStringGridFromPump();
  SetPumpStringGridState();
  graphUpdatesEnabled_ = true;
  DrawPumpGraphAndCheckData(true);
}

void TPumpDataForm::DrawGraphClick() {
  // The button's caption is its state: with this text it returns the pump to its base data instead
  // of drawing. The comparison is exact, so the caption must be changed here and where it is set
  // together.
  if (bitBtnDrawGraph_->text() == "Edit Pump Points") {
    SetPumpToBaseData();
    SetPumpStringGridState();
    return;
  }
  DrawPumpGraphAndCheckData(false);
}

void TPumpDataForm::ButtonCalcCurvePointClick() {
  const std::string flow = TextOf(editFlow_);
  const std::string head = TextOf(editHead_);
  if (IsBlank(flow) && IsBlank(head)) return;
  // The flow is the input whenever it is filled in. After an accepted calculation both fields hold
  // a value, so calculating again without a key in between goes by the flow.
  const bool byFlow = !IsBlank(flow);
  const TPumpReadOff r = byFlow ? ReadOffPumpAtFlow(pump_, flow, density_) : ReadOffPumpAtHead(pump_, head, density_);
  if (!r.Accepted) {
    // A refused input empties both fields and the three results before the message appears, so no
    // earlier figures stand behind it.
    SetFieldText(byFlow ? editHead_ : editFlow_, "");
    labelShowNPSHr_->clear();
    labelShowEffic_->clear();
    labelShowPower_->clear();
    SetFieldText(byFlow ? editFlow_ : editHead_, "");
    if (!r.Message.empty()) prompt_.Information(r.Message);
  } else {
    // Just the field that was not the input is written; the typed value stays as the person
    // entered it.
    SetFieldText(byFlow ? editHead_ : editFlow_, byFlow ? r.Head : r.Flow);
    labelShowNPSHr_->setText(QString::fromStdString(r.NPSHr));
    labelShowEffic_->setText(QString::fromStdString(r.Efficiency));
    labelShowPower_->setText(QString::fromStdString(r.Power));
    labelHeaderPower_->setText(QString::fromStdString(r.PowerHeading));
  }
  // The graph is redrawn after a refusal too, so that it agrees with the emptied fields.
  DrawPumpGraphAndCheckData(true);
}

}  // namespace corvane
