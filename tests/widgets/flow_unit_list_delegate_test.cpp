/*
 * Checks the colours the list delegate gives the entries of a combo box: the background by row
 * once shading is switched on, and the text colour once grey text is. The background is tested by
 * painting a single entry into an off-screen image and reading one pixel back, so no list has to
 * be opened.
 */
#include "widgets/flow_unit_list_delegate.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

namespace corvane {
namespace {

// Paints one entry of a list of 30 into an image and reads the colour of a
// pixel far from its text.
QColor PaintedBackground(TFlowUnitListDelegate& delegate, QComboBox& list, int row) {
  QImage image(120, 20, QImage::Format_RGB32);
  // Red is none of the expected colours, so a delegate that leaves the background unpainted fails
  // the comparison.
  image.fill(Qt::red);
  QPainter painter(&image);
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 120, 20);
  option.font = list.font();
  delegate.paint(&painter, option, list.model()->index(row, 0));
  painter.end();
  return image.pixelColor(118, 18);
}

TEST(FlowUnitListDelegate, ShadesTheVolumeEntriesOfAGasZone) {
  QComboBox list;
  for (int i = 0; i < 30; ++i) list.addItem(QString::number(i));
  TFlowUnitListDelegate& delegate = FlowUnitListDelegateOf(list);
  EXPECT_EQ(&delegate, &FlowUnitListDelegateOf(list));
  EXPECT_EQ(PaintedBackground(delegate, list, 0), QColor(Qt::white));
  delegate.SetShadeVolumeEntries(true);
  EXPECT_EQ(PaintedBackground(delegate, list, 0), QColor::fromRgb(0xF0F0F0));
  // Rows 13 and 14 are the two sides of the boundary: the shading covers rows 0 to 13, the first
  // 14 entries.
  EXPECT_EQ(PaintedBackground(delegate, list, 13), QColor::fromRgb(0xF0F0F0));
  EXPECT_EQ(PaintedBackground(delegate, list, 14), QColor(Qt::white));
  EXPECT_EQ(PaintedBackground(delegate, list, 29), QColor(Qt::white));
}

TEST(FlowUnitListDelegate, GreyTextInResultsMode) {
  TFlowUnitListDelegate delegate;
  EXPECT_EQ(delegate.TextColourOf(), QColor(Qt::black));
  delegate.SetGreyText(true);
  EXPECT_EQ(delegate.TextColourOf(), QColor::fromRgb(0x808080));
}

}  // namespace
}  // namespace corvane
