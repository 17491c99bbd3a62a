#pragma once

// The pump library dialog: picks a pump for the pipe being edited from a
// library of the per-user "Pumps" folder, either by browsing the library's
// folder tree or by a duty-point search, and shows the pump's graph and
// details. The chosen pump replaces the pump data dialog's working pump when
// the dialog ends. Created once; what is typed in it stays for the next
// opening.

#include <QDialog>
#include <QImage>
#include <string>

#include "engineering/seams.h"
#include "engineering/string_grid.h"
#include "items/pump.h"
#include "pumps/core/pump_database.h"
#include "widgets/modal_loop.h"
#include "widgets/window_ports.h"
#include "windowports/platform_ports.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvane {

class TNetwork;
class TPipe;
class TRightEdit;
class TTextGridTable;

// The ports the library and save dialogs talk to the user through.
struct TPumpLibraryPorts {
  IPrompt* Prompt = nullptr;
  IFileDialogs* FileDialogs = nullptr;
  const IClock* Clock = nullptr;
  IFormMessage* FormMessage = nullptr;
};

// The error box of a library that cannot be indexed.
std::string PumpIndexErrorText(int ErrorCode, const std::string& ErrorString);
// Whether a key typed into the library list reaches it: a key that types no
// character (the text of its key event is empty or a control character), or
// "H" or "J".
bool LibraryListKeyPasses(const QString& typed);

class TPumpManagerForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 974;
  static constexpr int kClientHeight = 672;

  explicit TPumpManagerForm(const TPumpLibraryPorts& ports, QWidget* parent = nullptr);
  ~TPumpManagerForm() override;

  // Shows the dialog modally; when the user chose a pump it replaces ThePump
  // (refitted at the pipe's fluid density). The please-wait panel stands at
  // PanelLeft, PanelTop on the screen. True when a pump was chosen.
  bool OpenForm(TPumpDatabase& ThePumpDatabase, TPump& ThePump, const TPipe& ThePipe, int ThePipeId,
                const TNetwork& TheNetwork, int PanelLeft, int PanelTop);
  // The steps before and after the modal loop; PrepareForm is false when
  // the dialog is not to be shown (the library could not be indexed).
  bool PrepareForm(TPumpDatabase& ThePumpDatabase, TPump& ThePump, const TPipe& ThePipe, int ThePipeId,
                   const TNetwork& TheNetwork, int PanelLeft, int PanelTop);
  bool FinishForm(TPump& ThePump);
  TModalLoop ModalLoop;

  // The "Pumps" folder the libraries lie in (the per-user one unless set).
  void SetPumpsFolder(const std::string& Folder) { pumpsFolder_ = Folder; }
  const std::string& PumpsFolder() const { return pumpsFolder_; }

  const TPump& WorkingPump() const { return pump_; }
  bool PumpChosen() const { return pumpChosen_; }
  const TStringGrid& ResultsGrid() const { return grid_; }
  const QImage& GraphImage() const { return graphImage_; }
  TUnit FlowUnit() const { return flowUnit_; }
  TUnit HeadUnit() const { return headUnit_; }
  double DutyFlow_kgs() const { return dutyFlow_kgs_; }
  double DutyHead_mHd() const { return dutyHead_mHd_; }
  double PercentMiss() const { return percentMiss_; }

  // Commands, as the controls run them.
  void RadioButtonBrowseFilesClick();
  void RadioButtonSearchClick();
  void TreeView1Click();
  void ChooseIfShown();
  void BitBtnDeleteClick();
  void BitBtnAddSelectedPumpsClick();
  void ClearFilteredResults();
  void ComboBoxPumpFolderChange();
  void ComboBoxPumpFlowUnitsChange();
  void ComboBoxPumpHeadUnitsChange();
  void BitBtnFindPumpsClick();
  void StringGridPumpsSelectCell(int Row);
  // Reads every search input from its field.
  void UpdateGlobalFlowHeadSpeedFromForm();

 protected:
  // A double click on the curve picture chooses as Select Pump does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void ConnectControls();
  bool BuildIndex(bool& Shown);
  void FillTree();
  void ClearStringGrid();
  void ShowGrid();
  void ClearPumpDetailsBox();
  void UpdatePumpDetailsBox();
  void SetFlowHeadDisplayUnits();
  void ApplyUnitsToPump(TPump& ThePump) const;
  void DutyUnitsChanged();
  void DrawWorkingPump(bool MarkDutyPoint);
  void ClearGraph();
  void SetChooseButtons(bool PumpShown);
  void SetModeControls(bool Search);
  std::string CurrentFolderPath(int& Level) const;
  std::string LibraryPath() const;
  TPumpSearchInput SearchInput() const;
  void ReadFlow();
  void ReadHead();
  void ReadTolerance();
  void ReadSpeeds();

  TPumpLibraryPorts ports_;
  IPrompt& prompt_;
  std::string pumpsFolder_;

  const TNetwork* network_ = nullptr;
  const TPipe* pipe_ = nullptr;
  TPumpDatabase* database_ = nullptr;
  int pipeId_ = 0;
  double density_ = 1000;
  double atmosphere_bar_a_ = 1.01325;
  bool pumpChosen_ = false;
  bool unitsSet_ = false;
  TUnit flowUnit_ = unt_kg_sec;
  TUnit headUnit_ = unt_m_hd_fluid;
  TUnit impellerUnit_ = unt_mm;
  TUnit npshrUnit_ = unt_m_hd_fluid;
  TFlowPreference preference_ = TFlowPreference::FlowNoPreference;
  TPumpSearchMethod lookFor_ = TPumpSearchMethod::BestEfficiency;
  double dutyFlow_kgs_ = 0;
  double dutyHead_mHd_ = 0;
  double percentMiss_ = 0.1;
  int speedMin_ = 0;
  int speedMax_ = 3600;
  std::string lastLibrary_;
  int highlightedRow_ = -1;
  TPump pump_;
  TStringGrid grid_;
  QImage graphImage_;

  QGroupBox* groupBoxDatabase_ = nullptr;
  QRadioButton* radioSearch_ = nullptr;
  QRadioButton* radioBrowse_ = nullptr;
  QComboBox* comboFolder_ = nullptr;
  TRightEdit* editFlow_ = nullptr;
  TRightEdit* editHead_ = nullptr;
  QComboBox* comboFlowUnits_ = nullptr;
  QComboBox* comboHeadUnits_ = nullptr;
  QComboBox* comboBEP_ = nullptr;
  TRightEdit* editPercentMiss_ = nullptr;
  TRightEdit* editSpeedMin_ = nullptr;
  TRightEdit* editSpeedMax_ = nullptr;
  QComboBox* comboLookFor_ = nullptr;
  QPushButton* buttonFind_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QPushButton* buttonCancel_ = nullptr;
  QPushButton* buttonSelect_ = nullptr;
  QPushButton* buttonDelete_ = nullptr;
  QPushButton* buttonAddSelected_ = nullptr;
  QGroupBox* groupBoxResults_ = nullptr;
  QPushButton* buttonClearResults_ = nullptr;
  TTextGridTable* table_ = nullptr;
  QLabel* imagePumpCurve_ = nullptr;
  QPushButton* buttonSelectPump_ = nullptr;
  QLabel* labelSpeedDesc_ = nullptr;
  QLabel* labelSpeed_ = nullptr;
  QLabel* labelDiameterDesc_ = nullptr;
  QLabel* labelDiameter_ = nullptr;
  QGroupBox* groupBoxDetails_ = nullptr;
  std::vector<QLabel*> detailCaptions_;
  std::vector<QLabel*> detailValues_;
  QLabel* labelBaseFlow_ = nullptr;
  QLabel* labelBaseHead_ = nullptr;
  QLabel* labelEmptyLibrary_ = nullptr;
};

}  // namespace corvane
