// The pump data dialog's graph interaction: the graph's own speed and
// impeller edits, the enlarged view with its flow and head read-out and its
// magnifier, choosing a predicted point of the envelope by a click to adjust
// its efficiency, copying the graph to the clipboard, and the "Edit Orig
// Curve:" link.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "pumps/core/pump_adjustments.h"
#include "pumps/core/pump_graph_interaction.h"
#include "pumps/core/pump_points_grid.h"
#include "pumps/pump_data_form.h"
#include "pumps/pump_form_widgets.h"
#include "pumps/pump_graph_options_panel.h"
#include "pumps/pump_graph_view.h"
#include "widgets/right_edit.h"

namespace corvane {

using pumpform::Named;

namespace {

// The least size of the enlarged view. BitBtnEnlargeGraphClick grows the panel to the dialog's
// client area where that is larger, and BuildGraphView adds the height into the dialog's minimum
// height.
constexpr int kLargeViewWidth = 911;
constexpr int kLargeViewHeight = 642;

// Hands the events of one object to a function; true from it swallows the event.
class TEventHook : public QObject {
 public:
  // The hook is made a child of the object it watches, so Qt deletes the two together and callers
  // can drop the pointer that new returns. When several hooks sit on one object, Qt asks the last
  // installed first.
  TEventHook(QObject* watched, std::function<bool(QEvent*)> handler) : QObject(watched), handler_(std::move(handler)) {
    watched->installEventFilter(this);
  }
  // True stops the event here: neither the watched object nor a hook installed earlier on it gets
  // to see it. False passes it on as if the hook were not there.
  bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

