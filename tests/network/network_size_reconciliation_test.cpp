// Pipe and fitting sizes reconciled with the shipped pipe tables and fittings
// catalogue, and the placement checks of contraction and expansion fittings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engineering/fitting_set.h"
#include "items/pipe_nominal_size_set.h"
#include "network/network.h"
#include "shipped_tables.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::BuildValidLiquidLine;
using testing::kInch;
using testing::LoadShippedFittingsCatalogue;
using testing::LoadShippedPipeTables;
using testing::MakeSteel4InchSch40;
using testing::TNetworkBuilder;
using testing::TRecordingLog;
using testing::TScriptedPrompt;
using testing::TTempFolder;
using Lines = std::vector<std::string>;

// The rule of 123 dashes that the size reports in these tests print beside their headings. The
// logs are compared line for line, so its length matters.
const std::string kReconciliationBreak(123, '-');

// A shipped 4 inch pipe with its nominal size.
void MakeSteel4Inch(TPipe& pipe) {
  // The nominal size is held three times, as a number in mm and as a metric and an imperial label.
  // They are set together here so that a test can spoil one pipe and know that the other is
  // consistent: 102.26 mm bore + 2 x 6.02 mm wall = 114.3 mm outside.
  MakeSteel4InchSch40(pipe);
  pipe.NominalDiameterMetric = 100;
  pipe.SetNominalDiameterMetricString("100 mm");
  pipe.SetNominalDiameterImperialString("4\"");
}

// A bespoke fitting carries metric size 0 and "N/A" for both size labels. That sets it apart from
// the Widget used further down, which has a size but no catalogue entry and is still reported as
// mismatched.
TFitting Bespoke(const std::string& partType) {
  TFitting fitting;
  fitting.SetFittingData(0, 30, partType, "N/A", "N/A", "Bespoke " + partType, 0.5);
  return fitting;
}

// Gives each test freshly loaded tables and catalogue and a line whose pipes 1 and 2 are both
// consistent 4 inch pipes, so whatever a test finds comes from its own change. The leading :: is
// needed because corvane has a testing namespace of its own.
class SizeReconciliation : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadShippedPipeTables(sizes);
    LoadShippedFittingsCatalogue(catalogue);
    // The line has to be built before pipes 1 and 2 are turned into 4 inch pipes, since building
    // is what puts them in the network.
    BuildValidLiquidLine(network);
    MakeSteel4Inch(network.GetPipe(1));
    MakeSteel4Inch(network.GetPipe(2));
  }

  TFitting CatalogueFitting(const std::string& partType, int metricSize_mm) const {
    // The qualified name is required: an unqualified call would find this two-argument member
    // first and not compile.
    return testing::CatalogueFitting(catalogue, partType, metricSize_mm);
  }

  // Fittings are later read back by 1-based index in the order they were added, so the order of
  // these calls matters to the tests.
  void AddFitting(int pipeId, const TFitting& fitting, TFittingPosition position = TFittingPosition::EntryFitting) {
    network.GetPipe(pipeId).FittingSet.AddFitting(fitting, 1, position);
  }

  TPipeNominalSizeSet sizes{kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize};
  TFittingSet catalogue{kCatalogueFittingSetSize};
  TNetwork network;
  TRecordingLog log;
};

// ---- Pipe diameters ----

