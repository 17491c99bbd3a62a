#pragma once

// The pump that a pipe may carry: a curve pump whose head depends on the flow,
// a pump that forces a set flow, or one that adds a fixed head.
//
// A curve pump keeps two sets of up to 10 points: the base data (the maker's
// curve at a base speed and impeller diameter) and the running data (the curve
// at the speed and impeller in use, predicted from the base data by the
// affinity laws with tunable corrections). From the running points it fits
// piecewise quadratic curves of head, efficiency, NPSHr and power against
// flow; the solver, the results and the pump dialogs read the pump through
// these curves. The fitted curves are a cache of the running points: every
// change of points, density, speed or impeller ends with a refit.
//
// Memory: a network holds a pump object for each of its 1000 pipes and five
// networks exist at once, so the fitted curves are allocated only when a fit
// first writes them (TPumpCurve). A pump that never had points holds no curve
// storage.
//
// Units: flows in m³/s and kg/s, heads and NPSHr in m of fluid (or m of water
// where the storage flags say so), diameters in m, efficiency in percent,
// power in kW. Arrays of points and multipliers are numbered from 1, point 1
// being the shut-off point.

#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/canvas.h"
#include "engineering/constants.h"
#include "engineering/errors.h"
#include "engineering/graph.h"
#include "engineering/picture.h"
#include "engineering/quadratic_curves.h"
#include "engineering/units.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(EPumpClass);

inline constexpr int kMaxPumpPoints = 10;
// No pump turns more than its shaft power into head.
inline constexpr double kPumpMaxEfficiencyPercent = 100.0;

inline constexpr const char* kPumpMaxPointsReached =
    "TPump.AddPumpCurvePointFlowm3s Failed: Max number of Pump points reached.";
inline constexpr const char* kPumpFileVersionMarker = "cvpmwithversion";

// The smallest and largest impeller of a pump relative to its base impeller,
// and the widest trim range, in percent.
inline constexpr double MinImpellerPercentOfBase = 65.0;
inline constexpr double MaxImpellerPercentOfBase = 140.0;
inline constexpr double MaxImpellerTrimRangePercent = 40.0;

// A fixed-size array numbered from 1 to N.
template <typename T, int N>
class TOneBasedArray {
 public:
  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return items_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return items_[static_cast<std::size_t>(i - 1)];
  }
  void fill(const T& value) { items_.fill(value); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  static constexpr int size() { return N; }
  friend bool operator==(const TOneBasedArray&, const TOneBasedArray&) = default;

 private:
  std::array<T, N> items_{};
};

enum class TPumpType : std::uint8_t { PumpFixedSpeed, PumpFixedFlow, PumpFixedHead };
inline constexpr int kPumpTypeCount = 3;

// An efficiency of 0 or less means the point has no efficiency; a negative
// NPSHr means it has no NPSHr.
struct TPumpCurvePoint {
  double Flow_m3s = 0;
  double Flow_kgs = 0;  // always Flow_m3s at the density last used
  double Head_mHd = 0;  // m of fluid, or m of water when the point set says so
  double EfficiencyPercent = 0;
  double NPSHr_mHd = 0;
  friend bool operator==(const TPumpCurvePoint&, const TPumpCurvePoint&) = default;
};

struct TPumpPoints {
  TUnit FlowDisplayUnit = unt_ft3_sec;
  TUnit HeadDisplayUnit = unt_ft_hd_fluid;
  TUnit NPSHrDisplayUnit = unt_ft_hd_fluid;
  TUnit PowerDisplayUnit = unt_HP;
  bool SetHead_Stored_mH2O = false;
  bool SetNPSHr_Stored_mH2O = false;
  std::int32_t PointsCount = 0;
  TOneBasedArray<TPumpCurvePoint, kMaxPumpPoints> Points;
  friend bool operator==(const TPumpPoints&, const TPumpPoints&) = default;
};

