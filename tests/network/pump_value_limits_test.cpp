// The pump of a shipped example with one value edited, as a file from
// elsewhere would hold it (written and read back through the system file), or
// in memory where a file cannot hold it (not a number, infinite): the values
// of a pump that no entry of the pump data dialog takes are refused by the
// Calculate command before anything is worked out from them, naming the pipe,
// the pump and, for a curve's value, the point and the column; the values at
// the edge of what the entries take, and those read as not given, reach the
// solve. The pumps table shows a value not given as not known.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "edited_examples.h"
#include "engineering/binary_stream.h"
#include "engineering/string_grid.h"
#include "network/calculate_command.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::ExpectReachesTheSolve;
using testing::ExpectRefusedBeforeTheSolve;
using testing::LoadEditedExample;
using testing::TScriptedPrompt;

const std::filesystem::path kPumpExamplesFolder = CORVANE_SOURCE_DATA_DIR;

// Tank 1 "Supply tank" feeds pipe 2 "Pump discharge", which carries the curve
// pump "P-101" (2900 rpm, six points of 0 to 25 l/s, 52 to 29 m, best 75 % at
// 20 l/s, preferred region 70 to 120 %), in water of 998 kg/m³.
constexpr const char* kPumpLimitExample = "ExampleSystems/Common_PumpedTankTransfer.cvn";
constexpr int kPumpPipe = 2;

constexpr double kPumpLimitNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPumpLimitInf = std::numeric_limits<double>::infinity();
constexpr int kIntMin = std::numeric_limits<int>::min();

TPump& Pump(TNetwork& n) { return *n.GetPipe(kPumpPipe).Pump; }
TPumpCurvePoint& Running(TNetwork& n, int point) { return Pump(n).PumpPoints.Points[point]; }
TPumpCurvePoint& Base(TNetwork& n, int point) { return Pump(n).BaseDataPumpPoints.Points[point]; }

// The shipped example with the edit made, written and read back as a file;
// in memory alone where the file could not hold the value.
enum class TPath { File, Memory };

void LoadPumped(void (*edit)(TNetwork&), TPath path, TNetwork& network) {
  TScriptedPrompt quiet;
  std::string error;
  if (path == TPath::Memory) {
    ASSERT_TRUE(network.LoadSystemFile(kPumpExamplesFolder / kPumpLimitExample, quiet, &error)) << error;
    edit(network);
    return;
  }
  LoadEditedExample(kPumpLimitExample, edit, network);
}

struct TRefusedPumpCase {
  const char* name;
  void (*edit)(TNetwork& network);
  std::string message;
  TPath path = TPath::File;
};

class CalculateCommandRefusesAnEditedPump : public ::testing::TestWithParam<TRefusedPumpCase> {};

TEST_P(CalculateCommandRefusesAnEditedPump, NamingThePumpThePointAndTheColumn) {
  const TRefusedPumpCase& c = GetParam();
  TNetwork network;
  LoadPumped(c.edit, c.path, network);
  ExpectRefusedBeforeTheSolve(network, c.message, kPumpPipe, 0);
}

const std::string kP101 = "Pipe 2, Pump discharge, has a pump, P-101, ";
const std::string kFixedHead = "Pipe 2, Pump discharge, has a fixed head pump, P-101, ";
const std::string kFixedFlow = "Pipe 2, Pump discharge, has a fixed flow pump, P-101, ";
constexpr const char* kNotAllowed = ", which is not allowed.\r\r";

