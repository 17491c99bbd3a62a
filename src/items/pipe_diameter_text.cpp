// The pipe-size line of the pipe tables: one pipe size per line of a table
// file, lengths in inches and the weight in lb/ft.

#include <cmath>
#include <string>
#include <vector>

#include "engineering/fitting.h"
#include "engineering/input_validation.h"
#include "engineering/text_encoding.h"
#include "engineering/units.h"
#include "engineering/version.h"
#include "items/pipe.h"

namespace corvane {

namespace {

constexpr const char* kSeparator = "~|~";
constexpr int kTableDecimals = 9;
// Tables from this version on carry the metric nominal text (field 5).
constexpr const char* kDiameterMetricTextVersion = "1.05";

bool FitsInField(const std::string& text) {
  return text.find_first_of("\r\n") == std::string::npos && text.find(kSeparator) == std::string::npos;
}

// Rounded to 7 significant digits, 9 decimals, "." whatever the locale.
std::string TableReal(double value) {
  if (!std::isfinite(value)) throw EPipeClass(kSaveDiameterDataFailed);
  return DelocalizeDecimalSeparator(FormatFittingReal(kTableDecimals, value));
}

// Cuts the line at each separator in turn; the last field runs to the end of
// the line. False when a separator is missing.
bool TakeFields(const std::string& line, std::size_t count, std::vector<std::string>& fields) {
  const std::string separator = kSeparator;
  fields.clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const std::size_t at = line.find(separator, start);
    if (at == std::string::npos) return false;
    fields.push_back(line.substr(start, at - start));
    start = at + separator.size();
  }
  fields.push_back(line.substr(start));
  return true;
}

bool ReadDiameterReal(const std::string& text, double& value) {
  bool valid = false;
  value = ReadEditReal(text, valid, true);
  return valid;
}

}  // namespace

std::string TPipe::DiameterDataTextLine() const {
  const std::string material = CutToCapacity(Material, kMaterialCapacity);
  const std::string schedule = CutToCapacity(ScheduleClass, kScheduleClassCapacity);
  const std::string metric = CutToCapacity(NominalDiameterMetricString, kNominalSizeCapacity);
  const std::string imperial = CutToCapacity(NominalDiameterImperialString, kNominalSizeCapacity);
  for (const std::string* text : {&material, &schedule, &metric, &imperial}) {
    if (!FitsInField(*text)) throw EPipeClass(kSaveDiameterDataFailed);
  }
  const std::string separator = kSeparator;
  return material + separator + schedule + separator + TableReal(ConvertUnit(unt_m, unt_inch, InnerRoughness_m)) +
         separator + std::to_string(NominalDiameterMetric) + separator + metric + separator + imperial + separator +
         TableReal(ConvertUnit(unt_m, unt_inch, WallThickness_m)) + separator +
         TableReal(ConvertUnit(unt_m, unt_inch, OuterDiameter_m)) + separator +
         TableReal(ConvertUnit(unt_kgs_per_m, unt_lbs_per_ft, WeightPerMetre_kg));
}

void TPipe::SaveDiameterDataToText(TTextFileWriter& TheFile) const { TheFile.WriteLine(DiameterDataTextLine()); }

void TPipe::LoadDiameterDataFromText(TTextFileReader& TheFile, const std::string& FileName, bool& Ok,
                                     const std::string& FileVersion) {
  Ok = false;
  std::string line;
  try {
    line = TheFile.ReadLine();
  } catch (const EGeneralError&) {
    Clear();
    return;
  }
  LoadDiameterDataFromTextLine(line, FileName, Ok, FileVersion);
}

void TPipe::LoadDiameterDataFromTextLine(const std::string& line, const std::string& FileName, bool& Ok,
                                         const std::string& FileVersion) {
  Ok = false;
  const bool hasMetricText = versionAtLeast(FileVersion, kDiameterMetricTextVersion);
  std::vector<std::string> fields;
  // Every field is read before the pipe takes any: a line that fails leaves
  // nothing of itself behind.
  double roughness_in = 0;
  double wall_in = 0;
  double outer_in = 0;
  double weight_lb_ft = 0;
  bool nominalValid = false;
  std::int32_t nominal_mm = 0;
  bool read = TakeFields(line, hasMetricText ? 9 : 8, fields);
  if (read) {
    const std::size_t shift = hasMetricText ? 1 : 0;
    nominal_mm = TextToInteger(fields[3], nominalValid, true, true);
    read = ReadDiameterReal(fields[2], roughness_in) && nominalValid && ReadDiameterReal(fields[5 + shift], wall_in) &&
           ReadDiameterReal(fields[6 + shift], outer_in) && ReadDiameterReal(fields[7 + shift], weight_lb_ft);
    // A text longer than the pipe's record holds would be cut, and the cut
    // text written back at the table's next write: such a line does not read.
    read = read && AnsiLength(fields[0]) <= kMaterialCapacity && AnsiLength(fields[1]) <= kScheduleClassCapacity &&
           AnsiLength(fields[4]) <= kNominalSizeCapacity && AnsiLength(fields[4 + shift]) <= kNominalSizeCapacity;
  }
  if (!read) {
    Clear();
    return;
  }
  SetMaterial(fields[0]);
  SetScheduleClass(fields[1]);
  InnerRoughness_m = ConvertUnit(unt_inch, unt_m, roughness_in);
  NominalDiameterMetric = nominal_mm;
  SetNominalDiameterMetricString(hasMetricText ? fields[4] : std::to_string(nominal_mm) + " mm");
  SetNominalDiameterImperialString(fields[hasMetricText ? 5 : 4]);
  WallThickness_m = ConvertUnit(unt_inch, unt_m, wall_in);
  OuterDiameter_m = ConvertUnit(unt_inch, unt_m, outer_in);
  WeightPerMetre_kg = ConvertUnit(unt_lbs_per_ft, unt_kgs_per_m, weight_lb_ft);
  InnerDiameter_m = static_cast<double>(static_cast<long double>(OuterDiameter_m) - 2.0L * WallThickness_m);
  SetPipeDataFilename(FileName);
  Ok = true;
}

}  // namespace corvane
