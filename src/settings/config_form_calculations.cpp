// The calculations tab: the method of solution, the gas-flow equation with
// its efficiency, the compressibility model, the final node balance of gas
// systems and the solver's tuning values.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "engineering/folders.h"
#include "engineering/input_validation.h"
#include "engineering/maker_addresses.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "network/config_option_limits.h"
#include "network/item_value_checks.h"
#include "settings/config_form.h"
#include "settings/core/config_rules.h"
#include "widgets/numeric_cell_delegate.h"
#include "widgets/right_edit.h"
#include "windowports/platform_ports.h"
#include "windowports/window_texts.h"

namespace corvane {
namespace {

constexpr const char* kCompressibleNotAllGasMessage =
    "Cannot select Compressible Calculation Engine unless all fluids are gas.\r\r";
// Both guide messages end just before an address: CompressibleFlowEquationsClick appends the
// support address when it shows them, so the trailing space must stay.
constexpr const char* kGuideMissingMessage = "Cannot find Corvane Compressible Equations PDF file. Please report to ";
constexpr const char* kGuideErrorMessage =
    "Error occured trying to load Corvane Compressible Equations PDF file. Please report to ";

// Visibility and enabling move together here, so a hidden entry is also disabled. Where an entry
// must be seen but not edited, such as the Z entry under the ideal gas law, the callers set the
// two states separately.
void ShowEnabled(QWidget* widget, bool on) {
  widget->setVisible(on);
  widget->setEnabled(on);
}

}  // namespace

// Creates the widgets, lays them out and connects them, but puts no option values in them;
// FillCalculationsTab does that for each filling. The handlers connected here write straight into
// working_. The parameter table has no such handler: its cells reach working_ when
// ReadParameterList runs.
QWidget* TConfigForm::BuildCalculationsPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelConfigCalculations");
  auto* layout = new QVBoxLayout(panel);

  auto* engine = new QGroupBox("Calculation Engine", panel);
  auto* grid = new QGridLayout(engine);
  ComboBoxMethodOfSolution = new QComboBox(engine);
  ComboBoxMethodOfSolution->setObjectName("ComboBoxMethodOfSolution");
  for (const char* caption : MethodOfSolutionCaptions) ComboBoxMethodOfSolution->addItem(caption);
  ComboBoxMethodOfCalculationNonCompressible = new QComboBox(engine);
  ComboBoxMethodOfCalculationNonCompressible->setObjectName("ComboBoxMethodOfCalculationNonCompressible");
  ComboBoxMethodOfCalculationNonCompressible->addItem("Darcy-Weisbach Equation");
  ComboBoxMethodOfCalculationCompressible = new QComboBox(engine);
  ComboBoxMethodOfCalculationCompressible->setObjectName("ComboBoxMethodOfCalculationCompressible");
  for (const char* caption : GasEquationCaptions) ComboBoxMethodOfCalculationCompressible->addItem(caption);
  LabelPipelineEfficiency = new QLabel("Efficiency", engine);
  LabelPipelineEfficiency->setObjectName("LabelPipelineEfficiency");
  RightEditPipelineEfficiency = new TRightEdit(engine);
  RightEditPipelineEfficiency->setObjectName("RightEditPipelineEfficiency");
  RightEditPipelineEfficiency->SetKeyFilter(ports_.Prompt, false, kPipelineEfficiencyEntryDigits,
                                            kPipelineEfficiencyEntryDecimals);
  LabelZ = new QLabel("Z =", engine);
  LabelZ->setObjectName("LabelZ");
  ComboBoxZ = new QComboBox(engine);
  ComboBoxZ->setObjectName("ComboBoxZ");
  for (const char* caption : CompressibilityModelCaptions) ComboBoxZ->addItem(caption);
  RightEditZ = new TRightEdit(engine);
  RightEditZ->setObjectName("RightEditZ");
  // The six decimals match the FormatValue(6, ...) calls that fill this entry, so a shown factor
  // can be typed back in the same form.
  RightEditZ->SetKeyFilter(ports_.Prompt, false, 1, 6);
  LabelNodeBalanceFinal = new QLabel("Final Node Balance to", engine);
  LabelNodeBalanceFinal->setObjectName("LabelNodeBalanceFinal");
  RightEditNodeBalancingTolerance = new TRightEdit(engine);
  RightEditNodeBalancingTolerance->setObjectName("RightEditNodeBalancingTolerance");
  RightEditNodeBalancingTolerance->SetKeyFilter(ports_.Prompt, false, 3, 6);
  LabelNodeBalanceFinalUnits = new QLabel(engine);
  LabelNodeBalanceFinalUnits->setObjectName("LabelNodeBalanceFinalUnits");
  CheckBoxFinalNodeBalanceUsePercent = new QCheckBox("Use %", engine);
  CheckBoxFinalNodeBalanceUsePercent->setObjectName("CheckBoxFinalNodeBalanceUsePercent");
  BitBtnCompressibleFlowEquations = new QPushButton("Equations", engine);
  BitBtnCompressibleFlowEquations->setObjectName("BitBtnCompressibleFlowEquations");
  BitBtnCompressibleFlowEquations->setToolTip("Open PDF showing Compressible Flow Equations");
  grid->addWidget(ComboBoxMethodOfSolution, 0, 0, 1, 3);
  grid->addWidget(BitBtnCompressibleFlowEquations, 0, 3);
  grid->addWidget(ComboBoxMethodOfCalculationNonCompressible, 1, 0, 1, 2);
  // This box shares its grid cell with the non-compressible box above. SetCompressibleEntryValues
  // shows one of them and hides the other, so they must not both be made visible.
  grid->addWidget(ComboBoxMethodOfCalculationCompressible, 1, 0, 1, 2);
  grid->addWidget(LabelPipelineEfficiency, 1, 2);
  grid->addWidget(RightEditPipelineEfficiency, 1, 3);
  grid->addWidget(LabelZ, 2, 0);
  grid->addWidget(ComboBoxZ, 2, 1);
  grid->addWidget(RightEditZ, 2, 2);
  grid->addWidget(LabelNodeBalanceFinal, 3, 0);
  grid->addWidget(RightEditNodeBalancingTolerance, 3, 1);
  grid->addWidget(LabelNodeBalanceFinalUnits, 3, 2);
  grid->addWidget(CheckBoxFinalNodeBalanceUsePercent, 3, 3);
  layout->addWidget(engine);

