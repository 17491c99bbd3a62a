#pragma once

// The fitting manager: the fittings of one pipe (at most 5, each with a
// quantity and a place at the start or the end of the pipe) above the
// fittings catalogue from which they are added, with the panel that makes a
// new fitting by hand, from a catalogue fitting or with a K calculator, and
// saves it into the user's fittings table.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engineering/file_header.h"
#include "engineering/fitting_set.h"
#include "engineering/seams.h"
#include "engineering/string_grid.h"
#include "itemdialogs/choose_symbol_form.h"
#include "itemdialogs/core/fitting_manager_rules.h"
#include "itemdialogs/core/fitting_tables.h"
#include "itemdialogs/loss_calculator_form.h"
#include "widgets/file_header_display_form.h"
#include "widgets/modal_loop.h"
#include "widgets/right_edit.h"
#include "widgets/text_grid_table.h"
#include "windowports/dialog_ports.h"
#include "windowports/main_window_services.h"

namespace corvane {

class TFittingManagerForm : public QDialog, public IFittingManagerForm {
  Q_OBJECT
 public:
  // Reads and writes the fittings tables of TablesFolder (the per-user
  // FittingTables folder in the program).
  TFittingManagerForm(IPrompt& Prompt, std::filesystem::path TablesFolder, QWidget* parent = nullptr);
  ~TFittingManagerForm() override;

  // The main window, whose catalogue is reloaded after each table written.
  void SetMainWindowServices(IMainWindowServices* Services) { services_ = Services; }

  // The pipe's fittings are only read: Save Pipe hands the working set back.
  std::optional<TFittingSet> OpenFittingManager(const TFittingSet& ThePipeFittingSet, int ThePipeId,
                                                const std::string& ThePipeName, int TheNominalMetricSize,
                                                bool ResultsMode, TFittingPosition FittingPosition) override;
  // The steps before the modal loop, and the loop itself (a test's drives the
  // shown window).
  void PrepareForm(const TFittingSet& ThePipeFittingSet, int ThePipeId, const std::string& ThePipeName,
                   int TheNominalMetricSize, bool ResultsMode, TFittingPosition FittingPosition);
  // After the loop: the fittings saved with Save Pipe, nothing otherwise.
  std::optional<TFittingSet> SavedFittings() const;
  TModalLoop RunModal;

  // The calculators, the symbol picker and the header display it opens.
  TSuddenContractionCalculationForm SuddenContractionForm;
  TSuddenEnlargementCalculationForm SuddenEnlargementForm;
  TGradualContractionCalculationForm GradualContractionForm;
  TGradualEnlargementCalculationForm GradualEnlargementForm;
  TLongPipeBendCalculationForm LongPipeBendForm;
  TPipeEntranceCalculationForm PipeEntranceForm;
  TChooseSymbolForm ChooseSymbolForm;
  TFileHeaderDisplayForm FileHeaderDisplayForm;

  const TFittingSet& Catalogue() const { return CatalogueFittingSet; }
  const TFittingSet& Working() const { return WorkingFittingSet; }
  const TFileHeader& CatalogueHeader() const { return CatalogueFileHeader; }
  // The catalogue grid's row (1 to the count) of the current row, 0 for none.
  int CurrentCatalogueRow() const;
  void SelectCatalogueRow(int Row);
  int CatalogueTopRow() const;

