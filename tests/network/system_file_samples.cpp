/*
 * Sample pictures, fluids, options and networks for tests of saving and loading a system, together
 * with the check that does the round trip. The builders fill a network the caller owns,
 * SavedSystem turns it into bytes, and ExpectReadReplacing loads those bytes, saves the result and
 * loads it once more, with SameBytes reporting where two saves part. Values are mostly distinct
 * and fixed, so a field that is lost or swapped shows up. The picture builders and the round trip
 * use GoogleTest checks, so they belong inside a running test.
 */
#include "system_file_samples.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engineering/image_codec.h"
#include "items/pump_test_data.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {

// The seed moves only the first byte of each pixel: with 3 by 2 and seed 10 those bytes run 10 to
// 15, while the second run 0 to 10 and the third 255 down to 250. The casts wrap at 256, so larger
// sizes repeat values. The check is non-fatal, and a picture is returned even when decoding fails.
TPicture BitmapPicture(int width, int height, std::uint8_t seed) {
  TRgbImage image;
  image.Width = width;
  image.Height = height;
  for (int i = 0; i < width * height; ++i) {
    image.Pixels.insert(image.Pixels.end(), {static_cast<std::uint8_t>(seed + i), static_cast<std::uint8_t>(2 * i),
                                             static_cast<std::uint8_t>(255 - i)});
  }
  TPicture picture;
  EXPECT_TRUE(PictureFromBytes(EncodeBitmap(image), picture));
  return picture;
}

TPicture MetafilePicture(std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(88, 0);
  bytes[0] = 1;  // EMR_HEADER
  // Length of the header record in little-endian order. It has to match the 88 bytes allocated
  // above.
  bytes[4] = 88;
  bytes[40] = ' ';
  bytes[41] = 'E';
  bytes[42] = 'M';
  bytes[43] = 'F';
  // Makes two metafiles of equal size differ by one byte, so that one cannot stand in for the
  // other unnoticed.
  bytes[60] = seed;
  TPicture picture;
  EXPECT_TRUE(PictureFromBytes(bytes, picture));
  return picture;
}

TFluid LightOil() {
  TFluid oil;
  oil.SetName("Light Oil");
  oil.SetChemicalFormula("C12H26");
  oil.degrees_K = 288.15;
  oil.pressure_bar_g = 0.5;
  oil.density_kgs_m3 = 850;
  oil.centipoise = 4.25;
  // Kinematic viscosity follows from the two values above: 4.25 / 850 * 1000 = 5. Change the three
  // together.
  oil.centistokes = 5;
  oil.vapourPressure_bar_a = 0.01;
  oil.specificHeatRatio = 1.1;
  oil.FluidIsGas = false;
  oil.compressedFlowFactor = 1.0;
  return oil;
}

