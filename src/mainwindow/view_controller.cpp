/*
 * Turns view commands (scroll bars, zoom list, wheel, zoom to an item) into a scale and a top-left
 * drawing point kept in the shared window state, and draws the network from there. A refresh
 * copies the drawing options and interaction state, sets the view's position and asks the view to
 * draw; the view calls back into DrawPass, which uses those copies, so a later scroll or zoom
 * repaints the same picture. The mouse marks are recorded last, from the canvas state that pass
 * left behind. The zoom commands share one order: select the list entry, rescale, overwrite the
 * offsets, then update the scroll bars or announce the change. Most methods dereference the
 * current network unchecked, so one must be set before they run.
 */
#include "mainwindow/view_controller.h"

#include <QComboBox>
#include <QMainWindow>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>

#include "engineering/input_validation.h"
#include "engineering/isometric.h"
#include "engineering/numeric.h"
#include "mainwindow/drawing_view.h"

namespace corvane {

TViewController::TViewController(TMainWindowContext& context, TMainWindowWidgets& widgets)
    : c_(context), w_(widgets), NetworkDrawing_(kDrawingWidth, kDrawingHeight), NodeSymbolDrawing_(40, 50) {}

// The view's callback holds this controller's pointer, so it is cleared here; a paint that comes
// later then finds no callback instead of a destroyed object.
TViewController::~TViewController() {
  if (w_.NetworkImage != nullptr) w_.NetworkImage->OnDrawPass = nullptr;
}

int TViewController::VisibleWidth() const { return w_.NetworkImage->VisibleWidth(); }

int TViewController::VisibleHeight() const { return w_.NetworkImage->VisibleHeight(); }

// Everything drawn now: the caller shows a state it changed outside the
// document (a dialog's) before it goes on. Without the grid, the drawing
// alone, for a picture that is kept (printing).
void TViewController::RefreshScreen(bool ShowGridLines) {
  if (!ShowGridLines) {
    RefreshScreenImageOnly(false);
    return;
  }
  c_.Document().Announce(kEverything);
  c_.Screen->DrawNow();
}

// The pass comes first, then the position is set and the document told of the redraw. The rubber
// band is dealt with last, when the new image is already in place.
void TViewController::RefreshScreenImageOnly(bool ShowGridLines) {
  DrawNetworkIntoSurface(ShowGridLines);
  DrawNetworkImageFromMetaFileAutomatic(c_.State.MetaFileOffsetX, c_.State.MetaFileOffsetY);
  links_.Input->ClearRubberBandLineAsNeeded();
}

void TViewController::RefreshScreenOnKeyPress(char Key) {
  if (Key == 13 || Key == 9) c_.Screen->FieldConfirmed();
}

void TViewController::DrawNetworkIntoSurface(bool ShowGridLines) {
  TWindowState& s = c_.State;
  TDrawingPassOptions options;
  options.ResultsMode = s.ResultsMode;
  options.ShowGridLines = ShowGridLines;
  options.EditGridShowing = s.EditGridShowing;
  options.InvalidSolutionShown = s.Tab(s.CurrentTabIndex).PanelInvalidSolutionShow;
  DrawOnScreen(options);
  ++surfacePassCount_;
}

// The edit grid and invalid-solution options keep their defaults here, as the window state is not
// consulted for them. RepaintNow puts the frame on screen before the method returns, so the caller
// need not go back to the event loop between frames.
void TViewController::DrawAnimationFrame(bool Animate, int AnimateId) {
  TDrawingPassOptions options;
  options.ResultsMode = true;
  options.ShowGridLines = false;
  options.Animate = Animate;
  options.AnimateId = AnimateId;
  DrawOnScreen(options);
  ++surfacePassCount_;
  ++animationFrameCount_;
  w_.NetworkImage->RepaintNow();
}

// The order matters: the copies are taken before the view draws because DrawPass reads them,
// ShowView gives the view the current scale and origin, and RecordMarks starts from the
// marksStart_ that DrawPass stores.
void TViewController::DrawOnScreen(const TDrawingPassOptions& options) {
  TDrawingView& view = *w_.NetworkImage;
  // Installed on the first drawing and kept afterwards. The lambda captures this, which is why the
  // destructor has to remove it.
  if (!view.OnDrawPass) {
    view.OnDrawPass = [this](QPaintDevice& device, const QRect& area, const TScreenView& at) {
      return DrawPass(device, area, at);
    };
  }
  shownOptions_ = options;
  // Overrides whatever layers the caller set: the image holds the drawing without the mouse marks,
  // so RefreshMarks can change those without a new pass.
  shownOptions_.Layers = TDrawingPassLayers::Drawing;
  shownStates_ = c_.State.CurrentNetworkStates;
  ShowView();
  view.DrawNow();
  RecordMarks();
}

// The returned pass points into `frame` and into this object's members, so the caller's frame must
// outlive the pass. The drawing may write to the frame, and a caller that wants those values has
// to copy them back.
TScreenPass TViewController::ShownPass(TDrawingSurfaceFrame& frame) {
  frame = TDrawingSurfaceFrame{NetworkDrawing_.MetaFileWidth,
                               NetworkDrawing_.MetaFileHeight,
                               NetworkDrawing_.MetaFileDrawing_XGridSpacing,
                               NetworkDrawing_.MetaFileDrawing_YGridSpacing,
                               NetworkDrawing_.MetaFileDrawing_ZoomInX,
                               NetworkDrawing_.MetaFileDrawing_ZoomInY,
                               NetworkDrawing_.MetaFileDrawing_ZoomOutX,
                               NetworkDrawing_.MetaFileDrawing_ZoomOutY};
  return TScreenPass{c_.State.CurrentNetwork,         &shownStates_, shownOptions_, &frame,
                     &NetworkDrawing_.PictureCache(), &texts_};
}

TCanvasState TViewController::DrawPass(QPaintDevice& device, const QRect& area, const TScreenView& view) {
  // Without a network nothing is painted, and the canvas state of the previous pass is handed back
  // unchanged.
  if (c_.State.CurrentNetwork == nullptr) return marksStart_;
  TDrawingSurfaceFrame frame;
  const TScreenPass pass = ShownPass(frame);
  marksStart_ = DrawNetworkOnScreen(device, area, view, pass);
  // The zoom markers of the background images, for the move tool's clicks.
  NetworkDrawing_.MetaFileDrawing_ZoomInX = frame.ZoomInX;
  NetworkDrawing_.MetaFileDrawing_ZoomInY = frame.ZoomInY;
  NetworkDrawing_.MetaFileDrawing_ZoomOutX = frame.ZoomOutX;
  NetworkDrawing_.MetaFileDrawing_ZoomOutY = frame.ZoomOutY;
  return marksStart_;
}

// The frame is thrown away afterwards, so recording marks leaves the stored zoom markers as the
// last DrawPass set them.
void TViewController::RecordMarks() {
  if (c_.State.CurrentNetwork == nullptr) return;
  TDrawingSurfaceFrame frame;
  w_.NetworkImage->SetMarks(RecordNetworkMarks(ShownPass(frame), marksStart_));
}

// Takes over the new interaction state but keeps the options and marksStart_ of the last pass. It
// fits a change of the marks alone; a change of the network itself needs DrawNetworkIntoSurface.
void TViewController::RefreshMarks() {
  shownStates_ = c_.State.CurrentNetworkStates;
  RecordMarks();
  ++surfacePassCount_;
}

// Records from the copies of the last drawing rather than the live window state, so the kept
// picture matches the screen. Without a network the surface comes back with whatever picture it
// last held.
TMetaFileDrawing& TViewController::RecordedDrawing() {
  if (c_.State.CurrentNetwork != nullptr) {
    NetworkDrawing_.DrawMetaFileFromNetwork(*c_.State.CurrentNetwork, shownStates_, shownOptions_.ResultsMode,
                                            shownOptions_.ShowGridLines, shownOptions_.Animate, shownOptions_.AnimateId,
                                            shownOptions_.DrawBackgroundImages, shownOptions_.EditGridShowing,
                                            shownOptions_.InvalidSolutionShown);
  }
  return NetworkDrawing_;
}

// X and Y go to the view but are not stored. A caller must put the same values in the window state
// first, or the next ShowView moves the view back to the old offsets.
void TViewController::DrawNetworkImageFromMetaFileAutomatic(int X, int Y) {
  w_.NetworkImage->SetView(c_.State.MetaFileScale, X, Y);
  c_.Document().Redrawn();
}

void TViewController::ShowView() {
  w_.NetworkImage->SetView(c_.State.MetaFileScale, c_.State.MetaFileOffsetX, c_.State.MetaFileOffsetY);
}

int TViewController::GetMetaFileDrawingX(int NetworkImageX) const {
  return DrawingFromPixel(c_.State.MetaFileOffsetX, c_.State.MetaFileScale, NetworkImageX);
}

int TViewController::GetMetaFileDrawingY(int NetworkImageY) const {
  return DrawingFromPixel(c_.State.MetaFileOffsetY, c_.State.MetaFileScale, NetworkImageY);
}

void TViewController::CalcMetaFileDrawingXY(int NetworkImageX, int NetworkImageY, int& MetaFileX,
                                            int& MetaFileY) const {
  MetaFileX = GetMetaFileDrawingX(NetworkImageX);
  MetaFileY = GetMetaFileDrawingY(NetworkImageY);
}

// Both arguments are read and overwritten, and must already be drawing units, not pixels. The
// network's isometric setting decides which grid is used.
void TViewController::CalcSnapToGridXYBasedOnDrawingMode(int& MetaFileX, int& MetaFileY) const {
  const TNetwork& network = *c_.State.CurrentNetwork;
  network.CalcSnapToGridXY(MetaFileX, MetaFileY, network.ConfigOptions.IsometricDrawingMode);
}

void TViewController::CalcMetaFileDrawingSnapToGridXY(int NetworkImageX, int NetworkImageY, int& MetaFileX,
                                                      int& MetaFileY) const {
  CalcMetaFileDrawingXY(NetworkImageX, NetworkImageY, MetaFileX, MetaFileY);
  CalcSnapToGridXYBasedOnDrawingMode(MetaFileX, MetaFileY);
}

// With no node selected both outputs stay 0 and the texts do not move. Example: if the last
// selected node goes from (103, 98) to (100, 100), the outputs are -3 and 2, and a selected text
// at (50, 60) ends at (47, 62).
void TViewController::SetSelectedNodesXYSnapToGrid(int& outSnappedOffsetX, int& outSnappedOffsetY) {
  outSnappedOffsetX = 0;
  outSnappedOffsetY = 0;
  TNetwork& network = *c_.State.CurrentNetwork;
  for (int id = network.NodeSet.getNextNodeId(0); id > 0; id = network.NodeSet.getNextNodeId(id)) {
    TNode& node = network.GetNode(id);
    if (!node.Selected) continue;
    int x = node.x;
    int y = node.y;
    CalcSnapToGridXYBasedOnDrawingMode(x, y);
    outSnappedOffsetX = x - node.x;
    outSnappedOffsetY = y - node.y;
    node.x = x;
    node.y = y;
  }
  // Free texts are numbered from 1, so the count itself is a valid index.
  for (int i = 1; i <= network.pFreeTextsCount(); ++i) {
    TFreeText& text = network.GetFreeText(i);
    if (!text.Selected) continue;
    text.x += outSnappedOffsetX;
    text.y += outSnappedOffsetY;
  }
}

// Changes the stored offsets and nothing else; the caller still has to update the scroll bars and
// redraw.
void TViewController::CentreView() {
  c_.State.MetaFileOffsetX = CentredOffset(kDrawingWidth, VisibleWidth(), c_.State.MetaFileScale);
  c_.State.MetaFileOffsetY = CentredOffset(kDrawingHeight, VisibleHeight(), c_.State.MetaFileScale);
}

void TViewController::UpdateScrollBars() {
  QScrollBar* h = w_.NetworkImage->horizontalScrollBar();
  QScrollBar* v = w_.NetworkImage->verticalScrollBar();
  // With signals blocked, setValue does not report the move, so a valueChanged handler cannot work
  // the offset out again from the slider and overwrite the exact one.
  const QSignalBlocker blockH(h);
  const QSignalBlocker blockV(v);
  const TScrollBarSetting hs =
      ScrollBarFor(c_.State.MetaFileOffsetX, VisibleWidth(), c_.State.MetaFileScale, h->maximum(), kDrawingWidth);
  const TScrollBarSetting vs =
      ScrollBarFor(c_.State.MetaFileOffsetY, VisibleHeight(), c_.State.MetaFileScale, v->maximum(), kDrawingHeight);
  h->setValue(hs.Position);
  v->setValue(vs.Position);
}

void TViewController::NetWorkImageRescale(double NewMetaFileScale, bool ReDrawImage) {
  TWindowState& s = c_.State;
  // The old scale is saved before it is overwritten, since RescaledOffset needs both scales to
  // work out the new offset.
  const double old = s.MetaFileScale;
  s.MetaFileScale = NewMetaFileScale;
  s.MetaFileOffsetX = RescaledOffset(s.MetaFileOffsetX, VisibleWidth(), old, NewMetaFileScale);
  s.MetaFileOffsetY = RescaledOffset(s.MetaFileOffsetY, VisibleHeight(), old, NewMetaFileScale);
  UpdateScrollBars();
  // Without ReDrawImage the state and scroll bars move on while the view keeps its old position,
  // so the caller must follow with a redraw.
  if (ReDrawImage) DrawNetworkImageFromMetaFileAutomatic(s.MetaFileOffsetX, s.MetaFileOffsetY);
  if (s.CurrentNetwork->ConfigOptions.PerformanceRubberBanding && s.CurrentNetworkStates.RubberBand)
    links_.Input->RedrawRubberBand();
}

// The index argument is ignored: the target comes from the list's current text, so the entry must
// be selected before the call. Example: from scale 1 to 2 in 2 intervals the step is 0.5, the loop
// shows 1.5, and the last call sets exactly 2, free of rounding from the steps.
void TViewController::NetWorkImageRescaleFromIndex(int, int NumIntervals, bool RepaintIntervals) {
  const double target = ZoomScaleFromEntryText(w_.ScaleComboBox1->currentText().toStdString());
  // At least one interval, which also keeps the division below from dividing by zero.
  NumIntervals = std::max(1, NumIntervals);
  const double current = c_.State.MetaFileScale;
  const double step = (target - current) / NumIntervals;
  if (RepaintIntervals) {
    for (int a = 1; a <= NumIntervals - 1; ++a) {
      NetWorkImageRescale(current + a * step, true);
      w_.NetworkImage->RepaintNow();
    }
  }
  NetWorkImageRescale(target, RepaintIntervals);
  c_.State.SavedScaleItemIndex = ZoomEntry();
}

// The reverse of UpdateScrollBars: the offset is derived from the slider's place between 0 and its
// maximum. The bars are left alone, as the slider already stands where the user put it.
void TViewController::ScrollBar1Change() {
  const QScrollBar* h = w_.NetworkImage->horizontalScrollBar();
  c_.State.MetaFileOffsetX = OffsetFromScrollPosition(h->value(), h->maximum(), kDrawingWidth);
  DrawNetworkImageFromMetaFileAutomatic(c_.State.MetaFileOffsetX, c_.State.MetaFileOffsetY);
}

void TViewController::ScrollBar2Change() {
  const QScrollBar* v = w_.NetworkImage->verticalScrollBar();
  c_.State.MetaFileOffsetY = OffsetFromScrollPosition(v->value(), v->maximum(), kDrawingHeight);
  DrawNetworkImageFromMetaFileAutomatic(c_.State.MetaFileOffsetX, c_.State.MetaFileOffsetY);
}

void TViewController::SelectZoomEntry(int index) {
  const QSignalBlocker block(w_.ScaleComboBox1);
  w_.ScaleComboBox1->setCurrentIndex(index);
}

int TViewController::ZoomEntry() const { return w_.ScaleComboBox1->currentIndex(); }

TViewPlace TViewController::Place() const {
  const TWindowState& s = c_.State;
  return TViewPlace{ZoomEntry(), s.MetaFileScale, s.MetaFileOffsetX, s.MetaFileOffsetY};
}

// Sets the scale and offsets directly instead of through NetWorkImageRescale, which would compute
// new offsets and lose the saved ones. The state must be complete before the scroll bars and the
// view read it.
void TViewController::ShowPlace(const TViewPlace& Place) {
  TWindowState& s = c_.State;
  SelectZoomEntry(Place.ZoomEntry);
  s.SavedScaleItemIndex = Place.ZoomEntry;
  s.MetaFileScale = Place.Scale;
  s.MetaFileOffsetX = Place.OffsetX;
  s.MetaFileOffsetY = Place.OffsetY;
  UpdateScrollBars();
  DrawNetworkImageFromMetaFileAutomatic(s.MetaFileOffsetX, s.MetaFileOffsetY);
}

void TViewController::ToolButtonZoomInClick() {
  if (ZoomEntry() < w_.ScaleComboBox1->count() - 1) SelectZoomEntry(ZoomEntry() + 1);
  NetWorkImageRescaleFromIndex(ZoomEntry(), 2, true);
}

// Nothing happens at the first entry, nor while the horizontal scroll bar stands at its start.
void TViewController::ToolButtonZoomOutClick() {
  if (ZoomEntry() <= 0) return;
  if (w_.NetworkImage->horizontalScrollBar()->value() <= 0) return;
  SelectZoomEntry(ZoomEntry() - 1);
  NetWorkImageRescaleFromIndex(ZoomEntry(), 2, true);
}

void TViewController::ScaleComboBox1Click() { NetWorkImageRescaleFromIndex(ZoomEntry(), 2, true); }

// Ignored during a calculation. Turns from -20 to 20 do nothing, and a larger one moves a single
// entry whatever its size: 120 zooms in once, 15 not at all.
void TViewController::MouseWheel(int delta) {
  if (c_.State.Calculating) return;
  if (delta > 20) {
    ToolButtonZoomInClick();
  } else if (delta < -20) {
    ToolButtonZoomOutClick();
  }
}

void TViewController::ZoomtoFitonScreen1Click() {
  TWindowState& s = c_.State;
  SelectZoomEntry(kZoomEntry100);
  NetWorkImageRescaleFromIndex(kZoomEntry100, 1, false);
  // The drawing with its node and demand labels and node symbols, so that no
  // label at the drawing's edge is cut.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  s.CurrentNetwork->GetMinMaxXYPDFReport(x1, y1, x2, y2);
  const TZoomToFit fit = ZoomToFit(x1, y1, x2, y2, VisibleWidth(), VisibleHeight());
  SelectZoomEntry(fit.Entry);
  NetWorkImageRescaleFromIndex(fit.Entry, 1, true);
  // Set after the rescale, because NetWorkImageRescale derives its own offsets and would overwrite
  // the fitted ones.
  s.MetaFileOffsetX = fit.OffsetX;
  s.MetaFileOffsetY = fit.OffsetY;
  UpdateScrollBars();
  DrawNetworkImageFromMetaFileAutomatic(s.MetaFileOffsetX, s.MetaFileOffsetY);
}

void TViewController::ToolButtonZoomSelectionClick() {
  TWindowState& s = c_.State;
  const TNetworkStates& st = s.CurrentNetworkStates;
  // Without a selection this acts as a zoom-in by one entry, and at the last entry nothing is
  // rescaled.
  if (st.SelectionStatus == 0) {
    const int before = ZoomEntry();
    if (before < w_.ScaleComboBox1->count() - 1) SelectZoomEntry(before + 1);
    if (ZoomEntry() != before) NetWorkImageRescaleFromIndex(ZoomEntry(), 2, true);
    return;
  }
  SelectZoomEntry(kZoomEntry100);
  NetWorkImageRescaleFromIndex(kZoomEntry100, 2, true);
  int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0, x0 = 0, y0 = 0;
  if (s.CurrentNetwork->ConfigOptions.IsometricDrawingMode && s.CurrentNetwork->IsometricSelection) {
    std::int32_t cx[4], cy[4];
    GetIsometricSelectionCorners(st.SelectionIsoStartX, st.SelectionIsoStartY, st.SelectionIsoEndX, st.SelectionIsoEndY,
                                 cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], cx[3], cy[3]);
    // The minimums start at the drawing's far edge and the maximums at 0, so the four corners
    // shrink or grow them to the upright box around the slanted selection.
    bx1 = kDrawingWidth;
    bx2 = 0;
    by1 = kDrawingHeight;
    by2 = 0;
    for (int i = 0; i < 4; ++i) {
      bx1 = std::min<int>(bx1, cx[i]);
      bx2 = std::max<int>(bx2, cx[i]);
      by1 = std::min<int>(by1, cy[i]);
      by2 = std::max<int>(by2, cy[i]);
    }
    x0 = bx1;
    y0 = by1;
  } else {
    bx1 = st.SelectionStartX;
    by1 = st.SelectionStartY;
    bx2 = st.SelectionEndX;
    by2 = st.SelectionEndY;
    x0 = bx1;
    y0 = by1;
  }
  const double dx = bx2 - bx1;
  const double dy = by2 - by1;
  // g is the larger share of the drawing that the selection takes, by width or height; l is the
  // view's share along that same side. So l / g tells how many times the selection fits into the
  // view.
  const double g = std::max(std::abs(dx) / kDrawingWidth, std::abs(dy) / kDrawingHeight);
  const double l = std::abs(dy) / kDrawingHeight == g ? static_cast<double>(VisibleHeight()) / kDrawingHeight
                                                      : static_cast<double>(VisibleWidth()) / kDrawingWidth;
  // Sorted from large to small because the first match wins, with 20 % to spare. Example: a view
  // 1400 wide and a selection of 400 x 100 give a ratio of 3.5; factors 4 and 3 need more than 4.8
  // and 3.6, while 2.5 needs more than 3, so entry 13 is taken. A selection without size makes g 0
  // and takes factor 4.
  static constexpr std::array<std::pair<double, int>, 6> kSteps = {
      {{4, 15}, {3, 14}, {2.5, 13}, {2, 12}, {1.5, 11}, {1.25, 10}}};
  double o = 1;
  int entry = -1;
  for (const auto& [factor, e] : kSteps)
    if (l > g * factor * 1.2) {
      o = factor;
      entry = e;
      break;
    }
  // No enlargement fits. A selection that still fits is shown at 100 %, and a larger one is
  // reduced with 10 % to spare: a ratio of 0.5 gives 0.45, from which the list entry is chosen.
  if (entry < 0) {
    if (l > g) {
      o = 1;
      entry = kZoomEntry100;
    } else {
      o = g == 0 ? 1 : l / g * 0.9;
      entry = ZoomEntryForRatio(o);
    }
  }
  SelectZoomEntry(entry);
  NetWorkImageRescaleFromIndex(entry, 2, true);
  // Leaves a margin before the selection's corner, in drawing units that shrink as the zoom grows:
  // 40 units at factor 2.5, 100 at factor 1.
  s.MetaFileOffsetX = x0 - TruncToInt(100 / o);
  s.MetaFileOffsetY = y0 - TruncToInt(100 / o);
  c_.Document().Announce(TChange::View);
  // The window is the timer's context object, so the call is dropped if the window is destroyed
  // within the half second.
  QTimer::singleShot(500, w_.Window, [this] { links_.Input->RightButtonAction(); });
}

