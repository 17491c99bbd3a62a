// A value refused before a solve is never written as the limit it breaks or
// as a value the check takes: where the decimals of its refusal would round it
// onto the limit or across it, it is written with as many more as tell it
// apart (a pipeline efficiency of 0.0009 is "0.0009", not the smallest one
// taken, "0.001"); one that no decimals tell apart is "just below" or "just
// above" the limit. A value that already reads as refused keeps its text,
// and so does a value at the limit where the limit itself is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engineering/fitting.h"
#include "network/item_value_checks.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;

// NaN compares false with both ends of a range, so a check written as "below the least or above
// the most" would let it through; the efficiency case holds it to a refusal reading "not a
// number".
constexpr double kRefusedNaN = std::numeric_limits<double>::quiet_NaN();
// Used with both signs. The efficiency refusal does not write either out, but says "more than
// 1000000000" or "less than -1000000000", with the same words for 1e308 as for plus infinity.
constexpr double kRefusedInf = std::numeric_limits<double>::infinity();

// A tank feeding an end pressure through a joint: pipe 1 carries a fitting,
// pipe 2 a Cv valve; lengths, bores and levels in metres, pressures in bar g,
// solved by compressible node adjustment with the Weymouth equation.
struct TRefusedValueNetwork {
  // The order of the calls matters: the tank has to be the first node and the two pipes have to be
  // added in this order, since the expected messages speak of Node 1, Pipe 1 and Pipe 2. Each
  // value set here has to be one the checks accept, or the test stops at its first assertion.
  TRefusedValueNetwork() {
    TNetworkBuilder build(network);
    tank = build.Tank(1000, 1000, 0.5, 2);
    const int joint = build.Joint(2000, 1000, 5);
    const int end = build.EndPressure(3000, 1000, 1);
    first = build.Pipe(tank, joint, 50, 0.1);
    second = build.Pipe(joint, end, 250, 0.1);
    TFitting tee;
    tee.KValue = 0.5;
    network.GetPipe(first).FittingSet.AddFitting(tee, 1, TFittingPosition::EntryFitting);
    TPipe& valvePipe = network.GetPipe(second);
    valvePipe.ComponentPressureCount = 1;
    valvePipe.ComponentPressure.Get().PressureType = TPressureType::ComponentPressureCv;
    valvePipe.ComponentPressure.Get().Cv = 10;
    TConfigOptions& o = network.ConfigOptions;
    // Lengths and pressures are shown in the units they are stored in, so the digits in a message
    // are those the case sets. Temperature differs: it is stored in kelvin and shown in degrees C.
    o.UnitOfLength = o.UnitOfDiameter = o.UnitOfRoughness = o.UnitOfLiquidLevel = unt_m;
    o.UnitOfDensity = unt_kg_m3;
    o.UnitOfTemperature = unt_degrees_C;
    o.UnitOfSurfacePressure = unt_Bar_G;
    // Fixes where a perfect vacuum lies for the gauge pressures: 0 bar a is -1.01325 bar g, the
    // limit that the tank and valve pressure cases go below.
    o.Atmosphere_bar_a = 1.01325;
    o.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
    o.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation;
    o.PipelineEfficiencyE = 0.9;
  }
  // Runs the item checks and gathers the messages in the order they are reported; an empty vector
  // means nothing was refused. The two ints of the callback are ignored, as only the texts are
  // compared.
  std::vector<std::string> Refusals() const {
    std::vector<std::string> found;
    CheckItemValues(network, [&](int, int, const std::string& message) { found.push_back(message); });
    return found;
  }

  TNetwork network;
  // Ids handed back by the builder. The edit functions go through them, while the refusal texts
  // below have the numbers written out.
  int tank = 0;
  int first = 0;
  int second = 0;
};

struct TRefusedValueCase {
  const char* name;
  // A plain function pointer, so an edit gets all it needs from its two arguments; a lambda with
  // captures would not convert.
  void (*edit)(TRefusedValueNetwork&, double);
  double value;
  std::string message;  // the one refusal made
};

class RefusedValueTextTest : public ::testing::TestWithParam<TRefusedValueCase> {};

