// Pipe and fitting sizes kept consistent with the nominal pipe-size tables and
// the fittings catalogue: pipes whose inner diameter, wall and outer diameter
// disagree are listed and repaired, nominal sizes refreshed, fittings of the
// wrong size listed and swapped for the catalogue fitting of the pipe's size,
// bespoke fittings listed, and contraction and expansion fittings checked
// against the diameters of the neighbouring pipes.
//
// The calculation works with inner diameters only; outer diameter and
// material decide the nominal size, and the nominal size decides which
// catalogue fittings fit.

#include <cmath>
#include <string>

#include "engineering/liquid_flow.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace {

using value_checks::IdText;

// Characters of a UTF-8 text.
std::size_t CharacterCount(const std::string& utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string PadLeftWithDots(const std::string& text, std::size_t width) {
  const std::size_t length = CharacterCount(text);
  return length >= width ? text : std::string(width - length, '.') + text;
}

}  // namespace

void TNetwork::CheckPipeSizesConsistent(bool& NetworkOk, std::string ErrorMessage, ILogSink& Log, bool AddToLog) const {
  NetworkOk = true;
  const TUnit unit = ConfigOptions.UnitOfDiameter;
  const auto D = [&](double length_m) { return ConvertAndFormatUnit(unt_m, unit, length_m); };
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    bool matchOk = true;
    pipe.CheckPipeSizeIDMatchOD(unit, matchOk, ErrorMessage);
    if (matchOk) continue;
    if (AddToLog) {
      if (NetworkOk) {
        Log.Add(" ");
        Log.Add("Note: Model contains some inconsistent outer diameter data");
        LogAddBreakLine(Log);
        Log.Add("Calculations use pipe internal diameters.");
        Log.Add("Some Outer Diameter and Wall Thickness values do not match with Internal Diameter.");
        Log.Add("Outer Diameter and pipe material are used to determine nominal pipe size.");
        Log.Add("Fitting sizes are checked against the nominal pipe size (which may not be correct).");
      }
      Log.Add("Pipe " + IdText(pipeId) + ": " + "ID=" + D(pipe.InnerDiameter_m) +
              ", Wall Thickness=" + D(pipe.WallThickness_m) + " => not consistent with OD=" + D(pipe.OuterDiameter_m));
    }
    NetworkOk = false;
  }
}

