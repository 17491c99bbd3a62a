#pragma once

// The mouse wheel in a scrolling panel: rolled over the panel it scrolls the
// panel, also where a list, a number box or a slider passes under the
// pointer; such a control takes the wheel only while it has the focus (a
// click or Tab gives it), as a person expects of a control they chose.

class QAbstractScrollArea;

namespace corvane {

// Gives the lists, spin boxes and sliders inside `area` (its scroll bars
// left out) the click-and-Tab focus policy and hands the wheel over them to
// the area while they do not have the focus. Call it once the area holds
// its controls.
void ScrollWheelOverControlsScrollsArea(QAbstractScrollArea& area);

}  // namespace corvane
