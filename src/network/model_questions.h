#pragma once

// The questions the model asks a person (boxes with a choice of buttons),
// each text or the fixed part by which it is recognised. The model builds its
// boxes from these, and the batch command's answering rule recognises them by
// the same texts, so a reworded question cannot silently get another answer.

namespace corvane {

// A solution was found with negative flows (the end of the list of pipes).
inline constexpr const char* kReverseNegativeFlowsQuestion =
    "Do you wish to reverse the pipes and accept this solution?";

// Compressible node adjustment: a solution that misses the flow-balance
// tolerance (custom buttons, with this caption).
inline constexpr const char* kAcceptSolutionCaption = "Confirm acceptance of solution";
inline constexpr const char* kAcceptSolutionQuestion = "Do you wish to accept this solution?";
inline constexpr const char* kAcceptSolutionYesCaption = "Yes, accept this solution";
inline constexpr const char* kAcceptSolutionNoCaption = "No, continue to refine solution";

// Compressible flow adjustment: the Newton iteration can get no closer.
inline constexpr const char* kCannotConvergeFurther = "Cannot converge further.";
inline constexpr const char* kRelaxLoopBalanceQuestion = "Option: Allow relaxation of Loop Balance.";
// The same where the loops balance and the flows do not.
inline constexpr const char* kRelaxFlowBalanceQuestion = "Option: Allow relaxation of Flow Balance.";

// A pipe shorter than the fall or rise between its nodes (Yes/No/Cancel).
inline constexpr const char* kPipeLengthQuestion =
    "Automatically update pipe length to difference in start and end elevation?";
inline constexpr const char* kPipeLengthCancelNote = "(choose 'Cancel' to stop further checks of pipe length)";

// Pump and compressor curves that do not turn down.
inline constexpr const char* kPumpCurveTurnDownQuestion =
    "Where possible, do you want to automatically update the final flow value for each ";
inline constexpr const char* kContinueToSolveQuestion = "Do you want to continue, to try and solve the system?\r\r";

// The size reconciliation of the Calculate command.
inline constexpr const char* kPipeSizesInconsistentQuestion =
    "The Outer Diameter and Wall Thickness of some pipes is not consistent with the Internal Diameter.\r\r"
    "Update the Outer Diameters, Wall Thicknesses & Nominal Sizes to make the pipe data consistent?\r(Recommended)";
inline constexpr const char* kFittingSizesQuestion =
    "The network has fittings with nominal sizes that do not match the pipe's nominal size.\r\r"
    "Do you wish to automatically update the fitting sizes?\r";

// Gases solved by a non-compressible method.
inline constexpr const char* kUseCompressibleQuestion =
    "USE COMPRESSIBLE FLOW CALCULATIONS\r(Recommended)\r\rChange calculation to use:\r\r"
    "Compressible Node Adjust Engine with\rGeneral Isothermal Flow Equation?\r";

// Opening a closed pipe next to a pipe with a control valve.
inline constexpr const char* kOpenPipeAdjacentControlValveQuestion =
    "The pipe being opened has a control valve on it.\r\rAn adjacent pipe also contains a control valve.\r\r"
    "Control valves on adjacent pipes are not permitted.\r\rRemove the control valve and open the pipe?";

// Every question above, for the tests that ask each one.
inline constexpr const char* kModelQuestions[] = {
    kReverseNegativeFlowsQuestion,
    kAcceptSolutionQuestion,
    kRelaxLoopBalanceQuestion,
    kRelaxFlowBalanceQuestion,
    kPipeLengthQuestion,
    kPumpCurveTurnDownQuestion,
    kContinueToSolveQuestion,
    kPipeSizesInconsistentQuestion,
    kFittingSizesQuestion,
    kUseCompressibleQuestion,
    kOpenPipeAdjacentControlValveQuestion,
};

}  // namespace corvane
