#pragma once

// Picture files with detail everywhere, whole, cut short and damaged inside,
// for the tests of the picture imports: a reader that meets the end of a cut
// JPEG file early would fill the rest of the picture with grey, and one that
// meets damaged data would show a corrupt band or a grey pattern.

#include <cstdint>
#include <string>
#include <vector>

#include "support/file_stand_ins.h"

namespace corvane::testing {

// A JPEG file of a width x height picture.
std::vector<std::uint8_t> PatternJpeg(int width, int height);
// The same file cut after half its bytes.
std::vector<std::uint8_t> TruncatedJpeg(int width, int height);
// The same file with 2000 bytes of its scan data overwritten from the middle
// on: the decoder loses its place and finishes the picture before the data
// end, which it only warns of.
std::vector<std::uint8_t> OverwrittenJpeg(int width, int height);
// A whole 24-bit BMP file of a width x height picture whose header puts the
// pixel data 1000 bytes past the end of the file.
std::vector<std::uint8_t> BitmapWithPixelsPastTheEnd(int width, int height);

// A picture file an import must refuse: its file name and its bytes.
struct TDamagedPicture {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
};
// One of each: a JPEG cut short ("cut.jpg"), a JPEG overwritten inside
// ("overwritten.jpg", 640 x 480) and a BMP whose pixels lie past its end
// ("offset.bmp", 640 x 480).
std::vector<TDamagedPicture> DamagedPictures();

// Files a picture import reads but finds no picture in, each with the reason
// the picture reader gives: an empty file, and 6000 bytes at random.
extern const TFileStandIn kEmptyPictureStandIn;
extern const TFileStandIn kRandomPictureStandIn;

}  // namespace corvane::testing
