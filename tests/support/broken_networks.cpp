/*
 * Supplies networks that must be refused before a solve, each paired with the exact message and
 * the pipe or node it is reported against. A row's function fills an empty network, often by
 * building a valid line and then spoiling one thing in it, so that the expected refusal is the one
 * that answers. RefusalBeforeSolve runs the checks in their fixed order and hands back the
 * message. The rows depend on the ids and names that the line builders give out, because the
 * messages quote them.
 */
#include "support/broken_networks.h"

#include "engineering/seams.h"
#include "network/item_value_checks.h"
#include "support/network_builder.h"

namespace corvane::testing {
namespace {

TPipe& PipeOf(TNetwork& network, int id) { return network.GetPipe(id); }

// The orifice sits inside the pipe's pressure component, so its values count only once AddOrifice
// has put the component in use with the orifice type.
TOrifice& OrificeOf(TNetwork& network, int pipeId) { return network.GetPipe(pipeId).ComponentPressure->Orifice; }

// Zone 2 holds the same water as zone 1.
void AddSecondWaterZone(TNetwork& network) {
  // With equal water in both zones, the rows about pipes meeting at a node are refused for their
  // zone numbers and not for any difference in the fluid.
  TNetworkBuilder(network).SetFluid(2, network.ZoneFluid(1));
  network.FluidZones[2].InUse = true;
}

// The orifice goes on pipe 1 because the checks want a single pipe or a discharge node after it;
// here pipe 2 follows.
void BuildOrificeLine(TNetwork& network) {
  BuildValidLiquidLine(network);
  AddOrifice(network.GetPipe(1));
}

// The orifice line with the first orifice's edge form and geometry changed.
void BuildOrificeLineWith(TNetwork& network, TOrificeType type) {
  BuildOrificeLine(network);
  // This has to come after BuildOrificeLine, since AddOrifice sets the sharp-edged type and would
  // overwrite an earlier choice. The geometry of the chosen edge is left for the row to fill in.
  OrificeOf(network, 1).OrificeType = type;
}

// A curve pump in use on the pipe, named "Booster", at 1450 rpm: 50, 45 and
// 30 m at 0, 0.01 and 0.02 m³/s, 60 % and 70 % efficient at the last two.
TPump& AddCurvePump(TPipe& pipe) {
  TPump& pump = AddPump(pipe, TPumpType::PumpFixedSpeed);
  pump.Name = "Booster";
  pump.Speed_rpm = 1450;
  const double heads[] = {50, 45, 30};
  const double efficiencies[] = {0, 60, 70};
  // The points are appended in order of rising flow, and the rows then reach them from index 1:
  // Points[3] is the last one, with 0.02 m³/s, 30 m and 70 %.
  for (int i = 0; i < 3; ++i) pump.AddPumpCurvePointFlowm3s(0.01 * i, heads[i], efficiencies[i], -1, 998);
  return pump;
}

// Each row holds a name, the function that builds the network, the full message expected, and the
// ids of the pipe and the node concerned, 0 where there is none. Messages are compared as whole
// texts, so a changed name, unit or number of decimals in a check has to be followed here.
const std::vector<TBrokenNetwork> kBrokenNetworks = {
    {"not_enough_network", [](TNetwork& n) { TNetworkBuilder(n).Tank(100, 100); },
     "Not enough of Network defined to run calculations.", 0, 0},
    {"z_factor_out_of_range",
     [](TNetwork& n) {
       BuildValidGasLine(n);
       n.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::CustomZModel;
       // The factor lies above the upper limit of 1.5. It is set together with the custom model,
       // under which the factor is the user's own entry.
       n.ConfigOptions.ZCompressibilityFactor = 2.0;
     },
     "Invalid value for Z Compressibility Factor\r\rZ Compressibility Factor = 2.00\r\rValid range for Z is 0.5 to "
     "1.5",
     0, 0},
    {"zero_length_pipe",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // Zero has a message of its own, apart from the one for negative lengths in the next row.
       PipeOf(n, 2).Length_m = 0;
     },
     "Pipe 2, P2, has zero length, which is not allowed.\r\rPlease remove this pipe or amend its length to a non-zero "
     "value.",
     2, 0},
    {"negative_length_pipe",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       PipeOf(n, 2).Length_m = -5;
     },
     "Pipe 2, P2, has a negative length (-5.0000 m), which is not allowed.\r\rPlease amend its length to a positive "
     "value.",
     2, 0},
    {"zero_inside_diameter",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       PipeOf(n, 2).InnerDiameter_m = 0;
     },
     "Pipe 2, P2, has an inside diameter of 0.0000 mm, which is not allowed.\r\rPlease amend its inside diameter to "
     "a value above zero.",
     2, 0},
    {"vanishing_inside_diameter",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // The diameter is above zero but would print as 0.0000 mm with four decimals, so the
       // message has to say "just above" to make sense.
       PipeOf(n, 1).InnerDiameter_m = 1e-300;
     },
     "Pipe 1, P1, has an inside diameter of just above 0.0000 mm, which is not allowed.\r\rPlease amend its inside "
     "diameter to "
     "a value above zero.",
     1, 0},
    {"closed_pipe_negative_inside_diameter",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // A closed pipe is held to the same rule as an open one. The builder call is an argument,
       // so the pipe exists before PipeOf looks it up, and -0.1 m is reported as -100 mm.
       PipeOf(n, TNetworkBuilder(n).ClosedPipe(2, 3, 10.0, -0.1)).SetName("P3");
     },
     "Pipe 3, P3, has an inside diameter of -100.0000 mm, which is not allowed.\r\rPlease amend its inside diameter "
     "to a value above zero.",
     3, 0},
    {"negative_roughness",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // The value is in metres and the message in millimetres: -0.0001 m becomes -0.1000 mm.
       PipeOf(n, 2).InnerRoughness_m = -0.0001;
     },
     "Pipe 2, P2, has a negative roughness (-0.1000 mm), which is not allowed.\r\rPlease amend its roughness to zero "
     "or a positive value.",
     2, 0},
    {"zone_fluid_without_viscosity",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       n.ZoneFluid(1).centipoise = 0;
     },
     "Fluid zone 1, Water, has a viscosity of 0.000000 centipoise, which is not allowed.\r\rPlease amend the fluid's "
     "viscosity to a value above zero.",
     1, 0},
    {"zone_fluid_below_absolute_zero",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       AddSecondWaterZone(n);
       // Pipe 2 moves into zone 2 so that the zone has a pipe using it; the row reports that pipe.
       PipeOf(n, 2).FluidZoneIndex = 2;
       // This must follow AddSecondWaterZone, which sets the whole fluid of zone 2. The message
       // converts to Celsius: -300 - 273.15 = -573.15.
       n.ZoneFluid(2).degrees_K = -300;
     },
     "Fluid zone 2, Water, has a temperature of -573.1500 °C, which is at or below absolute zero (0 K).\r\rPlease "
     "amend the fluid's temperature.",
     2, 0},
    {"zone_fluid_of_density_0",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       n.ZoneFluid(1).density_kgs_m3 = 0;
     },
     "Fluid zone 1, Water, has a density of 0.0000 kg/m³, which is not allowed.\r\rPlease amend the fluid's density "
     "to a value above zero.",
     1, 0},
    {"negative_vapour_pressure",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // The field is an absolute pressure, so zero is the lowest value that passes.
       n.ZoneFluid(1).vapourPressure_bar_a = -0.5;
     },
     "Fluid zone 1, Water, has a negative vapour pressure, which is not allowed.\r\rPlease amend the fluid's vapour "
     "pressure to zero or a positive absolute pressure.",
     1, 0},
    {"pipe_length_of_1e308",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // The value is finite and close to the largest double, so a test for infinity alone would
       // let it through. The message names the limit of 1000000 m and not the value.
       PipeOf(n, 1).Length_m = 1e308;
     },
     "Pipe 1, P1, has a length of 1000000.0000 m or more, which is not allowed.\r\rPlease amend its length to a value "
     "below 1000000.0000 m.",
     1, 0},
    {"negative_fitting_k",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       TFitting elbow;
       // The last argument is the K value, and the text before it is the description that the
       // message quotes.
       elbow.SetFittingData(100, 1, "Elb", "100", "4", "Elbow 90", -3);
       PipeOf(n, 2).FittingSet.AddFitting(elbow, 1, TFittingPosition::EntryFitting);
     },
     "Pipe 2, P2, has fitting 1, Elbow 90, with a K value of -3.0000, which is not allowed.\r\rPlease amend the "
     "fitting's K value to zero or a positive value.",
     2, 0},
    {"pump_efficiency_above_100_percent",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // Only the third point changes, from 70 % to 500 %. The flows still rise, so the order of
       // the points gives no reason to refuse.
       AddCurvePump(PipeOf(n, 1)).PumpPoints.Points[3].EfficiencyPercent = 500;
     },
     "Pipe 1, P1, has a pump, Booster, with an efficiency above 100% at curve point 3, which is not allowed.\r\rPlease "
     "amend the pump curve's efficiencies to 100% or less.",
     1, 0},
    {"pump_flows_falling",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // The third flow drops from 0.02 to 0.005 m³/s, below the 0.01 of the second point.
       AddCurvePump(PipeOf(n, 1)).PumpPoints.Points[3].Flow_m3s = 0.005;
     },
     "Pipe 1, P1, has a pump, Booster, whose curve flows do not increase from point 2 to point 3, which is not "
     "allowed.\r\rPlease enter the pump curve's points in order of increasing flow.",
     1, 0},
    {"cv_of_zero",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // AddComponent sets the type but no Cv, so the component keeps its initial value of zero,
       // which is the fault wanted here.
       AddComponent(PipeOf(n, 2), TPressureType::ComponentPressureCv);
     },
     "Pipe 2, P2, has a component, TCV-101, with a Cv of 0.0000, which is not allowed.\r\rPlease amend the "
     "component's Cv to a value above zero.",
     2, 0},
    {"negative_fixed_loss",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       AddComponent(PipeOf(n, 2), TPressureType::ComponentPressureFixed).FixedPressureLoss_mHd = -50;
     },
     "Pipe 2, P2, has a component, TCV-101, with a negative fixed loss, which is not allowed.\r\rPlease amend the "
     "component's fixed loss to zero or a positive value.",
     2, 0},
    {"loss_curve_of_no_points",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // SetLossCurve is left out on purpose of the case: the type asks for a curve while the
       // count of points is still 0, and at least 3 are needed.
       AddComponent(PipeOf(n, 2), TPressureType::ComponentPressureCurve);
     },
     "Pipe 2, P2, has a component, TCV-101, with a loss curve of 0 points, which is not allowed.\r\rA loss curve needs "
     "at least 3 points. Please enter the curve or choose another type of component.",
     2, 0},
    {"loss_curve_flows_falling",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       TComponentPressure& component = AddComponent(PipeOf(n, 2), TPressureType::ComponentPressureCurve);
       SetLossCurve(component);
       // Loss curve points are indexed from 0, unlike pump points, so Points[2] is the "point 3"
       // of the message. Its flow falls from 0.02 to 0.005 m³/s, below the 0.01 before it.
       component.CurvePoints.Points[2].Flow_m3s = 0.005;
     },
     "Pipe 2, P2, has a component, TCV-101, whose loss curve flows do not increase from point 2 to point 3, which is "
     "not allowed.\r\rPlease enter the loss curve's points in order of increasing flow.",
     2, 0},
    {"fcv_zero_flow",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       AddValve(PipeOf(n, 2), TControlType::FCV).FlowControl_m3s = 0;
     },
     "Pipe 2, P2, has a Flow Control Valve (FCV) with a set flow rate of zero, which is not allowed.\r\rPlease update "
     "the FCV flow rate to a non-zero value.",
     2, 0},
    {"gas_pump_and_component",
     [](TNetwork& n) {
       BuildValidGasLine(n);
       // BuildValidGasLine ends by choosing CompressibleNodeAdjust, so another method has to be
       // set after it, or it would be overwritten.
       n.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
       AddPump(PipeOf(n, 2), TPumpType::PumpFixedHead);
       // Together with the pump added above, a component count of 1 puts both items on pipe 2.
       PipeOf(n, 2).ComponentPressureCount = 1;
     },
     "Pipe 2, P2, includes both a Pump and a Component.\r\rFor gas systems, a single pipe may only include either a "
     "pump or a component.\r\rTo include both a Pump and a Component, split the pipe in to 2 pipes, and add the Pump "
     "and the Component on to separate pipes.",
     2, 0},
    {"prv_before_end_pressure",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // Pipe 2 ends at the end pressure E3, which is what the PRV check refuses. The flow of 0
       // does not matter here: the answer is about the node and not about a zero flow rate, as it
       // is for an FCV.
       AddValve(PipeOf(n, 2), TControlType::PRV).FlowControl_m3s = 0;
     },
     "Pipe 2, P2, contains a PRV.\r\rThe node immediately after a PRV cannot be a tank or end pressure.\r\rPlease "
     "remove the PRV or change the node after the PRV to be a join point node.",
     2, 0},
    {"bpv_after_tank",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // The mirror of the PRV row: pipe 1 starts at tank T1, and a BPV needs a join point before
       // it.
       AddValve(PipeOf(n, 1), TControlType::BPV).FlowControl_m3s = 0;
     },
     "Pipe 1, P1, contains a BPV.\r\rThe node immediately before a BPV cannot be a tank or end pressure.\r\rPlease "
     "remove the BPV or change the node before the BPV to be a join point node.",
     1, 0},
    {"adjoining_control_valves",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       // Both valves get a flow above zero, so that each is valid alone and only their meeting at
       // J2 is wrong.
       AddValve(PipeOf(n, 1), TControlType::FCV).FlowControl_m3s = 0.01;
       AddValve(PipeOf(n, 2), TControlType::FCV).FlowControl_m3s = 0.01;
     },
     "Pipe 1, P1, contains a control valve (FCV) and joins Pipe 2, P2, at Node 2, J2; Pipe 2 contains a control "
     "valve (FCV) too, which is not allowed.\r\rOne of the pipes joining to this pipe or from this pipe already "
     "contains a control valve.\r\rTo add a control valve to this pipe there must be no joining pipes that contain a "
     "control valve.\r\rPlease remove one of the two control valves, or put a pipe without a control valve between "
     "them.",
     1, 0},
    {"pump_impeller_beyond_its_range",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       TPump& pump = AddCurvePump(PipeOf(n, 1));
       // The base speed equals the running speed of 1450 rpm that AddCurvePump sets, so the
       // impeller diameter is the only value out of place: 0.999 m against a range of 0.16 to
       // 0.219 m.
       pump.BaseDataSpeed_rpm = 1450;
       pump.BaseDataImpellerDiameter_m = 0.2;
       pump.PumpImpellerDiameterMin_m = 0.16;
       pump.PumpImpellerDiameterMax_m = 0.219;
       pump.ImpellerDiameter_m = 0.999;
     },
     "Pipe 1, P1, has a pump, Booster, whose running impeller diameter lies outside its impeller range, which is not "
     "allowed.\r\rThe pump's running Impeller Diameter must be between the Min Impeller size and the Max Impeller "
     "size.\r\rRunning Impeller Diameter 999.000 mm; Min 160.000 mm, Max 219.000 mm.\r\rPlease amend the pump's "
     "speed and impeller data in the pump data dialog.",
     1, 0},
    {"compressor_head_in_fluid_head",
     [](TNetwork& n) {
       BuildValidGasLine(n);
       // False marks the heads as fluid head, which has no fixed meaning for a gas whose density
       // changes along the line.
       AddCurvePump(PipeOf(n, 2)).PumpPoints.SetHead_Stored_mH2O = false;
     },
     "Pipe 2, P2, contains a pump representing a compressor/blower.\r\rWhen calculating a system with Compressible "
     "Flow, the pump head units MUST be defined in terms of an absolute pressure unit (such as bar or psi) and cannot "
     "be defined in terms of relative pressure units such as fluid head (which would refer to a height of gas).\r\rThe "
     "pipe with the pump on will now be selected. \r\rPlease update the pump to specify the head data in absolute "
     "units of pressure (such as bar or psi).\r",
     2, 0},
    {"gas_component_loss_in_fluid_head",
     [](TNetwork& n) {
       BuildValidGasLine(n);
       PipeOf(n, 3).ComponentPressureCount = 1;
       PipeOf(n, 3).ComponentPressure->PressureType = TPressureType::ComponentPressureCurve;
       PipeOf(n, 3).ComponentPressure->SetPressureLoss_Stored_mH2O = false;
       // The curve gets its three valid points so that the units of the loss, and not a missing
       // curve, are the reason for the refusal.
       SetLossCurve(*PipeOf(n, 3).ComponentPressure);
     },
     "Pipe 3, P3, contains a component with pressure loss defined in fluid head.\r\rWhen calculating a system with "
     "Compressible Flow, the component pressure loss units MUST be defined in terms of an absolute pressure unit "
     "(such as bar or psi) and cannot be defined in terms of relative pressure units such as fluid head (which would "
     "refer to a height of gas).\r\rThe pipe with the component on will now be selected. \r\rPlease update the "
     "component to specify the pressure loss data in absolute units such as bar or psi.\r",
     3, 0},
    {"isolated_pipe",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       TNetworkBuilder b(n);
       const int j4 = b.Joint(100, 300, 0, "J4");
       const int j5 = b.Joint(300, 300, 0, "J5");
       // The new pipe joins two joints of its own and touches neither T1, J2 nor E3. The first
       // line stays complete, so the network as a whole still has its pressure references.
       PipeOf(n, b.Pipe(j4, j5)).SetName("P3");
     },
     "Pipe 3, P3, is isolated.\r\rIt is not connected to any other part of the system.\r\rPlease remove this pipe or "
     "connect it into the system.",
     3, 0},
    {"orifice_exit_fitting",
     [](TNetwork& n) {
       BuildOrificeLine(n);
       TFitting elbow;
       // The K value of 0.3 is valid. It is the exit position on a pipe with an orifice that is
       // refused.
       elbow.SetFittingData(100, 1, "Elbow", "100 mm", "4\"", "90 degree elbow", 0.3);
       PipeOf(n, 1).FittingSet.AddFitting(elbow, 1, TFittingPosition::ExitFitting);
     },
     "Pipe 1 contains an orifice component.\r\rExit fittings after the orifice at the end of the pipe are not "
     "permitted.\r\rNote: The orifice calculation is for flow directly through to the following pipe at its "
     "specified diameter.",
     1, 0},
    {"orifice_without_following_pipe",
     [](TNetwork& n) {
       TNetworkBuilder b(n);
       const int tank = b.Tank(100, 100);
       const int j2 = b.Joint(300, 100, 0, "J2");
       b.Pipe(tank, j2);
       // The line is built by hand because the valid one has a pipe after J2. Here J2 is a plain
       // joint with nothing beyond it, so neither a following pipe nor a discharge node is found.
       AddOrifice(PipeOf(n, 1));
     },
     "Pipe 1 contains an orifice component.\r\rThere is no pipe or discharge after the orifice.\r\rA pipe with an "
     "orifice component must be followed by a single pipe, or a discharge node (a Tank or End Pressure), since their "
     "properties are automatically used in the orifice pressure loss calculation.\r\r",
     1, 0},
    {"orifice_before_a_branch",
     [](TNetwork& n) {
       BuildOrificeLine(n);
       TNetworkBuilder b(n);
       // Node 2 is J2, where the orifice pipe ends. With this pipe added, two pipes leave it, and
       // there is no longer one following diameter to use.
       b.Pipe(2, b.EndPressure(300, 300));
     },
     "Pipe 1 contains an orifice component.\r\rThis pipe joins to multiple pipes.\r\rA pipe with an orifice component "
     "must be followed by a single pipe, or a discharge node (a Tank or End Pressure), since their properties are "
     "automatically used in the orifice pressure loss calculation.\r\r",
     1, 0},
    {"orifice_bore_zero",
     [](TNetwork& n) {
       BuildOrificeLine(n);
       // Auto-sizing is off, so the bore must be given and zero is refused.
       OrificeOf(n, 1).D0_m = 0;
     },
     "Pipe 1 contains an orifice component with the diameter size set to zero.\r\rThe orifice diameter cannot be "
     "zero.\r\rThe system cannot currently be calculated.",
     1, 0},
    {"orifice_auto_size_flow_zero",
     [](TNetwork& n) {
       BuildOrificeLine(n);
       OrificeOf(n, 1).AutoSize = true;
       // When the bore is sized automatically it is worked out from this flow, so here the flow
       // takes over the role of the value that must not be zero.
       OrificeOf(n, 1).AutoFlow_kgs = 0;
     },
     "Pipe 1 contains an orifice component set to auto size the diameter.\r\rThe specified flow rate cannot be "
     "zero.\r\rThe system cannot currently be calculated.",
     1, 0},
    {"orifice_larger_than_pipe",
     [](TNetwork& n) {
       BuildOrificeLine(n);
       // The pipe has an inside diameter of 0.1 m, so a bore of 0.12 m cannot fit in it.
       OrificeOf(n, 1).D0_m = 0.12;
     },
     "Pipe 1 contains an orifice component.\r\rThe orifice diameter cannot be greater than the pipe diameter.\r\rThe "
     "system cannot currently be calculated.",
     1, 0},
    {"orifice_k0_not_computed",
     [](TNetwork& n) {
       BuildOrificeLine(n);
       // AddOrifice writes 1.0 here. Zero counts as a coefficient that could not be computed,
       // whatever the geometry says.
       OrificeOf(n, 1).K0 = 0;
     },
     "Pipe 1 contains an orifice component.\r\rThe orifice data is not valid and calculation errors will "
     "occur.\r\rCheck the orifice data is correct, including diameter size, angles, and thickness.\r\rThe system "
     "cannot currently be calculated.",
     1, 0},
    {"round_edge_radius_too_small",
     [](TNetwork& n) {
       BuildOrificeLineWith(n, TOrificeType::OrificeRoundEdged);
       // 0.00001 / 0.05 = 0.0002, half of the smallest ratio allowed.
       OrificeOf(n, 1).r0_m = 0.00001;
     },
     "Pipe 1 contains a round-edged orifice component.\r\rThe rounded radius ratio of r to d0 cannot be less than "
     "0.0004",
     1, 0},
    {"round_edge_radius_too_large",
     [](TNetwork& n) {
       BuildOrificeLineWith(n, TOrificeType::OrificeRoundEdged);
       // 0.06 / 0.05 = 1.2, above the largest ratio of 1.0.
       OrificeOf(n, 1).r0_m = 0.06;
     },
     "Pipe 1 contains a round-edged orifice component.\r\rThe rounded radius ratio of r to d0 cannot be greater than "
     "1.0",
     1, 0},
    {"round_edge_beyond_rounding_limit",
     [](TNetwork& n) {
       // limit 1 / (2 r/d0 + 1) = 1 / 1.2; beta 0.05 / 0.055.
       BuildOrificeLineWith(n, TOrificeType::OrificeRoundEdged);
       OrificeOf(n, 1).r0_m = 0.005;
       // Only the orifice's own record of the pipe diameter changes; the pipe keeps its 0.1 m. The
       // ratio in the message is taken from this record: 0.05 / 0.055 = 0.90909091.
       OrificeOf(n, 1).PipeD1_m = 0.055;
     },
     "Pipe 1 contains a round-edged orifice component.\r\rThe orifice diameter to pipe diameter ratio (0.90909091) "
     "exceeds the calculated rounding limit ratio (0.83333333). \r\rCalculations for orifices where the rounding "
     "limit is exceeded are not supported.\r\rBeyond this point, circular rounding is limited by the radial distance "
     "between the pipe wall and the orifice face.\r\rNote: The rounding radius may need to be decreased.",
     1, 0},
    {"round_edge_radius_zero",
     [](TNetwork& n) {
       BuildOrificeLineWith(n, TOrificeType::OrificeRoundEdged);
       // A radius of zero also has a ratio below 0.0004, yet it is answered by its own message, so
       // the zero test has to come before the ratio test.
       OrificeOf(n, 1).r0_m = 0;
     },
     "Pipe 1 contains a round-edged orifice component.\r\rThe rounded radius cannot be zero. ", 1, 0},
    {"bevel_width_zero",
     [](TNetwork& n) {
       BuildOrificeLineWith(n, TOrificeType::OrificeBevelEdged);
       // The angle is valid and the width keeps its initial zero, which leaves the width as the
       // only thing to refuse.
       OrificeOf(n, 1).BevelAngleDegrees = 45;
     },
     "Pipe 1 contains a bevel-edged orifice component.\r\rThe bevel thickness cannot be zero. ", 1, 0},
    {"bevel_angle_out_of_range",
     [](TNetwork& n) {
       BuildOrificeLineWith(n, TOrificeType::OrificeBevelEdged);
       OrificeOf(n, 1).BevelWidth_m = 0.005;
       // The width is 0.005 / 0.05 = 0.1 of the bore and so within its limit; the angle alone is
       // beyond the 85 degrees allowed.
       OrificeOf(n, 1).BevelAngleDegrees = 90;
     },
     "Pipe 1 contains a bevel-edged orifice component.\r\rThe bevel angle is set to 90 degrees.\r\rThe bevel angle "
     "must be between 5 and 85 degrees.",
     1, 0},
    {"bevel_wider_than_bore",
     [](TNetwork& n) {
       BuildOrificeLineWith(n, TOrificeType::OrificeBevelEdged);
       // 0.06 / 0.05 = 1.2, above the largest ratio of 1.0, while the angle of 45 degrees is
       // within its range.
       OrificeOf(n, 1).BevelWidth_m = 0.06;
       OrificeOf(n, 1).BevelAngleDegrees = 45;
     },
     "Pipe 1 contains a bevel-edged orifice component.\r\rThe bevel thickness (60.0000mm) to d0 (50.0000 mm) ratio "
     "cannot be greater than 1.0",
     1, 0},
    {"bevel_beyond_bevel_limit",
     [](TNetwork& n) {
       // limit 1 / (2 w/d0 tan 45° + 1) = 1 / 1.4; beta 0.05 / 0.06.
       BuildOrificeLineWith(n, TOrificeType::OrificeBevelEdged);
       OrificeOf(n, 1).BevelWidth_m = 0.01;
       OrificeOf(n, 1).BevelAngleDegrees = 45;
       // As in the rounding row, this narrows the diameter held by the orifice and not the pipe
       // itself. With the 0.1 m of the pipe the ratio would be 0.5 and would stay under the limit
       // of 0.714.
       OrificeOf(n, 1).PipeD1_m = 0.06;
     },
     "Pipe 1 contains a bevel-edged orifice component.\r\rThe orifice diameter to pipe diameter ratio (0.83333333) "
     "exceeds the calculated bevel limit ratio (0.71428571). \r\rCalculations for orifices where the bevel limit is "
     "exceeded are not supported.\r\rBeyond this point, beveling is limited by the radial distance between the pipe "
     "wall and the orifice face.\r\rNote: The bevel angle and/or the bevel thickness may need to be reduced.",
     1, 0},
    // "The diameter of the orifice plate cannot be zero." is never the
    // answer: a bore of zero on an orifice that is not auto-sized has already
    // failed the bore check, which stops the edge-form checks.
    {"thick_edge_thickness_zero", [](TNetwork& n) { BuildOrificeLineWith(n, TOrificeType::OrificeThickEdged); },
     "Pipe 1 contains a thick-edged orifice component.\r\rThe thickness cannot be zero.", 1, 0},
    {"thick_edge_super_thick",
     [](TNetwork& n) {
       BuildOrificeLineWith(n, TOrificeType::OrificeThickEdged);
       // The bore is made smaller so that a 30 mm plate is too thick for it: 0.03 / 0.02 = 1.5,
       // above the limit of 1.4.
       OrificeOf(n, 1).D0_m = 0.02;
       OrificeOf(n, 1).Thickness_m = 0.03;
     },
     "Pipe 1 contains a thick-edged orifice component.\r\rThe diameter of the orifice is set to 20.0000 mm.\r\rThe "
     "thickness of the orifice plate is set to 30.0000 mm.\r\rNote: Surface friction losses can become significant, "
     "depending on the roughness of the orifice surface.\r\rCalculations for 'super-thick-edged' orifices, where the "
     "thickness of the orifice plate is greater than 1.4 times the orifice diameter, are not currently "
     "supported.\r\r",
     1, 0},
    {"thick_edge_auto_size_too_thick",
     [](TNetwork& n) {
       BuildOrificeLineWith(n, TOrificeType::OrificeThickEdged);
       OrificeOf(n, 1).AutoSize = true;
       OrificeOf(n, 1).AutoFlow_kgs = 1.0;
       // The final bore is not known yet, so the limit rests on the largest one assumed, 0.8 of
       // the pipe diameter: 1.4 * 0.8 * 100 mm = 112 mm, and 200 mm exceeds it.
       OrificeOf(n, 1).Thickness_m = 0.2;
     },
     "Pipe 1 contains a thick-edged orifice component.\r\rThe orifice is set to AutoSize for flow.\r\rThe thickness of "
     "the orifice plate is set to 200.0000 mm.\r\rFor auto size, the thickness cannot be specified to be greater than "
     "1.4 * 0.8 * the pipe diameter (100.0000 mm) = 112.0000 mm",
     1, 0},
    {"auto_size_orifice_from_dead_end",
     [](TNetwork& n) {
       TNetworkBuilder b(n);
       const int j1 = b.Joint(100, 100, 0, "J1");
       const int j2 = b.Joint(300, 100, 0, "J2");
       const int end = b.EndPressure(500, 100);
       // J1 has no pipe but this one. An auto-sized orifice fixes the flow through its pipe, which
       // cuts J1 off from the end pressure beyond J2.
       b.Pipe(j1, j2);
       b.Pipe(j2, end);
       AddOrifice(PipeOf(n, 1));
       OrificeOf(n, 1).AutoSize = true;
       OrificeOf(n, 1).AutoFlow_kgs = 1.0;
     },
     "Pipe 1 contains an orifice component set to auto size the diameter.\r\rNode 1 (at the start of the pipe) is not "
     "connected to any other part of the system.\r\rWhen the orifice is set to Auto Size for flow, this node becomes "
     "isolated, with no path back to a pressure reference (Tank or End Pressure).\r\rThe model is not valid and "
     "cannot be solved.",
     1, 0},
    {"orifice_and_valve_on_one_pipe",
     [](TNetwork& n) {
       BuildOrificeLine(n);
       // The flow is above zero, so the valve would be valid elsewhere. The orifice is not
       // auto-sized either: sharing the pipe is enough for a refusal.
       AddValve(PipeOf(n, 1), TControlType::FCV).FlowControl_m3s = 0.001;
     },
     "Pipe 1 contains an orifice component and an FCV.\r\rFCV cannot be included on the same pipe as an orifice "
     "component.",
     1, 0},
    {"auto_size_orifice_next_to_valve",
     [](TNetwork& n) {
       BuildOrificeLine(n);
       OrificeOf(n, 1).AutoSize = true;
       OrificeOf(n, 1).AutoFlow_kgs = 1.0;
       // The valve is on the neighbouring pipe this time. That is refused only because the orifice
       // is auto-sized and so regulates a flow too, as the valve does.
       AddValve(PipeOf(n, 2), TControlType::FCV).FlowControl_m3s = 0.001;
     },
     "Pipe 1 contains an orifice component which is set to Auto Size for a specified Flow Rate.\r\rThis pipe is "
     "connected to other pipes where a flow rate or pressure are to be maintained by either an FCV, PRV, BPV, Fixed "
     "Flow Pump, or another Orifice set to Auto Size for flow rate.\r\rThese 'regulating' items cannot be included "
     "on adjacent pipes.\r\rPlease update the system as required to separate out 'regulating' items by inserting "
     "additional pipes.\r\r",
     1, 0},
    {"demand_joint_between_zones",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       AddSecondWaterZone(n);
       PipeOf(n, 2).FluidZoneIndex = 2;
       // J2 now joins zone 1 and zone 2, and the demand makes that a fault, because the fluid of
       // the demand flow would be ambiguous. The row is reported against the node, so the pipe id
       // is 0.
       n.GetNode(2).JointDischarge_m3s = 0.001;
     },
     "Node 2, J2, has connecting pipes with different Fluid Zones.\r\rAll pipes connecting to a node with a demand in "
     "/ out flow must have the same fluid, since this determines the demand flow fluid properties.\r\rPlease change "
     "the connecting pipes so that they have the same fluid zone.",
     0, 2},
    {"tank_between_zones",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       AddSecondWaterZone(n);
       TNetworkBuilder b(n);
       const int j4 = b.Joint(300, 300, 0, "J4");
       const int e5 = b.EndPressure(500, 300);
       // Node 1 is the tank T1. The last argument is the fluid zone, and the values before it are
       // written out only to reach it.
       b.Pipe(1, j4, 10.0, 0.1, 4.6e-5, 2);
       // This pipe is in zone 2 as well, so J4 lies within one zone and the tank is the only node
       // where zones meet.
       b.Pipe(j4, e5, 10.0, 0.1, 4.6e-5, 2);
     },
     "Node 1, T1, has connecting pipes with different Fluid Zones.\r\rAll pipes connecting to a tank must have the "
     "same fluid, since this determines the fluid in the tank.\r\rPlease change the connecting pipes so that they "
     "have the same fluid zone.",
     0, 1},
    {"joint_out_flows_in_two_zones",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       AddSecondWaterZone(n);
       TNetworkBuilder b(n);
       // J2 now has two pipes leaving it, P2 in zone 1 and this one in zone 2. There is no demand
       // at the joint, so the rule on out-flow pipes is the one that answers.
       b.Pipe(2, b.EndPressure(500, 300), 10.0, 0.1, 4.6e-5, 2);
     },
     "Node 2, J2, has out flow pipes with different Fluid Zones.\r\rAll pipes leaving a node must have the same "
     "fluid.\r",
     0, 2},
    {"fcv_at_zone_boundary",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       AddSecondWaterZone(n);
       PipeOf(n, 2).FluidZoneIndex = 2;
       // A plain joint may pass from one zone to the next, with one pipe in and one out. The valve
       // on pipe 2 is what makes the boundary at J2 a fault.
       AddValve(PipeOf(n, 2), TControlType::FCV).FlowControl_m3s = 0.001;
     },
     "Node 2, J2, connects pipes within different Fluid Zones.\r\rThis is not allowed when the node meets any of the "
     "following criteria:\r\r  a) the node joins to a pipe that contains a flow control or\r  b) the node joins to a "
     "pipe that contains a fixed flow rate pump or\r  c) the node has a demand flow out of the node \r\rPlease "
     "re-draw your system so that the node which connects pipes from different fluid zones does not match any of "
     "the criteria above.\r\rThis can often be achieved by introducing an additional node in to the system so that "
     "this node is not connected to any 'problem' pipe or demand flow.",
     0, 2},
    {"demand_no_open_pipe_joins",
     [](TNetwork& n) {
       BuildValidLiquidLine(n);
       TNetworkBuilder b(n);
       const int j4 = b.Joint(300, 300, 0, "J4");
       // The pipe is first built open and then relinked as closed, so J4 has a pipe drawn to it
       // but none that can carry its demand.
       n.RemoveNodeLinkAddClosedPipeLink(b.Pipe(2, j4));
       n.GetNode(j4).JointDischarge_m3s = 0.001;
     },
     "Node 4, J4, has a demand out-flow, but no open pipe joins it, which is not allowed.\r\rNo flow can reach the "
     "joint to meet it. Please open a pipe to the joint, or set its demand flows to zero.",
     0, 4},
    {"no_pressure_reference",
     [](TNetwork& n) {
       TNetworkBuilder b(n);
       const int j1 = b.Joint(100, 100);
       const int j2 = b.Joint(300, 100);
       const int j3 = b.Joint(500, 100);
       b.Pipe(j1, j2);
       // Three joints and two pipes are enough of a network to pass the size check, which leaves
       // the missing tank or end pressure as the fault.
       b.Pipe(j2, j3);
     },
     "The system does not contain a Tank or End Pressure.\r\rThe system therefore has no pressure references.\r\rAll "
     "systems need at least one pressure reference.\r\rNote on recirculating systems:\rEven a recirculating system "
     "needs a tank in the model to define a pressure condtion. The tank is usually placed before the pump, in order "
     "to define the pressure condition at the pump inlet in the sealed system, since this is often the point of "
     "lowest pressure in a closed loop system.\r\r",
     0, 0},
};

}  // namespace

