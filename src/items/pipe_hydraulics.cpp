// The per-pipe results of a solved flow: Darcy-Weisbach losses for liquids,
// the isothermal gas-flow equations for gases, fittings, component and pump.

#include <cmath>
#include <utility>

#include "engineering/gas_flow.h"
#include "engineering/liquid_flow.h"
#include "engineering/numeric.h"
#include "engineering/text_encoding.h"
#include "items/pipe.h"

namespace corvane {

namespace {

// A gas's reference state is given at this atmosphere.
constexpr double kReferenceAtmosphere_bar_a = 1.01325;
// A velocity above this is a diverged solution; its friction loss is shown as kTooLargeLoss_mHd.
constexpr double kTooLargeVelocity_ms = 1e30;
// Kept finite on purpose: the last step of CalcPipeInfo turns an infinity into 0, which would show
// a diverged pipe as one without loss.
constexpr double kTooLargeLoss_mHd = 1e24;
// A velocity of at most this is no flow.
constexpr double kNoFlowVelocity_ms = 1e-10;

// These two texts stand in FlowType where no flow regime is worked out: one for a diverged
// solution, one for a pipe at rest.
const char* const kFlowTypeTooLarge = "Too Large";
const char* const kFlowTypeNone = "None";

// Decides whether the Reynolds number and friction factor are taken at gas conditions. A method
// not named here takes the liquid formulas, so a further gas method needs an entry here as well as
// its own branch in CalcPipeInfo.
bool IsCompressibleMethod(TMethodOfSolution method) {
  return method == TMethodOfSolution::CompressibleNodeAdjust || method == TMethodOfSolution::CompressibleFlowAdjust;
}

// These types can be turned into a K value by CoefficientK, and so into a length of pipe. The
// equivalent length, the sharing of the drop and LossTermsAreNumbers all ask this one test, so
// that they agree on which components are counted as pipe.
bool IsFlowCoefficientComponent(TPressureType type) {
  return type == TPressureType::ComponentPressureCv || type == TPressureType::ComponentPressureKv ||
         type == TPressureType::ComponentPressureSprinklerKimperial ||
         type == TPressureType::ComponentPressureSprinklerKmetric;
}

// A share a / b of a loss; 0 when b is 0 (no length to share).
double Share(double a, double b) { return b != 0 ? a / b : 0; }

// The sign of the flow carried onto a loss that a formula gives as a magnitude.
double WithFlowSign(double loss, double flow) { return flow < 0 ? -std::fabs(loss) : std::fabs(loss); }

// The gas and its settings for one call: the fluid's reference state, the
// compressibility model and the gas-flow equation.
struct TGasPipeContext {
  // Held by reference, so the context must not outlive the fluid it was built from. CalcPipeInfo
  // keeps it as a local for the length of one call.
  const TFluid& fluid;
  TMethodOfCalculationCompressible equation;
  TZCompressibilityModel zModel;
  double zValue;
  double stdTemperature_K;
  double stdPressure_Pa_a;
  double efficiencyE;
  double atmosphere_bar_a;

