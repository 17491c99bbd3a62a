// The node data tab: a node image, an elevation and in- and out-flow demands
// applied to (or multiplying the demands of) the nodes ticked in the list.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "drawing/canvas_primitives.h"
#include "drawing/painter_canvas.h"
#include "drawing/pipe_lines_and_texts.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "network/item_value_checks.h"
#include "settings/config_form.h"
#include "settings/core/config_rules.h"
#include "widgets/right_edit.h"
#include "windowports/main_window_services.h"

namespace corvane {
namespace {

// RequireTickedNode says this, so each of the seven copy and multiply buttons refuses an empty
// selection with the same words.
constexpr const char* kSelectNodesMessage = "Please select one or more nodes.";
constexpr const char* kElevationNotNumberMessage = "The Elevation value did not convert to a valid number.\r\r ";
constexpr const char* kDemandNotNumberMessage = "The Demand Flow value did not convert to a valid number.\r\r ";
constexpr const char* kMultiplierInvalidMessage = "Please enter a valid multiplier value.";
constexpr const char* kMixedSystemMessage =
    "The system contains some fluid zones that are liquids and some that are gases.\r\rOnly Mass Flow can be "
    "selected in a mixed system.\r\rA system cannot be solved when both liquid and gas data is present in the same "
    "system.";
// Closes the messages of copies that left a line in the log; the log panel itself has by then been
// opened by ShowNodeLog.
constexpr const char* kSeeLog = "\r\rView the error log for further details.";

// Shown after a demand copy whose report has GasVolumeDemandSet. The unit passed in is named in
// the text as the one the drawing uses, so the caller hands over the working gas flow unit.
std::string GasVolumeDemandNotice(TUnit gasFlowUnit) {
  return "The chosen Demand Flow units specify the Actual Volume of gas at the density defined in the fluid "
         "properties for this fluid zone.\r\rThis is not defining the volume of gas at Standard Atmospheric and "
         "Temperature conditions.\r\rFlow of gas is normally specified at 'Standard Volume Conditions', such "
         "as\r\rSCMH (Standard Cubic Metres per Hour)\rSCFH (Standard Cubic Feet per Hour)\rSCFM (Standard Cubic "
         "Feet per Minute)\rEtc.\r\rNOTE: On the drawing, Demand Flow values will be displayed in the current "
         "default unit for gas flow at standard conditions, which is " +
         GetUnitDisplayName(gasFlowUnit) + "\r\r" +
         "The default gas flow units can be selected on the Units tab of the Configuration Options screen, " +
         "as can the Standard Conditions model." + "\r";
}

// A drop-down that tells, when opened, why it offers mass flow alone.
class TFlowTypeBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // May stay empty: showPopup tests it before the call, because calling an empty std::function
  // throws.
  std::function<void()> OnDropDown;
  // The hook runs before the base call that opens the list, so a message it raises comes ahead of
  // the choice.
  void showPopup() override {
    if (OnDropDown) OnDropDown();
    QComboBox::showPopup();
  }
};

}  // namespace

