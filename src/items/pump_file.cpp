// The pump record (inside pipe records and as the stand-alone pump file) with
// the version gates of every older layout, and the import of a maker's pump
// text file.

#include "items/pump_file.h"

#include <bit>
#include <cmath>
#include <memory>

#include "engineering/file_io.h"
#include "engineering/file_not_read.h"
#include "engineering/input_validation.h"
#include "engineering/text_encoding.h"
#include "engineering/text_file.h"
#include "engineering/version.h"
#include "items/drawing_extent.h"
#include "items/pump_internal.h"
#include "items/record_fields.h"

namespace corvane {

using pump_detail::FluidHeadFromWaterHead;

namespace {

// Both loaders of the picture, JPEG and bitmap, are given this one name, so the field is called
// the same whatever the record's version.
constexpr const char* kDataSheetPictureField = "data sheet picture";
// How the texts of a pump file name its record.
constexpr const char* kPumpFilePlace = "Pump";

// A real that is not a number or infinite is a damaged record.

void WritePoints(TBinaryWriter& writer, const TPumpPoints& points) {
  // Every slot is written, used or not, because ReadPoints takes kMaxPumpPoints points whatever
  // the point count says. A point is five reals, 40 bytes, in the order the reader expects.
  for (const TPumpCurvePoint& p : points.Points) {
    writer.WriteDouble(p.Flow_m3s);
    writer.WriteDouble(p.Flow_kgs);
    writer.WriteDouble(p.Head_mHd);
    writer.WriteDouble(p.EfficiencyPercent);
    writer.WriteDouble(p.NPSHr_mHd);
  }
}

// Before 2.063 a point had no kg/s flow. `set` names the points in the texts
// ("point", "base data point").
void ReadPoints(TBinaryReader& reader, TPumpPoints& points, bool withMassFlow, const std::string& set) {
  // Reads all the slots and not just PointsCount of them; stopping early would shift every field
  // that follows. Without the mass flow a point takes 32 bytes, and its kg/s flow becomes 0.
  for (int i = 1; i <= kMaxPumpPoints; ++i) {
    TPumpCurvePoint& p = points.Points[i];
    const TReadPlace place(reader, set + " " + std::to_string(i));
    p.Flow_m3s = ReadFiniteReal(reader, "flow");
    p.Flow_kgs = withMassFlow ? ReadFiniteReal(reader, "mass flow") : 0.0;
    p.Head_mHd = ReadFiniteReal(reader, "head");
    p.EfficiencyPercent = ReadFiniteReal(reader, "efficiency");
    p.NPSHr_mHd = ReadFiniteReal(reader, "NPSHr");
  }
}

void WritePair(TBinaryWriter& writer, const TOneBasedArray<double, 2>& pair) {
  writer.WriteDouble(pair[1]);
  writer.WriteDouble(pair[2]);
}

// Writes no count, so ReadRealArray has to read exactly as many values as the array holds.
void WriteRealArray(TBinaryWriter& writer, const TOneBasedArray<double, kMaxPumpPoints>& values) {
  for (const double v : values) writer.WriteDouble(v);
}

// The index is joined to the field name, so the third value goes by a name such as "largest
// impeller efficiency point multiplier 3".
void ReadRealArray(TBinaryReader& reader, TOneBasedArray<double, kMaxPumpPoints>& values, const std::string& field) {
  for (int i = 1; i <= kMaxPumpPoints; ++i) values[i] = ReadFiniteReal(reader, field + " " + std::to_string(i));
}

// The digitised points are written as the record's memory blocks were: for
// each point 8 bytes from its x (x, y), 8 bytes from its y (y, then the x of
// the next point, or for the last point the first 4 bytes of the first
// efficiency), its efficiency and its NPSHr.
void WriteDigitisedPoints(TBinaryWriter& writer, const TImportedPumpSheet& sheet) {
  // A point fills 32 bytes, four integers and two reals. With points (10, 20) and (30, 40) the
  // first begins 10, 20, 20, 30, of which ReadDigitisedPoints keeps the first two.
  for (int i = 1; i <= kMaxPumpPoints; ++i) {
    writer.WriteInt32(sheet.Points[i].X);
    writer.WriteInt32(sheet.Points[i].Y);
    writer.WriteInt32(sheet.Points[i].Y);
    if (i < kMaxPumpPoints) {
      writer.WriteInt32(sheet.Points[i + 1].X);
    } else {
      // The cast keeps the low half of the real's 64 bits, which are its first four bytes in
      // little-endian order. The reader skips them; they are there to fill the last point's block
      // to the same size as the others.
      writer.WriteUInt32(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(sheet.EfficPoints[1])));
    }
    writer.WriteDouble(sheet.EfficPoints[i]);
    writer.WriteDouble(sheet.NPSHrPoints_mHd[i]);
  }
}

// Each value is found once in its own place; the repeated halves are skipped.
constexpr const char* kNPSHrIncreaseStartSmallest = "smallest impeller's NPSHr increase at the start";
constexpr const char* kNPSHrIncreaseEndSmallest = "smallest impeller's NPSHr increase at the end";
constexpr const char* kNPSHrIncreaseStartLargest = "largest impeller's NPSHr increase at the start";
constexpr const char* kNPSHrIncreaseEndLargest = "largest impeller's NPSHr increase at the end";

void ReadDigitisedPoints(TBinaryReader& reader, TImportedPumpSheet& sheet) {
  for (int i = 1; i <= kMaxPumpPoints; ++i) {
    sheet.Points[i].X = reader.ReadInt32();
    sheet.Points[i].Y = reader.ReadInt32();
    // Passes over the repeated y and the next point's x, four bytes each. That x is read at the
    // start of the next turn.
    reader.Skip(8);
    const TReadPlace place(reader, "data sheet point " + std::to_string(i));
    sheet.EfficPoints[i] = ReadFiniteReal(reader, "efficiency");
    sheet.NPSHrPoints_mHd[i] = ReadFiniteReal(reader, "NPSHr");
  }
}

}  // namespace

