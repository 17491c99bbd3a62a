#pragma once

// The rules of the orifice panel and its sizing calculator: what follows the
// orifice at its pipe's end node, the downstream diameter d2 that gives, the
// picture of the orifice in its pipe, the d1 and d2 labels, and the checks
// and messages around sizing.

#include <string>

#include "items/orifice.h"
#include "network/network.h"

namespace corvane {

enum class TOrificeEndKind {
  NoPipe,             // no pipe of the network (the default pipe), or no end node
  Discharge,          // a tank or end pressure
  JoinNoOutFlow,      // a join point no pipe leaves
  JoinSingleOutFlow,  // a join point exactly one pipe leaves
  JoinMultipleOutFlow,
  NodeNotSet,
};

struct TOrificeEnd {
  TOrificeEndKind Kind = TOrificeEndKind::NoPipe;
  double SingleOutFlowPipeDiameter_m = 0;
};

TOrificeEnd OrificeEndOfPipe(const TNetwork& TheNetwork, int ThePipeId);
// 10000 m for a discharge, the following pipe's bore for a single one, else 0.
double OrificeDownstreamDiameter_m(const TOrificeEnd& End);

// "PngOrifice" + edge + position.
std::string OrificePictureName(const TOrifice& TheOrifice, const TOrificeEnd& End);
// "d1 = 100.0000 mm" (the lengths in the orifice's display unit).
std::string OrificeD1Label(const TOrifice& TheOrifice);
std::string OrificeD2Label(const TOrifice& TheOrifice, const TOrificeEnd& End);
// A length in metres shown in the orifice's display unit with 4 decimals.
std::string OrificeLengthText(const TOrifice& TheOrifice, double Length_m);

extern const char* const kOrificeSizingDefaultPipeMessage;
extern const char* const kOrificeSizingBoundaryMessage;
extern const char* const kOrificeSizingBelowAbsoluteZeroMessage;
extern const char* const kOrificeSizingCalculationErrorMessage;
extern const char* const kOrificeAtPipeEndMessage;

// P2 = P1 - dP, below absolute zero at the atmosphere.
bool OrificeOutletBelowAbsoluteZero(double InletPressure_bar_g, double PressureLoss_bar, double Atmosphere_bar_a);
// The warning after a sizing that found no diameter (not for the absolute-zero
// case), from the diameter the sizing left and the two pipe diameters.
std::string OrificeSizingFailureMessage(const TOrifice& TheOrifice);

}  // namespace corvane