  // The fluid's own temperature is passed both times a temperature is asked for, in keeping with
  // isothermal flow: only the pressure differs from one point of the pipe to another.
  double Z(double pressure_bar_g) const {
    return CalcZCompressibilityFactor(zModel, pressure_bar_g, atmosphere_bar_a, fluid.degrees_K, fluid.density_kgs_m3,
                                      fluid.pressure_bar_g, kReferenceAtmosphere_bar_a, fluid.degrees_K, zValue);
  }
  // The factor z is passed in rather than worked out here, so the caller chooses the pressure at
  // which it was taken.
  double Density(double pressure_bar_g, double z) const {
    return CalcGasDensityAtPressure(fluid.density_kgs_m3, fluid.pressure_bar_g, kReferenceAtmosphere_bar_a,
                                    fluid.degrees_K, z, pressure_bar_g, atmosphere_bar_a);
  }
  // Heads are in metres of the fluid at its reference density, not at the local density. That
  // common measure is what allows losses found at different pressures along the pipe to be added
  // together.
  double BarToHead(double loss_bar) const {
    return ConvertPressureUnit(unt_Bar_G, unt_m_hd_fluid, loss_bar, atmosphere_bar_a, fluid.density_kgs_m3);
  }
  double HeadToBar(double head_m) const {
    return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, head_m, atmosphere_bar_a, fluid.density_kgs_m3);
  }
  double DropFromStart(double start_bar_g, double flow_kgs, double length_m, double diameter_m, double roughness_m,
                       double frictionFactor, double z) const {
    return CalcGasPipePressureDropFromStart_Bar(equation, zModel, stdTemperature_K, stdPressure_Pa_a, efficiencyE,
                                                start_bar_g, flow_kgs, atmosphere_bar_a, length_m, diameter_m,
                                                roughness_m, frictionFactor, fluid.density_kgs_m3, fluid.pressure_bar_g,
                                                kReferenceAtmosphere_bar_a, fluid.degrees_K, fluid.centipoise, z);
  }
  double DropFromEnd(double end_bar_g, double flow_kgs, double length_m, double diameter_m, double roughness_m,
                     double frictionFactor, double z) const {
    return CalcGasPipePressureDropFromEnd_Bar(equation, zModel, stdTemperature_K, stdPressure_Pa_a, efficiencyE,
                                              end_bar_g, flow_kgs, atmosphere_bar_a, length_m, diameter_m, roughness_m,
                                              frictionFactor, fluid.density_kgs_m3, fluid.pressure_bar_g,
                                              kReferenceAtmosphere_bar_a, fluid.degrees_K, fluid.centipoise, z);
  }
  // A K-factor loss in m of the fluid at its reference density, signed by the flow.
  double KLoss_mHd(double flow_kgs, double diameter_m, double k, double z, double pressure_bar_g) const {
    // The formula's result is used as a magnitude; the flow then gives it its sign, so a loss of 3
    // m at a flow of -2 kg/s becomes -3 m.
    const double loss =
        CalcGasKLoss_mHd_Fluid(flow_kgs, diameter_m, k, fluid.density_kgs_m3, fluid.pressure_bar_g,
                               kReferenceAtmosphere_bar_a, fluid.degrees_K, z, pressure_bar_g, atmosphere_bar_a);
    return WithFlowSign(loss, flow_kgs);
  }
};

// A result that cannot be shown (a failed division deep in a formula) is
// held at 0 rather than shown as "nan" or "inf"; LossesNotNumbers says so.
void HoldFinite(double& value) {
  if (!IsFiniteValue(value)) value = 0;
}

}  // namespace

// The sum is given whether or not the fittings take part in the calculation; the loss calculations
// ask IsFittingsInCalc themselves.
double TPipe::CalcTotalKFittings() const { return FittingSet.CalculateTotal_KValue(); }

// Gives the loss of a fixed-loss component in a pipe at rest, for which CalcPipeInfo reports a
// component loss of 0. Any other component type, or a pipe with flow, gives 0.
double TPipe::FixedLossAtNoFlow_mHd_Fluid(double FluidDensity_kgs_m3) const {
  if (!IsComponentPressureInCalc()) return 0;
  const TComponentPressure& held = *std::as_const(ComponentPressure);
  const double velocity_ms = CalcVelocity_ms(FlowUncompressed_m3s, InnerDiameter_m, 1.0);
  // The comparison is written as a negated "at most" so that a velocity that is not a number also
  // ends here with 0.
  if (held.PressureType != TPressureType::ComponentPressureFixed || !(std::fabs(velocity_ms) <= kNoFlowVelocity_ms)) {
    return 0;
  }
  // The loss is asked of a local component filled from the held one, so the calculation is not run
  // on the pipe's own object.
  TComponentPressure component;
  component.CopyComponentPressure(held);
  // The loss follows the sign of the flow, and is taken along the pipe at none.
  const double loss = std::fabs(component.calcLoss_mHd_Fluid(0, FluidDensity_kgs_m3, InnerDiameter_m));
  return FlowUncompressed_m3s < 0 ? -loss : loss;
}

