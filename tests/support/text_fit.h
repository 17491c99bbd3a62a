// Whether every text of a window shows whole in the place the window gives
// it, at the program's fonts: labels, buttons, check boxes, box titles and
// list items, and that no control lies over part of another; on request also
// the headings and cells of tables and the items of lists, and texts that
// another control covers or runs into.
// Window tests walk a shown window with it.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

class QComboBox;
class QFont;
class QTableWidget;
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

// What the walk looks at beyond the labels, buttons, check boxes, box titles
// and closed lists it always checks.
struct TTextFitChecks {
  // Every heading and cell of a table (each row that is not hidden, also
  // those scrolled out of sight) and every item of a list fits its place; a
  // table's columns fit its view.
  bool Tables = false;
  // No text runs into another text, and no control covers part of one.
  bool Overlaps = false;
  // The text of every input field shows whole.
  bool Fields = false;
  // No control lies over part of another that shares its parent, save a
  // panel that paints its whole area over what it hides whole, or a panel
  // placed by hand over the controls the window lays out.
  bool SiblingsApart = true;
};
inline constexpr TTextFitChecks kEveryTextCheck{true, true, true, true};

// The work areas the windows must fit: a small laptop screen and the screen
// the screenshots are taken on, each less a task bar of 40 pixels.
inline constexpr QSize kSmallWorkArea{1366, 728};
inline constexpr QSize kLargeWorkArea{1920, 1160};

// Whether `window`, with a title bar and frame a window manager adds
// (30 pixels above, 4 on the other sides), fits into `workArea`.
bool WindowFitsWorkArea(const QWidget& window, QSize workArea);

// Walks every visible label, button, check box, box title and list item of
// `window` and its children, and what `checks` adds.
TTextFitReport CheckTextsFit(const QWidget& window);
TTextFitReport CheckTextsFit(const QWidget& window, TTextFitChecks checks);

// Everything the full walk finds wrong with `window` as it is shown: each text
// shown cut or covered, and a work area the window does not fit; empty
// when every text shows whole and the window fits both work areas. A window
// in which the walk finds no text at all is a fault too.
std::vector<std::string> TextFitFaults(const QWidget& window);
// The same, one fault a line, for a test to compare with "".
std::string TextFitFaultText(const QWidget& window);

// Lets the shown window's layout settle, then fails the test with `state`
// and every fault the full walk finds. With CORVANE_TEXT_FIT_SHOT_DIR set,
// the window is also saved there as a picture named after `state`, to look
// at what was walked.
void ExpectTextsFit(QWidget& window, const std::string& state);

// The room a table's delegate leaves the text of a cell: pixels kept free
// at each side, and more at the right end of row 0 (for a sort marker).
struct TCellTextInset {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int RightOfRow0 = 0;
  bool WordWrap = false;  // the text is broken between words inside the cell
};

// Walks the cells of rows firstRow to lastRow in the table's shown columns:
// each cell's text (carriage returns and line feeds break lines) must fit
// the cell less the inset.
TTextFitReport CheckTableCellsFit(const QTableWidget& table, int firstRow, int lastRow, const TCellTextInset& inset);

}  // namespace corvane::testing
