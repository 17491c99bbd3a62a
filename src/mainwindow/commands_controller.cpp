/*
 * Picks the colour dialog of the commands: one supplied in Ports wins, otherwise a Qt dialog is
 * made on first use and kept for later calls.
 */
#include "mainwindow/commands_controller.h"

#include <QMainWindow>

#include "windowports/qt_color_dialog.h"

namespace corvane {

TCommandsController::TCommandsController(TMainWindowContext& context, TMainWindowWidgets& widgets)
    : c_(context), w_(widgets) {}

TCommandsController::~TCommandsController() = default;

IColorDialog& TCommandsController::ColorDialog() {
  if (c_.Ports.ColorDialog != nullptr) return *c_.Ports.ColorDialog;
  if (!qtColorDialog_) qtColorDialog_ = MakeQtColorDialog(w_.Window);
  return *qtColorDialog_;
}

}  // namespace corvane
