#pragma once

// A fitting: a catalogue item that adds a loss to a pipe (a bend, a valve, an
// entry or exit, a contraction or an expansion) with its loss coefficient K
// for one nominal size. Its binary record lives inside every pipe record; its
// text line is one line of a fittings table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engineering/binary_stream.h"
#include "engineering/errors.h"
#include "engineering/string_grid.h"
#include "engineering/text_file.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(EFittingClass);

// Where a fitting of a set came from.
enum class TFittingFileType : std::uint8_t {
  FittingFileCorvane = 0,  // an entry of the program's standard table
  FittingFileUser = 1,     // an entry of the user table, or made by the user
};

// Which end of the pipe a fitting sits at.
enum class TFittingPosition : std::uint8_t {
  EntryFitting = 0,  // start of the pipe
  ExitFitting = 1,   // end of the pipe
};

inline constexpr std::size_t kFittingPositionNameCapacity = 20;
// "Start of Pipe", "End of Pipe".
extern const std::array<const char*, 2> FittingPositionNames;
const char* FittingPositionName(TFittingPosition position);

// The fittings tables: in the "FittingTables" folder, "Cvw_Fittings" with
// ".cvfi" for the standard table and ".cvfiu" for the user table. Their
// header line carries version "1.02" with an empty file name and date.
inline constexpr const char* kFittingsTableName = "Cvw_Fittings";
inline constexpr const char* kFittingsTableExtension = ".cvfi";
inline constexpr const char* kUserFittingsTableExtension = ".cvfiu";
inline constexpr const char* kFittingsTableVersion = "1.02";

// Symbol indexes 7 to 20 are valves.
inline constexpr int kFirstValveImageIndex = 7;
inline constexpr int kLastValveImageIndex = 20;

inline constexpr const char* kFittingLoadFromTextFailed =
    "TFitting.LoadFromText Failed: String format may not be correct";
inline constexpr const char* kFittingSaveToTextFailed =
    "TFitting.SaveToText Failed: Fitting data cannot be written as one line";

class TFitting {
 public:
  static constexpr std::size_t kPartTypeStrCapacity = 40;
  static constexpr std::size_t kMetricDiameterCapacity = 16;
  static constexpr std::size_t kImperialDiameterCapacity = 16;
  static constexpr std::size_t kDescriptionCapacity = 80;
  // MetricSize, ImageIndex, four texts (a length byte each), KValue.
  static constexpr std::size_t kRecordSize = 4 + 4 + (1 + kPartTypeStrCapacity) + (1 + kMetricDiameterCapacity) +
                                             (1 + kImperialDiameterCapacity) + (1 + kDescriptionCapacity) + 8;
  // Joins the fields of a table line.
  static constexpr const char* kTextSeparator = "~|~";

  // The symbol picture; 7 to 20 are valves; -1 when cleared.
  std::int32_t ImageIndex = -1;
  // Nominal size in mm of the catalogue entry; below 1 for a fitting not tied
  // to a catalogue size; -1 when cleared.
  std::int32_t MetricSize = -1;
  // Part-type code: "SuCon" and "GrCon" are contractions, "SuEn" and "GrEn"
  // expansions, "ExitCon" and "Open" exits.
  std::string PartTypeStr;       // at most kPartTypeStrCapacity characters
  std::string MetricDiameter;    // at most kMetricDiameterCapacity characters
  std::string ImperialDiameter;  // at most kImperialDiameterCapacity characters
  std::string Description;       // at most kDescriptionCapacity characters
  double KValue = 0.0;

  // MetricSize and ImageIndex -1, texts empty, K 0.
  void Clear();
  void CopyFitting(const TFitting& The_Fitting);
  // Same symbol, size, imperial diameter and description, and exactly the
  // same K; the part type and the metric diameter are not compared.
  bool EqualsFitting(const TFitting& TheFitting) const;
  // Sets every field; texts are cut to their capacities.
  void SetFittingData(std::int32_t The_MetricSize, std::int32_t The_ImageIndex, const std::string& The_PartTypeStr,
                      const std::string& The_MetricDiameter, const std::string& The_ImperialDiameter,
                      const std::string& The_Description, double The_KValue);

  // A field as fixed-width text for sort keys: 0 ImageIndex and 1 MetricSize
  // right-aligned in 4, 2 PartTypeStr left-aligned in 40, 3 MetricDiameter
  // and 4 ImperialDiameter right-aligned in 16, 5 Description left-aligned in
  // 80, 6 KValue with 2 decimals right-aligned in 16. Longer texts are not
  // cut; any other field number gives "".
  std::string GetSizedField(int Field) const;
  // The three sized fields, a tab and the id.
  std::string GetSortString(int Field1, int field2, int Field3, int Fitting_ID) const;
  // Seven cells from The_Start_Column: MetricSize, ImageIndex, PartTypeStr,
  // MetricDiameter, ImperialDiameter, Description, KValue (4 decimals).
  void DisplayOnStringGrid(TStringGrid& The_StringGrid, int The_Start_Column, int The_Row_number) const;

  // The 172-byte record.
  void Save(TBinaryWriter& TheFileStream) const;
  // A short or damaged record raises EReadError and leaves the fitting cleared.
  void Load(TBinaryReader& TheFileStream);

  // The table line: MetricSize, ImageIndex, PartTypeStr, MetricDiameter,
  // ImperialDiameter, Description, KValue (2 decimals, "." as decimal mark)
  // joined by "~|~". Raises EFittingClass when a text holds the separator or
  // a line break, or K is not a finite number: such a line would not read back.
  std::string TextLine() const;
  void SaveToText(TTextFileWriter& TheFile) const;
  // Reads one line; raises EFittingClass (the fitting unchanged) when a field
  // does not convert or a text is longer than its capacity, and the reader's
  // EReadError at the end of the file.
  void LoadFromText(TTextFileReader& TheFile);
  void LoadFromTextLine(const std::string& line);
};

// K (or any real of a fittings table) in fixed notation: rounded to 7
// significant digits, then to `decimals` decimals with halves away from zero,
// with the locale's decimal mark.
std::string FormatFittingReal(int decimals, double value);

}  // namespace corvane
