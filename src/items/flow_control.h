#pragma once

#include <cstdint>
#include <string>

#include "engineering/binary_stream.h"
#include "engineering/fluid.h"
#include "engineering/units.h"

namespace corvane {

// Flow control valve (set flow), pressure reducing valve (holds the pressure
// downstream), back pressure valve (holds the pressure upstream).
enum class TControlType : std::uint8_t { FCV, PRV, BPV };
inline constexpr int kControlTypeCount = 3;

// The control valve a pipe may carry.
class TFlowControl {
 public:
  static constexpr std::size_t kNameCapacity = 20;
  // Size of the record as written now, and of a record before 2.06.
  static constexpr std::size_t kRecordSize = 78;
  static constexpr std::size_t kRecordSizeBefore_2_06 = 29;

  TControlType ControlType = TControlType::FCV;
  std::int32_t ImageIndex = 0;
  std::string Name;  // at most kNameCapacity characters
  bool UseAllowedDpRange = false;
  double MinAllowedDp_Bar_g = 0;
  double MaxAllowedDp_Bar_g = 0;
  // Which of the three set flows the user entered; the other two are derived.
  TFlowType FlowControlFlowType = TFlowType::VolumeFlow;
  double FlowControl_m3s = 0;
  double FlowControl_kgs = 0;
  double FlowControl_SCMH = 0;
  TUnit FlowControlDisplayUnit = unt_m3_sec;
  double RegulatedPressure_Bar_g = 0;
  bool CheckCompressibleChokedFlow = true;

  TFlowControl() { Clear(); }

  void Clear();
  void CopyFlowControl(const TFlowControl& TheFlowControl) { *this = TheFlowControl; }
  void SetName(const std::string& text);

  // "FCV", "PRV" or "BPV"; empty for any other value.
  std::string getControlTypeString() const;
  // The same, "NONE" for any other value.
  std::string GetControlValveTypeString() const;

  // Derives the two set flows that were not entered from the one that was, at
  // the fluid's density, pressure and temperature. Conversion failures raise
  // EConversionsClass.
  void SetEquivalentFlowAndMassFlowRate(const TFluid& TheFluid, double TheAtmosphere_bar_a,
                                        TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel);

  // The valve record inside the pipe record, for the file's version. The
  // standard gas flow and the choked-flow flag are written from 2.063 and 2.06
  // but read only from 7.14 and 7.13, so a record reads back whole from 7.14 on
  // (the program writes 8.16).
  void Save(TBinaryWriter& TheFileStream, const std::string& FileVersion) const;
  // Fields an older record lacks keep their values unless a default is
  // documented for them. A short or damaged record raises EReadError and leaves
  // the valve cleared.
  void Load(TBinaryReader& TheFileStream, const std::string& FileVersion);
};

}  // namespace corvane