// Puts the item in the middle of the free part of the view when another window covers some of it,
// otherwise in the middle of the view. The sums subtract pixels from drawing units, which holds at
// 100 %, so callers select that zoom first.
void TViewController::ZoomToItem(int px, int py, bool pipe) {
  TWindowState& s = c_.State;
  const int vw = VisibleWidth();
  const int vh = VisibleHeight();
  // The window that may cover the drawing area.
  const TWindowGeometry* cover = nullptr;
  TWindowGeometry sheet;
  if (s.ResultsMode && s.Tab(s.CurrentTabIndex).FormResultsShow && c_.Ports.FormResults->Visible()) {
    sheet = c_.Ports.FormResults->Geometry();
    cover = &sheet;
  } else if (c_.Ports.PipeDataForm->Visible()) {
    sheet = c_.Ports.PipeDataForm->Geometry();
    cover = &sheet;
  }
  // The view's corner is mapped into the window and the window's position added below, so that it
  // can be compared with the covering window in screen coordinates.
  const QRect window = w_.Window->geometry();
  const QPoint area = w_.NetworkImage->viewport()->mapTo(w_.Window, QPoint(0, 0));
  bool placed = false;
  if (cover != nullptr) {
    const QRect coverRect(cover->Left, cover->Top, cover->Width, cover->Height);
    if (coverRect.intersects(window)) {
      // The free strips around the covering window: a negative A or L is the room above or to the
      // left of it, a positive R or B the room to the right or below.
      const int A = (window.top() + area.y()) - cover->Top;
      const int L = (window.left() + area.x()) - cover->Left;
      const int R = (window.left() + window.width()) - (cover->Left + cover->Width);
      const int B = (window.top() + window.height()) - (cover->Top + cover->Height);
      placed = true;
      // A strip counts from more than 60 pixels, and the one above must also exceed the other
      // three. Example: a window starting 300 pixels below the view's top gives A = -300, and the
      // item lands 150 pixels from the top.
      if (A < -60 && B < std::abs(A) && std::abs(L) < std::abs(A) && R < std::abs(A)) {
        s.MetaFileOffsetX = px - vw / 2;
        s.MetaFileOffsetY = py - std::abs(A) / 2;
      } else if (L < -60 && R < std::abs(L) && B < std::abs(L)) {
        s.MetaFileOffsetX = px - std::abs(L) / 2;
        s.MetaFileOffsetY = py - vh / 2;
      } else if (B > 60 && R < B) {
        // For the lower strip the item goes B / 2 above the view's bottom edge; the right-hand
        // strip below works the same way with R and the width.
        s.MetaFileOffsetX = px - vw / 2;
        s.MetaFileOffsetY = py + B / 2 - vh;
      } else if (R > 60) {
        s.MetaFileOffsetX = px + R / 2 - vw;
        s.MetaFileOffsetY = py - vh / 2;
      }
    }
  }
  if (!placed) {
    s.MetaFileOffsetX = px - vw / 2;
    s.MetaFileOffsetY = py - vh / 2;
  }
  if (s.ResultsMode) {
    if (pipe) {
      if (c_.Ports.FormResults->Visible())
        c_.Ports.FormResults->DisplayRowWithPipeId(s.CurrentNetworkStates.CurrentPipeIdSelected);
    } else {
      c_.Ports.FormResults->DisplayRowWithNodeId(s.CurrentNetworkStates.CurrentNodeIdSelected);
    }
  }
  UpdateScrollBars();
  c_.Document().Announce(TChange::View | TChange::Selection);
}

