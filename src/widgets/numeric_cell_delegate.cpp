/*
 * Gives the cells of an item view a numeric editor. The delegate keeps the prompt and the digit
 * limits and hands them to each TRightEdit it creates; loading and storing the cell's value stays
 * with QStyledItemDelegate.
 */
#include "widgets/numeric_cell_delegate.h"

#include "widgets/right_edit.h"

namespace corvane {

TNumericCellDelegate::TNumericCellDelegate(IPrompt& Prompt, bool AllowNegative, int MaxPreDecimalDigits,
                                           int MaxPostDecimalDigits, std::string EditorName, QObject* Parent)
    : QStyledItemDelegate(Parent),
      prompt_(Prompt),
      allowNegative_(AllowNegative),
      maxPre_(MaxPreDecimalDigits),
      maxPost_(MaxPostDecimalDigits),
      editorName_(std::move(EditorName)) {}

QWidget* TNumericCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* edit = new TRightEdit(parent);
  edit->setObjectName(QString::fromStdString(editorName_));
  edit->setFrame(false);
  // The editor keeps the prompt's address, so the prompt must outlive it.
  edit->SetKeyFilter(&prompt_, allowNegative_, maxPre_, maxPost_);
  // A box shown inside the editor's key event would close it under the key.
  edit->SetBoxesAfterKey(true);
  return edit;
}

}  // namespace corvane
