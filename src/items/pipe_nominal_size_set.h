#pragma once

// Every pipe size of every pipe table in the "PipeTables" folder in one sorted
// array, and the table of materials and schedules with the file each came
// from. The network uses it to give a pipe the wall thickness, outer
// diameter, weight and nominal size that match its inner diameter, material
// and schedule; the pipe manager and the edit grid use it to pick sizes.
//
// Materials and schedules are held as comparison keys: the text without
// blanks, dots and dashes, in lower case (SimplifyForMatchNoDots).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engineering/file_header.h"
#include "engineering/seams.h"
#include "items/pipe_diameter_set.h"

namespace corvane {

inline constexpr int kStartUpPipeMaterialSetSize = 500;
inline constexpr int kStartUpPipeNominalSizeSetSize = 5000;

// Progress texts of the folder load.
inline constexpr const char* kLoadingPipeTables = "Loading Pipe Tables...";
inline constexpr const char* kLoadingPipeTable = "Loading: ";
inline constexpr const char* kSortingPipeDiameterData = "Sorting Pipe Diameter Data...";
inline constexpr const char* kSortingPipeMaterialData = "Sorting Pipe Material Data...";
// Followed by the size capacity, "." and a carriage return.
inline constexpr const char* kPipeNominalSizeSetTooLarge =
    "Pipe Nominal Size set File too large. Max Pipes allowed in file is ";
// Followed by the path of the file being read, or of the folder.
inline constexpr const char* kErrorReadingPipeTables =
    "Error reading Pipe database files.\r\rPlease check read/write file permissions on:\r";

// Why a pipe table is left out of the set (after its path in the message
// the load shows): it cannot be opened (the system's reason), holds no byte,
// is UTF-16 text, or its first line is no header.
inline constexpr const char* kPipeTableEmpty = "the file is empty";
inline constexpr const char* kPipeTableUtf16 = "UTF-16 text: pipe tables are 8-bit text";
inline constexpr const char* kPipeTableNoHeader = "line 1 is not the header line of a pipe table";

// A pipe table that gave the set none of its sizes: Reason says why it could
// not be read; empty when it was read but its sizes (or its material and
// schedule) do not fit in what the set holds.
struct TLeftOutPipeTable {
  std::filesystem::path File;
  std::string Reason;
};

// The message that names the tables a load left out: those that cannot be
// read, each with its reason ("Error reading Pipe database files." ...),
// then those that do not fit, under kPipeNominalSizeSetTooLarge with the
// size capacity; at most 10 of each named, the rest counted.
std::string LeftOutPipeTablesText(const std::vector<TLeftOutPipeTable>& Tables, int MaxPipeCount);

// A pipe table a load read (whole or with damaged lines left out), as the
// pipe manager lists it: its material, schedule and roughness are those of
// its first size, and its size range runs from its first size to its last,
// in the order of the file.
struct TReadPipeTable {
  std::filesystem::path File;
  // The extension the load listed it by (kPipeTableExtension ...), which its
  // name ends with in any case.
  std::string Extension;
  int SizeCount = 0;
  std::string Material;
  std::string ScheduleClass;
  double InnerRoughness_m = 0;
  std::string FirstNominalMetricString;
  std::string FirstNominalImperialString;
  std::string LastNominalMetricString;
  std::string LastNominalImperialString;
};

struct TPipeMaterialData {
  static constexpr std::size_t kMaterialCapacity = 40;
  static constexpr std::size_t kScheduleClassCapacity = 20;
  static constexpr std::size_t kPipeDataFilenameCapacity = 100;

  std::string Material;          // key
  std::string ScheduleClass;     // key
  std::string PipeDataFilename;  // the table's file name without its folder
};

struct TPipeNominalSizeData {
  static constexpr std::size_t kMaterialCapacity = 40;
  static constexpr std::size_t kScheduleClassCapacity = 20;
  static constexpr std::size_t kNominalSizeCapacity = 20;

  std::string Material;       // key
  std::string ScheduleClass;  // key
  double InnerRoughness_m = 0;
  std::int32_t NominalDiameterMetric = 0;  // mm
  std::string NominalDiameterMetricString;
  std::string NominalDiameterImperialString;
  double WallThickness_m = 0;
  double OuterDiameter_m = 0;
  double Density_lb_per_inch3 = 0;  // of the wall, worked out from the table weight
  double InnerDiameter_m = 0;
};

// Receives the progress texts of a folder load.
using TPipeTableProgress = std::function<void(const std::string& text)>;

// Sizes are numbered 1 to pPipeCount(), materials 1 to pMaterialCount().
// After a load the first pLastDefaultPipeIndex() sizes are those of the
// default table in file order; the others are in ascending order of material,
// schedule and outer diameter, so that each material and schedule forms one
// group ordered by outer diameter. The material table is in ascending order
// of material and schedule.
class TPipeNominalSizeSet {
 public:
  // Capacities below 0 count as 0.
  TPipeNominalSizeSet(int PipeMaterialSizeSet, int PipeNominalSizeSetSize);

