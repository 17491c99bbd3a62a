#pragma once

// The settings of a system's PDF results report: cover-sheet and header
// texts, which parts appear, the columns of each results table, orientation
// and paper. They are saved, with the cover-sheet logo, in report options
// files (.cvnrep).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engineering/binary_stream.h"
#include "engineering/constants.h"
#include "engineering/picture.h"
#include "engineering/seams.h"

namespace corvane {

enum class TPageOrientation : std::uint8_t { PageOrientationAuto, PageOrientationPortrait, PageOrientationLandscape };
inline constexpr int kPageOrientationCount = 3;

// The grid columns of one report table in print order; the entries after the
// last column hold -1.
inline constexpr int kReportDataColumnCount = 15;
using TReportDataColumns = std::array<std::int32_t, kReportDataColumnCount>;

inline constexpr const char* kReportOptionsFileExtension = ".cvnrep";

// Shown while loading a report options file.
inline constexpr const char* kReportOptionsOlderVersion =
    "The PDF options file was saved with an older version of the software.\r\rThe available options for Pipes, "
    "Nodes and Energy data have changed therefore these options will be set to the default selection after the "
    "rest of the file data is loaded.\r\rPlease review and update the individual Pipes, Nodes and Energy options as "
    "appropriate and then re-save the options file for future use.\r";
inline constexpr const char* kReportOptionsSavedForGasSystem =
    "The PDF options file was saved with options for a compressible gas system.\r\rThe current system is not an "
    "'all gas' system.\r\rIndividual options for Pipes, Nodes and Energy data are different for non-compressible "
    "systems therefore these options will be set to the default selection after the rest of the file data is "
    "loaded.\r\rPlease review and update the individual Pipes, Nodes and Energy options as appropriate and then "
    "re-save the options file for future use.\r";
inline constexpr const char* kReportOptionsSavedForNonGasSystem =
    "The PDF options file was saved with options for a non-compressible system.\r\rThe current system is a "
    "compressible gas system.\r\rIndividual options for Pipes, Nodes and Energy data are different for all gas "
    "systems therefore these options will be set to the default selection after the rest of the file data is "
    "loaded.\r\rPlease review and update the individual Pipes, Nodes and Energy options as appropriate and then "
    "re-save the options file for future use.\r";

struct TReportOptions {
  static constexpr std::size_t kTextCapacity = 40;
  static constexpr std::size_t kVersionCapacity = 24;
  // A version text that is not a number is read as this version.
  static constexpr double kUnreadableVersion = 5.12;

  std::string companyName;  // each text at most kTextCapacity characters
  std::string projectName;
  std::string engineerRef;
  bool includeCoverSheet = false;
  std::string title;
  std::string subtitle;
  bool includeCompanyName = false;
  bool includeProjectName = false;
  bool includeEngineerRef = false;
  bool includePageNumber = false;
  // Neither reset by ClearPDFReportOptions nor kept in the file.
  bool includePageCount = false;
  bool includeDate = false;
  bool showGridLines = false;
  bool includeLogInfo = false;
  TPageOrientation pageOrientation = TPageOrientation::PageOrientationAuto;
  bool includeFluidData = false;
  bool includePumpData = false;
  bool includePumpGraph = false;
  bool includePipeData = false;
  bool includeEnergyData = false;
  bool includeNodeData = false;
  bool includePipeFactors = false;
  bool includePipeFittings = false;
  bool includePipeMaterials = false;
  bool includeComponents = false;
  bool includeFCVs = false;
  bool includePRVs = false;
  bool includeBPVs = false;
  TReportDataColumns fluidDataColumns{};
  TReportDataColumns pumpDataColumns{};
  TReportDataColumns pipeDataColumns{};
  TReportDataColumns energyDataColumns{};
  TReportDataColumns nodeDataColumns{};
  TReportDataColumns PipeFactorsColumns{};
  TReportDataColumns PipeFittingsColumns{};
  TReportDataColumns PipeMaterialsColumns{};
  TReportDataColumns ComponentsColumns{};
  TReportDataColumns FCVsColumns{};
  TReportDataColumns PRVsColumns{};
  TReportDataColumns BPVsColumns{};
  TPaperSize PaperSize = TPaperSize::PaperSizeA3;

  // The defaults, with the pipe columns of a liquid system.
  TReportOptions() { ClearPDFReportOptions(false); }

  bool operator==(const TReportOptions&) const = default;

  void ClearPDFReportOptions(bool IsAllGasSystem);
  // The first twelve pipe columns, which differ for an all-gas system; the
  // last three entries stay.
  void SetDefaultReportOptionPipeData(bool IsAllGasSystem);
  void SetDefaultReportOptionNodeData();
  void SetDefaultReportOptionEnergyData();

  // The record as the current layout writes it: the version text, whether the
  // system was all gas, then the fields.
  void SaveReportOptions(TBinaryWriter& TheFileStream, bool IsAllGasSystem) const;
  // Reads any layout written since the all-gas flag was added, the version
  // compared as a number; the older-version and gas/non-gas notices are shown
  // in information boxes. The paper size of a file without one is
  // ResultsReportPaperSize. A short or damaged record raises EReadError and
  // leaves the options cleared.
  void LoadReportOptions(TBinaryReader& TheFileStream, bool IsAllGasSystem, TPaperSize ResultsReportPaperSize,
                         IPrompt& Prompt);
  // Reads the first layout: the fields it lacks keep their current values. A
  // short or damaged record raises EReadError and leaves the options cleared.
  void LoadReportOptionsFirstV638(TBinaryReader& TheFileStream, bool IsAllGasSystem);
};

// The number a report options file's version text stands for: blanks trimmed,
// "." or "," as decimal mark, kUnreadableVersion when it is no number.
double ReportOptionsVersionNumber(const std::string& TheVersionText);

// A report options file: the record, then the cover-sheet logo as a JPEG file
// up to the end. An empty logo writes no bytes; a bitmap logo is re-encoded as
// JPEG. False, with `error` set, when the file cannot be written or its
// reader would refuse a value of it (`error` names it); an existing file is
// then left as it was.
bool SaveReportOptionsFile(const std::filesystem::path& FileName, const TReportOptions& Options, bool IsAllGasSystem,
                           const TPicture& Logo, std::string* error = nullptr);
// Reads a report options file: the current layout and the logo, or, when that
// fails, the first layout and the logo. On success Options and Logo hold what
// was read (no bytes after the record give the empty logo). False, with
// `error` set to the reader's message, when the file cannot be read or is
// damaged in both layouts; Options is then left cleared and Logo as it was.
// A field refused is named in `refusedField` ("Report options: the paper
// size has the code 9, which is not valid."), and is then the error too;
// it is left empty when the fault names no field.
bool LoadReportOptionsFile(const std::filesystem::path& FileName, TReportOptions& Options, bool IsAllGasSystem,
                           TPaperSize ResultsReportPaperSize, TPicture& Logo, IPrompt& Prompt,
                           std::string* error = nullptr, std::string* refusedField = nullptr);

}  // namespace corvane
