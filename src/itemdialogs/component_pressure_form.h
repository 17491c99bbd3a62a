#pragma once

// The pressure-loss component dialog "Component Pressure Loss": the one
// component a pipe may carry (or the default pipe's), in one of seven loss
// types, each with its panel. The dialog works on a copy of the component
// (and keeps a second, saved copy) and of its place along the pipe; OK hands
// the working copy back, and the pipe and the network are only read. Beside
// the type panels: the Cv, Kv and
// sprinkler K calculator, the orifice sizing calculator, the orifice results
// of a solve, and the component files (.cvco).

#include <QDialog>
#include <QImage>
#include <optional>

#include "engineering/string_grid.h"
#include "itemdialogs/core/component_curve_grid.h"
#include "itemdialogs/core/flow_coefficient_calculator.h"
#include "itemdialogs/core/orifice_rules.h"
#include "itemdialogs/item_dialog_support.h"
#include "windowports/dialog_ports.h"
#include "windowports/platform_ports.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QWidget;

namespace corvane {

class TRightEdit;
class TTextGridTable;

class TComponentPressureForm : public QDialog, public IComponentPressureForm {
  Q_OBJECT
 public:
  TComponentPressureForm(IPrompt& Prompt, IFileDialogs& FileDialogs, const IClock& Clock, QWidget* parent = nullptr);
  ~TComponentPressureForm() override;

  std::optional<TComponentEdit> OpenForm(const TComponentPressure& TheComponentPressure, const TPipe& ThePipe,
                                         int ThePipeId, const TNetwork& TheNetwork, bool ResultsMode) override;

  // The opening split around the modal loop; FinishForm hands back the
  // component for OK, the request to take it off for Delete, and for Cancel
  // the move of an orifice to the pipe's end that the opening made, if any.
  void PrepareForm(const TComponentPressure& TheComponentPressure, const TPipe& ThePipe, int ThePipeId,
                   const TNetwork& TheNetwork, bool ResultsMode);
  std::optional<TComponentEdit> FinishForm();
  TModalLoop ModalLoop;

  const TComponentPressure& WorkingCopy() const { return work_; }
  const TComponentPressure& SavedCopy() const { return saved_; }
  // The symbol preview as last drawn, and the orifice picture's name.
  const QImage& SymbolImage() const { return symbolImage_; }
  const std::string& OrificePictureName() const { return orificePicture_; }
  // The orifice results as the table shows them.
  const TStringGrid& OrificeResults() const { return orificeResults_; }

 private:
  // Layout.
  void BuildTypePanel();
  void BuildFixedAndCoefficientPanels();
  void BuildCurvePanel();
  void BuildOrificePanel();
  void BuildOrificeResultsPanel();
  void BuildCalculatorPanel();
  void BuildSizingPanel();
  void BuildBasePanel();

  // Opening, filling and reading.
  void UpdateFormAndDisplayUnitsFromComponentPressure();
  void UpdateFormFromComponentPressure();
  void ShowFixedLoss();
  void UpdateComponentPressureFromFormFields(TComponentPressure& TheComponentPressure, bool& Valid);
  void PanelComponentShowHide();
  void SetTypeInputsEnabled();
  void ShowOrificeAtPipeEndMessage();
  void ComboBoxComponentTypeChange();
  void UpdateComponentPressureImageSymbol();
  void ComboBoxFixedLossUnitsChange();
  void ButtonOKClick();
  // Why OK cannot read a value field of the component's type (and, for an
  // orifice, of its edge), "" when every one reads as a number.
  std::string UnreadableFieldAtOK() const;
  void ButtonCancelClick();
  void ButtonDeleteClick();
  void ButtonClearClick();
  void SetBaseButtonsEnabled(bool enabled);
  double ZoneDensity() const;
  // A calculator's typed text as a number, 0 when it does not read as one.
  static double TypedOrZero(const std::string& Text);
  // The number a calculator's field stands for is above zero: the number
  // held while the field shows it, else its text read as typed.
  bool StandsAboveZero(const TRightEdit& Field, double Held) const;
  TUnit HeldLossUnit(const TComponentPressure& c) const;

