/*
 * Builds small pipe networks in code and lists edits that set their values at odds with each
 * other, as input for a sweep over how fields relate. BuildRelationSystems fills a fresh network
 * from each base recipe, then rebuilds a base for each variant and closes or reverses its pipes.
 * RelationCases returns cases made of text edits (record, field, value) that point at a system by
 * name and at items by number. The id constants, the order in which the builders add items and the
 * recipe names must therefore stay in step. CheckRelationCauses tests part of that agreement by
 * comparing the item at a case's number with the name the case expects.
 */
#include "field_sweep_bases.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "engineering/units.h"
#include "support/network_builder.h"

namespace corvane::sweep {
namespace {

constexpr double kBore_m = 0.10226;
constexpr double kRoughness_m = 4.6e-5;
// Used for the pump and loss curve points and to derive the kg/s twin of an edited m3/s flow, so
// 0.001 m3/s is written beside 0.9982 kg/s.
constexpr double kWaterDensity_kg_m3 = 998.2;

// The ids every builder gives its items, in the order it adds them.
namespace devices {
constexpr int kTank = 1, kPumpInlet = 2, kPumpOutlet = 3, kOrificeOutlet = 4, kLossOutlet = 5, kCurveOutlet = 6,
              kKvOutlet = 7, kTwoPipeJoint = 8, kEnd = 9;
// The closed bypass is added before the open pipes and so takes number 1. Adding a pipe anywhere
// but at the end of the builder shifts the numbers after it, and the relation edits would then
// land on other pipes.
constexpr int kBypass = 1, kSuction = 2, kPump = 3, kOrifice = 4, kFixedLoss = 5, kLossCurve = 6, kBranchA = 7,
              kBranchB = 8, kKv = 9, kOutlet = 10;
}  // namespace devices

namespace controls {
// J9 and J10, the inlets of the FCV and PRV lines, are added after the end node, so they take 9
// and 10 and leave the lower numbers as they are.
constexpr int kTank = 1, kHeader = 2, kFcvOutlet = 3, kTwoPipeJoint = 4, kPrvOutlet = 5, kBpvInlet = 6,
              kFixedHeadOutlet = 7, kEnd = 8, kFcvInlet = 9, kPrvInlet = 10;
constexpr int kSpare = 1, kMain = 2, kFcv = 3, kPrv = 5, kBpv = 8, kFixedHead = 9;
}  // namespace controls

namespace fixedflow {
constexpr int kTank = 1, kHeader = 2, kPumpOutlet = 3, kEnd = 4;
constexpr int kPump = 3;
}  // namespace fixedflow

namespace gas {
// BuildGas passes bare numbers to its pipes, so these follow its order of calls: TA, JA2, JA3, JA4
// and EA5 are nodes 1 to 5, and the second line starts with TB at 6.
constexpr int kTankA = 1, kJointA = 2, kPrvOutletA = 4, kTankB = 6, kJointB = 7;
constexpr int kPrv = 4, kFcv = 7;
}  // namespace gas

// Seventeen significant digits are enough for a double to be read back as the same value, so an
// edit carries the exact number, even one like 1e-7. The longest result, with sign, point and a
// three-digit exponent, is 24 characters and fits the buffer.
std::string Real(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The record text doubles as a case's cause, and CheckRelationCauses splits it at the last space,
// so the number has to stay last with one space before it.
std::string PipeRecord(int id) { return "Pipe " + std::to_string(id); }
std::string NodeRecord(int id) { return "Node " + std::to_string(id); }

// Adds items to a network that it refers to but does not own, so the network must outlive it.
// Nodes come first because Pipe takes their ids, then pipes with their devices, then demands and
// settings. SettleFlows goes last, since it works from the flows set by then.
class TBuilder {
 public:
  explicit TBuilder(TNetwork& network) : n_(network) {}

  int Node(TNodeType type, const std::string& name, int x, int y, double elevation_m) {
    TNode node;
    node.Clear();
    node.SetType(type);
    node.SetName(name);
    node.x = x;
    node.y = y;
    node.Elevation_m = elevation_m;
    return n_.AddNode(node);
  }
  int Tank(const std::string& name, int x, int y, double elevation_m, double level_m, double surface_bar_g) {
    const int id = Node(TNodeType::Tank, name, x, y, elevation_m);
    // The level and surface pressure are set on the network's own node, reached through its new
    // id, because Node has already handed its local one to AddNode.
    n_.GetNode(id).LiquidLevel_m = level_m;
    n_.GetNode(id).Surface_Pressure_Bar_g = surface_bar_g;
    return id;
  }
  int End(const std::string& name, int x, int y, double elevation_m, double pressure_bar_g) {
    const int id = Node(TNodeType::EndPressure, name, x, y, elevation_m);
    n_.GetNode(id).Surface_Pressure_Bar_g = pressure_bar_g;
    return id;
  }
  int Joint(const std::string& name, int x, int y) { return Node(TNodeType::Joint, name, x, y, 0); }

  TPipe& Pipe(const std::string& name, int from, int to, double length_m, double bore_m = kBore_m, int zone = 1,
              bool closed = false) {
    // Clear puts the local pipe in a known state before the few fields a builder cares about are
    // filled in. The roughness is the same for every pipe, while bore and zone can differ.
    TPipe pipe;
    pipe.Clear();
    pipe.SetName(name);
    pipe.Length_m = length_m;
    pipe.InnerDiameter_m = bore_m;
    pipe.InnerRoughness_m = kRoughness_m;
    pipe.FluidZoneIndex = zone;
    // An open pipe becomes a node link and a closed one goes in through a separate call, so
    // closing a pipe later means moving it between the two, as CloseEveryPipeAt does. Both calls
    // return the id that GetPipe needs.
    const int id = closed ? n_.AddClosedPipeLink(from, to, pipe) : n_.AddPipeLink(from, to, pipe);
    // The caller gets the network's own pipe and puts a pump, valve or component on it. The
    // builders finish with each reference before they add the next pipe, so none of them depends
    // on it staying valid after an addition.
    return n_.GetPipe(id);
  }

  // Every joint's demand in its other flow units, and the valves' and pumps'
  // set flows, as the dialogs leave them.
  void SettleFlows() {
    const TConfigOptions& c = n_.ConfigOptions;
    // Starting from 0 gives the first node in use, and a result of 0 or less ends the walk, so
    // gaps in the numbering do no harm.
    for (int id = n_.GetNextNodeId(0); id > 0; id = n_.GetNextNodeId(id)) {
      TNode& node = n_.GetNode(id);
      // The conversion needs the fluid of the zone the node belongs to, and that is looked up
      // through the network. The pipes and their zones therefore have to be in place before this
      // runs.
      const int zone = n_.GetNodeFluidZoneIndex(id);
      node.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(n_.ZoneFluid(zone), c.Atmosphere_bar_a,
                                                                       c.GasFlowTemperaturePressureModel);
    }
    n_.SetAllComponentEquivalentMassFlowRates();
    n_.SetAllFlowControlEquivalentMassFlowRates();
    n_.SetAllPumpAtSetFlowRateEquivalentMassFlowRates();
    n_.SetEquivalentMassFlowRateFromVolumeFlowForAllPumpPoints();
  }

 private:
  TNetwork& n_;
};

TComponentPressure& AddComponent(TPipe& pipe, TPressureType type, const std::string& name) {
  // The count, the use flag and the position belong to the pipe, while the type and name belong to
  // the component itself. The caller still has to fill in the values its type needs, such as Kv or
  // a fixed loss.
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  pipe.ComponentPressurePositionPercentageAlongPipe = 50;
  TComponentPressure& component = *pipe.ComponentPressure;
  component.PressureType = type;
  component.SetName(name);
  return component;
}

TFlowControl& AddValve(TPipe& pipe, TControlType type, const std::string& name) {
  pipe.FlowControlCount = 1;
  pipe.FlowControlUseInCalc = true;
  pipe.FlowControlPositionPercentageAlongPipe = 50;
  pipe.FlowControl.ControlType = type;
  pipe.FlowControl.SetName(name);
  return pipe.FlowControl;
}

// Sets up the pipe's first pump, halfway along, and returns it so that the caller can add what the
// type needs: curve points, a fixed head or a set flow.
TPump& AddPump(TPipe& pipe, TPumpType type, const std::string& name) {
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  pipe.PumpPositionPercentageAlongPipe = 50;
  TPump& pump = *pipe.Pump;
  pump.PumpType = type;
  pump.Name = name;
  return pump;
}

// A water pump of five points, 50 m at no flow to 27 m at 40 l/s, running on
// its base data at 1450 rpm.
void MakeCurvePump(TPump& pump) {
  pump.PumpPoints.FlowDisplayUnit = unt_m3_hour;
  pump.PumpPoints.HeadDisplayUnit = unt_m_hd_fluid;
  pump.PumpPoints.NPSHrDisplayUnit = unt_m_hd_fluid;
  pump.PumpPoints.PowerDisplayUnit = unt_KW;
  // The arguments are flow in m3/s, head in m, efficiency in percent, NPSHr in m and density.
  // PumpCurvePoints replaces one of these columns at a time with five values, so the curve must
  // keep five points.
  pump.AddPumpCurvePointFlowm3s(0.00, 50, 0, 1.5, kWaterDensity_kg_m3);
  pump.AddPumpCurvePointFlowm3s(0.01, 48, 55, 2.0, kWaterDensity_kg_m3);
  pump.AddPumpCurvePointFlowm3s(0.02, 44, 72, 2.6, kWaterDensity_kg_m3);
  pump.AddPumpCurvePointFlowm3s(0.03, 37, 78, 3.5, kWaterDensity_kg_m3);
  pump.AddPumpCurvePointFlowm3s(0.04, 27, 70, 5.0, kWaterDensity_kg_m3);
  pump.Speed_rpm = 1450;
  pump.ImpellerDiameter_m = 0.25;
  pump.PumpImpellerDiameterMin_m = 0.18;
  pump.PumpImpellerDiameterMax_m = 0.27;
  // The base data is taken from the running data, so this comes after the points, speed and
  // impeller are set. Copied earlier, it would miss whatever was filled in later.
  pump.CopyBaseDataFromRunningData();
  pump.CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData();
}

// One line from tank to end pressure with the devices in series, plus a loop through J8. At no
// flow the tank gives 20 + 2 = 22 m and the pump adds 50 m. The end's 1 bar g takes about 10.2 m
// of that, which leaves about 61.8 m for losses.
void BuildLiquidDevices(TNetwork& n) {
  using namespace devices;
  TBuilder b(n);
  b.Tank("T1", 100, 100, 20, 2, 0);
  b.Joint("J2", 300, 100);
  b.Joint("J3", 500, 100);
  b.Joint("J4", 700, 100);
  b.Joint("J5", 900, 100);
  b.Joint("J6", 1100, 100);
  b.Joint("J7", 1300, 100);
  b.Joint("J8", 800, 300);
  b.End("E9", 1500, 100, 0, 1.0);
  b.Pipe("Bypass", kPumpInlet, kKvOutlet, 50, kBore_m, 1, true);
  b.Pipe("Suction", kTank, kPumpInlet, 20);
  MakeCurvePump(AddPump(b.Pipe("Pump line", kPumpInlet, kPumpOutlet, 5), TPumpType::PumpFixedSpeed, "PU-1"));
  {
    TPipe& pipe = b.Pipe("Orifice line", kPumpOutlet, kOrificeOutlet, 10);
    TOrifice& orifice = AddComponent(pipe, TPressureType::ComponentPressureOrifice, "OR-1").Orifice;
    orifice.OrificeType = TOrificeType::OrificeSharpEdged;
    orifice.D0_m = 0.06;
    // K0 is worked out from the orifice type and bore as well as the pipe bores, so both are set
    // first. The same bore is given for each side, making the ratio 0.06 / 0.10226, about 0.59.
    orifice.UpdatePipeInfoAndCalculateK0(kBore_m, kBore_m);
  }
  AddComponent(b.Pipe("Loss line", kOrificeOutlet, kLossOutlet, 30), TPressureType::ComponentPressureFixed, "FL-1")
      .FixedPressureLoss_mHd = 2;
  {
    TComponentPressure& curve = AddComponent(b.Pipe("Curve line", kLossOutlet, kCurveOutlet, 30),
                                             TPressureType::ComponentPressureCurve, "CL-1");
    // The points follow loss = 5000 x flow squared: 0.02 m3/s gives 2 m and 0.06 m3/s gives 18 m.
    // Only the first item is spelled as a std::pair, because it fixes the type of the list for the
    // rest.
    for (const auto& [flow, loss] : {std::pair{0.0, 0.0}, {0.01, 0.5}, {0.02, 2.0}, {0.04, 8.0}, {0.06, 18.0}}) {
      curve.AddCurvePointFlowm3s(flow, loss, kWaterDensity_kg_m3);
    }
  }
  // J8 hangs between Branch A and Branch B only, so closing those two cuts it off while the Curve
  // line still carries flow past it.
  b.Pipe("Branch A", kLossOutlet, kTwoPipeJoint, 40);
  b.Pipe("Branch B", kCurveOutlet, kTwoPipeJoint, 40);
  AddComponent(b.Pipe("Kv line", kCurveOutlet, kKvOutlet, 20), TPressureType::ComponentPressureKv, "KV-1").Kv = 200;
  b.Pipe("Outlet", kKvOutlet, kEnd, 30);
  n.GetNode(kCurveOutlet).JointDischarge_m3s = 0.002;
  n.GetNode(kTwoPipeJoint).JointDischarge_m3s = 0.001;
  b.SettleFlows();
}

void BuildLiquidControls(TNetwork& n) {
  using namespace controls;
  // One header, fed from the tank, supplies four branches: an FCV, a PRV, a BPV and a fixed-head
  // pump. With no flow the header sees 30 + 2 = 32 m of water, about 3.13 bar g, and the settings
  // in ValvesAgainstPumpsAndSupply are picked around that pressure.
  TBuilder b(n);
  b.Tank("T1", 100, 300, 30, 2, 0);
  b.Joint("J2", 300, 300);
  b.Joint("J3", 500, 100);
  b.Joint("J4", 700, 200);
  b.Joint("J5", 500, 300);
  b.Joint("J6", 500, 500);
  b.Joint("J7", 500, 700);
  b.End("E8", 1100, 500, 0, 0.5);
  b.Joint("J9", 400, 200);
  b.Joint("J10", 400, 300);
  b.Pipe("Spare", kFcvOutlet, kPrvOutlet, 30, kBore_m, 1, true);
  b.Pipe("Main", kTank, kHeader, 20, 0.15);
  AddValve(b.Pipe("FCV line", kFcvInlet, kFcvOutlet, 10), TControlType::FCV, "FCV-1").FlowControl_m3s = 0.005;
  b.Pipe("FCV outlet", kFcvOutlet, kEnd, 60);
  AddValve(b.Pipe("PRV line", kPrvInlet, kPrvOutlet, 10), TControlType::PRV, "PRV-1").RegulatedPressure_Bar_g = 1.5;
  b.Pipe("PRV outlet", kPrvOutlet, kEnd, 60, 0.05);
  b.Pipe("BPV feed", kHeader, kBpvInlet, 30, 0.05);
  AddValve(b.Pipe("BPV line", kBpvInlet, kEnd, 10, 0.05), TControlType::BPV, "BPV-1").RegulatedPressure_Bar_g = 2.0;
  AddPump(b.Pipe("Fixed-head line", kHeader, kFixedHeadOutlet, 10), TPumpType::PumpFixedHead, "FH-1")
      .SetFixedHead_FluidHead_m = 10;
  b.Pipe("Fixed-head outlet", kFixedHeadOutlet, kEnd, 100, 0.025);
  b.Pipe("To J4 from J3", kFcvOutlet, kTwoPipeJoint, 40, 0.05);
  b.Pipe("To J4 from J5", kPrvOutlet, kTwoPipeJoint, 40, 0.05);
  // The feeds keep the header's control valves apart.
  b.Pipe("FCV feed", kHeader, kFcvInlet, 10);
  // The two feeds are added after the other pipes, so they take 13 and 14 and the valve lines keep
  // numbers 3, 5 and 8.
  b.Pipe("PRV feed", kHeader, kPrvInlet, 10);
  n.GetNode(kTwoPipeJoint).JointDischarge_m3s = 0.001;
  b.SettleFlows();
}

// A fixed-flow pump beside a plain pipe.
void BuildLiquidFixedFlow(TNetwork& n) {
  using namespace fixedflow;
  // The Relief pipe gives the header a second way to the end, so the tank's flow is not tied to
  // the pump's 0.003 m3/s. The closed Spare runs alongside the pump and takes pipe number 1.
  TBuilder b(n);
  b.Tank("T1", 100, 100, 30, 2, 0);
  b.Joint("J2", 300, 100);
  b.Joint("J3", 500, 100);
  b.End("E4", 700, 100, 0, 0.5);
  b.Pipe("Spare", kHeader, kPumpOutlet, 30, kBore_m, 1, true);
  b.Pipe("Main", kTank, kHeader, 20, 0.15);
  {
    TPump& pump = AddPump(b.Pipe("Fixed-flow line", kHeader, kPumpOutlet, 10), TPumpType::PumpFixedFlow, "FF-1");
    pump.SetFlowRateDisplayUnit = unt_m3_sec;
    pump.SetFlowRate_m3s = 0.003;
  }
  b.Pipe("Fixed-flow outlet", kPumpOutlet, kEnd, 60, 0.025);
  b.Pipe("Relief", kHeader, kEnd, 60, 0.05);
  b.SettleFlows();
}

// Two lines that never meet: the second in zone 2 unless oneZone.
void BuildGas(TNetwork& n, bool oneZone) {
  TBuilder b(n);
  // The A pipes use the default zone 1 and the B pipes use this one, so the twins have the same
  // nodes, pipes and numbers and differ only in zoning. That lets GasFailures apply the same edits
  // to both.
  const int second = oneZone ? 1 : 2;
  n.FluidZones[1].Fluid.CopyFluid(testing::NaturalGas());
  n.FluidZones[2].Fluid.CopyFluid(testing::NaturalGas());
  n.FluidZonesCount = oneZone ? 1 : 2;
  n.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  n.ConfigOptions.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation;
  n.ConfigOptions.ShowPipeFlowRate = false;
  n.ConfigOptions.ShowPipeGasFlowRate = true;
  b.Tank("TA", 100, 100, 0, 0, 5);
  b.Joint("JA2", 300, 100);
  b.Joint("JA3", 500, 100);
  b.Joint("JA4", 700, 100);
  b.End("EA5", 900, 100, 0, 2.9);
  b.Tank("TB", 100, 400, 0, 0, 6);
  b.Joint("JB7", 300, 400);
  b.Joint("JB8", 500, 400);
  b.End("EB9", 700, 400, 0, 4);
  b.Pipe("A spare", 3, 2, 500, kBore_m, 1, true);
  b.Pipe("A main", 1, 2, 1000);
  b.Pipe("A line", 2, 3, 1000);
  // The supply is 5 bar g and the end node 2.9, so a setting of 3 lies between them and leaves the
  // valve something to regulate.
  AddValve(b.Pipe("A PRV", 3, 4, 10), TControlType::PRV, "PRV-A").RegulatedPressure_Bar_g = 3;
  b.Pipe("A outlet", 4, 5, 500);
  b.Pipe("B main", 6, 7, 1000, kBore_m, second);
  {
    TFlowControl& fcv = AddValve(b.Pipe("B FCV", 7, 8, 10, kBore_m, second), TControlType::FCV, "FCV-B");
    fcv.FlowControlFlowType = TFlowType::GasFlow;
    fcv.FlowControl_SCMH = 300;
  }
  b.Pipe("B outlet", 8, 9, 500, kBore_m, second);
  for (const auto& [id, flow] : {std::pair{gas::kJointA, 100.0}, {gas::kJointB, 200.0}}) {
    TNode& node = n.GetNode(id);
    // The flow type marks the gas flow as the one the joint's demand is given in. It is set with
    // the value, before SettleFlows works out the other units.
    node.JointDemandUseFlowType = TFlowType::GasFlow;
    node.JointDischarge_SCMH = flow;
  }
  TConfigOptions& c = n.ConfigOptions;
  c.UnitOfGasFlow = unt_SCMH;
  b.SettleFlows();
}

// Closes every open pipe at the node.
void CloseEveryPipeAt(TNetwork& n, int node) {
  // The pipe numbers are collected first because closing a pipe takes its link out of the list
  // being walked, and a link moved into its place could be skipped. Links count from 1.
  std::vector<int> pipes;
  for (int k = 1; k <= n.pNodeLinksCount(); ++k) {
    const TNodeLink link = n.GetNodeLink(k);
    if (link.FromNodeId == node || link.ToNodeId == node) pipes.push_back(link.PipeId);
  }
  for (const int pipe : pipes) n.RemoveNodeLinkAddClosedPipeLink(pipe);
}

// Takes the first link again and again until none is left, so it does not matter how the remaining
// links are renumbered. It ends only because each call removes a link from the list.
void CloseEveryPipe(TNetwork& n) {
  while (n.pNodeLinksCount() > 0) n.RemoveNodeLinkAddClosedPipeLink(n.GetNodeLink(1).PipeId);
}

// Goes through the links by position, which relies on ReversePipeLink leaving their number and
// order alone. Otherwise a pipe could be turned twice, and so end up as it began, or be missed.
void ReverseEveryPipe(TNetwork& n) {
  for (int k = 1; k <= n.pNodeLinksCount(); ++k) n.ReversePipeLink(n.GetNodeLink(k).PipeId);
}

struct TBaseRecipe {
  const char* Name;
  std::function<void(TNetwork&)> Build;
};

// The list is made on the first call and shared afterwards. Its names are keys: variants refer to
// them through Base and relation cases through System, so renaming one means changing those too.
const std::vector<TBaseRecipe>& BaseRecipes() {
  static const std::vector<TBaseRecipe> recipes = {
      {"liquid-devices.cvn", BuildLiquidDevices},
      {"liquid-controls.cvn", BuildLiquidControls},
      {"liquid-fixed-flow.cvn", BuildLiquidFixedFlow},
      {"gas-two-parts.cvn", [](TNetwork& n) { BuildGas(n, false); }},
      {"gas-one-zone.cvn", [](TNetwork& n) { BuildGas(n, true); }},
  };
  return recipes;
}

// A change to the layout, made by calls on the network, where a relation edit only sets the text
// of a field. Base must equal the name of a base recipe, or Change would run on a network that no
// recipe has filled.
struct TVariantRecipe {
  const char* Name;
  const char* Base;
  const char* Description;
  std::function<void(TNetwork&)> Change;
};

const std::vector<TVariantRecipe>& VariantRecipes() {
  static const std::vector<TVariantRecipe> recipes = {
      {"liquid-devices-J8-shut.cvn", "liquid-devices.cvn", "every pipe at Node 8 (J8) closed",
       [](TNetwork& n) { CloseEveryPipeAt(n, devices::kTwoPipeJoint); }},
      {"liquid-controls-J4-shut.cvn", "liquid-controls.cvn", "every pipe at Node 4 (J4) closed",
       [](TNetwork& n) { CloseEveryPipeAt(n, controls::kTwoPipeJoint); }},
      {"gas-two-parts-JA2-shut.cvn", "gas-two-parts.cvn", "every pipe at Node 2 (JA2) closed",
       [](TNetwork& n) { CloseEveryPipeAt(n, gas::kJointA); }},
      {"liquid-devices-all-shut.cvn", "liquid-devices.cvn", "every pipe closed", CloseEveryPipe},
      {"liquid-controls-all-shut.cvn", "liquid-controls.cvn", "every pipe closed", CloseEveryPipe},
      {"gas-two-parts-all-shut.cvn", "gas-two-parts.cvn", "every pipe closed", CloseEveryPipe},
      {"liquid-devices-reversed.cvn", "liquid-devices.cvn", "every open pipe turned round", ReverseEveryPipe},
      {"liquid-controls-reversed.cvn", "liquid-controls.cvn", "every open pipe turned round", ReverseEveryPipe},
      {"liquid-fixed-flow-reversed.cvn", "liquid-fixed-flow.cvn", "every open pipe turned round", ReverseEveryPipe},
      {"gas-two-parts-reversed.cvn", "gas-two-parts.cvn", "every open pipe turned round", ReverseEveryPipe},
  };
  return recipes;
}

// ---- The relation edits ----

class TCaseList {
 public:
  // Holds what a group of cases has in common, so that Add needs only the edits. It appends to the
  // caller's vector through a reference and must not outlive it. The first of causeNames should be
  // the item's name in the network, since CheckRelationCauses compares that one.
  TCaseList(std::vector<TRelationCase>& cases, std::string relation, std::string system, std::string cause,
            std::vector<std::string> causeNames, bool strict = true)
      : cases_(cases),
        relation_(std::move(relation)),
        system_(std::move(system)),
        cause_(std::move(cause)),
        causeNames_(std::move(causeNames)),
        strict_(strict) {}

  void Add(std::vector<TRelationEdit> edits, bool mustSolve = false) {
    TRelationCase c;
    c.MustSolve = mustSolve;
    c.Relation = relation_;
    c.System = system_;
    c.Edits = std::move(edits);
    c.Cause = cause_;
    c.CauseNames = causeNames_;
    // Without a cause there is nothing to be strict about, so an empty cause turns this off even
    // though strict defaults to true. The cases with every pipe closed or turned round rely on it.
    c.Strict = strict_ && !cause_.empty();
    cases_.push_back(std::move(c));
  }

 private:
  std::vector<TRelationCase>& cases_;
  std::string relation_;
  std::string system_;
  std::string cause_;
  std::vector<std::string> causeNames_;
  bool strict_;
};

// The pump's points, running and base data alike.
std::vector<TRelationEdit> PumpPoints(const std::string& record, const char* field, const std::vector<double>& values) {
  std::vector<TRelationEdit> edits;
  // Five values make ten edits, since both sets are written; with one alone, the running points
  // would also disagree with the base data. The record counts points from 1, so values[0] goes to
  // Points[1].
  for (const char* set : {"PumpPoints", "BaseDataPumpPoints"}) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      edits.push_back({record, std::string(set) + ".Points[" + std::to_string(i + 1) + "]." + field, Real(values[i])});
    }
  }
  return edits;
}

std::vector<TRelationEdit> EditsJoined(std::vector<TRelationEdit> a, const std::vector<TRelationEdit>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A liquid joint's demand: a discharge (positive) or a supply (negative), in
// every flow unit.
std::vector<TRelationEdit> LiquidDemand(int node, double flow_m3s) {
  const std::string record = NodeRecord(node);
  // Both sides are always written, so the one not wanted is cleared. For -0.001 the discharge
  // becomes 0 and the supply 0.001 m3/s with 0.9982 kg/s; for 0 all four fields become 0.
  const double discharge = flow_m3s > 0 ? flow_m3s : 0;
  const double supply = flow_m3s < 0 ? -flow_m3s : 0;
  return {{record, "JointDischarge_m3s", Real(discharge)},
          {record, "JointDischarge_kgs", Real(discharge * kWaterDensity_kg_m3)},
          {record, "JointSupply_m3s", Real(supply)},
          {record, "JointSupply_kgs", Real(supply * kWaterDensity_kg_m3)}};
}

void OrificeAgainstPipe(std::vector<TRelationCase>& cases) {
  using namespace devices;
  const std::string pipe = PipeRecord(kOrifice);
  const std::string orifice = pipe + " component orifice";
  TCaseList list(cases, "orifice bore against its pipe bore", "liquid-devices.cvn", pipe, {"Orifice line", "OR-1"});
  for (const double bore : {1e-7, 2e-7, 3e-7, 1e-6, 1e-5, 1e-4, 0.5 * kBore_m, 0.99 * kBore_m, kBore_m, 1.01 * kBore_m,
                            2 * kBore_m, 0.2, 9.999}) {
    // Only the bores at 0.5 and 0.99 of the pipe's must solve. The exact comparison of doubles
    // works because the list holds the very same expressions.
    list.Add({{orifice, "D0_m", Real(bore)}}, bore == 0.5 * kBore_m || bore == 0.99 * kBore_m);
  }
  // The pipe made narrower than the bore, with and without the orifice's own
  // record of the pipe.
  for (const double pipeBore : {0.03, 0.06, 0.0601}) {
    // Against the orifice's 0.06 m these bores are half, equal and 0.1 mm wider. The first case
    // leaves PipeD1_m and PipeD2_m as they were, so the orifice and its pipe disagree; the second
    // brings them into line and leaves only the bore relation in question.
    list.Add({{pipe, "InnerDiameter_m", Real(pipeBore)}});
    list.Add({{pipe, "InnerDiameter_m", Real(pipeBore)},
              {orifice, "PipeD1_m", Real(pipeBore)},
              {orifice, "PipeD2_m", Real(pipeBore)}});
  }
}

void PumpCurvePoints(std::vector<TRelationCase>& cases) {
  using namespace devices;
  const std::string pump = PipeRecord(kPump) + " pump";
  TCaseList list(cases, "points of a pump curve against each other", "liquid-devices.cvn", PipeRecord(kPump),
                 {"Pump line", "PU-1"});
  list.Add(PumpPoints(pump, "Head_mHd", {40, 40, 40, 40, 40}));  // a constant-head pump
  list.Add(PumpPoints(pump, "Head_mHd", {27, 37, 44, 48, 50}));  // rising with the flow
  list.Add(PumpPoints(pump, "Head_mHd", {50, 48, 44, 37, -5}));
  // Flat at 50 m over four points and then down to 0 at the last, so one head matches a whole
  // range of flows and the final stretch is very steep.
  list.Add(PumpPoints(pump, "Head_mHd", {50, 50, 50, 50, 0}));
  list.Add(PumpPoints(pump, "Flow_m3s", {0, 0.01, 0.01, 0.03, 0.04}));  // two points at one flow
  // Only the flows are turned round. The heads stay in their places, so 50 m now belongs to 0.04
  // m3/s and 27 m to no flow, and the points run backwards.
  list.Add(PumpPoints(pump, "Flow_m3s", {0.04, 0.03, 0.02, 0.01, 0}));
  list.Add(PumpPoints(pump, "Flow_m3s", {0, 0, 0, 0, 0}));
  list.Add(PumpPoints(pump, "EfficiencyPercent", {0, 0, 0, 0, 0}));
  list.Add(PumpPoints(pump, "EfficiencyPercent", {0, 55, 150, 78, 70}));
  list.Add(PumpPoints(pump, "NPSHr_mHd", {5, 4, 3, 2, 1}));
  // The running speed against the base data's.
}

void PumpAgainstBaseData(std::vector<TRelationCase>& cases) {
  using namespace devices;
  const std::string pump = PipeRecord(kPump) + " pump";
  TCaseList list(cases, "a pump's running speed and impeller against its base data's", "liquid-devices.cvn",
                 PipeRecord(kPump), {"Pump line", "PU-1"});
  // A speed not given (below 1) with the base data's, or with none: a pump of
  // one curve, which runs on its base data.
  for (const auto& [speed, base] : {std::pair{0, 0}, {0, 1450}, {1450, 0}, {-1, 1450}, {1, 1450}, {2900, 1450}}) {
    // Both numbers are whole, so std::to_string writes them exactly. Only the two cases with speed
    // 0 must solve; -1 is below 1 as well but is not held to that. At 2900 against 1450 the
    // affinity laws double the flow and multiply the head by four, so 50 m becomes 200 m.
    list.Add({{pump, "Speed_rpm", std::to_string(speed)}, {pump, "BaseDataSpeed_rpm", std::to_string(base)}},
             speed == 0);
  }
  // The impeller against the base data's.
  for (const auto& [impeller, base] : {std::pair{0.0, 0.25}, {0.25, 0.0}, {0.5, 0.25}, {0.25, 0.5}}) {
    // The pairs cover a zero on either side of the ratio, then a ratio of 2 and one of one half.
    // The speeds are left equal, so the impeller alone is at odds.
    list.Add({{pump, "ImpellerDiameter_m", Real(impeller)}, {pump, "BaseDataImpellerDiameter_m", Real(base)}});
  }
}

void LossCurvePoints(std::vector<TRelationCase>& cases) {
  using namespace devices;
  const std::string component = PipeRecord(kLossCurve) + " component";
  TCaseList list(cases, "points of a loss curve against each other", "liquid-devices.cvn", PipeRecord(kLossCurve),
                 {"Curve line", "CL-1"});
  const auto points = [&](const char* field, const std::vector<double>& values) {
    std::vector<TRelationEdit> edits;
    for (std::size_t i = 0; i < values.size(); ++i) {
      edits.push_back({component, "CurvePoints.Points[" + std::to_string(i + 1) + "]." + field, Real(values[i])});
    }
    return edits;
  };
  // Five metres at every point means a loss even at no flow. The next two cases make the loss fall
  // as the flow grows and put a gain of 2 m in the middle of the curve.
  list.Add(points("Loss_mHd", {5, 5, 5, 5, 5}));
  list.Add(points("Loss_mHd", {18, 8, 2, 0.5, 0}));
  list.Add(points("Loss_mHd", {0, 0.5, -2, 8, 18}));
  list.Add(points("Flow_m3s", {0.06, 0.04, 0.02, 0.01, 0}));
  // Two points share the flow 0.01 but keep losses of 0.5 and 2 m, so the curve has a vertical
  // step there and a slope taken between them would divide by zero.
  list.Add(points("Flow_m3s", {0, 0.01, 0.01, 0.04, 0.06}));
}

void FixedLossBeyondReach(std::vector<TRelationCase>& cases) {
  using namespace devices;
  const std::string component = PipeRecord(kFixedLoss) + " component";
  TCaseList list(cases, "fixed loss against the head available", "liquid-devices.cvn", PipeRecord(kFixedLoss),
                 {"Loss line", "FL-1"});
  // About 61.8 m is available at no flow, so 60 m uses up nearly all of it, while 100 and 1000 m
  // are more than the tank and pump can give.
  for (const double loss : {60.0, 100.0, 1000.0}) list.Add({{component, "FixedPressureLoss_mHd", Real(loss)}});
  // No flow wanted anywhere, the tank's head that of the end pressure, and a
  // loss to make.
  std::vector<TRelationEdit> still = EditsJoined(LiquidDemand(kCurveOutlet, 0), LiquidDemand(kTwoPipeJoint, 0));
  still.push_back({NodeRecord(kTank), "Elevation_m", "0"});
  still.push_back({NodeRecord(kTank), "LiquidLevel_m", "0"});
  still.push_back({NodeRecord(kTank), "Surface_Pressure_Bar_g", "1"});
  // With the pump out of the calculation and both ends at elevation 0 and 1 bar g, nothing drives
  // a flow, yet FL-1 still asks for its 2 m.
  still.push_back({PipeRecord(kPump), "PumpUseInCalc", "0"});
  list.Add(still);
}

// Centistokes, centipoise and density of zone 1 that disagree.
void ZoneViscosities(std::vector<TRelationCase>& cases, const std::string& system, bool gasZone) {
  TCaseList list(cases, "a zone's viscosities against each other", system, "Fluid zone 1",
                 {"Zone 1", "zone 1", "ZONE 1", gasZone ? "Natural Gas" : "Water"}, false);
  const std::string zone = "Fluid zone 1";
  const double density = gasZone ? 0.68 : kWaterDensity_kg_m3;
  const double cP = gasZone ? 0.011 : 1.002;
  // Kinematic viscosity is dynamic viscosity over density, and the factor 1000 comes from the
  // units cP, kg/m3 and cSt. Water gives 1.002 / 998.2 x 1000, about 1.004 cSt, and the gas 0.011
  // / 0.68 x 1000, about 16.2 cSt.
  const double cSt = cP / density * 1000.0;
  // Writes all three fields each time, so a case differs from a consistent set in exactly the one
  // value it scales by 1000 or sets to zero, whatever the system held before.
  const auto set = [&](double centistokes, double centipoise, double rho) {
    return std::vector<TRelationEdit>{{zone, "centistokes", Real(centistokes)},
                                      {zone, "centipoise", Real(centipoise)},
                                      {zone, "density_kgs_m3", Real(rho)}};
  };
  list.Add(set(cSt / 1000, cP, density));
  list.Add(set(cSt * 1000, cP, density));
  list.Add(set(cSt, cP * 1000, density));
  list.Add(set(0, cP, density));
  list.Add(set(cSt, 0, density));
  list.Add(set(cSt, cP, density * 1000));
}

void ShutJoints(std::vector<TRelationCase>& cases) {
  {
    TCaseList list(cases, "every pipe at a joint closed", "liquid-devices-J8-shut.cvn",
                   NodeRecord(devices::kTwoPipeJoint), {"J8"});
    // An empty edit list still makes a case: the variant as built. Here J8 wants 0.001 m3/s with
    // no open pipe to bring it, and the next case has the same flow coming in with no way out.
    list.Add({});  // its discharge kept
    list.Add(LiquidDemand(devices::kTwoPipeJoint, -0.001));
    list.Add(LiquidDemand(devices::kTwoPipeJoint, 0), true);  // an isolated joint without a demand
  }
  {
    TCaseList list(cases, "every pipe at a joint closed", "liquid-controls-J4-shut.cvn",
                   NodeRecord(controls::kTwoPipeJoint), {"J4"});
    list.Add({});
  }
  {
    TCaseList list(cases, "every pipe at a joint closed", "gas-two-parts-JA2-shut.cvn", NodeRecord(gas::kJointA),
                   {"JA2"});
    list.Add({});
    list.Add({{NodeRecord(gas::kJointA), "JointDischarge_SCMH", "0"},
              {NodeRecord(gas::kJointA), "JointSupply_SCMH", "100"}});
  }
}

void EveryPipeClosedOrTurned(std::vector<TRelationCase>& cases) {
  for (const char* system :
       {"liquid-devices-all-shut.cvn", "liquid-controls-all-shut.cvn", "gas-two-parts-all-shut.cvn"}) {
    // No single item is to blame when the whole network is changed, so the cause is empty and
    // CheckRelationCauses passes over these cases.
    TCaseList(cases, "every pipe closed", system, "", {}).Add({});
  }
  for (const char* system : {"liquid-devices-reversed.cvn", "liquid-controls-reversed.cvn",
                             "liquid-fixed-flow-reversed.cvn", "gas-two-parts-reversed.cvn"}) {
    TCaseList(cases, "every pipe turned round", system, "", {}).Add({});
  }
}

// A control valve put on a pipe that has a pump, and the valves' settings
// against what the system can give.
void ValvesAgainstPumpsAndSupply(std::vector<TRelationCase>& cases) {
  struct TPumpPipe {
    const char* System;
    int Pipe;
    std::vector<std::string> Names;
  };
  const TPumpPipe pumpPipes[] = {{"liquid-fixed-flow.cvn", fixedflow::kPump, {"Fixed-flow line", "FF-1"}},
                                 {"liquid-controls.cvn", controls::kFixedHead, {"Fixed-head line", "FH-1"}}};
  for (const TPumpPipe& pumpPipe : pumpPipes) {
    const int pipe = pumpPipe.Pipe;
    TCaseList list(cases, "a pump and a control valve on one pipe", pumpPipe.System, PipeRecord(pipe), pumpPipe.Names);
    const std::string valve = PipeRecord(pipe) + " valve";
    for (const auto& [type, setting] : {std::pair{"1", "1"}, {"2", "1"}, {"0", "0.001"}}) {
      std::vector<TRelationEdit> edits = {{PipeRecord(pipe), "FlowControlCount", "1"},
                                          {PipeRecord(pipe), "FlowControlUseInCalc", "1"},
                                          {PipeRecord(pipe), "FlowControlPositionPercentageAlongPipe", "50"},
                                          {valve, "ControlType", type}};
      // Type 0 is set by a flow and the other two by a regulated pressure, so each gets only the
      // fields it uses. The types are character pointers here, hence the std::string for a
      // comparison by content.
      if (std::string(type) == "0") {
        edits.push_back({valve, "FlowControl_m3s", setting});
        edits.push_back({valve, "FlowControl_kgs", Real(0.001 * kWaterDensity_kg_m3)});
      } else {
        edits.push_back({valve, "RegulatedPressure_Bar_g", setting});
      }
      list.Add(edits);
    }
  }
  using namespace controls;
  {
    TCaseList list(cases, "a pump and a control valve on one pipe", "liquid-devices.cvn", PipeRecord(devices::kPump),
                   {"Pump line", "PU-1"});
    const std::string pipe = PipeRecord(devices::kPump);
    // Each of the two pressure types gets a low and a high setting: 0.2 bar g is below the 1.0 at
    // the end node, and 6 is well above the 2.2 or so that the tank gives without the pump.
    for (const auto& [type, setting] : {std::pair{"1", "1"}, {"1", "0.2"}, {"1", "6"}, {"2", "6"}, {"2", "0.2"}}) {
      list.Add({{pipe, "FlowControlCount", "1"},
                {pipe, "FlowControlUseInCalc", "1"},
                {pipe, "FlowControlPositionPercentageAlongPipe", "50"},
                {pipe + " valve", "ControlType", type},
                {pipe + " valve", "RegulatedPressure_Bar_g", setting}});
    }
  }
  const auto setting = [&](const char* relation, int pipe, std::vector<std::string> names, const char* field,
                           std::vector<std::string> values, std::vector<TRelationEdit> also = {}) {
    TCaseList list(cases, relation, "liquid-controls.cvn", PipeRecord(pipe), std::move(names), false);
    for (const std::string& value : values) {
      std::vector<TRelationEdit> edits = also;
      edits.push_back({PipeRecord(pipe) + " valve", field, value});
      list.Add(edits);
    }
  };
  // With about 3.13 bar g at the header when nothing flows, 5 is far above the supply and 3.2 only
  // just above it, while -0.5 is below atmospheric pressure.
  setting("a PRV's setting against its supply", kPrv, {"PRV line", "PRV-1"}, "RegulatedPressure_Bar_g",
          {"5", "3.2", "-0.5"});
  setting("a BPV's setting against its supply", kBpv, {"BPV line", "BPV-1"}, "RegulatedPressure_Bar_g", {"5", "-0.5"});
  setting("an FCV's setting against its supply", kFcv, {"FCV line", "FCV-1"}, "FlowControl_m3s", {"1", "0.2"},
          {{PipeRecord(kFcv) + " valve", "FlowControl_kgs", "998.2"}});
}

// Failures in a gas system whose two fluid zones never meet, and in its
// one-zone twin.
void GasFailures(std::vector<TRelationCase>& cases) {
  for (const char* system : {"gas-two-parts.cvn", "gas-one-zone.cvn"}) {
    // The demand goes from 100 to 1,000,000. The cases below do the same for the valves: a PRV at
    // 10 bar g against TA's 5, and an FCV raised from 300 to 1,000,000.
    TCaseList(cases, "a gas demand no pressure can carry", system, NodeRecord(gas::kJointA), {"JA2"})
        .Add({{NodeRecord(gas::kJointA), "JointDischarge_SCMH", "1000000"}});
    TCaseList(cases, "a PRV set above its gas supply", system, PipeRecord(gas::kPrv), {"A PRV", "PRV-A"})
        .Add({{PipeRecord(gas::kPrv) + " valve", "RegulatedPressure_Bar_g", "10"}});
    TCaseList(cases, "an FCV set beyond its gas supply", system, PipeRecord(gas::kFcv), {"B FCV", "FCV-B"})
        .Add({{PipeRecord(gas::kFcv) + " valve", "FlowControl_SCMH", "1000000"}});
    (void)gas::kTankA;
    (void)gas::kTankB;
    (void)gas::kJointB;
    (void)gas::kPrvOutletA;
  }
}

}  // namespace

std::vector<TBuiltSystem> BuildRelationSystems() {
  std::vector<TBuiltSystem> systems;
  for (const TBaseRecipe& recipe : BaseRecipes()) {
    TBuiltSystem system;
    system.Name = recipe.Name;
    system.Base = recipe.Name;
    system.Network = std::make_unique<TNetwork>();
    // Each system owns its network through a pointer, so moving the system into the vector leaves
    // the network where it is.
    recipe.Build(*system.Network);
    systems.push_back(std::move(system));
  }
  for (const TVariantRecipe& recipe : VariantRecipes()) {
    TBuiltSystem system;
    system.Name = recipe.Name;
    system.Base = recipe.Base;
    system.Description = recipe.Description;
    system.Network = std::make_unique<TNetwork>();
    for (const TBaseRecipe& base : BaseRecipes()) {
      // The base is built anew instead of copied, so a variant's changes cannot reach the base
      // system already in the list. Base.Name is a character pointer, and the std::string makes
      // this compare text, not addresses.
      if (recipe.Base == std::string(base.Name)) base.Build(*system.Network);
    }
    recipe.Change(*system.Network);
    systems.push_back(std::move(system));
  }
  return systems;
}

// Makes a new list on each call, in a fixed order. The cases hold names and text only, so no
// network has to exist yet; CheckRelationCauses is what brings the two together.
std::vector<TRelationCase> RelationCases() {
  std::vector<TRelationCase> cases;
  OrificeAgainstPipe(cases);
  PumpCurvePoints(cases);
  PumpAgainstBaseData(cases);
  LossCurvePoints(cases);
  FixedLossBeyondReach(cases);
  ZoneViscosities(cases, "liquid-devices.cvn", false);
  ZoneViscosities(cases, "gas-one-zone.cvn", true);
  ShutJoints(cases);
  EveryPipeClosedOrTurned(cases);
  ValvesAgainstPumpsAndSupply(cases);
  GasFailures(cases);
  return cases;
}

// Returns an empty string when all is well and otherwise describes the first mismatch. It catches
// a builder whose order has changed without its id constants: if pipe 4 were no longer "Orifice
// line", the text would give both names.
std::string CheckRelationCauses(const std::vector<TBuiltSystem>& Systems) {
  for (const TRelationCase& c : RelationCases()) {
    if (c.Cause.empty() || c.CauseNames.empty()) continue;
    const auto system = std::find_if(Systems.begin(), Systems.end(),
                                     [&c](const TBuiltSystem& built) { return built.Name == c.System; });
    if (system == Systems.end()) return c.Relation + ": no system " + c.System;
    const TNetwork& n = *system->Network;
    // The last space is the one to split at because a kind can have two words: "Fluid zone 1"
    // gives "Fluid zone" and 1, and "Pipe 4" gives "Pipe" and 4.
    const std::size_t space = c.Cause.rfind(' ');
    const std::string kind = c.Cause.substr(0, space);
    const int id = std::atoi(c.Cause.c_str() + space + 1);
    std::string name;
    // An id that is not in use leaves the name empty, so it is reported as a mismatch below and
    // GetPipe is not asked for a pipe that is not there.
    if (kind == "Pipe" && n.PipeSet.IsPipeUsed(id)) name = n.GetPipe(id).Name;
    if (kind == "Node" && n.NodeSet.IsNodeUsed(id)) name = n.GetNode(id).Name;
    // A zone's names are not compared, but its system has already been looked up, so a wrong
    // system name in such a case is still reported.
    if (kind == "Fluid zone") continue;
    if (name != c.CauseNames.front()) {
      return c.Relation + " on " + c.System + ": " + c.Cause + " is \"" + name + "\", not \"" + c.CauseNames.front() +
             "\"";
    }
  }
  return std::string();
}

}  // namespace corvane::sweep
