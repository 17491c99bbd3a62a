#pragma once

// The words and number forms the refusals of values before a solve share:
// the pipe they name, a value shown in its unit, a plain number written out
// while a person can read it, and a limit with its unit.

#include <string>

#include "engineering/units.h"
#include "network/network.h"

namespace corvane::value_checks {

// Paragraph break inside a message.
inline constexpr const char* kPara = "\r\r";
inline constexpr const char* kNotAllowed = ", which is not allowed.";
inline constexpr const char* kNotANumber = " that is not a number";

// The largest magnitude a refusal writes out in digits; beyond it the
// refusal says which side of it the value lies.
inline constexpr double kLargestValueWrittenOut = 1e9;

std::string IdText(int id);
// The start of every refusal of a pipe and what it carries: "Pipe 4, Name, ".
std::string PipeNamed(const TNetwork& network, int pipeId);
// A value held in `source` shown in `unit` with its name, for a refusal; a
// value that is not a number shows as such.
std::string Shown(TUnit source, TUnit unit, double value);
// A plain number for a refusal, written out while a person can read it.
std::string ValueText(double value, int decimals);
// "point 3".
std::string PointText(int point);
// A limit in its unit, with the decimals that show it.
std::string LimitText(double value, int decimals, TUnit unit);

}  // namespace corvane::value_checks
