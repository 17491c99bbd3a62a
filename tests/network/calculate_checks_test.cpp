// The checks of the Calculate command run end to end in their order, with the
// questions a person answers and the log they leave.

#include "network/calculate_checks.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "shipped_tables.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::BuildValidGasLine;
using testing::BuildValidLiquidLine;
using testing::LoadShippedFittingsCatalogue;
using testing::LoadShippedPipeTables;
using testing::MakeSteel4InchSch40;
using testing::TNetworkBuilder;
using testing::TRecordingLog;
using testing::TScriptedPrompt;
using Lines = std::vector<std::string>;

// The count comes before the character. Swapped, both arguments would still convert, and the line
// would be 45 copies of '{'.
const std::string kBreak(123, '-');
// These three lines take indexes 0 to 2 of the log, so the first line a check writes is at index 3
// in the tests below.
const Lines kHeading{kBreak, "Corvane - Results Log", kBreak};

// The directory in this text is the one Run() passes in, so the two must change together. The
// lines are separated by a bare \r, and the text has to match to the last character.
const std::string kNoTablesWarning =
    "Cannot automatically check and update fitting sizes.\r\rNominal Size Data was not loaded on start up.\r\rUser "
    "needs full read/write permission to the file:\r/opt/corvane/PipeTables/PipeNominalSizeSet.cvns\r\rPlease "
    "correct this issue and restart the software.\r\rCalculations will run WITHOUT automatic fitting updates.\r";

Lines Joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// GoogleTest builds a new fixture for each test, so the network, the prompt's script and the log
// never carry over from one test to the next. A test builds its network and queues the expected
// prompts first, and then calls Run().
class CalculateChecks : public ::testing::Test {
 protected:
  // Without an argument the hooks are all left unset, so most tests here also show that the checks
  // run when the caller supplies no steps of its own.
  TCalculateChecksResult Run(const TCalculateCheckHooks& hooks = {}) {
    return RunCalculateChecks(network, sizes, catalogue, "/opt/corvane/PipeTables", prompt, log, hooks);
  }

  TNetwork network;
  // Both sets are sized but not loaded. That is why the tests on this fixture expect the warning
  // about missing size tables, while the derived fixture fills the sets and expects none.
  TPipeNominalSizeSet sizes{kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize};
  TFittingSet catalogue{kCatalogueFittingSetSize};
  TScriptedPrompt prompt;
  TRecordingLog log;
};

TEST_F(CalculateChecks, WithoutSizeTablesTheyWarnAndGoOn) {
  BuildValidLiquidLine(network);
  // This line must be gone at the end. The comparison of the whole log below would fail if a run
  // added to the old log instead of starting a new one.
  log.Add("an earlier solve");
  prompt.Expect(TMsgDlgType::mtWarning, kNoTablesWarning);
  const TCalculateChecksResult result = Run();
  EXPECT_TRUE(result.NetworkOk);
  EXPECT_EQ(result.MessageString, "");
  EXPECT_EQ(result.ZoomToPipeId, 0);
  EXPECT_EQ(result.ZoomToNodeId, 0);
  EXPECT_EQ(log.Lines(), Joined({kHeading, {" ", "Checking system data.", "System check complete."}}));
}

