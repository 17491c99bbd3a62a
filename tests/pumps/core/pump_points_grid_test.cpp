/*
 * Checks the path of a pump's points between the pump and the grid of texts the user edits:
 * filling the cells, checking them, reading them back and choosing how each cell is painted. Three
 * ways of counting meet here. Point 1 is cells[0] in the texts and row 2 in the check's results,
 * because the header is row 1. The columns are flow, head, efficiency and NPSHr, from 0 in the
 * code and from 1 in messages. ReadPumpGrid runs the check first and then converts the texts, so a
 * grid can pass the check and still be refused by the reader.
 */
#include "pumps/core/pump_points_grid.h"

#include <gtest/gtest.h>

#include <functional>

#include "engineering/number_format.h"
#include "items/pump_test_data.h"

namespace corvane::testing {
namespace {

using TRow = std::array<std::string, kPumpGridColumns>;

// Fills the grid from the top and leaves the remaining rows blank, which is how a grid with fewer
// points looks. The number of rows is not checked against the size of the grid, so callers must
// not pass more than it holds.
TPumpGridTexts Grid(std::initializer_list<TRow> rows) {
  TPumpGridTexts cells;
  std::size_t i = 0;
  for (const TRow& row : rows) cells[i++] = row;
  return cells;
}

struct TCheckCase {
  const char* name;
  TPumpGridTexts cells;
  bool valid;
  // Counted as a grid row with the header as row 1, so three points fill rows 2 to 4 and the first
  // blank row is 5. A 0 means that the case does not check it.
  int firstBlankRow;
  std::string message;
};

class PumpGridCheck : public ::testing::TestWithParam<TCheckCase> {};

TEST_P(PumpGridCheck, GivesTheFirstFailureAndTheFirstBlankRow) {
  // The check writes into the grid when it fills empty optional columns, and the parameter is
  // const, so it works on a copy.
  TPumpGridTexts cells = GetParam().cells;
  const TPumpGridCheck check = CheckPumpGrid(cells, true);
  EXPECT_EQ(check.Valid, GetParam().valid);
  EXPECT_EQ(check.errorMessage, GetParam().message);
  if (GetParam().firstBlankRow > 0) {
    EXPECT_EQ(check.firstBlankRow, GetParam().firstBlankRow);
  }
}

// The ending shared by the check's message for a cell and the reader's message for a row. What
// comes before it tells which of the two refused the grid.
const std::string kCheckEntries = "\r\rCheck your entries and adjust the values to valid numbers.";

// A full grid: flows 0, 10 up to 90 with heads 100, 95 down to 55, so flow rises and head falls as
// the check demands. The two optional columns stay blank. No blank row is left after the last
// point.
TPumpGridTexts TenRows() {
  TPumpGridTexts cells;
  for (int i = 0; i < kMaxPumpPoints; ++i) {
    cells[static_cast<std::size_t>(i)] = {std::to_string(i * 10), std::to_string(100 - i * 5), "", ""};
  }
  return cells;
}

// Where a grid breaks two rules the cases fix which message wins: the flow message stays over the
// efficiency one, and the NPSHr message replaces the head one. The head trend compares the last
// head with the second, so 48 against 48 fails although the first head is 50, and a second head of
// zero skips the comparison. An efficiency of exactly 100 passes and 100.01 does not. A
// half-filled efficiency column passes here, as refusing it is left to the reader.
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpGridCheck,
    ::testing::Values(
        TCheckCase{"ThreePointsNoEfficiency", Grid({{"0", "50", "", ""}, {"10", "48", "", ""}, {"20", "44", "", ""}}),
                   true, 5, ""},
        TCheckCase{"EfficiencyOnlyAtPointTwo",
                   Grid({{"0", "50", "0", "1"}, {"10", "48", "55", "2"}, {"20", "44", "", "3"}}), true, 5, ""},
        TCheckCase{"BlankRowBetween",
                   Grid({{"0", "50", "", ""}, {"10", "48", "", ""}, {"", "", "", ""}, {"30", "40", "", ""}}), false, 0,
                   kPumpGridBlankRowMessage},
        TCheckCase{"LetterInSecondHead", Grid({{"0", "50", "", ""}, {"10", "4x", "", ""}, {"20", "44", "", ""}}), false,
                   0, "Pump data for row 3 column 2 is not valid." + kCheckEntries},
        TCheckCase{"TwoPoints", Grid({{"0", "50", "", ""}, {"10", "48", "", ""}}), false, 4,
                   kPumpGridTooFewPointsMessage},
        TCheckCase{"TenRows", TenRows(), true, 12, ""},
        TCheckCase{"FlowNotIncreasing", Grid({{"0", "50", "", ""}, {"10", "48", "", ""}, {"10", "44", "", ""}}), false,
                   5,
                   "The flow points entered must always be increasing in value.\r\rPlease re-enter the flow value in "
                   "grid for point 3."},
        TCheckCase{"EfficiencyOfAHundredPercent",
                   Grid({{"0", "50", "0", ""}, {"10", "48", "100", ""}, {"20", "44", "80", ""}}), true, 5, ""},
        TCheckCase{"EfficiencyAboveAHundredPercent",
                   Grid({{"0", "50", "0", ""}, {"10", "48", "60", ""}, {"20", "44", "500", ""}}), false, 5,
                   "The efficiency points entered cannot be greater than 100%.\r\rPlease re-enter the efficiency "
                   "value in grid for point 3."},
        TCheckCase{"EfficiencyJustAboveAHundredPercent",
                   Grid({{"0", "50", "0", ""}, {"10", "48", "100.01", ""}, {"20", "44", "80", ""}}), false, 5,
                   "The efficiency points entered cannot be greater than 100%.\r\rPlease re-enter the efficiency "
                   "value in grid for point 2."},
        TCheckCase{"EfficiencyMessageKeepsTheFlowOne",
                   Grid({{"0", "50", "0", ""}, {"10", "48", "500", ""}, {"5", "44", "80", ""}}), false, 5,
                   "The flow points entered must always be increasing in value.\r\rPlease re-enter the flow value in "
                   "grid for point 3."},
        TCheckCase{"LastHeadEqualsSecond", Grid({{"0", "50", "", ""}, {"10", "48", "", ""}, {"20", "48", "", ""}}),
                   false, 5, kPumpGridHeadTrendMessage},
        TCheckCase{"SecondHeadZeroSkipsTrend", Grid({{"0", "50", "", ""}, {"10", "0", "", ""}, {"20", "48", "", ""}}),
                   true, 5, ""},
        TCheckCase{"NPSHrFalling", Grid({{"0", "50", "", "2"}, {"10", "48", "", "3"}, {"20", "44", "", "2.5"}}), false,
                   5, kPumpGridNPSHrTrendMessage},
        TCheckCase{"NPSHrMessageReplacesHead",
                   Grid({{"0", "50", "", "2"}, {"10", "48", "", "3"}, {"20", "49", "", "2.5"}}), false, 5,
                   kPumpGridNPSHrTrendMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// A column counts as empty when its cells are blank or "0", so the NPSHr column with a single "0"
// is filled just like the blank efficiency column.
TEST(PumpGridCheckRules, FillsEmptyOptionalColumnsWithZero) {
  TPumpGridTexts cells = Grid({{"0", "50", "", ""}, {"10", "48", "", "0"}, {"20", "44", "", ""}});
  EXPECT_TRUE(CheckPumpGrid(cells, true).Valid);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cells[static_cast<std::size_t>(i)][2], "0");
    EXPECT_EQ(cells[static_cast<std::size_t>(i)][3], "0");
  }
  // Filling stops with the last point. A "0" in this row would make it look like the start of a
  // fourth point.
  EXPECT_EQ(cells[3][2], "");
}

// One real value, here 55, marks the column as in use, so the gap at point 3 is kept for the
// reader to refuse. Filling it with zero would turn a forgotten entry into an efficiency of 0.
TEST(PumpGridCheckRules, APartlyFilledColumnStays) {
  TPumpGridTexts cells = Grid({{"0", "50", "0", ""}, {"10", "48", "55", ""}, {"20", "44", "", ""}});
  FillPumpGridOptionalColumns(cells);
  EXPECT_EQ(cells[2][2], "");
}

// The second argument tells whether the pump is of the fixed speed type. With false the same
// failure is reported, with the note put in front of it.
TEST(PumpGridCheckRules, OtherPumpTypesPutTheirNoteBeforeTheText) {
  TPumpGridTexts cells = Grid({{"0", "50", "", ""}});
  EXPECT_EQ(CheckPumpGrid(cells, false).errorMessage,
            std::string(kPumpGridNotFixedSpeedPrefix) + kPumpGridTooFewPointsMessage);
}

TEST(PumpGridCheckRules, CellsHoldingZeroCountAsEmpty) {
  EXPECT_TRUE(IsPumpGridEmpty(Grid({{"0", "", "0", ""}, {"0", "0", "0", "0"}})));
  // The comparison is on the text and not on its value: "0" counts as empty, but "0.0" is
  // something the user entered and makes the grid non-empty.
  EXPECT_FALSE(IsPumpGridEmpty(Grid({{"0", "", "0", ""}, {"", "0.0", "", ""}})));
}

// The grid holds three points and the pump had five, so the read must also shorten the list. The
// blank efficiency column is filled with zeros by the check, which is why point 3 ends with an
// efficiency of 0.
TEST(PumpGridRead, ReadsThePointsInTheDisplayUnits) {
  TPump pump = MakeFivePointPump();
  TPumpGridTexts cells = Grid({{"0", "60", "", ""}, {"36", "55", "", ""}, {"72", "40", "", ""}});
  const TPumpGridRead read = ReadPumpGrid(cells, pump, kWaterDensity, true);
  ASSERT_TRUE(read.Valid);
  EXPECT_EQ(pump.PumpPoints.PointsCount, 3);
  // 36 m³/hour divided by 3600 is 0.01 m³/s.
  EXPECT_DOUBLE_EQ(pump.PumpPoints.Points[2].Flow_m3s, 0.01);
  EXPECT_DOUBLE_EQ(pump.PumpPoints.Points[3].Head_mHd, 40);
  EXPECT_EQ(pump.PumpPoints.Points[3].EfficiencyPercent, 0);
}

TEST(PumpGridRead, StoresHeadsInMetresOfWaterWhenTheFlagSaysSo) {
  TPump pump = MakeFivePointPump();
  pump.PumpPoints.HeadDisplayUnit = unt_Bar_G;
  pump.PumpPoints.SetHead_Stored_mH2O = true;
  TPumpGridTexts cells = Grid({{"0", "5", "", ""}, {"36", "4", "", ""}, {"72", "3", "", ""}});
  ASSERT_TRUE(ReadPumpGrid(cells, pump, 850, true).Valid);
  // 1 bar is 10.1972 m of water whatever the pumped fluid.
  EXPECT_NEAR(pump.PumpPoints.Points[1].Head_mHd, 5 * 10.19716, 1e-3);
}

// Rows 1 and 2 read well and the blank efficiency in row 3 does not. The pump must not be left
// with the first two points replaced, so nothing may be stored until each row has been read.
TEST(PumpGridRead, ABadRowLeavesThePumpExactlyAsItWas) {
  TPump pump = MakeFivePointPump();
  const TPump before = pump;
  TPumpGridTexts cells = Grid({{"0", "50", "0", ""}, {"10", "48", "55", ""}, {"20", "44", "", ""}});
  const TPumpGridRead read = ReadPumpGrid(cells, pump, kWaterDensity, true);
  EXPECT_FALSE(read.Valid);
  // The check itself passes, which shows that the refusal comes from the reader.
  EXPECT_TRUE(read.Check.Valid);
  EXPECT_EQ(read.RowMessage, "Pump data for row 3 is not valid." + kCheckEntries);
  EXPECT_EQ(pump.PumpPoints, before.PumpPoints);
}

TEST(PumpGridRead, TheReaderNamesThePointWhereTheCheckNamesTheGridRow) {
  // A head the check lets through ("-" is a character of a number) but that
  // does not read.
  TPump pump = MakeFivePointPump();
  // The bad head belongs to point 2. The reader calls it row 2, where the check would call the
  // same cell row 3 because it counts the header.
  TPumpGridTexts cells = Grid({{"0", "50", "", ""}, {"10", "-", "", ""}, {"20", "44", "", ""}});
  const TPumpGridRead read = ReadPumpGrid(cells, pump, kWaterDensity, true);
  EXPECT_EQ(read.RowMessage, "Pump data for row 2 is not valid." + kCheckEntries);
}

TEST(PumpGridRead, TenRowsGiveTenPoints) {
  TPump pump;
  TPumpGridTexts cells = TenRows();
  const TPumpGridRead read = ReadPumpGrid(cells, pump, kWaterDensity, true);
  ASSERT_TRUE(read.Valid);
  // Ten points fill rows 2 to 11, so the first blank row is reported as 12, one past the end of
  // the grid. Code that uses this number as an index must allow for that.
  EXPECT_EQ(read.Check.firstBlankRow, 12);
  EXPECT_EQ(pump.PumpPoints.PointsCount, 10);
}

// The zeros in the flow and efficiency of point 1 are what the grid shows for a pump without
// points, so this grid counts as empty. The result is not valid, yet unlike a bad row it does
// change the pump: both the running and the base points are cleared.
TEST(PumpGridRead, AnEmptyGridClearsThePump) {
  TPump pump = MakeFivePointPump();
  TPumpGridTexts cells = Grid({{"0", "", "0", ""}});
  EXPECT_FALSE(ReadPumpGrid(cells, pump, kWaterDensity, true).Valid);
  EXPECT_EQ(pump.PumpPoints.PointsCount, 0);
  EXPECT_EQ(pump.BaseDataPumpPoints.PointsCount, 0);
}

// A grid filled from a pump and read back: the cells nobody typed into keep
// the pump's values bit for bit; a typed or changed cell, or a grid whose
// units or density changed since it was filled, reads from its text.
struct TShownCase {
  const char* name;
  // Runs after the grid was filled and before it is read back. It stands for what the user did in
  // between, so it may change the record of what was shown, the texts, the pump's units or the
  // density.
  std::function<void(TPumpGridShown&, TPumpGridTexts&, TPump&, double&)> change;
  bool headOfPoint3Kept;     // point 3's head bit for bit
  bool othersKept;           // every other value bit for bit
  double headOfPoint3Shown;  // point 3's head read, in the display unit (-1: as shown)
};

class PumpGridShownRead : public ::testing::TestWithParam<TShownCase> {};

TEST_P(PumpGridShownRead, KeepsOnlyWhatNobodyTypedInto) {
  // The texts are written with the program's separator, and one of them is read below with
  // std::stod, which expects a point here.
  SetDecimalSeparator('.');
  TPump pump = MakeFivePointPump();
  TPumpPoints& p = pump.PumpPoints;
  // The units and values are chosen so that the shown text cannot hold the stored value in full. A
  // cell that was wrongly read from its text would then differ in its last bits and fail the exact
  // comparison.
  p.FlowDisplayUnit = unt_gpm_USA;
  p.HeadDisplayUnit = unt_Psi_G;
  p.SetHead_Stored_mH2O = true;
  p.NPSHrDisplayUnit = unt_ft_hd_fluid;
  for (int i = 1; i <= 5; ++i) {
    // Point 1 is the shut-off point, whose flow and efficiency are zero. The other values keep
    // flow and NPSHr rising, head falling and efficiency below 100, so the grid passes the check.
    p.Points[i].Flow_m3s = i == 1 ? 0 : 0.0123456789 * i;
    p.Points[i].Head_mHd = 52.000000000001 - 3.3 * i;
    p.Points[i].EfficiencyPercent = i == 1 ? 0 : 66.6666666 + i;
    p.Points[i].NPSHr_mHd = 1.23456789 * i;
  }
  double density = 850;
  TPumpGridShown shown = PumpGridShownFromPump(pump, density);
  // A separate copy, so that shown.Texts still holds what was displayed and a changed cell can be
  // told from an untouched one.
  TPumpGridTexts cells = shown.Texts;
  const TPump before = pump;
  GetParam().change(shown, cells, pump, density);
  ASSERT_TRUE(ReadPumpGrid(cells, pump, density, true, &shown).Valid);
  ASSERT_EQ(pump.PumpPoints.PointsCount, 5);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    const TPumpCurvePoint& was = before.PumpPoints.Points[i];
    const TPumpCurvePoint& is = pump.PumpPoints.Points[i];
    if (GetParam().othersKept) {
      // Exact equality is meant here: a value that went through its text and back would be close
      // but not the same.
      EXPECT_EQ(is.Flow_m3s, was.Flow_m3s);
      EXPECT_EQ(is.EfficiencyPercent, was.EfficiencyPercent);
      EXPECT_EQ(is.NPSHr_mHd, was.NPSHr_mHd);
      if (i != 3) {
        EXPECT_EQ(is.Head_mHd, was.Head_mHd);
      }
    } else {
      // With another unit or density the cells are read from their texts, so flow and NPSHr come
      // back only as exactly as they were shown. The other heads are left out, since their old
      // numbers now stand for other pressures.
      EXPECT_NEAR(is.Flow_m3s, was.Flow_m3s, 1e-6);
      EXPECT_NEAR(is.NPSHr_mHd, was.NPSHr_mHd, 1e-3);
    }
  }
  const double head3 = pump.PumpPoints.Points[3].Head_mHd;
  // -1 means that the expected head is the number the grid showed for point 3, which is row 2 and
  // column 1 of the texts.
  const double typed = GetParam().headOfPoint3Shown < 0 ? std::stod(shown.Texts[2][1]) : GetParam().headOfPoint3Shown;
  if (GetParam().headOfPoint3Kept) {
    EXPECT_EQ(head3, before.PumpPoints.Points[3].Head_mHd);
  } else {
    // The head is stored in metres of water, so it is turned back into the unit and density in
    // force after the change before it is compared with the typed number.
    EXPECT_NEAR(PumpHeadToDisplay(head3, true, pump.PumpPoints.HeadDisplayUnit, density), typed, 1e-9);
  }
}

// Typing the same text again still gives up the stored value, because the cell was marked as
// typed. A cell whose text differs from the one shown is read from its text even without that
// mark. A changed unit or density makes the whole grid read from its texts. The 0 in the untouched
// case is not used, as its head is compared with the pump's own.
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpGridShownRead,
    ::testing::Values(TShownCase{"Untouched", [](TPumpGridShown&, TPumpGridTexts&, TPump&, double&) {}, true, true, 0},
                      TShownCase{"TypedAnotherHead",
                                 [](TPumpGridShown& shown, TPumpGridTexts& cells, TPump&, double&) {
                                   // Typed counts the point from 1 and the column from 0, so this
                                   // marks the same cell that the next line changes as
                                   // cells[2][1].
                                   shown.Typed(3, 1);
                                   cells[2][1] = "40.5";
                                 },
                                 false, true, 40.5},
                      TShownCase{"TypedTheSameText",
                                 [](TPumpGridShown& shown, TPumpGridTexts& cells, TPump&, double&) {
                                   shown.Typed(3, 1);
                                   cells[2][1] = shown.Texts[2][1];
                                 },
                                 false, true, -1},
                      TShownCase{"ChangedWithoutTyping",
                                 [](TPumpGridShown&, TPumpGridTexts& cells, TPump&, double&) { cells[2][1] = "41"; },
                                 false, true, 41},
                      TShownCase{"HeadUnitChanged",
                                 [](TPumpGridShown&, TPumpGridTexts& cells, TPump& pump, double&) {
                                   pump.PumpPoints.HeadDisplayUnit = unt_kPa_G;
                                   cells[2][1] = "414";
                                 },
                                 false, false, 414},
                      TShownCase{"DensityChanged",
                                 [](TPumpGridShown&, TPumpGridTexts& cells, TPump&, double& density) {
                                   density = 851;
                                   cells[2][1] = "60";
                                 },
                                 false, false, 60}),
    [](const ::testing::TestParamInfo<TShownCase>& info) { return std::string(info.param.name); });

