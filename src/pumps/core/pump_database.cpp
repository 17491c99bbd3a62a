#include "pumps/core/pump_database.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engineering/binary_stream.h"
#include "engineering/errors.h"
#include "engineering/file_io.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/util.h"
#include "engineering/version.h"
#include "items/pump_file.h"
#include "items/pump_trials.h"

namespace corvane {

namespace {

namespace fs = std::filesystem;

std::string LastComponent(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path without its last component and without a trailing "/".
std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// True when something, a link that leads nowhere included, stands at the path.
bool IsThere(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(fs::path(path), ec));
}

// The pump files directly in a folder, sorted by name, the pump extension in
// any case: with `everyEntry`, also the entries that are no regular file (a
// named pipe, a link that loops), which the index names as left out.
std::vector<std::string> PumpFileNames(const std::string& folder, bool everyEntry = false) {
  std::vector<std::string> names;
  const fs::path path(folder);
  for (const fs::path& file : everyEntry ? ListFileEntriesSorted(path, ".cvpm") : ListFilesSorted(path, ".cvpm")) {
    names.push_back(file.filename().string());
  }
  return names;
}

// The path with its links resolved; when they cannot be (a link that loops),
// the path made absolute.
std::string RealPath(const std::string& path) {
  std::error_code ec;
  fs::path real = fs::canonical(fs::path(path), ec);
  if (ec) real = fs::absolute(fs::path(path), ec).lexically_normal();
  return real.string();
}

// True when the folder is `inner` or holds it at any depth (both real paths).
bool Encloses(const std::string& folder, const std::string& inner) {
  const fs::path outer(folder);
  const fs::path within(inner);
  auto at = within.begin();
  for (const fs::path& component : outer) {
    if (at == within.end() || *at != component) return false;
    ++at;
  }
  return true;
}

// Rounds half to even, as the trim search's start on the largest impeller does.
double RoundHalfEven(double x) { return std::nearbyint(x); }

// The diameter rounded down to whole increments, a quotient that is whole
// only up to rounding counting as that whole number of increments.
double WholeIncrementsBelow(double Diameter_m, double inc) {
  return static_cast<double>(WholeSteps(Diameter_m / inc)) * inc;
}

std::string IntText(int value) { return std::to_string(value); }

std::string LengthText(double value_m, TUnit unit, int decimals) {
  return ConvertAndFormatUnitDecimals(unt_m, unit, decimals, value_m);
}

// The best-efficiency flow of an efficiency curve (see BestEfficiencyFlow_kgs).
double BestEfficiencyFlowOf(const TQuadraticCurves& curve) {
  if (curve.PointsCount < 1) return 0;
  double x = 0;
  double maxY = 0;
  curve.CalculateXAtMaxY(0, curve.CurvePoints[static_cast<std::size_t>(curve.PointsCount)].X, x, maxY);
  return x;
}

}  // namespace

TPumpTreeNode& TPumpTreeNode::AddTreeNodeIfNotExists(const std::string& NodeText) {
  for (TPumpTreeNode& child : Children) {
    if (child.Text == NodeText) return child;
  }
  TPumpTreeNode node;
  node.Text = NodeText;
  Children.push_back(std::move(node));
  return Children.back();
}

TPumpDatabase::TPumpDatabase() { IndexClear(); }

TPumpDatabase::~TPumpDatabase() = default;

TPumpIndexItem& TPumpDatabase::Entry(int Number) { return pumpIndex_.at(static_cast<std::size_t>(Number - 1)); }

const TPumpIndexItem& TPumpDatabase::Entry(int Number) const {
  return pumpIndex_.at(static_cast<std::size_t>(Number - 1));
}

std::string SkippedPumpFilesText(const std::vector<TSkippedPumpFile>& Files) {
  std::vector<std::string> named;
  for (const TSkippedPumpFile& file : Files) named.push_back(file.Path + "\r" + file.Reason);
  return (Files.size() == 1 ? "This pump file cannot be read and is left out of the pump library:"
                            : "These pump files cannot be read and are left out of the pump library:") +
         NamedFirstTen(named, "\r\r");
}

void TPumpDatabase::IndexClear() {
  pumpIndex_.clear();
  pumpCount = 0;
  SkippedFiles.clear();
}

void TPumpDatabase::IndexUnSelectAll() {
  for (TPumpIndexItem& item : pumpIndex_) item.Selected = false;
}

void TPumpDatabase::IndexBuild(const std::string& TheFolderPath, double TheFluidDensity_kgs_m3, int& ErrorCode,
                               std::string& ErrorString, std::string& MessageString) {
  ErrorCode = 0;
  ErrorString.clear();
  try {
    folderPath = TheFolderPath;
    topFolderName = LastComponent(TheFolderPath);
    libraryRealPath_ = RealPath(TheFolderPath);
    visitedFolders_.clear();
    metFiles_.clear();
    for (const std::string& sub : ListFoldersSorted(fs::path(TheFolderPath))) {
      const std::string subPath = TheFolderPath + "/" + sub;
      if (!EnterFolder(subPath)) continue;
      IndexAddPumpsFromFolder(subPath, TheFluidDensity_kgs_m3);
      IndexAddPumpsFromFolderSubFolders(subPath, TheFluidDensity_kgs_m3);
      if (pumpCount >= kPumpIndexCapacity) break;
    }
    if (pumpCount < kPumpIndexCapacity) IndexAddPumpsFromFolder(TheFolderPath, TheFluidDensity_kgs_m3);
    if (pumpCount >= kPumpIndexCapacity) {
      MessageString = "Maximum Limit of " + std::to_string(kPumpIndexCapacity) + " pumps have been loaded from: \r\r" +
                      TheFolderPath +
                      "\r\rThis pump library folder may contain additional pumps that have not been loaded. \r\r"
                      "Split the pump library folder into more top level folders to correct this issue.\r";
    }
  } catch (const EGeneralError&) {
    ErrorCode = 1;
    ErrorString = std::string(kPumpIndexBuildError) + TheFolderPath;
  }
}

bool TPumpDatabase::EnterFolder(const std::string& TheFolderPath) {
  const std::string real = RealPath(TheFolderPath);
  // A link back up to the library or a folder above it would read the
  // library again, and other libraries with it.
  if (Encloses(real, libraryRealPath_)) return false;
  return visitedFolders_.insert(real).second;
}

void TPumpDatabase::IndexAddPumpsFromFolder(const std::string& TheFolderPath, double TheFluidDensity_kgs_m3) {
  for (const std::string& name : PumpFileNames(TheFolderPath, true)) {
    IndexAddPump(TheFolderPath, name, TheFluidDensity_kgs_m3);
  }
}

void TPumpDatabase::IndexAddPumpsFromFolderSubFolders(const std::string& TheFolderPath, double TheFluidDensity_kgs_m3) {
  for (const std::string& sub : ListFoldersSorted(fs::path(TheFolderPath))) {
    const std::string subPath = TheFolderPath + "/" + sub;
    if (EnterFolder(subPath)) IndexAddPumpsFromFolder(subPath, TheFluidDensity_kgs_m3);
  }
}

void TPumpDatabase::IndexAddPump(const std::string& TheFolderPath, const std::string& ThePumpFilename,
                                 double TheFluidDensity_kgs_m3) {
  const std::string path = TheFolderPath + "/" + ThePumpFilename;
  if (!IsThere(path) || pumpCount >= kPumpIndexCapacity) return;
  // A file reached again (through a link to it or to its folder) is listed,
  // and named when it cannot be read, once.
  if (!metFiles_.insert(RealPath(path)).second) return;
  TPumpIndexItem item;
  item.RelativeFilePath = RelativePathFromPumpFolder(path);
  item.FolderName = LastComponent(TheFolderPath);
  item.Filename = ThePumpFilename;
  item.Pump = std::make_unique<TPump>();
  TPump& pump = *item.Pump;
  const std::string fullPath = GetFullPathFromRelativePath(item.RelativeFilePath);
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadPumpFileBytes(fs::path(fullPath), bytes, &error)) {
    SkippedFiles.push_back({fullPath, error});
    return;
  }
  try {
    TBinaryReader reader(bytes);
    pump.Load(reader, kProgramFileVersion, TheFluidDensity_kgs_m3, true);
  } catch (const std::exception&) {
    // One damaged file costs its own entry only.
    SkippedFiles.push_back({fullPath, kPumpFileNotReadable});
    return;
  }
  pumpIndex_.push_back(std::move(item));
  ++pumpCount;
  // The index keeps no data-sheet picture.
  pump.ImportedPumpSheet.Imported = false;
  pump.ImportedPumpSheet.SaveImportedBitmap = false;
  pump.ImportedPumpSheet.PumpSheetBitmap.Clear();
  pump.calcPumpCurves(TheFluidDensity_kgs_m3);
}

