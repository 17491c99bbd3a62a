/*
 * Calculates a gas's density, Z, viscosity and specific heat ratio at a typed temperature and
 * gauge pressure from the gas's table file, and can hand the result back as a fluid. PrepareForm
 * lists the gas files and restores the last choices, the modal loop runs, and FinishForm stores
 * the choices and copies the fluid out if a save button closed the dialog. Each calculation reads
 * the chosen table again, fills the result fields and, when complete, gasDataFluid_. Changing the
 * gas, temperature or pressure empties the results and disables saving until the next calculation.
 */
#include "settings/gas_data_calc_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "settings/core/fluid_texts.h"
#include "settings/dialog_buttons.h"
#include "settings/settings_colours.h"
#include "widgets/form_builders.h"
#include "widgets/model_colour.h"
#include "widgets/right_edit.h"

namespace corvane {

namespace {

constexpr double kGasCalcStandardAtmosphere_bar_a = 1.01325;
// The three unit arrays must stand in the same order as the items given to UnitList in the
// constructor, since a list's index picks the unit here.
constexpr TUnit kTemperatureUnits[] = {unt_degrees_F, unt_degrees_C, unt_degrees_K};
constexpr TUnit kPressureUnits[] = {unt_Psi_G, unt_Bar_G, unt_kPa_G};
constexpr TUnit kDensityUnits[] = {unt_lb_ft3, unt_kg_m3};

QString GasText(const std::string& utf8) { return QString::fromStdString(utf8); }

TRightEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = NumericField(parent, name);
  edit->setFixedWidth(130);
  return edit;
}

QComboBox* UnitList(QWidget* parent, const char* name, const QStringList& items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(items);
  list->setEditable(false);
  return list;
}

// An index outside the array, such as -1 for a list with nothing chosen, gives the first unit.
TUnit UnitAt(const TUnit* units, int count, int index) { return units[index >= 0 && index < count ? index : 0]; }

// Uses the same TextToReal flags as the calculation, so a text that passes here is also accepted
// there.
bool IsNumberText(const QString& text) {
  bool valid = false;
  TextToReal(text.toStdString(), valid, true, true);
  return valid;
}

}  // namespace

