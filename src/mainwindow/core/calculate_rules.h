#pragma once

// The rules of the Calculate command and the working modes that need no
// window: the start animation's pause, the calculating timer's interval, the
// tool buttons each mode enables, the results key's text, the colour key's
// range, title and bar, and the colour range buttons.

#include <optional>
#include <span>
#include <string>

#include "network/network.h"

namespace corvane {

// The pause after each frame of the start animation: 800 ms shared out over
// the open pipes, at most 50 ms, and 20 ms when that leaves less than 10 ms.
// A network without open pipes pauses the most.
int AnimationFrameDelayMs(int NodeLinksCount);

// How often the calculating panel is updated during a solve.
int CalculatingTimerIntervalMs(bool AllGas, int NodeCount);

enum class TWorkingMode { Design, Results, Selection, SelectionIndividualPick };

// E enabled, D disabled, blank left as it was.
enum class TButtonRule : char { Enabled = 'E', Disabled = 'D', Unchanged = ' ' };

struct TToolButtonModes {
  const char* Name;  // the tool button's object name
  TButtonRule Design;
  TButtonRule Results;
  TButtonRule Selection;                // selection mode of a rectangle or a paste
  TButtonRule SelectionIndividualPick;  // selection mode of the individual-pick tool
  TButtonRule In(TWorkingMode mode) const;
};

// Every drawing tool button and what each mode makes of it.
std::span<const TToolButtonModes> ToolButtonModeTable();

// The results key's text: the first pipe label switch set of flow, mass flow,
// gas flow, velocity and pressure drop (the order in which the pipe labels
// choose their value), with its unit. None set: nothing (the key keeps its
// text).
std::optional<std::string> ResultsKeyText(const TConfigOptions& Options);

// The colour key's four values as shown, and its title.
struct TColourKeyValues {
  double Min = 0;
  double Max = 0;
  double AxisMin = 0;
  double AxisMax = 0;
  bool Dimensionless = false;  // total K and Reynolds number: taken as stored, no unit
  bool WholeNumbers = false;   // Reynolds number: tick labels without decimals
  std::string Title;
};
TColourKeyValues ColourKeyValues(const TNetwork& Network);

// Where the bar of the range Min..Max lies on an axis of Width units for
// AxisMin..AxisMax: its start from the axis's left end, and its width.
struct TColourKeyBar {
  int Start = 0;
  int Width = 0;
};
TColourKeyBar ColourKeyBar(const TColourKeyValues& Values, int Width);

// Tick-label decimals of the key drawn on a canvas (prints and reports).
int ColourKeyCanvasDecimals(const TColourKeyValues& Values);

// The four arrow buttons at the ends of the colour key.
enum class TColourRangeButton {
  BottomDown,  // "<" at the bottom end
  BottomUp,    // ">" at the bottom end
  TopDown,     // "<" at the top end
  TopUp,       // ">" at the top end
};

// Moves one end of the range by a twentieth of the axis, kept within the
// axis. A press that would bring one end onto or past the other leaves that
// end where it was.
void MoveColourRangeEnd(TColourRangeButton Button, TConfigOptions& Options);

}  // namespace corvane
