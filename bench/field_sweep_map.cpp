/*
 * Writes a system file, a defaults file or a report options file a second time, field by field,
 * through a recorder that notes the offset, kind and owning record of each field. The Map
 * functions walk the data in the byte order of the program's own save code. Each entry point saves
 * with that code first, then maps, and TakeMap hands the map out only when both byte sequences are
 * equal. A write added, dropped or moved in the save code must therefore be mirrored here, or
 * mapping fails with a message that names the place. Open records form a stack, and the innermost
 * one labels the fields written.
 */
#include "field_sweep_map.h"

#include <array>
#include <bit>
#include <map>
#include <span>
#include <utility>

#include "engineering/binary_stream.h"
#include "engineering/file_header.h"
#include "engineering/input_validation.h"
#include "engineering/picture.h"
#include "engineering/version.h"
#include "items/free_text.h"
#include "items/record_fields.h"
#include "network/config_option_sections.h"

namespace corvane::sweep {
namespace {

// The names of the label switches of the drawing options, in the order of
// ConfigOptionsLabelSwitches.
constexpr std::array<const char*, kLabelSwitchCount> kSweepLabelSwitchNames = {
    "ShowPipeId",
    "ShowPipeName",
    "ShowPipeDiam",
    "ShowPipeLength",
    "ShowComponentName",
    "ShowFlowControlName",
    "ShowFittingsValves",
    "ShowFittingsBends",
    "ShowFittingsKValue",
    "ShowPumpName",
    "ShowPumpDistance",
    "ShowPumpElevation",
    "ShowNodeId",
    "ShowNodeName",
    "ShowNodeElevation",
    "ShowNodeTankInfo",
    "ShowPipeFlowRate",
    "ShowPipeMassFlowRate",
    "ShowPipeGasFlowRate",
    "ShowPipeVelocity",
    "ShowPipePressureLoss",
    "ShowFittingsNothing",
    "ShowFittingsPressureLoss",
    "ShowPumpNothing",
    "ShowPumpHead",
    "ShowPumpNPSHa",
    "ShowNodeNothing",
    "ShowNodePressure",
};

// This table and the two below are indexed by the numeric code of their enum, so their order must
// follow the codes. The names only go into group labels; a misplaced one changes no byte, and
// TakeMap would not notice it.
constexpr const char* kSweepNodeTypeNames[] = {"joint", "tank", "end pressure", "type not set"};
constexpr const char* kSweepControlTypeNames[] = {"FCV", "PRV", "BPV"};
constexpr const char* kSweepPumpTypeNames[] = {"fixed speed", "fixed flow", "fixed head"};

// Recorded as the Capacity of percentage fields, telling the user of the map the largest value;
// nothing here clamps to it.
constexpr int kPercentCapacity = 100;

// What the orifice record writes in its three reals it no longer uses.
constexpr double kOrificeReservedReal = 1.0;

// Turns a code into a label without reading past the table. With the three pump names, code 2
// gives "fixed head" and code 3 gives "code out of range"; a negative code wraps to a huge size_t
// and fails the same check.
template <typename TEnum>
const char* NameOfCode(const char* const* names, std::size_t count, TEnum value) {
  const auto code = static_cast<std::size_t>(value);
  return code < count ? names[code] : "code out of range";
}

// The index is written as it is given. Curve points and links count from 1, while
// UnitAttributePostDecimalPlaces and CalculationParameters count from 0.
std::string Indexed(const std::string& name, int index) { return name + "[" + std::to_string(index) + "]"; }

// A TBinaryWriter that records, for each field it writes, where it went and
// what it is, under the record that is open.
class TFieldRecorder {
 public:
  // Closes its record when it goes out of scope by popping the top of the stack. Scopes must
  // therefore end in the reverse order of their opening, as local variables do. It is returned
  // without a copy; copying one would pop a second record.
  struct TRecordScope {
    TFieldRecorder& Recorder;
    ~TRecordScope() { Recorder.records_.pop_back(); }
  };

  // Opens a record that lasts as long as the returned scope, so the result has to be held in a
  // variable: a discarded scope would close the record before its fields are written. The kind and
  // record name label the fields, and quickGroup decides which records are numbered together.
  [[nodiscard]] TRecordScope Record(std::string kind, std::string record, bool inUse = true,
                                    std::string quickGroup = std::string()) {
    // Has to come before the lookup, because the group name is the key under which records are
    // counted.
    if (quickGroup.empty()) quickGroup = kind;
    // A record opened again (a pool entry's id, then its link) keeps its number.
    TGroupCount& group = numbers_[quickGroup];
    // Only the last record of the group is compared, so a name that comes back after another
    // record of the same group gets a new number. The test for zero lets the first record of a
    // group count even if its name is empty.
    if (group.Count == 0 || group.LastRecord != record) {
      group.LastRecord = record;
      ++group.Count;
    }
    // Numbers start at 0: the first record of a group raises Count to 1 and gets number 0.
    const int number = group.Count - 1;
    // A record counts as in use only if the record around it does. An orifice inside the component
    // of a pipe whose ComponentPressureCount is 0 is thus marked unused, whatever its own flag
    // says. The strings are moved away here, so nothing after this line may read them.
    records_.push_back({std::move(kind), std::move(record), inUse && (records_.empty() || records_.back().InUse),
                        std::move(quickGroup), number});
    return TRecordScope{*this};
  }

  // Like every writer below that records a field, this calls Add before it writes, because Add
  // takes the current size of the output as the field's offset. The other way round, the offset
  // would point just past the value.
  void Real(const std::string& name, double value) {
    Add(name, TFieldKind::Real);
    w_.WriteDouble(value);
  }
  // The capacity is the upper bound noted for counts, ids and percentages. The default 0 is what
  // fields carry when no bound is given.
  void Int(const std::string& name, std::int32_t value, int capacity = 0) {
    Add(name, TFieldKind::Int32, capacity);
    w_.WriteInt32(value);
  }
  void Colour(const std::string& name, std::uint32_t value) {
    Add(name, TFieldKind::UInt32);
    w_.WriteUInt32(value);
  }
  // A colour the record writes as a signed integer.
  void ColourInt(const std::string& name, std::int32_t value) {
    // The kind stays UInt32 so that the map shows it among the colours; signed or unsigned, the
    // value takes four bytes.
    Add(name, TFieldKind::UInt32);
    w_.WriteInt32(value);
  }
  template <typename TEnum>
  void Enum(const std::string& name, TEnum value) {
    Add(name, TFieldKind::Enum);
    WriteEnumByte(w_, value);
  }
  void Bool(const std::string& name, bool value) {
    Add(name, TFieldKind::Boolean);
    w_.WriteBoolean(value);
  }
  // The field stands for the one length byte at the start of the short string, with the capacity
  // as the longest length. The characters after it get no field of their own.
  void Text(const std::string& name, const std::string& text, std::size_t capacity) {
    Add(name, TFieldKind::TextLength, static_cast<int>(capacity));
    w_.WriteShortString(text, capacity);
  }
  // A text record: its length is a field, its characters are not.
  void TextRecord(const std::string& name, const std::string& text) {
    Add(name + ".Length", TFieldKind::Int32);
    w_.WriteStringRecord(text);
  }
  // An integer the reader skips (a copy of another field).
  void UnreadInt(const std::string& name, std::int32_t value) {
    Add(name, TFieldKind::Int32);
    // Marks the entry that Add has just appended, so this must directly follow the Add call. The
    // same holds for the two writers below.
    fields_.back().Unread = true;
    w_.WriteInt32(value);
  }
  void UnreadUInt(const std::string& name, std::uint32_t value) {
    Add(name, TFieldKind::UInt32);
    fields_.back().Unread = true;
    w_.WriteUInt32(value);
  }
  void UnreadReal(const std::string& name, double value) {
    Add(name, TFieldKind::Real);
    fields_.back().Unread = true;
    w_.WriteDouble(value);
  }
  // Bytes that hold no numeric field of their own (reserved zeros).
  void Opaque(std::size_t count) {
    // No field is recorded, but the bytes still have to be written, or every later offset would be
    // too small.
    for (std::size_t i = 0; i < count; ++i) w_.WriteByte(0);
  }
  // A picture record: its byte count is a field, its bytes are not.
  template <typename TSave>
  void Picture(const std::string& name, const TPicture& picture, TSave save) {
    // The picture goes to a writer of its own first and is then copied over whole. The offset Add
    // takes is thus the start of the picture record, which is right for ByteCount as long as the
    // save function writes its count first.
    TBinaryWriter picture_bytes;
    save(picture_bytes, picture);
    Add(name + ".ByteCount", TFieldKind::Int32);
    w_.WriteBytes(picture_bytes.Bytes().data(), picture_bytes.Bytes().size());
  }
  // Free-text characters: the count is a field, the UTF-16 units are not.
  void Utf16Text(const std::string& name, std::span<const std::uint8_t> record) {
    // The span must begin with the length itself, since the offset recorded here is that of its
    // first byte.
    Add(name + ".Length", TFieldKind::Int32);
    w_.WriteBytes(record.data(), record.size());
  }