// ---- Save ----

void TPump::Save(TBinaryWriter& TheFileStream, const std::string& FileVersion, double /*FluidDensity_kgs_m3*/,
                 bool SaveFileVersion) {
  // The layout written is the same whatever FileVersion says; the version is only text for the
  // record. It must therefore pass every "from" gate of LoadRecord, the latest being 7.06, or
  // fields written here would not be read back. A new field needs a gated read at the same place
  // there.
  TBinaryWriter& w = TheFileStream;
  PumpFileVersionString = CutToCapacity(FileVersion, 20);
  // Without this prefix nothing in the record tells its version, so whoever loads it has to pass
  // the version in and leave LoadFileVersion off.
  if (SaveFileVersion) {
    PumpFileVersionMarker = kPumpFileVersionMarker;
    w.WriteShortString(PumpFileVersionMarker, 20);
    w.WriteShortString(PumpFileVersionString, 20);
  }
  w.WriteShortString(Name, kNameCapacity);
  WriteEnumByte(w, PumpType);
  w.WriteDouble(SetFlowRate_m3s);
  w.WriteDouble(SetFlowRate_kgs);
  WriteEnumByte(w, SetFlowRateDisplayUnit);
  // This flag is not written. LoadRecord works it out again from the display unit by the same
  // test, so the two must agree here. The head itself goes out unconverted.
  SetFixedHead_Stored_mH2O = !IsFluidHeadUnit(SetFixedHeadDisplayUnit);
  w.WriteDouble(SetFixedHead_FluidHead_m);
  WriteEnumByte(w, SetFixedHeadDisplayUnit);
  w.WriteInt32(Speed_rpm);
  w.WriteInt32(PreferredOpRegionFromPercent);
  w.WriteInt32(PreferredOpRegionToPercent);
  w.WriteInt32(x);
  w.WriteInt32(y);
  w.WriteInt32(PumpImageIndex);
  w.WriteInt32(PumpColorIndex);
  w.WriteDouble(PumpScale);
  WriteEnumByte(w, PumpPoints.FlowDisplayUnit);
  WriteEnumByte(w, PumpPoints.HeadDisplayUnit);
  WriteEnumByte(w, PumpPoints.NPSHrDisplayUnit);
  // For the curve the flags are written, after both unit bytes; LoadRecord has to hold those bytes
  // until it knows the flags.
  w.WriteBoolean(PumpPoints.SetHead_Stored_mH2O);
  w.WriteBoolean(PumpPoints.SetNPSHr_Stored_mH2O);
  w.WriteInt32(PumpPoints.PointsCount);
  WritePoints(w, PumpPoints);
  w.WriteInt32(BaseDataSpeed_rpm);
  w.WriteDouble(BaseDataImpellerDiameter_m);
  // Only the values of the base points are written. LoadRecord takes their units and storage flags
  // from the running points.
  WritePoints(w, BaseDataPumpPoints);
  w.WriteDouble(ImpellerDiameter_m);
  WriteEnumByte(w, ImpellerDiameterDisplayUnit);
  w.WriteShortString(PumpCatalog, kCatalogCapacity);
  w.WriteShortString(PumpManufacturer, kCatalogCapacity);
  w.WriteShortString(PumpTypeKind, kCatalogCapacity);
  w.WriteInt32(PumpMotorRpm);
  w.WriteInt32(PumpSpeedMinRpm);
  w.WriteInt32(PumpSpeedMaxRpm);
  w.WriteShortString(PumpSize, kSizeCapacity);
  w.WriteDouble(PumpImpellerDiameterMin_m);
  w.WriteDouble(PumpImpellerDiameterMax_m);
  w.WriteInt32(PumpStages);
  w.WriteInt32(PumpSpeedRpmGraph);
  w.WriteDouble(PumpImpellerDiameterGraph_m);
  WritePair(w, FlowHeadCurveMaxImpellerMultipliers);
  WritePair(w, EfficiencyCurveMaxImpellerMultipliers);
  WritePair(w, FlowHeadCurveMinImpellerMultipliers);
  WritePair(w, EfficiencyCurveMinImpellerMultipliers);
  // The smallest impeller's list goes before the largest's, the reverse of the multiplier pairs
  // above. Both lists have the same type, so a swap here or in LoadRecord would go unnoticed.
  WriteRealArray(w, EfficiencyMinImpellerPointMultipliers);
  WriteRealArray(w, EfficiencyMaxImpellerPointMultipliers);
  w.WriteDouble(PumpEfficiencyMaxSpeedEfficPercentIncrease);
  w.WriteDouble(PumpNPSHStartMinDiamNpshPercentIncrease);
  w.WriteDouble(PumpNPSHEndMinDiamNpshPercentIncrease);
  w.WriteDouble(PumpNPSHStartMaxDiamNpshPercentIncrease);
  w.WriteDouble(PumpNPSHEndMaxDiamNpshPercentIncrease);

  const TImportedPumpSheet& sheet = ImportedPumpSheet;
  w.WriteBoolean(sheet.Imported);
  w.WriteInt32(sheet.PumpSheetOpacity);
  w.WriteBoolean(sheet.SaveImportedBitmap);
  // The flag written just before tells the reader whether a picture follows, so the two must be
  // written from the same value.
  if (sheet.SaveImportedBitmap) SaveJPEGToStream(w, sheet.PumpSheetBitmap);
  for (const std::int32_t v :
       {sheet.xAxisMinImageX, sheet.xAxisMinImageY, sheet.xAxisMaxImageX, sheet.xAxisMaxImageY, sheet.yAxisMinImageX,
        sheet.yAxisMinImageY, sheet.yAxisMaxImageX, sheet.yAxisMaxImageY}) {
    w.WriteInt32(v);
  }
  for (const double v : {sheet.xMin, sheet.xMax, sheet.yMin, sheet.yMax}) w.WriteDouble(v);
  WriteEnumByte(w, sheet.xUnits);
  WriteEnumByte(w, sheet.yUnits);
  w.WriteInt32(sheet.PumpSpeed_rpm);
  w.WriteDouble(sheet.PumpImpellerDiameter_m);
  w.WriteInt32(sheet.pointsCount);
  WriteDigitisedPoints(w, sheet);

  w.WriteBoolean(ImportedLogoLoaded);
  if (ImportedLogoLoaded) SaveJPEGToStream(w, ImportedLogoBitmap);

  const TPumpGraphOptions& o = PumpGraphOptions;
  for (const bool v : {o.ShowDesignCurve, o.ShowEnvelope, o.ShowPrefOpRange, o.ShowEfficiencyIso}) w.WriteBoolean(v);
  w.WriteDouble(o.EfficiencyIsoPercent);
  for (const bool v : {o.ShowEfficiencyLine, o.ShowPower, o.ShowNPSHr}) w.WriteBoolean(v);
  WriteEnumByte(w, o.GridLinesStyle);
  w.WriteBoolean(o.ShowDesignPoint);
  w.WriteBoolean(o.ShowSystemCurve);
  w.WriteDouble(o.SystemCurveHeadStart_mHd);
  w.WriteBoolean(o.ShowImportedPumpSheet);
  w.WriteBoolean(o.ShowImportedLogo);
  w.WriteBoolean(o.ShowMinFlowLine);
  w.WriteDouble(o.MinDiamMinFlowPercent);
  w.WriteDouble(o.MaxDiamMinFlowPercent);
  // LoadRecord reads the BEP and minimum flow line colours on their own, since older records lack
  // them, but at these same places in the order.
  for (const TColor c :
       {o.ColorDesignCurve, o.ColorEnvelope, o.ColorPrefOpRange, o.ColorEfficiency, o.ColorPower, o.ColorNpshr,
        o.ColorGridLines, o.ColorBEPCurve, o.ColorDesignPoint, o.ColorSystemCurve, o.ColorMinFlowLine}) {
    w.WriteInt32(static_cast<std::int32_t>(c));
  }
  w.WriteShortString(NotesText(), kNotesCapacity);
}

