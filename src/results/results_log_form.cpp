/*
 * Shows a finished solve's log in a fixed-size dialog and reports which button closed it. Log
 * lines go to two sinks that only store them, and showEvent copies them into their text widgets.
 * OpenForm clears the two choice flags, fills and colours the summary, runs the modal loop and
 * then hands the flags back; the button handlers set them just before closing. The summary's
 * geometry is worked out from its text and font, so a change to either has to be followed by
 * FitSummary.
 */
#include "results/results_log_form.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

#include "results/core/results_log_summary.h"
#include "widgets/memo_margins.h"

namespace corvane {

namespace {

// A QRgb has red in its high byte, while the $ form beside it has blue there: F7 FC FF and FF FC
// F7 are the same colour.
constexpr QRgb kLogWindowColour = 0xF7FCFF;  // $FFFCF7
constexpr QRgb kYellow = 0xFFFF00;           // $00FFFF
// The summary's line in the box under the log, and the advice under it
// reaching down to the box's foot.
constexpr int kSummaryLeft = 8;
constexpr int kSummaryTop = 6;
constexpr int kSummaryWidth = 556;
constexpr int kSummaryLineHeight = 22;
constexpr int kAdviceBottom = 71;

// Turns carriage returns into line feeds for the labels. The pair has to go first, or "\r\n" would
// become two breaks; "a\r\rb" comes out as a, a blank line and b.
QString Shown(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace("\r\n", "\n");
  shown.replace('\r', '\n');
  return shown;
}

QFont ArialPixels(int pixels, bool bold = false) {
  QFont font("Arial");
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

// A memo's lines: kept in memory as the solve writes them and shown in the
// memo when the window shows (a solve writes thousands of lines; the memo is
// laid out once).
class TResultsLogForm::TMemoSink : public ILogSink {
 public:
  // Keeps a reference to the memo, which the dialog owns as a Qt child. Children are deleted after
  // the dialog's members, so the memo outlives its sink.
  explicit TMemoSink(QTextEdit& memo) : memo_(memo) {}
  void Add(const std::string& line) override {
    lines_.Add(line);
    stale_ = true;
  }
  // Marks the memo stale as well, so that the next Refresh empties it.
  void Clear() override {
    lines_.Clear();
    stale_ = true;
  }
  std::size_t Count() const override { return lines_.Count(); }
  std::string Line(std::size_t index) const override { return lines_.Line(index); }
  // The lines, each ended by a line feed.
  std::string Text() const {
    std::string text;
    for (const std::string& line : lines_.Lines()) text += line + "\n";
    return text;
  }
  // Copies the stored lines into the memo if they changed since the last copy. Only showEvent
  // calls it, so lines added while the window is open reach the memo at its next showing.
  void Refresh() {
    if (!stale_) return;
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(lines_.Count()));
    for (const std::string& line : lines_.Lines()) lines.push_back(QString::fromStdString(line));
    memo_.setPlainText(lines.join('\n'));
    stale_ = false;
  }

 private:
  QTextEdit& memo_;
  TMemoryLog lines_;
  bool stale_ = false;
};

TResultsLogForm::TResultsLogForm(IPrompt& prompt, QWidget* parent) : QDialog(parent), prompt_(prompt) {
  setObjectName("ResultsLogForm");
  setWindowTitle("Results Log");
  setFixedSize(600, 622);
  setFont(ArialPixels(11));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(kLogWindowColour));
  setPalette(palette);
  setAutoFillBackground(true);

  auto* band = new QLabel("Corvane - Results Log", this);
  band->setObjectName("LabelTitle");
  band->setGeometry(0, 0, 600, 51);
  band->setFont(ArialPixels(13, true));
  band->setIndent(13);
  band->setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #B7E1FF, stop:1 #F7FCFF);");

  memo_ = new QTextEdit(this);
  memo_->setObjectName("MemoLog");
  memo_->setGeometry(13, 56, 572, 426);
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QTextEdit::NoWrap);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  SetMemoMargins(*memo_, 6, 6, 4, 4);
  memoLog_ = std::make_unique<TMemoSink>(*memo_);

  // Gives the private sink a widget of its own that is never laid out or shown; its lines are read
  // through the ILogSink interface.
  auto* hidden = new QTextEdit(this);
  hidden->setObjectName("PrivateLog");
  hidden->hide();
  privateLog_ = std::make_unique<TMemoSink>(*hidden);

  copy_ = new QToolButton(this);
  copy_->setObjectName("BitBtnCopyToClipboard");
  copy_->setGeometry(559, 484, 26, 22);
  copy_->setToolTip("Copy results log to clipboard");
  copy_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

  group_ = new QGroupBox(this);
  group_->setObjectName("GroupBoxResults");
  // The advice under the summary takes three lines (a text, a blank line, a
  // text): the box reaches down to 4 pixels above the buttons.
  group_->setGeometry(13, 506, 572, 72);
  label1_ = new QLabel(group_);
  label1_->setObjectName("LabelResultsMessage");
  label1_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  label1_->setWordWrap(true);
  label1_->setFont(ArialPixels(13));
  // Without this the label would not paint its palette's Window colour, which OpenForm uses for
  // the yellow background.
  label1_->setAutoFillBackground(true);
  label2_ = new QLabel(group_);
  label2_->setObjectName("LabelResultsMessage2");
  label2_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  FitSummary();

