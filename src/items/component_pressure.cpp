/*
 * Works out the pressure loss of a pipeline component and its slope against mass flow, and reads
 * and writes the component's record. PressureType selects which of the held values counts: a fixed
 * loss, a curve, a flow coefficient or an orifice, the last being left to the Orifice member.
 * Fixed and curve losses are held as head, in m of water or of the flowing fluid as
 * SetPressureLoss_Stored_mH2O says, and HeldLossToFluidHead converts them before the loss
 * calculations use them. Load must read the fields in the order in which Save writes them, and the
 * two file methods wrap that pair.
 */
#include "items/component_pressure.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/quadratic_curves.h"
#include "engineering/text_encoding.h"
#include "engineering/unit_display.h"
#include "engineering/version.h"
#include "items/record_fields.h"

namespace corvane {

// Indexed by the numeric value of TPressureType in getComponentTypeString, so the order of the
// names must follow the order of the enum.
const std::array<const char*, kPressureTypeCount> ComponentTypeNames = {
    "Fixed Loss", "Curve Loss", "Cv", "Kv", "Sprinkler K imperial", "Sprinkler K metric", "Orifice (Balancing)"};

namespace {

// Versions that changed the component record.
const char* const kCurveMassFlowFileVersion = "2.063";  // mass-flow curves in a component file
// Load also uses this version to decide whether a component file may begin with a marker, and
// whether a record inside a larger file has mass-flow data.
const char* const kStoredUnitVersion = "4.06";          // the stored-unit flag; losses before it are in bar
// From here down to the choked-flow version, each constant gates the same fields in Save and in
// Load; changing one moves where every later field of an older record is read.
const char* const kCvKvVersion = "5.10";
const char* const kSprinklerVersion = "7.11";
const char* const kChokedFlowVersion = "7.12";
const char* const kOrificeVersion = "8.02";
// A record without marker is read with every gate failing.
const char* const kUnmarkedFileVersion = "0";

// Losses of records before the stored-unit flag were bar gauge, converted to m
// of water at this density.
constexpr double kOldLossWaterDensity_kg_m3 = 998.0;

// Cv (US gpm at 1 psi) to Kv (m³/h at 1 bar).
constexpr double kCvToKv = 0.86497767;

// Also the fixed precision of Cv, Kv and sprinkler K texts, whatever number of decimals the caller
// of ValueString asks for.
constexpr int kValueDecimals = 4;

const char* const kAddCurvePointFailed = "TComponentPressure.AddCurvePoint Failed: Max number of curve points reached.";
const char* const kCurveText = "Calculated";
const char* const kFileOpenFailed = "TComponentPressure.Load Failed: The component file could not be read: ";
const char* const kFileDamaged = "TComponentPressure.Load Failed: The component file is damaged or incomplete: ";
const char* const kFileNewer1 = "TComponentPressure.Load Failed: The component file version ";
const char* const kFileNewer2 = " is newer than this program can read (";
// How the texts of a component file name its record.
const char* const kComponentFilePlace = "Component";
// Followed by the file name, and by the reason as well when the record did not read back.
const char* const kFileSaveFailed =
    "TComponentPressure.Save Failed: The component file could not be written; any previous file is unchanged: ";

bool IsOrifice(TPressureType type) { return type == TPressureType::ComponentPressureOrifice; }

// Converts a loss, which is a pressure difference, so it goes through the gauge units and needs no
// atmospheric pressure.
double HeadToBar(double head_mHd_Fluid, double density) {
  return ConvertGaugePressureUnit(unt_m_hd_fluid, unt_Bar_G, head_mHd_Fluid, density);
}

}  // namespace

// The file version marker and version text are not touched here; Load clears the version text
// itself.
void TComponentPressure::Clear() {
  Name.clear();
  ImageIndex = 0;
  PressureType = TPressureType::ComponentPressureFixed;
  Cv = 0;
  Kv = 0;
  SprinklerKimperial = 0;
  SprinklerKmetric = 0;
  Orifice.Clear();
  // False means that the losses below are held in m of the flowing fluid.
  SetPressureLoss_Stored_mH2O = false;
  FixedPressureLoss_mHd = 0;
  CurvePoints = TComponentPressureCurvePoints{};
  CheckCompressibleChokedFlow = true;
}

// Load hands over what it has read through this copy, so a field added to the class and left out
// here would be lost on loading. The file version marker and text are not copied.
void TComponentPressure::CopyComponentPressure(const TComponentPressure& TheComponentPressure) {
  Name = TheComponentPressure.Name;
  ImageIndex = TheComponentPressure.ImageIndex;
  PressureType = TheComponentPressure.PressureType;
  Cv = TheComponentPressure.Cv;
  Kv = TheComponentPressure.Kv;
  SprinklerKimperial = TheComponentPressure.SprinklerKimperial;
  SprinklerKmetric = TheComponentPressure.SprinklerKmetric;
  Orifice.CopyOrifice(TheComponentPressure.Orifice);
  SetPressureLoss_Stored_mH2O = TheComponentPressure.SetPressureLoss_Stored_mH2O;
  FixedPressureLoss_mHd = TheComponentPressure.FixedPressureLoss_mHd;
  CurvePoints = TheComponentPressure.CurvePoints;
  CheckCompressibleChokedFlow = TheComponentPressure.CheckCompressibleChokedFlow;
}

// Uses the same capacity that Save gives the name in the record.
void TComponentPressure::SetName(const std::string& text) { Name = CutToCapacity(text, kNameCapacity); }

// Empties the points only: UseMassFlow and the two display units stay, which
// CreateQuadraticCurvePointsFromFirst3Points depends on when it refills the curve.
void TComponentPressure::ClearComponentPressureCurve() {
  CurvePoints.PointsCount = 0;
  CurvePoints.Points = {};
}

void TComponentPressure::AddCurvePointFlowm3s(double Flow_m3s, double Loss_mHd, double FluidDensity_kgs_m3) {
  // Checked before anything is written, so a full curve is unchanged when the exception is thrown.
  if (CurvePoints.PointsCount >= TComponentPressureCurvePoints::kMaxPoints) {
    throw EComponentPressureClass(kAddCurvePointFailed);
  }
  TComponentPressureCurvePoint& point = CurvePoints.Points[static_cast<std::size_t>(CurvePoints.PointsCount)];
  point.Flow_m3s = Flow_m3s;
  // The mass flow is derived for the density given: 0.01 m³/s at 998 kg/m³ is 9.98 kg/s.
  point.Flow_kgs = Flow_m3s * FluidDensity_kgs_m3;
  // Stored without conversion, so the loss must already be in the head that
  // SetPressureLoss_Stored_mH2O names.
  point.Loss_mHd = Loss_mHd;
  ++CurvePoints.PointsCount;
}

void TComponentPressure::SetCurvePointsQm3sFromQkgs(double FluidDensity_kgs_m3) {
  // Written as a negated test so that a density that is not a number is turned away along with
  // zero and negative ones; the points then keep their volume flows.
  if (!(FluidDensity_kgs_m3 > 0)) return;
  for (int i = 0; i < CurvePoints.PointsCount; ++i) {
    auto& point = CurvePoints.Points[static_cast<std::size_t>(i)];
    point.Flow_m3s = point.Flow_kgs / FluidDensity_kgs_m3;
  }
}

void TComponentPressure::SetCurvePointsQkgsFromQm3s(double FluidDensity_kgs_m3) {
  if (!(FluidDensity_kgs_m3 > 0)) return;
  for (int i = 0; i < CurvePoints.PointsCount; ++i) {
    auto& point = CurvePoints.Points[static_cast<std::size_t>(i)];
    point.Flow_kgs = point.Flow_m3s * FluidDensity_kgs_m3;
  }
}

// The flow the curve is defined by stays fixed and the other one follows the density. With
// UseMassFlow set, a point of 10 kg/s becomes 0.01 m³/s at 1000 kg/m³ and 0.0125 m³/s at 800
// kg/m³; without it, the volume flow is kept and the mass flow recalculated.
void TComponentPressure::SetEquivalentFlowAndMassFlowRate(double TheDensity_kgs_m3s) {
  if (CurvePoints.UseMassFlow) {
    SetCurvePointsQm3sFromQkgs(TheDensity_kgs_m3s);
  } else {
    SetCurvePointsQkgsFromQm3s(TheDensity_kgs_m3s);
  }
}

// Replaces the curve by evenly spaced points on the parabola through its first three points,
// filling it to capacity. The three points must be present, since the count is not looked at here.
// The losses stay in the head unit they were held in.
void TComponentPressure::CreateQuadraticCurvePointsFromFirst3Points(double FluidDensity_kgs_m3) {
  const auto& p = CurvePoints.Points;
  double a2 = 0;
  double a1 = 0;
  double a0 = 0;
  calcQuadraticPumpCoefficents(a2, a1, a0, p[0].Flow_m3s, p[0].Loss_mHd, p[1].Flow_m3s, p[1].Loss_mHd, p[2].Flow_m3s,
                               p[2].Loss_mHd);
  // The end flows are copied because p refers to the member array, which
  // ClearComponentPressureCurve sets to zero just below.
  const double q1 = p[0].Flow_m3s;
  const double q3 = p[2].Flow_m3s;
  ClearComponentPressureCurve();
  constexpr int n = TComponentPressureCurvePoints::kMaxPoints;
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the first point exactly at q1 and the last at q3.
    const double q = q1 + i * (q3 - q1) / (n - 1);
    AddCurvePointFlowm3s(q, a0 + a1 * q + a2 * q * q, FluidDensity_kgs_m3);
  }
}

