#pragma once

// The print dialog's rules without its window: the page counts as typed and
// the texts it shows.

#include <string>

namespace corvane {

inline constexpr int kPrintPageHeadingMaxLength = 100;
inline constexpr const char* kPrintPagesNotValidMessage = "Page wide and page high values are not valid.\r";
inline constexpr const char* kPrintPagesWideMessage = "Page wide value must be between 1 and 9.";
inline constexpr const char* kPrintPagesHighMessage = "Page high value must be between 1 and 9.";
inline constexpr const char* kPrintErrorMessage =
    "Printing error: exception occured during print\r\rIf printing over multiple pages, check your computer and "
    "printer \rhave enough memory to support this operation.\r\r";

// Reads the two page counts; empty with the counts set when both are 1 to 9,
// otherwise the message that says what is wrong.
std::string PrintPagesCheck(const std::string& WideText, const std::string& HighText, int& PagesWide, int& PagesHigh);

// The lines of the dialog's information memo.
const char* const* PrintMemoLines(int& Count);

}  // namespace corvane