// Requires a non-null DefaultPipe, which is written through near the end.
void SetConfigOptionsAwayFromDefaults(TConfigOptions& c) {
  c.PressureReference = TPressureReference::PressureAbsolute;
  c.Atmosphere_bar_a = 0.95;
  c.SetImperialUnits();
  // The single units come after SetImperialUnits so that these choices stand, whatever the call
  // set.
  c.UnitOfFlow = unt_gpm_USA;
  c.UnitOfMassFlow = unt_lb_hour;
  c.UnitOfGasFlow = unt_MMSCFD;
  c.GasFlowTemperaturePressureModel = std_0degC_100000Pa;
  c.UnitOfEnergy = unt_KW;
  // Inverts whatever each switch holds now, so a second call on the same options would turn the
  // labels back.
  for (bool TConfigOptions::*label : ConfigOptionsLabelSwitches) c.*label = !(c.*label);
  c.DefaultTextSize = 9;
  c.DemandTextSize = 10;
  c.NodeLabelSpacingY = 13;
  // Gives each slot its own value, 100, 100.25, 100.5 and so on. Quarters are exact in binary, so
  // they can be compared without a tolerance.
  for (std::size_t k = 0; k < c.CalculationParameters.size(); ++k) c.CalculationParameters[k] = 100.0 + 0.25 * k;
  c.ZCompressibilityModel = TZCompressibilityModel::CustomZModel;
  c.ZCompressibilityFactor = 0.93;
  c.MethodOfSolution = TMethodOfSolution::CompressibleFlowAdjust;
  c.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation;
  c.PipelineEfficiencyE = 0.92;
  c.GasSystemCheckFinalNodeBalanceUsePercent = false;
  c.NodeBalancingToleranceFinal_bar = 2.5e-05;
  c.UseResultsColors = false;
  c.ShowResultsColorKey = false;
  c.ResultsColor1 = 0x112233;
  c.ResultsColor2 = 0x445566;
  c.ResultsColor3 = 0x778899;
  c.ResultsColorItem = TResultsColorItemEnum::ResultsFlow;
  c.OverrideDecimalsOnSystemDrawing = true;
  c.OverrideDecimalsOnResultsSheet = true;
  c.OverrideDecimalsOnPDFReport = true;
  for (std::size_t i = 0; i < c.UnitAttributePostDecimalPlaces.size(); ++i) {
    // Cycles through 1 to 6: index 0 gives 1, index 5 gives 6 and index 6 gives 1 again.
    c.UnitAttributePostDecimalPlaces[i] = static_cast<std::int32_t>(i % 6) + 1;
  }
  c.LastSelectedUnitAttributeEnum = unt_pressure;
  c.RubberBanding = true;
  c.FirstPipeReminder = false;
  c.IsometricDrawingMode = true;
  c.EditGridDockPosition = TDockPosition::DockRight;
  c.EditGridSingleClickZoomToItem = false;
  c.ResultsGridDockPosition = TDockPosition::DockFloat;
  c.ResultsGridSingleClickZoomToItem = false;
  c.PerformanceRubberBanding = false;
  c.PDFDocumentTypePaperSize = {TPaperSize::PaperSizeA4, TPaperSize::PaperSizeLetter, TPaperSize::PaperSizeA1};
  TPipe& pipe = *c.DefaultPipe;
  pipe.SetName("My default");
  pipe.Length_m = 6.1;
  pipe.InnerDiameter_m = 0.0525;
  pipe.SetMaterial("Copper");
  pipe.FluidZoneIndex = 2;
  pipe.LineColor = 0x0000FF;
  pipe.Notes = {"default notes"};
}

namespace {

TFitting Fitting(int size_mm, const std::string& type, double k) {
  TFitting fitting;
  fitting.SetFittingData(size_mm, 3, type, std::to_string(size_mm), "4\"", type + " fitting", k);
  return fitting;
}

// The slot is used as the array index unchanged. The full network fills slots 1 and 2 and leaves
// slot 0 alone.
TBackgroundImage& Image(TNetwork& n, int slot) { return n.BackgroundImages[static_cast<std::size_t>(slot)]; }

}  // namespace

