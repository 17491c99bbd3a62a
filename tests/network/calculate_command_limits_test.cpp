// Shipped examples with one value edited through the system file writer and
// reader, as a file from elsewhere would hold it: values whose loss would
// overflow, and node, zone, pipe and system values that no entry takes, are
// refused by the Calculate command before anything is worked out from them or
// corrected, naming the item; the values at the edge of what the entries take
// still reach the solve.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "edited_examples.h"
#include "engineering/binary_stream.h"
#include "network/calculate_command.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

// Pipe 4 "Branch A in" carries the Cv valve "TCV-101" and fitting 1, a tee;
// pipe 1 "Supply main" carries two fittings.
constexpr const char* kComponents = "ExampleSystems/General_PressureLossComponents.cvn";
// Tank 1 "Supply tank" feeds the pump on pipe 2; pipe 3 "Rising main" runs
// from node 3 "Pump discharge" to node 4 "Rising main end".
constexpr const char* kPumped = "ExampleSystems/Common_PumpedTankTransfer.cvn";
// Tank 21 "Hill reservoir"; pipe 5 "C1-D1" runs from node 3 "C1".
constexpr const char* kLooped = "ExampleSystems/General_LoopedWaterDistribution.cvn";
// Air, solved by compressible node adjustment.
constexpr const char* kAir = "ExampleSystemsCompressible/Gases_CompressedAirRingMain.cvn";

// Returns a reference into the network, so an edit through it lands in the pipe's own component
// and not in a copy. The pointer is followed without a null check: call it only on the components
// example, where pipe 4 does carry a component.
TComponentPressure& Valve(TNetwork& n) { return *n.GetPipe(4).ComponentPressure; }

// Works on the pipe's own fitting set through a reference, since a copied set would leave the
// network as it was loaded. The K value is written straight to the fitting, while the quantity
// goes through the set's own update method. The fitting's description is left alone, which is why
// the expected messages still call the tee "K = 60 fT" after its K value has been made 1e308.
void SetFitting(TNetwork& n, int pipeId, int fittingId, double k, int quantity) {
  TFittingSet& set = n.GetPipe(pipeId).FittingSet;
  set.GetFitting(fittingId).KValue = k;
  set.UpdateFittingQuantity(fittingId, quantity);
}

// Steps from id to id with GetNextNodeId, starting from 0 and stopping at the first result that is
// not above 0, so it makes no assumption that node numbers run without gaps. Moving every node
// together leaves the rise along each pipe at zero: with nodes 3 and 4 both at 999999.9999 m, pipe
// 3 climbs nothing and its shipped length still stands. Raising one node alone would bring in the
// stretching of pipe lengths as well as the elevation limit.
void SetEveryElevation(TNetwork& n, double elevation_m) {
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) n.GetNode(id).Elevation_m = elevation_m;
}

// A case whose value the system file's reader refuses itself is held in
// memory.
using TRefusedCase = testing::TEditedRefusal;

// Holds no state of its own, because each case carries all that a test needs. It is a class apart
// from the accepting one below so that each suite has its own parameter type and its own list. The
// leading colons matter: "::testing" is GoogleTest, while the bare "testing" names in this code
// are the project's own helpers.
class CalculateCommandRefusesAnEditedExample : public ::testing::TestWithParam<TRefusedCase> {};

// A case gives, in order, its name, the example, the edit, the expected message and two numbers.
// The first number is the pipe's or the fluid zone's, the second the node's, and both are 0 when
// the refusal concerns a setting of the system. So "4, 0" is pipe 4 and "0, 21" is node 21. The
// closing true, where present, marks a case held in memory.
TEST_P(CalculateCommandRefusesAnEditedExample, NamingTheItem) { testing::ExpectEditedExampleRefused(GetParam()); }

// A whole message, shared by the three Cv cases. The Kv and sprinkler cases spell out their own,
// since the coefficient is named twice in each. The two carriage returns part the statement of
// what is wrong from the advice, and are part of the text expected.
constexpr const char* kCvTooSmall =
    "Pipe 4, Branch A in, has a component, TCV-101, with a Cv too small for its loss to be worked out, which is not "
    "allowed.\r\rPlease amend the component's Cv to a larger value.";
