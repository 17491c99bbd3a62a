#pragma once

// The free-text dialog's rules without its window: the colour, size and
// style lists, the angle as typed, grid alignment, and what closing the
// dialog does to the network's free text.

#include <array>
#include <string>
#include <vector>

#include "engineering/canvas.h"
#include "items/free_text.h"
#include "network/network.h"

namespace corvane {

inline constexpr int kFreeTextMaxCharacters = 25000;
// A text aligned to the grid on the left stands this many drawing units right
// of the grid line.
inline constexpr int kFreeTextLeftGridOffset = 3;

struct TFreeTextColorEntry {
  const char* Name;
  TColor Color;
};
inline constexpr std::array<TFreeTextColorEntry, 6> kFreeTextColors = {{{"Black", 0x000000},
                                                                        {"Gray", 0x808080},
                                                                        {"Blue", 0xFF0000},
                                                                        {"Green", 0x008000},
                                                                        {"Red", 0x0000FF},
                                                                        {"Purple", 0x800080}}};
// The sizes in points are kFreeTextSizes; 48 is listed last, so a text of
// that size opens with it and keeps it.
inline constexpr std::array<const char*, 6> kFreeTextStyleNames = {"Normal", "Italic",      "Underlined",
                                                                   "Bold",   "Bold Italic", "Bold Under."};
// The size a text gets when no size is chosen.
inline constexpr int kFreeTextSizeWhenNoneChosen = 8;

// The list entry of a colour; -1 for a colour not listed.
int FreeTextColorIndex(TColor Color);
// The list entry of a size; 0 ("7") for a size not listed.
int FreeTextSizeIndex(int Size);
// The size of a list entry; 8 for no entry.
int FreeTextSizeOfIndex(int Index);
// The list entry of a style; 0 ("Normal") for any style not listed.
int FreeTextStyleIndex(const TFontStyles& Style);
TFontStyles FreeTextStyleOfIndex(int Index);

// The angle of the typed text: an integer (0 when it does not read), reduced
// modulo 360 keeping its sign when it is 360 or more or negative (370 gives
// 10, -400 gives -40, -30 stays -30).
int FreeTextAngleFromText(const std::string& Text);

// True when the text holds nothing but blanks and line breaks.
bool FreeTextIsBlank(const std::string& Text);
bool FreeTextIsBlank(const std::vector<std::string>& Lines);
// The lines of a text field (split at line feeds).
std::vector<std::string> FreeTextLines(const std::string& Text);
std::string FreeTextJoined(const std::vector<std::string>& Lines);

// Whether the text stands aligned to the drawing grid (isometric when the
// network's configuration draws isometrically): on the left when x is the
// snapped x + 3, at the top when y is the snapped y.
void FreeTextGridAlignment(const TNetwork& Network, const TFreeText& Text, bool& Left, bool& Top);

// What the dialog hands back when it closes.
struct TFreeTextEdit {
  std::string Text;
  int ColorIndex = -1;  // -1: the colour is kept
  int SizeIndex = -1;
  int StyleIndex = 0;
  std::string AngleText;
  bool LeftAlign = false;
  bool TopAlign = false;
  bool Keep = true;        // false after Delete
  bool Cancelled = false;  // true after Cancel
};

// Applies the closed dialog to free text Id of the network: kept texts take
// the fields (aligned to the grid as ticked), a blank text or Delete removes
// it, Cancel removes only a text that was blank at opening. True when the
// free text was written or removed.
bool ApplyFreeTextEdit(TNetwork& Network, int Id, bool WasBlank, const TFreeTextEdit& Edit);

}  // namespace corvane
