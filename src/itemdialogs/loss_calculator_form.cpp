/*
 * Calculates loss coefficients (K values) for contractions, enlargements, long bends and pipe
 * entrances, and tells the caller whether a new fitting should be made from the result. The base
 * dialog stacks rows downwards from nextTop_; each derived constructor adds its rows, then calls
 * FinishLayout and SetKeyFilters. Open prepares the fields, runs the modal loop and returns
 * CreateFittingChosen. Each Calculate clears the results, reads the entries, sets CalculationOk
 * and fills the result labels if the input holds up. A user's edit empties those labels again, so
 * a shown K value does not outlive the entries it came from.
 */
#include "itemdialogs/loss_calculator_form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>

#include "engineering/input_validation.h"
#include "itemdialogs/core/loss_coefficients.h"
#include "widgets/localize_edit.h"

namespace corvane {

namespace {

constexpr TColor kClYellow = 0x0000FFFF;
constexpr int kLabelLeft = 16;
constexpr int kFieldLeft = 260;
constexpr int kFieldWidth = 80;
constexpr int kLineHeight = 30;
constexpr const char* kLargeBelowSmall = "The large diameter value cannot\rbe less than the small diameter";
constexpr const char* kSmallAboveLarge = "The small diameter value cannot\rbe greater than the large diameter";
constexpr const char* kLossKValueNotValid = "The K value is not valid.";
constexpr const char* kContractionRatioTooLarge =
    "The K value is not valid.\r\rThe ratio of contraction values may be too large.";
constexpr const char* kContractionQuestion =
    "The sudden contraction ratio is greater than normally experienced and this may produce a large head "
    "loss.\r\rDo you wish to continue?";

std::string Text(const QLabel& label) { return label.text().toStdString(); }

// A small filled triangle pointing up or down, in the button text's colour.
QIcon ArrowIcon(bool up) {
  QPixmap arrow(8, 5);
  // A new pixmap has undefined contents, so it must be cleared before the triangle is drawn.
  arrow.fill(Qt::transparent);
  QPainter painter(&arrow);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QApplication::palette().color(QPalette::ButtonText));
  // Pixmap y runs downwards, so the upward arrow has its base at y = 5 and its tip at y = 0.
  const QPointF upward[] = {{0, 5}, {8, 5}, {4, 0}};
  const QPointF downward[] = {{0, 0}, {8, 0}, {4, 5}};
  painter.drawPolygon(up ? upward : downward, 3);
  return QIcon(arrow);
}

}  // namespace

TLossCalculatorForm::TLossCalculatorForm(IPrompt& Prompt, const char* ObjectName, const char* Caption, QWidget* parent)
    : QDialog(parent), prompt_(Prompt) {
  setObjectName(ObjectName);
  setWindowTitle(Caption);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  QFont font("Arial");
  font.setPixelSize(12);
  setFont(font);
  // The modal loop is a replaceable function, so a caller can drive the dialog without exec().
  // Open also accepts an empty one.
  RunModal = [](TLossCalculatorForm& form) { form.exec(); };
}

// The order of calls sets both the order on screen and the order in entries_, whose first field
// receives the focus on opening. The clearing below hangs on textEdited, which Qt does not emit
// for setText, so texts written by the program leave the results alone.
TRightEdit* TLossCalculatorForm::AddEntry(const char* ObjectName, const char* Caption, const char* DesignText) {
  auto* label = new QLabel(Caption, this);
  label->setGeometry(kLabelLeft, nextTop_ + 3, kFieldLeft - kLabelLeft - 8, 18);
  auto* edit = new TRightEdit(this);
  edit->setObjectName(ObjectName);
  edit->setText(DesignText);
  edit->setGeometry(kFieldLeft, nextTop_, kFieldWidth, 24);
  edit->installEventFilter(this);
  // Any change the user makes takes the result off.
  connect(edit, &QLineEdit::textEdited, this, [this] { ClearResults(); });
  entries_.push_back(edit);
  nextTop_ += kLineHeight;
  return edit;
}

