#pragma once

// The results sheet: the results of the solved network of the current
// drawing tab as thirteen tables on a tab strip, in a tool window of the main
// window (kept above the main window only, not above other programs) shown
// beside it. Selecting a row selects its pipe or
// node on the drawing; the window sorts, docks, changes units, exports to
// spreadsheets and copies to the clipboard.

#include <QRect>
#include <QWidget>
#include <array>
#include <string>

#include "engineering/seams.h"
#include "engineering/string_grid.h"
#include "results/core/results_sort_rule.h"
#include "windowports/dialog_ports.h"
#include "windowports/main_window_services.h"
#include "windowports/platform_ports.h"

class QAction;
class QFontMetrics;
class QLabel;
class QTabBar;

namespace corvane {

class TTextGridTable;

class TFormResults : public QWidget, public IFormResults {
  Q_OBJECT
 public:
  static constexpr int kColumns = 26;
  static constexpr int kTabCount = 13;
  enum TTab {
    Pipes,
    Pumps,
    FCVs,
    PRVs,
    BPVs,
    Components,
    Nodes,
    Energy,
    Factors,
    FluidZones,
    PipeMaterials,
    PipeFittings,
    AllResults
  };
  static const std::array<const char*, kTabCount> kTabCaptions;

  TFormResults(IPrompt& prompt, IFileDialogs& fileDialogs, IDesktopServices& desktop, QWidget* parent = nullptr);
  ~TFormResults() override;

  // The main window and its dialog ports (the configuration dialog), given
  // before the first opening.
  void SetMainWindowServices(IMainWindowServices* services, IConfigForm* configForm);

  // ---- IFormResults ----
  void SetNetwork(const TNetwork& TheNetwork) override;
  void UpdateResultsGrid() override;
  void ClearResultsGrid() override;
  void DisplayRowWithSelectedId() override;
  void DisplayRowWithPipeId(int TheCellId) override;
  void DisplayRowWithNodeId(int TheCellId) override;
  void PositionFormAsNeeded(const TNetwork& TheNetwork) override;
  bool Visible() const override { return isVisible(); }
  void Show() override;
  void Hide() override { hide(); }
  TWindowGeometry Geometry() const override;
  int TabControlResultsGridIndex() const override;
  void SetTabControlResultsGridIndex(int index) override;
  std::array<int, 26> StringGridResultsColWidths() const override;
  void SetStringGridResultsColWidths(const std::array<int, 26>& widths) override;
  void Restore() override;
  void SetSelectionEventEnabled(bool enabled) override { selectionEventEnabled_ = enabled; }
  void PlaceGridCursor(int Col, int Row, int LeftCol, int TopRow) override;

  // ---- The window's own ----
  static int GetCellIdValue(const std::string& CellString);
  // 16 pixels per line of the cell, the default 18 for a cell without text.
  static int GetCellHeight(const TStringGrid& AGrid, int ACol, int ARow);
  void DockResultsForm(TDockPosition Position);
  void StringGridResultsSelectCell(int ACol, int ARow);
  void StringGridResultsHeaderClick(int ACol);
  void ToolButtonZoomToClick();
  void StringGridResultsDblClick();
  void ImperialUnitsClick();
  void MetricUnitsClick();
  void SpecifyUnitsClick();
  void ChangeDisplayUnitsClick();
  void SaveToExcelClick();
  void ExportToExcelClick();
  void SaveToClipboardClick();

  const TStringGrid& Grid() const { return grid_; }
  TTextGridTable& Table() const { return *table_; }
  int CurrentRow = 0;
  int CurrentCol = 0;
  // The last fixed row: 2 on "Energy", else 1.
  int LastFixedRow() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TCellDelegate;
  bool IsPipeIdTab() const;
  void ShowGridInTable();
  // The pixels a heading cell of the row keeps beside its text, and the
  // height its text takes broken between words in its column.
  static int HeadingInsetWidth(int Row);
  int HeadingHeight(const QFontMetrics& Metrics, int Col, int Row) const;
  void MakeRowCurrent(int Row);
  void PlaceWindow(const TWindowGeometry& bounds);
  void UserMovedOrResized();
  void AfterUnitChange();

  IPrompt& prompt_;
  IFileDialogs& fileDialogs_;
  IDesktopServices& desktop_;
  IMainWindowServices* services_ = nullptr;
  IConfigForm* configForm_ = nullptr;
  const TNetwork* network_ = nullptr;
  TStringGrid grid_;
  TResultsSortDirections sortDirections_;
  bool selectBusy_ = false;
  bool selectCanZoom_ = true;
  bool selectionEventEnabled_ = true;
  // The bounds the window last gave itself: any other move or size is the
  // user's.
  QRect placed_;

  QTabBar* tabs_ = nullptr;
  TTextGridTable* table_ = nullptr;
  QLabel* panelResultsMsg_ = nullptr;
  QAction* panelResultsMsgAction_ = nullptr;
  QAction* zoomTo_ = nullptr;
};

}  // namespace corvane
