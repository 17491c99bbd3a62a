/*
 * Checks the sizes of a flow system, words its refusals and prepares, copies and measures the
 * tables that the solving iterations work on. The dimensions must pass the range check before the
 * constructor or a reset stores them. A reset then empties the equations and pipe data but keeps
 * their storage for the next system. The volume flows are derived from the mass flows on request,
 * so whatever changes the mass flows leaves them stale until they are calculated again.
 */
#include "network/matrix_equations.h"

#include <cmath>

namespace corvane {

std::string MatrixEquationsIndexMessage(std::int32_t index) {
  return "TMatrixEquations Failed: Index " + std::to_string(index) + " is outside the equations allowed (1 to " +
         std::to_string(kMaxMatrixEquations) + ")";
}

std::string MatrixEquationsDimensionsMessage(const std::string& operation, std::int32_t pDimensionX,
                                             std::int32_t pDimensionY) {
  return "TMatrixEquations." + operation + " Failed: Dimensions " + std::to_string(pDimensionX) + " x " +
         std::to_string(pDimensionY) + " are outside the equations allowed (0 to " +
         std::to_string(kMaxMatrixEquations) + ")";
}

std::string MatrixEquationsTooManyVariablesMessage() {
  return "TMatrixEquations.LinearTheoryCalculateDMatrix Failed: May have reached Max number of flow variables "
         "allowed (" +
         std::to_string(kMaxMatrixEquations) + ") with the pump and component curve variables";
}

std::string MatrixEquationsTooManyEquationsMessage() {
  return "TMatrixEquations.LinearTheoryCalculateDMatrix Failed: May have reached Max number of equations allowed (" +
         std::to_string(kMaxMatrixEquations) + ") with the pump and component curve equations";
}

void RaiseMatrixEquationsIndex(std::int32_t index) { throw EMatrixEquationsClass(MatrixEquationsIndexMessage(index)); }

namespace {

// Zero is accepted, since a system may be empty, although indexes start at 1: 0 and 2000 pass, -1
// and 2001 raise.
void CheckDimensions(const char* operation, std::int32_t pDimensionX, std::int32_t pDimensionY) {
  const auto outside = [](std::int32_t n) { return n < 0 || n > kMaxMatrixEquations; };
  if (outside(pDimensionX) || outside(pDimensionY)) {
    throw EMatrixEquationsClass(MatrixEquationsDimensionsMessage(operation, pDimensionX, pDimensionY));
  }
}

}  // namespace

// The two dimensions that include the transformation equations stay 0 here; ClearResults sets all
// four.
TMatrixEquations::TMatrixEquations(std::int32_t pDimensionX, std::int32_t pDimensionY) {
  CheckDimensions("Create", pDimensionX, pDimensionY);
  DimensionX = pDimensionX;
  DimensionY = pDimensionY;
}

// The check comes first, so a refused call leaves the previous system untouched. The saved
// linear-theory flows, the volume flows, the fitting losses, the linear-theory coefficients and
// the iteration counts are not reset and keep their values.
void TMatrixEquations::ClearResults(std::int32_t pDimensionX, std::int32_t pDimensionY) {
  CheckDimensions("ClearResults", pDimensionX, pDimensionY);
  MaxNewtonIterations = 2000;
  NewtonIterationDeltaMultiplier = 1.0;
  MinHeadTermsAccuracy_bar = MinHeadTermsAccuracyNormal_bar;

  QMatrix.Clear();
  DMatrix.Clear();
  // Fill also sets what entries not yet stored read as, so every index up to 2000 reads zero
  // without the tables growing.
  for (auto* table : {&QKnowns, &FResults, &QkgsVariables, &QDeltas}) table->Fill(0);
  for (auto* table :
       {&KVariables, &NVariables, &QFluidCentipoise, &QFluidDensity_kgs_m3, &QFluidPressure_bar_g,
        &QFluidTemperature_degrees_k, &PipeDiameters_m, &PipeRoughnesses_m, &PipeLengths_m, &PipeStartPressure_bar_g}) {
    table->Fill(0);
  }
  QPump.ClearAll();
  QComponentPressure.ClearAll();

  DimensionX = pDimensionX;
  DimensionXWithLinearTransformationEquations = pDimensionX;
  DimensionY = pDimensionY;
  DimensionYWithLinearTransformationEquations = pDimensionY;
}

// Fills with whatever Value is, not just 1, and also for columns beyond DimensionX.
void TMatrixEquations::SetQkgsVariablesToUnity(double Value) { QkgsVariables.Fill(Value); }

void TMatrixEquations::SaveQkgsVariablesLinearTheory() { QkgsVariablesLinearTheorySaved.CopyFrom(QkgsVariables); }

void TMatrixEquations::RestoreQkgsVariablesLinearTheory() { QkgsVariables.CopyFrom(QkgsVariablesLinearTheorySaved); }

void TMatrixEquations::CalculateQm3sVariables() {
  const std::int32_t columns = DimensionX;
  // Stored grows each table to the last column first, so the raw pointers can be indexed from 1 to
  // columns. With no columns a pointer may be null, but the loop does not run.
  const double* densities = QFluidDensity_kgs_m3.Stored(columns);
  const long double* q = QkgsVariables.Stored(columns);
  long double* volumes = Qm3sVariables.Stored(columns);
  for (std::int32_t k = 1; k <= columns; ++k) {
    // A column without a fluid density has no volume flow to give.
    const long double density = densities[k];
    // For example, 2 kg/s at 1000 kg/m3 gives 0.002 m3/s.
    volumes[k] = density != 0 ? q[k] / density : 0.0L;
  }
}

bool TMatrixEquations::IsAnyQVariableNegative() const {
  for (std::int32_t k = 1; k <= DimensionX; ++k) {
    // Reverse flow within the flow tolerance counts as zero: at 1e-6 kg/s, -5e-7 passes and -2e-6
    // returns true.
    if (QkgsVariables[k] < -MinFlowTermsAccuracy_kgs) return true;
  }
  return false;
}

std::size_t TMatrixEquations::pHeapBytes() const {
  std::size_t bytes =
      QMatrix.pHeapBytes() + DMatrix.pHeapBytes() + QComponentPressure.pHeapBytes() + QPump.pHeapBytes();
  // The tables are summed in groups because one list can only hold pointers to tables of the same
  // element type.
  for (const auto* table : {&QKnowns, &FResults, &QDeltas, &QkgsVariables, &QkgsVariablesLinearTheorySaved,
                            &Qm3sVariables, &QkgsVariablesBest, &QkgsVariablesStepStart, &QkgsVariablesWatchPoint}) {
    bytes += table->pHeapBytes();
  }
  for (const auto* table :
       {&PipeDiameters_m, &PipeRoughnesses_m, &PipeLengths_m, &PipeStartPressure_bar_g, &QFluidCentipoise,
        &QFluidDensity_kgs_m3, &QFluidPressure_bar_g, &QFluidTemperature_degrees_k, &Qm3sFittingLossCoefficents,
        &EntryFittingLossKValues, &ExitFittingLossKValues, &KVariables, &NVariables, &LinearTheoryKVariables}) {
    bytes += table->pHeapBytes();
  }
  bytes += FResultsContainsHeadTerms.pHeapBytes() + QPumpLinearTheoryXIndex.pHeapBytes() +
           QComponentPressureLinearTheoryXIndex.pHeapBytes();
  for (const auto* cache : {&HeadTerms, &HeadTermSlopes}) {
    bytes += cache->Values.pHeapBytes() + cache->Done.pHeapBytes();
  }
  return bytes;
}

}  // namespace corvane
