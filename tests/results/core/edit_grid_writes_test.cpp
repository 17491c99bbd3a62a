/*
 * Checks how the edit grid's texts reach the network. A text goes through EditGridCellEdit as it
 * is typed, which may write it at once, and through EditGridCellCommit when the cell is left,
 * which judges whether it may stay; EditGridBulkUpdate sets one value on a list of items under the
 * same limits. A snapshot taken before the edits puts the old values back, and the row texts are
 * read from the network again. The tests share a fixture that builds a small network afresh for
 * each of them, so no test depends on another.
 */
#include "results/core/edit_grid_writes.h"

#include <gtest/gtest.h>

#include "engineering/units.h"
#include "results/core/edit_grid_cell_session.h"
#include "results/core/edit_grid_rules.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using TOutcome = TCellEditResult::TOutcome;
using testing::TNetworkBuilder;

// A tank, a joint and an end pressure in a line, joined by two pipes. The cases that list pipes 1
// and 2 count on the order they are built in: 1 is pipe_, 50 long, and 2 is the one of 250.
class EditGridWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TNetworkBuilder build(network_);
    tank_ = build.Tank(1000, 1000, 0.5, 2);
    joint_ = build.Joint(2000, 1000, 5);
    end_ = build.EndPressure(3000, 1000, 1);
    pipe_ = build.Pipe(tank_, joint_, 50, 0.1);
    build.Pipe(joint_, end_, 250, 0.1);
    // With these units a typed number is stored as it stands, so the expected values need no
    // conversion.
    TConfigOptions& c = network_.ConfigOptions;
    c.UnitOfLength = unt_m;
    c.UnitOfDiameter = unt_m;
    c.UnitOfRoughness = unt_m;
    c.UnitOfElevation = unt_m;
    c.UnitOfLiquidLevel = unt_m;
    c.UnitOfSurfacePressure = unt_Bar_G;
    c.UnitOfFlow = unt_m3_sec;
    // Sets the perfect vacuum at -1.01325 bar g, the floor that the vacuum test expects.
    c.Atmosphere_bar_a = 1.01325;
  }
  // Stands for typing the text into a cell; what it writes goes straight into network_, where the
  // tests look for it.
  TCellEditResult Edit(int sheet, int col, int id, const std::string& text) {
    return EditGridCellEdit(network_, sizes_, sheet, col, id, text);
  }

  TNetwork network_;
  TPipeNominalSizeSet sizes_{kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize};
  int tank_ = 0;
  int joint_ = 0;
  int end_ = 0;
  int pipe_ = 0;
};

TEST_F(EditGridWritesTest, ADiameterUpdatesBothDiametersAndTheNominalSizeCell) {
  TPipe& pipe = network_.GetPipe(pipe_);
  // The outer diameter follows from the bore and this wall on both sides: 1.5 + 2 x 0.01 = 1.52.
  pipe.WallThickness_m = 0.01;
  const TCellEditResult r = Edit(SheetPipes, 5, pipe_, "1.5");
  EXPECT_EQ(r.Outcome, TOutcome::Written);
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, 1.5);
  EXPECT_DOUBLE_EQ(pipe.OuterDiameter_m, 1.52);
  // Cells lists the column and new text of the cells the grid must rewrite after the edit. Here
  // that is the nominal size in column 2, which goes with the diameters.
  ASSERT_EQ(r.Cells.size(), 1u);
  EXPECT_EQ(r.Cells[0].first, 2);
  EXPECT_EQ(r.Cells[0].second, pipe.getNominalDiameterString(unt_m));
}

