#pragma once

// Colours as the drawing routines combine them: system colours resolved to
// the platform's palette, and the blend of two colours.

#include "engineering/constants.h"

namespace corvane {

// The colour as a plain $00BBGGRR value: a system colour (see
// engineering/canvas.h) through the application palette's role for it, any
// other colour without its high byte.
TColor PlainRgb(TColor color);

// Color moved towards Base: with w = Round(Percent x 2.55) (2.55 in extended
// precision, a hair below 2.55, so 30, 50, 70 and 80 % give 76, 127, 178 and
// 204), each of red,
// green and blue becomes Base + floor((Color - Base) x w / 256). Both colours
// are resolved with PlainRgb first.
TColor BlendColor(TColor Color, TColor Base, int Percent);

}  // namespace corvane