  auto* parameters = new QGroupBox("Calculation Parameters", panel);
  auto* parametersLayout = new QGridLayout(parameters);
  parametersLayout->addWidget(
      new QLabel("Most systems will solve without any changes to these parameters.", parameters), 0, 0, 1, 2);
  auto* amendNote = new QLabel(
      "However, these values can be amended to change solution criteria or to adjust convergence properties. ",
      parameters);
  amendNote->setWordWrap(true);
  parametersLayout->addWidget(amendNote, 1, 0, 1, 2);
  // The table has one row per calculation parameter, and the row number is the index into
  // working_.CalculationParameters. Rows the chosen method does not use are hidden, not removed,
  // which keeps that mapping intact.
  ValueListEditor1 = new QTableWidget(kCalculationParameterCount, 2, parameters);
  ValueListEditor1->setObjectName("ValueListEditor1");
  ValueListEditor1->verticalHeader()->hide();
  ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
  ValueListEditor1->setColumnWidth(0, 400);
  // Values take no minus sign.
  if (ports_.Prompt != nullptr) {
    // The delegate takes the prompt by reference, hence the null test; without a prompt the cells
    // keep Qt's default editor. A table does not take ownership of a column delegate, so the table
    // is passed as its parent to have it deleted with the table.
    ValueListEditor1->setItemDelegateForColumn(
        1, new TNumericCellDelegate(*ports_.Prompt, false, kCalculationParameterEntryDigits,
                                    kCalculationParameterEntryDecimals, "ValueListEditor1Editor", ValueListEditor1));
  }
  parametersLayout->addWidget(ValueListEditor1, 2, 0, 1, 2);
  ButtonResetAllToDefaults = new QPushButton("Reset to Default Values", parameters);
  ButtonResetAllToDefaults->setObjectName("ButtonResetAllToDefaults");
  ButtonRelaxNodeAdjust = new QPushButton("Reset to Lower Accuracy", parameters);
  ButtonRelaxNodeAdjust->setObjectName("ButtonRelaxNodeAdjust");
  parametersLayout->addWidget(ButtonResetAllToDefaults, 3, 0);
  parametersLayout->addWidget(ButtonRelaxNodeAdjust, 3, 1);
  layout->addWidget(parameters, 1);

