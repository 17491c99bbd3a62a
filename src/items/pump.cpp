/*
 * Holds a pump's points and settings, fits quadratic curves through the points and answers head,
 * efficiency, NPSHr and slope questions from those curves. The volume flows of the points lead:
 * calcPumpCurves derives the mass flows from them at a given density and then refits, so it has to
 * run after a change of points or density before results are read. Running data and base data are
 * two point sets copied to and fro, each with flags telling whether its heads and NPSHr are held
 * in metres of water or of fluid. The conversion methods change values and flags together.
 */
#include "items/pump.h"

#include <algorithm>
#include <cmath>

#include "engineering/liquid_flow.h"
#include "engineering/numeric.h"
#include "engineering/text_encoding.h"
#include "items/pump_internal.h"
#include "items/record_fields.h"

namespace corvane {

namespace pump_detail {

// Without a positive density a volume flow cannot be worked out, so the answer is 0. The test is
// written as a negation so that a density that is not a number is caught too. A mass flow target
// is passed on whatever the density.
double ConvertLiquidFlow(TUnit from, TUnit to, double value, double Density_kg_m3) {
  if (!IsMassFlowUnit(to) && !(Density_kg_m3 > 0)) return 0;
  return ConvertFlowUnit(from, to, value, Density_kg_m3, 0, 288.15, 1.01325, std_15degC_101325Pa);
}

double FluidHeadFromWaterHead(double Head_mH2O, double Density_kg_m3) {
  return ConvertGaugePressureUnit(unt_m_H2O, unt_m_hd_fluid, Head_mH2O, Density_kg_m3);
}

double WaterHeadFromFluidHead(double Head_mHd, double Density_kg_m3) {
  return ConvertGaugePressureUnit(unt_m_hd_fluid, unt_m_H2O, Head_mHd, Density_kg_m3);
}

// Head_mHd holds metres of water while the set's flag is on, so the number alone does not tell its
// unit. The curve fits read heads through here to get metres of fluid in both cases.
double FluidHeadOfPoint(const TPumpPoints& points, int i, double Density_kg_m3) {
  const double h = points.Points[i].Head_mHd;
  return points.SetHead_Stored_mH2O ? FluidHeadFromWaterHead(h, Density_kg_m3) : h;
}

double BarFromFluidHead(double Head_mHd, double Density_kg_m3) {
  return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, Head_mHd, 0, Density_kg_m3);
}

void FitCurve(TPumpCurve& curve, const std::vector<TCurvePoint>& points) {
  // A quadratic needs three points. With fewer the curve is emptied, so that it cannot go on
  // answering from an earlier fit.
  if (points.size() < 3) {
    curve.Clear();
    return;
  }
  TQuadraticCurves& fitted = curve.Edit();
  fitted.Clear();
  // Points beyond the capacity of the curve are left off. The vector counts from 0 and the curve
  // from 1, so vector element 0 lands in curve point 1.
  const int n = std::min(static_cast<int>(points.size()), fitted.MaxCurvePoints);
  for (int i = 1; i <= n; ++i)
    fitted.CurvePoints[static_cast<std::size_t>(i)] = points[static_cast<std::size_t>(i - 1)];
  bool solved = false;
  fitted.CalculateCurveCoeffs(n, solved);
}

double LastCurveX(const TQuadraticCurves& curve) {
  // The count is also the index of the last point, as curve points start at 1. The clamp keeps a
  // bad count inside the array; an empty curve reads element 0, which FitCurve never fills.
  const int n = std::clamp(curve.PointsCount, 0, curve.MaxCurvePoints);
  return curve.CurvePoints[static_cast<std::size_t>(n)].X;
}

}  // namespace pump_detail

