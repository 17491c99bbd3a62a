/*
 * Checks that SetMemoMargins takes its margins in the order left, right, top, bottom, stores them
 * in the document's root frame and moves the text to match.
 */
#include "widgets/memo_margins.h"

#include <gtest/gtest.h>

#include <QTextEdit>
#include <QTextFrame>

namespace corvane {
namespace {

TEST(MemoMarginsTest, InsetsTheTextByTheFourMargins) {
  QTextEdit memo;
  memo.resize(300, 200);
  memo.setPlainText("Line one\nLine two");
  memo.show();
  const QRect before = memo.cursorRect(QTextCursor(memo.document()));
  SetMemoMargins(memo, 10, 6, 8, 4);
  const QTextFrameFormat format = memo.document()->rootFrame()->frameFormat();
  EXPECT_EQ(format.leftMargin(), 10);
  EXPECT_EQ(format.rightMargin(), 6);
  EXPECT_EQ(format.topMargin(), 8);
  EXPECT_EQ(format.bottomMargin(), 4);
  // Both rectangles belong to a cursor at the document's start. With Qt's default document margin
  // of 4, the text moves 6 pixels right and 4 down.
  const QRect after = memo.cursorRect(QTextCursor(memo.document()));
  // The document's own margin gives way to the memo's.
  EXPECT_EQ(after.left() - before.left(), 10 - static_cast<int>(QTextDocument().documentMargin()));
  EXPECT_EQ(after.top() - before.top(), 8 - static_cast<int>(QTextDocument().documentMargin()));
}

}  // namespace
}  // namespace corvane
