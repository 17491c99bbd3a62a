// Results colouring: the captions, units and values of the quantity that the
// drawing, the colour key and the results sheet colour by, its range over the
// solved network, and the three-colour gradient.

#include <cstdint>
#include <string>

#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"

namespace corvane {
namespace {

using Item = TResultsColorItemEnum;

// The range starts inverted so that the first value visited sets both ends.
constexpr double kRangeStartMin = 1e9;
constexpr double kRangeStartMax = -1e9;

// Mass flows are shown at fixed conditions: a mass-to-mass conversion uses none
// of them.
constexpr double kMassFlowPressure_bar_g = 0.0;
// 288.15 K is 15 + 273.15 and 1.01325 bar is 101325 Pa, so these two figures match the
// std_15degC_101325Pa model passed along with them.
constexpr double kMassFlowTemperature_K = 288.15;
constexpr double kMassFlowAtmosphere_bar_a = 1.01325;

// Decides whether the range is gathered over nodes or over pipes. It has to list the same items as
// the switch in GetResultsColorNodeItemValue: a node item missing here would be sent to the pipe
// getter, which answers 0 for it.
bool IsNodeItem(Item item) {
  return item == Item::ResultsPressure || item == Item::ResultsHGL || item == Item::ResultsElevation;
}

// Every occurrence of `from` in `text` replaced by `to`, scanning forwards so
// that a replacement containing `from` is not replaced again.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text. Replacing "Velocity" by "Exit Velocity" would
  // otherwise find the same word again and never end. `from` must not be empty, because an empty
  // string is found at every position.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A value per 100 display length units; 0 for a pipe of no length.
double Per100(double value, double length) {
  if (length == 0) return 0;
  // A loss of 0.5 over a length of 250 gives 0.5 / 250 * 100 = 0.2. The finite check below turns
  // an overflow from a tiny length, or a value that was no number, into 0 so that it cannot
  // stretch the colour range.
  const double per100 = value / length * 100;
  return IsFiniteValue(per100) ? per100 : 0;
}

// Signed and wide, so that the difference of two channels can go negative when a gradient falls.
struct TChannels {
  std::int64_t red, green, blue;
};

// Red sits in the lowest byte, then green, then blue. For example 33023 splits into red 255, green
// 128 and blue 0, since 33023 = 255 + 128 * 256.
TChannels Channels(TColor color) { return {color % 256, (color % 65536) / 256, color / 65536}; }

}  // namespace

// Two parallel lists: the caption at a position belongs to the item at the same position, so an
// entry must be added, moved or removed in both together.
const TNetwork::TResultsColorItemTable TNetwork::ResultsColorItems = {
    {Item::ResultsFlow, Item::ResultsMassFlow, Item::ResultsVelocity,
     Item::ResultsPipeTotalPressureLossIncludingElevationChange,
     Item::ResultsPipeTotalPressureLossIncludingElevationChangePer100, Item::ResultsPipeFrictionLoss,
     Item::ResultsPipeFrictionLossPer100, Item::ResultsPipeTotalK, Item::ResultsPipeFittingsLoss,
     Item::ResultsPipeReynoldsNumber, Item::ResultsPipeInternalDiameter, Item::ResultsPipeLength, Item::ResultsPressure,
     Item::ResultsHGL, Item::ResultsElevation, Item::ResultsFlow},
    {"Pipe: Flow Rate", "Pipe: Mass Flow Rate", "Pipe: Velocity", "Pipe: dP (total pressure loss)", "Pipe: dP per 100",
     "Pipe: Friction Loss", "Pipe: Friction Loss per 100", "Pipe: Total K", "Pipe: Fittings Loss",
     "Pipe: Reynold's Number", "Pipe: Internal Diameter", "Pipe: Length", "Node: Pressure", "Node: Head Pressure",
     "Node: Elevation", ""},
};

// An item that is not in the table gives 0, the same answer as for the first position, so the
// result can always be used as an index but does not show that the item was found.
int TNetwork::GetResultsColorItemIndex(TResultsColorItemEnum TheResultsColorItemEnum) const {
  int index = 0;
  for (int position = 0; position < kResultsColorItemCount; ++position) {
    if (ResultsColorItems.Order[static_cast<std::size_t>(position)] == TheResultsColorItemEnum) index = position;
  }
  return index;
}

std::string TNetwork::GetResultsColorItemStringsText(TResultsColorItemEnum TheResultsColorItemEnum) const {
  std::string text =
      ResultsColorItems.Captions[static_cast<std::size_t>(GetResultsColorItemIndex(TheResultsColorItemEnum))];
  // These two captions end in "per 100" and are completed by the length unit, the same unit that
  // displayLength uses when the values are worked out.
  if (TheResultsColorItemEnum == Item::ResultsPipeTotalPressureLossIncludingElevationChangePer100 ||
      TheResultsColorItemEnum == Item::ResultsPipeFrictionLossPer100) {
    text += GetUnitDisplayName(ConfigOptions.UnitOfLength);
  }
  if (IsAllGasSystem()) {
    // The table holds the liquid wording, and a copy is adapted here: "Pipe: Velocity" becomes
    // "Pipe: Exit Velocity", matching the exit velocity that GetResultsColorPipeItemValue returns
    // for gas.
    if (TheResultsColorItemEnum == Item::ResultsVelocity) {
      text = ReplaceAll(text, "Velocity", "Exit Velocity");
      text = ReplaceAll(text, "velocity", "Exit Velocity");
    } else if (TheResultsColorItemEnum == Item::ResultsFlow) {
      text = ReplaceAll(text, "Flow", "Gas Flow");
    }
  }
  return text;
}

// Returns the stored unit, not the display unit: bar gauge for pressure and metres for elevation.
// Pipe items give 0.
double TNetwork::GetResultsColorNodeItemValue(int TheNodeId) const {
  switch (ConfigOptions.ResultsColorItem) {
    case Item::ResultsPressure:
      return GetNode(TheNodeId).Pressure_Bar_g;
    case Item::ResultsHGL:
      return GetNodeHGL(TheNodeId);
    case Item::ResultsElevation:
      return GetNode(TheNodeId).Elevation_m;
    default:
      return 0;
  }
}

// Values come back in the fixed units that GetResultsColorItemConvertedValue converts from, so a
// change of unit in one switch needs the same change in the other. The method is not const because
// the friction loss per 100 is also stored in the pipe.
double TNetwork::GetResultsColorPipeItemValue(int ThePipeId) {
  TPipe& pipe = GetPipe(ThePipeId);
  const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  // A head becomes a pressure only through a density, so the fluid of this pipe's own zone is
  // used. Pipes in different zones can then be compared in bar on one scale.
  const auto headToBar = [&](double head_m) {
    return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, head_m, atmosphere, fluid.density_kgs_m3);
  };
  // The pressure difference from the start node to the end node; 0 for a
  // closed pipe or one without a link.
  const auto pressureDrop = [&]() -> double {
    if (IsPipeClosed(ThePipeId)) return 0;
    int from = 0;
    int to = 0;
    GetFromAndToNodeIds(ThePipeId, from, to);
    if (from <= 0 || to <= 0) return 0;
    // The sign is kept: 3 bar at the start and 5 bar at the end give -2. Being a difference of
    // node pressures, it includes the effect of elevation as well as friction and fittings.
    return GetNode(from).Pressure_Bar_g - GetNode(to).Pressure_Bar_g;
  };
  // The length is converted before dividing, so "per 100" means 100 of the user's units. A drop of
  // 0.5 bar over 250 m is 0.2 per 100 m, but about 0.061 per 100 ft.
  const auto displayLength = [&]() { return ConvertUnit(unt_m, ConfigOptions.UnitOfLength, pipe.Length_m); };