TEST(PumpGridFromPump, ShowsThePointsInTheDisplayUnits) {
  SetDecimalSeparator('.');
  TPump pump = MakeFivePointPump();
  const TPumpGridTexts cells = PumpGridFromPump(pump, kWaterDensity);
  // The shut-off flow and efficiency are a bare "0", while the other values carry the fixed
  // decimals of their column.
  EXPECT_EQ(cells[0], (TRow{"0", "50.000", "0", "1.500"}));
  EXPECT_EQ(cells[4], (TRow{"144.0000", "27.000", "70.00", "5.000"}));
  EXPECT_EQ(cells[5], (TRow{"", "", "", ""}));
  // A pump without points still shows the two zeros of the shut-off point. IsPumpGridEmpty accepts
  // exactly this row as empty, so such a grid is not mistaken for a started one.
  EXPECT_EQ(PumpGridFromPump(TPump(), kWaterDensity)[0], (TRow{"0", "", "0", ""}));
}

// Reads without the record of what was shown, so each value goes through its rounded text. The
// points therefore agree within a tolerance and not bit for bit.
TEST(PumpGridFromPump, ReadsBackToTheSamePoints) {
  TPump pump = MakeFivePointPump();
  pump.PumpPoints.HeadDisplayUnit = unt_Psi_G;
  pump.PumpPoints.NPSHrDisplayUnit = unt_ft_hd_fluid;
  TPumpGridTexts cells = PumpGridFromPump(pump, 850);
  TPump read = pump;
  ASSERT_TRUE(ReadPumpGrid(cells, read, 850, true).Valid);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(read.PumpPoints.Points[i].Head_mHd, pump.PumpPoints.Points[i].Head_mHd, 0.01) << i;
    EXPECT_NEAR(read.PumpPoints.Points[i].NPSHr_mHd, pump.PumpPoints.Points[i].NPSHr_mHd, 1e-3) << i;
  }
}