  std::vector<std::uint8_t>& Bytes() { return w_.Bytes(); }
  // Handed out by non-const reference because TakeMap moves the list out at the end; a recorder is
  // spent after that.
  std::vector<TFileField>& Fields() { return fields_; }

 private:
  struct TOpenRecord {
    std::string Kind;
    std::string Record;
    bool InUse = true;
    std::string QuickGroup;
    int Number = 0;
  };

  // Copies the labels of the innermost open record into the field. Once a fitting's scope has
  // closed, for example, the next field belongs to its pipe again. A field written with no record
  // open keeps the default labels of TFileField.
  void Add(const std::string& name, TFieldKind kind, int capacity = 0) {
    TFileField field;
    // The number of bytes written so far is also the position of the byte that comes next.
    field.Offset = w_.Size();
    field.Kind = kind;
    field.Field = name;
    field.Capacity = capacity;
    if (!records_.empty()) {
      const TOpenRecord& open = records_.back();
      field.RecordKind = open.Kind;
      field.Record = open.Record;
      field.InUse = open.InUse;
      field.QuickGroup = open.QuickGroup;
      field.RecordNumber = open.Number;
    }
    fields_.push_back(std::move(field));
  }

  struct TGroupCount {
    std::string LastRecord;
    int Count = 0;
  };

