#pragma once

// Building the shipped example systems through the network's own operations:
// nodes and pipes are added to a TNetwork, pipes take their sizes from the
// shipped pipe tables and their fittings from the shipped fittings catalogue,
// exactly as a person would pick them in the pipe and fitting dialogs.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engineering/errors.h"
#include "engineering/fitting.h"
#include "engineering/fitting_set.h"
#include "engineering/seams.h"
#include "items/pipe.h"
#include "items/pipe_diameter_set.h"
#include "network/network.h"

namespace corvane::examples {

CORVANE_DECLARE_ERROR_CLASS(EExampleBuildError);

// Answers every box with its default button and remembers the texts, so
// that a build or a check that asks or tells anything can be reported as a
// fault of the example.
class TRecordingPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override;
  // Boxes with a choice of buttons, and boxes with one button.
  const std::vector<std::string>& Questions() const { return questions_; }
  const std::vector<std::string>& Notices() const { return notices_; }
  bool Quiet() const { return questions_.empty() && notices_.empty(); }

 private:
  std::vector<std::string> questions_;
  std::vector<std::string> notices_;
};

// A pipe size: the table file of a material and schedule, and the metric
// nominal size text of a size in that table ("100 mm", "DN/OD 160").
struct TPipeSizeRef {
  const char* TableFile = "";
  const char* NominalSize = "";
};

// The shipped pipe tables and fittings catalogue, read once from a data
// folder (the folder holding PipeTables and FittingTables).
class TExampleCatalogues {
 public:
  // Raises EExampleBuildError when the fittings catalogue cannot be read.
  explicit TExampleCatalogues(std::filesystem::path dataFolder);
  TExampleCatalogues(const TExampleCatalogues&) = delete;
  TExampleCatalogues& operator=(const TExampleCatalogues&) = delete;

  const std::filesystem::path& DataFolder() const { return dataFolder_; }
  // Gives the pipe the material, schedule, roughness, diameters, weight,
  // nominal size and table file name of the table size. Raises
  // EExampleBuildError when the table or the size is missing.
  void SizePipe(TPipe& pipe, const TPipeSizeRef& size);
  // The catalogue fitting of that part type and metric size; raises
  // EExampleBuildError when there is none.
  const TFitting& Fitting(const std::string& partType, int metricSize_mm) const;
  const TFittingSet& Catalogue() const { return catalogue_; }

 private:
  const TPipeDiameterSet& Table(const std::string& tableFile);

  std::filesystem::path dataFolder_;
  TFittingSet catalogue_{kCatalogueFittingSetSize};
  std::map<std::string, std::unique_ptr<TPipeDiameterSet>> tables_;
};

// Adds named items to a network. Node positions are in drawing units,
// lengths and elevations in m, flows in m3/s, pressures in bar g.
class TExampleBuilder {
 public:
  TExampleBuilder(TNetwork& network, TExampleCatalogues& catalogues) : network_(network), catalogues_(catalogues) {}

  TNetwork& Network() { return network_; }

  int Joint(const std::string& name, int x, int y, double elevation_m);
  // A joint drawing off a volume flow (liquids) ...
  int DemandJoint(const std::string& name, int x, int y, double elevation_m, double discharge_m3s);
  // ... or a standard gas flow in standard m3/h (gases).
  int GasDemandJoint(const std::string& name, int x, int y, double elevation_m, double discharge_SCMH);
  int Tank(const std::string& name, int x, int y, double elevation_m, double liquidLevel_m,
           double surfacePressure_bar_g);
  int EndPressure(const std::string& name, int x, int y, double elevation_m, double pressure_bar_g);

  // An open (closed) pipe of a table size in fluid zone 1.
  int Pipe(int from, int to, double length_m, const TPipeSizeRef& size, const std::string& name = "");
  int ClosedPipe(int from, int to, double length_m, const TPipeSizeRef& size, const std::string& name = "");
  // A catalogue fitting of the pipe's nominal size.
  void Fitting(int pipeId, const std::string& partType, int quantity, TFittingPosition position);

  // Every node's demand in its other flow kinds, and the equivalent set flows
  // of valves, pumps and components, from the zone fluids; called once the
  // system is complete.
  void Finish();

 private:
  int AddNode(TNodeType type, const std::string& name, int x, int y, double elevation_m);
  TPipe MakePipe(double length_m, const TPipeSizeRef& size, const std::string& name);

  TNetwork& network_;
  TExampleCatalogues& catalogues_;
};

}  // namespace corvane::examples