// Each case builds its own network, proves it is accepted, makes one edit and expects exactly one
// refusal, so the message can be due only to that edit. The first check is an ASSERT because a
// network refused from the start would make the second comparison meaningless.
TEST_P(RefusedValueTextTest, TellsTheValueFromTheLimit) {
  const TRefusedValueCase& c = GetParam();
  TRefusedValueNetwork n;
  ASSERT_EQ(n.Refusals(), std::vector<std::string>{});
  c.edit(n, c.value);
  EXPECT_EQ(n.Refusals(), std::vector<std::string>{c.message});
}

void Efficiency(TRefusedValueNetwork& n, double v) { n.network.ConfigOptions.PipelineEfficiencyE = v; }
void Atmosphere(TRefusedValueNetwork& n, double v) { n.network.ConfigOptions.Atmosphere_bar_a = v; }
void NodeBalance(TRefusedValueNetwork& n, double v) { n.network.ConfigOptions.NodeBalancingToleranceFinal_bar = v; }
void PressurePercent(TRefusedValueNetwork& n, double v) {
  // The index is the same one PercentRefusal uses to look up the parameter's name, so the two have
  // to change together.
  n.network.ConfigOptions.CalculationParameters[CompressibleNodeAdjustPressureTolerancePercent] = v;
}
void FittingK(TRefusedValueNetwork& n, double v) { n.network.GetPipe(n.first).FittingSet.GetFitting(1).KValue = v; }
void ValveCv(TRefusedValueNetwork& n, double v) { n.network.GetPipe(n.second).ComponentPressure.Get().Cv = v; }
void PipeLength(TRefusedValueNetwork& n, double v) { n.network.GetPipe(n.first).Length_m = v; }
void PipeBore(TRefusedValueNetwork& n, double v) { n.network.GetPipe(n.first).InnerDiameter_m = v; }
void PipeRoughness(TRefusedValueNetwork& n, double v) { n.network.GetPipe(n.first).InnerRoughness_m = v; }
void PipeWall(TRefusedValueNetwork& n, double v) { n.network.GetPipe(n.first).WallThickness_m = v; }
void PipeWeight(TRefusedValueNetwork& n, double v) { n.network.GetPipe(n.first).WeightPerMetre_kg = v; }
void TankLevel(TRefusedValueNetwork& n, double v) { n.network.GetNode(n.tank).LiquidLevel_m = v; }
void TankPressure(TRefusedValueNetwork& n, double v) { n.network.GetNode(n.tank).Surface_Pressure_Bar_g = v; }
// The fixture sets no flow control on pipe 2, so a PRV is set up along with its pressure. The Cv
// valve stays in the pipe, and its accepted Cv of 10 adds no refusal.
void PrvSetPressureOf(TRefusedValueNetwork& n, double v) {
  TPipe& pipe = n.network.GetPipe(n.second);
  pipe.FlowControlCount = 1;
  pipe.FlowControl.ControlType = TControlType::PRV;
  pipe.FlowControl.RegulatedPressure_Bar_g = v;
}
// Kinematic viscosity has a check of its own, so it is set to 1, which is accepted, and is not
// worked out from the edited viscosity. A value derived from -1e-9 centipoise would be below zero
// too and could bring a second refusal. ZoneDensity does the same.
void ZoneViscosity(TRefusedValueNetwork& n, double v) {
  TFluid& f = n.network.ZoneFluid(1);
  f.centipoise = v;
  f.centistokes = 1;
}
void ZoneDensity(TRefusedValueNetwork& n, double v) {
  TFluid& f = n.network.ZoneFluid(1);
  f.density_kgs_m3 = v;
  f.centistokes = 1;
}
void ZoneKelvin(TRefusedValueNetwork& n, double v) { n.network.ZoneFluid(1).degrees_K = v; }
void ZoneKinematic(TRefusedValueNetwork& n, double v) { n.network.ZoneFluid(1).centistokes = v; }
// Turns the zone's fluid into a gas with properties that agree with each other: 0.018 centipoise /
// 1.225 kg/m3 * 1000 is about 14.69 centistokes. Only the ratio of specific heats is left to be
// refused. The fluid's name is not touched, which is why the expected text still says Water.
void ZoneGasRatio(TRefusedValueNetwork& n, double v) {
  TFluid& f = n.network.ZoneFluid(1);
  f.FluidIsGas = true;
  f.density_kgs_m3 = 1.225;
  f.centipoise = 0.018;
  f.centistokes = 0.018 / 1.225 * 1000;
  f.specificHeatRatio = v;
}

