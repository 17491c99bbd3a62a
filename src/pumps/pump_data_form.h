#pragma once

// The pump data dialog: edits the pump of one pipe, or of the default pipe,
// on working copies. The left half holds the pump's data (name and symbol,
// the points grid, the pump type with its set flow and set head, speed and
// impeller with their ranges, catalogue details, preferred region), the
// right half the pump graph with its curve-point box. Only "Save Pump to
// Pipe" writes the pipe and, when the dialog ends, the caller's pump.

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engineering/seams.h"
#include "items/pump.h"
#include "pumps/core/pump_adjustments.h"
#include "pumps/core/pump_graph_drawing.h"
#include "pumps/core/pump_points_grid.h"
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
class QCheckBox;
class QTimer;
class QTableWidget;
class QToolButton;
class QWidget;
class QAction;
class QFrame;

namespace corvane {

class TRightEdit;
class TPumpPopupForm;
class TPumpManagerForm;
class TPumpManagerSaveForm;
class TPumpSheetImageForm;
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

class TPumpDataForm : public QDialog, public IPumpDataForm {
  Q_OBJECT
 public:
  explicit TPumpDataForm(const TPumpDataFormPorts& ports, QWidget* parent = nullptr);
  ~TPumpDataForm() override;

  bool OpenForm(TPumpDatabase& ThePumpDatabase, TPump& ThePump, int ThePipeId, TPipe& ThePipe, TNetwork& TheNetwork,
                bool& DeletePump, bool ResultsMode) override;
  void CreatePDFPumpSheet(TNetwork& TheNetwork, int ThePipeId, const TPipe& ThePipe, const TPump& ThePump,
                          TPdfDocument& ThePDFEngine, bool CreatePDFDocument, bool TheResultsMode) override;

  // The steps of OpenForm before and after its modal loop.
  void PrepareForm(TPumpDatabase& ThePumpDatabase, TPump& ThePump, int ThePipeId, TPipe& ThePipe, TNetwork& TheNetwork,
                   bool& DeletePump, bool ResultsMode);
  bool FinishForm(TPump& ThePump, TPipe& ThePipe, bool& DeletePump);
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
  // The graph options panel.
  void GraphOptions1Click();
  void ButtonGraphOptionsOkClick();
  void ButtonCancelClick();
  void UpdateGraphOptionsFromPump();
  void SlidePanelAway();
  void SlidePanelBack();
  // One second of the slid-away panel; the twentieth brings it back.
  void TimerPumpGraphOptionsMoveTick();
  void EfficiencyPresetChosen(int Index);
  void ClearPumpGraph();
  // Draws the small or the enlarged graph of the working pump and applies
  // what the drawing says to the message box and the graph's buttons.
  TPumpGraphResult DrawPumpGraph(bool Large);
  const QImage& SmallGraphImage() const { return smallGraphImage_; }
  const QImage& LargeGraphImage() const { return largeGraphImage_; }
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
  // The header logo of the data sheets: the program's mark.
  static const QImage& CompanyLogo();

  // The grid's point rows as texts, and back.
  TPumpGridTexts GridTexts() const;
  void SetGridTexts(const TPumpGridTexts& Cells);

  // The graph's interaction: its own speed and impeller, the enlarged view
  // with its read-out and magnifier, predicted points chosen by a click and
  // their efficiency, copying the graph, and the extras of the options panel.
  void UpdateFormFromRightEditPumpSpeedRpmGraph();
  void UpdateFormFromRightEditPumpImpellerDiameterGraph();
  void BitBtnEnlargeGraphClick();
  void CloseLargeGraph();
  void MagnifierClick();
  // Mouse positions in pixels of the small or the large image.
  void ImagePumpCurveMouseMove(bool Large, QPoint Pixel);
  void ImagePumpCurveClick(bool Large, QPoint Pixel);
  void StepIndividualEfficiency(bool Up);
  void ButtonPointEfficOkLargeGraphClick();
  void CopyGraphImage1Click();
  void BitBtnMoveToProblemDiamClick();
  void LabelOrigCurveTextClick();
  void PanelGraphOptionsSetPosition();
  void BitBtnNotesClick();
  void BitBtnCloseNotesClick();
  void SetMemoMultiplierStrings();
  // One step of the options panel sliding aside or back.
  void TimerGraphOptionsSlideTick();
  bool GraphOptionsSliding() const;
  const QImage& LargeShownImage() const { return largeShownImage_; }
  bool MagnifierOn() const { return magnifierOn_; }
  int SelectedPointNumber() const { return selectedPointNumber_; }
  bool SelectedPointOnMaxDiamCurve() const { return selectedPointOnMaxDiamCurve_; }
  const TPumpGraphFrame& GraphFrame(bool Large) const { return Large ? largeFrame_ : smallFrame_; }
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

