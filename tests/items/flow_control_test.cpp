/*
 * Exercises the flow control valve item: its defaults, copying, type texts, name limit, flow
 * conversion and binary record format. Sample() supplies a populated valve and SampleRecord() the
 * same valve as bytes, so saving and loading are each checked against a fixed layout and not
 * merely against each other. ExpectSameValve does the whole-object comparisons. Older layouts are
 * built by RecordOfVersion and run through a parameterized test, with one table row per case. The
 * last test feeds in damaged records and expects an exception plus a valve back at its defaults.
 */
#include "items/flow_control.h"

#include <gtest/gtest.h>

#include "engineering/errors.h"
#include "record_builder.h"

namespace corvane {
namespace {

using testing::Bytes;
using testing::TRecordBuilder;

// The values differ from the defaults in fields such as the type, image index, unit and
// choked-flow flag, so a field that is skipped by a copy, save or load shows up. The reals are
// exactly representable in binary, which keeps the handwritten bytes exact. A change here must be
// matched in SampleRecord().
TFlowControl Sample() {
  TFlowControl v;
  v.Name = "PRV-1";
  v.ControlType = TControlType::PRV;
  v.ImageIndex = 3;
  v.UseAllowedDpRange = true;
  v.MinAllowedDp_Bar_g = 0.5;
  v.MaxAllowedDp_Bar_g = 2.0;
  v.FlowControlFlowType = TFlowType::GasFlow;
  v.FlowControl_m3s = 0.25;
  v.FlowControl_kgs = 1.5;
  v.FlowControl_SCMH = 100;
  v.FlowControlDisplayUnit = unt_SCMH;
  v.RegulatedPressure_Bar_g = 4;
  v.CheckCompressibleChokedFlow = false;
  return v;
}

// The 78-byte record of Sample() written by hand; the IEEE bytes of each real
// from python3 struct.pack('<d', value).
Bytes SampleRecord() {
  Bytes b = {5, 'P', 'R', 'V', '-', '1'};
  // The name takes a length byte plus 20 zero-padded characters, so the next field starts at
  // offset 21 however short the name is.
  b.resize(21, 0);
  const Bytes rest = {
      1,                              // ControlType PRV
      3,  0, 0, 0,                    // ImageIndex
      1,                              // UseAllowedDpRange
      0,  0, 0, 0, 0, 0, 0xE0, 0x3F,  // 0.5
      0,  0, 0, 0, 0, 0, 0x00, 0x40,  // 2.0
      0,  0, 0, 0, 0, 0, 0xD0, 0x3F,  // FlowControl_m3s 0.25
      2,                              // GasFlow
      0,  0, 0, 0, 0, 0, 0xF8, 0x3F,  // FlowControl_kgs 1.5
      0,  0, 0, 0, 0, 0, 0x59, 0x40,  // FlowControl_SCMH 100
      92,                             // unt_SCMH
      0,  0, 0, 0, 0, 0, 0x10, 0x40,  // RegulatedPressure 4
      0,                              // CheckCompressibleChokedFlow
  };
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

// Compares field by field, with exact equality for the reals too. A field added to the valve must
// be added here as well, or the copy, reload and clearing tests will not notice when it is lost.
void ExpectSameValve(const TFlowControl& a, const TFlowControl& b) {
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.ControlType, b.ControlType);
  EXPECT_EQ(a.ImageIndex, b.ImageIndex);
  EXPECT_EQ(a.UseAllowedDpRange, b.UseAllowedDpRange);
  EXPECT_EQ(a.MinAllowedDp_Bar_g, b.MinAllowedDp_Bar_g);
  EXPECT_EQ(a.MaxAllowedDp_Bar_g, b.MaxAllowedDp_Bar_g);
  EXPECT_EQ(a.FlowControlFlowType, b.FlowControlFlowType);
  EXPECT_EQ(a.FlowControl_m3s, b.FlowControl_m3s);
  EXPECT_EQ(a.FlowControl_kgs, b.FlowControl_kgs);
  EXPECT_EQ(a.FlowControl_SCMH, b.FlowControl_SCMH);
  EXPECT_EQ(a.FlowControlDisplayUnit, b.FlowControlDisplayUnit);
  EXPECT_EQ(a.RegulatedPressure_Bar_g, b.RegulatedPressure_Bar_g);
  EXPECT_EQ(a.CheckCompressibleChokedFlow, b.CheckCompressibleChokedFlow);
}

TEST(FlowControl, ClearAndCopy) {
  TFlowControl v = Sample();
  v.Clear();
  ExpectSameValve(v, TFlowControl());
  // Comparing with a default-constructed valve would still pass if both changed together, so these
  // three defaults are also pinned by value.
  EXPECT_EQ(v.ControlType, TControlType::FCV);
  EXPECT_EQ(v.FlowControlDisplayUnit, unt_m3_sec);
  EXPECT_TRUE(v.CheckCompressibleChokedFlow);
  TFlowControl copy;
  copy.CopyFlowControl(Sample());
  ExpectSameValve(copy, Sample());
}

TEST(FlowControl, TypeTexts) {
  TFlowControl v;
  const std::pair<TControlType, const char*> cases[] = {
      {TControlType::FCV, "FCV"}, {TControlType::PRV, "PRV"}, {TControlType::BPV, "BPV"}};
  for (const auto& [type, text] : cases) {
    v.ControlType = type;
    EXPECT_EQ(v.getControlTypeString(), text);
    EXPECT_EQ(v.GetControlValveTypeString(), text);
  }
  // For a value outside the three types the two getters part ways: one returns an empty text, the
  // other "NONE".
  v.ControlType = static_cast<TControlType>(3);
  EXPECT_EQ(v.getControlTypeString(), "");
  EXPECT_EQ(v.GetControlValveTypeString(), "NONE");
}

TEST(FlowControl, NameIsCutToItsCapacity) {
  TFlowControl v;
  v.SetName("A control valve with a long name");
  // The kept text is exactly 20 characters, the capacity of the name in the record.
  EXPECT_EQ(v.Name, "A control valve with");
}

TEST(FlowControl, DerivesTheFlowsThatWereNotEntered) {
  TFluid water;
  water.density_kgs_m3 = 1000;
  TFlowControl v;
  v.FlowControlFlowType = TFlowType::MassFlow;
  v.FlowControl_kgs = 2;
  v.SetEquivalentFlowAndMassFlowRate(water, 1.01325, std_15degC_101325Pa);
  // 2 kg/s divided by 1000 kg/m³ gives 0.002 m³/s.
  EXPECT_DOUBLE_EQ(v.FlowControl_m3s, 0.002);
  EXPECT_DOUBLE_EQ(v.FlowControl_SCMH, ConvertFlowUnit(unt_kg_sec, unt_SCMH, 2, 1000, water.pressure_bar_g,
                                                       water.degrees_K, 1.01325, std_15degC_101325Pa));

  // The same valve is reused, so the mass flow of 2 left from the step above must be overwritten:
  // 0.003 m³/s times 1000 kg/m³ is 3 kg/s.
  v.FlowControlFlowType = TFlowType::VolumeFlow;
  v.FlowControl_m3s = 0.003;
  v.SetEquivalentFlowAndMassFlowRate(water, 1.01325, std_15degC_101325Pa);
  EXPECT_DOUBLE_EQ(v.FlowControl_kgs, 3);

  // A gas: 1.2 kg/m³ at 0 bar g and 15 °C is, at the 15 °C / 101.325 kPa
  // reference, 1.2 kg per standard m³ (same state), so 360 SCMH is 0.12 kg/s
  // and 0.1 m³/s.
  TFluid air;
  air.FluidIsGas = true;
  air.density_kgs_m3 = 1.2;
  air.pressure_bar_g = 0;
  air.degrees_K = 288.15;
  v.FlowControlFlowType = TFlowType::GasFlow;
  v.FlowControl_SCMH = 360;
  v.SetEquivalentFlowAndMassFlowRate(air, 1.01325, std_15degC_101325Pa);
  EXPECT_NEAR(v.FlowControl_kgs, 0.12, 1e-12);
  EXPECT_NEAR(v.FlowControl_m3s, 0.1, 1e-12);
}

TEST(FlowControl, SavesAndReloadsTheHandWrittenRecord) {
  TBinaryWriter w;
  Sample().Save(w, "8.16");
  // A wrong size stops the test here, before the byte comparison.
  ASSERT_EQ(w.Size(), TFlowControl::kRecordSize);
  EXPECT_EQ(w.Bytes(), SampleRecord());
  const Bytes record = SampleRecord();
  TBinaryReader r(record);
  TFlowControl v;
  v.Load(r, "8.16");
  // Reaching the end shows that the load consumed the whole record, with no trailing field left
  // unread.
  EXPECT_TRUE(r.AtEnd());
  ExpectSameValve(v, Sample());
}

TEST(FlowControl, ReadsRecordsBefore206AsNameAndFlow) {
  const Bytes record = TRecordBuilder().Text("Old", 20).Double(0.05).Build();
  ASSERT_EQ(record.size(), TFlowControl::kRecordSizeBefore_2_06);
  TBinaryReader r(record);
  // Loading over a populated valve exposes any field that the short layout lacks and the load
  // fails to reset.
  TFlowControl v = Sample();
  v.Load(r, "2.05");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(v.Name, "Old");
  EXPECT_EQ(v.FlowControl_m3s, 0.05);
  EXPECT_EQ(v.FlowControl_kgs, 0);
  EXPECT_EQ(v.FlowControl_SCMH, 0);
  EXPECT_EQ(v.FlowControlDisplayUnit, unt_m3_sec);
  EXPECT_EQ(v.ControlType, TControlType::FCV);
  EXPECT_EQ(v.ImageIndex, 0);
  EXPECT_FALSE(v.UseAllowedDpRange);
  EXPECT_EQ(v.MaxAllowedDp_Bar_g, 0);
  EXPECT_EQ(v.RegulatedPressure_Bar_g, 0);
  EXPECT_TRUE(v.CheckCompressibleChokedFlow);
  // A field the layout lacks takes its default, never the value of the valve
  // loaded over.
  EXPECT_EQ(v.FlowControlFlowType, TFlowType::VolumeFlow);
}

// The layout a reader of each version takes: items 1 to 7, then the flow block
// from 2.063 (with SCMH from 7.14), the regulated pressure, and the choked-flow
// flag from 7.13.
Bytes RecordOfVersion(bool massFlowBlock, std::uint8_t flowTypeByte, bool withScmh, bool withChoked) {
  TRecordBuilder b;
  // The numbers differ from one another, so a field read from the wrong place gives a visible
  // mismatch.
  b.Text("V", 20).Byte(2).Int32(4).Bool(true).Double(0.1).Double(0.9).Double(0.02);
  if (massFlowBlock) {
    b.Byte(flowTypeByte).Double(20);
    if (withScmh) b.Double(55);
    b.Byte(unt_L_sec);
  }
  b.Double(3.5);
  // Stored as false because the default is true; a reader that ignored the byte would be caught.
  if (withChoked) b.Bool(false);
  return b.Build();
}

// One row of the version table: the first four members after the version shape the record, and the
// last is the flow kind the load must report.
struct TVersionCase {
  const char* version;
  bool massFlowBlock;
  std::uint8_t flowTypeByte;
  bool withScmh;
  bool withChoked;
  TFlowType expectedType;
};

class FlowControlVersions : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(FlowControlVersions, ReadWithTheDocumentedDefaults) {
  const TVersionCase& c = GetParam();
  const Bytes record = RecordOfVersion(c.massFlowBlock, c.flowTypeByte, c.withScmh, c.withChoked);
  TBinaryReader r(record);
  TFlowControl v;
  v.Load(r, c.version);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(v.ControlType, TControlType::BPV);
  EXPECT_EQ(v.ImageIndex, 4);
  EXPECT_EQ(v.FlowControl_m3s, 0.02);
  EXPECT_EQ(v.RegulatedPressure_Bar_g, 3.5);
  EXPECT_EQ(v.FlowControlFlowType, c.expectedType);
  EXPECT_EQ(v.FlowControl_kgs, c.massFlowBlock ? 20 : 0);
  EXPECT_EQ(v.FlowControl_SCMH, c.withScmh ? 55 : 0);
  EXPECT_EQ(v.FlowControlDisplayUnit, c.massFlowBlock ? unt_L_sec : unt_m3_sec);
  // With the flag in the record the stored false is expected, without it the default true.
  EXPECT_EQ(v.CheckCompressibleChokedFlow, !c.withChoked);
}

// The rows sit on both sides of the layout changes. Record sizes grow from 59 bytes at 2.06 to 69
// at 2.063, 70 at 7.13 and 78 at 7.14. Flow byte 2 reads as volume flow at 2.063 but as gas flow
// at 7.14, where the record also carries the SCMH value.
INSTANTIATE_TEST_SUITE_P(Gates, FlowControlVersions,
                         ::testing::Values(
                             //            version  block  byte  scmh   choked expected kind
                             TVersionCase{"2.06", false, 0, false, false, TFlowType::VolumeFlow},
                             TVersionCase{"2.063", true, 1, false, false, TFlowType::MassFlow},
                             TVersionCase{"2.063", true, 2, false, false, TFlowType::VolumeFlow},
                             TVersionCase{"7.12", true, 0, false, false, TFlowType::VolumeFlow},
                             TVersionCase{"7.13", true, 1, false, true, TFlowType::MassFlow},
                             TVersionCase{"7.14", true, 2, true, true, TFlowType::GasFlow},
                             TVersionCase{"8.16", true, 1, true, true, TFlowType::MassFlow}));

TEST(FlowControl, RefusesDamagedRecordsAndIsLeftCleared) {
  std::vector<Bytes> damaged = testing::TruncatedCopies(SampleRecord());
  // Offset 21 follows the 21-byte name. Offset 51 is the flow kind, after the type, index, range
  // flag and three reals: 21 + 1 + 4 + 1 + 24.
  damaged.push_back(testing::WithByte(SampleRecord(), 21, 3));  // no control type 3
  damaged.push_back(testing::WithByte(SampleRecord(), 51, 3));  // no flow kind 3
  damaged.push_back(testing::WithByte(SampleRecord(), 0, 21));  // name longer than 20
  for (const Bytes& bytes : damaged) {
    TBinaryReader r(bytes);
    // Starting from a populated valve proves that a failed load clears it, leaving neither old
    // values nor the fields read before the error.
    TFlowControl v = Sample();
    EXPECT_THROW(v.Load(r, "8.16"), EReadError) << bytes.size();
    ExpectSameValve(v, TFlowControl());
  }
}

}  // namespace
}  // namespace corvane