TEST_F(CalculateChecks, TheCallersStepsComeInTheirPlaces) {
  BuildValidGasLine(network);
  TPipe& pipe = network.GetPipe(2);
  pipe.PumpCount = 1;
  pipe.Pump->PumpType = TPumpType::PumpFixedFlow;
  // A volume unit for the flow on a gas line is what brings up the fan, blower and compressor
  // notice expected below.
  pipe.Pump->SetFlowRateDisplayUnit = unt_m3_hour;
  pipe.PumpDistanceFromStartOfPipe_m = 1.0;  // corrected before the method is reconciled

  std::vector<std::string> steps;
  TCalculateCheckHooks hooks;
  hooks.ReconcileMethodOfSolution = [&] {
    // When this hook runs, the pump's correction is the next to last line of the log, so the step
    // is recorded with the line that proves its place in the order.
    steps.push_back("reconcile after: " + log.Lines().at(log.Count() - 2));
    EXPECT_EQ(network.GetPipe(2).PumpDistanceFromStartOfPipe_m, 0);
  };
  hooks.BeforeVolumeFlowNotices = [&] {
    steps.push_back("engine lines after: " + log.Lines().back());
    // The hook writes to the same log as the checks. Finding its line fourth from the end shows
    // that the notices on volume flow are written after the hook returns.
    log.Add("Calculation Engine:");
  };
  // Recorded in the same list as the other steps, so that an unwanted call would break the
  // comparison. Moving the pump to the start of its pipe asks nothing and shows no pipe.
  hooks.ShowPipe = [&](int id) { steps.push_back("show " + std::to_string(id)); };
  prompt.Expect(TMsgDlgType::mtWarning, kNoTablesWarning);
  prompt.ExpectContaining(TMsgDlgType::mtWarning, "Pumps must be positioned at the start of the pipe.");
  prompt.Expect(TMsgDlgType::mtInformation,
                "Fan / Blower / Compressor =>\r\rThis system contains at least one pump representing a fan / blower / "
                "compressor where flow rate is defined in volume at standard atmospheric conditions.\r");
  const TCalculateChecksResult result = Run(hooks);
  EXPECT_TRUE(result.NetworkOk) << result.MessageString;
  EXPECT_EQ(steps, (std::vector<std::string>{"reconcile after: Pipe 2: Positioned at start of pipe (was 1.000m along "
                                             "pipe)",
                                             "engine lines after: System check complete."}));
  const Lines& lines = log.Lines();
  // The size is unsigned, so with fewer than four lines the subtractions below would wrap round to
  // a huge index. The assertion ends the test before that.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], "Calculation Engine:");
  EXPECT_EQ(lines[lines.size() - 3],
            "P2,  compressor flow specified in volume at standard gas density (0.680000 kg/m³ @ 0.0000 bar.g)");
}

TEST_F(CalculateChecks, PipeLengthQuestionsYesNo) {
  TNetworkBuilder b(network);
  // The elevations are 0, 5 and 9 m. Pipe 1 therefore rises 5 m over a length of 2 m, and pipe 2
  // rises 4 m over 1 m, so both are too short and both raise a question.
  const int tank = b.Node(TNodeType::Tank, 100, 100, 0, "T1");
  const int j2 = b.Joint(300, 100, 5.0, "J2");
  const int end = b.Node(TNodeType::EndPressure, 500, 100, 9.0, "E3");
  network.GetPipe(b.Pipe(tank, j2, 2.0)).SetName("P1");
  network.GetPipe(b.Pipe(j2, end, 1.0)).SetName("P2");
  std::vector<int> shown;
  TCalculateCheckHooks hooks;
  hooks.ShowPipe = [&](int id) { shown.push_back(id); };
  const std::string tail =
      "\r\rAutomatically update pipe length to difference in start and end elevation?\r\r(choose 'Cancel' to stop "
      "further checks of pipe length)\r\r";
  prompt.Expect(TMsgDlgType::mtWarning, kNoTablesWarning);
  prompt.Expect(TMsgDlgType::mtConfirmation,
                "Pipe 1, P1, Length (2.0000 m) is less than the change in elevation (5.0000 m) between the start and "
                "end nodes." +
                    tail,
                TModalResult::mrYes);
  prompt.Expect(TMsgDlgType::mtConfirmation,
                "Pipe 2, P2, Length (1.0000 m) is less than the change in elevation (4.0000 m) between the start and "
                "end nodes." +
                    tail,
                TModalResult::mrNo);
  EXPECT_TRUE(Run(hooks).NetworkOk);
  EXPECT_EQ(shown, (std::vector<int>{1, 2}));
  // Yes sets the length to the 5 m of the rise, while No leaves pipe 2 at 1 m and the checks still
  // pass.
  EXPECT_EQ(network.GetPipe(1).Length_m, 5.0);
  EXPECT_EQ(network.GetPipe(2).Length_m, 1.0);
  // Both answers leave a line in the log, but the summary lists pipe 2 alone, because pipe 1 now
  // spans its rise. The questions come before the system check, so their lines stand above
  // "Checking system data."
  EXPECT_EQ(log.Lines(),
            Joined({kHeading,
                    {"Pipe 1: Length changed from 2.000 m to 5.000 m",
                     "Pipe 2: Length 1.000 m [not changed] is less than diff in start and end elevation.", " ",
                     "Some pipe lengths are less than the change in elevation between start and end of pipe:", " ",
                     "Pipe 2, P2, Length (1.0000 m) is less than change in elevation (4.0000 m)", " ",
                     "Checking system data.", "System check complete."}}));
}

