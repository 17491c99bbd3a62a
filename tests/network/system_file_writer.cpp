/*
 * Lays out networks, configuration options and their records as the bytes of a chosen program
 * version, so that old layouts can be made from present-day objects. The version string V travels
 * from the whole-file functions down to the record functions, which compare it with the versions
 * at which fields came or went. A record or section is built in a writer of its own and returned
 * as bytes, which the caller appends in file order. No state is shared between calls, and the
 * objects are only read. Since the formats are positional, the order of the writes is the layout:
 * moving one shifts what follows it.
 */
#include "network/system_file_writer.h"

#include "engineering/binary_stream.h"
#include "engineering/file_header.h"
#include "engineering/picture.h"
#include "engineering/version.h"
#include "items/pump_test_data.h"
#include "items/record_fields.h"

namespace corvane::testing {
namespace {

// Holds the version being written, for the tests on which fields its layout has. Both bounds are
// inclusive: for a V of 8.08, from("8.08") and upTo("8.08") are both true.
struct TGates {
  std::string V;
  bool from(const char* gate) const { return versionAtLeast(V, gate); }
  bool upTo(const char* gate) const { return CompareVersions(V, gate) <= 0; }
  bool is(const char* version) const { return CompareVersions(V, version) == 0; }
};

// The bytes go in as they are, with no length before them, so a nested record ends where its own
// fields end.
void AppendToWriter(TBinaryWriter& w, const Bytes& bytes) { w.WriteBytes(bytes.data(), bytes.size()); }

// Stores an enumeration or small integer in one byte. The explicit cast is needed for scoped
// enumerations, and a value above 255 would keep its low eight bits only.
template <typename T>
void Byte(TBinaryWriter& w, T value) {
  w.WriteByte(static_cast<std::uint8_t>(value));
}

// The plate record; its three unused reals are written as 1.
void Orifice(TBinaryWriter& w, const TOrifice& o, const TGates& g) {
  Byte(w, o.OrificeType);
  w.WriteDouble(1);
  w.WriteDouble(o.B);
  w.WriteDouble(1);
  w.WriteDouble(o.D0_m);
  Byte(w, o.D0_DisplayUnit);
  for (const double v : {o.r0_m, o.BevelAngleDegrees, o.BevelWidth_m, o.Thickness_m, o.PipeD1_m, o.PipeD2_m}) {
    w.WriteDouble(v);
  }
  w.WriteDouble(1);
  w.WriteDouble(o.Lambda);
  // Version 8.07 alone has 33 more bytes here. The next gate holds for 8.07 too, so there the
  // automatic sizing fields come after this filler, while in later versions they follow Lambda
  // directly. The filler is not zero, so a reader that fails to skip it takes 0xCD for AutoSize.
  if (g.is("8.07")) {
    for (int i = 0; i < 33; ++i) w.WriteByte(0xCD);
  }
  if (g.from("8.07")) {
    w.WriteBoolean(o.AutoSize);
    w.WriteDouble(o.AutoFlow_m3s);
    w.WriteDouble(o.AutoFlow_kgs);
    w.WriteDouble(o.AutoFlow_SCMH);
    Byte(w, o.AutoFlowType);
    Byte(w, o.AutoFlowUnit);
  }
}

}  // namespace

Bytes FluidRecordOfVersion(const TFluid& f, const std::string& V) {
  TBinaryWriter w;
  w.WriteShortString(f.name, TFluid::kNameCapacity);
  w.WriteShortString(f.chemicalFormula, TFluid::kChemicalFormulaCapacity);
  for (const double v :
       {f.degrees_K, f.pressure_bar_g, f.centistokes, f.centipoise, f.density_kgs_m3, f.vapourPressure_bar_a}) {
    w.WriteDouble(v);
  }
  // The ratio stands between the vapour pressure and the gas flag, so in a record before 7.02 the
  // flag comes one real earlier.
  if (versionAtLeast(V, "7.02")) w.WriteDouble(f.specificHeatRatio);
  w.WriteBoolean(f.FluidIsGas);
  w.WriteDouble(f.compressedFlowFactor);
  return w.Bytes();
}

// Demands grew in steps: volume flows at first, mass flows from 2.063, standard gas flows from
// 6.44. The values of a kind that V does not have are left out, so a node whose demand is a gas
// flow loses it in an older layout.
Bytes NodeRecordOfVersion(const TNode& n, const std::string& V) {
  const TGates g{V};
  TBinaryWriter w;
  w.WriteShortString(n.Name, TNode::kNameCapacity);
  Byte(w, n.NodeType);
  if (g.from("5.50")) w.WriteDouble(n.NodeScale);
  w.WriteDouble(n.JointSupply_m3s);
  w.WriteDouble(n.JointDischarge_m3s);
  if (g.from("2.063")) {
    w.WriteDouble(n.JointSupply_kgs);
    w.WriteDouble(n.JointDischarge_kgs);
  }
  if (g.from("6.44")) {
    w.WriteDouble(n.JointSupply_SCMH);
    w.WriteDouble(n.JointDischarge_SCMH);
  }
  // The flow type has three forms: absent before 2.063, a mass-or-not byte up to 6.43, then the
  // enumeration itself. In 6.42 a type other than mass flow is written as 0 and cannot be told
  // from volume flow. The gate is one version below that of the gas flows, so 6.43 has the full
  // type but no gas flow values.
  if (g.from("6.43")) {
    Byte(w, n.JointDemandUseFlowType);
  } else if (g.from("2.063")) {
    w.WriteByte(n.JointDemandUseFlowType == TFlowType::MassFlow ? 1 : 0);
  }
  for (const double v : {n.Elevation_m, n.Surface_Pressure_Bar_g, n.LiquidLevel_m, n.Pressure_Bar_g}) {
    w.WriteDouble(v);
  }
  w.WriteBoolean(n.IsPressureSet);
  for (const std::int32_t v :
       {n.x, n.y, n.z, n.labelRelativex, n.labelRelativey, n.JointSupplyRelativeX, n.JointSupplyRelativeY,
        n.JointDischargeRelativeX, n.JointDischargeRelativeY, n.NodeImageIndex}) {
    w.WriteInt32(v);
  }
  w.WriteUInt32(n.LiquidColor);
  w.WriteShortString(JoinLines(n.Notes), TNode::kNotesCapacity);
  return w.Bytes();
}

Bytes ComponentRecordOfVersion(const TComponentPressure& c, const std::string& V) {
  const TGates g{V};
  TBinaryWriter w;
  w.WriteShortString(c.Name, TComponentPressure::kNameCapacity);
  w.WriteInt32(c.ImageIndex);
  Byte(w, c.PressureType);
  if (g.from("5.10")) {
    w.WriteDouble(c.Cv);
    w.WriteDouble(c.Kv);
  }
  if (g.from("7.11")) {
    w.WriteDouble(c.SprinklerKimperial);
    w.WriteDouble(c.SprinklerKmetric);
  }
  if (g.from("7.12")) w.WriteBoolean(c.CheckCompressibleChokedFlow);
  if (g.from("4.06")) w.WriteBoolean(c.SetPressureLoss_Stored_mH2O);
  // Before 4.06 the loss was held in bar; the tests give such files none.
  w.WriteDouble(c.FixedPressureLoss_mHd);
  // One gate for two places: the mass flow flag before the curve and the mass flow within each
  // point. They must change together, as a point is three reals from 4.06 and two before.
  const bool massFlow = g.from("4.06");
  if (massFlow) w.WriteBoolean(c.CurvePoints.UseMassFlow);
  Byte(w, c.CurvePoints.FlowDisplayUnit);
  Byte(w, c.CurvePoints.LossDisplayUnit);
  w.WriteInt32(c.CurvePoints.PointsCount);
  // The loop runs over the whole of Points, not up to PointsCount, so the length of the table
  // follows the container and not the number of points in use.
  for (const auto& p : c.CurvePoints.Points) {
    w.WriteDouble(p.Flow_m3s);
    if (massFlow) w.WriteDouble(p.Flow_kgs);
    w.WriteDouble(p.Loss_mHd);
  }
  if (g.from("8.02")) Orifice(w, c.Orifice, g);
  return w.Bytes();
}

Bytes FlowControlRecordOfVersion(const TFlowControl& v, const std::string& V) {
  const TGates g{V};
  TBinaryWriter w;
  w.WriteShortString(v.Name, TFlowControl::kNameCapacity);
  // Before 2.06 a control valve is its name and a volume flow, nothing more. The later fields are
  // gated inside the other branch, so a new one belongs there unless it ends the record, as the
  // choked flow flag does.
  if (!g.from("2.06")) {
    w.WriteDouble(v.FlowControl_m3s);
  } else {
    Byte(w, v.ControlType);
    w.WriteInt32(v.ImageIndex);
    w.WriteBoolean(v.UseAllowedDpRange);
    w.WriteDouble(v.MinAllowedDp_Bar_g);
    w.WriteDouble(v.MaxAllowedDp_Bar_g);
    w.WriteDouble(v.FlowControl_m3s);
    if (g.from("2.063")) {
      // Mass flow came at 2.063 and gas flow at 7.14, which also turned the mass-or-not byte into
      // the full type. Thus 7.13 writes the byte, the mass flow and the display unit, and already
      // ends with the choked flow flag.
      if (g.from("7.14")) {
        Byte(w, v.FlowControlFlowType);
      } else {
        w.WriteByte(v.FlowControlFlowType == TFlowType::MassFlow ? 1 : 0);
      }
      w.WriteDouble(v.FlowControl_kgs);
      if (g.from("7.14")) w.WriteDouble(v.FlowControl_SCMH);
      Byte(w, v.FlowControlDisplayUnit);
    }
    w.WriteDouble(v.RegulatedPressure_Bar_g);
  }
  if (g.from("7.13")) w.WriteBoolean(v.CheckCompressibleChokedFlow);
  return w.Bytes();
}

// The component, control valve and pump records are written even when their counts are 0, so
// ComponentPressure and Pump must point to objects for any pipe passed in. V is handed on to these
// records, which apply gates of their own.
Bytes PipeRecordOfVersion(const TPipe& p, const std::string& V) {
  const TGates g{V};
  TBinaryWriter w;
  w.WriteShortString(p.Name, TPipe::kNameCapacity);
  w.WriteDouble(p.Length_m);
  w.WriteDouble(p.InnerDiameter_m);
  w.WriteDouble(p.InnerRoughness_m);
  w.WriteShortString(p.Material, TPipe::kMaterialCapacity);
  w.WriteInt32(p.NominalDiameterMetric);
  if (g.from("6.35")) w.WriteShortString(p.NominalDiameterMetricString, TPipe::kNominalSizeCapacity);
  w.WriteShortString(p.NominalDiameterImperialString, TPipe::kNominalSizeCapacity);
  w.WriteShortString(p.StandardReference, TPipe::kStandardReferenceCapacity);
  w.WriteShortString(p.ScheduleClass, TPipe::kScheduleClassCapacity);
  w.WriteDouble(p.OuterDiameter_m);
  w.WriteDouble(p.WallThickness_m);
  w.WriteDouble(p.WeightPerMetre_kg);
  if (g.from("2.063")) w.WriteInt32(p.FluidZoneIndex);
  if (g.from("1.15")) {
    w.WriteUInt32(p.LineColor);
    w.WriteInt32(p.LineWidth);
    Byte(w, p.LineStyle);
  }
  w.WriteShortString(p.PipeDataFilename, TPipe::kPipeDataFilenameCapacity);
  w.WriteDouble(p.labelPositionPercentageAlongPipe);
  w.WriteInt32(p.labelx);
  w.WriteInt32(p.labely);
  w.WriteDouble(p.CompressedFlowFactor);
  w.WriteDouble(p.FlowUncompressed_m3s);
  w.WriteBoolean(p.FittingsUseInCalc);
  w.WriteInt32(p.FittingSet.pFittingCount());
  for (int id = 1; id <= p.FittingSet.pFittingCount(); ++id) {
    // Fittings are numbered from 1. Save is given no version, so a fitting's own bytes do not vary
    // with V; only the position after the quantity does.
    p.FittingSet.GetFitting(id).Save(w);
    w.WriteInt32(p.FittingSet.GetQuantity(id));
    if (g.from("6.40")) Byte(w, p.FittingSet.GetFittingPosition(id));
  }
  w.WriteDouble(p.FittingsPositionPercentageAlongPipe);
  w.WriteInt32(p.EntryFittingsx);
  w.WriteInt32(p.EntryFittingsy);
  w.WriteInt32(p.ComponentPressureCount);
  w.WriteBoolean(p.ComponentPressureUseInCalc);
  // The component's name is in the file twice: here as a field of the pipe, and again as the first
  // field of the component record that follows.
  w.WriteShortString(p.ComponentPressure->Name, TComponentPressure::kNameCapacity);
  AppendToWriter(w, ComponentRecordOfVersion(*p.ComponentPressure, V));
  w.WriteDouble(p.ComponentPressurePositionPercentageAlongPipe);
  w.WriteInt32(p.ComponentPressurex);
  w.WriteInt32(p.ComponentPressurey);
  w.WriteInt32(p.FlowControlCount);
  w.WriteBoolean(p.FlowControlUseInCalc);
  AppendToWriter(w, FlowControlRecordOfVersion(p.FlowControl, V));
  if (g.from("2.061")) w.WriteBoolean(p.PreventBackflow);
  w.WriteDouble(p.FlowControlPositionPercentageAlongPipe);
  w.WriteInt32(p.FlowControlx);
  w.WriteInt32(p.FlowControly);
  w.WriteInt32(p.PumpCount);
  w.WriteBoolean(p.PumpUseInCalc);
  AppendToWriter(w, PumpRecordOfVersion(*p.Pump, V));
  w.WriteDouble(p.PumpDistanceFromStartOfPipe_m);
  w.WriteDouble(p.PumpPositionPercentageAlongPipe);
  w.WriteDouble(p.PumpElevation_m);
  w.WriteDouble(p.Velocity_ms);
  w.WriteDouble(p.ReynoldsNumber);
  w.WriteShortString(p.FlowType, TPipe::kFlowTypeCapacity);
  w.WriteDouble(p.PipeFrictionLoss_mHd_Fluid);
  w.WriteDouble(p.FittingsLoss_mHd_Fluid);
  w.WriteShortString(JoinLines(p.Notes), TPipe::kNotesCapacity);
  return w.Bytes();
}

Bytes FreeTextRecordOfVersion(const TFreeText& t, const std::string& V) {
  TBinaryWriter w;
  if (versionAtLeast(V, "5.11")) {
    t.Save(w);  // the layout has not changed since
    return w.Bytes();
  }
  // The older layout holds the text lines joined into one string and the font style as one byte of
  // bits.
  w.WriteShortString(LinesToText(t.TextStrings), TFreeText::kOldTextCapacity);
  w.WriteInt32(t.x);
  w.WriteInt32(t.y);
  w.WriteUInt32(t.Color);
  w.WriteInt32(t.Size);
  w.WriteByte(FontStyleBits(t.Style));
  w.WriteInt32(t.Angle);
  return w.Bytes();
}

Bytes UnitsSectionOfVersion(const TConfigOptions& c, const std::string& V) {
  const TGates g{V};
  TBinaryWriter w;
  Byte(w, c.PressureReference);
  w.WriteDouble(c.Atmosphere_bar_a);
  for (const TUnit u : {c.UnitOfAtmosphere, c.UnitOfLength, c.UnitOfDiameter, c.UnitOfRoughness, c.UnitOfFlow}) {
    Byte(w, u);
  }
  for (const TUnit u :
       {c.UnitOfVelocity, c.UnitOfPressureLoss, c.UnitOfWeight, c.UnitOfArea, c.UnitOfVolume, c.UnitOfSurfacePressure,
        c.UnitOfLiquidLevel, c.UnitOfElevation, c.UnitOfTemperature, c.UnitOfPressure, c.UnitOfDensity}) {
    Byte(w, u);
  }
  // These units are added in the middle of the section, ahead of the decimals, and not at its end.
  if (g.from("2.063")) {
    Byte(w, c.UnitOfMassFlow);
    Byte(w, c.UnitOfEnergy);
  }
  if (g.from("6.41")) {
    Byte(w, c.UnitOfGasFlow);
    Byte(w, c.GasFlowTemperaturePressureModel);
  }
  if (g.from("8.01")) {
    w.WriteBoolean(c.OverrideDecimalsOnSystemDrawing);
    w.WriteBoolean(c.OverrideDecimalsOnResultsSheet);
    w.WriteBoolean(c.OverrideDecimalsOnPDFReport);
    // The table of decimals gained one entry at 8.12. From 8.01 until then 24 integers are
    // written, so the value at index 24 is dropped, and the last selected attribute follows four
    // bytes earlier.
    const std::size_t stored = g.from("8.12") ? 25 : 24;
    for (std::size_t i = 0; i < stored; ++i) w.WriteInt32(c.UnitAttributePostDecimalPlaces[i]);
    Byte(w, c.LastSelectedUnitAttributeEnum);
  }
  return w.Bytes();
}

Bytes DrawingOptionsSectionOfVersion(const TConfigOptions& c, const std::string& V) {
  const TGates g{V};
  TBinaryWriter w;
  for (const bool b : {c.ShowPipeId, c.ShowPipeName, c.ShowPipeDiam, c.ShowPipeLength, c.ShowComponentName,
                       c.ShowFlowControlName, c.ShowFittingsValves, c.ShowFittingsBends, c.ShowFittingsKValue,
                       c.ShowPumpName, c.ShowPumpDistance, c.ShowPumpElevation, c.ShowNodeId, c.ShowNodeName,
                       c.ShowNodeElevation, c.ShowNodeTankInfo, c.ShowPipeFlowRate}) {
    w.WriteBoolean(b);
  }
  // The mass and gas flow flags go next to the volume flow flag and push the rest along.
  // ShowPipeVelocity is the 18th flag before 2.063, the 19th from 2.063 and the 20th from 6.41.
  if (g.from("2.063")) w.WriteBoolean(c.ShowPipeMassFlowRate);
  if (g.from("6.41")) w.WriteBoolean(c.ShowPipeGasFlowRate);
  for (const bool b : {c.ShowPipeVelocity, c.ShowPipePressureLoss, c.ShowFittingsNothing, c.ShowFittingsPressureLoss,
                       c.ShowPumpNothing, c.ShowPumpHead, c.ShowPumpNPSHa, c.ShowNodeNothing, c.ShowNodePressure}) {
    w.WriteBoolean(b);
  }
  if (g.from("7.17")) {
    w.WriteInt32(c.DefaultTextSize);
    w.WriteInt32(c.DemandTextSize);
    w.WriteInt32(c.NodeLabelSpacingY);
  }
  if (g.from("8.13")) {
    // The document types are listed by name so that the order in the file does not depend on their
    // values, which serve only as indexes here.
    for (const TPDFDocumentType d :
         {TPDFDocumentType::PDFResultsReport, TPDFDocumentType::PDFSystemDrawing, TPDFDocumentType::PDFPumpSheet}) {
      Byte(w, c.PDFDocumentTypePaperSize[static_cast<std::size_t>(d)]);
    }
  }
  return w.Bytes();
}

// Serves the layouts from 7.01; SystemFileOfVersion turns to OldCalculationsSection for those
// before. The solution methods at the head came at 7.04, so 7.01 to 7.03 begin with the
// parameters.
Bytes CalculationsSectionOfVersion(const TConfigOptions& c, const std::string& V) {
  const TGates g{V};
  TBinaryWriter w;
  if (g.from("7.04")) {
    Byte(w, c.MethodOfSolution);
    Byte(w, c.MethodOfCalculationNonCompressible);
    Byte(w, c.MethodOfCalculationCompressible);
    w.WriteBoolean(c.GasSystemCheckFinalNodeBalanceUsePercent);
  }
  const auto& k = c.CalculationParameters;
  // Both ends are included: range(0, 2) writes three reals.
  const auto range = [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) w.WriteDouble(k[i]);
  };
  // From 7.03 all 46 parameters, 0 to 45, are written in index order. Before that, 17 to 19, 28 to
  // 30, 37 and 45 are left out and 3 to 5 move to the end of the section, which leaves 38.
  const bool perMethod = g.from("7.03");
  range(0, 2);
  if (perMethod) range(3, 5);
  range(6, 16);
  if (perMethod) range(17, 19);
  range(20, 27);
  if (perMethod) range(28, 30);
  range(31, 36);
  if (perMethod) range(37, 37);
  // Version 7.15 alone has an extra real between parameters 37 and 38. The value is an unlikely
  // one, so a reader that takes it for parameter 38 is easy to notice.
  if (g.is("7.15")) w.WriteDouble(-12345);
  range(38, 44);
  if (perMethod) range(45, 45);
  if (g.from("7.05")) w.WriteDouble(c.PipelineEfficiencyE);
  if (perMethod) {
    Byte(w, c.ZCompressibilityModel);
    w.WriteDouble(c.ZCompressibilityFactor);
  }
  w.WriteDouble(c.NodeBalancingToleranceFinal_bar);
  // The three parameters skipped above, placed after the node balancing tolerance in layouts
  // before 7.03.
  if (!perMethod) range(3, 5);
  return w.Bytes();
}

