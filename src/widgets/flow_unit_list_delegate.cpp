/*
 * Paints the list entries directly: the row and the shading flag give the background, the grey
 * flag gives the text colour, and a selected entry takes the palette's highlight colours instead.
 */
#include "widgets/flow_unit_list_delegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>

namespace corvane {

TFlowUnitListDelegate::TFlowUnitListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QColor TFlowUnitListDelegate::BackgroundOf(int row) const {
  // Rows 0 to 13 can be shaded; row 14 and the -1 of an invalid index stay white.
  if (shadeVolume_ && row >= 0 && row < kVolumeEntries) return QColor::fromRgb(kVolumeBackground);
  return Qt::white;
}

QColor TFlowUnitListDelegate::TextColourOf() const { return greyText_ ? QColor::fromRgb(kResultsText) : Qt::black; }

void TFlowUnitListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  painter->save();
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  painter->fillRect(option.rect, selected ? option.palette.highlight().color() : BackgroundOf(index.row()));
  painter->setPen(selected ? option.palette.highlightedText().color() : TextColourOf());
  painter->setFont(option.font);
  const QRect textRect = option.rect.adjusted(2, 1, 0, 0);
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
  painter->restore();
}

TFlowUnitListDelegate& FlowUnitListDelegateOf(QComboBox& list) {
  // A delegate of another type fails the cast and is replaced; a later call finds this one with
  // its flags kept.
  if (auto* existing = qobject_cast<TFlowUnitListDelegate*>(list.itemDelegate())) return *existing;
  auto* delegate = new TFlowUnitListDelegate(&list);
  list.setItemDelegate(delegate);
  return *delegate;
}

}  // namespace corvane
