/*
 * Keeps one pipe's dimensions, fittings, optional component, valve and pump, its drawing places
 * and its solved results, and moves them between memory and a binary record. Save and Load walk
 * the same field sequence, with the file version deciding which fields are present, so a change to
 * one has to be matched in the other. Load clears the pipe first and clears it again if reading
 * fails, so no half-read pipe remains. The component and the pump are made on demand: Clear
 * releases them, Load makes them to read their records, and Copy and Save check IsMade before
 * using them. The remaining methods answer questions about sizes, build display texts and check
 * dimensions for consistency.
 */
#include "items/pipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engineering/constants.h"
#include "engineering/numeric.h"
#include "engineering/text_encoding.h"
#include "engineering/unit_display.h"
#include "engineering/version.h"
#include "items/drawing_extent.h"
#include "items/record_fields.h"

namespace corvane {

namespace {

// Versions that changed the pipe record.
const char* const kLineAttributesVersion = "1.15";
// Save and Load test this same constant, so the flag is written and expected for the same
// versions. Testing different versions on the two sides would shift the fields that follow it.
const char* const kPreventBackflowVersion = "2.061";
const char* const kFluidZoneVersion = "2.063";
const char* const kMetricSizeTextVersion = "6.35";  // the metric nominal size text read back

constexpr int kBrushStyleCount = 8;
// Upper bound for the zone number in Load. The lower bound is 1, not 0, which is why Clear also
// sets the index to 1.
constexpr int kFluidZoneCount = 20;

const char* const kNominalLabel = "Nom: ";
const char* const kInconsistentData = " Inconsistent data: ";

// Compares the bytes between start and the reader's position with the expected ones. Reading them
// again after the seek brings the reader back to where it stood, so the caller can go on with the
// next field.
bool SameBytes(TBinaryReader& reader, std::size_t start, const std::vector<std::uint8_t>& expected) {
  const std::size_t end = reader.Position();
  // Records of different length cannot match, and returning here leaves the reader where it is.
  if (end - start != expected.size()) return false;
  reader.Seek(start);
  const std::vector<std::uint8_t> read = reader.ReadBytes(end - start);
  return read == expected;
}

// An item whose count is 0 is kept only when its record, read from `start`
// up to the reader's position, holds something; the record of a cleared one
// leaves it unmade. `save` writes an item's record as the pipe record does.
template <typename T, typename TSave>
void ReleaseIfClearedRecord(TOnDemand<T>& item, TBinaryReader& reader, std::size_t start, TSave save) {
  // A default-constructed item, saved by the same routine and for the same file version, gives the
  // bytes an empty record would have. A single differing byte therefore keeps the item.
  T cleared;
  TBinaryWriter clearedRecord;
  save(cleared, clearedRecord);
  if (SameBytes(reader, start, clearedRecord.Bytes())) item.Release();
}

// Scales to thousandths, rounds to a whole number and scales back: 4.50039 becomes 4500.39, then
// 4500, then 4.5. The long double factor keeps extra precision in the product where the platform
// has it.
double RoundTo3Decimals(double value) { return static_cast<double>(Round(value * 1000.0L)) / 1000.0; }

}  // namespace

// Puts the pipe in the state Load starts from and falls back to on failure. A field added to the
// class needs a line here, or its old value would survive a load from a file that lacks it. Not
// all defaults are zero: the compressed flow factor and the fluid zone are 1, and the label and
// fittings sit at 50 percent.
void TPipe::Clear() {
  VelocityGuess_ms = 0;
  ReynoldsNumber = 0;
  FrictionFactor = 0;
  CompressedFlowFactor = 1.0;
  PipeFrictionLoss_mHd_Fluid = 0;
  FittingsLoss_mHd_Fluid = 0;
  EntryFittingsLoss_mHd_Fluid = 0;
  ExitFittingsLoss_mHd_Fluid = 0;
  ComponentPressureLoss_mHd_Fluid = 0;
  PumpNPSHr_mHd_Fluid = 0;
  TotalPressureLossWithoutElevationChange_mHd = 0;
  PressureLossDueToElevationChange_Bar = 0;
  TotalPressureLossWithElevationChange_Bar = 0;
  LossesNotNumbers = false;
  Name.clear();
  Length_m = 0;
  InnerDiameter_m = 0;
  InnerRoughness_m = 0;
  Material.clear();
  NominalDiameterMetric = 0;
  NominalDiameterImperialString.clear();
  NominalDiameterMetricString.clear();
  StandardReference.clear();
  ScheduleClass.clear();
  OuterDiameter_m = 0;
  WallThickness_m = 0;
  WeightPerMetre_kg = 0;
  LineColor = 0;
  LineWidth = 0;
  LineStyle = TBrushStyle::Solid;
  FluidZoneIndex = 1;
  PipeDataFilename.clear();
  FlowGuessUncompressed_m3s = 0;
  FlowGuessUncompressedSet = false;
  FlowType = kFlowTypeNotSet;
  FlowUncompressed_m3s = 0;
  Velocity_ms = 0;
  FlowKgsDivPressDiffBar = 0;
  // The use flags start out true here and below, yet nothing enters the calculation, as the
  // IsInCalc methods also ask for a count above 0.
  FittingsUseInCalc = true;
  FittingSet.Clear();
  ComponentPressureCount = 0;
  ComponentPressureUseInCalc = true;
  ComponentPressureUseInCalcPreSolve = true;
  ComponentPressure.Release();
  ComponentPressurePositionPercentageAlongPipe = 0;
  ComponentPressurex = 0;
  ComponentPressurey = 0;
  FlowControlCount = 0;
  FlowControlUseInCalc = true;
  FlowControlLoss_Bar = 0;
  // The valve is a plain member, not made on demand, so it is emptied through its fields where the
  // component and the pump are released.
  FlowControl.Name.clear();
  FlowControl.FlowControl_m3s = 0;
  FlowControlPositionPercentageAlongPipe = 0;
  FlowControlx = 0;
  FlowControly = 0;
  PreventBackflow = false;
  PumpCount = 0;
  PumpUseInCalc = true;
  Pump.Release();
  PumpDistanceFromStartOfPipe_m = 0;
  PumpPositionPercentageAlongPipe = 0;
  PumpElevation_m = 0;
  Pump_mHd_Fluid = 0;
  // Halfway along the pipe.
  labelPositionPercentageAlongPipe = 50.0;
  labelx = 0;
  labely = 0;
  FittingsPositionPercentageAlongPipe = 50.0;
  EntryFittingsx = 0;
  EntryFittingsy = 0;
  ExitFittingsx = 0;
  ExitFittingsy = 0;
  Selected = false;
  SelectedSaved = false;
  Notes.clear();
}

// Overwrites this pipe with the input, drawing places and main results of another. Fields not
// assigned here, such as the total pressure losses and LossesNotNumbers, keep the values this pipe
// had before, so they must not be read as the source's results.
void TPipe::Copy(const TPipe& The_Pipe) {
  // Copying a pipe onto itself would have the fitting set, component and pump copy from
  // themselves, so it ends here.
  if (&The_Pipe == this) return;
  const TPipe& p = The_Pipe;
  // Input.
  Name = p.Name;
  Length_m = p.Length_m;
  InnerDiameter_m = p.InnerDiameter_m;
  InnerRoughness_m = p.InnerRoughness_m;
  Material = p.Material;
  NominalDiameterMetric = p.NominalDiameterMetric;
  NominalDiameterImperialString = p.NominalDiameterImperialString;
  NominalDiameterMetricString = p.NominalDiameterMetricString;
  StandardReference = p.StandardReference;
  ScheduleClass = p.ScheduleClass;
  OuterDiameter_m = p.OuterDiameter_m;
  WallThickness_m = p.WallThickness_m;
  WeightPerMetre_kg = p.WeightPerMetre_kg;
  LineColor = p.LineColor;
  LineWidth = p.LineWidth;
  LineStyle = p.LineStyle;
  FluidZoneIndex = p.FluidZoneIndex;
  PipeDataFilename = p.PipeDataFilename;
  FittingsUseInCalc = p.FittingsUseInCalc;
  FittingSet.CopyFittingSet(p.FittingSet);
  ComponentPressureCount = p.ComponentPressureCount;
  ComponentPressureUseInCalc = p.ComponentPressureUseInCalc;
  ComponentPressureUseInCalcPreSolve = p.ComponentPressureUseInCalcPreSolve;
  // Tests the source first, so that a pipe without a component does not gain an empty one. The
  // arrow on the target makes its component if there is none yet; without the release in the other
  // branch an old component would outlive the copy.
  if (p.ComponentPressure.IsMade()) {
    ComponentPressure->CopyComponentPressure(*p.ComponentPressure);
  } else {
    ComponentPressure.Release();
  }
  ComponentPressurePositionPercentageAlongPipe = p.ComponentPressurePositionPercentageAlongPipe;
  FlowControlCount = p.FlowControlCount;
  FlowControlUseInCalc = p.FlowControlUseInCalc;
  FlowControl.CopyFlowControl(p.FlowControl);
  FlowControlPositionPercentageAlongPipe = p.FlowControlPositionPercentageAlongPipe;
  PreventBackflow = p.PreventBackflow;
  PumpCount = p.PumpCount;
  PumpUseInCalc = p.PumpUseInCalc;
  if (p.Pump.IsMade()) {
    Pump->CopyPump(*p.Pump);
  } else {
    Pump.Release();
  }
  // The source's position is not taken: a pump sits at the start of its pipe, and Load sets the
  // same 0.
  PumpPositionPercentageAlongPipe = 0;
  labelPositionPercentageAlongPipe = p.labelPositionPercentageAlongPipe;
  FittingsPositionPercentageAlongPipe = p.FittingsPositionPercentageAlongPipe;
  Notes = p.Notes;
  // Drawing positions and selection.
  ComponentPressurex = p.ComponentPressurex;
  ComponentPressurey = p.ComponentPressurey;
  FlowControlx = p.FlowControlx;
  FlowControly = p.FlowControly;
  labelx = p.labelx;
  labely = p.labely;
  EntryFittingsx = p.EntryFittingsx;
  EntryFittingsy = p.EntryFittingsy;
  ExitFittingsx = p.ExitFittingsx;
  ExitFittingsy = p.ExitFittingsy;
  Selected = p.Selected;
  SelectedSaved = p.SelectedSaved;
  // The solved flow and the results a copy carries.
  FlowUncompressed_m3s = p.FlowUncompressed_m3s;
  Velocity_ms = p.Velocity_ms;
  VelocityGuess_ms = p.VelocityGuess_ms;
  FlowGuessUncompressed_m3s = p.FlowGuessUncompressed_m3s;
  ReynoldsNumber = p.ReynoldsNumber;
  FrictionFactor = p.FrictionFactor;
  FlowType = p.FlowType;
  PipeFrictionLoss_mHd_Fluid = p.PipeFrictionLoss_mHd_Fluid;
  FittingsLoss_mHd_Fluid = p.FittingsLoss_mHd_Fluid;
  Pump_mHd_Fluid = p.Pump_mHd_Fluid;
  PumpElevation_m = p.PumpElevation_m;
  CompressedFlowFactor = p.CompressedFlowFactor;
  FlowControlLoss_Bar = p.FlowControlLoss_Bar;
  FlowKgsDivPressDiffBar = p.FlowKgsDivPressDiffBar;
}

// The setters cut a text to the capacity that Save and Load use for that field, so what is held in
// memory is no longer than what the record has room for. Assigning a field directly skips this
// cut.
void TPipe::SetName(const std::string& text) { Name = CutToCapacity(text, kNameCapacity); }
void TPipe::SetMaterial(const std::string& text) { Material = CutToCapacity(text, kMaterialCapacity); }
void TPipe::SetNominalDiameterImperialString(const std::string& text) {
  NominalDiameterImperialString = CutToCapacity(text, kNominalSizeCapacity);
}
void TPipe::SetNominalDiameterMetricString(const std::string& text) {
  NominalDiameterMetricString = CutToCapacity(text, kNominalSizeCapacity);
}
void TPipe::SetStandardReference(const std::string& text) {
  StandardReference = CutToCapacity(text, kStandardReferenceCapacity);
}
void TPipe::SetScheduleClass(const std::string& text) { ScheduleClass = CutToCapacity(text, kScheduleClassCapacity); }
void TPipe::SetPipeDataFilename(const std::string& text) {
  PipeDataFilename = CutToCapacity(text, kPipeDataFilenameCapacity);
}

// Both conditions matter: an item can be present but switched off by the user flag, or the flag
// can be true with no item there. The three methods below follow the same rule.
bool TPipe::IsFittingsInCalc() const { return FittingSet.pFittingCount() > 0 && FittingsUseInCalc; }
bool TPipe::IsComponentPressureInCalc() const { return ComponentPressureCount > 0 && ComponentPressureUseInCalc; }
bool TPipe::IsFlowControlInCalc() const { return FlowControlCount > 0 && FlowControlUseInCalc; }
bool TPipe::IsPumpInCalc() const { return PumpCount > 0 && PumpUseInCalc; }

// Tells whether two pipes have the same size as seen in inches and pounds per foot to three
// decimals; name, material and roughness play no part. Outer diameters of 0.1143 m and 0.11431 m
// both round to 4.500 inches and match, while 0.11433 m rounds to 4.501 and does not. A value that
// is not a number makes the result false.
bool TPipe::EqualsPipeDiameter(const TPipe& ThePipe) const {
  const auto inches = [](double length_m) { return RoundTo3Decimals(ConvertUnit(unt_m, unt_inch, length_m)); };
  const auto lbPerFt = [](double weight_kg_m) {
    return RoundTo3Decimals(ConvertUnit(unt_kgs_per_m, unt_lbs_per_ft, weight_kg_m));
  };
  // Just under one step of 0.001. Rounded values one step apart differ by about 0.001 and fail,
  // while rounding noise in the subtraction of equal steps still passes.
  constexpr double kTolerance = 0.000999;
  return std::fabs(inches(OuterDiameter_m) - inches(ThePipe.OuterDiameter_m)) <= kTolerance &&
         std::fabs(inches(InnerDiameter_m) - inches(ThePipe.InnerDiameter_m)) <= kTolerance &&
         std::fabs(inches(WallThickness_m) - inches(ThePipe.WallThickness_m)) <= kTolerance &&
         std::fabs(lbPerFt(WeightPerMetre_kg) - lbPerFt(ThePipe.WeightPerMetre_kg)) <= kTolerance;
}

// Feet and inches select the imperial text; any other unit, millimetres or metres alike, gives the
// metric one. The text is returned as stored, with no conversion.
std::string TPipe::getNominalDiameterString(TUnit TheDiameterUnits) const {
  return TheDiameterUnits == unt_ft || TheDiameterUnits == unt_inch ? NominalDiameterImperialString
                                                                    : NominalDiameterMetricString;
}

std::string TPipe::getNominalDiameterLabelString(TUnit TheDiameterUnits) const {
  return kNominalLabel + getNominalDiameterString(TheDiameterUnits);
}

// The trailing blank is part of the result, and GetPipeNameSizeInternalDiameterString appends its
// text directly after it.
std::string TPipe::GetPipeNameSizeString(TUnit TheDiameterUnit) const {
  return Name + ", " + Material + ", " + getNominalDiameterString(TheDiameterUnit) + " ";
}

std::string TPipe::GetPipeInternalDiameterString(TUnit TheUnit) const {
  return ConvertAndFormatUnit(unt_m, TheUnit, InnerDiameter_m) + " " + GetUnitDisplayName(TheUnit);
}

std::string TPipe::GetPipeNameSizeInternalDiameterString(TUnit TheUnit) const {
  return GetPipeNameSizeString(TheUnit) + ",ID=" + GetPipeInternalDiameterString(TheUnit);
}

// Volume held by one metre of pipe, the bore area times 1 m: a 0.1 m bore gives about 0.00785 m3.
double TPipe::InternalVolume_m3_m() const { return std::numbers::pi * InnerDiameter_m * InnerDiameter_m / 4; }

// Outside surface of one metre of pipe, from the outer diameter: 0.1143 m gives about 0.359 m2.
double TPipe::SurfaceArea_m2_m() const { return std::numbers::pi * OuterDiameter_m; }

int TPipe::GetFittingCount() const { return FittingSet.pFittingCount(); }

int TPipe::GetFittingCountIncludingQuantities() const { return FittingSet.GetFittingCountIncludingQuantities(); }

// Does nothing without a counted component, unlike RemovePump, which throws. A component that Load
// kept although its count was 0 is therefore left in place.
void TPipe::RemoveComponentPressure() {
  if (ComponentPressureCount != 1) return;
  ComponentPressureCount = 0;
  ComponentPressure.Release();
}

// The count is tested before anything changes, so the pipe is as it was when the exception leaves.
// Callers have to know that a pump is there.
void TPipe::RemovePump() {
  if (PumpCount != 1) throw EPipeClass(kRemovePumpFailed);
  PumpCount = 0;
  Pump.Release();
}

// Needs no count check, since repeating it on a pipe without a valve gives the same state.
// PreventBackflow, the use flag and the drawn place are left alone.
void TPipe::RemoveFlowControl() {
  FlowControl.Name.clear();
  FlowControl.FlowControl_m3s = 0;
  FlowControlPositionPercentageAlongPipe = 0;
  FlowControlCount = 0;
}

// Accepts a wall and bore that add up to within 5 percent of the outer diameter. For an outer
// diameter of 0.1143 m, a bore of 0.10226 m and a wall of 0.00602 m give exactly that, and the
// band runs from about 0.1086 to 0.1200 m. A pipe with all three at 0 passes. The unit affects
// only the message, which is empty on a match.
void TPipe::CheckPipeSizeIDMatchOD(TUnit CurrentUnitOfDiameter, bool& MatchOk, std::string& ErrorMessage) const {
  const double outer = InnerDiameter_m + 2 * WallThickness_m;
  MatchOk = outer >= 0.95 * OuterDiameter_m && outer <= 1.05 * OuterDiameter_m;
  ErrorMessage.clear();
  if (MatchOk) return;
  const std::string unit = GetUnitDisplayName(CurrentUnitOfDiameter);
  const auto size = [&](double length_m) { return ConvertAndFormatUnit(unt_m, CurrentUnitOfDiameter, length_m); };
  ErrorMessage = std::string(kInconsistentData) + "Outer Diameter (" + size(OuterDiameter_m) + unit + "), " +
                 "Inner Diameter (" + size(InnerDiameter_m) + unit + "), " + "Wall Thickness (" +
                 size(WallThickness_m) + unit + ")";
}

// A fitting may equal the pipe's nominal size or be up to 7.5 percent smaller, but not larger: on
// a 200 mm pipe 190 passes, while 180 and 201 fail. A fitting size of 0 or less counts as not
// given and passes. A pipe with a nominal size of 0 rejects any fitting that has a size.
void TPipe::CheckFittingSizeMatch(TUnit CurrentUnitOfDiameter, const TFitting& TheFitting, bool& MatchOk,
                                  std::string& ErrorMessage) const {
  const double fitting = TheFitting.MetricSize;
  const double pipe = NominalDiameterMetric;
  MatchOk = !(fitting > 0 && fitting != pipe && (fitting < 0.925 * pipe || fitting > pipe));
  ErrorMessage.clear();
  if (MatchOk) return;
  const std::string unit = GetUnitDisplayName(CurrentUnitOfDiameter);
  const auto size = [&](double size_mm) { return ConvertAndFormatUnit(unt_mm, CurrentUnitOfDiameter, size_mm); };
  ErrorMessage = std::string(kInconsistentData) + "Nominal Fitting Size (" + size(fitting) + unit + "), " +
                 "Nominal Pipe Size (" + size(pipe) + unit + ")";
}

// The order of the writes is the file format, and fields carry no tags, so inserting or moving one
// makes Load misread what follows. The component, valve and pump records are written even when
// their counts are 0.
void TPipe::Save(TBinaryWriter& TheFileStream, const std::string& FileVersion) {
  TBinaryWriter& w = TheFileStream;
  w.WriteShortString(Name, kNameCapacity);
  w.WriteDouble(Length_m);
  w.WriteDouble(InnerDiameter_m);
  w.WriteDouble(InnerRoughness_m);
  w.WriteShortString(Material, kMaterialCapacity);
  w.WriteInt32(NominalDiameterMetric);
  w.WriteShortString(NominalDiameterMetricString, kNominalSizeCapacity);
  w.WriteShortString(NominalDiameterImperialString, kNominalSizeCapacity);
  w.WriteShortString(StandardReference, kStandardReferenceCapacity);
  w.WriteShortString(ScheduleClass, kScheduleClassCapacity);
  w.WriteDouble(OuterDiameter_m);
  w.WriteDouble(WallThickness_m);
  w.WriteDouble(WeightPerMetre_kg);
  // This field stands before the line attributes although it came in with a later version; the
  // place in the record does not follow the order of the versions.
  if (versionAtLeast(FileVersion, kFluidZoneVersion)) w.WriteInt32(FluidZoneIndex);
  if (versionAtLeast(FileVersion, kLineAttributesVersion)) {
    w.WriteUInt32(LineColor);
    w.WriteInt32(LineWidth);
    WriteEnumByte(w, LineStyle);
  }
  w.WriteShortString(PipeDataFilename, kPipeDataFilenameCapacity);
  w.WriteDouble(labelPositionPercentageAlongPipe);
  w.WriteInt32(labelx);
  w.WriteInt32(labely);
  w.WriteDouble(CompressedFlowFactor);
  w.WriteDouble(FlowUncompressed_m3s);
  w.WriteBoolean(FittingsUseInCalc);
  FittingSet.Save(w, FileVersion);
  w.WriteDouble(FittingsPositionPercentageAlongPipe);
  w.WriteInt32(EntryFittingsx);
  w.WriteInt32(EntryFittingsy);
  w.WriteInt32(ComponentPressureCount);
  w.WriteBoolean(ComponentPressureUseInCalc);
  // An empty component stands in when none was made, so the record keeps its full layout and
  // saving does not make one in the pipe. The pump is handled the same way below.
  TComponentPressure cleared;
  TComponentPressure& component = ComponentPressure.IsMade() ? *ComponentPressure : cleared;
  // Load reads this name and drops it, but it has to stay in the record for the following fields
  // to line up.
  w.WriteShortString(component.Name, TComponentPressure::kNameCapacity);
  component.Save(w, FileVersion, false);
  w.WriteDouble(ComponentPressurePositionPercentageAlongPipe);
  w.WriteInt32(ComponentPressurex);
  w.WriteInt32(ComponentPressurey);
  w.WriteInt32(FlowControlCount);
  w.WriteBoolean(FlowControlUseInCalc);
  FlowControl.Save(w, FileVersion);
  if (versionAtLeast(FileVersion, kPreventBackflowVersion)) w.WriteBoolean(PreventBackflow);
  w.WriteDouble(FlowControlPositionPercentageAlongPipe);
  w.WriteInt32(FlowControlx);
  w.WriteInt32(FlowControly);
  w.WriteInt32(PumpCount);
  w.WriteBoolean(PumpUseInCalc);
  if (Pump.IsMade()) {
    Pump->Save(w, FileVersion, 0, false);
  } else {
    TPump clearedPump;
    clearedPump.Save(w, FileVersion, 0, false);
  }
  w.WriteDouble(PumpDistanceFromStartOfPipe_m);
  w.WriteDouble(PumpPositionPercentageAlongPipe);
  w.WriteDouble(PumpElevation_m);
  w.WriteDouble(Velocity_ms);
  w.WriteDouble(ReynoldsNumber);
  w.WriteShortString(FlowType, kFlowTypeCapacity);
  w.WriteDouble(PipeFrictionLoss_mHd_Fluid);
  w.WriteDouble(FittingsLoss_mHd_Fluid);
  // The note lines go out as one text, which Load splits into lines again.
  w.WriteShortString(JoinLines(Notes), kNotesCapacity);
}

// Expects the reader at the start of a pipe record and the version of the file being read. It
// consumes each nested record whatever its count says, because Save always writes them. The pipe's
// old contents are lost even if the read fails.
void TPipe::Load(TBinaryReader& TheFileStream, const std::string& FileVersion) {
  TBinaryReader& r = TheFileStream;
  // A field the file's layout lacks takes its default, never the value of the
  // pipe that was here before.
  Clear();
  try {
    Name = r.ReadShortString(kNameCapacity, "name");
    // Can only be set up once the name is read, and stays in force until the try block ends. The
    // component, valve and pump places below are confined to their own braces, so each ends with
    // its record.
    const TReadPlace named(r, Name);
    Length_m = r.ReadDouble("length");
    InnerDiameter_m = r.ReadDouble("inside diameter");
    InnerRoughness_m = r.ReadDouble("roughness");
    Material = r.ReadShortString(kMaterialCapacity, "material");
    // The number is read in all versions, and for files before 6.35 it is also the source of the
    // metric text: the number, a blank and the display name of millimetres.
    NominalDiameterMetric = r.ReadInt32();
    if (versionAtLeast(FileVersion, kMetricSizeTextVersion)) {
      NominalDiameterMetricString = r.ReadShortString(kNominalSizeCapacity, "metric nominal size");
    } else {
      NominalDiameterMetricString =
          CutToCapacity(std::to_string(NominalDiameterMetric) + " " + GetUnitDisplayName(unt_mm), kNominalSizeCapacity);
    }
    NominalDiameterImperialString = r.ReadShortString(kNominalSizeCapacity, "imperial nominal size");
    StandardReference = r.ReadShortString(kStandardReferenceCapacity, "standard");
    ScheduleClass = r.ReadShortString(kScheduleClassCapacity, "schedule");
    OuterDiameter_m = r.ReadDouble("outside diameter");
    WallThickness_m = r.ReadDouble("wall thickness");
    WeightPerMetre_kg = r.ReadDouble("weight per length");
    FluidZoneIndex = 1;
    if (versionAtLeast(FileVersion, kFluidZoneVersion)) FluidZoneIndex = r.ReadCount(1, kFluidZoneCount, "fluid zone");
    if (versionAtLeast(FileVersion, kLineAttributesVersion)) {
      LineColor = r.ReadUInt32();
      // The style menu's widths; a width beyond them would overflow the
      // drawing's widened highlight lines.
      LineWidth = IntegerTakenOr(r, r.ReadInt32(), "line width", *std::ranges::min_element(PipeLineWidths),
                                 *std::ranges::max_element(PipeLineWidths), PipeLineWidths[0]);
      LineStyle = ReadEnumByte<TBrushStyle>(r, kBrushStyleCount, "line style");
    }
    PipeDataFilename = r.ReadShortString(kPipeDataFilenameCapacity, "pipe data file name");
    labelPositionPercentageAlongPipe = r.ReadDouble("label position");
    // Where the drawing pass last drew the label, the fitting marks, the
    // component and the valve: it places them again at its next pass.
    labelx = ReadPlaceX(r, "label x position");
    labely = ReadPlaceY(r, "label y position");
    CompressedFlowFactor = r.ReadDouble("compressed flow factor");
    FlowUncompressed_m3s = r.ReadDouble("flow");
    FittingsUseInCalc = r.ReadBoolean();
    FittingSet.Load(r, FileVersion);
    FittingsPositionPercentageAlongPipe = r.ReadDouble("fittings position");
    EntryFittingsx = ReadPlaceX(r, "fittings x position");
    EntryFittingsy = ReadPlaceY(r, "fittings y position");
    // A pipe holds at most one component, and the valve and pump counts below have the same
    // limits. The remove methods rely on this by treating 1 as the only count of a present item.
    ComponentPressureCount = r.ReadCount(0, 1, "component count");
    ComponentPressureUseInCalc = r.ReadBoolean();
    r.ReadShortString(TComponentPressure::kNameCapacity, "component name");  // the component's name again
    // Taken after the separate name, since the cleared record it will be compared with starts at
    // the component's own data.
    const std::size_t componentStart = r.Position();
    {
      const TReadPlace component(r, "component");
      // Clear released the component, so the arrow makes a new one here, even for a count of 0:
      // its bytes must be consumed, and whether they hold anything is known only afterwards.
      ComponentPressure->Load(r, FileVersion, false);
    }
    // A component with data but a count of 0 stays, so a later Save can write it back; with that
    // count it takes no part in the calculation.
    if (ComponentPressureCount == 0) {
      ReleaseIfClearedRecord(ComponentPressure, r, componentStart,
                             [&](TComponentPressure& c, TBinaryWriter& to) { c.Save(to, FileVersion, false); });
    }
    ComponentPressurePositionPercentageAlongPipe = r.ReadDouble("component position");
    ComponentPressurex = ReadPlaceX(r, "component x position");
    ComponentPressurey = ReadPlaceY(r, "component y position");
    FlowControlCount = r.ReadCount(0, 1, "control valve count");
    FlowControlUseInCalc = r.ReadBoolean();
    {
      const TReadPlace valve(r, "control valve");
      FlowControl.Load(r, FileVersion);
    }
    // Older files have no such byte and keep the false that Clear set. It lies between the valve's
    // record and the valve's position.
    if (versionAtLeast(FileVersion, kPreventBackflowVersion)) PreventBackflow = r.ReadBoolean();
    FlowControlPositionPercentageAlongPipe = r.ReadDouble("control valve position");
    FlowControlx = ReadPlaceX(r, "control valve x position");
    FlowControly = ReadPlaceY(r, "control valve y position");
    PumpCount = r.ReadCount(0, 1, "pump count");
    PumpUseInCalc = r.ReadBoolean();
    const std::size_t pumpStart = r.Position();
    {
      const TReadPlace pump(r, "pump");
      Pump->Load(r, FileVersion, 0, false);
    }
    if (PumpCount == 0) {
      // The arguments have to be those the pipe's own Save passes for its pump; a different layout
      // would never match, and empty pumps would stay made.
      ReleaseIfClearedRecord(Pump, r, pumpStart,
                             [&](TPump& pump, TBinaryWriter& to) { pump.Save(to, FileVersion, 0, false); });
    }
    // Distance and position are read only to move the reader past them and are then set to 0; the
    // elevation is kept.
    PumpDistanceFromStartOfPipe_m = r.ReadDouble("pump distance");
    PumpPositionPercentageAlongPipe = r.ReadDouble("pump position");
    PumpElevation_m = r.ReadDouble("pump elevation");
    // The pump always sits at the start of its pipe.
    PumpDistanceFromStartOfPipe_m = 0;
    PumpPositionPercentageAlongPipe = 0;
    // These results come from the last solve that was saved. Others the record does not hold, such
    // as the friction factor and the total losses, stay at the zeros from Clear.
    Velocity_ms = r.ReadDouble("velocity");
    ReynoldsNumber = r.ReadDouble("Reynolds number");
    FlowType = r.ReadShortString(kFlowTypeCapacity, "flow type");
    PipeFrictionLoss_mHd_Fluid = r.ReadDouble("friction loss");
    FittingsLoss_mHd_Fluid = r.ReadDouble("fittings loss");
    Notes = JoinedTextToLines(r.ReadShortString(kNotesCapacity, kNotesTextField));
  } catch (const EGeneralError&) {
    // Drops what was read up to the failure, then passes the same exception on, so the caller
    // learns of the error and finds an empty pipe. Exceptions of other kinds skip this and leave
    // the pipe partly filled.
    Clear();
    throw;
  }
}

}  // namespace corvane
