// The checks before a solve that report to the log and the corrections that
// move pumps, components, orifices and gas control valves to where the solver
// expects them.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "network/network.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::AddOrifice;
using testing::AddPump;
using testing::AddValve;
using testing::BuildValidGasLine;
using testing::BuildValidLiquidLine;
using testing::TNetworkBuilder;
using testing::TRecordingLog;
using testing::TScriptedPrompt;
using Lines = std::vector<std::string>;

// A NaN compares unequal to everything, itself included, and makes every < or > comparison false.
// The tests put it into lengths, positions and elevations to show that such a value is treated as
// wrong and not passed over. Don't compare a field against it with EXPECT_EQ, as that would fail
// even when the field holds a NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The box texts break lines with a bare \r, and details such as the space before \r\r or the lack
// of a closing full stop belong to the expected text. Change them only together with the wording
// that the checks produce.
const std::string kPumpsMovedBox =
    "Pumps must be positioned at the start of the pipe.\r\rPump elevations and positions have been updated to match "
    "the start of pipe conditions. \r\rPlease review the Log for further information";
const std::string kGasComponentsBox =
    "For Gas Systems:\r\rComponents must be positioned at the end of the pipe.\r\rComponents will automatically be "
    "updated and positioned at the end of the pipe.\r\rPlease review the Log for further information.";
const std::string kOrificesBox =
    "Orifice Components:\r\rOrifices must be positioned at the end of the pipe.\r\rThe software will automatically "
    "take account of the diameter size before the orifice and the diameter size after the orifice.\r\rOrifice "
    "Components will automatically be updated and positioned at the end of the pipe.\r\rPlease review the Log for "
    "further information.";
const std::string kFcvsBox =
    "For Gas Systems:\r\rFlow Control Valves (FCVs) must be positioned at the end of the pipe.\r\rFCVs will "
    "automatically be updated and positioned at the end of the pipe.\r\rPlease review the Log for further "
    "information.";

// Sets the count and the in-use flag as well as the type, since a component that is switched off
// is left out of the calculation. The position belongs to the pipe and not to the component
// object, so it is given in per cent of this pipe.
void AddComponent(TPipe& pipe, TPressureType type, double position) {
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  pipe.ComponentPressure->PressureType = type;
  pipe.ComponentPressurePositionPercentageAlongPipe = position;
}

// AddValve returns the control it set up, which gets a flow of 0.01 m³/s. The position is a field
// of the pipe, and the tests vary only that.
void AddFcv(TPipe& pipe, double position) {
  AddValve(pipe, TControlType::FCV).FlowControl_m3s = 0.01;
  pipe.FlowControlPositionPercentageAlongPipe = position;
}

// ---- Lengths ----

TEST(CheckPipeLengthsVersusElevationChange, ListsPipesShorterThanTheirRiseAndChangesNothing) {
  // Raising node 2 gives both pipes beside it a rise of 5 m. Pipe 1, at 2 m, is far too short and
  // is listed. Pipe 2 lacks only 0.5 mm, which the tolerance covers, so it must not appear in the
  // log.
  TNetwork network;
  BuildValidLiquidLine(network);
  network.GetNode(2).Elevation_m = 5.0;
  network.GetPipe(1).Length_m = 2.0;
  network.GetPipe(2).Length_m = 4.9995;  // within the 1 mm allowed
  TRecordingLog log;
  // Starts as false, so the expectation of true shows that the check itself writes the result.
  // Listed pipes don't make the result false: the finding is for information and doesn't stop a
  // solve.
  bool ok = false;
  network.CheckPipeLengthsVersusElevationChange(ok, "", log, false);
  EXPECT_TRUE(ok);
  EXPECT_EQ(log.Lines(),
            (Lines{" ", "Some pipe lengths are less than the change in elevation between start and end of pipe:", " ",
                   "Pipe 1, P1, Length (2.0000 m) is less than change in elevation (5.0000 m)"}));
  // The check only reports, so the length that was too short has to be the same afterwards.
  EXPECT_EQ(network.GetPipe(1).Length_m, 2.0);

  // A length equal to the rise is the limit case: 5.0 m is not less than 5.0 m. Pipe 2 still has
  // its 4.9995 m, so an empty log confirms the tolerance once more.
  network.GetPipe(1).Length_m = 5.0;
  // The log keeps its lines from one call to the next, so it is cleared before the second call is
  // judged.
  log.Clear();
  network.CheckPipeLengthsVersusElevationChange(ok, "", log, true);
  EXPECT_TRUE(ok);
  EXPECT_EQ(log.Count(), 0u);
}

