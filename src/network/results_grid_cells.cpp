/*
 * Builds the pipe name, notes and fluid zone texts for table cells, converting stored fluid values
 * to the configured display units.
 */
#include "network/results_grid_cells.h"

#include "engineering/input_validation.h"
#include "items/record_fields.h"

namespace corvane::results_grid {

// Joins the lines first, then turns the breaks into blanks so the notes fit on one cell line.
std::string TCells::NotesText(const std::vector<std::string>& notes) {
  return ReplaceLineBreaks(JoinLines(notes), " ");
}

std::string TCells::PipeName(const TPipe& pipe) {
  if (pipe.Notes.empty()) return pipe.Name;
  const std::string notes = NotesText(pipe.Notes);
  // A list with entries can still join to empty text, and empty brackets are then avoided.
  if (notes.empty()) return pipe.Name;
  return pipe.Name + " [Notes: " + notes + "]";
}

std::string TCells::FluidZone(const TPipe& pipe, bool blankBeforePressureUnit) const {
  const TFluid& fluid = network_.ZoneFluid(pipe.FluidZoneIndex);
  const double temperature = ConvertUnit(unt_degrees_K, config_.UnitOfTemperature, fluid.degrees_K);
  // The density and atmospheric pressure go along for units that depend on them, such as a head of
  // fluid.
  const double pressure = ConvertPressureUnit(unt_Bar_G, config_.UnitOfSurfacePressure, fluid.pressure_bar_g,
                                              config_.Atmosphere_bar_a, fluid.density_kgs_m3);
  const double density = ConvertUnit(unt_kg_m3, config_.UnitOfDensity, fluid.density_kgs_m3);
  // Temperature and pressure start from fixed decimals, 0 and 1; density starts from its unit's
  // default.
  return fluid.name + " (" + Num(Dec(0, unt_temperature), temperature) + Unit(config_.UnitOfTemperature) + " at " +
         Num(Dec(1, unt_pressure), pressure) + (blankBeforePressureUnit ? " " : "") +
         Unit(config_.UnitOfSurfacePressure) + ", density " + Num(Dec(config_.UnitOfDensity, unt_density), density) +
         " " + Unit(config_.UnitOfDensity) + ")";
}

}  // namespace corvane::results_grid
