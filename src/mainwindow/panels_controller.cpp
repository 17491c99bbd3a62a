/*
 * Fills the node and pipe panels of the left side from the current network and carries the user's
 * typing, picks and clicks back into it. UpdatePanelsNode and UpdatePanelsPipe write the widgets
 * with signals blocked and record the item shown in CurrentNetworkStates; the handlers read that
 * id back through HighlightedNodeId and HighlightedPipeId and do nothing when it is 0. Each key
 * typed in a numeric field goes to the document, which stores it if the field's rule allows, and
 * ConfirmField settles the entry on Enter, Tab or loss of focus. The symbol picker, the floating
 * information panel and the collapsing left panel share the same widget set. BuildPanels has to
 * run first, since it creates the widgets and connects them.
 */
#include "mainwindow/panels_controller.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "drawing/canvas_primitives.h"
#include "drawing/painter_canvas.h"
#include "drawing/pipe_lines_and_texts.h"
#include "drawing/tank_symbols.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "items/record_fields.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/property_panels.h"
#include "widgets/right_edit.h"
#include "widgets/stored_text.h"
#include "windowports/qt_color_dialog.h"

namespace corvane {
namespace {

constexpr TColor kSymbolBackground = 0xE3DFE0;
constexpr std::size_t kMemoCapacity = 200;

QColor Colour(TColor c) { return TPainterCanvas::ToQColor(c); }

// Changes only the palette's Window role on a copy, so the widget's other colours stay. A null
// widget is ignored. The colour shows on a child widget only if that widget fills its own
// background.
void SetBackground(QWidget* widget, TColor colour) {
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, Colour(colour));
  widget->setPalette(palette);
}

// Builds an id list entry from the prefix and the number padded to four places. UpdatePanelsPipe
// searches the pipe list for exactly this text, so the format has to agree with the entries the
// network supplies for that list.
std::string PaddedId(const char* prefix, int id) {
  std::string text = std::to_string(id);
  PadLeft(text, 4);
  return prefix + text;
}

std::string LinesOf(const std::vector<std::string>& notes) { return JoinLines(notes, "\n"); }

// Draws a node's symbol at (x, y) as the picture and the picker show it.
void DrawNodeSymbol(ICanvas& canvas, const TNode& node, int image, int x, int y) {
  // The image index has to be in range on entry: the joint case indexes JointColors without a
  // check. Callers pass either ClampedNodeImageIndex or a picker entry below NodeImageCount. A
  // node without a type draws nothing.
  switch (node.NodeType) {
    case TNodeType::Tank:
      DrawTankSymbol(image, canvas, x, y, node.LiquidColor, 0, 0, 0, 1);
      break;
    case TNodeType::EndPressure:
      DrawEndPressureSymbol(image, canvas, x, y, 0xC0C0C0, 0, 0, 0, 1);
      DrawScaledText(canvas, x - 3, y - 6, "P", 0, 7);
      break;
    case TNodeType::Joint:
      DrawJointSymbol(canvas, x, y, 4, JointColors[static_cast<std::size_t>(image)], 0);
      break;
    case TNodeType::NotSet:
      break;
  }
}

}  // namespace

// ---- Rules without widgets ----

bool StoreJointDemand(TNode& TheNode, bool FromInFlow, double Typed, TUnit unit, IPrompt& Prompt) {
  // The result tells whether a message was shown, not whether the demand was stored. An empty
  // message gives false and stays silent.
  const TFieldOutcome outcome = StoreDemandValue(Typed, unit, FromInFlow, TheNode);
  if (outcome.Message.empty()) return false;
  Prompt.Information(outcome.Message);
  return true;
}

// The number of symbols that can be drawn for the node's type. It bounds both
// ClampedNodeImageIndex and the rows RefillSymbolList draws, so a new symbol needs its count
// raised here.
int NodeImageCount(const TNode& TheNode) {
  switch (TheNode.NodeType) {
    case TNodeType::Tank:
      return 10;
    case TNodeType::EndPressure:
      return 9;
    case TNodeType::Joint:
      return static_cast<int>(JointColors.size());
    case TNodeType::NotSet:
      break;
  }
  // An untyped node counts one symbol, never zero, so the clamped index below always comes out as
  // 0 or more.
  return 1;
}

// Wraps round instead of stopping at the nearest end. For a tank with 10 symbols, index -1 gives
// 9, index 10 gives 0 and index 4 stays 4. The node itself is not altered.
int ClampedNodeImageIndex(const TNode& TheNode) {
  const int count = NodeImageCount(TheNode);
  if (TheNode.NodeImageIndex < 0) return count - 1;
  if (TheNode.NodeImageIndex > count - 1) return 0;
  return TheNode.NodeImageIndex;
}

// Entries of the size list step by a half: entry 0 is scale 1.0, entry 1 is 1.5 and entry 5 is
// 3.5.
double NodeScaleOfSizeEntry(int index) { return 1.0 + 0.5 * index; }

// The way back from a stored scale to a list entry, taking the first limit that is not exceeded. A
// scale of 3.5 passes the limit of 3 and meets the one of 4, giving entry 5, the entry it came
// from. A scale between steps goes up, so 2.2 shows as entry 3, and anything above 4 falls back to
// entry 0.
int SizeEntryOfNodeScale(double scale) {
  if (scale <= 1) return 0;
  if (scale <= 1.5) return 1;
  if (scale <= 2) return 2;
  if (scale <= 2.5) return 3;
  if (scale <= 3) return 4;
  if (scale <= 4) return 5;
  return 0;
}

// ---- Building ----

TPanelsController::TPanelsController(TMainWindowContext& context, TMainWindowWidgets& widgets)
    : c_(context), window_(widgets), w_(std::make_unique<TPropertyPanels>()) {}

// Defined here and not in the class because unique_ptr needs the complete TPropertyPanels to
// delete it, and property_panels.h is included above.
TPanelsController::~TPanelsController() = default;