  TBinaryWriter w_;
  // Used as a stack: Record pushes, and the destructor of TRecordScope pops.
  std::vector<TOpenRecord> records_;
  // Keyed by quick group and kept for the whole life of the recorder, so numbering runs on through
  // the file instead of starting again with each pipe.
  std::map<std::string, TGroupCount> numbers_;
  // In the order of writing, hence with rising offsets. TakeMap relies on this when it looks for
  // the field at a difference.
  std::vector<TFileField> fields_;
};

// As in all the Map functions, the order of the calls is the order of the bytes. TakeMap compares
// values and not names: two calls swapped by mistake are caught only when their values differ, and
// a wrong name is never caught.
void MapFluid(TFieldRecorder& r, const TFluid& f) {
  r.Text("name", f.name, TFluid::kNameCapacity);
  r.Text("chemicalFormula", f.chemicalFormula, TFluid::kChemicalFormulaCapacity);
  r.Real("degrees_K", f.degrees_K);
  r.Real("pressure_bar_g", f.pressure_bar_g);
  r.Real("centistokes", f.centistokes);
  r.Real("centipoise", f.centipoise);
  r.Real("density_kgs_m3", f.density_kgs_m3);
  r.Real("vapourPressure_bar_a", f.vapourPressure_bar_a);
  r.Real("specificHeatRatio", f.specificHeatRatio);
  r.Bool("FluidIsGas", f.FluidIsGas);
  r.Real("compressedFlowFactor", f.compressedFlowFactor);
}

void MapNode(TFieldRecorder& r, const TNode& n) {
  r.Text("Name", n.Name, TNode::kNameCapacity);
  r.Enum("NodeType", n.NodeType);
  // ChangesTheDrawing looks up this name, and those of the positions and NodeImageIndex below, as
  // plain text. Renaming one here means renaming it in kDrawingFields too.
  r.Real("NodeScale", n.NodeScale);
  r.Real("JointSupply_m3s", n.JointSupply_m3s);
  r.Real("JointDischarge_m3s", n.JointDischarge_m3s);
  r.Real("JointSupply_kgs", n.JointSupply_kgs);
  r.Real("JointDischarge_kgs", n.JointDischarge_kgs);
  r.Real("JointSupply_SCMH", n.JointSupply_SCMH);
  r.Real("JointDischarge_SCMH", n.JointDischarge_SCMH);
  r.Enum("JointDemandUseFlowType", n.JointDemandUseFlowType);
  r.Real("Elevation_m", n.Elevation_m);
  r.Real("Surface_Pressure_Bar_g", n.Surface_Pressure_Bar_g);
  r.Real("LiquidLevel_m", n.LiquidLevel_m);
  r.Real("Pressure_Bar_g", n.Pressure_Bar_g);
  r.Bool("IsPressureSet", n.IsPressureSet);
  r.Int("x", n.x);
  r.Int("y", n.y);
  r.Int("z", n.z);
  r.Int("labelRelativex", n.labelRelativex);
  r.Int("labelRelativey", n.labelRelativey);
  r.Int("JointSupplyRelativeX", n.JointSupplyRelativeX);
  r.Int("JointSupplyRelativeY", n.JointSupplyRelativeY);
  r.Int("JointDischargeRelativeX", n.JointDischargeRelativeX);
  r.Int("JointDischargeRelativeY", n.JointDischargeRelativeY);
  r.Int("NodeImageIndex", n.NodeImageIndex);
  r.Colour("LiquidColor", n.LiquidColor);
  r.Text("Notes", JoinLines(n.Notes), TNode::kNotesCapacity);
}

// Covers the fitting part alone. Its quantity and position belong to the pipe's fitting set, and
// MapPipe writes them right after this call, under the same record.
void MapFitting(TFieldRecorder& r, const TFitting& f) {
  r.Int("MetricSize", f.MetricSize);
  r.Int("ImageIndex", f.ImageIndex);
  r.Text("PartTypeStr", f.PartTypeStr, TFitting::kPartTypeStrCapacity);
  r.Text("MetricDiameter", f.MetricDiameter, TFitting::kMetricDiameterCapacity);
  r.Text("ImperialDiameter", f.ImperialDiameter, TFitting::kImperialDiameterCapacity);
  r.Text("Description", f.Description, TFitting::kDescriptionCapacity);
  r.Real("KValue", f.KValue);
}

void MapOrifice(TFieldRecorder& r, const TOrifice& o) {
  r.Enum("OrificeType", o.OrificeType);
  // The reserved reals are recorded as ordinary reals, not as Unread, so they appear in the map
  // like the values around them.
  r.Real("(reserved 1)", kOrificeReservedReal);
  r.Real("B", o.B);
  r.Real("(reserved 2)", kOrificeReservedReal);
  r.Real("D0_m", o.D0_m);
  r.Enum("D0_DisplayUnit", o.D0_DisplayUnit);
  r.Real("r0_m", o.r0_m);
  r.Real("BevelAngleDegrees", o.BevelAngleDegrees);
  r.Real("BevelWidth_m", o.BevelWidth_m);
  r.Real("Thickness_m", o.Thickness_m);
  r.Real("PipeD1_m", o.PipeD1_m);
  r.Real("PipeD2_m", o.PipeD2_m);
  r.Real("(reserved 3)", kOrificeReservedReal);
  r.Real("Lambda", o.Lambda);
  r.Bool("AutoSize", o.AutoSize);
  r.Real("AutoFlow_m3s", o.AutoFlow_m3s);
  r.Real("AutoFlow_kgs", o.AutoFlow_kgs);
  r.Real("AutoFlow_SCMH", o.AutoFlow_SCMH);
  r.Enum("AutoFlowType", o.AutoFlowType);
  r.Enum("AutoFlowUnit", o.AutoFlowUnit);
}

// Writes into the component record its caller has opened, then opens a nested one for the orifice.
// The owner names the orifice record, as in "Pipe 3 component orifice", and the prefix keeps the
// kinds of the default pipe apart.
void MapComponent(TFieldRecorder& r, const TComponentPressure& c, const std::string& owner, bool inUse,
                  const std::string& prefix) {
  r.Text("Name", c.Name, TComponentPressure::kNameCapacity);
  r.Int("ImageIndex", c.ImageIndex);
  r.Enum("PressureType", c.PressureType);
  r.Real("Cv", c.Cv);
  r.Real("Kv", c.Kv);
  r.Real("SprinklerKimperial", c.SprinklerKimperial);
  r.Real("SprinklerKmetric", c.SprinklerKmetric);
  r.Bool("CheckCompressibleChokedFlow", c.CheckCompressibleChokedFlow);
  r.Bool("SetPressureLoss_Stored_mH2O", c.SetPressureLoss_Stored_mH2O);
  r.Real("FixedPressureLoss_mHd", c.FixedPressureLoss_mHd);
  r.Bool("CurvePoints.UseMassFlow", c.CurvePoints.UseMassFlow);
  r.Enum("CurvePoints.FlowDisplayUnit", c.CurvePoints.FlowDisplayUnit);
  r.Enum("CurvePoints.LossDisplayUnit", c.CurvePoints.LossDisplayUnit);
  r.Int("CurvePoints.PointsCount", c.CurvePoints.PointsCount, TComponentPressureCurvePoints::kMaxPoints);
  int number = 1;
  // Runs over the whole array and not just the first PointsCount entries, because the record holds
  // all of them. Points beyond the count are thus mapped as well, and nothing marks them as
  // unused.
  for (const auto& point : c.CurvePoints.Points) {
    const std::string name = Indexed("CurvePoints.Points", number++);
    r.Real(name + ".Flow_m3s", point.Flow_m3s);
    r.Real(name + ".Flow_kgs", point.Flow_kgs);
    r.Real(name + ".Loss_mHd", point.Loss_mHd);
  }
  // Orifice data is written for a component of any pressure type. The flag only tells whether it
  // has an effect, so a component of another type still has its orifice fields in the map, marked
  // unused.
  const bool orifice = inUse && c.PressureType == TPressureType::ComponentPressureOrifice;
  const auto scope = r.Record(prefix + "Orifice", owner + " orifice", orifice);
  MapOrifice(r, c.Orifice);
}

// Opens no record of its own; the fields fall under the valve record that MapPipe has opened.
void MapFlowControl(TFieldRecorder& r, const TFlowControl& v) {
  r.Text("Name", v.Name, TFlowControl::kNameCapacity);
  r.Enum("ControlType", v.ControlType);
  r.Int("ImageIndex", v.ImageIndex);
  r.Bool("UseAllowedDpRange", v.UseAllowedDpRange);
  r.Real("MinAllowedDp_Bar_g", v.MinAllowedDp_Bar_g);
  r.Real("MaxAllowedDp_Bar_g", v.MaxAllowedDp_Bar_g);
  r.Real("FlowControl_m3s", v.FlowControl_m3s);
  r.Enum("FlowControlFlowType", v.FlowControlFlowType);
  r.Real("FlowControl_kgs", v.FlowControl_kgs);
  r.Real("FlowControl_SCMH", v.FlowControl_SCMH);
  r.Enum("FlowControlDisplayUnit", v.FlowControlDisplayUnit);
  r.Real("RegulatedPressure_Bar_g", v.RegulatedPressure_Bar_g);
  r.Bool("CheckCompressibleChokedFlow", v.CheckCompressibleChokedFlow);
}

// Serves both point tables of a pump. The name given keeps them apart:
// "PumpPoints.Points[1].Flow_m3s" and "BaseDataPumpPoints.Points[1].Flow_m3s". All points are
// written, whatever PointsCount says.
void MapPumpPoints(TFieldRecorder& r, const std::string& name, const TPumpPoints& points) {
  int number = 1;
  for (const TPumpCurvePoint& p : points.Points) {
    const std::string point = Indexed(name + ".Points", number++);
    r.Real(point + ".Flow_m3s", p.Flow_m3s);
    r.Real(point + ".Flow_kgs", p.Flow_kgs);
    r.Real(point + ".Head_mHd", p.Head_mHd);
    r.Real(point + ".EfficiencyPercent", p.EfficiencyPercent);
    r.Real(point + ".NPSHr_mHd", p.NPSHr_mHd);
  }
}

// Fills the pump record its caller has opened. Two parts are optional, the sheet bitmap and the
// logo: each is written only when the flag before it is set, and its size then shifts the offset
// of everything that follows.
void MapPump(TFieldRecorder& r, const TPump& p) {
  r.Text("Name", p.Name, TPump::kNameCapacity);
  r.Enum("PumpType", p.PumpType);
  r.Real("SetFlowRate_m3s", p.SetFlowRate_m3s);
  r.Real("SetFlowRate_kgs", p.SetFlowRate_kgs);
  r.Enum("SetFlowRateDisplayUnit", p.SetFlowRateDisplayUnit);
  r.Real("SetFixedHead_FluidHead_m", p.SetFixedHead_FluidHead_m);
  r.Enum("SetFixedHeadDisplayUnit", p.SetFixedHeadDisplayUnit);
  r.Int("Speed_rpm", p.Speed_rpm);
  r.Int("PreferredOpRegionFromPercent", p.PreferredOpRegionFromPercent, kPercentCapacity);
  r.Int("PreferredOpRegionToPercent", p.PreferredOpRegionToPercent, kPercentCapacity);
  r.Int("x", p.x);
  r.Int("y", p.y);
  r.Int("PumpImageIndex", p.PumpImageIndex);
  r.Int("PumpColorIndex", p.PumpColorIndex);
  r.Real("PumpScale", p.PumpScale);
  r.Enum("PumpPoints.FlowDisplayUnit", p.PumpPoints.FlowDisplayUnit);
  r.Enum("PumpPoints.HeadDisplayUnit", p.PumpPoints.HeadDisplayUnit);
  r.Enum("PumpPoints.NPSHrDisplayUnit", p.PumpPoints.NPSHrDisplayUnit);
  r.Bool("PumpPoints.SetHead_Stored_mH2O", p.PumpPoints.SetHead_Stored_mH2O);
  r.Bool("PumpPoints.SetNPSHr_Stored_mH2O", p.PumpPoints.SetNPSHr_Stored_mH2O);
  r.Int("PumpPoints.PointsCount", p.PumpPoints.PointsCount, kMaxPumpPoints);
  MapPumpPoints(r, "PumpPoints", p.PumpPoints);
  r.Int("BaseDataSpeed_rpm", p.BaseDataSpeed_rpm);
  r.Real("BaseDataImpellerDiameter_m", p.BaseDataImpellerDiameter_m);
  MapPumpPoints(r, "BaseDataPumpPoints", p.BaseDataPumpPoints);
  r.Real("ImpellerDiameter_m", p.ImpellerDiameter_m);
  r.Enum("ImpellerDiameterDisplayUnit", p.ImpellerDiameterDisplayUnit);
  r.Text("PumpCatalog", p.PumpCatalog, TPump::kCatalogCapacity);
  r.Text("PumpManufacturer", p.PumpManufacturer, TPump::kCatalogCapacity);
  r.Text("PumpTypeKind", p.PumpTypeKind, TPump::kCatalogCapacity);
  r.Int("PumpMotorRpm", p.PumpMotorRpm);
  r.Int("PumpSpeedMinRpm", p.PumpSpeedMinRpm);
  r.Int("PumpSpeedMaxRpm", p.PumpSpeedMaxRpm);
  r.Text("PumpSize", p.PumpSize, TPump::kSizeCapacity);
  r.Real("PumpImpellerDiameterMin_m", p.PumpImpellerDiameterMin_m);
  r.Real("PumpImpellerDiameterMax_m", p.PumpImpellerDiameterMax_m);
  r.Int("PumpStages", p.PumpStages);
  r.Int("PumpSpeedRpmGraph", p.PumpSpeedRpmGraph);
  r.Real("PumpImpellerDiameterGraph_m", p.PumpImpellerDiameterGraph_m);
  // Writes both entries of one table before the next table starts. The arrays are one-based, so
  // the indices are 1 and 2.
  const auto pair = [&r](const char* name, const TOneBasedArray<double, 2>& values) {
    r.Real(Indexed(name, 1), values[1]);
    r.Real(Indexed(name, 2), values[2]);
  };
  pair("FlowHeadCurveMaxImpellerMultipliers", p.FlowHeadCurveMaxImpellerMultipliers);
  pair("EfficiencyCurveMaxImpellerMultipliers", p.EfficiencyCurveMaxImpellerMultipliers);
  pair("FlowHeadCurveMinImpellerMultipliers", p.FlowHeadCurveMinImpellerMultipliers);
  pair("EfficiencyCurveMinImpellerMultipliers", p.EfficiencyCurveMinImpellerMultipliers);
  const auto array = [&r](const char* name, const TOneBasedArray<double, kMaxPumpPoints>& values) {
    // Includes kMaxPumpPoints itself, since the array is one-based.
    for (int i = 1; i <= kMaxPumpPoints; ++i) r.Real(Indexed(name, i), values[i]);
  };
  array("EfficiencyMinImpellerPointMultipliers", p.EfficiencyMinImpellerPointMultipliers);
  array("EfficiencyMaxImpellerPointMultipliers", p.EfficiencyMaxImpellerPointMultipliers);
  r.Real("PumpEfficiencyMaxSpeedEfficPercentIncrease", p.PumpEfficiencyMaxSpeedEfficPercentIncrease);
  r.Real("PumpNPSHStartMinDiamNpshPercentIncrease", p.PumpNPSHStartMinDiamNpshPercentIncrease);
  r.Real("PumpNPSHEndMinDiamNpshPercentIncrease", p.PumpNPSHEndMinDiamNpshPercentIncrease);
  r.Real("PumpNPSHStartMaxDiamNpshPercentIncrease", p.PumpNPSHStartMaxDiamNpshPercentIncrease);
  r.Real("PumpNPSHEndMaxDiamNpshPercentIncrease", p.PumpNPSHEndMaxDiamNpshPercentIncrease);

  const TImportedPumpSheet& s = p.ImportedPumpSheet;
  r.Bool("ImportedPumpSheet.Imported", s.Imported);
  r.Int("ImportedPumpSheet.PumpSheetOpacity", s.PumpSheetOpacity, kPercentCapacity);
  r.Bool("ImportedPumpSheet.SaveImportedBitmap", s.SaveImportedBitmap);
  // Depends on the flag written just before it, not on whether a bitmap is loaded. Writing it
  // without the flag would add bytes the saved file does not have.
  if (s.SaveImportedBitmap) r.Picture("ImportedPumpSheet.PumpSheetBitmap", s.PumpSheetBitmap, &SaveJPEGToStream);
  // The rows stand in byte order, both ends of the x axis first and then those of the y axis, so
  // they cannot be sorted or regrouped.
  const std::pair<const char*, std::int32_t> axes[] = {
      {"xAxisMinImageX", s.xAxisMinImageX}, {"xAxisMinImageY", s.xAxisMinImageY}, {"xAxisMaxImageX", s.xAxisMaxImageX},
      {"xAxisMaxImageY", s.xAxisMaxImageY}, {"yAxisMinImageX", s.yAxisMinImageX}, {"yAxisMinImageY", s.yAxisMinImageY},
      {"yAxisMaxImageX", s.yAxisMaxImageX}, {"yAxisMaxImageY", s.yAxisMaxImageY}};
  for (const auto& [name, value] : axes) r.Int(std::string("ImportedPumpSheet.") + name, value);
  r.Real("ImportedPumpSheet.xMin", s.xMin);
  r.Real("ImportedPumpSheet.xMax", s.xMax);
  r.Real("ImportedPumpSheet.yMin", s.yMin);
  r.Real("ImportedPumpSheet.yMax", s.yMax);
  r.Enum("ImportedPumpSheet.xUnits", s.xUnits);
  r.Enum("ImportedPumpSheet.yUnits", s.yUnits);
  r.Int("ImportedPumpSheet.PumpSpeed_rpm", s.PumpSpeed_rpm);
  r.Real("ImportedPumpSheet.PumpImpellerDiameter_m", s.PumpImpellerDiameter_m);
  r.Int("ImportedPumpSheet.pointsCount", s.pointsCount, kMaxPumpPoints);
  // Each digitised point as the record's memory blocks were written: the
  // second half repeats the y and the next point's x, which the reader skips.
  for (int i = 1; i <= kMaxPumpPoints; ++i) {
    // Each turn writes four integers and then two reals, 32 bytes in all. For i = 1 these are X
    // and Y of point 1, the copy of that Y, the copy of X of point 2, then EfficPoints[1] and
    // NPSHrPoints_mHd[1].
    const std::string point = Indexed("ImportedPumpSheet.Points", i);
    r.Int(point + ".X", s.Points[i].X);
    r.Int(point + ".Y", s.Points[i].Y);
    r.UnreadInt(point + ".Y (copy)", s.Points[i].Y);
    if (i < kMaxPumpPoints) {
      r.UnreadInt(Indexed("ImportedPumpSheet.Points", i + 1) + ".X (copy)", s.Points[i + 1].X);
    } else {
      // The last point has no next one, and what followed it in memory was the start of
      // EfficPoints. The cast keeps the low 32 bits of the first entry's bit pattern: 1.0 is
      // 0x3FF0000000000000 and gives 0, while 0.1 is 0x3FB999999999999A and gives 0x9999999A.
      r.UnreadUInt("ImportedPumpSheet.EfficPoints[1] (copy of its first half)",
                   static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(s.EfficPoints[1])));
    }
    r.Real(Indexed("ImportedPumpSheet.EfficPoints", i), s.EfficPoints[i]);
    r.Real(Indexed("ImportedPumpSheet.NPSHrPoints_mHd", i), s.NPSHrPoints_mHd[i]);
  }