void TNetwork::UpdatePipeWallThicknessAndOuterDiameters(const TPipeNominalSizeSet& PipeNominalSizeSet,
                                                        std::string ErrorMessage, ILogSink& Log, bool AddToLog) {
  const TUnit unit = ConfigOptions.UnitOfDiameter;
  const std::string UD = GetUnitDisplayName(unit);
  const auto D = [&](double length_m) { return ConvertAndFormatUnit(unt_m, unit, length_m); };
  Log.Add(" ");
  Log.Add("Update inconsistent pipe data");
  LogAddBreakLine(Log);
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    TPipe& pipe = GetPipe(pipeId);
    bool matchOk = true;
    pipe.CheckPipeSizeIDMatchOD(unit, matchOk, ErrorMessage);
    if (matchOk) continue;

    double wall_m = pipe.WallThickness_m;
    double outer_m = pipe.OuterDiameter_m;
    double weight_kg = pipe.WeightPerMetre_kg;
    std::int32_t nominal_mm = pipe.NominalDiameterMetric;
    std::string metricText = pipe.NominalDiameterMetricString;
    std::string imperialText = pipe.NominalDiameterImperialString;
    bool foundMatch = false;
    // A bore beyond every size of its material and schedule matches none of
    // them, whatever the largest size's wall would make of it.
    const bool beyondEverySize =
        PipeNominalSizeSet.IsBoreBeyondEverySize(pipe.InnerDiameter_m, pipe.Material, pipe.ScheduleClass);
    if (!beyondEverySize) {
      PipeNominalSizeSet.GetMatchingDiameterData(pipe.Material, pipe.ScheduleClass, pipe.InnerDiameter_m, wall_m,
                                                 outer_m, weight_kg, nominal_mm, metricText, imperialText, foundMatch);
    }
    if (foundMatch) {
      pipe.WallThickness_m = wall_m;
      pipe.OuterDiameter_m = outer_m;
      pipe.WeightPerMetre_kg = weight_kg;
      pipe.NominalDiameterMetric = nominal_mm;
      pipe.SetNominalDiameterMetricString(metricText);
      pipe.SetNominalDiameterImperialString(imperialText);
      if (AddToLog) {
        Log.Add("Pipe " + IdText(pipeId) + ": " + "ID=" + D(pipe.InnerDiameter_m) + " " + UD +
                ", updated Wall Thickness=" + D(pipe.WallThickness_m) + " " + UD +
                ", new OD=" + D(pipe.OuterDiameter_m) + " " + UD + " (" + pipe.getNominalDiameterString(unit) + ")");
      }
      continue;
    }

    // No table size fits this material, schedule and bore: the wall stays
    // and the outer diameter follows from it; the nominal size and the
    // weight come from the table size nearest that outer diameter. Without
    // any size of that material and schedule they stay as they are, rather
    // than being taken from an unrelated size. A bore beyond every size has
    // no nominal size; its weight takes the largest size's material.
    pipe.OuterDiameter_m = pipe.InnerDiameter_m + 2 * pipe.WallThickness_m;
    std::string material;
    std::string schedule;
    std::string fileName;
    PipeNominalSizeSet.getMaterialAndScheduleString(pipe.Material, pipe.ScheduleClass, material, schedule, fileName);
    const int sizeIndex = PipeNominalSizeSet.getODPipeNominalSizeSetIndex(pipe.OuterDiameter_m, material, schedule);
    if (sizeIndex > 0) {
      const TPipeNominalSizeData size = PipeNominalSizeSet.getPipeNominalSizeData(sizeIndex);
      pipe.WeightPerMetre_kg =
          CalcPipeWeightPerLength(pipe.InnerDiameter_m, pipe.OuterDiameter_m, size.Density_lb_per_inch3);
      pipe.NominalDiameterMetric = beyondEverySize ? 0 : size.NominalDiameterMetric;
      pipe.SetNominalDiameterMetricString(beyondEverySize ? std::string() : size.NominalDiameterMetricString);
      pipe.SetNominalDiameterImperialString(beyondEverySize ? std::string() : size.NominalDiameterImperialString);
    }
    if (AddToLog) {
      const std::string nominal = pipe.getNominalDiameterString(unit);
      Log.Add("Pipe " + IdText(pipeId) + ": " + "ID=" + D(pipe.InnerDiameter_m) + " " + UD +
              ", existing Wall Thickness=" + D(pipe.WallThickness_m) + " " + UD +
              ", updated OD=" + D(pipe.OuterDiameter_m) + " " + UD + (nominal.empty() ? "" : " (" + nominal + ")"));
    }
  }
}

void TNetwork::SetNominalPipeSize(const TPipeNominalSizeSet& PipeNominalSizeSet, TPipe& ThePipe) {
  // A pipe whose own table may be among those the load left out keeps the
  // sizes it has, rather than taking those of another material or schedule.
  if (PipeNominalSizeSet.IsOwnTableLeftOut(ThePipe.Material, ThePipe.ScheduleClass)) return;
  if (PipeNominalSizeSet.IsBoreBeyondEverySize(ThePipe.InnerDiameter_m, ThePipe.Material, ThePipe.ScheduleClass)) {
    ThePipe.NominalDiameterMetric = 0;
    ThePipe.SetNominalDiameterMetricString("");
    ThePipe.SetNominalDiameterImperialString("");
    return;
  }
  std::int32_t nominal_mm = ThePipe.NominalDiameterMetric;
  std::string metricText = ThePipe.NominalDiameterMetricString;
  std::string imperialText = ThePipe.NominalDiameterImperialString;
  bool updated = false;
  PipeNominalSizeSet.CalcNominalMetricSize(ThePipe.InnerDiameter_m, ThePipe.Material, ThePipe.ScheduleClass, nominal_mm,
                                           metricText, imperialText, updated);
  if (!updated) return;
  ThePipe.NominalDiameterMetric = nominal_mm;
  ThePipe.SetNominalDiameterMetricString(metricText);
  ThePipe.SetNominalDiameterImperialString(imperialText);
}

void TNetwork::UpdateNominalPipeSizes(const TPipeNominalSizeSet& PipeNominalSizeSet) {
  for (int i = 1; i <= NodeLinksCount; ++i) SetNominalPipeSize(PipeNominalSizeSet, GetPipe(NodeLinks[i].PipeId));
}