// Creates the panel widgets, then sets their text limits, event filters and connections, and last
// adds the floating information panel and the collapse handle. The widget set has to be built
// first, as every later step dereferences its pointers.
void TPanelsController::BuildPanels(QWidget* PanelLeft, QVBoxLayout* Layout) {
  TPropertyPanels& w = *w_;
  BuildPropertyPanelWidgets(w, PanelLeft, Layout);
  // Names and notes hold what the system file keeps of them.
  ApplyStoredTextRule(*w.EditNodeName, TNode::kNameCapacity, c_.Prompt);
  ApplyStoredTextRule(*w.EditPipeName, TPipe::kNameCapacity, c_.Prompt);
  ApplyStoredTextRule(*w.MemoNodeNotes, TNode::kNotesCapacity, c_.Prompt);
  ApplyStoredTextRule(*w.MemoPipeNotes, TPipe::kNotesCapacity, c_.Prompt);

  // Numeric fields: key filters by the units of the network shown.
  for (TRightEdit* field : {w.RightEditPipeLength, w.RightEditPipeDiameter, w.RightEditPipeRoughness,
                            w.RightEditSurfacePressure, w.RightEditLiquidLevel, w.RightEditTankElevation,
                            w.RightEditJointElevation, w.RightEditDemandInFlow, w.RightEditDemandOutFlow}) {
    // The filter gives eventFilter the Tab key and the focus changes of the field; without it
    // neither leaving the field nor Tab would confirm an entry.
    field->installEventFilter(this);
    // Only Return is acted on here. The field is confirmed before the redraw, so the drawing is
    // made from the settled value and not from a half-typed one.
    field->OnKeyPassed = [this, field](char32_t key) {
      if (key != kKeyReturn) return;
      ConfirmField(field);
      links_.View->RefreshScreenOnKeyPress(13);
    };
  }
  for (QWidget* field : std::initializer_list<QWidget*>{w.EditNodeName, w.EditPipeName, w.ComboBoxNodeType,
                                                        w.MemoNodeNotes, w.MemoPipeNotes})
    field->installEventFilter(this);
  // textEdited comes only from the user's own editing and not from setText, so filling the panels
  // does not write rounded display values back into the network.
  connect(w.RightEditPipeLength, &QLineEdit::textEdited, this, [this] { RightEditPipeLengthChange(); });
  connect(w.RightEditPipeDiameter, &QLineEdit::textEdited, this, [this] { RightEditPipeDiameterChange(); });
  connect(w.RightEditPipeRoughness, &QLineEdit::textEdited, this, [this] { RightEditPipeRoughnessChange(); });
  connect(w.RightEditSurfacePressure, &QLineEdit::textEdited, this, [this] { RightEditSurfacePressureChange(); });
  connect(w.RightEditLiquidLevel, &QLineEdit::textEdited, this, [this] { RightEditLiquidLevelChange(); });
  connect(w.RightEditTankElevation, &QLineEdit::textEdited, this, [this] { RightEditTankElevationChange(); });
  connect(w.RightEditJointElevation, &QLineEdit::textEdited, this, [this] { RightEditJointElevationChange(); });
  connect(w.RightEditDemandInFlow, &QLineEdit::textEdited, this, [this] { RightEditDemandInFlowChange(); });
  connect(w.RightEditDemandOutFlow, &QLineEdit::textEdited, this, [this] { RightEditDemandOutFlowChange(); });
  connect(w.EditNodeName, &QLineEdit::textEdited, this, [this] { EditNodeNameChange(); });
  connect(w.EditPipeName, &QLineEdit::textEdited, this, [this] { EditPipeNameChange(); });
  // A memo has no signal of its own for typing: its fills run blocked.
  connect(w.MemoNodeNotes, &QPlainTextEdit::textChanged, this, [this] { MemoNodeNotesChange(); });
  // textChanged also fires for setPlainText, so any code that fills this memo has to block its
  // signals, or the fill would be taken for typing.
  connect(w.MemoPipeNotes, &QPlainTextEdit::textChanged, this, [this] { MemoPipeNotesChange(); });
  for (QLineEdit* name : {w.EditNodeName, w.EditPipeName})
    connect(name, &QLineEdit::returnPressed, this, [this] { links_.View->RefreshScreenOnKeyPress(13); });
  // activated is sent for a user's choice only, not for setCurrentIndex, so showing a node's type
  // does not ask the document to change it.
  connect(w.ComboBoxNodeType, &QComboBox::activated, this, [this](int index) { ComboBoxNodeTypeChange(index); });
  connect(w.BitBtnDemandInFlow, &QPushButton::clicked, this, [this] { BitBtnDemandInFlowClick(); });
  connect(w.BitBtnDemandOutFlow, &QPushButton::clicked, this, [this] { BitBtnDemandOutFlowClick(); });
  // tabBarClicked also comes when the tab already in front is clicked, and with -1 for a click
  // beside the tabs; the handler leaves any index but 0 and 1 alone.
  connect(w.TabControlLeftMenu, &QTabBar::tabBarClicked, this, [this](int index) { TabControlLeftMenuChange(index); });
  connect(w.ListBoxNodeTypes, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListBoxNodeTypesClick(w_->ListBoxNodeTypes->row(item)); });
  connect(w.ComboBoxIconSize, &QComboBox::activated, this, [this](int index) { ComboBoxIconSizeChange(index); });
  connect(w.BitBtnNodeLiquidColor, &QPushButton::clicked, this, [this] { BitBtnNodeLiquidColorClick(); });
  connect(w.TimerNodePanelHighlight, &QTimer::timeout, this, [this] { TimerNodePanelHighlightTimer(); });
  connect(w.TimerPipePanelHighlight, &QTimer::timeout, this, [this] { TimerPipePanelHighlightTimer(); });
  for (QWidget* panel :
       std::initializer_list<QWidget*>{w.PanelNodeHeader, w.PanelNodeDetailSupply, w.PanelNodeDetailJoint, w.PanelPipes,
                                       w.ImageNodeSymbol, w.PanelNodeSymbolHoverHighlightOutside})
    panel->installEventFilter(this);

  // The information panel floats over the drawing; the mouse code shows it.
  QWidget* central = PanelLeft->parentWidget();
  w.PanelResultInfo = new QFrame(central);
  w.PanelResultInfo->setObjectName("PanelResultInfo");
  w.PanelResultInfo->setFrameShape(QFrame::Box);
  // A child widget paints its Window colour only with this on. Without it the colours given by
  // SetBackground would not show and the drawing would be seen through the panel.
  w.PanelResultInfo->setAutoFillBackground(true);
  SetBackground(w.PanelResultInfo, 0xE1FFFF);
  // Laid out by FitPanelResultInfoToText, each time its text changes.
  w.LabelInfoTitle = new QLabel(w.PanelResultInfo);
  w.LabelInfoTitle->setObjectName("LabelInfoTitle");
  QFont bold = w.LabelInfoTitle->font();
  bold.setBold(true);
  w.LabelInfoTitle->setFont(bold);
  w.GroupBoxInfo = new QGroupBox(w.PanelResultInfo);
  w.GroupBoxInfo->setObjectName("GroupBoxInfo");
  w.LabelInfo1 = new QLabel(w.GroupBoxInfo);
  w.LabelInfo1->setObjectName("LabelInfo1");
  // Results and names are shown letter for letter; with automatic detection a text holding angle
  // brackets could be laid out as rich text.
  w.LabelInfo1->setTextFormat(Qt::PlainText);
  // Tracking makes the two widgets report mouse moves with no button held. eventFilter hides the
  // information panel on such a move, so without tracking the panel would stay in the way of the
  // drawing.
  w.GroupBoxInfo->setMouseTracking(true);
  w.LabelInfo1->setMouseTracking(true);
  w.GroupBoxInfo->installEventFilter(this);
  w.LabelInfo1->installEventFilter(this);
  w.PanelResultInfo->move(kLeftPanelOpenWidth + 10, 30);
  w.PanelResultInfo->hide();

  // The left panel's handle stands at its right edge, over the drawing area.
  w.PanelLeftMenuCollapse = new QPushButton("<", central);
  w.PanelLeftMenuCollapse->setObjectName("PanelLeftMenuCollapse");
  w.PanelLeftMenuCollapse->setFixedSize(kLeftPanelHandleWidth, 24);
  // The handle takes no focus, so clicking it does not pull the focus out of a field being edited.
  w.PanelLeftMenuCollapse->setFocusPolicy(Qt::NoFocus);
  w.PanelLeftMenuCollapse->move(kLeftPanelOpenWidth, 2);
  // Raised above its siblings, because the handle overlaps the drawing area, which could otherwise
  // cover it.
  w.PanelLeftMenuCollapse->raise();
  connect(w.PanelLeftMenuCollapse, &QPushButton::clicked, this, [this] { PanelLeftMenuCollapseClick(); });
  w.ButtonLeftMenuCollapse1 = new QPushButton(PanelLeft);
  w.ButtonLeftMenuCollapse1->setObjectName("ButtonLeftMenuCollapse1");
  w.ButtonLeftMenuCollapse1->hide();
  connect(w.ButtonLeftMenuCollapse1, &QPushButton::clicked, this, [this] { ButtonLeftMenuCollapse1Click(); });
}

// ---- Helpers ----

TNetwork& TPanelsController::Net() { return *c_.State.CurrentNetwork; }

// While a solve runs the panels touch nothing: no item counts as shown.
int TPanelsController::HighlightedNodeId() const {
  if (c_.State.Calculating) return 0;
  const int id = c_.State.CurrentNetworkStates.CurrentPanelNodeId;
  // The remembered id is checked against the network on each call, because the item may have been
  // deleted since the panel was filled. Such an id counts as 0, the same as no item.
  return id >= 1 && c_.State.CurrentNetwork->NodeSet.IsNodeUsed(id) ? id : 0;
}

int TPanelsController::HighlightedPipeId() const {
  if (c_.State.Calculating) return 0;
  const int id = c_.State.CurrentNetworkStates.CurrentPanelPipeId;
  return id >= 1 && c_.State.CurrentNetwork->PipeSet.IsPipeUsed(id) ? id : 0;
}

// Null when no node is shown, when the shown one is gone, or during a solve. Handlers ask for the
// pointer anew each time and do not keep it.
TNode* TPanelsController::HighlightedNode() {
  const int id = HighlightedNodeId();
  return id > 0 ? &Net().GetNode(id) : nullptr;
}

// Goes through the node's own fluid zone index. Density and pressure of this fluid enter the
// pressure and flow conversions, so another zone's fluid would give other numbers in the fields.
const TFluid& TPanelsController::NodeFluid(int TheNodeId) {
  return Net().ZoneFluid(Net().GetNodeFluidZoneIndex(TheNodeId));
}

// Writes with signals blocked, so a text put in by a rule is not handled as typing again. A widget
// that is not a line edit is left untouched.
void TPanelsController::SetFieldText(QWidget* field, const std::string& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    const QSignalBlocker block(edit);
    edit->setText(QString::fromStdString(text));
  }
}

// Colours either the whole group of node panels or the single pipe panel. The blink and its timer
// handlers both come through here, so a panel added to the node group belongs in this list, or it
// would not follow the highlight.
void TPanelsController::SetPanelColours(bool node, TColor colour) {
  TPropertyPanels& w = *w_;
  if (node) {
    for (QWidget* p : std::initializer_list<QWidget*>{
             w.PanelNodeHeader, w.PanelNodeDetailSupply, w.PanelNodeDetailJoint, w.PanelNodeNotes,
             w.PanelNodeSymbolHoverHighlightOutside, w.PanelNodeSymbolHoverHighlightInside})
      SetBackground(p, colour);
  } else {
    SetBackground(w.PanelPipes, colour);
  }
}

// Fills both panels from the selected ids and then updates the picker. The picker comes last
// because it reads the highlighted node, which UpdatePanelsNode has only just set.
void TPanelsController::RefillForSelection() {
  const TNetworkStates& st = c_.State.CurrentNetworkStates;
  UpdatePanelsNode(st.CurrentNodeIdSelected);
  UpdatePanelsPipe(st.CurrentPipeIdSelected);
  FollowSelectedNodeWithPicker();
}

// ---- Node panels ----

