/*
 * Puts the results of the item dialogs onto a pipe or a node. For a pump, component or valve, the
 * count on the pipe tells a first item from a changed one: the first is switched into the
 * calculation, while a changed one keeps the setting it had. Pipe sizes and demands go through one
 * field list each, walked in either direction, so reading and applying cover the same fields.
 */
#include "items/item_edits.h"

#include "engineering/liquid_flow.h"

namespace corvane {

void ApplyPumpEdit(TPipe& ThePipe, const TPumpEdit& Edit) {
  if (Edit.Delete) {
    // A delete for a pipe without a pump changes nothing, and the rest of the edit is ignored.
    if (ThePipe.PumpCount > 0) ThePipe.RemovePump();
    return;
  }
  // Taken before the count becomes 1 below; read later, it would be true for a first pump too.
  const bool hadPump = ThePipe.PumpCount > 0;
  TPump& pump = ThePipe.Pump.Get();
  if (!hadPump) pump.Clear();
  ThePipe.PumpElevation_m = Edit.PumpElevation_m;
  ThePipe.PumpDistanceFromStartOfPipe_m = 0;
  ThePipe.PumpPositionPercentageAlongPipe = 0;
  ThePipe.PumpCount = 1;
  pump.CopyPump(Edit.Pump);
  // Works on the pipe's own pump and after the copy, so the curves come from the data just saved.
  pump.calcPumpCurves(Edit.FluidDensity_kgs_m3);
  if (!hadPump) ThePipe.PumpUseInCalc = true;
}

void ApplyComponentEdit(TPipe& ThePipe, const TComponentEdit& Edit) {
  using TOutcome = TComponentEdit::TOutcome;
  // Has to come before the switch, which sets the count to 1 and would hide that this is the first
  // component.
  if (Edit.Outcome == TOutcome::Saved && ThePipe.ComponentPressureCount == 0) ThePipe.ComponentPressureUseInCalc = true;
  // Written for every outcome, which is all that Moved needs. For Deleted, the removal runs
  // afterwards and has the last word.
  ThePipe.ComponentPressurePositionPercentageAlongPipe = Edit.PositionPercentageAlongPipe;
  switch (Edit.Outcome) {
    case TOutcome::Saved:
      ThePipe.ComponentPressure->CopyComponentPressure(Edit.Component);
      ThePipe.ComponentPressureCount = 1;
      break;
    case TOutcome::Deleted:
      ThePipe.RemoveComponentPressure();
      break;
    case TOutcome::Moved:
      break;
  }
}

void ApplyControlValveEdit(TPipe& ThePipe, const TControlValveEdit& Edit) {
  if (Edit.Delete) {
    ThePipe.FlowControl.Clear();
    ThePipe.FlowControlPositionPercentageAlongPipe = 0;
    ThePipe.FlowControlCount = 0;
    return;
  }
  const bool hadValve = ThePipe.FlowControlCount > 0;
  ThePipe.FlowControl.CopyFlowControl(Edit.Valve);
  // A PRV or BPV holds a pressure, not a flow, so the pipe's flow and velocity stay as they were.
  if (Edit.Valve.ControlType == TControlType::FCV) {
    ThePipe.FlowUncompressed_m3s = Edit.Valve.FlowControl_m3s;
    ThePipe.Velocity_ms = CalcVelocity_ms(Edit.Valve.FlowControl_m3s, ThePipe.InnerDiameter_m, 1);
  }
  ThePipe.FlowControlPositionPercentageAlongPipe = Edit.PositionPercentageAlongPipe;
  if (!hadValve) ThePipe.FlowControlUseInCalc = true;
  ThePipe.FlowControlCount = 1;
}

namespace {

// The fields a size edit carries, walked in pairs: Copy(pipe's, edit's).
template <class TItem, class TEdit, class TCopy>
void EachSizeField(TItem& Pipe, TEdit& Size, TCopy Copy) {
  // A field added to TPipeSizeEdit needs a line here; PipeSizeOf and ApplyPipeSizeEdit then both
  // carry it.
  Copy(Pipe.InnerDiameter_m, Size.InnerDiameter_m);
  Copy(Pipe.InnerRoughness_m, Size.InnerRoughness_m);
  Copy(Pipe.Material, Size.Material);
  Copy(Pipe.ScheduleClass, Size.ScheduleClass);
  Copy(Pipe.NominalDiameterMetric, Size.NominalDiameterMetric);
  Copy(Pipe.NominalDiameterMetricString, Size.NominalDiameterMetricString);
  Copy(Pipe.NominalDiameterImperialString, Size.NominalDiameterImperialString);
  Copy(Pipe.OuterDiameter_m, Size.OuterDiameter_m);
  Copy(Pipe.WallThickness_m, Size.WallThickness_m);
  Copy(Pipe.WeightPerMetre_kg, Size.WeightPerMetre_kg);
  Copy(Pipe.PipeDataFilename, Size.PipeDataFilename);
}

// The demands a demands edit carries, walked the same way.
template <class TItem, class TEdit, class TCopy>
void EachDemandField(TItem& Node, TEdit& Demands, TCopy Copy) {
  Copy(Node.JointDemandUseFlowType, Demands.Kind);
  Copy(Node.JointSupply_m3s, Demands.Supply_m3s);
  Copy(Node.JointSupply_kgs, Demands.Supply_kgs);
  Copy(Node.JointSupply_SCMH, Demands.Supply_SCMH);
  Copy(Node.JointDischarge_m3s, Demands.Discharge_m3s);
  Copy(Node.JointDischarge_kgs, Demands.Discharge_kgs);
  Copy(Node.JointDischarge_SCMH, Demands.Discharge_SCMH);
}

// kTake copies from the pipe or node into the edit and kPut the other way. The source is const in
// each caller, so passing the wrong one does not compile.
constexpr auto kTake = [](const auto& item, auto& edit) { edit = item; };
constexpr auto kPut = [](auto& item, const auto& edit) { item = edit; };

}  // namespace

TPipeSizeEdit PipeSizeOf(const TPipe& ThePipe) {
  TPipeSizeEdit size;
  EachSizeField(ThePipe, size, kTake);
  return size;
}

void ApplyPipeSizeEdit(TPipe& ThePipe, const TPipeSizeEdit& Edit) { EachSizeField(ThePipe, Edit, kPut); }

TDemandsEdit DemandsOf(const TNode& TheNode) {
  TDemandsEdit demands;
  EachDemandField(TheNode, demands, kTake);
  return demands;
}

void ApplyDemandsEdit(TNode& TheNode, const TDemandsEdit& Edit) {
  EachDemandField(TheNode, Edit, kPut);
  // Tested after the new demands are in, so a supply just removed resets its marker, while one
  // still set keeps the place it was given. The offsets -28 here and 28 below put the two markers
  // on opposite sides of the node.
  if (!TheNode.IsJointSupplySet()) {
    TheNode.JointSupplyRelativeX = 12;
    TheNode.JointSupplyRelativeY = -28;
  }
  if (!TheNode.IsJointDischargeSet()) {
    TheNode.JointDischargeRelativeX = 12;
    TheNode.JointDischargeRelativeY = 28;
  }
}

}  // namespace corvane
