#pragma once

// What the dialogs of the other window subsystems may call back in the main
// window: reporting what they changed, zooming the drawing, the status-bar
// texts, the selection queries, printing and screenshots of the drawing, the
// drawing-mode switches and the program-wide objects. The main window
// implements it.

#include <string>

#include "engineering/canvas.h"
#include "engineering/fitting_set.h"
#include "items/pipe_nominal_size_set.h"
#include "mainwindow/core/recent_file_strings.h"
#include "network/network.h"
#include "network/network_types.h"
#include "pumps/core/pump_database.h"
#include "widgets/window_ports.h"
#include "windowports/core/change_kinds.h"
#include "windowports/core/grid_edits.h"
#include "windowports/core/settings_edits.h"

namespace corvane {

class IMainWindowServices {
 public:
  virtual ~IMainWindowServices() = default;

  // ---- What a dialog changed ----
  // A dialog changed the shown system (items or data: an edit, which marks
  // the tab changed) or what the drawing shows of it (the selection, the
  // view): the tab's document announces it, and the screen is brought up to
  // date at once, before the dialog goes on.
  virtual void DialogChanged(TChange what) = 0;
  // What the edit grid and the results sheet write, as operations of the
  // current tab's document.
  virtual IGridEdits& GridEdits() = 0;
  // What the settings dialogs change in the current tab's system, written,
  // marked and announced by its document.
  virtual ISettingsEdits& SettingsEdits() = 0;

  // ---- Drawing ----
  virtual void ZoomtoPipe() = 0;
  virtual void ZoomtoNode() = 0;
  virtual void ZoomtoFitonScreen1Click() = 0;
  virtual void SetIsometricDrawingMode() = 0;
  virtual void SetStandardDrawingMode() = 0;
  virtual double GetMetaFileScaling() const = 0;

  // ---- Commands ----
  virtual void FileNewClick() = 0;
  virtual void ClickCalculateTextOnOff() = 0;
  virtual void ApplyConfigEditorOptions() = 0;
  virtual void UpdateDrawingMenuFromNetwork() = 0;
  virtual void UpdateNominalPipeSizes() = 0;

  // ---- Status bar ----
  virtual void StatusBarShowCalculationEngine() = 0;
  virtual void StatusBarShowPipe(int ThePipeId) = 0;
  virtual void StatusBarShowNode(int TheNodeId) = 0;
  virtual void StatusBarShowPump(int ThePipeId) = 0;
  virtual void StatusBarShowFitting(int ThePipeId) = 0;

  // ---- Selection ----
  virtual bool IsActiveSelection() const = 0;
  virtual void DisplayActiveSelectionMessage(const std::string& InvalidActionString) = 0;
  virtual bool IsSelectionModeEnabled() const = 0;

  // ---- Printing and screenshots ----
  virtual void PrintImageDisplayedOnScreen(const std::string& PageHeading, int PagesWide, int PagesHigh) = 0;
  // The printer set-up dialog, where paper and orientation are chosen.
  virtual void PrintSetup2Click() {}
  virtual void GenerateAppScreenshot(const std::string& CVNFilename, const std::string& ImageFolder, TColor BorderColor,
                                     int BorderWidth, std::string& ImageFilename, bool& Success) = 0;

  // ---- Program-wide objects ----
  virtual const TNetwork& CurrentNetwork() = 0;
  virtual TNetworkStates& CurrentNetworkStates() = 0;
  virtual bool ResultsMode() const = 0;
  virtual const std::string& MainWindowTitle() const = 0;
  virtual TPumpDatabase& PumpDatabase() = 0;
  virtual TPipeNominalSizeSet& PipeNominalSizeSet() = 0;
  virtual TFittingSet& FittingsCatalogue() = 0;
  // Reads the fittings catalogue again from the tables, as the start-up does,
  // after a dialog wrote them; nothing while a solve runs.
  virtual void ReloadFittingsCatalogue() = 0;
  virtual TRecentFileStrings& RecentFileStrings() = 0;
  virtual void ShowSplashLoadInfo(const std::string& Text) = 0;
  // Set when the configuration chooses the results report's paper size; the
  // report options dialog takes that size once and clears it.
  virtual bool& ReportPaperSizeFromConfig() = 0;

  // ---- What the results windows place themselves by and switch ----
  // The main window's frame on the screen, and the widths of its left
  // property panel and of its drawing area.
  virtual TWindowGeometry MainWindowFrame() const { return {}; }
  virtual int PanelLeftWidth() const { return 0; }
  virtual int NetworkImageWidth() const { return 0; }
  virtual void HidePanelResultInfo() {}
  virtual void EnableTabControl1() {}
  // The units preset of the main window's unit commands: asks with its
  // texts, and on Yes sets the units, marks the tab changed and shows them.
  // True on Yes.
  virtual bool ChangeUnitsPreset(bool Metric) {
    (void)Metric;
    return false;
  }
};

}  // namespace corvane