void TNetwork::CheckFittingSizesConsistent(bool& NetworkOk, std::string ErrorMessage, ILogSink& Log,
                                           bool AddToLog) const {
  NetworkOk = true;
  const TUnit unit = ConfigOptions.UnitOfDiameter;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    // A bespoke fitting ties the pipe's fittings to sizes only the user knows.
    if (pipe.FittingSet.countBespokeNominalSizeZeroFittings() > 0) continue;
    for (int f = 1; f <= pipe.FittingSet.pFittingCount(); ++f) {
      const TFitting& fitting = pipe.FittingSet.GetFitting(f);
      bool matchOk = true;
      pipe.CheckFittingSizeMatch(unit, fitting, matchOk, ErrorMessage);
      if (matchOk) continue;
      if (AddToLog) {
        if (NetworkOk) {
          Log.Add(" ");
          Log.Add("Remaining Inconsistent Fitting Sizes");
          LogAddBreakLine(Log);
          Log.Add("Note: Mismatched fitting sizes only affect calculated loss through the fitting.");
          Log.Add("A mismatched smaller fitting would give a more conservative result with a higher fitting loss.");
        }
        Log.Add("Pipe " + IdText(pipeId) + ", Size " + pipe.getNominalDiameterString(unit) + ": " + "Fitting Size " +
                fitting.ImperialDiameter + " (" + fitting.MetricDiameter + "): " + fitting.PartTypeStr + "(" +
                fitting.Description + ")");
      }
      NetworkOk = false;
    }
  }
}

void TNetwork::UpdateFittingsToMatchPipeSizes(const TPipeNominalSizeSet& /*PipeNominalSizeSet*/,
                                              const TFittingSet& FromFittingSet, std::string ErrorMessage,
                                              ILogSink& Log, bool AddToLog) {
  const TUnit unit = ConfigOptions.UnitOfDiameter;
  bool headed = false;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    TPipe& pipe = GetPipe(pipeId);
    if (pipe.FittingSet.countBespokeNominalSizeZeroFittings() > 0) continue;
    for (int f = 1; f <= pipe.FittingSet.pFittingCount(); ++f) {
      TFitting& fitting = pipe.FittingSet.GetFitting(f);
      bool matchOk = true;
      pipe.CheckFittingSizeMatch(unit, fitting, matchOk, ErrorMessage);
      if (matchOk) continue;
      const std::string oldImperial = fitting.ImperialDiameter;
      const std::string oldMetric = fitting.MetricDiameter;
      bool found = false;
      FromFittingSet.GetFittingSameTypeNewSize(TFittingFileType::FittingFileCorvane, pipe.NominalDiameterMetric,
                                               fitting, found);
      if (!found || !AddToLog) continue;
      if (!headed) {
        Log.Add(" ");
        Log.Add("Update Fitting Sizes to match nominal pipe sizes");
        LogAddBreakLine(Log);
        headed = true;
      }
      Log.Add("Pipe " + IdText(pipeId) + " (" + pipe.getNominalDiameterString(unit) + ")" +
              " =>  Updated Fitting: " + PadLeftWithDots(fitting.PartTypeStr, 10) + " now " + fitting.ImperialDiameter +
              " (" + fitting.MetricDiameter + ")" + " was " + oldImperial + " (" + oldMetric + ")");
    }
  }
}

void TNetwork::ReportBespokeFittings(ILogSink& Log) const {
  const TUnit unit = ConfigOptions.UnitOfDiameter;
  bool headed = false;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    const TFittingSet& fittings = pipe.FittingSet;
    const int bespoke = fittings.countBespokeNominalSizeZeroFittings();
    if (bespoke <= 0) continue;
    if (!headed) {
      Log.Add(" ");
      Log.Add("Note:");
      Log.Add("Some pipes contain bespoke fittings.");
      Log.Add("Bespoke fittings cannot be automatically resized (e.g. 'Expansions' and 'Contractions')");
      Log.Add("Also any standard fittings on these pipes cannot be automatically resized.");
      Log.Add("User should ensure these fittings are sized correctly.");
      LogAddBreakLine(Log);
      headed = true;
    }
    std::string types;
    for (int f = 1; f <= fittings.pFittingCount(); ++f) {
      const TFitting& fitting = fittings.GetFitting(f);
      if (fitting.MetricSize > 0) continue;
      if (!types.empty()) types += ", ";
      types += fitting.PartTypeStr;
    }
    std::string line = "Pipe " + IdText(pipeId) + ", Size " + pipe.getNominalDiameterString(unit) + ": " + "contains " +
                       IdText(bespoke) + " Bespoke Fittings (" + types + ")";
    const int standard = fittings.pFittingCount() - bespoke;
    if (standard > 0) line += " plus " + IdText(standard) + " Std Fittings";
    Log.Add(line);
  }
}

