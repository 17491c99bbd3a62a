#pragma once

// The example browser "Example Systems": the shipped example systems on two
// tabs ("LIQUIDS": ExampleSystems, "GASES": ExampleSystemsCompressible, each
// in the order of its groups), the picture and description of the one
// selected, and the load into the shown tab of the main window. The main
// window also uses it unshown for Next Example. In developer mode it carries
// the developer's batch tools (examples_form_developer.cpp): solving a folder
// of systems into their results tables, and screenshots of the main window.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engineering/canvas.h"
#include "mainwindow/files_port.h"
#include "mainwindow/main_window_context.h"
#include "widgets/modal_loop.h"
#include "windowports/dialog_ports.h"
#include "windowports/main_window_services.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTextEdit;
class QWidget;

namespace corvane {

inline constexpr const char* kExampleFoldersUnreadableMessage =
    "An error occured while attempting to read the example systems folder.\r\rPlease check that your program was "
    "installed correctly without errors.";
inline constexpr const char* kExampleLoadFailedMessage =
    "An error occured while attempting to load an example system.\r\rPlease check that your program was installed "
    "correctly without errors.";

// The screenshot border the browser starts with, and its reset gives.
inline constexpr TColor kScreenshotBorderColour = 0xFF8C07;
inline constexpr int kScreenshotBorderWidth = 6;

class TExamplesForm : public QDialog, public IExamplesForm {
  Q_OBJECT
 public:
  explicit TExamplesForm(TMainWindowContext& context, QWidget* Parent = nullptr);
  ~TExamplesForm() override;

  // The file commands that load the chosen example.
  void SetFiles(IFiles* files) { files_ = files; }
  // The main window the browser is centred on, which the screenshot tools
  // size and take pictures of.
  void SetMainWindowServices(QWidget* Window, IMainWindowServices* Services) {
    mainWindow_ = Window;
    services_ = Services;
  }
  // The main window's steps after an example was loaded into the shown tab.
  void SetAfterLoad(std::function<void()> AfterLoad) { afterLoad_ = std::move(AfterLoad); }

  // The modal loop (the dialog's own when empty).
  TModalLoop ModalLoop;

  void OpenForm(TNetwork& TheNetwork, bool& FileLoaded, bool ShowFormModal) override;
  // Loads the selected entry into the shown tab.
  void BitBtnLoadClick();
  void UpdateFormExampleSystemsList();
  void UpdateFormFromSelection();
  void TabControlExampleSystemsChange();
  void ListBoxFilenamesClick();

  // The example files of a tab: "Common_", "General_", "Isometric_" and
  // "Gases_" files, each group sorted by name. False when the folder
  // cannot be read.
  static bool ExampleFiles(int Tab, std::vector<std::filesystem::path>& Files);

  // Whether the last OpenForm or load command loaded an example.
  bool Loaded() const { return fileLoaded_; }

  // The entry chosen last on each tab, for the run.
  int ExampleLiquidsItemIndex = -1;
  int ExampleGasesItemIndex = -1;

  QTabBar* TabControlExampleSystems = nullptr;  // 0 "LIQUIDS", 1 "GASES"
  QListWidget* ListBoxFilenames = nullptr;
  QGroupBox* GroupBoxImage = nullptr;
  QLabel* ImageExample = nullptr;
  QLabel* LabelNoImageFile = nullptr;
  QLabel* LabelDescription = nullptr;
  QTextEdit* MemoExampleText = nullptr;
  QPushButton* BitBtnLoad = nullptr;
  QPushButton* BitBtnCancel = nullptr;

