#pragma once

// The pump data dialog: edits the pump of one pipe, or of the default pipe,
// on working copies. The left half holds the pump's data (name and symbol,
// the points grid, the pump type with its set flow and set head, speed and
// impeller with their ranges, catalogue details, preferred region), the
// right half the pump graph with its curve-point box. The pipe and the
// network are only read: "Save Pump to Pipe" hands the saved pump back, with
// its place, when the dialog ends, and the delete the request to take it
// off. The
// two graph views and the graph options panel are widgets of their own
// (pump_graph_view.h, pump_graph_options_panel.h), the points grid's cells
// are painted and edited by a delegate of their own (pump_cell_delegates.h),
// and the data sheet has a writer of its own (pump_sheet_writer.h).

#include <QDialog>
#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engineering/seams.h"
#include "items/pump.h"
#include "pumps/core/pump_adjustments.h"
#include "pumps/core/pump_graph_drawing.h"
#include "pumps/core/pump_points_grid.h"
#include "pumps/pump_graph_options_panel.h"
#include "widgets/modal_loop.h"
#include "windowports/dialog_ports.h"
#include "windowports/platform_ports.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QTableWidget;
class QToolButton;
class QWidget;
class QAction;
class QFrame;
class QKeyEvent;

namespace corvane {

class TRightEdit;
class TPumpPopupForm;
class TPumpManagerForm;
class TPumpManagerSaveForm;
class TPumpSheetImageForm;
class TPumpGraphView;
class IMainWindowServices;
class TNetwork;
class TPipe;

inline constexpr const char* kPumpExitQuestion =
    "To save changes you must click Save Pump.\r\rCancel without saving changes?";
inline constexpr const char* kPumpDeleteQuestion =
    "Are you sure you wish to delete the pump and all pump data from this pipe?";
inline constexpr const char* kPumpClearQuestion = "Are you sure you wish to clear the pump curve data?\r";
inline constexpr const char* kPumpFlowUnitsQuestion =
    "The flow units can only be changed when there is a valid set of pump data or when the pump data is "
    "empty.\r\rClear the pump data and change the flow units?";
inline constexpr const char* kPumpHeadUnitsQuestion =
    "The head units can only be changed when there is a valid set of pump data or when the pump data is "
    "empty.\r\rClear the pump data and change the head units?";
inline constexpr const char* kPumpGridResetWarning =
    "Cannot update pump points grid from current pump data.\r\rThe pump points will be reset and cleared.";
inline constexpr const char* kPumpResultsModeNote =
    "In Results Mode, the Flow and Head values are shown in the units specified on the 'Units' configuration "
    "screen.";

// The ports the dialog talks to the user and the desktop through.
struct TPumpDataFormPorts {
  IPrompt* Prompt = nullptr;
  IFileDialogs* FileDialogs = nullptr;
  IDesktopServices* Desktop = nullptr;
  const IClock* Clock = nullptr;
  IColorDialog* ColorDialog = nullptr;
};

class TPumpDataForm : public QDialog, public IPumpDataForm, private IPumpGraphOptionsHost {
  Q_OBJECT
 public:
  explicit TPumpDataForm(const TPumpDataFormPorts& ports, QWidget* parent = nullptr);
  ~TPumpDataForm() override;

  std::optional<TPumpEdit> OpenForm(TPumpDatabase& ThePumpDatabase, const TPump& ThePump, int ThePipeId,
                                    const TPipe& ThePipe, const TNetwork& TheNetwork, bool ResultsMode) override;

  // The steps of OpenForm before and after its modal loop.
  void PrepareForm(TPumpDatabase& ThePumpDatabase, const TPump& ThePump, int ThePipeId, const TPipe& ThePipe,
                   const TNetwork& TheNetwork, bool ResultsMode);
  std::optional<TPumpEdit> FinishForm();
  // The modal loop: exec() unless replaced (tests drive the shown dialog).
  TModalLoop ModalLoop;

