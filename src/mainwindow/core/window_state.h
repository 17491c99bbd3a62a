#pragma once

// What the parts of the main window share: the four tab documents (each
// owning its network) and their records, the current network and its interaction state, the view, the tool
// and drag state, the clipboards, the scratch items, the unit-command guards,
// the start-up, autosave and report flags, the panel colours, the catalogues
// and the recent-files list. One object, owned by the main window and handed
// to its controllers; nothing here is a global.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engineering/canvas.h"
#include "engineering/constants.h"
#include "engineering/fitting_set.h"
#include "engineering/fluid.h"
#include "items/action_log.h"
#include "items/node.h"
#include "items/pipe.h"
#include "items/pipe_nominal_size_set.h"
#include "mainwindow/core/network_document.h"
#include "mainwindow/core/recent_file_strings.h"
#include "mainwindow/core/view_geometry.h"
#include "network/network.h"
#include "network/network_types.h"
#include "pumps/core/pump_database.h"

namespace corvane {

inline constexpr int kMaxTabs = 4;
inline constexpr const char* kMainWindowTitle = " Corvane v8.16";
inline constexpr TColor kPanelColour = 0xFFFCF7;
inline constexpr int kResultsSheetSavedColumns = 26;

// The saved view of one drawing tab.
struct TNetworkTab {
  std::string CurrentFilename;
  int NetworkIndex = 1;
  TNetworkStates NetworkStates;
  int SavedScaleItemIndex = kZoomEntry100;
  int MetaFileOffsetX = 0;
  int MetaFileOffsetY = 0;
  double MetaFileScale = 1.0;
  TColor lastFreeTextColor = 0;
  int lastFreeTextSize = 10;
  TFontStyles lastFreeTextStyle;
  int lastFreeTextAngle = 0;
  int DragStatus = 0;
  int DragNodeId = 0;
  TDrawingObjectEnum DrawingObject = TDrawingObjectEnum::DrawingPipeAdd;
  bool ResultsMode = false;
  bool FormResultsShow = false;
  bool PanelInvalidSolutionShow = false;
  std::vector<std::string> MemoLogTextString;  // the log memo's lines
  std::string LabelResultsMessage;
  std::string LabelResultsMessage2;
  bool IsometricDrawing = false;
  int ResultsSheetTabIndex = 0;
  std::array<int, kResultsSheetSavedColumns> ResultsSheetColWidths{};
};

class TWindowState {
 public:
  TWindowState();
  TWindowState(const TWindowState&) = delete;
  TWindowState& operator=(const TWindowState&) = delete;

  // The network that tab record `tabIndex` (1..4) names.
  TNetwork& NetworkOfTab(int tabIndex);
  // Network `networkIndex` (1..4).
  TNetwork& Network(int networkIndex);
  // The document of network `networkIndex` (1..4).
  TNetworkDocument& Document(int networkIndex);
  // The document of the network shown: every edit of the window goes
  // through it.
  TNetworkDocument& CurrentDocument();
  // Puts `replacement` in place of network `networkIndex` and hands back the
  // one it replaced (a load into a scratch network swaps in only on success).
  std::unique_ptr<TNetwork> ReplaceNetwork(int networkIndex, std::unique_ptr<TNetwork> replacement);
  // The listener of every document's announcements.
  void SetDocumentListener(IDocumentListener* listener);
  TNetworkTab& Tab(int tabIndex) { return NetworkTabs.at(static_cast<std::size_t>(tabIndex - 1)); }

  // ---- The tab shown ----
  // The shown tab's interaction state: its document edits it, and a tab
  // switch saves it into the tab's record and restores the other's.
  TNetworkStates CurrentNetworkStates;
  TNetwork* CurrentNetwork = nullptr;

  // ---- Tabs ----
  std::array<std::unique_ptr<TNetworkDocument>, kMaxTabs> Documents;
  std::array<TNetworkTab, kMaxTabs> NetworkTabs;
  int CurrentTabIndex = 1;
  int TabCount = 1;

  std::string CurrentFilename;  // empty: "No Name"
  std::string CurrentFileDir;   // the open dialog's starting sub-folder
  // The folder the save dialog (system files and screen images share it)
  // last showed a file chosen in; empty until the first choice.
  std::string SaveDialogFolder;
  bool ResultsMode = false;
  bool EditGridShowing = false;

