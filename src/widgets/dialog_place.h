#pragma once

// Where a dialog opens again: where it was when it last closed, kept on the
// screen. The place is taken as the dialog's inside, which stands where it
// stood whether or not the window manager has reported the frame round it
// yet (a dialog closed at once after it opened has no frame reported), and
// the frame's margins are those last reported.

class QDialog;

namespace corvane {

// Call before each showing: the first leaves the dialog to be placed as the
// toolkit places a new dialog (over its owner); the later ones put its inside
// where it was when it last closed, its frame within the work area of the
// screen that holds it (at the area's top and left where it is larger).
void PlaceWhereItWas(QDialog& dialog);

}  // namespace corvane
