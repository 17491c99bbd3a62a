/*
 * Loads a gas property table from a text file and works out the properties at a given temperature
 * and gauge pressure. Each data line is split into six numbers and checked against physical floors
 * before it is kept, and one bad line discards the whole table. CalculateGasData finds the four
 * rows around the wanted state, checks them again and blends them; a row at 0 degC and 0 bar g, if
 * there is one, replaces the blended density by one scaled from it. Nothing is kept between calls:
 * the caller owns the rows, and problems come back as text that the message functions wrap into
 * sentences.
 */
#include "settings/core/gas_property_table.h"

#include <cmath>
#include <string_view>

#include "engineering/gas_flow.h"
#include "engineering/input_validation.h"
#include "engineering/text_file.h"
#include "engineering/units.h"
#include "engineering/util.h"
#include "settings/core/table_value_limits.h"

namespace corvane {

namespace {

constexpr std::string_view kGasTableSeparator = "~|~";
// Added to a gauge pressure to make it absolute, so its negative is the gauge pressure of a
// perfect vacuum.
constexpr double kStandardAtmosphere_bar_a = 1.01325;

// Searches one corner in a single pass over the rows in file order, keeping
// a running best temperature and pressure.
template <typename Accept>
int FindCorner(const std::vector<TGasDataRow>& rows, double bestT, double bestP, Accept accept) {
  // The accept test also sees the best row so far, so a row replaces it only when it is at least
  // as close in both temperature and pressure. For a lower corner with best row (20 degC, 4 bar),
  // a later (22, 2) is refused although its temperature is closer. Of equal rows the last one
  // wins, and -1 means that no row qualified.
  int found = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TGasDataRow& row = rows[i];
    if (accept(row, bestT, bestP)) {
      bestT = row.Temperature_degC;
      bestP = row.Pressure_bar_g;
      found = static_cast<int>(i);
    }
  }
  return found;
}

// X13 along the temperature between two rows; the first row's value when
// both stand at one temperature.
double AlongTemperature(double temperature, double t1, double x1, double t3, double x3) {
  if (t3 == t1) return x1;
  // Example: with t1 = 20, t3 = 40 and a temperature of 25 the share is 0.25, so values 1.0 and
  // 2.0 give 1.25.
  return x1 + (temperature - t1) / (t3 - t1) * (x3 - x1);
}

// One number of a data row: what it is called, where its floor lies and its
// value in the largest unit an entry of it offers.
struct TGasRowValue {
  const char* what;
  double TGasDataRow::*field;
  TTableValueFloor floor;
  double (*inLargestUnit)(double);
};

double ValueAsItIs(double value) { return value; }
// One lb/ft3 is about 16 kg/m3, so the returned figure is about 16 times smaller than the stored
// one.
double GasDensityInPoundsPerCubicFoot(double density) { return ConvertUnit(unt_kg_m3, unt_lb_ft3, density); }

// No gas stands at or below absolute zero or a perfect vacuum, has no
// density, compressibility or viscosity, or a ratio of specific heats of 1
// or less (its heat capacity at constant pressure always exceeds that at
// constant volume).
constexpr TGasRowValue kGasRowValues[] = {
    {"temperature", &TGasDataRow::Temperature_degC, {-273.15, false, "is at or below absolute zero"}, ValueAsItIs},
    {"pressure",
     &TGasDataRow::Pressure_bar_g,
     {-kStandardAtmosphere_bar_a, false, "is at or below a perfect vacuum"},
     ValueAsItIs},
    {"density", &TGasDataRow::Density_kg_m3, kAboveZero, GasDensityInPoundsPerCubicFoot},
    {"compressibility factor Z", &TGasDataRow::Z, kAboveZero, ValueAsItIs},
    {"viscosity", &TGasDataRow::Viscosity_cP, kAboveZero, ValueAsItIs},
    {"ratio of specific heats", &TGasDataRow::SpecificHeatRatio, {1.0, false, "is not above 1"}, ValueAsItIs},
};

constexpr const char* kGasRowFieldMissing = "a field is missing or is not a number";
constexpr const char* kGasTableEmpty = "The file is empty (0 bytes).";
constexpr const char* kGasTableNamesNoGas = "Line 1 names no gas: it is not the header line of a gas property table.";

// Null is allowed for callers that do not want the reason.
void SetProblem(std::string* problem, const std::string& text) {
  if (problem != nullptr) *problem = text;
}

// Opens a table file at its first line; false, with the reason, when it
// cannot be read or is empty.
bool OpenGasTable(const std::filesystem::path& path, TTextFileReader& reader, std::string* problem) {
  std::string error;
  if (!reader.Open(path, &error)) {
    SetProblem(problem, error);
    return false;
  }
  if (reader.Eof()) {
    SetProblem(problem, kGasTableEmpty);
    return false;
  }
  return true;
}

// The six numbers of a data line, each -1 where its field is missing or does
// not read; false when any is.
bool ReadGasLineFields(const std::string& line, TGasDataRow& row) {
  // The row is filled in even when the line is not whole. A line "20~|~5~|~6.1" sets temperature,
  // pressure and density, leaves the other three at -1 and returns false.
  double values[6] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  bool whole = true;
  std::size_t from = 0;
  for (double& value : values) {
    // The previous field ended the line, so no text is left for this one or those after it.
    if (from == std::string::npos) {
      whole = false;
      break;
    }
    const std::size_t at = line.find(kGasTableSeparator, from);
    bool valid = false;
    const double read =
        TextToReal(line.substr(from, at == std::string::npos ? std::string::npos : at - from), valid, true, true);
    if (valid) {
      value = read;
    } else {
      whole = false;
    }
    // After a separator at the very end, from equals the length of the line; substr then gives an
    // empty string and does not throw. Whatever follows a sixth field's separator is not looked
    // at.
    from = at == std::string::npos ? std::string::npos : at + kGasTableSeparator.size();
  }
  row.Temperature_degC = values[0];
  row.Pressure_bar_g = values[1];
  row.Density_kg_m3 = values[2];
  row.Z = values[3];
  row.Viscosity_cP = values[4];
  row.SpecificHeatRatio = values[5];
  return whole;
}

}  // namespace

