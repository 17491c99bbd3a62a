// What loading a system file says about the structure and the texts of its
// records: a text longer than its field holds, an id, link or count of the
// pools and link tables that cannot be, a count whose entries run past the
// end of the file, and a picture that is none are refused with the format
// message first and one line naming the record and the field. The files are
// written field by field by the test writer, not by the program's save.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engineering/file_header.h"
#include "engineering/fitting_set.h"
#include "engineering/version.h"
#include "network/network.h"
#include "network/network_file_texts.h"
#include "support/scripted_prompt.h"
#include "system_file_samples.h"
#include "system_file_writer.h"

namespace corvane {
namespace {

using testing::Bytes;
using testing::TScriptedPrompt;

// Used both to write the files and to measure them in LayoutOf. If the two used different
// versions, records could differ in size and every offset after them would be wrong.
const std::string kRefusedFieldsVersion = kProgramFileVersion;

// The network the files of these tests hold: every kind of record.
void BuildRefusedFieldsNetwork(TNetwork& n) { testing::BuildFullNetwork(n); }

// The writer is independent of the program's save, so a mistake made in the same way by save and
// load cannot hide itself here.
Bytes RefusedFieldsFile(const TNetwork& n) { return testing::SystemFileOfVersion(n, kRefusedFieldsVersion); }

// Refused with the format message and exactly this line, nothing kept.
void ExpectRefusedWithLine(const Bytes& bytes, const std::string& line) {
  // Filled first, so that the counts of 0 at the end show that the refusal emptied the network and
  // not just that nothing was added to it.
  TNetwork n;
  testing::BuildSmallNetwork(n);
  TScriptedPrompt prompt;
  // The whole box is compared, so the format message has to come first and exactly one line has to
  // follow it.
  prompt.Expect(TMsgDlgType::mtInformation, std::string(kSystemFileFormatError) + "\r" + line);
  TBinaryReader reader(bytes);
  EXPECT_FALSE(n.Load(reader, prompt));
  EXPECT_EQ(n.GetNodeCount(), 0);
  EXPECT_EQ(n.GetPipeCount(), 0);
}

// Overwrites in place and leaves the length as it is. The bound is checked first, since memcpy
// does not check it. An ASSERT leaves only the function it stands in, so after a failure here the
// calling test goes on and reports its own failure too.
void PutInt32(Bytes& bytes, std::size_t at, std::int32_t value) {
  ASSERT_LE(at + 4, bytes.size());
  std::memcpy(bytes.data() + at, &value, 4);
}

// Copies instead of casting the pointer, because records have odd lengths and a count may lie at
// an unaligned address. Four bytes have to follow the offset.
std::int32_t Int32At(const Bytes& bytes, std::size_t at) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// Gives the offset of the first match at or after `from`, or npos when there is none. `from` may
// not lie beyond the end of the bytes. To find the next match, callers pass the last one plus one.
std::size_t FindBytes(const Bytes& bytes, const Bytes& pattern, std::size_t from = 0) {
  const auto at =
      std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), pattern.begin(), pattern.end());
  return at == bytes.end() ? std::string::npos : static_cast<std::size_t>(at - bytes.begin());
}

// ---- Texts longer than their field ----

// A text field of a record, set to a marker found nowhere else in the file
// (after `skip` earlier appearances of it: the pipe keeps a copy of its
// component's name), its capacity, and how the line names it.
struct TLongText {
  // Shown when a test fails. It is not used as the test's name, so it may hold an apostrophe.
  const char* what;
  // Returns the field itself, so that the test can put its marker there before the file is
  // written.
  std::function<std::string&(TNetwork&)> text;
  std::size_t capacity;
  // Called after the marker is set, and on a const network: it may only read names.
  std::function<std::string(const TNetwork&)> place;
  const char* field;
  int skip = 0;
};

std::ostream& operator<<(std::ostream& os, const TLongText& t) { return os << t.what; }

// Without members, so each row starts from a network of its own.
class LongTextField : public ::testing::TestWithParam<TLongText> {};

