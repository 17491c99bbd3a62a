// A proof, run while a slow linear-theory stage is still iterating, that a
// BPV must close: then the network has no solution that the solve could
// accept, and the solve stops at once with that reason instead of running
// its iterations out first.
//
// What an accepted solution must satisfy. During a solve the inlet node S of
// a BPV is held at the valve's setting, and the valve's stand-in pipe carries
// on what S's own pipes bring it (the continuity row of the stand-in's joint
// balances S's pipes). A solution of the Newton method ends solved and valid
// only when
//  - that stand-in flow is at least 0 (else the reverse-flow check refuses
//    it: "The pressure upstream of the BPV ... would Fully Close");
//  - every continuity row is within MinFlowTermsAccuracy_kgs (the Newton
//    accuracy test, which every path to a solution passes);
//  - every open pipe's loss is within NodeBalancingToleranceFinal_bar of the
//    difference of its end pressures (the verification).
//
// The zone of S. The joints reached from S along open pipes without passing
// a tank or an end pressure, which during a solve include the outlets of
// PRVs and the inlets of other BPVs, all held at fixed pressures; a proof is
// tried only when every pipe at the zone's joints is a plain liquid pipe of
// one fluid (friction and fittings, no pump, component, valve, stand-in or
// prevent-backflow mark), so that nothing but those fixed pressures and the
// joints' own demands drives the zone. Write phi for the pressure plus the
// elevation head at a node (bar), d for a joint's demand (m³/s, discharge
// less supply; S's is its stand-in joint's), L for a pipe's loss law and M
// for the rising envelope of L (TPlainPipeLaw), which lies within the
// pipe's two band drops above L.
//
// An accepted solution B is then, within the zone, an exact solution of a
// network of rising laws M with a pump e in every pipe, |e| <= the node
// balance tolerance + the pipe's band drops, and demands w with w >= d less
// the flow tolerance at every joint, S included (its stand-in flow is at
// least 0). For networks of rising laws with fixed boundary pressures,
//  (a) lowering demands does not lower any phi (comparison principle), and
//  (b) a pump of head e moves no phi by more than |e|: the linearised
//      network moves by g e G (1_b - 1_a), G the Green's function of the
//      weighted Laplacian with the fixed nodes held, whose largest and
//      smallest values are at b and a; G_bb - G_ab >= 0 >= G_ab - G_aa, and
//      their difference is the effective resistance between a and b, at most
//      1/g since the pipe itself joins them. Integrate over e.
// So phi_S(B) <= phi_S(X) + sum |e|, X the network of laws M, no pumps and
// demands d less the flow tolerance. And phi_S(X) <= phi~_S for any phi~
// under which every joint would receive less than that demand: at a joint
// where phi(X) - phi~ is largest and positive, every pipe brings X at most
// what it brings under phi~ (the fixed nodes are the same in both), so X
// would receive less than its demand. phi~ comes from Newton's method on the
// nodal equations of the zone, and is checked with upper bounds of the
// envelopes' inverses.
//
// Hence if phi~_S + sum over the zone's pipes of (node tolerance + band
// drops) is below the setting's phi at S, no solution with flow through the
// BPV passes both the Newton accuracy test and the verification: the solve
// cannot end solved with a valid solution however long it iterates (nor
// could any solution it found be shown as a valid one), and stopping changes
// the outcome of no network that it solves.
//
// Assumed of the computed loss: within each band it rises with the flow to
// within a relative 1e-9 of the flow (the friction factor settles to a
// Colebrook-White residual of 1e-10), and the flows of a valid solution stay
// below the velocity guard of 1e30 m/s (above it the loss shown is 1e24 m of
// fluid, which no end pressures balance).

