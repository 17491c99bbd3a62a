#pragma once

// The menus, tool buttons, buttons and lists of the commands on the whole
// system (units, fluid and zones, the drawing and configuration commands, the
// pipe menu and the pick menu), built once into the main window and wired to
// TCommandsController; the owner-drawn fluid-zone and pipe-colour lists. The
// entries whose commands belong to other parts (mirror and invert view, zoom
// to fit, the PDF drawing, image import, moving a pipe's end) are made here
// and wired by the main window.

#include "engineering/canvas.h"
#include "engineering/seams.h"
#include "mainwindow/core/window_state.h"
#include "mainwindow/main_window_widgets.h"

class QComboBox;

namespace corvane {

class TCommandsController;

// Builds the widgets into the window (after its menus, tool bars and left
// panel exist) and keeps them in the commands controller.
void BuildCommandsWidgets(TMainWindowWidgets& Widgets, TWindowState& State, IPrompt& Prompt,
                          TCommandsController& Commands);

// The pipe colour list of the pipe panel (FillPipeColorsList) with its
// handler: a pick sets the highlighted pipe's colour and width.
void InstallPipeColorsList(QComboBox* List, TCommandsController& Commands);

}  // namespace corvane