  int pPipeCount() const { return static_cast<int>(PipeNominalSizeDataArray.size()); }
  int pMaxPipeCount() const { return MaxPipeCount; }
  int pLastDefaultPipeIndex() const { return LastDefaultPipeIndex; }
  int pMaterialCount() const { return static_cast<int>(PipeMaterialDataArray.size()); }
  int pMaxMaterialCount() const { return MaxMaterialCount; }
  // The last loading text reported.
  const std::string& pCurrentFilename() const { return currentFilename; }
  // The header of the table file read last.
  const TFileHeader& pFileHeader() const { return FileHeader; }

  // No materials and no sizes.
  void Clear();

  static void CopyPipeNominalSizeData(const TPipeNominalSizeData& FromPipeNominalSizeData,
                                      TPipeNominalSizeData& ToPipeNominalSizeData);
  static void SwitchPipeNominalSizeData(TPipeNominalSizeData& PipeNominalSizeData1,
                                        TPipeNominalSizeData& PipeNominalSizeData2);
  static void SwitchPipeMaterialData(TPipeMaterialData& PipeMaterialData1, TPipeMaterialData& PipeMaterialData2);

  // A copy of size Index; an index outside 1 to the count gives size 1 (a
  // cleared size when the set is empty).
  TPipeNominalSizeData getPipeNominalSizeData(int Index) const;
  // A copy of material entry Index; an index outside 1 to the count gives a
  // cleared entry.
  TPipeMaterialData getPipeMaterialData(int Index) const;

  // The material table's best match for a material and schedule text: the
  // material by equal key, then by one key beginning with the other (keys of
  // more than 2 characters), then by equal first 6 characters, else the first
  // entry; then a schedule of that material by the same rules. When no
  // schedule matches, the material and schedule of size 1 (the default
  // table's) and an empty file name.
  void getMaterialAndScheduleString(const std::string& MaterialString, const std::string& ScheduleString,
                                    std::string& TheSelecedMaterialString, std::string& TheSelectedScehduleString,
                                    std::string& ThePipeDataFilename) const;
  // In the group of the material and schedule (texts turned into keys): the
  // first size whose inner diameter is at least the one given, else the
  // group's last size; 0 when the set holds no such group.
  int getIDPipeNominalSizeSetIndex(double InnerDiameter_m, const std::string& MaterialString,
                                   const std::string& ScheduleString) const;
  // Whether a bore lies beyond every size of the group the material and
  // schedule texts take (above the group's largest inner diameter, or not a
  // number): no size's nominal size belongs to it. False when the set holds
  // no such group.
  bool IsBoreBeyondEverySize(double InnerDiameter_m, const std::string& MaterialString,
                             const std::string& ScheduleString) const;
  // In the group of the material and schedule keys: the size nearest the
  // outer diameter from below or above (the larger only when the diameter is
  // beyond the midpoint of the two), the first when the diameter is below
  // the group's smallest, the last when above its largest; 0 when the set
  // holds no such group.
  int getODPipeNominalSizeSetIndex(double OuterDiameter_m, const std::string& MaterialString,
                                   const std::string& ScheduleString) const;

  // The table size for a pipe of this material, schedule and inner diameter:
  // the wall thickness, outer diameter (inner diameter + 2 walls), weight and
  // nominal size of the size found. foundMatch when the outer diameter lies
  // within 94 % to 106 % (bounds excluded) of the size's, trying the next
  // larger size of the same group when the nearest one misses; otherwise the
  // default table's size is taken without that test. Values are left as they
  // were when the set holds nothing to match.
  void GetMatchingDiameterData(const std::string& MaterialString, const std::string& ScheduleString,
                               double InnerDiameter_m, double& WallThickness_m, double& OuterDiameter_m,
                               double& WeightPerMetre_kg, std::int32_t& NominalMetricSize,
                               std::string& NominalMetricString, std::string& NominalImperialString,
                               bool& foundMatch) const;
  // The nominal size of that match; Updated false (and the three values left
  // alone) when there is none.
  void CalcNominalMetricSize(double InnerDiameter_m, const std::string& MaterialString,
                             const std::string& ScheduleString, std::int32_t& NominalDiameter_mm,
                             std::string& NominalDiameterMetricString, std::string& NominalDiameterImperialString,
                             bool& Updated) const;

