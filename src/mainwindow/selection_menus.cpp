// The Edit menu, the Edit tool buttons, the selection tool buttons and the
// selection style menu.

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "mainwindow/selection_controller.h"

namespace corvane {
namespace {

// The tool buttons and the menu that a pasted selection disables until it is
// placed.
constexpr const char* kPasteDisabledButtons[] = {
    "ToolButtonDelete", "ToolButtonCut",         "ToolButtonCopy",        "ToolButtonPaste",        "ToolButtonMirror",
    "ToolButtonInvert", "ToolButtonAdjustPipes", "ToolButtonAdjustNodes", "ToolButtonZoomSelection"};

}  // namespace

// Finds each button and the menu by object name, so the strings in kPasteDisabledButtons must
// match the names given with setObjectName. A name that is not found is passed over without a
// message; a renamed button would simply stop being switched.
void TSelectionController::SetEditCommandsEnabled(bool enabled) {
  for (const char* name : kPasteDisabledButtons)
    if (QAction* button = w_.Window->findChild<QAction*>(name)) button->setEnabled(enabled);
  // The menu is switched as a whole and its entries, Undo and Redo among them, go with it. The
  // tool buttons for Undo and Redo are not in the list and keep their state.
  if (QMenu* edit = w_.Window->findChild<QMenu*>("Edit1")) edit->setEnabled(enabled);
}

// Needs w_.Window set; the Edit menu, the tool bars and the existing buttons may each be absent,
// and their part is then skipped. A second call would add every entry again. The handlers capture
// this controller, so it has to live as long as the window can still send clicks.
void TSelectionController::BuildMenusAndToolButtons() {
  QMainWindow& form = *w_.Window;
  // The window is the context object of the connection, so Qt drops the connection when the window
  // is destroyed. The action is returned so that a caller can wire it and pass it on in one
  // expression.
  auto wire = [&form](QAction* action, auto handler) {
    QObject::connect(action, &QAction::triggered, &form, handler);
    return action;
  };

  // The Edit menu.
  if (QMenu* edit = form.findChild<QMenu*>("Edit1")) {
    // The menu owns the action it creates here. The object name is what findChild looks for later,
    // apart from the caption the user sees.
    auto add = [&](const char* name, const char* caption, const QKeySequence& keys, auto handler) {
      QAction* action = edit->addAction(caption);
      action->setObjectName(name);
      // Undo and Redo pass an empty sequence and so get no shortcut from this code.
      if (!keys.isEmpty()) action->setShortcut(keys);
      return wire(action, handler);
    };
    add("Undo1", "Undo", QKeySequence(), [this] { Undo1Click(); });
    add("Redo1", "Redo", QKeySequence(), [this] { Redo1Click(); });
    edit->addSeparator();
    add("Cut1", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Cut1Click(); });
    add("Copy1", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Copy1Click(); });
    add("Paste1", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Paste1Click(); });
    add("Delete1", "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { Delete1Click(); });
    edit->addSeparator();
    add("SelectionRotate90Degrees1", "Selection: Rotate +90 Degrees", QKeySequence(Qt::CTRL | Qt::Key_R),
        [this] { SelectionRotate90Degrees1Click(); });
    add("SelectionRotate90Degrees2", "Selection: Rotate -90 Degrees", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R),
        [this] { SelectionRotate90Degrees2Click(); });
    add("SelectionMirror1", "Selection: Mirror Items Left/Right", QKeySequence(Qt::CTRL | Qt::Key_M),
        [this] { SelectionMirror1Click(); });
    add("SelectionInvert1", "Selection: Invert Items Up/Down", QKeySequence(Qt::CTRL | Qt::Key_I),
        [this] { SelectionInvert1Click(); });
  }

  // The Edit tool buttons of the standard tool bar.
  const struct {
    const char* Name;
    // Each row holds a pointer to a member without arguments or result, so one loop can wire them
    // all; a handler with another signature does not fit the table.
    void (TSelectionController::*Handler)();
  } existing[] = {{"ToolButtonUndo1", &TSelectionController::ToolButtonUndo1Click},
                  {"ToolButtonRedo1", &TSelectionController::ToolButtonRedo1Click},
                  {"ToolButtonCut", &TSelectionController::Cut1Click},
                  {"ToolButtonCopy", &TSelectionController::Copy1Click},
                  {"ToolButtonPaste", &TSelectionController::Paste1Click},
                  {"ToolButtonDelete", &TSelectionController::Delete1Click}};
  for (const auto& button : existing) {
    QAction* action = form.findChild<QAction*>(button.Name);
    // These buttons are looked up, not created; one the window does not have is left out and the
    // loop goes on with the next.
    if (action == nullptr) continue;
    action->setEnabled(true);
    // The handler is copied into the lambda because the table is a local array that is gone by the
    // time a button is clicked.
    wire(action, [this, handler = button.Handler] { (this->*handler)(); });
  }
  if (QToolBar* bar = w_.ToolBar1) {
    // May be null. insertAction then appends, so the new buttons land at the end of the bar
    // instead of before Zoom In.
    QAction* before = form.findChild<QAction*>("ToolButtonZoomIn");
    const struct {
      const char* Name;
      const char* Caption;
      const char* Hint;
      void (TSelectionController::*Handler)();
    } added[] = {
        {"ToolButtonMirror", "Mirror", "Mirror Selected Items Left/Right",
         &TSelectionController::SelectionMirror1Click},
        {"ToolButtonInvert", "Invert", "Invert Selected Items Up/Down", &TSelectionController::SelectionInvert1Click},
        {"ToolButtonAdjustPipes", "Adj. Pipes", "Adjust Attributes of Selected Pipes",
         &TSelectionController::ToolButtonAdjustPipesClick},
        {"ToolButtonAdjustNodes", "Adj. Nodes", "Adjust Attributes of Selected Nodes",
         &TSelectionController::ToolButtonAdjustNodesClick}};
    for (const auto& button : added) {
      QAction* action = new QAction(button.Caption, bar);
      action->setObjectName(button.Name);
      action->setToolTip(button.Hint);
      // Each button goes in before the same action, which keeps the order of the table: Mirror,
      // Invert, Adj. Pipes, Adj. Nodes, then Zoom In.
      bar->insertAction(before, action);
      wire(action, [this, handler = button.Handler] { (this->*handler)(); });
    }
    // Without this test a null position would append a separator with nothing after it.
    if (before != nullptr) bar->insertSeparator(before);
  }

  // The selection tools of the drawing tool bar.
  if (QToolBar* bar = w_.ToolBarDrawing) {
    QAction* select = form.findChild<QAction*>("ToolButtonSelection");
    // The drawing tool bar hands the selection button's press here.
    if (select != nullptr) select->setEnabled(true);
    QAction* pick = new QAction("Pick", bar);
    pick->setObjectName("ToolButtonSelection2");
    pick->setToolTip("Select Individual Pipes & Nodes, use for group updates");
    // Being checkable, the button has its check mark flipped by Qt before the handler runs.
    pick->setCheckable(true);
    const QList<QAction*> actions = bar->actions();
    // The position just after the selection button: if that is at index 3, at is 4 and Pick goes
    // in before the action now at 4. If the selection button is last, at equals the size and Pick
    // is appended; the same happens with -1, when there is no selection button.
    const int at = select != nullptr ? static_cast<int>(actions.indexOf(select)) + 1 : -1;
    bar->insertAction(at >= 0 && at < actions.size() ? actions.at(at) : nullptr, pick);
    wire(pick, [this] { ToolButtonSelection2Click(); });
  }

  // The selection style menu over the drawing tool bar, shown only on the
  // isometric grid.
  PanelSelectionStyleMenu = new QFrame(&form);
  PanelSelectionStyleMenu->setObjectName("PanelSelectionStyleMenu");
  PanelSelectionStyleMenu->setFrameStyle(QFrame::Box | QFrame::Plain);
  // The frame is a child of the window and joins no layout here, so without its own background the
  // widgets beneath would show through.
  PanelSelectionStyleMenu->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(PanelSelectionStyleMenu);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(2);
  // One call fills two members: the button comes back through the reference parameter, the frame
  // around it as the return value.
  auto addStyle = [&](const char* panelName, const char* buttonName, const char* caption, QToolButton*& button,
                      auto handler) {
    auto* panel = new QFrame(PanelSelectionStyleMenu);
    panel->setObjectName(panelName);
    auto* inner = new QHBoxLayout(panel);
    inner->setContentsMargins(2, 0, 2, 0);
    button = new QToolButton(panel);
    button->setObjectName(buttonName);
    button->setText(caption);
    button->setAutoRaise(true);
    inner->addWidget(button);
    row->addWidget(panel);
    QObject::connect(button, &QToolButton::clicked, &form, handler);
    return panel;
  };
  PanelSelectionStyleRectangular =
      addStyle("PanelSelectionStyleRectangular", "SpeedButtonSelectionStyleRectangular", "Rectangular",
               SpeedButtonSelectionStyleRectangular, [this] { SpeedButtonSelectionStyleRectangularClick(); });
  PanelSelectionStyleIsometric =
      addStyle("PanelSelectionStyleIsometric", "SpeedButtonSelectionStyleIsometric", "Isometric      ",
               SpeedButtonSelectionStyleIsometric, [this] { SpeedButtonSelectionStyleIsometricClick(); });
  // The stretch takes the spare width and keeps both styles together at the left.
  row->addStretch(1);
  // Qt shows child widgets together with their parent unless they were hidden explicitly, so
  // without this the menu would appear as soon as the window does.
  PanelSelectionStyleMenu->hide();
}

}  // namespace corvane