// Only the head of a message. A huge K value is worded as "more than 1000000000" and not written
// out, so 1e308 and 5e307 lead to the same text. The quantity is mentioned only when it is not 1:
// the cases with four fittings put " and a quantity of 4" between this and the advice. Joining the
// pieces needs a std::string on one side, as two character pointers cannot be added.
constexpr const char* kTeeTooLarge =
    "Pipe 4, Branch A in, has fitting 1, Tee, flow through branch, K = 60 fT, with a K value of more than 1000000000";
// Begins with a comma because it follows either the K value or the quantity directly. With one
// fitting the text runs "more than 1000000000, too large for its loss", with four it runs "and a
// quantity of 4, too large for its loss".
constexpr const char* kFittingAdvice =
    ", too large for its loss to be worked out, which is not allowed.\r\rPlease amend the fitting's K value or "
    "quantity.";
// Follows a pressure already written to four decimals, as in "-1.2000 bar.g". The advice says "or
// more" because a tank exactly at a perfect vacuum is taken, which the accepting suite below
// checks with the negative of the system's own atmospheric pressure.
constexpr const char* kBelowVacuum =
    ", less than that of a perfect vacuum (0.0 bar absolute), which is not allowed.\r\rPlease amend its pressure to "
    "that of a perfect vacuum or more.";