namespace {

// Which way a pair of reducing or enlarging fittings should step the bore.
struct TSizeChangeFitting {
  const char* Name;             // "Contraction", "Expansion"
  const char* DoesNotChange;    // "reduce", "increase"
  const char* PriorPipeShould;  // "larger", "smaller"
  bool Reduces;
};

constexpr TSizeChangeFitting kContraction{"Contraction", "reduce", "larger", true};
constexpr TSizeChangeFitting kExpansion{"Expansion", "increase", "smaller", false};

}  // namespace

// One check for both kinds: the fitting needs a single following pipe whose
// bore steps the right way, and a fitting at the start of the pipe probably
// belongs on the single prior pipe when that one already has the bore this
// pipe's fitting should lead from.
static void CheckSizeChangeFittings(const TNetwork& network, int NodeLinkId, const TSizeChangeFitting& kind,
                                    int countOnPipe, int countAtStart, bool& Ok, std::string& ErrorMessage) {
  Ok = true;
  if (countOnPipe <= 0) return;
  const TNodeLink link = network.GetNodeLink(NodeLinkId);
  const TPipe& pipe = network.GetPipe(link.PipeId);
  const std::string prefix = "Pipe " + IdText(link.PipeId) + ": " + kind.Name + " Fitting ";
  const auto fail = [&](const std::string& message) {
    Ok = false;
    ErrorMessage = message;
  };
  const int outFlow = network.GetNumberOfOutFlowPipes(link.ToNodeId);
  if (outFlow == 0) {
    fail(prefix + "found but there is no pipe downstream.");
  } else if (outFlow > 1) {
    fail(prefix + "found but there are multiple pipes downstream.");
  } else if (const int nextId = network.GetSingleOutFlowPipe(link.ToNodeId); nextId > 0) {
    const double next_m = network.GetPipe(nextId).InnerDiameter_m;
    const bool stepsRightWay = kind.Reduces ? next_m < pipe.InnerDiameter_m : next_m > pipe.InnerDiameter_m;
    if (!stepsRightWay) {
      fail(prefix + "found and following " + "Pipe " + IdText(nextId) + " diameter does not " + kind.DoesNotChange +
           " in size.");
    }
  }
  if (countAtStart > 0 && network.GetNumberOfInFlowPipes(link.FromNodeId) == 1) {
    const int priorId = network.GetSingleInFlowPipe(link.FromNodeId);
    const double prior_m = network.GetPipe(priorId).InnerDiameter_m;
    const double this_m = pipe.InnerDiameter_m;
    const bool unknown = std::isnan(prior_m) || std::isnan(this_m);
    if (unknown || (kind.Reduces ? prior_m > this_m : prior_m < this_m)) {
      fail(prefix + "probably on wrong pipe " + "(should be on the " + kind.PriorPipeShould + " diameter prior Pipe " +
           IdText(priorId) + ").");
    }
  }
}

void TNetwork::CheckPipeFittingsContractionsOk(int NodeLinkId, bool& Ok, std::string& ErrorMessage) const {
  const TFittingSet& fittings = GetPipe(NodeLinks[NodeLinkId].PipeId).FittingSet;
  CheckSizeChangeFittings(*this, NodeLinkId, kContraction, fittings.countContractionFittings(),
                          fittings.countContractionFittingsAtStartOfPipe(), Ok, ErrorMessage);
}

void TNetwork::CheckPipeFittingsExpansionsOk(int NodeLinkId, bool& Ok, std::string& ErrorMessage) const {
  const TFittingSet& fittings = GetPipe(NodeLinks[NodeLinkId].PipeId).FittingSet;
  CheckSizeChangeFittings(*this, NodeLinkId, kExpansion, fittings.countExpansionFittings(),
                          fittings.countExpansionFittingsAtStartOfPipe(), Ok, ErrorMessage);
}

}  // namespace corvane
