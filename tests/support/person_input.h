// What a person does to the windows that window tests need beyond QTest's
// input helpers.
#pragma once

#include <string>

class QTableWidget;

namespace corvane::testing {

// What a message box does to the windows under it while it is up, for the
// prompts of window tests: it takes the keyboard focus from the widget that
// holds it and runs an event loop of its own, in which the item views close
// the editor that lost the focus and objects marked for deletion are
// deleted. A handler that shows a box where none may be shown (inside an
// editor's own key or text signal) then fails in a test as it fails for a
// person.
void ActLikeAModalBox();

// Lets the event loop deliver what is posted (the steps that wait for a
// signal to return, Return's commit of a cell editor).
void LetEventsThrough();

// Keys typed one by one where the keyboard focus is (an open editor, or a
// view, where a key opens the editor), each let through the event loop as a
// person's keys are.
void TypeKeys(const std::string& keys);

// Clicks a cell of a list that is not edited in place, types the keys and
// the edit key (F2) on it, and expects no editor opened and the cell's text
// kept.
void ExpectTypingOpensNoEditor(QTableWidget& list, int row, int col, const std::string& keys);

}  // namespace corvane::testing