// A second proof, tried once a liquid solve has failed: that a pipe with a
// fixed-loss component can carry no flow that balances the system. The
// solve's equations take the component's fixed loss F in the direction of
// the flow, and at no flow as a loss from the pipe's start to its end, so
// the pipe's loss is at least F for any flow from start (a) to end (b),
// exactly F at none, and at most -F for any flow from end to start; the
// loss steps by 2F at no flow, and a system that gives the pipe a pressure
// difference between -F and F has no solution.
//
// Let R be the rest of the network, the zone of the joints reached from a
// and b along open pipes without passing a fixed node: plain liquid pipes of
// the pipe's fluid whose components, if any, lose more with more flow and
// nothing at none (TPlainPipeLaw::OfPipeWithRisingComponent). A solution
// with a flow q from a to b is, within R, a network of the envelopes M with
// a pump e in every pipe (|e| <= the node tolerance + the band drops), the
// joints' demands w within the flow tolerance of d, and q drawn off at a and
// put in at b. Then, with h = phi_a - phi_b,
//  - h does not rise with q: for two such networks with the same pumps and
//    demands, the sum over R's pipes of (flow2 - flow1)(head2 - head1),
//    which the rising laws keep at 0 or above, equals -(q2 - q1)(h2 - h1);
//  - the pumps move each phi by at most the sum of |e| (as above), so h by
//    at most twice that;
//  - phi_a <= its upper bound and phi_b >= its lower bound of the networks
//    of R without the pipe's flow whose joints take their demands within the
//    flow tolerance (BoundZonePressures, by the comparison principle).
// So with q >= 0, h <= upper_a - lower_b + 2 sum |e|, and with q < 0,
// h >= lower_a - upper_b - 2 sum |e|. The pipe balances its end pressures
// within the node tolerance, so where the first bound (and that tolerance)
// is below F and the second above -F, no flow rate balances the system:
// not one the solve could accept, and none at all.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/sparse_solver.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"
#include "network/plain_pipe_law.h"
#include "network/pressure_difference.h"

namespace corvane {

namespace {

// Newton's method on the zone's nodal equations.
constexpr int kNodalIterations = 60;
constexpr int kLineSearchHalvings = 30;
// The zone's joints are asked to take this many flow tolerances less than
// their demands, to within a quarter of one, and are checked to take at
// least two less.
constexpr double kTargetTolerances = 4;
constexpr double kCheckedTolerances = 2;
// Per pipe, besides the node tolerance and the band drops: the rounding of
// the pressures, elevation heads and losses that the verification compares
// (a few units in the last place of values of tens of bar) and of the loss
// inside a band, bar.
constexpr double kRoundingPerPipe_bar = 1e-8;
// The most decimals the flow at a step of a pipe's friction factor is shown with.
constexpr int kFlowStepDecimalsMost = 10;

struct TZonePipe {
  std::int32_t PipeId = 0;
  // Each end: a zone joint (its index) or a fixed node (-1, its phi).
  int From = -1;
  int To = -1;
  double FromFixed_bar = 0;
  double ToFixed_bar = 0;
  TPlainPipeLaw Law;
};

struct TZone {
  std::vector<std::int32_t> Joints;  // node ids; Joints[0] is the BPV's inlet
  std::vector<double> Demand_m3s;
  std::vector<TZonePipe> Pipes;
  double InletSetting_bar = 0;  // phi at the inlet at the valve's setting
  double InletElevation_bar = 0;
};

// The zone's nodal equations: g_n = (inflow to joint n) - target_n.
class TZoneEquations {
 public:
  TZoneEquations(const TZone& zone, std::vector<double> target) : zone_(zone), target_(std::move(target)) {}

  // The inflow of every joint at phi, with the flows from the envelopes'
  // inverses (a point of each narrow bracket); false when one is not finite.
  bool Residuals(const std::vector<double>& phi, std::vector<double>& g) const {
    g.assign(zone_.Joints.size(), 0.0);
    for (std::size_t n = 0; n < g.size(); ++n) g[n] = -target_[n];
    for (const TZonePipe& p : zone_.Pipes) {
      const auto [low, high] = p.Law.FlowAtHead(Head(p, phi), 1e-13);
      const double q = low + (high - low) / 2;
      if (!std::isfinite(q)) return false;
      if (p.To >= 0) g[static_cast<std::size_t>(p.To)] += q;
      if (p.From >= 0) g[static_cast<std::size_t>(p.From)] -= q;
    }
    return true;
  }

