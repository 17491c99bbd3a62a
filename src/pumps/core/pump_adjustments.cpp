/*
 * Changes the multipliers and percentages that shape a pump's predicted curves at its maximum and
 * minimum impeller, and turns them into texts for display. The functions keep no state of their
 * own: they read and write the TPump they are given, and none of them recalculates its curves.
 * Applying a preset overwrites the pump's own multipliers, so they have to be saved first if list
 * item 0 is to bring them back. Matching works the other way round, comparing the pump's
 * multipliers with the preset rows to find the list item they stand for.
 */
#include "pumps/core/pump_adjustments.h"

#include <algorithm>
#include <cmath>

#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "pumps/core/pump_points_grid.h"

namespace corvane {

namespace {

// Holds the stored count within the arrays' size, so that loops from 1 to this count stay inside
// the one-based point arrays.
int PointCount(const TPumpPoints& points) { return std::clamp(points.PointsCount, 0, kMaxPumpPoints); }

// The pump's pairs count from 1 and the presets from 0, so element 1 is held against preset
// element 0. Both elements must agree within SameValue's tolerance.
bool SamePair(const TOneBasedArray<double, 2>& values, const std::array<double, 2>& preset) {
  return SameValue(values[1], preset[0]) && SameValue(values[2], preset[1]);
}

void SetPair(TOneBasedArray<double, 2>& values, const std::array<double, 2>& from) {
  values[1] = from[0];
  values[2] = from[1];
}

std::array<double, 2> PairOf(const TOneBasedArray<double, 2>& values) { return {values[1], values[2]}; }

// Predicted heads of the base data's first (shut-off) and last points at the
// running speed and the maximum or minimum impeller.
void PredictedEndHeads(const TPump& p, bool MaxImpeller, double& ShutOff_mHd, double& Last_mHd) {
  // n counts the base data's points, not the running ones, and is also the index of the last. With
  // a single point both heads are predicted from it.
  const int n = PointCount(p.BaseDataPumpPoints);
  // Without base points both heads stay 0, and StepFlowHeadMultiplier then refuses a curvature
  // step up, since 0 is not below 0.
  ShutOff_mHd = 0;
  Last_mHd = 0;
  if (n < 1) return;
  const double d2 = MaxImpeller ? p.PumpImpellerDiameterMax_m : p.PumpImpellerDiameterMin_m;
  const double s1 = p.BaseDataSpeed_rpm;
  const double s2 = p.Speed_rpm;
  const double d1 = p.BaseDataImpellerDiameter_m;
  const double h1Max = p.BaseDataPumpPoints.Points[1].Head_mHd;
  // The shut-off head goes in twice, as the head to predict from and as the curve's shut-off head.
  // The call for the last point changes only the first of these.
  p.getPredictedHeadForSpeedAndDiameterChange(s1, s2, d1, d2, h1Max, h1Max, ShutOff_mHd);
  p.getPredictedHeadForSpeedAndDiameterChange(s1, s2, d1, d2, p.BaseDataPumpPoints.Points[n].Head_mHd, h1Max, Last_mHd);
}

// Only the plus sign is added here, as the formatter writes the minus: 5 gives "+5%", 0 gives
// "+0%" and -5 gives "-5%".
std::string NpshText(double Percent) { return (Percent >= 0 ? "+" : "") + FormatValue(0, Percent) + "%"; }

// The NPSHr predicted at the running speed and an impeller end from a base
// point, raised by the percentage, in the NPSHr display unit.
std::string PredictedNpshrHint(const TPump& p, double density, bool Start, bool MaxImpeller, double Percent,
                               const char* Where) {
  const int n = PointCount(p.BaseDataPumpPoints);
  // Point 1 is the shut-off point, so the start value is read at point 2. With exactly two points
  // the start and the end are the same point.
  const int i = Start ? 2 : n;
  double npshr_mHd = 0;
  // With fewer than two base points, or a density that is not above 0, npshr_mHd stays 0 and the
  // hint is built from that 0.
  if (n >= 2 && density > 0) {
    const TPumpCurvePoint& point = p.BaseDataPumpPoints.Points[i];
    const double d2 = MaxImpeller ? p.PumpImpellerDiameterMax_m : p.PumpImpellerDiameterMin_m;
    const double q1_kgs = point.Flow_m3s * density;
    double q2_kgs = 0;
    p.getPredictedFlowForSpeedAndDiameterChange(p.BaseDataSpeed_rpm, p.Speed_rpm, p.BaseDataImpellerDiameter_m, d2,
                                                q1_kgs, q2_kgs);
    // The suction specific speed below needs the NPSHr in metres of the pumped fluid, so the
    // stored value is converted first, taking account of how it was stored.
    const double pointNpshr_mHd =
        PumpHeadToDisplay(point.NPSHr_mHd, p.BaseDataPumpPoints.SetNPSHr_Stored_mH2O, unt_m_hd_fluid, density);
    // The suction specific speed found at the base speed and flow is taken to hold at the running
    // speed and predicted flow too, which gives the NPSHr there. A percentage of 10 then
    // multiplies it by 1.1, and -50 halves it.
    const double suction = TPump::calcSuctionSpecificSpeed(p.BaseDataSpeed_rpm, q1_kgs, pointNpshr_mHd, density);
    npshr_mHd =
        TPump::calcNPSHr_mHd_fromSuctionSpecificSpeed(suction, p.Speed_rpm, q2_kgs, density) * (1 + Percent / 100);
  }
  const TUnit unit = p.PumpPoints.NPSHrDisplayUnit;
  return " " + FormatValue(2, PumpHeadToDisplay(npshr_mHd, false, unit, density)) + " " + GetUnitDisplayName(unit) +
         Where;
}

std::vector<std::string> MemoLines(const TPump& p, bool MaxImpeller) {
  const auto& flowHead = MaxImpeller ? p.FlowHeadCurveMaxImpellerMultipliers : p.FlowHeadCurveMinImpellerMultipliers;
  const auto& effic = MaxImpeller ? p.EfficiencyCurveMaxImpellerMultipliers : p.EfficiencyCurveMinImpellerMultipliers;
  const auto& points = MaxImpeller ? p.EfficiencyMaxImpellerPointMultipliers : p.EfficiencyMinImpellerPointMultipliers;
  std::vector<std::string> lines{"Qm = " + FormatValue(2, flowHead[1]), "Hm = " + FormatValue(2, flowHead[2]),
                                 "c1 = " + FormatValue(2, effic[1]), "c2 = " + FormatValue(2, effic[2])};
  // Only the running points get a line; multipliers stored beyond their count are not listed.
  for (int i = 1; i <= PointCount(p.PumpPoints); ++i) {
    lines.push_back("e" + std::to_string(i) + " = " + FormatValue(2, points[i]));
  }
  return lines;
}

}  // namespace

// "User Defined Match" takes item 0, so preset row r stands at item r + 1. MatchFlowHeadPreset and
// ApplyFlowHeadPreset rely on this shift.
std::vector<std::string> FlowHeadPresetListItems() {
  std::vector<std::string> items{kUserDefinedMatch};
  items.insert(items.end(), FlowHeadCorrectionPresetNames.begin(), FlowHeadCorrectionPresetNames.end());
  return items;
}

std::vector<std::string> EfficiencyPresetListItems() {
  std::vector<std::string> items{kUserDefinedMatch};
  items.insert(items.end(), EfficiencyCorrectionPresetNames.begin(), EfficiencyCorrectionPresetNames.end());
  return items;
}

TCustomFlowHeadMultipliers SaveFlowHeadCustomizedMultipliers(const TPump& ThePump) {
  TCustomFlowHeadMultipliers c;
  c.Max = PairOf(ThePump.FlowHeadCurveMaxImpellerMultipliers);
  c.Min = PairOf(ThePump.FlowHeadCurveMinImpellerMultipliers);
  return c;
}

void RestoreFlowHeadCustomizedMultipliers(TPump& ThePump, const TCustomFlowHeadMultipliers& Custom) {
  SetPair(ThePump.FlowHeadCurveMaxImpellerMultipliers, Custom.Max);
  SetPair(ThePump.FlowHeadCurveMinImpellerMultipliers, Custom.Min);
}

TCustomEfficiencyMultipliers SaveEfficiencyCustomizedMultipliers(const TPump& ThePump) {
  TCustomEfficiencyMultipliers c;
  c.Max = PairOf(ThePump.EfficiencyCurveMaxImpellerMultipliers);
  c.Min = PairOf(ThePump.EfficiencyCurveMinImpellerMultipliers);
  // Every slot is copied, not just the points in use, so a restore is complete even if the point
  // count changes in between. Point 1 goes to element 0.
  for (int i = 1; i <= kMaxPumpPoints; ++i) {
    c.MaxPoints[i - 1] = ThePump.EfficiencyMaxImpellerPointMultipliers[i];
    c.MinPoints[i - 1] = ThePump.EfficiencyMinImpellerPointMultipliers[i];
  }
  return c;
}

void RestoreEfficiencyCustomizedMultipliers(TPump& ThePump, const TCustomEfficiencyMultipliers& Custom) {
  SetPair(ThePump.EfficiencyCurveMaxImpellerMultipliers, Custom.Max);
  SetPair(ThePump.EfficiencyCurveMinImpellerMultipliers, Custom.Min);
  for (int i = 1; i <= kMaxPumpPoints; ++i) {
    ThePump.EfficiencyMaxImpellerPointMultipliers[i] = Custom.MaxPoints[i - 1];
    ThePump.EfficiencyMinImpellerPointMultipliers[i] = Custom.MinPoints[i - 1];
  }
}

int MatchFlowHeadPreset(const TPump& ThePump) {
  int match = 0;
  for (int row = 0; row < kFlowHeadCorrectionPresetCount; ++row) {
    if (SamePair(ThePump.FlowHeadCurveMaxImpellerMultipliers, FlowHeadMaxImpellerMultiplierPresets[row]) &&
        SamePair(ThePump.FlowHeadCurveMinImpellerMultipliers, FlowHeadMinImpellerMultiplierPresets[row])) {
      // The search goes on after a match, so a later row replaces an earlier one: if rows 2 and 5
      // both fit, the result is 6. The maximum and minimum pairs must fit the same row.
      match = row + 1;
    }
  }
  return match;
}

int MatchEfficiencyPreset(const TPump& ThePump) {
  // Only the running points are tested, so a multiplier left in a slot beyond their count does not
  // prevent a match.
  for (int i = 1; i <= PointCount(ThePump.PumpPoints); ++i) {
    if (!SameValue(ThePump.EfficiencyMaxImpellerPointMultipliers[i], 1.0) ||
        !SameValue(ThePump.EfficiencyMinImpellerPointMultipliers[i], 1.0)) {
      return 0;
    }
  }
  int match = 0;
  for (int row = 0; row < kEfficiencyCorrectionPresetCount; ++row) {
    if (SamePair(ThePump.EfficiencyCurveMaxImpellerMultipliers, EfficiencyMaxImpellerMultiplierPresets[row]) &&
        SamePair(ThePump.EfficiencyCurveMinImpellerMultipliers, EfficiencyMinImpellerMultiplierPresets[row])) {
      match = row + 1;
    }
  }
  return match;
}

void ApplyFlowHeadPreset(TPump& ThePump, int Index, const TCustomFlowHeadMultipliers& Custom) {
  // An index that is neither 0 nor a preset's item, such as -1, leaves the pump as it is.
  if (Index >= 1 && Index <= kFlowHeadCorrectionPresetCount) {
    SetPair(ThePump.FlowHeadCurveMaxImpellerMultipliers, FlowHeadMaxImpellerMultiplierPresets[Index - 1]);
    SetPair(ThePump.FlowHeadCurveMinImpellerMultipliers, FlowHeadMinImpellerMultiplierPresets[Index - 1]);
  } else if (Index == 0) {
    RestoreFlowHeadCustomizedMultipliers(ThePump, Custom);
  }
}

void ApplyEfficiencyPreset(TPump& ThePump, int Index, const TCustomEfficiencyMultipliers& Custom) {
  if (Index >= 1 && Index <= kEfficiencyCorrectionPresetCount) {
    SetPair(ThePump.EfficiencyCurveMaxImpellerMultipliers, EfficiencyMaxImpellerMultiplierPresets[Index - 1]);
    SetPair(ThePump.EfficiencyCurveMinImpellerMultipliers, EfficiencyMinImpellerMultiplierPresets[Index - 1]);
    // Without this reset a point multiplier other than 1 could remain, and MatchEfficiencyPreset
    // would return 0 straight after the preset was applied. Slots beyond the points in use are
    // reset as well.
    for (int i = 1; i <= kMaxPumpPoints; ++i) {
      ThePump.EfficiencyMaxImpellerPointMultipliers[i] = 1.0;
      ThePump.EfficiencyMinImpellerPointMultipliers[i] = 1.0;
    }
  } else if (Index == 0) {
    RestoreEfficiencyCustomizedMultipliers(ThePump, Custom);
  }
}

bool StepFlowHeadMultiplier(TPump& ThePump, TFlowHeadStep Step, bool Up) {
  const bool maxImpeller = Step == TFlowHeadStep::MaxHead || Step == TFlowHeadStep::MaxCurvature;
  auto& values =
      maxImpeller ? ThePump.FlowHeadCurveMaxImpellerMultipliers : ThePump.FlowHeadCurveMinImpellerMultipliers;
  // Head steps change element 2, are not tested against the predicted heads and always succeed;
  // curvature steps change element 1.
  if (Step == TFlowHeadStep::MaxHead || Step == TFlowHeadStep::MinHead) {
    values[2] += Up ? kFlowHeadMultiplierStep : -kFlowHeadMultiplierStep;
    return true;
  }
  double shutOff_mHd = 0;
  double last_mHd = 0;
  // The limits are tested on the pump as it stands before the step, so the step that is allowed
  // may itself cross them.
  PredictedEndHeads(ThePump, maxImpeller, shutOff_mHd, last_mHd);
  if (Up) {
    // Written as a negated comparison so that a head that is not a number refuses the step too.
    if (!(last_mHd < shutOff_mHd)) return false;
    values[1] += kFlowHeadMultiplierStep;
    return true;
  }
  // This head comes from the running points, while the predicted ones start from the base data.
  // With a first head of 60 the last must exceed 3 for a step down; without running points it must
  // exceed 0.
  const double firstHead_mHd = PointCount(ThePump.PumpPoints) > 0 ? ThePump.PumpPoints.Points[1].Head_mHd : 0;
  if (!(last_mHd > 0.05 * firstHead_mHd)) return false;
  values[1] -= kFlowHeadMultiplierStep;
  return true;
}

TEfficiencyTrackBars EfficiencyTrackBarPositions(const TPump& ThePump) {
  const auto& mn = ThePump.EfficiencyCurveMinImpellerMultipliers;
  const auto& mx = ThePump.EfficiencyCurveMaxImpellerMultipliers;
  // Rounding comes before the cast because a product can fall just short of a whole number: 0.29 *
  // 100 is slightly under 29 as a double, and the cast alone would give 28.
  auto pos = [](double v) { return static_cast<int>(Round(v * 100)); };
  // The second multiplier of each pair is shown with its sign turned, so -0.25 stands at position
  // 25.
  return TEfficiencyTrackBars{pos(mn[1]), pos(-mn[2]), pos(mx[1]), pos(-mx[2])};
}

void SetEfficiencyFromTrackBars(TPump& ThePump, const TEfficiencyTrackBars& Positions) {
  // Positions are whole hundredths, so a multiplier of 0.123 read as position 12 comes back as
  // 0.12. Dividing by 100.0 keeps the fraction that integer division would drop.
  ThePump.EfficiencyCurveMinImpellerMultipliers[1] = Positions.MinLeft / 100.0;
  ThePump.EfficiencyCurveMinImpellerMultipliers[2] = -Positions.MinRight / 100.0;
  ThePump.EfficiencyCurveMaxImpellerMultipliers[1] = Positions.MaxLeft / 100.0;
  ThePump.EfficiencyCurveMaxImpellerMultipliers[2] = -Positions.MaxRight / 100.0;
}

double StepNpshPercent(double Percent, bool Up) {
  // The clamp comes after the step, so 98.5 stepped up gives 99, and a percentage already outside
  // the range is brought to the nearer limit.
  return std::clamp(Percent + (Up ? 1.0 : -1.0), kNpshPercentMin, kNpshPercentMax);
}

double StepMaxSpeedEfficiencyPercent(double Percent, bool Up) {
  return std::clamp(Percent + (Up ? kMaxSpeedEfficiencyPercentStep : -kMaxSpeedEfficiencyPercentStep), 0.0,
                    kMaxSpeedEfficiencyPercentMax);
}

void StepPointEfficiencyMultiplier(TPump& ThePump, bool MaxImpeller, int PointNumber, bool Up) {
  // The test is against the array's size, not the pump's point count, so a slot beyond the points
  // in use can be stepped as well.
  if (PointNumber < 1 || PointNumber > kMaxPumpPoints) return;
  auto& points =
      MaxImpeller ? ThePump.EfficiencyMaxImpellerPointMultipliers : ThePump.EfficiencyMinImpellerPointMultipliers;
  points[PointNumber] += Up ? kPointEfficiencyMultiplierStep : -kPointEfficiencyMultiplierStep;
}

TPumpAdjustmentTexts PumpAdjustmentTexts(const TPump& ThePump, double FluidDensity_kgs_m3) {
  TPumpAdjustmentTexts t;
  const TPump& p = ThePump;
  t.MaxSpeedEfficiency = FormatValue(1, p.PumpEfficiencyMaxSpeedEfficPercentIncrease) + "%";
  // The percentages, the wordings and the flags worked out in the loop share one order: start then
  // end for the minimum impeller, then the same for the maximum. Changing one means changing all
  // three.
  const std::array<double, 4> percents{
      p.PumpNPSHStartMinDiamNpshPercentIncrease, p.PumpNPSHEndMinDiamNpshPercentIncrease,
      p.PumpNPSHStartMaxDiamNpshPercentIncrease, p.PumpNPSHEndMaxDiamNpshPercentIncrease};
  const std::array<const char*, 4> where{
      " (NPSH start value when on Min Impeller)", " (NPSH end value when on Min Impeller)",
      " (NPSH start value when on Max Impeller)", " (NPSH end value when on Max Impeller)"};
  for (int i = 0; i < 4; ++i) {
    t.Npsh[i] = NpshText(percents[i]);
    // An even index is a start value and an index from 2 up is the maximum impeller, so index 2 is
    // the start value on the maximum impeller.
    t.NpshHints[i] = PredictedNpshrHint(p, FluidDensity_kgs_m3, i % 2 == 0, i >= 2, percents[i], where[i]);
  }
  const int a = p.EfficiencyMinImpellerPointMultipliersUsed();
  const int d = p.EfficiencyMaxImpellerPointMultipliersUsed();
  // The total is shown only when it is not 0: with 2 points adjusted on the minimum impeller and 3
  // on the maximum it reads "Individual Updates = 5".
  t.ShowIndividualEffics = a + d != 0;
  t.IndividualEffics = "Individual Updates = " + std::to_string(a + d);
  t.MaxDiamAdjustedPoints = "Max Diam, Red Points Individually Adjusted = " + std::to_string(d);
  t.MinDiamAdjustedPoints = "Min Diam,  Red Points Individually Adjusted = " + std::to_string(a);
  t.MaxMemo = MemoLines(p, true);
  t.MinMemo = MemoLines(p, false);
  return t;
}

}  // namespace corvane
