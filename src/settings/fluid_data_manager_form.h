#pragma once

// The "Fluid Data" dialog: the fluid of a fluid zone in a row of edits at the
// top, the liquids or gases of the fluid table in a list below, and an add row
// for the user's own fluids. Save copies the edited fluid back to the caller;
// adding and removing entries rewrite the table file of the changed kind at
// once, in the per-user FluidTables folder.

#include <QDialog>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engineering/file_header.h"
#include "engineering/fluid.h"
#include "engineering/seams.h"
#include "settings/core/fluid_data_set.h"
#include "settings/core/fluid_table_files.h"
#include "widgets/modal_loop.h"
#include "windowports/dialog_ports.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace corvane {

class TFileHeaderDisplayForm;
class TFormGasDataCalc;
class TFormSpecificGravity;
class TRightEdit;
class TTextGridTable;

class TFluidDataManagerForm : public QDialog, public IFluidDataManagerForm {
  Q_OBJECT
 public:
  static constexpr int kFluidTableCapacity = 2000;

  TFluidDataManagerForm(IPrompt& prompt, const IClock& clock, QWidget* parent = nullptr);
  ~TFluidDataManagerForm() override;

  std::optional<TFluid> OpenFluidDataManager(const TFluid& The_Fluid, bool Metric, bool ResultsMode) override;
  // The opening's steps before and after the modal loop; the fluid saved, or
  // nothing.
  void PrepareForm(const TFluid& The_Fluid, bool Metric, bool ResultsMode);
  std::optional<TFluid> FinishForm();
  // The modal loop: exec() unless replaced (tests drive the shown dialog).
  TModalLoop ModalLoop;

  // The dialogs opened from this one.
  TFormSpecificGravity& SpecificGravityForm() { return *specificGravity_; }
  TFormGasDataCalc& GasDataCalcForm() { return *gasDataCalc_; }
  TFileHeaderDisplayForm& FileHeaderDisplayForm() { return *fileHeaderDisplay_; }
  const TFluidDataSet& FluidDataSet() const { return table_; }
  const TFileHeader& FileHeader() const { return header_; }

  // Handlers.
  void CloseWindowBitBtnClick();
  void UseSelectedFluidBitBtnClick();
  void BitBtn2Click();
  void CreateNewEntryBitBtnClick();
  void CloseNewEntryBitBtnClick();
  void AddNewEntryBitBtnClick();
  void RemoveEntryBitBtnClick();
  void CalculateGasDataBitBtnClick();
  void ShowFluidTypeOptionsRadioGroupClick();
  void MetricRadioButtonClick();
  void SortByHeader();
  void GoToTopBitBtnClick();
  void GotoEndBitBtnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TEditRow;

  void BuildEditRow(TEditRow& row, QFrame* panel, int top, const char* const names[10]);
  std::filesystem::path FluidTablesFolder() const;
  void LoadTables();
  // Shows a failed read or write of a table file; the dialog stays usable.
  void ReportFileFailure(const TFluidFileResult& result);
  bool SaveKind(TFluidTableKind kind);
  // Appends a user entry and writes its kind's file; an entry that cannot be
  // appended, or whose file cannot be written, is said and not kept. True
  // when added.
  bool AddAndSave(const TFluidDataRec& rec);
  int GridWidth() const;
  // False, after saying why, while the kind's file did not read whole: it is
  // not written until the user mends it.
  bool KindWritable(TFluidTableKind kind);
  // True, after saying why, when the fluid would not read back from its table
  // line: a name, formula or value the line cannot carry.
  bool RefuseUnwritableEntry(const TFluid& fluid);
  // True, after saying why, when no fluid zone could hold the fluid: the
  // checks before a solve would refuse it once it is chosen.
  bool RefuseEntryNoZoneHolds(const TFluid& fluid);
  void SetTitles();
  void DisplayFluidDataList(int requestedRow);
  void SetRowCount();
  void SelectListRow(int row);
  int CurrentRow() const;
  bool IsVisibleEntry(int row) const;
  void RememberListRow();
  void DisplayFluid(TEditRow& row, const TFluid& fluid);
  void ConvertRowUnits(TEditRow& row, bool toMetric);
  void StateBoxChanged(TEditRow& row, bool topRow);
  void SetPanelColour(QWidget& panel, std::uint32_t colour);
  void OpenSpecificGravity(TEditRow& row);
  void SetListHeight(int height);
  void SelectKind(bool gases);
  void ApplyResultsMode(bool resultsMode);

  IPrompt& prompt_;
  const IClock& clock_;
  std::array<int, 8> listWidths_{};  // the list's columns
  std::array<int, 8> rowWidths_{};   // the columns of the two rows of edits
  TFluidDataSet table_{kFluidTableCapacity};
  TFileHeader header_;
  // The table files, by kind, that did not read whole at the first opening.
  std::array<std::optional<TDamagedTable>, 4> damaged_;
  TFluid workingFluid_;
  // The fluid "Use & Close" saved in this opening.
  std::optional<TFluid> saved_;
  bool metric_ = false;
  bool sortAscending_ = true;
  bool firstOpening_ = true;
  bool readOnly_ = false;
  bool gasesListed_ = false;
  int liquidsRow_ = 1;
  int liquidsTopRow_ = 1;
  int gasesRow_ = 1;
  int gasesTopRow_ = 1;

  std::unique_ptr<TEditRow> top_;
  std::unique_ptr<TEditRow> add_;
  QFrame* topPanel_;
  QFrame* addPanel_;
  QLabel* gasNote_;
  TTextGridTable* list_;
  QPushButton* transfer_;
  QPushButton* previousPage_;
  QPushButton* nextPage_;
  QPushButton* createNewEntry_;
  QPushButton* removeEntry_;
  QPushButton* calculateGasData_;
  QPushButton* save_;
  QRadioButton* imperial_;
  QRadioButton* metricButton_;
  QRadioButton* liquids_;
  QRadioButton* gases_;
  QTimer* highlightTimer_;
  TFormSpecificGravity* specificGravity_;
  TFormGasDataCalc* gasDataCalc_;
  TFileHeaderDisplayForm* fileHeaderDisplay_;
};

}  // namespace corvane