namespace {

// The points a fitted curve of one of the points' values goes through, in
// point order from point `first`: those where the value is given.
template <class TGiven>
std::vector<TCurvePoint> CurvePointsOf(const TPumpPoints& points, int first, double TPumpCurvePoint::*value,
                                       TGiven given) {
  const int n = pump_detail::PointCount(points);
  std::vector<TCurvePoint> curve;
  curve.reserve(static_cast<std::size_t>(n));
  for (int i = first; i <= n; ++i) {
    const TPumpCurvePoint& point = points.Points[i];
    // X is the mass flow, so Flow_kgs must be up to date before the points are gathered. The
    // result may be shorter than the point set, and its positions then no longer match the point
    // numbers.
    if (given(point.*value)) curve.push_back({point.Flow_kgs, point.*value});
  }
  return curve;
}

// The points of the efficiency curve (and of the power curve, which follows
// it): the shut-off point and the points without an efficiency take no part.
std::vector<TCurvePoint> EfficiencyCurvePoints(const TPumpPoints& points) {
  return CurvePointsOf(points, 2, &TPumpCurvePoint::EfficiencyPercent, [](double e) { return e > 0; });
}

// The points of the NPSHr curve: those without an NPSHr (below 0) take no
// part.
std::vector<TCurvePoint> NPSHrCurvePoints(const TPumpPoints& points) {
  return CurvePointsOf(points, 1, &TPumpCurvePoint::NPSHr_mHd, [](double npshr) { return npshr >= 0; });
}

// The value at X of the curve the pump fits through `points`, read as every
// result reads it (the quadratic of the segment in charge of X). The last
// point moved back to an X of the last segment with that value lies on that
// segment's quadratic, so the refit gives the curve as it was: no fit through
// the moved point overshoots where the curve entered did not. With fewer than
// 3 points no curve is fitted and none is read: the straight line through the
// two there are, or the one value. The value is kept among those of the
// points, so that the values checked before a solve stay those accepted; one
// that cannot be worked out leaves `own`.
double ValueOfCurveThrough(const std::vector<TCurvePoint>& points, double X, double own) {
  if (points.empty()) return own;
  double y = points.front().Y;
  if (points.size() >= 3) {
    TPumpCurve curve;
    pump_detail::FitCurve(curve, points);
    y = curve->CalculateY(X);
  } else if (points.size() == 2 && points[1].X != points[0].X) {
    // Points (10, 60) and (20, 70) read at X = 15 give 60 + 10 * 5 / 10 = 65. Two points at the
    // same X never get here, as the division would be by zero; the first point's value stands
    // instead.
    y = points[0].Y + (points[1].Y - points[0].Y) * (X - points[0].X) / (points[1].X - points[0].X);
  }
  if (!std::isfinite(y)) return own;
  double lowest = points.front().Y;
  double highest = lowest;
  for (const TCurvePoint& point : points) {
    lowest = std::min(lowest, point.Y);
    highest = std::max(highest, point.Y);
  }
  // With point values 60, 70 and 65, a curve reading of 72 comes back as 70 and one of 58 as 60.
  return std::max(lowest, std::min(highest, y));
}

}  // namespace

using pump_detail::BarFromFluidHead;
using pump_detail::FitCurve;
using pump_detail::FluidHeadFromWaterHead;
using pump_detail::FluidHeadOfPoint;
using pump_detail::KgsFromM3s;
using pump_detail::M3sFromKgs;
using pump_detail::WaterHeadFromFluidHead;

// ---- TPumpCurve ----

namespace {
// One shared curve without points stands in for every pump curve that has no storage, so reading
// needs no null check. It is const, as a change to it would show up in all of them.
const TQuadraticCurves& EmptyCurve() {
  static const TQuadraticCurves empty(kMaxPumpPoints);
  return empty;
}
}  // namespace

// The copy gets a curve of its own, since two pumps sharing one would change together at the next
// fit. A source without storage gives a copy without storage.
TPumpCurve::TPumpCurve(const TPumpCurve& other)
    : curve_(other.curve_ ? std::make_unique<TQuadraticCurves>(*other.curve_) : nullptr) {}

TPumpCurve& TPumpCurve::operator=(const TPumpCurve& other) {
  if (this == &other) return *this;
  if (!other.curve_) {
    curve_.reset();
  } else if (curve_) {
    // Storage already held is written over instead of being allocated again.
    curve_->CopyCurve(*other.curve_);
  } else {
    curve_ = std::make_unique<TQuadraticCurves>(*other.curve_);
  }
  return *this;
}

// Reading never allocates; only Edit does. The reference is to the shared empty curve while there
// is no storage, so it must not be kept across an Edit, which would put a different object in its
// place.
const TQuadraticCurves& TPumpCurve::Curve() const { return curve_ ? *curve_ : EmptyCurve(); }

TQuadraticCurves& TPumpCurve::Edit() {
  if (!curve_) curve_ = std::make_unique<TQuadraticCurves>(kMaxPumpPoints);
  return *curve_;
}

// ---- Free helpers ----

TUnit NPSHrDisplayUnitForHeadUnit(TUnit HeadDisplayUnit) {
  // Metric pressure units lead to metres of fluid and the US ones to feet, so NPSHr is shown as a
  // fluid head even when the head is shown as a pressure. The small fluid-head units, mm and inch,
  // keep themselves, and a unit not listed falls back to metres.
  switch (HeadDisplayUnit) {
    case unt_Bar_G:
    case unt_kPa_G:
    case unt_mm_H2O:
    case unt_mm_Hg:
    case unt_m_hd_fluid:
      return unt_m_hd_fluid;
    case unt_Psi_G:
    case unt_in_H2O:
    case unt_in_Hg:
    case unt_ft_hd_fluid:
      return unt_ft_hd_fluid;
    case unt_mm_hd_fluid:
      return unt_mm_hd_fluid;
    case unt_in_hd_fluid:
      return unt_in_hd_fluid;
    default:
      return unt_m_hd_fluid;
  }
}

// ---- Lifecycle and copying ----

TPump::TPump() { Clear(); }