TEST_F(SizeReconciliation, ListsPipesWhoseWallAndOutsideDoNotFitTheBore) {
  // The bore and two walls make 102.26 + 2 x 6.02 = 114.3 mm, so an outside of 200 mm cannot fit.
  network.GetPipe(2).OuterDiameter_m = 0.2;
  bool ok = true;
  // With false as the last argument the check only sets the flag; the same call with true also
  // writes the report.
  network.CheckPipeSizesConsistent(ok, "", log, false);
  EXPECT_FALSE(ok);
  EXPECT_EQ(log.Count(), 0u);
  network.CheckPipeSizesConsistent(ok, "", log, true);
  EXPECT_FALSE(ok);
  EXPECT_EQ(log.Lines(), (Lines{" ", "Note: Model contains some inconsistent outer diameter data", kReconciliationBreak,
                                "Calculations use pipe internal diameters.",
                                "Some Outer Diameter and Wall Thickness values do not match with Internal Diameter.",
                                "Outer Diameter and pipe material are used to determine nominal pipe size.",
                                "Fitting sizes are checked against the nominal pipe size (which may not be correct).",
                                "Pipe 2: ID=102.260, Wall Thickness=6.020 => not consistent with OD=200.000"}));
  network.GetPipe(2).OuterDiameter_m = 4.5 * kInch;
  log.Clear();
  // The flag is still false from the call before, so this also shows that the check sets it to
  // true on success and does not merely lower it.
  network.CheckPipeSizesConsistent(ok, "", log, true);
  EXPECT_TRUE(ok);
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(SizeReconciliation, RepairsAPipeFromTheTableOfItsMaterial) {
  TPipe& pipe = network.GetPipe(2);
  // Everything but the bore is spoilt: even the false wall gives 102.26 + 2 x 1 = 104.26 mm, not
  // 200 mm. The repair treats the bore as the truth and takes wall, outside, weight and nominal
  // size from the table row it matches.
  pipe.WallThickness_m = 0.001;
  pipe.OuterDiameter_m = 0.2;
  pipe.WeightPerMetre_kg = 1;
  pipe.NominalDiameterMetric = 50;
  network.UpdatePipeWallThicknessAndOuterDiameters(sizes, "", log, true);
  EXPECT_EQ(log.Lines(), (Lines{" ", "Update inconsistent pipe data", kReconciliationBreak,
                                "Pipe 2: ID=102.260 mm, updated Wall Thickness=6.020 mm, new OD=114.300 mm (100 mm)"}));
  // The log rounds to three decimals, but the stored values must be the table's own, hence the
  // tight tolerance.
  EXPECT_NEAR(pipe.WallThickness_m, 0.237 * kInch, 1e-12);
  EXPECT_NEAR(pipe.OuterDiameter_m, 4.5 * kInch, 1e-12);
  // The table gives 10.80044 lb/ft for this size: 16.0728 kg/m.
  EXPECT_NEAR(pipe.WeightPerMetre_kg, 10.80044 * 0.45359237 / 0.3048, 0.01);
  EXPECT_EQ(pipe.NominalDiameterMetric, 100);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "100 mm");
  EXPECT_EQ(pipe.NominalDiameterImperialString, "4\"");
  // The consistent pipe is left alone.
  EXPECT_EQ(network.GetPipe(1).WeightPerMetre_kg, 0);
}

TEST_F(SizeReconciliation, WithoutATableSizeTheWallStaysAndTheOutsideFollows) {
  // The set has room for tables but none is loaded, so no lookup can succeed.
  TPipeNominalSizeSet empty(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  TPipe& pipe = network.GetPipe(1);
  pipe.WallThickness_m = 0.001;
  pipe.WeightPerMetre_kg = 12;
  // The unit changes the log only; the pipe's fields stay in metres. It also selects the nominal
  // label in brackets, 4" here and 100 mm in the test above.
  network.ConfigOptions.UnitOfDiameter = unt_inch;
  network.UpdatePipeWallThicknessAndOuterDiameters(empty, "", log, true);
  // The outside is rebuilt from the bore and the existing wall: 102.26 + 2 x 1 = 104.26 mm, which
  // is the 4.105 inch in the log. Weight and nominal size have no source to come from and keep
  // their values.
  EXPECT_NEAR(pipe.OuterDiameter_m, 4.026 * kInch + 0.002, 1e-12);
  EXPECT_EQ(pipe.WallThickness_m, 0.001);
  EXPECT_EQ(pipe.WeightPerMetre_kg, 12);
  EXPECT_EQ(pipe.NominalDiameterMetric, 100);
  EXPECT_EQ(log.Lines(),
            (Lines{" ", "Update inconsistent pipe data", kReconciliationBreak,
                   "Pipe 1: ID=4.026 inch, existing Wall Thickness=0.039 inch, updated OD=4.105 inch (4\")"}));
}

// A bore of 10 m is beyond every size of the pipe's material and schedule:
// no size's nominal size belongs to it (as the pipe manager's Save Pipe
// gives it none), so the wall stays, the outside follows and the nominal
// size is cleared, where the largest size's wall and nominal size were
// taken.
TEST_F(SizeReconciliation, ABoreBeyondEverySizeHasNoNominalSize) {
  TPipe& pipe = network.GetPipe(2);
  // The wall and outside still belong to a 4 inch pipe, so the new bore makes the pipe
  // inconsistent and the update takes it up.
  pipe.InnerDiameter_m = 10;
  // Guards the premise: if the tables held a size this large, the rest of the test would prove
  // nothing.
  ASSERT_TRUE(sizes.IsBoreBeyondEverySize(10, pipe.Material, pipe.ScheduleClass));
  network.UpdatePipeWallThicknessAndOuterDiameters(sizes, "", log, true);
  // The outside is 10000 + 2 x 6.02 = 10012.04 mm. No nominal size follows it in brackets, because
  // the label has been cleared.
  EXPECT_EQ(log.Lines(), (Lines{" ", "Update inconsistent pipe data", kReconciliationBreak,
                                "Pipe 2: ID=10000.000 mm, existing Wall Thickness=6.020 mm, updated OD=10012.040 mm"}));
  EXPECT_NEAR(pipe.WallThickness_m, 0.237 * kInch, 1e-12);
  EXPECT_NEAR(pipe.OuterDiameter_m, 10 + 2 * 0.237 * kInch, 1e-12);
  EXPECT_EQ(pipe.NominalDiameterMetric, 0);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "");
  EXPECT_EQ(pipe.NominalDiameterImperialString, "");
  // The same bore on the other pipe goes straight to the nominal size lookup, which must clear the
  // size too, not only the repair.
  TPipe& other = network.GetPipe(1);
  other.InnerDiameter_m = 10;
  TNetwork::SetNominalPipeSize(sizes, other);
  EXPECT_EQ(other.NominalDiameterMetric, 0);
  EXPECT_EQ(other.NominalDiameterMetricString, "");
  // A bore within the sizes is no such bore.
  EXPECT_FALSE(sizes.IsBoreBeyondEverySize(0.10226, pipe.Material, pipe.ScheduleClass));
}