// What the pump graph shows, with the defaults of a cleared pump.
struct TPumpGraphOptions {
  bool ShowDesignCurve = true;
  bool ShowEnvelope = true;
  bool ShowPrefOpRange = true;
  bool ShowEfficiencyIso = false;
  double EfficiencyIsoPercent = 5.0;
  bool ShowEfficiencyLine = true;
  bool ShowPower = false;
  bool ShowNPSHr = false;
  TGraphGridLines GridLinesStyle = TGraphGridLines::GraphGridStandard;
  bool ShowDesignPoint = true;
  bool ShowSystemCurve = true;
  double SystemCurveHeadStart_mHd = 0;
  bool ShowImportedPumpSheet = false;
  bool ShowImportedLogo = false;
  bool ShowMinFlowLine = false;
  double MinDiamMinFlowPercent = 20.0;
  double MaxDiamMinFlowPercent = 20.0;
  TColor ColorDesignCurve = 0xFF0000;
  TColor ColorEnvelope = 0xD6B762;
  TColor ColorPrefOpRange = 0x00FFFF;
  TColor ColorEfficiency = 0x008000;
  TColor ColorPower = 0x000080;
  TColor ColorNpshr = 0x800000;
  TColor ColorGridLines = 0xC0C0C0;
  TColor ColorBEPCurve = 0x808080;
  TColor ColorDesignPoint = 0x0000FF;
  TColor ColorSystemCurve = 0x008080;
  TColor ColorMinFlowLine = 0x0000C0;
  friend bool operator==(const TPumpGraphOptions&, const TPumpGraphOptions&) = default;
};

// A maker's data-sheet picture with its axis calibration and the points
// digitised from it.
struct TImportedPumpSheet {
  bool Imported = false;
  bool SaveImportedBitmap = false;
  TPicture PumpSheetBitmap;
  std::int32_t PumpSheetOpacity = 0;
  std::int32_t xAxisMinImageX = 0;
  std::int32_t xAxisMinImageY = 0;
  std::int32_t xAxisMaxImageX = 0;
  std::int32_t xAxisMaxImageY = 0;
  std::int32_t yAxisMinImageX = 0;
  std::int32_t yAxisMinImageY = 0;
  std::int32_t yAxisMaxImageX = 0;
  std::int32_t yAxisMaxImageY = 0;
  double xMin = 0;
  double xMax = 0;
  double yMin = 0;
  double yMax = 0;
  TUnit xUnits = unt_m3_sec;
  TUnit yUnits = unt_m_hd_fluid;
  std::int32_t PumpSpeed_rpm = 0;
  double PumpImpellerDiameter_m = 0;
  std::int32_t pointsCount = 0;
  TOneBasedArray<TPoint, kMaxPumpPoints> Points;
  TOneBasedArray<double, kMaxPumpPoints> EfficPoints;
  TOneBasedArray<double, kMaxPumpPoints> NPSHrPoints_mHd;
  friend bool operator==(const TImportedPumpSheet&, const TImportedPumpSheet&) = default;
};

// One iso-efficiency line as a quadratic (built and drawn by the pump data dialog).
struct TSingleCurveQuadratic {
  double efficiency = 0;
  double maxHead_mHd = 0;
  double minHead_mHd = 0;
  double a = 0;
  double b = 0;
  double c = 0;
};

// A fitted curve of up to 10 points whose storage is made when a fit first
// writes it. Until then, and after Clear, it reads as a cleared curve (every
// lookup gives 0).
class TPumpCurve {
 public:
  TPumpCurve() = default;
  TPumpCurve(const TPumpCurve& other);
  TPumpCurve& operator=(const TPumpCurve& other);
  TPumpCurve(TPumpCurve&&) noexcept = default;
  TPumpCurve& operator=(TPumpCurve&&) noexcept = default;
  ~TPumpCurve() = default;

  const TQuadraticCurves& operator*() const { return Curve(); }
  const TQuadraticCurves* operator->() const { return &Curve(); }
  const TQuadraticCurves& Curve() const;
  // The curve for writing, made on first use.
  TQuadraticCurves& Edit();
  // Back to a cleared curve; its storage is released.
  void Clear() { curve_.reset(); }
  void CopyCurve(const TPumpCurve& TheCurve) { *this = TheCurve; }
  bool Allocated() const { return curve_ != nullptr; }

 private:
  std::unique_ptr<TQuadraticCurves> curve_;
};

