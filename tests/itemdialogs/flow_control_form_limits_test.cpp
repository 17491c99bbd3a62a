// The control valve dialog's OK takes no set pressure and no set flow that
// the checks before a solve refuse: a PRV's or BPV's set pressure of 100000
// bar g or more, whatever unit it is typed in, or in a system of gas one at
// or below a perfect vacuum, and a set flow of zero or less or of a million
// of the largest unit of its kind or more, whether typed, reached by a
// change of unit or held from a file. Such a value is refused with a message
// naming the limit, the dialog stays open and the valve keeps its setting;
// the value just short of the limit is taken, and the checks take it.

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "item_dialog_fixture.h"
#include "itemdialogs/core/valve_rules.h"
#include "itemdialogs/flow_control_form.h"
#include "network/item_value_checks.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"
#include "widgets/right_edit.h"

namespace corvane::testing {
namespace {

// The valve's pipe between two join points, in a zone of the fluid given.
class FlowControlLimits {
 public:
  FlowControlLimits(TUnit pressureUnit, double density_kg_m3, bool gas) {
    TNetworkBuilder b(network);
    const int tank = b.Tank(0, 0, 1);
    const int in = b.Joint(100, 0);
    const int out = b.Joint(200, 0);
    const int end = b.EndPressure(300, 0);
    b.Pipe(tank, in, 10, 0.1);
    pipeId = b.Pipe(in, out, 10, 0.1);
    b.Pipe(out, end, 10, 0.1);
    TConfigOptions& o = network.ConfigOptions;
    o.Atmosphere_bar_a = 1.01325;
    o.UnitOfSurfacePressure = pressureUnit;
    TFluid& fluid = network.ZoneFluid(1);
    fluid.density_kgs_m3 = density_kg_m3;
    fluid.FluidIsGas = gas;
    if (gas) {
      fluid.degrees_K = 288.15;
      fluid.pressure_bar_g = 0;
      fluid.centipoise = 0.009;
      fluid.specificHeatRatio = 1.41;
    }
  }
  // A valve of that kind: 4 bar g, or 0.002 m³/s shown in m³/sec.
  TPipe& Valve(TControlType kind) {
    TPipe& pipe = network.GetPipe(pipeId);
    pipe.FlowControlCount = 1;
    pipe.FlowControlPositionPercentageAlongPipe = kind == TControlType::BPV ? 3 : kind == TControlType::PRV ? 100 : 70;
    TFlowControl& v = pipe.FlowControl;
    v.ControlType = kind;
    v.RegulatedPressure_Bar_g = 4;
    v.FlowControlDisplayUnit = unt_m3_sec;
    v.FlowControlFlowType = TFlowType::VolumeFlow;
    v.FlowControl_m3s = 0.002;
    return pipe;
  }
  // What the checks before a solve say of the pipe's valve.
  std::vector<std::string> Refusals() const {
    std::vector<std::string> found;
    CheckCarriedItemValues(network, pipeId, [&](int, const std::string& message) { found.push_back(message); });
    return found;
  }

