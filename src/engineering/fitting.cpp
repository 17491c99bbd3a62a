/*
 * Holds one catalogue fitting and turns it into its outside forms: sort keys, grid cells, a
 * fixed-size binary record and one line of a table. CopyFitting and LoadFromTextLine store through
 * SetFittingData, which cuts texts to their capacities, while Load fills a local fitting and takes
 * it over whole. The two load routes fail differently: a failed binary read leaves the fitting
 * cleared, a line that does not convert leaves it as it was. Reals for the grid and the table line
 * go through FormatFittingReal, which rounds twice.
 */
#include "engineering/fitting.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/text_encoding.h"

namespace corvane {

const std::array<const char*, 2> FittingPositionNames = {"Start of Pipe", "End of Pipe"};

// Any value other than ExitFitting gives index 0, so the index stays inside the two-entry array.
const char* FittingPositionName(TFittingPosition position) {
  return FittingPositionNames[position == TFittingPosition::ExitFitting ? 1 : 0];
}

namespace {

constexpr int kTextFieldCount = 7;
constexpr int kTableKDecimals = 2;
constexpr int kGridKDecimals = 4;
constexpr int kFittingSignificantDigits = 7;
// Digits the value is taken to before it is rounded to kFittingSignificantDigits,
// as for every displayed number.
constexpr int kExactDigits = 15;

// The text widths equal the capacities in TFitting, so a text cut by SetFittingData cannot push
// the next field of a sort key out of its place. An integer of more than four characters would.
constexpr int kSizedIntegerWidth = 4;
constexpr int kSizedPartTypeWidth = 40;
constexpr int kSizedDiameterWidth = 16;
constexpr int kSizedDescriptionWidth = 80;
constexpr int kSizedKValueWidth = 16;

// The value rounded to `significant` digits, halves away from zero on its
// first 15 decimal digits.
double RoundToSignificantDigits(double value, int significant) {
  // Zero and non-finite values have no usable digits and exponent to work on, so they go back
  // unchanged.
  if (!std::isfinite(value) || value == 0) return value;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", kExactDigits - 1, std::fabs(value));
  // buffer holds "d.dddddddddddddde±x": the 15 digits as one integer.
  const std::string mantissa = std::string(buffer, 1) + std::string(buffer + 2, kExactDigits - 1);
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  // One unit of the last kept digit, counted in units of the 15-digit integer; `significant` must
  // therefore lie between 1 and 15. For 7 digits it is 10^8.
  std::int64_t scale = 1;
  for (int i = significant; i < kExactDigits; ++i) scale *= 10;
  // Adding half a unit before the integer division rounds halves up in magnitude; the sign comes
  // back in the text. 0.12345675 gives 123456750000000, then 1234568 with exponent -1 - 6 = -7, so
  // 0.1234568. A carry needs no special case: 9999999.6 gives 10000000 with exponent 0. The text
  // holds no decimal mark, so strtod reads it alike in any locale.
  const std::int64_t digits = (std::stoll(mantissa) + scale / 2) / scale;
  const std::string text =
      (value < 0 ? "-" : "") + std::to_string(digits) + "e" + std::to_string(exponent - (significant - 1));
  return std::strtod(text.c_str(), nullptr);
}

bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

bool FitsOnOneLine(const std::string& text) {
  return !HoldsLineBreak(text) && text.find(TFitting::kTextSeparator) == std::string::npos;
}

// Keeps empty fields and returns at least one: "a~|~~|~b" gives "a", an empty text and "b", and an
// empty line gives one empty field. The field count is thus the number of separators found plus
// one.
std::vector<std::string> SplitFields(const std::string& line) {
  const std::string separator = TFitting::kTextSeparator;
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = line.find(separator, start);
    if (at == std::string::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, at - start));
    start = at + separator.size();
  }
}

std::int32_t IntegerField(const std::string& text) {
  bool valid = false;
  const std::int32_t value = TextToInteger(text, valid, true, true);
  if (!valid) throw EFittingClass(kFittingLoadFromTextFailed);
  return value;
}

}  // namespace

// The first rounding can decide the second: 0.00499999996 becomes 0.005 at 7 digits, which then
// rounds to 0.01 at 2 decimals, where the raw value would give 0.00.
std::string FormatFittingReal(int decimals, double value) {
  return FormatValue(decimals, RoundToSignificantDigits(value, kFittingSignificantDigits));
}

