// A standard gas flow a person entered stands for a mass flow under the
// system's standard conditions. Other standard conditions re-express it as
// the same mass flow, to the bit: a joint's demands, a control valve's set
// flow and an orifice's sizing flow, through the bookkeeping of later solves;
// and what the configuration dialog enters under its own conditions before
// its OK is held as the same mass flow under the system's.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "network/network.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::NaturalGas;
using testing::TNetworkBuilder;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

constexpr TGasFlowTemperaturePressureModel kModels[] = {
    std_0degC_100000Pa,  std_0degC_101325Pa,    std_15degC_101325Pa,  std_20degC_101325Pa,
    std_25degC_101325Pa, std_60degF_14pt696Psi, std_68degF_14pt696Psi};

// The reference temperatures and pressures (bar a) of the conditions.
double ReferenceKelvin(TGasFlowTemperaturePressureModel model) {
  double kelvin = 0.0;
  double pascal = 0.0;
  GetGasModelStdConditions(model, kelvin, pascal);
  return kelvin;
}

// A gas line: a joint discharging, a control valve and an orifice sizing
// for a flow, each entered as a standard gas flow under `model`.
struct TGasSystem {
  explicit TGasSystem(TGasFlowTemperaturePressureModel model, double flow_SCMH) {
    n.ConfigOptions.GasFlowTemperaturePressureModel = model;
    TNetworkBuilder b(n);
    b.SetFluid(1, NaturalGas());
    const int tank = b.Tank(0, 0, 5.0);
    Joint = b.Joint(200, 0);
    const int end = b.EndPressure(400, 0, 3.0);
    ValvePipe = b.Pipe(tank, Joint, 1000.0, 0.1);
    OrificePipe = b.Pipe(Joint, end, 1000.0, 0.1);
    TNode& joint = n.GetNode(Joint);
    joint.JointDemandUseFlowType = TFlowType::GasFlow;
    joint.JointDischarge_SCMH = flow_SCMH;
    joint.JointSupply_SCMH = flow_SCMH / 4;
    TPipe& valvePipe = n.GetPipe(ValvePipe);
    valvePipe.FlowControlCount = 1;
    valvePipe.FlowControl.ControlType = TControlType::FCV;
    valvePipe.FlowControl.FlowControlFlowType = TFlowType::GasFlow;
    valvePipe.FlowControl.FlowControl_SCMH = flow_SCMH * 2;
    TPipe& orificePipe = n.GetPipe(OrificePipe);
    orificePipe.ComponentPressureCount = 1;
    TComponentPressure& component = *orificePipe.ComponentPressure;
    component.PressureType = TPressureType::ComponentPressureOrifice;
    component.Orifice.AutoSize = true;
    component.Orifice.AutoFlowType = TFlowType::GasFlow;
    component.Orifice.AutoFlow_SCMH = flow_SCMH * 8;
    Bookkeeping();
  }