// Looks at the points in use only; zero does not count as negative.
void TComponentPressure::CheckIfCurveContainsNegativeValues(bool& ContainsNegativeValues) const {
  ContainsNegativeValues = false;
  for (int i = 0; i < CurvePoints.PointsCount; ++i) {
    const auto& point = CurvePoints.Points[static_cast<std::size_t>(i)];
    if (point.Flow_m3s < 0 || point.Flow_kgs < 0 || point.Loss_mHd < 0) ContainsNegativeValues = true;
  }
}

// Makes the held head unit follow the loss display unit, in both directions: a fluid head display
// unit wants losses in m of fluid, any other wants m of water. When the flag already agrees,
// nothing is converted. For example, 10 m of water held for a fluid of 800 kg/m³ becomes about
// 12.5 m of fluid, and the flag turns false.
void TComponentPressure::UpdateToStoredFluidHeadIfDisplaySetFluidHead(double FluidDensity_kgs_m3) {
  const bool displayFluidHead = IsFluidHeadUnit(CurvePoints.LossDisplayUnit);
  TUnit from;
  TUnit to;
  if (SetPressureLoss_Stored_mH2O && displayFluidHead) {
    from = unt_m_H2O;
    to = unt_m_hd_fluid;
  } else if (!SetPressureLoss_Stored_mH2O && !displayFluidHead) {
    from = unt_m_hd_fluid;
    to = unt_m_H2O;
  } else {
    return;
  }
  const double fixedLoss = ConvertGaugePressureUnit(from, to, FixedPressureLoss_mHd, FluidDensity_kgs_m3);
  // The points are converted in a copy and assigned with the fixed loss and the flag at the end,
  // so a conversion that throws cannot leave losses in one unit under the flag of the other.
  auto points = CurvePoints.Points;
  for (auto& point : points) point.Loss_mHd = ConvertGaugePressureUnit(from, to, point.Loss_mHd, FluidDensity_kgs_m3);
  FixedPressureLoss_mHd = fixedLoss;
  CurvePoints.Points = points;
  // Must change together with the values: a second call then finds both in agreement and returns
  // without converting again.
  SetPressureLoss_Stored_mH2O = !SetPressureLoss_Stored_mH2O;
}

