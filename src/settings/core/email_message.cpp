/*
 * Turns a list of name and value pairs into an e-mail, offers it to the desktop's mail program
 * and, if that fails, opens a mailto link instead. SendEmailMessage drives it: the list becomes a
 * TEmailMessage, which is rendered either as program arguments or as an encoded link, and the
 * resulting code selects the box shown to the user. The two routes use different texts: the
 * program gets Body and the attachments as files, the link gets BodyMailto, preceded by a note
 * asking the user to attach the files by hand. No state is kept between calls.
 */
#include "settings/core/email_message.h"

#include <filesystem>
#include <map>

namespace corvane {
namespace {

const std::string kNoteRule(104, '-');

// The first pair with exactly this name wins, so later duplicates are ignored. An absent name and
// an empty value both return an empty string; only found tells them apart.
std::string ValueOf(const std::vector<std::pair<std::string, std::string>>& list, const std::string& name,
                    bool& found) {
  for (const auto& [key, value] : list) {
    if (key == name) {
      found = true;
      return value;
    }
  }
  found = false;
  return std::string();
}

// Line breaks of any kind as line feeds.
std::string WithLineFeeds(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // A "\r\n" pair counts as one break: "a\r\nb" gives "a\nb", while "a\r\rb" keeps its blank
      // line.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The note put before the text of a mailto message, lines ending with '\r'.
std::string AttachmentNote(const std::vector<std::string>& attachments) {
  // An empty list would take the plural wording, but MailtoLink asks for the note only when there
  // are attachments.
  const bool one = attachments.size() == 1;
  std::string note = kNoteRule + "\r";
  if (one) {
    note += "Corvane was unable to automatically add the attachment.\r";
    note += "Please add the attachment to the e-mail and then delete this text.\r\r";
    note += "The attachment has been saved as follows:\r";
  } else {
    note += "Corvane was unable to automatically add the attachments.\r";
    note += "Please add the attachments to the e-mail and then delete this text.\r\r";
    note += "The attachments have been saved as follows:\r";
  }
  for (const std::string& attachment : attachments) {
    const std::filesystem::path path(attachment);
    // Trailing slashes are dropped down to a single character, so a file in the root directory
    // still shows "/".
    std::string folder = path.parent_path().string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    note += "\rFilename: " + path.filename().string() + "\r";
    note += "Directory: " + folder + "\r";
  }
  note += kNoteRule + "\r\r";
  return note;
}

// Where the files to attach lie, for a box: nothing without files.
std::string AttachmentsSavedText(const std::vector<std::string>& attachments) {
  // The text is appended to a finished sentence, hence the leading breaks below and the empty
  // result that leaves the sentence alone.
  if (attachments.empty()) return std::string();
  std::string text = attachments.size() == 1 ? "\r\rThe file to attach has been saved as:\r"
                                             : "\r\rThe files to attach have been saved as:\r";
  for (const std::string& attachment : attachments) text += "\r" + attachment;
  return text;
}

}  // namespace

TEmailMessage EmailMessageFromList(const std::vector<std::pair<std::string, std::string>>& List) {
  TEmailMessage message;
  bool found = false;
  message.To = ValueOf(List, "to", found);
  message.Subject = ValueOf(List, "subject", found);
  message.Body = ValueOf(List, "body", found);
  message.BodyMailto = ValueOf(List, "bodymailto", found);
  // Attachments are numbered from 0 without gaps: with "attachment0" and "attachment2" only the
  // first is taken. The end is recognised by found, not by an empty value, so an empty entry does
  // not stop the loop.
  for (int i = 0;; ++i) {
    const std::string attachment = ValueOf(List, "attachment" + std::to_string(i), found);
    if (!found) break;
    message.Attachments.push_back(attachment);
  }
  return message;
}

std::vector<std::string> EmailProgramArguments(const TEmailMessage& Message) {
  // Each option and its value are separate arguments, so spaces and quotes in the subject or body
  // need no quoting here.
  std::vector<std::string> arguments = {"--subject", Message.Subject, "--body", WithLineFeeds(Message.Body)};
  for (const std::string& attachment : Message.Attachments) {
    arguments.push_back("--attach");
    arguments.push_back(attachment);
  }
  // The recipient goes last, without an option name, and is left out when empty so that the
  // program gets no blank argument.
  if (!Message.To.empty()) arguments.push_back(Message.To);
  return arguments;
}

// Percent-encodes every byte except letters, digits and "-._~"; KeepAt also spares "@", for the
// address part of a link. A space becomes "%20", and "&" becomes "%26", so it cannot end a field
// of the query.
std::string MailtoEncode(const std::string& Text, bool KeepAt) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    // Unsigned, because a negative char would make the shift below index kHex out of range. Byte
    // 0xE9 gives 14 and 9, hence "%E9"; UTF-8 characters are encoded byte by byte.
    const auto c = static_cast<unsigned char>(Text[i]);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || (KeepAt && c == '@');
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == '\r' || c == '\n') {
      // Each line break, whichever form it has, is written as CR LF; the next line skips the
      // second half of a "\r\n" so it is not doubled.
      out += "%0D%0A";
      if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string MailtoLink(const TEmailMessage& Message) {
  std::string body = Message.BodyMailto;
  // The note is joined before encoding, so its '\r' line ends become "%0D%0A" together with those
  // of the body.
  if (!Message.Attachments.empty()) body = AttachmentNote(Message.Attachments) + "\r\r" + body;
  return "mailto:" + MailtoEncode(Message.To, true) + "?subject=" + MailtoEncode(Message.Subject) +
         "&body=" + MailtoEncode(body);
}

TEmailOutcomeBox EmailOutcomeBox(int Code, const std::vector<std::string>& Attachments) {
  // The codes of a compose window that reports its own outcome. The desktop's
  // program reports none of them, so only 9001, 9002 and unknown codes occur;
  // the table is kept whole for a mail program that does.
  static const std::map<int, std::string> kErrors = {
      {2, "One or more unspecified errors occurred; no message was sent."},
      {3,
       "There was no default logon, and the user failed to log on successfully when the logon dialog box was "
       "displayed. No message was sent."},
      {5, "There was insufficient memory to proceed. No message was sent."},
      {9, "There were too many file attachments; no message was sent."},
      {10, "There were too many recipients; no message was sent."},
      {11, "The specified attachment was not found; no message was sent."},
      {12, "The specified attachment could not be opened; no message was sent."},
      {14, "A recipient did not appear in the address list; no message was sent."},
      {15, "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was sent."},
      {18, "The text in the message was too large to sent; the message was not sent."},
      {21,
       "A recipient matched more than one of the recipient descriptor structures and MAPI_DIALOG was not set. No "
       "message was sent."},
      {28,
       "The specified attachment was too large.\r\rNo message was sent.\r\rCheck that your email client does not "
       "have a maximum attachment size specified that is too small.\r\rIf you are using Microsoft Outlook then "
       "check the value of the Registry Key \"MaximumAttachmentSize\".\r\rUse Windows RegEdit and look for the key "
       "in either \r\rHKEY_CURRENT_USER\\Software\\Microsoft\\Office<x.0>\\Outlook\\Preferences\r\ror\r\r"
       "HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\ x.0 \\Outlook\\Preferences\r\rModifying the "
       "value of the key MaximumAttachmentSize to a value of 2147483647 will allow the sending of attachment files "
       "up to 2Gb in size.\r\r"},
  };
  TEmailOutcomeBox box;
  switch (Code) {
    case 0:
      return {"Confirmation", TMsgDlgType::mtInformation, "Successfully sent the message."};
    case 1:
      return {"Confirmation", TMsgDlgType::mtInformation, "The user canceled the process; no message was sent."};
    case kEmailCodeOpened:
      // The box stays as constructed, and SendEmailMessage asks nothing when its text is empty: an
      // opened mail window needs no confirmation.
      return box;
    case kEmailCodeNoProgram:
      return {"Confirmation", TMsgDlgType::mtInformation,
              "Corvane was unable to launch an email program." + AttachmentsSavedText(Attachments)};
    default:
      break;
  }
  // Codes not handled above are errors: 5 finds the memory message, while 4 is not in the table
  // and gets the general text.
  const auto error = kErrors.find(Code);
  return {"Error", TMsgDlgType::mtError,
          error != kErrors.end() ? error->second : "Send Mail failed with an unknown error code."};
}

int SendEmailMessage(const std::vector<std::pair<std::string, std::string>>& List, IProcessPort& Process,
                     const std::function<bool(const std::string&)>& OpenUrl, IPrompt& Prompt) {
  const TEmailMessage message = EmailMessageFromList(List);
  // Failure is assumed until one of the two routes succeeds.
  int code = kEmailCodeNoProgram;
  const TProcessOutcome outcome = Process.Run(kEmailProgram, EmailProgramArguments(message));
  // A program still running has no exit status to judge, so having started is enough; one that has
  // ended must have returned 0. Otherwise the link is tried, provided OpenUrl holds a function,
  // since calling an empty std::function throws.
  if (outcome.Started && (!outcome.Finished || outcome.ExitStatus == 0)) {
    code = kEmailCodeOpened;
  } else if (OpenUrl && OpenUrl(MailtoLink(message))) {
    code = kEmailCodeOpened;
  }
  const TEmailOutcomeBox box = EmailOutcomeBox(code, message.Attachments);
  if (!box.Text.empty()) {
    TPromptRequest request;
    request.DlgType = box.DlgType;
    request.Caption = box.Caption;
    request.Text = box.Text;
    request.Buttons = {TMsgDlgBtn::mbOK};
    Prompt.Ask(request);
  }
  return code;
}

}  // namespace corvane