// Two elevations just inside a thousand kilometres either way: their
// difference is a length no entry takes, which the offer once set and the
// validation then refused. The elevations are named, and the length kept.
TEST_F(CalculateChecks, AnElevationChangeNoLengthSpansIsNamedNotOffered) {
  TNetworkBuilder b(network);
  // The change is 999999.999 + 999999.999 = 1999999.998 m, nearly twice the limit of 1000000 m on
  // a length.
  const int tank = b.Node(TNodeType::Tank, 100, 100, 999999.999, "Summit");
  const int end = b.Node(TNodeType::EndPressure, 500, 100, -999999.999, "Abyss");
  network.GetPipe(b.Pipe(tank, end, 10.0)).SetName("Shaft");
  prompt.Expect(TMsgDlgType::mtWarning, kNoTablesWarning);
  // An information message rather than a confirmation, so there is no answer to script and nothing
  // the person could accept.
  prompt.Expect(TMsgDlgType::mtInformation,
                "Pipe 1, Shaft, Length (10.0000 m) is less than the change in elevation (1999999.9980 m) between the "
                "start and end nodes.\r\rThe pipe runs from Node 1, Summit, at 999999.9990 m to Node 2, Abyss, at "
                "-999999.9990 m: no pipe length below 1000000.0000 m spans that change in elevation, so the length "
                "is not changed. Please check the elevations of the two nodes.");
  const TCalculateChecksResult result = Run();
  // A pipe shorter than its change in elevation is reported but does not fail the checks, so the
  // run goes on to the end.
  EXPECT_TRUE(result.NetworkOk) << result.MessageString;
  EXPECT_EQ(network.GetPipe(1).Length_m, 10.0);
  EXPECT_EQ(log.Line(3), "Pipe 1: Length 10.000 m [not changed] is less than diff in start and end elevation.");
}

// A change in elevation a half-thousandth of a millimetre short of a
// thousand kilometres: a length of it would show, in metres to three
// decimals, as 1000000.000 m, a length the checks refuse. It is not offered;
// the elevations are named and the length is kept.
TEST_F(CalculateChecks, AnElevationChangeShownAsNoLengthTakesIsNamedNotOffered) {
  TNetworkBuilder b(network);
  // Twice 499999.99975 is 999999.9995 m, which is below the limit as a number but rounds to
  // 1000000.000 at three decimals.
  const int tank = b.Node(TNodeType::Tank, 100, 100, 499999.99975, "Summit");
  const int end = b.Node(TNodeType::EndPressure, 500, 100, -499999.99975, "Abyss");
  network.GetPipe(b.Pipe(tank, end, 300.0)).SetName("Shaft");
  // The case depends on how the length reads in the display unit, so the units are fixed to metres
  // here instead of relying on the defaults.
  network.ConfigOptions.UnitOfLength = unt_m;
  network.ConfigOptions.UnitOfElevation = unt_m;
  prompt.Expect(TMsgDlgType::mtWarning, kNoTablesWarning);
  prompt.Expect(TMsgDlgType::mtInformation,
                "Pipe 1, Shaft, Length (300.0000 m) is less than the change in elevation (999999.9995 m) between the "
                "start and end nodes.\r\rThe pipe runs from Node 1, Summit, at 499999.9998 m to Node 2, Abyss, at "
                "-499999.9998 m: a pipe length spanning that change in elevation would show as 1000000.000 m, a "
                "length no entry takes, so the length is not changed. Please check the elevations of the two nodes.");
  const TCalculateChecksResult result = Run();
  EXPECT_TRUE(result.NetworkOk) << result.MessageString;
  EXPECT_EQ(network.GetPipe(1).Length_m, 300.0);
  EXPECT_EQ(log.Line(3), "Pipe 1: Length 300.000 m [not changed] is less than diff in start and end elevation.");
}