  // Newton's step for g + J step = 0; false when the solver refuses.
  bool Step(const std::vector<double>& phi, const std::vector<double>& g, std::vector<double>& step) const {
    const auto n = static_cast<std::int32_t>(zone_.Joints.size());
    std::vector<std::unordered_map<std::int32_t, double>> rows(static_cast<std::size_t>(n));
    for (const TZonePipe& p : zone_.Pipes) {
      const auto [low, high] = p.Law.FlowAtHead(Head(p, phi), 1e-10);
      const double slope = p.Law.EnvelopeSlope(low + (high - low) / 2);
      // dq/dhead; a pipe where the loss does not yet rise (no flow to speak
      // of) joins its ends as a very short pipe would.
      const double conductance = slope > 0 && std::isfinite(slope) ? 1 / slope : 1e12;
      // q = Minv(phi_from - phi_to): into To, out of From.
      const auto add = [&](int row, int col, double value) {
        if (row >= 0 && col >= 0) rows[static_cast<std::size_t>(row)][col] += value;
      };
      add(p.To, p.From, conductance);
      add(p.To, p.To, -conductance);
      add(p.From, p.From, -conductance);
      add(p.From, p.To, conductance);
    }
    TSparSolv solver;
    struct TRelease {
      TSparSolv& s;
      ~TRelease() { s.ReleaseStruc(); }
    } release{solver};
    if (!solver.InitStruc(n)) return false;
    for (std::int32_t r = 0; r < n; ++r) {
      std::vector<std::pair<std::int32_t, double>> entries(rows[static_cast<std::size_t>(r)].begin(),
                                                           rows[static_cast<std::size_t>(r)].end());
      std::sort(entries.begin(), entries.end());
      for (const auto& [c, value] : entries) {
        if (!solver.AddLHS(r + 1, c + 1, value)) return false;
      }
      if (!solver.AddRHS(r + 1, -g[static_cast<std::size_t>(r)])) return false;
    }
    if (!solver.SolveStruc()) return false;
    step.assign(static_cast<std::size_t>(n), 0.0);
    for (std::int32_t r = 0; r < n; ++r) {
      if (!solver.GetAnswer(r + 1, step[static_cast<std::size_t>(r)])) return false;
    }
    return true;
  }

  // The most each joint can receive at phi, each pipe's flow an upper bound
  // of its envelope's inverse at its end's head.
  std::vector<double> InflowUpperBounds(const std::vector<double>& phi) const {
    std::vector<double> inflow(zone_.Joints.size(), 0.0);
    for (const TZonePipe& p : zone_.Pipes) {
      const double head = Head(p, phi);
      if (p.To >= 0) inflow[static_cast<std::size_t>(p.To)] += p.Law.FlowAtHeadUpperBound(head);
      if (p.From >= 0) inflow[static_cast<std::size_t>(p.From)] += p.Law.FlowAtHeadUpperBound(-head);
    }
    return inflow;
  }

  // The least each joint can receive at phi: the envelopes are odd, so a
  // pipe brings at least minus the most it could take away.
  std::vector<double> InflowLowerBounds(const std::vector<double>& phi) const {
    std::vector<double> inflow(zone_.Joints.size(), 0.0);
    for (const TZonePipe& p : zone_.Pipes) {
      const double head = Head(p, phi);
      if (p.To >= 0) inflow[static_cast<std::size_t>(p.To)] -= p.Law.FlowAtHeadUpperBound(-head);
      if (p.From >= 0) inflow[static_cast<std::size_t>(p.From)] -= p.Law.FlowAtHeadUpperBound(head);
    }
    return inflow;
  }

