/*
 * Imitates a person's keys, wheel and clicks on Qt widgets, together with the focus changes and
 * deletions that follow them. Input goes to the widget concerned, and the typing helpers then run
 * the event loop, so posted work such as an editor's commit is done before the next key. Deferred
 * deletes are sent explicitly where closed editors must go. A message handler records the item
 * views' warnings about editors they do not own.
 */
#include "support/person_input.h"

#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace corvane::testing {

void ActLikeAModalBox() {
  // A QPointer turns null if the window is deleted during the box's loop, so the last step cannot
  // activate a destroyed window.
  QPointer<QWidget> under = QApplication::activeWindow();
  {
    QDialog box;
    box.setObjectName("ModalBoxStandIn");
    box.setModal(true);
    box.show();
    QEventLoop loop;
    // The window system hands the box the focus while the box's loop runs;
    // what that closes is deleted inside the same loop.
    QTimer::singleShot(0, &box, [&box, &loop] {
      QApplication::setActiveWindow(&box);
      box.setFocus(Qt::ActiveWindowFocusReason);
      // The second timer ends the loop on a later turn, after the focus change has been handled
      // and closed editors have been marked for deletion.
      QTimer::singleShot(0, &loop, [&loop] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        loop.quit();
      });
    });
    loop.exec();
  }
  if (under != nullptr) QApplication::setActiveWindow(under);
}

void LetEventsThrough() {
  QCoreApplication::processEvents();
  // The second pass delivers what handlers posted during the first.
  QCoreApplication::processEvents();
}

namespace {

QWheelEvent WheelNotch(QWidget& widget, int notches) {
  const QPointF at = QPointF(widget.rect().center());
  return QWheelEvent(at, widget.mapToGlobal(at), QPoint(), QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
}

}  // namespace

void RollWheelDown(QWidget& control) {
  QWheelEvent wheel = WheelNotch(control, -1);
  QApplication::sendEvent(&control, &wheel);
}

void RollWheelFromTheWindowSystem(QWidget& widget, int notches) {
  const int step = notches < 0 ? -1 : 1;
  // Counts from 0 towards notches in either direction: -2 sends two events of one notch down each,
  // and 0 sends none.
  for (int i = 0; i != notches; i += step) {
    QWheelEvent wheel = WheelNotch(widget, step);
    // As QTest delivers its keys: sendEvent would mark the event as the
    // program's own, which goes to no parent.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(&widget, &wheel);
  }
}

void TypeCharacters(QWidget* field, const std::string& utf8) {
  for (const QChar c : QString::fromStdString(utf8)) {
    // Looked up for each character, because an earlier one may have opened an editor that took the
    // focus.
    QWidget* target = field != nullptr ? field : QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    // The character travels as the event's text with no key code, so it need not be Latin-1.
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    LetEventsThrough();
  }
}

void TypeKeys(const std::string& keys) {
  for (const char key : keys) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus for '" << key << "'";
    QTest::keyClick(focus, key);
    LetEventsThrough();
  }
}

void ExpectTypingOpensNoEditor(QTableWidget& list, int row, int col, const std::string& keys) {
  const QModelIndex index = list.model()->index(row, col);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
  list.setFocus();
  const auto text = [&list, row, col] {
    // A cell that was never given an item has a null one and counts as empty text.
    const QTableWidgetItem* cell = list.item(row, col);
    return cell != nullptr ? cell->text().toStdString() : std::string();
  };
  const std::string before = text();
  TypeKeys(keys);
  QTest::keyClick(&list, Qt::Key_F2);
  LetEventsThrough();
  // An open editor would show up as the cell's index widget, or as a line edit holding the focus.
  EXPECT_EQ(list.indexWidget(index), nullptr) << keys;
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << keys;
  EXPECT_EQ(text(), before) << keys;
}

void LeaveCellEditor(QTableWidget& grid, TCellLeave leave, const QModelIndex& clicked) {
  QWidget* keyboard = QApplication::focusWidget();
  ASSERT_NE(keyboard, nullptr);
  switch (leave) {
    case TCellLeave::Return:
      QTest::keyClick(keyboard, Qt::Key_Return);
      break;
    case TCellLeave::Tab:
      QTest::keyClick(keyboard, Qt::Key_Tab);
      break;
    case TCellLeave::ReturnThenTab:
      QTest::keyClick(keyboard, Qt::Key_Return);
      // Goes to the widget found before Return, with no event loop run in between, so what Return
      // posted is still waiting when Tab arrives.
      QTest::keyClick(keyboard, Qt::Key_Tab);
      break;
    case TCellLeave::ReturnThenClick:
      QTest::keyClick(keyboard, Qt::Key_Return);
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(clicked).center());
      break;
  }
  DeleteClosedThenLetEventsThrough();
}

void DeleteClosedThenLetEventsThrough() {
  // The second round deletes what the events delivered in the first have closed.
  for (int i = 0; i < 2; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LetEventsThrough();
  }
}

namespace {
// Qt's message handler is a plain function without an object argument, so the live recorder is
// reached through this pointer. It holds one recorder, so their lifetimes must not overlap.
TForeignEditorWarnings* gRecording = nullptr;
}  // namespace

TForeignEditorWarnings::TForeignEditorWarnings() {
  gRecording = this;
  previous_ = qInstallMessageHandler(&TForeignEditorWarnings::Record);
}

TForeignEditorWarnings::~TForeignEditorWarnings() {
  // The earlier handler goes back before the pointer is cleared, so later messages no longer come
  // to this recorder.
  qInstallMessageHandler(previous_);
  gRecording = nullptr;
}

void TForeignEditorWarnings::Record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (gRecording == nullptr) return;
  if (message.contains("editor that does not belong to this view")) gRecording->lines_.push_back(message.toStdString());
  // Every message, recorded or not, is passed on, so the earlier handler's output is kept.
  if (gRecording->previous_ != nullptr) gRecording->previous_(type, context, message);
}

}  // namespace corvane::testing
