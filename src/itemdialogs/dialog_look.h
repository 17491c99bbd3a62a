#pragma once

// What the item dialogs share in their look: the window's background and
// font, buttons placed by pixel, and the text grids whose title row stands in
// the table's header.

#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <functional>
#include <vector>

#include "engineering/string_grid.h"
#include "widgets/right_edit.h"
#include "widgets/text_grid_table.h"

namespace corvane {

// The dialog's object name, caption, background ($00BBGGRR) and Arial font.
void SetDialogLook(QDialog& Dialog, const char* ObjectName, const char* Caption, unsigned Background);
// A button placed by pixel that never takes Return or Enter for itself: the
// dialogs built of them have no default button, so the keys pressed in a
// field, a list or a table click nothing (a Remove or Clear beside them
// least of all); a button is pressed by a click or, with the focus, Space.
QPushButton* MakeDialogButton(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int Width,
                              int Height = 25);
// A text-grid table of whole-row selection, per-row scrolling and rows of
// the height, its titles in the header.
TTextGridTable* MakeTitledGrid(QWidget* Parent, const char* Name, int RowHeight, int TitleHeight);
// Shows a text grid whose row 0 holds the titles: the titles (a carriage
// return breaks the line) in the table's header, grid row r + 1 in table
// row r.
void ShowTitledGrid(TTextGridTable& Table, const TStringGrid& Grid);

// "Previous Page" or "Next Page" of a titled grid of EntryCount entries:
// the top row moves by the visible rows less 2 and the current row, in the
// column given, follows it.
void PageTitledGrid(QTableWidget& Grid, bool Next, int EntryCount, int RowHeight, int CurrentColumn);

// Draws the grid's titles on a vertical gradient from TopColour to
// BottomColour ($00BBGGRR), their text 2 pixels in, broken at words.
void UseGradientTitles(QTableWidget& Grid, unsigned TopColour, unsigned BottomColour);

// The user mark (a star beside the entries the user made), its box 14
// pixels wide from Left inside the cell.
void DrawUserMark(QPainter& Painter, const QRect& Cell, int Left);

// Draws a text grid's cells and the user mark in column 0 of the rows
// UserRow names, placed by MarkLeft from the cell's rectangle.
class TUserMarkDelegate : public TTextGridDelegate {
 public:
  TUserMarkDelegate(QObject* Parent, std::function<bool(int)> UserRow, std::function<int(const QRect&)> MarkLeft);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::function<bool(int)> userRow_;
  std::function<int(const QRect&)> markLeft_;
};

// The mouse wheel over the grid moves its top row by one row per notch: down
// while rows lie below the view, up while the top row is not the first; the
// wheel moves nothing else.
void ScrollOneRowPerWheelNotch(QTableWidget& Grid);

// Watches a numeric field: when the user leaves it (unless for one of the
// cancel buttons) holding a text that is not a number, the field gets back
// the text it held on entry, or "0.00" when that was no number either, and
// "Numeric entry is not valid" shows beside it. An empty field stays empty:
// the save that reads it reports what is missing.
void RestoreRefusedEntryOnExit(TRightEdit& Edit, IPrompt& Prompt, std::vector<QWidget*> CancelButtons);

}  // namespace corvane
