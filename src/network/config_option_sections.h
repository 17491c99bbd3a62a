#pragma once

// The sections of a configuration record that need nothing of a network, as
// the system file and the defaults file hold them. A field that the version
// predates gets its documented value; an enumeration byte out of range or a
// real that is not finite raises EReadError. The calculations section is read
// and the editor-options section is read by the network (TNetwork), which
// they need.

#include <string>

#include "engineering/binary_stream.h"
#include "network/config_options.h"

namespace corvane {

void SaveConfigOptionsUnits(const TConfigOptions& TheConfigOptions, TBinaryWriter& TheFileStream);
void LoadConfigOptionsUnits(TConfigOptions& TheConfigOptions, TBinaryReader& TheFileStream,
                            const std::string& TheVersionReference);
void SaveConfigOptionsDrawingOptions(const TConfigOptions& TheConfigOptions, TBinaryWriter& TheFileStream);
void LoadConfigOptionsDrawingOptions(TConfigOptions& TheConfigOptions, TBinaryReader& TheFileStream,
                                     const std::string& TheVersionReference);
void SaveConfigOptionsCalculations(const TConfigOptions& TheConfigOptions, TBinaryWriter& TheFileStream);
void SaveConfigOptionsResultsColors(const TConfigOptions& TheConfigOptions, TBinaryWriter& TheFileStream);
void LoadConfigOptionsResultsColors(TConfigOptions& TheConfigOptions, TBinaryReader& TheFileStream,
                                    const std::string& TheVersionReference);
void SaveConfigOptionsEditorOptions(const TConfigOptions& TheConfigOptions, TBinaryWriter& TheFileStream);

// The defaults file: the version text "8.16" as a text record, the units,
// drawing-options, results-colours and editor-options sections, then the
// default pipe.
void SaveDefaultConfigOptions(const TConfigOptions& TheConfigOptions, TBinaryWriter& TheFileStream);

}  // namespace corvane