TGasTableHeader GasTableHeaderFromLine(const std::string& line) {
  // A field counts only when a separator follows it. "1~|~Methane~|~CH4~|~" gives the name Methane
  // and the formula CH4, but without the last separator the formula stays empty. The first field
  // is split off only to reach the second.
  TGasTableHeader header;
  std::string fields[3];
  std::size_t from = 0;
  for (std::string& field : fields) {
    const std::size_t at = line.find(kGasTableSeparator, from);
    if (at == std::string::npos) break;
    field = line.substr(from, at - from);
    from = at + kGasTableSeparator.size();
  }
  header.GasName = fields[1];
  header.ChemicalFormula = fields[2];
  return header;
}

TGasDataRow GasDataRowFromLine(const std::string& line) {
  TGasDataRow row;
  // The answer whether all fields were read is dropped, so the caller sees a -1 and not an error.
  ReadGasLineFields(line, row);
  return row;
}

std::string GasDataRowProblem(const TGasDataRow& row) {
  // The first value to fail, in the order of kGasRowValues, is the one reported. The member
  // pointer selects the field, so a further property needs only another entry in that list. The
  // text is a fragment such as "its density ...", made to stand inside the sentence of
  // GasDataFileDamagedText.
  for (const TGasRowValue& value : kGasRowValues) {
    const double number = row.*value.field;
    const std::string verdict = TableValueVerdict(number, value.floor, value.inLargestUnit(number));
    if (!verdict.empty()) return std::string("its ") + value.what + " " + verdict;
  }
  return std::string();
}

