#pragma once

// What editing on the drawing reaches beyond the edit controller: the other
// parts it calls (linked once the window has made them all), and, for the
// drawing tools and the item placement the edit controller makes, the
// window's state, ports and widgets with the edit controller's own services.

#include "mainwindow/commands_port.h"
#include "mainwindow/drawing_input_port.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/panels_port.h"
#include "mainwindow/selection_port.h"
#include "mainwindow/selection_tool_port.h"
#include "mainwindow/status_bar_port.h"
#include "mainwindow/view_port.h"

namespace corvane {

struct TEditLinks {
  IViewPort* View = nullptr;
  IPanels* Panels = nullptr;
  ICommandsDisplay* Commands = nullptr;
  ISelectionTool* SelectionTool = nullptr;
  IStatusBar* StatusBar = nullptr;
};

struct TEditContext {
  TMainWindowContext& Window;
  TMainWindowWidgets& Widgets;
  // The edit controller's links, as they stand when a tool acts.
  const TEditLinks& Links;
  ISelectionState& Selection;
  IDrawingInput& Input;
};

}  // namespace corvane
