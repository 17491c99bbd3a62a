#include "results/core/edit_grid_writes.h"

#include <cmath>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/text_encoding.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "items/pump_entry_limits.h"
#include "network/item_value_checks.h"
#include "network/orifice_pipe_rules.h"
#include "results/core/edit_grid_rules.h"

namespace corvane {

namespace {

using TOutcome = TCellEditResult::TOutcome;

constexpr std::size_t kItemNameCapacity = 20;

// The typed number by the column's rule; false for no valid number.
bool ReadNumber(const std::string& text, TCellNumberRule rule, double& value) {
  bool valid = true;
  value = TextToReal(text, valid, true, rule == TCellNumberRule::ZeroAndNegativeAllowed);
  return valid && std::isfinite(value);
}

// The component type a flow-coefficient sheet lists.
TPressureType FlowCoefficientType(int sheet) {
  switch (sheet) {
    case SheetKvValues:
      return TPressureType::ComponentPressureKv;
    case SheetSprinklersKImperial:
      return TPressureType::ComponentPressureSprinklerKimperial;
    case SheetSprinklersKMetric:
      return TPressureType::ComponentPressureSprinklerKmetric;
    default:
      return TPressureType::ComponentPressureCv;
  }
}

// An item name: the text cut to 21 characters, stored as at most 20.
std::string ItemName(const std::string& text) { return CutToCapacity(CutToCapacity(text, 21), kItemNameCapacity); }

struct TZone {
  const TFluid& Fluid;
  double Atmosphere;
  TGasFlowTemperaturePressureModel Model;
};

TZone PipeZone(const TNetwork& n, const TPipe& pipe) {
  return {n.ZoneFluid(pipe.FluidZoneIndex), n.ConfigOptions.Atmosphere_bar_a,
          n.ConfigOptions.GasFlowTemperaturePressureModel};
}

TZone NodeZone(TNetwork& n, int nodeId) {
  return {n.ZoneFluid(n.GetNodeFluidZoneIndex(nodeId)), n.ConfigOptions.Atmosphere_bar_a,
          n.ConfigOptions.GasFlowTemperaturePressureModel};
}

double FlowAtZone(TUnit from, TUnit to, double value, const TZone& z) {
  return ConvertFlowUnit(from, to, value, z.Fluid.density_kgs_m3, z.Fluid.pressure_bar_g, z.Fluid.degrees_K,
                         z.Atmosphere, z.Model);
}

// Flow at standard conditions: 1.01325 bar a, 288.15 K, 0 bar g.
double FlowAtStandard(TUnit from, TUnit to, double value, const TZone& z) {
  return ConvertFlowUnit(from, to, value, z.Fluid.density_kgs_m3, 0, 288.15, 1.01325, z.Model);
}

// A joint's in-flow (out-flow) demand: a gas flow in an all-gas system,
// else a volume flow, with the other kinds derived from it.
void WriteDemand(TNetwork& n, TNode& node, const TZone& z, bool inFlow, double value) {
  const TConfigOptions& c = n.ConfigOptions;
  const bool gas = n.IsAllGasSystem();
  node.JointDemandUseFlowType = gas ? TFlowType::GasFlow : TFlowType::VolumeFlow;
  if (gas) {
    (inFlow ? node.JointSupply_SCMH : node.JointDischarge_SCMH) = FlowAtZone(c.UnitOfGasFlow, unt_SCMH, value, z);
  } else {
    (inFlow ? node.JointSupply_m3s : node.JointDischarge_m3s) = FlowAtZone(c.UnitOfFlow, unt_m3_sec, value, z);
  }
  node.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(z.Fluid, z.Atmosphere, z.Model);
}

// The pipe's inside diameter and what follows from it: the outside
// diameter, the nominal size and its cell.
void WritePipeDiameter(TNetwork& n, const TPipeNominalSizeSet& sizes, TPipe& pipe, double value,
                       TCellEditResult& result) {
  pipe.InnerDiameter_m = ConvertUnit(n.ConfigOptions.UnitOfDiameter, unt_m, value);
  pipe.OuterDiameter_m = 2 * pipe.WallThickness_m + pipe.InnerDiameter_m;
  TNetwork::SetNominalPipeSize(sizes, pipe);
  result.Cells.emplace_back(2, pipe.getNominalDiameterString(n.ConfigOptions.UnitOfDiameter));
}

// A node's pressure below a perfect vacuum becomes the vacuum.
void CheckVacuum(TNetwork& n, int id, TNode& node, TCellEditResult& result, int col) {
  const double vacuum = ConvertGaugeAbsolutePressureUnit(unt_Bar_A, unt_Bar_G, 0, n.ConfigOptions.Atmosphere_bar_a);
  if (node.Surface_Pressure_Bar_g >= vacuum) return;
  node.Surface_Pressure_Bar_g = vacuum;
  result.Vacuum = true;
  const TUnit unit = n.ConfigOptions.UnitOfSurfacePressure;
  const TZone z = NodeZone(n, id);
  result.Cells.emplace_back(
      col, FormatValue(GetUnitPostDecimalPlaces(unit),
                       ConvertPressureUnit(unt_Bar_G, unit, vacuum, z.Atmosphere, z.Fluid.density_kgs_m3)));
}

// The "Used in Model" column of the pipe-based sheets; -1 for none.
int UsedInModelColumn(int sheet) {
  switch (sheet) {
    case SheetFCVs:
    case SheetOrifices:
    case SheetPumpsFixedFlow:
      return 7;
    case SheetPumpsCurve:
      return 8;
    default:
      return sheet > SheetFCVs && sheet < kEditGridSheetCount ? 6 : -1;
  }
}

bool& UseFlag(TPipe& pipe, int sheet) {
  if (sheet >= SheetFCVs && sheet <= SheetBPVs) return pipe.FlowControlUseInCalc;
  if (sheet >= SheetFixedLosses && sheet <= SheetOrifices) return pipe.ComponentPressureUseInCalc;
  return pipe.PumpUseInCalc;
}

// Why the sheet's item of the pipe cannot be used in the calculation, ""
// when it can: a component that does not fit the pipe, by the component
// dialog's rule.
std::string UseRefusal(const TPipe& pipe, int sheet) {
  if (sheet < SheetFixedLosses || sheet > SheetOrifices || pipe.ComponentPressureCount <= 0) return {};
  return ComponentInPipeRefusal(*pipe.ComponentPressure, pipe.InnerDiameter_m);
}

void SetItemName(TPipe& pipe, int sheet, const std::string& text) {
  if (sheet >= SheetFCVs && sheet <= SheetBPVs) {
    pipe.FlowControl.Name = ItemName(text);
  } else if (sheet >= SheetFixedLosses && sheet <= SheetOrifices) {
    pipe.ComponentPressure.Get().Name = ItemName(text);
  } else {
    pipe.Pump.Get().Name = ItemName(text);
  }
}

// The value columns of the valve sheets: writes the number (already
// checked) into the valve, with the cells that follow.
void WriteValveValue(const TNetwork& n, const TZone& z, TFlowControl& v, int sheet, int col, double value,
                     TCellEditResult& result) {
  const TConfigOptions& c = n.ConfigOptions;
  if (sheet != SheetFCVs) {
    v.RegulatedPressure_Bar_g =
        ConvertPressureUnit(c.UnitOfSurfacePressure, unt_Bar_G, value, z.Atmosphere, z.Fluid.density_kgs_m3);
    return;
  }
  const bool gas = n.IsAllGasSystem();
  if (col == 5) {
    if (gas) {
      v.FlowControlFlowType = TFlowType::GasFlow;
      v.FlowControl_SCMH = FlowAtZone(c.UnitOfGasFlow, unt_SCMH, value, z);
    } else {
      v.FlowControlFlowType = TFlowType::VolumeFlow;
      v.FlowControl_m3s = FlowAtZone(c.UnitOfFlow, unt_m3_sec, value, z);
    }
    v.SetEquivalentFlowAndMassFlowRate(z.Fluid, z.Atmosphere, z.Model);
    result.Cells.emplace_back(6, FormatValue(4, FlowAtZone(unt_kg_sec, c.UnitOfMassFlow, v.FlowControl_kgs, z)));
  } else {
    v.FlowControlFlowType = TFlowType::MassFlow;
    v.FlowControl_kgs = FlowAtZone(c.UnitOfMassFlow, unt_kg_sec, value, z);
    v.SetEquivalentFlowAndMassFlowRate(z.Fluid, z.Atmosphere, z.Model);
    const TUnit unit = gas ? c.UnitOfGasFlow : c.UnitOfFlow;
    result.Cells.emplace_back(5, FormatValue(4, FlowAtZone(unt_kg_sec, unit, v.FlowControl_kgs, z)));
  }
}

// The value column of the component sheets (already checked).
void WriteComponentValue(const TNetwork& n, const TZone& z, TComponentPressure& comp, int sheet, double value) {
  const TConfigOptions& c = n.ConfigOptions;
  switch (sheet) {
    case SheetFixedLosses:
      comp.FixedPressureLoss_mHd =
          ConvertGaugePressureUnit(c.UnitOfPressureLoss, comp.SetPressureLoss_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid,
                                   value, z.Fluid.density_kgs_m3);
      break;
    case SheetCvValues:
      comp.Cv = value;
      break;
    case SheetKvValues:
      comp.Kv = value;
      break;
    case SheetSprinklersKImperial:
      comp.SprinklerKimperial = value;
      break;
    case SheetSprinklersKMetric:
      comp.SprinklerKmetric = value;
      break;
    case SheetOrifices:
      comp.Orifice.D0_m = ConvertUnit(c.UnitOfDiameter, unt_m, value);
      break;
    default:
      break;
  }
}

// The value columns of the fixed flow and fixed head pump sheets (already
// checked), with the cells that follow.
void WritePumpValue(const TNetwork& n, const TZone& z, TPump& pump, int sheet, int col, double value,
                    TCellEditResult& result) {
  const TConfigOptions& c = n.ConfigOptions;
  if (sheet == SheetPumpsFixedHead) {
    pump.SetFixedHead_FluidHead_m =
        ConvertAnyPressureUnit(c.UnitOfPressureLoss, pump.SetFixedHead_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid, value,
                               z.Atmosphere, z.Fluid.density_kgs_m3);
    return;
  }
  if (col == 5) {
    pump.SetFlowRate_kgs = FlowAtStandard(c.UnitOfFlow, unt_kg_sec, value, z);
    result.Cells.emplace_back(6, FormatValue(4, FlowAtStandard(unt_kg_sec, c.UnitOfMassFlow, pump.SetFlowRate_kgs, z)));
  } else {
    pump.SetFlowRate_kgs = FlowAtStandard(c.UnitOfMassFlow, unt_kg_sec, value, z);
    result.Cells.emplace_back(5, FormatValue(4, FlowAtStandard(unt_kg_sec, c.UnitOfFlow, pump.SetFlowRate_kgs, z)));
  }
  pump.SetFlowRate_m3s = FlowAtStandard(unt_kg_sec, unt_m3_sec, pump.SetFlowRate_kgs, z);
}

// The value column(s) of a pipe-based sheet: writes the number (already
// checked) and the cells that follow.
void WritePipeSheetValue(const TNetwork& n, TPipe& pipe, int sheet, int col, double value, TCellEditResult& result) {
  const TZone z = PipeZone(n, pipe);
  if (sheet >= SheetFCVs && sheet <= SheetBPVs) {
    WriteValveValue(n, z, pipe.FlowControl, sheet, col, value, result);
  } else if (sheet >= SheetFixedLosses && sheet <= SheetOrifices) {
    WriteComponentValue(n, z, pipe.ComponentPressure.Get(), sheet, value);
  } else if (sheet == SheetPumpsFixedFlow || sheet == SheetPumpsFixedHead) {
    WritePumpValue(n, z, pipe.Pump.Get(), sheet, col, value, result);
  }
}

TCellEditResult EditPipeSheet(TNetwork& n, const TPipeNominalSizeSet& sizes, int sheet, int col, int id,
                              const std::string& text) {
  TCellEditResult result;
  TPipe& pipe = n.GetPipe(id);
  const TConfigOptions& c = n.ConfigOptions;
  const TCellNumberRule rule = CellNumberRule(sheet, col);
  double value = 0;
  if (rule != TCellNumberRule::NotNumber) {
    if (text.empty()) return result;
    if (!ReadNumber(text, rule, value)) {
      result.Outcome = TOutcome::Invalid;
      return result;
    }
    // A diameter below one display unit starts with 0 ("0.75"): a zero
    // diameter is refused when the cell is left, not while it is typed; so
    // are an open pipe's length and an FCV's set flow.
    if (IsDiameterColumn(sheet, col) && value == 0) return result;
    if (sheet == SheetPipes && col == 7 && value == 0 && !n.IsPipeClosed(id)) return result;
    if (sheet == SheetFCVs && (col == 5 || col == 6) && value == 0) return result;
  }
  result.Outcome = TOutcome::Written;
  if (sheet == SheetPipes) {
    switch (col) {
      case 1:
        pipe.SetName(text);
        return result;
      case 3:
        pipe.SetMaterial(text);
        return result;
      case 4:
        pipe.ScheduleClass = CutToCapacity(text, TPipe::kScheduleClassCapacity);
        return result;
      case 5:
        WritePipeDiameter(n, sizes, pipe, value, result);
        return result;
      case 6:
        pipe.InnerRoughness_m = ConvertUnit(c.UnitOfRoughness, unt_m, value);
        return result;
      case 7:
        pipe.Length_m = ConvertUnit(c.UnitOfLength, unt_m, value);
        return result;
      case 8:
        pipe.Notes = text.empty() ? std::vector<std::string>{}
                                  : std::vector<std::string>{CutToCapacity(text, TPipe::kNotesCapacity)};
        return result;
      default:
        result.Outcome = TOutcome::Restore;
        return result;
    }
  }
  if (col == 1) {
    pipe.SetName(text);
  } else if (col == 3) {
    WritePipeDiameter(n, sizes, pipe, value, result);
  } else if (col == 4) {
    SetItemName(pipe, sheet, text);
  } else if (col == UsedInModelColumn(sheet)) {
    result.Outcome = TOutcome::Nothing;
    if (text.empty()) return result;
    bool valid = false;
    bool yes = true;
    CheckCellValueYesNoString(text, valid, yes);
    if (!valid) {
      result.Outcome = TOutcome::Restore;
      return result;
    }
    if (yes && (result.Refusal = UseRefusal(pipe, sheet), !result.Refusal.empty())) {
      result.Outcome = TOutcome::Restore;
      return result;
    }
    UseFlag(pipe, sheet) = yes;
    result.Outcome = TOutcome::Written;
    result.Cells.emplace_back(col, GetCellValueYesNoString(yes));
  } else if (sheet == SheetPumpsCurve) {
    // Speed, impeller and curve are set in the pump dialog.
    result.Outcome = TOutcome::Restore;
    if (col >= 5 && col <= 6 && !text.empty()) {
      bool valid = true;
      (void)TextToReal(text, valid, true, false);
      if (!valid) result.Outcome = TOutcome::Invalid;
    }
  } else if (rule != TCellNumberRule::NotNumber) {
    WritePipeSheetValue(n, pipe, sheet, col, value, result);
  } else {
    result.Outcome = TOutcome::Restore;
  }
  return result;
}

TCellEditResult EditNodeSheet(TNetwork& n, int sheet, int col, int id, const std::string& text) {
  TCellEditResult result;
  TNode& node = n.GetNode(id);
  const TConfigOptions& c = n.ConfigOptions;
  const TCellNumberRule rule = CellNumberRule(sheet, col);
  double value = 0;
  if (rule != TCellNumberRule::NotNumber) {
    if (text.empty() || text == "-") return result;
    if (!ReadNumber(text, rule, value)) {
      result.Outcome = TOutcome::Invalid;
      return result;
    }
  }
  const int notesCol = sheet == SheetEndPressures ? 5 : 6;
  result.Outcome = TOutcome::Written;
  const TZone z = NodeZone(n, id);
  if (col == 2) {
    node.SetName(text);
  } else if (col == 3) {
    node.Elevation_m = ConvertUnit(c.UnitOfElevation, unt_m, value);
  } else if (col == notesCol) {
    node.Notes = text.empty() ? std::vector<std::string>{}
                              : std::vector<std::string>{CutToCapacity(text, TNode::kNotesCapacity)};
  } else if ((sheet == SheetTanks && col == 5) || (sheet == SheetEndPressures && col == 4)) {
    const double pressure =
        ConvertPressureUnit(c.UnitOfSurfacePressure, unt_Bar_G, value, z.Atmosphere, z.Fluid.density_kgs_m3);
    // No gas is held at a perfect vacuum: the vacuum is no value to write in
    // place of the one typed, and the cell refuses it when it is left.
    if (n.IsAllGasSystem() && IsRefusedForVacuum(pressure, c.Atmosphere_bar_a, true)) {
      result.Outcome = TOutcome::Nothing;
      return result;
    }
    node.Surface_Pressure_Bar_g = pressure;
    CheckVacuum(n, id, node, result, col);
  } else if (sheet == SheetTanks && col == 4) {
    node.LiquidLevel_m = ConvertUnit(c.UnitOfLiquidLevel, unt_m, value);
  } else if (sheet == SheetNodes && (col == 4 || col == 5)) {
    WriteDemand(n, node, z, col == 4, value);
  } else {
    result.Outcome = TOutcome::Restore;
  }
  return result;
}

}  // namespace

TCellEditResult EditGridCellEdit(TNetwork& Network, const TPipeNominalSizeSet& PipeNominalSizeSet, int Sheet, int Col,
                                 int Id, const std::string& Text) {
  TCellEditResult result;
  if (Id <= 0) {
    if (!Text.empty()) result.Outcome = TOutcome::CannotEdit;
    return result;
  }
  if (Col <= 0) {
    result.Outcome = TOutcome::Restore;
    return result;
  }
  if (IsNodeSheet(Sheet)) return EditNodeSheet(Network, Sheet, Col, Id, Text);
  return EditPipeSheet(Network, PipeNominalSizeSet, Sheet, Col, Id, Text);
}

namespace {

// The node columns the checks before a solve look at: the elevation, a
// tank's liquid level, and a tank's or end pressure's pressure (converted
// with the fluid of the node's zone, as it is written). A liquid's pressure
// below a perfect vacuum is not refused here: it is written as the vacuum,
// and said; a gas's at or below it is.
bool NodeValueTaken(const TNetwork& n, int sheet, int col, int id, double value) {
  const TConfigOptions& c = n.ConfigOptions;
  if (col == 3) return !IsBeyondEntryElevation(ConvertUnit(c.UnitOfElevation, unt_m, value));
  if (sheet == SheetTanks && col == 4) return !IsBeyondEntryLiquidLevel(ConvertUnit(c.UnitOfLiquidLevel, unt_m, value));
  if ((sheet == SheetTanks && col == 5) || (sheet == SheetEndPressures && col == 4)) {
    const TFluid& fluid = n.ZoneFluid(id > 0 ? n.GetNodeFluidZoneIndex(id) : 1);
    const double pressure =
        ConvertPressureUnit(c.UnitOfSurfacePressure, unt_Bar_G, value, c.Atmosphere_bar_a, fluid.density_kgs_m3);
    if (n.IsAllGasSystem() && IsRefusedForVacuum(pressure, c.Atmosphere_bar_a, true)) return false;
    return !IsBeyondEntrySurfacePressure(pressure);
  }
  return true;
}

// The set values of the valve, fixed loss and fixed flow and head pump
// sheets, written on a copy of the row's item as a cell writes them: one the
// checks before a solve take. A bulk update asks again for each listed pipe
// (Id 0: no item to write on).
bool SetValueTaken(const TNetwork& n, int sheet, int col, int id, double value) {
  if (id <= 0) return true;
  const TPipe& pipe = n.GetPipe(id);
  const TZone z = PipeZone(n, pipe);
  TCellEditResult ignored;
  if (sheet >= SheetFCVs && sheet <= SheetBPVs) {
    TFlowControl valve = pipe.FlowControl;
    WriteValveValue(n, z, valve, sheet, col, value, ignored);
    if (sheet == SheetFCVs) return HasSetFlow(valve) && !IsBeyondEntrySetFlow(valve);
    const double pressure = valve.RegulatedPressure_Bar_g;
    return !IsRefusedForVacuum(pressure, z.Atmosphere, n.IsAllGasSystem()) && !IsBeyondEntrySurfacePressure(pressure);
  }
  if (sheet == SheetFixedLosses) {
    TComponentPressure component = pipe.ComponentPressure.Get();
    WriteComponentValue(n, z, component, sheet, value);
    return component.FixedPressureLoss_mHd < SmallestComponentLossNoEntryTakes_m(component.SetPressureLoss_Stored_mH2O);
  }
  TPump pump = pipe.Pump.Get();
  WritePumpValue(n, z, pump, sheet, col, value, ignored);
  const bool mass = pump.isSetFlowRateUsingMassFlow();
  const bool flow = sheet == SheetPumpsFixedFlow;
  const double set = flow ? (mass ? pump.SetFlowRate_kgs : pump.SetFlowRate_m3s) : pump.SetFixedHead_FluidHead_m;
  const TPumpEntryRange range =
      flow ? PumpSetFlowRange(mass) : PumpSetHeadRange(pump.SetFixedHead_Stored_mH2O, z.Fluid.density_kgs_m3);
  return !IsBeyondEntryRange(set, range) && !IsBelowEntryRange(set, range);
}

}  // namespace

namespace {

// An orifice's bore as its column takes it on its own: a number above zero,
// not below the last decimal of its entries nor beyond their digits.
bool IsOrificeBoreTaken(double Diameter_m) {
  return HasUsableBore(Diameter_m) && !IsBeyondEntryLengths(Diameter_m) && !IsBelowEntryOrificeBore(Diameter_m);
}

}  // namespace

std::string EditGridRelationRefusal(const TNetwork& Network, int Sheet, int Col, int Id, double Value) {
  if (Id <= 0 || IsNodeSheet(Sheet)) return {};
  const TUnit unit = Network.ConfigOptions.UnitOfDiameter;
  const double diameter_m = ConvertUnit(unit, unt_m, Value);
  const TPipe& pipe = Network.GetPipe(Id);
  if (IsDiameterColumn(Sheet, Col)) {
    if (!IsPipeBoreTaken(diameter_m)) return {};
    return PipeBoreRefusal(pipe, diameter_m, BoreEntryInUnit(unit));
  }
  if (Sheet == SheetOrifices && Col == 5) {
    if (!IsOrificeBoreTaken(diameter_m)) return {};
    TOrifice orifice = pipe.ComponentPressure->Orifice;
    orifice.D0_m = diameter_m;
    return OrificeInPipeRefusal(orifice, pipe.InnerDiameter_m);
  }
  return {};
}

bool EditGridValueTaken(const TNetwork& Network, int Sheet, int Col, int Id, double Value) {
  if (IsNodeSheet(Sheet)) return NodeValueTaken(Network, Sheet, Col, Id, Value);
  const TConfigOptions& c = Network.ConfigOptions;
  const auto metres = [Value](TUnit unit) { return ConvertUnit(unit, unt_m, Value); };
  if (!EditGridRelationRefusal(Network, Sheet, Col, Id, Value).empty()) return false;
  // A pipe's bore and an orifice's: a number above zero, not below the last
  // decimal of its entries nor beyond their digits.
  if (Sheet == SheetOrifices && Col == 5) return IsOrificeBoreTaken(metres(c.UnitOfDiameter));
  if (IsDiameterColumn(Sheet, Col)) return IsPipeBoreTaken(metres(c.UnitOfDiameter));
  if (Sheet == SheetPipes && Col == 6) return !IsBeyondEntryLengths(metres(c.UnitOfRoughness));
  // A length of zero too for a pipe that is calculated (the sheet lists
  // open pipes).
  if (Sheet == SheetPipes && Col == 7)
    return IsPipeLengthTaken(metres(c.UnitOfLength), Id <= 0 || !Network.IsPipeClosed(Id));
  if (Sheet >= SheetCvValues && Sheet <= SheetSprinklersKMetric && Col == 5)
    return IsUsableFlowCoefficient(FlowCoefficientType(Sheet), Value);
  // A curve pump's running speed, taken in whole rpm: one the speed entries
  // take.
  if (Sheet == SheetPumpsCurve && Col == 5) return Value >= kSmallestPumpSpeed_rpm && Value < kLargestPumpSpeed_rpm + 1;
  const bool setValue = Sheet == SheetPRVs || Sheet == SheetBPVs || Sheet == SheetFixedLosses ||
                        Sheet == SheetPumpsFixedHead || Sheet == SheetFCVs || Sheet == SheetPumpsFixedFlow;
  const bool valueColumn = Col == 5 || (Col == 6 && (Sheet == SheetFCVs || Sheet == SheetPumpsFixedFlow));
  if (setValue && valueColumn) return SetValueTaken(Network, Sheet, Col, Id, Value);
  return true;
}

namespace {

// Why the curve pump of a pipe cannot run at the speed (the Speed entry, in
// whole rpm) or the impeller diameter (the Impeller Diam entry, in the pump's
// impeller unit) that an update sets, as the pump data dialog refuses it: the
// dialog's speed and impeller range rule on the pump as it would run, a
// diameter other than the base one where no impeller range is set (the dialog
// predicts no curve there), or speed and impeller data from which no running
// data are worked out. "" when it can run there, and for a speed the entry's
// own rule refuses.
std::string CurvePumpRefusal(const TPump& pump, int entry, double value) {
  std::int32_t speed = pump.Speed_rpm;
  double diameter_m = pump.ImpellerDiameter_m;
  if (entry == 1) {
    if (!(value >= kSmallestPumpSpeed_rpm && value < kLargestPumpSpeed_rpm + 1)) return {};
    speed = static_cast<std::int32_t>(std::trunc(value));
  } else {
    diameter_m = ConvertUnit(pump.ImpellerDiameterDisplayUnit, unt_m, value);
  }
  if (std::string refused = PumpRangeRefusal(pump, speed, diameter_m); !refused.empty()) return refused;
  if (!HasImpellerRange(pump) && !(std::fabs(diameter_m - pump.BaseDataImpellerDiameter_m) <= 1e-6))
    return kPredictedImpellerNeedsRange;
  if (!pump.UpdatesRunningDataOnImpeller(speed, diameter_m)) return kPumpDataNotUpdated;
  return {};
}

bool IsCurvePumpRunEntry(int sheet, int entry) { return sheet == SheetPumpsCurve && (entry == 1 || entry == 2); }

// The first listed pipe whose curve pump cannot run where the update sets it,
// named with its pump, then why; "" when none.
std::string CurvePumpsRefusal(const TNetwork& n, int sheet, int entry, const std::vector<int>& ids, double value) {
  if (!IsCurvePumpRunEntry(sheet, entry)) return {};
  for (const int id : ids) {
    if (id <= 0) continue;
    const TPipe& pipe = n.GetPipe(id);
    if (pipe.PumpCount <= 0) continue;
    if (const std::string refused = CurvePumpRefusal(*pipe.Pump, entry, value); !refused.empty()) {
      return "Pipe " + std::to_string(id) + (pipe.Name.empty() ? "" : ", " + pipe.Name) + ", pump " + pipe.Pump->Name +
             ":\r\r" + refused;
    }
  }
  return {};
}

// The grid column an update entry writes: the entries after the name are
// the sheet's value columns (Pipes: diameter, roughness, length from 5 on;
// the item sheets from 5 on); the node sheets' entries are their value
// columns from the elevation (3) on, -1 for the factors of the node demands.
int EntryColumn(int sheet, int entry) {
  if (IsMultiplyEntry(sheet, entry)) return -1;
  if (IsNodeSheet(sheet)) return 3 + entry;
  return sheet == SheetPipes ? 5 + entry : 4 + entry;
}

// The rule of a bulk-update entry's number: zero allowed, negatives
// allowed, or no number (a name or a yes/no word).
struct TEntryRule {
  bool Number = true;
  bool AllowZero = false;
  bool AllowNegative = false;
};

TEntryRule EntryRule(int sheet, int entry) {
  switch (sheet) {
    case SheetPipes:
      return {};
    case SheetTanks:
      return entry == 0 ? TEntryRule{true, true, true} : TEntryRule{true, true, false};
    case SheetEndPressures:
      return {true, true, false};
    case SheetNodes:
      if (entry == 0) return {true, true, true};
      return entry <= 2 ? TEntryRule{true, true, false} : TEntryRule{};
    default:
      break;
  }
  // Pipe-based sheets: the name first, "Used in Model" last, numbers between
  // (zero and negatives refused).
  if (entry == 0 || entry == UsedInModelEntry(sheet)) return {false, false, false};
  return {};
}

}  // namespace

std::string EditGridBulkRelationRefusal(const TNetwork& Network, int Sheet, int Entry, const std::vector<int>& Ids,
                                        const std::string& Text) {
  if (IsNodeSheet(Sheet)) return {};
  bool yes = false;
  const bool use = Entry != 0 && Entry == UsedInModelEntry(Sheet) && BulkUsedInModelValue(Text, yes) && yes;
  bool valid = true;
  const double value = TextToReal(Text, valid, false, false);
  if (!use && !(EntryRule(Sheet, Entry).Number && valid && std::isfinite(value))) return {};
  if (IsCurvePumpRunEntry(Sheet, Entry)) return CurvePumpsRefusal(Network, Sheet, Entry, Ids, value);
  const int col = EntryColumn(Sheet, Entry);
  for (const int id : Ids) {
    if (id <= 0) continue;
    const TPipe& pipe = Network.GetPipe(id);
    if (const std::string refused =
            use ? UseRefusal(pipe, Sheet) : EditGridRelationRefusal(Network, Sheet, col, id, value);
        !refused.empty()) {
      const std::string& name = pipe.Name;
      return "Pipe " + std::to_string(id) + (name.empty() ? "" : ", " + name) + ":\r\r" + refused;
    }
  }
  return {};
}

bool EditGridBulkUpdate(TNetwork& Network, int Sheet, int Entry, const std::vector<int>& Ids, const std::string& Text) {
  TNetwork& n = Network;
  const TConfigOptions& c = n.ConfigOptions;
  const TEntryRule rule = EntryRule(Sheet, Entry);
  double value = 0;
  bool yes = true;
  if (rule.Number) {
    bool valid = true;
    value = TextToReal(Text, valid, rule.AllowZero, rule.AllowNegative);
    if (!valid || !std::isfinite(value)) return false;
    const int col = EntryColumn(Sheet, Entry);
    if (!EditGridValueTaken(n, Sheet, col, 0, value)) return false;
    for (const int id : Ids)
      if (id > 0 && !EditGridValueTaken(n, Sheet, col, id, value)) return false;
    if (!CurvePumpsRefusal(n, Sheet, Entry, Ids, value).empty()) return false;
  } else if (Entry != 0 && !BulkUsedInModelValue(Text, yes)) {
    return false;
  } else if (Entry != 0 && yes) {
    for (const int id : Ids)
      if (id > 0 && !UseRefusal(n.GetPipe(id), Sheet).empty()) return false;
  }
  for (const int id : Ids) {
    if (id <= 0) continue;
    if (IsNodeSheet(Sheet)) {
      TNode& node = n.GetNode(id);
      const TZone z = NodeZone(n, id);
      if (Entry == 0) {
        node.Elevation_m = ConvertUnit(c.UnitOfElevation, unt_m, value);
      } else if (Sheet == SheetTanks && Entry == 1) {
        node.LiquidLevel_m = ConvertUnit(c.UnitOfLiquidLevel, unt_m, value);
      } else if (Sheet != SheetNodes) {
        node.Surface_Pressure_Bar_g =
            ConvertPressureUnit(c.UnitOfSurfacePressure, unt_Bar_G, value, z.Atmosphere, z.Fluid.density_kgs_m3);
      } else if (Entry <= 2) {
        WriteDemand(n, node, z, Entry == 1, value);
      } else if (Entry == 3) {
        node.JointSupply_m3s *= value;
        node.JointSupply_kgs *= value;
        node.JointSupply_SCMH *= value;
      } else {
        node.JointDischarge_m3s *= value;
        node.JointDischarge_kgs *= value;
        node.JointDischarge_SCMH *= value;
      }
      continue;
    }
    TPipe& pipe = n.GetPipe(id);
    if (Sheet == SheetPipes) {
      if (Entry == 0) pipe.InnerDiameter_m = ConvertUnit(c.UnitOfDiameter, unt_m, value);
      if (Entry == 1) pipe.InnerRoughness_m = ConvertUnit(c.UnitOfRoughness, unt_m, value);
      if (Entry == 2) pipe.Length_m = ConvertUnit(c.UnitOfLength, unt_m, value);
      continue;
    }
    if (Entry == 0) {
      SetItemName(pipe, Sheet, Text);
    } else if (Entry == UsedInModelEntry(Sheet)) {
      UseFlag(pipe, Sheet) = yes;
    } else if (Sheet == SheetPumpsCurve) {
      TPump& pump = pipe.Pump.Get();
      const double density = PipeZone(n, pipe).Fluid.density_kgs_m3;
      if (Entry == 1) {
        pump.Speed_rpm = static_cast<std::int32_t>(std::trunc(value));
      } else {
        pump.ImpellerDiameter_m = ConvertUnit(pump.ImpellerDiameterDisplayUnit, unt_m, value);
      }
      bool valid = true;
      pump.UpdateRunningDataForSpeedAndImpellerDiameter2(pump.Speed_rpm, pump.ImpellerDiameter_m, density, valid);
    } else if (Sheet == SheetOrifices) {
      pipe.ComponentPressure.Get().Orifice.D0_m = ConvertUnit(c.UnitOfDiameter, unt_m, value);
    } else {
      TCellEditResult ignored;
      WritePipeSheetValue(n, pipe, Sheet, EntryColumn(Sheet, Entry), value, ignored);
    }
  }
  return true;
}

}  // namespace corvane
