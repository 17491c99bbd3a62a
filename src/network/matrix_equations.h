#pragma once

// One network's system of flow equations: which pipe flow enters which
// continuity or loop row and how, the knowns, and per flow variable the pipe,
// fluid, fitting, component and pump data that the iterations evaluate; with
// the linear-theory and the Newton iterations that solve it.
//
// Capacity is 2000 flow variables and 2000 rows, every table indexed 1..2000.
// Storage follows use: a table holds entries only up to the highest index
// written so far (the rest read as the value the table was last filled with),
// the code and coefficient matrices keep only their non-zero elements row by
// row, and a column's component or pump copy is made the first time one is
// stored there. An object that never solved anything holds almost nothing.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engineering/column_workers.h"
#include "engineering/constants.h"
#include "engineering/errors.h"
#include "engineering/liquid_flow.h"
#include "engineering/seams.h"
#include "engineering/units.h"
#include "items/component_pressure.h"
#include "items/pump.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(EMatrixEquationsClass);

// An error in the terms of one flow variable: Column is its position (1 to
// the dimension), that of its pipe's open link in the network's table, which
// names the pipe where the text cannot.
class EMatrixEquationsFlowVariable : public EMatrixEquationsClass {
 public:
  EMatrixEquationsFlowVariable(const std::string& message, std::int32_t column)
      : EMatrixEquationsClass(message), Column(column) {}
  std::int32_t Column;
};

inline constexpr std::int32_t kMaxMatrixEquations = 2000;

// Refusal texts of the object.
std::string MatrixEquationsIndexMessage(std::int32_t index);
std::string MatrixEquationsDimensionsMessage(const std::string& operation, std::int32_t pDimensionX,
                                             std::int32_t pDimensionY);
std::string MatrixEquationsTooManyVariablesMessage();
std::string MatrixEquationsTooManyEquationsMessage();

// Raises EMatrixEquationsClass with MatrixEquationsIndexMessage(index).
[[noreturn]] void RaiseMatrixEquationsIndex(std::int32_t index);

// Raises EMatrixEquationsClass for an index outside 1..kMaxMatrixEquations.
inline void CheckMatrixEquationsIndex(std::int32_t index) {
  if (index < 1 || index > kMaxMatrixEquations) [[unlikely]]
    RaiseMatrixEquationsIndex(index);
}

// How flow variable j enters row i.
enum class TMatrixElementEnum : std::uint8_t {
  zero,           // not at all
  one,            // + flow j (continuity row, the pipe ends at the joint)
  minus_one,      // - flow j (continuity row, the pipe starts at the joint)
  HeadKqn,        // + (losses - pump head) of pipe j (loop walked along the pipe)
  minus_HeadKqn,  // - (losses - pump head) of pipe j (loop walked against it)
};

// The loss model of the Newton iteration.
enum class TMatrixCalculationMethod : std::uint8_t {
  MatrixCalculationMethodDarcy,
  MatrixCalculationMethodIsothermal,
};

// Entries 1..kMaxMatrixEquations of one table. Storage grows to the highest
// index touched; an entry not yet stored holds the value of the last Fill
// (zero at first). Reading through a non-const table also stores the entry.
template <class T>
class TEquationTable {
 public:
  TEquationTable() = default;
  TEquationTable(const TEquationTable&) = delete;
  TEquationTable& operator=(const TEquationTable&) = delete;

