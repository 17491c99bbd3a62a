#pragma once

// Gas property tables (".cvngp"): a gas's density, compressibility factor Z,
// viscosity and specific heat ratio on a grid of temperatures and gauge
// pressures, and the bilinear interpolation between the four grid rows around
// a state.

#include <filesystem>
#include <string>
#include <vector>

namespace corvane {

inline constexpr int kMaxGasDataRows = 5000;
// Below this Z a corner row stands at or past a change of state.
inline constexpr double kMinimumGasZ = 0.6;

struct TGasDataRow {
  double Temperature_degC = 0.0;
  double Pressure_bar_g = 0.0;
  double Density_kg_m3 = 0.0;
  double Z = 1.0;
  double Viscosity_cP = 0.0;
  double SpecificHeatRatio = 0.0;
};

// The header line's gas name and chemical formula: the texts in front of the
// second and third separators (empty where a separator is missing).
struct TGasTableHeader {
  std::string GasName;
  std::string ChemicalFormula;
};
TGasTableHeader GasTableHeaderFromLine(const std::string& line);
// A data line; a field that does not read as a number counts as -1.
TGasDataRow GasDataRowFromLine(const std::string& line);
// Why no gas can have a data row's values, as a phrase about the row ("its
// density is not above zero"); empty when one can: a temperature above
// absolute zero, a gauge pressure above a perfect vacuum, a density, Z and
// viscosity above zero, a ratio of specific heats above 1, none with more
// digits or decimals than an entry of the fluid dialogs takes.
std::string GasDataRowProblem(const TGasDataRow& row);
// Reads a data line (six numbers, anything after a seventh separator
// ignored). False, with the problem ("a field is missing or is not a
// number", or GasDataRowProblem) and the row unchanged, for a damaged line.
bool ReadGasDataRow(const std::string& line, TGasDataRow& row, std::string& problem);

// The first damaged line of a table: its number in the file (1 is the
// header line) and why.
struct TGasTableDamage {
  int Line = 0;
  std::string Problem;
};

enum class TGasTableLoad { Loaded, TooManyRows, Unreadable, DamagedLine };
// Reads the data rows of a table file: at most kMaxGasDataRows; TooManyRows
// when the file holds more (the first kMaxGasDataRows are kept). A file that
// cannot be read or is empty gives Unreadable, with the reason as the
// problem of `damage` (line 0). A damaged
// line among them (ReadGasDataRow) gives DamagedLine with no rows at all, so
// that nothing is calculated from the table until it is mended, and the line
// in `damage`.
TGasTableLoad LoadFromText_GasDataArray(const std::filesystem::path& TheFilenamePath, std::vector<TGasDataRow>& rows,
                                        TGasTableDamage* damage = nullptr);
// Reads the header line of a table file. False when the file cannot be read,
// is empty or its first line names no gas (no gas name before its second
// separator), with the reason in `problem` (the reading error, which names
// the file, or a sentence on the file).
bool ReadGasTableHeader(const std::filesystem::path& TheFilenamePath, TGasTableHeader& header,
                        std::string* problem = nullptr);

// A table file the gas list leaves out, and why (see ReadGasTableHeader).
struct TGasTableNotListed {
  std::filesystem::path File;
  std::string Problem;
};

std::string GasDataFileTooLargeText(const std::string& path);
// "Cannot load/read gas data file: " + path, and "\r\r" + the reason when
// one is given.
std::string GasDataFileUnreadableText(const std::string& path, const std::string& reason = std::string());
std::string GasDataNamesUnreadableText(const std::string& extension);
// GasDataNamesUnreadableText, then the files left out of the list with their
// reasons: "\r\r" + path + "\r" + problem for the first ten, then
// "\r\r... and N more." for the rest.
std::string GasDataFilesNotListedText(const std::string& extension, const std::vector<TGasTableNotListed>& files);
// "Gas data file: " + path + "\r\rLine " + line + " cannot be used: " + problem
// + ".\r\rNo gas data is calculated from this file until the line is mended
// or removed."
std::string GasDataFileDamagedText(const std::string& path, const TGasTableDamage& damage);

// The grid rows around a state, as indices into the rows (-1 when not found).
struct TGasCorners {
  int A = -1;  // lower temperature, lower pressure
  int B = -1;  // lower temperature, upper pressure
  int C = -1;  // upper temperature, lower pressure
  int D = -1;  // upper temperature, upper pressure
  bool Found() const { return A >= 0 && B >= 0 && C >= 0 && D >= 0; }
};
TGasCorners FindGasCorners(const std::vector<TGasDataRow>& rows, double Temperature_degC, double Pressure_bar_g);

// Bilinear interpolation between the rows r1 to r4 (corners A, B, C, D):
// first along the temperature between r1 and r3 and between r2 and r4, then
// along the pressure. Rows outside the table give density 0, Z 1, viscosity
// 0 and ratio 0.
void CalculateAverageOfFourRows(const std::vector<TGasDataRow>& rows, double temperature_deg_c, double pressure_bar_g,
                                int r1, int r2, int r3, int r4, double& Density_kg_m3, double& ZCompressibilityFactor,
                                double& ViscosityCentipoise, double& SpecificHeatRatio);

enum class TGasCalcOutcome {
  Calculated,
  // No four corners, a corner with Z below kMinimumGasZ or with a value no
  // gas can have (GasDataRowProblem), a state at or below absolute zero or a
  // vacuum, or no positive density.
  OutsideRange,
  // Viscosity and specific heat ratio both 0.
  NoTransportProperties,
};

struct TGasCalcResult {
  double Temperature_K = 0.0;
  double Pressure_bar_g = 0.0;
  // The ideal-gas density: from the reference row at 0 °C and 0 bar g when
  // the table has one, else the interpolated density.
  double Density_kg_m3 = 0.0;
  double Z = 1.0;
  // Density / Z; 0 when Z is 0.
  double RealDensity_kg_m3 = 0.0;
  double Viscosity_cP = 0.0;
  double SpecificHeatRatio = 0.0;
};

TGasCalcOutcome CalculateGasData(const std::vector<TGasDataRow>& rows, double Temperature_degC, double Pressure_bar_g,
                                 TGasCalcResult& result);

inline constexpr const char* kGasOutsideRangeText =
    "Cannot calculate gas data for the given temperature and pressure condition.\r\rThe values specified may be "
    "outside of the range of conditions for which the software can calculate the gas properties (this includes "
    "conditions at which the gas approaches a change of state or conditions where the gas has already changed "
    "state)\r\rPlease check appropriate values have been entered in the correct units and try again.";
inline constexpr const char* kGasNoTransportPropertiesText =
    "Cannot calculate gas data for the given temperature and pressure condition.\r\rThe values specified may be "
    "outside of the range of conditions for which the software can calculate the gas properties.\r\rPlease check "
    "appropriate values have been entered in the correct units and try again.";
inline constexpr const char* kGasCalculationExceptionText =
    "Exception occured. Cannot calculate gas data. Please check appropriate values have been entered and try again.";

}  // namespace corvane
