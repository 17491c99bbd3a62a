/*
 * Runs the Calculate command of the main window and switches the window between design, results
 * and selection mode. A click on the Calculate button either returns to design mode or hands the
 * network to RunCalculateCommand, whose callbacks show progress, lock the window before the solve
 * and unlock it afterwards. The steps share the window state: the results and calculating flags,
 * the hint colour and flags kept for each tab. BuildWidgets has to run first, since it creates the
 * panels and timers that the solve uses. Named buttons and actions are looked up when needed, and
 * one that is not found is skipped.
 */
#include "mainwindow/calculate_controller.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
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
#include "mainwindow/core/status_bar_texts.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/tab_strip.h"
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
constexpr const char* kCalculateSelectionModeHint =
    " SELECTION MODE - Left Click and drag to move the selection. Right Click to release.";

QColor CalculateColour(TColor c) { return TPainterCanvas::ToQColor(c); }

// Lets the window's messages through while the model solves.
class TWindowMessagePump : public IMessagePump {
 public:
  // Handling events from inside the solve lets the calculating timer tick and the Stop button
  // answer. It also means that other slots can run half way through a solve, which is why
  // EnterSolve blocks input and BitBtnCalculateClick guards against a second run.
  void ProcessMessages() override { QCoreApplication::processEvents(); }
};

// While a solve runs, every input event for the main window is dropped
// unless it goes to the calculating panel (the Stop button). Other windows
// (a question the solve asks) take their input as usual; shortcuts of the
// window's actions are dropped.
class TSolveInputBlocker : public QObject {
 public:
  // Both widgets are borrowed and have to outlive the filter. `allowed` may be null, and then all
  // the listed input for the main window is dropped.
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
        // A shortcut event is sent to the action, which is not a widget and would pass the test
        // below, so it is caught first.
        if (qobject_cast<QAction*>(watched) != nullptr) return true;
        auto* widget = qobject_cast<QWidget*>(watched);
        // A dialog is its own window, so its widgets fail this comparison and keep their input.
        // Objects that are not widgets pass here too.
        if (widget == nullptr || widget->window() != form_) return false;
        // The Stop button is a child of the panel, so descendants have to be let through as well
        // as the panel itself.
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

}  // namespace

TCalculateController::TCalculateController(TMainWindowContext& context, TMainWindowWidgets& widgets)
    : c_(context), w_(widgets), messagePump_(std::make_unique<TWindowMessagePump>()) {}

TCalculateController::~TCalculateController() {
  // The filter is set only between EnterSolve and LeaveSolve, so this matters when the controller
  // goes away during a solve.
  if (inputBlocker_) QCoreApplication::instance()->removeEventFilter(inputBlocker_.get());
}

QPushButton* TCalculateController::BitBtnCalculate() const {
  return w_.Window->findChild<QPushButton*>("BitBtnCalculate");
}

void TCalculateController::EnableWidget(const char* Name, bool Enabled) {
  // A name may belong to a widget or to an action, so both are looked up; a name that matches
  // neither changes nothing.
  if (QWidget* w = w_.Window->findChild<QWidget*>(Name)) w->setEnabled(Enabled);
  if (QAction* a = w_.Window->findChild<QAction*>(Name)) a->setEnabled(Enabled);
}

void TCalculateController::ShowWidget(const char* Name, bool Shown) {
  QWidget* w = w_.Window->findChild<QWidget*>(Name);
  if (w == nullptr) return;
  // A tool bar shows and hides its widgets through their actions.
  if (auto* bar = qobject_cast<QToolBar*>(w->parentWidget())) {
    for (QAction* a : bar->actions()) {
      if (bar->widgetForAction(a) != w) continue;
      a->setVisible(Shown);
      return;
    }
  }
  // Reached when the parent is no tool bar, or when the tool bar has no action holding this
  // widget.
  w->setVisible(Shown);
}

