#pragma once

// A push button of the settings dialogs, found by its name and never taking
// the Return key for itself.

#include <QPushButton>

#include "widgets/form_builders.h"

namespace corvane {

inline QPushButton* DialogButton(QWidget* Parent, const char* Name, const char* Caption) {
  auto* button = NamedButton(Parent, Name, Caption);
  button->setAutoDefault(false);
  return button;
}

}  // namespace corvane