// Also false when the pipe lacks one of its end nodes; the outputs are then untouched. Halves are
// cut off: ends at (100, 40) and (205, 80) give (152, 60).
bool TViewController::SelectedPipeMidpoint(int& px, int& py) const {
  const TNetwork& network = *c_.State.CurrentNetwork;
  const int pipeId = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
  if (pipeId < 1) return false;
  int from = 0, to = 0;
  network.GetFromAndToNodeIds(pipeId, from, to);
  if (from < 1 || to < 1) return false;
  const TNode& a = network.GetNode(from);
  const TNode& b = network.GetNode(to);
  px = (a.x + b.x) / 2;
  py = (a.y + b.y) / 2;
  return true;
}

// The panel and the 100 % zoom come before the check, so they take effect even when no pipe is
// selected.
void TViewController::ZoomtoPipe() {
  links_.Panels->ShowLeftPanel();
  SelectZoomEntry(kZoomEntry100);
  NetWorkImageRescaleFromIndex(kZoomEntry100, 2, true);
  int px = 0, py = 0;
  if (!SelectedPipeMidpoint(px, py)) {
    w_.Window->update();
    return;
  }
  ZoomToItem(px, py, true);
}

// The last step of the fixed-place commands. The offsets are the drawing point for the view's
// top-left, worked out by the caller after zooming to 100 %, because rescaling changes the stored
// offsets.
void TViewController::ZoomToFixedPlace(int offsetX, int offsetY, bool pipe) {
  TWindowState& s = c_.State;
  s.MetaFileOffsetX = offsetX;
  s.MetaFileOffsetY = offsetY;
  if (s.ResultsMode) {
    if (pipe)
      c_.Ports.FormResults->DisplayRowWithPipeId(s.CurrentNetworkStates.CurrentPipeIdSelected);
    else
      c_.Ports.FormResults->DisplayRowWithNodeId(s.CurrentNetworkStates.CurrentNodeIdSelected);
  }
  UpdateScrollBars();
  c_.Document().Announce(TChange::View | TChange::Selection);
}