// The grid's limits on the pump's units: 1000000000 m³/s and 0.00001 in³/hour
// of flow, 1000000000 bar and 0.00001 mm of fluid of head (in water), the
// same in m and mm of fluid of NPSHr.
std::string FlowBeyond(const char* where) {
  return kP101 + "with a flow of 1000000000.00000 m³/sec or more at " + where + kNotAllowed +
         "Please amend the pump curve's flows to values below 1000000000.00000 m³/sec.";
}
std::string FlowBelow(const char* where) {
  return kP101 + "with a flow below 0.00001 in³/hour at " + where + kNotAllowed +
         "Please amend the pump curve's flows to zero or to 0.00001 in³/hour or more.";
}
std::string HeadBeyond(const char* where) {
  return kP101 + "with a head of 1000000000.00000 bar.g or more at " + where + kNotAllowed +
         "Please amend the pump curve's heads to values below 1000000000.00000 bar.g.";
}
std::string HeadBelow(const char* where) {
  return kP101 + "with a head below 0.00001 mm.hd Fluid at " + where + kNotAllowed +
         "Please amend the pump curve's heads to zero or to 0.00001 mm.hd Fluid or more.";
}
std::string NPSHrBeyond(const char* where) {
  return kP101 + "with an NPSHr of 1000000000.00000 m.hd Fluid or more at " + where + kNotAllowed +
         "Please amend the pump curve's NPSHr to values below 1000000000.00000 m.hd Fluid.";
}
std::string NPSHrBelow(const char* where) {
  return kP101 + "with an NPSHr below 0.00001 mm.hd Fluid at " + where + kNotAllowed +
         "Please amend the pump curve's NPSHr to zero or to 0.00001 mm.hd Fluid or more.";
}
std::string EfficiencyBelow(const char* where) {
  return kP101 + "with an efficiency below 0.00001% at " + where + kNotAllowed +
         "Please amend the pump curve's efficiencies to 0.00001% or more, or to zero where they are not given.";
}
std::string EfficiencyAbove(const char* where) {
  return kP101 + "with an efficiency above 100% at " + where + kNotAllowed +
         "Please amend the pump curve's efficiencies to 100% or less.";
}
std::string CurveOf(const char* points) {
  return kP101 + "with a curve of " + points + kNotAllowed +
         "A pump curve needs at least 3 points. Please enter the curve, choose another type of pump or take the pump "
         "out of use.";
}
std::string SpeedOf(const char* speed) {
  return kP101 + "with a running speed of " + speed + " rpm" + kNotAllowed +
         "Please amend the pump's running speed to a value from 1 to 999999 rpm, or to 0 where it is not known.";
}
std::string RegionOf(const char* end) {
  return kP101 + "with a preferred operating region " + end + "% of its best efficiency flow" + kNotAllowed +
         "Please amend the pump's preferred operating region to whole percentages from 0 to 999, or to 0 where it is "
         "not set.";
}

std::string HeadNotFalling(const char* last) {
  return kP101 + "whose head at its last point, point " + last + ", is not below its head at point 2" + kNotAllowed +
         "A pump's head falls as its flow rises. Please amend the pump curve's heads so that the last is below that "
         "of point 2, or choose a fixed head pump for a head that does not change with the flow.";
}

// The heads of the running and base points from point 1 on.
void SetHeads(TNetwork& n, std::initializer_list<double> heads) {
  int point = 1;
  for (const double head : heads) {
    Running(n, point).Head_mHd = head;
    Base(n, point).Head_mHd = head;
    ++point;
  }
}

void SetCount(TNetwork& n, int count) {
  Pump(n).PumpPoints.PointsCount = count;
  Pump(n).BaseDataPumpPoints.PointsCount = count;
}

void MakeFixedHead(TNetwork& n, double head_m) {
  Pump(n).PumpType = TPumpType::PumpFixedHead;
  Pump(n).SetFixedHead_Stored_mH2O = false;
  Pump(n).SetFixedHeadDisplayUnit = unt_m_hd_fluid;
  Pump(n).SetFixedHead_FluidHead_m = head_m;
}

