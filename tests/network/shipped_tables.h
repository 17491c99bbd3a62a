#pragma once

// The pipe tables and fittings catalogue shipped in data/, for the tests of
// the size reconciliation and of the Calculate command's checks.

#include <string>

#include "engineering/fitting.h"
#include "engineering/fitting_set.h"
#include "items/pipe.h"
#include "items/pipe_nominal_size_set.h"

namespace corvane::testing {

inline constexpr double kInch = 0.0254;

// Each fails the current test when the shipped file does not load.
void LoadShippedPipeTables(TPipeNominalSizeSet& sizes);
void LoadShippedFittingsCatalogue(TFittingSet& catalogue);

// The catalogue fitting of that part type and metric size.
TFitting CatalogueFitting(const TFittingSet& catalogue, const std::string& partType, int metricSize_mm);

// Steel, schedule 40, 4 inch: 4.5 in outside, 0.237 in wall, so 4.026 in
// (102.2604 mm) inside; no nominal size yet.
void MakeSteel4InchSch40(TPipe& pipe);

}  // namespace corvane::testing
