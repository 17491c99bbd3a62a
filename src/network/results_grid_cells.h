#pragma once

// What every results table shares: the fill bracket that sets the finish row
// and the row count only when a table is complete, the decimals a table
// shows, the display units' names and the cells that several tables carry
// (ids, pipe names with notes, fluid zones, materials).

#include <string>

#include "engineering/number_format.h"
#include "engineering/string_grid.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"

namespace corvane::results_grid {

// The smallest row count a results table leaves in its grid.
inline constexpr int kMinimumRowCount = 28;
// The mark that opens every warning a table adds to a cell.
inline constexpr const char* kWarningMark = "*";

// One table being filled into a grid. Cells written stay whatever happens; the
// row count is set by Finish, and a fill that ends by an error leaves the
// count as it found it.
class TTableFill {
 public:
  explicit TTableFill(TStringGrid& grid) : grid_(grid), bracket_(grid), savedRowCount_(grid.RowCount()) {}
  ~TTableFill() {
    if (!finished_) grid_.SetRowCount(savedRowCount_);
  }
  TTableFill(const TTableFill&) = delete;
  TTableFill& operator=(const TTableFill&) = delete;

  void Set(int col, int row, std::string text) { grid_.SetCell(col, row, std::move(text)); }
  void Width(int col, int width) { grid_.SetColWidth(col, width); }
  // The last row written becomes the finish row; the grid keeps that row and
  // at least minimumRows rows.
  void Finish(int lastRow, int& TheFinishRow, int minimumRows = kMinimumRowCount) {
    grid_.SetRowCount(std::max(lastRow + 1, minimumRows));
    TheFinishRow = lastRow;
    finished_ = true;
  }
  TStringGrid& Grid() { return grid_; }

 private:
  TStringGrid& grid_;
  TStringGrid::TUpdateBracket bracket_;
  int savedRowCount_;
  bool finished_ = false;
};

// Values as a table of a network shows them.
class TCells {
 public:
  TCells(const TNetwork& network, bool OverrideDecimals)
      : network_(network), config_(network.ConfigOptions), override_(OverrideDecimals) {}

  const TConfigOptions& Config() const { return config_; }
  const TNetwork& Network() const { return network_; }

  // The unit's default decimals, or the configured decimals of the quantity.
  int Dec(TUnit unit, TUnitAttributeEnum quantity) const {
    return config_.unitPostDecimalPlacesUpdateIfOverrideOn(unit, quantity, override_);
  }
  int Dec(int decimals, TUnitAttributeEnum quantity) const {
    return config_.unitDecimalPlacesUpdateIfOverrideOn(decimals, quantity, override_);
  }

  static std::string Num(int decimals, double value) { return FormatValue(decimals, value); }
  static std::string Unit(TUnit unit) { return GetUnitDisplayName(unit); }
  static std::string UnitNoSuffix(TUnit unit) { return GetUnitDisplayNameNoSuffix(unit); }

  // A base value (m, m/s, kg/s, ...) in the display unit with the quantity's decimals.
  std::string Value(TUnit base, TUnit display, TUnitAttributeEnum quantity, double value) const {
    return Num(Dec(display, quantity), ConvertUnit(base, display, value));
  }
  // A head in m of the zone fluid in a pressure(-loss) unit.
  double Head(TUnit display, double head_m, double density) const {
    return ConvertPressureUnit(unt_m_hd_fluid, display, head_m, config_.Atmosphere_bar_a, density);
  }
  // A pressure in bar g in a pressure unit.
  double Pressure(TUnit display, double pressure_bar_g, double density) const {
    return ConvertPressureUnit(unt_Bar_G, display, pressure_bar_g, config_.Atmosphere_bar_a, density);
  }
  // A mass flow (kg/s) as a standard gas flow of the zone's gas.
  double GasFlow(const TFluid& fluid, double massFlow_kgs) const {
    return ConvertFlowUnit(unt_kg_sec, config_.UnitOfGasFlow, massFlow_kgs, fluid.density_kgs_m3, fluid.pressure_bar_g,
                           fluid.degrees_K, config_.Atmosphere_bar_a, config_.GasFlowTemperaturePressureModel);
  }
  std::string GasFlowText(const TFluid& fluid, double massFlow_kgs) const {
    const double value = GasFlow(fluid, massFlow_kgs);
    return Num(Dec(GetUnitPostDecimalPlacesForValue(config_.UnitOfGasFlow, value), unt_gas_flow), value);
  }

  static std::string NotesText(const std::vector<std::string>& notes);
  // The pipe's name, and its notes in brackets when it has any.
  static std::string PipeName(const TPipe& pipe);
  // "Closed. " and the pipe name cell.
  static std::string ClosedPipeName(const TPipe& pipe) { return "Closed. " + PipeName(pipe); }
  // The zone fluid's name with its temperature, pressure and density; the
  // pipe summary puts a blank between the pressure and its unit.
  std::string FluidZone(const TPipe& pipe, bool blankBeforePressureUnit) const;
  std::string Material(const TPipe& pipe) const {
    return pipe.getNominalDiameterString(config_.UnitOfDiameter) + " " + pipe.Material + " " + pipe.ScheduleClass;
  }

 private:
  const TNetwork& network_;
  const TConfigOptions& config_;
  bool override_;
};

}  // namespace corvane::results_grid
