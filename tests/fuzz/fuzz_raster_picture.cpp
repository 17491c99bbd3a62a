// The raster pictures a system file can hold (BMP, JPEG, PNG) on arbitrary
// bytes, along every path they take: recognised when loaded, decoded and
// written again as the 24-bit bitmap a loaded image keeps, turned grey, and
// decoded by the image codec that draws them. Each may refuse the bytes, but
// must neither crash nor read outside them, and what it accepts must hold
// together.

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "engineering/picture_colours.h"
#include "fuzz_support.h"

namespace corvane {
namespace {

constexpr std::size_t kLargestPictureChecked = 3u << 20;  // bytes of pixels: about 1000 x 1000

void RequireWhole(const TRgbImage& image) {
  fuzz::Require(image.Width > 0 && image.Height > 0 &&
                    static_cast<std::int64_t>(image.Width) * image.Height <= kMaxImagePixels &&
                    image.Pixels.size() == static_cast<std::size_t>(image.Width) * image.Height * 3,
                "a decoded picture has its stated size");
}

}  // namespace
}  // namespace corvane

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  const std::span<const std::uint8_t> bytes(data, size);
  int width = 0;
  int height = 0;
  ReadBitmapSize(bytes, width, height);
  ReadBitmapBitCount(bytes);
  ReadJpegSize(bytes, width, height);
  ReadPngSize(bytes, width, height);
  // As a picture file chosen for import.
  RasterFileIsWhole(bytes);

  // As a loaded background image: recognised, decoded and kept as a 24-bit
  // bitmap, which reads back the same and can be turned grey.
  TPicture picture;
  if (PictureFromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), picture) &&
      (picture.Kind == TPictureKind::Bitmap || picture.Kind == TPictureKind::Jpeg)) {
    TRgbImage image;
    const bool decoded =
        picture.Kind == TPictureKind::Bitmap ? DecodeBitmap(picture.Bytes, image) : DecodeJpeg(picture.Bytes, image);
    // The checks of what was decoded are the same for every size; a few
    // bytes can state a picture of the largest size, whose copies would only
    // slow the search.
    if (decoded) RequireWhole(image);
    if (decoded && image.Pixels.size() <= kLargestPictureChecked) {
      TPicture bitmap;
      fuzz::Require(PictureFromBytes(EncodeBitmap(image), bitmap) && bitmap.Kind == TPictureKind::Bitmap,
                    "a decoded picture is kept as a bitmap");
      TRgbImage again;
      fuzz::Require(DecodeBitmap(bitmap.Bytes, again) && again.Pixels == image.Pixels,
                    "a decoded picture written as 24 bits reads back the same");
      BitmapToGrayscale(bitmap, 1);
    }
  }

  // As drawn.
  const QImage drawn = QImage::fromData(data, static_cast<int>(size));
  if (!drawn.isNull()) fuzz::Require(drawn.width() > 0 && drawn.height() > 0, "a drawn picture has a size");
  return 0;
}