 private:
  std::function<bool(QEvent*)> handler_;
};

// Writes a text without the edit's change signals, so that handlers of user input do not run for
// values set by code. The block ends when the function returns.
void SetEditText(QLineEdit* edit, const std::string& text) {
  const QSignalBlocker block(edit);
  edit->setText(QString::fromStdString(text));
}

std::string EditText(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

// Runs once, after the form's own widgets exist: it uses the dialog's layout, both graph edits,
// graphView_, groupBoxGraph_ and the enlarge button without checking them. The enlarged panel must
// be made before the point-efficiency boxes, because one of these is its child.
void TPumpDataForm::BuildGraphView() {
  // The tool bar over both halves.
  auto* toolBar = Named(new QToolBar(this), "ToolBarPump");
  toolBarPump_ = toolBar;
  const auto tool = [toolBar](const char* name, const char* text, const char* hint) {
    auto* button = Named(new QToolButton(toolBar), name);
    button->setText(QString::fromUtf8(text));
    button->setToolTip(QString::fromUtf8(hint));
    toolBar->addWidget(button);
    return button;
  };
  const auto command = [this, &tool](const char* name, const char* text, const char* hint,
                                     void (TPumpDataForm::*run)()) {
    // The member pointer is captured by value because the connection outlives this function; the
    // tool helper is captured by reference because it is used only while the bar is being built.
    connect(tool(name, text, hint), &QToolButton::clicked, this, [this, run] { (this->*run)(); });
  };
  // The library and the pump files, the graph, then the maker's sheet and
  // the data sheet.
  command("ToolButtonOpenPumpDatabase", "Open Database", "Open Pump Database",
          &TPumpDataForm::LoadfromPumpDatabase1Click);
  command("ToolButtonAddToPumpDatabase", "Add to Database", "Add to Pump Database",
          &TPumpDataForm::SavetoPumpDatabase1Click);
  command("ToolButtonLoadPumpFile", "Load File", "Load Pump from File", &TPumpDataForm::LoadPumpClick);
  command("ToolButtonSavePumpFile", "Save File", "Save Pump to File", &TPumpDataForm::SavePumpClick);
  toolBar->addSeparator();
  QToolButton* toolDraw = tool("ToolButtonDrawGraph", "Draw", "Draw Graph");
  QToolButton* toolOptions = tool("ToolButton5", "Options", "Graph Options");
  QToolButton* toolCopy = tool("ToolButtonCopyGraphImage", "Copy", "Copy Graph Image to Clipboard");
  toolBar->addSeparator();
  command("ToolButtonImportCurveImage", "Import Curve", "Import Pump Curve Image (to trace over)",
          &TPumpDataForm::ImportPumpSheetImage1Click);
  command("ToolButtonCreatePDFPumpSheet", "PDF Sheet", "Create PDF Pump Sheet",
          &TPumpDataForm::CreatePDFPumpSheet1Click);
  // The cast is unchecked, so the dialog's top layout has to be a QVBoxLayout. Index 0 puts the
  // bar above everything already in it.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, toolBar);
  // The enlarged view takes the whole client area below the tool bar: the
  // dialog is never shorter than it.
  const QWidget* menu = layout()->menuBar();
  // With a menu bar of 22 pixels and a tool bar of 30, the minimum height is 22 + 30 + 1 + 642 =
  // 695. A dialog without a menu bar counts 0 for it.
  setMinimumHeight((menu != nullptr ? menu->sizeHint().height() : 0) + toolBar->sizeHint().height() + 1 +
                   kLargeViewHeight);
  connect(toolDraw, &QToolButton::clicked, this, [this] {
    // The enlarged view is closed first, so that the drawing and any message that follow are not
    // covered by its panel.
    if (largeGraphShown_) CloseLargeGraph();
    DrawGraphClick();
    bitBtnDrawGraph_->setFocus();
  });
  connect(toolOptions, &QToolButton::clicked, this, [this] { GraphOptions1Click(); });
  connect(toolCopy, &QToolButton::clicked, this, [this] { CopyGraphImage1Click(); });
  if (auto* action = findChild<QAction*>("GraphOptions1")) {
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this] { GraphOptions1Click(); });
  }
  if (auto* action = findChild<QAction*>("CopyGraphImage1")) {
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this] { CopyGraphImage1Click(); });
  }

  // The enlarged view over the whole client area below the tool bar.
  panel2_ = Named(new QFrame(this), "Panel2");
  // The panel is in no layout: it lies over the form's other widgets and is placed by hand, so it
  // has to paint its own background to hide them. The style names the panel's object name to keep
  // the colour off its children.
  panel2_->setAutoFillBackground(true);
  panel2_->setStyleSheet("QFrame#Panel2 { background: #F7FCFF; }");
  panel2_->resize(kLargeViewWidth, kLargeViewHeight);
  largeGraphView_ = new TPumpGraphView(TPumpGraphView::TSize::Large, panel2_);
  largeGraphView_->setGeometry(40, 31, kPumpGraphLargeWidth, kPumpGraphLargeHeight);
  auto* close = Named(new QPushButton("Close", panel2_), "BitBtn1");
  close->setGeometry(40, 4, 70, 24);
  bitBtnMagnify_ = Named(new QPushButton("Magnify Off", panel2_), "BitBtn2");
  bitBtnMagnify_->setGeometry(116, 4, 90, 24);
  labelFlow_ = Named(new QLabel("Flow =", panel2_), "LabelFlow");
  labelFlow_->setGeometry(216, 8, 110, 16);
  labelHead_ = Named(new QLabel("", panel2_), "LabelHead");
  labelHead_->setGeometry(330, 8, 110, 16);
  labelSpeedLargeGraph_ = Named(new QLabel(panel2_), "LabelSpeedLargeGraph");
  labelSpeedLargeGraph_->setGeometry(450, 8, 120, 16);
  labelDiameterLargeGraph_ = Named(new QLabel(panel2_), "LabelDiameterLargeGraph");
  labelDiameterLargeGraph_->setGeometry(610, 8, 160, 16);
  // Each pair is two buttons of 11 pixels in height, at y 4 and y 15, so they meet without
  // overlapping. The step function is copied into each connection, since the parameter is gone
  // once the helper returns.
  const auto upDown = [this](const char* name, int x, std::function<void(bool)> step) {
    for (const bool up : {true, false}) {
      auto* b = Named(new QToolButton(panel2_), (std::string(name) + (up ? "Up" : "Down")).c_str());
      b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
      b->setGeometry(x, up ? 4 : 15, 18, 11);
      connect(b, &QToolButton::clicked, this, [step, up] { step(up); });
    }
  };
  upDown("UpDownSpeedLargeGraph", 574, [this](bool up) { StepSpeed(up); });
  upDown("UpDownImpellerDiameterLargeGraph", 774, [this](bool up) { StepImpeller(up); });
  panel2_->hide();
  connect(close, &QPushButton::clicked, this, [this] { CloseLargeGraph(); });
  connect(bitBtnMagnify_, &QPushButton::clicked, this, [this] { MagnifierClick(); });
  connect(bitBtnEnlargeGraph_, &QPushButton::clicked, this, [this] { BitBtnEnlargeGraphClick(); });
  // The enlarge button sits on the small graph's top right corner.
  bitBtnEnlargeGraph_->setParent(graphView_);
  // Changing a widget's parent hides it in Qt. The button stays hidden until DrawPumpGraph shows
  // it for a result that allows enlarging.
  bitBtnEnlargeGraph_->setToolTip("Expand graph to show in full window");
  // 66 from the right edge less the button's width of 64 leaves a margin of 2 pixels, the same as
  // at the top.
  bitBtnEnlargeGraph_->setGeometry(kPumpGraphSmallWidth - 66, 2, 64, 22);
  connect(bitBtnMoveToProblemDiam_, &QPushButton::clicked, this, [this] { BitBtnMoveToProblemDiamClick(); });

  // The point-efficiency boxes of the small and the large graph.
  const auto pointBox = [this](QWidget* parent, const char* box, const char* label, const char* updown,
                               QLabel*& labelOut) {
    // Both boxes serve the one selected point, so their arrows call the same step method and need
    // not say which box was used. The box is returned hidden, and ImagePumpCurveClick shows it
    // beside the point that was clicked.
    auto* group = Named(new QGroupBox(parent), box);
    group->setStyleSheet("QGroupBox { background: #FFFFE0; }");
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(4, 2, 4, 2);
    labelOut = Named(new QLabel(group), label);
    row->addWidget(labelOut);
    for (const bool up : {true, false}) {
      auto* b = Named(new QToolButton(group), (std::string(updown) + (up ? "Up" : "Down")).c_str());
      b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
      row->addWidget(b);
      connect(b, &QToolButton::clicked, this, [this, up] { StepIndividualEfficiency(up); });
    }
    group->hide();
    return group;
  };
  groupBoxPointEffic_ =
      pointBox(groupBoxGraph_, "GroupBoxPointEffic", "LabelPointEffic", "UpDownIndividualEfficiency", labelPointEffic_);
  groupBoxPointEfficLarge_ = pointBox(panel2_, "GroupBoxPointEfficLargeGraph", "LabelPointEfficLargeGraph",
                                      "UpDownIndividualEfficiencyLargeGraph", labelPointEfficLarge_);
  auto* ok = Named(new QPushButton("OK", groupBoxPointEfficLarge_), "ButtonPointEfficOkLargeGraph");
  groupBoxPointEfficLarge_->layout()->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, [this] { ButtonPointEfficOkLargeGraphClick(); });

  // Mouse on the two graphs, the enlarged one's read-out, and the "Edit
  // Orig Curve:" link.
  connect(graphView_, &TPumpGraphView::Clicked, this, [this](QPoint Pixel) { ImagePumpCurveClick(false, Pixel); });
  connect(largeGraphView_, &TPumpGraphView::Clicked, this, [this](QPoint Pixel) { ImagePumpCurveClick(true, Pixel); });
  connect(largeGraphView_, &TPumpGraphView::MouseValue, this, [this](double Flow, double Head) {
    labelFlow_->setText(QString::fromStdString(PumpGraphFlowReadOut(Flow)));
    labelHead_->setText(QString::fromStdString(PumpGraphHeadReadOut(Head)));
  });
  labelOrigCurveText_->setStyleSheet("QLabel { text-decoration: underline; color: blue; }");
  labelOrigCurveText_->setCursor(Qt::PointingHandCursor);
  // A plain QLabel has no clicked signal, so the release of the mouse button is caught instead.
  // False leaves the label's own handling in place.
  new TEventHook(labelOrigCurveText_, [this](QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) LabelOrigCurveTextClick();
    return false;
  });

  // The graph's speed and impeller edits apply on Enter and when left.
  // Enter applies the edit and goes no further (the dialog's buttons take
  // no Enter from these fields).
  for (const bool speed : {true, false}) {
    // The line edit never sees an Enter that is swallowed here, so it does not emit
    // editingFinished for it and the value is applied once, not twice. Leaving the field is
    // handled by the editingFinished connections below.
    new TEventHook(speed ? editSpeedGraph_ : editImpellerGraph_, [this, speed](QEvent* e) {
      if (e->type() != QEvent::KeyPress) return false;
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
      if (speed) {
        UpdateFormFromRightEditPumpSpeedRpmGraph();
      } else {
        UpdateFormFromRightEditPumpImpellerDiameterGraph();
      }
      return true;
    });
  }
  editSpeedGraph_->OnKeyPassed = [this](char32_t) { baseDataEditable_ = false; };
  connect(editSpeedGraph_, &QLineEdit::editingFinished, this, [this] { UpdateFormFromRightEditPumpSpeedRpmGraph(); });
  editImpellerGraph_->SetKeyFilter(&prompt_, false, 3, 3);
  // Installed after the Enter hook on the same edit, so this one is asked first. Enter must pass
  // here to reach the hook that applies the value, and Tab must pass so that the field can be
  // left. Other keys are swallowed while a diameter the graph depends on is missing.
  new TEventHook(editImpellerGraph_, [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab) return false;
    // A diameter counts as missing only while its field can be filled in. The comparison is
    // written as not greater than zero, which also catches NaN. In results mode the key is still
    // dropped, but without a message or a change of focus.
    if (editImpeller_->isEnabled() && !(pump_.ImpellerDiameter_m > 0)) {
      if (!resultsMode_) {
        editImpeller_->setFocus();
        prompt_.Information(kGraphDiameterMissing);
      }
      return true;
    }
    if ((editImpellerMin_->isEnabled() && !(pump_.PumpImpellerDiameterMin_m > 0)) ||
        (editImpellerMax_->isEnabled() && !(pump_.PumpImpellerDiameterMax_m > 0))) {
      if (!resultsMode_) prompt_.Information(kGraphDiameterRangeMissing);
      return true;
    }
    return false;
  });
  connect(editImpellerGraph_, &QLineEdit::editingFinished, this,
          [this] { UpdateFormFromRightEditPumpImpellerDiameterGraph(); });

  BuildPointEfficiencyPanel();
}

