/*
 * Builds a dialog that collects two page counts and a heading, then hands them to the main window,
 * which does the printing. The constructor lays out the widgets and wires the buttons, and the
 * entries live only in the edit fields. Print has the counts checked first and closes the dialog
 * only after the main window's call returns without an exception. SetMainWindowServices has to be
 * called before the buttons can print or open the page setup.
 */
#include "settings/printing_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <exception>

#include "settings/core/print_rules.h"
#include "settings/dialog_buttons.h"
#include "widgets/form_builders.h"
#include "widgets/right_edit.h"

namespace corvane {
namespace {

// The one-character limit keeps a count from going above 9; the field starts at 1, so an untouched
// dialog asks for a single page.
TRightEdit* PageCount(QWidget* parent, const char* name) {
  auto* edit = NumericField(parent, name);
  edit->setText("1");
  edit->setMaxLength(1);
  edit->setFixedWidth(32);
  return edit;
}

}  // namespace

TPrintingForm::TPrintingForm(IPrompt& Prompt, QWidget* Parent) : QDialog(Parent), prompt_(Prompt) {
  setObjectName("PrintingForm");
  setWindowTitle("Print Drawing");
  // The selector matches the object name set above, so the colour stays off the child widgets;
  // renaming the object would lose it.
  setStyleSheet("QDialog#PrintingForm { background-color: #f7fcff; }");
  auto* layout = new QVBoxLayout(this);
  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName("Memo1");
  memo->setReadOnly(true);
  int count = 0;
  // PrintMemoLines also sets count, which bounds the loop below.
  const char* const* lines = PrintMemoLines(count);
  QStringList text;
  for (int i = 0; i < count; ++i) text << lines[i];
  memo->setPlainText(text.join('\n'));
  memo->setMinimumSize(420, 250);
  layout->addWidget(memo);

  auto* scale = new QHBoxLayout();
  layout->addLayout(scale);
  scale->addWidget(new QLabel("Scale to fit", this));
  pagesWide_ = PageCount(this, "RightEditPagesWide");
  // One digit: no sign, no decimals.
  pagesWide_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]?"), pagesWide_));
  scale->addWidget(pagesWide_);
  scale->addWidget(new QLabel("pages wide by", this));
  pagesHigh_ = PageCount(this, "RightEditPagesHigh");
  scale->addWidget(pagesHigh_);
  scale->addWidget(new QLabel("pages high", this));
  scale->addStretch();

  auto* title = new QHBoxLayout();
  layout->addLayout(title);
  title->addWidget(new QLabel("Page Title", this));
  heading_ = new QLineEdit(this);
  heading_->setObjectName("EditPageHeading");
  // QLineEdit applies this limit to setText too, so a longer heading given to SetEditPageHeading
  // is cut and EditPageHeading returns the short form.
  heading_->setMaxLength(kPrintPageHeadingMaxLength);
  title->addWidget(heading_);

  auto* note =
      new QLabel("Note: For high resolution printing we recommend that you create a PDF of the system drawing. ", this);
  note->setObjectName("LabelNote");
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* buttons = new QHBoxLayout();
  layout->addLayout(buttons);
  QPushButton* setup = DialogButton(this, "ButtonPageSetup", "Page Setup");
  QPushButton* print = DialogButton(this, "ButtonPrint", "Print");
  QPushButton* cancel = DialogButton(this, "ButtonCancel", "Cancel");
  buttons->addWidget(setup);
  buttons->addStretch();
  buttons->addWidget(print);
  buttons->addWidget(cancel);
  connect(setup, &QPushButton::clicked, this, [this] { ButtonPageSetupClick(); });
  connect(print, &QPushButton::clicked, this, [this] { ButtonPrintClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Nothing is reset here, so the page counts as well as the heading reappear as they were last
// left.
void TPrintingForm::OpenForm() { RunModalLoop(*this, ModalLoop); }

std::string TPrintingForm::EditPageHeading() const { return heading_->text().toStdString(); }

void TPrintingForm::SetEditPageHeading(const std::string& heading) {
  heading_->setText(QString::fromStdString(heading));
}

void TPrintingForm::ButtonPrintClick() {
  int wide = 0;
  int high = 0;
  // The validator on the width still lets through an empty field or 0, so the texts are judged
  // here. An empty message means that wide and high can be used.
  const std::string message =
      PrintPagesCheck(pagesWide_->text().toStdString(), pagesHigh_->text().toStdString(), wide, high);
  if (!message.empty()) {
    prompt_.Information(message);
    return;
  }
  if (services_ == nullptr) return;
  try {
    services_->PrintImageDisplayedOnScreen(EditPageHeading(), wide, high);
  } catch (const std::exception&) {
    // Returning here leaves the dialog open with its entries, ready for another try, and skips the
    // view change.
    prompt_.Information(kPrintErrorMessage);
    return;
  }
  // The picture printed was drawn without the grid lines.
  services_->DialogChanged(TChange::View);
  accept();
}

// The dialog stays open, so printing can follow the setup.
void TPrintingForm::ButtonPageSetupClick() {
  if (services_ != nullptr) services_->PrintSetup2Click();
}

}  // namespace corvane
