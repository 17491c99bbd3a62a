/*
 * Gathers the seven results of a pipe size lookup in one value, so that a test can check them by
 * name.
 */
#pragma once

#include <cstdint>
#include <string>

#include "items/pipe_nominal_size_set.h"

namespace corvane::testing {

// What TPipeNominalSizeSet::GetMatchingDiameterData gives a pipe.
struct TSizeMatch {
  double WallThickness_m = 0;
  double OuterDiameter_m = 0;
  double WeightPerMetre_kg = 0;
  std::int32_t NominalMetricSize = 0;
  std::string NominalMetricString;
  std::string NominalImperialString;
  bool Found = false;
};

// start fills the result before the lookup. Values unlike the defaults let a test see which ones
// the call replaced and which it left as they were.
inline TSizeMatch MatchSize(const TPipeNominalSizeSet& set, const std::string& material, const std::string& schedule,
                            double innerDiameter_m, const TSizeMatch& start = TSizeMatch()) {
  TSizeMatch match = start;
  set.GetMatchingDiameterData(material, schedule, innerDiameter_m, match.WallThickness_m, match.OuterDiameter_m,
                              match.WeightPerMetre_kg, match.NominalMetricSize, match.NominalMetricString,
                              match.NominalImperialString, match.Found);
  return match;
}

}  // namespace corvane::testing
