/*
 * Checks pictures from raw bytes to stream records and back, and the codecs beneath them.
 * PictureFromBytes recognises the kind and size, the Save functions write a four-byte count
 * followed by the file's bytes, and the Load functions accept only a picture of their own family.
 * The later tests feed hand-made and damaged files to the bitmap and JPEG codecs and to
 * RasterFileIsWhole. Nearly all the files come from the small builders here, so a change to a
 * builder's layout also moves the offsets and cut lengths that the tests count on.
 */
#include "engineering/picture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engineering/errors.h"
#include "engineering/image_codec.h"
#include "support/damaged_pictures.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 2 x 2 24-bit BMP written by hand, bottom row first: top row red, green;
// bottom row blue, white. Rows are padded to 8 bytes.
const Bytes kBitmap2x2 = {'B',  'M', 70,   0,    0,    0,    0, 0, 0,    0,    54, 0, 0,    0,  // file header
                          40,   0,   0,    0,    2,    0,    0, 0, 2,    0,    0,  0, 1,    0,
                          24,   0,  // size, width, height, planes, bits
                          0,    0,   0,    0,    16,   0,    0, 0, 0x13, 0x0B, 0,  0, 0x13, 0x0B,
                          0,    0,                                   // compression, image size, resolution
                          0,    0,   0,    0,    0,    0,    0, 0,   // colours used, important
                          0xFF, 0,   0,    0xFF, 0xFF, 0xFF, 0, 0,   // blue, white (B, G, R)
                          0,    0,   0xFF, 0,    0xFF, 0,    0, 0};  // red, green

// The pixels of kBitmap2x2 as the decoder gives them: top row first, red before green before blue,
// no padding. The file stores the reverse order of rows and channels.
const Bytes kRgb2x2 = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

// The header of an enhanced metafile (the EMR_HEADER record, 88 bytes).
Bytes Metafile() {
  // Fields not set below stay zero. Numbers are least significant byte first, so a 1 at offset 46
  // puts 0x10000 in the field starting at 44.
  Bytes emf(88, 0);
  emf[0] = 1;     // record type EMR_HEADER
  emf[4] = 88;    // record size
  emf[40] = ' ';  // signature " EMF"
  emf[41] = 'E';
  emf[42] = 'M';
  emf[43] = 'F';
  emf[46] = 1;   // version 0x10000
  emf[48] = 88;  // file size
  emf[52] = 1;   // records
  return emf;
}

