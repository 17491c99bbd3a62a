/*
 * Routes a request for one report table to the network method that writes that table into a text
 * grid. The enumerator picks the method, while the grid, start row and override flag pass through
 * unchanged. TheFinishRow goes on by reference, so the caller receives whatever end row the
 * network method stores there.
 */
#include "mainwindow/pdf_report_fillers.h"

namespace corvane {

void TNetworkReportTableFillers::Fill(TReportTable Table, const TNetwork& TheNetwork, TStringGrid& TheStringGrid,
                                      int TheStartRow, int& TheFinishRow, bool OverrideDecimals) {
  const TNetwork& n = TheNetwork;
  TStringGrid& g = TheStringGrid;
  // There is no default case: a value outside the enumerators calls nothing and leaves both the
  // grid and TheFinishRow as the caller had them. A new enumerator needs its own case here,
  // otherwise its table stays blank without an error.
  switch (Table) {
    case TReportTable::Fluid:
      n.PopulateStringGridFluidResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
    case TReportTable::Pump:
      n.PopulateStringGridPumpResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
    case TReportTable::PipeSummary:
      n.PopulateStringGridPipeSummaryResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
    case TReportTable::PipeFactor:
      n.PopulateStringGridPipeFactorResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
    case TReportTable::PipeMaterial:
      n.PopulateStringGridPipeMaterialResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
    case TReportTable::Fitting:
      n.PopulateStringGridFittingResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
    case TReportTable::Component:
      n.PopulateStringGridComponentResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
    case TReportTable::FCV:
      n.PopulateStringGridFCVResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
    case TReportTable::PRV:
      n.PopulateStringGridPRVResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
    case TReportTable::BPV:
      n.PopulateStringGridBPVResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
    case TReportTable::Node:
      n.PopulateStringGridNodeResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
    case TReportTable::Energy:
      n.PopulateStringGridEnergyResults(g, TheStartRow, TheFinishRow, OverrideDecimals);
      break;
  }
}

}  // namespace corvane
