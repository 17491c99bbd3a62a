#include "mainwindow/commands_controller.h"

#include "mainwindow/commands_widgets.h"
#include "mainwindow/network_form.h"

namespace corvane {

TCommandsController::TCommandsController(TMainWindowContext& context) : c_(context) {}

TCommandsController::~TCommandsController() = default;

IColorDialog& TCommandsController::ColorDialog() {
  if (c_.Ports.ColorDialog != nullptr) return *c_.Ports.ColorDialog;
  if (!qtColorDialog_) qtColorDialog_ = MakeQtColorDialog(&c_.Form);
  return *qtColorDialog_;
}

}  // namespace corvane