TEST_F(EditGridWritesTest, AZeroDiameterOrLengthWaitsForTheCellToBeLeft) {
  TPipe& pipe = network_.GetPipe(pipe_);
  // The 0 of "0.75": nothing written while it is typed, refused when left.
  EXPECT_EQ(Edit(SheetPipes, 5, pipe_, "0").Outcome, TOutcome::Nothing);
  // A zero with its decimal point is still an unfinished number. The orifice sheet's column 3 is a
  // diameter too and gets the same treatment.
  EXPECT_EQ(Edit(SheetOrifices, 3, pipe_, "0.").Outcome, TOutcome::Nothing);
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, 0.1);
  EXPECT_EQ(EditGridCellCommit(network_, SheetPipes, 5, pipe_, "0"), TCellCommit::Refuse);
  EXPECT_EQ(EditGridCellCommit(network_, SheetOrifices, 3, pipe_, "0."), TCellCommit::Refuse);
  EXPECT_EQ(Edit(SheetPipes, 5, pipe_, "0.75").Outcome, TOutcome::Written);
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, 0.75);
  // The same value is judged again on leaving, so a text that was written while typed must also
  // pass the commit.
  EXPECT_EQ(EditGridCellCommit(network_, SheetPipes, 5, pipe_, "0.75"), TCellCommit::Keep);
  // The sheet lists open pipes, which the validation refuses at no length.
  const double length = pipe.Length_m;
  EXPECT_EQ(Edit(SheetPipes, 7, pipe_, "0").Outcome, TOutcome::Nothing);
  EXPECT_DOUBLE_EQ(pipe.Length_m, length);
  EXPECT_EQ(EditGridCellCommit(network_, SheetPipes, 7, pipe_, "0"), TCellCommit::Refuse);
  EXPECT_EQ(Edit(SheetPipes, 7, pipe_, "0.5").Outcome, TOutcome::Written);
  EXPECT_DOUBLE_EQ(pipe.Length_m, 0.5);
  EXPECT_EQ(EditGridCellCommit(network_, SheetPipes, 7, pipe_, "0.5"), TCellCommit::Keep);
  // A roughness of zero is one the checks take.
  EXPECT_EQ(Edit(SheetPipes, 6, pipe_, "0").Outcome, TOutcome::Written);
}

TEST_F(EditGridWritesTest, BelowAPerfectVacuumTheVacuumIsStored) {
  // -2 lies below the vacuum of -1.01325, so the edit counts as written but stores the vacuum and
  // sets the flag. The typed cell itself is in the list of cells to rewrite, since its text no
  // longer matches what is stored.
  const TCellEditResult r = Edit(SheetTanks, 5, tank_, "-2");
  EXPECT_EQ(r.Outcome, TOutcome::Written);
  EXPECT_TRUE(r.Vacuum);
  EXPECT_NEAR(network_.GetNode(tank_).Surface_Pressure_Bar_g, -1.01325, 1e-12);
  ASSERT_EQ(r.Cells.size(), 1u);
  EXPECT_EQ(r.Cells[0].first, 5);
  // The unit's default decimals.
  EXPECT_EQ(r.Cells[0].second, "-1.0133");
  // -0.5 lies above the vacuum and is stored as typed, without the flag.
  EXPECT_FALSE(Edit(SheetEndPressures, 4, end_, "-0.5").Vacuum);
  EXPECT_DOUBLE_EQ(network_.GetNode(end_).Surface_Pressure_Bar_g, -0.5);
}

struct TTypedCase {
  int sheet;
  int col;
  const char* text;
  TOutcome outcome;
};

class EditGridTypedTest : public EditGridWritesTest, public ::testing::WithParamInterface<TTypedCase> {};

TEST_P(EditGridTypedTest, JudgesTheText) {
  const TTypedCase& c = GetParam();
  // The id must be of the kind the sheet lists: a node of the right type for the three node
  // sheets, a pipe for the others.
  const int id = IsNodeSheet(c.sheet) ? (c.sheet == SheetTanks ? tank_ : c.sheet == SheetNodes ? joint_ : end_) : pipe_;
  EXPECT_EQ(Edit(c.sheet, c.col, id, c.text).Outcome, c.outcome) << c.text;
}

// A lone minus sign waits where negatives are taken and is invalid in the length column. A cell
// that cannot be edited gets its text back, yet on the curve pump sheet's column 5 a text that is
// no number is reported as invalid, while "1450" is only put back. An unknown yes or no word is
// put back too.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditGridTypedTest,
    ::testing::Values(
        TTypedCase{SheetNodes, 3, "-", TOutcome::Nothing}, TTypedCase{SheetNodes, 3, "-3", TOutcome::Written},
        TTypedCase{SheetPipes, 7, "-", TOutcome::Invalid}, TTypedCase{SheetPipes, 7, "abc", TOutcome::Invalid},
        TTypedCase{SheetPipes, 7, "", TOutcome::Nothing}, TTypedCase{SheetPipes, 2, "4 in", TOutcome::Restore},
        TTypedCase{SheetPipes, 0, "9", TOutcome::Restore}, TTypedCase{SheetTanks, 1, "x", TOutcome::Restore},
        TTypedCase{SheetTanks, 4, "-1", TOutcome::Invalid}, TTypedCase{SheetPumpsCurve, 5, "1450", TOutcome::Restore},
        TTypedCase{SheetPumpsCurve, 5, "fast", TOutcome::Invalid},
        TTypedCase{SheetOrifices, 5, "abc", TOutcome::Invalid}, TTypedCase{SheetFCVs, 7, "maybe", TOutcome::Restore}));

