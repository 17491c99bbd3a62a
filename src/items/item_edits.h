#pragma once

// What an item dialog hands back when it is accepted: the edited copy of the
// item, with what the dialog decided about its place on the pipe, or the
// request to take the item off. The dialogs edit copies and never write a
// pipe or a node; the edits go onto the pipe or node here, by the rules of an
// item's count, its use in the calculation and its place along the pipe.
// The main window's document applies them to the network's items, the
// configuration dialog to its copy of the default pipe.

#include <cstdint>
#include <string>

#include "engineering/fitting_set.h"
#include "engineering/fluid.h"
#include "items/component_pressure.h"
#include "items/flow_control.h"
#include "items/node.h"
#include "items/pipe.h"
#include "items/pump.h"

namespace corvane {

// The pump dialog's save, or its delete.
struct TPumpEdit {
  // The pump as saved; its curves are worked out for FluidDensity_kgs_m3 (the
  // density of the pipe's fluid the dialog showed it for) once it is on the
  // pipe.
  TPump Pump;
  double FluidDensity_kgs_m3 = 0;
  // The pump stands at the start of the pipe, at this elevation.
  double PumpElevation_m = 0;
  // The pump taken off the pipe instead (only for a pipe that has one).
  bool Delete = false;
};

// A pump saved onto a pipe that had none starts cleared and used in the
// calculation; it stands at the pipe's start. A delete takes the pump off.
void ApplyPumpEdit(TPipe& ThePipe, const TPumpEdit& Edit);

// The component dialog's OK or delete, or its Cancel where the opening moved
// an orifice to the pipe's end (the move stands whatever the user chooses).
struct TComponentEdit {
  enum class TOutcome : std::uint8_t { Saved, Deleted, Moved };
  TOutcome Outcome = TOutcome::Saved;
  // The component saved (Saved only).
  TComponentPressure Component;
  // Where the component stands, in percent of the pipe's length.
  double PositionPercentageAlongPipe = 0;
};

// A component put on a pipe that had none is used in the calculation. A
// delete takes it off; a move only places it.
void ApplyComponentEdit(TPipe& ThePipe, const TComponentEdit& Edit);

// The control valve dialog's OK, or its delete.
struct TControlValveEdit {
  TFlowControl Valve;
  // Where the valve stands, in percent of the pipe's length.
  double PositionPercentageAlongPipe = 0;
  bool Delete = false;
};

// A valve put on a pipe that had none is used in the calculation; a flow
// control valve's set flow is the pipe's flow (and gives its velocity) until
// a solve says otherwise. A delete clears the valve off the pipe.
void ApplyControlValveEdit(TPipe& ThePipe, const TControlValveEdit& Edit);

// The pipe size manager's Save Pipe: the size and material the pipe takes.
struct TPipeSizeEdit {
  double InnerDiameter_m = 0;
  double InnerRoughness_m = 0;
  std::string Material;
  std::string ScheduleClass;
  std::int32_t NominalDiameterMetric = 0;
  std::string NominalDiameterMetricString;
  std::string NominalDiameterImperialString;
  double OuterDiameter_m = 0;
  double WallThickness_m = 0;
  double WeightPerMetre_kg = 0;
  std::string PipeDataFilename;
};

// The size and material of a pipe as they stand.
TPipeSizeEdit PipeSizeOf(const TPipe& ThePipe);
void ApplyPipeSizeEdit(TPipe& ThePipe, const TPipeSizeEdit& Edit);

// The demand dialog's OK: the kind the demands are held in and both demands
// in all three kinds.
struct TDemandsEdit {
  TFlowType Kind = TFlowType::VolumeFlow;
  double Supply_m3s = 0;
  double Supply_kgs = 0;
  double Supply_SCMH = 0;
  double Discharge_m3s = 0;
  double Discharge_kgs = 0;
  double Discharge_SCMH = 0;
};

// The demands of a node as they stand.
TDemandsEdit DemandsOf(const TNode& TheNode);
// A demand left unset has its marker back at its own place beside the node.
void ApplyDemandsEdit(TNode& TheNode, const TDemandsEdit& Edit);

}  // namespace corvane
