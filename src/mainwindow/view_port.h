#pragma once

// What the other parts of the main window ask of the drawing view: its size,
// pixels <-> drawing units and the grid snap, the zoom list and the zoom
// commands, the drawing of the network and its showing. The view controller
// implements it.

#include <string>

#include "drawing/metafile_drawing.h"

namespace corvane {

// Where the view stands: its zoom entry and scale, and the drawing point at
// its top-left.
struct TViewPlace {
  int ZoomEntry = 0;
  double Scale = 1.0;
  int OffsetX = 0;
  int OffsetY = 0;
};

class IViewPort {
 public:
  virtual ~IViewPort() = default;

  virtual int VisibleWidth() const = 0;
  virtual int VisibleHeight() const = 0;
  // The drawing surface of the shown network: its grid spacing and the zoom
  // markers the last pass drew.
  virtual TMetaFileDrawing& NetworkDrawing() = 0;
  // The surface with the drawing on show recorded into its picture now, for
  // what keeps a picture (the SVG file, the screen image, print).
  virtual TMetaFileDrawing& RecordedDrawing() = 0;

  // ---- Coordinates ----
  virtual void CalcMetaFileDrawingXY(int NetworkImageX, int NetworkImageY, int& MetaFileX, int& MetaFileY) const = 0;
  virtual void CalcSnapToGridXYBasedOnDrawingMode(int& MetaFileX, int& MetaFileY) const = 0;
  virtual void CalcMetaFileDrawingSnapToGridXY(int NetworkImageX, int NetworkImageY, int& MetaFileX,
                                               int& MetaFileY) const = 0;
  virtual void SetSelectedNodesXYSnapToGrid(int& outSnappedOffsetX, int& outSnappedOffsetY) = 0;

  // ---- Zoom ----
  virtual int ZoomEntry() const = 0;
  virtual void SelectZoomEntry(int index) = 0;
  virtual void NetWorkImageRescaleFromIndex(int FromComboboxIndex, int NumIntervals, bool RepaintIntervals) = 0;
  virtual void CentreView() = 0;
  virtual void ZoomtoFitonScreen1Click() = 0;
  virtual void ZoomtoPipe() = 0;
  virtual void ZoomtoNode() = 0;
  virtual void ZoomtoPipeLeftOfScreen() = 0;
  virtual TViewPlace Place() const = 0;
  // The view put back where it stood, the scroll bars with it.
  virtual void ShowPlace(const TViewPlace& Place) = 0;

  // ---- Drawing ----
  // The surface shown with the drawing point (X, Y) at the top-left.
  virtual void DrawNetworkImageFromMetaFileAutomatic(int X, int Y) = 0;
  // The network drawn into the view's image (a pass whose positions a caller
  // measures).
  virtual void DrawNetworkIntoSurface(bool ShowGridLines) = 0;
  // Only the marks that follow the mouse drawn again over the last image.
  virtual void RefreshMarks() = 0;
  virtual void RefreshScreenImageOnly(bool ShowGridLines) = 0;
  // A side-panel field's Enter (13) or Tab (9).
  virtual void RefreshScreenOnKeyPress(char Key) = 0;
  virtual void DrawAnimationFrame(bool Animate, int AnimateId) = 0;
};

}  // namespace corvane