// Just within: the offered length is one the checks take.
TEST_F(CalculateChecks, AnElevationChangeJustWithinTheLengthsIsOfferedAndTaken) {
  TNetworkBuilder b(network);
  // Twice 499999.999 is 999999.998 m, which stays below the limit even when it is shown to three
  // decimals.
  const int tank = b.Node(TNodeType::Tank, 100, 100, 499999.999, "Summit");
  const int end = b.Node(TNodeType::EndPressure, 500, 100, -499999.999, "Abyss");
  network.GetPipe(b.Pipe(tank, end, 10.0)).SetName("Shaft");
  prompt.Expect(TMsgDlgType::mtWarning, kNoTablesWarning);
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "(999999.9980 m)", TModalResult::mrYes);
  const TCalculateChecksResult result = Run();
  EXPECT_TRUE(result.NetworkOk) << result.MessageString;
  // An exact comparison works here: the change is 499999.999 doubled, and doubling a binary
  // floating-point number loses no digits.
  EXPECT_EQ(network.GetPipe(1).Length_m, 999999.998);
}

TEST_F(CalculateChecks, CancelStopsThePipeLengthQuestionsOnly) {
  TNetworkBuilder b(network);
  const int tank = b.Tank(100, 100);
  const int j2 = b.Joint(300, 100, 5.0);
  const int end = b.EndPressure(500, 100, 0, 9.0);
  b.Pipe(tank, j2, 2.0);
  b.Pipe(j2, end, 1.0);
  prompt.Expect(TMsgDlgType::mtWarning, kNoTablesWarning);
  // One question is scripted although both pipes are too short. After Cancel on pipe 1, pipe 2 is
  // not asked about, yet the run still ends well.
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "Pipe 1, ", TModalResult::mrCancel);
  EXPECT_TRUE(Run().NetworkOk);
  EXPECT_EQ(network.GetPipe(1).Length_m, 2.0);
  // No line on a changed or kept length precedes the summary, unlike after Yes or No. The summary
  // itself still comes: indexes 6 and 7, between its blank lines, leave room for both pipes.
  EXPECT_EQ(log.Line(3), " ");
  EXPECT_EQ(log.Line(4), "Some pipe lengths are less than the change in elevation between start and end of pipe:");
  EXPECT_EQ(log.Line(8), " ");
  EXPECT_EQ(log.Line(9), "Checking system data.");
}

TEST_F(CalculateChecks, AFailedValidationIsShownAndNamesItsItem) {
  const testing::TBrokenNetwork& broken = testing::BrokenNetworks().at(2);
  // The network is picked by its index in a shared list. If that list is reordered, this stops the
  // test with a clear reason instead of checking the wrong network.
  ASSERT_EQ(broken.Name, "zero_length_pipe");
  broken.Build(network);
  bool engineLines = false;
  TCalculateCheckHooks hooks;
  hooks.BeforeVolumeFlowNotices = [&] { engineLines = true; };
  prompt.Expect(TMsgDlgType::mtWarning, kNoTablesWarning);
  // A zero-length pipe is also very short.
  prompt.ExpectContaining(TMsgDlgType::mtInformation, "This system contains pipes with very short lengths");
  // The same text is shown to the person and returned in MessageString, so a caller that displays
  // the result again would show it twice.
  prompt.Expect(TMsgDlgType::mtInformation, broken.Message);
  const TCalculateChecksResult result = Run(hooks);
  EXPECT_FALSE(result.NetworkOk);
  EXPECT_EQ(result.MessageString, broken.Message);
  // The result names the item at fault by its id, and 0 means that there is none of that kind.
  // Here pipe 2 is named and no node.
  EXPECT_EQ(result.ZoomToPipeId, 2);
  EXPECT_EQ(result.ZoomToNodeId, 0);
  // A failed validation returns before the step for the engine's lines, so the log stops at
  // "Checking system data." and has no line for completion.
  EXPECT_FALSE(engineLines);
  EXPECT_EQ(log.Lines().back(), "Checking system data.");
}

