// How the binary reader names what it refuses: a text longer than its field,
// a byte record whose size cannot be, and a read past the end of the bytes,
// which names the innermost count being read, else the record, and outside
// any record stays a plain read error; and a reader that goes on past a
// refused value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/errors.h"

namespace corvane {
namespace {

using ReaderBytes = std::vector<std::uint8_t>;

// The line of the field refusal the call raises; "(no refusal)" or
// "(plain)" when it raises none or a plain read error.
template <typename TCall>
std::string RefusalOf(TCall call) {
  try {
    call();
  } catch (const EFieldReadError& e) {
    return e.Line();
  } catch (const EReadError&) {
    return "(plain)";
  }
  return "(no refusal)";
}

ReaderBytes ShortText(std::uint8_t length, std::size_t capacity) {
  ReaderBytes bytes(1 + capacity, 'a');
  bytes[0] = length;
  return bytes;
}

TEST(BinaryReaderRefusals, ATextLongerThanItsFieldIsNamed) {
  struct TCase {
    std::uint8_t length;
    const char* line;
  };
  for (const TCase& c : {TCase{0, "(no refusal)"}, TCase{20, "(no refusal)"},
                         TCase{21, "Pipe 3: the name is 21 characters long; at most 20 are held."},
                         TCase{255, "Pipe 3: the name is 255 characters long; at most 20 are held."}}) {
    const ReaderBytes bytes = ShortText(c.length, 20);
    TBinaryReader reader(bytes);
    const TReadPlace place(reader, "Pipe 3");
    EXPECT_EQ(RefusalOf([&] { reader.ReadShortString(20, "name"); }), c.line) << int(c.length);
  }
}

TEST(BinaryReaderRefusals, AByteRecordWhoseSizeCannotBeIsNamedAndLeavesThePosition) {
  struct TCase {
    std::int32_t size;
    const char* line;
  };
  for (const TCase& c : {TCase{-1, "Image 1: the picture is -1 bytes long, which cannot be."},
                         TCase{-2147483647 - 1, "Image 1: the picture is -2147483648 bytes long, which cannot be."},
                         TCase{5, "Image 1: the picture is 5 bytes long, more than the file holds."},
                         TCase{2147483647, "Image 1: the picture is 2147483647 bytes long, more than the file holds."},
                         TCase{4, "(no refusal)"}}) {
    TBinaryWriter writer;
    writer.WriteInt32(c.size);
    writer.WriteInt32(7);  // four bytes follow the size
    TBinaryReader reader(writer.Bytes());
    const TReadPlace place(reader, "Image 1");
    EXPECT_EQ(RefusalOf([&] { reader.ReadByteRecord("picture"); }), c.line) << c.size;
    if (c.size != 4) {
      EXPECT_EQ(reader.Position(), 0u);
    }
  }
}

TEST(BinaryReaderRefusals, AReadPastTheEndNamesTheInnermostCountThenTheRecord) {
  const ReaderBytes three(3, 0);
  {
    TBinaryReader reader(three);
    EXPECT_EQ(RefusalOf([&] { reader.ReadInt32(); }), "(plain)");
  }
  {
    TBinaryReader reader(three);
    const TReadPlace place(reader, "Free text 2");
    EXPECT_EQ(RefusalOf([&] { reader.ReadInt32(); }), "Free text 2: the file ends inside this record.");
  }
  {
    TBinaryReader reader(three);
    const TCountedEntries texts(reader, "free text count", 9);
    const TReadPlace place(reader, "Free text 2");
    EXPECT_EQ(RefusalOf([&] { reader.ReadInt32(); }), "the free text count is 9, more than the file holds.");
  }
  {
    TBinaryReader reader(three);
    const TCountedEntries pipes(reader, "pipe count", 4);
    const TReadPlace pipe(reader, "Pipe 1, Main");
    const TCountedEntries fittings(reader, "fitting count", 5);
    const TReadPlace fitting(reader, "fitting 5");
    EXPECT_EQ(RefusalOf([&] { reader.Skip(4); }), "Pipe 1, Main: the fitting count is 5, more than the file holds.");
  }
  {
    // A count whose entries were read names nothing after them.
    TBinaryReader reader(three);
    { const TCountedEntries done(reader, "fluid zone count", 1); }
    EXPECT_EQ(RefusalOf([&] { reader.ReadInt32(); }), "(plain)");
  }
}

// ---- Going on past a refused value ----

// Two reals, each read as a field of 8 bytes that refuses a value of 0 or
// below: with a list set, what each refuses is noted, a refused field keeps
// what it held and the next is read; without one, or when the file ends
// inside the field, the refusal raises.
struct TGoOnCase {
  const char* what;
  std::vector<double> values;  // the reals the bytes hold
  std::size_t cutTo;           // the bytes kept (all when larger)
  bool goOn;                   // a list is set
  std::string raised;          // the refusal raised, "(no refusal)" when none
  std::vector<std::string> noted;
  std::vector<double> read;  // the two fields afterwards (held 7 before)
};

std::ostream& operator<<(std::ostream& os, const TGoOnCase& c) { return os << c.what; }

class GoingOnPastRefusals : public ::testing::TestWithParam<TGoOnCase> {};

TEST_P(GoingOnPastRefusals, NoteEachRefusedValueAndKeepItsField) {
  TBinaryWriter w;
  for (const double value : GetParam().values) w.WriteDouble(value);
  ReaderBytes bytes = w.Bytes();
  bytes.resize(std::min(bytes.size(), GetParam().cutTo));
  TBinaryReader r(bytes);
  std::vector<std::string> noted;
  if (GetParam().goOn) r.SetRefusalNotes(&noted);
  std::vector<double> fields{7, 7};
  const TReadPlace place(r, "Options");
  EXPECT_EQ(RefusalOf([&] {
              for (double& field : fields) {
                r.ReadFieldOrKeep(8, [&] {
                  const double value = r.ReadDouble("size");
                  if (!(value > 0)) r.RefuseField("the size is not above zero.");
                  field = value;
                });
              }
            }),
            GetParam().raised);
  EXPECT_EQ(noted, GetParam().noted);
  EXPECT_EQ(fields, GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoingOnPastRefusals,
    ::testing::Values(
        TGoOnCase{"both taken", {1, 2}, 16, true, "(no refusal)", {}, {1, 2}},
        TGoOnCase{"first refused", {-1, 2}, 16, true, "(no refusal)", {"Options: the size is not above zero."}, {7, 2}},
        TGoOnCase{"both refused",
                  {0, -3},
                  16,
                  true,
                  "(no refusal)",
                  {"Options: the size is not above zero.", "Options: the size is not above zero."},
                  {7, 7}},
        TGoOnCase{"refused without a list", {-1, 2}, 16, false, "Options: the size is not above zero.", {}, {7, 7}},
        TGoOnCase{"the file ends inside the second",
                  {-1, 2},
                  12,
                  true,
                  "Options: the file ends inside this record.",
                  {"Options: the size is not above zero."},
                  {7, 7}}));

}  // namespace
}  // namespace corvane
