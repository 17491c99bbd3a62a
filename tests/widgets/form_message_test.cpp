/*
 * Checks the frameless message window: its fixed layout, how it turns a message into label text,
 * showing and closing it, and where it appears. Each test builds its own form and drives it
 * through ShowMessage and CloseMessage, with PlaceMessage called before a showing to override the
 * default position. The label and form keep their size whatever the text, so the length of a
 * message never moves the layout.
 */
#include "widgets/form_message.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>

#include "support/text_fit.h"

namespace corvane {
namespace {

TEST(FormMessageTest, HasTheLayoutOfThePanel) {
  TFormMessage form;
  EXPECT_EQ(form.size(), QSize(432, 182));
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form.windowTitle(), "Information");
  QGroupBox* group = form.findChild<QGroupBox*>("GroupBoxMessage");
  QLabel* label = form.findChild<QLabel*>("LabelMessage");
  ASSERT_NE(group, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(group->geometry(), QRect(2, 2, 428, 178));
  EXPECT_EQ(label->geometry(), QRect(22, 20, 387, 130));
  EXPECT_FALSE(label->wordWrap());
  EXPECT_EQ(label->text(), "Message");
}

TEST(FormMessageTest, CarriageReturnsBreakLinesAndALongTextIsCutNotWrapped) {
  TFormMessage form;
  const std::string pdf =
      "Creating PDF. Please wait...\r\r\rAfter the PDF is opened, on the top menu\r\r  Select  View -> Show/Hide -> "
      "Rulers & Grids -> Line Weights\r\rto remove thick line weights from PDF default settings.";
  form.ShowMessage(pdf);
  QLabel& label = *form.LabelMessage();
  // Each carriage return becomes one line break, with runs kept as blank lines: 3 + 2 + 2 = 7. The
  // first three end the opening line and make two empty ones, so index 3 holds the next sentence.
  EXPECT_EQ(label.text().count('\n'), 7);
  EXPECT_EQ(label.text().split('\n')[3], "After the PDF is opened, on the top menu");

  // At 387 pixels, 200 letters would have less than 2 pixels each, so the line is too wide at any
  // readable font size.
  const std::string longLine(200, 'W');
  form.ShowMessage(longLine);
  EXPECT_EQ(label.text(), QString::fromStdString(longLine));
  // The line is wider than the label, which neither wraps nor grows.
  EXPECT_GT(QFontMetrics(label.font()).horizontalAdvance(label.text()), 387);
  EXPECT_EQ(label.size(), QSize(387, 130));
  EXPECT_EQ(form.size(), QSize(432, 182));
  form.CloseMessage();
}

TEST(FormMessageTest, ASecondShowingReplacesTheTextAndClosingWhenHiddenDoesNothing) {
  TFormMessage form;
  // Closing before the first showing must be harmless, just as the second closing at the end is.
  form.CloseMessage();
  EXPECT_FALSE(form.isVisible());
  form.ShowMessage("Searching Pump Database...");
  ASSERT_TRUE(form.isVisible());
  const QPoint at = form.pos();
  // Showing again without closing changes only the text; the window stays visible where it was.
  form.ShowMessage("Opening Pump Database...");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.pos(), at);
  EXPECT_EQ(form.LabelMessage()->text(), "Opening Pump Database...");
  form.CloseMessage();
  EXPECT_FALSE(form.isVisible());
  form.CloseMessage();
  EXPECT_FALSE(form.isVisible());
}

TEST(FormMessageTest, IsCentredOnTheMainWindowUnlessPlacedElsewhere) {
  QMainWindow main;
  main.setGeometry(100, 80, 1000, 700);
  TFormMessage form;
  form.SetMainWindow(&main);
  form.ShowMessage("Updating Rows in Edit Grid... \r\rPlease Wait...");
  const QRect frame = main.frameGeometry();
  // Centring uses the outer frame of the main window. Where the frame adds nothing to the 1000 by
  // 700 window at (100, 80), the corner lands at (100 + 284, 80 + 259) = (384, 339).
  EXPECT_EQ(form.pos(), QPoint(frame.left() + (frame.width() - 432) / 2, frame.top() + (frame.height() - 182) / 2));
  form.CloseMessage();

  form.PlaceMessage(TMessagePlacement::CenterOn(TWindowGeometry{300, 200, 800, 500}));
  form.ShowMessage("Filtering Edit Grid... Please Wait.");
  // The given geometry replaces the main window as the reference: (300 + 184, 200 + 159) = (484,
  // 359).
  EXPECT_EQ(form.pos(), QPoint(300 + (800 - 432) / 2, 200 + (500 - 182) / 2));
  form.CloseMessage();

  form.PlaceMessage(TMessagePlacement::At(40, 72));
  form.ShowMessage("Searching Pump Database...");
  EXPECT_EQ(form.pos(), QPoint(40, 72));
  form.CloseMessage();

  // A placement holds for one showing.
  form.ShowMessage("Opening Pump Database...");
  EXPECT_EQ(form.pos(), QPoint(frame.left() + (frame.width() - 432) / 2, frame.top() + (frame.height() - 182) / 2));
  form.CloseMessage();
}

// The longest message the program shows in it, the one of a PDF being made,
// shows whole.
TEST(FormMessageTest, ThePdfMessageShowsWhole) {
  TFormMessage form;
  form.ShowMessage(
      "Creating PDF. Please wait...\r\r\rAfter the PDF is opened, on the top menu\r\r  Select  View -> Show/Hide -> "
      "Rulers & Grids -> Line Weights\r\rto remove thick line weights from PDF default settings.");
  testing::ExpectTextsFit(form, "PDF message");
  form.CloseMessage();
}

}  // namespace
}  // namespace corvane
