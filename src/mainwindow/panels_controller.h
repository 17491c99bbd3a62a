#pragma once

// The side panels: the property panels of the node and the pipe, the node
// symbol picker, the information panel and the left panel.
//
// Filling a panel from the model never writes into it: the fills run with
// the fields' signals blocked, and the field rules listen only to what the
// user does (textEdited, activated, clicked), so only what is typed or
// picked reaches the model. Every conversion of a node's value uses the
// fluid of the node's own zone.

#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "engineering/seams.h"
#include "engineering/units.h"
#include "mainwindow/commands_port.h"
#include "mainwindow/core/panel_field_rules.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/panels_port.h"
#include "mainwindow/status_bar_port.h"
#include "mainwindow/view_port.h"

class QVBoxLayout;
class QWidget;

namespace corvane {

class TNode;
class TRightEdit;
struct TPropertyPanels;

inline constexpr const char* kNoNodeSelectedMessage = "No node selected. Click on a node on the drawing to select it.";
inline constexpr const char* kNoPipeSelectedMessage = "No pipe selected. Click on a pipe on the drawing to select it.";
inline constexpr const char* kNodeScaleRefused =
    "Node cannot be scaled up to this size since it may cover or interfere with an existing node on the "
    "drawing:\r\rPlease reposition this node before scaling up so that there is room to draw it at the larger "
    "scale.\r";

// The highlight colour of a panel filled for a newly picked item.
inline constexpr TColor kPanelHighlightColour = 0x00FFFF;
inline constexpr int kPanelHighlightMs = 500;
inline constexpr int kLeftPanelOpenWidth = 201;
inline constexpr int kLeftPanelClosedWidth = 3;
// The handle that opens and closes the left panel, at the panel's right edge
// over the tab strip's left margin.
inline constexpr int kLeftPanelHandleWidth = 12;

// The demand rule of a joint: the typed value (in `unit`, a volume-flow unit)
// becomes the in-flow (FromInFlow) or out-flow in m³/s; when it is above 0 and
// the two demands are then the same, the message of the field is shown and
// the demand typed set to 0. True when it was zeroed.
bool StoreJointDemand(TNode& TheNode, bool FromInFlow, double Typed, TUnit unit, IPrompt& Prompt);

// The node's symbol index brought into range for its type, for drawing: below
// 0 the type's last symbol, above the last 0.
int ClampedNodeImageIndex(const TNode& TheNode);
// Symbols of a type: tank 10, end pressure 9, join point 6.
int NodeImageCount(const TNode& TheNode);

// The scale of a size-list entry: 1 + 0.5 × index ("400%" is 3.5).
double NodeScaleOfSizeEntry(int index);
// The size-list entry of a scale (above 4: "100%").
int SizeEntryOfNodeScale(double scale);

// The other parts the panels call.
struct TPanelsLinks {
  IViewPort* View = nullptr;
  ICommandsDisplay* Commands = nullptr;
  IStatusBar* StatusBar = nullptr;
};

class TPanelsController : public QObject, public IPanels {
  Q_OBJECT
 public:
  TPanelsController(TMainWindowContext& context, TMainWindowWidgets& widgets);
  ~TPanelsController() override;
  void Link(const TPanelsLinks& links) { links_ = links; }

  // Builds the panels into the side panel's layout, the information panel
  // over the drawing view and the left panel's handle beside it. The pipe's
  // buttons, the id lists and the pump icon button are the main window's to
  // wire to their commands.
  void BuildPanels(QWidget* PanelLeft, QVBoxLayout* Layout);
  TPropertyPanels& Widgets() { return *w_; }

  void UpdatePanelsNode(int TheNodeId, bool Highlight = false) override;
  void UpdatePanelsPipe(int ThePipeId, bool Highlight = false) override;
  // Both panels for the selected node and pipe; an open symbol picker
  // follows the selected node.
  void RefillForSelection();
  void UpdatePanelsNodeImage(const TNode& TheNode, TColor TheBgColor) override;
  void UpdatePanelsNodeImageClear(TColor TheBgColor) override;
  void UpdatePanelResultPipeInfo(int ThePipeId) override;
  void UpdatePanelResultNodeInfo(int TheNodeId) override;
  // The information box's title and text as the clipboard takes them: each
  // line ended by a line feed.
  std::string InfoClipboardText() const;

