#pragma once

// Where a dialog opens again: where it was when it last closed, kept on the
// screen. A window manager that frames a dialog may leave the place the
// toolkit records for a hidden dialog a title bar lower than where it stood,
// so the place is taken while the dialog is still shown, as its frame.

class QDialog;

namespace corvane {

// Call before each showing: the first leaves the dialog to be placed as the
// toolkit places a new dialog (over its owner); the later ones move its frame
// to where it was when it last closed, within the work area of the screen
// that holds it (at the area's top and left where it is larger).
void PlaceWhereItWas(QDialog& dialog);

}  // namespace corvane