  switch (ConfigOptions.ResultsColorItem) {
    case Item::ResultsFlow:
      if (IsAllGasSystem()) {
        // Volume flow times density gives kg/s, which is then restated in unt_SCMH, the unit the
        // gas branch of GetResultsColorItemConvertedValue starts from.
        const double massFlow_kgs = pipe.FlowUncompressed_m3s * fluid.density_kgs_m3;
        return ConvertFlowUnit(unt_kg_sec, unt_SCMH, massFlow_kgs, fluid.density_kgs_m3, fluid.pressure_bar_g,
                               fluid.degrees_K, atmosphere, ConfigOptions.GasFlowTemperaturePressureModel);
      }
      return pipe.FlowUncompressed_m3s;
    case Item::ResultsVelocity:
      if (IsAllGasSystem()) {
        double entry_ms = 0;
        double exit_ms = 0;
        double exitFlow_m3s = 0;
        GetGasFlowEntryAndExitVelocity_ms(ThePipeId, entry_ms, exit_ms, exitFlow_m3s);
        return exit_ms;
      }
      return pipe.Velocity_ms;
    case Item::ResultsPipeTotalPressureLossIncludingElevationChange:
      return pressureDrop();
    case Item::ResultsPipeTotalPressureLossIncludingElevationChangePer100:
      if (IsPipeClosed(ThePipeId)) return 0;
      return Per100(pressureDrop(), displayLength());
    case Item::ResultsPipeFrictionLoss:
      return headToBar(pipe.PipeFrictionLoss_mHd_Fluid);
    case Item::ResultsPipeFrictionLossPer100:
      // The pipe keeps the figure as metres of head per 100 display lengths, while the caller gets
      // it in bar.
      pipe.PipeFrictionLoss_mHd_Fluid_per100 = Per100(pipe.PipeFrictionLoss_mHd_Fluid, displayLength());
      return headToBar(pipe.PipeFrictionLoss_mHd_Fluid_per100);
    case Item::ResultsPipeTotalK:
      return pipe.FittingSet.CalculateTotal_KValue();
    case Item::ResultsPipeFittingsLoss:
      return headToBar(pipe.FittingsLoss_mHd_Fluid);
    case Item::ResultsPipeReynoldsNumber:
      return pipe.ReynoldsNumber;
    case Item::ResultsPipeInternalDiameter:
      return pipe.InnerDiameter_m;
    case Item::ResultsPipeLength:
      return pipe.Length_m;
    case Item::ResultsMassFlow:
      return fluid.density_kgs_m3 * pipe.FlowUncompressed_m3s;
    case Item::ResultsPressure:
    case Item::ResultsHGL:
    case Item::ResultsElevation:
      return 0;
  }
  return 0;
}

