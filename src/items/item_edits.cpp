#include "items/item_edits.h"

#include "engineering/liquid_flow.h"

namespace corvane {

void ApplyPumpEdit(TPipe& ThePipe, const TPumpEdit& Edit) {
  if (Edit.Delete) {
    if (ThePipe.PumpCount > 0) ThePipe.RemovePump();
    return;
  }
  const bool hadPump = ThePipe.PumpCount > 0;
  TPump& pump = ThePipe.Pump.Get();
  if (!hadPump) pump.Clear();
  ThePipe.PumpElevation_m = Edit.PumpElevation_m;
  ThePipe.PumpDistanceFromStartOfPipe_m = 0;
  ThePipe.PumpPositionPercentageAlongPipe = 0;
  ThePipe.PumpCount = 1;
  pump.CopyPump(Edit.Pump);
  pump.calcPumpCurves(Edit.FluidDensity_kgs_m3);
  if (!hadPump) ThePipe.PumpUseInCalc = true;
}

void ApplyComponentEdit(TPipe& ThePipe, const TComponentEdit& Edit) {
  using TOutcome = TComponentEdit::TOutcome;
  if (Edit.Outcome == TOutcome::Saved && ThePipe.ComponentPressureCount == 0) ThePipe.ComponentPressureUseInCalc = true;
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
  if (Edit.Valve.ControlType == TControlType::FCV) {
    ThePipe.FlowUncompressed_m3s = Edit.Valve.FlowControl_m3s;
    ThePipe.Velocity_ms = CalcVelocity_ms(Edit.Valve.FlowControl_m3s, ThePipe.InnerDiameter_m, 1);
  }
  ThePipe.FlowControlPositionPercentageAlongPipe = Edit.PositionPercentageAlongPipe;
  if (!hadValve) ThePipe.FlowControlUseInCalc = true;
  ThePipe.FlowControlCount = 1;
}

TPipeSizeEdit PipeSizeOf(const TPipe& ThePipe) {
  TPipeSizeEdit size;
  size.InnerDiameter_m = ThePipe.InnerDiameter_m;
  size.InnerRoughness_m = ThePipe.InnerRoughness_m;
  size.Material = ThePipe.Material;
  size.ScheduleClass = ThePipe.ScheduleClass;
  size.NominalDiameterMetric = ThePipe.NominalDiameterMetric;
  size.NominalDiameterMetricString = ThePipe.NominalDiameterMetricString;
  size.NominalDiameterImperialString = ThePipe.NominalDiameterImperialString;
  size.OuterDiameter_m = ThePipe.OuterDiameter_m;
  size.WallThickness_m = ThePipe.WallThickness_m;
  size.WeightPerMetre_kg = ThePipe.WeightPerMetre_kg;
  size.PipeDataFilename = ThePipe.PipeDataFilename;
  return size;
}

void ApplyPipeSizeEdit(TPipe& ThePipe, const TPipeSizeEdit& Edit) {
  ThePipe.InnerDiameter_m = Edit.InnerDiameter_m;
  ThePipe.InnerRoughness_m = Edit.InnerRoughness_m;
  ThePipe.Material = Edit.Material;
  ThePipe.ScheduleClass = Edit.ScheduleClass;
  ThePipe.NominalDiameterMetric = Edit.NominalDiameterMetric;
  ThePipe.NominalDiameterMetricString = Edit.NominalDiameterMetricString;
  ThePipe.NominalDiameterImperialString = Edit.NominalDiameterImperialString;
  ThePipe.OuterDiameter_m = Edit.OuterDiameter_m;
  ThePipe.WallThickness_m = Edit.WallThickness_m;
  ThePipe.WeightPerMetre_kg = Edit.WeightPerMetre_kg;
  ThePipe.PipeDataFilename = Edit.PipeDataFilename;
}

TDemandsEdit DemandsOf(const TNode& TheNode) {
  TDemandsEdit demands;
  demands.Kind = TheNode.JointDemandUseFlowType;
  demands.Supply_m3s = TheNode.JointSupply_m3s;
  demands.Supply_kgs = TheNode.JointSupply_kgs;
  demands.Supply_SCMH = TheNode.JointSupply_SCMH;
  demands.Discharge_m3s = TheNode.JointDischarge_m3s;
  demands.Discharge_kgs = TheNode.JointDischarge_kgs;
  demands.Discharge_SCMH = TheNode.JointDischarge_SCMH;
  return demands;
}

void ApplyDemandsEdit(TNode& TheNode, const TDemandsEdit& Edit) {
  TheNode.JointDemandUseFlowType = Edit.Kind;
  TheNode.JointSupply_m3s = Edit.Supply_m3s;
  TheNode.JointSupply_kgs = Edit.Supply_kgs;
  TheNode.JointSupply_SCMH = Edit.Supply_SCMH;
  TheNode.JointDischarge_m3s = Edit.Discharge_m3s;
  TheNode.JointDischarge_kgs = Edit.Discharge_kgs;
  TheNode.JointDischarge_SCMH = Edit.Discharge_SCMH;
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
