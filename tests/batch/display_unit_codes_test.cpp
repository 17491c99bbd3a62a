// Every code 0 to 255 in every display-unit field of a system file (the
// configuration's units, the pump's, the control valve's, the component's and
// its orifice's), on the shipped examples that hold such a field, loaded and
// solved as the batch does it, through the Calculate command, and then shown:
// the twelve results tables, the input-data sheets of the edit grid and the
// information texts of every zone, node and pipe. A code of another quantity
// (or one that some of these cannot show) is replaced by the quantity's
// default unit and the log says which field; the system solves as it does
// with its own units. A display unit never changes a verdict, nor ends a
// solve or a table with an error.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch_solve.h"
#include "batch_test_support.h"
#include "engineering/folders.h"
#include "network/batch_prompt.h"
#include "network/calculate_command.h"
#include "results/core/result_tables.h"
#include "support/address_sanitizer.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

fs::path ExampleFile(const std::string& folder, const std::string& name) {
  return fs::path(CORVANE_SOURCE_DATA_DIR) / folder / name;
}

const fs::path kLoopedWater = ExampleFile("ExampleSystems", "General_LoopedWaterDistribution.cvn");
const fs::path kNaturalGas = ExampleFile("ExampleSystemsCompressible", "Gases_NaturalGasDistribution.cvn");
const fs::path kPumped = ExampleFile("ExampleSystems", "Common_PumpedTankTransfer.cvn");
const fs::path kValves = ExampleFile("ExampleSystems", "General_ControlValves.cvn");
const fs::path kComponents = ExampleFile("ExampleSystems", "General_PressureLossComponents.cvn");

// A unit field: its words in the texts, the units of its quantity, and how a
// test sets it on every record of the network that holds one.
struct TUnitField {
  const char* name;
  int first;  // the quantity's units: first to last, and second range when set
  int last;
  int first2;
  int last2;
  std::function<bool(TNetwork&, TUnit)> set;
};

bool InQuantity(const TUnitField& field, int code) {
  return (code >= field.first && code <= field.last) ||
         (field.first2 >= 0 && code >= field.first2 && code <= field.last2);
}

// Every code is solved in the build for use. Under the sanitizers, which
// make each solve many times slower, the codes at each edge of the field's
// own units and every seventh code between them: each kind of code (its own
// unit, another quantity's, none) still reads, solves and fills the tables.
bool CodeSolvedInThisBuild(const TUnitField& field, int code) {
  if (!testing::UnderAddressSanitizer()) return true;
  if (code % 7 == 0 || code == 255) return true;
  for (const int edge : {field.first, field.last, field.first2, field.last2}) {
    if (edge >= 0 && code >= edge - 1 && code <= edge + 1) return true;
  }
  return false;
}

std::function<bool(TNetwork&, TUnit)> ConfigUnit(TUnit TConfigOptions::*member) {
  return [member](TNetwork& n, TUnit unit) {
    n.ConfigOptions.*member = unit;
    return true;
  };
}

// Sets the unit on every pipe that holds the item; false when none does.
template <typename TSet>
std::function<bool(TNetwork&, TUnit)> OnEveryPipe(bool (*holds)(const TPipe&), TSet set) {
  return [holds, set](TNetwork& n, TUnit unit) {
    bool any = false;
    for (int id = n.GetNextPipeId(0); id > 0; id = n.GetNextPipeId(id)) {
      TPipe& pipe = n.GetPipe(id);
      if (!holds(pipe)) continue;
      set(pipe, unit);
      any = true;
    }
    return any;
  };
}

bool HasPump(const TPipe& pipe) { return pipe.PumpCount > 0; }
bool HasValve(const TPipe& pipe) { return pipe.FlowControlCount > 0; }
bool HasComponent(const TPipe& pipe) { return pipe.ComponentPressureCount > 0; }