void MakeFixedFlow(TNetwork& n, double flow_m3s) {
  Pump(n).PumpType = TPumpType::PumpFixedFlow;
  Pump(n).SetFlowRateDisplayUnit = unt_L_sec;
  Pump(n).SetFlowRate_m3s = flow_m3s;
  Pump(n).SetFlowRate_kgs = flow_m3s * 998;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandRefusesAnEditedPump,
    ::testing::Values(
        // Heads beyond the grid: the shut-off head once solved as no
        // solution, a head further on once blamed on the flows after it.
        TRefusedPumpCase{"HeadOf1e308AtPoint1", [](TNetwork& n) { Running(n, 1).Head_mHd = Base(n, 1).Head_mHd = 1e308; },
                         HeadBeyond("curve point 1")},
        TRefusedPumpCase{"HeadOf1e308AtPoint4", [](TNetwork& n) { Running(n, 4).Head_mHd = 1e308; },
                         HeadBeyond("curve point 4")},
        TRefusedPumpCase{"HeadOf1e308AtBasePoint4", [](TNetwork& n) { Base(n, 4).Head_mHd = 1e308; },
                         HeadBeyond("base curve point 4")},
        TRefusedPumpCase{"HeadOf1e10AtPoint3", [](TNetwork& n) { Running(n, 3).Head_mHd = 1.1e10; },
                         HeadBeyond("curve point 3")},
        TRefusedPumpCase{"HeadOf1eMinus300AtPoint4", [](TNetwork& n) { Running(n, 4).Head_mHd = 1e-300; },
                         HeadBelow("curve point 4")},
        TRefusedPumpCase{"HeadOf5eMinus324AtPoint4", [](TNetwork& n) { Running(n, 4).Head_mHd = 5e-324; },
                         HeadBelow("curve point 4")},
        TRefusedPumpCase{"HeadOf1eMinus300AtBasePoint2", [](TNetwork& n) { Base(n, 2).Head_mHd = 1e-300; },
                         HeadBelow("base curve point 2")},
        TRefusedPumpCase{"HeadOfMinus1AtPoint4", [](TNetwork& n) { Running(n, 4).Head_mHd = -1; },
                         kP101 + "with a negative head at curve point 4" + kNotAllowed +
                             "Please amend the pump curve's heads to zero or positive values."},
        TRefusedPumpCase{"HeadOfMinus1AtBasePoint4", [](TNetwork& n) { Base(n, 4).Head_mHd = -1; },
                         kP101 + "with a negative head at base curve point 4" + kNotAllowed +
                             "Please amend the pump curve's heads to zero or positive values."},
        TRefusedPumpCase{"HeadNotANumber", [](TNetwork& n) { Running(n, 4).Head_mHd = kPumpLimitNaN; },
                         kP101 + "with a head that is not a number at curve point 4" + kNotAllowed +
                             "Please amend the pump curve's heads to numbers the pump data grid takes.",
                         TPath::Memory},
        TRefusedPumpCase{"HeadInfinite", [](TNetwork& n) { Running(n, 4).Head_mHd = kPumpLimitInf; },
                         HeadBeyond("curve point 4"), TPath::Memory},
        TRefusedPumpCase{"HeadMinusInfinite", [](TNetwork& n) { Running(n, 4).Head_mHd = -kPumpLimitInf; },
                         kP101 + "with a negative head at curve point 4" + kNotAllowed +
                             "Please amend the pump curve's heads to zero or positive values.",
                         TPath::Memory},
        // Flows (a file holding a flow the grid does not take is refused at
        // read, naming the point: tests/network/system_file_drawn_values_test).
        TRefusedPumpCase{"FlowOf1e300AtPoint6", [](TNetwork& n) { Running(n, 6).Flow_m3s = 1e300; },
                         FlowBeyond("curve point 6"), TPath::Memory},
        TRefusedPumpCase{"FlowOf1e300AtPoint4", [](TNetwork& n) { Running(n, 4).Flow_m3s = 1e300; },
                         FlowBeyond("curve point 4"), TPath::Memory},
        TRefusedPumpCase{"FlowOf1e308AtPoint6", [](TNetwork& n) { Running(n, 6).Flow_m3s = 1e308; },
                         FlowBeyond("curve point 6"), TPath::Memory},
        TRefusedPumpCase{"FlowOf1eMinus300AtPoint4", [](TNetwork& n) { Running(n, 4).Flow_m3s = 1e-300; },
                         FlowBelow("curve point 4")},
        TRefusedPumpCase{"FlowOf5eMinus324AtPoint2", [](TNetwork& n) { Running(n, 2).Flow_m3s = 5e-324; },
                         FlowBelow("curve point 2")},
        TRefusedPumpCase{"FlowOf5eMinus324AtBasePoint2", [](TNetwork& n) { Base(n, 2).Flow_m3s = 5e-324; },
                         FlowBelow("base curve point 2")},
        TRefusedPumpCase{"FlowOfMinus1AtPoint4", [](TNetwork& n) { Running(n, 4).Flow_m3s = -1; },
                         kP101 + "with a negative flow at curve point 4" + kNotAllowed +
                             "Please amend the pump curve's flows to zero or positive values."},
        TRefusedPumpCase{"FlowOfZeroAtPoint4", [](TNetwork& n) { Running(n, 4).Flow_m3s = 0; },
                         kP101 + "whose curve flows do not increase from point 3 to point 4" + kNotAllowed +
                             "Please enter the pump curve's points in order of increasing flow."},
        TRefusedPumpCase{"FlowNotANumberAtPoint1", [](TNetwork& n) { Running(n, 1).Flow_m3s = kPumpLimitNaN; },
                         kP101 + "with a flow that is not a number at curve point 1" + kNotAllowed +
                             "Please amend the pump curve's flows to numbers the pump data grid takes.",
                         TPath::Memory},
        // Efficiencies: 1e-300 % once counted as a given efficiency.
        TRefusedPumpCase{"EfficiencyOf1eMinus300AtPoint5",
                         [](TNetwork& n) { Running(n, 5).EfficiencyPercent = Base(n, 5).EfficiencyPercent = 1e-300; },
                         EfficiencyBelow("curve point 5")},
        TRefusedPumpCase{"EfficiencyOf5eMinus324AtPoint5", [](TNetwork& n) { Running(n, 5).EfficiencyPercent = 5e-324; },
                         EfficiencyBelow("curve point 5")},
        TRefusedPumpCase{"EfficiencyOf1eMinus300AtBasePoint3", [](TNetwork& n) { Base(n, 3).EfficiencyPercent = 1e-300; },
                         EfficiencyBelow("base curve point 3")},
        TRefusedPumpCase{"EfficiencyOf1e308AtPoint5", [](TNetwork& n) { Running(n, 5).EfficiencyPercent = 1e308; },
                         EfficiencyAbove("curve point 5")},
        TRefusedPumpCase{"EfficiencyInfinite", [](TNetwork& n) { Running(n, 5).EfficiencyPercent = kPumpLimitInf; },
                         EfficiencyAbove("curve point 5"), TPath::Memory},
        // NPSHr: 1e308 once read as 0, with no cavitation warning.
        TRefusedPumpCase{"NPSHrOf1e308AtPoint4",
                         [](TNetwork& n) { Running(n, 4).NPSHr_mHd = Base(n, 4).NPSHr_mHd = 1e308; },
                         NPSHrBeyond("curve point 4")},
        TRefusedPumpCase{"NPSHrOf1e10AtPoint4", [](TNetwork& n) { Running(n, 4).NPSHr_mHd = 1e10; },
                         NPSHrBeyond("curve point 4")},
        TRefusedPumpCase{"NPSHrOf1e308AtBasePoint6", [](TNetwork& n) { Base(n, 6).NPSHr_mHd = 1e308; },
                         NPSHrBeyond("base curve point 6")},
        TRefusedPumpCase{"NPSHrOf1eMinus300AtPoint4", [](TNetwork& n) { Running(n, 4).NPSHr_mHd = 1e-300; },
                         NPSHrBelow("curve point 4")},
        TRefusedPumpCase{"NPSHrOf5eMinus324AtPoint1", [](TNetwork& n) { Running(n, 1).NPSHr_mHd = 5e-324; },
                         NPSHrBelow("curve point 1")},
        // Too few points: once solved with no head, or not solved naming
        // nothing.
        TRefusedPumpCase{"CurveOfNoPoints", [](TNetwork& n) { SetCount(n, 0); }, CurveOf("0 points")},
        TRefusedPumpCase{"CurveOfOnePoint", [](TNetwork& n) { SetCount(n, 1); }, CurveOf("1 point")},
        TRefusedPumpCase{"CurveOfTwoPoints", [](TNetwork& n) { SetCount(n, 2); }, CurveOf("2 points")},
        TRefusedPumpCase{"CurveCleared", [](TNetwork& n) { Pump(n).ClearPumpCurves(); }, CurveOf("0 points")},
        // Heads that do not fall from point 2 to the last, which the points
        // grid refuses: one head throughout was once not solved, naming two
        // tanks as joints needing a pressure reference and not the pump.
        TRefusedPumpCase{"HeadTheSameAtEveryPoint", [](TNetwork& n) { SetHeads(n, {40, 40, 40, 40, 40, 40}); },
                         HeadNotFalling("6")},
        TRefusedPumpCase{"HeadRisingWithTheFlow", [](TNetwork& n) { SetHeads(n, {40, 41, 42, 43, 44, 45}); },
                         HeadNotFalling("6")},
        TRefusedPumpCase{"LastHeadThatOfPoint2", [](TNetwork& n) { SetHeads(n, {52, 51, 48.5, 44, 37.5, 51}); },
                         HeadNotFalling("6")},
        TRefusedPumpCase{"LastOfFourPointsAbovePoint2",
                         [](TNetwork& n) {
                           SetCount(n, 4);
                           SetHeads(n, {52, 51, 48.5, 51.5});
                         },
                         HeadNotFalling("4")},
        // Stored values the solve never reads, once shown in the pumps table.
        TRefusedPumpCase{"SpeedOfMinus1", [](TNetwork& n) { Pump(n).Speed_rpm = -1; }, SpeedOf("-1")},
        TRefusedPumpCase{"SpeedOfIntMin", [](TNetwork& n) { Pump(n).Speed_rpm = kIntMin; }, SpeedOf("-2147483648")},
        TRefusedPumpCase{"SpeedOfAMillion", [](TNetwork& n) { Pump(n).Speed_rpm = 1000000; }, SpeedOf("1000000")},
        TRefusedPumpCase{"SpeedOfMinus1OutOfUse",
                         [](TNetwork& n) {
                           Pump(n).Speed_rpm = -1;
                           n.GetPipe(kPumpPipe).PumpUseInCalc = false;
                         },
                         SpeedOf("-1")},
        TRefusedPumpCase{"RegionFromMinus1", [](TNetwork& n) { Pump(n).PreferredOpRegionFromPercent = -1; },
                         RegionOf("from -1")},
        TRefusedPumpCase{"RegionToIntMin", [](TNetwork& n) { Pump(n).PreferredOpRegionToPercent = kIntMin; },
                         RegionOf("to -2147483648")},
        TRefusedPumpCase{"RegionToAThousand", [](TNetwork& n) { Pump(n).PreferredOpRegionToPercent = 1000; },
                         RegionOf("to 1000")},
        TRefusedPumpCase{"RegionFromIntMinOutOfUse",
                         [](TNetwork& n) {
                           Pump(n).PreferredOpRegionFromPercent = kIntMin;
                           n.GetPipe(kPumpPipe).PumpUseInCalc = false;
                         },
                         RegionOf("from -2147483648")},
        // A fixed head pump: 1e308 m once not solved, naming nothing.
        TRefusedPumpCase{"FixedHeadOf1e308", [](TNetwork& n) { MakeFixedHead(n, 1e308); },
                         kFixedHead + "with a head of 100000.0000 bar.g or more" + kNotAllowed +
                             "Please amend the pump's head to a value below 100000.0000 bar.g."},
        TRefusedPumpCase{"FixedHeadOf1eMinus300", [](TNetwork& n) { MakeFixedHead(n, 1e-300); },
                         kFixedHead + "with a head below 0.0001 psi.g" + kNotAllowed +
                             "Please amend the pump's head to zero or to 0.0001 psi.g or more."},
        TRefusedPumpCase{"FixedHeadOfMinus1", [](TNetwork& n) { MakeFixedHead(n, -1); },
                         kFixedHead + "with a negative head" + kNotAllowed +
                             "Please amend the pump's head to zero or a positive value."},
        TRefusedPumpCase{"FixedHeadNotANumber", [](TNetwork& n) { MakeFixedHead(n, kPumpLimitNaN); },
                         kFixedHead + "with a head that is not a number" + kNotAllowed +
                             "Please amend the pump's head to zero or a positive value.",
                         TPath::Memory},
        TRefusedPumpCase{"FixedFlowOf1e300", [](TNetwork& n) { MakeFixedFlow(n, 1e300); },
                         kFixedFlow + "with a flow rate of 1000000.0000 m³/sec or more" + kNotAllowed +
                             "Please amend the pump's flow rate to a value below 1000000.0000 m³/sec."},
        TRefusedPumpCase{"FixedFlowOf1eMinus300", [](TNetwork& n) { MakeFixedFlow(n, 1e-300); },
                         kFixedFlow + "with a flow rate below 0.01 in³/hour" + kNotAllowed +
                             "Please amend the pump's flow rate to zero or to 0.01 in³/hour or more."},
        TRefusedPumpCase{"FixedFlowOfMinusInfinity", [](TNetwork& n) { MakeFixedFlow(n, -kPumpLimitInf); },
                         kFixedFlow + "with a negative flow rate" + kNotAllowed +
                             "Please amend the pump's flow rate to zero or a positive value.",
                         TPath::Memory}),
    [](const ::testing::TestParamInfo<TRefusedPumpCase>& info) { return info.param.name; });
