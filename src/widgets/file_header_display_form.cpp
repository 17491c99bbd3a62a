/*
 * Builds a fixed-size dialog of three text lines and fills them from a file header just before
 * showing it. The shortcut's handler fetches the header, ShowHeader writes it into the labels, and
 * RunModal then runs the dialog. The labels are changed in place, so one form serves repeated
 * showings.
 */
#include "widgets/file_header_display_form.h"

#include <QFont>
#include <QPalette>

#include "engineering/file_header.h"
#include "widgets/form_builders.h"

namespace corvane {

namespace {

// A line of the display, named and captioned by its name until it is
// filled.
QLabel* MakeLabel(QWidget* parent, const char* name, int y) {
  return NamedLabel(parent, name, QString::fromLatin1(name), QRect(20, y, 250, 16));
}

}  // namespace

TFileHeaderDisplayForm::TFileHeaderDisplayForm(QWidget* parent) : QDialog(parent) {
  setObjectName("FileHeaderDisplayForm");
  setWindowTitle("File data");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setFixedSize(280, 94);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  QFont font("Arial");
  font.setPixelSize(11);
  setFont(font);
  VersionReferenceLabel = MakeLabel(this, "VersionReferenceLabel", 20);
  FilenameLabel = MakeLabel(this, "FilenameLabel", 40);
  FileDateLabel = MakeLabel(this, "FileDateLabel", 60);
  // The form arrives as an argument, so the stored function captures nothing. exec() returns when
  // the dialog closes, which holds ShowHeader until then.
  RunModal = [](TFileHeaderDisplayForm& form) { form.exec(); };
}

void TFileHeaderDisplayForm::SetData(const std::string& Version, const std::string& Filename,
                                     const std::string& Filedate) {
  VersionReferenceLabel->setText(QString::fromStdString(Version));
  FilenameLabel->setText(QString::fromStdString(Filename));
  FileDateLabel->setText(QString::fromStdString(Filedate));
}

void TFileHeaderDisplayForm::SetData(const TFileHeader& Header) {
  SetData(Header.VersionReference, Header.Filename, Header.FileDate);
}

void TFileHeaderDisplayForm::ShowHeader(const TFileHeader& Header) {
  SetData(Header);
  // Calling an empty std::function would throw; with RunModal cleared the labels are still filled.
  if (RunModal) RunModal(*this);
}

QShortcut* AddFileHeaderShortcut(QWidget& window, TFileHeaderDisplayForm& display,
                                 std::function<const TFileHeader&()> header) {
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12), &window);
  shortcut->setObjectName("FileHeaderShortcut");
  shortcut->setContext(Qt::WindowShortcut);
  // The display is captured by reference and must outlive the connection. The header function runs
  // at each activation, and the reference it returns must stay valid until ShowHeader returns.
  QObject::connect(shortcut, &QShortcut::activated, &window,
                   [&display, header = std::move(header)] { display.ShowHeader(header()); });
  return shortcut;
}

}  // namespace corvane