// Builds and wires the widgets but puts no values in them; FillNodeTab does that. The widgets are
// children of the panel, or of the group box within it, so Qt deletes them along with the panel.
QWidget* TConfigForm::BuildNodePanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelConfigNodes");
  auto* layout = new QGridLayout(panel);

  ImageNodeSymbol = new QLabel(panel);
  ImageNodeSymbol->setObjectName("ImageNodeSymbol");
  // The same 40 by 40 as the pixmap UpdateNodeImage paints, so the symbol fills the label without
  // being cut off. Change both together.
  ImageNodeSymbol->setFixedSize(40, 40);
  UpDown1Up = new QPushButton("▲", panel);
  UpDown1Up->setObjectName("UpDown1Up");
  UpDown1Down = new QPushButton("▼", panel);
  UpDown1Down->setObjectName("UpDown1Down");
  layout->addWidget(ImageNodeSymbol, 0, 0, 2, 1);
  layout->addWidget(UpDown1Up, 0, 1);
  layout->addWidget(UpDown1Down, 1, 1);

  // Takes two grid columns: the caption at the given column and the edit beside it. A unit label
  // therefore goes at column + 2, which is 2 for the elevation and 5 for the demands.
  auto entry = [&](const char* name, const char* caption, int row, int column) {
    layout->addWidget(new QLabel(caption, panel), row, column);
    auto* edit = new TRightEdit(panel);
    edit->setObjectName(name);
    layout->addWidget(edit, row, column + 1);
    return edit;
  };
  auto unitLabel = [&](const char* name, int row, int column) {
    auto* label = new QLabel(panel);
    label->setObjectName(name);
    layout->addWidget(label, row, column);
    return label;
  };
  // The node's fields stand in two columns over the copy list, so that the
  // list is wide enough for its nodes' whole lines.
  RightEditJointElevation = entry("RightEditJointElevation", "Elevation", 2, 0);
  LabelJointElevationUnits = unitLabel("LabelJointElevationUnits", 2, 2);
  // The local pointer keeps the derived type, which is needed further down to set OnDropDown.
  auto* flowTypeBox = new TFlowTypeBox(panel);
  ComboBoxFlowType = flowTypeBox;
  ComboBoxFlowType->setObjectName("ComboBoxFlowType");
  layout->addWidget(ComboBoxFlowType, 0, 4);
  RightEditDemandIn = entry("RightEditDemandIn", "Demand In", 1, 3);
  LabelDemandInUnits = unitLabel("LabelDemandInUnits", 1, 5);
  RightEditDemandOut = entry("RightEditDemandOut", "Demand Out", 2, 3);
  LabelDemandOutUnits = unitLabel("LabelDemandOutUnits", 2, 5);
  RightEditDemandInMultiplier = entry("RightEditDemandInMultiplier", "Multiply In", 3, 3);
  RightEditDemandOutMultiplier = entry("RightEditDemandOutMultiplier", "Multiply Out", 4, 3);
  // The multipliers have no unit, so their key filters are set once here. Those of the elevation
  // and the demands depend on the chosen units and are set in FillNodeTab.
  RightEditDemandInMultiplier->SetKeyFilter(ports_.Prompt, false, 4, 4);
  RightEditDemandOutMultiplier->SetKeyFilter(ports_.Prompt, false, 4, 4);
  auto* units = new QPushButton("Units", panel);
  units->setObjectName("BitBtnNodeUnits");
  layout->addWidget(units, 4, 0);

  auto* copy = new QGroupBox("Copy Node Data to Selected Items:", panel);
  auto* copyLayout = new QGridLayout(copy);
  CheckListNodes = new QListWidget(copy);
  CheckListNodes->setObjectName("CheckListNodes");
  LabelSelectedNodeCount = new QLabel(copy);
  LabelSelectedNodeCount->setObjectName("LabelSelectedNodeCount");
  // The list takes the height the seven buttons leave.
  copyLayout->addWidget(CheckListNodes, 0, 0, 8, 1);
  copyLayout->setRowStretch(7, 1);
  copyLayout->addWidget(LabelSelectedNodeCount, 8, 0);
  copyLayout->addWidget(new QLabel("Not for tanks & end pressures.", copy), 9, 0);
  int row = 0;
  // Each call moves row on by one, so the order of the calls below is the order on screen: seven
  // buttons in rows 0 to 6. Row 7, which the list also spans, has the stretch and takes the spare
  // height.
  auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, copy);
    b->setObjectName(name);
    copyLayout->addWidget(b, row++, 1);
    return b;
  };
  // The doubled ampersand is how Qt shows a single one on a button; one alone would mark the next
  // character as a shortcut key.
  connect(button("BitBtnCopyNodeImageAndElevation", "Copy Image && Elev."), &QPushButton::clicked, this,
          [this] { NodeCopyClick(TNodeCopyPart::ImageAndElevation); });
  connect(button("BitBtnCopyNodeImage", "Copy Node Image"), &QPushButton::clicked, this,
          [this] { NodeCopyClick(TNodeCopyPart::Image); });
  connect(button("BitBtnCopyNodeElevation", "Copy Node Elevation"), &QPushButton::clicked, this,
          [this] { NodeCopyClick(TNodeCopyPart::Elevation); });
  connect(button("BitBtnCopyDemandIn", "Copy Demand In"), &QPushButton::clicked, this,
          [this] { DemandCopyClick(true); });
  connect(button("BitBtnCopyDemandOut", "Copy Demand Out"), &QPushButton::clicked, this,
          [this] { DemandCopyClick(false); });
  connect(button("BitBtnDemandInMultiplier", "Multiply Demand In"), &QPushButton::clicked, this,
          [this] { DemandMultiplyClick(true); });
  connect(button("BitBtnDemandOutMultiplier", "Multiply Demand Out"), &QPushButton::clicked, this,
          [this] { DemandMultiplyClick(false); });
  layout->addWidget(copy, 5, 0, 1, 6);
  layout->setRowStretch(5, 1);
  layout->setColumnStretch(2, 1);
  layout->setColumnStretch(5, 1);

  // The step may take the index one past either end. UpdateNodeImage wraps it before it is used as
  // a subscript, so the two must stay together.
  connect(UpDown1Up, &QPushButton::clicked, this, [this] {
    ++nodeImageIndex_;
    UpdateNodeImage();
  });
  connect(UpDown1Down, &QPushButton::clicked, this, [this] {
    --nodeImageIndex_;
    UpdateNodeImage();
  });
  // textEdited comes from typing and not from setText, so filling the box with a rounded text
  // doesn't overwrite the elevation kept in metres. Text that is not a number leaves the last
  // valid value. If the unit were unt_mm, a typed 2500 would be kept as 2.5.
  connect(RightEditJointElevation, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool valid = true;
    const double value = EditToReal(text.toStdString(), valid, true, true);
    if (valid) nodeElevation_m_ = ConvertUnit(working_.UnitOfElevation, unt_m, value);
  });
  // A number typed for the former flow type would mean something else in the new unit, so both
  // demands go back to zero before the unit labels change. The list is rebuilt because its node
  // descriptions are made for the chosen flow type.
  connect(ComboBoxFlowType, &QComboBox::activated, this, [this] {
    RightEditDemandIn->setText("0.0");
    RightEditDemandOut->setText("0.0");
    const QString unit = QString::fromStdString(GetUnitDisplayName(DemandUnitOf(ChosenFlowType(), working_)));
    LabelDemandInUnits->setText(unit);
    LabelDemandOutUnits->setText(unit);
    PopulateCheckListNodes();
  });
  // A system counts as mixed when it is neither all liquid nor all gas. With no network there is
  // nothing to explain, and the list opens without a message.
  flowTypeBox->OnDropDown = [this] {
    if (network_ != nullptr && !network_->IsAllLiquidSystem() && !network_->IsAllGasSystem())
      Information(kMixedSystemMessage);
  };
  connect(units, &QPushButton::clicked, this, [this] { TabControlConfigOptionsChange(1); });
  // itemChanged is also emitted when code sets a check state, which is why PopulateCheckListNodes
  // blocks the list's signals while it fills it.
  connect(CheckListNodes, &QListWidget::itemChanged, this, [this] { CheckListNodesClicked(); });
  return panel;
}

