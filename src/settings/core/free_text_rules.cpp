/*
 * Converts between the stored properties of a free text and the list entries and typed strings of
 * its dialog, and applies the closed dialog to the network. The Index functions turn a stored
 * value into a list entry and the OfIndex functions lead back, each with its own fallback for
 * values outside the list. ApplyFreeTextEdit brings these together: it first decides whether the
 * text stays, then writes the fields, and aligns the position last.
 */
#include "settings/core/free_text_rules.h"

#include <cstdlib>

namespace corvane {
namespace {

// The positions must match kFreeTextStyleNames, since one index serves both lists: entry 4, with
// the first two flags set, is "Bold Italic".
const std::array<TFontStyles, 6> kStyles = {{
    TFontStyles{},
    TFontStyles{false, true, false, false},
    TFontStyles{false, false, true, false},
    TFontStyles{true, false, false, false},
    TFontStyles{true, true, false, false},
    TFontStyles{true, false, true, false},
}};

// Snaps a copy of the position, so asking about the alignment does not move the text.
void Snapped(const TNetwork& network, int x, int y, int& snappedX, int& snappedY) {
  snappedX = x;
  snappedY = y;
  network.CalcSnapToGridXY(snappedX, snappedY, network.ConfigOptions.IsometricDrawingMode);
}

}  // namespace

int FreeTextColorIndex(TColor Color) {
  for (std::size_t i = 0; i < kFreeTextColors.size(); ++i)
    if (kFreeTextColors[i].Color == Color) return static_cast<int>(i);
  return -1;
}

int FreeTextSizeIndex(int Size) {
  for (std::size_t i = 0; i < kFreeTextSizes.size(); ++i)
    if (kFreeTextSizes[i] == Size) return static_cast<int>(i);
  return 0;
}

int FreeTextSizeOfIndex(int Index) {
  if (Index < 0 || Index >= static_cast<int>(kFreeTextSizes.size())) return kFreeTextSizeWhenNoneChosen;
  return kFreeTextSizes[static_cast<std::size_t>(Index)];
}

int FreeTextStyleIndex(const TFontStyles& Style) {
  for (std::size_t i = 0; i < kStyles.size(); ++i)
    if (kStyles[i] == Style) return static_cast<int>(i);
  return 0;
}

TFontStyles FreeTextStyleOfIndex(int Index) {
  if (Index < 0 || Index >= static_cast<int>(kStyles.size())) return TFontStyles{};
  return kStyles[static_cast<std::size_t>(Index)];
}

int FreeTextAngleFromText(const std::string& Text) {
  // Eleven characters hold a sign and ten digits, which always fit a long long, so the conversion
  // below cannot overflow.
  if (Text.empty() || Text.size() > 11) return 0;
  std::size_t i = Text[0] == '-' ? 1 : 0;
  if (i == Text.size()) return 0;
  // strtoll alone would read "12abc" as 12 and accept leading blanks; this check turns both into
  // 0.
  for (std::size_t k = i; k < Text.size(); ++k)
    if (Text[k] < '0' || Text[k] > '9') return 0;
  const long long value = std::strtoll(Text.c_str(), nullptr, 10);
  // The remainder takes the sign of the dividend, so -725 gives -5 and -720 gives 0.
  if (value >= kFreeTextAngleTurn || value < 0) return static_cast<int>(value % kFreeTextAngleTurn);
  return static_cast<int>(value);
}

bool FreeTextIsBlank(const std::string& Text) { return Text.find_first_not_of(" \t\r\n") == std::string::npos; }

bool FreeTextIsBlank(const std::vector<std::string>& Lines) {
  for (const std::string& line : Lines)
    if (!FreeTextIsBlank(line)) return false;
  return true;
}

std::vector<std::string> FreeTextLines(const std::string& Text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : Text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  // The last line is added even when empty: "a\n" gives "a" and "", and an empty text gives one
  // empty line. FreeTextJoined relies on this to restore the same line feeds.
  lines.push_back(line);
  return lines;
}

std::string FreeTextJoined(const std::vector<std::string>& Lines) {
  std::string text;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += Lines[i];
  }
  return text;
}

void FreeTextGridAlignment(const TNetwork& Network, const TFreeText& Text, bool& Left, bool& Top) {
  int x = 0;
  int y = 0;
  Snapped(Network, Text.x, Text.y, x, y);
  Left = Text.x == x + kFreeTextLeftGridOffset;
  Top = Text.y == y;
}

bool ApplyFreeTextEdit(TNetwork& Network, int Id, bool WasBlank, const TFreeTextEdit& Edit) {
  const bool keep = Edit.Keep && !FreeTextIsBlank(Edit.Text);
  // Cancel is tested before keep, so cancelling with an emptied field does not delete a text that
  // had content at opening.
  if (Edit.Cancelled) {
    if (!WasBlank) return false;
    Network.RemoveFreeText(Id);
    return true;
  }
  if (!keep) {
    Network.RemoveFreeText(Id);
    return true;
  }
  TFreeText& text = Network.GetFreeText(Id);
  text.TextStrings = FreeTextLines(Edit.Text);
  // An index outside the list leaves the colour alone, whereas size falls back to 8 and style to
  // normal.
  if (Edit.ColorIndex >= 0 && Edit.ColorIndex < static_cast<int>(kFreeTextColors.size()))
    text.Color = kFreeTextColors[static_cast<std::size_t>(Edit.ColorIndex)].Color;
  text.Size = FreeTextSizeOfIndex(Edit.SizeIndex);
  text.Style = FreeTextStyleOfIndex(Edit.StyleIndex);
  text.Angle = FreeTextAngleFromText(Edit.AngleText);
  int x = 0;
  int y = 0;
  // Both axes are snapped in one call before either is written, so aligning x cannot influence the
  // y that is used.
  Snapped(Network, text.x, text.y, x, y);
  if (Edit.LeftAlign) text.x = x + kFreeTextLeftGridOffset;
  if (Edit.TopAlign) text.y = y;
  return true;
}

}  // namespace corvane
