#pragma once

// The image properties dialog's rules without its window: the picture a
// background image shows, rebuilt from its untouched source after every
// change, the limits of its scaled size and the texts of the dialog.

#include <string>

#include "items/drawing_extent.h"
#include "network/network_types.h"

namespace corvane {

// The drawing surface: no image is scaled wider or higher.
inline constexpr int kMaxScaledImageWidth = kDrawingAreaMaxX;
inline constexpr int kMaxScaledImageHeight = kDrawingAreaMaxY;
// A scaled size below this is not taken.
inline constexpr int kMinScaledImageSize = 10;

inline constexpr const char* kImageEditCaption = "Image Properties";
inline constexpr const char* kDeleteImageQuestion = "Are you sure you wish to delete this image?";
inline constexpr const char* kImageOpacityHint = "Adjust opacity / fading of imported image";

std::string ScaledImageWidthMessage();
std::string ScaledImageHeightMessage();

// Rebuilds the picture the drawing shows from the source picture, then marks
// it changed (AdjustedPictureChanged). A bitmap is drawn over white at an
// alpha of opacity / 100 x 255 (rounded) and, with grey scale on, made grey
// (BitmapToGrayscale, method 2); the result is a 24-bit BMP. A metafile is
// copied and its colours moved towards white by 1 - opacity / 100, and to
// grey with grey scale on (FadeMetafile). A source that cannot be decoded is
// shown as it is.
void GenerateImageAdjusted(TBackgroundImage& Image);

// The source picture's size in pixels: a bitmap's own, an enhanced
// metafile's bounds, a placeable metafile's box at 96 pixels an inch. False
// when it cannot be told.
bool SourcePictureSize(const TBackgroundImage& Image, int& Width, int& Height);

// A scaled size as typed: Accepted with Value set when it is a whole number
// from kMinScaledImageSize to Max; TooLarge when it is a whole number above
// Max; Ignored for anything else (blank, below the minimum, not a number).
enum class TScaledSizeEntry { Ignored, Accepted, TooLarge };
TScaledSizeEntry ReadScaledImageSize(const std::string& Text, int Max, int& Value);

// The height that keeps the picture's aspect ratio at the scaled width,
// truncated; -1 when the picture's width is not above 0.
int AspectRatioHeight(int PictureWidth, int PictureHeight, int ScaledWidth);

}  // namespace corvane
