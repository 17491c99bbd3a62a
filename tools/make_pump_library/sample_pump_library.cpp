/*
 * Turns a fixed table of synthetic pumps into pump files, or compares existing files with what the
 * table would give. Each table row holds only a best point, a shut-off ratio and a few nameplate
 * values; MakeSamplePump derives the full curves from them at the shared flow fractions. Writing
 * and comparing both go through MakeSamplePump, SamplePumpFile and the same density, so they agree
 * on contents and place. A change to a formula or a row therefore makes the files already written
 * count as differing until they are written again.
 */
#include "sample_pump_library.h"

#include <algorithm>
#include <cmath>

#include "engineering/file_io.h"
#include "items/pump_file.h"

namespace corvane::samplepumps {

// Columns are folder, name, kind, speed in rpm, impeller diameter in m, best flow in m³/s, best
// head in m, and shut-off head as a multiple of best head. The table is built on the first call
// and kept, so references to its rows stay valid.
const std::vector<TSamplePump>& SamplePumps() {
  static const std::vector<TSamplePump> pumps = {
      // 50 Hz end-suction pumps, shown in m³/h and m.
      {"Sample End Suction", "ES 32-160", "End suction", 2900, 0.160, 0.0040, 32, 1.15},
      {"Sample End Suction", "ES 40-160", "End suction", 2900, 0.165, 0.0070, 34, 1.18},
      {"Sample End Suction", "ES 50-200", "End suction", 2900, 0.205, 0.0140, 52, 1.20},
      {"Sample End Suction/Two Pole", "ES 65-160", "End suction", 2900, 0.170, 0.0200, 30, 1.20},
      {"Sample End Suction/Two Pole", "ES 80-200", "End suction", 2900, 0.210, 0.0400, 50, 1.22},
      {"Sample End Suction/Two Pole", "ES 100-250", "End suction", 2900, 0.255, 0.0800, 80, 1.25},
      {"Sample End Suction/Four Pole", "ES 65-200-4", "End suction", 1450, 0.210, 0.0120, 13, 1.12},
      {"Sample End Suction/Four Pole", "ES 80-250-4", "End suction", 1450, 0.260, 0.0250, 20, 1.15},
      {"Sample End Suction/Four Pole", "ES 100-315-4", "End suction", 1450, 0.320, 0.0500, 32, 1.18},
      {"Sample End Suction/Four Pole/Large", "ES 150-315-4", "End suction", 1450, 0.330, 0.1100, 30, 1.20},
      {"Sample End Suction/Four Pole/Large", "ES 200-400-4", "End suction", 1450, 0.410, 0.2000, 45, 1.22},
      {"Sample End Suction/Four Pole/Large", "ES 250-500-4", "End suction", 1450, 0.500, 0.3500, 70, 1.25},
      // 60 Hz in-line pumps, shown in US gpm and ft.
      {"Sample Inline 60Hz", "IL 1.5x1-6", "In-line", 3550, 0.150, 0.0050, 40, 1.12},
      {"Sample Inline 60Hz", "IL 2x1.5-6", "In-line", 3550, 0.155, 0.0090, 45, 1.15},
      {"Sample Inline 60Hz", "IL 3x2-7", "In-line", 3550, 0.178, 0.0180, 60, 1.18},
      {"Sample Inline 60Hz/Two Pole", "IL 3x2-9", "In-line", 3550, 0.230, 0.0250, 90, 1.20},
      {"Sample Inline 60Hz/Two Pole", "IL 4x3-8", "In-line", 3550, 0.205, 0.0450, 75, 1.22},
      {"Sample Inline 60Hz/Four Pole", "IL 4x3-10", "In-line", 1750, 0.255, 0.0300, 28, 1.14},
      {"Sample Inline 60Hz/Four Pole", "IL 6x4-10", "In-line", 1750, 0.260, 0.0600, 30, 1.17},
      {"Sample Inline 60Hz/Four Pole/Large", "IL 6x5-13", "In-line", 1750, 0.330, 0.0900, 45, 1.20},
      {"Sample Inline 60Hz/Four Pole/Large", "IL 8x6-13", "In-line", 1750, 0.335, 0.1500, 40, 1.22},
      {"Sample Inline 60Hz/Four Pole/Large", "IL 10x8-15", "In-line", 1750, 0.385, 0.2500, 55, 1.25},
  };
  return pumps;
}

// Fractions of best flow in rising order, from shut-off at 0 to 30 % beyond the best point. The
// entry 1.0 puts one curve point exactly on the best flow.
const std::vector<double>& SampleFlowFractions() {
  static const std::vector<double> fractions = {0, 0.4, 0.7, 1.0, 1.15, 1.3};
  return fractions;
}

TPump MakeSamplePump(const TSamplePump& s) {
  // Speed alone selects the display units, so a new 60 Hz row with a speed other than 1750 or 3550
  // would be shown in metric units.
  const bool usUnits = s.Speed_rpm == 1750 || s.Speed_rpm == 3550;
  TPump pump;
  pump.Name = s.Name;
  pump.PumpPoints.FlowDisplayUnit = usUnits ? unt_gpm_USA : unt_m3_hour;
  pump.PumpPoints.HeadDisplayUnit = usUnits ? unt_ft_hd_fluid : unt_m_hd_fluid;
  pump.PumpPoints.NPSHrDisplayUnit = usUnits ? unt_ft_hd_fluid : unt_m_hd_fluid;
  pump.PumpPoints.PowerDisplayUnit = usUnits ? unt_HP : unt_KW;
  pump.ImpellerDiameterDisplayUnit = usUnits ? unt_inch : unt_mm;
  // Gives 80 % at 0.01 m³/s and five points more for each tenfold flow. For 0.004 m³/s that is
  // about 78.0 %, and for 0.35 m³/s about 87.7 %, just under the upper limit.
  const double bestEfficiency = std::clamp(0.80 + 0.05 * std::log10(s.BestFlow_m3s / 0.01), 0.50, 0.88);
  // Solves suction specific speed, rpm times root of US gpm over NPSHr to the power 0.75, for
  // NPSHr at a value of 9000. The result is in feet, hence 0.3048. At 2900 rpm and 0.004 m³/s it
  // is about 1.07 m.
  const double bestNPSHr =
      0.3048 * std::pow(s.Speed_rpm * std::sqrt(15850.323141 * s.BestFlow_m3s) / 9000.0, 4.0 / 3.0);
  for (const double x : SampleFlowFractions()) {
    // Falls from shut-off head at x = 0 through best head at x = 1. With 32 m and ratio 1.15 that
    // is 36.8 m, 32 m, and about 28.7 m at x = 1.3.
    const double head = s.ShutOffRatio * s.BestHead_m - (s.ShutOffRatio - 1) * s.BestHead_m * x * x;
    // A parabola that is zero at no flow and peaks at x = 1; at x = 1.3 it gives 91 % of the best
    // efficiency.
    const double efficiency = 100 * bestEfficiency * (2 * x - x * x);
    const double npshr = bestNPSHr * (0.5 + 0.5 * x * x);
    pump.AddPumpCurvePointFlowm3s(x * s.BestFlow_m3s, head, efficiency, npshr, kSampleDensity_kg_m3);
  }
  pump.Speed_rpm = s.Speed_rpm;
  pump.ImpellerDiameter_m = s.ImpellerDiameter_m;
  // Rounded to a tenth of a millimetre: 0.178 m gives 0.1513 m. The full diameter is also the
  // maximum, so the sample can only be trimmed down.
  pump.PumpImpellerDiameterMin_m = std::round(0.85 * s.ImpellerDiameter_m * 1e4) / 1e4;
  pump.PumpImpellerDiameterMax_m = s.ImpellerDiameter_m;
  pump.PumpSpeedMinRpm = static_cast<int>(std::lround(0.6 * s.Speed_rpm));
  pump.PumpSpeedMaxRpm = s.Speed_rpm;
  pump.PumpMotorRpm = s.Speed_rpm;
  pump.PumpStages = 1;
  pump.PumpCatalog = kSampleCatalog;
  pump.PumpManufacturer = kSampleMaker;
  pump.PumpTypeKind = s.Kind;
  pump.PumpSize = s.Name;
  pump.Notes = {"Synthetic sample pump for trying the program; not a real pump."};
  // The copies and the curve calculation come after the points, speed and diameter have been
  // filled in.
  pump.CopyBaseDataFromRunningData();
  pump.CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData();
  pump.calcPumpCurves(kSampleDensity_kg_m3);
  return pump;
}

// Slashes in Folder become nested folders. The extension is appended as text because names such as
// "IL 1.5x1-6" contain a dot, and replace_extension would cut that one to "IL 1".
std::filesystem::path SamplePumpFile(const TSamplePump& sample) {
  return std::filesystem::path(sample.Folder) / (std::string(sample.Name) + kPumpFileExtension);
}

// Stops at the first failure and leaves the files already written in place.
bool WriteSamplePumps(const std::filesystem::path& pumpsFolder, std::string* error) {
  for (const TSamplePump& sample : SamplePumps()) {
    const std::filesystem::path file = pumpsFolder / SamplePumpFile(sample);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    TPump pump = MakeSamplePump(sample);
    // A failed folder creation is tested first, so no save is attempted then and the message is
    // made here. Otherwise the error text is left to SavePumpFile.
    if (ec || !SavePumpFile(pump, file, kSampleDensity_kg_m3, error)) {
      if (error != nullptr && ec) *error = file.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

// Lists files in table order, counting a missing or unreadable one as differing. Files in the
// folder that match no table row are not noticed.
std::vector<std::filesystem::path> DifferingSamplePumps(const std::filesystem::path& pumpsFolder) {
  std::vector<std::filesystem::path> differing;
  for (const TSamplePump& sample : SamplePumps()) {
    const std::filesystem::path file = pumpsFolder / SamplePumpFile(sample);
    TPump pump = MakeSamplePump(sample);
    std::vector<std::uint8_t> shipped;
    if (!ReadFileBytes(file, shipped) || shipped != PumpFileBytes(pump, kSampleDensity_kg_m3)) {
      differing.push_back(file);
    }
  }
  return differing;
}

}  // namespace corvane::samplepumps