// Names the unit that GetResultsColorItemConvertedValue converts to, so the two switches must stay
// in step or a number would be shown beside the wrong unit.
TUnit TNetwork::GetResultsColorItemUnit(TResultsColorItemEnum /*TheResultsColorItemEnum*/) const {
  const TConfigOptions& co = ConfigOptions;
  switch (co.ResultsColorItem) {
    case Item::ResultsFlow:
      return IsAllGasSystem() ? co.UnitOfGasFlow : co.UnitOfFlow;
    case Item::ResultsVelocity:
      return co.UnitOfVelocity;
    case Item::ResultsPipeTotalPressureLossIncludingElevationChange:
    case Item::ResultsPipeTotalPressureLossIncludingElevationChangePer100:
    case Item::ResultsHGL:
      return co.UnitOfPressureLoss;
    case Item::ResultsPipeFrictionLoss:
    case Item::ResultsPipeFrictionLossPer100:
    case Item::ResultsPipeFittingsLoss:
      // The test on the zone count is repeated in GetResultsColorItemConvertedValue and must be
      // the same in both places.
      return FluidZonesCount <= 1 ? co.UnitOfPressureLoss : co.UnitOfPressure;
    case Item::ResultsPressure:
      return co.UnitOfPressure;
    case Item::ResultsPipeInternalDiameter:
      return co.UnitOfDiameter;
    case Item::ResultsPipeLength:
      return co.UnitOfLength;
    case Item::ResultsElevation:
      return co.UnitOfElevation;
    case Item::ResultsMassFlow:
      return co.UnitOfMassFlow;
    case Item::ResultsPipeTotalK:
    case Item::ResultsPipeReynoldsNumber:
      return co.UnitOfFlow;
  }
  return co.UnitOfFlow;
}

