#pragma once

// The menus, tool buttons, buttons and lists of the commands on the whole
// system (units, fluid and zones, the drawing and configuration commands, the
// pipe menu and the pick menu), built once into the main window and wired to
// TCommandsController; the owner-drawn fluid-zone and pipe-colour lists; the
// small helpers the commands share to drive tool buttons and the hint panel.

#include <initializer_list>
#include <memory>
#include <string>

#include "engineering/canvas.h"
#include "mainwindow/dialog_ports.h"

class QComboBox;
class QWidget;

namespace corvane {

class TNetworkForm;
struct TMainWindowContext;

// Builds the widgets into the window (after its menus, tool bars and left
// panel exist) and keeps them in the commands controller.
void BuildCommandsWidgets(TNetworkForm& Form);

// The pipe colour list of the pipe panel: 18 entries (six colours at three
// widths), owner-drawn, a pick sets the highlighted pipe's colour and width.
void InstallPipeColorsList(QComboBox* List, TMainWindowContext& Context);
// Entry i of the pipe colour list in the item rectangle R: white, then a bar
// one, three or five pixels high in the entry's colour.
void DrawPipeColorsEntry(ICanvas& Canvas, int i, const TRect& R);

// The toolkit's colour dialog; Cancel (an invalid colour) leaves the colour.
std::unique_ptr<IColorDialog> MakeQtColorDialog(QWidget* Parent);

// The zone list's own colour (its background when closed).
void SetFluidZoneListColour(QComboBox* List, TColor Color);
// Status-bar panel 2 shows Text, highlighted yellow until the hint timer
// puts the colour back.
void ShowStatusBarHint(TMainWindowContext& Context, const std::string& Text);
// Tool buttons and actions by name; names not present are skipped.
void SetToolsEnabled(TNetworkForm& Form, std::initializer_list<const char*> Names, bool Enabled);
void ReleaseTools(TNetworkForm& Form, std::initializer_list<const char*> Names);

}  // namespace corvane
