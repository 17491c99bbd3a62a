#pragma once

// The edit grid: the input data of the current network as sixteen sheets,
// one per kind of item, edited in place. Opened modally over the dimmed main
// window in design mode; rows can be filtered, a column set for every listed
// row at once, and single cells are checked and written as they are typed.

#include <QDialog>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engineering/seams.h"
#include "engineering/string_grid.h"
#include "results/core/edit_grid_cell_session.h"
#include "results/core/edit_grid_rules.h"
#include "widgets/modal_loop.h"
#include "windowports/dialog_ports.h"
#include "windowports/main_window_services.h"
#include "windowports/platform_ports.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace corvane {

class TTextGridTable;

class TPipeDataForm : public QDialog, public IPipeDataForm {
  Q_OBJECT
 public:
  TPipeDataForm(IPrompt& prompt, IFileDialogs& fileDialogs, IDesktopServices& desktop, IFormMessage& formMessage,
                IFormDimmer& formDimmer, QWidget* parent = nullptr);
  ~TPipeDataForm() override;

  // The main window and the dialogs the grid opens, given before the first
  // opening.
  void SetMainWindowServices(IMainWindowServices* services, IPumpDataForm* pumpDataForm, IConfigForm* configForm);
  TModalLoop ModalLoop;

  // ---- IPipeDataForm ----
  void OpenForm(const TNetwork& TheNetwork, TPumpDatabase& ThePumpDatabase, const TRect& TheDimmerRect) override;
  bool IsFilteredByCriteria() const override;
  bool Visible() const override { return isVisible(); }
  TWindowGeometry Geometry() const override;

  // ---- The window's own ----
  int Sheet() const;
  void SetSheet(int Sheet);
  void ClearStringGrid();
  void PopulateStringGridFromSelectedTab();
  // A mouse press on a cell (the grid's own rows and columns).
  void StringGridDataMouseDown(Qt::MouseButton Button, int ACol, int ARow);
  void StringGridDataSelectCell(int ACol, int ARow);
  // The editor's text after each change.
  void StringGridDataSetEditText(int ACol, int ARow, const std::string& Value);
  // The text the editor is left with (Return, Tab, another cell, another
  // window).
  void StringGridDataCommitEdit(int ACol, int ARow, const std::string& Value);
  void CheckBoxFilterClick();
  void BitBtnShowRowsClick();
  void BitBtnUpdateRowsClick();
  void DockEditGridForm(TDockPosition Position);
  void PositionEditGridAsNeeded();
  void ToolButtonZoomClick();
  void ImperialUnitsClick();
  void MetricUnitsClick();
  void SpecifyUnitsClick();
  void SaveToExcelClick();
  void ExportToExcelClick();
  void DoneClick();

  const TStringGrid& Grid() const { return grid_; }
  // The editor open on a cell, or null.
  QLineEdit* CellEditor() const;
  TTextGridTable& Table() const { return *table_; }
  int EditGridCurrentRow = 0;
  int EditGridCurrentCol = 0;
  std::string EditGridOldCellText;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TCellDelegate;
  friend class TCellDelegate;
  void TabControlForStringGridChange();
  void PopulateFilterBoxesFromSelectedTab();
  void PopulateUpdateColumnsFromSelectedTab();
  void ShowGridInTable();
  void ShowHideFilterAsNeeded();
  void FilterStringGridForSelectedTabAndFilterColumn();
  // The rows of items not selected on the drawing taken out; the drawing
  // then shows what changed before (`shown`).
  void RemoveRowsOfUnselectedItems(TChange shown);
  void DeleteGridRow(int Row);
  void SelectItemsOfListedRows();
  // No item selected on the drawing any more, the drawing told.
  void DeselectAllItems();
  void ShowFilteringMessage(bool Show);
  void RefillKeepingFilter();
  // What the grid changed reported to the main window, which draws it.
  void Report(TChange what);
  void FitLastColumnWidth();
  void ViewEditPump(int Row);
  void SetCellText(int Col, int Row, const std::string& Text);
  // A refused text: the item's values as the editor found them and the
  // cell's old text put back, then the message (none for a quiet restore).
  struct TCellRefusal {
    int Sheet = 0;
    int Col = 0;
    int Row = 0;
    int Id = 0;
    std::string OldText;
    TCellEditSnapshot Snapshot;
    std::optional<std::string> Message;
  };
  void EditorOpened(QLineEdit* Editor, int ACol, int ARow);
  void AfterEditorSignal(std::function<void()> Step);
  void RefuseCellEdit(int ACol, int ARow, const char* Message);
  void RefuseCellEdit(TCellRefusal Refusal);
  void ApplyCellRefusal(const TCellRefusal& Refusal);
  // The text an editor is left with, on the cell it was opened on.
  void JudgeLeftCell(int TheSheet, int ACol, int ARow, int Id, const std::string& OldText, const std::string& Value);
  void EditorClosing(QLineEdit* Editor);
  // The row of the sheet shown that lists the item of a row of TheSheet;
  // -1 for none.
  int ShownRowOf(int TheSheet, int Id, int Row) const;
  void ShowRowFromModel(int Row);
  void LeaveEditing();
  bool AnythingSelectedOnDrawing() const;
  void AfterUnitChange();
  void UserMovedOrResized();
  void CloseForm();
  int RowId(int Row) const;
  TNetworkStates* States() const;
  // What the grid writes into the system, through the main window.
  IGridEdits& Edits() const { return services_->GridEdits(); }

  IPrompt& prompt_;
  IFileDialogs& fileDialogs_;
  IDesktopServices& desktop_;
  IFormMessage& formMessage_;
  IFormDimmer& formDimmer_;
  IMainWindowServices* services_ = nullptr;
  IPumpDataForm* pumpDataForm_ = nullptr;
  IConfigForm* configForm_ = nullptr;
  const TNetwork* network_ = nullptr;
  TPumpDatabase* pumpDatabase_ = nullptr;
  TStringGrid grid_;
  int previousRow_ = 0;
  int previousCol_ = 0;
  bool trackSelection_ = false;
  bool entered_ = false;
  bool firstClick_ = true;
  bool criteriaFilterAvailable_ = true;
  bool showing_ = false;
  QRect placed_;
  // The editor open on a cell, while one is.
  QLineEdit* editor_ = nullptr;
  int editorCol_ = -1;
  int editorRow_ = -1;
  // The row's item and the cell's text as the open editor found them, and
  // the text it was last left with (a commit).
  TCellEditSnapshot editSnapshot_;
  std::string editorOldText_;
  std::optional<std::string> editorJudgedText_;
  bool destroying_ = false;

  QTabBar* tabs_ = nullptr;
  TTextGridTable* table_ = nullptr;
  QWidget* panelFilter_ = nullptr;
  QLabel* panelDrawingSelection_ = nullptr;
  QCheckBox* checkBoxFilter_ = nullptr;
  QComboBox* comboBoxShowColumn_ = nullptr;
  QComboBox* comboBoxShowCriteria_ = nullptr;
  QLineEdit* editShowValue_ = nullptr;
  QPushButton* bitBtnShowRows_ = nullptr;
  QComboBox* comboBoxUpdateColumn_ = nullptr;
  QLineEdit* editUpdateValue_ = nullptr;
  QPushButton* bitBtnUpdateRows_ = nullptr;
};

}  // namespace corvane