  const TPump& WorkingPump() const { return pump_; }
  double FluidDensity() const { return density_; }
  TPumpPopupForm& PopupForm() { return *popup_; }

  // Commands and rules, as the controls run them.
  void BitBtnSavePumpClick();
  void BitBtnCancelPumpClick();
  void ExitClick();
  void BitBtnDeletePumpClick();
  void BitBtnClearPumpClick();
  void DrawGraphClick();
  void DrawPumpGraphAndCheckData(bool ForceDrawGraph);
  // The preset lists, filled once.
  void PopulateComboBoxDropDowns();
  // Every adjustment control from the working pump: preset matching, labels,
  // counters and track bars.
  void RefreshAdjustmentControls();
  // After an adjustment: the controls, the running data, the grid and the graph.
  void UpdateGraphOptionsUpdateRunningDataDrawGraph();
  void DesignCurvePresetChosen(int Index);
  // The graph options panel over the dialog.
  void GraphOptions1Click();
  TPumpGraphOptionsPanel& OptionsPanel() { return *optionsPanel_; }
  void EfficiencyPresetChosen(int Index);
  void ClearPumpGraph();
  // Draws the small or the enlarged graph of the working pump and applies
  // what the drawing says to the message box and the graph's buttons.
  TPumpGraphResult DrawPumpGraph(bool Large);
  // The small graph and the enlarged one.
  const TPumpGraphView& GraphView(bool Large) const { return Large ? *largeGraphView_ : *graphView_; }
  double ProblemImpellerDiameter() const { return problemImpellerDiameter_m_; }
  void ButtonCalcCurvePointClick();
  void StringGridPumpPointsExit();
  void StepSpeed(bool Up);
  void StepImpeller(bool Up);
  void BitBtnPumpIconClick();

  // The maker's sheet, the logo and the data sheet.
  void ImportPumpSheetImage1Click();
  void ImportLogoImageontograph1Click();
  void CreatePDFPumpSheet1Click();
  // A fade slider moved: Large for the enlarged view's.
  void TrackBarImageOpacityChange(int Position, bool Large = false);
  bool DrawPumpGraphAfterUpdateFromStringGrid(bool Large);
  TPumpSheetImageForm& SheetImageForm() { return *sheetImageForm_; }
  // The main window, whose metafile scaling sizes the data sheet's graph.
  void SetMainWindowServices(const IMainWindowServices* Services);

  // The grid's point rows as texts, and back.
  TPumpGridTexts GridTexts() const;
  void SetGridTexts(const TPumpGridTexts& Cells);

  // The graph's interaction: its own speed and impeller, the enlarged view
  // with its read-out and magnifier, predicted points chosen by a click and
  // their efficiency, and copying the graph.
  void UpdateFormFromRightEditPumpSpeedRpmGraph();
  void UpdateFormFromRightEditPumpImpellerDiameterGraph();
  void BitBtnEnlargeGraphClick();
  void CloseLargeGraph();
  void MagnifierClick();
  // A click at a pixel of the small or the large graph.
  void ImagePumpCurveClick(bool Large, QPoint Pixel);
  void StepIndividualEfficiency(bool Up);
  void ButtonPointEfficOkLargeGraphClick();
  void CopyGraphImage1Click();
  void BitBtnMoveToProblemDiamClick();
  void LabelOrigCurveTextClick();
  int SelectedPointNumber() const { return selectedPointNumber_; }
  bool SelectedPointOnMaxDiamCurve() const { return selectedPointOnMaxDiamCurve_; }
  // Pump files and the pump library: the library and save dialogs the
  // library commands open, and the four commands.
  void SetPumpLibraryForms(TPumpManagerForm* LibraryForm, TPumpManagerSaveForm* SaveForm);
  void SavePumpClick();
  void LoadPumpClick();
  void LoadfromPumpDatabase1Click();
  void SavetoPumpDatabase1Click();

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildWindow();
  void ConnectLibraryCommands();
  void RefreshAfterPumpReplaced();
  QWidget* BuildPumpDataHalf();
  QWidget* BuildGraphHalf();
  void BuildAdjustmentGroups();
  void ConnectAdjustments();
  // Shows or hides the three adjustment boxes beside the options panel.
  void ShowAdjustments(bool Show) override;
  bool AdjustmentsShown() const override;
  // Their place and size, for the graph shown.
  void PlaceAdjustments();
  // What the options panel asks of the dialog.
  TPump& OptionsPump() override;
  double OptionsDensity() const override;
  void GraphOptionChanged() override;
  void GraphPredictionChanged() override;
  void SetCommandsEnabled(bool Enabled) override;
  void BuildMenu();
  void BuildSymbolPanel();
  void BuildSheetCommands();
  void CommitCellBeforeCommands();
  void ConnectFields();

