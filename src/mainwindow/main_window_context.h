#pragma once

// What the controllers of the main window share: the one window state, the
// prompt, the file dialogs, the dialog ports, the window's widgets and each
// other.

#include "engineering/seams.h"
#include "mainwindow/core/window_state.h"
#include "mainwindow/dialog_ports.h"
#include "mainwindow/platform_ports.h"
#include "mainwindow/screen_updater.h"

namespace corvane {

class TNetworkForm;
class TViewController;
class TTabController;
class TFileController;
class TCalculateController;
class TEditController;
class TOutputsController;
class TPanelsController;
class TCommandsController;
class TSelectionController;
class TPdfController;
class THelpController;

struct TMainWindowContext {
  TWindowState& State;
  IPrompt& Prompt;
  IFileDialogs& FileDialogs;
  const ILocaleSource& Locale;
  TDialogPorts Ports;
  TNetworkForm& Form;
  TViewController* View = nullptr;
  TTabController* Tabs = nullptr;
  TFileController* Files = nullptr;
  TCalculateController* Calculate = nullptr;
  TEditController* Edit = nullptr;
  TOutputsController* Outputs = nullptr;
  TPanelsController* Panels = nullptr;
  TCommandsController* Commands = nullptr;
  TSelectionController* Selection = nullptr;
  TPdfController* Pdf = nullptr;
  THelpController* Help = nullptr;
  IDesktopServices* Desktop = nullptr;
  IScreenUpdates* Screen = nullptr;
  // The shown tab's document: every edit goes through it.
  TNetworkDocument& Document() { return State.CurrentDocument(); }
};

}  // namespace corvane
