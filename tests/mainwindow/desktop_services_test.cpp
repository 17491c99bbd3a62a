// The desktop port: before a document or a link is handed to the desktop,
// the desktop is asked whether any program opens its type, so that a PDF
// nobody can view, or a mail link nothing opens, is said instead of being
// launched into nothing.

#include <QUrl>
#include <deque>

#include "engineering/file_io.h"
#include "engineering/maker_addresses.h"
#include "form_fixture.h"
#include "mainwindow/help_controller.h"
#include "mainwindow/outputs_controller.h"
#include "mainwindow/pdf_controller.h"
#include "mainwindow/qt_platform_ports.h"
#include "settings/core/email_message.h"
#include "settings/email_sender.h"
#include "support/recording_process.h"
#include "support/work_folder_scope.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// The desktop port with a recorded desktop: its answers to the questions
// asked, and the launches it would have made.
struct TRecordedDesktop {
  TRecordedDesktop()
      : Port(&Process, [this](const QUrl& url) {
          Launched.push_back(url.toString().toStdString());
          return LaunchSucceeds;
        }) {}
  TRecordingProcess Process;
  std::vector<std::string> Launched;
  bool LaunchSucceeds = true;
  TQtDesktopServices Port;
};

// How the desktop's opener ends: it ran and ended with this status, it was
// still running when the wait ended, or it could not be started.
TProcessOutcome OpenerEnded(int status) { return TProcessOutcome{true, true, status, {}}; }
const TProcessOutcome kOpenerStillRunning{true, false, -1, {}};
const TProcessOutcome kNoOpener{false, false, -1, {}};

struct TOpenCase {
  const char* name;
  bool file;               // a file of the given name, else a link
  const char* target;      // the file name or the link
  const char* asked;       // the type the desktop is asked about
  const char* handler;     // its answer: the program that opens it, or none
  TProcessOutcome opener;  // how "xdg-open" ends, when it is run
  bool launchSucceeds;     // what the launcher says, when it is asked
  bool opened;             // the port's answer
  bool openerRun;          // whether "xdg-open" was run on the target
  bool launched;           // whether it was handed to the launcher
};

std::ostream& operator<<(std::ostream& os, const TOpenCase& c) { return os << c.name; }

class DesktopOpens : public ::testing::TestWithParam<TOpenCase> {};