// ---- Load ----

void TPump::ClearForLoad() {
  // Load runs this before it reads and again after a failure. Fields that an older record lacks
  // therefore hold their cleared values, and a failed read leaves no half-filled pump.
  Clear();
  PumpFileVersionString.clear();
  // Nothing of a pump that was here before may survive in the loaded one.
  ImportedPumpSheet = TImportedPumpSheet{};
  ImportedLogoLoaded = false;
}

void TPump::Load(TBinaryReader& TheFileStream, const std::string& FileVersion, double FluidDensity_kgs_m3,
                 bool LoadFileVersion) {
  ClearForLoad();
  try {
    // Fields are filled in as they are read, so an error midway leaves a mixture of read and
    // cleared values; both handlers clear it before passing the error on.
    LoadRecord(TheFileStream, FileVersion, FluidDensity_kgs_m3, LoadFileVersion);
  } catch (const EReadError&) {
    ClearForLoad();
    throw;
  } catch (const EGeneralError& e) {
    // Other errors of the program become an EReadError with the same text, so a caller can tell an
    // unreadable record by one type. An EReadError goes on unchanged.
    ClearForLoad();
    throw EReadError(e.what());
  }
}

void TPump::LoadRecord(TBinaryReader& r, std::string V, double FluidDensity_kgs_m3, bool LoadFileVersion) {
  // Both tests hold V by reference, so once the prefix has put the file's own version into V,
  // every later gate answers for that version. V is a copy for this reason. Since upTo is also
  // true for versions older than a field, each use of it is paired with from.
  auto from = [&V](const char* gate) { return versionAtLeast(V, gate); };
  auto upTo = [&V](const char* gate) { return CompareVersions(V, gate) <= 0; };

  // 1. The pump-file prefix. A file whose first field is not the marker was
  // written before 4.01: that field is its name.
  if (LoadFileVersion && from("4.01")) {
    // The version passed in decides whether a prefix is looked for at all; LoadPumpFile passes the
    // program's own, so its files are always tested for the marker.
    PumpFileVersionMarker = r.ReadShortString(20, "name");
    if (PumpFileVersionMarker == kPumpFileVersionMarker) {
      V = r.ReadShortString(20, "version");
      // A newer layout cannot be read field by field.
      if (CompareVersions(V, kProgramFileVersion) > 0) throw EReadError();
      Name = r.ReadShortString(kNameCapacity, "name");
    } else {
      Name = PumpFileVersionMarker;
      // Version 0 passes no "from" gate, so the rest is read in the oldest layout: no mass flows,
      // no set head, no base data of its own, and the notes right after the skipped block.
      V = "0";
    }
  } else {
    Name = r.ReadShortString(kNameCapacity, "name");
  }
  // Holds the version the record was read as: the file's own, the caller's, or "0" for a file
  // without the marker.
  PumpFileVersionString = V;

  PumpType = ReadEnumByte<TPumpType>(r, kPumpTypeCount, "pump type");
  SetFlowRate_m3s = ReadFiniteReal(r, "set flow");
  if (from("2.063")) SetFlowRate_kgs = ReadFiniteReal(r, "set mass flow");
  SetFlowRateDisplayUnit = ReadUnitByte(r, "set flow unit", TUnitQuantity::LiquidFlow, unt_m3_sec);

  // 3. The fixed head: from 4.06 held as its display unit says; pump files
  // of 4.01 to 4.06 held it in m of water. A head unit of another quantity
  // is replaced by one of how the head is held: a pressure for a head in m
  // of water, else a fluid head.
  const auto headUnit = [&r](std::uint8_t code, const char* field, bool heldAsWater) {
    // Takes a byte already read instead of reading it here, because the curve's two unit bytes
    // come before the flags that decide the replacement.
    return UnitOfQuantityOr(r, code, field, TUnitQuantity::PressureDifference,
                            heldAsWater ? unt_Bar_G : unt_m_hd_fluid);
  };
  if (from("4.06")) {
    SetFixedHead_FluidHead_m = ReadFiniteReal(r, "set head");
    const std::uint8_t code = r.ReadByte();
    // Settled from the byte as it was read, before the unit may be replaced. The byte of a flow
    // unit, for one, is no fluid head, so the head counts as held in m of water and the unit
    // becomes unt_Bar_G.
    SetFixedHead_Stored_mH2O = !IsFluidHeadUnit(static_cast<TUnit>(code));
    SetFixedHeadDisplayUnit = headUnit(code, "set head unit", SetFixedHead_Stored_mH2O);
  } else if (LoadFileVersion && from("4.01")) {
    // Converted once, on reading, with the density the caller gives; from here on the head counts
    // as m of fluid. Records inside a pipe of these same versions take the next branch and are not
    // converted.
    SetFixedHead_FluidHead_m = FluidHeadFromWaterHead(ReadFiniteReal(r, "set head"), FluidDensity_kgs_m3);
    SetFixedHead_Stored_mH2O = false;
    SetFixedHeadDisplayUnit = headUnit(r.ReadByte(), "set head unit", false);
  } else if (from("2.02")) {
    // A record older than 2.02 reaches none of the three branches. It has neither the head nor its
    // unit byte, so nothing may be read and the cleared values stand.
    SetFixedHead_FluidHead_m = ReadFiniteReal(r, "set head");
    SetFixedHead_Stored_mH2O = false;
    SetFixedHeadDisplayUnit = headUnit(r.ReadByte(), "set head unit", false);
  }

  Speed_rpm = r.ReadInt32();
  PreferredOpRegionFromPercent = r.ReadInt32();
  PreferredOpRegionToPercent = r.ReadInt32();
  // Where the drawing pass last drew the symbol.
  x = ReadPlaceX(r, "symbol x position");
  y = ReadPlaceY(r, "symbol y position");
  PumpImageIndex = r.ReadInt32();
  // 4. Before 7.06 the picture index chose the colour set.
  if (from("7.06")) {
    PumpColorIndex = r.ReadInt32();
    PumpScale = ReadFiniteReal(r, "symbol scale");
  } else {
    // An old index of 2 becomes colour set 2 with picture 0, and an index of 7 becomes colour set
    // 0. The colour has to be taken before the next line resets the index.
    PumpColorIndex = PumpImageIndex >= 0 && PumpImageIndex <= 3 ? PumpImageIndex : 0;
    PumpImageIndex = 0;
    PumpScale = 1.0;
  }
  // 5. A byte of no meaning from 2.063 to 6.38.
  if (from("2.063") && upTo("6.38")) r.Skip(1);

  PumpPoints.FlowDisplayUnit = ReadUnitByte(r, "curve flow unit", TUnitQuantity::LiquidFlow, unt_m3_sec);
  // Both bytes are held as plain codes until the flags are known, since the flags decide which
  // unit replaces one of another quantity.
  const std::uint8_t headCode = r.ReadByte();
  const std::uint8_t npshrCode = r.ReadByte();
  if (from("4.06")) {
    PumpPoints.SetHead_Stored_mH2O = r.ReadBoolean();
    PumpPoints.SetNPSHr_Stored_mH2O = r.ReadBoolean();
  } else {
    // Records before 4.06 have no flags, and their curve heads and NPSHr count as held in m of
    // water. The values are left as they are, not converted.
    PumpPoints.SetHead_Stored_mH2O = true;
    PumpPoints.SetNPSHr_Stored_mH2O = true;
  }
  PumpPoints.HeadDisplayUnit = headUnit(headCode, "curve head unit", PumpPoints.SetHead_Stored_mH2O);
  PumpPoints.NPSHrDisplayUnit = headUnit(npshrCode, "NPSHr unit", PumpPoints.SetNPSHr_Stored_mH2O);
  // The count only tells how many points are in use; the reader below takes every slot regardless.
  PumpPoints.PointsCount = r.ReadCount(0, kMaxPumpPoints, "point count");
  ReadPoints(r, PumpPoints, from("2.063"), "point");

  // 6. The base data: the running data unless the record has its own.
  CopyBaseDataFromRunningData();
  // The copy above has to come after the running points and before these reads. Before 5.50 the
  // base data is just that copy; from 5.50 the record's own values replace it.
  if (from("5.50")) {
    BaseDataSpeed_rpm = r.ReadInt32();
    BaseDataImpellerDiameter_m = ReadFiniteReal(r, "base data impeller diameter");
    ReadPoints(r, BaseDataPumpPoints, true, "base data point");
  }
  BaseDataPumpPoints.SetHead_Stored_mH2O = PumpPoints.SetHead_Stored_mH2O;
  BaseDataPumpPoints.SetNPSHr_Stored_mH2O = PumpPoints.SetNPSHr_Stored_mH2O;
  // A mass flow unit is not carried over to the base data: with unt_kg_hour for the running points
  // the base data gets unt_m3_sec, while unt_L_sec would be kept.
  BaseDataPumpPoints.FlowDisplayUnit =
      IsMassFlowUnit(PumpPoints.FlowDisplayUnit) ? unt_m3_sec : PumpPoints.FlowDisplayUnit;
  BaseDataPumpPoints.HeadDisplayUnit = PumpPoints.HeadDisplayUnit;
  BaseDataPumpPoints.NPSHrDisplayUnit = PumpPoints.NPSHrDisplayUnit;

  // The block skipped is 260 bytes, 4 and 8 times 32. Returning here lets every step below count
  // on 5.50 or later; the impeller data, data sheet, logo and graph options stay as ClearForLoad
  // left them.
  if (!from("5.50")) {
    // 10. A block of the old layout, then the notes.
    r.Skip(4 + 8 * (4 + 4 + 8 + 8 + 8));
    Notes = JoinedTextToLines(r.ReadShortString(kNotesCapacity, kNotesTextField));
    return;
  }

  ImpellerDiameter_m = ReadFiniteReal(r, "impeller diameter");
  ImpellerDiameterDisplayUnit = ReadUnitByte(r, "impeller diameter unit", TUnitQuantity::Length, unt_mm);
  PumpCatalog = r.ReadShortString(kCatalogCapacity, "catalogue");
  PumpManufacturer = r.ReadShortString(kCatalogCapacity, "manufacturer");
  PumpTypeKind = r.ReadShortString(kCatalogCapacity, "type name");
  PumpMotorRpm = r.ReadInt32();
  PumpSpeedMinRpm = r.ReadInt32();
  PumpSpeedMaxRpm = r.ReadInt32();
  PumpSize = r.ReadShortString(kSizeCapacity, "size");
  PumpImpellerDiameterMin_m = ReadFiniteReal(r, "smallest impeller diameter");
  PumpImpellerDiameterMax_m = ReadFiniteReal(r, "largest impeller diameter");
  PumpStages = r.ReadInt32();
  PumpSpeedRpmGraph = r.ReadInt32();
  PumpImpellerDiameterGraph_m = ReadFiniteReal(r, "graph impeller diameter");

  // 7. Multipliers; the smaller impeller's default to the larger's.
  FlowHeadCurveMaxImpellerMultipliers[1] = ReadFiniteReal(r, "largest impeller head curve multiplier 1");
  FlowHeadCurveMaxImpellerMultipliers[2] = ReadFiniteReal(r, "largest impeller head curve multiplier 2");
  EfficiencyCurveMaxImpellerMultipliers[1] = ReadFiniteReal(r, "largest impeller efficiency curve multiplier 1");
  // From 5.50 until 6.22 the record has only the first efficiency multiplier, and the second keeps
  // its cleared value.
  if (from("6.22")) {
    EfficiencyCurveMaxImpellerMultipliers[2] = ReadFiniteReal(r, "largest impeller efficiency curve multiplier 2");
  }
  // Both ends count, so a 6.25 record has these 16 bytes and also the point multipliers read
  // further down.
  if (from("6.22") && upTo("6.25")) r.Skip(16);
  // These copies must stand between the two groups of reads. A record before 6.12 keeps them
  // whole; one from 6.12 until 6.22 replaces all but the second efficiency multiplier, which still
  // follows the largest impeller's.
  FlowHeadCurveMinImpellerMultipliers = FlowHeadCurveMaxImpellerMultipliers;
  EfficiencyCurveMinImpellerMultipliers = EfficiencyCurveMaxImpellerMultipliers;
  if (from("6.12")) {
    FlowHeadCurveMinImpellerMultipliers[1] = ReadFiniteReal(r, "smallest impeller head curve multiplier 1");
    FlowHeadCurveMinImpellerMultipliers[2] = ReadFiniteReal(r, "smallest impeller head curve multiplier 2");
    EfficiencyCurveMinImpellerMultipliers[1] = ReadFiniteReal(r, "smallest impeller efficiency curve multiplier 1");
  }
  if (from("6.22")) {
    EfficiencyCurveMinImpellerMultipliers[2] = ReadFiniteReal(r, "smallest impeller efficiency curve multiplier 2");
  }
  if (from("6.22") && upTo("6.25")) r.Skip(16);
  if (from("6.25")) {
    ReadRealArray(r, EfficiencyMinImpellerPointMultipliers, "smallest impeller efficiency point multiplier");
    ReadRealArray(r, EfficiencyMaxImpellerPointMultipliers, "largest impeller efficiency point multiplier");
  }
  if (from("6.29")) {
    PumpEfficiencyMaxSpeedEfficPercentIncrease = ReadFiniteReal(r, "efficiency increase at the largest speed");
  }
  // 8. NPSHr corrections: only the two at high flows from 6.28 to 6.30.
  if (from("6.31")) {
    PumpNPSHStartMinDiamNpshPercentIncrease = ReadFiniteReal(r, kNPSHrIncreaseStartSmallest);
    PumpNPSHEndMinDiamNpshPercentIncrease = ReadFiniteReal(r, kNPSHrIncreaseEndSmallest);
    PumpNPSHStartMaxDiamNpshPercentIncrease = ReadFiniteReal(r, kNPSHrIncreaseStartLargest);
    PumpNPSHEndMaxDiamNpshPercentIncrease = ReadFiniteReal(r, kNPSHrIncreaseEndLargest);
  } else if (from("6.28")) {
    // The two corrections at the start are not in these records and keep their cleared values. The
    // order here is smallest impeller, then largest, as in the longer layout.
    PumpNPSHEndMinDiamNpshPercentIncrease = ReadFiniteReal(r, kNPSHrIncreaseEndSmallest);
    PumpNPSHEndMaxDiamNpshPercentIncrease = ReadFiniteReal(r, kNPSHrIncreaseEndLargest);
  }

  TImportedPumpSheet& sheet = ImportedPumpSheet;
  sheet.Imported = r.ReadBoolean();
  sheet.PumpSheetOpacity = r.ReadInt32();
  sheet.SaveImportedBitmap = r.ReadBoolean();
  if (sheet.SaveImportedBitmap) {
    // Before 6.27 the data sheet was kept as a bitmap; it is saved again as JPEG.
    if (from("6.27")) {
      // The gate picks the decoder only; the flag before it decides for every version whether
      // picture data follows.
      LoadJPEGFromStream(r, sheet.PumpSheetBitmap, kDataSheetPictureField);
    } else {
      LoadBitmapFromStream(r, sheet.PumpSheetBitmap, kDataSheetPictureField);
    }
  }
  // The addresses are listed in the order Save writes the values, the x axis's two ends and then
  // the y axis's. All eight are plain integers, so a changed order would load without an error.
  for (std::int32_t* v : {&sheet.xAxisMinImageX, &sheet.xAxisMinImageY, &sheet.xAxisMaxImageX, &sheet.xAxisMaxImageY,
                          &sheet.yAxisMinImageX, &sheet.yAxisMinImageY, &sheet.yAxisMaxImageX, &sheet.yAxisMaxImageY}) {
    *v = r.ReadInt32();
  }
  sheet.xMin = ReadFiniteReal(r, "data sheet's smallest flow");
  sheet.xMax = ReadFiniteReal(r, "data sheet's largest flow");
  sheet.yMin = ReadFiniteReal(r, "data sheet's smallest head");
  sheet.yMax = ReadFiniteReal(r, "data sheet's largest head");
  sheet.xUnits = ReadUnitByte(r, "data sheet flow unit", TUnitQuantity::LiquidFlow, unt_m3_sec);
  sheet.yUnits = ReadUnitByte(r, "data sheet head unit", TUnitQuantity::PressureDifference, unt_m_hd_fluid);
  sheet.PumpSpeed_rpm = r.ReadInt32();
  sheet.PumpImpellerDiameter_m = ReadFiniteReal(r, "data sheet impeller diameter");
  sheet.pointsCount = r.ReadCount(0, kMaxPumpPoints, "data sheet point count");
  ReadDigitisedPoints(r, sheet);

  if (from("6.37")) {
    // Before 6.37 neither this flag nor a picture is in the record, and the flag stays false from
    // ClearForLoad.
    ImportedLogoLoaded = r.ReadBoolean();
    if (ImportedLogoLoaded) LoadJPEGFromStream(r, ImportedLogoBitmap, "logo picture");
  }

  TPumpGraphOptions& o = PumpGraphOptions;
  o.ShowDesignCurve = r.ReadBoolean();
  o.ShowEnvelope = r.ReadBoolean();
  o.ShowPrefOpRange = r.ReadBoolean();
  o.ShowEfficiencyIso = r.ReadBoolean();
  // Sits in the middle of the switches, where Save writes it. Before 6.24 the switches follow each
  // other directly and the percentage keeps its cleared value.
  if (from("6.24")) o.EfficiencyIsoPercent = ReadFiniteReal(r, "graph's efficiency line");
  o.ShowEfficiencyLine = r.ReadBoolean();
  o.ShowPower = r.ReadBoolean();
  o.ShowNPSHr = r.ReadBoolean();
  o.GridLinesStyle = ReadEnumByte<TGraphGridLines>(r, 3, "graph's grid lines");
  // A byte found only in records of 6.24 and 6.25; leaving it unread would shift every later
  // switch and colour.
  if (from("6.24") && upTo("6.25")) r.Skip(1);
  o.ShowDesignPoint = r.ReadBoolean();
  o.ShowSystemCurve = r.ReadBoolean();
  o.SystemCurveHeadStart_mHd = ReadFiniteReal(r, "graph's system curve start");
  o.ShowImportedPumpSheet = r.ReadBoolean();
  if (from("6.37")) o.ShowImportedLogo = r.ReadBoolean();
  if (from("6.26")) {
    o.ShowMinFlowLine = r.ReadBoolean();
    o.MinDiamMinFlowPercent = ReadFiniteReal(r, "smallest impeller's least flow");
    o.MaxDiamMinFlowPercent = ReadFiniteReal(r, "largest impeller's least flow");
  }
  // The colours from 5.50, but the BEP curve's only from 6.24 and the minimum
  // flow line's only from 6.26.
  auto readColor = [&r] { return static_cast<TColor>(r.ReadInt32()); };
  // These seven colours are in every record that gets this far. The gated ones are read between
  // and after the rest, since each has a fixed place in the order.
  for (TColor* c : {&o.ColorDesignCurve, &o.ColorEnvelope, &o.ColorPrefOpRange, &o.ColorEfficiency, &o.ColorPower,
                    &o.ColorNpshr, &o.ColorGridLines}) {
    *c = readColor();
  }
  if (from("6.24")) o.ColorBEPCurve = readColor();
  o.ColorDesignPoint = readColor();
  o.ColorSystemCurve = readColor();
  if (from("6.26")) o.ColorMinFlowLine = readColor();
  Notes = JoinedTextToLines(r.ReadShortString(kNotesCapacity, kNotesTextField));
}

