#pragma once

// The drawing tool bar (ToolBar2): one checkable button per drawing tool,
// exclusive, the pipe tool down at start-up.

#include "mainwindow/main_window_widgets.h"

namespace corvane {

class TCommandsController;
class TEditController;
class TSelectionController;

// Fills the window's drawing tool bar and wires the drawing view's mouse
// input, double click, leave and overlay to the edit controller.
void BuildToolBarDrawing(TMainWindowWidgets& widgets, TEditController& edit, TSelectionController& selection,
                         TCommandsController& commands);

}  // namespace corvane
