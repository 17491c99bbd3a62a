#pragma once

// The "Configuration Options" dialog: the units, labels, results colours,
// calculation settings and editor preferences of one network, its default
// pipe, and the bulk copies of the default pipe and of node data onto ticked
// pipes and nodes.
//
// The dialog edits a working copy of the options and a working default pipe
// of its own, to which the working options point; OK has the options and the
// working pipe's data written into the network. The pipe and node tabs
// change the network's pipes and nodes at once (Cancel is hidden there). The
// dialog reads the network only: every change goes through the main window's
// settings edits. Filling a tab never writes: every change handler listens to
// what the user does.

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/pipe.h"
#include "network/config_copy.h"
#include "network/config_options.h"
#include "widgets/modal_loop.h"
#include "windowports/core/settings_edits.h"
#include "windowports/dialog_ports.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace corvane {

class IDesktopServices;
class IMainWindowServices;
class TRightEdit;

// What the dialog is given when it is made.
struct TConfigFormPorts {
  IPrompt* Prompt = nullptr;
  IDesktopServices* Desktop = nullptr;
  // Null: the toolkit's colour dialog.
  IColorDialog* ColorDialog = nullptr;
  // The main window: selection queries, refreshes, drawing modes, the
  // interaction state, the program-wide objects and the edits of the
  // network. Null only where the dialog is shown without changing anything.
  IMainWindowServices* Services = nullptr;
  // The dialogs the default pipe's buttons open.
  IFittingManagerForm* FittingManagerForm = nullptr;
  IComponentPressureForm* ComponentPressureForm = nullptr;
  IFlowControlForm* FlowControlForm = nullptr;
  IPumpDataForm* PumpDataForm = nullptr;
  IPipeDiameterDataForm* PipeDiameterDataForm = nullptr;
  // Empty: TNetwork::DefaultConfigOptionsFileName() and the shipped
  // compressible-flow equations guide.
  std::filesystem::path DefaultsFileName;
  std::filesystem::path EquationsGuideFileName;
};

class TConfigForm : public QDialog, public IConfigForm {
  Q_OBJECT
 public:
  explicit TConfigForm(TConfigFormPorts ports, QWidget* parent = nullptr);
  ~TConfigForm() override;

  // Shows the dialog modally on the tab, opened on TheConfigOptions (the
  // network's own); on OK has the edited options written into the network.
  // True for OK, and also when the pipe or node tab changed the network (so
  // that the change is saved).
  bool openForm(TConfigTabs TheTab, const TConfigOptions& TheConfigOptions, const TNetwork& TheNetwork,
                TPumpDatabase& ThePumpDatabase, bool ResultsMode, bool TickSelectedPipes) override;

  // The opening in its parts: the steps before the modal loop (false when a
  // refusal kept the dialog from showing), the loop (exec() unless replaced),
  // and the steps after it.
  bool PrepareForm(TConfigTabs TheTab, const TConfigOptions& TheConfigOptions, const TNetwork& TheNetwork,
                   TPumpDatabase& ThePumpDatabase, bool ResultsMode);
  TModalLoop ModalLoop;
  bool FinishForm();

