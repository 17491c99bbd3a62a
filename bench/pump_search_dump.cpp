// Prints what the duty-point searches make of the shipped sample pump
// libraries and of a generated library of 1000 pump files, so that two
// builds of the search can be compared byte for byte: every cell of every
// results grid, and after each search a digest of every indexed pump's whole
// state (its record as a pump file writes it, and the points and
// coefficients of each of its fitted curves, every real as an exact
// hexadecimal float).
//
// Usage: pump_search_dump [OUTPUT]   (standard output without an argument)

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dump_output.h"
#include "engineering/binary_stream.h"
#include "engineering/version.h"
#include "generated_pump_library.h"
#include "pumps/core/pump_database.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

class TDigest {
 public:
  void Add(const void* data, std::size_t count) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < count; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 1099511628211ULL;
    }
  }
  void Add(double value) { Add(&value, sizeof value); }
  void Add(std::int64_t value) { Add(&value, sizeof value); }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ULL;
};

void AddCurve(TDigest& digest, const TPumpCurve& curve) {
  digest.Add(static_cast<std::int64_t>(curve.Allocated()));
  if (!curve.Allocated()) return;
  const TQuadraticCurves& c = *curve;
  digest.Add(static_cast<std::int64_t>(c.PointsCount));
  for (const TCurvePoint& p : c.CurvePoints) {
    digest.Add(p.X);
    digest.Add(p.Y);
  }
  for (const TCurveCoefficents& k : c.QuadraticCurvesSet.QuadraticCurvesCoeffs) {
    for (const double v : k) digest.Add(v);
  }
}

// The pump's whole state: its record (written from a copy) and its fitted
// curves.
std::uint64_t PumpDigest(const TPump& pump, double density) {
  TDigest digest;
  TBinaryWriter writer;
  TPump copy = pump;  // the writer sets a few of the pump's own flags
  copy.Save(writer, kProgramFileVersion, density, true);
  digest.Add(writer.Bytes().data(), writer.Size());
  for (const TPumpCurve* curve :
       {&pump.PumpCurve_Qm3s_mHd, &pump.PumpCurve_Qkgs_mHd, &pump.PumpCurve_Qkgs_Bar, &pump.PumpCurve_mHd_Qkgs,
        &pump.PumpEfficiencyCurve, &pump.PumpMinDiamCurrentSpeedEfficiencyCurve,
        &pump.PumpBaseDiamCurrentSpeedEfficiencyCurve, &pump.PumpMaxDiamCurrentSpeedEfficiencyCurve,
        &pump.PumpMinDiamCurve_Qkgs_mHd, &pump.PumpBaseDiamCurve_Qkgs_mHd, &pump.PumpMaxDiamCurve_Qkgs_mHd,
        &pump.PumpNPSHrCurve, &pump.PumpPowerKwCurve, &pump.PumpBaseDataNPSHrCurve,
        &pump.PumpBaseDataEfficiencyCurve}) {
    AddCurve(digest, *curve);
  }
  digest.Add(pump.PumpBaseDataSuctionSpecificSpeedAtBEP);
  return digest.Value();
}

class TDump {
 public:
  explicit TDump(std::FILE* out) : out_(out) {}

  void Index(const std::string& folder, double density) {
    int code = 0;
    std::string error;
    std::string message;
    db_.IndexClear();
    db_.IndexBuild(folder, density, code, error, message);
    std::fprintf(out_, "index %s density %a: code %d, %d pumps\n", fs::path(folder).filename().c_str(), density, code,
                 db_.pumpCount);
    density_ = density;
  }

