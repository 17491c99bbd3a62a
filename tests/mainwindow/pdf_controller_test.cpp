/*
 * Drives the PDF commands of the main window and reads back the files they write. The fixture puts
 * a fixed clock, a work folder below the test's temporary folder and stub dialogs in place, so
 * file names, waits and messages can be foretold. A test loads an example, usually solves it, sets
 * the report options, triggers the command and then checks the PDF's text, the document's record
 * of what was drawn, or the folder and the prompts. The first group covers the system drawing and
 * its failures, the second the results report with its tables and pump pages.
 */
#include "mainwindow/pdf_controller.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "drawing/pdf_document.h"
#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "form_fixture.h"
#include "mainwindow/calculate_controller.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/view_controller.h"
#include "network/calculate_command.h"
#include "pumps/pump_sheet_writer.h"
#include "support/pdf_text.h"
#include "support/work_folder_scope.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// 4 March 2026, 14:05:09; waits are written down, never slept.
class TFixedClock : public IClock {
 public:
  TLocalDateTime Now() const override { return TLocalDateTime{2026, 3, 4, 14, 5, 9, 0}; }
  // Returns at once and keeps the requested milliseconds, so a test can check the waits without
  // spending them.
  void Wait(int Milliseconds) const override { Waits.push_back(Milliseconds); }
  // Mutable because Wait is const in the clock's interface and still has to write its entry.
  mutable std::vector<int> Waits;
};

// Answers every box with its default button.
class TDefaultPrompt : public IPrompt {
 public:
  // Lets a solve run through boxes the test has no interest in, without listing each one as an
  // expected prompt.
  TModalResult Ask(const TPromptRequest& request) override { return ModalResultOf(request.DefaultButton); }
};

// Fixture grids: two title rows and three rows per table, every cell naming
// its table, row and column.
class TFixtureFillers : public IReportTableFillers {
 public:
  bool Available() const override { return true; }
  // Ignores the network, so any table can be filled whatever the example holds. Each text is
  // unique: "v0r0c0" is table 0, first data row, first column, and "T7c3" the title of column 3 in
  // table 7, which is how the tests find a table in the PDF.
  void Fill(TReportTable Table, const TNetwork&, TStringGrid& grid, int, int& finish, bool) override {
    const int table = static_cast<int>(Table);
    // Fifteen columns, as many as the column lists in the report options have entries, so each
    // column a test can choose has a text.
    for (int c = 0; c < 15; ++c) {
      grid.SetCell(c, 0, "T" + std::to_string(table) + "c" + std::to_string(c));
      grid.SetCell(c, 1, "unit");
      for (int r = 0; r < Rows; ++r) {
        grid.SetCell(c, r + 2, "v" + std::to_string(table) + "r" + std::to_string(r) + "c" + std::to_string(c));
      }
    }
    // Reports the index of the last filled row and not a count: rows 0 and 1 are titles, so three
    // data rows end at row 4.
    finish = Rows + 1;
    Filled.push_back(Table);
  }
  // Data rows per table; a test raises it to make a table run over several pages.
  int Rows = 3;
  std::vector<TReportTable> Filled;
};

// Holds the window, clock and work folder for the PDF commands. The expected paths in the tests
// rest on both the folder and the clock, so both must be in place before a command runs.
class PdfTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Needs the temporary folder, so the base class is set up first.
    workFolder_ = std::make_unique<TWorkFolderScope>(temp_.Path() / "run");
    SetClock(&clock_);
  }
  void TearDown() override {
    // The program holds a plain pointer to clock_, a member of this fixture. It is taken back here
    // so that nothing can reach the clock after the test object is gone.
    SetClock(nullptr);
    // Ended before the base class's TearDown, the reverse of the order in SetUp, because the work
    // folder lies in the base class's temporary folder.
    workFolder_.reset();
    FormTest::TearDown();
  }
  fs::path WorkFolder() const { return workFolder_->Folder(); }

  // Loads a shipped example into the shown tab.
  void Load(const std::string& name) {
    Form().Files().LoadFileName(Example(name).string());
    // Shows that the file was loaded under the test's own folder. An ASSERT in a helper leaves
    // only the helper: the test is marked as failed but its body goes on.
    ASSERT_EQ(State().CurrentFilename, (Work() / name).string());
  }
  void SwitchOnEveryHeaderItem() {
    TReportOptions& o = State().CurrentNetwork->ReportOptions;
    o.companyName = "North Basin Works";
    o.projectName = "Cooling Loop 2";
    o.engineerRef = "ER-7";
    o.includeCompanyName = o.includeProjectName = o.includeEngineerRef = true;
    o.includeDate = o.includePageNumber = o.includePageCount = true;
    // The cover sheet is off here, because a drawing made with it on shows neither header nor
    // footer. A test that wants a cover must switch it on after this call.
    o.includeCoverSheet = false;
  }
  // Saves the system and returns the file's bytes. Comparing two such saves tells whether a
  // command changed anything that is kept in the file. Each call in a test uses its own name, so
  // the saves don't overwrite one another.
  std::vector<std::uint8_t> SavedBytes(const std::string& name) {
    const fs::path path = temp_.Path() / name;
    EXPECT_TRUE(State().CurrentNetwork->SaveSystemFile(path));
    return FileBytes(path);
  }
  // Solves the shown system and shows its results.
  void Solve() {
    TDefaultPrompt prompt;
    TMemoryLog log;
    TMemoryLog privateLog;
    // Has to come before the solve, as it prepares the network that SolveNetwork then works on.
    PrepareNetworkForCalculate(*State().CurrentNetwork);
    bool solved = false;
    bool solutionOk = false;
    State().CurrentNetwork->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
    ASSERT_TRUE(solved && solutionOk);
    // Set before the refresh, so that the screen is redrawn in results mode with the values just
    // solved.
    State().ResultsMode = true;
    Form().View().RefreshScreen(true);
  }
  // With CORVANE_PDF_ARTEFACT_DIR set, the file and its first pages as PNG,
  // to be looked at.
  static void SaveArtefacts(const fs::path& pdf, const std::string& name, int pages) {
    const char* artefacts = std::getenv("CORVANE_PDF_ARTEFACT_DIR");
    // Without the variable nothing is copied, so an ordinary run leaves no files outside the
    // test's folder.
    if (artefacts == nullptr) return;
    fs::create_directories(artefacts);
    fs::copy_file(pdf, fs::path(artefacts) / (name + ".pdf"), fs::copy_options::overwrite_existing);
    // PDF pages count from 1. The caller must not ask for more pages than the file has, as each
    // one that can't be turned into a picture fails the test.
    for (int page = 1; page <= pages; ++page) {
      EXPECT_TRUE(PdfPageToPng(pdf, page, 50, fs::path(artefacts) / (name + "-page" + std::to_string(page))));
    }
  }
  static std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += t + "\n";
    return all;
  }

  TFixedClock clock_;
  // Held by pointer so that it can be made after the base class's SetUp and ended before its
  // TearDown.
  std::unique_ptr<TWorkFolderScope> workFolder_;
};

