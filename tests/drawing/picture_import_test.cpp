#include "drawing/picture_import.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/damaged_pictures.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture with detail everywhere, so that every part of its file matters.
QImage Detailed(QImage::Format format) {
  QImage picture(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 37 % 251, y * 13 % 251, (x ^ y) & 255));
  }
  return picture.convertToFormat(format);
}

Bytes Written(const QImage& picture, const char* format, const std::function<void(QImageWriter&)>& setUp = {}) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (setUp) setUp(writer);
  EXPECT_TRUE(writer.write(picture)) << format;
  return Bytes(data.begin(), data.end());
}

// What the platform's reader makes of the bytes by itself.
QImage ReadDirectly(const Bytes& bytes) { return QImage::fromData(bytes.data(), static_cast<int>(bytes.size())); }

Bytes FlippedToTopDown(Bytes bmp) {
  // A 24-bit picture of 64 pixels a row: the rows are 192 bytes, unpadded.
  const std::size_t start = 54;
  const std::size_t row = 64 * 3;
  const std::size_t rows = (bmp.size() - start) / row;
  for (std::size_t i = 0; i < rows / 2; ++i) {
    std::swap_ranges(bmp.begin() + static_cast<std::ptrdiff_t>(start + i * row),
                     bmp.begin() + static_cast<std::ptrdiff_t>(start + (i + 1) * row),
                     bmp.begin() + static_cast<std::ptrdiff_t>(start + (rows - 1 - i) * row));
  }
  const auto height = static_cast<std::uint32_t>(-static_cast<std::int32_t>(rows));
  for (int i = 0; i < 4; ++i) bmp[22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> (8 * i));
  return bmp;
}

struct TPictureFile {
  const char* name;
  Bytes bytes;
};

class ImportedPicture : public ::testing::TestWithParam<TPictureFile> {
 protected:
  testing::TTempFolder temp_;
};

