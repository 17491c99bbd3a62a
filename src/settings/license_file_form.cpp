#include "settings/license_file_form.h"

#include <QApplication>
#include <QGroupBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <string>
#include <utility>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/maker_addresses.h"
#include "widgets/memo_margins.h"

namespace corvane {
namespace {

// The panel and group box colour, $F9F3EE as the window system stores it
// (blue, green, red).
constexpr const char* kPanelStyle = "background-color: #eef3f9;";
// Licence texts are short; a file far larger is no licence text.
constexpr std::uintmax_t kMaxLicenseBytes = 4 * 1024 * 1024;

// The licence text as the memo shows it: the lines of a paragraph, broken
// in the file at a fixed width, joined by a blank, so that the memo breaks
// them at its own width; blank lines and lines that begin with a blank keep
// their breaks.
QString LicenceParagraphs(const QString& text) {
  const QStringList lines = QString(text).replace("\r\n", "\n").split('\n');
  QString shown;
  bool joining = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const bool blank = line.trimmed().isEmpty();
    const bool continues = joining && !blank && !line.front().isSpace();
    if (i > 0) shown += continues ? QChar(' ') : QChar('\n');
    shown += continues ? line.trimmed() : line;
    joining = !blank;
  }
  return shown;
}

}  // namespace

TFormLicenseFile::TFormLicenseFile(IPrompt& Prompt, std::filesystem::path LicenseFile, QWidget* Parent)
    : QDialog(Parent), prompt_(Prompt), file_(std::move(LicenseFile)) {
  setObjectName("FormLicenseFile");
  setWindowTitle("License");
  setSizeGripEnabled(true);
  resize(554, 582);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  panel->setAutoFillBackground(true);
  panel->setStyleSheet(kPanelStyle);
  layout->addWidget(panel);
  auto* panelLayout = new QVBoxLayout(panel);
  auto* group = new QGroupBox(panel);
  group->setObjectName("GroupBox1");
  panelLayout->addWidget(group);
  auto* groupLayout = new QVBoxLayout(group);
  memo_ = new QTextEdit(group);
  memo_->setObjectName("Memo1");
  memo_->setReadOnly(true);
  memo_->setAcceptRichText(false);
  memo_->setLineWrapMode(QTextEdit::WidgetWidth);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setStyleSheet("background-color: white;");
  groupLayout->addWidget(memo_);
  SetMemoMargins(*memo_, 6, 6, 4, 4);
}

void TFormLicenseFile::OpenForm(bool ShowFormModal) {
  memo_->clear();
  std::vector<std::uint8_t> bytes;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  if (ec || size > kMaxLicenseBytes || !ReadFileBytes(file_, bytes)) {
    prompt_.Information(std::string("License file not found.\r\rPlease email ") + kSupportEmailAddress + "\r\r ");
    return;
  }
  memo_->setPlainText(LicenceParagraphs(
      QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))));
  memo_->moveCursor(QTextCursor::Start);
  if (!ShowFormModal) return;
  // Centred on the window it is opened from.
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : QApplication::activeWindow();
  if (owner != nullptr && owner != this) move(owner->geometry().center() - rect().center());
  RunModalLoop(*this, ModalLoop);
}

}  // namespace corvane