constexpr const char* kExample = "General_LoopedWaterDistribution.cvn";
// The fixed clock's time as year, month, day, hour, minute and second. It must be changed together
// with TFixedClock::Now, or no expected file name will match.
constexpr const char* kStamp = "20260304140509";

// ---- System drawing ----

TEST_F(PdfTest, SystemDrawingOfAnExampleWithEveryHeaderItem) {
  Start();
  Load(kExample);
  SwitchOnEveryHeaderItem();
  Form().View().RefreshScreen(true);
  // Taken after the options are set, since they belong to the network too. The comparison at the
  // end then shows only what making the PDF changed.
  const std::vector<std::uint8_t> before = SavedBytes("before.cvn");

  Form().Pdf().CreatePDFSystemDrawingClick();

  // The name is made of a prefix, the system file's name without its ending, and the time stamp.
  const fs::path pdf = WorkFolder() / (std::string("CVN_IMG_General_LoopedWaterDistribution_") + kStamp + ".pdf");
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  ASSERT_EQ(desktop_.Files, std::vector<std::string>{pdf.string()});
  EXPECT_EQ(PdfPageCount(pdf), 1);
  const std::string text = PdfText(pdf, 1);
  // The items are joined by two blanks, a hyphen and two blanks (pdftotext
  // shows the blanks as one).
  EXPECT_EQ(Form().Pdf().LastDocument()->PageTexts(1).at(0), "North Basin Works  -  Cooling Loop 2  -  ER-7");
  EXPECT_NE(text.find("North Basin Works - Cooling Loop 2 - ER-7"), std::string::npos) << text;
  EXPECT_NE(text.find("04 March, 2026"), std::string::npos) << text;
  EXPECT_NE(text.find("Designed using Corvane software from www.corvane.example"), std::string::npos);
  EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
  // The drawing's own labels are text.
  const TNetwork& network = *State().CurrentNetwork;
  // Node ids are walked by asking for the next one after the last, beginning with 0; a result of 0
  // ends the loop, so gaps between ids do no harm.
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    // Unnamed nodes are passed over because a search for an empty text succeeds in any page and
    // would prove nothing.
    if (!network.GetNode(id).Name.empty()) {
      EXPECT_NE(text.find(network.GetNode(id).Name), std::string::npos) << network.GetNode(id).Name;
    }
  }
  // Making the drawing must leave the system as it was, down to the bytes of a saved file.
  EXPECT_EQ(SavedBytes("after.cvn"), before);
  EXPECT_TRUE(prompt_.AllAnswered());

  SaveArtefacts(pdf, "pdf-system-drawing", 1);
}

TEST_F(PdfTest, SystemDrawingWithNoFileLoadedAndTheCoverSheetOn) {
  Start();
  State().CurrentNetwork->ReportOptions.includeCoverSheet = true;
  State().CurrentNetwork->ReportOptions.includePageNumber = true;
  Form().Pdf().CreatePDFSystemDrawingClick();
  // No system file is loaded, so its part of the name is empty and two underscores meet.
  const fs::path pdf = WorkFolder() / (std::string("CVN_IMG__") + kStamp + ".pdf");
  ASSERT_TRUE(fs::exists(pdf));
  // The one page is the cover page: no header and no footer.
  EXPECT_EQ(PdfText(pdf, 1).find("Designed using"), std::string::npos);
  EXPECT_EQ(PdfText(pdf, 1).find("Page 1"), std::string::npos);
}

// Drawings of the same second (the clock stands still) each keep a file of
// their own: the one a viewer shows is never written over.
TEST_F(PdfTest, SystemDrawingsOfTheSameSecondEachKeepTheirFile) {
  Start();
  Form().Pdf().CreatePDFSystemDrawingClick();
  const fs::path first = WorkFolder() / (std::string("CVN_IMG__") + kStamp + ".pdf");
  ASSERT_TRUE(fs::exists(first));
  // Kept before the later drawings are made, to show that the first file is neither replaced nor
  // changed by them.
  const std::vector<std::uint8_t> firstBytes = FileBytes(first);
  Load(kExample);
  Form().Pdf().CreatePDFSystemDrawingClick();
  // Same system and same second as the click before, so the plain name is taken and this file gets
  // "_2".
  Form().Pdf().CreatePDFSystemDrawingClick();
  const std::string stamped = std::string("CVN_IMG_General_LoopedWaterDistribution_") + kStamp;
  EXPECT_EQ(desktop_.Files, (std::vector<std::string>{first.string(), (WorkFolder() / (stamped + ".pdf")).string(),
                                                      (WorkFolder() / (stamped + "_2.pdf")).string()}));
  EXPECT_EQ(FileBytes(first), firstBytes);
  EXPECT_EQ(ListFilesSorted(WorkFolder(), ".pdf").size(), 3u);
}

