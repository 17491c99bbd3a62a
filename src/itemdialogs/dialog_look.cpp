/*
 * Builds the shared look of the item dialogs and adds behaviour to their grids and numeric fields.
 * A text grid carries its titles in row 0, but the table shows them in its header, so table rows
 * run one behind grid rows; filling and paging both allow for that shift. Wheel scrolling and the
 * restoring of refused entries are event filters, each owned by the widget it serves and removed
 * with it. UseGradientTitles takes over the height of the existing header, so the grid must have
 * its title height before that call.
 */
#include "itemdialogs/dialog_look.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPalette>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "engineering/input_validation.h"
#include "itemdialogs/core/fitting_manager_rules.h"
#include "widgets/form_builders.h"
#include "widgets/grid_helpers.h"
#include "widgets/model_colour.h"

namespace corvane {

void SetDialogLook(QDialog& Dialog, const char* ObjectName, const char* Caption, unsigned Background) {
  Dialog.setObjectName(ObjectName);
  Dialog.setWindowTitle(Caption);
  QPalette palette = Dialog.palette();
  palette.setColor(QPalette::Window, QColorOf(Background));
  Dialog.setPalette(palette);
  Dialog.setAutoFillBackground(true);
  QFont font("Arial");
  // A size in pixels, not points, keeps the text in proportion to controls placed by pixel,
  // whatever the screen's resolution setting.
  font.setPixelSize(11);
  Dialog.setFont(font);
}

QPushButton* MakeDialogButton(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int Width,
                              int Height) {
  QPushButton* button = NamedButton(Parent, Name, Caption, QRect(X, Y, Width, Height));
  // Qt turns autoDefault on for push buttons inside a QDialog, so it has to be switched off
  // explicitly.
  button->setAutoDefault(false);
  return button;
}

TTextGridTable* MakeTitledGrid(QWidget* Parent, const char* Name, int RowHeight, int TitleHeight) {
  auto* grid = new TTextGridTable(Parent);
  grid->setObjectName(Name);
  grid->horizontalHeader()->show();
  grid->horizontalHeader()->setHighlightSections(false);
  // Zero or less leaves the header at its own height.
  if (TitleHeight > 0) grid->horizontalHeader()->setFixedHeight(TitleHeight);
  grid->verticalHeader()->setDefaultSectionSize(RowHeight);
  grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}

void ShowTitledGrid(TTextGridTable& Table, const TStringGrid& Grid) {
  // A grid of 5 rows gives 4 table rows; one with no rows at all gives 0 and not -1.
  TStringGrid rows(Grid.ColCount(), std::max(0, Grid.RowCount() - 1));
  QStringList titles;
  for (int col = 0; col < Grid.ColCount(); ++col) {
    titles << QString::fromStdString(Grid.RowCount() > 0 ? Grid.Cells(col, 0) : std::string()).replace('\r', '\n');
    rows.SetColWidth(col, Grid.ColWidths(col));
    for (int row = 1; row < Grid.RowCount(); ++row) rows.Cells(col, row - 1) = Grid.Cells(col, row);
  }
  Table.ShowGrid(rows);
  // Must follow ShowGrid, because Qt sets labels only for columns the table already has.
  Table.setHorizontalHeaderLabels(titles);
  for (int col = 0; col < Grid.ColCount(); ++col) {
    if (QTableWidgetItem* header = Table.horizontalHeaderItem(col)) {
      header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
}

namespace {

// Remembers the text on focus in and checks the new one on focus out. The cancel buttons are only
// compared by address, while the prompt is called and must outlive the field.
class TRefusedEntryRestorer : public QObject {
 public:
  TRefusedEntryRestorer(TRightEdit& Edit, IPrompt& Prompt, std::vector<QWidget*> CancelButtons)
      : QObject(&Edit), edit_(Edit), prompt_(Prompt), cancelButtons_(std::move(CancelButtons)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &edit_) return false;
    if (event->type() == QEvent::FocusIn) {
      entryText_ = edit_.text().toStdString();
    } else if (event->type() == QEvent::FocusOut) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Losing focus to a popup or another window is not the user leaving the field, so a
      // half-typed number survives it.
      const bool userMove = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
      // Qt has already moved the focus when it sends FocusOut, so this is the widget being
      // entered, or null, which matches no cancel button.
      const QWidget* next = QApplication::focusWidget();
      const bool toCancel = std::find(cancelButtons_.begin(), cancelButtons_.end(), next) != cancelButtons_.end();
      std::string text = edit_.text().toStdString();
      if (userMove && !toCancel && !text.empty()) {
        // The remembered text is checked first, as it may be unreadable itself. Entered at 12.5
        // and left as 1-2, the field returns to 12.5; entered at 1-2 and left so, it gets 0.00.
        std::string previous = entryText_;
        if (!ValidateEditReal(previous, "0.00", true)) previous = "0.00";
        if (!ValidateEditReal(text, previous, true)) {
          edit_.setText(QString::fromStdString(text));
          ShowNumericEntryNotValid(edit_, 0x0000FFFF, -60, -120, 0, 0, prompt_);
        }
      }
    }
    // The event is only observed; the field still needs it for its own focus handling.
    return false;
  }

 private:
  TRightEdit& edit_;
  IPrompt& prompt_;
  std::vector<QWidget*> cancelButtons_;
  std::string entryText_;
};

class TWheelRowScroller : public QObject {
 public:
  explicit TWheelRowScroller(QTableWidget& Grid) : QObject(&Grid), grid_(Grid) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != grid_.viewport() || event->type() != QEvent::Wheel) return false;
    // Only the sign counts, so each wheel event moves one row however large its delta is.
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    const int top = StringGridTopRow(grid_);
    // With 10 rows and 4 visible, a top row of 5 still moves to 6; there 6 + 4 reaches 10 and
    // scrolling stops.
    if (delta < 0 && top + StringGridVisibleRowCount(grid_) < grid_.rowCount()) {
      StringGridSetTopRow(grid_, top + 1);
    } else if (delta > 0 && top > 0) {
      StringGridSetTopRow(grid_, top - 1);
    }
    // Consumed even at either end, so the table's own wheel scrolling does not act as well.
    return true;
  }