  // One search, its grid, and the digest of every pump after it (each pump's
  // own digest when the index is small, else one over all of them).
  void Search(TPumpSearchMethod method, const TPumpSearchInput& input) {
    TPumpSearchInput in = input;
    in.FluidDensity_kgs_m3 = density_;
    TStringGrid grid;
    db_.AddPumpRowHeaderToStringGrid(grid);
    int row = 2;
    db_.IndexFindMatchingPumpsAddToStringGrid(method, in, grid, row);
    std::fprintf(out_, "search %d flow %a head %a speeds %d-%d pref %d miss %a unit %d: %d rows\n",
                 static_cast<int>(method), in.Flow_kgs, in.Head_mHd, in.SpeedMinRpm, in.SpeedMaxRpm,
                 static_cast<int>(in.FlowPreference), in.AllowedPercentHeadMiss, static_cast<int>(in.HeadUnit),
                 row - 2);
    for (int r = 0; r < grid.RowCount(); ++r) {
      std::string line;
      for (int c = 0; c < grid.ColCount(); ++c) line += grid.Cells(c, r) + "|";
      std::fprintf(out_, "  %s\n", line.c_str());
    }
    TDigest all;
    for (int n = 1; n <= db_.pumpCount; ++n) {
      const std::uint64_t d = PumpDigest(*db_.Entry(n).Pump, density_);
      if (db_.pumpCount <= 50) {
        std::fprintf(out_, "  pump %d: %016llx\n", n, static_cast<unsigned long long>(d));
      }
      all.Add(static_cast<std::int64_t>(d));
    }
    std::fprintf(out_, "  all pumps: %016llx\n", static_cast<unsigned long long>(all.Value()));
  }

 private:
  std::FILE* out_;
  TPumpDatabase db_;
  double density_ = 1000;
};

TPumpSearchInput Input(double flow, double head, double miss) {
  TPumpSearchInput input;
  input.Flow_kgs = flow;
  input.FlowUnit = unt_m3_hour;
  input.Head_mHd = head;
  input.SpeedMinRpm = 0;
  input.SpeedMaxRpm = 3600;
  input.AllowedPercentHeadMiss = miss;
  return input;
}

const TPumpSearchMethod kMethods[] = {TPumpSearchMethod::BestEfficiency, TPumpSearchMethod::FastestSpeed,
                                      TPumpSearchMethod::LargestImpeller};

// Six flows, five heads, the three methods and two tolerances (180
// searches), then preferences, inch impellers and a narrower speed range on
// a smaller set.
void SearchShipped(TDump& dump) {
  for (const double flow : {4.0, 10.0, 20.0, 40.0, 80.0, 150.0}) {
    for (const double head : {10.0, 20.0, 30.0, 45.0, 70.0}) {
      for (const TPumpSearchMethod method : kMethods) {
        for (const double miss : {5.0, 0.1}) dump.Search(method, Input(flow, head, miss));
      }
    }
  }
  for (const double flow : {7.0, 25.0, 90.0}) {
    for (const double head : {15.0, 33.0, 60.0}) {
      for (const TPumpSearchMethod method : kMethods) {
        for (const TFlowPreference pref : {TFlowPreference::FlowLeftOfBEP, TFlowPreference::FlowRightOfBEP}) {
          TPumpSearchInput input = Input(flow, head, 2);
          input.FlowPreference = pref;
          input.HeadUnit = unt_ft_hd_fluid;
          input.ImpellerDiameterUnit = unt_inch;
          input.SpeedMinRpm = 1005;
          input.SpeedMaxRpm = 3005;
          dump.Search(method, input);
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  std::FILE* out = bench::OpenDumpOutput(
      argc, argv, "Usage: pump_search_dump [OUTPUT]   (standard output without an argument)", &status);
  if (out == nullptr) return status;
  TDump dump(out);
  const std::string pumps = std::string(CORVANE_SOURCE_DATA_DIR) + "/Pumps";
  for (const std::string& library : TPumpDatabase::TStringsBuildTopLevelFoldersBasedOnFileSystem(pumps)) {
    for (const double density : {1000.0, 850.0}) {
      dump.Index(pumps + "/" + library, density);
      SearchShipped(dump);
    }
  }
  const bench::TGeneratedPumpLibrary generated;
  dump.Index(generated.Path(), 1000);
  for (const TPumpSearchMethod method : kMethods) {
    TPumpSearchInput input = Input(20, 25, 5);
    dump.Search(method, input);
    input.FlowPreference = TFlowPreference::FlowRightOfBEP;
    input.AllowedPercentHeadMiss = 0.1;
    dump.Search(method, input);
  }
  if (out != stdout) std::fclose(out);
  return 0;
}