std::string TPumpDatabase::RelativePathFromPumpFolder(const std::string& TheFilePath) {
  std::string result;
  std::string path = TheFilePath;
  while (!path.empty()) {
    const std::string component = LastComponent(path);
    if (component == "Pumps") break;
    if (!component.empty()) result = result.empty() ? component : component + "/" + result;
    path = ParentOf(path);
  }
  return "/" + result;
}

std::string TPumpDatabase::GetFullPathFromRelativePath(const std::string& TheRelativePath) const {
  return ParentOf(folderPath) + TheRelativePath;
}

TPumpTreeNode TPumpDatabase::TreeViewBuildFromIndex() const {
  TPumpTreeNode root;
  root.Text = topFolderName;
  for (int n = 1; n <= pumpCount; ++n) {
    const TPumpIndexItem& item = Entry(n);
    const std::string folder = ParentOf(item.RelativeFilePath);
    const std::string l1 = LastComponent(folder);
    const std::string l2 = LastComponent(ParentOf(folder));
    TPumpTreeNode* parent = &root;
    if (l2 != topFolderName && l1 != topFolderName) parent = &parent->AddTreeNodeIfNotExists(l2);
    if (l1 != topFolderName) parent = &parent->AddTreeNodeIfNotExists(l1);
    TPumpTreeNode file;
    file.Text = item.Filename;
    file.ImageIndex = 1;
    file.EntryNumber = n;
    parent->Children.push_back(std::move(file));
  }
  return root;
}

