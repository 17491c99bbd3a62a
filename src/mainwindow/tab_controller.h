#pragma once

// The four drawing tabs: the window keeps one set of view and interaction
// state; switching saves it into the shown tab's record and restores the
// other's. New and deleted tabs, the strip's captions, hints and buttons.

#include <string>

#include "mainwindow/main_window_context.h"

namespace corvane {

inline constexpr const char* kMaxTabLimitMessage = "Cannot create new tab. Max tab limit reached.";
inline constexpr const char* kDeleteOnlyTabQuestion =
    "Cannot delete tab. Must always be at least one tab.\r\rWould you like to start with a new grid?";
inline constexpr const char* kDeleteChangedTabQuestion =
    "Any changes to the existing system that have not been saved will be lost.\r\rDo you wish to continue to delete "
    "the tab?";
inline constexpr const char* kSwitchTabErrorMessage =
    "Error occured while switching tabs.\r\rPlease close this tab and reload the system.";

class TTabController {
 public:
  explicit TTabController(TMainWindowContext& context) : c_(context) {}

  int TabCount() const { return c_.State.TabCount; }

  void SaveNetworkTab(int TabIndex);
  void LoadNetworkTab(int TabIndex, bool NewTab);
  void ClearNetworkTab(int TabIndex);
  void CopyNetworkTab(int FromTabIndex, int ToTabIndex);
  void SetTabFilename(int TabIndex, const std::string& Filename);
  void NewTabSetPosition(int TheCurrentTabIndex);
  void NewTab1Click();
  void SpeedButtonDeleteTabClick();
  void DeleteCurrentTab();
  // A press on the strip on tab `tab` (0-based; -1 for no tab).
  void TabControl1MouseDown(int tab);
  void TimerTabControlTimer();

 private:
  TMainWindowContext& c_;
};

}  // namespace corvane