// The loss calculations pass fixed and curve losses through here, so that both ways of holding
// them give the same result.
double TComponentPressure::HeldLossToFluidHead(double loss, double FluidDensity_kgs_m3) const {
  if (!SetPressureLoss_Stored_mH2O) return loss;
  return ConvertGaugePressureUnit(unt_m_H2O, unt_m_hd_fluid, loss, FluidDensity_kgs_m3);
}

// Turns a flow coefficient into the K of a velocity-head loss, K v²/2g, for the given pipe bore.
// Cv is first scaled to Kv, so a Cv of 10 is treated as a Kv of about 8.65. Types without a
// coefficient give 0.
double FlowCoefficientK(TPressureType Type, double Value, double PipeDiameter_m) {
  switch (Type) {
    case TPressureType::ComponentPressureCv:
      return CalcKFromKv(kCvToKv * Value, PipeDiameter_m);
    case TPressureType::ComponentPressureKv:
      return CalcKFromKv(Value, PipeDiameter_m);
    case TPressureType::ComponentPressureSprinklerKimperial:
      return CalcKFromSprinklerKimperial(Value, PipeDiameter_m);
    case TPressureType::ComponentPressureSprinklerKmetric:
      return CalcKFromSprinklerKmetric(Value, PipeDiameter_m);
    default:
      return 0;
  }
}

// Picks the held value that belongs to the current type; the other coefficients may hold numbers
// too but are not used.
double TComponentPressure::CoefficientK(double PipeDiameter_m) const {
  switch (PressureType) {
    case TPressureType::ComponentPressureCv:
      return FlowCoefficientK(PressureType, Cv, PipeDiameter_m);
    case TPressureType::ComponentPressureKv:
      return FlowCoefficientK(PressureType, Kv, PipeDiameter_m);
    case TPressureType::ComponentPressureSprinklerKimperial:
      return FlowCoefficientK(PressureType, SprinklerKimperial, PipeDiameter_m);
    case TPressureType::ComponentPressureSprinklerKmetric:
      return FlowCoefficientK(PressureType, SprinklerKmetric, PipeDiameter_m);
    default:
      return 0;
  }
}

