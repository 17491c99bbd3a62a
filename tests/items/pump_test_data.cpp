/*
 * Builds the sample pumps the tests share and writes a pump as the bytes an older version would
 * have stored. The pumps build on each other: the ten-point pump starts from the five-point one,
 * and the one with the full graph from the ten-point one. PumpRecordOfVersion sends the fields to
 * a single writer in stored order, with version gates deciding which exist. A record has no field
 * names, so one write moved, added or left out shifts everything after it.
 */
#include "items/pump_test_data.h"

#include "engineering/binary_stream.h"
#include "engineering/picture.h"
#include "engineering/version.h"

namespace corvane::testing {

TPump MakeFivePointPump() {
  TPump pump;
  pump.Name = "Test pump";
  pump.PumpPoints.FlowDisplayUnit = unt_m3_hour;
  pump.PumpPoints.HeadDisplayUnit = unt_m_hd_fluid;
  pump.PumpPoints.NPSHrDisplayUnit = unt_m_hd_fluid;
  pump.PumpPoints.PowerDisplayUnit = unt_KW;
  pump.AddPumpCurvePointFlowm3s(0.00, 50, 0, 1.5, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.01, 48, 55, 2.0, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.02, 44, 72, 2.6, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.03, 37, 78, 3.5, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.04, 27, 70, 5.0, kWaterDensity);
  // Speed and diameter, like the points above, must be in place before the two copies below, or
  // base and running data would differ.
  pump.Speed_rpm = 1450;
  pump.ImpellerDiameter_m = 0.25;
  pump.PumpImpellerDiameterMin_m = 0.18;
  pump.PumpImpellerDiameterMax_m = 0.27;
  pump.CopyBaseDataFromRunningData();
  pump.CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData();  // the display units too
  return pump;
}

TPump MakeTenPointPump() {
  TPump pump = MakeFivePointPump();
  pump.Name = "Ten-point pump";
  // Without this the ten points would be added to the five already there; units, speed and
  // impeller data are kept.
  pump.ClearPumpCurves();
  for (int i = 0; i < 10; ++i) {
    const double q = 0.005 * i;
    // Distance from the best flow, scaled so that the efficiency is 0 at zero flow (r = -1), 80 at
    // 0.03 m³/s (r = 0) and 60 at 0.045 m³/s (r = 0.5).
    const double r = (q - 0.03) / 0.03;
    pump.AddPumpCurvePointFlowm3s(q, 50 - 12000 * q * q, 80 * (1 - r * r), 1.5 + 1500 * q * q, kWaterDensity);
  }
  pump.PumpSpeedMinRpm = 900;
  pump.PumpSpeedMaxRpm = 1800;
  // The base data still describe the five-point pump until they are copied again.
  pump.CopyBaseDataFromRunningData();
  pump.CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData();
  return pump;
}

TPump MakeTenPointPumpShowingItAll() {
  TPump pump = MakeTenPointPump();
  // A reference, so the flags land in the pump that is returned; options not named here keep their
  // values.
  TPumpGraphOptions& o = pump.PumpGraphOptions;
  o.ShowEnvelope = true;
  o.ShowEfficiencyIso = true;
  o.ShowEfficiencyLine = false;
  o.ShowNPSHr = true;
  o.ShowPower = true;
  o.ShowMinFlowLine = true;
  return pump;
}

// Writes the record in the layout of an older version, field by field as
// that version had it, with recognisable filler in the bytes it ignored.
std::vector<std::uint8_t> PumpRecordOfVersion(const TPump& p, const std::string& V) {
  auto from = [&V](const char* gate) { return versionAtLeast(V, gate); };
  // Includes the gate itself: from("6.22") && upTo("6.25") still holds for 6.25.
  auto upTo = [&V](const char* gate) { return CompareVersions(V, gate) <= 0; };
  TBinaryWriter w;
  auto unit = [&w](TUnit u) { w.WriteByte(static_cast<std::uint8_t>(u)); };
  // Writes no count and goes through the whole of Points, whatever PointsCount says.
  auto points = [&](const TPumpPoints& set, bool withMassFlow) {
    for (const TPumpCurvePoint& pt : set.Points) {
      w.WriteDouble(pt.Flow_m3s);
      if (withMassFlow) w.WriteDouble(pt.Flow_kgs);
      w.WriteDouble(pt.Head_mHd);
      w.WriteDouble(pt.EfficiencyPercent);
      w.WriteDouble(pt.NPSHr_mHd);
    }
  };
  w.WriteShortString(p.Name, 20);
  w.WriteByte(static_cast<std::uint8_t>(p.PumpType));
  w.WriteDouble(p.SetFlowRate_m3s);
  if (from("2.063")) w.WriteDouble(p.SetFlowRate_kgs);
  unit(p.SetFlowRateDisplayUnit);
  if (from("2.02")) {
    w.WriteDouble(p.SetFixedHead_FluidHead_m);
    unit(p.SetFixedHeadDisplayUnit);
  }
  for (const std::int32_t v :
       {p.Speed_rpm, p.PreferredOpRegionFromPercent, p.PreferredOpRegionToPercent, p.x, p.y, p.PumpImageIndex}) {
    w.WriteInt32(v);
  }
  if (from("7.06")) {
    w.WriteInt32(p.PumpColorIndex);
    w.WriteDouble(p.PumpScale);
  }
  if (from("2.063") && upTo("6.38")) w.WriteByte(0xEE);
  unit(p.PumpPoints.FlowDisplayUnit);
  unit(p.PumpPoints.HeadDisplayUnit);
  unit(p.PumpPoints.NPSHrDisplayUnit);
  if (from("4.06")) {
    w.WriteBoolean(p.PumpPoints.SetHead_Stored_mH2O);
    w.WriteBoolean(p.PumpPoints.SetNPSHr_Stored_mH2O);
  }
  w.WriteInt32(p.PumpPoints.PointsCount);
  points(p.PumpPoints, from("2.063"));
  // Versions before 5.50 end here with filler and the notes. Everything further down can therefore
  // take 5.50 for granted, which is why the base points are written with their mass flow without a
  // gate.
  if (!from("5.50")) {
    for (int i = 0; i < 260; ++i) w.WriteByte(0xAB);
    w.WriteShortString(p.NotesText(), 200);
    return w.Bytes();
  }
  w.WriteInt32(p.BaseDataSpeed_rpm);
  w.WriteDouble(p.BaseDataImpellerDiameter_m);
  points(p.BaseDataPumpPoints, true);
  w.WriteDouble(p.ImpellerDiameter_m);
  unit(p.ImpellerDiameterDisplayUnit);
  w.WriteShortString(p.PumpCatalog, 30);
  w.WriteShortString(p.PumpManufacturer, 30);
  w.WriteShortString(p.PumpTypeKind, 30);
  w.WriteInt32(p.PumpMotorRpm);
  w.WriteInt32(p.PumpSpeedMinRpm);
  w.WriteInt32(p.PumpSpeedMaxRpm);
  w.WriteShortString(p.PumpSize, 20);
  w.WriteDouble(p.PumpImpellerDiameterMin_m);
  w.WriteDouble(p.PumpImpellerDiameterMax_m);
  w.WriteInt32(p.PumpStages);
  w.WriteInt32(p.PumpSpeedRpmGraph);
  w.WriteDouble(p.PumpImpellerDiameterGraph_m);
  w.WriteDouble(p.FlowHeadCurveMaxImpellerMultipliers[1]);
  w.WriteDouble(p.FlowHeadCurveMaxImpellerMultipliers[2]);
  w.WriteDouble(p.EfficiencyCurveMaxImpellerMultipliers[1]);
  if (from("6.22")) w.WriteDouble(p.EfficiencyCurveMaxImpellerMultipliers[2]);
  // The four filler values, -99 and -98 here and -97 and -96 after the minimum-impeller
  // multipliers, all differ, so a reader that takes one for a multiplier shows which slot it
  // misread.
  if (from("6.22") && upTo("6.25")) {
    w.WriteDouble(-99);
    w.WriteDouble(-98);
  }
  // This group holds three values from 6.12, six from 6.22 to 6.25 with the filler, and four after
  // that.
  if (from("6.12")) {
    w.WriteDouble(p.FlowHeadCurveMinImpellerMultipliers[1]);
    w.WriteDouble(p.FlowHeadCurveMinImpellerMultipliers[2]);
    w.WriteDouble(p.EfficiencyCurveMinImpellerMultipliers[1]);
  }
  if (from("6.22")) w.WriteDouble(p.EfficiencyCurveMinImpellerMultipliers[2]);
  if (from("6.22") && upTo("6.25")) {
    w.WriteDouble(-97);
    w.WriteDouble(-96);
  }
  // 6.25 has both the filler above and these point multipliers, as the two gates overlap in that
  // one version.
  if (from("6.25")) {
    for (const double v : p.EfficiencyMinImpellerPointMultipliers) w.WriteDouble(v);
    for (const double v : p.EfficiencyMaxImpellerPointMultipliers) w.WriteDouble(v);
  }
  if (from("6.29")) w.WriteDouble(p.PumpEfficiencyMaxSpeedEfficPercentIncrease);
  // The layouts replace each other: from 6.28 until 6.31 only the two end values exist, and from
  // 6.31 each follows its start value. Writing both branches would add two doubles too many.
  if (from("6.31")) {
    w.WriteDouble(p.PumpNPSHStartMinDiamNpshPercentIncrease);
    w.WriteDouble(p.PumpNPSHEndMinDiamNpshPercentIncrease);
    w.WriteDouble(p.PumpNPSHStartMaxDiamNpshPercentIncrease);
    w.WriteDouble(p.PumpNPSHEndMaxDiamNpshPercentIncrease);
  } else if (from("6.28")) {
    w.WriteDouble(p.PumpNPSHEndMinDiamNpshPercentIncrease);
    w.WriteDouble(p.PumpNPSHEndMaxDiamNpshPercentIncrease);
  }
  const TImportedPumpSheet& s = p.ImportedPumpSheet;
  w.WriteBoolean(s.Imported);
  w.WriteInt32(s.PumpSheetOpacity);
  w.WriteBoolean(s.SaveImportedBitmap);
  // The flag just written tells a reader whether picture bytes follow; the picture's format
  // changes with 6.27.
  if (s.SaveImportedBitmap) {
    if (from("6.27")) {
      SaveJPEGToStream(w, s.PumpSheetBitmap);
    } else {
      SaveBitmapToStream(w, s.PumpSheetBitmap);
    }
  }
  for (const std::int32_t v : {s.xAxisMinImageX, s.xAxisMinImageY, s.xAxisMaxImageX, s.xAxisMaxImageY, s.yAxisMinImageX,
                               s.yAxisMinImageY, s.yAxisMaxImageX, s.yAxisMaxImageY}) {
    w.WriteInt32(v);
  }
  for (const double v : {s.xMin, s.xMax, s.yMin, s.yMax}) w.WriteDouble(v);
  unit(s.xUnits);
  unit(s.yUnits);
  w.WriteInt32(s.PumpSpeed_rpm);
  w.WriteDouble(s.PumpImpellerDiameter_m);
  w.WriteInt32(s.pointsCount);
  // Points count from 1, and all kMaxPumpPoints entries are written, used or not, so this block
  // has the same length for any pointsCount.
  for (int i = 1; i <= kMaxPumpPoints; ++i) {
    w.WriteInt32(s.Points[i].X);
    w.WriteInt32(s.Points[i].Y);
    w.WriteInt32(s.Points[i].Y);
    // The last point has no successor, so 0 is written instead of reading beyond kMaxPumpPoints.
    w.WriteInt32(i < kMaxPumpPoints ? s.Points[i + 1].X : 0);
    w.WriteDouble(s.EfficPoints[i]);
    w.WriteDouble(s.NPSHrPoints_mHd[i]);
  }
  if (from("6.37")) {
    w.WriteBoolean(p.ImportedLogoLoaded);
    if (p.ImportedLogoLoaded) SaveJPEGToStream(w, p.ImportedLogoBitmap);
  }
  const TPumpGraphOptions& o = p.PumpGraphOptions;
  for (const bool v : {o.ShowDesignCurve, o.ShowEnvelope, o.ShowPrefOpRange, o.ShowEfficiencyIso}) w.WriteBoolean(v);
  // This value sits between the flags, which is why they are written in two runs.
  if (from("6.24")) w.WriteDouble(o.EfficiencyIsoPercent);
  for (const bool v : {o.ShowEfficiencyLine, o.ShowPower, o.ShowNPSHr}) w.WriteBoolean(v);
  w.WriteByte(static_cast<std::uint8_t>(o.GridLinesStyle));
  // One ignored byte, present in 6.24 up to and including 6.25.
  if (from("6.24") && upTo("6.25")) w.WriteByte(0xEE);
  w.WriteBoolean(o.ShowDesignPoint);
  w.WriteBoolean(o.ShowSystemCurve);
  w.WriteDouble(o.SystemCurveHeadStart_mHd);
  w.WriteBoolean(o.ShowImportedPumpSheet);
  if (from("6.37")) w.WriteBoolean(o.ShowImportedLogo);
  if (from("6.26")) {
    w.WriteBoolean(o.ShowMinFlowLine);
    w.WriteDouble(o.MinDiamMinFlowPercent);
    w.WriteDouble(o.MaxDiamMinFlowPercent);
  }
  // Each parenthesis gates the one colour before it.
  const auto writeColor = [&w](TColor c) { w.WriteInt32(static_cast<std::int32_t>(c)); };
  for (const TColor c : {o.ColorDesignCurve, o.ColorEnvelope, o.ColorPrefOpRange, o.ColorEfficiency, o.ColorPower,
                         o.ColorNpshr, o.ColorGridLines}) {
    writeColor(c);
  }
  // The gated colours stand among the others, not at the end: nine colours before 6.24, ten from
  // there and eleven from 6.26.
  if (from("6.24")) writeColor(o.ColorBEPCurve);
  writeColor(o.ColorDesignPoint);
  writeColor(o.ColorSystemCurve);
  if (from("6.26")) writeColor(o.ColorMinFlowLine);
  // The notes close the record in every version, as in the early return above.
  w.WriteShortString(p.NotesText(), 200);
  return w.Bytes();
}

}  // namespace corvane::testing