void TPanelsController::UpdatePanelsNode(int TheNodeId, bool Highlight) {
  // Shows one node, or the empty state for an id below 1 or one no longer in use. With Highlight
  // set the panels blink when the node differs from the one shown before. Entry is quiet if the
  // widgets have not been built yet.
  TPropertyPanels& w = *w_;
  if (w.PanelNodeHeader == nullptr) return;
  TWindowState& s = c_.State;
  TNetwork& net = Net();
  const TConfigOptions& o = net.ConfigOptions;
  // An id whose node has been deleted is turned into 0 and takes the no-node path, so GetNode
  // further down is called with a used id only.
  if (TheNodeId >= 1 && !net.NodeSet.IsNodeUsed(TheNodeId)) TheNodeId = 0;

  // All of these stay blocked while they are filled. For the notes memo this is essential: it
  // signals programmatic changes too, and the half-filled panel would write to the node.
  const std::vector<QObject*> fields = {
      w.EditNodeName,           w.ComboBoxNodeId,         w.ComboBoxNodeType,        w.RightEditSurfacePressure,
      w.RightEditLiquidLevel,   w.RightEditTankElevation, w.RightEditJointElevation, w.RightEditDemandInFlow,
      w.RightEditDemandOutFlow, w.MemoNodeNotes};
  std::vector<std::unique_ptr<QSignalBlocker>> blocked;
  for (QObject* f : fields) blocked.push_back(std::make_unique<QSignalBlocker>(f));

  // 1. Unit labels.
  w.LabelSurfacePressureUnits->setText(QString::fromStdString(GetUnitDisplayName(o.UnitOfSurfacePressure)));
  w.LabelLiquidLevelUnits->setText(QString::fromStdString(GetUnitDisplayName(o.UnitOfLiquidLevel)));
  w.LabelElevationUnits->setText(QString::fromStdString(GetUnitDisplayName(o.UnitOfElevation)));
  w.LabelJointElevationUnits->setText(QString::fromStdString(GetUnitDisplayName(o.UnitOfElevation)));
  w.LabelDemandInFlowUnits->setText(QString::fromStdString(GetUnitDisplayName(o.UnitOfFlow)));
  w.LabelDemandOutFlowUnits->setText(QString::fromStdString(GetUnitDisplayName(o.UnitOfFlow)));
  // Key filters by the units shown.
  w.RightEditSurfacePressure->SetKeyFilter(&c_.Prompt, true, GetUnitMaxPreDecimalDigits(o.UnitOfSurfacePressure),
                                           GetUnitPostDecimalPlaces(o.UnitOfSurfacePressure));
  w.RightEditLiquidLevel->SetKeyFilter(&c_.Prompt, false, 6, 3);
  w.RightEditTankElevation->SetKeyFilter(&c_.Prompt, true, GetUnitMaxPreDecimalDigits(o.UnitOfElevation),
                                         GetUnitPostDecimalPlaces(o.UnitOfElevation));
  w.RightEditJointElevation->SetKeyFilter(&c_.Prompt, true, GetUnitMaxPreDecimalDigits(o.UnitOfElevation),
                                          GetUnitPostDecimalPlaces(o.UnitOfElevation));
  w.RightEditDemandOutFlow->SetKeyFilter(&c_.Prompt, false, GetUnitMaxPreDecimalDigits(o.UnitOfFlow),
                                         GetUnitPostDecimalPlaces(o.UnitOfFlow));
  w.RightEditDemandInFlow->SetKeyFilter(&c_.Prompt, false, 6, 3);

  // 2. Picture layout before the node's own, by what the panels show now
  // (whether or not the node tab is on show): a gas tank without a level for
  // an all-gas system with no node, else the end pressure kept, else the
  // empty tank with its level, else (a join point) no picture and no level.
  const auto shown = [](const QWidget* widget) { return widget->isVisibleTo(widget->parentWidget()); };
  const auto showLevel = [&w](bool level) {
    w.RightEditLiquidLevel->setVisible(level);
    w.LabelLiquidLevel->setVisible(level);
    w.LabelLiquidLevelUnits->setVisible(level);
  };
  // Both states are read before any picture is shown or hidden below, since the choice depends on
  // what the panels held on entry.
  const bool supplyShown = shown(w.PanelNodeDetailSupply);
  const bool endPressureShown = shown(w.ImageEndPressure);
  if (TheNodeId < 1 && net.IsAllGasSystem()) {
    if (!endPressureShown) {
      w.ImageTankGas1->show();
      w.ImageTank1->hide();
      w.ImageTank1Empty->hide();
    }
    showLevel(false);
  } else if (supplyShown && endPressureShown) {
    showLevel(false);
  } else if (supplyShown) {
    w.ImageTank1Empty->show();
    w.ImageTank1->hide();
    w.ImageTankGas1->hide();
    showLevel(true);
  } else if (shown(w.PanelNodeDetailJoint)) {
    for (QWidget* picture :
         std::initializer_list<QWidget*>{w.ImageTank1, w.ImageTank1Empty, w.ImageTankGas1, w.ImageEndPressure})
      picture->hide();
    showLevel(false);
  }

  // 3. The id list.
  w.ComboBoxNodeId->clear();
  // Walks the used ids upward from 0 until no further one is returned. The id is stored as the
  // entry's data, which lets the node be found again below without comparing texts.
  for (int id = net.GetNextNodeId(0); id > 0; id = net.GetNextNodeId(id))
    w.ComboBoxNodeId->addItem(QString::fromStdString(PaddedId("Node:", id)), id);
  w.ComboBoxNodeId->setCurrentIndex(w.ComboBoxNodeId->count() > 0 ? 0 : -1);

  // Editing is open only in design mode. In results mode the fields show their values but are
  // disabled.
  const bool design = !s.ResultsMode;
  // 4. No node.
  if (TheNodeId < 1) {
    w.LabelNodeType->clear();
    w.EditNodeName->clear();
    for (TRightEdit* f : {w.RightEditSurfacePressure, w.RightEditLiquidLevel, w.RightEditTankElevation,
                          w.RightEditJointElevation, w.RightEditDemandInFlow, w.RightEditDemandOutFlow})
      f->setText("0");
    w.MemoNodeNotes->clear();
    for (QWidget* f : std::initializer_list<QWidget*>{w.EditNodeName, w.ComboBoxNodeType, w.RightEditSurfacePressure,
                                                      w.RightEditLiquidLevel, w.RightEditTankElevation,
                                                      w.RightEditJointElevation, w.BitBtnDemandInFlow,
                                                      w.BitBtnDemandOutFlow, w.MemoNodeNotes, w.ComboBoxNodeId})
      f->setEnabled(false);
    // Clearing the remembered id makes every handler that asks for the highlighted node stop at
    // once. It also means the next node shown with Highlight will blink.
    s.CurrentNetworkStates.CurrentPanelNodeId = 0;
    UpdatePanelsNodeImageClear(kSymbolBackground);
    w.TabControlLeftMenu->update();
    w.PanelTankTypes->hide();
    // The blockers are released before the call that leaves this method, so the code it reaches
    // finds the widgets signalling as usual.
    blocked.clear();
    links_.Commands->SetUnitRadioButtonsFromNetwork();
    return;
  }

  // 5. A node.
  const TNode& node = net.GetNode(TheNodeId);
  w.LabelNodeName->setText("Name");
  w.EditNodeName->setText(QString::fromStdString(node.Name));
  // A joint's demand is shown in the kind it was entered in: volume flow unless the node says mass
  // or gas flow. The same unit serves the two labels here and the conversion of the values in the
  // join point case.
  TUnit demandUnit = o.UnitOfFlow;
  if (node.JointDemandUseFlowType == TFlowType::MassFlow) demandUnit = o.UnitOfMassFlow;
  if (node.JointDemandUseFlowType == TFlowType::GasFlow) demandUnit = o.UnitOfGasFlow;
  w.LabelDemandInFlowUnits->setText(QString::fromStdString(GetUnitDisplayName(demandUnit)));
  w.LabelDemandOutFlowUnits->setText(QString::fromStdString(GetUnitDisplayName(demandUnit)));
  for (QWidget* f :
       std::initializer_list<QWidget*>{w.EditNodeName, w.ComboBoxNodeType, w.RightEditSurfacePressure,
                                       w.RightEditLiquidLevel, w.RightEditTankElevation, w.RightEditJointElevation,
                                       w.BitBtnDemandInFlow, w.BitBtnDemandOutFlow, w.MemoNodeNotes})
    f->setEnabled(design);
  // The id list stays usable in results mode as well, because choosing another node to look at
  // changes nothing in the network.
  w.ComboBoxNodeId->setEnabled(true);
  // The demand values are never typed straight into these fields for a shown node; the two buttons
  // open the demands dialog instead. ConfirmField relies on this, because StoredFieldText has no
  // text for a demand.
  w.RightEditDemandInFlow->setEnabled(false);
  w.RightEditDemandOutFlow->setEnabled(false);

  // 6. Highlight and the id list's entry.
  const bool blink = Highlight && TheNodeId != s.CurrentNetworkStates.CurrentPanelNodeId;
  SetPanelColours(true, blink ? kPanelHighlightColour : s.NodePanelColor);
  s.CurrentNetworkStates.CurrentPanelNodeId = TheNodeId;
  w.ComboBoxNodeId->setCurrentIndex(w.ComboBoxNodeId->findData(TheNodeId));
  w.MemoNodeNotes->setPlainText(QString::fromStdString(LinesOf(node.Notes)));

  // 7. The fluid of the node's own zone (the window's current zone may hold
  // another fluid).
  const TFluid& fluid = NodeFluid(TheNodeId);
  const std::string pressure = ConvertAndFormatPressure(
      TUnit::unt_Bar_G, o.UnitOfSurfacePressure, node.Surface_Pressure_Bar_g, o.Atmosphere_bar_a, fluid.density_kgs_m3);
  const std::string elevation = ConvertAndFormatUnit(TUnit::unt_m, o.UnitOfElevation, node.Elevation_m);
  switch (node.NodeType) {
    case TNodeType::Tank:
      w.LabelNodeType->setText("Tank");
      w.ComboBoxNodeType->setCurrentIndex(0);
      w.PanelNodeDetailSupply->show();
      w.PanelNodeDetailJoint->hide();
      w.RightEditSurfacePressure->setText(QString::fromStdString(pressure));
      w.RightEditLiquidLevel->setText(
          QString::fromStdString(ConvertAndFormatUnit(TUnit::unt_m, o.UnitOfLiquidLevel, node.LiquidLevel_m)));
      w.RightEditTankElevation->setText(QString::fromStdString(elevation));
      ShowTankPictures(TheNodeId);
      break;
    case TNodeType::EndPressure:
      w.LabelNodeType->setText("End Pressure");
      w.ComboBoxNodeType->setCurrentIndex(1);
      w.PanelNodeDetailSupply->show();
      w.PanelNodeDetailJoint->hide();
      w.RightEditSurfacePressure->setText(QString::fromStdString(pressure));
      // An end pressure has no level of its own. The zero is only display text in a field that
      // ShowTankPictures hides; the node's stored level is not changed.
      w.RightEditLiquidLevel->setText("0");
      w.RightEditTankElevation->setText(QString::fromStdString(elevation));
      ShowTankPictures(TheNodeId);
      break;
    case TNodeType::Joint:
    // An untyped node is shown as a join point, so the panel always has one of its two detail
    // parts on show.
    case TNodeType::NotSet: {
      w.LabelNodeType->setText("Join Point");
      w.ComboBoxNodeType->setCurrentIndex(2);
      w.PanelNodeDetailJoint->show();
      w.PanelNodeDetailSupply->hide();
      w.RightEditJointElevation->setText(QString::fromStdString(elevation));
      // Each demand in the kind the user entered it, with the decimals of the
      // volume-flow unit; the stored equivalents are left as they are.
      const int decimals = GetUnitPostDecimalPlaces(o.UnitOfFlow);
      // Converts the supply and the discharge from the stored unit of the chosen kind to
      // demandUnit. A mass demand, for instance, is read from the kg/s pair and shown in
      // UnitOfMassFlow, while the m3/s and SCMH pairs are not looked at.
      auto show = [&](TUnit from, double supply, double discharge) {
        auto text = [&](double v) {
          return ConvertFlowUnitToStr(from, demandUnit, decimals, v, fluid.density_kgs_m3, fluid.pressure_bar_g,
                                      fluid.degrees_K, o.Atmosphere_bar_a, o.GasFlowTemperaturePressureModel);
        };
        w.RightEditDemandInFlow->setText(QString::fromStdString(text(supply)));
        w.RightEditDemandOutFlow->setText(QString::fromStdString(text(discharge)));
      };
      if (node.JointDemandUseFlowType == TFlowType::MassFlow)
        show(TUnit::unt_kg_sec, node.JointSupply_kgs, node.JointDischarge_kgs);
      else if (node.JointDemandUseFlowType == TFlowType::GasFlow)
        show(TUnit::unt_SCMH, node.JointSupply_SCMH, node.JointDischarge_SCMH);
      else
        show(TUnit::unt_m3_sec, node.JointSupply_m3s, node.JointDischarge_m3s);
      break;
    }
  }
  UpdatePanelsNodeImage(node, kSymbolBackground);
  // 11. The blink.
  if (blink) w.TimerNodePanelHighlight->start(kPanelHighlightMs);
  // 12. The picker's list and the unit buttons (which neither convert nor ask).
  if (w.PanelTankTypes->isVisible()) RefillSymbolList();
  blocked.clear();
  links_.Commands->SetUnitRadioButtonsFromNetwork();
}

