/*
 * Exercises a pipe on its own: clearing, copying, removing items, size texts, geometry per metre
 * and the checks of stored sizes against each other. Several cases start from the same 50 mm pipe
 * and alter a field or two. The optional component and pump have a count in one field and storage
 * in another, and the storage appears when it is reached through a pipe that is not const. The
 * tests therefore look at the count and at IsMade separately. Clear and Copy leave some fields
 * alone, and those are pinned as firmly as the ones they change.
 */
#include "items/pipe.h"

#include <gtest/gtest.h>

#include <numbers>

namespace corvane {
namespace {

// The texts stay those of a 50 mm elbow even for a size such as 254, so the size checks below are
// seen to go by the number.
TFitting FittingOfSize(int metricSize_mm, double k = 0.5) {
  TFitting fitting;
  fitting.SetFittingData(metricSize_mm, 1, "Elbow", "50", "2\"", "Elbow 90", k);
  return fitting;
}

// The dimensions agree with each other: 0.0525 + 2 × 0.0039 = 0.0603 m. Expected volumes, surfaces
// and texts below repeat these literals, so a change here has to be carried there.
TPipe SizedPipe() {
  TPipe pipe;
  pipe.SetName("Main");
  pipe.SetMaterial("Steel");
  pipe.NominalDiameterMetric = 50;
  pipe.SetNominalDiameterMetricString("50 mm");
  pipe.SetNominalDiameterImperialString("2\"");
  pipe.InnerDiameter_m = 0.0525;
  pipe.OuterDiameter_m = 0.0603;
  pipe.WallThickness_m = 0.0039;
  pipe.WeightPerMetre_kg = 5.44;
  return pipe;
}

// Fields get values other than their defaults first, so that a reset can be told from a field
// Clear never touched. A cleared pipe still shows its old results until they are overwritten.
TEST(Pipe, ClearGivesTheDefaultsAndKeepsTheLastResults) {
  TPipe pipe = SizedPipe();
  pipe.TransmissionFactor = 18;
  pipe.PipeFrictionLoss_mHd_Fluid_per100 = 2.5;
  pipe.EntryVelocity_ms = 3;
  pipe.ExitVelocity_ms = 4;
  pipe.equivPipeLengthForFittings_m = 7;
  pipe.equivPipeLengthForComponentCvKvSprinklerK = 8;
  pipe.FlowControlLoss_mHd_Fluid = 9;
  pipe.FlowControl.ControlType = TControlType::PRV;
  pipe.FlowControl.SetName("V1");
  pipe.FlowControl.FlowControl_m3s = 0.2;
  pipe.FlowControl.FlowControl_kgs = 200;
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressure->SetName("C1");
  pipe.FittingSet.AddFitting(FittingOfSize(50), 1, TFittingPosition::EntryFitting);
  pipe.LineStyle = TBrushStyle::Cross;
  pipe.FluidZoneIndex = 4;
  pipe.FlowType = "Turbulent";
  pipe.Notes = {"note"};

  pipe.Clear();
  EXPECT_EQ(pipe.Name, "");
  EXPECT_EQ(pipe.NominalDiameterMetric, 0);
  EXPECT_EQ(pipe.CompressedFlowFactor, 1.0);
  EXPECT_EQ(pipe.FluidZoneIndex, 1);
  EXPECT_EQ(pipe.LineStyle, TBrushStyle::Solid);
  EXPECT_EQ(pipe.FlowType, "NotSet");
  EXPECT_TRUE(pipe.FittingsUseInCalc);
  EXPECT_TRUE(pipe.ComponentPressureUseInCalc);
  EXPECT_TRUE(pipe.ComponentPressureUseInCalcPreSolve);
  EXPECT_TRUE(pipe.FlowControlUseInCalc);
  EXPECT_TRUE(pipe.PumpUseInCalc);
  EXPECT_EQ(pipe.labelPositionPercentageAlongPipe, 50.0);
  EXPECT_EQ(pipe.FittingsPositionPercentageAlongPipe, 50.0);
  EXPECT_EQ(pipe.GetFittingCount(), 0);
  EXPECT_EQ(pipe.ComponentPressureCount, 0);
  EXPECT_FALSE(pipe.ComponentPressure.IsMade());
  // Read through const, a component that is not made shows an empty name. IsMade is asked before
  // this read, so the read cannot influence that answer.
  EXPECT_EQ(std::as_const(pipe).ComponentPressure->Name, "");
  EXPECT_TRUE(pipe.Notes.empty());
  // The valve loses only its name and its set flow in m³/s.
  EXPECT_EQ(pipe.FlowControl.Name, "");
  EXPECT_EQ(pipe.FlowControl.FlowControl_m3s, 0);
  EXPECT_EQ(pipe.FlowControl.ControlType, TControlType::PRV);
  EXPECT_EQ(pipe.FlowControl.FlowControl_kgs, 200);
  // Results that Clear leaves.
  EXPECT_EQ(pipe.TransmissionFactor, 18);
  EXPECT_EQ(pipe.PipeFrictionLoss_mHd_Fluid_per100, 2.5);
  EXPECT_EQ(pipe.EntryVelocity_ms, 3);
  EXPECT_EQ(pipe.ExitVelocity_ms, 4);
  EXPECT_EQ(pipe.equivPipeLengthForFittings_m, 7);
  EXPECT_EQ(pipe.equivPipeLengthForComponentCvKvSprinklerK, 8);
  EXPECT_EQ(pipe.FlowControlLoss_mHd_Fluid, 9);
}

// Changing the source after the copy shows what the two would share. What is carried over is
// decided field by field: the flow control loss in bar is copied, the same loss in metres of head
// is not.
TEST(Pipe, CopyTakesTheItemsAndTheSolvedFlowButNotEveryResult) {
  TPipe source = SizedPipe();
  source.Length_m = 120;
  source.FittingSet.AddFitting(FittingOfSize(50), 2, TFittingPosition::ExitFitting);
  source.ComponentPressureCount = 1;
  source.ComponentPressure->PressureType = TPressureType::ComponentPressureKv;
  source.ComponentPressure->Kv = 12;
  source.FlowControlCount = 1;
  source.FlowControl.ControlType = TControlType::BPV;
  source.PumpCount = 1;
  source.PumpDistanceFromStartOfPipe_m = 36;
  source.PumpPositionPercentageAlongPipe = 30;
  source.FlowUncompressed_m3s = 0.01;
  source.Velocity_ms = 4.6;
  source.ReynoldsNumber = 2e5;
  source.FrictionFactor = 0.02;
  source.FlowType = "Turbulent";
  source.FlowGuessUncompressedSet = true;
  source.FlowGuessUncompressed_m3s = 0.009;
  source.TransmissionFactor = 14;
  source.ComponentPressureLoss_mHd_Fluid = 3;
  source.EntryVelocity_ms = 5;
  source.equivPipeLengthForFittings_m = 11;
  source.FlowControlLoss_Bar = 0.4;
  source.FlowControlLoss_mHd_Fluid = 4;
  source.FlowKgsDivPressDiffBar = 6;
  source.ExitFittingsx = 70;
  source.Selected = true;
  source.Notes = {"a", "b"};

  TPipe copy;
  // A value of its own tells a distance that Copy leaves alone (still 2) from one that it resets
  // to 0 or takes from the source (36).
  copy.PumpDistanceFromStartOfPipe_m = 2;
  copy.Copy(source);
  source.ComponentPressure->Kv = 99;  // a deep copy
  source.FittingSet.UpdateFittingQuantity(1, 7);

  EXPECT_EQ(copy.Name, "Main");
  EXPECT_EQ(copy.Length_m, 120);
  EXPECT_EQ(copy.GetFittingCount(), 1);
  EXPECT_EQ(copy.FittingSet.GetQuantity(1), 2);
  EXPECT_EQ(copy.ComponentPressure->Kv, 12);
  EXPECT_EQ(copy.FlowControl.ControlType, TControlType::BPV);
  EXPECT_EQ(copy.PumpCount, 1);
  EXPECT_EQ(copy.PumpPositionPercentageAlongPipe, 0);
  EXPECT_EQ(copy.PumpDistanceFromStartOfPipe_m, 2);
  EXPECT_EQ(copy.FlowUncompressed_m3s, 0.01);
  EXPECT_EQ(copy.Velocity_ms, 4.6);
  // The guessed flow comes across but its set flag does not, so the copy has to be marked again
  // before the guess counts as set.
  EXPECT_EQ(copy.FlowGuessUncompressed_m3s, 0.009);
  EXPECT_EQ(copy.ReynoldsNumber, 2e5);
  EXPECT_EQ(copy.FrictionFactor, 0.02);
  EXPECT_EQ(copy.FlowType, "Turbulent");
  EXPECT_EQ(copy.FlowControlLoss_Bar, 0.4);
  EXPECT_EQ(copy.FlowKgsDivPressDiffBar, 6);
  EXPECT_EQ(copy.ExitFittingsx, 70);
  EXPECT_TRUE(copy.Selected);
  EXPECT_EQ(copy.Notes, (std::vector<std::string>{"a", "b"}));
  // Not copied.
  EXPECT_FALSE(copy.FlowGuessUncompressedSet);
  EXPECT_EQ(copy.TransmissionFactor, 0);
  EXPECT_EQ(copy.ComponentPressureLoss_mHd_Fluid, 0);
  EXPECT_EQ(copy.EntryVelocity_ms, 0);
  EXPECT_EQ(copy.equivPipeLengthForFittings_m, 0);
  EXPECT_EQ(copy.FlowControlLoss_mHd_Fluid, 0);

  // A pipe without a component copies as one without storage for it.
  TPipe plain;
  // The copy still holds a component and a fitting from the first call; copying an empty pipe over
  // it must drop both, not merge them.
  copy.Copy(plain);
  EXPECT_FALSE(copy.ComponentPressure.IsMade());
  EXPECT_EQ(copy.GetFittingCount(), 0);
}

TEST(Pipe, RemovingItems) {
  TPipe pipe;
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressure->SetName("C");
  pipe.RemoveComponentPressure();
  EXPECT_EQ(pipe.ComponentPressureCount, 0);
  EXPECT_FALSE(pipe.ComponentPressure.IsMade());

  pipe.ComponentPressure->SetName("kept");  // count 0: nothing to remove
  pipe.RemoveComponentPressure();
  EXPECT_EQ(pipe.ComponentPressure->Name, "kept");

  pipe.FlowControlCount = 1;
  pipe.FlowControlPositionPercentageAlongPipe = 40;
  pipe.FlowControl.SetName("V");
  pipe.FlowControl.FlowControl_m3s = 0.1;
  // The regulated pressure outlives the removal, so a flow control added to this pipe later starts
  // from 3 bar unless the pressure is set again.
  pipe.FlowControl.RegulatedPressure_Bar_g = 3;
  pipe.RemoveFlowControl();
  EXPECT_EQ(pipe.FlowControlCount, 0);
  EXPECT_EQ(pipe.FlowControlPositionPercentageAlongPipe, 0);
  EXPECT_EQ(pipe.FlowControl.Name, "");
  EXPECT_EQ(pipe.FlowControl.FlowControl_m3s, 0);
  EXPECT_EQ(pipe.FlowControl.RegulatedPressure_Bar_g, 3);
}

// Removing a component at count 0 does nothing, but removing a missing pump throws. Callers must
// look at PumpCount first or catch EPipeClass.
TEST(Pipe, RemovingThePump) {
  TPipe pipe;
  try {
    pipe.RemovePump();
    // FAIL leaves the test function, so this line is reached only when RemovePump returned without
    // throwing.
    FAIL() << "no refusal";
  } catch (const EPipeClass& error) {
    EXPECT_STREQ(error.what(), "TPipe.RemovePump Failed: Pipe May not have contained a pump");
  }
  pipe.PumpCount = 1;
  pipe.Pump->Name = "P1";
  pipe.RemovePump();
  EXPECT_EQ(pipe.PumpCount, 0);
  EXPECT_FALSE(pipe.Pump.IsMade());
  EXPECT_EQ(std::as_const(pipe).Pump->Name, TPump().Name);
}

// The pump is copied in depth with its curve points, but not its position: the copy has it at 0 %
// where the source has 30 %.
TEST(Pipe, CopyTakesThePumpAndPutsItAtTheStart) {
  TPipe source;
  source.PumpCount = 1;
  source.PumpPositionPercentageAlongPipe = 30;
  source.Pump->Name = "Booster";
  source.Pump->AddPumpCurvePointFlowm3s(0, 20, 0, 1, 1000);
  TPipe copy;
  copy.Copy(source);
  source.Pump->Name = "changed";
  EXPECT_EQ(copy.Pump->Name, "Booster");
  EXPECT_EQ(copy.Pump->PumpPoints.PointsCount, 1);
  EXPECT_EQ(copy.PumpPositionPercentageAlongPipe, 0);
  copy.Copy(TPipe());
  EXPECT_FALSE(copy.Pump.IsMade());
}

// An item counts when it is present and its use flag is set. The flags start out true, so adding
// an item is enough. Fittings are found through the fitting set, the other items through their
// count fields.
TEST(Pipe, ItemsCountInTheCalculationWhenPresentAndUsed) {
  TPipe pipe;
  EXPECT_FALSE(pipe.IsFittingsInCalc());
  pipe.FittingSet.AddFitting(FittingOfSize(50), 1, TFittingPosition::EntryFitting);
  EXPECT_TRUE(pipe.IsFittingsInCalc());
  pipe.FittingsUseInCalc = false;
  EXPECT_FALSE(pipe.IsFittingsInCalc());
  pipe.ComponentPressureCount = 1;
  EXPECT_TRUE(pipe.IsComponentPressureInCalc());
  pipe.ComponentPressureUseInCalc = false;
  EXPECT_FALSE(pipe.IsComponentPressureInCalc());
  pipe.FlowControlCount = 1;
  EXPECT_TRUE(pipe.IsFlowControlInCalc());
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = false;
  EXPECT_FALSE(pipe.IsPumpInCalc());
}

// The unit picks one of two stored texts and converts nothing: inch and foot give the imperial
// one, millimetre and metre the metric one. The inner diameter is formatted from its number
// instead, 0.0525 m as 52.500 mm.
TEST(Pipe, SizeTexts) {
  const TPipe pipe = SizedPipe();
  EXPECT_EQ(pipe.getNominalDiameterString(unt_inch), "2\"");
  EXPECT_EQ(pipe.getNominalDiameterString(unt_ft), "2\"");
  EXPECT_EQ(pipe.getNominalDiameterString(unt_mm), "50 mm");
  EXPECT_EQ(pipe.getNominalDiameterString(unt_m), "50 mm");
  EXPECT_EQ(pipe.getNominalDiameterLabelString(unt_mm), "Nom: 50 mm");
  EXPECT_EQ(pipe.GetPipeNameSizeString(unt_inch), "Main, Steel, 2\" ");
  EXPECT_EQ(pipe.GetPipeInternalDiameterString(unt_mm), "52.500 mm");
  EXPECT_EQ(pipe.GetPipeNameSizeInternalDiameterString(unt_mm), "Main, Steel, 50 mm ,ID=52.500 mm");
}

// Overlong text is shortened without an error, so two names that differ only after the 20th
// character end up equal.
TEST(Pipe, TextsAreCutToTheirCapacity) {
  TPipe pipe;
  pipe.SetName(std::string(25, 'n'));
  pipe.SetMaterial(std::string(45, 'm'));
  pipe.SetPipeDataFilename(std::string(120, 'f'));
  EXPECT_EQ(pipe.Name.size(), 20u);
  EXPECT_EQ(pipe.Material.size(), 40u);
  EXPECT_EQ(pipe.PipeDataFilename.size(), 100u);
}

// Volume goes by the inner diameter, surface by the outer one: about 0.00216 m³ and 0.189 m² per
// metre for this pipe.
TEST(Pipe, VolumeAndSurfacePerMetre) {
  const TPipe pipe = SizedPipe();
  EXPECT_DOUBLE_EQ(pipe.InternalVolume_m3_m(), std::numbers::pi * 0.0525 * 0.0525 / 4);
  EXPECT_DOUBLE_EQ(pipe.SurfaceArea_m2_m(), std::numbers::pi * 0.0603);
}

TEST(Pipe, EqualDiametersAfterRoundingToThreeDecimals) {
  const TPipe a = SizedPipe();
  TPipe b = SizedPipe();
  EXPECT_TRUE(a.EqualsPipeDiameter(b));
  // In inches the outer diameter goes from 2.37402 to 2.37417, both 2.374 when rounded. The step
  // of 0.1 mm below gives 2.37795, which rounds to 2.378.
  b.OuterDiameter_m += 0.000004;  // 0.0002 in: the same to 3 decimals
  EXPECT_TRUE(a.EqualsPipeDiameter(b));
  b.OuterDiameter_m = a.OuterDiameter_m + 0.0001;  // 0.004 in
  EXPECT_FALSE(a.EqualsPipeDiameter(b));
  b.OuterDiameter_m = a.OuterDiameter_m;
  b.WeightPerMetre_kg = 5.45;  // 0.0067 lb/ft more
  EXPECT_FALSE(a.EqualsPipeDiameter(b));
}

struct TOdCase {
  double outer_mm;
  bool match;
  const char* message;
};

class PipeOdCheck : public ::testing::TestWithParam<TOdCase> {};

TEST_P(PipeOdCheck, InnerDiameterAndWallAgainstOuterDiameter) {
  TPipe pipe;
  pipe.InnerDiameter_m = 0.1;
  pipe.WallThickness_m = 0.005;
  pipe.OuterDiameter_m = GetParam().outer_mm / 1000;
  // Both outputs start with the wrong answer, so a check that returned without writing them would
  // fail. A match must also clear an old message.
  bool ok = !GetParam().match;
  std::string message = "stale";
  pipe.CheckPipeSizeIDMatchOD(unt_mm, ok, message);
  EXPECT_EQ(ok, GetParam().match);
  EXPECT_EQ(message, GetParam().message);
}

// Inner diameter and two walls make 100 + 2 × 5 = 110 mm. A diameter 5 % above that still passes
// (115.5) and 116 does not; 5 % below would be 104.5, which lies between the accepted 105 and the
// refused 104.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PipeOdCheck,
    ::testing::Values(TOdCase{110, true, ""}, TOdCase{115.5, true, ""}, TOdCase{105, true, ""},
                      TOdCase{116, false,
                              " Inconsistent data: Outer Diameter (116.000mm), Inner Diameter (100.000mm), "
                              "Wall Thickness (5.000mm)"},
                      TOdCase{104, false,
                              " Inconsistent data: Outer Diameter (104.000mm), Inner Diameter (100.000mm), "
                              "Wall Thickness (5.000mm)"}));

struct TFittingSizeCase {
  int fitting_mm;
  bool match;
};

class PipeFittingSizeCheck : public ::testing::TestWithParam<TFittingSizeCase> {};

// The tolerance works in one direction. 7.5 % below 50 mm is 46.25, so 47 passes and 46 does not,
// while 52 is refused although it is just 4 % larger.
TEST_P(PipeFittingSizeCheck, FittingsMayBeUpTo7Point5PercentSmaller) {
  TPipe pipe;
  pipe.NominalDiameterMetric = 50;
  bool ok = !GetParam().match;
  std::string message;
  pipe.CheckFittingSizeMatch(unt_mm, FittingOfSize(GetParam().fitting_mm), ok, message);
  EXPECT_EQ(ok, GetParam().match);
  if (ok) {
    EXPECT_EQ(message, "");
  } else {
    EXPECT_EQ(message, " Inconsistent data: Nominal Fitting Size (" + std::to_string(GetParam().fitting_mm) +
                           ".000mm), Nominal Pipe Size (50.000mm)");
  }
}

// Sizes of 0 and -1 match as well, so a fitting without a positive nominal size raises no message.
INSTANTIATE_TEST_SUITE_P(Sizes, PipeFittingSizeCheck,
                         ::testing::Values(TFittingSizeCase{46, false}, TFittingSizeCase{47, true},
                                           TFittingSizeCase{50, true}, TFittingSizeCase{52, false},
                                           TFittingSizeCase{0, true}, TFittingSizeCase{-1, true}));

TEST(Pipe, FittingSizeMessageInInches) {
  TPipe pipe;
  pipe.NominalDiameterMetric = 50;
  bool ok = true;
  std::string message;
  // The sizes are held in millimetres and converted for the message: 254 / 25.4 = 10.000 and 50 /
  // 25.4 = 1.969.
  pipe.CheckFittingSizeMatch(unt_inch, FittingOfSize(254), ok, message);
  EXPECT_FALSE(ok);
  EXPECT_EQ(message, " Inconsistent data: Nominal Fitting Size (10.000inch), Nominal Pipe Size (1.969inch)");
}

}  // namespace
}  // namespace corvane