// clang-format on

// Values the entries take, and values read as not given, reach the solve.
struct TAcceptedPumpCase {
  const char* name;
  void (*edit)(TNetwork& network);
};

class CalculateCommandSolvesAnEditedPump : public ::testing::TestWithParam<TAcceptedPumpCase> {};

TEST_P(CalculateCommandSolvesAnEditedPump, AtTheEdgeOfTheEntries) {
  TNetwork network;
  LoadPumped(GetParam().edit, TPath::File, network);
  ExpectReachesTheSolve(network);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandSolvesAnEditedPump,
    ::testing::Values(
        TAcceptedPumpCase{"AsShipped", [](TNetwork&) {}},
        TAcceptedPumpCase{"HeadOfZeroAtPoint6", [](TNetwork& n) { Running(n, 6).Head_mHd = 0; }},
        TAcceptedPumpCase{"HeadJustBelowABillionMetres", [](TNetwork& n) { Running(n, 1).Head_mHd = 999999999.99999; }},
        TAcceptedPumpCase{"FlowOfTheGridsLastDecimal",
                          [](TNetwork& n) { Running(n, 2).Flow_m3s = Base(n, 2).Flow_m3s = 0.00001 * 0.0254 * 0.0254 * 0.0254 / 3600; }},
        TAcceptedPumpCase{"EfficiencyOfZeroIsNotGiven", [](TNetwork& n) { Running(n, 5).EfficiencyPercent = 0; }},
        TAcceptedPumpCase{"EfficiencyOfMinus1IsNotGiven", [](TNetwork& n) { Running(n, 5).EfficiencyPercent = -1; }},
        TAcceptedPumpCase{"EfficiencyOfTheGridsLastDecimal", [](TNetwork& n) { Running(n, 5).EfficiencyPercent = 0.00001; }},
        TAcceptedPumpCase{"NPSHrOfZero", [](TNetwork& n) { Running(n, 4).NPSHr_mHd = 0; }},
        TAcceptedPumpCase{"NPSHrOfMinus1IsNotGiven", [](TNetwork& n) { Running(n, 4).NPSHr_mHd = -1; }},
        TAcceptedPumpCase{"SpeedOfZeroIsNotGiven", [](TNetwork& n) { Pump(n).Speed_rpm = 0; }},
        TAcceptedPumpCase{"SpeedOf1", [](TNetwork& n) { Pump(n).Speed_rpm = 1; }},
        TAcceptedPumpCase{"SpeedOf999999", [](TNetwork& n) { Pump(n).Speed_rpm = 999999; }},
        // The grid takes a head flat over part of the curve, and a curve
        // whose point 2 has no head.
        TAcceptedPumpCase{"HeadFlatOverTheFirstThreePoints", [](TNetwork& n) { SetHeads(n, {50, 50, 50}); }},
        TAcceptedPumpCase{"HeadOfZeroAtEveryPoint", [](TNetwork& n) { SetHeads(n, {0, 0, 0, 0, 0, 0}); }},
        TAcceptedPumpCase{"RegionNotSet", [](TNetwork& n) { Pump(n).PreferredOpRegionFromPercent = Pump(n).PreferredOpRegionToPercent = 0; }},
        TAcceptedPumpCase{"RegionTo999", [](TNetwork& n) { Pump(n).PreferredOpRegionToPercent = 999; }},
        // A pump out of use: its curve is not solved, and it may have no speed.
        TAcceptedPumpCase{"OutOfUseWithoutCurveOrSpeed",
                          [](TNetwork& n) {
                            Pump(n).ClearPumpCurves();
                            Pump(n).Speed_rpm = 0;
                            n.GetPipe(kPumpPipe).PumpUseInCalc = false;
                          }},
        TAcceptedPumpCase{"OutOfUseWithAHeadOf1e308",
                          [](TNetwork& n) {
                            Running(n, 4).Head_mHd = 1e308;
                            n.GetPipe(kPumpPipe).PumpUseInCalc = false;
                          }},
        TAcceptedPumpCase{"FixedHeadOfZero", [](TNetwork& n) { MakeFixedHead(n, 0); }},
        TAcceptedPumpCase{"FixedHeadWithoutSpeed", [](TNetwork& n) { MakeFixedHead(n, 30); Pump(n).Speed_rpm = kIntMin; }},
        TAcceptedPumpCase{"FixedFlowOfZero", [](TNetwork& n) { MakeFixedFlow(n, 0); }}),
    [](const ::testing::TestParamInfo<TAcceptedPumpCase>& info) { return info.param.name; });