// Picks exactly one supply picture for a tank or an end pressure and shows the level field for
// liquid tanks only. A liquid tank at 2 m gets the filled picture and at 0 m the empty one; a gas
// tank gets its own picture whatever level is stored.
void TPanelsController::ShowTankPictures(int TheNodeId) {
  TPropertyPanels& w = *w_;
  const TNode& node = Net().GetNode(TheNodeId);
  const bool endPressure = node.NodeType == TNodeType::EndPressure;
  const bool tank = node.NodeType == TNodeType::Tank;
  // A gas tank shows no level; the stored level stays as it is.
  const bool gas = tank && NodeFluid(TheNodeId).FluidIsGas;
  w.ImageEndPressure->setVisible(endPressure);
  w.ImageTankGas1->setVisible(gas);
  w.ImageTank1->setVisible(tank && !gas && node.LiquidLevel_m > 0);
  // The exact opposite of the test for the filled picture, so a liquid tank always shows one of
  // the two and never both.
  w.ImageTank1Empty->setVisible(tank && !gas && !(node.LiquidLevel_m > 0));
  const bool level = tank && !gas;
  w.RightEditLiquidLevel->setVisible(level);
  w.LabelLiquidLevel->setVisible(level);
  w.LabelLiquidLevelUnits->setVisible(level);
}

void TPanelsController::UpdatePanelsNodeImageClear(TColor TheBgColor) {
  QPixmap pixmap(40, 40);
  pixmap.fill(Colour(TheBgColor));
  w_->ImageNodeSymbol->setPixmap(pixmap);
}

// Redraws the 40 x 40 symbol with the node at its centre and, for a tank, the larger panel picture
// too. Which of the tank pictures is visible is not decided here but in ShowTankPictures.
void TPanelsController::UpdatePanelsNodeImage(const TNode& TheNode, TColor TheBgColor) {
  QPixmap pixmap(40, 40);
  pixmap.fill(Colour(TheBgColor));
  {
    // The painter lives in this inner block so that it is finished before the pixmap is handed to
    // the label; a pixmap should not be copied while a painter is still active on it.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    TPainterCanvas canvas(painter);
    // Clamped for drawing only: the node keeps its stored index until the
    // user picks a symbol.
    DrawNodeSymbol(canvas, TheNode, ClampedNodeImageIndex(TheNode), 20, 20);
  }
  w_->ImageNodeSymbol->setPixmap(pixmap);
  if (TheNode.NodeType != TNodeType::Tank) return;
  // The panel's tank picture in the liquid colour.
  QPixmap tank(60, 72);
  tank.fill(Colour(kPanelColour));
  QPainter painter(&tank);
  TPainterCanvas canvas(painter);
  canvas.Pen.Color = 0;
  canvas.Brush.Style = TBrushStyle::Clear;
  // The outline is drawn with a clear brush and the liquid then goes one pixel inside it, from 21,
  // 31 to 48, 68, so the black edge survives. The small rectangle after that reaches across the
  // left edge and makes the connection stub.
  canvas.Rectangle(20, 30, 49, 69);
  DrawStyledRectangle(canvas, 21, 31, 48, 68, TheNode.LiquidColor, TPenStyle::Solid, TBrushStyle::Solid);
  DrawStyledRectangle(canvas, 17, 53, 21, 57, TheNode.LiquidColor, TPenStyle::Solid, TBrushStyle::Solid);
  // The pen is set again after the filled rectangles, so the black lines do not depend on what
  // those calls leave in the canvas.
  canvas.Pen.Color = 0;
  canvas.Pen.Width = 1;
  // Three lines, each shorter by 4 pixels and all centred on x = 34: from 25 to 43, 27 to 41 and
  // 29 to 39.
  for (const auto& [x1, y, x2] : {std::array<int, 3>{25, 32, 43}, {27, 34, 41}, {29, 36, 39}}) {
    canvas.MoveTo(x1, y);
    canvas.LineTo(x2, y);
  }
  // Ended by hand because the painter object lives to the end of the method, while the pixmap is
  // passed on in the next line.
  painter.end();
  w_->ImageTank1->setPixmap(tank);
}

// ---- Pipe panel ----

