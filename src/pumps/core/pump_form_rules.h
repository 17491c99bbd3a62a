#pragma once

// The rules of the pump data dialog's single fields: the set flow and set
// head typed and their unit changes, and the steps of the speed and impeller
// up-down buttons.

#include <string>

#include "items/pump.h"

namespace corvane {

// The set flow typed in its display unit; an unreadable text (negative and
// empty included) changes nothing and gives false. Both set flows are kept,
// each derived from the other through the density.
bool SetPumpSetFlowFromText(TPump& ThePump, const std::string& Text, double FluidDensity_kgs_m3);
// The set-flow unit changed to the flow list's item NewIndex: the text in
// the field is read in the unit in force before the change (unreadable: both
// set flows become 0), the new unit stored; the field's new text is returned.
std::string ChangePumpSetFlowUnit(TPump& ThePump, const std::string& Text, int NewIndex, double FluidDensity_kgs_m3);
// The set flow as its field shows it: 4 decimals in its display unit.
std::string PumpSetFlowText(const TPump& ThePump, double FluidDensity_kgs_m3);

// The set head typed in its display unit: stored in m of water for a
// pressure unit, in m of the pumped fluid for a fluid-head unit. Unreadable:
// nothing changes, false.
bool SetPumpSetHeadFromText(TPump& ThePump, const std::string& Text, double FluidDensity_kgs_m3,
                            double Atmosphere_bar_a);
// The set-head unit changed to the set-head list's item NewIndex: the stored
// value is kept (moved to the storage the unit implies) and its text in the
// new unit returned.
std::string ChangePumpSetHeadUnit(TPump& ThePump, int NewIndex, double FluidDensity_kgs_m3, double Atmosphere_bar_a);
// The set head as its field shows it: the unit's default decimals.
std::string PumpSetHeadText(const TPump& ThePump, double FluidDensity_kgs_m3, double Atmosphere_bar_a);

// The refusals of a running speed and of an end of the preferred operating
// region typed that the checks before a solve would refuse (items/
// pump_entry_limits.h), with the limits; a speed of 0 is none given.
std::string PumpSpeedRefusal();
std::string PreferredRegionRefusal();

// The speed up-down: 10 rpm up or down, held within [minimum, maximum].
int StepPumpSpeed(int Speed_rpm, int Min_rpm, int Max_rpm, bool Up);
// The impeller up-down on the increment of the display unit (0.025 in for
// feet and inches, else 1 mm): up to the next increment after the nearest
// one, down to the increment below the whole increments held, within
// [minimum, maximum]. A quotient that is a whole number up to rounding counts
// as that whole number.
double StepPumpImpellerDiameter(double Diameter_m, double Min_m, double Max_m, TUnit DisplayUnit, bool Up);

// Which running-point datum the up-downs miss before they can step.
enum class TPumpStepMissing { None, Running, Minimum, Maximum };
inline constexpr const char* kMissingMinimumSpeed = "Please specifiy Minimum Pump Speed data.";
inline constexpr const char* kMissingMaximumSpeed = "Please specifiy Maximum Pump Speed data.";
inline constexpr const char* kMissingMinimumImpeller = "Please specifiy minimum Impeller Diameter data.";
inline constexpr const char* kMissingMaximumImpeller = "Please specifiy maximum Impeller Diameter data.";

}  // namespace corvane