TEST_F(PdfTest, AFailingWriterLeavesTheSystemAsItWasAndSaysSo) {
  Start();
  // A marked node makes the check stricter: a drawing that clears the selection while it works has
  // to put it back even when writing fails.
  Load(kExample);
  // A selection in the drawing must stay as it is.
  State().CurrentNetwork->GetNode(State().CurrentNetwork->GetNextNodeId(0)).Selected = true;
  Form().View().RefreshScreen(true);
  const std::vector<std::uint8_t> before = SavedBytes("before.cvn");
  prompt_.ExpectContaining(kInformation, "Error creating temporary metafile:\r\r");
  {
    // The inner block limits the failing writes to the one click. They must have ended before
    // SavedBytes writes its file below.
    const TWriteFailureInjection full(200);
    Form().Pdf().CreatePDFSystemDrawingClick();
    EXPECT_EQ(full.FailedWrites(), 1);
  }
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(desktop_.Files.empty());
  // A file cut off half way must not stay behind in the work folder, nor be handed to the viewer.
  EXPECT_TRUE(ListFilesSorted(WorkFolder(), ".pdf").empty());
  EXPECT_EQ(SavedBytes("after.cvn"), before);
}

TEST_F(PdfTest, AViewerThatCannotOpenTheFileIsReported) {
  Start();
  // The stub desktop now reports that it can't open files. The PDF itself is still written, which
  // is why one file is expected at the end although the user gets a message.
  desktop_.Opens = false;
  prompt_.ExpectContaining(kInformation, "PDF files cannot be viewed.\r\rVisit www.corvane.example/pdf-reader");
  Form().Pdf().CreatePDFSystemDrawingClick();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(ListFilesSorted(WorkFolder(), ".pdf").size(), 1u);
}

TEST_F(PdfTest, AMissingWorkFolderThatCannotBeMadeWritesNothing) {
  Start();
  // A file where the work folder should be.
  fs::create_directories(WorkFolder().parent_path());
  std::ofstream(WorkFolder()) << "x";
  // The folder appears twice in the message, once with a closing slash and once without, and the
  // reason is added after the general failure.
  prompt_.Expect(TMsgDlgType::mtError,
                 "Error occured while generating PDF system drawing document.\r\rFailed to create folder:\r" +
                     (WorkFolder().string() + "/") + "\r\rThe folder " + WorkFolder().string() +
                     " is not a folder. Remove it and try again.");
  Form().Pdf().CreatePDFSystemDrawingClick();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(desktop_.Files.empty());
}

// A work folder that is a link (to a folder another user could read) is
// refused with the reason, and nothing is written through it.
TEST_F(PdfTest, AWorkFolderThatIsALinkIsRefusedAndNothingIsWrittenThroughIt) {
  Start();
  const fs::path shared = temp_.Path() / "shared";
  fs::create_directories(shared);
  // The link stands exactly where the work folder is expected. Its target exists and is empty, so
  // a single file written through the link would show in the last checks.
  fs::create_directory_symlink(shared, WorkFolder());
  prompt_.Expect(TMsgDlgType::mtError,
                 "Error occured while generating customized PDF report document.\r\rFailed to create folder:\r" +
                     WorkFolder().string() + "/\r\rThe folder " + WorkFolder().string() +
                     " is a symbolic link; the program writes its work files only into a folder of its own. Remove "
                     "the link and try again.");
  // The options dialog is answered with OK, so the command gets as far as the work folder; a
  // cancelled dialog would end it earlier and the message would not come.
  StubPorts().FormPDFConfig.Answers.push_back(true);
  Form().Pdf().CreatePDFCustomizedReportClick();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(fs::is_empty(shared));
  EXPECT_TRUE(desktop_.Files.empty());
}

TEST_F(PdfTest, TheMenuEntryWritesTheDrawing) {
  Start();
  QAction* entry = Action("CreatePDFSystemDrawing1");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), "Create PDF - System Drawing");
  // Goes through the menu entry and not the controller's method, so the connection between the two
  // is tested as well.
  entry->trigger();
  EXPECT_EQ(desktop_.Files.size(), 1u);
}

// ---- Results report ----

TEST_F(PdfTest, WithoutTableFillersTheReportIsNotMade) {
  Start();
  Load(kExample);
  Solve();
  // Fillers that report themselves as not available. The controller is given a pointer, so the
  // object must outlive the commands below.
  TUnavailableReportTableFillers none;
  Form().Pdf().SetReportTableFillers(&none);
  EXPECT_FALSE(Form().Pdf().ResultsReportAvailable());
  // Results mode is where the report's button and menu entry would be enabled, so it is entered
  // again now that the fillers are gone.
  Form().Calculate().SetResultsMode();
  EXPECT_FALSE(Find<QPushButton>("BitBtnResultsPDF")->isEnabled());
  EXPECT_FALSE(Action("CreatePDFResultsReport1")->isEnabled());
  // Also when something enables them all the same.
  Find<QPushButton>("BitBtnResultsPDF")->setEnabled(true);
  Action("CreatePDFResultsReport1")->setEnabled(true);
  EXPECT_FALSE(Find<QPushButton>("BitBtnResultsPDF")->isEnabled());
  EXPECT_FALSE(Action("CreatePDFResultsReport1")->isEnabled());
  // An answer is ready although the dialog must not open. If the command went on, it would run
  // through and the empty list of calls below would fail.
  StubPorts().FormPDFConfig.Answers.push_back(true);
  Form().Pdf().BitBtnResultsPDFClick();
  EXPECT_TRUE(StubPorts().FormPDFConfig.Calls.empty());
  // The work folder may not have been made at all, so it is listed only when it exists; either
  // state is fine as long as there is no PDF.
  EXPECT_FALSE(fs::exists(WorkFolder()) && !ListFilesSorted(WorkFolder(), ".pdf").empty());
  EXPECT_TRUE(desktop_.Files.empty());
}

