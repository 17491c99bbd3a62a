// What a message box does to the windows under it while it is up, for the
// prompts of window tests: it takes the keyboard focus from the widget that
// holds it and runs an event loop of its own, in which the item views close
// the editor that lost the focus and objects marked for deletion are
// deleted. A handler that shows a box where none may be shown (inside an
// editor's own key or text signal) then fails in a test as it fails for a
// person.
#pragma once

namespace corvane::testing {

void ActLikeAModalBox();

}  // namespace corvane::testing
