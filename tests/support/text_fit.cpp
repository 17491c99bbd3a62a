#include "support/text_fit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

namespace corvane::testing {

bool TextFits(const QFont& font, const QRect& area, const QString& text, bool wrap, bool mnemonic) {
  const int flags =
      Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0) | (mnemonic ? Qt::TextShowMnemonic : 0);
  const QRect used = QFontMetrics(font).boundingRect(QRect(0, 0, area.width(), 100000), flags, text);
  return used.width() <= area.width() && used.height() <= area.height();
}

int ListTextWidth(const QComboBox& list) {
  QStyleOptionComboBox option;
  option.initFrom(&list);
  option.editable = false;
  return list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list).width();
}

bool WindowFitsWorkArea(const QWidget& window, QSize workArea) {
  return window.width() + 8 <= workArea.width() && window.height() + 34 <= workArea.height();
}

namespace {

// The data role by which a text-grid table marks its fixed (heading) cells.
constexpr int kFixedCellRole = Qt::UserRole + 1;

std::string Name(const QWidget* w) {
  return (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()).toStdString();
}

QString Lines(QString text) { return text.replace("\r\n", "\n").replace('\r', '\n'); }

// A control and its text, line breaks shown as " | ".
std::string Named(const QWidget* w, const QString& text) {
  return Name(w) + " \"" + Lines(text).replace('\n', " | ").toStdString() + "\"";
}

// The rectangle a label's text takes inside the label.
QRect LabelTextRect(const QLabel& label) {
  const QRect area = label.contentsRect();
  const int flags = Qt::AlignLeft | Qt::AlignTop | (label.wordWrap() ? Qt::TextWordWrap : 0);
  const QRect used = QFontMetrics(label.font()).boundingRect(QRect(0, 0, area.width(), 100000), flags, label.text());
  return QStyle::alignedRect(label.layoutDirection(), label.alignment(), used.size().boundedTo(area.size()), area);
}

QRect LabelPictureRect(const QLabel& label) {
  const QPixmap picture = label.pixmap();
  if (picture.isNull()) return QRect();
  if (label.hasScaledContents()) return label.contentsRect();
  return QStyle::alignedRect(label.layoutDirection(), label.alignment(),
                             picture.deviceIndependentSize().toSize().boundedTo(label.contentsRect().size()),
                             label.contentsRect());
}

QRect CheckOrRadioRect(const QAbstractButton& button, bool check) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const QStyle* style = button.style();
  const QRect indicator =
      style->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, &button);
  if (button.text().isEmpty()) return indicator;
  const QRect contents =
      style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, &button);
  const QRect text =
      QFontMetrics(button.font())
          .boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, button.text());
  return indicator.united(text.intersected(button.rect()));
}

QRect GroupBoxTitleRect(const QGroupBox& box) {
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
  return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
}

// Whether an input field's text shows whole between its frame's margins.
bool LineEditTextFits(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  const QMargins margins = edit.textMargins();
  // The field keeps two pixels free on either side of its text.
  const int available = contents.width() - margins.left() - margins.right() - 4;
  return QFontMetrics(edit.font()).horizontalAdvance(edit.text()) <= available;
}

// ---- Tables and lists ----

QStyleOptionViewItem ItemOption(const QAbstractItemView& view, const QModelIndex& index, const QRect& rect) {
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.rect = rect;
  option.text = index.data(Qt::DisplayRole).toString();
  option.features = QStyleOptionViewItem::HasDisplay;
  const QVariant font = index.data(Qt::FontRole);
  option.font = font.isValid() ? font.value<QFont>() : view.font();
  option.fontMetrics = QFontMetrics(option.font);
  if (index.data(Qt::CheckStateRole).isValid()) option.features |= QStyleOptionViewItem::HasCheckIndicator;
  if (index.data(Qt::DecorationRole).isValid()) {
    option.features |= QStyleOptionViewItem::HasDecoration;
    const QStyle* style = view.style();
    const int small = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(small, small);
  }
  return option;
}

// The part of `rect` the standard delegate leaves an item's text: less a
// check box and a picture before it, and a margin either side.
QRect ItemTextArea(const QAbstractItemView& view, const QStyleOptionViewItem& option, const QRect& rect) {
  const QStyle* style = view.style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  int left = rect.left() + margin;
  if (option.features & QStyleOptionViewItem::HasCheckIndicator) {
    left += style->pixelMetric(QStyle::PM_IndicatorWidth, &option, &view) + 2 * margin;
  }
  if (option.features & QStyleOptionViewItem::HasDecoration) left += option.decorationSize.width() + 2 * margin;
  return QRect(left, rect.top(), rect.right() - margin - left + 1, rect.height());
}