void TPump::Clear() {
  Name = "Pump";
  x = 0;
  y = 0;
  PumpImageIndex = 0;
  PumpColorIndex = 0;
  PumpScale = 1.0;
  PumpType = TPumpType::PumpFixedSpeed;
  SetFlowRate_m3s = 0;
  SetFlowRate_kgs = 0;
  SetFlowRateDisplayUnit = unt_m3_sec;
  SetFixedHead_Stored_mH2O = false;
  SetFixedHead_FluidHead_m = 0;
  SetFixedHeadDisplayUnit = unt_m_hd_fluid;
  Speed_rpm = 0;
  PreferredOpRegionFromPercent = 0;
  PreferredOpRegionToPercent = 0;
  // Empties both point sets and the working curves, but not the two base data curves, the
  // stored-in-water flags or the display units. These are reset one by one below.
  ClearPumpCurves();
  // A cleared pump holds no curve storage at all.
  PumpBaseDataNPSHrCurve.Clear();
  PumpBaseDataEfficiencyCurve.Clear();
  PumpBaseDataSuctionSpecificSpeedAtBEP = 0;
  for (TPumpPoints* points : {&PumpPoints, &BaseDataPumpPoints}) {
    points->SetHead_Stored_mH2O = false;
    points->SetNPSHr_Stored_mH2O = false;
    points->FlowDisplayUnit = unt_ft3_sec;
    points->HeadDisplayUnit = unt_ft_hd_fluid;
    points->NPSHrDisplayUnit = unt_ft_hd_fluid;
    points->PowerDisplayUnit = unt_HP;
  }
  Notes = {" "};
  ImpellerDiameterDisplayUnit = unt_mm;
  ImpellerDiameter_m = 0;
  BaseDataSpeed_rpm = 0;
  BaseDataImpellerDiameter_m = 0;
  PumpCatalog.clear();
  PumpManufacturer.clear();
  PumpTypeKind.clear();
  PumpMotorRpm = 0;
  PumpSpeedMinRpm = 0;
  PumpSpeedMaxRpm = 0;
  PumpSize.clear();
  PumpImpellerDiameterMin_m = 0;
  PumpImpellerDiameterMax_m = 0;
  PumpStages = 0;
  // The graph values are taken from the running speed and diameter, so these two lines must stay
  // below the ones that reset both.
  PumpSpeedRpmGraph = Speed_rpm;
  PumpImpellerDiameterGraph_m = ImpellerDiameter_m;
  FlowHeadCurveMaxImpellerMultipliers.fill(0);
  FlowHeadCurveMinImpellerMultipliers.fill(0);
  EfficiencyCurveMaxImpellerMultipliers.fill(0);
  EfficiencyCurveMinImpellerMultipliers.fill(0);
  EfficiencyMinImpellerPointMultipliers.fill(1.0);
  EfficiencyMaxImpellerPointMultipliers.fill(1.0);
  PumpEfficiencyMaxSpeedEfficPercentIncrease = 0;
  PumpNPSHStartMinDiamNpshPercentIncrease = 0;
  PumpNPSHEndMinDiamNpshPercentIncrease = 0;
  PumpNPSHStartMaxDiamNpshPercentIncrease = 0;
  PumpNPSHEndMaxDiamNpshPercentIncrease = 0;
  PumpGraphOptions = TPumpGraphOptions{};

  // The digitised points of the sheet, their count and ImportedLogoLoaded keep
  // their values (the digitiser of the pump dialogs works across a clear).
  TImportedPumpSheet& sheet = ImportedPumpSheet;
  sheet.Imported = false;
  sheet.SaveImportedBitmap = false;
  sheet.PumpSheetOpacity = 0;
  sheet.xAxisMinImageX = sheet.xAxisMinImageY = sheet.xAxisMaxImageX = sheet.xAxisMaxImageY = 0;
  sheet.yAxisMinImageX = sheet.yAxisMinImageY = sheet.yAxisMaxImageX = sheet.yAxisMaxImageY = 0;
  sheet.xMin = sheet.xMax = sheet.yMin = sheet.yMax = 0;
  sheet.xUnits = unt_m3_sec;
  sheet.yUnits = unt_m_hd_fluid;
  sheet.PumpSpeed_rpm = 0;
  sheet.PumpImpellerDiameter_m = 0;
  sheet.PumpSheetBitmap.Clear();
  ImportedLogoBitmap.Clear();
}

void TPump::CopyPump(const TPump& ThePump) {
  if (this == &ThePump) return;
  // The whole assignment below would overwrite this value, so the receiving pump's own is set
  // aside first and put back afterwards.
  const double suctionSpecificSpeed = PumpBaseDataSuctionSpecificSpeedAtBEP;
  *this = ThePump;
  PumpBaseDataSuctionSpecificSpeedAtBEP = suctionSpecificSpeed;
  // A scale of 0 in the source becomes 1.0, the value a cleared pump has.
  if (PumpScale == 0) PumpScale = 1.0;
}

void TPump::CopyGraphOptions(const TPump& ThePump) {
  // Takes over only how the graph is drawn: the impeller multipliers and the graph options.
  // Points, fitted curves, speeds and diameters of this pump stay as they are, so no refit is
  // needed.
  FlowHeadCurveMaxImpellerMultipliers = ThePump.FlowHeadCurveMaxImpellerMultipliers;
  FlowHeadCurveMinImpellerMultipliers = ThePump.FlowHeadCurveMinImpellerMultipliers;
  EfficiencyCurveMaxImpellerMultipliers = ThePump.EfficiencyCurveMaxImpellerMultipliers;
  EfficiencyCurveMinImpellerMultipliers = ThePump.EfficiencyCurveMinImpellerMultipliers;
  EfficiencyMinImpellerPointMultipliers = ThePump.EfficiencyMinImpellerPointMultipliers;
  EfficiencyMaxImpellerPointMultipliers = ThePump.EfficiencyMaxImpellerPointMultipliers;
  PumpGraphOptions = ThePump.PumpGraphOptions;
}

