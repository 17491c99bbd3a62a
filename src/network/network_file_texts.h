#pragma once

// What loading and saving a system file or the defaults file tells the user.

namespace corvane {

inline constexpr const char* kSystemFileExtension = ".cvn";

// How the texts of a refused file name the configuration options and their
// default pipe ("Configuration options, default pipe, Main: ...").
inline constexpr const char* kConfigurationOptionsPlace = "Configuration options";
inline constexpr const char* kDefaultPipePlace = "default pipe";

// Any system file that cannot be read: a version text that is no number, a
// file cut short or damaged.
inline constexpr const char* kSystemFileFormatError =
    "The file does not have the correct format and cannot be loaded.\r";

// A fault of the program, not of the file, ended a load; the error's text
// and a carriage return follow.
inline constexpr const char* kSystemFileUnexpectedError =
    "The file could not be loaded because of an unexpected error:\r\r";

// A system of program release 4.10 or 4.11 that holds a pressure-loss component.
inline constexpr const char* kComponentDataOfReleaseWarningStart =
    "The system being loaded was saved with a previous version of Corvane: Version ";
inline constexpr const char* kComponentDataOfReleaseWarningMiddle = "\r\rDue to a specific issue with program release ";
inline constexpr const char* kComponentDataOfReleaseWarningEnd =
    ", pressure loss component data could have been saved incorrectly.\r\r"
    "Pressure loss component data means the data associated with a Fixed Loss Component or Curve Loss Component "
    "on a pipe.\r\r"
    "Most systems will be unaffected by this issue however as a precaution we recommend that you should\r"
    "REVIEW ANY PRESSURE LOSS COMPONENTS IN YOUR SYSTEM TO ENSURE THE DATA IS VALID. \r";

// A system with nodes outside the drawing area.
inline constexpr const char* kNodesOffTheGridWarning =
    "The system has nodes that have been moved off the visible grid.\r\r"
    "In previous versions of the software, the selection tool did not stop the user if they attempted to move "
    "items off the grid.\r\r"
    "Any pipes or nodes that are not within the visible grid area will be removed. \r";
// After it, a paragraph of each naming what is removed.
inline constexpr const char* kNodesRemoved = "Nodes removed: ";
inline constexpr const char* kPipesRemoved = "Pipes removed: ";

// A system of 6.39 or older: where fittings, pumps and components now sit.
inline constexpr const char* kOldSystemVersionNoticeStart =
    "The system being loaded was saved with an old version of the software (version ";
inline constexpr const char* kOldSystemVersionNoticeMiddle = ")\r\rNote: The current version (";
inline constexpr const char* kOldSystemVersionNoticeEnd =
    ") requires the following:\r\r"
    "  1. Fittings are specified at the start or end of a pipe\r"
    "  2. Pumps are specified at the start of a pipe\r"
    "  3. Components are specified at the end of a pipe (for gas systems)\r\r"
    "The software will automatically update the position of these items.\r\r"
    "In most cases any updates will not affect the calculations, however updating a Pump's position may change "
    "the NPSH available calculation since previously a component may have been positioned on the same pipe but in "
    "front of the pump. \r\r"
    "After loading, please check that the 'arrangement' of the model meets your requirements.\r\r";

// After the lines naming each zone of a system whose fluid is marked as a
// gas but is heavier than any gas: what that means until it is mended.
inline constexpr const char* kLiquidMarkedAsGasAdvice =
    "The demands of such a zone are shown as gas flows, and Calculate refuses the system until its fluid is made a "
    "liquid or its density is amended.";

// The defaults file of a newer program, and one that cannot be read.
inline constexpr const char* kNewerDefaultsFileStart =
    "A default config options file exists that has been produced by Corvane version ";
inline constexpr const char* kNewerDefaultsFileMiddle = "\r\rThis version of Corvane is ";
inline constexpr const char* kNewerDefaultsFileEnd =
    " and cannot load the default config options file.\r\r"
    "The config options will be set to the standard set of defaults.";
inline constexpr const char* kDefaultsFileReadError =
    "An error occured reading the default Config Options.\r\r"
    "Please review the Config Options values and the Save as the Defaults.\r \r";
// After kDefaultsFileReadError, the file and the reason it could not be read
// (a named pipe, a folder, no permission): what the options then are.
inline constexpr const char* kDefaultsFileNotReadEnd =
    "The config options will be set to the standard set of defaults.";
// The line of a record of the defaults file damaged where no value is
// named, after the record's place.
inline constexpr const char* kDefaultsRecordDamaged = "the record is damaged and cannot be read.";
// After the lines naming the values refused, what a damaged defaults file
// leaves: of sections whose reading broke off, and of a damaged default pipe.
inline constexpr const char* kDefaultsSectionsKeptStandard =
    "The options not taken from the file keep their standard values, and the default pipe is the standard one.";
inline constexpr const char* kDefaultsPipeKeptStandard = "The default pipe is the standard one.";
// Of options whose values were refused, the rest being read; and of those
// together with a damaged default pipe.
inline constexpr const char* kDefaultsOptionsKeptStandard = "The options named keep their standard values.";
inline constexpr const char* kDefaultsOptionsAndPipeKeptStandard =
    "The options named keep their standard values, and the default pipe is the standard one.";

}  // namespace corvane