// Id 0 stands for a row that lists no item. Typing there is refused with an outcome of its own,
// while an empty text does nothing.
TEST_F(EditGridWritesTest, ARowWithoutAnItemCannotBeEdited) {
  EXPECT_EQ(Edit(SheetPipes, 7, 0, "5").Outcome, TOutcome::CannotEdit);
  EXPECT_EQ(Edit(SheetPipes, 7, 0, "").Outcome, TOutcome::Nothing);
}

TEST_F(EditGridWritesTest, UsedInModelRewritesItself) {
  TPipe& pipe = network_.GetPipe(pipe_);
  const TCellEditResult r = Edit(SheetFCVs, 7, pipe_, "n");
  // The typed "n" is taken as the whole word and the cell is rewritten to the full text, so column
  // 7 comes back in the list itself.
  EXPECT_EQ(r.Outcome, TOutcome::Written);
  EXPECT_FALSE(pipe.FlowControlUseInCalc);
  ASSERT_EQ(r.Cells.size(), 1u);
  EXPECT_EQ(r.Cells[0], (std::pair<int, std::string>{7, "No (Not In Use)"}));
  EXPECT_EQ(Edit(SheetPumpsCurve, 8, pipe_, "t").Cells[0].second, "Yes");
  EXPECT_TRUE(pipe.PumpUseInCalc);
}

// A name that is too long is shortened, not refused, and both ways of writing must cut at the same
// length. On the PRV sheet the name goes to the valve and not to the pipe.
TEST_F(EditGridWritesTest, NamesAreCutToTwentyCharacters) {
  const std::string name(25, 'N');
  EXPECT_EQ(Edit(SheetPipes, 1, pipe_, name).Outcome, TOutcome::Written);
  EXPECT_EQ(network_.GetPipe(pipe_).Name, std::string(20, 'N'));
  EXPECT_TRUE(EditGridBulkUpdate(network_, SheetPRVs, 0, {pipe_}, name));
  EXPECT_EQ(network_.GetPipe(pipe_).FlowControl.Name, std::string(20, 'N'));
}

TEST_F(EditGridWritesTest, BulkLengthRefusesZeroAndSetsEveryListedPipe) {
  // The length is entry 2 of the bulk update but column 7 of the grid. A refused value leaves the
  // listed pipes as they were, so pipe 1 keeps its 50.
  EXPECT_FALSE(EditGridBulkUpdate(network_, SheetPipes, 2, {1, 2}, "0"));
  EXPECT_DOUBLE_EQ(network_.GetPipe(1).Length_m, 50);
  EXPECT_TRUE(EditGridBulkUpdate(network_, SheetPipes, 2, {1, 2}, "12.5"));
  EXPECT_DOUBLE_EQ(network_.GetPipe(1).Length_m, 12.5);
  EXPECT_DOUBLE_EQ(network_.GetPipe(2).Length_m, 12.5);
}

TEST_F(EditGridWritesTest, BulkMultiplyDoublesTheThreeInFlowValues) {
  // The in-flow is held in three units side by side, and all three must be multiplied together or
  // they would no longer tell of the same flow. The out-flow stays at 0.5, and a factor of zero is
  // refused.
  TNode& node = network_.GetNode(joint_);
  node.JointSupply_m3s = 0.01;
  node.JointSupply_kgs = 10;
  node.JointSupply_SCMH = 3;
  node.JointDischarge_m3s = 0.5;
  EXPECT_TRUE(EditGridBulkUpdate(network_, SheetNodes, 3, {joint_}, "2"));
  EXPECT_DOUBLE_EQ(node.JointSupply_m3s, 0.02);
  EXPECT_DOUBLE_EQ(node.JointSupply_kgs, 20);
  EXPECT_DOUBLE_EQ(node.JointSupply_SCMH, 6);
  EXPECT_DOUBLE_EQ(node.JointDischarge_m3s, 0.5);
  EXPECT_FALSE(EditGridBulkUpdate(network_, SheetNodes, 3, {joint_}, "0"));
}

