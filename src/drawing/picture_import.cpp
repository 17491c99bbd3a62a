/*
 * Turns picture files named by the user into QImage pictures, and pictures into BMP bytes.
 * ReadPictureFileBytes loads a file within the size limit; DecodePictureBytes then checks the
 * bytes, applies either the pixel limit or the caller's Fit, and decodes. ReadPictureFileLimited
 * chains the two, while PictureFileIsWhole ends at the wholeness check. Reading and decoding
 * report a refusal through a reason string that is empty on success.
 */
#include "drawing/picture_import.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engineering/file_io.h"
#include "engineering/image_codec.h"

namespace corvane {

std::vector<std::uint8_t> BitmapFileOf(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  TRgbImage image;
  image.Width = rgb.width();
  image.Height = rgb.height();
  const std::size_t rowBytes = static_cast<std::size_t>(image.Width) * 3;
  image.Pixels.resize(rowBytes * static_cast<std::size_t>(image.Height));
  for (int y = 0; y < image.Height; ++y) {
    // QImage pads each scan line to a multiple of four bytes, so the rows are copied one by one: a
    // picture 5 pixels wide uses 15 of the 16 bytes in a row.
    const uchar* row = rgb.constScanLine(y);
    std::copy(row, row + rowBytes, image.Pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
  }
  return EncodeBitmap(image);
}

std::string PictureTooManyPixelsReason(std::int64_t Width, std::int64_t Height) {
  return "The picture is " + std::to_string(Width) + " x " + std::to_string(Height) +
         " pixels, more than the program takes.";
}

std::string PictureFileMissingReason(const std::string& FileName) {
  std::error_code ec;
  // status follows links, so a link whose target is gone gives not_found here.
  const std::filesystem::file_type type = std::filesystem::status(FileName, ec).type();
  const bool missing = type == std::filesystem::file_type::not_found || ec == std::errc::not_a_directory;
  return missing && ec ? ec.message() : std::string();
}

bool ReadPictureFileBytes(const std::string& FileName, std::vector<std::uint8_t>& bytes, std::string& reason) {
  reason.clear();
  std::string error;
  // One byte beyond the limit tells a file that is larger.
  if (!ReadFilePrefix(FileName, static_cast<std::size_t>(kImportFileLimitBytes) + 1, bytes, &error)) {
    reason = ReadErrorReason(FileName, error);
    return false;
  }
  if (bytes.empty()) reason = kPictureFileEmpty;
  if (bytes.size() > kImportFileLimitBytes) reason = kPictureFileTooLarge;
  if (!reason.empty()) bytes.clear();
  return reason.empty();
}

QImage DecodePictureBytes(const std::vector<std::uint8_t>& bytes, std::string& reason,
                          const std::function<QSize(QSize)>& Fit) {
  reason.clear();
  if (!RasterFileIsWhole(bytes)) {
    reason = kPictureNotWhole;
    return QImage();
  }
  // fromRawData does not copy: the array, the buffer and the reader all look into `bytes`, which
  // must stay unchanged until the picture is read.
  QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  // The limit is static in Qt, in megabytes, and stays in force for later readers in the process
  // too.
  QImageReader::setAllocationLimit(kImportAllocationLimitMb);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  // The size comes from the header, before decoding and before the orientation is applied, so Fit
  // sees the stored width and height even for a picture that is then turned on its side.
  const QSize size = reader.size();
  if (Fit) {
    if (size.width() < 1 || size.height() < 1) {
      reason = kPictureNotDecoded;
      return QImage();
    }
    reader.setScaledSize(Fit(size));
  } else if (size.isValid() && static_cast<std::int64_t>(size.width()) * size.height() > kMaxImagePixels) {
    reason = PictureTooManyPixelsReason(size.width(), size.height());
    return QImage();
  }
  QImage picture = reader.read();
  if (picture.isNull() || picture.width() < 1 || picture.height() < 1) {
    reason = kPictureNotDecoded;
    return QImage();
  }
  return picture;
}

bool PictureFileIsWhole(const std::string& FileName) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  return ReadPictureFileBytes(FileName, bytes, reason) && RasterFileIsWhole(bytes);
}

QImage ReadPictureFileLimited(const std::string& FileName, std::string* reason) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  QImage picture;
  if (ReadPictureFileBytes(FileName, bytes, why)) picture = DecodePictureBytes(bytes, why);
  if (reason != nullptr) *reason = why;
  return picture;
}

}  // namespace corvane