  // Qt emits activated for a choice by the user, not for setCurrentIndex, so filling the box does
  // not run the handler. It is also emitted when the current item is chosen again, so the handlers
  // must bear being repeated. The clicked and textEdited signals used below likewise ignore
  // changes made by code.
  connect(ComboBoxMethodOfSolution, &QComboBox::activated, this,
          [this](int position) { MethodOfSolutionChosen(position); });
  connect(ComboBoxMethodOfCalculationCompressible, &QComboBox::activated, this,
          [this](int position) { GasEquationChosen(position); });
  connect(ComboBoxZ, &QComboBox::activated, this, [this](int position) { CompressibilityModelChosen(position); });
  connect(CheckBoxFinalNodeBalanceUsePercent, &QCheckBox::clicked, this,
          [this](bool on) { FinalNodeBalanceUsePercentClicked(on); });
  connect(BitBtnCompressibleFlowEquations, &QPushButton::clicked, this, [this] { CompressibleFlowEquationsClick(); });
  // Runs at each edit of the text. While the text does not read as a number, for example when it
  // is half typed, working_ keeps the last efficiency that did.
  connect(RightEditPipelineEfficiency, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool valid = true;
    const double value = EditToReal(text.toStdString(), valid, false, false);
    if (valid) working_.PipelineEfficiencyE = StoredPipelineEfficiency(value);
  });
  connect(RightEditZ, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool valid = true;
    const double value = EditToReal(text.toStdString(), valid, false, false);
    if (!valid) return;
    // The factor is stored before the message is shown, so working_ already holds the accepted
    // value while the message is open. For a clamped entry the text is then replaced by 1.50;
    // setText does not emit textEdited, so this handler is not entered again.
    const TCompressibilityEntry entry = StoredCompressibilityFactor(value);
    working_.ZCompressibilityFactor = entry.Stored;
    if (entry.Clamped) {
      Information(MaximumCompressibilityFactorMessage());
      RightEditZ->setText("1.50");
    }
  });
  // The tolerance is kept in bar whatever unit is displayed. It is a difference between pressures,
  // so it goes through the difference conversion, which also takes the working atmosphere and its
  // density. FillCalculationsTab makes the reverse conversion with the same arguments; the two
  // must stay matched, or a displayed tolerance would change when typed back.
  connect(RightEditNodeBalancingTolerance, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool valid = true;
    const double value = EditToReal(text.toStdString(), valid, true, false);
    if (valid)
      working_.NodeBalancingToleranceFinal_bar =
          PressureDifferenceToBar(working_.UnitOfPressure, value, working_.Atmosphere_bar_a, AtmosphereDensity());
  });
  // The reset depends on the method of solution as well as on the parameters. The table is then
  // filled again from working_, which also replaces cell edits that ReadParameterList has not yet
  // taken.
  connect(ButtonResetAllToDefaults, &QPushButton::clicked, this, [this] {
    ResetCalculationParametersBestAccuracy(working_.CalculationParameters, working_.MethodOfSolution);
    FillParameterList();
  });
  connect(ButtonRelaxNodeAdjust, &QPushButton::clicked, this, [this] {
    ResetCalculationParametersRelaxNodeAdjust(working_.CalculationParameters, working_.MethodOfSolution);
    FillParameterList();
  });
  return panel;
}

// Shows working_ on the tab: the method and tolerance first, then what is visible and enabled for
// that method, then the parameter rows. Cell edits not yet read by ReadParameterList are
// overwritten, so they must be read before a refill if they are to be kept.
void TConfigForm::FillCalculationsTab() {
  {
    const QSignalBlocker blocker(ComboBoxMethodOfSolution);
    ComboBoxMethodOfSolution->setCurrentIndex(MethodOfSolutionPosition(working_.MethodOfSolution));
  }
  ComboBoxMethodOfCalculationNonCompressible->setCurrentIndex(0);
  const double balance = PressureDifferenceFromBar(working_.UnitOfPressure, working_.NodeBalancingToleranceFinal_bar,
                                                   working_.Atmosphere_bar_a, AtmosphereDensity());
  RightEditNodeBalancingTolerance->setText(QString::fromStdString(FormatValue(6, balance)));
  LabelNodeBalanceFinalUnits->setText(QString::fromStdString(GetUnitDisplayNameNoSuffix(working_.UnitOfPressure)));
  SetCompressibleEntryValues();
  FillParameterList();
}