// The flow type box has to be filled before the unit labels and the list, since both read
// ChosenFlowType. The image, demands and multipliers start afresh, while nodeElevation_m_ is kept
// and merely shown again.
void TConfigForm::FillNodeTab() {
  nodeImageIndex_ = 0;
  UpdateNodeImage();
  FillFlowTypeBox();
  const QString unit = QString::fromStdString(GetUnitDisplayName(DemandUnitOf(ChosenFlowType(), working_)));
  LabelDemandInUnits->setText(unit);
  LabelDemandOutUnits->setText(unit);
  RightEditDemandIn->setText("0.0");
  RightEditDemandOut->setText("0.0");
  RightEditDemandInMultiplier->setText("1.0");
  RightEditDemandOutMultiplier->setText("1.0");
  // Shown from the value in metres, converted to the working unit. The text is rounded for
  // display, and the kept value stays as it was until someone types.
  RightEditJointElevation->setText(
      QString::fromStdString(ConvertAndFormatUnit(unt_m, working_.UnitOfElevation, nodeElevation_m_)));
  LabelJointElevationUnits->setText(QString::fromStdString(GetUnitDisplayName(working_.UnitOfElevation)));
  const TUnit elevation = working_.UnitOfElevation;
  RightEditJointElevation->SetKeyFilter(ports_.Prompt, true, GetUnitMaxPreDecimalDigits(elevation),
                                        GetUnitPostDecimalPlaces(elevation));
  // Both demand boxes take their digit limits from the mass flow unit, whichever flow type is
  // chosen. DemandCopyClick formats the value in its message with the same number of decimals.
  const TUnit mass = working_.UnitOfMassFlow;
  for (TRightEdit* demand : {RightEditDemandIn, RightEditDemandOut})
    demand->SetKeyFilter(ports_.Prompt, false, GetUnitMaxPreDecimalDigits(mass), GetUnitPostDecimalPlaces(mass));
  PopulateCheckListNodes();
}

