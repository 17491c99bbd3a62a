#pragma once

#include <QLineEdit>

namespace corvane {

// Turns the first decimal mark of the field's text into the locale's one
// (LocalizeDecimalSeparator), without announcing a change.
void LocalizeEditDecimalSeparator(QLineEdit& Edit);

}  // namespace corvane
