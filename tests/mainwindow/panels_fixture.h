#pragma once

// A window test that picks items as the mouse code does and reads the side
// panels' widgets.

#include "form_fixture.h"
#include "mainwindow/panels_controller.h"
#include "mainwindow/property_panels.h"
#include "network/network.h"

namespace corvane::testing {

class PanelsFormTest : public FormTest {
 protected:
  TNetwork& Net() { return *State().CurrentNetwork; }
  TPanelsController& Panels() { return Form().Panels(); }
  TPropertyPanels& W() { return Panels().Widgets(); }
  // The pick of the mouse code: the item selected, its panel filled.
  void SelectPipe(int id) {
    State().CurrentNetworkStates.CurrentPipeIdSelected = id;
    Panels().UpdatePanelsPipe(id, true);
  }
  void SelectNode(int id) {
    State().CurrentNetworkStates.CurrentNodeIdSelected = id;
    Panels().UpdatePanelsNode(id, true);
  }
};

}  // namespace corvane::testing
