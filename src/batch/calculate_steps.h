#pragma once

// The steps of the Calculate command that are not checks of the network:
// the refusal of mixed fluids, the method of solution reconciled with the
// fluids, and the command's own log lines around the solve. The batch runs
// them as the command does; they take the prompt and log of their caller.

#include <string>

#include "engineering/seams.h"
#include "network/network.h"

namespace corvane {

inline constexpr const char* kMixedFluidsRefusal =
    "The system contains some fluid zones that are liquids and some that are gases.\r\r"
    "A system must have all fluid zones defined as either liquid or gas.\r\r"
    "A system cannot be solved when both liquid and gas data is present in the same system.\r";

inline constexpr const char* kNotAllGasesForCompressibleWarning =
    "The fluids in this system are not all gases.\r\rUSE NON-COMPRESSIBLE CALCULATIONS\r"
    "(Cannot use compressible gas flow equations with liquids)\r\rCalculations will be changed to use:\r\r"
    "Non-Compressible Flow Adjust Engine with\rDarcy-Weisbach Equation?\r";

inline constexpr const char* kUseCompressibleQuestion =
    "USE COMPRESSIBLE FLOW CALCULATIONS\r(Recommended)\r\rChange calculation to use:\r\r"
    "Compressible Node Adjust Engine with\rGeneral Isothermal Flow Equation?\r";

inline constexpr const char* kGasFlowLabelNotice =
    "For gas systems, flow rate on pipe drawing will show in gas flow units.\r\r"
    "Configuration Options on Labels Tab will be updated to select [Show Gas Flow Rate].";

inline constexpr const char* kLiquidFlowLabelNotice =
    "For liquid systems, flow rate on pipe drawing will show in volumetric flow rate units.\r\r"
    "Configuration Options on Labels Tab will be updated to select [Show Flow Rate].";

// True when every fluid zone in use is a liquid or every one is a gas.
bool IsSingleKindOfFluid(const TNetwork& Network);

// The method of solution, the gas tank levels, the flow labels and the
// pressure-loss unit brought in line with the fluids. A compressible method
// on liquids is changed to the accurate non-compressible one (with a
// warning). On gases solved by a non-compressible method the person is
// offered the compressible node adjustment, unless OfferCompressible is
// false (the method was chosen for this solve and stays).
void ReconcileMethodOfSolutionWithFluids(TNetwork& Network, IPrompt& Prompt, bool OfferCompressible);

// " ", "Calculation Engine:", the method, calculation, friction and (for a
// compressible method) compressibility lines, the ideal-gas note, " ", " ".
void LogCalculationEngine(const TNetwork& Network, ILogSink& Log);

// "Start Calculations", a break line, the method line and the two progress
// lines, " ".
void LogStartCalculations(const TNetwork& Network, ILogSink& Log);

// The explanation of a system that was not solved, with the advice on the
// final pressure balance tolerance when it may be too small.
void LogNetworkNotSolved(const TNetwork& Network, ILogSink& Log);

}  // namespace corvane
