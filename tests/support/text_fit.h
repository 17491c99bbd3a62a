// Whether every text of a window shows whole in the place the window gives
// it, at the program's fonts: labels, buttons, check boxes, box titles and
// list items. Window tests walk a shown window with it.
#pragma once

#include <QRect>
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
  int Checked = 0;                // texts looked at
  std::vector<std::string> Cut;  // "objectName \"text\"" of each text shown cut
};

// Walks every visible label, button, check box, box title and list item of
// `window` and its children.
TTextFitReport CheckTextsFit(const QWidget& window);

}  // namespace corvane::testing
