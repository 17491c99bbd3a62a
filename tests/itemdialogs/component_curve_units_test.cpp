// The loss curve grid's titles name the units its cells are read in: the
// flow and loss units of the lists beside it, whatever the network's units,
// on every route that shows or changes them. Points are typed as a person
// types them, under the titles, and stored in the units the titles name.

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <ostream>

#include "component_form_fixture.h"
#include "engineering/unit_display.h"
#include "support/person_input.h"
#include "support/temp_folder.h"

namespace corvane::testing {
namespace {

// The units chosen in the two lists, flow first and loss second, the same order as Titles gives
// them.
std::array<std::string, 2> Boxes(QDialog& d) {
  return {Child<QComboBox>(d, "ComboBoxComponentPressureFlowUnits")->currentText().toStdString(),
          Child<QComboBox>(d, "ComboBoxComponentPressureLossUnits")->currentText().toStdString()};
}

// The titles and the lists name the same unit in different words, such as "US gpm" and "gpm,US",
// so a case states both texts.
struct TCurveUnitsCase {
  const char* Name;
  TUnit NetworkFlow;
  TUnit NetworkLoss;
  bool NewComponent;  // else the pipe carries a curve component in the units below
  TUnit ComponentFlow;
  TUnit ComponentLoss;
  const char* FlowTitle;
  const char* LossTitle;
  const char* FlowBox;
  const char* LossBox;
};

// GoogleTest finds this by its name and parameter type; without it a failing case would be printed
// as raw bytes.
void PrintTo(const TCurveUnitsCase& c, std::ostream* os) { *os << c.Name; }

// The fixture is already a GoogleTest test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ComponentCurveUnitsTest : public ComponentFormTest, public ::testing::WithParamInterface<TCurveUnitsCase> {};

TEST_P(ComponentCurveUnitsTest, APointTypedUnderTheTitlesIsStoredInTheirUnits) {
  const TCurveUnitsCase& c = GetParam();
  network_.ConfigOptions.UnitOfFlow = c.NetworkFlow;
  network_.ConfigOptions.UnitOfPressureLoss = c.NetworkLoss;
  // Only an existing component gets units of its own here. For a new one the ComponentFlow and
  // ComponentLoss of the case are not used.
  if (!c.NewComponent) {
    TComponentPressure& component = Give(single_, TPressureType::ComponentPressureCurve, 30);
    component.CurvePoints.FlowDisplayUnit = c.ComponentFlow;
    component.CurvePoints.LossDisplayUnit = c.ComponentLoss;
    // The flag tells what the stored losses are metres of: water when the unit is a pressure such
    // as psi.g, the fluid itself when it is a head of fluid. It has to agree with LossDisplayUnit,
    // so it is derived from it.
    component.SetPressureLoss_Stored_mH2O = !IsFluidHeadUnit(c.ComponentLoss);
  }
  std::array<std::string, 2> titles;
  EXPECT_TRUE(Open(single_, [&](QDialog& d) {
    // Keys only reach a focused control in the active window, so the dialog is made active before
    // anything is typed.
    QApplication::setActiveWindow(&d);
    if (c.NewComponent) {
      auto* type = Child<QComboBox>(d, "ComboBoxComponentType");
      type->setFocus();
      // One step down in the type list selects the curve type, as a person would with the
      // keyboard; the stored type is checked after the dialog closes.
      QTest::keyClick(type, Qt::Key_Down);
      LetEventsThrough();
    }
    // The titles are kept outside the dialog's function because the expected values are worked out
    // from them once it has closed.
    titles = Titles(d);
    EXPECT_EQ(titles[0], c.FlowTitle);
    EXPECT_EQ(titles[1], c.LossTitle);
    EXPECT_EQ(Boxes(d)[0], c.FlowBox);
    EXPECT_EQ(Boxes(d)[1], c.LossBox);
    auto* grid = Child<QTableWidget>(d, "StringGridPressureCurve");
    const char* points[4][2] = {{"0", "0"}, {"100", "2.5"}, {"200", "9"}, {"300", "20"}};
    // The first cell of the first row is passed over, so typing starts with that row's loss and
    // the flow stays as the grid shows it.
    for (int row = 0; row < 4; ++row)
      for (int col = row == 0 ? 1 : 0; col < 2; ++col) TypeCell(*grid, row, col, points[row][col]);
    QTest::mouseClick(Child<QPushButton>(d, "ButtonOK"), Qt::LeftButton);
  }));
  const TComponentPressure& stored = Component(single_);
  ASSERT_EQ(stored.PressureType, TPressureType::ComponentPressureCurve);
  ASSERT_EQ(stored.CurvePoints.PointsCount, 4);
  // 100 and 2.5 of the units the titles name, as the solve reads them.
  const double density = network_.ZoneFluid(1).density_kgs_m3;
  // Points counts from 0, so this is the second row typed, 100 and 2.5. The first row is all zeros
  // and would look right in any unit.
  const TComponentPressureCurvePoint& point = stored.CurvePoints.Points[1];
  // The expected flow is converted from the unit named by the title on screen, not from the case,
  // so a title that disagrees with what was stored fails here.
  const double flow_m3s = ConvertCurveFlow(UnitNamed(titles[0]), unt_m3_sec, 100, density);
  const double loss_m = ConvertGaugePressureUnit(UnitNamed(titles[1]), unt_m_hd_fluid, 2.5, density);
  EXPECT_NEAR(point.Flow_m3s, flow_m3s, flow_m3s * 1e-12);
  // Loss_mHd holds metres of water or of the fluid depending on the flag, so it is brought to
  // metres of fluid before the comparison.
  const TUnit held = stored.SetPressureLoss_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid;
  EXPECT_NEAR(ConvertGaugePressureUnit(held, unt_m_hd_fluid, point.Loss_mHd, density), loss_m, loss_m * 1e-12);
}

// A component already on the pipe keeps its own units: with a network in US gpm and a component in
// m³/sec, the titles say m³/sec. A new component takes the network's units when the lists have
// them.
INSTANTIATE_TEST_SUITE_P(
    Units, ComponentCurveUnitsTest,
    ::testing::Values(TCurveUnitsCase{"UsNetworkSiComponent", unt_gpm_USA, unt_ft_hd_fluid, false, unt_m3_sec,
                                      unt_m_hd_fluid, "m³/sec", "m.hd Fluid", "m³/sec", "m Fluid"},
                      TCurveUnitsCase{"LitresBarNetworkSiComponent", unt_L_sec, unt_Bar_G, false, unt_m3_sec,
                                      unt_m_hd_fluid, "m³/sec", "m.hd Fluid", "m³/sec", "m Fluid"},
                      TCurveUnitsCase{"SiNetworkUsComponent", unt_m3_sec, unt_m_hd_fluid, false, unt_gpm_USA, unt_Psi_G,
                                      "US gpm", "psi.g", "gpm,US", "psi.g"},
                      TCurveUnitsCase{"EqualUnits", unt_L_sec, unt_Bar_G, false, unt_L_sec, unt_Bar_G, "l/sec", "bar.g",
                                      "l/sec", "bar.g"},
                      TCurveUnitsCase{"NewComponentInAUsNetwork", unt_gpm_USA, unt_ft_hd_fluid, true, unt_m3_sec,
                                      unt_m_hd_fluid, "US gpm", "ft.hd Fluid", "gpm,US", "ft Fluid"},
                      TCurveUnitsCase{"NewComponentInALitresBarNetwork", unt_L_sec, unt_Bar_G, true, unt_m3_sec,
                                      unt_m_hd_fluid, "l/sec", "bar.g", "l/sec", "bar.g"},
                      // A network unit the lists lack leaves the new component's own.
                      TCurveUnitsCase{"NewComponentInAnOilNetwork", unt_Barrels_Oil_day, unt_Pa_G, true, unt_m3_sec,
                                      unt_m_hd_fluid, "m³/sec", "m.hd Fluid", "m³/sec", "m Fluid"}),
    [](const ::testing::TestParamInfo<TCurveUnitsCase>& info) { return std::string(info.param.Name); });

// Each route that shows or changes the curve's units keeps the titles in
// step with the lists: the two unit lists (on an empty grid and on a filled
// one), the fixed loss's unit list, the type list and a component file.
TEST_F(ComponentFormTest, TheTitlesFollowTheUnitListsOnEveryRoute) {
  network_.ConfigOptions.UnitOfFlow = unt_gpm_USA;
  network_.ConfigOptions.UnitOfPressureLoss = unt_ft_hd_fluid;
  TTempFolder folder;
  const std::filesystem::path file = folder.Path() / "curve.cvco";
  {
    // The file's units differ from those in use when it is loaded, so the last step shows that
    // loading changes both titles. kPa.g is a pressure and not a head of fluid, hence the flag for
    // metres of water.
    TComponentPressure saved;
    saved.PressureType = TPressureType::ComponentPressureCurve;
    saved.CurvePoints.FlowDisplayUnit = unt_m3_hour;
    saved.CurvePoints.LossDisplayUnit = unt_kPa_G;
    saved.SetPressureLoss_Stored_mH2O = true;
    ASSERT_TRUE(saved.SaveToFile(file, prompt_));
  }
  // Queued now for the file dialog that the load button opens near the end of the test.
  fileDialogs_.Answers.push_back(file.string());
  Give(single_, TPressureType::ComponentPressureFixed, 30);
  Open(single_, [&](QDialog& d) {
    QApplication::setActiveWindow(&d);
    // The step's name is added to a failure, since the same two checks run after each change.
    const auto expectTitles = [&](const char* flow, const char* loss, const char* step) {
      EXPECT_EQ(Titles(d)[0], flow) << step;
      EXPECT_EQ(Titles(d)[1], loss) << step;
    };
    // The network is in US gpm and feet, but the component was there before the form opened and
    // shows its own units.
    expectTitles("m³/sec", "m.hd Fluid", "opened");
    // The fixed loss has a unit list of its own, and picking from it also changes the curve's loss
    // title while the flow title stays.
    PickWithKeys(d, "ComboBoxFixedLossUnits", 5);
    expectTitles("m³/sec", "psi.g", "fixed loss unit");
    auto* type = Child<QComboBox>(d, "ComboBoxComponentType");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    LetEventsThrough();
    // Changing the type must not put the units back: psi.g, picked for the fixed loss, is still
    // the curve's loss unit.
    expectTitles("m³/sec", "psi.g", "type");
    PickWithKeys(d, "ComboBoxComponentPressureFlowUnits", 4);
    expectTitles("l/min", "psi.g", "flow unit, empty grid");
    PickWithKeys(d, "ComboBoxComponentPressureLossUnits", 1);
    expectTitles("l/min", "ft.hd Fluid", "loss unit, empty grid");
    auto* grid = Child<QTableWidget>(d, "StringGridPressureCurve");
    const char* points[3][2] = {{"0", "0"}, {"100", "2.5"}, {"200", "9"}};
    for (int row = 0; row < 3; ++row)
      for (int col = row == 0 ? 1 : 0; col < 2; ++col) TypeCell(*grid, row, col, points[row][col]);
    // One entry on: each entry passed shows the points again, rounded.
    PickWithKeys(d, "ComboBoxComponentPressureFlowUnits", 5);
    expectTitles("l/hour", "ft.hd Fluid", "flow unit, filled grid");
    // The typed points are converted with the unit: 100 l/min * 60 = 6000 l/hour.
    EXPECT_EQ(grid->item(1, 0)->text(), "6000.0000");
    PickWithKeys(d, "ComboBoxComponentPressureLossUnits", 2);
    expectTitles("l/hour", "mm.hd Fluid", "loss unit, filled grid");
    // 2.5 ft * 304.8 = 762 mm. The flow column is not touched by this change.
    EXPECT_EQ(grid->item(1, 1)->text(), "762.000");
    QTest::mouseClick(Child<QPushButton>(d, "ButtonLoadFile"), Qt::LeftButton);
    expectTitles("m³/hour", "kPa.g", "component file");
    // The lists must follow the loaded file as well, or the next points typed would be read in
    // units other than those shown beside the grid.
    EXPECT_EQ(Boxes(d)[0], "m³/hour");
    EXPECT_EQ(Boxes(d)[1], "kPa.g");
    QTest::mouseClick(Child<QPushButton>(d, "ButtonCancel"), Qt::LeftButton);
  });
}

}  // namespace
}  // namespace corvane::testing
