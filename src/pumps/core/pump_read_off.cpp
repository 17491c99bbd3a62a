/*
 * Turns one typed flow or head into the formatted figures at that point of the pump's curves. Both
 * read-offs take the same path: limits from the stored points, refit at the density, parse and
 * convert the text, range check, then look-up and formatting. Points are counted from 1, so point
 * 1 gives the shut-off head and point n the end of the curve. The look-ups depend on the refit,
 * which therefore comes before them and also runs when nothing was typed.
 */
#include "pumps/core/pump_read_off.h"

#include <algorithm>

#include "engineering/input_validation.h"
#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "pumps/core/pump_form_units.h"
#include "pumps/core/pump_points_grid.h"

namespace corvane {

namespace {

// SameValue lets a typed limit pass when unit conversion has left it a rounding error beyond the
// stored one.
bool AtMost(double a, double b) { return a <= b || SameValue(a, b); }

bool ReadTyped(const std::string& text, double& value) {
  bool valid = false;
  value = EditToReal(text, valid, true, false);
  return valid;
}

// Strips spaces only, not tabs. Text made up of spaces comes back empty, which both read-offs
// treat as nothing typed.
std::string ReadOffTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The stored flag tells the conversion which unit the point's head is kept in. The result is in m
// of the pumped fluid, the same basis as the converted typed head it is compared with.
double StoredFluidHead(const TPump& p, int i, double density) {
  return PumpHeadToDisplay(p.PumpPoints.Points[i].Head_mHd, p.PumpPoints.SetHead_Stored_mH2O, unt_m_hd_fluid, density);
}

std::string PowerHeading(const TPump& p) { return p.getPowerDisplayUnit() == unt_KW ? "Power KW" : "Power HP"; }

// This is the hydraulic power, before the pump's losses; the callers divide it by the efficiency.
double Power(const TPump& p, double Flow_m3s, double density, double Head_mHd) {
  return p.getPowerDisplayUnit() == unt_KW ? CalcHydraulicPower_kW(Flow_m3s, density, Head_mHd)
                                           : CalcHydraulicPower_HP(Flow_m3s, density, Head_mHd);
}

// NPSHr and efficiency at the flow.
void FillAtFlow(const TPump& p, double Flow_m3s, double density, TPumpReadOff& out, double& efficiency) {
  const TUnit npshrUnit = p.PumpPoints.NPSHrDisplayUnit;
  out.NPSHr = FormatValue(GetUnitPostDecimalPlaces(npshrUnit),
                          PumpHeadToDisplay(p.calcPumpNPSHr_mHd_Fluid(Flow_m3s, density), false, npshrUnit, density));
  efficiency = p.calcPumpEfficiency(Flow_m3s, density);
  out.Efficiency = FormatValue(1, efficiency);
  out.PowerHeading = PowerHeading(p);
}

}  // namespace

TPumpReadOff ReadOffPumpAtFlow(TPump& ThePump, const std::string& FlowText, double FluidDensity_kgs_m3) {
  TPumpReadOff out;
  // n serves as an index as well as a count, so clamping it keeps a bad count from reaching
  // outside the points; with 0 the input is refused below.
  const int n = std::clamp(ThePump.PumpPoints.PointsCount, 0, kMaxPumpPoints);
  const double lastFlow_m3s = n > 0 ? ThePump.PumpPoints.Points[n].Flow_m3s : 0;
  ThePump.calcPumpCurves(FluidDensity_kgs_m3);
  if (ReadOffTrimmed(FlowText).empty()) return out;
  double typed = 0;
  const bool reads = ReadTyped(ReadOffTrimmed(FlowText), typed);
  const double flow_m3s = ConvertPumpFlow(ThePump.PumpPoints.FlowDisplayUnit, unt_m3_sec, typed, FluidDensity_kgs_m3);
  // Text that did not parse has still been converted above, but the reads test discards that value
  // here.
  if (!reads || n < 1 || !AtMost(flow_m3s, lastFlow_m3s)) {
    out.Message = kReadOffFlowOutside;
    return out;
  }
  out.Accepted = true;
  const double head_mHd = ThePump.calcPumpHead_mHd_Fluid(flow_m3s, FluidDensity_kgs_m3);
  const TUnit headUnit = ThePump.PumpPoints.HeadDisplayUnit;
  out.Head = FormatValue(GetUnitPostDecimalPlaces(headUnit),
                         PumpHeadToDisplay(head_mHd, false, headUnit, FluidDensity_kgs_m3));
  double efficiency = 0;
  FillAtFlow(ThePump, flow_m3s, FluidDensity_kgs_m3, out, efficiency);
  // Efficiency is a percentage: a hydraulic power of 3 at 60 % gives 3 / 0.6 = 5. Without a
  // positive efficiency there is no meaningful quotient.
  out.Power = efficiency > 0
                  ? FormatValue(3, Power(ThePump, flow_m3s, FluidDensity_kgs_m3, head_mHd) / (efficiency / 100))
                  : "N/A";
  return out;
}

TPumpReadOff ReadOffPumpAtHead(TPump& ThePump, const std::string& HeadText, double FluidDensity_kgs_m3) {
  TPumpReadOff out;
  const int n = std::clamp(ThePump.PumpPoints.PointsCount, 0, kMaxPumpPoints);
  const double lastHead = n > 0 ? StoredFluidHead(ThePump, n, FluidDensity_kgs_m3) : 0;
  const double shutOffHead = n > 0 ? StoredFluidHead(ThePump, 1, FluidDensity_kgs_m3) : 0;
  ThePump.calcPumpCurves(FluidDensity_kgs_m3);
  if (ReadOffTrimmed(HeadText).empty()) return out;
  double typed = 0;
  const bool reads = ReadTyped(ReadOffTrimmed(HeadText), typed);
  const double head_mHd = PumpHeadFromDisplay(typed, false, ThePump.PumpPoints.HeadDisplayUnit, FluidDensity_kgs_m3);
  // Head falls along the curve, so the last point is the lower limit. With heads from 50 down to
  // 20, 35 is accepted and 55 refused.
  if (!reads || n < 1 || !AtMost(lastHead, head_mHd) || !AtMost(head_mHd, shutOffHead)) {
    out.Message = kReadOffHeadOutside;
    return out;
  }
  out.Accepted = true;
  const double flow_m3s = ThePump.calcPumpFlow_m3s(head_mHd);
  const TUnit flowUnit = ThePump.PumpPoints.FlowDisplayUnit;
  out.Flow = FormatValue(GetUnitPostDecimalPlaces(flowUnit),
                         ConvertPumpFlow(unt_m3_sec, flowUnit, flow_m3s, FluidDensity_kgs_m3));
  double efficiency = 0;
  FillAtFlow(ThePump, flow_m3s, FluidDensity_kgs_m3, out, efficiency);
  // Zero is kept out of the division and shown as a formatted zero.
  out.Power = efficiency != 0
                  ? FormatValue(3, Power(ThePump, flow_m3s, FluidDensity_kgs_m3, head_mHd) / (efficiency / 100))
                  : FormatValue(3, 0);
  return out;
}

}  // namespace corvane