// Whether an item's text shows whole in `rect` as the standard delegate
// lays it out.
bool ItemTextFits(const QAbstractItemView& view, const QModelIndex& index, const QRect& rect) {
  const QStyleOptionViewItem option = ItemOption(view, index, rect);
  const QRect text = ItemTextArea(view, option, rect);
  return TextFits(option.font, QRect(0, 0, text.width(), rect.height()), Lines(option.text), false, false);
}

// Where an item's text is drawn in `rect`: a heading cell's top left, else
// as the standard delegate places it; empty for an item without a text.
QRect ItemTextRect(const QAbstractItemView& view, const QModelIndex& index, const QRect& rect) {
  const QString text = Lines(index.data(Qt::DisplayRole).toString());
  if (text.isEmpty()) return QRect();
  const QStyleOptionViewItem option = ItemOption(view, index, rect);
  if (index.data(kFixedCellRole).toBool()) {
    const QRect area = rect.adjusted(2, 2, -2, -2);
    return QRect(area.topLeft(), option.fontMetrics.boundingRect(area, Qt::AlignLeft | Qt::AlignTop, text).size())
        .intersected(area);
  }
  const QRect area = ItemTextArea(view, option, rect);
  const QVariant alignment = index.data(Qt::TextAlignmentRole);
  const Qt::Alignment align =
      alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
  const QSize size = option.fontMetrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, text).size();
  return QStyle::alignedRect(view.layoutDirection(), align, size, area).intersected(rect);
}

