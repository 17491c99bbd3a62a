#pragma once

// The text fields whose texts the files keep in their 8-bit form (names,
// notes, materials, schedules, catalogue texts, report texts): a character
// without a Windows-1252 form is refused wherever the user puts it in the
// field (a key, an input method, a paste by key, menu or middle button, a
// drop), the field staying as it was and an information box naming the
// character, as the numeric key filter says that a digit limit is reached;
// and the text is cut at the capacity the files keep as it is typed.

#include <cstddef>

#include "engineering/seams.h"

class QLineEdit;
class QPlainTextEdit;

namespace corvane {

// A one-line field: at most Capacity characters. BoxAfterKey shows the box
// once the key event has returned, for a field that must not show a box
// inside its own key event (a table's cell editor, which the box's loop
// closes and deletes).
void ApplyStoredTextRule(QLineEdit& Edit, std::size_t Capacity, IPrompt& Prompt, bool BoxAfterKey = false);
// A memo: its text cut as typed so that the files' form, its lines joined by
// CR LF, holds at most Capacity characters.
void ApplyStoredTextRule(QPlainTextEdit& Memo, std::size_t Capacity, IPrompt& Prompt);

}  // namespace corvane
