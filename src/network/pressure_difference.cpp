/*
 * Converts at zero atmosphere; if that throws, the bar figure comes back unchanged, so callers
 * must read Unit.
 */
#include "network/pressure_difference.h"

namespace corvane {

TPressureDifference PressureDifferenceInUnit(double Difference_bar, TUnit TheUnit, double Density_kg_m3) {
  try {
    return {ConvertPressureUnit(unt_Bar_G, TheUnit, Difference_bar, 0, Density_kg_m3), TheUnit};
  } catch (const EConversionsClass&) {
    return {Difference_bar, unt_Bar_G};
  }
}

}  // namespace corvane
