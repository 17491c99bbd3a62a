#pragma once

// The map of a file as this program writes it (a system file, the defaults
// file, a report options file): where each field of each record lies, what
// kind of value it holds, and the names the code gives the record and the
// field. It is made by writing the file again field by field with every
// write recorded, and is only believed when those bytes are the bytes the
// program's own save writes, to the last one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "network/network.h"
#include "network/report_options.h"

namespace corvane::sweep {

enum class TFieldKind : std::uint8_t {
  Real,        // 8-byte double
  Int32,       // counts, ids, speeds, percentages, coordinates
  UInt32,      // colours
  Enum,        // a byte-sized unit or enumeration
  Boolean,     // a byte
  TextLength,  // the length byte of a text of fixed capacity
};

const char* FieldKindName(TFieldKind kind);
std::size_t FieldKindSize(TFieldKind kind);

struct TFileField {
  std::size_t Offset = 0;
  TFieldKind Kind = TFieldKind::Real;
  std::string RecordKind;  // "Node", "Pipe", "Pump", "Config: calculations" ...
  std::string Record;      // "Node 3", "Pipe 12", "Pipe 12 pump", "ConfigOptions" ...
  std::string Field;       // as the code names it: "JointSupply_m3s", "PumpPoints.Points[3].Head_mHd"
  // Counts, ids and percentages: the most the program holds (one above is
  // tried too); texts: their capacity; 0: none.
  int Capacity = 0;
  // False for a record the item never uses: the pump record of a pipe
  // without a pump, a component of a pipe without one.
  bool InUse = true;
  // What the quick mode takes the first record of: the record kind, with the
  // node type for nodes.
  std::string QuickGroup;
  // The record within the file, counted from 0 in the order written; the
  // quick mode takes the first in-use record of each group.
  int RecordNumber = 0;
  // Not read by the program (a copy of another field the reader skips).
  bool Unread = false;
};

struct TFileMap {
  std::vector<std::uint8_t> Bytes;  // the file as the program's own save writes it
  std::vector<TFileField> Fields;
};

// Maps the network as saved. False with the reason when the recorded writes
// do not give the bytes the network's own save gives.
bool MapSystemFile(TNetwork& Network, TFileMap& Map, std::string& Error);
// Maps the defaults file of the configuration as SaveDefaultConfigOptions
// writes it (the calculations are not in it).
bool MapDefaultsFile(const TConfigOptions& Options, TFileMap& Map, std::string& Error);
// Maps a report options file without a logo as SaveReportOptionsFile writes it.
bool MapReportOptionsFile(const TReportOptions& Options, bool IsAllGasSystem, TFileMap& Map, std::string& Error);

}  // namespace corvane::sweep
