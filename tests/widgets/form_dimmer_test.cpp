/*
 * Checks the panel that dims a main window: the rectangle computed from a window frame, opening
 * and closing, and what happens when window or dimmer is destroyed first. The panel is a child of
 * the main window, found there under the name FormDimmer.
 */
#include "widgets/form_dimmer.h"

#include <gtest/gtest.h>

#include <QMainWindow>

namespace corvane {
namespace {

struct TFrameCase {
  TWindowGeometry frame;
  TRect expected;
};

class FormDimmerFrameTest : public ::testing::TestWithParam<TFrameCase> {};

TEST_P(FormDimmerFrameTest, TheVisibleRectangleIsTheFrameAsItIs) {
  TFormDimmer dimmer;
  EXPECT_EQ(dimmer.GetNonExtendedFormDimensions(GetParam().frame), GetParam().expected);
}

// The frame is given as left, top, width and height, the result as left, top, right and bottom: -4
// + 800 = 796 and 20 + 600 = 620.
INSTANTIATE_TEST_SUITE_P(Frames, FormDimmerFrameTest,
                         ::testing::Values(TFrameCase{{0, 0, 1280, 768}, {0, 0, 1280, 768}},
                                           TFrameCase{{-4, 20, 800, 600}, {-4, 20, 796, 620}}));

TEST(FormDimmerTest, DimsExactlyTheMainWindowAndClosesAgain) {
  QMainWindow main;
  main.setGeometry(0, 0, 1280, 768);
  main.show();
  TFormDimmer dimmer;
  dimmer.SetMainWindow(&main);
  ASSERT_NE(dimmer.Panel(), nullptr);
  EXPECT_FALSE(dimmer.Panel()->isVisible());
  const QRect frame = main.frameGeometry();
  const TRect rect = dimmer.GetNonExtendedFormDimensions({frame.left(), frame.top(), frame.width(), frame.height()});
  dimmer.OpenForm(rect, 128);
  QWidget* panel = main.findChild<QWidget*>("FormDimmer");
  ASSERT_EQ(panel, dimmer.Panel());
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(dimmer.Transparency(), 128);
  // The rectangle passed in came from the outer frame, yet the panel must cover main.geometry(),
  // which leaves out title bar and borders.
  EXPECT_EQ(QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size()), main.geometry());
  // A second opening only moves and resizes the one panel.
  dimmer.OpenForm(TRect{frame.left() + 10, frame.top() + 10, frame.left() + 110, frame.top() + 60}, 100);
  EXPECT_EQ(main.findChildren<QWidget*>("FormDimmer").size(), 1);
  EXPECT_EQ(panel->size(), QSize(100, 50));
  dimmer.CloseForm();
  EXPECT_FALSE(panel->isVisible());
}

TEST(FormDimmerTest, OutlivesItsMainWindowAndTheOtherWayRound) {
  TFormDimmer dimmer;
  {
    QMainWindow main;
    dimmer.SetMainWindow(&main);
  }
  // Destroying the window takes its child panel along, so the dimmer must drop its pointer;
  // opening and closing must then still work without a panel.
  EXPECT_EQ(dimmer.Panel(), nullptr);
  dimmer.OpenForm(TRect{0, 0, 10, 10}, 128);
  dimmer.CloseForm();
  QMainWindow main;
  {
    TFormDimmer shortLived;
    shortLived.SetMainWindow(&main);
  }
  EXPECT_EQ(main.findChild<QWidget*>("FormDimmer"), nullptr);
}

}  // namespace
}  // namespace corvane
