/*
 * Stands in for the main window in dialog tests by implementing its service interface over a real
 * TNetworkDocument. Settings edits go straight to that document, which announces them back to this
 * class as its listener, so a test can read both the changed network and the order of the
 * announcements. Printing and printer setup are recorded, while most other actions are empty.
 */
#pragma once

// The main window as the dialogs see it, recording the calls the settings
// dialogs make, over a document of its own that applies their edits;
// everything else answers with nothing.

#include <stdexcept>
#include <string>
#include <vector>

#include "mainwindow/core/network_document.h"
#include "support/unused_grid_edits.h"
#include "windowports/main_window_services.h"

namespace corvane::testing {

// The listener interface is inherited privately, so tests cannot call DocumentChanged through this
// class. The conversion of this to a listener works inside the class, which is where the
// constructor needs it.
class TFakeMainWindowServices : public IMainWindowServices, private IDocumentListener {
 public:
  // The document exists by now, since members are built before the constructor body runs.
  // Announcements therefore reach Changes from the first edit on.
  TFakeMainWindowServices() { document_.SetListener(this); }

  struct TPrint {
    std::string PageHeading;
    int PagesWide = 0;
    int PagesHigh = 0;
  };
  std::vector<TPrint> Prints;
  // What the dialogs reported they changed and what the document announced
  // of their edits, in order.
  std::vector<TChange> Changes;
  int PrintSetups = 0;
  // Set by a test to make the print call throw. The throw comes before the recording, so a failed
  // print leaves nothing in Prints.
  bool PrintThrows = false;

  // Shares Changes with DocumentChanged below, so a dialog's own report and the document's
  // announcement stand in the order in which they happened.
  void DialogChanged(TChange what) override { Changes.push_back(what); }
  IGridEdits& GridEdits() override { return gridEdits_; }
  // Hands out the same document that CurrentNetwork reads, so an edit made through this interface
  // shows in the network at once.
  ISettingsEdits& SettingsEdits() override { return document_; }
  void ZoomtoPipe() override {}
  void ZoomtoNode() override {}
  void ZoomtoFitonScreen1Click() override {}
  void SetIsometricDrawingMode() override {}
  void SetStandardDrawingMode() override {}
  double GetMetaFileScaling() const override { return 1.0; }
  void FileNewClick() override {}
  void ClickCalculateTextOnOff() override {}
  void ApplyConfigEditorOptions() override {}
  void UpdateDrawingMenuFromNetwork() override {}
  void UpdateNominalPipeSizes() override {}
  void StatusBarShowCalculationEngine() override {}
  void StatusBarShowPipe(int) override {}
  void StatusBarShowNode(int) override {}
  void StatusBarShowPump(int) override {}
  void StatusBarShowFitting(int) override {}
  bool IsActiveSelection() const override { return false; }
  void DisplayActiveSelectionMessage(const std::string&) override {}
  bool IsSelectionModeEnabled() const override { return false; }
  void PrintImageDisplayedOnScreen(const std::string& PageHeading, int PagesWide, int PagesHigh) override;
  void PrintSetup2Click() override { ++PrintSetups; }
  void GenerateAppScreenshot(const std::string&, const std::string&, TColor, int, std::string&,
                             bool& Success) override {
    // No picture is taken, and the caller is told so through the flag instead of being left with
    // whatever it held before.
    Success = false;
  }
  const TNetwork& CurrentNetwork() override { return document_.Network(); }
  // The shown system, for a test to set up.
  TNetwork& Network() { return document_.Network(); }
  TNetworkStates& CurrentNetworkStates() override { return states_; }
  bool ResultsMode() const override { return false; }
  const std::string& MainWindowTitle() const override { return title_; }
  TPumpDatabase& PumpDatabase() override { return pumps_; }
  TPipeNominalSizeSet& PipeNominalSizeSet() override { return sizes_; }
  TFittingSet& FittingsCatalogue() override { return fittings_; }
  TRecentFileStrings& RecentFileStrings() override { return recent_; }
  void ShowSplashLoadInfo(const std::string&) override {}
  void ReloadFittingsCatalogue() override {}
  // Returns the member by reference, so a dialog can change it and a later reader sees the new
  // value.
  bool& ReportPaperSizeFromConfig() override { return reportPaperSizeFromConfig_; }

 private:
  void DocumentChanged(TChange what) override { Changes.push_back(what); }

  bool reportPaperSizeFromConfig_ = true;
  // Has to stay above document_, which takes it in its initializer. Members are built in the order
  // of their declaration.
  TNetworkStates states_;
  TNetworkDocument document_{states_};
  std::string title_ = "Corvane";
  TPumpDatabase pumps_;
  TPipeNominalSizeSet sizes_{1, 1};
  TFittingSet fittings_{1};
  TRecentFileStrings recent_{"RecentFiles/RecentFiles.txt", 10, 60};
  TUnusedGridEdits gridEdits_;
};

// Defined outside the class in a header, so it needs inline to be included by more than one test
// file of the same program.
inline void TFakeMainWindowServices::PrintImageDisplayedOnScreen(const std::string& PageHeading, int PagesWide,
                                                                 int PagesHigh) {
  if (PrintThrows) throw std::runtime_error("printer gone");
  Prints.push_back({PageHeading, PagesWide, PagesHigh});
}

}  // namespace corvane::testing