void TFitting::Clear() {
  ImageIndex = -1;
  MetricSize = -1;
  PartTypeStr.clear();
  MetricDiameter.clear();
  ImperialDiameter.clear();
  Description.clear();
  KValue = 0.0;
}

void TFitting::CopyFitting(const TFitting& The_Fitting) {
  SetFittingData(The_Fitting.MetricSize, The_Fitting.ImageIndex, The_Fitting.PartTypeStr, The_Fitting.MetricDiameter,
                 The_Fitting.ImperialDiameter, The_Fitting.Description, The_Fitting.KValue);
}

// K is compared without tolerance, so a fitting with K 0.256 no longer equals its copy read back
// from a table line, which carries 0.26. A K that is not a number equals nothing, itself included.
bool TFitting::EqualsFitting(const TFitting& TheFitting) const {
  return ImageIndex == TheFitting.ImageIndex && MetricSize == TheFitting.MetricSize &&
         ImperialDiameter == TheFitting.ImperialDiameter && Description == TheFitting.Description &&
         KValue == TheFitting.KValue;
}

// Only the texts are adjusted; the size, the image index and K are stored as given, without a
// range check.
void TFitting::SetFittingData(std::int32_t The_MetricSize, std::int32_t The_ImageIndex,
                              const std::string& The_PartTypeStr, const std::string& The_MetricDiameter,
                              const std::string& The_ImperialDiameter, const std::string& The_Description,
                              double The_KValue) {
  MetricSize = The_MetricSize;
  ImageIndex = The_ImageIndex;
  PartTypeStr = CutToCapacity(The_PartTypeStr, kPartTypeStrCapacity);
  MetricDiameter = CutToCapacity(The_MetricDiameter, kMetricDiameterCapacity);
  ImperialDiameter = CutToCapacity(The_ImperialDiameter, kImperialDiameterCapacity);
  Description = CutToCapacity(The_Description, kDescriptionCapacity);
  KValue = The_KValue;
}

// Numbers are aligned right so that their units digits line up and a comparison character by
// character puts 50 before 100. K enters with 2 decimals only, so 0.251 and 0.254 give the same
// field and the next field of the key decides.
std::string TFitting::GetSizedField(int Field) const {
  std::string text;
  switch (Field) {
    case 0:
      text = std::to_string(ImageIndex);
      PadLeft(text, kSizedIntegerWidth);
      break;
    case 1:
      text = std::to_string(MetricSize);
      PadLeft(text, kSizedIntegerWidth);
      break;
    case 2:
      text = PartTypeStr;
      PadRight(text, kSizedPartTypeWidth);
      break;
    case 3:
      text = MetricDiameter;
      PadLeft(text, kSizedDiameterWidth);
      break;
    case 4:
      text = ImperialDiameter;
      PadLeft(text, kSizedDiameterWidth);
      break;
    case 5:
      text = Description;
      PadRight(text, kSizedDescriptionWidth);
      break;
    case 6:
      text = FormatValue(kTableKDecimals, KValue);
      PadLeft(text, kSizedKValueWidth);
      break;
    default:
      break;
  }
  return text;
}

std::string TFitting::GetSortString(int Field1, int field2, int Field3, int Fitting_ID) const {
  return GetSizedField(Field1) + GetSizedField(field2) + GetSizedField(Field3) + "\t" + std::to_string(Fitting_ID);
}

// The column offsets are not the field numbers of GetSizedField: MetricSize comes first here,
// ImageIndex there.
void TFitting::DisplayOnStringGrid(TStringGrid& The_StringGrid, int The_Start_Column, int The_Row_number) const {
  const int c = The_Start_Column;
  const int r = The_Row_number;
  The_StringGrid.Cells(c, r) = std::to_string(MetricSize);
  The_StringGrid.Cells(c + 1, r) = std::to_string(ImageIndex);
  The_StringGrid.Cells(c + 2, r) = PartTypeStr;
  The_StringGrid.Cells(c + 3, r) = MetricDiameter;
  The_StringGrid.Cells(c + 4, r) = ImperialDiameter;
  The_StringGrid.Cells(c + 5, r) = Description;
  The_StringGrid.Cells(c + 6, r) = FormatFittingReal(kGridKDecimals, KValue);
}

