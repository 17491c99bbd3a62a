#pragma once

// The modal loop of a dialog as one replaceable step: the program's runs the
// dialog's own loop; a test's drives the shown dialog and closes it, so that
// no test reaches a real modal loop.

#include <QDialog>
#include <functional>

#include "widgets/dialog_place.h"
#include "widgets/window_ownership.h"

namespace corvane {

using TModalLoop = std::function<void(QDialog&)>;

// Shows the dialog modally through the loop (the dialog's exec() when none
// is given) and hides it when the loop leaves it open. The program's loop
// shows it as the window of the window that asks for it, so that the
// window manager keeps it above that window (TAskingWindowScope). A dialog
// opens again where it was (PlaceWhereItWas).
inline void RunModalLoop(QDialog& dialog, const TModalLoop& loop) {
  PlaceWhereItWas(dialog);
  if (!loop) {
    const TAskingWindowScope asking(dialog);
    dialog.exec();
    return;
  }
  dialog.setModal(true);
  dialog.show();
  loop(dialog);
  if (dialog.isVisible()) dialog.hide();
}

}  // namespace corvane
