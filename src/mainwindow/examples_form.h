#pragma once

// The example browser as the main window uses it, without a window of its
// own yet: its two lists ("LIQUIDS": ExampleSystems, "GASES":
// ExampleSystemsCompressible, each in the order of its groups), the entry chosen last on
// each, and the load command. Shown modally it answers from a script (an
// entry to load, or Cancel when the script is empty).

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engineering/canvas.h"
#include "mainwindow/dialog_ports.h"
#include "mainwindow/files_port.h"
#include "mainwindow/main_window_context.h"

namespace corvane {

inline constexpr const char* kExampleFoldersUnreadableMessage =
    "An error occured while attempting to read the example systems folder.\r\rPlease check that your program was "
    "installed correctly without errors.";

// What the modal browser does when shown: load entry Index of tab Tab.
struct TExampleChoice {
  int Tab = 0;
  int Index = 0;
};

class TExamplesForm : public IExamplesForm {
 public:
  explicit TExamplesForm(TMainWindowContext& context) : c_(context) {}
  // The file commands that load the chosen example.
  void SetFiles(IFiles* files) { files_ = files; }

  void OpenForm(TNetwork& TheNetwork, bool& FileLoaded, bool ShowFormModal) override;
  // Loads the selected entry into the shown tab.
  void BitBtnLoadClick();

  // The example files of a tab: "Common_", "General_", "Isometric_" and
  // "Gases_" files, each group sorted by name. False when the folder
  // cannot be read.
  static bool ExampleFiles(int Tab, std::vector<std::filesystem::path>& Files);

  int ExampleLiquidsItemIndex = -1;
  int ExampleGasesItemIndex = -1;
  struct {
    int TabIndex = 0;  // 0 "LIQUIDS", 1 "GASES"
  } TabControlExampleSystems;
  struct {
    std::vector<std::string> Items;  // file names
    int ItemIndex = -1;
  } ListBoxFilenames;
  // The screenshot border of the application screenshots.
  struct {
    TColor Color = 0xFFFFFF;
  } ColorDialog1;
  struct {
    int ItemIndex = 0;
  } ComboBoxScreenshotBorderWidth;

  // Whether the last OpenForm or load command loaded an example.
  bool Loaded() const { return fileLoaded_; }

  std::deque<TExampleChoice> ModalScript;
  int ModalShows = 0;

 private:
  // Refills the list of the current tab; false when its folder cannot be
  // read.
  bool RefillList();

  TMainWindowContext& c_;
  IFiles* files_ = nullptr;
  bool fileLoaded_ = false;
};

}  // namespace corvane
