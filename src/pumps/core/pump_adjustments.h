#pragma once

// The adjustments of a pump's predicted curves in the pump data dialog: the
// flow-head and efficiency presets and the customised values they replace,
// the flow-head steps, the efficiency track bars and point multipliers, the
// NPSH and maximum-speed efficiency percentages, and the texts that show them.

#include <array>
#include <string>
#include <vector>

#include "items/pump.h"

namespace corvane {

inline constexpr const char* kUserDefinedMatch = "User Defined Match";
inline constexpr double kFlowHeadMultiplierStep = 0.05;
inline constexpr double kPointEfficiencyMultiplierStep = 0.001;
inline constexpr double kNpshPercentMin = -50;
inline constexpr double kNpshPercentMax = 99;
inline constexpr double kMaxSpeedEfficiencyPercentMax = 20;
inline constexpr double kMaxSpeedEfficiencyPercentStep = 0.5;

// The items of the two preset lists: "User Defined Match", then the presets.
std::vector<std::string> FlowHeadPresetListItems();
std::vector<std::string> EfficiencyPresetListItems();

// The customised values that "User Defined Match" returns to.
struct TCustomFlowHeadMultipliers {
  std::array<double, 2> Max{0, 0};
  std::array<double, 2> Min{0, 0};
};
struct TCustomEfficiencyMultipliers {
  std::array<double, 2> Max{0, 0};
  std::array<double, 2> Min{0, 0};
  std::array<double, kMaxPumpPoints> MaxPoints{};
  std::array<double, kMaxPumpPoints> MinPoints{};
  TCustomEfficiencyMultipliers() {
    MaxPoints.fill(1.0);
    MinPoints.fill(1.0);
  }
};

TCustomFlowHeadMultipliers SaveFlowHeadCustomizedMultipliers(const TPump& ThePump);
void RestoreFlowHeadCustomizedMultipliers(TPump& ThePump, const TCustomFlowHeadMultipliers& Custom);
TCustomEfficiencyMultipliers SaveEfficiencyCustomizedMultipliers(const TPump& ThePump);
void RestoreEfficiencyCustomizedMultipliers(TPump& ThePump, const TCustomEfficiencyMultipliers& Custom);

// The list item of the preset the pump holds (the last matching row), or 0.
// Values equal within the program's tolerance match, since steps of 0.05
// held as doubles drift in the last bit. The efficiency list is 0 whenever a
// point multiplier of the pump's points is not 1.
int MatchFlowHeadPreset(const TPump& ThePump);
int MatchEfficiencyPreset(const TPump& ThePump);

// Choosing list item Index: a preset row is copied into the pump (an
// efficiency preset also resets every point multiplier to 1); item 0 brings
// back the customised values.
void ApplyFlowHeadPreset(TPump& ThePump, int Index, const TCustomFlowHeadMultipliers& Custom);
void ApplyEfficiencyPreset(TPump& ThePump, int Index, const TCustomEfficiencyMultipliers& Custom);

enum class TFlowHeadStep { MaxHead, MaxCurvature, MinHead, MinCurvature };
// One step of 0.05; a curvature step up only while the predicted last-point
// head stays below the predicted shut-off head, down only while it exceeds 5 %
// of the first running point's head. True when the multiplier changed.
bool StepFlowHeadMultiplier(TPump& ThePump, TFlowHeadStep Step, bool Up);

// The efficiency track bars (-100 to 100): min left, min right, max left, max right.
struct TEfficiencyTrackBars {
  int MinLeft = 0, MinRight = 0, MaxLeft = 0, MaxRight = 0;
};
TEfficiencyTrackBars EfficiencyTrackBarPositions(const TPump& ThePump);
void SetEfficiencyFromTrackBars(TPump& ThePump, const TEfficiencyTrackBars& Positions);

// The NPSH percentages held within -50 to 99 after a step of 1, the
// maximum-speed efficiency gain within 0 to 20 after a step of 0.5.
double StepNpshPercent(double Percent, bool Up);
double StepMaxSpeedEfficiencyPercent(double Percent, bool Up);

// A point multiplier of the maximum or minimum impeller, stepped by 0.001.
void StepPointEfficiencyMultiplier(TPump& ThePump, bool MaxImpeller, int PointNumber, bool Up);

// The texts of the adjustment controls.
struct TPumpAdjustmentTexts {
  std::string MaxSpeedEfficiency;   // "2.5%"
  std::array<std::string, 4> Npsh;  // start min, end min, start max, end max: "+5%"
  std::array<std::string, 4> NpshHints;
  bool ShowIndividualEffics = false;
  std::string IndividualEffics;
  std::string MaxDiamAdjustedPoints;
  std::string MinDiamAdjustedPoints;
  std::vector<std::string> MaxMemo;
  std::vector<std::string> MinMemo;
};
TPumpAdjustmentTexts PumpAdjustmentTexts(const TPump& ThePump, double FluidDensity_kgs_m3);

}  // namespace corvane