// ---- Point sets ----

void TPump::AddPumpCurvePointFlowm3s(double Flow_m3s, double Head_mHd, double EfficiencyPercent, double NPSHr_mHd,
                                     double FluidDensity_kgs_m3) {
  // Checked before anything is written, so a full set is left unchanged when this raises. The head
  // is stored as given and must already be in the unit that the SetHead_Stored_mH2O flag of the
  // running points stands for.
  if (PumpPoints.PointsCount >= kMaxPumpPoints) throw EPumpClass(kPumpMaxPointsReached);
  // Points are numbered from 1, and a negative count is taken as an empty set.
  const int i = std::max(PumpPoints.PointsCount, 0) + 1;
  TPumpCurvePoint& point = PumpPoints.Points[i];
  point.Flow_m3s = Flow_m3s;
  point.Flow_kgs = KgsFromM3s(Flow_m3s, FluidDensity_kgs_m3);
  point.Head_mHd = Head_mHd;
  point.EfficiencyPercent = EfficiencyPercent;
  point.NPSHr_mHd = NPSHr_mHd;
  PumpPoints.PointsCount = i;
  // Each added point refits all the curves. The first two adds leave them empty, and the third
  // gives the first usable head curve.
  calcPumpCurves(FluidDensity_kgs_m3);
}

void TPump::ClearWorkingCurves() {
  for (TPumpCurve* curve :
       {&PumpCurve_Qm3s_mHd, &PumpCurve_Qkgs_mHd, &PumpCurve_Qkgs_Bar, &PumpCurve_mHd_Qkgs, &PumpEfficiencyCurve,
        &PumpMinDiamCurrentSpeedEfficiencyCurve, &PumpBaseDiamCurrentSpeedEfficiencyCurve,
        &PumpMaxDiamCurrentSpeedEfficiencyCurve, &PumpMinDiamCurve_Qkgs_mHd, &PumpBaseDiamCurve_Qkgs_mHd,
        &PumpMaxDiamCurve_Qkgs_mHd, &PumpNPSHrCurve, &PumpPowerKwCurve}) {
    curve->Clear();
  }
}

void TPump::ClearPumpCurves() {
  // The running points and working curves go first through the shared method; only the base points
  // are added here. Call that method directly to drop the running data and keep the base data it
  // can be predicted from.
  ClearPumpCurvesButNotBasePoints();
  BaseDataPumpPoints.PointsCount = 0;
  BaseDataPumpPoints.Points.fill(TPumpCurvePoint{});
}

void TPump::ClearPumpCurvesButNotBasePoints() {
  PumpPoints.PointsCount = 0;
  PumpPoints.Points.fill(TPumpCurvePoint{});
  ClearWorkingCurves();
}

void TPump::CopyBaseDataFromRunningData() {
  BaseDataSpeed_rpm = Speed_rpm;
  BaseDataImpellerDiameter_m = ImpellerDiameter_m;
  BaseDataPumpPoints.PointsCount = PumpPoints.PointsCount;
  BaseDataPumpPoints.Points = PumpPoints.Points;
  // The flags travel with the points, because the copied numbers would be read in the wrong unit
  // without them. The display units are not copied here.
  BaseDataPumpPoints.SetHead_Stored_mH2O = PumpPoints.SetHead_Stored_mH2O;
  BaseDataPumpPoints.SetNPSHr_Stored_mH2O = PumpPoints.SetNPSHr_Stored_mH2O;
}

void TPump::CopyRunningDataFromBaseData() {
  // Only the data are copied back. The working curves still belong to the former points until
  // calcPumpCurves is run.
  Speed_rpm = BaseDataSpeed_rpm;
  ImpellerDiameter_m = BaseDataImpellerDiameter_m;
  PumpPoints.PointsCount = BaseDataPumpPoints.PointsCount;
  PumpPoints.Points = BaseDataPumpPoints.Points;
  PumpPoints.SetHead_Stored_mH2O = BaseDataPumpPoints.SetHead_Stored_mH2O;
  PumpPoints.SetNPSHr_Stored_mH2O = BaseDataPumpPoints.SetNPSHr_Stored_mH2O;
}

// A running speed not given (0) is no change of speed: nothing is predicted
// from the base data, and the pump runs on the curve it holds.
bool TPump::isRunningOnBaseData() const {
  // With a base speed of 1450, a running speed of 1450 or 0 passes and 2900 does not. The
  // diameters are compared with a tolerance of 1e-6 m, as they may differ by rounding after unit
  // conversions: 0.2 against 0.2000005 passes, 0.2 against 0.201 does not.
  return (Speed_rpm == BaseDataSpeed_rpm || Speed_rpm == 0) &&
         std::fabs(ImpellerDiameter_m - BaseDataImpellerDiameter_m) <= 1e-6;
}

