// The network's gates before a solve: the validation that refuses a network
// the solver cannot take (with the message and the item to show), the
// pipe-length search the Calculate command offers to correct, and the
// pre-solve checks that only report to the log or quietly bring pumps,
// components, orifices and gas control valves to the positions the solver
// assumes. Every walk follows the open links in table order.

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/item_value_checks.h"
#include "network/network.h"
#include "network/orifice_pipe_rules.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace {

// Paragraph break inside a message.
using value_checks::kPara;

// ---- Validation texts ----

constexpr const char* kNotEnoughNetwork = "Not enough of Network defined to run calculations.";
// Shown when the node walk finds neither a Tank nor an End Pressure. It is the last test of the
// validation, so it replaces the message of a failure found earlier. "\r" is the line break of
// message texts here and "\r\r" ends a paragraph.
constexpr const char* kNoPressureReference =
    "The system does not contain a Tank or End Pressure.\r\rThe system therefore has no pressure references.\r\r"
    "All systems need at least one pressure reference.\r\rNote on recirculating systems:\rEven a recirculating "
    "system needs a tank in the model to define a pressure condtion. The tank is usually placed before the pump, in "
    "order to define the pressure condition at the pump inlet in the sealed system, since this is often the point of "
    "lowest pressure in a closed loop system.\r\r";
// Refused only for pumps whose type carries head data, which are the fixed-speed and fixed-head
// ones. A fixed-flow pump has no head to convert and passes.
constexpr const char* kCompressibleHeadUnits =
    "When calculating a system with Compressible Flow, "
    "the pump head units MUST be defined in terms of an absolute pressure unit (such as bar or psi) "
    "and cannot be defined in terms of relative pressure units such as fluid head (which would refer to a height "
    "of gas).";
constexpr const char* kCompressibleLossUnits =
    "When calculating a system with Compressible Flow, "
    "the component pressure loss units MUST be defined in terms of an absolute pressure unit (such as bar or psi) "
    "and cannot be defined in terms of relative pressure units such as fluid head (which would refer to a height "
    "of gas).";
// The bore after the orifice goes into its loss coefficient: CheckAndSetComponentOrificeData reads
// it from the one following pipe, or takes a fixed very large bore for a discharge. With two
// following pipes there would be no single bore to use, hence the rule.
constexpr const char* kOrificeFollowedBy =
    "A pipe with an orifice component must be followed by a single pipe, "
    "or a discharge node (a Tank or End Pressure), since their properties are automatically used in the orifice "
    "pressure loss calculation.";
constexpr const char* kCannotCalculate = "The system cannot currently be calculated.";
// The three edge texts begin with a space because the caller puts "Pipe " and the id directly in
// front of them, as in "Pipe 7 contains a round-edged orifice component."
constexpr const char* kRoundEdged = " contains a round-edged orifice component.";
constexpr const char* kBevelEdged = " contains a bevel-edged orifice component.";
constexpr const char* kThickEdged = " contains a thick-edged orifice component.";
constexpr const char* kSameFluidZone = "Please change the connecting pipes so that they have the same fluid zone.";

using value_checks::IdText;

// A length or elevation of a check's text in `unit` with `decimals` (the
// unit's own when negative), then `gap` and the unit's name. One that is not
// a number, or that overflows in the unit, is said to be none, without a unit.
std::string CheckedLengthText(double value_m, TUnit unit, int decimals, const char* gap) {
  const double shown = ConvertUnit(unt_m, unit, value_m);
  // Tested after the conversion, so a finite length in metres that overflows in the display unit
  // is caught as well. The gap and the unit name are left off, which keeps the text from reading
  // as a measurement.
  if (!std::isfinite(shown)) return "not a number";
  return FormatValue(decimals < 0 ? GetUnitPostDecimalPlaces(unit) : decimals, shown) + gap + GetUnitDisplayName(unit);
}

// The custom Z compressibility factor the calculation takes.
constexpr double kSmallestZFactor = 0.5;
constexpr double kLargestZFactor = 1.5;
// Both ends belong to the range, so 0.5 and 1.5 pass. A factor that is not a number fails both
// comparisons and is refused.
bool IsZFactorInRange(double z) { return z >= kSmallestZFactor && z <= kLargestZFactor; }

// An orifice whose bore is too close to the pipe wall for its rounded or
// bevelled edge: `limitName` "rounding" or "bevel", `shaping` what the wall
// limits.
std::string LimitExceeded(double beta, double limit, const char* limitName, const char* shaping, const char* note) {
  // A ratio passes up to the tolerance above the limit. The test goes along with the number and
  // the limit to RefusedNumberText, so the text is formed against the same rule that this message
  // reports.
  const auto withinLimit = [limit](double ratio) { return ratio <= limit + kOrificeLimitTolerance; };
  return "The orifice diameter to pipe diameter ratio (" +
         value_checks::RefusedNumberText(beta, 8, limit, withinLimit) + ") " + "exceeds the calculated " + limitName +
         " limit ratio (" + FormatValue(8, limit) + "). " + kPara + "Calculations for orifices where the " + limitName +
         " limit is exceeded are not supported." + kPara + "Beyond this point, " + shaping +
         " is limited by the radial distance between the pipe wall and the orifice face." + kPara + note;
}