void CheckTable(const QTableView& table, TTextFitReport& report) {
  const QAbstractItemModel* model = table.model();
  if (model == nullptr) return;
  const QHeaderView* header = table.horizontalHeader();
  int columnsWidth = 0;
  for (int col = 0; col < model->columnCount(); ++col) {
    if (table.isColumnHidden(col) || table.columnWidth(col) <= 0) continue;
    columnsWidth += table.columnWidth(col);
    const QString title = Lines(model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
    if (!header->isHidden() && !title.isEmpty()) {
      const int margin = table.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
      const QRect area(0, 0, header->sectionSize(col) - 2 * margin, header->height() - 2);
      ++report.Checked;
      if (!TextFits(header->font(), area, title, false, false)) report.Cut.push_back(Named(&table, title));
    }
    for (int row = 0; row < model->rowCount(); ++row) {
      if (table.isRowHidden(row) || table.rowHeight(row) <= 0) continue;
      const QModelIndex index = model->index(row, col);
      const QString text = index.data(Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      const QRect cell(0, 0, table.columnWidth(col), table.rowHeight(row));
      ++report.Checked;
      const bool fits = index.data(kFixedCellRole).toBool()
                            ? TextFits(table.font(), cell.adjusted(2, 2, -2, -2), Lines(text), false, false)
                            : ItemTextFits(table, index, cell);
      if (!fits) report.Cut.push_back(Named(&table, Lines(text)));
    }
  }
  if (columnsWidth > table.viewport()->width()) {
    report.Cut.push_back(Name(&table) + " (columns " + std::to_string(columnsWidth) + " pixels wide in a view of " +
                         std::to_string(table.viewport()->width()) + ")");
  }
}

void CheckList(const QListView& list, TTextFitReport& report) {
  const QAbstractItemModel* model = list.model();
  if (model == nullptr) return;
  for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
    if (list.isRowHidden(row)) continue;
    const QModelIndex index = model->index(row, list.modelColumn(), list.rootIndex());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    const int height = std::max(list.visualRect(index).height(), list.sizeHintForRow(row));
    ++report.Checked;
    if (!ItemTextFits(list, index, QRect(0, 0, list.viewport()->width(), height))) {
      report.Cut.push_back(Named(&list, Lines(text)));
    }
  }
}

// ---- Texts that run into one another ----

// A visible control as it is painted: what it shows (its text, its picture,
// the cells of a list or table that hold a text or, for an input field or
// button, all of it) in window pixels, clipped by its parents; whether it
// paints its whole area; and whether what it shows is a text a person reads.
struct TPainted {
  const QWidget* Widget = nullptr;
  QRect Area;  // the whole control
  QRegion Shows;
  bool Opaque = false;
  bool Text = false;
  QRect TitleOfBox;  // a box's title, which its children must leave free
};

// Whether a control's own style sheet gives it a background.
bool StyleSheetFills(const QWidget* w) {
  const QString sheet = w->styleSheet();
  return sheet.contains("background") && !sheet.contains("transparent");
}

bool IsOpaqueControl(const QWidget* w) {
  return w->autoFillBackground() || StyleSheetFills(w) || qobject_cast<const QLineEdit*>(w) != nullptr ||
         qobject_cast<const QComboBox*>(w) != nullptr || qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
         qobject_cast<const QPushButton*>(w) != nullptr || qobject_cast<const QToolButton*>(w) != nullptr ||
         qobject_cast<const QAbstractScrollArea*>(w) != nullptr || qobject_cast<const QTabBar*>(w) != nullptr ||
         qobject_cast<const QSlider*>(w) != nullptr || qobject_cast<const QProgressBar*>(w) != nullptr;
}

bool IsInputField(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

// Whether the walk goes on into a control's children: not into the parts of
// an input field, list or table (the table walk looks at those).
bool WalkChildren(const QWidget* w) {
  if (qobject_cast<const QScrollArea*>(w) != nullptr) return true;
  return qobject_cast<const QAbstractScrollArea*>(w) == nullptr && qobject_cast<const QComboBox*>(w) == nullptr &&
         qobject_cast<const QAbstractSpinBox*>(w) == nullptr;
}

// The cells of a list or table in sight that hold a text, and its headings,
// in the view's pixels.
QRegion ViewTexts(const QAbstractItemView& view) {
  QRegion texts;
  const QAbstractItemModel* model = view.model();
  if (model == nullptr) return texts;
  const QPoint offset = view.viewport()->mapTo(&view, QPoint(0, 0));
  const QRect sight = view.viewport()->rect();
  for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
    for (int col = 0; col < model->columnCount(view.rootIndex()); ++col) {
      const QModelIndex index = model->index(row, col, view.rootIndex());
      const QRect cell = view.visualRect(index);
      if (!cell.intersects(sight)) continue;
      const QRect text = ItemTextRect(view, index, cell);
      if (!text.isEmpty()) texts += text.intersected(sight).translated(offset);
    }
  }
  if (const auto* table = qobject_cast<const QTableView*>(&view)) {
    if (!table->horizontalHeader()->isHidden()) {
      texts += QRect(table->horizontalHeader()->mapTo(&view, QPoint(0, 0)), table->horizontalHeader()->size());
    }
  }
  return texts;
}

void CollectPainted(const QWidget& window, const QWidget* w, const QRect& clip, std::vector<TPainted>& painted) {
  const QPoint origin = w->mapTo(&window, QPoint(0, 0));
  const auto toWindow = [&](const QRect& r) { return r.translated(origin); };
  const QRect area = toWindow(w->rect()).intersected(clip);
  if (area.isEmpty()) return;
  TPainted p;
  p.Widget = w;
  p.Area = area;
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (!label->text().isEmpty()) {
      p.Shows = toWindow(LabelTextRect(*label));
      p.Text = true;
    } else {
      p.Shows = toWindow(LabelPictureRect(*label));
    }
    p.Opaque = label->autoFillBackground();
  } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
    p.Shows = toWindow(CheckOrRadioRect(*check, true));
    p.Text = !check->text().isEmpty();
  } else if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
    p.Shows = toWindow(CheckOrRadioRect(*radio, false));
    p.Text = !radio->text().isEmpty();
  } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
    if (!box->title().isEmpty()) {
      p.TitleOfBox = toWindow(GroupBoxTitleRect(*box)).intersected(area);
      p.Shows = p.TitleOfBox;
      p.Text = true;
    }
    p.Opaque = box->autoFillBackground();
  } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
    p.Opaque = true;
    p.Shows = ViewTexts(*view).translated(origin);
    p.Text = true;
  } else if (IsOpaqueControl(w)) {
    p.Opaque = true;
    // A panel that only fills its background shows nothing of its own.
    if (qobject_cast<const QAbstractButton*>(w) != nullptr || qobject_cast<const QLineEdit*>(w) != nullptr ||
        qobject_cast<const QComboBox*>(w) != nullptr || qobject_cast<const QAbstractSpinBox*>(w) != nullptr) {
      p.Shows = area;
      p.Text = true;
    }
  }
  p.Shows &= area;
  if (w != &window) painted.push_back(p);
  if (!WalkChildren(w)) return;
  for (const QObject* child : w->children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget == nullptr || widget->isWindow() || !widget->isVisibleTo(&window)) continue;
    CollectPainted(window, widget, area, painted);
  }
}

