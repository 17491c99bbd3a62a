// The fluids and the fluid zones of the shown system, and the current zone
// that the fluid list shows and new pipes are drawn in. The current zone
// follows the highlighted pipe wherever the zones under it change.

#include "engineering/constants.h"
#include "mainwindow/core/network_document.h"

namespace corvane {

// The current zone moves only when the pipe's zone number lies in 1 to FluidZonesCount. An id of 0
// or less means no pipe is highlighted; then, as with a number out of range, the current zone
// stays as it is.
void FollowPipeZone(TNetwork& network, int pipeId) {
  if (pipeId <= 0) return;
  const int zone = network.GetPipe(pipeId).FluidZoneIndex;
  if (zone >= 1 && zone <= network.FluidZonesCount) network.CurrentFluidZone = zone;
}

void TNetworkDocument::FluidSaved() {
  TNetwork& n = *network_;
  // The two unit switches come first and the equivalent mass flow rates are set again after them.
  // ApplyConfigOptions runs the same five calls in the same order, so a step added here is likely
  // to be needed there too.
  n.SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  n.SetAllDemandFlowsMasterUnitToUseMassFlowUnitIfCurrentlyLiquidAndUseGasFlowUnit();
  n.SetAllComponentEquivalentMassFlowRates();
  n.SetAllFlowControlEquivalentMassFlowRates();
  n.SetAllPumpAtSetFlowRateEquivalentMassFlowRates();
  Changed(TChange::Data);
}

bool TNetworkDocument::AddFluidZone() {
  TNetwork& n = *network_;
  // At the limit nothing is touched and no change is reported. Otherwise a system with 2 zones
  // gets zone 3, filled with water and made current.
  if (n.FluidZonesCount >= kMaxFluidZones) return false;
  n.FluidZonesCount += 1;
  n.ZoneFluid(n.FluidZonesCount).SetToWater();
  n.CurrentFluidZone = n.FluidZonesCount;
  Changed(TChange::Data);
  return true;
}

// Takes back what AddFluidZone did. It lowers the count and so drops the highest zone, which
// relies on the new zone still being the current one. Zone 1 cannot be dropped this way.
void TNetworkDocument::DropNewFluidZone() {
  TNetwork& n = *network_;
  if (n.CurrentFluidZone <= 1) return;
  n.CurrentFluidZone = 1;
  n.FluidZonesCount -= 1;
  // The count is already lowered here, so a pipe that still names the dropped zone fails the range
  // check and zone 1 stays current.
  FollowPipeZone(n, states_->CurrentPipeIdSelected);
  Changed(TChange::Data);
}

void TNetworkDocument::DeleteFluidZone(int zone) {
  network_->UpdateFluidZoneInPipes(zone, 1);
  network_->DeleteFluidZone(zone);
  // Comes after both calls above, so that it reads the zone number and the zone count they leave
  // behind.
  FollowPipeZone(*network_, states_->CurrentPipeIdSelected);
  Changed(TChange::Data);
}

void TNetworkDocument::SetFluidZoneColour(int zone, TColor colour) {
  network_->FluidZones[zone].Color = colour;
  Changed(TChange::Data);
}

void TNetworkDocument::ToggleFluidZoneColours() {
  // Goes through every slot up to kMaxFluidZones, not just the zones the system has. Each flag is
  // flipped by itself, so a mixture of on and off comes out as the opposite mixture.
  for (int zone = 1; zone <= kMaxFluidZones; ++zone)
    network_->FluidZones[zone].InUse = !network_->FluidZones[zone].InUse;
  Changed(TChange::Data);
}

void TNetworkDocument::ResetFluidZoneColours() {
  // Zones count from 1 and the colour table from 0: zone 1 takes entry 0.
  for (int zone = 1; zone <= kMaxFluidZones; ++zone)
    network_->FluidZones[zone].Color = FluidZoneDefaultColors[static_cast<std::size_t>(zone - 1)];
  Changed(TChange::Data);
}

void TNetworkDocument::EmptyGasTanks() {
  network_->SetAllTankLiquidLevelsEqualZeroWhereFluidIsGas();
  Changed(TChange::Data);
}

void TNetworkDocument::ChooseFluidZone(int zone) {
  // The number is stored without a range check, so the caller must pass an existing zone.
  network_->CurrentFluidZone = zone;
  Announce(TChange::CurrentZone);
}

void TNetworkDocument::OfferCurrentZoneToHighlightedPipe(const std::string& question, IPrompt& prompt) {
  TNetworkStates& st = *states_;
  if (st.CurrentPipeIdSelected <= 0) return;
  if (prompt.YesNo(question)) {
    SetPipeFluidZone(st.CurrentPipeIdSelected, network_->CurrentFluidZone);
    return;
  }
  // A refusal drops the highlight and both clicked pipes, whereas ReleaseHighlightedPipe clears
  // the highlight alone.
  st.CurrentPipeIdSelected = 0;
  st.PipeIdClick1 = 0;
  st.PipeIdClick2 = 0;
  Announce(TChange::Selection);
}

void TNetworkDocument::ReleaseHighlightedPipe() {
  states_->CurrentPipeIdSelected = 0;
  Announce(TChange::Selection);
}

}  // namespace corvane
