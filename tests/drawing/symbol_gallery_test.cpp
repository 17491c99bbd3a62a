// Every symbol through the QPainter back end, on the plan and the isometric
// grid, on pipes running right, left and down, into one picture kept in the
// build folder (symbol_gallery.png) to look at; the test itself only checks
// that every symbol put something on its cell.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/component_symbols.h"
#include "drawing/painter_canvas.h"
#include "drawing/pipe_lines_and_texts.h"
#include "drawing/pump_symbols.h"
#include "drawing/tank_symbols.h"

namespace corvane {
namespace {

// The middle of a cell is 60 from its left edge, so a pipe reaching 50 to either side stays inside
// its own cell.
constexpr int kCellWidth = 120;
constexpr int kCellHeight = 150;
constexpr int kMargin = 150;
// By the row labels below, the fullest rows hold ten tanks plus nine end pressures, or components
// 0 to 18. A further column would fall outside the image, which is 150 + 19 * 120 = 2430 pixels
// wide.
constexpr int kColumns = 19;
// The pixel check recognises the pipe by exactly this grey, so the two must change together.
constexpr TColor kPipeColor = 0xD0D0D0;
constexpr TColor kGalleryBlack = 0x000000;
constexpr TColor kLiquid = 0xF0A040;

struct TView {
  std::string Name;
  double IsoX;      // IsometricXRadAng
  double IsoY;      // IsometricYRadAng
  double Scale;     // SymbolScale
  // Offsets from the middle of the pipe to its far end. Isometric pipes drop 25 for every 50
  // across, the slope atan(0.5) held in IsoY.
  int Along[3][2];  // the pipe's direction: right, left, down
};

// What is drawn in one cell: the symbol on a pipe from (fromX, fromY) to
// (toX, toY) about its middle (x, y).
struct TCell {
  int Row = 0;
  int Column = 0;
  std::function<void(ICanvas&, int fromX, int fromY, int x, int y, int toX, int toY, bool onPipe)> Draw;
  // False for tanks and end pressures: they stand on a node, so no pipe is drawn and both ends
  // stay at the middle.
  bool OnPipe = true;
};

// Lays out seven rows from firstRow: one of nodes, three of components, three of pumps, valve and
// markers. Each lambda copies what it needs, because the cells outlive the loops that number them.
std::vector<TCell> GalleryCells(const TView& view, int firstRow) {
  std::vector<TCell> cells;
  // Nodes: tanks, then end pressures.
  for (int i = 0; i < TankSymbolCount; ++i) {
    cells.push_back({firstRow, i,
                     [view, i](ICanvas& c, int, int, int x, int y, int, int, bool) {
                       DrawTankSymbol(i, c, x, y, kLiquid, kGalleryBlack, view.IsoX, view.IsoY, view.Scale);
                     },
                     false});
  }
  for (int i = 0; i < EndPressureSymbolCount; ++i) {
    cells.push_back({firstRow, TankSymbolCount + i,
                     [view, i](ICanvas& c, int, int, int x, int y, int, int, bool) {
                       DrawEndPressureSymbol(i, c, x, y, kLiquid, kGalleryBlack, view.IsoX, view.IsoY, view.Scale);
                     },
                     false});
  }
  // Directions 0, 1 and 2 are right, left and down, the order of TView::Along. With firstRow 7,
  // direction 2 puts components in row 10 and pumps in row 13.
  for (int direction = 0; direction < 3; ++direction) {
    const int componentRow = firstRow + 1 + direction;
    const int pumpRow = firstRow + 4 + direction;
    for (int i = 0; i < ComponentSymbolCount; ++i) {
      cells.push_back({componentRow, i, [view, i](ICanvas& c, int fx, int fy, int x, int y, int, int, bool) {
                         DrawComponentSymbol(i, c, fx, fy, x, y, "C" + std::to_string(i), kGalleryBlack, false,
                                             view.IsoX, view.IsoY, view.Scale, 7);
                       }});
    }
    for (int i = 0; i <= 9; ++i) {
      cells.push_back({pumpRow, i, [view, i](ICanvas& c, int fx, int fy, int x, int y, int, int, bool) {
                         // The ten images cycle through the first four colour sets, so image 6
                         // takes set 2. Pumps are drawn at scale 1.0 in both views.
                         DrawPumpSymbol(c, fx, fy, x, y, "P" + std::to_string(i), "", PumpColorSets[i % 4], false,
                                        view.IsoX, view.IsoY, i, 1.0, 3, 7);
                       }});
    }
    // Columns 10, 12 and 14 stay empty, which keeps the valve and the two markers apart.
    cells.push_back({pumpRow, 11, [view](ICanvas& c, int fx, int fy, int x, int y, int, int, bool) {
                       DrawFlowControlSymbol(c, "FCV", fx, fy, x, y, kGalleryBlack, false, view.IsoX, view.Scale, 7);
                     }});
    cells.push_back({pumpRow, 13, [view](ICanvas& c, int fx, int fy, int x, int y, int, int, bool) {
                       DrawFittingsMarker(c, fx, fy, x, y, 0.76, true, kGalleryBlack, false, view.IsoX, view.IsoY,
                                          view.Scale, "");
                     }});
    cells.push_back({pumpRow, 15, [view](ICanvas& c, int fx, int fy, int x, int y, int, int, bool) {
                       DrawValveFittingsMarker(c, fx, fy, x, y, 1.5, true, kGalleryBlack, false, view.IsoX, view.IsoY,
                                               view.Scale, "");
                     }});
  }
  return cells;
}

// The pipe's ends in a cell, by the row's direction.
void PipeEnds(const TView& view, int direction, int x, int y, int& fromX, int& fromY, int& toX, int& toY) {
  const int dx = view.Along[direction][0];
  const int dy = view.Along[direction][1];
  // The ends lie evenly about the middle: in the plan view, direction 1 about (210, 350) runs from
  // (260, 350) to (160, 350).
  fromX = x - dx;
  fromY = y - dy;
  toX = x + dx;
  toY = y + dy;
}

TEST(SymbolGallery, EverySymbolOnBothGridsIntoOnePicture) {
  const std::vector<TView> views = {
      {"plan", 0, 0, 1.0, {{50, 0}, {-50, 0}, {0, 45}}},
      {"isometric", std::numbers::pi / 4, std::atan(0.5), 1.2, {{50, 25}, {-50, -25}, {0, 45}}},
  };
  constexpr int kRowsPerView = 7;
  const int width = kMargin + kColumns * kCellWidth;
  const int height = static_cast<int>(views.size()) * kRowsPerView * kCellHeight;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  std::vector<TCell> cells;
  {
    // The painter lives only in this block, so painting has ended before the image is saved and
    // its pixels are read.
    QPainter painter(&image);
    TPainterCanvas canvas(painter);
    const char* rowNames[kRowsPerView] = {
        "tanks 0-9, end pressures 0-8", "components 0-18, pipe right",      "components, pipe left",
        "components, pipe down",        "pumps 0-9, valve, markers, right", "pumps, valve, markers, left",
        "pumps, valve, markers, down"};
    for (std::size_t v = 0; v < views.size(); ++v) {
      const int firstRow = static_cast<int>(v) * kRowsPerView;
      for (int row = 0; row < kRowsPerView; ++row) {
        DrawScaledText(canvas, 4, (firstRow + row) * kCellHeight + 40, views[v].Name, kGalleryBlack, 8);
        DrawScaledText(canvas, 4, (firstRow + row) * kCellHeight + 56, rowNames[row], kGalleryBlack, 7);
      }
      for (TCell& cell : GalleryCells(views[v], firstRow)) {
        const int x = kMargin + cell.Column * kCellWidth + kCellWidth / 2;
        const int y = cell.Row * kCellHeight + 50;
        // Rows 1 to 3 and rows 4 to 6 of a view both give 0, 1, 2; isometric row 11 gives (11 - 7
        // - 1) % 3 = 0. The node row gives -1, which is not used as an index because its cells are
        // not on a pipe.
        const int direction = (cell.Row - firstRow - 1) % 3;
        int fromX = x, fromY = y, toX = x, toY = y;
        if (cell.OnPipe) {
          PipeEnds(views[v], direction, x, y, fromX, fromY, toX, toY);
          // The pipe goes first so that the symbol is painted over it.
          DrawPipeLine(canvas, fromX, fromY, toX, toY, kPipeColor, 1, TBrushStyle::Solid);
        }
        cell.Draw(canvas, fromX, fromY, x, y, toX, toY, cell.OnPipe);
        cells.push_back(cell);
      }
    }
  }
  const std::filesystem::path file = std::filesystem::path(CORVANE_TEST_ARTEFACT_DIR) / "symbol_gallery.png";
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG")) << file;

  // Every cell holds more than its pipe.
  for (const TCell& cell : cells) {
    const int left = kMargin + cell.Column * kCellWidth;
    const int top = cell.Row * kCellHeight;
    int marked = 0;
    for (int y = top; y < top + kCellHeight; ++y) {
      for (int x = left; x < left + kCellWidth; ++x) {
        const QRgb rgb = image.pixel(x, y);
        const bool white = qRed(rgb) == 255 && qGreen(rgb) == 255 && qBlue(rgb) == 255;
        const bool pipe = qRed(rgb) == 0xD0 && qGreen(rgb) == 0xD0 && qBlue(rgb) == 0xD0;
        if (!white && !pipe) ++marked;
      }
    }
    // A handful of stray pixels does not pass for a symbol: at least 21 must be neither white nor
    // pipe grey.
    EXPECT_GT(marked, 20) << "row " << cell.Row << " column " << cell.Column;
  }
}

}  // namespace
}  // namespace corvane