TEST_F(EditGridWritesTest, BulkUsedInModelAndElevationSigns) {
  TPipe& pipe = network_.GetPipe(pipe_);
  EXPECT_TRUE(EditGridBulkUpdate(network_, SheetFCVs, 3, {pipe_}, "n"));
  EXPECT_FALSE(pipe.FlowControlUseInCalc);
  EXPECT_FALSE(EditGridBulkUpdate(network_, SheetFCVs, 3, {pipe_}, "maybe"));
  // The refused word leaves the flag as the "n" before it set it.
  EXPECT_FALSE(pipe.FlowControlUseInCalc);
  // The sign rule depends on the sheet: an elevation of -3 is taken for a tank and a joint but
  // refused for an end pressure, whose elevation stays 0.
  EXPECT_TRUE(EditGridBulkUpdate(network_, SheetTanks, 0, {tank_}, "-3"));
  EXPECT_DOUBLE_EQ(network_.GetNode(tank_).Elevation_m, -3);
  EXPECT_TRUE(EditGridBulkUpdate(network_, SheetNodes, 0, {joint_}, "-3"));
  EXPECT_FALSE(EditGridBulkUpdate(network_, SheetEndPressures, 0, {end_}, "-3"));
  EXPECT_DOUBLE_EQ(network_.GetNode(end_).Elevation_m, 0);
}

// The text an editor is left with, judged once more.
struct TCommitCase {
  int sheet;
  int col;
  const char* text;
  TCellCommit commit;
};

class EditGridCommitTest : public EditGridWritesTest, public ::testing::WithParamInterface<TCommitCase> {};

TEST_P(EditGridCommitTest, JudgesTheLeftText) {
  const TCommitCase& c = GetParam();
  const int id = IsNodeSheet(c.sheet) ? (c.sheet == SheetTanks ? tank_ : c.sheet == SheetNodes ? joint_ : end_) : pipe_;
  EXPECT_EQ(EditGridCellCommit(network_, c.sheet, c.col, id, c.text), c.commit) << c.text;
}

// What may wait while it is typed must be settled here: the lone minus sign is now refused. An
// empty text brings the old length back, but is kept as a name and in the pump sheet's column 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditGridCommitTest,
    ::testing::Values(
        TCommitCase{SheetPipes, 7, "0", TCellCommit::Refuse}, TCommitCase{SheetPipes, 7, "", TCellCommit::Restore},
        TCommitCase{SheetPipes, 5, "0.000", TCellCommit::Refuse}, TCommitCase{SheetPipes, 5, "12", TCellCommit::Keep},
        TCommitCase{SheetFCVs, 3, "0", TCellCommit::Refuse}, TCommitCase{SheetNodes, 3, "-", TCellCommit::Refuse},
        TCommitCase{SheetNodes, 3, "-4", TCellCommit::Keep}, TCommitCase{SheetTanks, 4, "-1", TCellCommit::Refuse},
        TCommitCase{SheetPipes, 1, "", TCellCommit::Keep}, TCommitCase{SheetFCVs, 7, "n", TCellCommit::Keep},
        TCommitCase{SheetPumpsCurve, 5, "", TCellCommit::Keep}, TCommitCase{SheetPipes, 7, "5", TCellCommit::Keep}));

// What the checks before a solve refuse is refused when the cell is left:
// lengths, bores and roughness of 1000 km or more, lengths above zero below
// 0.001 mm, an open pipe's length, bores and coefficients not above zero,
// coefficients whose loss would overflow, whatever the column's unit.
struct TValueCase {
  int sheet;
  int col;
  TUnit unit;  // of the column's length, none for a plain number
  const char* text;
  TCellCommit commit;
};

class EditGridValueCommitTest : public EditGridWritesTest, public ::testing::WithParamInterface<TValueCase> {};

// A Cv typed with 200 decimals, 1e-200, whose loss would overflow; one of
// 1e-100, whose loss is a number.
const std::string kCvOf1e200Text = "0." + std::string(199, '0') + "1";
const std::string kCvOf1e100Text = "0." + std::string(99, '0') + "1";
// Variables at this level are set up from top to bottom, so the strings must stand above the
// pointers into them. They live as long as the program, which keeps the pointers good for the case
// table. The loss goes with one over Cv squared: 1e-200 would give 1e400, beyond a double, and
// 1e-100 gives 1e200.
const char* const kCvOf1e200 = kCvOf1e200Text.c_str();
const char* const kCvOf1e100 = kCvOf1e100Text.c_str();