// Adds the button that opens the panel to the existing efficiency page, then builds the panel as a
// page of its own. The efficiency page must already exist under its object name and have a grid
// layout, as neither is checked.
void TPumpDataForm::BuildPointEfficiencyPanel() {
  auto* efficPage = groupBoxAdjustEfficiency_->findChild<QWidget*>("PanelEfficiencyAdjustments");
  auto* open = Named(new QPushButton("Update Individual Efficiency Points", efficPage),
                     "BitBtnUpdateIndividualEfficiencyPoints");
  static_cast<QGridLayout*>(efficPage->layout())->addWidget(open, 6, 0, 1, 3);
  panelPointEfficiencies_ = Named(new QFrame(groupBoxAdjustEfficiency_), "PanelPointEfficiencies");
  panelPointEfficiencies_->setStyleSheet("QFrame#PanelPointEfficiencies { background: white; }");
  auto* layout = new QGridLayout(panelPointEfficiencies_);
  layout->setVerticalSpacing(2);
  auto* text = new QLabel(
      "Click on a predicted point (a highlighted dot on the graph) to further adjust the efficiency of that "
      "individual point.",
      panelPointEfficiencies_);
  text->setWordWrap(true);
  layout->addWidget(text, 0, 0, 1, 2);
  labelMaxDiamAdjustedPoints_ = Named(new QLabel(panelPointEfficiencies_), "LabelMaxDiamAdjustedPoints");
  labelMinDiamAdjustedPoints_ = Named(new QLabel(panelPointEfficiencies_), "LabelMinDiamAdjustedPoints");
  auto* clearMax = Named(new QPushButton("Clear", panelPointEfficiencies_), "BitBtnClearMaxDiamPoints");
  auto* clearMin = Named(new QPushButton("Clear", panelPointEfficiencies_), "BitBtnClearMinDiamPoints");
  auto* save = Named(new QPushButton("Save", panelPointEfficiencies_), "BitBtnReturnToGroupAdjustments");
  layout->addWidget(labelMaxDiamAdjustedPoints_, 1, 0);
  layout->addWidget(clearMax, 1, 1);
  layout->addWidget(labelMinDiamAdjustedPoints_, 2, 0);
  layout->addWidget(clearMin, 2, 1);
  layout->addWidget(save, 3, 1);
  layout->setRowStretch(4, 1);
  // ShowPointEfficiencies selects this page by index 1 and the presets by index 0, so exactly one
  // page must have been added before it.
  static_cast<QStackedLayout*>(groupBoxAdjustEfficiency_->layout())->addWidget(panelPointEfficiencies_);
  panelPointEfficiencies_->setEnabled(false);

  connect(open, &QPushButton::clicked, this, [this] {
    // DrawPumpGraph copies pointEfficienciesShown_ into the graph's input, so the flag has to
    // change before the update and not after it. The same order holds for Save.
    ShowPointEfficiencies(true);
    UpdateGraphOptionsUpdateRunningDataDrawGraph();
  });
  connect(save, &QPushButton::clicked, this, [this] {
    ShowPointEfficiencies(false);
    UpdateGraphOptionsUpdateRunningDataDrawGraph();
  });
  for (const bool maxDiam : {true, false}) {
    connect(maxDiam ? clearMax : clearMin, &QPushButton::clicked, this, [this, maxDiam] {
      // Bound by reference, because the loop has to reset the pump's own array and not a copy.
      auto& points =
          maxDiam ? pump_.EfficiencyMaxImpellerPointMultipliers : pump_.EfficiencyMinImpellerPointMultipliers;
      // Points are numbered from 1, as 0 means that no point is selected. A multiplier of 1.0
      // leaves the point's efficiency unchanged.
      for (int i = 1; i <= kMaxPumpPoints; ++i) points[i] = 1.0;
      UpdateGraphOptionsUpdateRunningDataDrawGraph();
      prompt_.Information(maxDiam
                              ? "Individual Efficiency Adjustments for points on Max Diameter have been cleared.\r\r"
                              : "Individual Efficiency Adjustments for points on Min Diameter have been cleared.\r\r");
    });
  }
}