TEST_F(SizeReconciliation, NominalSizesFollowTheBoreAndMaterial) {
  TPipe& pipe = network.GetPipe(1);
  // The bore is still that of a 4 inch pipe, so these 2 inch values are stale and must be
  // replaced.
  pipe.NominalDiameterMetric = 50;
  pipe.SetNominalDiameterMetricString("50 mm");
  pipe.SetNominalDiameterImperialString("2\"");
  // 3 inch schedule 40: 3.5 in outside, 0.216 in wall.
  network.GetPipe(2).InnerDiameter_m = (3.5 - 2 * 0.216) * kInch;
  // Pipe 2 keeps its 4 inch wall and outside, so its 80 mm has to follow from the bore: 3.068 in,
  // or 77.9 mm.
  network.UpdateNominalPipeSizes(sizes);
  EXPECT_EQ(pipe.NominalDiameterMetric, 100);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "100 mm");
  EXPECT_EQ(pipe.NominalDiameterImperialString, "4\"");
  EXPECT_EQ(network.GetPipe(2).NominalDiameterMetric, 80);
  EXPECT_EQ(network.GetPipe(2).NominalDiameterImperialString, "3\"");

  TPipe loose;
  loose.Clear();
  loose.SetNominalDiameterMetricString("kept");
  // A set without any tables leaves the label alone, whereas a bore too large for a table that was
  // read clears it. The two cases must stay distinct.
  TNetwork::SetNominalPipeSize(TPipeNominalSizeSet(0, 0), loose);
  EXPECT_EQ(loose.NominalDiameterMetricString, "kept");
}

