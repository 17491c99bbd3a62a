#pragma once

// Reading pictures that arrive from files the user chose. Such files are
// untrusted: they are decoded under an allocation limit, so that a picture
// declaring an enormous size is refused rather than exhausting memory, and
// kept as 24-bit bitmaps.

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

// The memory the picture reader may take for one decoded picture: what a
// picture of some 2000 x 2000 pixels and the reader's own working copies need.
inline constexpr int kImportAllocationLimitMb = 256;

// No picture file the program takes from the user is larger.
inline constexpr std::uintmax_t kImportFileLimitBytes = 256ull * 1024 * 1024;

// Why a picture file gives no picture, after the file in the message that
// names it (with the reading errors' reasons).
inline constexpr const char* kPictureFileEmpty = "The file is empty.";
inline constexpr const char* kPictureFileTooLarge =
    "The file is larger than 256 MB, more than any picture the program takes.";
inline constexpr const char* kPictureNotDecoded = "The file is not a picture that can be decoded.";
inline constexpr const char* kPictureNotWhole = "The picture in the file is cut short or damaged.";
// "The picture is W x H pixels, more than the program takes."
std::string PictureTooManyPixelsReason(std::int64_t Width, std::int64_t Height);

// Why nothing stands at the name of a picture file the user chose (a link
// there that leads nowhere counts as nothing): the system's reason, "No such
// file or directory"; empty when something stands there, which is then read
// and named with the reason it cannot be, if any.
std::string PictureFileMissingReason(const std::string& FileName);

// The bytes of a picture file the user chose, read once. What is not a
// regular file (a named pipe, a folder) is refused without being opened for
// reading, so that nothing waits on it. False with `reason` set: the reading
// error's reason (ReadErrorReason: "No such file or directory", "not a
// regular file (a named pipe)", "Permission denied"), or that the file is
// empty or larger than kImportFileLimitBytes.
bool ReadPictureFileBytes(const std::string& FileName, std::vector<std::uint8_t>& bytes, std::string& reason);

// The picture the bytes hold, decoded under the allocation limit and turned
// upright by its orientation tag. A null image, with `reason` set, when they
// hold none to show: no picture the platform decodes, one cut short or
// damaged inside (RasterFileIsWhole: the platform's reader would show it
// with a grey part or a corrupt band), or one of more than kMaxImagePixels.
// `Fit`, when given, is told the picture's size before it is decoded and
// gives the size to decode it at (then the pixel limit is the caller's).
QImage DecodePictureBytes(const std::vector<std::uint8_t>& bytes, std::string& reason,
                          const std::function<QSize(QSize)>& Fit = {});

// Whether a picture file the user chose may be read: not larger than
// kImportFileLimitBytes and whole (RasterFileIsWhole), so that a truncated
// or damaged file is refused instead of showing a grey or black part.
bool PictureFileIsWhole(const std::string& FileName);

// The picture's pixels as a 24-bit bottom-up BMP file.
std::vector<std::uint8_t> BitmapFileOf(const QImage& picture);

// The picture in a file (ReadPictureFileBytes, then DecodePictureBytes); a
// null image when there is none to show, with the reason in `reason` when
// given.
QImage ReadPictureFileLimited(const std::string& FileName, std::string* reason = nullptr);

}  // namespace corvane
