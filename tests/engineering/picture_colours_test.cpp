// Grey and faded background pictures: the grey levels of a 24-bit bitmap and
// the refusal of other pixel formats; the colour fields of the metafile
// records that set a colour, and every other byte left alone.

#include "engineering/picture_colours.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engineering/errors.h"
#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "engineering/util.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t U32At(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void SetU32At(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TPicture PictureOf(Bytes bytes) {
  TPicture picture;
  EXPECT_TRUE(PictureFromBytes(std::move(bytes), picture));
  return picture;
}

// ---- BitmapToGrayscale ----

struct TRgb {
  std::uint8_t r, g, b;
};

// Grey levels worked out by hand: Round(0.2989 R + 0.587 G + 0.1141 B).
struct TGreyCase {
  TRgb pixel;
  std::uint8_t grey;
};

const TGreyCase kGreyCases[] = {
    {{255, 0, 0}, 76},       // 76.2195
    {{0, 255, 0}, 150},      // 149.685
    {{0, 0, 255}, 29},       // 29.0955
    {{10, 20, 30}, 18},      // 18.152
    {{200, 100, 50}, 124},   // 124.185
    {{255, 255, 255}, 255},  // 255.0
    {{0, 0, 0}, 0},
};

TEST(BitmapToGrayscale, EveryPixelTakesItsLumaInAllThreeChannels) {
  TRgbImage image;
  image.Width = 3;  // rows padded to 12 bytes
  image.Height = 3;
  for (int i = 0; i < 9; ++i) {
    const TRgb p = kGreyCases[i % std::size(kGreyCases)].pixel;
    image.Pixels.insert(image.Pixels.end(), {p.r, p.g, p.b});
  }
  TPicture picture = PictureOf(EncodeBitmap(image));
  BitmapToGrayscale(picture, 2);

  EXPECT_EQ(picture.Kind, TPictureKind::Bitmap);
  EXPECT_EQ(ReadBitmapBitCount(picture.Bytes), 24);
  TRgbImage grey;
  ASSERT_TRUE(DecodeBitmap(picture.Bytes, grey));
  ASSERT_EQ(grey.Width, 3);
  ASSERT_EQ(grey.Height, 3);
  for (int i = 0; i < 9; ++i) {
    const std::uint8_t expected = kGreyCases[i % std::size(kGreyCases)].grey;
    const auto at = static_cast<std::size_t>(i) * 3;
    EXPECT_EQ(grey.Pixels[at], expected) << "pixel " << i;
    EXPECT_EQ(grey.Pixels[at + 1], expected) << "pixel " << i;
    EXPECT_EQ(grey.Pixels[at + 2], expected) << "pixel " << i;
  }
}

TEST(BitmapToGrayscale, OtherMethodsUseTheirGreyLevel) {
  TRgbImage image{1, 1, {255, 0, 0}};
  TPicture mean = PictureOf(EncodeBitmap(image));
  BitmapToGrayscale(mean, 0);
  TRgbImage grey;
  ASSERT_TRUE(DecodeBitmap(mean.Bytes, grey));
  EXPECT_EQ(grey.Pixels, (Bytes{85, 85, 85}));

  TPicture extremes = PictureOf(EncodeBitmap(image));
  BitmapToGrayscale(extremes, 1);
  ASSERT_TRUE(DecodeBitmap(extremes.Bytes, grey));
  EXPECT_EQ(grey.Pixels, (Bytes{127, 127, 127}));
}

// A 1 x 1 bitmap of 32 bits per pixel.
Bytes Bitmap32() {
  Bytes b{'B', 'M'};
  PutU32(b, 14 + 40 + 4);
  PutU32(b, 0);
  PutU32(b, 14 + 40);
  PutU32(b, 40);
  PutU32(b, 1);   // width
  PutU32(b, 1);   // height
  PutU16(b, 1);   // planes
  PutU16(b, 32);  // bits per pixel
  for (int i = 0; i < 6; ++i) PutU32(b, 0);
  PutU32(b, 0x00FF0000);
  return b;
}

TEST(BitmapToGrayscale, OtherPixelFormatsAreRefused) {
  TPicture picture = PictureOf(Bitmap32());
  const Bytes before = picture.Bytes;
  try {
    BitmapToGrayscale(picture, 2);
    FAIL() << "a 32-bit bitmap was accepted";
  } catch (const EGeneralError& error) {
    EXPECT_STREQ(error.what(), "Not implemented. PixelFormat has to be \"pf24bit\"");
  }
  EXPECT_EQ(picture.Bytes, before);
}

TEST(BitmapToGrayscale, AnUnknownMethodChangesNothing) {
  TPicture picture = PictureOf(EncodeBitmap(TRgbImage{1, 1, {1, 2, 3}}));
  const Bytes before = picture.Bytes;
  EXPECT_THROW(BitmapToGrayscale(picture, 3), EGeneralError);
  EXPECT_EQ(picture.Bytes, before);
}