// ---- Stand-alone pump file ----

std::vector<std::uint8_t> PumpFileBytes(TPump& ThePump, double FluidDensity_kgs_m3) {
  TBinaryWriter writer;
  // The file is stamped with the program's own version, matching the layout Save writes. Save also
  // updates the pump's version fields, which is why the pump cannot be const.
  ThePump.Save(writer, kProgramFileVersion, FluidDensity_kgs_m3, true);
  return std::move(writer.Bytes());
}

bool SavePumpFile(TPump& ThePump, const std::filesystem::path& TheFileName, double FluidDensity_kgs_m3,
                  std::string* error) {
  std::vector<std::uint8_t> bytes;
  try {
    // The whole file is built in memory first, so an error while writing the record is reported
    // before the disk is touched.
    bytes = PumpFileBytes(ThePump, FluidDensity_kgs_m3);
  } catch (const EGeneralError& e) {
    if (error != nullptr) *error = e.what();
    return false;
  }
  // A file that Load would refuse is never written: the value is named.
  const auto readBack = std::make_unique<TPump>();
  const auto readSaved = [&] {
    TBinaryReader reader(bytes);
    const TReadPlace place(reader, kPumpFilePlace);
    // Uses the same version, density and prefix setting as LoadPumpFile, so the check goes through
    // the same gates. It fills a separate pump and leaves the caller's alone.
    readBack->Load(reader, kProgramFileVersion, FluidDensity_kgs_m3, true);
  };
  // Returning here comes before any writing, so a file already at this path stays as it was.
  if (!ReadsBackWhole(readSaved, error)) return false;
  return WriteFileAtomically(TheFileName, bytes, error);
}