  r.Bool("ImportedLogoLoaded", p.ImportedLogoLoaded);
  // Present only after a true flag, like the sheet bitmap above.
  if (p.ImportedLogoLoaded) r.Picture("ImportedLogoBitmap", p.ImportedLogoBitmap, &SaveJPEGToStream);

  const TPumpGraphOptions& o = p.PumpGraphOptions;
  r.Bool("PumpGraphOptions.ShowDesignCurve", o.ShowDesignCurve);
  r.Bool("PumpGraphOptions.ShowEnvelope", o.ShowEnvelope);
  r.Bool("PumpGraphOptions.ShowPrefOpRange", o.ShowPrefOpRange);
  r.Bool("PumpGraphOptions.ShowEfficiencyIso", o.ShowEfficiencyIso);
  r.Real("PumpGraphOptions.EfficiencyIsoPercent", o.EfficiencyIsoPercent);
  r.Bool("PumpGraphOptions.ShowEfficiencyLine", o.ShowEfficiencyLine);
  r.Bool("PumpGraphOptions.ShowPower", o.ShowPower);
  r.Bool("PumpGraphOptions.ShowNPSHr", o.ShowNPSHr);
  r.Enum("PumpGraphOptions.GridLinesStyle", o.GridLinesStyle);
  r.Bool("PumpGraphOptions.ShowDesignPoint", o.ShowDesignPoint);
  r.Bool("PumpGraphOptions.ShowSystemCurve", o.ShowSystemCurve);
  r.Real("PumpGraphOptions.SystemCurveHeadStart_mHd", o.SystemCurveHeadStart_mHd);
  r.Bool("PumpGraphOptions.ShowImportedPumpSheet", o.ShowImportedPumpSheet);
  r.Bool("PumpGraphOptions.ShowImportedLogo", o.ShowImportedLogo);
  r.Bool("PumpGraphOptions.ShowMinFlowLine", o.ShowMinFlowLine);
  r.Real("PumpGraphOptions.MinDiamMinFlowPercent", o.MinDiamMinFlowPercent);
  r.Real("PumpGraphOptions.MaxDiamMinFlowPercent", o.MaxDiamMinFlowPercent);
  // Listed in byte order; the loop below only adds the common prefix to the names.
  const std::pair<const char*, TColor> colours[] = {{"ColorDesignCurve", o.ColorDesignCurve},
                                                    {"ColorEnvelope", o.ColorEnvelope},
                                                    {"ColorPrefOpRange", o.ColorPrefOpRange},
                                                    {"ColorEfficiency", o.ColorEfficiency},
                                                    {"ColorPower", o.ColorPower},
                                                    {"ColorNpshr", o.ColorNpshr},
                                                    {"ColorGridLines", o.ColorGridLines},
                                                    {"ColorBEPCurve", o.ColorBEPCurve},
                                                    {"ColorDesignPoint", o.ColorDesignPoint},
                                                    {"ColorSystemCurve", o.ColorSystemCurve},
                                                    {"ColorMinFlowLine", o.ColorMinFlowLine}};
  for (const auto& [name, colour] : colours) {
    r.ColourInt(std::string("PumpGraphOptions.") + name, static_cast<std::int32_t>(colour));
  }
  r.Text("Notes", p.NotesText(), TPump::kNotesCapacity);
}

// The pipe record with what it carries. `prefix` names the record kinds of
// the default pipe apart from those of the pipes of the network.
void MapPipe(TFieldRecorder& r, const TPipe& p, const std::string& owner, const std::string& prefix) {
  // An empty prefix stands for a pipe of the network. With the prefix "Default pipe: " the nested
  // kinds become "Default pipe: Pump", "Default pipe: Fitting" and so on, so they never share a
  // group or a number with those of the network's pipes.
  const std::string kind = prefix.empty() ? "Pipe" : "Default pipe";
  // Stays open to the end of the function. The nested records below each close with their own
  // block, so the fields between and after them are labelled with the pipe again.
  const auto pipeScope = r.Record(kind, owner);
  r.Text("Name", p.Name, TPipe::kNameCapacity);
  r.Real("Length_m", p.Length_m);
  r.Real("InnerDiameter_m", p.InnerDiameter_m);
  r.Real("InnerRoughness_m", p.InnerRoughness_m);
  r.Text("Material", p.Material, TPipe::kMaterialCapacity);
  r.Int("NominalDiameterMetric", p.NominalDiameterMetric);
  r.Text("NominalDiameterMetricString", p.NominalDiameterMetricString, TPipe::kNominalSizeCapacity);
  r.Text("NominalDiameterImperialString", p.NominalDiameterImperialString, TPipe::kNominalSizeCapacity);
  r.Text("StandardReference", p.StandardReference, TPipe::kStandardReferenceCapacity);
  r.Text("ScheduleClass", p.ScheduleClass, TPipe::kScheduleClassCapacity);
  r.Real("OuterDiameter_m", p.OuterDiameter_m);
  r.Real("WallThickness_m", p.WallThickness_m);
  r.Real("WeightPerMetre_kg", p.WeightPerMetre_kg);
  r.Int("FluidZoneIndex", p.FluidZoneIndex, kMaxFluidZones);
  r.Colour("LineColor", p.LineColor);
  r.Int("LineWidth", p.LineWidth);
  r.Enum("LineStyle", p.LineStyle);
  r.Text("PipeDataFilename", p.PipeDataFilename, TPipe::kPipeDataFilenameCapacity);
  r.Real("labelPositionPercentageAlongPipe", p.labelPositionPercentageAlongPipe);
  r.Int("labelx", p.labelx);
  r.Int("labely", p.labely);
  r.Real("CompressedFlowFactor", p.CompressedFlowFactor);
  r.Real("FlowUncompressed_m3s", p.FlowUncompressed_m3s);
  r.Bool("FittingsUseInCalc", p.FittingsUseInCalc);
  // The count decides how many fitting records follow, so the offsets of the rest of the pipe
  // depend on it. The same set supplies both the count and the loop bound, which keeps them in
  // step.
  r.Int("FittingSet.FittingCount", p.FittingSet.pFittingCount(), p.FittingSet.pMaxFittingCount());
  for (int id = 1; id <= p.FittingSet.pFittingCount(); ++id) {
    // Named by owner and id, as in "Pipe 3 fitting 2". The scope lasts for one turn of the loop,
    // so Quantity and FittingPosition still belong to the fitting.
    const auto fittingScope = r.Record(prefix + "Fitting", owner + " fitting " + std::to_string(id));
    MapFitting(r, p.FittingSet.GetFitting(id));
    r.Int("Quantity", p.FittingSet.GetQuantity(id));
    r.Enum("FittingPosition", p.FittingSet.GetFittingPosition(id));
  }
  r.Real("FittingsPositionPercentageAlongPipe", p.FittingsPositionPercentageAlongPipe);
  r.Int("EntryFittingsx", p.EntryFittingsx);
  r.Int("EntryFittingsy", p.EntryFittingsy);
  // The capacity 1 says that a pipe holds at most one component; the counts of valves and pumps
  // below have the same bound.
  r.Int("ComponentPressureCount", p.ComponentPressureCount, 1);
  r.Bool("ComponentPressureUseInCalc", p.ComponentPressureUseInCalc);
  {
    // A pipe record has room for a component even when the pipe has none, and a
    // default-constructed one then supplies the bytes. It is declared beside the reference because
    // c may refer to it until the block ends.
    const TComponentPressure cleared;
    const TComponentPressure& c = p.ComponentPressure.IsMade() ? *p.ComponentPressure : cleared;
    // Taken from the count and not from IsMade: a component object that exists while the count is
    // 0 is mapped with its own values but marked unused.
    const bool inUse = p.ComponentPressureCount > 0;
    // The pressure type is part of the group, so components of different types are numbered apart,
    // each type starting from 0.
    const std::string group =
        prefix + "Component (" + NameOfCode(ComponentTypeNames.data(), ComponentTypeNames.size(), c.PressureType) + ")";
    const auto componentScope = r.Record(prefix + "Component", owner + " component", inUse, group);
    // The file holds the component's name twice, first as the pipe's copy and then as the first
    // field of the component, which MapComponent writes.
    r.Text("Name (pipe's copy)", c.Name, TComponentPressure::kNameCapacity);
    MapComponent(r, c, owner + " component", inUse, prefix);
  }
  r.Real("ComponentPressurePositionPercentageAlongPipe", p.ComponentPressurePositionPercentageAlongPipe);
  r.Int("ComponentPressurex", p.ComponentPressurex);
  r.Int("ComponentPressurey", p.ComponentPressurey);
  r.Int("FlowControlCount", p.FlowControlCount, 1);
  r.Bool("FlowControlUseInCalc", p.FlowControlUseInCalc);
  {
    // The valve is a plain member of the pipe, so no stand-by object is needed as for the
    // component and the pump. The group is split by control type, for example "Flow control valve
    // (PRV)".
    const std::string group =
        prefix + "Flow control valve (" +
        NameOfCode(kSweepControlTypeNames, std::size(kSweepControlTypeNames), p.FlowControl.ControlType) + ")";
    const auto valveScope = r.Record(prefix + "Flow control valve", owner + " valve", p.FlowControlCount > 0, group);
    MapFlowControl(r, p.FlowControl);
  }
  r.Bool("PreventBackflow", p.PreventBackflow);
  r.Real("FlowControlPositionPercentageAlongPipe", p.FlowControlPositionPercentageAlongPipe);
  r.Int("FlowControlx", p.FlowControlx);
  r.Int("FlowControly", p.FlowControly);
  r.Int("PumpCount", p.PumpCount, 1);
  r.Bool("PumpUseInCalc", p.PumpUseInCalc);
  {
    // Handled like the component: a pipe without a pump still gets a full pump record, filled from
    // this default pump and marked unused by PumpCount.
    const TPump cleared;
    const TPump& pump = p.Pump.IsMade() ? *p.Pump : cleared;
    const std::string group =
        prefix + "Pump (" + NameOfCode(kSweepPumpTypeNames, std::size(kSweepPumpTypeNames), pump.PumpType) + ")";
    const auto pumpScope = r.Record(prefix + "Pump", owner + " pump", p.PumpCount > 0, group);
    MapPump(r, pump);
  }
  r.Real("PumpDistanceFromStartOfPipe_m", p.PumpDistanceFromStartOfPipe_m);
  r.Real("PumpPositionPercentageAlongPipe", p.PumpPositionPercentageAlongPipe);
  r.Real("PumpElevation_m", p.PumpElevation_m);
  r.Real("Velocity_ms", p.Velocity_ms);
  r.Real("ReynoldsNumber", p.ReynoldsNumber);
  r.Text("FlowType", p.FlowType, TPipe::kFlowTypeCapacity);
  r.Real("PipeFrictionLoss_mHd_Fluid", p.PipeFrictionLoss_mHd_Fluid);
  r.Real("FittingsLoss_mHd_Fluid", p.FittingsLoss_mHd_Fluid);
  r.Text("Notes", JoinLines(p.Notes), TPipe::kNotesCapacity);
}

// Used for system files and defaults files alike, so a change in the order of its fields affects
// both maps.
void MapUnitsSection(TFieldRecorder& r, const TConfigOptions& c) {
  const auto scope = r.Record("Config: units", "ConfigOptions");
  r.Enum("PressureReference", c.PressureReference);
  r.Real("Atmosphere_bar_a", c.Atmosphere_bar_a);
  // The order of the rows is the order of the unit bytes in the file.
  const std::pair<const char*, TUnit> units[] = {
      {"UnitOfAtmosphere", c.UnitOfAtmosphere},
      {"UnitOfLength", c.UnitOfLength},
      {"UnitOfDiameter", c.UnitOfDiameter},
      {"UnitOfRoughness", c.UnitOfRoughness},
      {"UnitOfFlow", c.UnitOfFlow},
      {"UnitOfVelocity", c.UnitOfVelocity},
      {"UnitOfPressureLoss", c.UnitOfPressureLoss},
      {"UnitOfWeight", c.UnitOfWeight},
      {"UnitOfArea", c.UnitOfArea},
      {"UnitOfVolume", c.UnitOfVolume},
      {"UnitOfSurfacePressure", c.UnitOfSurfacePressure},
      {"UnitOfLiquidLevel", c.UnitOfLiquidLevel},
      {"UnitOfElevation", c.UnitOfElevation},
      {"UnitOfTemperature", c.UnitOfTemperature},
      {"UnitOfPressure", c.UnitOfPressure},
      {"UnitOfDensity", c.UnitOfDensity},
      {"UnitOfMassFlow", c.UnitOfMassFlow},
      {"UnitOfEnergy", c.UnitOfEnergy},
      {"UnitOfGasFlow", c.UnitOfGasFlow},
  };
  for (const auto& [name, unit] : units) r.Enum(name, unit);
  r.Enum("GasFlowTemperaturePressureModel", c.GasFlowTemperaturePressureModel);
  r.Bool("OverrideDecimalsOnSystemDrawing", c.OverrideDecimalsOnSystemDrawing);
  r.Bool("OverrideDecimalsOnResultsSheet", c.OverrideDecimalsOnResultsSheet);
  r.Bool("OverrideDecimalsOnPDFReport", c.OverrideDecimalsOnPDFReport);
  // This index only numbers the names, from 0; the values come straight from the array.
  int index = 0;
  for (const std::int32_t decimals : c.UnitAttributePostDecimalPlaces) {
    r.Int(Indexed("UnitAttributePostDecimalPlaces", index++), decimals);
  }
  r.Enum("LastSelectedUnitAttributeEnum", c.LastSelectedUnitAttributeEnum);
}

void MapDrawingOptionsSection(TFieldRecorder& r, const TConfigOptions& c) {
  const auto scope = r.Record("Config: drawing options", "ConfigOptions");
  // The names and the member pointers are parallel arrays, joined by index. If a switch is added,
  // its name must be added at the same place: a shorter list would leave null pointers at the end
  // of the name array, and building a string from one is undefined.
  for (std::size_t i = 0; i < ConfigOptionsLabelSwitches.size(); ++i) {
    r.Bool(kSweepLabelSwitchNames[i], c.*ConfigOptionsLabelSwitches[i]);
  }
  r.Int("DefaultTextSize", c.DefaultTextSize);
  r.Int("DemandTextSize", c.DemandTextSize);
  r.Int("NodeLabelSpacingY", c.NodeLabelSpacingY);
  const std::pair<const char*, TPDFDocumentType> documents[] = {
      {"PDFResultsReport", TPDFDocumentType::PDFResultsReport},
      {"PDFSystemDrawing", TPDFDocumentType::PDFSystemDrawing},
      {"PDFPumpSheet", TPDFDocumentType::PDFPumpSheet}};
  for (const auto& [name, document] : documents) {
    // Looks the paper size up by document type, while the table above fixes the order in which the
    // three are written.
    r.Enum(std::string("PDFDocumentTypePaperSize[") + name + "]",
           c.PDFDocumentTypePaperSize[static_cast<std::size_t>(document)]);
  }
}

// Part of the system file only; MapDefaultsFile leaves this section out.
void MapCalculationsSection(TFieldRecorder& r, const TConfigOptions& c) {
  const auto scope = r.Record("Config: calculations", "ConfigOptions");
  r.Enum("MethodOfSolution", c.MethodOfSolution);
  r.Enum("MethodOfCalculationNonCompressible", c.MethodOfCalculationNonCompressible);
  r.Enum("MethodOfCalculationCompressible", c.MethodOfCalculationCompressible);
  r.Bool("GasSystemCheckFinalNodeBalanceUsePercent", c.GasSystemCheckFinalNodeBalanceUsePercent);
  for (std::size_t i = 0; i < c.CalculationParameters.size(); ++i) {
    // Joins the index and the parameter's name, so a field can be found by either.
    // CalculationParameterNames has to be in the order of the values.
    r.Real(Indexed("CalculationParameters", static_cast<int>(i)) + " (" + CalculationParameterNames[i] + ")",
           c.CalculationParameters[i]);
  }
  r.Real("PipelineEfficiencyE", c.PipelineEfficiencyE);
  r.Enum("ZCompressibilityModel", c.ZCompressibilityModel);
  r.Real("ZCompressibilityFactor", c.ZCompressibilityFactor);
  r.Real("NodeBalancingToleranceFinal_bar", c.NodeBalancingToleranceFinal_bar);
}

void MapResultsColoursSection(TFieldRecorder& r, const TConfigOptions& c) {
  const auto scope = r.Record("Config: results colours", "ConfigOptions");
  r.Bool("UseResultsColors", c.UseResultsColors);
  r.Colour("ResultsColor1", c.ResultsColor1);
  r.Colour("ResultsColor2", c.ResultsColor2);
  r.Colour("ResultsColor3", c.ResultsColor3);
  r.Enum("ResultsColorItem", c.ResultsColorItem);
}

void MapEditorOptionsSection(TFieldRecorder& r, const TConfigOptions& c) {
  const auto scope = r.Record("Config: editor options", "ConfigOptions");
  r.Bool("RubberBanding", c.RubberBanding);
  r.Bool("FirstPipeReminder", c.FirstPipeReminder);
  r.Bool("IsometricDrawingMode", c.IsometricDrawingMode);
  r.Bool("PerformanceRubberBanding", c.PerformanceRubberBanding);
  r.Enum("EditGridDockPosition", c.EditGridDockPosition);
  r.Bool("EditGridSingleClickZoomToItem", c.EditGridSingleClickZoomToItem);
  r.Enum("ResultsGridDockPosition", c.ResultsGridDockPosition);
  r.Bool("ResultsGridSingleClickZoomToItem", c.ResultsGridSingleClickZoomToItem);
}

void MapDefaultPipe(TFieldRecorder& r, const TConfigOptions& c) {
  // Stands in when the options hold no default pipe, because the file has a pipe record here in
  // any case. It must outlive the MapPipe call, which takes it by reference.
  const TPipe scratch;
  MapPipe(r, c.DefaultPipe != nullptr ? *c.DefaultPipe : scratch, "Default pipe", "Default pipe: ");
}

// The order of the six calls is the order of the sections in a system file. Each section opens and
// closes its own record, so no labels carry over from one to the next.
void MapConfigOptions(TFieldRecorder& r, const TConfigOptions& c) {
  MapUnitsSection(r, c);
  MapDrawingOptionsSection(r, c);
  MapCalculationsSection(r, c);
  MapResultsColoursSection(r, c);
  MapEditorOptionsSection(r, c);
  MapDefaultPipe(r, c);
}

// Serves both link tables; linkOf fetches the link for a one-based index, so this function need
// not know which table it reads.
void MapLinks(TFieldRecorder& r, const char* kind, int count, const auto& linkOf) {
  {
    const auto scope = r.Record(kind, kind);
    r.Int("Count", count, kMaxNodeLinks);
  }
  for (int i = 1; i <= count; ++i) {
    const TNodeLink link = linkOf(i);
    const std::string entry = Indexed(kind, i);
    // The entries get a group apart from the count. "NodeLinks[1]" therefore has number 0 in
    // "NodeLinks entry" instead of coming second after the count record.
    const auto scope = r.Record(kind, entry, true, std::string(kind) + " entry");
    r.Int("FromNodeId", link.FromNodeId, kMaxNodes);
    r.Int("ToNodeId", link.ToNodeId, kMaxNodes);
    r.Int("PipeId", link.PipeId, kMaxPipes);
  }
}

// Walks a whole system file: header, drawing settings, fluid zones, nodes, pipes, both link
// tables, loops, options, free texts and background images. Each part that repeats is preceded by
// a record with its count, and that count or the pool behind it drives the loop.
void MapNetwork(TFieldRecorder& r, const TNetwork& n) {
  {
    const auto scope = r.Record("File header", "FileHeader");
    r.Text("VersionReference", kProgramFileVersion, TFileHeader::kVersionCapacity);
    r.Text("Filename", "", TFileHeader::kFilenameCapacity);
    r.Text("FileDate", "", TFileHeader::kFileDateCapacity);
    // These 29 bytes close the header. They are written so that the offsets after them are right,
    // but they get no entry in the map.
    r.Opaque(28 + 1);
  }
  {
    const auto scope = r.Record("Drawing settings", "TNetwork");
    r.Int("MetaFileDrawing_XGridSpacing", n.MetaFileDrawing_XGridSpacing, kDrawingAreaMaxY);
    r.Int("MetaFileDrawing_YGridSpacing", n.MetaFileDrawing_YGridSpacing, kDrawingAreaMaxY);
    r.Real("IsometricXRadAng", n.IsometricXRadAng);
    r.Real("IsometricYRadAng", n.IsometricYRadAng);
    r.Real("SymbolScale", n.SymbolScale);
  }
  {
    const auto scope = r.Record("Fluid zones", "FluidZones");
    r.Int("FluidZonesCount", n.FluidZonesCount, kMaxFluidZones);
  }
  for (int zone = 1; zone <= n.FluidZonesCount; ++zone) {
    const TFluidZone& fluidZone = n.FluidZones[zone];
    // Gas and liquid zones are numbered apart. With zone 1 liquid, zone 2 gas and zone 3 liquid,
    // zone 3 has number 1 among the liquids and zone 2 has number 0 among the gases.
    const std::string group = fluidZone.Fluid.FluidIsGas ? "Fluid zone (gas)" : "Fluid zone (liquid)";
    const auto scope = r.Record("Fluid zone", "Fluid zone " + std::to_string(zone), true, group);
    MapFluid(r, fluidZone.Fluid);
    r.Colour("Color", fluidZone.Color);
  }
  {
    const auto scope = r.Record("Node pool", "NodeSet");
    r.Int("Count", n.GetNodeCount(), kMaxNodes);
  }
  // Follows the ids that GetNextNodeId gives, starting from 0 and ending when it returns 0 or
  // less. The ids need not be contiguous, and the map keeps the order of this walk.
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
    const TNode& node = n.GetNode(id);
    const std::string record = "Node " + std::to_string(id);
    {
      // A pool entry consists of the id, the node itself and a link. The id and the link are
      // recorded under the pool, and the node in between under its own record, so the scope closes
      // before the node's opens.
      const auto scope = r.Record("Node pool", "NodeSet entry of " + record, true, "Node pool entry");
      r.Int("Id", id, kMaxNodes);
    }
    {
      const std::string group =
          std::string("Node (") + NameOfCode(kSweepNodeTypeNames, std::size(kSweepNodeTypeNames), node.NodeType) + ")";
      const auto scope = r.Record("Node", record, true, group);
      MapNode(r, node);
    }
    // The same record name and group as for the id above, with no other pool entry between them,
    // so the link gets the same record number as its id.
    const auto scope = r.Record("Node pool", "NodeSet entry of " + record, true, "Node pool entry");
    r.Int("Link", 0);
  }
  {
    const auto scope = r.Record("Pipe pool", "PipeSet");
    r.Int("Count", n.GetPipeCount(), kMaxPipes);
  }
  for (int id = 1; id <= kMaxPipes; ++id) {
    // Pipes are found by testing each possible id in rising order, so gaps left by unused ids
    // write nothing.
    if (!n.PipeSet.IsPipeUsed(id)) continue;
    const std::string record = "Pipe " + std::to_string(id);
    {
      const auto scope = r.Record("Pipe pool", "PipeSet entry of " + record, true, "Pipe pool entry");
      r.Int("Id", id, kMaxPipes);
    }
    // The empty prefix makes MapPipe use the kinds of the network's pipes. Its pipe record is
    // closed on return, so the link after it is not nested in the pipe.
    MapPipe(r, n.GetPipe(id), record, std::string());
    const auto scope = r.Record("Pipe pool", "PipeSet entry of " + record, true, "Pipe pool entry");
    r.Int("Link", 0);
  }
  MapLinks(r, "NodeLinks", n.pNodeLinksCount(), [&n](int i) { return n.GetNodeLink(i); });
  MapLinks(r, "NodeLinksClosedPipe", n.pNodeLinksClosedPipeCount(), [&n](int i) { return n.GetNodeLinkClosedPipe(i); });
  {
    const auto scope = r.Record("Pipe loops", "PipeLoops");
    r.Int("PipeLoopsCount", n.PipeLoopsCount, kMaxPipeLoops);
  }
  for (int loop = 1; loop <= n.PipeLoopsCount; ++loop) {
    const auto scope = r.Record("Pipe loops", "Pipe loop " + std::to_string(loop), true, "Pipe loop");
    // Every loop takes kMaxPipeLoopPipes entries, used or not. Position 1 of loop 2 is named
    // "PipeLoops(2, 1)".
    for (int position = 1; position <= kMaxPipeLoopPipes; ++position) {
      r.Int("PipeLoops(" + std::to_string(loop) + ", " + std::to_string(position) + ")", n.PipeLoops(loop, position),
            kMaxPipes);
    }
  }
  MapConfigOptions(r, n.ConfigOptions);
  {
    const auto scope = r.Record("Free texts", "FreeTexts");
    r.Int("FreeTextsCount", n.pFreeTextsCount(), kMaxFreeTexts);
  }
  for (int id = 1; id <= n.pFreeTextsCount(); ++id) {
    const TFreeText& text = n.GetFreeText(id);
    const auto scope = r.Record("Free text", "Free text " + std::to_string(id));
    // The text saves itself into a writer of its own, because only the part with its characters is
    // taken over as it stands. The writer must live until Utf16Text has copied that part, since
    // the span points into its bytes.
    TBinaryWriter own;
    text.Save(own);
    // Its characters, then x, y, Color, Size, the style byte and Angle: 21 bytes.
    const std::vector<std::uint8_t>& bytes = own.Bytes();
    // 4 * 4 covers x, y, Color and Size, 1 the style byte and 4 the angle. If the text's own
    // record takes 31 bytes, the first 10 are its length and characters. A field added to the end
    // of TFreeText's record must be counted here and written below. The subtraction is unsigned,
    // so a record shorter than 21 bytes would wrap around.
    constexpr std::size_t kAfterTheText = 4 * 4 + 1 + 4;
    r.Utf16Text("TextStrings", std::span<const std::uint8_t>(bytes.data(), bytes.size() - kAfterTheText));
    r.Int("x", text.x);
    r.Int("y", text.y);
    r.ColourInt("Color", static_cast<std::int32_t>(text.Color));
    r.Int("Size", text.Size);
    // The set of styles is packed into bits first, since the file holds it as a single byte.
    r.Enum("Style", FontStyleBits(text.Style));
    r.Int("Angle", text.Angle);
  }
  {
    const auto scope = r.Record("Background images", "BackgroundImages");
    r.Int("BackgroundImagesCount", n.BackgroundImagesCount, kMaxBackgroundImages);
  }
  for (int slot = 1; slot <= n.BackgroundImagesCount; ++slot) {
    const TBackgroundImage& image = n.BackgroundImages[static_cast<std::size_t>(slot)];
    const auto scope = r.Record("Background image", "Background image " + std::to_string(slot));
    r.Enum("ImageType", image.ImageType);
    // Each image writes two pictures, the plain and the adjusted one. Any type other than a bitmap
    // takes the metafile branch, and the choice decides which save function shapes the bytes.
    if (image.ImageType == TBackgroundImageEnum::BackgroundImageBitmap) {
      r.Picture("Bitmap", image.Bitmap, &SaveBitmapToStream);
      r.Picture("BitmapAdjusted", image.BitmapAdjusted, &SaveBitmapToStream);
    } else {
      r.Picture("MetaFile", image.MetaFile, &SaveMetafileToStream);
      r.Picture("MetaFileAdjusted", image.MetaFileAdjusted, &SaveMetafileToStream);
    }
    r.Int("ImageX", image.ImageX);
    r.Int("ImageY", image.ImageY);
    r.Int("ImageStretchWidth", image.ImageStretchWidth);
    r.Int("ImageStretchHeight", image.ImageStretchHeight);
    r.Int("DisplayLayer", image.DisplayLayer);
    // The bound here is a percentage, so an opacity has capacity 100.
    r.Int("ImageOpacity", image.ImageOpacity, kPercentCapacity);
    r.Bool("UseGreyScale", image.UseGreyScale);
    r.Bool("HideImage", image.HideImage);
  }
}