bool ReadGasDataRow(const std::string& line, TGasDataRow& row, std::string& problem) {
  // Parsing goes into a local row, so the caller's row is unchanged when the line is refused.
  TGasDataRow read;
  // Missing fields must be caught before the floors are checked: a -1 put in for temperature or
  // pressure lies above -273.15 and -1.01325 and would pass.
  if (!ReadGasLineFields(line, read)) {
    problem = kGasRowFieldMissing;
    return false;
  }
  problem = GasDataRowProblem(read);
  if (!problem.empty()) return false;
  row = read;
  return true;
}

TGasTableLoad LoadFromText_GasDataArray(const std::filesystem::path& TheFilenamePath, std::vector<TGasDataRow>& rows,
                                        TGasTableDamage* damage) {
  // Rows and damage are reset before the file is opened, so an early return leaves nothing from a
  // previous load.
  rows.clear();
  if (damage != nullptr) *damage = TGasTableDamage();
  TTextFileReader reader;
  if (!OpenGasTable(TheFilenamePath, reader, damage != nullptr ? &damage->Problem : nullptr)) {
    return TGasTableLoad::Unreadable;
  }
  // The header line is passed over without a check; ReadGasTableHeader is the function that judges
  // it.
  reader.ReadLine();
  // A table of exactly kMaxGasDataRows rows ends at the end of the file and is Loaded. With one
  // line more the loop stops on the limit, the rows read so far are kept and the result is
  // TooManyRows. Lines beyond the limit are not checked for damage.
  while (!reader.Eof() && static_cast<int>(rows.size()) < kMaxGasDataRows) {
    TGasDataRow row;
    std::string problem;
    if (!ReadGasDataRow(reader.ReadLine(), row, problem)) {
      // The table is used whole or not at all: a calculation never blends a
      // cell of a damaged line, nor cells around the gap it would leave.
      rows.clear();
      if (damage != nullptr) *damage = TGasTableDamage{reader.LineNumber(), problem};
      return TGasTableLoad::DamagedLine;
    }
    rows.push_back(row);
  }
  return reader.Eof() ? TGasTableLoad::Loaded : TGasTableLoad::TooManyRows;
}

std::string GasDataFileDamagedText(const std::string& path, const TGasTableDamage& damage) {
  return "Gas data file: " + path + "\r\r" + "Line " + std::to_string(damage.Line) +
         " cannot be used: " + damage.Problem + "." + "\r\r" +
         "No gas data is calculated from this file until the line is mended or removed.";
}

bool ReadGasTableHeader(const std::filesystem::path& TheFilenamePath, TGasTableHeader& header, std::string* problem) {
  TTextFileReader reader;
  if (!OpenGasTable(TheFilenamePath, reader, problem)) return false;
  const TGasTableHeader read = GasTableHeaderFromLine(reader.ReadLine());
  // The search also finds nothing in an empty name, so a line without separators is refused just
  // like a name of blanks only.
  if (read.GasName.find_first_not_of(' ') == std::string::npos) {
    SetProblem(problem, kGasTableNamesNoGas);
    return false;
  }
  // Written only on success, so a refused file leaves the caller's header as it was.
  header = read;
  return true;
}

std::string GasDataFileTooLargeText(const std::string& path) {
  const std::string count = std::to_string(kMaxGasDataRows);
  return "Gas data file: " + path + "\r\r" + "Contains more than " + count + " rows." + "\r\r" + "Loaded first " +
         count + " data points." + "\r\r" + "Any data outside of these points cannot be used for calculations.";
}

std::string GasDataFileUnreadableText(const std::string& path, const std::string& reason) {
  return "Cannot load/read gas data file: " + path + (reason.empty() ? std::string() : "\r\r" + reason);
}

std::string GasDataNamesUnreadableText(const std::string& extension) {
  return "Cannot find/read gas data files with extension: " + extension;
}

std::string GasDataFilesNotListedText(const std::string& extension, const std::vector<TGasTableNotListed>& files) {
  std::vector<std::string> named;
  for (const TGasTableNotListed& file : files) named.push_back(file.File.string() + "\r" + file.Problem);
  return GasDataNamesUnreadableText(extension) + NamedFirstTen(named, "\r\r");
}