void TCalculateController::BuildWidgets() {
  // The Calculate menu and the tool bar's Calculate button do what the side
  // panel's buttons do, and are enabled when those are, as the menu opens.
  const std::pair<const char*, const char*> mirrors[] = {{"Calculate2", "BitBtnCalculate"},
                                                         {"ToolButtonCalculate", "BitBtnCalculate"},
                                                         {"ResultsSheet1", "BitBtnResultsTable"},
                                                         {"ShowLog1", "BitBtnShowLog"}};
  for (const auto& [actionName, buttonName] : mirrors) {
    QAction* action = w_.Window->findChild<QAction*>(actionName);
    QPushButton* button = w_.Window->findChild<QPushButton*>(buttonName);
    if (action == nullptr || button == nullptr) continue;
    action->setEnabled(true);
    // Clicking the button, rather than calling its handler, sends menu and tool bar through the
    // same path. The button's state is tested at each trigger, so the action can stay enabled even
    // when the button is not.
    QObject::connect(action, &QAction::triggered, w_.Window, [button] {
      if (button->isEnabled()) button->click();
    });
  }
  if (QMenu* menu = w_.Window->findChild<QMenu*>("Calculate1")) {
    QObject::connect(menu, &QMenu::aboutToShow, w_.Window, [this, menu] {
      for (QAction* action : menu->actions()) {
        const char* button = action->objectName() == "Calculate2"      ? "BitBtnCalculate"
                             : action->objectName() == "ResultsSheet1" ? "BitBtnResultsTable"
                             : action->objectName() == "ShowLog1"      ? "BitBtnShowLog"
                                                                       : nullptr;
        if (button == nullptr) continue;
        const QPushButton* b = w_.Window->findChild<QPushButton*>(button);
        // A button that is enabled but hidden still disables its menu entry.
        action->setEnabled(b != nullptr && b->isEnabled() && b->isVisible());
        // The button reads CALCULATE in design mode and RE-DESIGN in results mode, and the menu
        // entry takes the same words.
        if (action->objectName() == "Calculate2" && b != nullptr) action->setText(b->text());
      }
      if (QAction* design = w_.Window->findChild<QAction*>("DesignMode1")) design->setEnabled(c_.State.ResultsMode);
    });
  }
  if (QAction* design = w_.Window->findChild<QAction*>("DesignMode1")) {
    design->setEnabled(true);
    QObject::connect(design, &QAction::triggered, w_.Window, [this] {
      QPushButton* b = BitBtnCalculate();
      // The same button starts a calculation in design mode, so without the ResultsMode test this
      // action could start a solve instead of returning to design.
      if (c_.State.ResultsMode && b != nullptr && b->isEnabled()) b->click();
    });
  }

  QWidget* view = w_.NetworkImage;
  // These panels have the drawing view as parent, so Qt deletes them with it. They have to exist
  // before the connections further down reach for their buttons.
  resultsKey_ = new TResultsKeyPanel(view);
  colourKey_ = new TResultsColorKeyPanel(view);
  calculating_ = new TCalculatingPanel(view);
  invalidBand_ = new TInvalidSolutionBand(view);
  if (QPushButton* b = BitBtnCalculate()) {
    hint_ = new TClickCalculateHint(b->parentWidget());
    hint_->PointAt(b);
  } else {
    hint_ = new TClickCalculateHint(view);
  }

  timerCalculating_ = new QTimer(w_.Window);
  timerCalculating_->setObjectName("TimerCalculating");
  // This timer repeats, and its interval is set just before each solve, when the size of the
  // network is known.
  QObject::connect(timerCalculating_, &QTimer::timeout, w_.Window, [this] { TimerCalculatingTimer(); });
  timerStatusBarHint_ = new QTimer(w_.Window);
  timerStatusBarHint_->setObjectName("TimerStatusBarHint");
  timerStatusBarHint_->setSingleShot(true);
  QObject::connect(timerStatusBarHint_, &QTimer::timeout, w_.Window, [this] { TimerStatusBarHintTimer(); });

  // This entry stays hidden until EnterSolve shows it in place of the other menus; LeaveSolve
  // hides it again.
  menuCalculating_ = w_.Window->menuBar()->addAction("Calculating");
  menuCalculating_->setObjectName("MainMenuBlank");
  menuCalculating_->setVisible(false);

  QObject::connect(calculating_->ButtonStopCalculating, &QPushButton::clicked, w_.Window,
                   [this] { ButtonStopCalculatingClick(); });
  QObject::connect(colourKey_->Button1, &QPushButton::clicked, w_.Window,
                   [this] { ColourRangeButtonClick(TColourRangeButton::BottomUp); });
  QObject::connect(colourKey_->Button2, &QPushButton::clicked, w_.Window,
                   [this] { ColourRangeButtonClick(TColourRangeButton::BottomDown); });
  QObject::connect(colourKey_->Button3, &QPushButton::clicked, w_.Window,
                   [this] { ColourRangeButtonClick(TColourRangeButton::TopDown); });
  QObject::connect(colourKey_->Button4, &QPushButton::clicked, w_.Window,
                   [this] { ColourRangeButtonClick(TColourRangeButton::TopUp); });
  QObject::connect(colourKey_->BitBtnResultsColorKey, &QPushButton::clicked, w_.Window,
                   [this] { ResultsColorsSelect(); });
  colourKey_->OnKeyClick = [this] { ResultsColorsSelect(); };

  if (QPushButton* b = BitBtnCalculate()) {
    b->setText("CALCULATE");
    b->setEnabled(true);
    QObject::connect(b, &QPushButton::clicked, w_.Window, [this] { BitBtnCalculateClick(); });
  }
  if (auto* b = w_.Window->findChild<QPushButton*>("BitBtnResultsTable")) {
    QObject::connect(b, &QPushButton::clicked, w_.Window, [this] { BitBtnResultsTableClick(); });
  }
  if (auto* b = w_.Window->findChild<QPushButton*>("BitBtnShowLog")) {
    QObject::connect(b, &QPushButton::clicked, w_.Window, [this] { BitBtnShowLogClick(); });
  }
  if (auto* b = w_.Window->findChild<QPushButton*>("BitBtnResultsPDF")) {
    QObject::connect(b, &QPushButton::clicked, w_.Window, [this] { links_.Reports->BitBtnResultsPDFClick(); });
  }

  // The status bar on its colour: the mode and the second panel fixed, the
  // description at least 650 pixels and taking the rest of the bar. A long
  // description is cut at the bar's end; it never widens the window.
  QStatusBar* bar = w_.Window->statusBar();
  bar->setFixedHeight(19);
  bar->setAutoFillBackground(true);
  QPalette p = bar->palette();
  p.setColor(QPalette::Window, CalculateColour(kStatusBarBackground));
  bar->setPalette(p);
  // One width for each panel, so StatusBarPanels must not hold more than three labels.
  static constexpr std::array<int, 3> kWidths = {201, 130, 650};
  for (std::size_t i = 0; i < w_.StatusBarPanels.size(); ++i) {
    QLabel* label = w_.StatusBarPanels[i];
    if (label == nullptr) continue;
    if (i + 1 < w_.StatusBarPanels.size()) {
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
  // A rule of Unchanged leaves the button as the mode before left it, so a button's state can
  // depend on the order in which modes were entered.
  for (const TToolButtonModes& row : ToolButtonModeTable()) {
    const TButtonRule rule = row.In(Mode);
    if (rule == TButtonRule::Unchanged) continue;
    EnableWidget(row.Name, rule == TButtonRule::Enabled);
  }
}

// Reached by a re-design, a refusal, a failed solve or an error. It can run twice for one click:
// ReDesign and a refusal both call it, and EndSteps calls it again because Solved is still false.
// Repeating it must therefore do no harm.
void TCalculateController::SetDesignMode() {
  TWindowState& s = c_.State;
  mode_ = TWorkingMode::Design;
  // Set early, because ClickCalculateTextOnOff further down reads it to decide whether the hint is
  // shown.
  s.ResultsMode = false;
  c_.Ports.FormResults->Hide();
  s.Tab(s.CurrentTabIndex).FormResultsShow = false;
  if (QPushButton* b = BitBtnCalculate()) b->setText("CALCULATE");
  EnableWidget("BitBtnResultsTable", false);
  EnableWidget("BitBtnResultsPDF", false);
  EnableWidget("BitBtnShowLog", false);
  if (invalidBand_ != nullptr) invalidBand_->hide();
  // SetResultsMode shows the band again from this flag, so it has to be cleared along with the
  // band itself.
  s.Tab(s.CurrentTabIndex).PanelInvalidSolutionShow = false;
  for (const char* name : {"BitBtnLoadExamples", "BitBtnNextExample"}) {
    ShowWidget(name, true);
    EnableWidget(name, true);
  }
  ApplyToolButtonModes(TWorkingMode::Design);
  EnableWidget("Edit1", true);
  if (w_.NetworkImage != nullptr) w_.NetworkImage->viewport()->unsetCursor();
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  s.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  s.CurrentNetworkStates.SelectionStatus = 0;
  // The states are cleared before SetSelectedItems passes them to the network below.
  links_.Selection->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(s.CurrentNetworkStates, true);
  if (w_.ToolBarDrawing != nullptr) w_.ToolBarDrawing->setEnabled(true);
  s.CurrentNetwork->SetSelectedItems(s.CurrentNetworkStates);
  if (QAction* a = w_.Window->findChild<QAction*>("ToolButtonCursorArrow")) a->setChecked(true);
  for (const char* name : {"ToolButtonTank1", "ToolButtonPipeAdd1", "ToolButtonJoint1", "ToolButtonPumpAdd1",
                           "ToolButtonDragNode", "ToolButtonSelection", "ToolButtonSelection2",
                           "ToolButtonZoomSelection", "ToolButtonDemandPressure", "ToolButtonDemandFlow"}) {
    if (QAction* a = w_.Window->findChild<QAction*>(name)) a->setChecked(false);
  }
  // Setting the colour paints nothing by itself; StatusBar1DrawPanel at the end of the method
  // brings it to the label.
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
  c_.Document().Announce(TChange::Results);
  c_.Ports.FormResults->ClearResultsGrid();
  StatusBar1DrawPanel();
}

// After a good solve this runs twice, first from RunDesignCalculate and then from EndSteps. The
// first call comes from design mode and announces the results; the second finds the mode and the
// tool already set and leaves that announcement out.
void TCalculateController::SetResultsMode() {
  TWindowState& s = c_.State;
  // Shown again in results mode with the show-info tool, the drawing is
  // what it was.
  const bool drawingChanges =
      !s.ResultsMode || s.CurrentNetworkStates.DrawingObject != TDrawingObjectEnum::DrawingStandardCursor;
  mode_ = TWorkingMode::Results;
  s.ResultsMode = true;
  if (QPushButton* b = BitBtnCalculate()) b->setText("RE-DESIGN");
  if (hint_ != nullptr) hint_->hide();
  EnableWidget("BitBtnResultsTable", true);
  // The report needs its filler: the PDF controller says whether there is one.
  EnableWidget("BitBtnResultsPDF", links_.Reports->ResultsReportAvailable());
  EnableWidget("BitBtnShowLog", true);
  for (const char* name : {"BitBtnNextExample", "BitBtnLoadExamples"}) {
    EnableWidget(name, false);
    ShowWidget(name, false);
  }
  if (w_.ToolBarDrawing != nullptr) w_.ToolBarDrawing->setEnabled(true);
  if (QAction* a = w_.Window->findChild<QAction*>("ToolButtonCursorArrow")) a->setChecked(true);
  ApplyToolButtonModes(TWorkingMode::Results);
  if (w_.NetworkImage != nullptr) w_.NetworkImage->viewport()->unsetCursor();
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  s.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  s.StatusBarHintColor = kHintYellow;
  SetPanelText(2, kResultsModeHint);
  UpdatePanelResultsKey();
  resultsKey_->show();
  resultsKey_->raise();
  // This shows the colour key only while ResultsMode is set, so it depends on the assignment
  // above.
  UpdatePanelResultsColorKey();
  // The band of an invalid solution comes back with the tab that showed it.
  if (invalidBand_ != nullptr) {
    PositionBand();
    invalidBand_->setVisible(s.Tab(s.CurrentTabIndex).PanelInvalidSolutionShow);
  }
  // The keys are placed after the band has been shown or hidden, since their top edge depends on
  // it.
  PlaceResultsKeys();
  EnableWidget("CreatePDFCustomizedReport", true);
  EnableWidget("CreatePDFResultsReport1", true);
  ShowWidget("PanelTankTypes", false);
  if (drawingChanges) c_.Document().Announce(TChange::Results);
  StatusBar1DrawPanel();
}

// ResultsMode is left alone here, so a selection made over results does not discard them. A
// SelectionStatus of 9 picks the table column for choosing single items.
void TCalculateController::SetSelectionMode() {
  TWindowState& s = c_.State;
  mode_ = s.CurrentNetworkStates.SelectionStatus == 9 ? TWorkingMode::SelectionIndividualPick : TWorkingMode::Selection;
  if (QAction* a = w_.Window->findChild<QAction*>("ToolButtonCursorArrow")) a->setChecked(false);
  ApplyToolButtonModes(mode_);
  if (w_.NetworkImage != nullptr) w_.NetworkImage->viewport()->unsetCursor();
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingSelection;
  s.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingSelection;
  ShowWidget("PanelResultInfo", false);
  s.StatusBarHintColor = kHintYellow;
  SetPanelText(2, kCalculateSelectionModeHint);
  UpdatePanelResultsKey();
  if (resultsKey_ != nullptr) resultsKey_->hide();
  // This call can show the colour key when results colours are in use, so the hide has to come
  // after it.
  UpdatePanelResultsColorKey();
  if (colourKey_ != nullptr) colourKey_->hide();
  c_.Document().Announce(TChange::Selection);
  StatusBar1DrawPanel();
}

void TCalculateController::UpdatePanelResultsKey() {
  if (resultsKey_ == nullptr) return;
  const std::optional<std::string> text = ResultsKeyText(c_.State.CurrentNetwork->ConfigOptions);
  // When there is no text for the current options, the label keeps the one it had.
  if (text) resultsKey_->LabelResultsKey->setText(QString::fromStdString(*text));
}

void TCalculateController::UpdatePanelResultsColorKey() {
  if (colourKey_ == nullptr) return;
  const TConfigOptions& o = c_.State.CurrentNetwork->ConfigOptions;
  if (c_.State.ResultsMode && o.UseResultsColors) {
    UpdateResultsColorKey(colourKey_->Picture, 7, 0x000000, 0x808080, 3);
    // The label holds a pixmap made from the picture, so it has to be set again each time the
    // picture is redrawn.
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
  // The bar leaves 25 pixels free at each side and takes half of the height less 4. A picture of
  // 250 by 44 gives w = 200 and h = 20, with the axis at y 20 running from x 25 to 226.
  const int w = TheImage.width() - 50;
  const int h = static_cast<int>(std::trunc((TheImage.height() - 4) / 2.0));
  QPainter painter(&TheImage);
  TPainterCanvas canvas(painter, TRect{0, 0, TheImage.width(), TheImage.height()});
  DrawStyledRectangle(canvas, 0, 0, TheImage.width(), TheImage.height(), 0xFFFFFF, TPenStyle::Solid,
                      TBrushStyle::Solid);
  // The bar's start is counted from the left end of the axis, so the margin is added when the
  // swatch is drawn.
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
  // A tenth of the width, but at least 40. A width of 300 gives 30 and so takes 40; a width of 600
  // gives 60 and leaves 480 for the axis.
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
  c_.Ports.ConfigForm->openForm(TConfigTabs::ConfigResults, s.CurrentNetwork->ConfigOptions, *s.CurrentNetwork,
                                s.PumpDatabase, s.ResultsMode, false);
  c_.Document().Changed(TChange::Data);
  StatusBarShowCalculationEngine();
  links_.Commands->ApplyConfigEditorOptions();
}

void TCalculateController::ColourRangeButtonClick(TColourRangeButton Button) {
  c_.Document().Edit(TChange::Data, [Button](TNetwork& network) { MoveColourRangeEnd(Button, network.ConfigOptions); });
}

// ---- Calculate ----

void TCalculateController::SetPanelText(int Index, const std::string& Text) {
  // Index has to be 0 (mode), 1 or 2 (description). Only the text changes here; the colour is set
  // by StatusBar1DrawPanel.
  QLabel* label = w_.StatusBarPanels[static_cast<std::size_t>(Index)];
  if (label != nullptr) label->setText(QString::fromStdString(Text));
}

void TCalculateController::PositionBand() {
  if (invalidBand_ == nullptr) return;
  // The width is read from the viewport at each call, so the band has to be positioned again once
  // the drawing has changed size.
  invalidBand_->setGeometry(0, 0, w_.NetworkImage->viewport()->width(), 40);
  invalidBand_->raise();
}

void TCalculateController::ShowInvalidSolutionBand() {
  PositionBand();
  invalidBand_->show();
  // PlaceResultsKeys asks whether the band is hidden, so it has to follow the show.
  PlaceResultsKeys();
}

// At the top of the drawing, or below the invalid-solution band while it
// shows, so that the band never hides them.
void TCalculateController::PlaceResultsKeys() {
  if (resultsKey_ == nullptr || colourKey_ == nullptr) return;
  // isHidden tells whether the band itself was hidden; isVisible would also be false while the
  // window around it is not shown.
  const bool band = invalidBand_ != nullptr && !invalidBand_->isHidden();
  // With the band up, at y 0 and 40 high, the keys start at 40. Without it they start one pixel
  // above the view.
  const int top = band ? invalidBand_->y() + invalidBand_->height() : -1;
  resultsKey_->move(18, top);
  // The colour key stands 4 pixels to the right of the results key: a results key 200 wide puts it
  // at x 222.
  colourKey_->move(resultsKey_->x() + resultsKey_->width() + 4, top);
}

void TCalculateController::BitBtnCalculateClick() {
  // The solve handles events while it runs, so a second call could arrive before the first is
  // done. inCommand_ covers the whole command with its dialogs, Calculating only the solve.
  if (inCommand_ || c_.State.Calculating) return;
  if (links_.Selection->IsActiveSelection()) {
    links_.Selection->DisplayActiveSelectionMessage("System cannot be solved");
    return;
  }
  TWindowState& s = c_.State;
  QPushButton* button = BitBtnCalculate();
  inCommand_ = true;
  if (button != nullptr) {
    button->setText("RE-DESIGN");
    // EndSteps enables the button again on each way out of the command.
    button->setEnabled(false);
  }
  if (w_.ToolBarDrawing != nullptr) w_.ToolBarDrawing->setEnabled(false);
  s.StatusBarHintColor = kPanelColour;
  bool solved = false;
  bool solutionOk = false;
  try {
    if (!s.ResultsMode && !IsSingleKindOfFluid(*s.CurrentNetwork)) {
      // Setting the flag sends the command into ReDesign below, so a network of mixed fluids ends
      // in design mode without a solve.
      s.ResultsMode = true;
      c_.Prompt.Information(kMixedFluidsRefusal);
    }
    if (s.ResultsMode) {
      ReDesign();
    } else {
      RunDesignCalculate(solved, solutionOk);
    }
  } catch (const std::exception& e) {
    // Calculate never closes the program: the error is shown and the system
    // stays in design mode.
    LeaveSolve();
    EndSteps(false, false);
    // Cleared before the message, so the command is over by the time the error box handles events.
    inCommand_ = false;
    c_.Prompt.Error(e.what());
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
  // Three endings: an unsolved network goes to design mode, a good solution to results mode, and
  // an invalid solution on view keeps the mode RunDesignCalculate left.
  if (!Solved) {
    s.StatusBarHintColor = s.StatusBarColor;
    SetPanelText(2, " ");
    SetDesignMode();
  } else if (SolutionOk && s.ResultsMode) {
    SetResultsMode();
  }
  // This rewrites the description panel, so the invalid-solution text below has to be set after
  // it.
  StatusBarShowCalculationEngine();
  // An invalid solution on show keeps saying so.
  if (Solved && !SolutionOk && invalidBand_ != nullptr && invalidBand_->isVisible()) {
    SetPanelText(2, " INVALID SOLUTION: " + s.CurrentNetwork->GetMethodOfSolutionAndCalculationString());
  }
  links_.Commands->UpdateDrawingMenuFromNetwork();
  if (QPushButton* b = BitBtnCalculate()) b->setEnabled(true);
  if (w_.ToolBarDrawing != nullptr) w_.ToolBarDrawing->setEnabled(true);
  StatusBar1DrawPanel();
}

void TCalculateController::ShowCalculatingPanel() {
  calculating_->LabelCalculatingUpdate->setText("Analyzing Loops...");
  calculating_->LabelCalculatingLoopUpdate->setText("Solving Network...");
  calculating_->LabelCalculatingIteration->setText("Iteration 1");
  const QWidget* area = w_.NetworkImage->viewport();
  // Centred over the visible drawing: an area 800 wide and a panel 300 wide give x = 400 - 150 =
  // 250.
  calculating_->move(area->width() / 2 - calculating_->width() / 2, area->height() / 2 - calculating_->height() / 2);
  calculating_->show();
  calculating_->raise();
  // repaint paints at once, whereas update would wait until events are next handled.
  calculating_->repaint();
  // Cleared so that a success left by an earlier solve is not taken for this one.
  c_.State.CurrentNetwork->solvedSuccessful = false;
}

// A frame is drawn from the network as the solve holds it at that moment; a
// frame that cannot be drawn from it is left out.
void TCalculateController::DrawAnimationFrame(bool Animate, int AnimateId) {
  // The calculating timer calls this from a slot, and Qt does not support exceptions that leave a
  // slot through its event loop, so they have to end here.
  try {
    links_.View->DrawAnimationFrame(Animate, AnimateId);
  } catch (const std::exception&) {
  }
}

// Each frame is shown for the frame delay: the wait sleeps in the clock's
// event loop, which paints but takes no input.
void TCalculateController::StartAnimation() {
  const int delay = AnimationFrameDelayMs(c_.State.CurrentNetwork->pNodeLinksCount());
  // The frames alternate between 1 and 0, starting with 1 and ending with 0, before the closing
  // frame 2. The solve waits for all of it: a delay of 50 ms adds half a second.
  for (int i = 1; i <= 10; ++i) {
    DrawAnimationFrame(true, i % 2);
    Clock().Wait(delay);
  }
  DrawAnimationFrame(true, 2);
}

// LeaveSolve undoes this, using the two lists filled here. Whatever was already hidden or disabled
// is not recorded, so it stays that way after the solve.
void TCalculateController::EnterSolve() {
  TWindowState& s = c_.State;
  if (w_.TabControl1 != nullptr) w_.TabControl1->setEnabled(false);
  EnableWidget("BitBtnLoadExamples", false);
  EnableWidget("BitBtnNextExample", false);
  if (w_.ToolBarDrawing != nullptr) w_.ToolBarDrawing->setEnabled(false);
  if (w_.ToolBar1 != nullptr) w_.ToolBar1->setEnabled(false);
  // The menu bar shows only "Calculating"; every other action is switched
  // off so that no shortcut runs a command.
  hiddenMenus_.clear();
  disabledActions_.clear();
  for (QAction* a : w_.Window->menuBar()->actions()) {
    if (a == menuCalculating_ || !a->isVisible()) continue;
    a->setVisible(false);
    hiddenMenus_.push_back(a);
  }
  // findChildren searches all levels, so actions inside menus and tool bars are found too.
  for (QAction* a : w_.Window->findChildren<QAction*>()) {
    if (a == menuCalculating_ || !a->isEnabled()) continue;
    a->setEnabled(false);
    disabledActions_.push_back(a);
  }
  menuCalculating_->setVisible(true);
  s.Calculating = true;
  inputBlocker_ = std::make_unique<TSolveInputBlocker>(w_.Window, calculating_);
  // The filter sits on the application because Qt delivers input to the child widgets directly,
  // and a filter on the window alone would not see it.
  QCoreApplication::instance()->installEventFilter(inputBlocker_.get());
}

// Called when the solve ends and again if an error reaches BitBtnCalculateClick. A second call
// finds no filter and empty lists, and only enables the tab strip, tool bars and example buttons
// once more.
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
  if (w_.TabControl1 != nullptr) w_.TabControl1->setEnabled(true);
  // The example buttons are enabled whatever their earlier state, so a switch to results mode has
  // to come after this call to disable them again.
  EnableWidget("BitBtnLoadExamples", true);
  EnableWidget("BitBtnNextExample", true);
  if (w_.ToolBarDrawing != nullptr) w_.ToolBarDrawing->setEnabled(true);
  if (w_.ToolBar1 != nullptr) w_.ToolBar1->setEnabled(true);
}

// Both results stay false on a refusal, which EndSteps then treats as unsolved. They are set only
// once the log window has been opened.
void TCalculateController::RunDesignCalculate(bool& Solved, bool& SolutionOk) {
  Solved = false;
  SolutionOk = false;
  TWindowState& s = c_.State;
  TNetwork& network = *s.CurrentNetwork;
  IResultsLogForm& logForm = *c_.Ports.ResultsLogForm;
  // Calculate changes the model (corrections, method, units, labels,
  // results); the screen shows them once the solve is over.
  c_.Document().Changed(TChange::None);
  TProgramTables tables;
  // The window state has to hold its pipe sizes and fittings by now, as both pointers are followed
  // without a test.
  tables.PipeNominalSizeSet = *s.PipeNominalSizeSet;
  tables.FittingsCatalogue = *s.FittingsCatalogue;
  tables.PipeTablesFolder = s.PipeTablesFolder;

  TCalculateOptions options;
  options.ColumnWorkers = columnWorkers_;
  options.ShowPipe = [this, &s](int PipeId) {
    s.CurrentNetworkStates.CurrentPipeIdSelected = PipeId;
    // The node is cleared so that the pipe is the only item picked when the view zooms.
    s.CurrentNetworkStates.CurrentNodeIdSelected = 0;
    links_.View->ZoomtoPipeLeftOfScreen();
  };
  options.AfterSystemCheck = [this] {
    // The drawing is brought up to date before the calculating panel is raised over it.
    c_.Screen->DrawNow();
    ShowCalculatingPanel();
    StartAnimation();
  };
  options.BeforeSolve = [this, &network] {
    timerCalculating_->setInterval(CalculatingTimerIntervalMs(network.IsAllGasSystem(), network.GetNodeCount()));
    // The first tick turns this to false, the value on which a frame is drawn, so the animation
    // starts on the first tick and not the second.
    blink_ = true;
    timerCalculating_->start();
    EnterSolve();
  };
  options.AfterSolve = [this, &s] {
    // The window is unlocked before the changes are announced, so the listeners find it in its
    // normal state.
    LeaveSolve();
    // ShowPipe and the calculating timer pick pipes of their own during the solve; those picks are
    // dropped here.
    links_.Selection->ClearNetworkStates(s.CurrentNetworkStates);
    c_.Document().Announce(TChange::Data | TChange::Results | TChange::Selection);
    invalidBand_->hide();
  };
  options.ViewInvalidSolution = [this, &s] {
    if (!c_.Prompt.YesNo(kInvalidSolutionQuestion)) return false;
    ShowInvalidSolutionBand();
    // The flag is what makes SetResultsMode show the band again, both further down and when it
    // next runs for this tab.
    s.Tab(s.CurrentTabIndex).PanelInvalidSolutionShow = true;
    return true;
  };

  // Returns once the command is refused or finished. Until then, events are handled only from
  // inside this call.
  const TCalculateResult result = RunCalculateCommand(network, tables, c_.Prompt, logForm.MemoLog(),
                                                      logForm.PrivateLog(), messagePump_.get(), options);
  // Done for each outcome, so that no panel or running timer is left behind.
  calculating_->hide();
  timerCalculating_->stop();
  // A pipe id left here would make the timer of the next solve hide its panel and highlight that
  // old pipe.
  network.HighlightPipeIdForNetworkFormTimer = 0;

  if (result.Outcome == TCalculateOutcome::Refused) {
    // Design mode clears the selection, so the item to zoom to is picked only afterwards.
    SetDesignMode();
    // Ids count from 1, and a pipe goes before a node when the result names both.
    if (result.ZoomToPipeId >= 1) {
      s.CurrentNetworkStates.CurrentPipeIdSelected = result.ZoomToPipeId;
      links_.View->ZoomtoPipe();
    } else if (result.ZoomToNodeId >= 1) {
      s.CurrentNetworkStates.CurrentNodeIdSelected = result.ZoomToNodeId;
      links_.View->ZoomtoNode();
    }
    return;
  }

  if (result.Solved) {
    SetResultsMode();
    s.StatusBarHintColor = kHintYellow;
    // These texts replace the hint that SetResultsMode has just written. They stand until EndSteps
    // rewrites the bar.
    SetPanelText(0, "           Results Mode");
    const std::string method = network.GetMethodOfSolutionAndCalculationString();
    SetPanelText(2, (result.ShowInvalid ? " INVALID SOLUTION: " : " ") + method);
    if (result.ShowInvalid) ShowInvalidSolutionBand();
  }
  bool showResultsTable = false;
  bool showCreatePdf = false;
  // The results are drawn before the log window opens over them.
  c_.Screen->DrawNow();
  // The last two arguments bring back what was chosen in the log window: whether to open the
  // results table and whether to make the PDF.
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
  if (showCreatePdf) links_.Reports->BitBtnResultsPDFClick();
}

// This only raises a flag for the solve to find. The window stays locked until the solve has
// returned and LeaveSolve has run.
void TCalculateController::ButtonStopCalculatingClick() { c_.State.CurrentNetwork->StopCalculating = true; }

void TCalculateController::TimerCalculatingTimer() {
  TNetwork& network = *c_.State.CurrentNetwork;
  blink_ = !blink_;
  // Frames are drawn on every second tick, while the labels below change on each one: an interval
  // of 300 ms gives a frame every 600 ms.
  if (!blink_) {
    if (network.HighlightPipeIdForNetworkFormTimer != 0) {
      c_.State.CurrentNetworkStates.CurrentPipeIdSelected = network.HighlightPipeIdForNetworkFormTimer;
      c_.State.CurrentNetworkStates.CurrentNodeIdSelected = 0;
      // The panel lies over the middle of the drawing, so it is hidden while a pipe is
      // highlighted.
      calculating_->hide();
      DrawAnimationFrame(false, 0);
    } else {
      calculating_->show();
      calculating_->raise();
      // The frame follows the colour the panel had before it is switched, so the two alternate
      // together.
      const bool yellow = calculating_->UpdateYellow();
      calculating_->SetUpdateYellow(!yellow);
      DrawAnimationFrame(true, yellow ? 1 : 0);
    }
  }
  calculating_->LabelCalculatingIteration->setText(QString("Iteration %1").arg(network.getIterationCountTotal()));
  calculating_->LabelCalculatingLoopUpdate->setText(QString::fromStdString(network.CalculatingLoopString));
  calculating_->LabelCalculatingUpdate->setText(QString::fromStdString(network.CalculatingString));
  calculating_->Inner->repaint();
  // An empty text marks the end of the work: a last frame without animation is drawn and the timer
  // stops itself.
  if (network.CalculatingString.empty()) {
    DrawAnimationFrame(false, 0);
    timerCalculating_->stop();
  }
}

void TCalculateController::BitBtnResultsTableClick() {
  TWindowState& s = c_.State;
  if (!s.ResultsMode) return;
  IFormResults& sheet = *c_.Ports.FormResults;
  // Selection events are off while the grid is filled and its cursor placed, so these changes are
  // not taken for a pick by the user. They are on again before the row of the selected item is
  // looked up.
  sheet.SetSelectionEventEnabled(false);
  sheet.SetNetwork(*s.CurrentNetwork);
  sheet.UpdateResultsGrid();
  sheet.Show();
  sheet.Restore();
  s.Tab(s.CurrentTabIndex).FormResultsShow = true;
  if (s.CurrentNetworkStates.CurrentPipeIdSelected < 1) {
    sheet.PlaceGridCursor(1, 2, 1, sheet.TabControlResultsGridIndex() == 7 ? 3 : 2);
  }
  sheet.SetSelectionEventEnabled(true);
  if (s.CurrentNetworkStates.CurrentPipeIdSelected > 0 || s.CurrentNetworkStates.CurrentNodeIdSelected > 0) {
    sheet.DisplayRowWithSelectedId();
  }
}

void TCalculateController::BitBtnShowLogClick() {
  IResultsLogForm& log = *c_.Ports.ResultsLogForm;
  // Both flags keep the answer from the last time the log was open, so they are cleared to stop an
  // old choice from being acted on again.
  log.SetResultsLogShowResultsTable(false);
  log.SetResultsLogShowCreatePDF(false);
  log.ShowModal();
  if (log.ResultsLogShowResultsTable()) BitBtnResultsTableClick();
  if (log.ResultsLogShowCreatePDF()) links_.Reports->BitBtnResultsPDFClick();
}

void TCalculateController::ToolButtonCalculationsClick() {
  TWindowState& s = c_.State;
  // Only a true return counts as a change to the network; the status bar and the editor options
  // are brought up to date either way.
  if (c_.Ports.ConfigForm->openForm(TConfigTabs::ConfigSystem, s.CurrentNetwork->ConfigOptions, *s.CurrentNetwork,
                                    s.PumpDatabase, s.ResultsMode, false))
    c_.Document().Changed(TChange::Data);
  StatusBarShowCalculationEngine();
  links_.Commands->ApplyConfigEditorOptions();
}

void TCalculateController::ClickCalculateTextOnOff() {
  if (hint_ == nullptr) return;
  hint_->hide();
  hint_->Place();
  const std::string& file = c_.State.CurrentFilename;
  const std::size_t slash = file.find_last_of("/\\");
  // Only the folder is searched, not the file name: "/data/ExampleSystems/a" counts as an example,
  // "/data/ExampleSystems" does not. A separator has to stand before the folder name, so a
  // relative path that begins with it is not matched.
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
  // Only texts are written here, so a caller that has also changed the hint colour has to call
  // StatusBar1DrawPanel itself.
  SetPanelText(0, StatusBarModeText(c_.State.ResultsMode));
  SetPanelText(1, " ");
  SetPanelText(2, " ");
  SetPanelText(2, StatusBarCalculationEngineText(*c_.State.CurrentNetwork));
}

void TCalculateController::StatusBarShowPipe(int ThePipeId) {
  TWindowState& s = c_.State;
  // The colour is put back first, so that the highlight of the pipe shown before does not stay on
  // this one.
  s.StatusBarHintColor = s.StatusBarColor;
  SetPanelText(2, " ");
  if (ThePipeId <= 0) {
    StatusBar1DrawPanel();
    return;
  }
  bool highlight = false;
  const std::string text = StatusBarPipeText(*s.CurrentNetwork, ThePipeId, highlight);
  if (highlight) s.StatusBarHintColor = kHintYellow;
  // A single space stands for a pipe with nothing to show, and the second panel is then blanked as
  // well.
  if (text == " ") SetPanelText(1, " ");
  SetPanelText(2, text);
  StatusBar1DrawPanel();
}

void TCalculateController::StatusBarShowNode(int TheNodeId) {
  // An id below 1 leaves the text as it is, whereas StatusBarShowPipe blanks it.
  if (TheNodeId <= 0) return;
  SetPanelText(2, StatusBarNodeText(*c_.State.CurrentNetwork, TheNodeId));
}

void TCalculateController::StatusBarShowPump(int ThePipeId) {
  // A pump has its own text only in results mode; in design mode the panel keeps what it shows.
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
  for (std::size_t i = 0; i < w_.StatusBarPanels.size(); ++i) {
    QLabel* label = w_.StatusBarPanels[i];
    if (label == nullptr) continue;
    TColor colour = s.StatusBarColor;
    // The description takes the hint colour in design mode, and in results mode only while a pipe
    // or node is picked. With results shown and nothing picked, it has the plain colour of the
    // other panels.
    if (i == 2 && !(s.ResultsMode && nothingPicked)) colour = s.StatusBarHintColor;
    QPalette p = label->palette();
    p.setColor(QPalette::Window, CalculateColour(colour));
    p.setColor(QPalette::WindowText, label->palette().color(QPalette::ButtonText));
    label->setPalette(p);
    label->setAutoFillBackground(true);
    label->update();
  }
}

void TCalculateController::ShowStatusBarHint(const std::string& Text) {
  SetPanelText(2, Text);
  StartStatusBarHint();
}

// Goes by the band's own hidden flag, so it stays true while the window around a shown band is not
// on screen.
bool TCalculateController::InvalidSolutionShown() const { return invalidBand_ != nullptr && !invalidBand_->isHidden(); }

void TCalculateController::StartStatusBarHint() {
  c_.State.StatusBarHintColor = kHintYellow;
  StatusBar1DrawPanel();
  // Starting a timer that is already running restarts it, so a second hint gets its full 800 ms.
  timerStatusBarHint_->start(800);
}

void TCalculateController::TimerStatusBarHintTimer() {
  timerStatusBarHint_->stop();
  // The colour goes back to the plain one, not to the one before the hint, and the hint's text
  // stays in the panel.
  c_.State.StatusBarHintColor = c_.State.StatusBarColor;
  StatusBar1DrawPanel();
}

}  // namespace corvane
