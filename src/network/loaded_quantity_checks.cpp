/*
 * Looks through a pipe's pump and component for a quantity that is infinite or not a number, and
 * throws EFieldReadError with the place and the quantity's name. The searches hand back that name
 * as text, and an empty text means that all values were finite. Where both parts fail, the pump is
 * the one reported.
 */
#include "network/loaded_quantity_checks.h"

#include <cmath>

#include "engineering/errors.h"
#include "network/network_file_texts.h"

namespace corvane {
namespace {

// The first quantity of the pump that is not finite, as the texts name it
// ("pump, point 2: the head"); empty when all are. The heads in the zone
// fluid are worked out from the file's: a head near the largest real, read
// as it stands, overflows when converted.
std::string NonFiniteQuantityOf(const TPump& pump) {
  for (const auto& [set, points] :
       {std::pair<const char*, const TPumpPoints*>{"point", &pump.PumpPoints},
        std::pair<const char*, const TPumpPoints*>{"base data point", &pump.BaseDataPumpPoints}}) {
    // Points count from 1, so slot 0 is not looked at. Every slot up to kMaxPumpPoints is checked,
    // whatever number of points the curve uses.
    for (int i = 1; i <= kMaxPumpPoints; ++i) {
      const TPumpCurvePoint& p = points->Points[i];
      const std::string field = FirstNonFinite({{"flow", p.Flow_m3s},
                                                {"mass flow", p.Flow_kgs},
                                                {"head", p.Head_mHd},
                                                {"efficiency", p.EfficiencyPercent},
                                                {"NPSHr", p.NPSHr_mHd}});
      if (!field.empty()) return std::string("pump, ") + set + " " + std::to_string(i) + ": the " + field;
    }
  }
  const std::string field = FirstNonFinite({{"set head", pump.SetFixedHead_FluidHead_m},
                                            {"set flow", pump.SetFlowRate_m3s},
                                            {"set mass flow", pump.SetFlowRate_kgs}});
  // The empty text goes back without the prefix, since the caller takes any text as a failure.
  return field.empty() ? field : "pump: the " + field;
}

std::string NonFiniteQuantityOf(const TComponentPressure& component) {
  if (!std::isfinite(component.FixedPressureLoss_mHd)) return "component: the fixed loss";
  for (std::size_t i = 0; i < component.CurvePoints.Points.size(); ++i) {
    const TComponentPressureCurvePoint& p = component.CurvePoints.Points[i];
    const std::string field = FirstNonFinite({{"flow", p.Flow_m3s}, {"mass flow", p.Flow_kgs}, {"loss", p.Loss_mHd}});
    // This curve's points are stored from 0 but named from 1: index 2 is reported as curve point
    // 3.
    if (!field.empty()) return "component, curve point " + std::to_string(i + 1) + ": the " + field;
  }
  return std::string();
}

}  // namespace

std::string FirstNonFinite(std::initializer_list<TNamedValue> values) {
  // The order of the list decides which name is reported when several values fail.
  for (const auto& [name, value] : values) {
    if (!std::isfinite(value)) return name;
  }
  return std::string();
}

void RefuseQuantitiesNotNumbers(const TPipe& Pipe, const std::string& Place) {
  // Pump and ComponentPressure are dereferenced without a test, so both must be set before the
  // call.
  for (const std::string& field : {NonFiniteQuantityOf(*Pipe.Pump), NonFiniteQuantityOf(*Pipe.ComponentPressure)}) {
    if (!field.empty())
      throw EFieldReadError(Place + ", " + field + " is too large to be worked with in the zone's fluid.");
  }
}

void RefuseDefaultPipeQuantitiesNotNumbers(const TPipe& DefaultPipe) {
  RefuseQuantitiesNotNumbers(DefaultPipe, std::string(kConfigurationOptionsPlace) + ", " + kDefaultPipePlace +
                                              (DefaultPipe.Name.empty() ? "" : ", " + DefaultPipe.Name));
}

}  // namespace corvane
