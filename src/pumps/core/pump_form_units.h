#pragma once

// The unit lists of the pump data dialog: the flow list (points and set
// flow), the head list of the points grid with the NPSHr unit each head unit
// implies, the set-head list and the impeller list, with the item index of a
// unit and the unit of an item.

#include <array>
#include <string>

#include "engineering/units.h"

namespace corvane {

struct TPumpUnitItem {
  const char* Text;
  TUnit Unit;
};

struct TPumpHeadUnitItem {
  const char* Text;
  TUnit HeadUnit;
  TUnit NPSHrUnit;
};

inline constexpr int kPumpFlowUnitCount = 20;
inline constexpr int kPumpHeadUnitCount = 11;
inline constexpr int kPumpImpellerUnitCount = 4;
// Flow items above this index are mass-flow units.
inline constexpr int kPumpLastVolumeFlowIndex = 13;
// Head items above this index are pressure units, not fluid heads.
inline constexpr int kPumpLastFluidHeadIndex = 3;

extern const std::array<TPumpUnitItem, kPumpFlowUnitCount> PumpFlowUnitItems;
extern const std::array<TPumpHeadUnitItem, kPumpHeadUnitCount> PumpHeadUnitItems;
extern const std::array<TPumpUnitItem, kPumpHeadUnitCount> PumpSetHeadUnitItems;
extern const std::array<TPumpUnitItem, kPumpImpellerUnitCount> PumpImpellerUnitItems;
// The digitiser's impeller diameter list: the same units in the same order,
// by their short names.
extern const std::array<TPumpUnitItem, kPumpImpellerUnitCount> DigitiserImpellerUnitItems;

// The item of a unit; 0 for a unit the list does not hold.
int PumpFlowUnitIndex(TUnit unit);
int PumpSetHeadUnitIndex(TUnit unit);
int PumpImpellerUnitIndex(TUnit unit);
// The head list has no m or ft of water: those show as mm and in of water.
int PumpHeadUnitIndex(TUnit unit);
// The unit a head unit of the pump becomes when shown (m and ft of water
// become mm and in of water; every other unit stays).
TUnit PumpShownHeadUnit(TUnit unit);

// A flow between two volume or mass flow units at a liquid density; a
// volume flow asked of a density that is not above 0 is 0.
double ConvertPumpFlow(TUnit from, TUnit to, double value, double Density_kg_m3);

}  // namespace corvane