  std::string CaptionText() const;
  void Leave();
  bool SetSpeedChecked() const;
  TPumpType CheckedType() const;

  void ApplyTypeFieldStates(TPumpType Type);
  void CheckTypeRadio(TPumpType Type);
  void TypeClicked(TPumpType Type);
  void SetPumpStringGridState();
  void SetPumpDisplayUnits();
  void UpdateFormFromPump();
  bool UpdateStringGridFromPump();
  void FillGridFromPump();
  void ShowBaseCurveLabel();
  void SetPumpToBaseData();
  void ApplyModeStates();
  void EmptyReadOuts();
  void SetSetValueKeyFilters();

  void FlowUnitChanged(int Index);
  void HeadUnitChanged(int Index);
  void ImpellerUnitChanged(int Index);
  void SetFlowUnitChanged(int Index);
  void SetHeadUnitChanged(int Index);
  void SetFlowTyped();
  void SetHeadTyped();
  void SpeedTyped();
  void ImpellerTyped();
  void MinMaxTyped(TRightEdit* Edit);
  void DetailTyped(QLineEdit* Edit);
  void PreferredRegionTyped(TRightEdit* Edit);
  void ShowNotValid(TRightEdit& Edit);
  // A number the field reads but the pump does not take, with its limits.
  void ShowRefused(TRightEdit& Edit, const std::string& Text);
  void ShowGraphMessage(const std::string& Text);
  void UpdateRunningPointFromGraph();

  void BuildGraphView();
  void BuildPointEfficiencyPanel();
  void GraphDrawn(bool Large, const TPumpGraphResult& Result);
  void RefreshPointEfficiencyPanel();
  void ShowPointEfficiencies(bool Show);
  void OptionsPanelOpened();
  void SlidePanelHomeOnClose();
  void RedrawFromGraphEdits();
  bool TakeGridIntoPump();
  void SetFadeTrackBarsFromPump();
  void ShowFadeBoxes(bool Show);
  void GraphViewOpened();

  void UpdatePumpImageSymbol();
  void DrawSymbolInto(QPixmap& Pixmap, int Image) const;
  void FillSymbolList();

  TPumpDataFormPorts ports_;
  IPrompt& prompt_;

  const TNetwork* network_ = nullptr;
  const TPipe* pipe_ = nullptr;
  TPumpDatabase* pumpDatabase_ = nullptr;
  int pipeId_ = 0;
  bool isDefaultPipe_ = false;
  bool resultsMode_ = false;
  double density_ = 1000;
  double atmosphere_bar_a_ = 1.01325;
  double pumpDistance_m_ = 0;
  double pumpElevation_m_ = 0;
  TPump savedPump_;
  TPump pump_;
  TPump graphPump_;
  bool saveRequested_ = false;
  bool deleteRequested_ = false;
  bool baseDataEditable_ = false;
  bool graphUpdatesEnabled_ = false;
  bool leaving_ = false;
  int previousFlowUnitIndex_ = 0;
  int previousHeadUnitIndex_ = 0;
  int previousImpellerUnitIndex_ = 0;

