/*
 * Lets the user edit one drawing note in a modal dialog and hands back the widgets' contents
 * together with how the dialog was closed. OpenForm resets the two closing flags, fills the
 * widgets from the text and the network, runs the loop and then reads every widget back, whichever
 * way the dialog ended. The buttons and Escape set keep_ and cancelled_ before closing, so the
 * caller must look at those before using the rest. A change in the colour, size or style list
 * redraws the sample label, and a change in the memo cuts the text to its limit.
 */
#include "settings/free_texts_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QVBoxLayout>

#include "settings/core/free_text_rules.h"
#include "settings/dialog_buttons.h"
#include "widgets/model_colour.h"

namespace corvane {

// Builds the widgets once; the same dialog can then be opened again and again, as OpenForm refills
// everything.
TFreeTextsForm::TFreeTextsForm(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FreeTextsForm");
  setWindowTitle("Add Free Text");
  setStyleSheet("QDialog#FreeTextsForm { background-color: #f7fcff; }");
  auto* layout = new QVBoxLayout(this);
  memoText_ = new QPlainTextEdit(this);
  memoText_->setObjectName("MemoText");
  memoText_->setMinimumSize(420, 140);
  layout->addWidget(memoText_);
  connect(memoText_, &QPlainTextEdit::textChanged, this, [this] { LimitText(); });

  auto* grid = new QGridLayout();
  layout->addLayout(grid);
  const auto label = [this, grid](const char* text, int row) { grid->addWidget(new QLabel(text, this), row, 0); };
  label("Colour", 0);
  colors_ = new QComboBox(this);
  colors_->setObjectName("ComboBoxColors");
  // The three lists are filled in the order of their tables, because the index of the chosen item
  // is what OpenForm returns and what the table lookups take.
  for (const TFreeTextColorEntry& entry : kFreeTextColors) colors_->addItem(entry.Name);
  grid->addWidget(colors_, 0, 1);
  label("Size", 1);
  sizes_ = new QComboBox(this);
  sizes_->setObjectName("ComboBoxSize");
  for (const int size : kFreeTextSizes) sizes_->addItem(QString::number(size));
  sizes_->setMaxVisibleItems(static_cast<int>(kFreeTextSizes.size()));
  grid->addWidget(sizes_, 1, 1);
  label("Style", 2);
  styles_ = new QComboBox(this);
  styles_->setObjectName("ComboBoxStyle");
  for (const char* name : kFreeTextStyleNames) styles_->addItem(name);
  grid->addWidget(styles_, 2, 1);
  label("Angle", 3);
  angle_ = new QLineEdit(this);
  angle_->setObjectName("EditAngle");
  angle_->setMaxLength(4);
  // With the length limit of 4 this lets through "-360" or "3600" but not "-3600". A blank and a
  // lone "-" also match, so the angle text handed back need not be a number.
  angle_->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,4}"), angle_));
  grid->addWidget(angle_, 3, 1);
  leftAlign_ = new QCheckBox("Left Align to Grid", this);
  leftAlign_->setObjectName("CheckBoxLeftAlign");
  grid->addWidget(leftAlign_, 0, 2);
  topAlign_ = new QCheckBox("Top Align to Grid", this);
  topAlign_->setObjectName("CheckBoxTopAlign");
  grid->addWidget(topAlign_, 1, 2);
  example_ = new QLabel("Example text in current style", this);
  example_->setObjectName("LabelExample");
  example_->setMinimumHeight(60);
  layout->addWidget(example_);
  // Connected after the lists are filled: the first item added moves the index from -1 to 0, which
  // would run UpdateExampleFont while example_ is still null.
  for (QComboBox* box : {colors_, sizes_, styles_})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { UpdateExampleFont(); });

  auto* buttons = new QHBoxLayout();
  layout->addLayout(buttons);
  QPushButton* clear = DialogButton(this, "ButtonClear", "Clear");
  QPushButton* remove = DialogButton(this, "ButtonDelete", "Delete");
  QPushButton* cancel = DialogButton(this, "ButtonCancel", "Cancel");
  QPushButton* ok = DialogButton(this, "ButtonOK", "OK");
  buttons->addWidget(clear);
  buttons->addStretch();
  buttons->addWidget(remove);
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  connect(clear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
  connect(remove, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
  connect(ok, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

// Runs on each change of the memo, typed, pasted or set by code.
void TFreeTextsForm::LimitText() {
  const QString text = memoText_->toPlainText();
  if (text.size() <= kFreeTextMaxCharacters) return;
  // Setting the text emits textChanged again; the nested call finds the length at the limit and
  // returns, so this does not loop.
  memoText_->setPlainText(text.left(kFreeTextMaxCharacters));
  // Replacing the text puts the cursor at the start, so it is moved to the end for typing to go on
  // there.
  memoText_->moveCursor(QTextCursor::End);
}

void TFreeTextsForm::UpdateExampleFont() {
  QFont font = example_->font();
  font.setPointSize(FreeTextSizeOfIndex(sizes_->currentIndex()));
  const TFontStyles style = FreeTextStyleOfIndex(styles_->currentIndex());
  font.setBold(style.Bold);
  font.setItalic(style.Italic);
  font.setUnderline(style.Underline);
  example_->setFont(font);
  const int colour = colors_->currentIndex();
  QPalette palette = example_->palette();
  // A list with nothing chosen has index -1; the sample then keeps its colour instead of reading
  // before the table.
  if (colour >= 0)
    palette.setColor(QPalette::WindowText, QColorOf(kFreeTextColors[static_cast<std::size_t>(colour)].Color));
  example_->setPalette(palette);
}

void TFreeTextsForm::UpdateFormFromFreeText(const TNetwork& Network, const TFreeText& Text) {
  bool left = false;
  bool top = false;
  FreeTextGridAlignment(Network, Text, left, top);
  leftAlign_->setChecked(left);
  topAlign_->setChecked(top);
  colors_->setCurrentIndex(FreeTextColorIndex(Text.Color));
  sizes_->setCurrentIndex(FreeTextSizeIndex(Text.Size));
  styles_->setCurrentIndex(FreeTextStyleIndex(Text.Style));
  angle_->setText(QString::number(Text.Angle));
  memoText_->setPlainText(QString::fromStdString(FreeTextJoined(Text.TextStrings)));
  // Needed although the lists are connected: setting an index that is already current emits no
  // signal.
  UpdateExampleFont();
}

TFreeTextEdit TFreeTextsForm::OpenForm(const TFreeText& TheFreeText, int, const TNetwork& TheNetwork) {
  // These defaults are what the close box leaves behind, so they must be set anew before each
  // opening; otherwise an earlier Delete or Cancel would still count.
  keep_ = true;
  cancelled_ = false;
  UpdateFormFromFreeText(TheNetwork, TheFreeText);
  memoText_->setFocus();
  RunModalLoop(*this, ModalLoop);
  TFreeTextEdit edit;
  edit.Text = memoText_->toPlainText().toStdString();
  edit.ColorIndex = colors_->currentIndex();
  edit.SizeIndex = sizes_->currentIndex();
  edit.StyleIndex = styles_->currentIndex();
  edit.AngleText = angle_->text().toStdString();
  edit.LeftAlign = leftAlign_->isChecked();
  edit.TopAlign = topAlign_->isChecked();
  edit.Keep = keep_;
  edit.Cancelled = cancelled_;
  return edit;
}

void TFreeTextsForm::ButtonOKClick() {
  keep_ = true;
  accept();
}

void TFreeTextsForm::ButtonDeleteClick() {
  // Delete is accepted like OK; keep_ alone tells the two apart.
  keep_ = false;
  accept();
}

void TFreeTextsForm::ButtonCancelClick() {
  // The result of reject() is not passed on, so the flag is what tells the caller of a cancel.
  cancelled_ = true;
  reject();
}

void TFreeTextsForm::ButtonClearClick() { memoText_->clear(); }

void TFreeTextsForm::keyPressEvent(QKeyEvent* Event) {
  // Escape is Cancel; the close box (which sets neither flag) acts as OK.
  if (Event->key() == Qt::Key_Escape) {
    // Left to QDialog, Escape would reject without setting cancelled_ and be taken for OK.
    ButtonCancelClick();
    return;
  }
  QDialog::keyPressEvent(Event);
}

}  // namespace corvane