  auto button = [this](const char* name, const char* caption, int left, int top, int width, int height) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(left, top, width, height);
    return b;
  };
  viewDrawing_ = button("BitBtnViewDrawing", "View Results Drawing", 70, 582, 140, 30);
  viewResults_ = button("BitBtnViewResults", "View Results Sheet", 230, 582, 140, 30);
  createPdf_ = button("BitBtnCreatePDF", "Create PDF Report", 390, 582, 140, 30);
  // Overlaps the place of the three result buttons; OpenForm shows either those or OK, never both.
  ok_ = button("ButtonOk", "OK", 262, 584, 75, 25);

  connect(ok_, &QPushButton::clicked, this, &TResultsLogForm::ButtonOkClick);
  connect(viewDrawing_, &QPushButton::clicked, this, &TResultsLogForm::BitBtnViewDrawingClick);
  connect(viewResults_, &QPushButton::clicked, this, &TResultsLogForm::BitBtnViewResultsClick);
  connect(createPdf_, &QPushButton::clicked, this, &TResultsLogForm::BitBtnCreatePDFClick);
  connect(copy_, &QToolButton::clicked, this, &TResultsLogForm::BitBtnCopyToClipboardClick);
}

// Defined here because the header only declares TMemoSink, and the unique_ptr members need the
// whole type to delete it.
TResultsLogForm::~TResultsLogForm() = default;

ILogSink& TResultsLogForm::MemoLog() { return *memoLog_; }

ILogSink& TResultsLogForm::PrivateLog() { return *privateLog_; }

void TResultsLogForm::SetMemoLogVisible(bool visible) { memo_->setVisible(visible); }

// Keeps the texts as given, carriage returns included, for the getters; only the labels get the
// converted form.
void TResultsLogForm::SetLabelResultsMessages(const std::string& first, const std::string& second) {
  message_ = first;
  message2_ = second;
  label1_->setText(Shown(first));
  label2_->setText(Shown(second));
  FitSummary();
}

// Grows the summary to the height its wrapped text needs and gives the advice what is left. One
// line takes the minimum of 22, so the advice starts at 6 + 22 + 1 = 29 and is 42 high; text 34
// pixels high takes 38, which moves the advice to 45 and leaves it 26.
void TResultsLogForm::FitSummary() {
  const QRect needed = QFontMetrics(label1_->font())
                           .boundingRect(QRect(0, 0, kSummaryWidth, kAdviceBottom), Qt::AlignHCenter | Qt::TextWordWrap,
                                         label1_->text());
  const int height = std::max(kSummaryLineHeight, needed.height() + 4);
  label1_->setGeometry(kSummaryLeft, kSummaryTop, kSummaryWidth, height);
  const int adviceTop = kSummaryTop + height + 1;
  label2_->setGeometry(kSummaryLeft, adviceTop, kSummaryWidth, kAdviceBottom - adviceTop);
}

void TResultsLogForm::OpenForm(bool Solved, bool SolutionOk, int WarningsCount, int CommentsCount,
                               bool& ShowResultsTable, bool& ShowCreatePDF) {
  // Cleared first, so that closing the window without a button reports neither choice.
  showResultsTable_ = false;
  showCreatePdf_ = false;
  const bool toleranceTooSmall =
      services_ != nullptr && services_->CurrentNetwork().FinalPressureBalanceToleranceMaybeTooSmall;
  const TResultsLogSummary summary =
      ResultsLogSummary(Solved, SolutionOk, WarningsCount, CommentsCount, toleranceTooSmall);
  SetLabelResultsMessages(summary.LabelResultsMessage, summary.LabelResultsMessage2);
  QPalette palette = label1_->palette();
  palette.setColor(QPalette::Window, summary.Background == TSummaryBackground::Yellow
                                         ? QColor(kYellow)
                                         : QApplication::palette().color(QPalette::Button));
  // Red is optional: when it is empty the text keeps the colour the label already has.
  if (summary.Red) palette.setColor(QPalette::WindowText, *summary.Red ? QColor(Qt::red) : QColor(Qt::black));
  label1_->setPalette(palette);
  QFont font = label1_->font();
  font.setBold(summary.Bold);
  label1_->setFont(font);
  // Fitted a second time because SetLabelResultsMessages measured with the font of the previous
  // opening, and bold text is wider and may wrap onto another line.
  FitSummary();
  viewDrawing_->setVisible(summary.ShowResultButtons);
  viewResults_->setVisible(summary.ShowResultButtons);
  createPdf_->setVisible(summary.ShowResultButtons);
  ok_->setVisible(!summary.ShowResultButtons);
  copy_->show();
  RunModalLoop(*this, ModalLoop);
  // Read only after the loop has ended, when a button handler has made its choice.
  ShowResultsTable = showResultsTable_;
  ShowCreatePDF = showCreatePdf_;
}

// Opens with the texts, buttons and flags as they stand; unlike OpenForm it resets nothing.
void TResultsLogForm::ShowModal() { RunModalLoop(*this, ModalLoop); }

void TResultsLogForm::showEvent(QShowEvent* event) {
  memoLog_->Refresh();
  privateLog_->Refresh();
  QDialog::showEvent(event);
}

void TResultsLogForm::ButtonOkClick() {
  showResultsTable_ = false;
  showCreatePdf_ = false;
  close();
}

// The drawing has no flag of its own: both stay false, just as with OK.
void TResultsLogForm::BitBtnViewDrawingClick() { ButtonOkClick(); }

void TResultsLogForm::BitBtnViewResultsClick() {
  showResultsTable_ = true;
  showCreatePdf_ = false;
  close();
}

void TResultsLogForm::BitBtnCreatePDFClick() {
  showResultsTable_ = false;
  showCreatePdf_ = true;
  close();
}

void TResultsLogForm::BitBtnCopyToClipboardClick() {
  // Taken from the sink and not from the memo, so lines added since the window was shown are
  // copied too.
  QApplication::clipboard()->setText(QString::fromStdString(memoLog_->Text()));
  prompt_.Information("Results Log copied to clipboard.");
}

}  // namespace corvane
