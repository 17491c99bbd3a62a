/*
 * Checks how the report options are reset to defaults, written as a binary record, read back, and
 * kept in a file with an optional logo behind the record. Expected bytes come from a small builder
 * that knows the layout on its own, so an error shared by the writer and the reader still shows.
 * Loads mostly start from a record that differs from the defaults, which reveals a field the
 * reader forgot to set. Tests of older layouts script the expected notice before they call the
 * load. The last group does the same through real files in a temporary folder, where the first
 * layout serves as the fallback reader.
 */
#include "network/report_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engineering/errors.h"
#include "engineering/file_io.h"
#include "engineering/image_codec.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::TScriptedPrompt;
using testing::TTempFolder;

// Names for the bool that tells a liquid system from an all-gas one. The same value picks the
// default pipe columns and is stored as the byte at offset 25 of the current record.
constexpr bool kLiquid = false;
constexpr bool kAllGas = true;

// Builds a report options file field by field as its layout is written down,
// without the code under test.
class TFixture {
 public:
  // A text field is a length byte, the characters, then zeros up to the capacity, so it takes
  // capacity + 1 bytes whatever it holds: "JK/22" gives 5, five characters and 35 zeros, 41 bytes
  // in all. The text must not be longer than the capacity, because the unsigned subtraction would
  // wrap to a huge padding count.
  TFixture& Text(const std::string& ansi, std::size_t capacity = 40) {
    bytes_.push_back(static_cast<std::uint8_t>(ansi.size()));
    bytes_.insert(bytes_.end(), ansi.begin(), ansi.end());
    bytes_.insert(bytes_.end(), capacity - ansi.size(), 0);
    return *this;
  }
  // The version is a text of capacity 24, hence 25 bytes. A short one such as "6.40" is padded at
  // the end, so the next field starts at offset 25 for short and long versions alike.
  TFixture& Version(const std::string& text) { return Text(text, 24); }
  TFixture& Byte(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  // Takes int so that calls can list plain numbers. The values are not limited to 0 and 1: the
  // page orientation code sits among the header switches and goes through here too.
  TFixture& Flags(std::initializer_list<int> values) {
    for (const int v : values) Byte(static_cast<std::uint8_t>(v));
    return *this;
  }
  // Writes the low byte first, whatever the byte order of the machine. The cast to unsigned makes
  // the shifts well defined for negative values: -1 becomes FF FF FF FF and -2 becomes FE FF FF
  // FF.
  TFixture& Int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(u >> shift));
    return *this;
  }
  // A column list: the given columns, then -1 up to 15 entries.
  TFixture& Columns(std::initializer_list<std::int32_t> columns) {
    // Nothing cuts a longer list, so more than 15 columns would push the fields behind it out of
    // place.
    int n = 0;
    for (const std::int32_t c : columns) {
      Int32(c);
      ++n;
    }
    for (; n < 15; ++n) Int32(-1);
    return *this;
  }
  // Both ends are included: Range(0, 9) writes the ten columns 0 to 9 and then five times -1, 60
  // bytes like any other list. The range must not span more than 15 columns.
  TFixture& Range(std::int32_t first, std::int32_t last) {
    int n = 0;
    for (std::int32_t c = first; c <= last; ++c, ++n) Int32(c);
    for (; n < 15; ++n) Int32(-1);
    return *this;
  }
  TFixture& Append(const Bytes& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  // The reference is good only while the fixture lives, so callers keep the fixture in a named
  // variable or copy the bytes at once.
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// The default record of a liquid system as the current layout writes it.
Bytes DefaultRecordFile() {
  TFixture f;
  // The byte after the version is the all-gas flag, 0 for a liquid system. Only layouts from 7.05
  // on are built with it here; the older fixtures go straight from the version to the company
  // name.
  f.Version("000000000000000000008.16").Byte(0);
  f.Text("Teslund").Text("Project 1").Text("Corvane Solution").Byte(1).Text("Corvane Design 1").Text("Results Data");
  // Company, project, engineer, page number, orientation (auto), date, grid lines, log.
  f.Flags({1, 1, 1, 1, 0, 1, 0, 0});
  // Fluid, pump, pump graph, pipe, energy, node, factors, fittings, materials, components, FCV, PRV, BPV.
  f.Flags({1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1});
  // Twelve lists follow for thirteen switches, because the pump graph has a switch but no columns.
  // The order is fluid, pump, pipe, energy, node, then factors, fittings, materials, components,
  // FCV, PRV and BPV; energy stands before node.
  f.Range(0, 9).Range(0, 14).Columns({0, 1, 4, 5, 6, 7, 8, 15, 16, 17}).Range(0, 10).Range(0, 11);
  f.Range(0, 13).Range(0, 14).Range(0, 11);
  f.Columns({0, 1, 4, 5, 6, 7, 8, 9, 10, 11});
  f.Columns({0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  f.Columns({0, 1, 4, 5, 6, 7, 8, 9, 10, 11});
  f.Columns({0, 1, 4, 5, 6, 7, 8, 9, 10, 11});
  f.Byte(3);  // A3
  return f.bytes();
}

// The in-memory partner of TFixture::Columns: the entries keep the order given and the rest are
// -1. Cols({}) is therefore a list with no column chosen. The index is not checked, so at most 15
// columns may be passed.
TReportDataColumns Cols(std::initializer_list<std::int32_t> columns) {
  TReportDataColumns result;
  result.fill(-1);
  std::size_t i = 0;
  for (const std::int32_t c : columns) result[i++] = c;
  return result;
}

// A record with every field moved off its default.
TReportOptions ChangedRecord() {
  TReportOptions o;
  o.companyName = "Société Hydro";  // é is one byte in the file
  o.projectName = "Pumping station 4";
  o.engineerRef = "JK/22";
  o.includeCoverSheet = false;
  o.title = "Ring main";
  o.subtitle = "";
  o.includeCompanyName = o.includeProjectName = o.includeEngineerRef = o.includePageNumber = false;
  o.includeDate = false;
  o.showGridLines = o.includeLogInfo = true;
  // Landscape is stored as code 2, as ChangedTextsAndHeader writes it by hand.
  o.pageOrientation = TPageOrientation::PageOrientationLandscape;
  o.includeFluidData = o.includePumpData = o.includePumpGraph = false;
  o.includePipeFactors = o.includePipeMaterials = true;
  o.includeBPVs = false;
  o.fluidDataColumns = Cols({1, 3});
  o.pumpDataColumns = Cols({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  o.pipeDataColumns = Cols({0, 19});
  o.energyDataColumns = Cols({10});
  // Deliberately not in ascending order: a round trip has to keep the sequence of the columns as
  // well as the set.
  o.nodeDataColumns = Cols({11, 0});
  o.PipeFactorsColumns = Cols({2});
  o.PipeFittingsColumns = Cols({});
  o.PipeMaterialsColumns = Cols({5, 6});
  o.ComponentsColumns = Cols({7});
  o.FCVsColumns = Cols({8});
  o.PRVsColumns = Cols({9});
  o.BPVsColumns = Cols({4});
  o.PaperSize = TPaperSize::PaperSizeLetter;
  return o;
}

// Gives the bare record in memory, without a logo, so tests can compare it with hand-built bytes
// or cut and alter it.
Bytes Saved(const TReportOptions& o, bool allGas) {
  TBinaryWriter writer;
  o.SaveReportOptions(writer, allGas);
  return writer.Bytes();
}

TEST(ReportOptionsDefaults, ClearedRecord) {
  // Starting from changed values makes the checks below prove a reset; on a fresh object they
  // would pass even if the call did nothing.
  TReportOptions o = ChangedRecord();
  o.includePageCount = true;
  o.ClearPDFReportOptions(kLiquid);
  EXPECT_EQ(o.companyName, "Teslund");
  EXPECT_EQ(o.projectName, "Project 1");
  EXPECT_EQ(o.engineerRef, "Corvane Solution");
  EXPECT_EQ(o.title, "Corvane Design 1");
  EXPECT_EQ(o.subtitle, "Results Data");
  EXPECT_TRUE(o.includePageCount);  // never reset
  EXPECT_EQ(o.pageOrientation, TPageOrientation::PageOrientationAuto);
  EXPECT_FALSE(o.includePipeFactors);
  EXPECT_FALSE(o.includePipeMaterials);
  EXPECT_EQ(o.fluidDataColumns, Cols({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(o.ComponentsColumns, Cols({0, 1, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(o.FCVsColumns, Cols({0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(o.nodeDataColumns, Cols({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(o.energyDataColumns, Cols({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(o.PaperSize, TPaperSize::PaperSizeA3);
}

// A new object has the liquid columns, so tests may use TReportOptions() as the cleared record of
// a liquid system. For an all-gas system the cleared record has to be made with
// ClearPDFReportOptions(kAllGas).
TEST(ReportOptionsDefaults, PipeColumnsDependOnTheKindOfSystem) {
  TReportOptions o;
  EXPECT_EQ(o.pipeDataColumns, Cols({0, 1, 4, 5, 6, 7, 8, 15, 16, 17}));
  o.ClearPDFReportOptions(kAllGas);
  EXPECT_EQ(o.pipeDataColumns, Cols({0, 1, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19}));
  // Only the first twelve entries are set; the last three stay.
  o.pipeDataColumns[12] = 20;
  o.pipeDataColumns[14] = 21;
  // The gas list filled twelve entries and the liquid one names only ten, so entries 10 and 11 go
  // from 18 and 19 to -1. Entries 12 to 14 are not touched, which is why 20, -1 and 21 are still
  // there.
  o.SetDefaultReportOptionPipeData(kLiquid);
  EXPECT_EQ(o.pipeDataColumns, (TReportDataColumns{0, 1, 4, 5, 6, 7, 8, 15, 16, 17, -1, -1, 20, -1, 21}));
}

TEST(ReportOptionsRecord, DefaultRecordIsWrittenAsTheLayoutSays) {
  const Bytes saved = Saved(TReportOptions(), kLiquid);
  EXPECT_EQ(saved, DefaultRecordFile());
  ASSERT_EQ(saved.size(), 974u);  // 25 + 1 + 5 x 41 + 1 + 8 + 13 + 12 x 60 + 1
  // The version: length 24, twenty characters "0", then "8.16"; then the all-gas byte.
  EXPECT_EQ(saved[0], 24);
  EXPECT_EQ(std::string(saved.begin() + 1, saved.begin() + 25), "000000000000000000008.16");
  EXPECT_EQ(saved[25], 0);
  // The kind of system given to the save goes into the flag byte even though the options object
  // itself is the same.
  EXPECT_EQ(Saved(TReportOptions(), kAllGas)[25], 1);
  // Landmarks used by the damaged-field cases below.
  EXPECT_EQ(saved[26], 7);    // length of "Teslund"
  // 26 + 3 x 41 passes the first three texts, 1 the cover-sheet switch and 41 the title, which
  // gives 191. The subtitle ends at 231, so the header switches begin at 232 and the orientation,
  // the fifth of them, is at 236.
  EXPECT_EQ(saved[191], 12);  // length of "Results Data"
  EXPECT_EQ(saved[236], 0);   // orientation: automatic
  EXPECT_EQ(saved[973], 3);   // paper: A3
}

TEST(ReportOptionsRecord, HandWrittenFileLoadsAndIsWrittenBackByteForByte) {
  const Bytes file = DefaultRecordFile();
  TBinaryReader reader(file);
  TReportOptions o = ChangedRecord();
  TScriptedPrompt prompt;
  // A0 is the paper size to use when the record holds none. The record says A3, so a result equal
  // to the defaults also shows that the stored size wins. No notice is scripted, since the version
  // is current and the kind of system matches.
  o.LoadReportOptions(reader, kLiquid, TPaperSize::PaperSizeA0, prompt);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(o, TReportOptions());
  EXPECT_EQ(Saved(o, kLiquid), file);
}

// Runs for both kinds of system because the flag is compared on loading: with the same kind on
// both sides the pipe, energy and node columns must come back as saved and not be replaced by
// defaults.
TEST(ReportOptionsRecord, ChangedRecordRoundTrips) {
  for (const bool allGas : {kLiquid, kAllGas}) {
    const TReportOptions written = ChangedRecord();
    const Bytes file = Saved(written, allGas);
    TBinaryReader reader(file);
    TReportOptions read;
    TScriptedPrompt prompt;
    read.LoadReportOptions(reader, allGas, TPaperSize::PaperSizeA0, prompt);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read, written);
  }
}

TEST(ReportOptionsRecord, PageCountSwitchIsNotStored) {
  TReportOptions written;
  written.includePageCount = true;
  const Bytes file = Saved(written, kLiquid);
  // The record is the same with the switch on, so loading it into a new object leaves the switch
  // at its default, off.
  EXPECT_EQ(file, DefaultRecordFile());
  TBinaryReader reader(file);
  TReportOptions read;
  TScriptedPrompt prompt;
  read.LoadReportOptions(reader, kLiquid, TPaperSize::PaperSizeA0, prompt);
  EXPECT_FALSE(read.includePageCount);
}

// A version text and the number it must read as. The comparison is exact, so the parsed value has
// to be the same double as the literal.
struct TVersionCase {
  const char* text;
  double number;
};

class ReportOptionsVersion : public ::testing::TestWithParam<TVersionCase> {};

// Leading zeros, surrounding blanks and a decimal comma are accepted. A text that is not a number
// from start to end counts as 5.12: the empty text, a leading "V", a trailing "a", and "1e999",
// which is too large for a double.
TEST_P(ReportOptionsVersion, ReadsAsANumber) {
  EXPECT_EQ(ReportOptionsVersionNumber(GetParam().text), GetParam().number) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, ReportOptionsVersion,
                         ::testing::Values(TVersionCase{"000000000000000000008.16", 8.16}, TVersionCase{"8.16", 8.16},
                                           TVersionCase{"  7.05 ", 7.05}, TVersionCase{"7,05", 7.05},
                                           TVersionCase{"10.0", 10.0}, TVersionCase{"6.4", 6.4}, TVersionCase{"", 5.12},
                                           TVersionCase{"V6.38", 5.12}, TVersionCase{"8.16a", 5.12},
                                           TVersionCase{"1e999", 5.12}));

// The texts and header switches of every layout, as in ChangedRecord.
TFixture& ChangedTextsAndHeader(TFixture& f) {
  // The bytes are spelled out because the file holds é as the single byte E9; the name is thus 13
  // characters long in the file. The caller must already have written the version and, for layouts
  // that have it, the all-gas flag.
  f.Text("Soci\xE9t\xE9 Hydro").Text("Pumping station 4").Text("JK/22").Byte(0).Text("Ring main").Text("");
  return f.Flags({0, 0, 0, 0, 2, 0, 1, 1});
}

// Covers the fields that ChangedTextsAndHeader writes, by way of ChangedRecord; the two must be
// changed together. The company name also shows that the byte E9 is turned back into the é of the
// string in memory.
void ExpectChangedTextsAndHeader(const TReportOptions& o) {
  const TReportOptions c = ChangedRecord();
  EXPECT_EQ(o.companyName, c.companyName);
  EXPECT_EQ(o.projectName, c.projectName);
  EXPECT_EQ(o.engineerRef, c.engineerRef);
  EXPECT_EQ(o.title, c.title);
  EXPECT_EQ(o.subtitle, c.subtitle);
  EXPECT_FALSE(o.includeCoverSheet);
  EXPECT_FALSE(o.includePageNumber);
  EXPECT_EQ(o.pageOrientation, TPageOrientation::PageOrientationLandscape);
  EXPECT_TRUE(o.includeLogInfo);
}

TEST(ReportOptionsOlderFiles, Version640HasThePumpGraphSwitchButNoPipeExtras) {
  TFixture f;
  f.Version("6.40");
  ChangedTextsAndHeader(f);
  f.Flags({0, 1, 0, 1, 0, 1});  // fluid, pump, pump graph, pipe, energy, node
  // The lists are fluid, pump, pipe, energy and node. The last three are replaced after reading,
  // but they still have to be read, or the reader would not stand at the end of the record.
  f.Columns({3, 2, 1}).Columns({5}).Columns({9}).Columns({2}).Columns({4});
  TBinaryReader reader(f.bytes());
  TReportOptions o = ChangedRecord();
  TScriptedPrompt prompt;
  // The notice has to be scripted before the load, since the load is what shows it.
  prompt.Expect(TMsgDlgType::mtInformation, kReportOptionsOlderVersion);
  o.LoadReportOptions(reader, kLiquid, TPaperSize::PaperSizeA1, prompt);
  EXPECT_TRUE(reader.AtEnd());
  ExpectChangedTextsAndHeader(o);
  const TReportOptions defaults;
  EXPECT_FALSE(o.includeFluidData);
  EXPECT_FALSE(o.includePumpGraph);
  EXPECT_FALSE(o.includeEnergyData);
  // The object started with pipe factors on and BPVs off, so finding the defaults shows that the
  // load resets the options before it reads. Fields an old layout lacks thus never keep values
  // from an earlier record.
  EXPECT_EQ(o.includePipeFactors, defaults.includePipeFactors);
  EXPECT_EQ(o.includePipeFittings, defaults.includePipeFittings);
  EXPECT_EQ(o.includeBPVs, defaults.includeBPVs);
  EXPECT_EQ(o.fluidDataColumns, Cols({3, 2, 1}));
  EXPECT_EQ(o.pumpDataColumns, Cols({5}));
  // Older than the all-gas flag: pipe, node and energy columns take their defaults.
  EXPECT_EQ(o.pipeDataColumns, defaults.pipeDataColumns);
  EXPECT_EQ(o.nodeDataColumns, defaults.nodeDataColumns);
  EXPECT_EQ(o.energyDataColumns, defaults.energyDataColumns);
  EXPECT_EQ(o.PipeFactorsColumns, defaults.PipeFactorsColumns);
  EXPECT_EQ(o.ComponentsColumns, defaults.ComponentsColumns);
  EXPECT_EQ(o.PaperSize, TPaperSize::PaperSizeA1);  // the configuration's results-report paper
}

TEST(ReportOptionsOlderFiles, UnreadableVersionReadsAsVersion512) {
  TFixture f;
  f.Version("V6.38");
  ChangedTextsAndHeader(f);
  // Version 5.12 has one switch fewer than 6.40. Reading six here would take the first byte of the
  // fluid list as a switch and shift everything after it by one byte.
  f.Flags({0, 0, 0, 0, 0});  // fluid, pump, pipe, energy, node: no pump graph switch
  f.Columns({1}).Columns({2}).Columns({3}).Columns({4}).Columns({5});
  TBinaryReader reader(f.bytes());
  TReportOptions o;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kReportOptionsOlderVersion);
  o.LoadReportOptions(reader, kAllGas, TPaperSize::PaperSizeA2, prompt);
  EXPECT_TRUE(reader.AtEnd());
  ExpectChangedTextsAndHeader(o);
  // With no switch in the file, the pump graph keeps its default, on.
  EXPECT_TRUE(o.includePumpGraph);
  EXPECT_FALSE(o.includeNodeData);
  EXPECT_EQ(o.fluidDataColumns, Cols({1}));
  EXPECT_EQ(o.pumpDataColumns, Cols({2}));
  // The replaced columns follow the system that is open, here all-gas, and so the pipe list is the
  // twelve-column gas one.
  EXPECT_EQ(o.pipeDataColumns, Cols({0, 1, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19}));
  EXPECT_EQ(o.nodeDataColumns, TReportOptions().nodeDataColumns);
  EXPECT_EQ(o.PaperSize, TPaperSize::PaperSizeA2);
}

// A 7.05 to 8.12 file: every switch and list, no paper size.
TFixture Version705File(const std::string& version, bool savedAllGas) {
  TFixture f;
  f.Version(version).Byte(savedAllGas ? 1 : 0);
  ChangedTextsAndHeader(f);
  // Pipe factors and materials are on and BPVs are off, the opposite of their defaults, so these
  // switches show whether they were really read.
  f.Flags({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
  // The lists hold the numbers 1 to 12 by position, so a list that lands in the wrong field is
  // easy to tell: the pipe list is 3, energy 4, node 5, factors 6 and BPVs 12.
  f.Columns({1}).Columns({2}).Columns({3}).Columns({4}).Columns({5});
  f.Columns({6}).Columns({7}).Columns({8}).Columns({9}).Columns({10}).Columns({11}).Columns({12});
  return f;
}

TEST(ReportOptionsOlderFiles, GasFileInALiquidSystemResetsPipeNodeAndEnergyColumns) {
  const TFixture f = Version705File("7.05", true);
  TBinaryReader reader(f.bytes());
  TReportOptions o;
  TScriptedPrompt prompt;
  // The flag in the file says gas while the open system is liquid. Pipe, energy and node columns
  // then go back to the defaults of the open system, and the other nine lists stay as read.
  prompt.Expect(TMsgDlgType::mtInformation, kReportOptionsSavedForGasSystem);
  o.LoadReportOptions(reader, kLiquid, TPaperSize::PaperSizeA2, prompt);
  EXPECT_TRUE(reader.AtEnd());
  const TReportOptions defaults;
  EXPECT_EQ(o.fluidDataColumns, Cols({1}));
  EXPECT_EQ(o.pumpDataColumns, Cols({2}));
  EXPECT_EQ(o.pipeDataColumns, defaults.pipeDataColumns);
  EXPECT_EQ(o.energyDataColumns, defaults.energyDataColumns);
  EXPECT_EQ(o.nodeDataColumns, defaults.nodeDataColumns);
  EXPECT_EQ(o.PipeFactorsColumns, Cols({6}));
  EXPECT_EQ(o.BPVsColumns, Cols({12}));
  EXPECT_TRUE(o.includePipeFactors);
  EXPECT_FALSE(o.includeBPVs);
  EXPECT_EQ(o.PaperSize, TPaperSize::PaperSizeA2);
}

TEST(ReportOptionsOlderFiles, LiquidFileInAGasSystemShowsTheOtherNotice) {
  // 8.12 still has no paper size byte, so the A4 passed to the load is taken.
  const TFixture f = Version705File("8.12", false);
  TBinaryReader reader(f.bytes());
  TReportOptions o;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kReportOptionsSavedForNonGasSystem);
  o.LoadReportOptions(reader, kAllGas, TPaperSize::PaperSizeA4, prompt);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(o.pipeDataColumns, Cols({0, 1, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19}));
  EXPECT_EQ(o.PaperSize, TPaperSize::PaperSizeA4);
}

TEST(ReportOptionsOlderFiles, MatchingKindKeepsTheColumnsAsRead) {
  const TFixture f = Version705File("7.10", false);
  TBinaryReader reader(f.bytes());
  TReportOptions o;
  TScriptedPrompt prompt;
  o.LoadReportOptions(reader, kLiquid, TPaperSize::PaperSizeA4, prompt);
  // The file has the all-gas flag and it matches the open system, so the three lists that a
  // mismatch would reset keep the columns 3, 4 and 5. Nothing is scripted for the prompt.
  EXPECT_EQ(o.pipeDataColumns, Cols({3}));
  EXPECT_EQ(o.energyDataColumns, Cols({4}));
  EXPECT_EQ(o.nodeDataColumns, Cols({5}));
}

TEST(ReportOptionsOlderFiles, VersionComparesAsANumberNotAsText) {
  // As text "10.0" sorts before "8.13"; as a number it is newer and holds the paper size.
  TFixture f = Version705File("10.0", false);
  f.Byte(4);  // A4
  TBinaryReader reader(f.bytes());
  TReportOptions o;
  TScriptedPrompt prompt;
  // If 10.0 were taken for an older layout, the last byte would stay unread and the paper size
  // would be A0. The two checks below catch one effect each.
  o.LoadReportOptions(reader, kLiquid, TPaperSize::PaperSizeA0, prompt);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(o.PaperSize, TPaperSize::PaperSizeA4);
}

// The first layout: version text, texts, header switches, six section
// switches and five column lists.
TFixture FirstLayoutFile() {
  TFixture f;
  f.Version("6.38");
  ChangedTextsAndHeader(f);
  f.Flags({0, 1, 0, 1, 0, 1});
  f.Columns({1}).Columns({2}).Columns({3}).Columns({4}).Columns({5});
  return f;
}

TEST(ReportOptionsFirstLayout, ReadsItsFieldsAndKeepsTheRest) {
  const TFixture f = FirstLayoutFile();
  TBinaryReader reader(f.bytes());
  TReportOptions o;
  // These fields do not exist in the first layout. They are moved off their defaults beforehand
  // because this reader, unlike LoadReportOptions, does not reset the options when it succeeds.
  o.includePipeFactors = true;
  o.includeBPVs = false;
  o.ComponentsColumns = Cols({3});
  o.PaperSize = TPaperSize::PaperSizeA1;
  TReportOptions expected = o;
  o.LoadReportOptionsFirstV638(reader, kLiquid);
  EXPECT_TRUE(reader.AtEnd());
  ExpectChangedTextsAndHeader(o);
  EXPECT_FALSE(o.includeFluidData);
  EXPECT_FALSE(o.includePumpGraph);
  // The stored pipe and node columns are kept here. LoadReportOptions replaces them with defaults
  // when a file is too old to have the all-gas flag.
  EXPECT_EQ(o.pipeDataColumns, Cols({3}));
  EXPECT_EQ(o.nodeDataColumns, Cols({5}));
  EXPECT_TRUE(o.includePipeFactors);
  EXPECT_FALSE(o.includeBPVs);
  EXPECT_EQ(o.ComponentsColumns, Cols({3}));
  EXPECT_EQ(o.PaperSize, TPaperSize::PaperSizeA1);
}

TEST(ReportOptionsDamaged, EveryTruncationIsRefusedAndLeavesTheOptionsCleared) {
  const Bytes file = Saved(ChangedRecord(), kLiquid);
  // Runs through sizes 0 to 973, so cuts between two fields are tried as well as cuts inside one.
  // At 973 only the paper size is missing, and that is refused too, because a record of version
  // 8.16 must have it.
  for (std::size_t size = 0; size < file.size(); ++size) {
    const Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    TBinaryReader reader(part);
    TReportOptions o = ChangedRecord();
    TScriptedPrompt prompt;
    EXPECT_THROW(o.LoadReportOptions(reader, kLiquid, TPaperSize::PaperSizeA0, prompt), EReadError) << size;
    // The object held the changed record before the load, so equality with a new one means that no
    // old value and no half-read value is left.
    EXPECT_EQ(o, TReportOptions()) << size;
  }
}

TEST(ReportOptionsDamaged, FirstLayoutTruncationIsRefusedAndLeavesTheOptionsCleared) {
  // Must be a copy: the fixture is a temporary and is gone at the end of this statement.
  const Bytes file = FirstLayoutFile().bytes();
  // The record is 545 bytes long. 0 gives nothing at all, 24 cuts the last byte of the version,
  // 100 falls inside the project name (66 to 106), and 544 lacks the last byte of the node
  // columns.
  for (const std::size_t size : {std::size_t{0}, std::size_t{24}, std::size_t{100}, file.size() - 1}) {
    const Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    TBinaryReader reader(part);
    TReportOptions o = ChangedRecord();
    EXPECT_THROW(o.LoadReportOptionsFirstV638(reader, kAllGas), EReadError) << size;
    TReportOptions cleared;
    // After a failure the options are cleared for the kind of system passed in, so the expected
    // object needs the gas pipe columns and not those of a new object.
    cleared.ClearPDFReportOptions(kAllGas);
    EXPECT_EQ(o, cleared) << size;
  }
}

// One value that is overwritten in a sound default record. The text also becomes the name of the
// test, so it must be unique and made of letters, digits and blanks.
struct TDamageCase {
  const char* what;
  std::size_t offset;
  std::vector<std::uint8_t> bytes;
};

class ReportOptionsDamagedField : public ::testing::TestWithParam<TDamageCase> {};

TEST_P(ReportOptionsDamagedField, IsRefused) {
  Bytes file = DefaultRecordFile();
  // Overwrites in place and keeps the 974 bytes, so the refusal comes from the value and not from
  // a missing byte. The offset plus the number of bytes must stay within the record. Bytes FE FF
  // FF FF at 253, for example, turn the first fluid column into -2, one below the lowest value
  // allowed.
  std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), file.begin() + GetParam().offset);
  TBinaryReader reader(file);
  TReportOptions o = ChangedRecord();
  TScriptedPrompt prompt;
  EXPECT_THROW(o.LoadReportOptions(reader, kLiquid, TPaperSize::PaperSizeA0, prompt), EReadError);
  EXPECT_EQ(o, TReportOptions());
}

// Offsets in the 974-byte record: texts from 26, switches from 232, lists from 253, paper at 973.
INSTANTIATE_TEST_SUITE_P(Fields, ReportOptionsDamagedField,
                         ::testing::Values(TDamageCase{"version length", 0, {25}},
                                           TDamageCase{"company name length", 26, {41}},
                                           TDamageCase{"subtitle length", 191, {200}},
                                           TDamageCase{"page orientation", 236, {3}},
                                           TDamageCase{"column below minus one", 253, {0xFE, 0xFF, 0xFF, 0xFF}},
                                           TDamageCase{"paper size", 973, {7}}),
                         [](const ::testing::TestParamInfo<TDamageCase>& info) {
                           std::string name = info.param.what;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "paper size" becomes "paper_size".
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

TPicture Jpeg() {
  TRgbImage image;
  image.Width = 2;
  image.Height = 2;
  // Three bytes for each of the 2 x 2 pixels, 12 in all; the count has to agree with the width and
  // height.
  image.Pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  Bytes jpeg;
  // EXPECT and not ASSERT, because the fatal form can only be used in a function that returns
  // void. After a failure the caller goes on with whatever picture results.
  EXPECT_TRUE(EncodeJpeg(image, jpeg));
  TPicture picture;
  EXPECT_TRUE(PictureFromBytes(jpeg, picture));
  EXPECT_EQ(picture.Kind, TPictureKind::Jpeg);
  return picture;
}

Bytes FileBytes(const std::filesystem::path& path) {
  Bytes bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes));
  return bytes;
}

TEST(ReportOptionsFile, HoldsTheRecordThenTheLogoToTheEnd) {
  TTempFolder folder;
  const auto path = folder.Path() / "Report.cvnrep";
  const TPicture logo = Jpeg();
  ASSERT_TRUE(SaveReportOptionsFile(path, TReportOptions(), kLiquid, logo));
  TFixture expected;
  // The JPEG bytes follow the record directly, with no length or marker between them, so the logo
  // is whatever is left after the paper size.
  expected.Append(DefaultRecordFile()).Append(logo.Bytes);
  EXPECT_EQ(FileBytes(path), expected.bytes());

  TReportOptions o = ChangedRecord();
  TPicture read;
  TScriptedPrompt prompt;
  std::string error;
  ASSERT_TRUE(LoadReportOptionsFile(path, o, kLiquid, TPaperSize::PaperSizeA0, read, prompt, &error)) << error;
  EXPECT_EQ(o, TReportOptions());
  EXPECT_EQ(read, logo);
}

TEST(ReportOptionsFile, WithoutALogoTheFileEndsAfterThePaperSize) {
  TTempFolder folder;
  const auto path = folder.Path() / "Report.cvnrep";
  ASSERT_TRUE(SaveReportOptionsFile(path, ChangedRecord(), kAllGas, TPicture()));
  EXPECT_EQ(FileBytes(path), Saved(ChangedRecord(), kAllGas));
  TReportOptions o;
  // The picture starts out filled, so the last check shows that loading a file without a logo
  // empties it and does not leave the previous one.
  TPicture logo = Jpeg();
  TScriptedPrompt prompt;
  ASSERT_TRUE(LoadReportOptionsFile(path, o, kAllGas, TPaperSize::PaperSizeA0, logo, prompt));
  EXPECT_EQ(o, ChangedRecord());
  EXPECT_TRUE(logo.Empty());
}

TEST(ReportOptionsFile, BitmapLogoIsWrittenAsJpeg) {
  TTempFolder folder;
  const auto path = folder.Path() / "Report.cvnrep";
  TRgbImage image;
  image.Width = 1;
  image.Height = 1;
  image.Pixels = {10, 20, 30};
  TPicture bitmap;
  ASSERT_TRUE(PictureFromBytes(EncodeBitmap(image), bitmap));
  // Only a JPEG is accepted behind the record, so a bitmap has to be converted on saving. JPEG is
  // lossy, so the kind and the width are compared and not the pixels.
  ASSERT_TRUE(SaveReportOptionsFile(path, TReportOptions(), kLiquid, bitmap));
  TReportOptions o;
  TPicture logo;
  TScriptedPrompt prompt;
  ASSERT_TRUE(LoadReportOptionsFile(path, o, kLiquid, TPaperSize::PaperSizeA0, logo, prompt));
  EXPECT_EQ(logo.Kind, TPictureKind::Jpeg);
  EXPECT_EQ(logo.Width, 1);
}

TEST(ReportOptionsFile, FirstLayoutIsReadWhenTheCurrentOneFails) {
  TTempFolder folder;
  const auto path = folder.Path() / "Old.cvnrep";
  const TPicture logo = Jpeg();
  TFixture f;
  f.Version("first");  // no number: the current reader takes it for 5.12 and runs one byte short
  ChangedTextsAndHeader(f);
  // Read as 5.12, the sixth switch becomes the first byte of the fluid list. The bytes 01 01 00 00
  // then give column 257 and 00 FF FF FF give -256, which is below the lowest column, -1.
  f.Flags({0, 1, 0, 1, 0, 1});
  f.Columns({1}).Columns({2}).Columns({3}).Columns({4}).Columns({5});
  f.Append(logo.Bytes);
  const Bytes& bytes = f.bytes();
  ASSERT_TRUE(WriteFileAtomically(path, bytes));

  TReportOptions o;
  // Neither this A1 nor the A0 passed to the load may survive: the failed first attempt clears the
  // options, and the first-layout reader then leaves the paper size alone.
  o.PaperSize = TPaperSize::PaperSizeA1;
  TPicture read;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kReportOptionsOlderVersion);
  ASSERT_TRUE(LoadReportOptionsFile(path, o, kLiquid, TPaperSize::PaperSizeA0, read, prompt));
  ExpectChangedTextsAndHeader(o);
  EXPECT_FALSE(o.includePumpGraph);
  EXPECT_EQ(o.pipeDataColumns, Cols({3}));
  EXPECT_EQ(o.PaperSize, TPaperSize::PaperSizeA3);  // the default: the failed read cleared the options
  EXPECT_EQ(read, logo);
}

TEST(ReportOptionsFile, DamagedInBothLayoutsIsRefusedAndLeavesTheOptionsCleared) {
  TTempFolder folder;
  const auto path = folder.Path() / "Bad.cvnrep";
  // A sound record followed by bytes that are no JPEG picture.
  TFixture f;
  // The record alone would load, so the refusal is due to the nine bytes behind it. They cannot be
  // ignored, since everything after the record counts as the logo.
  f.Append(Saved(ChangedRecord(), kLiquid)).Append({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  ASSERT_TRUE(WriteFileAtomically(path, f.bytes()));
  TReportOptions o = ChangedRecord();
  const TPicture logo = Jpeg();
  TPicture kept = logo;
  TScriptedPrompt prompt;
  std::string error;
  std::string refused;
  EXPECT_FALSE(LoadReportOptionsFile(path, o, kLiquid, TPaperSize::PaperSizeA0, kept, prompt, &error, &refused));
  EXPECT_EQ(error, "Report options: the bytes after the record are not a JPEG picture.");
  EXPECT_EQ(refused, error);
  EXPECT_EQ(o, TReportOptions());
  // The caller's picture is left as it was when the load fails, whereas the options are cleared.
  EXPECT_EQ(kept, logo);
}

TEST(ReportOptionsFile, MissingFileIsReported) {
  TTempFolder folder;
  TReportOptions o;
  TPicture logo;
  TScriptedPrompt prompt;
  std::string error;
  EXPECT_FALSE(
      LoadReportOptionsFile(folder.Path() / "None.cvnrep", o, kLiquid, TPaperSize::PaperSizeA0, logo, prompt, &error));
  // Only the presence of a message is checked, not its wording.
  EXPECT_FALSE(error.empty());
}

TEST(ReportOptionsFile, FailedSaveKeepsTheOldFile) {
  TTempFolder folder;
  const auto path = folder.Path() / "Report.cvnrep";
  ASSERT_TRUE(SaveReportOptionsFile(path, TReportOptions(), kLiquid, TPicture()));
  TPicture pngLogo;
  pngLogo.Kind = TPictureKind::Png;  // a logo that cannot become JPEG
  pngLogo.Bytes = {1, 2, 3};
  std::string error;
  // The options differ from those in the old file, so even a partial write of the new record would
  // show in the comparison below. The picture is what fails here; the record itself could be
  // saved.
  EXPECT_FALSE(SaveReportOptionsFile(path, ChangedRecord(), kLiquid, pngLogo, &error));
  EXPECT_EQ(error, "Picture cannot be saved as JPEG");
  EXPECT_EQ(FileBytes(path), DefaultRecordFile());
}

}  // namespace
}  // namespace corvane
