#pragma once

// The key filters of the edit fields as their key events see them: the key a
// filter is asked about, and the integer key filter laid over any edit field.

#include <functional>
#include <string>

#include "engineering/input_validation.h"

class QKeyEvent;
class QLineEdit;

namespace corvane {

// The key as the filters see it: Backspace 8, Tab 9, Return 13, else the
// first character typed; 0 for a key that types no character (caret moves,
// Delete, Escape, shortcuts), which no filter stops.
char32_t FilterKeyOf(const QKeyEvent& event);

// Whether text pasted into the field in place of its selection passes the
// key filter a character at a time, as the same keys typed would; Tab,
// Return and Backspace are keys, not characters of a text, and never pass.
// The filter is asked of each character with the field as it would stand
// before that key.
using TKeyFilter = std::function<bool(const TEditKeyState& edit, char32_t& key)>;
bool PastedTextPassesKeyFilter(const QLineEdit& edit, const std::u32string& pasted, const TKeyFilter& filter);

// The integer key filter on the field: editing keys, digits while its text
// (the selection left out) has fewer than maxDigits characters, and one "-"
// when negatives are allowed; any other typed character is dropped. Text
// pasted into the field (Ctrl+V, Shift+Insert, the middle button) is taken
// only when each of its characters passes, as typed; it takes no dropped
// text.
void SetIntegerKeyFilter(QLineEdit& edit, bool allowNegative, int maxDigits);

}  // namespace corvane
