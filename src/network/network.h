#pragma once

// One pipe system and everything that the editor, the solver, the results and
// the system file touch: the pools of nodes and pipes, the link tables that
// say which pipe joins which two nodes, the free texts, the fluid zones, the
// background images, the pipe-loop store, the two matrix-equation objects,
// the configuration and report options and the state of the last solve.
//
// The program makes five networks at start-up (four drawing tabs and the
// clipboard) and only ever clears them. Every table has a fixed capacity that
// is part of the behaviour (ids, limits, refusals); storage that is large and
// often unused (loop rows, equation tables) is taken only when first written.
//
// Topology lives in the link tables, not in the items: every used pipe has
// exactly one link, in the open table (NodeLinks) or the closed table
// (NodeLinksClosedPipe), and no other pipe has one; a link's two nodes are
// used nodes. The operations here keep that true. The open table's order is
// the order in which every walk, table, drawing and file visits the pipes.
//
// How the network reaches a person: every operation that asks or tells
// something takes an IPrompt& (and a solve its ILogSink&) from its caller.
// The one exception is the message pump of a long solve: the owner sets it
// once with SetMessagePump, and the solve calls LetMessagesThrough() at its
// phase changes. While messages are let through, the owner's timer may read
// CalculatingString, CalculatingLoopString and
// HighlightPipeIdForNetworkFormTimer, and its Stop button may set
// StopCalculating (a plain field that the solve polls); nothing else may
// touch the network then. All of this happens on one thread.
//
// Member definitions are spread over files by concern; each group below
// names its file (network.cpp, network_links.cpp, network_options.cpp,
// network_selection.cpp, network_geometry.cpp, network_colouring.cpp,
// network_drawing_geometry.cpp, network_file.cpp, network_defaults_file.cpp,
// network_checks.cpp, network_verification.cpp, network_pump_turndown.cpp,
// network_size_reconciliation.cpp, network_loops.cpp, network_equations.cpp,
// network_solve_*.cpp, network_gas_velocity.cpp, network_log.cpp).

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/constants.h"
#include "engineering/file_header.h"
#include "engineering/file_io.h"
#include "engineering/gas_flow.h"
#include "engineering/picture.h"
#include "engineering/seams.h"
#include "engineering/string_grid.h"
#include "items/action_log.h"
#include "items/drawing_extent.h"
#include "items/free_text.h"
#include "items/node.h"
#include "items/node_set.h"
#include "items/pipe.h"
#include "items/pipe_nominal_size_set.h"
#include "items/pipe_set.h"
#include "network/config_copy.h"
#include "network/config_options.h"
#include "network/matrix_equations.h"
#include "network/network_types.h"
#include "network/pipe_loop_support.h"
#include "network/report_options.h"

namespace corvane {

// What reading a defaults file found. A newer file's version; the options
// whose values were refused, one line each naming the value (each kept the
// value it had, and the options after it were read); sections whose reading
// broke off (the file ends, a layout breaks) or a damaged default pipe, each
// with the line naming the value refused, or else the record damaged; the
// display units and the values beyond their entries that were replaced, one
// line each.
struct TDefaultsFileReading {
  std::string NewerVersion;
  std::vector<std::string> OptionRefusals;
  bool SectionsDamaged = false;
  std::string SectionsRefusal;
  bool PipeDamaged = false;
  std::string PipeRefusal;
  std::vector<std::string> ReplacedUnits;
  std::vector<std::string> ReplacedValues;
  // Raises what the reader refused as the reader's error: EFieldReadError
  // with the first line naming a value or a damaged record, else EReadError
  // for damage that names none; nothing when it took the whole file.
  void RaiseFirstRefusal() const;
};

// The line a solve that an unexpected error ended leaves in its log.
inline constexpr const char* kUnexpectedSolveErrorLine =
    "The calculation was ended by an unexpected error (its text is in the private log).";
// The start of the line a solve that an error at one node or pipe ended
// leaves in its log: then the item ("Node 2, Name" or "Pipe 3, Name"), ": "
// and the error's text.
inline constexpr const char* kSolveErrorAtLineStart = "The calculation was ended by an error at ";

// A joint's demands in all three kinds, in and out, as a solve keeps them to
// put the joint back as it was.
struct TJointDemandFlows {
  double Supply_m3s = 0;
  double Discharge_m3s = 0;
  double Supply_kgs = 0;
  double Discharge_kgs = 0;
  double Supply_SCMH = 0;
  double Discharge_SCMH = 0;
};
TJointDemandFlows JointDemandFlowsOf(const TNode& TheNode);
// Gives the joint back the six demands kept; its other fields stay.
void PutBackJointDemandFlows(TNode& TheNode, const TJointDemandFlows& Kept);

// Whether the quantities of a zone's items (pump heads and NPSHr, component
// losses, equivalent flows) can be worked out at its fluid's density; at a
// density of zero or below they stay as they are held.
inline bool HasWorkableDensity(const TFluid& fluid) { return fluid.density_kgs_m3 > 0; }

// A pipe's standard gas set flows (its control valve's and its orifice's
// sizing flow), held under the standard conditions `From`, expressed under
// `To` as the mass flow each stood for in the fluid given, which is held to
// the bit. A flow the conditions give no conversion for is left as it stands.
void ReexpressPipeStandardFlows(TPipe& ThePipe, const TFluid& TheFluid, double Atmosphere_bar_a,
                                TGasFlowTemperaturePressureModel From, TGasFlowTemperaturePressureModel To);
// The same for a control valve's set flow alone, and an orifice's sizing
// flow alone (an item pasted onto a pipe).
void ReexpressValveStandardFlow(TFlowControl& TheValve, const TFluid& TheFluid, double Atmosphere_bar_a,
                                TGasFlowTemperaturePressureModel From, TGasFlowTemperaturePressureModel To);
void ReexpressOrificeStandardFlow(TOrifice& TheOrifice, const TFluid& TheFluid, double Atmosphere_bar_a,
                                  TGasFlowTemperaturePressureModel From, TGasFlowTemperaturePressureModel To);

// How a calculation parameter stopped a stage of a solve: at zero (a balance
// tolerance or a step multiplier the Calculations tab shows as zero, a count
// below 1), or set by the person stricter than its default: a balance
// tolerance not met, a stop pressure the adjustments fell to before the flows
// balanced, iterations or recalculations that ran out, a step multiplier
// other than its default.
enum class TParameterStop : std::uint8_t {
  AtZero,
  BalanceNotMet,
  StopPressureReached,
  IterationsRanOut,
  RecalculationsRanOut,
  StepMultiplier
};

// How TNetwork::LoadSystemFile tells a refusal of what a file holds: in a box
// of its own, as Load does, or given back to the caller.
enum class TLoadRefusal : std::uint8_t { Shown, Returned };

class TNetwork {
 public:
  // Create: the file header, the pools, the default pipe with its default
  // values, the free texts, both matrix-equation objects (2000 x 2000), the
  // fluid zones and the scratch items; then Clear.
  TNetwork();
  TNetwork(const TNetwork&) = delete;
  TNetwork& operator=(const TNetwork&) = delete;

  // ---- Fields, in declared order ----

  TNodeSet NodeSet;
  TPipeSet PipeSet;

  // Link tables: entries 1..count in use. NodeLinks (open) and
  // NodeLinksClosedPipe (closed) hold one link per pipe; the four others are
  // filled and emptied by a solve.
  TNodeLinkArray NodeLinks;
  std::int32_t NodeLinksSavedCount = 0;
  TNodeLinkArray NodeLinksSaved;
  std::int32_t NodeLinksFlowControlCount = 0;
  TNetworkTable<TFlowControlNodeLink, kMaxNodeLinks> NodeLinksFlowControl;
  std::int32_t NodeLinksPumpAtSetFlowRateCount = 0;
  TNodeLinkArray NodeLinksPumpAtSetFlowRate;
  TNodeLinkArray NodeLinksClosedPipe;
  std::int32_t NodeLinksPreventBackflowCount = 0;
  TNodeLinkArray NodeLinksPreventBackflow;

  // Free texts 1..pFreeTextsCount() are in use.
  TNetworkTable<TFreeText, kMaxFreeTexts> FreeTexts;

  // Per node id: the bookkeeping of the compressible node adjustment.
  TNetworkTable<std::int32_t, kMaxNodeIds> NodeFluidZoneIndex;
  TNetworkTable<bool, kMaxNodeIds> NodeContinuityIsolated;
  TNetworkTable<double, kMaxNodeIds> NodeContinuityFlowKgs;
  TNetworkTable<double, kMaxNodeIds> NodeFlowKgsDivPressDiffBar;

  // The pipe-loop store.
  std::int32_t PipeLoopsCount = 0;
  TNetworkTable<std::int32_t, kMaxPipeLoops> PipeLoopsPipeCount;
  TPipeLoopTable PipeLoops;
  std::int32_t PipeRealLoopCount = 0;
  std::int32_t PipePseudoLoopCount = 0;
  std::int32_t PipeLoopsJointsCount = 0;

  // The loop and continuity equations of a solve; only MatrixEquations is
  // used by the solvers.
  TMatrixEquations MatrixEquations{kMaxMatrixEquations, kMaxMatrixEquations};
  TMatrixEquations MatrixEquationsFlowContinuity{kMaxMatrixEquations, kMaxMatrixEquations};

  // Work table of the loop search, indexed by node id.
  TNetworkTable<TShortestPathEntry, kMaxNodeIds> ShortestPaths;

  // Scratch items that operations fill and then add to the pools.
  TNode TempNode1;
  TPipe TempPipe1;

  bool FixedFlowRatePumpWarning = false;
  double LinearTheoryUnityStartValue = 1000.0;
  TFileHeader FileHeader;

  // Fluid zones 1..FluidZonesCount are in use; CurrentFluidZone is the one
  // chosen in the main window. FluidZonesSaved is the copy a compressible
  // solve keeps while it adjusts the zone densities.
  std::int32_t CurrentFluidZone = 1;
  std::int32_t FluidZonesCount = 1;
  TNetworkTable<TFluidZone, kMaxFluidZones> FluidZones;
  TNetworkTable<TFluidZone, kMaxFluidZones> FluidZonesSaved;

  TConfigOptions ConfigOptions;
  TReportOptions ReportOptions;

  // State of the last checks and solve.
  std::int32_t WarningCount = 0;
  std::int32_t CommentCount = 0;
  bool PipeLoopsMessagesOn = true;
  std::string CalculatingLoopString;
  std::string CalculatingString;
  bool StopCalculating = false;
  bool FinalPressureBalanceToleranceMaybeTooSmall = false;
  // The pipe whose fixed loss the last solve's proof showed cannot be met and
  // named in the log (0: none), so that the not-solved summary names it once.
  std::int32_t FixedLossNotMetPipeId = 0;
  // The pipes that prevent backflow which the last write-back of a solve
  // found shut, out of the links it solved: the links the verification and
  // the summary judge a fixed loss without flow on are those of that solve.
  std::vector<std::int32_t> SolveShutBackflowPipeIds;
  double HighestPressureBalancingToleranceFinal_bar = 0;
  std::int32_t HighestPressureBalancingTolerancePipeId = 0;
  // The last verification failed, and only because some pipe's losses do not
  // balance its end nodes' pressures within the final tolerance.
  bool SolutionFailedOnlyOnNodeBalance = false;
  bool solvedSuccessful = false;
  std::int32_t HighlightPipeIdForNetworkFormTimer = 0;

  // Drawing settings.
  bool v7IsometricDrawing = false;
  bool IsometricSelection = false;
  std::int32_t MetaFileDrawing_XGridSpacing = 40;
  std::int32_t MetaFileDrawing_YGridSpacing = 40;
  double IsometricXRadAng = 0;
  double IsometricYRadAng = 0;
  double SymbolScale = 1.0;

  TMethodOfSolution CurrentMethodOfSolution = TMethodOfSolution::LinearTheoryOnly;
  // Reference conditions of standard gas flows, stored by the Calculate
  // command; until then those of the metric preset.
  double GasModel_Std_Temp_degrees_k = 288.15;
  double GasModel_Std_Pressure_Pa_a = 101325.0;

  // Images 1..BackgroundImagesCount are in use; slot 0 is never used.
  std::int32_t BackgroundImagesCount = 0;
  TBackgroundImages BackgroundImages;

  // ---- Construction and reset (network.cpp) ----

  // An empty system with default settings: no node, pipe, link, loop, free
  // text or background image, one fluid zone (water), default configuration
  // and report options. FileHeader, FluidZonesSaved, StopCalculating, the
  // progress texts, CurrentMethodOfSolution and the gas reference conditions
  // keep their values.
  void Clear();
  // Every slot's pictures released and its placement reset; no image in use.
  void ClearBackgroundImages();
  // The plan grid: symbol scale 1.0, grid spacings 40, axes at 0.
  void SetNormalDrawing();
  // The 2:1 isometric grid: symbol scale 1.2, grid spacings 40, x axis at
  // pi/4 and y axis at arctan(YGridSpacing / (2 x XGridSpacing)).
  void SetisometricDrawing();

  // ---- Message pump of a long solve (network.cpp) ----

  // The owner's pump, or nullptr for none. The network does not own it; the
  // Newton iteration of MatrixEquations lets messages through it as well.
  void SetMessagePump(IMessagePump* TheMessagePump) {
    MessagePump = TheMessagePump;
    MatrixEquations.MessagePump = TheMessagePump;
  }
  void LetMessagesThrough();

  // The program's column workers, which share the per-pipe arithmetic of this
  // network's solves; nullptr (the default) works the solves on the calling
  // thread alone. The network does not own them.
  void SetColumnWorkers(IColumnWorkers* Workers) { MatrixEquations.ColumnWorkers = Workers; }
  IColumnWorkers* GetColumnWorkers() const { return MatrixEquations.ColumnWorkers; }

  // ---- Fluids and fluid zones (network.cpp) ----

  // Every open pipe's zone fluid is a gas; with no open pipe, zone 1's fluid
  // is. Closed pipes do not count.
  bool IsAllGasSystem() const;
  // No open pipe's zone fluid is a gas; with no open pipe, zone 1's fluid is
  // not.
  bool IsAllLiquidSystem() const;
  // The fluid of a zone 1..20 (ENetworkClass outside).
  const TFluid& ZoneFluid(int FluidZoneIndex) const { return FluidZones[FluidZoneIndex].Fluid; }
  TFluid& ZoneFluid(int FluidZoneIndex) { return FluidZones[FluidZoneIndex].Fluid; }

  // All 20 slots (fluid, colour, in-use flag) and the zone count from the
  // other network; the current zone becomes 1.
  void CopyFluidZonesFrom(const TNetwork& TheNetwork);
  // Same zone count and equal fluids (TFluid::IsEqual) in every zone in use.
  bool FluidZonesAreEqual(const TNetwork& TheNetwork) const;
  // Every pipe, open or closed, and the default pipe in zone From moves to
  // zone To.
  void UpdateFluidZoneInPipes(int FromFluidZoneIndex, int ToFluidZoneIndex);
  // The zones above the deleted one move down one slot with their pipes;
  // slot 20 keeps its fluid and takes the deleted zone's colour; the zone
  // count drops by one and the current zone becomes 1. The default pipe
  // follows its fluid, or goes to zone 1 when its zone was deleted. Pipes
  // still in the deleted zone end in the zone that takes over its number
  // (the caller moves them first). Nothing happens for an index outside
  // 1..FluidZonesCount or when only one zone is in use.
  void DeleteFluidZone(int FluidZoneIndex);

  // ---- Nodes and pipes (network.cpp; pipe walks in network_links.cpp) ----

  // Copies the node into the node set and returns its id; with 1000 nodes
  // raises ENodeClass kAddNodeFailed and changes nothing.
  int AddNode(const TNode& TheNode);
  // Removes every open and closed pipe at the node with its link, then frees
  // the node's slot, so that no link is left naming a removed node. An id of
  // 0 or less is ignored; a free slot raises ENodeClass.
  void RemoveNode(int TheNodeId);
  int ExistsNodeWithSamePosition(int X, int Y, int CurrentNodeId) const {
    return NodeSet.ExistsNodeWithSamePosition(X, Y, CurrentNodeId);
  }
  int ExistsNodeWithinGivenDistance(int X, int Y, int xDistance, int yDistance, double OfScaleOrHigher,
                                    int CurrentNodeId) const {
    return NodeSet.ExistsNodeWithinGivenDistance(X, Y, xDistance, yDistance, OfScaleOrHigher, CurrentNodeId);
  }
  // Removes the pipe's link (open or closed) and frees its slot.
  void RemovePipe(int ThePipeId);
  // Raises the pool's own error (ENodeClass kAddNodeFailed, EPipeClass
  // kAddPipeFailed) unless the pools have room for that many new nodes and
  // pipes; an operation that adds several items calls it before it changes
  // anything.
  void CheckRoomForNewItems(int NewNodeCount, int NewPipeCount) const;

  // Item access; a getter does not check that its id is in use (ids outside
  // 1..1000 raise the pool's error).
  TNode& GetNode(int TheNodeId) { return NodeSet.GetNode(TheNodeId); }
  const TNode& GetNode(int TheNodeId) const { return NodeSet.GetNode(TheNodeId); }
  int GetNodeCount() const { return NodeSet.pNodeCount(); }
  // The next used id above CurrentNodeId (0 starts), -1 at the end.
  int GetNextNodeId(int CurrentNodeId) const { return NodeSet.getNextNodeId(CurrentNodeId); }
  int GetPreviousNodeId(int CurrentNodeId) const { return NodeSet.getPreviousNodeId(CurrentNodeId); }
  int GetHighestNodeId() const { return NodeSet.getHighestNodeId(); }
  TPipe& GetPipe(int ThePipeId) { return PipeSet.GetPipe(ThePipeId); }
  const TPipe& GetPipe(int ThePipeId) const { return PipeSet.GetPipe(ThePipeId); }
  // Used pipes, open and closed.
  int GetPipeCount() const { return PipeSet.pPipeCount(); }
  // Pipe walks follow the open table: the pipe of the link after that of
  // CurrentPipeId (the first for 0), 0 after the last or when CurrentPipeId
  // has no open link.
  int GetNextPipeId(int CurrentPipeId) const;
  // The pipe of the link before (0 for the first), the last for 0.
  int GetPreviousPipeId(int CurrentPipeId) const;
  // The pipe of the last open link, 0 when there is none.
  int GetHighestPipeId() const;
  // As GetNextPipeId over the closed table.
  int GetNextClosedPipeId(int CurrentPipeId) const;

  // ---- Free texts (network.cpp) ----

