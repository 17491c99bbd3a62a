#pragma once

// The network the drawing-pass tests draw, built in code:
//
//   Tank1 --P1 pump (image 1), entry fitting--> J2 --P2 component 30 %--> J3
//                                               |  \                      |
//                                               |   P5 (closed)          P3 PRV
//                                               |     \                   v
//                                               E5 <--------P4--------- J4
//
// J2 discharges 0.002 m³/s (volume flow), J3 is supplied 0.5 kg/s (mass
// flow), J4 discharges 10 SCMH (gas flow); E5 is held at 1 bar g. A free text
// "Note" at 30°; three background bitmaps on display layers 2, 3 and 1 (slots
// 1, 2 and 3), each adjusted picture another colour than its source. Pipe and
// node names are shown.

#include <cstdint>

#include "engineering/canvas.h"
#include "engineering/picture.h"
#include "network/network.h"

namespace corvane::testing {

struct PassFixtureIds {
  int Tank = 0, J2 = 0, J3 = 0, J4 = 0, End = 0;
  int PumpPipe = 0, ComponentPipe = 0, ValvePipe = 0, EndPipe = 0, ClosedPipe = 0;
  int ImageLayer2 = 1, ImageLayer3 = 2, ImageLayer1 = 3;
  TPoint TankPoint{400, 400};
  TPoint J2Point{800, 400};
  TPoint J3Point{1200, 400};
  TPoint J4Point{1200, 800};
  TPoint EndPoint{800, 800};
};

PassFixtureIds BuildPassFixtureNetwork(TNetwork& network);

// A 24-bit BMP picture of one colour ($00BBGGRR).
TPicture SolidBitmap(int width, int height, TColor colour);

}  // namespace corvane::testing
