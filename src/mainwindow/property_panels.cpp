/*
 * Builds the controls of the left-hand property panel and the small signs on their buttons.
 * BuildPropertyPanelWidgets is the entry: it makes the tab bar and a scroll area, has one helper
 * after another append its panels to a shared column, and then makes the floating icon picker. The
 * helpers store the controls in the TPropertyPanels they are given, while Qt's parent widgets own
 * them, so those pointers last only as long as the parents. No signals are connected here. The
 * glyph functions also serve later changes, when an item count on a button grows and its sign must
 * move closer.
 */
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
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/painter_canvas.h"
#include "engineering/constants.h"
#include "mainwindow/core/window_state.h"
#include "mainwindow/toolbar_art.h"
#include "widgets/form_builders.h"
#include "widgets/right_edit.h"
#include "widgets/scroll_wheel_guard.h"

namespace corvane {
namespace {

// The background is filled explicitly because a Qt child widget otherwise lets its parent show
// through, and the palette colour would not be seen. Click focus lets a click on bare panel take
// the keyboard focus from an edit field, which makes a line edit finish its editing.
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
  auto* edit = NumericField(parent, name);
  edit->setMinimumWidth(52);
  return edit;
}

// A list that shrinks with the panel instead of widening it.
QComboBox* List(QWidget* parent, const char* name) {
  auto* list = Named(new QComboBox(parent), name);
  // With this policy the size hint comes from the minimum contents length, here 6 characters and
  // an icon, and not from the longest entry. A long id therefore cannot push the panel wider than
  // its scroll area, which has no horizontal scroll bar.
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(6);
  return list;
}

// The tank and end-pressure pictures of the supply panel, 60 × 72 pixels.
QPixmap NodePanelPicture(TNodePanelPicture kind) {
  QPixmap pixmap(60, 72);
  // A new pixmap has undefined contents, so it is filled before anything is drawn; the panel's own
  // colour makes the picture blend into its surroundings.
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
  // The tank is drawn as an outline first, and a filled rectangle one pixel further in follows for
  // the liquid and gas kinds: 20, 30, 49, 69 becomes 21, 31, 48, 68. TankEmpty matches neither
  // branch below and keeps the bare outline.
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
  // Pictures start hidden. A hidden widget takes no room in a Qt layout, so several can share one
  // column and the one that is shown moves to the top.
  label->hide();
  return label;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name, const QString& placeholder) {
  auto* memo = Named(new QPlainTextEdit(parent), name);
  memo->setFixedHeight(44);
  // With this policy Qt shows no context menu for the memo and leaves the right click to the
  // parent widget.
  memo->setContextMenuPolicy(Qt::NoContextMenu);
  memo->setPlaceholderText(placeholder);
  return memo;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint = QString()) {
  auto* button = NamedButton(parent, name, caption);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

// A magnifier beside an id list: the view brought to the item chosen there.
QPushButton* ZoomButton(QWidget* parent, const char* name, const QString& hint) {
  // The button has no caption, so the hint is the only text that tells the user what it does.
  QPushButton* button = Button(parent, name, QString(), hint);
  button->setIcon(ToolBarIcon(TToolBarArt::ZoomToItem));
  button->setFixedSize(24, 24);
  return button;
}

// QColor takes red, green and blue in that order: a dark blue for lines and closed valves, an
// orange for filled parts. Canvas colours elsewhere in these panels are single numbers that go
// through ToQColor instead.
const QColor kGlyphInk(0x1F, 0x4E, 0x79);
const QColor kGlyphFill(0xFF, 0x80, 0x00);

// The item's sign in a 16 × 16 square, drawn the way the drawing shows it on
// a pipe: a length of pipe through an elbow, a box, a valve or a pump.
void DrawGlyph(QPainter& p, TPipePanelGlyph glyph) {
  const QPen ink(kGlyphInk, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(ink);
  // The outline crosses itself at the centre (8, 8), which makes two triangles tip to tip out of
  // one path. The order of the points matters: going round the corners in turn would give a plain
  // rectangle. A closed valve is filled with ink, an open one with white.
  auto valve = [&p](bool closed) {
    QPainterPath bowTie;
    bowTie.moveTo(2, 4);
    bowTie.lineTo(14, 12);
    bowTie.lineTo(14, 4);
    bowTie.lineTo(2, 12);
    bowTie.closeSubpath();
    p.setBrush(closed ? QBrush(kGlyphInk) : QBrush(Qt::white));
    p.drawPath(bowTie);
  };
  // A circle of radius 5.5 around (8, 8) with an arrow pointing right. It is shared by the pump
  // sign and the delete sign, so a change here alters both.
  auto pump = [&p] {
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    p.setBrush(kGlyphFill);
    QPainterPath arrow;
    arrow.moveTo(6, 5);
    arrow.lineTo(11.5, 8);
    arrow.lineTo(6, 11);
    arrow.closeSubpath();
    p.drawPath(arrow);
  };
  switch (glyph) {
    case TPipePanelGlyph::Fittings: {
      QPainterPath elbow;
      elbow.moveTo(1, 5);
      elbow.lineTo(7, 5);
      elbow.quadTo(11, 5, 11, 9);
      elbow.lineTo(11, 15);
      // The elbow is the pipe itself, so it replaces the thin ink pen with one 3 wide. The curve
      // runs from (7, 5) to (11, 9) with its control point at the corner (11, 5), and no brush is
      // set because drawPath would also fill an open path.
      p.setPen(QPen(kGlyphInk, 3, Qt::SolidLine, Qt::FlatCap));
      p.setBrush(Qt::NoBrush);
      p.drawPath(elbow);
      break;
    }
    case TPipePanelGlyph::Component:
      // The pipe goes first and the filled box over it, so that the line shows only on either side
      // of the box, 4 units each way.
      p.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
      p.setBrush(kGlyphFill);
      p.drawRect(QRectF(4.5, 3.5, 7, 9));
      break;
    case TPipePanelGlyph::ControlValve:
      valve(false);
      // The stem rises from the middle of the valve to a short bar on top. Without the two lines
      // this sign would be the same as the one for re-opening a pipe.
      p.drawLine(QPointF(8, 8), QPointF(8, 1));
      p.drawLine(QPointF(5, 1), QPointF(11, 1));
      break;
    case TPipePanelGlyph::Pump:
      pump();
      break;
    case TPipePanelGlyph::Reverse: {
      // One arrow each way.
      p.setBrush(kGlyphInk);
      p.drawLine(QPointF(1.5, 5), QPointF(12, 5));
      p.drawPolygon(QPolygonF({QPointF(11, 2), QPointF(15, 5), QPointF(11, 8)}));
      p.drawLine(QPointF(4, 11), QPointF(14.5, 11));
      p.drawPolygon(QPolygonF({QPointF(5, 8), QPointF(1, 11), QPointF(5, 14)}));
      break;
    }
    case TPipePanelGlyph::ShutOff:
      valve(true);
      break;
    case TPipePanelGlyph::ReOpen:
      valve(false);
      break;
    case TPipePanelGlyph::DeletePump:
      pump();
      // The red cross is drawn after the pump so that it lies on top; in the other order the white
      // circle would cover most of it.
      p.setPen(QPen(QColor(0xC0, 0x00, 0x00), 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(2, 2), QPointF(14, 14));
      p.drawLine(QPointF(14, 2), QPointF(2, 14));
      break;
  }
}

// The style sets its own gap between a button's picture and its caption.
constexpr int kStyleIconGap = 4;

// Lays out two columns: the id list with its zoom button, the type list and the name caption on
// the left, the node symbol across those three rows on the right, and the name field below over
// the full width. Layouts made without a parent get their owner when they are added to the grid.
void BuildNodeHeader(TPropertyPanels& w, QWidget* parent, QVBoxLayout* column) {
  w.PanelNodeHeader = Panel(parent, "PanelNodeHeader");
  auto* grid = new QGridLayout(w.PanelNodeHeader);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(2);
  w.ComboBoxNodeId = List(w.PanelNodeHeader, "ComboBoxNodeId");
  // Narrower at its least than the other lists: its zoom button and the
  // node's symbol stand beside it.
  w.ComboBoxNodeId->setMinimumContentsLength(4);
  auto* idRow = new QHBoxLayout;
  idRow->setSpacing(3);
  idRow->addWidget(w.ComboBoxNodeId, 1);
  w.BitBtnZoomToNode = ZoomButton(w.PanelNodeHeader, "BitBtnZoomToNode", "Zoom to selected node");
  idRow->addWidget(w.BitBtnZoomToNode);
  grid->addLayout(idRow, 0, 0);
  w.ComboBoxNodeType = List(w.PanelNodeHeader, "ComboBoxNodeType");
  // The order fixes the entry indexes: 0 for Tank, 1 for End Pressure, 2 for Join Point. Code that
  // selects a type by index depends on it.
  w.ComboBoxNodeType->addItems({"Tank", "End Pressure", "Join Point"});
  grid->addWidget(w.ComboBoxNodeType, 1, 0);
  w.LabelNodeName = NamedLabel(w.PanelNodeHeader, "LabelNodeName", "Name");
  grid->addWidget(w.LabelNodeName, 2, 0);
  w.EditNodeName = Named(new QLineEdit(w.PanelNodeHeader), "EditNodeName");
  grid->addWidget(w.EditNodeName, 3, 0, 1, 2);
  w.LabelNodeType = NamedLabel(w.PanelNodeHeader, "LabelNodeType", QString());
  w.LabelNodeType->hide();
  // Three nested squares make the highlight: 48 pixels outside, 44 inside it at offset 2, and the
  // 40 pixel symbol at offset 2 again. Colouring a frame therefore shows as a ring 2 pixels wide.
  // The inner two are placed by fixed geometry and not by a layout, so the sizes must be changed
  // together.
  w.PanelNodeSymbolHoverHighlightOutside = Panel(w.PanelNodeHeader, "PanelNodeSymbolHoverHighlightOutside");
  w.PanelNodeSymbolHoverHighlightOutside->setFrameShape(QFrame::NoFrame);
  w.PanelNodeSymbolHoverHighlightOutside->setFixedSize(48, 48);
  // Replaces the click focus that Panel sets, so the symbol can also be reached with the Tab key.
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
  w.LabelSurfacePressure = NamedLabel(w.PanelNodeDetailSupply, "LabelSurfacePressure", "Pressure");
  w.RightEditSurfacePressure = Field(w.PanelNodeDetailSupply, "RightEditSurfacePressure");
  w.LabelSurfacePressureUnits = NamedLabel(w.PanelNodeDetailSupply, "LabelSurfacePressureUnits", QString());
  w.LabelLiquidLevel = NamedLabel(w.PanelNodeDetailSupply, "LabelLiquidLevel", "Liquid");
  w.RightEditLiquidLevel = Field(w.PanelNodeDetailSupply, "RightEditLiquidLevel");
  w.LabelLiquidLevelUnits = NamedLabel(w.PanelNodeDetailSupply, "LabelLiquidLevelUnits", QString());
  w.LabelTankElevation = NamedLabel(w.PanelNodeDetailSupply, "LabelTankElevation", "Elevation");
  w.RightEditTankElevation = Field(w.PanelNodeDetailSupply, "RightEditTankElevation");
  w.LabelElevationUnits = NamedLabel(w.PanelNodeDetailSupply, "LabelElevationUnits", QString());
  // Captions take the even rows over both columns, and each field stands in the odd row below with
  // its unit beside it. The unit labels start without text.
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
  // All four pictures share one column and are hidden at this point. The stretch after them keeps
  // a shown picture at the top instead of centring it against the fields.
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
  grid->addWidget(NamedLabel(w.PanelNodeDetailJoint, "LabelJointElevation", "Elevation of Join"), 0, 0, 1, 3);
  w.RightEditJointElevation = Field(w.PanelNodeDetailJoint, "RightEditJointElevation");
  w.LabelJointElevationUnits = NamedLabel(w.PanelNodeDetailJoint, "LabelJointElevationUnits", QString());
  grid->addWidget(w.RightEditJointElevation, 1, 0);
  // The elevation has no Edit button, so its unit takes the third column too; the demand rows
  // below use that column for their buttons.
  grid->addWidget(w.LabelJointElevationUnits, 1, 1, 1, 2);
  grid->addWidget(NamedLabel(w.PanelNodeDetailJoint, "LabelDemandInFlow", "Demands In"), 2, 0, 1, 3);
  w.RightEditDemandInFlow = Field(w.PanelNodeDetailJoint, "RightEditDemandInFlow");
  w.LabelDemandInFlowUnits = NamedLabel(w.PanelNodeDetailJoint, "LabelDemandInFlowUnits", QString());
  w.BitBtnDemandInFlow = Button(w.PanelNodeDetailJoint, "BitBtnDemandInFlow", "Edit", "Set Demand In Flow");
  grid->addWidget(w.RightEditDemandInFlow, 3, 0);
  grid->addWidget(w.LabelDemandInFlowUnits, 3, 1);
  grid->addWidget(w.BitBtnDemandInFlow, 3, 2);
  grid->addWidget(NamedLabel(w.PanelNodeDetailJoint, "LabelDemandOutFlow", "Demands Out"), 4, 0, 1, 3);
  w.RightEditDemandOutFlow = Field(w.PanelNodeDetailJoint, "RightEditDemandOutFlow");
  w.LabelDemandOutFlowUnits = NamedLabel(w.PanelNodeDetailJoint, "LabelDemandOutFlowUnits", QString());
  w.BitBtnDemandOutFlow = Button(w.PanelNodeDetailJoint, "BitBtnDemandOutFlow", "Edit", "Set Demand Out Flow");
  grid->addWidget(w.RightEditDemandOutFlow, 5, 0);
  grid->addWidget(w.LabelDemandOutFlowUnits, 5, 1);
  grid->addWidget(w.BitBtnDemandOutFlow, 5, 2);
  // Demands are entered through the demands dialog only.
  for (TRightEdit* demand : {w.RightEditDemandInFlow, w.RightEditDemandOutFlow}) {
    demand->setEnabled(false);
    // A disabled field takes no focus anyway, but this setting also keeps Tab and clicks out
    // should the field be enabled later.
    demand->setFocusPolicy(Qt::NoFocus);
  }
  for (QPushButton* b : {w.BitBtnDemandInFlow, w.BitBtnDemandOutFlow}) b->setFixedWidth(36);
  column->addWidget(w.PanelNodeDetailJoint);
  // Only the join's panel is hidden here, so the supply panel is the one visible until the two are
  // switched. They are neighbours in the column, and hiding one lets the other take its place.
  w.PanelNodeDetailJoint->hide();

  // The notes have a panel of their own below both detail panels, so they stay in place whichever
  // of the two is shown.
  w.PanelNodeNotes = Panel(parent, "PanelNodeNotes");
  auto* notes = new QVBoxLayout(w.PanelNodeNotes);
  notes->setContentsMargins(4, 4, 4, 4);
  w.MemoNodeNotes = Memo(w.PanelNodeNotes, "MemoNodeNotes", "Node notes");
  notes->addWidget(w.MemoNodeNotes);
  column->addWidget(w.PanelNodeNotes);
}

void BuildPipe(TPropertyPanels& w, QWidget* parent, QVBoxLayout* column) {
  w.PanelPipes = Panel(parent, "PanelPipes");
  auto* grid = new QGridLayout(w.PanelPipes);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(2);
  // Counts the grid rows as the controls are added, so the order of the statements is the order on
  // screen. It also sets the order for the Tab key, which in Qt follows the creation of the
  // widgets unless it is changed. A control put in between moves the later ones down without
  // renumbering.
  int r = 0;
  w.ComboBoxPipeId = List(w.PanelPipes, "ComboBoxPipeId");
  auto* idRow = new QHBoxLayout;
  idRow->setSpacing(3);
  idRow->addWidget(w.ComboBoxPipeId, 1);
  w.BitBtnZoomToPipe = ZoomButton(w.PanelPipes, "BitBtnZoomToPipe", "Zoom to selected pipe");
  idRow->addWidget(w.BitBtnZoomToPipe);
  grid->addLayout(idRow, r, 0, 1, 3);
  // Beside the id list: reverse the pipe; close and re-open stand in the
  // same place and stay hidden (the pipe menu and the open/close tool do it).
  auto stateButton = [&](const char* name, TPipePanelGlyph glyph, const char* hint) {
    QPushButton* button = Button(w.PanelPipes, name, QString(), hint);
    button->setIcon(PipePanelGlyph(glyph));
    button->setFixedSize(24, 24);
    idRow->addWidget(button);
    return button;
  };
  w.BitBtnPipeShutOff = stateButton("BitBtnPipeShutOff", TPipePanelGlyph::ShutOff, "Close the pipe (shut off)");
  w.BitBtnPipeReOpen = stateButton("BitBtnPipeReOpen", TPipePanelGlyph::ReOpen, "Re-open the closed pipe");
  w.BitBtnPipeShutOff->hide();
  w.BitBtnPipeReOpen->hide();
  w.BitBtnReversePipe = stateButton("BitBtnReversePipe", TPipePanelGlyph::Reverse,
                                    "Reverse Pipe direction: its start and end nodes swap");
  // The id row used r without advancing it, so the step is made here; the name field then lands on
  // row 1.
  ++r;
  w.EditPipeName = Named(new QLineEdit(w.PanelPipes), "EditPipeName");
  grid->addWidget(w.EditPipeName, r++, 0, 1, 3);
  // Each field under its caption, its unit beside it.
  auto addField = [&](const char* caption, const char* labelName, TRightEdit*& field, const char* fieldName,
                      QLabel*& units, const char* unitsName) {
    grid->addWidget(NamedLabel(w.PanelPipes, labelName, caption), r++, 0, 1, 3);
    field = Field(w.PanelPipes, fieldName);
    grid->addWidget(field, r, 0, 1, 2);
    units = NamedLabel(w.PanelPipes, unitsName, QString());
    grid->addWidget(units, r++, 2);
  };
  addField("Length", "LabelPipeLength", w.RightEditPipeLength, "RightEditPipeLength", w.LabelPipeLengthUnits,
           "LabelPipeLengthUnits");
  addField("Diameter", "LabelPipeDiameter", w.RightEditPipeDiameter, "RightEditPipeDiameter", w.LabelPipeDiameterUnits,
           "LabelPipeDiameterUnits");
  w.LabelPipeSize = NamedLabel(w.PanelPipes, "LabelPipeSize", QString());
  grid->addWidget(w.LabelPipeSize, r++, 0, 1, 3);
  addField("Roughness", "LabelPipeRoughness", w.RightEditPipeRoughness, "RightEditPipeRoughness",
           w.LabelPipeRoughnessUnits, "LabelPipeRoughnessUnits");
  w.LabelPipeMaterial = NamedLabel(w.PanelPipes, "LabelPipeMaterial", QString());
  grid->addWidget(w.LabelPipeMaterial, r++, 0, 1, 3);
  w.LabelPipeSchedule = NamedLabel(w.PanelPipes, "LabelPipeSchedule", QString());
  grid->addWidget(w.LabelPipeSchedule, r++, 0, 1, 3);
  w.BitBtnPipeDiameter = Button(w.PanelPipes, "BitBtnPipeDiameter", "Change Diameter");
  w.BitBtnPipeMaterial = Button(w.PanelPipes, "BitBtnPipeMaterial", "Change Material");
  grid->addWidget(w.BitBtnPipeDiameter, r++, 0, 1, 3);
  grid->addWidget(w.BitBtnPipeMaterial, r++, 0, 1, 3);
  w.ComboBoxPipeColors = List(w.PanelPipes, "ComboBoxPipeColors");
  // Its 18 entries and their drawing are the pipe commands' list.
  w.ComboBoxPipeColors->setMinimumContentsLength(4);
  grid->addWidget(w.ComboBoxPipeColors, r++, 0, 1, 3);
  // Hidden: the include boxes carry their meaning in their hints.
  w.LabelInclude = NamedLabel(w.PanelPipes, "LabelInclude", "Include");
  w.LabelInclude->hide();
  grid->addWidget(w.LabelInclude, r++, 0, 1, 3, Qt::AlignRight);
  // The buttons' captions are the item counts; their hints name them.
  auto addItem = [&](QPushButton*& button, const char* name, const char* hint, QCheckBox*& box, const char* boxName,
                     const char* item, TPipePanelGlyph glyph, const char* boxHint) {
    button = Button(w.PanelPipes, name, "0", hint);
    // A gap of 8 suits the single digit the button starts with, the same value
    // FittingsGlyphSpacing gives for counts up to 9.
    SetItemButtonGlyph(*button, glyph, 8);
    box = Named(new QCheckBox(w.PanelPipes), boxName);
    box->setToolTip(boxHint);
    auto* label = new QHBoxLayout;
    label->addWidget(NamedLabel(w.PanelPipes, "", item));
    // Pushes the name to the left. Whatever is added to this layout afterwards stands at its right
    // end, next to the count button.
    label->addStretch(1);
    grid->addLayout(label, r, 0);
    grid->addWidget(button, r, 1);
    grid->addWidget(box, r++, 2);
    return label;
  };
  addItem(w.BitBtnPipeFittings, "BitBtnPipeFittings", "Add / Edit Fittings", w.CheckBoxCalcFittings,
          "CheckBoxCalcFittings", "Fittings", TPipePanelGlyph::Fittings, "Include the fittings in the calculation");
  addItem(w.BitBtnComponentPressure, "BitBtnComponentPressure", "Add / Edit Component ",
          w.CheckBoxCalcComponentPressure, "CheckBoxCalcComponentPressure", "Component", TPipePanelGlyph::Component,
          "Include the component in the calculation");
  addItem(w.BitBtnFlowControl, "BitBtnFlowControl", "Add / Edit Control Valve (FCV,PRV or BPV)",
          w.CheckBoxCalcFlowControl, "CheckBoxCalcFlowControl", "Control Valve", TPipePanelGlyph::ControlValve,
          "Include the control valve in the calculation");
  QHBoxLayout* pumpLabel =
      addItem(w.BitBtnPump, "BitBtnPump", "Add / Edit Pump ", w.CheckBoxCalcPump, "CheckBoxCalcPump", "Pump",
              TPipePanelGlyph::Pump, "Include the pump in the calculation");
  // The same fixed width on each keeps the column still when a count gains digits.
  for (QPushButton* b : {w.BitBtnPipeFittings, w.BitBtnComponentPressure, w.BitBtnFlowControl, w.BitBtnPump})
    b->setFixedWidth(50);
  w.BitBtnPipeDeletePump = Button(w.PanelPipes, "BitBtnPipeDeletePump", QString(), "Delete the pump from this pipe");
  w.BitBtnPipeDeletePump->setIcon(PipePanelGlyph(TPipePanelGlyph::DeletePump));
  w.BitBtnPipeDeletePump->setFixedSize(24, 24);
  // The pump's delete button between its name and its button.
  pumpLabel->addWidget(w.BitBtnPipeDeletePump);
  w.MemoPipeNotes = Memo(w.PanelPipes, "MemoPipeNotes", "Pipe notes");
  grid->addWidget(w.MemoPipeNotes, r++, 0, 1, 3);
  w.BitBtnPipePopupMenu = Button(w.PanelPipes, "BitBtnPipePopupMenu", "More...");
  grid->addWidget(w.BitBtnPipePopupMenu, r++, 0, 1, 3);
  w.BitBtnPipeDefaults =
      Button(w.PanelPipes, "BitBtnPipeDefaults", "Set as Default Pipe", "Default to these values when adding pipes");
  w.BitBtnAlterDefaults = Button(w.PanelPipes, "BitBtnAlterDefaults", "Default Pipe Data");
  for (QPushButton* b : {w.BitBtnPipeDefaults, w.BitBtnAlterDefaults}) {
    b->setEnabled(false);
    b->hide();
  }
  column->addWidget(w.PanelPipes);
}

void BuildPicker(TPropertyPanels& w, QWidget* panelLeft) {
  // The parent is the top-level window, not the left panel, so the picker can extend over the rest
  // of the window without being clipped. The left panel must already be inside its window when
  // this runs: window() returns the topmost widget at that moment, which for a panel without a
  // parent is the panel itself.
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
  // The steps are not even: index 4 is 300% and index 5 is 400%. A factor must come from the entry
  // or a table, not from a formula on the index.
  w.ComboBoxIconSize->addItems({"100%", "150%", "200%", "250%", "300%", "400%"});
  column->addWidget(w.ComboBoxIconSize);
  w.BitBtnNodeLiquidColor = Button(w.PanelTankTypes, "BitBtnNodeLiquidColor", "Liquid Colour");
  column->addWidget(w.BitBtnNodeLiquidColor);
  auto* caption = NamedLabel(w.PanelTankTypes, "LabelIconReference", "Icon is for visual reference only");
  caption->setWordWrap(true);
  column->addWidget(caption);
  w.BitBtnSavePumpIcon = Button(w.PanelTankTypes, "BitBtnSavePumpIcon", "Save Icon");
  column->addWidget(w.BitBtnSavePumpIcon);
  // No layout of the window manages the picker, so it has to be sized here, after the last control
  // has been added.
  w.PanelTankTypes->adjustSize();
  w.PanelTankTypes->hide();
}

}  // namespace

// Draws the sign on a clear square and ends the painter before the pixmap goes to the icon, so the
// icon takes a finished picture. The drawing is not scaled: a larger kPipePanelGlyphSize would add
// clear space at the right and bottom, not a bigger sign.
QIcon PipePanelGlyph(TPipePanelGlyph glyph) {
  QPixmap pixmap(kPipePanelGlyphSize, kPipePanelGlyphSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawGlyph(painter, glyph);
  painter.end();
  return QIcon(pixmap);
}

// Longer counts get a smaller gap so that sign and digits fit the fixed button width: 9 gives 8,
// 10 and 99 give 6, 100 gives 4.
int FittingsGlyphSpacing(int FittingCount) {
  if (FittingCount > 99) return 4;
  if (FittingCount > 9) return 6;
  return 8;
}

void SetItemButtonGlyph(QPushButton& button, TPipePanelGlyph glyph, int Spacing) {
  // The picture with clear pixels on its right, so that the caption stands
  // Spacing pixels away from the sign.
  const int pad = std::max(0, Spacing - kStyleIconGap);
  QPixmap pixmap(kPipePanelGlyphSize + pad, kPipePanelGlyphSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawGlyph(painter, glyph);
  painter.end();
  button.setIcon(QIcon(pixmap));
  // Without this the button would shrink the widened picture to its default icon size.
  button.setIconSize(pixmap.size());
  // Keeps the spacing that was asked for, readable from the button; the pixmap only holds what
  // remains after the style's gap.
  button.setProperty("glyphSpacing", Spacing);
}

void BuildPropertyPanelWidgets(TPropertyPanels& w, QWidget* panelLeft, QVBoxLayout* layout) {
  w.LeftPanel1 = panelLeft;
  w.TabControlLeftMenu = Named(new QTabBar(panelLeft), "TabControlLeftMenu");
  // The tab bar has no pages of its own: choosing a tab shows or hides nothing by itself, since
  // the node and pipe panels all stand in the one column below. Nodes is index 0, Pipes index 1.
  w.TabControlLeftMenu->addTab("Nodes");
  w.TabControlLeftMenu->addTab("Pipes");
  w.TabControlLeftMenu->setExpanding(true);
  layout->addWidget(w.TabControlLeftMenu);

  auto* scroll = Named(new QScrollArea(panelLeft), "ScrollBoxPanels");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The contents follow the width of the scroll area and cannot be scrolled sideways, so a control
  // with a wide minimum would be cut off at the right.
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
  // Takes up the spare height, so the panels stay at the top at their natural size instead of
  // spreading out.
  column->addStretch(1);
  // Called once the column holds its panels; the scroll area owns the inner widget from here on.
  scroll->setWidget(inner);
  ScrollWheelOverControlsScrollsArea(*scroll);
  layout->addWidget(scroll, 1);
  BuildPicker(w, panelLeft);

  w.TimerNodePanelHighlight = Named(new QTimer(panelLeft), "TimerNodePanelHighlight");
  // A single-shot timer fires once for each start and has to be started again for the next
  // highlight. Neither timer is started here or given an interval.
  w.TimerNodePanelHighlight->setSingleShot(true);
  w.TimerPipePanelHighlight = Named(new QTimer(panelLeft), "TimerPipePanelHighlight");
  w.TimerPipePanelHighlight->setSingleShot(true);
}

}  // namespace corvane