TEST_F(PdfTest, TheProgramsOwnFillersAreAvailable) {
  Start();
  EXPECT_TRUE(Form().Pdf().ResultsReportAvailable());
}

TEST_F(PdfTest, CancellingTheOptionsWritesNothingAndStillRedraws) {
  Start();
  Load(kExample);
  StubPorts().FormPDFConfig.Answers.push_back(false);
  Form().Pdf().CreatePDFCustomizedReportClick();
  EXPECT_EQ(StubPorts().FormPDFConfig.Calls, std::vector<std::string>{"OpenForm"});
  EXPECT_TRUE(desktop_.Files.empty());
  // A cancelled dialog ends the command before any file is written, so the folder may be missing
  // or be without a PDF.
  EXPECT_TRUE(!fs::exists(WorkFolder()) || ListFilesSorted(WorkFolder(), ".pdf").empty());
}

// Adds what the results report needs: options with all sections on, a logo, an example with a pump
// and the lookup in the document's record. Tests that check table texts set fillers_ first; the
// others use the program's own tables.
class PdfReportTest : public PdfTest {
 protected:
  // Every section on, A3 landscape, the cover sheet with its logo.
  void ChooseEverything(TReportOptions& o) {
    // Writes to the shown network's options, so `o` must be those same options. It also switches
    // the cover sheet off, which is why the cover is switched on after it and not before.
    SwitchOnEveryHeaderItem();
    o.includeCoverSheet = true;
    o.title = "Cooling Water Study";
    o.subtitle = "Design Case B";
    o.includeFluidData = o.includePumpData = o.includePipeData = o.includePipeFactors = true;
    o.includePipeMaterials = o.includePipeFittings = o.includeComponents = true;
    o.includeFCVs = o.includePRVs = o.includeBPVs = o.includeNodeData = o.includeEnergyData = true;
    o.includeLogInfo = true;
    o.PaperSize = TPaperSize::PaperSizeA3;
    o.pageOrientation = TPageOrientation::PageOrientationLandscape;
    // The lists have fifteen places, and -1 marks a place with no column. This leaves eleven FCV
    // columns and six pipe columns, the counts the tests of the column titles rest on.
    for (int i = 0; i < 15; ++i) {
      o.FCVsColumns[static_cast<std::size_t>(i)] = i < 11 ? i : -1;
      o.pipeDataColumns[static_cast<std::size_t>(i)] = i < 6 ? i : -1;
    }
  }
  // Makes a plain PNG of the given size in memory and hands it to the stub options dialog, from
  // where the report takes its logo. No picture file is needed.
  void UseLogo(int width, int height) {
    QImage logo(width, height, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
    ASSERT_TRUE(PictureFromBytes(raw, StubPorts().FormPDFConfig.Logo));
  }
  // The pumped example solved and a report of everything but the cover,
  // pump graphs included.
  TReportOptions& SolvedPumpedExampleWithPumpPages() {
    Start();
    Load("Common_PumpedTankTransfer.cvn");
    Solve();
    Form().Pdf().SetReportTableFillers(&fillers_);
    TReportOptions& o = State().CurrentNetwork->ReportOptions;
    ChooseEverything(o);
    o.includeCoverSheet = false;
    o.includePumpGraph = true;
    return o;
  }
  fs::path Report() {
    // The dialog's answer is queued before the click, because the click runs the whole command and
    // opens the dialog on its way.
    StubPorts().FormPDFConfig.Answers.push_back(true);
    Form().Pdf().BitBtnResultsPDFClick();
    // A report's name has no prefix, unlike a drawing's. The path is the one expected for a first
    // report; a second one in the same second is not looked for under another name.
    return WorkFolder() / (fs::path(State().CurrentFilename).stem().string() + "_" + kStamp + ".pdf");
  }
  const TPdfDocument& Doc() { return *Form().Pdf().LastDocument(); }
  // The first record entry of a page whose text is `text`.
  const TPdfRecordEntry* Entry(const std::string& text) {
    for (const TPdfRecordEntry& entry : Doc().Record()) {
      if (entry.Text == text) return &entry;
    }
    return nullptr;
  }

  TFixtureFillers fillers_;
};

TEST_F(PdfReportTest, EverySectionAfterASolve) {
  Start();
  Load(kExample);
  Solve();
  // Fixture tables take the place of the network's, so each section has rows to print even where
  // the example has no such items.
  Form().Pdf().SetReportTableFillers(&fillers_);
  ChooseEverything(State().CurrentNetwork->ReportOptions);
  UseLogo(500, 100);
  State().CurrentNetwork->ReportOptions.PaperSize = TPaperSize::PaperSizeA3;
  const std::vector<std::string> logBefore =
      StubPorts().ResultsLogForm.MemoLog().Count() > 0
          ? std::vector<std::string>{StubPorts().ResultsLogForm.MemoLog().Line(0)}
          : std::vector<std::string>{};
  // A line put in by the test; it must still be the last one after the report, so the summary
  // printed in the PDF may not be written into the results log.
  StubPorts().ResultsLogForm.MemoLog().Add("Full solve log line");
  fillers_.Rows = 3;

  const fs::path pdf = Report();
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  EXPECT_EQ(desktop_.Files, std::vector<std::string>{pdf.string()});
  // The waits of the first report of the run: 1 s, then 2 s more.
  EXPECT_EQ(clock_.Waits, (std::vector<int>{1000, 2000}));
  // The longer waits belong to the first report of a run. The flag is cleared by it, and the test
  // of the second report relies on that.
  EXPECT_FALSE(State().FirstPDFReportOfRun);
  // The calls are read by index below, so the test stops here if the wait message was not both
  // shown and closed.
  ASSERT_EQ(StubPorts().FormMessage.Calls.size(), 2u);
  EXPECT_EQ(StubPorts().FormMessage.Calls[0], std::string("ShowMessage ") + kPdfPleaseWaitMessage);
  EXPECT_EQ(StubPorts().FormMessage.Calls[1], "CloseMessage");

  // Cover page: title and subtitle, no header and no footer.
  const std::string cover = PdfText(pdf, 1);
  EXPECT_NE(cover.find("Cooling Water Study"), std::string::npos) << cover;
  EXPECT_NE(cover.find("Design Case B"), std::string::npos);
  EXPECT_EQ(cover.find("Designed using"), std::string::npos);
  EXPECT_EQ(cover.find("North Basin Works"), std::string::npos);
  // Drawing page with the key.
  const std::string drawing = PdfText(pdf, 2);
  EXPECT_NE(drawing.find("Corvane Results Key"), std::string::npos) << drawing;
  EXPECT_NE(drawing.find("North Basin Works - Cooling Loop 2 - ER-7"), std::string::npos);
  // The total in the footer is compared with the real number of pages, so a report that printed a
  // guessed or earlier count would fail.
  const int pages = PdfPageCount(pdf);
  EXPECT_NE(drawing.find("Page 2 of " + std::to_string(pages)), std::string::npos) << drawing;
  // Every section heading, and the FCV note on a liquid system.
  const std::string all = PdfText(pdf);
  for (const char* heading : {"Fluid Data", "Pump Data", "Pipe Data", "Pipe Factors", "Pipe Materials", "Pipe Fittings",
                              "Components", "Flow Control Valves (FCVs)", "Pressure Reducing Valves (PRVs)",
                              "Back Pressure Valves (BPVs)", "Node Data", "Energy Data", "Results Log Summary"}) {
    EXPECT_NE(all.find(heading), std::string::npos) << heading;
  }
  EXPECT_NE(all.find("* Inlet and Outlet Pressure are not calculated"), std::string::npos);
  // The summary holds the real outcome and the results log keeps its text.
  const std::string last = PdfText(pdf, pages);
  EXPECT_NE(last.find("Results Log Summary"), std::string::npos) << last;
  EXPECT_EQ(StubPorts().ResultsLogForm.MemoLog().Line(StubPorts().ResultsLogForm.MemoLog().Count() - 1),
            "Full solve log line");
  (void)logBefore;

  // Sizes on the record: A3 landscape.
  const TPdfRecordEntry* title = Entry("Cooling Water Study");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->FontSize, 33);
  const TPdfRecordEntry* heading = Entry("Fluid Data");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->FontSize, 24);
  // First table, first data row, first column of the fixture tables. Its size of 9 on A3 landscape
  // has a counterpart of 5 on A4 portrait in a later test.
  const TPdfRecordEntry* cell = Entry("v0r0c0");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->FontSize, 9);
  // FCVs of a liquid system: all eleven columns.
  int fcvTitles = 0;
  for (const TPdfRecordEntry& entry : Doc().Record()) {
    // Adds 1 for each column title of table 7, the flow control valves. The "c" after the number
    // keeps a table numbered 70 or more from being counted too.
    fcvTitles += entry.Kind == TPdfRecordEntry::TKind::TableTitle && entry.Text.rfind("T7c", 0) == 0;
  }
  EXPECT_EQ(fcvTitles, 11);
  SaveArtefacts(pdf, "pdf-results-report", 3);
}