 private:
  static double Head(const TZonePipe& p, const std::vector<double>& phi) {
    const double from = p.From >= 0 ? phi[static_cast<std::size_t>(p.From)] : p.FromFixed_bar;
    const double to = p.To >= 0 ? phi[static_cast<std::size_t>(p.To)] : p.ToFixed_bar;
    return from - to;
  }
  const TZone& zone_;
  std::vector<double> target_;
};

double Norm(const std::vector<double>& g) {
  double sum = 0;
  for (const double v : g) sum += v * v;
  return std::sqrt(sum);
}

double LargestMagnitude(const std::vector<double>& g) {
  double largest = 0;
  for (const double v : g) largest = std::fmax(largest, std::fabs(v));
  return largest;
}

// Newton's method with a line search on the zone's nodal equations from phi,
// until every joint receives its target to within a quarter of the flow
// tolerance; false when that is not reached.
bool SolveNodalEquations(const TZoneEquations& equations, std::vector<double>& phi, double flowTolerance_m3s) {
  std::vector<double> g;
  if (!equations.Residuals(phi, g)) return false;
  bool converged = false;
  for (int iteration = 0; iteration < kNodalIterations && !converged; ++iteration) {
    if (LargestMagnitude(g) <= 0.25 * flowTolerance_m3s) {
      converged = true;
      break;
    }
    std::vector<double> step;
    if (!equations.Step(phi, g, step)) break;
    const double size = Norm(g);
    bool advanced = false;
    double lambda = 1;
    for (int halving = 0; halving < kLineSearchHalvings && !advanced; ++halving, lambda /= 2) {
      std::vector<double> trial(phi);
      for (std::size_t n = 0; n < trial.size(); ++n) trial[n] += lambda * step[n];
      std::vector<double> trialG;
      if (equations.Residuals(trial, trialG) && Norm(trialG) < (1 - 1e-4 * lambda) * size) {
        phi = std::move(trial);
        g = std::move(trialG);
        advanced = true;
      }
    }
    if (!advanced) break;
  }
  return converged || LargestMagnitude(g) <= 0.25 * flowTolerance_m3s;
}

// Bounds of the pressures (phi) of the zone's joints in every network of the
// zone's envelopes whose joints take their demands to within the flow
// tolerance. Upper: phi~ by Newton's method from the highest fixed phi with
// every joint taking kTargetTolerances flow tolerances less than its demand,
// checked to receive at most kCheckedTolerances less with upper bounds of
// every inflow; then every such network lies below phi~ (a joint where it
// lay furthest above would receive less than it takes). Lower: the same
// from the lowest fixed phi with the tolerances added, checked with lower
// bounds of every inflow. False when Newton's method or the check fails.
bool BoundZonePressures(const TZone& zone, double flowTolerance_m3s, bool upper, std::vector<double>& phi) {
  std::vector<double> target(zone.Demand_m3s);
  for (double& t : target) {
    if (upper) {
      t -= kTargetTolerances * flowTolerance_m3s;
    } else {
      t += kTargetTolerances * flowTolerance_m3s;
    }
  }
  const TZoneEquations equations(zone, target);
  double start = upper ? -1e300 : 1e300;
  const auto offer = [&](double fixed) { start = upper ? std::fmax(start, fixed) : std::fmin(start, fixed); };
  for (const TZonePipe& p : zone.Pipes) {
    if (p.From < 0) offer(p.FromFixed_bar);
    if (p.To < 0) offer(p.ToFixed_bar);
  }
  phi.assign(zone.Joints.size(), start);
  if (!SolveNodalEquations(equations, phi, flowTolerance_m3s)) return false;
  const std::vector<double> inflow = upper ? equations.InflowUpperBounds(phi) : equations.InflowLowerBounds(phi);
  for (std::size_t n = 0; n < inflow.size(); ++n) {
    const bool holds = upper ? inflow[n] <= zone.Demand_m3s[n] - kCheckedTolerances * flowTolerance_m3s
                             : inflow[n] >= zone.Demand_m3s[n] + kCheckedTolerances * flowTolerance_m3s;
    if (!holds) return false;
  }
  return true;
}

// A node's elevation as a pressure of the fluid (bar).
double ElevationHead_bar(const TNode& node, double atmosphere, double density) {
  return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, node.Elevation_m, atmosphere, density);
}

// A fixed node's phi as the write-back of a solve sets its pressure.
double FixedPhi_bar(const TNode& node, double atmosphere, double density) {
  return node.Surface_Pressure_Bar_g +
         ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, node.LiquidLevel_m, atmosphere, density) +
         ElevationHead_bar(node, atmosphere, density);
}

// The open links at each node, by their positions.
using TLinksAt = std::unordered_map<std::int32_t, std::vector<int>>;

TLinksAt OpenLinksAtNodes(const TNetwork& network) {
  TLinksAt linksAt;
  for (int k = 1; k <= network.pNodeLinksCount(); ++k) {
    const TNodeLink link = network.GetNodeLink(k);
    linksAt[link.FromNodeId].push_back(k);
    if (link.ToNodeId != link.FromNodeId) linksAt[link.ToNodeId].push_back(k);
  }
  return linksAt;
}

// A proof's zone as it is gathered: the joints reached from its first ones
// along open pipes without passing a fixed node (a tank or an end pressure),
// each pipe with its law. The zone is unusable when a pipe has no law the
// proof can take, a fixed node lies in another fluid zone, or an end is a
// node the zone cannot hold.
class TZoneGathering {
 public:
  // `joins`: whether a joint met may join the zone.
  TZoneGathering(const TNetwork& network, int fluidZone, double atmosphere, double density,
                 std::function<bool(std::int32_t)> joins)
      : network_(network),
        fluidZone_(fluidZone),
        atmosphere_(atmosphere),
        density_(density),
        joins_(std::move(joins)) {}

  TZone Zone;
  bool Usable = true;

  int AddJoint(std::int32_t node) {
    const int end = static_cast<int>(Zone.Joints.size());
    index_[node] = end;
    Zone.Joints.push_back(node);
    return end;
  }

