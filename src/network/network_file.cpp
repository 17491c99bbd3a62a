// The system file (.cvn): the whole network in one binary file, read back
// from every older layout through version gates, with the repairs that older
// versions need after loading.
//
// Layout, in order: file header (83 bytes), reserved field A (28 bytes, from
// 6.30), reserved field B (1 byte), the isometric flag (1 byte, only in files
// of 3.12 to 8.08), grid spacings, axis angles and symbol scale (from 3.12),
// fluid zones (from 2.063; before it one fluid record), node pool, pipe pool,
// open links, closed links, pipe loops, configuration options, free texts,
// background images (from 7.08).

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <unordered_set>

#include "engineering/file_io.h"
#include "engineering/image_codec.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/text_encoding.h"
#include "engineering/version.h"
#include "items/drawing_extent.h"
#include "items/pump_entry_limits.h"
#include "items/record_fields.h"
#include "network/batch_prompt.h"
#include "network/item_value_checks.h"
#include "network/loaded_quantity_checks.h"
#include "network/network.h"
#include "network/network_file_texts.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace {

constexpr const char* kReservedFieldAVersion = "6.30";
constexpr const char* kDrawingSettingsVersion = "3.12";
constexpr const char* kLastIsometricFlagVersion = "8.08";
constexpr const char* kFluidZonesVersion = "2.063";
constexpr const char* kBackgroundImagesVersion = "7.08";
constexpr const char* kImageTypeVersion = "8.01";
constexpr const char* kLastOldArrangementVersion = "6.39";
// Releases that may have stored pressure-loss component data wrongly.
constexpr const char* kComponentIssueReleases[] = {"4.10", "4.11"};

constexpr std::size_t kReservedFieldASize = 28;
constexpr std::size_t kReservedFieldBSize = 1;

// No grid spacing exceeds the height of the drawing area.
constexpr std::int32_t kLargestGridSpacing = kDrawingAreaMaxY;

constexpr const char* kFileHeaderPlace = "File header";

// The format message with the line that names the field refused.
std::string FieldRefusalText(const std::string& line) { return std::string(kSystemFileFormatError) + "\r" + line; }

// Why a file of this version is not read; empty when it is read. A version
// with a second decimal point whose leading part is this program's version or
// newer ("8.16.1") was written by a newer program.
std::string SystemFileVersionRefusal(const std::string& version) {
  std::string number = version;
  LocalizeDecimalSeparator(number);
  if (!IsRealText(number)) {
    return FieldRefusalText(std::string(kFileHeaderPlace) + ": the version is not a version number.");
  }
  const std::size_t firstPoint = version.find('.');
  const std::size_t secondPoint = firstPoint == std::string::npos ? firstPoint : version.find('.', firstPoint + 1);
  const std::string leading = version.substr(0, secondPoint);
  const bool newerRelease = secondPoint != std::string::npos && versionAtLeast(leading, kProgramFileVersion);
  if (newerRelease || CompareVersions(version, kProgramFileVersion) > 0) {
    return TNetwork::GetFileVersionErrorString(version);
  }
  return std::string();
}

// Whether the header is whole and of a version this program reads.
bool IsReadableSystemFileHeader(TBinaryReader& reader) {
  try {
    TFileHeader header;
    header.Load(reader);
    return SystemFileVersionRefusal(header.VersionReference).empty();
  } catch (const std::exception&) {
    return false;
  }
}

void WriteZeros(TBinaryWriter& writer, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) writer.WriteByte(0);
}