// The limit is strict. At 0.01 m exactly the pipe passes: no line, no warning counted, a true
// result, and no box scripted in the prompt.
TEST(CheckShortPipeLengths, ALiquidPipeOfExactlyOneCentimetreIsNotVeryShort) {
  TNetwork network;
  BuildValidLiquidLine(network);
  network.GetPipe(1).Length_m = 0.01;
  TRecordingLog log;
  TScriptedPrompt prompt;
  bool ok = false;
  network.CheckShortPipeLengths(ok, "", log, true, prompt);
  EXPECT_TRUE(ok);
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(network.WarningCount, 0);
}

// Two pipes are short here, yet there is one box and one warning, while the log names each pipe.
// Unlike the elevation check, this one sets its result to false.
TEST(CheckShortPipeLengths, ListsShortPipesCountsAWarningAndAdvises) {
  TNetwork network;
  BuildValidLiquidLine(network);
  network.GetPipe(1).Length_m = 0.009;
  // A plain "length < limit" is false for a NaN and would let this pipe pass. The test holds the
  // check to reporting it, with the text "not a number" in place of a figure.
  network.GetPipe(2).Length_m = kNaN;
  // Starting from 3 shows that the check adds to the count and doesn't set it: the value
  // afterwards is 4, one more for the whole check and not one per short pipe.
  network.WarningCount = 3;
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "This system contains pipes with very short lengths\r(less than 0.0100 m)\r\rVery short pipe lengths "
                "can make it difficult to converge to an accurate solution.\r\rThe very short pipes will be listed in "
                "the log.\r\rWe recommend updating and increasing the length of these pipes to at least 0.0100 m");
  // Starts as true, the opposite of what is expected, so that a check which never wrote the result
  // would fail the test.
  bool ok = true;
  network.CheckShortPipeLengths(ok, "", log, true, prompt);
  EXPECT_FALSE(ok);
  EXPECT_EQ(network.WarningCount, 4);
  EXPECT_EQ(log.Lines(),
            (Lines{"Pipe 1, P1, Length is very short (0.0090 m)", "Pipe 2, P2, Length is very short (not a number)",
                   " ", ">>> Warning:",
                   "Systems that contain pipes with very short lengths can make it difficult to converge to an "
                   "accurate solution.",
                   "If the system cannot be solved, consider changing the pipe lengths so that they are set to at "
                   "least 0.0100 m",
                   " "}));
}

TEST(CheckShortPipeLengths, GasPipesMustBeFiveCentimetres) {
  TNetwork network;
  BuildValidGasLine(network);
  // 0.04 m would pass the 0.01 m limit for liquids, so this pipe is reported only because the
  // limit for gas is 0.05 m.
  network.GetPipe(3).Length_m = 0.04;
  // Limit and length are both shown in the chosen unit: 0.05 m becomes 50.0000 mm and 0.04 m
  // becomes 40.0000 mm. The comparison itself must not depend on the unit.
  network.ConfigOptions.UnitOfLength = unt_mm;
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtInformation, "(less than 50.0000 mm)");
  bool ok = true;
  network.CheckShortPipeLengths(ok, "", log, true, prompt);
  EXPECT_FALSE(ok);
  EXPECT_EQ(log.Line(0), "Pipe 3, P3, Length is very short (40.0000 mm)");
  // Index 4 follows from one short pipe: its own line is 0, then come the blank line, the warning
  // heading and the explanation, and the advice is fifth. A second short pipe would shift it by
  // one.
  EXPECT_EQ(log.Line(4),
            "If the system cannot be solved, consider changing the pipe lengths so that they are set to "
            "at least 50.0000 mm");
}

