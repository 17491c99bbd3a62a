// A field whose text the files keep in their 8-bit form refuses a character
// the files cannot hold wherever the user puts it in (a key, an input method,
// a paste), naming it, and cuts its text at the files' capacity as it is
// typed.

#include "widgets/stored_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "engineering/text_encoding.h"
#include "support/person_input.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;

// Built by the same function the rule's header side offers for this text, so the tests settle
// which character is named and not how the message is worded.
std::string StoredRefusal(char32_t c) { return CharacterWithoutAnsiFormText(c); }

// One row drives both the line edit and the memo. At most one character can be named, since a
// single message is queued for a row.
struct TStoredTypedCase {
  const char* name;
  const char* typed;  // UTF-8, one key a character
  std::size_t capacity;
  const char* shown;  // the field's text afterwards
  char32_t refused;   // the character named, 0 for none
};

class StoredTextTypedTest : public ::testing::TestWithParam<TStoredTypedCase> {};

TEST_P(StoredTextTypedTest, LineEditKeepsWhatTheFilesHold) {
  const TStoredTypedCase& c = GetParam();
  TScriptedPrompt prompt;
  // Queued before the typing, as the box comes up during it.
  if (c.refused != 0) prompt.Expect(TMsgDlgType::mtInformation, StoredRefusal(c.refused));
  QWidget window;
  auto* edit = new QLineEdit(&window);
  ApplyStoredTextRule(*edit, c.capacity, prompt);
  // Keeps the text of each signal, so a character put in and then taken out again would be caught
  // even though the final text is right.
  QSignalSpy edited(edit, &QLineEdit::textEdited);
  testing::TypeCharacters(edit, c.typed);
  EXPECT_EQ(edit->text().toStdString(), c.shown);
  EXPECT_TRUE(prompt.AllAnswered());
  // The owner never hears of the refused character.
  for (const QList<QVariant>& signal : edited) EXPECT_TRUE(HasAnsiForm(signal.at(0).toString().toStdString()));
}

// QPlainTextEdit has no textEdited signal, so here the final text and the prompt are what can be
// compared.
TEST_P(StoredTextTypedTest, MemoKeepsWhatTheFilesHold) {
  const TStoredTypedCase& c = GetParam();
  TScriptedPrompt prompt;
  if (c.refused != 0) prompt.Expect(TMsgDlgType::mtInformation, StoredRefusal(c.refused));
  QWidget window;
  auto* memo = new QPlainTextEdit(&window);
  ApplyStoredTextRule(*memo, c.capacity, prompt);
  testing::TypeCharacters(memo, c.typed);
  EXPECT_EQ(memo->toPlainText().toStdString(), c.shown);
  EXPECT_TRUE(prompt.AllAnswered());
}

// The escapes are UTF-8: CE A9 is the capital omega, E2 82 AC the euro sign, E2 88 9A the square
// root. A hex escape swallows the hex digits that follow it, so a new row whose text goes on with
// 0-9 or a-f must split the literal there. In the last row the field is already full at five
// characters, yet the refused one is still named.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredTextTypedTest,
    ::testing::Values(TStoredTypedCase{"Plain", "trunk", 20, "trunk", 0},
                      TStoredTypedCase{"OmegaFirst", "\xCE\xA9trunk", 20, "trunk", U'\u03A9'},
                      TStoredTypedCase{"OmegaAmongWesternCharacters", "\xCE\xA9mega\xE2\x82\xAC\xC3\xA9", 20,
                                       "mega\xE2\x82\xAC\xC3\xA9", U'\u03A9'},
                      TStoredTypedCase{"EuroAndAccents", "\xE2\x82\xAC\xC3\xA9\xC3\xA8\xC5\x93", 20,
                                       "\xE2\x82\xAC\xC3\xA9\xC3\xA8\xC5\x93", 0},
                      TStoredTypedCase{"CutAtTheCapacity", "abcdefgh", 5, "abcde", 0},
                      TStoredTypedCase{"RefusedBeyondTheCapacityToo", "abcde\xE2\x88\x9A", 5, "abcde", U'\u221A'}),
    [](const ::testing::TestParamInfo<TStoredTypedCase>& info) { return std::string(info.param.name); });

// The field's text before is set by code, and the paste then goes in at its end.
struct TStoredPastedCase {
  const char* name;
  const char* before;
  const char* pasted;
  std::size_t capacity;
  const char* shown;
  char32_t refused;
};

class StoredTextPasteTest : public ::testing::TestWithParam<TStoredPastedCase> {};

