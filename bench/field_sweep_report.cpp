// The Markdown report of a field sweep, and the list of its findings.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "field_sweep_cases.h"

namespace corvane::sweep {
namespace {

namespace fs = std::filesystem;

// More records than this that take the same fields and values are named as
// a range.
constexpr std::size_t kRecordsNamedOneByOne = 3;
// Cases listed under a group of cases of several edits each.
constexpr std::size_t kCasesListedInAGroup = 4;

// A bar inside a cell would end it and shift the rest of its row, so text bound for the Markdown
// tables passes through here first: "a|b" becomes "a\|b". No other character is changed.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '|') {
      out += "\\|";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The cut counts bytes, and the mark comes on top of the limit: with a limit of 160, a text of 170
// bytes comes back as 164, while one of exactly 160 is returned whole.
std::string Shortened(const std::string& text, std::size_t most) {
  return text.size() <= most ? text : text.substr(0, most) + " ...";
}

// Field names with their indices as n, so that the points of a curve, the
// entries of a table and the cells of an array group together.
std::string FieldGroup(const std::string& field) {
  // Static, so the pattern is compiled on the first call and shared by the later ones. It takes
  // "[3]" and a pair such as "(2, 5)", with its comma and one space, and turns both into "[n]"; a
  // single number in round brackets stays as it is.
  static const std::regex index(R"(\[[0-9]+\]|\([0-9]+, [0-9]+\))");
  return std::regex_replace(field, index, "[n]");
}

// The case's document index is not checked against the list, so it must be valid. The reference
// points into the sweep and lasts as long as its Documents are left alone.
const TDocument& DocumentOf(const TSweep& sweep, const TCase& c) {
  return sweep.Documents[static_cast<std::size_t>(c.Document)];
}

// An edit holds an index into the map of its own document, so the document passed here must be the
// one the edit's case belongs to; with another one the same index means a different field.
const TFileField& FieldOf(const TDocument& document, const TEdit& edit) {
  return document.Map.Fields[static_cast<std::size_t>(edit.Field)];
}

// The edits by record: "Pipe 4 orifice D0_m = 1e-07; Pipe 4 InnerDiameter_m
// = 0.03"; many records given the same fields and values as one range.
std::string EditsText(const TDocument& document, const std::vector<TEdit>& edits) {
  // Pairs of a record and its joined assignments, in the order of the edits. An edit is merged
  // with the last pair only, so edits of records A, A, B give two entries, but A, B, A give three.
  std::vector<std::pair<std::string, std::string>> records;
  for (const TEdit& edit : edits) {
    const TFileField& field = FieldOf(document, edit);
    const std::string assignment = field.Field + " = " + edit.Value;
    if (records.empty() || records.back().first != field.Record) {
      records.emplace_back(field.Record, assignment);
    } else {
      records.back().second += ", " + assignment;
    }
  }
  // A range is written from four entries up, and only if their assignments match as text. Four
  // pipes that each get "Closed = 1" become "4 records (Pipe 1 to Pipe 4) Closed = 1"; if one of
  // them differs, all four are written out. The ends of the range are the first and last in edit
  // order, not by number.
  const bool alike = records.size() > kRecordsNamedOneByOne &&
                     std::all_of(records.begin(), records.end(),
                                 [&records](const auto& record) { return record.second == records.front().second; });
  if (alike) {
    return std::to_string(records.size()) + " records (" + records.front().first + " to " + records.back().first +
           ") " + records.front().second;
  }
  std::string text;
  for (const auto& [record, assignments] : records) text += (text.empty() ? "" : "; ") + record + " " + assignments;
  return text;
}

// What kind of value a single edit put in: the fault groups tell them apart.
std::string ValueClass(const TFileField& field, const std::string& value) {
  // Values are compared as text, not as numbers, so the spellings here must be those the edits are
  // made with: "1e308" is found, while "1e+308" would fall through to "a real" and land in another
  // fault group.
  if (field.Kind == TFieldKind::Real) {
    if (value == "nan" || value == "inf" || value == "-inf") return "a value that is not a number";
    if (value == "1e308" || value == "-1e308") return "a real beyond any entry";
    if (value == "1e-300" || value == "5e-324") return "a tiny or subnormal real";
    if (value == "0") return "a real of zero";
    if (value == "-1") return "a negative real";
    return "a real";
  }
  if (field.Kind == TFieldKind::Enum) return "a code";
  if (field.Kind == TFieldKind::TextLength) return "a text length";
  if (field.Kind == TFieldKind::Boolean) return "a boolean byte";
  // Reached by the kinds not handled above, so an extreme is named as such for whole numbers but
  // not for codes, text lengths or booleans.
  if (value == "2147483647" || value == "-2147483648") return "an integer's extreme";
  return "an integer";
}

// What went wrong, in words: the relation, or the kind of value edited.
std::string FaultDescription(const TSweep& sweep, const TCase& c) {
  if (c.Baseline) return "the file as it is";
  // Baselines and relations must return before the last line, which takes the first edit: a case
  // that is neither needs at least one edit. A relation is an index into the sweep's list, and a
  // negative one means the case has none.
  if (c.Relation >= 0) return sweep.Relations[static_cast<std::size_t>(c.Relation)].Name;
  const TDocument& document = DocumentOf(sweep, c);
  return ValueClass(FieldOf(document, c.Edits.front()), c.Edits.front().Value);
}

// A list of values, consecutive codes as ranges.
std::string ValueList(const std::vector<std::string>& values) {
  // The values keep the order they come in and are not sorted, so a range is found only where
  // neighbours in the list follow one another: 0, 1, 2, 3, 255 gives "0-3, 255".
  std::vector<std::string> parts;
  std::size_t i = 0;
  // Accepts a text only when strtol reads it to its end, which keeps reals out of the ranges: for
  // "1e308" it stops at the "e", and an empty text has nothing to read.
  const auto code = [](const std::string& v, long& out) {
    char* end = nullptr;
    out = std::strtol(v.c_str(), &end, 10);
    return end != v.c_str() && *end == '\0';
  };
  while (i < values.size()) {
    long first = 0;
    if (code(values[i], first)) {
      std::size_t j = i;
      long last = first;
      long next = 0;
      // The order of the tests matters: the bound is checked before the next value is touched, and
      // the call of code fills next before it is compared with last.
      while (j + 1 < values.size() && code(values[j + 1], next) && next == last + 1) {
        ++j;
        last = next;
      }
      // A range needs three values or more. With 4, 5, 9 the run ends at 5, one step after its
      // start, so 4 and 5 are written singly; with 4, 5, 6 the loop writes "4-6" and moves past
      // all three.
      if (j >= i + 2) {
        parts.push_back(std::to_string(first) + "-" + std::to_string(last));
        i = j + 1;
        continue;
      }
    }
    parts.push_back(values[i]);
    ++i;
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// There is no default branch, so compilers that check switches over enums can point out a kind
// added without a name here; the "?" covers a value outside the enumerators.
std::string DocumentKindName(TDocumentKind kind) {
  switch (kind) {
    case TDocumentKind::Example:
      return "example system";
    case TDocumentKind::Built:
      return "built system";
    case TDocumentKind::Defaults:
      return "defaults file";
    case TDocumentKind::ReportOptions:
      return "report options file";
  }
  return "?";
}

// One finding of a case: its main outcome, or what its save gave.
struct TFinding {
  // Index into both the sweep's Cases and its Results, which run in parallel.
  int Case = 0;
  TOutcome Outcome{};
  std::string Detail;
};

// A case can give no finding, one or two, as its main outcome and its save are judged apart: a
// case solved sanely whose saved file was refused appears once, under the save's outcome. Results
// must hold an entry for each case. The findings come out in case order, which the report relies
// on for the first case of a group.
std::vector<TFinding> FindingsOf(const TSweep& sweep) {
  std::vector<TFinding> findings;
  for (std::size_t id = 0; id < sweep.Cases.size(); ++id) {
    const TCaseResult& result = sweep.Results[id];
    if (!IsWanted(result.Outcome)) findings.push_back({static_cast<int>(id), result.Outcome, result.Detail});
    if (result.SaveFault) findings.push_back({static_cast<int>(id), result.Save, result.SaveDetail});
  }
  return findings;
}

}  // namespace

// The name is built from the document, the edits and the relation, as in "name, Pipe 4
// InnerDiameter_m = 0.03 (relation)". A baseline returns early with a suffix that tells the
// shipped file from the one saved again by the program.
std::string CaseName(const TSweep& sweep, const TCase& c) {
  const TDocument& document = DocumentOf(sweep, c);
  if (c.Baseline) return document.Name + (c.Shipped ? " (as shipped)" : " (as saved)");
  std::string name = document.Name;
  if (!c.Edits.empty()) name += ", " + EditsText(document, c.Edits);
  if (c.Relation >= 0) name += " (" + sweep.Relations[static_cast<std::size_t>(c.Relation)].Name + ")";
  return name;
}

// Gives a command that runs one case by itself. A baseline of an example system goes to the batch
// command with the file's path; the other cases go to field_sweep with the document's name and the
// edits.
std::string ReproductionLine(const TSweep& sweep, const TCase& c) {
  const TDocument& document = DocumentOf(sweep, c);
  // The data folder is added only when it is not the one built in. Paths are compared by their
  // spelling, not by looking at the disk, so the same folder written another way is still passed
  // as an option.
  const std::string data = sweep.Options.DataFolder == fs::path(CORVANE_SOURCE_DATA_DIR)
                               ? std::string()
                               : " --data " + sweep.Options.DataFolder.string();
  if (c.Baseline && document.Kind == TDocumentKind::Example) {
    return "corvane-batch --threads 1 " + document.File.string();
  }
  std::string line = "field_sweep" + data + " --case " + document.Name;
  for (std::size_t i = 0; i < c.Edits.size(); ++i) {
    // An edit is written as the offset of its field and its value, the first after a colon and the
    // later ones after commas: "name:120:0.03,344:1". The offsets come from the document's map, so
    // a line kept from an earlier run fits only while the file's layout is the same.
    line += (i == 0 ? ":" : ",") + std::to_string(FieldOf(document, c.Edits[i]).Offset) + ":" + c.Edits[i].Value;
  }
  return line;
}

// The result serves both as the row of the outcomes table and as part of the key of the finding
// groups, so a change of wording here also changes which cases are counted together.
std::string CaseKind(const TSweep& sweep, const TCase& c) {
  if (c.Baseline) return "Baseline";
  if (c.Relation >= 0) return sweep.Relations[static_cast<std::size_t>(c.Relation)].Name;
  const TDocument& document = DocumentOf(sweep, c);
  const TFileField& field = FieldOf(document, c.Edits.front());
  // The prefixes keep the defaults and report options apart from system records of the same kind,
  // which would otherwise share a row. Example and built systems take the default branch and do
  // share their rows. Report options go by the record's name, with its indices folded, instead of
  // its kind.
  switch (document.Kind) {
    case TDocumentKind::Defaults:
      return "Defaults file: " + field.RecordKind;
    case TDocumentKind::ReportOptions:
      return "Report options: " + FieldGroup(field.Record);
    default:
      return field.RecordKind;
  }
}

// Names the fields a case edits, for grouping. Baselines and relations without edits get a text in
// brackets in place of a field.
std::string CaseFieldGroup(const TSweep& sweep, const TCase& c) {
  if (c.Baseline) return c.Shipped ? "(the shipped file)" : "(as saved)";
  if (c.Edits.empty()) return "(no field edited)";
  const TDocument& document = DocumentOf(sweep, c);
  std::vector<std::string> groups;
  for (const TEdit& edit : c.Edits) {
    const std::string group = FieldGroup(FieldOf(document, edit).Field);
    // Names are compared after their indices are folded, so edits of ten points of one curve give
    // one entry. The order of first appearance is kept.
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
  }
  std::string text;
  for (const std::string& group : groups) text += (text.empty() ? "" : " + ") + group;
  // The shortened text goes into the group key, so two long field lists of one kind that agree in
  // their first 160 bytes fall into the same group.
  return Shortened(text, 160);
}

// The values stand in edit order with repeats kept, so the second value belongs to the second
// edit.
std::string CaseValues(const TCase& c) {
  std::string text;
  for (const TEdit& edit : c.Edits) text += (text.empty() ? "" : ", ") + edit.Value;
  return text;
}

// Writes one line per finding without grouping them, so a case with a faulty outcome and a faulty
// save takes two lines. Findings that are not faults are left out here; WriteReport lists them in
// its last section.
void WriteFindings(const TSweep& sweep, std::ostream& out) {
  for (const TFinding& finding : FindingsOf(sweep)) {
    if (!IsFault(finding.Outcome)) continue;
    const TCase& c = sweep.Cases[static_cast<std::size_t>(finding.Case)];
    out << OutcomeName(finding.Outcome) << ": " << CaseName(sweep, c)
        << (finding.Detail.empty() ? "" : ": " + finding.Detail) << "  [" << ReproductionLine(sweep, c) << "]\n";
  }
}

// Writes the whole report in one pass over a finished sweep: the run's settings, the method, the
// baselines, the table of counts, then the grouped findings. It changes nothing in the sweep and
// expects one result per case in the same order.
void WriteReport(const TSweep& sweep, std::ostream& out, double seconds) {
  const TSweepOptions& options = sweep.Options;
  out << "# Field sweep\n\n";
  // The two spaces before the line end are Markdown's forced line break; without them these lines
  // would run together into one paragraph.
  out << "Data folder: " << options.DataFolder.string() << "  \n";
  std::string parts;
  for (const std::string& part : options.Parts) parts += (parts.empty() ? "" : ", ") + part;
  out << "Parts: " << parts << "  \n";
  out << "Mode: " << (options.Quick ? "quick (the share CI runs)" : "full");
  if (options.Stride > 1) out << ", every " << options.Stride << "th case";
  out << "; " << options.Jobs << " processes, shards of " << options.ShardSize << ", time limit "
      << options.TimeoutSeconds << " s a case  \n";
  std::size_t run = 0;
  std::size_t unchanged = 0;
  // The conditional picks one of the two counters and the increment acts on it. Whatever is not
  // Unchanged counts as run, crashes, hangs and baselines included.
  for (const TCaseResult& result : sweep.Results) {
    (result.Outcome == TOutcome::Unchanged ? unchanged : run)++;
  }
  char time[64];
  // Both figures come from the same seconds: 90 gives "90 s (1.5 min)".
  std::snprintf(time, sizeof time, "%.0f s (%.1f min)", seconds, seconds / 60);
  out << "Cases: " << sweep.Cases.size() << " (" << run << " run, " << unchanged
      << " unchanged by their edit); run time " << time << "\n\n";

  // This text is fixed and takes nothing from the sweep, so the edit values, limits and rules it
  // states must be changed by hand whenever the making or judging of cases changes.
  out << "## How the cases are made and judged\n\n"
      << "- Each file is written again by the program (an example system loaded first; the defaults file and a "
         "report options file of a new system; the systems of the relation edits built in code); the map of its "
         "fields (offset, kind, record, field) comes from recording that writing and is checked byte for byte "
         "against the program's own save. The edits are made in those bytes, stale records included (a pipe's "
         "cleared pump, component and valve records, a joint's tank fields, stored results). One field at a time: "
         "reals 0, -1, 1e308, -1e308, 1e-300, 5e-324, nan, inf; integers and colours 0, -1, 1, 2, 3, 2147483647, "
         "-2147483648 and one above the capacity where there is one; codes 0 to 255; booleans 0, 1, 2, 255; text "
         "lengths 0, 1, the capacity, one above it, 255. Text characters and picture bytes are not edited.\n"
      << "- Relations, on the built systems: pairs and sets of fields of one item whose values are each valid "
         "alone (an orifice bore against its pipe bore, the points of a pump or loss curve against each other, "
         "a pump's speed and impeller against its base data's, a zone's viscosities and density, a control "
         "valve on a pipe with a pump, a valve's setting against its supply, a fixed loss against the head "
         "there is); every pipe at a joint closed (its demand kept, turned to a supply, or made 0); every pipe "
         "closed; every pipe turned round; every record of a kind given one value at once. Each names the item "
         "that causes a refusal or a failure, which the message must name (\"not solved naming another item "
         "than the cause\" otherwise).\n"
      << "- A system file is solved by RunBatch (--threads 1) in a fresh data folder holding copies of the "
         "shipped FittingTables, PipeTables and FluidTables; the outcome is read from the command's report, the "
         "file's log, and the twelve results tables of a solved system as the results core fills them.\n"
      << "- The defaults file is read into a new network as the main window reads it at start-up; what it "
         "says, or its silence where the system reader refuses the same edit of the same field of a system "
         "file (\"defaults taken silently\"), is its outcome. The defaults read are saved again and read back, "
         "and a new system drawn with them (a tank, a joint drawing 1 l/s, an end pressure, two pipes drawn "
         "with the default pipe) is saved, read back and solved as above. A report options file is read as the "
         "PDF options window reads it, saved again and read back.\n"
      << "- Saved and read back: every state the program accepts (a system as loaded, as solved) is saved by "
         "the program's save to a file, read back by its reader, and what was read saved again: a file refused "
         "is \"saved file refused\", a second save that differs from the first \"saved file changed\".\n"
      << "- Read refused: named when the refusal says more than \"The file does not have the correct format and "
         "cannot be loaded.\" (or, for the defaults file, more than its bare read error). Refused before the "
         "solve: named when the batch names a pipe or node, when the message names a pipe, node or zone above 0, "
         "or when it refuses a fault of the whole system (no pressure reference, the atmospheric pressure, "
         "liquids with gases); naming another item when it names pipes (nodes, zones) but never the edited one. "
         "Not solved: named when a line from the first problem mark (or from \"Start Calculations\") names a "
         "pipe, node or zone above 0, a node by name, or a pump or valve by its pipe's name and its own "
         "(\"Pump discharge,P-101 => ...\"); naming another item when a relation's cause is not named, or when it "
         "blames fluid zones joining in a system where no node joins two zones.\n"
      << "- Solved nonsense: a joint's demand or supply in a part of the system that no open pipe joins to a "
         "tank or end pressure; a fluid zone in use showing centistokes 5 % or more away from its centipoise "
         "over its density; for a liquid system of one zone whose unedited solve passes it, the independent "
         "check of the solution (continuity, the energy balance around loops and between references, the "
         "control valves at their settings) made on the solved system as saved and read back.\n"
      << "- Shown raw, in a solved system's tables (cells that differ from the baseline's): nan or inf; \"Not "
         "known\" (not where the pump table writes it on purpose: NPSHr of a pump not of fixed speed, efficiency "
         "and power where the pump's data give none); a number of 1E12 or more in magnitude or in scientific "
         "form; the edited value itself when it is an integer's extreme or a real's. In a refusal, and on a log "
         "line the baseline's log does not hold: nan, inf or \"Not known\".\n"
      << "- Unexpected error: the load's or the solve's unexpected-error texts, or an error that escaped a reader "
         "or the solve. Crash: the process died (the case it was on is the one named). Hang: no outcome within "
         "the time limit.\n\n";

  out << "## Files and their baselines\n\n";
  out << "| File | Kind | Bytes | Fields mapped | Baseline (as saved) | Shipped file | Independent check |\n"
         "|---|---|---|---|---|---|---|\n";
  for (std::size_t d = 0; d < sweep.Documents.size(); ++d) {
    const TDocument& document = sweep.Documents[d];
    std::string saved = "-";
    // The text for an example system stands until a shipped baseline case is met below and
    // replaces it; the baseline of the file as saved goes to the other cell.
    std::string shipped = document.Kind == TDocumentKind::Example ? "same bytes as saved" : "-";
    bool run = false;
    for (std::size_t id = 0; id < sweep.Cases.size(); ++id) {
      const TCase& c = sweep.Cases[id];
      if (c.Document != static_cast<int>(d)) continue;
      // Set by any case of the document, not just a baseline, so a file with edited cases but no
      // baseline still gets its row, with a dash for the saved result. A document without cases in
      // this sweep is skipped after the loop.
      run = true;
      if (!c.Baseline) continue;
      const TCaseResult& result = sweep.Results[id];
      std::string text = std::string(OutcomeName(result.Outcome)) +
                         (result.Detail.empty() ? "" : ": " + Shortened(result.Detail, 120));
      if (result.SaveFault) text += "; " + std::string(OutcomeName(result.Save));
      (c.Shipped ? shipped : saved) = text;
    }
    if (!run) continue;
    std::string name = document.Name;
    if (!document.Description.empty()) name += " (" + document.Description + ")";
    const bool system = document.Kind == TDocumentKind::Example || document.Kind == TDocumentKind::Built;
    // The independent check is recorded on the document that serves as the baseline, so it is
    // looked up there. The index is followed for every document that gets a row, defaults and
    // report options included, so it must be valid for those as well, though their cell shows a
    // dash.
    const TDocument& baseline = sweep.Documents[static_cast<std::size_t>(document.BaselineOf)];
    out << "| " << Escaped(name) << " | " << DocumentKindName(document.Kind) << " | " << document.Map.Bytes.size()
        << " | " << document.Map.Fields.size() << " | " << Escaped(saved) << " | " << Escaped(shipped) << " | "
        << (system ? (baseline.IndependentCheck ? std::string("made")
                                                : "not made: " + Shortened(baseline.IndependentCheckNote, 160))
                   : std::string("-"))
        << " |\n";
  }

  // Per record kind (or relation), in the order met.
  std::vector<std::string> kinds;
  // The outcome's number is the index into the array, so kOutcomeCount must stay equal to the
  // number of enumerators. A row is created with all its counts at zero when its kind is first
  // used.
  std::map<std::string, std::array<std::size_t, kOutcomeCount>> counts;
  // Kept separately because the outcomes of a row can add up to more than its cases: one case
  // solved sanely with a changed save adds 1 here and 2 to the outcomes.
  std::map<std::string, std::size_t> caseCounts;
  for (std::size_t id = 0; id < sweep.Cases.size(); ++id) {
    const TCase& c = sweep.Cases[id];
    if (c.Baseline) continue;
    const std::string kind = CaseKind(sweep, c);
    // Must come before the increments below, which create the entry and would make each kind look
    // known. The map sorts its keys, so the order met is kept in the vector.
    if (counts.find(kind) == counts.end()) kinds.push_back(kind);
    const TCaseResult& result = sweep.Results[id];
    ++counts[kind][static_cast<std::size_t>(result.Outcome)];
    if (result.SaveFault) ++counts[kind][static_cast<std::size_t>(result.Save)];
    ++caseCounts[kind];
  }
  out << "\n## Outcomes per record kind and relation\n\n";
  out << "Wanted: read refused naming the record, refused before the solve naming its item, solved with sane "
         "results, a file read and kept (and edits that leave the bytes as they were). A case whose save went "
         "wrong counts under that outcome too.\n\n";
  out << "| Record kind or relation | Cases |";
  for (int o = 0; o < kOutcomeCount; ++o) out << ' ' << OutcomeHeading(static_cast<TOutcome>(o)) << " |";
  out << "\n|---|---|";
  for (int o = 0; o < kOutcomeCount; ++o) out << "---|";
  out << '\n';
  std::array<std::size_t, kOutcomeCount> totals{};
  std::size_t allCases = 0;
  for (const std::string& kind : kinds) {
    out << "| " << Escaped(kind) << " | " << caseCounts[kind] << " |";
    allCases += caseCounts[kind];
    for (int o = 0; o < kOutcomeCount; ++o) {
      const std::size_t n = counts[kind][static_cast<std::size_t>(o)];
      totals[static_cast<std::size_t>(o)] += n;
      // A zero is left blank in the rows so that the counts stand out; the totals row below prints
      // its zeros.
      out << ' ' << (n == 0 ? std::string() : std::to_string(n)) << " |";
    }
    out << '\n';
  }
  out << "| **all** | " << allCases << " |";
  for (const std::size_t n : totals) out << ' ' << n << " |";
  out << '\n';

  // The findings not wanted, grouped by outcome, kind, fields and what went wrong.
  struct TGroup {
    TOutcome Outcome{};
    std::string Kind;
    std::string Field;
    std::string Description;
    // Distinct values of the cases with exactly one edit, in the order met; ValueList relies on
    // that order to join codes into ranges.
    std::vector<std::string> Values;
    // Also takes cases without edits. It stops at kCasesListedInAGroup, while Count goes on
    // counting.
    std::vector<int> Listed;  // cases of several edits, listed one by one
    std::set<std::string> Records;
    std::set<std::string> FilesSeen;
    // At most four distinct messages, already shortened; being a set, they are printed in
    // alphabetical order, not in the order met.
    std::set<std::string> Details;
    // Minus one marks a group that the map has just created, which is how the loop below knows to
    // fill in its heading fields and note its key.
    int First = -1;
    std::size_t Count = 0;
  };
  std::map<std::string, TGroup> groups;
  std::vector<std::string> order;
  for (const TFinding& finding : FindingsOf(sweep)) {
    const TCase& c = sweep.Cases[static_cast<std::size_t>(finding.Case)];
    const TDocument& document = DocumentOf(sweep, c);
    const std::string kind = CaseKind(sweep, c);
    const std::string field = CaseFieldGroup(sweep, c);
    const std::string description = FaultDescription(sweep, c);
    // Findings share a group when these four parts agree. The value itself is not among them, so
    // one fault met with codes 7, 8 and 9 of a field makes a single group that lists "7-9".
    const std::string key =
        std::to_string(static_cast<int>(finding.Outcome)) + "|" + kind + "|" + field + "|" + description;
    TGroup& group = groups[key];
    if (group.First < 0) {
      order.push_back(key);
      group.Outcome = finding.Outcome;
      group.Kind = kind;
      group.Field = field;
      group.Description = description;
      group.First = finding.Case;
    }
    if (c.Edits.size() == 1) {
      const std::string& value = c.Edits.front().Value;
      if (std::find(group.Values.begin(), group.Values.end(), value) == group.Values.end()) {
        group.Values.push_back(value);
      }
      // The document's name is part of the entry, so Pipe 1 in two files counts as two records.
      group.Records.insert(document.Name + " " + FieldOf(document, c.Edits.front()).Record);
    } else if (group.Listed.size() < kCasesListedInAGroup) {
      group.Listed.push_back(finding.Case);
    }
    group.FilesSeen.insert(document.Name);
    if (group.Details.size() < 4) group.Details.insert(Shortened(finding.Detail, 240));
    ++group.Count;
  }
  // The sort is stable, so groups of equal severity and kind stay in the order in which their
  // first findings were met. A lower Severity comes first.
  std::stable_sort(order.begin(), order.end(), [&groups](const std::string& a, const std::string& b) {
    const TGroup& x = groups[a];
    const TGroup& y = groups[b];
    if (Severity(x.Outcome) != Severity(y.Outcome)) return Severity(x.Outcome) < Severity(y.Outcome);
    return x.Kind < y.Kind;
  });
  // Called once for the faults and once for the rest, so that a group lands in exactly one of the
  // two sections, both in the sorted order.
  const auto writeGroups = [&](bool faults) {
    for (const std::string& key : order) {
      const TGroup& g = groups[key];
      if (IsFault(g.Outcome) != faults) continue;
      const TCase& first = sweep.Cases[static_cast<std::size_t>(g.First)];
      out << "- **" << OutcomeName(g.Outcome) << "**: " << g.Kind << " `" << g.Field << "`";
      if (!g.Values.empty()) out << " = " << ValueList(g.Values);
      out << " (" << g.Count << " cases";
      if (!g.Records.empty()) out << ", " << g.Records.size() << " records";
      out << " in " << g.FilesSeen.size() << " files)";
      // For a relation the description would repeat the kind, and for a baseline the field text
      // already says what was run, so it is added for single-field cases alone.
      if (first.Relation < 0 && !first.Baseline) out << "; " << g.Description;
      out << '\n';
      for (const std::string& detail : g.Details) {
        // A finding may come without a message; its empty entry is passed over to avoid a blank
        // bullet.
        if (!detail.empty()) out << "  - " << detail << '\n';
      }
      for (const int listed : g.Listed) {
        out << "  - case: " << Shortened(CaseName(sweep, sweep.Cases[static_cast<std::size_t>(listed)]), 400) << '\n';
      }
      // The first case is printed even if it is also among the listed ones, since the reproduction
      // line below belongs to it.
      out << "  - first: " << Shortened(CaseName(sweep, first), 400) << "\n";
      out << "  - reproduce: `" << Shortened(ReproductionLine(sweep, first), 600) << "`\n";
    }
  };
  std::size_t faultGroups = 0;
  // Counted ahead of the writing because the number stands above the groups.
  for (const std::string& key : order) faultGroups += IsFault(groups[key].Outcome) ? 1 : 0;
  out << "\n## Faults\n\n";
  out << "Crashes, hangs, unexpected errors, saved files the reader refuses, solved nonsense, defaults taken "
         "silently, failures naming nothing or another item than the cause, raw values shown, refusals naming "
         "nothing, files that change when saved again. Grouped by outcome, record kind or relation, fields "
         "(indices as [n]) and the kind of value edited, the most severe first. Each group gives its first case "
         "and one reproduction (field_sweep is built in bench/); --list-findings lists every case.\n\n";
  out << "Groups: " << faultGroups << "\n\n";
  writeGroups(true);
  out << "\n## For review: not solved naming an item, solutions not valid, saves refused\n\n";
  out << "The edit changed the system the file describes (a demand reversed, a tank made a joint, a node moved off "
         "the drawing and removed by the load) and the solve says why it has no valid solution, naming an item; "
         "or the program would not save a state it had accepted, saying why; listed so that each can be "
         "judged.\n\n";
  // Takes the groups that IsFault turns down, so an outcome moved in or out of IsFault changes
  // section here without any other edit.
  writeGroups(false);
}

}  // namespace corvane::sweep
