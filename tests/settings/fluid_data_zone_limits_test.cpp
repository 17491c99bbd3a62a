// The fluid dialog takes no fluid that the checks before a solve refuse for a
// fluid zone: a gas heavier than any gas (2000 kg/kmol, by the ideal gas law
// from its density at its pressure and temperature), a gas whose ratio of
// specific heats lies above zero but not above 1 (zero is one not known), or
// a negative gauge pressure, which an entry of a table file brings into the
// add row. Save and "Add to Fluid Data" refuse such a fluid with the checks'
// own words about the value, after the row's "cannot be saved" or "cannot be
// added"; the fluid just short of the limit is taken, and so are the entries
// of the shipped tables.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "network/item_value_checks.h"
#include "settings/core/fluid_data_set.h"
#include "settings/core/fluid_table_files.h"
#include "settings/fluid_data_manager_form.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "widgets/right_edit.h"
#include "widgets/text_grid_table.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;
using testing::TTempFolder;

class TZoneLimitsClock : public IClock {
 public:
  TLocalDateTime Now() const override { return {}; }
  void Wait(int) const override {}
};

constexpr const char* kZoneLimitsAddQuestion = "Add new fluid data to Fluid database.\rProceed with this operation?";

// The dialog on a per-user folder of its own, seeded from the shipped tables.
class FluidDataZoneLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::make_unique<TFolders>(Folders());
    SetFolders(TFolders(CORVANE_SOURCE_DATA_DIR, user_.Path()));
    ASSERT_TRUE(Folders().SeedUserFolder());
    form_ = std::make_unique<TFluidDataManagerForm>(prompt_, clock_);
  }
  void TearDown() override {
    form_.reset();
    SetFolders(*saved_);
  }
  template <typename T = QLineEdit>
  T& Find(const char* name) {
    T* widget = form_->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
  }
  // Types into a field as a person does: its text selected and deleted,
  // then the keys.
  void Type(const char* name, const std::string& text) {
    QLineEdit& edit = Find(name);
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QString::fromStdString(text));
  }
  // Opens the dialog on the fluid, in metric or imperial units; `drive` runs
  // as its modal loop. The fluid Save hands back, if any.
  std::optional<TFluid> Open(const TFluid& fluid, bool metric, const std::function<void()>& drive) {
    form_->ModalLoop = [&](QDialog&) {
      drive();
      if (form_->isVisible()) form_->reject();
    };
    return form_->OpenFluidDataManager(fluid, metric, false);
  }
  static TFluid Air() {
    TFluid air;
    air.SetName("Air");
    air.FluidIsGas = true;
    air.degrees_K = 288.15;
    air.pressure_bar_g = 0;
    air.density_kgs_m3 = 1.225;
    air.centipoise = 0.018;
    air.specificHeatRatio = 1.4;
    air.centistokes = 0.018 / 1.225 * 1000;
    return air;
  }
  // Selects the listed entry of that name.
  void SelectEntry(const std::string& name) {
    auto& list = Find<TTextGridTable>("FluidDataStringGrid");
    for (int row = 1; row < list.rowCount(); ++row) {
      if (!list.isRowHidden(row) && list.Cell(0, row) == name) {
        list.setCurrentCell(row, 0);
        return;
      }
    }
    ADD_FAILURE() << "no entry " << name;
  }
  static std::string FileText(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) return "<none>";
    return std::string(bytes.begin(), bytes.end());
  }
  // The user gases file, written by an add.
  std::filesystem::path UserGases() const {
    return user_.Path() / "FluidTables" / FluidTableFileName(TFluidTableKind::UserGases);
  }

  TTempFolder user_;
  std::unique_ptr<TFolders> saved_;
  TScriptedPrompt prompt_;
  TZoneLimitsClock clock_;
  std::unique_ptr<TFluidDataManagerForm> form_;
};

// A gas typed into the chosen-fluid row (Save) or the add row (Add), in
// metric (°C, bar g, kg/m³) or imperial (°F, psi g, lb/ft³) units.
struct TZoneFluidCase {
  const char* name;
  bool add;
  bool metric;
  bool gas;
  const char* temperature;
  const char* pressure;
  const char* density;
  const char* last;     // ratio of specific heats, or vapour pressure
  const char* refusal;  // "" when taken
};

class FluidDataZoneLimitTest : public FluidDataZoneLimits, public ::testing::WithParamInterface<TZoneFluidCase> {};