bool ReadPumpFileBytes(const std::filesystem::path& TheFileName, std::vector<std::uint8_t>& bytes, std::string* error) {
  bytes.clear();
  std::error_code ec;
  // The size is checked before the content is read, so that an oversized file is never taken into
  // memory. A path that is no regular file, or whose size cannot be found, goes on to
  // ReadFileBytes, which reports its own error.
  if (std::filesystem::is_regular_file(TheFileName, ec)) {
    const std::uintmax_t size = std::filesystem::file_size(TheFileName, ec);
    // A file of exactly kMaxPumpFileBytes is still read.
    if (!ec && size > kMaxPumpFileBytes) {
      if (error != nullptr) *error = kPumpFileTooLarge;
      return false;
    }
  }
  return ReadFileBytes(TheFileName, bytes, error);
}

std::string PumpFileNotLoadedMessage(const std::filesystem::path& TheFileName, const std::string& Reason) {
  return FileNotReadMessage(kPumpFileLoadError, TheFileName, Reason);
}

bool LoadPumpFile(TPump& ThePump, const std::filesystem::path& TheFileName, double FluidDensity_kgs_m3,
                  IPrompt& prompt) {
  // Clears the pump before the file is even opened, so a missing file also leaves an empty pump
  // and not the previous one.
  ThePump.ClearForLoad();
  std::vector<std::uint8_t> bytes;
  std::string error;
  bool loaded = ReadPumpFileBytes(TheFileName, bytes, &error);
  // Why it was not loaded: the reading error's reason, or the record's.
  std::string reason = loaded ? std::string() : ReadErrorReason(TheFileName, error);
  // The display units of another quantity the record replaced.
  std::vector<std::string> replaced;
  if (loaded) {
    try {
      TBinaryReader reader(bytes);
      // The reader is given the address of the list, which is declared outside the try block so
      // that it is still there for the message afterwards.
      reader.SetNotes(&replaced);
      const TReadPlace place(reader, kPumpFilePlace);
      // The version passed here only makes LoadRecord look for the prefix; what the prefix holds
      // then decides how the file is read.
      ThePump.Load(reader, kProgramFileVersion, FluidDensity_kgs_m3, true);
    } catch (const EGeneralError& e) {
      loaded = false;
      reason = e.what();
    }
  }
  // Replaced units do not make the load fail: the pump is kept and the user is told which units
  // were changed.
  if (loaded && !replaced.empty()) prompt.Information(ReplacedDisplayUnitsText(replaced));
  if (!loaded) {
    ThePump.ClearForLoad();
    TPromptRequest request;
    request.DlgType = TMsgDlgType::mtConfirmation;
    request.Text = PumpFileNotLoadedMessage(TheFileName, reason);
    request.Buttons = {TMsgDlgBtn::mbOK};
    request.DefaultButton = TMsgDlgBtn::mbOK;
    // There is only an OK button, so the answer is not looked at; the caller learns of the failure
    // from the return value.
    prompt.Ask(request);
  }
  return loaded;
}

