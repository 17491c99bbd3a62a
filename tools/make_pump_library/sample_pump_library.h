#pragma once

// The sample pump library shipped for trying the program: synthetic
// centrifugal pumps, none of them a real maker's pump, whose curves come from
// the formulas below at each pump's base speed N, impeller diameter,
// best-efficiency flow Q_b (m³/s), head H_b (m) and shut-off ratio k_0:
//
//   points at x = Q / Q_b = 0, 0.4, 0.7, 1.0, 1.15 and 1.3
//   head        H = k_0 H_b - (k_0 - 1) H_b x²
//   efficiency  η_b = 0.80 + 0.05 log10(Q_b / 0.01 m³/s), kept within 0.50
//               to 0.88; η = η_b (2x - x²), in percent (0 at x = 0)
//   NPSHr       NPSHr_b = 0.3048 (N √(15850.323141 Q_b) / 9000)^(4/3) m
//               (suction specific speed 9000 in US units);
//               NPSHr = NPSHr_b (0.5 + 0.5 x²)
//
// The impeller can be trimmed to 85 % of its base diameter and the pump runs
// from 60 % of its base speed to the base speed.

#include <filesystem>
#include <string>
#include <vector>

#include "items/pump.h"

namespace corvane::samplepumps {

struct TSamplePump {
  const char* Folder;  // below "Pumps": library, then sub-folders
  const char* Name;    // also the file name, with ".cvpm"
  const char* Kind;
  int Speed_rpm;
  double ImpellerDiameter_m;
  double BestFlow_m3s;
  double BestHead_m;
  double ShutOffRatio;
};

inline constexpr const char* kSampleCatalog = "Synthetic sample";
inline constexpr const char* kSampleMaker = "Sample Pump Works (invented)";
inline constexpr double kSampleDensity_kg_m3 = 1000.0;

const std::vector<TSamplePump>& SamplePumps();

// The flow fractions x of the curve points.
const std::vector<double>& SampleFlowFractions();

// The pump made from its table row.
TPump MakeSamplePump(const TSamplePump& sample);

// The file of a pump below the "Pumps" folder.
std::filesystem::path SamplePumpFile(const TSamplePump& sample);

// Writes every pump below the "Pumps" folder given. False, with the reason,
// when a file cannot be written.
bool WriteSamplePumps(const std::filesystem::path& pumpsFolder, std::string* error);

// The files that differ from what would be written (missing ones included).
std::vector<std::filesystem::path> DifferingSamplePumps(const std::filesystem::path& pumpsFolder);

}  // namespace corvane::samplepumps