  T operator[](std::int32_t i) const {
    CheckMatrixEquationsIndex(i);
    return i < size_ ? data_[i] : rest_;
  }
  T& operator[](std::int32_t i) {
    CheckMatrixEquationsIndex(i);
    if (i >= size_) Grow(i + 1);
    return data_[i];
  }
  // Entries 0..last in storage (grown as writing entry `last` would grow
  // it), for a loop over 1..last that reads and writes them directly.
  T* Stored(std::int32_t last) {
    if (last < 1) return data_.get();
    CheckMatrixEquationsIndex(last);
    if (last >= size_) Grow(last + 1);
    return data_.get();
  }
  // Every entry 1..kMaxMatrixEquations := value.
  void Fill(T value) {
    std::fill(data_.get(), data_.get() + size_, value);
    rest_ = value;
  }
  // Every entry := the other table's; storage grows only when the other holds more.
  void CopyFrom(const TEquationTable& other) {
    if (size_ < other.size_) Grow(other.size_);
    std::copy(other.data_.get(), other.data_.get() + other.size_, data_.get());
    std::fill(data_.get() + other.size_, data_.get() + size_, other.rest_);
    rest_ = other.rest_;
  }
  // Entries held in storage (index 0 included), for the memory accounting.
  std::int32_t pStoredCount() const { return size_; }
  std::size_t pHeapBytes() const { return static_cast<std::size_t>(size_) * sizeof(T); }

 private:
  void Grow(std::int32_t needed) {
    const std::int32_t size = std::min(std::max(needed, 2 * size_), kMaxMatrixEquations + 1);
    auto data = std::make_unique<T[]>(static_cast<std::size_t>(size));
    std::copy(data_.get(), data_.get() + size_, data.get());
    std::fill(data.get() + size_, data.get() + size, rest_);
    data_ = std::move(data);
    size_ = size;
  }

  std::unique_ptr<T[]> data_;
  std::int32_t size_ = 0;
  T rest_{};
};

// A kMaxMatrixEquations x kMaxMatrixEquations matrix that stores only its
// non-zero elements, row by row in ascending columns. Writing zero removes an
// element; Clear keeps the rows' storage for the next system.
template <class T>
class TEquationMatrix {
 public:
  struct TElement {
    std::int32_t Col;
    T Value;
  };

  TEquationMatrix() = default;
  TEquationMatrix(const TEquationMatrix&) = delete;
  TEquationMatrix& operator=(const TEquationMatrix&) = delete;

  T operator()(std::int32_t row, std::int32_t col) const {
    CheckMatrixEquationsIndex(row);
    CheckMatrixEquationsIndex(col);
    if (row >= static_cast<std::int32_t>(rows_.size())) return T{};
    const auto& r = rows_[static_cast<std::size_t>(row)];
    const auto it = LowerBound(r, col);
    return it != r.end() && it->Col == col ? it->Value : T{};
  }

  void Set(std::int32_t row, std::int32_t col, T value) {
    CheckMatrixEquationsIndex(row);
    CheckMatrixEquationsIndex(col);
    // The common case of a row written in ascending columns: append.
    if (row < static_cast<std::int32_t>(rows_.size())) {
      auto& r = rows_[static_cast<std::size_t>(row)];
      if (r.empty() || r.back().Col < col) {
        if (value != T{}) r.push_back({col, value});
        return;
      }
    }
    InsertOrReplace(row, col, value);
  }

  // The non-zero elements of a row in ascending columns.
  std::span<const TElement> Row(std::int32_t row) const {
    CheckMatrixEquationsIndex(row);
    if (row >= static_cast<std::int32_t>(rows_.size())) return {};
    return rows_[static_cast<std::size_t>(row)];
  }

  // Every element := 0.
  void Clear() {
    for (auto& r : rows_) r.clear();
  }

  std::size_t pNonZeroCount() const {
    std::size_t count = 0;
    for (const auto& r : rows_) count += r.size();
    return count;
  }
  std::size_t pHeapBytes() const {
    std::size_t bytes = rows_.capacity() * sizeof(std::vector<TElement>);
    for (const auto& r : rows_) bytes += r.capacity() * sizeof(TElement);
    return bytes;
  }