// The NPSHr display unit that goes with a head display unit.
TUnit NPSHrDisplayUnitForHeadUnit(TUnit HeadDisplayUnit);

// Correction presets of the impeller changes; row 0 is the standard affinity law.
inline constexpr int kFlowHeadCorrectionPresetCount = 6;
inline constexpr int kEfficiencyCorrectionPresetCount = 10;
extern const std::array<const char*, kFlowHeadCorrectionPresetCount> FlowHeadCorrectionPresetNames;
extern const std::array<std::array<double, 2>, kFlowHeadCorrectionPresetCount> FlowHeadMaxImpellerMultiplierPresets;
extern const std::array<std::array<double, 2>, kFlowHeadCorrectionPresetCount> FlowHeadMinImpellerMultiplierPresets;
extern const std::array<const char*, kEfficiencyCorrectionPresetCount> EfficiencyCorrectionPresetNames;
extern const std::array<std::array<double, 2>, kEfficiencyCorrectionPresetCount> EfficiencyMaxImpellerMultiplierPresets;
extern const std::array<std::array<double, 2>, kEfficiencyCorrectionPresetCount> EfficiencyMinImpellerMultiplierPresets;

// The warning of an iso-efficiency line drawn through a predicted efficiency
// curve with a bump; the diameter part goes between its two halves.
inline constexpr const char* kEfficiencyCurveWarningStart =
    "Efficiency Curve Warning:\r\rThe predicted pump efficiency curve for \r\rImpeller diameter = ";

class TPump {
 public:
  static constexpr std::size_t kNameCapacity = 20;
  static constexpr std::size_t kCatalogCapacity = 30;
  static constexpr std::size_t kSizeCapacity = 20;
  static constexpr std::size_t kNotesCapacity = 200;

  std::string PumpFileVersionMarker;
  std::string PumpFileVersionString;
  std::string Name;
  TPumpType PumpType = TPumpType::PumpFixedSpeed;
  double SetFlowRate_m3s = 0;
  double SetFlowRate_kgs = 0;
  TUnit SetFlowRateDisplayUnit = unt_m3_sec;
  bool SetFixedHead_Stored_mH2O = false;
  double SetFixedHead_FluidHead_m = 0;
  TUnit SetFixedHeadDisplayUnit = unt_m_hd_fluid;
  std::int32_t Speed_rpm = 0;
  std::int32_t PreferredOpRegionFromPercent = 0;
  std::int32_t PreferredOpRegionToPercent = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t PumpImageIndex = 0;
  std::int32_t PumpColorIndex = 0;
  double PumpScale = 1.0;
  TPumpPoints PumpPoints;  // running data
  std::int32_t BaseDataSpeed_rpm = 0;
  double BaseDataImpellerDiameter_m = 0;
  TPumpPoints BaseDataPumpPoints;  // base data

  TPumpCurve PumpCurve_Qm3s_mHd;
  TPumpCurve PumpCurve_Qkgs_mHd;
  TPumpCurve PumpCurve_Qkgs_Bar;
  TPumpCurve PumpCurve_mHd_Qkgs;  // kept, cleared and copied; nothing fits it
  TPumpCurve PumpEfficiencyCurve;
  TPumpCurve PumpMinDiamCurrentSpeedEfficiencyCurve;
  TPumpCurve PumpBaseDiamCurrentSpeedEfficiencyCurve;
  TPumpCurve PumpMaxDiamCurrentSpeedEfficiencyCurve;
  TPumpCurve PumpMinDiamCurve_Qkgs_mHd;
  TPumpCurve PumpBaseDiamCurve_Qkgs_mHd;
  TPumpCurve PumpMaxDiamCurve_Qkgs_mHd;
  TPumpCurve PumpNPSHrCurve;
  TPumpCurve PumpPowerKwCurve;
  double PumpBaseDataSuctionSpecificSpeedAtBEP = 0;
  TPumpCurve PumpBaseDataNPSHrCurve;
  TPumpCurve PumpBaseDataEfficiencyCurve;

