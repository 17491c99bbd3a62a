#pragma once

// The detailed pump drawings of images 2 to 9 (image 1 and what they share
// are in pump_symbols.h). Each takes the symbol's pipe start and centre, the
// image's proportion list, the two labels, the part colours in the order
// DrawPumpSymbol passes them (the last is the outline colour), the highlight,
// the network's isometric angles, the scale and the label size. Images 7 and
// 8 share one drawing: a row along the pipe with one body per stage (1 to 9)
// and the discharge nozzle on the negative-y side when NozzleSide is 1.
// DrawPumpSymbol is the way in; these raise pump_parts::TPumpDrawingFault on a
// scale that cannot be drawn.

#include <span>
#include <string>

#include "engineering/canvas.h"

namespace corvane {

void DrawDetailedPumpSymbol2(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize);
void DrawDetailedPumpSymbol3(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize);
void DrawDetailedPumpSymbol4(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize);
void DrawDetailedPumpSymbol5(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize);
void DrawDetailedPumpSymbol6(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize);
void DrawDetailedPumpSymbol7(ICanvas& Canvas, int FromX, int FromY, int X, int Y, int Stages,
                             std::span<const int> Proportions, const std::string& Text1, const std::string& Text2,
                             std::span<const TColor> PartColors, bool Highlight, double IsoXAngle, double IsoYAngle,
                             int NozzleSide, double Scale, int TextSize);
void DrawDetailedPumpSymbol9(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize);

}  // namespace corvane
