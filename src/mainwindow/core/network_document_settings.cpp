// What the settings dialogs change in the shown system: the configuration
// dialog's ticks, copies and options, a background image's look, the report
// options, the current zone's fluid and the free texts.

#include "mainwindow/core/network_document.h"
#include "settings/core/image_adjust.h"

namespace corvane {
namespace {

// The selection status the ticks leave: the opening one, or 9 when anything
// is ticked and a tick differs from the selection kept at the opening.
int SelectionStatusFromTicks(const TNetwork& network, int openingStatus) {
  bool anyTicked = false;
  bool anyChanged = false;
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    const TNode& node = network.GetNode(id);
    anyTicked = anyTicked || node.Selected;
    anyChanged = anyChanged || node.Selected != node.SelectedSaved;
  }
  for (const int id : network.ConfigPipeListIds()) {
    const TPipe& pipe = network.GetPipe(id);
    anyTicked = anyTicked || pipe.Selected;
    anyChanged = anyChanged || pipe.Selected != pipe.SelectedSaved;
  }
  // Both conditions are needed. With everything unticked, or with the ticks back at the kept
  // selection, the opening status is returned; one ticked pipe that was not selected at the
  // opening gives 9.
  return anyTicked && anyChanged ? 9 : openingStatus;
}

}  // namespace

// ---- The configuration dialog ----

void TNetworkDocument::KeepSelectionForTicks() {
  // Has to run before the first tick, because the status after each tick is found by comparing
  // Selected with the SelectedSaved marks kept here.
  network_->SetSelectedSavedStatusForPipes();
  network_->SetSelectedSavedStatusForNodes();
}

void TNetworkDocument::TickPipes(const TItemTicks& ticks, int openingStatus) {
  // Only the pipes listed in the ticks are changed. The status is then worked out over nodes and
  // pipes together, so ticks made earlier on the nodes count as well.
  for (const auto& [id, ticked] : ticks) network_->GetPipe(id).Selected = ticked;
  states_->SelectionStatus = SelectionStatusFromTicks(*network_, openingStatus);
  Announce(TChange::Selection);
}

void TNetworkDocument::TickNodes(const TItemTicks& ticks, int openingStatus) {
  for (const auto& [id, ticked] : ticks) network_->GetNode(id).Selected = ticked;
  states_->SelectionStatus = SelectionStatusFromTicks(*network_, openingStatus);
  Announce(TChange::Selection);
}

TConfigCopyReport TNetworkDocument::CopyDefaultPipeToPipes(TPipeCopyPart part, const TPipe& defaultPipe,
                                                           const std::vector<int>& pipeIds,
                                                           const TConfigOptions& options) {
  const TConfigCopyReport report = network_->CopyDefaultPipeToPipes(part, defaultPipe, pipeIds, &options);
  // A change is reported whatever the report says, and the same holds for opening and closing
  // pipes. The node copies below look at the count first.
  Changed(TChange::Data);
  return report;
}

TConfigCopyReport TNetworkDocument::OpenPipes(const std::vector<int>& pipeIds, const TConfigOptions& options) {
  const TConfigCopyReport report = network_->OpenPipes(pipeIds, options);
  Changed(TChange::Data);
  return report;
}

TConfigCopyReport TNetworkDocument::ClosePipes(const std::vector<int>& pipeIds, const TConfigOptions& options) {
  const TConfigCopyReport report = network_->ClosePipes(pipeIds, options);
  Changed(TChange::Data);
  return report;
}

// Shared ending of the three node copies: a copy that altered nothing only has the view announced
// and does not count as a data change.
void TNetworkDocument::NodesCopied(bool changed) {
  if (changed) {
    Changed(TChange::Data);
  } else {
    Announce(TChange::View);
  }
}

TConfigCopyReport TNetworkDocument::CopyToNodes(TNodeCopyPart part, int imageIndex, double elevation_m,
                                                const std::vector<int>& nodeIds, const TConfigOptions& options) {
  const TConfigCopyReport report = network_->CopyToNodes(part, imageIndex, elevation_m, nodeIds, options);
  // Copying image and elevation counts as a change even when ChangedCount is 0; the other parts
  // need at least one changed node.
  NodesCopied(part == TNodeCopyPart::ImageAndElevation || report.ChangedCount > 0);
  return report;
}