  int pFreeTextsCount() const { return FreeTextsCount; }
  // With 1000 texts in use returns 0 and changes nothing; else fills the next
  // slot (cleared first) with the lines of TheTextStrings, the position,
  // colour, size and style, and returns its 1-based id.
  int AddFreeText(const std::string& TheTextStrings, int x, int y, TColor TheColor, int TheSize, TFontStyles TheStyle);
  // The text of an id 1..1000 (ENetworkClass outside).
  TFreeText& GetFreeText(int FreeTextId) { return FreeTexts[FreeTextId]; }
  const TFreeText& GetFreeText(int FreeTextId) const { return FreeTexts[FreeTextId]; }
  // Later texts move down one place (their ids drop by one) and the freed
  // last slot is cleared; an id outside 1..pFreeTextsCount() is ignored.
  void RemoveFreeText(int FreeTextId);

  // ---- Background images (network.cpp) ----

  // Later images move down one slot whole, the last slot in use gives up its
  // pictures and the count drops; nothing for an index outside 1..count.
  void DeleteBackgroundImage(int ImageIndex);
  // Every image in use: its start position := its position, then moved by
  // the offset.
  void MoveAllBackgroundImages(int offsetX, int offsetY);

  // ---- Link tables (network_links.cpp) ----

  int pNodeLinksCount() const { return NodeLinksCount; }
  int pNodeLinksClosedPipeCount() const { return NodeLinksClosedPipeCount; }

  // Appends an open link. False, nothing changed, when the table holds 1000
  // links, when the pipe or either node is not in use, or when the pipe
  // already has an open or closed link.
  bool AddLink(int TheFromNodeId, int TheToNodeId, int ThePipeId);
  // The same on the closed table.
  bool AddClosedLink(int TheFromNodeId, int TheToNodeId, int ThePipeId);
  // Appends to the prevent-backflow table of a solve; false when it is full
  // or already holds a link of the pipe.
  bool AddLinkPreventBackflow(int TheFromNodeId, int TheToNodeId, int ThePipeId);
  // Removes the pipe's open link, else its closed link, keeping the order of
  // the rest; nothing when it has neither. The pipe stays in the pool: a
  // caller that does not put the link back elsewhere removes the pipe too.
  void RemoveLink(int ThePipeId);
  void RemoveLinkClosedPipe(int ThePipeId);

  // Adds a copy of the pipe with an open (closed) link from-to and returns
  // its id. With 1000 pipes raises EPipeClass kAddPipeFailed; when the link
  // cannot be added (table full, a node not in use) returns -1. Either way
  // the network is left as it was.
  int AddPipeLink(int TheFromNodeId, int TheToNodeId, const TPipe& ThePipe);
  int AddClosedPipeLink(int TheFromNodeId, int TheToNodeId, const TPipe& ThePipe);
  // The pipe's link and the pipe.
  void RemovePipeLink(int ThePipeId);
  // Every open, then every closed pipe at the node, with its link.
  void RemoveAllPipeLinksFromToNode(int TheNodeId);
  // The last open link joining the two nodes either way, else the last such
  // closed link, is removed with its pipe.
  void RemovePipeLinkBetweenNodes(int TheFromNodeId, int TheToNodeId);
  // Swaps the ends of the pipe's open link; a closed pipe is not changed.
  void ReversePipeLink(int ThePipeId);

  // Ascending pipe ids by an in-place exchange sort.
  void SortNodeLinksByPipeId();
  void SortNodeLinksClosedPipeByPipeId();

  // The link at a position 1..1000 (ENetworkClass outside).
  TNodeLink GetNodeLink(int TheNodeLinkId) const { return NodeLinks[TheNodeLinkId]; }
  TNodeLink GetNodeLinkClosedPipe(int TheNodeLinkId) const { return NodeLinksClosedPipe[TheNodeLinkId]; }
  // The first position after TheLastNodeLinkId (0 starts) whose link starts
  // or ends at the node; -1 when none.
  int GetNextUndirectedNodeLinkId(int TheNodeId, int TheLastNodeLinkId) const;
  int GetNextUndirectedClosedPipeNodeLinkId(int TheNodeId, int TheLastNodeLinkId) const;
  // The ends from the open, else the closed link; -1 and -1 when none.
  void GetFromAndToNodeIds(int ThePipeId, int& TheFromNodeId, int& TheToNodeId) const;
  // The ends from the open table, the control-valve links of a solve, the
  // closed table, the prevent-backflow table, the fixed-flow pump links of a
  // solve, in that order; -1 and -1 when none holds the pipe. Use it whenever
  // a solve may be in progress.
  void GetPipeNodes(int ThePipeId, int& TheFromNodeId, int& TheToNodeId) const;
  // Solved pressure of the to-node of the pipe's open link; 0 without one.
  double GetPipeEndNodePressure_bar_g(int ThePipeId) const;
  bool IsPipeClosed(int ThePipeId) const;
  // An open (closed) link joins the two nodes in either direction.
  bool ExistsPipeLink(int TheFromNodeId, int TheToNodeId) const;
  bool ExistsClosedPipeLink(int TheFromNodeId, int TheToNodeId) const;
  // Joined by an open or closed link either way, or through one other node.
  bool ExistDirectOrIndirectIncludingClosedPipeLink(int NodeId1, int NodeId2) const;

  // The pipe's results from its flow, with its zone fluid, the elevations and
  // solved pressures of the link's two nodes and the network's settings.
  void RecalculatePipe(int ThePipeId, const TNodeLink& TheLink);
  // Closes an open pipe: its link moves unchanged to the end of the closed
  // table, its flow and flow guess become 0 and its results are recalculated.
  // A pipe without an open link is left as it is.
  void RemoveNodeLinkAddClosedPipeLink(int ThePipeId);
  // Re-opens a closed pipe: its link moves to the end of the open table.
  void RestoreNodeLinkForClosedPipe(int ThePipeId);
  // Re-opens a closed pipe unless its length is one no open pipe may have
  // (PipeReopenRefusal, said as information: the pipe stays closed) or its
  // control valve would sit next to another; then asks
  // kOpenPipeAdjacentControlValveQuestion (Yes/No): Yes drops the valve and
  // re-opens, No leaves the pipe closed. Nothing for an id of 0 or less or a
  // pipe that is not closed. Whether the pipe was opened.
  bool RestoreNodeLinkForClosedPipeIfPermitted(int ThePipeId, IPrompt& Prompt);

  // Control valves and their neighbours (two links are neighbours when they
  // share a node).
  bool IsPipeOkToAddFlowControl(int ThePipeId) const;
  // The same rule for a pipe about to be linked from -> to: no open pipe at
  // either node (other than ExceptPipeId) carries a control valve, in use or
  // not.
  bool IsLinkOkToAddFlowControl(int TheFromNodeId, int TheToNodeId, int ExceptPipeId = 0) const;
  // The rule's refusal, in its own words, which every route that puts a
  // control valve on a pipe gives: the valve dialog, the configuration's copy,
  // the pipe menu's paste, a pipe end moved with its valve; a pipe drawn from
  // a default pipe that carries a valve is drawn without it, and says so.
  static constexpr const char* kValveNextToValveRefusal =
      "A control valve (FCV,PRV,BPV) cannot be added to this pipe.\r\rOne of the pipes joining to this pipe or from "
      "this pipe already contains a control valve.\r\rTo add a control valve to this pipe there must be no joining "
      "pipes that contain a control valve.";
  // Its paragraphs after the first: why, and the rule.
  static std::string ValveNextToValveReason();
  bool IsPipeOkToOpen_AdjacentFlowControlCheck(int ThePipeId) const;
  bool IsPipeOkWithOrificeComponent(int ThePipeId) const;
  bool IsNodeAssociatedWithAnyPRV(int TheNodeId) const;
  bool IsNodeAssociatedWithAnyBPV(int TheNodeId) const;

  // The control-valve links of a running solve.
  int GetOriginalPipeIdForThisControlPipe(int ThePipeId) const;
  bool IsPipePRVNewControlPipe(int ThePipeId) const;
  bool IsPipeBPVNewControlPipe(int ThePipeId) const;
  bool IsPipePRVOrBPVNewControlPipe(int ThePipeId) const;
  bool IsNodeControlNode(int TheNodeId) const;
  // The pipe and node a person drew, for a text naming a pipe or node of a
  // running solve: the valve's own pipe for the temporary pipe that stands in
  // for a PRV or BPV, the node the valve holds for its temporary joint (whose
  // balance that joint takes over); any other id as it is.
  int DrawnPipeId(int ThePipeId) const;
  int DrawnNodeId(int TheNodeId) const;

  // Node queries over the links (open pipes unless named Closed). A pipe
  // leaves its FromNodeId and enters its ToNodeId.
  int GetNumberOfOutFlowPipes(int TheNodeId) const;
  int GetNumberOfInFlowPipes(int TheNodeId) const;
  int GetNumberOfOutFlowPipesClosed(int TheNodeId) const;
  int GetNumberOfInFlowPipesClosed(int TheNodeId) const;
  int GetNumberOfOutFlowPipesWithFluidZone(int TheNodeId, int TheFluidZoneIndex) const;
  int GetNumberOfInFlowPipesWithFluidZone(int TheNodeId, int TheFluidZoneIndex) const;
  // The only open pipe leaving (entering) the node, 0 unless exactly one.
  int GetSingleOutFlowPipe(int TheNodeId) const;
  int GetSingleInFlowPipe(int TheNodeId) const;
  // The zone of a pipe at the node, in open-table order: for a tank or end
  // pressure the first link at it; for a joint the first leaving it, else
  // the first entering it; zone 1 otherwise.
  int GetNodeFluidZoneIndex(int TheNodeId) const;
  bool IsMethodOfSolutionCompressibleEngine() const;

  // ---- Configuration and report options (network_options.cpp) ----

  // The default pipe cleared, then given the default_pipe:: values.
  void ResetDefaultPipeValues();
  // The part of the configuration that the defaults file holds, default pipe
  // included.
  void ResetDefaultConfigOptions();
  // After the standard conditions of gas flows changed from PreviousModel to
  // the system's own (ConfigOptions): every standard gas flow a person
  // entered (a joint's demands, a control valve's set flow, an orifice's
  // sizing flow) is expressed under the new conditions as the mass flow it
  // stood for, which is held to the bit (StandardFlowOfMass_SCMH). A flow
  // the conditions give no conversion for is left as it stands; the checks
  // before a solve name it.
  // The default pipe's set flows follow too, as the next pipe drawn takes them.
  void ReexpressGasFlowsFrom(TGasFlowTemperaturePressureModel PreviousModel);
  // The same for the set flows on one pipe (its control valve and orifice).
  void ReexpressPipeGasFlowsFrom(int ThePipeId, TGasFlowTemperaturePressureModel PreviousModel);
  // The same for one node's demands.
  void ReexpressNodeGasFlowsFrom(int TheNodeId, TGasFlowTemperaturePressureModel PreviousModel);
  // The same for the default pipe's set flows, with the fluid of its zone.
  void ReexpressDefaultPipeGasFlowsFrom(TGasFlowTemperaturePressureModel PreviousModel);
  // The fluid of the zone a default pipe names (zone 1's for none).
  const TFluid& DefaultPipeFluid(const TPipe& TheDefaultPipe) const;
  // The pasted items (those selected) were held under the clipboard's
  // standard conditions: their standard gas flows are expressed under the
  // system's own, each as the mass flow it stood for in the fluid of the zone
  // it is pasted into.
  void ReexpressSelectedGasFlowsFrom(TGasFlowTemperaturePressureModel PreviousModel);
  // The pipe columns of the report, which differ for an all-gas system.
  void SetDefaultReportOptionPipeData();
  // The report options record, for this system's fluids and the paper size
  // of its configuration.
  void SaveReportOptions(TBinaryWriter& TheFileStream) const;
  void LoadReportOptions(TBinaryReader& TheFileStream, IPrompt& Prompt);
  void LoadReportOptionsFirstV638(TBinaryReader& TheFileStream);
  bool SaveReportOptionsFile(const std::filesystem::path& FileName, const TPicture& Logo,
                             std::string* error = nullptr) const;
  bool LoadReportOptionsFile(const std::filesystem::path& FileName, TPicture& Logo, IPrompt& Prompt,
                             std::string* error = nullptr);

  // ---- Selection and model queries (network_selection.cpp) ----

  // The node's hydraulic grade line in m: its pressure as head of its zone's
  // fluid (GetNodeFluidZoneIndex) plus its elevation.
  double GetNodeHGL(int TheNodeId) const;
  // Appends "Pipe:" and the id right-aligned in 4 characters, one line per
  // open pipe and then per closed pipe, in table order.
  void GetTStringsOfPipeIdForDropdownList(std::vector<std::string>& TheStrings) const;
  // The pipe's length becomes the difference in elevation of its end nodes;
  // the old and new lengths are handed back. A pipe without a link keeps its
  // length (both values are that length).
  void UpdatePipeLengthToDiffInStartEndElevation(int ThePipeId, double& oldLength_m, double& NewLength_m);

  // The point lies in the selection rectangle of the states, bounds included;
  // with isometric drawing and IsometricSelection, in the parallelogram drawn
  // from SelectionIsoStart to SelectionIsoEnd, tested in plan coordinates.
  bool IsInsideSelection(int x, int y, const TNetworkStates& TheNetworkStates) const;
  // Selects exactly the used nodes and the free texts inside the selection
  // (their start positions := their positions) and the open and closed pipes
  // whose two end nodes are both selected. Background images keep theirs.
  void SetSelectedItems(const TNetworkStates& TheNetworkStates);
  // Every node and pipe slot, every free text and background image in use.
  void DeselectItems();
  // Selected nodes, free texts and background images: start position :=
  // position + offset.
  void ResetSelectedNodesXY(int offsetX, int offsetY);
  // Selected nodes, free texts and background images: position := start
  // position + offset, so that a drag never accumulates rounding.
  void MoveSelectedNodes(int offsetX, int offsetY);
  int GetNumberOfNodesSelected() const;
  // Selected nodes plus selected free texts.
  int GetNumberOfItemsSelected() const;
  // Selected open pipes.
  int GetPipeSelectedCount() const;
  // Selected nodes are named "N" + id, selected open and closed pipes "P" + id.
  void UpdateSelectedItemsToAutoNameIds();
  // Every selected open pipe goes into the zone; an index outside
  // 1..FluidZonesCount changes nothing.
  void UpdateSelectedItemsToFluidZone(int FluidZoneIndex);
  // Appends copies of the other network's selected nodes, open and closed
  // pipes (re-linked to the new node ids, a pipe only when both its ends are
  // selected) and free texts, keeping their selection and start positions.
  // Without room for the nodes and pipes raises the pool's error before
  // anything is added; a free text beyond the 1000th is left out. The other
  // network may be this one.
  void AddOnNetworkSelection(const TNetwork& TheNetwork);

  // ---- Editor geometry (network_geometry.cpp) ----

  // Why a drop of overlapping nodes is refused.
  static constexpr const char* kOverlapStandaloneNode = "One or more of the nodes is a standalone node";
  static constexpr const char* kOverlapAlreadyConnected = "One or more of the nodes are already connected";
  static constexpr const char* kOverlapPipeCrossesNode = "A pipe from one of the nodes crosses over another node";
  static constexpr const char* kOverlapEndPressureMoreThanOnePipe =
      "An end pressure demand node cannot have more than one pipe connected";
  static constexpr const char* kOverlapEndPressureOutFlow =
      "An end pressure demand node cannot have any out flow pipes";
  static constexpr const char* kOverlapAdjacentControlValves = "Control valves cannot be on adjacent pipes";
  static constexpr const char* kOverlapPipesOverlap = "One or more pipes overlap";

  // A node and the position it had before a drag (-1 when none is given).
  struct TOverlappingNode {
    std::int32_t NodeId = 0;
    std::int32_t StartX = -1;
    std::int32_t StartY = -1;
  };
  // Pairs 1..Count: SelectedNode[i] was dropped on ExistingNode[i].
  struct TOverlappingNodes {
    std::int32_t Count = 0;
    TNetworkTable<TOverlappingNode, kMaxNodeIds> SelectedNode;
    TNetworkTable<TOverlappingNode, kMaxNodeIds> ExistingNode;
  };

  // The open (closed) pipe whose line holds the point, -1 when more than one
  // does, 0 when none.
  int IsPointOnAnyNetworkLine(int PointX, int PointY) const;
  int IsPointOnAnyClosedNetworkLine(int PointX, int PointY) const;
  // The open answer when it is not 0, else the closed answer.
  int IsPointOnAnyIncludingClosedNetworkLine(int PointX, int PointY) const;
  // The last open pipe in table order at the node (not at the node) whose
  // line holds the point, else the last such closed pipe, else 0.
  int IsPointOnAnyLineOrClosedLineFromThisNode(int TheNodeId, int PointX, int PointY) const;
  int IsPointOnAnyLineOrClosedLineNotFromThisNode(int TheNodeId, int PointX, int PointY) const;
  // Some used node lies on the line between the two nodes (between the ends).
  bool ExistsNodesOnPipeLinkLine(int TheFromNodeId, int TheToNodeId) const;
  bool ExistsNodesOnPipeLine(int LineX1, int LineY1, int LineX2, int LineY2) const;
  // Some node lies on the line of an open or closed pipe at the node.
  bool ExistsNodesOnAnyLineFromThisNode(int TheNodeId) const;
  // ... at any used node.
  bool ExistsNodesOnAnyLines() const;
  // ... at any used node, or at any selected used node.
  bool LinesCrossingOverOtherNodes(bool SelectedNodesOnly) const;
  // Two used nodes share a position, or a node lies on a pipe's line.
  bool ExistsAnyNodeOrPipeDrawingIssue() const;

  // Selects exactly the used nodes outside the drawing area; every other
  // item's selection is cleared, so that deleting the selection then removes
  // only those nodes and their pipes.
  void SelectItemsOffScreen();
  bool ExistsNodeOffScreen() const;
  bool ExistsSelectedNodeOffScreen() const;

