/*
 * Builds the text of a file-not-read box from the caller's message, the file and the reason,
 * leaving out the file's own line when the message or the reason already holds its path.
 */
#include "engineering/file_not_read.h"

namespace corvane {
namespace {

// What brings the text after the message to a new paragraph.
std::string_view ParagraphBreakAfter(std::string_view message) {
  if (message.ends_with("\r\r") || message.ends_with("\r \r")) return "";
  if (message.ends_with("\r") || message.ends_with("\r ")) return "\r";
  return "\r\r";
}

}  // namespace

std::string FileNotReadMessage(std::string_view Message, const std::filesystem::path& File, std::string_view Reason,
                               TReasonPlace Place) {
  const std::string file = File.string();
  // An empty path counts as named, so no empty line is added for it and the reason directly
  // follows the message's paragraph break.
  const bool fileNamed = file.empty() || Message.find(file) != std::string_view::npos;
  const bool reasonNamesFile = !file.empty() && Reason.find(file) != std::string_view::npos;
  std::string text(Message);
  if (!fileNamed && !reasonNamesFile) {
    text.append(ParagraphBreakAfter(Message)).append(file);
    if (Reason.empty()) return text;
    return text.append(Place == TReasonPlace::NextLine ? "\r" : "\r\r").append(Reason);
  }
  if (Reason.empty()) return text;
  return text.append(ParagraphBreakAfter(Message)).append(Reason);
}

}  // namespace corvane