  // ---- View ----
  double MetaFileScale = 1.0;
  int MetaFileOffsetX = 0;
  int MetaFileOffsetY = 0;
  int SavedScaleItemIndex = kZoomEntry100;

  // ---- Tools and dragging ----
  TDrawingObjectEnum CurrentDrawingObject = TDrawingObjectEnum::DrawingPipeAdd;
  int DragStatus = 0;
  int DragNodeId = 0;
  int DragStartX = 0;
  int DragStartY = 0;
  TNetworkStates SavedNetworkStates;

  // ---- Clipboards and scratch items ----
  std::unique_ptr<TNetwork> ClipboardNetwork;
  bool ClipboardFilled = false;
  TPipe ClipboardItemsPipe;
  bool ClipboardFittingsFilled = false;
  bool ClipboardComponentFilled = false;
  bool ClipboardControlValveFilled = false;
  bool ClipboardPumpFilled = false;
  // The standard conditions of gas flows of the systems the component and
  // the control valve in ClipboardItemsPipe were copied from.
  TGasFlowTemperaturePressureModel ClipboardComponentConditions = std_15degC_101325Pa;
  TGasFlowTemperaturePressureModel ClipboardControlValveConditions = std_15degC_101325Pa;
  TPipe WorkPipe;
  // The pipe in WorkPipe was closed when its end was unlinked.
  bool WorkPipeClosed = false;
  TNode WorkNode;
  TFluid WorkFluid;
  bool FirstPipeReminder = true;

  // ---- Last free text ----
  TColor lastFreeTextColor = 0;
  int lastFreeTextSize = 10;
  TFontStyles lastFreeTextStyle;
  int lastFreeTextAngle = 0;

  // ---- Flags ----
  bool AskBeforeUnitChange = true;
  bool SuppressUnitCommands = false;
  bool DefaultsFileFound = false;
  bool AutoSaveFailed = false;
  // Set for good by the exception handler: no autosave writes afterwards.
  bool AutoSaveStopped = false;
  // Set by the Calculate command while a solve runs.
  bool Calculating = false;
  bool FirstPDFReportOfRun = true;
  bool ReportPaperSizeFromConfig = true;
  // 1: the example browser carries the developer's batch tools (corvane
  // --developer).
  int DeveloperMode = 0;
  // 1 while the browser's test-results view is chosen: its solves answer the
  // Calculate command's boxes themselves, logging them.
  int TestResultsMode = 0;

  // ---- Panel colours ----
  TColor StatusBarColor = kPanelColour;
  TColor StatusBarHintColor = kPanelColour;
  TColor NodePanelColor = kPanelColour;
  TColor PipePanelColor = kPanelColour;

  // ---- Program-wide objects ----
  std::string MainWindowTitle = kMainWindowTitle;
  int ScreenPixelsPerInch = 96;
  std::unique_ptr<TActionLog> ActionLog;
  std::unique_ptr<TFittingSet> FittingsCatalogue;
  std::unique_ptr<TPipeNominalSizeSet> PipeNominalSizeSet;
  std::filesystem::path PipeTablesFolder;
  TPumpDatabase PumpDatabase;
  TRecentFileStrings RecentFileStrings;
};

// The record part of ClearNetworkStates: every item id, the rubber band,
// the moving pipe, the selection status and paste flag, the image ids and
// the hide-images flag zeroed; the cursor, the tool and the changed-since-load
// flag are left as they are (a cleared selection is no saved system).
void ClearNetworkStateIds(TNetworkStates& states);
// The eight selection corners zeroed.
void ClearSelectionCorners(TNetworkStates& states);
// True while moved or pasted items are not yet put down.
bool IsActiveSelection(TDrawingObjectEnum currentDrawingObject, const TNetworkStates& states, bool clipboardFilled);
// The text of a tab: the file name without its folder, cut to 22 characters
// and "..." when longer; "No Name" for no file.
std::string TabCaption(const std::string& fileName);
// The file name without its folder.
std::string FileNamePart(const std::string& path);

}  // namespace corvane