TEST_P(LongTextField, IsRefusedNamingItsRecordAndField) {
  const TLongText& row = GetParam();
  // Made from the capacity and the first three letters of the field. A name of capacity 30 would
  // get "Qz30#nam", eight characters.
  const std::string marker = "Qz" + std::to_string(row.capacity) + "#" + std::string(row.field).substr(0, 3);
  // A marker longer than its field could not be stored whole, and the search below would then fail
  // for a reason that has nothing to do with the loader.
  ASSERT_LE(marker.size(), row.capacity);
  TNetwork source;
  BuildRefusedFieldsNetwork(source);
  row.text(source) = marker;
  const std::string place = row.place(source);
  const Bytes file = RefusedFieldsFile(source);
  // A text is stored as one length byte followed by its characters. With the length at the front
  // of the pattern, the offset found is that of the length byte itself, the one byte the test
  // changes.
  Bytes pattern{static_cast<std::uint8_t>(marker.size())};
  pattern.insert(pattern.end(), marker.begin(), marker.end());
  std::size_t at = FindBytes(file, pattern);
  // Steps past earlier copies of the same text. The test for npos has to stay in the condition:
  // npos + 1 wraps to 0, and the search would start again from the top of the file.
  for (int i = 0; i < row.skip && at != std::string::npos; ++i) at = FindBytes(file, pattern, at + 1);
  ASSERT_NE(at, std::string::npos);
  // One more than fits is the smallest refused length and 255 the largest a length byte can give.
  // The capacity has to be below 255, as 256 would be cut to 0 when it is stored as a byte.
  for (const std::size_t length : {row.capacity + 1, std::size_t{255}}) {
    SCOPED_TRACE(length);
    // Each length is set in a fresh copy, so the second round does not depend on the first.
    Bytes damaged = file;
    // Only the length byte changes. The characters and all that follows stay in place, so the
    // refusal can come only from the stated length.
    damaged[at] = static_cast<std::uint8_t>(length);
    ExpectRefusedWithLine(damaged, place + ": the " + row.field + " is " + std::to_string(length) +
                                       " characters long; at most " + std::to_string(row.capacity) + " are held.");
  }
}

// Pipe 1 and the pump it holds serve most rows below. The pump is reached through a pointer, so
// the network must have given the pipe one before SuctionPump is called.
TPipe& SuctionPipe(TNetwork& n) { return n.GetPipe(1); }
TPump& SuctionPump(TNetwork& n) { return *n.GetPipe(1).Pump; }

// Leaves out the comma when there is no name: "Pipe 1, Main", or just "Pipe 1".
std::string Named(const std::string& kind, int id, const std::string& name) {
  return kind + " " + std::to_string(id) + (name.empty() ? "" : ", " + name);
}
std::string PipePlace(const TNetwork& n, int id) { return Named("Pipe", id, n.GetPipe(id).Name); }

// Serves all the notes rows, both as the field's name in the line and, through its first three
// letters, as part of the marker.
constexpr const char* kNotes = "text of the notes";

// Notes of one line, which the test then sets.
std::string& OnlyNote(std::vector<std::string>& notes) {
  // Drops the lines the record had. The marker is then the whole text of the notes, and its length
  // byte stands directly in front of it, as the search pattern needs. The reference returned is
  // good until the list is changed again.
  notes = {""};
  return notes.front();
}