// A PNG that stops after its header chunk. That is enough for its kind and size to be recognised,
// but there are no pixels to decode. Unlike BMP, PNG stores numbers most significant byte first,
// so width 3 becomes 0, 0, 0, 3.
Bytes Png(std::uint32_t width, std::uint32_t height) {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (const std::uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  // Five bytes complete the 13 announced for the chunk (8 bits per channel, RGB); the last four
  // are its checksum, left at zero.
  png.insert(png.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
  return png;
}

// Overwrites four bytes in place, least significant first. The bytes must already exist, because
// indexing a vector does not grow it or check the range.
void PutPictureU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP with the given header values, colour table and rows as stored.
Bytes Bmp(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression, const Bytes& table,
          const Bytes& rows) {
  // 54 bytes are the 14-byte file header and the 40-byte info header. Row padding is up to the
  // caller, since the rows are appended exactly as given.
  Bytes b(54, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutPictureU32(b, 2, static_cast<std::uint32_t>(54 + table.size() + rows.size()));
  // The pixels start after the table, so an 8-byte table puts them at 62.
  PutPictureU32(b, 10, static_cast<std::uint32_t>(54 + table.size()));
  PutPictureU32(b, 14, 40);
  PutPictureU32(b, 18, static_cast<std::uint32_t>(width));
  // A negative height, meaning top row first, is stored as two's complement: -2 becomes FE FF FF
  // FF.
  PutPictureU32(b, 22, static_cast<std::uint32_t>(height));
  b[26] = 1;
  b[28] = static_cast<std::uint8_t>(bits);
  PutPictureU32(b, 30, compression);
  // Above 8 bits the table argument carries channel masks rather than colours, so no colour count
  // is written for it.
  if (bits <= 8) PutPictureU32(b, 46, static_cast<std::uint32_t>(table.size() / 4));
  b.insert(b.end(), table.begin(), table.end());
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

TRgbImage Decoded(const Bytes& bmp) {
  TRgbImage image;
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void. After
  // a failure the caller still gets an image to compare.
  EXPECT_TRUE(DecodeBitmap(bmp, image));
  return image;
}

TEST(PictureRecord, ABitmapRoundTripsByteForByteAndLeavesTheStreamAtTheNextRecord) {
  TPicture picture;
  ASSERT_TRUE(PictureFromBytes(kBitmap2x2, picture));
  EXPECT_EQ(picture.Kind, TPictureKind::Bitmap);
  EXPECT_EQ(picture.Width, 2);
  EXPECT_EQ(picture.Height, 2);

  TBinaryWriter writer;
  SaveBitmapToStream(writer, picture);
  // A marker after the record. Reading it back below proves that the load consumed exactly 4 + 70
  // bytes, no more and no fewer.
  writer.WriteInt32(0x12345678);
  Bytes expected = {70, 0, 0, 0};
  expected.insert(expected.end(), kBitmap2x2.begin(), kBitmap2x2.end());
  expected.insert(expected.end(), {0x78, 0x56, 0x34, 0x12});
  EXPECT_EQ(writer.Bytes(), expected);

  TBinaryReader reader(writer.Bytes());
  TPicture back;
  LoadBitmapFromStream(reader, back);
  EXPECT_EQ(back, picture);
  EXPECT_EQ(reader.ReadInt32(), 0x12345678);
}

TEST(PictureRecord, AMetafileRoundTripsByteForByte) {
  TPicture picture;
  ASSERT_TRUE(PictureFromBytes(Metafile(), picture));
  EXPECT_EQ(picture.Kind, TPictureKind::Metafile);
  TBinaryWriter writer;
  SaveMetafileToStream(writer, picture);
  // The count adds four bytes to the 88 of the file.
  EXPECT_EQ(writer.Size(), 4u + 88u);
  TBinaryReader reader(writer.Bytes());
  TPicture back;
  LoadMetafileFromStream(reader, back);
  EXPECT_EQ(back.Bytes, Metafile());
  EXPECT_TRUE(reader.AtEnd());

  TPicture copy;
  CopyMetafile(picture, copy);
  EXPECT_EQ(copy, picture);
}

TEST(PictureRecord, AnEmptyPictureIsTheCountZero) {
  TBinaryWriter writer;
  SaveJPEGToStream(writer, TPicture());
  SaveBitmapToStream(writer, TPicture());
  SaveMetafileToStream(writer, TPicture());
  // Three records, each nothing but a four-byte zero count.
  EXPECT_EQ(writer.Bytes(), Bytes(12, 0));
  TBinaryReader reader(writer.Bytes());
  TPicture picture;
  // Filled beforehand, so that the load has to clear the old picture rather than just leave an
  // empty one alone.
  ASSERT_TRUE(PictureFromBytes(kBitmap2x2, picture));
  LoadJPEGFromStream(reader, picture);
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(reader.Position(), 4u);
}

TEST(PictureRecord, ATruncatedOrNegativeCountIsRefusedWithTheReadError) {
  Bytes truncated = {70, 0, 0, 0};
  truncated.insert(truncated.end(), kBitmap2x2.begin(), kBitmap2x2.end() - 1);
  // In turn: a count of 70 with 69 bytes after it, a count of -1, the lowest 32-bit integer, and a
  // count that is itself cut short.
  for (const Bytes& bytes : {truncated, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, Bytes{0, 0, 0, 0x80}, Bytes{5, 0}}) {
    TBinaryReader reader(bytes);
    TPicture picture;
    // Holds a metafile first, so that a failed load which touched the picture would show.
    ASSERT_TRUE(PictureFromBytes(Metafile(), picture));
    try {
      LoadBitmapFromStream(reader, picture);
      FAIL() << "a damaged record was read";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), "Stream read error");
    }
    // The reader must go back to the start of the record even when the count itself was read
    // without trouble.
    EXPECT_EQ(reader.Position(), 0u);
    EXPECT_EQ(picture.Kind, TPictureKind::Metafile);  // left as it was
  }
}

TEST(PictureRecord, BytesThatAreNoPictureOfTheRecordsFamilyAreRefused) {
  // Wraps the bytes in a record with a correct count, so that a refusal can come only from the
  // content.
  auto record = [](const Bytes& data) {
    TBinaryWriter w;
    w.WriteByteRecord(data);
    return w.Bytes();
  };
  TPicture picture;
  {
    const Bytes bytes = record(Bytes{'a', 'b', 'c', 'd'});
    TBinaryReader reader(bytes);
    EXPECT_THROW(LoadJPEGFromStream(reader, picture), EReadError);
  }
  {
    const Bytes bytes = record(Metafile());
    TBinaryReader reader(bytes);
    EXPECT_THROW(LoadBitmapFromStream(reader, picture), EReadError);
  }
  {
    const Bytes bytes = record(kBitmap2x2);
    TBinaryReader reader(bytes);
    EXPECT_THROW(LoadMetafileFromStream(reader, picture), EReadError);
  }
  {
    // PictureFromBytes does accept this PNG, as a later test shows, but a JPEG record must not.
    const Bytes bytes = record(Png(3, 4));
    TBinaryReader reader(bytes);
    EXPECT_THROW(LoadJPEGFromStream(reader, picture), EReadError);
  }
  EXPECT_TRUE(picture.Empty());
}

TEST(PictureRecord, ABitmapWrittenAsJpegIsReEncodedAndKeepsItsSize) {
  // 5 x 3 pixels of one colour, rows padded to 16 bytes.
  Bytes rows;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) rows.insert(rows.end(), {0x40, 0x80, 0xC0});
    // Five pixels take 15 bytes, and one more fills the row to a multiple of four.
    rows.insert(rows.end(), {0});
  }
  TPicture bitmap;
  ASSERT_TRUE(PictureFromBytes(Bmp(5, 3, 24, 0, {}, rows), bitmap));

  TBinaryWriter writer;
  SaveJPEGToStream(writer, bitmap);
  TBinaryReader reader(writer.Bytes());
  TPicture jpeg;
  LoadJPEGFromStream(reader, jpeg);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(jpeg.Kind, TPictureKind::Jpeg);
  EXPECT_EQ(jpeg.Width, 5);
  EXPECT_EQ(jpeg.Height, 3);

  TRgbImage image;
  ASSERT_TRUE(DecodeJpeg(jpeg.Bytes, image));
  EXPECT_EQ(image.Width, 5);
  EXPECT_EQ(image.Height, 3);
  for (std::size_t i = 0; i < image.Pixels.size(); i += 3) {
    // JPEG is lossy, so the channels are compared within 3. The file stores blue, green, red as
    // 0x40, 0x80, 0xC0, hence red is expected to be 0xC0.
    EXPECT_NEAR(image.Pixels[i], 0xC0, 3);
    EXPECT_NEAR(image.Pixels[i + 1], 0x80, 3);
    EXPECT_NEAR(image.Pixels[i + 2], 0x40, 3);
  }

  // And back: a JPEG written into a bitmap record becomes a 24-bit BMP.
  TBinaryWriter bmpWriter;
  SaveBitmapToStream(bmpWriter, jpeg);
  TBinaryReader bmpReader(bmpWriter.Bytes());
  TPicture again;
  LoadBitmapFromStream(bmpReader, again);
  EXPECT_EQ(again.Kind, TPictureKind::Bitmap);
  EXPECT_EQ(again.Width, 5);
  EXPECT_EQ(again.Height, 3);
}

