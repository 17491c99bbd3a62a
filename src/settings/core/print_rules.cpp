/*
 * Checks the typed page counts and supplies the memo text. PrintPagesCheck parses both texts with
 * ReadInteger before it tests either range, and writes the caller's counts only once both have
 * passed, so a rejected entry leaves the earlier counts alone.
 */
#include "settings/core/print_rules.h"

#include <charconv>

namespace corvane {
namespace {

// Trims spaces at both ends, then needs the whole remainder to be one integer: " 3 " gives 3,
// while "3a", "2.5" and a number too large for int fail.
bool ReadInteger(const std::string& text, int& value) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  std::size_t end = text.size();
  while (end > start && text[end - 1] == ' ') --end;
  if (start == end) return false;
  const char* first = text.data() + start;
  const char* last = text.data() + end;
  // from_chars takes a minus sign but no plus, so the plus is stepped over here.
  if (*first == '+') ++first;
  const auto [ptr, error] = std::from_chars(first, last, value);
  return error == std::errc() && ptr == last;
}

constexpr const char* kMemoLines[] = {
    "Quick Print: The visible part of image will be printed. ",
    "i.e. the part of the image you see on the screen.",
    "",
    "To print the whole of the drawing, zoom out until all of the ",
    "area you wish to print is visible on the screen.",
    " ",
    "To change the orientation of the print to landscape, ",
    "select 'Page Setup' and choose the appropriate settings.",
    "",
    "The visible area will be scaled to fit on 1 page unless the ",
    "scale to fit parameters are changed (printing over multiple",
    "pages may not be possible with all computer systems).",
    "",
    "Note: You can also create a PDF of the drawing for high ",
    "resolution printing.",
};

}  // namespace

std::string PrintPagesCheck(const std::string& WideText, const std::string& HighText, int& PagesWide, int& PagesHigh) {
  int wide = 0;
  int high = 0;
  if (!ReadInteger(WideText, wide) || !ReadInteger(HighText, high)) return kPrintPagesNotValidMessage;
  if (wide < 1 || wide > 9) return kPrintPagesWideMessage;
  if (high < 1 || high > 9) return kPrintPagesHighMessage;
  PagesWide = wide;
  PagesHigh = high;
  return std::string();
}

const char* const* PrintMemoLines(int& Count) {
  // Taken from the array itself, so the count follows when lines are added or removed.
  Count = static_cast<int>(sizeof(kMemoLines) / sizeof(kMemoLines[0]));
  return kMemoLines;
}

}  // namespace corvane