TPumpTreeNode TPumpDatabase::TreeViewBuildFoldersBasedOnFileSystem(const std::string& FromFolderPath) {
  TPumpTreeNode root;
  root.Text = LastComponent(FromFolderPath);
  for (const std::string& sub : ListFoldersSorted(fs::path(FromFolderPath))) {
    TPumpTreeNode& library = root.AddTreeNodeIfNotExists(sub);
    for (const std::string& name : PumpFileNames(FromFolderPath + "/" + sub)) {
      TPumpTreeNode file;
      file.Text = name;
      file.ImageIndex = 1;
      library.Children.push_back(std::move(file));
    }
  }
  return root;
}

std::vector<std::string> TPumpDatabase::TStringsBuildTopLevelFoldersBasedOnFileSystem(
    const std::string& FromFolderPath) {
  return ListFoldersSorted(fs::path(FromFolderPath));
}

// ---- The duty-point searches ----

double TPumpDatabase::HeadAt(const TPump& ThePump, double Flow_m3s, double FluidDensity_kgs_m3) const {
  if (HeadEvaluator) return HeadEvaluator(ThePump, Flow_m3s, FluidDensity_kgs_m3);
  return ThePump.calcPumpHead_mHd_Fluid(Flow_m3s, FluidDensity_kgs_m3);
}

double TPumpDatabase::BestEfficiencyFlow_kgs(const TPump& ThePump) {
  return BestEfficiencyFlowOf(*ThePump.PumpEfficiencyCurve);
}

