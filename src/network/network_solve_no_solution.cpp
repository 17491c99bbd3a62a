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

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engineering/sparse_solver.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"
#include "network/plain_pipe_law.h"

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
  // The open links at each node.
  std::unordered_map<std::int32_t, std::vector<int>> linksAt;
  for (int k = 1; k <= NodeLinksCount; ++k) {
    linksAt[NodeLinks[k].FromNodeId].push_back(k);
    if (NodeLinks[k].ToNodeId != NodeLinks[k].FromNodeId) linksAt[NodeLinks[k].ToNodeId].push_back(k);
  }

  for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
    const TFlowControlNodeLink& entry = NodeLinksFlowControl[e];
    if (entry.AddedNodeRole != AddedNodeRoleBPV || entry.AddedPipeId <= 0 || entry.AddedNodeId <= 0) continue;
    const std::int32_t inlet = entry.FromNodeId;
    const TPipe& valvePipe = GetPipe(entry.PipeId);
    const TFluid& fluid = ZoneFluid(valvePipe.FluidZoneIndex);
    if (fluid.FluidIsGas || !(fluid.density_kgs_m3 > 0)) continue;
    const double density = fluid.density_kgs_m3;
    const auto elevationHead = [&](const TNode& node) {
      return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, node.Elevation_m, atmosphere, density);
    };
    // A fixed node's pressure as the write-back of a solve sets it.
    const auto fixedPhi = [&](std::int32_t id) {
      const TNode& node = GetNode(id);
      return node.Surface_Pressure_Bar_g +
             ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, node.LiquidLevel_m, atmosphere, density) +
             elevationHead(node);
    };

    TZone zone;
    std::unordered_map<std::int32_t, int> index;
    index[inlet] = 0;
    zone.Joints.push_back(inlet);
    bool usable = true;
    std::unordered_set<int> linksTaken;
    for (std::size_t next = 0; next < zone.Joints.size() && usable; ++next) {
      const std::int32_t id = zone.Joints[next];
      for (const int k : linksAt[id]) {
        if (!linksTaken.insert(k).second) continue;
        const TNodeLink& link = NodeLinks[k];
        const TPipe& pipe = GetPipe(link.PipeId);
        if (standInPipes.count(link.PipeId) != 0 || pipe.IsPumpInCalc() || pipe.IsComponentPressureInCalc() ||
            pipe.IsFlowControlInCalc() || pipe.PreventBackflow || pipe.FluidZoneIndex != valvePipe.FluidZoneIndex) {
          usable = false;
          break;
        }
        TZonePipe zonePipe{link.PipeId, -1, -1, 0, 0, TPlainPipeLaw(pipe, fluid)};
        for (const bool fromEnd : {true, false}) {
          const std::int32_t node = fromEnd ? link.FromNodeId : link.ToNodeId;
          int& end = fromEnd ? zonePipe.From : zonePipe.To;
          double& fixed = fromEnd ? zonePipe.FromFixed_bar : zonePipe.ToFixed_bar;
          const auto found = index.find(node);
          if (found != index.end()) {
            end = found->second;
          } else if (IsPressureReferenceNode(node)) {
            if (GetNodeFluidZoneIndex(node) != valvePipe.FluidZoneIndex) usable = false;
            fixed = fixedPhi(node);
          } else if (GetNode(node).NodeType == TNodeType::Joint && standInJoints.count(node) == 0) {
            end = static_cast<int>(zone.Joints.size());
            index[node] = end;
            zone.Joints.push_back(node);
          } else {
            usable = false;
          }
        }
        zone.Pipes.push_back(std::move(zonePipe));
      }
    }
    if (!usable || zone.Pipes.empty()) continue;
    bool touchesFixed = false;
    for (const TZonePipe& p : zone.Pipes) touchesFixed = touchesFixed || p.From < 0 || p.To < 0;
    if (!touchesFixed) continue;

    // Demands: the inlet's is its stand-in joint's, which copied it.
    for (std::size_t n = 0; n < zone.Joints.size(); ++n) {
      const TNode& node = GetNode(n == 0 ? entry.AddedNodeId : zone.Joints[n]);
      zone.Demand_m3s.push_back(node.JointDischarge_m3s - node.JointSupply_m3s);
    }
    zone.InletElevation_bar = elevationHead(GetNode(inlet));
    zone.InletSetting_bar = fixedPhi(inlet);

    // phi~ by Newton's method, every joint taking kTargetTolerances flow
    // tolerances less than its demand, from the highest fixed phi.
    const double flowTolerance_m3s = flowTolerance_kgs / density;
    std::vector<double> target(zone.Demand_m3s);
    for (double& t : target) t -= kTargetTolerances * flowTolerance_m3s;
    const TZoneEquations equations(zone, target);
    double start = -1e300;
    for (const TZonePipe& p : zone.Pipes) {
      if (p.From < 0) start = std::fmax(start, p.FromFixed_bar);
      if (p.To < 0) start = std::fmax(start, p.ToFixed_bar);
    }
    std::vector<double> phi(zone.Joints.size(), start);
    std::vector<double> g;
    if (!equations.Residuals(phi, g)) continue;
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
    if (!converged && !(LargestMagnitude(g) <= 0.25 * flowTolerance_m3s)) continue;

    // The supersolution check, with upper bounds of every inflow.
    const std::vector<double> inflow = equations.InflowUpperBounds(phi);
    bool supersolution = true;
    for (std::size_t n = 0; n < inflow.size() && supersolution; ++n) {
      supersolution = inflow[n] <= zone.Demand_m3s[n] - kCheckedTolerances * flowTolerance_m3s;
    }
    if (!supersolution) continue;

    double bound_bar = phi[0];
    for (const TZonePipe& p : zone.Pipes) {
      bound_bar += nodeTolerance_bar + p.Law.DropA_bar() + p.Law.DropB_bar() + kRoundingPerPipe_bar;
    }
    if (!(bound_bar < zone.InletSetting_bar)) continue;
    return TBpvMustClose{entry.PipeId, bound_bar - zone.InletElevation_bar};
  }
  return std::nullopt;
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
