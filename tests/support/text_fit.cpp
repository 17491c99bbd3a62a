#include "support/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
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

std::string Named(const QWidget* w, const QString& text) {
  return (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()).toStdString() + " \"" +
         text.toStdString() + "\"";
}

}  // namespace

TTextFitReport CheckTextsFit(const QWidget& window) {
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
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    ++report.Checked;
    // Blanks at a title's end show nothing; the style leaves no room for
    // their last pixel.
    QString shown = box->title();
    while (shown.endsWith(' ')) shown.chop(1);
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

}  // namespace corvane::testing