TEST(PictureRecord, APictureThatCannotTakeTheRecordsFormIsAWriteError) {
  TPicture png;
  ASSERT_TRUE(PictureFromBytes(Png(3, 4), png));
  EXPECT_EQ(png.Kind, TPictureKind::Png);
  EXPECT_EQ(png.Width, 3);
  EXPECT_EQ(png.Height, 4);
  TPicture metafile;
  ASSERT_TRUE(PictureFromBytes(Metafile(), metafile));
  TPicture bitmap;
  ASSERT_TRUE(PictureFromBytes(kBitmap2x2, bitmap));
  TPicture rle;  // compressed bitmaps are kept but cannot be re-encoded
  // Recognising the file does not need its pixels decoded, so this succeeds although the decoder
  // refuses run-length data.
  ASSERT_TRUE(PictureFromBytes(Bmp(2, 2, 8, 1, Bytes(8, 0), Bytes(8, 0)), rle));

  TBinaryWriter writer;
  EXPECT_THROW(SaveJPEGToStream(writer, png), EWriteError);
  EXPECT_THROW(SaveJPEGToStream(writer, metafile), EWriteError);
  EXPECT_THROW(SaveBitmapToStream(writer, metafile), EWriteError);
  EXPECT_THROW(SaveMetafileToStream(writer, bitmap), EWriteError);
  try {
    SaveJPEGToStream(writer, rle);
    FAIL();
  } catch (const EWriteError& e) {
    EXPECT_STREQ(e.what(), "Picture cannot be saved as JPEG");
  }
  // None of the failed saves may leave anything behind, not even a count, or whatever is written
  // next would be misread.
  EXPECT_EQ(writer.Size(), 0u);
}