  // The first other used node, in id order, at the node's position; 0 when none.
  int ExistsAnyNodeWithSamePosition(int TheNodeId) const;
  // Every used node in id order (only the selected ones, or only
  // SpecificNodeId when it is not 0) that shares its position with another,
  // paired with that other node; start positions -1.
  TOverlappingNodes GetOverlappingNodes(bool SelectedNodesOnly, int SpecificNodeId) const;
  // Whether the selected node may be merged into the existing node it was
  // dropped on; when not, Result is false and ResultString says why.
  void IsOverlappingNodePositionValid(int TheSelectedNodeId, int TheExistingNodeId, bool& Result,
                                      std::string& ResultString) const;
  // Checks every pair, then merges them on copies of the link tables and
  // refuses pipes that would overlap. The network and the undo history are
  // not changed.
  void AreOverlappingNodePositionsValid(const TOverlappingNodes& TheOverlappingNodes, bool& Result,
                                        std::string& ResultString, TActionLog& ActionLog) const;
  // Redirects every end at the selected node, in the given tables' first
  // pNodeLinksCount() (pNodeLinksClosedPipeCount()) entries, to the existing
  // node; true when one was. False, nothing changed, without any link or for
  // an id outside 1..1000. Unless DryRun, the tables must be the network's
  // own; the selected node is put back at its start position and removed,
  // and a pair is refused (false, nothing changed) when either node is not
  // in use, they are the same node, or they are joined directly or through
  // one other node (the merge would leave a pipe from a node to itself or
  // two pipes between the same nodes).
  bool ReplaceSelectedNodeWithExistingNode(TNodeLinkArray& TheNodeLinks, TNodeLinkArray& TheClosedPipeNodeLinks,
                                           const TOverlappingNode& TheSelectedNode,
                                           const TOverlappingNode& TheExistingNode, bool DryRun);
  // Merges every pair on the network's tables after clearing the undo history
  // and opening one group in it per pair; true when every pair merged, false
  // for an empty list. A pair whose existing node an earlier pair merged away
  // goes to the node that took it over. When some pair would leave a pipe
  // from a node to itself, two pipes between the same nodes or a link to a
  // free node, nothing is changed (undo history included) and the answer is
  // false.
  bool ReplaceSelectedNodesWithExistingNodes(const TOverlappingNodes& TheOverlappingNodes, TActionLog& ActionLog);

  // Removes every selected used node with all its pipes, then every selected
  // open and closed pipe with its link, then every selected free text (later
  // texts move down). Background images stay.
  void DeleteSelectedItems();

  // ---- Results colouring and drawing geometry (network_colouring.cpp, network_drawing_geometry.cpp) ----

  // The results-colour items as the lists show them: Order[position] is the
  // item at a display position, Captions[position] its caption (position 15
  // is a spare: item 0 and an empty caption).
  struct TResultsColorItemTable {
    std::array<TResultsColorItemEnum, kResultsColorItemCount + 1> Order;
    std::array<const char*, kResultsColorItemCount + 1> Captions;
  };
  static const TResultsColorItemTable ResultsColorItems;

  // The display position of an item: the last position 0..14 that shows it.
  int GetResultsColorItemIndex(TResultsColorItemEnum TheResultsColorItemEnum) const;
  // The item's caption; items 3 and 5 end with the length unit's name, and an
  // all-gas system says "Exit Velocity" for item 1 and "Gas Flow" for item 0.
  std::string GetResultsColorItemStringsText(TResultsColorItemEnum TheResultsColorItemEnum) const;
  // The current item's value of a node in base units (0 for a pipe item).
  double GetResultsColorNodeItemValue(int TheNodeId) const;
  // The current item's value of a pipe in base units (0 for a node item).
  // Item 5 also stores the friction loss per 100 display length units in the
  // pipe's PipeFrictionLoss_mHd_Fluid_per100. A pipe of no length gives 0 for
  // the per-100 items.
  double GetResultsColorPipeItemValue(int ThePipeId);
  // The display unit of the network's current item; the argument is not
  // consulted (every caller asks about the current item).
  TUnit GetResultsColorItemUnit(TResultsColorItemEnum TheResultsColorItemEnum) const;
  // A base value of the current item in its display unit, converted with the
  // fluid of the zone (zone 1 for an index that names no zone, such as the 0
  // of a range never found); items 6 and 8 give 0.
  double GetResultsColorItemConvertedValue(double TheItemValue, int TheFluidZoneIndex) const;
  // The range of the current item over the used nodes (node items) or the
  // open pipes (pipe items), with the zone that gave each end; the key's axis
  // takes the same range. HGL becomes pressure for good in an all-gas system.
  // With nothing to visit the range stays at 1e9 .. -1e9.
  void SetResultsColorItemMinMaxValues();
  TColor GetColorFromItemMinMaxValues(double TheValue) const;
  // The colour of a value on ResultsColor1 - ResultsColor2 - ResultsColor3
  // between LowValue and HighValue; black outside the range or for no number.
  TColor GetColorFromGradient(double LowValue, double HighValue, double ActualValue) const;

  // Extents of the nodes with their set demand markers and, unless NodeOnly,
  // the free texts (with their drawn end points) and background images; an
  // empty drawing gives a 2-unit box about the middle of the drawing area.
  void GetMinMaxXY(int& x1, int& y1, int& x2, int& y2, bool NodeOnly) const;
  // Extents of the selected nodes and, unless NodeOnly, selected free texts
  // and images, widened by 40 on every side; an empty selection gives the
  // inverted box (25180, 13250)-(80, 80).
  void GetMinMaxXYSelection(int& x1, int& y1, int& x2, int& y2, bool NodeOnly) const;
  // GetMinMaxXY widened for node labels, node symbols and demand labels.
  void GetMinMaxXYPDFReport(int& x1, int& y1, int& x2, int& y2) const;
  // The extents widened to cover the drawing sheared onto the 2:1 grid.
  void GetMinMaxIsoXY(int& ix1, int& iy1, int& ix2, int& iy2) const;
  void GetMinMaxIsoXYSelection(int& ix1, int& iy1, int& ix2, int& iy2) const;
  // Moves a point to the nearest plan grid point (kept one spacing inside the
  // drawing area; a point already on the grid stays) or onto the isometric
  // lattice (no bounds).
  void CalcSnapToGridXY(int& MetaFileX, int& MetaFileY, bool SnapToIsometricGrid) const;
  // A plan point onto the isometric grid and back, about the given zero
  // references.
  void RotateNormalPointToIso(int x, int y, int xNormalZeroRef, int yNormalZeroRef, int xIsoZeroRef, int yIsoZeroRef,
                              int& xIso, int& yIso) const;
  void RotateIsoPointToNormal(int x, int y, int xIsoZeroRef, int yIsoZeroRef, int xNormalZeroRef, int yNormalZeroRef,
                              int& xNormal, int& yNormal) const;
  // Moves the whole drawing by whole grid cells towards the middle of an area
  // of the given size, nodes kept on the drawing's grid. Nothing moves when
  // the drawing is already within a cell of the middle or when a move would
  // put any item outside the drawing area.
  void CentraliseDrawing(int MetaFileWidth, int MetaFileHeight);

  // ---- Pipe labels and pump position (network_pipe_labels.cpp) ----

  // The text written along the pipe. Design mode: the id in brackets, the
  // trimmed name, the inner diameter and the length with their unit names,
  // as switched on, joined by commas. Results mode: the trimmed name and ", "
  // when switched on, then the first switched-on result of flow, mass flow,
  // gas flow, velocity and pressure loss.
  std::string GetPipeLabel(int ThePipeId, bool ResultsMode) const;
  // The pump was dropped at its x, y: its position along the pipe becomes the
  // straight-line distance from the start node over the pipe's drawn length,
  // in percent (0 for a pipe drawn as one point), and its distance from the
  // start 0 m; the symbol is put on the pipe at that share (at most 95 %),
  // stepped clear of the start node.
  void SetPumpPercentagePositionFromXY(int ThePipeId);
  // The pump symbol's x, y from its stored position along the pipe, at most
  // 95 % of the way.
  void SetPumpXYFromPercentagePosition(int ThePipeId);

  // ---- Drawing transformations (network_transformations.cpp) ----
  //
  // Each moves the nodes and free texts (all of them, or the selected ones
  // with SelectionOnly) and keeps their positions before the operation in
  // OrigX, OrigY (and a free text's angle in OrigAngle) until it ends: a
  // refusal puts them back, a success makes the result the saved position.
  // Refusals are told through the prompt (information box).

  static constexpr const char* kIsoTooLargeMessage =
      "The Network cannot be rotated to Isometric.\r\rIt is too large to fit on the Isometric grid.\r\r";
  static constexpr const char* kSelectionNotRotatedMessage =
      "The selection cannot be rotated.\r\rTo perform rotation when using the isometric grid, the entire drawing "
      "needs to be transposed to and from the standard grid, which cannot be achieved as it is too large to fit on "
      "the standard grid.\r\r";
  static constexpr const char* kStandardTooLargeMessage =
      "The Network cannot be rotated to standard view.\r\rIt is too large to fit on the standard grid.\r\r";
  static constexpr const char* kPlus90TooWideMessage =
      "The items cannot be rotated by 90 degrees.\r\rThe selection width is greater than the drawing height.\r\r"
      "When rotated the items are too large to fit on the grid.\r\r";
  static constexpr const char* kMinus90TooWideMessage =
      "The items cannot be rotated by 90 degrees.\r\rThe selection width is greater than the drawing height.\r\r"
      "When rotated the itmes are too large to fit on the grid.\r\r";
  static constexpr const char* kPlus90TooLargeMessage =
      "The items cannot be rotated by 90 degrees.\r\rWhen rotated they are too large to fit on the grid.\r\r";
  static constexpr const char* kMinus90TooLargeMessage =
      "The items cannot be rotated by minus 90 degrees.\r\rWhen rotated they are too large to fit on the grid.\r\r";

  // The plan drawing onto the isometric grid, centred; refused (plan grid
  // kept) when it would leave the drawing area. Label offsets become 0.
  void RotateNormalDrawingToIso(IPrompt& Prompt);
  // The isometric drawing back onto the plan grid, centred; refused
  // (isometric grid kept, Success false) when it would leave the drawing
  // area. The message names the selection when TheNetworkStates has one.
  void RotateIsoDrawingToNormal(TNetworkStates TheNetworkStates, bool& Success, IPrompt& Prompt);
  // A quarter turn clockwise (anticlockwise) on the screen of the items in
  // the selection box, placed at the selection's start (or, without
  // SelectionOnly, centred). Refused when the box is wider than 13250 units
  // or the turned items would be taller; on success the selection rectangle
  // of TheNetworkStates becomes the turned items' box and the label offsets
  // of the turned nodes become 0.
  void RotateNormalDrawingPlus90Degrees(bool& Success, TNetworkStates& TheNetworkStates, bool SelectionOnly,
                                        IPrompt& Prompt);
  void RotateNormalDrawingMinus90Degrees(bool& Success, TNetworkStates& TheNetworkStates, bool SelectionOnly,
                                         IPrompt& Prompt);
  // The same on the isometric grid, through the plan grid and back; the
  // isometric selection corners follow the turn.
  void RotateIsoDrawingPlus90Degrees(TNetworkStates& TheNetworkStates, bool SelectionOnly, IPrompt& Prompt);
  void RotateIsoDrawingMinus90Degrees(TNetworkStates& TheNetworkStates, bool SelectionOnly, IPrompt& Prompt);
  // The dragged isometric corners of the after-rotation record from their
  // offsets to the selection box before the turn and the turned items' box.
  void RotateIsoSelectionRectangleRelativeToNormalSelection(bool Clockwise,
                                                            TNetworkStates TheNetworkStatesBeforeRotation,
                                                            TNetworkStates& TheNetworkStatesAfterRotation) const;
  // Upside down and left to right within the extents of the drawing's nodes
  // (or of the selection); a free text's angle is flipped too. Never refused.
  void RotateFlipUpDown(TNetworkStates& TheNetworkStates, bool SelectionOnly);
  void RotateMirrorLeftRight(TNetworkStates& TheNetworkStates, bool SelectionOnly);
  // The isometric selection corners turned round and placed at OffsetOrig +
  // SelectionEndX (SelectionEndY).
  static void RotateIsoSelectionRectangleMirrorLeftRight(int OffsetOrig, TNetworkStates& TheNetworkStates);
  static void RotateIsoSelectionRectangleFlipUpDown(int OffsetOrig, TNetworkStates& TheNetworkStates);

 private:
  // Transformation helpers (network_transformations.cpp).
  void RotateNormalDrawingQuarterTurn(bool Clockwise, bool& Success, TNetworkStates& TheNetworkStates,
                                      bool SelectionOnly, IPrompt& Prompt);
  void RotateIsoDrawingQuarterTurn(bool Clockwise, TNetworkStates& TheNetworkStates, bool SelectionOnly,
                                   IPrompt& Prompt);
  // The offset that centres the drawing in the drawing area, in whole plan
  // grid cells towards zero.
  void RecentringOffset(int& offX, int& offY) const;
  // Every node and free text (or only the selected ones) back at its saved
  // position and angle.
  void RestoreSavedPositions(bool SelectionOnly);
  // Every node and free text (or only the selected ones): saved position
  // and angle := the current ones; with ResetLabels the nodes' label offsets
  // become 0.
  void KeepNewPositions(bool SelectionOnly, bool ResetLabels);

 private:
  // The grid spacings in use; a stored spacing below 2 counts as the standard 40.
  int GridSpacingX() const;
  int GridSpacingY() const;
  // The zone index for a conversion: the index when it names a zone slot, else 1.
  int ColorItemFluidZone(int TheFluidZoneIndex) const;

 public:
  // ---- System file (network_file.cpp) ----

  // Writes the whole network as a system file at this program's version: the
  // file header, two reserved fields, the drawing settings, the fluid zones,
  // the node and pipe pools, the open and closed links, the pipe loops, the
  // configuration options, the free texts and the background images. The
  // header's version becomes "8.16" with an empty file name and date. Raises
  // EWriteError when a picture cannot be written in its record.
  void Save(TBinaryWriter& TheFileStream);
  // Clears the network and reads a system file of this or any older version,
  // then repairs what older versions stored differently and brings the
  // derived flows up to date. A version text that is no number, a version
  // newer than "8.16", a file cut short and a damaged file are refused with
  // their message in an information box and leave the network cleared; the
  // answer is then false.
  bool Load(TBinaryReader& TheFileStream, IPrompt& Prompt);
  // Save into a file through a temporary file renamed over the old one. False,
  // with the reason in `error`, when the system cannot be written or Load
  // would refuse the file (the reason names the record and field); an
  // existing file is then left as it was.
  bool SaveSystemFile(const std::filesystem::path& FileName, std::string* error = nullptr,
                      const TWriteOptions& options = {});
  // Load from a file, its header first: a file whose header is refused is not
  // read further. False, with the network unchanged and the reason in
  // `error`, when the file cannot be read or is empty; false as Load when it
  // is refused, the refusal shown as Load shows it or, with
  // TLoadRefusal::Returned, put in `error` instead, so that the caller names
  // the file with it in one box of its own. What Load tells of a file it
  // reads (units or values replaced) is told through Prompt either way.
  bool LoadSystemFile(const std::filesystem::path& FileName, IPrompt& Prompt, std::string* error = nullptr,
                      TLoadRefusal Refusal = TLoadRefusal::Shown);
  // The version text of a system file's header (at most 24 characters), read
  // into FileHeader; empty when the file is missing or its header cannot be read.
  std::string GetFileVersionReference(const std::filesystem::path& Filename);
  // The refusal of a file made by a newer version of the program.
  static std::string GetFileVersionErrorString(const std::string& TheFileVersion);
  // For a system of version 6.39 or older (FileHeader), tells the user that the
  // fittings, pumps and components will be moved where this version wants them.
  void CheckLoadOfOldSystemVersion(IPrompt& Prompt) const;

 private:
  // Load without its refusals: raises the reader's error where Load would
  // refuse the file (EFieldReadError naming the value, or an EReadError whose
  // text is the message Load shows); what Load tells besides goes to Prompt.
  void ReadSystemFile(TBinaryReader& TheFileStream, IPrompt& Prompt);
  // Load without showing its refusal: false with the network cleared and the
  // text Load would show in Refusal (Unexpected: a fault of the program, not
  // of the file, which Load shows as an error).
  bool ReadOrRefuse(TBinaryReader& TheFileStream, IPrompt& Prompt, std::string& Refusal, bool& Unexpected);
  // Clears the network and reads the file header; a header cut short, a
  // version that is no number and a newer version raise as ReadSystemFile
  // raises.
  void ReadFileHeaderAndCheckVersion(TBinaryReader& TheFileStream);
  // The rows after the version checks, read with the file's version.
  void LoadSystemFileRows(TBinaryReader& TheFileStream, const std::string& TheVersion);
  void LoadFluidZones(TBinaryReader& TheFileStream, const std::string& TheVersion);
  void LoadLinks(TBinaryReader& TheFileStream);
  void LoadPipeLoops(TBinaryReader& TheFileStream);
  void LoadBackgroundImages(TBinaryReader& TheFileStream, const std::string& TheVersion);
  // Pumps and components in the units and curves of their zone fluids; true
  // when some linked pipe has a pressure-loss component. A pump or component
  // (the default pipe's included) left holding a quantity that is not finite
  // raises EReadError.
  bool PrepareLoadedItems();
  void RepairLoadedSystem(const std::string& TheVersion, bool HasComponents, IPrompt& Prompt);
  // When some node lies outside the drawing area: a warning, then those nodes
  // are removed with their pipes.
  void RemoveNodesOffDrawingArea(IPrompt& Prompt);
  // The equivalent set flows of the valves, pumps and components for the
  // zone fluids, and the report's pipe columns for the loaded fluids.
  void UpdateDerivedValuesAfterLoad();
  // The master kind of every demand flow agrees with the fluid of its zone.
  void UpdateDemandFlowUnitsAfterLoad();

 public:
  // ---- Configuration-option sections and the defaults file (network_defaults_file.cpp) ----

  // The five sections of a configuration record and its default pipe, as the
  // system file holds them. LoadConfigOptions reads them into TheConfigOptions
  // with the file's version; a section or default pipe that does not read
  // raises (EReadError) and ends the load of the system.
  void SaveConfigOptions(TBinaryWriter& TheFileStream);
  void LoadConfigOptions(TConfigOptions& TheConfigOptions, TBinaryReader& TheFileStream,
                         const std::string& TheVersionReference);
  // The calculations and editor-options sections need the network (the
  // sections that need nothing of it are in network/config_option_sections.h).
  // Flow balances of files before 2.063 are volume flows in m3/s, turned into
  // kg/s at the density of zone 1's fluid.
  void LoadConfigOptionsCalculations(TConfigOptions& TheConfigOptions, TBinaryReader& TheFileStream,
                                     const std::string& TheVersionReference) const;
  // Before 8.04 the isometric mode is the isometric flag of the system file
  // being read (v7IsometricDrawing).
  void LoadConfigEditorOptions(TConfigOptions& TheConfigOptions, TBinaryReader& TheFileStream,
                               const std::string& TheVersionReference) const;

