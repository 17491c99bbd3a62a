#pragma once

// The pump library index: one library (a folder directly inside the "Pumps"
// folder) at a time, read from its pump files into pumps of its own, with the
// library's folder trees, the duty-point searches over its pumps and the
// grids they fill. The main window makes one at start-up and hands it to the
// pump dialogs; it reads no file until a library is indexed, and makes each
// entry's pump only when that entry's file is read.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engineering/string_grid.h"
#include "engineering/units.h"
#include "items/pump.h"

namespace corvane {

// Where a searched duty flow must lie relative to a pump's best-efficiency flow.
enum class TFlowPreference : int { FlowNoPreference = 0, FlowLeftOfBEP = 1, FlowRightOfBEP = 2 };

// What a search looks for: the entries of the library dialog's "look for" list.
enum class TPumpSearchMethod : int { BestEfficiency = 0, FastestSpeed = 1, LargestImpeller = 2 };

inline constexpr int kPumpIndexCapacity = 1000;

inline constexpr const char* kPumpIndexBuildError = "Error occured building Pump Database Index from folder:";

inline constexpr const char* kPumpFileNotReadable =
    "The file is cut short or damaged, or it is not a pump file this version of Corvane reads.";

// A pump file the index left out: its full path and why it was not read.
struct TSkippedPumpFile {
  std::string Path;
  std::string Reason;
};

// The warning that names the pump files a build left out.
std::string SkippedPumpFilesText(const std::vector<TSkippedPumpFile>& Files);

// One indexed pump file. Paths below the "Pumps" folder use "/" and begin
// with it: "/Library/Sub/a.cvpm".
struct TPumpIndexItem {
  std::string RelativeFilePath;
  std::string FolderName;  // the folder that holds the file directly
  std::string Filename;    // with its extension
  bool Selected = false;   // ticked for the grid of selected pumps
  std::unique_ptr<TPump> Pump;
};

// A node of a library's folder tree: a folder (image 0) or a pump file
// (image 1, with the number of its index entry, or 0 when the tree was read
// from the disk).
struct TPumpTreeNode {
  std::string Text;
  int ImageIndex = 0;
  int EntryNumber = 0;
  std::vector<TPumpTreeNode> Children;

  bool IsPump() const { return ImageIndex == 1; }
  // The direct child of that text (case-sensitive), added as a folder when
  // there is none.
  TPumpTreeNode& AddTreeNodeIfNotExists(const std::string& NodeText);
};

// The inputs of a duty-point search, in base units.
struct TPumpSearchInput {
  double Flow_kgs = 0;
  TUnit FlowUnit = unt_kg_sec;
  double Head_mHd = 0;
  TUnit HeadUnit = unt_m_hd_fluid;
  TUnit ImpellerDiameterUnit = unt_mm;
  int SpeedMinRpm = 0;
  int SpeedMaxRpm = 3600;
  double FluidDensity_kgs_m3 = 1000;
  TFlowPreference FlowPreference = TFlowPreference::FlowNoPreference;
  double AllowedPercentHeadMiss = 5;
  double Atmosphere_bar_a = 1.01325;  // for heads shown as pressures
};

class TPumpDatabase {
 public:
  // The head of a pump at a volume flow; the search asks through this (tests
  // count the evaluations).
  using THeadEvaluator = std::function<double(const TPump& ThePump, double Flow_m3s, double FluidDensity_kgs_m3)>;

  TPumpDatabase();
  TPumpDatabase(const TPumpDatabase&) = delete;
  TPumpDatabase& operator=(const TPumpDatabase&) = delete;
  ~TPumpDatabase();

  std::string folderPath;     // the library folder last indexed
  std::string topFolderName;  // its last component: the library's name
  int pumpCount = 0;          // entries in use, 0 to 1000
  TUnit flowUnit = unt_kg_sec;
  TUnit headUnit = unt_m_hd_fluid;
  TUnit impellerDiameterUnit = unt_mm;
  THeadEvaluator HeadEvaluator;
  // The pump files the last build left out, in the order met.
  std::vector<TSkippedPumpFile> SkippedFiles;

  // Entry 1 to pumpCount.
  TPumpIndexItem& Entry(int Number);
  const TPumpIndexItem& Entry(int Number) const;