// clang-format on

// The pumps table after a real solve: the row of P-101 as its cells read.
std::vector<std::string> PumpRowAfterCalculate(void (*edit)(TNetwork&)) {
  TNetwork network;
  LoadPumped(edit, TPath::File, network);
  const TCalculateResult result = testing::CalculateAnsweringEverything(network);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved) << result.MessageString;
  TStringGrid grid;
  int finish = 0;
  network.PopulateStringGridPumpResults(grid, 0, finish, false);
  EXPECT_EQ(finish, 2);
  std::vector<std::string> cells;
  for (int col = 0; col <= 5; ++col) cells.push_back(grid.Cells(col, 2));
  return cells;
}

TEST(PumpsTable, ShowsTheSpeedAndThePreferredRegionAsStored) {
  EXPECT_EQ(PumpRowAfterCalculate([](TNetwork&) {}),
            (std::vector<std::string>{"2", "Pump discharge", "P-101", "2900", "12.600", "21.600"}));
}

// An end of the preferred region of 0 is one not set.
TEST(PumpsTable, ShowsAnEndOfThePreferredRegionNotSetAsNotKnown) {
  EXPECT_EQ(PumpRowAfterCalculate([](TNetwork& n) { Pump(n).PreferredOpRegionFromPercent = 0; }),
            (std::vector<std::string>{"2", "Pump discharge", "P-101", "2900", "Not known", "21.600"}));
}

