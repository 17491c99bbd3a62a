#pragma once

// The pipe material and size manager: the sizes of one pipe material and
// schedule from the pipe tables, an edit panel in which the chosen size is
// corrected, and Save Pipe, which gives the pipe its size and nominal size;
// and the material screen, on which another material is chosen.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engineering/file_header.h"
#include "engineering/seams.h"
#include "engineering/shown_text.h"
#include "engineering/string_grid.h"
#include "engineering/text_file.h"
#include "itemdialogs/core/pipe_size_rules.h"
#include "items/pipe.h"
#include "items/pipe_diameter_set.h"
#include "items/pipe_nominal_size_set.h"
#include "widgets/file_header_display_form.h"
#include "widgets/modal_loop.h"
#include "widgets/right_edit.h"
#include "widgets/text_grid_table.h"
#include "widgets/window_ports.h"
#include "windowports/dialog_ports.h"

namespace corvane {

class TPipeDiameterDataForm : public QDialog, public IPipeDiameterDataForm {
  Q_OBJECT
 public:
  // The edit panel's numeric fields. Each shows a value of WorkingPipe until
  // the user types into it; only a field typed into is read from its text.
  enum class TPanelField { Roughness, InsideDiameter, WallThickness, OutsideDiameter, Weight };

  // Reads and writes the pipe tables of TablesFolder (the per-user PipeTables
  // folder in the program); the information panel shows the rebuild of the
  // nominal sizes after a size is added or removed.
  TPipeDiameterDataForm(IPrompt& Prompt, IFormMessage& FormMessage, std::filesystem::path TablesFolder,
                        QWidget* parent = nullptr);

  // The pipe is only read: Save Pipe hands its new size back.
  std::optional<TPipeSizeEdit> OpenPipeDiameterManager(TPipeNominalSizeSet& ThePipeNominalSizeSet, const TPipe& ThePipe,
                                                       int ThePipeId, bool Metric, bool DisplayChangeMaterial) override;
  void PrepareForm(TPipeNominalSizeSet& ThePipeNominalSizeSet, const TPipe& ThePipe, int ThePipeId, bool Metric,
                   bool DisplayChangeMaterial);
  // After the loop: the size saved with Save Pipe, nothing otherwise.
  std::optional<TPipeSizeEdit> SavedSize() const;
  TModalLoop RunModal;

  TFileHeaderDisplayForm FileHeaderDisplayForm;
  const TPipeDiameterSet& Table() const { return PipeTableSet; }
  const TPipe& Working() const { return WorkingPipe; }
  bool MaterialScreenShown() const { return ChoosePipeTypePanel->isVisible() || !ChoosePipeTypePanel->isHidden(); }
  // The material list: material, schedule, roughness, size range, file name.
  const std::vector<std::vector<std::string>>& Materials() const { return materials_; }

  // Size screen.
  TTextGridTable* PipeDiameterDataStringGrid = nullptr;
  QWidget* SelectedPipeDataPanel = nullptr;
  QLabel* PipeIdLabel = nullptr;
  QLabel* PipeNameLabel = nullptr;
  QLabel* PipeDiameterDatabaseTitleLabel = nullptr;
  QLabel* InternalRoughnessLabel = nullptr;
  QLineEdit* DmPipeMaterialEdit = nullptr;
  QLineEdit* DmPipeScheduleClassEdit = nullptr;
  TRightEdit* DmPipeInternalRoughnessEdit = nullptr;
  QLineEdit* DmPipeNominalSizeEdit = nullptr;
  TRightEdit* DmPipeInternalDiameterEdit = nullptr;
  TRightEdit* DmPipeWallThicknessEdit = nullptr;
  TRightEdit* DmPipeOutsideDiameterEdit = nullptr;
  TRightEdit* DmPipeWeightPerMetreEdit = nullptr;
  TTextGridTable* PipeMaterialStringGrid = nullptr;
  TTextGridTable* ChosenSizeStringGrid = nullptr;
  QLabel* InternalVolumeLabel = nullptr;
  QLabel* SurfaceAreaLabel = nullptr;
  QRadioButton* MetricRadioButton = nullptr;
  QRadioButton* ImperialRadioButton = nullptr;
  QPushButton* UseSelectedSizeBitBtn = nullptr;
  QPushButton* GoToTopBitBtn = nullptr;
  QPushButton* GotoEndBitBtn = nullptr;
  QPushButton* CloseWindowBitBtn = nullptr;
  QPushButton* RevertToOriginalBitBtn = nullptr;
  QPushButton* ChangeMaterialBitBtn = nullptr;
  // Material screen.
  QWidget* ChoosePipeTypePanel = nullptr;
  TTextGridTable* FileListStringGrid = nullptr;
  QPushButton* ChooseNewPipeMaterialBitBtn = nullptr;
  QPushButton* CancelNewPipeMaterialPanelBitBtn = nullptr;
  QPushButton* AddNewMaterialBitBtn = nullptr;
  QPushButton* RemoveMaterialBitBtn = nullptr;
  QPushButton* BitBtnPageUpMaterials = nullptr;
  QPushButton* BitBtnPageDownMaterials = nullptr;
  QWidget* CreateNewMaterialPanel = nullptr;
  TTextGridTable* NewMaterialHeadingStringGrid = nullptr;
  QLineEdit* AddPipeMaterialEdit = nullptr;
  QLineEdit* AddPipeScheduleClassEdit = nullptr;
  TRightEdit* AddPipeInternalRoughnessEdit = nullptr;
  QPushButton* AddNewMaterialEntryBitBtn = nullptr;
  QPushButton* CancelNewMaterialEntryBitBtn = nullptr;
  // New sizes.
  QPushButton* CreateNewEntryBitBtn = nullptr;
  QPushButton* RemoveEntryBitBtn = nullptr;
  QWidget* CreateNewEntryPanel = nullptr;
  QLabel* NewEntryTypeHdLabel = nullptr;
  QLabel* InternalRoughnessLabel2 = nullptr;
  TTextGridTable* NewPipeDataHeadingStringGrid = nullptr;
  QComboBox* ComboBoxNominalSize = nullptr;
  TRightEdit* UserInternalDiameterEdit = nullptr;
  TRightEdit* UserWallThicknessEdit = nullptr;
  TRightEdit* UserOutsideDiameterEdit = nullptr;
  TRightEdit* UserWeightPerFootEdit = nullptr;
  QPushButton* AddNewEntryBitBtn = nullptr;
  QPushButton* CloseNewEntryBitBtn = nullptr;