Bytes ResultsColorsSectionOfVersion(const TConfigOptions& c, const std::string& V) {
  TBinaryWriter w;
  // Without the section the result is empty, and appending it adds nothing, so callers need no
  // gate of their own.
  if (!versionAtLeast(V, "1.15")) return w.Bytes();
  w.WriteBoolean(c.UseResultsColors);
  w.WriteUInt32(c.ResultsColor1);
  w.WriteUInt32(c.ResultsColor2);
  w.WriteUInt32(c.ResultsColor3);
  Byte(w, c.ResultsColorItem);
  return w.Bytes();
}

Bytes EditorOptionsSectionOfVersion(const TConfigOptions& c, const std::string& V) {
  const TGates g{V};
  TBinaryWriter w;
  if (g.from("8.04")) {
    w.WriteBoolean(c.RubberBanding);
    w.WriteBoolean(c.FirstPipeReminder);
    w.WriteBoolean(c.IsometricDrawingMode);
  }
  // The gates follow the file order, not the order of versions. This flag is newer than the grid
  // settings below but stands before them, so 8.06 goes from the isometric mode straight to the
  // grid settings. Before 8.04 the section is empty.
  if (g.from("8.11")) w.WriteBoolean(c.PerformanceRubberBanding);
  if (g.from("8.06")) {
    Byte(w, c.EditGridDockPosition);
    w.WriteBoolean(c.EditGridSingleClickZoomToItem);
    Byte(w, c.ResultsGridDockPosition);
    w.WriteBoolean(c.ResultsGridSingleClickZoomToItem);
  }
  return w.Bytes();
}