TEST_F(CalculateChecks, ATurningPumpCurveLeftAloneStopsWithoutAMessage) {
  BuildValidLiquidLine(network);
  TPump& pump = *network.GetPipe(1).Pump;
  network.GetPipe(1).PumpCount = 1;
  pump.PumpType = TPumpType::PumpFixedSpeed;
  // The head falls by 5, 10 and then 5 m over equal steps of flow. The curve steepens and then
  // flattens again, so its bend changes direction, which is what the checks ask about.
  for (const auto& [flow_m3s, head_m] : {std::pair{0.0, 50.0}, {0.01, 45.0}, {0.02, 35.0}, {0.03, 30.0}}) {
    pump.AddPumpCurvePointFlowm3s(flow_m3s, head_m, 0, -1, 1000.0);
  }
  prompt.Expect(TMsgDlgType::mtWarning, kNoTablesWarning);
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "Where possible", TModalResult::mrNo);
  // This second question follows when the first is declined. Answering No here as well ends the
  // run.
  prompt.Expect(TMsgDlgType::mtConfirmation, "Do you want to continue, to try and solve the system?\r\r",
                TModalResult::mrNo);
  const TCalculateChecksResult result = Run();
  EXPECT_FALSE(result.NetworkOk);
  // The person chose to stop, so there is no message to show, but NetworkOk is false and the pipe
  // is still named. A caller must therefore not take an empty message for success.
  EXPECT_EQ(result.MessageString, "");
  EXPECT_EQ(result.ZoomToPipeId, 1);
}

// ---- With the shipped tables ----

class CalculateChecksWithTables : public CalculateChecks {
 protected:
  // Loads the tables and gives both pipes the same consistent 4 inch data. A test that changes one
  // value then knows that any question comes from that change.
  void SetUp() override {
    LoadShippedPipeTables(sizes);
    LoadShippedFittingsCatalogue(catalogue);
    BuildValidLiquidLine(network);
    MakeSteel4InchSch40(network.GetPipe(1));
    MakeSteel4InchSch40(network.GetPipe(2));
  }

  TFitting CatalogueFitting(const std::string& partType, int metricSize_mm) const {
    // The member hides the helper of the same name, so the call needs its namespace.
    return testing::CatalogueFitting(catalogue, partType, metricSize_mm);
  }
};

const std::string kPipeSizesQuestion =
    "The Outer Diameter and Wall Thickness of some pipes is not consistent with the Internal Diameter.\r\rUpdate the "
    "Outer Diameters, Wall Thicknesses & Nominal Sizes to make the pipe data consistent?\r(Recommended)";
const std::string kExpectedFittingSizesQuestion =
    "The network has fittings with nominal sizes that do not match the pipe's nominal size.\r\rDo you wish to "
    "automatically update the fitting sizes?\r";

