// A change of display unit never changes what a dialog stores: every unit
// list of the component and control valve dialogs that shows stored values,
// stepped through each of its units and back with the arrow keys, or picked
// entry by entry with the mouse, leaves the stored values as they were, and
// a point typed into the loss curve after the steps is stored in the units
// the grid's titles name.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "component_form_fixture.h"
#include "engineering/number_format.h"
#include "itemdialogs/core/component_curve_grid.h"
#include "itemdialogs/flow_control_form.h"

namespace corvane::testing {
namespace {

enum class TRoute { Keys, Mouse };

const char* RouteName(TRoute route) { return route == TRoute::Keys ? "Keys" : "Mouse"; }

// Opens the list with a click and clicks the entry in the list that drops
// down.
void PickWithMouse(QComboBox& box, int entry) {
  QTest::mouseClick(&box, Qt::LeftButton);
  LetEventsThrough();
  QAbstractItemView* view = box.view();
  ASSERT_TRUE(view->isVisible()) << box.objectName().toStdString();
  const QModelIndex index = view->model()->index(entry, 0);
  view->scrollTo(index);
  const QPoint point = view->visualRect(index).center();
  // The pointer crosses the list to the entry, as a hand moves it.
  QTest::mouseMove(view->viewport(), QPoint(point.x(), 1));
  QTest::mouseMove(view->viewport(), QPoint(point.x(), view->viewport()->height() - 2));
  QTest::mouseMove(view->viewport(), point);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
  LetEventsThrough();
  ASSERT_EQ(box.currentIndex(), entry) << box.objectName().toStdString();
}

// Every unit of the list is shown, one step at a time, and the list ends on
// the unit it started on: with the keys down to the last entry, up to the
// first and down again; with the mouse each entry after it in turn.
void StepEveryUnitAndBack(QComboBox& box, TRoute route) {
  const int start = box.currentIndex();
  const int count = box.count();
  ASSERT_GE(start, 0);
  ASSERT_TRUE(box.isVisible() && box.isEnabled()) << box.objectName().toStdString();
  if (route == TRoute::Mouse) {
    for (int step = 1; step <= count; ++step) PickWithMouse(box, (start + step) % count);
    return;
  }
  box.setFocus();
  const auto press = [&box](Qt::Key key) {
    const int before = box.currentIndex();
    QTest::keyClick(&box, key);
    LetEventsThrough();
    ASSERT_NE(box.currentIndex(), before) << box.objectName().toStdString();
  };
  while (box.currentIndex() < count - 1) press(Qt::Key_Down);
  while (box.currentIndex() > 0) press(Qt::Key_Up);
  while (box.currentIndex() < start) press(Qt::Key_Down);
}

void ExpectSameValues(const std::vector<double>& stepped, const std::vector<double>& reference) {
  ASSERT_EQ(stepped.size(), reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i)
    EXPECT_NEAR(stepped[i], reference[i], std::abs(reference[i]) * 1e-12) << "value " << i;
}

constexpr double kWater = 998;

double HeldToFluidHead(const TComponentPressure& c, double loss) {
  return ConvertGaugePressureUnit(c.SetPressureLoss_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid, unt_m_hd_fluid, loss,
                                  kWater);
}

// A curve of 4 points entered in l/min and bar g: 0, 100, 200 and 300 l/min.
void GiveCurve(TComponentPressure& c) {
  c.CurvePoints.FlowDisplayUnit = unt_L_min;
  c.CurvePoints.UseMassFlow = false;
  c.CurvePoints.LossDisplayUnit = unt_Bar_G;
  c.SetPressureLoss_Stored_mH2O = true;
  c.ClearComponentPressureCurve();
  const double points[4][2] = {{0, 0}, {100, 0.2345678}, {200, 0.9123456}, {300, 2.0123456}};
  for (const auto& p : points)
    c.AddCurvePointFlowm3s(ConvertCurveFlow(unt_L_min, unt_m3_sec, p[0], kWater),
                           ConvertGaugePressureUnit(unt_Bar_G, unt_m_H2O, p[1], kWater), kWater);
}

std::vector<double> CurveValues(const TComponentPressure& c) {
  std::vector<double> values;
  for (int i = 0; i < c.CurvePoints.PointsCount; ++i) {
    const TComponentPressureCurvePoint& p = c.CurvePoints.Points[static_cast<std::size_t>(i)];
    values.insert(values.end(), {p.Flow_m3s, p.Flow_kgs, HeldToFluidHead(c, p.Loss_mHd)});
  }
  return values;
}

// An orifice plate of 41.2345678 mm in the 100 mm pipe, shown in mm.
void GiveOrifice(TComponentPressure& c, TOrificeType type) {
  c.PressureType = TPressureType::ComponentPressureOrifice;
  c.Orifice.OrificeType = type;
  c.Orifice.D0_DisplayUnit = unt_mm;
  c.Orifice.D0_m = 0.0412345678;
  c.Orifice.r0_m = 0.00234567891;
  c.Orifice.BevelWidth_m = 0.00123456789;
  c.Orifice.BevelAngleDegrees = 45;
  c.Orifice.Thickness_m = 0.0123456789;
}

std::vector<double> OrificeValues(const TComponentPressure& c) {
  return {c.Orifice.D0_m, c.Orifice.r0_m, c.Orifice.BevelWidth_m, c.Orifice.Thickness_m};
}

// The unit list of one field or grid of the component dialog.
struct TComponentBoxCase {
  const char* Name;
  const char* Box;
  bool Gas;
  TPressureType Type;
  // The component as stored on the pipe.
  std::function<void(TComponentPressure&)> Given;
  // Brings the list into sight (a calculator opened, values typed).
  std::function<void(QDialog&)> Reach;
  // Ends the dialog; gives the values worked out inside it, if any.
  std::function<std::vector<double>(QDialog&, const TComponentPressureForm&)> Finish;
  // The stored values that count, as the pipe holds them afterwards.
  std::function<std::vector<double>(const TComponentPressure&)> Stored;
};

void PrintTo(const std::tuple<TComponentBoxCase, TRoute>& c, std::ostream* os) {
  *os << std::get<0>(c).Name << RouteName(std::get<1>(c));
}

std::vector<double> ClickOK(QDialog& d, const TComponentPressureForm&) {
  QTest::mouseClick(Child<QPushButton>(d, "ButtonOK"), Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  return {};
}

// The coefficient Calculate works out, as the dialog holds it after OK.
std::vector<double> CalculateThenOK(QDialog& d, const TComponentPressureForm& form) {
  QTest::mouseClick(Child<QPushButton>(d, "ButtonCalc"), Qt::LeftButton);
  ClickOK(d, form);
  return {form.SavedCopy().Cv};
}

// The sizing calculator's three fields as they show, and the diameter it
// works out, as the dialog holds it.
std::vector<double> SizeOrifice(QDialog& d, const TComponentPressureForm& form) {
  std::vector<double> sized;
  for (const char* field :
       {"RightEditOrificeInletPressure", "RightEditOrificePressureLoss", "RightEditOrificeHelperFlowRate"})
    sized.push_back(std::stod(TextOf(d, field)));
  QTest::mouseClick(Child<QPushButton>(d, "BitBtnSizeOrifice"), Qt::LeftButton);
  EXPECT_NE(Child<QLabel>(d, "LabelOrificeDiameter")->text(), "Orifice Diam = To be Calculated");
  sized.push_back(form.WorkingCopy().Orifice.D0_m);
  QTest::mouseClick(Child<QPushButton>(d, "BitBtnSizeCancel"), Qt::LeftButton);
  QTest::mouseClick(Child<QPushButton>(d, "ButtonCancel"), Qt::LeftButton);
  return sized;
}

// The sizing calculator opened on a gas, its three fields typed in the
// network's units (kPa g, mm of water and its gas flow unit) to the last
// decimal they take.
void OpenSizing(QDialog& d) {
  QTest::mouseClick(Child<QPushButton>(d, "BitBtnCalcOrifice"), Qt::LeftButton);
  EXPECT_EQ(Child<QComboBox>(d, "ComboBoxOrificeInletPressureUnits")->currentText(), "kPa g");
  TypeKeysInto(d, "RightEditOrificeInletPressure", "512.345678");
  TypeKeysInto(d, "RightEditOrificePressureLoss", "5098.765432");
  TypeKeysInto(d, "RightEditOrificeHelperFlowRate", "300.123456");
}

void OpenCvCalculator(QDialog& d) { QTest::mouseClick(Child<QPushButton>(d, "BitBtnCalcCv"), Qt::LeftButton); }

void Nothing(QDialog&) {}

std::vector<double> NoValues(const TComponentPressure&) { return {}; }

class ComponentUnitBoxSteps : public ComponentFormTest,
                              public ::testing::WithParamInterface<std::tuple<TComponentBoxCase, TRoute>> {
 protected:
  // Opens the dialog on the given component and ends it the case's way, the
  // list stepped through its units and back in between or not.
  // The values worked out inside the dialog, then the stored values, which
  // are those given.
  std::vector<double> Run(bool step) {
    const auto& [c, route] = GetParam();
    TComponentPressure& component = Give(single_, c.Type, 95);
    component.Clear();
    component.PressureType = c.Type;
    c.Given(component);
    const std::vector<double> given = c.Stored(component);
    std::vector<double> values;
    Open(single_, [&](QDialog& d) {
      QApplication::setActiveWindow(&d);
      c.Reach(d);
      if (step) StepEveryUnitAndBack(*Child<QComboBox>(d, c.Box), route);
      values = c.Finish(d, form_);
    });
    ExpectSameValues(c.Stored(Component(single_)), given);
    return values;
  }
};

TEST_P(ComponentUnitBoxSteps, EveryUnitAndBackLeavesTheStoredValues) {
  const TComponentBoxCase& c = std::get<0>(GetParam());
  if (c.Gas) network_.ZoneFluid(1) = NaturalGas();
  network_.ConfigOptions.UnitOfPressure = unt_kPa_G;
  network_.ConfigOptions.UnitOfPressureLoss = unt_mm_H2O;
  prompt_.AnswerEverything = true;
  const std::vector<double> reference = Run(false);
  ExpectSameValues(Run(true), reference);
}

const TComponentBoxCase kComponentBoxes[] = {
    {"CurveFlow", "ComboBoxComponentPressureFlowUnits", false, TPressureType::ComponentPressureCurve, GiveCurve,
     Nothing, ClickOK, CurveValues},
    {"CurveLoss", "ComboBoxComponentPressureLossUnits", false, TPressureType::ComponentPressureCurve, GiveCurve,
     Nothing, ClickOK, CurveValues},
    // A curve entered against mass flow holds its flows in kg/s.
    {"CurveFlowOfMass", "ComboBoxComponentPressureFlowUnits", false, TPressureType::ComponentPressureCurve,
     [](TComponentPressure& c) {
       GiveCurve(c);
       c.CurvePoints.UseMassFlow = true;
       c.CurvePoints.FlowDisplayUnit = unt_kg_hour;
     },
     Nothing, ClickOK, CurveValues},
    {"FixedLoss", "ComboBoxFixedLossUnits", false, TPressureType::ComponentPressureFixed,
     [](TComponentPressure& c) {
       c.CurvePoints.LossDisplayUnit = unt_Psi_G;
       c.SetPressureLoss_Stored_mH2O = true;
       c.FixedPressureLoss_mHd = ConvertGaugePressureUnit(unt_Psi_G, unt_m_H2O, 7.25, kWater);
     },
     Nothing, ClickOK,
     [](const TComponentPressure& c) { return std::vector<double>{HeldToFluidHead(c, c.FixedPressureLoss_mHd)}; }},
    {"CvCalculatorFlow", "ComboBoxFlowRateUnits", false, TPressureType::ComponentPressureCv,
     [](TComponentPressure& c) { c.Cv = 5; }, OpenCvCalculator, CalculateThenOK, NoValues},
    {"CvCalculatorLoss", "ComboBoxLossUnits", false, TPressureType::ComponentPressureCv,
     [](TComponentPressure& c) { c.Cv = 5; }, OpenCvCalculator, CalculateThenOK, NoValues},
    {"OrificeDiameter", "ComboBoxOrificeDiamUnits", false, TPressureType::ComponentPressureOrifice,
     [](TComponentPressure& c) { GiveOrifice(c, TOrificeType::OrificeSharpEdged); }, Nothing, ClickOK, OrificeValues},
    {"OrificeRadius", "ComboBoxRadiusUnits", false, TPressureType::ComponentPressureOrifice,
     [](TComponentPressure& c) { GiveOrifice(c, TOrificeType::OrificeRoundEdged); }, Nothing, ClickOK, OrificeValues},
    {"OrificeBevel", "ComboBoxBevelWidthUnits", false, TPressureType::ComponentPressureOrifice,
     [](TComponentPressure& c) { GiveOrifice(c, TOrificeType::OrificeBevelEdged); }, Nothing, ClickOK, OrificeValues},
    {"OrificeThickness", "ComboBoxThicknessUnits", false, TPressureType::ComponentPressureOrifice,
     [](TComponentPressure& c) { GiveOrifice(c, TOrificeType::OrificeThickEdged); }, Nothing, ClickOK, OrificeValues},
    {"AutoSizeFlow", "ComboBoxAutoFlowRateUnits", false, TPressureType::ComponentPressureOrifice,
     [](TComponentPressure& c) {
       GiveOrifice(c, TOrificeType::OrificeSharpEdged);
       c.Orifice.AutoSize = true;
       c.Orifice.AutoFlowType = TFlowType::MassFlow;
       c.Orifice.AutoFlowUnit = unt_kg_sec;
       c.Orifice.AutoFlow_kgs = 2.3456789;
     },
     Nothing, ClickOK, [](const TComponentPressure& c) { return std::vector<double>{c.Orifice.AutoFlow_kgs}; }},
    {"AutoSizeFlowOfGas", "ComboBoxAutoFlowRateUnits", true, TPressureType::ComponentPressureOrifice,
     [](TComponentPressure& c) {
       GiveOrifice(c, TOrificeType::OrificeSharpEdged);
       c.Orifice.AutoSize = true;
       c.Orifice.AutoFlowType = TFlowType::MassFlow;
       c.Orifice.AutoFlowUnit = unt_kg_sec;
       c.Orifice.AutoFlow_kgs = 0.023456789;
     },
     Nothing, ClickOK, [](const TComponentPressure& c) { return std::vector<double>{c.Orifice.AutoFlow_kgs}; }},
    {"SizingInletPressure", "ComboBoxOrificeInletPressureUnits", true, TPressureType::ComponentPressureOrifice,
     [](TComponentPressure& c) { GiveOrifice(c, TOrificeType::OrificeSharpEdged); }, OpenSizing, SizeOrifice, NoValues},
    {"SizingPressureLoss", "ComboBoxOrificePressureLossUnits", true, TPressureType::ComponentPressureOrifice,
     [](TComponentPressure& c) { GiveOrifice(c, TOrificeType::OrificeSharpEdged); }, OpenSizing, SizeOrifice, NoValues},
    {"SizingFlow", "ComboBoxOrificeFlowRateUnits", true, TPressureType::ComponentPressureOrifice,
     [](TComponentPressure& c) { GiveOrifice(c, TOrificeType::OrificeSharpEdged); }, OpenSizing, SizeOrifice, NoValues},
};

INSTANTIATE_TEST_SUITE_P(Lists, ComponentUnitBoxSteps,
                         ::testing::Combine(::testing::ValuesIn(kComponentBoxes),
                                            ::testing::Values(TRoute::Keys, TRoute::Mouse)),
                         [](const ::testing::TestParamInfo<std::tuple<TComponentBoxCase, TRoute>>& info) {
                           return std::string(std::get<0>(info.param).Name) + RouteName(std::get<1>(info.param));
                         });

// After the steps the list is left on another unit and a fifth point typed
// under the titles, twice the fourth as shown: the four points stored are
// those given, and the fifth is read in the units the titles name.
struct TTypedPointCase {
  const char* Name;
  const char* Box;
  int Entry;
};

void PrintTo(const TTypedPointCase& c, std::ostream* os) { *os << c.Name; }

class CurvePointTypedAfterSteps : public ComponentFormTest, public ::testing::WithParamInterface<TTypedPointCase> {};

TEST_P(CurvePointTypedAfterSteps, IsStoredInTheUnitsTheTitlesName) {
  const TTypedPointCase& c = GetParam();
  TComponentPressure& component = Give(single_, TPressureType::ComponentPressureCurve, 30);
  GiveCurve(component);
  const std::vector<double> given = CurveValues(component);
  std::array<std::string, 2> titles;
  double typed[2] = {0, 0};
  EXPECT_TRUE(Open(single_, [&](QDialog& d) {
    QApplication::setActiveWindow(&d);
    StepEveryUnitAndBack(*Child<QComboBox>(d, c.Box), TRoute::Keys);
    PickWithKeys(d, c.Box, c.Entry);
    titles = Titles(d);
    auto* grid = Child<QTableWidget>(d, "StringGridPressureCurve");
    // The second point, 100 l/min and 0.2345678 bar, shows as given (100
    // l/min as 26.4172 US gpm, not as the text read back at every unit).
    EXPECT_EQ(grid->item(1, 0)->text().toStdString(),
              FormatValue(4, ConvertCurveFlow(unt_L_min, UnitNamed(titles[0]), 100, kWater)));
    EXPECT_EQ(grid->item(1, 1)->text().toStdString(),
              FormatValue(3, ConvertGaugePressureUnit(unt_Bar_G, UnitNamed(titles[1]), 0.2345678, kWater)));
    for (int col = 0; col < 2; ++col) {
      bool read = false;
      typed[col] = 2 * grid->item(3, col)->text().toDouble(&read);
      ASSERT_TRUE(read);
      TypeCell(*grid, 4, col, FormatValue(4, typed[col]));
      typed[col] = std::stod(FormatValue(4, typed[col]));
    }
    QTest::mouseClick(Child<QPushButton>(d, "ButtonOK"), Qt::LeftButton);
  }));
  const TComponentPressure& stored = Component(single_);
  ASSERT_EQ(stored.CurvePoints.PointsCount, 5);
  std::vector<double> four = CurveValues(stored);
  four.resize(given.size());
  ExpectSameValues(four, given);
  const TComponentPressureCurvePoint& fifth = stored.CurvePoints.Points[4];
  const double flow_m3s = ConvertCurveFlow(UnitNamed(titles[0]), unt_m3_sec, typed[0], kWater);
  const double loss_m = ConvertGaugePressureUnit(UnitNamed(titles[1]), unt_m_hd_fluid, typed[1], kWater);
  EXPECT_NEAR(fifth.Flow_m3s, flow_m3s, flow_m3s * 1e-12);
  EXPECT_NEAR(HeldToFluidHead(stored, fifth.Loss_mHd), loss_m, loss_m * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Units, CurvePointTypedAfterSteps,
    ::testing::Values(TTypedPointCase{"FlowInCubicFeetPerSecond", "ComboBoxComponentPressureFlowUnits", 6},
                      TTypedPointCase{"FlowInUsGallons", "ComboBoxComponentPressureFlowUnits", 13},
                      TTypedPointCase{"FlowInKilogramsPerHour", "ComboBoxComponentPressureFlowUnits", 16},
                      TTypedPointCase{"FlowInPoundsPerHour", "ComboBoxComponentPressureFlowUnits", 19},
                      TTypedPointCase{"LossInFeetOfFluid", "ComboBoxComponentPressureLossUnits", 1},
                      TTypedPointCase{"LossInPsi", "ComboBoxComponentPressureLossUnits", 5},
                      TTypedPointCase{"LossInInchesOfWater", "ComboBoxComponentPressureLossUnits", 10}),
    [](const ::testing::TestParamInfo<TTypedPointCase>& info) { return std::string(info.param.Name); });

// The control valve dialog's set flow, on a liquid and on a gas (whose list
// holds the standard gas flows too).
class ControlValveUnitBoxSteps : public ::testing::TestWithParam<std::tuple<bool, TRoute>> {
 protected:
  ControlValveUnitBoxSteps() {
    TNetworkBuilder b(network_);
    const int joint = b.Joint(100, 0);
    pipe_ = b.Pipe(b.Tank(0, 0, 1), joint, 10, 0.1);
    b.Pipe(joint, b.EndPressure(200, 0), 10, 0.1);
    network_.ConfigOptions.Atmosphere_bar_a = 1.01325;
    network_.ZoneFluid(1).density_kgs_m3 = kWater;
    prompt_.AnswerEverything = true;
  }

  std::vector<double> Run(bool step) {
    TPipe& pipe = network_.GetPipe(pipe_);
    pipe.FlowControlCount = 1;
    pipe.FlowControlPositionPercentageAlongPipe = 70;
    TFlowControl& valve = pipe.FlowControl;
    valve.ControlType = TControlType::FCV;
    valve.FlowControlDisplayUnit = unt_kg_sec;
    valve.FlowControlFlowType = TFlowType::MassFlow;
    valve.FlowControl_kgs = std::get<0>(GetParam()) ? 0.0123456789 : 1.23456789;
    valve.SetEquivalentFlowAndMassFlowRate(network_.ZoneFluid(1), network_.ConfigOptions.Atmosphere_bar_a,
                                           network_.ConfigOptions.GasFlowTemperaturePressureModel);
    form_.ModalLoop = [&](QDialog& d) {
      QApplication::setActiveWindow(&d);
      if (step) StepEveryUnitAndBack(*Child<QComboBox>(d, "ComboBoxFlowControlUnits"), std::get<1>(GetParam()));
      QTest::mouseClick(Child<QPushButton>(d, "ButtonOK"), Qt::LeftButton);
    };
    const std::optional<TControlValveEdit> edit = form_.OpenForm(network_, pipe, pipe_, network_.ConfigOptions, false);
    EXPECT_TRUE(edit.has_value());
    if (!edit) return {};
    return {edit->Valve.FlowControl_kgs, edit->Valve.FlowControl_m3s, edit->Valve.FlowControl_SCMH};
  }

  TScriptedPrompt prompt_;
  TFlowControlForm form_{prompt_};
  TNetwork network_;
  int pipe_ = 0;
};

TEST_P(ControlValveUnitBoxSteps, EveryUnitAndBackLeavesTheSetFlow) {
  if (std::get<0>(GetParam())) network_.ZoneFluid(1) = NaturalGas();
  const std::vector<double> reference = Run(false);
  ASSERT_FALSE(reference.empty());
  ExpectSameValues(Run(true), reference);
}

INSTANTIATE_TEST_SUITE_P(Zones, ControlValveUnitBoxSteps,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(TRoute::Keys, TRoute::Mouse)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, TRoute>>& info) {
                           return std::string(std::get<0>(info.param) ? "Gas" : "Liquid") +
                                  RouteName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace corvane::testing