// A zone fluid whose reals are all numbers. A density of zero or below is
// read as it stands: the file opens so that the fluid can be mended, and the
// checks before a solve refuse it naming the zone.
bool IsReadableFluid(const TFluid& fluid) {
  for (const double value :
       {fluid.degrees_K, fluid.pressure_bar_g, fluid.centistokes, fluid.centipoise, fluid.density_kgs_m3,
        fluid.vapourPressure_bar_a, fluid.specificHeatRatio, fluid.compressedFlowFactor}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// A raster picture as a 24-bit bitmap; one that cannot be decoded is a
// damaged file, refused naming the field.
void SetTo24BitBitmap(TBinaryReader& r, TPicture& picture, const char* field) {
  if (picture.Empty() || (picture.Kind == TPictureKind::Bitmap && ReadBitmapBitCount(picture.Bytes) == 24)) return;
  TRgbImage image;
  const bool decoded =
      picture.Kind == TPictureKind::Bitmap ? DecodeBitmap(picture.Bytes, image) : DecodeJpeg(picture.Bytes, image);
  if (!decoded || !PictureFromBytes(EncodeBitmap(image), picture)) {
    r.RefuseField("the " + std::string(field) + " is not a picture that can be read.");
  }
}

// How the texts of a refused file name an item: its kind and id, then its
// name when it has one ("Pipe 3, Main").
std::string ItemPlace(const char* kind, int id, const std::string& name) {
  return std::string(kind) + " " + std::to_string(id) + (name.empty() ? "" : ", " + name);
}

// Refuses the file for a value of the item at `place`.
[[noreturn]] void RefuseItemValue(const std::string& place, const std::string& text) {
  throw EFieldReadError(place + ": " + text);
}

// A node whose type is not set has no equations: one that an open pipe
// joins makes the system one that cannot be solved, so the file is refused
// naming the node. One that no open pipe joins stays as it was drawn.
void RefuseUnsetNodesThatPipesJoin(const TNetwork& network) {
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) {
    const TNodeLink link = network.GetNodeLink(i);
    for (const int id : {link.FromNodeId, link.ToNodeId}) {
      const TNode& node = network.GetNode(id);
      if (node.NodeType != TNodeType::NotSet) continue;
      RefuseItemValue(ItemPlace("Node", id, node.Name),
                      "the node type is not set; a node that pipes join must be a joint, a tank or an end pressure.");
    }
  }
}

// While it lives, the notes of the reader's records go to the lists: the
// display units replaced, and the values beyond their entries replaced.
class TReaderNotes {
 public:
  TReaderNotes(TBinaryReader& reader, std::vector<std::string>& units, std::vector<std::string>& values)
      : reader_(reader) {
    reader_.SetNotes(&units);
    reader_.SetValueNotes(&values);
  }
  ~TReaderNotes() {
    reader_.SetNotes(nullptr);
    reader_.SetValueNotes(nullptr);
  }
  TReaderNotes(const TReaderNotes&) = delete;
  TReaderNotes& operator=(const TReaderNotes&) = delete;

 private:
  TBinaryReader& reader_;
};

// The flows of a pump's curves, of every point the record holds: the mass
// flows of them all are worked out at the zone fluid's density before a
// solve, and saved. A flow that no unit of the points grid takes at that
// density (either sign) is refused naming the point, with the grid's limit;
// below it the mass flow stays a number at any density the fluid dialog
// takes. A flow whose mass flow at the file's own density is none is refused
// as the mass flows worked out at load are.
void CheckPumpCurveFlows(const TPump& pump, double density, const std::string& place) {
  const TPumpEntryRange range = PumpGridFlowRange(density);
  const std::string limit = PumpEntryLimitText(range.Beyond);
  for (const auto& [set, points] :
       {std::pair<const char*, const TPumpPoints*>{"point", &pump.PumpPoints},
        std::pair<const char*, const TPumpPoints*>{"base data point", &pump.BaseDataPumpPoints}}) {
    for (int i = 1; i <= kMaxPumpPoints; ++i) {
      const double flow = points->Points[i].Flow_m3s;
      const std::string where = place + ", pump, " + set + " " + std::to_string(i);
      if (IsBeyondEntryRange(std::fabs(flow), range)) {
        RefuseItemValue(where, "the flow is " + (flow < 0 ? "-" + limit + " or less" : limit + " or more") +
                                   ", which the pump data grid does not take (flows below " + limit + ").");
      }
      if (density > 0 && !std::isfinite(flow * density)) {
        RefuseItemValue(where, "the mass flow is too large to be worked with in the zone's fluid.");
      }
    }
  }
}

constexpr const char* kTooLargeForOtherFlowKinds = " is too large to be worked out as the other kinds of flow.";

// What the load worked out from the file's values (the demands' and valves'
// other flow kinds, the pumps' and components' mass flows in the zone fluid)
// is saved with the system: a value near the largest real can overflow in
// the conversion, and a file whose conversions do not give numbers is a
// damaged one, like a file holding such a value itself.
void CheckWorkedOutQuantities(const TNetwork& network) {
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    const TNode& node = network.GetNode(id);
    const std::string demand = FirstNonFinite({{"demand in flow", node.JointSupply_m3s},
                                               {"demand out flow", node.JointDischarge_m3s},
                                               {"demand in flow", node.JointSupply_kgs},
                                               {"demand out flow", node.JointDischarge_kgs},
                                               {"demand in flow", node.JointSupply_SCMH},
                                               {"demand out flow", node.JointDischarge_SCMH}});
    if (!demand.empty())
      RefuseItemValue(ItemPlace("Node", id, node.Name), "the " + demand + kTooLargeForOtherFlowKinds);
  }
  for (int id = network.GetNextPipeId(0); id > 0; id = network.GetNextPipeId(id)) {
    const TPipe& pipe = network.GetPipe(id);
    const std::string place = ItemPlace("Pipe", id, pipe.Name);
    // The pipes the links do not reach as well.
    if (pipe.Pump.IsMade())
      CheckPumpCurveFlows(*pipe.Pump, network.ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3, place);
    RefuseQuantitiesNotNumbers(pipe, place);
    const TFlowControl& valve = pipe.FlowControl;
    for (const double value : {valve.FlowControl_m3s, valve.FlowControl_kgs, valve.FlowControl_SCMH}) {
      if (!std::isfinite(value))
        RefuseItemValue(place + ", control valve", std::string("the set flow") + kTooLargeForOtherFlowKinds);
    }
  }
}

