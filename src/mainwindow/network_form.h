#pragma once

// The main window: menus and tool bars, the drawing tabs, the drawing view,
// the side panel and the status bar, over the one window state. Its commands
// live in controllers by concern (view, tabs, files, calculate, edit, outputs,
// panels); the window creates them, wires its widgets to them and implements
// the services the dialogs call back.

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engineering/column_workers.h"
#include "mainwindow/core/window_state.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_frame.h"
#include "mainwindow/main_window_widgets.h"
#include "windowports/dialog_ports.h"
#include "windowports/main_window_services.h"
#include "windowports/platform_ports.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QRadioButton;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace corvane {

class TCalculateController;
class TCommandGate;
class TCommandsController;
class TEditController;
class TFileController;
class THelpController;
class TOutputsController;
class TPanelsController;
class TPdfController;
class TScreenDrawingPrompt;
class TScreenUpdater;
class TDrawnGridEdits;
class TSelectionController;
class TSplashScreenForm;
class TTabController;
class TQtPrompt;
class TViewController;

// How the window is started.
struct TNetworkFormOptions {
  // The files named on the command line (TProgramArguments::Files): exactly
  // one is opened as a system file; of more than one none is, and the window
  // names them.
  std::vector<std::string> Arguments;
  // The Qt options of the command line that also name a file in the current
  // folder (ToolkitOptionsNamingFiles): the window says each file was not
  // opened.
  std::vector<std::string> ToolkitOptionsNamingFiles;
  // Why the per-user data folder could not be made ready
  // (TFolders::SeedUserFolder); empty when it was. Start-up names it in a
  // warning (SeedingFailedMessage), or where the recent files folder is
  // missing in the warning that says so.
  std::string DataFolderError;
  // Null members: the program's own (Qt message boxes, Qt file dialogs, the
  // system locale).
  IPrompt* Prompt = nullptr;
  IFileDialogs* FileDialogs = nullptr;
  const ILocaleSource* Locale = nullptr;
  // Null: the desktop's (QDesktopServices).
  IDesktopServices* Desktop = nullptr;
  // Every dialog the window opens: the construction throws
  // TMissingDialogPorts when a required one is missing.
  TDialogPorts Ports;
  bool ShowSplash = false;
  int AutoSaveIntervalMs = 300000;
  // The pause with which every showing of the window begins, so that the
  // window system has placed it before it is laid out; 0 in tests.
  int ShowWaitMs = 100;
  // The program's column workers, handed to every Calculate; null: each
  // solve works on the calling thread alone.
  IColumnWorkers* ColumnWorkers = nullptr;
  // The example browser carries the developer's batch tools.
  bool DeveloperMode = false;
  // The program's own tables that the seeding of the per-user folder put
  // back into a data folder in use (TFolders::SeedUserFolder): start-up
  // tells them as it tells every restored table.
  std::vector<std::filesystem::path> SeededTables;
};