// The picture and metafile formats hold their numbers least significant byte
// first, whatever the byte order of the machine reading them.
TEST(LittleEndian, ReadsTheNumbersAtAnOffset) {
  // The leading 0xAA shows that the offset is honoured. The read at 2 straddles both groups: 02 03
  // 04 FF gives 0xFF040302.
  const std::vector<std::uint8_t> bytes = {0xAA, 0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(LittleEndianU16(bytes, 1), 0x0201u);
  EXPECT_EQ(LittleEndianU32(bytes, 1), 0x04030201u);
  EXPECT_EQ(LittleEndianU16(bytes, 5), 0xFFFFu);
  EXPECT_EQ(LittleEndianU32(bytes, 5), 0xFFFFFFFFu);
  EXPECT_EQ(LittleEndianU32(bytes, 2), 0xFF040302u);
}

TEST(BitmapDecoder, ReadsBottomUpAndTopDownRows) {
  EXPECT_EQ(Decoded(kBitmap2x2).Pixels, kRgb2x2);
  Bytes topDown = kBitmap2x2;
  PutPictureU32(topDown, 22, static_cast<std::uint32_t>(-2));
  // Swaps the two stored 8-byte rows to match the negative height, so the decoded picture must be
  // the same as before.
  std::copy(kBitmap2x2.begin() + 62, kBitmap2x2.end(), topDown.begin() + 54);
  std::copy(kBitmap2x2.begin() + 54, kBitmap2x2.begin() + 62, topDown.begin() + 62);
  const TRgbImage image = Decoded(topDown);
  EXPECT_EQ(image.Width, 2);
  EXPECT_EQ(image.Height, 2);
  EXPECT_EQ(image.Pixels, kRgb2x2);
}

TEST(BitmapDecoder, ReadsPalettisedAndMaskedPixels) {
  // Colour table entries are blue, green, red, reserved.
  const Bytes table = {0, 0, 0, 0, 0x10, 0x20, 0x30, 0};
  // One index per byte: 1, 0, 1 and a padding byte.
  EXPECT_EQ(Decoded(Bmp(3, 1, 8, 0, table, {1, 0, 1, 0})).Pixels, (Bytes{0x30, 0x20, 0x10, 0, 0, 0, 0x30, 0x20, 0x10}));
  // Two pixels per byte, high half first: 0x10, 0x10 reads as 1, 0, 1 and an unused 0.
  EXPECT_EQ(Decoded(Bmp(3, 1, 4, 0, table, {0x10, 0x10, 0, 0})).Pixels,
            (Bytes{0x30, 0x20, 0x10, 0, 0, 0, 0x30, 0x20, 0x10}));
  // Eight pixels per byte, top bit first: 0xA0 is 1010 0000, so the three pixels are 1, 0, 1.
  EXPECT_EQ(Decoded(Bmp(3, 1, 1, 0, table, {0xA0, 0, 0, 0})).Pixels,
            (Bytes{0x30, 0x20, 0x10, 0, 0, 0, 0x30, 0x20, 0x10}));
  // The fourth byte of a 32-bit pixel does not reach the result.
  EXPECT_EQ(Decoded(Bmp(1, 1, 32, 0, {}, {0x10, 0x20, 0x30, 0xFF})).Pixels, (Bytes{0x30, 0x20, 0x10}));
  // 16 bits: 5-5-5 without masks, 5-6-5 with them.
  EXPECT_EQ(Decoded(Bmp(1, 1, 16, 0, {}, {0x00, 0x7C, 0, 0})).Pixels, (Bytes{255, 0, 0}));
  const Bytes masks565 = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
  // With masks, 0x07E0 is green at its full six-bit value of 63, which becomes 255.
  Bytes bitfields = Bmp(1, 1, 16, 3, masks565, {0xE0, 0x07, 0, 0});
  EXPECT_EQ(Decoded(bitfields).Pixels, (Bytes{0, 255, 0}));
}

TEST(BitmapDecoder, RefusesDamagedFilesWithoutReadingOutsideThem) {
  // Starts from the good bitmap and overwrites one place. Four bytes are always written, so a
  // value at 28 also covers the first half of the compression field, which stays zero.
  auto with = [](std::size_t at, std::uint32_t value) {
    Bytes b = kBitmap2x2;
    PutPictureU32(b, at, value);
    return b;
  };
  const Bytes table = {0, 0, 0, 0, 0x10, 0x20, 0x30, 0};
  std::vector<Bytes> damaged = {
      Bytes(kBitmap2x2.begin(), kBitmap2x2.end() - 1),  // pixel data cut short
      Bytes(kBitmap2x2.begin(), kBitmap2x2.begin() + 40),
      with(10, 71),                          // pixel data beyond the file
      with(10, 20),                          // pixel data inside the headers
      with(14, 1000),                        // info header beyond the file
      with(14, 12),                          // an old core header
      with(18, 0),                           // no width
      with(18, 0x80000000),                  // negative width
      with(22, 0),                           // no height
      with(22, 0x80000000),                  // the height that cannot be negated
      with(22, 0x7FFFFFFF),                  // more rows than bytes
      with(18, 0x7FFFFFFF),                  // a row longer than the file
      with(28, 7),                           // no such pixel size
      with(30, 1),                           // run-length compressed
      Bmp(3, 1, 8, 0, table, {1, 5, 1, 0}),  // a colour index beyond the table
      Bmp(1, 1, 16, 3, {}, {0, 0, 0, 0}),    // masks missing
  };
  Bytes manyColours = Bmp(1, 1, 8, 0, table, {0, 0, 0, 0});
  // An 8-bit index reaches only 256 colours, so a count of 300 must be refused.
  PutPictureU32(manyColours, 46, 300);
  damaged.push_back(manyColours);
  Bytes wrongSignature = kBitmap2x2;
  wrongSignature[1] = 'A';
  damaged.push_back(wrongSignature);
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    TRgbImage image;
    EXPECT_FALSE(DecodeBitmap(damaged[i], image)) << "case " << i;
  }
}