 private:
  void BuildWindow();
  void ConnectLibraryCommands();
  void RefreshAfterPumpReplaced();
  QWidget* BuildPumpDataHalf();
  QWidget* BuildGraphHalf();
  void BuildAdjustmentGroups();
  void ConnectAdjustments();
  // Shows or hides the three adjustment boxes beside the options panel.
  void ShowAdjustments(bool Show);
  // Their place and size, for the graph shown.
  void PlaceAdjustments();
  void BuildGraphOptionsPanel();
  void GraphOptionChanged();
  void BuildMenu();
  void BuildSymbolPanel();
  void BuildSheetCommands();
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
  void ShowGraphMessage(const std::string& Text);
  void UpdateRunningPointFromGraph();

  void BuildGraphView();
  void BuildPointEfficiencyPanel();
  void BuildOptionsExtras();
  void GraphDrawn(bool Large, const TPumpGraphResult& Result);
  void RefreshPointEfficiencyPanel();
  void ShowPointEfficiencies(bool Show);
  void OptionsPanelOpened();
  void FitGraphOptionsPanel();
  void SlidePanelHomeOnClose();
  void RedrawFromGraphEdits();
  bool TakeGridIntoPump();
  void SetFadeTrackBarsFromPump();
  void ShowFadeBoxes(bool Show);
  void GraphViewOpened();
  void ReturnPanelToOptions();
  void PanelSlidAway();
  void SetGraphOptionsSlideEnables(bool Enabled);

  void UpdatePumpImageSymbol();
  void DrawSymbolInto(QPixmap& Pixmap, int Image) const;
  void FillSymbolList();

  TPumpDataFormPorts ports_;
  IPrompt& prompt_;

  TNetwork* network_ = nullptr;
  TPipe* pipe_ = nullptr;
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
  TPump savedGraphOptionsPump_;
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
  QImage smallGraphImage_;
  QImage largeGraphImage_;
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
  QLabel* imagePumpCurve_ = nullptr;
  QGroupBox* groupBoxGraphMessage_ = nullptr;
  QPlainTextEdit* memoGraphMessage_ = nullptr;
  QPushButton* bitBtnDrawGraph_ = nullptr;
  QPushButton* bitBtnGraphOptions_ = nullptr;
  QPushButton* bitBtnEnlargeGraph_ = nullptr;
  QPushButton* bitBtnAddLogo_ = nullptr;
  QPushButton* bitBtnMoveToProblemDiam_ = nullptr;
  // Adjustments of the predicted curves.
  QPushButton* bitBtnAdjustPumpGraphs_ = nullptr;
  QPushButton* bitBtnDoneAdjusting_ = nullptr;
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
  QFrame* panelGraphOptions_ = nullptr;
  QWidget* panelDisplayOptions_ = nullptr;
  std::map<std::string, QCheckBox*> optionChecks_;
  std::map<std::string, QRadioButton*> optionRadios_;
  std::map<std::string, QToolButton*> colourSwatches_;
  QLabel* labelIsoPercent_ = nullptr;
  QLabel* labelMinDiamMinFlow_ = nullptr;
  QLabel* labelMaxDiamMinFlow_ = nullptr;
  TRightEdit* editStaticHead_ = nullptr;
  QLabel* labelStartHeadUnit_ = nullptr;
  QPushButton* buttonOptionsSave_ = nullptr;
  QPushButton* buttonOptionsCancel_ = nullptr;
  QPushButton* buttonMoveUp_ = nullptr;
  QPushButton* buttonMoveDown_ = nullptr;
  QLabel* labelAutoReturn_ = nullptr;
  QTimer* timerOptionsMove_ = nullptr;
  int optionsTicks_ = 0;
  QTimer* timerOptionsSlide_ = nullptr;
  int optionsSlideStep_ = 0;  // pixels per tick: -10 sliding aside, +20 coming back, 0 still
  QPoint optionsHome_;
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
  QLabel* imagePumpCurveLarge_ = nullptr;
  QImage imageSaved_;
  QImage largeShownImage_;
  TPumpGraphFrame smallFrame_;
  TPumpGraphFrame largeFrame_;
  bool magnifierOn_ = false;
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
  QGroupBox* groupBoxCurveMultipliers_ = nullptr;
  QPlainTextEdit* memoMaxMultipliers_ = nullptr;
  QPlainTextEdit* memoMinMultipliers_ = nullptr;
  QGroupBox* groupBoxMultiplierInfo_ = nullptr;
  QGroupBox* groupBoxNotes_ = nullptr;
  QGroupBox* groupBoxNoteSingleCurve_ = nullptr;
  QPushButton* bitBtnNotes_ = nullptr;
  QWidget* toolBarPump_ = nullptr;
  // The symbol picker.
  QFrame* panelPumpIcon_ = nullptr;
  QComboBox* comboPumpScale_ = nullptr;
  QComboBox* colorBoxPump_ = nullptr;
  QListWidget* listPumpTypes_ = nullptr;
  QPushButton* bitBtnSavePumpIcon_ = nullptr;
};

}  // namespace corvane