namespace {

// The calculations section of the layouts before 7.01, from the values of
// the Newton method after linear theory.
Bytes OldCalculationsSection(const TConfigOptions& c, const std::string& V) {
  const TGates g{V};
  const auto& k = c.CalculationParameters;
  TBinaryWriter w;
  w.WriteDouble(k[NewtonDarcyFromLinearMinFlowBalanceKgPerSec]);
  w.WriteDouble(k[NewtonDarcyFromLinearMinLoopHeadBalanceInitialBar]);
  w.WriteDouble(k[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar]);
  if (g.from("4.60")) w.WriteDouble(c.NodeBalancingToleranceFinal_bar);
  // An extra real from 6.45 on, with no counterpart in the options.
  if (g.from("6.45")) w.WriteDouble(-1);
  // The iteration limits are kept as reals in the parameters but are integers in this layout; the
  // cast drops any fraction.
  w.WriteInt32(static_cast<std::int32_t>(k[NewtonDarcyFromLinearMaxIterationsInitial]));
  w.WriteInt32(static_cast<std::int32_t>(k[NewtonDarcyFromLinearMaxIterationsFinal]));
  w.WriteDouble(k[NewtonDarcyFromLinearDeltaMultiperFinal]);
  w.WriteDouble(k[NewtonDarcyFromDischargeEstMinVelocity_mPerSec]);
  w.WriteDouble(k[NewtonDarcyFromDischargeEstMaxVelocity_mPerSec]);
  if (g.from("6.36")) w.WriteDouble(k[LinearTheoryNPSHPercentWarningTolerance]);
  w.WriteDouble(k[LinearTheoryHighLiquidVelocity_ms]);
  w.WriteDouble(k[LinearTheoryHighGasVelocity_ms]);
  if (g.from("6.34")) w.WriteDouble(k[LinearTheoryFluidZoneToActualGasDensityPercentageTolerance]);
  return w.Bytes();
}

}  // namespace

