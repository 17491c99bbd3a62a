#pragma once

// The Calculate command in the window, the working modes (design, results,
// selection) with the results key and the colour key, and the status bar's
// texts and colours. The command itself is RunCalculateCommand; the window
// adds its calculating panel, start animation, timer, Stop button, the
// blocked input during the solve and the results display afterwards.

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "engineering/canvas.h"
#include "engineering/column_workers.h"
#include "mainwindow/commands_port.h"
#include "mainwindow/core/calculate_rules.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_frame.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/modes_port.h"
#include "mainwindow/reports_port.h"
#include "mainwindow/selection_port.h"
#include "mainwindow/status_bar_port.h"
#include "mainwindow/view_port.h"

class QAction;
class QImage;
class QMenu;
class QPushButton;
class QTimer;

namespace corvane {

class TCalculatingPanel;
class TClickCalculateHint;
class TInvalidSolutionBand;
class TResultsColorKeyPanel;
class TResultsKeyPanel;

// The other parts the Calculate command and the modes call.
struct TCalculateLinks {
  IViewPort* View = nullptr;
  ISelectionState* Selection = nullptr;
  ICommandsDisplay* Commands = nullptr;
  IReports* Reports = nullptr;
  IMainWindowFrame* Frame = nullptr;
};

class TCalculateController : public IWorkingModes, public IStatusBar {
 public:
  TCalculateController(TMainWindowContext& context, TMainWindowWidgets& widgets);
  ~TCalculateController() override;
  void Link(const TCalculateLinks& links) { links_ = links; }

  // Builds the key panels, the calculating panel, the band, the hint, the
  // timers and the "Calculating" menu entry, and wires the buttons (the
  // results key's buttons are the main window's to wire).
  void BuildWidgets();

  // ---- Modes ----
  void SetDesignMode() override;
  void SetResultsMode() override;
  void SetSelectionMode() override;
  TWorkingMode WorkingMode() const { return mode_; }
  // Every tool button of the mode table that the window has, as the mode
  // wants it.
  void ApplyToolButtonModes(TWorkingMode Mode);
  void UpdatePanelResultsKey();
  void UpdatePanelResultsColorKey();
  // Draws the colour key filling TheImage and sets the colour key's title.
  void UpdateResultsColorKey(QImage& TheImage, int TheTextSize, TColor TheTextColor, TColor TheAxisColor,
                             int TheScaleDivSize) override;
  // The framed colour key with its title in (x1, y1)-(x2, y2) of any canvas
  // (prints and reports).
  void UpdateResultsColorKeyOnCanvas(ICanvas& TheCanvas, int x1, int y1, int x2, int y2, int TheTextSize,
                                     TColor TheTextColor, TColor TheAxisColor, int TheScaleDivSize) override;
  void ResultsColorsSelect();
  // Button1 .. Button4 of the colour key.
  void ColourRangeButtonClick(TColourRangeButton Button);

  // ---- Calculate ----
  void BitBtnCalculateClick();
  void ButtonStopCalculatingClick();
  void TimerCalculatingTimer();
  void BitBtnResultsTableClick() override;
  void BitBtnShowLogClick();
  void ToolButtonCalculationsClick();
  void ClickCalculateTextOnOff() override;
  // The program's column workers for the solves (null: none).
  void SetColumnWorkers(IColumnWorkers* Workers) { columnWorkers_ = Workers; }

  // ---- Status bar ----
  void StatusBarShowCalculationEngine() override;
  void StatusBarShowPipe(int ThePipeId) override;
  void StatusBarShowNode(int TheNodeId) override;
  void StatusBarShowPump(int ThePipeId) override;
  void StatusBarShowFitting(int ThePipeId) override;
  void StatusBarShowComponent(int ThePipeId) override;
  void StatusBarShowFlowControl(int ThePipeId) override;
  // The panels' colours as the owner-drawing gives them.
  void StatusBar1DrawPanel();
  // Yellow hint panel for 800 ms (the commands that show a hint).
  void StartStatusBarHint() override;
  void ShowStatusBarHint(const std::string& Text) override;
  void TimerStatusBarHintTimer();

  // ---- Widgets (for the tests and the other controllers) ----
  TResultsKeyPanel* PanelResultsKey() const { return resultsKey_; }
  TResultsColorKeyPanel* PanelResultsColorKey() const { return colourKey_; }
  TCalculatingPanel* PanelCalculating() const { return calculating_; }
  TInvalidSolutionBand* PanelInvalidSolution() const { return invalidBand_; }
  bool InvalidSolutionShown() const override;
  TClickCalculateHint* PanelClickCalculateText() const { return hint_; }
  QTimer* TimerCalculating() const { return timerCalculating_; }
  QTimer* TimerStatusBarHint() const { return timerStatusBarHint_; }
  QPushButton* BitBtnCalculate() const;

 private:
  void ReDesign();
  // Solved and SolutionOk: what the results log opened with.
  void RunDesignCalculate(bool& Solved, bool& SolutionOk);
  void EndSteps(bool Solved, bool SolutionOk);
  void ShowCalculatingPanel();
  void StartAnimation();
  void DrawAnimationFrame(bool Animate, int AnimateId);
  void EnterSolve();
  void LeaveSolve();
  void SetPanelText(int Index, const std::string& Text);
  void EnableWidget(const char* Name, bool Enabled);
  void ShowWidget(const char* Name, bool Shown);
  void PositionBand();
  void ShowInvalidSolutionBand();
  void PlaceResultsKeys();

  TMainWindowContext& c_;
  TMainWindowWidgets& w_;
  TCalculateLinks links_;
  TWorkingMode mode_ = TWorkingMode::Design;
  TResultsKeyPanel* resultsKey_ = nullptr;
  TResultsColorKeyPanel* colourKey_ = nullptr;
  TCalculatingPanel* calculating_ = nullptr;
  TInvalidSolutionBand* invalidBand_ = nullptr;
  TClickCalculateHint* hint_ = nullptr;
  QTimer* timerCalculating_ = nullptr;
  QTimer* timerStatusBarHint_ = nullptr;
  QAction* menuCalculating_ = nullptr;
  bool blink_ = true;
  bool inCommand_ = false;
  // The menu entries hidden and the actions disabled during a solve.
  std::vector<QAction*> hiddenMenus_;
  std::vector<QAction*> disabledActions_;
  std::unique_ptr<IMessagePump> messagePump_;
  std::unique_ptr<QObject> inputBlocker_;
  IColumnWorkers* columnWorkers_ = nullptr;
};

}  // namespace corvane