void CheckOverlaps(const QWidget& window, TTextFitReport& report) {
  std::vector<TPainted> painted;
  CollectPainted(window, &window, window.rect(), painted);
  // A control that a later, opaque one covers whole is out of sight on
  // purpose (a panel laid over others); one covered in part is cut.
  std::vector<bool> hidden(painted.size(), false);
  for (std::size_t i = 0; i < painted.size(); ++i) {
    const TPainted& lower = painted[i];
    if (lower.Shows.isEmpty()) continue;
    for (std::size_t j = i + 1; j < painted.size(); ++j) {
      const TPainted& upper = painted[j];
      if (upper.Opaque && !lower.Widget->isAncestorOf(upper.Widget) && lower.Shows.subtracted(upper.Area).isEmpty()) {
        hidden[i] = true;
      }
    }
  }
  for (std::size_t i = 0; i < painted.size(); ++i) {
    const TPainted& lower = painted[i];
    if (hidden[i] || lower.Shows.isEmpty()) continue;
    for (std::size_t j = i + 1; j < painted.size(); ++j) {
      const TPainted& upper = painted[j];
      if (hidden[j] || (upper.Shows.isEmpty() && !upper.Opaque)) continue;
      if (lower.Widget->isAncestorOf(upper.Widget)) {
        // Only a box's title must stay clear of what the box holds.
        if (!lower.TitleOfBox.isEmpty() && upper.Shows.intersects(lower.TitleOfBox)) {
          report.Cut.push_back(Name(upper.Widget) + " runs into the title of " + Name(lower.Widget));
        }
        continue;
      }
      // An input field laid over a table's cell is the cell's editor.
      if (qobject_cast<const QAbstractItemView*>(lower.Widget) != nullptr && IsInputField(upper.Widget)) continue;
      const QRegion upperCovers = upper.Opaque ? QRegion(upper.Area) : upper.Shows;
      if (!(lower.Text || upper.Text) || !upperCovers.intersects(lower.Shows)) continue;
      report.Cut.push_back(Name(upper.Widget) + (upper.Opaque ? " covers part of " : " runs into ") +
                           Name(lower.Widget));
    }
  }
}

// ---- Controls laid over one another ----

// Whether a layout of the parent (or one nested in it) places the control.
bool PlacedByLayout(const QLayout* layout, const QWidget* control) {
  if (layout == nullptr) return false;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == control || PlacedByLayout(item->layout(), control)) return true;
  }
  return false;
}

// Whether a control is a panel that holds others (a plain widget, a frame,
// a box, a scroll area), not a control of its own.
bool IsPanel(const QWidget* w) {
  if (qobject_cast<const QScrollArea*>(w) != nullptr || qobject_cast<const QGroupBox*>(w) != nullptr) return true;
  if (qobject_cast<const QLabel*>(w) != nullptr || qobject_cast<const QAbstractScrollArea*>(w) != nullptr) return false;
  return qobject_cast<const QFrame*>(w) != nullptr || w->metaObject() == &QWidget::staticMetaObject;
}

// Whether the walk of controls laid over one another goes on into a
// control's children: not into the parts Qt makes a tab bar of.
bool WalkSiblingsOf(const QWidget* w) { return WalkChildren(w) && qobject_cast<const QTabBar*>(w) == nullptr; }

