#include "mainwindow/property_panels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "drawing/painter_canvas.h"
#include "engineering/constants.h"
#include "mainwindow/core/window_state.h"
#include "widgets/right_edit.h"

namespace corvane {
namespace {

template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QFrame* Panel(QWidget* parent, const char* name) {
  auto* frame = Named(new QFrame(parent), name);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setAutoFillBackground(true);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, TPainterCanvas::ToQColor(kPanelColour));
  frame->setPalette(palette);
  frame->setFocusPolicy(Qt::ClickFocus);
  return frame;
}

TRightEdit* Field(QWidget* parent, const char* name) {
  auto* edit = Named(new TRightEdit(parent), name);
  edit->setMinimumWidth(60);
  return edit;
}

// A list that shrinks with the panel instead of widening it.
QComboBox* List(QWidget* parent, const char* name) {
  auto* list = Named(new QComboBox(parent), name);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(6);
  return list;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) { return Named(new QLabel(text, parent), name); }

// The tank and end-pressure pictures of the supply panel, 60 × 72 pixels.
QPixmap NodePanelPicture(TNodePanelPicture kind) {
  QPixmap pixmap(60, 72);
  pixmap.fill(TPainterCanvas::ToQColor(kPanelColour));
  QPainter painter(&pixmap);
  TPainterCanvas canvas(painter);
  canvas.Pen.Color = 0;
  canvas.Pen.Width = 1;
  if (kind == TNodePanelPicture::EndPressure) {
    canvas.Brush.Color = 0xC0C0C0;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Ellipse(14, 20, 46, 52);
    canvas.Font.Name = "Arial";
    canvas.Font.Size = 12;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.TextOut(25, 26, "P");
    return pixmap;
  }
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Rectangle(20, 30, 49, 69);
  if (kind == TNodePanelPicture::Tank) {
    canvas.Brush.Color = 0xFF8000;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Rectangle(21, 31, 48, 68);
  } else if (kind == TNodePanelPicture::TankGas) {
    canvas.Brush.Color = 0xE0E0E0;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Rectangle(21, 31, 48, 68);
  }
  return pixmap;
}

QLabel* Picture(QWidget* parent, const char* name, TNodePanelPicture kind) {
  auto* label = Named(new QLabel(parent), name);
  label->setPixmap(NodePanelPicture(kind));
  label->setFixedSize(60, 72);
  label->hide();
  return label;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name) {
  auto* memo = Named(new QPlainTextEdit(parent), name);
  memo->setFixedHeight(44);
  memo->setContextMenuPolicy(Qt::NoContextMenu);
  return memo;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint = QString()) {
  auto* button = Named(new QPushButton(caption, parent), name);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

void BuildNodeHeader(TPropertyPanels& w, QWidget* parent, QVBoxLayout* column) {
  w.PanelNodeHeader = Panel(parent, "PanelNodeHeader");
  auto* grid = new QGridLayout(w.PanelNodeHeader);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(2);
  w.ComboBoxNodeId = List(w.PanelNodeHeader, "ComboBoxNodeId");
  grid->addWidget(w.ComboBoxNodeId, 0, 0);
  w.ComboBoxNodeType = List(w.PanelNodeHeader, "ComboBoxNodeType");
  w.ComboBoxNodeType->addItems({"Tank", "End Pressure", "Join Point"});
  grid->addWidget(w.ComboBoxNodeType, 1, 0);
  w.LabelNodeName = Label(w.PanelNodeHeader, "LabelNodeName", "Name");
  grid->addWidget(w.LabelNodeName, 2, 0);
  w.EditNodeName = Named(new QLineEdit(w.PanelNodeHeader), "EditNodeName");
  w.EditNodeName->setMaxLength(20);
  grid->addWidget(w.EditNodeName, 3, 0, 1, 2);
  w.LabelNodeType = Label(w.PanelNodeHeader, "LabelNodeType", QString());
  w.LabelNodeType->hide();
  w.PanelNodeSymbolHoverHighlightOutside = Panel(w.PanelNodeHeader, "PanelNodeSymbolHoverHighlightOutside");
  w.PanelNodeSymbolHoverHighlightOutside->setFrameShape(QFrame::NoFrame);
  w.PanelNodeSymbolHoverHighlightOutside->setFixedSize(48, 48);
  w.PanelNodeSymbolHoverHighlightOutside->setFocusPolicy(Qt::StrongFocus);
  w.PanelNodeSymbolHoverHighlightInside =
      Panel(w.PanelNodeSymbolHoverHighlightOutside, "PanelNodeSymbolHoverHighlightInside");
  w.PanelNodeSymbolHoverHighlightInside->setFrameShape(QFrame::NoFrame);
  w.PanelNodeSymbolHoverHighlightInside->setGeometry(2, 2, 44, 44);
  w.ImageNodeSymbol = Named(new QLabel(w.PanelNodeSymbolHoverHighlightInside), "ImageNodeSymbol");
  w.ImageNodeSymbol->setGeometry(2, 2, 40, 40);
  w.ImageNodeSymbol->setToolTip("Select node icon");
  w.ImageNodeSymbol->setCursor(Qt::PointingHandCursor);
  grid->addWidget(w.PanelNodeSymbolHoverHighlightOutside, 0, 1, 3, 1, Qt::AlignCenter);
  column->addWidget(w.PanelNodeHeader);
}

void BuildSupply(TPropertyPanels& w, QWidget* parent, QVBoxLayout* column) {
  w.PanelNodeDetailSupply = Panel(parent, "PanelNodeDetailSupply");
  auto* row = new QHBoxLayout(w.PanelNodeDetailSupply);
  row->setContentsMargins(4, 4, 4, 4);
  auto* fields = new QGridLayout;
  fields->setVerticalSpacing(2);
  w.LabelSurfacePressure = Label(w.PanelNodeDetailSupply, "LabelSurfacePressure", "Pressure");
  w.RightEditSurfacePressure = Field(w.PanelNodeDetailSupply, "RightEditSurfacePressure");
  w.LabelSurfacePressureUnits = Label(w.PanelNodeDetailSupply, "LabelSurfacePressureUnits", QString());
  w.LabelLiquidLevel = Label(w.PanelNodeDetailSupply, "LabelLiquidLevel", "Liquid");
  w.RightEditLiquidLevel = Field(w.PanelNodeDetailSupply, "RightEditLiquidLevel");
  w.LabelLiquidLevelUnits = Label(w.PanelNodeDetailSupply, "LabelLiquidLevelUnits", QString());
  w.LabelTankElevation = Label(w.PanelNodeDetailSupply, "LabelTankElevation", "Elevation");
  w.RightEditTankElevation = Field(w.PanelNodeDetailSupply, "RightEditTankElevation");
  w.LabelElevationUnits = Label(w.PanelNodeDetailSupply, "LabelElevationUnits", QString());
  fields->addWidget(w.LabelSurfacePressure, 0, 0, 1, 2);
  fields->addWidget(w.RightEditSurfacePressure, 1, 0);
  fields->addWidget(w.LabelSurfacePressureUnits, 1, 1);
  fields->addWidget(w.LabelLiquidLevel, 2, 0, 1, 2);
  fields->addWidget(w.RightEditLiquidLevel, 3, 0);
  fields->addWidget(w.LabelLiquidLevelUnits, 3, 1);
  fields->addWidget(w.LabelTankElevation, 4, 0, 1, 2);
  fields->addWidget(w.RightEditTankElevation, 5, 0);
  fields->addWidget(w.LabelElevationUnits, 5, 1);
  row->addLayout(fields, 1);
  auto* pictures = new QVBoxLayout;
  w.ImageTank1 = Picture(w.PanelNodeDetailSupply, "ImageTank1", TNodePanelPicture::Tank);
  w.ImageTank1Empty = Picture(w.PanelNodeDetailSupply, "ImageTank1Empty", TNodePanelPicture::TankEmpty);
  w.ImageTankGas1 = Picture(w.PanelNodeDetailSupply, "ImageTankGas1", TNodePanelPicture::TankGas);
  w.ImageEndPressure = Picture(w.PanelNodeDetailSupply, "ImageEndPressure", TNodePanelPicture::EndPressure);
  for (QLabel* p : {w.ImageTank1, w.ImageTank1Empty, w.ImageTankGas1, w.ImageEndPressure}) pictures->addWidget(p);
  pictures->addStretch(1);
  row->addLayout(pictures);
  column->addWidget(w.PanelNodeDetailSupply);
}

void BuildJoint(TPropertyPanels& w, QWidget* parent, QVBoxLayout* column) {
  w.PanelNodeDetailJoint = Panel(parent, "PanelNodeDetailJoint");
  auto* grid = new QGridLayout(w.PanelNodeDetailJoint);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(2);
  grid->addWidget(Label(w.PanelNodeDetailJoint, "LabelJointElevation", "Elevation of Join"), 0, 0, 1, 3);
  w.RightEditJointElevation = Field(w.PanelNodeDetailJoint, "RightEditJointElevation");
  w.LabelJointElevationUnits = Label(w.PanelNodeDetailJoint, "LabelJointElevationUnits", QString());
  grid->addWidget(w.RightEditJointElevation, 1, 0);
  grid->addWidget(w.LabelJointElevationUnits, 1, 1, 1, 2);
  grid->addWidget(Label(w.PanelNodeDetailJoint, "LabelDemandInFlow", "Demands In"), 2, 0, 1, 3);
  w.RightEditDemandInFlow = Field(w.PanelNodeDetailJoint, "RightEditDemandInFlow");
  w.LabelDemandInFlowUnits = Label(w.PanelNodeDetailJoint, "LabelDemandInFlowUnits", QString());
  w.BitBtnDemandInFlow = Button(w.PanelNodeDetailJoint, "BitBtnDemandInFlow", "Edit", "Set Demand In Flow");
  grid->addWidget(w.RightEditDemandInFlow, 3, 0);
  grid->addWidget(w.LabelDemandInFlowUnits, 3, 1);
  grid->addWidget(w.BitBtnDemandInFlow, 3, 2);
  grid->addWidget(Label(w.PanelNodeDetailJoint, "LabelDemandOutFlow", "Demands Out"), 4, 0, 1, 3);
  w.RightEditDemandOutFlow = Field(w.PanelNodeDetailJoint, "RightEditDemandOutFlow");
  w.LabelDemandOutFlowUnits = Label(w.PanelNodeDetailJoint, "LabelDemandOutFlowUnits", QString());
  w.BitBtnDemandOutFlow = Button(w.PanelNodeDetailJoint, "BitBtnDemandOutFlow", "Edit", "Set Demand Out Flow");
  grid->addWidget(w.RightEditDemandOutFlow, 5, 0);
  grid->addWidget(w.LabelDemandOutFlowUnits, 5, 1);
  grid->addWidget(w.BitBtnDemandOutFlow, 5, 2);
  // Demands are entered through the demands dialog only.
  for (TRightEdit* demand : {w.RightEditDemandInFlow, w.RightEditDemandOutFlow}) {
    demand->setEnabled(false);
    demand->setFocusPolicy(Qt::NoFocus);
  }
  for (QPushButton* b : {w.BitBtnDemandInFlow, w.BitBtnDemandOutFlow}) b->setFixedWidth(36);
  column->addWidget(w.PanelNodeDetailJoint);
  w.PanelNodeDetailJoint->hide();

  w.PanelNodeNotes = Panel(parent, "PanelNodeNotes");
  auto* notes = new QVBoxLayout(w.PanelNodeNotes);
  notes->setContentsMargins(4, 4, 4, 4);
  w.MemoNodeNotes = Memo(w.PanelNodeNotes, "MemoNodeNotes");
  notes->addWidget(w.MemoNodeNotes);
  column->addWidget(w.PanelNodeNotes);
}

void BuildPipe(TPropertyPanels& w, QWidget* parent, QVBoxLayout* column) {
  w.PanelPipes = Panel(parent, "PanelPipes");
  auto* grid = new QGridLayout(w.PanelPipes);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(2);
  int r = 0;
  w.ComboBoxPipeId = List(w.PanelPipes, "ComboBoxPipeId");
  grid->addWidget(w.ComboBoxPipeId, r++, 0, 1, 3);
  w.EditPipeName = Named(new QLineEdit(w.PanelPipes), "EditPipeName");
  w.EditPipeName->setMaxLength(20);
  grid->addWidget(w.EditPipeName, r++, 0, 1, 3);
  // Each field under its caption, its unit beside it.
  auto addField = [&](const char* caption, const char* labelName, TRightEdit*& field, const char* fieldName,
                      QLabel*& units, const char* unitsName) {
    grid->addWidget(Label(w.PanelPipes, labelName, caption), r++, 0, 1, 3);
    field = Field(w.PanelPipes, fieldName);
    grid->addWidget(field, r, 0, 1, 2);
    units = Label(w.PanelPipes, unitsName, QString());
    grid->addWidget(units, r++, 2);
  };
  addField("Length", "LabelPipeLength", w.RightEditPipeLength, "RightEditPipeLength", w.LabelPipeLengthUnits,
           "LabelPipeLengthUnits");
  addField("Diameter", "LabelPipeDiameter", w.RightEditPipeDiameter, "RightEditPipeDiameter", w.LabelPipeDiameterUnits,
           "LabelPipeDiameterUnits");
  w.LabelPipeSize = Label(w.PanelPipes, "LabelPipeSize", QString());
  grid->addWidget(w.LabelPipeSize, r++, 0, 1, 3);
  addField("Roughness", "LabelPipeRoughness", w.RightEditPipeRoughness, "RightEditPipeRoughness",
           w.LabelPipeRoughnessUnits, "LabelPipeRoughnessUnits");
  w.LabelPipeMaterial = Label(w.PanelPipes, "LabelPipeMaterial", QString());
  grid->addWidget(w.LabelPipeMaterial, r++, 0, 1, 3);
  w.LabelPipeSchedule = Label(w.PanelPipes, "LabelPipeSchedule", QString());
  grid->addWidget(w.LabelPipeSchedule, r++, 0, 1, 3);
  w.BitBtnPipeDiameter = Button(w.PanelPipes, "BitBtnPipeDiameter", "Change Diameter");
  w.BitBtnPipeMaterial = Button(w.PanelPipes, "BitBtnPipeMaterial", "Change Material");
  grid->addWidget(w.BitBtnPipeDiameter, r++, 0, 1, 3);
  grid->addWidget(w.BitBtnPipeMaterial, r++, 0, 1, 3);
  w.ComboBoxPipeColors = List(w.PanelPipes, "ComboBoxPipeColors");
  // Its 18 entries and their drawing are the pipe commands' list.
  w.ComboBoxPipeColors->setMinimumContentsLength(4);
  grid->addWidget(w.ComboBoxPipeColors, r++, 0, 1, 3);
  w.LabelInclude = Label(w.PanelPipes, "LabelInclude", "Include");
  grid->addWidget(w.LabelInclude, r++, 0, 1, 3, Qt::AlignRight);
  // The buttons' captions are the item counts; their hints name them.
  auto addItem = [&](QPushButton*& button, const char* name, const char* hint, QCheckBox*& box, const char* boxName,
                     const char* item) {
    button = Button(w.PanelPipes, name, "0", hint);
    box = Named(new QCheckBox(w.PanelPipes), boxName);
    grid->addWidget(Label(w.PanelPipes, "", item), r, 0);
    grid->addWidget(button, r, 1);
    grid->addWidget(box, r++, 2);
  };
  addItem(w.BitBtnPipeFittings, "BitBtnPipeFittings", "Add / Edit Fittings", w.CheckBoxCalcFittings,
          "CheckBoxCalcFittings", "Fittings");
  addItem(w.BitBtnComponentPressure, "BitBtnComponentPressure", "Add / Edit Component ",
          w.CheckBoxCalcComponentPressure, "CheckBoxCalcComponentPressure", "Component");
  addItem(w.BitBtnFlowControl, "BitBtnFlowControl", "Add / Edit Control Valve (FCV,PRV or BPV)",
          w.CheckBoxCalcFlowControl, "CheckBoxCalcFlowControl", "Control Valve");
  addItem(w.BitBtnPump, "BitBtnPump", "Add / Edit Pump ", w.CheckBoxCalcPump, "CheckBoxCalcPump", "Pump");
  for (QPushButton* b : {w.BitBtnPipeFittings, w.BitBtnComponentPressure, w.BitBtnFlowControl, w.BitBtnPump})
    b->setFixedWidth(40);
  w.MemoPipeNotes = Memo(w.PanelPipes, "MemoPipeNotes");
  grid->addWidget(w.MemoPipeNotes, r++, 0, 1, 3);
  w.BitBtnPipePopupMenu = Button(w.PanelPipes, "BitBtnPipePopupMenu", "More...");
  grid->addWidget(w.BitBtnPipePopupMenu, r++, 0, 1, 3);
  column->addWidget(w.PanelPipes);
}

void BuildPicker(TPropertyPanels& w, QWidget* panelLeft) {
  w.PanelTankTypes = Named(new QFrame(panelLeft->window()), "PanelTankTypes");
  w.PanelTankTypes->setFrameShape(QFrame::Box);
  w.PanelTankTypes->setAutoFillBackground(true);
  QPalette yellow = w.PanelTankTypes->palette();
  yellow.setColor(QPalette::Window, TPainterCanvas::ToQColor(0x80FFFF));
  w.PanelTankTypes->setPalette(yellow);
  auto* column = new QVBoxLayout(w.PanelTankTypes);
  w.ListBoxNodeTypes = Named(new QListWidget(w.PanelTankTypes), "ListBoxNodeTypes");
  w.ListBoxNodeTypes->setIconSize(QSize(60, 40));
  w.ListBoxNodeTypes->setFixedSize(84, 220);
  column->addWidget(w.ListBoxNodeTypes);
  w.ComboBoxIconSize = List(w.PanelTankTypes, "ComboBoxIconSize");
  w.ComboBoxIconSize->addItems({"100%", "150%", "200%", "250%", "300%", "400%"});
  column->addWidget(w.ComboBoxIconSize);
  w.BitBtnNodeLiquidColor = Button(w.PanelTankTypes, "BitBtnNodeLiquidColor", "Liquid Colour");
  column->addWidget(w.BitBtnNodeLiquidColor);
  auto* caption = Label(w.PanelTankTypes, "LabelIconReference", "Icon is for visual reference only");
  caption->setWordWrap(true);
  column->addWidget(caption);
  w.BitBtnSavePumpIcon = Button(w.PanelTankTypes, "BitBtnSavePumpIcon", "Save Icon");
  column->addWidget(w.BitBtnSavePumpIcon);
  w.PanelTankTypes->adjustSize();
  w.PanelTankTypes->hide();
}

}  // namespace

void BuildPropertyPanelWidgets(TPropertyPanels& w, QWidget* panelLeft, QVBoxLayout* layout) {
  w.LeftPanel1 = panelLeft;
  w.TabControlLeftMenu = Named(new QTabBar(panelLeft), "TabControlLeftMenu");
  w.TabControlLeftMenu->addTab("Nodes");
  w.TabControlLeftMenu->addTab("Pipes");
  w.TabControlLeftMenu->setExpanding(true);
  layout->addWidget(w.TabControlLeftMenu);

  auto* scroll = Named(new QScrollArea(panelLeft), "ScrollBoxPanels");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget(scroll);
  inner->setObjectName("PanelPropertyPanels");
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  BuildNodeHeader(w, inner, column);
  BuildSupply(w, inner, column);
  BuildJoint(w, inner, column);
  BuildPipe(w, inner, column);
  column->addStretch(1);
  scroll->setWidget(inner);
  layout->addWidget(scroll, 1);
  BuildPicker(w, panelLeft);

  w.TimerNodePanelHighlight = Named(new QTimer(panelLeft), "TimerNodePanelHighlight");
  w.TimerNodePanelHighlight->setSingleShot(true);
  w.TimerPipePanelHighlight = Named(new QTimer(panelLeft), "TimerPipePanelHighlight");
  w.TimerPipePanelHighlight->setSingleShot(true);
}

}  // namespace corvane
