#pragma once

// The side panels, the fluid display, the unit buttons and the drawing menu.
// The property panels themselves come with the panels and commands; until
// then their refresh operations keep the window consistent and do nothing
// else.

#include "mainwindow/main_window_context.h"

namespace corvane {

class TPanelsController {
 public:
  explicit TPanelsController(TMainWindowContext& context) : c_(context) {}

  void UpdatePanelsNode(int TheNodeId);
  void UpdatePanelsPipe(int ThePipeId);
  void UpdateFluidDisplay(bool UseCurrentPipeIdSelected);
  // The fluid-zone list: "Fluid Zone 1" ... "Fluid Zone n".
  void RefillFluidZoneList();
  void UpdateDrawingMenuFromNetwork();
  void ApplyConfigEditorOptions();
  void ShowLeftPanel();
  void UpdatePanelResultPipeInfo();
  void UpdatePanelResultNodeInfo();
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

 private:
  TMainWindowContext& c_;
};

}  // namespace corvane