void BuildFullNetwork(TNetwork& n) {
  TNetworkBuilder b(n);
  n.SetisometricDrawing();
  b.SetFluid(1, LightOil());
  b.SetFluid(2, NaturalGas());
  TFluid water;
  water.SetName("Warm water");
  water.degrees_K = 333.15;
  water.density_kgs_m3 = 983.2;
  // Uses the viscosity a new TFluid starts with, and must follow the density assignment to agree
  // with it.
  water.centistokes = water.centipoise / water.density_kgs_m3 * 1000.0;
  b.SetFluid(3, water);
  n.FluidZones[2].Color = 0x00AA55;
  n.FluidZones[3].Color = 0x123456;

  const int tank = b.Tank(400, 800, 0.5, 2.5, 10);
  const int joint = b.Joint(1200, 800, 4, "J-2");
  TNode& j = n.GetNode(joint);
  j.JointDischarge_m3s = 0.004;
  // The mass flow matches the volume flow at the light oil density: 0.004 * 850 = 3.4.
  j.JointDischarge_kgs = 3.4;
  j.JointDemandUseFlowType = TFlowType::MassFlow;
  j.Notes = {"discharge", "to process"};
  const int end = b.EndPressure(2400, 800, 1.5, 2);
  const int spare = b.Joint(2400, 2000, 0, "J-4");
  // The builder makes a joint first, then the type is cleared, so the network also holds a
  // numbered node without a type.
  n.GetNode(spare).NodeType = TNodeType::NotSet;
  const int joint5 = b.Joint(1200, 2000, 1);

  // Pump and fittings on the first pipe.
  const int p1 = b.Pipe(tank, joint, 25, 0.1023);
  TPipe& pumped = n.GetPipe(p1);
  pumped.SetName("Suction");
  pumped.FittingSet.AddFitting(Fitting(100, "Elbow", 0.3), 2, TFittingPosition::EntryFitting);
  pumped.FittingSet.AddFitting(Fitting(100, "GateValve", 0.15), 1, TFittingPosition::ExitFitting);
  pumped.PumpCount = 1;
  *pumped.Pump = MakeFivePointPump();
  // Set after the whole pump is assigned, since that assignment would overwrite the notes.
  pumped.Pump->Notes = {"duty pump"};
  pumped.PumpElevation_m = 0.5;
  // As the pump dialog leaves a pump: heads in the zone fluid, curves fitted.
  pumped.Pump->UpdateToStoredFluidHeadIfDisplaySetFluidHead(n.ZoneFluid(1).density_kgs_m3);
  pumped.Pump->calcPumpCurves(n.ZoneFluid(1).density_kgs_m3);

  // A fixed-loss component on the second.
  const int p2 = b.Pipe(joint, end, 40, 0.0779, 4.6e-5, 3);
  TPipe& withComponent = n.GetPipe(p2);
  withComponent.ComponentPressureCount = 1;
  withComponent.ComponentPressure->SetName("Strainer");
  withComponent.ComponentPressure->PressureType = TPressureType::ComponentPressureFixed;
  withComponent.ComponentPressure->FixedPressureLoss_mHd = 1.75;
  withComponent.ComponentPressurePositionPercentageAlongPipe = 100;
  // Zone 3 is the zone this pipe was built with, so the head is converted with the warm water
  // density, 983.2.
  withComponent.ComponentPressure->UpdateToStoredFluidHeadIfDisplaySetFluidHead(n.ZoneFluid(3).density_kgs_m3);

  // A flow control valve on the third, in the gas zone.
  const int p3 = b.Pipe(joint, joint5, 12, 0.0525, 4.6e-5, 2);
  TPipe& withValve = n.GetPipe(p3);
  withValve.FlowControlCount = 1;
  withValve.FlowControl.SetName("FCV-1");
  withValve.FlowControl.ControlType = TControlType::FCV;
  withValve.FlowControl.FlowControl_m3s = 0.002;
  withValve.PreventBackflow = true;
  withValve.FlowControlPositionPercentageAlongPipe = 50;

  // A closed pipe.
  b.ClosedPipe(joint5, spare, 8, 0.0525);
  b.Pipe(joint5, end, 30, 0.0779);

  // Covers a line break and a character outside ASCII in stored text.
  n.AddFreeText("System A\r\nCooling loop é", 300, 300, 0x0000FF, 12, TFontStyles{true, false, true, false});
  n.AddFreeText("Note", 2000, 150, 0x00FF00, 8, TFontStyles{});
  n.GetFreeText(2).Angle = 90;

  n.BackgroundImagesCount = 2;
  TBackgroundImage& bitmap = Image(n, 1);
  bitmap.ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
  bitmap.Bitmap = BitmapPicture(3, 2, 10);
  // A different seed from the bitmap above, so the first bytes run 20 to 25 instead of 10 to 15
  // and a mix-up of the two pictures is visible.
  bitmap.BitmapAdjusted = BitmapPicture(3, 2, 20);
  bitmap.ImageX = 100;
  bitmap.ImageY = 200;
  bitmap.ImageStretchWidth = 640;
  bitmap.ImageStretchHeight = 480;
  bitmap.DisplayLayer = 1;
  bitmap.ImageOpacity = 60;
  bitmap.UseGreyScale = true;
  bitmap.OrigX = 100;
  bitmap.Origy = 200;
  TBackgroundImage& metafile = Image(n, 2);
  metafile.ImageType = TBackgroundImageEnum::BackgroundImageWMF;
  metafile.MetaFile = MetafilePicture(1);
  metafile.MetaFileAdjusted = MetafilePicture(2);
  metafile.ImageX = 5000;
  metafile.ImageY = 6000;
  metafile.HideImage = true;
  metafile.OrigX = 5000;
  metafile.Origy = 6000;

  n.PipeLoopsCount = 2;
  n.PipeLoops.Set(1, 1, p1);
  n.PipeLoops.Set(1, 2, p2);
  n.PipeLoops.Set(2, 1, p3);
  // Puts an entry far along the row, leaving a gap after the first, so the loop table is not just
  // a short packed list.
  n.PipeLoops.Set(2, 1000, p2);

  SetConfigOptionsAwayFromDefaults(n.ConfigOptions);

  // As the item dialogs leave them: every derived set flow and demand
  // equivalent agrees with the zone fluids, as loading makes it.
  n.SetAllFlowControlEquivalentMassFlowRates();
  n.SetAllPumpAtSetFlowRateEquivalentMassFlowRates();
  n.SetAllComponentEquivalentMassFlowRates();
  n.SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  n.SetAllDemandFlowsMasterUnitToUseMassFlowUnitIfCurrentlyLiquidAndUseGasFlowUnit();
}

