#pragma once

// Small helpers the controllers share to drive the window's widgets: tool
// buttons and actions found by name and the fluid-zone list's colour.

#include <initializer_list>

#include "engineering/canvas.h"

class QComboBox;
class QWidget;

namespace corvane {

// Tool buttons and actions under `root` by name; names not present are
// skipped.
void SetToolsEnabled(QWidget& root, std::initializer_list<const char*> Names, bool Enabled);
void ReleaseTools(QWidget& root, std::initializer_list<const char*> Names);

// The zone list's own colour (its background when closed).
void SetFluidZoneListColour(QComboBox* List, TColor Color);

}  // namespace corvane