// The panel of the individual points in place of the efficiency presets
// and track bars, or back; leaving it ends the choice of a point.
void TPumpDataForm::ShowPointEfficiencies(bool Show) {
  auto* pages = static_cast<QStackedLayout*>(groupBoxAdjustEfficiency_->layout());
  pages->setCurrentIndex(Show ? 1 : 0);
  panelPointEfficiencies_->setEnabled(Show);
  pointEfficienciesShown_ = Show;
  // Only leaving the panel resets the choice. With selectedPointNumber_ at 0, the stored curve and
  // efficiency of the last point no longer mean anything, and StepIndividualEfficiency does
  // nothing.
  if (Show) return;
  groupBoxPointEffic_->hide();
  groupBoxPointEfficLarge_->hide();
  selectedPointNumber_ = 0;
}

// Both texts are worked out from the pump and the density at the time of the call, so the labels
// are out of date after a change of multipliers until this runs again.
void TPumpDataForm::RefreshPointEfficiencyPanel() {
  const TPumpAdjustmentTexts texts = PumpAdjustmentTexts(pump_, density_);
  labelMaxDiamAdjustedPoints_->setText(QString::fromStdString(texts.MaxDiamAdjustedPoints));
  labelMinDiamAdjustedPoints_->setText(QString::fromStdString(texts.MinDiamAdjustedPoints));
}