  // What a solve does first, and what the component dialog does to an
  // orifice's sizing flow: the equivalents derived from the kinds entered.
  void Bookkeeping() {
    n.SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
    n.SetAllFlowControlEquivalentMassFlowRates();
    Orifice().SetAllAutoFlowVolumetricMassAndGasFlowsEquivalent(n.ZoneFluid(1), n.ConfigOptions.Atmosphere_bar_a,
                                                                n.ConfigOptions.GasFlowTemperaturePressureModel);
  }
  TOrifice& Orifice() { return n.GetPipe(OrificePipe).ComponentPressure->Orifice; }
  // Every mass and volume flow held, and the mass flow the solve takes for
  // each demand.
  std::vector<std::uint64_t> MassBits() {
    const TNode& joint = n.GetNode(Joint);
    const TFlowControl& valve = n.GetPipe(ValvePipe).FlowControl;
    const TConfigOptions& o = n.ConfigOptions;
    return {Bits(joint.JointSupply_kgs),
            Bits(joint.JointDischarge_kgs),
            Bits(joint.JointSupply_m3s),
            Bits(joint.JointDischarge_m3s),
            Bits(joint.GetJointDischarge_kgs(n.ZoneFluid(1), o.Atmosphere_bar_a, o.GasFlowTemperaturePressureModel)),
            Bits(valve.FlowControl_kgs),
            Bits(valve.FlowControl_m3s),
            Bits(Orifice().AutoFlow_kgs),
            Bits(Orifice().AutoFlow_m3s)};
  }
  std::vector<double> StandardFlows() {
    return {n.GetNode(Joint).JointSupply_SCMH, n.GetNode(Joint).JointDischarge_SCMH,
            n.GetPipe(ValvePipe).FlowControl.FlowControl_SCMH, Orifice().AutoFlow_SCMH};
  }
  void ChangeConditions(TGasFlowTemperaturePressureModel model) {
    const TGasFlowTemperaturePressureModel previous = n.ConfigOptions.GasFlowTemperaturePressureModel;
    n.ConfigOptions.GasFlowTemperaturePressureModel = model;
    n.ReexpressGasFlowsFrom(previous);
  }

  TNetwork n;
  int Joint = 0;
  int ValvePipe = 0;
  int OrificePipe = 0;
};

struct ConditionsCase {
  TGasFlowTemperaturePressureModel from;
  TGasFlowTemperaturePressureModel to;
  double typed_SCMH;
};

void PrintTo(const ConditionsCase& c, std::ostream* os) {
  *os << GetGasFlowModelString(c.from) << " to " << GetGasFlowModelString(c.to) << ", " << c.typed_SCMH << " SCMH";
}

class GasFlowConditionsChange : public ::testing::TestWithParam<ConditionsCase> {};

// The gas of 0.68 kg/m³ at 15 °C and 0 bar g has the standard density
// 0.68 × 288.15 / T_ref at every reference (the reference pressure is the
// one its density is taken at): a standard flow becomes flow × T_to / T_from.
TEST_P(GasFlowConditionsChange, KeepsEveryMassFlowToTheBitAndGivesTheTypedFlowsBack) {
  const ConditionsCase& c = GetParam();
  TGasSystem system(c.from, c.typed_SCMH);
  const std::vector<double> typed = system.StandardFlows();
  const std::vector<std::uint64_t> mass = system.MassBits();

  system.ChangeConditions(c.to);
  EXPECT_EQ(system.MassBits(), mass);
  const double ratio = ReferenceKelvin(c.to) / ReferenceKelvin(c.from);
  const std::vector<double> changed = system.StandardFlows();
  for (std::size_t i = 0; i < typed.size(); ++i) EXPECT_NEAR(changed[i], typed[i] * ratio, typed[i] * 1e-14) << i;
  system.Bookkeeping();
  EXPECT_EQ(system.MassBits(), mass);

  system.ChangeConditions(c.from);
  EXPECT_EQ(system.MassBits(), mass);
  EXPECT_EQ(system.StandardFlows(), typed);
  system.Bookkeeping();
  EXPECT_EQ(system.MassBits(), mass);
}