// The zones that open pipes lie in whose fluid is marked as a gas but is
// heavier than any gas (a liquid marked as a gas), one line each, in zone
// order; empty when there are none. The file opens so that the fluid can be
// mended; the checks before a solve refuse it.
std::string LiquidsMarkedAsGasText(const TNetwork& network) {
  std::vector<bool> used(static_cast<std::size_t>(kMaxFluidZones) + 1, false);
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) {
    const int zone = network.GetPipe(network.GetNodeLink(i).PipeId).FluidZoneIndex;
    if (zone >= 1 && zone <= network.FluidZonesCount) used[static_cast<std::size_t>(zone)] = true;
  }
  std::vector<std::string> lines;
  for (int zone = 1; zone <= network.FluidZonesCount; ++zone) {
    const TFluid& fluid = network.FluidZones[zone].Fluid;
    if (!used[static_cast<std::size_t>(zone)] || !fluid.FluidIsGas || !IsHeavierThanAnyGas(fluid)) continue;
    lines.push_back(
        ItemPlace("Fluid zone", zone, fluid.name) + ", is marked as a gas but is heavier than any gas: " +
        value_checks::LimitText(fluid.density_kgs_m3, 4, unt_kg_m3) + " at " +
        value_checks::LimitText(fluid.pressure_bar_g, 4, unt_Bar_G) + " and " +
        value_checks::LimitText(ConvertUnit(unt_degrees_K, unt_degrees_C, fluid.degrees_K), 2, unt_degrees_C) +
        ", more than " + FormatValue(0, kHeaviestGas_kg_kmol) + " kg/kmol.");
  }
  if (lines.empty()) return std::string();
  return JoinLines(lines, "\r") + "\r\r" + kLiquidMarkedAsGasAdvice;
}

// A system file refused with a message of its own, which Load shows as it
// stands: one of more nodes or pipes than the program holds (a bigger model),
// refused with what it holds and the limits, and damage that names no field.
class ESystemFileRefusal : public EReadError {
 public:
  using EReadError::EReadError;
};

// A system file of a version this program does not read.
class ESystemFileVersionRefusal : public ESystemFileRefusal {
 public:
  using ESystemFileRefusal::ESystemFileRefusal;
};

// Counts and limits written alike, as every displayed number is: plain
// digits, no thousands separators.
std::string SystemBeyondCapacityMessage(std::int32_t pipes, std::int32_t nodes) {
  return "The system has " + std::to_string(pipes) + (pipes == 1 ? " pipe" : " pipes") + " and " +
         std::to_string(nodes) + (nodes == 1 ? " node" : " nodes") + ". Corvane holds at most " +
         std::to_string(kMaxPipes) + " pipes and " + std::to_string(kMaxNodes) + " nodes.";
}

constexpr const char* kNodeCountField = "node count";
constexpr const char* kImagePictureField = "picture";
constexpr const char* kImageAdjustedPictureField = "adjusted picture";
constexpr const char* kPipeCountField = "pipe count";

// A fixed-capacity text in a record: its length byte and its characters.
constexpr std::size_t TextBytes(std::size_t capacity) { return 1 + capacity; }

// The fewest bytes an entry of a pool record holds, whatever the file's
// version: its id and link (4 bytes each) and the texts of fixed capacity
// that every layout of the item record holds.
constexpr std::size_t kFewestNodeEntryBytes = 8 + TextBytes(TNode::kNameCapacity) + TextBytes(TNode::kNotesCapacity);
constexpr std::size_t kFewestPipeEntryBytes =
    8 + TextBytes(TPipe::kNameCapacity) + TextBytes(TPipe::kMaterialCapacity) + TextBytes(TPipe::kNominalSizeCapacity) +
    TextBytes(TPipe::kStandardReferenceCapacity) + TextBytes(TPipe::kScheduleClassCapacity) +
    TextBytes(TPipe::kPipeDataFilenameCapacity) + TextBytes(TComponentPressure::kNameCapacity) +
    TextBytes(TPipe::kFlowTypeCapacity) + TextBytes(TPipe::kNotesCapacity);

// A pool's count, believed where the bytes left can hold that many entries;
// a count below zero or one the file is too short for is damage. `field`
// names the count ("node count"), `capacity` the program's pool.
std::int32_t ReadPoolCount(TBinaryReader& r, std::size_t fewestEntryBytes, const char* field, int capacity) {
  const std::int32_t count = r.ReadInt32();
  if (count < 0) {
    r.RefuseField("the " + std::string(field) + " is " + std::to_string(count) + "; it must be 0 to " +
                  std::to_string(capacity) + ".");
  }
  if (static_cast<std::size_t>(count) > r.Remaining() / fewestEntryBytes) r.RefuseCountBeyondFile(field, count);
  return count;
}

// Reads a node pool record of any size, each node into one scratch node, and
// gives its used count. Ids must be positive and unique and every record
// whole; otherwise the file is damaged.
std::int32_t ReadNodePoolOfAnySize(TBinaryReader& r, const std::string& version) {
  const std::int32_t count = ReadPoolCount(r, kFewestNodeEntryBytes, kNodeCountField, kMaxNodes);
  const TCountedEntries entries(r, kNodeCountField, count);
  std::unordered_set<std::int32_t> ids;
  auto node = std::make_unique<TNode>();
  for (std::int32_t entry = 0; entry < count; ++entry) {
    std::int32_t id = 0;
    {
      const TReadPlace place(r, "Node pool, entry " + std::to_string(entry + 1));
      id = r.ReadInt32();
      if (id < 1)
        r.RefuseField("the id is " + std::to_string(id) + "; it must be 1 to " + std::to_string(kMaxNodes) + ".");
      if (!ids.insert(id).second) r.RefuseField("the id is " + std::to_string(id) + ", which an earlier entry holds.");
    }
    node->Clear();
    const TReadPlace place(r, "Node " + std::to_string(id));
    node->Load(r, version);
    const std::int32_t link = r.ReadInt32();
    if (link != 0) r.RefuseField("the link is " + std::to_string(link) + "; a node in use has 0.");
  }
  return count;
}

