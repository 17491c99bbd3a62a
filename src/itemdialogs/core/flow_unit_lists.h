#pragma once

// The flow-unit lists of the item dialogs: 14 volume-flow entries, 3 kg and 3
// lb mass-flow entries and, in a gas zone only, 10 standard gas-flow entries.
// The component's curve list spells the gallons "gpm,UK" and "gpm,US"; the
// other lists "UK gpm" and "US gpm".

#include <string>
#include <vector>

#include "engineering/units.h"

namespace corvane {

inline constexpr int kFlowUnitListLiquidCount = 20;
inline constexpr int kFlowUnitListGasCount = 30;
// Entries below this are volume flows.
inline constexpr int kFlowUnitListFirstMassEntry = 14;

enum class TFlowUnitListSpelling { CurveList, UnitList };

// The entry texts: 20 entries, or 30 with the gas-flow entries.
std::vector<std::string> FlowUnitListTexts(bool WithGasEntries, TFlowUnitListSpelling Spelling);
// The unit of an entry 0 to 29.
TUnit FlowUnitOfListEntry(int Entry);
// The entry of a unit; -1 for a unit the list does not hold (a gas unit
// counts only WithGasEntries).
int FlowUnitListEntry(TUnit Unit, bool WithGasEntries);
// The kind a flow given in the unit is held as.
TFlowType FlowTypeOfUnit(TUnit Unit);

// The loss units of the component's loss lists (entries 0 to 10), and the
// two spellings of their texts.
TUnit LossUnitOfListEntry(int Entry);
int LossUnitListEntry(TUnit Unit);
std::vector<std::string> CurveLossUnitListTexts();
std::vector<std::string> FixedLossUnitListTexts();
std::vector<std::string> CalculatorLossUnitListTexts();

}  // namespace corvane
