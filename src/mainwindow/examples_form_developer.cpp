// The example browser's developer tools: the test-results view, which solves
// the system files of a folder in a network of its own (the shown tab keeps
// its system) and writes each valid solution's twelve results tables beside
// its file, and the screenshot view, which sizes the main window and takes a
// picture of it with each system of a folder loaded.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>

#include "drawing/painter_canvas.h"
#include "engineering/file_io.h"
#include "engineering/input_validation.h"
#include "mainwindow/core/example_systems.h"
#include "mainwindow/examples_form.h"
#include "network/batch_prompt.h"
#include "network/calculate_command.h"
#include "network/program_tables.h"
#include "results/core/result_tables.h"
#include "widgets/form_builders.h"
#include "windowports/qt_color_dialog.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemExtension = ".cvn";
const std::string kDashes(52, '-');
// The picture of an example as the browser shows it.
constexpr int kExamplePictureWidth = 1680;
constexpr int kExamplePictureHeight = 1050;
// Twelve tables of 8 each bring the bar to 96 of its 100, so one solved system nearly fills it;
// the next step starts over.
constexpr int kProgressStep = 8;
// Waited after each picture of a folder run, and both before and after the picture of a single
// file.
constexpr int kScreenshotPauseMs = 500;
// Saves after which the log says "Saved: " when the whole folder is solved.
constexpr int kLoggedSaves = 8;

// The position of an entry here is the index into kMethods, so both arrays must keep the same
// order and length. Index 2, the node adjust entry, has to meet CompressibleNodeAdjust there.
constexpr const char* kMethodEntries[] = {
    "Non-Compressible Flow [Accurate]",
    "Non-Compressible Flow [Linear Approx]",
    "Compressible Gas Flow [Accurate Node Adjust]",
    "Compressible Gas Flow [Accurate Flow Adjust]",
    "Non-Compressible Flow [Est Out Flow]",
};
constexpr TMethodOfSolution kMethods[] = {
    TMethodOfSolution::LinearTheoryThenNewton,      TMethodOfSolution::LinearTheoryOnly,
    TMethodOfSolution::CompressibleNodeAdjust,      TMethodOfSolution::CompressibleFlowAdjust,
    TMethodOfSolution::EstimateDischargeNewtonOnly,
};

// The panel's log memo as the log the batch prompt writes its answers into.
class TMemoLog : public ILogSink {
 public:
  // Keeps a reference to the memo, which therefore has to outlive the log.
  explicit TMemoLog(QPlainTextEdit& memo) : memo_(memo) {}
  void Add(const std::string& line) override { memo_.appendPlainText(QString::fromStdString(line)); }
  void Clear() override { memo_.clear(); }
  // A block is one paragraph of the memo. As long as each Add brings a single line, block numbers
  // serve as line numbers counted from 0.
  std::size_t Count() const override { return static_cast<std::size_t>(memo_.document()->blockCount()); }
  std::string Line(std::size_t index) const override {
    // A number beyond the last block finds an invalid block, whose text is empty, so such an index
    // gives an empty string.
    return memo_.document()->findBlockByNumber(static_cast<int>(index)).text().toStdString();
  }

 private:
  QPlainTextEdit& memo_;
};

QLabel* Caption(QWidget* parent, const char* text, const QRect& geometry, bool bold = false) {
  auto* label = NamedLabel(parent, nullptr, text, geometry);
  if (bold) label->setStyleSheet("font-weight: bold;");
  return label;
}

// Read only stops typing, not setPlainText. The folder memos rely on this: they are the only place
// where the chosen folder is kept, and the run commands read the path back from them.
QPlainTextEdit* DeveloperMemo(QWidget* parent, const char* name, const QRect& geometry) {
  auto* memo = Named(new QPlainTextEdit(parent), name);
  memo->setGeometry(geometry);
  memo->setReadOnly(true);
  memo->setStyleSheet("QPlainTextEdit { background: white; }");
  return memo;
}

QLineEdit* ReadOnlyField(QWidget* parent, const char* name, const QRect& geometry) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setGeometry(geometry);
  edit->setReadOnly(true);
  return edit;
}

// The stem of the tables of a system file: its path without the trailing
// ".cvn". When another system of its folder has the same stem (S.cvn and
// S.CVN), the one ending in ".cvn" exactly (else the first by name) keeps it
// and the others take their whole file name (S.CVN.PR639.xlsx ...).
fs::path TablesStem(const fs::path& file) {
  // Every file that would write to the same stem competes for it, and the loop finds the owner.
  // With S.CVN listed before S.cvn, S.CVN is taken first, then replaced by S.cvn, which ends the
  // search. Asked for S.CVN, the method then answers with the whole file path, so the two systems
  // never overwrite each other's tables.
  const fs::path stem = ResultTablesStem(file);
  fs::path owner;
  for (const fs::path& other : ListFilesSorted(file.parent_path(), kSystemExtension)) {
    if (ResultTablesStem(other) != stem) continue;
    if (owner.empty() || other.extension() == kSystemExtension) owner = other;
    if (other.extension() == kSystemExtension) break;
  }
  // No owner at all means the file did not turn up in the listing, so there is nothing to collide
  // with and the plain stem is used.
  return owner.empty() || owner == file ? stem : file;
}

}  // namespace