void TPanelsController::UpdatePanelsPipe(int ThePipeId, bool Highlight) {
  // The pipe counterpart of UpdatePanelsNode, with the same contract: an unused id counts as 0,
  // the widgets are blocked while filled, and the id shown is remembered for the handlers.
  TPropertyPanels& w = *w_;
  if (w.PanelPipes == nullptr) return;
  TWindowState& s = c_.State;
  TNetwork& net = Net();
  const TConfigOptions& o = net.ConfigOptions;
  if (ThePipeId >= 1 && !net.PipeSet.IsPipeUsed(ThePipeId)) ThePipeId = 0;
  std::vector<std::unique_ptr<QSignalBlocker>> blocked;
  for (QObject* f : std::initializer_list<QObject*>{
           w.ComboBoxPipeId, w.EditPipeName, w.RightEditPipeLength, w.RightEditPipeDiameter, w.RightEditPipeRoughness,
           w.ComboBoxPipeColors, w.MemoPipeNotes, w.CheckBoxCalcFittings, w.CheckBoxCalcComponentPressure,
           w.CheckBoxCalcFlowControl, w.CheckBoxCalcPump})
    blocked.push_back(std::make_unique<QSignalBlocker>(f));

  // 1. Units, sizes.
  w.LabelPipeLengthUnits->setText(QString::fromStdString(GetUnitDisplayName(o.UnitOfLength)));
  w.LabelPipeDiameterUnits->setText(QString::fromStdString(GetUnitDisplayName(o.UnitOfDiameter)));
  w.LabelPipeRoughnessUnits->setText(QString::fromStdString(GetUnitDisplayName(o.UnitOfRoughness)));
  // Cleared before the no-pipe branch can return, so the size, material and schedule of the former
  // pipe do not linger. A used pipe gets them filled in again in step 8.
  w.LabelPipeSize->clear();
  w.LabelPipeMaterial->clear();
  w.LabelPipeSchedule->clear();
  w.RightEditPipeLength->SetKeyFilter(&c_.Prompt, false, GetUnitMaxPreDecimalDigits(o.UnitOfLength),
                                      GetUnitPostDecimalPlaces(o.UnitOfLength));
  w.RightEditPipeDiameter->SetKeyFilter(&c_.Prompt, false, GetUnitMaxPreDecimalDigits(o.UnitOfDiameter),
                                        GetUnitPostDecimalPlaces(o.UnitOfDiameter));
  // Six decimals whatever the unit, matching the six with which the roughness is formatted below.
  // A narrower filter would keep the user from typing a value the field itself displays.
  w.RightEditPipeRoughness->SetKeyFilter(&c_.Prompt, false, GetUnitMaxPreDecimalDigits(o.UnitOfRoughness), 6);

  // 2. The id list.
  std::vector<std::string> ids;
  net.GetTStringsOfPipeIdForDropdownList(ids);
  w.ComboBoxPipeId->clear();
  for (const std::string& id : ids) w.ComboBoxPipeId->addItem(QString::fromStdString(id));
  w.ComboBoxPipeId->setCurrentIndex(w.ComboBoxPipeId->count() > 0 ? 0 : -1);

  const std::vector<QWidget*> editable = {w.EditPipeName, w.RightEditPipeLength, w.RightEditPipeDiameter,
                                          w.RightEditPipeRoughness, w.MemoPipeNotes, w.LabelInclude,
                                          w.BitBtnPipeDiameter, w.BitBtnPipeMaterial, w.BitBtnPipePopupMenu,
                                          w.ComboBoxPipeColors, w.BitBtnPipeDeletePump,
                                          // Reversing, closing or re-opening a pipe changes the network: not
                                          // while its results are shown.
                                          w.BitBtnReversePipe, w.BitBtnPipeShutOff, w.BitBtnPipeReOpen};
  for (QPushButton* b : {w.BitBtnPipeDefaults, w.BitBtnAlterDefaults}) b->setEnabled(false);
  // The order pump, fittings, component pressure, flow control is shared by items, boxes, present
  // and captions, which are joined by index alone. Changing one of the four means changing the
  // others in step.
  const std::vector<QPushButton*> items = {w.BitBtnPump, w.BitBtnPipeFittings, w.BitBtnComponentPressure,
                                           w.BitBtnFlowControl};
  const std::vector<QCheckBox*> boxes = {w.CheckBoxCalcPump, w.CheckBoxCalcFittings, w.CheckBoxCalcComponentPressure,
                                         w.CheckBoxCalcFlowControl};
  // 3. No pipe.
  if (ThePipeId < 1) {
    w.EditPipeName->clear();
    for (TRightEdit* f : {w.RightEditPipeLength, w.RightEditPipeDiameter, w.RightEditPipeRoughness}) f->setText("0");
    w.ComboBoxPipeColors->setCurrentIndex(0);
    w.MemoPipeNotes->clear();
    for (QWidget* f : editable) f->setEnabled(false);
    for (QPushButton* b : items) {
      b->setEnabled(false);
      b->setText("0");
    }
    // The glyph is put back to its look for no fittings, as the button would otherwise keep the
    // spacing of the last pipe shown.
    SetItemButtonGlyph(*w.BitBtnPipeFittings, TPipePanelGlyph::Fittings, FittingsGlyphSpacing(0));
    for (QCheckBox* b : boxes) {
      b->setEnabled(false);
      b->setChecked(false);
    }
    s.CurrentNetworkStates.CurrentPanelPipeId = 0;
    w.TabControlLeftMenu->update();
    return;
  }

  const TPipe& pipe = net.GetPipe(ThePipeId);
  const bool design = !s.ResultsMode;
  // 4. Enabled by mode.
  for (QWidget* f : editable) f->setEnabled(design);
  struct TItem {
    int count;
    bool used;
  };
  // Pairs the number of items on the pipe with the flag that includes them in the calculation, in
  // the order of the buttons.
  const std::array<TItem, 4> present = {TItem{pipe.PumpCount, pipe.PumpUseInCalc},
                                        TItem{pipe.GetFittingCount(), pipe.FittingsUseInCalc},
                                        TItem{pipe.ComponentPressureCount, pipe.ComponentPressureUseInCalc},
                                        TItem{pipe.FlowControlCount, pipe.FlowControlUseInCalc}};
  // In results mode a button works only if its item exists and took part in the calculation. With
  // 3 fittings on the pipe but their use switched off, the fittings button is enabled in design
  // mode and disabled with the results.
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i]->setEnabled(design || (present[i].count > 0 && present[i].used));

  // 5. Highlight.
  const bool blink = Highlight && ThePipeId != s.CurrentNetworkStates.CurrentPanelPipeId;
  SetPanelColours(false, blink ? kPanelHighlightColour : s.PipePanelColor);
  // Set before step 8, because RefreshPipeSizeLabel takes its pipe from this remembered id and
  // would otherwise describe the former one.
  s.CurrentNetworkStates.CurrentPanelPipeId = ThePipeId;

  // 6. The fields.
  const int entry = w.ComboBoxPipeId->findText(QString::fromStdString(PaddedId("Pipe:", ThePipeId)));
  // If the text is not found the list falls back to its first entry; the fields still show the
  // requested pipe.
  w.ComboBoxPipeId->setCurrentIndex(entry >= 0 ? entry : 0);
  w.EditPipeName->setText(QString::fromStdString(pipe.Name));
  w.RightEditPipeLength->setText(
      QString::fromStdString(ConvertAndFormatUnit(TUnit::unt_m, o.UnitOfLength, pipe.Length_m)));
  w.RightEditPipeDiameter->setText(
      QString::fromStdString(ConvertAndFormatUnit(TUnit::unt_m, o.UnitOfDiameter, pipe.InnerDiameter_m)));
  w.RightEditPipeRoughness->setText(
      QString::fromStdString(FormatValue(6, ConvertUnit(TUnit::unt_m, o.UnitOfRoughness, pipe.InnerRoughness_m))));

  // 7. Colour list: the last entry of the pipe's colour and width.
  int colourEntry = 0;
  for (int i = 0; i < w.ComboBoxPipeColors->count(); ++i)
    if (PipeStyleColor(i) == pipe.LineColor && PipeStyleLineWidth(i) == pipe.LineWidth) colourEntry = i;
  w.ComboBoxPipeColors->setCurrentIndex(colourEntry);

  // 8. Size, material, schedule, notes.
  RefreshPipeSizeLabel();
  w.LabelPipeMaterial->setText(QString::fromStdString(pipe.Material));
  w.LabelPipeSchedule->setText(QString::fromStdString(pipe.ScheduleClass));
  w.MemoPipeNotes->setPlainText(QString::fromStdString(LinesOf(pipe.Notes)));

  // 9. Item buttons and include boxes.
  const std::array<std::string, 4> captions = {"1", std::to_string(pipe.GetFittingCountIncludingQuantities()), "1",
                                               "1"};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool has = present[i].count > 0;
    // The include box appears only for an item that is present and only in design mode. Its tick
    // is set under the blocker, so filling it is not taken for a click.
    boxes[i]->setVisible(has && design);
    boxes[i]->setEnabled(has && design);
    boxes[i]->setChecked(has && present[i].used);
    items[i]->setText(QString::fromStdString(has && present[i].used ? captions[i] : "0"));
  }
  SetItemButtonGlyph(*w.BitBtnPipeFittings, TPipePanelGlyph::Fittings,
                     FittingsGlyphSpacing(pipe.GetFittingCountIncludingQuantities()));

  // 10. The blink.
  if (blink) w.TimerPipePanelHighlight->start(kPanelHighlightMs);
  w.PanelPipes->update();
}

// Works on the highlighted pipe and not on an argument, which lets typing and confirming reuse it.
// With no pipe, or while a solve runs, the label is left as it is.
void TPanelsController::RefreshPipeSizeLabel() {
  const int id = HighlightedPipeId();
  if (id < 1) return;
  const TPipe& pipe = Net().GetPipe(id);
  w_->LabelPipeSize->setText(
      QString::fromStdString(pipe.getNominalDiameterLabelString(Net().ConfigOptions.UnitOfDiameter)));
}

// ---- Field rules ----

// The rule's note is shown and its text put in the field; a text the rule
// does not store waits until the field is left or confirmed.
void TPanelsController::ApplyOutcome(TRightEdit* field, const TFieldOutcome& outcome) {
  // Nothing happens for a refused text: correcting it at each key would keep the user from getting
  // through an unfinished number. ConfirmField deals with it later.
  if (!outcome.StoredValue()) return;
  // The field gets its corrected text before the message opens, so the user reads the note beside
  // the value that was stored.
  if (outcome.FieldText) SetFieldText(field, *outcome.FieldText);
  if (!outcome.Message.empty()) c_.Prompt.Information(outcome.Message);
}

// Shared path of the three pipe fields. Every key press hands the whole text to the document,
// which judges and stores it; this method only updates what depends on the result.
void TPanelsController::TypePipeField(TRightEdit* field, TPanelField rule) {
  const int id = HighlightedPipeId();
  if (id < 1) return;
  const TFieldOutcome outcome =
      c_.Document().TypePipeField(rule, id, field->text().toStdString(), *c_.State.PipeNominalSizeSet);
  // A new inner diameter can belong to another nominal size, so the label is refreshed, and before
  // any message is shown.
  if (outcome.StoredValue() && rule == TPanelField::PipeDiameter) RefreshPipeSizeLabel();
  ApplyOutcome(field, outcome);
}

void TPanelsController::TypeNodeField(TRightEdit* field, TPanelField rule) {
  const int id = HighlightedNodeId();
  if (id < 1) return;
  const TFieldOutcome outcome = c_.Document().TypeNodeField(rule, id, field->text().toStdString());
  // Only the level decides between the filled and the empty tank picture, so the other node fields
  // need no refresh of the pictures.
  if (outcome.StoredValue() && rule == TPanelField::LiquidLevel) ShowTankPictures(id);
  ApplyOutcome(field, outcome);
}

void TPanelsController::RightEditPipeLengthChange() { TypePipeField(w_->RightEditPipeLength, TPanelField::PipeLength); }

void TPanelsController::RightEditPipeDiameterChange() {
  TypePipeField(w_->RightEditPipeDiameter, TPanelField::PipeDiameter);
}

void TPanelsController::RightEditPipeRoughnessChange() {
  TypePipeField(w_->RightEditPipeRoughness, TPanelField::PipeRoughness);
}

void TPanelsController::RightEditSurfacePressureChange() {
  TypeNodeField(w_->RightEditSurfacePressure, TPanelField::SurfacePressure);
}

void TPanelsController::RightEditLiquidLevelChange() {
  TypeNodeField(w_->RightEditLiquidLevel, TPanelField::LiquidLevel);
}

void TPanelsController::RightEditTankElevationChange() {
  TypeNodeField(w_->RightEditTankElevation, TPanelField::TankElevation);
}

void TPanelsController::RightEditJointElevationChange() {
  TypeNodeField(w_->RightEditJointElevation, TPanelField::JointElevation);
}

void TPanelsController::RightEditDemandInFlowChange() {
  TypeNodeField(w_->RightEditDemandInFlow, TPanelField::DemandInFlow);
}

void TPanelsController::RightEditDemandOutFlowChange() {
  TypeNodeField(w_->RightEditDemandOutFlow, TPanelField::DemandOutFlow);
}