// With the program's own fillers the report's pipe table is the network's:
// a pipe's id, name and flow cell read as the pipe summary table gives them.
TEST_F(PdfReportTest, TheProgramsFillersWriteTheRealPipeTable) {
  Start();
  Load(kExample);
  Solve();
  TReportOptions& o = State().CurrentNetwork->ReportOptions;
  ChooseEverything(o);
  o.includeCoverSheet = false;
  TStringGrid pipes;
  int finish = 0;
  // Builds the pipe table a second time, with the same setting for decimals on a PDF report, so
  // the cells can be compared as text.
  State().CurrentNetwork->PopulateStringGridPipeSummaryResults(
      pipes, 0, finish, State().CurrentNetwork->ConfigOptions.OverrideDecimalsOnPDFReport);
  // Rows 0 and 1 hold titles and units, so row 2 must exist before the first pipe's cells can be
  // read.
  ASSERT_GE(finish, 2);
  int flowCol = -1;
  // The column is found by its title, so the test doesn't depend on the order of the columns.
  for (int c = 0; c < pipes.ColCount(); ++c) {
    if (pipes.Cells(c, 0) == "Vol Flow") flowCol = c;
  }
  ASSERT_GE(flowCol, 0);

  const fs::path pdf = Report();
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  const std::string all = PdfText(pdf);
  for (const char* cell : {"Pipe Id", "Vol Flow"}) EXPECT_NE(all.find(cell), std::string::npos) << cell;
  const std::string flow = pipes.Cells(flowCol, 2);
  // An empty cell would be found in any text, and the search for the flow would then prove
  // nothing.
  ASSERT_FALSE(flow.empty());
  EXPECT_NE(all.find(pipes.Cells(1, 2)), std::string::npos) << pipes.Cells(1, 2);
  EXPECT_NE(all.find(flow), std::string::npos) << flow;
}

