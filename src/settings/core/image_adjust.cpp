/*
 * Turns a background image's untouched source and its opacity and grey settings into the picture
 * that is shown, and works out sizes for scaling it. GenerateImageAdjusted picks the bitmap or
 * metafile path by ImageType, and both start again from the source, so repeated changes of opacity
 * do not build up. The size functions are independent of that path: they read the source picture,
 * check typed text or apply a ratio, and report failure through their return value.
 */
#include "settings/core/image_adjust.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "engineering/picture_colours.h"

namespace corvane {
namespace {

bool DecodeSource(const TPicture& source, TRgbImage& image) {
  if (source.Kind == TPictureKind::Bitmap) return DecodeBitmap(source.Bytes, image);
  if (source.Kind == TPictureKind::Jpeg) return DecodeJpeg(source.Bytes, image);
  return false;
}

void AdjustBitmap(TBackgroundImage& Image) {
  TRgbImage pixels;
  // Covers a failed decode and any kind other than bitmap or JPEG; the source is then shown
  // without fade or grey.
  if (!DecodeSource(Image.Bitmap, pixels)) {
    Image.BitmapAdjusted = Image.Bitmap;
    return;
  }
  const int opacity = std::clamp(Image.ImageOpacity, 0, 100);
  // Opacity 50 gives 127.5, which rounds to an alpha of 128.
  const int alpha = static_cast<int>(std::lround(opacity / 100.0 * 255));
  // Each channel over white: (c a + 255 (255 - a)) / 255, rounded.
  for (std::uint8_t& c : pixels.Pixels) {
    // Adding 127 before the integer division rounds to nearest: black at alpha 128 gives (0 +
    // 32385 + 127) / 255 = 127.
    c = static_cast<std::uint8_t>((c * alpha + 255 * (255 - alpha) + 127) / 255);
  }
  TPicture adjusted;
  if (!PictureFromBytes(EncodeBitmap(pixels), adjusted)) {
    Image.BitmapAdjusted = Image.Bitmap;
    return;
  }
  if (Image.UseGreyScale) BitmapToGrayscale(adjusted, 2);
  Image.BitmapAdjusted = std::move(adjusted);
}

void AdjustMetafile(TBackgroundImage& Image) {
  TPicture adjusted;
  CopyMetafile(Image.MetaFile, adjusted);
  const int opacity = std::clamp(Image.ImageOpacity, 0, 100);
  // The last argument is the fade, the reverse of opacity: 30 gives 0.7 and 100 leaves no fade.
  FadeMetafile(adjusted, Image.UseGreyScale, 1.0f - static_cast<float>(opacity) / 100.0f);
  Image.MetaFileAdjusted = std::move(adjusted);
}

}  // namespace

std::string ScaledImageWidthMessage() {
  return "Scaled image width cannot be greater than max canvas drawing width (" + std::to_string(kMaxScaledImageWidth) +
         " pixels)";
}

std::string ScaledImageHeightMessage() {
  return "Scaled image height cannot be greater than max canvas drawing height (" +
         std::to_string(kMaxScaledImageHeight) + " pixels)";
}

void GenerateImageAdjusted(TBackgroundImage& Image) {
  if (Image.ImageType == TBackgroundImageEnum::BackgroundImageBitmap) {
    AdjustBitmap(Image);
  } else {
    AdjustMetafile(Image);
  }
  // Must follow the rebuild, so that the change is marked with the new picture already in place.
  Image.AdjustedPictureChanged();
}

bool SourcePictureSize(const TBackgroundImage& Image, int& Width, int& Height) {
  if (Image.ImageType == TBackgroundImageEnum::BackgroundImageBitmap) {
    if (Image.Bitmap.Width <= 0 || Image.Bitmap.Height <= 0) return false;
    Width = Image.Bitmap.Width;
    Height = Image.Bitmap.Height;
    return true;
  }
  const std::span<const std::uint8_t> b = Image.MetaFile.Bytes;
  if (b.size() >= 88 && LittleEndianU32(b, 0) == 1) {
    // The header's bounds, inclusive, in device pixels.
    const auto left = static_cast<std::int32_t>(LittleEndianU32(b, 8));
    const auto top = static_cast<std::int32_t>(LittleEndianU32(b, 12));
    const auto right = static_cast<std::int32_t>(LittleEndianU32(b, 16));
    const auto bottom = static_cast<std::int32_t>(LittleEndianU32(b, 20));
    // Both edges count, so left 0 and right 99 make 100 pixels; 64 bits keep extreme bounds from
    // overflowing the subtraction.
    const std::int64_t w = static_cast<std::int64_t>(right) - left + 1;
    const std::int64_t h = static_cast<std::int64_t>(bottom) - top + 1;
    if (w <= 0 || h <= 0 || w > kMaxScaledImageWidth * 4LL || h > kMaxScaledImageHeight * 4LL) return false;
    Width = static_cast<int>(w);
    Height = static_cast<int>(h);
    return true;
  }
  if (b.size() >= 22 && LittleEndianU32(b, 0) == kPlaceableMetafileKey) {
    const int inch = LittleEndianU16(b, 14);
    const int w = LittleEndianS16(b, 10) - LittleEndianS16(b, 6);
    const int h = LittleEndianS16(b, 12) - LittleEndianS16(b, 8);
    if (inch <= 0 || w <= 0 || h <= 0) return false;
    // Units to pixels: a box 1440 units wide at 1440 units an inch gives 96.
    Width = static_cast<int>(std::lround(w * 96.0 / inch));
    Height = static_cast<int>(std::lround(h * 96.0 / inch));
    // A tiny box can round to 0 pixels; Width and Height are already written here, so they count
    // only when the result is true.
    return Width > 0 && Height > 0;
  }
  return false;
}

TScaledSizeEntry ReadScaledImageSize(const std::string& Text, int Max, int& Value) {
  // Nine digits reach 999999999 at most, so the sum below cannot overflow an int.
  if (Text.empty() || Text.size() > 9) return TScaledSizeEntry::Ignored;
  int value = 0;
  for (const char c : Text) {
    if (c < '0' || c > '9') return TScaledSizeEntry::Ignored;
    value = value * 10 + (c - '0');
  }
  if (value > Max) return TScaledSizeEntry::TooLarge;
  if (value < kMinScaledImageSize) return TScaledSizeEntry::Ignored;
  Value = value;
  return TScaledSizeEntry::Accepted;
}

int AspectRatioHeight(int PictureWidth, int PictureHeight, int ScaledWidth) {
  if (PictureWidth <= 0) return -1;
  // The division is done in double to keep the fraction: 300 x 200 scaled to width 100 gives
  // 66.67, cut to 66.
  return static_cast<int>(std::trunc(static_cast<double>(PictureHeight) / PictureWidth * ScaledWidth));
}

}  // namespace corvane