  // The main window, made after this dialog: its services, and the dialogs
  // of the default pipe's items and the colour dialog from its ports.
  void SetMainWindowServices(IMainWindowServices* Services, const TDialogPorts& Ports);
  const TConfigOptions& WorkingOptions() const { return working_; }
  const TPipe& WorkingDefaultPipe() const { return workingPipe_; }
  bool OkFlag() const { return ok_; }
  // The log panel's lines as last written.
  const std::vector<std::string>& CopyLogLines() const { return logLines_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // ---- Frame (config_form.cpp) ----
  void BuildFrame();
  void SetOpeningTab(TConfigTabs TheTab);
  void SetSelectedTab(int TheTabIndex);
  void SetTabStartValues();
  void FixDialogSize();
  void SetAllPanelsInvisible();
  bool IsTabRefused(int TheTabIndex);
  void TabControlConfigOptionsChange(int TheTabIndex);
  void ButtonOKClick();
  void ButtonCancelClick();
  void ButtonSaveAsDefaultsClick();
  // OK's atmosphere test; false (message shown) when refused.
  bool ReadAtmosphere(bool RefuseBelowMinimum);
  void ApplyGasHeadColouringRule();
  void Information(const std::string& Text);
  double AtmosphereDensity() const;
  // The main window's edits of the network.
  ISettingsEdits& Edits();

  // ---- Units tab (config_form_units.cpp) ----
  QWidget* BuildUnitsPanel();
  void FillUnitsTab();
  void ShowAtmosphere(int Decimals);
  void PressureReferenceClicked(bool Absolute);
  void FluidPressureUnitChosen(int ThePosition);
  void PresetClicked(bool Metric);
  // The dialog's standard conditions of gas flows were `Previous`: the
  // default pipe's standard set flows are expressed under its new ones as the
  // mass flows they stood for.
  void FollowStandardConditions(TGasFlowTemperaturePressureModel Previous);
  void UnitsDisplayDecimalsChosen(int ThePosition);
  void UnitsDisplayDecimalsEdited(const QString& Text);

  // ---- Calculations tab (config_form_calculations.cpp) ----
  QWidget* BuildCalculationsPanel();
  void FillCalculationsTab();
  void SetCompressibleEntryValues();
  void DisableCalculationsInResultsMode();
  void UpdateDisplayMethodOfCalculationCompressible();
  void FillParameterList();
  void SetTopRowForValueListEditor();
  void ReadParameterList();
  void MethodOfSolutionChosen(int ThePosition);
  void GasEquationChosen(int ThePosition);
  void CompressibilityModelChosen(int ThePosition);
  void FinalNodeBalanceUsePercentClicked(bool Checked);
  void CompressibleFlowEquationsClick();

  // ---- Pipe data tab and copy log (config_form_pipes.cpp) ----
  QWidget* BuildPipePanel();
  QWidget* BuildCopyLogPanel();
  void SetTabDefaultValues();
  // A default pipe entry left or confirmed: a text that is not the kept
  // value and that the entry does not take is replaced by the kept value,
  // and the reason said. False when one was refused.
  bool ConfirmDefaultPipeEntry(TRightEdit* TheEdit);
  bool ConfirmDefaultPipeEntries();
  void UpdateDefaultsButtons();
  void PopulateCheckListPipes();
  std::vector<int> TickedPipeIds() const;
  void CheckListPipesClicked();
  bool RequireTickedPipe();
  // A copy that would leave a ticked pipe with an orifice that does not fit
  // it, or with a curve pump whose speed and impeller the pump data dialog
  // refuses: said, and true (nothing is copied).
  bool RefuseCopyMisfit(TPipeCopyPart ThePart);
  void CopyPipePart(TPipeCopyPart ThePart, const char* ClosingMessage);
  void CopyWithCheck(TPipeCopyPart ThePart, int LogMode);
  void FinishPipeCopy(TPipeCopyPart ThePart, const TConfigCopyReport& TheReport);
  void OpenPipesClick();
  void OpenTickedPipes(bool SayWhenAllOpened);
  void ShowPipesLeftAsTheyWere(const TConfigCopyReport& Report, const std::string& Title, const std::string& State);
  void ClosePipesClick();
  void ProceedClick(int LogMode);
  void OpenCopyLog(int Mode, const std::string& Title, const std::vector<std::string>& Lines);
  void CopyLogToClipboardClick();
  void AfterPipesChanged();
  void FittingsButtonClick();
  void ComponentButtonClick();
  void FlowControlButtonClick();
  void PumpButtonClick();
  void PipeSizeButtonClick(bool Material);

  // ---- Node data tab (config_form_nodes.cpp) ----
  QWidget* BuildNodePanel();
  void FillNodeTab();
  void UpdateNodeImage();
  void FillFlowTypeBox();
  TFlowType ChosenFlowType() const;
  void PopulateCheckListNodes();
  std::vector<int> TickedNodeIds() const;
  void CheckListNodesClicked();
  bool RequireTickedNode();
  void NodeCopyClick(TNodeCopyPart ThePart);
  void DemandCopyClick(bool InFlow);
  void DemandMultiplyClick(bool InFlow);
  void ShowNodeLog(int Mode, const std::string& Title, const TConfigCopyReport& TheReport);

  // ---- Labels, results colours and editor tabs (config_form_labels.cpp) ----
  QWidget* BuildLabelsPanel();
  QWidget* BuildResultsColorsPanel();
  QWidget* BuildEditorPanel();
  QWidget* BuildNotesPanel();
  void FillLabelsTab();
  void SetConfigOptionsFromLabelsTab();
  void PDFDocumentTypeChosen(int ThePosition);
  void PaperSizeChosen(int ThePosition);
  void UpdateResultsColors();
  void DrawColorBar();
  void UseResultsColorsChecked();
  void PickColor(TColor& TheColor);
  void PopulateEditorOptions();

  TConfigFormPorts ports_;
  std::unique_ptr<IColorDialog> ownColorDialog_;

  // Working state of one opening.
  TConfigOptions working_;
  TPipe workingPipe_;
  const TNetwork* network_ = nullptr;
  TPumpDatabase* pumpDatabase_ = nullptr;
  bool resultsMode_ = false;
  bool ok_ = false;
  bool shown_ = false;
  bool networkChanged_ = false;
  bool presetsGuard_ = false;
  // The atmosphere entry holds what the person typed, not the shown value.
  bool atmosphereTyped_ = false;
  int openingSelectionStatus_ = 0;
  int nodeImageIndex_ = 0;
  double nodeElevation_m_ = 0.0;
  // The texts the default pipe's length, internal diameter and roughness
  // entries were last given from the default pipe: what was not typed.
  std::array<std::string, 3> defaultPipeShown_;
  std::vector<int> pipeListIds_;
  std::vector<int> nodeListIds_;
  std::vector<std::string> logLines_;
  int logMode_ = 0;

 public:
  // The widgets, found by their object names in tests.
  QTabWidget* TabControlConfigOptions = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonCancel = nullptr;
  QPushButton* ButtonSaveAsDefaults = nullptr;
  std::array<QWidget*, 7> Panels{};
  QWidget* PanelConfigNotes = nullptr;
  QWidget* PanelConfigCopyLog = nullptr;

  // Units.
  std::vector<QComboBox*> UnitBoxes;
  QComboBox* ComboBoxFluidPressureUnits = nullptr;
  QComboBox* ComboBoxGasFlowTemperaturePressureModel = nullptr;
  QRadioButton* RadioButtonAbsolute = nullptr;
  QRadioButton* RadioButtonGage = nullptr;
  TRightEdit* RightEditAtmosphere = nullptr;
  QLabel* LabelAtmosphereUnit = nullptr;
  QRadioButton* RadioButtonMetricUnits = nullptr;
  QRadioButton* RadioButtonImperialUnits = nullptr;
  QComboBox* ComboBoxUnitsDisplayDecimals = nullptr;
  TRightEdit* RightEditUnitsDisplayDecimals = nullptr;
  QCheckBox* CheckBoxOverrideOnSystemDrawing = nullptr;
  QCheckBox* CheckBoxOverrideOnResultsSheet = nullptr;
  QCheckBox* CheckBoxOverrideOnPDFReport = nullptr;

  // Calculations.
  QComboBox* ComboBoxMethodOfSolution = nullptr;
  QComboBox* ComboBoxMethodOfCalculationNonCompressible = nullptr;
  QComboBox* ComboBoxMethodOfCalculationCompressible = nullptr;
  QLabel* LabelPipelineEfficiency = nullptr;
  TRightEdit* RightEditPipelineEfficiency = nullptr;
  QLabel* LabelZ = nullptr;
  QComboBox* ComboBoxZ = nullptr;
  TRightEdit* RightEditZ = nullptr;
  QLabel* LabelNodeBalanceFinal = nullptr;
  TRightEdit* RightEditNodeBalancingTolerance = nullptr;
  QLabel* LabelNodeBalanceFinalUnits = nullptr;
  QCheckBox* CheckBoxFinalNodeBalanceUsePercent = nullptr;
  QPushButton* BitBtnCompressibleFlowEquations = nullptr;
  QTableWidget* ValueListEditor1 = nullptr;
  QPushButton* ButtonResetAllToDefaults = nullptr;
  QPushButton* ButtonRelaxNodeAdjust = nullptr;

  // Pipe data.
  TRightEdit* RightEditPipeLength = nullptr;
  TRightEdit* RightEditPipeDiameter = nullptr;
  TRightEdit* RightEditPipeRoughness = nullptr;
  QLabel* LabelPipeLengthUnits = nullptr;
  QLabel* LabelPipeDiameterUnits = nullptr;
  QLabel* LabelPipeRoughnessUnits = nullptr;
  QLabel* LabelPipeSize = nullptr;
  QLabel* LabelPipeMaterial = nullptr;
  QLabel* LabelPipeSchedule = nullptr;
  QPushButton* BitBtnPipeDiameter = nullptr;
  QPushButton* BitBtnPipeMaterial = nullptr;
  QPushButton* BitBtnPipeUnits = nullptr;
  QPushButton* BitBtnPipeFittings = nullptr;
  QPushButton* BitBtnComponents = nullptr;
  QPushButton* BitBtnFlowControls = nullptr;
  QPushButton* BitBtnPumps = nullptr;
  QComboBox* ComboBoxPipeColors = nullptr;
  QListWidget* CheckListPipes = nullptr;
  QLabel* LabelSelectedPipeCount = nullptr;

  // Copy log.
  QLabel* LabelConfigCopyLogErrorTitle = nullptr;
  QPlainTextEdit* MemoConfigLog = nullptr;
  QPushButton* ButtonCopyLogToClipboard = nullptr;
  QPushButton* ButtonCopyLogCancel = nullptr;
  std::array<QPushButton*, 4> ProceedButtons{};

  // Node data.
  QLabel* ImageNodeSymbol = nullptr;
  QPushButton* UpDown1Up = nullptr;
  QPushButton* UpDown1Down = nullptr;
  TRightEdit* RightEditJointElevation = nullptr;
  QLabel* LabelJointElevationUnits = nullptr;
  QComboBox* ComboBoxFlowType = nullptr;
  TRightEdit* RightEditDemandIn = nullptr;
  TRightEdit* RightEditDemandOut = nullptr;
  QLabel* LabelDemandInUnits = nullptr;
  QLabel* LabelDemandOutUnits = nullptr;
  TRightEdit* RightEditDemandInMultiplier = nullptr;
  TRightEdit* RightEditDemandOutMultiplier = nullptr;
  QListWidget* CheckListNodes = nullptr;
  QLabel* LabelSelectedNodeCount = nullptr;

  // Labels.
  std::vector<std::pair<QAbstractButton*, bool TConfigOptions::*>> LabelControls;
  QComboBox* ComboBoxTextSize = nullptr;
  QComboBox* ComboBoxPDFDocumentType = nullptr;
  QComboBox* ComboBoxPaperSize = nullptr;

  // Results colours.
  QRadioButton* RadioButtonUseDesignColors = nullptr;
  QRadioButton* RadioButtonUseResultsColors = nullptr;
  QCheckBox* CheckBoxShowColorKey = nullptr;
  QLabel* ImageColorBar = nullptr;
  QPushButton* ButtonLowColor = nullptr;
  QPushButton* ButtonMiddleColor = nullptr;
  QPushButton* ButtonHighColor = nullptr;
  QListWidget* ListBoxResultsColorItems = nullptr;
  QComboBox* ComboBoxSetColors = nullptr;

  // Editor.
  QCheckBox* CheckBoxRubberBanding = nullptr;
  QCheckBox* CheckBoxFirstPipeReminder = nullptr;
  QCheckBox* CheckBoxPerformanceRubberBanding = nullptr;
  QRadioButton* RadioButtonStandardGrid = nullptr;
  QRadioButton* RadioButtonIsometricGrid = nullptr;
  QLabel* LabelGridNote = nullptr;
  QRadioButton* RadioButtonEditGridSingleClick = nullptr;
  QRadioButton* RadioButtonEditGridDoubleClick = nullptr;
  QRadioButton* RadioButtonEditGridDockBottom = nullptr;
  QRadioButton* RadioButtonEditGridDockRight = nullptr;
  QRadioButton* RadioButtonResultsGridSingleClick = nullptr;
  QRadioButton* RadioButtonResultsGridDoubleClick = nullptr;
  QRadioButton* RadioButtonResultsGridDockBottom = nullptr;
  QRadioButton* RadioButtonResultsGridDockRight = nullptr;
};

}  // namespace corvane