TGasCorners FindGasCorners(const std::vector<TGasDataRow>& rows, double T, double P) {
  // A is the corner below in temperature and pressure, B below in temperature and above in
  // pressure, C the reverse of B, and D above in both. For 25 degC and 4 bar g in a grid of 20 and
  // 40 degC by 0 and 10 bar g they are (20, 0), (20, 10), (40, 0) and (40, 10). The starting
  // values lie far outside real data, so the first qualifying row is taken. All tests include
  // equality, so a state exactly on a row gets that row four times.
  TGasCorners corners;
  corners.A = FindCorner(rows, -1e8, -1e8, [T, P](const TGasDataRow& r, double bestT, double bestP) {
    return r.Temperature_degC <= T && r.Pressure_bar_g <= P && r.Temperature_degC >= bestT && r.Pressure_bar_g >= bestP;
  });
  corners.B = FindCorner(rows, -1e8, 1e9, [T, P](const TGasDataRow& r, double bestT, double bestP) {
    return r.Temperature_degC <= T && r.Pressure_bar_g >= P && r.Temperature_degC >= bestT && r.Pressure_bar_g <= bestP;
  });
  corners.C = FindCorner(rows, 1e10, -1e8, [T, P](const TGasDataRow& r, double bestT, double bestP) {
    return r.Temperature_degC >= T && r.Pressure_bar_g <= P && r.Temperature_degC <= bestT && r.Pressure_bar_g >= bestP;
  });
  corners.D = FindCorner(rows, 1e10, 1e9, [T, P](const TGasDataRow& r, double bestT, double bestP) {
    return r.Temperature_degC >= T && r.Pressure_bar_g >= P && r.Temperature_degC <= bestT && r.Pressure_bar_g <= bestP;
  });
  return corners;
}

void CalculateAverageOfFourRows(const std::vector<TGasDataRow>& rows, double temperature_deg_c, double pressure_bar_g,
                                int r1, int r2, int r3, int r4, double& Density_kg_m3, double& ZCompressibilityFactor,
                                double& ViscosityCentipoise, double& SpecificHeatRatio) {
  // These values stay when any row index is out of range, so the outputs are set on every path.
  Density_kg_m3 = 0.0;
  ZCompressibilityFactor = 1.0;
  ViscosityCentipoise = 0.0;
  SpecificHeatRatio = 0.0;
  const int count = static_cast<int>(rows.size());
  for (const int r : {r1, r2, r3, r4}) {
    if (r < 0 || r >= count) return;
  }
  const TGasDataRow& a = rows[static_cast<std::size_t>(r1)];
  const TGasDataRow& b = rows[static_cast<std::size_t>(r2)];
  const TGasDataRow& c = rows[static_cast<std::size_t>(r3)];
  const TGasDataRow& d = rows[static_cast<std::size_t>(r4)];
  // The mean pressure of the upper pair b and d less that of the lower pair a and c, as the rows
  // of a pair need not share one pressure.
  const double dP = (b.Pressure_bar_g + d.Pressure_bar_g) / 2.0 - (a.Pressure_bar_g + c.Pressure_bar_g) / 2.0;
  const double w = pressure_bar_g - a.Pressure_bar_g;
  auto interpolate = [&](double TGasDataRow::*property) {
    const double x13 =
        AlongTemperature(temperature_deg_c, a.Temperature_degC, a.*property, c.Temperature_degC, c.*property);
    const double x24 =
        AlongTemperature(temperature_deg_c, b.Temperature_degC, b.*property, d.Temperature_degC, d.*property);
    // All rows at one pressure, as when the state lies on a tabulated pressure, would mean a
    // division by zero; the two temperature results are averaged instead.
    if (dP == 0.0) return (x13 + x24) / 2.0;
    // Example at 25 degC and 4 bar g between 20 and 40 degC, 0 and 10 bar g: values a = 1.0 and c
    // = 0.8 give x13 = 0.95, b = 11.0 and d = 10.2 give x24 = 10.8, and w / dP = 0.4 leads to 0.95
    // + 0.4 * 9.85 = 4.89.
    return x13 + w / dP * (x24 - x13);
  };
  Density_kg_m3 = interpolate(&TGasDataRow::Density_kg_m3);
  ZCompressibilityFactor = interpolate(&TGasDataRow::Z);
  ViscosityCentipoise = interpolate(&TGasDataRow::Viscosity_cP);
  SpecificHeatRatio = interpolate(&TGasDataRow::SpecificHeatRatio);
}

