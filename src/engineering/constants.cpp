/*
 * Holds the display names, default decimals, and colour and width tables that the header declares.
 * The name tables line up with the enumerations by position, so entry i belongs to the enumerator
 * of value i and the two lists must change together. A table with too many entries does not
 * compile, but one with too few does, its tail filled with null pointers, zeros or false. The
 * header must stay included here, because its extern declarations give these const arrays external
 * linkage.
 */
#include "constants.h"

namespace corvane {

// The three non-compressible methods come first, then the two compressible ones: value 2,
// EstimateDischargeNewtonOnly, pairs with the [Outflow Est] entry.
const std::array<const char*, kMethodOfSolutionCount> MethodOfSolutionNames = {
    "Non-Compressible Flow Adjust [Linear Approx]",
    "Non-Compressible Flow Adjust",
    "Non-Compressible Flow Adjust [Outflow Est]",
    "Compressible Node Adjust",
    "Compressible Flow Adjust",
};

// Five runs told apart by the text before the arrow: 6 linear, 14 out-flow, 11 flow, 7
// compressible node and 8 compressible flow entries, 46 in all. The same endings recur in several
// runs, so a misplaced entry would still read plausibly.
const std::array<const char*, kCalculationParameterCount> CalculationParameterNames = {
    "Linear Flow Adjust -> Flow Balance Stop Adjust kg/s",
    "Linear Flow Adjust -> Flow Balance Stop Ratio",
    "Linear Flow Adjust -> Warning: Fluid Zone Density Tolerance %",
    "Linear Flow Adjust -> Warning: NPSHa < NPSHr + Tolerance %",
    "Linear Flow Adjust -> Warning: High Liquid Velocity m/s",
    "Linear Flow Adjust -> Warning: High Gas Velocity m/s",
    "Out-Flow Adjust -> Min Velocity m/s",
    "Out-Flow Adjust -> Max Velocity_m/s",
    "Out-Flow Adjust -> Num Of Velocity Guesses",
    "Out-Flow Adjust -> Flow Balance kg/s",
    "Out-Flow Adjust -> Loop Head Balance Initial bar",
    "Out-Flow Adjust -> Loop Head Balance Final bar",
    "Out-Flow Adjust -> Max Iterations Initial",
    "Out-Flow Adjust -> Max Iterations Final",
    "Out-Flow Adjust -> Delta Multiper Initial",
    "Out-Flow Adjust -> Delta Multiper Final",
    "Out-Flow Adjust -> Warning: Fluid Zone Density Tolerance %",
    "Out-Flow Adjust -> Warning: NPSHa < NPSHr + Tolerance %",
    "Out-Flow Adjust -> Warning: High Liquid Velocity m/s",
    "Out-Flow Adjust -> Warning: High Gas Velocity m/s",
    "Flow Adjust -> Flow Balance kg/s",
    "Flow Adjust -> Loop Head Balance Initial bar",
    "Flow Adjust -> Loop Head Balance Final bar",
    "Flow Adjust -> Max Iterations Initial",
    "Flow Adjust -> Max Iterations Final",
    "Flow Adjust -> Delta Multiper Initial",
    "Flow Adjust -> Delta Multiper Final",
    "Flow Adjust -> Warning: Fluid Zone Density Tolerance %",
    "Flow Adjust -> Warning: NPSHa < NPSHr + Tolerance %",
    "Flow Adjust -> Warning: High Liquid Velocity m/s",
    "Flow Adjust -> Warning: High Gas Velocity m/s",
    "Compressible Node Adjust -> Flow Balance kg/s",
    "Compressible Node Adjust -> Stop Adjust Pressure bar",
    "Compressible Node Adjust -> Max Iterations Final",
    "Compressible Node Adjust -> Delta Multiper Final",
    "Compressible Node Adjust -> Node Pressure Tolerance %",
    "Compressible Node Adjust -> Max Full System Recalculations",
    "Compressible Node Adjust -> Warning: High Gas Velocity m/s",
    "Compressible Flow Adjust -> Flow Balance kg/s",
    "Compressible Flow Adjust -> Loop Head Balance Final bar",
    "Compressible Flow Adjust -> Max Iterations Final",
    "Compressible Flow Adjust -> Delta Multiper Final",
    "Compressible Flow Adjust -> Node Pressure Tolerance %",
    "Compressible Flow Adjust -> Max Full System Recalculations",
    "Compressible Flow Adjust -> Node Balance Initial Flows kg/s",
    "Compressible Flow Adjust -> Warning: High Gas Velocity m/s",
};

const std::array<const char*, kPaperSizeCount> PaperSizeNames = {"A0", "A1", "A2", "A3", "A4", "Legal", "Letter"};

const std::array<const char*, kPDFDocumentTypeCount> PDFDocumentTypeNames = {"Results Report", "Pump Sheet",
                                                                             "System Drawing"};

// Rows follow TPDFDocumentType and columns TPaperSize, so [1][4] is A4 for the pump sheet. The
// outer braces are doubled because std::array wraps a built-in array.
const std::array<std::array<bool, kPaperSizeCount>, kPDFDocumentTypeCount> PDFDocumentTypeAllowedPaperSizes = {{
    {true, true, true, true, true, true, true},
    {true, true, true, true, true, true, true},
    {true, true, true, true, true, true, true},
}};

// Five entries to a line: index 12 is the third entry of the third line, matching unt_volume_flow.
const std::array<const char*, kUnitAttributeCount> UnitAttributeNames = {
    "Length",    "Area",          "Volume",       "Diameter",       "Roughness",
    "Power",     "Efficiency",    "Weight",       "Tempertaure",    "Pressure",
    "Density",   "Viscosity",     "Volume Flow",  "Mass Flow",      "Gas Flow",
    "Velocity",  "Friction Loss", "Fitting Loss", "Component Loss", "Control Valve Loss",
    "Pump Head", "Pressure Loss", "Elevation",    "Liquid Level",   "Atmospheric Pressure",
};

// In the order of TUnitAttributeEnum: the fifth value, 6, belongs to roughness and the last to
// atmospheric pressure.
const TUnitAttributePostDecimalPlacesDisplay DefaultUnitAttributeDecimals = {
    3, 3, 4, 3, 6, 2, 2, 2, 2, 4, 6, 6, 4, 4, 2, 2, 4, 4, 4, 4, 2, 4, 2, 2, 6,
};

// Blue is the high byte, so 0x0000FF is red and 0xFFB000 a light blue. PipeStyleColor takes the
// style modulo 6, which must stay equal to the length of this table.
const std::array<TColor, 6> PipeColors = {0x000000, 0x008080, 0x0000FF, 0x00FF00, 0xFFB000, 0xC0C0C0};
// Picked by style / 6: styles 0 to 5 get width 0, 6 to 11 width 3 and 12 to 17 width 5.
const std::array<int, 3> PipeLineWidths = {0, 3, 5};
// The order differs from PipeColors: black is last here but first there.
const std::array<TColor, 6> JointColors = {0x00FF00, 0x008080, 0x0000FF, 0xFFFF00, 0xC0C0C0, 0x000000};
// The second ten follow the first ten in stronger shades: index 1 is 0xC0C0FF and index 11 is
// 0x4040FF.
const std::array<TColor, 20> FluidZoneDefaultColors = {
    0xFFFFFF, 0xC0C0FF, 0xA0A0D0, 0x6FA9FF, 0xC0E6E6, 0xC0FFC0, 0xFFFFC0, 0xFFE0C0, 0xFFC0FF, 0xFFC0C0,
    0xC9C9C9, 0x4040FF, 0x6060C0, 0x4080FF, 0x00C0C0, 0x80FF80, 0xFFFF80, 0xFFD060, 0xFF80FF, 0xFF8080,
};

}  // namespace corvane
