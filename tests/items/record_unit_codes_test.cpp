// Every code 0 to 255 in every display-unit field of the item records (the
// pump's, the control valve's, the component's and its orifice's): a unit of
// the field's quantity is kept as it is; any other code, another quantity's
// unit or no unit at all, gives the unit the field's values are shown in by
// default, and the reader's notes name the field and the code.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/file_io.h"
#include "engineering/unit_display.h"
#include "items/component_pressure.h"
#include "items/flow_control.h"
#include "items/orifice.h"
#include "items/pump.h"
#include "items/pump_file.h"
#include "items/record_fields.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using TUnitNotes = std::vector<std::string>;

// A unit field of a record: where the notes place it, its words, its
// quantity's units and name, the unit that replaces a code of another
// quantity, and a save and load of a record holding a code, giving the unit
// read back.
struct TRecordUnitField {
  const char* place;
  const char* field;
  std::vector<std::pair<int, int>> units;
  const char* quantity;
  std::function<TUnit(int code)> replacement;
  std::function<TUnit(int code, TUnitNotes& notes)> roundTrip;
};

std::function<TUnit(int)> Always(TUnit unit) {
  return [unit](int) { return unit; };
}

bool IsOfItsQuantity(const TRecordUnitField& f, int code) {
  for (const auto& [first, last] : f.units) {
    if (code >= first && code <= last) return true;
  }
  return false;
}

template <typename TItem>
TItem ReadBack(const TBinaryWriter& written, TUnitNotes& notes,
               const std::function<void(TItem&, TBinaryReader&)>& load) {
  TBinaryReader r(written.Bytes());
  r.SetNotes(&notes);
  TItem read;
  load(read, r);
  EXPECT_TRUE(r.AtEnd());
  return read;
}

// A pump record of this program holding the code in one field, read back.
std::function<TUnit(int, TUnitNotes&)> PumpField(void (*set)(TPump&, TUnit), TUnit (*get)(const TPump&),
                                                 bool headsHeldAsWater = false) {
  return [set, get, headsHeldAsWater](int code, TUnitNotes& notes) {
    TPump pump;
    pump.PumpPoints.SetHead_Stored_mH2O = headsHeldAsWater;
    set(pump, static_cast<TUnit>(code));
    TBinaryWriter w;
    pump.Save(w, "8.16", 0, false);
    const TPump read = ReadBack<TPump>(w, notes, [](TPump& p, TBinaryReader& r) { p.Load(r, "8.16", 0, false); });
    return get(read);
  };
}

std::function<TUnit(int, TUnitNotes&)> ComponentField(void (*set)(TComponentPressure&, TUnit),
                                                      TUnit (*get)(const TComponentPressure&),
                                                      bool lossesHeldAsWater = false) {
  return [set, get, lossesHeldAsWater](int code, TUnitNotes& notes) {
    TComponentPressure component;
    component.SetPressureLoss_Stored_mH2O = lossesHeldAsWater;
    set(component, static_cast<TUnit>(code));
    TBinaryWriter w;
    component.Save(w, "8.16", false);
    const TComponentPressure read = ReadBack<TComponentPressure>(
        w, notes, [](TComponentPressure& c, TBinaryReader& r) { c.Load(r, "8.16", false); });
    return get(read);
  };
}

const std::vector<std::pair<int, int>> kLength = {{0, 5}};
const std::vector<std::pair<int, int>> kLiquidFlow = {{25, 43}, {81, 89}};
const std::vector<std::pair<int, int>> kAnyFlow = {{25, 43}, {81, 99}};
const std::vector<std::pair<int, int>> kHead = {{44, 58}};
constexpr const char* kHeadQuantity = "gauge pressure or fluid head";

