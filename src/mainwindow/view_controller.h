#pragma once

// The drawing view's commands: the drawing of the network that the screen
// updater asks for, pixels <-> drawing units, the grid snap, scrolling, the
// zoom list and zoom steps, zoom to fit, to the selection, to a pipe or a
// node. Scrolling and zooming only replay the surface's picture; only the
// drawing operations draw the network into it (DrawNetworkIntoSurface).

#include "drawing/metafile_drawing.h"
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
  // One frame of the calculating animation, drawn and painted at once.
  void DrawAnimationFrame(bool Animate, int AnimateId) override;
  // Draws the current network into the drawing surface: the one place where
  // the network drawing pass runs.
  void DrawNetworkIntoSurface(bool ShowGridLines) override;
  // Shows the surface with the drawing point (X, Y) at the top-left, and
  // applies the unsaved-changes rule of a redraw.
  void DrawNetworkImageFromMetaFileAutomatic(int X, int Y) override;
  // The drawing surface of the shown network (25260 x 13330 drawing units)
  // and the node-symbol preview surface (40 x 50).
  TMetaFileDrawing& NetworkDrawing() override { return NetworkDrawing_; }
  TMetaFileDrawing& NodeSymbolDrawing() { return NodeSymbolDrawing_; }
  // How many times the network was drawn into the surface, and how many of
  // those were frames of the calculating animation.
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
  void BitBtnCentreOnGridClick();
  // The id lists of the side panels: the pipe or node of the chosen entry
  // ("Pipe:" or "Node:" and the id right-aligned in 4 characters) selected.
  void ComboBoxPipeIdChange(const std::string& Entry);
  void ComboBoxNodeIdChange(const std::string& Entry);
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

  TMainWindowContext& c_;
  TMainWindowWidgets& w_;
  TViewLinks links_;
  TMetaFileDrawing NetworkDrawing_;
  TMetaFileDrawing NodeSymbolDrawing_;
  int surfacePassCount_ = 0;
  int animationFrameCount_ = 0;
};

}  // namespace corvane