  std::vector<std::string> Notes;
  double ImpellerDiameter_m = 0;
  TUnit ImpellerDiameterDisplayUnit = unt_mm;
  std::string PumpCatalog;
  std::string PumpManufacturer;
  std::string PumpTypeKind;
  std::int32_t PumpMotorRpm = 0;
  std::int32_t PumpSpeedMinRpm = 0;
  std::int32_t PumpSpeedMaxRpm = 0;
  std::string PumpSize;
  double PumpImpellerDiameterMin_m = 0;
  double PumpImpellerDiameterMax_m = 0;
  std::int32_t PumpStages = 0;
  std::int32_t PumpSpeedRpmGraph = 0;
  double PumpImpellerDiameterGraph_m = 0;
  TOneBasedArray<double, 2> FlowHeadCurveMaxImpellerMultipliers;
  TOneBasedArray<double, 2> FlowHeadCurveMinImpellerMultipliers;
  TOneBasedArray<double, 2> EfficiencyCurveMaxImpellerMultipliers;  // [1] before, [2] after the BEP
  TOneBasedArray<double, 2> EfficiencyCurveMinImpellerMultipliers;
  TOneBasedArray<double, kMaxPumpPoints> EfficiencyMinImpellerPointMultipliers;
  TOneBasedArray<double, kMaxPumpPoints> EfficiencyMaxImpellerPointMultipliers;
  double PumpEfficiencyMaxSpeedEfficPercentIncrease = 0;
  double PumpNPSHStartMinDiamNpshPercentIncrease = 0;
  double PumpNPSHEndMinDiamNpshPercentIncrease = 0;
  double PumpNPSHStartMaxDiamNpshPercentIncrease = 0;
  double PumpNPSHEndMaxDiamNpshPercentIncrease = 0;
  TPumpGraphOptions PumpGraphOptions;
  TImportedPumpSheet ImportedPumpSheet;
  bool ImportedLogoLoaded = false;
  TPicture ImportedLogoBitmap;

  TPump();

  // ---- Lifecycle and copying ----

  // Every field to its default. The version marker and text, the digitised
  // points of the imported sheet and ImportedLogoLoaded keep their values.
  void Clear();
  // Clear, and also the version text, the digitised points and the logo
  // flag: what a load starts from and what a failed load leaves.
  void ClearForLoad();
  // Deep copy; a scale of 0 becomes 1.0; the base-data suction specific
  // speed is left for the next running-data update to recompute.
  void CopyPump(const TPump& ThePump);
  // Only the curve and point multipliers and the graph options.
  void CopyGraphOptions(const TPump& ThePump);

  // ---- Point sets ----

  // Appends a running point and refits. Raises EPumpClass with 10 points present.
  void AddPumpCurvePointFlowm3s(double Flow_m3s, double Head_mHd, double EfficiencyPercent, double NPSHr_mHd,
                                double FluidDensity_kgs_m3);
  // Both point sets emptied and the 13 working curves cleared (the two
  // base-data curves stay).
  void ClearPumpCurves();
  void ClearPumpCurvesButNotBasePoints();
  void CopyBaseDataFromRunningData();
  void CopyRunningDataFromBaseData();
  bool isRunningOnBaseData() const;
  void CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData();

  // ---- Flow units ----

  bool isPumpCurveShowingInMassFlow() const;
  bool isSetFlowRateUsingMassFlow() const;
  void SetEquivalentFlowAndMassFlowRate(double TheDensity_kgs_m3s);
  void SetEquivalentMassFlowRateFromVolumeFlowForAllPumpPoints(double TheDensity_kgs_m3s);
  TUnit getPowerDisplayUnit() const { return PumpPoints.PowerDisplayUnit; }
  static void GetImpellerDiameterIncrement(double& ImpellerDiameterIncrement_m, TUnit TheImpellerDiameterUnit);

  // ---- Stored head units ----

  void UpdateToStoredFluidHeadIfDisplaySetFluidHead(double FluidDensity_kgs_m3);
  void ConvertBaseDataTomHeadFluidOrmH2ODependingOnRunningCurveHeadDisplayUnit(double FluidDensity_kgs_m3);

  // ---- Curve fitting ----

