#pragma once

// The drawing view's commands: the drawing of the network that the screen
// updater asks for, pixels <-> drawing units, the grid snap, scrolling, the
// zoom list and zoom steps, zoom to fit, to the selection, to a pipe or a
// node. The drawing operations draw the network straight into the drawing
// view's image (DrawNetworkIntoSurface); scrolling and zooming move or redraw
// that image as the view asks, with the options and interaction state of the
// last drawing. A picture of the drawing is recorded only where one is kept.

#include "drawing/metafile_drawing.h"
#include "drawing/screen_drawing.h"
#include "drawing/text_cache.h"
#include "mainwindow/drawing_input_port.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/panels_port.h"
#include "mainwindow/status_bar_port.h"
#include "mainwindow/view_port.h"

namespace corvane {

// The other parts the view calls.
struct TViewLinks {
  IPanels* Panels = nullptr;
  IStatusBar* StatusBar = nullptr;
  IDrawingInput* Input = nullptr;
};

class TViewController : public IViewPort {
 public:
  // The view of the drawing view and the zoom list of `widgets`.
  TViewController(TMainWindowContext& context, TMainWindowWidgets& widgets);
  // The view no longer draws through this controller.
  ~TViewController() override;
  TViewController(const TViewController&) = delete;
  TViewController& operator=(const TViewController&) = delete;
  void Link(const TViewLinks& links) { links_ = links; }

  int VisibleWidth() const override;
  int VisibleHeight() const override;

  // ---- Refresh ----
  // Everything drawn now (a state changed outside the document); without
  // grid lines only the drawing, for a kept picture.
  void RefreshScreen(bool ShowGridLines);
  // The drawing drawn and shown: the screen updater's one entry.
  void RefreshScreenImageOnly(bool ShowGridLines) override;
  // The side-panel fields' Enter (13) and Tab (9): the drawing follows the
  // typed data.
  void RefreshScreenOnKeyPress(char Key) override;
  // One frame of the calculating animation (results mode, no grid, Animate
  // and AnimateId as the drawing pass takes them), drawn and painted at once.
  void DrawAnimationFrame(bool Animate, int AnimateId) override;
  // Draws the current network straight into the drawing view's image at the
  // view's scale and origin, and the marks that follow the mouse over it.
  void DrawNetworkIntoSurface(bool ShowGridLines) override;
  // Draws only the marks that follow the mouse (the normal rubber band, the
  // selection outline) again from the current interaction state, over the
  // last pass's image: for a change of those marks alone.
  void RefreshMarks() override;
  // The drawing surface with the drawing on show (the last drawing's options
  // and interaction state) recorded into its picture now, for what keeps a
  // picture: the SVG file, the screen image, print.
  TMetaFileDrawing& RecordedDrawing() override;
  // Shows the surface with the drawing point (X, Y) at the top-left, and
  // applies the unsaved-changes rule of a redraw.
  void DrawNetworkImageFromMetaFileAutomatic(int X, int Y) override;
  // The drawing surface of the shown network (25260 x 13330 drawing units:
  // its grid spacing and the zoom markers the last pass drew; its picture is
  // the last one recorded) and the node-symbol preview surface (40 x 50).
  TMetaFileDrawing& NetworkDrawing() override { return NetworkDrawing_; }
  TMetaFileDrawing& NodeSymbolDrawing() { return NodeSymbolDrawing_; }
  // How many times the drawing was brought up to date with the network (a
  // drawing's pass, an animation frame, or the marks alone), and how many of
  // those were frames of the calculating animation. Scrolls and zooms are not
  // counted here; the view counts every pass into its image.
  int SurfacePassCount() const { return surfacePassCount_; }
  int AnimationFrameCount() const { return animationFrameCount_; }

  // ---- Coordinates ----
  int GetMetaFileDrawingX(int NetworkImageX) const;
  int GetMetaFileDrawingY(int NetworkImageY) const;
  void CalcMetaFileDrawingXY(int NetworkImageX, int NetworkImageY, int& MetaFileX, int& MetaFileY) const override;
  void CalcSnapToGridXYBasedOnDrawingMode(int& MetaFileX, int& MetaFileY) const override;
  void CalcMetaFileDrawingSnapToGridXY(int NetworkImageX, int NetworkImageY, int& MetaFileX,
                                       int& MetaFileY) const override;
  // Snaps every selected node (in id order) and shifts every selected free
  // text by the shift of the last node snapped, which the outputs give.
  void SetSelectedNodesXYSnapToGrid(int& outSnappedOffsetX, int& outSnappedOffsetY) override;

  // ---- Zoom and scroll ----
  void CentreView() override;
  void NetWorkImageRescale(double NewMetaFileScale, bool ReDrawImage);
  void NetWorkImageRescaleFromIndex(int FromComboboxIndex, int NumIntervals, bool RepaintIntervals) override;
  void ScrollBar1Change();
  void ScrollBar2Change();
  void ToolButtonZoomInClick();
  void ToolButtonZoomOutClick();
  void ScaleComboBox1Click();
  void MouseWheel(int delta);
  void ZoomtoFitonScreen1Click() override;
  void ToolButtonZoomSelectionClick();
  void ZoomtoPipe() override;
  void ZoomtoNode() override;
  void ZoomtoPipeLeftOfScreen() override;
  void ZoomtoPipeBottomOfScreen();
  void ZoomtoNodeBottomOfScreen();
  // The zoom buttons beside the side panels' id lists.
  void BitBtnZoomToPipeClick() { ZoomtoPipe(); }
  void BitBtnZoomToNodeClick() { ZoomtoNode(); }
  void BitBtnCentreOnGridClick();
  // The id lists of the side panels: the pipe or node of the chosen entry
  // ("Pipe:" or "Node:" and the id right-aligned in 4 characters) selected.
  void ComboBoxPipeIdChange(const std::string& Entry);
  void ComboBoxNodeIdChange(const std::string& Entry);
  TViewPlace Place() const override;
  void ShowPlace(const TViewPlace& Place) override;
  // Selects a zoom-list entry without running its command.
  void SelectZoomEntry(int index) override;
  int ZoomEntry() const override;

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
  TMainWindowWidgets& w_;
  TViewLinks links_;
  TMetaFileDrawing NetworkDrawing_;
  TMetaFileDrawing NodeSymbolDrawing_;
  int surfacePassCount_ = 0;
  int animationFrameCount_ = 0;
  // What the view shows: the options and interaction state of the last
  // drawing, and the canvas state its drawing left for the marks.
  TDrawingPassOptions shownOptions_;
  TNetworkStates shownStates_;
  TCanvasState marksStart_;
  TTextCache texts_;
};

}  // namespace corvane