void TPump::CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData() {
  if (!isRunningOnBaseData()) return;
  // Kept because the copy overwrites it. With a running speed of 0 and a base speed of 1450, the
  // copy writes 0 and the check after it restores 1450.
  const std::int32_t baseSpeed = BaseDataSpeed_rpm;
  CopyBaseDataFromRunningData();
  // A running speed not given leaves the base data the speed they were taken at.
  if (Speed_rpm == 0) BaseDataSpeed_rpm = baseSpeed;
  // The plain copy leaves the display units out, so they are brought over here.
  BaseDataPumpPoints.FlowDisplayUnit = PumpPoints.FlowDisplayUnit;
  BaseDataPumpPoints.HeadDisplayUnit = PumpPoints.HeadDisplayUnit;
  BaseDataPumpPoints.NPSHrDisplayUnit = PumpPoints.NPSHrDisplayUnit;
  BaseDataPumpPoints.PowerDisplayUnit = PumpPoints.PowerDisplayUnit;
}

// ---- Flow units ----

bool TPump::isPumpCurveShowingInMassFlow() const { return IsMassFlowUnit(PumpPoints.FlowDisplayUnit); }

bool TPump::isSetFlowRateUsingMassFlow() const { return IsMassFlowUnit(SetFlowRateDisplayUnit); }

void TPump::SetEquivalentFlowAndMassFlowRate(double TheDensity_kgs_m3s) {
  // The display unit tells which of the two flows was set and leads; the other is worked out from
  // it. At 800 kg/m3 a set 8 kg/s gives 0.01 m3/s, and a change of density then moves the volume
  // flow, not the mass flow.
  if (isSetFlowRateUsingMassFlow()) {
    SetFlowRate_m3s = M3sFromKgs(SetFlowRate_kgs, TheDensity_kgs_m3s);
  } else {
    SetFlowRate_kgs = KgsFromM3s(SetFlowRate_m3s, TheDensity_kgs_m3s);
  }
  // The mass flows of the points depend on the density as well, so the curves are refitted with
  // it.
  calcPumpCurves(TheDensity_kgs_m3s);
}

void TPump::SetEquivalentMassFlowRateFromVolumeFlowForAllPumpPoints(double TheDensity_kgs_m3s) {
  // Covers both sets and every slot, also those beyond the point count. The curves are not
  // refitted here and keep the former mass flows until calcPumpCurves runs.
  for (TPumpPoints* points : {&PumpPoints, &BaseDataPumpPoints}) {
    for (TPumpCurvePoint& point : points->Points) point.Flow_kgs = KgsFromM3s(point.Flow_m3s, TheDensity_kgs_m3s);
  }
}

void TPump::GetImpellerDiameterIncrement(double& ImpellerDiameterIncrement_m, TUnit TheImpellerDiameterUnit) {
  // The step is 0.025 inch (0.025 * 0.0254 m = 0.000635 m) for inch and foot units, and 1 mm
  // otherwise.
  ImpellerDiameterIncrement_m =
      (TheImpellerDiameterUnit == unt_inch || TheImpellerDiameterUnit == unt_ft) ? 0.000635 : 0.001;
}

// ---- Stored head units ----

namespace {

// A negative NPSHr marks a point without one and is kept as it is.
void NPSHrFromWaterToFluid(TPumpPoints& points, double density) {
  for (TPumpCurvePoint& point : points.Points) {
    if (point.NPSHr_mHd >= 0) point.NPSHr_mHd = FluidHeadFromWaterHead(point.NPSHr_mHd, density);
  }
}

}  // namespace

// The fixed head is held in m of fluid when it is shown in a fluid-head unit,
// else in m of water (so that it stays fixed as a pressure); a display unit
// of m or ft of water becomes mm or in of water.
void TPump::StoreFixedHeadForItsDisplayUnit(double FluidDensity_kgs_m3) {
  // Value and flag change together, so a second call finds nothing to convert. At a density of 800
  // kg/m3, 10 m of water becomes about 12.5 m of fluid.
  if (SetFixedHead_Stored_mH2O && IsFluidHeadUnit(SetFixedHeadDisplayUnit)) {
    SetFixedHead_FluidHead_m = FluidHeadFromWaterHead(SetFixedHead_FluidHead_m, FluidDensity_kgs_m3);
    SetFixedHead_Stored_mH2O = false;
  } else if (!SetFixedHead_Stored_mH2O && !IsFluidHeadUnit(SetFixedHeadDisplayUnit)) {
    SetFixedHead_FluidHead_m = WaterHeadFromFluidHead(SetFixedHead_FluidHead_m, FluidDensity_kgs_m3);
    SetFixedHead_Stored_mH2O = true;
  }
  // Only the unit shown changes here; the held head stays in metres of water.
  if (SetFixedHeadDisplayUnit == unt_m_H2O) SetFixedHeadDisplayUnit = unt_mm_H2O;
  if (SetFixedHeadDisplayUnit == unt_ft_H2O) SetFixedHeadDisplayUnit = unt_in_H2O;
}

