/*
 * Builds the small panels laid over the main window: two movable results keys, the progress panel
 * of a solve, the red band for an invalid solution and the hint beside a button. The constructors
 * place their children at fixed pixel positions and end hidden, so the owner decides when a panel
 * shows. The two keys share a drag base that watches mouse events on child labels through event
 * filters; their own filters run the base first, then report clicks through the OnKeyClick
 * callback. The hint uses the same filter technique to follow its button when that moves or
 * changes size.
 */
#include "mainwindow/calculate_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "drawing/painter_canvas.h"
#include "widgets/form_builders.h"

namespace corvane {
namespace {

QColor WidgetColour(TColor c) { return TPainterCanvas::ToQColor(c); }

// Paints the background through the palette's Window role. Auto-fill has to be on, because a plain
// child widget otherwise lets its parent show through and the colour would not appear.
void Fill(QWidget* widget, const QColor& colour) {
  widget->setAutoFillBackground(true);
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, colour);
  widget->setPalette(p);
}

QPushButton* CalculateButton(QWidget* parent, const char* name, const QString& text, QRect geometry,
                             const QString& hint) {
  auto* button = NamedButton(parent, name, text, geometry);
  button->setToolTip(hint);
  // Clicking the button leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// The key panels' title: bold, on the highlight colour, in the
// highlight-text colour.
QLabel* Title(QWidget* parent, const char* name, const QString& caption, int width) {
  // Starts at x = 1 and is one pixel narrower than the panel, which leaves column 0 to LeftLine:
  // for a width of 200 the title covers x = 1 to 199.
  QLabel* title = NamedLabel(parent, name, caption, QRect(1, 0, width - 1, 13));
  title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPixelSize(11);
  title->setFont(bold);
  title->setAutoFillBackground(true);
  QPalette p = title->palette();
  p.setColor(QPalette::Window, title->palette().color(QPalette::Highlight));
  p.setColor(QPalette::WindowText, title->palette().color(QPalette::HighlightedText));
  title->setPalette(p);
  title->setToolTip("Left Click on the title bar and then drag the window to re-position ");
  return title;
}

// The 1-pixel highlight line down the left side.
void LeftLine(QWidget* parent, int height) {
  auto* line = new QFrame(parent);
  line->setGeometry(0, 0, 1, height);
  Fill(line, parent->palette().color(QPalette::Highlight));
}

// Counts the release rather than the press, so a single click is reported once. The mouse button
// is not checked, so a right click counts too.
bool IsClick(QEvent* event) {
  return event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
}

}  // namespace

TDragFrame::TDragFrame(QWidget* parent) : QFrame(parent) {}

// The handle's mouse events pass through eventFilter before the handle sees them, so a label
// covering part of the frame can still move it.
void TDragFrame::DragBy(QWidget* handle) { handle->installEventFilter(this); }

// Keeps the distance between the mouse and the frame's corner, which stays constant during the
// drag. With the frame at (100, 50) and a press at global (510, 320), grab_ is (410, 270); moving
// the mouse to (530, 325) then puts the frame at (120, 55).
void TDragFrame::Press(const QPointF& global) {
  grab_ = global.toPoint() - pos();
  dragging_ = true;
}

void TDragFrame::Move(const QPointF& global) {
  if (dragging_) move(global.toPoint() - grab_);
}

// Global positions are used because the handle moves along with the frame, so its local
// coordinates would shift during the drag. Mouse events return false and still reach the handle;
// other events go to the base class.
bool TDragFrame::eventFilter(QObject* watched, QEvent* event) {
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (mouse == nullptr) return QFrame::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
    Press(mouse->globalPosition());
    return false;
  }
  if (event->type() == QEvent::MouseMove) Move(mouse->globalPosition());
  if (event->type() == QEvent::MouseButtonRelease) dragging_ = false;
  return false;
}

void TDragFrame::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Press(event->globalPosition());
}

void TDragFrame::mouseMoveEvent(QMouseEvent* event) { Move(event->globalPosition()); }

void TDragFrame::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