// Before the pools are read: a file whose node or pipe pool holds more items
// than the program's pools is refused with both counts as soon as the pipe
// count is read, the nodes read to reach it and the pipes never: counts the
// file is long enough to hold are believed. The reader is left where it was;
// what the nodes' records replaced is noted again when the pool is read.
void RefusePoolsBeyondCapacity(TBinaryReader& r, const std::string& version) {
  const std::size_t start = r.Position();
  const std::int32_t nodes = ReadNodePoolOfAnySize(r, version);
  const std::int32_t pipes = ReadPoolCount(r, kFewestPipeEntryBytes, kPipeCountField, kMaxPipes);
  if (nodes > kMaxNodes || pipes > kMaxPipes) throw ESystemFileRefusal(SystemBeyondCapacityMessage(pipes, nodes));
  r.Seek(start);
}

// The notes without the second of two alike: a record read twice (the node
// pool, read once to count it) notes each of its replacements twice, and
// every note names its record and field.
void KeepFirstOfEach(std::vector<std::string>& notes) {
  std::unordered_set<std::string> seen;
  std::erase_if(notes, [&seen](const std::string& note) { return !seen.insert(note).second; });
}

void SaveBackgroundImage(TBinaryWriter& w, const TBackgroundImage& image) {
  WriteEnumByte(w, image.ImageType);
  if (image.ImageType == TBackgroundImageEnum::BackgroundImageBitmap) {
    SaveBitmapToStream(w, image.Bitmap);
    SaveBitmapToStream(w, image.BitmapAdjusted);
  } else {
    SaveMetafileToStream(w, image.MetaFile);
    SaveMetafileToStream(w, image.MetaFileAdjusted);
  }
  for (const std::int32_t value : {image.ImageX, image.ImageY, image.ImageStretchWidth, image.ImageStretchHeight,
                                   image.DisplayLayer, image.ImageOpacity}) {
    w.WriteInt32(value);
  }
  w.WriteBoolean(image.UseGreyScale);
  w.WriteBoolean(image.HideImage);
}

}  // namespace

void TNetwork::Save(TBinaryWriter& TheFileStream) {
  TBinaryWriter& w = TheFileStream;
  const std::string version = kProgramFileVersion;
  FileHeader.SetData(version, "", "");
  FileHeader.Save(w);
  WriteZeros(w, kReservedFieldASize);
  WriteZeros(w, kReservedFieldBSize);

  w.WriteInt32(MetaFileDrawing_XGridSpacing);
  w.WriteInt32(MetaFileDrawing_YGridSpacing);
  w.WriteDouble(IsometricXRadAng);
  w.WriteDouble(IsometricYRadAng);
  w.WriteDouble(SymbolScale);

  w.WriteInt32(FluidZonesCount);
  for (int zone = 1; zone <= FluidZonesCount; ++zone) {
    FluidZones[zone].Fluid.Save(w);
    w.WriteUInt32(FluidZones[zone].Color);
  }

  NodeSet.Save(w, version);
  PipeSet.Save(w, version);

  const auto saveLinks = [&w](const TNodeLinkArray& links, int count) {
    w.WriteInt32(count);
    for (int i = 1; i <= count; ++i) {
      w.WriteInt32(links[i].FromNodeId);
      w.WriteInt32(links[i].ToNodeId);
      w.WriteInt32(links[i].PipeId);
    }
  };
  saveLinks(NodeLinks, NodeLinksCount);
  saveLinks(NodeLinksClosedPipe, NodeLinksClosedPipeCount);

  w.WriteInt32(PipeLoopsCount);
  for (int loop = 1; loop <= PipeLoopsCount; ++loop) {
    for (int position = 1; position <= kMaxPipeLoopPipes; ++position) w.WriteInt32(PipeLoops(loop, position));
  }

  SaveConfigOptions(w);

  w.WriteInt32(FreeTextsCount);
  for (int id = 1; id <= FreeTextsCount; ++id) FreeTexts[id].Save(w);

  w.WriteInt32(BackgroundImagesCount);
  for (int slot = 1; slot <= BackgroundImagesCount; ++slot) {
    SaveBackgroundImage(w, BackgroundImages[static_cast<std::size_t>(slot)]);
  }
}

bool TNetwork::SaveSystemFile(const std::filesystem::path& FileName, std::string* error, const TWriteOptions& options) {
  TBinaryWriter writer;
  try {
    Save(writer);
  } catch (const EGeneralError& e) {
    if (error != nullptr) *error = e.what();
    return false;
  }
  // A file that the program could not open again is never written: the
  // value that stops it is named instead, and an old file stays as it was.
  // The read-back tells nobody: its boxes are answered as a batch answers
  // them.
  TBatchPrompt quiet;
  const auto readBack = std::make_unique<TNetwork>();
  const auto readSaved = [&] {
    TBinaryReader reader(writer.Bytes());
    readBack->ReadSystemFile(reader, quiet);
  };
  if (!ReadsBackWhole(readSaved, error)) return false;
  return WriteFileAtomically(FileName, writer.Bytes(), error, options);
}