std::vector<TRecordUnitField> RecordUnitFields() {
  return {
      {"", "set flow unit", kLiquidFlow, "volume or mass flow", Always(unt_m3_sec),
       PumpField([](TPump& p, TUnit u) { p.SetFlowRateDisplayUnit = u; },
                 [](const TPump& p) { return p.SetFlowRateDisplayUnit; })},
      // A set head of a unit that is not a fluid head is held in m of
      // water: shown as a pressure; of an absolute fluid head, in m of the
      // fluid.
      {"", "set head unit", kHead, kHeadQuantity,
       [](int code) { return IsFluidHeadUnit(static_cast<TUnit>(code)) ? unt_m_hd_fluid : unt_Bar_G; },
       PumpField([](TPump& p, TUnit u) { p.SetFixedHeadDisplayUnit = u; },
                 [](const TPump& p) { return p.SetFixedHeadDisplayUnit; })},
      {"", "curve flow unit", kLiquidFlow, "volume or mass flow", Always(unt_m3_sec),
       PumpField([](TPump& p, TUnit u) { p.PumpPoints.FlowDisplayUnit = u; },
                 [](const TPump& p) { return p.PumpPoints.FlowDisplayUnit; })},
      {"", "curve head unit", kHead, kHeadQuantity, Always(unt_m_hd_fluid),
       PumpField([](TPump& p, TUnit u) { p.PumpPoints.HeadDisplayUnit = u; },
                 [](const TPump& p) { return p.PumpPoints.HeadDisplayUnit; })},
      {"", "curve head unit", kHead, kHeadQuantity, Always(unt_Bar_G),
       PumpField([](TPump& p, TUnit u) { p.PumpPoints.HeadDisplayUnit = u; },
                 [](const TPump& p) { return p.PumpPoints.HeadDisplayUnit; }, true)},
      {"", "NPSHr unit", kHead, kHeadQuantity, Always(unt_m_hd_fluid),
       PumpField([](TPump& p, TUnit u) { p.PumpPoints.NPSHrDisplayUnit = u; },
                 [](const TPump& p) { return p.PumpPoints.NPSHrDisplayUnit; })},
      {"", "impeller diameter unit", kLength, "length", Always(unt_mm),
       PumpField([](TPump& p, TUnit u) { p.ImpellerDiameterDisplayUnit = u; },
                 [](const TPump& p) { return p.ImpellerDiameterDisplayUnit; })},
      {"", "data sheet flow unit", kLiquidFlow, "volume or mass flow", Always(unt_m3_sec),
       PumpField([](TPump& p, TUnit u) { p.ImportedPumpSheet.xUnits = u; },
                 [](const TPump& p) { return p.ImportedPumpSheet.xUnits; })},
      {"", "data sheet head unit", kHead, kHeadQuantity, Always(unt_m_hd_fluid),
       PumpField([](TPump& p, TUnit u) { p.ImportedPumpSheet.yUnits = u; },
                 [](const TPump& p) { return p.ImportedPumpSheet.yUnits; })},
      {"", "set flow unit", kAnyFlow, "flow", Always(unt_kg_sec),
       [](int code, TUnitNotes& notes) {
         TFlowControl valve;
         valve.FlowControlFlowType = TFlowType::MassFlow;
         valve.FlowControlDisplayUnit = static_cast<TUnit>(code);
         TBinaryWriter w;
         valve.Save(w, "8.16");
         return ReadBack<TFlowControl>(w, notes, [](TFlowControl& v, TBinaryReader& r) { v.Load(r, "8.16"); })
             .FlowControlDisplayUnit;
       }},
      {"", "curve flow unit", kLiquidFlow, "volume or mass flow", Always(unt_m3_sec),
       ComponentField([](TComponentPressure& c, TUnit u) { c.CurvePoints.FlowDisplayUnit = u; },
                      [](const TComponentPressure& c) { return c.CurvePoints.FlowDisplayUnit; })},
      {"", "curve loss unit", kHead, kHeadQuantity, Always(unt_Bar_G),
       ComponentField([](TComponentPressure& c, TUnit u) { c.CurvePoints.LossDisplayUnit = u; },
                      [](const TComponentPressure& c) { return c.CurvePoints.LossDisplayUnit; }, true)},
      {"orifice: ", "bore unit", kLength, "length", Always(unt_mm),
       ComponentField([](TComponentPressure& c, TUnit u) { c.Orifice.D0_DisplayUnit = u; },
                      [](const TComponentPressure& c) { return c.Orifice.D0_DisplayUnit; })},
      {"orifice: ", "auto size flow unit", kAnyFlow, "flow", Always(unt_SCMH),
       ComponentField(
           [](TComponentPressure& c, TUnit u) {
             c.Orifice.AutoFlowType = TFlowType::GasFlow;
             c.Orifice.AutoFlowUnit = u;
           },
           [](const TComponentPressure& c) { return c.Orifice.AutoFlowUnit; })},
  };
}

TEST(RecordUnitCodes, EveryCodeOfEveryFieldIsKeptOrReplacedAndNoted) {
  for (const TRecordUnitField& f : RecordUnitFields()) {
    SCOPED_TRACE(f.field);
    for (int code = 0; code <= 255; ++code) {
      TUnitNotes notes;
      const TUnit read = f.roundTrip(code, notes);
      if (IsOfItsQuantity(f, code)) {
        EXPECT_EQ(read, code);
        EXPECT_TRUE(notes.empty()) << code;
        continue;
      }
      const TUnit replacement = f.replacement(code);
      EXPECT_EQ(read, replacement) << code;
      EXPECT_EQ(notes, TUnitNotes{std::string(f.place) + "the " + f.field + " has the code " + std::to_string(code) +
                                  ", which is not a unit of " + f.quantity + "; " + GetUnitDisplayName(replacement) +
                                  " is used."})
          << code;
    }
  }
}

// A pump file holding a unit of another quantity loads, and says which.
TEST(RecordUnitCodes, APumpFileListsTheUnitsItReplaced) {
  TPump pump;
  pump.PumpPoints.FlowDisplayUnit = unt_degrees_C;
  testing::TTempFolder folder;
  const auto path = folder.Path() / "units.cvpm";
  ASSERT_TRUE(SavePumpFile(pump, path, 998));
  TPump loaded;
  testing::TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                std::string(kReplacedDisplayUnitsNotice) +
                    "Pump: the curve flow unit has the code 22, which is not a unit of volume or mass flow; m³/sec is "
                    "used.\r");
  ASSERT_TRUE(LoadPumpFile(loaded, path, 998, prompt));
  EXPECT_EQ(loaded.PumpPoints.FlowDisplayUnit, unt_m3_sec);
}

}  // namespace
}  // namespace corvane