TEST_P(EditGridValueCommitTest, RefusesWhatTheChecksRefuse) {
  const TValueCase& c = GetParam();
  TConfigOptions& o = network_.ConfigOptions;
  // Replaces the fixture's units, so that the limits are tried on the value in metres and not on
  // the typed number.
  o.UnitOfLength = o.UnitOfDiameter = o.UnitOfRoughness = c.unit;
  EXPECT_EQ(EditGridCellCommit(network_, c.sheet, c.col, pipe_, c.text), c.commit) << c.text;
}

// The limit is 1000000 m in any unit: 999.9 km is 999900 m and kept, 1000 km is refused, and
// 999999999 mm is 999999.999 m and kept. At the lower end 0.0000009 m is 0.0009 mm and refused,
// while 0.001 mm is just enough. Zero passes for a roughness and a fixed loss, but not for a
// length or a flow coefficient.
INSTANTIATE_TEST_SUITE_P(Values, EditGridValueCommitTest,
                         ::testing::Values(TValueCase{SheetPipes, 7, unt_m, "999999.999", TCellCommit::Keep},
                                           TValueCase{SheetPipes, 7, unt_m, "1000000", TCellCommit::Refuse},
                                           TValueCase{SheetPipes, 7, unt_km, "999.9", TCellCommit::Keep},
                                           TValueCase{SheetPipes, 7, unt_km, "1000", TCellCommit::Refuse},
                                           TValueCase{SheetPipes, 7, unt_m, "123456789012345678901234567890",
                                                      TCellCommit::Refuse},
                                           TValueCase{SheetPipes, 5, unt_m, "1000000", TCellCommit::Refuse},
                                           TValueCase{SheetPipes, 5, unt_mm, "999999999", TCellCommit::Keep},
                                           TValueCase{SheetPipes, 5, unt_mm, "1000000000", TCellCommit::Refuse},
                                           TValueCase{SheetPipes, 6, unt_m, "0", TCellCommit::Keep},
                                           TValueCase{SheetPipes, 6, unt_m, "1000000", TCellCommit::Refuse},
                                           TValueCase{SheetCvValues, 3, unt_m, "1000000", TCellCommit::Refuse},
                                           TValueCase{SheetCvValues, 5, unt_m, "0", TCellCommit::Refuse},
                                           TValueCase{SheetCvValues, 5, unt_m, "0.000", TCellCommit::Refuse},
                                           TValueCase{SheetCvValues, 5, unt_m, "0.5", TCellCommit::Keep},
                                           TValueCase{SheetCvValues, 5, unt_m, kCvOf1e200, TCellCommit::Refuse},
                                           TValueCase{SheetCvValues, 5, unt_m, kCvOf1e100, TCellCommit::Keep},
                                           TValueCase{SheetPipes, 7, unt_m, "0.0000009", TCellCommit::Refuse},
                                           TValueCase{SheetPipes, 7, unt_mm, "0.001", TCellCommit::Keep},
                                           TValueCase{SheetPipes, 7, unt_m, "0", TCellCommit::Refuse},
                                           TValueCase{SheetPipes, 7, unt_ft, "0.000", TCellCommit::Refuse},
                                           TValueCase{SheetKvValues, 5, unt_m, "0", TCellCommit::Refuse},
                                           TValueCase{SheetSprinklersKImperial, 5, unt_m, "0", TCellCommit::Refuse},
                                           TValueCase{SheetSprinklersKMetric, 5, unt_m, "0", TCellCommit::Refuse},
                                           TValueCase{SheetSprinklersKMetric, 5, unt_m, "80", TCellCommit::Keep},
                                           TValueCase{SheetOrifices, 5, unt_m, "0", TCellCommit::Refuse},
                                           TValueCase{SheetOrifices, 5, unt_mm, "25", TCellCommit::Keep},
                                           TValueCase{SheetFixedLosses, 5, unt_m, "0", TCellCommit::Keep},
                                           TValueCase{SheetFixedLosses, 5, unt_m, "-1", TCellCommit::Refuse},
                                           TValueCase{SheetPumpsFixedHead, 5, unt_m, "-1", TCellCommit::Refuse}));

