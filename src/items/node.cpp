/*
 * Holds the behaviour of one network node: its demand flows in three kinds, its pressures as heads
 * or bar gauge, and its file record. The demand methods switch on JointDemandUseFlowType and start
 * from the pair it selects; the equivalence method then overwrites the two other pairs, so it has
 * to run again after the selected pair or the fluid changes. The pressure getters build on one
 * another and store nothing. Save and Load walk the same field order, with version tests deciding
 * which fields older layouts have. Load fills a separate node and assigns it to this one at the
 * end, so a failed read never leaves a half-filled node.
 */
#include "items/node.h"

#include "engineering/text_encoding.h"
#include "engineering/version.h"
#include "items/drawing_extent.h"
#include "items/record_fields.h"

namespace corvane {

namespace {

// Versions that changed the node record.
const char* const kNodeMassFlowVersion = "2.063";  // mass flows and the flow-kind byte
const char* const kNodeScaleVersion = "5.50";      // NodeScale read back
const char* const kFlowTypeValueVersion = "6.43";  // the flow-kind byte holds the kind itself
const char* const kGasFlowVersion = "6.44";        // standard gas flows
const char* const kLastTankImageVersion = "7.06";  // tank images were 0 to 9 plus a colour in the tens

// Indexed by the value of TNodeType, so the order must stay Joint 0, Tank 1, EndPressure 2, NotSet
// 3. A new type that raises kNodeTypeCount needs its text here: an entry left out would be a null
// pointer, from which getNodeTypeString would build a string.
const char* const kNodeTypeTexts[kNodeTypeCount] = {"Joint", "Tank", "End Pressure", ""};

}  // namespace

// The assignment from a new node overwrites the whole object, so what must survive is copied out
// first and put back after. The selection flags are not among the survivors and go back to false.
void TNode::Clear() {
  const std::string name = Name;
  const std::int32_t origX = OrigX;
  const std::int32_t origY = OrigY;
  *this = TNode();
  Name = name;
  OrigX = origX;
  OrigY = origY;
}

// Cuts to the same capacity that Save and Load use for the name field, so a name set here fits its
// record.
void TNode::SetName(const std::string& text) { Name = CutToCapacity(text, kNameCapacity); }

std::string TNode::getNodeTypeString() const {
  // The cast gives the table index; the comparison below keeps a value outside the enum from
  // reading past the table and yields an empty text for it.
  const auto index = static_cast<std::uint8_t>(NodeType);
  return index < kNodeTypeCount ? kNodeTypeTexts[index] : "";
}

// Looks at the selected kind alone, so a value left in another pair does not count. With MassFlow
// selected, JointSupply_kgs 0 and JointSupply_m3s 0.5, the answer is false.
bool TNode::IsJointSupplySet() const {
  switch (JointDemandUseFlowType) {
    case TFlowType::VolumeFlow:
      return JointSupply_m3s != 0;
    case TFlowType::MassFlow:
      return JointSupply_kgs != 0;
    case TFlowType::GasFlow:
      return JointSupply_SCMH != 0;
  }
  return false;
}

// Same rule as IsJointSupplySet, on the discharge fields; a node may have both set at once.
bool TNode::IsJointDischargeSet() const {
  switch (JointDemandUseFlowType) {
    case TFlowType::VolumeFlow:
      return JointDischarge_m3s != 0;
    case TFlowType::MassFlow:
      return JointDischarge_kgs != 0;
    case TFlowType::GasFlow:
      return JointDischarge_SCMH != 0;
  }
  return false;
}

// Shared by the supply and discharge getters, which pass their own three values. Mass flow is
// returned as it stands and volume flow is multiplied by the fluid's density: 0.01 m3/s at 998
// kg/m3 gives 9.98 kg/s. Since it works from the entered kind, volume and mass demands come out
// right even before the other pairs are derived.
double TNode::FlowInMasterKind_kgs(double volume_m3s, double mass_kgs, double gas_SCMH, const TFluid& fluid,
                                   double atmosphere_bar_a, TGasFlowTemperaturePressureModel model) const {
  // The demand fields can hold values on a tank or an end pressure too; this test keeps them out
  // of the flow.
  if (NodeType != TNodeType::Joint) return 0;
  switch (JointDemandUseFlowType) {
    case TFlowType::MassFlow:
      return mass_kgs;
    case TFlowType::GasFlow:
      return StandardFlowMass_kgs(gas_SCMH, mass_kgs, fluid.density_kgs_m3, fluid.pressure_bar_g, fluid.degrees_K,
                                  atmosphere_bar_a, model);
    case TFlowType::VolumeFlow:
      return volume_m3s * fluid.density_kgs_m3;
  }
  return 0;
}

double TNode::GetJointSupply_kgs(const TFluid& TheFluid, double SystemAtmosphere_bar_a,
                                 TGasFlowTemperaturePressureModel GasFlowTemperaturePressureModel) const {
  return FlowInMasterKind_kgs(JointSupply_m3s, JointSupply_kgs, JointSupply_SCMH, TheFluid, SystemAtmosphere_bar_a,
                              GasFlowTemperaturePressureModel);
}

double TNode::GetJointDischarge_kgs(const TFluid& TheFluid, double SystemAtmosphere_bar_a,
                                    TGasFlowTemperaturePressureModel GasFlowTemperaturePressureModel) const {
  return FlowInMasterKind_kgs(JointDischarge_m3s, JointDischarge_kgs, JointDischarge_SCMH, TheFluid,
                              SystemAtmosphere_bar_a, GasFlowTemperaturePressureModel);
}

// Works on supply and discharge alike, with one set of fluid conditions for both. The node type is
// not tested, so the pairs of a tank are derived as well.
void TNode::SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(
    const TFluid& TheFluid, double Atmosphere_bar_a, TGasFlowTemperaturePressureModel GasFlowTemperaturePressureModel) {
  const auto convert = [&](TUnit from, TUnit to, double value) {
    return ConvertFlowUnit(from, to, value, TheFluid.density_kgs_m3, TheFluid.pressure_bar_g, TheFluid.degrees_K,
                           Atmosphere_bar_a, GasFlowTemperaturePressureModel);
  };
  // The parameters are references to the node's own fields, so the results are written in place.
  // In the volume and mass cases the entered value is read and left unchanged, and both others are
  // computed straight from it rather than one from the other.
  const auto derive = [&](double& volume_m3s, double& mass_kgs, double& gas_SCMH) {
    switch (JointDemandUseFlowType) {
      case TFlowType::VolumeFlow:
        mass_kgs = convert(unt_m3_sec, unt_kg_sec, volume_m3s);
        gas_SCMH = convert(unt_m3_sec, unt_SCMH, volume_m3s);
        break;
      case TFlowType::MassFlow:
        volume_m3s = convert(unt_kg_sec, unt_m3_sec, mass_kgs);
        gas_SCMH = convert(unt_kg_sec, unt_SCMH, mass_kgs);
        break;
      case TFlowType::GasFlow:
        SetStandardFlowTwins(gas_SCMH, mass_kgs, volume_m3s, TheFluid.density_kgs_m3, TheFluid.pressure_bar_g,
                             TheFluid.degrees_K, Atmosphere_bar_a, GasFlowTemperaturePressureModel);
        break;
    }
  };
  derive(JointSupply_m3s, JointSupply_kgs, JointSupply_SCMH);
  derive(JointDischarge_m3s, JointDischarge_kgs, JointDischarge_SCMH);
}

double TNode::getHGL_bar_g(double TheAtmosphere_bar_a, double TheFluidDensity_kgs_m3) const {
  return Surface_Pressure_Bar_g +
         ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, Elevation_m, TheAtmosphere_bar_a, TheFluidDensity_kgs_m3) +
         ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, LiquidLevel_m, TheAtmosphere_bar_a, TheFluidDensity_kgs_m3);
}