// Shows the gas equation held in working_, with the box width, efficiency label and efficiency
// visibility that go with it. It does not look at the method of solution, so it can show the
// efficiency entry for a liquid system too; SetCompressibleEntryValues hides it again afterwards.
void TConfigForm::UpdateDisplayMethodOfCalculationCompressible() {
  LabelPipelineEfficiency->setText("Efficiency");
  const TGasEquationDisplay display = GasEquationDisplay(working_.MethodOfCalculationCompressible);
  {
    const QSignalBlocker blocker(ComboBoxMethodOfCalculationCompressible);
    ComboBoxMethodOfCalculationCompressible->setCurrentIndex(display.Position);
  }
  ComboBoxMethodOfCalculationCompressible->setFixedWidth(display.BoxWidth);
  LabelPipelineEfficiency->setText(display.EfficiencyLabel);
  LabelPipelineEfficiency->setVisible(display.EfficiencyShown);
  ShowEnabled(RightEditPipelineEfficiency, display.EfficiencyShown);
  RightEditPipelineEfficiency->setText(
      QString::fromStdString(FormatValue(kPipelineEfficiencyEntryDecimals, working_.PipelineEfficiencyE)));
}

// Sets what is visible and enabled from the method of solution, the gas equation and the Z model
// in working_. The order matters: the equation display comes first because the branches below may
// override it, and the results mode comes last because the branches enable entries that it must
// disable again.
void TConfigForm::SetCompressibleEntryValues() {
  UpdateDisplayMethodOfCalculationCompressible();
  // The enum value is used directly as an index, so MethodOfSolutionNames must follow the order of
  // TMethodOfSolution.
  ValueListEditor1->setHorizontalHeaderLabels(
      {QString("Calculation Parameter (") + MethodOfSolutionNames[static_cast<std::size_t>(working_.MethodOfSolution)] +
           ")",
       "Value"});
  const bool gas = IsCompressibleMethod(working_.MethodOfSolution);
  // The percent check applies to gas systems, so here the pressure tolerance is shown even when
  // the percent option is set in working_. That option is left as it is and takes effect again
  // when a gas method is chosen.
  if (!gas) {
    ShowEnabled(CheckBoxFinalNodeBalanceUsePercent, false);
    ShowEnabled(RightEditNodeBalancingTolerance, true);
    LabelNodeBalanceFinal->show();
    LabelNodeBalanceFinalUnits->show();
    ShowEnabled(ComboBoxMethodOfCalculationCompressible, false);
    LabelPipelineEfficiency->hide();
    ShowEnabled(RightEditPipelineEfficiency, false);
    ComboBoxMethodOfSolution->setEnabled(true);
    ValueListEditor1->setEnabled(true);
    ShowEnabled(ComboBoxMethodOfCalculationNonCompressible, true);
    LabelZ->hide();
    ShowEnabled(ComboBoxZ, false);
    ShowEnabled(RightEditZ, false);
    BitBtnCompressibleFlowEquations->hide();
  }
  ShowEnabled(ButtonRelaxNodeAdjust, working_.MethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust);
  if (gas) {
    RightEditNodeBalancingTolerance->setEnabled(true);
    ComboBoxMethodOfSolution->setEnabled(true);
    ValueListEditor1->setEnabled(true);
    ShowEnabled(CheckBoxFinalNodeBalanceUsePercent, true);
    // setChecked does not emit clicked, so FinalNodeBalanceUsePercentClicked does not run and the
    // lines below set the tolerance widgets themselves. Under percent the tolerance in bar is
    // hidden but kept, and it returns when the box is unticked.
    CheckBoxFinalNodeBalanceUsePercent->setChecked(working_.GasSystemCheckFinalNodeBalanceUsePercent);
    const bool percent = working_.GasSystemCheckFinalNodeBalanceUsePercent;
    ShowEnabled(RightEditNodeBalancingTolerance, !percent);
    LabelNodeBalanceFinal->setVisible(!percent);
    LabelNodeBalanceFinalUnits->setVisible(!percent);
    ShowEnabled(ComboBoxMethodOfCalculationCompressible, true);
    ShowEnabled(ComboBoxMethodOfCalculationNonCompressible, false);
    const TGasEquationDisplay display = GasEquationDisplay(working_.MethodOfCalculationCompressible);
    LabelPipelineEfficiency->setVisible(display.EfficiencyShown);
    ShowEnabled(RightEditPipelineEfficiency, display.EfficiencyShown);
    LabelZ->setText("Z =");
    LabelZ->show();
    ShowEnabled(ComboBoxZ, true);
    // These indexes are the positions that CompressibilityModelChosen decodes: 0 for the ideal gas
    // law, 1 for a custom Z and 2 for the calculated one. Both switches and the order of the
    // captions must agree.
    int model = 0;
    switch (working_.ZCompressibilityModel) {
      case TZCompressibilityModel::IdealGasLawModel:
        RightEditZ->show();
        RightEditZ->setEnabled(false);
        // The ideal gas law means Z = 1, so a factor left from another model is replaced, and the
        // disabled entry shows 1.000000.
        working_.ZCompressibilityFactor = 1.0;
        break;
      case TZCompressibilityModel::CustomZModel:
        ShowEnabled(RightEditZ, true);
        model = 1;
        break;
      case TZCompressibilityModel::CNGAModel:
        ShowEnabled(RightEditZ, false);
        LabelZ->setText("Z = Calculated");
        model = 2;
        break;
    }
    {
      const QSignalBlocker blocker(ComboBoxZ);
      ComboBoxZ->setCurrentIndex(model);
    }
    RightEditZ->setText(QString::fromStdString(FormatValue(6, working_.ZCompressibilityFactor)));
    BitBtnCompressibleFlowEquations->show();
  }
  // Must stay after both branches, since each of them enables entries that have to be disabled
  // while results are shown.
  DisableCalculationsInResultsMode();
}

