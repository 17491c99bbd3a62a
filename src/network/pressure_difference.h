#pragma once

// A pressure difference (a residual, a tolerance, an imbalance) shown in a
// display unit. A difference has no atmosphere, so it is converted with an
// atmosphere of 0; a unit that cannot show it that way (atm, which counts in
// atmospheres, or a fluid-head unit without a fluid density) shows it in bar.

#include "engineering/units.h"

namespace corvane {

struct TPressureDifference {
  double Value = 0;
  TUnit Unit = unt_Bar_G;  // the unit Value is in
};

TPressureDifference PressureDifferenceInUnit(double Difference_bar, TUnit TheUnit, double Density_kg_m3);

}  // namespace corvane