double TNode::getSurfacePressureAtNode_mHd_Fluid(double TheAtmosphere_bar_a, double TheFluidDensity_kgs_m3) const {
  return ConvertPressureUnit(unt_Bar_G, unt_m_hd_fluid, Surface_Pressure_Bar_g, TheAtmosphere_bar_a,
                             TheFluidDensity_kgs_m3);
}

// The liquid level is already a head in metres of this fluid, so it is added without conversion: a
// surface head of 10 m and a level of 3 m give 13 m. Elevation is left out, unlike in
// getHGL_bar_g.
double TNode::getSurfacePlusLiquidPressure_mHd_Fluid(double TheAtmosphere_bar_a, double TheFluidDensity_kgs_m3) const {
  return getSurfacePressureAtNode_mHd_Fluid(TheAtmosphere_bar_a, TheFluidDensity_kgs_m3) + LiquidLevel_m;
}

double TNode::getSurfacePlusLiquidPressure_bar_g(double TheAtmosphere_bar_a, double TheFluidDensity_kgs_m3) const {
  return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G,
                             getSurfacePlusLiquidPressure_mHd_Fluid(TheAtmosphere_bar_a, TheFluidDensity_kgs_m3),
                             TheAtmosphere_bar_a, TheFluidDensity_kgs_m3);
}