// The single place that ties a widget to its rule. Names, memos and lists give nothing, and that
// is how ConfirmField passes them over.
std::optional<TPanelField> TPanelsController::FieldRuleOf(const QWidget* field) const {
  const TPropertyPanels& w = *w_;
  const std::pair<const QWidget*, TPanelField> fields[] = {{w.RightEditPipeLength, TPanelField::PipeLength},
                                                           {w.RightEditPipeDiameter, TPanelField::PipeDiameter},
                                                           {w.RightEditPipeRoughness, TPanelField::PipeRoughness},
                                                           {w.RightEditSurfacePressure, TPanelField::SurfacePressure},
                                                           {w.RightEditLiquidLevel, TPanelField::LiquidLevel},
                                                           {w.RightEditTankElevation, TPanelField::TankElevation},
                                                           {w.RightEditJointElevation, TPanelField::JointElevation},
                                                           {w.RightEditDemandInFlow, TPanelField::DemandInFlow},
                                                           {w.RightEditDemandOutFlow, TPanelField::DemandOutFlow}};
  for (const auto& [widget, rule] : fields)
    if (widget == field) return rule;
  return std::nullopt;
}

bool TPanelsController::IsPipeField(TPanelField rule) { return IsPipePanelField(rule); }

// The field shows what is stored: a text its rule did not store is replaced
// by the stored value, and the rule says why. A field that still shows the
// stored value, as the panel shows it, confirms what is stored: nothing was
// typed, and the value is kept whatever its shown rounding reads as.
void TPanelsController::ConfirmField(QWidget* field) {
  // Called on Return, on Tab, when the field loses focus and from SettlePanelEntry, so it has to
  // stand being run twice for one entry. A second run finds the stored text, or one the rule
  // accepts, and leaves without a message.
  auto* edit = qobject_cast<TRightEdit*>(field);
  const std::optional<TPanelField> rule = FieldRuleOf(field);
  if (edit == nullptr || !rule || c_.State.Calculating) return;
  // The entry ends here whatever the text: the next key begins another.
  const std::optional<TPanelFieldEntry> entered = c_.Document().EndPanelEntry();
  // Checked only after the entry has been ended. A field disabled in the meantime must not leave
  // an entry open, but its text is not judged.
  if (!edit->isEnabled()) return;
  const bool pipeField = IsPipeField(*rule);
  const int id = pipeField ? HighlightedPipeId() : HighlightedNodeId();
  if (id < 1) return;
  const std::string typed = edit->text().toStdString();
  // Saves the digits the display has rounded away. A diameter stored as 0.05251 m and shown as
  // 52.5 mm stays 0.05251 when the user merely passes through the field.
  if (typed == StoredFieldText(*rule)) return;
  const TFieldOutcome judged = pipeField ? c_.Document().JudgePipeField(*rule, id, typed, *c_.State.PipeNominalSizeSet)
                                         : c_.Document().JudgeNodeField(*rule, id, typed);
  // An acceptable text was already stored key by key, so there is nothing left to do. The rest
  // handles a refused end: if 100 was edited by way of 5 to a text the rule refuses, the network
  // holds 5 by now and has to get 100 back.
  if (judged.StoredValue()) return;
  // The keys on the way were stored as they came: the pipe or node gets back
  // what the field held when the entry began.
  if (entered && entered->Field == *rule && entered->ItemId == id && c_.Document().RestorePanelField(*entered)) {
    // The restored value went straight into the network, so whatever typing had refreshed is
    // refreshed again: the size label for a diameter, the tank pictures for a level.
    if (*rule == TPanelField::PipeDiameter) RefreshPipeSizeLabel();
    if (*rule == TPanelField::LiquidLevel) ShowTankPictures(id);
  }
  // Read after the restore, so the field shows the value put back. It is also written before the
  // message, so that a confirm arriving while the message is open finds nothing to object to.
  SetFieldText(edit, StoredFieldText(*rule));
  c_.Prompt.Information(judged.Message);
}

// Closes an entry that is still open as if the user had left its field, for callers that need the
// network settled first. It does nothing without an open entry or during a solve.
void TPanelsController::SettlePanelEntry() {
  const std::optional<TPanelFieldEntry>& pending = c_.Document().PendingPanelEntry();
  if (!pending || c_.State.Calculating) return;
  TPropertyPanels& w = *w_;
  QWidget* const fields[] = {w.RightEditPipeLength,      w.RightEditPipeDiameter, w.RightEditPipeRoughness,
                             w.RightEditSurfacePressure, w.RightEditLiquidLevel,  w.RightEditTankElevation,
                             w.RightEditJointElevation,  w.RightEditDemandInFlow, w.RightEditDemandOutFlow};
  for (QWidget* field : fields) {
    if (FieldRuleOf(field) != pending->Field) continue;
    // Confirming ends the very entry that pending refers to, so the loop is left at once and does
    // not read it again.
    ConfirmField(field);
    break;
  }
  // An entry no field stands for is over too.
  c_.Document().EndPanelEntry();
}

// Has to format exactly as UpdatePanelsNode and UpdatePanelsPipe do, because ConfirmField compares
// the result with the field's text to see whether anything was typed. It expects a highlighted
// pipe or node for the rule; ConfirmField checks this beforehand.
std::string TPanelsController::StoredFieldText(TPanelField rule) {
  const TConfigOptions& o = Net().ConfigOptions;
  if (IsPipeField(rule)) {
    const TPipe& pipe = Net().GetPipe(HighlightedPipeId());
    switch (rule) {
      case TPanelField::PipeLength:
        return ConvertAndFormatUnit(TUnit::unt_m, o.UnitOfLength, pipe.Length_m);
      case TPanelField::PipeDiameter:
        return ConvertAndFormatUnit(TUnit::unt_m, o.UnitOfDiameter, pipe.InnerDiameter_m);
      default:
        // Roughness is the one pipe rule left for the default case. It keeps the fixed six
        // decimals of the panel.
        return FormatValue(6, ConvertUnit(TUnit::unt_m, o.UnitOfRoughness, pipe.InnerRoughness_m));
    }
  }
  const int id = HighlightedNodeId();
  const TNode& node = Net().GetNode(id);
  switch (rule) {
    case TPanelField::SurfacePressure:
      return ConvertAndFormatPressure(TUnit::unt_Bar_G, o.UnitOfSurfacePressure, node.Surface_Pressure_Bar_g,
                                      o.Atmosphere_bar_a, NodeFluid(id).density_kgs_m3);
    case TPanelField::LiquidLevel:
      return ConvertAndFormatUnit(TUnit::unt_m, o.UnitOfLiquidLevel, node.LiquidLevel_m);
    case TPanelField::TankElevation:
    case TPanelField::JointElevation:
      return ConvertAndFormatUnit(TUnit::unt_m, o.UnitOfElevation, node.Elevation_m);
    // The demands end up here. Their fields are disabled while a node is shown, and ConfirmField
    // returns on a disabled field before it asks for this text.
    default:
      return std::string();
  }
}

void TPanelsController::EditNodeNameChange() {
  const int id = HighlightedNodeId();
  if (id < 1) return;
  c_.Document().TypeNodeName(id, w_->EditNodeName->text().toStdString());
}

void TPanelsController::EditPipeNameChange() {
  const int id = HighlightedPipeId();
  if (id < 1) return;
  c_.Document().TypePipeName(id, w_->EditPipeName->text().toStdString());
}

namespace {

// The memo shows the notes as kept: a cut text is written back unsignalled.
void ShowKeptNotes(QPlainTextEdit& memo, const std::string& kept) {
  const QString text = QString::fromStdString(kept);
  // Without a difference the memo is left alone. Rewriting it at each key would throw the cursor
  // out of place and empty the undo history.
  if (memo.toPlainText() == text) return;
  // Blocked, because setPlainText would otherwise signal a change and enter the notes handler
  // again from within itself.
  const QSignalBlocker block(&memo);
  memo.setPlainText(text);
  // setPlainText puts the cursor at the start. It is moved to the end so the user can go on typing
  // behind the text that was kept.
  QTextCursor cursor = memo.textCursor();
  cursor.movePosition(QTextCursor::End);
  memo.setTextCursor(cursor);
}

}  // namespace

void TPanelsController::MemoNodeNotesChange() {
  const int id = HighlightedNodeId();
  if (id < 1) return;
  ShowKeptNotes(*w_->MemoNodeNotes, c_.Document().TypeNodeNotes(id, w_->MemoNodeNotes->toPlainText().toStdString()));
}

void TPanelsController::MemoPipeNotesChange() {
  const int id = HighlightedPipeId();
  if (id < 1) return;
  ShowKeptNotes(*w_->MemoPipeNotes, c_.Document().TypePipeNotes(id, w_->MemoPipeNotes->toPlainText().toStdString()));
}

// The document changes the type and announces it (both panels are filled
// again, the drawing drawn); a refused change is said, and the list shows the
// node's own type again.
void TPanelsController::ComboBoxNodeTypeChange(int index) {
  TPropertyPanels& w = *w_;
  w.LabelSurfacePressure->setText("Pressure");
  w.LabelTankElevation->setText("Elevation");
  const int id = HighlightedNodeId();
  if (id < 1) return;
  // The index follows the order of the list as UpdatePanelsNode sets it: 0 tank, 1 end pressure, 2
  // join point.
  const TFieldOutcome outcome = c_.Document().ChangeNodeType(id, index);
  if (outcome.Verdict == TFieldVerdict::Refused) {
    c_.Prompt.Information(outcome.Message);
    // The list already shows the refused choice. Filling the panel again from the node puts the
    // real type back, with signals blocked.
    UpdatePanelsNode(id);
  }
}

// The demands dialog, its focus on the in-flow or the out-flow field by the
// button that opened it.
void TPanelsController::OpenDemandsForm(bool FocusInFlow) {
  const TNode* node = HighlightedNode();
  if (node == nullptr) return;
  const int id = HighlightedNodeId();
  // The focus is chosen before OpenForm, whose result is only available once the dialog has been
  // dealt with.
  c_.Ports.DemandsForm->SetDemandsFormFocusInFlow(FocusInFlow);
  // An edit that comes back is applied to the node. When there is none, a data change is announced
  // all the same, without any demand being applied.
  if (const std::optional<TDemandsEdit> edit =
          c_.Ports.DemandsForm->OpenForm(*node, id, Net().ConfigOptions, NodeFluid(id), c_.State.ResultsMode))
    c_.Document().ApplyDemands(id, *edit);
  else
    c_.Document().Announce(TChange::Data);
}