std::vector<ConditionsCase> AllConditionPairs() {
  std::vector<ConditionsCase> cases;
  for (const double typed : {100.0, 37.5, 0.001, 1234.5678, 999999.0}) {
    for (const TGasFlowTemperaturePressureModel from : kModels) {
      for (const TGasFlowTemperaturePressureModel to : kModels) {
        if (from != to) cases.push_back({from, to, typed});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Pairs, GasFlowConditionsChange, ::testing::ValuesIn(AllConditionPairs()));

// A standard flow entered as a person types it (a third has no short text)
// keeps its mass flow to the bit through changes back and forth.
TEST(GasFlowConditions, AFlowOfManyDigitsKeepsItsMassFlow) {
  TGasSystem system(std_15degC_101325Pa, 100.0 / 3.0);
  const std::vector<std::uint64_t> mass = system.MassBits();
  for (int round = 0; round < 5; ++round) {
    for (const TGasFlowTemperaturePressureModel model : kModels) {
      system.ChangeConditions(model);
      system.Bookkeeping();
      EXPECT_EQ(system.MassBits(), mass) << GetGasFlowModelString(model);
    }
  }
}

// Conditions the gas gives no conversion under (a density of 0) leave the
// flows as they stand.
TEST(GasFlowConditions, AFlowWithoutConversionStaysAsItStands) {
  TGasSystem system(std_15degC_101325Pa, 100.0);
  system.n.ZoneFluid(1).density_kgs_m3 = 0.0;
  const std::vector<double> flows = system.StandardFlows();
  system.ChangeConditions(std_60degF_14pt696Psi);
  EXPECT_EQ(system.StandardFlows(), flows);
}

// The configuration dialog's demands typed under its own standard conditions
// (here its imperial preset's, 50 SCFM at 60 °F) before its OK: held under the
// system's as the same mass flow, shown by the dialog as typed, and the same
// 50 SCFM once the dialog's conditions become the system's.
TEST(GasFlowConditions, ADemandTypedUnderTheDialogsConditionsIsTheSameMassFlow) {
  TGasSystem system(std_15degC_101325Pa, 100.0);
  TNetwork& n = system.n;
  n.GetNode(system.Joint).SetName("J2");
  TConfigOptions dialog = n.ConfigOptions;
  dialog.SetImperialUnits();
  const TFluid& gas = n.ZoneFluid(1);
  const double mass = ConvertFlowUnit(unt_SCFM, unt_kg_sec, 50.0, gas.density_kgs_m3, gas.pressure_bar_g, gas.degrees_K,
                                      dialog.Atmosphere_bar_a, std_60degF_14pt696Psi);
  n.SetJointDemands(false, TFlowType::GasFlow, 50.0, {system.Joint}, dialog);
  const TNode& joint = n.GetNode(system.Joint);
  EXPECT_EQ(Bits(joint.JointDischarge_kgs), Bits(mass));
  EXPECT_EQ(FormatValue(6, joint.JointDischarge_SCMH), FormatValue(6, 50.0 * 60 * 0.028316846592 * 288.15 / 288.7055));
  EXPECT_EQ(n.ConfigNodeDescription(system.Joint, dialog, TFlowType::GasFlow),
            "J2, Joint, 0.000 ft, Demand In=14.7428 SCFM, Demand Out=50.0000 SCFM");
  system.Bookkeeping();
  EXPECT_EQ(Bits(joint.JointDischarge_kgs), Bits(mass));

  system.ChangeConditions(std_60degF_14pt696Psi);
  system.Bookkeeping();
  EXPECT_EQ(Bits(joint.JointDischarge_kgs), Bits(mass));
  EXPECT_EQ(FormatValue(9, ConvertFlowUnit(unt_SCMH, unt_SCFM, joint.JointDischarge_SCMH, gas.density_kgs_m3,
                                           gas.pressure_bar_g, gas.degrees_K, n.ConfigOptions.Atmosphere_bar_a,
                                           std_60degF_14pt696Psi)),
            "50.000000000");
}

// The default pipe's control valve and orifice entered under the dialog's
// standard conditions are copied onto a pipe as the same mass flows held
// under the system's.
TEST(GasFlowConditions, TheDefaultPipesSetFlowsCopiedUnderTheDialogsConditionsAreTheSameMassFlows) {
  TGasSystem system(std_15degC_101325Pa, 100.0);
  TNetwork& n = system.n;
  TConfigOptions dialog = n.ConfigOptions;
  dialog.SetImperialUnits();
  const TFluid& gas = n.ZoneFluid(1);
  TPipe defaultPipe;
  defaultPipe.FlowControlCount = 1;
  defaultPipe.FlowControl.ControlType = TControlType::FCV;
  defaultPipe.FlowControl.FlowControlFlowType = TFlowType::GasFlow;
  defaultPipe.FlowControl.FlowControl_SCMH = 30.0;
  defaultPipe.FlowControl.SetEquivalentFlowAndMassFlowRate(gas, dialog.Atmosphere_bar_a,
                                                           dialog.GasFlowTemperaturePressureModel);
  const double mass = defaultPipe.FlowControl.FlowControl_kgs;
  n.CopyDefaultPipeToPipes(TPipeCopyPart::ControlValve, defaultPipe, {system.OrificePipe}, &dialog);
  const TFlowControl& valve = n.GetPipe(system.OrificePipe).FlowControl;
  EXPECT_EQ(Bits(valve.FlowControl_kgs), Bits(mass));
  EXPECT_NEAR(valve.FlowControl_SCMH, 30.0 * 288.15 / 288.7055, 1e-12);
  n.SetAllFlowControlEquivalentMassFlowRates();
  EXPECT_EQ(Bits(valve.FlowControl_kgs), Bits(mass));
  // Under the system's own conditions the flow is copied as it stands.
  n.CopyDefaultPipeToPipes(TPipeCopyPart::ControlValve, defaultPipe, {system.ValvePipe}, &n.ConfigOptions);
  EXPECT_EQ(n.GetPipe(system.ValvePipe).FlowControl.FlowControl_SCMH, 30.0);
}

// The items of a system under one set of standard conditions appended as a
// paste appends them to a system under another: every pasted standard flow
// is the same mass flow in the same gas, and, pasted into a zone of another
// gas, the same standard flow re-expressed as the conditions' ratio gives it.
TEST(GasFlowConditions, ItemsPastedUnderOtherConditionsAreTheSameMassFlows) {
  for (const TGasFlowTemperaturePressureModel from : kModels) {
    for (const TGasFlowTemperaturePressureModel to : kModels) {
      TGasSystem source(from, 100.0);
      const std::vector<std::uint64_t> mass = source.MassBits();
      const std::vector<double> typed = source.StandardFlows();
      for (int id = source.n.GetNextNodeId(0); id > 0; id = source.n.GetNextNodeId(id))
        source.n.GetNode(id).Selected = true;
      for (const int id : source.n.ConfigPipeListIds()) source.n.GetPipe(id).Selected = true;

      TGasSystem target(to, 100.0);
      target.n.DeselectItems();
      target.n.AddOnNetworkSelection(source.n);
      target.n.ReexpressSelectedGasFlowsFrom(from);
      // The pasted joint and pipes follow the target's own.
      target.Joint += 3;
      target.ValvePipe += 2;
      target.OrificePipe += 2;
      EXPECT_EQ(target.MassBits(), mass) << GetGasFlowModelString(from) << " to " << GetGasFlowModelString(to);
      target.Bookkeeping();
      EXPECT_EQ(target.MassBits(), mass) << GetGasFlowModelString(from) << " to " << GetGasFlowModelString(to);
      // The target's own items are untouched.
      target.Joint -= 3;
      target.ValvePipe -= 2;
      target.OrificePipe -= 2;
      EXPECT_EQ(target.StandardFlows(), typed) << GetGasFlowModelString(to);

      // Into a zone of a gas twice as dense: the same standard flow.
      TGasSystem denser(to, 100.0);
      denser.n.ZoneFluid(1).density_kgs_m3 *= 2;
      denser.n.DeselectItems();
      denser.n.AddOnNetworkSelection(source.n);
      denser.n.ReexpressSelectedGasFlowsFrom(from);
      const TNode& joint = denser.n.GetNode(denser.Joint + 3);
      const double ratio = ReferenceKelvin(to) / ReferenceKelvin(from);
      EXPECT_NEAR(joint.JointDischarge_SCMH, typed[1] * ratio, typed[1] * 1e-14);
    }
  }
}

}  // namespace
}  // namespace corvane
