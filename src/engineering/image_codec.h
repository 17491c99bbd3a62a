#pragma once

// Reading and writing the raster picture files kept inside binary files: BMP
// (our own decoder and encoder) and JPEG (through libjpeg). Every reader checks
// each size and offset against the bytes it was given and refuses a damaged
// file rather than reading outside it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace corvane {

// Pixels of a decoded picture: red, green, blue per pixel, top row first.
struct TRgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;
};

// The 16-bit (unsigned and signed) and unsigned 32-bit numbers at an offset
// of a picture file's bytes, least significant byte first, as the picture and
// metafile formats hold them. The caller checks that they lie within the
// bytes.
inline std::uint16_t LittleEndianU16(std::span<const std::uint8_t> Bytes, std::size_t At) {
  return static_cast<std::uint16_t>(Bytes[At] | (Bytes[At + 1] << 8));
}
inline std::int16_t LittleEndianS16(std::span<const std::uint8_t> Bytes, std::size_t At) {
  return static_cast<std::int16_t>(LittleEndianU16(Bytes, At));
}
inline std::uint32_t LittleEndianU32(std::span<const std::uint8_t> Bytes, std::size_t At) {
  return static_cast<std::uint32_t>(Bytes[At]) | (static_cast<std::uint32_t>(Bytes[At + 1]) << 8) |
         (static_cast<std::uint32_t>(Bytes[At + 2]) << 16) | (static_cast<std::uint32_t>(Bytes[At + 3]) << 24);
}

// The largest picture the decoders will produce (width x height).
inline constexpr std::int64_t kMaxImagePixels = 64LL * 1024 * 1024;

// The pixel size stated by a BMP file's headers (file header and an info
// header of 40 bytes or more). False when the headers are damaged.
bool ReadBitmapSize(std::span<const std::uint8_t> bytes, int& width, int& height);
// The bits per pixel of a BMP file; 0 when its headers are damaged.
int ReadBitmapBitCount(std::span<const std::uint8_t> bytes);
// Decodes a BMP file without compression (1, 4 and 8-bit palettised; 16, 24
// and 32-bit, with or without colour masks), bottom-up or top-down.
bool DecodeBitmap(std::span<const std::uint8_t> bytes, TRgbImage& image);
// A 24-bit bottom-up BMP file.
std::vector<std::uint8_t> EncodeBitmap(const TRgbImage& image);

// The pixel size in a JPEG file's frame header. False when none is found
// within the bytes.
bool ReadJpegSize(std::span<const std::uint8_t> bytes, int& width, int& height);
bool DecodeJpeg(std::span<const std::uint8_t> bytes, TRgbImage& image);
inline constexpr int kJpegQuality = 90;
// False when the image is empty or the coder fails.
bool EncodeJpeg(const TRgbImage& image, std::vector<std::uint8_t>& jpeg, int quality = kJpegQuality);

// Re-encodes a BMP file as JPEG, and a JPEG file as a 24-bit BMP. An empty
// result means the source could not be decoded.
std::vector<std::uint8_t> BitmapToJpeg(std::span<const std::uint8_t> bitmap);
std::vector<std::uint8_t> JpegToBitmap(std::span<const std::uint8_t> jpeg);

// The pixel size in a PNG file's header chunk.
bool ReadPngSize(std::span<const std::uint8_t> bytes, int& width, int& height);

// Whether a picture file holds all the data its headers announce. Readers
// that meet the end of a JPEG, GIF or BMP file too early, or damaged data in
// it, fill the rest of the picture with grey or black, or show a corrupt
// band, instead of failing; such a file is not whole: a JPEG file whose scan
// data end early or that the decoder warns are corrupt (or that is larger
// than kMaxImagePixels), a GIF file whose blocks do not reach its trailer, a
// BMP file whose headers are damaged, whose pixel data start at or past its
// end or are shorter than its rows (or, run-length coded, stop before the
// picture's end). Other files count as whole: their readers refuse damage
// themselves. JPEG data damaged so that the decoder finds nothing amiss
// cannot be told from a whole picture: the format holds no check sum.
bool RasterFileIsWhole(std::span<const std::uint8_t> bytes);

}  // namespace corvane