const std::vector<TUnitField>& ConfigFields() {
  static const std::vector<TUnitField> fields = {
      {"atmosphere unit", 60, 70, -1, -1, ConfigUnit(&TConfigOptions::UnitOfAtmosphere)},
      {"length unit", 0, 5, -1, -1, ConfigUnit(&TConfigOptions::UnitOfLength)},
      {"diameter unit", 0, 5, -1, -1, ConfigUnit(&TConfigOptions::UnitOfDiameter)},
      {"roughness unit", 0, 5, -1, -1, ConfigUnit(&TConfigOptions::UnitOfRoughness)},
      {"flow unit", 25, 43, -1, -1, ConfigUnit(&TConfigOptions::UnitOfFlow)},
      {"velocity unit", 14, 15, -1, -1, ConfigUnit(&TConfigOptions::UnitOfVelocity)},
      {"pressure loss unit", 44, 58, -1, -1, ConfigUnit(&TConfigOptions::UnitOfPressureLoss)},
      {"weight unit", 18, 19, -1, -1, ConfigUnit(&TConfigOptions::UnitOfWeight)},
      {"area unit", 6, 9, -1, -1, ConfigUnit(&TConfigOptions::UnitOfArea)},
      {"volume unit", 10, 13, 75, 78, ConfigUnit(&TConfigOptions::UnitOfVolume)},
      {"surface pressure unit", 44, 54, 60, 70, ConfigUnit(&TConfigOptions::UnitOfSurfacePressure)},
      {"liquid level unit", 0, 5, -1, -1, ConfigUnit(&TConfigOptions::UnitOfLiquidLevel)},
      {"elevation unit", 0, 5, -1, -1, ConfigUnit(&TConfigOptions::UnitOfElevation)},
      {"temperature unit", 22, 24, -1, -1, ConfigUnit(&TConfigOptions::UnitOfTemperature)},
      {"pressure unit", 44, 54, 60, 70, ConfigUnit(&TConfigOptions::UnitOfPressure)},
      {"density unit", 79, 80, -1, -1, ConfigUnit(&TConfigOptions::UnitOfDensity)},
      {"mass flow unit", 81, 89, -1, -1, ConfigUnit(&TConfigOptions::UnitOfMassFlow)},
      {"energy unit", 16, 17, -1, -1, ConfigUnit(&TConfigOptions::UnitOfEnergy)},
      {"gas flow unit", 90, 99, -1, -1, ConfigUnit(&TConfigOptions::UnitOfGasFlow)},
  };
  return fields;
}

const std::vector<TUnitField>& PumpFields() {
  static const std::vector<TUnitField> fields = {
      {"set flow unit", 25, 43, 81, 89,
       OnEveryPipe(&HasPump, [](TPipe& p, TUnit u) { p.Pump->SetFlowRateDisplayUnit = u; })},
      {"set head unit", 44, 58, -1, -1,
       OnEveryPipe(&HasPump, [](TPipe& p, TUnit u) { p.Pump->SetFixedHeadDisplayUnit = u; })},
      {"curve flow unit", 25, 43, 81, 89,
       OnEveryPipe(&HasPump, [](TPipe& p, TUnit u) { p.Pump->PumpPoints.FlowDisplayUnit = u; })},
      {"curve head unit", 44, 58, -1, -1,
       OnEveryPipe(&HasPump, [](TPipe& p, TUnit u) { p.Pump->PumpPoints.HeadDisplayUnit = u; })},
      {"NPSHr unit", 44, 58, -1, -1,
       OnEveryPipe(&HasPump, [](TPipe& p, TUnit u) { p.Pump->PumpPoints.NPSHrDisplayUnit = u; })},
      {"impeller diameter unit", 0, 5, -1, -1,
       OnEveryPipe(&HasPump, [](TPipe& p, TUnit u) { p.Pump->ImpellerDiameterDisplayUnit = u; })},
      {"data sheet flow unit", 25, 43, 81, 89,
       OnEveryPipe(&HasPump, [](TPipe& p, TUnit u) { p.Pump->ImportedPumpSheet.xUnits = u; })},
      {"data sheet head unit", 44, 58, -1, -1,
       OnEveryPipe(&HasPump, [](TPipe& p, TUnit u) { p.Pump->ImportedPumpSheet.yUnits = u; })},
  };
  return fields;
}

const std::vector<TUnitField>& ValveFields() {
  static const std::vector<TUnitField> fields = {
      {"set flow unit", 25, 43, 81, 99,
       OnEveryPipe(&HasValve, [](TPipe& p, TUnit u) { p.FlowControl.FlowControlDisplayUnit = u; })},
  };
  return fields;
}

const std::vector<TUnitField>& ComponentFields() {
  static const std::vector<TUnitField> fields = {
      {"curve flow unit", 25, 43, 81, 89,
       OnEveryPipe(&HasComponent, [](TPipe& p, TUnit u) { p.ComponentPressure->CurvePoints.FlowDisplayUnit = u; })},
      {"curve loss unit", 44, 58, -1, -1,
       OnEveryPipe(&HasComponent, [](TPipe& p, TUnit u) { p.ComponentPressure->CurvePoints.LossDisplayUnit = u; })},
      {"bore unit", 0, 5, -1, -1,
       OnEveryPipe(&HasComponent, [](TPipe& p, TUnit u) { p.ComponentPressure->Orifice.D0_DisplayUnit = u; })},
      {"auto size flow unit", 25, 43, 81, 99,
       OnEveryPipe(&HasComponent, [](TPipe& p, TUnit u) { p.ComponentPressure->Orifice.AutoFlowUnit = u; })},
  };
  return fields;
}

