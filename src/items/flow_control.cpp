/*
 * Holds the settings of a pipe's control valve, keeps its set flow in three equivalent forms and
 * moves the record to and from a binary stream. The flow type names the form that was entered;
 * SetEquivalentFlowAndMassFlowRate overwrites the other two from it, so it has to run again after
 * the entered flow, the flow type or the fluid changes. Save and Load choose the record's layout
 * by the file's version and derive no flows themselves. Load fills a local valve and assigns it to
 * this one after the last field has been read.
 */
#include "items/flow_control.h"

#include "engineering/text_encoding.h"
#include "engineering/version.h"
#include "items/record_fields.h"

namespace corvane {

namespace {

// Versions that added fields to the valve record.
const char* const kControlTypeVersion = "2.06";     // type, image, allowed range, regulated pressure
const char* const kMassFlowVersion = "2.063";       // flow kind, mass flow, standard gas flow, display unit
const char* const kChokedFlowReadVersion = "7.13";  // choked-flow flag read back
const char* const kGasFlowReadVersion = "7.14";     // standard gas flow read back, flow kind as its own value

// Indexed by the numeric value of TControlType, so the order must follow the enum: FCV is 0, PRV
// 1, BPV 2.
const char* const kControlTypeTexts[kControlTypeCount] = {"FCV", "PRV", "BPV"};

}  // namespace

// The constructor calls this too, so the local valve in Load starts with these values. A field
// added to the class needs its default here as well.
void TFlowControl::Clear() {
  ControlType = TControlType::FCV;
  ImageIndex = 0;
  Name.clear();
  UseAllowedDpRange = false;
  MinAllowedDp_Bar_g = 0;
  MaxAllowedDp_Bar_g = 0;
  FlowControlFlowType = TFlowType::VolumeFlow;
  FlowControl_m3s = 0;
  FlowControl_kgs = 0;
  FlowControl_SCMH = 0;
  FlowControlDisplayUnit = unt_m3_sec;
  RegulatedPressure_Bar_g = 0;
  CheckCompressibleChokedFlow = true;
}

void TFlowControl::SetName(const std::string& text) { Name = CutToCapacity(text, kNameCapacity); }

std::string TFlowControl::getControlTypeString() const {
  // An enum with a fixed underlying type can hold any byte, so the index is tested before the
  // lookup: 3 gives the empty text instead of a read past the table.
  const auto index = static_cast<std::uint8_t>(ControlType);
  return index < kControlTypeCount ? kControlTypeTexts[index] : "";
}

std::string TFlowControl::GetControlValveTypeString() const {
  const auto index = static_cast<std::uint8_t>(ControlType);
  return index < kControlTypeCount ? kControlTypeTexts[index] : "NONE";
}

void TFlowControl::SetEquivalentFlowAndMassFlowRate(
    const TFluid& TheFluid, double TheAtmosphere_bar_a,
    TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel) {
  const auto convert = [&](TUnit from, TUnit to, double value) {
    return ConvertFlowUnit(from, to, value, TheFluid.density_kgs_m3, TheFluid.pressure_bar_g, TheFluid.degrees_K,
                           TheAtmosphere_bar_a, TheGasFlowTemperaturePressureModel);
  };
  // The mass and volume branches only read the entered flow, so repeated calls add no rounding
  // error to it.
  switch (FlowControlFlowType) {
    case TFlowType::MassFlow:
      FlowControl_m3s = convert(unt_kg_sec, unt_m3_sec, FlowControl_kgs);
      FlowControl_SCMH = convert(unt_kg_sec, unt_SCMH, FlowControl_kgs);
      break;
    case TFlowType::GasFlow:
      SetStandardFlowTwins(FlowControl_SCMH, FlowControl_kgs, FlowControl_m3s, TheFluid.density_kgs_m3,
                           TheFluid.pressure_bar_g, TheFluid.degrees_K, TheAtmosphere_bar_a,
                           TheGasFlowTemperaturePressureModel);
      break;
    case TFlowType::VolumeFlow:
      FlowControl_kgs = convert(unt_m3_sec, unt_kg_sec, FlowControl_m3s);
      FlowControl_SCMH = convert(unt_m3_sec, unt_SCMH, FlowControl_m3s);
      break;
  }
}

void TFlowControl::Save(TBinaryWriter& TheFileStream, const std::string& FileVersion) const {
  // The version picks one of three layouts: name and volume flow before 2.06, the valve type
  // fields added from 2.06, the mass flow group added from 2.063. The order of the writes is the
  // file format.
  const bool withType = versionAtLeast(FileVersion, kControlTypeVersion);
  const bool withMassFlow = versionAtLeast(FileVersion, kMassFlowVersion);
  TheFileStream.WriteShortString(Name, kNameCapacity);
  if (withType) {
    WriteEnumByte(TheFileStream, ControlType);
    TheFileStream.WriteInt32(ImageIndex);
    TheFileStream.WriteBoolean(UseAllowedDpRange);
    TheFileStream.WriteDouble(MinAllowedDp_Bar_g);
    TheFileStream.WriteDouble(MaxAllowedDp_Bar_g);
  }
  TheFileStream.WriteDouble(FlowControl_m3s);
  if (withMassFlow) {
    WriteEnumByte(TheFileStream, FlowControlFlowType);
    TheFileStream.WriteDouble(FlowControl_kgs);
    TheFileStream.WriteDouble(FlowControl_SCMH);
    WriteEnumByte(TheFileStream, FlowControlDisplayUnit);
  }
  // These two fields follow the mass flow group in the record, which is why the condition is
  // tested again; joining this block to the first one would move their bytes.
  if (withType) {
    TheFileStream.WriteDouble(RegulatedPressure_Bar_g);
    TheFileStream.WriteBoolean(CheckCompressibleChokedFlow);
  }
}

void TFlowControl::Load(TBinaryReader& TheFileStream, const std::string& FileVersion) {
  // Read into a cleared record: a field the file's layout lacks takes its
  // default, never the value of the valve that was here before.
  TFlowControl read;
  try {
    read.Name = TheFileStream.ReadShortString(kNameCapacity, "name");
    if (!versionAtLeast(FileVersion, kControlTypeVersion)) {
      read.FlowControl_m3s = TheFileStream.ReadDouble("set flow");
      read.FlowControl_kgs = 0;
      read.FlowControl_SCMH = 0;
      read.FlowControlDisplayUnit = unt_m3_sec;
      read.ControlType = TControlType::FCV;
      read.ImageIndex = 0;
      read.UseAllowedDpRange = false;
      read.MinAllowedDp_Bar_g = 0;
      read.MaxAllowedDp_Bar_g = 0;
      read.RegulatedPressure_Bar_g = 0;
    } else {
      read.ControlType = ReadEnumByte<TControlType>(TheFileStream, kControlTypeCount, "valve type");
      read.ImageIndex = TheFileStream.ReadInt32();
      read.UseAllowedDpRange = TheFileStream.ReadBoolean();
      read.MinAllowedDp_Bar_g = TheFileStream.ReadDouble("smallest allowed pressure difference");
      read.MaxAllowedDp_Bar_g = TheFileStream.ReadDouble("largest allowed pressure difference");
      read.FlowControl_m3s = TheFileStream.ReadDouble("set flow");
      // Stands for records from 2.06 up to but not including 2.063, which hold no mass flow group.
      // Their flow type stays VolumeFlow from the cleared record.
      read.FlowControl_kgs = 0;
      read.FlowControlDisplayUnit = unt_m3_sec;
      if (versionAtLeast(FileVersion, kMassFlowVersion)) {
        if (versionAtLeast(FileVersion, kGasFlowReadVersion)) {
          read.FlowControlFlowType = ReadFlowTypeByte(TheFileStream, "flow type");
        } else {
          // Before 7.14 the byte is read as a yes or no: 1 is mass flow, and any other value is
          // taken as volume flow without being refused.
          read.FlowControlFlowType = TheFileStream.ReadByte() == 1 ? TFlowType::MassFlow : TFlowType::VolumeFlow;
        }
        read.FlowControl_kgs = TheFileStream.ReadDouble("set mass flow");
        if (versionAtLeast(FileVersion, kGasFlowReadVersion)) {
          read.FlowControl_SCMH = TheFileStream.ReadDouble("set gas flow");
        }
        // The flow type decides the default unit passed here, so it has to be read before the
        // unit.
        read.FlowControlDisplayUnit = ReadUnitByte(TheFileStream, "set flow unit", TUnitQuantity::AnyFlow,
                                                   DefaultFlowUnitOfType(read.FlowControlFlowType));
      }
      read.RegulatedPressure_Bar_g = TheFileStream.ReadDouble("regulated pressure");
    }
    read.CheckCompressibleChokedFlow = true;
    if (versionAtLeast(FileVersion, kChokedFlowReadVersion)) {
      read.CheckCompressibleChokedFlow = TheFileStream.ReadBoolean();
    }
  } catch (const EReadError&) {
    // The reads went into the local record, so without this call the valve's former settings would
    // survive a failed load.
    Clear();
    throw;
  }
  *this = read;
}

}  // namespace corvane