void BuildSmallNetwork(TNetwork& n) {
  TNetworkBuilder b(n);
  const int a = b.Joint(100, 100, 0, "A");
  const int c = b.Joint(500, 100, 0, "B");
  b.Pipe(a, c, 10, 0.05);
}

// Takes the options by value, so the caller keeps its own pipe pointer. The result must not go to
// SetConfigOptionsAwayFromDefaults, which dereferences that pointer.
TConfigOptions WithoutDefaultPipe(TConfigOptions options) {
  options.DefaultPipe = nullptr;
  return options;
}

std::vector<std::uint8_t> SavedSystem(TNetwork& network) {
  TBinaryWriter writer;
  network.Save(writer);
  return writer.Bytes();
}

// An empty replaced text means no message is scripted for the first load. The first save is not
// compared, because a load that replaces something may change the bytes; what must hold is that
// saving, loading and saving again gives the same bytes. A failed ASSERT_TRUE leaves only this
// function, so the caller goes on with read as the load left it.
void ExpectReadReplacing(TNetwork& source, const std::string& replaced, TNetwork& read) {
  {
    TScriptedPrompt prompt;
    if (!replaced.empty()) prompt.Expect(TMsgDlgType::mtInformation, replaced);
    const std::vector<std::uint8_t> bytes = SavedSystem(source);
    TBinaryReader reader(bytes);
    ASSERT_TRUE(read.Load(reader, prompt));
  }
  const std::vector<std::uint8_t> saved = SavedSystem(read);
  TNetwork again;
  // Has nothing scripted: whatever the first load replaced should not need a message again.
  TScriptedPrompt quiet;
  TBinaryReader reader(saved);
  ASSERT_TRUE(again.Load(reader, quiet));
  EXPECT_TRUE(SameBytes(SavedSystem(again), saved));
}

::testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a == b) return ::testing::AssertionSuccess();
  // The four-iterator form stops at the shorter vector, so unequal sizes are handled. For {1, 2}
  // and {1, 2, 3} the offset is 2, the length of the shorter.
  const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  const auto offset = mismatch.first - a.begin();
  auto failure = ::testing::AssertionFailure();
  failure << "sizes " << a.size() << " and " << b.size() << ", first difference at offset " << offset;
  // When one vector is a prefix of the other, an iterator is at its end and must not be
  // dereferenced, so only sizes and offset are reported.
  if (mismatch.first != a.end() && mismatch.second != b.end()) {
    // The int conversion prints the bytes as numbers; streamed as they are, they would appear as
    // characters.
    failure << " (" << int(*mismatch.first) << " and " << int(*mismatch.second) << ")";
  }
  return failure;
}

}  // namespace corvane::testing