void TPanelsController::BitBtnDemandInFlowClick() { OpenDemandsForm(true); }

void TPanelsController::BitBtnDemandOutFlowClick() { OpenDemandsForm(false); }

// "Pipes" hides the node's header and its tank or end-pressure panel; a join
// point's panel and the notes stay above the pipe panel. "Nodes" shows the
// header again (nothing else would) and refills the node panels, which show
// the detail panel of the node's type.
void TPanelsController::TabControlLeftMenuChange(int index) {
  TPropertyPanels& w = *w_;
  if (index == 0) {
    w.PanelNodeHeader->show();
    // Shows the supply panel when the join point panel is hidden, so that a detail part is on
    // view. The refill that follows then corrects it to the type of the selected node.
    if (w.PanelNodeDetailJoint->isHidden()) w.PanelNodeDetailSupply->show();
    UpdatePanelsNode(c_.State.CurrentNetworkStates.CurrentNodeIdSelected);
  } else if (index == 1) {
    w.PanelNodeHeader->hide();
    w.PanelNodeDetailSupply->hide();
  }
}

void TPanelsController::PanelNodeClick() {
  if (HighlightedNodeId() < 1) c_.Prompt.Information(kNoNodeSelectedMessage);
}

void TPanelsController::PanelPipesClick() {
  if (HighlightedPipeId() < 1) c_.Prompt.Information(kNoPipeSelectedMessage);
}

void TPanelsController::TimerNodePanelHighlightTimer() {
  // Puts back the colour held in the window state, so a node panel colour changed during the
  // highlight takes effect here.
  SetPanelColours(true, c_.State.NodePanelColor);
  w_->ComboBoxNodeId->update();
  w_->ComboBoxNodeType->update();
}

void TPanelsController::TimerPipePanelHighlightTimer() {
  SetPanelColours(false, c_.State.PipePanelColor);
  w_->ComboBoxPipeColors->update();
  w_->ComboBoxPipeId->update();
}

// ---- Node symbol picker ----

void TPanelsController::RefillSymbolList() {
  // Rebuilds the picker's rows from the highlighted node, with the current symbol on its own
  // background. If no node is left to show, the picker closes instead.
  TPropertyPanels& w = *w_;
  const TNode* node = HighlightedNode();
  if (node == nullptr) {
    w.PanelTankTypes->hide();
    return;
  }
  const QSignalBlocker block(w.ListBoxNodeTypes);
  w.ListBoxNodeTypes->clear();
  // Only tanks have a liquid colour to choose.
  w.BitBtnNodeLiquidColor->setVisible(node->NodeType == TNodeType::Tank);
  const int count = NodeImageCount(*node);
  const int current = ClampedNodeImageIndex(*node);
  // Ten rows whatever the type, so a row number is always the symbol index. An end pressure has 9
  // symbols, so its row 9 stays blank; a click there is brought back into range by
  // ListBoxNodeTypesClick.
  for (int entry = 0; entry < 10; ++entry) {
    QPixmap pixmap(60, 40);
    pixmap.fill(Colour(entry == current ? 0x00FFFF : 0xFFFFFF));
    if (entry < count) {
      QPainter painter(&pixmap);
      TPainterCanvas canvas(painter);
      DrawNodeSymbol(canvas, *node, entry, 30, 20);
    }
    auto* item = new QListWidgetItem(QIcon(pixmap), QString());
    item->setSizeHint(QSize(64, 40));
    w.ListBoxNodeTypes->addItem(item);
  }
  // The clamped index is always one of the rows just added, so item() finds an entry to scroll to.
  w.ListBoxNodeTypes->scrollToItem(w.ListBoxNodeTypes->item(current), QAbstractItemView::PositionAtTop);
}

void TPanelsController::ImageNodeSymbolClick() {
  TPropertyPanels& w = *w_;
  const TNode* node = HighlightedNode();
  if (node == nullptr) {
    c_.Prompt.Information(kNoNodeSelectedMessage);
    return;
  }
  RefillSymbolList();
  {
    // Setting the size list to the node's present scale is no choice by the user, so it must not
    // reach any listener.
    const QSignalBlocker block(w.ComboBoxIconSize);
    w.ComboBoxIconSize->setCurrentIndex(SizeEntryOfNodeScale(node->NodeScale));
  }
  // The picker opens 4 pixels to the right of the 40 pixel symbol. mapTo asks that the picker's
  // parent be an ancestor of the symbol; moving either widget elsewhere in the tree would break
  // this.
  const QPoint at = w.ImageNodeSymbol->mapTo(w.PanelTankTypes->parentWidget(), QPoint(44, 0));
  w.PanelTankTypes->move(at);
  w.PanelTankTypes->show();
  w.PanelTankTypes->raise();
}

void TPanelsController::FollowSelectedNodeWithPicker() {
  TPropertyPanels& w = *w_;
  // An open picker is filled and placed again for the newly selected node; a closed one is not
  // opened by a selection. With nothing selected it is hidden.
  if (c_.State.CurrentNetworkStates.CurrentNodeIdSelected > 0 && w.PanelTankTypes->isVisible()) {
    ImageNodeSymbolClick();
  } else {
    w.PanelTankTypes->hide();
  }
}

void TPanelsController::ListBoxNodeTypesClick(int entry) {
  TNode* node = HighlightedNode();
  if (node == nullptr) return;
  // The raw row goes in first because ClampedNodeImageIndex reads the index from the node. For an
  // end pressure, row 9 is stored, found to be above 8 and replaced by 0.
  node->NodeImageIndex = entry;
  // The pick stores the index in range: an empty entry gives symbol 0.
  node->NodeImageIndex = ClampedNodeImageIndex(*node);
  c_.Document().Changed(TChange::Data);
  // Redrawn so that the marked background moves to the row just picked.
  RefillSymbolList();
}

void TPanelsController::ComboBoxIconSizeChange(int index) {
  TNode* node = HighlightedNode();
  if (node == nullptr) return;
  const double old = node->NodeScale;
  node->NodeScale = NodeScaleOfSizeEntry(index);
  // Only an enlarged symbol needs room, so going back to scale 1 is never refused.
  if (node->NodeScale > 1) {
    const TMetaFileDrawing& drawing = links_.View->NetworkDrawing();
    // The room asked for is one and a half grid steps each way, cut to whole units: a spacing of
    // 15 gives 22.5 and so 22.
    const int dx = static_cast<int>(std::trunc(1.5 * drawing.MetaFileDrawing_XGridSpacing));
    const int dy = static_cast<int>(std::trunc(1.5 * drawing.MetaFileDrawing_YGridSpacing));
    if (Net().ExistsNodeWithinGivenDistance(node->x, node->y, dx, dy, 1, HighlightedNodeId()) > 0) {
      // The new scale was already on the node, so it is taken back before the message. No change
      // is reported to the document.
      node->NodeScale = old;
      c_.Prompt.Information(kNodeScaleRefused);
      return;
    }
  }
  // Picking the size the node already has changes nothing: its label keeps its place and the
  // document is not marked. A real change puts the label offset back to zero.
  if (!SameValue(node->NodeScale, old)) {
    node->labelRelativex = 0;
    node->labelRelativey = 0;
    c_.Document().Changed(TChange::Data);
  }
}

bool TPanelsController::ExecuteColourDialog(TColor& Colour) {
  // A dialog supplied through the ports comes first. Otherwise the Qt dialog is made on first use
  // and kept for later calls.
  if (c_.Ports.ColorDialog != nullptr) return c_.Ports.ColorDialog->Execute(Colour);
  if (!qtColorDialog_) qtColorDialog_ = MakeQtColorDialog(window_.Window);
  return qtColorDialog_->Execute(Colour);
}

void TPanelsController::BitBtnNodeLiquidColorClick() {
  TNode* node = HighlightedNode();
  if (node == nullptr) return;
  const TNetwork& net = Net();
  const TColor preset = net.CurrentFluidZone > 1 ? net.FluidZones[net.CurrentFluidZone].Color : 0xFF8000;
  TColor chosen = preset;
  // Cancel leaves the tank's colour as it was.
  if (!ExecuteColourDialog(chosen)) return;
  node->LiquidColor = chosen;
  c_.Document().Changed(TChange::Data);
  RefillSymbolList();
}

// ---- Information panel ----

void TPanelsController::UpdatePanelResultPipeInfo(int ThePipeId) {
  // With the panel not built or the pipe gone, the former text stays. The method only fills the
  // panel; showing it is left to others.
  if (w_->LabelInfoTitle == nullptr || ThePipeId < 1 || !Net().PipeSet.IsPipeUsed(ThePipeId)) return;
  const TPipe& pipe = Net().GetPipe(ThePipeId);
  w_->LabelInfoTitle->setText(QString::fromStdString("Pipe " + std::to_string(ThePipeId) + " (" + pipe.Name + ")"));
  w_->LabelInfo1->setText(QString::fromStdString(
      ReplaceLineBreaks(Net().PopulateStringPipeResultsInfo(ThePipeId, c_.State.ResultsMode), "\n")));
  // Needed after each new text, since the labels are placed by hand and no layout would follow the
  // change.
  FitPanelResultInfoToText();
}

void TPanelsController::UpdatePanelResultNodeInfo(int TheNodeId) {
  if (w_->LabelInfoTitle == nullptr || TheNodeId < 1 || !Net().NodeSet.IsNodeUsed(TheNodeId)) return;
  const TNode& node = Net().GetNode(TheNodeId);
  w_->LabelInfoTitle->setText(QString::fromStdString("Node " + std::to_string(TheNodeId) + " (" + node.Name + ")"));
  w_->LabelInfo1->setText(QString::fromStdString(
      ReplaceLineBreaks(Net().PopulateStringNodeResultsInfo(TheNodeId, c_.State.ResultsMode), "\n")));
  FitPanelResultInfoToText();
}