TEST_P(DesktopOpens, OnlyWhatAProgramOpens) {
  const TOpenCase& c = GetParam();
  TRecordedDesktop desktop;
  desktop.Process.Answers = {DesktopHandlerAnswer(c.handler), c.opener};
  desktop.LaunchSucceeds = c.launchSucceeds;
  TTempFolder temp;
  const std::string target = c.file ? temp.WriteFile(c.target, "%PDF-1.4\n").string() : std::string(c.target);
  EXPECT_EQ(c.file ? desktop.Port.OpenFile(target) : desktop.Port.OpenUrl(target), c.opened);
  ASSERT_EQ(desktop.Process.Programs.size(), c.openerRun ? 2U : 1U);
  EXPECT_EQ(desktop.Process.Programs[0], "xdg-mime");
  EXPECT_EQ(desktop.Process.ArgumentLists[0], (std::vector<std::string>{"query", "default", c.asked}));
  if (c.openerRun) {
    EXPECT_EQ(desktop.Process.Programs[1], "xdg-open");
    EXPECT_EQ(desktop.Process.ArgumentLists[1], std::vector<std::string>{target});
  }
  EXPECT_EQ(desktop.Launched.size(), c.launched ? 1U : 0U);
  if (c.launched && c.file) {
    EXPECT_EQ(desktop.Launched[0], QUrl::fromLocalFile(target.c_str()).toString().toStdString());
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, DesktopOpens, ::testing::Values(
    //       name                      file   target                          asked                       handler               opener               launch opened opener launched
    TOpenCase{"PdfWithoutViewer",      true,  "Report.pdf",                   "application/pdf",          "",                   OpenerEnded(0),      true,  false, false, false},
    TOpenCase{"PdfWithViewer",         true,  "Report.pdf",                   "application/pdf",          "org.viewer.desktop", OpenerEnded(0),      true,  true,  true,  false},
    TOpenCase{"PdfViewerCannotStart",  true,  "Report.pdf",                   "application/pdf",          "gone.desktop",       OpenerEnded(4),      true,  false, true,  false},
    TOpenCase{"PdfViewerStillOpen",    true,  "Report.pdf",                   "application/pdf",          "viewer.desktop",     kOpenerStillRunning, false, true,  true,  false},
    TOpenCase{"PdfWithoutOpener",      true,  "Report.pdf",                   "application/pdf",          "viewer.desktop",     kNoOpener,           true,  true,  true,  true},
    TOpenCase{"PdfWithoutOpenerFails", true,  "Report.pdf",                   "application/pdf",          "viewer.desktop",     kNoOpener,           false, false, true,  true},
    TOpenCase{"MailLinkWithoutMailer", false, "mailto:?subject=S",            "x-scheme-handler/mailto",  "",                   OpenerEnded(0),      true,  false, false, false},
    TOpenCase{"MailLinkWithMailer",    false, "mailto:?subject=S",            "x-scheme-handler/mailto",  "mailer.desktop",     OpenerEnded(0),      true,  true,  true,  false},
    TOpenCase{"MailerCannotStart",     false, "mailto:?subject=S",            "x-scheme-handler/mailto",  "mailer.desktop",     OpenerEnded(3),      true,  false, true,  false},
    TOpenCase{"WebPageWithoutBrowser", false, "https://www.corvane.example/",  "x-scheme-handler/https",   "",                   OpenerEnded(0),      true,  false, false, false}),
    [](const ::testing::TestParamInfo<TOpenCase>& info) { return std::string(info.param.name); });
// clang-format on

// When the question cannot be asked (no xdg-mime) nor the opener run, the
// launcher decides.
TEST(DesktopPort, WithoutAnAnswerTheLauncherDecides) {
  TRecordedDesktop desktop;
  desktop.Process.Outcome = kNoOpener;
  TTempFolder temp;
  EXPECT_TRUE(desktop.Port.OpenFile(temp.WriteFile("a.pdf", "%PDF-1.4\n").string()));
  desktop.LaunchSucceeds = false;
  EXPECT_FALSE(desktop.Port.OpenUrl("mailto:?subject=S"));
  EXPECT_EQ(desktop.Launched.size(), 2U);
}

// The e-mail: the desktop's mail command fails, and nothing opens mail links
// either: the person is told no mail program could be started, and where
// the file to attach lies.
TEST(DesktopPort, AnEmailNothingCanSendIsSaidWithWhereTheFileLies) {
  TRecordedDesktop desktop;
  desktop.Process.Answers = {TProcessOutcome{true, true, 3, {}}, DesktopHandlerAnswer("")};
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "Corvane was unable to launch an email program.\r\rThe file to attach has been saved as:\r\r"
                "/run/user/1/corvane/CorvaneSystem.cvn");
  TEmailSender sender(desktop.Process, desktop.Port, prompt);
  EXPECT_EQ(sender.SendEmail(EmailSystemList("/run/user/1/corvane/CorvaneSystem.cvn")), kEmailCodeNoProgram);
  ASSERT_EQ(desktop.Process.ArgumentLists.size(), 2U);
  // The mail command was given no recipient, only what it needs.
  EXPECT_EQ(desktop.Process.Programs[0], "xdg-email");
  EXPECT_EQ(desktop.Process.ArgumentLists[0].back(), "/run/user/1/corvane/CorvaneSystem.cvn");
  EXPECT_EQ(desktop.Process.ArgumentLists[1],
            (std::vector<std::string>{"query", "default", "x-scheme-handler/mailto"}));
  EXPECT_TRUE(desktop.Launched.empty());
}

// Through the main window: with no PDF viewer on the desktop, or one named
// for PDF files that cannot be started, the drawing and the guides say that
// PDF files cannot be viewed and where the file is.
struct TViewerCase {
  const char* name;
  std::vector<TProcessOutcome> answers;  // the desktop's answer, then its opener's
};

std::ostream& operator<<(std::ostream& os, const TViewerCase& c) { return os << c.name; }

class DesktopWithoutViewer : public FormTest, public ::testing::WithParamInterface<TViewerCase> {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    recorded_.Process.Answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    desktopPort_ = &recorded_.Port;
  }
  TRecordedDesktop recorded_;
};

TEST_P(DesktopWithoutViewer, TheSystemDrawingIsSaidNotViewableWithItsFile) {
  const TWorkFolderScope work(temp_.Path() / "run");
  Start();
  std::string shown;
  prompt_.OnAsk = [&shown](const std::string& text) { shown = text; };
  prompt_.ExpectContaining(kInformation, "PDF files cannot be viewed.");
  Form().Pdf().CreatePDFSystemDrawingClick();
  EXPECT_TRUE(prompt_.AllAnswered());
  const std::vector<fs::path> written = ListFilesSorted(work.Folder(), ".pdf");
  ASSERT_EQ(written.size(), 1U);
  EXPECT_EQ(shown, PdfCannotBeViewedMessage(written[0].string()));
  EXPECT_TRUE(recorded_.Launched.empty());
}

TEST_P(DesktopWithoutViewer, F1SaysTheGuideCannotBeViewed) {
  Start();
  const fs::path guide = ShippedData() / "Documents" / GuideDocument(TGuide::QuickStartGuide).FileName;
  prompt_.Expect(kInformation, PdfCannotBeViewedMessage(guide.string()));
  Action("Contents1")->trigger();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(recorded_.Launched.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopWithoutViewer,
    ::testing::Values(TViewerCase{"NoneNamed", {DesktopHandlerAnswer("")}},
                      TViewerCase{"NamedCannotStart", {DesktopHandlerAnswer("gone.desktop"), OpenerEnded(4)}}),
    [](const ::testing::TestParamInfo<TViewerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::testing