  // The curve grid.
  TCurveGridCells CurveGridCells() const;
  void ShowCurveGrid();
  // The titles name the units the cells are read in: those of the unit lists
  // beside the grid.
  void ShowCurveGridTitles();
  bool CheckAndReadCurveGrid(bool& WasEmpty);
  // Reads a valid grid into the working copy (the cells that still show their
  // points' values keeping them); false, with the message shown, when a row
  // cannot be read.
  bool ReadCurveGridIntoWork(const TCurveGridCells& Cells);
  // OK and Save To File: a valid grid is read into the working copy, an
  // empty one empties its curve (the saved copy takes the working copy
  // either way); any other is refused with the check's message.
  enum class TCurveAccept { Read, Empty, Refused };
  TCurveAccept AcceptCurveGrid();
  void ComboBoxComponentPressureFlowUnitsChange();
  void ComboBoxComponentPressureLossUnitsChange();
  void ButtonGenerateCurveClick();
  void PaintCurveGrid();

  // The Cv, Kv and sprinkler K calculator.
  void OpenCalculator(TFlowCoefficientKind Kind);
  void CloseCalculator();
  void ButtonCalcClick();
  void ReadCalculatorFields();
  void ComboBoxFlowRateUnitsChange();
  void ComboBoxLossUnitsChange();
  TRightEdit* CoefficientEdit(TFlowCoefficientKind Kind) const;

  // The orifice panel, its results and the sizing calculator.
  void ShowOrifice();
  void UpdateOrificeImage();
  void UpdateComponentOrificeDataFromFormFields(TComponentPressure& TheComponentPressure);
  void ComboBoxOrificeTypeChange();
  void OrificeLengthUnitChange(QComboBox& list);
  void ArrangeAutoSize();
  void CheckBoxAutoSizeFlowRateClick();
  void RightEditAutoFlowRateChange();
  void ComboBoxAutoFlowRateUnitsChange();
  void FillOrificeResults();
  void UpdateOrificePipeDiameters(TComponentPressure& TheComponentPressure);
  void BitBtnCalcOrificeClick();
  void BitBtnSizeOrificeClick();
  void CloseSizingPanel(bool Refill);
  void ShowSizingFlowNote();
  void ReadSizingPressures();
  void ShowSizingPressures();

  // Component files.
  bool UpdateComponentPressureFromForm();
  void ButtonSaveFileClick();
  void ButtonLoadFileClick();

  IPrompt& prompt_;
  IFileDialogs& fileDialogs_;
  const IClock& clock_;

  const TNetwork* network_ = nullptr;
  const TPipe* pipe_ = nullptr;
  // The component's place along the pipe, in percent, as the dialog keeps it.
  double position_ = 0;
  int pipeId_ = 0;
  bool isDefaultPipe_ = false;
  bool resultsMode_ = false;
  TFluid zoneFluid_;
  TConfigOptions options_;
  TComponentPressure saved_;
  TComponentPressure work_;
  // The value fields and the curve grid stand for the working copy's values
  // (and the calculators' own) while they show them: a change of display
  // unit converts what is held, never the rounded text.
  TShownFields shown_;
  TCurveGridShown curveShown_;
  bool okRequested_ = false;
  bool deleteRequested_ = false;
  int curveFlowUnitIndex_ = 0;
  int curveLossUnitIndex_ = 0;
  TUnit calcFlowUnit_ = unt_m3_sec;
  TUnit calcLossUnit_ = unt_Bar_G;
  double calcFlow_m3s_ = 0;
  double calcLoss_bar_ = 0;
  TFlowCoefficientKind calcKind_ = TFlowCoefficientKind::Cv;
  TUnit sizingInletUnit_ = unt_Bar_G;
  TUnit sizingLossUnit_ = unt_Bar_G;
  double sizingInlet_bar_g_ = 0;
  double sizingLoss_bar_ = 0;
  TUnit sizingFlowUnit_ = unt_kg_sec;
  TFlowType sizingFlowType_ = TFlowType::MassFlow;
  double sizingFlow_m3s_ = 0;
  double sizingFlow_kgs_ = 0;
  double sizingFlow_SCMH_ = 0;
  TOrifice orificeBeforeSizing_;
  QImage symbolImage_;
  std::string orificePicture_;
  TStringGrid orificeResults_;

