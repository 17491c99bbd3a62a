/*
 * Checks the file data display from three sides: which key combination opens it from a window,
 * what its labels show for a header, and whether its texts fit. The shortcut cases send real key
 * events to a shown window, with RunModal replaced by a counter so that no modal loop holds up the
 * test. One further test covers the decimal separator conversion of a line edit.
 */
#include "widgets/file_header_display_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "engineering/file_header.h"
#include "support/decimal_separator_scope.h"
#include "support/text_fit.h"
#include "widgets/localize_edit.h"

namespace corvane {
namespace {

struct TShortcutCase {
  Qt::KeyboardModifiers modifiers;
  bool opens;
};

class FileHeaderShortcut : public ::testing::TestWithParam<TShortcutCase> {};

TEST_P(FileHeaderShortcut, OnlyCtrlShiftF12OpensTheDisplay) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  TFileHeaderDisplayForm display;
  int shown = 0;
  display.RunModal = [&](TFileHeaderDisplayForm&) { ++shown; };
  TFileHeader header;
  header.SetData("1.02", "Cvw_Fittings.cvfi", "2024-03-01");
  // The return type is spelled out because the lambda would otherwise return a copy of the header
  // instead of a reference to the local one.
  AddFileHeaderShortcut(window, display, [&]() -> const TFileHeader& { return header; });
  window.show();
  window.activateWindow();
  // Qt matches a window's shortcuts only while that window is active, so without this wait even
  // the right combination could leave the count at 0.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus();
  // The key goes to the focused child field, not to the window, so the shortcut has to work while
  // the user is typing.
  QTest::keyClick(field, Qt::Key_F12, GetParam().modifiers);
  EXPECT_EQ(shown, GetParam().opens ? 1 : 0);
  if (GetParam().opens) {
    EXPECT_EQ(display.VersionReferenceLabel->text(), "1.02");
    EXPECT_EQ(display.FilenameLabel->text(), "Cvw_Fittings.cvfi");
    EXPECT_EQ(display.FileDateLabel->text(), "2024-03-01");
  }
}

// The modifiers must match exactly: leaving out Ctrl or Shift, or adding Alt to the right pair,
// keeps the display closed.
INSTANTIATE_TEST_SUITE_P(
    Keys, FileHeaderShortcut,
    ::testing::Values(TShortcutCase{Qt::ControlModifier | Qt::ShiftModifier, true},
                      TShortcutCase{Qt::ControlModifier, false}, TShortcutCase{Qt::ShiftModifier, false},
                      TShortcutCase{Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, false},
                      TShortcutCase{Qt::NoModifier, false}));

TEST(FileHeaderDisplayForm, AnEmptyFileNameAndDateShowEmptyLabels) {
  TFileHeaderDisplayForm display;
  TFileHeader header;
  header.SetData("1.05", "", "");
  display.SetData(header);
  EXPECT_EQ(display.windowTitle(), "File data");
  EXPECT_EQ(display.VersionReferenceLabel->text(), "1.05");
  EXPECT_EQ(display.FilenameLabel->text(), "");
  EXPECT_EQ(display.FileDateLabel->text(), "");
}

TEST(LocalizeEditDecimalSeparator, TurnsTheFirstMarkIntoTheLocaleOneWithoutAnnouncingIt) {
  const testing::TDecimalSeparatorScope comma(',');
  QLineEdit edit("1.866");
  int edits = 0;
  // Connected after the constructor has set the text, so the counter sees only changes made by the
  // call under test.
  QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++edits; });
  LocalizeEditDecimalSeparator(edit);
  EXPECT_EQ(edit.text(), "1,866");
  EXPECT_EQ(edits, 0);
}

// The longest file name of the shipped tables and a date show whole; the
// display fits the work area of a small screen.
TEST(FileHeaderDisplayForm, ItsTextsShowWhole) {
  TFileHeaderDisplayForm display;
  TFileHeader header;
  header.SetData("1.05", "UserMaterialPolyethylene PE100 SDR 11.cvpi", "2026-03-04 05:06:07");
  display.SetData(header);
  display.show();
  testing::ExpectTextsFit(display, "file header");
}

}  // namespace
}  // namespace corvane