// A report as a user makes it: a shipped example solved, its own tables on
// A4 portrait. The fittings table's long descriptions break between words,
// and the pages are kept for the screenshot script.
TEST_F(PdfReportTest, TheTablesOfASolvedExampleBreakBetweenWords) {
  Start();
  Load("Common_PumpedTankTransfer.cvn");
  Solve();
  TReportOptions& o = State().CurrentNetwork->ReportOptions;
  // Only the pipe, fitting and node tables stay on, so the document is short and the fittings page
  // is found quickly.
  o.includeCoverSheet = false;
  o.includeFluidData = o.includePumpData = o.includePipeFactors = o.includePipeMaterials = false;
  o.includeComponents = o.includeFCVs = o.includePRVs = o.includeBPVs = false;
  o.includeEnergyData = o.includeLogInfo = o.includePumpGraph = false;
  o.includePipeData = o.includePipeFittings = o.includeNodeData = true;
  o.PaperSize = TPaperSize::PaperSizeA4;
  o.pageOrientation = TPageOrientation::PageOrientationPortrait;
  // All fifteen columns in their own order, which makes the table as crowded as it can be and
  // forces the long descriptions to wrap.
  for (int i = 0; i < 15; ++i) o.PipeFittingsColumns[static_cast<std::size_t>(i)] = i;
  const fs::path pdf = Report();
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  int fittingsPage = 0;
  // Stops at the first page with the heading; 0 means not found, as pages count from 1.
  for (int page = 1; page <= PdfPageCount(pdf) && fittingsPage == 0; ++page) {
    if (PdfText(pdf, page).find("Pipe Fittings") != std::string::npos) fittingsPage = page;
  }
  ASSERT_GT(fittingsPage, 0);
  const std::string fittings = PdfText(pdf, fittingsPage);
  // The words are searched whole, with their commas. A description broken within a word would put
  // a line end into it and the search would fail.
  for (const char* word : {"Position", "Description", "entrance,", "valve,", "Elbow", "standard,"}) {
    EXPECT_NE(fittings.find(word), std::string::npos) << word << " in\n" << fittings;
  }
  // The cell rows are as high as their lines: a one-line row is far below
  // the fixed height the report sets up for its tables.
  double lowest = 1e9;
  for (const TPdfRecordEntry& entry : Doc().Record()) {
    if (entry.Kind == TPdfRecordEntry::TKind::TableCell) lowest = std::min(lowest, entry.Rect.height());
  }
  // Compares the lowest cell of the whole document, so one row that fits its single line is
  // enough; if rows kept the fixed height, none would be lower.
  EXPECT_LT(lowest, Doc().TableSettings.TitleHeight - 0.1);
  SaveArtefacts(pdf, "pdf-example-report", std::min(PdfPageCount(pdf), fittingsPage));
}

// The report writes one sheet for each Set Speed pump used in the
// calculation, after the pump table; on a landscape report the pump's graph
// takes the next page.
TEST_F(PdfReportTest, PumpSheetsFollowThePumpTable) {
  SolvedPumpedExampleWithPumpPages();
  const TNetwork& network = *State().CurrentNetwork;
  int sheets = 0;
  std::string pumpName;
  // Node links are counted from 1 up to and including the count. The pumps are counted here from
  // the network, so the number of sheets is checked against the example and not against a fixed
  // figure alone.
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) {
    const TPipe& pipe = network.GetPipe(network.NodeLinks[i].PipeId);
    if (pipe.PumpCount > 0 && pipe.PumpUseInCalc && pipe.Pump->PumpType == TPumpType::PumpFixedSpeed) {
      ++sheets;
      pumpName = pipe.Pump->Name;
    }
  }
  // The page numbers below hold only for a single pump, so the test stops if the example ever has
  // more or none.
  ASSERT_EQ(sheets, 1);
  const fs::path pdf = Report();
  int written = 0;
  for (int page = 1; page <= PdfPageCount(pdf); ++page) {
    // "Operating Notes" is used as the mark of a pump sheet, so each page that holds it counts as
    // one sheet.
    written += PdfText(pdf, page).find("Operating Notes") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(written, sheets);
  // Drawing, fluid data, pump data, then the sheet.
  EXPECT_NE(PdfText(pdf, 3).find("Pump Data"), std::string::npos);
  // An unnamed pump is looked for under "Pump", because a search for an empty name would succeed
  // on any page.
  EXPECT_NE(PdfText(pdf, 4).find(pumpName.empty() ? "Pump" : pumpName), std::string::npos) << PdfText(pdf, 4);
  // Page 5 is the pump's graph on a landscape report, so the pipe table starts on page 6.
  EXPECT_NE(PdfText(pdf, 6).find("Pipe Data"), std::string::npos);
}

// The report writes the pump's page itself: the pump data dialog is not
// asked.
TEST_F(PdfReportTest, TheReportWritesThePumpsPageWithoutThePumpDataDialog) {
  SolvedPumpedExampleWithPumpPages();
  std::string pumpName;
  const TNetwork& network = *State().CurrentNetwork;
  for (int id = network.GetNextPipeId(0); id > 0; id = network.GetNextPipeId(id)) {
    if (network.GetPipe(id).PumpCount > 0) pumpName = network.GetPipe(id).Pump->Name;
  }
  const fs::path pdf = Report();
  // The stub of the pump data dialog keeps a list of its calls; an empty list shows that the sheet
  // was made without it.
  EXPECT_TRUE(StubPorts().PumpDataForm.Calls.empty());
  EXPECT_NE(PdfText(pdf, 3).find("Pump Data"), std::string::npos);
  EXPECT_NE(PdfText(pdf, 4).find(pumpName.empty() ? "Pump" : pumpName), std::string::npos) << PdfText(pdf, 4);
  // On a landscape report the pump's graph takes the next page.
  EXPECT_NE(PdfText(pdf, 4).find("Pump graph is shown on next page (when document is in landscape format)."),
            std::string::npos);
  EXPECT_NE(PdfText(pdf, 5).find("Flow - "), std::string::npos) << PdfText(pdf, 5);
  EXPECT_NE(PdfText(pdf, 6).find("Pipe Data"), std::string::npos);
}