void TPump::UpdateToStoredFluidHeadIfDisplaySetFluidHead(double FluidDensity_kgs_m3) {
  StoreFixedHeadForItsDisplayUnit(FluidDensity_kgs_m3);
  // The running heads are converted in one direction only, from water to fluid. Heads shown as a
  // pressure stay in water, so that they keep their pressure when the density changes.
  if (PumpPoints.SetHead_Stored_mH2O && IsFluidHeadUnit(PumpPoints.HeadDisplayUnit)) {
    for (TPumpCurvePoint& point : PumpPoints.Points) {
      point.Head_mHd = FluidHeadFromWaterHead(point.Head_mHd, FluidDensity_kgs_m3);
    }
    PumpPoints.SetHead_Stored_mH2O = false;
  }
  // Unlike the head, NPSHr is brought to metres of fluid whatever unit the head is shown in.
  if (PumpPoints.SetNPSHr_Stored_mH2O) {
    NPSHrFromWaterToFluid(PumpPoints, FluidDensity_kgs_m3);
    PumpPoints.SetNPSHr_Stored_mH2O = false;
  }
  PumpPoints.NPSHrDisplayUnit = NPSHrDisplayUnitForHeadUnit(PumpPoints.HeadDisplayUnit);
}

void TPump::ConvertBaseDataTomHeadFluidOrmH2ODependingOnRunningCurveHeadDisplayUnit(double FluidDensity_kgs_m3) {
  StoreFixedHeadForItsDisplayUnit(FluidDensity_kgs_m3);

  TPumpPoints& base = BaseDataPumpPoints;
  // The running head unit decides for the base points too, so that both sets hold their heads in
  // the same kind of metre.
  const bool runningHeadInFluid = IsFluidHeadUnit(PumpPoints.HeadDisplayUnit);
  if (base.SetHead_Stored_mH2O && runningHeadInFluid) {
    for (TPumpCurvePoint& point : base.Points)
      point.Head_mHd = FluidHeadFromWaterHead(point.Head_mHd, FluidDensity_kgs_m3);
    base.SetHead_Stored_mH2O = false;
    // The running set takes over the flag while only the base heads are converted, so the running
    // points have to be worked out again from the base points afterwards.
    PumpPoints.SetHead_Stored_mH2O = false;
  } else if (!base.SetHead_Stored_mH2O && !runningHeadInFluid) {
    for (TPumpCurvePoint& point : base.Points)
      point.Head_mHd = WaterHeadFromFluidHead(point.Head_mHd, FluidDensity_kgs_m3);
    base.SetHead_Stored_mH2O = true;
    PumpPoints.SetHead_Stored_mH2O = true;
  }
  // The base points are never shown in mass flow: with kg/s chosen for the running points, the
  // base set falls back to m3/s.
  base.FlowDisplayUnit = IsMassFlowUnit(PumpPoints.FlowDisplayUnit) ? unt_m3_sec : PumpPoints.FlowDisplayUnit;
  base.HeadDisplayUnit = PumpPoints.HeadDisplayUnit;
  base.PowerDisplayUnit = PumpPoints.PowerDisplayUnit;
  if (base.SetNPSHr_Stored_mH2O) {
    NPSHrFromWaterToFluid(base, FluidDensity_kgs_m3);
    base.SetNPSHr_Stored_mH2O = false;
    PumpPoints.SetNPSHr_Stored_mH2O = false;
  }
  // Follows from the head unit taken over above, so it has to come after that assignment.
  base.NPSHrDisplayUnit = NPSHrDisplayUnitForHeadUnit(base.HeadDisplayUnit);
}

// ---- Curve fitting ----

void TPump::calcPumpCurves(double FluidDensity_kgs_m3) {
  // The clamp keeps a count out of range from reading past the point array in the loops below.
  const int n = std::clamp(PumpPoints.PointsCount, 0, kMaxPumpPoints);
  for (int i = 1; i <= n; ++i) {
    TPumpCurvePoint& point = BaseDataPumpPoints.Points[i];
    point.Flow_kgs = KgsFromM3s(point.Flow_m3s, FluidDensity_kgs_m3);
  }
  for (int i = 1; i <= n; ++i) {
    TPumpCurvePoint& point = PumpPoints.Points[i];
    // Worked out again from the volume flow at every call, so a mass flow written to a point by
    // hand does not last unless its volume flow agrees.
    point.Flow_kgs = KgsFromM3s(point.Flow_m3s, FluidDensity_kgs_m3);
  }
  if (n < 3) {
    // No curve can be fitted: none may answer from points that are gone.
    PumpCurve_Qm3s_mHd.Clear();
    PumpCurve_Qkgs_mHd.Clear();
    PumpCurve_Qkgs_Bar.Clear();
    PumpEfficiencyCurve.Clear();
    PumpPowerKwCurve.Clear();
    PumpNPSHrCurve.Clear();
    return;
  }

  std::vector<TCurvePoint> headM3s;
  std::vector<TCurvePoint> headKgs;
  std::vector<TCurvePoint> headBar;
  // One allocation each: every update of the running data runs this.
  const auto count = static_cast<std::size_t>(n);
  headM3s.reserve(count);
  headKgs.reserve(count);
  headBar.reserve(count);
  for (int i = 1; i <= n; ++i) {
    const TPumpCurvePoint& point = PumpPoints.Points[i];
    // All three head curves start from metres of fluid, also when the points are held in water.
    // They differ only in their units: m3/s or kg/s along X, metres of fluid or bar along Y.
    const double h = FluidHeadOfPoint(PumpPoints, i, FluidDensity_kgs_m3);
    headM3s.push_back({point.Flow_m3s, h});
    headKgs.push_back({point.Flow_kgs, h});
    headBar.push_back({point.Flow_kgs, BarFromFluidHead(h, FluidDensity_kgs_m3)});
  }
  FitCurve(PumpCurve_Qm3s_mHd, headM3s);
  // This curve must be fitted before the power loop below, which reads its head.
  FitCurve(PumpCurve_Qkgs_mHd, headKgs);
  FitCurve(PumpCurve_Qkgs_Bar, headBar);

  const std::vector<TCurvePoint> efficiency = EfficiencyCurvePoints(PumpPoints);
  std::vector<TCurvePoint> power;
  power.reserve(efficiency.size());
  for (const TCurvePoint& point : efficiency) {
    double p = 0;
    // Without a density, or with an efficiency of 0.1 percent or less, the power stays 0, as the
    // division would fail or give a huge value.
    if (FluidDensity_kgs_m3 > 0 && point.Y > 0.1) {
      const double head = PumpCurve_Qkgs_mHd->CalculateY(point.X);
      // Shaft power is the hydraulic power over the efficiency as a fraction: 5 kW at 50 percent
      // gives 5 / 0.5 = 10 kW.
      p = CalcHydraulicPower_kW(point.X / FluidDensity_kgs_m3, FluidDensity_kgs_m3, head) / (point.Y / 100);
    }
    // A power of 0 is added too, so that the power curve has the same flows as the efficiency
    // curve and both are fitted or emptied together.
    power.push_back({point.X, p});
  }
  FitCurve(PumpEfficiencyCurve, efficiency);
  FitCurve(PumpPowerKwCurve, power);
  FitCurve(PumpNPSHrCurve, NPSHrCurvePoints(PumpPoints));
}