TConfigCopyReport TNetworkDocument::SetJointDemands(bool inFlow, TFlowType flowType, double value,
                                                    const std::vector<int>& nodeIds, const TConfigOptions& options) {
  const TConfigCopyReport report = network_->SetJointDemands(inFlow, flowType, value, nodeIds, options);
  NodesCopied(report.ChangedCount > 0);
  return report;
}

TConfigCopyReport TNetworkDocument::MultiplyJointDemands(bool inFlow, double factor, const std::vector<int>& nodeIds,
                                                         const TConfigOptions& options) {
  const TConfigCopyReport report = network_->MultiplyJointDemands(inFlow, factor, nodeIds, options);
  NodesCopied(report.ChangedCount > 0);
  return report;
}

// Puts the dialog's options into the network and then brings the stored flows into line with them.
// The order matters: old conditions saved, options replaced, gas flows re-expressed, default pipe
// copied, units and equivalents set. It announces nothing itself.
void TNetworkDocument::ApplyConfigOptions(const TConfigOptions& options, const TPipe& defaultPipe, bool resultsMode) {
  TNetwork& n = *network_;
  // Assigning the options overwrites the DefaultPipe pointer with the dialog's own. The network's
  // pointer is saved here and put back after the assignment, so the network keeps its pipe object
  // and only takes over the dialog pipe's values.
  TPipe* networkPipe = n.ConfigOptions.DefaultPipe;
  // Saved before the assignment, since the flows can only be re-expressed when both the old and
  // the new conditions are known.
  const TGasFlowTemperaturePressureModel previousConditions = n.ConfigOptions.GasFlowTemperaturePressureModel;
  n.ConfigOptions = options;
  n.ConfigOptions.DefaultPipe = networkPipe;
  // Other standard conditions keep what every standard gas flow stands for.
  n.ReexpressGasFlowsFrom(previousConditions);
  // The dialog's default pipe is held under its own standard conditions,
  // those of the options.
  if (networkPipe != nullptr) networkPipe->Copy(defaultPipe);
  // Same sequence as in FluidSaved, run once the new options are in place.
  n.SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  n.SetAllDemandFlowsMasterUnitToUseMassFlowUnitIfCurrentlyLiquidAndUseGasFlowUnit();
  n.SetAllComponentEquivalentMassFlowRates();
  n.SetAllFlowControlEquivalentMassFlowRates();
  n.SetAllPumpAtSetFlowRateEquivalentMassFlowRates();
  // The colour limits are set again last, after the flows have been updated, and only while
  // results are shown.
  if (resultsMode) n.SetResultsColorItemMinMaxValues();
}

// ---- The background image dialog ----

void TNetworkDocument::SetBackgroundImageLook(int index, const TBackgroundImageLook& look, bool regenerate) {
  TBackgroundImage& image = network_->BackgroundImages.at(static_cast<std::size_t>(index));
  image.ImageStretchWidth = look.StretchWidth;
  image.ImageStretchHeight = look.StretchHeight;
  image.ImageOpacity = look.Opacity;
  image.UseGreyScale = look.GreyScale;
  image.HideImage = look.Hidden;
  image.DisplayLayer = look.DisplayLayer;
  // Needs the new look already stored, since it is handed nothing but the image. Without
  // regenerate only the fields change and no adjusted picture is made here.
  if (regenerate) GenerateImageAdjusted(image);
  Changed(TChange::Data);
}

void TNetworkDocument::DeleteBackgroundImage(int index) {
  network_->DeleteBackgroundImage(index);
  Changed(TChange::Items);
}

// ---- The report options, fluid and free texts dialogs ----

void TNetworkDocument::SetReportOptions(const TReportOptions& options) { network_->ReportOptions = options; }

void TNetworkDocument::SaveCurrentZoneFluid(const TFluid& fluid) {
  // The fluid is copied in before FluidSaved, which updates the flow units and equivalent mass
  // flows and reports the change.
  network_->ZoneFluid(network_->CurrentFluidZone).CopyFluid(fluid);
  FluidSaved();
}

bool TNetworkDocument::ApplyFreeText(int id, const TFreeTextEdit& edit) {
  // Read before the edit is applied, because the edit may alter the very text that is tested.
  const bool wasBlank = FreeTextIsBlank(network_->GetFreeText(id).TextStrings);
  const bool written = ApplyFreeTextEdit(*network_, id, wasBlank, edit);
  // An edit that wrote nothing is not announced, and the caller gets false.
  if (written) Changed(TChange::Items | TChange::Data);
  return written;
}

}  // namespace corvane