// The dialog's part of opening the options panel: the point-efficiency box
// and the adjustments of the pump model, which in results mode do not work.
void TPumpDataForm::OptionsPanelOpened() {
  // A point can still be selected while its box is hidden: enlarging the graph hides both boxes
  // but keeps the number. The small graph's box comes back here in that case.
  groupBoxPointEffic_->setVisible(pointEfficienciesShown_ && selectedPointNumber_ > 0);
  std::vector<QWidget*> adjustments = {groupBoxAdjustEfficiency_, groupBoxAdjustFlowHead_, groupBoxAdditional_,
                                       comboDesignCurve_, comboEfficiencyCurve_};
  for (const auto& pair : npshSteps_) adjustments.insert(adjustments.end(), {pair.first, pair.second});
  // Sets the state both ways, so widgets disabled in results mode are enabled again when the panel
  // is next opened outside it.
  for (QWidget* w : adjustments) w->setEnabled(!resultsMode_);
  ShowAdjustments(false);
}

// Takes the enlarged view down without what CloseLargeGraph does besides: no queued events are
// handled, no panel is repositioned and nothing is checked or redrawn.
void TPumpDataForm::SlidePanelHomeOnClose() {
  optionsPanel_->SlidePanelBack();
  optionsPanel_->hide();
  ShowAdjustments(false);
  if (largeGraphShown_) {
    panel2_->hide();
    largeGraphShown_ = false;
  }
}

// DrawPumpGraph calls this at its end for either size. The labels of the enlarged view are read
// from the two graph edits, not from the pump, so an edit's text must be set before the drawing:
// "1450" gives "Speed: 1450 rpm".
void TPumpDataForm::GraphDrawn(bool Large, const TPumpGraphResult& Result) {
  ShowFadeBoxes(Result.ShowImageOpacity);
  if (!Large) return;
  // The up-downs of the speed and impeller move the graph's edits too.
  labelSpeedLargeGraph_->setText("Speed: " + editSpeedGraph_->text() + " rpm");
  labelDiameterLargeGraph_->setText(
      "Diameter: " + editImpellerGraph_->text() + " " +
      QString::fromStdString(GetUnitDisplayNameNoSuffix(pump_.ImpellerDiameterDisplayUnit)));
}