  void TransferSelectedSize();
  void UnitSwitch(bool Metric);
  void SavePipe();
  void ShowMaterialScreen();
  void ShowSizeScreen();
  void SelectMaterial();
  void CreateUserMaterial();
  void RemoveMaterial();
  void OpenNewSizePanel();
  void CloseNewSizePanel();
  void CloseNewMaterialPanel();
  void AddUserSize();
  void RemoveSize();

 private:
  void BuildLayout();
  // Reads a material's table and its user table. Quiet: nothing is said
  // about them (a re-read after this dialog's own write).
  bool ReadTable(const std::filesystem::path& File, bool Quiet = false);
  void ListTable(int PreviousNominalSize);
  void FillEditPanel(const TPipe& Pipe);
  void UpdateCalculatedFigures();
  // A diameter typed: the nominal size (for the inside diameter) is worked
  // out at Save, and the weight of the size shown no longer belongs to it.
  void DiameterTyped(TPanelField Field);
  void SetTitles();
  // The material list: the material tables the start-up's reading reads.
  // SayLeftOut: the tables it leaves out are named as the start-up names
  // them.
  void BuildMaterialList(bool SayLeftOut);
  // "first - last" nominal size of a table read, in the display units.
  std::string SizeRange(const TReadPipeTable& Table) const;
  // The row of the material list the user chose (the current row when it is
  // selected), -1 when none.
  int ChosenMaterialRow() const;
  // Save Pipe's row still shows the pipe the manager opened on, as it was.
  bool RowUnchanged() const;
  // Makes the check's offer, when it has one; true when the check passes.
  bool ApplyDiameterCheck(const TDiameterCheck& Check, QLineEdit& Inside, QLineEdit& Wall, QLineEdit& Outside);
  TRightEdit& PanelEdit(TPanelField Field) const;
  bool ShowsWorkingPipe(TPanelField Field) const;
  void ShowWorkingPipe(TPanelField Field, int Decimals);
  // The field's value in the display unit, -1 when it is not a positive
  // number.
  double PanelDisplayValue(TPanelField Field) const;
  // The field's value in metres (kg/m for the weight); Read false when it is
  // not a positive number.
  double PanelValue(TPanelField Field, bool& Read) const;
  void FillNominalSizeList();
  // Writes the standard (User false) or user entries of the table, leaving
  // out entry Skip (0: none) and adding Extra when given, replacing the file
  // only with a complete one. False, with the reason, when not written.
  bool WriteTable(bool User, int Skip, const TPipe* Extra, std::string& Error);
  // False, after saying why, while the table did not read whole.
  bool TableWritable(bool User);
  void RebuildNominalSizes();

  IPrompt& prompt_;
  IFormMessage& formMessage_;
  std::filesystem::path tablesFolder_;
  TPipeDiameterSet PipeTableSet;
  TFileHeader PipeTableFileHeader;
  TPipe WorkingPipe;
  // The size of the pipe the manager opened on, as Save Pipe changes it.
  TPipeSizeEdit pipeSize_;
  TPipeNominalSizeSet* NominalSizeSet = nullptr;
  bool MetricDisplay = true;
  std::string PipeDataFileName;
  // The material's tables that did not read whole at the last reading: they
  // are not written until mended.
  std::optional<TDamagedTable> standardDamage_;
  std::optional<TDamagedTable> userDamage_;
  int previousNominalSize_ = 0;
  // The orifice the pipe uses in the calculation, if any: the bore saved is
  // held to it.
  std::optional<TOrifice> orifice_;
  bool saved_ = false;
  // WorkingPipe is still the pipe the manager opened on: no size was
  // transferred and no material selected.
  bool workingIsOpenedPipe_ = false;
  // The size list shows the pipe's own table or one chosen here, not the
  // default table shown in place of a table not found.
  bool shownTableChosen_ = false;
  std::vector<std::vector<std::string>> materials_;
  // Per panel field, the text it was given from WorkingPipe; forgotten once
  // typed into.
  std::array<TShownText, 5> shownFromWorkingPipe_;
};

}  // namespace corvane