  // ---- Developer tools ----
  void BitBtnShowGenerateTestResultsClick();
  void BitBtnShowExampleSystemsClick();
  void BitBtnGenerateScreenshotsClick();
  void BitBtnSelectFolderClick();
  void BitBtnScreenshotsSelectFolderClick();
  void ComboBoxCalcMethodChange();
  void ButtonSolveAllFilesClick();
  void ButtonSolveSelectedFileClick();
  void ButtonScreenshotAllFilesClick();
  void ButtonScreenshotSelectedFileClick();
  void ButtonFormAspectRatioApplyClick();
  void ComboBoxFormWidthChange();
  void ComboBoxScreenshotBorderWidthChange();
  void BitBtnScreenshotBorderColorClick();
  void BitBtn1Click();
  void DrawImageBorderExample();
  void SetCalculatedImageDimensions();
  void LoadAndScreenshotFile(const std::string& Filename, bool& Success);
  void AddCustomFormWidthToComboBoxAsNeeded(int w, bool SetItemIndex);
  // The method of solution the method list chooses.
  TMethodOfSolution SelectedMethodOfSolution() const;
  // The screenshot border's width as its list reads (0 when not a number).
  int ScreenshotBorderWidth() const;

  // The screenshot border's colour.
  struct {
    TColor Color = kScreenshotBorderColour;
  } ColorDialog1;

  QWidget* PanelButtons = nullptr;
  QPushButton* BitBtnShowExampleSystems = nullptr;
  QPushButton* BitBtnShowGenerateTestResults = nullptr;
  QPushButton* BitBtnGenerateScreenshots = nullptr;
  QWidget* PanelGenerateTestResults = nullptr;
  QPushButton* BitBtnSelectFolder = nullptr;
  QPlainTextEdit* MemoSelectedFolder = nullptr;
  QComboBox* ComboBoxCalcMethod = nullptr;
  QLabel* LabelCompressibleNote = nullptr;
  QListWidget* ListBoxTestSystemsFilenames = nullptr;
  QPushButton* ButtonSolveSelectedFile = nullptr;
  QPushButton* ButtonSolveAllFiles = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QWidget* PanelGenerateScreenshots = nullptr;
  QPushButton* BitBtnScreenshotsSelectFolder = nullptr;
  QPlainTextEdit* MemoScreenshotsSelectedFolder = nullptr;
  QListWidget* ListBoxScreenshotsFilenames = nullptr;
  QLabel* ImageScreenshotBorder = nullptr;
  QComboBox* ComboBoxScreenshotBorderWidth = nullptr;
  QPushButton* BitBtnScreenshotBorderColor = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QComboBox* ComboBoxFormWidth = nullptr;
  QLineEdit* EditFormWidth = nullptr;
  QLineEdit* EditImageWidth = nullptr;
  QLineEdit* EditImageHeight = nullptr;
  QLineEdit* EditCalcFormWidth = nullptr;
  QLineEdit* EditCalcFormHeight = nullptr;
  QComboBox* ComboBoxFormAspectRatio = nullptr;
  QPushButton* ButtonFormAspectRatioApply = nullptr;
  QPushButton* ButtonScreenshotSelectedFile = nullptr;
  QPushButton* ButtonScreenshotAllFiles = nullptr;
  QPlainTextEdit* MemoScreenshotsLog = nullptr;
  QPlainTextEdit* MemoScreenshotInformation = nullptr;

 private:
  void BuildBrowser();
  void BuildDeveloperPanels();
  // The developer panels as OpenForm shows them.
  void ShowDeveloperTools();
  // Refills the list of the shown tab; false when its folder cannot be read.
  bool RefillList();
  // The shown tab's examples folder.
  std::filesystem::path ExamplesFolder() const;
  int& RememberedIndex();
  // The picture and description of the named example of the shown tab.
  void ShowExample(const std::string& Name);
  // Fills a developer list with the system files of a folder.
  static void FillSystemList(QListWidget& List, const std::string& Folder);
  // Solves one system file in the panel's own network and writes its tables.
  // False when the run is to stop (an unexpected error).
  bool SolveTestFile(const std::filesystem::path& File, bool AllFiles, bool& SolvedValidly);
  void AddLogLine(const std::string& Line);
  // The progress bar shown and the log headed for a run.
  void StartTestRun();
  void AdvanceProgress();

  TMainWindowContext& c_;
  IFiles* files_ = nullptr;
  QWidget* mainWindow_ = nullptr;
  IMainWindowServices* services_ = nullptr;
  std::function<void()> afterLoad_;
  bool fileLoaded_ = false;
};

}  // namespace corvane