void TPumpDataForm::UpdateFormFromRightEditPumpSpeedRpmGraph() {
  // Without a diameter the running data cannot be worked out. Closing the enlarged view clears
  // largeGraphShown_, which is how BitBtnEnlargeGraphClick learns that it has to stop.
  if (!(pump_.ImpellerDiameter_m > 0)) {
    ShowGraphMessage(kGraphUpdateFailed);
    if (editImpeller_->isEnabled()) editImpeller_->setFocus();
    if (largeGraphShown_) CloseLargeGraph();
    return;
  }
  baseDataEditable_ = false;
  const TGraphSpeed speed = PumpGraphSpeedFromText(pump_, EditText(editSpeedGraph_));
  if (!speed.Apply) return;
  SetEditText(editSpeedGraph_, speed.Text);
  labelSpeedLargeGraph_->setText(QString::fromStdString(speed.Label));
  const std::int32_t previous = pump_.PumpSpeedRpmGraph;
  // Read before the base data is copied over the running data, so the update gets the diameter
  // that was in use until now.
  const double diameter_m = pump_.ImpellerDiameter_m;
  // Each edit starts again from the base data. Going from 2900 to 1450 rpm and back therefore
  // works from the base points both times, and does not scale points that were already scaled.
  pump_.CopyRunningDataFromBaseData();
  pump_.PumpSpeedRpmGraph = speed.Speed_rpm;
  pump_.Speed_rpm = speed.Speed_rpm;
  bool valid = false;
  pump_.UpdateRunningDataForSpeedAndImpellerDiameter2(speed.Speed_rpm, diameter_m, density_, valid);
  if (!valid) {
    ShowGraphMessage(kGraphUpdateFailed);
    pump_.PumpSpeedRpmGraph = previous;
    return;
  }
  RedrawFromGraphEdits();
}

void TPumpDataForm::UpdateFormFromRightEditPumpImpellerDiameterGraph() {
  baseDataEditable_ = false;
  const TGraphDiameter d = PumpGraphDiameterFromText(pump_, EditText(editImpellerGraph_));
  if (!d.Apply) return;
  // A message does not stop the edit: the diameter in the result is still applied, and the text
  // below is rewritten to match it. The redraw leaves the message standing.
  if (!d.Message.empty()) ShowGraphMessage(d.Message);
  // The result is in metres and the edit shows the pump's display unit, so 0.25 m appears as 250
  // when that unit is millimetres.
  SetEditText(editImpellerGraph_, FormatValue(3, ConvertUnit(unt_m, pump_.ImpellerDiameterDisplayUnit, d.Diameter_m)));
  labelDiameterLargeGraph_->setText(QString::fromStdString(d.Label));
  // The copy from the base data can replace the running speed, so the speed is saved before it and
  // put back after. A change of diameter thus keeps the speed chosen on the graph.
  const std::int32_t speed = pump_.Speed_rpm;
  pump_.CopyRunningDataFromBaseData();
  pump_.Speed_rpm = speed;
  bool valid = false;
  pump_.UpdateRunningDataForSpeedAndImpellerDiameter2(speed, d.Diameter_m, density_, valid);
  if (!valid) {
    ShowGraphMessage(kGraphUpdateFailed);
    pump_.PumpImpellerDiameterGraph_m = pump_.ImpellerDiameter_m;
    return;
  }
  // The new diameter goes into the pump only after a valid update. On failure the graph's diameter
  // is set from ImpellerDiameter_m instead.
  pump_.ImpellerDiameter_m = d.Diameter_m;
  pump_.PumpImpellerDiameterGraph_m = d.Diameter_m;
  RedrawFromGraphEdits();
  // The magnifier works from a kept image, which the redraw has just made out of date.
  if (largeGraphView_->MagnifierOn()) largeGraphView_->KeepImageForMagnifier();
}

// The grid shows the new running points; the graphs are drawn without the
// data check, so that a message of the edit's rule stays up.
void TPumpDataForm::RedrawFromGraphEdits() {
  // While the flag is off, DrawPumpGraphAndCheckData and ClearPumpGraph return at once, so filling
  // the grid cannot set off a check or a drawing with half the rows replaced. The flag ends as
  // true whatever it was before, so call this with updates enabled.
  graphUpdatesEnabled_ = false;
  UpdateStringGridFromPump();
  graphUpdatesEnabled_ = true;
  DrawPumpGraph(false);
  DrawPumpGraph(true);
  SetPumpStringGridState();
  // A point entered in the flow or head field belongs to the old curve, so it is calculated again
  // for the new one. With both fields empty there is nothing to calculate.
  if (!editFlow_->text().isEmpty() || !editHead_->text().isEmpty()) ButtonCalcCurvePointClick();
}

