/*
 * Checks a text item's defaults, copying and binary record with GoogleTest. SampleText and
 * kSampleRecord are a pair: the first is the item, the second its bytes in the layout read as
 * "8.16", so a change to one needs the same change to the other. Saving is compared with those
 * bytes and loading with the item's values, which keeps an error shared by Save and Load from
 * cancelling out. The version string handed to Load picks between counted UTF-16 text and an older
 * eight-bit field of fixed width.
 */
#include "items/free_text.h"

#include <gtest/gtest.h>

#include "engineering/errors.h"
#include "record_builder.h"

namespace corvane {
namespace {

using testing::Bytes;
using testing::TRecordBuilder;

TFreeText SampleText() {
  TFreeText t;
  t.TextStrings = {"A", "B"};
  t.x = 100;
  t.y = -2;
  t.Color = 0x0000FF;
  t.Size = 12;
  // Bits 0 and 2 set with italic's bit 1 clear give 0x01 + 0x04 = 0x05 in the record.
  t.Style = TFontStyles{.Bold = true, .Underline = true};
  t.Angle = 90;
  return t;
}

// The record of SampleText() written by hand.
const Bytes kSampleRecord = {
    6,    0,    0,    0,                                        // N: 6 UTF-16 characters
    'A',  0,    '\r', 0,    '\n', 0, 'B', 0, '\r', 0, '\n', 0,  // "A\r\nB\r\n"
    100,  0,    0,    0,                                        // x
    0xFE, 0xFF, 0xFF, 0xFF,                                     // y -2
    0xFF, 0,    0,    0,                                        // Color
    12,   0,    0,    0,                                        // Size
    0x05,                                                       // Style: bold, underline
    90,   0,    0,    0,                                        // Angle
};

TEST(FreeText, ClearGivesTheDefaults) {
  TFreeText t = SampleText();
  t.Selected = true;
  t.OrigAngle = 4;
  t.Clear();
  EXPECT_TRUE(t.TextStrings.empty());
  EXPECT_EQ(t.x, 0);
  EXPECT_EQ(t.Color, 0u);
  EXPECT_EQ(t.Size, 10);
  EXPECT_EQ(t.Style, TFontStyles{});
  EXPECT_EQ(t.Angle, 0);
  EXPECT_FALSE(t.Selected);
  EXPECT_EQ(t.OrigAngle, 0);
}

TEST(FreeText, CopyPutsTheEndPointOnTheStart) {
  TFreeText from = SampleText();
  from.OrigX = 7;
  from.Selected = true;
  // 555 must not reach the copy: CopyFreeText puts xEnd and yEnd on the source's x and y, here 100
  // and -2.
  from.xEnd = 555;
  TFreeText to;
  to.CopyFreeText(from);
  EXPECT_EQ(to.TextStrings, from.TextStrings);
  EXPECT_EQ(to.OrigX, 7);
  EXPECT_TRUE(to.Selected);
  EXPECT_EQ(to.xEnd, 100);
  EXPECT_EQ(to.yEnd, -2);
}

TEST(FreeText, EmptyTextIs25Bytes) {
  TBinaryWriter w;
  TFreeText().Save(w);
  // Count 4, then x, y, colour and size 4 × 4, style 1 and angle 4 make 25 bytes. Without text
  // lines no line end is written either.
  ASSERT_EQ(w.Size(), 25u);
  EXPECT_EQ(Bytes(w.Bytes().begin(), w.Bytes().begin() + 4), Bytes({0, 0, 0, 0}));
}

TEST(FreeText, SavesAndReloadsTheHandWrittenRecord) {
  TBinaryWriter w;
  SampleText().Save(w);
  EXPECT_EQ(w.Bytes(), kSampleRecord);

  TBinaryReader r(kSampleRecord);
  TFreeText t;
  t.Selected = true;
  t.OrigX = 3;
  t.Load(r, "8.16");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(t.TextStrings, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(t.Style, (TFontStyles{.Bold = true, .Underline = true}));
  EXPECT_EQ(t.Angle, 90);
  EXPECT_EQ(t.OrigAngle, 90);  // the saved angle follows the angle read
  EXPECT_TRUE(t.Selected);     // editing state is kept
  EXPECT_EQ(t.OrigX, 3);
  TBinaryWriter again;
  t.Save(again);
  EXPECT_EQ(again.Bytes(), kSampleRecord);
}

TEST(FreeText, TextOutsideTheBasicPlaneRoundTrips) {
  TFreeText t;
  t.TextStrings = {"\xC3\xA9\xE2\x82\xAC", "\xF0\x9D\x84\x9E"};  // "é€", then U+1D11E
  TBinaryWriter w;
  t.Save(w);
  // é, €, CR, LF, a surrogate pair, CR, LF: 8 UTF-16 characters.
  EXPECT_EQ(w.Bytes()[0], 8);
  // The count takes 4 bytes, so the text starts at byte 4. Its units are little-endian: U+00E9 is
  // stored as E9 00 and U+20AC as AC 20.
  EXPECT_EQ(w.Bytes()[4], 0xE9);
  EXPECT_EQ(w.Bytes()[6], 0xAC);
  EXPECT_EQ(w.Bytes()[7], 0x20);
  TBinaryReader r(w.Bytes());
  TFreeText back;
  back.Load(r, "8.16");
  EXPECT_EQ(back.TextStrings, t.TextStrings);
}

TEST(FreeText, ReadsTheEightBitTextBefore511) {
  const Bytes record = TRecordBuilder()
                           .Text("Pump room\r\nLevel 2", 250)
                           .Int32(5)
                           .Int32(6)
                           .Int32(0xFF00)
                           .Int32(8)
                           .Byte(0x02)  // italic
                           .Int32(45)
                           .Build();
  // One length byte and a 250-byte text field, then 4 × 4 + 1 + 4 = 21 bytes. The text field keeps
  // its full width however short the text is.
  ASSERT_EQ(record.size(), 251u + 21u);
  TBinaryReader r(record);
  TFreeText t;
  t.Load(r, "5.10");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(t.TextStrings, (std::vector<std::string>{"Pump room", "Level 2"}));
  EXPECT_EQ(t.x, 5);
  EXPECT_EQ(t.Color, 0xFF00u);
  EXPECT_EQ(t.Style, TFontStyles{.Italic = true});
  EXPECT_EQ(t.OrigAngle, 45);
}

TEST(FreeText, RefusesDamagedRecordsAndIsLeftCleared) {
  // Offsets in the 37-byte record: count 0 to 3, text 4 to 15, four integers 16 to 31, style 32,
  // angle 33 to 36.
  std::vector<Bytes> damaged = testing::TruncatedCopies(kSampleRecord);
  damaged.push_back(testing::WithByte(kSampleRecord, 0, 0xFF));   // 255 characters, beyond the bytes left
  damaged.push_back(testing::WithByte(kSampleRecord, 3, 0x80));   // negative count
  damaged.push_back(testing::WithByte(kSampleRecord, 32, 0x10));  // no font style bit 4
  for (const Bytes& bytes : damaged) {
    TBinaryReader r(bytes);
    // Starting from a filled item shows that a refused load also drops the old content instead of
    // leaving it or a half-read mix.
    TFreeText t = SampleText();
    EXPECT_THROW(t.Load(r, "8.16"), EReadError) << bytes.size();
    EXPECT_TRUE(t.TextStrings.empty());
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.Size, 10);
  }
}

}  // namespace
}  // namespace corvane