  // Reads a defaults file into the record, held to the system file's rules:
  // a value the system file's reader refuses is damage, also one the reader
  // works out from the file's (a converted one). A newer file leaves the
  // sections as they were; an option whose value is refused keeps the value
  // it had and the rest are read; sections whose reading breaks off keep
  // what was read before the break. The default pipe is read; when it cannot
  // be, or the sections were not read to their end, it is the standard
  // default pipe. Either way it then loses its control valve and pump. What
  // was refused or replaced is in the answer; nothing is told.
  TDefaultsFileReading ReadDefaultConfigOptions(TConfigOptions& TheConfigOptions, TBinaryReader& TheFileStream) const;
  // ReadDefaultConfigOptions, telling what it found: a newer file; the
  // display units it replaced; damage, in one warning naming each value
  // refused and what was kept; the values beyond their entries it replaced.
  // The warning names FileName, the file read, when given.
  void LoadDefaultConfigOptions(TConfigOptions& TheConfigOptions, TBinaryReader& TheFileStream, IPrompt& Prompt,
                                const std::filesystem::path& FileName = {});
  // "ConfigOptions" + the machine identifier + ".defaults" in the user data folder.
  static std::filesystem::path DefaultConfigOptionsFileName();
  // The defaults file of the record, written through a temporary file. False,
  // with the reason in `error`, when it cannot be written or its reader would
  // refuse a value of it (the reason names it); an existing file is then
  // left as it was.
  static bool SaveDefaultConfigOptionsFile(const TConfigOptions& TheConfigOptions,
                                           const std::filesystem::path& FileName, std::string* error = nullptr);
  // Reads the defaults file into this network's options: without the file
  // nothing changes (false); a file that cannot be read (a named pipe, a
  // folder, no permission) resets the options with ResetDefaultConfigOptions
  // and is named with the reason in a warning (false); otherwise
  // LoadDefaultConfigOptions (true).
  bool LoadDefaultConfigOptionsFile(const std::filesystem::path& FileName, IPrompt& Prompt);

  // ---- Checks before and after a solve (network_checks.cpp) ----

  // Solution verification (network_verification.cpp).
  //
  // Re-adds every open pipe's losses and compares them with the pressure
  // difference of its end nodes, and looks for what makes a balanced solution
  // physically invalid: a zero-flow FCV, an orifice that cannot be sized, a
  // BPV outlet or a node below absolute zero, a node below the fluid's vapour
  // pressure. SolutionOk := true, then false on any failed check; the findings
  // and a closing verdict go to Log, the failures also to an information box.
  // Sets HighestPressureBalancingToleranceFinal_bar and its pipe id, may clear
  // FinalPressureBalanceToleranceMaybeTooSmall and counts warnings in
  // WarningCount. An error inside is reported in a box and the log, and leaves
  // SolutionOk false. Sets SolutionFailedOnlyOnNodeBalance.
  void CheckNetworkSolutionOk(ILogSink& Log, bool& SolutionOk, IPrompt& Prompt);
  // The loss in bar of the fixed-loss component of the open pipe that the
  // pipe's shown losses leave out when it carries no flow, as the liquid
  // solve's equations take it (TPipe::FixedLossAtNoFlow_mHd_Fluid); 0 on a
  // compressible method, and 0 for a pipe on no loop and no path between two
  // pressure references (a branch to a dead end): no equation holds its loss,
  // and carrying nothing it loses nothing. The pressures a solve writes back
  // and its verification add it to the pipe's losses.
  double FixedLossAtNoFlow_bar(int PipeId) const;
  // Whether the open pipe lies on a loop of open pipes or on a path of them
  // between two pressure references (tanks and end pressures), so that the
  // solve's loop equations hold its loss (IsPipeHeldBetweenReferences). The
  // open pipes are those the last solve worked on: the pipes it shut to
  // prevent backflow are left out (SolveShutBackflowPipeIds).
  bool IsPipeOnLoopOrPathBetweenReferences(int PipeId) const;
  // The open links in table order, less the pipes of LeftOutPipeIds.
  std::vector<TNodeLink> OpenLinksWithout(const std::vector<std::int32_t>& LeftOutPipeIds = {}) const;
  // The compressible methods' range check: SolutionOk := false (never true)
  // at the first open gas pipe whose pressure drop lies beyond the valid
  // range of the configured gas-flow equation, which Log names.
  void CheckNetworkCompressibleSolutionOk(ILogSink& Log, bool& SolutionOk);

  // Before the solve
  //
  // A check reports through NetworkOk and MessageString and names the item
  // the view should move to through ZoomToPipeId and ZoomToNodeId; the caller
  // shows the message in an information box and zooms to the pipe when its
  // id is 1 or more, else to the node when its id is above 0. Messages
  // separate their paragraphs with "\r\r". The checks that write a log take
  // the caller's log; those that explain or ask take the caller's prompt.

  // Validation (network_checks.cpp). Every check runs; a failing one sets
  // NetworkOk false and replaces the message and zoom ids, so the last
  // failure found stands. Changes nothing in the network. Beyond the model's
  // own rules it refuses values no pipe or fluid can have: a negative
  // length, an inside diameter not above zero (open and closed pipes), a
  // negative roughness, and a zone fluid in use whose density, viscosity or
  // absolute temperature is not above zero (shown at its first pipe); and two
  // open pipes that join and both use a control valve in the calculation, in
  // the words of the rule that keeps valves apart (kValveNextToValveRefusal),
  // shown at the first of them.
  void IsNetworkOkToCalculate(bool& NetworkOk, std::string& MessageString, int& ZoomToPipeId, int& ZoomToNodeId) const;
  // From link position FromNodeLinkId upward, the first open pipe more than
  // 1 mm shorter than the change in elevation between its end nodes (a
  // negative length is left to the validation): NetworkOk false, its id, link
  // position and the message. None: true.
  void IsNetworkOkForPipeLengths(int FromNodeLinkId, bool& NetworkOk, std::string& MessageString, int& ZoomToPipeId,
                                 int& PipeNodeLinkId) const;
  // NetworkOk false with the message when two open pipes touching the node
  // lie in different fluid zones.
  void CheckNodeAllPipesSameFluidZone(int NodeId, bool& NetworkOk, std::string& MessageString) const;

  // Pre-solve checks and corrections (network_checks.cpp), in link order.
  // Lists pipes shorter than their elevation change; NetworkOk stays true.
  // ErrorMessage and AddToLog are not used.
  void CheckPipeLengthsVersusElevationChange(bool& NetworkOk, const std::string& ErrorMessage, ILogSink& Log,
                                             bool AddToLog) const;
  // Lists very short pipes (under 0.05 m in an all-gas system, else
  // 0.01 m), counts one warning and advises in an information box; NetworkOk
  // false when any was found.
  void CheckShortPipeLengths(bool& NetworkOk, const std::string& ErrorMessage, ILogSink& Log, bool AddToLog,
                             IPrompt& Prompt);
  // Pumps in use go to the start of their pipe at the from-node's elevation.
  void CheckAndSetPumpsAtStartOfPipe(ILogSink& Log, IPrompt& Prompt);
  // Components in use go to 90 % along their pipe: every one in a gas
  // system or on a compressible method, orifices in any system.
  void CheckAndSetComponentsAtEndOfPipe(ILogSink& Log, IPrompt& Prompt);
  // An orifice component in use takes this pipe's and the following pipe's
  // inner diameters (10000 m when it discharges into a tank or end pressure)
  // and recomputes its K0. Never raises: an error is logged.
  void CheckAndSetComponentOrificeData(int ThePipeId, ILogSink& Log);
  void CheckAndSetAllComponentsOrificeData(ILogSink& Log);
  // In an all-gas system, FCVs in use go to 98 % along their pipe unless
  // they already sit within 26 drawing units of its end. A pipe whose two
  // nodes are drawn at one point keeps its valve where it is.
  void CheckAndSetFCVsAtEndOfPipe(ILogSink& Log, IPrompt& Prompt);
  // On a compressible method: explain compressor and component curves whose
  // flows are volumes.
  void CheckPumpsVolumeFlowRate(ILogSink& Log, IPrompt& Prompt);
  void CheckComponentsVolumeFlowRate(ILogSink& Log, IPrompt& Prompt);

  // Pump curves that turn up at high flow (network_pump_turndown.cpp).
  // True when no curve pump in use turns up through its last 3 points, or
  // when the person chose to solve anyway; offers to move the last point of
  // pumps that run on their base data where a move turns the curve down, and
  // says why where none does. ZoomToPipeId names the last pipe found
  // (unchanged when none); MessageString comes back empty.
  void IsNetworkOkForPumpCurves(bool& NetworkOk, std::string& MessageString, int& ZoomToPipeId, ILogSink& Log,
                                IPrompt& Prompt);
  // Moves the last running point of each such pump on base data to the
  // largest flow that turns the curve down and refits it; a curve whose last
  // head does not fall, or falls too little for the move to show in the
  // points grid, is kept and the report says why. MessageString becomes the
  // report.
  void UpdatePumpCurvesToTurnDown(std::string& MessageString, ILogSink& Log);

  // Pipe and fitting sizes against the nominal size tables and the fittings
  // catalogue (network_size_reconciliation.cpp). ErrorMessage is a work
  // string of the caller, never an answer.
  void CheckPipeSizesConsistent(bool& NetworkOk, std::string ErrorMessage, ILogSink& Log, bool AddToLog) const;
  void UpdatePipeWallThicknessAndOuterDiameters(const TPipeNominalSizeSet& PipeNominalSizeSet, std::string ErrorMessage,
                                                ILogSink& Log, bool AddToLog);
  // A pipe whose own table the set's load may have left out
  // (TPipeNominalSizeSet::IsOwnTableLeftOut) keeps its nominal size.
  void UpdateNominalPipeSizes(const TPipeNominalSizeSet& PipeNominalSizeSet);
  static void SetNominalPipeSize(const TPipeNominalSizeSet& PipeNominalSizeSet, TPipe& ThePipe);
  void CheckFittingSizesConsistent(bool& NetworkOk, std::string ErrorMessage, ILogSink& Log, bool AddToLog) const;
  // PipeNominalSizeSet is not used.
  void UpdateFittingsToMatchPipeSizes(const TPipeNominalSizeSet& PipeNominalSizeSet, const TFittingSet& FromFittingSet,
                                      std::string ErrorMessage, ILogSink& Log, bool AddToLog);
  void ReportBespokeFittings(ILogSink& Log) const;
  // Placement of the contraction (expansion) fittings of the pipe at open
  // link position NodeLinkId; the last failure's message stands.
  void CheckPipeFittingsContractionsOk(int NodeLinkId, bool& Ok, std::string& ErrorMessage) const;
  void CheckPipeFittingsExpansionsOk(int NodeLinkId, bool& Ok, std::string& ErrorMessage) const;

  // ---- Pipe loops (network_loops.cpp) ----
  //
  // The store holds loops 1..PipeLoopsCount; loop L lists its pipe ids in
  // walking order at positions 1..PipeLoopsPipeCount[L]. After a generation
  // loops 1..PipeRealLoopCount are closed cycles of open pipes and the rest
  // are paths between two tanks or end pressures. Refusals raise
  // ENetworkClass. The generation reads the open link table as it stands and
  // never changes it.

  // The next loop, zeroed; -1 (nothing stored) when kMaxPipeLoops are held.
  int PipeLoopCreate();
  // Zeroes the loop's pipes and count; refuses ids outside 1..kMaxPipeLoops.
  void PipeLoopClear(int LoopId);
  // Later loops move down one place; refuses ids outside 1..PipeLoopsCount.
  void PipeLoopRemove(int LoopId);
  // Appends the pipe; refused unless 1 <= LoopId <= PipeLoopsCount and the
  // loop holds fewer than kMaxPipeLoopPipes pipes.
  void PipeLoopAddPipe(int LoopId, int PipeId);
  // Every loop removed, last first; PipeLoopsCount 0.
  void PipeLoopsRemoveAllLoops();
  // Every ShortestPaths entry: no path, no predecessor, not done.
  void PipeLoopsShortestPathClear();

  // The whole generation: up to five passes of real and pseudo loops until
  // joints + loops reach the open links, surplus loops trimmed, and a report
  // in Log (and, when PipeLoopsMessagesOn, in an information box) when the
  // counts do not match.
  void PipeLoopsGenerateAllLoops(ILogSink& Log, IPrompt& Prompt);
  // One pass of real loops from every joint with an open pipe, starting at
  // startAtNodeId (the first node for 0 or less) and wrapping round. Loop
  // lengths are measured by LoopLengthTest; TShortestPathEntry::kNoPath as
  // maxLoopLength means no limit. Log is not written.
  void PipeLoopsGenerateAllRealLoops(int startAtNodeId, std::int64_t minLoopLength, std::int64_t maxLoopLength,
                                     TLoopLengthTest LoopLengthTest, bool LoopMustHaveNewPipe, ILogSink& Log);
  // One pass of pseudo loops from every tank and end pressure in id order.
  void PipeLoopsGenerateAllPseduoLoops(std::int64_t minLoopLength, std::int64_t maxLoopLength,
                                       TLoopLengthTest LoopLengthTest, bool LoopMustHaveNewPipe, ILogSink& Log);
  // Candidate loops found by path searches from one node (real loops from a
  // joint, pseudo loops from a tank or end pressure).
  void PipeLoopsGenerateFromNode(int FromNodeId, std::int64_t minLoopLength, std::int64_t maxLoopLength,
                                 TLoopLengthTest LoopLengthTest, bool LoopMustHaveNewPipe);

  // Filters and tests of the loops.
  void PipeLoopsRemoveLastIfPseudoLoopViaIntermediateTank();
  int PipeLoopCountTanks(int LoopId) const;
  void PipeLoopsRemoveLastIfDuplicate();
  void PipeLoopsRemoveLastUnlessAtLeastOneNewPipe(bool CheckOnlyInPseudoLoops);
  // AtLeastOneNewPipe keeps its value when one loop or none is stored (unless
  // LoopId is 1 and one loop is stored: then true).
  void PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeOverPreviousLoops(int LoopId, bool& AtLeastOneNewPipe,
                                                                   bool CheckOnlyInPseudoLoops);
  void PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeNotInAnyOtherLoops(int LoopId, bool& AtLeastOneNewPipe,
                                                                    bool CheckOnlyInPseudoLoops);
  // Loops 1..LoopId are linearly independent as signed pipe rows (every real
  // loop is re-ordered first).
  void PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(int LoopId, bool& UniqueLoop);
  // The signed pipe row of a loop that the independence test reads: the
  // pipes in walking order, +1 where the walk goes along a pipe, -1 against
  // it, walked from the start the equation generator takes for the loop.
  TLoopSignedRow PipeLoopSignedRow(int LoopId) const;

  // A real loop whose second pipe does not touch its first pipe's to-node
  // has pipes 2..n reversed, so that its walk starts along its first pipe.
  void PipeLoopsReOrderRealLoopForPositiveStartDirection(int LoopId);
  void PipeLoopsReOrderRealLoopsForPositiveStartDirection();

  // Searches from a joint for a tank or end pressure over the open links.
  // Isolated when none is reached; msgString then lists the pipes of the
  // section the search reached, each with the node it leads to, nearest to
  // the joint first (a control valve's temporary joint and a closed pipe
  // left out), and those pipes are selected. Any error inside counts as not
  // isolated.
  void PipeLoopsGenerateFromNodeCheckNotIsolated(int FromNodeId, bool& Isolated, std::string& msgString);
  // Takes the fixed controls out (as a solve does), then searches from each
  // joint with an open pipe in id order until one reaches no tank or end
  // pressure: Isolated, NodeId that joint (else the end of the walk, -1) and
  // msgString its section; notes the joints without a pressure reference and
  // the fixed controls that cut the section off (below); puts the controls
  // back (orifices not resized). When the pools cannot take the controls'
  // temporary items the refusal is in Log, nothing is searched and
  // IsolatedSectionCheckRefused is set.
  void CheckForIsolatedSections(bool& Isolated, int& NodeId, ILogSink& Log, std::string& msgString);
  // What the last isolated-section check found, empty when it found no
  // isolated section: every joint that no pressure reference reaches as the
  // solve takes the system (the fixed controls out, a PRV's outlet and a
  // BPV's inlet held at their settings), in id order;
  // and the lines naming the fixed controls between the section it reports
  // and the rest of the system (empty when none is).
  std::vector<std::int32_t> JointsWithoutPressureReference;
  std::vector<std::string> IsolatedSectionControlLines;
  // The last isolated-section check ran to its end: every joint missing
  // from JointsWithoutPressureReference is reached by a pressure reference.
  bool PressureReferenceReachKnown = false;

  // The path searches and the independence test as first written (every
  // link and every node scanned at each step; a full Gaussian elimination
  // of all loops over all pipe columns for each candidate). They make the
  // same choices as the indexed searches and the incremental exact test
  // used otherwise, at a cost that grows with the cube of the network; for
  // the tests that compare the two.
  bool PipeLoopsLiteralProcedures = false;
  // The node adjustment's iterations as first written (every pipe's flow by
  // NodeAdjustCalculatePipeFlow, FillNodesFlowContinuity, the joints through
  // the checked tables), for the tests that compare them with the prepared
  // iterations used otherwise, which give the same values to the last bit.
  bool NodeAdjustLiteralProcedures = false;