// Controls that share a parent must not lie over one another: one drawn over
// part of another mixes the two (a box's frame and title over a check box)
// or cuts it. Meant are: a control that paints its whole area over another
// it hides whole (a panel laid over a panel); a panel that paints its whole
// area, placed by hand on the window itself, over what the window shows
// beneath it (an options panel over a dialog); a control lying within the
// cells of a table, as a cell's editor does; and the size grip in the
// window's corner.
void CheckSiblingsApart(const QWidget& window, const QWidget* parent, const QRect& clip, TTextFitReport& report) {
  struct TChild {
    const QWidget* Widget;
    QRect Area;  // in the parent's pixels, where it can be seen
    bool Opaque;
  };
  std::vector<TChild> children;
  for (const QObject* object : parent->children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    if (child == nullptr || child->isWindow() || !child->isVisibleTo(&window)) continue;
    const QRect area = child->geometry().intersected(clip);
    if (area.isEmpty()) continue;
    children.push_back({child, area, IsOpaqueControl(child)});
  }
  const auto overlaidPanel = [&](const TChild& upper) {
    return parent == &window && upper.Opaque && IsPanel(upper.Widget) && !PlacedByLayout(window.layout(), upper.Widget);
  };
  const auto inCells = [&](const TChild& upper, const TChild& lower) {
    const auto* view = qobject_cast<const QAbstractItemView*>(lower.Widget);
    if (view == nullptr) return false;
    const QRect cells(view->viewport()->mapTo(parent, QPoint(0, 0)), view->viewport()->size());
    return cells.contains(upper.Area);
  };
  for (std::size_t i = 0; i < children.size(); ++i) {
    const TChild& lower = children[i];
    for (std::size_t j = i + 1; j < children.size(); ++j) {
      const TChild& upper = children[j];
      if (!upper.Area.intersects(lower.Area)) continue;
      if (upper.Opaque && upper.Area.contains(lower.Area)) continue;
      if (overlaidPanel(upper) || inCells(upper, lower) || qobject_cast<const QSizeGrip*>(upper.Widget) != nullptr) {
        continue;
      }
      report.Cut.push_back(Name(upper.Widget) + " lies over " + Name(lower.Widget));
    }
  }
  for (const TChild& child : children) {
    if (!WalkSiblingsOf(child.Widget)) continue;
    CheckSiblingsApart(window, child.Widget, child.Area.translated(-child.Widget->pos()), report);
  }
}

}  // namespace

TTextFitReport CheckTextsFit(const QWidget& window) { return CheckTextsFit(window, TTextFitChecks{}); }

TTextFitReport CheckTextsFit(const QWidget& window, TTextFitChecks checks) {
  TTextFitReport report;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisibleTo(&window) || label->textFormat() == Qt::RichText) continue;
    ++report.Checked;
    if (!TextFits(label->font(), label->contentsRect(), label->text(), label->wordWrap(), false)) {
      report.Cut.push_back(Named(label, label->text()));
    }
  }
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty() || !button->isVisibleTo(&window)) continue;
    // A tool button that shows its icon alone shows no text.
    if (const auto* tool = qobject_cast<const QToolButton*>(button);
        tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) {
      continue;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    const QStyle::SubElement element = check   ? QStyle::SE_CheckBoxContents
                                       : radio ? QStyle::SE_RadioButtonContents
                                               : QStyle::SE_PushButtonContents;
    const QRect area = button->style()->subElementRect(element, &option, button);
    ++report.Checked;
    if (!TextFits(button->font(), area, button->text(), !check && !radio, true)) {
      report.Cut.push_back(Named(button, button->text()));
    }
  }
  for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
    if (box->title().isEmpty() || !box->isVisibleTo(&window)) continue;
    const QRect title = GroupBoxTitleRect(*box);
    // Blanks after a title take no room where it is drawn.
    QString shown = box->title();
    while (shown.endsWith(' ')) shown.chop(1);
    ++report.Checked;
    if (!box->rect().contains(title) || QFontMetrics(box->font()).horizontalAdvance(shown) > title.width()) {
      report.Cut.push_back(Named(box, box->title()));
    }
  }
  for (const QComboBox* list : window.findChildren<QComboBox*>()) {
    if (!list->isVisibleTo(&window) || list->isEditable()) continue;
    for (int i = 0; i < list->count(); ++i) {
      ++report.Checked;
      if (QFontMetrics(list->font()).horizontalAdvance(list->itemText(i)) > ListTextWidth(*list)) {
        report.Cut.push_back(Named(list, list->itemText(i)));
      }
    }
  }
  if (checks.Tables) {
    for (const QTableView* table : window.findChildren<QTableView*>()) {
      // The bands a text-grid table keeps its headings in sight with are
      // views of the table's own cells.
      if (!table->isVisibleTo(&window) || qobject_cast<const QTableView*>(table->parentWidget()) != nullptr) continue;
      CheckTable(*table, report);
    }
    for (const QListView* list : window.findChildren<QListView*>()) {
      // A closed list's drop-down is a window of its own.
      if (list->isVisibleTo(&window)) CheckList(*list, report);
    }
  }
  if (checks.Fields) {
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) {
      // The edit field of a list or a spin box is the list's or the box's.
      if (edit->text().isEmpty() || !edit->isVisibleTo(&window) || edit->echoMode() != QLineEdit::Normal) continue;
      ++report.Checked;
      if (!LineEditTextFits(*edit)) report.Cut.push_back(Named(edit, edit->text()));
    }
  }
  if (checks.Fields) {
    // A memo that breaks its lines at its width shows every line whole; one
    // that does not must be wide enough for its longest line.
    const auto memo = [&](const QAbstractScrollArea* area, const QTextDocument* document, bool wraps) {
      if (document->isEmpty() || !area->isVisibleTo(&window)) return;
      ++report.Checked;
      if (wraps) return;
      const int width = area->viewport()->width() - 2 * static_cast<int>(document->documentMargin());
      for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (QFontMetrics(area->font()).horizontalAdvance(block.text()) > width) {
          report.Cut.push_back(Named(area, block.text()));
        }
      }
    };
    for (const QTextEdit* edit : window.findChildren<QTextEdit*>()) {
      memo(edit, edit->document(), edit->lineWrapMode() != QTextEdit::NoWrap);
    }
    for (const QPlainTextEdit* edit : window.findChildren<QPlainTextEdit*>()) {
      memo(edit, edit->document(), edit->lineWrapMode() != QPlainTextEdit::NoWrap);
    }
  }
  if (checks.Overlaps) CheckOverlaps(window, report);
  if (checks.SiblingsApart) CheckSiblingsApart(window, &window, window.rect(), report);
  return report;
}