// Disables without ever enabling, so it must follow the code that enables the entries. The
// equations button is not in the list, so the guide can still be opened in results mode.
void TConfigForm::DisableCalculationsInResultsMode() {
  if (resultsMode_) {
    for (QWidget* widget : std::initializer_list<QWidget*>{
             CheckBoxFinalNodeBalanceUsePercent, RightEditNodeBalancingTolerance,
             ComboBoxMethodOfCalculationCompressible, ComboBoxMethodOfCalculationNonCompressible,
             RightEditPipelineEfficiency, ComboBoxMethodOfSolution, ComboBoxZ, RightEditZ, ValueListEditor1,
             ButtonResetAllToDefaults, ButtonRelaxNodeAdjust})
      widget->setEnabled(false);
  }
}

// Fills every row, hidden ones included, so ReadParameterList can go through the whole table
// whichever method is chosen. setItem takes ownership of the new item and deletes the one it
// replaces, so filling repeatedly does not leak.
void TConfigForm::FillParameterList() {
  const QSignalBlocker blocker(ValueListEditor1);
  for (int row = 0; row < kCalculationParameterCount; ++row) {
    auto* key = new QTableWidgetItem(CalculationParameterNames[static_cast<std::size_t>(row)]);
    // The name cell is locked because ReadParameterList passes its text on along with the value.
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    ValueListEditor1->setItem(row, 0, key);
    auto* value = new QTableWidgetItem(QString::fromStdString(
        CalculationParameterText(working_.CalculationParameters[static_cast<std::size_t>(row)])));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ValueListEditor1->setItem(row, 1, value);
  }
  SetTopRowForValueListEditor();
}

// Hides all rows, then shows those the method uses. The cells are not touched, so edits not yet
// read survive a change of method. The items must already exist, because the first row shown is
// scrolled to through its item; if the method has no rows, the table stays empty to the eye and
// nothing is scrolled.
void TConfigForm::SetTopRowForValueListEditor() {
  const std::vector<int> rows = CalculationParameterRows(working_.MethodOfSolution);
  for (int row = 0; row < kCalculationParameterCount; ++row) ValueListEditor1->setRowHidden(row, true);
  for (const int row : rows) {
    ValueListEditor1->setRowHidden(row, false);
    ValueListEditor1->setRowHeight(row, 18);
  }
  if (!rows.empty()) ValueListEditor1->scrollToItem(ValueListEditor1->item(rows.front(), 0));
}

// Takes the cell texts into working_, hidden rows included. A refused value does not end the loop:
// its message is shown and the next row is read, so two refused rows give two messages.
void TConfigForm::ReadParameterList() {
  for (int row = 0; row < kCalculationParameterCount; ++row) {
    const QTableWidgetItem* key = ValueListEditor1->item(row, 0);
    const QTableWidgetItem* value = ValueListEditor1->item(row, 1);
    // A row that has not been filled yet has no items, and its parameter keeps its value.
    if (key == nullptr || value == nullptr) continue;
    std::string message;
    // A reference into working_, so ReadCalculationParameter writes the option itself and no copy
    // back is needed.
    double& parameter = working_.CalculationParameters[static_cast<std::size_t>(row)];
    if (!ReadCalculationParameter(key->text().toStdString(), value->text().toStdString(), parameter, message))
      Information(message);
  }
}

