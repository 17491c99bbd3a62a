// Every code 0 to 255 of every display-unit field that a system file holds,
// read by the system file's reader, calculated by the Calculate command and
// then shown: the twelve results tables, the input-data sheets of the edit
// grid and the information texts of every zone, node and pipe. A code is
// either a unit that all of these show, or it is replaced when the file is
// read and the box of replaced units says so; nothing ends in an error.

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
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

namespace corvane {
namespace {

namespace fs = std::filesystem;

fs::path ShownExample(const std::string& folder, const std::string& name) {
  return fs::path(CORVANE_SOURCE_DATA_DIR) / folder / name;
}

// A field, the codes the reader keeps as they are (pairs of first and last),
// and how to set it on every record of the network that holds one.
struct TShownUnitField {
  // Part of the text that ShowEveryCode looks for, "the <Name> has the code <n>, which is not a
  // unit of ". It must match the words the load uses for the field, or a replaced code would count
  // as kept.
  const char* Name;
  // Both ends of a pair belong to it: {{10, 13}, {75, 78}} keeps 13 and 75, but not 14 or 74.
  std::vector<std::pair<int, int>> Kept;
  // Returns false when no record of the network holds the field; ShowEveryCode then skips the code
  // instead of failing.
  std::function<bool(TNetwork&, TUnit)> Set;
};

// The pointer to member picks the configuration field to overwrite. The setter returns true
// without a search because the options are a member of the network itself.
std::function<bool(TNetwork&, TUnit)> ShownConfigUnit(TUnit TConfigOptions::*member) {
  return [member](TNetwork& n, TUnit unit) {
    n.ConfigOptions.*member = unit;
    return true;
  };
}

// Builds a setter that runs over the pipes whose counter, named by the pointer to member, is not
// zero. The setter reports whether it found at least one such pipe.
template <typename TSet>
std::function<bool(TNetwork&, TUnit)> ShownOnEveryPipe(int TPipe::*count, TSet set) {
  return [count, set](TNetwork& n, TUnit unit) {
    bool any = false;
    // Asking for the id after 0 gives the first pipe; an id that is not positive ends the walk.
    for (int id = n.GetNextPipeId(0); id > 0; id = n.GetNextPipeId(id)) {
      TPipe& pipe = n.GetPipe(id);
      // The counter is tested before set runs, because the pump and component setters go through
      // p.Pump and p.ComponentPressure, which a pipe with a zero counter is not expected to offer.
      if (pipe.*count == 0) continue;
      set(pipe, unit);
      any = true;
    }
    return any;
  };
}

// The lengths 0-5, the volume flows 25-43, the gauge and fluid-head
// pressures 44-58, the gauge pressures 44-54 and the absolute ones 60-70
// without atm. (59) and the absolute fluid heads (71-74), the mass flows
// 81-89, the standard gas flows 90-99.
const std::vector<std::pair<int, int>> kShownLengths = {{0, 5}};
const std::vector<std::pair<int, int>> kShownVolumeFlows = {{25, 43}};
const std::vector<std::pair<int, int>> kShownLiquidFlows = {{25, 43}, {81, 89}};
// One pair covers two quantities, since the gas flows from 90 follow straight on the mass flows up
// to 89. A field with this list keeps code 90, where one with kShownLiquidFlows has it replaced.
const std::vector<std::pair<int, int>> kShownAnyFlows = {{25, 43}, {81, 99}};
const std::vector<std::pair<int, int>> kShownHeads = {{44, 58}};
const std::vector<std::pair<int, int>> kShownPressures = {{44, 54}, {60, 70}};

const std::vector<TShownUnitField>& ShownConfigFields() {
  static const std::vector<TShownUnitField> fields = {
      {"atmosphere unit", {{60, 70}}, ShownConfigUnit(&TConfigOptions::UnitOfAtmosphere)},
      {"length unit", kShownLengths, ShownConfigUnit(&TConfigOptions::UnitOfLength)},
      {"diameter unit", kShownLengths, ShownConfigUnit(&TConfigOptions::UnitOfDiameter)},
      {"roughness unit", kShownLengths, ShownConfigUnit(&TConfigOptions::UnitOfRoughness)},
      {"flow unit", kShownVolumeFlows, ShownConfigUnit(&TConfigOptions::UnitOfFlow)},
      {"velocity unit", {{14, 15}}, ShownConfigUnit(&TConfigOptions::UnitOfVelocity)},
      {"pressure loss unit", kShownHeads, ShownConfigUnit(&TConfigOptions::UnitOfPressureLoss)},
      {"weight unit", {{18, 19}}, ShownConfigUnit(&TConfigOptions::UnitOfWeight)},
      {"area unit", {{6, 9}}, ShownConfigUnit(&TConfigOptions::UnitOfArea)},
      {"volume unit", {{10, 13}, {75, 78}}, ShownConfigUnit(&TConfigOptions::UnitOfVolume)},
      {"surface pressure unit", kShownPressures, ShownConfigUnit(&TConfigOptions::UnitOfSurfacePressure)},
      {"liquid level unit", kShownLengths, ShownConfigUnit(&TConfigOptions::UnitOfLiquidLevel)},
      {"elevation unit", kShownLengths, ShownConfigUnit(&TConfigOptions::UnitOfElevation)},
      {"temperature unit", {{22, 24}}, ShownConfigUnit(&TConfigOptions::UnitOfTemperature)},
      {"pressure unit", kShownPressures, ShownConfigUnit(&TConfigOptions::UnitOfPressure)},
      {"density unit", {{79, 80}}, ShownConfigUnit(&TConfigOptions::UnitOfDensity)},
      {"mass flow unit", {{81, 89}}, ShownConfigUnit(&TConfigOptions::UnitOfMassFlow)},
      {"energy unit", {{16, 17}}, ShownConfigUnit(&TConfigOptions::UnitOfEnergy)},
      {"gas flow unit", {{90, 99}}, ShownConfigUnit(&TConfigOptions::UnitOfGasFlow)},
  };
  return fields;
}

const std::vector<TShownUnitField>& ShownPumpFields() {
  static const std::vector<TShownUnitField> fields = {
      {"set flow unit", kShownLiquidFlows,
       ShownOnEveryPipe(&TPipe::PumpCount, [](TPipe& p, TUnit u) { p.Pump->SetFlowRateDisplayUnit = u; })},
      {"set head unit", kShownHeads,
       ShownOnEveryPipe(&TPipe::PumpCount, [](TPipe& p, TUnit u) { p.Pump->SetFixedHeadDisplayUnit = u; })},
      {"curve flow unit", kShownLiquidFlows,
       ShownOnEveryPipe(&TPipe::PumpCount, [](TPipe& p, TUnit u) { p.Pump->PumpPoints.FlowDisplayUnit = u; })},
      {"curve head unit", kShownHeads,
       ShownOnEveryPipe(&TPipe::PumpCount, [](TPipe& p, TUnit u) { p.Pump->PumpPoints.HeadDisplayUnit = u; })},
      {"NPSHr unit", kShownHeads,
       ShownOnEveryPipe(&TPipe::PumpCount, [](TPipe& p, TUnit u) { p.Pump->PumpPoints.NPSHrDisplayUnit = u; })},
      {"impeller diameter unit", kShownLengths,
       ShownOnEveryPipe(&TPipe::PumpCount, [](TPipe& p, TUnit u) { p.Pump->ImpellerDiameterDisplayUnit = u; })},
      {"data sheet flow unit", kShownLiquidFlows,
       ShownOnEveryPipe(&TPipe::PumpCount, [](TPipe& p, TUnit u) { p.Pump->ImportedPumpSheet.xUnits = u; })},
      {"data sheet head unit", kShownHeads,
       ShownOnEveryPipe(&TPipe::PumpCount, [](TPipe& p, TUnit u) { p.Pump->ImportedPumpSheet.yUnits = u; })},
  };
  return fields;
}

// Valve and component fields share one list, and both examples run through all of it. A field that
// the example has no record for is passed over, since its setter returns false. "set flow unit" is
// also the name of a pump field, but the ranges differ: code 95 is kept here and replaced there.
const std::vector<TShownUnitField>& ShownValveAndComponentFields() {
  static const std::vector<TShownUnitField> fields = {
      {"set flow unit", kShownAnyFlows,
       ShownOnEveryPipe(&TPipe::FlowControlCount, [](TPipe& p, TUnit u) { p.FlowControl.FlowControlDisplayUnit = u; })},
      {"curve flow unit", kShownLiquidFlows,
       ShownOnEveryPipe(&TPipe::ComponentPressureCount,
                        [](TPipe& p, TUnit u) { p.ComponentPressure->CurvePoints.FlowDisplayUnit = u; })},
      {"curve loss unit", kShownHeads,
       ShownOnEveryPipe(&TPipe::ComponentPressureCount,
                        [](TPipe& p, TUnit u) { p.ComponentPressure->CurvePoints.LossDisplayUnit = u; })},
      {"bore unit", kShownLengths,
       ShownOnEveryPipe(&TPipe::ComponentPressureCount,
                        [](TPipe& p, TUnit u) { p.ComponentPressure->Orifice.D0_DisplayUnit = u; })},
      {"auto size flow unit", kShownAnyFlows,
       ShownOnEveryPipe(&TPipe::ComponentPressureCount,
                        [](TPipe& p, TUnit u) { p.ComponentPressure->Orifice.AutoFlowUnit = u; })},
  };
  return fields;
}

// With the volume unit's pairs {10, 13} and {75, 78}, code 76 misses the first and is found in the
// second, while code 14 misses both and must be replaced.
bool IsKept(const TShownUnitField& field, int code) {
  for (const auto& [first, last] : field.Kept) {
    if (code >= first && code <= last) return true;
  }
  return false;
}

// Everything a solved system shows of its units, filled once.
void ShowEverything(const TNetwork& n) {
  for (int table = 0; table < kResultTableCount; ++table) {
    TStringGrid grid;
    FillResultTable(n, table, grid);
  }
  int finish = 0;
  // A braced list in a range-for needs one type for all its entries, so only methods of the same
  // signature can share a loop. The next loop takes those with two leading flags, and the orifice
  // sheet, with one more argument at the end, is called by itself.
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
  // Each text is made in both forms of the results flag, so a unit that only one form writes is
  // reached too.
  for (const bool results : {false, true}) {
    for (int zone = 1; zone <= n.FluidZonesCount; ++zone) n.PopulateStringFluidInfo(zone, results);
    for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) n.PopulateStringNodeResultsInfo(id, results);
    for (int id = n.GetNextPipeId(0); id > 0; id = n.GetNextPipeId(id)) n.PopulateStringPipeResultsInfo(id, results);
  }
}

struct TShownOutcome {
  // Starts as NotSolved, so a file that fails to load cannot pass for a solved one. An exception
  // while showing comes after this is set and leaves it at Solved, which is why Error has to be
  // checked as well.
  TCalculateOutcome Outcome = TCalculateOutcome::NotSolved;
  std::string Error;      // an error's text, or the unexpected-error line of the log
  std::string LoadTexts;  // the boxes the load showed
};

class UnitCodesShown : public ::testing::Test {
 protected:
  // The data folders are set before Folders() is used to load the tables. A failed assertion here
  // keeps the test body from running.
  void SetUp() override {
    testing::UseShippedDataFolders();
    std::vector<std::string> problems;
    LoadProgramTables(Folders(), tables_, problems);
    ASSERT_TRUE(problems.empty());
  }