  std::unique_ptr<TPumpPopupForm> popup_;
  TPumpSheetImageForm* sheetImageForm_ = nullptr;
  const IMainWindowServices* mainWindow_ = nullptr;
  QGroupBox* groupBoxImageOpacity2_ = nullptr;
  QSlider* trackBarImageOpacity2_ = nullptr;
  QGroupBox* groupBoxImageOpacity_ = nullptr;
  QSlider* trackBarImageOpacity_ = nullptr;
  double problemImpellerDiameter_m_ = 0;
  bool largeGraphShown_ = false;
  int selectedPointNumber_ = 0;
  bool selectedPointOnMaxDiamCurve_ = false;
  bool pointEfficienciesShown_ = false;
  TCustomFlowHeadMultipliers customFlowHead_;
  TCustomEfficiencyMultipliers customEfficiency_;

  // Left half.
  QGroupBox* groupBoxPumpData_ = nullptr;
  QLineEdit* editPumpName_ = nullptr;
  QPushButton* bitBtnPumpIcon_ = nullptr;
  QLabel* imagePumpSymbol_ = nullptr;
  QTableWidget* grid_ = nullptr;
  // What the points grid was last filled with from the pump.
  TPumpGridShown shownInGrid_;
  QComboBox* comboFlowUnits_ = nullptr;
  QComboBox* comboHeadUnits_ = nullptr;
  QRadioButton* radioFixedSpeed_ = nullptr;
  QRadioButton* radioFixedFlow_ = nullptr;
  QRadioButton* radioFixedHead_ = nullptr;
  TRightEdit* editSetFlow_ = nullptr;
  QComboBox* comboSetFlowUnits_ = nullptr;
  TRightEdit* editSetHead_ = nullptr;
  QComboBox* comboSetHeadUnits_ = nullptr;
  TRightEdit* editSpeed_ = nullptr;
  TRightEdit* editImpeller_ = nullptr;
  QComboBox* comboImpellerUnits_ = nullptr;
  TRightEdit* editSpeedMin_ = nullptr;
  TRightEdit* editSpeedMax_ = nullptr;
  TRightEdit* editImpellerMin_ = nullptr;
  TRightEdit* editImpellerMax_ = nullptr;
  QLabel* labelImpellerMinUnit_ = nullptr;
  QLabel* labelImpellerMaxUnit_ = nullptr;
  QLineEdit* editCatalog_ = nullptr;
  QLineEdit* editManufacturer_ = nullptr;
  QLineEdit* editType_ = nullptr;
  QLineEdit* editSize_ = nullptr;
  TRightEdit* editStages_ = nullptr;
  TRightEdit* editMotorRpm_ = nullptr;
  TRightEdit* editRegionFrom_ = nullptr;
  TRightEdit* editRegionTo_ = nullptr;
  QGroupBox* groupBoxRegion_ = nullptr;
  TRightEdit* editElevation_ = nullptr;
  QLabel* labelElevationUnit_ = nullptr;
  QPlainTextEdit* memoNotes_ = nullptr;
  QLabel* labelOrigCurve_ = nullptr;
  QLabel* labelOrigCurveText_ = nullptr;
  QLabel* panelWarning_ = nullptr;
  QPushButton* bitBtnSavePump_ = nullptr;
  QPushButton* bitBtnCancelPump_ = nullptr;
  QPushButton* bitBtnDeletePump_ = nullptr;
  QPushButton* bitBtnClearPump_ = nullptr;
  // Right half.
  QGroupBox* groupBoxGraph_ = nullptr;
  TPumpGraphView* graphView_ = nullptr;
  QGroupBox* groupBoxGraphMessage_ = nullptr;
  QPlainTextEdit* memoGraphMessage_ = nullptr;
  QPushButton* bitBtnDrawGraph_ = nullptr;
  QPushButton* bitBtnGraphOptions_ = nullptr;
  QPushButton* bitBtnEnlargeGraph_ = nullptr;
  QPushButton* bitBtnAddLogo_ = nullptr;
  QPushButton* bitBtnMoveToProblemDiam_ = nullptr;
  // Adjustments of the predicted curves.
  QScrollArea* panelAdjustments_ = nullptr;
  QGroupBox* groupBoxAdjustEfficiency_ = nullptr;
  QGroupBox* groupBoxAdjustFlowHead_ = nullptr;
  QGroupBox* groupBoxAdditional_ = nullptr;
  QComboBox* comboDesignCurve_ = nullptr;
  QComboBox* comboEfficiencyCurve_ = nullptr;
  std::array<QSlider*, 4> trackBars_{};
  std::array<std::pair<QToolButton*, QToolButton*>, 4> flowHeadSteps_{};
  std::array<std::pair<QToolButton*, QToolButton*>, 4> npshSteps_{};
  std::pair<QToolButton*, QToolButton*> maxSpeedEfficiencySteps_{};
  std::array<QLabel*, 4> npshLabels_{};
  QLabel* labelMaxSpeedEfficiency_ = nullptr;
  QLabel* labelIndividualEffics_ = nullptr;
  // The graph options panel.
  TPumpGraphOptionsPanel* optionsPanel_ = nullptr;
  TRightEdit* editSpeedGraph_ = nullptr;
  TRightEdit* editImpellerGraph_ = nullptr;
  QToolButton* speedUp_ = nullptr;
  QToolButton* speedDown_ = nullptr;
  QToolButton* impellerUp_ = nullptr;
  QToolButton* impellerDown_ = nullptr;
  QGroupBox* groupBoxShowPoint_ = nullptr;
  TRightEdit* editFlow_ = nullptr;
  TRightEdit* editHead_ = nullptr;
  QLabel* labelShowFlow_ = nullptr;
  QLabel* labelShowHead_ = nullptr;
  QPushButton* buttonCalc_ = nullptr;
  QLabel* labelShowNPSHr_ = nullptr;
  QLabel* labelShowEffic_ = nullptr;
  QLabel* labelShowPower_ = nullptr;
  QLabel* labelHeaderPower_ = nullptr;
  std::vector<QWidget*> libraryControls_;
  TPumpManagerForm* pumpLibraryForm_ = nullptr;
  TPumpManagerSaveForm* pumpSaveForm_ = nullptr;
  QAction* actionSavePump_ = nullptr;
  QAction* actionDrawGraph_ = nullptr;
  // The enlarged graph and the graph's interaction.
  QFrame* panel2_ = nullptr;
  TPumpGraphView* largeGraphView_ = nullptr;
  double selectedPointEfficiency_ = 0;
  QPushButton* bitBtnMagnify_ = nullptr;
  QLabel* labelFlow_ = nullptr;
  QLabel* labelHead_ = nullptr;
  QLabel* labelSpeedLargeGraph_ = nullptr;
  QLabel* labelDiameterLargeGraph_ = nullptr;
  QGroupBox* groupBoxPointEffic_ = nullptr;
  QLabel* labelPointEffic_ = nullptr;
  QGroupBox* groupBoxPointEfficLarge_ = nullptr;
  QLabel* labelPointEfficLarge_ = nullptr;
  QFrame* panelPointEfficiencies_ = nullptr;
  QLabel* labelMaxDiamAdjustedPoints_ = nullptr;
  QLabel* labelMinDiamAdjustedPoints_ = nullptr;
  QWidget* toolBarPump_ = nullptr;
  // The symbol picker.
  QFrame* panelPumpIcon_ = nullptr;
  QComboBox* comboPumpScale_ = nullptr;
  QComboBox* colorBoxPump_ = nullptr;
  QListWidget* listPumpTypes_ = nullptr;
  QPushButton* bitBtnSavePumpIcon_ = nullptr;
};

}  // namespace corvane