  // One end of a pipe: a zone joint (its index in `end`), or a fixed node
  // (its phi in `fixed`), or a joint that joins the zone here.
  void Place(std::int32_t node, int& end, double& fixed) {
    const auto found = index_.find(node);
    const TNode& n = network_.GetNode(node);
    if (found != index_.end()) {
      end = found->second;
    } else if (n.NodeType == TNodeType::Tank || n.NodeType == TNodeType::EndPressure) {
      if (network_.GetNodeFluidZoneIndex(node) != fluidZone_) Usable = false;
      fixed = FixedPhi_bar(n, atmosphere_, density_);
    } else if (n.NodeType == TNodeType::Joint && joins_(node)) {
      end = AddJoint(node);
    } else {
      Usable = false;
    }
  }

  // Every open link at a zone joint that is not in `taken` joins the zone as
  // a pipe of the law `lawOf` gives it (none: the zone is unusable), its
  // ends placed; joints that join are gathered in turn. `lawOf` takes the
  // pipe's id and the pipe.
  void Gather(const TLinksAt& linksAt, std::unordered_set<int>& taken,
              const std::function<std::optional<TPlainPipeLaw>(std::int32_t, const TPipe&)>& lawOf) {
    for (std::size_t next = 0; next < Zone.Joints.size() && Usable; ++next) {
      const auto at = linksAt.find(Zone.Joints[next]);
      if (at == linksAt.end()) continue;
      for (const int k : at->second) {
        if (!taken.insert(k).second) continue;
        const TNodeLink link = network_.GetNodeLink(k);
        std::optional<TPlainPipeLaw> law = lawOf(link.PipeId, network_.GetPipe(link.PipeId));
        if (!law) {
          Usable = false;
          break;
        }
        TZonePipe zonePipe{link.PipeId, -1, -1, 0, 0, std::move(*law)};
        Place(link.FromNodeId, zonePipe.From, zonePipe.FromFixed_bar);
        Place(link.ToNodeId, zonePipe.To, zonePipe.ToFixed_bar);
        Zone.Pipes.push_back(std::move(zonePipe));
      }
    }
  }

 private:
  const TNetwork& network_;
  int fluidZone_;
  double atmosphere_;
  double density_;
  std::function<bool(std::int32_t)> joins_;
  std::unordered_map<std::int32_t, int> index_;
};

}  // namespace

std::optional<TNetwork::TBpvMustClose> TNetwork::ProveBpvMustClose() const {
  if (ConfigOptions.MethodOfSolution != TMethodOfSolution::LinearTheoryThenNewton) return std::nullopt;
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const double nodeTolerance_bar = ConfigOptions.NodeBalancingToleranceFinal_bar;
  const double flowTolerance_kgs = MatrixEquations.MinFlowTermsAccuracy_kgs;
  if (!(nodeTolerance_bar >= 0) || !(flowTolerance_kgs >= 0)) return std::nullopt;

  // The stand-ins of the solve: no zone may hold one.
  std::unordered_set<std::int32_t> standInPipes;
  std::unordered_set<std::int32_t> standInJoints;
  for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
    standInPipes.insert(NodeLinksFlowControl[e].AddedPipeId);
    standInJoints.insert(NodeLinksFlowControl[e].AddedNodeId);
  }
  const TLinksAt linksAt = OpenLinksAtNodes(*this);

  for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
    const TFlowControlNodeLink& entry = NodeLinksFlowControl[e];
    if (entry.AddedNodeRole != AddedNodeRoleBPV || entry.AddedPipeId <= 0 || entry.AddedNodeId <= 0) continue;
    const std::int32_t inlet = entry.FromNodeId;
    const TPipe& valvePipe = GetPipe(entry.PipeId);
    const TFluid& fluid = ZoneFluid(valvePipe.FluidZoneIndex);
    if (fluid.FluidIsGas || !(fluid.density_kgs_m3 > 0)) continue;
    const double density = fluid.density_kgs_m3;

    // The inlet is held as a tank during the solve: it is the zone's first
    // joint all the same.
    TZoneGathering gathering(*this, valvePipe.FluidZoneIndex, atmosphere, density,
                             [&](std::int32_t node) { return standInJoints.count(node) == 0; });
    gathering.AddJoint(inlet);
    std::unordered_set<int> linksTaken;
    gathering.Gather(linksAt, linksTaken, [&](std::int32_t pipeId, const TPipe& pipe) -> std::optional<TPlainPipeLaw> {
      if (standInPipes.count(pipeId) != 0 || pipe.IsPumpInCalc() || pipe.IsComponentPressureInCalc() ||
          pipe.IsFlowControlInCalc() || pipe.PreventBackflow || pipe.FluidZoneIndex != valvePipe.FluidZoneIndex) {
        return std::nullopt;
      }
      return TPlainPipeLaw(pipe, fluid);
    });
    TZone& zone = gathering.Zone;
    if (!gathering.Usable || zone.Pipes.empty()) continue;
    bool touchesFixed = false;
    for (const TZonePipe& p : zone.Pipes) touchesFixed = touchesFixed || p.From < 0 || p.To < 0;
    if (!touchesFixed) continue;

    // Demands: the inlet's is its stand-in joint's, which copied it.
    for (std::size_t n = 0; n < zone.Joints.size(); ++n) {
      const TNode& node = GetNode(n == 0 ? entry.AddedNodeId : zone.Joints[n]);
      zone.Demand_m3s.push_back(node.JointDischarge_m3s - node.JointSupply_m3s);
    }
    zone.InletElevation_bar = ElevationHead_bar(GetNode(inlet), atmosphere, density);
    zone.InletSetting_bar = FixedPhi_bar(GetNode(inlet), atmosphere, density);

    // phi~, the supersolution of the zone's joints taking their demands less
    // the flow tolerance.
    std::vector<double> phi;
    if (!BoundZonePressures(zone, flowTolerance_kgs / density, true, phi)) continue;

    double bound_bar = phi[0];
    for (const TZonePipe& p : zone.Pipes) {
      bound_bar += nodeTolerance_bar + p.Law.DropA_bar() + p.Law.DropB_bar() + kRoundingPerPipe_bar;
    }
    if (!(bound_bar < zone.InletSetting_bar)) continue;
    return TBpvMustClose{entry.PipeId, bound_bar - zone.InletElevation_bar};
  }
  return std::nullopt;
}