// A record whose own name is too long is named without it, as in "Node 2"; for its other fields
// the name follows. The two component rows set the same text, which the file holds twice. The
// first appearance is the pipe's copy and is named as the pipe's component name; the second,
// reached with a skip of 1, is the component's own. Tests are named by their index because the
// apostrophe in one description is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Texts, LongTextField,
    ::testing::Values(
        TLongText{"fluid name", [](TNetwork& n) -> std::string& { return n.FluidZones[2].Fluid.name; },
                  TFluid::kNameCapacity, [](const TNetwork&) { return std::string("Fluid zone 2"); }, "name"},
        TLongText{"fluid formula", [](TNetwork& n) -> std::string& { return n.FluidZones[1].Fluid.chemicalFormula; },
                  TFluid::kChemicalFormulaCapacity,
                  [](const TNetwork& n) { return "Fluid zone 1, " + n.FluidZones[1].Fluid.name; }, "chemical formula"},
        TLongText{"node name", [](TNetwork& n) -> std::string& { return n.GetNode(2).Name; }, TNode::kNameCapacity,
                  [](const TNetwork&) { return std::string("Node 2"); }, "name"},
        TLongText{"node notes", [](TNetwork& n) -> std::string& { return OnlyNote(n.GetNode(2).Notes); },
                  TNode::kNotesCapacity, [](const TNetwork& n) { return Named("Node", 2, n.GetNode(2).Name); }, kNotes},
        TLongText{"pipe name", [](TNetwork& n) -> std::string& { return SuctionPipe(n).Name; }, TPipe::kNameCapacity,
                  [](const TNetwork&) { return std::string("Pipe 1"); }, "name"},
        TLongText{"pipe material", [](TNetwork& n) -> std::string& { return SuctionPipe(n).Material; },
                  TPipe::kMaterialCapacity, [](const TNetwork& n) { return PipePlace(n, 1); }, "material"},
        TLongText{
            "pipe metric size", [](TNetwork& n) -> std::string& { return SuctionPipe(n).NominalDiameterMetricString; },
            TPipe::kNominalSizeCapacity, [](const TNetwork& n) { return PipePlace(n, 1); }, "metric nominal size"},
        TLongText{"pipe imperial size",
                  [](TNetwork& n) -> std::string& { return SuctionPipe(n).NominalDiameterImperialString; },
                  TPipe::kNominalSizeCapacity, [](const TNetwork& n) { return PipePlace(n, 1); },
                  "imperial nominal size"},
        TLongText{"pipe standard", [](TNetwork& n) -> std::string& { return SuctionPipe(n).StandardReference; },
                  TPipe::kStandardReferenceCapacity, [](const TNetwork& n) { return PipePlace(n, 1); }, "standard"},
        TLongText{"pipe schedule", [](TNetwork& n) -> std::string& { return SuctionPipe(n).ScheduleClass; },
                  TPipe::kScheduleClassCapacity, [](const TNetwork& n) { return PipePlace(n, 1); }, "schedule"},
        TLongText{"pipe data file", [](TNetwork& n) -> std::string& { return SuctionPipe(n).PipeDataFilename; },
                  TPipe::kPipeDataFilenameCapacity, [](const TNetwork& n) { return PipePlace(n, 1); },
                  "pipe data file name"},
        TLongText{"pipe flow type", [](TNetwork& n) -> std::string& { return SuctionPipe(n).FlowType; },
                  TPipe::kFlowTypeCapacity, [](const TNetwork& n) { return PipePlace(n, 1); }, "flow type"},
        TLongText{"pipe notes", [](TNetwork& n) -> std::string& { return OnlyNote(SuctionPipe(n).Notes); },
                  TPipe::kNotesCapacity, [](const TNetwork& n) { return PipePlace(n, 1); }, kNotes},
        TLongText{"fitting part type",
                  [](TNetwork& n) -> std::string& { return SuctionPipe(n).FittingSet.GetFitting(2).PartTypeStr; },
                  TFitting::kPartTypeStrCapacity, [](const TNetwork& n) { return PipePlace(n, 1) + ", fitting 2"; },
                  "part type"},
        TLongText{"fitting metric diameter",
                  [](TNetwork& n) -> std::string& { return SuctionPipe(n).FittingSet.GetFitting(1).MetricDiameter; },
                  TFitting::kMetricDiameterCapacity, [](const TNetwork& n) { return PipePlace(n, 1) + ", fitting 1"; },
                  "metric diameter"},
        TLongText{"fitting imperial diameter",
                  [](TNetwork& n) -> std::string& { return SuctionPipe(n).FittingSet.GetFitting(1).ImperialDiameter; },
                  TFitting::kImperialDiameterCapacity,
                  [](const TNetwork& n) { return PipePlace(n, 1) + ", fitting 1"; }, "imperial diameter"},
        TLongText{"fitting description",
                  [](TNetwork& n) -> std::string& { return SuctionPipe(n).FittingSet.GetFitting(1).Description; },
                  TFitting::kDescriptionCapacity, [](const TNetwork& n) { return PipePlace(n, 1) + ", fitting 1"; },
                  "description"},
        TLongText{"pipe's copy of the component name",
                  [](TNetwork& n) -> std::string& { return n.GetPipe(2).ComponentPressure->Name; },
                  TComponentPressure::kNameCapacity, [](const TNetwork& n) { return PipePlace(n, 2); },
                  "component name"},
        TLongText{"component name", [](TNetwork& n) -> std::string& { return n.GetPipe(2).ComponentPressure->Name; },
                  TComponentPressure::kNameCapacity, [](const TNetwork& n) { return PipePlace(n, 2) + ", component"; },
                  "name", 1},
        TLongText{"control valve name", [](TNetwork& n) -> std::string& { return n.GetPipe(3).FlowControl.Name; },
                  TFlowControl::kNameCapacity, [](const TNetwork& n) { return PipePlace(n, 3) + ", control valve"; },
                  "name"},
        TLongText{"pump name", [](TNetwork& n) -> std::string& { return SuctionPump(n).Name; }, TPump::kNameCapacity,
                  [](const TNetwork& n) { return PipePlace(n, 1) + ", pump"; }, "name"},
        TLongText{"pump catalogue", [](TNetwork& n) -> std::string& { return SuctionPump(n).PumpCatalog; },
                  TPump::kCatalogCapacity, [](const TNetwork& n) { return PipePlace(n, 1) + ", pump"; }, "catalogue"},
        TLongText{"pump manufacturer", [](TNetwork& n) -> std::string& { return SuctionPump(n).PumpManufacturer; },
                  TPump::kCatalogCapacity, [](const TNetwork& n) { return PipePlace(n, 1) + ", pump"; },
                  "manufacturer"},
        TLongText{"pump type name", [](TNetwork& n) -> std::string& { return SuctionPump(n).PumpTypeKind; },
                  TPump::kCatalogCapacity, [](const TNetwork& n) { return PipePlace(n, 1) + ", pump"; }, "type name"},
        TLongText{"pump size", [](TNetwork& n) -> std::string& { return SuctionPump(n).PumpSize; },
                  TPump::kSizeCapacity, [](const TNetwork& n) { return PipePlace(n, 1) + ", pump"; }, "size"},
        TLongText{"pump notes", [](TNetwork& n) -> std::string& { return OnlyNote(SuctionPump(n).Notes); },
                  TPump::kNotesCapacity, [](const TNetwork& n) { return PipePlace(n, 1) + ", pump"; }, kNotes},
        TLongText{"default pipe name", [](TNetwork& n) -> std::string& { return n.ConfigOptions.DefaultPipe->Name; },
                  TPipe::kNameCapacity,
                  [](const TNetwork&) { return std::string("Configuration options, default pipe"); }, "name"},
        TLongText{"default pipe material",
                  [](TNetwork& n) -> std::string& { return n.ConfigOptions.DefaultPipe->Material; },
                  TPipe::kMaterialCapacity,
                  [](const TNetwork& n) {
                    // The default pipe is named without an id, so its name follows the place
                    // directly. The name row above leaves it out, since there the name is what is
                    // refused.
                    return "Configuration options, default pipe, " + n.ConfigOptions.DefaultPipe->Name;
                  },
                  "material"},
        TLongText{"default pipe notes",
                  [](TNetwork& n) -> std::string& { return OnlyNote(n.ConfigOptions.DefaultPipe->Notes); },
                  TPipe::kNotesCapacity,
                  [](const TNetwork& n) {
                    return "Configuration options, default pipe, " + n.ConfigOptions.DefaultPipe->Name;
                  },
                  kNotes}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The header's texts too long for their fields, and a version that is none.
TEST(SystemFileHeader, ATextTooLongOrNoVersionIsRefusedNamingIt) {
  // The header lies at fixed offsets from the start of the file, so no marker has to be searched
  // for.
  TNetwork source;
  BuildRefusedFieldsNetwork(source);
  const Bytes file = RefusedFieldsFile(source);
  struct THeaderText {
    // Offset of the text's length byte, not of its first character.
    std::size_t at;
    const char* field;
    std::size_t capacity;
  };
  // Each header text takes one length byte and its full capacity, however short the text in it is.
  // With capacities a and b for the first two, the three therefore start at 0, 1 + a and 2 + a +
  // b.
  for (const THeaderText& text :
       {THeaderText{0, "version", TFileHeader::kVersionCapacity},
        THeaderText{1 + TFileHeader::kVersionCapacity, "file name", TFileHeader::kFilenameCapacity},
        THeaderText{2 + TFileHeader::kVersionCapacity + TFileHeader::kFilenameCapacity, "file date",
                    TFileHeader::kFileDateCapacity}}) {
    for (const std::size_t length : {text.capacity + 1, std::size_t{255}}) {
      SCOPED_TRACE(std::string(text.field) + " " + std::to_string(length));
      // A new copy for each length; otherwise the version damaged in the first rounds would be
      // refused before the file name was reached.
      Bytes damaged = file;
      damaged[text.at] = static_cast<std::uint8_t>(length);
      ExpectRefusedWithLine(damaged, std::string("File header: the ") + text.field + " is " + std::to_string(length) +
                                         " characters long; at most " + std::to_string(text.capacity) + " are held.");
    }
  }
  // The version and the zeros after it.
  Bytes padded = file;
  // The length is the largest allowed, so the length check passes. The text now takes in the zero
  // bytes after the real version, and it is refused because that is no version number.
  padded[0] = TFileHeader::kVersionCapacity;
  ExpectRefusedWithLine(padded, "File header: the version is not a version number.");
}

// ---- The pools, the link tables and the counts ----

// Where the records of a file of the test writer lie.
struct TSystemLayout {
  // This and the other counts below are offsets from the start of the file, each of a four-byte
  // integer that comes just before the entries it counts.
  std::size_t NodeCount = 0;
  std::vector<std::size_t> NodeEntries;  // each entry's id; its link follows its record
  // Holds one offset for each entry, in step with NodeEntries: index 1 in both belongs to the
  // second node in the file.
  std::vector<std::size_t> NodeLinks;
  std::size_t PipeCount = 0;
  // The offset of each pipe's id, in the order of the file. The messages count entries from 1, so
  // index 3 is named entry 4.
  std::vector<std::size_t> PipeEntries;
  std::vector<std::size_t> PipeLinks;
  std::size_t OpenLinkCount = 0;
  std::size_t ClosedLinkCount = 0;
  std::size_t PipeLoopCount = 0;
  std::size_t FreeTextCount = 0;
  std::size_t BackgroundImageCount = 0;
};

// Walks through the file as the test writer lays it out and adds up sizes. Records of varying
// length are written once more and measured, so no size is repeated here by hand. It has to be
// given the network exactly as it was written, and a change in the writer's order has to be made
// here too.
TSystemLayout LayoutOf(const TNetwork& n) {
  const std::string& V = kRefusedFieldsVersion;
  TSystemLayout l;
  // Header, the two reserved fields, the grid spacings, angles and scale.
  std::size_t at = TFileHeader::kRecordSize + 28 + 1 + 4 + 4 + 8 + 8 + 8;
  // Four more bytes lie before the first fluid record, and another four follow each record in the
  // loop below.
  at += 4;
  for (int zone = 1; zone <= n.FluidZonesCount; ++zone) {
    at += testing::FluidRecordOfVersion(n.FluidZones[zone].Fluid, V).size() + 4;
  }
  // The offset is noted first and then stepped over. The same pair of steps is used for every
  // count from here on.
  l.NodeCount = at;
  at += 4;
  // Nodes are walked in the network's own order, beginning after id 0 and ending when no further
  // id comes back.
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
    l.NodeEntries.push_back(at);
    // An entry is the id in four bytes, then the record, then the link in four bytes. The link's
    // offset is known only once the record has been measured.
    at += 4 + testing::NodeRecordOfVersion(n.GetNode(id), V).size();
    l.NodeLinks.push_back(at);
    at += 4;
  }
  l.PipeCount = at;
  at += 4;
  // Pipes are taken by rising id and unused ones passed over, since the file holds only the pipes
  // in use.
  for (int id = 1; id <= kMaxPipes; ++id) {
    if (!n.PipeSet.IsPipeUsed(id)) continue;
    l.PipeEntries.push_back(at);
    at += 4 + testing::PipeRecordOfVersion(n.GetPipe(id), V).size();
    l.PipeLinks.push_back(at);
    at += 4;
  }
  l.OpenLinkCount = at;
  // A link is three four-byte integers: from node, to node and pipe. The first link starts 4 bytes
  // after the count, so its pipe lies at 12, and the to node of the second link at 4 + 12 + 4 =
  // 20.
  at += 4 + 12 * static_cast<std::size_t>(n.pNodeLinksCount());
  l.ClosedLinkCount = at;
  at += 4 + 12 * static_cast<std::size_t>(n.pNodeLinksClosedPipeCount());
  l.PipeLoopCount = at;
  // A loop takes its full kMaxPipeLoopPipes places of four bytes, however few pipes it has.
  at += 4 + 4 * static_cast<std::size_t>(kMaxPipeLoopPipes) * static_cast<std::size_t>(n.PipeLoopsCount);
  const TConfigOptions& c = n.ConfigOptions;
  // The options are several sections one after another, closed by the default pipe's record. Only
  // their total length matters here, so each is written out and measured.
  for (const Bytes& section :
       {testing::UnitsSectionOfVersion(c, V), testing::DrawingOptionsSectionOfVersion(c, V),
        testing::CalculationsSectionOfVersion(c, V), testing::ResultsColorsSectionOfVersion(c, V),
        testing::EditorOptionsSectionOfVersion(c, V), testing::PipeRecordOfVersion(*c.DefaultPipe, V)}) {
    at += section.size();
  }
  l.FreeTextCount = at;
  at += 4;
  // Free texts count from 1 and have no id or link around their records.
  for (int id = 1; id <= n.pFreeTextsCount(); ++id) {
    at += testing::FreeTextRecordOfVersion(n.GetFreeText(id), V).size();
  }
  // The images themselves are not measured, as no later offset is needed.
  l.BackgroundImageCount = at;
  return l;
}