// The sequence of writes is the file layout. Load reads the fields in this order without tags, so
// a field added, dropped or moved here needs the same change there, under a version test.
void TNode::Save(TBinaryWriter& TheFileStream, const std::string& FileVersion) const {
  TheFileStream.WriteShortString(Name, kNameCapacity);
  WriteEnumByte(TheFileStream, NodeType);
  TheFileStream.WriteDouble(NodeScale);
  TheFileStream.WriteDouble(JointSupply_m3s);
  TheFileStream.WriteDouble(JointDischarge_m3s);
  TheFileStream.WriteDouble(JointSupply_kgs);
  TheFileStream.WriteDouble(JointDischarge_kgs);
  // The gas pair lies between the mass flows and the flow-kind byte. Load makes the same test at
  // the same place; if the two differed, everything after this point would be read 16 bytes out of
  // step.
  if (versionAtLeast(FileVersion, kGasFlowVersion)) {
    TheFileStream.WriteDouble(JointSupply_SCMH);
    TheFileStream.WriteDouble(JointDischarge_SCMH);
  }
  WriteEnumByte(TheFileStream, JointDemandUseFlowType);
  TheFileStream.WriteDouble(Elevation_m);
  TheFileStream.WriteDouble(Surface_Pressure_Bar_g);
  TheFileStream.WriteDouble(LiquidLevel_m);
  TheFileStream.WriteDouble(Pressure_Bar_g);
  TheFileStream.WriteBoolean(IsPressureSet);
  // The order inside the braces is the order in the file: position, label offset, the two arrow
  // offsets, then the image index.
  for (const std::int32_t value : {x, y, z, labelRelativex, labelRelativey, JointSupplyRelativeX, JointSupplyRelativeY,
                                   JointDischargeRelativeX, JointDischargeRelativeY, NodeImageIndex}) {
    TheFileStream.WriteInt32(value);
  }
  TheFileStream.WriteUInt32(LiquidColor);
  TheFileStream.WriteShortString(JoinLines(Notes), kNotesCapacity);
}