 private:
  class TLoopWorkScope;
  // With the fixed controls out and the isolated joint found: fills
  // JointsWithoutPressureReference and IsolatedSectionControlLines.
  void NoteIsolatedSection(int IsolatedJointId);
  template <class TTakeHook, class TMeetHook>
  // With StopAfterNodeId the search ends before it would take a node farther
  // than that node (every node at most as far is then final).
  void PipeLoopsPathSearch(int StartNodeId, int ExcludedLinkPosition, TLoopLengthTest LoopLengthTest, bool UnitSteps,
                           const char* FailureMessage, TTakeHook&& OnTake, TMeetHook&& OnMeet, int StopAfterNodeId = 0);
  std::int64_t PipeLoopsStepLength(int PipeId, TLoopLengthTest LoopLengthTest) const;
  // The pipe's ends as GetPipeNodes gives them (from the index during a generation).
  void PipeLoopsPipeEnds(int PipeId, int& FromNodeId, int& ToNodeId) const;
  bool IsPressureReferenceNode(int NodeId) const;
  // Adds the pipes of the search tree's path from NodeId back to the start.
  void PipeLoopsAddPathToStart(int LoopId, int NodeId, int StartNodeId, int* PressureReferencesPassed);
  // Marks the pipes of loops First..Last except Except; IsPipeMarked then
  // answers for the last marking.
  void PipeLoopsMarkPipes(int First, int Last, int Except);
  bool IsPipeMarked(int PipeId) const;
  bool PipeLoopsAnyPipeUnmarked(int LoopId) const;
  // Whether loop LoopId has a pipe that no loop before it holds: the answer
  // of PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeOverPreviousLoops over all
  // loops, from marks kept between calls.
  bool PipeLoopsHasPipeOutsideEarlierLoops(int LoopId);
  int PipeLoopsLiteralRank(int LoopCount) const;
  bool PipeLoopsIsIndependentOfPriorLoops(int LoopId);
  // Of the loops after Noted, those with TooManyTanks pressure references or
  // more go, then, in order, those that are not independent of the loops
  // before them.
  void PipeLoopsKeepNewLoops(int Noted, int TooManyTanks);
  // When Joints + PipeLoopsCount fall short of the open links after the
  // schedule: adds the fundamental cycles of a spanning forest of the open
  // links (all pressure references taken as one node) that pass the tank
  // and independence filters, until the count is reached. The added real
  // loops follow the real loops held, the added pseudo loops the pseudo
  // loops; the loops held keep their order.
  void PipeLoopsCompleteLoopSet(int Joints, int Links);

  TLoopLinkIndex PipeLoopsLinkIndex{kMaxNodeIds, kMaxPipes};
  TLoopIndependenceBasis PipeLoopsBasis{kMaxPipes};
  int PipeLoopsWorkDepth = 0;
  std::vector<std::uint64_t> PipeLoopsFrontier;   // the search's queue of distance and node id in one key
  std::vector<std::int64_t> PipeLoopsSteps;       // per pipe id: its step by PipeLoopsStepsTest
  int PipeLoopsStepsTest = -1;                    // the length measure of PipeLoopsSteps; -1 for none
  std::vector<std::uint32_t> PipeLoopsPipeMarks;  // per pipe id: the marking it was last in
  std::uint32_t PipeLoopsPipeMark = 0;
  std::vector<std::int32_t> PipeLoopsEarlierMarks;  // per pipe id: how often loops 1..PipeLoopsEarlierThrough hold it
  std::vector<std::vector<std::int32_t>> PipeLoopsEarlierCounted;  // per loop: the pipe ids it added to those counts
  int PipeLoopsEarlierThrough = 0;
  std::vector<TLoopRowKey> PipeLoopsOrderedKeys;   // per loop: contents the re-ordering left as they were
  std::vector<std::int32_t> PipeLoopsPathTouched;  // node ids whose ShortestPaths entry the last search wrote
  int PipeLoopsPathTouchedCount = 0;               // ... at [0..PipeLoopsPathTouchedCount-1]
  bool PipeLoopsPathTouchedKnown = false;          // ... and every other entry is cleared
  // The candidate loops of the searches from each start node by each length
  // measure (over the whole range of lengths), as made in order: their kind
  // and pipes, before any filter. A search reads nothing the loop store
  // holds, so a later pass with the same measure takes them from here and
  // only filters them again. Per measure and node id: the flat list
  // (kind, pipe count, pipes ...); PipeLoopsCandidatesKnown says which are made.
  std::vector<std::vector<std::int32_t>> PipeLoopsCandidates;
  std::vector<std::uint8_t> PipeLoopsCandidatesKnown;
  // A loop just made stays only when it has a pipe of its own (when asked)
  // and is no duplicate.
  void PipeLoopsFilterNewLoop(int LoopId, bool CheckNewPipe);
  // The candidates of one search made again as loops, each filtered as when
  // it was first made.
  void PipeLoopsTakeCandidates(const std::vector<std::int32_t>& Candidates, bool LoopMustHaveNewPipe);

 public:
  // ---- Equations (network_equations.cpp) ----

  // The rows of a solve: a continuity row per joint with an open pipe (in
  // node id order), then, when IncludeLoopEquations, an energy row per pipe
  // loop; the knowns; per open link k the pipe, fluid, fitting, component
  // and pump data of flow variable k. A failure shows an information box
  // naming the phase and the item, and is raised again (ENetworkClass for a
  // broken loop walk or too few equations). Log is not written.
  void MatrixEquationsGenerate(TMatrixEquations& TheMatrixEquations, ILogSink& Log, IPrompt& Prompt,
                               bool IncludeLoopEquations);
  // The position of the pipe's open link (the last should there be two), -1 for none.
  int getQIndexOfPipeId(int PipeId) const;
  // Fittings and Cv, Kv and sprinkler components as pipe length K D / 0.02
  // for the linear theory. Log is not written.
  void MatrixEquationsAddEquivalentLengthForFittings(TMatrixEquations& TheMatrixEquations, ILogSink& Log);
  void MatrixEquationsAddEquivalentLengthForComponents(TMatrixEquations& TheMatrixEquations, ILogSink& Log);
  // The flows of MatrixEquations into the open pipes (flow and flow guess),
  // the pipes recalculated, then the node pressures: tanks and end pressures
  // from their surface and level, joints outwards from them along the open
  // links. Neither argument is used. A zone fluid without density raises
  // ENetworkClass (no volume flow can be given).
  void ReCalcNetworkFromMatrixQVariables(bool& solved, ILogSink& Log);
  // As ReCalcNetworkFromMatrixQVariables, then the first node below absolute
  // zero makes solved false and is logged.
  void ReCalcCompressibleFlowNetworkFromMatrixQVariables(bool& solved, ILogSink& Log);
  // Some open pipe's flow is not >= 0.
  bool IsNegativeFlowInAnyPipe() const;
  // Offers to turn the pipes whose flow variable in MatrixEquations lies
  // below -MinFlowTermsAccuracy_kgs (a Yes/No box listing up to ten, the
  // valves' temporary pipes left out of the list): Yes negates the flows and
  // swaps the ends of their open links; No makes solved false. Either way
  // messages are let through and the real loops re-ordered afterwards.
  void ReverseAnyNegativeFlowPipesForFinalSolution(bool& solved, ILogSink& Log, IPrompt& Prompt);
  // The same over the open pipes' own flows (below 0), after a node-balance
  // solve; the valves' temporary pipes are not counted but are turned too.
  void ReverseAnyNegativeFlowPipesForFinalSolutionNodeBalance(bool& solved, ILogSink& Log, IPrompt& Prompt);

  // ---- Solve preparation, control losses and drivers (network_solve_*.cpp) ----

  // -- Solve preparation (network_solve_prepare.cpp) --
  //
  // The loop and continuity equations know pipes whose flow is unknown,
  // joints with fixed demands and nodes with a fixed pressure. A solve
  // therefore takes every fixed control in use on an open pipe out first and
  // puts it back afterwards: an auto-sizing orifice becomes an FCV; an FCV or
  // fixed-flow pump pipe leaves the open table and its set flow becomes a
  // discharge at its from-node and a supply at its to-node; a PRV (BPV) pipe
  // leaves the open table, a temporary joint and pipe stand in for it and its
  // to-node (from-node) becomes a tank at the set pressure. Closed pipes are
  // never touched.
  //
  // The take-out records what it changed: the pipes whose orifice it
  // replaced, with their valve as it was; the type, surface pressure, liquid
  // level and entered demands of every node it changed; the temporary nodes
  // and pipes; the order of the open table. Putting back undoes exactly that
  // and nothing else: the links return in their former order, the temporary
  // items leave the pools in the reverse order of their adding (so the next
  // ids handed out are those of before), and every changed node gets its
  // recorded values back once no control still taken out touches it. Each
  // put-back may be called when nothing, or only part, was taken out (an
  // error part-way), and a second call does nothing. Taking out what is
  // already out is a broken invariant and raises ENetworkClass.

  // The two other forms of every set flow from the form entered, with the
  // pipe's zone fluid: control valves of open pipes (FlowControlCount > 0),
  // fixed-flow rates of the pumps of open pipes, every pump point's mass flow
  // from its volume flow, and the components of open pipes (a pump or
  // component never used on a pipe is not made for it).
  void SetAllFlowControlEquivalentMassFlowRates();
  void SetAllPumpAtSetFlowRateEquivalentMassFlowRates();
  void SetEquivalentMassFlowRateFromVolumeFlowForAllPumpPoints();
  void SetAllComponentEquivalentMassFlowRates();

  // Every open pipe's ComponentPressureUseInCalcPreSolve := its use flag;
  // every auto-sizing orifice in use becomes an FCV at 98 % for the
  // orifice's AutoFlow_kgs, its component out of the calculation.
  void RemoveAllOrificesWithSetFlowReplaceWithFCVs();
  // Puts each replaced orifice back with its valve as it was. With
  // SizeFromSolution the orifice is first sized for the valve's set flow and
  // FlowControlLoss_Bar at the solved pressure of the pipe's to-node, and the
  // pipe is recalculated; without it (a failed solve) the orifice is left as
  // it was.
  void RestoreAllOrificesWithSetFlowFromFCVs(bool SizeFromSolution = true);

  // Takes out the pipes whose valve is in use and whose type is switched on,
  // recording them in NodeLinksFlowControl. Refused, with a problem block in
  // Log and nothing changed, when the pools cannot take the temporary node
  // and pipe of every PRV and BPV: then false.
  bool RemoveAllNodeLinksForPipesWithFlowControl(bool RemoveFCV, bool RemovePRV, bool RemoveBPV, ILogSink& Log);
  // Links back; an FCV pipe gets its set flow as flow and flow guess, a PRV
  // or BPV pipe those of its temporary pipe; temporary items removed; the
  // pipes recalculated last (so an error there leaves the network put back).
  // Log is not written to.
  void RestoreAllNodeLinksForPipesWithFlowControl(ILogSink& Log);
  // Takes out the pipes whose fixed-flow pump is in use (NodeLinksPumpAtSetFlowRate).
  void RemoveAllNodeLinksForPipesWithPumpAtSetFlowRate();
  // Links back; each pipe's flow and flow guess := the set flow; recalculated.
  // Log is not written to.
  void RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(ILogSink& Log);
  // Links back the pipes closed to prevent backflow, with flow 0, each named
  // in Log after a line " ".
  void RestoreAllNodeLinksForPreventBackflow(ILogSink& Log);

  // The take-out of a solve, all or nothing: refused with the problem block
  // (false, nothing changed) when the pools are too full; then the orifices,
  // with SetEquivalentFlows the equivalent flows of valves, fixed-flow pumps
  // and components, the control valves (all three types) and the fixed-flow
  // pumps. An error part-way puts back what was taken out and passes on.
  bool RemoveAllFixedControls(ILogSink& Log, bool SetEquivalentFlows);
  // The put-back of a failed solve or check: control valves, fixed-flow
  // pumps, prevent-backflow links and orifices (not sized). Whatever is
  // taken out is put back; a pipe that cannot be recalculated keeps its
  // former results. The open table is not sorted.
  void RestoreAllFixedControls(ILogSink& Log);
  // Something is taken out: a control valve, a fixed-flow pump, a pipe
  // closed to prevent backflow or a replaced orifice.
  bool IsAnyFixedControlRemoved() const;

  // All 1000 open links and their count into NodeLinksSaved, and back.
  void NodeLinksSave();
  void NodeLinksRestore();
  // Fluid, colour and in-use flag of zones 1..FluidZonesCount into
  // FluidZonesSaved, and back.
  void SaveCurrentFluidZonesData();
  void RestoreCurrentFluidZonesData();
  // Every zone fluid in use moved isothermally to the mean pressure of the
  // lowest and highest pressure of the tanks and end pressures (of the
  // solved nodes with an open link, the lowest not below absolute zero).
  // The tanks and end pressures hold their pressures from an earlier
  // calculation (or the file's): each is taken as StartPressure_bar_g gives it.
  void AdjustCurrentFluidZonesDataBasedOnFixedPressureReferenceInSystem();
  // The pressure a node holds from an earlier calculation as a solve may
  // start from it: a number above a perfect vacuum and below what the
  // pressure entry takes. Any other is not used: the node starts at 0, as a
  // new node does.
  double StartPressure_bar_g(int NodeId) const;
  // One line for each tank and end pressure whose pressure from an earlier
  // calculation StartPressure_bar_g does not use, naming the node and why.
  void LogStoredPressuresNotStartedFrom(ILogSink& Log) const;
  void AdjustCurrentFluidZonesDataBasedOnPressureInSystem();
  // Every open pipe's flow and flow guess scaled by the ratio of its current
  // to its saved zone density, or the inverse; a pipe whose divisor density
  // is not above 0 keeps its flow.
  void AdjustCurrentVolumetricFlowRatesToEquivalentAtSavedFluidZones();
  void AdjustVolumetricFlowRatesAtSavedFluidZonesToEquivalentAtCurrentFluidZones();
  // Demand master kinds: at a node in a gas zone the equivalents are
  // derived, then a volume flow becomes a standard gas flow; at a node in a
  // liquid zone a standard gas flow becomes a mass flow, then the
  // equivalents are derived.
  void SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  void SetAllDemandFlowsMasterUnitToUseMassFlowUnitIfCurrentlyLiquidAndUseGasFlowUnit();
  // At every node in a gas zone whose demands are standard gas flows, the
  // equivalents derived from the gas flows.
  void SetAllGasDemandEquivalentsFromGasFlow();
  // Every used node in a gas zone gets liquid level 0.
  void SetAllTankLiquidLevelsEqualZeroWhereFluidIsGas();
  // Selected into SelectedSaved for all 1000 pipe (node) slots.
  void SetSelectedSavedStatusForPipes();
  void SetSelectedSavedStatusForNodes();
  // Every open pipe's EntryVelocity_ms and ExitVelocity_ms from
  // GetGasFlowEntryAndExitVelocity_ms.
  void SetAllPipeEntryAndExitVelocities();
  // Velocities at both ends of a pipe and the actual volume flow at its exit,
  // from the solved pressures of its open or closed link's nodes: in a gas
  // zone from the mass flow and the gas density at each end, in a liquid zone
  // flow / bore area at both ends. A pipe without bore gives 0 velocities.
  // (network_gas_velocity.cpp)
  void GetGasFlowEntryAndExitVelocity_ms(int ThePipeId, double& EntryVelocity_ms, double& ExitVelocity_ms,
                                         double& ExitFlowActual_m3_sec) const;

  // -- Control-valve and set-flow pump losses (network_solve_controls.cpp) --

  // The loss across each valve in use on an open pipe from the solved
  // pressures and the pipe's other losses. A loss that is not >= 0 (the valve
  // would have to add pressure) is explained in Log, the pipe's flow and
  // velocity become 0 and `solved` is cleared; so is a PRV (BPV) whose
  // setting is above (below) the upstream pressure. Sets
  // FixedFlowRatePumpWarning when an FCV or auto-sizing orifice cannot
  // deliver its flow.
  void SetFlowControlPressureLosses(bool& solved, ILogSink& Log);
  // The head each fixed-flow pump in use must add; one that is not >= 0 is
  // explained in Log, its pipe's flow and velocity become 0 and `solved` is
  // cleared.
  void SetPumpsSetFlowRatePressureLosses(bool& solved, ILogSink& Log);
  // Some open pipe with a pump in use has a flow that is not >= 0.
  bool IsNegativeFlowInAnyPipeWithPump() const;
  // Warning thresholds of ConfigOptions.MethodOfSolution (0 where the method
  // has none).
  double getHighLiquidVelocity_ms() const;
  double getHighGasVelocity_ms() const;
  double getNPSHPercentWarningTolerance() const;

  // The FCVs (and orifices auto-sized for a flow) taken out of the running
  // solve whose set flow puts the pressure at the start of their pipe at or
  // below absolute zero: no solution can deliver their setting. Each is named
  // in Log, with the setting to decrease; false when there is none.
  bool LogFlowSettingsBeyondReach(ILogSink& Log) const;
  // The lines naming the FCV (or auto-sized orifice) on the pipe whose set
  // flow needs a pressure before it at or below absolute zero.
  void LogFlowSettingNeedingAVacuum(ILogSink& Log, int ValvePipeId) const;
  // After a solve that ended not solved: each component in use whose fixed
  // loss is more than the pressure references' heads differ by, with every
  // pump's largest head added, in a liquid network of one fluid where nothing
  // forces a flow, on a pipe whose both ends reach a reference without it: no
  // flow either way through the pipe can balance it. Each is named in Log.
  void LogFixedLossesBeyondReach(ILogSink& Log) const;
  // The line after a verdict of not solved: the method of solution no longer
  // supported, the calculation parameters that stopped the solve
  // (SolveStoppedByParametersVerdict), else that the system may be
  // over-controlled or its flow rates out of reach of its pressures.
  std::string NotSolvedCauseLine() const;
  // After a node adjustment that did not balance: the FCVs whose set flow is
  // beyond reach (LogFlowSettingsBeyondReach), the pipes whose flow chokes
  // short of what their joint needs of them (FindChokedNodeAdjustPipes), and
  // every other joint with a demand that the adjustment took down to
  // absolute zero and that its pipes still bring less than it draws off,
  // named in Log as a problem. False when none is named.
  bool LogGasDemandsBeyondReach(ILogSink& Log);
  // Whether every joint balances its flows to within Balance_kgs but those
  // held at absolute zero and short of their demand: the adjustment settled
  // the joints that feed them.
  bool GasJointsBalancedAboveAbsoluteZero(double Balance_kgs);
  // After a first approximate solution of a gas solve that failed: every
  // drawn joint that draws off more than it takes in and that the solution
  // put at or below absolute zero, named in Log as a problem as
  // LogGasDemandsBeyondReach names them. False when there is none.
  bool LogGasDemandsBelowAbsoluteZero(ILogSink& Log);
  // The line naming the joint whose demand would need a pressure below
  // absolute zero, with the flow it draws off.
  std::string GasDemandBeyondReachLine(int TheNodeId) const;
  // A mass flow in the user's unit of mass flow, with its decimals and the
  // unit's name.
  std::string GasMassFlowText(double Flow_kgs, const TFluid& Fluid) const;
  // Reverse flows the solution may not keep, scanning the open links from the
  // last to the first: a pump pipe, or the temporary pipe of a PRV (BPV)
  // whose downstream (upstream) pressure is beyond its setting. The first
  // pipe so reported is explained in Log and clears `solved`; the pipe is
  // shown to the calculating timer while messages are let through. When a
  // set flow is beyond reach (LogFlowSettingsBeyondReach), its valve is named
  // instead: the reversed flows follow from it.
  void CheckNetworkForNegativeFlowsInPumpsPrvsBpvs(bool& solved, ILogSink& Log);
  // When solved with reverse flows in pipes marked PreventBackflow: those
  // pipes are taken out (NodeLinksPreventBackflow) and the system solved once
  // more by CurrentMethodOfSolution. A re-solve that fails, or that reverses
  // another such pipe, clears `solved`; then the pipes are put back.
  void CheckNetworkForNegativeFlowsPreventBackflow(bool& solved, ILogSink& Log, IPrompt& Prompt);