  void ShowLeftPanel() override;
  // A numeric field still being typed in (the shown tab's pending entry) is
  // confirmed as leaving it would confirm it: a value its rule refuses is
  // said, and its item gets back what it held when the entry began. Every
  // command given while the field keeps the focus passes this first.
  void SettlePanelEntry();
  void HideLeftPanel();
  void PanelLeftMenuCollapseClick();
  void ButtonLeftMenuCollapse1Click();

  // ---- Field rules (the user's edits) ----
  void RightEditPipeLengthChange();
  void RightEditPipeDiameterChange();
  void RightEditPipeRoughnessChange();
  void RightEditSurfacePressureChange();
  void RightEditLiquidLevelChange();
  void RightEditTankElevationChange();
  void RightEditJointElevationChange();
  void RightEditDemandInFlowChange();
  void RightEditDemandOutFlowChange();
  void EditNodeNameChange();
  void EditPipeNameChange();
  void MemoNodeNotesChange();
  void MemoPipeNotesChange();
  void ComboBoxNodeTypeChange(int index);
  void BitBtnDemandInFlowClick();
  void BitBtnDemandOutFlowClick();
  void TabControlLeftMenuChange(int index);
  void PanelNodeClick();
  void PanelPipesClick();

  // ---- Node symbol picker ----
  void ImageNodeSymbolClick();
  // After a press on the drawing: an open picker follows the selected node;
  // with no node selected it closes.
  void FollowSelectedNodeWithPicker();
  void ListBoxNodeTypesClick(int entry);
  void ComboBoxIconSizeChange(int index);
  void BitBtnNodeLiquidColorClick();

  void TimerNodePanelHighlightTimer();
  void TimerPipePanelHighlightTimer();

  // The information panel at the top left in Color with Title and Text (the
  // fluid-zone list's hover), and hidden again.
  void ShowPanelResultInfo(const std::string& Title, const std::string& Text, TColor Color) override;
  void HidePanelResultInfo() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TNetwork& Net();
  TNode* HighlightedNode();
  int HighlightedNodeId() const;
  int HighlightedPipeId() const;
  // The fluid of the node's own zone.
  const TFluid& NodeFluid(int TheNodeId);
  void SetPanelColours(bool node, TColor colour);
  void ShowTankPictures(int TheNodeId);
  // Sizes the information panel to its title and text.
  void FitPanelResultInfoToText();
  void RefillSymbolList();
  void RefreshPipeSizeLabel();
  // The field rules through the shown tab's document.
  void TypePipeField(TRightEdit* field, TPanelField rule);
  void TypeNodeField(TRightEdit* field, TPanelField rule);
  void ApplyOutcome(TRightEdit* field, const TFieldOutcome& outcome);
  std::optional<TPanelField> FieldRuleOf(const QWidget* field) const;
  static bool IsPipeField(TPanelField rule);
  // Enter, Tab, leaving a numeric field or a command given while it is
  // being typed in: a text its rule did not store is said and replaced by
  // what the field's item held when the entry began (the keys typed on the
  // way were stored); the stored value's own text is kept without a word.
  // The entry ends.
  void ConfirmField(QWidget* field);
  // The stored value as the field shows it.
  std::string StoredFieldText(TPanelField rule);
  void OpenDemandsForm(bool FocusInFlow);
  // The colour dialog of the ports, else the toolkit's; false for Cancel.
  bool ExecuteColourDialog(TColor& Colour);
  void SetFieldText(QWidget* field, const std::string& text);
  void TabRule(QWidget* field);

  TMainWindowContext& c_;
  TMainWindowWidgets& window_;
  TPanelsLinks links_;
  std::unique_ptr<TPropertyPanels> w_;
  std::unique_ptr<IColorDialog> qtColorDialog_;
};

}  // namespace corvane