// The loss of the curve, in m of fluid, at a flow of |Q| m³/s, by straight
// lines between the points and beyond the ends. Below the first point the
// first segment is extended, above the last point the last one; a loss that
// would fall below zero is held at zero, where the slope is zero too. The
// slope is returned in bar per kg/s.
double TComponentPressure::CurveLossAndSlope(double absoluteFlow_m3s, double FluidDensity_kgs_m3,
                                             double& slope_bar_per_kgs) const {
  slope_bar_per_kgs = 0;
  const int n = CurvePoints.PointsCount;
  // A line needs two points; with fewer, both loss and slope are zero.
  if (n < 2) return 0;
  const auto& p = CurvePoints.Points;
  int segment = -1;
  // The search runs on after a match, so a flow lying exactly on a point between two segments
  // takes the upper one, and its slope. The points are expected in order of rising flow.
  for (int k = 0; k + 1 < n; ++k) {
    if (p[static_cast<std::size_t>(k)].Flow_m3s <= absoluteFlow_m3s &&
        absoluteFlow_m3s <= p[static_cast<std::size_t>(k + 1)].Flow_m3s) {
      segment = k;
    }
  }
  // No segment holds the flow: below the first point the first segment is extended, otherwise the
  // last, which starts at index n - 2.
  if (segment < 0) segment = absoluteFlow_m3s < p[0].Flow_m3s ? 0 : n - 2;
  const auto& lower = p[static_cast<std::size_t>(segment)];
  const auto& upper = p[static_cast<std::size_t>(segment + 1)];
  const double lowerLoss = HeldLossToFluidHead(lower.Loss_mHd, FluidDensity_kgs_m3);
  const double upperLoss = HeldLossToFluidHead(upper.Loss_mHd, FluidDensity_kgs_m3);
  const double span_m3s = upper.Flow_m3s - lower.Flow_m3s;
  // Two points at the same flow have no gradient; the loss is then that of the lower point.
  const double gradient = span_m3s != 0 ? (upperLoss - lowerLoss) / span_m3s : 0;
  // With points of 2 m at 0.01 m³/s and 5 m at 0.02 m³/s the gradient is 300 and the intercept -1:
  // a flow of 0.015 gives 3.5 m, 0.03 gives 8 m, and 0.002 gives -0.4 m, which the next line turns
  // into 0.
  const double loss = absoluteFlow_m3s * gradient + (lowerLoss - lower.Flow_m3s * gradient);
  if (!IsFiniteValue(loss) || loss < 0) return 0;
  // The mass span comes from the volume flows and the density of this call, not from the stored
  // Flow_kgs, so that loss and slope belong to the same density.
  const double span_kgs = span_m3s * FluidDensity_kgs_m3;
  if (span_kgs != 0) {
    slope_bar_per_kgs =
        (HeadToBar(upperLoss, FluidDensity_kgs_m3) - HeadToBar(lowerLoss, FluidDensity_kgs_m3)) / span_kgs;
  }
  return loss;
}

// Returns the loss as head of the flowing fluid, with the sign of the flow. Each case works out
// the size of the loss and the sign is added once at the end. The pipe diameter matters only to
// the Cv, Kv and sprinkler types.
double TComponentPressure::calcLoss_mHd_Fluid(double Flow_kgs, double FluidDensity_kgs_m3, double PipeDiameter_m) {
  // A density that is not positive gives zero flow, which avoids the division and also leaves the
  // sign of the result alone.
  const double flow_m3s = FluidDensity_kgs_m3 > 0 ? Flow_kgs / FluidDensity_kgs_m3 : 0;
  const double area = std::numbers::pi * (PipeDiameter_m / 2) * (PipeDiameter_m / 2);
  const double velocity = area != 0 ? flow_m3s / area : 0;
  double loss = 0;
  switch (PressureType) {
    case TPressureType::ComponentPressureFixed:
      // Independent of the flow: the full fixed loss is returned even at zero flow.
      loss = HeldLossToFluidHead(FixedPressureLoss_mHd, FluidDensity_kgs_m3);
      break;
    case TPressureType::ComponentPressureCurve: {
      double slope = 0;
      // The curve is read at the size of the flow, so one curve serves both directions; the slope
      // is not needed here.
      loss = CurveLossAndSlope(std::fabs(flow_m3s), FluidDensity_kgs_m3, slope);
      break;
    }
    case TPressureType::ComponentPressureCv:
    case TPressureType::ComponentPressureKv:
    case TPressureType::ComponentPressureSprinklerKimperial:
    case TPressureType::ComponentPressureSprinklerKmetric:
      // The velocity head times K: at 2 m/s and a K of 5 this is 4 × 5 / 19.61, about 1.02 m.
      loss = velocity * velocity * CoefficientK(PipeDiameter_m) / kTwoGravity_ms2;
      break;
    case TPressureType::ComponentPressureOrifice:
      loss = Orifice.calcLoss_mHd_Fluid(Flow_kgs, FluidDensity_kgs_m3);
      break;
  }
  // An overflow or a value that is not a number becomes no loss, so it does not reach the caller.
  if (!IsFiniteValue(loss)) loss = 0;
  return flow_m3s < 0 ? -loss : loss;
}

// An orifice is asked for its loss in bar directly; the other types are converted from the head of
// calcLoss_mHd_Fluid, which already carries the sign.
double TComponentPressure::calcLoss_Bar(double Flow_kgs, double FluidDensity_kgs_m3, double PipeDiameter_m) {
  if (IsOrifice(PressureType)) {
    // The plate's own loss is never negative; the component's follows the flow.
    const double loss = Orifice.calcLoss_Bar(Flow_kgs, FluidDensity_kgs_m3);
    // The density test matches calcLoss_mHd_Fluid, where the flow counts as zero, and so not as
    // negative, when the density is not positive.
    return Flow_kgs < 0 && FluidDensity_kgs_m3 > 0 ? -loss : loss;
  }
  return HeadToBar(calcLoss_mHd_Fluid(Flow_kgs, FluidDensity_kgs_m3, PipeDiameter_m), FluidDensity_kgs_m3);
}