  // ---- Solve drivers (network_solve_drivers.cpp) ----
  //
  // SolveNetwork is the one entry of a solve. It rejects isolated sections,
  // runs the driver of ConfigOptions.MethodOfSolution, then tests for
  // pressures below absolute zero, verifies the solution and writes the
  // summary. `solved`: flows and pressures were found; `solutionOk`: they
  // passed every check (never true when not solved). PrivateLog receives the
  // preliminary stages that the person does not normally see. Every driver
  // puts back what its preparation took out, on every path; an error inside
  // a driver ends it not solved without passing on, its text in the private
  // log and kUnexpectedSolveErrorLine in the log.
  void SolveNetwork(bool& solved, bool& solutionOk, ILogSink& Log, ILogSink& PrivateLog, IPrompt& Prompt);
  // Linear theory from each start value in turn (100, 1000, 10, 1, 0.1)
  // until one solves without a reverse flow through a pump.
  void SolveNetworkLinearTheory(bool& solved, bool& solutionOk, ILogSink& Log, IPrompt& Prompt);
  // Newton refinement (up to four passes) from the flows of a linear-theory
  // solution of the same network that the pipes hold.
  void SolveNetworkNewtonWithLinearTheoryEstimates(bool& solved, bool& solutionOk, ILogSink& Log, IPrompt& Prompt);
  // For a Newton solution whose verification failed only on the node
  // balance: the Newton refinement continued from the flows the pipes hold
  // with the loop tolerance Tolerance_bar (up to its iteration limit), then
  // the end of the driver as before. Without a closer balance the solution
  // the pipes hold stands, and Tighter is false.
  void SolveNetworkNewtonFinalBalance(bool& solved, bool& Tighter, double Tolerance_bar, ILogSink& Log,
                                      IPrompt& Prompt);
  // The loop tolerance of the next refinement of a Newton solution whose
  // loops balance to Reached_bar: the loop tolerance Previous_bar (the
  // parameter's, or that of the refinement before) a tenth at a time until
  // it lies below the balance reached; 0 where no tighter balance is left to
  // ask for.
  static double FinalBalanceRefinementTolerance(double Previous_bar, double Reached_bar);
  // A BPV that must close, shown while the fixed controls are taken out for
  // a solve of the liquid Newton method (network_solve_no_solution.cpp):
  // with any flow through the valve, its inlet's pressure can be at most
  // InletBound_bar_g, below the valve's setting, in every solution that the
  // Newton refinement and the verification would accept; so the solve cannot
  // succeed. Tried for each BPV whose inlet's zone holds nothing but plain
  // pipes between fixed pressures; nullopt when none is shown.
  struct TBpvMustClose {
    std::int32_t ValvePipeId = 0;
    double InletBound_bar_g = 0;
  };
  std::optional<TBpvMustClose> ProveBpvMustClose() const;
  // The reverse-flow check's four lines for a BPV that would close, with the
  // valve's setting as SettingText.
  void LogBpvMustClose(ILogSink& Log, int ValvePipeId, const std::string& SettingText) const;
  // A pipe with a fixed-loss component that no flow rate balances, shown
  // after a liquid solve has failed (network_solve_no_solution.cpp): the
  // rest of the system puts at most AcrossMost_bar across the pipe, with its
  // elevation heads, in every state that balances the rest within the
  // solve's tolerances, less than the fixed loss that every flow through the
  // pipe, and no flow, takes. Tried for each such pipe whose zone holds
  // nothing but plain pipes and components whose loss rises with the flow
  // from nothing, between fixed pressures; the first shown, or nullopt.
  struct TFixedLossNotMet {
    std::int32_t PipeId = 0;
    double FixedLoss_bar = 0;
    double AcrossMost_bar = 0;
  };
  std::optional<TFixedLossNotMet> ProveFixedLossNotMet() const;
  // The problem's four lines, naming the pipe and its component.
  void LogFixedLossNotMet(ILogSink& Log, const TFixedLossNotMet& NotMet) const;
  // The pipes whose flows the last line search of a liquid Newton solve left
  // at a rising step of their friction factor at the top of the critical
  // band (TMatrixEquations::FrictionStepColumns), by their drawn ids: each
  // step blocked the solve's way to a balance, which needs a loss across the
  // pipe between the two sides of the step, and no flow gives one. Empty
  // after a line search that solved; cleared at the start of every solve.
  std::vector<std::int32_t> FrictionStepPipeIds;
  // Where linear theory alone did not settle: the line search of a Newton
  // solve run on the pipes' own friction law from the flows nearest to
  // settling, its log and its flows set aside, for FrictionStepPipeIds. Runs
  // while the fixed controls are out and the loops stand.
  void NoteFrictionStepsAfterLinearTheory(IPrompt& Prompt);
  // The problem's four lines for each of FrictionStepPipeIds, naming the pipe
  // and the two sides of its step.
  void LogFrictionStepsNotMet(ILogSink& Log) const;
  // A pressure of a control valve's pipe in UnitOfSurfacePressure with its
  // decimals and its name.
  std::string ValvePressureText(const TPipe& ValvePipe, double Pressure_bar_g) const;
  // IterationCountTotal of MatrixEquations (read by the calculating timer).
  int getIterationCountTotal() const;
  // A stop was asked for during the running (or last) solve: StopCalculating
  // now, or at the start of one of its stages (each stage clears the flag).
  bool IsStopRequested() const { return StopCalculating || SolveStopRequested; }
  // An unexpected error ended the last SolveNetwork (its text is in that
  // solve's private log).
  bool IsSolveEndedByUnexpectedError() const { return SolveUnexpectedError; }
  // The node or pipe at which the error that ended the last SolveNetwork (or
  // Calculate command) arose; both 0 when no error ended it, or when the step
  // that raised it was not working on one node or pipe.
  struct TSolveErrorAt {
    std::int32_t NodeId = 0;
    std::int32_t PipeId = 0;
  };
  TSolveErrorAt SolveEndedByErrorAt() const { return SolveErrorAt; }
  // For the Calculate command's own steps around the solve (its checks and
  // its review of the solution): called while the error is handled, it ends
  // the solve as an error inside SolveNetwork does (not solved, the item
  // named where known) and forgets the item of any earlier error.
  void EndCalculateOnError(const std::exception& Error, ILogSink& Log, ILogSink& PrivateLog);
  // Runs Step on behalf of one node or pipe (0 for the other): an error it
  // raises passes on, noted as having arisen there unless a step inside it
  // noted it first.
  template <class TStep>
  decltype(auto) AtSolveItem(int NodeId, int PipeId, TStep&& Step) const {
    try {
      return std::forward<TStep>(Step)();
    } catch (...) {
      NoteSolveErrorAt(NodeId, PipeId);
      throw;
    }
  }
  // Called while an error is handled: notes the node or pipe it arose at,
  // unless it was noted already.
  void NoteSolveErrorAt(int NodeId, int PipeId) const;
  // Called while an error is handled, before the open links change: an error
  // of the equations of one flow variable is noted at the pipe of that
  // variable's open link.
  void NoteSolveErrorOfFlowVariable() const;

  // Where the time of the last SolveNetwork went (seconds) and how many
  // iterations each iteration ran, summed over its attempts and passes.
  struct TSolvePhaseTimes {
    double LoopGeneration_s = 0;
    double EquationGeneration_s = 0;
    double LinearTheory_s = 0;
    double Newton_s = 0;
    double Verification_s = 0;
    std::int32_t LinearTheoryIterations = 0;
    std::int32_t NewtonIterations = 0;
  };
  TSolvePhaseTimes SolvePhaseTimes;
  // Within one SolveNetwork, a stage whose open links, their nodes' types and
  // their pipes' lengths and bores are those of an earlier stage takes that
  // stage's loops instead of generating them again (the generation would
  // choose the same loops); only when they matched the links and so wrote no
  // report. False: every stage generates its own (for the tests that compare).
  bool SolveReusesLoops = true;

 private:
  // The open links as the loop generation sees them, and the loops it gave.
  struct TSolveLoopsInput {
    std::int32_t FromNodeId, ToNodeId, PipeId;
    TNodeType FromType, ToType;
    double Length_m, InnerDiameter_m;
    bool operator==(const TSolveLoopsInput&) const = default;
  };
  struct TSolveLoopsCopy {
    bool Valid = false;
    bool Literal = false;
    std::vector<TSolveLoopsInput> Input;
    std::vector<std::vector<std::int32_t>> Loops;
    std::int32_t RealLoopCount = 0, PseudoLoopCount = 0, JointsCount = 0;
    std::string CalculatingLoopString, CalculatingString;
  };
  std::vector<TSolveLoopsInput> SolveLoopsInput() const;
  TSolveLoopsCopy SolveLoopsCopy;

  // The compressible methods (network_solve_compressible.cpp): linear-theory
  // and Newton estimates at zone densities moved to the system's pressure
  // level (the person's fluids put back after), then the node adjustment,
  // and for CompressibleFlowAdjust the node adjustment to its coarser
  // initial balance followed by the flow adjustment.
  void SolveNetworkCompressible(bool& solved, bool& solutionOk, ILogSink& Log, ILogSink& PrivateLog, IPrompt& Prompt);
  // The compressible methods' own check of a solution, after the
  // verification: CheckNetworkCompressibleSolutionOk.
  void CheckCompressibleSolutionAfterVerification(ILogSink& Log, bool& solutionOk, IPrompt& Prompt);
  // The start of every driver: not solved, no verdict, the warning and
  // comment counts and the iteration totals reset, the method it runs, and
  // "Preparing to solve network." let through to the window.
  void SolveDriverStart(TMethodOfSolution Method, bool& solved, bool& solutionOk);
  // A stage starts: a stop asked for so far is remembered, then cleared.
  void NoteStopRequestAndClear();
  // Loops and equations of a driver, timed.
  void SolveGenerateLoops(ILogSink& Log, IPrompt& Prompt);
  void SolveGenerateEquations(ILogSink& Log, IPrompt& Prompt);
  // The linear-theory and the Newton iteration of MatrixEquations, timed and
  // counted.
  void SolveLinearTheoryIteration(bool& solved, ILogSink& Log, double UnityStartValue);
  void SolveNewtonIteration(bool& solved, ILogSink& Log, TMatrixCalculationMethod Method);
  // Newton with a line search (TMatrixEquations::SolveQkgsVariablesWithLine-
  // Search) from the closest flows the damped iteration kept, timed and
  // counted; Reason gets what ended it when it did not solve.
  void SolveNewtonLineSearch(bool& solved, ILogSink& Log, std::string& Reason);
  // Writes the solved flows back into the pipes and the pressures into the nodes.
  void SolveWriteBack(ILogSink& Log);
  // Why no linear-theory start value settled: the pipe whose flow came
  // nearest to settling and still did not, or that none could be solved.
  void LogLinearTheoryNotSettled(ILogSink& Log) const;
  // Where the linear-theory driver wrote its three heading lines into its log.
  std::size_t SolveLinearHeadingLine = 0;
  // The linear-theory driver handed on the flows that came nearest to
  // settling, not a linear solution.
  bool SolveLinearTheoryUnsettled = false;
  // The end of a Newton driver: write-back, negative-flow checks and
  // reversal, the fixed controls put back with their losses.
  void SolveNewtonDriverEnd(bool& solved, ILogSink& Log, IPrompt& Prompt);
  // The first review of a solution: solutionOk := true, then false with its
  // problem block when some node would be below absolute zero; the pipes'
  // entry and exit velocities and the results colour ranges.
  void SolveCheckPressuresAboveAbsoluteZero(bool& solutionOk, ILogSink& Log);
  // A solution some open pipe of which has a loss that overflowed or is not a
  // number (TPipe::LossesNotNumbers) is none: not solved, with a problem
  // block that names each such pipe.
  void SolveCheckPipeLossesAreNumbers(bool& solved, bool& solutionOk, ILogSink& Log) const;
  // The put-back of a driver that an error ended.
  void SolveRestoreAfterError(ILogSink& Log);
  // An error that no step expected ended a driver or the solve: not solved,
  // its text in the private log of the running SolveNetwork (else in Log),
  // and kUnexpectedSolveErrorLine in the solve's log.
  void SolveEndOnUnexpectedError(const std::exception& Error, bool& solved, bool& solutionOk, ILogSink& Log);

  // Per solve: a stop asked for at the start of some stage, and the person's
  // No to reversing negative-flow pipes, which stands for the rest of the solve.
  bool SolveStopRequested = false;
  bool ReversalDeclinedThisSolve = false;
  // The method of solution of this solve is no longer supported: no stage
  // ran.
  bool SolveMethodNotSupported = false;
  // The isolated-section check could not take the fixed controls out (the
  // pools are too full); its refusal is in the log.
  bool IsolatedSectionCheckRefused = false;
  // The logs of the running SolveNetwork; null outside it (a driver called
  // on its own).
  ILogSink* SolveLog = nullptr;
  ILogSink* SolvePrivateLog = nullptr;
  // An unexpected error ended a stage of this solve: no later stage runs.
  bool SolveUnexpectedError = false;
  struct TSolveParameterStop {
    TCalculationParameter Parameter;
    TParameterStop How;
  };
  // The calculation parameters that kept the stages of this solve which
  // ended without a solution from one, in the order noted, and what the
  // stage had reached ("with the flows at node 2 (J1) out of balance by ...")
  // with the stage's name (network_solve_parameters.cpp).
  std::vector<TSolveParameterStop> SolveStoppedByParameters;
  std::string SolveStoppedStage;
  std::string SolveStoppedImbalance;
  bool IsCalculationParameterAtZero(TCalculationParameter Parameter) const;
  // Notes each of Parameters that is at zero, once.
  void NoteParametersAtZero(std::initializer_list<TCalculationParameter> Parameters);
  // Notes Parameter, once, when the person set it stricter than its default
  // (a count or a balance tolerance below it, a stop pressure above it, a
  // step multiplier other than it) and it is not at zero; a balance not met
  // only when the stage Reached what its default allows.
  void NoteParameterStop(TCalculationParameter Parameter, TParameterStop How, double Reached = 0);
  // What the stage that the noted parameters stopped had reached, said once
  // the parameters are named: Stage ("The node adjustment") and Imbalance
  // ("with the flows at node 2 (J1) out of balance by ... kg/sec").
  void NoteParameterStopImbalance(const std::string& Stage, const std::string& Imbalance);
  // A problem block with what the stage reached and each noted parameter by
  // its title and value, with what to amend; nothing when none was noted.
  void LogSolveStoppedByParameters(ILogSink& Log) const;
  // The verdict's sentence for a solve the noted parameters stopped, naming
  // them with their values and what was reached; empty when none was noted.
  std::string SolveStoppedByParametersVerdict() const;
  // The person declined to relax a balance the flow adjustment could not
  // meet (which stops the calculation): the balance is named all the same.
  bool FlowAdjustRelaxationDeclined = false;
  // Joint ids of the continuity rows of the last MatrixEquationsGenerate, by
  // row from 1 (position 0 unused).
  std::vector<int> EquationRowJointIds;
  // "node 2 (J1)": a joint as drawn, with its name.
  std::string SolveNodeText(int TheNodeId) const;
  // The error being handled and where it arose (NoteSolveErrorAt), and where
  // the error that ended the solve arose.
  struct TSolveErrorNote {
    TSolveErrorAt At;
    std::exception_ptr Error;
  };
  mutable TSolveErrorNote SolveErrorNote;
  TSolveErrorAt SolveErrorAt;
  // The item the error being handled was noted at, when it was; else none.
  TSolveErrorAt NotedSolveErrorAt() const;
  // "Node 2, Name" or "Pipe 3, Name"; empty for none.
  std::string SolveErrorItemText(TSolveErrorAt At) const;
  // Called while the error is handled: its text into PrivateLog, and into
  // Log kUnexpectedSolveErrorLine, or a problem block naming the node or pipe
  // it was noted at (SolveErrorAt).
  void LogSolveError(const std::exception& Error, ILogSink& Log, ILogSink& PrivateLog);

 private:
  // What the take-out of a solve changed at a node, as it was before.
  struct TSolveNodeState {
    std::int32_t NodeId = 0;
    TNodeType NodeType = TNodeType::NotSet;
    double Surface_Pressure_Bar_g = 0;
    double LiquidLevel_m = 0;
    TJointDemandFlows Demands;
  };
  // A pipe whose auto-sizing orifice a solve replaced by an FCV, with its
  // valve and component settings as they were.
  struct TSolveReplacedOrifice {
    std::int32_t PipeId = 0;
    std::int32_t FlowControlCount = 0;
    bool FlowControlUseInCalc = true;
    double FlowControlPositionPercentageAlongPipe = 0;
    TFlowControl FlowControl;
    std::int32_t ComponentPressureCount = 0;
    bool ComponentPressureUseInCalc = true;
    bool Replaced = false;  // the replacement was completed
  };

  // Forgets every record of a take-out (the network is being cleared).
  void ClearSolvePreparationRecords();
  // The node's state before the first change of the take-out, once.
  void RecordSolveNodeState(int TheNodeId);
  // Gives back their recorded state to the nodes that no control still
  // taken out touches.
  void RestoreReleasedSolveNodeStates();
  bool IsNodeHeldByRemovedControl(int TheNodeId) const;
  // The open table's order at the first take-out, and putting it back once
  // nothing is taken out any more.
  void RememberOpenLinkOrder();
  void RestoreOpenLinkOrderWhenAllBack();
  // Adds a set flow to (Sign 1) or takes it from (Sign -1) a joint's supply or
  // discharge in the joint's master kind; all three forms change together.
  void ChangeDemandBySetFlow(int TheNodeId, bool Supply, double SetFlow_kgs, double SetFlow_m3s, int Sign);
  // Takes a set flow back from the discharge of the from-node and the supply
  // of the to-node where another control still holds them (elsewhere the
  // recorded state returns whole); a conversion that fails is left to that.
  void TakeSetFlowFromHeldNodes(int TheFromNodeId, int TheToNodeId, double SetFlow_kgs, double SetFlow_m3s);
  // Room in the pools for the temporary items of the PRVs and BPVs to be
  // taken out; else the problem block in Log and false.
  bool HasRoomForControlValveStandIns(bool RemovePRV, bool RemoveBPV, ILogSink& Log) const;
  // The stand-in joint and pipe of a PRV (BPV) entry; the node that becomes
  // a tank.
  void AddControlValveStandIns(TFlowControlNodeLink& Entry);
  // Puts back the control valves, fixed-flow pumps and orifices (not sized)
  // without raising.
  void PutBackTakenOutControls(ILogSink& Log, bool PreventBackflowToo);
  void RecalculatePipes(const std::vector<int>& PipeIds);

