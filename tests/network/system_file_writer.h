#pragma once

// Writes system files, defaults files and the records inside them in the
// layout of a given (often older) version, field by field as a program of that
// version wrote them, from the values of a network built in code. The tests of
// the readers load these bytes; nothing here goes through the code under test.

#include <cstdint>
#include <string>
#include <vector>

#include "engineering/fluid.h"
#include "items/free_text.h"
#include "items/node.h"
#include "items/pipe.h"
#include "network/config_options.h"
#include "network/network.h"

namespace corvane::testing {

using Bytes = std::vector<std::uint8_t>;

Bytes FluidRecordOfVersion(const TFluid& fluid, const std::string& V);
Bytes NodeRecordOfVersion(const TNode& node, const std::string& V);
Bytes ComponentRecordOfVersion(const TComponentPressure& component, const std::string& V);
Bytes FlowControlRecordOfVersion(const TFlowControl& valve, const std::string& V);
// The whole pipe record with its fittings, component, valve and pump.
Bytes PipeRecordOfVersion(const TPipe& pipe, const std::string& V);
Bytes FreeTextRecordOfVersion(const TFreeText& text, const std::string& V);

// The configuration sections.
Bytes UnitsSectionOfVersion(const TConfigOptions& c, const std::string& V);
Bytes DrawingOptionsSectionOfVersion(const TConfigOptions& c, const std::string& V);
// Only the layouts from 7.01 on; the tests write older ones by hand.
Bytes CalculationsSectionOfVersion(const TConfigOptions& c, const std::string& V);
Bytes ResultsColorsSectionOfVersion(const TConfigOptions& c, const std::string& V);
Bytes EditorOptionsSectionOfVersion(const TConfigOptions& c, const std::string& V);

// A system file of version V holding what the network holds that the version
// could store. Background images are written only from 7.08, and before 8.01
// (no type byte) only the bitmap images. Versions before 7.01 get the
// calculations section of their layout with the network's values.
Bytes SystemFileOfVersion(const TNetwork& network, const std::string& V);

// A defaults file of version V of the record and its default pipe.
Bytes DefaultsFileOfVersion(const TConfigOptions& c, const std::string& V);

}  // namespace corvane::testing
