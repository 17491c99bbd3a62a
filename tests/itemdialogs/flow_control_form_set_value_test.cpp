// The control valve dialog's OK takes a set value, and a dP range, only when
// the field's text is a number, and a set flow only above zero: a lone minus
// sign or decimal mark, or a set flow of zero, is refused with the field's
// message, the dialog stays open and the valve keeps its setting.

#include <gtest/gtest.h>

#include <QTest>
#include <optional>

#include "item_dialog_fixture.h"
#include "itemdialogs/core/valve_rules.h"
#include "itemdialogs/flow_control_form.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"
#include "widgets/right_edit.h"

namespace corvane::testing {
namespace {

struct TSetValueCase {
  const char* name;
  TControlType kind;
  const char* field;  // the field typed into last
  const char* typed;
  const char* message;  // "" when OK is taken
};

// A valve of 4 bar g (or 0.002 m³/s) between two join points, dP range 1 to
// 2 bar when the field typed into belongs to it.
class FlowControlSetValueTest : public ::testing::TestWithParam<TSetValueCase> {
 protected:
  FlowControlSetValueTest() {
    TNetworkBuilder b(network_);
    const int tank = b.Tank(0, 0, 1);
    const int in = b.Joint(100, 0);
    const int out = b.Joint(200, 0);
    const int end = b.EndPressure(300, 0);
    b.Pipe(tank, in, 10, 0.1);
    valvePipe_ = b.Pipe(in, out, 10, 0.1);
    b.Pipe(out, end, 10, 0.1);
    network_.ConfigOptions.Atmosphere_bar_a = 1.01325;
    network_.ConfigOptions.UnitOfSurfacePressure = unt_Bar_G;
    TPipe& pipe = network_.GetPipe(valvePipe_);
    pipe.FlowControlCount = 1;
    pipe.FlowControlPositionPercentageAlongPipe = GetParam().kind == TControlType::BPV ? 3 : 100;
    TFlowControl& v = pipe.FlowControl;
    v.ControlType = GetParam().kind;
    v.RegulatedPressure_Bar_g = 4;
    v.FlowControlDisplayUnit = unt_m3_sec;
    v.FlowControlFlowType = TFlowType::VolumeFlow;
    v.FlowControl_m3s = 0.002;
    v.UseAllowedDpRange = true;
    v.MinAllowedDp_Bar_g = 1;
    v.MaxAllowedDp_Bar_g = 2;
  }

  TScriptedPrompt prompt_;
  TFlowControlForm form_{prompt_};
  TNetwork network_;
  int valvePipe_ = 0;
};

TEST_P(FlowControlSetValueTest, IsANumberOnOK) {
  const TSetValueCase& c = GetParam();
  const bool refused = *c.message != '\0';
  if (refused) prompt_.Expect(TMsgDlgType::mtInformation, c.message);
  const TFlowControl before = network_.GetPipe(valvePipe_).FlowControl;
  bool stayedOpen = false;
  form_.ModalLoop = [&](QDialog& d) {
    TypeKeysInto(d, c.field, c.typed);
    Click(d, "ButtonOK");
    stayedOpen = d.isVisible();
    if (stayedOpen) Click(d, "ButtonCancel");
  };
  TPipe& pipe = network_.GetPipe(valvePipe_);
  const std::optional<TControlValveEdit> edit =
      form_.OpenForm(network_, pipe, valvePipe_, network_.ConfigOptions, false);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(stayedOpen, refused);
  EXPECT_EQ(edit.has_value(), !refused);
  if (edit) ApplyControlValveEdit(pipe, *edit);
  const TFlowControl& after = pipe.FlowControl;
  if (refused) {
    EXPECT_EQ(after.RegulatedPressure_Bar_g, before.RegulatedPressure_Bar_g);
    EXPECT_EQ(after.FlowControl_m3s, before.FlowControl_m3s);
    EXPECT_EQ(after.MinAllowedDp_Bar_g, before.MinAllowedDp_Bar_g);
    EXPECT_EQ(after.MaxAllowedDp_Bar_g, before.MaxAllowedDp_Bar_g);
  }
}

constexpr const char* kSetValue = "RightEditFlowControl";
constexpr const char* kFromDp = "RightEditFromDpRange";
constexpr const char* kToDp = "RightEditToDpRange";

INSTANTIATE_TEST_SUITE_P(
    Cases, FlowControlSetValueTest,
    ::testing::Values(
        TSetValueCase{"PRVLoneMinus", TControlType::PRV, kSetValue, "-", kValvePressureInvalidMessage},
        TSetValueCase{"PRVLoneMark", TControlType::PRV, kSetValue, ".", kValvePressureInvalidMessage},
        TSetValueCase{"PRVMinusAndMark", TControlType::PRV, kSetValue, "-.", kValvePressureInvalidMessage},
        TSetValueCase{"PRVMinusAfterTheDigits", TControlType::PRV, kSetValue, "1-", kValvePressureInvalidMessage},
        TSetValueCase{"PRVEmpty", TControlType::PRV, kSetValue, "", kValvePressureEmptyMessage},
        TSetValueCase{"PRVZero", TControlType::PRV, kSetValue, "0", ""},
        TSetValueCase{"PRVMinusOne", TControlType::PRV, kSetValue, "-1", ""},
        TSetValueCase{"PRVATenThousandth", TControlType::PRV, kSetValue, "0.0001", ""},
        TSetValueCase{"PRVMarkFirst", TControlType::PRV, kSetValue, ".5", ""},
        TSetValueCase{"PRVMarkLast", TControlType::PRV, kSetValue, "5.", ""},
        TSetValueCase{"BPVLoneMinus", TControlType::BPV, kSetValue, "-", kValvePressureInvalidMessage},
        TSetValueCase{"BPVLoneMark", TControlType::BPV, kSetValue, ".", kValvePressureInvalidMessage},
        TSetValueCase{"BPVTwo", TControlType::BPV, kSetValue, "2", ""},
        TSetValueCase{"FCVLoneMark", TControlType::FCV, kSetValue, ".", kValveFlowInvalidMessage},
        TSetValueCase{"FCVEmpty", TControlType::FCV, kSetValue, "", kValveFlowEmptyMessage},
        TSetValueCase{"FCVZero", TControlType::FCV, kSetValue, "0", kValveFlowZeroMessage},
        TSetValueCase{"FCVZeroWithItsDecimals", TControlType::FCV, kSetValue, "0.0000", kValveFlowZeroMessage},
        TSetValueCase{"FCVATenThousandth", TControlType::FCV, kSetValue, "0.0001", ""},
        TSetValueCase{"FromDpLoneMark", TControlType::PRV, kFromDp, ".", kValveFromDpInvalidMessage},
        TSetValueCase{"FromDpMarkAfterTheDigits", TControlType::PRV, kFromDp, "0.", ""},
        TSetValueCase{"FromDpZero", TControlType::PRV, kFromDp, "0", ""},
        TSetValueCase{"ToDpLoneMark", TControlType::BPV, kToDp, ".", kValveToDpInvalidMessage},
        TSetValueCase{"ToDpThree", TControlType::BPV, kToDp, "3", ""}),
    [](const ::testing::TestParamInfo<TSetValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::testing