// Builds T1 - P1 - J2 - P2 - E3. The rows use the ids by number, nodes 1 to 3 and pipes 1 and 2 in
// the order of creation, so nodes or pipes may only be added after these.
void BuildValidLiquidLine(TNetwork& network) {
  TNetworkBuilder b(network);
  const int tank = b.Node(TNodeType::Tank, 100, 100, 0, "T1");
  const int joint = b.Joint(300, 100, 0, "J2");
  const int end = b.Node(TNodeType::EndPressure, 500, 100, 0, "E3");
  network.GetPipe(b.Pipe(tank, joint)).SetName("P1");
  network.GetPipe(b.Pipe(joint, end)).SetName("P2");
}

void BuildValidGasLine(TNetwork& network) {
  BuildGasNetwork(network);
  // The names follow the ids because the messages quote both, as in "Pipe 2, P2". BuildGasNetwork
  // has to provide at least the three pipes named here.
  for (int id = 1; id <= 3; ++id) network.GetPipe(id).SetName("P" + std::to_string(id));
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
}

// Returns the refusal message, or empty text when the checks find nothing to refuse. It changes
// the network, since the orifice data is set on the way. The ids and the ok flag are not passed
// on, so the message is the only result.
std::string RefusalBeforeSolve(TNetwork& network) {
  std::string message;
  // The item values are checked first, and a refusal here ends the work before the later steps see
  // values such as a zero diameter. If the check reported several items, the last message would be
  // kept.
  CheckItemValues(network, [&](int, int, const std::string& refused) { message = refused; });
  if (!message.empty()) return message;
  TMemoryLog log;
  // Orifice data has to be worked out before the network check, which reads it to judge the
  // orifices.
  network.CheckAndSetAllComponentsOrificeData(log);
  bool ok = true;
  int pipeId = 0;
  int nodeId = 0;
  network.IsNetworkOkToCalculate(ok, message, pipeId, nodeId);
  return message;
}