// ---- Pumps to the start ----

TEST(CheckAndSetPumpsAtStartOfPipe, MovesAPumpToTheStartAtItsNodesElevation) {
  TNetwork network;
  BuildValidLiquidLine(network);
  // Pipe 2 starts at node 2, so 1.5 m is the elevation that its pump has to take over. A value
  // other than 0 shows that the elevation is read from the node and not merely reset.
  network.GetNode(2).Elevation_m = 1.5;
  TPipe& pipe = network.GetPipe(2);
  AddPump(pipe, TPumpType::PumpFixedSpeed);
  // Distance and percentage are two separate fields for the same place. Both have to become 0, or
  // the pipe would hold two different pump positions.
  pipe.PumpDistanceFromStartOfPipe_m = 2.25;
  pipe.PumpPositionPercentageAlongPipe = 22.5;
  pipe.PumpElevation_m = 3.0;
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, kPumpsMovedBox);
  network.CheckAndSetPumpsAtStartOfPipe(log, prompt);
  EXPECT_EQ(log.Lines(), (Lines{" ",
                                "Pipe 2: Pump elevation set to 1.500m (was 3.000m). Positioned at start of pipe (was "
                                "2.250m along pipe)",
                                " "}));
  EXPECT_EQ(pipe.PumpDistanceFromStartOfPipe_m, 0);
  EXPECT_EQ(pipe.PumpPositionPercentageAlongPipe, 0);
  EXPECT_EQ(pipe.PumpElevation_m, 1.5);
}

// The log text is made of parts, and each part appears only if its value was wrong. Pipe 1 has
// only its percentage off, so it is corrected without a line of text and just adds a blank line to
// the log.
TEST(CheckAndSetPumpsAtStartOfPipe, EachPartOfTheLineOnlyWhenItWasWrong) {
  TNetwork network;
  BuildValidLiquidLine(network);
  TPipe& first = network.GetPipe(1);
  TPipe& second = network.GetPipe(2);
  // AddPump returns the pump, whose type is then replaced. With the fixed flow pump on pipe 2 and
  // the fixed speed pumps of the other tests, this shows that pumps of different types are moved
  // alike.
  AddPump(first, TPumpType::PumpFixedSpeed).PumpType = TPumpType::PumpFixedHead;
  first.PumpPositionPercentageAlongPipe = 5;  // only the percentage is off
  AddPump(second, TPumpType::PumpFixedFlow);
  second.PumpDistanceFromStartOfPipe_m = 1.0;
  // The node lies at 0 m, so the elevation becomes 0 and the old value is written as "not a
  // number".
  second.PumpElevation_m = kNaN;  // not a number differs from the node
  // The distance follows the chosen unit, 1.0 m being shown as 3.281ft, while the elevation in the
  // same line is written in metres.
  network.ConfigOptions.UnitOfLength = unt_ft;
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, kPumpsMovedBox);
  network.CheckAndSetPumpsAtStartOfPipe(log, prompt);
  EXPECT_EQ(log.Lines(),
            (Lines{" ", " ",
                   "Pipe 2: Pump elevation set to 0.000m (was not a number). Positioned at start of pipe (was "
                   "3.281ft along pipe)",
                   " "}));
  EXPECT_EQ(first.PumpPositionPercentageAlongPipe, 0);
  EXPECT_EQ(second.PumpElevation_m, 0);
}