bool TNetwork::LoadSystemFile(const std::filesystem::path& FileName, IPrompt& Prompt, std::string* error,
                              TLoadRefusal Refusal) {
  // A refusal of what the file holds, shown as Load shows it, or given back
  // with the reading errors for the caller's own box.
  const auto load = [&](TBinaryReader& reader) {
    if (Refusal == TLoadRefusal::Shown || error == nullptr) return Load(reader, Prompt);
    bool unexpected = false;
    return ReadOrRefuse(reader, Prompt, *error, unexpected);
  };
  // The header first, so that a file that is no system is refused without
  // being read whole.
  std::vector<std::uint8_t> bytes;
  if (!ReadFilePrefix(FileName, TFileHeader::kRecordSize, bytes, error)) return false;
  if (bytes.empty()) {
    if (error != nullptr) *error = "The file " + FileName.string() + " is empty.";
    return false;
  }
  TBinaryReader header(bytes);
  if (!IsReadableSystemFileHeader(header)) {
    // Refused by Load as it refuses a whole file.
    TBinaryReader refused(bytes);
    return load(refused);
  }
  // The rest is read only as far as the system goes: every count is checked
  // against its capacity and every stated size against the bytes left, so
  // bytes beyond a complete system are never read into memory.
  TFileByteSource source;
  if (!source.Open(FileName, error)) return false;
  TBinaryReader reader(source);
  return load(reader);
}

void TNetwork::ReadFileHeaderAndCheckVersion(TBinaryReader& TheFileStream) {
  try {
    Clear();
    const TReadPlace place(TheFileStream, kFileHeaderPlace);
    FileHeader.Load(TheFileStream);
  } catch (const EFieldReadError&) {
    throw;
  } catch (const std::exception&) {
    throw ESystemFileRefusal(kSystemFileFormatError);
  }
  const std::string refusal = SystemFileVersionRefusal(FileHeader.VersionReference);
  if (!refusal.empty()) throw ESystemFileVersionRefusal(refusal);
}

void TNetwork::ReadSystemFile(TBinaryReader& TheFileStream, IPrompt& Prompt) {
  // Every real of a system file is a number: NaN or an infinity is damage.
  TheFileStream.RefuseNonFiniteReals();
  ReadFileHeaderAndCheckVersion(TheFileStream);
  // The display units and the values the records replaced, told once the
  // system is loaded.
  std::vector<std::string> replaced;
  std::vector<std::string> replacedValues;
  const TReaderNotes notes(TheFileStream, replaced, replacedValues);
  try {
    const std::string version = FileHeader.VersionReference;
    LoadSystemFileRows(TheFileStream, version);
    const bool hasComponents = PrepareLoadedItems();
    RepairLoadedSystem(version, hasComponents, Prompt);
    UpdateDerivedValuesAfterLoad();
    UpdateDemandFlowUnitsAfterLoad();
    CheckWorkedOutQuantities(*this);
  } catch (const EFieldReadError&) {
    throw;
  } catch (const ESystemFileRefusal&) {
    throw;
  } catch (const EGeneralError&) {
    // The file's own checks refused it without naming a field.
    throw ESystemFileRefusal(kSystemFileFormatError);
  }
  KeepFirstOfEach(replaced);
  KeepFirstOfEach(replacedValues);
  if (!replaced.empty()) Prompt.Information(ReplacedDisplayUnitsText(replaced));
  if (!replacedValues.empty()) Prompt.Information(ReplacedValuesText(replacedValues));
  if (const std::string liquids = LiquidsMarkedAsGasText(*this); !liquids.empty()) Prompt.Warning(liquids);
}

bool TNetwork::ReadOrRefuse(TBinaryReader& TheFileStream, IPrompt& Prompt, std::string& Refusal, bool& Unexpected) {
  Refusal.clear();
  Unexpected = false;
  try {
    ReadSystemFile(TheFileStream, Prompt);
    return true;
  } catch (const ESystemFileVersionRefusal& e) {
    Clear();
    UpdateDemandFlowUnitsAfterLoad();
    Refusal = e.what();
  } catch (const ESystemFileRefusal& e) {
    // Nothing of a refused file is kept: the network is left empty.
    Clear();
    Refusal = e.what();
  } catch (const EFieldReadError& e) {
    // A value of one field refused: said with the record and the field.
    Clear();
    Refusal = FieldRefusalText(e.Line());
  } catch (const std::exception& e) {
    // Not the file's fault: said as such, with the error's text.
    Clear();
    Unexpected = true;
    Refusal = kSystemFileUnexpectedError + std::string(e.what()) + "\r";
  }
  return false;
}

bool TNetwork::Load(TBinaryReader& TheFileStream, IPrompt& Prompt) {
  std::string refusal;
  bool unexpected = false;
  if (ReadOrRefuse(TheFileStream, Prompt, refusal, unexpected)) return true;
  if (unexpected)
    Prompt.Error(refusal);
  else
    Prompt.Information(refusal);
  return false;
}