// The recorded map, when its bytes are the program's own to the last one.
bool TakeMap(TFieldRecorder& recorder, const std::vector<std::uint8_t>& saved, TFileMap& Map, std::string& Error) {
  const std::vector<std::uint8_t>& mapped = recorder.Bytes();
  // On a difference only Error is filled and Map is left as the caller gave it. Vectors of
  // different length are unequal too, so bytes left over at the end of either one also count.
  if (mapped != saved) {
    // Ends at the first differing byte or, when one side is just a longer version of the other, at
    // the length of the shorter one.
    std::size_t first = 0;
    while (first < mapped.size() && first < saved.size() && mapped[first] == saved[first]) ++first;
    std::string where = "the end";
    for (const TFileField& field : recorder.Fields()) {
      // Offsets rise through the list, so the last field that passes is the one at or just before
      // the difference. With fields at 0, 8 and 12 and a difference at byte 9, the field at 8 is
      // named.
      if (field.Offset <= first) where = field.Record + " " + field.Field;
    }
    Error = "The map's bytes (" + std::to_string(mapped.size()) + ") differ from the saved file's (" +
            std::to_string(saved.size()) + ") from byte " + std::to_string(first) + ", at or after " + where + ".";
    return false;
  }
  // Both sequences are equal here, so the bytes can come from the saved file while the fields come
  // from the recorder.
  Map.Bytes = saved;
  Map.Fields = std::move(recorder.Fields());
  return true;
}

}  // namespace

