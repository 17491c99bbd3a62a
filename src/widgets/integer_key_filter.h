#pragma once

// The key filters of the edit fields as their key events see them: the key a
// filter is asked about, and the integer key filter laid over any edit field.

class QKeyEvent;
class QLineEdit;

namespace corvane {

// The key as the filters see it: Backspace 8, Tab 9, Return 13, else the
// first character typed; 0 for a key that types no character (caret moves,
// Delete, Escape, shortcuts), which no filter stops.
char32_t FilterKeyOf(const QKeyEvent& event);

// The integer key filter on the field: editing keys, digits while its text
// (the selection left out) has fewer than maxDigits characters, and one "-"
// when negatives are allowed; any other typed character is dropped.
void SetIntegerKeyFilter(QLineEdit& edit, bool allowNegative, int maxDigits);

}  // namespace corvane