// Everything a solved system shows of its units, filled once.
void ShowEverything(const TNetwork& n) {
  for (int table = 0; table < kResultTableCount; ++table) {
    TStringGrid grid;
    FillResultTable(n, table, grid);
  }
  int finish = 0;
  for (auto fill : {&TNetwork::PopulateStringGridPipeData, &TNetwork::PopulateStringGridTankData,
                    &TNetwork::PopulateStringGridEndPressureData, &TNetwork::PopulateStringGridJointData}) {
    TStringGrid grid;
    (n.*fill)(grid, 0, finish);
  }
  for (auto fill : {&TNetwork::PopulateStringGridFCVData, &TNetwork::PopulateStringGridPRVData,
                    &TNetwork::PopulateStringGridBPVData, &TNetwork::PopulateStringGridComponentFixedLossData,
                    &TNetwork::PopulateStringGridComponentCvData, &TNetwork::PopulateStringGridComponentKvData,
                    &TNetwork::PopulateStringGridPumpsFixedFlowData, &TNetwork::PopulateStringGridPumpsFixedHeadData,
                    &TNetwork::PopulateStringGridPumpsCurveData}) {
    TStringGrid grid;
    (n.*fill)(true, true, grid, 0, finish);
  }
  TStringGrid orifices;
  n.PopulateStringGridComponentOrifice(true, true, orifices, 0, finish, false);
  for (const bool results : {false, true}) {
    for (int zone = 1; zone <= n.FluidZonesCount; ++zone) n.PopulateStringFluidInfo(zone, results);
    for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) n.PopulateStringNodeResultsInfo(id, results);
    for (int id = n.GetNextPipeId(0); id > 0; id = n.GetNextPipeId(id)) n.PopulateStringPipeResultsInfo(id, results);
  }
}

// How a system came out of the Calculate command, and what it said.
struct TCodeOutcome {
  TCalculateOutcome Outcome = TCalculateOutcome::NotSolved;
  std::string Message;
  bool Unexpected = false;  // an unexpected error said so, or escaped
  std::string LoadTexts;    // the boxes the load showed
};

class DisplayUnitCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseShippedDataFolders();
    std::vector<std::string> problems;
    LoadProgramTables(Folders(), tables_, problems);
    ASSERT_TRUE(problems.empty());
  }

  // The system file's bytes loaded and calculated as the batch does it.
  TCodeOutcome Calculate(const std::vector<std::uint8_t>& bytes) {
    TCodeOutcome outcome;
    auto network = std::make_unique<TNetwork>();
    TBatchPrompt prompt;
    try {
      TBinaryReader reader(bytes);
      if (!network->Load(reader, prompt)) {
        outcome.Message = prompt.Records().empty() ? "not read" : prompt.Records().back().Text;
        return outcome;
      }
      for (const TBatchPrompt::TRecord& record : prompt.Records()) outcome.LoadTexts += record.Text + "\n";
      // A system loaded to the same bytes as one calculated before comes out
      // as that one did: codes replaced by the same unit are solved once.
      TBinaryWriter loaded;
      network->Save(loaded);
      const auto earlier = solved_.find(loaded.Bytes());
      if (earlier != solved_.end()) {
        const std::string texts = outcome.LoadTexts;
        outcome = earlier->second;
        outcome.LoadTexts = texts;
        return outcome;
      }
      network->UpdateNominalPipeSizes(tables_.PipeNominalSizeSet);
      TMemoryLog log;
      TMemoryLog privateLog;
      TCalculateOptions options;
      options.Solve = &SolveNetworkForBatch;
      const TCalculateResult result = RunCalculateCommand(*network, tables_, prompt, log, privateLog, nullptr, options);
      outcome.Outcome = result.Outcome;
      outcome.Message = result.MessageString;
      outcome.Unexpected = network->IsSolveEndedByUnexpectedError();
      for (const TMemoryLog* lines : {&log, &privateLog}) {
        for (const std::string& line : lines->Lines()) {
          if (line.find("unexpected") != std::string::npos) outcome.Unexpected = true;
        }
      }
      ShowEverything(*network);
      TCodeOutcome kept = outcome;
      kept.LoadTexts.clear();
      solved_.emplace(loaded.Bytes(), kept);
    } catch (const std::exception& e) {
      outcome.Unexpected = true;
      outcome.Message = e.what();
    }
    return outcome;
  }

  static std::vector<std::uint8_t> FileBytes(const fs::path& file) {
    TNetwork n;
    TBatchPrompt quiet;
    EXPECT_TRUE(n.LoadSystemFile(file, quiet));
    TBinaryWriter writer;
    n.Save(writer);
    return writer.Bytes();
  }

  // Every code of every field, one at a time, on the example.
  void SolveEveryCode(const fs::path& example, const std::vector<TUnitField>& fields) {
    const std::vector<std::uint8_t> original = FileBytes(example);
    const TCodeOutcome own = Calculate(original);
    ASSERT_EQ(own.Outcome, TCalculateOutcome::Solved) << example << ": " << own.Message;
    ASSERT_TRUE(own.LoadTexts.empty()) << own.LoadTexts;
    const auto n = std::make_unique<TNetwork>();
    for (const TUnitField& field : fields) {
      // Each code overwrites the field's last one on every record that holds
      // it, so the example is read once a field.
      TBatchPrompt quiet;
      TBinaryReader reader(original);
      ASSERT_TRUE(n->Load(reader, quiet));
      int wrong = 0;
      for (int code = 0; code <= 255; ++code) {
        if (!CodeSolvedInThisBuild(field, code)) continue;
        ASSERT_TRUE(field.set(*n, static_cast<TUnit>(code))) << field.name;
        TBinaryWriter writer;
        n->Save(writer);
        const TCodeOutcome outcome = Calculate(writer.Bytes());
        const bool replaced =
            outcome.LoadTexts.find("the " + std::string(field.name) + " has the code " + std::to_string(code) +
                                   ", which is not a unit of ") != std::string::npos;
        const bool sound =
            outcome.Outcome == own.Outcome && !outcome.Unexpected && replaced == !InQuantity(field, code);
        if (!sound && ++wrong <= 3) {
          ADD_FAILURE() << example.filename() << ", " << field.name << ", code " << code << ": outcome "
                        << static_cast<int>(outcome.Outcome) << (outcome.Unexpected ? ", unexpected error" : "") << " ("
                        << outcome.Message << "), replaced " << replaced;
        }
      }
      EXPECT_EQ(wrong, 0) << example.filename() << ", " << field.name;
    }
  }

  TProgramTables tables_;
  std::map<std::vector<std::uint8_t>, TCodeOutcome> solved_;
};