TEST_P(FluidDataZoneLimitTest, RefusesWhatTheZoneChecksRefuse) {
  const TZoneFluidCase& c = GetParam();
  const bool refused = *c.refusal != '\0';
  if (refused) {
    prompt_.Expect(
        TMsgDlgType::mtWarning,
        std::string(c.add ? "The fluid data cannot be added.\r" : "The fluid data cannot be saved.\r") + c.refusal);
  } else if (c.add) {
    prompt_.Expect(TMsgDlgType::mtConfirmation, kZoneLimitsAddQuestion, TModalResult::mrYes);
  }
  TFluid chosen = Air();
  chosen.FluidIsGas = c.gas;
  const std::optional<TFluid> saved = Open(chosen, c.metric, [&] {
    if (c.add) {
      Find<QRadioButton>(c.gas ? "GasesRadioButton" : "LiquidsRadioButton").click();
      Find<QPushButton>("CreateNewEntryBitBtn").click();
      Type("UserFluidNameEdit", "Typed");
    }
    const char* const names[] = {
        c.add ? "UserTemperatureEdit" : "FmTemperatureEdit", c.add ? "UserPressureEdit" : "FmPressureEdit",
        c.add ? "UserDensityEdit" : "FmDensityEdit", c.add ? "UserCentipoiseEdit" : "FmCentipoiseEdit",
        c.add ? "UserVapourPressureEdit" : "FmVapourPressureEdit"};
    const char* const texts[] = {c.temperature, c.pressure, c.density, "0.018", c.last};
    for (int i = 0; i < 5; ++i) Type(names[i], texts[i]);
    Find<QPushButton>(c.add ? "AddNewEntryBitBtn" : "CloseWindowBitBtn").click();
  });
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(std::filesystem::exists(UserGases()), c.add && !refused && c.gas);
  EXPECT_EQ(saved.has_value(), !c.add && !refused);
  if (!saved) return;
  // What Save hands back the checks before a solve take.
  std::vector<std::string> refusals;
  CheckFluidValues(*saved, unt_kg_m3, unt_degrees_C, "",
                   [&](const std::string& message) { refusals.push_back(message); });
  EXPECT_TRUE(refusals.empty()) << refusals.front();
}

constexpr const char* kNotAbove1Tail =
    ", not above 1, which is not allowed.\r\rA gas's ratio of specific heats is above 1. Please amend the fluid's "
    "ratio of specific heats to a value above 1, or to zero where it is not known.";
const std::string kRatioOfHalf = std::string("The fluid has a ratio of specific heats of 0.500000") + kNotAbove1Tail;
const std::string kRatioOf1 = std::string("The fluid has a ratio of specific heats of 1.000000") + kNotAbove1Tail;
const std::string kRatioOfAMillionth =
    std::string("The fluid has a ratio of specific heats of 0.000001") + kNotAbove1Tail;
constexpr const char* kHeavierTail =
    ", heavier than any gas (more than 2000 kg/kmol), which is not allowed.\r\rThe gas equations cannot be worked "
    "out for it. Please amend the fluid's density, or make the fluid a liquid.";
const std::string kHeavyAtAtmosphere =
    std::string("The fluid is a gas of 84.5900 kg/m³ at 0.0000 bar.g and 15.00 °C") + kHeavierTail;
const std::string kHeavyAt10Bar =
    std::string("The fluid is a gas of 820.0000 kg/m³ at 10.0000 bar.g and 50.00 °C") + kHeavierTail;
const std::string kHeavyInPoundsPerCubicFoot =
    std::string("The fluid is a gas of 84.7377 kg/m³ at 0.0000 bar.g and 15.00 °C") + kHeavierTail;
constexpr const char* kNegativePressure =
    "The fluid has a negative pressure, which is not allowed.\r\rPlease amend the fluid's pressure to zero or a "
    "positive gauge pressure.";