// ---- Painting of the point cells ----

constexpr TColor kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0xC0C0C0, kLightGrey = 0xE0E0E0;

struct TLookCase {
  const char* name;
  // The row counts the header as row 1, so 2 is the shut-off point and 11 is point 10. The column
  // counts from 0.
  int row, column;
  TPumpType type;
  bool resultsMode, gridEnabled;
  TColor background, font;
  const char* text;  // the cell holds "55"
};

class PumpGridLook : public ::testing::TestWithParam<TLookCase> {};

// The cell is given "55" in each case, so an expected "0" shows that the look replaces the text
// and does not just colour it.
TEST_P(PumpGridLook, PaintsTheCellAsItsPumpTypeAndModeSay) {
  const TLookCase& c = GetParam();
  const TPumpGridCellLook look = PumpGridCellLook(c.row, c.column, "55", c.type, c.resultsMode, c.gridEnabled);
  EXPECT_EQ(look.Background, c.background);
  EXPECT_EQ(look.Font, c.font);
  EXPECT_EQ(look.Text, c.text);
}

constexpr auto kSpeed = TPumpType::PumpFixedSpeed;
constexpr auto kFlow = TPumpType::PumpFixedFlow;
constexpr auto kHead = TPumpType::PumpFixedHead;

// The font depends on the pump type and the mode as well as on the cell. For the fixed speed type
// it is black, except that in results mode the shut-off cells turn grey while the other points
// stay black. For fixed flow and fixed head it is grey throughout. On the grey shut-off cells a
// grey font has the colour of its background, so the text cannot be seen, while on light grey it
// still can. White marks a cell that takes edits.
INSTANTIATE_TEST_SUITE_P(Cells, PumpGridLook,
                         ::testing::Values(
                             // The shut-off point's flow and efficiency: grey, the flow always "0".
                             TLookCase{"ShutOffFlowSetSpeed", 2, 0, kSpeed, false, true, kGrey, kBlack, "0"},
                             TLookCase{"ShutOffEfficiencySetSpeed", 2, 2, kSpeed, false, true, kGrey, kBlack, "55"},
                             TLookCase{"ShutOffFlowLocked", 2, 0, kSpeed, false, false, kGrey, kBlack, "0"},
                             TLookCase{"ShutOffFlowSetFlow", 2, 0, kFlow, false, false, kGrey, kGrey, "0"},
                             TLookCase{"ShutOffEfficiencyResults", 2, 2, kSpeed, true, false, kGrey, kGrey, "55"},
                             // The shut-off head: white while the grid takes edits, else light grey.
                             TLookCase{"ShutOffHeadEditable", 2, 1, kSpeed, false, true, kWhite, kBlack, "55"},
                             TLookCase{"ShutOffHeadLocked", 2, 1, kSpeed, false, false, kLightGrey, kBlack, "55"},
                             TLookCase{"ShutOffHeadResults", 2, 1, kSpeed, true, false, kLightGrey, kGrey, "55"},
                             TLookCase{"ShutOffHeadSetHead", 2, 1, kHead, false, false, kLightGrey, kGrey, "55"},
                             TLookCase{"ShutOffNpshrSetSpeed", 2, 3, kSpeed, false, true, kWhite, kBlack, "55"},
                             // The other points.
                             TLookCase{"PointEditable", 5, 0, kSpeed, false, true, kWhite, kBlack, "55"},
                             TLookCase{"PointLocked", 11, 3, kSpeed, false, false, kLightGrey, kBlack, "55"},
                             TLookCase{"PointResults", 3, 1, kSpeed, true, false, kLightGrey, kBlack, "55"},
                             TLookCase{"PointSetFlow", 3, 0, kFlow, false, false, kLightGrey, kGrey, "55"},
                             TLookCase{"PointSetHead", 7, 2, kHead, false, false, kLightGrey, kGrey, "55"}),
                         [](const ::testing::TestParamInfo<TLookCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::testing
