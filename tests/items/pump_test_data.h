#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "items/pump.h"

namespace corvane::testing {

inline constexpr double kWaterDensity = 1000.0;

// A centrifugal pump of five points at 1450 rpm with a 250 mm impeller
// (trim range 180 to 270 mm), in water of 1000 kg/m³, shown in m³/h and m:
//   flow m³/s   0     0.01  0.02  0.03  0.04
//   head m      50    48    44    37    27
//   efficiency  0     55    72    78    70
//   NPSHr m     1.5   2.0   2.6   3.5   5.0
// Base and running data are equal and the curves are fitted.
TPump MakeFivePointPump();

// A pump of ten points at 1450 rpm with a 250 mm impeller (trim range 180 to
// 270 mm, speeds 900 to 1800 rpm), in water, shown in m³/h and m: flows 0 to
// 0.045 m³/s by 0.005, head 50 − 12000 q², efficiency 80 (1 − ((q − 0.03) /
// 0.03)²) percent, NPSHr 1.5 + 1500 q² m. Base and running data are equal.
TPump MakeTenPointPump();
// The same with every part of its graph an engineer judges it by: envelope,
// iso-efficiency lines, NPSHr, power and the minimum-flow line.
TPump MakeTenPointPumpShowingItAll();

// The pump record in the layout of version V (any version up to 8.16), field
// by field as that version wrote it, with recognisable filler in the bytes it
// ignored.
std::vector<std::uint8_t> PumpRecordOfVersion(const TPump& p, const std::string& V);

}  // namespace corvane::testing