// The prompt is held by reference and must outlive the dialog.
TFormGasDataCalc::TFormGasDataCalc(IPrompt& prompt, QWidget* parent) : QDialog(parent), prompt_(prompt) {
  setObjectName("FormGasDataCalc");
  setWindowTitle("Gas Data Calculator");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColorOf(kDialogBackgroundColour));
  setPalette(palette);

  gasNames_ = new QComboBox(this);
  gasNames_->setObjectName("ComboBoxGasName");
  gasNames_->setMinimumWidth(220);
  temperatureEdit_ = Edit(this, "RightEditTemperature");
  temperatureUnit_ = UnitList(this, "ComboBoxTemperatureUnit", {"°F", "°C", "°K"});
  pressureEdit_ = Edit(this, "RightEditPressure");
  pressureUnit_ = UnitList(this, "ComboBoxPressureUnit", {"psi.g", "bar.g", "kPa.g"});
  densityEdit_ = Edit(this, "RightEditDensity");
  densityUnit_ = UnitList(this, "ComboBoxDensityUnit", {"lb/ft³", "kg/m³"});
  viscosityEdit_ = Edit(this, "RightEditViscosity");
  ratioEdit_ = Edit(this, "RightEditSpecificHeatRatio");
  for (TRightEdit* result : {densityEdit_, viscosityEdit_, ratioEdit_}) result->setReadOnly(true);
  temperatureEdit_->SetKeyFilter(&prompt_, false, 6, 6);
  pressureEdit_->SetKeyFilter(&prompt_, false, 6, 6);
  densityLabel_ = new QLabel("Density", this);
  densityLabel_->setObjectName("LabelDensity");
  zLabel_ = new QLabel(this);
  zLabel_->setObjectName("LabelZFactor");
  realDensityLabel_ = new QLabel(this);
  realDensityLabel_->setObjectName("LabelRealDensity");
  pressureNote_ = new QLabel(this);
  pressureNote_->setObjectName("LabelGasPressureNote");
  realDensity_ = new QCheckBox("Use Real Density", this);
  realDensity_->setObjectName("CheckBoxRealDensity");

  auto* calculate = DialogButton(this, "CalculateGasDataBitBtn", "Calculate Gas Data");
  auto* help = DialogButton(this, "BitBtn1", "?");
  help->setFixedWidth(28);
  saveAsCurrent_ = DialogButton(this, "SaveAsCurrentFluidBitBtn", "Save As Current Fluid");
  saveToDatabase_ = DialogButton(this, "SaveToFluidDatabaseBitBtn", "Save To Fluid Database");
  auto* cancel = DialogButton(this, "CancelBitBtn", "Cancel - Do Not Save");

  auto* grid = new QGridLayout;
  // The row counter moves on with the last widget placed in each grid row, so a widget added to a
  // row must go in before the one that has row++.
  int row = 0;
  grid->addWidget(new QLabel("Gas:", this), row, 0);
  grid->addWidget(gasNames_, row, 1, 1, 2);
  grid->addWidget(help, row++, 3);
  grid->addWidget(new QLabel("Temperature", this), row, 0);
  grid->addWidget(temperatureEdit_, row, 1);
  grid->addWidget(temperatureUnit_, row++, 2);
  grid->addWidget(new QLabel("Pressure", this), row, 0);
  grid->addWidget(pressureEdit_, row, 1);
  grid->addWidget(pressureUnit_, row++, 2);
  grid->addWidget(pressureNote_, row++, 0, 1, 4);
  grid->addWidget(calculate, row++, 1, 1, 2);
  grid->addWidget(densityLabel_, row, 0);
  grid->addWidget(densityEdit_, row, 1);
  grid->addWidget(densityUnit_, row++, 2);
  grid->addWidget(zLabel_, row, 0);
  grid->addWidget(realDensityLabel_, row++, 1, 1, 3);
  grid->addWidget(realDensity_, row++, 1, 1, 2);
  grid->addWidget(new QLabel("Viscosity", this), row, 0);
  grid->addWidget(viscosityEdit_, row, 1);
  grid->addWidget(new QLabel("Centipoise", this), row++, 2);
  grid->addWidget(new QLabel("Specific Heat Ratio", this), row, 0);
  grid->addWidget(ratioEdit_, row++, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(saveAsCurrent_);
  buttons->addWidget(saveToDatabase_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(buttons);
  setFixedSize(560, 420);

  connect(calculate, &QPushButton::clicked, this, [this] { CalculateGasDataBitBtnClick(); });
  connect(help, &QPushButton::clicked, this, [this] { prompt_.Information(kGasDataHelpText); });
  // The flag is set before accept() because FinishForm reads it once the loop has ended; a cancel
  // or the close box leaves both flags false.
  connect(saveAsCurrent_, &QPushButton::clicked, this, [this] {
    saveToCurrentFluidChosen_ = true;
    accept();
  });
  connect(saveToDatabase_, &QPushButton::clicked, this, [this] {
    saveToDatabaseChosen_ = true;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  // The density unit and the real density box change how a result is shown or chosen, not the gas
  // state, so they recalculate at once where the other inputs clear the results. The signals used
  // here, activated, clicked and textEdited, come from the user's actions and not from
  // setCurrentIndex or setText, so PrepareForm can fill the widgets without setting them off.
  connect(densityUnit_, &QComboBox::activated, this, [this] { RecalculateWhenStateTyped(); });
  connect(realDensity_, &QCheckBox::clicked, this, [this] { RecalculateWhenStateTyped(); });
  connect(gasNames_, &QComboBox::activated, this, [this] { ClearCalculatedFormValues(); });
  connect(temperatureUnit_, &QComboBox::activated, this, [this] { ClearCalculatedFormValues(); });
  connect(temperatureEdit_, &QLineEdit::textEdited, this, [this] { ClearCalculatedFormValues(); });
  connect(pressureEdit_, &QLineEdit::textEdited, this, [this] { ClearCalculatedFormValues(); });
  connect(pressureUnit_, &QComboBox::activated, this, [this] {
    ClearCalculatedFormValues();
    UpdatePressureNote();
  });
}

// TheFluid is output alone: its values are not shown in the dialog, and it stays untouched unless
// a save button was pressed.
void TFormGasDataCalc::OpenForm(TFluid& TheFluid, bool& SaveToCurrentFluid, bool& SaveToFluidDatabase, bool Metric) {
  PrepareForm(Metric);
  RunModalLoop(*this, ModalLoop);
  FinishForm(TheFluid, SaveToCurrentFluid, SaveToFluidDatabase);
}

void TFormGasDataCalc::PrepareForm(bool Metric) {
  // Kept so that FinishForm writes the unit choices back to the same set, metric or imperial, that
  // was read here.
  metric_ = Metric;
  saveToCurrentFluidChosen_ = false;
  saveToDatabaseChosen_ = false;
  // Must come before the gas is chosen, since it empties and refills the list.
  LoadGasDataNamesFromFiles(kGasPropertyTableExtension);
  const int* units = Metric ? choices_.Metric : choices_.Imperial;
  // If there are now fewer gas files than the remembered index needs, the first gas stays chosen.
  // With 3 files, index 2 is restored and index 3 is not.
  if (choices_.GasIndex < gasNames_->count()) gasNames_->setCurrentIndex(choices_.GasIndex);
  temperatureUnit_->setCurrentIndex(units[0]);
  pressureUnit_->setCurrentIndex(units[1]);
  densityUnit_->setCurrentIndex(units[2]);
  // Called directly because setting the pressure unit from code does not emit activated.
  UpdatePressureNote();
  // The edits keep their text between openings. A blank is left blank, but a leftover that does
  // not read as a number, such as a lone "-", is replaced by a usable value.
  if (!temperatureEdit_->text().isEmpty() && !IsNumberText(temperatureEdit_->text())) temperatureEdit_->setText("20.0");
  if (!pressureEdit_->text().isEmpty() && !IsNumberText(pressureEdit_->text())) pressureEdit_->setText("0.0");
  // Results of an earlier opening are dropped, so nothing can be saved before a new calculation.
  ClearCalculatedFormValues();
}

void TFormGasDataCalc::FinishForm(TFluid& TheFluid, bool& SaveToCurrentFluid, bool& SaveToFluidDatabase) {
  // The gas and units are remembered after a cancel too. An empty gas list has index -1, which is
  // stored as 0.
  choices_.GasIndex = std::max(gasNames_->currentIndex(), 0);
  int* units = metric_ ? choices_.Metric : choices_.Imperial;
  units[0] = temperatureUnit_->currentIndex();
  units[1] = pressureUnit_->currentIndex();
  units[2] = densityUnit_->currentIndex();
  SaveToCurrentFluid = saveToCurrentFluidChosen_;
  SaveToFluidDatabase = saveToDatabaseChosen_;
  // The save buttons are enabled at the end of a complete calculation, so gasDataFluid_ has been
  // filled by the time either flag can be set.
  if (SaveToCurrentFluid || SaveToFluidDatabase) TheFluid.CopyFluid(gasDataFluid_);
}

// Fills the gas list, formulas_ and fileNames_ in step: one index serves all three, and the
// calculation relies on that.
void TFormGasDataCalc::LoadGasDataNamesFromFiles(const std::string& TheFileExtension) {
  gasNames_->clear();
  fileNames_.clear();
  formulas_.clear();
  // What cannot be read as a table (a named pipe, a link that loops, an
  // empty file, a first line naming no gas) is named with its reason.
  std::vector<TGasTableNotListed> notListed;
  for (const std::filesystem::path& file :
       ListFileEntriesSorted(Folders().UserFolder(TDataFolder::FluidTables), TheFileExtension)) {
    TGasTableHeader header;
    std::string problem;
    if (!ReadGasTableHeader(file, header, &problem)) {
      notListed.push_back({file, problem});
      // Skipped before anything is added, which keeps the indexes aligned: of files A, B and C
      // with B unreadable, C has index 1 in all three lists.
      continue;
    }
    gasNames_->addItem(GasText(header.GasName));
    formulas_.push_back(header.ChemicalFormula);
    fileNames_.push_back(file);
  }
  // One warning names all the files left out, rather than one message for each.
  if (!notListed.empty()) prompt_.Warning(GasDataFilesNotListedText(TheFileExtension, notListed));
}

void TFormGasDataCalc::UpdatePressureNote() {
  // For psi.g the note gives the atmosphere in psi absolute, about 14.7; for bar.g and kPa.g it
  // gives bar absolute, 1.01325.
  const TUnit absolute = pressureUnit_->currentIndex() == 0 ? unt_Psi_A : unt_Bar_A;
  pressureNote_->setText(
      GasText("Gauge pressure references std atmosphere @ " +
              FormatValue(6, ConvertGaugeAbsolutePressureUnit(unt_Bar_A, absolute, kGasCalcStandardAtmosphere_bar_a,
                                                              kGasCalcStandardAtmosphere_bar_a)) +
              " " + GetUnitDisplayName(absolute)));
}

// Disabling the save buttons belongs with emptying the fields: gasDataFluid_ still holds the
// former result, which no longer matches the inputs.
void TFormGasDataCalc::ClearCalculatedFormValues() {
  densityEdit_->clear();
  viscosityEdit_->clear();
  ratioEdit_->clear();
  zLabel_->clear();
  realDensityLabel_->clear();
  SetSaveButtonsEnabled(false);
}

void TFormGasDataCalc::SetSaveButtonsEnabled(bool enabled) {
  saveAsCurrent_->setEnabled(enabled);
  saveToDatabase_->setEnabled(enabled);
}

// Stays silent while the temperature or pressure is blank or not a number, so choosing a density
// unit before typing the state brings no warning. The Calculate button goes straight to the
// calculation and does warn.
void TFormGasDataCalc::RecalculateWhenStateTyped() {
  if (temperatureEdit_->text().isEmpty() || pressureEdit_->text().isEmpty()) return;
  if (!IsNumberText(temperatureEdit_->text()) || !IsNumberText(pressureEdit_->text())) return;
  CalculateGasDataBitBtnClick();
}

// Reads the table anew on each call, so a file mended while the dialog is open is picked up by the
// next calculation.
void TFormGasDataCalc::CalculateGasDataBitBtnClick() {
  // Where the gas's table cannot be had, that is the one cause told: a
  // calculation on no rows would go on to blame the temperature and pressure
  // typed. What an earlier reading gave is no longer the table's, so it
  // cannot be saved either.
  const int gas = gasNames_->currentIndex();
  // The index is -1 when no gas file could be listed.
  if (gas < 0 || gas >= static_cast<int>(fileNames_.size())) {
    gasDataRows_.clear();
    prompt_.Warning(GasDataNamesUnreadableText(kGasPropertyTableExtension));
    ClearCalculatedFormValues();
    return;
  }
  const std::filesystem::path& file = fileNames_[static_cast<std::size_t>(gas)];
  TGasTableDamage damage;
  switch (LoadFromText_GasDataArray(file, gasDataRows_, &damage)) {
    case TGasTableLoad::Loaded:
      break;
    case TGasTableLoad::DamagedLine:
      // Nothing is calculated from the table until its line is mended.
      prompt_.Warning(GasDataFileDamagedText(file.string(), damage));
      ClearCalculatedFormValues();
      return;
    // Unlike a damaged or unreadable table, this is a warning and not a stop: the calculation goes
    // on with the rows the loader left in gasDataRows_.
    case TGasTableLoad::TooManyRows:
      prompt_.Warning(GasDataFileTooLargeText(file.string()));
      break;
    case TGasTableLoad::Unreadable:
      prompt_.Warning(GasDataFileUnreadableText(file.string(), damage.Problem));
      ClearCalculatedFormValues();
      return;
  }
  CalculateGasDataAndPopulateFields();
}

// Expects gasDataRows_ to hold the table of the gas now chosen. It first writes the fields, then
// builds gasDataFluid_ for saving if the transport properties were found.
void TFormGasDataCalc::CalculateGasDataAndPopulateFields() {
  bool temperatureValid = false;
  bool pressureValid = false;
  const double temperature = TextToReal(temperatureEdit_->text().toStdString(), temperatureValid, true, true);
  const double pressure = TextToReal(pressureEdit_->text().toStdString(), pressureValid, true, true);
  // Checked here as well because the Calculate button comes this way without the test in
  // RecalculateWhenStateTyped; a blank or unfinished number must not be calculated with.
  if (!temperatureValid || !pressureValid) {
    prompt_.Warning(kGasCalculationExceptionText);
    ClearCalculatedFormValues();
    return;
  }
  const TUnit temperatureUnit = UnitAt(kTemperatureUnits, 3, temperatureUnit_->currentIndex());
  // The table calculation takes degrees C and bar gauge whatever units are chosen: 68 °F goes in
  // as 20, and 100 kPa.g as 1.
  const double temperature_degC = ConvertUnit(temperatureUnit, unt_degrees_C, temperature);
  const double pressure_bar_g =
      ConvertGaugePressureUnit(UnitAt(kPressureUnits, 3, pressureUnit_->currentIndex()), unt_Bar_G, pressure, 0.0);
  TGasCalcResult result;
  const TGasCalcOutcome outcome = CalculateGasData(gasDataRows_, temperature_degC, pressure_bar_g, result);
  // Returns before any field or gasDataFluid_ is written.
  if (outcome == TGasCalcOutcome::OutsideRange) {
    prompt_.Information(kGasOutsideRangeText);
    return;
  }
  const TUnit densityUnit = UnitAt(kDensityUnits, 2, densityUnit_->currentIndex());
  const bool useReal = realDensity_->isChecked();
  // The ideal gas density is written first and stands unless the real one replaces it below.
  densityEdit_->setText(GasText(FormatValue(6, ConvertUnit(unt_kg_m3, densityUnit, result.Density_kg_m3))));
  densityLabel_->setText("Density (from Ideal Gas Law)");
  zLabel_->setText(GasText("Z = " + FormatValue(6, result.Z)));
  realDensityLabel_->clear();
  // With Z at 0 no real density is shown, and the ideal value stays in the edit even if the box is
  // ticked.
  if (result.Z != 0.0) {
    const std::string real = FormatValue(6, ConvertUnit(unt_kg_m3, densityUnit, result.RealDensity_kg_m3));
    realDensityLabel_->setText(GasText("Real Density = " + real + " " + GetUnitDisplayName(densityUnit)));
    if (useReal) {
      densityEdit_->setText(GasText(real));
      densityLabel_->setText("Density (from Real Gas Law)");
    }
  }
  viscosityEdit_->setText(GasText(FormatValue(6, result.Viscosity_cP)));
  ratioEdit_->setText(GasText(FormatValue(6, result.SpecificHeatRatio)));
  // The density and Z remain on show, but saving is switched off and gasDataFluid_ is not filled,
  // as a fluid needs its viscosity too.
  if (outcome == TGasCalcOutcome::NoTransportProperties) {
    SetSaveButtonsEnabled(false);
    prompt_.Information(kGasNoTransportPropertiesText);
    return;
  }
  const std::size_t gas = static_cast<std::size_t>(gasNames_->currentIndex());
  gasDataFluid_.SetName(gasNames_->currentText().toStdString());
  // Relies on the formulas standing in the same order as the names; an index past their end gives
  // an empty formula.
  gasDataFluid_.SetChemicalFormula(gas < formulas_.size() ? formulas_[gas] : std::string());
  // The fluid takes its values from the result in fixed units, not from the texts on show, so
  // neither the chosen units nor the rounding of the fields reaches it.
  gasDataFluid_.degrees_K = result.Temperature_K;
  gasDataFluid_.pressure_bar_g = result.Pressure_bar_g;
  gasDataFluid_.centipoise = result.Viscosity_cP;
  // The real density is used when the box is ticked and the value is above 0, else the ideal one.
  // A density of 16.0185 kg/m³ is stored as that even when the edit shows it as about 1 lb/ft³. It
  // must be set before the kinematic viscosity, which divides by it: 0.018 cP at 1.2 kg/m³ is 15
  // cSt.
  gasDataFluid_.density_kgs_m3 =
      useReal && result.RealDensity_kg_m3 > 0.0 ? result.RealDensity_kg_m3 : result.Density_kg_m3;
  // At the density the fluid holds, real or not: the kinematic viscosity is
  // the one the calculations work with.
  gasDataFluid_.centistokes = KinematicViscosity_cSt(gasDataFluid_.centipoise, gasDataFluid_.density_kgs_m3);
  // Written on every calculation along with the gas flag, so the fluid handed over does not depend
  // on what gasDataFluid_ held before.
  gasDataFluid_.vapourPressure_bar_a = 0.0;
  gasDataFluid_.specificHeatRatio = result.SpecificHeatRatio;
  gasDataFluid_.FluidIsGas = true;
  gasDataFluid_.compressedFlowFactor = 1.0;
  // Comes last, when every value above has been set, because from here on a save button can hand
  // the fluid to the caller.
  SetSaveButtonsEnabled(true);
}

}  // namespace corvane