// The one place where the index is brought into range and the symbol redrawn; call it after every
// change of nodeImageIndex_, as the copy passes that index on as it stands.
void TConfigForm::UpdateNodeImage() {
  nodeImageIndex_ = WrapNodeImageIndex(nodeImageIndex_);
  QPixmap pixmap(40, 40);
  pixmap.fill(palette().color(QPalette::Window));
  {
    // The inner block ends the painter before setPixmap uses the pixmap, because a pixmap should
    // not be copied or shown while a painter is still active on it.
    QPainter painter(&pixmap);
    TPainterCanvas canvas(painter);
    const TColor colour = JointColors[static_cast<std::size_t>(nodeImageIndex_)];
    DrawJointSymbol(canvas, 20, 20, 4, colour, colour);
  }
  ImageNodeSymbol->setPixmap(pixmap);
  // The pixmap doesn't tell which image it shows, so the label also carries the index as a
  // property.
  ImageNodeSymbol->setProperty("NodeImageIndex", nodeImageIndex_);
}

// Without a network both flags are false, the same as for a mixed system, and the box offers what
// OfferedFlowTypes gives for that case.
void TConfigForm::FillFlowTypeBox() {
  const bool liquid = network_ != nullptr && network_->IsAllLiquidSystem();
  const bool gas = network_ != nullptr && network_->IsAllGasSystem();
  const std::vector<TFlowType> types = OfferedFlowTypes(liquid, gas);
  const QSignalBlocker blocker(ComboBoxFlowType);
  if (ComboBoxFlowType->count() != static_cast<int>(types.size())) {
    ComboBoxFlowType->clear();
    // Each entry carries its flow type as item data, so ChosenFlowType doesn't depend on the row
    // at which a type stands.
    for (const TFlowType type : types)
      ComboBoxFlowType->addItem(FlowTypeCaptions[static_cast<std::size_t>(type)], static_cast<int>(type));
  }
  ComboBoxFlowType->setCurrentIndex(0);
}

// An empty box has no current data, and then mass flow is the answer, so callers get a usable type
// even before the box is filled.
TFlowType TConfigForm::ChosenFlowType() const {
  const QVariant type = ComboBoxFlowType->currentData();
  return type.isValid() ? static_cast<TFlowType>(type.toInt()) : TFlowType::MassFlow;
}

// Rebuilds the rows and nodeListIds_ together, as the id of a row is found by its position. The
// blocker matters: without it, ticking the first row would run CheckListNodesClicked while the
// list is still half filled.
void TConfigForm::PopulateCheckListNodes() {
  const QSignalBlocker blocker(CheckListNodes);
  CheckListNodes->clear();
  nodeListIds_.clear();
  // With no network the list and its ids stay empty, so RequireTickedNode stops every copy before
  // the network is needed.
  if (network_ == nullptr) return;
  int ticked = 0;
  // Starts from 0 and ends when no positive id comes back. Ids may have gaps: nodes 2 and 5 become
  // rows 0 and 1, and nodeListIds_ leads back from the row to the id.
  for (int id = network_->GetNextNodeId(0); id > 0; id = network_->GetNextNodeId(id)) {
    nodeListIds_.push_back(id);
    const std::string text =
        std::to_string(id) + ", " + network_->ConfigNodeDescription(id, working_, ChosenFlowType());
    auto* item = new QListWidgetItem(QString::fromStdString(text), CheckListNodes);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The tick comes from the network's own flag, so a selection stored there outlasts a rebuild
    // after a copy or a change of flow type.
    const bool selected = network_->GetNode(id).Selected;
    item->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    if (selected) ++ticked;
  }
  LabelSelectedNodeCount->setText(QString::number(ticked) + " nodes selected   ");
}