// This and the functions after it put the shown value into the full expected message. The wording
// is written out here, so a change of wording in the checks has to be made here as well.
std::string EfficiencyRefusal(const std::string& shown) {
  return "The pipeline efficiency of the gas flow equation is " + shown +
         ", which is not allowed.\r\rPlease amend the pipeline efficiency to a value from 0.001 to 1.000.";
}
// The unit comes with the shown text. Six decimals would write 0.0089999999 as 0.009000, the least
// value taken, so it is given ten; -1e-300 may read 0.000000, as zero is refused too.
std::string AtmosphereRefusal(const std::string& shown) {
  return "The atmospheric pressure of the system is " + shown +
         ", which is not allowed.\r\rPlease amend the atmospheric pressure to 0.010000 bar.a or more.";
}
// Here the unit is in the sentence, so callers pass the number alone. -1e-9 needs nine decimals to
// differ from zero, and -1e-300 gets words instead. The upper limit is itself refused, so 100000
// is written plainly as 100000.000000.
std::string NodeBalanceRefusal(const std::string& shown) {
  return "The final node balance of the system is " + shown +
         " bar, which is not allowed.\r\rPlease amend the final node balance on the Calculations tab of the "
         "configuration options to zero or a positive value below 100000 bar.";
}
// The name is read from the table, not written out, so renaming the parameter there does not by
// itself change what is expected. The explicit std::string starts the concatenation with a string
// whatever type the table holds.
std::string PercentRefusal(const std::string& shown) {
  return std::string("The calculation parameter \"") +
         CalculationParameterNames[CompressibleNodeAdjustPressureTolerancePercent] + "\" is " + shown +
         ", which is not allowed.\r\rPlease amend it on the Calculations tab of the configuration options to a "
         "value from 0 to 100.";
}
// The gap between the commas belongs to the expected text: the fixture sets no name on its pipes,
// and the same gap recurs in the pipe and node texts below.
std::string FittingRefusal(const std::string& shown) {
  return "Pipe 1, , has fitting 1, with a K value of " + shown +
         ", which is not allowed.\r\rPlease amend the fitting's K value to zero or a positive value.";
}
std::string CvRefusal(const std::string& shown) {
  return "Pipe 2, , has a component, , with a Cv of " + shown +
         ", which is not allowed.\r\rPlease amend the component's Cv to a value above zero.";
}
std::string LengthRefusal(const std::string& shown) {
  return "Pipe 1, , has a negative length (" + shown +
         "), which is not allowed.\r\rPlease amend its length to a positive value.";
}
// A bore can be above zero and still be refused: the area goes with its square, and 1e-300 squared
// underflows to 0 in a double. Such a bore is "just above 0.0000 m", while a bore of 0 is plain
// "0.0000 m".
std::string BoreRefusal(const std::string& shown) {
  return "Pipe 1, , has an inside diameter of " + shown +
         ", which is not allowed.\r\rPlease amend its inside diameter to a value above zero.";
}
std::string RoughnessRefusal(const std::string& shown) {
  return "Pipe 1, , has a negative roughness (" + shown +
         "), which is not allowed.\r\rPlease amend its roughness to zero or a positive value.";
}
std::string WallRefusal(const std::string& shown) {
  return "Pipe 1, , has a negative wall thickness (" + shown +
         "), which is not allowed.\r\rPlease amend its wall thickness to zero or a positive value.";
}
std::string WeightRefusal(const std::string& shown) {
  return "Pipe 1, , has a negative weight (" + shown +
         "), which is not allowed.\r\rPlease amend its weight to zero or a positive value.";
}
std::string LevelRefusal(const std::string& shown) {
  return "Node 1, , has a negative liquid level (" + shown +
         "), which is not allowed.\r\rPlease amend its liquid level to zero or a positive value.";
}
// At four decimals -1.0132500001 would be -1.0133, the same as the vacuum itself, so the expected
// text goes to ten decimals; -2 is plainly lower and keeps four.
std::string TankPressureRefusal(const std::string& shown) {
  return "Node 1, , has a pressure of " + shown +
         ", less than that of a perfect vacuum (0.0 bar absolute), which is not allowed.\r\rPlease amend its pressure "
         "to that of a perfect vacuum or more.";
}
// A set pressure of -1e308 is expected as -1E308, in exponent form, unlike the efficiency, whose
// huge values are put in words.
std::string ValvePressureRefusal(const std::string& shown) {
  return "Pipe 2, , has a PRV, , with a set pressure of " + shown +
         ", less than that of a perfect vacuum (0.0 bar absolute), which is not allowed.\r\rPlease amend the "
         "valve's set pressure to that of a perfect vacuum or more.";
}
const std::string kZone = "Fluid zone 1, Water, ";
std::string ViscosityRefusal(const std::string& shown) {
  return kZone + "has a viscosity of " + shown +
         " centipoise, which is not allowed.\r\rPlease amend the fluid's viscosity to a value above zero.";
}
std::string DensityRefusal(const std::string& shown) {
  return kZone + "has a density of " + shown +
         ", which is not allowed.\r\rPlease amend the fluid's density to a value above zero.";
}
// The limit is 0 K but the text is in degrees C: 0 K reads -273.1500, and -1e-9 K needs nine
// decimals, -273.150000001, to show as below it.
std::string TemperatureRefusal(const std::string& shown) {
  return kZone + "has a temperature of " + shown +
         ", which is at or below absolute zero (0 K).\r\rPlease amend the fluid's temperature.";
}
std::string KinematicRefusal(const std::string& shown) {
  return kZone + "has a kinematic viscosity of " + shown +
         " centistokes, which is not allowed.\r\rPlease choose the fluid again in the fluid dialog, which works its "
         "kinematic viscosity out from its viscosity and density.";
}
// A ratio of 1 is itself refused, so it reads 1.000000, while 0.9999999 would round to that at six
// decimals and gets a seventh.
std::string RatioRefusal(const std::string& shown) {
  return kZone + "has a ratio of specific heats of " + shown +
         ", not above 1, which is not allowed.\r\rA gas's ratio of specific heats is above 1. Please amend the "
         "fluid's ratio of specific heats to a value above 1, or to zero where it is not known.";
}