// The slope of calcLoss_Bar in bar per kg/s at the given flow. It has to be kept in step with that
// method whenever the loss of a type changes.
double TComponentPressure::calcLoss_Bar_DifferentialQkgs(double Flow_kgs, double FluidDensity_kgs_m3,
                                                         double PipeDiameter_m) {
  switch (PressureType) {
    case TPressureType::ComponentPressureFixed:
      // A fixed loss does not vary with the flow.
      return 0;
    case TPressureType::ComponentPressureCurve: {
      if (!(FluidDensity_kgs_m3 > 0)) return 0;
      double slope = 0;
      // The loss changes sign with the flow, so its slope is the same in both directions and the
      // size of the flow is enough.
      CurveLossAndSlope(std::fabs(Flow_kgs / FluidDensity_kgs_m3), FluidDensity_kgs_m3, slope);
      return slope;
    }
    case TPressureType::ComponentPressureCv:
    case TPressureType::ComponentPressureKv:
    case TPressureType::ComponentPressureSprinklerKimperial:
    case TPressureType::ComponentPressureSprinklerKmetric: {
      // d/dm of K v²/2g with v = m / (ρ π D²/4), in bar; keeps the sign of the flow.
      if (!(FluidDensity_kgs_m3 > 0) || !(PipeDiameter_m > 0)) return 0;
      const double coeff = CalcKLossQuadraticCoeff(CoefficientK(PipeDiameter_m), PipeDiameter_m);
      return CalcQuadraticLoss_Bar_DifferentialQkgs(Flow_kgs, coeff, FluidDensity_kgs_m3);
    }
    case TPressureType::ComponentPressureOrifice:
      return Orifice.calcLoss_Bar_DifferentialQkgs(Flow_kgs, FluidDensity_kgs_m3);
  }
  return 0;
}

// Only the orifice uses the downstream pressure, the temperature and the atmosphere; the other
// types are calculated at the given density, exactly as in calcLoss_Bar.
double TComponentPressure::calcLossCompressible_Bar(double Flow_kgs, double FluidDensity_kgs_m3,
                                                    double P2Pressure_Bar_g, double Fluid_Temperature_degrees_k,
                                                    double TheAtmosphere_Bar_a, double PipeDiameter_m) {
  if (IsOrifice(PressureType)) {
    const double loss = Orifice.CalcLossCompressible_Bar(Flow_kgs, FluidDensity_kgs_m3, P2Pressure_Bar_g,
                                                         Fluid_Temperature_degrees_k, TheAtmosphere_Bar_a);
    return Flow_kgs < 0 && FluidDensity_kgs_m3 > 0 ? -loss : loss;
  }
  return calcLoss_Bar(Flow_kgs, FluidDensity_kgs_m3, PipeDiameter_m);
}

// Pairs with calcLossCompressible_Bar and splits the types in the same way, so that loss and slope
// come from the same model.
double TComponentPressure::CalcLossCompressible_DifferentialQkgs(double Flow_kgs, double FluidDensity_kgs_m3,
                                                                 double P2Pressure_Bar_g,
                                                                 double Fluid_Temperature_degrees_k,
                                                                 double TheAtmosphere_Bar_a, double PipeDiameter_m) {
  if (IsOrifice(PressureType)) {
    return Orifice.CalcLossCompressible_DifferentialQkgs(Flow_kgs, FluidDensity_kgs_m3, P2Pressure_Bar_g,
                                                         Fluid_Temperature_degrees_k, TheAtmosphere_Bar_a);
  }
  return calcLoss_Bar_DifferentialQkgs(Flow_kgs, FluidDensity_kgs_m3, PipeDiameter_m);
}

// Fits loss in bar = a m² + b m + c, with m in kg/s, through the first, second and last points. It
// reads the stored Flow_kgs, so the mass flows must have been derived for the same density as the
// one passed. With fewer than two points all three coefficients are zero.
void TComponentPressure::LinearTheoryGetQuadraticCoeffForCurveFlowKgsAndBar(double FluidDensity_kgs_m3, double& a,
                                                                            double& b, double& c) const {
  a = 0;
  b = 0;
  c = 0;
  const int n = CurvePoints.PointsCount;
  if (n < 2) return;
  const auto& p = CurvePoints.Points;
  // Two steps: the loss as held to head of fluid, then that head to bar at the same density.
  const auto lossBar = [&](const TComponentPressureCurvePoint& point) {
    return HeadToBar(HeldLossToFluidHead(point.Loss_mHd, FluidDensity_kgs_m3), FluidDensity_kgs_m3);
  };
  const auto& last = p[static_cast<std::size_t>(n - 1)];
  calcQuadraticPumpCoefficents(a, b, c, p[0].Flow_kgs, lossBar(p[0]), p[1].Flow_kgs, lossBar(p[1]), last.Flow_kgs,
                               lossBar(last));
}

std::string TComponentPressure::getComponentTypeString() const {
  const auto index = static_cast<std::size_t>(PressureType);
  // A type beyond the table gives an empty text.
  return index < ComponentTypeNames.size() ? ComponentTypeNames[index] : "";
}

// Both sprinkler types share one image, an orifice is told apart by its edge, and the fixed and
// curve types fall to the default 0.
int TComponentPressure::GetDefaultImageIndex() const {
  switch (PressureType) {
    case TPressureType::ComponentPressureCv:
      return 13;
    case TPressureType::ComponentPressureKv:
      return 14;
    case TPressureType::ComponentPressureSprinklerKimperial:
    case TPressureType::ComponentPressureSprinklerKmetric:
      return 10;
    case TPressureType::ComponentPressureOrifice:
      switch (Orifice.OrificeType) {
        case TOrificeType::OrificeSharpEdged:
          return 15;
        case TOrificeType::OrificeRoundEdged:
          return 16;
        case TOrificeType::OrificeBevelEdged:
          return 17;
        case TOrificeType::OrificeThickEdged:
          return 18;
      }
      return 0;
    default:
      return 0;
  }
}

