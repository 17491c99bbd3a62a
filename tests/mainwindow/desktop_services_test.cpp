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

struct TOpenCase {
  const char* name;
  bool file;            // a file of the given name, else a link
  const char* target;   // the file name or the link
  const char* asked;    // the type the desktop is asked about
  const char* handler;  // its answer: the program that opens it, or none
  bool launchSucceeds;  // what the launcher says
  bool opened;          // the port's answer
  bool launched;        // whether it was handed to the launcher
};

std::ostream& operator<<(std::ostream& os, const TOpenCase& c) { return os << c.name; }

class DesktopOpens : public ::testing::TestWithParam<TOpenCase> {};

TEST_P(DesktopOpens, OnlyWhatAProgramOpens) {
  const TOpenCase& c = GetParam();
  TRecordedDesktop desktop;
  desktop.Process.Outcome = DesktopHandlerAnswer(c.handler);
  desktop.LaunchSucceeds = c.launchSucceeds;
  TTempFolder temp;
  const std::string target = c.file ? temp.WriteFile(c.target, "%PDF-1.4\n").string() : std::string(c.target);
  EXPECT_EQ(c.file ? desktop.Port.OpenFile(target) : desktop.Port.OpenUrl(target), c.opened);
  ASSERT_EQ(desktop.Process.Programs, std::vector<std::string>{"xdg-mime"});
  EXPECT_EQ(desktop.Process.ArgumentLists[0], (std::vector<std::string>{"query", "default", c.asked}));
  EXPECT_EQ(desktop.Launched.size(), c.launched ? 1U : 0U);
  if (c.launched && c.file) {
    EXPECT_EQ(desktop.Launched[0], QUrl::fromLocalFile(target.c_str()).toString().toStdString());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DesktopOpens,
                         ::testing::Values(TOpenCase{"PdfWithoutViewer", true, "Report.pdf", "application/pdf", "",
                                                     true, false, false},
                                           TOpenCase{"PdfWithViewer", true, "Report.pdf", "application/pdf",
                                                     "org.viewer.desktop", true, true, true},
                                           TOpenCase{"PdfWhoseLaunchFails", true, "Report.pdf", "application/pdf",
                                                     "viewer.desktop", false, false, true},
                                           TOpenCase{"MailLinkWithoutMailer", false, "mailto:?subject=S",
                                                     "x-scheme-handler/mailto", "", true, false, false},
                                           TOpenCase{"MailLinkWithMailer", false, "mailto:?subject=S",
                                                     "x-scheme-handler/mailto", "mailer.desktop", true, true, true},
                                           TOpenCase{"WebPageWithoutBrowser", false, "https://www.corvane.example/",
                                                     "x-scheme-handler/https", "", true, false, false}),
                         [](const ::testing::TestParamInfo<TOpenCase>& info) { return std::string(info.param.name); });

// When the question cannot be asked (no xdg-mime), the launcher decides.
TEST(DesktopPort, WithoutAnAnswerTheLauncherDecides) {
  TRecordedDesktop desktop;
  desktop.Process.Outcome = TProcessOutcome{false, false, -1, {}};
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

// Through the main window: with no PDF viewer on the desktop, the drawing
// and the guides say that PDF files cannot be viewed and where the file is.
class DesktopWithoutViewer : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    recorded_.Process.Outcome = DesktopHandlerAnswer("");
    desktopPort_ = &recorded_.Port;
  }
  TRecordedDesktop recorded_;
};

TEST_F(DesktopWithoutViewer, TheSystemDrawingIsSaidNotViewableWithItsFile) {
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

TEST_F(DesktopWithoutViewer, F1SaysTheGuideCannotBeViewed) {
  Start();
  const fs::path guide = ShippedData() / "Documents" / GuideDocument(TGuide::QuickStartGuide).FileName;
  prompt_.Expect(kInformation, PdfCannotBeViewedMessage(guide.string()));
  Action("Contents1")->trigger();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(recorded_.Launched.empty());
}

}  // namespace
}  // namespace corvane::testing
