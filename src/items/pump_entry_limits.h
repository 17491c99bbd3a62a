#pragma once

// What the entries of the pump data dialog take: the running speed, the
// preferred operating region, the points grid (flow, head, efficiency and
// NPSHr in the units its lists offer) and the set flow and set head. The
// checks before a solve refuse a stored value that none of them takes, and
// the entries refuse such a value as it is typed, each with the limit it
// breaks.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engineering/units.h"

namespace corvane {

class TPump;

// The running speed of a curve pump: whole rpm, six digits, above zero.
inline constexpr int kPumpSpeedEntryDigits = 6;
inline constexpr int kSmallestPumpSpeed_rpm = 1;
inline constexpr int kLargestPumpSpeed_rpm = 999999;
bool IsPumpSpeedAnEntryTakes(int Speed_rpm);
// A running speed of 0 is none given: the pump runs on the curve it holds.
inline constexpr int kPumpSpeedNotGiven_rpm = 0;
// A running speed the speed entry takes, or none given.
bool IsPumpSpeedTakenOrNotGiven(int Speed_rpm);

// The preferred operating region's ends: whole percent of the best-efficiency
// flow, three digits; 0 is an end not set.
inline constexpr int kPumpPreferredRegionEntryDigits = 3;
inline constexpr int kLargestPreferredRegionPercent = 999;
bool IsPreferredRegionPercentAnEntryTakes(int Percent);

// The points grid takes nine digits before the decimal mark and five after
// it, no minus sign.
inline constexpr int kPumpGridEntryDigits = 9;
inline constexpr int kPumpGridEntryDecimals = 5;
// Its smallest efficiency above zero (an efficiency of 0 or less is none
// given; above 100 % none is possible).
inline constexpr double kSmallestPumpGridEfficiencyPercent = 0.00001;

// The units of the dialog's lists: the flow list of the grid and of the set
// flow (volume units, then mass units), the head list of the grid and of the
// set head, and the NPSHr units the head units imply.
inline constexpr int kPumpEntryFlowUnitCount = 20;
inline constexpr int kPumpEntryHeadUnitCount = 11;
inline constexpr int kPumpEntryNPSHrUnitCount = 4;
inline constexpr std::array<TUnit, kPumpEntryFlowUnitCount> PumpEntryFlowUnits = {
    unt_m3_sec,  unt_m3_min,   unt_m3_hour,   unt_L_sec,     unt_L_min,      unt_L_hour,  unt_ft3_sec,
    unt_ft3_min, unt_ft3_hour, unt_inch3_sec, unt_inch3_min, unt_inch3_hour, unt_gpm_UK,  unt_gpm_USA,
    unt_kg_sec,  unt_kg_min,   unt_kg_hour,   unt_lb_sec,    unt_lb_min,     unt_lb_hour,
};
inline constexpr std::array<TUnit, kPumpEntryHeadUnitCount> PumpEntryHeadUnits = {
    unt_m_hd_fluid, unt_ft_hd_fluid, unt_mm_hd_fluid, unt_in_hd_fluid, unt_Bar_G,  unt_Psi_G,
    unt_kPa_G,      unt_mm_Hg,       unt_in_Hg,       unt_mm_H2O,      unt_in_H2O,
};
inline constexpr std::array<TUnit, kPumpEntryNPSHrUnitCount> PumpEntryNPSHrUnits = {
    unt_m_hd_fluid,
    unt_ft_hd_fluid,
    unt_mm_hd_fluid,
    unt_in_hd_fluid,
};

// A limit of an entry: the value in the unit the pump stores, and the unit of
// the entry's list that gives it, with the number and decimals that write it
// in that unit.
struct TPumpEntryLimit {
  double Stored = 0;
  TUnit Unit = unt_m3_sec;
  double Shown = 0;
  int Decimals = 0;
};

// The limit as a refusal writes it: its number with its decimals, and the
// name of its unit.
std::string PumpEntryLimitText(const TPumpEntryLimit& Limit);

// For each quantity the magnitude no unit of its entry takes (Beyond: the
// smallest such, in the unit that shows the most) and the smallest value above
// zero that one of them takes (Smallest: its last decimal in the unit that
// shows the least), in the stored unit at the fluid density. A density that is
// not a number above zero leaves out the units that need it.
struct TPumpEntryRange {
  TPumpEntryLimit Beyond;
  TPumpEntryLimit Smallest;
};

// Grid flows, in m³/s.
TPumpEntryRange PumpGridFlowRange(double FluidDensity_kgs_m3);
// Grid heads and NPSHr, in m of water when stored so, else in m of fluid.
TPumpEntryRange PumpGridHeadRange(bool StoredMH2O, double FluidDensity_kgs_m3);
TPumpEntryRange PumpGridNPSHrRange(bool StoredMH2O, double FluidDensity_kgs_m3);
// The set flow in the kind it is entered in (m³/s, or kg/s for a mass-flow
// unit) and the set head as stored, each with its unit's digits and decimals.
TPumpEntryRange PumpSetFlowRange(bool MassFlow);
TPumpEntryRange PumpSetHeadRange(bool StoredMH2O, double FluidDensity_kgs_m3);

// A value above zero below an entry's smallest step (beyond the program's
// tolerance); the same for a range's smallest; a value at or beyond the
// range's largest.
bool IsBelowEntryStep(double Value, double Smallest);
bool IsBelowEntryRange(double Value, const TPumpEntryRange& Range);
bool IsBeyondEntryRange(double Value, const TPumpEntryRange& Range);

// The pump data dialog's rule for a pump's impeller and speed ranges, which
// every route that writes a pump's running speed or impeller diameter holds
// to: where a minimum or maximum impeller diameter is set (above zero) the
// minimum lies below the maximum and the base data and running diameters
// within them, ends included; where a minimum or maximum speed is set the
// minimum is not above the maximum and the base data and running speeds lie
// within them (a running speed not given lies outside no range). Neither set:
// any diameter, any speed.
enum class TPumpRangeFault : std::uint8_t {
  MinImpellerNotBelowMax,
  BaseImpellerOutsideRange,
  RunningImpellerOutsideRange,
  MinSpeedAboveMax,
  BaseSpeedOutsideRange,
  RunningSpeedOutsideRange,
};
inline constexpr const char* kBaseImpellerOutsideRange =
    "The Impeller Diameter for the pump's base data must be greater than the Min Impeller size and less than the "
    "Max Impeller size. \r";
inline constexpr const char* kRunningImpellerOutsideRange =
    "The pump's running Impeller Diameter must be between the Min Impeller size and the Max Impeller size. \r";
inline constexpr const char* kMinImpellerNotBelowMax =
    "The pump's Min Impeller Diameter must be less than the Max Impeller Diameter. \r";
inline constexpr const char* kMinSpeedNotBelowMax = "The pump's Min Speed must be less than the Max Speed. \r";
inline constexpr const char* kBaseSpeedOutsideRange =
    "The pump's Base Data Speed must be between the Min and Max Speed.\r";
inline constexpr const char* kRunningSpeedOutsideRange =
    "The pump's Running Speed must be between the Min and Max Speed.\r";
// The dialog's message for each fault.
const char* PumpRangeFaultMessage(TPumpRangeFault Fault);
// What the rule finds, as the dialog's save check finds it: the first fault
// of the impeller's, then the first of the speed's. With a speed and diameter:
// of the pump as it would be running at them.
std::vector<TPumpRangeFault> PumpRangeFaults(const TPump& ThePump);
std::vector<TPumpRangeFault> PumpRangeFaults(const TPump& ThePump, int Speed_rpm, double ImpellerDiameter_m);
// Whether a minimum or maximum impeller diameter is set.
bool HasImpellerRange(const TPump& ThePump);

// What the dialog says where a curve is to be predicted at an impeller other
// than the base one with no impeller range set, and where the pump's speed and
// impeller data give no running data to predict.
inline constexpr const char* kPredictedImpellerNeedsRange =
    "Cannot change to data based on a predicted pump impeller size until the minmum and maximum impeller "
    "diameters have been specified.";
inline constexpr const char* kPumpDataNotUpdated =
    "Cannot update pump data.\r\rCheck pump speed and impeller data has been set.";

}  // namespace corvane
