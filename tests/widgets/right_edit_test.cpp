/*
 * Types keys into a TRightEdit and compares the text left in it with what its key filter should
 * let through, while a scripted prompt stands in for the message boxes. An expected message has to
 * be queued before the key that brings it up, so the table-driven test works out ahead of each
 * digit whether a limit will refuse it. The last tests call ShowNumericEntryNotValid with two
 * kinds of prompt: one keeps the request, to check its place, and one reads the field's colour
 * during the question.
 */
#include "widgets/right_edit.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "engineering/input_validation.h"
#include "support/decimal_separator_scope.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;

TEST(RightEditTest, IsRightAlignedWithoutContextMenu) {
  TRightEdit edit;
  // Masked, because the alignment can hold a vertical flag beside the horizontal one.
  EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
  EXPECT_EQ(edit.contextMenuPolicy(), Qt::NoContextMenu);
}

TEST(RightEditTest, WithoutFilterTakesEveryKey) {
  TRightEdit edit;
  QTest::keyClicks(&edit, "a-1");
  EXPECT_EQ(edit.text(), "a-1");
}

// One run of keys: allowNegative, pre and post go to SetKeyFilter as they stand, and shown is the
// text that remains once the refused keys are dropped.
struct TTypedCase {
  const char* typed;
  bool allowNegative;
  int pre;
  int post;
  const char* shown;
};

class RightEditFilterTest : public ::testing::TestWithParam<TTypedCase> {};

TEST_P(RightEditFilterTest, KeepsWhatTheFilterLetsThrough) {
  const TTypedCase& c = GetParam();
  TScriptedPrompt prompt;
  // Digits beyond a limit are refused with the limit's message.
  const std::string typed = c.typed;
  TRightEdit edit;
  edit.SetKeyFilter(&prompt, c.allowNegative, c.pre, c.post);
  for (int i = 0; i < static_cast<int>(typed.size()); ++i) {
    const std::string before = edit.text().toStdString();
    const char ch = typed[static_cast<std::size_t>(i)];
    if (ch >= '0' && ch <= '9') {
      // The keys go in at the end, so the length of the text is also the caret. p is the 1-based
      // place of the mark, or one past the end without a mark. With pre 3 and "123" in the field,
      // p is 4 and the caret 3, so the digit 4 is refused, and then 5 likewise, giving two
      // messages. With post 3 and "1.234", p is 2 and 5 - 2 = 3, so the next digit meets the
      // decimal limit.
      const auto dot = before.find('.');
      const int p = dot == std::string::npos ? static_cast<int>(before.size()) + 1 : static_cast<int>(dot) + 1;
      const int caret = static_cast<int>(before.size());
      if (p > c.pre && caret <= c.pre)
        prompt.Expect(TMsgDlgType::mtInformation, kMaxPreDecimalDigitsReached);
      else if (static_cast<int>(before.size()) - p >= c.post && caret >= p)
        prompt.Expect(TMsgDlgType::mtInformation, kMaxPostDecimalDigitsReached);
    }
    QTest::keyClick(&edit, ch);
  }
  EXPECT_EQ(edit.text().toStdString(), c.shown);
  EXPECT_TRUE(prompt.AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(Keys, RightEditFilterTest,
                         ::testing::Values(TTypedCase{"12.5", false, 6, 3, "12.5"},
                                           TTypedCase{"-12", false, 6, 3, "12"}, TTypedCase{"-12", true, 6, 3, "-12"},
                                           TTypedCase{"1a2b", false, 6, 3, "12"},
                                           TTypedCase{"1.2.3", false, 6, 3, "1.23"},
                                           TTypedCase{"1.2345", false, 6, 3, "1.234"},
                                           TTypedCase{"12345", false, 3, 3, "123"}));

TEST(RightEditTest, TabAndReturnPassTheFilterAndReachTheOwner) {
  TScriptedPrompt prompt;
  QWidget parent;
  auto* edit = new TRightEdit(&parent);
  edit->SetKeyFilter(&prompt, false, 6, 3);
  std::vector<char32_t> passed;
  edit->OnKeyPassed = [&](char32_t key) { passed.push_back(key); };
  QTest::keyClick(edit, '7');
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, 'x');
  // Return adds no text but still reaches the owner, as 13. The refused x does not.
  EXPECT_EQ(passed, (std::vector<char32_t>{U'7', 13}));
  EXPECT_EQ(edit->text(), "7");
}

TEST(RightEditTest, DeleteAndCaretKeysEditAsInAPlainEdit) {
  TScriptedPrompt prompt;
  TRightEdit edit;
  edit.SetKeyFilter(&prompt, false, 6, 3);
  QTest::keyClicks(&edit, "123");
  QTest::keyClick(&edit, Qt::Key_Home);
  QTest::keyClick(&edit, Qt::Key_Delete);
  EXPECT_EQ(edit.text(), "23");
  QTest::keyClick(&edit, Qt::Key_End);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "2");
}

TEST(RightEditTest, CommaIsTheMarkUnderACommaLocale) {
  testing::TDecimalSeparatorScope comma(',');
  TScriptedPrompt prompt;
  TRightEdit edit;
  edit.SetKeyFilter(&prompt, false, 6, 3);
  QTest::keyClicks(&edit, "3.1,4");
  // The point is dropped as no mark here, so 3 and 1 join up before the comma.
  EXPECT_EQ(edit.text(), "31,4");
}

TEST(ShowNumericEntryNotValidTest, WarnsBesideTheFieldAndRestoresItsColour) {
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, "Numeric entry is not valid");
  QWidget parent;
  auto* edit = new TRightEdit(&parent);
  edit->move(30, 40);
  const QColor before = edit->palette().color(QPalette::Base);
  ShowNumericEntryNotValid(*edit, 0x0000FF, 5, 6, 100, 200, prompt);
  ASSERT_EQ(prompt.Asked().size(), 1u);
  const TPromptRequest& asked = prompt.Asked().front();
  EXPECT_TRUE(asked.Placed);
  // The field's own position plus both pairs of offsets: 135 across and 246 down.
  EXPECT_EQ(asked.Left, 30 + 5 + 100);
  EXPECT_EQ(asked.Top, 40 + 6 + 200);
  EXPECT_EQ(edit->palette().color(QPalette::Base), before);
}

// The prompt that looks at the field while the warning stands.
class TColourWatchingPrompt : public IPrompt {
 public:
  explicit TColourWatchingPrompt(TRightEdit& edit) : edit_(edit) {}
  // Runs inside ShowNumericEntryNotValid, before the colour is put back, so this is the one moment
  // at which the warning colour can be read.
  TModalResult Ask(const TPromptRequest&) override {
    seen = edit_.palette().color(QPalette::Base);
    return TModalResult::mrOk;
  }
  QColor seen;

 private:
  TRightEdit& edit_;
};

TEST(ShowNumericEntryNotValidTest, ColoursTheFieldWhileTheWarningStands) {
  TRightEdit edit;
  TColourWatchingPrompt prompt(edit);
  ShowNumericEntryNotValid(edit, 0x0000FF, 0, 0, 0, 0, prompt);
  EXPECT_EQ(prompt.seen, QColor(255, 0, 0));
  const QColor normal = edit.palette().color(QPalette::Base);
  // seen still holds red from the first call, so the check below needs a second question asked
  // with the normal colour in place.
  ShowNumericEntryNotValid(edit, SystemColorWindow, 0, 0, 0, 0, prompt);
  EXPECT_EQ(prompt.seen, normal);
}

}  // namespace
}  // namespace corvane
