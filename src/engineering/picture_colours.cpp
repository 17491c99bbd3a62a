#include "picture_colours.h"

#include <span>
#include <vector>

#include "errors.h"
#include "image_codec.h"
#include "util.h"

namespace corvane {
namespace {

void PutColourU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A COLORREF ($00BBGGRR) at an offset of a record, rewritten when the record
// holds it whole.
void FadeColourAt(std::vector<std::uint8_t>& b, std::size_t record, std::size_t recordSize, std::size_t offset,
                  bool ToGrey, float Fraction) {
  if (offset + 4 > recordSize) return;
  const std::size_t at = record + offset;
  PutColourU32(b, at, FadeColor(LittleEndianU32(b, at), ToGrey, Fraction));
}

// Enhanced metafile records: type and size (bytes) as two UInt32.
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmrSetPixelV = 15;
constexpr std::uint32_t kEmrSetTextColor = 24;
constexpr std::uint32_t kEmrSetBkColor = 25;
constexpr std::uint32_t kEmrCreatePen = 38;
constexpr std::uint32_t kEmrCreateBrushIndirect = 39;
constexpr std::uint32_t kEmrExtFloodFill = 53;
constexpr std::uint32_t kEmrExtCreatePen = 95;

// Where the colour lies in a record of the type; 0 for a record without one.
std::size_t EmfColourOffset(std::uint32_t type) {
  switch (type) {
    case kEmrSetPixelV:
      return 16;  // after the point
    case kEmrSetTextColor:
    case kEmrSetBkColor:
      return 8;
    case kEmrCreatePen:
      return 24;  // object index, pen style, width (a point)
    case kEmrCreateBrushIndirect:
      return 16;  // object index, brush style
    case kEmrExtFloodFill:
      return 16;  // after the start point
    case kEmrExtCreatePen:
      return 40;  // object index, bitmap offsets and sizes, pen style, width, brush style
    default:
      return 0;
  }
}

void FadeEnhancedMetafile(std::vector<std::uint8_t>& b, bool ToGrey, float Fraction) {
  std::size_t at = 0;
  while (b.size() - at >= 8) {
    const std::uint32_t type = LittleEndianU32(b, at);
    const std::uint32_t size = LittleEndianU32(b, at + 4);
    if (size < 8 || size > b.size() - at) return;
    const std::size_t offset = EmfColourOffset(type);
    if (offset != 0) FadeColourAt(b, at, size, offset, ToGrey, Fraction);
    if (type == kEmrEof) return;
    at += size;
  }
}

// Windows metafile records: size (16-bit words) as UInt32, then the function.
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::uint16_t kMetaEof = 0x0000;
constexpr std::uint16_t kMetaSetBkColor = 0x0201;
constexpr std::uint16_t kMetaSetTextColor = 0x0209;
constexpr std::uint16_t kMetaCreatePenIndirect = 0x02FA;
constexpr std::uint16_t kMetaCreateBrushIndirect = 0x02FC;
constexpr std::uint16_t kMetaFloodFill = 0x0419;
constexpr std::uint16_t kMetaSetPixel = 0x041F;
constexpr std::uint16_t kMetaExtFloodFill = 0x0548;

std::size_t WmfColourOffset(std::uint16_t function) {
  switch (function) {
    case kMetaSetBkColor:
    case kMetaSetTextColor:
    case kMetaSetPixel:
    case kMetaFloodFill:
      return 6;
    case kMetaCreatePenIndirect:
      return 12;  // pen style, width (a 16-bit point)
    case kMetaCreateBrushIndirect:
    case kMetaExtFloodFill:
      return 8;  // brush style, or the fill mode
    default:
      return 0;
  }
}

void FadeWindowsMetafile(std::vector<std::uint8_t>& b, bool ToGrey, float Fraction) {
  if (b.size() < kPlaceableHeaderSize + 18) return;
  const std::size_t headerSize = std::size_t{LittleEndianU16(b, kPlaceableHeaderSize + 2)} * 2;
  if (headerSize < 18 || headerSize > b.size() - kPlaceableHeaderSize) return;
  std::size_t at = kPlaceableHeaderSize + headerSize;
  while (b.size() - at >= 6) {
    const std::uint64_t size = std::uint64_t{LittleEndianU32(b, at)} * 2;
    const std::uint16_t function = LittleEndianU16(b, at + 4);
    if (size < 6 || size > b.size() - at) return;
    const std::size_t offset = WmfColourOffset(function);
    if (offset != 0) FadeColourAt(b, at, static_cast<std::size_t>(size), offset, ToGrey, Fraction);
    if (function == kMetaEof) return;
    at += static_cast<std::size_t>(size);
  }
}

}  // namespace

void BitmapToGrayscale(TPicture& bitmap, std::uint8_t Method) {
  if (bitmap.Kind != TPictureKind::Bitmap || ReadBitmapBitCount(bitmap.Bytes) != 24) {
    throw EGeneralError(kBitmapNot24BitMessage);
  }
  TRgbImage image;
  if (!DecodeBitmap(bitmap.Bytes, image)) throw EGeneralError(kBitmapNot24BitMessage);
  for (std::size_t i = 0; i + 2 < image.Pixels.size(); i += 3) {
    const std::uint8_t grey = Color2Grayscale(image.Pixels[i], image.Pixels[i + 1], image.Pixels[i + 2], Method);
    image.Pixels[i] = image.Pixels[i + 1] = image.Pixels[i + 2] = grey;
  }
  bitmap.Bytes = EncodeBitmap(image);
}

void FadeMetafile(TPicture& metafile, bool ToGrey, float Fraction) {
  if (metafile.Kind != TPictureKind::Metafile || metafile.Bytes.size() < 4) return;
  if (LittleEndianU32(metafile.Bytes, 0) == kPlaceableMetafileKey) {
    FadeWindowsMetafile(metafile.Bytes, ToGrey, Fraction);
  } else {
    FadeEnhancedMetafile(metafile.Bytes, ToGrey, Fraction);
  }
}

}  // namespace corvane
