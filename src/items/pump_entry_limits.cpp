/*
 * Works out the limits of what the pump entries take, and checks a pump's speeds and impeller
 * diameters against the ranges set for it. Each range function hands RangeOver a list of units, a
 * conversion to the stored unit and the digits and decimals of a unit; RangeOver converts the
 * limits of every unit and keeps the extremes. The range it returns is the input of the two range
 * tests, and either of its limits can be written out for a refusal. PumpRangeFaults works apart
 * from this, and its faults become messages through PumpRangeFaultMessage. No state is kept
 * between calls.
 */
#include "items/pump_entry_limits.h"

#include <cmath>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "items/pump.h"
#include "items/pump_internal.h"

namespace corvane {

std::string PumpEntryLimitText(const TPumpEntryLimit& Limit) {
  return FormatValue(Limit.Decimals, Limit.Shown) + " " + GetUnitDisplayName(Limit.Unit);
}

bool IsPumpSpeedAnEntryTakes(int Speed_rpm) {
  return Speed_rpm >= kSmallestPumpSpeed_rpm && Speed_rpm <= kLargestPumpSpeed_rpm;
}

bool IsPumpSpeedTakenOrNotGiven(int Speed_rpm) {
  return Speed_rpm == kPumpSpeedNotGiven_rpm || IsPumpSpeedAnEntryTakes(Speed_rpm);
}

bool IsPreferredRegionPercentAnEntryTakes(int Percent) {
  return Percent >= 0 && Percent <= kLargestPreferredRegionPercent;
}

namespace {

// Between flow units of one kind the density plays no part.
constexpr double kAnyDensity = 1000.0;

// 10 to the power of an entry's digits, and its last decimal.
double BeyondEntryDigits(int digits) { return std::pow(10.0, digits); }
double LastEntryDecimal(int decimals) { return std::pow(10.0, -decimals); }

// The widest and the finest of a list of units: for each unit the value
// no entry in it takes and its last decimal, converted to the stored unit
// (a unit whose conversion is not a number above zero is left out).
template <typename Units, typename Convert, typename Digits, typename Decimals>
TPumpEntryRange RangeOver(const Units& units, Convert toStored, Digits digitsOf, Decimals decimalsOf) {
  // Keeps its zero limits when no unit passes the test below. Such a range refuses nothing:
  // IsBeyondEntryRange wants a limit above zero, and no value lies between zero and a Smallest of
  // zero.
  TPumpEntryRange range;
  bool any = false;
  for (const TUnit unit : units) {
    // Nine digits give 1000000000, the first number too long to type; five decimals give a step of
    // 0.00001.
    const double beyond = BeyondEntryDigits(digitsOf(unit));
    const double smallest = LastEntryDecimal(decimalsOf(unit));
    const double beyondStored = toStored(unit, beyond);
    const double smallestStored = toStored(unit, smallest);
    // The negated comparisons also catch a NaN, which a plain "<= 0" would let through. A unit
    // that fails drops out as a whole and gives neither limit.
    if (!(beyondStored > 0) || !(smallestStored > 0) || !IsFiniteValue(beyondStored)) continue;
    if (!any || beyondStored > range.Beyond.Stored) {
      range.Beyond = {beyondStored, unit, beyond, decimalsOf(unit)};
    }
    // The first usable unit must set the limit regardless of the default, since no positive step
    // is below the initial 0. On a tie the earlier unit of the list stays.
    if (!any || smallestStored < range.Smallest.Stored) {
      range.Smallest = {smallestStored, unit, smallest, decimalsOf(unit)};
    }
    any = true;
  }
  return range;
}

// The unit is ignored because the grid takes the same digits in every unit; the parameter gives
// both functions the shape RangeOver calls.
int GridDigits(TUnit) { return kPumpGridEntryDigits; }
int GridDecimals(TUnit) { return kPumpGridEntryDecimals; }

bool IsUsableDensity(double Density) { return Density > 0 && IsFiniteValue(Density); }

// A head typed in a unit of the lists, as the pump stores it; 0 (left out)
// where the conversion needs a density that is not usable.
auto StoredHead(bool StoredMH2O, double Density) {
  return [StoredMH2O, Density](TUnit unit, double value) {
    const TUnit stored = StoredMH2O ? unt_m_H2O : unt_m_hd_fluid;
    // A head stored in m of fluid needs the density for every unit, so an unusable density then
    // leaves the whole range empty. Stored in m of water, only the fluid head units drop out.
    if ((IsFluidHeadUnit(unit) || IsFluidHeadUnit(stored)) && !IsUsableDensity(Density)) return 0.0;
    return ConvertGaugePressureUnit(unit, stored, value, Density);
  };
}

}  // namespace

TPumpEntryRange PumpGridFlowRange(double FluidDensity_kgs_m3) {
  return RangeOver(
      PumpEntryFlowUnits,
      [FluidDensity_kgs_m3](TUnit unit, double value) {
        // Volume units stay in the range without a usable density; only the mass units depend on
        // it.
        if (!IsMassFlowUnit(unit)) return pump_detail::ConvertLiquidFlow(unit, unt_m3_sec, value, kAnyDensity);
        if (!IsUsableDensity(FluidDensity_kgs_m3)) return 0.0;
        return pump_detail::ConvertLiquidFlow(unit, unt_m3_sec, value, FluidDensity_kgs_m3);
      },
      GridDigits, GridDecimals);
}

TPumpEntryRange PumpGridHeadRange(bool StoredMH2O, double FluidDensity_kgs_m3) {
  return RangeOver(PumpEntryHeadUnits, StoredHead(StoredMH2O, FluidDensity_kgs_m3), GridDigits, GridDecimals);
}

TPumpEntryRange PumpGridNPSHrRange(bool StoredMH2O, double FluidDensity_kgs_m3) {
  return RangeOver(PumpEntryNPSHrUnits, StoredHead(StoredMH2O, FluidDensity_kgs_m3), GridDigits, GridDecimals);
}

TPumpEntryRange PumpSetFlowRange(bool MassFlow) {
  std::vector<TUnit> units;
  for (const TUnit unit : PumpEntryFlowUnits) {
    // Keeping to one kind means no conversion below crosses between mass and volume, so a fixed
    // density will do.
    if (IsMassFlowUnit(unit) == MassFlow) units.push_back(unit);
  }
  return RangeOver(
      units,
      [MassFlow](TUnit unit, double value) {
        return pump_detail::ConvertLiquidFlow(unit, MassFlow ? unt_kg_sec : unt_m3_sec, value, kAnyDensity);
      },
      GetUnitMaxPreDecimalDigits, GetUnitPostDecimalPlaces);
}

TPumpEntryRange PumpSetHeadRange(bool StoredMH2O, double FluidDensity_kgs_m3) {
  return RangeOver(PumpEntryHeadUnits, StoredHead(StoredMH2O, FluidDensity_kgs_m3), GetUnitMaxPreDecimalDigits,
                   GetUnitPostDecimalPlaces);
}

// Below by more than the program's relative tolerance: the steps are far
// smaller than the tolerance's absolute floor.
bool IsBelowEntryStep(double Value, double Smallest) {
  // The slack only absorbs rounding: for a step of 0.00001 it is 1e-17, so 0.000009 is below the
  // step while a converted 0.00001 that is off in its last bits is not. Zero and negative values
  // are never below it.
  return Value > 0 && Value < Smallest && Smallest - Value > Smallest * 1e-12;
}

bool IsBelowEntryRange(double Value, const TPumpEntryRange& Range) {
  return IsBelowEntryStep(Value, Range.Smallest.Stored);
}

bool IsBeyondEntryRange(double Value, const TPumpEntryRange& Range) {
  return Range.Beyond.Stored > 0 && Value >= Range.Beyond.Stored;
}

const char* PumpRangeFaultMessage(TPumpRangeFault Fault) {
  switch (Fault) {
    case TPumpRangeFault::MinImpellerNotBelowMax:
      return kMinImpellerNotBelowMax;
    case TPumpRangeFault::BaseImpellerOutsideRange:
      return kBaseImpellerOutsideRange;
    case TPumpRangeFault::RunningImpellerOutsideRange:
      return kRunningImpellerOutsideRange;
    case TPumpRangeFault::MinSpeedAboveMax:
      return kMinSpeedNotBelowMax;
    case TPumpRangeFault::BaseSpeedOutsideRange:
      return kBaseSpeedOutsideRange;
    case TPumpRangeFault::RunningSpeedOutsideRange:
      // Leaves the switch for the return after it, which also gives a value outside the enum a
      // message instead of no result.
      break;
  }
  return kRunningSpeedOutsideRange;
}

bool HasImpellerRange(const TPump& ThePump) {
  return ThePump.PumpImpellerDiameterMin_m > 0 || ThePump.PumpImpellerDiameterMax_m > 0;
}

std::vector<TPumpRangeFault> PumpRangeFaults(const TPump& ThePump) {
  return PumpRangeFaults(ThePump, ThePump.Speed_rpm, ThePump.ImpellerDiameter_m);
}

std::vector<TPumpRangeFault> PumpRangeFaults(const TPump& ThePump, int Speed_rpm, double ImpellerDiameter_m) {
  std::vector<TPumpRangeFault> faults;
  const TPump& p = ThePump;
  if (HasImpellerRange(p)) {
    const double minimum = p.PumpImpellerDiameterMin_m;
    const double maximum = p.PumpImpellerDiameterMax_m;
    // Written so that a diameter that is not a number lies within no range.
    const auto within = [&](double d) { return minimum <= d && d <= maximum; };
    // One limit alone is enough to get here, the other counting as 0: with only a maximum the
    // range starts at 0, with only a minimum this test fails. Equal limits fail too, as does a
    // NaN.
    if (!(minimum < maximum)) {
      faults.push_back(TPumpRangeFault::MinImpellerNotBelowMax);
    } else if (!within(p.BaseDataImpellerDiameter_m)) {
      faults.push_back(TPumpRangeFault::BaseImpellerOutsideRange);
    } else if (!within(ImpellerDiameter_m)) {
      faults.push_back(TPumpRangeFault::RunningImpellerOutsideRange);
    }
  }
  const int minimum = p.PumpSpeedMinRpm;
  const int maximum = p.PumpSpeedMaxRpm;
  if (minimum > 0 || maximum > 0) {
    const auto within = [&](int s) { return minimum <= s && s <= maximum; };
    // Unlike the impeller's, equal limits pass: 1450 to 1450 allows just 1450. Each chain stops at
    // its first fault, so the list holds two at most.
    if (maximum < minimum) {
      faults.push_back(TPumpRangeFault::MinSpeedAboveMax);
    } else if (!within(p.BaseDataSpeed_rpm)) {
      faults.push_back(TPumpRangeFault::BaseSpeedOutsideRange);
    } else if (Speed_rpm != kPumpSpeedNotGiven_rpm && !within(Speed_rpm)) {
      faults.push_back(TPumpRangeFault::RunningSpeedOutsideRange);
    }
  }
  return faults;
}

}  // namespace corvane
