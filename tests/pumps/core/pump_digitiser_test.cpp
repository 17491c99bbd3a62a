/*
 * Exercises the pump curve digitiser from the two clicks that set an axis, through point clicks,
 * grid edits and checks, to saving into a pump and loading back. One TDigitiser holds the axis
 * calibration, the points, their count and the current row, and each test builds its own. The
 * calibration has to be in place before points are added, because flow and head are worked out
 * from pixels through it. Points are numbered from 1 and run from left to right, and the first one
 * is held on the start of the X axis.
 */
#include "pumps/core/pump_digitiser.h"

#include <gtest/gtest.h>

#include <string>

#include "engineering/units.h"
#include "items/pump_test_data.h"

namespace corvane::testing {
namespace {

// An X axis from pixel 100 to 700 over 0 to 300 and a Y axis from pixel 500
// up to pixel 100 over 0 to 40.
TDigitiser Calibrated() {
  // Two pixels make 1 m³/h and ten pixels make 1 m of head. Image Y grows downwards, so head is
  // (500 - y) / 10: pixel 300 reads 20 m. The expected values in the tests below rest on these
  // scales.
  TDigitiser d;
  TImportedPumpSheet& a = d.Axes;
  a.xAxisMinImageX = 100, a.xAxisMinImageY = 500, a.xAxisMaxImageX = 700, a.xAxisMaxImageY = 500;
  a.yAxisMinImageX = 100, a.yAxisMinImageY = 500, a.yAxisMaxImageX = 100, a.yAxisMaxImageY = 100;
  a.xMin = 0, a.xMax = 300, a.yMin = 0, a.yMax = 40;
  a.xUnits = unt_m3_hour;
  a.yUnits = unt_m_hd_fluid;
  // An accepted axis leaves the mode at None, so the mode for point clicks is set here directly.
  d.ClickMode = TDigitiserClickMode::AddPoint;
  return d;
}

// Two clicks on one axis and the outcome of the second. The first click must return StartSet in
// every case, so it has no field.
struct AxisClickCase {
  bool xAxis;
  int x1, y1, x2, y2;
  TAxisClickOutcome outcome;
};
class DigitiserAxisClicks : public ::testing::TestWithParam<AxisClickCase> {};

TEST_P(DigitiserAxisClicks, AnAxisInTheWrongDirectionIsSelectedAgain) {
  const AxisClickCase& c = GetParam();
  TDigitiser d;
  StartAxisSelection(d, c.xAxis);
  EXPECT_EQ(DigitiserAxisClick(d, c.x1, c.y1), TAxisClickOutcome::StartSet);
  EXPECT_EQ(DigitiserAxisClick(d, c.x2, c.y2), c.outcome);
  const TImportedPumpSheet& a = d.Axes;
  if (c.outcome == TAxisClickOutcome::Refused) {
    // A refusal goes back to the start of the same axis, so both ends have to be clicked again.
    EXPECT_EQ(d.ClickMode, c.xAxis ? TDigitiserClickMode::XAxisStart : TDigitiserClickMode::YAxisStart);
    // The sum is zero when neither the end just clicked nor the start's other coordinate is left
    // behind from the refused attempt.
    EXPECT_EQ(c.xAxis ? a.xAxisMaxImageX + a.xAxisMinImageY : a.yAxisMaxImageY + a.yAxisMinImageX, 0);
  } else {
    EXPECT_EQ(d.ClickMode, TDigitiserClickMode::None);
    EXPECT_EQ(c.xAxis ? a.xAxisMaxImageX : a.yAxisMaxImageY, c.xAxis ? c.x2 : c.y2);
  }
}

// The refused X case ends straight above its start, with no step to the right, and the refused Y
// case ends level with its start. The accepted ones are 20 pixels askew, which shows that an axis
// need not be perfectly straight.
INSTANTIATE_TEST_SUITE_P(Axes, DigitiserAxisClicks,
                         ::testing::Values(AxisClickCase{true, 100, 500, 100, 200, TAxisClickOutcome::Refused},
                                           AxisClickCase{true, 100, 500, 700, 520, TAxisClickOutcome::Accepted},
                                           AxisClickCase{false, 100, 500, 700, 500, TAxisClickOutcome::Refused},
                                           AxisClickCase{false, 100, 500, 120, 100, TAxisClickOutcome::Accepted}));

// The missing maximum is reported before the missing unit: with a maximum of 0 and no unit, only
// the scale message comes back. An empty string means the axis is complete.
TEST(DigitiserAxes, MissingMaximumOrUnitIsSaid) {
  EXPECT_EQ(AxisSelectionMessage(true, 0, true), "Please specify X axis minimum and maximum scale values.\r");
  EXPECT_EQ(AxisSelectionMessage(false, 0, false), "Please specify Y axis minimum and maximum scale values.\r");
  EXPECT_EQ(AxisSelectionMessage(true, 10, false),
            "Please select the units for the X axis scale from the drop down list.\r");
  EXPECT_EQ(AxisSelectionMessage(false, 10, false),
            "Please select the units for the Y axis scale from the drop down list.\r");
  EXPECT_EQ(AxisSelectionMessage(false, 10, true), "");
}

// The click at X 380 would read 140 m³/h, but the first point is put at zero flow: its X becomes
// 100 while its Y stays 300. The Y axis, set to 90 here, is moved to 100 as well, so that both
// axes start at the same X.
TEST(DigitiserPoints, TheFirstClickLiesOnTheXAxisStart) {
  TDigitiser d = Calibrated();
  d.Axes.yAxisMinImageX = d.Axes.yAxisMaxImageX = 90;
  ASSERT_TRUE(DigitiserAddPoint(d, 380, 300).Added);
  EXPECT_EQ(d.Point(1).X, 100);
  EXPECT_EQ(d.Point(1).Y, 300);
  EXPECT_EQ(d.Axes.yAxisMinImageX, 100);
  EXPECT_EQ(d.Axes.yAxisMaxImageX, 100);
  EXPECT_DOUBLE_EQ(d.Flow(1), 0);
  EXPECT_DOUBLE_EQ(d.Head(1), 20);
}

TEST(DigitiserPoints, APointLeftOfAnotherIsSortedBeforeItAndStaysCurrent) {
  TDigitiser d = Calibrated();
  ASSERT_TRUE(DigitiserAddPoint(d, 100, 150).Added);
  ASSERT_TRUE(DigitiserAddPoint(d, 500, 300).Added);
  ASSERT_TRUE(DigitiserAddPoint(d, 300, 200).Added);
  // The click at 300 came last but takes row 2, pushing 500 to row 3. Current has to follow the
  // new point and not the end of the list, or the values entered next would go to the wrong row.
  EXPECT_EQ(d.Current, 2);
  EXPECT_EQ(d.Point(2).X, 300);
  EXPECT_EQ(d.Point(3).X, 500);
  // The prompt fills the current row.
  ASSERT_TRUE(EditDigitisedCell(d, d.Current, 1, TDigitiserDataType::Effic, "55"));
  EXPECT_EQ(d.Point(2).EfficiencyPercent, 55);
  EXPECT_EQ(d.Point(3).EfficiencyPercent, 0);
}

TEST(DigitiserPoints, APointOutsideTheAxesIsDropped) {
  TDigitiser d = Calibrated();
  ASSERT_TRUE(DigitiserAddPoint(d, 100, 150).Added);
  const TPointClickResult r = DigitiserAddPoint(d, 750, 300);
  EXPECT_FALSE(r.Added);
  EXPECT_EQ(r.Message, "Point is outside of defined X and Y Axis range and cannot be included.\r");
  EXPECT_EQ(d.Count, 1);
}

// The eleventh click lies inside the axes, so only the limit of ten can refuse it. Unlike a point
// outside the axes, it gives no message.
TEST(DigitiserPoints, AnEleventhClickIsRefused) {
  TDigitiser d = Calibrated();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(DigitiserAddPoint(d, 100 + 50 * i, 200 + 10 * i).Added);
  const TPointClickResult r = DigitiserAddPoint(d, 650, 400);
  EXPECT_FALSE(r.Added);
  EXPECT_TRUE(r.Message.empty());
  EXPECT_EQ(d.Count, 10);
}

TEST(DigitiserPoints, DeletingAnEarlierPointMovesTheCurrentOneUp) {
  TDigitiser d = Calibrated();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(DigitiserAddPoint(d, 100 + 100 * i, 200 + 20 * i).Added);
  d.Current = 4;
  // Copied before the deletion, because the rows after the deleted one move up.
  const TDigitisedPoint fourth = d.Point(4);
  DeleteDigitisedPoint(d, 3);
  EXPECT_EQ(d.Count, 4);
  EXPECT_EQ(d.Current, 3);
  EXPECT_EQ(d.Point(3), fourth);
}

// The row and column say which cell is edited, while x, y and efficiency are always those expected
// of point 2, even when the edit aims at another row.
struct CellCase {
  int row, column;
  TDigitiserDataType type;
  std::string text;
  bool accepted;
  int x, y;
  double efficiency;
};
class DigitiserGridEdits : public ::testing::TestWithParam<CellCase> {};

TEST_P(DigitiserGridEdits, ValuesAreHeldWithinTheirRanges) {
  const CellCase& c = GetParam();
  TDigitiser d = Calibrated();
  ASSERT_TRUE(DigitiserAddPoint(d, 100, 150).Added);
  ASSERT_TRUE(DigitiserAddPoint(d, 400, 300).Added);
  EXPECT_EQ(EditDigitisedCell(d, c.row, c.column, c.type, c.text), c.accepted);
  EXPECT_EQ(d.Point(2).X, c.x);
  EXPECT_EQ(d.Point(2).Y, c.y);
  EXPECT_EQ(d.Point(2).EfficiencyPercent, c.efficiency);
}

// Numbers too large are cut to the limit and still accepted: efficiency 120 becomes 100, flow 450
// becomes 300 at pixel 700, and head 50 becomes 40 at pixel 100. Within range, flow 75 gives 100 +
// 75 * 2 = 250 and head 10 gives 500 - 10 * 10 = 400. Refused are the flow of the first point,
// which stays on the axis, a row past the two points, a negative number and text that is no
// number.
INSTANTIATE_TEST_SUITE_P(Grid, DigitiserGridEdits,
                         ::testing::Values(CellCase{2, 1, TDigitiserDataType::Effic, "120", true, 400, 300, 100},
                                           CellCase{2, 0, TDigitiserDataType::Head, "450", true, 700, 300, 0},
                                           CellCase{2, 0, TDigitiserDataType::Head, "75", true, 250, 300, 0},
                                           CellCase{2, 1, TDigitiserDataType::Head, "50", true, 400, 100, 0},
                                           CellCase{2, 1, TDigitiserDataType::Head, "10", true, 400, 400, 0},
                                           CellCase{1, 0, TDigitiserDataType::Head, "10", false, 400, 300, 0},
                                           CellCase{3, 1, TDigitiserDataType::Effic, "10", false, 400, 300, 0},
                                           CellCase{2, 1, TDigitiserDataType::Effic, "-3", false, 400, 300, 0},
                                           CellCase{2, 1, TDigitiserDataType::Effic, "abc", false, 400, 300, 0}));

// NPSHr of points 2 to 4, the row being checked, and the answer: -1 when the point before is
// higher, 1 when the point after is lower, 0 when there is nothing to ask.
struct NPSHrCase {
  double second, third, fourth;
  int current;
  int question;
};
class DigitiserNPSHrOrder : public ::testing::TestWithParam<NPSHrCase> {};

TEST_P(DigitiserNPSHrOrder, AsksOnlyBeyondOneThousandthOut) {
  const NPSHrCase& c = GetParam();
  TDigitiser d = Calibrated();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(DigitiserAddPoint(d, 100 + 100 * i, 200 + 20 * i).Added);
  d.Point(2).NPSHr_mHd = c.second;
  d.Point(3).NPSHr_mHd = c.third;
  d.Point(4).NPSHr_mHd = c.fourth;
  EXPECT_EQ(NPSHrOrderQuestion(d, c.current), c.question);
}

// A difference of 0.001 either way is let through. Row 2 gives 0 although its 5.0 is well above
// the 1.0 that follows, and row 4, the last, is compared with the row before it.
INSTANTIATE_TEST_SUITE_P(NPSHr, DigitiserNPSHrOrder,
                         ::testing::Values(NPSHrCase{2.0, 1.0, 3.0, 3, -1}, NPSHrCase{1.001, 1.0, 3.0, 3, 0},
                                           NPSHrCase{1.0, 2.0, 1.0, 3, 1}, NPSHrCase{1.0, 1.001, 1.0, 3, 0},
                                           NPSHrCase{5.0, 1.0, 3.0, 2, 0}, NPSHrCase{1.0, 1.0, 0.5, 4, -1}));

TEST(DigitiserPointsCheck, APointBeyondARecalibratedAxisIsFound) {
  TDigitiser d = Calibrated();
  ASSERT_TRUE(DigitiserAddPoint(d, 100, 150).Added);
  ASSERT_TRUE(DigitiserAddPoint(d, 650, 300).Added);
  // The axis now ends at 600, left of the point at 650.
  d.Axes.xAxisMaxImageX = 600;
  EXPECT_EQ(CheckDigitisedPoints(d).Check, TPointsCheck::OutsideX);
  d.Axes.xAxisMaxImageX = 700;
  // A first point off the axis start is not an error: the check itself moves it back to 100 and
  // reports that it did, so the call can change the digitiser.
  d.Point(1).X = 120;
  const TPointsCheckResult moved = CheckDigitisedPoints(d);
  EXPECT_EQ(moved.Check, TPointsCheck::Inside);
  EXPECT_TRUE(moved.FirstPointMoved);
  EXPECT_EQ(d.Point(1).X, 100);
  // The top of the Y axis drops to pixel 200, which leaves the first point, at 150, above it.
  d.Axes.yAxisMaxImageY = 200;
  EXPECT_EQ(CheckDigitisedPoints(d).Check, TPointsCheck::OutsideY);
}

TPicture SheetPicture() {
  TPicture p;
  p.Kind = TPictureKind::Bitmap;
  p.Bytes = {1, 2, 3};
  p.Width = 800, p.Height = 600;
  return p;
}

struct SaveCase {
  TUnit yUnit;
  TUnit stored;
  bool flag;
};
class DigitiserSaveHeads : public ::testing::TestWithParam<SaveCase> {};

// Point 2 at pixel (400, 300) reads 150 m³/h and 20 in the Y unit. A head in psi is stored in
// metres of water with the flag set, while one in feet or metres of fluid is stored in metres of
// fluid with the flag clear. The density of 850 also gives the mass flow, 150 / 3600 * 850, about
// 35.4 kg/s.
TEST_P(DigitiserSaveHeads, StoreInWaterOnlyForPressureUnits) {
  const SaveCase& c = GetParam();
  TDigitiser d = Calibrated();
  d.Axes.yUnits = c.yUnit;
  d.Density_kg_m3 = 850;
  ASSERT_TRUE(DigitiserAddPoint(d, 100, 150).Added);
  ASSERT_TRUE(DigitiserAddPoint(d, 400, 300).Added);
  TPump pump = MakeFivePointPump();
  SaveDigitisedPointsIntoPump(d, pump, 1450, 0.25, true, SheetPicture());
  EXPECT_EQ(pump.PumpPoints.SetHead_Stored_mH2O, c.flag);
  EXPECT_NEAR(pump.PumpPoints.Points[2].Head_mHd, ConvertGaugePressureUnit(c.yUnit, c.stored, 20, 850), 1e-9);
  EXPECT_NEAR(pump.PumpPoints.Points[2].Flow_m3s, 150.0 / 3600, 1e-12);
  EXPECT_NEAR(pump.PumpPoints.Points[2].Flow_kgs, 150.0 / 3600 * 850, 1e-9);
  EXPECT_EQ(pump.PumpPoints.PointsCount, 2);
  EXPECT_EQ(pump.BaseDataPumpPoints.PointsCount, 2);
  EXPECT_EQ(pump.PumpPoints.HeadDisplayUnit, c.yUnit);
  EXPECT_EQ(pump.PumpPoints.FlowDisplayUnit, unt_m3_hour);
  EXPECT_EQ(pump.ImportedPumpSheet.Points[2], (TPoint{400, 300}));
  EXPECT_EQ(pump.ImportedPumpSheet.pointsCount, 2);
  EXPECT_TRUE(pump.ImportedPumpSheet.Imported);
  EXPECT_EQ(pump.Speed_rpm, 1450);
  EXPECT_EQ(pump.BaseDataSpeed_rpm, 1450);
  EXPECT_TRUE(pump.PumpGraphOptions.ShowImportedPumpSheet);
}

INSTANTIATE_TEST_SUITE_P(Save, DigitiserSaveHeads,
                         ::testing::Values(SaveCase{unt_Psi_G, unt_m_H2O, true},
                                           SaveCase{unt_ft_hd_fluid, unt_m_hd_fluid, false},
                                           SaveCase{unt_m_hd_fluid, unt_m_hd_fluid, false}));

// Saving with nothing digitised still sets both counts to 0, whatever points the pump held before.
TEST(DigitiserSave, NoPointGivesNoCurvePoint) {
  TDigitiser d = Calibrated();
  TPump pump = MakeFivePointPump();
  SaveDigitisedPointsIntoPump(d, pump, 1450, 0.25, true, SheetPicture());
  EXPECT_EQ(pump.PumpPoints.PointsCount, 0);
  EXPECT_EQ(pump.ImportedPumpSheet.pointsCount, 0);
}

// Declining the picture does not leave the pump without one: a bitmap of the same width remains,
// so the saved pixel positions still have an image to refer to.
TEST(DigitiserSave, AnUnkeptPictureBecomesWhiteButTheCalibrationStays) {
  TDigitiser d = Calibrated();
  ASSERT_TRUE(DigitiserAddPoint(d, 100, 150).Added);
  TPump pump = MakeFivePointPump();
  SaveDigitisedPointsIntoPump(d, pump, 1450, 0.25, false, SheetPicture());
  EXPECT_FALSE(pump.ImportedPumpSheet.SaveImportedBitmap);
  EXPECT_EQ(pump.ImportedPumpSheet.PumpSheetBitmap.Kind, TPictureKind::Bitmap);
  EXPECT_EQ(pump.ImportedPumpSheet.PumpSheetBitmap.Width, 800);
  EXPECT_EQ(pump.ImportedPumpSheet.xAxisMaxImageX, 700);
  EXPECT_EQ(pump.ImportedPumpSheet.Points[1], (TPoint{100, 150}));
}

// Saving replaces the curve but leaves the catalogue, limits and notes alone. Emptying them takes
// the separate call to ClearPreviousPumpDetails.
TEST(DigitiserSave, DetailsStayUnlessCleared) {
  TDigitiser d = Calibrated();
  ASSERT_TRUE(DigitiserAddPoint(d, 100, 150).Added);
  TPump pump = MakeFivePointPump();
  pump.PumpCatalog = "Cat";
  pump.PumpSpeedMinRpm = 900;
  pump.PumpImpellerDiameterMax_m = 0.3;
  pump.SetNotesText("Keep me");
  SaveDigitisedPointsIntoPump(d, pump, 1450, 0.25, true, SheetPicture());
  EXPECT_EQ(pump.PumpCatalog, "Cat");
  EXPECT_EQ(pump.PumpSpeedMinRpm, 900);
  EXPECT_EQ(pump.PumpImpellerDiameterMax_m, 0.3);
  EXPECT_EQ(pump.NotesText(), "Keep me");
  ClearPreviousPumpDetails(pump);
  EXPECT_EQ(pump.PumpCatalog, "");
  EXPECT_EQ(pump.PumpSpeedMinRpm, 0);
  EXPECT_EQ(pump.PumpImpellerDiameterMax_m, 0);
  EXPECT_EQ(pump.NotesText(), "");
}

TEST(DigitiserLoad, TakesTheCalibrationAndPointsOfThePump) {
  TDigitiser d = Calibrated();
  ASSERT_TRUE(DigitiserAddPoint(d, 100, 150).Added);
  ASSERT_TRUE(DigitiserAddPoint(d, 400, 300).Added);
  d.Point(2).EfficiencyPercent = 70;
  TPump pump = MakeFivePointPump();
  SaveDigitisedPointsIntoPump(d, pump, 1450, 0.25, true, SheetPicture());
  // Starts without any calibration, so the values compared below can only have come from the pump.
  TDigitiser back;
  LoadDigitiserFromPump(back, pump);
  EXPECT_EQ(back.Count, 2);
  EXPECT_EQ(back.Point(2), d.Point(2));
  EXPECT_EQ(back.Axes.xAxisMaxImageX, 700);
  EXPECT_EQ(back.Axes.yMax, 40);
}

}  // namespace
}  // namespace corvane::testing