void TNetwork::LoadSystemFileRows(TBinaryReader& r, const std::string& version) {
  if (versionAtLeast(version, kReservedFieldAVersion)) r.Skip(kReservedFieldASize);
  r.Skip(kReservedFieldBSize);

  v7IsometricDrawing = false;
  if (versionAtLeast(version, kDrawingSettingsVersion)) {
    const TReadPlace place(r, "Drawing settings");
    if (CompareVersions(version, kLastIsometricFlagVersion) <= 0) v7IsometricDrawing = r.ReadBoolean();
    MetaFileDrawing_XGridSpacing = r.ReadCount(1, kLargestGridSpacing, "x grid spacing");
    MetaFileDrawing_YGridSpacing = r.ReadCount(1, kLargestGridSpacing, "y grid spacing");
    IsometricXRadAng = ReadFiniteReal(r, "isometric x angle");
    IsometricYRadAng = ReadFiniteReal(r, "isometric y angle");
    SymbolScale = ReadFiniteReal(r, "symbol scale");
    if (SymbolScale <= 0) r.RefuseField("the symbol scale is not above zero.");
  }

  LoadFluidZones(r, version);
  RefusePoolsBeyondCapacity(r, version);
  NodeSet.Load(r, version);
  PipeSet.Load(r, version);
  LoadLinks(r);
  RefuseUnsetNodesThatPipesJoin(*this);
  LoadPipeLoops(r);
  {
    const TReadPlace place(r, kConfigurationOptionsPlace);
    LoadConfigOptions(ConfigOptions, r, version);
  }

  const int freeTexts = r.ReadCount(0, kMaxFreeTexts, "free text count");
  const TCountedEntries texts(r, "free text count", freeTexts);
  for (int id = 1; id <= freeTexts; ++id) {
    const TReadPlace place(r, "Free text " + std::to_string(id));
    FreeTexts[id].Load(r, version);
    FreeTextsCount = id;
  }

  if (versionAtLeast(version, kBackgroundImagesVersion)) LoadBackgroundImages(r, version);
}

void TNetwork::LoadFluidZones(TBinaryReader& r, const std::string& version) {
  // Clear has put water, the slot's default colour and in-use in every slot.
  if (!versionAtLeast(version, kFluidZonesVersion)) {
    const TReadPlace place(r, "Fluid zone 1");
    FluidZones[1].Fluid.Load(r, version);
    FluidZonesCount = 1;
  } else {
    const int count = r.ReadCount(1, kMaxFluidZones, "fluid zone count");
    const TCountedEntries zones(r, "fluid zone count", count);
    for (int zone = 1; zone <= count; ++zone) {
      const TReadPlace place(r, "Fluid zone " + std::to_string(zone));
      FluidZones[zone].Fluid.Load(r, version);
      FluidZones[zone].Color = r.ReadUInt32();
    }
    FluidZonesCount = count;
  }
  for (int zone = 1; zone <= FluidZonesCount; ++zone) {
    if (!IsReadableFluid(FluidZones[zone].Fluid)) throw EReadError();
    // The tables show the kinematic viscosity the solve works with.
    FluidZones[zone].Fluid.FollowKinematicViscosity();
  }
}

void TNetwork::LoadLinks(TBinaryReader& r) {
  const auto loadTable = [this, &r](const char* table, const char* entry, auto addLink) {
    const std::string countField = std::string(table) + " count";
    const int count = r.ReadCount(0, kMaxNodeLinks, countField);
    const TCountedEntries links(r, countField, count);
    for (int i = 1; i <= count; ++i) {
      const TReadPlace place(r, std::string(entry) + " " + std::to_string(i));
      const std::int32_t from = r.ReadInt32();
      const std::int32_t to = r.ReadInt32();
      const std::int32_t pipe = r.ReadInt32();
      // A link to a free node or pipe, or a second link of a pipe.
      for (const auto& [end, id] : {std::pair{"from node", from}, std::pair{"to node", to}}) {
        if (!NodeSet.IsNodeUsed(id)) {
          r.RefuseField(std::string("the ") + end + " is " + std::to_string(id) +
                        ", which is not a node of the system.");
        }
      }
      if (!PipeSet.IsPipeUsed(pipe)) {
        r.RefuseField("the pipe is " + std::to_string(pipe) + ", which is not a pipe of the system.");
      }
      if (!addLink(from, to, pipe))
        r.RefuseField("the pipe is " + std::to_string(pipe) + ", which an earlier link joins.");
    }
  };
  loadTable("open link", "Open link", [this](int from, int to, int pipe) { return AddLink(from, to, pipe); });
  loadTable("closed link", "Closed link", [this](int from, int to, int pipe) { return AddClosedLink(from, to, pipe); });
  // Every pipe of the pool has exactly one link.
  if (NodeLinksCount + NodeLinksClosedPipeCount != GetPipeCount()) {
    r.RefuseField("the open link count is " + std::to_string(NodeLinksCount) + " and the closed link count " +
                  std::to_string(NodeLinksClosedPipeCount) + ", but the system has " + std::to_string(GetPipeCount()) +
                  " pipes, each joined by one link.");
  }
}

void TNetwork::LoadPipeLoops(TBinaryReader& r) {
  const int count = r.ReadCount(0, kMaxPipeLoops, "pipe loop count");
  if (r.Remaining() / (4 * static_cast<std::size_t>(kMaxPipeLoopPipes)) < static_cast<std::size_t>(count)) {
    r.RefuseCountBeyondFile("pipe loop count", count);
  }
  for (int loop = 1; loop <= count; ++loop) {
    for (int position = 1; position <= kMaxPipeLoopPipes; ++position) {
      // The loops are never used before the next solve rebuilds them: an
      // entry that is no pipe id is dropped, not taken for damage.
      const std::int32_t pipeId = r.ReadInt32();
      if (pipeId > 0 && pipeId <= kMaxPipes) PipeLoops.Set(loop, position, pipeId);
    }
  }
  // The loops' pipe counts are not stored: the next solve rebuilds the loops.
  PipeLoopsCount = count;
}

