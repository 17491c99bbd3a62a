// Whether a gas zone solved with one constant density holds together: the
// fall from the zone's highest to its lowest absolute node pressure, with
// the pressure raised by a pump or cut by a BPV or PRV at the zone's edge
// left out, and, for a moderate fall, the zone's density against the
// ideal-gas density at its mean pressure.

#include <cmath>
#include <string>

#include "engineering/gas_flow.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"

namespace corvane {
namespace {

// Falls of the absolute pressure within a zone, as fractions of its highest.
constexpr double kProblemDropFraction = 0.4;
// Tested only when the 40% test has not matched. With a highest pressure of 10 bar absolute, a
// lowest of 8.5 is under 9 but not under 6, so the zone's density is then judged. The log texts
// spell out 10% and 40% as words, so a change to either constant needs the texts changed too.
constexpr double kReviewDropFraction = 0.1;
// The zone fluid's reference state is taken at this atmosphere.
constexpr double kZoneCheckReferenceAtmosphere_bar_a = 1.01325;

constexpr const char* kRecommendCompressible =
    ">>> RECOMMENDED: Select a Compressible Calculation Engine and re-solve the system.";

// Logged entry by entry, so each element is one log line and the blank ones only space the text
// out.
const char* const kFluidZoneNote[] = {
    " ",
    "FLUID ZONE NOTE ",
    "For gas systems that are solved with a non-compressible calculation using the Darcy-Weisbach equation:",
    " ",
    "If the calculated pressure drop in an individual fluid zone is greater than 10% but less than 40% of the absolute "
    "pressure at the compressible fluid entry points in the individual fluid zone then the Darcy-Weisbach equation "
    "will give a reasonable accuracy provided that the specified fluid density for an individual fluid zone "
    "represents the average fluid density for that fluid zone (since the Darcy-Weisbach equation assumes a constant "
    "fluid density and does not explicitly account for compression of the gas and a changing density).",
    " ",
    "For Example: If the fluid zone entry pressure is 100 bar (absolute) and the fluid zone exit pressure is 80 bar "
    "(absolute) then the fluid density for the fluid zone should be specified at 90 bar pressure (i.e. specify the "
    "fluid density as it would be at the average pressure in the fluid zone)",
    "See the Corvane User Guide section on \"Working with compressible fluids\".",
    " ",
    ">>> When the pressure drop across a fluid zone changes by more than 40% of the starting pressure (absolute) then "
    "the calculated results may become inaccurate due to not accounting for the compression of the gas and this is "
    "especially critical for high pressure systems.",
    " ",
    "",
    kRecommendCompressible,
    ">>> See Calculations Tab on Configuration Options screen.",
    "",
};

// ControlType counts only when the pipe has a control and it is switched into the calculation, so
// a type left on a pipe without an active control is ignored.
bool IsControlInUse(const TPipe& pipe, TControlType type) {
  return pipe.FlowControlCount > 0 && pipe.FlowControlUseInCalc && pipe.FlowControl.ControlType == type;
}

}  // namespace

// Reads the node pressures, flows and valve losses of the solve, so it has to run after one.
// NetworkOk turns false only for a fall over 40%; a density mismatch logs a warning and leaves it
// true. Both cases add to WarningCount, which is not reset here.
void TNetwork::CheckGasPressureDropWithinFluidZone(bool& NetworkOk, ILogSink& Log) {
  NetworkOk = true;
  const TConfigOptions& options = ConfigOptions;
  const TCalculationParameters& parameters = options.CalculationParameters;
  const double atmosphere = options.Atmosphere_bar_a;
  double tolerance = 0;
  // Each solution method has its own tolerance, a percentage used only by the density comparison.
  // Any method not named here takes the linear-then-Newton value.
  switch (options.MethodOfSolution) {
    case TMethodOfSolution::LinearTheoryOnly:
      tolerance = parameters[LinearTheoryFluidZoneToActualGasDensityPercentageTolerance];
      break;
    case TMethodOfSolution::EstimateDischargeNewtonOnly:
      tolerance = parameters[NewtonDarcyFromDischargeEstFluidZoneToActualGasDensityPercentageTolerance];
      break;
    default:
      tolerance = parameters[NewtonDarcyFromLinearFluidZoneToActualGasDensityPercentageTolerance];
      break;
  }

  const TUnit unit = options.UnitOfPressure;
  const std::string unitName = GetUnitDisplayName(unit);
  // A pressure unit without a plain absolute form (a fluid head, atm) shows
  // its absolute pressures the way the solution verification does.
  const TUnit absoluteUnit = AbsolutePressureTwin(unit);
  const std::string absoluteUnitName = GetUnitDisplayName(absoluteUnit);
  const TUnit densityUnit = options.UnitOfDensity;
  const std::string densityUnitName = GetUnitDisplayName(densityUnit);

  for (int zone = 1; zone <= FluidZonesCount; ++zone) {
    const TFluid& fluid = ZoneFluid(zone);
    if (!fluid.FluidIsGas) continue;
    const double density = fluid.density_kgs_m3;
    // The source unit is a parameter because callers pass bar gauge, bar absolute and metres of
    // fluid head. The lambda captures this zone's density, which a head conversion depends on, so
    // it is built anew for each zone.
    const auto gauge = [&](TUnit from, double value) {
      return ConvertAndFormatPressure(from, unit, value, atmosphere, density) + " " + unitName;
    };
    const auto absolute = [&](double pressure_bar_a) {
      return ConvertAndFormatPressure(unt_Bar_A, absoluteUnit, pressure_bar_a, atmosphere, density) + " " +
             absoluteUnitName;
    };

    // Start values beyond real pressures, so the first node offered replaces both. If no node is
    // offered, the lowest stays near 1e12 and the highest near -1e11; neither fall test below can
    // then match, and the zone passes without a message.
    double lowest = 1e12;
    double highest = -1e11;
    int lowestId = 0;
    int highestId = 0;
    // The two tests are independent because the first node must set both extremes. Strict
    // comparisons keep the first node met when pressures tie, and offering a node again through
    // another pipe changes nothing.
    const auto offer = [&](int nodeId) {
      const double pressure = GetNode(nodeId).Pressure_Bar_g;
      if (pressure < lowest) {
        lowest = pressure;
        lowestId = nodeId;
      }
      if (pressure > highest) {
        highest = pressure;
        highestId = nodeId;
      }
    };

    for (int i = 1; i <= NodeLinksCount; ++i) {
      const TNodeLink link = NodeLinks[i];
      const TPipe& pipe = GetPipe(link.PipeId);
      // A node on the border of two zones is still offered to both, through the pipes of each.
      if (pipe.FluidZoneIndex != zone) continue;
      const std::string pipeId = std::to_string(link.PipeId);
      const double from_bar_g = GetNode(link.FromNodeId).Pressure_Bar_g;
      const double to_bar_g = GetNode(link.ToNodeId).Pressure_Bar_g;
      // Only pipes of this zone are counted, so a node fed from another zone still ranks as an
      // inlet here.
      const bool fromIsZoneInlet = GetNumberOfInFlowPipesWithFluidZone(link.FromNodeId, zone) == 0;
      const bool toIsZoneOutlet = GetNumberOfOutFlowPipesWithFluidZone(link.ToNodeId, zone) == 0;
      bool offerFrom = true;
      bool offerTo = true;
      // The from node lies before the pump, so its pressure would make the compression look like a
      // fall. At 3 bar absolute before and 7 after, 3 is below 0.6 * 7 = 4.2 and would raise the
      // 40% warning.
      if (fromIsZoneInlet && pipe.PumpCount > 0 && pipe.PumpUseInCalc && from_bar_g < to_bar_g) {
        const double head_m = pipe.Pump->calcPumpHead_mHd_Fluid(pipe.FlowUncompressed_m3s, density);
        Log.Add(" ");
        Log.Add("Pump/Compressor found on pipe " + pipeId + ". " + "Pressure at prior node is " +
                gauge(unt_Bar_G, from_bar_g));
        Log.Add("The pressure in the pipe will immediately increase to " + gauge(unt_m_hd_fluid, head_m));
        offerFrom = false;
      }
      // Here the from node would set too high a maximum, as it lies before the valve's cut. The
      // pressure after the valve is worked out for the log only; the extremes are taken from node
      // pressures alone.
      if (fromIsZoneInlet && IsControlInUse(pipe, TControlType::BPV) && from_bar_g > to_bar_g) {
        Log.Add(" ");
        Log.Add("BPV found on pipe " + pipeId + ". " + "Pressure before BPV is " + gauge(unt_Bar_G, from_bar_g));
        Log.Add("After BPV pressure is reduced to " + gauge(unt_Bar_G, from_bar_g - pipe.FlowControlLoss_Bar));
        offerFrom = false;
      }
      // The mirror case at the outlet: the to node already has the reduced pressure, so the loss
      // is added back to show the pressure before the valve. An end at 5 bar with a loss of 3 logs
      // 8.
      if (toIsZoneOutlet && IsControlInUse(pipe, TControlType::PRV) && from_bar_g > to_bar_g) {
        Log.Add(" ");
        Log.Add("PRV found on pipe " + pipeId + ". " + "Pressure before PRV is " +
                gauge(unt_Bar_G, to_bar_g + pipe.FlowControlLoss_Bar));
        Log.Add("The PRV will reduce pressure at end of pipe to " + gauge(unt_Bar_G, to_bar_g));
        offerTo = false;
      }
      // A node is left out for this pipe only. Another pipe of the zone that meets it without such
      // a pump or valve still offers it.
      if (offerFrom) offer(link.FromNodeId);
      if (offerTo) offer(link.ToNodeId);
    }

    // The fractions need absolute pressures. With an atmosphere of 1 bar, a fall from 1 to 0 bar
    // gauge is 2 to 1 absolute, which is 50% and not 100%.
    const double lowAbs = ConvertPressureUnit(unt_Bar_G, unt_Bar_A, lowest, atmosphere, density);
    const double highAbs = ConvertPressureUnit(unt_Bar_G, unt_Bar_A, highest, atmosphere, density);
    const auto logExtremes = [&]() {
      Log.Add("Node " + std::to_string(highestId) + " has the highest pressure at " + gauge(unt_Bar_G, highest) + " (" +
              absolute(highAbs) + ")");
      Log.Add("Node " + std::to_string(lowestId) + " has the lowest pressure at " + gauge(unt_Bar_G, lowest) + " (" +
              absolute(lowAbs) + ")");
    };

    // The magnitude keeps the limit below the highest pressure even when that is negative: for -1
    // the limit is -1.4, where a signed product would give -0.6 and flag a zone with no fall at
    // all.
    if (lowAbs < highAbs - kProblemDropFraction * std::fabs(highAbs)) {
      NetworkOk = false;
      ++WarningCount;
      Log.Add(" ");
      Log.Add(">>> WARNING (problem):");
      Log.Add("Fluid Zone " + std::to_string(zone) +
              " contains node pressures (absolute) that are over 40% lower than the highest node pressure "
              "(absolute) within the zone.");
      logExtremes();
      // A highest pressure of exactly zero can still reach this branch with a negative lowest, and
      // the percentage would divide by zero.
      if (highAbs != 0) {
        Log.Add("Pressure has dropped by " + FormatValue(0, (highAbs - lowAbs) / highAbs * 100) +
                "% within this fluid zone.");
      }
      Log.Add("This fluid zone may need to be split into several different fluid zones.");
      Log.Add(
          "*** When using a non-compressible calculation engine the Fluid Zone data MUST specify the fluid "
          "properties with the density set to what it would be at the approximate average pressure condition "
          "within the zone.");
      Log.Add("");
      Log.Add(kRecommendCompressible);
      Log.Add("");
    } else if (lowAbs < highAbs - kReviewDropFraction * std::fabs(highAbs)) {
      // The mean of the extremes, not of all nodes. The same temperature is passed for the
      // reference state and the mean state, so the two differ in pressure alone.
      const double average_bar_g = (lowest + highest) / 2;
      const double ideal = CalcGasDensity(density, fluid.pressure_bar_g, kZoneCheckReferenceAtmosphere_bar_a,
                                          fluid.degrees_K, atmosphere, average_bar_g, fluid.degrees_K);
      // A fluid without a usable reference state (no temperature) gives no
      // ideal density to judge it by.
      if (!std::isfinite(ideal)) continue;
      // The tolerance is a band around the ideal density: 5% of an ideal 10 kg/m3 accepts 9.5 to
      // 10.5. Within it the zone logs nothing, despite its fall of over 10%.
      if (density < (1 - tolerance / 100) * ideal || density > (1 + tolerance / 100) * ideal) {
        ++WarningCount;
        const std::string averageText = gauge(unt_Bar_A, (highAbs + lowAbs) / 2);
        const std::string idealText = ConvertAndFormatUnit(unt_kg_m3, densityUnit, ideal) + " " + densityUnitName;
        Log.Add(" ");
        Log.Add(">>> Warning:");
        Log.Add("Fluid Zone " + std::to_string(zone) +
                " contains node pressures (absolute) that are over 10% lower than the highest node pressure "
                "(absolute) within the zone.");
        logExtremes();
        Log.Add("Fluid Data should be defined close to the average pressure condition (" + averageText + ")");
        Log.Add("The calculated average fluid density in this zone is " + idealText + " (based on ideal gas law).");
        Log.Add("However, the chosen fluid has a density of " + ConvertAndFormatUnit(unt_kg_m3, densityUnit, density) +
                " " + densityUnitName);
        Log.Add("Please check and review the data for this fluid zone against the system conditions.");
        Log.Add("*** Suggestion: Update Fluid Zone Data to have:");
        Log.Add("       Pressure = " + averageText);
        Log.Add("       Density = " + idealText);
      }
    }
  }

  const TMethodOfSolution method = options.MethodOfSolution;
  // Placed after the zone loop so that the general note appears once, however many zones failed.
  // With any other solution method NetworkOk stays false but the note is left out.
  if (!NetworkOk &&
      (method == TMethodOfSolution::LinearTheoryOnly || method == TMethodOfSolution::LinearTheoryThenNewton ||
       method == TMethodOfSolution::EstimateDischargeNewtonOnly)) {
    for (const char* line : kFluidZoneNote) Log.Add(line);
  }
}

}  // namespace corvane