TEST(BitmapEncoder, WritesA24BitFileTheDecoderReadsBack) {
  TRgbImage image{3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}};
  const Bytes bmp = EncodeBitmap(image);
  // Three pixels take 9 bytes, padded to 12, for each of the two rows: 78 bytes with the headers.
  EXPECT_EQ(bmp.size(), 54u + 2 * 12);
  const TRgbImage back = Decoded(bmp);
  EXPECT_EQ(back.Width, 3);
  EXPECT_EQ(back.Height, 2);
  EXPECT_EQ(back.Pixels, image.Pixels);
}

TEST(JpegCodec, ReadsTheSizeFromTheFrameHeader) {
  TRgbImage image{7, 4, Bytes(7 * 4 * 3, 200)};
  Bytes jpeg;
  ASSERT_TRUE(EncodeJpeg(image, jpeg));
  int width = 0;
  int height = 0;
  ASSERT_TRUE(ReadJpegSize(jpeg, width, height));
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 4);
  // The first 20 bytes end before the frame header, so there is no size to find.
  EXPECT_FALSE(ReadJpegSize(Bytes(jpeg.begin(), jpeg.begin() + 20), width, height));
  // The segment claims a length of 0xFFFF in a file of six bytes, so skipping it must not run past
  // the end.
  EXPECT_FALSE(ReadJpegSize(Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF}, width, height));
  // The end marker follows straight after the start, with no frame between them.
  EXPECT_FALSE(ReadJpegSize(Bytes{0xFF, 0xD8, 0xFF, 0xD9}, width, height));
}