// A damage of the file and the line that names it.
struct TStructureDamage {
  const char* what;
  // Gets the network the file was written from, the offsets and the bytes. It may change the
  // length of the file.
  std::function<void(const TNetwork&, const TSystemLayout&, Bytes&)> damage;
  std::function<std::string(const TNetwork&)> line;
  // Runs before the file is written and measured; null means no change. The free text row uses it
  // to drop the background images. Their bytes would follow the free texts, and a count that is
  // too large could then still find enough bytes to pass as possible.
  std::function<void(TNetwork&)> change = nullptr;  // of the network before it is written
};

std::ostream& operator<<(std::ostream& os, const TStructureDamage& d) { return os << d.what; }

// Has no members; the network, the file and its layout are made anew for each row.
class DamagedStructure : public ::testing::TestWithParam<TStructureDamage> {};

TEST_P(DamagedStructure, IsRefusedNamingTheField) {
  TNetwork source;
  BuildRefusedFieldsNetwork(source);
  // Must come before both the writing and the measuring, or the offsets would describe another
  // file than the one damaged.
  if (GetParam().change) GetParam().change(source);
  Bytes file = RefusedFieldsFile(source);
  const TSystemLayout layout = LayoutOf(source);
  // The layout is that of the file.
  ASSERT_EQ(Int32At(file, layout.NodeCount), source.GetNodeCount());
  // Reading each count back at its offset shows that LayoutOf and the writer agree. A wrong size
  // anywhere before a count moves it, and the test stops here instead of damaging some other field
  // and blaming the loader.
  ASSERT_EQ(Int32At(file, layout.PipeCount), source.GetPipeCount());
  ASSERT_EQ(Int32At(file, layout.OpenLinkCount), source.pNodeLinksCount());
  ASSERT_EQ(Int32At(file, layout.ClosedLinkCount), source.pNodeLinksClosedPipeCount());
  ASSERT_EQ(Int32At(file, layout.PipeLoopCount), source.PipeLoopsCount);
  ASSERT_EQ(Int32At(file, layout.FreeTextCount), source.pFreeTextsCount());
  ASSERT_EQ(Int32At(file, layout.BackgroundImageCount), source.BackgroundImagesCount);
  // From here on the offsets may be out of date, since a damage can take bytes out.
  GetParam().damage(source, layout, file);
  // The line is made from the source network, which the damage does not touch, so it can still
  // give the right names and counts.
  ExpectRefusedWithLine(file, GetParam().line(source));
}

