#pragma once

// A push button of the settings dialogs, found by its name and never taking
// the Return key for itself.

#include <QPushButton>

namespace corvane {

inline QPushButton* DialogButton(QWidget* Parent, const char* Name, const char* Caption) {
  auto* button = new QPushButton(Caption, Parent);
  button->setObjectName(Name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace corvane
