#include "support/damaged_pictures.h"

#include "engineering/image_codec.h"

namespace corvane::testing {

std::vector<std::uint8_t> PatternJpeg(int width, int height) {
  TRgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  for (std::size_t i = 0; i < image.Pixels.size(); ++i) image.Pixels[i] = static_cast<std::uint8_t>(i * 37 % 251);
  std::vector<std::uint8_t> jpeg;
  EncodeJpeg(image, jpeg);
  return jpeg;
}

std::vector<std::uint8_t> TruncatedJpeg(int width, int height) {
  std::vector<std::uint8_t> jpeg = PatternJpeg(width, height);
  jpeg.resize(jpeg.size() / 2);
  return jpeg;
}

}  // namespace corvane::testing