void TPump::MovePumpCurvePointFlow(int Point, double Flow_m3s, double Flow_kgs) {
  // A point number outside the set is ignored without an error.
  if (Point < 1 || Point > pump_detail::PointCount(PumpPoints)) return;
  TPumpCurvePoint& moved = PumpPoints.Points[Point];
  // Read before the move: the curves through the points as they are.
  const std::vector<TCurvePoint> efficiency = EfficiencyCurvePoints(PumpPoints);
  const std::vector<TCurvePoint> npshr = NPSHrCurvePoints(PumpPoints);
  // Point 1 is left out of the efficiency curve, so its efficiency is not read from there and
  // stays. An efficiency of 0 means none is given and must not become a value by the move.
  if (Point > 1 && moved.EfficiencyPercent > 0) {
    // The curves have kg/s along X, hence the mass flow. Both flows passed in should belong to the
    // same density.
    moved.EfficiencyPercent = ValueOfCurveThrough(efficiency, Flow_kgs, moved.EfficiencyPercent);
  }
  if (moved.NPSHr_mHd >= 0) moved.NPSHr_mHd = ValueOfCurveThrough(npshr, Flow_kgs, moved.NPSHr_mHd);
  // Written last, after the readings at the new flow. The head is not touched, and the fitted
  // curves follow only at the next calcPumpCurves.
  moved.Flow_m3s = Flow_m3s;
  moved.Flow_kgs = Flow_kgs;
}

// ---- Evaluation ----

double TPump::calcPumpHead_mHd_Fluid(double Flow_m3s, double FluidDensity_kgs_m3) const {
  // Only a fixed speed pump goes on to the curve. A fixed head pump answers the same head at every
  // flow, converted if it is held in water, and a fixed flow pump has no head of its own to give.
  switch (PumpType) {
    case TPumpType::PumpFixedHead:
      if (SetFixedHead_Stored_mH2O) return FluidHeadFromWaterHead(SetFixedHead_FluidHead_m, FluidDensity_kgs_m3);
      return SetFixedHead_FluidHead_m;
    case TPumpType::PumpFixedFlow:
      return 0;
    case TPumpType::PumpFixedSpeed:
      break;
  }
  if (PumpPoints.PointsCount < 3) return 0;
  // The flow counts by its size alone, so a reverse flow gets the same head as the forward one.
  const double h = PumpCurve_Qm3s_mHd->CalculateY(std::fabs(Flow_m3s));
  // Past the end of its range a falling quadratic drops below zero; the head then stays at 0.
  return h < 0 ? 0 : h;
}

double TPump::calcPumpHead_Bar(double Flow_kgs, double FluidDensity_kgs_m3) const {
  // Without a density there is neither a volume flow nor a pressure of a head.
  if (!(FluidDensity_kgs_m3 > 0)) return 0;
  // 8 kg/s at 800 kg/m3 is read as 0.01 m3/s. The pump types and the limit at 0 are dealt with in
  // the called method, so the bar result follows the same rules.
  const double head = calcPumpHead_mHd_Fluid(Flow_kgs / FluidDensity_kgs_m3, FluidDensity_kgs_m3);
  return BarFromFluidHead(head, FluidDensity_kgs_m3);
}