// Covers two reasons for leaving a pump alone: pipe 1 has it in the right place already, and pipe
// 2 has it at 40 % but out of the calculation. With nothing to correct, the log doesn't even get
// the blank lines that otherwise frame the corrections.
TEST(CheckAndSetPumpsAtStartOfPipe, PumpsAtTheStartOrOutOfTheCalculationStay) {
  TNetwork network;
  BuildValidLiquidLine(network);
  AddPump(network.GetPipe(1), TPumpType::PumpFixedSpeed);
  TPipe& off = network.GetPipe(2);
  AddPump(off, TPumpType::PumpFixedSpeed);
  off.PumpUseInCalc = false;
  off.PumpPositionPercentageAlongPipe = 40;
  TRecordingLog log;
  TScriptedPrompt prompt;
  network.CheckAndSetPumpsAtStartOfPipe(log, prompt);
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(off.PumpPositionPercentageAlongPipe, 40);
}

// ---- Components to the end ----

TEST(CheckAndSetComponentsAtEndOfPipe, GasSystemsMoveEveryComponentAndSayItOnce) {
  TNetwork network;
  BuildValidGasLine(network);
  // This method is not a compressible one, so the system has to be recognised as gas by its fluid.
  // The test with CompressibleFlowAdjust further down covers the other way, a liquid line that
  // counts as gas through its method.
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  AddComponent(network.GetPipe(1), TPressureType::ComponentPressureOrifice, 50);
  // A NaN is not below any limit, yet this position has to be corrected like the 50 of pipe 1.
  AddComponent(network.GetPipe(2), TPressureType::ComponentPressureCv, kNaN);
  // The end of the pipe is taken to begin at 90 %. A component at 95 is already there and keeps
  // its place; it isn't pulled back to 90.
  AddComponent(network.GetPipe(3), TPressureType::ComponentPressureFixed, 95);
  TRecordingLog log;
  TScriptedPrompt prompt;
  // One box stands for both moved components. The log says which pipes they are on.
  prompt.Expect(TMsgDlgType::mtWarning, kGasComponentsBox);
  network.CheckAndSetComponentsAtEndOfPipe(log, prompt);
  EXPECT_EQ(log.Lines(), (Lines{"Pipe 1: Component position set to end of pipe",
                                "Pipe 2: Component position set to end of pipe", " "}));
  // "End of pipe" is stored as 90 and not as 100.
  EXPECT_EQ(network.GetPipe(1).ComponentPressurePositionPercentageAlongPipe, 90);
  EXPECT_EQ(network.GetPipe(2).ComponentPressurePositionPercentageAlongPipe, 90);
  EXPECT_EQ(network.GetPipe(3).ComponentPressurePositionPercentageAlongPipe, 95);
}

// In a liquid system the Kv component stays at 50 and only the orifice moves. Box and log line use
// the orifice wording, not that for gas systems.
TEST(CheckAndSetComponentsAtEndOfPipe, LiquidSystemsMoveOnlyOrifices) {
  TNetwork network;
  BuildValidLiquidLine(network);
  AddComponent(network.GetPipe(1), TPressureType::ComponentPressureKv, 50);
  // Just below the limit of 90, so this is the smallest kind of correction: 89.9 becomes 90.
  AddComponent(network.GetPipe(2), TPressureType::ComponentPressureOrifice, 89.9);
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, kOrificesBox);
  network.CheckAndSetComponentsAtEndOfPipe(log, prompt);
  EXPECT_EQ(log.Lines(), (Lines{"Pipe 2: Orifice Component position set to end of pipe", " "}));
  EXPECT_EQ(network.GetPipe(1).ComponentPressurePositionPercentageAlongPipe, 50);
  EXPECT_EQ(network.GetPipe(2).ComponentPressurePositionPercentageAlongPipe, 90);
}