// ---- FadeMetafile ----

// An enhanced metafile built record by record; each colour field's offset in
// the file is noted.
class TEmfBuilder {
 public:
  TEmfBuilder() {
    // EMR_HEADER: bounds, frame, signature, version, sizes and counts; the
    // colour-like values in it must not change.
    Record(1, [](Bytes& b) {
      for (int i = 0; i < 8; ++i) PutU32(b, 0x000000FF);
      PutU32(b, 0x464D4520);  // " EMF"
      PutU32(b, 0x10000);
      PutU32(b, 0);  // size, not checked
      PutU32(b, 0);
      PutU16(b, 0);
      PutU16(b, 0);
      for (int i = 0; i < 7; ++i) PutU32(b, 0x0000FF00);
    });
  }

  // A record of the type; its body after type and size.
  template <class TBody>
  void Record(std::uint32_t type, TBody body) {
    Bytes record;
    body(record);
    const std::size_t start = bytes_.size();
    PutU32(bytes_, type);
    PutU32(bytes_, static_cast<std::uint32_t>(record.size() + 8));
    bytes_.insert(bytes_.end(), record.begin(), record.end());
    last_ = start;
  }
  // A record whose colour sits `offset` bytes into it, among other fields
  // that hold colour-like values.
  void ColourRecord(std::uint32_t type, std::size_t size, std::size_t offset, std::uint32_t colour) {
    Record(type, [&](Bytes& b) {
      for (std::size_t at = 8; at < size; at += 4) PutU32(b, at == offset ? colour : 0x00336699);
    });
    colours_.push_back(last_ + offset);
  }

  Bytes File() const { return bytes_; }
  const std::vector<std::size_t>& ColourOffsets() const { return colours_; }

 private:
  Bytes bytes_;
  std::size_t last_ = 0;
  std::vector<std::size_t> colours_;
};

TEmfBuilder SampleEmf() {
  TEmfBuilder emf;
  emf.ColourRecord(24, 12, 8, 0x000000FF);  // EMR_SETTEXTCOLOR
  emf.ColourRecord(25, 12, 8, 0x00102030);  // EMR_SETBKCOLOR
  emf.Record(27, [](Bytes& b) {             // EMR_MOVETOEX
    PutU32(b, 0x000000FF);
    PutU32(b, 0x00FF0000);
  });
  emf.ColourRecord(38, 28, 24, 0x00FF0000);  // EMR_CREATEPEN
  emf.ColourRecord(39, 24, 16, 0x0000FF00);  // EMR_CREATEBRUSHINDIRECT
  emf.Record(54, [](Bytes& b) {              // EMR_LINETO
    PutU32(b, 0x00808080);
    PutU32(b, 0x00123456);
  });
  emf.ColourRecord(15, 20, 16, 0x00ABCDEF);                 // EMR_SETPIXELV
  emf.ColourRecord(53, 24, 16, 0x00000000);                 // EMR_EXTFLOODFILL
  emf.ColourRecord(95, 52, 40, 0x00FFFFFF);                 // EMR_EXTCREATEPEN
  emf.Record(37, [](Bytes& b) { PutU32(b, 0x00FF00FF); });  // EMR_SELECTOBJECT
  emf.Record(14, [](Bytes& b) {                             // EMR_EOF
    PutU32(b, 0);
    PutU32(b, 16);
    PutU32(b, 20);
  });
  return emf;
}

// The file with every noted colour replaced by its faded value.
Bytes Faded(const Bytes& original, const std::vector<std::size_t>& offsets, bool toGrey, float fraction) {
  Bytes expected = original;
  for (std::size_t at : offsets) SetU32At(expected, at, FadeColor(U32At(original, at), toGrey, fraction));
  return expected;
}

TEST(FadeMetafile, FadesTheColourOfTheSevenRecordTypesAndNothingElse) {
  const TEmfBuilder emf = SampleEmf();
  for (bool toGrey : {false, true}) {
    TPicture picture = PictureOf(emf.File());
    ASSERT_EQ(picture.Kind, TPictureKind::Metafile);
    FadeMetafile(picture, toGrey, 0.5f);
    EXPECT_EQ(picture.Bytes, Faded(emf.File(), emf.ColourOffsets(), toGrey, 0.5f)) << "ToGrey " << toGrey;
  }
}