// Zones are numbered from 1. Anything outside 1 to kMaxFluidZones, such as 0, falls back to zone
// 1, so the lookup that follows gets an index in range.
int TNetwork::ColorItemFluidZone(int TheFluidZoneIndex) const {
  return TheFluidZoneIndex >= 1 && TheFluidZoneIndex <= kMaxFluidZones ? TheFluidZoneIndex : 1;
}

// The zone matters because its density enters the pressure, head and flow conversions: the same
// value can convert differently in two zones. Pass the zone the value came from.
double TNetwork::GetResultsColorItemConvertedValue(double TheItemValue, int TheFluidZoneIndex) const {
  const TConfigOptions& co = ConfigOptions;
  const TFluid& fluid = ZoneFluid(ColorItemFluidZone(TheFluidZoneIndex));
  const double density = fluid.density_kgs_m3;
  const double atmosphere = co.Atmosphere_bar_a;
  const auto pressure = [&](TUnit from, TUnit to) {
    return ConvertPressureUnit(from, to, TheItemValue, atmosphere, density);
  };
  switch (co.ResultsColorItem) {
    case Item::ResultsFlow:
      if (IsAllGasSystem()) {
        return ConvertFlowUnit(unt_SCMH, co.UnitOfGasFlow, TheItemValue, density, fluid.pressure_bar_g, fluid.degrees_K,
                               atmosphere, co.GasFlowTemperaturePressureModel);
      }
      return ConvertUnit(unt_m3_sec, co.UnitOfFlow, TheItemValue);
    case Item::ResultsVelocity:
      return ConvertUnit(unt_m_Sec, co.UnitOfVelocity, TheItemValue);
    case Item::ResultsPipeTotalPressureLossIncludingElevationChange:
    case Item::ResultsPipeTotalPressureLossIncludingElevationChangePer100:
      return pressure(unt_Bar_G, co.UnitOfPressureLoss);
    case Item::ResultsPipeFrictionLoss:
    case Item::ResultsPipeFrictionLossPer100:
    case Item::ResultsPipeFittingsLoss:
      return pressure(unt_Bar_G, FluidZonesCount <= 1 ? co.UnitOfPressureLoss : co.UnitOfPressure);
    case Item::ResultsPressure:
      return pressure(unt_Bar_G, co.UnitOfPressure);
    case Item::ResultsHGL:
      return pressure(unt_m_hd_fluid, co.UnitOfPressureLoss);
    case Item::ResultsPipeInternalDiameter:
      return ConvertUnit(unt_m, co.UnitOfDiameter, TheItemValue);
    case Item::ResultsPipeLength:
      return ConvertUnit(unt_m, co.UnitOfLength, TheItemValue);
    case Item::ResultsElevation:
      return ConvertUnit(unt_m, co.UnitOfElevation, TheItemValue);
    case Item::ResultsMassFlow:
      return ConvertFlowUnit(unt_kg_sec, co.UnitOfMassFlow, TheItemValue, density, kMassFlowPressure_bar_g,
                             kMassFlowTemperature_K, kMassFlowAtmosphere_bar_a, std_15degC_101325Pa);
    case Item::ResultsPipeTotalK:
    case Item::ResultsPipeReynoldsNumber:
      return 0;
  }
  return 0;
}