 private:
  using TRowElements = std::vector<TElement>;
  // Set for a row not yet stored or a column not after the row's last.
  void InsertOrReplace(std::int32_t row, std::int32_t col, T value) {
    const bool isZero = value == T{};
    if (row >= static_cast<std::int32_t>(rows_.size())) {
      if (isZero) return;
      rows_.resize(static_cast<std::size_t>(row) + 1);
    }
    auto& r = rows_[static_cast<std::size_t>(row)];
    if (r.empty() || r.back().Col < col) {
      if (!isZero) r.push_back({col, value});
      return;
    }
    const auto it = LowerBound(r, col);
    if (it != r.end() && it->Col == col) {
      if (isZero) {
        r.erase(it);
      } else {
        it->Value = value;
      }
    } else if (!isZero) {
      r.insert(it, {col, value});
    }
  }
  template <class R>
  static auto LowerBound(R& r, std::int32_t col) {
    return std::lower_bound(r.begin(), r.end(), col, [](const TElement& e, std::int32_t c) { return e.Col < c; });
  }

  std::vector<TRowElements> rows_;  // index 0 unused; grown to the highest row written
};

// One item (a component or a pump) per column 1..kMaxMatrixEquations. A
// column's item is made the first time it is written through Edit; a column
// never written reads as a cleared item. ClearAll clears the items made so far
// and keeps them for the next system.
template <class T>
class TEquationItems {
 public:
  TEquationItems() = default;
  TEquationItems(const TEquationItems&) = delete;
  TEquationItems& operator=(const TEquationItems&) = delete;

  const T& operator[](std::int32_t k) const {
    const T* item = Find(k);
    return item != nullptr ? *item : Cleared();
  }
  // The column's own item, or nullptr while it is a cleared item never written.
  T* Find(std::int32_t k) const {
    CheckMatrixEquationsIndex(k);
    return k < static_cast<std::int32_t>(items_.size()) ? items_[static_cast<std::size_t>(k)].get() : nullptr;
  }
  // The column's own item, made (cleared) when it has none yet.
  T& Edit(std::int32_t k) {
    CheckMatrixEquationsIndex(k);
    if (k >= static_cast<std::int32_t>(items_.size())) items_.resize(static_cast<std::size_t>(k) + 1);
    auto& item = items_[static_cast<std::size_t>(k)];
    if (!item) {
      item = std::make_unique<T>();
      item->Clear();
    }
    return *item;
  }
  // Clear on the column's item; makes nothing.
  void Clear(std::int32_t k) {
    if (T* item = Find(k)) item->Clear();
  }
  void ClearAll() {
    for (auto& item : items_) {
      if (item) item->Clear();
    }
  }
  std::size_t pItemsMade() const {
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](const auto& p) { return p != nullptr; }));
  }
  std::size_t pHeapBytes() const { return items_.capacity() * sizeof(std::unique_ptr<T>) + pItemsMade() * sizeof(T); }

 private:
  static const T& Cleared() {
    static const std::unique_ptr<const T> item = [] {
      auto made = std::make_unique<T>();
      made->Clear();
      return std::unique_ptr<const T>(std::move(made));
    }();
    return *item;
  }

  std::vector<std::unique_ptr<T>> items_;  // index 0 unused
};

class TMatrixEquations {
 public:
  // Create: every table zero, the iteration controls at their initial values.
  // Raises EMatrixEquationsClass for dimensions outside 0..kMaxMatrixEquations.
  TMatrixEquations(std::int32_t pDimensionX, std::int32_t pDimensionY);
  TMatrixEquations(const TMatrixEquations&) = delete;
  TMatrixEquations& operator=(const TMatrixEquations&) = delete;

  // Header and settings.
  std::int32_t DimensionX = 0;  // flow variables in use (columns)
  std::int32_t DimensionXWithLinearTransformationEquations = 0;
  std::int32_t DimensionY = 0;  // rows in use
  std::int32_t DimensionYWithLinearTransformationEquations = 0;
  TMatrixCalculationMethod MatrixCalculationMethod = TMatrixCalculationMethod::MatrixCalculationMethodDarcy;
  TMethodOfCalculationCompressible MatrixMethodOfCalculationCompressible{};
  double MatrixGasModel_Std_Temp_degrees_k = 0;
  double MatrixGasModel_Std_Pressure_Pa_a = 0;
  double MatrixPipelineEfficiencyE = 0;
  TZCompressibilityModel MatrixZCompressibilityModel{};
  double MatrixZCompressibilityFactor = 0;
  double Atmosphere_Bar_a = 0;

