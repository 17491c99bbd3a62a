#pragma once

// Rules of the component dialog's OK that need no window: a value field whose
// text reads as no number, and an orifice diameter the checks before a solve
// would refuse.

#include <string>

#include "items/orifice.h"

namespace corvane {

// Why a value field named Name cannot be read, "" when its text reads as a
// number: "Fixed Loss is empty." or "Fixed Loss is not a number." (a lone
// "." or "-" among them).
std::string UnreadableValueText(const std::string& Name, const std::string& Text);

// Why an orifice of its diameter cannot be stored on a pipe of that inside
// diameter, "" when it can: a diameter above zero but below the smallest the
// checks before a solve take, or one greater than the pipe's (compared as the
// validation compares them). An auto-sized orifice has no diameter of its
// own, and a pipe bore that is no size of its own is refused with the pipe.
// The limits are shown in the orifice's display unit with the entry's four
// decimals, each the nearest value the entry takes inside the limit.
std::string OrificeBoreRefusal(const TOrifice& Orifice, double PipeBore_m);

}  // namespace corvane
