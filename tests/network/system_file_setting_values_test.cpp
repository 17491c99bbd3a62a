// The settings a system file holds, held to what their entries take: an
// atmosphere the configuration does not take is refused at read naming it;
// a text size, spacing, width, angle or number of decimals beyond its entry
// is replaced at read and said; a liquid marked as a gas is said at open; a
// zone's kinematic viscosity follows its dynamic one. And
// no system file is written that its reader would refuse.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engineering/file_io.h"
#include "network/network.h"
#include "network/network_file_texts.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "system_file_samples.h"

namespace corvane {
namespace {

using testing::BuildFullNetwork;
using testing::BuildSmallNetwork;
using testing::ExpectReadReplacing;
using testing::SavedSystem;
using testing::TNetworkBuilder;
using testing::TScriptedPrompt;
using testing::TTempFolder;

using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kSettingIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSettingIntMin = std::numeric_limits<std::int32_t>::min();

std::string SettingRefusal(const std::string& line) { return std::string(kSystemFileFormatError) + "\r" + line; }

std::string SettingsReplaced(const std::vector<std::string>& lines) {
  std::string text = "Values that the file holds are beyond what their entries take and have been replaced.\r\r";
  for (const std::string& line : lines) text += line + "\r";
  return text;
}

bool LoadSettingBytes(TNetwork& network, const Bytes& bytes, IPrompt& prompt) {
  TBinaryReader reader(bytes);
  return network.Load(reader, prompt);
}

Bytes ShippedExample(const char* name) {
  Bytes bytes;
  EXPECT_TRUE(ReadFileBytes(std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / name, bytes));
  return bytes;
}

// ---- The atmosphere ----

struct TAtmosphereCase {
  double atmosphere_bar_a;
  std::string line;
};

std::ostream& operator<<(std::ostream& os, const TAtmosphereCase& c) { return os << c.atmosphere_bar_a; }

class SystemFileAtmosphere : public ::testing::TestWithParam<TAtmosphereCase> {};

// The control valves of the example are worked out at the atmosphere when the
// file is read: an atmosphere no pressure can be measured from is named, not
// a valve's set flow.
TEST_P(SystemFileAtmosphere, TheConfigurationDoesNotTakeIsRefusedNamingIt) {
  TNetwork source;
  TScriptedPrompt quiet;
  const Bytes example = ShippedExample("ExampleSystems/General_ControlValves.cvn");
  TBinaryReader shipped(example);
  ASSERT_TRUE(source.Load(shipped, quiet));
  source.ConfigOptions.Atmosphere_bar_a = GetParam().atmosphere_bar_a;
  const Bytes bytes = SavedSystem(source);
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, SettingRefusal("Configuration options: " + GetParam().line));
  EXPECT_FALSE(LoadSettingBytes(n, bytes, prompt));
  EXPECT_EQ(n.GetPipeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SystemFileAtmosphere,
    ::testing::Values(
        TAtmosphereCase{-5, "the atmosphere is -5.000 bar.a; it must be 0.009 bar.a or more."},
        TAtmosphereCase{-1, "the atmosphere is -1.000 bar.a; it must be 0.009 bar.a or more."},
        TAtmosphereCase{0, "the atmosphere is 0.000 bar.a; it must be 0.009 bar.a or more."},
        TAtmosphereCase{5e-324, "the atmosphere is 0.000 bar.a; it must be 0.009 bar.a or more."},
        TAtmosphereCase{0.00899, "the atmosphere is 0.00899 bar.a; it must be 0.009 bar.a or more."},
        TAtmosphereCase{1e6, "the atmosphere is 1000000.000 bar.a; it must be below 1000000.000 bar.a."},
        TAtmosphereCase{1e308, "the atmosphere is more than 1000000000 bar.a; it must be below 1000000.000 bar.a."},
        TAtmosphereCase{-1e308, "the atmosphere is less than -1000000000 bar.a; it must be 0.009 bar.a or more."},
        TAtmosphereCase{std::nan(""), "the atmosphere is not a number."}));

TEST(SystemFileAtmosphere, TheEndsTheConfigurationTakesAreRead) {
  // The smallest is the configuration's minimum less the entry's tolerance,
  // as the entry works it out.
  for (const double atmosphere : {0.01 - 0.001, 0.01, 999999.999}) {
    TNetwork source;
    BuildSmallNetwork(source);
    source.ConfigOptions.Atmosphere_bar_a = atmosphere;
    TNetwork n;
    TScriptedPrompt quiet;
    EXPECT_TRUE(LoadSettingBytes(n, SavedSystem(source), quiet));
    EXPECT_EQ(n.ConfigOptions.Atmosphere_bar_a, atmosphere);
  }
}

// ---- Drawing sizes, spacings, widths and angles ----

// An integer setting of the file: where it is, what its entry takes and what
// replaces a value beyond that.
using TIntegerSetting = testing::TReplacedInteger;

class SystemFileIntegerSetting : public ::testing::TestWithParam<std::tuple<TIntegerSetting, std::int32_t>> {};

TEST_P(SystemFileIntegerSetting, BeyondItsEntryIsReplacedAndSaid) {
  const auto& [setting, value] = GetParam();
  TNetwork source;
  BuildFullNetwork(source);
  setting.field(source) = value;
  const bool taken = value >= setting.first && value <= setting.last;
  const std::int32_t expected = taken ? value : setting.replacement(value);
  TNetwork n;
  ExpectReadReplacing(
      source,
      taken ? std::string()
            : SettingsReplaced({setting.place + ": the " + setting.name + " is " + std::to_string(value) +
                                ", which its entry does not take (" + std::to_string(setting.first) + " to " +
                                std::to_string(setting.last) + "); " + std::to_string(expected) + " is used."}),
      n);
  EXPECT_EQ(setting.field(n), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SystemFileIntegerSetting,
    ::testing::Combine(
        ::testing::Values(
            TIntegerSetting{"text size", [](TNetwork& n) -> std::int32_t& { return n.ConfigOptions.DefaultTextSize; },
                            "Configuration options", "text size", 7, 12, [](std::int32_t) { return 7; }},
            TIntegerSetting{"demand text size",
                            [](TNetwork& n) -> std::int32_t& { return n.ConfigOptions.DemandTextSize; },
                            "Configuration options", "demand text size", 8, 13, [](std::int32_t) { return 8; }},
            TIntegerSetting{"node label spacing",
                            [](TNetwork& n) -> std::int32_t& { return n.ConfigOptions.NodeLabelSpacingY; },
                            "Configuration options", "node label spacing", 11, 16, [](std::int32_t) { return 11; }},
            TIntegerSetting{"decimals of volume flow",
                            [](TNetwork& n) -> std::int32_t& {
                              return n.ConfigOptions.UnitAttributePostDecimalPlaces[unt_volume_flow];
                            },
                            "Configuration options", "number of decimals shown for Volume Flow", 0, 6,
                            [](std::int32_t) { return 4; }},
            TIntegerSetting{"pipe line width", [](TNetwork& n) -> std::int32_t& { return n.GetPipe(2).LineWidth; },
                            "Pipe 2", "line width", 0, 5, [](std::int32_t) { return 0; }},
            TIntegerSetting{"default pipe line width",
                            [](TNetwork& n) -> std::int32_t& { return n.ConfigOptions.DefaultPipe->LineWidth; },
                            "Configuration options, default pipe, My default", "line width", 0, 5,
                            [](std::int32_t) { return 0; }},
            TIntegerSetting{"free text size", [](TNetwork& n) -> std::int32_t& { return n.GetFreeText(1).Size; },
                            "Free text 1", "size", 7, 48, [](std::int32_t) { return 10; }},
            TIntegerSetting{"free text angle", [](TNetwork& n) -> std::int32_t& { return n.GetFreeText(2).Angle; },
                            "Free text 2", "angle", -359, 359, [](std::int32_t v) { return v % 360; }}),
        ::testing::Values(0, -1, kSettingIntMin, kSettingIntMax)));

// ---- A liquid marked as a gas ----

constexpr const char* kMarkedAsGasAdvice =
    "The demands of such a zone are shown as gas flows, and Calculate refuses the system until its fluid is made a "
    "liquid or its density is amended.";

// Two joints and a pipe in zone 1, whose fluid is water marked as a gas.
void BuildWaterMarkedAsGas(TNetwork& n) {
  BuildSmallNetwork(n);
  n.FluidZones[1].Fluid.FluidIsGas = true;
  n.GetNode(1).JointDischarge_kgs = 0.5;
}

TEST(LiquidMarkedAsGas, IsSaidAtOpenNamingTheZone) {
  TNetwork source;
  BuildWaterMarkedAsGas(source);
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                "Fluid zone 1, Water, is marked as a gas but is heavier than any gas: 998.0000 kg/m³ at 0.0000 bar.g "
                "and 20.00 °C, more than 2000 kg/kmol.\r\r" +
                    std::string(kMarkedAsGasAdvice));
  EXPECT_TRUE(LoadSettingBytes(n, SavedSystem(source), prompt));
  EXPECT_EQ(n.GetPipeCount(), 1);
}

TEST(LiquidMarkedAsGas, EachZoneOfAnOpenPipeIsNamedOnceAndAZoneNoPipeLiesInIsNot) {
  TNetwork source;
  BuildWaterMarkedAsGas(source);
  source.FluidZonesCount = 3;
  source.FluidZones[2].Fluid = testing::LightOil();
  source.FluidZones[2].Fluid.FluidIsGas = true;
  source.FluidZones[3].Fluid = source.FluidZones[2].Fluid;
  TNetworkBuilder build(source);
  const int c = build.Joint(900, 100, 0, "C");
  source.GetPipe(build.Pipe(2, c, 10, 0.05)).FluidZoneIndex = 2;
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                "Fluid zone 1, Water, is marked as a gas but is heavier than any gas: 998.0000 kg/m³ at 0.0000 bar.g "
                "and 20.00 °C, more than 2000 kg/kmol.\r"
                "Fluid zone 2, Light Oil, is marked as a gas but is heavier than any gas: 850.0000 kg/m³ at 0.5000 "
                "bar.g and 15.00 °C, more than 2000 kg/kmol.\r\r" +
                    std::string(kMarkedAsGasAdvice));
  EXPECT_TRUE(LoadSettingBytes(n, SavedSystem(source), prompt));
}

TEST(LiquidMarkedAsGas, AGasIsNotNamed) {
  TNetwork source;
  BuildSmallNetwork(source);
  TFluid& air = source.FluidZones[1].Fluid;
  air.SetName("Air");
  air.density_kgs_m3 = 1.204;
  air.centipoise = 0.0181;
  air.centistokes = 0.0181 / 1.204 * 1000;
  air.specificHeatRatio = 1.4;
  air.FluidIsGas = true;
  TNetwork n;
  TScriptedPrompt quiet;
  EXPECT_TRUE(LoadSettingBytes(n, SavedSystem(source), quiet));
}

// ---- A zone's two viscosities ----

// The solve works with the dynamic viscosity at the density; the fluid table
// shows the kinematic one. A zone whose stored kinematic viscosity disagrees
// is read with the one the solve works with, and the table shows it.
TEST(ZoneViscosities, TheKinematicViscosityIsTheOneTheSolveWorksWith) {
  TNetwork source;
  BuildSmallNetwork(source);
  TFluid& fluid = source.FluidZones[1].Fluid;
  fluid.centistokes = 1;
  fluid.centipoise = 1000;
  fluid.density_kgs_m3 = 998;
  TNetwork n;
  TScriptedPrompt quiet;
  ASSERT_TRUE(LoadSettingBytes(n, SavedSystem(source), quiet));
  EXPECT_EQ(n.ZoneFluid(1).centipoise, 1000);
  EXPECT_EQ(n.ZoneFluid(1).centistokes, 1000.0 / 998 * 1000);
  TStringGrid grid(20, 5);
  int finish = 0;
  n.PopulateStringGridFluidResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(6, 0), "Centistokes");
  EXPECT_EQ(grid.Cells(6, 2), "1002.004008");
  EXPECT_EQ(grid.Cells(7, 2), "1000.000000");
}