// A full update leaves the running data, the curves, speed and diameter as a
// function of the pump's stored data, the speed, the diameter and the density
// alone, once one update has refitted the curves at this density (the base
// flows in kg/s are then those of the density); only the update on the base
// impeller also copies the base points' count and storage flags over the
// running ones, which later updates keep. Such an update is therefore left
// out while the search only needs the head, which TrialRunningHead gives
// exactly (taking that copy at once); the last one left out is run before
// anything else reads the pump, so the pump ends in the very state the full
// updates in turn would leave.
double TPumpDatabase::TrialHead(TTrialPump& T, int Speed, double Diameter_m, double Q_m3s,
                                double FluidDensity_kgs_m3) const {
  double h = 0;
  if (!HeadEvaluator && T.Fresh &&
      TrialRunningHead(*T.Pump, Speed, Diameter_m, Q_m3s, FluidDensity_kgs_m3, T.Scratch, h)) {
    T.Pending = true;
    T.PendingSpeed_rpm = Speed;
    T.PendingDiameter_m = Diameter_m;
    return h;
  }
  TrialUpdate(T, Speed, Diameter_m, FluidDensity_kgs_m3);
  return HeadAt(*T.Pump, Q_m3s, FluidDensity_kgs_m3);
}

void TPumpDatabase::TrialUpdate(TTrialPump& T, int Speed, double Diameter_m, double FluidDensity_kgs_m3) {
  TrialSettle(T, FluidDensity_kgs_m3);
  bool valid = false;
  T.Pump->UpdateRunningDataForSpeedAndImpellerDiameter2(Speed, Diameter_m, FluidDensity_kgs_m3, valid);
  if (valid) T.Fresh = true;
}

void TPumpDatabase::TrialSettle(TTrialPump& T, double FluidDensity_kgs_m3) {
  if (!T.Pending) return;
  T.Pending = false;
  bool valid = false;
  T.Pump->UpdateRunningDataForSpeedAndImpellerDiameter2(T.PendingSpeed_rpm, T.PendingDiameter_m, FluidDensity_kgs_m3,
                                                        valid);
}

bool TPumpDatabase::TrySpeed(TTrialPump& T, int Speed, double StartDiameter_m, double inc, double Q_m3s, double LowHead,
                             double HighHead, const TPumpSearchInput& Input, double& Diameter_m) {
  TPump& P = *T.Pump;
  const double density = Input.FluidDensity_kgs_m3;
  double lowD = P.PumpImpellerDiameterMin_m;
  double highD = P.PumpImpellerDiameterMax_m;
  double h = TrialHead(T, Speed, highD, Q_m3s, density);
  // Even the largest impeller does not reach the duty head at this speed.
  if (Input.Head_mHd >= h) return false;
  const double largest = highD;
  const bool largestMeetsBand = LowHead <= h && h <= HighHead;
  double d = StartDiameter_m;
  // A start on the largest impeller reads the head just read there, from
  // the same pending state.
  if (!(d == highD && T.Pending && T.PendingSpeed_rpm == Speed && T.PendingDiameter_m == d)) {
    h = TrialHead(T, Speed, d, Q_m3s, density);
  }
  int halvings = 0;
  while (!(LowHead <= h && h <= HighHead)) {
    if (halvings == 20) return false;
    ++halvings;
    if (h < LowHead) {
      lowD = d;
    } else {
      highD = d;
    }
    const double previous = d;
    d = WholeIncrementsBelow((highD + lowD) / 2, inc);
    if (d == previous) {
      // The band lies above this diameter and below the next increment:
      // the halvings would go round to the last without meeting it, since
      // they never reach the largest impeller. When the largest impeller
      // itself meets the band, it is the diameter.
      if (highD == largest && largestMeetsBand) {
        d = largest;
      } else if (!HeadEvaluator) {
        return false;
      }
    }
    h = TrialHead(T, Speed, d, Q_m3s, density);
  }
  // The flow-range and minimum-flow checks read only the last running flow
  // and the diameter: while the update is pending they are made without it,
  // and it stays pending.
  double lastFlow = 0;
  double minFlow = 0;
  Diameter_m = d;
  if (T.Pending && TrialRunningFlowLimits(P, Speed, d, density, lastFlow, minFlow)) {
    return !(Q_m3s > lastFlow || Q_m3s < minFlow);
  }
  TrialSettle(T, density);
  const int n = P.PumpPoints.PointsCount;
  if (n < 1 || Q_m3s > P.PumpPoints.Points[n].Flow_m3s) return false;
  if (Q_m3s < P.GetMinFlowLine_m3s(density)) return false;
  return true;
}

