#pragma once

// Small helpers the controllers share to drive the window's widgets: tool
// buttons and actions found by name, the fluid-zone list's colour, and the
// toolkit's colour dialog.

#include <initializer_list>
#include <memory>

#include "engineering/canvas.h"
#include "mainwindow/dialog_ports.h"

class QComboBox;
class QWidget;

namespace corvane {

// Tool buttons and actions under `root` by name; names not present are
// skipped.
void SetToolsEnabled(QWidget& root, std::initializer_list<const char*> Names, bool Enabled);
void ReleaseTools(QWidget& root, std::initializer_list<const char*> Names);

// The zone list's own colour (its background when closed).
void SetFluidZoneListColour(QComboBox* List, TColor Color);

// The toolkit's colour dialog; Cancel (an invalid colour) leaves the colour.
std::unique_ptr<IColorDialog> MakeQtColorDialog(QWidget* Parent);

}  // namespace corvane
