#pragma once

// The rules of the control valve dialog that need no window: where a PRV or
// BPV may stand, the set pressure below a vacuum, the dP range check, the
// velocity a set flow gives and its warnings, and the messages.

#include <string>

#include "engineering/fluid.h"
#include "items/flow_control.h"
#include "items/node.h"
#include "network/config_options.h"

namespace corvane {

extern const char* const kValveNotAllowedNextToValveMessage;
extern const char* const kPRVNotIntoJoinPointMessage;
extern const char* const kBPVNotOutOfJoinPointMessage;
extern const char* const kValvePressureBelowVacuumMessage;
extern const char* const kValveFlowEmptyMessage;
extern const char* const kValveFlowInvalidMessage;
extern const char* const kValvePressureEmptyMessage;
extern const char* const kValvePressureInvalidMessage;
extern const char* const kValveFromDpEmptyMessage;
extern const char* const kValveFromDpInvalidMessage;
extern const char* const kValveToDpEmptyMessage;
extern const char* const kValveToDpInvalidMessage;
extern const char* const kValveDpRangeInvalidMessage;
extern const char* const kValveFlowZeroMessage;
extern const char* const kValveFlowNegativeMessage;

// The placement rule: a PRV needs a join point at the pipe's end, a BPV at
// its start; the default pipe takes either.
bool IsPRVAllowed(bool IsDefaultPipe, const TNode* EndNode);
bool IsBPVAllowed(bool IsDefaultPipe, const TNode* StartNode);

// A set pressure, typed in Unit, that lies below 0 bar absolute; Replacement
// is then 0 bar absolute in Unit with the unit's decimals.
bool IsSetPressureBelowVacuum(double Value, TUnit Unit, double Atmosphere_bar_a, double Density_kg_m3,
                              std::string& Replacement);

// The message refusing the texts of the dP range ("" when they are accepted):
// both numbers, To above From.
std::string CheckDpRangeTexts(const std::string& FromText, const std::string& ToText);
// The message refusing a set value text ("" when accepted): Flow or Pressure.
// A text is taken when it reads as a number; a lone "-" or "." is invalid.
std::string CheckSetValueText(const std::string& Text, bool IsFlow);

// The message refusing a set pressure (in bar g), or a flow valve's set flow
// in the kind of flow it holds, that the checks before a solve refuse; ""
// when they take it. A set pressure beyond what an entry takes, or in a
// system of gas one at or below a perfect vacuum, where no gas is held; the
// limit shown in Unit, converted as the dialog converts the set pressure. A
// set flow of zero or less, which controls no flow, or beyond what an entry
// takes, the limit in the unit the checks show it in.
std::string CheckSetPressureLimit(double Pressure_bar_g, TUnit Unit, double Atmosphere_bar_a, double Density_kg_m3,
                                  bool GasSystem);
std::string CheckSetFlowLimit(const TFlowControl& Valve);

// The warning for a set flow whose velocity in a liquid lies above the high
// velocity limit; "" when it does not.
std::string HighLiquidVelocityWarning(double Velocity_ms, double HighVelocity_ms, TUnit UnitOfVelocity);
// The warning for a gas: the pressure below which the flow would pass the
// high gas velocity ("" when the velocity lies below the limit, or when the
// end node's surface pressure already lies above that pressure).
std::string HighGasVelocityWarning(double Velocity_ms, double HighVelocity_ms, const TFluid& ZoneFluid,
                                   const TConfigOptions& Options, const TNode* EndNode);
// The notice for a set flow typed in a volume unit in a gas zone.
std::string VolumetricSetFlowNotice(TUnit FlowUnit, double ZoneDensity_kg_m3, TUnit UnitOfDensity);

}  // namespace corvane
