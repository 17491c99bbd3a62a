#pragma once

// Recolouring the pictures kept as bytes: a background image's adjusted
// picture is made grey or faded by rewriting its file in place.

#include <cstdint>

#include "engineering/picture.h"

namespace corvane {

inline constexpr const char* kBitmapNot24BitMessage = "Not implemented. PixelFormat has to be \"pf24bit\"";

// Every pixel of a 24-bit bitmap gets Color2Grayscale(R, G, B, Method) in all
// three channels. A picture that is not a 24-bit bitmap raises EGeneralError
// kBitmapNot24BitMessage; an unknown method raises Color2Grayscale's error.
// The file is written again as a 24-bit bottom-up bitmap of the same size.
void BitmapToGrayscale(TPicture& bitmap, std::uint8_t Method);

// Replaces by FadeColor(colour, ToGrey, Fraction) the colour of every record
// that sets one: in an enhanced metafile EMR_SETPIXELV, EMR_SETTEXTCOLOR,
// EMR_SETBKCOLOR, EMR_CREATEPEN, EMR_CREATEBRUSHINDIRECT, EMR_EXTFLOODFILL and
// EMR_EXTCREATEPEN; in a placeable Windows metafile their counterparts
// META_SETPIXEL, META_SETTEXTCOLOR, META_SETBKCOLOR, META_CREATEPENINDIRECT,
// META_CREATEBRUSHINDIRECT, META_EXTFLOODFILL and META_FLOODFILL. Every other
// byte stays as it was. The walk stops at the end-of-file record or at the
// first record whose size does not fit the bytes; an empty picture or one
// that is no metafile is left alone.
void FadeMetafile(TPicture& metafile, bool ToGrey, float Fraction);

}  // namespace corvane