TResultsKeyPanel::TResultsKeyPanel(QWidget* parent) : TDragFrame(parent) {
  setObjectName("PanelResultsKey");
  resize(200, 41);
  Fill(this, Qt::white);
  LabelresultsKeyTitle = Title(this, "LabelresultsKeyTitle", " Results Key", 200);
  LabelResultsKey = NamedLabel(this, "LabelResultsKey", QString(), QRect(35, 18, 136, 16));
  LabelResultsKey->setToolTip("Click to change the displayed units");
  BitBtnresultsKeyLabel = CalculateButton(this, "BitBtnresultsKeyLabel", "L", QRect(4, 14, 24, 22), "Labels");
  BitBtnResultsKeyUnits = CalculateButton(this, "BitBtnResultsKeyUnits", "U", QRect(172, 14, 24, 22), "Units");
  LeftLine(this, 41);
  DragBy(LabelresultsKeyTitle);
  LabelResultsKey->installEventFilter(this);
  // DragBy has already installed this filter on the title. Qt keeps one entry per filter object
  // and moves it to the front, so the title's events are still handled once.
  LabelresultsKeyTitle->installEventFilter(this);
  hide();
}

// The base runs first, so on a release the drag has already ended when OnKeyClick starts, whatever
// the callback opens. An empty callback is skipped.
bool TResultsKeyPanel::eventFilter(QObject* watched, QEvent* event) {
  const bool handled = TDragFrame::eventFilter(watched, event);
  const bool keyClick = watched == LabelResultsKey && IsClick(event);
  const bool titleDouble = watched == LabelresultsKeyTitle && event->type() == QEvent::MouseButtonDblClick;
  if ((keyClick || titleDouble) && OnKeyClick) OnKeyClick();
  return handled;
}

TResultsColorKeyPanel::TResultsColorKeyPanel(QWidget* parent) : TDragFrame(parent) {
  setObjectName("PanelResultsColorKey");
  resize(300, 41);
  Fill(this, Qt::white);
  LabelColorKeyTitle = Title(this, "LabelColorKeyTitle", "  Results Color Key", 300);
  ImageResultsColors = NamedLabel(this, "ImageResultsColors", QString(), QRect(3, 15, 266, 24));
  ImageResultsColors->setToolTip("Click to change the color key items");
  Picture = QImage(266, 24, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so it is filled before anything can show it. Its 266
  // by 24 size matches the label above.
  Picture.fill(Qt::white);
  const QString bottom = "Click to adjust the bottom end of the color range";
  const QString top = "Click to adjust the top end of the color range";
  // The four range buttons lie over the ends of the image, the right pair ending at x = 269 like
  // the image itself. They must be created after it, since later siblings are stacked on top.
  Button2 = CalculateButton(this, "Button2", "<", QRect(4, 14, 12, 16), bottom);
  Button1 = CalculateButton(this, "Button1", ">", QRect(16, 14, 12, 16), bottom);
  Button3 = CalculateButton(this, "Button3", "<", QRect(245, 14, 12, 16), top);
  Button4 = CalculateButton(this, "Button4", ">", QRect(257, 14, 12, 16), top);
  BitBtnResultsColorKey = CalculateButton(this, "BitBtnResultsColorKey", "C", QRect(272, 14, 24, 22), "Colors");
  LeftLine(this, 41);
  DragBy(LabelColorKeyTitle);
  ImageResultsColors->installEventFilter(this);
  LabelColorKeyTitle->installEventFilter(this);
  hide();
}

// Works as in the results key: the drag state is updated first, then a click on the image or a
// double click on the title calls OnKeyClick.
bool TResultsColorKeyPanel::eventFilter(QObject* watched, QEvent* event) {
  const bool handled = TDragFrame::eventFilter(watched, event);
  const bool imageClick = watched == ImageResultsColors && IsClick(event);
  const bool titleDouble = watched == LabelColorKeyTitle && event->type() == QEvent::MouseButtonDblClick;
  if ((imageClick || titleDouble) && OnKeyClick) OnKeyClick();
  return handled;
}

TCalculatingPanel::TCalculatingPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("PanelCalculating");
  resize(600, 300);
  Fill(this, Qt::black);
  Inner = new QFrame(this);
  Inner->setObjectName("PanelCalculatingInner");
  // Inset by one pixel on each side, so the black panel behind shows as a thin border.
  Inner->setGeometry(1, 1, 598, 298);
  Fill(Inner, WidgetColour(0xFFC684));
  QLabel* caption = NamedLabel(Inner, "LabelCalculating", "Calculating Results...", QRect(0, 30, 598, 30));
  caption->setAlignment(Qt::AlignCenter);
  QFont big = caption->font();
  big.setPixelSize(20);
  big.setBold(true);
  caption->setFont(big);
  LabelCalculatingIteration = NamedLabel(Inner, "LabelCalculatingIteration", "Iteration 0", QRect(0, 70, 598, 20));
  LabelCalculatingIteration->setAlignment(Qt::AlignCenter);
  auto* group = new QGroupBox(Inner);
  group->setObjectName("GroupBoxCalculating");
  group->setGeometry(50, 100, 498, 110);
  Fill(group, Qt::white);
  LabelCalculatingUpdate = NamedLabel(group, "LabelCalculatingUpdate", QString(), QRect(10, 15, 478, 40));
  LabelCalculatingUpdate->setAlignment(Qt::AlignCenter);
  LabelCalculatingLoopUpdate = NamedLabel(group, "LabelCalculatingLoopUpdate", QString(), QRect(10, 60, 478, 40));
  LabelCalculatingLoopUpdate->setAlignment(Qt::AlignCenter);
  LabelCalculatingLoopUpdate->setWordWrap(true);
  // Must follow the creation of LabelCalculatingUpdate, whose background it fills.
  SetUpdateYellow(false);
  ButtonStopCalculating = CalculateButton(Inner, "ButtonStopCalculating", "Stop", QRect(249, 230, 100, 32), QString());
  hide();
}