TEST(CheckAndSetComponentsAtEndOfPipe, ACompressibleMethodCountsAsGas) {
  TNetwork network;
  BuildValidLiquidLine(network);
  // The line still holds a liquid. The method alone brings in the gas rules, so the Kv component
  // that stayed at 50 in the test before is now moved, with the gas wording.
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleFlowAdjust;
  AddComponent(network.GetPipe(1), TPressureType::ComponentPressureKv, 50);
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, kGasComponentsBox);
  network.CheckAndSetComponentsAtEndOfPipe(log, prompt);
  EXPECT_EQ(log.Lines(), (Lines{"Pipe 1: Component position set to end of pipe", " "}));
}

// ---- Orifice pipe diameters ----

TEST(CheckAndSetComponentOrificeData, TakesTheFollowingPipesBoreOrALargeSpace) {
  TNetwork network;
  BuildValidLiquidLine(network);
  // Two different bores, so that a mix-up of the diameters before and after the orifice would
  // show: pipe 1 must get 0.1 and 0.08, in that order.
  network.GetPipe(1).InnerDiameter_m = 0.1;
  network.GetPipe(2).InnerDiameter_m = 0.08;
  AddOrifice(network.GetPipe(1));
  AddOrifice(network.GetPipe(2));
  // References to the orifices themselves, not copies, so they show what the check writes later.
  // They are taken after AddOrifice, when the components exist.
  const TOrifice& first = network.GetPipe(1).ComponentPressure->Orifice;
  const TOrifice& second = network.GetPipe(2).ComponentPressure->Orifice;
  // Clears the coefficient, so that a value above 0 afterwards can only come from the check and
  // not from AddOrifice.
  network.GetPipe(1).ComponentPressure->Orifice.K0 = 0;
  TRecordingLog log;
  network.CheckAndSetAllComponentsOrificeData(log);
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(first.PipeD1_m, 0.1);
  EXPECT_EQ(first.PipeD2_m, 0.08);
  EXPECT_GT(first.K0, 0);
  EXPECT_EQ(second.PipeD1_m, 0.08);
  // No pipe follows pipe 2, as the line ends there. The diameter after its orifice is then set to
  // 10000 m, which stands for discharge into a large space.
  EXPECT_EQ(second.PipeD2_m, 10000.0);
  EXPECT_GT(second.K0, 0);
}

TEST(CheckAndSetComponentOrificeData, LogsAnOrificeWithoutASingleFollowingPipe) {
  TNetwork network;
  // Pipe 1 ends at j2, from which two pipes leave, so there is no single bore to take. Pipe 2 ends
  // at j3, a plain joint with nothing after it, so it has neither a following pipe nor a place to
  // discharge to. Pipe 3 only supplies the second branch and has no orifice.
  TNetworkBuilder b(network);
  const int tank = b.Tank(100, 100);
  const int j2 = b.Joint(300, 100);
  const int j3 = b.Joint(500, 100);
  b.Pipe(tank, j2);
  b.Pipe(j2, j3);
  b.Pipe(j2, b.EndPressure(500, 300));
  AddOrifice(network.GetPipe(1));
  AddOrifice(network.GetPipe(2));
  TRecordingLog log;
  // One call covers both pipes: the finding on pipe 1 doesn't keep pipe 2 from being checked and
  // logged.
  network.CheckAndSetAllComponentsOrificeData(log);
  EXPECT_EQ(log.Lines(),
            (Lines{"Pipe 1: \rOrifice component cannot be on a pipe that splits into multiple pipes at its end "
                   "node.\rThere must only be one following pipe (since the diameter is automatically used in the "
                   "orifice loss calculation) or the orifice must be followed by and discharge to an End Pressure or "
                   "Tank.\r\r",
                   "Pipe 2: \rOrifice component cannot be on a pipe that has no following pipe and that does not "
                   "discharge to a tank or end pressure condition.\r\r"}));
}