// Gives the short word for a kind. The switch has no default, so a compiler can warn when a new
// kind is not handled; the "?" is left for values outside the enum.
const char* FieldKindName(TFieldKind kind) {
  switch (kind) {
    case TFieldKind::Real:
      return "real";
    case TFieldKind::Int32:
      return "int32";
    case TFieldKind::UInt32:
      return "colour";
    case TFieldKind::Enum:
      return "code";
    case TFieldKind::Boolean:
      return "boolean";
    case TFieldKind::TextLength:
      return "text length";
  }
  return "?";
}

// Gives the bytes taken by the field alone. For a text this is just its length byte, not the
// characters, and for an Int32 count it is the four bytes of the count without the data it counts.
// A value outside the enum gives 0.
std::size_t FieldKindSize(TFieldKind kind) {
  switch (kind) {
    case TFieldKind::Real:
      return 8;
    case TFieldKind::Int32:
    case TFieldKind::UInt32:
      return 4;
    case TFieldKind::Enum:
    case TFieldKind::Boolean:
    case TFieldKind::TextLength:
      return 1;
  }
  return 0;
}

// Gives true and fills Map when the map agrees with what Network.Save writes; otherwise gives
// false with the place of the first difference in Error.
bool MapSystemFile(TNetwork& Network, TFileMap& Map, std::string& Error) {
  TBinaryWriter saved;
  Network.Save(saved);
  TFieldRecorder recorder;
  MapNetwork(recorder, Network);
  return TakeMap(recorder, saved.Bytes(), Map, Error);
}

