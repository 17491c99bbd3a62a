#include "network/calculate_checks.h"

#include <cmath>

#include "engineering/input_validation.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/item_value_checks.h"
#include "network/model_questions.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace {

constexpr const char* kFittingsNotAllUpdated =
    "Not all fittings were updated to match the pipe sizes.\r\rThese will be listed in the Results Log. ";

std::string NoNominalSizeDataWarning(const std::filesystem::path& PipeTablesFolder) {
  return std::string("Cannot automatically check and update fitting sizes.\r\r") +
         "Nominal Size Data was not loaded on start up.\r\r" + "User needs full read/write permission to the file:\r" +
         (PipeTablesFolder / kPipeNominalSizeSetFileName).string() + "\r\r" +
         "Please correct this issue and restart the software." + "\r\r" +
         "Calculations will run WITHOUT automatic fitting updates." + "\r";
}

// Inner, outer and wall diameters, then the nominal sizes, then the fittings.
void ReconcilePipeAndFittingSizes(TNetwork& Network, const TPipeNominalSizeSet& PipeNominalSizeSet,
                                  const TFittingSet& FittingsCatalogue, IPrompt& Prompt, ILogSink& Log) {
  bool consistent = true;
  Network.CheckPipeSizesConsistent(consistent, std::string(), Log, true);
  if (!consistent && Prompt.YesNo(kPipeSizesInconsistentQuestion)) {
    Log.Clear();
    LogAddResultsLogHeading(Network, Log);
    Network.UpdatePipeWallThicknessAndOuterDiameters(PipeNominalSizeSet, std::string(), Log, true);
  }

  Network.UpdateNominalPipeSizes(PipeNominalSizeSet);
  Network.CheckFittingSizesConsistent(consistent, std::string(), Log, false);
  if (consistent) {
    Network.ReportBespokeFittings(Log);
    return;
  }
  if (!Prompt.YesNo(kFittingSizesQuestion)) return;
  Network.UpdateFittingsToMatchPipeSizes(PipeNominalSizeSet, FittingsCatalogue, std::string(), Log, true);
  Network.CheckFittingSizesConsistent(consistent, std::string(), Log, true);
  Network.ReportBespokeFittings(Log);
  if (!consistent) Prompt.Information(kFittingsNotAllUpdated);
}

// A length as the length unit shows it, in metres: rounded to the unit's
// decimals.
double LengthAsShown_m(double Length_m, TUnit Unit) {
  bool read = false;
  return ConvertUnit(Unit, unt_m, TextToReal(ConvertAndFormatUnit(unt_m, Unit, Length_m), read, true, true));
}

// Whether no pipe length an entry takes spans a change in elevation: the
// change is beyond them, or a length of the change would show as one beyond
// them.
bool IsFallBeyondAnyLength(double Fall_m, TUnit UnitOfLength) {
  return IsBeyondEntryLengths(Fall_m) || IsBeyondEntryLengths(LengthAsShown_m(Fall_m, UnitOfLength));
}

// The two nodes of a pipe whose change in elevation is as long as no pipe
// length an entry takes, with their elevations.
std::string ElevationsBeyondAnyLength(const TNetwork& Network, const TNodeLink& Link, double Fall_m) {
  const TUnit unit = Network.ConfigOptions.UnitOfElevation;
  const TUnit unitOfLength = Network.ConfigOptions.UnitOfLength;
  const auto node = [&](int nodeId) {
    const TNode& n = Network.GetNode(nodeId);
    return "Node " + value_checks::IdText(nodeId) + ", " + n.Name + ", at " +
           value_checks::Shown(unt_m, unit, n.Elevation_m);
  };
  const std::string runs = "The pipe runs from " + node(Link.FromNodeId) + " to " + node(Link.ToNodeId) + ": ";
  const std::string kept = ", so the length is not changed. Please check the elevations of the two nodes.";
  if (!IsBeyondEntryLengths(Fall_m)) {
    return runs + "a pipe length spanning that change in elevation would show as " +
           ConvertAndFormatUnit(unt_m, unitOfLength, Fall_m) + " " + GetUnitDisplayName(unitOfLength) +
           ", a length no entry takes" + kept;
  }
  const std::string limit = value_checks::Shown(unt_m, unitOfLength, SmallestLengthNoEntryTakes_m());
  return runs + "no pipe length below " + limit + " spans that change in elevation" + kept;
}