// Turns the K sums into the pipe length that would lose as much, from K = f * L / D, hence L = K *
// D / f. With K = 2, a bore of 0.1 m and f = 0.02 this gives 10 m. It uses the FrictionFactor held
// at the time of the call, so that must be set first.
void TPipe::SetEquivPipeLengthForFittings_m() {
  equivPipeLengthForFittings_m = 0;
  equivPipeLengthForEntryFittings_m = 0;
  equivPipeLengthForExitFittings_m = 0;
  // The lengths are zeroed before this test, so leaving here drops those of an earlier call. The
  // negated comparison also stops a friction factor that is not a number, and 0 never becomes a
  // divisor.
  if (!(FrictionFactor > 0) || !IsFittingsInCalc()) return;
  equivPipeLengthForFittings_m = FittingSet.CalculateTotal_KValue() * InnerDiameter_m / FrictionFactor;
  equivPipeLengthForEntryFittings_m = FittingSet.CalculateEntryFittingsKValue() * InnerDiameter_m / FrictionFactor;
  equivPipeLengthForExitFittings_m = FittingSet.CalculateExitFittingsKValue() * InnerDiameter_m / FrictionFactor;
}

// Works as for the fittings, L = K * D / f, with the component's K taken for this bore. Components
// without a flow coefficient keep a length of 0, and their loss is worked out directly in
// CalcPipeInfo.
void TPipe::SetEquivPipeLengthForComponentCvKvSprinklerK() {
  equivPipeLengthForComponentCvKvSprinklerK = 0;
  if (!(FrictionFactor > 0) || !IsComponentPressureInCalc()) return;
  const TComponentPressure& component = *std::as_const(ComponentPressure);
  if (!IsFlowCoefficientComponent(component.PressureType)) return;
  equivPipeLengthForComponentCvKvSprinklerK =
      component.CoefficientK(InnerDiameter_m) * InnerDiameter_m / FrictionFactor;
}

