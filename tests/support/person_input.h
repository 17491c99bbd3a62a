// What a person does to the windows that window tests need beyond QTest's
// input helpers.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <string>
#include <vector>

class QModelIndex;
class QTableWidget;
class QWidget;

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

// Characters typed one by one into `field` (the widget with the focus when
// null), each as the key of a keyboard layout that has it sends it (QTest's
// key helpers take Latin-1 characters only), each let through the event
// loop. UTF-8.
void TypeCharacters(QWidget* field, const std::string& utf8);

// One notch of the mouse wheel rolled towards the person with the pointer
// over the middle of `control`.
void RollWheelDown(QWidget& control);
// Notches of the wheel (towards the person below zero) with the pointer over
// the middle of `widget`, each as the window system delivers it: what the
// widget leaves goes on to its parents.
void RollWheelFromTheWindowSystem(QWidget& widget, int notches);

// Clicks a cell of a list that is not edited in place, types the keys and
// the edit key (F2) on it, and expects no editor opened and the cell's text
// kept.
void ExpectTypingOpensNoEditor(QTableWidget& list, int row, int col, const std::string& keys);

// How a person leaves a cell's open editor: Return, Tab, or Return with a
// Tab or a click on another cell typed ahead of the commit (a quick typist's
// keys arrive together, before the steps that Return posts have run).
enum class TCellLeave : std::uint8_t { Return, Tab, ReturnThenTab, ReturnThenClick };

// Leaves the editor that holds the keyboard; the click goes to `clicked`.
// The closed editors are then deleted at once, as a box's own loop may
// delete them, before what is posted runs.
void LeaveCellEditor(QTableWidget& grid, TCellLeave leave, const QModelIndex& clicked);

// Deletes the editors that closed (and whatever else waits for deletion),
// then lets the event loop deliver what is posted.
void DeleteClosedThenLetEventsThrough();

// Records, while it lives, what the item views say of an editor they no
// longer hold: a commit or close that reached a view after the view had
// closed the editor (a use of an editor that may be deleted).
class TForeignEditorWarnings {
 public:
  TForeignEditorWarnings();
  ~TForeignEditorWarnings();
  TForeignEditorWarnings(const TForeignEditorWarnings&) = delete;
  TForeignEditorWarnings& operator=(const TForeignEditorWarnings&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message);
  std::vector<std::string> lines_;
  QtMessageHandler previous_ = nullptr;
};

}  // namespace corvane::testing
