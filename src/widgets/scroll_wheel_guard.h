#pragma once

// The mouse wheel in a scrolling panel: rolled over the panel it scrolls the
// panel, also where a list, a number box or a slider passes under the
// pointer; such a control takes the wheel only while it has the focus (a
// click or Tab gives it), as a person expects of a control they chose.

class QAbstractScrollArea;
class QWidget;

namespace corvane {

// Gives the lists, spin boxes and sliders inside `area` (its scroll bars
// left out) the click-and-Tab focus policy and hands the wheel over them to
// the area while they do not have the focus. Call it once the area holds
// its controls.
void ScrollWheelOverControlsScrollsArea(QAbstractScrollArea& area);

// The wheel rolled over `panel` stays in it: what a part of it takes (a list
// that has the focus, a scroll area that scrolls) it takes, and the rest,
// also a scroll area at its end, goes no further, to a window behind it that
// would take the wheel for something else (the main window zooms its drawing
// with it).
void KeepWheelInPanel(QWidget& panel);

}  // namespace corvane