// Needs network_ to be set, as the gas test asks it about its pipes. The non-compressible equation
// is set outright because its box offers a single choice.
void TConfigForm::MethodOfSolutionChosen(int ThePosition) {
  working_.MethodOfCalculationNonCompressible = TMethodOfCalculationNonCompressible::DarcyWeisbachEquation;
  // A network without pipes passes, so a compressible method can be chosen before anything is
  // drawn. With pipes that are not all gas, position 2 is refused and the method falls back to
  // LinearTheoryThenNewton.
  if (ThePosition == 2 && network_->GetPipeCount() > 0 && !network_->IsAllGasSystem()) {
    Information(kCompressibleNotAllGasMessage);
    working_.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
    const QSignalBlocker blocker(ComboBoxMethodOfSolution);
    // The box already shows the refused choice when activated arrives, so it has to be moved back
    // to position 0 to agree with working_.
    ComboBoxMethodOfSolution->setCurrentIndex(0);
  } else {
    working_.MethodOfSolution = MethodOfSolutionAtPosition(ThePosition);
    // Choosing node adjustment also selects the general isothermal equation, replacing any gas
    // equation chosen before. SetCompressibleEntryValues below then brings the equation box and
    // the efficiency entry into line.
    if (working_.MethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust)
      working_.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation;
  }
  SetCompressibleEntryValues();
  // Changes which rows are visible but does not refill them; the parameter values themselves do
  // not change with the method here.
  SetTopRowForValueListEditor();
}

// The efficiency entry and its label depend on the equation, so they are redrawn with it; the
// stored efficiency is kept. In results mode the box is disabled, so this cannot enable the
// efficiency entry there.
void TConfigForm::GasEquationChosen(int ThePosition) {
  working_.MethodOfCalculationCompressible = GasEquationAtPosition(ThePosition);
  UpdateDisplayMethodOfCalculationCompressible();
}

// The factor is a single stored value, not one per model. With a custom Z of 0.9, choosing the
// ideal gas law sets it to 1.0, and going back to custom shows 1.000000, not 0.900000. Going
// through the calculated model instead leaves 0.9 in place.
void TConfigForm::CompressibilityModelChosen(int ThePosition) {
  LabelZ->setText("Z =");
  switch (ThePosition) {
    case 0:
      working_.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
      working_.ZCompressibilityFactor = 1.0;
      RightEditZ->show();
      RightEditZ->setEnabled(false);
      break;
    case 1:
      working_.ZCompressibilityModel = TZCompressibilityModel::CustomZModel;
      ShowEnabled(RightEditZ, true);
      break;
    default:
      working_.ZCompressibilityModel = TZCompressibilityModel::CNGAModel;
      ShowEnabled(RightEditZ, false);
      LabelZ->setText("Z = Calculated");
      break;
  }
  RightEditZ->setText(QString::fromStdString(FormatValue(6, working_.ZCompressibilityFactor)));
}

// Switches which tolerance is in force without converting one into the other: the tolerance in bar
// stays in working_ while its entry is hidden. The caption is lengthened under percent because the
// label that explains the entry is hidden then.
void TConfigForm::FinalNodeBalanceUsePercentClicked(bool Checked) {
  working_.GasSystemCheckFinalNodeBalanceUsePercent = Checked;
  ShowEnabled(RightEditNodeBalancingTolerance, !Checked);
  LabelNodeBalanceFinal->setVisible(!Checked);
  LabelNodeBalanceFinalUnits->setVisible(!Checked);
  CheckBoxFinalNodeBalanceUsePercent->setText(Checked ? "Use % tolerance for final node balance check" : "Use %");
}

// Opens the guide named in the ports, or the shipped document when that name is empty.
void TConfigForm::CompressibleFlowEquationsClick() {
  const std::filesystem::path file =
      ports_.EquationsGuideFileName.empty()
          ? Folders().ShippedFolder(TDataFolder::Documents) / GuideDocument(TGuide::CompressibleFlowEquations).FileName
          : ports_.EquationsGuideFileName;
  try {
    std::error_code ec;
    // The tests run in order, so the desktop is asked to open a file that is known to exist. The
    // error_code overload reports a failed lookup as false instead of throwing. A missing file, a
    // null Desktop and a refused opening all give the same message; an exception gives the other
    // one.
    if (!std::filesystem::is_regular_file(file, ec) || ports_.Desktop == nullptr ||
        !ports_.Desktop->OpenFile(file.string())) {
      Information(std::string(kGuideMissingMessage) + kSupportEmailAddress);
    }
  } catch (const std::exception&) {
    Information(std::string(kGuideErrorMessage) + kSupportEmailAddress);
  }
}

}  // namespace corvane