// Without an efficiency the pump has no best-efficiency flow to take a
// percentage of.
TEST(PumpsTable, ShowsThePreferredRegionOfAPumpWithoutEfficienciesAsNotKnown) {
  EXPECT_EQ(PumpRowAfterCalculate([](TNetwork& n) {
              for (int i = 1; i <= 6; ++i) Running(n, i).EfficiencyPercent = Base(n, i).EfficiencyPercent = 0;
            }),
            (std::vector<std::string>{"2", "Pump discharge", "P-101", "2900", "Not known", "Not known"}));
}

// A pump out of use may have no speed: the table says it is not known.
TEST(PumpsTable, ShowsThePumpOutOfUseWithoutSpeedAsNotKnown) {
  EXPECT_EQ(PumpRowAfterCalculate([](TNetwork& n) {
              Pump(n).Speed_rpm = 0;
              n.GetPipe(kPumpPipe).PumpUseInCalc = false;
            })[3],
            "Not known");
}

// ---- Curves without a quadratic term ----

// A pump curve of no head at every point, with the delivery tank 10 m below
// the supply, and the cooler curve of the shipped components with a loss of 2
// m at every flow: linear theory once found no solution from any start value
// (the curve's vertex form has no quadratic term). Both are linear in the
// flow, and solved.
struct TLinearCurveCase {
  const char* name;
  const char* example;
  void (*edit)(TNetwork& network);
};