std::optional<TNetwork::TFixedLossNotMet> TNetwork::ProveFixedLossNotMet() const {
  const TMethodOfSolution method = ConfigOptions.MethodOfSolution;
  if (method != TMethodOfSolution::LinearTheoryThenNewton && method != TMethodOfSolution::LinearTheoryOnly) {
    return std::nullopt;
  }
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const double nodeTolerance_bar = ConfigOptions.NodeBalancingToleranceFinal_bar;
  const double flowTolerance_kgs = MatrixEquations.MinFlowTermsAccuracy_kgs;
  if (!(nodeTolerance_bar >= 0) || !(flowTolerance_kgs >= 0)) return std::nullopt;
  const auto isFixedLoss = [](const TPipe& pipe) {
    return pipe.IsComponentPressureInCalc() &&
           pipe.ComponentPressure.Get().PressureType == TPressureType::ComponentPressureFixed;
  };
  bool anyFixedLoss = false;
  for (int k = 1; k <= NodeLinksCount && !anyFixedLoss; ++k) anyFixedLoss = isFixedLoss(GetPipe(NodeLinks[k].PipeId));
  if (!anyFixedLoss) return std::nullopt;
  const TLinksAt linksAt = OpenLinksAtNodes(*this);
  const auto plainOfZone = [](const TPipe& pipe, int zone) {
    return !pipe.IsPumpInCalc() && !pipe.IsFlowControlInCalc() && !pipe.PreventBackflow && pipe.FluidZoneIndex == zone;
  };

  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TNodeLink& fixedLink = NodeLinks[k];
    const TPipe& fixedPipe = GetPipe(fixedLink.PipeId);
    const int zoneIndex = fixedPipe.FluidZoneIndex;
    if (!isFixedLoss(fixedPipe) || !plainOfZone(fixedPipe, zoneIndex)) continue;
    const TFluid& fluid = ZoneFluid(zoneIndex);
    const double density = fluid.density_kgs_m3;
    if (fluid.FluidIsGas || !(density > 0)) continue;
    TComponentPressure component;
    component.CopyComponentPressure(fixedPipe.ComponentPressure.Get());
    const double fixedLoss_bar = component.calcLoss_Bar(0, density, fixedPipe.InnerDiameter_m);
    if (!(fixedLoss_bar > 0) || !std::isfinite(fixedLoss_bar)) continue;

    // The zone of R: each end a zone joint (its index) or a fixed node.
    TZoneGathering gathering(*this, zoneIndex, atmosphere, density, [](std::int32_t) { return true; });
    int a = -1;
    int b = -1;
    double aFixed_bar = 0;
    double bFixed_bar = 0;
    gathering.Place(fixedLink.FromNodeId, a, aFixed_bar);
    gathering.Place(fixedLink.ToNodeId, b, bFixed_bar);
    std::unordered_set<int> linksTaken{k};
    gathering.Gather(linksAt, linksTaken, [&](std::int32_t, const TPipe& pipe) -> std::optional<TPlainPipeLaw> {
      if (!plainOfZone(pipe, zoneIndex)) return std::nullopt;
      return TPlainPipeLaw::OfPipeWithRisingComponent(pipe, fluid);
    });
    TZone& zone = gathering.Zone;
    if (!gathering.Usable) continue;
    for (const std::int32_t id : zone.Joints) {
      const TNode& node = GetNode(id);
      zone.Demand_m3s.push_back(node.JointDischarge_m3s - node.JointSupply_m3s);
    }

    std::vector<double> upper;
    std::vector<double> lower;
    if (!zone.Joints.empty()) {
      const double flowTolerance_m3s = flowTolerance_kgs / density;
      if (!BoundZonePressures(zone, flowTolerance_m3s, true, upper)) continue;
      if (!BoundZonePressures(zone, flowTolerance_m3s, false, lower)) continue;
    }
    // The pipe's own balance, then twice the pumps of R's pipes.
    double slack_bar = nodeTolerance_bar + kRoundingPerPipe_bar;
    for (const TZonePipe& p : zone.Pipes) {
      slack_bar += 2 * (nodeTolerance_bar + p.Law.DropA_bar() + p.Law.DropB_bar() + kRoundingPerPipe_bar);
    }
    const auto at = [](int end, const std::vector<double>& bound, double fixed) {
      return end >= 0 ? bound[static_cast<std::size_t>(end)] : fixed;
    };
    const double forward_bar = at(a, upper, aFixed_bar) - at(b, lower, bFixed_bar) + slack_bar;
    const double backward_bar = at(a, lower, aFixed_bar) - at(b, upper, bFixed_bar) - slack_bar;
    if (!(forward_bar < fixedLoss_bar) || !(backward_bar > -fixedLoss_bar)) continue;
    return TFixedLossNotMet{fixedLink.PipeId, fixedLoss_bar, std::fmax(forward_bar, -backward_bar)};
  }
  return std::nullopt;
}