// Works out the velocity, picks one of three cases (diverged, at rest, flowing), and in the last
// one of three loss methods. Pump and elevation are then added for all cases, and results that are
// not finite are replaced. FlowUncompressed_m3s must hold the solved flow, and for
// CompressibleNodeAdjust the equivalent lengths must have been set beforehand, as they are read
// here and not worked out.
void TPipe::CalcPipeInfo(const TFluid& The_Fluid, TUnit CurrentUnitOfLength, TMethodOfSolution TheMethodOfSolution,
                         TMethodOfCalculationCompressible TheMethodOfCalculationCompressible,
                         double GasModel_Std_Temp_degrees_k, double GasModel_Std_Pressure_Pa_a,
                         double PipelineEfficiencyE, TZCompressibilityModel ZCompressibilityModel,
                         double ZCompressibilityFactorValue, double StartNodeElevation_m, double EndNodeElevation_m,
                         double StartNodePressure_bar_g, double EndNodePressure_bar_g, double Atmosphere_Bar_a) {
  // The values are matched to the members by position. Several neighbours are plain doubles, so a
  // changed order on either side would still compile and give wrong results.
  const TGasPipeContext gas{The_Fluid,
                            TheMethodOfCalculationCompressible,
                            ZCompressibilityModel,
                            ZCompressibilityFactorValue,
                            GasModel_Std_Temp_degrees_k,
                            GasModel_Std_Pressure_Pa_a,
                            PipelineEfficiencyE,
                            Atmosphere_Bar_a};
  const double density = The_Fluid.density_kgs_m3;
  const double viscosity_cP = The_Fluid.centipoise;
  const bool compressible = IsCompressibleMethod(TheMethodOfSolution);
  // Mass flow is the same at both ends of the pipe while a gas's volume flow is not. The local
  // velocities are therefore derived from it: 1.2 kg/s at a density of 12 kg/m3 is 0.1 m3/s.
  const double mass_kgs = FlowUncompressed_m3s * density;

  CompressedFlowFactor = 1.0;
  // The elevation change at the end uses whatever value z was last given: 1 for a liquid or a
  // diverged solution, otherwise the factor at the point the chosen branch took it.
  double z = 1.0;
  VelocityGuess_ms = CalcVelocity_ms(FlowGuessUncompressed_m3s, InnerDiameter_m, 1.0);
  Velocity_ms = CalcVelocity_ms(FlowUncompressed_m3s, InnerDiameter_m, 1.0);

  // A velocity that is not a number fails both this test and the next and runs through the full
  // calculation; the checks at the end then set LossesNotNumbers.
  if (std::fabs(Velocity_ms) > kTooLargeVelocity_ms) {
    // A diverged solution: only the huge friction loss is shown, no loss of
    // an earlier call is left standing beside it.
    ReynoldsNumber = 0;
    // With a factor of 0 the equivalent-length methods give 0 when called after this.
    FrictionFactor = 0;
    FlowType = kFlowTypeTooLarge;
    PipeFrictionLoss_mHd_Fluid = kTooLargeLoss_mHd;
    PipeFrictionLoss_mHd_Fluid_per100 = 0;
    FittingsLoss_mHd_Fluid = 0;
    EntryFittingsLoss_mHd_Fluid = 0;
    ExitFittingsLoss_mHd_Fluid = 0;
    ComponentPressureLoss_mHd_Fluid = 0;
    TotalPressureLossWithoutElevationChange_mHd = kTooLargeLoss_mHd;
  } else if (std::fabs(Velocity_ms) <= kNoFlowVelocity_ms) {
    // A Reynolds number of 1 in the laminar rule 64 / Re gives a factor of 64. Being above 0, it
    // keeps the equivalent-length methods working for a pipe at rest.
    ReynoldsNumber = 1;
    FrictionFactor = 64 / ReynoldsNumber;
    FlowType = kFlowTypeNone;
    PipeFrictionLoss_mHd_Fluid = 0;
    PipeFrictionLoss_mHd_Fluid_per100 = 0;
    FittingsLoss_mHd_Fluid = 0;
    EntryFittingsLoss_mHd_Fluid = 0;
    ExitFittingsLoss_mHd_Fluid = 0;
    // A fixed-loss component also shows 0 here; FixedLossAtNoFlow_mHd_Fluid is what gives its loss
    // at rest.
    ComponentPressureLoss_mHd_Fluid = 0;
    Pump_mHd_Fluid = 0;
    TotalPressureLossWithoutElevationChange_mHd = 0;
    // No loss needs the factor here, but the elevation change worked out below does.
    if (compressible) z = gas.Z(StartNodePressure_bar_g);
  } else {
    // Factors. A gas's Reynolds number is taken at the start of the pipe.
    double startVelocity_ms = 0;
    double endVelocity_ms = 0;
    if (!compressible) {
      ReynoldsNumber = CalcReynoldsNumber(Velocity_ms, InnerDiameter_m, viscosity_cP, density, 1.0);
      FrictionFactor = CalcFrictionFactor(ReynoldsNumber, InnerDiameter_m, InnerRoughness_m);
    } else {
      const double z1 = gas.Z(StartNodePressure_bar_g);
      const double density1 = gas.Density(StartNodePressure_bar_g, z1);
      // The density guard avoids a division by 0 when the gas formula gives no usable density.
      startVelocity_ms = density1 > 0 ? CalcVelocity_ms(mass_kgs / density1, InnerDiameter_m, 1.0) : 0;
      ReynoldsNumber = CalcReynoldsNumber(startVelocity_ms, InnerDiameter_m, viscosity_cP, density1, 1.0);
      const double z2 = gas.Z(EndNodePressure_bar_g);
      const double density2 = gas.Density(EndNodePressure_bar_g, z2);
      endVelocity_ms = density2 > 0 ? CalcVelocity_ms(mass_kgs / density2, InnerDiameter_m, 1.0) : 0;
      // CompressibleNodeAdjust goes on with this end-of-pipe factor; CompressibleFlowAdjust
      // replaces it with the one at the start.
      z = z2;
      if (TheMethodOfCalculationCompressible == TMethodOfCalculationCompressible::AGAIsothermalFlowEquation) {
        // The AGA equation yields the transmission factor first and the friction factor follows
        // from it. The other equations go the opposite way, F = 2 / sqrt(f), so f = 0.04 gives F =
        // 10.
        TransmissionFactor =
            CalcAGATransmissionFactor(InnerDiameter_m, InnerRoughness_m, ReynoldsNumber, PipelineEfficiencyE);
        FrictionFactor = TransmissionFactorToFrictionFactor(TransmissionFactor);
      } else {
        FrictionFactor = CalcFrictionFactor(ReynoldsNumber, InnerDiameter_m, InnerRoughness_m);
        TransmissionFactor = FrictionFactor > 0 ? 2 / std::sqrt(FrictionFactor) : 0;
      }
    }
    // Cut to the length the FlowType field may hold.
    FlowType = CutToCapacity(GetFlowRegimeString(ReynoldsNumber), kFlowTypeCapacity);

    // The branches below set these two only when fittings or a component take part, so without the
    // reset an earlier call's losses would remain.
    FittingsLoss_mHd_Fluid = 0;
    ComponentPressureLoss_mHd_Fluid = 0;
    const bool fittings = IsFittingsInCalc();
    const bool component = IsComponentPressureInCalc();
    const double entryK = fittings ? FittingSet.CalculateEntryFittingsKValue() : 0;
    const double exitK = fittings ? FittingSet.CalculateExitFittingsKValue() : 0;

    if (TheMethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust) {
      // The fittings and a flow-coefficient component are taken as pipe
      // lengths with the pipe's friction factor; the drop over the whole
      // length is then shared out.
      const double ownLength_m = Length_m;
      const bool coefficientComponent =
          component && IsFlowCoefficientComponent(std::as_const(ComponentPressure)->PressureType);
      // Example: 100 m of pipe, 10 m for the fittings and 5 m for the component make 115 m. A drop
      // of 23 m over it is shared as 20 m, 2 m and 1 m.
      double length_m = ownLength_m;
      if (fittings) length_m += equivPipeLengthForFittings_m;
      // The added lengths are those the two equivalent-length methods last left; they are not
      // renewed with the friction factor found above.
      if (coefficientComponent) length_m += equivPipeLengthForComponentCvKvSprinklerK;

      const double pumpHead_bar = IsPumpInCalc() ? Pump->calcPumpHead_Bar(mass_kgs, density) : 0;
      // Needed already here, because the end pressure below has to be corrected for height before
      // the drop is worked out.
      PressureLossDueToElevationChange_Bar = CalcElevationPressureChange_Bar(
          TheMethodOfSolution, StartNodeElevation_m, EndNodeElevation_m, StartNodePressure_bar_g, EndNodePressure_bar_g,
          Atmosphere_Bar_a, density, The_Fluid.pressure_bar_g, kReferenceAtmosphere_bar_a, The_Fluid.degrees_K, z);
      // Pump head and height are moved into the two pressures, which leaves the drop between them
      // to flow losses. Start 10 bar with a pump of 2 bar gives p1 = 12; end 9 bar with 0.5 bar of
      // height gives p2 = 9.5.
      const double p1 = StartNodePressure_bar_g + pumpHead_bar;
      const double p2 = EndNodePressure_bar_g + PressureLossDueToElevationChange_Bar;
      // With a pump or a BPV control in the pipe the drop is worked back from the end pressure,
      // otherwise forward from the start pressure.
      const bool fromEnd = IsPumpInCalc() || (IsFlowControlInCalc() && FlowControl.ControlType == TControlType::BPV);
      const double drop_bar =
          fromEnd ? gas.DropFromEnd(p2, mass_kgs, length_m, InnerDiameter_m, InnerRoughness_m, FrictionFactor, z)
                  : gas.DropFromStart(p1, mass_kgs, length_m, InnerDiameter_m, InnerRoughness_m, FrictionFactor, z);
      // Up to the scaling further down, this holds the drop over the whole lengthened pipe, not
      // the pipe's own friction loss.
      PipeFrictionLoss_mHd_Fluid = gas.BarToHead(drop_bar);

      EntryFittingsLoss_mHd_Fluid = 0;
      ExitFittingsLoss_mHd_Fluid = 0;
      if (fittings) {
        const double fittingsLoss = Share(equivPipeLengthForFittings_m, length_m) * PipeFrictionLoss_mHd_Fluid;
        FittingsLoss_mHd_Fluid = fittingsLoss;
        // Entry and exit share the fittings loss by their K sums, each
        // weighted by the velocity head at its end of the pipe.
        const double entryHead = startVelocity_ms * startVelocity_ms / kTwoGravity_ms2;
        const double exitHead = endVelocity_ms * endVelocity_ms / kTwoGravity_ms2;
        double entryWeight = 1;
        double exitWeight = 1;
        if (entryK + exitK > 0 && entryHead + exitHead > 0) {
          // With K sums of 1 and 3 and velocity heads of 4 and 12, the weights are 0.25 * 0.25 =
          // 0.0625 and 0.75 * 0.75 = 0.5625; entry then takes a tenth of the loss and exit nine
          // tenths.
          entryWeight = entryK / (entryK + exitK) * entryHead / (entryHead + exitHead);
          exitWeight = exitK / (entryK + exitK) * exitHead / (entryHead + exitHead);
        }
        // Both products can be 0 although the sums are not, for instance when the only K is at an
        // end without velocity. Equal weights then halve the loss and avoid dividing by 0.
        if (!(entryWeight + exitWeight > 0)) {
          entryWeight = 1;
          exitWeight = 1;
        }
        // Dividing by the sum of the weights makes the two parts add up to the fittings loss
        // again.
        EntryFittingsLoss_mHd_Fluid = entryWeight / (entryWeight + exitWeight) * fittingsLoss;
        ExitFittingsLoss_mHd_Fluid = exitWeight / (entryWeight + exitWeight) * fittingsLoss;
      }

      if (component) {
        TComponentPressure& item = *ComponentPressure;
        // Only a flow-coefficient component is part of the lengthened pipe and takes a share of
        // its drop. The loss of the other types is worked out separately and comes on top in the
        // total.
        if (IsFlowCoefficientComponent(item.PressureType)) {
          ComponentPressureLoss_mHd_Fluid =
              Share(equivPipeLengthForComponentCvKvSprinklerK, length_m) * PipeFrictionLoss_mHd_Fluid;
        } else if (item.PressureType == TPressureType::ComponentPressureOrifice) {
          // An auto-sized plate was solved as a control valve at its set flow.
          const double loss_bar = item.Orifice.AutoSize ? FlowControlLoss_Bar
                                                        : item.calcLossCompressible_Bar(
                                                              mass_kgs, gas.Density(p2, z), p2, The_Fluid.degrees_K,
                                                              Atmosphere_Bar_a, InnerDiameter_m);
          ComponentPressureLoss_mHd_Fluid = gas.BarToHead(loss_bar);
        } else {
          ComponentPressureLoss_mHd_Fluid = item.calcLoss_mHd_Fluid(mass_kgs, density, InnerDiameter_m);
        }
      }

      // Has to come after the fittings and component shares, which are fractions of the unscaled
      // drop.
      PipeFrictionLoss_mHd_Fluid = Share(ownLength_m, length_m) * PipeFrictionLoss_mHd_Fluid;
      TotalPressureLossWithoutElevationChange_mHd =
          PipeFrictionLoss_mHd_Fluid + FittingsLoss_mHd_Fluid + ComponentPressureLoss_mHd_Fluid;
    } else if (TheMethodOfSolution == TMethodOfSolution::CompressibleFlowAdjust) {
      // Along the pipe: entry fittings, the pipe, the component, exit fittings,
      // each at the pressure reached before it.
      z = gas.Z(StartNodePressure_bar_g);
      EntryFittingsLoss_mHd_Fluid = 0;
      ExitFittingsLoss_mHd_Fluid = 0;
      double entryLoss_bar = 0;
      if (fittings) {
        EntryFittingsLoss_mHd_Fluid = gas.KLoss_mHd(mass_kgs, InnerDiameter_m, entryK, z, StartNodePressure_bar_g);
        // The loss is needed in bar as well, to lower the pressure at which the pipe itself
        // begins.
        entryLoss_bar = gas.HeadToBar(EntryFittingsLoss_mHd_Fluid);
      }
      double total = EntryFittingsLoss_mHd_Fluid;

      const double pumpHead_bar = IsPumpInCalc() ? Pump->calcPumpHead_Bar(mass_kgs, density) : 0;
      // Start 10 bar, an entry loss of 0.2 and a pump of 2 bar give p1 = 11.8 bar. A pipe drop of
      // 1.5 and a component loss of 0.3 then leave 10 bar before the exit fittings.
      const double p1 = StartNodePressure_bar_g - entryLoss_bar + pumpHead_bar;
      const double drop_bar =
          gas.DropFromStart(p1, mass_kgs, Length_m, InnerDiameter_m, InnerRoughness_m, FrictionFactor, z);
      PipeFrictionLoss_mHd_Fluid = gas.BarToHead(drop_bar);
      total += PipeFrictionLoss_mHd_Fluid;

      double componentLoss_bar = 0;
      if (component) {
        // Flow-coefficient components come through here too: this method uses the pipe's own
        // length and no equivalent lengths.
        ComponentPressureLoss_mHd_Fluid = ComponentPressure->calcLoss_mHd_Fluid(mass_kgs, density, InnerDiameter_m);
        componentLoss_bar = gas.HeadToBar(ComponentPressureLoss_mHd_Fluid);
      }
      total += ComponentPressureLoss_mHd_Fluid;

      if (fittings) {
        const double exitPressure_bar_g = p1 - (drop_bar + componentLoss_bar);
        // The factor is taken afresh because the pressure has fallen since the start; the
        // elevation change below then uses this value as well.
        z = gas.Z(exitPressure_bar_g);
        ExitFittingsLoss_mHd_Fluid = gas.KLoss_mHd(mass_kgs, InnerDiameter_m, exitK, z, exitPressure_bar_g);
        total += ExitFittingsLoss_mHd_Fluid;
        FittingsLoss_mHd_Fluid = EntryFittingsLoss_mHd_Fluid + ExitFittingsLoss_mHd_Fluid;
      }
      TotalPressureLossWithoutElevationChange_mHd = total;
    } else {
      // For a liquid one velocity holds for the whole pipe, so the losses do not depend on the
      // pressures and can be worked out in any order.
      PipeFrictionLoss_mHd_Fluid = CalcFrictionLoss_mHd_Fluid(FrictionFactor, Length_m, InnerDiameter_m, Velocity_ms);
      EntryFittingsLoss_mHd_Fluid = 0;
      ExitFittingsLoss_mHd_Fluid = 0;
      if (fittings) {
        FittingsLoss_mHd_Fluid = CalcKLoss_mHd_Fluid(FittingSet.CalculateTotal_KValue(), Velocity_ms);
        EntryFittingsLoss_mHd_Fluid = CalcKLoss_mHd_Fluid(entryK, Velocity_ms);
        ExitFittingsLoss_mHd_Fluid = CalcKLoss_mHd_Fluid(exitK, Velocity_ms);
      }
      if (component) {
        ComponentPressureLoss_mHd_Fluid = ComponentPressure->calcLoss_mHd_Fluid(mass_kgs, density, InnerDiameter_m);
      }
      TotalPressureLossWithoutElevationChange_mHd =
          PipeFrictionLoss_mHd_Fluid + FittingsLoss_mHd_Fluid + ComponentPressureLoss_mHd_Fluid;
    }

    PipeFrictionLoss_mHd_Fluid_per100 = 0;
    if (Length_m != 0) {
      // Only the length is converted, the loss stays in metres of head. A loss of 2 m over 50 m is
      // 4 per 100 m, or about 1.22 per 100 ft with feet as the unit.
      const double shownLength = ConvertUnit(unt_m, CurrentUnitOfLength, Length_m);
      PipeFrictionLoss_mHd_Fluid_per100 = Share(PipeFrictionLoss_mHd_Fluid, shownLength) * 100;
    }
  }

  // Every pipe, whatever its flow.
  FlowControlLoss_Bar = 0;
  Pump_mHd_Fluid = 0;
  PumpNPSHr_mHd_Fluid = 0;
  // This also runs for a pipe at rest, so the head a pump gives at no flow is still counted.
  if (IsPumpInCalc()) {
    // A head gained, so it counts against the losses.
    Pump_mHd_Fluid = Pump->calcPumpHead_mHd_Fluid(FlowUncompressed_m3s, density);
    PumpNPSHr_mHd_Fluid = Pump->calcPumpNPSHr_mHd_Fluid(FlowUncompressed_m3s, density);
    // The total can turn negative: losses of 5 m against a pump head of 20 m leave -15 m, a net
    // gain along the pipe.
    TotalPressureLossWithoutElevationChange_mHd -= Pump_mHd_Fluid;
  }
  PressureLossDueToElevationChange_Bar = CalcElevationPressureChange_Bar(
      TheMethodOfSolution, StartNodeElevation_m, EndNodeElevation_m, StartNodePressure_bar_g, EndNodePressure_bar_g,
      Atmosphere_Bar_a, density, The_Fluid.pressure_bar_g, kReferenceAtmosphere_bar_a, The_Fluid.degrees_K, z);
  // A positive elevation term counts as a loss, in line with its being added to the end pressure
  // above.
  TotalPressureLossWithElevationChange_Bar =
      gas.HeadToBar(TotalPressureLossWithoutElevationChange_mHd) + PressureLossDueToElevationChange_Bar;

  // This assignment must precede the loop, which only ever raises the flag; placed after it, it
  // could wipe out what the loop found.
  LossesNotNumbers = !LossTermsAreNumbers();
  for (double* result : {&VelocityGuess_ms, &Velocity_ms, &ReynoldsNumber, &FrictionFactor, &TransmissionFactor,
                         &PipeFrictionLoss_mHd_Fluid, &PipeFrictionLoss_mHd_Fluid_per100, &FittingsLoss_mHd_Fluid,
                         &EntryFittingsLoss_mHd_Fluid, &ExitFittingsLoss_mHd_Fluid, &ComponentPressureLoss_mHd_Fluid,
                         &Pump_mHd_Fluid, &PumpNPSHr_mHd_Fluid, &TotalPressureLossWithoutElevationChange_mHd,
                         &PressureLossDueToElevationChange_Bar, &TotalPressureLossWithElevationChange_Bar}) {
    // The test has to come before the value is held, as a replaced value is 0 and no longer shows
    // that the result failed.
    if (!IsFiniteValue(*result)) LossesNotNumbers = true;
    HoldFinite(*result);
  }
}

// What the losses are worked out from, before any formula holds a failure
// at its guard value: the velocity of the flow in the bore, the fittings' K
// sum and the K of a flow-coefficient component.
bool TPipe::LossTermsAreNumbers() const {
  // Without a bore above 0 there is no velocity to judge, so the test is skipped. A bore so small
  // that its area rounds to 0 is caught, because the quotient is then not finite.
  if (InnerDiameter_m > 0 && !IsFiniteValue(FlowUncompressed_m3s / Area_m2(InnerDiameter_m))) {
    return false;
  }
  // Fittings left out of the calculation are not judged, since their K sum does not enter the
  // losses.
  if (IsFittingsInCalc() && !IsFiniteValue(FittingSet.CalculateTotal_KValue())) return false;
  if (IsComponentPressureInCalc()) {
    const TComponentPressure& component = *std::as_const(ComponentPressure);
    // CoefficientK is asked only of the types it is used for in the equivalent length; the other
    // components pass without a check here, and their loss is tested with the results in
    // CalcPipeInfo.
    if (IsFlowCoefficientComponent(component.PressureType) && !IsFiniteValue(component.CoefficientK(InnerDiameter_m))) {
      return false;
    }
  }
  return true;
}

}  // namespace corvane