// Calculate's message of the fault an orifice's edge shows, after the pipe
// ("Pipe " and its id), "" for none. An auto-sized plate is held to its pipe
// once a solve has sized it (its diameter no longer zero).
std::string OrificeEdgeCheckText(const TOrifice& orifice, TOrificeEdgeFault fault) {
  const std::string unit = GetUnitDisplayName(orifice.D0_DisplayUnit);
  // Gives four decimals in the orifice's own display unit but no unit name, so each message has to
  // append it.
  const auto d0 = [&](double length_m) { return ConvertUnitToStr(unt_m, orifice.D0_DisplayUnit, 4, length_m); };
  const std::string round = std::string(kRoundEdged) + kPara;
  const std::string bevel = std::string(kBevelEdged) + kPara;
  const std::string thick = std::string(kThickEdged) + kPara;
  // Each fault maps to one text, and the result starts with the edge type's opening. Only None and
  // an auto-sized plate that has no bore yet leave the switch without returning, and both end at
  // the empty string, which the caller takes as no fault.
  switch (fault) {
    case TOrificeEdgeFault::None:
      break;
    case TOrificeEdgeFault::RoundingRadiusZero:
      return round + "The rounded radius cannot be zero. ";
    case TOrificeEdgeFault::RoundingRatioBelow:
      return round + "The rounded radius ratio of r to d0 cannot be less than " +
             FormatValue(4, kSmallestOrificeRoundingRatio);
    case TOrificeEdgeFault::RoundingRatioAbove:
      return round + "The rounded radius ratio of r to d0 cannot be greater than 1.0";
    case TOrificeEdgeFault::RoundingPastWall:
      return round + LimitExceeded(orifice.Getd0d1Beta(), orifice.GetRoundingLimit(), "rounding", "circular rounding",
                                   "Note: The rounding radius may need to be decreased.");
    case TOrificeEdgeFault::BevelThicknessZero:
      return bevel + "The bevel thickness cannot be zero. ";
    case TOrificeEdgeFault::BevelAngleOutOfRange: {
      const double angle = orifice.BevelAngleDegrees;
      // Picks the bound that the angle broke. An angle under the smallest is set against the
      // smallest and any other against the largest, which also covers an angle that is not a
      // number, since its comparison is false.
      const double broken = angle < kSmallestOrificeBevelAngle ? kSmallestOrificeBevelAngle : kLargestOrificeBevelAngle;
      return bevel + "The bevel angle is set to " +
             value_checks::RefusedNumberText(angle, 0, broken, IsOrificeBevelAngleInRange) + " degrees." + kPara +
             "The bevel angle must be between " + FormatValue(0, kSmallestOrificeBevelAngle) + " and " +
             FormatValue(0, kLargestOrificeBevelAngle) + " degrees.";
    }
    case TOrificeEdgeFault::BevelRatioAbove:
      return bevel + "The bevel thickness (" + d0(orifice.BevelWidth_m) + unit + ") to d0 (" + d0(orifice.D0_m) + " " +
             unit + ") ratio cannot be greater than 1.0";
    case TOrificeEdgeFault::BevelPastWall:
      return bevel + LimitExceeded(orifice.D0_m / orifice.PipeD1_m, orifice.GetBevelLimit(), "bevel", "beveling",
                                   "Note: The bevel angle and/or the bevel thickness may need to be reduced.");
    case TOrificeEdgeFault::ThicknessZero:
      return thick + "The thickness cannot be zero.";
    case TOrificeEdgeFault::ThicknessAbove:
      return thick + "The diameter of the orifice is set to " + d0(orifice.D0_m) + " " + unit + "." + kPara +
             "The thickness of the orifice plate is set to " + d0(orifice.Thickness_m) + " " + unit + "." + kPara +
             "Note: Surface friction losses can become significant, depending on the roughness of the orifice "
             "surface." +
             kPara +
             "Calculations for 'super-thick-edged' orifices, where the thickness of the orifice plate is greater "
             "than " +
             FormatValue(1, kLargestOrificeThicknessRatio) +
             " times the orifice diameter, are not currently supported." + kPara;
    case TOrificeEdgeFault::AutoSizeThicknessAbove:
      // The limit for an auto-sized plate is tied to the pipe bore, because the orifice bore is a
      // result of the solve and not an input. The message spells out the product: the thickness
      // ratio, times the largest bore per pipe bore, times the pipe diameter.
      if (orifice.D0_m == 0) break;
      return thick + "The orifice is set to AutoSize for flow." + kPara +
             "The thickness of the orifice plate is set to " + d0(orifice.Thickness_m) + " " + unit + "." + kPara +
             "For auto size, the thickness cannot be specified to be greater than " +
             FormatValue(1, kLargestOrificeThicknessRatio) + " * " + FormatValue(1, kLargestAutoSizeBorePerPipeBore) +
             " * the pipe diameter (" + d0(orifice.PipeD1_m) + " " + unit +
             ") = " + d0(kLargestAutoSizeThicknessPerPipeBore * orifice.PipeD1_m) + " " + unit;
  }
  return {};
}

// These node types fix a pressure of their own. The validation needs at least one in the network,
// and the orifice data treats both as a discharge without a following pipe.
bool IsPressureReference(TNodeType type) { return type == TNodeType::Tank || type == TNodeType::EndPressure; }

// A value that is not a number counts as not zero.
bool NotZero(double value) { return !(value == 0); }

// True when either figure is set, even if the two cancel: a supply of 5 with a discharge of 5
// counts. The fluid zone rule needs this wider test, because the fluid of the demand has to be
// known whatever the balance. Only the pair that belongs to the chosen kind of flow is read;
// figures left in the other units are ignored.
bool HasDemand(const TNode& node) {
  switch (node.JointDemandUseFlowType) {
    case TFlowType::VolumeFlow:
      return NotZero(node.JointSupply_m3s) || NotZero(node.JointDischarge_m3s);
    case TFlowType::MassFlow:
      return NotZero(node.JointSupply_kgs) || NotZero(node.JointDischarge_kgs);
    case TFlowType::GasFlow:
      return NotZero(node.JointSupply_SCMH) || NotZero(node.JointDischarge_SCMH);
  }
  // Reached only by a flow type outside the three cases, which then counts as no demand.
  return false;
}

// A joint's supply less its discharge in the kind of flow they were entered
// in: not zero when the two differ (a value that is not a number differs).
bool HasNetDemand(const TNode& node) {
  switch (node.JointDemandUseFlowType) {
    case TFlowType::VolumeFlow:
      // A supply of 5 and a discharge of 5 give zero here and so no net demand, although HasDemand
      // is true for the same joint. Two infinite figures subtract to a value that is not a number,
      // and NotZero counts that as a difference.
      return NotZero(node.JointSupply_m3s - node.JointDischarge_m3s);
    case TFlowType::MassFlow:
      return NotZero(node.JointSupply_kgs - node.JointDischarge_kgs);
    case TFlowType::GasFlow:
      return NotZero(node.JointSupply_SCMH - node.JointDischarge_SCMH);
  }
  return false;
}

// Whether a joint's net demand flows in (a supply) rather than out.
bool NetDemandFlowsIn(const TNode& node) {
  // Meant to be asked after HasNetDemand has said yes. Equal figures, or one that is not a number,
  // give false and would be worded as an out-flow.
  switch (node.JointDemandUseFlowType) {
    case TFlowType::VolumeFlow:
      return node.JointSupply_m3s > node.JointDischarge_m3s;
    case TFlowType::MassFlow:
      return node.JointSupply_kgs > node.JointDischarge_kgs;
    case TFlowType::GasFlow:
      return node.JointSupply_SCMH > node.JointDischarge_SCMH;
  }
  return false;
}

// Needs both the type and the in-calculation state, so a valve that is switched out of the
// calculation does not trigger the placement rules for PRVs and BPVs or the FCV move.
bool CarriesValveInUse(const TPipe& pipe, TControlType type) {
  return pipe.IsFlowControlInCalc() && pipe.FlowControl.ControlType == type;
}