using TLineOf = std::function<std::string(const TNetwork&)>;
// For rows whose text is the same whatever the network holds. The text is captured by value, so it
// outlives the argument it came from.
TLineOf Line(const std::string& line) {
  return [line](const TNetwork&) { return line; };
}

// The open link's pipe of the file's first link.
std::int32_t FirstOpenLinkPipe(const Bytes& file, const TSystemLayout& l) {
  // 12 bytes past the start of the count: 4 for the count itself and 4 each for the link's from
  // and to nodes.
  return Int32At(file, l.OpenLinkCount + 12);
}

// A pump's data sheet with no picture after its flag: the opacity marks
// where the flag is, and the first axis value, read as the picture's size,
// gives 40 bytes that are no picture.
constexpr std::int32_t kSheetOpacityMarker = 0x5A17C0DE;
// The graph's efficiency line marks where the logo flag is: the four
// switches before it, read as the logo's size, give 1 byte.
constexpr double kEfficiencyLineMarker = 57.123456789;

// Prepares a pump whose two picture flags are off and can be found in the file. Both damages
// switch a flag on without adding a picture, so the bytes that happen to follow are read as one.
void MarkPumpPictureFlags(TNetwork& n) {
  TPump& pump = SuctionPump(n);
  pump.ImportedPumpSheet.SaveImportedBitmap = false;
  pump.ImportedPumpSheet.PumpSheetOpacity = kSheetOpacityMarker;
  // Comes after the flag in the file. With the flag on, this 40 is what gets read as the size of
  // the picture.
  pump.ImportedPumpSheet.xAxisMinImageX = 40;
  pump.ImportedLogoLoaded = false;
  // The four switches are stored as the bytes 1, 0, 0, 0, which read as one little-endian integer
  // give 1. Any other mix would give another size.
  pump.PumpGraphOptions.ShowDesignCurve = true;
  pump.PumpGraphOptions.ShowEnvelope = false;
  pump.PumpGraphOptions.ShowPrefOpRange = false;
  pump.PumpGraphOptions.ShowEfficiencyIso = false;
  pump.PumpGraphOptions.EfficiencyIsoPercent = kEfficiencyLineMarker;
}

