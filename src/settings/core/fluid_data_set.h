#pragma once

// The fluid table: every liquid and gas the user can choose for a fluid zone,
// the standard ones that ship with the program and the user's own, in one list
// of fixed capacity, with the line format of its four table files and of the
// old single fluids file.

#include <cstdint>
#include <string>
#include <vector>

#include "engineering/errors.h"
#include "engineering/fluid.h"
#include "engineering/text_file.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(EFluidDataSetClass);

struct TFluidDataRec {
  TFluid Fluid;
  // The entry belongs to the user's files rather than to the standard files.
  bool Is_UserFluidData = false;
};

// The kinds of entry, one table file each.
enum class TFluidTableKind : std::uint8_t { StandardLiquids, UserLiquids, StandardGases, UserGases };
// The kind's "Code -03…: Could not save … file." text.
const char* FluidTableNotSavedText(TFluidTableKind kind);

// One data line: name, formula, kelvin, bar g, kg/m³, cP (3 decimals each),
// a gas's specific heat ratio or a liquid's vapour pressure in kPa a (6
// decimals), then "1" for a gas or "0" for a liquid; numbers in the locale's
// decimal mark. A number those decimals do not carry whole is written with
// every digit it holds (the fewest that read back as it), so the line reads
// back as the fluid to the bit.
// Raises EFluidDataSetClass when the line would not read back as this fluid
// (FluidTableLineProblem).
std::string FluidToString(const TFluid& TheFluid);
// A name or formula that a data line carries as it stands: no line break, no
// field separator "~|~", and no end that would run into the separator behind
// it ("~|").
bool FitsFluidTableField(const std::string& text);
// Why a data line cannot carry the fluid, as a phrase about it ("its density
// is not a number"); empty when it can. A line carries what an entry of the
// fluid dialog could hold, in the decimals it writes: a temperature above
// absolute zero, a gauge pressure above a perfect vacuum, a density and a
// viscosity above zero, no negative vapour pressure or ratio of specific
// heats (zero: not known), none with more digits or decimals than an entry
// takes; a name and formula that fit their fields (FitsFluidTableField).
// Such a line read is a damaged line, and such an entry is never written.
std::string FluidTableLineProblem(const TFluid& TheFluid);
// Why the checks before a solve would refuse the fluid in a fluid zone: their
// first refusal of it, starting "The fluid " (a density or temperature shown
// in the dialog's metric or imperial unit); empty when they take it.
std::string FluidZoneRefusal(const TFluid& TheFluid, bool Metric);
// "The entry " + name + " at " + kelvin + " K and " + pressure + " bar g".
std::string FluidTableEntryText(const TFluid& TheFluid);
// Reads a data line into the fluid; fields the line does not carry keep what
// the fluid held. Raises EFluidDataSetClass, the fluid unchanged, when the
// line cannot be read: a field missing or not a number, a name or formula
// longer than the fluid's record holds, a last field other than exactly "0"
// or "1", or a value the line cannot carry (FluidTableLineProblem).
void SetFluidFromString(const std::string& line, TFluid& TheFluid);
// Reads a line of the old single fluids file (nine fields, the last
// character the user flag) into the fluid. Raises EFluidDataSetClass.
void SetFluidFromV639String(const std::string& line, TFluid& TheFluid);

// What reading the data lines of one file came to.
struct TFluidLoadOutcome {
  bool Ok = true;
  // The failure's text: the file's "too large" text or the damaged line's.
  std::string Message;
  // The first line of the file (1 is the header line) that was not read: a
  // damaged line, or the first that did not fit into the table.
  int DamagedLine = 0;
};

class TFluidDataSet {
 public:
  explicit TFluidDataSet(int FluidDataSetSize);

  int pFluidCount() const { return FluidCount; }
  int pMaxFluidCount() const { return MaxFluidCount; }

  // Every slot back to the water defaults, not user; count 0.
  void ClearFluidDataArray();
  // One slot back to the water defaults, not user; the count is unchanged.
  void ClearFluidDataRec(int TheFluidDataId);
  // A deep copy of the record into the slot; the count is unchanged.
  void CopyFluidDataRec(int TheFluidDataId, const TFluidDataRec& The_FluidDataRec);
  void ReplaceFluidDataRec(int TheFluidDataId, const TFluidDataRec& The_FluidDataRec);
  // The slot's own record (ids 1 to the capacity).
  const TFluidDataRec& GetFluidDataRec(int TheFluidDataId) const;
  // Appends a deep copy and returns its id, the new count. Raises
  // EFluidDataSetClass when the table is full.
  int AddFluidDataRec(const TFluidDataRec& The_FluidDataRec);
  // Removes the entry, moving every later slot of the capacity down one.
  // Raises EFluidDataSetClass for an id outside 1 to the capacity.
  void RemoveFluidDataRec(int TheFluidDataId);
  // The last entry of that name (exact, case-sensitive), -1 when none.
  int FindEntryNameId(const std::string& s) const;
  // The last entry of that name, temperature and pressure (exact), -1 when none.
  int FindEntryNameIDAndTemperaturePressure(const std::string& s, double temperature_deg_K,
                                            double pressure_bar_g) const;
  // Ascending: liquids before gases, each by name, temperature, pressure.
  void SortFluidDataSet(bool AscDec);

  // The data lines of the entries of one kind, in table order. Raises
  // EFluidDataSetClass, nothing written, when an entry cannot be carried by a
  // line: the kind's "Could not save" text, two carriage returns and
  // FluidTableEntryText + " cannot be written: " + FluidTableLineProblem +
  // ".".
  void SaveToText(TTextFileWriter& TheFile, TFluidTableKind kind) const;
  // Appends the data lines of a file of one kind (the reader stands after
  // the header line). A file that overflows the table stops with its "too
  // large" text and the count keeps its value from before the file. A line
  // that does not read, or holds a fluid of the other kind (a gas in a
  // liquids file), is left out and the others are appended; the outcome
  // then names the first such line, "Code -01: Error on line number " and
  // its number in the file.
  TFluidLoadOutcome LoadFromText(TTextFileReader& TheFile, TFluidTableKind kind);
  // Appends the lines of the old single fluids file; a damaged line stops
  // it as an overflow does (the count keeps its value from before the file).
  TFluidLoadOutcome LoadFromText_V639FluidsDataSet(TTextFileReader& TheFile);

 private:
  TFluidDataRec& Slot(int id) { return FluidDataArray[static_cast<std::size_t>(id)]; }
  const TFluidDataRec& Slot(int id) const { return FluidDataArray[static_cast<std::size_t>(id)]; }
  template <typename ReadLine>
  TFluidLoadOutcome LoadLines(TTextFileReader& TheFile, const char* tooLarge, bool leaveOutDamaged, ReadLine readLine);

  std::vector<TFluidDataRec> FluidDataArray;
  int FluidCount = 0;
  int MaxFluidCount = 0;
  std::vector<TFluidDataRec> TempSortFluidDataArray;
};

}  // namespace corvane