TEST(JpegCodec, RefusesDamagedDataAndOversizedPictures) {
  TRgbImage image;
  EXPECT_FALSE(DecodeJpeg(Bytes{0xFF, 0xD8, 0xFF, 1, 2, 3, 4, 5}, image));
  EXPECT_FALSE(DecodeJpeg(Bytes{}, image));
  // The converters report failure as an empty result.
  EXPECT_TRUE(BitmapToJpeg(Bytes{'B', 'M'}).empty());
  EXPECT_TRUE(JpegToBitmap(Bytes{0xFF, 0xD8}).empty());

  Bytes jpeg;
  ASSERT_TRUE(EncodeJpeg(TRgbImage{8, 8, Bytes(8 * 8 * 3, 90)}, jpeg));
  // Claim 60000 x 60000 pixels in the frame header.
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    // After the marker come two bytes of length and one of precision, so the height is at i + 5
    // and the width at i + 7, high byte first. 0xEA60 is 60000, which would need 10.8 billion
    // bytes of RGB pixels.
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = jpeg[i + 7] = 0xEA;
      jpeg[i + 6] = jpeg[i + 8] = 0x60;
      break;
    }
  }
  EXPECT_FALSE(DecodeJpeg(jpeg, image));
  // 2 x 2 pixels need 12 bytes. With only 5, encoding must refuse instead of reading beyond them.
  EXPECT_FALSE(EncodeJpeg(TRgbImage{2, 2, Bytes(5, 0)}, jpeg));
}

// A picture with detail everywhere, so that every part of its file matters.
TRgbImage Pattern(int width, int height) {
  TRgbImage image{width, height, Bytes(static_cast<std::size_t>(width * height * 3))};
  // 251 is prime, so the values 0, 37, 74 and so on run through 251 different levels before they
  // repeat, and all of them fit in a byte.
  for (std::size_t i = 0; i < image.Pixels.size(); ++i) image.Pixels[i] = static_cast<std::uint8_t>(i * 37 % 251);
  return image;
}

Bytes WholeJpeg() { return testing::PatternJpeg(64, 48); }

// A 2 x 2 GIF: header, screen descriptor with a 2-entry colour table, a
// graphic control extension, one image and the trailer.
Bytes WholeGif() {
  // 44 bytes in all, and the cut lengths used below follow from the layout: the colour table is at
  // 13 to 18, the image data begins at 37 and the trailer is the last byte. Keeping 15 splits the
  // table, 40 leaves one of three data bytes, and 43 drops the trailer.
  return Bytes{'G', 'I', 'F', '8', '9', 'a',  2, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 4,
               0,   0,   0,   0,   0,   0x2C, 0, 0, 0, 0, 2,    0, 2, 0, 0, 2, 3,    0x84, 0x1D, 0x05, 0,    0x3B};
}

// keep must not exceed the size of the bytes, since the end iterator is not checked.
Bytes Cut(const Bytes& bytes, std::size_t keep) { return Bytes(bytes.begin(), bytes.begin() + keep); }

// Takes its own copy, so the original stays as it was and a changed file can be built inside an
// expression.
Bytes WithU32(Bytes bytes, std::size_t at, std::uint32_t value) {
  PutPictureU32(bytes, at, value);
  return bytes;
}

const Bytes kTwoColours = {0, 0, 0, 0, 0x10, 0x20, 0x30, 0};