// Gives the ids in list order. With the ids 3, 7 and 9 listed and the first and last rows ticked,
// the result is 3 and 9. The second bound keeps a row without an id from being read.
std::vector<int> TConfigForm::TickedNodeIds() const {
  std::vector<int> ids;
  for (int row = 0; row < CheckListNodes->count() && row < static_cast<int>(nodeListIds_.size()); ++row) {
    if (CheckListNodes->item(row)->checkState() == Qt::Checked)
      ids.push_back(nodeListIds_[static_cast<std::size_t>(row)]);
  }
  return ids;
}

// Hands over every row with its state, not just the one that changed, so that an untick reaches
// the network as well as a tick.
void TConfigForm::CheckListNodesClicked() {
  int ticked = 0;
  TItemTicks ticks;
  for (int row = 0; row < CheckListNodes->count() && row < static_cast<int>(nodeListIds_.size()); ++row) {
    const bool on = CheckListNodes->item(row)->checkState() == Qt::Checked;
    ticks.emplace_back(nodeListIds_[static_cast<std::size_t>(row)], on);
    if (on) ++ticked;
  }
  if (ports_.Services != nullptr) Edits().TickNodes(ticks, openingSelectionStatus_);
  LabelSelectedNodeCount->setText(QString::number(ticked) + " nodes selected   ");
}

// False means the user has already been told, so callers just return.
bool TConfigForm::RequireTickedNode() {
  if (!TickedNodeIds().empty()) return true;
  Information(kSelectNodesMessage);
  return false;
}

// The common end of every node copy. The changed flag is only ever raised here, so a copy that
// changes nothing doesn't undo an earlier one's mark. The rebuilt list then shows the new values.
void TConfigForm::ShowNodeLog(int Mode, const std::string& Title, const TConfigCopyReport& TheReport) {
  networkChanged_ = networkChanged_ || TheReport.ChangedCount > 0;
  PopulateCheckListNodes();
  if (TheReport.LoggedCount > 0) OpenCopyLog(Mode, Title, TheReport.Log);
}

void TConfigForm::NodeCopyClick(TNodeCopyPart ThePart) {
  if (!RequireTickedNode()) return;
  // The copy uses nodeElevation_m_, which keeps the last valid number while the box holds
  // something unreadable. Testing the text again stops an older elevation from being copied
  // unnoticed; the number read here isn't used.
  if (ThePart != TNodeCopyPart::Image) {
    bool valid = true;
    EditToReal(RightEditJointElevation->text().toStdString(), valid, true, true);
    if (!valid) {
      Information(kElevationNotNumberMessage);
      return;
    }
  }
  const TConfigCopyReport report =
      Edits().CopyToNodes(ThePart, nodeImageIndex_, nodeElevation_m_, TickedNodeIds(), working_);
  const bool none = report.ChangedCount == 0;
  switch (ThePart) {
    case TNodeCopyPart::ImageAndElevation:
      // Every ticked node takes the elevation.
      networkChanged_ = true;
      ShowNodeLog(7, "Copy Node Image Error Log", report);
      // Three outcomes: nothing logged means every node took the image, no change counted means
      // none did, and otherwise it was a subset. With five nodes ticked, three changed and two
      // logged, the last text is shown.
      Information(report.LoggedCount == 0 ? "The chosen image and specified elevation has been copied to the selected "
                                            "nodes."
                  : none ? std::string("The specified elevation has been copied to the selected nodes.\r\rThe chosen "
                                       "image has NOT been copied to the selected nodes.") +
                               kSeeLog
                         : std::string("The specified elevation has been copied to the selected nodes.\r\rThe chosen "
                                       "image has been copied to a subset of the selected nodes.") +
                               kSeeLog);
      break;
    case TNodeCopyPart::Image:
      ShowNodeLog(7, "Node Image Error Log", report);
      Information(report.LoggedCount == 0 ? std::string("The chosen image has been copied to the selected nodes.")
                  : none
                      ? std::string("The chosen image has NOT been copied to the selected nodes.") + kSeeLog
                      : std::string("The chosen image has been copied to a subset of the selected nodes.") + kSeeLog);
      break;
    case TNodeCopyPart::Elevation:
      // OpenCopyLog replaces the empty title with "Log".
      ShowNodeLog(7, "", report);
      Information("The specified elevation has been copied to the selected nodes.\r\r");
      break;
  }
}