void TViewController::ZoomtoPipeLeftOfScreen() {
  links_.Panels->ShowLeftPanel();
  SelectZoomEntry(kZoomEntry100);
  NetWorkImageRescaleFromIndex(kZoomEntry100, 2, true);
  int px = 0, py = 0;
  if (!SelectedPipeMidpoint(px, py)) return;
  // A quarter of the way across and half-way down. In a view of 1200 x 800, a midpoint at (5000,
  // 3000) gives the offsets (4700, 2600).
  ZoomToFixedPlace(px - VisibleWidth() / 4, py - VisibleHeight() / 2, true);
}

void TViewController::ZoomtoPipeBottomOfScreen() {
  links_.Panels->ShowLeftPanel();
  SelectZoomEntry(kZoomEntry100);
  NetWorkImageRescaleFromIndex(kZoomEntry100, 2, true);
  int px = 0, py = 0;
  if (!SelectedPipeMidpoint(px, py)) return;
  // Seven eighths of the way down, dividing first: a height of 800 puts the pipe 700 pixels from
  // the top, and 805 does too.
  ZoomToFixedPlace(px - VisibleWidth() / 2, py - (VisibleHeight() / 8) * 7, true);
}

void TViewController::ZoomtoNodeBottomOfScreen() {
  links_.Panels->ShowLeftPanel();
  SelectZoomEntry(kZoomEntry100);
  NetWorkImageRescaleFromIndex(kZoomEntry100, 2, true);
  const int nodeId = c_.State.CurrentNetworkStates.CurrentNodeIdSelected;
  if (nodeId < 1) return;
  const TNode& n = c_.State.CurrentNetwork->GetNode(nodeId);
  ZoomToFixedPlace(n.x - VisibleWidth() / 2, n.y - (VisibleHeight() / 8) * 7, false);
}

