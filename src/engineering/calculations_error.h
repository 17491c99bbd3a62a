#pragma once

#include "engineering/errors.h"

namespace corvane {

// The error class of the engineering calculations.
CORVANE_DECLARE_ERROR_CLASS(ECalculations);

}  // namespace corvane
