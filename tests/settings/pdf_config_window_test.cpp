// The report options dialog in the real main window: the results report made
// from it carries the company name typed there and the default cover logo.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engineering/file_io.h"
#include "form_fixture.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/pdf_controller.h"
#include "mainwindow/view_controller.h"
#include "network/calculate_command.h"
#include "settings/pdf_config_form.h"
#include "support/pdf_text.h"
#include "support/work_folder_scope.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// Now gives the same moment on each call and Wait returns at once, so code that reads the time or
// pauses through IClock runs the same way each time and without delay.
class TFixedClock : public IClock {
 public:
  TLocalDateTime Now() const override { return TLocalDateTime{2026, 3, 4, 14, 5, 9, 0}; }
  void Wait(int) const override {}
};

// Answers a question with the default button of its own request, so a prompt raised during the
// solve returns with nobody there to click.
class TDefaultPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override { return ModalResultOf(request.DefaultButton); }
};

// The images `pdfimages -list` finds on the page: "width x height" each.
std::vector<std::string> PageImages(const fs::path& pdf, int page) {
  // The same page number goes to -f and -l, which limits the listing to that page; the single
  // quotes keep a path with spaces as one shell word.
  const std::string command =
      "pdfimages -list -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf.string() + "'";
  std::vector<std::string> images;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return images;
  char line[512];
  int row = 0;
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    // The counter rises before the comparison, so rows 1 and 2 are dropped and row 3 is the first
    // one parsed.
    if (++row <= 2) continue;  // the titles and the rule
    int number = 0, pageNumber = 0, width = 0, height = 0;
    char type[32];
    // A row counts when all five fields are read: "1 0 image 400 200" gives "400 x 200". The limit
    // of 31 leaves room in type for the closing zero.
    if (std::sscanf(line, "%d %d %31s %d %d", &pageNumber, &number, type, &width, &height) == 5) {
      images.push_back(std::to_string(width) + " x " + std::to_string(height));
    }
  }
  pclose(pipe);
  return images;
}

class PdfConfigWindowTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    workFolder_ = std::make_unique<TWorkFolderScope>(temp_.Path() / "run");
    // The clock is handed over as the address of a member, so TearDown has to put nullptr back
    // before the fixture goes.
    SetClock(&clock_);
    config_ = std::make_unique<TFormPDFConfig>(prompt_, dialogs_, UserFolder());
    ports_.FormPDFConfig = config_.get();
  }
  void TearDown() override {
    // The base is torn down first, while the form that ports_ points to still exists; config_ owns
    // that form and releases it afterwards.
    FormTest::TearDown();
    config_.reset();
    SetClock(nullptr);
    workFolder_.reset();
  }

  TFixedClock clock_;
  std::unique_ptr<TWorkFolderScope> workFolder_;
  std::unique_ptr<TFormPDFConfig> config_;
};

TEST_F(PdfConfigWindowTest, TheReportShowsTheCompanyTypedAndTheDefaultCoverLogo) {
  Start();
  config_->SetMainWindowServices(&Form());
  Form().Files().LoadFileName(Example("Common_PumpedTankTransfer.cvn").string());
  TDefaultPrompt prompt;
  TMemoryLog log;
  TMemoryLog privateLog;
  PrepareNetworkForCalculate(*State().CurrentNetwork);
  bool solved = false;
  bool solutionOk = false;
  State().CurrentNetwork->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  ASSERT_TRUE(solved && solutionOk);
  State().ResultsMode = true;
  Form().View().RefreshScreen(true);

  // The lambda gets the open dialog and acts as the user; it runs inside
  // CreatePDFCustomizedReportClick, so it must be set before that call.
  config_->ModalLoop = [&](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("EditCompanyName")->setText("North Basin Works");
    dialog.findChild<QPushButton*>("ButtonCreateReport")->click();
  };
  Form().Pdf().CreatePDFCustomizedReportClick();
  EXPECT_EQ(State().CurrentNetwork->ReportOptions.companyName, "North Basin Works");
  ASSERT_EQ(desktop_.Files.size(), 1u);
  const fs::path pdf = desktop_.Files[0];
  EXPECT_NE(PdfText(pdf).find("North Basin Works"), std::string::npos);
  // The cover sheet carries the built-in logo of 400 x 200 pixels.
  const std::vector<std::string> images = PageImages(pdf, 1);
  EXPECT_NE(std::find(images.begin(), images.end(), "400 x 200"), images.end()) << images.size();
}

// Closed without a report, the dialog leaves the system's report options as
// they were, and the tab is not marked changed.
TEST_F(PdfConfigWindowTest, ExitLeavesTheOptionsAsTheyWereAndTheTabUnmarked) {
  Start();
  config_->SetMainWindowServices(&Form());
  Form().Files().LoadFileName(Example("Common_PumpedTankTransfer.cvn").string());
  TDefaultPrompt prompt;
  TMemoryLog log;
  TMemoryLog privateLog;
  PrepareNetworkForCalculate(*State().CurrentNetwork);
  bool solved = false;
  bool solutionOk = false;
  State().CurrentNetwork->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  ASSERT_TRUE(solved && solutionOk);
  State().ResultsMode = true;
  Form().View().RefreshScreen(true);
  // Cleared after the load, the solve and the redraw, so a true value at the end comes from the
  // dialog and not from the preparation.
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  // Copied before the dialog opens. The line edit inside the lambda hides this name just there, so
  // the comparison at the end uses the stored text.
  const std::string company = State().CurrentNetwork->ReportOptions.companyName;

  config_->ModalLoop = [&](QDialog& dialog) {
    QLineEdit* company = dialog.findChild<QLineEdit*>("EditCompanyName");
    // Selecting the whole text makes the typed keys replace it; keyClicks sends key events, which
    // raise textEdited where setText would not.
    company->selectAll();
    QTest::keyClicks(company, "Harbour Lane Pumps");
    dialog.findChild<QPushButton*>("ButtonExitClose")->click();
  };
  const TRedraws drawn = RedrawsOf([this] { Form().Pdf().CreatePDFCustomizedReportClick(); });
  EXPECT_EQ(State().CurrentNetwork->ReportOptions.companyName, company);
  EXPECT_TRUE(desktop_.Files.empty());
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  EXPECT_EQ(drawn.Updates, 0);
}

}  // namespace
}  // namespace corvane::testing