void TNetwork::LogFixedLossNotMet(ILogSink& Log, const TFixedLossNotMet& NotMet) const {
  const TPipe& pipe = GetPipe(NotMet.PipeId);
  const std::string& name = pipe.ComponentPressure.Get().Name;
  const double density = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
  const TUnit unit = ConfigOptions.UnitOfPressureLoss;
  const TPressureDifference fixedLoss = PressureDifferenceInUnit(NotMet.FixedLoss_bar, unit, density);
  const TPressureDifference across = PressureDifferenceInUnit(NotMet.AcrossMost_bar, unit, density);
  const std::string fixedValue = FormatValue(4, fixedLoss.Value);
  const std::string fixedUnit = " " + GetUnitDisplayNameNoSuffix(fixedLoss.Unit);
  Log.Add(" ");
  Log.Add(">>> PROBLEM:");
  Log.Add("Pipe " + std::to_string(NotMet.PipeId) + ", " + pipe.Name + ": the fixed loss of " +
          (name.empty() ? std::string("its component") : name) + " (" + fixedValue + fixedUnit + ") cannot be met.");
  Log.Add(
      "The solve takes the fixed loss against the flow in either direction, and at no flow as a loss from the "
      "pipe's start to its end: the pipe's loss steps from -" +
      fixedValue + " to " + fixedValue + fixedUnit + " at no flow.");
  Log.Add("The rest of the system puts at most " + FormatValue(4, across.Value) + " " +
          GetUnitDisplayNameNoSuffix(across.Unit) +
          " across the pipe whatever flows in it, so no flow rate in the pipe balances the system.");
  Log.Add(
      "Remove the component or lower its fixed loss, or change the pressures that drive the flow through the "
      "pipe.");
}