  std::vector<TSolveNodeState> SolveNodeStatesSaved;
  std::vector<TSolveReplacedOrifice> SolveOrificesReplaced;
  std::vector<std::int32_t> SolveOpenLinkOrderSaved;
  bool SolveOpenLinkOrderRemembered = false;

 public:
  // ---- Compressible solve drivers (network_solve_compressible.cpp) ----
  //
  // For an all-gas system on CompressibleNodeAdjust or CompressibleFlowAdjust,
  // after linear-theory and Newton solutions at zone densities adjusted to the
  // system's pressure level. Both drivers take the fixed controls out and put
  // them back on every path, errors included, and end not solved when Stop
  // was pressed (StopCalculating, which they never clear).

  // The node adjustment: recalculations of the matrix-free iteration below,
  // at least three, until the joints balance, a recalculation from the fourth
  // on fails to improve, or the person accepts a nearly balanced solution
  // (the custom-button question, asked once the pressures barely move and
  // enough work was done). Negative flows are offered for reversal after each
  // recalculation; a No ends the solve not solved. Log receives the progress.
  void SolveNetworkCompressibleIsothermalNodeAdjustments(bool& solved, bool& solutionOk, ILogSink& Log,
                                                         ILogSink& PrivateLog, IPrompt& Prompt);
  // One recalculation: every pipe's equivalent lengths, then iterations of
  // pipe flows from the end pressures, the PRV and BPV steps and the joint
  // pressure adjustments until the adjustments fall to the stop value, the
  // iterations run out, Stop is pressed, or the balance test (iterations 1,
  // 901, 1801, ...) passes; then the pipes are recalculated and the balance
  // tested once more: solved and solutionOk are its verdict (solved also
  // needs every node above absolute zero). Logs its summary lines.
  // What ended the iterations of the last node-adjustment recalculation.
  enum class TNodeAdjustEnd : std::uint8_t { Balanced, StopPressure, Iterations, Stopped };
  TNodeAdjustEnd NodeAdjustLastEnd = TNodeAdjustEnd::Balanced;
  // After a node adjustment that ended without balancing its flows: the
  // parameters it stopped on (NoteParameterStop), from what ended its last
  // recalculation and whether every recalculation ran, and the worst joint's
  // imbalance as what it reached.
  void NoteNodeAdjustStop(bool RecalculationsRanOut, int WorstNodeId, double WorstImbalance_kgs);
  void SolveNetworkCompressibleIsothermalNodeAdjustmentsIterate(
      double CompressibleNodeBalancingToleranceStopAdjustP_bar, int CompressibleMaxAllowedIterations,
      double CompressibleDeltaMultiper, double CompressibleMaxAllowedFlowContinuitySumKgSec, bool& solved,
      bool& solutionOk, ILogSink& Log, std::int32_t& largestFlowContinuityNodeId, double& largestFlowContinuitySumKgSec,
      double& largestNodeAdjustP_bar);
  // The flow adjustment: Newton solves with the isothermal loss model on
  // equations rebuilt from the latest pressures until one is accurate at the
  // pressures it gives; when the iteration can get no closer, offers to
  // relax the balance it did not meet (No sets StopCalculating).
  void SolveNetworkNewtonCompressibleIsothermalFlowAdjustments(bool& solved, bool& solutionOk, ILogSink& Log,
                                                               ILogSink& PrivateLog, IPrompt& Prompt);
  // The iteration can get no closer: asks to relax the loop balance when the
  // loops are out of balance, else the flow balance when the flows are; Yes
  // relaxes it and runs Newton once more, No sets StopCalculating and
  // FlowAdjustRelaxationDeclined. Nothing is asked when both are met.
  void OfferFlowAdjustRelaxation(ILogSink& Log, IPrompt& Prompt, const std::function<void()>& Newton);
  // Whether the loops of the solved flow adjustment stay within their
  // balance with each pipe's start pressure taken from the node pressures
  // it gave, not from those its equations were built on; when not, says so.
  // Loops_bar: the largest loop imbalance at those pressures (untouched
  // when the loops cannot be worked out there).
  bool FlowAdjustLoopsBalancedAtFoundPressures(ILogSink& Log, long double& Loops_bar);
  // The solved flow adjustment's node pressures worked out once more from
  // each pipe's loss at the pressures found, as the solution ends with them:
  // a solution where that moves no node by more than the loop balance and
  // the loops balance at them (FlowAdjustLoopsBalancedAtFoundPressures),
  // whose loop balance is then the one reached. BelowZero: a node fell
  // below absolute zero (said in Log).
  bool FlowAdjustSettledAtFinalPressures(ILogSink& Log, bool& BelowZero);
  // The pipes' flows (kg/s, in link order) and the nodes' pressures (in id
  // order) that a flow adjustment starts from and leaves.
  struct TFlowAdjustState {
    std::vector<double> Flows_kgs;
    std::vector<double> Pressures_bar_g;
  };
  void NoteFlowAdjustState(TFlowAdjustState& State) const;
  // Whether the flow adjustment left the flows and the pressures as Before
  // holds them, to within rounding.
  bool FlowAdjustStateUnchanged(const TFlowAdjustState& Before) const;
  // After a flow adjustment that ended without a solution: the parameters
  // it stopped on (NoteParameterStop) and what it reached; where both
  // balances were met, the pressure its flows leave open is named.
  void NoteFlowAdjustStop(bool RecalculationsRanOut, ILogSink& Log);
  // The joint whose pressure the balanced flows leave open by more than the
  // final node balance there, named in Log as a problem.
  void LogPressureNotSettledByFlows(ILogSink& Log) const;
  // The final node balance that the verification holds a gas solution to
  // at a node of this pressure, bar: with the gas final node balance in
  // percent, the method's "Node Pressure Tolerance %" of its absolute
  // pressure, else NodeBalancingToleranceFinal_bar; 0 (no joint judged)
  // where that is finer than the arithmetic resolves at that pressure.
  double GasFinalNodeBalanceAt_bar(double Pressure_bar_g) const;
  // Such a balance as the log names it: "0.000018000000 bar", or
  // "0.10000000% of its absolute pressure, 0.000060000000 bar".
  std::string GasFinalNodeBalanceText(double Balance_bar) const;
  // A pipe whose flow chokes: its id as drawn, the node at its downstream
  // end and the flow asked of it; none with a pipe id of 0. AtChoke: the
  // pipe carries that flow only at its choke, to within the flow balance,
  // where its flow no longer changes with the pressure at its end.
  struct TChokedPipe {
    int PipeId = 0;
    int EndNodeId = 0;
    double Flow_kgs = 0;
    bool AtChoke = false;
  };
  // A pipe of the solved flow adjustment that cannot carry its flow at any
  // end pressure (TMatrixEquations::IsothermalColumnCarriesItsFlow). Read
  // while the columns are the open links.
  TChokedPipe FindChokedFlowAdjustPipe() const;
  // After a node adjustment that did not balance, with the complete
  // isothermal equation, at the pressures it reached: each plain pipe into a
  // joint that lies at or past the pipe's choke (its flow reaches the
  // greatest the pipe gives to within the flow balance, or the joint, short
  // of its flows, is at or below the choke's pressure, where the
  // adjustment, which lowers such a joint, cannot bring it back), and whose
  // greatest flow, from its start pressure lowered to where the start's
  // other pipes bring it that flow too, falls short of what the joint needs
  // of it (what it draws off less its supply and its other pipes' flows) or
  // reaches it only to within the flow balance.
  std::vector<TChokedPipe> FindChokedNodeAdjustPipes() const;
  // The line naming a choked pipe and the node whose pressure the flow
  // balance does not settle (or the fixed pressure its flow chokes above),
  // and the advice after it.
  std::string ChokedPipeLine(const TChokedPipe& Choked) const;
  // The choked pipe named in Log as a problem.
  void LogChokedPipe(const TChokedPipe& Choked, ILogSink& Log) const;
  // The PRV and BPV steps of a node-adjustment iteration: the temporary
  // pipe's flow from the flows at the valve's fixed-pressure node, the
  // temporary joint's demand, and its pressure from the drop along the
  // temporary pipe.
  void NodeAdjustCalculationSetFlowRateInAllControlPipesForPRVsToDownnstreamFlowRate();
  void NodeAdjustCalculationSetEndNodePressureToMatchFlowRatePressureLossInAllControlPipesForPRVs();
  void NodeAdjustCalculationSetFlowRateInAllControlPipesForBPVsToUpstreamFlowRate();
  void NodeAdjustCalculationSetStartNodePressureToMatchFlowRatePressureLossInAllControlPipesForBPVs();
  // NodeFluidZoneIndex of every used node (0 elsewhere); every node isolated.
  void SetAllNodesFluidZoneIndexArray();
  // Per node: flows in - out + supply - discharge (kg/s) and the summed
  // FlowKgsDivPressDiffBar of its open pipes; 0 for tanks and end pressures;
  // a node no open pipe touches stays isolated.
  void SetAllNodesFlowContinuityKgSecArray();
  void getNodeFlowContinuityKgSec(int NodeId, double& flowUncompressedContinuitySumKgSec,
                                  double& flowUncompressedDivPressDiffContinuitySum) const;
  // Refills the arrays, then over every used node: ok unless some |imbalance|
  // exceeds the allowed one; the largest (from -1, node 0) and its node.
  void CheckNetworkGasFlowContinuity(double MaxAllowedFlowContinuitySumKgSec, bool& TheFlowContinuityOk,
                                     std::int32_t& TheLargestFlowContinuityNodeId,
                                     double& TheLargestFlowContinuitySumKgSec);
  // The accuracy text of the acceptance question: the worst imbalance in the
  // mass and gas flow units, and the share of nodes within 5 % of it.
  void ReportOnGasFlowAccuracy(int largestFlowContinuityNodeId, double largestFlowContinuitySumKgSec,
                               std::string& MsgString) const;

  // Where the time of the compressible stages of the last solve went
  // (seconds), with their counts; cleared when SolveNetwork starts them.
  struct TCompressiblePhaseTimes {
    double NodeAdjust_s = 0;  // the iterations: pipe flows, valve steps, joint pressures, balance tests
    std::int32_t NodeAdjustIterations = 0;
    std::int32_t NodeAdjustRecalculations = 0;
    double FlowAdjustNewton_s = 0;  // the isothermal Newton solves
    std::int32_t FlowAdjustNewtonIterations = 0;
    std::int32_t FlowAdjustRecalculations = 0;
  };
  TCompressiblePhaseTimes CompressiblePhaseTimes;

 private:
  // The flow of one open pipe from its end pressures (pump and component
  // found with the flow by bisection), with its FlowKgsDivPressDiffBar.
  void NodeAdjustCalculatePipeFlow(const TNodeLink& Link);
  // The mass flow of the pipe alone between two end pressures over a length,
  // by the system's gas-flow equation at the pipe's friction factor.
  double NodeAdjustPipeMassFlow_kgs(const TPipe& Pipe, double Start_bar_g, double End_bar_g, double Length_m) const;
  // From the continuity arrays as filled: the opening of a joint's pressure
  // that its imbalance leaves, over the change of its pipes' flows with its
  // pressure (near absolute zero a pipe's flow hardly changes with the
  // pressure at its end, so a small imbalance leaves the pressure far from
  // settled), widest over the final node balance there
  // (GasFinalNodeBalanceAt_bar), with the joint and that balance; false when
  // every joint's opening is within its balance. Joints on a pipe with a
  // pump, a component or a valve's place, and joints whose balance is not
  // above 0, are not judged.
  bool NodeAdjustWorstPressureOpening(double& Opening_bar, int& NodeId, double& Balance_bar) const;
  // What a recalculation knows does not change while it iterates: the used
  // node ids and every joint's supply and discharge in kg/s (those of the
  // temporary joints of PRVs and BPVs, which the iterations change, are
  // worked out afresh each time).
  struct TNodeAdjustDemands {
    std::vector<std::int32_t> NodeIds;
    std::vector<double> Supply_kgs;  // per node id; NaN where worked out afresh
    std::vector<double> Discharge_kgs;
  };
  void NodeAdjustRememberDemands(TNodeAdjustDemands& Demands) const;
  // SetAllNodesFlowContinuityKgSecArray, with the demands remembered when
  // given.
  void FillNodesFlowContinuity(const TNodeAdjustDemands* Demands);
  // The node adjustment's iterations prepared once per recalculation for a
  // solve whose open pipes all take the complete isothermal flow without a
  // pump, component or control valve: each pipe's constant terms worked out,
  // the pressures and flows held in flat arrays and written back to the
  // nodes and pipes where the procedure reads them there.
  struct TNodeAdjustPrepared {
    std::vector<TPipe*> Pipes;  // per link position - 1
    std::vector<std::int32_t> From;
    std::vector<std::int32_t> To;
    std::vector<std::uint8_t> Flows;  // the pipe has a positive friction factor
    std::vector<double> Elevation_bar;
    std::vector<double> Density_kg_m3;
    std::vector<double> Flow_m3s;  // the pipes' FlowUncompressed_m3s
    std::vector<double> FlowKgsDivPressDiffBar;
    // The links whose pipes flow (link position - 1), their flow terms and,
    // per iteration, their end pressures and mass flows.
    std::vector<std::int32_t> FlowingLinks;
    std::vector<double> FlowingDensity_kg_m3;
    TCompleteIsothermalPipes Flow;
    std::vector<double> Start_bar_g;
    std::vector<double> End_bar_g;
    std::vector<double> Flow_kgs;
    std::vector<TNode*> Nodes;           // per node id 0..kMaxNodeIds
    std::vector<double> Pressure_bar_g;  // per node id
    std::vector<double> LinkFlow_kgs;    // per link: Flow_m3s x Density_kg_m3
    // The joints that take part, in the order of the demands' node ids, with
    // their remembered demands and their links in the links' order (a link
    // that leaves the joint and ends there too comes twice, leaving first).
    std::vector<std::int32_t> Joints;
    std::vector<double> JointSupply_kgs;
    std::vector<double> JointDischarge_kgs;
    std::vector<std::int32_t> JointLinksStart;  // per joint and one more
    std::vector<std::int32_t> JointLinks;
    std::vector<std::uint64_t> JointLinkLeavingSign;  // the sign bit where the link leaves
  };
  // False when the prepared iterations cannot be used.
  bool NodeAdjustPrepare(TNodeAdjustPrepared& Prepared, const TNodeAdjustDemands& Demands);
  // The pipe flows, FillNodesFlowContinuity and the joint adjustments of one
  // iteration, as the procedure does them.
  void NodeAdjustPreparedIteration(TNodeAdjustPrepared& Prepared, const TNodeAdjustDemands& Demands,
                                   double DeltaMultiplier, double& LargestAdjustment_bar, int& LargestAdjustNodeId);
  // The flows and pressures into the pipes and nodes.
  void NodeAdjustPreparedWriteBack(const TNodeAdjustPrepared& Prepared);
  // The net flow the fixed-pressure node of a valve passes on (Downstream,
  // PRV) or receives (BPV), in m³/s at the temporary pipe's zone density.
  double NodeAdjustControlNodeNetFlow_m3s(int ValveNodeId, int TemporaryPipeZone, bool Downstream) const;
  void NodeAdjustSetControlJointDemand(int JointId, int TemporaryPipeZone, double Flow_m3s, bool Supply);
  double NodeAdjustControlPipeDrop_bar(const TPipe& Temporary, double Pressure_bar_g, double Flow_kgs,
                                       bool FromStart) const;
  std::string NodeAdjustAcceptanceQuestion(double LargestAdjustment_bar, int LargestImbalanceNodeId,
                                           double LargestImbalance_kgs) const;
  // The negative-flow checks of pumps, PRVs, BPVs and prevent-backflow pipes.
  void CompressibleNegativeFlowChecks(bool& solved, ILogSink& Log, IPrompt& Prompt);
  // The closing steps of a driver: links back and sorted, velocities, the
  // valve and pump losses when solved, orifices back.
  void RestoreAfterCompressibleSolve(bool& solved, ILogSink& Log);
  // Everything taken out put back after an error; the links sorted.
  void RestoreAfterFailedCompressibleSolve(ILogSink& Log);
  // The sonic-velocity part of the verification of an all-gas system
  // (network_verification.cpp): every open pipe whose zone gas has a
  // specific heat ratio, its exit velocity and an orifice's jet against the
  // gas's speed of sound at the pipe's end pressure; the problems go to Log.
  // True when some velocity reaches it.
  bool CheckSonicVelocities(ILogSink& Log, const std::function<std::string(double)>& VelocityText) const;

 public:
  // ---- Solve log and summary (network_log.cpp) ----
  //
  // A log is a memo the caller owns; these only append whole lines, an empty
  // line as " ".

  // A line of 123 "-".
  static void LogAddBreakLine(ILogSink& Log);
  // " " and ">>> Warning:" (" " and "Comment:"); count + 1.
  static void CountWarnings(std::int32_t& count, ILogSink& Log);
  static void CountComments(std::int32_t& count, ILogSink& Log);
  // " " and "*** Calculation Stopped. System was not solved.", the end of a
  // solve that the Stop button ended.
  static void LogCalculationStopped(ILogSink& Log);
  // The calculation-engine line of the configured method (none for the
  // compressible methods).
  void LogAddMethodOfSolution(ILogSink& Log) const;
  // The advice block of an over-controlled system, only when
  // FixedFlowRatePumpWarning is set.
  void LogOneTimeMessages(ILogSink& Log) const;

  // Names of the configured method, equation, friction and Z model.
  std::string GetMethodOfSolutionString() const;
  std::string GetMethodOfCalculationString() const;
  std::string GetFrictionModelString() const;
  std::string GetCompressibilityModelString() const;
  std::string GetMethodOfSolutionAndCalculationString() const;

  // The closing summary of a solve: its head by the two flags, the balance
  // reached, the configuration counts and volumes, and for a solved system
  // the losses, pump heads and extreme pressures and elevations.
  void SolveLogSummary(ILogSink& Log, bool solved, bool solutionOk);

