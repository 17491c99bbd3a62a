#pragma once

// What the configuration dialog's pipe and node tabs apply to the ticked
// items: the parts of the default pipe a copy carries, the report a copy,
// check, opening or closing gives back, and the log texts it writes.

#include <string>
#include <vector>

namespace corvane {

// The parts of the default pipe that one copy button carries onto pipes.
enum class TPipeCopyPart {
  Length,
  InternalDiameter,
  InternalAndOuter,
  Roughness,
  MaterialData,
  ColorAndStyle,
  Fittings,
  Component,
  ControlValve,
  Pump,
  AllPipeData
};

// What a node button applies to joints (and the elevation to every node).
enum class TNodeCopyPart { ImageAndElevation, Image, Elevation };

// The log of a check or copy: its lines as the log panel shows them (a pipe
// or node is two blanks and its description), and how many of the ticked
// items were logged and how many changed.
struct TConfigCopyReport {
  std::vector<std::string> Log;
  int LoggedCount = 0;
  int ChangedCount = 0;
  // A volume-flow demand was set on a joint of a gas zone.
  bool GasVolumeDemandSet = false;
  // A copied pump's curves could not be fitted on at least one pipe.
  bool PumpCurvesFailed = false;
};

namespace config_copy {
// A line of 152 "-" that separates the sections of a check's log.
std::string SectionRule();

inline constexpr const char* kAdjoiningValvesSection =
    "A control valve (FCV,PRV,BPV) cannot be added to the following pipes as it would result in adjoining pipes "
    "containing control valves:";
inline constexpr const char* kValveNotAllowedSection =
    "A control valve (FCV,PRV,BPV) cannot be added to the following pipes as their adjoining pipes already contain "
    "a control valve:";
inline constexpr const char* kPumpRemovedByValveSection =
    "The following pipes contain a pump that will be removed if the control valve (FCV,PRV,BPV) is copied to these "
    "pipes:";
inline constexpr const char* kValveRemovedByPumpSection =
    "The following pipes contain a control valve that will be removed if the pump is copied to these pipes:";
inline constexpr const char* kCannotOpenSection =
    "The following pipes cannot be opened as they contain control valves and their adjacent pipes also contain "
    "control valves:";
inline constexpr const char* kOpenLengthSection =
    "The following pipes have been left closed as an open pipe cannot have their length:";
inline constexpr const char* kAlreadyClosedLine = "The following pipes are already closed:";
inline constexpr const char* kNodeImageLine =
    "The image has not been copied to the following nodes as their image cannot be changed.";
inline constexpr const char* kNodeDemandLine = "The following nodes cannot have a demand flow set:";
}  // namespace config_copy

}  // namespace corvane