  // Equations. QMatrix(i, j) is the code of flow variable j in row i; DMatrix
  // the Jacobian or the linear-theory coefficients.
  TEquationMatrix<TMatrixElementEnum> QMatrix;
  TEquationTable<long double> QKnowns;  // kg/s for continuity rows, bar for loop rows
  TEquationTable<long double> FResults;
  TEquationTable<bool> FResultsContainsHeadTerms;
  TEquationMatrix<long double> DMatrix;
  TEquationTable<long double> QDeltas;

  // Flow variables and their data, per column.
  TEquationTable<long double> QkgsVariables;
  TEquationTable<long double> QkgsVariablesLinearTheorySaved;
  TEquationTable<long double> Qm3sVariables;
  TEquationTable<double> PipeDiameters_m;
  TEquationTable<double> PipeRoughnesses_m;
  TEquationTable<double> PipeLengths_m;
  TEquationTable<double> PipeStartPressure_bar_g;
  TEquationTable<double> QFluidCentipoise;
  TEquationTable<double> QFluidDensity_kgs_m3;
  TEquationTable<double> QFluidPressure_bar_g;
  TEquationTable<double> QFluidTemperature_degrees_k;
  TEquationTable<double> Qm3sFittingLossCoefficents;
  TEquationTable<double> EntryFittingLossKValues;
  TEquationTable<double> ExitFittingLossKValues;
  TEquationItems<TComponentPressure> QComponentPressure;
  TEquationItems<TPump> QPump;
  TEquationTable<double> KVariables;  // loss in bar = C Q^n, Q in kg/s
  TEquationTable<double> NVariables;
  TEquationTable<double> LinearTheoryKVariables;  // C |Q|^(n-1)
  TEquationTable<std::int32_t> QPumpLinearTheoryXIndex;
  TEquationTable<std::int32_t> QComponentPressureLinearTheoryXIndex;

  // Iteration control.
  std::int32_t IterationCount = 0;
  std::int32_t IterationCountTotal = 0;
  std::int32_t IterationCountTotalSaved = 0;
  double MinFlowTermsAccuracy_kgs = 1e-6;
  double MinHeadTermsAccuracyNormal_bar = 0.196133;
  double MinHeadTermsAccuracy_bar = 0.196133;
  double LinearTheoryFlowBalanceStopAdjustKgPerSec = 0;
  double LinearTheoryFlowBalanceStopRatioKgPerSec = 0;
  std::int32_t MaxNewtonIterations = 2000;
  double NewtonIterationDeltaMultiplier = 1.0;
  long double FResultBestFlowKgsAccuracy = 0;
  long double FResultBestHeadBarAccuracy = 0;
  // The continuity row of the largest residual the last CheckFAccurate found
  // (0 for none).
  std::int32_t FResultWorstFlowRow = 0;
  // Isothermal model only, while set: a continuity row is taken as balanced
  // only where its residual, over the summed conductance (the inverse
  // slopes) of its pipes, leaves its joint's pressure open by no more than
  // the row's final node balance: MinNodePressureAccuracyOfRow_bar[i] where
  // that holds row i, else MinNodePressureAccuracy_bar; a row whose balance
  // is not above 0 is not judged. Near absolute zero a pipe's flow hardly
  // changes with its end pressure, so a flow balance met does not settle the
  // pressure. The opening widest over its row's balance that the last
  // CheckFAccurate found, its row and that balance.
  bool CheckNodePressureAccuracy = false;
  double MinNodePressureAccuracy_bar = 0;
  std::vector<double> MinNodePressureAccuracyOfRow_bar;
  long double FResultWorstNodePressureBar = 0;
  std::int32_t FResultWorstNodePressureRow = 0;
  double FResultWorstNodePressureBalance_bar = 0;
  // Whether the last CheckFAccurate found every judged joint's pressure
  // within its balance.
  bool NodePressuresSettled() const { return !(FResultWorstNodePressureBar > FResultWorstNodePressureBalance_bar); }

