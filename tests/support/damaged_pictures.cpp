/*
 * Makes picture files by encoding a generated pattern and then, for the damaged ones, altering the
 * encoded bytes. The damage is worked out from the encoded size, so it follows any picture size
 * asked for.
 */
#include "support/damaged_pictures.h"

#include <fstream>
#include <random>

#include "engineering/image_codec.h"

namespace corvane::testing {
namespace {

// The bytes run through 0 to 250 in steps of 37, wrapping at 251: 0, 37, 74 ... 222, 8. As 251 is
// prime, each value comes once in 251 bytes.
TRgbImage Pattern(int width, int height) {
  TRgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  for (std::size_t i = 0; i < image.Pixels.size(); ++i) image.Pixels[i] = static_cast<std::uint8_t>(i * 37 % 251);
  return image;
}

}  // namespace

std::vector<std::uint8_t> PatternJpeg(int width, int height) {
  std::vector<std::uint8_t> jpeg;
  EncodeJpeg(Pattern(width, height), jpeg);
  return jpeg;
}

std::vector<std::uint8_t> TruncatedJpeg(int width, int height) {
  std::vector<std::uint8_t> jpeg = PatternJpeg(width, height);
  jpeg.resize(jpeg.size() / 2);
  return jpeg;
}

std::vector<std::uint8_t> OverwrittenJpeg(int width, int height) {
  std::vector<std::uint8_t> jpeg = PatternJpeg(width, height);
  // Bytes below 0x80 hold no marker, so the scan runs on through them.
  const std::size_t from = jpeg.size() / 2;
  // The limit leaves at least the last two bytes alone, where a JPEG keeps its end marker. A file
  // too short for 2000 bytes after its middle gets fewer overwritten.
  for (std::size_t i = 0; i < 2000 && from + i + 2 < jpeg.size(); ++i) {
    jpeg[from + i] = static_cast<std::uint8_t>(i * 29 % 127);
  }
  return jpeg;
}

std::vector<std::uint8_t> BitmapWithPixelsPastTheEnd(int width, int height) {
  std::vector<std::uint8_t> bmp = EncodeBitmap(Pattern(width, height));
  const auto offset = static_cast<std::uint32_t>(bmp.size() + 1000);
  // Bytes 10 to 13 of a BMP header hold the offset of the pixel data, lowest byte first: 0x1234 is
  // written as 34 12 00 00.
  for (int i = 0; i < 4; ++i) bmp[10 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(offset >> (8 * i));
  return bmp;
}

std::vector<TDamagedPicture> DamagedPictures() {
  return {{"cut.jpg", TruncatedJpeg(320, 240)},
          {"overwritten.jpg", OverwrittenJpeg(640, 480)},
          {"offset.bmp", BitmapWithPixelsPastTheEnd(640, 480)}};
}

const TFileStandIn kEmptyPictureStandIn{"EmptyPicture", "The file is empty.",
                                        [](const std::filesystem::path& path) { std::ofstream{path}; }};
const TFileStandIn kRandomPictureStandIn{"RandomBytes", "The file is not a picture that can be decoded.",
                                         [](const std::filesystem::path& path) {
                                           // The fixed seed gives the same 6000 bytes on each run.
                                           std::mt19937 random(87);
                                           std::string bytes(6000, '\0');
                                           for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
                                           std::ofstream(path, std::ios::binary) << bytes;
                                         }};

}  // namespace corvane::testing