// A portrait report keeps the graph on the pump's page; the data point is the
// pipe's solved flow.
TEST_F(PdfReportTest, APortraitReportKeepsThePumpsGraphAndShowsTheSolvedFlow) {
  TReportOptions& o = SolvedPumpedExampleWithPumpPages();
  // Changed through the reference after the helper has set landscape, and before Report lays the
  // document out.
  o.pageOrientation = TPageOrientation::PageOrientationPortrait;
  const TNetwork& network = *State().CurrentNetwork;
  const TConfigOptions& config = network.ConfigOptions;
  double flow_m3s = 0;
  double density = 0;
  for (int id = network.GetNextPipeId(0); id > 0; id = network.GetNextPipeId(id)) {
    const TPipe& pipe = network.GetPipe(id);
    // Pipes without a pump are passed over, so flow and density end up as those of the pipe that
    // carries the pump.
    if (pipe.PumpCount == 0) continue;
    flow_m3s = pipe.FlowUncompressed_m3s;
    density = network.ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
  }
  // The sheet shows a mass flow unit when mass or gas flow is switched on and a volume unit
  // otherwise. The expected text must choose in the same way or it would not match.
  const TUnit flowUnit =
      config.ShowPipeMassFlowRate || config.ShowPipeGasFlowRate ? config.UnitOfMassFlow : config.UnitOfFlow;
  const std::string flow = FormatValueForUnit(
      flowUnit, ConvertFlowUnit(unt_m3_sec, flowUnit, flow_m3s, density, 0, 288.15, 1.01325, std_15degC_101325Pa));
  const fs::path pdf = Report();
  const std::string page = PdfText(pdf, 4);
  EXPECT_NE(page.find("Data Point"), std::string::npos) << page;
  EXPECT_EQ(page.find("Pump graph is shown on next page"), std::string::npos);
  EXPECT_NE(page.find("Flow - "), std::string::npos);
  // With the graph on the pump's own page the pipe table moves up to page 5, one page earlier than
  // on a landscape report.
  EXPECT_NE(PdfText(pdf, 5).find("Pipe Data"), std::string::npos);
  int flows = 0;
  // Looks in the record on page 4 for texts that begin with the formatted flow and a blank, so a
  // longer number that merely starts with the same digits doesn't count.
  for (const TPdfRecordEntry& e : Doc().Record()) flows += e.Page == 4 && e.Text.rfind(flow + " ", 0) == 0 ? 1 : 0;
  EXPECT_GE(flows, 1) << flow;
}

// A pump that is not Set Speed, handed to the sheet of a report, is refused
// once though the report is laid out twice.
TEST_F(PdfReportTest, APumpSheetRefusalIsSaidOnce) {
  Start();
  Load("Common_PumpedTankTransfer.cvn");
  TNetwork& network = *State().CurrentNetwork;
  int pumpPipe = 0;
  for (int id = network.GetNextPipeId(0); id > 0; id = network.GetNextPipeId(id)) {
    if (network.GetPipe(id).PumpCount > 0) pumpPipe = id;
  }
  ASSERT_GT(pumpPipe, 0);
  TPump pump;
  // Works on a copy, so the change of type below does not reach the network's own pump.
  pump.CopyPump(*network.GetPipe(pumpPipe).Pump);
  pump.PumpType = TPumpType::PumpFixedFlow;
  prompt_.AnswerEverything = true;
  // Questions asked before the sheet are counted first, so that only those from the sheet are
  // judged.
  const std::size_t before = prompt_.Asked().size();
  TPdfDocument doc;
  // One writer serves both passes of the layout. It is made outside the callback, since a new one
  // in each pass could not know that the refusal was already said.
  TPumpSheetWriter writer(prompt_);
  doc.Render([&](TPdfDocument& d) {
    const TPipe& pipe = network.GetPipe(pumpPipe);
    writer.InsertSheetPage(network, pipe, pump, pipe.FlowUncompressed_m3s, d, true);
  });
  // Exactly one more question than before. It also makes sure that there is a last question to
  // read in the next check.
  ASSERT_EQ(prompt_.Asked().size(), before + 1);
  EXPECT_EQ(prompt_.Asked().back().Text.rfind("The pump type must be switched to 'Set Speed' before a Pump Data", 0),
            0u);
}

TEST_F(PdfReportTest, NoCurvePumpNoSheet) {
  Start();
  Load(kExample);
  Solve();
  Form().Pdf().SetReportTableFillers(&fillers_);
  // The option for pump graphs is on, so a missing sheet must come from the system having no pump
  // of the needed kind and not from the option.
  State().CurrentNetwork->ReportOptions.includePumpGraph = true;
  const fs::path pdf = Report();
  EXPECT_EQ(PdfText(pdf).find("Operating Notes"), std::string::npos);
}

TEST_F(PdfReportTest, TheSecondReportWaitsOneSecond) {
  Start();
  Load(kExample);
  Solve();
  Form().Pdf().SetReportTableFillers(&fillers_);
  Report();
  // Drops the waits of the first report, so that only those of the second are compared. The extra
  // 2 s must be gone and the 1 s must remain.
  clock_.Waits.clear();
  Report();
  EXPECT_EQ(clock_.Waits, std::vector<int>{1000});
}

