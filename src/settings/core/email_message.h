#pragma once

// Handing a message with attached files to the person's mail program: first
// through the desktop's "xdg-email", which opens a compose window with the
// attachments in place; when that cannot be done, through a "mailto:" link,
// whose text then says where the files lie. Each outcome has its code and
// message box.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engineering/process_port.h"
#include "engineering/seams.h"

namespace corvane {

inline constexpr const char* kEmailProgram = "xdg-email";
// The compose window or the mailto link was opened: no box.
inline constexpr int kEmailCodeOpened = 9001;
// Neither road could start a mail program.
inline constexpr int kEmailCodeNoProgram = 9002;

// The message as the name=value list gives it: "to", "subject", "body",
// "bodymailto" and "attachment0", "attachment1" ... (counting stops at the
// first missing number).
struct TEmailMessage {
  std::string To;
  std::string Subject;
  std::string Body;
  std::string BodyMailto;
  std::vector<std::string> Attachments;
};
TEmailMessage EmailMessageFromList(const std::vector<std::pair<std::string, std::string>>& List);

// The arguments of xdg-email: --subject, --body (line breaks as line feeds),
// an --attach per file, then the recipient when there is one.
std::vector<std::string> EmailProgramArguments(const TEmailMessage& Message);

// The text's bytes percent-encoded for a mailto link: letters, digits and
// "-._~" as they are, a line break (carriage return, line feed or both) as
// "%0D%0A", every other byte as %XX. KeepAt keeps "@" (the recipient).
std::string MailtoEncode(const std::string& Text, bool KeepAt = false);

// The mailto link: "mailto:" + recipient + "?subject=" + subject + "&body=" +
// body, all three encoded. With attachments the body starts with the note
// that tells the person to attach them and where each file lies.
std::string MailtoLink(const TEmailMessage& Message);

// The box of a code: none (DlgType unset, Text empty) for 9001. When no mail
// program could be started, the box goes on to say where the files to attach
// were saved, so that the person can attach them by hand.
struct TEmailOutcomeBox {
  std::string Caption;
  TMsgDlgType DlgType = TMsgDlgType::mtInformation;
  std::string Text;
};
TEmailOutcomeBox EmailOutcomeBox(int Code, const std::vector<std::string>& Attachments = {});

// The whole sending: xdg-email through Process; when it cannot be started or
// ends with a status other than 0 (or is still running after the wait, which
// counts as opened), the mailto link through OpenUrl (which is false when
// nothing on the desktop opens mailto links); the code of the outcome, its
// box shown through Prompt.
int SendEmailMessage(const std::vector<std::pair<std::string, std::string>>& List, IProcessPort& Process,
                     const std::function<bool(const std::string&)>& OpenUrl, IPrompt& Prompt);

}  // namespace corvane
