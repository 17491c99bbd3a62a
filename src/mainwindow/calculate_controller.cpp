#include "mainwindow/calculate_controller.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <cmath>

#include "drawing/canvas_primitives.h"
#include "drawing/painter_canvas.h"
#include "drawing/pipe_lines_and_texts.h"
#include "engineering/constants.h"
#include "mainwindow/calculate_widgets.h"
#include "mainwindow/commands_controller.h"
#include "mainwindow/core/status_bar_texts.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/edit_controller.h"
#include "mainwindow/network_form.h"
#include "mainwindow/panels_controller.h"
#include "mainwindow/pdf_controller.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/view_controller.h"
#include "network/calculate_command.h"

namespace corvane {
namespace {

constexpr TColor kHintYellow = 0x00FFFF;
constexpr TColor kStatusBarBackground = 0xF9F3EE;

constexpr const char* kInvalidSolutionQuestion =
    "The network was NOT SOLVED to an accurate solution.\r\rDo you wish to view the INVALID solution for "
    "troubleshooting purposes?\r";
constexpr const char* kDesignModeHint = "Show Info: Left click on an item to show its details in the left hand panel.";
constexpr const char* kResultsModeHint = " RESULTS MODE - Click on Re-Design button to return to edit mode.";
constexpr const char* kSelectionModeHint =
    " SELECTION MODE - Left Click and drag to move the selection. Right Click to release.";

QColor Colour(TColor c) { return TPainterCanvas::ToQColor(c); }

// Lets the window's messages through while the model solves.
class TWindowMessagePump : public IMessagePump {
 public:
  void ProcessMessages() override { QCoreApplication::processEvents(); }
};

// While a solve runs, every input event for the main window is dropped
// unless it goes to the calculating panel (the Stop button). Other windows
// (a question the solve asks) take their input as usual; shortcuts of the
// window's actions are dropped.
class TSolveInputBlocker : public QObject {
 public:
  TSolveInputBlocker(QWidget* form, QWidget* allowed) : form_(form), allowed_(allowed) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd: {
        if (qobject_cast<QAction*>(watched) != nullptr) return true;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != form_) return false;
        return !(allowed_ != nullptr && (widget == allowed_ || allowed_->isAncestorOf(widget)));
      }
      default:
        return false;
    }
  }

 private:
  QWidget* form_;
  QWidget* allowed_;
};

// A pause that keeps the window painted but takes no input.
void Pause(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
  }
}

}  // namespace

TCalculateController::TCalculateController(TMainWindowContext& context)
    : c_(context), messagePump_(std::make_unique<TWindowMessagePump>()) {}

TCalculateController::~TCalculateController() {
  if (inputBlocker_) QCoreApplication::instance()->removeEventFilter(inputBlocker_.get());
}

QPushButton* TCalculateController::BitBtnCalculate() const {
  return c_.Form.findChild<QPushButton*>("BitBtnCalculate");
}

void TCalculateController::EnableWidget(const char* Name, bool Enabled) {
  if (QWidget* w = c_.Form.findChild<QWidget*>(Name)) w->setEnabled(Enabled);
  if (QAction* a = c_.Form.findChild<QAction*>(Name)) a->setEnabled(Enabled);
}

void TCalculateController::ShowWidget(const char* Name, bool Shown) {
  if (QWidget* w = c_.Form.findChild<QWidget*>(Name)) w->setVisible(Shown);
}

