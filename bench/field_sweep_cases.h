#pragma once

// The files field_sweep edits and the cases it makes of them, shared by the
// run and the report.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "field_sweep_map.h"
#include "field_sweep_outcome.h"

namespace corvane::sweep {

// What a file is and how its cases are run.
enum class TDocumentKind {
  Example,        // a shipped example system: solved by the batch command
  Built,          // a system built for the relation edits: solved likewise
  Defaults,       // the defaults file: read at start-up, a new system drawn with it solved
  ReportOptions,  // a report options file: read, saved and read back
};

struct TDocument {
  TDocumentKind Kind = TDocumentKind::Example;
  std::string Name;                   // the file name, which --case takes
  std::filesystem::path File;         // an example's shipped file
  std::vector<std::uint8_t> Shipped;  // an example's shipped bytes
  std::string Description;            // a built variant: what was changed from its base
  bool Gas = false;                   // a gas system; report options: saved for an all-gas system
  TFileMap Map;
  // The defaults file: the system file of a new system drawn with the
  // defaults as they are, and for each field of the defaults file the same
  // field in it (-1 for none).
  TFileMap Twin;
  std::vector<int> TwinField;
  // The document whose baseline the cases compare with: its own, or its
  // base's for a built variant.
  int BaselineOf = -1;
  // What the baseline solve showed: the results tables and the log.
  TTableCells BaselineCells;
  std::vector<std::string> BaselineLog;
  // The independent check of the solution holds for the baseline, so it is
  // made for the cases; else why not.
  bool IndependentCheck = false;
  std::string IndependentCheckNote;
};

struct TEdit {
  int Field = 0;
  std::string Value;
};

// A relation, or every record of a kind at once: what the report calls it
// and the item a refusal or a failure must name.
struct TRelation {
  std::string Name;
  TCause Cause;
};

struct TCase {
  int Document = 0;
  std::vector<TEdit> Edits;  // none: the document as saved
  bool Baseline = false;     // the document as saved (or shipped), whose solve the others compare with
  bool Shipped = false;      // an example's shipped bytes, where they differ from its saved ones
  int Relation = -1;         // index into TSweep::Relations; -1: an edit of one field, or a baseline
};

struct TSweepOptions {
  std::filesystem::path DataFolder;
  std::vector<std::string> Examples;
  std::vector<std::string> Kinds;
  std::set<std::string> Parts;  // fields, defaults, report-options, relations
  bool Quick = false;
  int Stride = 1;
  int Jobs = 2;
  int TimeoutSeconds = 30;
  int ShardSize = 200;
  long MemoryLimitMb = 4096;
  std::filesystem::path Report;
  std::filesystem::path Work;
  std::set<TOutcome> FailOn;
  bool ListFields = false;
  bool ListFindings = false;
  bool Help = false;
  std::string Case;
  std::filesystem::path Keep;
};

struct TSweep {
  TSweepOptions Options;
  std::vector<TDocument> Documents;
  std::vector<TRelation> Relations;
  std::vector<TCase> Cases;
  std::vector<TCaseResult> Results;  // by case id
  std::vector<bool> Done;
  std::filesystem::path WorkFolder;
  int ShardsMade = 0;
};

// The bytes of a value of the field's kind; false for a value that is not one.
bool EncodeValue(TFieldKind kind, const std::string& value, std::vector<std::uint8_t>& bytes);
// The file of a case.
std::vector<std::uint8_t> CaseBytes(const TDocument& document, const TCase& c);
// "file, record field = value; record field = value (relation)".
std::string CaseName(const TSweep& sweep, const TCase& c);
// The command line that runs the case again.
std::string ReproductionLine(const TSweep& sweep, const TCase& c);
// The record kind the report counts the case under.
std::string CaseKind(const TSweep& sweep, const TCase& c);
// The field names of the case, indices as [n], for grouping.
std::string CaseFieldGroup(const TSweep& sweep, const TCase& c);
// The values of the case, for grouping.
std::string CaseValues(const TCase& c);

void WriteReport(const TSweep& sweep, std::ostream& out, double seconds);
// One line per finding of an outcome that is a fault: the case, the outcome
// and what it showed.
void WriteFindings(const TSweep& sweep, std::ostream& out);

}  // namespace corvane::sweep
