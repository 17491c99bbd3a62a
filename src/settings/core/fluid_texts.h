/*
 * Keeps the wording of the fluid table messages, the table file names and the header version in
 * one place. The constants are inline, so many source files can include them and still share one
 * definition. Loading, saving and importing build their paths from the same names, so a name
 * changed here changes for all of them together.
 */
#pragma once

// The messages of the fluid table, its files and the fluid dialogs.

namespace corvane {

inline constexpr const char* kSetFluidFromStringFailed =
    "TFluidDataSetClass.SetFluidFromString Failed: String format may not be correct";
inline constexpr const char* kSetFluidFromV639StringFailed =
    "TFluidDataSetClass.SetFluidFromV639String Failed: String format may not be correct";
// The text ends in a space so that a line number can follow it directly.
inline constexpr const char* kFluidLineError = "Code -01: Error on line number ";
inline constexpr const char* kStandardLiquidsTooLarge =
    "Code -02: File too large - Read past max number of Fluid entries.";
inline constexpr const char* kUserLiquidsTooLarge = "Code -02a: File too large - Read past max number of Fluids.";
inline constexpr const char* kStandardGasesTooLarge =
    "Code -02b: File too large - Read past max number of Fluid entries.";
inline constexpr const char* kUserGasesTooLarge = "Code -02c: File too large - Read past max number of Fluids.";
// The wording equals kStandardLiquidsTooLarge, so only the File of the TFluidFileResult tells the
// two cases apart.
inline constexpr const char* kOldFluidsTooLarge = "Code -02: File too large - Read past max number of Fluid entries.";
inline constexpr const char* kStandardLiquidsNotSaved = "Code -03: Could not save Standard Liquids file.";
inline constexpr const char* kUserLiquidsNotSaved = "Code -03a: Could not save User Liquids file.";
inline constexpr const char* kStandardGasesNotSaved = "Code -03b: Could not save Standard Gases file.";
inline constexpr const char* kUserGasesNotSaved = "Code -03c: Could not save User Gases file.";
inline constexpr const char* kRemoveFluidDataFailed =
    "TFluidDataSet.RemoveFluidData Failed: Specified Id may not be valid";
inline constexpr const char* kAddFluidDataFailed =
    "TFluidDataSet.AddFluidData Failed: May have reached Max number of Fluids allowed";

// The table files in the FluidTables folder.
// A table file of no bytes: it lost even its header line, and every entry.
inline constexpr const char* kEmptyFluidTableFile =
    "The fluid table file is empty (0 bytes): it holds no header line and no fluids.";
// The extension of each name selects the reader in LoadFluidDataSetFromText, which compares
// against its own literals. A new extension here must be added there too.
inline constexpr const char* kStandardLiquidsFileName = "cvw_Liquids.cvli";
inline constexpr const char* kUserLiquidsFileName = "cvw_Liquids.cvliu";
inline constexpr const char* kStandardGasesFileName = "cvw_Gases.cvga";
inline constexpr const char* kUserGasesFileName = "cvw_Gases.cvgau";
inline constexpr const char* kOldFluidsFileName = "cvw_Fluids.cvflu";
// The import looks only for kOldFluidsFileName, so a file under this name is not offered again.
inline constexpr const char* kOldFluidsRenamedFileName = "cvw_Fluids_OLD.cvfluOLD";
// Saving writes this as the first header field; loading does not compare it with anything.
inline constexpr const char* kFluidTablesVersion = "1.03";
inline constexpr const char* kGasPropertyTableExtension = ".cvngp";

}  // namespace corvane