  // Resets the equations and the per-variable data for a new system (see the
  // definition for what keeps its value). Raises EMatrixEquationsClass for
  // dimensions outside 0..kMaxMatrixEquations.
  void ClearResults(std::int32_t pDimensionX, std::int32_t pDimensionY);

  void SetQkgsVariablesToUnity(double Value);
  void SaveQkgsVariablesLinearTheory();
  void RestoreQkgsVariablesLinearTheory();
  void CalculateQm3sVariables();
  bool IsAnyQVariableNegative() const;

  // Passes of the last linear-theory call (for timing reports).
  std::int32_t LinearTheoryPassCount = 0;
  // Asked once in a linear-theory call that has not settled within its first
  // kLinearTheoryPassesBeforeCheck passes (an attempt that settles does so
  // within a few dozen); true ends the call there, not solved, with
  // LinearTheoryStopped set. The owner sets it to a proof that no iterate
  // could lead to an accepted solution. Empty: never asked.
  static constexpr std::int32_t kLinearTheoryPassesBeforeCheck = 100;
  std::function<bool()> LinearTheoryUnsettledCheck;
  bool LinearTheoryStopped = false;
  // The linear-theory iteration from every flow at UnityStartValue kg/s.
  void LinearTheorySolveQkgsVariables(bool& Solved, std::int32_t& ResultStatus, std::string& ResultString,
                                      ILogSink& Log, double UnityStartValue);
  void LinearTheoryCalculatePipeKNVariables_Qkgs();
  void LinearTheoryCalculatePipeKLinearVariables_Qkgs();
  // Both of the above for every pipe, shared among the processor cores; false
  // when not worth it or when some pipe failed (then take both in turn).
  bool LinearTheoryCalculatePipeKVariablesOverColumns();
  void LinearTheoryCalculateDMatrix();
  void LinearTheoryIncludePumpHeadBar(std::int32_t row, std::int32_t column, TMatrixElementEnum MatrixElementEnum);
  void LinearTheoryIncludeComponentHeadBar(std::int32_t row, std::int32_t column, TMatrixElementEnum MatrixElementEnum);
  void LinearTheoryIncludePumpTransformationEquations();
  void LinearTheoryIncludeComponentTransformationEquations();
  // Solves the linear system of rows and columns 1..Dimension*WithLinear-
  // TransformationEquations into QkgsVariables. A failure of the sparse solver
  // sets solveStatus -1, logs the solver's error and raises again.
  void LinearTheorySolveQkgsVariablesUsingSparSolv(std::int32_t& solveStatus, ILogSink& Log);
  void LinearTheoryCheckConvergenceQkgs(bool& Converged);

  // ---- Newton iteration (matrix_equations_newton.cpp) ----

  // The owner's message pump, let through every 200 Newton iterations so that
  // the calculating timer and the Stop button get their turn; nullptr for none.
  // The object does not own it.
  IMessagePump* MessagePump = nullptr;
  // The program's column workers, which share the per-pipe arithmetic of
  // linear theory and Newton with the calling thread; nullptr for none (the
  // calling thread works it alone). The object does not own them.
  IColumnWorkers* ColumnWorkers = nullptr;