// One bad character refuses the whole paste: "p", omega, "q" onto "main " leaves "main ", where
// typing the same would have kept the p and the q.
TEST_P(StoredTextPasteTest, LineEditJudgesThePasteWhole) {
  const TStoredPastedCase& c = GetParam();
  TScriptedPrompt prompt;
  if (c.refused != 0) prompt.Expect(TMsgDlgType::mtInformation, StoredRefusal(c.refused));
  QWidget window;
  auto* edit = new QLineEdit(&window);
  ApplyStoredTextRule(*edit, c.capacity, prompt);
  edit->setText(QString::fromUtf8(c.before));
  QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text().toStdString(), c.shown);
  EXPECT_TRUE(prompt.AllAnswered());
}

TEST_P(StoredTextPasteTest, MemoJudgesThePasteWhole) {
  const TStoredPastedCase& c = GetParam();
  TScriptedPrompt prompt;
  if (c.refused != 0) prompt.Expect(TMsgDlgType::mtInformation, StoredRefusal(c.refused));
  QWidget window;
  auto* memo = new QPlainTextEdit(&window);
  ApplyStoredTextRule(*memo, c.capacity, prompt);
  memo->setPlainText(QString::fromUtf8(c.before));
  // setPlainText leaves the caret at the start, unlike setText of a line edit; without this the
  // paste would land before the text.
  memo->moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(memo->toPlainText().toStdString(), c.shown);
  EXPECT_TRUE(prompt.AllAnswered());
}

// In the last row "ab" uses two of five places, so three of the nine pasted digits go in, without
// a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredTextPasteTest,
    ::testing::Values(TStoredPastedCase{"Western", "main ", "\xC3\xA9t\xC3\xA9", 20, "main \xC3\xA9t\xC3\xA9", 0},
                      TStoredPastedCase{"OmegaInside", "main ", "p\xCE\xA9q", 20, "main ", U'\u03A9'},
                      TStoredPastedCase{"CutAtTheCapacity", "ab", "123456789", 5, "ab123", 0}),
    [](const ::testing::TestParamInfo<TStoredPastedCase>& info) { return std::string(info.param.name); });

// An input method commits text without a key press, so a rule that watched keys alone would miss
// it.
TEST(StoredText, AnInputMethodsCharacterIsRefused) {
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, StoredRefusal(U'\u03A9'));
  QWidget window;
  auto* edit = new QLineEdit(&window);
  ApplyStoredTextRule(*edit, 20, prompt);
  edit->setText("a");
  QInputMethodEvent event;
  event.setCommitString(QString::fromUtf8("\xCE\xA9"));
  QApplication::sendEvent(edit, &event);
  EXPECT_EQ(edit->text().toStdString(), "a");
  // An accepted character after the refusal shows that the field still takes input.
  QInputMethodEvent accepted;
  accepted.setCommitString(QString::fromUtf8("\xC3\xA9"));
  QApplication::sendEvent(edit, &accepted);
  EXPECT_EQ(edit->text().toStdString(), "a\xC3\xA9");
}

TEST(StoredText, AMemosLineBreaksCountAsTheFilesHoldThem) {
  TScriptedPrompt prompt;
  QWidget window;
  auto* memo = new QPlainTextEdit(&window);
  ApplyStoredTextRule(*memo, 10, prompt);
  // "abc", CR LF, "def", CR LF: 10 characters in the files.
  QTest::keyClicks(memo, "abc");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "def");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "gh");
  // 3 + 2 + 3 + 2 fills the 10, so "gh" finds no room. The memo's own text has one character for a
  // line break and is 8 long; counted that way, "gh" would have fitted.
  EXPECT_EQ(memo->toPlainText().toStdString(), "abc\ndef\n");
}

TEST(StoredText, AReadOnlyFieldIsLeftToItself) {
  TScriptedPrompt prompt;
  QWidget window;
  auto* edit = new QLineEdit(&window);
  ApplyStoredTextRule(*edit, 20, prompt);
  // Set after the rule was applied, so the rule has to look at the state when a key arrives. The
  // character could not go in anyway, and no box should complain of it.
  edit->setReadOnly(true);
  testing::TypeCharacters(edit, "\xCE\xA9");
  EXPECT_TRUE(prompt.Asked().empty());
}

TEST(StoredText, ACellEditorsBoxWaitsForTheKeyToReturn) {
  TScriptedPrompt prompt;
  QWidget window;
  auto* edit = new QLineEdit(&window);
  // The last argument puts the box off until the event loop runs again.
  ApplyStoredTextRule(*edit, 20, prompt, true);
  for (const QChar c : QString::fromUtf8("x\xCE\xA9"))
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  EXPECT_EQ(edit->text().toStdString(), "x");
  EXPECT_TRUE(prompt.Asked().empty());
  // Queued after the check that nothing was asked and before processEvents, which is where the
  // waiting box comes up.
  prompt.Expect(TMsgDlgType::mtInformation, StoredRefusal(U'\u03A9'));
  QCoreApplication::processEvents();
  EXPECT_TRUE(prompt.AllAnswered());
}

}  // namespace
}  // namespace corvane