void TPumpDatabase::IndexFindMatchingPumpsAddToStringGrid(TPumpSearchMethod Method, const TPumpSearchInput& Input,
                                                          TStringGrid& TheStringGrid, int& StartRowNum) {
  flowUnit = Input.FlowUnit;
  headUnit = Input.HeadUnit;
  impellerDiameterUnit = Input.ImpellerDiameterUnit;
  double inc = 0.001;
  TPump::GetImpellerDiameterIncrement(inc, impellerDiameterUnit);
  int row = StartRowNum;
  const double lowHead = Input.Head_mHd * (1 - Input.AllowedPercentHeadMiss / 100);
  const double highHead = Input.Head_mHd * (1 + Input.AllowedPercentHeadMiss / 100);
  const double Q = Input.FluidDensity_kgs_m3 > 0 ? Input.Flow_kgs / Input.FluidDensity_kgs_m3 : 0;

  // The ladder of speeds: the first as given, then on multiples of ten.
  std::vector<int> speeds;
  if (Method == TPumpSearchMethod::FastestSpeed) {
    for (long long s = Input.SpeedMaxRpm; s >= Input.SpeedMinRpm; s = (s / 10) * 10 - 10) {
      speeds.push_back(static_cast<int>(s));
    }
  } else {
    for (long long s = Input.SpeedMinRpm; s <= Input.SpeedMaxRpm; s = (s / 10) * 10 + 10) {
      speeds.push_back(static_cast<int>(s));
    }
  }

  TTrialPump T;
  TPumpCurve efficiency;
  for (int n = 1; n <= pumpCount; ++n) {
    TPump& P = *Entry(n).Pump;
    T.Pump = &P;
    // The index fitted the pump at the density of the search: its first
    // update need not be run either.
    T.Fresh = BaseDataFlowsAtDensity(P, Input.FluidDensity_kgs_m3);
    T.Pending = false;
    P.PumpPoints.FlowDisplayUnit = flowUnit;
    P.PumpPoints.HeadDisplayUnit = headUnit;
    P.ImpellerDiameterDisplayUnit = impellerDiameterUnit;
    bool found = false;
    double bestEfficiency = 0;
    int bestSpeed = 0;
    double bestDiameter = 0;
    for (const int s : speeds) {
      if (s < P.PumpSpeedMinRpm || s > P.PumpSpeedMaxRpm) continue;
      if (P.BaseDataSpeed_rpm < P.PumpSpeedMinRpm || P.BaseDataSpeed_rpm > P.PumpSpeedMaxRpm) continue;
      double start = 0;
      switch (Method) {
        case TPumpSearchMethod::BestEfficiency:
          start = std::min(WholeIncrementsBelow(P.PumpImpellerDiameterMax_m, inc), P.PumpImpellerDiameterMax_m);
          break;
        case TPumpSearchMethod::FastestSpeed:
          start = WholeIncrementsBelow(P.PumpImpellerDiameterMin_m, inc);
          if (start < P.PumpImpellerDiameterMin_m) start = P.PumpImpellerDiameterMin_m;
          break;
        case TPumpSearchMethod::LargestImpeller:
          start = RoundHalfEven(P.PumpImpellerDiameterMax_m / inc) * inc;
          if (start > P.PumpImpellerDiameterMax_m) start = P.PumpImpellerDiameterMax_m;
          break;
      }
      double d = 0;
      if (!TrySpeed(T, s, start, inc, Q, lowHead, highHead, Input, d)) continue;
      // The running curve is the one the efficiency and BEP are read on. Best
      // Efficiency keeps few of the speeds it tries: while their update is
      // pending, the curve is worked out alone.
      const TQuadraticCurves* curve = nullptr;
      if (Method == TPumpSearchMethod::BestEfficiency && T.Pending &&
          TrialRunningEfficiency(P, T.PendingSpeed_rpm, T.PendingDiameter_m, Input.FluidDensity_kgs_m3, efficiency)) {
        curve = &*efficiency;
      } else {
        TrialSettle(T, Input.FluidDensity_kgs_m3);
        curve = &*P.PumpEfficiencyCurve;
      }
      const double bep = BestEfficiencyFlowOf(*curve);
      bool sideOk = true;
      if (Input.FlowPreference == TFlowPreference::FlowLeftOfBEP) sideOk = Input.Flow_kgs < bep;
      if (Input.FlowPreference == TFlowPreference::FlowRightOfBEP) sideOk = Input.Flow_kgs >= bep;
      if (Method == TPumpSearchMethod::BestEfficiency) {
        const double e = curve->CalculateY(Input.Flow_kgs);
        if (e >= bestEfficiency && sideOk) {
          found = true;
          bestEfficiency = e;
          bestSpeed = s;
          bestDiameter = d;
        }
        continue;
      }
      if (!sideOk) continue;
      AddPumpToStringGrid(P, Input, TheStringGrid, n, row);
      ++row;
      break;
    }
    if (found) {
      // The update left out for the last speed tried would be wholly
      // replaced by the one of the speed kept: it need not be run first.
      if (T.Pending && TrialRunningDataFromBasePoints(P, bestSpeed, bestDiameter)) T.Pending = false;
      TrialUpdate(T, bestSpeed, bestDiameter, Input.FluidDensity_kgs_m3);
      AddPumpToStringGrid(P, Input, TheStringGrid, n, row);
      ++row;
    }
    TrialSettle(T, Input.FluidDensity_kgs_m3);
  }
  StartRowNum = row;
}