  // The damped Newton iteration from the flows QkgsVariables holds, with the
  // loss model of TheMatrixCalculationMethod. Solved: both tolerances were met.
  // ResultStatus: 0 ended on accuracy, the iteration limit or a residual that
  // could not be evaluated; 1 the step multiplier fell below 1e-8; -1 the last
  // sparse solve failed; -3 any other error ended the call.
  void SolveQkgsVariables(bool& Solved, std::int32_t& ResultStatus, std::string& ResultString, ILogSink& Log,
                          TMatrixCalculationMethod TheMatrixCalculationMethod);
  // Sparse solves of the last SolveQkgsVariables call that failed (each
  // step after one reused the corrections before it).
  std::int32_t FailedSparseSolves = 0;
  // FResults[i] := (coefficient sum of row i) - QKnowns[i] for rows
  // 1..DimensionY, with FResultsContainsHeadTerms. success is false when a
  // head term cannot be evaluated; the rows from there on are not evaluated.
  void CalculateF(bool& success);
  // The largest residuals of the continuity and the loop rows among rows
  // 1..DimensionX go to the best-accuracy fields; true when both are within
  // MinFlowTermsAccuracy_kgs and MinHeadTermsAccuracy_bar (and, while
  // CheckNodePressureAccuracy is set, every joint's pressure within its
  // row's final node balance).
  bool CheckFAccurate();
  // The opening of a joint's pressure that the continuity rows leave (see
  // CheckNodePressureAccuracy) widest over its row's balance, where beyond
  // it, into FResultWorstNodePressureBar, its row and that balance (0 where
  // every row is within its balance); a row whose residual is no more than
  // the arithmetic leaves, or one of whose pipes carries its flow without a
  // slope, leaves none.
  void FindWorstNodePressureOpening();
  // Isothermal model: whether the pipe of column j carries the column's flow
  // at some end pressure: false only where the flow lies beyond the greatest
  // that the pipe's equation gives from the column's start pressure (past
  // the choke of the complete isothermal equation, the one equation with a
  // greatest flow, no end pressure lets it through). A pipe without flow
  // carries it. Raises EMatrixEquationsFlowVariable as the head terms do.
  bool IsothermalColumnCarriesItsFlow(std::int32_t j) const;
  // Half the sum of the squared residuals of rows 1..DimensionX.
  void CalculateFResultsSize(long double& FResultsSize, bool& Success);
  void CalculateAndCheckFAccurate(bool& Success, bool& FResultAccurate, long double& FResultSize);
  // The Jacobian of the residuals in DMatrix (only its non-zeros are held).
  void CalculateDMatrix();
  // QDeltas := the solution of DMatrix QDeltas = FResults. A singular system
  // sets solved false and ResultStatus -1, logs why and keeps the previous
  // QDeltas; any other failure raises.
  void SolveQDeltasFromDMatrixUsingSparSolv(bool& solved, std::int32_t& ResultStatus, std::string& ResultString,
                                            ILogSink& Log);
  // Q := Q - Lambda QDeltas for columns 1..DimensionX, then the volume flows.
  void SubtractQDeltasFromQkgsVariables(long double Lambda);
  void ClearBestAccuracyFound();
  // "Flows Balanced to ..." and "Loops Balanced to ..." (or "Loops
  // Balanced.") from the best-accuracy fields, then " ".
  void LogBestAccuracyFound(ILogSink& Log, TUnit MassFlowUnit, TUnit HeadUnit) const;
  // The same, where a balance is not within its tolerance saying so instead:
  // "Flows out of balance by ... kg/sec (Flow Balance ... kg/sec)", "Loops
  // out of balance by ... bar (Loop Head Balance ... bar)".
  void LogAccuracyAgainstTolerances(ILogSink& Log, TUnit MassFlowUnit, TUnit HeadUnit) const;

 private:
  // The flows' and the loops' lines of LogBestAccuracyFound.
  void LogFlowsBalanced(ILogSink& Log, TUnit MassFlowUnit) const;
  void LogLoopsBalanced(ILogSink& Log, TUnit HeadUnit) const;

 public:
  // ---- Newton iteration with a line search (matrix_equations_line_search.cpp) ----