void TCalculateController::BuildWidgets() {
  // The Calculate menu and the tool bar's Calculate button do what the side
  // panel's buttons do, and are enabled when those are, as the menu opens.
  const std::pair<const char*, const char*> mirrors[] = {{"Calculate2", "BitBtnCalculate"},
                                                         {"ToolButtonCalculate", "BitBtnCalculate"},
                                                         {"ResultsSheet1", "BitBtnResultsTable"},
                                                         {"ShowLog1", "BitBtnShowLog"}};
  for (const auto& [actionName, buttonName] : mirrors) {
    QAction* action = c_.Form.findChild<QAction*>(actionName);
    QPushButton* button = c_.Form.findChild<QPushButton*>(buttonName);
    if (action == nullptr || button == nullptr) continue;
    action->setEnabled(true);
    QObject::connect(action, &QAction::triggered, &c_.Form, [button] {
      if (button->isEnabled()) button->click();
    });
  }
  if (QMenu* menu = c_.Form.findChild<QMenu*>("Calculate1")) {
    QObject::connect(menu, &QMenu::aboutToShow, &c_.Form, [this, menu] {
      for (QAction* action : menu->actions()) {
        const char* button = action->objectName() == "Calculate2"      ? "BitBtnCalculate"
                             : action->objectName() == "ResultsSheet1" ? "BitBtnResultsTable"
                             : action->objectName() == "ShowLog1"      ? "BitBtnShowLog"
                                                                       : nullptr;
        if (button == nullptr) continue;
        const QPushButton* b = c_.Form.findChild<QPushButton*>(button);
        action->setEnabled(b != nullptr && b->isEnabled() && b->isVisible());
        if (action->objectName() == "Calculate2" && b != nullptr) action->setText(b->text());
      }
      if (QAction* design = c_.Form.findChild<QAction*>("DesignMode1")) design->setEnabled(c_.State.ResultsMode);
    });
  }
  if (QAction* design = c_.Form.findChild<QAction*>("DesignMode1")) {
    design->setEnabled(true);
    QObject::connect(design, &QAction::triggered, &c_.Form, [this] {
      QPushButton* b = BitBtnCalculate();
      if (c_.State.ResultsMode && b != nullptr && b->isEnabled()) b->click();
    });
  }

  QWidget* view = c_.Form.NetworkImage;
  resultsKey_ = new TResultsKeyPanel(view);
  colourKey_ = new TResultsColorKeyPanel(view);
  calculating_ = new TCalculatingPanel(view);
  invalidBand_ = new TInvalidSolutionBand(view);
  hint_ = new TClickCalculateHint(view);

  timerCalculating_ = new QTimer(&c_.Form);
  timerCalculating_->setObjectName("TimerCalculating");
  QObject::connect(timerCalculating_, &QTimer::timeout, &c_.Form, [this] { TimerCalculatingTimer(); });
  timerStatusBarHint_ = new QTimer(&c_.Form);
  timerStatusBarHint_->setObjectName("TimerStatusBarHint");
  timerStatusBarHint_->setSingleShot(true);
  QObject::connect(timerStatusBarHint_, &QTimer::timeout, &c_.Form, [this] { TimerStatusBarHintTimer(); });

  menuCalculating_ = c_.Form.menuBar()->addAction("Calculating");
  menuCalculating_->setObjectName("MainMenuBlank");
  menuCalculating_->setVisible(false);

  QObject::connect(calculating_->ButtonStopCalculating, &QPushButton::clicked, &c_.Form,
                   [this] { ButtonStopCalculatingClick(); });
  QObject::connect(colourKey_->Button1, &QPushButton::clicked, &c_.Form,
                   [this] { ColourRangeButtonClick(TColourRangeButton::BottomUp); });
  QObject::connect(colourKey_->Button2, &QPushButton::clicked, &c_.Form,
                   [this] { ColourRangeButtonClick(TColourRangeButton::BottomDown); });
  QObject::connect(colourKey_->Button3, &QPushButton::clicked, &c_.Form,
                   [this] { ColourRangeButtonClick(TColourRangeButton::TopDown); });
  QObject::connect(colourKey_->Button4, &QPushButton::clicked, &c_.Form,
                   [this] { ColourRangeButtonClick(TColourRangeButton::TopUp); });
  QObject::connect(colourKey_->BitBtnResultsColorKey, &QPushButton::clicked, &c_.Form,
                   [this] { ResultsColorsSelect(); });
  colourKey_->OnKeyClick = [this] { ResultsColorsSelect(); };
  resultsKey_->OnKeyClick = [this] { c_.Commands->ChangeUnits1Click(); };
  QObject::connect(resultsKey_->BitBtnResultsKeyUnits, &QPushButton::clicked, &c_.Form,
                   [this] { c_.Commands->ToolButtonConfigureUnitsClick(); });
  QObject::connect(resultsKey_->BitBtnresultsKeyLabel, &QPushButton::clicked, &c_.Form,
                   [this] { c_.Commands->ToolButtonConfigureLabellingClick(); });

  if (QPushButton* b = BitBtnCalculate()) {
    b->setText("CALCULATE");
    b->setEnabled(true);
    QObject::connect(b, &QPushButton::clicked, &c_.Form, [this] { BitBtnCalculateClick(); });
  }
  if (auto* b = c_.Form.findChild<QPushButton*>("BitBtnResultsTable")) {
    QObject::connect(b, &QPushButton::clicked, &c_.Form, [this] { BitBtnResultsTableClick(); });
  }
  if (auto* b = c_.Form.findChild<QPushButton*>("BitBtnShowLog")) {
    QObject::connect(b, &QPushButton::clicked, &c_.Form, [this] { BitBtnShowLogClick(); });
  }
  if (auto* b = c_.Form.findChild<QPushButton*>("BitBtnResultsPDF")) {
    QObject::connect(b, &QPushButton::clicked, &c_.Form, [this] { c_.Pdf->BitBtnResultsPDFClick(); });
  }

  // The status bar on its colour: the mode and the second panel fixed, the
  // description at least 650 pixels and taking the rest of the bar. A long
  // description is cut at the bar's end; it never widens the window.
  QStatusBar* bar = c_.Form.statusBar();
  bar->setFixedHeight(19);
  bar->setAutoFillBackground(true);
  QPalette p = bar->palette();
  p.setColor(QPalette::Window, Colour(kStatusBarBackground));
  bar->setPalette(p);
  static constexpr std::array<int, 3> kWidths = {201, 130, 650};
  for (std::size_t i = 0; i < c_.Form.StatusBarPanels.size(); ++i) {
    QLabel* label = c_.Form.StatusBarPanels[i];
    if (label == nullptr) continue;
    if (i + 1 < c_.Form.StatusBarPanels.size()) {
      label->setFixedWidth(kWidths[i]);
    } else {
      label->setMinimumWidth(kWidths[i]);
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    label->setAutoFillBackground(true);
  }
  StatusBar1DrawPanel();
}

// ---- Modes ----

void TCalculateController::ApplyToolButtonModes(TWorkingMode Mode) {
  for (const TToolButtonModes& row : ToolButtonModeTable()) {
    const TButtonRule rule = row.In(Mode);
    if (rule == TButtonRule::Unchanged) continue;
    EnableWidget(row.Name, rule == TButtonRule::Enabled);
  }
}

void TCalculateController::SetDesignMode() {
  TWindowState& s = c_.State;
  mode_ = TWorkingMode::Design;
  s.ResultsMode = false;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  c_.Ports.FormResults->Hide();
  s.Tab(s.CurrentTabIndex).FormResultsShow = false;
  if (QPushButton* b = BitBtnCalculate()) b->setText("CALCULATE");
  EnableWidget("BitBtnResultsTable", false);
  EnableWidget("BitBtnResultsPDF", false);
  EnableWidget("BitBtnShowLog", false);
  if (invalidBand_ != nullptr) invalidBand_->hide();
  s.Tab(s.CurrentTabIndex).PanelInvalidSolutionShow = false;
  for (const char* name : {"BitBtnExampleSystems", "BitBtnNextExample"}) {
    ShowWidget(name, true);
  }
  ApplyToolButtonModes(TWorkingMode::Design);
  EnableWidget("Edit1", true);
  if (c_.Form.NetworkImage != nullptr) c_.Form.NetworkImage->viewport()->unsetCursor();
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  s.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  s.CurrentNetworkStates.SelectionStatus = 0;
  c_.Edit->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(s.CurrentNetworkStates, true);
  if (c_.Form.ToolBarDrawing != nullptr) c_.Form.ToolBarDrawing->setEnabled(true);
  s.CurrentNetwork->SetSelectedItems(s.CurrentNetworkStates);
  if (QAction* a = c_.Form.findChild<QAction*>("ToolButtonCursorArrow")) a->setChecked(true);
  for (const char* name : {"ToolButtonTank1", "ToolButtonPipeAdd1", "ToolButtonJoint1", "ToolButtonPumpAdd1",
                           "ToolButtonDragNode", "ToolButtonSelection", "ToolButtonSelection2",
                           "ToolButtonZoomSelection", "ToolButtonDemandPressure", "ToolButtonDemandFlow"}) {
    if (QAction* a = c_.Form.findChild<QAction*>(name)) a->setChecked(false);
  }
  s.StatusBarHintColor = s.StatusBarColor;
  SetPanelText(2, kDesignModeHint);
  SetPanelText(0, " ");
  SetPanelText(1, " ");
  ShowWidget("PanelResultInfo", false);
  if (resultsKey_ != nullptr) resultsKey_->hide();
  if (colourKey_ != nullptr) colourKey_->hide();
  if (calculating_ != nullptr) calculating_->hide();
  if (timerCalculating_ != nullptr) timerCalculating_->stop();
  EnableWidget("CreatePDFCustomizedReport", false);
  EnableWidget("CreatePDFResultsReport1", false);
  ShowWidget("PanelTankTypes", false);
  ClickCalculateTextOnOff();
  c_.View->RefreshScreen(true);
  c_.Ports.FormResults->ClearResultsGrid();
  StatusBar1DrawPanel();
}

void TCalculateController::SetResultsMode() {
  TWindowState& s = c_.State;
  mode_ = TWorkingMode::Results;
  s.ResultsMode = true;
  if (QPushButton* b = BitBtnCalculate()) b->setText("RE-DESIGN");
  if (hint_ != nullptr) hint_->hide();
  EnableWidget("BitBtnResultsTable", true);
  // The report needs its filler: the PDF controller says whether there is one.
  EnableWidget("BitBtnResultsPDF", c_.Pdf->ResultsReportAvailable());
  EnableWidget("BitBtnShowLog", true);
  for (const char* name : {"BitBtnNextExample", "BitBtnExampleSystems"}) {
    EnableWidget(name, false);
    ShowWidget(name, false);
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (c_.Form.ToolBarDrawing != nullptr) c_.Form.ToolBarDrawing->setEnabled(true);
  if (QAction* a = c_.Form.findChild<QAction*>("ToolButtonCursorArrow")) a->setChecked(true);
  ApplyToolButtonModes(TWorkingMode::Results);
  if (c_.Form.NetworkImage != nullptr) c_.Form.NetworkImage->viewport()->unsetCursor();
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  s.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  s.StatusBarHintColor = kHintYellow;
  SetPanelText(2, kResultsModeHint);
  resultsKey_->move(18, -1);
  UpdatePanelResultsKey();
  resultsKey_->show();
  resultsKey_->raise();
  colourKey_->move(resultsKey_->x() + resultsKey_->width() + 4, -1);
  UpdatePanelResultsColorKey();
  // The band of an invalid solution comes back with the tab that showed it.
  if (invalidBand_ != nullptr) {
    PositionBand();
    invalidBand_->setVisible(s.Tab(s.CurrentTabIndex).PanelInvalidSolutionShow);
  }
  EnableWidget("CreatePDFCustomizedReport", true);
  EnableWidget("CreatePDFResultsReport1", true);
  ShowWidget("PanelTankTypes", false);
  c_.View->RefreshScreen(true);
  StatusBar1DrawPanel();
}

void TCalculateController::SetSelectionMode() {
  TWindowState& s = c_.State;
  mode_ = s.CurrentNetworkStates.SelectionStatus == 9 ? TWorkingMode::SelectionIndividualPick : TWorkingMode::Selection;
  if (QAction* a = c_.Form.findChild<QAction*>("ToolButtonCursorArrow")) a->setChecked(false);
  ApplyToolButtonModes(mode_);
  if (c_.Form.NetworkImage != nullptr) c_.Form.NetworkImage->viewport()->unsetCursor();
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingSelection;
  s.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingSelection;
  s.StatusBarHintColor = kHintYellow;
  SetPanelText(2, kSelectionModeHint);
  UpdatePanelResultsKey();
  if (resultsKey_ != nullptr) resultsKey_->hide();
  UpdatePanelResultsColorKey();
  if (colourKey_ != nullptr) colourKey_->hide();
  c_.View->RefreshScreen(true);
  StatusBar1DrawPanel();
}

void TCalculateController::UpdatePanelResultsKey() {
  if (resultsKey_ == nullptr) return;
  const std::optional<std::string> text = ResultsKeyText(c_.State.CurrentNetwork->ConfigOptions);
  if (text) resultsKey_->LabelResultsKey->setText(QString::fromStdString(*text));
}

void TCalculateController::UpdatePanelResultsColorKey() {
  if (colourKey_ == nullptr) return;
  const TConfigOptions& o = c_.State.CurrentNetwork->ConfigOptions;
  if (c_.State.ResultsMode && o.UseResultsColors) {
    UpdateResultsColorKey(colourKey_->Picture, 7, 0x000000, 0x808080, 3);
    colourKey_->ImageResultsColors->setPixmap(QPixmap::fromImage(colourKey_->Picture));
    colourKey_->show();
    colourKey_->raise();
  } else {
    colourKey_->hide();
  }
}

void TCalculateController::UpdateResultsColorKey(QImage& TheImage, int TheTextSize, TColor TheTextColor,
                                                 TColor TheAxisColor, int TheScaleDivSize) {
  const TNetwork& network = *c_.State.CurrentNetwork;
  const TConfigOptions& o = network.ConfigOptions;
  const TColourKeyValues values = ColourKeyValues(network);
  if (colourKey_ != nullptr) colourKey_->LabelColorKeyTitle->setText(QString::fromStdString(values.Title));
  const int w = TheImage.width() - 50;
  const int h = static_cast<int>(std::trunc((TheImage.height() - 4) / 2.0));
  QPainter painter(&TheImage);
  TPainterCanvas canvas(painter, TRect{0, 0, TheImage.width(), TheImage.height()});
  DrawStyledRectangle(canvas, 0, 0, TheImage.width(), TheImage.height(), 0xFFFFFF, TPenStyle::Solid,
                      TBrushStyle::Solid);
  const TColourKeyBar bar = ColourKeyBar(values, w);
  DrawColorKeySwatch(canvas, 25 + bar.Start, 0, bar.Width, h, o.ResultsColor1, o.ResultsColor2, o.ResultsColor3);
  DrawResultsColorKey(canvas, 25, h, 25 + w + 1, h, values.AxisMin, values.AxisMax, values.WholeNumbers ? 0 : 1, 5,
                      std::string(), 0, TheAxisColor, TheAxisColor, TheScaleDivSize, TheTextColor, TheTextSize, true);
}

void TCalculateController::UpdateResultsColorKeyOnCanvas(ICanvas& TheCanvas, int x1, int y1, int x2, int y2,
                                                         int TheTextSize, TColor TheTextColor, TColor TheAxisColor,
                                                         int TheScaleDivSize) {
  const TNetwork& network = *c_.State.CurrentNetwork;
  const TConfigOptions& o = network.ConfigOptions;
  const TColourKeyValues values = ColourKeyValues(network);
  DrawStyledRectangle(TheCanvas, x1, y1, x2, y2, 0x000000, TPenStyle::Solid, TBrushStyle::Clear);
  const int margin = std::max(40, static_cast<int>(std::trunc((x2 - x1) * 0.1)));
  const int xa = x1 + margin;
  const int xb = x2 - margin;
  const int w = xb - xa;
  const int ya = static_cast<int>(std::trunc((y2 - y1) / 2.0));
  const TColourKeyBar bar = ColourKeyBar(values, w);
  DrawColorKeySwatch(TheCanvas, xa + bar.Start, y1 + 4, bar.Width, ya, o.ResultsColor1, o.ResultsColor2,
                     o.ResultsColor3);
  DrawResultsColorKey(TheCanvas, xa, ya, xb, ya, values.AxisMin, values.AxisMax, ColourKeyCanvasDecimals(values), 5,
                      std::string(), 0, TheAxisColor, TheAxisColor, TheScaleDivSize, TheTextColor, TheTextSize, true);
  TheCanvas.Pen.Color = 0x000000;
  TheCanvas.Pen.Width = 1;
  DrawScaledText(TheCanvas, xa + 4, y1 + 4, values.Title, 0x000000, TheTextSize);
}

void TCalculateController::ResultsColorsSelect() {
  TWindowState& s = c_.State;
  s.CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  c_.Ports.ConfigForm->openForm(TConfigTabs::ConfigResults, s.CurrentNetwork->ConfigOptions, *s.CurrentNetwork,
                                s.PumpDatabase, s.ResultsMode, false);
  StatusBarShowCalculationEngine();
  c_.Commands->ApplyConfigEditorOptions();
}

void TCalculateController::ColourRangeButtonClick(TColourRangeButton Button) {
  MoveColourRangeEnd(Button, c_.State.CurrentNetwork->ConfigOptions);
  UpdatePanelResultsKey();
  UpdatePanelResultsColorKey();
  c_.View->RefreshScreenImageOnly(true);
  c_.Form.NetworkImage->viewport()->update();
}

// ---- Calculate ----

void TCalculateController::SetPanelText(int Index, const std::string& Text) {
  QLabel* label = c_.Form.StatusBarPanels[static_cast<std::size_t>(Index)];
  if (label != nullptr) label->setText(QString::fromStdString(Text));
}

void TCalculateController::PositionBand() {
  if (invalidBand_ == nullptr) return;
  invalidBand_->setGeometry(0, 0, c_.Form.NetworkImage->viewport()->width(), 40);
  invalidBand_->raise();
}

void TCalculateController::BitBtnCalculateClick() {
  if (inCommand_ || c_.State.Calculating) return;
  if (c_.Edit->IsActiveSelection()) {
    c_.Edit->DisplayActiveSelectionMessage("System cannot be solved");
    return;
  }
  TWindowState& s = c_.State;
  QPushButton* button = BitBtnCalculate();
  inCommand_ = true;
  if (button != nullptr) {
    button->setText("RE-DESIGN");
    button->setEnabled(false);
  }
  if (c_.Form.ToolBarDrawing != nullptr) c_.Form.ToolBarDrawing->setEnabled(false);
  s.StatusBarHintColor = kPanelColour;
  bool solved = false;
  bool solutionOk = false;
  try {
    if (!s.ResultsMode && !IsSingleKindOfFluid(*s.CurrentNetwork)) {
      s.ResultsMode = true;
      c_.Prompt.Information(kMixedFluidsRefusal);
    }
    if (s.ResultsMode) {
      ReDesign();
    } else {
      RunDesignCalculate(solved, solutionOk);
    }
  } catch (const std::exception& e) {
    LeaveSolve();
    EndSteps(false, false);
    inCommand_ = false;
    c_.Form.GlobalExceptionHandler(e.what());
    return;
  }
  EndSteps(solved, solutionOk);
  inCommand_ = false;
}

void TCalculateController::ReDesign() {
  TWindowState& s = c_.State;
  s.StatusBarHintColor = s.StatusBarColor;
  SetPanelText(2, " ");
  SetDesignMode();
}

void TCalculateController::EndSteps(bool Solved, bool SolutionOk) {
  TWindowState& s = c_.State;
  if (!Solved) {
    s.StatusBarHintColor = s.StatusBarColor;
    SetPanelText(2, " ");
    SetDesignMode();
  } else if (SolutionOk && s.ResultsMode) {
    SetResultsMode();
  }
  StatusBarShowCalculationEngine();
  // An invalid solution on show keeps saying so.
  if (Solved && !SolutionOk && invalidBand_ != nullptr && invalidBand_->isVisible()) {
    SetPanelText(2, " INVALID SOLUTION: " + s.CurrentNetwork->GetMethodOfSolutionAndCalculationString());
  }
  c_.Commands->UpdateDrawingMenuFromNetwork();
  if (QPushButton* b = BitBtnCalculate()) b->setEnabled(true);
  if (c_.Form.ToolBarDrawing != nullptr) c_.Form.ToolBarDrawing->setEnabled(true);
  StatusBar1DrawPanel();
}

void TCalculateController::ShowCalculatingPanel() {
  calculating_->LabelCalculatingUpdate->setText("Analyzing Loops...");
  calculating_->LabelCalculatingLoopUpdate->setText("Solving Network...");
  calculating_->LabelCalculatingIteration->setText("Iteration 1");
  const QWidget* area = c_.Form.NetworkImage->viewport();
  calculating_->move(area->width() / 2 - calculating_->width() / 2, area->height() / 2 - calculating_->height() / 2);
  calculating_->show();
  calculating_->raise();
  calculating_->repaint();
  c_.State.CurrentNetwork->solvedSuccessful = false;
}

void TCalculateController::DrawAnimationFrame(bool Animate, int AnimateId) {
  c_.View->ShowAnimationFrame(Animate, AnimateId);
}

void TCalculateController::StartAnimation() {
  const int delay = AnimationFrameDelayMs(c_.State.CurrentNetwork->pNodeLinksCount());
  for (int i = 1; i <= 10; ++i) {
    DrawAnimationFrame(true, i % 2);
    Pause(delay);
  }
  DrawAnimationFrame(true, 2);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TCalculateController::EnterSolve() {
  TWindowState& s = c_.State;
  if (c_.Form.TabControl1 != nullptr) c_.Form.TabControl1->setEnabled(false);
  EnableWidget("BitBtnExampleSystems", false);
  EnableWidget("BitBtnNextExample", false);
  if (c_.Form.ToolBarDrawing != nullptr) c_.Form.ToolBarDrawing->setEnabled(false);
  if (c_.Form.ToolBar1 != nullptr) c_.Form.ToolBar1->setEnabled(false);
  // The menu bar shows only "Calculating"; every other action is switched
  // off so that no shortcut runs a command.
  hiddenMenus_.clear();
  disabledActions_.clear();
  for (QAction* a : c_.Form.menuBar()->actions()) {
    if (a == menuCalculating_ || !a->isVisible()) continue;
    a->setVisible(false);
    hiddenMenus_.push_back(a);
  }
  for (QAction* a : c_.Form.findChildren<QAction*>()) {
    if (a == menuCalculating_ || !a->isEnabled()) continue;
    a->setEnabled(false);
    disabledActions_.push_back(a);
  }
  menuCalculating_->setVisible(true);
  s.Calculating = true;
  inputBlocker_ = std::make_unique<TSolveInputBlocker>(&c_.Form, calculating_);
  QCoreApplication::instance()->installEventFilter(inputBlocker_.get());
}

void TCalculateController::LeaveSolve() {
  TWindowState& s = c_.State;
  if (inputBlocker_) {
    QCoreApplication::instance()->removeEventFilter(inputBlocker_.get());
    inputBlocker_.reset();
  }
  s.Calculating = false;
  if (menuCalculating_ != nullptr) menuCalculating_->setVisible(false);
  for (QAction* a : disabledActions_) a->setEnabled(true);
  for (QAction* a : hiddenMenus_) a->setVisible(true);
  disabledActions_.clear();
  hiddenMenus_.clear();
  if (c_.Form.TabControl1 != nullptr) c_.Form.TabControl1->setEnabled(true);
  EnableWidget("BitBtnExampleSystems", true);
  EnableWidget("BitBtnNextExample", true);
  if (c_.Form.ToolBarDrawing != nullptr) c_.Form.ToolBarDrawing->setEnabled(true);
  if (c_.Form.ToolBar1 != nullptr) c_.Form.ToolBar1->setEnabled(true);
}

void TCalculateController::RunDesignCalculate(bool& Solved, bool& SolutionOk) {
  Solved = false;
  SolutionOk = false;
  TWindowState& s = c_.State;
  TNetwork& network = *s.CurrentNetwork;
  IResultsLogForm& logForm = *c_.Ports.ResultsLogForm;
  // Calculate changes the model (corrections, method, units, labels, results).
  s.CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  TProgramTables tables;
  tables.PipeNominalSizeSet = *s.PipeNominalSizeSet;
  tables.FittingsCatalogue = *s.FittingsCatalogue;
  tables.PipeTablesFolder = s.PipeTablesFolder;

  TCalculateOptions options;
  options.ColumnWorkers = columnWorkers_;
  options.ShowPipe = [this, &s](int PipeId) {
    s.CurrentNetworkStates.CurrentPipeIdSelected = PipeId;
    s.CurrentNetworkStates.CurrentNodeIdSelected = 0;
    c_.View->ZoomtoPipeLeftOfScreen();
  };
  options.AfterSystemCheck = [this] {
    ShowCalculatingPanel();
    StartAnimation();
  };
  options.BeforeSolve = [this, &network] {
    timerCalculating_->setInterval(CalculatingTimerIntervalMs(network.IsAllGasSystem(), network.GetNodeCount()));
    blink_ = true;
    timerCalculating_->start();
    EnterSolve();
  };
  options.AfterSolve = [this, &s] {
    LeaveSolve();
    c_.Edit->ClearNetworkStates(s.CurrentNetworkStates);
    c_.View->RefreshScreen(true);
    invalidBand_->hide();
  };
  options.ViewInvalidSolution = [this, &s] {
    if (!c_.Prompt.YesNo(kInvalidSolutionQuestion)) return false;
    PositionBand();
    invalidBand_->show();
    s.Tab(s.CurrentTabIndex).PanelInvalidSolutionShow = true;
    return true;
  };

  const TCalculateResult result = RunCalculateCommand(network, tables, c_.Prompt, logForm.MemoLog(),
                                                      logForm.PrivateLog(), messagePump_.get(), options);
  calculating_->hide();
  timerCalculating_->stop();
  network.HighlightPipeIdForNetworkFormTimer = 0;

  if (result.Outcome == TCalculateOutcome::Refused) {
    SetDesignMode();
    if (result.ZoomToPipeId >= 1) {
      s.CurrentNetworkStates.CurrentPipeIdSelected = result.ZoomToPipeId;
      c_.View->ZoomtoPipe();
    } else if (result.ZoomToNodeId >= 1) {
      s.CurrentNetworkStates.CurrentNodeIdSelected = result.ZoomToNodeId;
      c_.View->ZoomtoNode();
    }
    return;
  }

  if (result.Solved) {
    SetResultsMode();
    s.StatusBarHintColor = kHintYellow;
    SetPanelText(0, "           Results Mode");
    const std::string method = network.GetMethodOfSolutionAndCalculationString();
    SetPanelText(2, (result.ShowInvalid ? " INVALID SOLUTION: " : " ") + method);
    if (result.ShowInvalid) {
      PositionBand();
      invalidBand_->show();
    }
  }
  bool showResultsTable = false;
  bool showCreatePdf = false;
  logForm.OpenForm(result.Solved, result.SolutionOk, network.WarningCount, network.CommentCount, showResultsTable,
                   showCreatePdf);
  Solved = result.Solved;
  SolutionOk = result.SolutionOk;
  if (!result.Solved) return;
  if (showResultsTable) {
    BitBtnResultsTableClick();
  } else if (!result.ShowInvalid) {
    c_.Ports.FormResults->SetNetwork(network);
    c_.Ports.FormResults->UpdateResultsGrid();
  }
  if (showCreatePdf) c_.Pdf->BitBtnResultsPDFClick();
}

void TCalculateController::ButtonStopCalculatingClick() { c_.State.CurrentNetwork->StopCalculating = true; }

void TCalculateController::TimerCalculatingTimer() {
  TNetwork& network = *c_.State.CurrentNetwork;
  blink_ = !blink_;
  if (!blink_) {
    if (network.HighlightPipeIdForNetworkFormTimer != 0) {
      c_.State.CurrentNetworkStates.CurrentPipeIdSelected = network.HighlightPipeIdForNetworkFormTimer;
      c_.State.CurrentNetworkStates.CurrentNodeIdSelected = 0;
      calculating_->hide();
      DrawAnimationFrame(false, 0);
    } else {
      calculating_->show();
      calculating_->raise();
      const bool yellow = calculating_->UpdateYellow();
      calculating_->SetUpdateYellow(!yellow);
      DrawAnimationFrame(true, yellow ? 1 : 0);
    }
  }
  calculating_->LabelCalculatingIteration->setText(QString("Iteration %1").arg(network.getIterationCountTotal()));
  calculating_->LabelCalculatingLoopUpdate->setText(QString::fromStdString(network.CalculatingLoopString));
  calculating_->LabelCalculatingUpdate->setText(QString::fromStdString(network.CalculatingString));
  calculating_->Inner->repaint();
  if (network.CalculatingString.empty()) {
    DrawAnimationFrame(false, 0);
    timerCalculating_->stop();
  }
}

void TCalculateController::BitBtnResultsTableClick() {
  TWindowState& s = c_.State;
  if (!s.ResultsMode) return;
  IFormResults& sheet = *c_.Ports.FormResults;
  sheet.SetSelectionEventEnabled(false);
  sheet.SetNetwork(*s.CurrentNetwork);
  sheet.UpdateResultsGrid();
  sheet.Show();
  sheet.Restore();
  s.Tab(s.CurrentTabIndex).FormResultsShow = true;
  if (s.CurrentNetworkStates.CurrentPipeIdSelected < 1) {
    sheet.PlaceGridCursor(1, 2, 1, sheet.TabControlResultsGridIndex() == 7 ? 3 : 2);
  }
  c_.View->RefreshScreen(true);
  sheet.SetSelectionEventEnabled(true);
  if (s.CurrentNetworkStates.CurrentPipeIdSelected > 0 || s.CurrentNetworkStates.CurrentNodeIdSelected > 0) {
    sheet.DisplayRowWithSelectedId();
  }
}

void TCalculateController::BitBtnShowLogClick() {
  IResultsLogForm& log = *c_.Ports.ResultsLogForm;
  log.SetResultsLogShowResultsTable(false);
  log.SetResultsLogShowCreatePDF(false);
  log.ShowModal();
  if (log.ResultsLogShowResultsTable()) BitBtnResultsTableClick();
  if (log.ResultsLogShowCreatePDF()) c_.Pdf->BitBtnResultsPDFClick();
}

void TCalculateController::ToolButtonCalculationsClick() {
  TWindowState& s = c_.State;
  c_.Ports.ConfigForm->openForm(TConfigTabs::ConfigSystem, s.CurrentNetwork->ConfigOptions, *s.CurrentNetwork,
                                s.PumpDatabase, s.ResultsMode, false);
  StatusBarShowCalculationEngine();
  c_.Commands->ApplyConfigEditorOptions();
}

void TCalculateController::ClickCalculateTextOnOff() {
  if (hint_ == nullptr) return;
  hint_->hide();
  hint_->setGeometry(440, 2, 292, 23);
  const std::string& file = c_.State.CurrentFilename;
  const std::size_t slash = file.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash);
  const bool example =
      folder.find("\\ExampleSystems") != std::string::npos || folder.find("/ExampleSystems") != std::string::npos;
  if (!c_.State.ResultsMode && example) {
    hint_->show();
    hint_->raise();
  }
  if (QPushButton* b = BitBtnCalculate()) b->update();
}

// ---- Status bar ----

void TCalculateController::StatusBarShowCalculationEngine() {
  SetPanelText(0, StatusBarModeText(c_.State.ResultsMode));
  SetPanelText(1, " ");
  SetPanelText(2, " ");
  SetPanelText(2, StatusBarCalculationEngineText(*c_.State.CurrentNetwork));
}

void TCalculateController::StatusBarShowPipe(int ThePipeId) {
  TWindowState& s = c_.State;
  s.StatusBarHintColor = s.StatusBarColor;
  SetPanelText(2, " ");
  if (ThePipeId <= 0) {
    StatusBar1DrawPanel();
    return;
  }
  bool highlight = false;
  const std::string text = StatusBarPipeText(*s.CurrentNetwork, ThePipeId, highlight);
  if (highlight) s.StatusBarHintColor = kHintYellow;
  if (text == " ") SetPanelText(1, " ");
  SetPanelText(2, text);
  StatusBar1DrawPanel();
}

void TCalculateController::StatusBarShowNode(int TheNodeId) {
  if (TheNodeId <= 0) return;
  SetPanelText(2, StatusBarNodeText(*c_.State.CurrentNetwork, TheNodeId));
}

void TCalculateController::StatusBarShowPump(int ThePipeId) {
  if (ThePipeId <= 0 || !c_.State.ResultsMode) return;
  SetPanelText(2, StatusBarPumpText(*c_.State.CurrentNetwork, ThePipeId));
}

void TCalculateController::StatusBarShowFitting(int ThePipeId) {
  if (ThePipeId <= 0) return;
  SetPanelText(2, StatusBarFittingText(*c_.State.CurrentNetwork, ThePipeId));
}

void TCalculateController::StatusBarShowComponent(int ThePipeId) {
  if (ThePipeId <= 0) return;
  SetPanelText(2, StatusBarComponentText(*c_.State.CurrentNetwork, ThePipeId));
}

void TCalculateController::StatusBarShowFlowControl(int ThePipeId) {
  if (ThePipeId <= 0) return;
  SetPanelText(2, StatusBarFlowControlText(*c_.State.CurrentNetwork, ThePipeId));
}

void TCalculateController::StatusBar1DrawPanel() {
  const TWindowState& s = c_.State;
  const bool nothingPicked =
      s.CurrentNetworkStates.CurrentPipeIdSelected < 1 && s.CurrentNetworkStates.CurrentNodeIdSelected < 1;
  for (std::size_t i = 0; i < c_.Form.StatusBarPanels.size(); ++i) {
    QLabel* label = c_.Form.StatusBarPanels[i];
    if (label == nullptr) continue;
    TColor colour = s.StatusBarColor;
    if (i == 2 && !(s.ResultsMode && nothingPicked)) colour = s.StatusBarHintColor;
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Colour(colour));
    p.setColor(QPalette::WindowText, label->palette().color(QPalette::ButtonText));
    label->setPalette(p);
    label->setAutoFillBackground(true);
    label->update();
  }
}

void TCalculateController::StartStatusBarHint() {
  c_.State.StatusBarHintColor = kHintYellow;
  StatusBar1DrawPanel();
  timerStatusBarHint_->start(800);
}

void TCalculateController::TimerStatusBarHintTimer() {
  timerStatusBarHint_->stop();
  c_.State.StatusBarHintColor = c_.State.StatusBarColor;
  StatusBar1DrawPanel();
}

}  // namespace corvane
