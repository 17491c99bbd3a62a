/*
 * Pins the byte layout that TBinaryWriter produces and the way TBinaryReader takes it apart. Valid
 * fields are written, compared byte for byte and read back in the same order, since the stream
 * carries no field tags. Malformed input must raise EReadError, and the position checks show that
 * a failed read consumes nothing.
 */
#include "engineering/binary_stream.h"

#include <gtest/gtest.h>

#include "engineering/errors.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BinaryStream, WritesLittleEndianFieldsWithoutPadding) {
  TBinaryWriter w;
  w.WriteInt32(0x01020304);
  w.WriteBoolean(true);
  w.WriteDouble(1.0);
  EXPECT_EQ(w.Bytes(), (Bytes{0x04, 0x03, 0x02, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));

  TBinaryReader r(w.Bytes());
  EXPECT_EQ(r.ReadInt32(), 0x01020304);
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_EQ(r.ReadDouble(), 1.0);
  EXPECT_TRUE(r.AtEnd());
}

TEST(BinaryStream, ShortStringTakesALengthByteAndItsFullCapacity) {
  TBinaryWriter w;
  w.WriteShortString("8.16", 24);
  // Five UTF-8 bytes hold three characters here. The limit counts characters, and each one is
  // stored as a single byte, so é becomes 0xE9 and the field takes 1 + 2 bytes.
  w.WriteShortString("\xC3\xA9t\xC3\xA9", 2);  // cut to two characters
  ASSERT_EQ(w.Size(), 25u + 3u);
  EXPECT_EQ(w.Bytes()[0], 4);
  EXPECT_EQ(w.Bytes()[1], '8');
  EXPECT_EQ(w.Bytes()[5], 0);
  EXPECT_EQ(w.Bytes()[25], 2);
  EXPECT_EQ(w.Bytes()[26], 0xE9);

  TBinaryReader r(w.Bytes());
  EXPECT_EQ(r.ReadShortString(24), "8.16");
  EXPECT_EQ(r.ReadShortString(2), "\xC3\xA9t");
}

TEST(BinaryStream, IgnoresBytesPastTheLengthWhenReading) {
  const Bytes bytes{2, 'a', 'b', 'x', 'y'};
  TBinaryReader r(bytes);
  EXPECT_EQ(r.ReadShortString(4), "ab");
  EXPECT_TRUE(r.AtEnd());
}

TEST(BinaryStream, RefusesALengthByteBeyondTheCapacity) {
  const Bytes bytes{5, 'a', 'b', 'c', 'd'};
  TBinaryReader r(bytes);
  EXPECT_THROW(r.ReadShortString(3), EReadError);
}

TEST(BinaryStream, StringRecordsAreCountedUtf8) {
  TBinaryWriter w;
  w.WriteStringRecord("");
  w.WriteStringRecord("\xC3\xA9");
  EXPECT_EQ(w.Bytes(), (Bytes{0, 0, 0, 0, 2, 0, 0, 0, 0xC3, 0xA9}));
  TBinaryReader r(w.Bytes());
  EXPECT_EQ(r.ReadStringRecord(), "");
  EXPECT_EQ(r.ReadStringRecord(), "\xC3\xA9");
}

TEST(BinaryStream, RefusesNegativeOrOversizedRecordCounts) {
  // The little-endian counts are -1, then 5 with two bytes left, then 0x7F000000 with none left.
  for (const Bytes& bytes : {Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes{5, 0, 0, 0, 'a', 'b'}, Bytes{0, 0, 0, 0x7F}}) {
    TBinaryReader r(bytes);
    EXPECT_THROW(r.ReadStringRecord(), EReadError);
    EXPECT_EQ(r.Position(), 0u);
    TBinaryReader r2(bytes);
    EXPECT_THROW(r2.ReadByteRecord(), EReadError);
  }
}

TEST(BinaryStream, ATruncatedFieldIsAReadErrorAndKeepsThePosition) {
  const Bytes bytes{1, 2, 3};
  TBinaryReader r(bytes);
  EXPECT_THROW(r.ReadInt32(), EReadError);
  EXPECT_EQ(r.Position(), 0u);
  EXPECT_THROW(r.ReadCount(0, 10), EReadError);
}

TEST(BinaryStream, ReadCountChecksItsRange) {
  TBinaryWriter w;
  w.WriteInt32(1001);
  w.WriteInt32(7);
  TBinaryReader r(w.Bytes());
  EXPECT_THROW(r.ReadCount(0, 1000), EReadError);
  // The refused 1001 is still unread, so its four bytes must be skipped before the 7 can be
  // reached.
  r.Skip(4);
  EXPECT_EQ(r.ReadCount(0, 1000), 7);
}

}  // namespace
}  // namespace corvane
