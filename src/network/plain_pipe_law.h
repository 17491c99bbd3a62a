#pragma once

// The head loss of a plain liquid pipe (pipe friction and fittings, no pump,
// component or valve) as a function of its volume flow, worked out exactly
// as the pipe's results and the solution verification work it out, with a
// monotone envelope of it and bracketed inverses of that envelope. A pipe
// may also carry a component whose loss rises with the flow from nothing at
// no flow (OfPipeWithRisingComponent); its loss is added as the verification
// adds it.
//
// The loss L(q) is odd in q. On each band of the friction factor (laminar up
// to Re 2300, the critical band up to Re 3500, Colebrook-White above) it
// rises with the flow, but at both band edges it falls: the friction factor
// drops from 64/2300 to 800/30000 at Re 2300 and from 2000/30000 to the
// Colebrook-White value at Re 3500. The envelope M adds each of those drops
// to the loss beyond its edge,
//   M(q) = L(q) + DropA [q > Qa] + DropB [q > Qb]   (q >= 0, odd beyond),
// which is continuous, rises with the flow, and lies within DropA + DropB
// above L. (The loss is 0 while the velocity is at most 1e-10 m/s and jumps
// to a guard value above 1e30 m/s; both steps go up and need no envelope.)

#include <memory>
#include <optional>
#include <utility>

namespace corvane {

class TPipe;
class TFluid;
class TComponentPressure;

class TPlainPipeLaw {
 public:
  TPlainPipeLaw(const TPipe& Pipe, const TFluid& Fluid);
  TPlainPipeLaw(double Length_m, double Diameter_m, double Roughness_m, double FittingsK, double Density_kg_m3,
                double Viscosity_cP);
  // The law of a liquid pipe with its component in use, when the component's
  // loss rises with the flow and is nothing at no flow: a Cv, Kv or sprinkler
  // K, an orifice not sized for a flow, or a loss curve through no loss at
  // no flow whose flows and losses never fall. Without a component the
  // plain law. nullopt for any other component (a fixed loss, a curve that
  // falls or starts above nothing, an orifice sized for a flow).
  static std::optional<TPlainPipeLaw> OfPipeWithRisingComponent(const TPipe& Pipe, const TFluid& Fluid);

  // The loss in bar at a volume flow: friction and fittings in metres of the
  // fluid as TPipe::CalcPipeInfo works them out for a liquid, converted to
  // bar as the verification converts them.
  double Loss_bar(double Flow_m3s) const;
  // The envelope M in bar.
  double Envelope_bar(double Flow_m3s) const;
  // The largest flows of the laminar band and of the critical band.
  double LaminarEdge_m3s() const { return qa_; }
  double CriticalEdge_m3s() const { return qb_; }
  // The falls of the loss at the two band edges (0 where it does not fall).
  double DropA_bar() const { return dropA_; }
  double DropB_bar() const { return dropB_; }

  // The flow at which the envelope reaches Head_bar: the supremum of the
  // flows q with M(q) <= Head_bar, bracketed as (low, high) with
  // M(low) <= Head_bar < M(high), to a relative width of about RelativeWidth.
  std::pair<double, double> FlowAtHead(double Head_bar, double RelativeWidth) const;
  // A flow at least the supremum above, whatever the rounding of the loss
  // inside each band (taken from a narrow bracket with a relative margin).
  double FlowAtHeadUpperBound(double Head_bar) const;
  // The slope dM/dq at a flow, from M within the flow's own band.
  double EnvelopeSlope(double Flow_m3s) const;

 private:
  void FindBandEdges();
  double LossMagnitude_bar(double Flow_m3s) const;
  double EnvelopeMagnitude_bar(double Flow_m3s) const;
  // (low, high) around the flow q >= 0 where M crosses Target_bar > 0:
  // strict true gives M(low) <= target < M(high), false M(low) < target <= M(high).
  std::pair<double, double> Crossing(double Target_bar, bool Strict, double RelativeWidth) const;

  double length_m_, diameter_m_, roughness_m_, fittingsK_, density_, viscosity_cP_;
  // A copy of the pipe's component, when its loss is added (its loss
  // routine keeps the last values it worked out).
  std::shared_ptr<TComponentPressure> component_;
  double qa_ = 0, qb_ = 0;
  double lossA_ = 0, lossB_ = 0;
  double dropA_ = 0, dropB_ = 0;
};

}  // namespace corvane