// Remembers the state in yellow_ and recolours only the update label, leaving its text alone.
void TCalculatingPanel::SetUpdateYellow(bool yellow) {
  yellow_ = yellow;
  Fill(LabelCalculatingUpdate, yellow ? WidgetColour(0x00FFFF) : QColor(Qt::white));
}

TInvalidSolutionBand::TInvalidSolutionBand(QWidget* parent) : QFrame(parent) {
  setObjectName("PanelInvalidSolution");
  Fill(this, Qt::red);
  QLabel* first = NamedLabel(this, "LabelInvalidSolution", "Solution is NOT VALID", QRect(10, 2, 600, 18));
  QLabel* second =
      NamedLabel(this, "LabelInvalidSolution2", "Values shown are for troubleshooting only", QRect(10, 20, 600, 18));
  for (QLabel* label : {first, second}) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
  }
  // The width is read from the parent once, so parent must not be null, and later changes of its
  // width are not followed here.
  resize(parent->width(), 40);
  hide();
}

TClickCalculateHint::TClickCalculateHint(QWidget* parent) : QFrame(parent) {
  setObjectName("PanelClickCalculateText");
  setGeometry(440, 2, 292, 23);
  // Its own roles: on a tool bar a child would take the bar's button colours.
  setBackgroundRole(QPalette::Window);
  Fill(this, Qt::white);
  QLabel* text =
      NamedLabel(this, "LabelClickCalculateText", "<= Click CALCULATE to solve this Example.", QRect(4, 2, 286, 19));
  text->setForegroundRole(QPalette::WindowText);
  QPalette p = text->palette();
  p.setColor(QPalette::WindowText, Qt::blue);
  text->setPalette(p);
  hide();
}

// Needs a non-null button. After a call with another button, the earlier one's events are ignored,
// because the filter compares against button_.
void TClickCalculateHint::PointAt(QWidget* button) {
  button_ = button;
  button->installEventFilter(this);
  Place();
}

// Puts the hint two pixels right of the button and centres it vertically. A button at (400, 2)
// sized 36 by 25 places a hint 23 high at (438, 3). The button's geometry is relative to its
// parent, so this fits only when both share the same parent.
void TClickCalculateHint::Place() {
  if (button_ == nullptr) return;
  const QRect b = button_->geometry();
  setGeometry(b.x() + b.width() + 2, b.y() + (b.height() - height()) / 2, width(), height());
}

// Only watches: the event goes on to the button after the hint has been placed again.
bool TClickCalculateHint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == button_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) Place();
  return QFrame::eventFilter(watched, event);
}

}  // namespace corvane
