#pragma once

// The words and number forms the refusals of values before a solve share:
// the pipe they name, a value shown in its unit, a plain number written out
// while a person can read it, and a limit with its unit.

#include <functional>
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

// Whether a check takes a value (in the unit it is written in).
using TValueTaken = std::function<bool(double)>;
// A refused value that its refusal sets against `limit`, written as
// ValueText writes it, with as many more decimals than `decimals` as it
// takes for the text not to read back as a value the check takes, nor as the
// limit unless the value is the limit: a smallest pipeline efficiency of
// 0.001 refuses 0.0009 as "0.0009", never as "0.001". A value that no
// decimals tell apart is "just below" or "just above" the limit's text.
std::string RefusedValueText(double value, int decimals, double limit, const TValueTaken& taken);
// The same for a number already in the unit it is shown in, written as
// FormatValue writes it where it is not a number or not written out.
std::string RefusedNumberText(double value, int decimals, double limit, const TValueTaken& taken);
// The same for a value held in `source` and shown in `unit` with its name, as
// Shown shows it (four decimals or more); `limit` and `taken` in `source`.
std::string RefusedShown(TUnit source, TUnit unit, double value, double limit, const TValueTaken& taken);
// "point 3".
std::string PointText(int point);
// A limit in its unit, with the decimals that show it.
std::string LimitText(double value, int decimals, TUnit unit);

}  // namespace corvane::value_checks
