#pragma once

// The four drawing tabs: the window keeps one set of view and interaction
// state; switching saves it into the shown tab's record and restores the
// other's. New and deleted tabs, the strip's captions, hints and buttons.

#include <string>

#include "mainwindow/commands_port.h"
#include "mainwindow/files_port.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_frame.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/modes_port.h"
#include "mainwindow/selection_port.h"
#include "mainwindow/status_bar_port.h"
#include "mainwindow/tabs_port.h"
#include "mainwindow/view_port.h"

namespace corvane {

inline constexpr const char* kMaxTabLimitMessage = "Cannot create new tab. Max tab limit reached.";
inline constexpr const char* kDeleteOnlyTabQuestion =
    "Cannot delete tab. Must always be at least one tab.\r\rWould you like to start with a new grid?";
inline constexpr const char* kDeleteChangedTabQuestion =
    "Any changes to the existing system that have not been saved will be lost.\r\rDo you wish to continue to delete "
    "the tab?";
inline constexpr const char* kSwitchTabErrorMessage =
    "Error occured while switching tabs.\r\rPlease close this tab and reload the system.";

// The other parts the tabs call.
struct TTabLinks {
  IViewPort* View = nullptr;
  IWorkingModes* Modes = nullptr;
  IStatusBar* StatusBar = nullptr;
  ICommandsDisplay* Commands = nullptr;
  ISelectionState* Selection = nullptr;
  IFiles* Files = nullptr;
  IMainWindowFrame* Frame = nullptr;
};

class TTabController : public ITabs {
 public:
  TTabController(TMainWindowContext& context, TMainWindowWidgets& widgets) : c_(context), w_(widgets) {}
  void Link(const TTabLinks& links) { links_ = links; }

  int TabCount() const { return c_.State.TabCount; }

  void SaveNetworkTab(int TabIndex);
  void LoadNetworkTab(int TabIndex, bool NewTab);
  void ClearNetworkTab(int TabIndex) override;
  void CopyNetworkTab(int FromTabIndex, int ToTabIndex);
  void SetTabFilename(int TabIndex, const std::string& Filename) override;
  void NewTabSetPosition(int TheCurrentTabIndex);
  void NewTab1Click() override;
  void SpeedButtonDeleteTabClick();
  void DeleteCurrentTab();
  // A press on the strip on tab `tab` (0-based; -1 for no tab).
  void TabControl1MouseDown(int tab);
  void TimerTabControlTimer();

 private:
  TMainWindowContext& c_;
  TMainWindowWidgets& w_;
  TTabLinks links_;
};

}  // namespace corvane