// Goes through the ids one by one: an orifice switched off, id 0, a pipe without a component, and
// an id that is out of range. The first three leave the log empty.
TEST(CheckAndSetComponentOrificeData, OnlyOrificesInUseAndNeverRaises) {
  TNetwork network;
  BuildValidLiquidLine(network);
  AddOrifice(network.GetPipe(1));
  network.GetPipe(1).ComponentPressureUseInCalc = false;
  TRecordingLog log;
  network.CheckAndSetComponentOrificeData(1, log);
  network.CheckAndSetComponentOrificeData(0, log);
  network.CheckAndSetComponentOrificeData(2, log);  // no component: nothing is made
  // Still 0, because the orifice was out of the calculation when the check ran. For one in use, a
  // diameter would have been filled in here.
  EXPECT_EQ(network.GetPipe(1).ComponentPressure->Orifice.PipeD2_m, 0);
  // Reading the component carelessly could create it on a pipe that has none. The check must look
  // first whether one is there.
  EXPECT_FALSE(network.GetPipe(2).ComponentPressure.IsMade());
  EXPECT_EQ(log.Count(), 0u);
  // The failed look-up of pipe 5000 must not reach the caller. It is caught inside the check and
  // turned into a log line, so a caller learns of it only from the log.
  network.CheckAndSetComponentOrificeData(5000, log);
  EXPECT_EQ(log.Lines(), (Lines{"Pipe 5000: Exception occured in CheckAndSetComponentOrificeData"}));
}

// ---- Gas control valves to the end ----

TEST(CheckAndSetFCVsAtEndOfPipe, MovesGasValvesNotAlreadyNearTheEnd) {
  TNetwork network;
  BuildValidGasLine(network);  // nodes 200 drawing units apart: near the end is above 87 %
  AddFcv(network.GetPipe(1), 50);
  // At 87 the valve counts as near enough to the end and stays where it is. It isn't moved on to
  // 98.
  AddFcv(network.GetPipe(2), 87);
  AddFcv(network.GetPipe(3), 50);
  // AddFcv sets up a flow control valve first, and then only the type is changed. The valve at 50
  // therefore stays because it is a PRV and for no other reason.
  network.GetPipe(3).FlowControl.ControlType = TControlType::PRV;
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, kFcvsBox);
  network.CheckAndSetFCVsAtEndOfPipe(log, prompt);
  EXPECT_EQ(log.Lines(), (Lines{"Pipe 1: FCV position set to end of pipe", " "}));
  // Valves go to 98 %, not to the 90 % used for components.
  EXPECT_EQ(network.GetPipe(1).FlowControlPositionPercentageAlongPipe, 98);
  EXPECT_EQ(network.GetPipe(2).FlowControlPositionPercentageAlongPipe, 87);
  EXPECT_EQ(network.GetPipe(3).FlowControlPositionPercentageAlongPipe, 50);
}

TEST(CheckAndSetFCVsAtEndOfPipe, AValveOnAPipeDrawnWithNoLengthStays) {
  TNetwork network;
  BuildValidGasLine(network);
  // Both nodes now lie on the same point of the drawing, so pipe 2 has a drawn length of 0. What
  // counts as near the end depends on the drawn length, and with 0 there is no sensible share to
  // work out. The valve at 10 must then be left alone. The pipe's Length_m is a separate value and
  // plays no part.
  network.GetNode(3).x = network.GetNode(2).x;
  network.GetNode(3).y = network.GetNode(2).y;
  AddFcv(network.GetPipe(2), 10);
  TRecordingLog log;
  TScriptedPrompt prompt;
  network.CheckAndSetFCVsAtEndOfPipe(log, prompt);
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(network.GetPipe(2).FlowControlPositionPercentageAlongPipe, 10);
}

// The same kind of valve at 10 would be moved in a gas line. Here no box is scripted and the
// position has to stay.
TEST(CheckAndSetFCVsAtEndOfPipe, LiquidSystemsKeepTheirValves) {
  TNetwork network;
  BuildValidLiquidLine(network);
  AddFcv(network.GetPipe(1), 10);
  TRecordingLog log;
  TScriptedPrompt prompt;
  network.CheckAndSetFCVsAtEndOfPipe(log, prompt);
  EXPECT_EQ(network.GetPipe(1).FlowControlPositionPercentageAlongPipe, 10);
}

