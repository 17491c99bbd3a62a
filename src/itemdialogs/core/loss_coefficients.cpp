/*
 * Works out loss coefficients for pipe size changes, long bends and rounded entrances, and words
 * numbers for display. Size changes use formulas in which d is the smaller diameter. A bend goes
 * through LongBendSizeMm and LongBendRow for its table row, LongBendColumn for its column and
 * LongBendK for the value. The tables are constant, and the lookups need their sizes and ratios in
 * ascending order.
 */
#include "itemdialogs/core/loss_coefficients.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engineering/number_format.h"
#include "engineering/numeric.h"

namespace corvane {

namespace {

double DegToRad(double deg) { return deg * std::numbers::pi / 180.0; }

double Pow4(double x) { return x * x * x * x; }

}  // namespace

// clang-format off
const std::array<std::array<double, 21>, kLongBendRowCount> kLongBendTable = {{
  { 10, 0.62, 0.36, 0.36, 0.44, 0.48, 0.52, 0.64, 0.75, 0.84, 0.93, 1.00, 1.06, 1.13, 1.19, 1.24, 1.29, 1.36, 1.42, 1.49, 1.55},
  { 12, 0.58, 0.34, 0.34, 0.41, 0.45, 0.49, 0.60, 0.70, 0.79, 0.87, 0.93, 0.99, 1.05, 1.11, 1.16, 1.21, 1.27, 1.33, 1.39, 1.45},
  { 15, 0.54, 0.32, 0.32, 0.38, 0.42, 0.46, 0.56, 0.65, 0.73, 0.81, 0.87, 0.92, 0.98, 1.03, 1.08, 1.13, 1.19, 1.24, 1.30, 1.35},
  { 20, 0.50, 0.30, 0.30, 0.35, 0.39, 0.43, 0.52, 0.60, 0.68, 0.75, 0.80, 0.85, 0.90, 0.95, 1.00, 1.05, 1.10, 1.15, 1.20, 1.25},
  { 25, 0.46, 0.28, 0.28, 0.32, 0.36, 0.39, 0.47, 0.55, 0.62, 0.69, 0.74, 0.78, 0.83, 0.87, 0.92, 0.97, 1.02, 1.06, 1.11, 1.15},
  { 32, 0.44, 0.26, 0.26, 0.31, 0.34, 0.37, 0.45, 0.53, 0.60, 0.66, 0.71, 0.75, 0.80, 0.84, 0.88, 0.92, 0.97, 1.01, 1.06, 1.10},
  { 40, 0.42, 0.25, 0.25, 0.29, 0.33, 0.36, 0.43, 0.50, 0.57, 0.63, 0.67, 0.71, 0.76, 0.80, 0.84, 0.88, 0.93, 0.97, 1.01, 1.05},
  { 50, 0.38, 0.23, 0.23, 0.27, 0.30, 0.32, 0.39, 0.46, 0.52, 0.57, 0.61, 0.65, 0.69, 0.72, 0.76, 0.80, 0.84, 0.87, 0.91, 0.95},
  { 65, 0.36, 0.22, 0.22, 0.25, 0.28, 0.31, 0.37, 0.43, 0.49, 0.54, 0.58, 0.61, 0.65, 0.68, 0.72, 0.76, 0.80, 0.83, 0.87, 0.90},
  { 80, 0.36, 0.22, 0.22, 0.25, 0.28, 0.31, 0.37, 0.43, 0.49, 0.54, 0.58, 0.61, 0.65, 0.68, 0.72, 0.76, 0.80, 0.83, 0.87, 0.90},
  { 90, 0.35, 0.21, 0.21, 0.25, 0.27, 0.30, 0.36, 0.42, 0.47, 0.53, 0.56, 0.60, 0.63, 0.67, 0.70, 0.74, 0.77, 0.81, 0.84, 0.88},
  {100, 0.34, 0.20, 0.20, 0.24, 0.27, 0.29, 0.35, 0.41, 0.46, 0.51, 0.55, 0.58, 0.62, 0.65, 0.68, 0.71, 0.75, 0.78, 0.82, 0.85},
  {125, 0.32, 0.19, 0.19, 0.23, 0.25, 0.28, 0.33, 0.39, 0.43, 0.48, 0.51, 0.55, 0.58, 0.61, 0.64, 0.67, 0.70, 0.74, 0.77, 0.80},
  {150, 0.30, 0.18, 0.18, 0.21, 0.24, 0.26, 0.31, 0.36, 0.41, 0.45, 0.48, 0.51, 0.54, 0.57, 0.60, 0.63, 0.66, 0.69, 0.72, 0.75},
  {200, 0.28, 0.17, 0.17, 0.20, 0.22, 0.24, 0.29, 0.34, 0.38, 0.42, 0.45, 0.48, 0.51, 0.53, 0.56, 0.59, 0.62, 0.64, 0.67, 0.70},
  {250, 0.28, 0.17, 0.17, 0.20, 0.22, 0.24, 0.29, 0.34, 0.38, 0.42, 0.45, 0.48, 0.51, 0.53, 0.56, 0.59, 0.62, 0.64, 0.67, 0.70},
  {300, 0.26, 0.16, 0.16, 0.18, 0.20, 0.22, 0.27, 0.31, 0.35, 0.39, 0.42, 0.44, 0.47, 0.49, 0.52, 0.55, 0.58, 0.60, 0.63, 0.65},
  {400, 0.26, 0.16, 0.16, 0.18, 0.20, 0.22, 0.27, 0.31, 0.35, 0.39, 0.42, 0.44, 0.47, 0.49, 0.52, 0.55, 0.58, 0.60, 0.63, 0.65},
  {450, 0.24, 0.14, 0.14, 0.17, 0.19, 0.20, 0.25, 0.29, 0.33, 0.36, 0.39, 0.41, 0.44, 0.46, 0.48, 0.50, 0.53, 0.55, 0.58, 0.60},
}};

const std::array<std::array<double, 2>, kPipeEntrancePairCount> kPipeEntranceTable = {{
  {0.01, 0.45}, {0.02, 0.28}, {0.03, 0.26}, {0.04, 0.24}, {0.05, 0.20}, {0.06, 0.15}, {0.07, 0.14}, {0.08, 0.13},
  {0.09, 0.11}, {0.10, 0.09}, {0.11, 0.08}, {0.12, 0.07}, {0.13, 0.06}, {0.14, 0.05}, {0.15, 0.04},
  {999999999, 0.03},
}};
// clang-format on

double SuddenContractionK(double d, double D) {
  const double beta = d / D;
  // The first factors give K on the narrow pipe's velocity, and (D/d)⁴ moves it to the wide
  // pipe's. For 50 and 100 mm this is 0.5 × 0.75 × 16 = 6.
  return 0.5 * (1.0 - beta * beta) * Pow4(D / d);
}

// K stays on the narrow pipe's velocity, so no fourth power is applied: 50 to 100 mm gives 0.75² =
// 0.5625.
double SuddenEnlargementK(double d, double D) {
  const double beta = d / D;
  const double a = 1.0 - beta * beta;
  return a * a;
}

// Half the diameter difference over the length is the tangent of the half angle: 50 to 100 mm over
// 25 mm gives 2 × 45 = 90 degrees.
double IncludedAngleDeg(double d, double D, double L) {
  return 2.0 * std::atan(((D - d) / 2.0) / L) * 180.0 / std::numbers::pi;
}

double TaperLengthForAngle(double d, double D, double AngleDeg) {
  // A flat face has exactly no length, which the rounded tangent of 90 degrees would miss. The
  // angle must be above 0, as its tangent is the divisor.
  if (AngleDeg >= 180.0) return 0.0;
  return ((D - d) / 2.0) / std::tan(DegToRad(AngleDeg) / 2.0);
}

double GradualContractionK(double d, double D, double AngleDeg) {
  if (AngleDeg <= 0.0) return 0.0;
  const double beta = d / D;
  const double common = (1.0 - beta * beta) * Pow4(D / d);
  const double half = DegToRad(AngleDeg) / 2.0;
  // For 50 to 100 mm common is 12, so 30 degrees gives 0.8 × 0.2588 × 12 ≈ 2.48. At 180 degrees
  // the other form equals SuddenContractionK.
  if (AngleDeg < 45.0) return 0.8 * std::sin(half) * common;
  return 0.5 * std::sqrt(std::sin(half)) * common;
}

double GradualEnlargementK(double d, double D, double AngleDeg) {
  if (AngleDeg <= 0.0) return 0.0;
  const double beta = d / D;
  const double a = (1.0 - beta * beta) * (1.0 - beta * beta);
  // From 45 degrees the taper counts as a sudden enlargement; the forms nearly meet there, as 2.6
  // × sin 22.5° is about 0.995.
  if (AngleDeg < 45.0) return 2.6 * std::sin(DegToRad(AngleDeg) / 2.0) * a;
  return a;
}

int SteppedIncludedAngle(double ShownAngleDeg, bool Up) {
  // Rounding comes before the step, so 29.6 goes up to 31 or down to 29. The lower limit of 1
  // keeps TaperLengthForAngle from dividing by zero.
  const int angle = static_cast<int>(std::trunc(ShownAngleDeg + 0.5)) + (Up ? 1 : -1);
  return std::clamp(angle, 1, 180);
}

int LongBendSizeMm(double Diameter, bool DiameterInInches) {
  const double mm = DiameterInInches ? Diameter * 25.4 : Diameter;
  const double rounded = std::trunc(mm + 0.5);
  // Capped before the cast, since converting a double beyond the int range is undefined.
  return rounded > 1e9 ? 1000000000 : static_cast<int>(rounded);
}

int LongBendRow(int SizeMm) {
  // A pipe below the first size takes the smallest pipe's row, the nearest.
  int row = 0;
  for (int i = 0; i < kLongBendRowCount; ++i) {
    // The last size not above the pipe wins: 4 inches, rounded to 102 mm, takes the 100 row, and a
    // pipe beyond 450 mm the last row.
    if (kLongBendTable[static_cast<std::size_t>(i)][0] <= SizeMm) row = i;
  }
  return row;
}

int LongBendColumn(double Ratio) {
  // The fraction is "0.1 or less" when the ratio is at most, or the same
  // value as, its whole part + 0.1: a ratio shown as x.10 rounds down,
  // whichever r and d gave it.
  const double whole = static_cast<double>(std::floor(WholeIfNear(Ratio)));
  const double tenthAbove = whole + 0.1;
  // A ratio of 3.10 stays in column 3, while 3.2 goes to column 4.
  const double column = Ratio > tenthAbove && !SameValue(Ratio, tenthAbove) ? whole + 1 : whole;
  if (column > 1e6) return 1000000;
  return std::max(1, static_cast<int>(column));
}

bool LongBendRatioTooSmall(double Ratio) {
  return Ratio < kLongBendLeastRatio && !SameValue(Ratio, kLongBendLeastRatio);
}

double LongBendK(int Row, int Column) {
  const auto& row = kLongBendTable.at(static_cast<std::size_t>(Row));
  // Position 0 of a row is its size, not a K, so columns start at 1.
  if (Column <= 20) return row.at(static_cast<std::size_t>(std::max(1, Column)));
  // Past column 20 the line through columns 10 and 20 is carried on: in the 100 mm row, column 30
  // gives 0.51 + 20 × 0.34 / 10 = 1.19.
  return row[10] + (Column - 10) * (row[20] - row[10]) / 10.0;
}

double PipeEntranceK(double Ratio) {
  // A ratio below the first pair's is a nearly sharp entrance: the first K.
  double k = kPipeEntranceTable[0][1];
  for (const auto& pair : kPipeEntranceTable) {
    // SameValue lets a ratio that arithmetic left just under 0.03 still take 0.26, not 0.28.
    // Between pairs the lower one counts, so 0.055 takes 0.20.
    if (pair[0] <= Ratio || SameValue(pair[0], Ratio)) k = pair[1];
  }
  return k;
}

namespace {

// "%.<Digits>E" with the locale's decimal mark.
std::string ExponentText(double Value, int Digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*E", Digits, Value);
  std::string text = buffer;
  for (char& c : text) {
    if (c == '.') c = DecimalSeparator();
  }
  return text;
}

constexpr int kExponentDigits = 6;

}  // namespace

std::string CalculatorValueText(double Value, int Decimals) {
  if (!std::isfinite(Value)) return FormatValue(Decimals, 0.0);
  // 12345678 becomes 1.234568E+07, with the locale's decimal mark.
  if (std::fabs(Value) >= 1e7) return ExponentText(Value, kExponentDigits);
  return FormatValue(Decimals, Value);
}

std::vector<std::string> CalculatorValueTextsShortening(double Value, int Decimals) {
  std::vector<std::string> texts{CalculatorValueText(Value, Decimals)};
  if (!std::isfinite(Value)) return texts;
  // Below 1e7 the first text already has Decimals places, so the loop starts one lower to avoid a
  // duplicate. From 1e7 the first text is an exponent form, so the fixed forms start at Decimals.
  for (int decimals = std::fabs(Value) >= 1e7 ? Decimals : Decimals - 1; decimals >= 0; --decimals) {
    texts.push_back(FormatValue(decimals, Value));
  }
  for (int digits = kExponentDigits - 1; digits >= 0; --digits) texts.push_back(ExponentText(Value, digits));
  return texts;
}

}  // namespace corvane