// Builds both views hidden, whatever the mode; ShowDeveloperTools and the view buttons decide
// later what is seen. The widgets therefore exist for the handlers even when developer mode is
// off.
void TExamplesForm::BuildDeveloperPanels() {
  PanelButtons = Named(new QWidget(this), "PanelButtons");
  PanelButtons->setGeometry(8, 612, 540, 40);
  BitBtnShowExampleSystems =
      NamedButton(PanelButtons, "BitBtnShowExampleSystems", "Example Systems", QRect(0, 4, 160, 32));
  BitBtnShowGenerateTestResults =
      NamedButton(PanelButtons, "BitBtnShowGenerateTestResults", "Generate Test Results", QRect(168, 4, 180, 32));
  BitBtnGenerateScreenshots =
      NamedButton(PanelButtons, "BitBtnGenerateScreenshots", "Generate Screenshots", QRect(356, 4, 180, 32));

  // Both views share this area. It covers the browser's list, picture and text but ends at 606,
  // above the button row at 612, so the view buttons and the Load and Close buttons stay within
  // reach.
  const QRect panelArea(8, 53, 903, 553);
  const char* panelStyle = "background-color: #f7fcff;";

  // The test-results view.
  PanelGenerateTestResults = Named(new QWidget(this), "PanelGenerateTestResults");
  PanelGenerateTestResults->setGeometry(panelArea);
  PanelGenerateTestResults->setAutoFillBackground(true);
  PanelGenerateTestResults->setStyleSheet(panelStyle);
  // The parent for the controls of the view being built; it is pointed at the screenshot panel
  // further down.
  QWidget* p = PanelGenerateTestResults;
  Caption(p, "GENERATE TEST RESULTS FILES", QRect(12, 8, 400, 22), true);
  BitBtnSelectFolder = NamedButton(p, "BitBtnSelectFolder", "Select Folder", QRect(12, 36, 120, 28));
  MemoSelectedFolder = DeveloperMemo(p, "MemoSelectedFolder", QRect(140, 36, 440, 28));
  MemoSelectedFolder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ComboBoxCalcMethod = Named(new QComboBox(p), "ComboBoxCalcMethod");
  // Wide enough for its longest method.
  ComboBoxCalcMethod->setGeometry(588, 36, 310, 26);
  for (const char* entry : kMethodEntries) ComboBoxCalcMethod->addItem(entry);
  // Adding the first entry to an empty list selects it, so the selection is taken back. Until a
  // method is chosen, SelectedMethodOfSolution answers with its default.
  ComboBoxCalcMethod->setCurrentIndex(-1);
  LabelCompressibleNote =
      Caption(p, "Compressible Equation used will be the one saved in the .cvn file.", QRect(588, 66, 310, 36));
  LabelCompressibleNote->setObjectName("LabelCompressibleNote");
  LabelCompressibleNote->setWordWrap(true);
  LabelCompressibleNote->hide();
  ListBoxTestSystemsFilenames = Named(new QListWidget(p), "ListBoxTestSystemsFilenames");
  ListBoxTestSystemsFilenames->setGeometry(12, 72, 578, 200);
  ButtonSolveSelectedFile = NamedButton(p, "ButtonSolveSelectedFile",
                                        "RUN SELECTED FILE - Load, Solve and Save to Excel", QRect(12, 280, 578, 28));
  ButtonSolveAllFiles =
      NamedButton(p, "ButtonSolveAllFiles", "RUN ALL FILES - Load, Solve and Save to Excel", QRect(12, 312, 578, 28));
  Caption(p, "Test Results Log", QRect(12, 346, 300, 20), true);
  Memo1 = DeveloperMemo(p, "Memo1", QRect(12, 366, 878, 150));
  Memo1->setPlainText("LOG for Auto Generate Test Result Files");
  ProgressBar1 = Named(new QProgressBar(p), "ProgressBar1");
  ProgressBar1->setGeometry(12, 524, 878, 20);
  // AdvanceProgress compares with this maximum to decide when to start over.
  ProgressBar1->setRange(0, 100);

  // The screenshot view.
  PanelGenerateScreenshots = Named(new QWidget(this), "PanelGenerateScreenshots");
  PanelGenerateScreenshots->setGeometry(panelArea);
  PanelGenerateScreenshots->setAutoFillBackground(true);
  PanelGenerateScreenshots->setStyleSheet(panelStyle);
  p = PanelGenerateScreenshots;
  Caption(p, "GENERATE SCREENSHOTS", QRect(12, 8, 400, 22), true);
  BitBtnScreenshotsSelectFolder =
      NamedButton(p, "BitBtnScreenshotsSelectFolder", "Select Folder", QRect(12, 36, 120, 28));
  MemoScreenshotsSelectedFolder = DeveloperMemo(p, "MemoScreenshotsSelectedFolder", QRect(140, 36, 450, 28));
  MemoScreenshotsSelectedFolder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBoxScreenshotsFilenames = Named(new QListWidget(p), "ListBoxScreenshotsFilenames");
  ListBoxScreenshotsFilenames->setGeometry(12, 72, 578, 180);
  ButtonScreenshotSelectedFile =
      NamedButton(p, "ButtonScreenshotSelectedFile", "GENERATE SCREENSHOT FOR SELECTED FILE", QRect(12, 258, 578, 28));
  ButtonScreenshotAllFiles =
      NamedButton(p, "ButtonScreenshotAllFiles", "GENERATE SCREENSHOT FOR ALL FILES", QRect(12, 290, 578, 28));
  MemoScreenshotsLog = DeveloperMemo(p, "MemoScreenshotsLog", QRect(12, 326, 578, 218));
  MemoScreenshotsLog->setPlainText("LOG for Generate Screenshots");

  auto* border = Named(new QGroupBox(p), "GroupBoxBorder");
  border->setTitle("Border");
  border->setGeometry(600, 4, 290, 104);
  ImageScreenshotBorder = Named(new QLabel(border), "ImageScreenshotBorder");
  ImageScreenshotBorder->setGeometry(10, 24, 120, 60);
  ImageScreenshotBorder->setFrameShape(QFrame::Box);
  ComboBoxScreenshotBorderWidth = Named(new QComboBox(border), "ComboBoxScreenshotBorderWidth");
  ComboBoxScreenshotBorderWidth->setGeometry(140, 24, 60, 26);
  ComboBoxScreenshotBorderWidth->setEditable(true);
  ComboBoxScreenshotBorderWidth->setMaxVisibleItems(21);
  // The entries run from 0 to 20, so an entry's index equals its width. The next line and the
  // Reset button rely on this when they pass a width as an index.
  for (int w = 0; w <= 20; ++w) ComboBoxScreenshotBorderWidth->addItem(QString::number(w));
  ComboBoxScreenshotBorderWidth->setCurrentIndex(kScreenshotBorderWidth);
  BitBtnScreenshotBorderColor = NamedButton(border, "BitBtnScreenshotBorderColor", "Color", QRect(206, 24, 74, 26));
  BitBtnScreenshotBorderColor->setToolTip("Set color of screenshot border");
  BitBtn1 = NamedButton(border, "BitBtn1", "Reset", QRect(206, 56, 74, 26));

  auto* width = Named(new QGroupBox(p), "GroupBoxFormWidth");
  width->setTitle("Form Width");
  width->setGeometry(600, 112, 290, 62);
  ComboBoxFormWidth = Named(new QComboBox(width), "ComboBoxFormWidth");
  ComboBoxFormWidth->setGeometry(10, 26, 170, 26);
  // List entries begin with their number and may carry words after it, which is why they are read
  // with ListEntryInteger rather than as plain numbers.
  ComboBoxFormWidth->addItem("1680 (Example System)");
  EditFormWidth = Named(new QLineEdit(width), "EditFormWidth");
  EditFormWidth->setGeometry(188, 26, 92, 26);
  EditFormWidth->setText("1680");

  auto* dimensions = Named(new QGroupBox(p), "GroupBoxDimensions");
  dimensions->setTitle("Dimensions");
  dimensions->setGeometry(600, 178, 290, 90);
  Caption(dimensions, "Image", QRect(10, 28, 60, 22));
  EditImageWidth = ReadOnlyField(dimensions, "EditImageWidth", QRect(80, 26, 90, 24));
  EditImageHeight = ReadOnlyField(dimensions, "EditImageHeight", QRect(180, 26, 90, 24));
  Caption(dimensions, "Form", QRect(10, 58, 60, 22));
  EditCalcFormWidth = ReadOnlyField(dimensions, "EditCalcFormWidth", QRect(80, 56, 90, 24));
  EditCalcFormHeight = ReadOnlyField(dimensions, "EditCalcFormHeight", QRect(180, 56, 90, 24));

  auto* ratio = Named(new QGroupBox(p), "GroupBoxAspectRatio");
  ratio->setTitle("Aspect Ratio");
  ratio->setGeometry(600, 272, 290, 62);
  ComboBoxFormAspectRatio = Named(new QComboBox(ratio), "ComboBoxFormAspectRatio");
  ComboBoxFormAspectRatio->setGeometry(10, 26, 170, 26);
  for (const char* entry : {"1.8", "1.6 (Example System)", "1.4", "1.2"}) ComboBoxFormAspectRatio->addItem(entry);
  // Entry 1 is 1.6, the ratio of the 1680 by 1050 example picture.
  ComboBoxFormAspectRatio->setCurrentIndex(1);
  ButtonFormAspectRatioApply = NamedButton(ratio, "ButtonFormAspectRatioApply", "Apply", QRect(188, 26, 92, 26));
  MemoScreenshotInformation = DeveloperMemo(p, "MemoScreenshotInformation", QRect(600, 340, 290, 204));

  connect(BitBtnShowExampleSystems, &QPushButton::clicked, this, [this] { BitBtnShowExampleSystemsClick(); });
  connect(BitBtnShowGenerateTestResults, &QPushButton::clicked, this, [this] { BitBtnShowGenerateTestResultsClick(); });
  connect(BitBtnGenerateScreenshots, &QPushButton::clicked, this, [this] { BitBtnGenerateScreenshotsClick(); });
  connect(BitBtnSelectFolder, &QPushButton::clicked, this, [this] { BitBtnSelectFolderClick(); });
  connect(BitBtnScreenshotsSelectFolder, &QPushButton::clicked, this, [this] { BitBtnScreenshotsSelectFolderClick(); });
  // The activated signal comes from a person's choice and not from setCurrentIndex, so code can
  // set these lists without running the handlers.
  connect(ComboBoxCalcMethod, &QComboBox::activated, this, [this] { ComboBoxCalcMethodChange(); });
  connect(ButtonSolveAllFiles, &QPushButton::clicked, this, [this] { ButtonSolveAllFilesClick(); });
  connect(ButtonSolveSelectedFile, &QPushButton::clicked, this, [this] { ButtonSolveSelectedFileClick(); });
  connect(ButtonScreenshotAllFiles, &QPushButton::clicked, this, [this] { ButtonScreenshotAllFilesClick(); });
  connect(ButtonScreenshotSelectedFile, &QPushButton::clicked, this, [this] { ButtonScreenshotSelectedFileClick(); });
  connect(ButtonFormAspectRatioApply, &QPushButton::clicked, this, [this] { ButtonFormAspectRatioApplyClick(); });
  connect(ComboBoxFormWidth, &QComboBox::activated, this, [this] { ComboBoxFormWidthChange(); });
  connect(ComboBoxScreenshotBorderWidth, &QComboBox::activated, this,
          [this] { ComboBoxScreenshotBorderWidthChange(); });
  // The width can also be typed. The line edit reports it when Return is pressed or the focus
  // leaves, cases in which the list's own signal need not come.
  connect(ComboBoxScreenshotBorderWidth->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { ComboBoxScreenshotBorderWidthChange(); });
  connect(BitBtnScreenshotBorderColor, &QPushButton::clicked, this, [this] { BitBtnScreenshotBorderColorClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  PanelButtons->hide();
  PanelGenerateTestResults->hide();
  PanelGenerateScreenshots->hide();
  // Needs the sample label and the width list, so it comes after both have been made.
  DrawImageBorderExample();
}

// Hides the tools first and then shows what the state asks for, so a mode switched off since the
// last opening leaves nothing behind. TestResultsMode outlasts the dialog: when it is still 1, the
// browser opens straight in the test-results view.
void TExamplesForm::ShowDeveloperTools() {
  PanelGenerateTestResults->hide();
  PanelGenerateScreenshots->hide();
  ProgressBar1->hide();
  PanelButtons->hide();
  BitBtnShowExampleSystems->hide();
  BitBtnShowGenerateTestResults->hide();
  const TWindowState& s = c_.State;
  if (s.DeveloperMode == 1) {
    PanelButtons->show();
    for (QPushButton* button : {BitBtnShowExampleSystems, BitBtnShowGenerateTestResults}) {
      button->show();
      button->setEnabled(true);
    }
  }
  if (s.TestResultsMode != 1) return;
  if (mainWindow_ != nullptr) {
    // The fields start from the main window's real size, so nothing has to be resized just to open
    // the view.
    EditFormWidth->setText(QString::number(mainWindow_->width()));
    EditCalcFormWidth->setText(QString::number(mainWindow_->width()));
    EditCalcFormHeight->setText(QString::number(mainWindow_->height()));
    // Reads the two form size fields, so they have to be filled first.
    SetCalculatedImageDimensions();
    AddCustomFormWidthToComboBoxAsNeeded(mainWindow_->width(), false);
    ComboBoxFormWidth->setCurrentIndex(ComboBoxFormWidth->count() - 1);
  }
  ComboBoxFormAspectRatio->setCurrentIndex(1);
  MemoScreenshotInformation->setPlainText(
      QString("Example screenshots will need to re-sized using an image editor to %1x%2\n"
              "Do not remove focus from Corvane whilst screenshots are being generated.")
          .arg(kExamplePictureWidth)
          .arg(kExamplePictureHeight));
  PanelGenerateTestResults->show();
  PanelGenerateTestResults->raise();
  PanelGenerateScreenshots->hide();
}

// ---- Views ----

namespace {

// One view of the tools brought to the front with the view buttons, the
// other hidden.
void ShowView(QWidget& shown, QWidget& hidden, QWidget& buttons) {
  // The view is raised before the button row, which leaves the buttons on top of the stack where
  // the two could meet.
  hidden.hide();
  for (QWidget* widget : {&shown, &buttons}) {
    widget->show();
    widget->raise();
  }
}

}  // namespace

// With the mode at 1, clicks in the example list are ignored and UpdateFormExampleSystemsList
// refills the test list instead of showing an example.
void TExamplesForm::BitBtnShowGenerateTestResultsClick() {
  c_.State.TestResultsMode = 1;
  ShowView(*PanelGenerateTestResults, *PanelGenerateScreenshots, *PanelButtons);
}

// The browser itself is never hidden, only covered, so hiding both panels is enough to bring it
// back.
void TExamplesForm::BitBtnShowExampleSystemsClick() {
  c_.State.TestResultsMode = 0;
  PanelGenerateTestResults->hide();
  PanelGenerateScreenshots->hide();
}

// Applies the width and ratio at once, so opening this view already resizes the main window.
// TestResultsMode is left as it was.
void TExamplesForm::BitBtnGenerateScreenshotsClick() {
  ShowView(*PanelGenerateScreenshots, *PanelGenerateTestResults, *PanelButtons);
  ButtonFormAspectRatioApplyClick();
}

// ---- Folders ----

void TExamplesForm::FillSystemList(QListWidget& List, const std::string& Folder) {
  const QSignalBlocker blocker(&List);
  List.clear();
  if (Folder.empty()) return;
  for (const fs::path& file : ListFilesSorted(Folder, kSystemExtension)) {
    // Giving the list as parent inserts the item and hands its ownership to the list.
    auto* item = new QListWidgetItem(QString::fromStdString(file.stem().string()), &List);
    // The visible text is only the stem, so S.cvn and S.CVN read alike. The full path kept here
    // tells them apart and is what SelectedSystem returns.
    item->setData(Qt::UserRole, QString::fromStdString(file.string()));
  }
}

namespace {

// The dialog starts at the folder the memo shows. An empty result means no folder was chosen, and
// both callers then leave their memo and list untouched.
std::optional<std::string> PickFolder(IFileDialogs& dialogs, const QPlainTextEdit& memo) {
  TFileDialogRequest request;
  request.Title = "Select Folder";
  request.Filter.clear();
  request.DefaultExtension.clear();
  request.InitialFolder = memo.toPlainText().toStdString();
  return dialogs.GetExistingDirectory(request);
}

// The full path of a developer list's selected system; empty for none.
std::string SelectedSystem(const QListWidget& list) {
  // The current item is null in an empty list or before anything is selected; callers take the
  // empty string as a request to ask for a selection.
  const QListWidgetItem* item = list.currentItem();
  return item == nullptr ? std::string() : item->data(Qt::UserRole).toString().toStdString();
}

}  // namespace

void TExamplesForm::BitBtnSelectFolderClick() {
  const std::optional<std::string> folder = PickFolder(c_.FileDialogs, *MemoSelectedFolder);
  if (!folder) return;
  MemoSelectedFolder->setPlainText(QString::fromStdString(*folder));
  FillSystemList(*ListBoxTestSystemsFilenames, *folder);
}

void TExamplesForm::BitBtnScreenshotsSelectFolderClick() {
  const std::optional<std::string> folder = PickFolder(c_.FileDialogs, *MemoScreenshotsSelectedFolder);
  if (!folder) return;
  MemoScreenshotsSelectedFolder->setPlainText(QString::fromStdString(*folder));
  FillSystemList(*ListBoxScreenshotsFilenames, *folder);
}

// ---- Test results ----

TMethodOfSolution TExamplesForm::SelectedMethodOfSolution() const {
  const int index = ComboBoxCalcMethod->currentIndex();
  // Covers an index of -1, when no method has been chosen, as well as an index past the table.
  if (index < 0 || index >= static_cast<int>(std::size(kMethods))) return TMethodOfSolution::LinearTheoryThenNewton;
  return kMethods[index];
}

void TExamplesForm::ComboBoxCalcMethodChange() {
  const TMethodOfSolution method = SelectedMethodOfSolution();
  const bool compressible =
      ComboBoxCalcMethod->currentIndex() >= 0 &&
      (method == TMethodOfSolution::CompressibleNodeAdjust || method == TMethodOfSolution::CompressibleFlowAdjust);
  LabelCompressibleNote->setVisible(compressible);
}

void TExamplesForm::AddLogLine(const std::string& Line) { Memo1->appendPlainText(QString::fromStdString(Line)); }

// The bar counts tables, not files, and goes round again for each further system. At 96 another 8
// would make 104, over the maximum of 100, so the value drops to 0 and then shows 8.
void TExamplesForm::AdvanceProgress() {
  if (ProgressBar1->value() + kProgressStep > ProgressBar1->maximum()) ProgressBar1->setValue(0);
  ProgressBar1->setValue(ProgressBar1->value() + kProgressStep);
}

// The two results answer different questions. The return value says whether a folder run may go
// on, and is false only after an exception; SolvedValidly says whether this system got tables to
// write. A file that is too new, unreadable or unsolved gives true with SolvedValidly false.
bool TExamplesForm::SolveTestFile(const fs::path& File, bool AllFiles, bool& SolvedValidly) {
  SolvedValidly = false;
  const std::string name = File.string();
  AddLogLine("Solving " + name);
  try {
    // A fresh network for each file, so nothing carries over from the system before it, and it is
    // freed on every way out.
    auto network = std::make_unique<TNetwork>();
    const std::string version = network->GetFileVersionReference(name);
    // The version is checked before the load, so a file that is too new is reported as such and
    // not as unreadable. Its existing tables are left alone.
    if (ExampleVersionTooNew(version)) {
      c_.Prompt.Information(TNetwork::GetFileVersionErrorString(version));
      return true;
    }
    // The questions of the load and the solve are answered without a person
    // and written into the log.
    TMemoLog memoLog(*Memo1);
    // The prompt is given the address of memoLog. Because memoLog is declared first it is
    // destroyed last, so that address stays good for the prompt's whole life.
    TBatchPrompt batchPrompt;
    batchPrompt.SetLog(&memoLog);
    // Worked out before the load, since the failure paths need it to find the tables of an earlier
    // run.
    const fs::path stem = TablesStem(File);
    std::string error;
    if (!network->LoadSystemFile(File, batchPrompt, &error)) {
      AddLogLine("*** FILE NOT READ: " + name + (error.empty() ? std::string() : ": " + error));
      // Tables of an earlier run would otherwise still stand beside a file that can no longer be
      // read.
      RemoveResultTables(stem);
      return true;
    }
    const TWindowState& s = c_.State;
    // Brings the sizes in the loaded network in line with the program's current set before the
    // solve uses them.
    network->UpdateNominalPipeSizes(*s.PipeNominalSizeSet);
    TProgramTables tables;
    tables.PipeNominalSizeSet = *s.PipeNominalSizeSet;
    tables.FittingsCatalogue = *s.FittingsCatalogue;
    tables.PipeTablesFolder = s.PipeTablesFolder;
    TCalculateOptions options;
    options.ChecksAndCorrections = false;
    options.MethodOfSolution = SelectedMethodOfSolution();
    // Both logs end with this call, so what the solver writes into them is not shown. The memo
    // receives the batch prompt's answers and the lines added here.
    TMemoryLog solveLog;
    TMemoryLog privateLog;
    const TCalculateResult result =
        RunCalculateCommand(*network, tables, batchPrompt, solveLog, privateLog, nullptr, options);
    batchPrompt.SetLog(nullptr);
    // Only Solved counts. A solution that was reached but is not valid is handled like none: its
    // tables are removed and none are written.
    SolvedValidly = result.Outcome == TCalculateOutcome::Solved;
    if (!SolvedValidly) {
      // No tables stand for results this system no longer gets.
      RemoveResultTables(stem);
      // The separate wording for an invalid solution appears in a folder run only.
      const bool notValid = AllFiles && result.Outcome == TCalculateOutcome::SolvedNotValid;
      c_.Prompt.Information((notValid ? "*** System solved but SOLUTION NOT VALID: " : "*** SYSTEM NOT SOLVED: ") +
                            name + "\r\r");
      return true;
    }
    const std::vector<TResultTableSave> saves = WriteResultTables(*network, stem, [this](int) { AdvanceProgress(); });
    // Failed saves are always logged, successful ones only in a folder run and only for the first
    // eight positions. Of twelve tables, numbers 0 to 7 get a line and 8 to 11 are saved without
    // one; a failure uses up its position.
    for (std::size_t i = 0; i < saves.size(); ++i) {
      const std::string table = saves[i].FileName.string();
      if (!saves[i].Saved)
        AddLogLine("Could not save: " + table + ": " + saves[i].Error);
      else if (AllFiles && i < kLoggedSaves)
        AddLogLine("Saved: " + table);
    }
    // Lets the memo and the bar repaint between files. User input is held back, so no second run
    // can be started and the dialog cannot be closed while this one is on the stack.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  } catch (const std::exception&) {
    // Both callers return at once on false without touching the bar, so it has to be hidden here.
    ProgressBar1->hide();
    c_.Prompt.Information("An error occured while attempting to solve file:" + name + "\r\r");
    if (isVisible()) reject();
    return false;
  }
}

// Wipes the log of the run before, so the callers do this only once they know there is something
// to start.
void TExamplesForm::StartTestRun() {
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  Memo1->clear();
  AddLogLine(kDashes);
  AddLogLine("Corvane - Generate Test Results");
  AddLogLine(kDashes);
}

void TExamplesForm::ButtonSolveAllFilesClick() {
  StartTestRun();
  const std::string folder = MemoSelectedFolder->toPlainText().toStdString();
  // The files come from the folder in the memo, not from the list on screen, so a system added
  // after the list was filled is solved too. An empty memo gives an empty run that still logs its
  // start and finish.
  const std::vector<fs::path> files = folder.empty() ? std::vector<fs::path>() : ListFilesSorted(folder, ".cvn");
  for (const fs::path& file : files) {
    bool valid = false;
    // An unexpected error ends the whole run without the finish lines. A system that merely failed
    // to solve does not: SolveTestFile has reported it and the loop goes on.
    if (!SolveTestFile(file, true, valid)) return;
  }
  AddLogLine(kDashes);
  AddLogLine("FINISHED Generate Test Results");
  AddLogLine(kDashes);
  ProgressBar1->hide();
}

void TExamplesForm::ButtonSolveSelectedFileClick() {
  const std::string file = SelectedSystem(*ListBoxTestSystemsFilenames);
  // Checked before StartTestRun, so a click without a selection keeps the earlier log.
  if (file.empty()) {
    c_.Prompt.Information("Please select a filename.");
    return;
  }
  StartTestRun();
  bool valid = false;
  if (!SolveTestFile(file, false, valid)) return;
  // The finish lines are for a system whose tables were written; in the other cases SolveTestFile
  // has already given its message or log line.
  if (valid) {
    AddLogLine(kDashes);
    AddLogLine("FINISHED Generate Test Results");
    AddLogLine(kDashes);
  }
  ProgressBar1->hide();
}

// ---- Screenshots ----

int TExamplesForm::ScreenshotBorderWidth() const {
  int width = 0;
  return ListEntryInteger(ComboBoxScreenshotBorderWidth->currentText().toStdString(), width) ? width : 0;
}

// Unlike the test run, this loads into the main window's shown tab, because the picture is of that
// window. Success stays false on every early return, and only GenerateAppScreenshot can set it.
void TExamplesForm::LoadAndScreenshotFile(const std::string& Filename, bool& Success) {
  Success = false;
  if (files_ == nullptr || services_ == nullptr) return;
  std::string readError;
  if (files_->LoadExampleIntoCurrentTab(Filename, readError) != TExampleLoad::Loaded) return;
  // The same follow-up steps as after a load from the browser, so the window is in its usual state
  // for the picture.
  if (afterLoad_) afterLoad_();
  if (mainWindow_ != nullptr) {
    // The main window is brought in front of this dialog before it is drawn and photographed.
    mainWindow_->raise();
    mainWindow_->activateWindow();
  }
  // The loaded system is drawn before its picture is taken.
  services_->DialogChanged(TChange::View);
  // Fits the new system to the view; without it the zoom of the system before would decide what
  // the picture shows.
  services_->ZoomtoFitonScreen1Click();
  services_->UpdateDrawingMenuFromNetwork();
  int border = 0;
  // A border that cannot be read means no picture, although the system has been loaded by then.
  if (!ListEntryInteger(ComboBoxScreenshotBorderWidth->currentText().toStdString(), border)) return;
  std::string image;
  services_->GenerateAppScreenshot(Filename, MemoScreenshotsSelectedFolder->toPlainText().toStdString(),
                                   ColorDialog1.Color, border, image, Success);
}

// Takes the systems one after another from the folder in the memo. A failure costs only that file:
// it is logged as an error and the run goes on, whereas the single-file command closes the dialog
// after an exception.
void TExamplesForm::ButtonScreenshotAllFilesClick() {
  MemoScreenshotsLog->clear();
  auto log = [this](const std::string& line) { MemoScreenshotsLog->appendPlainText(QString::fromStdString(line)); };
  log(kDashes);
  log("Corvane - Generate Screenshots");
  log(kDashes);
  const std::string folder = MemoScreenshotsSelectedFolder->toPlainText().toStdString();
  const std::vector<fs::path> files = folder.empty() ? std::vector<fs::path>() : ListFilesSorted(folder, ".cvn");
  for (const fs::path& file : files) {
    bool success = false;
    try {
      LoadAndScreenshotFile(file.string(), success);
    } catch (const std::exception&) {
      // The flag is passed by reference and might already be true when the exception comes, so it
      // is set back.
      success = false;
    }
    log((success ? "SUCCESS: Screenshot generated for " : "ERROR: Failed to generate screenshot for ") +
        file.filename().string());
    // The log line is painted before the pause, with user input held back so the run cannot be
    // entered twice. With the half second that follows, 20 systems take at least 10 seconds.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Clock().Wait(kScreenshotPauseMs);
  }
  log(kDashes);
  log("FINISHED Generate Screenshots");
  log(kDashes);
}

void TExamplesForm::ButtonScreenshotSelectedFileClick() {
  const std::string file = SelectedSystem(*ListBoxScreenshotsFilenames);
  if (file.empty()) {
    c_.Prompt.Information("Please select a filename.");
    return;
  }
  try {
    // The wait lies inside the try block with the load, so an exception from any of these steps
    // ends in the same message and closes the dialog.
    Clock().Wait(kScreenshotPauseMs);
    bool success = false;
    LoadAndScreenshotFile(file, success);
    MemoScreenshotsLog->appendPlainText(QString::fromStdString(
        (success ? "SUCCESS: Screenshot generated for " : "ERROR: Failed to generate screenshot for ") +
        fs::path(file).filename().string()));
    Clock().Wait(kScreenshotPauseMs);
  } catch (const std::exception&) {
    c_.Prompt.Information("An error occured while attempting to load system and create screenshot:" + file + "\r\r");
    if (isVisible()) reject();
  }
}

// ---- Window size and border ----

void TExamplesForm::AddCustomFormWidthToComboBoxAsNeeded(int w, bool SetItemIndex) {
  int found = -1;
  for (int i = 0; i < ComboBoxFormWidth->count() && found < 0; ++i) {
    int value = 0;
    if (ListEntryInteger(ComboBoxFormWidth->itemText(i).toStdString(), value) && value == w) found = i;
  }
  if (found < 0) {
    ComboBoxFormWidth->addItem(QString("%1 (Custom)").arg(w));
    found = ComboBoxFormWidth->count() - 1;
  }
  // Selecting from code does not emit activated, so the width field is not overwritten by
  // ComboBoxFormWidthChange.
  if (SetItemIndex) ComboBoxFormWidth->setCurrentIndex(found);
}

// The list only fills the field. The window keeps its size until Apply, which reads the field and
// not the list.
void TExamplesForm::ComboBoxFormWidthChange() {
  int width = 0;
  if (ListEntryInteger(ComboBoxFormWidth->currentText().toStdString(), width))
    EditFormWidth->setText(QString::number(width));
}

// Derives the picture's size from the form size fields and the border, so callers fill those
// fields first. If one of the three values cannot be read, both results are cleared rather than
// left showing an old size.
void TExamplesForm::SetCalculatedImageDimensions() {
  int border = 0;
  bool formValid = false;
  bool heightValid = false;
  const int width = TextToInteger(EditCalcFormWidth->text().toStdString(), formValid, false, false);
  const int height = TextToInteger(EditCalcFormHeight->text().toStdString(), heightValid, false, false);
  // Without a border width there is no image size to show.
  if (!ListEntryInteger(ComboBoxScreenshotBorderWidth->currentText().toStdString(), border) || !formValid ||
      !heightValid) {
    EditImageWidth->clear();
    EditImageHeight->clear();
    return;
  }
  // The border runs along both sides, hence twice its width. A form of 1680 by 1050 with a border
  // of 6 gives a picture of 1692 by 1062.
  EditImageWidth->setText(QString::number(width + 2 * border));
  EditImageHeight->setText(QString::number(height + 2 * border));
}

// Reads and checks width, ratio and border before it touches the window, so a bad entry gives a
// message and leaves the size as it was.
void TExamplesForm::ButtonFormAspectRatioApplyClick() {
  bool valid = false;
  const int width = EditToInteger(EditFormWidth->text().toStdString(), valid, false, false);
  if (!valid) {
    c_.Prompt.Information("Please enter a valid form width.");
    return;
  }
  double ratio = 0;
  if (!ListEntryReal(ComboBoxFormAspectRatio->currentText().toStdString(), ratio)) {
    c_.Prompt.Information("Failed to get aspect ratio value.");
    return;
  }
  int border = 0;
  if (!ListEntryInteger(ComboBoxScreenshotBorderWidth->currentText().toStdString(), border)) {
    EditImageWidth->clear();
    EditImageHeight->clear();
    c_.Prompt.Information("Failed to get border width value.");
    return;
  }
  if (mainWindow_ == nullptr) return;
  const TScreenshotWindowSize asked = ScreenshotWindowSize(width, ratio, border);
  // A maximised or full-screen window holds the size of the screen, so it goes back to normal
  // before it is resized.
  if (mainWindow_->isMaximized() || mainWindow_->isFullScreen()) mainWindow_->showNormal();
  // At least one pixel each way, whatever the calculation gives for a small width or a wide
  // border.
  mainWindow_->resize(std::max(1, asked.Width), std::max(1, asked.Height));
  // The size is read back because a window's minimum size or the window system can refuse the one
  // asked for. From here on the fields show what was reached.
  const TScreenshotWindowSize got{mainWindow_->width(), mainWindow_->height()};
  EditCalcFormWidth->setText(QString::number(got.Width));
  EditCalcFormHeight->setText(QString::number(got.Height));
  SetCalculatedImageDimensions();
  // The wanted height is the width divided by the ratio, cut to whole pixels: 1680 at 1.8 gives
  // 933.33 and so 933.
  const std::string shortfall = ScreenshotSizeShortfall(width, static_cast<int>(std::trunc(width / ratio)), asked, got);
  if (!shortfall.empty()) {
    // The reached width becomes the selected entry and the field's value, so pressing Apply again
    // starts from a width the window can take.
    AddCustomFormWidthToComboBoxAsNeeded(got.Width, true);
    EditFormWidth->setText(QString::number(got.Width));
    // The fields are repainted first, so the new numbers can be seen behind the message.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    c_.Prompt.Information(shortfall);
  } else {
    AddCustomFormWidthToComboBoxAsNeeded(width, false);
  }
  DrawImageBorderExample();
}

void TExamplesForm::ComboBoxScreenshotBorderWidthChange() {
  int border = 0;
  const std::string text = ComboBoxScreenshotBorderWidth->currentText().toStdString();
  // Typed text can be anything. On a bad entry the sample and the picture size keep what they
  // showed for the last good width.
  if (!ListEntryInteger(text, border)) {
    c_.Prompt.Information(text + " is not a valid integer.");
    return;
  }
  SetCalculatedImageDimensions();
  DrawImageBorderExample();
}

void TExamplesForm::DrawImageBorderExample() {
  const QSize size = ImageScreenshotBorder->size();
  // The image is null when the label has no area or the memory cannot be had; painting on it would
  // not work.
  QImage sample(size, QImage::Format_RGB32);
  if (sample.isNull()) {
    c_.Prompt.Information("There was an error drawing the border example.");
    return;
  }
  sample.fill(Qt::white);
  int border = 0;
  // A width of 0 or an unreadable one leaves the sample plain white.
  if (ListEntryInteger(ComboBoxScreenshotBorderWidth->currentText().toStdString(), border) && border > 0) {
    // The painter lives in this block so that it has finished with the image before the image is
    // turned into a pixmap below.
    QPainter painter(&sample);
    TPainterCanvas canvas(painter);
    canvas.Pen.Color = ColorDialog1.Color;
    // The line runs along the top edge and a pen is centred on its line, so only half its width is
    // seen; hence twice the height. For a label 60 high, 2 * 60 / 20 is 6: a border of 6 gives a
    // pen of 36 with 18 pixels visible, and 20, the largest listed, fills the sample.
    canvas.Pen.Width = border * ((2 * size.height()) / 20);
    canvas.MoveTo(0, 0);
    canvas.LineTo(size.width(), 0);
  }
  ImageScreenshotBorder->setPixmap(QPixmap::fromImage(sample));
}

void TExamplesForm::BitBtnScreenshotBorderColorClick() {
  // Owns the fallback dialog until the method returns; a dialog supplied through the ports is used
  // but not owned.
  std::unique_ptr<IColorDialog> own;
  IColorDialog* dialog = c_.Ports.ColorDialog;
  if (dialog == nullptr) {
    own = MakeQtColorDialog(this);
    dialog = own.get();
  }
  // The dialog works on a copy, so the border colour changes only when Execute answers true.
  TColor colour = ColorDialog1.Color;
  if (dialog->Execute(colour)) ColorDialog1.Color = colour;
  DrawImageBorderExample();
}

void TExamplesForm::BitBtn1Click() {
  ColorDialog1.Color = kScreenshotBorderColour;
  // The index is also the width, as the entries start at 0. Setting it from code runs no handler,
  // so the sample is redrawn directly.
  ComboBoxScreenshotBorderWidth->setCurrentIndex(kScreenshotBorderWidth);
  DrawImageBorderExample();
}

}  // namespace corvane