// ---- Volume flows of compressors and components ----

const std::string kNoteCompressor =
    "\rNote: \rThe performance curve must define the pressure added by the fan / blower / compressor at its operating "
    "pressure condition within the system.\r";

TEST(CheckPumpsVolumeFlowRate, CompressorsAtStandardConditionsGiveOneBoxAndOneLine) {
  TNetwork network;
  BuildValidGasLine(network);
  // All three compressors give their flow in m³/hour, yet at standard conditions the log names
  // only the first, P1. The next test shows the other case, in which each such pump gets a line.
  for (int id = 1; id <= 3; ++id)
    AddPump(network.GetPipe(id), TPumpType::PumpFixedSpeed).PumpPoints.FlowDisplayUnit = unt_m3_hour;
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "Fan / Blower / Compressor =>\r\rThis system contains at least one pump representing a fan / blower / "
                "compressor where flow rate is defined in volume at standard atmospheric conditions.\r" +
                    kNoteCompressor);
  network.CheckPumpsVolumeFlowRate(log, prompt);
  EXPECT_EQ(log.Lines(),
            (Lines{"P1,  compressor flow specified in volume at standard gas density (0.680000 kg/m³ @ 0.0000 bar.g)",
                   " ", " "}));
}

TEST(CheckPumpsVolumeFlowRate, CompressedZonesNameTheFirstPipeAndLogEveryPump) {
  TNetwork network;
  BuildValidGasLine(network);
  // A gauge pressure above 0 is what makes the zone compressed. Density and pressure are set to
  // the same figure, and the log line shows them with six and four decimals.
  network.ZoneFluid(1).pressure_bar_g = 2.0;
  network.ZoneFluid(1).density_kgs_m3 = 2.0;
  TPump& fixedFlow = AddPump(network.GetPipe(2), TPumpType::PumpFixedFlow);
  // A fixed flow pump keeps its flow unit in the pump itself, while a fixed speed pump keeps it
  // with the curve points. The check has to read the one that belongs to the pump type, so both
  // kinds are tested.
  fixedFlow.SetFlowRateDisplayUnit = unt_m3_hour;
  AddPump(network.GetPipe(3), TPumpType::PumpFixedSpeed).PumpPoints.FlowDisplayUnit = unt_L_sec;
  // Pipe 1 comes first in the network, but a flow in mass doesn't depend on the gas density. That
  // is why the box gives pipe 2 as its example and the log has no line for P1.
  AddPump(network.GetPipe(1), TPumpType::PumpFixedSpeed).PumpPoints.FlowDisplayUnit = unt_kg_hour;  // mass: fine
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "Fan / Blower / Compressor =>\r\rThis system contains at least one pump representing a fan / blower / "
                "compressor where the flow rate is defined in volume of the gas at the fluid density for a specific "
                "pressure condition.\r\rWhere the fluid zone density is defined for a particular pressure condition "
                "the compressor flow rate refers to the 'compressed' volume of flow at the given fluid "
                "density.\r\rE.g. Pipe 2, P2, contains such a compressor.\r\rIf you want to specify the flow rate in "
                "terms of gas volume at standard conditions then you should define the fluid zone data for this pipe "
                "at standard atmospheric conditions.\r");
  network.CheckPumpsVolumeFlowRate(log, prompt);
  EXPECT_EQ(log.Lines(),
            (Lines{"P2,  compressor flow specified in volume at compressed density (2.000000 kg/m³ @ 2.0000 bar.g)",
                   "P3,  compressor flow specified in volume at compressed density (2.000000 kg/m³ @ 2.0000 bar.g)",
                   " ", " "}));
}