void TPumpDataForm::BitBtnEnlargeGraphClick() {
  // QRect's bottom is the last row inside the rectangle, so the panel starts one below it. With a
  // tool bar ending at row 51, the panel starts at 52; a dialog 700 high gives it 648 rows, while
  // one of 690 would give 638 and is raised to 642.
  panel2_->setGeometry(0, toolBarPump_->geometry().bottom() + 1, std::max(width(), kLargeViewWidth),
                       std::max(height() - toolBarPump_->geometry().bottom() - 1, kLargeViewHeight));
  panel2_->raise();
  panel2_->show();
  largeGraphShown_ = true;
  optionsPanel_->PanelGraphOptionsSetPosition(largeGraphShown_);
  // The panel was just raised above its siblings, so an open options panel has to be raised after
  // it to stay in sight.
  if (!optionsPanel_->isHidden()) optionsPanel_->raise();
  PlaceAdjustments();
  groupBoxPointEffic_->hide();
  groupBoxPointEfficLarge_->hide();
  // Speed and diameter go through the same methods as a user's edits, speed first, because the
  // diameter's update reads the speed from the pump.
  SetEditText(editSpeedGraph_, std::to_string(pump_.Speed_rpm));
  UpdateFormFromRightEditPumpSpeedRpmGraph();
  // The speed's update closes the enlarged view again when the pump has no diameter; the rest
  // would then work on a hidden panel.
  if (!largeGraphShown_) return;
  labelSpeedLargeGraph_->setText("Speed: " + editSpeedGraph_->text() + " rpm");
  const TUnit unit = pump_.ImpellerDiameterDisplayUnit;
  SetEditText(editImpellerGraph_, FormatValue(3, ConvertUnit(unt_m, unit, pump_.ImpellerDiameter_m)));
  UpdateFormFromRightEditPumpImpellerDiameterGraph();
  labelDiameterLargeGraph_->setText("Diameter: " + editImpellerGraph_->text() + " " +
                                    QString::fromStdString(GetUnitDisplayNameNoSuffix(unit)));
  SetFadeTrackBarsFromPump();
  largeGraphView_->KeepImageForMagnifier();
}

void TPumpDataForm::CloseLargeGraph() {
  SetFadeTrackBarsFromPump();
  // Events already queued are handled while the enlarged view still counts as shown. Handlers can
  // therefore run in the middle of this method, before the flag changes.
  QApplication::processEvents();
  panel2_->hide();
  largeGraphShown_ = false;
  optionsPanel_->PanelGraphOptionsSetPosition(largeGraphShown_);
  PlaceAdjustments();
  // The forced drawing keeps the pop-up about predicted points from opening just because the view
  // was closed.
  DrawPumpGraphAndCheckData(true);
}

// Each opening shows the sheet's fading on the sliders and starts with the
// magnifier off.
void TPumpDataForm::GraphViewOpened() {
  SetFadeTrackBarsFromPump();
  largeGraphView_->SetMagnifierOn(false);
  bitBtnMagnify_->setText("Magnify Off");
}

void TPumpDataForm::MagnifierClick() {
  // The view holds the magnifier's state and the caption only follows it, so both must be changed
  // together, as GraphViewOpened does.
  const bool on = !largeGraphView_->MagnifierOn();
  largeGraphView_->SetMagnifierOn(on);
  bitBtnMagnify_->setText(on ? "Magnify On" : "Magnify Off");
  DrawPumpGraph(true);
  // Kept after the drawing above, so that the magnifier starts from the current graph.
  if (on) largeGraphView_->KeepImageForMagnifier();
  largeGraphView_->unsetCursor();
}

// Turns a click into a selected point: the pixel becomes a value on the graph's axes, then a flow
// in kg/s and a head, and these are compared with the predicted points of the envelope. A click
// that finds no point still reaches the update at the end, so it clears the earlier choice.
void TPumpDataForm::ImagePumpCurveClick(bool Large, QPoint Pixel) {
  QGroupBox* box = Large ? groupBoxPointEfficLarge_ : groupBoxPointEffic_;
  box->hide();
  if (!pointEfficienciesShown_) return;
  double flow = 0;
  double head = 0;
  PumpGraphValueAt(GraphView(Large).Frame(), Pixel.x(), Pixel.y(), flow, head);
  double flow_kgs = 0;
  double head_mHd = 0;
  PumpGraphValueToFlowHead(pump_, flow, head, density_, flow_kgs, head_mHd);
  const TPredictedPointChoice choice = FindPredictedPoint(PumpGraphEnvelopePump(pump_, density_), flow_kgs, head_mHd);
  selectedPointNumber_ = choice.PointNumber;
  if (choice.PointNumber > 0) {
    selectedPointOnMaxDiamCurve_ = choice.OnMaxDiamCurve;
    selectedPointEfficiency_ = choice.Efficiency;
    const QString text = QString::fromStdString(PointEfficiencyText(choice.Efficiency));
    labelPointEffic_->setText(text);
    labelPointEfficLarge_->setText(text);
    QWidget* image = Large ? largeGraphView_ : graphView_;
    QWidget* container = Large ? static_cast<QWidget*>(panel2_) : static_cast<QWidget*>(groupBoxGraph_);
    box->adjustSize();
    // The pixel is relative to the graph view and the box is placed in its container, which must
    // be an ancestor of the view for mapTo. A click that maps to (200, 150) puts the box at (210,
    // 132), clear of the point itself.
    box->move(image->mapTo(container, Pixel) + QPoint(10, -18));
    box->raise();
    box->show();
  }
  UpdateGraphOptionsUpdateRunningDataDrawGraph();
}