// The first two open pipes, in link order, that join at a node and both use a
// control valve in the calculation, refused in the placement rule's words:
// the solve cannot hold two valves on pipes that join, and would fail for a
// cause it cannot name.
void CheckAdjoiningControlValves(const TNetwork& network, const std::function<void(int, const std::string&)>& refuse) {
  const int count = network.pNodeLinksCount();
  // Starting the inner walk at i + 1 looks at each pair once and never sets a pipe against itself.
  // The inner walk runs only for pipes whose valve is in use, so a network with few valves costs
  // little more than one pass.
  for (int i = 1; i <= count; ++i) {
    const TNodeLink link = network.GetNodeLink(i);
    const TPipe& pipe = network.GetPipe(link.PipeId);
    if (!pipe.IsFlowControlInCalc()) continue;
    for (int j = i + 1; j <= count; ++j) {
      const TNodeLink other = network.GetNodeLink(j);
      const TPipe& next = network.GetPipe(other.PipeId);
      if (!other.SharesNodeWith(link) || !next.IsFlowControlInCalc()) continue;
      // The joining node is the other pipe's start if the first pipe touches it, else its end.
      // With the first pipe from 3 to 4, another from 4 to 5 gives 4 by its start, and another
      // from 7 to 4 gives 4 by its end. The expression is right only once SharesNodeWith has said
      // yes.
      const int nodeId = link.Touches(other.FromNodeId) ? other.FromNodeId : other.ToNodeId;
      // The refusal is placed on the pipe that comes earlier in the table, and the text names both
      // pipes and the node, so the user can find the second one from it.
      refuse(link.PipeId, "Pipe " + IdText(link.PipeId) + ", " + pipe.Name + ", contains a control valve (" +
                              pipe.FlowControl.getControlTypeString() + ") and joins Pipe " + IdText(other.PipeId) +
                              ", " + next.Name + ", at Node " + IdText(nodeId) + ", " + network.GetNode(nodeId).Name +
                              "; Pipe " + IdText(other.PipeId) + " contains a control valve (" +
                              next.FlowControl.getControlTypeString() + ") too" + value_checks::kNotAllowed + kPara +
                              TNetwork::ValveNextToValveReason() + kPara +
                              "Please remove one of the two control valves, or put a pipe without a control valve "
                              "between them.");
      // One pair is enough to refuse the network; a further pair shows up at the next validation,
      // once this one is resolved.
      return;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Validation

void TNetwork::CheckNodeAllPipesSameFluidZone(int NodeId, bool& NetworkOk, std::string& MessageString) const {
  // Both outputs are reset before the walk, so a call after an earlier failure would wipe that
  // failure out. The caller must call this only while NetworkOk is still true, as the node walk of
  // IsNetworkOkToCalculate does. The node to zoom to is also left to the caller.
  MessageString.clear();
  NetworkOk = true;
  int referenceZone = 0;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    if (!NodeLinks[i].Touches(NodeId)) continue;
    const int zone = GetPipe(NodeLinks[i].PipeId).FluidZoneIndex;
    // Zero stands for no zone seen yet. The first touching link with a non-zero zone sets the
    // reference and later links are held to it: zones 2, 2, 3 fail at the third link. A link in
    // zone 0 that comes before the reference is set has no effect.
    if (referenceZone == 0) {
      referenceZone = zone;
    } else if (zone != referenceZone) {
      const TNode& node = GetNode(NodeId);
      NetworkOk = false;
      MessageString = "Node " + IdText(NodeId) + ", " + node.Name + ", " +
                      "connects pipes within different Fluid Zones." + kPara +
                      "This is not allowed when the node meets any of the following criteria:" + kPara +
                      "  a) the node joins to a pipe that contains a flow control or" + "\r" +
                      "  b) the node joins to a pipe that contains a fixed flow rate pump or" + "\r" +
                      "  c) the node has a demand flow out of the node " + kPara +
                      "Please re-draw your system so that the node which connects pipes from" + " " +
                      "different fluid zones does not match any of the criteria above." + kPara +
                      "This can often be achieved by introducing an additional node in to the system" + " " +
                      "so that this node is not connected to any 'problem' pipe or demand flow.";
    }
  }
}

// The tests run on after a failure, and each new failure overwrites the message and normally the
// item to show, so the last one found is the one the user sees. Their order therefore decides
// which fault wins. Blocks that must not replace an earlier message, or that need earlier tests to
// have passed, are guarded by NetworkOk. Nothing in the network is changed.
void TNetwork::IsNetworkOkToCalculate(bool& NetworkOk, std::string& MessageString, int& ZoomToPipeId,
                                      int& ZoomToNodeId) const {
  // All four outputs are set here, so callers need not prepare them, and a passing network leaves
  // an empty message and both ids at 0.
  NetworkOk = true;
  ZoomToPipeId = 0;
  ZoomToNodeId = 0;
  MessageString.clear();

  // Used alone for faults of the whole system, which have no item to show. It leaves the two zoom
  // ids as they are.
  const auto fail = [&](const std::string& message) {
    NetworkOk = false;
    MessageString = message;
  };
  // Clears the node id when it sets the pipe id, and failAtNode does the reverse, so the caller
  // never gets both. It is also the callback handed to the shared value checks, which lets their
  // refusals follow the same overwrite rule.
  const auto failAtPipe = [&](int pipeId, const std::string& message) {
    fail(message);
    ZoomToPipeId = pipeId;
    ZoomToNodeId = 0;
  };
  const auto failAtNode = [&](int nodeId, const std::string& message) {
    fail(message);
    ZoomToPipeId = 0;
    ZoomToNodeId = nodeId;
  };

  if (NodeLinksCount == 0 || NodeSet.pNodeCount() == 0) fail(kNotEnoughNetwork);

  const bool allGas = IsAllGasSystem();
  const bool compressible = IsMethodOfSolutionCompressibleEngine();
  // The factor matters only when the whole system is gas, the compressible engine solves it and
  // the custom model is selected. In other set-ups an out-of-range value is left alone, so it
  // cannot block a calculation that does not read it.
  if (allGas && compressible && ConfigOptions.ZCompressibilityModel == TZCompressibilityModel::CustomZModel) {
    const double z = ConfigOptions.ZCompressibilityFactor;
    // A factor of 1.7 is shown against the bound 1.5 and one of 0.3 against 0.5. One that is not a
    // number takes the upper bound, because its comparison with the lower is false.
    if (!IsZFactorInRange(z)) {
      fail(std::string("Invalid value for Z Compressibility Factor") + kPara + "Z Compressibility Factor = " +
           value_checks::RefusedNumberText(z, 2, z < kSmallestZFactor ? kSmallestZFactor : kLargestZFactor,
                                           IsZFactorInRange) +
           kPara + "Valid range for Z is " + FormatValue(1, kSmallestZFactor) + " to " +
           FormatValue(1, kLargestZFactor));
    }
  }

  // Pipes and what they carry.
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    const TNode& fromNode = GetNode(link.FromNodeId);
    const TNode& toNode = GetNode(link.ToNodeId);
    const std::string P = "Pipe " + IdText(link.PipeId) + ", " + pipe.Name + ", ";

    // Only an exact zero is caught here; very short lengths are allowed and are reported by
    // CheckShortPipeLengths instead.
    if (pipe.Length_m == 0) {
      failAtPipe(link.PipeId, P + "has zero length, which is not allowed." + kPara +
                                  "Please remove this pipe or amend its length to a non-zero value.");
    }
    CheckPipeValues(*this, link.PipeId, true, failAtPipe);
    // Applies only while the valve is used in the calculation, so an FCV that is switched out may
    // keep a zero flow.
    if (pipe.FlowControlCount == 1 && pipe.FlowControl.ControlType == TControlType::FCV && pipe.FlowControlUseInCalc &&
        !HasSetFlow(pipe.FlowControl)) {
      failAtPipe(link.PipeId, P + "has a Flow Control Valve (FCV) with a set flow rate of zero, which is not allowed." +
                                  kPara + "Please update the FCV flow rate to a non-zero value.");
    }
    // Goes by the counts and not by the in-calculation state, so a gas pipe that has both items is
    // refused even when one of them is switched out.
    if (allGas && pipe.PumpCount > 0 && pipe.ComponentPressureCount > 0) {
      failAtPipe(link.PipeId,
                 P + "includes both a Pump and a Component." + kPara +
                     "For gas systems, a single pipe may only include either a pump or a component." + kPara +
                     "To include both a Pump and a Component, split the pipe in to 2 pipes, and add the Pump and the "
                     "Component on to separate pipes.");
    }
    // The PRV rule looks at the node after the valve and the BPV rule below at the node before it.
    // A tank or end pressure fixes its own pressure, which would leave the valve nothing to hold
    // on that side; a joint's pressure comes from the solve.
    if (CarriesValveInUse(pipe, TControlType::PRV) && toNode.NodeType != TNodeType::Joint) {
      failAtPipe(link.PipeId, P + "contains a PRV." + kPara +
                                  "The node immediately after a PRV cannot be a tank or end pressure." + kPara +
                                  "Please remove the PRV or change the node after the PRV to be a join point node.");
    }
    if (CarriesValveInUse(pipe, TControlType::BPV) && fromNode.NodeType != TNodeType::Joint) {
      failAtPipe(link.PipeId, P + "contains a BPV." + kPara +
                                  "The node immediately before a BPV cannot be a tank or end pressure." + kPara +
                                  "Please remove the BPV or change the node before the BPV to be a join point node.");
    }
    if (compressible && pipe.IsPumpInCalc()) {
      const TPump& pump = *pipe.Pump;
      // Each pump type has its own flag for how the head was entered, and a false flag is the case
      // refused as fluid head. The flag of the other type is not consulted, so a leftover setting
      // there has no effect.
      const bool headAsFluid = (pump.PumpType == TPumpType::PumpFixedSpeed && !pump.PumpPoints.SetHead_Stored_mH2O) ||
                               (pump.PumpType == TPumpType::PumpFixedHead && !pump.SetFixedHead_Stored_mH2O);
      if (pump.PumpType != TPumpType::PumpFixedFlow && headAsFluid) {
        failAtPipe(link.PipeId, P + "contains a pump representing a compressor/blower." + kPara +
                                    kCompressibleHeadUnits + kPara +
                                    "The pipe with the pump on will now be selected. " + kPara +
                                    "Please update the pump to specify the head data in absolute units of pressure "
                                    "(such as bar or psi)." +
                                    "\r");
      }
    }
    if (compressible && pipe.IsComponentPressureInCalc()) {
      const TComponentPressure& component = *pipe.ComponentPressure;
      // Only the fixed and the curve types have an entered pressure loss whose unit matters here.
      // Other component types, orifices among them, skip the unit test.
      const bool lossType = component.PressureType == TPressureType::ComponentPressureFixed ||
                            component.PressureType == TPressureType::ComponentPressureCurve;
      if (lossType && !component.SetPressureLoss_Stored_mH2O) {
        failAtPipe(link.PipeId, P + "contains a component with pressure loss defined in fluid head." + kPara +
                                    kCompressibleLossUnits + kPara +
                                    "The pipe with the component on will now be selected. " + kPara +
                                    "Please update the component to specify the pressure loss data in absolute units "
                                    "such as bar or psi." +
                                    "\r");
      }
    }
    CheckCarriedItemValues(*this, link.PipeId, failAtPipe);
  }

  // Closed pipes take no part in the solve, so they get only the value check, with the flag that
  // sets them apart from open ones. The rules about neighbours, valves and orifices are not
  // applied to them.
  for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) {
    CheckPipeValues(*this, NodeLinksClosedPipe[i].PipeId, false, failAtPipe);
  }

  CheckAdjoiningControlValves(*this, failAtPipe);

  // Isolated pipes: both ends joints that nothing else reaches.
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    // A pipe with a tank or end pressure at either end has a pressure to work from and may stand
    // alone, so only pipes between two joints are examined.
    if (GetNode(link.FromNodeId).NodeType != TNodeType::Joint || GetNode(link.ToNodeId).NodeType != TNodeType::Joint) {
      continue;
    }
    // The pipe itself accounts for the one out-flow at its start and the one in-flow at its end,
    // so these exact counts mean that nothing else touches either joint. Two parallel pipes
    // between the same joints count 2 at each end and are not caught here.
    if (GetNumberOfInFlowPipes(link.FromNodeId) == 0 && GetNumberOfOutFlowPipes(link.FromNodeId) == 1 &&
        GetNumberOfInFlowPipes(link.ToNodeId) == 1 && GetNumberOfOutFlowPipes(link.ToNodeId) == 0) {
      failAtPipe(link.PipeId, "Pipe " + IdText(link.PipeId) + ", " + GetPipe(link.PipeId).Name + ", " + "is isolated." +
                                  kPara + "It is not connected to any other part of the system." + kPara +
                                  "Please remove this pipe or connect it into the system.");
    }
  }

  // Orifice components.
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    // The component is read before the test that it is in use, so this relies on each open pipe
    // having a component object even when none is placed on it.
    const TComponentPressure& component = *pipe.ComponentPressure;
    if (component.PressureType != TPressureType::ComponentPressureOrifice || !pipe.ComponentPressureUseInCalc) continue;
    const TOrifice& orifice = component.Orifice;
    const TNode& toNode = GetNode(link.ToNodeId);
    const TNode& fromNode = GetNode(link.FromNodeId);
    const std::string O = "Pipe " + IdText(link.PipeId);
    const auto failHere = [&](const std::string& message) { failAtPipe(link.PipeId, message); };
    const bool autoSize = orifice.AutoSize;
    const double D0 = orifice.D0_m;
    // This is the pipe bore that the orifice recorded, not the pipe's present inner diameter.
    // CheckAndSetComponentOrificeData hands the orifice its pipe bores, so the data has to be
    // refreshed before this validation for the tests below to judge the current pipe.
    const double D1 = orifice.PipeD1_m;

    if (pipe.FittingsUseInCalc && pipe.FittingSet.countExitFittings() >= 1) {
      failHere(O + " contains an orifice component." + kPara +
               "Exit fittings after the orifice at the end of the pipe are not permitted." + kPara +
               "Note: The orifice calculation is for flow directly through to the following pipe " +
               "at its specified diameter.");
    }
    if (toNode.NodeType == TNodeType::Joint) {
      const int inFlow = GetNumberOfInFlowPipes(link.ToNodeId);
      const int outFlow = GetNumberOfOutFlowPipes(link.ToNodeId);
      // The one in-flow is the orifice's own pipe and the one out-flow is the pipe whose bore is
      // used. A joint with 1 in and 2 out fails, and so does one with 2 in and 1 out, both worded
      // as joining multiple pipes; 1 in and 0 out is worded as having nothing after the orifice.
      if (!(inFlow == 1 && outFlow == 1)) {
        failHere(
            O + " contains an orifice component." + kPara +
            (outFlow == 0 ? "There is no pipe or discharge after the orifice." : "This pipe joins to multiple pipes.") +
            kPara + kOrificeFollowedBy + kPara);
      }
    }
    // Written as not greater than zero so that a negative value, or one that is not a number, is
    // refused along with zero. An auto-sized orifice is excused, since its diameter comes out of
    // the solve; it must have a flow to be sized for instead.
    if (!autoSize && !(D0 > 0)) {
      failHere(O + " contains an orifice component with the diameter size set to zero." + kPara +
               "The orifice diameter cannot be zero." + kPara + kCannotCalculate);
    } else if (autoSize && !(orifice.AutoFlow_kgs > 0)) {
      failHere(O + " contains an orifice component set to auto size the diameter." + kPara +
               "The specified flow rate cannot be zero." + kPara + kCannotCalculate);
    }
    // Equal diameters pass. The negated comparison also refuses the orifice when either diameter
    // is not a number.
    if (!autoSize && !(D1 >= D0)) {
      failHere(O + " contains an orifice component." + kPara +
               "The orifice diameter cannot be greater than the pipe diameter." + kPara + kCannotCalculate);
    }

    // Runs only while the whole network has passed so far, not just this orifice. K0 and the edge
    // ratios mean nothing with a missing or oversized bore, and their general wording would
    // otherwise replace the exact message that names the bad diameter.
    if (NetworkOk) {
      if (!autoSize && !(orifice.K0 > 0)) {
        failHere(O + " contains an orifice component." + kPara +
                 "The orifice data is not valid and calculation errors will occur." + kPara +
                 "Check the orifice data is correct, including diameter size, angles, and thickness." + kPara +
                 kCannotCalculate);
      }
      // The edge, held to the bore the orifice recorded in its pipe. An orifice
      // of no diameter that is not auto-sized has failed the diameter check
      // above, which closes this group.
      const std::string edge =
          OrificeEdgeCheckText(orifice, OrificeEdgeFault(orifice, D1, TOrificeBoreHeld::AsRecorded));
      if (!edge.empty()) failHere(O + edge);
      // The limit of one out-flow allows for this pipe itself, so the condition says that nothing
      // else reaches the start joint. A tank or end pressure at the start passes, because it
      // provides the pressure that an auto-sized orifice with a fixed flow cannot pass back.
      if (autoSize && fromNode.NodeType == TNodeType::Joint && GetNumberOfInFlowPipes(link.FromNodeId) == 0 &&
          GetNumberOfOutFlowPipes(link.FromNodeId) <= 1) {
        failHere(O + " contains an orifice component set to auto size the diameter." + kPara + "Node " +
                 IdText(link.FromNodeId) +
                 " (at the start of the pipe) is not connected to any other part of the system." + kPara +
                 "When the orifice is set to Auto Size for flow, this node becomes isolated, with no path back to a "
                 "pressure reference " +
                 "(Tank or End Pressure)." + kPara + "The model is not valid and cannot be solved.");
      }
    }

    // Tested again because the group above may have failed. A combination fault is reported only
    // when the orifice itself is in order.
    if (NetworkOk) {
      // Goes by the count, so a control valve on the same pipe is refused even when it is switched
      // out of the calculation.
      if (pipe.FlowControlCount > 0) {
        const std::string T = pipe.FlowControl.getControlTypeString();
        failHere(O + " contains an orifice component and an " + T + "." + kPara + T +
                 " cannot be included on the same pipe as an orifice component.");
      }
      // Only an auto-sized orifice needs this test of its neighbours: it holds a flow, and so
      // would compete with other items nearby that hold a flow or a pressure. An orifice of given
      // diameter is a plain loss.
      if (autoSize && !IsPipeOkWithOrificeComponent(link.PipeId)) {
        failHere(O + " contains an orifice component which is set to Auto Size for a specified Flow Rate." + kPara +
                 "This pipe is connected to other pipes where a flow rate or pressure are to be maintained by either "
                 "an FCV, PRV, BPV, Fixed Flow Pump, or another Orifice set to Auto Size for flow rate." +
                 kPara + "These 'regulating' items cannot be included on adjacent pipes." + kPara +
                 "Please update the system as required to separate out 'regulating' items by inserting additional "
                 "pipes." +
                 kPara);
      }
    }
  }

  // Nodes: pressure references, and the fluid zones of the pipes at nodes
  // whose fluid the zones decide.
  bool pressureReferenceFound = false;
  // Starting from 0 asks for the first node, and an id that is not positive ends the walk. Node
  // ids may have gaps, so counting from 1 to the node count would not do instead.
  for (int nodeId = GetNextNodeId(0); nodeId > 0; nodeId = GetNextNodeId(nodeId)) {
    const TNode& node = GetNode(nodeId);
    const std::string N = "Node " + IdText(nodeId) + ", " + node.Name + ", ";
    const bool reference = IsPressureReference(node.NodeType);
    if (reference) pressureReferenceFound = true;

    // Each link after the first (in a zone) whose zone differs calls `differs`.
    const auto scanZones = [&](auto&& selects, auto&& differs) {
      int referenceZone = 0;
      for (int i = 1; i <= NodeLinksCount; ++i) {
        if (!selects(NodeLinks[i])) continue;
        const int zone = GetPipe(NodeLinks[i].PipeId).FluidZoneIndex;
        if (referenceZone == 0) {
          referenceZone = zone;
        } else if (zone != referenceZone) {
          differs();
        }
      }
    };
    const auto touches = [&](const TNodeLink& l) { return l.Touches(nodeId); };
    const auto leaves = [&](const TNodeLink& l) { return l.FromNodeId == nodeId; };

    // Takes HasDemand and not the net demand, so a joint whose supply and discharge cancel still
    // needs one fluid. All touching pipes count here, incoming as well as outgoing.
    if (reference || HasDemand(node)) {
      const std::string message =
          node.NodeType == TNodeType::Joint
              ? N + "has connecting pipes with different Fluid Zones." + kPara +
                    "All pipes connecting to a node with a demand in / out flow must have the same fluid, " +
                    "since this determines the demand flow fluid properties." + kPara + kSameFluidZone
              : N + "has connecting pipes with different Fluid Zones." + kPara +
                    "All pipes connecting to a tank must have the same fluid, " +
                    "since this determines the fluid in the tank." + kPara + kSameFluidZone;
      scanZones(touches, [&] { failAtNode(nodeId, message); });
    }
    // The remaining rules concern joints. A tank or end pressure has already had all its pipes
    // compared above.
    if (node.NodeType != TNodeType::Joint) continue;

    // A demand that no open pipe joins can be neither met nor carried away:
    // the joint would be shown delivering it with nothing flowing in. A joint
    // without one is only reported isolated after the solve.
    if (GetNumberOfInFlowPipes(nodeId) + GetNumberOfOutFlowPipes(nodeId) == 0 && HasNetDemand(node)) {
      const bool in = NetDemandFlowsIn(node);
      failAtNode(nodeId, N + "has a demand " + (in ? "in-flow" : "out-flow") +
                             ", but no open pipe joins it, which is not allowed." + kPara +
                             (in ? "No flow can leave the joint to carry it away."
                                 : "No flow can reach the joint to meet it.") +
                             " Please open a pipe to the joint, or set its demand flows to zero.");
    }

    // Incoming pipes may differ at a joint without demand, where the fluids meet, but what leaves
    // must be one fluid. Zones 1 and 2 flowing in with zone 1 flowing out passes this test; zones
    // 1 and 3 flowing out fails.
    scanZones(leaves, [&] {
      failAtNode(nodeId, N + "has out flow pipes with different Fluid Zones." + kPara +
                             "All pipes leaving a node must have the same fluid." + "\r");
    });
    // Pipes that hold a flow need one fluid at the node: fixed-flow pumps and FCVs.
    for (int i = 1; i <= NodeLinksCount && NetworkOk; ++i) {
      if (!NodeLinks[i].Touches(nodeId)) continue;
      const TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
      const bool fixedFlowPump = pipe.PumpCount > 0 && pipe.Pump->PumpType == TPumpType::PumpFixedFlow;
      const bool fcv = pipe.FlowControlCount > 0 && pipe.FlowControl.ControlType == TControlType::FCV;
      if (fixedFlowPump) CheckNodeAllPipesSameFluidZone(nodeId, NetworkOk, MessageString);
      // The extra test of NetworkOk keeps this second call from clearing a failure the first one
      // has just reported, on a pipe that has both a fixed-flow pump and an FCV.
      if (NetworkOk && fcv) CheckNodeAllPipesSameFluidZone(nodeId, NetworkOk, MessageString);
      // The called method gives only the verdict and the message, so the joint to show is filled
      // in here.
      if (!NetworkOk) {
        ZoomToPipeId = 0;
        ZoomToNodeId = nodeId;
      }
    }
  }

  // The fluids of the zones the open pipes lie in: a fluid no calculation
  // can use.
  CheckZoneFluidValues(*this, failAtPipe);

  if (!pressureReferenceFound) fail(kNoPressureReference);
}