// Most limits are tried at the edge and far beyond it, and the edge shows which side the limit
// itself falls on. A level of exactly 1e6 m is refused while 999999.9999 m is accepted below; a
// length of 0.999e-6 m, or 0.000999 mm, is refused while 1e-6 m is accepted. GoogleTest allows
// only letters, digits and underscores in these names, so a minus sign is lost: "CvOf1e160" edits
// the Cv to 1e-160. Go by the edit, not the name, when adding a case.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandRefusesAnEditedExample,
    ::testing::Values(
        // Flow coefficients whose loss coefficient overflows.
        TRefusedCase{"CvOf1e160", kComponents, [](TNetwork& n) { Valve(n).Cv = 1e-160; }, kCvTooSmall, 4, 0},
        TRefusedCase{"CvOf1e200", kComponents, [](TNetwork& n) { Valve(n).Cv = 1e-200; }, kCvTooSmall, 4, 0},
        TRefusedCase{"CvOf1e300", kComponents, [](TNetwork& n) { Valve(n).Cv = 1e-300; }, kCvTooSmall, 4, 0},
        TRefusedCase{"KvOf1e200", kComponents,
                     [](TNetwork& n) {
                       // The type decides which coefficient the valve is judged by, and so which
                       // name appears in the message. Without this change the valve would stay a
                       // Cv valve, and the Kv set next would not be the value under test.
                       Valve(n).PressureType = TPressureType::ComponentPressureKv;
                       // Loss goes with the inverse square of a flow coefficient. The square of
                       // 1e-200 would be 1e-400, below the smallest number a double holds, so it
                       // becomes 0 and its inverse is no finite number. At 1e-160 the square
                       // survives as about 1e-320, but its inverse, near 1e320, is beyond the
                       // largest double of about 1.8e308.
                       Valve(n).Kv = 1e-200;
                     },
                     "Pipe 4, Branch A in, has a component, TCV-101, with a Kv too small for its loss to be worked "
                     "out, which is not allowed.\r\rPlease amend the component's Kv to a larger value.",
                     4, 0},
        TRefusedCase{"ImperialSprinklerKOf1e300", kComponents,
                     [](TNetwork& n) {
                       // The same valve is turned into a sprinkler with an imperial K, so the
                       // message must name that coefficient, with its unit system in brackets,
                       // both in the statement and in the advice.
                       Valve(n).PressureType = TPressureType::ComponentPressureSprinklerKimperial;
                       // Only the field that goes with the type chosen above is edited. The
                       // valve's Cv keeps its shipped value, so a check that looked at the wrong
                       // field would find nothing to refuse and the case would fail.
                       Valve(n).SprinklerKimperial = 1e-300;
                     },
                     "Pipe 4, Branch A in, has a component, TCV-101, with a Sprinkler K (Imperial) too small for its "
                     "loss to be worked out, which is not allowed.\r\rPlease amend the component's Sprinkler K "
                     "(Imperial) to a larger value.",
                     4, 0},
        TRefusedCase{"MetricSprinklerKOf1e200", kComponents,
                     [](TNetwork& n) {
                       // The metric sprinkler K has a field and a message name of its own, so it
                       // gets its own case beside the imperial one. A check that confused the two
                       // would name the wrong unit system here.
                       Valve(n).PressureType = TPressureType::ComponentPressureSprinklerKmetric;
                       // As with the Kv above, the square of 1e-200 underflows to 0, leaving no
                       // finite loss to work out. The refusal has to come from the coefficient
                       // itself, before that division is reached in a solve.
                       Valve(n).SprinklerKmetric = 1e-200;
                     },
                     "Pipe 4, Branch A in, has a component, TCV-101, with a Sprinkler K (Metric) too small for its "
                     "loss to be worked out, which is not allowed.\r\rPlease amend the component's Sprinkler K "
                     "(Metric) to a larger value.",
                     4, 0},
        // Fitting K values whose loss coefficient overflows.
        TRefusedCase{"FittingKOf1e308", kComponents, [](TNetwork& n) { SetFitting(n, 4, 1, 1e308, 1); },
                     std::string(kTeeTooLarge) + kFittingAdvice, 4, 0},
        TRefusedCase{"FourFittingsOfK1e308", kComponents, [](TNetwork& n) { SetFitting(n, 4, 1, 1e308, 4); },
                     std::string(kTeeTooLarge) + " and a quantity of 4" + kFittingAdvice, 4, 0},
        TRefusedCase{"FourFittingsOfK5e307", kComponents, [](TNetwork& n) { SetFitting(n, 4, 1, 5e307, 4); },
                     std::string(kTeeTooLarge) + " and a quantity of 4" + kFittingAdvice, 4, 0},
        // Each is a number in the supply main's bore, the two together not.
        TRefusedCase{"TwoFittingsTogether", kComponents,
                     [](TNetwork& n) {
                       // The sum of the two K values, 6e306, is still well inside a double's range
                       // of about 1.8e308. The case therefore rests on the scaling by the supply
                       // main's bore, and a different bore for pipe 1 in the shipped example could
                       // undo it.
                       SetFitting(n, 1, 1, 3e306, 1);
                       // The second fitting gets the same K value, so neither can be singled out.
                       // That is why the expected message speaks of the pipe's fittings together
                       // and, unlike the cases for pipe 4, names no fitting, K value or quantity.
                       SetFitting(n, 1, 2, 3e306, 1);
                     },
                     "Pipe 1, Supply main, has fittings whose K values together are too large for their loss to be "
                     "worked out, which is not allowed.\r\rPlease amend the fittings' K values or quantities.",
                     1, 0},
        // Tanks and nodes.
        TRefusedCase{"TankBelowAVacuum", kPumped, [](TNetwork& n) { n.GetNode(1).Surface_Pressure_Bar_g = -1.2; },
                     std::string("Node 1, Supply tank, has a pressure of -1.2000 bar.g") + kBelowVacuum, 0, 1},
        TRefusedCase{"ReservoirBelowAVacuum", kLooped, [](TNetwork& n) { n.GetNode(21).Surface_Pressure_Bar_g = -1.2; },
                     std::string("Node 21, Hill reservoir, has a pressure of -1.2000 bar.g") + kBelowVacuum, 0, 21},
        TRefusedCase{"TankJustBelowAVacuum", kPumped,
                     [](TNetwork& n) { n.GetNode(1).Surface_Pressure_Bar_g = -1.0134; },
                     std::string("Node 1, Supply tank, has a pressure of -1.0134 bar.g") + kBelowVacuum, 0, 1},
        TRefusedCase{"TankAt100000BarG", kPumped, [](TNetwork& n) { n.GetNode(1).Surface_Pressure_Bar_g = 100000; },
                     "Node 1, Supply tank, has a pressure of 100000.0000 bar.g or more, which is not allowed.\r\r"
                     "Please amend its pressure to a value below 100000.0000 bar.g.",
                     0, 1},
        TRefusedCase{"TankAt1e9BarG", kPumped, [](TNetwork& n) { n.GetNode(1).Surface_Pressure_Bar_g = 1e9; },
                     "Node 1, Supply tank, has a pressure of 100000.0000 bar.g or more, which is not allowed.\r\r"
                     "Please amend its pressure to a value below 100000.0000 bar.g.",
                     0, 1},
        TRefusedCase{"NegativeLiquidLevel", kPumped, [](TNetwork& n) { n.GetNode(1).LiquidLevel_m = -5; },
                     "Node 1, Supply tank, has a negative liquid level (-5.0000 m), which is not allowed.\r\rPlease "
                     "amend its liquid level to zero or a positive value.",
                     0, 1},
        TRefusedCase{"LiquidLevelJustBelowZero", kPumped, [](TNetwork& n) { n.GetNode(1).LiquidLevel_m = -0.0001; },
                     "Node 1, Supply tank, has a negative liquid level (-0.0001 m), which is not allowed.\r\rPlease "
                     "amend its liquid level to zero or a positive value.",
                     0, 1},
        TRefusedCase{"LiquidLevelOf1000km", kPumped, [](TNetwork& n) { n.GetNode(1).LiquidLevel_m = 1e6; },
                     "Node 1, Supply tank, has a liquid level of 1000000.0000 m or more, which is not allowed.\r\r"
                     "Please amend its liquid level to a value below 1000000.0000 m.",
                     0, 1},
        TRefusedCase{"LiquidLevelOf1e9", kPumped, [](TNetwork& n) { n.GetNode(1).LiquidLevel_m = 1e9; },
                     "Node 1, Supply tank, has a liquid level of 1000000.0000 m or more, which is not allowed.\r\r"
                     "Please amend its liquid level to a value below 1000000.0000 m.",
                     0, 1},
        // Refused before the pipe lengths are stretched to the rise.
        TRefusedCase{"ElevationOf1e308", kPumped, [](TNetwork& n) { n.GetNode(4).Elevation_m = 1e308; },
                     "Node 4, Rising main end, has an elevation of 1000000.0000 m or more, which is not allowed.\r\r"
                     "Please amend its elevation to a value below 1000000.0000 m.",
                     0, 4},
        TRefusedCase{"ElevationOf1000km", kPumped, [](TNetwork& n) { n.GetNode(4).Elevation_m = 1e6; },
                     "Node 4, Rising main end, has an elevation of 1000000.0000 m or more, which is not allowed.\r\r"
                     "Please amend its elevation to a value below 1000000.0000 m.",
                     0, 4},
        TRefusedCase{"ElevationOf1e12", kPumped, [](TNetwork& n) { n.GetNode(4).Elevation_m = 1e12; },
                     "Node 4, Rising main end, has an elevation of 1000000.0000 m or more, which is not allowed.\r\r"
                     "Please amend its elevation to a value below 1000000.0000 m.",
                     0, 4},
        TRefusedCase{"ElevationOfMinus1000km", kPumped, [](TNetwork& n) { n.GetNode(4).Elevation_m = -1e6; },
                     "Node 4, Rising main end, has an elevation of -1000000.0000 m or less, which is not allowed.\r\r"
                     "Please amend its elevation to a value above -1000000.0000 m.",
                     0, 4},
        TRefusedCase{"ElevationOfMinus1e308", kPumped, [](TNetwork& n) { n.GetNode(4).Elevation_m = -1e308; },
                     "Node 4, Rising main end, has an elevation of -1000000.0000 m or less, which is not allowed.\r\r"
                     "Please amend its elevation to a value above -1000000.0000 m.",
                     0, 4},
        // Pipes.
        TRefusedCase{"PipeLengthOf1e300", kPumped, [](TNetwork& n) { n.GetPipe(3).Length_m = 1e-300; },
                     "Pipe 3, Rising main, has a length below 0.001 mm, which is not allowed.\r\rPlease amend its "
                     "length to 0.001 mm or more.",
                     3, 0},
        TRefusedCase{"PipeLengthJustBelow1Micrometre", kPumped, [](TNetwork& n) { n.GetPipe(3).Length_m = 0.999e-6; },
                     "Pipe 3, Rising main, has a length below 0.001 mm, which is not allowed.\r\rPlease amend its "
                     "length to 0.001 mm or more.",
                     3, 0},
        TRefusedCase{"PipeLengthOf1000km", kPumped, [](TNetwork& n) { n.GetPipe(3).Length_m = 1e6; },
                     "Pipe 3, Rising main, has a length of 1000000.0000 m or more, which is not allowed.\r\rPlease "
                     "amend its length to a value below 1000000.0000 m.",
                     3, 0},
        TRefusedCase{"PipeInAZoneTheFileDoesNotHold", kPumped, [](TNetwork& n) { n.GetPipe(3).FluidZoneIndex = 15; },
                     "Pipe 3, Rising main, lies in fluid zone 15, a zone the system does not hold, which is not "
                     "allowed.\r\rPlease place the pipe in one of the system's fluid zones.",
                     3, 0},
        TRefusedCase{"PipeFromANodeToItself", kPumped, [](TNetwork& n) { n.NodeLinks[3].ToNodeId = 3; },
                     "Pipe 3, Rising main, starts and ends at the same node, Node 3, Pump discharge, which is not "
                     "allowed.\r\rPlease connect the pipe between two different nodes.",
                     3, 0},
        TRefusedCase{"LoopedPipeFromANodeToItself", kLooped, [](TNetwork& n) { n.NodeLinks[5].ToNodeId = 3; },
                     "Pipe 5, C1-D1, starts and ends at the same node, Node 3, C1, which is not allowed.\r\rPlease "
                     "connect the pipe between two different nodes.",
                     5, 0},
        // Zone fluids.
        TRefusedCase{"ViscosityOf1e300", kPumped, [](TNetwork& n) { n.ZoneFluid(1).centipoise = 1e-300; },
                     "Fluid zone 1, Water, has a viscosity below 0.000001 centipoise, which is not allowed.\r\rPlease "
                     "amend the fluid's viscosity to 0.000001 centipoise or more.",
                     1, 0},
        TRefusedCase{"ViscosityJustBelowAMillionthCentipoise", kPumped,
                     [](TNetwork& n) { n.ZoneFluid(1).centipoise = 0.999e-6; },
                     "Fluid zone 1, Water, has a viscosity below 0.000001 centipoise, which is not allowed.\r\rPlease "
                     "amend the fluid's viscosity to 0.000001 centipoise or more.",
                     1, 0},
        TRefusedCase{"FluidPressureJustBelowZero", kPumped, [](TNetwork& n) { n.ZoneFluid(1).pressure_bar_g = -1e-6; },
                     "Fluid zone 1, Water, has a negative pressure, which is not allowed.\r\rPlease amend the fluid's "
                     "pressure to zero or a positive gauge pressure.",
                     1, 0},
        TRefusedCase{"FluidPressureOfMinus1e308", kPumped, [](TNetwork& n) { n.ZoneFluid(1).pressure_bar_g = -1e308; },
                     "Fluid zone 1, Water, has a negative pressure, which is not allowed.\r\rPlease amend the fluid's "
                     "pressure to zero or a positive gauge pressure.",
                     1, 0},
        TRefusedCase{"FluidDensityOf1e308", kPumped, [](TNetwork& n) { n.ZoneFluid(1).density_kgs_m3 = 1e308; },
                     "Fluid zone 1, Water, has a density of 1000000.000000 lb/ft³ or more, which is not allowed.\r\r"
                     "Please amend the fluid's density to a value below 1000000.000000 lb/ft³.",
                     1, 0},
        TRefusedCase{"GasOfANegativeRatioOfSpecificHeats", kAir,
                     [](TNetwork& n) { n.ZoneFluid(1).specificHeatRatio = -1.4; },
                     "Fluid zone 1, Air, has a negative ratio of specific heats, which is not allowed.\r\rPlease "
                     "amend the fluid's ratio of specific heats to a positive value, or to zero where it is not "
                     "known.",
                     1, 0},
        TRefusedCase{"GasOfARatioOfSpecificHeatsOf1e300", kAir,
                     [](TNetwork& n) { n.ZoneFluid(1).specificHeatRatio = 1e-300; },
                     "Fluid zone 1, Air, has a ratio of specific heats below 0.000001, which is not allowed.\r\r"
                     "Please amend the fluid's ratio of specific heats to 0.000001 or more, or to zero where it is "
                     "not known.",
                     1, 0},
        TRefusedCase{"GasOfARatioOfSpecificHeatsJustBelowAMillionth", kAir,
                     [](TNetwork& n) { n.ZoneFluid(1).specificHeatRatio = 0.999e-6; },
                     "Fluid zone 1, Air, has a ratio of specific heats below 0.000001, which is not allowed.\r\r"
                     "Please amend the fluid's ratio of specific heats to 0.000001 or more, or to zero where it is "
                     "not known.",
                     1, 0},
        TRefusedCase{"GasJustBelowAMillionthOfAKelvin", kAir, [](TNetwork& n) { n.ZoneFluid(1).degrees_K = 0.999e-6; },
                     "Fluid zone 1, Air, has a temperature below 0.000001 K, which is not allowed.\r\rPlease amend "
                     "the fluid's temperature to 0.000001 K or more.",
                     1, 0},
        TRefusedCase{"GasAt1e300K", kAir, [](TNetwork& n) { n.ZoneFluid(1).degrees_K = 1e-300; },
                     "Fluid zone 1, Air, has a temperature below 0.000001 K, which is not allowed.\r\rPlease amend "
                     "the fluid's temperature to 0.000001 K or more.",
                     1, 0},
        // The system's settings.
        TRefusedCase{"AtmosphereOf1e308", kPumped, [](TNetwork& n) { n.ConfigOptions.Atmosphere_bar_a = 1e308; },
                     "The atmospheric pressure of the system is 1000000.000000 bar.a or more, which is not allowed."
                     "\r\rPlease amend the atmospheric pressure to a value below 1000000.000000 bar.a.",
                     0, 0, true},
        TRefusedCase{"AtmosphereOf1000000BarA", kPumped, [](TNetwork& n) { n.ConfigOptions.Atmosphere_bar_a = 1e6; },
                     "The atmospheric pressure of the system is 1000000.000000 bar.a or more, which is not allowed."
                     "\r\rPlease amend the atmospheric pressure to a value below 1000000.000000 bar.a.",
                     0, 0, true},
        TRefusedCase{"AtmosphereJustBelowTheConfigurationsMinimum", kPumped,
                     [](TNetwork& n) { n.ConfigOptions.Atmosphere_bar_a = 0.00899; },
                     "The atmospheric pressure of the system is 0.008990 bar.a, which is not allowed.\r\rPlease amend "
                     "the atmospheric pressure to 0.010000 bar.a or more.",
                     0, 0, true},
        TRefusedCase{"AtmosphereOfZero", kPumped, [](TNetwork& n) { n.ConfigOptions.Atmosphere_bar_a = 0; },
                     "The atmospheric pressure of the system is 0.000000 bar.a, which is not allowed.\r\rPlease amend "
                     "the atmospheric pressure to 0.010000 bar.a or more.",
                     0, 0, true},
        TRefusedCase{"AtmosphereOfMinus1", kPumped, [](TNetwork& n) { n.ConfigOptions.Atmosphere_bar_a = -1; },
                     "The atmospheric pressure of the system is -1.000000 bar.a, which is not allowed.\r\rPlease amend "
                     "the atmospheric pressure to 0.010000 bar.a or more.",
                     0, 0, true},
        TRefusedCase{"PipelineEfficiencyOfZero", kAir,
                     [](TNetwork& n) {
                       // The equation stored in the example uses no efficiency, and an efficiency
                       // of 0 is then accepted, as the suite below shows. Choosing the Weymouth
                       // equation is what makes the field count; without it this case would reach
                       // the solve.
                       n.ConfigOptions.MethodOfCalculationCompressible =
                           TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation;
                       // Zero lies below the least efficiency allowed, 0.001. The message writes
                       // the value to three decimals, hence "0.000".
                       n.ConfigOptions.PipelineEfficiencyE = 0;
                     },
                     "The pipeline efficiency of the gas flow equation is 0.000, which is not allowed.\r\rPlease amend "
                     "the pipeline efficiency to a value from 0.001 to 1.000.",
                     0, 0},
        TRefusedCase{"PipelineEfficiencyJustBelowAThousandth", kAir,
                     [](TNetwork& n) {
                       // The equation has to be changed here too, or the efficiency set next would
                       // go unused and nothing would be refused.
                       n.ConfigOptions.MethodOfCalculationCompressible =
                           TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation;
                       // Rounded to the message's three decimals, 0.0004 reads "0.000", so the
                       // expected text is the same as for an efficiency of zero. The check itself
                       // must use the unrounded value. The nearest value accepted is 0.001, tried
                       // in the suite below.
                       n.ConfigOptions.PipelineEfficiencyE = 0.0004;
                     },
                     "The pipeline efficiency of the gas flow equation is 0.000, which is not allowed.\r\rPlease amend "
                     "the pipeline efficiency to a value from 0.001 to 1.000.",
                     0, 0},
        TRefusedCase{"PipelineEfficiencyJustAbove1", kAir,
                     [](TNetwork& n) {
                       // Weymouth again, so that the lower and the upper end of the range are both
                       // tried under the same equation.
                       n.ConfigOptions.MethodOfCalculationCompressible =
                           TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation;
                       // One step of the third decimal above the upper limit, and so the smallest
                       // excess that the message can show. Exactly 1 is accepted in the suite
                       // below.
                       n.ConfigOptions.PipelineEfficiencyE = 1.001;
                     },
                     "The pipeline efficiency of the gas flow equation is 1.001, which is not allowed.\r\rPlease amend "
                     "the pipeline efficiency to a value from 0.001 to 1.000.",
                     0, 0},
        TRefusedCase{"AGADragFactorAbove1", kAir,
                     [](TNetwork& n) {
                       // The AGA equation takes its factor from the same field as the Weymouth
                       // equation's efficiency. This case holds that the range from 0.001 to
                       // 1.000, and the wording of the refusal, are the same for both.
                       n.ConfigOptions.MethodOfCalculationCompressible =
                           TMethodOfCalculationCompressible::AGAIsothermalFlowEquation;
                       // Well above the limit of 1, and written "1.500" in the message.
                       n.ConfigOptions.PipelineEfficiencyE = 1.5;
                     },
                     "The pipeline efficiency of the gas flow equation is 1.500, which is not allowed.\r\rPlease amend "
                     "the pipeline efficiency to a value from 0.001 to 1.000.",
                     0, 0}),
    testing::CaseName<TRefusedCase>);

