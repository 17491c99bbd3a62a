/*
 * Works out what lies beyond an orifice at its pipe's end node and turns that into a downstream
 * diameter, a picture name, labels and sizing messages. OrificeEndOfPipe reads the network into a
 * TOrificeEnd, and the later functions need only that result and the orifice. The picture and the
 * d2 label combine the end's kind with the d2 stored in the orifice, so the two must describe the
 * same state of the network.
 */
#include "itemdialogs/core/orifice_rules.h"

#include "engineering/unit_display.h"

namespace corvane {

const char* const kOrificeSizingDefaultPipeMessage =
    "The orifice size helper cannot be used on the default pipe.\r\rIt can only be used to size orifices within the "
    "pipe network.\r";
const char* const kOrificeSizingBoundaryMessage =
    "The Orifice must be on a pipe that connects to a Tank / End Pressure, or that connects to a further single "
    "pipe, so that the boundary condition or diameter of the second pipe can be used as appropriate, when sizing the "
    "orifice.\r\rThe size of the Orifice diameter cannot be calculated.\r";
const char* const kOrificeSizingBelowAbsoluteZeroMessage =
    "The pressure after the orifice cannot be below absolute zero.\r\rIncrease the Inlet Pressure or reduce the "
    "Pressure Loss.\r";
const char* const kOrificeSizingCalculationErrorMessage =
    "Calculation error occured.\r\rThe size of the orifice diameter cannot be calculated for the data values "
    "entered.\r";
const char* const kOrificeAtPipeEndMessage =
    "Orifices must be positioned at the end of the pipe.\r\rThe position of the orifice will be updated "
    "automatically.";

// Returns the initial NoPipe result for an id below 1, an unused pipe or an unused end node, so
// the node and its outflow are looked up only for ids in use.
TOrificeEnd OrificeEndOfPipe(const TNetwork& TheNetwork, int ThePipeId) {
  TOrificeEnd end;
  if (ThePipeId < 1 || !TheNetwork.PipeSet.IsPipeUsed(ThePipeId)) return end;
  int fromNodeId = -1;
  int toNodeId = -1;
  TheNetwork.GetFromAndToNodeIds(ThePipeId, fromNodeId, toNodeId);
  if (toNodeId < 1 || !TheNetwork.NodeSet.IsNodeUsed(toNodeId)) return end;
  const TNode& node = TheNetwork.GetNode(toNodeId);
  switch (node.NodeType) {
    case TNodeType::Tank:
    case TNodeType::EndPressure:
      end.Kind = TOrificeEndKind::Discharge;
      break;
    case TNodeType::NotSet:
      end.Kind = TOrificeEndKind::NodeNotSet;
      break;
    case TNodeType::Joint: {
      const int outFlow = TheNetwork.GetNumberOfOutFlowPipes(toNodeId);
      if (outFlow == 0) {
        end.Kind = TOrificeEndKind::JoinNoOutFlow;
      } else if (outFlow == 1) {
        end.Kind = TOrificeEndKind::JoinSingleOutFlow;
        // Asked only when the count is 1: with none or several pipes leaving there is no one bore
        // to take as d2.
        end.SingleOutFlowPipeDiameter_m = TheNetwork.GetPipe(TheNetwork.GetSingleOutFlowPipe(toNodeId)).InnerDiameter_m;
      } else {
        end.Kind = TOrificeEndKind::JoinMultipleOutFlow;
      }
      break;
    }
  }
  return end;
}

double OrificeDownstreamDiameter_m(const TOrificeEnd& End) {
  if (End.Kind == TOrificeEndKind::Discharge) return TOrifice::kInfiniteDischargeDiameter_m;
  if (End.Kind == TOrificeEndKind::JoinSingleOutFlow) return End.SingleOutFlowPipeDiameter_m;
  return 0;
}

std::string OrificePictureName(const TOrifice& TheOrifice, const TOrificeEnd& End) {
  static const char* const kEdges[] = {"SharpEdged", "RoundEdged", "BevelEdged", "ThickEdged"};
  const int edge = static_cast<int>(TheOrifice.OrificeType);
  // An edge type outside the four names falls back to SharpEdged, which keeps the index inside the
  // array.
  std::string name = std::string("PngOrifice") + kEdges[edge >= 0 && edge < 4 ? edge : 0];
  const double d1 = TheOrifice.PipeD1_m;
  const double d2 = TheOrifice.PipeD2_m;
  const bool single = End.Kind == TOrificeEndKind::JoinSingleOutFlow;
  // The exact comparison works for a d2 taken from OrificeDownstreamDiameter_m, which returns this
  // same constant. Otherwise a single following pipe decides by bore: 0.1 m into 0.08 m is a
  // contraction, and equal bores are a straight pipe.
  if (d2 == TOrifice::kInfiniteDischargeDiameter_m)
    name += "Discharge";
  else if (single && d1 > d2)
    name += "TransitionContraction";
  else if (single && d1 < d2)
    name += "TransitionExpansion";
  else
    name += "StraightPipe";
  return name;
}

std::string OrificeLengthText(const TOrifice& TheOrifice, double Length_m) {
  return ConvertUnitToStr(unt_m, TheOrifice.D0_DisplayUnit, 4, Length_m) + " " +
         GetUnitDisplayName(TheOrifice.D0_DisplayUnit);
}

std::string OrificeD1Label(const TOrifice& TheOrifice) {
  return "d1 = " + OrificeLengthText(TheOrifice, TheOrifice.PipeD1_m);
}

std::string OrificeD2Label(const TOrifice& TheOrifice, const TOrificeEnd& End) {
  switch (End.Kind) {
    case TOrificeEndKind::NoPipe:
    case TOrificeEndKind::JoinNoOutFlow:
      return "d2 = No Pipe";
    case TOrificeEndKind::Discharge:
      return "d2 = Infinite Discharge";
    case TOrificeEndKind::JoinMultipleOutFlow:
      return "d2 = Cannot be multiple pipes";
    // Reached by a single following pipe and by a node whose type is not set; both show the stored
    // d2 as a length.
    default:
      return "d2 = " + OrificeLengthText(TheOrifice, TheOrifice.PipeD2_m);
  }
}

bool OrificeOutletBelowAbsoluteZero(double InletPressure_bar_g, double PressureLoss_bar, double Atmosphere_bar_a) {
  // With 0.5 bar g, a loss of 1.6 bar and 1.01325 bar a the outlet is at -0.08675 bar a, so true;
  // exactly 0 is not below.
  return InletPressure_bar_g - PressureLoss_bar + Atmosphere_bar_a < 0;
}

std::string OrificeSizingFailureMessage(const TOrifice& TheOrifice) {
  const std::string d0 = OrificeLengthText(TheOrifice, TheOrifice.D0_m);
  // Tested before d2, so a diameter too large for both pipes is reported against the orifice's own
  // pipe.
  if (TheOrifice.D0_m > TheOrifice.PipeD1_m)
    return "The calculated orifice diameter " + d0 +
           " cannot be larger than the diameter of the pipe containing the orifice." + "\r";
  // The negated comparison also sends a D0 that is not a number to the general message.
  if (!(TheOrifice.D0_m > TheOrifice.PipeD2_m))
    return "The size of the orifice diameter cannot be calculated for the data values entered.\r";
  return "The calculated orifice diameter " + d0 +
         " cannot be larger than the diameter of the pipe following the orifice." + "\r";
}

}  // namespace corvane