// The window's widgets are the controllers' to drive (TMainWindowWidgets);
// the window makes every controller, links each to the narrow interfaces of
// the others it calls, and wires the widgets whose commands span several.
class TNetworkForm : public QMainWindow,
                     public TMainWindowWidgets,
                     public IMainWindowFrame,
                     public IMainWindowServices {
  Q_OBJECT
 public:
  explicit TNetworkForm(TNetworkFormOptions options, QWidget* parent = nullptr);
  ~TNetworkForm() override;

  TWindowState& State() { return *state_; }
  TMainWindowContext& Context() { return *context_; }
  TViewController& View() { return *view_; }
  TTabController& Tabs() { return *tabs_; }
  TFileController& Files() { return *files_; }
  TCalculateController& Calculate() { return *calculate_; }
  TEditController& Edit() { return *edit_; }
  TOutputsController& Outputs() { return *outputs_; }
  TPanelsController& Panels() { return *panels_; }
  TCommandsController& Commands() { return *commands_; }
  TSelectionController& Selection() { return *selection_; }
  TPdfController& Pdf() { return *pdf_; }
  THelpController& Help() { return *help_; }
  TScreenUpdater& Screen() { return *screen_; }

  bool FormInitialised() const { return formInitialised_; }
  int FormInitialisedCount() const { return formInitialisedCount_; }

  // ---- Life cycle ----
  void FormInitialise();
  // Reads the defaults file into network TheNetworkIndex (1..4), else into
  // the current network.
  void LoadDefaultConfigFromFile(int TheNetworkIndex) override;
  void setWindowSizeToAvailableScreen();
  // The close query: true when the window may close.
  bool FormCloseQuery();
  void FormClose();
  void Exit1Click() { close(); }
  void About1Click();
  // Escape: the right-button action of the drawing tools.
  void FormKeyPressEscape();
  // Ctrl+C: the information box's title and text onto the clipboard.
  void FormKeyUpCopy();
  // The error handler of every event: stops the autosave for good, shows the
  // error, offers the crash backup, says the program closes and closes the
  // window through the close query.
  void GlobalExceptionHandler(const std::string& ErrorMessage) override;
  // The caption: the title, then " - " and the file name when there is one.
  void UpdateCaption() override;
  // The product logo shown only when the window is wide enough.
  void UpdateLogoVisibility();

  TSplashScreenForm* SplashScreenForm = nullptr;

  // ---- Services for the dialogs ----
  void DialogChanged(TChange what) override;
  IGridEdits& GridEdits() override;
  ISettingsEdits& SettingsEdits() override;
  void ZoomtoPipe() override;
  void ZoomtoNode() override;
  void ZoomtoFitonScreen1Click() override;
  void SetIsometricDrawingMode() override;
  void SetStandardDrawingMode() override;
  double GetMetaFileScaling() const override;
  void FileNewClick() override;
  void ClickCalculateTextOnOff() override;
  void ApplyConfigEditorOptions() override;
  void UpdateDrawingMenuFromNetwork() override;
  void UpdateNominalPipeSizes() override;
  void StatusBarShowCalculationEngine() override;
  void StatusBarShowPipe(int ThePipeId) override;
  void StatusBarShowNode(int TheNodeId) override;
  void StatusBarShowPump(int ThePipeId) override;
  void StatusBarShowFitting(int ThePipeId) override;
  bool IsActiveSelection() const override;
  void DisplayActiveSelectionMessage(const std::string& InvalidActionString) override;
  bool IsSelectionModeEnabled() const override;
  void PrintImageDisplayedOnScreen(const std::string& PageHeading, int PagesWide, int PagesHigh) override;
  void PrintSetup2Click() override;
  void GenerateAppScreenshot(const std::string& CVNFilename, const std::string& ImageFolder, TColor BorderColor,
                             int BorderWidth, std::string& ImageFilename, bool& Success) override;
  const TNetwork& CurrentNetwork() override { return *state_->CurrentNetwork; }
  TNetworkStates& CurrentNetworkStates() override { return state_->CurrentNetworkStates; }
  bool ResultsMode() const override { return state_->ResultsMode; }
  const std::string& MainWindowTitle() const override { return state_->MainWindowTitle; }
  TPumpDatabase& PumpDatabase() override { return state_->PumpDatabase; }
  TPipeNominalSizeSet& PipeNominalSizeSet() override { return *state_->PipeNominalSizeSet; }
  bool& ReportPaperSizeFromConfig() override { return state_->ReportPaperSizeFromConfig; }
  TFittingSet& FittingsCatalogue() override { return *state_->FittingsCatalogue; }
  void ReloadFittingsCatalogue() override;
  TRecentFileStrings& RecentFileStrings() override { return state_->RecentFileStrings; }
  void ShowSplashLoadInfo(const std::string& Text) override;
  TWindowGeometry MainWindowFrame() const override;
  int PanelLeftWidth() const override;
  int NetworkImageWidth() const override;
  void HidePanelResultInfo() override;
  void EnableTabControl1() override;
  bool ChangeUnitsPreset(bool Metric) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void BuildMenus();
  void BuildToolBars();
  void BuildCentralArea();
  void BuildStatusBar();
  QAction* AddAction(QMenu* menu, const QString& objectName, const QString& caption, bool enabled);
  // Links every controller to the interfaces of the others it calls.
  void LinkControllers();
  // The widgets whose commands belong to other controllers than the one
  // that built them.
  void WireAcrossControllers();

  TNetworkFormOptions options_;
  std::unique_ptr<TWindowState> state_;
  std::unique_ptr<TQtPrompt> qtPrompt_;
  std::unique_ptr<TScreenUpdater> screen_;
  std::unique_ptr<TScreenDrawingPrompt> screenPrompt_;
  std::unique_ptr<TDrawnGridEdits> gridEdits_;
  // The window's prompt: the splash window goes before any box is shown.
  std::unique_ptr<IPrompt> prompt_;
  std::unique_ptr<IFileDialogs> qtFileDialogs_;
  std::unique_ptr<ILocaleSource> systemLocale_;
  std::unique_ptr<TMainWindowContext> context_;
  std::unique_ptr<TViewController> view_;
  std::unique_ptr<TTabController> tabs_;
  std::unique_ptr<TFileController> files_;
  std::unique_ptr<TCalculateController> calculate_;
  std::unique_ptr<TEditController> edit_;
  std::unique_ptr<TOutputsController> outputs_;
  std::unique_ptr<TPanelsController> panels_;
  std::unique_ptr<TCommandsController> commands_;
  std::unique_ptr<TSelectionController> selection_;
  std::unique_ptr<TPdfController> pdf_;
  std::unique_ptr<THelpController> help_;
  std::unique_ptr<IDesktopServices> qtDesktop_;
  // Last: it goes first, while the panels it settles are there.
  std::unique_ptr<TCommandGate> commandGate_;
  bool formInitialised_ = false;
  int formInitialisedCount_ = 0;
  bool closeAllowed_ = false;
  // Start-up sizing: the frame margins the window was last fitted with, and
  // whether it is fitted again when they become known.
  QMargins fittedFrameMargins_;
  bool fitFrameToWorkArea_ = false;
};

}  // namespace corvane