  // Top panel.
  QWidget* panelType_;
  QLineEdit* editName_;
  QLabel* labelPipeId_;
  QLabel* labelPipeName_;
  QLabel* imageSymbol_;
  QSpinBox* upDown_;
  QComboBox* listType_;
  QStackedWidget* stack_;
  std::vector<QWidget*> typePanels_;
  std::vector<QRadioButton*> typeRadios_;
  // Fixed loss and coefficients.
  TRightEdit* editFixedLoss_;
  QComboBox* listFixedLossUnits_;
  TRightEdit* editCv_;
  TRightEdit* editKv_;
  TRightEdit* editKimperial_;
  TRightEdit* editKmetric_;
  std::vector<QPushButton*> calcButtons_;
  // Curve.
  QTableWidget* grid_;
  QComboBox* listCurveFlowUnits_;
  QComboBox* listCurveLossUnits_;
  QPushButton* buttonGenerate_;
  // Orifice.
  QComboBox* listOrificeType_;
  QLabel* labelDiam_;
  TRightEdit* editDiam_;
  QComboBox* listDiamUnits_;
  QWidget* panelRound_;
  TRightEdit* editRadius_;
  QComboBox* listRadiusUnits_;
  QWidget* panelBevel_;
  TRightEdit* editBevelWidth_;
  QComboBox* listBevelWidthUnits_;
  TRightEdit* editBevelAngle_;
  QWidget* panelThick_;
  TRightEdit* editThickness_;
  QComboBox* listThicknessUnits_;
  QGroupBox* groupImage_;
  QLabel* imageOrifice_;
  QLabel* labelD1_;
  QLabel* labelD2_;
  QCheckBox* checkAutoSize_;
  TRightEdit* editAutoFlow_;
  QComboBox* listAutoFlowUnits_;
  QLabel* labelAutoVolume_;
  QPushButton* buttonCalcOrifice_;
  QWidget* panelResults_;
  TTextGridTable* gridResults_;
  // Calculator.
  QWidget* panelCalc_;
  QLabel* labelCalcTitle_;
  QLabel* labelCalcDescription_;
  TRightEdit* editCalcFlow_;
  QComboBox* listCalcFlowUnits_;
  TRightEdit* editCalcLoss_;
  QComboBox* listCalcLossUnits_;
  TRightEdit* editCalcDensity_;
  QLabel* labelCalcDensityUnits_;
  // Sizing.
  QWidget* panelSizing_;
  TRightEdit* editInlet_;
  QComboBox* listInletUnits_;
  TRightEdit* editSizingLoss_;
  QComboBox* listSizingLossUnits_;
  QLineEdit* editSizingFlow_;
  QComboBox* listSizingFlowUnits_;
  QLabel* labelVolumeFlow_;
  QGroupBox* groupOrificeInfo_;
  QLabel* labelOrificeInfo_;
  QLabel* labelOrificeDiameter_;
  // Base.
  QCheckBox* checkChoked_;
  QPushButton* buttonChokedText_;
  QWidget* panelChokedText_;
  QPushButton* buttonOK_;
  QPushButton* buttonCancel_;
  QPushButton* buttonDelete_;
  QPushButton* buttonClear_;
  QPushButton* buttonSave_;
  QPushButton* buttonLoad_;
};

}  // namespace corvane
