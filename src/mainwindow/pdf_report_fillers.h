#pragma once

// The fillers of the results report's tables, taken through one interface:
// the program hands the network's own result tables, tests hand fixture
// grids. A filler set that is not available keeps the report from being
// made at all, so no report ever leaves with empty tables.

#include "engineering/string_grid.h"
#include "network/network.h"

namespace corvane {

enum class TReportTable {
  Fluid,
  Pump,
  PipeSummary,
  PipeFactor,
  PipeMaterial,
  Fitting,
  Component,
  FCV,
  PRV,
  BPV,
  Node,
  Energy
};

class IReportTableFillers {
 public:
  virtual ~IReportTableFillers() = default;
  virtual bool Available() const = 0;
  // Fills one table into the grid from TheStartRow (the arguments of the
  // network's PopulateStringGrid...Results).
  virtual void Fill(TReportTable Table, const TNetwork& TheNetwork, TStringGrid& TheStringGrid, int TheStartRow,
                    int& TheFinishRow, bool OverrideDecimals) = 0;
};

// The network's own result tables.
class TNetworkReportTableFillers : public IReportTableFillers {
 public:
  bool Available() const override { return true; }
  void Fill(TReportTable Table, const TNetwork& TheNetwork, TStringGrid& TheStringGrid, int TheStartRow,
            int& TheFinishRow, bool OverrideDecimals) override;
};

// No tables: the report's entries stay disabled and the report is not made.
class TUnavailableReportTableFillers : public IReportTableFillers {
 public:
  bool Available() const override { return false; }
  void Fill(TReportTable, const TNetwork&, TStringGrid&, int, int&, bool) override {}
};

}  // namespace corvane