// Maps the options stored as defaults. They start with a version text instead of the full file
// header, and go without the calculations section that a system file has.
bool MapDefaultsFile(const TConfigOptions& Options, TFileMap& Map, std::string& Error) {
  TBinaryWriter saved;
  SaveDefaultConfigOptions(Options, saved);
  TFieldRecorder recorder;
  {
    const auto scope = recorder.Record("Defaults file header", "Version");
    recorder.TextRecord("VersionText", kProgramFileVersion);
  }
  MapUnitsSection(recorder, Options);
  MapDrawingOptionsSection(recorder, Options);
  MapResultsColoursSection(recorder, Options);
  MapEditorOptionsSection(recorder, Options);
  MapDefaultPipe(recorder, Options);
  return TakeMap(recorder, saved.Bytes(), Map, Error);
}

// Maps the report options. All records here have the kind "Report options", and their names tell
// the header, the parts, the column lists and the paper apart.
bool MapReportOptionsFile(const TReportOptions& Options, bool IsAllGasSystem, TFileMap& Map, std::string& Error) {
  TBinaryWriter saved;
  Options.SaveReportOptions(saved, IsAllGasSystem);
  TFieldRecorder r;
  const TReportOptions& o = Options;
  {
    const auto scope = r.Record("Report options", "Header");
    // Here the version is padded on the left with '0' to the full capacity, while the header of a
    // system file takes it as it is.
    r.Text("VersionText", PadLeftCharStr(kProgramFileVersion, '0', static_cast<int>(TReportOptions::kVersionCapacity)),
           TReportOptions::kVersionCapacity);
    r.Bool("IsAllGasSystem", IsAllGasSystem);
    constexpr std::size_t n = TReportOptions::kTextCapacity;
    r.Text("companyName", o.companyName, n);
    r.Text("projectName", o.projectName, n);
    r.Text("engineerRef", o.engineerRef, n);
    r.Bool("includeCoverSheet", o.includeCoverSheet);
    r.Text("title", o.title, n);
    r.Text("subtitle", o.subtitle, n);
    r.Bool("includeCompanyName", o.includeCompanyName);
    r.Bool("includeProjectName", o.includeProjectName);
    r.Bool("includeEngineerRef", o.includeEngineerRef);
    r.Bool("includePageNumber", o.includePageNumber);
    r.Enum("pageOrientation", o.pageOrientation);
  }
  {
    const auto scope = r.Record("Report options", "Parts");
    // One flag for each part of the report, in byte order, so a new row has to go where
    // SaveReportOptions writes it.
    const std::pair<const char*, bool> parts[] = {
        {"includeDate", o.includeDate},
        {"showGridLines", o.showGridLines},
        {"includeLogInfo", o.includeLogInfo},
        {"includeFluidData", o.includeFluidData},
        {"includePumpData", o.includePumpData},
        {"includePumpGraph", o.includePumpGraph},
        {"includePipeData", o.includePipeData},
        {"includeEnergyData", o.includeEnergyData},
        {"includeNodeData", o.includeNodeData},
        {"includePipeFactors", o.includePipeFactors},
        {"includePipeFittings", o.includePipeFittings},
        {"includePipeMaterials", o.includePipeMaterials},
        {"includeComponents", o.includeComponents},
        {"includeFCVs", o.includeFCVs},
        {"includePRVs", o.includePRVs},
        {"includeBPVs", o.includeBPVs},
    };
    for (const auto& [name, on] : parts) r.Bool(name, on);
  }
  // Holds pointers so that the column lists are not copied; they point into Options, which
  // outlives the table.
  const std::pair<const char*, const TReportDataColumns*> lists[] = {
      {"fluidDataColumns", &o.fluidDataColumns},
      {"pumpDataColumns", &o.pumpDataColumns},
      {"pipeDataColumns", &o.pipeDataColumns},
      {"energyDataColumns", &o.energyDataColumns},
      {"nodeDataColumns", &o.nodeDataColumns},
      {"PipeFactorsColumns", &o.PipeFactorsColumns},
      {"PipeFittingsColumns", &o.PipeFittingsColumns},
      {"PipeMaterialsColumns", &o.PipeMaterialsColumns},
      {"ComponentsColumns", &o.ComponentsColumns},
      {"FCVsColumns", &o.FCVsColumns},
      {"PRVsColumns", &o.PRVsColumns},
      {"BPVsColumns", &o.BPVsColumns},
  };
  for (const auto& [name, columns] : lists) {
    // Each list is a group of its own, "Report options: fluidDataColumns" for instance, so its
    // record has number 0 whatever lists come before it.
    const auto scope = r.Record("Report options", name, true, std::string("Report options: ") + name);
    // The lists are zero-based in memory but named from 1, so the element at index 0 appears as
    // "[1]".
    for (std::size_t i = 0; i < columns->size(); ++i) r.Int(Indexed(name, static_cast<int>(i) + 1), (*columns)[i]);
  }
  {
    const auto scope = r.Record("Report options", "Paper");
    r.Enum("PaperSize", o.PaperSize);
  }
  return TakeMap(r, saved.Bytes(), Map, Error);
}

}  // namespace corvane::sweep
