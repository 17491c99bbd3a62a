// Text pasted into a numeric field passes its key filter as the same keys
// typed would: a paste that the filter would stop at any of its characters
// leaves the field as it was, with the limit's message where a digit limit
// stopped it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "engineering/input_validation.h"
#include "support/decimal_separator_scope.h"
#include "support/scripted_prompt.h"
#include "widgets/integer_key_filter.h"
#include "widgets/right_edit.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;

struct TPasteCase {
  const char* name;
  const char* before;  // the field's text, the caret at its end
  bool selectAll;      // the whole text selected before the paste
  const char* pasted;  // the clipboard's text
  bool allowNegative;
  int pre;
  int post;
  const char* message;  // the filter's message, "" for none
  const char* shown;    // the field's text after the paste
};

class RightEditPasteTest : public ::testing::TestWithParam<TPasteCase> {};

TEST_P(RightEditPasteTest, PassesTheKeyFilter) {
  const TPasteCase& c = GetParam();
  TScriptedPrompt prompt;
  if (*c.message != '\0') prompt.Expect(TMsgDlgType::mtInformation, c.message);
  QWidget window;
  auto* edit = new TRightEdit(&window);
  edit->SetKeyFilter(&prompt, c.allowNegative, c.pre, c.post);
  edit->setText(c.before);
  if (c.selectAll) edit->selectAll();
  QSignalSpy edited(edit, &QLineEdit::textEdited);
  QApplication::clipboard()->setText(c.pasted);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text().toStdString(), c.shown);
  EXPECT_TRUE(prompt.AllAnswered());
  EXPECT_EQ(prompt.Asked().size(), *c.message != '\0' ? 1u : 0u);
  // The owner hears of a text that changed, once, as of a typed key.
  EXPECT_EQ(edited.size(), std::string(c.shown) != c.before ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RightEditPasteTest,
    ::testing::Values(
        TPasteCase{"SevenDigits", "", false, "9999999", true, 6, 3, kMaxPreDecimalDigitsReached, ""},
        TPasteCase{"SevenDigitsOverASelection", "12.5", true, "9999999", true, 6, 3, kMaxPreDecimalDigitsReached,
                   "12.5"},
        TPasteCase{"TenDecimals", "", false, "0.0000000001", false, 6, 3, kMaxPostDecimalDigitsReached, ""},
        TPasteCase{"DigitsBeyondThoseTyped", "12345", false, "67", false, 6, 3, kMaxPreDecimalDigitsReached, "12345"},
        TPasteCase{"SixDigits", "", false, "999999", true, 6, 3, "", "999999"},
        TPasteCase{"ANumberWithDecimals", "", false, "12.125", false, 6, 3, "", "12.125"},
        TPasteCase{"OverASelection", "12.5", true, "-7.25", true, 6, 3, "", "-7.25"},
        TPasteCase{"AfterTheTypedDigits", "12", false, ".5", false, 6, 3, "", "12.5"},
        TPasteCase{"ANegativeWhereNoneIsTaken", "3", true, "-5", false, 6, 3, "", "3"},
        TPasteCase{"ASecondMinus", "-3", false, "-5", true, 6, 3, "", "-3"},
        TPasteCase{"ASecondMark", "1.5", false, "2.5", false, 6, 3, "", "1.5"},
        TPasteCase{"AnExponent", "", false, "1e308", false, 6, 3, "", ""},
        TPasteCase{"Letters", "4", false, "nan", true, 6, 3, "", "4"},
        TPasteCase{"Infinity", "", false, "-inf", true, 6, 3, "", ""},
        TPasteCase{"ThousandsSeparators", "", false, "1,250.5", false, 6, 3, "", ""},
        // A value copied from a table ends its cell with a tab or its line
        // with a line feed; the blanks around a number are no part of it.
        TPasteCase{"ACopiedCell", "", false, "42.5\t", false, 6, 3, "", "42.5"},
        TPasteCase{"ACopiedLine", "", false, " 42.5\r\n", false, 6, 3, "", "42.5"},
        TPasteCase{"TwoLines", "", false, "1\n2", false, 6, 3, "", ""},
        TPasteCase{"Nothing", "8", false, "", false, 6, 3, "", "8"}),
    [](const ::testing::TestParamInfo<TPasteCase>& info) { return std::string(info.param.name); });