// Two separate reasons for silence, tested one after the other on the same network and log. The
// first call leaves the log empty, so it needs no clearing before the second.
TEST(CheckPumpsVolumeFlowRate, OnlyOnACompressibleMethodAndNeverFixedHead) {
  TNetwork network;
  BuildValidGasLine(network);
  // The unit is one of volume, so it is the fixed head type that keeps this pump out of the check.
  AddPump(network.GetPipe(1), TPumpType::PumpFixedHead).PumpPoints.FlowDisplayUnit = unt_m3_hour;
  TRecordingLog log;
  TScriptedPrompt prompt;
  network.CheckPumpsVolumeFlowRate(log, prompt);
  EXPECT_EQ(log.Count(), 0u);
  // Under the method of the gas line this pump would be reported, as in the tests above. The
  // change of method in the next line is what silences it.
  AddPump(network.GetPipe(2), TPumpType::PumpFixedSpeed).PumpPoints.FlowDisplayUnit = unt_m3_hour;
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  network.CheckPumpsVolumeFlowRate(log, prompt);
  EXPECT_EQ(log.Count(), 0u);
}

TEST(CheckComponentsVolumeFlowRate, CurveComponentsInVolumeFlow) {
  TNetwork network;
  BuildValidGasLine(network);
  AddComponent(network.GetPipe(1), TPressureType::ComponentPressureCurve, 90);
  network.GetPipe(1).ComponentPressure->CurvePoints.FlowDisplayUnit = unt_m3_hour;
  // The component is named so that the later box can tell the two names apart: the box speaks of
  // "Pipe 1, Filter", while the log lines go by the pipe name P1.
  network.GetPipe(1).ComponentPressure->SetName("Filter");
  AddComponent(network.GetPipe(2), TPressureType::ComponentPressureCurve, 90);
  network.GetPipe(2).ComponentPressure->CurvePoints.FlowDisplayUnit = unt_m3_hour;
  // A fixed pressure component has no curve and so no flow unit to question. It must not appear in
  // either part of the test.
  AddComponent(network.GetPipe(3), TPressureType::ComponentPressureFixed, 90);
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "Components =>\r\rThis system contains at least one component where the flow rate is defined in "
                "volume at standard atmospheric conditions.\r\rNote: \rThe performance curve must define the pressure "
                "loss that occurs through the component at its operating pressure condition within the system.\r");
  network.CheckComponentsVolumeFlowRate(log, prompt);
  EXPECT_EQ(log.Lines(),
            (Lines{"P1,  component flow specified in volume at standard gas density (0.680000 kg/m³ @ 0.0000 bar.g)",
                   " ", " "}));

  // Only the pressure changes and the density stays at 0.68 kg/m³. The switch to the "compressed"
  // wording therefore depends on the pressure alone. It also changes the log from one line for the
  // first pipe to one line for each pipe with such a curve.
  network.ZoneFluid(1).pressure_bar_g = 1.5;
  log.Clear();
  // The first box has been used up by the first call, so the second call needs its own.
  prompt.Expect(TMsgDlgType::mtInformation,
                "Components =>\r\rThis system contains at least one component where the flow rate is defined in "
                "volume of the gas at the fluid density for a specific pressure condition.\r\rWhere the fluid zone "
                "density is defined for a particular pressure condition the component flow rate values refers to the "
                "'compressed' volume of flow at the given fluid density.\r\rE.g. Pipe 1, Filter, contains such a "
                "component.\r\rIf you want to specify the flow rate in terms of gas volume at standard conditions "
                "then you should define the fluid zone data for this pipe at standard atmospheric conditions.\r");
  network.CheckComponentsVolumeFlowRate(log, prompt);
  EXPECT_EQ(log.Lines(), (Lines{"P1,  component flow values are specified in volume at compressed density (0.680000 "
                                "kg/m³ @ 1.5000 bar.g)",
                                "P2,  component flow values are specified in volume at compressed density (0.680000 "
                                "kg/m³ @ 1.5000 bar.g)",
                                " ", " "}));
}

}  // namespace
}  // namespace corvane
