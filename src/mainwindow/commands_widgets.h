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

// The pipe colour list of the pipe panel: 18 entries (six colours at three
// widths), owner-drawn, a pick sets the highlighted pipe's colour and width.
void InstallPipeColorsList(QComboBox* List, TCommandsController& Commands);
// The 18 owner-drawn entries of a pipe colour list, without a handler (the
// configuration dialog's default pipe uses the same list).
void FillPipeColorsList(QComboBox* List);
// Entry i of the pipe colour list in the item rectangle R: white, then a bar
// one, three or five pixels high in the entry's colour.
void DrawPipeColorsEntry(ICanvas& Canvas, int i, const TRect& R);

}  // namespace corvane