// Values the entries take, each limit's from just inside it, and values the
// program reads as not given, reach the solve.
using TLimitAcceptedCase = testing::TEditedAcceptance;

// Kept apart from the refusing suite because an accepted case needs neither a message nor item
// numbers, only a name, an example and an edit.
class CalculateCommandSolvesAnEditedExample : public ::testing::TestWithParam<TLimitAcceptedCase> {};

// Asks that the calculation gets as far as the solve, which is less than asking for a good
// solution. Values such as a Cv of 1e-100 or a tank at 99999.9999 bar.g are there to show that the
// checks let them through, not that the network works well with them.
TEST_P(CalculateCommandSolvesAnEditedExample, AtTheEdgeOfTheEntries) {
  testing::ExpectEditedExampleReachesTheSolve(GetParam());
}

// The counterpart of the list above: when a limit moves, the cases on both sides of it have to
// move together. A Cv of 1e-100 has an inverse square of about 1e200, large but still a number,
// where 1e-160 has none. The tank at a perfect vacuum takes its pressure from the network's own
// atmospheric pressure instead of a written number, so it stays exactly on the edge whatever the
// example holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandSolvesAnEditedExample,
    ::testing::Values(
        // A Cv this small passes next to nothing, but its loss is a number.
        TLimitAcceptedCase{"CvOf1e100", kComponents, [](TNetwork& n) { Valve(n).Cv = 1e-100; }},
        TLimitAcceptedCase{"FittingKOf1e15", kComponents, [](TNetwork& n) { SetFitting(n, 4, 1, 1e15, 4); }},
        // The pressure the node panel stores for one typed below a vacuum.
        TLimitAcceptedCase{
            "TankAtAPerfectVacuum", kPumped,
            [](TNetwork& n) { n.GetNode(1).Surface_Pressure_Bar_g = -n.ConfigOptions.Atmosphere_bar_a; }},
        TLimitAcceptedCase{"TankJustBelow100000BarG", kPumped,
                           [](TNetwork& n) { n.GetNode(1).Surface_Pressure_Bar_g = 99999.9999; }},
        TLimitAcceptedCase{"LiquidLevelOfZero", kPumped, [](TNetwork& n) { n.GetNode(1).LiquidLevel_m = 0; }},
        TLimitAcceptedCase{"LiquidLevelJustBelow1000km", kPumped,
                           [](TNetwork& n) { n.GetNode(1).LiquidLevel_m = 999999.9999; }},
        // Every node at the elevation: no pipe is shorter than the rise it
        // climbs, none is lengthened.
        TLimitAcceptedCase{"ElevationJustBelow1000km", kPumped, [](TNetwork& n) { SetEveryElevation(n, 999999.9999); }},
        TLimitAcceptedCase{"ElevationJustAboveMinus1000km", kPumped,
                           [](TNetwork& n) { SetEveryElevation(n, -999999.9999); }},
        TLimitAcceptedCase{"PipeLengthOf1Micrometre", kPumped, [](TNetwork& n) { n.GetPipe(3).Length_m = 1e-6; }},
        TLimitAcceptedCase{"PipeLengthJustBelow1000km", kPumped,
                           [](TNetwork& n) { n.GetPipe(3).Length_m = 999999.9999; }},
        TLimitAcceptedCase{"ViscosityOfAMillionthCentipoise", kPumped,
                           [](TNetwork& n) { n.ZoneFluid(1).centipoise = 0.000001; }},
        TLimitAcceptedCase{"FluidPressureOfZero", kPumped, [](TNetwork& n) { n.ZoneFluid(1).pressure_bar_g = 0; }},
        // A gas's ratio of specific heats lies above 1: the least the fluid
        // dialog's six decimals give above it still solves.
        TLimitAcceptedCase{"GasOfARatioOfSpecificHeatsJustAbove1", kAir,
                           [](TNetwork& n) { n.ZoneFluid(1).specificHeatRatio = 1.000001; }},
        TLimitAcceptedCase{"GasAtAMillionthOfAKelvin", kAir, [](TNetwork& n) { n.ZoneFluid(1).degrees_K = 0.000001; }},
        TLimitAcceptedCase{"AtmosphereJustAboveTheConfigurationsMinimum", kPumped,
                           [](TNetwork& n) { n.ConfigOptions.Atmosphere_bar_a = 0.00901; }},
        TLimitAcceptedCase{"AtmosphereJustBelow1000000BarA", kPumped,
                           [](TNetwork& n) { n.ConfigOptions.Atmosphere_bar_a = 999999.999999; }},
        // A ratio of specific heats of 0 is one not known; a compressibility
        // factor stored as 0 is read as 1.
        TLimitAcceptedCase{"GasOfUnknownRatioOfSpecificHeats", kAir,
                           [](TNetwork& n) { n.ZoneFluid(1).specificHeatRatio = 0; }},
        TLimitAcceptedCase{"CustomCompressibilityFactorOfZero", kAir,
                           [](TNetwork& n) {
                             // The stored factor matters only under the custom model. Under
                             // another model the zero set next would not be what is tried.
                             n.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::CustomZModel;
                             // A factor of 0 taken literally would make the gas law meaningless,
                             // so it stands for "not given" and is read as 1. The checks must
                             // therefore let it pass and not treat it as below a minimum.
                             n.ConfigOptions.ZCompressibilityFactor = 0;
                           }},
        // The equation of the file uses no efficiency.
        TLimitAcceptedCase{"PipelineEfficiencyOfZeroUnused", kAir,
                           [](TNetwork& n) { n.ConfigOptions.PipelineEfficiencyE = 0; }},
        TLimitAcceptedCase{"PipelineEfficiencyOfAThousandth", kAir,
                           [](TNetwork& n) {
                             // Makes the efficiency count, as in the refused cases. Without it
                             // this would only repeat the case before, where the field is not
                             // used.
                             n.ConfigOptions.MethodOfCalculationCompressible =
                                 TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation;
                             // The lower limit itself, which belongs to the allowed range.
                             // Together with the refused 0.0004 it places the edge.
                             n.ConfigOptions.PipelineEfficiencyE = 0.001;
                           }},
        TLimitAcceptedCase{"PipelineEfficiencyOf1", kAir,
                           [](TNetwork& n) {
                             // A third equation that uses the efficiency, so that between the two
                             // suites the range is tried under Weymouth, AGA and this one.
                             n.ConfigOptions.MethodOfCalculationCompressible =
                                 TMethodOfCalculationCompressible::PanhandleBIsomthermalFlowEquation;
                             // The upper limit itself, which is allowed. The refused 1.001 is its
                             // neighbour on the other side.
                             n.ConfigOptions.PipelineEfficiencyE = 1;
                           }}),
    testing::CaseName<TLimitAcceptedCase>);

}  // namespace
}  // namespace corvane