// Returns the first offending link at or after FromNodeLinkId, so the caller can deal with one
// pipe and resume from its index. PipeNodeLinkId is a position in the link table while
// ZoomToPipeId is a pipe id, and the two must not be exchanged. When nothing is found both are 0
// and NetworkOk is true.
void TNetwork::IsNetworkOkForPipeLengths(int FromNodeLinkId, bool& NetworkOk, std::string& MessageString,
                                         int& ZoomToPipeId, int& PipeNodeLinkId) const {
  ZoomToPipeId = 0;
  PipeNodeLinkId = 0;
  MessageString.clear();
  NetworkOk = true;
  const TUnit unit = ConfigOptions.UnitOfLength;
  const auto L = [&](double length_m) { return CheckedLengthText(length_m, unit, 4, " "); };
  // A start of 0 or less is raised to 1, since the link table is walked from 1. A start beyond the
  // last link finds nothing and reports success.
  for (int i = std::max(FromNodeLinkId, 1); i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    // A straight pipe cannot be shorter than the height between its ends. The comparison below
    // allows 1 mm for rounding: with ends at 5 m and 15 m the change is 10 m, so a length of
    // 9.9995 m passes and one of 9.99 m is reported.
    const double dz = std::fabs(GetNode(link.FromNodeId).Elevation_m - GetNode(link.ToNodeId).Elevation_m);
    // A negative length is refused by the validation with its own message;
    // offering the elevation change in its place (0 on the flat) would turn
    // it into a zero length.
    if (pipe.Length_m < 0 || !(pipe.Length_m < dz - 0.001)) continue;
    NetworkOk = false;
    ZoomToPipeId = link.PipeId;
    PipeNodeLinkId = i;
    MessageString = "Pipe " + IdText(link.PipeId) + ", " + pipe.Name + ", " + "Length (" + L(pipe.Length_m) +
                    ") is less than the change in elevation (" + L(dz) + ") between the start and end nodes.";
    return;
  }
}

