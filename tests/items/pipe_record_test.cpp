/*
 * Checks that a pipe survives being written to its binary record and read back, at the current
 * version and in the layouts of older ones. Saved pipes are loaded and compared field by field,
 * while nested items are compared by the bytes of their own records. Old layouts are assembled by
 * hand, so the reader is tested against bytes that the present Save did not produce. A last group
 * overwrites single bytes at computed offsets, or cuts the record short, and expects an exception
 * and a cleared pipe. Those offsets hold only for the record that PlainRecord builds, so the two
 * must change together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engineering/version.h"
#include "items/pipe.h"
#include "items/pipe_set.h"
#include "items/pump.h"
#include "pump_test_data.h"
#include "record_builder.h"

namespace corvane {
namespace {

using testing::Bytes;
using testing::TRecordBuilder;

// The imperial size text is the same whatever size_mm is, while the metric text follows the
// number: size 95 gives "95" beside 4". The description is built from the type, as in "Elbow
// fitting".
TFitting RecordFitting(int size_mm, const std::string& type, double k) {
  TFitting fitting;
  fitting.SetFittingData(size_mm, 3, type, std::to_string(size_mm), "4\"", type + " fitting", k);
  return fitting;
}

// Every field the record stores set away from its default: five fittings,
// a balancing orifice, a pressure reducing valve and a curve pump.
TPipe FullPipe() {
  TPipe pipe;
  pipe.SetName("Main line");
  pipe.Length_m = 123.4;
  pipe.InnerDiameter_m = 0.1023;
  pipe.InnerRoughness_m = 4.6e-5;
  pipe.SetMaterial("Carbon steel");
  pipe.NominalDiameterMetric = 100;
  pipe.SetNominalDiameterMetricString("100 mm");
  pipe.SetNominalDiameterImperialString("4\"");
  pipe.SetStandardReference("ASME B36.10");
  pipe.SetScheduleClass("Sch 40");
  pipe.OuterDiameter_m = 0.1143;
  pipe.WallThickness_m = 0.00602;
  pipe.WeightPerMetre_kg = 16.07;
  pipe.FluidZoneIndex = 3;
  pipe.LineColor = 0x00FF8000;
  pipe.LineWidth = 2;
  pipe.LineStyle = TBrushStyle::Cross;
  pipe.SetPipeDataFilename("Steel.cvpi");
  pipe.labelPositionPercentageAlongPipe = 40;
  pipe.labelx = 11;
  pipe.labely = -12;
  pipe.CompressedFlowFactor = 1.25;
  pipe.FlowUncompressed_m3s = 0.0123;
  pipe.FittingsUseInCalc = false;
  // Ids follow the order of adding, starting at 1, so SuCon is fitting 5 and the round trip test
  // expects quantity 3 for it. Both entry and exit positions occur, so a reader that gave each
  // fitting the same position would be noticed.
  pipe.FittingSet.AddFitting(RecordFitting(100, "Elbow", 0.3), 2, TFittingPosition::EntryFitting);
  pipe.FittingSet.AddFitting(RecordFitting(100, "Tee", 0.9), 1, TFittingPosition::EntryFitting);
  pipe.FittingSet.AddFitting(RecordFitting(100, "GateValve", 0.15), 1, TFittingPosition::ExitFitting);
  pipe.FittingSet.AddFitting(RecordFitting(0, "ExitCon", 1.0), 1, TFittingPosition::ExitFitting);
  pipe.FittingSet.AddFitting(RecordFitting(95, "SuCon", 0.4), 3, TFittingPosition::EntryFitting);
  pipe.FittingsPositionPercentageAlongPipe = 60;
  pipe.EntryFittingsx = 21;
  pipe.EntryFittingsy = 22;
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = false;
  TComponentPressure& orifice = *pipe.ComponentPressure;
  orifice.SetName("Balancing");
  orifice.ImageIndex = 16;
  orifice.PressureType = TPressureType::ComponentPressureOrifice;
  orifice.CheckCompressibleChokedFlow = false;
  orifice.Orifice.OrificeType = TOrificeType::OrificeRoundEdged;
  orifice.Orifice.D0_m = 0.06;
  orifice.Orifice.r0_m = 0.004;
  // Both arguments repeat the InnerDiameter_m set above, so the orifice sits between equal bores.
  // Change them together with it.
  orifice.Orifice.UpdatePipeInfoAndCalculateK0(0.1023, 0.1023);
  orifice.Orifice.AutoSize = true;
  orifice.Orifice.AutoFlow_kgs = 12;
  orifice.Orifice.AutoFlowType = TFlowType::MassFlow;
  pipe.ComponentPressurePositionPercentageAlongPipe = 35;
  pipe.ComponentPressurex = 31;
  pipe.ComponentPressurey = 32;
  pipe.FlowControlCount = 1;
  pipe.FlowControlUseInCalc = false;
  TFlowControl& valve = pipe.FlowControl;
  valve.ControlType = TControlType::PRV;
  valve.ImageIndex = 5;
  valve.SetName("PRV-1");
  valve.UseAllowedDpRange = true;
  valve.MinAllowedDp_Bar_g = 0.2;
  valve.MaxAllowedDp_Bar_g = 4;
  valve.FlowControlFlowType = TFlowType::GasFlow;
  valve.FlowControl_m3s = 0.01;
  valve.FlowControl_kgs = 9.98;
  valve.FlowControl_SCMH = 36;
  valve.FlowControlDisplayUnit = unt_L_sec;
  valve.RegulatedPressure_Bar_g = 2.5;
  valve.CheckCompressibleChokedFlow = false;
  pipe.PreventBackflow = true;
  pipe.FlowControlPositionPercentageAlongPipe = 70;
  pipe.FlowControlx = 41;
  pipe.FlowControly = 42;
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = false;
  *pipe.Pump = testing::MakeFivePointPump();
  // x and Notes have to follow the assignment of the whole pump, which would otherwise replace
  // them. The round trip test looks for this 51 after loading.
  pipe.Pump->x = 51;
  pipe.Pump->Notes = {"duty pump"};
  // These two values do not come back from a record: after loading both are 0.
  // ExpectSameStoredFields therefore leaves them out, and the round trip test asserts the zeros
  // itself.
  pipe.PumpDistanceFromStartOfPipe_m = 3;
  pipe.PumpPositionPercentageAlongPipe = 10;
  pipe.PumpElevation_m = 4.5;
  pipe.Velocity_ms = 1.5;
  pipe.ReynoldsNumber = 150000;
  pipe.FlowType = "Turbulent";
  pipe.PipeFrictionLoss_mHd_Fluid = 2.25;
  pipe.FittingsLoss_mHd_Fluid = 0.75;
  pipe.Notes = {"line one", "line two"};
  return pipe;
}

// Taken by value, so Save works on a local copy and a const pipe's component can be passed. The
// pump overload below does the same, while the valve and the fitting set are saved through const
// references.
Bytes RecordOf(TComponentPressure component) {
  TBinaryWriter w;
  component.Save(w, kProgramFileVersion, false);
  return w.Bytes();
}

Bytes RecordOf(TPump pump) {
  TBinaryWriter w;
  pump.Save(w, kProgramFileVersion, 0, false);
  return w.Bytes();
}

Bytes RecordOf(const TFlowControl& valve) {
  TBinaryWriter w;
  valve.Save(w, kProgramFileVersion);
  return w.Bytes();
}

Bytes RecordOf(const TFittingSet& fittings) {
  TBinaryWriter w;
  fittings.Save(w, kProgramFileVersion);
  return w.Bytes();
}

// Every field the pipe record holds; the items compare by their own records.
void ExpectSameStoredFields(const TPipe& a, const TPipe& b) {
  // Numbers are compared exactly, without a tolerance, because the record must give back the same
  // double it was given. EXPECT_EQ carries on after a mismatch, so one run reports each field that
  // differs.
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.Length_m, b.Length_m);
  EXPECT_EQ(a.InnerDiameter_m, b.InnerDiameter_m);
  EXPECT_EQ(a.InnerRoughness_m, b.InnerRoughness_m);
  EXPECT_EQ(a.Material, b.Material);
  EXPECT_EQ(a.NominalDiameterMetric, b.NominalDiameterMetric);
  EXPECT_EQ(a.NominalDiameterMetricString, b.NominalDiameterMetricString);
  EXPECT_EQ(a.NominalDiameterImperialString, b.NominalDiameterImperialString);
  EXPECT_EQ(a.StandardReference, b.StandardReference);
  EXPECT_EQ(a.ScheduleClass, b.ScheduleClass);
  EXPECT_EQ(a.OuterDiameter_m, b.OuterDiameter_m);
  EXPECT_EQ(a.WallThickness_m, b.WallThickness_m);
  EXPECT_EQ(a.WeightPerMetre_kg, b.WeightPerMetre_kg);
  EXPECT_EQ(a.FluidZoneIndex, b.FluidZoneIndex);
  EXPECT_EQ(a.LineColor, b.LineColor);
  EXPECT_EQ(a.LineWidth, b.LineWidth);
  EXPECT_EQ(a.LineStyle, b.LineStyle);
  EXPECT_EQ(a.PipeDataFilename, b.PipeDataFilename);
  EXPECT_EQ(a.labelPositionPercentageAlongPipe, b.labelPositionPercentageAlongPipe);
  EXPECT_EQ(a.labelx, b.labelx);
  EXPECT_EQ(a.labely, b.labely);
  EXPECT_EQ(a.CompressedFlowFactor, b.CompressedFlowFactor);
  EXPECT_EQ(a.FlowUncompressed_m3s, b.FlowUncompressed_m3s);
  EXPECT_EQ(a.FittingsUseInCalc, b.FittingsUseInCalc);
  EXPECT_EQ(RecordOf(a.FittingSet), RecordOf(b.FittingSet));
  // Fitting ids start at 1, and the failing id is added to the message. The bound comes from a,
  // which is the loaded pipe in the round trip test.
  for (int id = 1; id <= a.GetFittingCount(); ++id) {
    EXPECT_EQ(a.FittingSet.GetFittingPosition(id), b.FittingSet.GetFittingPosition(id)) << id;
  }
  EXPECT_EQ(a.FittingsPositionPercentageAlongPipe, b.FittingsPositionPercentageAlongPipe);
  EXPECT_EQ(a.EntryFittingsx, b.EntryFittingsx);
  EXPECT_EQ(a.EntryFittingsy, b.EntryFittingsy);
  EXPECT_EQ(a.ComponentPressureCount, b.ComponentPressureCount);
  EXPECT_EQ(a.ComponentPressureUseInCalc, b.ComponentPressureUseInCalc);
  EXPECT_EQ(RecordOf(*a.ComponentPressure), RecordOf(*b.ComponentPressure));
  EXPECT_EQ(a.ComponentPressurePositionPercentageAlongPipe, b.ComponentPressurePositionPercentageAlongPipe);
  EXPECT_EQ(a.ComponentPressurex, b.ComponentPressurex);
  EXPECT_EQ(a.ComponentPressurey, b.ComponentPressurey);
  EXPECT_EQ(a.FlowControlCount, b.FlowControlCount);
  EXPECT_EQ(a.FlowControlUseInCalc, b.FlowControlUseInCalc);
  EXPECT_EQ(RecordOf(a.FlowControl), RecordOf(b.FlowControl));
  EXPECT_EQ(a.PreventBackflow, b.PreventBackflow);
  EXPECT_EQ(a.FlowControlPositionPercentageAlongPipe, b.FlowControlPositionPercentageAlongPipe);
  EXPECT_EQ(a.FlowControlx, b.FlowControlx);
  EXPECT_EQ(a.FlowControly, b.FlowControly);
  EXPECT_EQ(a.PumpCount, b.PumpCount);
  EXPECT_EQ(a.PumpUseInCalc, b.PumpUseInCalc);
  EXPECT_EQ(RecordOf(*a.Pump), RecordOf(*b.Pump));
  EXPECT_EQ(a.PumpElevation_m, b.PumpElevation_m);
  EXPECT_EQ(a.Velocity_ms, b.Velocity_ms);
  EXPECT_EQ(a.ReynoldsNumber, b.ReynoldsNumber);
  EXPECT_EQ(a.FlowType, b.FlowType);
  EXPECT_EQ(a.PipeFrictionLoss_mHd_Fluid, b.PipeFrictionLoss_mHd_Fluid);
  EXPECT_EQ(a.FittingsLoss_mHd_Fluid, b.FittingsLoss_mHd_Fluid);
  EXPECT_EQ(a.Notes, b.Notes);
}

TEST(PipeRecord, AFullPipeRoundTripsInsideAPoolRecordWithItsId) {
  TPipeSet pool;
  // Seven pipes are added and five removed, leaving ids 3 and 7 with gaps before and between them.
  // A loader that renumbered the pipes from 1 would then fail on GetPipe(7).
  for (int i = 1; i <= 7; ++i) pool.AddPipe(TPipe());
  for (const int id : {1, 2, 4, 5, 6}) pool.RemovePipe(id);
  const TPipe full = FullPipe();
  pool.GetPipe(7).Copy(full);
  pool.GetPipe(7).PumpDistanceFromStartOfPipe_m = 3;  // Copy keeps the distance, the record drops it
  pool.GetPipe(3).SetName("Plain");
  TBinaryWriter w;
  pool.Save(w, kProgramFileVersion);
  // w already holds the record saved with a distance of 3, so the 0 expected after loading cannot
  // simply come from the input. The second record is saved with the distance at 0, as the loaded
  // pool has it, and serves as the reference for the byte comparison at the end.
  pool.GetPipe(7).PumpDistanceFromStartOfPipe_m = 0;
  TBinaryWriter withPumpAtStart;
  pool.Save(withPumpAtStart, kProgramFileVersion);

  TPipeSet loaded;
  TBinaryReader r(w.Bytes());
  loaded.Load(r, kProgramFileVersion);
  EXPECT_TRUE(r.AtEnd());
  // ASSERT stops the test here on a wrong count, since the lines below fetch pipes 7 and 3 by id.
  ASSERT_EQ(loaded.pPipeCount(), 2);
  const TPipe& pipe = loaded.GetPipe(7);
  ExpectSameStoredFields(pipe, full);
  EXPECT_EQ(pipe.GetFittingCount(), 5);
  EXPECT_EQ(pipe.FittingSet.GetQuantity(5), 3);
  EXPECT_EQ(pipe.ComponentPressure->Orifice.OrificeType, TOrificeType::OrificeRoundEdged);
  EXPECT_EQ(pipe.FlowControl.ControlType, TControlType::PRV);
  EXPECT_EQ(pipe.Pump->PumpPoints.PointsCount, 5);
  EXPECT_EQ(pipe.Pump->x, 51);
  // The pump always sits at the start of its pipe.
  EXPECT_EQ(pipe.PumpDistanceFromStartOfPipe_m, 0);
  EXPECT_EQ(pipe.PumpPositionPercentageAlongPipe, 0);
  // Fields the record does not hold keep what the cleared pool gave them.
  EXPECT_EQ(pipe.ExitFittingsx, 0);
  EXPECT_FALSE(pipe.Selected);
  EXPECT_EQ(pipe.FlowGuessUncompressed_m3s, 0);

  // The plain pipe's unused items come back unmade.
  const TPipe& plain = loaded.GetPipe(3);
  EXPECT_EQ(plain.Name, "Plain");
  EXPECT_FALSE(plain.ComponentPressure.IsMade());
  EXPECT_FALSE(plain.Pump.IsMade());

  // Saved again, the pool gives the same bytes, the pump at the start.
  TBinaryWriter again;
  loaded.Save(again, kProgramFileVersion);
  EXPECT_EQ(again.Bytes(), withPumpAtStart.Bytes());

  // New pipes take the lowest free ids. With 3 and 7 in use the next three are 1, 2 and 4, which
  // shows that loading also restored which ids are taken.
  EXPECT_EQ(loaded.AddPipe(TPipe()), 1);
  EXPECT_EQ(loaded.AddPipe(TPipe()), 2);
  EXPECT_EQ(loaded.AddPipe(TPipe()), 4);
}

// Items whose count is 0 keep what they hold through the record.
TEST(PipeRecord, UnusedItemsThatHoldSomethingAreKept) {
  // Neither count is set, yet naming the item is enough for it to be stored and restored. The
  // plain pipe in the test above is the opposite case: its items hold nothing and come back
  // unmade.
  TPipe pipe;
  pipe.ComponentPressure->SetName("Spare");
  pipe.Pump->Name = "Spare pump";
  TBinaryWriter w;
  pipe.Save(w, kProgramFileVersion);
  TPipe loaded;
  TBinaryReader r(w.Bytes());
  loaded.Load(r, kProgramFileVersion);
  EXPECT_EQ(loaded.ComponentPressure->Name, "Spare");
  EXPECT_EQ(loaded.Pump->Name, "Spare pump");
}

TEST(PipeRecord, NotesAreCutTo200CharactersOnSaving) {
  TPipe pipe;
  pipe.Notes = {std::string(150, 'a'), std::string(150, 'b')};
  TBinaryWriter w;
  pipe.Save(w, kProgramFileVersion);
  TPipe loaded;
  TBinaryReader r(w.Bytes());
  loaded.Load(r, kProgramFileVersion);
  // The limit covers the joined text, including two characters between the lines: 150 + 2 leaves
  // 200 - 152 = 48 for the second line. The cut falls inside a line and does not drop the whole of
  // it.
  EXPECT_EQ(loaded.Notes, (std::vector<std::string>{std::string(150, 'a'), std::string(48, 'b')}));
}

// The records of older versions, written here field by field in the layout a
// program of that version wrote: the pipe with one fitting, a fixed-loss
// component, a control valve and no pump.
struct TOldPipeLayout {
  // The version decides the layout of the nested items through versionAtLeast, while the four
  // flags decide the pipe's own fields. The flags also choose the expected values in the test, so
  // they have to agree with the version.
  const char* version;
  bool lineAttributes;   // from 1.15
  bool preventBackflow;  // from 2.061
  bool fluidZone;        // from 2.063
  bool metricSizeText;   // from 6.35
};

// A cleared pump in the layout of a version between 1.10 and 6.35.
Bytes OldPumpRecord(const std::string& version) {
  // A gate is inclusive: from("2.063") is true for 2.063 itself and false for 2.062.
  const auto from = [&](const char* gate) { return versionAtLeast(version, gate); };
  TRecordBuilder b;
  b.Text("Pump", 20).Byte(0).Double(0);
  if (from("2.063")) b.Double(0);
  b.Byte(unt_m3_sec);
  if (from("2.02")) b.Double(0).Byte(unt_m_hd_fluid);
  for (int i = 0; i < 6; ++i) b.Int32(0);  // speed, preferred range, x, y, picture
  if (from("2.063")) b.Byte(0);            // a byte of no meaning up to 6.38
  b.Byte(unt_m3_sec).Byte(unt_m_hd_fluid).Byte(unt_m_hd_fluid);
  if (from("4.06")) b.Bool(false).Bool(false);
  // Ten entries follow, 40 bytes each from 2.063 and 32 before, so 400 or 320 bytes in total.
  b.Int32(0).Zeros(10 * (from("2.063") ? 40 : 32));
  // Records before 5.50 end here. The blocks below are written without gates although their
  // comments give starting versions up to 6.31, so a version between 5.50 and 6.31 would need
  // gates added before it could join the suite.
  if (!from("5.50")) return b.Zeros(260).Text("", 200).Build();
  b.Int32(0).Double(0).Zeros(400);  // base data
  b.Double(0).Byte(unt_mm).Text("", 30).Text("", 30).Text("", 30);
  b.Int32(0).Int32(0).Int32(0).Text("", 20).Double(0).Double(0).Int32(0).Int32(0).Double(0);
  b.Zeros(8 * 8);   // curve multipliers of the larger and (from 6.12) the smaller impeller, all four from 6.22
  b.Zeros(8 * 20);  // point multipliers, from 6.25
  b.Double(0);      // speed efficiency gain, from 6.29
  b.Zeros(8 * 4);   // NPSHr corrections, from 6.31
  b.Bool(false).Int32(0).Bool(false);  // imported sheet, no picture
  b.Zeros(4 * 8 + 8 * 4).Byte(unt_m3_sec).Byte(unt_m_hd_fluid).Int32(0).Double(0).Int32(0).Zeros(10 * 32);
  // Graph options from 6.26 (no logo before 6.37).
  b.Bool(true).Bool(true).Bool(true).Bool(false).Double(5).Bool(true).Bool(false).Bool(false).Byte(0);
  b.Bool(true).Bool(true).Double(0).Bool(false).Bool(false).Double(20).Double(20).Zeros(4 * 11);
  return b.Text("", 200).Build();
}

Bytes OldPipeRecord(const TOldPipeLayout& l) {
  const std::string version = l.version;
  const auto from = [&](const char* gate) { return versionAtLeast(version, gate); };
  TRecordBuilder b;
  // The order and width of these writes are the layout itself. Moving or resizing one shifts what
  // follows it, which shows up as wrong values or as a reader that does not finish at the end.
  b.Text("Old", 20).Double(50).Double(0.0525).Double(4.6e-5).Text("Steel", 40).Int32(25);
  if (l.metricSizeText) b.Text("DN25", 20);
  b.Text("1\"", 20).Text("ASTM", 20).Text("Sch 80", 20);
  b.Double(0.0334).Double(0.00455).Double(3.24);
  if (l.fluidZone) b.Int32(4);
  if (l.lineAttributes) b.Int32(0x0000FF).Int32(3).Byte(2);
  b.Text("Old.cvpi", 100).Double(45).Int32(5).Int32(6).Double(1).Double(0.002).Bool(true);
  // One elbow; the position byte came with 6.40.
  b.Int32(1).Int32(25).Int32(2).Text("Elbow", 40).Text("25", 16).Text("1\"", 16).Text("Elbow 90", 80).Double(0.75);
  b.Int32(1);
  b.Double(50).Int32(7).Int32(8);
  // A fixed-loss component: the stored-unit flag and the mass flows came with
  // 4.06 (before it the loss was in bar), Cv and Kv with 5.10.
  b.Int32(1).Bool(true).Text("Strainer", 20).Text("Strainer", 20).Int32(4).Byte(0);
  if (from("5.10")) b.Double(0).Double(0);
  if (from("4.06")) b.Bool(false);
  b.Double(from("4.06") ? 1.5 : 0.2);
  if (from("4.06")) b.Bool(false);
  b.Byte(unt_m3_sec).Byte(unt_m_hd_fluid).Int32(0).Zeros(8 * (from("4.06") ? 24 : 16));
  b.Double(30).Int32(9).Int32(10);
  // A control valve: type, picture, allowed range and regulated pressure
  // came with 2.06, the flow block with 2.063.
  b.Int32(1).Bool(true).Text("FCV-1", 20);
  if (from("2.06")) b.Byte(1).Int32(6).Bool(true).Double(0.1).Double(2);
  b.Double(0.004);
  if (from("2.063")) b.Byte(1).Double(4).Byte(unt_kg_sec);
  if (from("2.06")) b.Double(1.5);
  if (l.preventBackflow) b.Bool(true);
  b.Double(20).Int32(11).Int32(12);
  // The count is 0, yet a full pump record still follows. The reader has to step over all of it to
  // reach the elevation of 2.5 and the results after it.
  b.Int32(0).Bool(true).Append(OldPumpRecord(version));
  b.Double(0).Double(0).Double(2.5);
  b.Double(1.2).Double(60000).Text("Turbulent", 30).Double(0.8).Double(0.1).Text("old notes", 200);
  return b.Build();
}

class OldPipeRecords : public ::testing::TestWithParam<TOldPipeLayout> {};

TEST_P(OldPipeRecords, ReadWithTheDocumentedDefaults) {
  const TOldPipeLayout& l = GetParam();
  const std::string version = l.version;
  const Bytes record = OldPipeRecord(l);
  TPipe pipe;
  // What the pipe held before: a field missing from the record takes its
  // default instead.
  pipe.LineColor = 0x123456;
  // Each of these differs from both possible outcomes: a width of 1 must become 3 when the record
  // has the field and 0 when it lacks it, and zone 9 must become 4 or 1.
  pipe.LineWidth = 1;
  pipe.LineStyle = TBrushStyle::Clear;
  pipe.FluidZoneIndex = 9;
  pipe.PreventBackflow = false;
  TBinaryReader r(record);
  pipe.Load(r, version);
  EXPECT_TRUE(r.AtEnd());

  EXPECT_EQ(pipe.Name, "Old");
  EXPECT_EQ(pipe.NominalDiameterMetric, 25);
  // Without the stored text, the metric size text is made from the nominal diameter: 25 gives "25
  // mm". The record says "DN25" instead, so the two sources can be told apart.
  EXPECT_EQ(pipe.NominalDiameterMetricString, l.metricSizeText ? "DN25" : "25 mm");
  EXPECT_EQ(pipe.ScheduleClass, "Sch 80");
  EXPECT_EQ(pipe.FluidZoneIndex, l.fluidZone ? 4 : 1);
  EXPECT_EQ(pipe.LineColor, l.lineAttributes ? 0x0000FFu : 0u);
  EXPECT_EQ(pipe.LineWidth, l.lineAttributes ? 3 : 0);
  EXPECT_EQ(pipe.LineStyle, l.lineAttributes ? TBrushStyle::Horizontal : TBrushStyle::Solid);
  EXPECT_EQ(pipe.PreventBackflow, l.preventBackflow);
  EXPECT_EQ(pipe.PipeDataFilename, "Old.cvpi");
  EXPECT_EQ(pipe.FlowUncompressed_m3s, 0.002);
  ASSERT_EQ(pipe.GetFittingCount(), 1);
  EXPECT_EQ(pipe.FittingSet.GetFitting(1).Description, "Elbow 90");
  EXPECT_EQ(pipe.FittingSet.GetFittingPosition(1), TFittingPosition::EntryFitting);
  EXPECT_EQ(pipe.ComponentPressureCount, 1);
  EXPECT_EQ(pipe.ComponentPressure->Name, "Strainer");
  if (versionAtLeast(version, "4.06")) {
    EXPECT_EQ(pipe.ComponentPressure->FixedPressureLoss_mHd, 1.5);
    EXPECT_FALSE(pipe.ComponentPressure->SetPressureLoss_Stored_mH2O);
  } else {
    // 0.2 bar held as m of water.
    EXPECT_NEAR(pipe.ComponentPressure->FixedPressureLoss_mHd, 0.2e5 / (1000 * 9.80665), 1e-12);
    EXPECT_TRUE(pipe.ComponentPressure->SetPressureLoss_Stored_mH2O);
  }
  EXPECT_EQ(pipe.ComponentPressurex, 9);
  EXPECT_EQ(pipe.FlowControlCount, 1);
  EXPECT_EQ(pipe.FlowControl.Name, "FCV-1");
  EXPECT_EQ(pipe.FlowControl.FlowControl_m3s, 0.004);
  // Before 2.06 the record has no type byte and the valve becomes an FCV; from then on the stored
  // 1 reads as PRV. The mass flow below arrives only with 2.063, so 2.06 and 2.062 expect a PRV
  // with a mass flow of 0.
  EXPECT_EQ(pipe.FlowControl.ControlType, versionAtLeast(version, "2.06") ? TControlType::PRV : TControlType::FCV);
  EXPECT_EQ(pipe.FlowControl.FlowControl_kgs, versionAtLeast(version, "2.063") ? 4 : 0);
  EXPECT_EQ(pipe.FlowControly, 12);
  EXPECT_EQ(pipe.PumpCount, 0);
  EXPECT_EQ(pipe.PumpElevation_m, 2.5);
  EXPECT_EQ(pipe.ReynoldsNumber, 60000);
  EXPECT_EQ(pipe.FittingsLoss_mHd_Fluid, 0.1);
  EXPECT_EQ(pipe.Notes, (std::vector<std::string>{"old notes"}));
}

// The versions lie on either side of the gates: 2.06 has line attributes but not the backflow flag
// of 2.061, 2.062 stops just short of 2.063, and 6.34 and 6.35 differ in the metric size text.
INSTANTIATE_TEST_SUITE_P(Versions, OldPipeRecords,
                         ::testing::Values(TOldPipeLayout{"1.10", false, false, false, false},
                                           TOldPipeLayout{"2.06", true, false, false, false},
                                           TOldPipeLayout{"2.062", true, true, false, false},
                                           TOldPipeLayout{"6.34", true, true, true, false},
                                           TOldPipeLayout{"6.35", true, true, true, true}),
                         [](const auto& info) {
                           // GoogleTest does not accept dots in a parameter's test name, so 6.35
                           // becomes V6_35.
                           std::string name = std::string("V") + info.param.version;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// Offsets in the record of a pipe without fittings, at 8.16.
constexpr std::size_t kFluidZoneOffset = 21 + 3 * 8 + 41 + 4 + 21 + 3 * 21 + 3 * 8;  // 198
// Zone, colour and width take 4 bytes each, giving 198 + 12 = 210.
constexpr std::size_t kLineStyleOffset = kFluidZoneOffset + 4 + 4 + 4;
// A text field takes one byte more than its capacity, so the 100-character filename fills 101. The
// sum is 210 + 1 + 101 + 16 + 16 + 1 = 345.
constexpr std::size_t kFittingSetOffset = kLineStyleOffset + 1 + 101 + 16 + 16 + 1;
// With no fittings the set is just its 4-byte count, followed by a double and two integers: 345 +
// 4 + 16 = 365. Any fitting in the pipe would move this offset and those after it.
constexpr std::size_t kComponentCountOffset = kFittingSetOffset + 4 + 16;
// The 5 is a 4-byte count and the one-byte use flag, then come the two names and the picture
// index: 365 + 5 + 21 + 21 + 4 = 416.
constexpr std::size_t kComponentTypeOffset = kComponentCountOffset + 5 + 21 + 21 + 4;
constexpr std::size_t kValveCountOffset = kComponentCountOffset + 5 + 21 + TComponentPressure::kRecordSize + 16;
constexpr std::size_t kValveTypeOffset = kValveCountOffset + 5 + 21;
// The single byte between the valve record and the 16 bytes of position is the backflow flag.
constexpr std::size_t kPumpCountOffset = kValveCountOffset + 5 + TFlowControl::kRecordSize + 1 + 16;
constexpr std::size_t kPumpTypeOffset = kPumpCountOffset + 5 + 21;

Bytes PlainRecord() {
  TPipe pipe;
  // The zone, style, types and counts are set to recognisable values, so an offset that slipped
  // onto a zero byte is caught by the offsets test. No fitting is added, because the offsets
  // assume an empty set.
  pipe.SetName("Plain");
  pipe.FluidZoneIndex = 2;
  pipe.LineStyle = TBrushStyle::Vertical;
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureKv;
  pipe.FlowControlCount = 1;
  pipe.FlowControl.ControlType = TControlType::BPV;
  pipe.PumpCount = 1;
  pipe.Pump->PumpType = TPumpType::PumpFixedHead;
  TBinaryWriter w;
  pipe.Save(w, kProgramFileVersion);
  return w.Bytes();
}

TEST(PipeRecord, TheDamageOffsetsPointAtTheirFields) {
  const Bytes record = PlainRecord();
  // Comparing one byte is enough for the integer fields: they are stored lowest byte first and the
  // values are below 256. For the same reason, changing that byte alone in the damage cases
  // changes the whole number.
  EXPECT_EQ(record[kFluidZoneOffset], 2);
  EXPECT_EQ(record[kLineStyleOffset], static_cast<std::uint8_t>(TBrushStyle::Vertical));
  EXPECT_EQ(record[kFittingSetOffset], 0);
  EXPECT_EQ(record[kComponentCountOffset], 1);
  EXPECT_EQ(record[kComponentTypeOffset], static_cast<std::uint8_t>(TPressureType::ComponentPressureKv));
  EXPECT_EQ(record[kValveCountOffset], 1);
  EXPECT_EQ(record[kValveTypeOffset], static_cast<std::uint8_t>(TControlType::BPV));
  EXPECT_EQ(record[kPumpCountOffset], 1);
  EXPECT_EQ(record[kPumpTypeOffset], static_cast<std::uint8_t>(TPumpType::PumpFixedHead));
}

struct TDamage {
  const char* what;
  std::size_t offset;
  std::uint8_t value;
};

class DamagedPipeRecord : public ::testing::TestWithParam<TDamage> {};

// A damaged field anywhere, an item record's included, fails the whole pipe:
// nothing after it is read and the pipe is left cleared.
TEST_P(DamagedPipeRecord, IsRefusedAndLeavesThePipeCleared) {
  const Bytes record = testing::WithByte(PlainRecord(), GetParam().offset, GetParam().value);
  TPipe pipe;
  // The pipe starts full, so the empty fields expected below must come from the failed Load and
  // not from a fresh object. The name is read before any of the damaged fields, so it too has to
  // be cleared again.
  pipe.Copy(FullPipe());
  TBinaryReader r(record);
  EXPECT_THROW(pipe.Load(r, kProgramFileVersion), EGeneralError);
  EXPECT_EQ(pipe.Name, "");
  EXPECT_EQ(pipe.Length_m, 0);
  EXPECT_EQ(pipe.GetFittingCount(), 0);
  EXPECT_EQ(pipe.ComponentPressureCount, 0);
  EXPECT_FALSE(pipe.ComponentPressure.IsMade());
  EXPECT_FALSE(pipe.Pump.IsMade());
  EXPECT_EQ(pipe.FlowControl.Name, "");
  EXPECT_EQ(pipe.Notes.size(), 0u);
}

// The cases are named by index, such as Case0, because descriptions like "fluid zone 0" contain
// spaces, which GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedPipeRecord,
    ::testing::Values(TDamage{"fluid zone 0", kFluidZoneOffset, 0}, TDamage{"fluid zone 21", kFluidZoneOffset, 21},
                      TDamage{"line style 8", kLineStyleOffset, 8}, TDamage{"six fittings", kFittingSetOffset, 6},
                      TDamage{"two components", kComponentCountOffset, 2},
                      TDamage{"component type 7", kComponentTypeOffset, 7}, TDamage{"two valves", kValveCountOffset, 2},
                      TDamage{"valve type 3", kValveTypeOffset, 3}, TDamage{"two pumps", kPumpCountOffset, 2},
                      TDamage{"pump type 3", kPumpTypeOffset, 3}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PipeRecord, EveryTruncatedRecordIsRefused) {
  TPipe full = FullPipe();
  TBinaryWriter w;
  full.Save(w, kProgramFileVersion);
  const Bytes record = w.Bytes();
  // Lengths run from 0, the empty record, in steps of 13 and stay below the full size, which would
  // load. At 13 the cut falls inside the name; at 26 the name has been read and the length is cut,
  // yet the name must still end up empty.
  for (std::size_t length = 0; length < record.size(); length += 13) {
    const Bytes cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
    TPipe pipe;
    TBinaryReader r(cut);
    EXPECT_THROW(pipe.Load(r, kProgramFileVersion), EReadError) << length;
    EXPECT_EQ(pipe.Name, "") << length;
  }
}

}  // namespace
}  // namespace corvane