TEST_F(CalculateChecksWithTables, RepairsPipeAndFittingSizesWhenAsked) {
  // The inner diameter stays at 102.26 mm, so an outer diameter of 200 mm no longer fits it with a
  // wall of 6.02 mm.
  network.GetPipe(2).OuterDiameter_m = 0.2;
  network.GetPipe(1).FittingSet.AddFitting(CatalogueFitting("Elb90", 80), 1, TFittingPosition::EntryFitting);
  prompt.Expect(TMsgDlgType::mtConfirmation, kPipeSizesQuestion, TModalResult::mrYes);
  prompt.Expect(TMsgDlgType::mtConfirmation, kExpectedFittingSizesQuestion, TModalResult::mrYes);
  EXPECT_TRUE(Run().NetworkOk);
  // The repair keeps the inner diameter and works outwards: 102.260 + 2 x 6.020 = 114.300 mm.
  // Pipes come before fittings, because a fitting is compared with the nominal size of its pipe,
  // which the first repair may change.
  EXPECT_EQ(log.Lines(), Joined({kHeading,
                                 {" ", "Update inconsistent pipe data", kBreak,
                                  "Pipe 2: ID=102.260 mm, updated Wall Thickness=6.020 mm, new OD=114.300 mm (100 mm)",
                                  " ", "Update Fitting Sizes to match nominal pipe sizes", kBreak,
                                  "Pipe 1 (100 mm) =>  Updated Fitting: .....Elb90 now 4\" (100 mm) was 3\" (80 mm)",
                                  " ", "Checking system data.", "System check complete."}}));
  EXPECT_EQ(network.GetPipe(1).NominalDiameterMetric, 100);
  EXPECT_EQ(network.GetPipe(1).FittingSet.GetFitting(1).MetricSize, 100);
}

TEST_F(CalculateChecksWithTables, NoLeavesTheSizesAndTheirNotes) {
  network.GetPipe(2).OuterDiameter_m = 0.2;
  network.GetPipe(1).FittingSet.AddFitting(CatalogueFitting("Elb90", 80), 1, TFittingPosition::EntryFitting);
  prompt.Expect(TMsgDlgType::mtConfirmation, kPipeSizesQuestion, TModalResult::mrNo);
  prompt.Expect(TMsgDlgType::mtConfirmation, kExpectedFittingSizesQuestion, TModalResult::mrNo);
  EXPECT_TRUE(Run().NetworkOk);
  // Declining the pipe repair still leaves a note in the log, so the results show that they rest
  // on inconsistent diameters.
  EXPECT_EQ(log.Line(4), "Note: Model contains some inconsistent outer diameter data");
  // Neither value has moved, so a refusal changes nothing in the network, and the mismatches do
  // not make the checks fail.
  EXPECT_EQ(network.GetPipe(2).OuterDiameter_m, 0.2);
  EXPECT_EQ(network.GetPipe(1).FittingSet.GetFitting(1).MetricSize, 80);
}

TEST_F(CalculateChecksWithTables, FittingsWithoutACatalogueSizeAreListedAndAnnounced) {
  TFitting widget;
  // The size of 50 mm differs from the pipe's 100 mm, which raises the question, but the catalogue
  // has no such part to replace it with, so even Yes cannot update it.
  widget.SetFittingData(50, 40, "Widget", "50 mm", "2\"", "Not in the catalogue", 2.0);
  network.GetPipe(2).FittingSet.AddFitting(widget, 1, TFittingPosition::EntryFitting);
  TFitting bespoke;
  // A metric size of 0 with "N/A" as its names marks a fitting without a nominal size. It is
  // reported as bespoke, not as a mismatch.
  bespoke.SetFittingData(0, 30, "SuCon", "N/A", "N/A", "Reducer", 0.5);
  network.GetPipe(1).FittingSet.AddFitting(bespoke, 1, TFittingPosition::ExitFitting);
  prompt.Expect(TMsgDlgType::mtConfirmation, kExpectedFittingSizesQuestion, TModalResult::mrYes);
  prompt.Expect(TMsgDlgType::mtInformation,
                "Not all fittings were updated to match the pipe sizes.\r\rThese will be listed in the Results Log. ");
  EXPECT_TRUE(Run().NetworkOk);
  const Lines& lines = log.Lines();
  // The log has two separate lists, first the fittings that could not be matched and then the
  // bespoke ones, which is why pipe 2 appears before pipe 1.
  EXPECT_EQ(lines[8], "Pipe 2, Size 100 mm: Fitting Size 2\" (50 mm): Widget(Not in the catalogue)");
  EXPECT_EQ(lines[16], "Pipe 1, Size 100 mm: contains 1 Bespoke Fittings (SuCon)");
}

}  // namespace
}  // namespace corvane