TEST(FadeMetafile, TheTextColourFadesHalfwayToWhiteAndThenToGrey) {
  const TEmfBuilder emf = SampleEmf();
  const std::size_t textColour = emf.ColourOffsets()[0];
  TPicture faded = PictureOf(emf.File());
  FadeMetafile(faded, false, 0.5f);
  // Red: 255 stays, 0 + 255 x 0.5 = 127.5 rounds to 128.
  EXPECT_EQ(U32At(faded.Bytes, textColour), 0x008080FFu);
  TPicture grey = PictureOf(emf.File());
  FadeMetafile(grey, true, 0.5f);
  // 0.299 x 255 + 0.587 x 128 + 0.114 x 128 = 165.973.
  EXPECT_EQ(U32At(grey.Bytes, textColour), 0x00A6A6A6u);
}

TEST(FadeMetafile, ADamagedRecordSizeEndsTheWalk) {
  TEmfBuilder emf;
  emf.ColourRecord(24, 12, 8, 0x000000FF);
  Bytes bytes = emf.File();
  const std::size_t broken = bytes.size();
  PutU32(bytes, 25);  // EMR_SETBKCOLOR claiming more bytes than there are
  PutU32(bytes, 400);
  PutU32(bytes, 0x000000FF);
  TPicture picture = PictureOf(bytes);
  FadeMetafile(picture, false, 1.0f);
  EXPECT_EQ(U32At(picture.Bytes, emf.ColourOffsets()[0]), 0x00FFFFFFu);
  EXPECT_EQ(U32At(picture.Bytes, broken + 8), 0x000000FFu);
}

// A placeable Windows metafile: the 22-byte placeable header, the 18-byte
// metafile header, then records of 16-bit words.
TEST(FadeMetafile, APlaceableWindowsMetafileFadesItsColourRecords) {
  Bytes b;
  PutU32(b, 0x9AC6CDD7);
  for (int i = 0; i < 9; ++i) PutU16(b, 0x00FF);  // handle, bounds, units, reserved, checksum
  PutU16(b, 1);                                   // in memory
  PutU16(b, 9);                                   // header words
  PutU16(b, 0x0300);
  PutU32(b, 0);
  PutU16(b, 0);
  PutU32(b, 0);
  PutU16(b, 0);
  std::vector<std::size_t> colours;
  const auto record = [&](std::uint16_t function, std::initializer_list<std::uint16_t> words, int colourWord) {
    const std::size_t start = b.size();
    PutU32(b, static_cast<std::uint32_t>(3 + words.size()));
    PutU16(b, function);
    for (std::uint16_t w : words) PutU16(b, w);
    if (colourWord >= 0) colours.push_back(start + 6 + static_cast<std::size_t>(colourWord) * 2);
  };
  record(0x0209, {0x00FF, 0x0000}, 0);           // META_SETTEXTCOLOR
  record(0x0201, {0x2030, 0x0010}, 0);           // META_SETBKCOLOR
  record(0x0214, {0x00FF, 0x00FF}, -1);          // META_MOVETO
  record(0x02FA, {0, 1, 0, 0x0000, 0x00FF}, 3);  // META_CREATEPENINDIRECT
  record(0x02FC, {1, 0xFF00, 0x0000, 0}, 1);     // META_CREATEBRUSHINDIRECT
  record(0x041F, {0xCDEF, 0x00AB, 5, 5}, 0);     // META_SETPIXEL
  record(0x0548, {0, 0x0000, 0x0000, 5, 5}, 1);  // META_EXTFLOODFILL
  record(0x0419, {0x0080, 0x0080, 5, 5}, 0);     // META_FLOODFILL
  record(0x0000, {}, -1);                        // META_EOF
  TPicture picture = PictureOf(b);
  ASSERT_EQ(picture.Kind, TPictureKind::Metafile);
  FadeMetafile(picture, false, 0.25f);
  EXPECT_EQ(picture.Bytes, Faded(b, colours, false, 0.25f));
  EXPECT_EQ(colours.size(), 7u);
}

// Run under the address sanitizer: no read or write outside the bytes.
TEST(FadeMetafile, AFileCutShortAnywhereIsReadOnlyWithinItsBytes) {
  const TEmfBuilder emf = SampleEmf();
  const Bytes whole = emf.File();
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    TPicture picture;
    picture.Kind = TPictureKind::Metafile;
    picture.Bytes.assign(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    FadeMetafile(picture, true, 0.5f);
    ASSERT_EQ(picture.Bytes.size(), length);
  }
}

TEST(FadeMetafile, APictureThatIsNoMetafileIsLeftAlone) {
  TPicture picture = PictureOf(EncodeBitmap(TRgbImage{1, 1, {1, 2, 3}}));
  const TPicture before = picture;
  FadeMetafile(picture, true, 0.5f);
  EXPECT_EQ(picture, before);
  TPicture empty;
  FadeMetafile(empty, true, 0.5f);
  EXPECT_TRUE(empty.Empty());
}

}  // namespace
}  // namespace corvane
