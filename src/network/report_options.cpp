/*
 * Writes and reads a set of report settings as a binary record, followed by an optional JPEG logo
 * that runs to the end of the file. Fields are found by position alone, so a reader must take them
 * in exactly the order they were written. The version text at the start decides which later fields
 * are expected, and fields a file lacks keep what the options held before. Saving builds the file
 * in memory and reads it back before anything goes to disk. Loading works on copies, tries the
 * current layout first, then the first layout from the same bytes.
 */
#include "network/report_options.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "engineering/errors.h"
#include "engineering/file_io.h"
#include "engineering/image_codec.h"
#include "engineering/input_validation.h"
#include "engineering/version.h"
#include "network/batch_prompt.h"
#include "network/network_file_texts.h"

namespace corvane {
namespace {

// Given to TReadPlace for both layouts and for the read-back on saving, so a refused field is
// reported under the same heading in each case.
constexpr const char* kReportOptionsPlace = "Report options";

// Versions of the file that added fields, compared as numbers.
constexpr const char* kAddedPumpGraph = "6.37";
// One gate covers both the three switches and the three column lists of these tables, which lie in
// separate parts of the record.
constexpr const char* kAddedPipeFactorsFittingsMaterials = "6.42";
// Besides the valve tables, this gate tells whether the all-gas flag follows the version text;
// reading it wrongly would shift every later field.
constexpr const char* kAddedGasFlagAndValves = "7.05";
constexpr const char* kAddedPaperSize = "8.13";

// Entries beyond the given list stay -1, so an empty list gives a table without columns. The index
// is not checked, so a list may hold at most kReportDataColumnCount numbers.
TReportDataColumns Columns(std::initializer_list<std::int32_t> chosen) {
  TReportDataColumns columns;
  columns.fill(-1);
  std::size_t i = 0;
  for (const std::int32_t column : chosen) columns[i++] = column;
  return columns;
}

// Columns first .. last, the rest -1.
TReportDataColumns ColumnRange(std::int32_t first, std::int32_t last) {
  TReportDataColumns columns;
  columns.fill(-1);
  // Column c goes to entry c - first: ColumnRange(0, 9) fills entries 0 to 9 and leaves the last
  // five at -1, while ColumnRange(0, 14) fills all fifteen. A longer range would write past the
  // array.
  for (std::int32_t c = first; c <= last; ++c) columns[static_cast<std::size_t>(c - first)] = c;
  return columns;
}

// The gate text goes through the same conversion as the file's version, so both sides are plain
// decimal numbers: 6.5 counts as later than 6.42.
bool AtLeast(double fileVersion, const char* gate) { return fileVersion >= ReportOptionsVersionNumber(gate); }

// No count is written, so the array length is itself part of the file layout; changing
// kReportDataColumnCount would make existing files unreadable.
void WriteColumns(TBinaryWriter& stream, const TReportDataColumns& columns) {
  for (const std::int32_t column : columns) stream.WriteInt32(column);
}

// A column number below -1 cannot come from any table and marks a damaged
// file; `table` names the list ("pipe data").
TReportDataColumns ReadColumns(TBinaryReader& stream, const char* table) {
  TReportDataColumns columns;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    columns[i] = stream.ReadInt32();
    // The message counts columns from 1, so a bad value in entry 0 is reported as column 1. The
    // value -1 is accepted because it marks an unused entry.
    if (columns[i] < -1) {
      stream.RefuseField("the " + std::string(table) + " column " + std::to_string(i + 1) + " is " +
                         std::to_string(columns[i]) + "; it must be -1 or more.");
    }
  }
  return columns;
}

TPageOrientation ReadPageOrientation(TBinaryReader& stream) {
  const std::uint8_t value = stream.ReadByte();
  // The cast below checks nothing, so the code is tested first: 0 to 2 pass and 3 is refused.
  if (value >= kPageOrientationCount) stream.RefuseCode("page orientation", value);
  return static_cast<TPageOrientation>(value);
}

TPaperSize ReadPaperSize(TBinaryReader& stream) {
  const std::uint8_t value = stream.ReadByte();
  if (value >= kPaperSizeCount) stream.RefuseCode("paper size", value);
  return static_cast<TPaperSize>(value);
}

// The texts of the page header and cover sheet and the header switches with
// the orientation, as every layout holds them.
void ReadTextsAndHeader(TBinaryReader& stream, TReportOptions& o) {
  // The same capacity must be used here as in SaveReportOptions, which writes these texts with
  // kTextCapacity too.
  constexpr std::size_t n = TReportOptions::kTextCapacity;
  o.companyName = stream.ReadShortString(n, "company name");
  o.projectName = stream.ReadShortString(n, "project name");
  o.engineerRef = stream.ReadShortString(n, "engineer reference");
  o.includeCoverSheet = stream.ReadBoolean();
  o.title = stream.ReadShortString(n, "title");
  o.subtitle = stream.ReadShortString(n, "subtitle");
  o.includeCompanyName = stream.ReadBoolean();
  o.includeProjectName = stream.ReadBoolean();
  o.includeEngineerRef = stream.ReadBoolean();
  o.includePageNumber = stream.ReadBoolean();
  // The orientation byte lies between the page number and date switches, which is why
  // SaveReportOptions splits its switches into two loops around it.
  o.pageOrientation = ReadPageOrientation(stream);
  o.includeDate = stream.ReadBoolean();
  o.showGridLines = stream.ReadBoolean();
  o.includeLogInfo = stream.ReadBoolean();
}

// These five lists stand together in both layouts; the lists added later follow them, so this part
// can be shared by the two loaders.
void ReadFirstColumnLists(TBinaryReader& stream, TReportOptions& o) {
  o.fluidDataColumns = ReadColumns(stream, "fluid data");
  o.pumpDataColumns = ReadColumns(stream, "pump data");
  o.pipeDataColumns = ReadColumns(stream, "pipe data");
  o.energyDataColumns = ReadColumns(stream, "energy data");
  o.nodeDataColumns = ReadColumns(stream, "node data");
}

// Parses into a working copy and takes it only when the whole record was
// read; otherwise the options are cleared and the reader's error goes on.
template <typename Reader>
void LoadWhole(TReportOptions& options, bool IsAllGasSystem, Reader&& read) {
  // Starting from a copy rather than from defaults lets `read` leave a field alone and so keep the
  // caller's value, as the first layout does for fields it lacks.
  TReportOptions loaded = options;
  try {
    read(loaded);
  } catch (const EGeneralError&) {
    options.ClearPDFReportOptions(IsAllGasSystem);
    // Rethrowing the same exception object keeps its real type, which LoadReportOptionsFile needs
    // to recognise an EFieldReadError and take its line.
    throw;
  }
  options = std::move(loaded);
}

// The logo after the record: a JPEG file up to the end, or nothing.
TPicture ReadLogo(TBinaryReader& stream) {
  TPicture logo;
  // With no bytes remaining the logo comes out empty, which is accepted. Bytes that decode to
  // another kind of picture, such as a bitmap, are refused just like bytes that are no picture.
  if (!PictureFromBytes(stream.ReadBytes(stream.Remaining()), logo) ||
      !(logo.Empty() || logo.Kind == TPictureKind::Jpeg)) {
    stream.RefuseField("the bytes after the record are not a JPEG picture.");
  }
  return logo;
}

void WriteLogo(TBinaryWriter& stream, const TPicture& logo) {
  if (logo.Kind == TPictureKind::None) return;
  if (logo.Kind == TPictureKind::Jpeg) {
    stream.WriteBytes(logo.Bytes);
    return;
  }
  // Stays empty both for a kind that is neither JPEG nor bitmap and for a bitmap whose conversion
  // yields nothing, so the one test below covers both.
  std::vector<std::uint8_t> jpeg;
  if (logo.Kind == TPictureKind::Bitmap) jpeg = BitmapToJpeg(logo.Bytes);
  if (jpeg.empty()) throw EWriteError("Picture cannot be saved as JPEG");
  stream.WriteBytes(jpeg);
}

}  // namespace

