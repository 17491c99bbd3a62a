#pragma once

// The numeric field of the windows: a right-aligned single-line edit without
// a context menu (nothing is pasted into it through a menu), whose keys pass
// the numeric key filter with the digit limits its owner gives it, and the
// warning shown beside such a field when its entry is not valid. Text pasted
// into a filtered field (Ctrl+V, Shift+Insert, the middle button) passes the
// same filter, a character at a time as if typed; it takes no dropped text.

#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "engineering/canvas.h"
#include "engineering/seams.h"

namespace corvane {

class TRightEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TRightEdit(QWidget* parent = nullptr);

  // The key filter: "-" let through only when negatives are allowed, digits
  // limited before and after the decimal mark. Without a prompt the filter is
  // off and every key, paste and drop reaches the edit as in a plain edit.
  void SetKeyFilter(IPrompt* prompt, bool allowNegative, int maxPreDecimalDigits, int maxPostDecimalDigits);
  bool KeyFilterSet() const { return prompt_ != nullptr; }
  // The filter's boxes (a digit limit reached) shown once the key event has
  // returned, for a field that must not show a box inside its own key event
  // (a table's cell editor, which the box's loop closes and deletes).
  void SetBoxesAfterKey(bool after) { boxesAfterKey_ = after; }
  bool AllowNegative() const { return allowNegative_; }
  int MaxPreDecimalDigits() const { return maxPre_; }
  int MaxPostDecimalDigits() const { return maxPost_; }

  // Called with the key (its first character, 9 for Tab, 13 for Return)
  // after the filter let it through, as the owner's key handler runs after
  // the filter.
  std::function<void(char32_t)> OnKeyPassed;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Inserts the text in place of the selection when each of its characters
  // (the blanks, tabs and line ends around it left out) passes the filter in
  // turn; otherwise the field stays as it was and the filter's box, if it
  // asked one, is shown.
  void PasteThroughKeyFilter(const QString& pasted);
  // Shows the boxes the filter asked for: at once, or once the key event has
  // returned.
  void ShowFilterBoxes(const std::vector<TPromptRequest>& requests);

  IPrompt* prompt_ = nullptr;
  bool allowNegative_ = false;
  int maxPre_ = 0;
  int maxPost_ = 0;
  bool boxesAfterKey_ = false;
};

// The field's background in a colour of the model ($00BBGGRR); the window
// colour of the system puts back the palette's own.
void SetRightEditColor(TRightEdit& edit, TColor colour);

// Colours the field (unless the colour is the system's window colour), shows
// "Numeric entry is not valid" as a warning placed at the field's left + x1 +
// x2 and top + y1 + y2, then restores the colour and gives the field the
// focus when it is enabled.
void ShowNumericEntryNotValid(TRightEdit& edit, TColor colour, int x1, int y1, int x2, int y2, IPrompt& prompt);
// The same with the refusal's own text: a number the entry reads but does not
// take, with its limits.
void ShowEntryRefused(TRightEdit& edit, const std::string& text, TColor colour, int x1, int y1, int x2, int y2,
                      IPrompt& prompt);

}  // namespace corvane