  // Half the sum of the squared residuals of rows 1..DimensionX, each in
  // units of its own tolerance (MinHeadTermsAccuracy_bar for a row with head
  // terms, MinFlowTermsAccuracy_kgs for the others), from FResults as the
  // last CalculateF left them: a size that weighs a continuity row and a
  // loop row alike, whatever their units.
  long double ScaledResidualSize() const;

  // While set, SolveQkgsVariables keeps the flows of the least scaled
  // residual size it reaches, and LinearTheorySolveQkgsVariables those of
  // the pass nearest to settling after its 100th (the least largest ratio of
  // a flow's change to the change its settle test allows), over every call until
  // ClearBestIterate. It changes nothing of either iteration.
  bool KeepBestIterate = false;
  void ClearBestIterate();
  // The kept flows into QkgsVariables (and the volume flows); false, and
  // nothing changed, when none were kept.
  bool RestoreBestIterate();
  bool IsBestIterateHeld() const { return BestIterateHeld; }
  // For flows kept from linear theory: the column whose change was furthest
  // from its settle test.
  std::int32_t BestIterateColumn = 0;

  // Newton's method on the same equations from the flows QkgsVariables
  // holds, for the Darcy-Weisbach model: the slope of each pipe's friction
  // loss is taken with its friction factor following the flow as
  // CalcFrictionFactor defines it (laminar, critical band, Colebrook-White),
  // and each step is shortened by backtracking until the scaled residual
  // size falls enough (Armijo's rule). A step that only pays shortened to a
  // hundredth or less sits against a step of some pipe's friction factor:
  // the full step is taken instead, under watch (see the definition).
  // Solved: both tolerances are met (as CheckFAccurate judges). ResultStatus:
  // 0 ended on accuracy or on MaxIterations; 1 no step got past a blocked
  // one (the flows go back to where the blocked steps began); -1 the sparse
  // solve of a step failed (logged as SolveQDeltasFromDMatrixUsingSparSolv
  // logs it); -3 any other error. IterationCount counts the steps taken
  // from 1.
  void SolveQkgsVariablesWithLineSearch(bool& Solved, std::int32_t& ResultStatus, ILogSink& Log,
                                        std::int32_t MaxIterations);
  // The columns whose flows the blocked step that the last line search went
  // back to the start of would carry across a rising step of their friction
  // factor at the top of the critical band (CriticalBandTopStep): the
  // residual jumps there, and no flow gives a loss between the two sides of
  // the step. Empty unless that call ended back at such a start.
  std::vector<std::int32_t> FrictionStepColumns;

  // Heap bytes held by the object's tables, matrices and items.
  std::size_t pHeapBytes() const;

 private:
  // The linear-theory tables of columns 1..n, and one column's steps of the
  // two routines above (the second false where no finite coefficient).
  struct TPipeKTables {
    const long double* Q;
    const double* Diameters;
    const double* Roughnesses;
    const double* Lengths;
    const double* Viscosities;
    const double* Densities;
    double* Coeffs;
    double* Exponents;
    double* LinearCoeffs;
  };
  TPipeKTables PipeKTables(std::int32_t n);
  void LinearTheoryPipeKN(const TPipeKTables& t, std::int32_t k);
  static bool LinearTheoryPipeKLinear(const TPipeKTables& t, std::int32_t k);

  // The next extra column or row of a curve's linear-theory variable.
  std::int32_t NewLinearTheoryColumn();
  std::int32_t NewLinearTheoryRow();
  void AddLinearTheoryTransformationRow(std::int32_t j, std::int32_t k, long double shift);
  void IncludeLinearTheoryCurve(std::int32_t row, std::int32_t column, TEquationTable<std::int32_t>& xIndex, double a,
                                double b, double c, int sign, const char* operation);