  // Refit of the head, efficiency, power and NPSHr curves from the running
  // points. With fewer than 3 points every one of them is cleared.
  void calcPumpCurves(double FluidDensity_kgs_m3);
  // Running point `Point` to another flow (m³/s, and kg/s at the density its
  // points' mass flows were worked out at), its head kept; an efficiency or
  // NPSHr it has becomes the one its curve through the points as they were
  // gives at that flow. No refit: the caller refits at its density.
  void MovePumpCurvePointFlow(int Point, double Flow_m3s, double Flow_kgs);

  // ---- Evaluation ----

  double calcPumpHead_mHd_Fluid(double Flow_m3s, double FluidDensity_kgs_m3) const;
  double calcPumpHead_Bar(double Flow_kgs, double FluidDensity_kgs_m3) const;
  double calcPumpHead_Bar_DifferentialQkgs(double Flow_kgs, double FluidDensity_kgs_m3) const;
  // One quadratic head (bar) = a Q² + b Q + c in Q (kg/s) through points 1,
  // the middle one and the last, for the start of the linear-theory iteration.
  void LinearTheoryGetQuadraticCoeffForFlowKgsAndBar(double FluidDensity_kgs_m3, double& a, double& b, double& c) const;
  double calcPumpNPSHr_mHd_Fluid(double Flow_m3s, double FluidDensity_kgs_m3) const;
  double calcPumpEfficiency(double Flow_m3s, double FluidDensity_kgs_m3) const;
  void CheckIfPumpCurveTurningUp(bool& TurningUp, double& MaxFlowAllowedAtLastPoint_kgs) const;

  // ---- Speed and impeller changes ----

  static void getPredictedFlowForSpeedAndDiameterChangeStdAffinityLaw(double s1, double s2, double d1, double d2,
                                                                      double q1, double& q2);
  static void getPredictedHeadForSpeedAndDiameterChangeStdAffinityLaw(double s1, double s2, double d1, double d2,
                                                                      double h1, double& h2);
  void getPredictedFlowForSpeedAndDiameterChange(double s1, double s2, double d1, double d2, double q1,
                                                 double& q2) const;
  void getPredictedHeadForSpeedAndDiameterChange(double s1, double s2, double d1, double d2, double h1, double h1Max,
                                                 double& h2) const;
  // f2, fStart, fMax, h1 and h2 do not enter the result.
  void getPredictedPowerBeforeBEPForSpeedAndDiameterChange(double s1, double s2, double d1, double d2, double f1,
                                                           double f2, double fStart, double fMax, double fBEP,
                                                           double h1, double h2, double p1, double& p2) const;
  void ResetToAffinityLawPredictions();
  bool IsMinImpellerToMaxImpellerRatioOk() const;
  bool isEfficiencyIsobarDrawingInfoValid() const;
  int EfficiencyMaxImpellerPointMultipliersUsed() const;
  int EfficiencyMinImpellerPointMultipliersUsed() const;
  static double calcSuctionSpecificSpeed(int TheSpeed_rpm, double TheFlow_kgs, double TheNPSHr_mHd_Fluid,
                                         double TheFluidDensity_kgs_m3);
  static double calcNPSHr_mHd_fromSuctionSpecificSpeed(double TheSuctionSpecificSpeed, int TheSpeed_rpm,
                                                       double TheFlow_kgs, double TheFluidDensity_kgs_m3);
  double calcBaseDataSuctionSpecificSpeed(double TheFluidDensity_kgs_m3) const;
  void calcPumpBaseDataNPSHCurve();
  void calcPumpBaseDataEfficiencyCurve();
  void calcPumpCurveFlowAndEfficFromRunningData(double FluidDensity_kgs_m3, TPumpCurve& ThePumpCurve_Qkgs_mHd,
                                                TPumpCurve& ThePumpEfficiencyCurve);
  double GetFlowAtBaseDataBEP_m3s(double FluidDensity_kgs_m3) const;
  double GetPointBaseDataMaxEfficiencywithEffiencyGreaterThanZero() const;
  double getEfficiencyFromQuadraticIsoEfficiencyCurves6(double TheFlow_kgs, double TheHead_mHd,
                                                        double MaxFlow_kgs) const;
  void UpdateRunningDataForSpeedAndImpellerDiameter(int TheSpeed_rpm, double TheImpellerDiameter_m,
                                                    double FluidDensity_kgs_m3, bool& Valid);
  void UpdateRunningDataForSpeedAndImpellerDiameter1(int TheSpeed_rpm, double TheImpellerDiameter_m,
                                                     double FluidDensity_kgs_m3, bool& Valid);
  // The entry point of every speed or impeller change.
  void UpdateRunningDataForSpeedAndImpellerDiameter2(int TheSpeed_rpm, double TheImpellerDiameter_m,
                                                     double FluidDensity_kgs_m3, bool& Valid);
  // Whether UpdateRunningDataForSpeedAndImpellerDiameter2 at this speed and
  // diameter leaves running data worked out for them: on that diameter (or on
  // the base, smallest or largest impeller within 1e-6 m of it), rather than
  // on another it puts in its place, and from both speeds and both diameters
  // (the base data as they are at the base speed or with no speed given),
  // rather than leaving the running data as they were.
  bool UpdatesRunningDataOnImpeller(int TheSpeed_rpm, double TheImpellerDiameter_m) const;
  // The head at Flow_m3s on the running head curve that
  // UpdateRunningDataForSpeedAndImpellerDiameter2 at this speed and diameter
  // would fit, found without the update: only the running flows and heads are
  // worked out and the head curve is fitted into Scratch. False (and nothing
  // found) where that update would take the base impeller, keep the running
  // points it has, or fit no head curve; the caller then runs the update.
  bool RunningHeadForSpeedAndImpellerDiameter(int TheSpeed_rpm, double TheImpellerDiameter_m, double Flow_m3s,
                                              double FluidDensity_kgs_m3, TPumpCurve& Scratch, double& Head_mHd) const;