// Passes false to ZoomToItem, so in results mode the results window goes to the node's row instead
// of a pipe's.
void TViewController::ZoomtoNode() {
  TWindowState& s = c_.State;
  links_.Panels->ShowLeftPanel();
  SelectZoomEntry(kZoomEntry100);
  NetWorkImageRescaleFromIndex(kZoomEntry100, 2, true);
  const int nodeId = s.CurrentNetworkStates.CurrentNodeIdSelected;
  if (nodeId < 1) return;
  const TNode& n = s.CurrentNetwork->GetNode(nodeId);
  ZoomToItem(n.x, n.y, false);
}

// Moves the network itself within the drawing, as a document edit, and not just the view. The fit
// comes afterwards because it measures the new positions.
void TViewController::BitBtnCentreOnGridClick() {
  c_.Document().Edit(TChange::Data,
                     [](TNetwork& network) { network.CentraliseDrawing(kDrawingWidth, kDrawingHeight); });
  ZoomtoFitonScreen1Click();
}

namespace {

// Characters 6 to 9 of an id-list entry as the id; 0 when unreadable.
int IdOfListEntry(const std::string& Entry) {
  // An entry such as "Pipe:  12" has its id from the sixth character on; a shorter one has none,
  // and substr would throw if the text ended before that place.
  if (Entry.size() < 6) return 0;
  std::string digits = Entry.substr(5, 4);
  // The id is right-aligned, so its leading blanks are removed before the conversion.
  digits.erase(0, digits.find_first_not_of(' '));
  bool valid = false;
  const int id = TextToInteger(digits, valid, false, false);
  return valid ? id : 0;
}

}  // namespace

// An unreadable entry gives id 0, which leaves the earlier selection in place, although in results
// mode the 0 is still passed to the status bar.
void TViewController::ComboBoxPipeIdChange(const std::string& Entry) {
  TWindowState& s = c_.State;
  const int id = IdOfListEntry(Entry);
  if (id > 0) s.CurrentNetworkStates.CurrentPipeIdSelected = id;
  if (s.ResultsMode) {
    links_.StatusBar->StatusBarShowPipe(id);
    if (c_.Ports.FormResults->Visible()) c_.Ports.FormResults->DisplayRowWithPipeId(id);
  }
  c_.Document().Announce(TChange::Selection);
}

// Works like the pipe list, except that the results window is asked for the row without first
// checking that it is visible.
void TViewController::ComboBoxNodeIdChange(const std::string& Entry) {
  TWindowState& s = c_.State;
  const int id = IdOfListEntry(Entry);
  if (id > 0) s.CurrentNetworkStates.CurrentNodeIdSelected = id;
  if (s.ResultsMode) {
    links_.StatusBar->StatusBarShowNode(id);
    c_.Ports.FormResults->DisplayRowWithNodeId(id);
  }
  c_.Document().Announce(TChange::Selection);
}

}  // namespace corvane