// ---- Import of a maker's pump text file ----

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // A text of nothing but spaces and tabs ends here, so the search from the other end always finds
  // a character.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The text before the first comma and the text after it (all of it and
// nothing when there is no comma).
std::pair<std::string, std::string> SplitAtFirstComma(const std::string& line) {
  const auto comma = line.find(',');
  if (comma == std::string::npos) return {line, {}};
  // Only the first comma splits: "a,b,c" gives "a" and "b,c".
  return {line.substr(0, comma), line.substr(comma + 1)};
}

// The seven fields of a values line; the last runs to the end of the line.
// Fields the line does not have are empty.
std::array<std::string, 7> SevenFields(const std::string& line) {
  std::array<std::string, 7> fields;
  std::string rest = line;
  bool more = true;
  for (std::size_t i = 0; i < fields.size() && more; ++i) {
    // The seventh field takes what is left, commas included: "1,2,3,4,5,6,7,8" ends with "7,8",
    // which the caller then has to read as one number. A line "1,2,3" fills three fields and
    // leaves four empty.
    if (i + 1 == fields.size()) {
      fields[i] = rest;
      break;
    }
    const auto comma = rest.find(',');
    if (comma == std::string::npos) {
      fields[i] = rest;
      more = false;
    } else {
      fields[i] = rest.substr(0, comma);
      rest = rest.substr(comma + 1);
    }
  }
  return fields;
}

