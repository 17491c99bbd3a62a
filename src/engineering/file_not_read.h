#pragma once

// The one text of every box that says a file was not read, whichever command
// read it: the command's own message, then the file, then what the reader
// refused. Each route keeps its own words; this puts the file and the
// reason after them the same way everywhere.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane {

// Where the reason stands after the file: on the next line (a short reason,
// "Permission denied"), or after a blank line (a line naming a record's
// field, a paragraph of the reader's).
enum class TReasonPlace : std::uint8_t { NextLine, AfterBlankLine };

// Message, then File, then Reason:
// - a blank line follows the message: "\r\r", only "\r" after a message that
//   ends in a line break ("\r", "\r "), nothing after one that ends in a
//   blank line ("\r\r", "\r \r");
// - the file stands on its own line, unless the message names it already;
// - the reason follows on the next line or after a blank line (Place); a
//   reason that names the file itself (a reading error kept whole, "The file
//   F is empty.") stands in the place of the file;
// - without a reason, the message and the file.
// Reason is what the reader refused: for a reading error, its reason alone
// (ReadErrorReason) or the whole error.
std::string FileNotReadMessage(std::string_view Message, const std::filesystem::path& File, std::string_view Reason,
                               TReasonPlace Place = TReasonPlace::NextLine);

}  // namespace corvane