class CalculateCommandSolvesACurveWithoutQuadraticTerm : public ::testing::TestWithParam<TLinearCurveCase> {};

TEST_P(CalculateCommandSolvesACurveWithoutQuadraticTerm, ToAValidSolution) {
  const TLinearCurveCase& c = GetParam();
  TNetwork network;
  LoadEditedExample(c.example, c.edit, network);
  EXPECT_EQ(testing::CalculateAnsweringEverything(network).Outcome, TCalculateOutcome::Solved);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandSolvesACurveWithoutQuadraticTerm,
    ::testing::Values(
        TLinearCurveCase{"PumpOfNoHead", kPumpLimitExample,
                         [](TNetwork& n) {
                           SetHeads(n, {0, 0, 0, 0, 0, 0});
                           n.GetNode(4).Elevation_m = n.GetNode(5).Elevation_m = -10;
                         }},
        TLinearCurveCase{"ComponentOfOneLoss", "ExampleSystems/General_PressureLossComponents.cvn",
                         [](TNetwork& n) {
                           TComponentPressureCurvePoints& curve = n.GetPipe(5).ComponentPressure->CurvePoints;
                           for (int i = 0; i < curve.PointsCount; ++i) curve.Points[static_cast<std::size_t>(i)].Loss_mHd = 2;
                         }}),
    [](const ::testing::TestParamInfo<TLinearCurveCase>& info) { return info.param.name; });