// ---------------------------------------------------------------------------
// Pre-solve checks and corrections

void TNetwork::CheckPipeLengthsVersusElevationChange(bool& NetworkOk, const std::string& /*ErrorMessage*/,
                                                     ILogSink& Log, bool /*AddToLog*/) const {
  // Stays true whatever is found: this check only writes to the log and does not hold up the
  // solve.
  NetworkOk = true;
  const TUnit unit = ConfigOptions.UnitOfLength;
  const auto L = [&](double length_m) { return CheckedLengthText(length_m, unit, 4, " "); };
  bool headed = false;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    const double dz = std::fabs(GetNode(link.FromNodeId).Elevation_m - GetNode(link.ToNodeId).Elevation_m);
    // Uses the same 1 mm allowance as IsNetworkOkForPipeLengths but lists all offending pipes, and
    // does not leave out negative lengths. A length that is not a number makes the comparison
    // false and is passed over.
    if (!(pipe.Length_m < dz - 0.001)) continue;
    // The heading is written at the first offending pipe, so a network without any adds nothing to
    // the log.
    if (!headed) {
      Log.Add(" ");
      Log.Add("Some pipe lengths are less than the change in elevation between start and end of pipe:");
      Log.Add(" ");
      headed = true;
    }
    Log.Add("Pipe " + IdText(link.PipeId) + ", " + pipe.Name + ", " + "Length (" + L(pipe.Length_m) +
            ") is less than change in elevation (" + L(dz) + ")");
  }
}