// A 4 x 2 BMP stored top row first.
Bytes TopDownBmp() { return Bmp(4, -2, 8, 0, kTwoColours, {1, 0, 0, 1, 0, 1, 1, 0}); }

// A 4 x 3 run-length BMP: each row a run of four, then its end; the last row
// ends with the end of the picture.
Bytes RunLengthBmp(int bits) {
  const std::uint32_t compression = bits == 8 ? 1 : 2;
  // At 4 bits one byte holds the colours of two pixels, so 0x11 repeats colour 1. Each row is 4,
  // colour, 0, 0, and the last pair of the file is 0, 1. The cases below cut the 12 bytes after 8,
  // which loses the third row, and after 10, which loses only the end of the picture.
  const std::uint8_t colour = bits == 8 ? 1 : 0x11;
  return Bmp(4, 3, bits, compression, kTwoColours, {4, colour, 0, 0, 4, colour, 0, 0, 4, colour, 0, 1});
}

// A 4 x 3 run-length BMP whose second row holds three pixels in absolute
// mode (and a byte of padding) and whose third row starts with a move of two
// pixels to the right.
Bytes RunLengthBmpWithAbsoluteRowAndMove() {
  // 0, 3 announces three literal pixels, 1, 0, 1, and a zero pads them to an even count. 0, 2 is
  // the move, followed by 2 to the right and 0 rows. Cutting after 6 bytes leaves the announcement
  // without its pixels.
  return Bmp(4, 3, 8, 1, kTwoColours, {4, 1, 0, 0, 0, 3, 1, 0, 1, 0, 0, 0, 0, 2, 2, 0, 2, 1, 0, 1});
}

// An old core-header 4 x 2 BMP of 1 bit: a 12-byte header, three-byte colour
// entries.
Bytes CoreHeaderBmp() {
  // The pixels start at 14 + 12 + 2 x 3 = 32. Each row of four pixels needs only half a byte but
  // is padded to four.
  Bytes b = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 12, 0, 0, 0, 4, 0, 2, 0, 1, 0, 1, 0};
  b.insert(b.end(), {0, 0, 0, 0x10, 0x20, 0x30});
  b.insert(b.end(), {0xA0, 0, 0, 0, 0x50, 0, 0, 0});
  // The size is known only once everything is appended: 32 + 8 = 40.
  PutPictureU32(b, 2, static_cast<std::uint32_t>(b.size()));
  return b;
}

struct WholeCase {
  // Shown on failure, and also turned into the test's own name by the function at the end of the
  // case list.
  const char* name;
  Bytes bytes;
  // The expected answer. A file may lack its closing marker and still count as whole, if its
  // pixels are all there.
  bool whole;
};

class RasterFileWhole : public ::testing::TestWithParam<WholeCase> {};

TEST_P(RasterFileWhole, SaysWhetherTheFileHoldsItsWholePicture) {
  EXPECT_EQ(RasterFileIsWhole(GetParam().bytes), GetParam().whole) << GetParam().name;
}