TEST_F(EditGridWritesTest, BulkUpdatesRefuseWhatTheChecksRefuse) {
  EXPECT_FALSE(EditGridBulkUpdate(network_, SheetPipes, 0, {1, 2}, "1000000"));
  EXPECT_FALSE(EditGridBulkUpdate(network_, SheetPipes, 1, {1, 2}, "1000000"));
  EXPECT_FALSE(EditGridBulkUpdate(network_, SheetPipes, 2, {1, 2}, "1000000"));
  // The three refusals above must have left the first pipe's bore and length untouched.
  EXPECT_DOUBLE_EQ(network_.GetPipe(1).InnerDiameter_m, 0.1);
  EXPECT_DOUBLE_EQ(network_.GetPipe(1).Length_m, 50);
  EXPECT_TRUE(EditGridBulkUpdate(network_, SheetPipes, 2, {1, 2}, "999999"));
  EXPECT_DOUBLE_EQ(network_.GetPipe(2).Length_m, 999999);
  EXPECT_FALSE(EditGridBulkUpdate(network_, SheetOrifices, 1, {1}, "1000000"));
  EXPECT_FALSE(EditGridBulkUpdate(network_, SheetCvValues, 1, {1}, "0"));
}

// With no item there is no value to judge, so even a text that is no number is kept and the user
// is not held in the cell.
TEST_F(EditGridWritesTest, ARowWithoutAnItemIsKeptWhenLeft) {
  EXPECT_EQ(EditGridCellCommit(network_, SheetPipes, 7, 0, "x"), TCellCommit::Keep);
}

TEST_F(EditGridWritesTest, ASnapshotPutsBackWhatTheEditsWrote) {
  TPipe& pipe = network_.GetPipe(pipe_);
  pipe.WallThickness_m = 0.01;
  // Set by hand to match the bore and wall, 0.1 + 2 x 0.01, because the diameter edit below
  // changes it to 1.52 and the snapshot has to bring it back as well.
  pipe.OuterDiameter_m = 0.12;
  // The snapshot must be taken before the first edit; one restore then undoes the edits of several
  // columns.
  const TCellEditSnapshot pipeBefore = TakeCellEditSnapshot(network_, SheetPipes, pipe_);
  Edit(SheetPipes, 5, pipe_, "1.5");
  Edit(SheetPipes, 7, pipe_, "12");
  Edit(SheetPipes, 1, pipe_, "Renamed");
  RestoreCellEditSnapshot(network_, pipeBefore);
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, 0.1);
  EXPECT_DOUBLE_EQ(pipe.OuterDiameter_m, 0.12);
  EXPECT_DOUBLE_EQ(pipe.Length_m, 50);
  EXPECT_EQ(pipe.Name, "");

  const TCellEditSnapshot tankBefore = TakeCellEditSnapshot(network_, SheetTanks, tank_);
  // This edit stores the vacuum in place of -2, and the restore must still return to the 0.5 the
  // tank was built with.
  Edit(SheetTanks, 5, tank_, "-2");
  Edit(SheetTanks, 2, tank_, "Tank");
  RestoreCellEditSnapshot(network_, tankBefore);
  EXPECT_DOUBLE_EQ(network_.GetNode(tank_).Surface_Pressure_Bar_g, 0.5);
  EXPECT_EQ(network_.GetNode(tank_).Name, "");
}

TEST_F(EditGridWritesTest, TheRowTextsAreThoseOfAFillOfTheSheet) {
  // The edit comes first, so the 300.000 below shows that the row is read from the network as it
  // now stands.
  Edit(SheetPipes, 7, pipe_, "300");
  TStringGrid grid(9, 3);
  PopulateEditGridSheet(network_, SheetPipes, grid);
  const std::vector<std::string> row = EditGridRowTexts(network_, SheetPipes, pipe_);
  ASSERT_EQ(row.size(), 9u);
  EXPECT_EQ(row[0], std::to_string(pipe_));
  EXPECT_EQ(row[7], "300.000");
  // pipe_ stands in row 2 of the filled grid, and its cells must match the row texts column by
  // column, so that rewriting one row gives the same as filling the sheet again.
  for (int col = 0; col < 9; ++col) EXPECT_EQ(row[static_cast<std::size_t>(col)], grid.Cells(col, 2));
  // An id that no pipe has gives an empty list.
  EXPECT_TRUE(EditGridRowTexts(network_, SheetPipes, 999).empty());
}

}  // namespace
}  // namespace corvane
