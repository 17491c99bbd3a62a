#pragma once

// Values that no entry of the program accepts and no engineer could mean,
// found in a network before it is solved, whatever file they came from (a
// system file, a component file, a pump file): a pipe a thousand kilometres
// long, a pump more than 100 % efficient or whose curve flows fall, a
// component curve of no points, a valve coefficient of zero, a negative loss,
// fitting K or vapour pressure. Each finding is a refusal that names the pipe
// and the item on it, or the fluid zone, worded as the validation's other
// refusals are.

#include <functional>
#include <string>

#include "network/network.h"

namespace corvane {

// Takes each refusal found: the pipe the view moves to, and the message.
using TValueRefusalSink = std::function<void(int PipeId, const std::string& Message)>;

// The smallest length, inside diameter and roughness that no entry takes:
// the entries take six digits before the decimal mark, and metres are the
// largest length unit the options offer.
double SmallestLengthNoEntryTakes_m();

// The rules the checks hold single values to, shared with the typed entries
// of such values so that no entry takes what a solve then refuses.
// A length, inside diameter or roughness at or beyond what an entry takes.
bool IsBeyondEntryLengths(double Value_m);
// An inside diameter the flow can pass: above zero, and wide enough that its
// area is a number above zero.
bool HasUsableBore(double Diameter_m);
// A Cv, Kv or sprinkler K: above zero.
bool IsUsableFlowCoefficient(double Value);

// A pipe's own values: for an open pipe a negative length or one beyond what
// an entry takes; for open and closed pipes an inside diameter not above zero
// (or too small for its area to be a number) or beyond what an entry takes,
// and a negative roughness or one beyond what an entry takes.
void CheckPipeValues(const TNetwork& Network, int PipeId, bool OpenPipe, const TValueRefusalSink& Refuse);

// The values of the fittings, pump and component an open pipe uses in the
// calculation, in that order.
void CheckCarriedItemValues(const TNetwork& Network, int PipeId, const TValueRefusalSink& Refuse);

// The fluid of each zone the open pipes lie in, refused at the first pipe of
// the zone (in link order): a density, viscosity or absolute temperature not
// above zero, or a negative vapour pressure. No value of the zone's pipes can
// be worked out at such a fluid.
void CheckZoneFluidValues(const TNetwork& Network, const TValueRefusalSink& Refuse);

// All of the above for the whole network: each open pipe with what it
// carries (in link order), each closed pipe, then the zone fluids. The
// Calculate command refuses these before anything is worked out from them.
void CheckItemValues(const TNetwork& Network, const TValueRefusalSink& Refuse);

}  // namespace corvane
