// Whether every text of a window shows whole in the place the window gives
// it, at the program's fonts: labels, buttons, check boxes, box titles and
// list items. Window tests walk a shown window with it.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

class QComboBox;
class QFont;
class QWidget;

namespace corvane::testing {

// Whether `text` set in `font` inside `area` (broken between words where
// `wrap`) stays inside it; with `mnemonic` a doubled ampersand shows as one.
bool TextFits(const QFont& font, const QRect& area, const QString& text, bool wrap, bool mnemonic);

// The width a closed list gives the text of its current item.
int ListTextWidth(const QComboBox& list);

struct TTextFitReport {
  int Checked = 0;               // texts looked at
  std::vector<std::string> Cut;  // "objectName \"text\"" of each text shown cut
};

// The work areas the windows must fit: a small laptop screen and the screen
// the screenshots are taken on, each less a task bar of 40 pixels.
inline constexpr QSize kSmallWorkArea{1366, 728};
inline constexpr QSize kLargeWorkArea{1920, 1160};

// Whether `window`, with a title bar and frame a window manager adds
// (30 pixels above, 4 on the other sides), fits into `workArea`.
bool WindowFitsWorkArea(const QWidget& window, QSize workArea);

// Walks every visible label, button, check box, box title and list item of
// `window` and its children.
TTextFitReport CheckTextsFit(const QWidget& window);

}  // namespace corvane::testing
