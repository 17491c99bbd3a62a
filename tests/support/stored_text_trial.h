#pragma once

// What a text field whose text the files keep does with what a person types
// into it: a character the files cannot hold refused with the box that names
// it, the field kept as it was; letters typed beyond the files' capacity cut
// where they are typed.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstddef>
#include <string>

#include "engineering/text_encoding.h"
#include "support/person_input.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {

inline std::string StoredFieldText(QWidget& field) {
  if (auto* edit = qobject_cast<QLineEdit*>(&field)) return edit->text().toStdString();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(&field)) return memo->toPlainText().toStdString();
  ADD_FAILURE() << "no text field";
  return {};
}

inline void ClearStoredField(QWidget& field) {
  field.setFocus();
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&field, Qt::Key_Backspace);
}

inline void ExpectStoredTextRule(QWidget& field, std::size_t capacity, TScriptedPrompt& prompt) {
  SCOPED_TRACE(field.objectName().toStdString());
  ClearStoredField(field);
  prompt.Expect(TMsgDlgType::mtInformation, CharacterWithoutAnsiFormText(U'\u03A9'));
  TypeCharacters(&field, "a\xCE\xA9");
  EXPECT_TRUE(prompt.AllAnswered());
  EXPECT_EQ(StoredFieldText(field), "a");
  ClearStoredField(field);
  QTest::keyClicks(&field, QString(static_cast<int>(capacity) + 5, 'x'));
  EXPECT_EQ(StoredFieldText(field), std::string(capacity, 'x'));
}

}  // namespace corvane::testing