// The readers of the items hold places to the network's drawing area.

namespace {

constexpr std::int32_t kImageLayerCount = 3;
constexpr std::int32_t kLargestImageOpacity = 100;

// A background image's stretched width or height as the record holds it;
// one beyond Largest either way is replaced by the nearest limit.
std::int32_t ReadImageStretch(TBinaryReader& r, const char* field, std::int32_t largest) {
  const std::int32_t value = r.ReadInt32();
  return DrawnIntegerOr(r, value, field, -largest, largest, std::clamp(value, -largest, largest));
}

}  // namespace

void TNetwork::LoadBackgroundImages(TBinaryReader& r, const std::string& version) {
  const int count = r.ReadCount(0, kMaxBackgroundImages, "background image count");
  const TCountedEntries images(r, "background image count", count);
  for (int slot = 1; slot <= count; ++slot) {
    const TReadPlace place(r, "Background image " + std::to_string(slot));
    TBackgroundImage& image = BackgroundImages[static_cast<std::size_t>(slot)];
    image.ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
    if (versionAtLeast(version, kImageTypeVersion)) {
      image.ImageType = ReadEnumByte<TBackgroundImageEnum>(r, 2, "picture type");
    }
    if (image.ImageType == TBackgroundImageEnum::BackgroundImageBitmap) {
      LoadBitmapFromStream(r, image.Bitmap, kImagePictureField);
      LoadBitmapFromStream(r, image.BitmapAdjusted, kImageAdjustedPictureField);
      SetTo24BitBitmap(r, image.Bitmap, kImagePictureField);
      SetTo24BitBitmap(r, image.BitmapAdjusted, kImageAdjustedPictureField);
    } else {
      LoadMetafileFromStream(r, image.MetaFile, kImagePictureField);
      LoadMetafileFromStream(r, image.MetaFileAdjusted, kImageAdjustedPictureField);
    }
    image.AdjustedPictureChanged();
    image.ImageX = ReadPlaceX(r, "x position");
    image.ImageY = ReadPlaceY(r, "y position");
    // The size the picture is stretched to, at most twice the drawing's
    // either way (a handle dragged past the opposite edge turns it round).
    image.ImageStretchWidth = ReadImageStretch(r, "width", kLargestPlaceX);
    image.ImageStretchHeight = ReadImageStretch(r, "height", kLargestPlaceY);
    // The image dialog's three layers, and its opacity track bar's 0 to 100.
    const std::int32_t layer = r.ReadInt32();
    image.DisplayLayer =
        IntegerTakenOr(r, layer, "display layer", 1, kImageLayerCount, std::clamp(layer, 1, kImageLayerCount));
    const std::int32_t opacity = r.ReadInt32();
    image.ImageOpacity =
        IntegerTakenOr(r, opacity, "opacity", 0, kLargestImageOpacity, std::clamp(opacity, 0, kLargestImageOpacity));
    image.UseGreyScale = r.ReadBoolean();
    image.HideImage = r.ReadBoolean();
    image.Selected = false;
    image.OrigX = image.ImageX;
    image.Origy = image.ImageY;
    BackgroundImagesCount = slot;
  }
}

bool TNetwork::PrepareLoadedItems() {
  bool hasComponents = false;
  const auto prepare = [&](const TNodeLink& link) {
    TPipe& pipe = GetPipe(link.PipeId);
    // Before the curves are fitted: the flows are named as the grid takes
    // them, not by the mass flows fitting works out from them.
    if (pipe.Pump.IsMade()) {
      CheckPumpCurveFlows(*pipe.Pump, ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3,
                          ItemPlace("Pipe", link.PipeId, pipe.Name));
    }
    HoldLossesAsTheirUnitsSay(pipe);
    if (pipe.ComponentPressureCount > 0) hasComponents = true;
    RefuseQuantitiesNotNumbers(pipe, ItemPlace("Pipe", link.PipeId, pipe.Name));
  };
  for (int i = 1; i <= NodeLinksCount; ++i) prepare(NodeLinks[i]);
  for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) prepare(NodeLinksClosedPipe[i]);
  RefuseDefaultPipeQuantitiesNotNumbers(*DefaultPipe);
  return hasComponents;
}

void TNetwork::RepairLoadedSystem(const std::string& version, bool HasComponents, IPrompt& Prompt) {
  bool componentIssueRelease = false;
  for (const char* release : kComponentIssueReleases) {
    if (CompareVersions(version, release) == 0) componentIssueRelease = true;
  }
  if (componentIssueRelease && HasComponents) {
    Prompt.Warning(kComponentDataOfReleaseWarningStart + version + kComponentDataOfReleaseWarningMiddle + version +
                   kComponentDataOfReleaseWarningEnd);
  }
  RemoveNodesOffDrawingArea(Prompt);
  CheckLoadOfOldSystemVersion(Prompt);
}