// clang-format on

// ---- A curve pump whose running speed is not given ----

// A maker's import text whose speed line gives no speed ("0,250"): seven
// points of 0 to 90 m³/h and 52 to 26 m, as the pump data dialog brings them
// in, its base data taken from them.
constexpr const char* kImportWithoutSpeed =
    "Pump P-102\r\n"
    "Maker Ltd\r\n"
    "End suction pump\r\n"
    "rpm,mm\r\n"
    "0,250\r\n"
    "Q m3/h, H m, Eff %, NPSHr m\r\n"
    "0,15,30,45,60,75,90\r\n"
    "52,51.5,50,47.5,44,39.5,34\r\n"
    "0,40,58,69,75,76,72\r\n"
    "1.0,1.2,1.5,1.9,2.4,3.0,3.8\r\n";

void ImportWithoutSpeed(TNetwork& n) {
  const testing::TTempFolder folder;
  const std::filesystem::path path = folder.WriteFile("p102.txt", kImportWithoutSpeed);
  TPump imported;
  std::string error;
  ASSERT_TRUE(imported.LoadFromPumpImportFile(path.string(), &error)) << error;
  ASSERT_EQ(imported.Speed_rpm, 0);
  imported.CopyBaseDataFromRunningData();
  imported.calcPumpCurves(998.2);
  Pump(n).CopyPump(imported);
}

struct TPumpWithoutSpeedCase {
  const char* name;
  void (*edit)(TNetwork& network);
  // The flows of the file as shipped: the pump keeps the curve it holds.
  bool shippedFlows;
};

class CalculateCommandSolvesAPumpWithoutSpeed : public ::testing::TestWithParam<TPumpWithoutSpeedCase> {};

struct TPumpSolve {
  TCalculateOutcome outcome = TCalculateOutcome::Refused;
  double flow_m3s = 0;
  std::string speedCell;
};

TPumpSolve SolvePumped(void (*edit)(TNetwork&)) {
  TNetwork network;
  LoadPumped(edit, TPath::File, network);
  TPumpSolve solve;
  solve.outcome = testing::CalculateAnsweringEverything(network).Outcome;
  solve.flow_m3s = network.GetPipe(kPumpPipe).FlowUncompressed_m3s;
  TStringGrid grid;
  int finish = 0;
  network.PopulateStringGridPumpResults(grid, 0, finish, false);
  solve.speedCell = grid.Cells(3, 2);
  return solve;
}

TEST_P(CalculateCommandSolvesAPumpWithoutSpeed, OnTheCurveItHoldsAndShowsTheSpeedAsNotKnown) {
  const TPumpWithoutSpeedCase& c = GetParam();
  const TPumpSolve solve = SolvePumped(c.edit);
  EXPECT_EQ(solve.outcome, TCalculateOutcome::Solved);
  EXPECT_EQ(solve.speedCell, "Not known");
  if (c.shippedFlows) {
    const TPumpSolve shipped = SolvePumped([](TNetwork&) {});
    EXPECT_EQ(solve.flow_m3s, shipped.flow_m3s);
    EXPECT_NEAR(solve.flow_m3s, 0.016089, 0.0000005);
  } else {
    EXPECT_GT(solve.flow_m3s, 0);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandSolvesAPumpWithoutSpeed,
    ::testing::Values(
        TPumpWithoutSpeedCase{"NeitherRunningNorBaseSpeed",
                              [](TNetwork& n) { Pump(n).Speed_rpm = Pump(n).BaseDataSpeed_rpm = 0; }, true},
        // The base data keep their speed: without a running speed no other
        // curve is predicted from them, and the pump runs on the one it holds.
        TPumpWithoutSpeedCase{"RunningSpeedOnlyWithABaseSpeed",
                              [](TNetwork& n) {
                                Pump(n).Speed_rpm = 0;
                                Pump(n).BaseDataSpeed_rpm = 2900;
                              },
                              true},
        TPumpWithoutSpeedCase{"ImportedWithoutSpeed", &ImportWithoutSpeed, false}),
    [](const ::testing::TestParamInfo<TPumpWithoutSpeedCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace corvane
