#pragma once

// The cells of a table typed into through the numeric field: its key filter
// with the owner's digit limits, the filter's boxes shown once the key has
// been handled.

#include <QStyledItemDelegate>
#include <string>

#include "engineering/seams.h"

namespace corvane {

class TNumericCellDelegate : public QStyledItemDelegate {
 public:
  // The editor is a TRightEdit named EditorName.
  TNumericCellDelegate(IPrompt& Prompt, bool AllowNegative, int MaxPreDecimalDigits, int MaxPostDecimalDigits,
                       std::string EditorName, QObject* Parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  IPrompt& prompt_;
  bool allowNegative_;
  int maxPre_;
  int maxPost_;
  std::string editorName_;
};

}  // namespace corvane