std::string TNetwork::GetFileVersionReference(const std::filesystem::path& Filename) {
  try {
    std::vector<std::uint8_t> bytes;
    if (!ReadFilePrefix(Filename, TFileHeader::kRecordSize, bytes)) return std::string();
    TBinaryReader reader(bytes);
    FileHeader.Load(reader);
    return FileHeader.VersionReference;
  } catch (const std::exception&) {
    return std::string();
  }
}

std::string TNetwork::GetFileVersionErrorString(const std::string& TheFileVersion) {
  return "The file was produced by Corvane version " + TheFileVersion + "\r\r" + "This version of Corvane is " +
         kProgramFileVersion + " and cannot read the file." + "\r\r" + "Please use Corvane version " + TheFileVersion +
         " or newer to load the file." + "\r";
}

void TNetwork::CheckLoadOfOldSystemVersion(IPrompt& Prompt) const {
  const std::string& version = FileHeader.VersionReference;
  if (CompareVersions(version, kLastOldArrangementVersion) > 0) return;
  Prompt.Information(kOldSystemVersionNoticeStart + version + kOldSystemVersionNoticeMiddle + kProgramFileVersion +
                     kOldSystemVersionNoticeEnd);
}

// The steps of loading that the editor geometry and the solve preparation
// carry out.

void TNetwork::RemoveNodesOffDrawingArea(IPrompt& Prompt) {
  if (!ExistsNodeOffScreen()) return;
  // The warning names what goes: the nodes outside the area with their
  // positions, and every pipe, open or closed, that joins one of them.
  SelectItemsOffScreen();
  std::string nodes;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    if (!node.Selected) continue;
    nodes += (nodes.empty() ? "" : "; ") + ItemPlace("Node", id, node.Name) + " (x = " + std::to_string(node.x) +
             ", y = " + std::to_string(node.y) + ")";
  }
  std::vector<int> pipeIds;
  const auto noteLinks = [&](const auto& links, int count) {
    for (int i = 1; i <= count; ++i) {
      if (GetNode(links[i].FromNodeId).Selected || GetNode(links[i].ToNodeId).Selected)
        pipeIds.push_back(links[i].PipeId);
    }
  };
  noteLinks(NodeLinks, NodeLinksCount);
  noteLinks(NodeLinksClosedPipe, NodeLinksClosedPipeCount);
  std::sort(pipeIds.begin(), pipeIds.end());
  std::string pipes;
  for (const int id : pipeIds) pipes += (pipes.empty() ? "" : "; ") + ItemPlace("Pipe", id, GetPipe(id).Name);
  std::string text = std::string(kNodesOffTheGridWarning) + "\r" + kNodesRemoved + nodes + ".\r";
  if (!pipes.empty()) text += std::string("\r") + kPipesRemoved + pipes + ".\r";
  Prompt.Warning(text);
  DeleteSelectedItems();
}

void TNetwork::UpdateDerivedValuesAfterLoad() {
  // The equivalent flows of control valves, set-flow pumps and components
  // (SetAllFlowControlEquivalentMassFlowRates,
  // SetAllPumpAtSetFlowRateEquivalentMassFlowRates,
  // SetAllComponentEquivalentMassFlowRates), for the pipes of the zones whose
  // density they can be worked out at.
  for (int i = 1; i <= NodeLinksCount; ++i) {
    TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    if (!HasWorkableDensity(fluid)) continue;
    if (pipe.FlowControlCount > 0) {
      try {
        pipe.FlowControl.SetEquivalentFlowAndMassFlowRate(fluid, ConfigOptions.Atmosphere_bar_a,
                                                          ConfigOptions.GasFlowTemperaturePressureModel);
      } catch (const EConversionsClass&) {
        // A standard gas flow is worked out at the fluid's absolute pressure
        // and temperature: none can be at or below a vacuum or 0 K.
        RefuseItemValue(ItemPlace("Pipe", NodeLinks[i].PipeId, pipe.Name) + ", control valve",
                        "the set flow cannot be worked out as the other kinds of flow at the zone fluid's pressure "
                        "and temperature and the atmosphere.");
      }
    }
    if (pipe.Pump.IsMade()) pipe.Pump->SetEquivalentFlowAndMassFlowRate(fluid.density_kgs_m3);
    if (pipe.ComponentPressure.IsMade()) pipe.ComponentPressure->SetEquivalentFlowAndMassFlowRate(fluid.density_kgs_m3);
  }
  SetDefaultReportOptionPipeData();
}

void TNetwork::UpdateDemandFlowUnitsAfterLoad() {
  // A demand of a zone whose density nothing can be worked out at keeps the
  // kind it was entered in: converted, it would lose its value. The kinds
  // are brought in line before the next solve, once the fluid is mended.
  for (int zone = 1; zone <= FluidZonesCount; ++zone) {
    if (!HasWorkableDensity(ZoneFluid(zone))) return;
  }
  SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  SetAllDemandFlowsMasterUnitToUseMassFlowUnitIfCurrentlyLiquidAndUseGasFlowUnit();
  // A gas demand entered as a volume flow has just become a standard gas flow,
  // its equivalents worked out from the volume. The next load works them out
  // from the gas flow, which can move the volume flow by its last bit; work
  // them out from the gas flow now, so that a system saved and loaded again
  // keeps its bytes.
  SetAllGasDemandEquivalentsFromGasFlow();
}

}  // namespace corvane