// Water as a new system has it agrees with itself: 1.002 cP at 998 kg/m³.
TEST(ZoneViscosities, WaterAsANewSystemHasItIsShownWithTheViscosityTheSolveUses) {
  TNetwork n;
  EXPECT_EQ(n.ZoneFluid(1).centistokes, 1.002 / 998 * 1000);
  TStringGrid grid(20, 5);
  int finish = 0;
  n.PopulateStringGridFluidResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(6, 2), "1.004008");
}

// Viscosities that agree to within the program's tolerance are kept as
// stored, so that a file the program wrote keeps its bytes; those that give
// no viscosity (a density or viscosity not above zero) too, for the checks
// before a solve to name.
TEST(ZoneViscosities, ThoseThatAgreeOrGiveNoneAreKeptAsStored) {
  const double agreeing = 4.25 / 850 * 1000 * (1 + 4e-13);
  for (const auto& [centistokes, centipoise, density] :
       {std::tuple{agreeing, 4.25, 850.0}, std::tuple{5.0, 0.0, 850.0}, std::tuple{5.0, 4.25, 0.0},
        std::tuple{5.0, -1.0, 850.0}, std::tuple{5.0, 1e300, 1e-300}}) {
    TNetwork source;
    BuildSmallNetwork(source);
    TFluid& fluid = source.FluidZones[1].Fluid;
    fluid.centistokes = centistokes;
    fluid.centipoise = centipoise;
    fluid.density_kgs_m3 = density;
    const Bytes bytes = SavedSystem(source);
    TNetwork n;
    TScriptedPrompt quiet;
    ASSERT_TRUE(LoadSettingBytes(n, bytes, quiet));
    EXPECT_EQ(n.ZoneFluid(1).centistokes, centistokes) << centipoise << " " << density;
    EXPECT_EQ(SavedSystem(n), bytes);
  }
}

