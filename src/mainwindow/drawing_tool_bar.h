#pragma once

// The drawing tool bar (ToolBar2): one checkable button per drawing tool,
// exclusive, the pipe tool down at start-up.

namespace corvane {

class TNetworkForm;

// Fills the form's drawing tool bar and wires the drawing view's mouse
// input, double click, leave and overlay to the edit controller.
void BuildToolBarDrawing(TNetworkForm& form);

}  // namespace corvane