// The order and widths must match Load: 4 + 4 + 41 + 17 + 17 + 81 + 8 = 172 bytes. TFittingSet
// writes further data straight after this record, so a change of length would shift what follows.
void TFitting::Save(TBinaryWriter& TheFileStream) const {
  TheFileStream.WriteInt32(MetricSize);
  TheFileStream.WriteInt32(ImageIndex);
  TheFileStream.WriteShortString(PartTypeStr, kPartTypeStrCapacity);
  TheFileStream.WriteShortString(MetricDiameter, kMetricDiameterCapacity);
  TheFileStream.WriteShortString(ImperialDiameter, kImperialDiameterCapacity);
  TheFileStream.WriteShortString(Description, kDescriptionCapacity);
  TheFileStream.WriteDouble(KValue);
}

void TFitting::Load(TBinaryReader& TheFileStream) {
  TFitting read;
  try {
    read.MetricSize = TheFileStream.ReadInt32();
    read.ImageIndex = TheFileStream.ReadInt32();
    read.PartTypeStr = TheFileStream.ReadShortString(kPartTypeStrCapacity, "part type");
    read.MetricDiameter = TheFileStream.ReadShortString(kMetricDiameterCapacity, "metric diameter");
    read.ImperialDiameter = TheFileStream.ReadShortString(kImperialDiameterCapacity, "imperial diameter");
    read.Description = TheFileStream.ReadShortString(kDescriptionCapacity, "description");
    read.KValue = TheFileStream.ReadDouble("loss coefficient");
  } catch (const EReadError&) {
    // Only the local fitting was being filled, so the old values are still here; clearing keeps a
    // caller that catches the error from taking them for the record's.
    Clear();
    throw;
  }
  *this = std::move(read);
}

std::string TFitting::TextLine() const {
  if (!FitsOnOneLine(PartTypeStr) || !FitsOnOneLine(MetricDiameter) || !FitsOnOneLine(ImperialDiameter) ||
      !FitsOnOneLine(Description) || !std::isfinite(KValue)) {
    throw EFittingClass(kFittingSaveToTextFailed);
  }
  const std::string separator = kTextSeparator;
  // Table numbers carry "." whatever the locale.
  const std::string k = DelocalizeDecimalSeparator(FormatFittingReal(kTableKDecimals, KValue));
  // The text members are public and can be set past their capacities without SetFittingData; the
  // cut here keeps the line within the lengths LoadFromTextLine checks.
  return std::to_string(MetricSize) + separator + std::to_string(ImageIndex) + separator +
         CutToCapacity(PartTypeStr, kPartTypeStrCapacity) + separator +
         CutToCapacity(MetricDiameter, kMetricDiameterCapacity) + separator +
         CutToCapacity(ImperialDiameter, kImperialDiameterCapacity) + separator +
         CutToCapacity(Description, kDescriptionCapacity) + separator + k;
}

void TFitting::SaveToText(TTextFileWriter& TheFile) const { TheFile.WriteLine(TextLine()); }

void TFitting::LoadFromText(TTextFileReader& TheFile) { LoadFromTextLine(TheFile.ReadLine()); }

void TFitting::LoadFromTextLine(const std::string& line) {
  // A missing separator leaves a field empty, an extra one leaves text in the
  // K field: either way a field fails to convert.
  const std::vector<std::string> fields = SplitFields(line);
  if (fields.size() != kTextFieldCount) throw EFittingClass(kFittingLoadFromTextFailed);
  // A text longer than its record holds would be cut, and the cut text
  // written back at the table's next write: such a line does not read.
  if (AnsiLength(fields[2]) > kPartTypeStrCapacity || AnsiLength(fields[3]) > kMetricDiameterCapacity ||
      AnsiLength(fields[4]) > kImperialDiameterCapacity || AnsiLength(fields[5]) > kDescriptionCapacity) {
    throw EFittingClass(kFittingLoadFromTextFailed);
  }
  // The numbers are converted into locals and stored together at the end, so a throw from any of
  // them leaves the fitting unchanged.
  const std::int32_t metricSize = IntegerField(fields[0]);
  const std::int32_t imageIndex = IntegerField(fields[1]);
  bool valid = false;
  const double k = ReadEditReal(fields[6], valid, true);
  if (!valid) throw EFittingClass(kFittingLoadFromTextFailed);
  SetFittingData(metricSize, imageIndex, fields[2], fields[3], fields[4], fields[5], k);
}

}  // namespace corvane