void TNode::Load(TBinaryReader& TheFileStream, const std::string& FileVersion) {
  // Read into a cleared record: a field the file's layout lacks takes its
  // default, never the value of the node that was here before.
  TNode read;
  try {
    read.Name = TheFileStream.ReadShortString(kNameCapacity, "name");
    const TReadPlace named(TheFileStream, read.Name);
    read.NodeType = ReadEnumByte<TNodeType>(TheFileStream, kNodeTypeCount, "node type");
    if (versionAtLeast(FileVersion, kNodeScaleVersion)) read.NodeScale = TheFileStream.ReadDouble("symbol scale");
    read.JointSupply_m3s = TheFileStream.ReadDouble("demand in volume flow");
    read.JointDischarge_m3s = TheFileStream.ReadDouble("demand out volume flow");
    // Files older than 2.063 carry volume flows alone. For them these values stand: volume is the
    // entered kind and the mass flows are zero until they are derived.
    read.JointSupply_kgs = 0;
    read.JointDischarge_kgs = 0;
    read.JointDemandUseFlowType = TFlowType::VolumeFlow;
    const bool withMassFlow = versionAtLeast(FileVersion, kNodeMassFlowVersion);
    if (withMassFlow) {
      read.JointSupply_kgs = TheFileStream.ReadDouble("demand in mass flow");
      read.JointDischarge_kgs = TheFileStream.ReadDouble("demand out mass flow");
    }
    if (versionAtLeast(FileVersion, kGasFlowVersion)) {
      read.JointSupply_SCMH = TheFileStream.ReadDouble("demand in gas flow");
      read.JointDischarge_SCMH = TheFileStream.ReadDouble("demand out gas flow");
    }
    // Tested a second time because the gas pair, where present, comes between the mass flows and
    // this byte.
    if (withMassFlow) {
      if (!versionAtLeast(FileVersion, kFlowTypeValueVersion)) {
        // Before 6.43 the byte was a flag: 1 means mass flow, and any other value is taken as
        // volume flow.
        read.JointDemandUseFlowType = TheFileStream.ReadByte() == 1 ? TFlowType::MassFlow : TFlowType::VolumeFlow;
      } else {
        // The byte is read for 6.43 as well, although its value is then replaced, because the
        // reader has to move past it to reach the elevation.
        read.JointDemandUseFlowType = ReadFlowTypeByte(TheFileStream, "demand flow type");
        // Files of exactly this version hold mass-flow demands whatever the byte says.
        if (CompareVersions(FileVersion, kFlowTypeValueVersion) == 0) {
          read.JointDemandUseFlowType = TFlowType::MassFlow;
        }
      }
    }
    read.Elevation_m = TheFileStream.ReadDouble("elevation");
    read.Surface_Pressure_Bar_g = TheFileStream.ReadDouble("surface pressure");
    read.LiquidLevel_m = TheFileStream.ReadDouble("liquid level");
    read.Pressure_Bar_g = TheFileStream.ReadDouble("pressure");
    read.IsPressureSet = TheFileStream.ReadBoolean();
    // A node off the drawing area is said and taken out once the system is
    // read; the offsets of its label and demand arrows are held to the
    // area's size (a label offset of 0, 0 is the place its type gives; the
    // arrows go back to a new node's places).
    const TNode fresh;
    read.x = TheFileStream.ReadInt32();
    read.y = TheFileStream.ReadInt32();
    read.z = TheFileStream.ReadInt32();
    read.labelRelativex = ReadOffsetX(TheFileStream, "label x offset", 0);
    read.labelRelativey = ReadOffsetY(TheFileStream, "label y offset", 0);
    read.JointSupplyRelativeX = ReadOffsetX(TheFileStream, "demand in arrow x offset", fresh.JointSupplyRelativeX);
    read.JointSupplyRelativeY = ReadOffsetY(TheFileStream, "demand in arrow y offset", fresh.JointSupplyRelativeY);
    read.JointDischargeRelativeX =
        ReadOffsetX(TheFileStream, "demand out arrow x offset", fresh.JointDischargeRelativeX);
    read.JointDischargeRelativeY =
        ReadOffsetY(TheFileStream, "demand out arrow y offset", fresh.JointDischargeRelativeY);
    read.NodeImageIndex = TheFileStream.ReadInt32();
    read.LiquidColor = TheFileStream.ReadUInt32();
    read.Notes = JoinedTextToLines(TheFileStream.ReadShortString(kNotesCapacity, kNotesTextField));
  } catch (const EReadError&) {
    // Clear keeps the old name, so the name is emptied separately. The exception goes on to the
    // caller, who learns from it that the record was not read.
    Clear();
    Name.clear();
    throw;
  }
  // Takes the colour out of the image index of tanks in files up to and including 7.06: index 37
  // becomes 7, while 0 to 9 stay as they are. Joints and end pressures keep their index. It is
  // done on the copy, before the node takes its new value.
  if (CompareVersions(FileVersion, kLastTankImageVersion) <= 0 && read.NodeType == TNodeType::Tank &&
      read.NodeImageIndex > 9) {
    read.NodeImageIndex %= 10;
  }
  *this = std::move(read);
}

}  // namespace corvane