// Pattern(5, 3) has rows of 15 bytes padded to 16, so its BMP is 54 + 48 = 102 bytes. A pixel
// offset of 102 or 103 therefore leaves no pixels, while an offset of 0 is taken to mean directly
// after the headers. The GIF is not whole without its trailer, but the JPEG and the run-length BMP
// may lose their end marks. The PNG holds only a header and still counts as whole, because that
// check is left to its reader.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterFileWhole,
    ::testing::Values(
        WholeCase{"jpeg", WholeJpeg(), true},
        WholeCase{"jpeg cut at half", Cut(WholeJpeg(), WholeJpeg().size() / 2), false},
        WholeCase{"jpeg cut at nine tenths", Cut(WholeJpeg(), WholeJpeg().size() * 9 / 10), false},
        WholeCase{"jpeg without its end marker", Cut(WholeJpeg(), WholeJpeg().size() - 2), true},
        WholeCase{"jpeg header alone", Cut(WholeJpeg(), 20), false},
        WholeCase{"jpeg with 2000 bytes overwritten", testing::OverwrittenJpeg(640, 480), false},
        WholeCase{"bmp", EncodeBitmap(Pattern(5, 3)), true},
        WholeCase{"bmp a byte short", Cut(EncodeBitmap(Pattern(5, 3)), 54 + 3 * 16 - 1), false},
        WholeCase{"bmp with its pixels past the end", testing::BitmapWithPixelsPastTheEnd(640, 480), false},
        WholeCase{"bmp with its pixels one byte past the end",
                  WithU32(EncodeBitmap(Pattern(5, 3)), 10, 54 + 3 * 16 + 1), false},
        WholeCase{"bmp with its pixels at the end", WithU32(EncodeBitmap(Pattern(5, 3)), 10, 54 + 3 * 16), false},
        WholeCase{"bmp with no pixel offset, pixels after the headers", WithU32(EncodeBitmap(Pattern(5, 3)), 10, 0),
                  true},
        WholeCase{"bmp 1 bit", Bmp(3, 1, 1, 0, kTwoColours, {0xA0, 0, 0, 0}), true},
        WholeCase{"bmp 4 bits", Bmp(3, 1, 4, 0, kTwoColours, {0x10, 0x10, 0, 0}), true},
        WholeCase{"bmp 8 bits", Bmp(3, 1, 8, 0, kTwoColours, {1, 0, 1, 0}), true},
        WholeCase{"bmp 8 bits with its colours past the end",
                  WithU32(Bmp(3, 1, 8, 0, kTwoColours, {1, 0, 1, 0}), 46, 256), false},
        WholeCase{"bmp 16 bits with masks",
                  Bmp(1, 1, 16, 3, {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}, {0xE0, 0x07, 0, 0}), true},
        WholeCase{"bmp 32 bits", Bmp(1, 1, 32, 0, {}, {0x10, 0x20, 0x30, 0xFF}), true},
        WholeCase{"bmp top-down", TopDownBmp(), true},
        WholeCase{"bmp top-down a byte short", Cut(TopDownBmp(), TopDownBmp().size() - 1), false},
        WholeCase{"bmp core header", CoreHeaderBmp(), true},
        WholeCase{"bmp core header a byte short", Cut(CoreHeaderBmp(), CoreHeaderBmp().size() - 1), false},
        WholeCase{"bmp core header with its pixels past the end", WithU32(CoreHeaderBmp(), 10, 100), false},
        WholeCase{"bmp run-length 8 bits", RunLengthBmp(8), true},
        WholeCase{"bmp run-length 4 bits", RunLengthBmp(4), true},
        WholeCase{"bmp run-length absolute row and move", RunLengthBmpWithAbsoluteRowAndMove(), true},
        WholeCase{"bmp run-length without its end of picture", Cut(RunLengthBmp(8), 54 + 8 + 10), true},
        WholeCase{"bmp run-length cut in its last row", Cut(RunLengthBmp(8), 54 + 8 + 8), false},
        WholeCase{"bmp run-length cut in its absolute row", Cut(RunLengthBmpWithAbsoluteRowAndMove(), 54 + 8 + 6),
                  false},
        WholeCase{"bmp run-length with its pixels past the end",
                  WithU32(RunLengthBmp(8), 10, static_cast<std::uint32_t>(RunLengthBmp(8).size())), false},
        WholeCase{"bmp without its info header", Cut(EncodeBitmap(Pattern(5, 3)), 30), false},
        WholeCase{"gif", WholeGif(), true}, WholeCase{"gif without its trailer", Cut(WholeGif(), 43), false},
        WholeCase{"gif cut in its image", Cut(WholeGif(), 40), false},
        WholeCase{"gif cut in its colour table", Cut(WholeGif(), 15), false},
        WholeCase{"png, read by a reader that refuses damage itself", Png(4, 4), true}),
    [](const ::testing::TestParamInfo<WholeCase>& info) {
      std::string name;
      // GoogleTest accepts only letters, digits and underscores here, so "bmp 1 bit" becomes
      // bmp_1_bit. Names must still differ after the replacement. The cast is needed because
      // isalnum is undefined for negative char values.
      for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace corvane