void TNetwork::CheckShortPipeLengths(bool& NetworkOk, const std::string& /*ErrorMessage*/, ILogSink& Log,
                                     bool /*AddToLog*/, IPrompt& Prompt) {
  NetworkOk = true;
  // The threshold is 5 cm when the whole system is gas and 1 cm otherwise. A 3 cm pipe is
  // therefore listed in a gas system and passed over in a liquid one.
  const double limit_m = IsAllGasSystem() ? 0.05 : 0.01;
  const TUnit unit = ConfigOptions.UnitOfLength;
  const std::string UL = GetUnitDisplayName(unit);
  const auto L = [&](double length_m) { return ConvertAndFormatUnitDecimals(unt_m, unit, 4, length_m); };
  bool found = false;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    // A length that is not a number fails every comparison, so it has to be asked for by name or
    // it would slip through. Zero and negative lengths fall under the limit.
    if (!(pipe.Length_m < limit_m || std::isnan(pipe.Length_m))) continue;
    found = true;
    Log.Add("Pipe " + IdText(pipeId) + ", " + pipe.Name + ", " + "Length is very short (" +
            CheckedLengthText(pipe.Length_m, unit, 4, " ") + ")");
  }
  if (!found) return;
  // Counted once for the whole check, however many pipes are listed. Raising WarningCount is what
  // keeps this method from being const.
  CountWarnings(WarningCount, Log);
  Log.Add(
      "Systems that contain pipes with very short lengths can make it difficult to converge to an accurate "
      "solution.");
  Log.Add("If the system cannot be solved, consider changing the pipe lengths so that they are set to at least " +
          L(limit_m) + " " + UL);
  Log.Add(" ");
  Prompt.Information("This system contains pipes with very short lengths\r(less than " + L(limit_m) + " " + UL + ")" +
                     kPara + "Very short pipe lengths can make it difficult to converge to an accurate solution." +
                     kPara + "The very short pipes will be listed in the log." + kPara +
                     "We recommend updating and increasing the length of these pipes to at least " + L(limit_m) + " " +
                     UL);
  // Here false means that short pipes were found and the user has been told. Unlike the validation
  // there is no message or item to hand back.
  NetworkOk = false;
}

// Brings each pump in use to the start of its pipe and to the elevation of the start node. Changes
// are logged one pipe at a time, and a single warning follows at the end.
void TNetwork::CheckAndSetPumpsAtStartOfPipe(ILogSink& Log, IPrompt& Prompt) {
  const TUnit elevationUnit = ConfigOptions.UnitOfElevation;
  const TUnit lengthUnit = ConfigOptions.UnitOfLength;
  const auto E = [&](double elevation_m) { return CheckedLengthText(elevation_m, elevationUnit, -1, ""); };
  bool corrected = false;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    TPipe& pipe = GetPipe(link.PipeId);
    if (!pipe.IsPumpInCalc()) continue;
    const double nodeElevation_m = GetNode(link.FromNodeId).Elevation_m;
    // An exact comparison is enough, because the correction below copies the node's value
    // unchanged; a corrected pump then compares equal on the next run.
    const bool sameElevation = pipe.PumpElevation_m == nodeElevation_m;
    if (pipe.PumpDistanceFromStartOfPipe_m <= 0 && pipe.PumpPositionPercentageAlongPipe <= 0 && sameElevation) {
      continue;
    }
    if (!corrected) Log.Add(" ");
    corrected = true;
    // The line is put together before the three fields are overwritten, since it quotes the old
    // values. A pump at 12 m on a node at 10 m is logged as set to 10 (was 12).
    const std::string prefix = "Pipe " + IdText(link.PipeId) + ": ";
    std::string line;
    if (!sameElevation) {
      line = prefix + "Pump elevation set to " + E(nodeElevation_m) + " (was " + E(pipe.PumpElevation_m) + "). ";
    }
    if (pipe.PumpDistanceFromStartOfPipe_m != 0) {
      if (line.empty()) line = prefix;
      line += "Positioned at start of pipe (was " +
              CheckedLengthText(pipe.PumpDistanceFromStartOfPipe_m, lengthUnit, -1, "") + " along pipe)";
    }
    Log.Add(line.empty() ? " " : line);
    // Distance and percentage describe the same position, so both are cleared together; leaving
    // one behind would make the next run find the pump out of place again.
    pipe.PumpDistanceFromStartOfPipe_m = 0;
    pipe.PumpPositionPercentageAlongPipe = 0;
    pipe.PumpElevation_m = nodeElevation_m;
  }
  if (!corrected) return;
  Log.Add(" ");
  Prompt.Warning(
      "Pumps must be positioned at the start of the pipe.\r\rPump elevations and positions have been updated to "
      "match the start of pipe conditions. \r\rPlease review the Log for further information");
}

