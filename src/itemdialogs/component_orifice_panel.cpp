// The orifice panel of the component dialog, the orifice results of a solve
// and the orifice sizing calculator.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "engineering/gas_flow.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "itemdialogs/component_pressure_form.h"
#include "itemdialogs/core/flow_unit_lists.h"
#include "items/orifice.h"
#include "widgets/right_edit.h"
#include "widgets/text_grid_table.h"

namespace corvane {

namespace {

// The two arrays run in parallel: the index of a list entry is the index of its unit, so they must
// be changed together.
constexpr TUnit kLengthUnits[] = {unt_m, unt_mm, unt_ft, unt_inch};
const std::vector<std::string> kLengthEntries = {"metres", "millimetres", "feet", "inches"};

// Gives the list entry of a unit, for example 2 for unt_ft. A unit the list does not offer falls
// back to entry 0, metres.
int LengthEntry(TUnit unit) {
  for (int i = 0; i < 4; ++i)
    if (kLengthUnits[i] == unit) return i;
  return 0;
}

}  // namespace

void TComponentPressureForm::BuildOrificePanel() {
  QWidget* panel = typePanels_[6];
  listOrificeType_ = MakeList(panel, "ComboBoxOrificeType", 10, 30, 120);
  // The entries stand in the order of TOrificeType, since the list's index is cast to the type and
  // back without a lookup.
  SetListEntries(*listOrificeType_, {"Sharp-Edged", "Round-Edged", "Bevel-Edged", "Thick-Edged"});
  labelDiam_ = MakeLabel(panel, "LabelOrificeDiam", "d0 = ", 140, 34, 34);
  editDiam_ = MakeEdit(panel, "RightEditOrificeDiam", 176, 30, 80);
  listDiamUnits_ = MakeList(panel, "ComboBoxOrificeDiamUnits", 260, 30, 110);
  SetListEntries(*listDiamUnits_, kLengthEntries);
  buttonCalcOrifice_ = MakeButton(panel, "BitBtnCalcOrifice", "...", 372, 29, 24, 25);
  buttonCalcOrifice_->setToolTip("Calculate Orifice Size");

  // The three edge panels share the same rectangle. At most one is visible, picked by the orifice
  // type; a sharp edge shows none and leaves the space blank.
  const auto subPanel = [&](const char* name) {
    auto* sub = new QWidget(panel);
    sub->setObjectName(name);
    sub->setGeometry(0, 58, 400, 50);
    return sub;
  };
  panelRound_ = subPanel("PanelRoundEdged");
  MakeLabel(panelRound_, "", "Rounding Radius", 10, 4);
  MakeLabel(panelRound_, "", "r = ", 140, 4);
  editRadius_ = MakeEdit(panelRound_, "RightEditRadius", 176, 0, 80);
  listRadiusUnits_ = MakeList(panelRound_, "ComboBoxRadiusUnits", 260, 0, 110);
  panelBevel_ = subPanel("PanelBevelEdged");
  MakeLabel(panelBevel_, "", "Bevel Thickness", 10, 4);
  MakeLabel(panelBevel_, "", "t = ", 140, 4);
  editBevelWidth_ = MakeEdit(panelBevel_, "RightEditBevelWidth", 176, 0, 80);
  listBevelWidthUnits_ = MakeList(panelBevel_, "ComboBoxBevelWidthUnits", 260, 0, 110);
  MakeLabel(panelBevel_, "", "Bevel Angle", 10, 28);
  MakeLabel(panelBevel_, "", "Ψ = ", 140, 28);
  editBevelAngle_ = MakeEdit(panelBevel_, "RightEditBevelAngle", 176, 24, 80);
  MakeLabel(panelBevel_, "", "degrees", 262, 28);
  panelThick_ = subPanel("PanelThickEdged");
  MakeLabel(panelThick_, "", "Thickness", 10, 4);
  MakeLabel(panelThick_, "", "t = ", 140, 4);
  editThickness_ = MakeEdit(panelThick_, "RightEditThickness", 176, 0, 80);
  listThicknessUnits_ = MakeList(panelThick_, "ComboBoxThicknessUnits", 260, 0, 110);
  for (QComboBox* list : {listRadiusUnits_, listBevelWidthUnits_, listThicknessUnits_})
    SetListEntries(*list, kLengthEntries);

  groupImage_ = new QGroupBox(panel);
  groupImage_->setObjectName("GroupBoxOrificeImage");
  groupImage_->setGeometry(10, 108, 170, 110);
  imageOrifice_ = new QLabel(groupImage_);
  imageOrifice_->setObjectName("ImageOrifice");
  imageOrifice_->setGeometry(8, 8, 154, 94);
  labelD1_ = MakeLabel(panel, "LabelD1", "", 190, 130, 200);
  labelD2_ = MakeLabel(panel, "LabelD2", "", 190, 154, 200);

  checkAutoSize_ = new QCheckBox("Auto Size for Flow", panel);
  checkAutoSize_->setObjectName("CheckBoxAutoSizeFlowRate");
  checkAutoSize_->setGeometry(10, 226, 160, 22);
  editAutoFlow_ = MakeEdit(panel, "RightEditAutoFlowRate", 176, 226, 80);
  // This list stays empty until a pipe is opened, because its entries depend on whether the zone's
  // fluid is a gas.
  listAutoFlowUnits_ = MakeList(panel, "ComboBoxAutoFlowRateUnits", 260, 226, 110);
  labelAutoVolume_ = MakeLabel(panel, "LabelAutoVolumeFlowRate", "at density defined in fluid data.", 176, 252, 210);

  connect(listOrificeType_, &QComboBox::activated, this, &TComponentPressureForm::ComboBoxOrificeTypeChange);
  // The four length lists share one handler, which needs to know the list the user touched. The
  // lambda copies the pointer, as the loop variable is gone when the signal fires.
  for (QComboBox* list : {listDiamUnits_, listRadiusUnits_, listBevelWidthUnits_, listThicknessUnits_})
    connect(list, &QComboBox::activated, this, [this, list] { OrificeLengthUnitChange(*list); });
  connect(checkAutoSize_, &QCheckBox::clicked, this, &TComponentPressureForm::CheckBoxAutoSizeFlowRateClick);
  // textEdited reports typing only, so text set by shown_ does not come back as a new flow.
  connect(editAutoFlow_, &QLineEdit::textEdited, this, &TComponentPressureForm::RightEditAutoFlowRateChange);
  connect(listAutoFlowUnits_, &QComboBox::activated, this, &TComponentPressureForm::ComboBoxAutoFlowRateUnitsChange);
  connect(buttonCalcOrifice_, &QPushButton::clicked, this, &TComponentPressureForm::BitBtnCalcOrificeClick);
}

// Sits at x = 400, just past the normal form width, and takes 320 more; PrepareForm widens the
// dialog to 720 when it shows this panel. The table is a view of orificeResults_, and ShowGrid
// must be called after cells change.
void TComponentPressureForm::BuildOrificeResultsPanel() {
  panelResults_ = new QWidget(this);
  panelResults_->setObjectName("PanelOrificeResults");
  panelResults_->setGeometry(400, 0, 320, 480);
  MakeLabel(panelResults_, "LabelOrificeResults", "Orifice Calculation Results", 10, 10, 300);
  gridResults_ = new TTextGridTable(panelResults_);
  gridResults_->setObjectName("StringGridOrificeData");
  // Ten rows of 23 plus 4 make a height of 234, and the columns of 160 and 136 plus 4 make the
  // width of 300.
  gridResults_->setGeometry(10, 34, 300, 10 * 23 + 4);
  gridResults_->verticalHeader()->setDefaultSectionSize(23);
  gridResults_->setEnabled(false);
  orificeResults_.SetColWidth(0, 160);
  orificeResults_.SetColWidth(1, 136);
  gridResults_->ShowGrid(orificeResults_);
  auto* note = MakeLabel(panelResults_, "LabelOrificeResultsNote",
                         "Vc = velocity at the vena contracta\nVo = velocity at the orifice entry\n"
                         "Ko = loss coefficient of the orifice\nHo = Ko * (Vo * Vo) / 2g, based on the density at "
                         "the orifice entry",
                         10, 280, 300, 90);
  note->setWordWrap(true);
  panelResults_->hide();
}

// Fills the orifice fields from work_, so typed text must be read before this is called. shown_
// remembers each text it puts in; a field left alone keeps its held metres and does not pick up
// the rounding of its text.
void TComponentPressureForm::ShowOrifice() {
  TOrifice& o = work_.Orifice;
  const int lengthEntry = LengthEntry(o.D0_DisplayUnit);
  for (QComboBox* list : {listDiamUnits_, listRadiusUnits_, listBevelWidthUnits_, listThicknessUnits_})
    SelectListEntry(*list, lengthEntry);
  if (o.r0_m < 0) o.r0_m = 0;
  const TUnit unit = kLengthUnits[lengthEntry];
  shown_.Show(*editDiam_, ConvertUnitToStr(unt_m, unit, 4, o.D0_m));
  shown_.Show(*editRadius_, ConvertUnitToStr(unt_m, unit, 4, o.r0_m));
  shown_.Show(*editBevelWidth_, ConvertUnitToStr(unt_m, unit, 4, o.BevelWidth_m));
  shown_.Show(*editThickness_, ConvertUnitToStr(unt_m, unit, 4, o.Thickness_m));
  shown_.Show(*editBevelAngle_, FormatValue(0, o.BevelAngleDegrees));
  {
    const QSignalBlocker blocker(checkAutoSize_);
    checkAutoSize_->setChecked(o.AutoSize);
  }
  // Reads the check box rather than work_, so it has to follow the setChecked above.
  ArrangeAutoSize();
  SelectListEntry(*listOrificeType_, static_cast<int>(o.OrificeType));
  panelRound_->setVisible(o.OrificeType == TOrificeType::OrificeRoundEdged);
  panelBevel_->setVisible(o.OrificeType == TOrificeType::OrificeBevelEdged);
  panelThick_->setVisible(o.OrificeType == TOrificeType::OrificeThickEdged);
  UpdateOrificeImage();
  if (resultsMode_) FillOrificeResults();
  shown_.Show(*editAutoFlow_, o.getAutoFlowStringWithoutUnits(zoneFluid_, options_.Atmosphere_bar_a,
                                                              options_.GasFlowTemperaturePressureModel));
  editDiam_->SetKeyFilter(&prompt_, false, kOrificeBoreEntryDigits, kOrificeBoreEntryDecimals);
  editAutoFlow_->SetKeyFilter(&prompt_, false, kOrificeFlowEntryDigits, kOrificeFlowEntryDecimals);
  const int diameterDigits = GetUnitMaxPreDecimalDigits(options_.UnitOfDiameter);
  for (TRightEdit* edit : {editRadius_, editBevelWidth_, editThickness_})
    edit->SetKeyFilter(&prompt_, false, diameterDigits, 4);
  // Two digits and no decimals limit the angle to 0 to 99 whole degrees, matching the text without
  // decimals shown above.
  editBevelAngle_->SetKeyFilter(&prompt_, false, 2, 0);
}

// Outside results mode the diameter row and the auto flow row exclude each other: an auto sized
// orifice has no typed diameter. In results mode the diameter stays visible beside the flow, and
// the button for the sizing calculator is hidden. The density note appears only for a gas sized by
// volume flow, whose volume depends on its density.
void TComponentPressureForm::ArrangeAutoSize() {
  const bool autoSize = checkAutoSize_->isChecked();
  const bool gasVolume = zoneFluid_.FluidIsGas && work_.Orifice.AutoFlowType == TFlowType::VolumeFlow;
  if (resultsMode_) {
    checkAutoSize_->move(autoSize ? 40 : 10, 77 + 130);
    buttonCalcOrifice_->hide();
    labelDiam_->show();
    editDiam_->show();
    listDiamUnits_->show();
    editAutoFlow_->setVisible(autoSize);
    listAutoFlowUnits_->setVisible(autoSize);
    labelAutoVolume_->setVisible(autoSize && gasVolume);
    return;
  }
  checkAutoSize_->move(10, autoSize ? 226 : 250);
  buttonCalcOrifice_->setVisible(!autoSize);
  labelDiam_->setVisible(!autoSize);
  editDiam_->setVisible(!autoSize);
  listDiamUnits_->setVisible(!autoSize);
  editAutoFlow_->setVisible(autoSize);
  listAutoFlowUnits_->setVisible(autoSize);
  labelAutoVolume_->setVisible(autoSize && gasVolume);
}

void TComponentPressureForm::UpdateOrificeImage() {
  // The default pipe is looked up as id 0, whatever number below 1 it was opened with.
  const TOrificeEnd end = OrificeEndOfPipe(*network_, isDefaultPipe_ ? 0 : pipeId_);
  orificePicture_ = corvane::OrificePictureName(work_.Orifice, end);
  const QPixmap picture = OrificePicture(orificePicture_);
  imageOrifice_->setPixmap(picture.scaled(imageOrifice_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  labelD1_->setText(ToQ(OrificeD1Label(work_.Orifice)));
  labelD2_->setText(ToQ(OrificeD2Label(work_.Orifice, end)));
}

// As UpdateComponentPressureFromFormFields: a field still showing the
// working copy's value leaves it as held.
void TComponentPressureForm::UpdateComponentOrificeDataFromFormFields(TComponentPressure& c) {
  TOrifice& o = c.Orifice;
  // With nothing selected the index is -1, which would cast to no type, so it is raised to 0.
  o.OrificeType = static_cast<TOrificeType>(std::max(0, listOrificeType_->currentIndex()));
  // Text that is no number counts as 0. The conversion goes from D0_DisplayUnit, so a change of
  // unit must read the fields before it sets the new one.
  const auto length = [&](const std::string& text) {
    bool valid = true;
    const double value = TextToReal(text, valid, true, false);
    return ConvertUnit(o.D0_DisplayUnit, unt_m, valid ? value : 0);
  };
  shown_.Read(*editDiam_, o.D0_m, length);
  shown_.Read(*editRadius_, o.r0_m, length);
  shown_.Read(*editBevelWidth_, o.BevelWidth_m, length);
  shown_.Read(*editThickness_, o.Thickness_m, length);
  shown_.Read(*editBevelAngle_, o.BevelAngleDegrees, [](const std::string& text) {
    bool valid = true;
    return TextToReal(text, valid, true, false);
  });
  o.AutoSize = checkAutoSize_->isChecked();
  // An untouched flow field is skipped. Otherwise the flow is stored only in the kind named by
  // AutoFlowType, and the call after this block brings the other two kinds in step with it.
  // Unreadable text zeroes all three, which OK then refuses for an auto sized orifice.
  if (!shown_.Shows(*editAutoFlow_)) {
    bool valid = true;
    const double flow = EditToReal(FromQ(editAutoFlow_->text()), valid, true, true);
    const auto convert = [&](TUnit to) {
      return ConvertFlowUnit(o.AutoFlowUnit, to, flow, ZoneDensity(), zoneFluid_.pressure_bar_g, zoneFluid_.degrees_K,
                             options_.Atmosphere_bar_a, options_.GasFlowTemperaturePressureModel);
    };
    if (!valid) {
      o.AutoFlow_m3s = o.AutoFlow_kgs = o.AutoFlow_SCMH = 0;
    } else if (o.AutoFlowType == TFlowType::MassFlow) {
      o.AutoFlow_kgs = convert(unt_kg_sec);
    } else if (o.AutoFlowType == TFlowType::GasFlow) {
      o.AutoFlow_SCMH = convert(unt_SCMH);
    } else {
      o.AutoFlow_m3s = convert(unt_m3_sec);
    }
  }
  o.SetAllAutoFlowVolumetricMassAndGasFlowsEquivalent(zoneFluid_, options_.Atmosphere_bar_a,
                                                      options_.GasFlowTemperaturePressureModel);
  if (o.AutoSize) {
    // An auto sized orifice holds no diameter of its own here; OK lets a D0_m of 0 pass when
    // AutoSize is set.
    o.D0_m = 0;
    // The hidden diameter field keeps the diameter it showed, which is no
    // longer the one held: unchecked again, it is read from its text.
    shown_.Forget(*editDiam_);
  }
}

void TComponentPressureForm::ComboBoxOrificeTypeChange() {
  work_.Orifice.OrificeType = static_cast<TOrificeType>(listOrificeType_->currentIndex());
  panelRound_->setVisible(work_.Orifice.OrificeType == TOrificeType::OrificeRoundEdged);
  panelBevel_->setVisible(work_.Orifice.OrificeType == TOrificeType::OrificeBevelEdged);
  panelThick_->setVisible(work_.Orifice.OrificeType == TOrificeType::OrificeThickEdged);
  UpdateOrificeImage();
  // A change of edge type goes back to the default symbol and drops one picked with the spin box.
  work_.ImageIndex = work_.GetDefaultImageIndex();
  UpdateComponentPressureImageSymbol();
}

// The fields are read in the old unit first, then shown in the new one, so the size itself stays:
// 25 typed in millimetres is held as 0.025 m and reads 0.025 after a switch to metres.
void TComponentPressureForm::OrificeLengthUnitChange(QComboBox& list) {
  UpdateComponentOrificeDataFromFormFields(work_);
  TOrifice& o = work_.Orifice;
  o.D0_DisplayUnit = kLengthUnits[std::clamp(list.currentIndex(), 0, 3)];
  if (&list == listRadiusUnits_ && o.r0_m < 0) o.r0_m = 0;
  if (&list == listBevelWidthUnits_ && o.BevelWidth_m < 0) o.BevelWidth_m = 0;
  if (&list == listThicknessUnits_ && o.Thickness_m < 0) o.Thickness_m = 0;
  // Every length shows in the one display unit.
  ShowOrifice();
}

void TComponentPressureForm::CheckBoxAutoSizeFlowRateClick() {
  if (!resultsMode_) work_.Orifice.AutoSize = checkAutoSize_->isChecked();
  ArrangeAutoSize();
}

// Runs on each edit of the text and keeps the three held flows in step. The volume flow is worked
// out first because the mass and gas flows are derived from it. shown_ is not told of the new
// text, so a later read of the form takes the field again.
void TComponentPressureForm::RightEditAutoFlowRateChange() {
  TOrifice& o = work_.Orifice;
  bool valid = true;
  const double flow = EditToReal(FromQ(editAutoFlow_->text()), valid, true, true);
  if (!valid) {
    o.AutoFlow_m3s = o.AutoFlow_kgs = o.AutoFlow_SCMH = 0;
    return;
  }
  const auto convert = [&](TUnit from, TUnit to, double value) {
    return ConvertFlowUnit(from, to, value, ZoneDensity(), zoneFluid_.pressure_bar_g, zoneFluid_.degrees_K,
                           options_.Atmosphere_bar_a, options_.GasFlowTemperaturePressureModel);
  };
  o.AutoFlow_m3s = convert(o.AutoFlowUnit, unt_m3_sec, flow);
  o.AutoFlow_kgs = convert(unt_m3_sec, unt_kg_sec, o.AutoFlow_m3s);
  o.AutoFlow_SCMH = convert(unt_m3_sec, unt_SCMH, o.AutoFlow_m3s);
}

void TComponentPressureForm::ComboBoxAutoFlowRateUnitsChange() {
  TOrifice& o = work_.Orifice;
  const int entry = listAutoFlowUnits_->currentIndex();
  // The flow held in the kind of the unit left, in step in the other kinds
  // before the new unit's kind takes over.
  o.SetAllAutoFlowVolumetricMassAndGasFlowsEquivalent(zoneFluid_, options_.Atmosphere_bar_a,
                                                      options_.GasFlowTemperaturePressureModel);
  o.AutoFlowUnit = FlowUnitOfListEntry(entry);
  o.AutoFlowType = FlowTypeOfUnit(o.AutoFlowUnit);
  // The text is made from AutoFlow_m3s whatever the new unit's kind, which is why the volume flow
  // had to be in step first.
  shown_.Show(
      *editAutoFlow_,
      ConvertFlowUnitToStr(unt_m3_sec, o.AutoFlowUnit, 6, o.AutoFlow_m3s, ZoneDensity(), zoneFluid_.pressure_bar_g,
                           zoneFluid_.degrees_K, options_.Atmosphere_bar_a, options_.GasFlowTemperaturePressureModel));
  labelAutoVolume_->setVisible(zoneFluid_.FluidIsGas && entry < kFlowUnitListFirstMassEntry &&
                               checkAutoSize_->isChecked());
}

void TComponentPressureForm::FillOrificeResults() {
  TOrifice& o = work_.Orifice;
  const TConfigOptions& c = network_->ConfigOptions;
  orificeResults_.ClearCells();
  // The orifice sits at the pipe's end, so its inlet is the end node's pressure plus the loss: 2.0
  // bar g at the node and a loss of 0.5 bar give 2.5 bar g. The default pipe has no node and
  // starts from 0.
  o.EntryPressure_bar_g = (isDefaultPipe_ ? 0 : network_->GetPipeEndNodePressure_bar_g(pipeId_)) + o.Loss_bar;
  // The pressures are worked out in bar absolute: with an atmosphere of 1.0 bar the example gives
  // pin 3.5 and pout 3.0.
  const double pin =
      ConvertPressureUnit(unt_Bar_G, unt_Bar_A, o.EntryPressure_bar_g, c.Atmosphere_bar_a, ZoneDensity());
  const double pout = pin - o.Loss_bar;
  const double ratio = pin != 0 ? pout / pin : 0;
  const auto unitText = [](TUnit unit, double value_base, TUnit base) {
    return ConvertAndFormatUnit(base, unit, value_base) + " " + GetUnitDisplayName(unit);
  };
  const auto pressureText = [&](double bar_a) {
    return ConvertAndFormatPressure(unt_Bar_A, c.UnitOfPressure, bar_a, c.Atmosphere_bar_a, ZoneDensity()) + " " +
           GetUnitDisplayName(c.UnitOfPressure);
  };
  // The ten rows must match the loop below and the 2 by 10 orificeResults_. The loss is a
  // difference, so it is converted with an atmosphere of 0, where the inlet and outlet pressures
  // use the configured one.
  const std::pair<std::string, std::string> rows[] = {
      {"Ko", FormatValue(4, o.K0)},
      {"Inlet Density", unitText(c.UnitOfDensity, o.K0FluidDensity_kg_m3, unt_kg_m3)},
      {"Inlet Velocity (Vo)", unitText(c.UnitOfVelocity, o.V0_m_sec, unt_m_Sec)},
      {"Inlet Pressure", pressureText(pin)},
      {"Outlet Velocity (Vc)", unitText(c.UnitOfVelocity, o.V0_m_sec * o.Lambda, unt_m_Sec)},
      {"Outlet Pressure", pressureText(pout)},
      {"Diameter Ratio: d0/d1", FormatValue(2, o.B)},
      {"Jet Velocity Ratio: Vc/Vo", FormatValue(2, o.Lambda)},
      {"Pressure Ratio: In/Out", FormatValue(2, ratio)},
      {"Pressure Loss", ConvertAndFormatPressure(unt_Bar_G, c.UnitOfPressureLoss, o.Loss_bar, 0, ZoneDensity()) + " " +
                            GetUnitDisplayNameNoSuffix(c.UnitOfPressureLoss)},
  };
  for (int row = 0; row < 10; ++row) {
    orificeResults_.SetCell(0, row, rows[row].first);
    orificeResults_.SetCell(1, row, rows[row].second);
  }
  // Row 4 is the outlet velocity, V0 times Lambda. With no flow it would read as 0, so both of its
  // cells are replaced, the first by the message.
  if (o.V0_m_sec == 0) {
    orificeResults_.SetCell(0, 4, "Vc = undefined. Vo is zero.");
    orificeResults_.SetCell(1, 4, "");
  }
  gridResults_->ShowGrid(orificeResults_);
}

}  // namespace corvane