  TNetwork network;
  int pipeId = 0;
};

// Opens the dialog on the pipe's valve and drives it; what OK hands back
// goes onto the pipe. Whether the dialog stayed open after OK.
bool OpenAndPressOK(TScriptedPrompt& prompt, FlowControlLimits& n, const std::function<void(QDialog&)>& drive,
                    bool& stayedOpen) {
  TFlowControlForm form(prompt);
  form.ModalLoop = [&](QDialog& d) {
    drive(d);
    Click(d, "ButtonOK");
    stayedOpen = d.isVisible();
    if (stayedOpen) Click(d, "ButtonCancel");
  };
  TPipe& pipe = n.network.GetPipe(n.pipeId);
  const std::optional<TControlValveEdit> edit =
      form.OpenForm(n.network, pipe, n.pipeId, n.network.ConfigOptions, false);
  if (edit) ApplyControlValveEdit(pipe, *edit);
  return edit.has_value();
}

// The information boxes the dialog showed: its refusals. Warnings of a high
// velocity and notices are answered as they come.
std::vector<std::string> InformationShown(const TScriptedPrompt& prompt) {
  std::vector<std::string> shown;
  for (const TPromptRequest& request : prompt.Asked())
    if (request.DlgType == TMsgDlgType::mtInformation) shown.push_back(request.Text);
  return shown;
}

struct TSetPressureCase {
  const char* name;
  TControlType kind;
  TUnit unit;
  double density;  // of the zone's liquid, kg/m³
  const char* typed;
  const char* message;  // "" when OK takes it
  double taken_bar_g;   // the set pressure OK hands back
};

class FlowControlSetPressureLimitTest : public ::testing::TestWithParam<TSetPressureCase> {};

TEST_P(FlowControlSetPressureLimitTest, IsRefusedWhereTheChecksRefuseIt) {
  const TSetPressureCase& c = GetParam();
  FlowControlLimits n(c.unit, c.density, false);
  n.Valve(c.kind);
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  const bool refused = *c.message != '\0';
  bool stayedOpen = false;
  const bool taken = OpenAndPressOK(
      prompt, n, [&](QDialog& d) { TypeKeysInto(d, "RightEditFlowControl", c.typed); }, stayedOpen);
  EXPECT_EQ(InformationShown(prompt), refused ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  EXPECT_EQ(stayedOpen, refused);
  EXPECT_EQ(taken, !refused);
  const TFlowControl& valve = n.network.GetPipe(n.pipeId).FlowControl;
  if (refused) {
    EXPECT_EQ(valve.RegulatedPressure_Bar_g, 4);
  } else {
    EXPECT_NEAR(valve.RegulatedPressure_Bar_g, c.taken_bar_g, 0.005);
    EXPECT_TRUE(n.Refusals().empty()) << n.Refusals().front();
  }
}

constexpr const char* kBeyondBar =
    "Pressure value is 100000.0000 bar.g or more. \r\rPlease reset the Pressure to a value below 100000.0000 bar.g.";

// 100000 bar g is 98693.3267 atm (absolute), 100001.0133 bar a, and 74979.1333
// m of a liquid of 13600 kg/m³; six digits in psi g or kPa g stay below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowControlSetPressureLimitTest,
    ::testing::Values(
        TSetPressureCase{"PRVOf100000Bar", TControlType::PRV, unt_Bar_G, 1000, "100000", kBeyondBar, 0},
        TSetPressureCase{"PRVOf999999Bar", TControlType::PRV, unt_Bar_G, 1000, "999999", kBeyondBar, 0},
        TSetPressureCase{"PRVJustShortInBar", TControlType::PRV, unt_Bar_G, 1000, "99999.9999", "", 99999.9999},
        TSetPressureCase{"BPVOf100000Bar", TControlType::BPV, unt_Bar_G, 1000, "100000", kBeyondBar, 0},
        TSetPressureCase{"BPVJustShortInBar", TControlType::BPV, unt_Bar_G, 1000, "99999.9999", "", 99999.9999},
        TSetPressureCase{"PRVOfZero", TControlType::PRV, unt_Bar_G, 1000, "0", "", 0},
        TSetPressureCase{"PRVOfMinusOne", TControlType::PRV, unt_Bar_G, 1000, "-1", "", -1},
        TSetPressureCase{"PRVOfSixDigitsInPsi", TControlType::PRV, unt_Psi_G, 1000, "999999.9999", "", 68947.57},
        TSetPressureCase{"PRVOfSixDigitsInKPa", TControlType::PRV, unt_kPa_G, 1000, "999999.9999", "", 9999.999999},
        TSetPressureCase{"PRVJustShortInAtm", TControlType::PRV, unt_Atm, 1000, "98693.3266", "", 99999.99992745},
        TSetPressureCase{"PRVOfTheLimitInAtm", TControlType::PRV, unt_Atm, 1000, "98693.3267",
                         "Pressure value is 98693.3267 atm. or more. \r\rPlease reset the Pressure to a value below "
                         "98693.3267 atm.",
                         0},
        TSetPressureCase{"PRVJustShortInBarA", TControlType::PRV, unt_Bar_A, 1000, "100001.0132", "", 99999.99995},
        TSetPressureCase{"PRVOfTheLimitInBarA", TControlType::PRV, unt_Bar_A, 1000, "100001.0133",
                         "Pressure value is 100001.0133 bar.a or more. \r\rPlease reset the Pressure to a value below "
                         "100001.0133 bar.a.",
                         0},
        TSetPressureCase{"PRVJustShortInHeadOfMercury", TControlType::PRV, unt_m_hd_fluid, 13600, "74979", "",
                         99999.8222076},
        TSetPressureCase{"PRVBeyondInHeadOfMercury", TControlType::PRV, unt_m_hd_fluid, 13600, "74980",
                         "Pressure value is 74979.1333 m.hd Fluid or more. \r\rPlease reset the Pressure to a value "
                         "below 74979.1333 m.hd Fluid.",
                         0}),
    [](const ::testing::TestParamInfo<TSetPressureCase>& info) { return std::string(info.param.name); });

// A set flow the valve holds when OK is pressed, typed or not.
struct TSetFlowCase {
  const char* name;
  bool gas;
  TFlowType kind;     // of the flow held from the file
  double held;        // in the kind's base unit; NaN: the 0.002 m³/s valve
  const char* typed;  // then typed in kg/sec, "" for nothing
  int pickedUnit;     // then picked from the unit list, -1 for none
  const char* message;
};

class FlowControlSetFlowLimitTest : public ::testing::TestWithParam<TSetFlowCase> {};

TEST_P(FlowControlSetFlowLimitTest, IsRefusedWhereTheChecksRefuseIt) {
  const TSetFlowCase& c = GetParam();
  FlowControlLimits n(unt_Bar_G, c.gas ? 0.08 : 1000, c.gas);
  TFlowControl& v = n.Valve(TControlType::FCV).FlowControl;
  if (!std::isnan(c.held)) {
    v.FlowControlFlowType = c.kind;
    v.FlowControlDisplayUnit = c.kind == TFlowType::MassFlow  ? unt_kg_sec
                               : c.kind == TFlowType::GasFlow ? unt_MMSCMH
                                                              : unt_m3_sec;
    (c.kind == TFlowType::MassFlow  ? v.FlowControl_kgs
     : c.kind == TFlowType::GasFlow ? v.FlowControl_SCMH
                                    : v.FlowControl_m3s) = c.held;
  }
  const TFlowControl before = v;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  const bool refused = *c.message != '\0';
  bool stayedOpen = false;
  const bool taken = OpenAndPressOK(
      prompt, n,
      [&](QDialog& d) {
        if (*c.typed != '\0') {
          Pick(d, "ComboBoxFlowControlUnits", 14);  // kg/sec
          TypeKeysInto(d, "RightEditFlowControl", c.typed);
        }
        if (c.pickedUnit >= 0) Pick(d, "ComboBoxFlowControlUnits", c.pickedUnit);
      },
      stayedOpen);
  EXPECT_EQ(InformationShown(prompt), refused ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  EXPECT_EQ(stayedOpen, refused);
  EXPECT_EQ(taken, !refused);
  const TFlowControl& after = n.network.GetPipe(n.pipeId).FlowControl;
  if (refused) {
    EXPECT_EQ(after.FlowControlFlowType, before.FlowControlFlowType);
    EXPECT_EQ(after.FlowControl_kgs, before.FlowControl_kgs);
  } else {
    EXPECT_TRUE(n.Refusals().empty()) << n.Refusals().front();
  }
}

constexpr const char* kBeyondVolume =
    "Flow value is 1000000.0000 m³/sec or more. \r\rPlease reset the Flow to a value below 1000000.0000 m³/sec.";
constexpr const char* kBeyondMass =
    "Flow value is 1000000.0000 kg/sec or more. \r\rPlease reset the Flow to a value below 1000000.0000 kg/sec.";
constexpr const char* kBeyondGas =
    "Flow value is 1000000.0000 MMSCMH or more. \r\rPlease reset the Flow to a value below 1000000.0000 MMSCMH.";
constexpr double kNoFlowHeld = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A flow too large for the field to show a number ("1E308", "Not known") is
// refused as no number.
// 999999 kg/s of a gas of 0.08 kg/m³ is 12499987.5 m³/s: the volume held once
// m³/sec (entry 0) is picked is beyond what an entry takes; in SCMH (entry 22)
// it is far below a million MMSCMH.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowControlSetFlowLimitTest,
    ::testing::Values(
        TSetFlowCase{"TypedMassOfSixDigits", false, TFlowType::VolumeFlow, kNoFlowHeld, "999999.9999", -1, ""},
        TSetFlowCase{"MassOfAGasShownAsItsVolume", true, TFlowType::VolumeFlow, kNoFlowHeld, "999999", 0,
                     kBeyondVolume},
        TSetFlowCase{"MassOfAGasShownInSCMH", true, TFlowType::VolumeFlow, kNoFlowHeld, "999999", 22, ""},
        TSetFlowCase{"HeldVolumeJustShort", false, TFlowType::VolumeFlow, 999999.9999, "", -1, ""},
        TSetFlowCase{"HeldVolumeOfAMillion", false, TFlowType::VolumeFlow, 1e6, "", -1, kBeyondVolume},
        TSetFlowCase{"HeldVolumeOf1e308", false, TFlowType::VolumeFlow, 1e308, "", -1, kValveFlowInvalidMessage},
        TSetFlowCase{"HeldVolumeOfInf", false, TFlowType::VolumeFlow, kInf, "", -1, kValveFlowInvalidMessage},
        TSetFlowCase{"HeldVolumeOfZero", false, TFlowType::VolumeFlow, 0, "", -1, kValveFlowZeroMessage},
        TSetFlowCase{"HeldVolumeBelowZero", false, TFlowType::VolumeFlow, -0.002, "", -1, kValveFlowNegativeMessage},
        TSetFlowCase{"HeldMassOfZero", false, TFlowType::MassFlow, 0, "", -1, kValveFlowZeroMessage},
        TSetFlowCase{"HeldGasOfZero", true, TFlowType::GasFlow, 0, "", -1, kValveFlowZeroMessage},
        TSetFlowCase{"TypedMassOfZero", false, TFlowType::VolumeFlow, kNoFlowHeld, "0", -1, kValveFlowZeroMessage},
        TSetFlowCase{"TypedMassOfZeroWithDecimals", false, TFlowType::VolumeFlow, kNoFlowHeld, "0.0000", -1,
                     kValveFlowZeroMessage},
        TSetFlowCase{"TypedMassOfTheLastDecimal", false, TFlowType::VolumeFlow, kNoFlowHeld, "0.0001", -1, ""},
        TSetFlowCase{"HeldVolumeOf5eMinus324", false, TFlowType::VolumeFlow, 5e-324, "", -1, ""},
        TSetFlowCase{"HeldMassOfAMillion", false, TFlowType::MassFlow, 1e6, "", -1, kBeyondMass},
        TSetFlowCase{"HeldMassJustShort", false, TFlowType::MassFlow, 999999.9999, "", -1, ""},
        TSetFlowCase{"HeldGasOfAMillionMMSCMH", true, TFlowType::GasFlow, 1e12, "", -1, kBeyondGas},
        TSetFlowCase{"HeldGasJustShort", true, TFlowType::GasFlow, 999999.9999e6, "", -1, ""}),
    [](const ::testing::TestParamInfo<TSetFlowCase>& info) { return std::string(info.param.name); });

// An FCV controls to its set flow: OK takes none of zero, which the checks
// before a solve refuse. A new valve starts at zero, so OK refuses it until a
// flow is typed, on a pipe of the network and on the default pipe alike; an
// emptied field, which OK sets to zero, is then refused as zero.
TEST(FlowControlSetFlow, OKTakesNoNewValveUntilAFlowIsTyped) {
  for (const bool defaultPipe : {false, true}) {
    FlowControlLimits n(unt_Bar_G, 1000, false);
    TPipe scratch;
    scratch.Copy(n.network.GetPipe(n.pipeId));
    TPipe& pipe = defaultPipe ? scratch : n.network.GetPipe(n.pipeId);
    const int pipeId = defaultPipe ? -999 : n.pipeId;
    TScriptedPrompt prompt;
    prompt.Expect(TMsgDlgType::mtInformation, kValveFlowZeroMessage);
    prompt.Expect(TMsgDlgType::mtInformation, kValveFlowEmptyMessage);
    prompt.Expect(TMsgDlgType::mtInformation, kValveFlowZeroMessage);
    TFlowControlForm form(prompt);
    form.ModalLoop = [&](QDialog& d) {
      EXPECT_EQ(TextOf(d, "RightEditFlowControl"), "0.0000");
      Click(d, "ButtonOK");
      EXPECT_TRUE(d.isVisible());
      TypeKeysInto(d, "RightEditFlowControl", "");
      Click(d, "ButtonOK");
      EXPECT_EQ(TextOf(d, "RightEditFlowControl"), "0");
      Click(d, "ButtonOK");
      EXPECT_TRUE(d.isVisible());
      TypeKeysInto(d, "RightEditFlowControl", "0.002");
      Click(d, "ButtonOK");
    };
    const std::optional<TControlValveEdit> edit =
        form.OpenForm(n.network, pipe, pipeId, n.network.ConfigOptions, false);
    EXPECT_TRUE(prompt.AllAnswered()) << defaultPipe;
    ASSERT_TRUE(edit.has_value()) << defaultPipe;
    ApplyControlValveEdit(pipe, *edit);
    EXPECT_DOUBLE_EQ(pipe.FlowControl.FlowControl_m3s, 0.002) << defaultPipe;
    EXPECT_TRUE(HasSetFlow(pipe.FlowControl)) << defaultPipe;
  }
}

// A pressure valve's set pressure in a system of gas: at or below a perfect
// vacuum no gas is held, and the checks before a solve refuse it. Typed, it
// is neither said nor raised to the vacuum; OK refuses it, and the valve
// keeps its setting. Just above the vacuum is taken.
struct TGasSetPressureCase {
  const char* name;
  TControlType kind;
  TUnit unit;
  const char* typed;
  bool refused;
  double taken_bar_g;
};

class FlowControlGasSetPressureTest : public ::testing::TestWithParam<TGasSetPressureCase> {};

TEST_P(FlowControlGasSetPressureTest, IsRefusedAtOrBelowAVacuum) {
  const TGasSetPressureCase& c = GetParam();
  FlowControlLimits n(c.unit, 0.8, true);
  n.Valve(c.kind);
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  bool stayedOpen = false;
  std::string shownAfterTyping;
  const bool taken = OpenAndPressOK(
      prompt, n,
      [&](QDialog& d) {
        TypeKeysInto(d, "RightEditFlowControl", c.typed);
        shownAfterTyping = TextOf(d, "RightEditFlowControl");
      },
      stayedOpen);
  EXPECT_EQ(shownAfterTyping, c.typed);
  EXPECT_EQ(InformationShown(prompt),
            c.refused ? std::vector<std::string>{GasPressureAtVacuumEntryText()} : std::vector<std::string>{});
  EXPECT_EQ(stayedOpen, c.refused);
  EXPECT_EQ(taken, !c.refused);
  const TFlowControl& valve = n.network.GetPipe(n.pipeId).FlowControl;
  if (c.refused) {
    EXPECT_EQ(valve.RegulatedPressure_Bar_g, 4);
  } else {
    EXPECT_NEAR(valve.RegulatedPressure_Bar_g, c.taken_bar_g, 1e-9);
    EXPECT_TRUE(n.Refusals().empty()) << n.Refusals().front();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlowControlGasSetPressureTest,
    ::testing::Values(
        TGasSetPressureCase{"PRVFarBelowInBarG", TControlType::PRV, unt_Bar_G, "-99999", true, 0},
        TGasSetPressureCase{"PRVJustBelowInBarG", TControlType::PRV, unt_Bar_G, "-1.0133", true, 0},
        TGasSetPressureCase{"PRVJustAboveInBarG", TControlType::PRV, unt_Bar_G, "-1.0132", false, -1.0132},
        TGasSetPressureCase{"BPVAtTheVacuumInBarA", TControlType::BPV, unt_Bar_A, "0", true, 0},
        TGasSetPressureCase{"BPVAtTheVacuumInPsiA", TControlType::BPV, unt_Psi_A, "0.0000", true, 0},
        TGasSetPressureCase{"BPVJustAboveInBarA", TControlType::BPV, unt_Bar_A, "0.0001", false, 0.0001 - 1.01325}),
    [](const ::testing::TestParamInfo<TGasSetPressureCase>& info) { return std::string(info.param.name); });

// A liquid's set pressure held below the vacuum (from a file: typed, it is
// raised at once) is raised to the vacuum when OK is pressed, and shown;
// the next OK takes it, and the checks do.
TEST(FlowControlSetPressure, ALiquidsSetPressureHeldBelowAVacuumIsRaisedAtOK) {
  FlowControlLimits n(unt_Bar_G, 1000, false);
  n.Valve(TControlType::PRV).FlowControl.RegulatedPressure_Bar_g = -5;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kValvePressureBelowVacuumMessage);
  TFlowControlForm form(prompt);
  form.ModalLoop = [&](QDialog& d) {
    Click(d, "ButtonOK");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(TextOf(d, "RightEditFlowControl"), "-1.01325");
    Click(d, "ButtonOK");
  };
  TPipe& pipe = n.network.GetPipe(n.pipeId);
  const std::optional<TControlValveEdit> edit =
      form.OpenForm(n.network, pipe, n.pipeId, n.network.ConfigOptions, false);
  EXPECT_TRUE(prompt.AllAnswered());
  ASSERT_TRUE(edit.has_value());
  ApplyControlValveEdit(pipe, *edit);
  EXPECT_DOUBLE_EQ(pipe.FlowControl.RegulatedPressure_Bar_g, -1.01325);
  EXPECT_TRUE(n.Refusals().empty()) << n.Refusals().front();
}

}  // namespace
}  // namespace corvane::testing