// For plain values only, since it copies their memory: 4 bytes for the opacity marker, 8 for the
// efficiency line.
template <typename T>
Bytes BytesOf(T value) {
  Bytes bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// The only appearance of the value's bytes in the file.
std::size_t OnlyAppearance(const Bytes& file, const Bytes& value) {
  // The checks are EXPECTs because an ASSERT cannot be used in a function that returns a value.
  // The second search begins one byte on and must find nothing, or the flag could be looked for
  // beside the wrong copy.
  const std::size_t at = FindBytes(file, value);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(FindBytes(file, value, at + 1), std::string::npos);
  return at;
}

// Entries, links and images are named counting from 1, so NodeEntries[2] is "entry 3". A link
// value is named by the item's id instead, as the id has been read by then. A count below zero is
// answered with the range it must lie in, but one too large with "more than the file holds": the
// pipe count 1001 is only one above the range and still gets the second text.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedStructure,
    ::testing::Values(
        TStructureDamage{"node count below zero",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.NodeCount, -1); },
                         Line("the node count is -1; it must be 0 to 1000.")},
        TStructureDamage{
            "node count beyond the file",
            [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.NodeCount, 2147483647); },
            Line("the node count is 2147483647, more than the file holds.")},
        TStructureDamage{"node id 0",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.NodeEntries[0], 0); },
                         Line("Node pool, entry 1: the id is 0; it must be 1 to 1000.")},
        TStructureDamage{
            "node id below zero",
            [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.NodeEntries[2], -2147483647 - 1); },
            Line("Node pool, entry 3: the id is -2147483648; it must be 1 to 1000.")},
        TStructureDamage{"node id above the pool",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.NodeEntries[0], 1001); },
                         Line("Node pool, entry 1: the id is 1001; it must be 1 to 1000.")},
        TStructureDamage{"node id twice",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.NodeEntries[1], 1); },
                         Line("Node pool, entry 2: the id is 1, which an earlier entry holds.")},
        TStructureDamage{"node link",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.NodeLinks[1], 7); },
                         Line("Node 2: the link is 7; a node in use has 0.")},
        TStructureDamage{"pipe count below zero",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.PipeCount, -3); },
                         Line("the pipe count is -3; it must be 0 to 1000.")},
        TStructureDamage{"pipe count beyond the file",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.PipeCount, 1001); },
                         Line("the pipe count is 1001, more than the file holds.")},
        TStructureDamage{"pipe id 0",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.PipeEntries[0], 0); },
                         Line("Pipe pool, entry 1: the id is 0; it must be 1 to 1000.")},
        TStructureDamage{"pipe id twice",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.PipeEntries[3], 2); },
                         Line("Pipe pool, entry 4: the id is 2, which an earlier entry holds.")},
        TStructureDamage{"pipe link",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.PipeLinks[0], -1); },
                         Line("Pipe 1: the link is -1; a pipe in use has 0.")},
        TStructureDamage{
            "open link from no node",
            [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.OpenLinkCount + 4, 999); },
            Line("Open link 1: the from node is 999, which is not a node of the system.")},
        TStructureDamage{
            "open link to no node",
            [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.OpenLinkCount + 12 + 8, 0); },
            Line("Open link 2: the to node is 0, which is not a node of the system.")},
        TStructureDamage{
            "open link of no pipe",
            [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.OpenLinkCount + 12, 1001); },
            Line("Open link 1: the pipe is 1001, which is not a pipe of the system.")},
        TStructureDamage{"open link of a pipe linked before",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) {
                           // The second link's pipe lies 4 + 12 + 8 = 24 bytes from the count. It
                           // gets the pipe of the first link, so both ids are real pipes and only
                           // the repetition is wrong.
                           PutInt32(f, l.OpenLinkCount + 12 + 12, FirstOpenLinkPipe(f, l));
                         },
                         [](const TNetwork& n) {
                           // Links count from 1 in the network too, so this is the first link of
                           // the file and names the pipe that was copied.
                           return "Open link 2: the pipe is " + std::to_string(n.GetNodeLink(1).PipeId) +
                                  ", which an earlier link joins.";
                         }},
        TStructureDamage{
            "closed link from no node",
            [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.ClosedLinkCount + 4, -1); },
            Line("Closed link 1: the from node is -1, which is not a node of the system.")},
        TStructureDamage{"a pipe without a link",
                         [](const TNetwork& n, const TSystemLayout& l, Bytes& f) {
                           // The last open link taken out of the table.
                           PutInt32(f, l.OpenLinkCount, n.pNodeLinksCount() - 1);
                           // The open links end where the closed link count begins, so the last
                           // one is the 12 bytes before it. The count is lowered as well as the
                           // bytes removed; with only one of the two done, everything after would
                           // be read from the wrong place and another fault would be named.
                           const auto last = f.begin() + static_cast<std::ptrdiff_t>(l.ClosedLinkCount);
                           f.erase(last - 12, last);
                         },
                         [](const TNetwork& n) {
                           // The open and closed links now add up to one less than the number of
                           // pipes. The counts come from the undamaged network, hence the 1 taken
                           // off here.
                           return "the open link count is " + std::to_string(n.pNodeLinksCount() - 1) +
                                  " and the closed link count " + std::to_string(n.pNodeLinksClosedPipeCount()) +
                                  ", but the system has " + std::to_string(n.GetPipeCount()) +
                                  " pipes, each joined by one link.";
                         }},
        TStructureDamage{"pipe loop count beyond the file",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.PipeLoopCount, 1000); },
                         Line("the pipe loop count is 1000, more than the file holds.")},
        TStructureDamage{"free text count beyond the file",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.FreeTextCount, 3); },
                         Line("the free text count is 3, more than the file holds."),
                         [](TNetwork& n) { n.BackgroundImagesCount = 0; }},
        TStructureDamage{
            "background image count beyond the file",
            [](const TNetwork&, const TSystemLayout& l, Bytes& f) { PutInt32(f, l.BackgroundImageCount, 3); },
            Line("the background image count is 3, more than the file holds.")},
        TStructureDamage{"background picture that is no picture",
                         [](const TNetwork&, const TSystemLayout& l, Bytes& f) {
                           // A BMP file begins with the letters BM. The search starts at the image
                           // count, so the same two letters in a name or note further up cannot be
                           // hit.
                           const std::size_t bitmap = FindBytes(f, Bytes{'B', 'M'}, l.BackgroundImageCount);
                           // Leaves only this function. The file then goes on undamaged, and the
                           // expected refusal fails too.
                           ASSERT_NE(bitmap, std::string::npos);
                           // One changed letter spoils the signature, while the picture's size and
                           // the length of the file stay right.
                           f[bitmap] = 'X';
                         },
                         Line("Background image 1: the picture is not a picture that can be read.")},
        TStructureDamage{"pump data sheet flag without a picture",
                         [](const TNetwork&, const TSystemLayout&, Bytes& f) {
                           // The flag is the byte right after the four of the opacity. Once it is
                           // on, the 40 set by MarkPumpPictureFlags is read as the size of a
                           // picture.
                           f[OnlyAppearance(f, BytesOf(kSheetOpacityMarker)) + 4] = 1;
                         },
                         [](const TNetwork& n) {
                           return PipePlace(n, 1) + ", pump: the data sheet picture is not a picture that can be read.";
                         },
                         MarkPumpPictureFlags},
        TStructureDamage{"pump logo flag without a picture",
                         [](const TNetwork&, const TSystemLayout&, Bytes& f) {
                           // Counted back from the efficiency line: four switches of one byte,
                           // then the flag, makes 5. The value is 255 instead of 1, so a flag has
                           // to count as set for more than the value 1.
                           f[OnlyAppearance(f, BytesOf(kEfficiencyLineMarker)) - 5] = 255;
                         },
                         [](const TNetwork& n) {
                           return PipePlace(n, 1) + ", pump: the logo picture is not a picture that can be read.";
                         },
                         MarkPumpPictureFlags}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A fitting count whose fittings run past the end of the bytes names the