  // ---- Curve queries ----

  double GetFlowAtBEP_m3s(double FluidDensity_kgs_m3) const;
  double GetPercentAtBEP() const;
  int GetPointNumWithBEP_m3s() const;
  void CalcBEPFlow(double FluidDensity_kgs_m3, double& preferedOpFlowMin, double& preferedOpFlowMax,
                   TUnit& preferedOpFlowDisplayUnit) const;
  double GetMinFlowLine_kgs() const;
  double GetMinFlowLine_m3s(double FluidDensity_kgs_m3) const;
  double calcPumpFlow_m3s(double Head_mHd) const;
  double GetPointMaxFlow_kgs_withEffiencyGreaterThanZero() const;
  double GetPointMaxPower_Kw_withEffiencyGreaterThanZero() const;
  double GetPointMinEfficiencywithEffiencyGreaterThanZero() const;
  double GetMaxEfficiencywithEffiencyGreaterThanZero() const;
  bool isEfficiencyCurveValidAroundBEP() const;
  bool isEfficiencyCurveZero() const;
  bool isEfficiencyCurveWithinBounds() const;
  // Where the efficiency curve reaches TheEfficiency below (LHS) or above
  // (RHS) the best-efficiency flow; 0 and 0 when it does not.
  void GetLHSFlowAndHeadPointsBeforeBEPAtEfficency(double TheEfficiency, double FluidDensity_kgs_m3, double& flow1_kgs,
                                                   double& head1_mHd) const;
  void GetRHSFlowAndHeadPointsAfterBEPAtEfficency(double TheEfficiency, double FluidDensity_kgs_m3, double& flow1_kgs,
                                                  double& head1_mHd, double XPercentAllowedAfterEndOfCurvePoints) const;

  // ---- Record ----

  // Writes the pump record (with the pump-file prefix when SaveFileVersion).
  // Raises the stream's write error.
  void Save(TBinaryWriter& TheFileStream, const std::string& FileVersion, double FluidDensity_kgs_m3,
            bool SaveFileVersion);
  // Reads a pump record of the given version (with the pump-file prefix when
  // LoadFileVersion, whose version then governs). A short or damaged record,
  // or a pump file newer than this program writes, raises EReadError and
  // leaves the pump cleared with an empty version text, so that an enclosing
  // record fails as a whole. Callers convert stored heads and refit afterwards.
  void Load(TBinaryReader& TheFileStream, const std::string& FileVersion, double FluidDensity_kgs_m3,
            bool LoadFileVersion);
  // Reads a maker's pump import text file. False, with the reason naming the
  // line in ErrorMessage, when the file cannot be read or its speed, flows or
  // heads are not valid; the pump is then cleared.
  bool LoadFromPumpImportFile(const std::string& TheFileName, std::string* ErrorMessage = nullptr);

