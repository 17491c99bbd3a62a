/*
 * Fills a combo box with pipe line styles and paints each row as a coloured bar instead of text.
 * The delegate passes each row to the drawing function, which takes colour and thickness from the
 * row number, so row order carries the meaning.
 */
#include "windowports/pipe_colours_list.h"

#include <QComboBox>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "drawing/painter_canvas.h"
#include "engineering/constants.h"

namespace corvane {
namespace {

constexpr int kPipeColorsEntries = 18;
constexpr int kPipeColorsEntryHeight = 13;
constexpr const char* kPipeColorNames[6] = {"Black", "Olive", "Red", "Lime", "Sky Blue", "Silver"};

// The pipe colour list's entries.
class TPipeColorsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    TPainterCanvas canvas(*painter);
    // QRect's right and bottom are the last pixels inside, while TRect's lie one past them, hence
    // the + 1.
    DrawPipeColorsEntry(
        canvas, index.row(),
        TRect{option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1});
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(60, kPipeColorsEntryHeight);
  }
};

}  // namespace

void DrawPipeColorsEntry(ICanvas& Canvas, int i, const TRect& R) {
  Canvas.Brush = TBrush{0xFFFFFF, TBrushStyle::Solid};
  Canvas.FillRect(R);
  // A row outside the list still gets its white background, but no bar.
  if (i < 0 || i >= kPipeColorsEntries) return;
  const TColor colour = PipeStyleColor(i);
  Canvas.Pen = TPen{colour, 1};
  Canvas.Brush = TBrush{colour, TBrushStyle::Solid};
  const int w = PipeStyleLineWidth(i);
  const int m = (R.Top + R.Bottom) / 2;
  // In a row from 0 to 13, m is 6; a width of 5 fills pixels 4 to 8.
  Canvas.FillRect(TRect{R.Left + 2, m - w / 2, R.Right - 4, m + w / 2 + 1});
}

void FillPipeColorsList(QComboBox* List) {
  if (List == nullptr) return;
  {
    // Keeps clearing and refilling from reaching the box's handlers as a user's choice.
    const QSignalBlocker block(List);
    List->clear();
    for (int i = 0; i < kPipeColorsEntries; ++i) List->addItem(kPipeColorNames[i % 6]);
  }
  List->setItemDelegate(new TPipeColorsDelegate(List));
  List->setMaxVisibleItems(20);
}

}  // namespace corvane
