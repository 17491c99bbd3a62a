#pragma once

// The commands on the whole system: the pipe's item commands, units, fluid
// and fluid zones, and the view and configuration commands, with the fluid
// display, the unit buttons and the drawing menu they keep up to date.

#include "mainwindow/main_window_context.h"

namespace corvane {

class TCommandsController {
 public:
  explicit TCommandsController(TMainWindowContext& context) : c_(context) {}

  void UpdateFluidDisplay(bool UseCurrentPipeIdSelected);
  // The fluid-zone list: "Fluid Zone 1" ... "Fluid Zone n".
  void RefillFluidZoneList();
  void UpdateDrawingMenuFromNetwork();
  void ApplyConfigEditorOptions();
  // "Metric" or "Imperial" checked while the unit commands are suppressed;
  // afterwards the unit commands ask again before a change.
  void SetUnitRadioButtons(bool metric);
  // "Metric" for a network whose length unit is metres, millimetres or
  // kilometres, else "Imperial".
  void SetUnitRadioButtonsFromNetwork();
  void ChangeUnits1Click();
  void ToolButtonConfigureUnitsClick();
  void ToolButtonConfigureLabellingClick();
  void BitBtnPipeDiameterClick();
  // The pipe menu (PopupMenu1) shown at a screen point, over the selected pipe.
  void PopupMenu1Popup(int ScreenX, int ScreenY);

 private:
  TMainWindowContext& c_;
};

}  // namespace corvane