  void IndexClear();
  void IndexUnSelectAll();
  // Indexes one library; the caller clears the index first. A pump file that
  // cannot be read (larger than any pump file, cut short, damaged, or no
  // regular file: a named pipe, a link that loops or leads nowhere) is left
  // out and listed in SkippedFiles, and the build goes on. Each file is read
  // once, however many links lead to it or its folder, and a link back up to
  // the library or above it is not followed; a folder that
  // cannot be listed ends the build with ErrorCode 1 (the entries read
  // before stay); a full index sets MessageString to the limit text.
  void IndexBuild(const std::string& TheFolderPath, double TheFluidDensity_kgs_m3, int& ErrorCode,
                  std::string& ErrorString, std::string& MessageString);

  // The path of a file below the last "Pumps" folder of its path, "/" first.
  static std::string RelativePathFromPumpFolder(const std::string& TheFilePath);
  std::string GetFullPathFromRelativePath(const std::string& TheRelativePath) const;

  // The tree of the index's folders and files, rooted at the library.
  TPumpTreeNode TreeViewBuildFromIndex() const;
  // The tree of a folder read from the disk: the folder, its sub-folders
  // and the pump files directly in each.
  static TPumpTreeNode TreeViewBuildFoldersBasedOnFileSystem(const std::string& FromFolderPath);
  // The sub-folders of a folder, sorted by name.
  static std::vector<std::string> TStringsBuildTopLevelFoldersBasedOnFileSystem(const std::string& FromFolderPath);

  // The searches: one result row per qualifying pump from StartRowNum on;
  // StartRowNum ends one past the last row written.
  void IndexFindMatchingPumpsAddToStringGrid(TPumpSearchMethod Method, const TPumpSearchInput& Input,
                                             TStringGrid& TheStringGrid, int& StartRowNum);
  void AddPumpRowHeaderToStringGrid(TStringGrid& TheStringGrid) const;
  void AddPumpToStringGrid(const TPump& ThePump, const TPumpSearchInput& Input, TStringGrid& TheStringGrid,
                           int ThePumpIndexNumber, int TheRowNum) const;
  // The grid of ticked pumps from TheStartRow: two heading rows, then one
  // row per ticked entry; TheFinishRow is the last row written.
  void PopulateStringGridPumpDataSelected(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow) const;

  // The best-efficiency flow (kg/s) of a pump's running efficiency curve; 0
  // when the curve has no efficiency above 0.
  static double BestEfficiencyFlow_kgs(const TPump& ThePump);

 private:
  // True when a build is to read the folder: false for the library itself
  // or a folder above it, and for a folder (its links resolved) read before.
  bool EnterFolder(const std::string& TheFolderPath);
  void IndexAddPumpsFromFolder(const std::string& TheFolderPath, double TheFluidDensity_kgs_m3);
  void IndexAddPumpsFromFolderSubFolders(const std::string& TheFolderPath, double TheFluidDensity_kgs_m3);
  void IndexAddPump(const std::string& TheFolderPath, const std::string& ThePumpFilename,
                    double TheFluidDensity_kgs_m3);
  double HeadAt(const TPump& ThePump, double Flow_m3s, double FluidDensity_kgs_m3) const;
  // The trim search at one speed: true with the accepted diameter when the
  // speed qualifies before the preference test.
  // The trial updates of one pump in a search. A trial whose head is found
  // without the full update leaves that update pending; only the last of a
  // run of them is ever run (see TrialHead).
  struct TTrialPump {
    TPump* Pump = nullptr;
    bool Fresh = false;  // the base flows in kg/s are those of this density
    bool Pending = false;
    int PendingSpeed_rpm = 0;
    double PendingDiameter_m = 0;
    TPumpCurve Scratch;
  };
  double TrialHead(TTrialPump& T, int Speed, double Diameter_m, double Q_m3s, double FluidDensity_kgs_m3) const;
  static void TrialUpdate(TTrialPump& T, int Speed, double Diameter_m, double FluidDensity_kgs_m3);
  static void TrialSettle(TTrialPump& T, double FluidDensity_kgs_m3);
  bool TrySpeed(TTrialPump& T, int Speed, double StartDiameter_m, double inc, double Q_m3s, double LowHead,
                double HighHead, const TPumpSearchInput& Input, double& Diameter_m);

  std::vector<TPumpIndexItem> pumpIndex_;
  // The state of one build: the library's real path and the real paths of
  // the folders read and the files met so far.
  std::string libraryRealPath_;
  std::set<std::string> visitedFolders_;
  std::set<std::string> metFiles_;
};

}  // namespace corvane
