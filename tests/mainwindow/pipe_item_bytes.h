#pragma once

// What a pipe stores of its items, as bytes: the fittings, the component's
// count, use and place, the valve's, the pump's with its data and
// elevation. The places the drawing records as it draws (the items' points
// on the screen) are left out.

#include <cstdint>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/version.h"
#include "items/pipe.h"
#include "items/pump.h"

namespace corvane::testing {

inline std::vector<std::uint8_t> PipeItemBytes(const TPipe& pipe) {
  TBinaryWriter writer;
  pipe.FittingSet.Save(writer, kProgramFileVersion);
  writer.WriteBoolean(pipe.FittingsUseInCalc);
  writer.WriteDouble(pipe.FittingsPositionPercentageAlongPipe);
  writer.WriteInt32(pipe.ComponentPressureCount);
  writer.WriteBoolean(pipe.ComponentPressureUseInCalc);
  writer.WriteDouble(pipe.ComponentPressurePositionPercentageAlongPipe);
  writer.WriteInt32(pipe.FlowControlCount);
  writer.WriteBoolean(pipe.FlowControlUseInCalc);
  writer.WriteDouble(pipe.FlowControlPositionPercentageAlongPipe);
  writer.WriteDouble(pipe.FlowUncompressed_m3s);
  writer.WriteInt32(pipe.PumpCount);
  writer.WriteBoolean(pipe.PumpUseInCalc);
  TPump pump;
  if (pipe.Pump.IsMade()) pump.CopyPump(*pipe.Pump);
  pump.Save(writer, kProgramFileVersion, 0, false);
  writer.WriteDouble(pipe.PumpElevation_m);
  return writer.Bytes();
}

// Every item of the pipe kept out of the calculation, so that a dialog that
// puts one into it shows.
inline void KeepItemsOutOfTheCalc(TPipe& pipe) {
  pipe.FittingsUseInCalc = false;
  pipe.ComponentPressureUseInCalc = false;
  pipe.FlowControlUseInCalc = false;
  pipe.PumpUseInCalc = false;
}

}  // namespace corvane::testing