// 2000 kg/kmol is 84.585 kg/m³ at 0 bar g and 15 °C (5.2805 lb/ft³), 819.80
// kg/m³ at 10 bar g and 50 °C.
INSTANTIATE_TEST_SUITE_P(
    Cases, FluidDataZoneLimitTest,
    ::testing::Values(
        TZoneFluidCase{"SavedRatioOfHalf", false, true, true, "15", "0", "1.225", "0.5", kRatioOfHalf.c_str()},
        TZoneFluidCase{"SavedRatioOf1", false, true, true, "15", "0", "1.225", "1", kRatioOf1.c_str()},
        TZoneFluidCase{"SavedRatioOfAMillionth", false, true, true, "15", "0", "1.225", "0.000001",
                       kRatioOfAMillionth.c_str()},
        TZoneFluidCase{"SavedRatioJustAbove1", false, true, true, "15", "0", "1.225", "1.000001", ""},
        TZoneFluidCase{"SavedRatioNotKnown", false, true, true, "15", "0", "1.225", "0", ""},
        TZoneFluidCase{"SavedHeavyGas", false, true, true, "15", "0", "84.59", "1.4", kHeavyAtAtmosphere.c_str()},
        TZoneFluidCase{"SavedGasJustShortOfHeavy", false, true, true, "15", "0", "84.58", "1.4", ""},
        TZoneFluidCase{"SavedHeavyGasAt10Bar", false, true, true, "50", "10", "820", "1.4", kHeavyAt10Bar.c_str()},
        TZoneFluidCase{"SavedGasAt10BarJustShort", false, true, true, "50", "10", "819", "1.4", ""},
        TZoneFluidCase{"SavedHeavyGasImperial", false, false, true, "59", "0", "5.29", "1.4",
                       kHeavyInPoundsPerCubicFoot.c_str()},
        TZoneFluidCase{"SavedGasImperialJustShort", false, false, true, "59", "0", "5.28", "1.4", ""},
        TZoneFluidCase{"SavedLiquidAsDenseAsMercury", false, true, false, "15", "0", "13600", "0.001", ""},
        TZoneFluidCase{"AddedRatioOfHalf", true, true, true, "15", "0", "1.225", "0.5", kRatioOfHalf.c_str()},
        TZoneFluidCase{"AddedRatioOf1", true, true, true, "15", "0", "1.225", "1", kRatioOf1.c_str()},
        TZoneFluidCase{"AddedRatioJustAbove1", true, true, true, "15", "0", "1.225", "1.000001", ""},
        TZoneFluidCase{"AddedRatioNotKnown", true, true, true, "15", "0", "1.225", "0", ""},
        TZoneFluidCase{"AddedHeavyGas", true, true, true, "15", "0", "84.59", "1.4", kHeavyAtAtmosphere.c_str()},
        TZoneFluidCase{"AddedGasJustShortOfHeavy", true, true, true, "15", "0", "84.58", "1.4", ""},
        TZoneFluidCase{"AddedZeroPressureGas", true, true, true, "15", "0", "1.225", "1.4", ""}),
    [](const ::testing::TestParamInfo<TZoneFluidCase>& info) { return std::string(info.param.name); });

// A user gases file whose entries no zone could hold: one below the
// atmosphere, one of a ratio of specific heats of 0.5.
constexpr const char* kUnfitUserGases =
    "1.03~|~~|~\r\nVacuum gas~|~~|~288.150~|~-0.500~|~0.600~|~0.018~|~1.400000~|~1\r\n"
    "Half ratio gas~|~~|~288.150~|~0.000~|~1.225~|~0.018~|~0.500000~|~1\r\n";

TEST_F(FluidDataZoneLimits, AnEntryBelowTheAtmosphereTransferredToTheAddRowIsNotAdded) {
  user_.WriteFile("FluidTables/cvw_Gases.cvgau", kUnfitUserGases);
  prompt_.Expect(TMsgDlgType::mtWarning, std::string("The fluid data cannot be added.\r") + kNegativePressure);
  Open(Air(), true, [&] {
    SelectEntry("Vacuum gas");
    Find<QPushButton>("CreateNewEntryBitBtn").click();
    Find<QPushButton>("BitBtn2").click();
    EXPECT_EQ(Find("UserPressureEdit").text().toStdString(), "-0.500000");
    Find<QPushButton>("AddNewEntryBitBtn").click();
  });
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(FileText(UserGases()), kUnfitUserGases);
}

TEST_F(FluidDataZoneLimits, AnEntryOfARatioNotAbove1UsedForTheZoneIsNotSaved) {
  user_.WriteFile("FluidTables/cvw_Gases.cvgau", kUnfitUserGases);
  prompt_.Expect(TMsgDlgType::mtWarning, "The fluid data cannot be saved.\r" + kRatioOfHalf);
  const std::optional<TFluid> saved = Open(Air(), true, [&] {
    SelectEntry("Half ratio gas");
    Find<QPushButton>("UseSelectedFluidBitBtn").click();
    Find<QPushButton>("CloseWindowBitBtn").click();
  });
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_FALSE(saved.has_value());
}

// Every entry of the shipped tables is one the zone checks take.
TEST(ShippedFluidTablesZoneLimits, EveryEntryIsTakenForAZone) {
  TFluidDataSet set(2000);
  TFileHeader header;
  EXPECT_TRUE(LoadFluidTables(set, std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "FluidTables", header).empty());
  ASSERT_GT(set.pFluidCount(), 0);
  for (int id = 1; id <= set.pFluidCount(); ++id) {
    const TFluid& fluid = set.GetFluidDataRec(id).Fluid;
    CheckFluidValues(fluid, unt_kg_m3, unt_degrees_C, "",
                     [&](const std::string& message) { ADD_FAILURE() << FluidToString(fluid) << ": " << message; });
  }
}

}  // namespace
}  // namespace corvane
