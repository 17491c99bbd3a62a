#pragma once

// Networks built in code that the validation before a solve refuses, one for
// each refusal message, with the message and the item the view moves to.
// The validation tests walk this table; the batch command can build the same
// networks to exercise its refusals.

#include <string>
#include <vector>

#include "network/network.h"

namespace corvane::testing {

struct TBrokenNetwork {
  std::string Name;                  // a short identifier, usable as a test or file name
  void (*Build)(TNetwork& network);  // into an empty network
  std::string Message;
  int ZoomToPipeId = 0;
  int ZoomToNodeId = 0;
};

const std::vector<TBrokenNetwork>& BrokenNetworks();

// The network every broken one starts from, which passes the validation:
// tank T1 -> P1 -> joint J2 -> P2 -> end pressure E3, water, pipes 10 m of
// 0.1 m bore (ids 1..3 and 1..2 in an empty network).
void BuildValidLiquidLine(TNetwork& network);

// The same line in natural gas, solved by compressible node adjustment.
void BuildValidGasLine(TNetwork& network);

// What the checks before a solve refuse in the network, as Calculate runs
// them: the last refusal of its item values, else, with its orifices' pipe
// diameters and loss coefficients brought up to date, the validation's
// message; "" when they take it.
std::string RefusalBeforeSolve(TNetwork& network);

// An orifice component in use on the pipe: sharp-edged, 50 mm bore (shown in
// mm) in a 0.1 m pipe, K0 1.
void AddOrifice(TPipe& pipe);

// A pump in use on the pipe.
TPump& AddPump(TPipe& pipe, TPumpType type);

// A component of the type in use on the pipe, half way along it, named
// "TCV-101".
TComponentPressure& AddComponent(TPipe& pipe, TPressureType type);

// A loss curve through (0, 0), (0.01, 1) and (0.02, 4) in m³/s and m, its
// mass flows those of water of 998 kg/m³.
void SetLossCurve(TComponentPressure& component);

}  // namespace corvane::testing
