// Which window owns which: windows made before their owner are given to it,
// a dialog belongs to the window that asks for it while it is open, and the
// asking window is the modal dialog that runs, else the active window.

#include "widgets/window_ownership.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QWindow>
#include <memory>

#include "widgets/form_message.h"

namespace corvane {
namespace {

TEST(OwnedWindows, AreGivenToTheirOwnerKeepingTheirKindAndGivenBackAtTheEnd) {
  auto owner = std::make_unique<QMainWindow>();
  QDialog dialog;
  QWidget tool(nullptr, Qt::Tool);
  {
    TOwnedWindows owned;
    owned.Adopt(dialog, *owner);
    owned.Adopt(tool, *owner);
    EXPECT_EQ(dialog.parentWidget(), owner.get());
    EXPECT_EQ(tool.parentWidget(), owner.get());
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    EXPECT_EQ(tool.windowType(), Qt::Tool);
    EXPECT_TRUE(dialog.isWindow());
    owner->show();
    tool.show();
    ASSERT_NE(tool.windowHandle(), nullptr);
    EXPECT_EQ(tool.windowHandle()->transientParent(), owner->windowHandle());
  }
  EXPECT_EQ(dialog.parentWidget(), nullptr);
  EXPECT_EQ(tool.parentWidget(), nullptr);
  EXPECT_EQ(tool.windowType(), Qt::Tool);
  // The owner going afterwards takes none of them with it.
  owner.reset();
  EXPECT_EQ(dialog.windowType(), Qt::Dialog);
}

TEST(OwnedWindows, AWindowAlreadyShownLearnsItsNewOwner) {
  QMainWindow owner;
  owner.show();
  QWidget tool(nullptr, Qt::Tool);
  tool.show();
  TOwnedWindows owned;
  owned.Adopt(tool, owner);
  tool.show();
  ASSERT_NE(tool.windowHandle(), nullptr);
  EXPECT_EQ(tool.windowHandle()->transientParent(), owner.windowHandle());
}

TEST(AskingWindow, IsTheRunningModalDialogElseTheActiveWindow) {
  QMainWindow main;
  main.show();
  QApplication::setActiveWindow(&main);
  EXPECT_EQ(AskingWindow(nullptr), &main);
  QDialog asking(&main);
  asking.setModal(true);
  asking.show();
  EXPECT_EQ(AskingWindow(nullptr), &asking);
  asking.hide();
  EXPECT_EQ(AskingWindow(nullptr), &main);
  main.hide();
  EXPECT_EQ(AskingWindow(&main), &main);
}

TEST(AskingWindow, IsNeverAFramelessPanel) {
  QMainWindow main;
  main.show();
  TFormMessage panel(&main);
  panel.ShowMessage("Please wait");
  QApplication::setActiveWindow(&panel);
  EXPECT_EQ(AskingWindow(&main), &main);
}

// A dialog opened from a tool window of the main window (the results sheet)
// belongs to that tool window while it is open, then to the main window again.
TEST(AskingWindowScope, LendsADialogToTheWindowThatAsksAndGivesItBack) {
  QMainWindow main;
  main.show();
  QWidget sheet(&main, Qt::Tool);
  sheet.show();
  QDialog dialog(&main);
  QApplication::setActiveWindow(&sheet);
  {
    const TAskingWindowScope scope(dialog);
    EXPECT_EQ(dialog.parentWidget(), &sheet);
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    dialog.show();
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), sheet.windowHandle());
  }
  EXPECT_EQ(dialog.parentWidget(), &main);
  EXPECT_FALSE(dialog.isVisible());
  dialog.show();
  EXPECT_EQ(dialog.windowHandle()->transientParent(), main.windowHandle());
  dialog.hide();
}

TEST(AskingWindowScope, LeavesADialogAskedForByItsOwnerWhereItIs) {
  QMainWindow main;
  main.show();
  QDialog dialog(&main);
  QApplication::setActiveWindow(&main);
  {
    const TAskingWindowScope scope(dialog);
    EXPECT_EQ(dialog.parentWidget(), &main);
  }
  EXPECT_EQ(dialog.parentWidget(), &main);
}

}  // namespace
}  // namespace corvane
