/*
 * Rewrites the decimal mark in a line edit with its signals blocked, so that textChanged handlers
 * do not run.
 */
#include "widgets/localize_edit.h"

#include <QSignalBlocker>
#include <string>

#include "engineering/input_validation.h"

namespace corvane {

void LocalizeEditDecimalSeparator(QLineEdit& Edit) {
  std::string text = Edit.text().toStdString();
  LocalizeDecimalSeparator(text);
  const QSignalBlocker blocker(Edit);
  Edit.setText(QString::fromStdString(text));
}

}  // namespace corvane
