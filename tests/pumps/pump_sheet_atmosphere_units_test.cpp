// The pump data sheet shows the fluid's vapour pressure and the atmosphere in
// the system's atmosphere unit, whichever absolute unit that is: a fluid
// head's at the pumped fluid's density.

#include <QLineEdit>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/pdf_document.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "pump_form_fixture.h"
#include "pumps/pump_sheet_writer.h"
#include "support/work_folder_scope.h"

namespace corvane::testing {
namespace {

class TAtmosphereSheetClock : public IClock {
 public:
  TLocalDateTime Now() const override { return TLocalDateTime{2026, 5, 6, 7, 8, 9, 0}; }
  void Wait(int) const override {}
};

class PumpSheetAtmosphereUnits : public PumpFormTest {
 protected:
  void SetUp() override {
    SetClock(&clock_);
    PumpFormTest::SetUp();
    workFolder_ = std::make_unique<TWorkFolderScope>(Work() / "sheets");
  }
  void TearDown() override {
    PumpFormTest::TearDown();
    workFolder_.reset();
    SetClock(nullptr);
  }

  // The texts of the sheet the dialog's command writes for the pipe's pump.
  std::vector<std::string> SheetTexts() {
    TPdfDocument doc;
    std::string written;
    OpenFromPipePanel([&](TPumpDataForm& d) {
      TPumpSheetWriter writer(prompt_);
      written = writer.WriteSheetDocument(*State().CurrentNetwork, Pipe(), d.WorkingPump(),
                                          D<QLineEdit>("RightEditFlow")->text().toStdString(), doc, State().ResultsMode,
                                          Clock());
      Click("BitBtnCancelPump");
    });
    EXPECT_FALSE(written.empty());
    return doc.PageTexts(1);
  }

  TAtmosphereSheetClock clock_;
  std::unique_ptr<TWorkFolderScope> workFolder_;
};

std::string ValueAfter(const std::vector<std::string>& texts, const std::string& label) {
  const auto at = std::find(texts.begin(), texts.end(), label);
  return at == texts.end() || at + 1 == texts.end() ? "(no " + label + ")" : *(at + 1);
}

// An absolute fluid-head unit and the metres of fluid column in one of it.
struct TAbsoluteHeadUnit {
  TUnit Unit;
  double MetresPerUnit;
};

TEST_F(PumpSheetAtmosphereUnits, AnAbsoluteFluidHeadShowsTheColumnOfThePumpedFluid) {
  StartOn();
  for (const TAbsoluteHeadUnit& head :
       {TAbsoluteHeadUnit{unt_m_hd_fluid_A, 1.0}, TAbsoluteHeadUnit{unt_mm_hd_fluid_A, 0.001},
        TAbsoluteHeadUnit{unt_ft_hd_fluid_A, 0.3048}, TAbsoluteHeadUnit{unt_in_hd_fluid_A, 0.3048 / 12}}) {
    SCOPED_TRACE(GetUnitDisplayName(head.Unit));
    TNetwork& n = *State().CurrentNetwork;
    n.ConfigOptions.UnitOfAtmosphere = head.Unit;
    const TFluid& fluid = n.ZoneFluid(Pipe().FluidZoneIndex);
    ASSERT_GT(fluid.density_kgs_m3, 0);
    ASSERT_GT(fluid.vapourPressure_bar_a, 0);
    // p = ρ g h: a column of h metres for p bar.
    const auto column = [&](double bar_a) {
      return bar_a * 100000 / (fluid.density_kgs_m3 * 9.80665) / head.MetresPerUnit;
    };
    const int decimals = GetUnitPostDecimalPlaces(head.Unit);
    const std::string name = " " + GetUnitDisplayName(head.Unit);
    const std::vector<std::string> texts = SheetTexts();
    EXPECT_EQ(ValueAfter(texts, "Atm Pressure: "),
              FormatValue(decimals, column(n.ConfigOptions.Atmosphere_bar_a)) + name);
    EXPECT_EQ(ValueAfter(texts, "Vapor Pressure: "), FormatValue(decimals, column(fluid.vapourPressure_bar_a)) + name);
  }
}

TEST_F(PumpSheetAtmosphereUnits, AnAbsoluteUnitOfItsOwnIsShownAsBefore) {
  StartOn();
  TNetwork& n = *State().CurrentNetwork;
  n.ConfigOptions.UnitOfAtmosphere = unt_kPa_A;
  const std::vector<std::string> texts = SheetTexts();
  EXPECT_EQ(ValueAfter(texts, "Atm Pressure: "),
            FormatValue(GetUnitPostDecimalPlaces(unt_kPa_A), n.ConfigOptions.Atmosphere_bar_a * 100) + " kPa.a");
}

}  // namespace
}  // namespace corvane::testing
