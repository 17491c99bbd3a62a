#pragma once

// Readings of a curve pump at a trial speed and impeller diameter taken
// without UpdateRunningDataForSpeedAndImpellerDiameter2, for the duty-point
// search of the pump library: each is the very number the update would
// leave, worked out from the base points alone.

#include "items/pump.h"

namespace corvane {

// The head at Flow_m3s on the running head curve that
// UpdateRunningDataForSpeedAndImpellerDiameter2 at this speed and diameter
// would fit: only the running flows are worked out, and of the head curve
// the one segment read at the flow, into Scratch. Where the update takes the
// base impeller, its first step, the copy of the base points over the
// running ones, is taken here too (the running curves are left as they are).
// False (nothing found or changed) where the update would keep the running
// points it has or fit no head curve; the caller then runs the update.
bool TrialRunningHead(TPump& ThePump, int TheSpeed_rpm, double TheImpellerDiameter_m, double Flow_m3s,
                      double FluidDensity_kgs_m3, TPumpCurve& Scratch, double& Head_mHd);

// The flow of the last running point and the minimum-flow line (both m3/s)
// that UpdateRunningDataForSpeedAndImpellerDiameter2 at this speed and
// diameter would leave; false where TrialRunningHead is.
bool TrialRunningFlowLimits(const TPump& ThePump, int TheSpeed_rpm, double TheImpellerDiameter_m,
                            double FluidDensity_kgs_m3, double& LastFlow_m3s, double& MinFlowLine_m3s);

// The running efficiency curve (percent over kg/s) that
// UpdateRunningDataForSpeedAndImpellerDiameter2 at this speed and diameter
// would fit, into Efficiency: only the steps the efficiencies depend on are
// taken, on the pump itself, which is left part way and must have the update
// run before anything else reads it. False (nothing changed) where
// TrialRunningHead is.
bool TrialRunningEfficiency(TPump& ThePump, int TheSpeed_rpm, double TheImpellerDiameter_m, double FluidDensity_kgs_m3,
                            TPumpCurve& Efficiency);

// True where UpdateRunningDataForSpeedAndImpellerDiameter2 at this speed and
// diameter leaves running data that TrialRunningHead can read ahead of it:
// once the base flows are those of the density, that update then replaces
// all an earlier update left but the running point count and head storage
// flags, which the trial readings keep as the update would.
bool TrialRunningDataFromBasePoints(const TPump& ThePump, int TheSpeed_rpm, double TheImpellerDiameter_m);

// True when every base point's flow in kg/s is its flow in m3/s at this
// density, as calcPumpCurves leaves it: an update at this density then reads
// nothing of the pump that an earlier update changed but the running point
// count and head storage flags.
bool BaseDataFlowsAtDensity(const TPump& ThePump, double FluidDensity_kgs_m3);

// The minimum-flow line (kg/s) at an impeller diameter and a last running
// flow (TPump::GetMinFlowLine_kgs at the pump's own).
double MinFlowLineAt_kgs(const TPump& ThePump, double TheImpellerDiameter_m, double LastFlow_kgs);

}  // namespace corvane