// count, where it was read.
TEST(FittingSetRecord, ACountBeyondTheBytesIsNamed) {
  // Works on the fitting set alone, without a network or a file around it, so the place that leads
  // the line has to be supplied by the test.
  TFittingSet set(5);
  TFitting fitting;
  fitting.SetFittingData(50, 3, "Elbow", "50", "2\"", "Elbow fitting", 0.3);
  // Two fittings are stored, at positions 1 and 2, so that a count of 3 is just one too many.
  set.AddFitting(fitting, 1, TFittingPosition::EntryFitting);
  set.AddFitting(fitting, 2, TFittingPosition::ExitFitting);
  TBinaryWriter writer;
  set.Save(writer, kProgramFileVersion);
  Bytes bytes = writer.Bytes();
  // The count is the first thing a saved set holds, so it lies at offset 0. The bytes of the two
  // fittings stay as they were.
  PutInt32(bytes, 0, 3);
  TBinaryReader reader(bytes);
  // Gives the reader the text that comes before the colon in the error's line. It is a named
  // variable because it has to last until Load has failed.
  const TReadPlace place(reader, "Pipe 4, Riser");
  TFittingSet loaded(5);
  try {
    loaded.Load(reader, kProgramFileVersion);
    // Reached only when Load returns normally, which would mean that the third fitting was taken
    // from bytes that are not there.
    ADD_FAILURE() << "read";
  } catch (const EFieldReadError& e) {
    // The line names the count and not some field of the third fitting: the fault is reported
    // where the number was read.
    EXPECT_EQ(e.Line(), "Pipe 4, Riser: the fitting count is 3, more than the file holds.");
  }
  // A failed load leaves the set empty, without the two fittings that could have been read.
  EXPECT_EQ(loaded.pFittingCount(), 0);
}

}  // namespace
}  // namespace corvane
