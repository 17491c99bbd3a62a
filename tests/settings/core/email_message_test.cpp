// Sending a message through the desktop's mail program, the mailto link that
// stands in when that cannot be started, and the boxes of the outcomes.

#include "settings/core/email_message.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/recording_process.h"

namespace corvane {
namespace {

using testing::TRecordingProcess;

// Answers each question with OK at once and keeps the request, so a test can check the wording of
// a box, or that none was shown, without a window.
class TRecordingPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override {
    Requests.push_back(request);
    return TModalResult::mrOk;
  }
  std::vector<TPromptRequest> Requests;
};

struct TSend {
  TRecordingProcess Process;
  TRecordingPrompt Prompt;
  std::vector<std::string> Urls;
  bool UrlOpens = true;
  int Send(const std::vector<std::pair<std::string, std::string>>& list) {
    return SendEmailMessage(
        list, Process,
        [this](const std::string& url) {
          Urls.push_back(url);
          return UrlOpens;
        },
        Prompt);
  }
};

// The list carries two bodies: "body" goes to the mail program and "bodymailto" into the link.
// Attachments are numbered from 0, and line breaks are single carriage returns.
const std::vector<std::pair<std::string, std::string>> kOneFile = {
    {"to", "a.b@example.org"},      {"subject", "Corvane System: Main.cvn"}, {"body", "Line one\rLine two\r\r"},
    {"bodymailto", "Hello\rthere"}, {"attachment0", "/tmp/work/Main.cvn"},
};

TEST(EmailMessage, TheDesktopsMailProgramGetsSubjectBodyAttachmentAndRecipient) {
  TSend send;
  EXPECT_EQ(send.Send(kOneFile), kEmailCodeOpened);
  ASSERT_EQ(send.Process.Programs, std::vector<std::string>{"xdg-email"});
  // Carriage returns in the body become line feeds for the program. The recipient comes last and
  // has no option name before it.
  EXPECT_EQ(send.Process.ArgumentLists[0],
            (std::vector<std::string>{"--subject", "Corvane System: Main.cvn", "--body", "Line one\nLine two\n\n",
                                      "--attach", "/tmp/work/Main.cvn", "a.b@example.org"}));
  EXPECT_TRUE(send.Urls.empty());
  EXPECT_TRUE(send.Prompt.Requests.empty());
}

// Attachments are collected by counting up from 0 until a number is missing. Number 2 is absent
// here, so number 3 is not reached. An absent body is still passed, as an empty argument.
TEST(EmailMessage, NoRecipientLeavesItOutAndStopsAtTheFirstMissingAttachment) {
  const TEmailMessage message = EmailMessageFromList(
      {{"subject", "S"}, {"attachment0", "/a/x"}, {"attachment1", "/a/y"}, {"attachment3", "/a/z"}});
  EXPECT_EQ(message.Attachments, (std::vector<std::string>{"/a/x", "/a/y"}));
  EXPECT_EQ(EmailProgramArguments(message),
            (std::vector<std::string>{"--subject", "S", "--body", "", "--attach", "/a/x", "--attach", "/a/y"}));
}

TEST(EmailMessage, AProgramStillRunningAfterTheWaitCountsAsOpened) {
  TSend send;
  // The first two flags say whether the program started and whether it finished, and the number
  // after them is its exit code. Started but not finished counts as success, so no link is tried.
  send.Process.Outcome = {true, false, -1, {}};
  EXPECT_EQ(send.Send(kOneFile), kEmailCodeOpened);
  EXPECT_TRUE(send.Urls.empty());
}

// The rule of 104 hyphens frames the note in the link; hyphens appear in the encoded body
// unchanged.
std::string Rule() { return std::string(104, '-'); }

TEST(EmailMessage, WithoutTheProgramOneAttachmentGivesTheSingularNoteInTheMailtoLink) {
  TSend send;
  send.Process.Outcome = {false, false, -1, {}};
  EXPECT_EQ(send.Send(kOneFile), kEmailCodeOpened);
  ASSERT_EQ(send.Urls.size(), 1u);
  const std::string br = "%0D%0A";
  // The link cannot carry the file, so a note goes above the body and names it, with the path
  // split into file name and directory. Each line break is encoded as the pair %0D%0A, including
  // the single carriage return between "Hello" and "there".
  const std::string body = Rule() + br + "Corvane%20was%20unable%20to%20automatically%20add%20the%20attachment." + br +
                           "Please%20add%20the%20attachment%20to%20the%20e-mail%20and%20then%20delete%20this%20text." +
                           br + br + "The%20attachment%20has%20been%20saved%20as%20follows%3A" + br + br +
                           "Filename%3A%20Main.cvn" + br + "Directory%3A%20%2Ftmp%2Fwork" + br + Rule() + br + br + br +
                           br + "Hello" + br + "there";
  EXPECT_EQ(send.Urls[0], "mailto:a.b@example.org?subject=Corvane%20System%3A%20Main.cvn&body=" + body);
  EXPECT_TRUE(send.Prompt.Requests.empty());
}

TEST(EmailMessage, AProgramThatFailsGivesThePluralNoteWithThreeFilenameAndDirectoryPairs) {
  TSend send;
  // Here the program starts and finishes but returns 3, and a nonzero exit code leads to the link
  // just as a failed start does.
  send.Process.Outcome = {true, true, 3, {}};
  send.Send({{"to", ""},
             {"subject", "Pictures"},
             {"bodymailto", "x"},
             {"attachment0", "/w/a.jpg"},
             {"attachment1", "/w/b.jpg"},
             {"attachment2", "/v/c.cvn"}});
  ASSERT_EQ(send.Urls.size(), 1u);
  const std::string& url = send.Urls[0];
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  // With an empty recipient the question mark follows "mailto:" directly.
  EXPECT_EQ(url.rfind("mailto:?subject=Pictures&body=", 0), 0u) << url;
  EXPECT_NE(url.find("automatically%20add%20the%20attachments."), std::string::npos);
  EXPECT_NE(url.find("The%20attachments%20have%20been%20saved%20as%20follows%3A"), std::string::npos);
  // Each file keeps its own directory: the first two lie in /w and the third in /v.
  for (const std::string pair :
       {"Filename%3A%20a.jpg%0D%0ADirectory%3A%20%2Fw", "Filename%3A%20b.jpg%0D%0ADirectory%3A%20%2Fw",
        "Filename%3A%20c.cvn%0D%0ADirectory%3A%20%2Fv"})
    EXPECT_NE(url.find(pair), std::string::npos) << pair;
}

TEST(EmailMessage, AmpersandAndHashInRecipientAndSubjectAreEncodedAndCutNothing) {
  TEmailMessage message;
  message.To = "r&d#1@example.org";
  message.Subject = "Tanks & pumps #2?";
  message.BodyMailto = "a&b";
  // In a link an ampersand starts the next field and a hash sign ends the query, so both must be
  // encoded inside the values. The at sign of the address stays as it is.
  EXPECT_EQ(MailtoLink(message), "mailto:r%26d%231@example.org?subject=Tanks%20%26%20pumps%20%232%3F&body=a%26b");
}

TEST(EmailMessage, BothRoadsRefusedTellThePersonNoMailProgramCouldBeLaunched) {
  TSend send;
  // The program does not start and the link is refused as well. Only then does a box appear, and
  // the returned code tells the caller that nothing was opened.
  send.Process.Outcome = {false, false, -1, {}};
  send.UrlOpens = false;
  EXPECT_EQ(send.Send(kOneFile), kEmailCodeNoProgram);
  ASSERT_EQ(send.Prompt.Requests.size(), 1u);
  EXPECT_EQ(send.Prompt.Requests[0].Text,
            "Corvane was unable to launch an email program.\r\rThe file to attach has been saved as:\r\r"
            "/tmp/work/Main.cvn");
  EXPECT_EQ(send.Prompt.Requests[0].Caption, "Confirmation");
  EXPECT_EQ(send.Prompt.Requests[0].DlgType, TMsgDlgType::mtInformation);
}

TEST(EmailMessage, WithNoRoadTheBoxListsEveryFileToAttach) {
  // Two files switch the sentence to the plural and are listed one to a line. Without a file list,
  // as in the second check, the text ends after its first sentence.
  EXPECT_EQ(EmailOutcomeBox(kEmailCodeNoProgram, {"/w/a.jpg", "/w/S.cvn"}).Text,
            "Corvane was unable to launch an email program.\r\rThe files to attach have been saved as:\r\r"
            "/w/a.jpg\r/w/S.cvn");
  EXPECT_EQ(EmailOutcomeBox(kEmailCodeNoProgram).Text, "Corvane was unable to launch an email program.");
}

// TextStart is compared with the beginning of the text only, so a row need not spell out a long
// message in full.
struct TBoxCase {
  int Code;
  const char* Caption;
  const char* TextStart;
};

class EmailOutcomeBoxTest : public ::testing::TestWithParam<TBoxCase> {};

TEST_P(EmailOutcomeBoxTest, EachCodeHasItsBox) {
  const TEmailOutcomeBox box = EmailOutcomeBox(GetParam().Code);
  EXPECT_EQ(box.Caption, GetParam().Caption);
  EXPECT_EQ(box.Text.rfind(GetParam().TextStart, 0), 0u) << box.Text;
}

// The codes 1001 and 4 share the text for an unknown error. A cancelled send, code 1, is captioned
// as a confirmation and not as an error.
INSTANTIATE_TEST_SUITE_P(
    Codes, EmailOutcomeBoxTest,
    ::testing::Values(TBoxCase{0, "Confirmation", "Successfully sent the message."},
                      TBoxCase{1, "Confirmation", "The user canceled the process; no message was sent."},
                      TBoxCase{11, "Error", "The specified attachment was not found; no message was sent."},
                      TBoxCase{28, "Error", "The specified attachment was too large.\r\rNo message was sent.\r\r"},
                      TBoxCase{9001, "", ""}, TBoxCase{1001, "Error", "Send Mail failed with an unknown error code."},
                      TBoxCase{4, "Error", "Send Mail failed with an unknown error code."}));

}  // namespace
}  // namespace corvane