TGasCalcOutcome CalculateGasData(const std::vector<TGasDataRow>& rows, double Temperature_degC, double Pressure_bar_g,
                                 TGasCalcResult& result) {
  result = TGasCalcResult();
  const double temperature_K = ConvertUnit(unt_degrees_C, unt_degrees_K, Temperature_degC);
  // No gas state at or below absolute zero or at a vacuum: the ideal-gas law
  // would divide by them.
  if (!(temperature_K > 0.0) || !(Pressure_bar_g + kStandardAtmosphere_bar_a > 0.0)) {
    // The comparisons are negated so that a NaN temperature or pressure ends here too; a plain "<=
    // 0" would let it through.
    return TGasCalcOutcome::OutsideRange;
  }
  const TGasCorners corners = FindGasCorners(rows, Temperature_degC, Pressure_bar_g);
  // There is no extrapolation: at 50 degC with a highest row of 40 degC, C and D stay -1. The loop
  // below uses the corners as indices without a further check, so this test has to come first.
  if (!corners.Found()) return TGasCalcOutcome::OutsideRange;
  for (const int r : {corners.A, corners.B, corners.C, corners.D}) {
    const TGasDataRow& row = rows[static_cast<std::size_t>(r)];
    if (row.Z < kMinimumGasZ) return TGasCalcOutcome::OutsideRange;
    // A corner holding a value no gas can have (a field that did not read
    // counts as -1) is never blended into a result.
    if (!GasDataRowProblem(row).empty()) return TGasCalcOutcome::OutsideRange;
  }
  double density = 0.0;
  double z = 1.0;
  double viscosity = 0.0;
  double ratio = 0.0;
  CalculateAverageOfFourRows(rows, Temperature_degC, Pressure_bar_g, corners.A, corners.B, corners.C, corners.D,
                             density, z, viscosity, ratio);
  const TGasDataRow* reference = nullptr;
  // The comparison is exact, and if several rows stand at 0 degC and 0 bar g the last one is the
  // reference.
  for (const TGasDataRow& row : rows) {
    if (row.Temperature_degC == 0.0 && row.Pressure_bar_g == 0.0) reference = &row;
  }
  if (reference != nullptr) {
    // Only the density is replaced; Z, viscosity and the ratio of specific heats remain the
    // blended ones.
    density = CalcGasDensity(reference->Density_kg_m3, 0.0, kStandardAtmosphere_bar_a,
                             ConvertUnit(unt_degrees_C, unt_degrees_K, 0.0), kStandardAtmosphere_bar_a, Pressure_bar_g,
                             temperature_K);
  }
  if (!(density > 0.0) || !std::isfinite(density)) return TGasCalcOutcome::OutsideRange;
  // The result is filled only from here on, so every OutsideRange return leaves it in its default
  // state.
  result.Temperature_K = temperature_K;
  result.Pressure_bar_g = Pressure_bar_g;
  result.Density_kg_m3 = density;
  result.Z = z;
  // Dividing by Z corrects for real gas behaviour: a density of 9.0 with Z = 0.9 becomes 10.0. The
  // test keeps a Z of 0 out of the division.
  result.RealDensity_kg_m3 = z != 0.0 ? density / z : 0.0;
  result.Viscosity_cP = viscosity;
  result.SpecificHeatRatio = ratio;
  if (viscosity == 0.0 && ratio == 0.0) return TGasCalcOutcome::NoTransportProperties;
  return TGasCalcOutcome::Calculated;
}

}  // namespace corvane
