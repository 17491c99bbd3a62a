#pragma once

// What field_sweep checks beyond the batch command's report, in the process
// that runs the case: that a state the program accepted can be saved and read
// back; what a solved network shows that cannot be; how the defaults file and
// a report options file come through their readers.

#include <filesystem>
#include <memory>
#include <string>

#include "field_sweep_outcome.h"
#include "network/network.h"

namespace corvane::sweep {

// A save and read back that went wrong: SaveRefused, SavedFileRefused or
// SavedFileChanged with what happened.
struct TSaveFinding {
  bool Fault = false;
  TOutcome Outcome = TOutcome::SavedFileRefused;
  std::string Detail;
};

// Saves the network to File as File Save does, reads the file back as File
// Open does, and saves what was read once more: the second save must give
// the bytes of the first. `When` says which state was saved ("after the
// load"). ReadBack, when given, receives the network read back.
TSaveFinding SaveAndReadBack(TNetwork& Network, const std::filesystem::path& File, const std::string& When,
                             std::unique_ptr<TNetwork>* ReadBack = nullptr);

// What a solved network says that cannot be, empty when nothing: a joint's
// demand or supply in a part of the system that no open pipe joins to a tank
// or an end pressure; a fluid zone in use whose centistokes shown are not its
// centipoise over its density.
std::string SolvedNonsense(const TNetwork& Network);

// A liquid system whose open pipes are all of fluid zone 1.
bool IndependentCheckApplies(const TNetwork& Network);

// The independent check of a solved liquid system of one fluid zone
// (continuity at every joint, the energy balance around every loop and
// between references, every control valve at its setting), made on a copy
// of it read back from its saved file and prepared as the checks before a
// solve prepare it, against the solve's own tolerances; empty when it holds.
// Flow_kgs: the solve's flow accuracy.
std::string IndependentCheckFailure(TNetwork& Copy, double Flow_kgs);

// Whether some node joins open pipes of two fluid zones.
bool FluidZonesMeet(const TNetwork& Network);

// A defaults case: the file read at start-up into a new network, as the main
// window reads it.
struct TDefaultsCaseResult {
  // The reader's own outcome: UnexpectedError, ReadRefusedNamed (it said
  // which field), ReadRefusedNamingNothing (the bare message),
  // DefaultsTakenSilently (nothing said where the system reader refuses the
  // same field), or SolvedSane when none of those (the new system's solve
  // tells the rest).
  TOutcome Outcome = TOutcome::SolvedSane;
  std::string Detail;
  TSaveFinding Save;
  // A new system was drawn with the defaults, saved to NewSystemFile and read
  // back: the batch command solves it.
  bool NewSystemSaved = false;
};

// Reads DefaultsFile as the program reads it at start-up; TwinFile, when not
// empty, holds a system file with the same edit in the same field of its
// configuration, which the system reader reads to compare. The defaults
// read are written again to Scratch and read back, and a new system drawn
// with them (a tank, a joint drawing 1 l/s and an end pressure, joined by
// two pipes drawn with the default pipe) is saved to NewSystemFile and read
// back.
TDefaultsCaseResult RunDefaultsCase(const std::filesystem::path& DefaultsFile, const std::filesystem::path& TwinFile,
                                    const std::filesystem::path& Scratch, const std::filesystem::path& NewSystemFile);

// A new system drawn with the defaults Network holds, as above.
void DrawNewSystem(TNetwork& Network);

// A report options case: the file read for a liquid (or all-gas) system as
// the PDF options window reads it, saved again to Scratch and read back.
TCaseResult RunReportOptionsCase(const std::filesystem::path& File, bool AllGas, const std::filesystem::path& Scratch);

}  // namespace corvane::sweep