void TNetwork::CheckAndSetComponentsAtEndOfPipe(ILogSink& Log, IPrompt& Prompt) {
  // The gas rule holds when either condition is met: a compressible solve, or a system that is all
  // gas though solved another way.
  const bool gasRules = IsMethodOfSolutionCompressibleEngine() || IsAllGasSystem();
  bool movedForGas = false;
  bool movedOrifice = false;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    TPipe& pipe = GetPipe(pipeId);
    if (!pipe.IsComponentPressureInCalc()) continue;
    // A reference, so the assignments below change the pipe itself and the orifice test sees the
    // result of the gas rule.
    double& position = pipe.ComponentPressurePositionPercentageAlongPipe;
    // Position 90 percent or more counts as the end of the pipe and is left as drawn; 50 is moved
    // to 90. The negated comparison also moves a position that is not a number.
    if (gasRules && !(position >= 90)) {
      position = 90;
      movedForGas = true;
      Log.Add("Pipe " + IdText(pipeId) + ": Component position set to end of pipe");
    }
    // An orifice that the gas rule has just moved stands at 90 and fails this test, so it is
    // logged once and does not raise the second warning. The const access is used because the
    // component is only read here.
    if (std::as_const(pipe).ComponentPressure->PressureType == TPressureType::ComponentPressureOrifice &&
        position < 90) {
      position = 90;
      movedOrifice = true;
      Log.Add("Pipe " + IdText(pipeId) + ": Orifice Component position set to end of pipe");
    }
  }
  if (movedForGas) {
    Log.Add(" ");
    Prompt.Warning(
        "For Gas Systems:\r\rComponents must be positioned at the end of the pipe.\r\rComponents will automatically "
        "be updated and positioned at the end of the pipe.\r\rPlease review the Log for further information.");
  }
  if (movedOrifice) {
    Log.Add(" ");
    Prompt.Warning(
        "Orifice Components:\r\rOrifices must be positioned at the end of the pipe.\r\rThe software will "
        "automatically take account of the diameter size before the orifice and the diameter size after the "
        "orifice.\r\rOrifice Components will automatically be updated and positioned at the end of the pipe.\r\r"
        "Please review the Log for further information.");
  }
}

// Gives the orifice the bore before it and the bore after it and has its K0 recalculated. Call it
// again after a change of pipe diameter or of the connections at the end node, or the orifice
// keeps the former data. It reports to the log only and does not stop the solve; the validation is
// what refuses such a network.
void TNetwork::CheckAndSetComponentOrificeData(int ThePipeId, ILogSink& Log) {
  if (ThePipeId <= 0) return;
  const std::string prefix = "Pipe " + IdText(ThePipeId) + ": ";
  try {
    TPipe& pipe = GetPipe(ThePipeId);
    // Read through the const pipe for the test. The component is opened for change further down,
    // once it is known to be an orifice in use.
    if (std::as_const(pipe).ComponentPressure->PressureType != TPressureType::ComponentPressureOrifice ||
        !pipe.ComponentPressureUseInCalc) {
      return;
    }
    int fromNodeId = 0;
    int toNodeId = 0;
    GetFromAndToNodeIds(ThePipeId, fromNodeId, toNodeId);
    const TNodeType toType = GetNode(toNodeId).NodeType;
    const int outFlow = GetNumberOfOutFlowPipes(toNodeId);
    TOrifice& orifice = pipe.ComponentPressure->Orifice;
    // Only the out-flow count is tested here. Other pipes flowing into the same joint are left to
    // the validation, which demands one in and one out.
    if (outFlow == 1 && toType == TNodeType::Joint) {
      orifice.UpdatePipeInfoAndCalculateK0(pipe.InnerDiameter_m,
                                           GetPipe(GetSingleOutFlowPipe(toNodeId)).InnerDiameter_m);
    } else if (IsPressureReference(toType)) {
      // A discharge has no pipe after it, so a constant bore stands in for unlimited room
      // downstream.
      orifice.UpdatePipeInfoAndCalculateK0(pipe.InnerDiameter_m, TOrifice::kInfiniteDischargeDiameter_m);
    } else if (toType == TNodeType::Joint && outFlow == 0) {
      Log.Add(prefix + "\r" +
              "Orifice component cannot be on a pipe that has no following pipe and that does not discharge to a "
              "tank or end pressure condition." +
              kPara);
    } else {
      Log.Add(prefix + "\r" + "Orifice component cannot be on a pipe that splits into multiple pipes at its end node." +
              "\r" +
              "There must only be one following pipe (since the diameter is automatically used in the orifice loss "
              "calculation) " +
              "or the orifice must be followed by and discharge to an End Pressure or Tank." + kPara);
    }
  } catch (const std::exception&) {
    // An error raised by a lookup or by the calculation ends here as a log line, so
    // CheckAndSetAllComponentsOrificeData carries on with the remaining pipes.
    Log.Add(prefix + "Exception occured in CheckAndSetComponentOrificeData");
  }
}

void TNetwork::CheckAndSetAllComponentsOrificeData(ILogSink& Log) {
  // Goes through the open links, so an orifice on a closed pipe keeps its stored data until the
  // pipe is opened and this runs again.
  for (int i = 1; i <= NodeLinksCount; ++i) CheckAndSetComponentOrificeData(NodeLinks[i].PipeId, Log);
}

void TNetwork::CheckAndSetFCVsAtEndOfPipe(ILogSink& Log, IPrompt& Prompt) {
  if (!IsAllGasSystem()) return;
  bool moved = false;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    TPipe& pipe = GetPipe(link.PipeId);
    if (!CarriesValveInUse(pipe, TControlType::FCV)) continue;
    const TNode& fromNode = GetNode(link.FromNodeId);
    const TNode& toNode = GetNode(link.ToNodeId);
    // Measured from the drawing coordinates and not from the pipe's length, because the position
    // to correct is where the valve symbol sits on the drawn line. The casts make the subtraction
    // a floating-point one.
    const double d = std::hypot(static_cast<double>(toNode.x) - fromNode.x, static_cast<double>(toNode.y) - fromNode.y);
    // A pipe drawn with no length has no end to move towards.
    if (!(d > 0)) continue;
    // The position 26 drawing units before the end of the pipe.
    const double threshold = 100 - 26 / d * 100;
    if (threshold > pipe.FlowControlPositionPercentageAlongPipe) {
      pipe.FlowControlPositionPercentageAlongPipe = 98;
      moved = true;
      Log.Add("Pipe " + IdText(link.PipeId) + ": FCV position set to end of pipe");
    }
  }
  if (!moved) return;
  Log.Add(" ");
  Prompt.Warning(
      "For Gas Systems:\r\rFlow Control Valves (FCVs) must be positioned at the end of the pipe.\r\rFCVs will "
      "automatically be updated and positioned at the end of the pipe.\r\rPlease review the Log for further "
      "information.");
}