// Derived from EGeneralError so that the handler at the end of the import catches a refusal like
// any other error of the program and clears the pump.
class TImportRefused : public EGeneralError {
 public:
  using EGeneralError::EGeneralError;
};

std::string ImportLineMessage(int line, const std::string& what) {
  return "Pump import file line " + std::to_string(line) + ": " + what;
}

}  // namespace

bool TPump::LoadFromPumpImportFile(const std::string& TheFileName, std::string* ErrorMessage) {
  try {
    TTextFileReader file;
    std::string openError;
    if (!file.Open(std::filesystem::path(TheFileName), &openError)) {
      throw TImportRefused("Cannot open the pump import file: " + TheFileName);
    }
    // Past the end of the file every line reads as empty. A file that stops early thus needs no
    // check of its own: the blank fields are judged where their values are needed.
    auto nextLine = [&file]() { return file.Eof() ? std::string() : file.ReadLine(); };

    ClearPumpCurves();
    PumpType = TPumpType::PumpFixedSpeed;
    SetFlowRate_m3s = 0;
    SetFlowRate_kgs = 0;
    SetFixedHead_FluidHead_m = 0;
    // The heads and NPSHr of an import file are in m of fluid, so all three flags are turned off
    // to match the values stored below.
    SetFixedHead_Stored_mH2O = false;
    PumpPoints.SetHead_Stored_mH2O = false;
    PumpPoints.SetNPSHr_Stored_mH2O = false;
    PreferredOpRegionFromPercent = 0;
    PreferredOpRegionToPercent = 0;

    Name = CutToCapacity(Trimmed(nextLine()), kNameCapacity);
    const std::string line2 = Trimmed(nextLine());
    const std::string line3 = Trimmed(nextLine());
    // Starts a new list, dropping any earlier notes; the speed and impeller notes are added to it
    // further down.
    Notes = {line2 + ": " + line3};
    const auto [speedLabel, impellerLabel] = SplitAtFirstComma(nextLine());
    const auto [speedText, impellerText] = SplitAtFirstComma(nextLine());
    bool valid = false;
    const std::int32_t speed = TextToInteger(Trimmed(speedText), valid, true, true);
    if (!valid) throw TImportRefused(ImportLineMessage(5, "the speed is not a whole number."));
    Speed_rpm = speed;
    Notes.push_back("Speed: " + std::to_string(speed) + " " + Trimmed(speedLabel));
    // The impeller size is kept as text in the notes only; it is not converted, and no diameter
    // field is set from it.
    Notes.push_back("Impeller Size: " + Trimmed(impellerText) + " " + Trimmed(impellerLabel));
    nextLine();

    // Flows (m³/h) and heads (m of fluid) must be given for all seven points;
    // an efficiency or NPSHr left blank or not a number is -1, not given.
    PumpPoints.PointsCount = 7;
    // The line number does two jobs: it is named in a refusal, and it picks the field of the point
    // in the switch below.
    struct TValuesLine {
      int line;
      const char* name;
      bool required;
    };
    // The entries must stay in the order of the file, because the loop reads one line for each and
    // does not use the number to find it.
    const std::array<TValuesLine, 4> lines = {{
        {7, "flow", true},
        {8, "head", true},
        {9, "efficiency", false},
        {10, "NPSHr", false},
    }};
    for (const TValuesLine& values : lines) {
      const std::array<std::string, 7> fields = SevenFields(nextLine());
      for (int i = 1; i <= 7; ++i) {
        const double v = TextToReal(Trimmed(fields[static_cast<std::size_t>(i - 1)]), valid, true, false);
        if (values.required && !valid) {
          throw TImportRefused(ImportLineMessage(values.line, "the " + std::string(values.name) + " of point " +
                                                                  std::to_string(i) +
                                                                  " is missing, not a number or negative."));
        }
        TPumpCurvePoint& point = PumpPoints.Points[i];
        switch (values.line) {
          case 7:
            // The file gives m³/h: 360 becomes 0.1 m³/s. The kg/s flow is not set here.
            point.Flow_m3s = v / 3600;
            break;
          case 8:
            point.Head_mHd = v;
            break;
          case 9:
            point.EfficiencyPercent = v;
            break;
          default:
            point.NPSHr_mHd = v;
            break;
        }
      }
    }
    return true;
  } catch (const EGeneralError& e) {
    if (ErrorMessage != nullptr) *ErrorMessage = e.what();
    PumpFileVersionString.clear();
    // By now the name, notes and some points may already be filled in, so the whole pump is
    // cleared. The pump held before the import is not restored.
    Clear();
    return false;
  }
}

}  // namespace corvane