// A load that left the pipe's own table out gives it no size of another
// table: it keeps its nominal size, while a pipe whose table was read gets
// its own.
TEST_F(SizeReconciliation, APipeWhoseOwnTableWasLeftOutKeepsItsNominalSize) {
  TTempFolder folder;
  const std::filesystem::path tables = folder.Path() / "PipeTables";
  // Without the recursive option this creates the target folder and copies the files directly
  // inside the source folder. The test then empties one table in the copy and leaves the shipped
  // data untouched.
  std::filesystem::copy(std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "PipeTables", tables);
  { std::ofstream(tables / "Steel_ANSI_Sch40.cvpi", std::ios::trunc); }
  TPipeNominalSizeSet partial(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  TScriptedPrompt prompt;
  // The emptied table must be named in a warning while the load goes on with the others. The
  // answer has to be queued before the load asks.
  prompt.ExpectContaining(TMsgDlgType::mtWarning, (tables / "Steel_ANSI_Sch40.cvpi").string());
  partial.LoadFromPipeDiameterSetData(tables, nullptr, prompt);

  TPipe& own = network.GetPipe(1);
  // The bore would suit a 100 mm pipe, so a lookup that fell back on another table would overwrite
  // this 50 mm and be noticed.
  own.NominalDiameterMetric = 50;
  own.SetNominalDiameterMetricString("50 mm");
  own.SetNominalDiameterImperialString("2\"");
  // 4 inch schedule 80: 4.5 in outside, 0.337 in wall.
  TPipe& read = network.GetPipe(2);
  read.SetScheduleClass("Sch 80");
  read.InnerDiameter_m = (4.5 - 2 * 0.337) * kInch;
  // Cleared first, so that the 100 mm expected below can only have been set by the update.
  read.NominalDiameterMetric = 0;
  read.SetNominalDiameterMetricString("");
  read.SetNominalDiameterImperialString("");
  network.UpdateNominalPipeSizes(partial);
  EXPECT_EQ(own.NominalDiameterMetric, 50);
  EXPECT_EQ(own.NominalDiameterMetricString, "50 mm");
  EXPECT_EQ(own.NominalDiameterImperialString, "2\"");
  EXPECT_EQ(read.NominalDiameterMetric, 100);
  EXPECT_EQ(read.NominalDiameterImperialString, "4\"");
  // With every table read, the same pipe takes its own size.
  network.UpdateNominalPipeSizes(sizes);
  EXPECT_EQ(own.NominalDiameterMetric, 100);
}

// ---- Fitting sizes ----

TEST_F(SizeReconciliation, ListsFittingsOfAnotherSizeButNotOnPipesWithBespokeFittings) {
  // Pipe 1 has one matching and one mismatched elbow, so only the 80 mm one is listed. The 50 mm
  // valve on pipe 2 is mismatched as well, but the bespoke fitting beside it takes the whole pipe
  // out of the check.
  AddFitting(1, CatalogueFitting("Elb90", 100));
  AddFitting(1, CatalogueFitting("Elb90", 80));
  AddFitting(2, CatalogueFitting("GateV", 50));
  AddFitting(2, Bespoke("SuCon"));
  bool ok = true;
  network.CheckFittingSizesConsistent(ok, "", log, false);
  EXPECT_FALSE(ok);
  EXPECT_EQ(log.Count(), 0u);
  network.CheckFittingSizesConsistent(ok, "", log, true);
  EXPECT_EQ(log.Lines(),
            (Lines{" ", "Remaining Inconsistent Fitting Sizes", kReconciliationBreak,
                   "Note: Mismatched fitting sizes only affect calculated loss through the fitting.",
                   "A mismatched smaller fitting would give a more conservative result with a higher fitting loss.",
                   "Pipe 1, Size 100 mm: Fitting Size 3\" (80 mm): Elb90(Elbow 90° standard, K = 30 fT)"}));
}

TEST_F(SizeReconciliation, SwapsFittingsForTheCatalogueSizeOfThePipe) {
  AddFitting(1, CatalogueFitting("Elb90", 80));
  AddFitting(1, CatalogueFitting("GateV", 150), TFittingPosition::ExitFitting);
  TFitting widget;
  // It has a size but no catalogue entry to swap it for, so the update leaves it at 50 mm without
  // a log line and the check afterwards still reports it.
  widget.SetFittingData(50, 40, "Widget", "50 mm", "2\"", "Not in the catalogue", 2.0);
  AddFitting(2, widget);
  network.ConfigOptions.UnitOfDiameter = unt_inch;
  network.UpdateFittingsToMatchPipeSizes(sizes, catalogue, "", log, true);
  EXPECT_EQ(log.Lines(), (Lines{" ", "Update Fitting Sizes to match nominal pipe sizes", kReconciliationBreak,
                                "Pipe 1 (4\") =>  Updated Fitting: .....Elb90 now 4\" (100 mm) was 3\" (80 mm)",
                                "Pipe 1 (4\") =>  Updated Fitting: .....GateV now 4\" (100 mm) was 6\" (150 mm)"}));
  const TFittingSet& fittings = network.GetPipe(1).FittingSet;
  EXPECT_EQ(fittings.GetFitting(1).MetricSize, 100);
  // A swap replaces the loss coefficient along with the size, while the fitting's place on the
  // pipe, tested next, is carried over.
  EXPECT_EQ(fittings.GetFitting(1).KValue, CatalogueFitting("Elb90", 100).KValue);
  EXPECT_EQ(fittings.GetFittingPosition(2), TFittingPosition::ExitFitting);
  EXPECT_EQ(network.GetPipe(2).FittingSet.GetFitting(1).MetricSize, 50);

  log.Clear();
  bool ok = true;
  network.CheckFittingSizesConsistent(ok, "", log, true);
  EXPECT_FALSE(ok);
  EXPECT_EQ(log.Lines().back(), "Pipe 2, Size 4\": Fitting Size 2\" (50 mm): Widget(Not in the catalogue)");
}

TEST_F(SizeReconciliation, FittingsAreNotUpdatedSilentlyWithoutTheLog) {
  AddFitting(1, CatalogueFitting("Elb90", 80));
  // The false turns off the log only: the elbow still goes from 80 to 100 mm.
  network.UpdateFittingsToMatchPipeSizes(sizes, catalogue, "", log, false);
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(network.GetPipe(1).FittingSet.GetFitting(1).MetricSize, 100);
}

TEST_F(SizeReconciliation, ReportsBespokeFittingsWithTheStandardOnesBeside) {
  AddFitting(1, Bespoke("SuCon"));
  AddFitting(1, Bespoke("GrEn"));
  AddFitting(2, CatalogueFitting("Elb90", 100));
  AddFitting(2, Bespoke("SuEn"));
  AddFitting(2, CatalogueFitting("GateV", 80));
  network.ReportBespokeFittings(log);
  // Standard fittings are counted whether or not they fit: the 100 mm elbow and the 80 mm valve on
  // pipe 2 make the 2.
  EXPECT_EQ(log.Lines(),
            (Lines{" ", "Note:", "Some pipes contain bespoke fittings.",
                   "Bespoke fittings cannot be automatically resized (e.g. 'Expansions' and 'Contractions')",
                   "Also any standard fittings on these pipes cannot be automatically resized.",
                   "User should ensure these fittings are sized correctly.", kReconciliationBreak,
                   "Pipe 1, Size 100 mm: contains 2 Bespoke Fittings (SuCon, GrEn)",
                   "Pipe 2, Size 100 mm: contains 1 Bespoke Fittings (SuEn) plus 2 Std Fittings"}));
  // The standard fittings of a pipe with a bespoke one are never resized.
  network.UpdateFittingsToMatchPipeSizes(sizes, catalogue, "", log, true);
  EXPECT_EQ(network.GetPipe(2).FittingSet.GetFitting(3).MetricSize, 80);
}

// ---- Contraction and expansion fittings ----

struct TPlacement {
  bool Ok = false;
  std::string Message;
};

// Pipes are numbered in the order they are built, and the checks are given a link number that
// matches the pipe number. The bores step down once, at J2, and stay equal at J3, which gives the
// tests both a valid and an invalid place for a contraction.
class SizeChangeFittings : public ::testing::Test {
 protected:
  // T1 -> P1 -> J2 -> P2 -> J3 -> P3 -> E4, bores 0.1, 0.08, 0.08.
  void SetUp() override {
    TNetworkBuilder b(network);
    const int tank = b.Tank(100, 100);
    const int j2 = b.Joint(300, 100);
    const int j3 = b.Joint(500, 100);
    const int end = b.EndPressure(700, 100);
    b.Pipe(tank, j2, 10, 0.1);
    b.Pipe(j2, j3, 10, 0.08);
    b.Pipe(j3, end, 10, 0.08);
  }

  void Add(int pipeId, const std::string& partType, TFittingPosition position) {
    network.GetPipe(pipeId).FittingSet.AddFitting(Bespoke(partType), 1, position);
  }
  TPlacement Contractions(int linkId) const {
    TPlacement p;
    network.CheckPipeFittingsContractionsOk(linkId, p.Ok, p.Message);
    return p;
  }
  TPlacement Expansions(int linkId) const {
    TPlacement p;
    network.CheckPipeFittingsExpansionsOk(linkId, p.Ok, p.Message);
    return p;
  }

  TNetwork network;
};

TEST_F(SizeChangeFittings, AContractionNeedsASmallerFollowingPipe) {
  Add(1, "SuCon", TFittingPosition::ExitFitting);
  EXPECT_TRUE(Contractions(1).Ok);
  // Each check looks at its own kind of fitting only, so a contraction does not trouble the
  // expansion check.
  EXPECT_TRUE(Expansions(1).Ok);
  // Pipes 2 and 3 both have a bore of 0.08 m, and equal is not smaller, so the contraction is
  // refused.
  Add(2, "GrCon", TFittingPosition::ExitFitting);
  const TPlacement p = Contractions(2);
  EXPECT_FALSE(p.Ok);
  EXPECT_EQ(p.Message, "Pipe 2: Contraction Fitting found and following Pipe 3 diameter does not reduce in size.");
  Add(3, "SuCon", TFittingPosition::ExitFitting);
  EXPECT_EQ(Contractions(3).Message, "Pipe 3: Contraction Fitting found but there is no pipe downstream.");
  // Pipe 1 passed above with the same fitting; a second pipe out of J2 leaves no single following
  // pipe to compare it with.
  TNetworkBuilder(network).Pipe(2, network.GetNodeLink(3).ToNodeId);  // J2 now has two out-flow pipes
  EXPECT_EQ(Contractions(1).Message, "Pipe 1: Contraction Fitting found but there are multiple pipes downstream.");
}

TEST_F(SizeChangeFittings, AContractionAtTheStartBelongsOnTheLargerPriorPipe) {
  Add(2, "SuCon", TFittingPosition::EntryFitting);
  const TPlacement p = Contractions(2);
  EXPECT_FALSE(p.Ok);
  // The following pipe is no smaller either; the later finding stands.
  EXPECT_EQ(p.Message,
            "Pipe 2: Contraction Fitting probably on wrong pipe (should be on the larger diameter prior "
            "Pipe 1).");
}

TEST_F(SizeChangeFittings, ExpansionsAreTheMirror) {
  // Widens the last pipe so that the bore grows from 0.08 to 0.15 m at J3, the one valid place for
  // an expansion.
  network.GetPipe(3).InnerDiameter_m = 0.15;
  Add(2, "SuEn", TFittingPosition::ExitFitting);
  EXPECT_TRUE(Expansions(2).Ok);
  Add(1, "GrEn", TFittingPosition::ExitFitting);
  EXPECT_EQ(Expansions(1).Message,
            "Pipe 1: Expansion Fitting found and following Pipe 2 diameter does not increase in size.");
  network.GetPipe(3).InnerDiameter_m = 0.05;
  Add(3, "SuEn", TFittingPosition::ExitFitting);
  EXPECT_EQ(Expansions(3).Message, "Pipe 3: Expansion Fitting found but there is no pipe downstream.");
  network.GetPipe(3).InnerDiameter_m = 0.15;
  // Pipe 3 still has the exit expansion with no pipe downstream, so two findings apply and the
  // message is that of the entry fitting.
  Add(3, "SuEn", TFittingPosition::EntryFitting);
  EXPECT_EQ(Expansions(3).Message,
            "Pipe 3: Expansion Fitting probably on wrong pipe (should be on the smaller diameter prior Pipe 2).");
  TNetworkBuilder(network).Pipe(2, network.GetNodeLink(3).ToNodeId);  // J2 now has two out-flow pipes
  EXPECT_EQ(Expansions(1).Message, "Pipe 1: Expansion Fitting found but there are multiple pipes downstream.");
}

TEST_F(SizeChangeFittings, ABoreThatIsNotANumberFails) {
  // Every ordering comparison with NaN is false. A check that failed only on "not smaller" written
  // as >= would let this bore through, so a fitting may pass only when the right ordering is shown
  // to hold.
  network.GetPipe(2).InnerDiameter_m = std::numeric_limits<double>::quiet_NaN();
  Add(1, "SuCon", TFittingPosition::ExitFitting);
  EXPECT_EQ(Contractions(1).Message,
            "Pipe 1: Contraction Fitting found and following Pipe 2 diameter does not reduce in size.");
  // The same for the comparison with the prior pipe: the unknown bore of pipe 2 cannot be shown to
  // fit an expansion at its start, so it is refused.
  Add(2, "SuEn", TFittingPosition::EntryFitting);
  EXPECT_EQ(Expansions(2).Message,
            "Pipe 2: Expansion Fitting probably on wrong pipe (should be on the smaller diameter prior Pipe 1).");
}

}  // namespace
}  // namespace corvane