  // The controls, by the names the tests find them under.
  QWidget* FittingsOnPipePanel = nullptr;
  TTextGridTable* PipeFittingDataStringGrid = nullptr;
  TTextGridTable* FittingDataStringGrid = nullptr;
  QLabel* PipeIdLabel = nullptr;
  QLabel* PipeNameLabel = nullptr;
  QLabel* TotalKLabel = nullptr;
  QPushButton* CloseWindowBitBtn = nullptr;
  QPushButton* RevertToOriginalBitBtn = nullptr;
  QPushButton* ClearBitBtn = nullptr;
  QPushButton* AddSelectionToPipeBitBtn = nullptr;
  QComboBox* MetricDiameterComboBox2 = nullptr;
  QComboBox* ImperialDiameterComboBox2 = nullptr;
  QPushButton* Label1 = nullptr;
  QPushButton* GoToTopBitBtn = nullptr;
  QPushButton* GotoEndBitBtn = nullptr;
  QComboBox* FittingQuantityComboBox = nullptr;
  QComboBox* FittingPositionComboBox = nullptr;
  QPushButton* RemoveFittingFromPipeBitBtn = nullptr;
  QWidget* CreateButtonPanel = nullptr;
  QPushButton* CreateNewFittingBitBtn = nullptr;
  QPushButton* RemoveFittingBitBtn = nullptr;
  QWidget* CalculateRequestPanel = nullptr;
  QPushButton* PipeEntranceRadiusBitBtn = nullptr;
  QPushButton* GradualEnlargementBitBtn = nullptr;
  QPushButton* GradualContractionBitBtn = nullptr;
  QPushButton* SuddenEnlargementBitBtn = nullptr;
  QPushButton* SuddenContractionBitBtn = nullptr;
  QPushButton* LongPipeBendBitBtn = nullptr;
  QWidget* UseThisDataPanel = nullptr;
  QLabel* ChosenSymbolImage = nullptr;
  QPushButton* ChangeImageButton = nullptr;
  QLineEdit* FittingTypeEdit = nullptr;
  QComboBox* MetricDiameterComboBox = nullptr;
  QComboBox* ImperialDiameterComboBox = nullptr;
  QLineEdit* DescriptionEdit = nullptr;
  TRightEdit* KValueEdit = nullptr;
  QLineEdit* ImageIndexEdit = nullptr;
  QLineEdit* SizeIndexEdit = nullptr;
  QPushButton* SaveNewEntryBitBtn = nullptr;
  QPushButton* AddToPipeBitBtn = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* CloseNewFittingPanelBitBtn = nullptr;

  // The operations behind the controls.
  void AddSelectedCatalogueFitting();
  void CatalogueClick();
  void SortCatalogue(int Column);
  void SizeFilterChosen(int Index);
  void PipeGridClick(int Row);
  void QuantityChosen(int Index);
  void PositionChosen(int Index);
  void RemoveFittingFromPipe();
  void ClearPipe();
  void SavePipe();
  void CreateNewFitting();
  void CloseNewFittingPanel();
  void ChangeSymbol();
  void NewPanelSizeChosen(int Index);
  void SaveNewEntry();
  void AddPanelFittingToPipe(TFittingPosition Position);
  void RemoveCatalogueFitting();
  void OpenCalculator(TBespokeFitting Kind);
  void PreviousPage();
  void NextPage();

 private:
  void BuildLayout();
  void LoadCatalogue();
  void FillSizeLists();
  void RefillCatalogueGrid();
  void RefillPipeGrid();
  void ShowBoxesForPipeRow(int Row);
  void HideBoxes();
  void ScrollCatalogueToSize(int SizeIndex);
  void SetSymbol(int ImageIndex);
  bool ReadPanelFitting(TFitting& Fitting, bool& KValid);
  bool BuildPanelFitting(TFitting& Fitting);
  // Writes a changed catalogue; on success it becomes the catalogue and the
  // main window's catalogue is reloaded.
  bool CommitCatalogue(const TFittingSet& Changed, bool UserTable);
  // False, after saying why, while the table did not read whole.
  bool TableWritable(bool UserTable);
  void SetAllEnabled(bool Enabled);

  IPrompt& prompt_;
  std::filesystem::path tablesFolder_;
  IMainWindowServices* services_ = nullptr;

  TFittingSet CatalogueFittingSet;
  TFileHeader CatalogueFileHeader;
  // The tables that did not read whole: they are not written until mended.
  TFittingsTablesDamage damage_;
  TFittingSet WorkingFittingSet;
  // The working set as Save Pipe took it.
  TFittingSet SavedFittingSet{kPipeFittingSetSize};
  int PipeNominalMetricSize = 0;
  TFittingPosition CurrentFittingPosition = TFittingPosition::EntryFitting;
  bool CatalogueNotYetLoaded = true;
  std::array<bool, 8> SortAscending{};
  int LastSortColumn = -1;
  bool saved_ = false;
  int boxesRow_ = 0;
  TStringGrid catalogueGrid_;
  TStringGrid pipeGrid_;
};

}  // namespace corvane
