#pragma once

// The drawing view's commands: the refresh operations that every command
// ends with, pixels <-> drawing units, the grid snap, scrolling, the zoom list
// and zoom steps, zoom to fit, to the selection, to a pipe or a node.
// The refresh operations draw the network straight into the drawing view's
// image (DrawNetworkIntoSurface); scrolling and zooming move or redraw that
// image as the view asks, with the options and interaction state of the last
// refresh. A picture of the drawing is recorded only where one is kept.

#include "drawing/metafile_drawing.h"
#include "drawing/screen_drawing.h"
#include "drawing/text_cache.h"
#include "mainwindow/main_window_context.h"

namespace corvane {

class TViewController {
 public:
  explicit TViewController(TMainWindowContext& context);
  // The view no longer draws through this controller.
  ~TViewController();
  TViewController(const TViewController&) = delete;
  TViewController& operator=(const TViewController&) = delete;

  int VisibleWidth() const;
  int VisibleHeight() const;

  // ---- Refresh ----
  void RefreshScreen(bool ShowGridLines);
  void RefreshScreenImageOnly(bool ShowGridLines);
  // The side-panel fields' Enter (13) and Tab (9): RefreshScreenImageOnly.
  void RefreshScreenOnKeyPress(char Key);
  // Draws the current network straight into the drawing view's image at the
  // view's scale and origin, and the marks that follow the mouse over it.
  void DrawNetworkIntoSurface(bool ShowGridLines);
  // Draws only the marks that follow the mouse (the normal rubber band, the
  // selection outline) again from the current interaction state, over the
  // last pass's image: for a change of those marks alone.
  void RefreshMarks();
  // One frame of the calculating animation: results mode, no grid, Animate
  // and AnimateId as the drawing pass takes them; painted at once.
  void ShowAnimationFrame(bool Animate, int AnimateId);
  // The drawing surface with the drawing on show (the last refresh's options
  // and interaction state) recorded into its picture now, for what keeps a
  // picture: the SVG file, the screen image, print.
  TMetaFileDrawing& RecordedDrawing();
  // Shows the surface with the drawing point (X, Y) at the top-left, and
  // applies the unsaved-changes rule of a redraw.
  void DrawNetworkImageFromMetaFileAutomatic(int X, int Y);
  // The drawing surface of the shown network (25260 x 13330 drawing units:
  // its grid spacing and the zoom markers the last pass drew; its picture is
  // the last one recorded) and the node-symbol preview surface (40 x 50).
  TMetaFileDrawing& NetworkDrawing() { return NetworkDrawing_; }
  TMetaFileDrawing& NodeSymbolDrawing() { return NodeSymbolDrawing_; }
  // How many times the drawing was brought up to date with the network: a
  // refresh's pass, or the marks alone (scrolls, zooms and animation frames
  // are not counted here; the view counts every pass).
  int SurfacePassCount() const { return surfacePassCount_; }

  // ---- Coordinates ----
  int GetMetaFileDrawingX(int NetworkImageX) const;
  int GetMetaFileDrawingY(int NetworkImageY) const;
  void CalcMetaFileDrawingXY(int NetworkImageX, int NetworkImageY, int& MetaFileX, int& MetaFileY) const;
  void CalcSnapToGridXYBasedOnDrawingMode(int& MetaFileX, int& MetaFileY) const;
  void CalcMetaFileDrawingSnapToGridXY(int NetworkImageX, int NetworkImageY, int& MetaFileX, int& MetaFileY) const;
  // Snaps every selected node (in id order) and shifts every selected free
  // text by the shift of the last node snapped, which the outputs give.
  void SetSelectedNodesXYSnapToGrid(int& outSnappedOffsetX, int& outSnappedOffsetY);

  // ---- Zoom and scroll ----
  void CentreView();
  void NetWorkImageRescale(double NewMetaFileScale, bool ReDrawImage);
  void NetWorkImageRescaleFromIndex(int FromComboboxIndex, int NumIntervals, bool RepaintIntervals);
  void ScrollBar1Change();
  void ScrollBar2Change();
  void ToolButtonZoomInClick();
  void ToolButtonZoomOutClick();
  void ScaleComboBox1Click();
  void MouseWheel(int delta);
  void ZoomtoFitonScreen1Click();
  void ToolButtonZoomSelectionClick();
  void ZoomtoPipe();
  void ZoomtoNode();
  void ZoomtoPipeLeftOfScreen();
  void ZoomtoPipeBottomOfScreen();
  void ZoomtoNodeBottomOfScreen();
  void BitBtnCentreOnGridClick();
  // The id lists of the side panels: the pipe or node of the chosen entry
  // ("Pipe:" or "Node:" and the id right-aligned in 4 characters) selected.
  void ComboBoxPipeIdChange(const std::string& Entry);
  void ComboBoxNodeIdChange(const std::string& Entry);
  // Selects a zoom-list entry without running its command.
  void SelectZoomEntry(int index);
  int ZoomEntry() const;

 private:
  void ZoomToItem(int px, int py, bool pipe);
  // The selected pipe's midpoint; false when no pipe is selected.
  bool SelectedPipeMidpoint(int& px, int& py) const;
  // 100 %, the side panel shown, the item at a fixed place of the view.
  void ZoomToFixedPlace(int offsetX, int offsetY, bool pipe);
  void UpdateScrollBars();
  void ShowView();
  // The pass with the last refresh's options and interaction state on the
  // current network, into the view's pixels `area` (TDrawingView::OnDrawPass).
  TCanvasState DrawPass(QPaintDevice& device, const QRect& area, const TScreenView& view);
  TScreenPass ShownPass(TDrawingSurfaceFrame& frame);
  void DrawOnScreen(const TDrawingPassOptions& options);
  void RecordMarks();

  TMainWindowContext& c_;
  TMetaFileDrawing NetworkDrawing_;
  TMetaFileDrawing NodeSymbolDrawing_;
  int surfacePassCount_ = 0;
  // What the view shows: the options and interaction state of the last
  // refresh, and the canvas state its drawing left for the marks.
  TDrawingPassOptions shownOptions_;
  TNetworkStates shownStates_;
  TCanvasState marksStart_;
  TTextCache texts_;
};

}  // namespace corvane
