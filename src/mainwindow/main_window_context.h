#pragma once

// What every part of the main window shares: the one window state with the
// tabs' documents, the ports to the person and the platform (prompt, file
// dialogs, locale, desktop, the dialogs) and the screen updater. The parts
// reach one another through the narrow interfaces each is linked with.

#include "engineering/seams.h"
#include "mainwindow/core/window_state.h"
#include "mainwindow/screen_port.h"
#include "windowports/dialog_ports.h"
#include "windowports/platform_ports.h"

namespace corvane {

struct TMainWindowContext {
  TWindowState& State;
  IPrompt& Prompt;
  IFileDialogs& FileDialogs;
  const ILocaleSource& Locale;
  TDialogPorts Ports;
  IDesktopServices* Desktop = nullptr;
  IScreenUpdates* Screen = nullptr;
  // The shown tab's document: every edit goes through it.
  TNetworkDocument& Document() { return State.CurrentDocument(); }
};

}  // namespace corvane