TEST(RightEditPasteTest, ShiftInsertPastesThroughTheFilterToo) {
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kMaxPreDecimalDigitsReached);
  TRightEdit edit;
  edit.SetKeyFilter(&prompt, true, 6, 3);
  QApplication::clipboard()->setText("9999999");
  QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(edit.text(), "");
  EXPECT_TRUE(prompt.AllAnswered());
  QApplication::clipboard()->setText("99.5");
  QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(edit.text(), "99.5");
}

TEST(RightEditPasteTest, TheMarkOfTheLocaleIsTheOneTaken) {
  testing::TDecimalSeparatorScope comma(',');
  TScriptedPrompt prompt;
  TRightEdit edit;
  edit.SetKeyFilter(&prompt, false, 6, 3);
  QApplication::clipboard()->setText("3.5");
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "");
  QApplication::clipboard()->setText("3,5");
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "3,5");
}

// A filter's boxes in a table's cell editor wait until the key event has
// returned, those of a paste too.
TEST(RightEditPasteTest, ACellEditorsBoxWaitsForTheKeyEvent) {
  TScriptedPrompt prompt;
  QWidget window;
  auto* edit = new TRightEdit(&window);
  edit->SetKeyFilter(&prompt, false, 3, 3);
  edit->SetBoxesAfterKey(true);
  QApplication::clipboard()->setText("12345");
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(prompt.Asked().empty());
  prompt.Expect(TMsgDlgType::mtInformation, kMaxPreDecimalDigitsReached);
  QApplication::processEvents();
  EXPECT_TRUE(prompt.AllAnswered());
  EXPECT_EQ(edit->text(), "");
}

TEST(RightEditPasteTest, AFilteredFieldTakesNoDroppedText) {
  TScriptedPrompt prompt;
  TRightEdit edit;
  EXPECT_TRUE(edit.acceptDrops());
  edit.SetKeyFilter(&prompt, false, 6, 3);
  EXPECT_FALSE(edit.acceptDrops());
}

TEST(RightEditPasteTest, WithoutAFilterPastesAsAPlainEdit) {
  TRightEdit edit;
  QApplication::clipboard()->setText("a-1e9");
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "a-1e9");
}

// The integer key filter takes a paste as the same keys typed, too.
struct TIntegerPasteCase {
  const char* name;
  const char* before;
  bool selectAll;
  const char* pasted;
  const char* shown;
};

class IntegerKeyFilterPasteTest : public ::testing::TestWithParam<TIntegerPasteCase> {};

TEST_P(IntegerKeyFilterPasteTest, PassesTheKeyFilter) {
  const TIntegerPasteCase& c = GetParam();
  QLineEdit edit;
  SetIntegerKeyFilter(edit, false, 4);
  edit.setText(c.before);
  if (c.selectAll) edit.selectAll();
  QApplication::clipboard()->setText(c.pasted);
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.text().toStdString(), c.shown);
  EXPECT_FALSE(edit.acceptDrops());
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerKeyFilterPasteTest,
                         ::testing::Values(TIntegerPasteCase{"FourDigits", "", false, "1450", "1450"},
                                           TIntegerPasteCase{"FiveDigits", "", false, "14500", ""},
                                           TIntegerPasteCase{"BeyondTheTypedDigits", "12", false, "345", "12"},
                                           TIntegerPasteCase{"OverASelection", "2900", true, "3600", "3600"},
                                           TIntegerPasteCase{"ANegative", "", false, "-5", ""},
                                           TIntegerPasteCase{"ADecimal", "", false, "14.5", ""},
                                           TIntegerPasteCase{"ACopiedCell", "", false, "980\t", "980"}),
                         [](const ::testing::TestParamInfo<TIntegerPasteCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace corvane