void TNetwork::LogFrictionStepsNotMet(ILogSink& Log) const {
  const TConfigOptions& options = ConfigOptions;
  const auto sizeText = [](TUnit unit, double value_m) {
    return ConvertUnitToStr(unt_m, unit, GetUnitPostDecimalPlaces(unit), value_m) + " " + GetUnitDisplayName(unit);
  };
  for (const std::int32_t pipeId : FrictionStepPipeIds) {
    if (!PipeSet.IsPipeUsed(pipeId)) continue;
    const TPipe& pipe = GetPipe(pipeId);
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    const double density = fluid.density_kgs_m3;
    const double diameter = pipe.InnerDiameter_m;
    if (!(density > 0) || !(fluid.centipoise > 0) || !(diameter > 0)) continue;
    const TCriticalBandTopStep step = CriticalBandTopStep(diameter, pipe.InnerRoughness_m);
    // Re = V D ρ 1000 / μ (μ in cP) at the top of the band.
    const double velocity_ms = kCriticalBandTopReynolds * fluid.centipoise / (diameter * 1000 * density);
    const double flow_m3s = CalcFlowFromVelocity_m3s(velocity_ms, diameter, 1.0);
    const auto lossAt = [&](double frictionFactor) {
      const double loss_m = CalcFrictionLoss_mHd_Fluid(frictionFactor, pipe.Length_m, diameter, velocity_ms);
      const double loss_bar = ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, loss_m, 0, density);
      return PressureDifferenceInUnit(loss_bar, options.UnitOfPressureLoss, density);
    };
    const TPressureDifference below = lossAt(step.Band);
    const TPressureDifference above = lossAt(step.Turbulent);
    const TUnit flowUnit = options.UnitOfFlow;
    // A flow this small shows in the unit's decimals as a digit or none: it
    // is shown to four significant digits at least.
    const double shown = ConvertFlowUnit(unt_m3_sec, flowUnit, flow_m3s, density, fluid.pressure_bar_g, fluid.degrees_K,
                                         options.Atmosphere_bar_a, options.GasFlowTemperaturePressureModel);
    int decimals = GetUnitPostDecimalPlaces(flowUnit);
    if (shown > 0 && std::isfinite(shown)) {
      decimals = std::clamp(3 - static_cast<int>(std::floor(std::log10(shown))), decimals, kFlowStepDecimalsMost);
    }
    const std::string flowText = FormatValue(decimals, shown) + " " + GetUnitDisplayName(flowUnit);
    Log.Add(" ");
    Log.Add(">>> PROBLEM:");
    Log.Add("Pipe " + std::to_string(pipeId) + (pipe.Name.empty() ? std::string() : ", " + pipe.Name) +
            ": the loss the system needs across the pipe cannot be met at the step of its friction factor at a "
            "Reynolds number of " +
            FormatValue(0, kCriticalBandTopReynolds) + ".");
    Log.Add("The friction factor is " + FormatValue(4, step.Band) + " at the top of the critical band and " +
            FormatValue(4, step.Turbulent) + " in turbulent flow just above it, for a roughness of " +
            sizeText(options.UnitOfRoughness, pipe.InnerRoughness_m) + " in a bore of " +
            sizeText(options.UnitOfDiameter, diameter) + ": the pipe's friction loss steps from " +
            FormatValue(4, below.Value) + " to " + FormatValue(4, above.Value) + " " +
            GetUnitDisplayNameNoSuffix(above.Unit) + " at a flow of " + flowText + ".");
    Log.Add(
        "The solve ends with the flow in the pipe at that step, the rest of the system needing a loss between "
        "these across it, so no flow rate in the pipe balances the system.");
    Log.Add("Change the pipe's bore or roughness, or the pressures and flows that drive the flow through the pipe.");
  }
}

std::string TNetwork::ValvePressureText(const TPipe& ValvePipe, double Pressure_bar_g) const {
  const TUnit unit = ConfigOptions.UnitOfSurfacePressure;
  return ConvertAndFormatPressureDecimals(unt_Bar_G, unit, GetUnitPostDecimalPlaces(unit), Pressure_bar_g,
                                          ConfigOptions.Atmosphere_bar_a,
                                          ZoneFluid(ValvePipe.FluidZoneIndex).density_kgs_m3) +
         " " + GetUnitDisplayName(unit);
}

void TNetwork::LogBpvMustClose(ILogSink& Log, int ValvePipeId, const std::string& SettingText) const {
  Log.Add("The pressure upstream of the BPV on pipe " + std::to_string(ValvePipeId) +
          " is less than the BPV pressure setting.");
  Log.Add("In practice the BPV would Fully Close.");
  Log.Add("This scenario is not automatically re-calculated.");
  Log.Add("Remove the Pipe/BPV or decrease the BPV pressure setting from " + SettingText + ".");
}

}  // namespace corvane
