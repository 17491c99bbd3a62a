#include "drawing/picture_import.h"

#include <QImageReader>
#include <algorithm>
#include <filesystem>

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
    const uchar* row = rgb.constScanLine(y);
    std::copy(row, row + rowBytes, image.Pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
  }
  return EncodeBitmap(image);
}

bool PictureFileIsWhole(const std::string& FileName) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(FileName, ec);
  if (ec || size > kImportFileLimitBytes) return false;
  std::vector<std::uint8_t> bytes;
  return ReadFilePrefix(FileName, static_cast<std::size_t>(kImportFileLimitBytes), bytes) && bytes.size() == size &&
         RasterFileIsWhole(bytes);
}

QImage ReadPictureFileLimited(const std::string& FileName) {
  if (!PictureFileIsWhole(FileName)) return QImage();
  QImageReader::setAllocationLimit(kImportAllocationLimitMb);
  QImageReader reader(QString::fromStdString(FileName));
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && static_cast<std::int64_t>(size.width()) * size.height() > kMaxImagePixels) return QImage();
  QImage picture = reader.read();
  if (picture.isNull() || picture.width() < 1 || picture.height() < 1) return QImage();
  return picture;
}

}  // namespace corvane
