#pragma once

// The stand-alone pump file (.cvpm): the marker "cvpmwithversion", the
// writer's version text, then the pump record, written at this program's
// version.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engineering/seams.h"
#include "items/pump.h"

namespace corvane {

inline constexpr const char* kPumpFileExtension = ".cvpm";
inline constexpr const char* kPumpImportFileExtension = ".cvpump.txt";

// Shown (confirmation box with OK) when a pump file cannot be opened or read.
inline constexpr const char* kPumpFileLoadError =
    "There was an error loading the pump file.\r\rEither the specified file does not exist or it cannot be opened.\r";

// No pump file comes near this size (its pictures are held as JPEG): a
// larger file is refused before it is read.
inline constexpr std::uintmax_t kMaxPumpFileBytes = 4 * 1024 * 1024;
inline constexpr const char* kPumpFileTooLarge = "The file is larger than 4 MB, more than any pump file holds.";

// Reads the bytes of a pump file. False, with the reason in `error`, when it
// cannot be read or is larger than kMaxPumpFileBytes (then nothing of it is
// read).
bool ReadPumpFileBytes(const std::filesystem::path& TheFileName, std::vector<std::uint8_t>& bytes,
                       std::string* error = nullptr);

// The bytes of a pump file holding the pump.
std::vector<std::uint8_t> PumpFileBytes(TPump& ThePump, double FluidDensity_kgs_m3);

// Writes the pump file through a temporary file renamed over the old one.
// False, with the reason in `error`, when it cannot be written or
// LoadPumpFile would refuse it (the reason names the value); an old file is
// then left as it was.
bool SavePumpFile(TPump& ThePump, const std::filesystem::path& TheFileName, double FluidDensity_kgs_m3,
                  std::string* error = nullptr);

// kPumpFileLoadError followed by the file and, when known, the reason it was
// not loaded (the reading error's reason, or what in the record was refused).
std::string PumpFileNotLoadedMessage(const std::filesystem::path& TheFileName, const std::string& Reason);

// Reads a pump file into the pump. When the file cannot be opened, is larger
// than any pump file, is not a pump file this program reads, or is cut short
// or damaged, the pump is left cleared, the loading message naming the file
// and the reason (PumpFileNotLoadedMessage) is shown and false returned. Callers convert
// stored heads and refit afterwards, as after any load.
bool LoadPumpFile(TPump& ThePump, const std::filesystem::path& TheFileName, double FluidDensity_kgs_m3,
                  IPrompt& prompt);

}  // namespace corvane