void TPumpDatabase::AddPumpRowHeaderToStringGrid(TStringGrid& TheStringGrid) const {
  struct TColumn {
    const char* heading;
    std::string units;
    int width;
  };
  const std::string imp = GetUnitDisplayName(impellerDiameterUnit);
  const std::vector<TColumn> columns = {
      {"Id", "", 0},
      {"Filename", "", 160},
      {"Pump Name", "", 95},
      {"Speed", "Rpm", 40},
      {"Imp. Diam.", imp, 50},
      {"Flow", GetUnitDisplayName(flowUnit), 60},
      {"Head", GetUnitDisplayName(headUnit), 60},
      {"Efficiency", "%", 50},
      {"", "", 10},
      {"Pump Catalog", "", 80},
      {"Manufacturer", "", 80},
      {"Kind", "", 80},
      {"Motor", "Rpm", 50},
      {"Min Speed", "Rpm", 56},
      {"Max Speed", "Rpm", 56},
      {"Min Imp. Diam", imp, 78},
      {"Max Imp. Diam", imp, 78},
  };
  TheStringGrid.SetSize(static_cast<int>(columns.size()), std::max(TheStringGrid.RowCount(), 2));
  for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
    const TColumn& c = columns[static_cast<std::size_t>(col)];
    TheStringGrid.SetCell(col, 0, c.heading);
    TheStringGrid.SetCell(col, 1, c.units);
    TheStringGrid.SetColWidth(col, c.width);
  }
}