// The value of the component as text. Only the fixed loss and the orifice use the units and the
// decimals passed in; the flow coefficients have no unit here and keep their own precision.
std::string TComponentPressure::ValueString(TUnit TheUnitOfPressureLoss, TUnit TheUnitOfDiameter,
                                            double TheAtmosphere_Bar_a, double TheFluidDensity_kgs_m3,
                                            int decimals) const {
  switch (PressureType) {
    case TPressureType::ComponentPressureFixed: {
      // The conversion has to start from the unit the loss is actually held in, which the flag
      // tells.
      const TUnit held = SetPressureLoss_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid;
      const double loss = ConvertPressureUnit(held, TheUnitOfPressureLoss, FixedPressureLoss_mHd, TheAtmosphere_Bar_a,
                                              TheFluidDensity_kgs_m3);
      return FormatValue(decimals, loss) + " " + GetUnitDisplayNameNoSuffix(TheUnitOfPressureLoss);
    }
    case TPressureType::ComponentPressureCurve:
      // A curve has no single number to show.
      return kCurveText;
    case TPressureType::ComponentPressureCv:
      return FormatValue(kValueDecimals, Cv);
    case TPressureType::ComponentPressureKv:
      return FormatValue(kValueDecimals, Kv);
    case TPressureType::ComponentPressureSprinklerKimperial:
      return FormatValue(kValueDecimals, SprinklerKimperial);
    case TPressureType::ComponentPressureSprinklerKmetric:
      return FormatValue(kValueDecimals, SprinklerKmetric);
    case TPressureType::ComponentPressureOrifice:
      return ConvertUnitToStr(unt_m, TheUnitOfDiameter, decimals, Orifice.D0_m) + " " +
             GetUnitDisplayName(TheUnitOfDiameter);
  }
  return "";
}

std::string TComponentPressure::getComponentValueString(TUnit TheUnitOfPressureLoss, TUnit TheUnitOfDiameter,
                                                        double TheAtmosphere_Bar_a,
                                                        double TheFluidDensity_kgs_m3) const {
  return ValueString(TheUnitOfPressureLoss, TheUnitOfDiameter, TheAtmosphere_Bar_a, TheFluidDensity_kgs_m3,
                     kValueDecimals);
}

// The number of decimals affects the fixed loss and the orifice only; for the other types the text
// equals that of getComponentValueString.
std::string TComponentPressure::getComponentValueStringSetDecimals(TUnit TheUnitOfPressureLoss, TUnit TheUnitOfDiameter,
                                                                   double TheAtmosphere_Bar_a,
                                                                   double TheFluidDensity_kgs_m3, int decPlaces) const {
  return ValueString(TheUnitOfPressureLoss, TheUnitOfDiameter, TheAtmosphere_Bar_a, TheFluidDensity_kgs_m3, decPlaces);
}

std::string TComponentPressure::getComponentInfoString(
    bool ResultsMode, TUnit TheUnitOfPressureLoss, TUnit TheUnitOfDiameter, const TFluid& TheFluid,
    double TheAtmosphere_bar_a, TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel,
    const std::string& TitleText, int LeftPadding) const {
  // A negative padding is raised to 0, because cast to the unsigned size it would ask for an
  // enormous string.
  const std::string pad(static_cast<std::size_t>(std::max(LeftPadding, 0)), ' ');
  std::string text = TitleText.empty() ? "" : TitleText + "\r";
  if (IsOrifice(PressureType)) {
    text += pad + getComponentTypeString() + "  \r";
    // ResultsMode decides which orifice text is used, the one with the pipe diameter or the one
    // without.
    text += ResultsMode
                ? Orifice.getOrificeInfoStringWithPipeDiam(TheFluid, TheAtmosphere_bar_a,
                                                           TheGasFlowTemperaturePressureModel, LeftPadding, ResultsMode)
                : Orifice.getOrificeInfoStringWithoutPipeDiam(
                      TheFluid, TheAtmosphere_bar_a, TheGasFlowTemperaturePressureModel, LeftPadding, ResultsMode);
  } else {
    text +=
        pad + getComponentTypeString() + " = " +
        getComponentValueString(TheUnitOfPressureLoss, TheUnitOfDiameter, TheAtmosphere_bar_a, TheFluid.density_kgs_m3);
  }
  return text;
}

