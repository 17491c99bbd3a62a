#pragma once

// The widgets of the side panels, each named (objectName) as the window's
// own component: the node panels, the pipe panel, the node symbol picker,
// the information panel over the drawing and the left panel's handle.

#include <QColor>
#include <QIcon>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTimer;
class QVBoxLayout;
class QWidget;

namespace corvane {

class TRightEdit;

struct TPropertyPanels {
  QWidget* LeftPanel1 = nullptr;
  QWidget* PanelContents = nullptr;  // everything the collapsed panel hides
  QTabBar* TabControlLeftMenu = nullptr;
  QPushButton* PanelLeftMenuCollapse = nullptr;
  QPushButton* ButtonLeftMenuCollapse1 = nullptr;

  // Node header.
  QFrame* PanelNodeHeader = nullptr;
  QLabel* LabelNodeName = nullptr;
  QLineEdit* EditNodeName = nullptr;
  QComboBox* ComboBoxNodeId = nullptr;
  QPushButton* BitBtnZoomToNode = nullptr;  // beside the id list
  QComboBox* ComboBoxNodeType = nullptr;
  QLabel* LabelNodeType = nullptr;
  QFrame* PanelNodeSymbolHoverHighlightOutside = nullptr;
  QFrame* PanelNodeSymbolHoverHighlightInside = nullptr;
  QLabel* ImageNodeSymbol = nullptr;

  // Tank and end pressure.
  QFrame* PanelNodeDetailSupply = nullptr;
  QLabel* LabelSurfacePressure = nullptr;
  TRightEdit* RightEditSurfacePressure = nullptr;
  QLabel* LabelSurfacePressureUnits = nullptr;
  QLabel* LabelLiquidLevel = nullptr;
  TRightEdit* RightEditLiquidLevel = nullptr;
  QLabel* LabelLiquidLevelUnits = nullptr;
  QLabel* LabelTankElevation = nullptr;
  TRightEdit* RightEditTankElevation = nullptr;
  QLabel* LabelElevationUnits = nullptr;
  QLabel* ImageTank1 = nullptr;
  QLabel* ImageTank1Empty = nullptr;
  QLabel* ImageTankGas1 = nullptr;
  QLabel* ImageEndPressure = nullptr;

  // Join point.
  QFrame* PanelNodeDetailJoint = nullptr;
  TRightEdit* RightEditJointElevation = nullptr;
  QLabel* LabelJointElevationUnits = nullptr;
  TRightEdit* RightEditDemandInFlow = nullptr;
  QLabel* LabelDemandInFlowUnits = nullptr;
  QPushButton* BitBtnDemandInFlow = nullptr;
  TRightEdit* RightEditDemandOutFlow = nullptr;
  QLabel* LabelDemandOutFlowUnits = nullptr;
  QPushButton* BitBtnDemandOutFlow = nullptr;

  QFrame* PanelNodeNotes = nullptr;
  QPlainTextEdit* MemoNodeNotes = nullptr;

  // Pipe.
  QFrame* PanelPipes = nullptr;
  QComboBox* ComboBoxPipeId = nullptr;
  QPushButton* BitBtnZoomToPipe = nullptr;  // beside the id list
  QLineEdit* EditPipeName = nullptr;
  TRightEdit* RightEditPipeLength = nullptr;
  QLabel* LabelPipeLengthUnits = nullptr;
  TRightEdit* RightEditPipeDiameter = nullptr;
  QLabel* LabelPipeDiameterUnits = nullptr;
  QLabel* LabelPipeSize = nullptr;
  TRightEdit* RightEditPipeRoughness = nullptr;
  QLabel* LabelPipeRoughnessUnits = nullptr;
  QLabel* LabelPipeMaterial = nullptr;
  QLabel* LabelPipeSchedule = nullptr;
  QComboBox* ComboBoxPipeColors = nullptr;
  QPlainTextEdit* MemoPipeNotes = nullptr;
  QPushButton* BitBtnPipeFittings = nullptr;
  QPushButton* BitBtnComponentPressure = nullptr;
  QPushButton* BitBtnFlowControl = nullptr;
  QPushButton* BitBtnPump = nullptr;
  QLabel* LabelInclude = nullptr;
  QCheckBox* CheckBoxCalcFittings = nullptr;
  QCheckBox* CheckBoxCalcComponentPressure = nullptr;
  QCheckBox* CheckBoxCalcFlowControl = nullptr;
  QCheckBox* CheckBoxCalcPump = nullptr;
  QPushButton* BitBtnPipeDiameter = nullptr;
  QPushButton* BitBtnPipeMaterial = nullptr;
  QPushButton* BitBtnPipePopupMenu = nullptr;
  // The pipe's state buttons: reverse, close and re-open (the last two kept
  // hidden), and the pump's delete button beside the pump.
  QPushButton* BitBtnReversePipe = nullptr;
  QPushButton* BitBtnPipeShutOff = nullptr;
  QPushButton* BitBtnPipeReOpen = nullptr;
  QPushButton* BitBtnPipeDeletePump = nullptr;
  // The default-pipe buttons: hidden, never enabled.
  QPushButton* BitBtnPipeDefaults = nullptr;
  QPushButton* BitBtnAlterDefaults = nullptr;

  // Node symbol picker.
  QFrame* PanelTankTypes = nullptr;
  QListWidget* ListBoxNodeTypes = nullptr;
  QComboBox* ComboBoxIconSize = nullptr;
  QPushButton* BitBtnNodeLiquidColor = nullptr;
  QPushButton* BitBtnSavePumpIcon = nullptr;

  // Information panel.
  QFrame* PanelResultInfo = nullptr;
  QGroupBox* GroupBoxInfo = nullptr;
  QLabel* LabelInfoTitle = nullptr;
  QLabel* LabelInfo1 = nullptr;

  QTimer* TimerNodePanelHighlight = nullptr;
  QTimer* TimerPipePanelHighlight = nullptr;
};

// The picture of one of the four node-panel pictures (tank with liquid,
// empty tank, gas tank, end pressure).
enum class TNodePanelPicture { Tank, TankEmpty, TankGas, EndPressure };

// The pictures on the pipe panel's buttons.
enum class TPipePanelGlyph { Fittings, Component, ControlValve, Pump, Reverse, ShutOff, ReOpen, DeletePump };
inline constexpr int kPipePanelGlyphSize = 16;
QIcon PipePanelGlyph(TPipePanelGlyph glyph);

// The gap between the fittings button's picture and its caption (the fitting
// count): 8 pixels, 6 above 9 fittings, 4 above 99.
int FittingsGlyphSpacing(int FittingCount);
// Gives an item button its picture, standing Spacing pixels clear of the
// caption (the style's own gap included).
void SetItemButtonGlyph(QPushButton& button, TPipePanelGlyph glyph, int Spacing);

// Builds the panels into `layout` of `panelLeft` (parents and names set);
// the handlers are wired by the panels controller.
void BuildPropertyPanelWidgets(TPropertyPanels& w, QWidget* panelLeft, QVBoxLayout* layout);

}  // namespace corvane
