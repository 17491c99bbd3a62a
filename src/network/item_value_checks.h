#pragma once

// Values that no entry of the program accepts and no engineer could mean,
// found in a network before it is solved, whatever file they came from (a
// system file, a component file, a pump file): a pipe a thousand kilometres
// long, a pump more than 100 % efficient or whose curve flows fall, a
// component curve of no points, a valve coefficient of zero, a negative loss,
// fitting K or vapour pressure, a tank below a perfect vacuum, an atmosphere
// of zero; and values whose loss would overflow, which the solve could only
// read as no loss. Each finding is a refusal that names the pipe and the item
// on it, the node, the fluid zone or the system's setting, worded as the
// validation's other refusals are.

#include <functional>
#include <string>

#include "network/config_option_limits.h"
#include "network/network.h"

namespace corvane {

// Takes each refusal found: the pipe the view moves to, and the message.
using TValueRefusalSink = std::function<void(int PipeId, const std::string& Message)>;
// The same for a node: the node the view moves to.
using TNodeValueRefusalSink = std::function<void(int NodeId, const std::string& Message)>;
// The same for a setting of the whole system: nothing to move the view to.
using TSystemValueRefusalSink = std::function<void(const std::string& Message)>;
// Any of these: the pipe or the node the view moves to (0 for none).
using TItemValueRefusalSink = std::function<void(int PipeId, int NodeId, const std::string& Message)>;

// The pipe size manager's size fields (inside and outside diameters, wall
// thickness, weight) take six digits before the decimal mark and three after
// it.
inline constexpr int kPipeSizeDigits = 6;
inline constexpr int kPipeSizeDecimals = 3;

// The calculations tab's parameter list takes seven digits before the
// decimal mark and twelve after it.
inline constexpr int kCalculationParameterEntryDigits = 7;
inline constexpr int kCalculationParameterEntryDecimals = 12;

// The units the surface pressure of a tank or end pressure is typed in.
inline constexpr TUnit kSurfacePressureUnits[] = {unt_Bar_G, unt_Psi_G, unt_kPa_G};

// The component dialog's fixed loss entry takes the digits of the system's
// surface pressure unit before the decimal mark, in any of its loss units,
// and four after it.
int ComponentLossEntryDigits(TUnit UnitOfSurfacePressure);
inline constexpr int kComponentLossEntryDecimals = 4;

// The quantities of one fitting a pipe's fitting entry offers.
inline constexpr int kSmallestFittingQuantity = 1;
inline constexpr int kLargestFittingQuantity = 20;

// The smallest length, inside diameter and roughness that no entry takes:
// the entries take six digits before the decimal mark, and metres are the
// largest length unit the options offer.
double SmallestLengthNoEntryTakes_m();

// The rules the checks hold single values to, shared with the typed entries
// of such values so that no entry takes what a solve then refuses.
// A length, inside diameter or roughness at or beyond what an entry takes.
bool IsBeyondEntryLengths(double Value_m);
// The smallest length above zero that an entry takes: its last decimal in
// the smallest length unit the options offer.
double SmallestLengthAnEntryTakes_m();
// A length above zero but below that.
bool IsBelowEntryLengths(double Value_m);
// An inside diameter the flow can pass: above zero, and wide enough that its
// area is a number above zero.
bool HasUsableBore(double Diameter_m);
// A pipe's length and inside diameter as the checks take them, for the
// entries that type them: a length of zero or more, none above zero but
// below what an entry takes and none beyond it, and for an open pipe, which
// is calculated, none of zero (the validation refuses a pipe of zero
// length); a usable bore neither below nor beyond what an entry takes.
bool IsPipeLengthTaken(double Length_m, bool OpenPipe);
bool IsPipeBoreTaken(double Diameter_m);
// Whether a closed pipe may be opened, by its length: every route that opens
// one (the open/close tool, the pipe menu, the configuration's Open Pipes)
// asks this. Empty when the pipe's length is one IsPipeLengthTaken takes for
// an open pipe; else why not, as a clause in the system's length unit: "its
// length is zero, and an open pipe must have a length greater than zero".
std::string PipeOpeningLengthObjection(const TNetwork& Network, int PipeId);
// The same as the refusal a person is told when opening the one pipe:
// "Pipe 4, Spool, cannot be re-opened: ...\r\rThe pipe stays closed. ...".
std::string PipeReopenRefusal(const TNetwork& Network, int PipeId);
// A Cv, Kv or sprinkler K value of that component type: a number above zero
// whose loss coefficient (the loss at unit velocity in a bore of unit area)
// is a number above zero: a coefficient so small that its flow underflows to
// nothing, or so large that its loss underflows, would be solved as no loss.
bool IsUsableFlowCoefficient(TPressureType Type, double Value);
// The smallest orifice diameter above zero that an entry takes: its last
// decimal in the smallest length unit the orifice offers.
double SmallestOrificeBoreAnEntryTakes_m();
// An orifice diameter above zero but below that.
bool IsBelowEntryOrificeBore(double Diameter_m);
// The smallest ratio of a set orifice diameter to its pipe's inside diameter
// that the solve carries, far below that of any orifice a pipe is fitted
// with: below about 5e-6 the loss through the bore outgrows the other losses
// by more than the solution's digits hold, and no solution found is valid.
inline constexpr double kSmallestOrificeBoreRatio = 1e-4;
// The smallest orifice diameter the solve carries in a pipe of that inside
// diameter, and whether a diameter above zero lies below it (never for a pipe
// diameter that the pipe's checks refuse).
double SmallestSolvableOrificeBore_m(double PipeDiameter_m);
bool IsBelowSolvableOrificeBore(double Diameter_m, double PipeDiameter_m);
// The smallest component loss (a fixed loss or a loss curve's loss) that no
// entry takes, as the component holds it: in metres of water when the loss is
// held as a pressure, else in metres of the fluid.
double SmallestComponentLossNoEntryTakes_m(bool StoredAsWaterHead);
// The smallest flow of a kind, in the kind's base unit (m³/s, kg/s or SCMH),
// that no flow entry takes in any of the units the item dialogs offer for
// that kind: each unit's own digits before the decimal mark, or Digits when
// above zero. With it, the unit in which an entry comes nearest and the limit
// in that unit.
struct TEntryFlowLimit {
  double Value;
  TUnit Unit;
  double InUnit;
};
TEntryFlowLimit SmallestFlowNoEntryTakes(TFlowType Kind, int Digits = 0);
bool IsBeyondEntryFlow(TFlowType Kind, double Value, int Digits = 0);
// The one sign rule of a joint's demands, held by every entry of them (the
// demand dialog, the node panel, the edit grid's cells and Update Rows, the
// configuration's copy) and by the checks before a solve: an in-flow and an
// out-flow are zero or more in the kind of flow they were entered in. A flow
// into the network at a joint is its in-flow, never a negative out-flow, and
// a flow out of it its out-flow.
bool IsDemandFlowTaken(double Flow);
// Why a negative in-flow (out-flow) is refused, as a sentence without its
// full stop: "A demand flow cannot be negative: a flow into the network at a
// joint is its in-flow".
std::string NegativeDemandReason(bool InFlow);
// The digits a flow valve's set flow entry takes in any flow unit.
inline constexpr int kValveSetFlowDigits = 6;
// A flow valve's set flow in the kind of flow it holds: m³/s, kg/s or SCMH.
double SetFlowOfItsKind(const TFlowControl& Valve);
// A set flow an FCV controls to: above zero in the kind of flow it holds. The
// validation refuses an FCV set to no flow.
bool HasSetFlow(const TFlowControl& Valve);
// A flow valve's set flow, in the kind of flow it holds, at or beyond what
// that entry takes.
bool IsBeyondEntrySetFlow(const TFlowControl& Valve);
// The smallest pipe weight per metre that no entry takes (the pipe size
// manager's six digits in kg/m or lb/ft).
double SmallestPipeWeightNoEntryTakes_kg_m();
// The heaviest gas a gas zone may hold, in kg/kmol, by the ideal gas law from
// its density at its pressure and temperature: far above any real gas, even
// one given its real density, and far below any liquid.
inline constexpr double kHeaviestGas_kg_kmol = 2000;
// A fluid whose density at its pressure and temperature, by the ideal gas
// law, makes it heavier than kHeaviestGas_kg_kmol: as a zone's gas, a liquid
// marked as a gas. False where no weight can be worked out (a density or an
// absolute temperature or pressure not above zero).
bool IsHeavierThanAnyGas(const TFluid& Fluid);

// The calculation parameters of the configuration: zero or more, and below
// what the parameter list takes; a pressure tolerance below the highest
// pressure an entry takes, a percentage of the node pressure at most 100 and
// the node adjustment's multiplier at most 2 (beyond, every step overshoots).
bool IsAllowedCalculationParameter(TCalculationParameter Parameter, double Value);
// The values a parameter may take, for a refusal: "zero or a positive value
// below 100000" or "a value from 0 to 100".
std::string AllowedCalculationParameterText(TCalculationParameter Parameter);
// A parameter's value that IsAllowedCalculationParameter refuses, written
// apart from the values it takes and from the limit it breaks.
std::string RefusedCalculationParameterText(TCalculationParameter Parameter, double Value);

// A pipe's own values: for an open pipe a fluid zone the system does not
// hold, both ends at one node, and the same two nodes as an open pipe before
// it joins; for open and closed pipes (the tables show both) a negative
// length, one above zero but below what an entry takes, or one beyond it, an
// inside diameter not above zero (or too small for its area to be a number),
// below what an entry takes or beyond it, a negative roughness or one beyond
// what an entry takes, and a negative wall thickness, outer diameter or
// weight, or one beyond what an entry takes (a weight of zero is one not
// known).
void CheckPipeValues(const TNetwork& Network, int PipeId, bool OpenPipe, const TValueRefusalSink& Refuse);

// The node limits, shared with the entries that type them: an elevation a
// thousand kilometres or more from zero (either way), a liquid level of a
// thousand kilometres or more, and a tank's or end pressure's pressure (or a
// pressure valve's set pressure) at or beyond what the pressure entry takes
// in any of its units (in bar g).
bool IsBeyondEntryElevation(double Elevation_m);
bool IsBeyondEntryLiquidLevel(double Level_m);
double SmallestSurfacePressureNoEntryTakes_bar_g();
bool IsBeyondEntrySurfacePressure(double Pressure_bar_g);
// What an entry of a pressure in Unit says of one at or beyond that limit,
// the limit shown in the unit.
std::string SurfacePressureBeyondEntryText(TUnit Unit, double Atmosphere_bar_a, double Density_kg_m3);
// A tank's or end pressure's pressure, or a pressure valve's set pressure (in
// bar g), that the checks refuse for the vacuum: below a perfect vacuum, or in
// a system of gas at one, where no gas can be held. An atmosphere the checks
// refuse measures neither.
bool IsRefusedForVacuum(double Pressure_bar_g, double Atmosphere_bar_a, bool GasSystem);
// What an entry of a pressure says of one a system of gas cannot hold.
std::string GasPressureAtVacuumEntryText();

// The values of the pump an open pipe carries. Of a pump it uses in the
// calculation: a curve of fewer than 3 points; running and base points with
// negative flows or heads, efficiencies above 100 %, or a flow, head,
// efficiency or NPSHr beyond the digits of the pump data grid or above zero
// but below its last decimal; running flows that do not increase, and a
// running head at the last point not below that at point 2 (when that is
// above zero), as the points grid refuses them; a set flow
// or set head negative or beyond its entry's digits or decimals. Of every
// curve pump, used or not (the pumps table shows them): a running speed or a
// preferred operating region no entry takes (a speed of 0 is none given: the
// pump runs on the curve it holds), and speed and impeller ranges, or base or
// running values within them, that the pump data dialog refuses
// (PumpRangeRefusal).
void CheckPumpValues(const TNetwork& Network, int PipeId, const TValueRefusalSink& Refuse);

// Why the pump data dialog would not save the pump's speed and impeller
// ranges and the base and running values within them (PumpRangeFaults, the
// rule every route that writes a pump's running speed or impeller holds to):
// the dialog's message for the first fault, then the figures it concerns, in
// the pump's impeller unit or in rpm ("The pump's running Impeller Diameter
// must be between the Min Impeller size and the Max Impeller size.\r\rRunning
// Impeller Diameter 999.000 mm; Min 160.000 mm, Max 219.000 mm."); "" when
// the dialog takes them. With a speed and diameter: of the pump as it would be
// running at them.
std::string PumpRangeRefusal(const TPump& Pump);
std::string PumpRangeRefusal(const TPump& Pump, int Speed_rpm, double ImpellerDiameter_m);

// The values of the fittings an open pipe carries (the fittings table shows
// them, in the calculation or not), then of the pump, component and control
// valve it uses in the calculation, in that order: a fitting's negative K or
// quantity outside what the fitting entry offers, the K of each fitting
// (times its quantity), of them all and of a flow-coefficient component whose
// loss in the pipe's bore would overflow or underflow; a loss curve's flow or
// loss held as a subnormal number; an orifice's diameter below what its entry
// takes, an auto-sized orifice's flow and a component's losses beyond what
// their entries take; a pressure valve's set pressure below a perfect vacuum
// (in a gas system at one too: no gas is held there) or beyond what an entry
// takes, and a flow valve's set flow beyond what an entry takes.
void CheckCarriedItemValues(const TNetwork& Network, int PipeId, const TValueRefusalSink& Refuse);

// The fluid of each zone the open pipes lie in, refused at the first pipe of
// the zone (in link order): a density, viscosity or absolute temperature not
// above zero, or a negative vapour pressure. No value of the zone's pipes can
// be worked out at such a fluid. Beyond those, what the fluid dialog does not
// take: a density or viscosity below its last decimal, a negative pressure,
// and a gas's negative ratio of specific heats (zero: not known); a density,
// viscosity, pressure, temperature, vapour pressure or ratio of specific
// heats with more digits than its entry takes; a kinematic viscosity that no
// viscosity and density the dialog takes give. And what no gas is: a ratio of
// specific heats above zero but not above 1, and a density that makes the gas
// heavier than kHeaviestGas_kg_kmol (a liquid marked as a gas).
void CheckZoneFluidValues(const TNetwork& Network, const TValueRefusalSink& Refuse);
// The same of one fluid, each refusal starting with Prefix ("Fluid zone 2,
// Air, " for a zone's), its density and temperature shown in those units:
// what a fluid zone may not hold, for the entries that give a zone its fluid.
void CheckFluidValues(const TFluid& Fluid, TUnit UnitOfDensity, TUnit UnitOfTemperature, const std::string& Prefix,
                      const std::function<void(const std::string&)>& Refuse);

// Each node in use, in id order: an elevation a thousand kilometres or more
// from zero; a tank's or end pressure's negative liquid level or one of a
// thousand kilometres or more (an end pressure's level adds to its set
// pressure, though no entry shows it); a tank's or end pressure's pressure
// below a perfect vacuum (in a gas system at one too), or with more digits
// than the pressure entry takes;
// a joint's negative in-flow or out-flow, or one beyond what the demand
// entries take, in the kind of flow it was entered in.
void CheckNodeValues(const TNetwork& Network, const TNodeValueRefusalSink& Refuse);

// The system's settings: an atmosphere below what the configuration takes
// (zero and below included) or with more digits than its entry takes; on a
// compressible method whose gas-flow equation uses it, a pipeline efficiency
// outside what its entry takes (0.001 to 1); a negative final node balance or
// one at or beyond the highest pressure an entry takes; each calculation
// parameter outside IsAllowedCalculationParameter.
void CheckSystemValues(const TNetwork& Network, const TSystemValueRefusalSink& Refuse);

// All of the above for the whole network: each open pipe with what it
// carries (in link order), each closed pipe, the nodes, the zone fluids, then
// the system's settings. The Calculate command refuses these before anything
// is worked out from them, or corrected.
void CheckItemValues(const TNetwork& Network, const TItemValueRefusalSink& Refuse);

}  // namespace corvane