  // Takes the bytes of a system file through load, calculation and display, and returns what
  // happened instead of failing the test, so that the caller can judge each code against the
  // example's own outcome.
  TShownOutcome LoadCalculateAndShow(const std::vector<std::uint8_t>& bytes) {
    TShownOutcome outcome;
    auto network = std::make_unique<TNetwork>();
    TBatchPrompt prompt;
    try {
      TBinaryReader reader(bytes);
      if (!network->Load(reader, prompt)) {
        outcome.Error = prompt.Records().empty() ? "not read" : prompt.Records().back().Text;
        return outcome;
      }
      // Collected before the calculation is handed the same prompt, so these are the boxes of the
      // load alone.
      for (const TBatchPrompt::TRecord& record : prompt.Records()) outcome.LoadTexts += record.Text + "\n";
      // Codes replaced by the same unit load to the same bytes: shown once.
      TBinaryWriter loaded;
      // The key is the network as the reader left it, not the bytes passed in, which still hold
      // the replaced code. It has to be saved before the nominal sizes and the calculation can
      // change the network.
      network->Save(loaded);
      const auto earlier = shown_.find(loaded.Bytes());
      if (earlier != shown_.end()) {
        // The assignment below overwrites the whole outcome, and the stored one has no load texts.
        // Without this copy, a replaced code whose result is already known would look as if the
        // reader had said nothing.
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
      outcome.Outcome = RunCalculateCommand(*network, tables_, prompt, log, privateLog, nullptr, options).Outcome;
      for (const TMemoryLog* lines : {&log, &privateLog}) {
        for (const std::string& line : lines->Lines()) {
          // Leaving out the first letter matches the word with a capital or a small one. When
          // several lines match, the last one stays, and the private log is read after the other.
          if (line.find("nexpected error") != std::string::npos) outcome.Error = line;
        }
      }
      ShowEverything(*network);
      TShownOutcome kept = outcome;
      kept.LoadTexts.clear();
      // Reached only when everything was shown without an exception; a system that throws is not
      // stored and is run again the next time.
      shown_.emplace(loaded.Bytes(), kept);
    } catch (const std::exception& e) {
      outcome.Error = e.what();
    }
    return outcome;
  }

  // Sets one field at a time to each code, saves the network and sends the bytes through
  // LoadCalculateAndShow. The code thus meets the reader as it would in a file.
  void ShowEveryCode(const fs::path& example, const std::vector<TShownUnitField>& fields) {
    TNetwork source;
    TBatchPrompt quiet;
    ASSERT_TRUE(source.LoadSystemFile(example, quiet));
    TBinaryWriter saved;
    source.Save(saved);
    // The example with its own units sets the outcome that every code must reach. It also becomes
    // the first stored result, reused whenever a code loads back to these same bytes.
    const TShownOutcome own = LoadCalculateAndShow(saved.Bytes());
    ASSERT_EQ(own.Outcome, TCalculateOutcome::Solved) << example << ": " << own.Error;
    ASSERT_TRUE(own.Error.empty()) << own.Error;
    auto n = std::make_unique<TNetwork>();
    for (const TShownUnitField& field : fields) {
      int wrong = 0;
      for (int code = 0; code <= 255; ++code) {
        // Loading the example again for each code undoes the last change. Otherwise code 255 of
        // one field would still be set while the next field is tested.
        TBinaryReader reader(saved.Bytes());
        ASSERT_TRUE(n->Load(reader, quiet));
        if (!field.Set(*n, static_cast<TUnit>(code))) continue;
        TBinaryWriter writer;
        n->Save(writer);
        const TShownOutcome outcome = LoadCalculateAndShow(writer.Bytes());
        // The leading "the " keeps "flow unit" from matching inside "gas flow unit", and the comma
        // after the number keeps code 5 from matching 58. The search stops before the quantity's
        // name, which is not compared.
        const bool replaced =
            outcome.LoadTexts.find("the " + std::string(field.Name) + " has the code " + std::to_string(code) +
                                   ", which is not a unit of ") != std::string::npos;
        // The replacement is checked both ways: for the flow unit, code 43 must load without the
        // message and code 44 must bring it.
        const bool sound = outcome.Outcome == own.Outcome && outcome.Error.empty() && replaced == !IsKept(field, code);
        // Each unsound code is counted, but only the first three are printed, so a field that
        // fails throughout does not flood the output.
        if (!sound && ++wrong <= 3) {
          ADD_FAILURE() << example.filename() << ", " << field.Name << " = " << code << ": outcome "
                        << static_cast<int>(outcome.Outcome) << ", error \"" << outcome.Error << "\", replaced "
                        << replaced;
        }
      }
      EXPECT_EQ(wrong, 0) << example.filename() << ", " << field.Name;
    }
  }

  TProgramTables tables_;
  // GoogleTest makes a new fixture for each test, so stored results are shared between the fields
  // of one test but not between tests.
  std::map<std::vector<std::uint8_t>, TShownOutcome> shown_;
};

TEST_F(UnitCodesShown, TheConfigurationUnitsOfALiquidSystemWithAPump) {
  ShowEveryCode(ShownExample("ExampleSystems", "Common_PumpedTankTransfer.cvn"), ShownConfigFields());
}

TEST_F(UnitCodesShown, TheConfigurationUnitsOfAGasSystem) {
  ShowEveryCode(ShownExample("ExampleSystemsCompressible", "Gases_CompressedAirRingMain.cvn"), ShownConfigFields());
}

TEST_F(UnitCodesShown, ThePumpUnits) {
  ShowEveryCode(ShownExample("ExampleSystems", "Common_PumpedTankTransfer.cvn"), ShownPumpFields());
}

TEST_F(UnitCodesShown, TheControlValveUnits) {
  ShowEveryCode(ShownExample("ExampleSystems", "General_ControlValves.cvn"), ShownValveAndComponentFields());
}

TEST_F(UnitCodesShown, TheComponentAndOrificeUnits) {
  ShowEveryCode(ShownExample("ExampleSystems", "General_PressureLossComponents.cvn"), ShownValveAndComponentFields());
}

}  // namespace
}  // namespace corvane