// Whole pictures of every kind come in as the platform's reader shows them.
TEST_P(ImportedPicture, ComesInAsTheReaderShowsIt) {
  const Bytes& bytes = GetParam().bytes;
  const auto file = temp_.WriteFile("picture", std::string(bytes.begin(), bytes.end()));
  const QImage expected = ReadDirectly(bytes);
  ASSERT_FALSE(expected.isNull());
  const QImage picture = ReadPictureFileLimited(file.string());
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(
    Whole, ImportedPicture,
    ::testing::Values(TPictureFile{"jpeg", Written(Detailed(QImage::Format_RGB32), "jpeg")},
                      TPictureFile{"progressive_jpeg",
                                   Written(Detailed(QImage::Format_RGB32), "jpeg",
                                           [](QImageWriter& w) { w.setProgressiveScanWrite(true); })},
                      TPictureFile{"bmp_1_bit", Written(Detailed(QImage::Format_Mono), "bmp")},
                      TPictureFile{"bmp_8_bits", Written(Detailed(QImage::Format_Indexed8), "bmp")},
                      TPictureFile{"bmp_24_bits", Written(Detailed(QImage::Format_RGB32), "bmp")},
                      TPictureFile{"bmp_top_down", FlippedToTopDown(Written(Detailed(QImage::Format_RGB32), "bmp"))},
                      TPictureFile{"png", Written(Detailed(QImage::Format_RGB32), "png")}),
    [](const ::testing::TestParamInfo<TPictureFile>& info) { return std::string(info.param.name); });

// The writer gives the forms the cases above are named after: a progressive
// frame header, and BMPs of 1 and 8 bits.
TEST(ImportedPictureFiles, HaveTheFormsTheCasesAreNamedAfter) {
  const Bytes progressive =
      Written(Detailed(QImage::Format_RGB32), "jpeg", [](QImageWriter& w) { w.setProgressiveScanWrite(true); });
  const Bytes frame = {0xFF, 0xC2};
  EXPECT_NE(std::search(progressive.begin(), progressive.end(), frame.begin(), frame.end()), progressive.end());
  EXPECT_EQ(Written(Detailed(QImage::Format_Mono), "bmp")[28], 1);
  EXPECT_EQ(Written(Detailed(QImage::Format_Indexed8), "bmp")[28], 8);
}

// Damaged pictures that the platform's reader would show with a grey part or
// a corrupt band are refused.
TEST(DamagedPicture, IsRefusedWhereTheReaderWouldShowIt) {
  testing::TTempFolder temp;
  for (const testing::TDamagedPicture& picture : testing::DamagedPictures()) {
    SCOPED_TRACE(picture.Name);
    const auto file = temp.WriteFile(picture.Name, std::string(picture.Bytes.begin(), picture.Bytes.end()));
    EXPECT_FALSE(ReadDirectly(picture.Bytes).isNull());
    EXPECT_TRUE(ReadPictureFileLimited(file.string()).isNull());
  }
}

// What gives no picture is said: the reading error's reason for what is no
// file to read (a named pipe is never opened for reading), else why the
// bytes read hold none.
class UnreadPictureFile : public ::testing::TestWithParam<testing::TFileStandIn> {};

TEST_P(UnreadPictureFile, GivesTheReason) {
  if (testing::StandInNotMet(GetParam())) GTEST_SKIP() << "root reads any file";
  testing::TTempFolder temp;
  const auto file = temp.Path() / "i.jpg";
  GetParam().Make(file);
  std::string reason;
  EXPECT_TRUE(ReadPictureFileLimited(file.string(), &reason).isNull());
  EXPECT_EQ(reason, GetParam().Reason);
}

INSTANTIATE_TEST_SUITE_P(StandIns, UnreadPictureFile,
                         ::testing::Values(testing::kNamedPipeStandIn, testing::kFolderStandIn,
                                           testing::kLinkLoopStandIn, testing::kMissingStandIn,
                                           testing::kNoReadPermissionStandIn, testing::kEmptyPictureStandIn,
                                           testing::kRandomPictureStandIn),
                         testing::FileStandInName);

TEST(DamagedPicture, GivesItsReason) {
  testing::TTempFolder temp;
  for (const testing::TDamagedPicture& picture : testing::DamagedPictures()) {
    SCOPED_TRACE(picture.Name);
    const auto file = temp.WriteFile(picture.Name, std::string(picture.Bytes.begin(), picture.Bytes.end()));
    std::string reason;
    EXPECT_TRUE(ReadPictureFileLimited(file.string(), &reason).isNull());
    EXPECT_EQ(reason, kPictureNotWhole);
  }
  // Only a name that leads nowhere is missing.
  EXPECT_EQ(PictureFileMissingReason((temp.Path() / "none.jpg").string()), "No such file or directory");
  EXPECT_EQ(PictureFileMissingReason((temp.Path() / "cut.jpg" / "x").string()), "Not a directory");
  EXPECT_EQ(PictureFileMissingReason(temp.Path().string()), "");
}

// The CRC-32 of PNG chunks.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A picture stated larger than the decoders produce is refused before it is
// decoded, and said with its size: a PNG file whose header states 10000 x
// 10000 pixels.
TEST(LargePicture, IsRefusedWithItsSize) {
  Bytes png = Written(Detailed(QImage::Format_RGB32), "png");
  // The header chunk: length at 8, type at 12, width at 16, height at 20,
  // its CRC over type and data at 29.
  for (const std::size_t at : {std::size_t{16}, std::size_t{20}}) {
    const std::uint32_t side = 10000;
    for (int i = 0; i < 4; ++i) png[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(side >> (24 - 8 * i));
  }
  const std::uint32_t crc = Crc32(png.data() + 12, 17);
  for (int i = 0; i < 4; ++i) png[29 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  std::string reason;
  EXPECT_TRUE(DecodePictureBytes(png, reason).isNull());
  EXPECT_EQ(reason, "The picture is 10000 x 10000 pixels, more than the program takes.");
}

}  // namespace
}  // namespace corvane