// The title over the group box that holds the text; the panel ends 15 pixels
// below the text and the group box 5 pixels above the panel's foot, so the
// panel shrinks with a shorter text as it grows with a longer one.
void TPanelsController::FitPanelResultInfoToText() {
  TPropertyPanels& w = *w_;
  constexpr int kMargin = 4;
  constexpr int kInset = 6;
  // The size hints already reflect the texts just set, so the callers have to set both labels
  // before coming here.
  const QSize title = w.LabelInfoTitle->sizeHint();
  const QSize text = w.LabelInfo1->sizeHint();
  w.LabelInfoTitle->setGeometry(kMargin, kMargin, title.width(), title.height());
  w.LabelInfo1->setGeometry(kInset, kInset, text.width(), text.height());
  const int groupTop = kMargin + title.height() + 2;
  // A title 16 high puts the group box at 4 + 16 + 2 = 22. A text 60 high then gives a panel of 22
  // + 6 + 60 + 15 = 103, and the box takes 103 - 22 - 5 = 76 of it.
  const int height = groupTop + w.LabelInfo1->y() + w.LabelInfo1->height() + 15;
  // The wider of title and padded text decides. A title of 100 and a text of 200 give max(100,
  // 212) + 8 = 220.
  const int width = std::max(title.width(), text.width() + 2 * kInset) + 2 * kMargin;
  w.GroupBoxInfo->setGeometry(kMargin, groupTop, width - 2 * kMargin, height - groupTop - 5);
  w.PanelResultInfo->resize(width, height);
}

std::string TPanelsController::InfoClipboardText() const {
  // Title and body each end with a line break. One is added to the body only if it has none, and
  // an empty body leaves the title line alone.
  if (w_->LabelInfoTitle == nullptr) return std::string();
  std::string text = w_->LabelInfoTitle->text().toStdString() + "\n";
  const std::string body = w_->LabelInfo1->text().toStdString();
  if (!body.empty()) text += body + (body.back() == '\n' ? "" : "\n");
  return text;
}

// ---- Left panel ----

void TPanelsController::HideLeftPanel() {
  TPropertyPanels& w = *w_;
  if (w.LeftPanel1 == nullptr) return;
  // setFixedWidth moves the maximum width at once, so this tells the state reliably even before
  // the layout has run.
  const bool open = w.LeftPanel1->maximumWidth() > kLeftPanelClosedWidth;
  // The visibility of each direct child is noted only while the panel is open. A second call on a
  // collapsed panel would find them all hidden and overwrite the notes, and opening could then
  // show nothing.
  for (QWidget* child : w.LeftPanel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (open && !child->isWindow()) child->setProperty("shownBeforeCollapse", !child->isHidden());
  for (QWidget* child : w.LeftPanel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) child->hide();
  w.LeftPanel1->setFixedWidth(kLeftPanelClosedWidth);
  w.PanelLeftMenuCollapse->setText(">");
  w.PanelLeftMenuCollapse->move(kLeftPanelClosedWidth, w.PanelLeftMenuCollapse->y());
  w.PanelLeftMenuCollapse->raise();
}

void TPanelsController::ShowLeftPanel() {
  TPropertyPanels& w = *w_;
  if (w.LeftPanel1 == nullptr) {
    window_.PanelLeft->show();
    return;
  }
  w.LeftPanel1->show();
  // The notes are applied only when the panel is coming out of the collapsed state. On an open
  // panel they would be out of date and undo what has been shown or hidden since.
  if (w.LeftPanel1->width() <= kLeftPanelClosedWidth || w.LeftPanel1->maximumWidth() == kLeftPanelClosedWidth) {
    for (QWidget* child : w.LeftPanel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QVariant shown = child->property("shownBeforeCollapse");
      // A child without a note, for instance one added while the panel was collapsed, keeps its
      // visibility.
      if (shown.isValid()) child->setVisible(shown.toBool());
    }
  }
  w.LeftPanel1->setFixedWidth(kLeftPanelOpenWidth);
  w.TabControlLeftMenu->show();
  w.PanelLeftMenuCollapse->setText("<");
  w.PanelLeftMenuCollapse->move(kLeftPanelOpenWidth, w.PanelLeftMenuCollapse->y());
  w.PanelLeftMenuCollapse->raise();
}

void TPanelsController::ButtonLeftMenuCollapse1Click() {
  // Tests the maximum width, the value the two methods called here pin with setFixedWidth.
  if (w_->LeftPanel1->maximumWidth() <= 50)
    ShowLeftPanel();
  else
    HideLeftPanel();
}

void TPanelsController::PanelLeftMenuCollapseClick() {
  QPushButton* handle = w_->PanelLeftMenuCollapse;
  if (w_->LeftPanel1->maximumWidth() <= 50) {
    ShowLeftPanel();
    // ShowLeftPanel and HideLeftPanel move the handle sideways and keep its height. The height is
    // set here only, 2 when open and -2 when collapsed.
    handle->move(handle->x(), 2);
  } else {
    HideLeftPanel();
    handle->move(handle->x(), -2);
  }
}

// ---- Keys, focus and clicks of the panels ----

// The Tab rule: the drawing is redrawn and the field gives the focus to its
// panel and takes it back, so its exit action runs and the focus stays.
void TPanelsController::TabRule(QWidget* field) {
  // Confirmed before the redraw, so the drawing uses the settled value. The focus change below
  // brings the same confirm again through FocusOut, where it finds nothing left to correct.
  ConfirmField(field);
  links_.View->RefreshScreenOnKeyPress(9);
  QWidget* panel = field->parentWidget();
  while (panel != nullptr && qobject_cast<QFrame*>(panel) == nullptr) panel = panel->parentWidget();
  // The nearest QFrame above the field serves as the panel. If there is none, the focus simply
  // stays where it is.
  if (panel != nullptr) panel->setFocus(Qt::TabFocusReason);
  field->setFocus(Qt::TabFocusReason);
}

// Sees the events of the fields, panels and labels registered in BuildPanels before they do. It
// swallows only two of them, a Tab handled by TabRule and a release on the node symbol; the others
// go on to the widget.
bool TPanelsController::eventFilter(QObject* watched, QEvent* event) {
  TPropertyPanels& w = *w_;
  auto* widget = qobject_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Plain Tab only. Shift with Tab arrives as a different key and keeps Qt's usual move to the
      // previous field, as does any combination with a modifier.
      if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && widget != nullptr &&
          widget != w.ImageNodeSymbol && widget->isEnabled() && !c_.State.Calculating) {
        const bool panelField = qobject_cast<QLineEdit*>(widget) != nullptr ||
                                qobject_cast<QPlainTextEdit*>(widget) != nullptr || widget == w.ComboBoxNodeType;
        if (panelField) {
          TabRule(widget);
          // Consumed, because Qt would otherwise go on to move the focus to the next widget and
          // undo the rule.
          return true;
        }
      }
      break;
    }
    case QEvent::FocusIn:
      if (auto* edit = qobject_cast<TRightEdit*>(watched)) {
        if (edit == w.RightEditSurfacePressure) w.PanelTankTypes->hide();
        // Put off until the event loop runs again, since a mouse press that brought the focus
        // would clear a selection made now. With the field as context the call is dropped if the
        // field is deleted first.
        QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
      } else if (watched == w.ComboBoxNodeType) {
        w.PanelTankTypes->hide();
      } else if (watched == w.PanelNodeSymbolHoverHighlightOutside && HighlightedNodeId() > 0) {
        ImageNodeSymbolClick();
      }
      break;
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // A popup such as the field's own context menu takes the focus only for a moment, so the
      // entry goes on.
      if (qobject_cast<QLineEdit*>(watched) != nullptr && reason != Qt::PopupFocusReason) {
        // Leaving for another window is no leaving of the field.
        if (reason != Qt::ActiveWindowFocusReason) ConfirmField(widget);
        c_.Screen->FieldConfirmed();
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (watched == w.ImageNodeSymbol) {
        ImageNodeSymbolClick();
        return true;
      }
      if (watched == w.PanelNodeHeader || watched == w.PanelNodeDetailSupply || watched == w.PanelNodeDetailJoint)
        PanelNodeClick();
      else if (watched == w.PanelPipes)
        PanelPipesClick();
      break;
    case QEvent::Enter:
      if (watched == w.ImageNodeSymbol) {
        QPalette palette = w.PanelNodeSymbolHoverHighlightOutside->palette();
        // The frame round the symbol takes the system's highlight colour while the mouse is over
        // it.
        palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
        w.PanelNodeSymbolHoverHighlightOutside->setPalette(palette);
      }
      break;
    case QEvent::Leave:
      if (watched == w.ImageNodeSymbol) SetBackground(w.PanelNodeSymbolHoverHighlightOutside, kPanelColour);
      break;
    case QEvent::MouseMove:
      // The information panel gets out of the way as soon as the mouse reaches it, so the drawing
      // beneath can be worked on.
      if (watched == w.GroupBoxInfo || watched == w.LabelInfo1) w.PanelResultInfo->hide();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void TPanelsController::ShowPanelResultInfo(const std::string& Title, const std::string& Text, TColor Color) {
  TPropertyPanels& w = *w_;
  if (w.PanelResultInfo == nullptr) return;
  w.LabelInfoTitle->setText(QString::fromStdString(Title));
  w.LabelInfo1->setText(QString::fromStdString(ReplaceLineBreaks(Text, "\n")));
  SetBackground(w.PanelResultInfo, Color);
  // Comes after both texts are set and before the panel is shown, so it appears in its final size.
  FitPanelResultInfoToText();
  // At the top left of the drawing.
  const QPoint topLeft = window_.NetworkImage->mapTo(w.PanelResultInfo->parentWidget(), QPoint(4, 4));
  w.PanelResultInfo->move(topLeft);
  w.PanelResultInfo->show();
  // Its siblings in the central widget could otherwise cover it.
  w.PanelResultInfo->raise();
}

void TPanelsController::HidePanelResultInfo() {
  if (w_->PanelResultInfo != nullptr) w_->PanelResultInfo->hide();
}

}  // namespace corvane