// The smallest double above 1, about 2.2e-16 more. The case for 1 + 1e-13 still gets its thirteen
// decimals, but this one is expected in words.
const double kJustAbove1 = std::nextafter(1.0, 2.0);

// The efficiency rows show the rounding rule at three decimals. 0.0005 would round up to 0.001, a
// value that is taken, so a fourth decimal is kept; 0.0004 rounds to 0.000, already refused, and
// stays short. At the top, 1.0004 would round to 1.000 and keeps four, but 1.0005 is expected as
// 1.001 and stays at three. A new row needs a name unique in this suite and an edit that brings
// just one refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedValueTextTest,
    ::testing::Values(
        // The pipeline efficiency, taken from 0.001 to 1.
        TRefusedValueCase{"EfficiencyBelowAThousandth", Efficiency, 0.0009, EfficiencyRefusal("0.0009")},
        TRefusedValueCase{"EfficiencyAHairBelowAThousandth", Efficiency, 0.00099999, EfficiencyRefusal("0.00099999")},
        TRefusedValueCase{"EfficiencyOf0_0005", Efficiency, 0.0005, EfficiencyRefusal("0.0005")},
        TRefusedValueCase{"EfficiencyOf0_0004", Efficiency, 0.0004, EfficiencyRefusal("0.000")},
        TRefusedValueCase{"EfficiencyAHairAbove1", Efficiency, 1.0000001, EfficiencyRefusal("1.0000001")},
        TRefusedValueCase{"EfficiencyOf1_0004", Efficiency, 1.0004, EfficiencyRefusal("1.0004")},
        TRefusedValueCase{"EfficiencyOf1_0005", Efficiency, 1.0005, EfficiencyRefusal("1.001")},
        TRefusedValueCase{"EfficiencyOf1PlusATenTrillionth", Efficiency, 1 + 1e-13,
                          EfficiencyRefusal("1.0000000000001")},
        TRefusedValueCase{"EfficiencyTheNextDoubleAbove1", Efficiency, kJustAbove1,
                          EfficiencyRefusal("just above 1.000")},
        TRefusedValueCase{"EfficiencyOf1_5", Efficiency, 1.5, EfficiencyRefusal("1.500")},
        TRefusedValueCase{"EfficiencyOfZero", Efficiency, 0, EfficiencyRefusal("0.000")},
        TRefusedValueCase{"EfficiencyOfMinus1", Efficiency, -1, EfficiencyRefusal("-1.000")},
        TRefusedValueCase{"EfficiencyOf1eMinus300", Efficiency, 1e-300, EfficiencyRefusal("0.000")},
        TRefusedValueCase{"EfficiencyOf5eMinus324", Efficiency, 5e-324, EfficiencyRefusal("0.000")},
        TRefusedValueCase{"EfficiencyOf1e308", Efficiency, 1e308, EfficiencyRefusal("more than 1000000000")},
        TRefusedValueCase{"EfficiencyOfInf", Efficiency, kRefusedInf, EfficiencyRefusal("more than 1000000000")},
        TRefusedValueCase{"EfficiencyOfMinusInf", Efficiency, -kRefusedInf, EfficiencyRefusal("less than -1000000000")},
        TRefusedValueCase{"EfficiencyOfNaN", Efficiency, kRefusedNaN, EfficiencyRefusal("not a number")},
        // The atmosphere, taken from 0.009 bar a.
        TRefusedValueCase{"AtmosphereAHairBelowItsLeast", Atmosphere, 0.0089999999,
                          AtmosphereRefusal("0.0089999999 bar.a")},
        TRefusedValueCase{"AtmosphereBelowItsLeast", Atmosphere, 0.00899, AtmosphereRefusal("0.008990 bar.a")},
        TRefusedValueCase{"AtmosphereOfMinus1eMinus300", Atmosphere, -1e-300, AtmosphereRefusal("0.000000 bar.a")},
        // The final node balance, taken from 0 to below 100000 bar.
        TRefusedValueCase{"NodeBalanceAHairBelowZero", NodeBalance, -1e-9, NodeBalanceRefusal("-0.000000001")},
        TRefusedValueCase{"NodeBalanceOfMinus1eMinus300", NodeBalance, -1e-300,
                          NodeBalanceRefusal("just below 0.000000")},
        TRefusedValueCase{"NodeBalanceAHairAbove100000", NodeBalance, 100000.0000001,
                          NodeBalanceRefusal("100000.0000001")},
        TRefusedValueCase{"NodeBalanceOf100000", NodeBalance, 100000, NodeBalanceRefusal("100000.000000")},
        TRefusedValueCase{"NodeBalanceOfMinus1", NodeBalance, -1, NodeBalanceRefusal("-1.000000")},
        // A percentage of the node pressure, taken from 0 to 100.
        TRefusedValueCase{"PercentAHairAbove100", PressurePercent, 100.0000001, PercentRefusal("100.0000001")},
        TRefusedValueCase{"PercentAHairBelowZero", PressurePercent, -1e-9, PercentRefusal("-0.000000001")},
        TRefusedValueCase{"PercentOf101", PressurePercent, 101, PercentRefusal("101.000000")},
        // Values of what pipes carry: zero or more, a Cv above zero.
        TRefusedValueCase{"FittingKAHairBelowZero", FittingK, -0.00001, FittingRefusal("-0.00001")},
        TRefusedValueCase{"FittingKOfMinus1eMinus300", FittingK, -1e-300, FittingRefusal("just below 0.0000")},
        TRefusedValueCase{"FittingKOfMinus1", FittingK, -1, FittingRefusal("-1.0000")},
        TRefusedValueCase{"CvAHairBelowZero", ValveCv, -1e-9, CvRefusal("-0.000000001")},
        TRefusedValueCase{"CvOfZero", ValveCv, 0, CvRefusal("0.0000")},
        // A pipe's sizes: a length, roughness, wall and weight of zero or
        // more, a bore whose area is a number above zero.
        TRefusedValueCase{"LengthAHairBelowZero", PipeLength, -1e-9, LengthRefusal("-0.000000001 m")},
        TRefusedValueCase{"LengthOfMinus1eMinus300", PipeLength, -1e-300, LengthRefusal("just below 0.0000 m")},
        TRefusedValueCase{"LengthOfMinus5", PipeLength, -5, LengthRefusal("-5.0000 m")},
        TRefusedValueCase{"BoreOf1eMinus300", PipeBore, 1e-300, BoreRefusal("just above 0.0000 m")},
        TRefusedValueCase{"BoreOf5eMinus324", PipeBore, 5e-324, BoreRefusal("just above 0.0000 m")},
        TRefusedValueCase{"BoreOfZero", PipeBore, 0, BoreRefusal("0.0000 m")},
        TRefusedValueCase{"RoughnessAHairBelowZero", PipeRoughness, -1e-9, RoughnessRefusal("-0.000000001 m")},
        TRefusedValueCase{"WallAHairBelowZero", PipeWall, -1e-9, WallRefusal("-0.000000001 m")},
        TRefusedValueCase{"WeightAHairBelowZero", PipeWeight, -1e-9, WeightRefusal("-0.000000001 kg/m")},
        TRefusedValueCase{"TankLevelAHairBelowZero", TankLevel, -1e-9, LevelRefusal("-0.000000001 m")},
        // Pressures below a perfect vacuum, -1.01325 bar g, which four
        // decimals write as -1.0133 bar g.
        TRefusedValueCase{"TankPressureAHairBelowAVacuum", TankPressure, -1.0132500001,
                          TankPressureRefusal("-1.0132500001 bar.g")},
        TRefusedValueCase{"TankPressureOfMinus2", TankPressure, -2, TankPressureRefusal("-2.0000 bar.g")},
        TRefusedValueCase{"ValveSetPressureAHairBelowAVacuum", PrvSetPressureOf, -1.0132500001,
                          ValvePressureRefusal("-1.0132500001 bar.g")},
        TRefusedValueCase{"ValveSetPressureOfMinus1e308", PrvSetPressureOf, -1e308,
                          ValvePressureRefusal("-1E308 bar.g")},
        // A zone's fluid.
        TRefusedValueCase{"ViscosityAHairBelowZero", ZoneViscosity, -1e-9, ViscosityRefusal("-0.000000001")},
        TRefusedValueCase{"ViscosityOfZero", ZoneViscosity, 0, ViscosityRefusal("0.000000")},
        TRefusedValueCase{"DensityAHairBelowZero", ZoneDensity, -1e-9, DensityRefusal("-0.000000001 kg/m³")},
        TRefusedValueCase{"TemperatureAHairBelowAbsoluteZero", ZoneKelvin, -1e-9,
                          TemperatureRefusal("-273.150000001 °C")},
        TRefusedValueCase{"TemperatureAtAbsoluteZero", ZoneKelvin, 0, TemperatureRefusal("-273.1500 °C")},
        TRefusedValueCase{"KinematicViscosityAHairBelowZero", ZoneKinematic, -1e-9, KinematicRefusal("-0.000000001")},
        TRefusedValueCase{"GasRatioAHairBelow1", ZoneGasRatio, 0.9999999, RatioRefusal("0.9999999")},
        TRefusedValueCase{"GasRatioOf1", ZoneGasRatio, 1, RatioRefusal("1.000000")},
        TRefusedValueCase{"GasRatioOfHalf", ZoneGasRatio, 0.5, RatioRefusal("0.500000")}),
    [](const ::testing::TestParamInfo<TRefusedValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