// Trims every character up to the blank, control characters included. For " 6.42 " the loops stop
// at first = 1 and last = 5, leaving "6.42". The unsigned cast keeps characters above 127 from
// comparing as negative and being trimmed.
double ReportOptionsVersionNumber(const std::string& TheVersionText) {
  std::size_t first = 0;
  std::size_t last = TheVersionText.size();
  while (first < last && static_cast<unsigned char>(TheVersionText[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(TheVersionText[last - 1]) <= ' ') --last;
  bool valid = false;
  const double value = TextToReal(TheVersionText.substr(first, last - first), valid, true, true);
  // The fallback of 5.12 lies below every gate, so LoadReportOptions treats an unreadable version
  // as older than all the added fields.
  return valid ? value : TReportOptions::kUnreadableVersion;
}

void TReportOptions::ClearPDFReportOptions(bool IsAllGasSystem) {
  companyName = "Teslund";
  projectName = "Project 1";
  engineerRef = "Corvane Solution";
  title = "Corvane Design 1";
  subtitle = "Results Data";

  includeCoverSheet = true;
  includeCompanyName = true;
  includeProjectName = true;
  includeEngineerRef = true;
  includePageNumber = true;
  includeDate = true;
  showGridLines = false;
  includeLogInfo = false;
  pageOrientation = TPageOrientation::PageOrientationAuto;

  includeFluidData = true;
  includePumpData = true;
  includePumpGraph = true;
  includePipeData = true;
  includeEnergyData = true;
  includeNodeData = true;
  includePipeFactors = false;
  includePipeFittings = true;
  includePipeMaterials = false;
  includeComponents = true;
  includeFCVs = true;
  includePRVs = true;
  includeBPVs = true;

  fluidDataColumns = ColumnRange(0, 9);
  pumpDataColumns = ColumnRange(0, 14);
  // Set to -1 throughout first, because the call below fills only the first twelve entries and
  // would leave old columns in the last three.
  pipeDataColumns = Columns({});
  SetDefaultReportOptionPipeData(IsAllGasSystem);
  PipeFactorsColumns = ColumnRange(0, 13);
  PipeFittingsColumns = ColumnRange(0, 14);
  PipeMaterialsColumns = ColumnRange(0, 11);
  ComponentsColumns = Columns({0, 1, 4, 5, 6, 7, 8, 9, 10, 11});
  FCVsColumns = Columns({0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  PRVsColumns = Columns({0, 1, 4, 5, 6, 7, 8, 9, 10, 11});
  BPVsColumns = Columns({0, 1, 4, 5, 6, 7, 8, 9, 10, 11});
  SetDefaultReportOptionNodeData();
  SetDefaultReportOptionEnergyData();

  PaperSize = TPaperSize::PaperSizeA3;
}

void TReportOptions::SetDefaultReportOptionPipeData(bool IsAllGasSystem) {
  // The closing -1 entries are needed: when the options change from an all-gas system, they
  // overwrite columns 18 and 19 in entries 10 and 11.
  constexpr std::array<std::int32_t, 12> kLiquid = {0, 1, 4, 5, 6, 7, 8, 15, 16, 17, -1, -1};
  constexpr std::array<std::int32_t, 12> kAllGas = {0, 1, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19};
  const auto& chosen = IsAllGasSystem ? kAllGas : kLiquid;
  for (std::size_t i = 0; i < chosen.size(); ++i) pipeDataColumns[i] = chosen[i];
}

void TReportOptions::SetDefaultReportOptionNodeData() { nodeDataColumns = ColumnRange(0, 11); }

void TReportOptions::SetDefaultReportOptionEnergyData() { energyDataColumns = ColumnRange(0, 10); }

// The order of the writes is the file format. A new field needs a version gate and a read at the
// same position in LoadReportOptions, or every field after it is misread.
void TReportOptions::SaveReportOptions(TBinaryWriter& TheFileStream, bool IsAllGasSystem) const {
  constexpr std::size_t n = kTextCapacity;
  // Padding with zeros on the left fills the text to its capacity without changing the number that
  // ReportOptionsVersionNumber gets from it.
  const std::string version = PadLeftCharStr(kProgramFileVersion, '0', static_cast<int>(kVersionCapacity));
  TheFileStream.WriteShortString(version, kVersionCapacity);
  TheFileStream.WriteBoolean(IsAllGasSystem);
  TheFileStream.WriteShortString(companyName, n);
  TheFileStream.WriteShortString(projectName, n);
  TheFileStream.WriteShortString(engineerRef, n);
  TheFileStream.WriteBoolean(includeCoverSheet);
  TheFileStream.WriteShortString(title, n);
  TheFileStream.WriteShortString(subtitle, n);

  for (const bool b : {includeCompanyName, includeProjectName, includeEngineerRef, includePageNumber}) {
    TheFileStream.WriteBoolean(b);
  }
  TheFileStream.WriteByte(static_cast<std::uint8_t>(pageOrientation));
  for (const bool b : {includeDate, showGridLines, includeLogInfo, includeFluidData, includePumpData, includePumpGraph,
                       includePipeData, includeEnergyData, includeNodeData, includePipeFactors, includePipeFittings,
                       includePipeMaterials, includeComponents, includeFCVs, includePRVs, includeBPVs}) {
    TheFileStream.WriteBoolean(b);
  }

  // Pointers are listed so that the arrays are not copied into the initializer list. The first
  // five must stay in front, in the order ReadFirstColumnLists takes them.
  for (const TReportDataColumns* columns :
       {&fluidDataColumns, &pumpDataColumns, &pipeDataColumns, &energyDataColumns, &nodeDataColumns,
        &PipeFactorsColumns, &PipeFittingsColumns, &PipeMaterialsColumns, &ComponentsColumns, &FCVsColumns,
        &PRVsColumns, &BPVsColumns}) {
    WriteColumns(TheFileStream, *columns);
  }
  TheFileStream.WriteByte(static_cast<std::uint8_t>(PaperSize));
}

void TReportOptions::LoadReportOptions(TBinaryReader& TheFileStream, bool IsAllGasSystem,
                                       TPaperSize ResultsReportPaperSize, IPrompt& Prompt) {
  LoadWhole(*this, IsAllGasSystem, [&](TReportOptions& o) {
    TBinaryReader& s = TheFileStream;
    // Sets the defaults that remain for fields an older file lacks: a 6.40 file supplies the pump
    // graph switch, but its pipe fittings and valve settings come from here.
    o.ClearPDFReportOptions(IsAllGasSystem);
    const double version = ReportOptionsVersionNumber(s.ReadShortString(kVersionCapacity, "version"));

    const bool withValves = AtLeast(version, kAddedGasFlagAndValves);
    bool otherKindOfSystem = false;
    if (!withValves) {
      Prompt.Information(kReportOptionsOlderVersion);
    } else {
      // The flag describes the system at the time of saving. Comparing it with the current system
      // decides the notice and, further down, whether the pipe, node and energy columns are
      // replaced.
      const bool savedAllGas = s.ReadBoolean();
      otherKindOfSystem = savedAllGas != IsAllGasSystem;
      if (otherKindOfSystem) {
        Prompt.Information(savedAllGas ? kReportOptionsSavedForGasSystem : kReportOptionsSavedForNonGasSystem);
      }
    }

    ReadTextsAndHeader(s, o);
    const bool withPipeExtras = AtLeast(version, kAddedPipeFactorsFittingsMaterials);
    o.includeFluidData = s.ReadBoolean();
    o.includePumpData = s.ReadBoolean();
    if (AtLeast(version, kAddedPumpGraph)) o.includePumpGraph = s.ReadBoolean();
    o.includePipeData = s.ReadBoolean();
    o.includeEnergyData = s.ReadBoolean();
    o.includeNodeData = s.ReadBoolean();
    if (withPipeExtras) {
      o.includePipeFactors = s.ReadBoolean();
      o.includePipeFittings = s.ReadBoolean();
      o.includePipeMaterials = s.ReadBoolean();
    }
    if (withValves) {
      o.includeComponents = s.ReadBoolean();
      o.includeFCVs = s.ReadBoolean();
      o.includePRVs = s.ReadBoolean();
      o.includeBPVs = s.ReadBoolean();
    }

    // The lists are read even when some are replaced just below, since the stream has to move past
    // them to reach the later fields. The fluid and pump columns are kept as read.
    ReadFirstColumnLists(s, o);
    if (!withValves || otherKindOfSystem) {
      o.SetDefaultReportOptionPipeData(IsAllGasSystem);
      o.SetDefaultReportOptionNodeData();
      o.SetDefaultReportOptionEnergyData();
    }
    if (withPipeExtras) {
      o.PipeFactorsColumns = ReadColumns(s, "pipe factors");
      o.PipeFittingsColumns = ReadColumns(s, "pipe fittings");
      o.PipeMaterialsColumns = ReadColumns(s, "pipe materials");
    }
    if (withValves) {
      o.ComponentsColumns = ReadColumns(s, "components");
      o.FCVsColumns = ReadColumns(s, "FCVs");
      o.PRVsColumns = ReadColumns(s, "PRVs");
      o.BPVsColumns = ReadColumns(s, "BPVs");
    }

    // The caller's size is the fallback: a 7.05 file has the valve tables but no paper size, so
    // this value stands.
    o.PaperSize = ResultsReportPaperSize;
    if (AtLeast(version, kAddedPaperSize)) o.PaperSize = ReadPaperSize(s);
  });
}

void TReportOptions::LoadReportOptionsFirstV638(TBinaryReader& TheFileStream, bool IsAllGasSystem) {
  LoadWhole(*this, IsAllGasSystem, [&](TReportOptions& o) {
    TBinaryReader& s = TheFileStream;
    // Read only to move past the text; this layout has no gates, so the number is not used and the
    // pump graph switch is always expected.
    s.ReadShortString(kVersionCapacity, "version");
    ReadTextsAndHeader(s, o);
    o.includeFluidData = s.ReadBoolean();
    o.includePumpData = s.ReadBoolean();
    o.includePumpGraph = s.ReadBoolean();
    o.includePipeData = s.ReadBoolean();
    o.includeEnergyData = s.ReadBoolean();
    o.includeNodeData = s.ReadBoolean();
    ReadFirstColumnLists(s, o);
  });
}

bool SaveReportOptionsFile(const std::filesystem::path& FileName, const TReportOptions& Options, bool IsAllGasSystem,
                           const TPicture& Logo, std::string* error) {
  // Collects the whole file in memory, so a value or logo that cannot be written ends the save
  // before FileName is touched.
  TBinaryWriter writer;
  try {
    Options.SaveReportOptions(writer, IsAllGasSystem);
    WriteLogo(writer, Logo);
  } catch (const EGeneralError& e) {
    if (error) *error = e.what();
    return false;
  }
  // A file its reader would refuse is never written: the value is named.
  const auto readSaved = [&] {
    TBinaryReader reader(writer.Bytes());
    const TReadPlace place(reader, kReportOptionsPlace);
    TReportOptions readBack;
    TBatchPrompt quiet;
    // The same gas flag is passed as was written, so this read finds no difference in system kind
    // and keeps the pipe, node and energy columns it reads.
    readBack.LoadReportOptions(reader, IsAllGasSystem, Options.PaperSize, quiet);
    ReadLogo(reader);
  };
  if (!ReadsBackWhole(readSaved, error)) return false;
  return WriteFileAtomically(FileName, writer.Bytes(), error);
}

bool LoadReportOptionsFile(const std::filesystem::path& FileName, TReportOptions& Options, bool IsAllGasSystem,
                           TPaperSize ResultsReportPaperSize, TPicture& Logo, IPrompt& Prompt, std::string* error,
                           std::string* refusedField) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(FileName, bytes, error)) return false;
  // Work goes on in local copies, so Options and Logo change together at the end and a failure
  // leaves Logo untouched.
  TReportOptions loaded = Options;
  TPicture logo;
  // The line of a field the current layout refused, which names the fault of
  // a file of this program's layouts when the first layout cannot read it
  // either.
  std::string currentLayoutRefusal;
  try {
    TBinaryReader reader(bytes);
    const TReadPlace place(reader, kReportOptionsPlace);
    loaded.LoadReportOptions(reader, IsAllGasSystem, ResultsReportPaperSize, Prompt);
    logo = ReadLogo(reader);
  } catch (const EGeneralError& first) {
    // Copied into a string that the inner handler can use, because the second attempt raises its
    // own error, which may only reflect that the file never had the first layout.
    if (const auto* field = dynamic_cast<const EFieldReadError*>(&first)) currentLayoutRefusal = field->Line();
    // Files written before the all-gas flag and the valve tables: the first layout.
    loaded.ClearPDFReportOptions(IsAllGasSystem);
    try {
      // A new reader starts again at the first byte, since the failed attempt has already consumed
      // part of the data.
      TBinaryReader reader(bytes);
      const TReadPlace place(reader, kReportOptionsPlace);
      loaded.LoadReportOptionsFirstV638(reader, IsAllGasSystem);
      logo = ReadLogo(reader);
    } catch (const EGeneralError& e) {
      Options.ClearPDFReportOptions(IsAllGasSystem);
      std::string line = currentLayoutRefusal;
      // The second attempt's field is named only if the current layout named none; without either,
      // the plain message of the second error is used.
      if (const auto* field = dynamic_cast<const EFieldReadError*>(&e); line.empty() && field != nullptr) {
        line = field->Line();
      }
      if (error) *error = line.empty() ? std::string(e.what()) : line;
      if (refusedField) *refusedField = line;
      return false;
    }
  }
  Options = std::move(loaded);
  Logo = std::move(logo);
  return true;
}

}  // namespace corvane