// The bar head is taken as an odd function of the flow, so its slope at -Q is
// minus the slope at +Q.
double TPump::calcPumpHead_Bar_DifferentialQkgs(double Flow_kgs, double /*FluidDensity_kgs_m3*/) const {
  // The head of the other pump types does not change with the flow, and without three points there
  // is no curve, so the slope is 0.
  if (PumpType != TPumpType::PumpFixedSpeed || PumpPoints.PointsCount < 3) return 0;
  const double s = PumpCurve_Qkgs_Bar->CalculateDifferentialDYDX(std::fabs(Flow_kgs));
  // The curve is read at the size of the flow, which mirrors it about zero. A slope of -2 at 5
  // kg/s is therefore +2 at -5 kg/s.
  return Flow_kgs >= 0 ? s : -s;
}

void TPump::LinearTheoryGetQuadraticCoeffForFlowKgsAndBar(double FluidDensity_kgs_m3, double& a, double& b,
                                                          double& c) const {
  const int n = std::clamp(PumpPoints.PointsCount, 0, kMaxPumpPoints);
  // Set before the early return, so the caller gets zeros and not old values when there are no
  // points.
  a = 0;
  b = 0;
  c = 0;
  if (n < 1) return;
  // One quadratic is laid through the first, a middle and the last point, in place of the segments
  // of the fitted curve. With 3 points the middle is point 2, with 8 it is point 4.
  const int m = n <= 3 ? 2 : static_cast<int>(Round(n / 2.0L));
  auto barHead = [&](int i) {
    return BarFromFluidHead(FluidHeadOfPoint(PumpPoints, i, FluidDensity_kgs_m3), FluidDensity_kgs_m3);
  };
  const TPumpPoints& p = PumpPoints;
  calcQuadraticPumpCoefficents(a, b, c, p.Points[1].Flow_kgs, barHead(1), p.Points[m].Flow_kgs, barHead(m),
                               p.Points[n].Flow_kgs, barHead(n));
}

double TPump::calcPumpNPSHr_mHd_Fluid(double Flow_m3s, double FluidDensity_kgs_m3) const {
  if (PumpType != TPumpType::PumpFixedSpeed) return 0;
  // The curve has mass flow along X, so the volume flow is multiplied by the density first: 0.01
  // m3/s at 800 kg/m3 reads it at 8 kg/s. The density should be the one the curves were last
  // fitted with.
  const double v = PumpNPSHrCurve->CalculateY(Flow_m3s * FluidDensity_kgs_m3);
  return v < 0 ? 0 : v;
}

double TPump::calcPumpEfficiency(double Flow_m3s, double FluidDensity_kgs_m3) const {
  if (PumpType != TPumpType::PumpFixedSpeed) return 0;
  const double v = PumpEfficiencyCurve->CalculateY(Flow_m3s * FluidDensity_kgs_m3);
  // A fitted quadratic can run below zero away from its points, so the lower end is held at 0.
  // There is no upper limit here.
  return v < 0 ? 0 : v;
}

void TPump::CheckIfPumpCurveTurningUp(bool& TurningUp, double& MaxFlowAllowedAtLastPoint_kgs) const {
  TurningUp = false;
  MaxFlowAllowedAtLastPoint_kgs = 0;
  const int n = std::clamp(PumpPoints.PointsCount, 0, kMaxPumpPoints);
  if (n < 3) return;
  auto Q = [this](int i) { return PumpPoints.Points[i].Flow_kgs; };
  auto H = [this](int i) { return PumpPoints.Points[i].Head_mHd; };
  double A = 0;
  double B = 0;
  // Two points at the same flow would divide by zero. Both slopes then stay 0 and the curve is not
  // reported as turning up.
  if (Q(n - 1) - Q(n - 2) != 0 && Q(n) - Q(n - 1) != 0) {
    // A and B are the head changes per kg/s over the last two segments, without sign. With points
    // (8, 30), (10, 26) and (12, 24), A = 4 / 2 = 2 and B = 2 / 2 = 1.
    A = std::fabs(H(n - 1) - H(n - 2)) / (Q(n - 1) - Q(n - 2));
    B = std::fabs(H(n) - H(n - 1)) / (Q(n) - Q(n - 1));
  }
  if (!std::isfinite(A) || !std::isfinite(B)) return;
  if (A != 0) {
    // The largest last flow at which the last segment is still steeper than the one before, less 1
    // percent of its length. With those points it is 10 + 2 / 2 * 0.99 = 10.99 kg/s, where B would
    // be 2 / 0.99, just above A. It is given even if the curve does not turn up, and stays 0 when
    // A is 0.
    const double maxFlow = Q(n - 1) + std::fabs(H(n) - H(n - 1)) / A * 0.99;
    if (std::isfinite(maxFlow)) MaxFlowAllowedAtLastPoint_kgs = maxFlow;
  }
  // A last segment flatter than the one before it counts as turning up, even while the head still
  // falls; in the example 2 > 1. Both slopes use the heads as stored, so water or fluid makes no
  // difference to the comparison.
  TurningUp = A > B;
}

// ---- Notes ----

std::string TPump::NotesText() const { return JoinLines(Notes); }

// Replaces all the notes with the lines of the text; nothing is added to the old ones.
void TPump::SetNotesText(const std::string& text) { Notes = TextToLines(text); }

}  // namespace corvane