  // Appends every size of the list. A list that does not fit in the free
  // capacity is not taken at all: the warning kPipeNominalSizeSetTooLarge
  // and false.
  bool AddOnPipeDiameterSetData(const TPipeDiameterSet& ThePipeDiameterSet, IPrompt& ThePrompt);
  // Appends a material entry (texts as keys); a full material table shows the
  // warning kPipeNominalSizeSetTooLarge (with the size capacity) and adds
  // nothing.
  bool AddToPipeMaterialSetData(const std::string& TheMaterial, const std::string& TheSchedule,
                                const std::string& TheFilename, IPrompt& ThePrompt);
  // Gives every size of the list the nominal size matched in the default
  // table's group (that of size 1).
  void UpdatePipeDiameterSetToDefaultNominalSizes(TPipeDiameterSet& ThePipeDiameterSet) const;

  // Material + schedule + the outer diameter in metres with 6 decimals padded
  // on the left to 20 characters, in the 8-bit form compared by the sort.
  std::string PipeNominalSizeDataStringToSortOn(int PipeNominalSizeDataArrayIndex) const;
  // Sorts sizes iLo to iHi by that key (quicksort on the middle entry's key).
  void QuickSortPipeNominalSizeDataByMaterialScheduleOD(int iLo, int iHi);
  // Material + " " + schedule.
  std::string PipeMaterialDataStringToSortOn(int PipeMaterialDataArrayIndex) const;
  // Ascending by that key; entries with equal keys keep their order.
  void BubbleSortPipeMaterialDataByMaterial();

  // Rebuilds the set from the tables of the folder: the first ".cvpin" table
  // (the default nominal sizes, no material entry), every ".cvpil" table,
  // every ".cvpi" table and every ".cvpiu" (user) table, each in name order,
  // then sorts. A table that cannot be read (not opened, empty, no header,
  // a program table too large for the list) or whose sizes do not fit is
  // left out and the other tables are read; the load ends with one warning
  // naming them all (LeftOutPipeTablesText) and lists them in
  // pLeftOutTables. A damaged line of any table is left out and the table's
  // other sizes are read; the table is listed in pDamagedTables for the
  // caller to report. False only when an error ends the load early: the
  // information box kErrorReadingPipeTables names the file being read, and
  // what was read stays (sorted).
  bool LoadFromPipeDiameterSetData(const std::filesystem::path& PipeFolderPath, const TPipeTableProgress& proc1,
                                   IPrompt& ThePrompt);
  // The tables of the last load that did not read whole, with the first
  // line each left out (1 is the header line).
  const std::vector<TDamagedTable>& pDamagedTables() const { return DamagedTables; }
  // The tables the last load left out, in the order it met them.
  const std::vector<TLeftOutPipeTable>& pLeftOutTables() const { return LeftOutTables; }
  // The tables the last load read, in the order it read them.
  const std::vector<TReadPipeTable>& pReadTables() const { return ReadTables; }
  // True when the last load left tables out and the set holds no size of
  // this very material and schedule (as keys): the pipe's own table may be
  // one of those left out, so no size of the set is its size.
  bool IsOwnTableLeftOut(const std::string& MaterialString, const std::string& ScheduleString) const;

 private:
  void ReportLoading(const TPipeTableProgress& proc1, const std::string& text);
  void SortLoaded();
  int FirstOfGroup(const std::string& MaterialKey, const std::string& ScheduleKey) const;
  bool SameGroup(int index, const std::string& MaterialKey, const std::string& ScheduleKey) const;
  // Step 2 of the match with one group; false when a lookup gives no size.
  bool MatchInGroup(const std::string& MaterialKey, const std::string& ScheduleKey, double InnerDiameter_m,
                    bool toleranceTest, double& WallThickness_m, double& OuterDiameter_m, double& WeightPerMetre_kg,
                    std::int32_t& NominalMetricSize, std::string& NominalMetricString,
                    std::string& NominalImperialString, bool& foundMatch) const;
  const TPipeNominalSizeData& Size(int index) const {
    return PipeNominalSizeDataArray[static_cast<std::size_t>(index - 1)];
  }

  TFileHeader FileHeader;
  std::vector<TDamagedTable> DamagedTables;
  std::vector<TLeftOutPipeTable> LeftOutTables;
  std::vector<TReadPipeTable> ReadTables;
  // Material k at index k - 1; size k at index k - 1.
  std::vector<TPipeMaterialData> PipeMaterialDataArray;
  int MaxMaterialCount = 0;
  std::vector<TPipeNominalSizeData> PipeNominalSizeDataArray;
  int MaxPipeCount = 0;
  int LastDefaultPipeIndex = 0;
  std::string currentFilename;
};

}  // namespace corvane