TEST_F(PdfReportTest, ColumnTitlesAreRepeatedOnAContinuedPage) {
  Start();
  Load(kExample);
  Solve();
  Form().Pdf().SetReportTableFillers(&fillers_);
  TReportOptions& o = State().CurrentNetwork->ReportOptions;
  ChooseEverything(o);
  o.includeCoverSheet = false;
  o.includeFluidData = o.includePumpData = o.includePipeFactors = o.includePipeMaterials = false;
  o.includePipeFittings = o.includeComponents = o.includeFCVs = o.includePRVs = o.includeBPVs = false;
  o.includeNodeData = o.includeEnergyData = o.includeLogInfo = false;
  // A hundred rows are more than one page takes, and with the other sections off the page count
  // depends on this table alone.
  fillers_.Rows = 100;
  const fs::path pdf = Report();
  ASSERT_EQ(PdfPageCount(pdf), 4) << PdfText(pdf);
  // Page 1 the drawing, pages 2 to 4 the pipe table with its titles.
  for (int page = 2; page <= 4; ++page) EXPECT_NE(PdfText(pdf, page).find("T2c0"), std::string::npos) << page;
  // The last data row, number 99 counted from 0, must be on the last page, so no rows are lost
  // where the table is continued.
  EXPECT_NE(PdfText(pdf, 4).find("v2r99c0"), std::string::npos);
}

TEST_F(PdfReportTest, A4PortraitSizesAndTheLogo) {
  Start();
  Load(kExample);
  Solve();
  Form().Pdf().SetReportTableFillers(&fillers_);
  TReportOptions& o = State().CurrentNetwork->ReportOptions;
  ChooseEverything(o);
  o.PaperSize = TPaperSize::PaperSizeA4;
  o.pageOrientation = TPageOrientation::PageOrientationPortrait;
  UseLogo(500, 100);
  Report();
  const TPdfRecordEntry* cell = Entry("v0r0c0");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->FontSize, 5);
  const TPdfRecordEntry* logo = nullptr;
  for (const TPdfRecordEntry& entry : Doc().Record()) {
    // The logo is the image on page 1, the cover; images on later pages are left out.
    if (entry.Kind == TPdfRecordEntry::TKind::Image && entry.Page == 1) logo = &entry;
  }
  ASSERT_NE(logo, nullptr);
  // 4.135 in is half the 8.27 in width of an A4 page. The logo is 500 by 100 pixels, so its height
  // has to be a fifth of that, 0.827 in, to keep its shape.
  EXPECT_NEAR(logo->Rect.width(), 4.135, 1e-9);
  EXPECT_NEAR(logo->Rect.height(), 0.827, 1e-9);
}

TEST_F(PdfReportTest, AnInvalidSolutionShownIsNotReportedAsValid) {
  Start();
  Load(kExample);
  Solve();
  // Set after a good solve, so the solution itself is valid and only the shown panel says
  // otherwise. The report must go by the panel.
  State().Tab(State().CurrentTabIndex).PanelInvalidSolutionShow = true;
  Form().Pdf().SetReportTableFillers(&fillers_);
  TReportOptions& o = State().CurrentNetwork->ReportOptions;
  ChooseEverything(o);
  const fs::path pdf = Report();
  const std::string all = PdfText(pdf);
  TMemoryLog valid;
  // The two summaries differ only in the last argument, which says whether the solution is valid.
  // They provide the wording to look for, so no log text is written down in the test.
  State().CurrentNetwork->SolveLogSummary(valid, true, true);
  TMemoryLog invalid;
  State().CurrentNetwork->SolveLogSummary(invalid, true, false);
  // The lines that only one of the two summaries holds.
  auto only = [](const TMemoryLog& in, const TMemoryLog& notIn) {
    std::vector<std::string> lines;
    for (const std::string& line : in.Lines()) {
      const bool shared = std::find(notIn.Lines().begin(), notIn.Lines().end(), line) != notIn.Lines().end();
      if (!shared && line.size() > 3) lines.push_back(line);
    }
    return lines;
  };
  const std::vector<std::string> validOnly = only(valid, invalid);
  const std::vector<std::string> invalidOnly = only(invalid, valid);
  // front() is used on both lists below, so the test stops if the summaries don't differ.
  ASSERT_FALSE(validOnly.empty());
  ASSERT_FALSE(invalidOnly.empty());
  EXPECT_EQ(all.find(validOnly.front()), std::string::npos) << validOnly.front();
  EXPECT_NE(all.find(invalidOnly.front()), std::string::npos) << invalidOnly.front();
}

TEST_F(PdfReportTest, TheGasCutKeepsNineFcvColumns) {
  Start();
  Load(kExample);
  Solve();
  Form().Pdf().SetReportTableFillers(&fillers_);
  TReportOptions& o = State().CurrentNetwork->ReportOptions;
  ChooseEverything(o);
  // Every fluid zone a gas.
  for (int zone = 1; zone <= kMaxFluidZones; ++zone) State().CurrentNetwork->FluidZones[zone].Fluid.FluidIsGas = true;
  // Confirms that marking every zone as gas is enough for the network to count as a gas system,
  // the condition for the shorter FCV table.
  ASSERT_TRUE(State().CurrentNetwork->IsAllGasSystem());
  const fs::path pdf = Report();
  int fcvTitles = 0;
  for (const TPdfRecordEntry& entry : Doc().Record()) {
    fcvTitles += entry.Kind == TPdfRecordEntry::TKind::TableTitle && entry.Text.rfind("T7c", 0) == 0;
  }
  // Eleven columns were chosen, and a gas system prints two fewer. The note on inlet and outlet
  // pressure goes with the liquid table and must be missing too.
  EXPECT_EQ(fcvTitles, 9);
  EXPECT_EQ(PdfText(pdf).find("* Inlet and Outlet Pressure"), std::string::npos);
  // The network's own column list is not cut.
  EXPECT_EQ(o.FCVsColumns[10], 10);
}

}  // namespace
}  // namespace corvane::testing