 private:
  QTableWidget& grid_;
};

}  // namespace

// Replaces the drawing of a section completely, so the text alignment set on header items has no
// effect here: titles always start at the top left.
class TGradientTitleHeader : public QHeaderView {
 public:
  TGradientTitleHeader(QWidget* Parent, QColor Top, QColor Bottom)
      : QHeaderView(Qt::Horizontal, Parent), top_(Top), bottom_(Bottom) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (!rect.isValid()) return;
    painter->save();
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top_);
    gradient.setColorAt(1, bottom_);
    painter->fillRect(rect, gradient);
    painter->setPen(palette().color(QPalette::Mid));
    // Only the right and bottom edges are drawn, so neighbouring sections do not double their
    // line.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(palette().color(QPalette::WindowText));
    const QString title = model() != nullptr ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    painter->drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    painter->restore();
  }

 private:
  QColor top_;
  QColor bottom_;
};

void PageTitledGrid(QTableWidget& Grid, bool Next, int EntryCount, int RowHeight, int CurrentColumn) {
  // The page rules count the title as row 0, hence the 1 added here and taken off again below: a
  // new top of 9 is table row 8.
  const int top = StringGridTopRow(Grid) + 1;
  const int height = Grid.viewport()->height();
  const int newTop =
      Next ? NextPageTopRow(top, height, RowHeight, EntryCount) : PreviousPageTopRow(top, height, RowHeight);
  StringGridSetTopRow(Grid, newTop - 1);
  Grid.setCurrentCell(newTop - 1, CurrentColumn);
}

void UseGradientTitles(QTableWidget& Grid, unsigned TopColour, unsigned BottomColour) {
  QHeaderView* old = Grid.horizontalHeader();
  // Read before the exchange, since setHorizontalHeader deletes the old header. Column widths live
  // in the header too and are not carried over, so they must be set afterwards.
  const int height = old->height();
  auto* header = new TGradientTitleHeader(&Grid, QColorOf(TopColour), QColorOf(BottomColour));
  Grid.setHorizontalHeader(header);
  header->setHighlightSections(false);
  header->setFixedHeight(height);
  header->show();
}

void DrawUserMark(QPainter& Painter, const QRect& Cell, int Left) {
  Painter.save();
  Painter.setPen(QColor(0x1F, 0x3A, 0x5F));
  Painter.drawText(QRect(Left, Cell.top(), 14, Cell.height()), Qt::AlignCenter, QString::fromUtf8("\u2605"));
  Painter.restore();
}

TUserMarkDelegate::TUserMarkDelegate(QObject* Parent, std::function<bool(int)> UserRow,
                                     std::function<int(const QRect&)> MarkLeft)
    : TTextGridDelegate(Parent), userRow_(std::move(UserRow)), markLeft_(std::move(MarkLeft)) {}

// The mark goes on top of the finished cell. Exceptions stop here because Qt's painting code does
// not expect them; this also covers an empty markLeft_, whose call throws.
void TUserMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  TTextGridDelegate::paint(painter, option, index);
  try {
    if (index.column() == 0 && !IsFixed(index) && userRow_ && userRow_(index.row())) {
      DrawUserMark(*painter, option.rect, markLeft_(option.rect));
    }
  } catch (...) {
    // A mark that cannot be drawn stays off.
  }
}

void ScrollOneRowPerWheelNotch(QTableWidget& Grid) { Grid.viewport()->installEventFilter(new TWheelRowScroller(Grid)); }

void RestoreRefusedEntryOnExit(TRightEdit& Edit, IPrompt& Prompt, std::vector<QWidget*> CancelButtons) {
  Edit.installEventFilter(new TRefusedEntryRestorer(Edit, Prompt, std::move(CancelButtons)));
}

}  // namespace corvane