  // ---- Pump graph ----

  void DrawFlowVersusHeadCurve(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor, int TheLineWidth,
                               TColor TheBackLineColor) const;
  void DrawMaxDiameterFlowVersusHeadPoints(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor,
                                           TGraphTextPos TheGraphTextPos, int HighlightPointNum,
                                           TColor HighlightColor) const;
  void DrawMinDiameterFlowVersusHeadPoints(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor,
                                           TGraphTextPos TheGraphTextPos, int HighlightPointNum,
                                           TColor HighlightColor) const;
  void DrawEfficiencyCurve(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor, int TheLineWidth,
                           TColor TheBackLineColor) const;
  void DrawPowerCurve(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor, int TheLineWidth,
                      TColor TheBackLineColor) const;
  void DrawNPSHrCurve(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor, int TheLineWidth,
                      TColor TheBackLineColor) const;
  // Moves the running data through the impeller range and puts them back.
  void DrawEfficiencyIsoLine(TGraph& TheGraph, double TheEfficiency, double FluidDensity_kgs_m3, TColor TheColor,
                             int TheWidth, TColor TheBackgroundColor, int TheBackgroundWidth, std::string& ErrorString,
                             double& ErrorDiameter_m);
  void DrawBestEfficiencyPoint(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor, int TheLineWidth) const;
  void DrawBestEfficiencyHighlight(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor,
                                   int TheLineWidth) const;
  void DrawSystemCurve(TGraph& TheGraph, double FlowInDisplayUnits, double FluidDensity_kgs_m3, TColor TheColor,
                       int TheLineWidth, TColor TheBackLineColor) const;
  void DrawOperatingPoint(TGraph& TheGraph, double FlowInDisplayUnits, double FluidDensity_kgs_m3, TColor TheColor,
                          int TheLineWidth) const;
  static void DrawLine(TGraph& TheGraph, double Flow1InDisplayUnits, double Head1InDisplayUnits,
                       double Flow2InDisplayUnits, double Head2InDisplayUnits, TColor TheColor, int TheLineWidth);

  // The notes as one text, lines joined by CR LF.
  std::string NotesText() const;
  void SetNotesText(const std::string& text);

 private:
  void ClearWorkingCurves();
  void StoreFixedHeadForItsDisplayUnit(double FluidDensity_kgs_m3);
  // Samples (display flow, value) from 0 by a fiftieth of the last point's
  // flow, from point 2's flow up to the last flow with an efficiency: the
  // efficiency (kept when above 0) or the power (always kept).
  std::vector<TPointReal> SampleUpToLastEfficiency(double FluidDensity_kgs_m3, bool Power) const;
  void LoadRecord(TBinaryReader& reader, std::string version, double FluidDensity_kgs_m3, bool LoadFileVersion);
  void DrawDiameterPoints(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor, TGraphTextPos TheGraphTextPos,
                          int HighlightPointNum, TColor HighlightColor,
                          const TOneBasedArray<double, kMaxPumpPoints>& Multipliers) const;
  // Display flows of the graph (PumpPoints.FlowDisplayUnit) to and from m³/s and kg/s.
  double DisplayFlowFromM3s(double Flow_m3s, double FluidDensity_kgs_m3) const;
  double DisplayFlowFromKgs(double Flow_kgs, double FluidDensity_kgs_m3) const;
  double M3sFromDisplayFlow(double Flow, double FluidDensity_kgs_m3) const;
  // The running head at a display flow, in the head display unit.
  double DisplayHeadAtDisplayFlow(double Flow, double FluidDensity_kgs_m3) const;
  double DisplayHeadFromMHd(double Head_mHd, double FluidDensity_kgs_m3) const;
};

}  // namespace corvane