void TPumpDataForm::StepIndividualEfficiency(bool Up) {
  if (selectedPointNumber_ <= 0) return;
  StepPointEfficiencyMultiplier(pump_, selectedPointOnMaxDiamCurve_, selectedPointNumber_, Up);
  // The efficiency on show is stepped here and not read back from the pump. From 75, one step up
  // gives 75.075, and a step down after it gives 74.999925 and not exactly 75.
  selectedPointEfficiency_ *= Up ? 1.001 : 0.999;
  const QString text = QString::fromStdString(PointEfficiencyText(selectedPointEfficiency_));
  labelPointEffic_->setText(text);
  labelPointEfficLarge_->setText(text);
  UpdateGraphOptionsUpdateRunningDataDrawGraph();
}

// Only ends the choice of the point: each arrow click has already changed the pump's multiplier,
// so there is nothing left to store. The panel stays open, and another point can be clicked.
void TPumpDataForm::ButtonPointEfficOkLargeGraphClick() {
  groupBoxPointEfficLarge_->hide();
  selectedPointNumber_ = 0;
  UpdateGraphOptionsUpdateRunningDataDrawGraph();
}

void TPumpDataForm::CopyGraphImage1Click() {
  // Redraws first so that the copied image shows the current data; forcing it avoids the pop-up
  // about predicted points.
  DrawPumpGraphAndCheckData(true);
  QApplication::clipboard()->setImage(GraphView(largeGraphShown_).Image());
  prompt_.Information(largeGraphShown_ ? kLargeGraphCopied : kSmallGraphCopied);
}

void TPumpDataForm::BitBtnMoveToProblemDiamClick() {
  // Zero means that no drawing has reported a problem diameter yet.
  if (!(problemImpellerDiameter_m_ > 0)) return;
  pump_.ImpellerDiameter_m = problemImpellerDiameter_m_;
  pump_.PumpGraphOptions.ShowEfficiencyIso = false;
  pump_.PumpGraphOptions.ShowEfficiencyLine = true;
  // Hidden before the redraw, because DrawPumpGraph shows the button again if the new graph still
  // reports a problem diameter. Hiding it afterwards would lose that.
  bitBtnMoveToProblemDiam_->hide();
  const TUnit unit = pump_.ImpellerDiameterDisplayUnit;
  const std::string text = FormatValue(3, ConvertUnit(unt_m, unit, problemImpellerDiameter_m_));
  SetEditText(editImpellerGraph_, text);
  labelDiameterLargeGraph_->setText(QString::fromStdString("Diameter: " + text + " " + GetUnitDisplayName(unit)));
  // The panel takes over the two options changed above before the graphs are redrawn, so its
  // controls agree with what is drawn.
  optionsPanel_->UpdateGraphOptionsFromPump();
  UpdateFormFromRightEditPumpImpellerDiameterGraph();
  optionsPanel_->KeepOptionsOf(pump_);
}

void TPumpDataForm::LabelOrigCurveTextClick() {
  // In results mode the grid stays locked and the link does nothing.
  if (resultsMode_) return;
  grid_->setEnabled(true);
  grid_->viewport()->update();
  comboFlowUnits_->setEnabled(true);
  comboHeadUnits_->setEnabled(true);
  SetPumpToBaseData();
  SetPumpStringGridState();
  // Applies the diameter still standing in the graph's edit and redraws both graphs, after the
  // pump has been set to its base data.
  UpdateFormFromRightEditPumpImpellerDiameterGraph();
  if (bitBtnDrawGraph_->isEnabled()) bitBtnDrawGraph_->setFocus();
}

}  // namespace corvane
