#pragma once

// The drawing surface: one picture of a fixed logical size in drawing units,
// into which the whole network is drawn, and the canvas that records it while
// a drawing pass runs. The picture is a QPicture; it replays onto the screen,
// into images and into PDF, and saves as SVG.
//
// Usage (the guard closes the canvas also when the drawing throws):
//   TMetaFileDrawing surface(25260, 13330);
//   {
//     TMetaFileCanvasGuard open(surface);       // an empty picture
//     surface.DrawGridLines();
//     DrawFilledDot(open.Canvas(), 100, 100, 7, 0x00FFFF);
//   }                                           // the recording becomes MetaFile

#include <QPicture>
#include <filesystem>
#include <memory>
#include <string>

#include "engineering/canvas.h"
#include "picture_cache.h"

namespace corvane {

class TNetwork;
struct TNetworkStates;

// The plan grid: vertical lines at x = XSpacing, 2 XSpacing, ... up to the
// first multiple that reaches or passes Width, from y = 0 to Height, then the
// horizontal lines alike; none along the top or left edge. Pen width 1, pen
// and brush $E0E0E0, brush solid.
void DrawPlanGrid(ICanvas& Canvas, int Width, int Height, int XSpacing, int YSpacing);

// The isometric grid: from the top-edge points a = -3 Width + 2 XSpacing,
// ... (while a < 3 Width, a step of 2 XSpacing), one line to
// (a - 2 Height, Height) and one to (a + 2 Height, Height): slopes of plus and
// minus one half. Pen and brush as the plan grid.
void DrawIsometricGrid(ICanvas& Canvas, int Width, int Height, int XSpacing);

class TMetaFileDrawing {
 public:
  // A surface holding an empty picture of the given logical size.
  TMetaFileDrawing(int TheWidth, int TheHeight);
  ~TMetaFileDrawing();
  TMetaFileDrawing(const TMetaFileDrawing&) = delete;
  TMetaFileDrawing& operator=(const TMetaFileDrawing&) = delete;

  // The picture of the last closed recording; its bounding rectangle is
  // (0, 0)-(MetaFileWidth, MetaFileHeight).
  QPicture MetaFile;
  int MetaFileDrawing_XGridSpacing = 40;
  int MetaFileDrawing_YGridSpacing = 40;
  int MetaFileWidth = 0;
  int MetaFileHeight = 0;
  int MetaFileCursorX = 0;
  int MetaFileCursorY = 0;
  // Where the drawing pass last drew the zoom markers of the selected
  // background image.
  int MetaFileDrawing_ZoomInX = 0;
  int MetaFileDrawing_ZoomInY = 0;
  int MetaFileDrawing_ZoomOutX = 0;
  int MetaFileDrawing_ZoomOutY = 0;

  // Empties the picture.
  void Clear();

  // Opens the recording canvas on an empty picture, clipped to the surface.
  // The two arguments are not used. Throws std::logic_error when a canvas is
  // already open.
  void CreateMetaFileCanvas(bool ResultsMode, bool ShowGridLines);
  // The same, continuing the current picture.
  void CreateMetaFileCanvasFromMetaFile();
  // Ends the recording; it becomes MetaFile. Nothing when no canvas is open.
  void TransferMetaFileCanvasToMetaFile();

  // The open recording canvas; nullptr when closed.
  ICanvas* MetaFileCanvas() const;
  bool IsOpen() const { return MetaFileCanvas() != nullptr; }

  // How much the picture is larger than its logical size: 1.0, as the
  // picture keeps the logical size (callers divide by it).
  double GetMetaFileScaling() const;

  // The plan and isometric grids on the open canvas (std::logic_error when
  // none is open).
  void DrawGridLines();
  void DrawGridLinesIsometric();

  // Draws the whole network into an empty picture (network_drawing_pass.h):
  // the refreshes pass their results mode, Animate false, AnimateId 0 and
  // DrawBackgroundImages true; EditGridShowing is true while the edit grid is
  // open; InvalidSolutionShown is true while results mode shows a solution
  // that was not verified. Positions drawn are written back into the
  // network; the zoom fields take the markers of the last background image
  // drawn in drag mode. The canvas is closed also when drawing fails.
  void DrawMetaFileFromNetwork(TNetwork& TheNetwork, TNetworkStates TheNetworkStates, bool ResultsMode,
                               bool ShowGridLines, bool Animate, int AnimateId, bool DrawBackgroundImages,
                               bool EditGridShowing, bool InvalidSolutionShown = false);

  // Decoded background pictures, kept between passes.
  TPictureCache& PictureCache() { return pictureCache_; }

  // Writes the picture as an SVG file of the surface's size. False, with
  // `error` set, when the file cannot be written (the old file is kept).
  bool SaveToFile(const std::filesystem::path& FileName, std::string* error = nullptr) const;

 private:
  struct TRecording;

  void OpenCanvas(bool keepPicture);
  ICanvas& OpenCanvasOrThrow();

  TPictureCache pictureCache_;
  std::unique_ptr<TRecording> recording_;
};

enum class TMetaFileCanvasStart { Empty, FromMetaFile };

// Opens the surface's canvas for one scope and closes it at the scope's end,
// so that a drawing that throws never leaves the surface open.
class TMetaFileCanvasGuard {
 public:
  explicit TMetaFileCanvasGuard(TMetaFileDrawing& drawing, TMetaFileCanvasStart start = TMetaFileCanvasStart::Empty);
  ~TMetaFileCanvasGuard();
  TMetaFileCanvasGuard(const TMetaFileCanvasGuard&) = delete;
  TMetaFileCanvasGuard& operator=(const TMetaFileCanvasGuard&) = delete;

  ICanvas& Canvas() const { return *drawing_.MetaFileCanvas(); }

 private:
  TMetaFileDrawing& drawing_;
};

}  // namespace corvane