// Puts a valid sharp-edged orifice on the pipe, with a bore half of a 0.1 m pipe. The pipe's
// diameter must already be set, because it is read here once and later changes to it do not reach
// the orifice.
void AddOrifice(TPipe& pipe) {
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  TComponentPressure& component = *pipe.ComponentPressure;
  component.PressureType = TPressureType::ComponentPressureOrifice;
  TOrifice& orifice = component.Orifice;
  orifice.OrificeType = TOrificeType::OrificeSharpEdged;
  orifice.D0_m = 0.05;
  orifice.D0_DisplayUnit = unt_mm;
  orifice.PipeD1_m = pipe.InnerDiameter_m;
  // Any value but zero will do to pass the check that the coefficient has been computed;
  // orifice_k0_not_computed sets it back to zero.
  orifice.K0 = 1.0;
}

// Puts the pipe's own pump in use and returns it for the caller to complete. Only the type is set,
// so a curve pump still needs its points, as AddCurvePump supplies them.
TPump& AddPump(TPipe& pipe, TPumpType type) {
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  pipe.Pump->PumpType = type;
  return *pipe.Pump;
}

void SetLossCurve(TComponentPressure& component) {
  TComponentPressureCurvePoints& curve = component.CurvePoints;
  curve.PointsCount = 3;
  for (int i = 0; i < 3; ++i) {
    TComponentPressureCurvePoint& point = curve.Points[static_cast<std::size_t>(i)];
    point.Flow_m3s = 0.01 * i;
    // The mass flow repeats the volume flow at a density of 998 kg/m³, so 0.01 m³/s is 9.98 kg/s.
    // A caller that changes one of the two leaves the other as it was.
    point.Flow_kgs = point.Flow_m3s * 998;
    point.Loss_mHd = 1.0 * i * i;
  }
}

// Puts the pipe's own component in use, halfway along the pipe, and returns it. The Cv, the fixed
// loss and the curve are not touched, which the rows on a zero Cv and an empty curve rely on.
TComponentPressure& AddComponent(TPipe& pipe, TPressureType type) {
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  pipe.ComponentPressurePositionPercentageAlongPipe = 50;
  TComponentPressure& component = *pipe.ComponentPressure;
  component.PressureType = type;
  // The expected messages quote this name, so it cannot change without them.
  component.SetName("TCV-101");
  return component;
}

// Returns the table itself and not a copy. It is filled during static initialisation, so a static
// initialiser in another file cannot count on finding it ready.
const std::vector<TBrokenNetwork>& BrokenNetworks() { return kBrokenNetworks; }

}  // namespace corvane::testing