TEST_F(DisplayUnitCodes, TheConfigurationUnitsOfALiquidSystem) { SolveEveryCode(kLoopedWater, ConfigFields()); }

TEST_F(DisplayUnitCodes, TheConfigurationUnitsOfAGasSystem) { SolveEveryCode(kNaturalGas, ConfigFields()); }

TEST_F(DisplayUnitCodes, TheConfigurationUnitsOfALiquidSystemWithAPump) { SolveEveryCode(kPumped, ConfigFields()); }

TEST_F(DisplayUnitCodes, TheConfigurationUnitsOfAGasRingMain) {
  SolveEveryCode(ExampleFile("ExampleSystemsCompressible", "Gases_CompressedAirRingMain.cvn"), ConfigFields());
}

TEST_F(DisplayUnitCodes, ThePumpUnits) { SolveEveryCode(kPumped, PumpFields()); }

TEST_F(DisplayUnitCodes, TheControlValveUnits) { SolveEveryCode(kValves, ValveFields()); }

TEST_F(DisplayUnitCodes, TheComponentAndOrificeUnits) { SolveEveryCode(kComponents, ComponentFields()); }

// The gas example with a velocity or a pressure unit of another quantity set
// in memory, past the reader: the solution is verified as with its own units.
TEST_F(DisplayUnitCodes, AVelocityOrPressureUnitOfAnotherQuantityLeavesTheGasSolutionValid) {
  struct TCase {
    TUnit TConfigOptions::*member;
    TUnit unit;
  };
  for (const TCase& c :
       {TCase{&TConfigOptions::UnitOfVelocity, unt_Bar_G}, TCase{&TConfigOptions::UnitOfVelocity, unt_m},
        TCase{&TConfigOptions::UnitOfPressure, unt_m}, TCase{&TConfigOptions::UnitOfPressure, unt_kg_sec}}) {
    SCOPED_TRACE(static_cast<int>(c.unit));
    TNetwork n;
    TBatchPrompt prompt;
    ASSERT_TRUE(n.LoadSystemFile(kNaturalGas, prompt));
    n.ConfigOptions.*c.member = c.unit;
    TMemoryLog log;
    TMemoryLog privateLog;
    TCalculateOptions options;
    options.Solve = &SolveNetworkForBatch;
    const TCalculateResult result = RunCalculateCommand(n, tables_, prompt, log, privateLog, nullptr, options);
    EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved) << result.MessageString;
  }
}

}  // namespace
}  // namespace corvane