  // The flows with the least scaled residual size kept so far, and that size.
  TEquationTable<long double> QkgsVariablesBest;
  long double BestIterateSize = 0;
  bool BestIterateHeld = false;
  void NoteIterate();
  void NoteLinearTheoryPass();
  // The start of a line-search step, and the point that steps taken
  // without a decrease left.
  TEquationTable<long double> QkgsVariablesStepStart;
  // The columns whose flows cross a rising step of their friction factor at
  // the top of the critical band between From and From - Step x Deltas.
  std::vector<std::int32_t> ColumnsAcrossFrictionStep(const long double* From, long double Step,
                                                      const long double* Deltas) const;
  TEquationTable<long double> QkgsVariablesWatchPoint;
  // Set while a line-search iteration runs: the friction slope of the
  // Jacobian follows the flow (CalcFrictionLoss_Bar_FlowDifferentialQkgs).
  bool FrictionSlopeFollowsFlow = false;

  // The head term of column j (losses less pump head, bar) and its slope (bar
  // per kg/s) under the present loss model; raises EMatrixEquationsClass when
  // the column's data give no finite value.
  long double HeadTermBar(std::int32_t j);
  long double HeadTermDifferentialBar(std::int32_t j);
  // A value per column worked out at most once per pass (the head terms of
  // one residual evaluation, their slopes for one Jacobian).
  struct TColumnValues {
    TEquationTable<long double> Values;
    TEquationTable<bool> Done;
    // One pass over columns 1..n of the tables' storage.
    struct TPass {
      long double* Values;
      bool* Done;
      template <class F>
      long double Get(std::int32_t j, F&& evaluate) {
        if (!Done[j]) {
          Values[j] = evaluate(j);
          Done[j] = true;
        }
        return Values[j];
      }
    };
    // Every column not worked out yet; columns 1..n ready for the pass.
    TPass StartPass(std::int32_t n) {
      Done.Fill(false);
      return {Values.Stored(n), Done.Stored(n)};
    }
  };
  TColumnValues HeadTerms;
  TColumnValues HeadTermSlopes;
  void WorkOutOverColumns(TColumnValues::TPass& pass, std::int32_t columns,
                          const std::function<long double(std::int32_t)>& evaluate);
  // The last friction factor of each column with the inputs it came from:
  // a residual and the Jacobian after it ask for the same flow, and the
  // answer of the same inputs is the same.
  struct TFrictionMemo {
    double Flow_kgs = 0, Density = 0, Diameter = 0, Roughness = 0, Viscosity = 0;
    double FrictionFactor = 0, Velocity = 0;
    bool Held = false;
  };
  std::vector<TFrictionMemo> FrictionMemo;
  // Per column: the friction terms of its pipe's bore and roughness, and
  // the fifth power of the bore.
  struct TFrictionTermsMemo {
    double Diameter = 0, Roughness = 0;
    TPipeFrictionTerms Terms;
    double DiameterPow5 = 0;
    bool Held = false;
  };
  std::vector<TFrictionTermsMemo> FrictionTermsMemo;
  const TFrictionTermsMemo& PipeTermsOf(std::int32_t j, double diameter, double roughness) {
    const auto same = [](double a, double b) {
      return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    const auto index = static_cast<std::size_t>(j);
    if (index < FrictionTermsMemo.size()) {
      const TFrictionTermsMemo& memo = FrictionTermsMemo[index];
      if (memo.Held && same(memo.Diameter, diameter) && same(memo.Roughness, roughness)) return memo;
    }
    return WorkOutPipeTerms(j, diameter, roughness);
  }
  const TFrictionTermsMemo& WorkOutPipeTerms(std::int32_t j, double diameter, double roughness);
  // Both memos hold columns 1..columns, so that working a column out never
  // grows them (as the column workers need).
  void SizeColumnMemos(std::int32_t columns);
  const TPipeFrictionTerms& FrictionTermsOf(std::int32_t j, double diameter, double roughness) {
    return PipeTermsOf(j, diameter, roughness).Terms;
  }
  double FrictionFactorAt(std::int32_t j, double flow_kgs, double density, double diameter, double roughness,
                          double viscosity, double& velocity);
};

}  // namespace corvane