// Each open pipe shorter than the fall or rise between its nodes, in link
// order: the person decides whether its length becomes that difference;
// Cancel ends the questions. A difference that no length an entry takes can
// span is not offered: the person is told which elevations give it.
void OfferPipeLengthCorrections(TNetwork& Network, IPrompt& Prompt, ILogSink& Log, const TCalculateCheckHooks& Hooks) {
  const TUnit unit = Network.ConfigOptions.UnitOfLength;
  const std::string UL = GetUnitDisplayName(unit);
  const auto length = [&](double length_m) { return ConvertAndFormatUnit(unt_m, unit, length_m); };
  int fromNodeLinkId = 1;
  while (true) {
    bool lengthOk = true;
    std::string message;
    int pipeId = 0;
    int pipeNodeLinkId = 0;
    Network.IsNetworkOkForPipeLengths(fromNodeLinkId, lengthOk, message, pipeId, pipeNodeLinkId);
    if (lengthOk) return;
    if (Hooks.ShowPipe) Hooks.ShowPipe(pipeId);
    const TNodeLink link = Network.GetNodeLink(pipeNodeLinkId);
    const double fall_m =
        std::fabs(Network.GetNode(link.FromNodeId).Elevation_m - Network.GetNode(link.ToNodeId).Elevation_m);
    // A change in elevation that no length an entry takes can span: the
    // length is kept, and the elevations are named instead.
    if (IsFallBeyondAnyLength(fall_m, unit)) {
      Prompt.Information(message + "\r\r" + ElevationsBeyondAnyLength(Network, link, fall_m));
      Log.Add("Pipe " + std::to_string(pipeId) + ": Length " + length(Network.GetPipe(pipeId).Length_m) + " " + UL +
              " [not changed] is less than diff in start and end elevation.");
      fromNodeLinkId = pipeNodeLinkId + 1;
      continue;
    }
    const TModalResult answer =
        Prompt.YesNoCancel(message + "\r\r" + kPipeLengthQuestion + "\r\r" + kPipeLengthCancelNote + "\r\r");
    if (answer == TModalResult::mrYes) {
      double old_m = 0;
      double new_m = 0;
      Network.UpdatePipeLengthToDiffInStartEndElevation(pipeId, old_m, new_m);
      Log.Add("Pipe " + std::to_string(pipeId) + ": " + "Length changed from " + length(old_m) + " " + UL + " to " +
              length(new_m) + " " + UL);
    } else if (answer == TModalResult::mrNo) {
      Log.Add("Pipe " + std::to_string(pipeId) + ": Length " + length(Network.GetPipe(pipeId).Length_m) + " " + UL +
              " [not changed] is less than diff in start and end elevation.");
    } else {
      return;
    }
    fromNodeLinkId = pipeNodeLinkId + 1;
  }
}

}  // namespace

void LogAddResultsLogHeading(const TNetwork& Network, ILogSink& Log) {
  Network.LogAddBreakLine(Log);
  Log.Add("Corvane - Results Log");
  Network.LogAddBreakLine(Log);
}

TCalculateChecksResult RunCalculateChecks(TNetwork& Network, const TPipeNominalSizeSet& PipeNominalSizeSet,
                                          const TFittingSet& FittingsCatalogue,
                                          const std::filesystem::path& PipeTablesFolder, IPrompt& Prompt, ILogSink& Log,
                                          const TCalculateCheckHooks& Hooks, bool ChecksAndCorrections) {
  Log.Clear();
  LogAddResultsLogHeading(Network, Log);

  if (ChecksAndCorrections) {
    if (PipeNominalSizeSet.pPipeCount() == 0) {
      Prompt.Warning(NoNominalSizeDataWarning(PipeTablesFolder));
    } else {
      ReconcilePipeAndFittingSizes(Network, PipeNominalSizeSet, FittingsCatalogue, Prompt, Log);
    }

    OfferPipeLengthCorrections(Network, Prompt, Log, Hooks);

    // Their findings go to the log only; the solve goes ahead either way.
    bool reported = true;
    Network.CheckPipeLengthsVersusElevationChange(reported, std::string(), Log, true);
    Network.CheckShortPipeLengths(reported, std::string(), Log, true, Prompt);
    Network.CheckAndSetPumpsAtStartOfPipe(Log, Prompt);
    Network.CheckAndSetComponentsAtEndOfPipe(Log, Prompt);
    Network.CheckAndSetAllComponentsOrificeData(Log);
    Network.CheckAndSetFCVsAtEndOfPipe(Log, Prompt);
  }

  if (Hooks.ReconcileMethodOfSolution) Hooks.ReconcileMethodOfSolution();

  TCalculateChecksResult result;
  Log.Add(" ");
  Log.Add("Checking system data.");
  Network.IsNetworkOkForPumpCurves(result.NetworkOk, result.MessageString, result.ZoomToPipeId, Log, Prompt);
  if (result.NetworkOk) {
    Network.IsNetworkOkToCalculate(result.NetworkOk, result.MessageString, result.ZoomToPipeId, result.ZoomToNodeId);
  }
  if (!result.NetworkOk) {
    if (!result.MessageString.empty()) Prompt.Information(result.MessageString);
    return result;
  }
  Log.Add("System check complete.");

  if (Hooks.BeforeVolumeFlowNotices) Hooks.BeforeVolumeFlowNotices();
  Network.CheckPumpsVolumeFlowRate(Log, Prompt);
  Network.CheckComponentsVolumeFlowRate(Log, Prompt);
  return result;
}

}  // namespace corvane