  // What the summary reports of the system: counts over the used nodes and
  // the open pipes, demand totals (m³/s), the volume of the open pipes, loss
  // totals (m of fluid), the largest loop loss (bar) and the extreme
  // elevations with the first node that has each.
  struct TSystemSummaryData {
    std::int32_t PipesCount = 0;
    std::int32_t TanksCount = 0;
    std::int32_t JointsCount = 0;
    std::int32_t DemandPressuresCount = 0;
    std::int32_t PumpsCount = 0;
    std::int32_t ComponentsCount = 0;
    std::int32_t FlowControlsCount = 0;
    double TotalFlowDemandsIn_m3s = 0;
    double TotalFlowDemandsOut_m3s = 0;
    double TotalFlowControls_m3s = 0;
    double SystemVolume_m3 = 0;
    double TotalFrictionLosses_mHd = 0;
    double TotalFittingLosses_mHd = 0;
    double TotalComponentLosses_mHd = 0;
    double TotalFlowControlLosses_mHd = 0;
    double HighestLoopLoss_bar = 0;
    double TotalPumpHeadAdded_mHd = 0;
    double LowestElevation_m = 0;
    std::string LowestElevationNodeName;
    double HighestElevation_m = 0;
    std::string HighestElevationNodeName;
  };
  void GetSystemSummaryData(TSystemSummaryData& Data) const;

  // Walks the used nodes in id order until the first joint whose flow
  // imbalance exceeds the allowed one; reports the largest |imbalance| met
  // (kg/s, -1 when there is no node) and its node.
  void CheckNetworkFlowContinuity(double MaxAllowedFlowContinuitySumKgSec, bool& TheFlowContinuityOk,
                                  std::int32_t& TheLargestFlowContinuityNodeId,
                                  double& TheLargestFlowContinuitySumKgSec) const;
  // A joint's inflow less outflow less discharge plus supply (kg/s) and the
  // pipes' FlowKgsDivPressDiffBar summed the same way; 0 and 0 for any other
  // node.
  void calcFlowContinuityKgSec(int NodeId, double& flowUncompressedContinuitySumKgSec,
                               double& flowUncompressedDivPressDiffContinuitySum) const;
  // The lowest and highest pressure of the nodes whose pressure a solve
  // works out (those with an open link), each with "id (name)" of the first
  // node that has it; a pressure that is not a number counts only when no
  // other is a number. Without such a node: 999,999,999 and 0, naming none.
  void GetMinAndMaxPressureAtAnyNode_bar_g(double& MinPressure_bar_g, std::string& MinPressureNodeString,
                                           double& MaxPressure_bar_g, std::string& MaxPressureNodeString) const;

  // ---- Review of a solve (network_results_check.cpp, network_gas_zone_check.cpp) ----
  //
  // Run by the Calculate command after every solve, solved or not, before the
  // results log opens. Findings are appended to Log: a counted warning after
  // " " and ">>> Warning:", a counted comment after " " and "Comment:", a
  // finding that makes the solution invalid after ">>> PROBLEM:". warningCount
  // is the caller's WarningCount (the same variable); comments go to
  // CommentCount. Solved is cleared by a pump with a negative NPSH available,
  // an orifice that fails its post-solution check and nodes left without a
  // pressure in a connected part of the network. The pressure of an isolated
  // node that the solve did not set becomes 0.
  void CheckResults(ILogSink& Log, bool& Solved, std::int32_t& warningCount);
  // Some node joins open pipes of two fluid zones.
  bool AnyNodeJoinsFluidZones() const;
  // Whether the friction of the method of solution comes from the pipes'
  // roughness (Colebrook-White, or the AGA transmission factors).
  bool FrictionDependsOnRoughness() const;
  // Every open pipe's outside diameter agrees with its bore plus two walls
  // within 0.0001 m; true without open pipes.
  bool CheckDiameterDataMatchOk() const;
  // For each gas zone: whether the solved pressures fall so far within it
  // that one constant density no longer holds (over 40 %: NetworkOk false),
  // or, over 10 %, whether the zone's density is far from the ideal-gas
  // density at its mean pressure. Warnings are counted in WarningCount.
  void CheckGasPressureDropWithinFluidZone(bool& NetworkOk, ILogSink& Log);

  // ---- Item information texts (network_information_texts.cpp) ----
  //
  // What the information panel and the hints show of a fluid zone, a node or
  // a pipe, lines separated by a single carriage return; results mode adds
  // the solved values. Building a text changes nothing. The fluid text is
  // the same in either mode.
  std::string PopulateStringFluidInfo(int TheFluidZoneId, bool ResultsMode) const;
  std::string PopulateStringNodeResultsInfo(int TheNodeId, bool ResultsMode) const;
  std::string PopulateStringPipeResultsInfo(int ThePipeId, bool ResultsMode) const;

  // ---- Derived pump and control valve results (network_derived_results.cpp) ----
  //
  // Heads in m of the pipe's zone fluid. A pipe without a pump gives 0 for
  // its suction and NPSH available; a conversion without a route passes its
  // error on.
  double GetPumpSuctionPressure_mFluid(int ThePipeId) const;
  double GetPumpDischargePressure_mFluid(int ThePipeId) const;
  double GetPumpNPSHa_mFluid(int ThePipeId) const;
  // The Cv (US gpm at 1 psi) and Kv (m³/hour at 1 bar) that would take the
  // valve's calculated loss at the calculated flow: 0 for no loss,
  // 999999.9999 when they cannot be worked out.
  double CalculatedCvForControlValve(const TPipe& ThePipe) const;
  double CalculatedKvForControlValve(const TPipe& ThePipe) const;

  // ---- Results tables (network_results_grids_*.cpp) ----
  //
  // Each fills one table into the grid from TheStartRow: a header row, a unit
  // row, then a row per item, every value in its display unit. Cells a table
  // does not write keep their text (callers clear). TheFinishRow becomes the
  // last row written and the row count that row + 1, at least 28. An error
  // (a conversion without a route) leaves the rows written, TheFinishRow and
  // the row count as they were, and passes on. With OverrideDecimals the
  // configured decimals of each quantity replace the units' own.
  void PopulateStringGridPipeSummaryResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                            bool OverrideDecimals) const;
  // The 25 fixed columns of the batch tools, with the units' own decimals.
  void PopulateStringGridPipeResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow) const;
  // The velocity is above the warning threshold of the pipe's zone fluid.
  bool IsPipeVelocityHigh(const TPipe& ThePipe, double TheVelocity_ms) const;
  // The warnings a pump-head cell carries: a pump placed outside the pipe's
  // elevations, and for a fixed-speed pump a flow off its curve, no head
  // added and too little NPSH available.
  std::string PumpHeadResultsNotes(int ThePipeId, int ElevationDecimals, int NPSHaDecimals) const;
  // The exit velocity over the speed of sound at the to-node, 4 decimals, or
  // the text saying why it cannot be worked out.
  std::string ExitMachNumberText(const TPipe& ThePipe, double ToNodePressure_bar_g) const;
  // The density of a gas at a gauge pressure, from its reference state and
  // the configured compressibility model.
  double GasDensityAtPressure(const TFluid& TheFluid, double ThePressure_bar_g) const;
  // Valves of one type, components and pumps: those in use in link order,
  // then the valves and components not in use. Closed pipes never appear.
  void PopulateStringGridFCVResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                    bool OverrideDecimals) const;
  void PopulateStringGridPRVResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                    bool OverrideDecimals) const;
  void PopulateStringGridBPVResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                    bool OverrideDecimals) const;
  // The orifice information is written as results mode shows it unless ResultsMode is false.
  void PopulateStringGridComponentResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                          bool OverrideDecimals, bool ResultsMode = true) const;
  void PopulateStringGridPumpResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                     bool OverrideDecimals) const;
  // Nodes in id order; energy per pipe (three header rows); friction and
  // loss factors; fluid zones; pipe materials; pipe fittings (TheFinishRow
  // is the row after the last one written).
  void PopulateStringGridNodeResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                     bool OverrideDecimals) const;
  void PopulateStringGridEnergyResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                       bool OverrideDecimals) const;
  void PopulateStringGridPipeFactorResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                           bool OverrideDecimals) const;
  void PopulateStringGridFluidResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                      bool OverrideDecimals) const;
  void PopulateStringGridPipeMaterialResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                             bool OverrideDecimals) const;
  void PopulateStringGridFittingResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                        bool OverrideDecimals) const;
  // Every table but the components, one below the other under its title in
  // column 1, from row 2 whatever TheStartRow; EnergyUnitsFlag is not used.
  void PopulateStringGridAllResults(TStringGrid& TheStringGrid, int TheStartRow, int EnergyUnitsFlag, int& TheFinishRow,
                                    bool OverrideDecimals) const;
  // Sorts the rows below the fixed rows whose column 0 is not empty by the
  // text of TheCol (AscendingFlag 1 ascending, 0 descending) and moves whole
  // rows. Ascending: empty keys, numbers by value, then texts without regard
  // to case; descending is the exact reverse. Rows without an id that lay
  // among them follow the sorted rows in their order. (network_grid_sort.cpp)
  void SortStringGrid(TStringGrid& GenStrGrid, int TheCol, int FixedRowCount, int AscendingFlag) const;

  // ---- Input-data tables (network_input_grids.cpp) ----
  //
  // The sheets of the edit grid: one row per item from TheStartRow + 2, the
  // header and units rows written when TheStartRow is 0. TheFinishRow is the
  // last row written (1 when none was listed); the row count that row + 1.
  // Pipe sheets follow the open links; node sheets the node ids. The valve,
  // component and pump sheets list the devices in use with ShowInUse and
  // those not in use with ShowNotInUse; their last column says which.
  void PopulateStringGridPipeData(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow) const;
  void PopulateStringGridTankData(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow) const;
  void PopulateStringGridEndPressureData(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow) const;
  void PopulateStringGridJointData(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow) const;
  void PopulateStringGridFCVData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                 int& TheFinishRow) const;
  void PopulateStringGridPRVData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                 int& TheFinishRow) const;
  void PopulateStringGridBPVData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                 int& TheFinishRow) const;
  void PopulateStringGridComponentFixedLossData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                                int TheStartRow, int& TheFinishRow) const;
  void PopulateStringGridComponentCvData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                         int& TheFinishRow) const;
  void PopulateStringGridComponentKvData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                         int& TheFinishRow) const;
  void PopulateStringGridComponentSprinklerKImperial(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                                     int TheStartRow, int& TheFinishRow) const;
  void PopulateStringGridComponentSprinklerKMetric(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                                   int TheStartRow, int& TheFinishRow) const;
  // An auto-sized orifice shows "Auto Size" outside results mode, its worked-out diameter in it.
  void PopulateStringGridComponentOrifice(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                          int TheStartRow, int& TheFinishRow, bool ResultsMode = false) const;
  void PopulateStringGridPumpsFixedFlowData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                            int TheStartRow, int& TheFinishRow) const;
  void PopulateStringGridPumpsFixedHeadData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                            int TheStartRow, int& TheFinishRow) const;
  void PopulateStringGridPumpsCurveData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                        int& TheFinishRow) const;

  // ---- The configuration dialog's copies onto ticked items (network_config_copy.cpp) ----
  //
  // The ticked ids come from the dialog's lists; the default pipe is the
  // dialog's working copy and the options its working options (their units
  // describe the items in the logs). Every operation visits the ticked items
  // in the order given and changes the network at once.

  // Name, internal diameter, roughness (6 decimals) and length, each with
  // its unit name.
  std::string ConfigPipeDescription(int ThePipeId, const TConfigOptions& TheOptions) const;
  // Name, node type, elevation, and the demands in the unit of the flow type.
  std::string ConfigNodeDescription(int TheNodeId, const TConfigOptions& TheOptions, TFlowType TheFlowType) const;
  // The pipes of the list: the open ones, then the closed ones, each by id.
  std::vector<int> ConfigPipeListIds() const;

  // The checks that hold a copy of the valve, the pump (both for all pipe
  // data) or an opening back: an empty log lets it go on.
  TConfigCopyReport CheckCopyControlValveToPipes(const TPipe& TheDefaultPipe, const std::vector<int>& TickedPipeIds,
                                                 const TConfigOptions& TheOptions) const;
  TConfigCopyReport CheckCopyPumpToPipes(const TPipe& TheDefaultPipe, const std::vector<int>& TickedPipeIds,
                                         const TConfigOptions& TheOptions) const;
  TConfigCopyReport CheckCopyAllPipeDataToPipes(const TPipe& TheDefaultPipe, const std::vector<int>& TickedPipeIds,
                                                const TConfigOptions& TheOptions) const;
  TConfigCopyReport CheckOpenPipes(const std::vector<int>& TickedPipeIds, const TConfigOptions& TheOptions) const;
  // Why copying the part (a diameter, the component, all pipe data) would
  // leave a ticked pipe with an orifice it uses in the calculation that does
  // not fit it, by the rules the item dialogs hold a pipe and its orifice to:
  // the first such pipe, named, with the dialogs' message; "" when none. No
  // warning to pass over: such a copy is not made.
  std::string CheckCopyKeepsOrificesFitting(TPipeCopyPart ThePart, const TPipe& TheDefaultPipe,
                                            const std::vector<int>& TickedPipeIds,
                                            const TConfigOptions& TheOptions) const;
  // Why copying the part (the pump, all pipe data) would put on the ticked
  // pipes a curve pump whose speed and impeller the pump data dialog refuses
  // (PumpRangeRefusal), which the calculation refuses too: the default pipe's
  // pump named, with the dialog's message; "" when none. Such a copy is not
  // made.
  static std::string CheckCopyKeepsPumpRanges(TPipeCopyPart ThePart, const TPipe& TheDefaultPipe);
  // Copies the part without any check; PumpCurvesFailed tells a pump whose
  // curves could not be fitted (the pipe keeps the copied pump). The default
  // pipe's set flows were entered under EnteredUnder's standard conditions
  // (the system's own when none are given): a copied standard gas flow is
  // held under the system's, as the same mass flow.
  TConfigCopyReport CopyDefaultPipeToPipes(TPipeCopyPart ThePart, const TPipe& TheDefaultPipe,
                                           const std::vector<int>& TickedPipeIds,
                                           const TConfigOptions* EnteredUnder = nullptr);
  // Re-opens the ticked closed pipes without the control valve check; a pipe
  // whose length no open pipe may have (PipeOpeningLengthObjection) stays
  // closed and is logged with why, under config_copy::kOpenLengthSection.
  TConfigCopyReport OpenPipes(const std::vector<int>& TickedPipeIds, const TConfigOptions& TheOptions);
  // Closes the ticked open pipes; those already closed are logged.
  TConfigCopyReport ClosePipes(const std::vector<int>& TickedPipeIds, const TConfigOptions& TheOptions);

  // The image (joints only) and the elevation in metres (every node).
  TConfigCopyReport CopyToNodes(TNodeCopyPart ThePart, int TheImageIndex, double TheElevation_m,
                                const std::vector<int>& TickedNodeIds, const TConfigOptions& TheOptions);
  // A joint's in-flow (InFlow) or out-flow demand: the value in the unit of
  // the flow type, its other two forms converted with the fluid of the
  // node's zone and the options' atmosphere and gas model. Its standard gas
  // flow is held under the system's own standard conditions, as the same
  // mass flow.
  TConfigCopyReport SetJointDemands(bool InFlow, TFlowType TheFlowType, double TheValue,
                                    const std::vector<int>& TickedNodeIds, const TConfigOptions& TheOptions);
  // A joint's three stored in-flow (out-flow) values multiplied by the factor.
  TConfigCopyReport MultiplyJointDemands(bool InFlow, double TheFactor, const std::vector<int>& TickedNodeIds,
                                         const TConfigOptions& TheOptions);

 private:
  // The valve table of one control type (network_results_grids_devices.cpp).
  void PopulateStringGridControlValveResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                             bool OverrideDecimals, TControlType TheType) const;
  // The input sheets' shared walks (network_input_grids.cpp): pipes of the
  // open links that Listed keeps, with the four pipe columns, Values and the
  // "Used in Model" column; nodes of one type.
  void PopulatePipeItemSheet(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                             const std::vector<std::string>& Headers, const std::vector<std::string>& Units,
                             const std::function<bool(const TPipe&)>& Listed,
                             const std::function<std::vector<std::string>(const TPipe&)>& Values) const;
  void PopulateNodeSheet(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow, TNodeType TheType,
                         const std::vector<std::string>& Headers, const std::vector<std::string>& Units,
                         int Col0Width) const;
  void PopulateStringGridValveData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                   int& TheFinishRow, TControlType TheType) const;
  void PopulateStringGridComponentData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                       int& TheFinishRow, TPressureType TheType, bool ResultsMode = false) const;
  void PopulateStringGridPumpData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                  int& TheFinishRow, TPumpType TheType) const;
  // Id, pipe name, fluid zone, material and inner diameter of a device row.
  void SetDeviceRowCommonCells(TStringGrid& TheStringGrid, int TheRow, int ThePipeId, bool OverrideDecimals) const;
  // The paper size of the results report in the configuration.
  TPaperSize ResultsReportPaperSize() const;
  // Copies the pipe into the pipe set; the caller links it at once. Its pump's
  // heads and its component's losses are held as their display units say.
  int AddPipe(const TPipe& ThePipe);
  // The pipe's pump heads, NPSHr and component losses held and shown as the
  // system file's reader holds and shows them, at the density of the pipe's
  // zone fluid, and its pump's curves fitted there; nothing at a density that
  // nothing can be worked out at. The reader does this to every pipe it reads
  // and AddPipe to every pipe that joins the network, so that a system saves
  // alike before and after it is read back.
  void HoldLossesAsTheirUnitsSay(TPipe& pipe);
  // The link of the pipe is usable for a new entry of the open or closed table.
  bool IsNewLinkValid(int TheFromNodeId, int TheToNodeId, int ThePipeId) const;
  // Position of the pipe's link in the open (closed) table, 0 when none.
  int FindNodeLink(int ThePipeId) const;
  int FindNodeLinkClosedPipe(int ThePipeId) const;

  std::int32_t NodeLinksCount = 0;
  std::int32_t NodeLinksClosedPipeCount = 0;
  std::int32_t FreeTextsCount = 0;
  // The pipe that ConfigOptions.DefaultPipe refers to.
  std::unique_ptr<TPipe> DefaultPipe;
  IMessagePump* MessagePump = nullptr;
};

}  // namespace corvane