// Puts the whole file together: header, drawing grid, fluid zones, nodes, pipes, links, loops,
// options, free texts and images. The name and date in the header are fixed, so the same network
// and V give the same bytes.
Bytes SystemFileOfVersion(const TNetwork& n, const std::string& V) {
  const TGates g{V};
  TBinaryWriter w;
  w.WriteShortString(V, TFileHeader::kVersionCapacity);
  w.WriteShortString("old.cvn", TFileHeader::kFilenameCapacity);
  w.WriteShortString("01/02/2003", TFileHeader::kFileDateCapacity);
  // The filler bytes are not zero, so reading them as a field would give a visibly odd value.
  if (g.from("6.30")) {
    for (int i = 0; i < 28; ++i) w.WriteByte(0xA5);
  }
  w.WriteByte(0x5A);
  if (g.from("3.12")) {
    // This flag leaves the layout after 8.08. The editor options have their own isometric flag
    // from 8.04, so versions 8.04 to 8.08 hold both, each taken from its own field.
    if (g.upTo("8.08")) w.WriteBoolean(n.v7IsometricDrawing);
    w.WriteInt32(n.MetaFileDrawing_XGridSpacing);
    w.WriteInt32(n.MetaFileDrawing_YGridSpacing);
    w.WriteDouble(n.IsometricXRadAng);
    w.WriteDouble(n.IsometricYRadAng);
    w.WriteDouble(n.SymbolScale);
  }
  if (g.from("2.063")) {
    w.WriteInt32(n.FluidZonesCount);
    for (int zone = 1; zone <= n.FluidZonesCount; ++zone) {
      AppendToWriter(w, FluidRecordOfVersion(n.FluidZones[zone].Fluid, V));
      w.WriteUInt32(n.FluidZones[zone].Color);
    }
  } else {
    // Before 2.063 there is one fluid, with neither a count nor a colour. This agrees with the
    // pipe record, which has no zone index then; zones above 1 are not written.
    AppendToWriter(w, FluidRecordOfVersion(n.FluidZones[1].Fluid, V));
  }

  w.WriteInt32(n.GetNodeCount());
  // The walk starts below the first id and ends when no positive id is returned. Ids are written
  // with the records, so gaps in the numbering survive.
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
    w.WriteInt32(id);
    AppendToWriter(w, NodeRecordOfVersion(n.GetNode(id), V));
    w.WriteInt32(0);
  }
  w.WriteInt32(n.GetPipeCount());
  // The count written above comes from GetPipeCount, while the records come from the ids in use.
  // The two must agree, or a reader would lose its place.
  for (int id = 1; id <= kMaxPipes; ++id) {
    if (!n.PipeSet.IsPipeUsed(id)) continue;
    w.WriteInt32(id);
    AppendToWriter(w, PipeRecordOfVersion(n.GetPipe(id), V));
    w.WriteInt32(0);
  }
  // Open and closed links share one layout, a count and then three ids per link, so the getter is
  // passed in. It is called with numbers from 1.
  const auto links = [&w](int count, auto get) {
    w.WriteInt32(count);
    for (int i = 1; i <= count; ++i) {
      const TNodeLink link = get(i);
      w.WriteInt32(link.FromNodeId);
      w.WriteInt32(link.ToNodeId);
      w.WriteInt32(link.PipeId);
    }
  };
  links(n.pNodeLinksCount(), [&n](int i) { return n.GetNodeLink(i); });
  links(n.pNodeLinksClosedPipeCount(), [&n](int i) { return n.GetNodeLinkClosedPipe(i); });
  w.WriteInt32(n.PipeLoopsCount);
  for (int loop = 1; loop <= n.PipeLoopsCount; ++loop) {
    // A loop takes its full kMaxPipeLoopPipes places whatever its length, with no count of its
    // own.
    for (int position = 1; position <= kMaxPipeLoopPipes; ++position) w.WriteInt32(n.PipeLoops(loop, position));
  }

  const TConfigOptions& c = n.ConfigOptions;
  AppendToWriter(w, UnitsSectionOfVersion(c, V));
  AppendToWriter(w, DrawingOptionsSectionOfVersion(c, V));
  AppendToWriter(w, g.from("7.01") ? CalculationsSectionOfVersion(c, V) : OldCalculationsSection(c, V));
  AppendToWriter(w, ResultsColorsSectionOfVersion(c, V));
  AppendToWriter(w, EditorOptionsSectionOfVersion(c, V));
  // Below 4.06 the default pipe is written as version 0, which meets none of the gates. In a 3.12
  // file the network's pipes therefore have a zone index and line style, but the default pipe has
  // neither.
  AppendToWriter(w, PipeRecordOfVersion(*c.DefaultPipe, g.from("4.06") ? V : "0"));

  w.WriteInt32(n.pFreeTextsCount());
  for (int id = 1; id <= n.pFreeTextsCount(); ++id) AppendToWriter(w, FreeTextRecordOfVersion(n.GetFreeText(id), V));

  if (g.from("7.08")) {
    // The images are chosen before the count is written, as the count must match what follows.
    // Versions from 7.08 up to 8.01 know bitmaps only and have no type byte: a network with one
    // bitmap and one metafile gives a count of 1 in 7.08 and 2 in 8.01.
    std::vector<const TBackgroundImage*> images;
    for (int slot = 1; slot <= n.BackgroundImagesCount; ++slot) {
      const TBackgroundImage& image = n.BackgroundImages[static_cast<std::size_t>(slot)];
      if (g.from("8.01") || image.ImageType == TBackgroundImageEnum::BackgroundImageBitmap) images.push_back(&image);
    }
    w.WriteInt32(static_cast<std::int32_t>(images.size()));
    for (const TBackgroundImage* image : images) {
      if (g.from("8.01")) Byte(w, image->ImageType);
      if (image->ImageType == TBackgroundImageEnum::BackgroundImageBitmap) {
        SaveBitmapToStream(w, image->Bitmap);
        SaveBitmapToStream(w, image->BitmapAdjusted);
      } else {
        SaveMetafileToStream(w, image->MetaFile);
        SaveMetafileToStream(w, image->MetaFileAdjusted);
      }
      for (const std::int32_t v : {image->ImageX, image->ImageY, image->ImageStretchWidth, image->ImageStretchHeight,
                                   image->DisplayLayer, image->ImageOpacity}) {
        w.WriteInt32(v);
      }
      w.WriteBoolean(image->UseGreyScale);
      w.WriteBoolean(image->HideImage);
    }
  }
  return w.Bytes();
}

// Uses the same sections as the system file but has no calculations section, and its version is a
// string record instead of a short string. The default pipe takes V as it is, without the fall
// back to version 0 below 4.06.
Bytes DefaultsFileOfVersion(const TConfigOptions& c, const std::string& V) {
  TBinaryWriter w;
  w.WriteStringRecord(V);
  AppendToWriter(w, UnitsSectionOfVersion(c, V));
  AppendToWriter(w, DrawingOptionsSectionOfVersion(c, V));
  AppendToWriter(w, ResultsColorsSectionOfVersion(c, V));
  AppendToWriter(w, EditorOptionsSectionOfVersion(c, V));
  AppendToWriter(w, PipeRecordOfVersion(*c.DefaultPipe, V));
  return w.Bytes();
}

}  // namespace corvane::testing
