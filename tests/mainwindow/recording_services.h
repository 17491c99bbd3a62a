/*
 * Stands between a dialog under test and the window it works on, so that a test can compare the
 * changes a dialog reports with those it expects. The dialog is given the recorder in place of the
 * window; its calls pass through with their arguments and results unaltered, and DialogChanged
 * alone also leaves an entry in Changes. The printing function makes a failed comparison of such
 * entries readable. It stands in the outer namespace, where googletest finds it through the type
 * of its argument.
 */
#pragma once

// The main window as a dialog sees it, with what the dialog reports it
// changed recorded on the way: every call goes on to the real window.

#include <ostream>
#include <string>
#include <vector>

#include "windowports/main_window_services.h"

namespace corvane {

// A change as its kinds' names.
inline void PrintTo(TChange what, std::ostream* os) {
  // The place of a name is the number of its bit, so the order must follow the bits of TChange,
  // and a new kind needs both a name here and a higher bound in the loop below. Bits 1 and 4
  // together print as {Data|Selection}; a value with none of the nine bits prints as {}.
  static constexpr const char* kNames[] = {"Items", "Data",  "Results", "View",       "Selection",
                                           "Typed", "Moved", "Marks",   "CurrentZone"};
  // Empty until the first name is out, so the bar stands between names and never before the first.
  const char* separator = "";
  *os << "{";
  for (int bit = 0; bit < 9; ++bit) {
    if (!HasAny(what, static_cast<TChange>(1u << bit))) continue;
    *os << separator << kNames[bit];
    separator = "|";
  }
  *os << "}";
}

namespace testing {

class TRecordingServices : public IMainWindowServices {
 public:
  explicit TRecordingServices(IMainWindowServices& window) : w_(window) {}

  // What the dialog reported, in order.
  std::vector<TChange> Changes;

  void DialogChanged(TChange what) override {
    // Recorded before it is passed on, so the entry is already there while the window reacts, and
    // a report made during that reaction comes after it.
    Changes.push_back(what);
    w_.DialogChanged(what);
  }
  // The reference is to the window's own object: what a dialog does through it does not pass the
  // recorder and gets into Changes only if DialogChanged is called here. The same holds for the
  // other references handed out below.
  IGridEdits& GridEdits() override { return w_.GridEdits(); }
  ISettingsEdits& SettingsEdits() override { return w_.SettingsEdits(); }
  void ZoomtoPipe() override { w_.ZoomtoPipe(); }
  void ZoomtoNode() override { w_.ZoomtoNode(); }
  void ZoomtoFitonScreen1Click() override { w_.ZoomtoFitonScreen1Click(); }
  void SetIsometricDrawingMode() override { w_.SetIsometricDrawingMode(); }
  void SetStandardDrawingMode() override { w_.SetStandardDrawingMode(); }
  double GetMetaFileScaling() const override { return w_.GetMetaFileScaling(); }
  void FileNewClick() override { w_.FileNewClick(); }
  void ClickCalculateTextOnOff() override { w_.ClickCalculateTextOnOff(); }
  void ApplyConfigEditorOptions() override { w_.ApplyConfigEditorOptions(); }
  void UpdateDrawingMenuFromNetwork() override { w_.UpdateDrawingMenuFromNetwork(); }
  void UpdateNominalPipeSizes() override { w_.UpdateNominalPipeSizes(); }
  void StatusBarShowCalculationEngine() override { w_.StatusBarShowCalculationEngine(); }
  void StatusBarShowPipe(int ThePipeId) override { w_.StatusBarShowPipe(ThePipeId); }
  void StatusBarShowNode(int TheNodeId) override { w_.StatusBarShowNode(TheNodeId); }
  void StatusBarShowPump(int ThePipeId) override { w_.StatusBarShowPump(ThePipeId); }
  void StatusBarShowFitting(int ThePipeId) override { w_.StatusBarShowFitting(ThePipeId); }
  bool IsActiveSelection() const override { return w_.IsActiveSelection(); }
  void DisplayActiveSelectionMessage(const std::string& InvalidActionString) override {
    w_.DisplayActiveSelectionMessage(InvalidActionString);
  }
  bool IsSelectionModeEnabled() const override { return w_.IsSelectionModeEnabled(); }
  void PrintImageDisplayedOnScreen(const std::string& PageHeading, int PagesWide, int PagesHigh) override {
    w_.PrintImageDisplayedOnScreen(PageHeading, PagesWide, PagesHigh);
  }
  void PrintSetup2Click() override { w_.PrintSetup2Click(); }
  // ImageFilename and Success are results: they go on as references, so what the window writes
  // reaches the caller's variables.
  void GenerateAppScreenshot(const std::string& CVNFilename, const std::string& ImageFolder, TColor BorderColor,
                             int BorderWidth, std::string& ImageFilename, bool& Success) override {
    w_.GenerateAppScreenshot(CVNFilename, ImageFolder, BorderColor, BorderWidth, ImageFilename, Success);
  }
  const TNetwork& CurrentNetwork() override { return w_.CurrentNetwork(); }
  TNetworkStates& CurrentNetworkStates() override { return w_.CurrentNetworkStates(); }
  bool ResultsMode() const override { return w_.ResultsMode(); }
  const std::string& MainWindowTitle() const override { return w_.MainWindowTitle(); }
  TPumpDatabase& PumpDatabase() override { return w_.PumpDatabase(); }
  TPipeNominalSizeSet& PipeNominalSizeSet() override { return w_.PipeNominalSizeSet(); }
  TFittingSet& FittingsCatalogue() override { return w_.FittingsCatalogue(); }
  void ReloadFittingsCatalogue() override { w_.ReloadFittingsCatalogue(); }
  TRecentFileStrings& RecentFileStrings() override { return w_.RecentFileStrings(); }
  void ShowSplashLoadInfo(const std::string& Text) override { w_.ShowSplashLoadInfo(Text); }
  // Returned as a reference so that an assignment by the dialog changes the window's flag and not
  // a copy.
  bool& ReportPaperSizeFromConfig() override { return w_.ReportPaperSizeFromConfig(); }
  TWindowGeometry MainWindowFrame() const override { return w_.MainWindowFrame(); }
  int PanelLeftWidth() const override { return w_.PanelLeftWidth(); }
  int NetworkImageWidth() const override { return w_.NetworkImageWidth(); }
  void HidePanelResultInfo() override { w_.HidePanelResultInfo(); }
  void EnableTabControl1() override { w_.EnableTabControl1(); }
  bool ChangeUnitsPreset(bool Metric) override { return w_.ChangeUnitsPreset(Metric); }

 private:
  // Not owned: the window must outlive the recorder.
  IMainWindowServices& w_;
};

}  // namespace testing
}  // namespace corvane
