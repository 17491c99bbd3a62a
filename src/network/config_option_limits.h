#pragma once

// What the configuration dialog's entries take of the settings the system
// file and the defaults file hold: the entries and the readers of both files
// hold a value to the same limits.

#include <cstdint>

#include "engineering/numeric.h"
#include "engineering/units.h"

namespace corvane {

// The atmosphere, in bar a. The dialog takes 0.01 bar a or more, with six
// digits before the decimal mark in bar a, the largest unit it offers, and six
// after it; a typed value may fall below the smallest by a tolerance in the
// unit it is typed in (0.001 in bar a), and the file readers take down to the
// smallest less the bar a tolerance.
inline constexpr int kAtmosphereEntryDigits = 6;
inline constexpr int kAtmosphereEntryDecimals = 6;
inline constexpr double kMinimumAtmosphere_bar_a = 0.01;
inline constexpr double kAtmosphereEntryTolerance_bar = 0.001;
inline constexpr double kSmallestAtmosphereTaken_bar_a = kMinimumAtmosphere_bar_a - kAtmosphereEntryTolerance_bar;
// How far below the smallest atmosphere, expressed in TheAtmosphereUnit, a
// value typed in that unit may fall.
constexpr double AtmosphereEntryTolerance(TUnit TheAtmosphereUnit) {
  switch (TheAtmosphereUnit) {
    case unt_Psi_A:
      return 0.0001;
    case unt_kPa_A:
      return 0.000001;
    case unt_m_H2O_A:
      return 0.00001;
    case unt_ft_H2O_A:
      return 0.01;
    default:
      return kAtmosphereEntryTolerance_bar;
  }
}
inline constexpr double kSmallestAtmosphereNotTaken_bar_a = PowerOfTen(kAtmosphereEntryDigits);
// An atmosphere the dialog takes (a value that is not a number is none).
constexpr bool IsAtmosphereTaken(double Atmosphere_bar_a) {
  return Atmosphere_bar_a >= kSmallestAtmosphereTaken_bar_a && Atmosphere_bar_a < kSmallestAtmosphereNotTaken_bar_a;
}

// The pipeline efficiency of the gas flow equations that use one: the
// calculations tab's entry takes one digit before the decimal mark and three
// after it, not zero, and stores a value above 1 as 1.
inline constexpr int kPipelineEfficiencyEntryDigits = 1;
inline constexpr int kPipelineEfficiencyEntryDecimals = 3;
inline constexpr double kSmallestPipelineEfficiency = PowerOfTen(-kPipelineEfficiencyEntryDecimals);
inline constexpr double kLargestPipelineEfficiency = 1.0;

// The labels tab's text size box offers six sizes, 7 to 12; the size chosen
// sets the demand text size one above it and the node label spacing four
// above it.
inline constexpr int kTextSizeItemCount = 6;
inline constexpr std::int32_t kSmallestDefaultTextSize = 7;
inline constexpr std::int32_t kDemandTextSizeAboveTextSize = 1;
inline constexpr std::int32_t kNodeLabelSpacingAboveTextSize = 4;
inline constexpr std::int32_t kLargestDefaultTextSize = kSmallestDefaultTextSize + kTextSizeItemCount - 1;
inline constexpr std::int32_t kSmallestDemandTextSize = kSmallestDefaultTextSize + kDemandTextSizeAboveTextSize;
inline constexpr std::int32_t kLargestDemandTextSize = kLargestDefaultTextSize + kDemandTextSizeAboveTextSize;
inline constexpr std::int32_t kSmallestNodeLabelSpacing = kSmallestDefaultTextSize + kNodeLabelSpacingAboveTextSize;
inline constexpr std::int32_t kLargestNodeLabelSpacing = kLargestDefaultTextSize + kNodeLabelSpacingAboveTextSize;

// The units tab's display decimals, 0 to 6.
inline constexpr int kMaxDisplayDecimals = 6;

}  // namespace corvane