namespace {

// The zone fluid's density and pressure as the volume-flow notices show them.
struct TZoneStateTexts {
  std::string Density;
  std::string Pressure;
};

TZoneStateTexts ZoneStateTexts(const TFluid& fluid, const TConfigOptions& options) {
  const TUnit density = options.UnitOfDensity;
  const TUnit pressure = options.UnitOfPressure;
  // The zone pressure is a gauge value, so the atmospheric pressure goes along with it for display
  // units that are absolute.
  return {ConvertUnitToStr(unt_kg_m3, density, GetUnitPostDecimalPlaces(density), fluid.density_kgs_m3) + " " +
              GetUnitDisplayName(density),
          ConvertAndFormatPressure(unt_Bar_G, pressure, fluid.pressure_bar_g, options.Atmosphere_bar_a, 0) + " " +
              GetUnitDisplayName(pressure)};
}

constexpr const char* kStandardConditionsAdvice =
    "If you want to specify the flow rate in terms of gas volume at standard conditions then you should "
    "define the fluid zone data for this pipe at standard atmospheric conditions.";

}  // namespace

// Tells the user how a flow entered in volume is understood, and changes no pump. Gas volume
// depends on pressure, so the same figure means a different mass at the zone's density than at
// standard conditions. A flow entered as mass has no such doubt and is skipped.
void TNetwork::CheckPumpsVolumeFlowRate(ILogSink& Log, IPrompt& Prompt) {
  if (!IsMethodOfSolutionCompressibleEngine()) return;
  const std::string compressorNote =
      std::string("\r") + "Note: " + "\r" +
      "The performance curve must define the pressure added by the fan / blower / compressor at its " +
      "operating pressure condition within the system." + "\r";
  // Counts only the pumps that pass the volume-flow test. It limits the message box to the first
  // of them and decides whether the closing blank lines are written.
  int examined = 0;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    if (!pipe.IsPumpInCalc()) continue;
    const TPump& pump = *pipe.Pump;
    const bool fixedSpeed = pump.PumpType == TPumpType::PumpFixedSpeed;
    // The unit is read where each type keeps its flow: on the curve for a fixed-speed pump, on the
    // set flow for a fixed-flow one. A fixed-head pump has no entered flow and is never counted.
    const bool volumeFlow = (fixedSpeed && !IsMassFlowUnit(pump.PumpPoints.FlowDisplayUnit)) ||
                            (pump.PumpType == TPumpType::PumpFixedFlow && !IsMassFlowUnit(pump.SetFlowRateDisplayUnit));
    if (!volumeFlow) continue;
    ++examined;
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    const TZoneStateTexts state = ZoneStateTexts(fluid, ConfigOptions);
    // The note speaks of a performance curve, so it is added for a fixed-speed pump only.
    const std::string note = fixedSpeed ? compressorNote : std::string();
    // A gauge pressure of exactly zero is atmospheric and is worded as standard conditions; any
    // other value is worded as compressed. With the first counted pump at 3 bar gauge the
    // compressed message is shown, and later pumps raise no further box.
    if (fluid.pressure_bar_g != 0) {
      if (examined == 1) {
        Prompt.Information(
            "Fan / Blower / Compressor =>\r\rThis system contains at least one pump representing a fan / blower / "
            "compressor where the flow rate is defined in volume of the gas at the fluid density for a specific "
            "pressure condition.\r\rWhere the fluid zone density is defined for a particular pressure condition the "
            "compressor flow rate refers to the 'compressed' volume of flow at the given fluid density.\r\rE.g. "
            "Pipe " +
            IdText(pipeId) + ", " + pipe.Name + ", " + "contains such a compressor." + kPara +
            kStandardConditionsAdvice + "\r" + note);
      }
      Log.Add(pipe.Name + ", " + " compressor flow specified in volume at compressed density (" + state.Density +
              " @ " + state.Pressure + ")");
    } else if (examined == 1) {
      Prompt.Information(
          "Fan / Blower / Compressor =>\r\rThis system contains at least one pump representing a fan / blower / "
          "compressor where flow rate is defined in volume at standard atmospheric conditions.\r" +
          note);
      Log.Add(pipe.Name + ", " + " compressor flow specified in volume at standard gas density (" + state.Density +
              " @ " + state.Pressure + ")");
    }
  }
  if (examined == 0) return;
  Log.Add(" ");
  Log.Add(" ");
}

// Follows the same course as CheckPumpsVolumeFlowRate for components, with one message box at
// most, worded for the first component counted. No component is changed.
void TNetwork::CheckComponentsVolumeFlowRate(ILogSink& Log, IPrompt& Prompt) {
  if (!IsMethodOfSolutionCompressibleEngine()) return;
  int examined = 0;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    if (!pipe.IsComponentPressureInCalc()) continue;
    const TComponentPressure& component = *pipe.ComponentPressure;
    // Of the component types only a curve ties its loss to an entered flow here, so the others are
    // skipped, as are curves entered in mass flow.
    if (component.PressureType != TPressureType::ComponentPressureCurve ||
        IsMassFlowUnit(component.CurvePoints.FlowDisplayUnit)) {
      continue;
    }
    ++examined;
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    const TZoneStateTexts state = ZoneStateTexts(fluid, ConfigOptions);
    if (fluid.pressure_bar_g != 0) {
      if (examined == 1) {
        Prompt.Information(
            "Components =>\r\rThis system contains at least one component where the flow rate is defined in volume "
            "of the gas at the fluid density for a specific pressure condition.\r\rWhere the fluid zone density is "
            "defined for a particular pressure condition the component flow rate values refers to the 'compressed' "
            "volume of flow at the given fluid density.\r\rE.g. Pipe " +
            IdText(pipeId) + ", " + component.Name + ", " + "contains such a component." + kPara +
            kStandardConditionsAdvice + "\r");
      }
      Log.Add(pipe.Name + ", " + " component flow values are specified in volume at compressed density (" +
              state.Density + " @ " + state.Pressure + ")");
    } else if (examined == 1) {
      Prompt.Information(
          std::string("Components =>\r\rThis system contains at least one component where the flow rate is defined "
                      "in volume at standard atmospheric conditions.\r") +
          "\r" + "Note: " + "\r" +
          "The performance curve must define the pressure loss that occurs through the component at its " +
          "operating pressure condition within the system." + "\r");
      Log.Add(pipe.Name + ", " + " component flow specified in volume at standard gas density (" + state.Density +
              " @ " + state.Pressure + ")");
    }
  }
  // The two blank lines set the notices off from what follows in the log, and are left out when no
  // component was counted.
  if (examined == 0) return;
  Log.Add(" ");
  Log.Add(" ");
}

}  // namespace corvane
