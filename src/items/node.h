#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/constants.h"
#include "engineering/fluid.h"
#include "engineering/units.h"

namespace corvane {

enum class TNodeType : std::uint8_t { Joint, Tank, EndPressure, NotSet };
inline constexpr int kNodeTypeCount = 4;

// One node of a network: a joint where flow may be supplied or drawn off, a
// tank with a surface pressure and a liquid level, or an end pressure.
//
// Of each pair of demand flows, the pair in JointDemandUseFlowType is what the
// user entered; the two other pairs are derived from it by
// SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent.
class TNode {
 public:
  static constexpr std::size_t kNameCapacity = 20;
  static constexpr std::size_t kNotesCapacity = 200;
  static constexpr TColor kDefaultLiquidColor = 0xFF8000;

  std::string Name;  // at most kNameCapacity characters
  TNodeType NodeType = TNodeType::NotSet;
  double NodeScale = 1.0;
  double Elevation_m = 0;
  double Surface_Pressure_Bar_g = 0;
  double LiquidLevel_m = 0;
  double Pressure_Bar_g = 0;
  bool IsPressureSet = false;
  double JointSupply_m3s = 0;
  double JointDischarge_m3s = 0;
  double JointSupply_kgs = 0;
  double JointDischarge_kgs = 0;
  double JointSupply_SCMH = 0;
  double JointDischarge_SCMH = 0;
  TFlowType JointDemandUseFlowType = TFlowType::VolumeFlow;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
  std::int32_t labelRelativex = 0;
  std::int32_t labelRelativey = 0;
  std::int32_t JointSupplyRelativeX = 12;
  std::int32_t JointSupplyRelativeY = -28;
  std::int32_t JointDischargeRelativeX = 12;
  std::int32_t JointDischargeRelativeY = 28;
  std::int32_t NodeImageIndex = 0;
  TColor LiquidColor = kDefaultLiquidColor;
  std::vector<std::string> Notes;
  bool Selected = false;
  bool SelectedSaved = false;
  std::int32_t OrigX = 0;
  std::int32_t OrigY = 0;

  TNode() = default;

  // Every field to its default and the notes emptied; Name, OrigX and OrigY
  // keep their values.
  void Clear();
  void SetType(TNodeType TheNodeType) { NodeType = TheNodeType; }
  void Copy(const TNode& TheNode) { *this = TheNode; }
  void SetName(const std::string& text);

  // "Joint", "Tank", "End Pressure"; empty for NotSet.
  std::string getNodeTypeString() const;

  // The supply (discharge) in the master kind is not zero.
  bool IsJointSupplySet() const;
  bool IsJointDischargeSet() const;

  // The supply (discharge) of a joint in kg/s from its master kind; 0 for any
  // other node.
  double GetJointSupply_kgs(const TFluid& TheFluid, double SystemAtmosphere_bar_a,
                            TGasFlowTemperaturePressureModel GasFlowTemperaturePressureModel) const;
  double GetJointDischarge_kgs(const TFluid& TheFluid, double SystemAtmosphere_bar_a,
                               TGasFlowTemperaturePressureModel GasFlowTemperaturePressureModel) const;

  // Derives the two other kinds of supply and discharge from the master kind.
  void SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(
      const TFluid& TheFluid, double Atmosphere_bar_a,
      TGasFlowTemperaturePressureModel GasFlowTemperaturePressureModel);

  // Surface pressure plus elevation and liquid level as pressures, bar gauge.
  double getHGL_bar_g(double TheAtmosphere_bar_a, double TheFluidDensity_kgs_m3) const;
  double getSurfacePressureAtNode_mHd_Fluid(double TheAtmosphere_bar_a, double TheFluidDensity_kgs_m3) const;
  double getSurfacePlusLiquidPressure_mHd_Fluid(double TheAtmosphere_bar_a, double TheFluidDensity_kgs_m3) const;
  double getSurfacePlusLiquidPressure_bar_g(double TheAtmosphere_bar_a, double TheFluidDensity_kgs_m3) const;

  // The node record for the version text given. NodeScale, the mass flows and
  // the flow kind are always written, so a record reads back whole from 6.44
  // on (the program writes 8.16).
  void Save(TBinaryWriter& TheFileStream, const std::string& FileVersion) const;
  // A short or damaged record raises EReadError and leaves the node cleared
  // (its name emptied too).
  void Load(TBinaryReader& TheFileStream, const std::string& FileVersion);

 private:
  double FlowInMasterKind_kgs(double volume_m3s, double mass_kgs, double gas_SCMH, const TFluid& fluid,
                              double atmosphere_bar_a, TGasFlowTemperaturePressureModel model) const;
};

}  // namespace corvane