// Writes the record in the layout of FileVersion, leaving out fields that version did not have
// yet. It also remembers the version text in the object, and the marker when one is written, which
// is why it is not const.
void TComponentPressure::Save(TBinaryWriter& TheFileStream, const std::string& FileVersion, bool SaveFileVersion) {
  ComponentFileVersionString = CutToCapacity(FileVersion, kVersionTextCapacity);
  // The marker and version go in front only when the record must say its own version; otherwise
  // the reader has to know it.
  if (SaveFileVersion) {
    ComponentFileVersionMarker = kFileVersionMarker;
    TheFileStream.WriteShortString(ComponentFileVersionMarker, kVersionTextCapacity);
    TheFileStream.WriteShortString(FileVersion, kVersionTextCapacity);
  }
  TheFileStream.WriteShortString(Name, kNameCapacity);
  TheFileStream.WriteInt32(ImageIndex);
  WriteEnumByte(TheFileStream, PressureType);
  if (versionAtLeast(FileVersion, kCvKvVersion)) {
    TheFileStream.WriteDouble(Cv);
    TheFileStream.WriteDouble(Kv);
  }
  if (versionAtLeast(FileVersion, kSprinklerVersion)) {
    TheFileStream.WriteDouble(SprinklerKimperial);
    TheFileStream.WriteDouble(SprinklerKmetric);
  }
  if (versionAtLeast(FileVersion, kChokedFlowVersion)) TheFileStream.WriteBoolean(CheckCompressibleChokedFlow);
  // The losses are written as they are held, so the flag goes before them to tell the unit.
  TheFileStream.WriteBoolean(SetPressureLoss_Stored_mH2O);
  TheFileStream.WriteDouble(FixedPressureLoss_mHd);
  TheFileStream.WriteBoolean(CurvePoints.UseMassFlow);
  WriteEnumByte(TheFileStream, CurvePoints.FlowDisplayUnit);
  WriteEnumByte(TheFileStream, CurvePoints.LossDisplayUnit);
  TheFileStream.WriteInt32(CurvePoints.PointsCount);
  // Every slot of the array is written, used or not, so the length of this part does not depend on
  // the count.
  for (const auto& point : CurvePoints.Points) {
    TheFileStream.WriteDouble(point.Flow_m3s);
    TheFileStream.WriteDouble(point.Flow_kgs);
    TheFileStream.WriteDouble(point.Loss_mHd);
  }
  Orifice.Save(TheFileStream);
}

// FileVersion is the version of the record or, when LoadFileVersion is set, the newest version
// accepted, with the actual one taken from the record itself. Everything is read into a separate
// object and handed over only when complete; after a failure this component is left cleared.
void TComponentPressure::Load(TBinaryReader& TheFileStream, const std::string& FileVersion, bool LoadFileVersion) {
  Clear();
  ComponentFileVersionString.clear();
  TComponentPressure read;
  read.CopyComponentPressure(*this);
  read.ComponentFileVersionMarker = ComponentFileVersionMarker;
  try {
    std::string version = FileVersion;
    // This text is either the marker or, in a record without one, already the name, so it is kept
    // until that is known.
    const std::string first = TheFileStream.ReadShortString(kNameCapacity, "name");
    if (LoadFileVersion && versionAtLeast(FileVersion, kStoredUnitVersion)) {
      read.ComponentFileVersionMarker = first;
      if (first == kFileVersionMarker) {
        version = TheFileStream.ReadShortString(kVersionTextCapacity, "version");
        // Refused before any field is read, as the layout of a newer version is not known.
        if (CompareVersions(version, FileVersion) > 0) {
          throw EComponentPressureClass(kFileNewer1 + version + kFileNewer2 + FileVersion + ").");
        }
        read.ComponentFileVersionString = version;
        read.Name = TheFileStream.ReadShortString(kNameCapacity, "name");
      } else {
        read.Name = first;
        // Version 0 fails all the gates below: no coefficients, a loss in bar, no mass flows and
        // no orifice.
        version = kUnmarkedFileVersion;
        read.ComponentFileVersionString = kUnmarkedFileVersion;
      }
    } else {
      read.Name = first;
    }
    read.ImageIndex = TheFileStream.ReadInt32();
    read.PressureType = ReadEnumByte<TPressureType>(TheFileStream, kPressureTypeCount, "component type");
    // Fields the version lacks keep the cleared values that were copied into read.
    if (versionAtLeast(version, kCvKvVersion)) {
      read.Cv = TheFileStream.ReadDouble("Cv");
      read.Kv = TheFileStream.ReadDouble("Kv");
    }
    if (versionAtLeast(version, kSprinklerVersion)) {
      read.SprinklerKimperial = TheFileStream.ReadDouble("imperial sprinkler K");
      read.SprinklerKmetric = TheFileStream.ReadDouble("metric sprinkler K");
    }
    read.CheckCompressibleChokedFlow = true;
    if (versionAtLeast(version, kChokedFlowVersion)) read.CheckCompressibleChokedFlow = TheFileStream.ReadBoolean();
    const bool lossInBar = !versionAtLeast(version, kStoredUnitVersion);
    // Older records have no flag to read; it is set to true because the conversion below brings
    // the fixed loss to m of water.
    read.SetPressureLoss_Stored_mH2O = lossInBar ? true : TheFileStream.ReadBoolean();
    read.FixedPressureLoss_mHd = TheFileStream.ReadDouble("fixed loss");
    // A fixed loss of 1 bar in such a record becomes about 10.2 m.
    if (lossInBar) {
      read.FixedPressureLoss_mHd =
          ConvertGaugePressureUnit(unt_Bar_G, unt_m_H2O, read.FixedPressureLoss_mHd, kOldLossWaterDensity_kg_m3);
    }
    // Component files gained mass flows earlier than records inside larger files: at version 3.00
    // a component file has them and an embedded record does not.
    const bool withMassFlow = versionAtLeast(version, LoadFileVersion ? kCurveMassFlowFileVersion : kStoredUnitVersion);
    if (withMassFlow) read.CurvePoints.UseMassFlow = TheFileStream.ReadBoolean();
    // A loss unit of another quantity is replaced by one of how the losses
    // are held: a pressure for losses in m of water, else a fluid head.
    read.CurvePoints.FlowDisplayUnit = ReadUnitByte(TheFileStream, "curve flow unit", TUnitQuantity::LiquidFlow,
                                                    read.CurvePoints.UseMassFlow ? unt_kg_sec : unt_m3_sec);
    read.CurvePoints.LossDisplayUnit = ReadUnitByte(TheFileStream, "curve loss unit", TUnitQuantity::PressureDifference,
                                                    read.SetPressureLoss_Stored_mH2O ? unt_Bar_G : unt_m_hd_fluid);
    // The count is held to the capacity, so the loops that run to PointsCount stay inside the
    // array.
    read.CurvePoints.PointsCount =
        TheFileStream.ReadCount(0, TComponentPressureCurvePoints::kMaxPoints, "curve point count");
    // Reads all slots, as Save writes them all; stopping at the count would leave the stream short
    // of the orifice.
    for (std::size_t i = 0; i < read.CurvePoints.Points.size(); ++i) {
      auto& point = read.CurvePoints.Points[i];
      // Names the point for errors raised while it is read, counting from 1.
      const TReadPlace place(TheFileStream, "curve point " + std::to_string(i + 1));
      point.Flow_m3s = TheFileStream.ReadDouble("flow");
      // Without mass flows Flow_kgs stays 0 and UseMassFlow false, so
      // SetEquivalentFlowAndMassFlowRate later fills them in from the volume flows.
      if (withMassFlow) point.Flow_kgs = TheFileStream.ReadDouble("mass flow");
      point.Loss_mHd = TheFileStream.ReadDouble("loss");
    }
    if (versionAtLeast(version, kOrificeVersion)) read.Orifice.Load(TheFileStream, version);
  } catch (const EGeneralError&) {
    Clear();
    ComponentFileVersionString.clear();
    throw;
  }
  CopyComponentPressure(read);
  // CopyComponentPressure leaves out these two fields, so they are handed over separately.
  ComponentFileVersionMarker = read.ComponentFileVersionMarker;
  ComponentFileVersionString = read.ComponentFileVersionString;
}

