/*
 * Builds and runs a small modal dialog that turns a specific gravity, a temperature and a gauge
 * pressure into a density. The caller's values are in kelvin, bar gauge and kg/m3; PrepareForm
 * picks the display units and fills the fields, and the handlers and FinishForm convert back with
 * those same units. CalculateDensity leaves its result only in the text of the density field, and
 * FinishForm reads it from there once the modal loop has ended. Whether the user saved travels in
 * SpecificGravitySaveChosen, not in the dialog's result code.
 */
#include "settings/specific_gravity_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "settings/core/specific_gravity.h"
#include "settings/dialog_buttons.h"
#include "settings/settings_colours.h"
#include "widgets/form_builders.h"
#include "widgets/model_colour.h"
#include "widgets/right_edit.h"

namespace corvane {

namespace {

constexpr const char* kEntriesNotValid = "Valid values must be provided for Specific Gravity, Temperature, Pressure.";
constexpr const char* kNotForLiquids = "Specific Gravity helper not currently available for liquids.";

// The colour goes into the Base role because that is what Qt paints behind the text of an edit;
// Window would colour only the surroundings. The parent owns the memo, so nobody deletes it by
// hand.
QPlainTextEdit* NoteMemo(QWidget* parent, const char* name, const QString& text) {
  auto* memo = new QPlainTextEdit(text, parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Base, QColorOf(kNoteMemoColour));
  memo->setPalette(palette);
  return memo;
}

TRightEdit* GravityEdit(QWidget* parent, const char* name) {
  auto* edit = NumericField(parent, name);
  edit->setFixedWidth(120);
  return edit;
}

// QString::fromStdString reads the bytes as UTF-8, so characters outside ASCII in a unit's display
// name come through whole.
QString GravityText(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

// The prompt is kept by reference and its address also goes to the key filters, so it must outlive
// the dialog. The widgets are children of the dialog and are deleted with it.
TFormSpecificGravity::TFormSpecificGravity(IPrompt& prompt, QWidget* parent) : QDialog(parent), prompt_(prompt) {
  setObjectName("FormSpecificGravity");
  setWindowTitle("Specific Gravity Helper");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColorOf(kDialogBackgroundColour));
  setPalette(palette);

  // The text stays empty here because it depends on liquid or gas, which is known only when
  // PrepareForm runs.
  memo1_ = NoteMemo(this, "Memo1", QString());
  memo1_->setFixedHeight(92);
  memoGas_ = NoteMemo(this, "MemoGas",
                      "Gas density:\n"
                      "Compressible calculation engine: define the density at the stated temperature and pressure; "
                      "the density at other pressures is worked out from it by the ideal gas law and any "
                      "compressibility factor Z set in the configuration.\n"
                      "Non-compressible calculation engine: the density is used as it stands throughout the "
                      "fluid zone.");
  memoLiquid_ = NoteMemo(this, "MemoLiquid",
                         "Liquid density:\n"
                         "Liquids are treated as non-compressible by both calculation engines: the density is used "
                         "as it stands at every pressure in the fluid zone.");
  // Both memos get the same height since one stands in for the other: whichever PrepareForm shows,
  // the rest of the dialog keeps its place.
  memoGas_->setFixedHeight(124);
  memoLiquid_->setFixedHeight(124);

  specificGravityEdit_ = GravityEdit(this, "RightEditSpecificGravity");
  temperatureEdit_ = GravityEdit(this, "RightEditTemperature");
  pressureEdit_ = GravityEdit(this, "RightEditPressure");
  densityEdit_ = GravityEdit(this, "RightEditDensity");
  // Nobody can type a density, so a number in this field comes from CalculateDensity.
  densityEdit_->setEnabled(false);
  specificGravityEdit_->SetKeyFilter(&prompt_, false, 6, 6);
  temperatureEdit_->SetKeyFilter(&prompt_, false, 6, 3);
  pressureEdit_->SetKeyFilter(&prompt_, false, 6, 6);
  // A key typed into an entry empties the density at once, so a result worked out from the earlier
  // entries does not stay beside the changed ones.
  for (TRightEdit* edit : {specificGravityEdit_, temperatureEdit_, pressureEdit_}) {
    edit->OnKeyPassed = [this](char32_t) { densityEdit_->clear(); };
  }
  temperatureUnitLabel_ = new QLabel(this);
  temperatureUnitLabel_->setObjectName("LabelTemperatureUnit");
  pressureUnitLabel_ = new QLabel(this);
  pressureUnitLabel_->setObjectName("LabelPressureUnit");
  densityUnitLabel_ = new QLabel(this);
  densityUnitLabel_->setObjectName("LabeldensityUnit");

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Specific Gravity:", this), 0, 0);
  grid->addWidget(specificGravityEdit_, 0, 1);
  grid->addWidget(new QLabel("Temperature:", this), 1, 0);
  grid->addWidget(temperatureEdit_, 1, 1);
  grid->addWidget(temperatureUnitLabel_, 1, 2);
  grid->addWidget(new QLabel("Pressure:", this), 2, 0);
  grid->addWidget(pressureEdit_, 2, 1);
  grid->addWidget(pressureUnitLabel_, 2, 2);
  grid->addWidget(new QLabel("Density:", this), 3, 0);
  grid->addWidget(densityEdit_, 3, 1);
  grid->addWidget(densityUnitLabel_, 3, 2);
  // Column 3 holds no widget; it takes up the spare width so that captions, fields and units stay
  // together on the left.
  grid->setColumnStretch(3, 1);

  auto* calculate = DialogButton(this, "BitBtnCalcDensity", "Calculate Density");
  auto* save = DialogButton(this, "CloseWindowBitBtn", "Save");
  auto* cancel = DialogButton(this, "RevertToOriginalBitBtn", "Cancel");
  connect(calculate, &QPushButton::clicked, this, [this] { BitBtnCalcDensityClick(); });
  connect(save, &QPushButton::clicked, this, [this] { CloseWindowBitBtnClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { RevertToOriginalBitBtnClick(); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(calculate);
  buttons->addStretch(1);
  buttons->addWidget(save);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memo1_);
  layout->addLayout(grid);
  auto* note = new QLabel("Note: Viscosity is not calculated.", this);
  note->setObjectName("LabelViscosityNote");
  layout->addWidget(note);
  layout->addWidget(memoGas_);
  layout->addWidget(memoLiquid_);
  layout->addLayout(buttons);
  // The size is fixed for one visible note memo. Qt layouts give a hidden widget no room, so
  // showing both memos, or adding a row, needs a new height here.
  setFixedSize(520, 470);
}

void TFormSpecificGravity::OpenFormSpecificGravity(bool ForLiquid, bool Metric, double& TheTemperature_degrees_K,
                                                   double& ThePressure_bar_g, double& TheDensity_kgs_m3,
                                                   bool& SaveData) {
  // PrepareForm has to come first: it clears the saved flag and sets the units that FinishForm
  // converts back with.
  PrepareForm(ForLiquid, Metric, TheTemperature_degrees_K, ThePressure_bar_g);
  RunModalLoop(*this, ModalLoop);
  FinishForm(TheTemperature_degrees_K, ThePressure_bar_g, TheDensity_kgs_m3, SaveData);
}

void TFormSpecificGravity::PrepareForm(bool ForLiquid, bool Metric, double TheTemperature_degrees_K,
                                       double ThePressure_bar_g) {
  // Clearing the flag on opening makes closing the window by Escape or its title bar count as not
  // saved, and keeps a save from an earlier opening from being reported again.
  SpecificGravitySaveChosen = false;
  forLiquid_ = ForLiquid;
  metric_ = Metric;
  memo1_->setPlainText(QString(" \n") +
                       (ForLiquid ? "Specific Gravity refers to the Relative Density of the Liquid when compared to "
                                    "Water"
                                  : "Specific Gravity refers to the Relative Density of the Gas when compared to Dry "
                                    "Air") +
                       "\nat a temperature of 20°C and at a pressure of 101.325 kPa (1 Atmosphere)\n ");
  memoLiquid_->setVisible(ForLiquid);
  memoGas_->setVisible(!ForLiquid);
  // These three units are the only record of what the texts in the fields mean, so they must be
  // set before the texts are written and stay unchanged until FinishForm has run. For example,
  // 293.15 K is shown as 20 °C when Metric is true and as 68 °F when it is false.
  temperatureUnit_ = Metric ? unt_degrees_C : unt_degrees_F;
  pressureUnit_ = Metric ? unt_Bar_G : unt_Psi_G;
  densityUnit_ = Metric ? unt_kg_m3 : unt_lb_ft3;
  temperatureUnitLabel_->setText(GravityText(GetUnitDisplayName(temperatureUnit_)));
  pressureUnitLabel_->setText(GravityText(GetUnitDisplayName(pressureUnit_)));
  densityUnitLabel_->setText(GravityText(GetUnitDisplayName(densityUnit_)));
  temperatureEdit_->setText(
      GravityText(FormatValue(3, ConvertUnit(unt_degrees_K, temperatureUnit_, TheTemperature_degrees_K))));
  pressureEdit_->setText(
      GravityText(FormatValue(6, ConvertGaugePressureUnit(unt_Bar_G, pressureUnit_, ThePressure_bar_g, 0.0))));
  // The specific gravity field is not touched here, so a dialog opened again still shows the last
  // one typed, while its density has to be calculated afresh.
  densityEdit_->clear();
}

// Runs after a cancel as well and then still writes the temperature, pressure and density, so a
// caller must look at SaveData before using them.
void TFormSpecificGravity::FinishForm(double& TheTemperature_degrees_K, double& ThePressure_bar_g,
                                      double& TheDensity_kgs_m3, bool& SaveData) const {
  bool valid = false;
  const double temperature = TextToReal(temperatureEdit_->text().toStdString(), valid, true, true);
  // An entry that does not read leaves the caller's value as it was. The flag is shared by all the
  // reads, so each test has to stand before the next read.
  if (valid) TheTemperature_degrees_K = ConvertUnit(temperatureUnit_, unt_degrees_K, temperature);
  const double pressure = TextToReal(pressureEdit_->text().toStdString(), valid, true, true);
  if (valid) ThePressure_bar_g = ConvertGaugePressureUnit(pressureUnit_, unt_Bar_G, pressure, 0.0);
  // Unlike the other two, the density does not keep the caller's value: an empty or unreadable
  // field hands back 0. A density that reads comes from the formatted text, so it is as exact as
  // what was shown.
  TheDensity_kgs_m3 = 0.0;
  const double density = TextToReal(densityEdit_->text().toStdString(), valid, true, false);
  if (valid) TheDensity_kgs_m3 = ConvertUnit(densityUnit_, unt_kg_m3, density);
  SaveData = SpecificGravitySaveChosen;
}

bool TFormSpecificGravity::ReadEntries(double& sg, double& temperature, double& pressure) {
  bool sgValid = false;
  bool temperatureValid = false;
  bool pressureValid = false;
  // All three entries are read before any is judged, so one warning covers however many are wrong.
  // The outputs are written even when the result is false and must not be used then.
  sg = TextToReal(specificGravityEdit_->text().toStdString(), sgValid, false, false);
  temperature = TextToReal(temperatureEdit_->text().toStdString(), temperatureValid, true, true);
  pressure = TextToReal(pressureEdit_->text().toStdString(), pressureValid, true, true);
  if (sgValid && temperatureValid && pressureValid) return true;
  prompt_.Warning(kEntriesNotValid);
  return false;
}

bool TFormSpecificGravity::CalculateDensity() {
  double sg = 0.0;
  double temperature = 0.0;
  double pressure = 0.0;
  if (!ReadEntries(sg, temperature, pressure)) return false;
  // The entries are checked before this, so a liquid with an unreadable entry gets the entries
  // warning instead. As a liquid never gets past here, Save cannot close the dialog for one.
  if (forLiquid_) {
    prompt_.Warning(kNotForLiquids);
    return false;
  }
  const double temperature_K = ConvertUnit(temperatureUnit_, unt_degrees_K, temperature);
  const double pressure_bar_g = ConvertGaugePressureUnit(pressureUnit_, unt_Bar_G, pressure, 0.0);
  double density = 0.0;
  // On a refusal the temperature is blamed first: -300 °C is -26.85 K, so its field is flashed.
  // With 20 °C, which is 293.15 K, and -2 bar gauge the temperature is above zero, so the pressure
  // field is flashed.
  if (!CalcSpecificGravityDensity(sg, temperature_K, pressure_bar_g, density)) {
    // A temperature at or below absolute zero (or a pressure at or below a
    // vacuum) holds no gas.
    TRightEdit& refused = temperature_K > 0.0 ? *pressureEdit_ : *temperatureEdit_;
    ShowNumericEntryNotValid(refused, kFlashColour, 0, 0, 0, refused.height(), prompt_);
    return false;
  }
  densityEdit_->setText(GravityText(FormatValue(6, ConvertUnit(unt_kg_m3, densityUnit_, density))));
  return true;
}

void TFormSpecificGravity::BitBtnCalcDensityClick() { CalculateDensity(); }

// Save hands back the density of the entries shown, so it calculates first:
// a saved state never comes back without its density.
void TFormSpecificGravity::CloseWindowBitBtnClick() {
  if (!CalculateDensity()) return;
  // The flag is set only after the calculation succeeded; until then the dialog stays open for the
  // entries to be corrected.
  SpecificGravitySaveChosen = true;
  accept();
}

void TFormSpecificGravity::RevertToOriginalBitBtnClick() {
  SpecificGravitySaveChosen = false;
  reject();
}

}  // namespace corvane