// The label starts empty and is wider than an entry field. The caller must store the returned
// pointer in KValueLabel or SecondResultLabel, since ClearResults reaches the labels through
// those.
QLabel* TLossCalculatorForm::AddResult(const char* ObjectName, const char* Caption) {
  auto* caption = new QLabel(Caption, this);
  caption->setGeometry(kLabelLeft, nextTop_ + 3, kFieldLeft - kLabelLeft - 8, 18);
  auto* label = new QLabel(this);
  label->setObjectName(ObjectName);
  label->setGeometry(kFieldLeft, nextTop_ + 3, kFieldWidth + 40, 18);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  nextTop_ += kLineHeight;
  return label;
}

// Call this after the last row: the buttons and the fixed window size are derived from nextTop_.
// The width is 260 + 80 + 56 = 396, and the height leaves 16 pixels below the 26 pixel buttons.
void TLossCalculatorForm::FinishLayout() {
  nextTop_ += 8;
  CalculateButton = new QPushButton("Calculate", this);
  CalculateButton->setObjectName("CalculateButton");
  CalculateButton->setGeometry(kLabelLeft, nextTop_, 100, 26);
  CreateFittingButton = new QPushButton("Create new fitting", this);
  CreateFittingButton->setObjectName("CreateFittingButton");
  CreateFittingButton->setGeometry(kLabelLeft + 110, nextTop_, 130, 26);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setGeometry(kLabelLeft + 250, nextTop_, 100, 26);
  setFixedSize(kFieldLeft + kFieldWidth + 56, nextTop_ + 42);
  connect(CalculateButton, &QPushButton::clicked, this, [this] { Calculate(); });
  connect(CreateFittingButton, &QPushButton::clicked, this, [this] { CreateNewFitting(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

// The loop covers the fields present in entries_ at this moment, so a field added later would get
// no filter.
void TLossCalculatorForm::SetKeyFilters(int MaxPreDecimalDigits, int MaxPostDecimalDigits) {
  for (TRightEdit* edit : entries_) edit->SetKeyFilter(&prompt_, false, MaxPreDecimalDigits, MaxPostDecimalDigits);
}

void TLossCalculatorForm::PrepareForm() {
  CreateFittingChosen = false;
  // FirstShowing runs once per dialog object and EveryShowing on each opening. Texts the user
  // typed therefore survive a reopening unless EveryShowing replaces them.
  if (!shownOnce_) {
    shownOnce_ = true;
    FirstShowing();
  }
  EveryShowing();
  // Taking the focus also selects the field's whole text through eventFilter, so typing replaces
  // the value.
  if (!entries_.empty() && entries_.front()->isEnabled()) entries_.front()->setFocus();
}

bool TLossCalculatorForm::Open() {
  PrepareForm();
  // With no RunModal set nothing is shown, and the choice stands as PrepareForm left it.
  if (RunModal) RunModal(*this);
  return CreateFittingChosen;
}

// The values are calculated afresh instead of relying on the labels, since the entries may have
// been edited after the last calculation. If that fails the dialog stays open and the choice
// remains false.
void TLossCalculatorForm::CreateNewFitting() {
  CreateFittingChosen = false;
  Calculate();
  if (CalculationOk) {
    CreateFittingChosen = true;
    accept();
  }
}

// Value is assigned even when the text is invalid, so callers must test the return value before
// using it. The warning is shown here, and callers need not add their own for a bad number.
bool TLossCalculatorForm::ReadEntry(TRightEdit& Edit, double& Value) {
  bool valid = false;
  Value = ReadEditReal(Edit.text().toStdString(), valid, false);
  if (!valid) ShowNumericEntryNotValid(Edit, kClYellow, -60, -120, 0, 0, prompt_);
  return valid;
}

// KValueLabel is used without a test, so each constructor has to create it. The second label is
// optional: the two sudden-change dialogs have none.
void TLossCalculatorForm::ClearResults() {
  KValueLabel->clear();
  if (SecondResultLabel != nullptr) SecondResultLabel->clear();
}

// Watches the entry fields for three things: gaining focus selects the text, a refused key beeps,
// and leaving a field checks its number. Apart from a refused key, events go on to QDialog and the
// field, so normal editing still works.
bool TLossCalculatorForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* edit = qobject_cast<TRightEdit*>(watched)) edit->selectAll();
  } else if (event->type() == QEvent::KeyPress && beepOnRefusedKey_) {
    auto* edit = qobject_cast<TRightEdit*>(watched);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const QString typed = keyEvent->text();
    // Key combinations with Ctrl, Alt or Meta pass unchecked, which keeps shortcuts such as copy
    // and paste working.
    const bool plain = (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    // Codes below 32 and 127 are control characters, such as Backspace (8) and Delete (127); they
    // must reach the field or the user could not erase.
    if (edit != nullptr && plain && !typed.isEmpty() && typed.at(0).unicode() >= 32 && typed.at(0).unicode() != 127) {
      // Tab and Return never reach here: they type no printable character.
      TEditKeyState state;
      state.Text = edit->text().toStdString();
      // A typed key replaces the selection, so the check needs the start and length of the
      // selected part. Without a selection the caret position is used with length 0.
      state.SelStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
      state.SelLength = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
      char32_t key = typed.at(0).unicode();
      if (!NumericKeyPress(state, key, false)) {
        Beep();
        // Returning true swallows the key, so the field never sees the refused character.
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusOut) {
    auto* edit = qobject_cast<TRightEdit*>(watched);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Just moves by Tab, mouse or shortcut count. Focus lost for other reasons, for instance
    // because another window became active, is not checked, so the warning's own window does not
    // set off a second warning.
    const bool userMove = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                          reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    // Qt has already switched focusWidget() to the new widget when this event arrives. Going to
    // Cancel skips the check, so a user can leave the dialog with a bad entry.
    if (edit != nullptr && userMove && QApplication::focusWidget() != CancelButton) {
      std::string text = edit->text().toStdString();
      if (!ValidateEditReal(text, "0.00", false)) {
        // Signals are blocked while the text is written back, so listeners do not take it for a
        // new change. The warning follows once the field holds its final text.
        const QSignalBlocker blocker(edit);
        edit->setText(QString::fromStdString(text));
        ShowNumericEntryNotValid(*edit, kClYellow, -60, -120, 0, 0, prompt_);
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Sudden contraction and enlargement ----

TSuddenContractionCalculationForm::TSuddenContractionCalculationForm(IPrompt& Prompt, QWidget* parent)
    : TLossCalculatorForm(Prompt, "SuddenContractionCalculationForm", "Sudden contraction K value", parent) {
  // The large diameter comes first here, and so gets the focus on opening; the enlargement dialog
  // begins with the small one.
  SuddenContractionLargeDiameterRightEdit =
      AddEntry("SuddenContractionLargeDiameterRightEdit", "Large diameter (D):", "4.00");
  SuddenContractionSmallDiameterRightEdit =
      AddEntry("SuddenContractionSmallDiameterRightEdit", "Small diameter (d):", "1.00");
  KValueLabel = AddResult("SuddenContractionKValueLabel", "K value to be included on the larger pipe:");
  FinishLayout();
  SetKeyFilters(6, 4);
  // Turns on the key check in eventFilter. The gradual, bend and entrance dialogs leave it off and
  // rely on the key filter set on their fields.
  beepOnRefusedKey_ = true;
}

void TSuddenContractionCalculationForm::Calculate() {
  ClearResults();
  CalculationOk = true;
  double d = 0;
  double D = 0;
  // Both fields are read before either result is tested, so two bad entries give two warnings in
  // one pass.
  const bool smallRead = ReadEntry(*SuddenContractionSmallDiameterRightEdit, d);
  const bool largeRead = ReadEntry(*SuddenContractionLargeDiameterRightEdit, D);
  if (!smallRead || !largeRead) {
    CalculationOk = false;
    return;
  }
  // Equal diameters pass this test. For a larger d, the focus goes to the field named first in the
  // warning.
  if (D < d) {
    CalculationOk = false;
    prompt_.Warning(kLargeBelowSmall);
    SuddenContractionLargeDiameterRightEdit->setFocus();
    return;
  }
  KValueLabel->setText(QString::fromStdString(CalculatorValueText(SuddenContractionK(d, D), 2)));
}

// Adds two checks to the base version: the K value must be readable as a number, and a high one
// needs the user's consent. The value is taken from the label Calculate has just filled, so the
// check applies to the K value as displayed.
void TSuddenContractionCalculationForm::CreateNewFitting() {
  CreateFittingChosen = false;
  try {
    Calculate();
    if (!CalculationOk) return;
    bool valid = false;
    const double k = TextToReal(Text(*KValueLabel), valid, false, false);
    // Reached when the calculation went through but its displayed result does not parse as a
    // number, which is reported as a contraction ratio that is too large.
    if (!valid) {
      KValueLabel->clear();
      prompt_.Warning(kContractionRatioTooLarge);
      return;
    }
    CreateFittingChosen = true;
    // The limit itself passes without a question: 50.00 is accepted, 50.01 asks. Answering No
    // withdraws the choice and leaves the dialog open for other diameters.
    if (k > 50 && !prompt_.YesNo(kContractionQuestion)) {
      CreateFittingChosen = false;
      KValueLabel->clear();
      return;
    }
    accept();
  } catch (const std::exception&) {
    // An exception may come after the choice was set, so it is withdrawn here; otherwise Open
    // could report a fitting although the calculation failed.
    CreateFittingChosen = false;
    KValueLabel->clear();
    prompt_.Warning(kLossKValueNotValid);
  }
}

TSuddenEnlargementCalculationForm::TSuddenEnlargementCalculationForm(IPrompt& Prompt, QWidget* parent)
    : TLossCalculatorForm(Prompt, "SuddenEnlargementCalculationForm", "Sudden enlargement K value", parent) {
  SuddenEnlargementSmallDiameterRightEdit =
      AddEntry("SuddenEnlargementSmallDiameterRightEdit", "Small diameter (d):", "1.00");
  SuddenEnlargementLargeDiameterRightEdit =
      AddEntry("SuddenEnlargementLargeDiameterRightEdit", "Large diameter (D):", "4.00");
  KValueLabel = AddResult("SuddenEnlargementKValueLabel", "K value to be included on the smaller pipe:");
  FinishLayout();
  SetKeyFilters(6, 4);
  beepOnRefusedKey_ = true;
}

void TSuddenEnlargementCalculationForm::Calculate() {
  ClearResults();
  CalculationOk = true;
  double d = 0;
  double D = 0;
  const bool smallRead = ReadEntry(*SuddenEnlargementSmallDiameterRightEdit, d);
  const bool largeRead = ReadEntry(*SuddenEnlargementLargeDiameterRightEdit, D);
  if (!smallRead || !largeRead) {
    CalculationOk = false;
    return;
  }
  // The test is the same as for the contraction, but the warning names the small diameter and the
  // focus goes to that field. There is no question about a high K value here, as this dialog uses
  // the base CreateNewFitting.
  if (D < d) {
    CalculationOk = false;
    prompt_.Warning(kSmallAboveLarge);
    SuddenEnlargementSmallDiameterRightEdit->setFocus();
    return;
  }
  KValueLabel->setText(QString::fromStdString(CalculatorValueText(SuddenEnlargementK(d, D), 2)));
}

// ---- Gradual contraction and enlargement ----

TGradualCalculationForm::TGradualCalculationForm(IPrompt& Prompt, bool Contraction, QWidget* parent)
    : TLossCalculatorForm(Prompt,
                          Contraction ? "GradualContractionCalculationForm" : "GradualEnlargementCalculationForm",
                          Contraction ? "Gradual contraction K value" : "Gradual enlargement K Value", parent),
      contraction_(Contraction) {
  const QString prefix = Contraction ? "GradualContraction" : "GradualEnlargement";
  // The returned string is a temporary that lives until the end of the full call, so c_str() stays
  // valid while AddEntry or AddResult copies it. Do not keep the pointer beyond that statement.
  auto name = [&prefix](const char* suffix) { return (prefix + suffix).toStdString(); };
  if (Contraction) {
    LargeDiameterEdit = AddEntry(name("LargeDiameterRightEdit").c_str(), "Large diameter (D):", "2.00");
    SmallDiameterEdit = AddEntry(name("SmallDiameterRightEdit").c_str(), "Small diameter (d):", "1.00");
  } else {
    SmallDiameterEdit = AddEntry(name("SmallDiameterRightEdit").c_str(), "Small diameter (d):", "1.00");
    LargeDiameterEdit = AddEntry(name("LargeDiameterRightEdit").c_str(), "Large diameter (D):", "2.00");
  }
  LengthEdit = AddEntry(name("LengthRightEdit").c_str(), "Length (L):", "1.866");
  // The up and down halves are too low for a text: each shows its arrow.
  UpButton = new QPushButton(this);
  UpButton->setObjectName(QString::fromStdString(name("UpDownUp")));
  // Each button is 12 pixels high, so the pair exactly covers the 24 pixel height of the length
  // field.
  UpButton->setGeometry(LengthEdit->x() + LengthEdit->width() + 2, LengthEdit->y(), 18, 12);
  UpButton->setIcon(ArrowIcon(true));
  DownButton = new QPushButton(this);
  DownButton->setObjectName(QString::fromStdString(name("UpDownDown")));
  DownButton->setGeometry(LengthEdit->x() + LengthEdit->width() + 2, LengthEdit->y() + 12, 18, 12);
  DownButton->setIcon(ArrowIcon(false));
  for (QPushButton* button : {UpButton, DownButton}) {
    button->setIconSize(QSize(8, 5));
    button->setAccessibleName(button == UpButton ? "Up" : "Down");
  }
  SecondResultLabel = AddResult(name("IncludedAngleValueLabel").c_str(), "Included angle:");
  // This angle belongs to the preset entries: with D = 2, d = 1 and L = 1.866, half the angle has
  // the tangent (2 - 1) / (2 x 1.866) = 0.268, which is 15 degrees, so the full angle is 30.
  SecondResultLabel->setText(QString::fromUtf8("30\u00B0"));
  KValueLabel = AddResult(name("KValueLabel").c_str(), Contraction ? "K value to be included on the larger pipe:"
                                                                   : "K value to be included on the smaller pipe:");
  FinishLayout();
  SetKeyFilters(4, 3);
  connect(UpButton, &QPushButton::clicked, this, [this] { StepAngle(true); });
  connect(DownButton, &QPushButton::clicked, this, [this] { StepAngle(false); });
}

// The preset texts are written with a decimal point and are adapted once, before the user sees
// them. The preset angle is shown from the start, while the K value stays empty until something is
// calculated.
void TGradualCalculationForm::FirstShowing() {
  for (TRightEdit* edit : entries_) LocalizeEditDecimalSeparator(*edit);
  SecondResultLabel->setText(QString::fromUtf8("30\u00B0"));
}

void TGradualCalculationForm::Calculate() {
  ClearResults();
  CalculationOk = true;
  double d = 0;
  double D = 0;
  double L = 0;
  const bool smallRead = ReadEntry(*SmallDiameterEdit, d);
  const bool largeRead = ReadEntry(*LargeDiameterEdit, D);
  const bool lengthRead = ReadEntry(*LengthEdit, L);
  // Unlike the sudden-change dialogs, this one also beeps when an entry is invalid, after the
  // warnings of ReadEntry.
  if (!smallRead || !largeRead || !lengthRead) {
    CalculationOk = false;
    Beep();
    return;
  }
  const double angle = IncludedAngleDeg(d, D, L);
  // An angle above 180 degrees is refused along with reversed diameters and gets the same warning,
  // so that text does not always mean the diameters are the wrong way round.
  if (D < d || angle > 180) {
    CalculationOk = false;
    prompt_.Warning(contraction_ ? kLargeBelowSmall : kSmallAboveLarge);
    (contraction_ ? LargeDiameterEdit : SmallDiameterEdit)->setFocus();
    return;
  }
  const double k = contraction_ ? GradualContractionK(d, D, angle) : GradualEnlargementK(d, D, angle);
  // StepAngle reads this text back, so a change to its format, such as another unit sign, must be
  // matched there.
  SecondResultLabel->setText(QString::fromStdString(CalculatorValueText(angle, 1)) + QString::fromUtf8("\u00B0"));
  KValueLabel->setText(QString::fromStdString(CalculatorValueText(k, 2)));
}

// Moves the included angle by one step and works out the length that produces it. The angle itself
// is not stored: it is taken from the label, changed, turned into a length, and then calculated
// again from that length.
void TGradualCalculationForm::StepAngle(bool Up) {
  Calculate();
  QString shown = SecondResultLabel->text();
  // Calculate empties the label first and refills it on success, so an empty text here means the
  // entries were refused and the user has already been warned.
  if (shown.isEmpty()) return;
  shown.remove(QChar(0x00B0));
  bool valid = false;
  const double angle = TextToReal(shown.toStdString(), valid, true, false);
  if (!valid) return;
  const int stepped = SteppedIncludedAngle(angle, Up);
  double d = 0;
  double D = 0;
  // The diameters are read again because Calculate keeps its values in local variables.
  const bool smallRead = ReadEntry(*SmallDiameterEdit, d);
  const bool largeRead = ReadEntry(*LargeDiameterEdit, D);
  if (!smallRead || !largeRead) return;
  {
    // The block ends the signal blocking before the recalculation. A step to 30 degrees with D = 2
    // and d = 1 writes 1 / (2 x tan 15) = 1.866 into the field.
    const QSignalBlocker blocker(LengthEdit);
    LengthEdit->setText(QString::fromStdString(CalculatorValueText(TaperLengthForAngle(d, D, stepped), 3)));
  }
  // Fills both results from the length as written, so the angle shown is that of the rounded
  // length and not simply the stepped number.
  Calculate();
}

TGradualContractionCalculationForm::TGradualContractionCalculationForm(IPrompt& Prompt, QWidget* parent)
    : TGradualCalculationForm(Prompt, true, parent) {}

TGradualEnlargementCalculationForm::TGradualEnlargementCalculationForm(IPrompt& Prompt, QWidget* parent)
    : TGradualCalculationForm(Prompt, false, parent) {}

// ---- Long pipe bend and rounded entrance ----

TLongPipeBendCalculationForm::TLongPipeBendCalculationForm(IPrompt& Prompt, QWidget* parent)
    : TLossCalculatorForm(Prompt, "LongPipeBendCalculationForm", "Long pipe bend K value", parent) {
  LongPipeBendRadiusRightEdit = AddEntry("LongPipeBendRadiusRightEdit", "Bend radius (r):", "200.00");
  LongPipeBendDiameterRightEdit = AddEntry("LongPipeBendDiameterRightEdit", "Pipe diameter (d):", "60.00");
  mmLongPipeBendRadioButton = new QRadioButton("mm", this);
  mmLongPipeBendRadioButton->setObjectName("mmLongPipeBendRadioButton");
  mmLongPipeBendRadioButton->setGeometry(kFieldLeft, nextTop_, 50, 20);
  mmLongPipeBendRadioButton->setChecked(true);
  inchLongPipeBendRadioButton = new QRadioButton("inch", this);
  inchLongPipeBendRadioButton->setObjectName("inchLongPipeBendRadioButton");
  inchLongPipeBendRadioButton->setGeometry(kFieldLeft + 56, nextTop_, 60, 20);
  // The radio buttons are placed by hand and not through AddEntry, so the row has to be advanced
  // here or the next result would overlap them.
  nextTop_ += kLineHeight;
  SecondResultLabel = AddResult("PipeBendRdRatioValueLabel", "r/d =");
  KValueLabel = AddResult("LongPipeBendKValueLabel", "K value:");
  FinishLayout();
  SetKeyFilters(4, 3);
  // The clicked signal comes from the user and not from setChecked above, so nothing is calculated
  // during construction. Changing the unit leaves the typed numbers as they are and reads them in
  // the new unit.
  connect(mmLongPipeBendRadioButton, &QRadioButton::clicked, this, [this] { Calculate(); });
  connect(inchLongPipeBendRadioButton, &QRadioButton::clicked, this, [this] { Calculate(); });
}

void TLongPipeBendCalculationForm::FirstShowing() {
  for (TRightEdit* edit : entries_) LocalizeEditDecimalSeparator(*edit);
}

void TLongPipeBendCalculationForm::Calculate() {
  ClearResults();
  CalculationOk = true;
  double ratio = 0.5;
  double k = 0;
  double r = 0;
  double d = 0;
  // An invalid radius stops the reading, so the diameter is then not checked and a single entry
  // warning appears.
  if (ReadEntry(*LongPipeBendRadiusRightEdit, r) && ReadEntry(*LongPipeBendDiameterRightEdit, d)) {
    ratio = r / d;
    // The unit matters just for the row, which depends on the pipe size in mm. The ratio has none,
    // since both lengths share it: the presets give 200 / 60 = 3.33.
    const int row = LongBendRow(LongBendSizeMm(d, inchLongPipeBendRadioButton->isChecked()));
    k = LongBendK(row, LongBendColumn(ratio));
  } else {
    CalculationOk = false;
  }
  // This test can still fail the calculation after K was looked up, which is why the labels are
  // filled last and stay empty for a bend that is too tight.
  if (LongBendRatioTooSmall(ratio)) {
    prompt_.Information("The bend radius to pipe diameter ratio is < " + std::to_string(kLongBendLeastRatio) +
                        "\r\rThis is too small to be classed as a long bend.\r\rConsider use of a Standard Bend.");
    CalculationOk = false;
  }
  if (CalculationOk) {
    SecondResultLabel->setText(QString::fromStdString(CalculatorValueText(ratio, 2)));
    KValueLabel->setText(QString::fromStdString(CalculatorValueText(k, 2)));
  }
}

TPipeEntranceCalculationForm::TPipeEntranceCalculationForm(IPrompt& Prompt, QWidget* parent)
    : TLossCalculatorForm(Prompt, "PipeEntranceCalculationForm", "Pipe entrance k Value", parent) {
  PipeRadiusRightEdit = AddEntry("PipeRadiusRightEdit", "Rounding radius (r):", "0.24");
  PipeEntranceDiameterRightEdit = AddEntry("PipeEntranceDiameterRightEdit", "Pipe diameter (d):", "4.00");
  SecondResultLabel = AddResult("RdRatioValueLabel", "r/d = ");
  KValueLabel = AddResult("PipeEntranceKValueLabel", "K value:");
  FinishLayout();
  SetKeyFilters(4, 3);
}

void TPipeEntranceCalculationForm::FirstShowing() {
  for (TRightEdit* edit : entries_) LocalizeEditDecimalSeparator(*edit);
}

// The first invalid entry ends the calculation with both results empty. There is no range check on
// the ratio here.
void TPipeEntranceCalculationForm::Calculate() {
  ClearResults();
  CalculationOk = true;
  double r = 0;
  double d = 0;
  if (!ReadEntry(*PipeRadiusRightEdit, r) || !ReadEntry(*PipeEntranceDiameterRightEdit, d)) {
    CalculationOk = false;
    return;
  }
  const double ratio = r / d;
  SecondResultLabel->setText(QString::fromStdString(CalculatorValueText(ratio, 2)));
  // K is calculated from the full ratio and not from the rounded one on display. The presets give
  // 0.24 / 4.00 = 0.06.
  KValueLabel->setText(QString::fromStdString(CalculatorValueText(PipeEntranceK(ratio), 2)));
}

}  // namespace corvane
