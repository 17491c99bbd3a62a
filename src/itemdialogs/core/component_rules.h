#pragma once

// Rules of the component dialog's OK that need no window: a value field whose
// text reads as no number; the orifice diameter and edge the checks before a
// solve would refuse are the pipe's and orifice's shared rules.

#include <string>

#include "network/orifice_pipe_rules.h"

namespace corvane {

// Why a value field named Name cannot be read, "" when its text reads as a
// number: "Fixed Loss is empty." or "Fixed Loss is not a number." (a lone
// "." or "-" among them).
std::string UnreadableValueText(const std::string& Name, const std::string& Text);

}  // namespace corvane
