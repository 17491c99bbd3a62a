#pragma once

// Reading pictures that arrive from files the user chose. Such files are
// untrusted: they are decoded under an allocation limit, so that a picture
// declaring an enormous size is refused rather than exhausting memory, and
// kept as 24-bit bitmaps.

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// The memory the picture reader may take for one decoded picture: what a
// picture of some 2000 x 2000 pixels and the reader's own working copies need.
inline constexpr int kImportAllocationLimitMb = 256;

// No picture file the program takes from the user is larger.
inline constexpr std::uintmax_t kImportFileLimitBytes = 256ull * 1024 * 1024;

// Whether a picture file the user chose may be read: not larger than
// kImportFileLimitBytes and whole (RasterFileIsWhole), so that a truncated
// or damaged file is refused instead of showing a grey or black part.
bool PictureFileIsWhole(const std::string& FileName);

// The picture's pixels as a 24-bit bottom-up BMP file.
std::vector<std::uint8_t> BitmapFileOf(const QImage& picture);

// The picture in a file read under the allocation limit, turned upright by
// its orientation tag; a null image when the file is missing, no picture the
// platform reads, larger than the limit, truncated or damaged.
QImage ReadPictureFileLimited(const std::string& FileName);

}  // namespace corvane