// Must run again after a new solution or a change of item, before colours are asked for, since the
// gradient reads the range left here in ConfigOptions. The switch from head to pressure for gas is
// made before any value is read and stays in ConfigOptions afterwards.
void TNetwork::SetResultsColorItemMinMaxValues() {
  TConfigOptions& co = ConfigOptions;
  co.ResultsColorItemMinValue = kRangeStartMin;
  co.ResultsColorItemMaxValue = kRangeStartMax;
  // Heads of a gas mean nothing to a user: an all-gas system is coloured by pressure.
  if (co.ResultsColorItem == Item::ResultsHGL && IsAllGasSystem()) co.ResultsColorItem = Item::ResultsPressure;

  const auto visit = [&co](double value, int zone) {
    // Two separate tests, not an else, because one value may have to set both ends. On a tie the
    // zone visited first is kept, and a value that is no number fails both tests and is passed
    // over.
    if (co.ResultsColorItemMinValue > value) {
      co.ResultsColorItemMinValue = value;
      co.ResultsColorItemMinValueFluidZoneIndex = zone;
    }
    if (co.ResultsColorItemMaxValue < value) {
      co.ResultsColorItemMaxValue = value;
      co.ResultsColorItemMaxValueFluidZoneIndex = zone;
    }
  };
  if (IsNodeItem(co.ResultsColorItem)) {
    for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
      const double value = GetResultsColorNodeItemValue(id);
      visit(value, GetNodeFluidZoneIndex(id));
    }
  } else {
    for (int id = GetNextPipeId(0); id > 0; id = GetNextPipeId(id)) {
      const double value = GetResultsColorPipeItemValue(id);
      // The zone is recorded with each end so that the minimum and maximum can later be converted
      // with the right fluid.
      visit(value, GetPipe(id).FluidZoneIndex);
    }
  }

  // The axis range starts as a copy of the measured range, replacing whatever it held. Colours are
  // taken from the measured range, not from this copy.
  co.ResultsColorItemAxisMinValue = co.ResultsColorItemMinValue;
  co.ResultsColorItemAxisMaxValue = co.ResultsColorItemMaxValue;
  co.ResultsColorItemAxisMinValueFluidZoneIndex = co.ResultsColorItemMinValueFluidZoneIndex;
  co.ResultsColorItemAxisMaxValueFluidZoneIndex = co.ResultsColorItemMaxValueFluidZoneIndex;
}

// The value must be in the units of the item getters, before conversion for display, because the
// stored range is in those units. If nothing was visited the range is still inverted, and every
// value comes out black.
TColor TNetwork::GetColorFromItemMinMaxValues(double TheValue) const {
  return GetColorFromGradient(ConfigOptions.ResultsColorItemMinValue, ConfigOptions.ResultsColorItemMaxValue, TheValue);
}

// The low end gets ResultsColor1, the middle ResultsColor2 and the high end ResultsColor3, blended
// linearly in between. In a range of 0 to 10 the middle is 5, so 2.5 gives t = 0.5, halfway from
// the first colour to the second.
TColor TNetwork::GetColorFromGradient(double LowValue, double HighValue, double ActualValue) const {
  // A value outside the range, or no number at all, is drawn black.
  if (!(ActualValue >= LowValue && ActualValue <= HighValue)) return 0;
  const long double low = LowValue;
  const long double high = HighValue;
  const long double actual = ActualValue;
  const long double mid = (low + high) / 2;

  TColor base = 0;
  TColor top = 0;
  long double t = 0;
  if (actual <= mid) {
    base = ConfigOptions.ResultsColor1;
    top = ConfigOptions.ResultsColor2;
    // When all values are equal, low, mid and high coincide. The test avoids 0 / 0 and gives
    // ResultsColor1.
    t = mid == low ? 0.0L : (actual - low) / (mid - low);
  } else {
    base = ConfigOptions.ResultsColor2;
    top = ConfigOptions.ResultsColor3;
    t = high == mid ? 1.0L : (actual - mid) / (high - mid);
  }
  const TChannels from = Channels(base);
  const TChannels to = Channels(top);
  // Each channel's change is made whole before it is weighted by 256 or 65536, as a fraction of a
  // green or blue step would otherwise spill into the channel below. Red going from 200 to 100 at
  // t = 0.5 adds -50 to the base colour, leaving 150.
  const std::int64_t color = static_cast<std::int64_t>(base) + Trunc((to.red - from.red) * t) +
                             Trunc((to.green - from.green) * t) * 256 + Trunc((to.blue - from.blue) * t) * 65536;
  return static_cast<TColor>(color);
}

}  // namespace corvane