void TPumpDatabase::AddPumpToStringGrid(const TPump& ThePump, const TPumpSearchInput& Input, TStringGrid& TheStringGrid,
                                        int ThePumpIndexNumber, int TheRowNum) const {
  const double density = Input.FluidDensity_kgs_m3;
  TheStringGrid.SetSize(std::max(TheStringGrid.ColCount(), 17), TheRowNum + 1);
  const double Q = density > 0 ? Input.Flow_kgs / density : 0;
  const std::vector<std::string> cells = {
      IntText(ThePumpIndexNumber),
      ThePumpIndexNumber >= 1 && ThePumpIndexNumber <= pumpCount ? Entry(ThePumpIndexNumber).Filename : "",
      ThePump.Name,
      IntText(ThePump.Speed_rpm),
      LengthText(ThePump.ImpellerDiameter_m, impellerDiameterUnit, 4),
      ConvertFlowUnitToStr(unt_kg_sec, flowUnit, 4, Input.Flow_kgs, density, 0.0, 288.15, Input.Atmosphere_bar_a,
                           std_15degC_101325Pa),
      ConvertAndFormatPressure(unt_m_hd_fluid, headUnit, ThePump.calcPumpHead_mHd_Fluid(Q, density),
                               Input.Atmosphere_bar_a, density),
      FormatValue(2, ThePump.PumpEfficiencyCurve->CalculateY(Input.Flow_kgs)),
      "",
      ThePump.PumpCatalog,
      ThePump.PumpManufacturer,
      ThePump.PumpTypeKind,
      IntText(ThePump.PumpMotorRpm),
      IntText(ThePump.PumpSpeedMinRpm),
      IntText(ThePump.PumpSpeedMaxRpm),
      LengthText(ThePump.PumpImpellerDiameterMin_m, impellerDiameterUnit, 4),
      LengthText(ThePump.PumpImpellerDiameterMax_m, impellerDiameterUnit, 4),
  };
  for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
    TheStringGrid.SetCell(col, TheRowNum, cells[static_cast<std::size_t>(col)]);
  }
}

void TPumpDatabase::PopulateStringGridPumpDataSelected(TStringGrid& TheStringGrid, int TheStartRow,
                                                       int& TheFinishRow) const {
  struct TColumn {
    const char* heading;
    std::string units;
    int width;
  };
  const std::string imp = GetUnitDisplayName(impellerDiameterUnit);
  const std::vector<TColumn> columns = {
      {"Id", "", 0},           {"Filename", "", 160}, {"Pump Name", "", 95},      {"Speed", "Rpm", 44},
      {"Imp. Diam.", imp, 54}, {"", "", 10},          {"Pump Catalog", "", 80},   {"Manufacturer", "", 80},
      {"Kind", "", 80},        {"Motor", "Rpm", 40},  {"Size", "", 50},           {"Stages", "", 50},
      {"Min", "Rpm", 50},      {"Max", "Rpm", 50},    {"Min Imp. Diam", imp, 70}, {"Max Imp. Diam", imp, 70},
  };
  const int colCount = static_cast<int>(columns.size());
  TheStringGrid.SetSize(std::max(TheStringGrid.ColCount(), colCount),
                        std::max(TheStringGrid.RowCount(), TheStartRow + 2));
  for (int col = 0; col < colCount; ++col) {
    const TColumn& c = columns[static_cast<std::size_t>(col)];
    TheStringGrid.SetCell(col, TheStartRow, c.heading);
    TheStringGrid.SetCell(col, TheStartRow + 1, c.units);
    TheStringGrid.SetColWidth(col, c.width);
  }
  int row = TheStartRow + 1;
  for (int n = 1; n <= pumpCount; ++n) {
    const TPumpIndexItem& item = Entry(n);
    if (!item.Selected) continue;
    const TPump& p = *item.Pump;
    ++row;
    const std::vector<std::string> cells = {
        IntText(n),
        item.Filename,
        p.Name,
        IntText(p.Speed_rpm),
        LengthText(p.ImpellerDiameter_m, impellerDiameterUnit, 4),
        "",
        p.PumpCatalog,
        p.PumpManufacturer,
        p.PumpTypeKind,
        IntText(p.PumpMotorRpm),
        p.PumpSize,
        IntText(p.PumpStages),
        IntText(p.PumpSpeedMinRpm),
        IntText(p.PumpSpeedMaxRpm),
        LengthText(p.PumpImpellerDiameterMin_m, impellerDiameterUnit, 3),
        LengthText(p.PumpImpellerDiameterMax_m, impellerDiameterUnit, 3),
    };
    for (int col = 0; col < colCount; ++col) TheStringGrid.SetCell(col, row, cells[static_cast<std::size_t>(col)]);
  }
  TheFinishRow = row;
  TheStringGrid.SetRowCount(TheFinishRow + 1);
}

}  // namespace corvane
