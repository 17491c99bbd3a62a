#pragma once

// What the item dialogs' tests share: a clock that records its waits, and
// the driving of a dialog's widgets as a person does.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "engineering/seams.h"

namespace corvane::testing {

class TRecordingClock : public IClock {
 public:
  TLocalDateTime Now() const override { return {}; }
  void Wait(int Milliseconds) const override { waits.push_back(Milliseconds); }
  mutable std::vector<int> waits;
};

template <class T>
T* Child(QWidget& dialog, const char* name) {
  T* found = dialog.findChild<T*>(name);
  if (found == nullptr) ADD_FAILURE() << "no " << name;
  return found;
}

// Types a text into a field as the user does (the change rule runs).
inline void TypeInto(QWidget& dialog, const char* name, const std::string& text) {
  auto* edit = Child<QLineEdit>(dialog, name);
  edit->setText(QString::fromStdString(text));
  emit edit->textEdited(edit->text());
}

// Types into a field as a person does: its text selected and deleted, then
// the keys (none for an emptied field).
inline void TypeKeysInto(QWidget& dialog, const char* name, const std::string& text) {
  auto* edit = Child<QLineEdit>(dialog, name);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QString::fromStdString(text));
}

inline std::string TextOf(QWidget& dialog, const char* name) {
  return Child<QLineEdit>(dialog, name)->text().toStdString();
}

// Picks an entry of a list as the user does.
inline void Pick(QWidget& dialog, const char* name, int entry) {
  auto* list = Child<QComboBox>(dialog, name);
  list->setCurrentIndex(entry);
  emit list->activated(entry);
}

inline void Click(QWidget& dialog, const char* name) { Child<QAbstractButton>(dialog, name)->click(); }

}  // namespace corvane::testing