// Builds the whole record in memory, proves that it can be read back, and only then writes the
// file. Either failure is told to the user and gives false.
bool TComponentPressure::SaveToFile(const std::filesystem::path& FileName, IPrompt& Prompt) {
  TBinaryWriter writer;
  Save(writer, kProgramFileVersion, true);
  // A file that LoadFromFile would refuse is never written: the value is
  // named.
  const auto readSaved = [&] {
    // Reads with the same version, marker setting and place name as LoadFromFile, so the check
    // meets the same conditions as a later load.
    TBinaryReader reader(writer.Bytes());
    const TReadPlace place(reader, kComponentFilePlace);
    TComponentPressure readBack;
    readBack.Load(reader, kProgramFileVersion, true);
  };
  std::string error;
  if (!ReadsBackWhole(readSaved, &error)) {
    // The reason is added here because it names the value that could not be read back.
    Prompt.Warning(kFileSaveFailed + FileName.string() + "\r\r" + error);
    return false;
  }
  if (!WriteFileAtomically(FileName, writer.Bytes(), &error)) {
    Prompt.Warning(kFileSaveFailed + FileName.string());
    return false;
  }
  return true;
}

// Whatever goes wrong, the component ends up cleared, not left with its earlier values, and the
// user is told once.
bool TComponentPressure::LoadFromFile(const std::filesystem::path& FileName, IPrompt& Prompt) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(FileName, bytes)) {
    // Load is not reached in this case, so the clearing it would do on failure is done here.
    Clear();
    ComponentFileVersionString.clear();
    Prompt.Warning(kFileOpenFailed + FileName.string());
    return false;
  }
  TBinaryReader reader(bytes);
  // The display units of another quantity the record replaced.
  std::vector<std::string> replaced;
  // Set before Load, which is when replacements are noted.
  reader.SetNotes(&replaced);
  try {
    const TReadPlace place(reader, kComponentFilePlace);
    Load(reader, kProgramFileVersion, true);
  } catch (const EReadError&) {
    // A read error is reported as a damaged file; other errors, handled below, are shown with
    // their own text.
    Prompt.Warning(kFileDamaged + FileName.string());
    return false;
  } catch (const EGeneralError& error) {
    Prompt.Warning(error.what());
    return false;
  }
  // Reached only after a complete load: replaced display units are reported but do not make it
  // fail.
  if (!replaced.empty()) Prompt.Information(ReplacedDisplayUnitsText(replaced));
  return true;
}

}  // namespace corvane
