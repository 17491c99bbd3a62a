// A pipe's bore and the orifice it carries, typed into the edit grid or set
// by a bulk update: a bore below the orifice the pipe uses in the
// calculation, or an orifice wider than its pipe or whose edge then reaches
// past the wall, is refused with the item dialogs' message, exactly where
// Calculate refuses the pair.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engineering/input_validation.h"
#include "network/orifice_pipe_rules.h"
#include "results/core/edit_grid_cell_session.h"
#include "results/core/edit_grid_rules.h"
#include "results/core/edit_grid_writes.h"
#include "support/broken_networks.h"

namespace corvane {
namespace {

// Tank T1 -> J2 -> end pressure E3 through pipes P1 and P2 of 100 mm bore;
// P1 carries a sharp-edged orifice of 50 mm, used in the calculation.
void BuildOrificeLine(TNetwork& network, TOrificeType edge, bool used) {
  testing::BuildValidLiquidLine(network);
  TPipe& pipe = network.GetPipe(1);
  testing::AddOrifice(pipe);
  pipe.ComponentPressureUseInCalc = used;
  TOrifice& orifice = pipe.ComponentPressure->Orifice;
  orifice.OrificeType = edge;
  orifice.r0_m = 0.01;
  orifice.BevelWidth_m = 0.01;
  orifice.BevelAngleDegrees = 45;
  network.ConfigOptions.UnitOfDiameter = unt_mm;
}

struct TPairCase {
  const char* Name;
  TOrificeType Edge;
  bool Used;
  int Sheet;
  int Col;
  const char* Typed;  // in mm
  bool Refused;
};

void PrintTo(const TPairCase& c, std::ostream* os) { *os << c.Name; }

class EditGridOrificePairTest : public ::testing::TestWithParam<TPairCase> {};

// The cell's judgement, its message, and Calculate on the pair the cell
// would leave agree.
TEST_P(EditGridOrificePairTest, IsRefusedWhereCalculateRefusesThePair) {
  const TPairCase& c = GetParam();
  TNetwork network;
  BuildOrificeLine(network, c.Edge, c.Used);
  EXPECT_EQ(EditGridCellCommit(network, c.Sheet, c.Col, 1, c.Typed),
            c.Refused ? TCellCommit::Refuse : TCellCommit::Keep);
  bool valid = true;
  const double typed = TextToReal(c.Typed, valid, false, false);
  ASSERT_TRUE(valid);
  const std::string refusal = EditGridRelationRefusal(network, c.Sheet, c.Col, 1, typed);
  EXPECT_EQ(refusal.empty(), !c.Refused) << refusal;
  TPipe& pipe = network.GetPipe(1);
  const bool orificeColumn = c.Sheet == SheetOrifices && c.Col == 5;
  if (orificeColumn) {
    TOrifice orifice = pipe.ComponentPressure->Orifice;
    orifice.D0_m = typed / 1000;
    EXPECT_EQ(refusal, OrificeInPipeRefusal(orifice, pipe.InnerDiameter_m));
  } else if (c.Used) {
    EXPECT_EQ(refusal,
              BoreAgainstOrificeRefusal(typed / 1000, pipe.ComponentPressure->Orifice, BoreEntryInUnit(unt_mm)))
        << "the pipe manager's rule, in the grid's unit";
  }
  // What Calculate makes of the pair, the orifice in use.
  (orificeColumn ? pipe.ComponentPressure->Orifice.D0_m : pipe.InnerDiameter_m) = typed / 1000;
  pipe.ComponentPressureUseInCalc = true;
  const std::string calculate = testing::RefusalBeforeSolve(network);
  if (c.Used || orificeColumn) {
    EXPECT_EQ(calculate.empty(), !c.Refused) << calculate;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridOrificePairTest,
    ::testing::Values(
        TPairCase{"BoreBelowTheOrifice", TOrificeType::OrificeSharpEdged, true, SheetPipes, 5, "49.999", true},
        TPairCase{"BoreOfTheOrifice", TOrificeType::OrificeSharpEdged, true, SheetPipes, 5, "50", false},
        TPairCase{"BoreWellBelowTheOrifice", TOrificeType::OrificeSharpEdged, true, SheetPipes, 5, "0.001", true},
        TPairCase{"WideBore", TOrificeType::OrificeSharpEdged, true, SheetPipes, 5, "400", false},
        TPairCase{"BoreTenThousandTimesTheOrifice", TOrificeType::OrificeSharpEdged, true, SheetPipes, 5, "500000",
                  false},
        TPairCase{"BoreTooWideForTheOrifice", TOrificeType::OrificeSharpEdged, true, SheetPipes, 5, "500000.001", true},
        TPairCase{"BoreOnTheOrificeSheet", TOrificeType::OrificeSharpEdged, true, SheetOrifices, 3, "20", true},
        TPairCase{"BoreOnAnotherSheet", TOrificeType::OrificeSharpEdged, true, SheetFCVs, 3, "20", true},
        TPairCase{"BoreBelowAnOrificeNotUsed", TOrificeType::OrificeSharpEdged, false, SheetPipes, 5, "20", false},
        TPairCase{"BoreInsideTheRounding", TOrificeType::OrificeRoundEdged, true, SheetPipes, 5, "60", true},
        TPairCase{"BoreOutsideTheRounding", TOrificeType::OrificeRoundEdged, true, SheetPipes, 5, "80", false},
        TPairCase{"BoreInsideTheBevel", TOrificeType::OrificeBevelEdged, true, SheetPipes, 5, "60", true},
        TPairCase{"BoreOutsideTheBevel", TOrificeType::OrificeBevelEdged, true, SheetPipes, 5, "80", false},
        TPairCase{"OrificeOfThePipe", TOrificeType::OrificeSharpEdged, true, SheetOrifices, 5, "100", false},
        TPairCase{"OrificeWiderThanThePipe", TOrificeType::OrificeSharpEdged, true, SheetOrifices, 5, "100.0001", true},
        TPairCase{"OrificeNotUsedWiderThanThePipe", TOrificeType::OrificeSharpEdged, false, SheetOrifices, 5, "150",
                  true},
        TPairCase{"RoundedOrificeReachingTheWall", TOrificeType::OrificeRoundEdged, true, SheetOrifices, 5, "90", true},
        TPairCase{"RoundedOrificeInsideTheWall", TOrificeType::OrificeRoundEdged, true, SheetOrifices, 5, "60", false},
        TPairCase{"RoundingTooLargeForTheOrifice", TOrificeType::OrificeRoundEdged, true, SheetOrifices, 5, "5", true}),
    [](const ::testing::TestParamInfo<TPairCase>& info) { return std::string(info.param.Name); });

// The messages, byte for byte: the pipe manager's and the orifice dialog's,
// in the grid's millimetres with its decimals.
TEST(EditGridOrificePair, SaysWhatTheItemDialogsSay) {
  TNetwork network;
  BuildOrificeLine(network, TOrificeType::OrificeSharpEdged, true);
  EXPECT_EQ(EditGridRelationRefusal(network, SheetPipes, 5, 1, 20),
            "The pipe's orifice is 50.000 mm across: the inside diameter cannot be less than the orifice "
            "diameter.\r\rPlease reset the inside diameter to 50.000 mm or more, or make the orifice smaller first.");
  EXPECT_EQ(EditGridRelationRefusal(network, SheetOrifices, 5, 1, 120),
            "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is 100.0000 "
            "mm: please reset the orifice diameter to 100.0000 mm or less.");
}

// Over a number's whole range, a value refused on its own is refused for
// that, never for what it relates to.
TEST(EditGridOrificePair, LeavesValuesNoEntryTakesToTheirOwnRule) {
  TNetwork network;
  BuildOrificeLine(network, TOrificeType::OrificeSharpEdged, true);
  const double values[] = {0, -1, 1e-300, 5e-324, 1e308, std::numeric_limits<double>::quiet_NaN()};
  for (const double value : values) {
    SCOPED_TRACE(value);
    EXPECT_EQ(EditGridRelationRefusal(network, SheetPipes, 5, 1, value), "");
    EXPECT_EQ(EditGridRelationRefusal(network, SheetOrifices, 5, 1, value), "");
    EXPECT_FALSE(EditGridValueTaken(network, SheetPipes, 5, 1, value));
    EXPECT_FALSE(EditGridValueTaken(network, SheetOrifices, 5, 1, value));
  }
}

// A bulk update holds every listed pipe to its orifice: nothing is written
// when one would break it, and the first such pipe is named.
TEST(EditGridOrificePair, ABulkUpdateHoldsEveryListedPipeToItsOrifice) {
  TNetwork network;
  BuildOrificeLine(network, TOrificeType::OrificeSharpEdged, true);
  EXPECT_FALSE(EditGridBulkUpdate(network, SheetPipes, 0, {2, 1}, "40"));
  EXPECT_EQ(network.GetPipe(1).InnerDiameter_m, 0.1);
  EXPECT_EQ(network.GetPipe(2).InnerDiameter_m, 0.1);
  EXPECT_EQ(EditGridBulkRelationRefusal(network, SheetPipes, 0, {2, 1}, "40"),
            "Pipe 1, P1:\r\r" + EditGridRelationRefusal(network, SheetPipes, 5, 1, 40));
  EXPECT_EQ(EditGridBulkRelationRefusal(network, SheetPipes, 0, {2, 1}, "60"), "");
  EXPECT_TRUE(EditGridBulkUpdate(network, SheetPipes, 0, {2, 1}, "60"));
  EXPECT_DOUBLE_EQ(network.GetPipe(1).InnerDiameter_m, 0.06);
  EXPECT_EQ(testing::RefusalBeforeSolve(network), "");
  // The orifice diameter of every listed orifice.
  EXPECT_FALSE(EditGridBulkUpdate(network, SheetOrifices, 1, {1}, "61"));
  EXPECT_EQ(network.GetPipe(1).ComponentPressure->Orifice.D0_m, 0.05);
  EXPECT_EQ(EditGridBulkRelationRefusal(network, SheetOrifices, 1, {1}, "61"),
            "Pipe 1, P1:\r\rThe orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside "
            "diameter is 60.0000 mm: please reset the orifice diameter to 60.0000 mm or less.");
  EXPECT_TRUE(EditGridBulkUpdate(network, SheetOrifices, 1, {1}, "60"));
  EXPECT_EQ(testing::RefusalBeforeSolve(network), "");
}

// An orifice left out of the calculation, wider than its pipe, goes back
// into it by "Used in Model" only once it fits: the cell puts its old text
// back with the orifice dialog's message, a bulk update writes nothing and
// names the pipe.
TEST(EditGridOrificePair, UsedInModelTakesOnlyAnOrificeThatFits) {
  TNetwork network;
  BuildOrificeLine(network, TOrificeType::OrificeSharpEdged, false);
  TPipe& pipe = network.GetPipe(1);
  pipe.InnerDiameter_m = 0.04;
  TPipeNominalSizeSet sizes{kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize};
  const std::string misfit =
      "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is 40.0000 mm: "
      "please reset the orifice diameter to 40.0000 mm or less.";
  const TCellEditResult typed = EditGridCellEdit(network, sizes, SheetOrifices, 7, 1, "y");
  EXPECT_EQ(typed.Outcome, TCellEditResult::TOutcome::Restore);
  EXPECT_EQ(typed.Refusal, misfit);
  EXPECT_FALSE(pipe.ComponentPressureUseInCalc);
  EXPECT_EQ(EditGridCellEdit(network, sizes, SheetOrifices, 7, 1, "n").Outcome, TCellEditResult::TOutcome::Written);
  const int used = UsedInModelEntry(SheetOrifices);
  EXPECT_FALSE(EditGridBulkUpdate(network, SheetOrifices, used, {1}, "Yes"));
  EXPECT_FALSE(pipe.ComponentPressureUseInCalc);
  EXPECT_EQ(EditGridBulkRelationRefusal(network, SheetOrifices, used, {1}, "Yes"), "Pipe 1, P1:\r\r" + misfit);
  EXPECT_EQ(EditGridBulkRelationRefusal(network, SheetOrifices, used, {1}, "No"), "");
  pipe.InnerDiameter_m = 0.05;
  EXPECT_EQ(EditGridBulkRelationRefusal(network, SheetOrifices, used, {1}, "Yes"), "");
  EXPECT_TRUE(EditGridBulkUpdate(network, SheetOrifices, used, {1}, "Yes"));
  EXPECT_TRUE(pipe.ComponentPressureUseInCalc);
  EXPECT_EQ(testing::RefusalBeforeSolve(network), "");
}

}  // namespace
}  // namespace corvane
