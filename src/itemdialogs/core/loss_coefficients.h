#pragma once

// The loss-coefficient calculators' arithmetic: K of a sudden or gradual
// change of diameter, of a long pipe bend and of a rounded pipe entrance.
// Diameters and lengths are in any one length unit (only ratios count), except
// the bend's pipe size, which picks a row of its table in millimetres.

#include <array>
#include <string>
#include <vector>

namespace corvane {

// K of a sudden contraction from diameter D to d, on the velocity in the
// larger pipe: 0.5 (1 - β²) (D/d)⁴ with β = d/D.
double SuddenContractionK(double d, double D);
// K of a sudden enlargement from d to D, on the velocity in the smaller pipe:
// (1 - β²)².
double SuddenEnlargementK(double d, double D);

// The included angle in degrees of a taper of length L between d and D.
double IncludedAngleDeg(double d, double D, double L);
// The taper length that gives the included angle (0 at 180°).
double TaperLengthForAngle(double d, double D, double AngleDeg);
// K of a gradual contraction (velocity in the larger pipe) and of a gradual
// enlargement (velocity in the smaller pipe) with the included angle; an
// angle of 0 gives 0, angles from 45° on take the second branch.
double GradualContractionK(double d, double D, double AngleDeg);
double GradualEnlargementK(double d, double D, double AngleDeg);
// The arrow step of the gradual calculators: the shown angle rounded, one
// degree up or down, kept within 1 to 180.
int SteppedIncludedAngle(double ShownAngleDeg, bool Up);

// Long pipe bend: K for r/d = 1 to 20 per pipe size in millimetres.
inline constexpr int kLongBendRowCount = 19;
extern const std::array<std::array<double, 21>, kLongBendRowCount> kLongBendTable;
// The least r/d of a long bend.
inline constexpr int kLongBendLeastRatio = 3;
// The pipe size in millimetres the table is searched with.
int LongBendSizeMm(double Diameter, bool DiameterInInches);
// The last row whose size is not above the size; a size below the first row
// takes the first row.
int LongBendRow(int SizeMm);
// The table column of the ratio: its fraction up to 0.1 rounds down, above it
// up, a fraction that is 0.1 within the tolerance of SameValue counting as
// 0.1; at least 1.
int LongBendColumn(double Ratio);
// A ratio below the least of a long bend (one that is 3 within the tolerance
// of SameValue is not).
bool LongBendRatioTooSmall(double Ratio);
// K of the row and column; beyond column 20 extrapolated from r/d 10 and 20.
double LongBendK(int Row, int Column);

// Rounded entrance: K by r/d, the ratios ascending, the last a sentinel.
inline constexpr int kPipeEntrancePairCount = 16;
extern const std::array<std::array<double, 2>, kPipeEntrancePairCount> kPipeEntranceTable;
// K of the last pair whose ratio is not above r/d (or is the same value
// within the tolerance of SameValue); a ratio below the first pair's takes
// the first pair.
double PipeEntranceK(double Ratio);

// A calculator's shown number: fixed notation with the decimals and the
// locale's decimal mark, unless the value needs more than 7 significant
// digits before the mark, when it comes out in scientific notation.
std::string CalculatorValueText(double Value, int Decimals);
// The texts of a value from the fullest to the shortest, for a place that
// shows the first that fits: CalculatorValueText, then with fewer decimals
// down to none, then in exponent form with fewer digits down to one.
std::vector<std::string> CalculatorValueTextsShortening(double Value, int Decimals);

}  // namespace corvane