// Checks the selection, the number and the sign in that order, and touches the network after all
// three. The value goes on in the unit of the chosen flow type, so type and working_ must go with
// it.
void TConfigForm::DemandCopyClick(bool InFlow) {
  if (!RequireTickedNode()) return;
  TRightEdit* edit = InFlow ? RightEditDemandIn : RightEditDemandOut;
  bool valid = true;
  const double value = EditToReal(edit->text().toStdString(), valid, true, true);
  if (!valid) {
    Information(kDemandNotNumberMessage);
    return;
  }
  // The demands' one sign rule: a flow into the network is an in-flow.
  if (!IsDemandFlowTaken(value)) {
    // The return comes ahead of SetJointDemands, which is what makes the promise in this message
    // true.
    Information(NegativeDemandReason(InFlow) + ".\r\rNo node has been changed.");
    return;
  }
  const TFlowType type = ChosenFlowType();
  const TConfigCopyReport report = Edits().SetJointDemands(InFlow, type, value, TickedNodeIds(), working_);
  ShowNodeLog(6, InFlow ? "Node Demand Flow In Error Log" : "Node Demand Flow Out Error Log", report);
  if (report.GasVolumeDemandSet) Information(GasVolumeDemandNotice(working_.UnitOfGasFlow));
  // The shared start of all three closing messages, with the value in the unit it was typed in.
  const std::string start = std::string(InFlow ? "The demand in flow of " : "The demand out flow of ") +
                            FormatValue(GetUnitPostDecimalPlaces(working_.UnitOfMassFlow), value) + " " +
                            GetUnitDisplayName(DemandUnitOf(type, working_));
  if (report.LoggedCount == 0) {
    Information(start + " has been copied to the selected nodes.\r\r");
  } else if (report.ChangedCount == 0) {
    Information(start + " has NOT been copied to the selected nodes." + kSeeLog);
  } else {
    Information(start + " has been copied to a subset of the selected nodes." + kSeeLog);
  }
}

// Works on the demands the ticked nodes already have, so unlike DemandCopyClick it needs neither a
// flow type nor a sign check of a flow.
void TConfigForm::DemandMultiplyClick(bool InFlow) {
  if (!RequireTickedNode()) return;
  TRightEdit* edit = InFlow ? RightEditDemandInMultiplier : RightEditDemandOutMultiplier;
  bool valid = true;
  const double factor = ReadEditReal(edit->text().toStdString(), valid, false);
  if (!valid) {
    Information(kMultiplierInvalidMessage);
    return;
  }
  const TConfigCopyReport report = Edits().MultiplyJointDemands(InFlow, factor, TickedNodeIds(), working_);
  ShowNodeLog(6, "Node Demand Flow Multiplier Error Log", report);
  const std::string which = InFlow ? "demand in" : "demand out";
  // For the message alone, with two decimals. A factor of 0.3333 multiplies as typed but is
  // reported as 0.33.
  const std::string f = FormatValue(2, factor);
  if (report.LoggedCount == 0) {
    Information("The " + which + " flow has been multiplied by " + f + " for the selected nodes.");
  } else if (report.ChangedCount == 0) {
    Information("The " + which + " flow multiplier has NOT been copied to the selected nodes." + kSeeLog);
  } else {
    Information("The " + which + " flow has been multiplied by " + f + " for a subset of the selected nodes." +
                kSeeLog);
  }
}

}  // namespace corvane