// ---- No system file is written that its reader refuses ----

class SystemFileWriter : public ::testing::Test {
 protected:
  // A good file where the save goes, which a refused save leaves as it was.
  void SetUp() override {
    TNetwork good;
    BuildSmallNetwork(good);
    ASSERT_TRUE(good.SaveSystemFile(file_));
    ASSERT_TRUE(ReadFileBytes(file_, before_));
  }
  void ExpectRefused(TNetwork& n, const std::string& line) {
    std::string error;
    EXPECT_FALSE(n.SaveSystemFile(file_, &error));
    EXPECT_EQ(error, "The file would hold a value that cannot be read back, so nothing was written:\r" + line);
    Bytes after;
    ASSERT_TRUE(ReadFileBytes(file_, after));
    EXPECT_EQ(after, before_);
  }

  TTempFolder folder_;
  std::filesystem::path file_ = folder_.Path() / "System.cvn";
  Bytes before_;
};

TEST_F(SystemFileWriter, RefusesAValueThatIsNotANumberNamingItsRecordAndField) {
  TNetwork n;
  BuildSmallNetwork(n);
  n.GetNode(1).Elevation_m = std::nan("");
  ExpectRefused(n, "Node 1, A: the elevation is not a number.");
}

TEST_F(SystemFileWriter, RefusesAnAtmosphereTheConfigurationDoesNotTake) {
  TNetwork n;
  BuildSmallNetwork(n);
  n.ConfigOptions.Atmosphere_bar_a = -5;
  ExpectRefused(n, "Configuration options: the atmosphere is -5.000 bar.a; it must be 0.009 bar.a or more.");
}

TEST_F(SystemFileWriter, RefusesANodeWithoutTypeThatAPipeJoins) {
  TNetwork n;
  BuildSmallNetwork(n);
  n.GetNode(2).NodeType = TNodeType::NotSet;
  ExpectRefused(n,
                "Node 2, B: the node type is not set; a node that pipes join must be a joint, a tank or an end "
                "pressure.");
}

TEST_F(SystemFileWriter, WritesWhatItsReaderTakes) {
  TNetwork n;
  BuildFullNetwork(n);
  std::string error;
  ASSERT_TRUE(n.SaveSystemFile(file_, &error)) << error;
  Bytes after;
  ASSERT_TRUE(ReadFileBytes(file_, after));
  EXPECT_EQ(after, SavedSystem(n));
}

}  // namespace
}  // namespace corvane