TTextFitReport CheckTableCellsFit(const QTableWidget& table, int firstRow, int lastRow, const TCellTextInset& inset) {
  TTextFitReport report;
  for (int row = std::max(0, firstRow); row <= lastRow && row < table.rowCount(); ++row) {
    if (table.isRowHidden(row)) continue;
    for (int col = 0; col < table.columnCount(); ++col) {
      const QTableWidgetItem* cell = table.item(row, col);
      if (table.isColumnHidden(col) || cell == nullptr || cell->text().isEmpty()) continue;
      QString text = cell->text();
      text.replace("\r\n", "\n");
      text.replace('\r', '\n');
      const int right = row == 0 ? inset.RightOfRow0 : inset.Right;
      const QRect area(0, 0, table.columnWidth(col) - inset.Left - right, table.rowHeight(row) - inset.Top);
      ++report.Checked;
      if (!TextFits(table.font(), area, text, inset.WordWrap, false)) {
        report.Cut.push_back("row " + std::to_string(row) + " column " + std::to_string(col) + " \"" +
                             text.toStdString() + "\"");
      }
    }
  }
  return report;
}

std::vector<std::string> TextFitFaults(const QWidget& window) {
  const TTextFitReport report = CheckTextsFit(window, kEveryTextCheck);
  // A text shown cut in many rows of a table is one fault.
  std::vector<std::string> faults;
  for (const std::string& cut : report.Cut) {
    if (std::find(faults.begin(), faults.end(), cut) == faults.end()) faults.push_back(cut);
  }
  if (report.Checked == 0) faults.push_back(Name(&window) + ": no text found");
  for (const QSize area : {kSmallWorkArea, kLargeWorkArea}) {
    if (!WindowFitsWorkArea(window, area)) {
      faults.push_back(Name(&window) + " (" + std::to_string(window.width()) + " x " + std::to_string(window.height()) +
                       ") does not fit a work area of " + std::to_string(area.width()) + " x " +
                       std::to_string(area.height()));
    }
  }
  return faults;
}

std::string TextFitFaultText(const QWidget& window) {
  std::string text;
  for (const std::string& fault : TextFitFaults(window)) text += fault + "\n";
  return text;
}

void ExpectTextsFit(QWidget& window, const std::string& state) {
  QApplication::processEvents();
  const std::string faults = TextFitFaultText(window);
  EXPECT_TRUE(faults.empty()) << state << ":\n" << faults;
  const QString folder = qEnvironmentVariable("CORVANE_TEXT_FIT_SHOT_DIR");
  if (!folder.isEmpty()) {
    const QString name = QString::fromStdString(state).replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    window.grab().save(folder + "/" + name + ".png");
  }
}

}  // namespace corvane::testing
