/*
 * Checks a set of pipe fittings held in slots numbered from 1: its binary record, sums and counts,
 * slot operations, sorting, and the text tables that fill a catalogue. One list of five rows feeds
 * both a set built through AddFitting and a record assembled byte by byte, so saving and loading
 * are compared with data the set did not write itself. The table tests generate lines of rising
 * size, load them through a reader with a scripted prompt, and read the sizes left in the slots to
 * see which lines were taken. The last group loads the shipped table afresh for each test, header
 * first, and compares it with nominal sizes, coefficients and its own bytes.
 */
#include "engineering/fitting_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engineering/errors.h"
#include "engineering/file_header.h"
#include "engineering/file_io.h"
#include "engineering/liquid_flow.h"
#include "fitting_test_helpers.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::AppendInt32;
using testing::AppendShortString;
using testing::Bytes;
using testing::MakeFitting;
using testing::ReaderOf;
using testing::TScriptedPrompt;

// The end of the pipe a fitting sits at. A grid shows Entry as "Start of Pipe" and Exit as "End of
// Pipe"; the binary record holds them as the bytes 0 and 1.
constexpr auto Entry = TFittingPosition::EntryFitting;
constexpr auto Exit = TFittingPosition::ExitFitting;
// The file type decides which text table a fitting is saved to, the standard one or the user one.
// It has no place in the binary record.
constexpr auto Standard = TFittingFileType::FittingFileCorvane;
constexpr auto User = TFittingFileType::FittingFileUser;

// ---------------------------------------------------------------------------
// A pipe's set of five, and its binary form written by hand.

struct TFixtureEntry {
  // 0 stands for a fitting without a nominal size, as in the GrEn row, whose two diameter texts
  // are "N/A".
  std::int32_t metricSize;
  std::int32_t imageIndex;
  const char* partType;
  const char* metricText;
  const char* imperialText;
  const char* description;
  // Held twice, as a number here and as its eight little-endian bytes in kBytes. Change both
  // together, or the set and the hand-written record no longer agree.
  double k;
  std::vector<std::uint8_t> kBytes;  // python3 struct.pack('<d', k)
  std::int32_t quantity;
  TFittingPosition position;
};

// The five rows fill a pipe's set to its capacity, which the tests of a full set rely on. The
// globe valve sits at the exit although its part type is not an exit type, so a position read from
// the file can be told from one derived from the part type.
const std::vector<TFixtureEntry>& PipeEntries() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<TFixtureEntry> entries = {
      {50, 0, "Elb90", "50 mm", "2\"", "Elbow", 0.57, {0x3D, 0x0A, 0xD7, 0xA3, 0x70, 0x3D, 0xE2, 0x3F}, 2, Entry},
      {50, 7, "GateV", "50 mm", "2\"", "Gate valve", 0.15, {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xC3, 0x3F}, 1, Entry},
      {50, 8, "GlobeV", "50 mm", "2\"", "Globe valve", 6.47, {0xE1, 0x7A, 0x14, 0xAE, 0x47, 0xE1, 0x19, 0x40}, 1, Exit},
      {50, 23, "ExitCon", "50 mm", "2\"", "Pipe exit", 1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, 1, Exit},
      {0,
       29,
       "GrEn",
       "N/A",
       "N/A",
       "Gradual enlargement",
       0.3,
       {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xD3, 0x3F},
       1,
       Entry},
  };
  return entries;
}

// Adds the rows in order, so row i of PipeEntries ends up in slot i + 1. AddFitting leaves the
// slots with the user file type.
TFittingSet PipeSet() {
  TFittingSet set(kPipeFittingSetSize);
  for (const TFixtureEntry& e : PipeEntries()) {
    TFitting f;
    f.SetFittingData(e.metricSize, e.imageIndex, e.partType, e.metricText, e.imperialText, e.description, e.k);
    set.AddFitting(f, e.quantity, e.position);
  }
  return set;
}

// Lays out the count, then for each entry the fitting's fields, the quantity and, if asked for,
// one position byte. Without that byte it is the form used by files before 6.40.
Bytes PipeSetRecord(bool withPosition) {
  Bytes b;
  AppendInt32(b, 5);
  for (const TFixtureEntry& e : PipeEntries()) {
    AppendInt32(b, e.metricSize);
    AppendInt32(b, e.imageIndex);
    AppendShortString(b, e.partType, 40);
    AppendShortString(b, e.metricText, 16);
    AppendShortString(b, e.imperialText, 16);
    AppendShortString(b, e.description, 80);
    b.insert(b.end(), e.kBytes.begin(), e.kBytes.end());
    AppendInt32(b, e.quantity);
    if (withPosition) b.push_back(e.position == Exit ? 1 : 0);
  }
  return b;
}

// Compares everything but position and file type, because those depend on the file version and on
// the slots. The ASSERT ends this helper alone when the count is wrong, which keeps the loop from
// asking for slots that are not in use; the calling test goes on.
void ExpectHoldsPipeEntries(const TFittingSet& set) {
  ASSERT_EQ(set.pFittingCount(), 5);
  for (int id = 1; id <= 5; ++id) {
    const TFixtureEntry& e = PipeEntries()[static_cast<std::size_t>(id - 1)];
    const TFitting& f = set.GetFitting(id);
    EXPECT_EQ(f.MetricSize, e.metricSize);
    EXPECT_EQ(f.ImageIndex, e.imageIndex);
    EXPECT_EQ(f.PartTypeStr, e.partType);
    EXPECT_EQ(f.MetricDiameter, e.metricText);
    EXPECT_EQ(f.ImperialDiameter, e.imperialText);
    EXPECT_EQ(f.Description, e.description);
    EXPECT_EQ(f.KValue, e.k);
    EXPECT_EQ(set.GetQuantity(id), e.quantity);
  }
}

// Collects the positions in slot order, so that one comparison covers the whole set and a failure
// prints both lists.
std::vector<TFittingPosition> Positions(const TFittingSet& set) {
  std::vector<TFittingPosition> positions;
  for (int id = 1; id <= set.pFittingCount(); ++id) positions.push_back(set.GetFittingPosition(id));
  return positions;
}

// The part types in slot order serve as a fingerprint of which fittings are present and in what
// order after a removal, a copy or a sort.
std::vector<std::string> PartTypes(const TFittingSet& set) {
  std::vector<std::string> types;
  for (int id = 1; id <= set.pFittingCount(); ++id) types.push_back(set.GetFitting(id).PartTypeStr);
  return types;
}

// The size is checked apart from the bytes: 4 for the count and five entries of equal length,
// although the texts in them differ in length.
TEST(FittingSetRecord, SavesAPipesFiveFittingsByteForByte) {
  TBinaryWriter w;
  PipeSet().Save(w, "8.16");
  EXPECT_EQ(w.Size(), 4 + 5 * TFittingSet::kEntryRecordSize);
  EXPECT_EQ(w.Bytes(), PipeSetRecord(true));
}

// AtEnd shows that loading takes in the whole record. Bytes left over would shift whatever a
// larger file holds after the set.
TEST(FittingSetRecord, LoadsTheHandWrittenRecordAndWritesItBackUnchanged) {
  const Bytes record = PipeSetRecord(true);
  TBinaryReader r(record);
  TFittingSet set(kPipeFittingSetSize);
  set.Load(r, "8.16");
  EXPECT_TRUE(r.AtEnd());
  ExpectHoldsPipeEntries(set);
  EXPECT_EQ(Positions(set), (std::vector<TFittingPosition>{Entry, Entry, Exit, Exit, Entry}));
  TBinaryWriter w;
  set.Save(w, "8.16");
  EXPECT_EQ(w.Bytes(), record);
}

// The record has no position bytes here, so reading it as a newer version would take the first
// byte of the next entry for a position.
TEST(FittingSetRecord, FilesBefore640TakeThePositionFromThePartType) {
  const Bytes record = PipeSetRecord(false);
  TBinaryReader r(record);
  TFittingSet set(kPipeFittingSetSize);
  set.Load(r, "6.30");
  EXPECT_TRUE(r.AtEnd());
  ExpectHoldsPipeEntries(set);
  // Only "ExitCon" and "Open" are exits: the globe valve stored at the exit
  // reads as an entry fitting.
  EXPECT_EQ(Positions(set), (std::vector<TFittingPosition>{Entry, Entry, Entry, Exit, Entry}));

  // The fitting is added at the entry and saved as version 6.39, which drops the position: 4 bytes
  // of count, the fitting and 4 bytes of quantity. On loading, the part type "Open" turns it into
  // an exit fitting.
  TFittingSet open(kPipeFittingSetSize);
  open.AddFitting(MakeFitting(50, 24, "Open", "Free discharge", 1.0), 1, Entry);
  TBinaryWriter w;
  open.Save(w, "6.39");
  EXPECT_EQ(w.Size(), 4 + TFitting::kRecordSize + 4);
  TBinaryReader back(w.Bytes());
  open.Load(back, "6.39");
  EXPECT_EQ(open.GetFittingPosition(1), Exit);
}

// The record holds no file type, so Load leaves the type each slot had before. The same bytes
// therefore give standard fittings in a new set and user fittings in a cleared one.
TEST(FittingSetRecord, KeepsTheFileTypesOfTheSlots) {
  const Bytes record = PipeSetRecord(true);
  TFittingSet fresh(kPipeFittingSetSize);  // a new set's slots are standard
  TBinaryReader r1(record);
  fresh.Load(r1, "8.16");
  EXPECT_EQ(fresh.GetFittingFileType(1), Standard);

  TFittingSet cleared(kPipeFittingSetSize);
  cleared.Clear();  // a cleared set's slots are user
  TBinaryReader r2(record);
  cleared.Load(r2, "8.16");
  EXPECT_EQ(cleared.GetFittingFileType(5), User);
}

// The parameter picks the damage done to an otherwise good record of version 8.16.
class FittingSetRecordDamaged : public ::testing::TestWithParam<int> {};

// 0 a record one byte short, 1 a count beyond the pipe's 5, 2 a negative
// count, 3 a position byte that is neither entry nor exit.
TEST_P(FittingSetRecordDamaged, IsRefusedAndLeavesTheSetCleared) {
  Bytes record = PipeSetRecord(true);
  switch (GetParam()) {
    case 0:
      record.pop_back();
      break;
    case 1:
      // The count is a little-endian Int32, so changing its first byte from 5 to 6 makes it 6, one
      // more than the set holds.
      record[0] = 6;
      break;
    case 2:
      // Four bytes of 0xFF read as the signed count -1.
      record[0] = record[1] = record[2] = record[3] = 0xFF;
      break;
    case 3:
      // Skips the 4-byte count, the first fitting and its 4-byte quantity, which leads to the
      // position byte of the first entry.
      record[4 + TFitting::kRecordSize + 4] = 2;
      break;
  }
  // Starts from a full set, so the checks after the failed load show that the earlier fittings are
  // gone and that no half-read entries remain.
  TFittingSet set = PipeSet();
  TBinaryReader r(record);
  EXPECT_THROW(set.Load(r, "8.16"), EReadError);
  EXPECT_EQ(set.pFittingCount(), 0);
  EXPECT_EQ(set.CalculateTotal_KValue(), 0.0);
  // The slots were cleared too: a reload of nothing leaves no trace of them.
  TBinaryWriter w;
  // An empty set is saved as its count alone, four zero bytes.
  set.Save(w, "8.16");
  EXPECT_EQ(w.Bytes(), Bytes({0, 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Records, FittingSetRecordDamaged, ::testing::Values(0, 1, 2, 3));

// ---------------------------------------------------------------------------
// Loss coefficients.

TEST(FittingSetLoss, SumsQuantityTimesKOverAllEntryAndExitFittings) {
  // 2 x 0.3 at the entry and 1 x 1.0 at the exit give 0.6 + 1.0 = 1.6. The quantity weighs the
  // loss and also the count, 2 + 1 = 3.
  TFittingSet set(kPipeFittingSetSize);
  set.AddFitting(MakeFitting(50, 0, "Elb90", "Elbow", 0.3), 2, Entry);
  set.AddFitting(MakeFitting(50, 23, "ExitCon", "Exit", 1.0), 1, Exit);
  EXPECT_NEAR(set.CalculateTotal_KValue(), 1.6, 1e-15);
  EXPECT_NEAR(set.CalculateEntryFittingsKValue(), 0.6, 1e-15);
  EXPECT_NEAR(set.CalculateExitFittingsKValue(), 1.0, 1e-15);
  EXPECT_EQ(set.GetFittingCountIncludingQuantities(), 3);
}

TEST(FittingSetLoss, TheFixturePipesLossesAgreeWithHandSums) {
  const TFittingSet set = PipeSet();
  // By hand: 2 x 0.57 + 0.15 + 6.47 + 1.0 + 0.3; entries 2 x 0.57 + 0.15 + 0.3.
  EXPECT_NEAR(set.CalculateTotal_KValue(), 9.06, 1e-12);
  EXPECT_NEAR(set.CalculateEntryFittingsKValue(), 1.59, 1e-12);
  // The exit holds the globe valve and the pipe exit: 6.47 + 1.0 = 7.47. Together with the entry
  // sum of 1.59 this gives the total of 9.06.
  EXPECT_NEAR(set.CalculateExitFittingsKValue(), 7.47, 1e-12);
  // Counts pieces and not slots: 2 + 1 + 1 + 1 + 1 = 6 in five slots.
  EXPECT_EQ(set.GetFittingCountIncludingQuantities(), 6);
}

// Joins the set's K sums to the flow formulas. The total K is 2 x 0.57 + 0.15 + 1.0 = 2.29 and the
// exit K is 1.15; with v^2 / 2g of about 0.272 m they give about 0.623 m and 0.313 m.
TEST(FittingSetLoss, HeadLossOfAPipesFittingsAtAGivenFlow) {
  TFittingSet set(kPipeFittingSetSize);
  set.AddFitting(MakeFitting(50, 0, "Elb90", "Elbow", 0.57), 2, Entry);
  set.AddFitting(MakeFitting(50, 7, "GateV", "Gate valve", 0.15), 1, Exit);
  set.AddFitting(MakeFitting(50, 23, "ExitCon", "Exit", 1.0), 1, Exit);
  // 5 l/s in a 52.5 mm bore; python3: v = 0.005 / (pi/4 x 0.0525^2),
  // h = K v^2 / (2 x 9.80665).
  const double velocity = CalcVelocity_ms(0.005, 0.0525, 1.0);
  EXPECT_NEAR(velocity, 2.3097316004265993, 1e-12);
  EXPECT_NEAR(CalcKLoss_mHd_Fluid(set.CalculateTotal_KValue(), velocity), 0.6228849582253427, 1e-12);
  EXPECT_NEAR(CalcKLoss_mHd_Fluid(set.CalculateExitFittingsKValue(), velocity), 0.31280248993849086, 1e-12);
}

// Eight fittings are chosen so that each count differs from a plain count of slots. The size -1
// counts as no nominal size, just as 0 does, which makes four such fittings. Contractions and
// expansions are counted among those four, so the 50 mm "SuCon" adds to the entry fittings but not
// to the contractions.
TEST(FittingSetCounts, CountsByPositionValveSizeAndPartType) {
  TFittingSet set(10);
  set.AddFitting(MakeFitting(50, 7, "GateV", "Gate valve", 0.15), 1, Entry);
  set.AddFitting(MakeFitting(50, 20, "SwChkVCw", "Check valve", 0.95), 1, Exit);
  set.AddFitting(MakeFitting(50, 21, "EntSq", "Entrance", 0.5), 1, Entry);
  set.AddFitting(MakeFitting(0, 32, "SuCon", "Sudden contraction", 0.4), 1, Entry);
  set.AddFitting(MakeFitting(0, 30, "GrCon", "Gradual contraction", 0.2), 1, Exit);
  set.AddFitting(MakeFitting(0, 31, "SuEn", "Sudden enlargement", 0.6), 1, Exit);
  set.AddFitting(MakeFitting(-1, 29, "GrEn", "Gradual enlargement", 0.3), 1, Entry);
  set.AddFitting(MakeFitting(50, 32, "SuCon", "Sized contraction", 0.4), 1, Entry);  // has a size: not counted
  EXPECT_EQ(set.countEntryFittings(), 5);
  EXPECT_EQ(set.countExitFittings(), 3);
  EXPECT_EQ(set.countEntryFittingsValves(), 1);
  EXPECT_EQ(set.countExitFittingsValves(), 1);
  EXPECT_EQ(set.countBespokeNominalSizeZeroFittings(), 4);
  EXPECT_EQ(set.countContractionFittings(), 2);
  EXPECT_EQ(set.countExpansionFittings(), 2);
  EXPECT_EQ(set.countContractionFittingsAtStartOfPipe(), 1);
  EXPECT_EQ(set.countExpansionFittingsAtStartOfPipe(), 1);
}

// ---------------------------------------------------------------------------
// Slots.

TEST(FittingSet, AddsRemovesAndMovesLaterFittingsDown) {
  // Removing slot 2 moves slots 3 to 5 down by one, so the globe valve arrives in slot 2 with its
  // exit position. The next fitting goes into slot 5, the one set free at the end, and AddFitting
  // returns that number.
  TFittingSet set = PipeSet();
  EXPECT_EQ(set.pMaxFittingCount(), 5);
  EXPECT_EQ(set.GetFittingFileType(1), User);
  set.RemoveFitting(2);
  EXPECT_EQ(PartTypes(set), (std::vector<std::string>{"Elb90", "GlobeV", "ExitCon", "GrEn"}));
  EXPECT_EQ(set.GetQuantity(1), 2);
  EXPECT_EQ(set.GetFittingPosition(2), Exit);
  const int id = set.AddFitting(MakeFitting(80, 1, "Elb45", "Elbow 45", 0.3), 3, Exit);
  EXPECT_EQ(id, 5);
  EXPECT_EQ(set.GetQuantity(5), 3);
}

TEST(FittingSet, AFullSetRefusesAnotherFitting) {
  TFittingSet set = PipeSet();
  try {
    set.AddFitting(MakeFitting(50, 0, "Elb90", "Elbow", 0.57), 1, Entry);
    // FAIL returns from the test at once, so it is reached only if AddFitting did not throw. The
    // try block is there to compare the message, which EXPECT_THROW does not do.
    FAIL() << "no error";
  } catch (const EFittingSetClass& e) {
    EXPECT_STREQ(e.what(), "TFittingSet.AddFitting Failed: May have reached Max number of Fittings allowed");
  }
  EXPECT_EQ(set.pFittingCount(), 5);
}

// A cleared fitting takes up a slot and counts in pFittingCount, yet RemoveFitting refuses it. The
// count of 2 at the end shows that none of the refused calls moved or dropped a slot.
TEST(FittingSet, RemovesOnlyAFittingInUse) {
  TFittingSet set(kPipeFittingSetSize);
  set.AddFitting(MakeFitting(50, 0, "Elb90", "Elbow", 0.57), 1, Entry);
  set.AddFitting(TFitting(), 1, Entry);  // a cleared fitting in slot 2
  // 0 and below, the cleared fitting, a slot past the count, one past the capacity.
  for (const int id : {0, -1, 2, 3, 6}) {
    try {
      set.RemoveFitting(id);
      FAIL() << "no error for " << id;
    } catch (const EFittingSetClass& e) {
      EXPECT_STREQ(e.what(),
                   "TFittingSet.RemoveFitting Failed: Specified FittingId may not be valid (or is not a used Fitting)");
    }
  }
  EXPECT_EQ(set.pFittingCount(), 2);
}

// With the fifth fitting removed, id 5 lies within the capacity but past the count, and 6 lies
// past both. The accessors must go by the count; going by the capacity would hand out a slot that
// is not in use.
TEST(FittingSet, SlotAccessorsRefuseIdsOutsideTheFittingsInUse) {
  TFittingSet set = PipeSet();
  set.RemoveFitting(5);
  for (const int id : {0, 5, 6}) {
    try {
      set.GetFitting(id);
      FAIL() << "no error for " << id;
    } catch (const EFittingSetClass& e) {
      EXPECT_STREQ(e.what(), "TFittingSet.GetFitting Failed: Specified FittingId may not be valid");
    }
  }
  EXPECT_THROW(set.GetQuantity(5), EFittingSetClass);
  EXPECT_THROW(set.UpdateFittingQuantity(5, 1), EFittingSetClass);
  EXPECT_THROW(set.GetFittingPosition(0), EFittingSetClass);
  EXPECT_THROW(set.UpdateFittingPosition(5, Exit), EFittingSetClass);
  EXPECT_THROW(set.GetFittingFileType(5), EFittingSetClass);
  EXPECT_THROW(set.SetFittingFileType(5, Standard), EFittingSetClass);
  EXPECT_THROW(set.ReplaceFitting(5, TFitting()), EFittingSetClass);
  TStringGrid grid(2, 2);
  EXPECT_THROW(set.DisplayQuantityOnStringGrid(5, grid, 0, 0), EFittingSetClass);
  EXPECT_THROW(set.DisplayPositionOnStringGrid(-3, grid, 0, 0), EFittingSetClass);
  // A negative capacity is refused by the constructor with the same exception type.
  EXPECT_THROW(TFittingSet(-1), EFittingSetClass);
}

// ReplaceFitting comes last on purpose: quantity, position and file type belong to the slot, so
// the values set before it must survive a change of the fitting.
TEST(FittingSet, ReadsAndSetsTheFieldsOfASlot) {
  TFittingSet set = PipeSet();
  set.UpdateFittingQuantity(3, 4);
  set.UpdateFittingPosition(3, Entry);
  set.SetFittingFileType(3, Standard);
  set.ReplaceFitting(3, MakeFitting(65, 1, "Elb45", "Elbow 45", 0.29));
  EXPECT_EQ(set.GetQuantity(3), 4);
  EXPECT_EQ(set.GetFittingPosition(3), Entry);
  EXPECT_EQ(set.GetFittingFileType(3), Standard);
  EXPECT_EQ(set.GetFitting(3).PartTypeStr, "Elb45");
  // GetFitting on a non-const set gives a reference to the stored fitting, so this assignment
  // changes the set itself.
  set.GetFitting(3).KValue = 0.31;
  EXPECT_EQ(set.GetFitting(3).KValue, 0.31);

  TStringGrid grid(3, 2);
  // The last two arguments are column and row, in the order Cells takes them.
  set.DisplayQuantityOnStringGrid(3, grid, 1, 1);
  set.DisplayPositionOnStringGrid(3, grid, 2, 1);
  set.DisplayPositionOnStringGrid(4, grid, 0, 0);
  EXPECT_EQ(grid.Cells(1, 1), "4");
  EXPECT_EQ(grid.Cells(2, 1), "Start of Pipe");
  EXPECT_EQ(grid.Cells(0, 0), "End of Pipe");
}

// Several fittings leave in one call, two of them next to each other. Since a removal moves later
// slots down, a loop that stepped past the freed slot would miss the neighbour.
TEST(FittingSet, RemovesEveryFittingAtOneEndKeepingTheOthersInOrder) {
  TFittingSet entries = PipeSet();
  entries.RemoveEntryFittings();
  EXPECT_EQ(PartTypes(entries), (std::vector<std::string>{"GlobeV", "ExitCon"}));
  TFittingSet exits = PipeSet();
  exits.RemoveExitFittings();
  EXPECT_EQ(PartTypes(exits), (std::vector<std::string>{"Elb90", "GateV", "GrEn"}));
  // A cleared fitting at that end goes too.
  TFittingSet withCleared(kPipeFittingSetSize);
  // Differs from RemoveFitting, which refuses a cleared fitting: removal by end takes it too.
  withCleared.AddFitting(TFitting(), 1, Exit);
  withCleared.RemoveExitFittings();
  EXPECT_EQ(withCleared.pFittingCount(), 0);
}

// Clear sets the count to 0 but keeps the capacity, so the set can be filled again.
TEST(FittingSet, ClearEmptiesEverySlot) {
  TFittingSet set = PipeSet();
  set.Clear();
  EXPECT_EQ(set.pFittingCount(), 0);
  EXPECT_EQ(set.pMaxFittingCount(), 5);
  EXPECT_EQ(set.GetFittingCountIncludingQuantities(), 0);
}

// The copy starts with five fittings and the source has four, so the old fifth must become
// unreachable. File types are copied slot by slot as well, here standard in slot 2 and user in
// slot 1.
TEST(FittingSet, CopiesAnotherSetsFittingsInUse) {
  TFittingSet source = PipeSet();
  source.SetFittingFileType(2, Standard);
  source.RemoveFitting(5);
  TFittingSet copy = PipeSet();
  copy.CopyFittingSet(source);
  ASSERT_EQ(copy.pFittingCount(), 4);
  EXPECT_EQ(PartTypes(copy), PartTypes(source));
  EXPECT_EQ(Positions(copy), Positions(source));
  EXPECT_EQ(copy.GetQuantity(1), 2);
  EXPECT_EQ(copy.GetFittingFileType(2), Standard);
  EXPECT_EQ(copy.GetFittingFileType(1), User);
  EXPECT_THROW(copy.GetFitting(5), EFittingSetClass);
}

// Six fittings do not fit into five slots. The refusal must come before anything is overwritten,
// as the pipe still holds its own five entries afterwards.
TEST(FittingSet, RefusesToCopyMoreFittingsThanItHolds) {
  TFittingSet big(kCatalogueFittingSetSize);
  for (int i = 0; i < 6; ++i) big.AddFitting(MakeFitting(50, 0, "Elb90", "Elbow", 0.57), 1, Entry);
  TFittingSet pipe = PipeSet();
  try {
    pipe.CopyFittingSet(big);
    FAIL() << "no error";
  } catch (const EFittingSetClass& e) {
    EXPECT_STREQ(e.what(), "TFittingSet.CopyFittingSet Failed: May have reached Max number of Fittings allowed");
  }
  ExpectHoldsPipeEntries(pipe);
}

// ---------------------------------------------------------------------------
// Carrying a fitting over to a new pipe size.

struct TNewSizeCase {
  // The size asked for. An entry matches if its size is at most this and more than 0.925 times
  // this.
  int newSize;
  bool found;
  // 150 in the cases without a match: the size of the fitting passed in, which the search then
  // leaves alone.
  int foundSize;
};

class FittingSameTypeNewSize : public ::testing::TestWithParam<TNewSizeCase> {};

// The lookup must match file type, part type and size together. For a new size of 85 the window
// runs from 78.625 to 85, so the 80 mm elbow is taken.
TEST_P(FittingSameTypeNewSize, FindsTheCatalogueEntryInTheSizeWindow) {
  TFittingSet catalogue(20);
  for (const int size : {50, 80, 100}) {
    const int id = catalogue.AddFitting(MakeFitting(size, 0, "Elb90", "Elbow", size / 100.0), 0, Entry);
    catalogue.SetFittingFileType(id, Standard);
  }
  // This entry and the tee below lie inside the window for 85 and come after the elbows. Ignoring
  // the file type or the part type would return one of them instead of the 80 mm elbow.
  catalogue.AddFitting(MakeFitting(85, 0, "Elb90", "User elbow", 9.0), 0, Entry);  // user entry
  const int tee = catalogue.AddFitting(MakeFitting(85, 4, "TeeRun", "Tee", 8.0), 0, Entry);
  catalogue.SetFittingFileType(tee, Standard);

  TFitting fitting = MakeFitting(150, 0, "Elb90", "Old elbow", 0.45);
  // Starts as true, so that the cases without a match show the search setting it to false itself.
  bool found = true;
  catalogue.GetFittingSameTypeNewSize(Standard, GetParam().newSize, fitting, found);
  EXPECT_EQ(found, GetParam().found);
  EXPECT_EQ(fitting.MetricSize, GetParam().foundSize);
  if (!found) {
    EXPECT_EQ(fitting.Description, "Old elbow");
  }
}

// 0.925 x 85 = 78.625 < 80; 0.925 x 70 = 64.75 is not below 50.
INSTANTIATE_TEST_SUITE_P(Sizes, FittingSameTypeNewSize,
                         ::testing::Values(TNewSizeCase{100, true, 100}, TNewSizeCase{85, true, 80},
                                           TNewSizeCase{70, false, 150}, TNewSizeCase{108, true, 100},
                                           TNewSizeCase{109, false, 150}, TNewSizeCase{49, false, 150}));

// Both 80 and 79 lie between 78.625 and 85. The later slot wins although 80 is nearer to 85, so
// the order of the catalogue affects the result.
TEST(FittingSameTypeNewSizeSearch, TheLastMatchWins) {
  TFittingSet catalogue(10);
  catalogue.AddFitting(MakeFitting(80, 0, "Elb90", "First", 0.52), 0, Entry);
  catalogue.AddFitting(MakeFitting(79, 0, "Elb90", "Second", 0.53), 0, Entry);
  TFitting fitting = MakeFitting(50, 0, "Elb90", "Old", 0.57);
  bool found = false;
  catalogue.GetFittingSameTypeNewSize(User, 85, fitting, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(fitting.Description, "Second");
}

// ---------------------------------------------------------------------------
// Sorting.

TEST(FittingSetSort, QuantityFileTypeAndPositionTravelWithTheirFitting) {
  // Sorting by K turns A, B, C into C, B, A. Slot 1 then holds C with its quantity of 3, which
  // shows that the slot's own values move with the fitting.
  TFittingSet set(10);
  set.AddFitting(MakeFitting(50, 0, "A", "a", 10.0), 1, Entry);
  set.AddFitting(MakeFitting(50, 0, "B", "b", 9.5), 2, Exit);
  set.AddFitting(MakeFitting(50, 0, "C", "c", 0.5), 3, Entry);
  set.SetFittingFileType(2, Standard);
  set.SortFittingSet(7, true);
  EXPECT_EQ(PartTypes(set), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(set.GetQuantity(1), 3);
  EXPECT_EQ(set.GetQuantity(2), 2);
  EXPECT_EQ(set.GetFittingPosition(2), Exit);
  EXPECT_EQ(set.GetFittingFileType(2), Standard);
  EXPECT_EQ(set.GetFittingFileType(1), User);
}

// One fitting to sort. The symbol is its image index; the quantity is left out because the sort
// test gives all of them 1.
struct TSortEntry {
  int size;
  int symbol;
  const char* partType;
  const char* description;
  double k;
  TFittingPosition position;
};

// One sort by a grid column. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct TSortCase {
  const char* name;
  int column;
  bool ascending;
  std::vector<TSortEntry> entries;
  std::vector<std::string> order;  // part types after the sort
};

class FittingSetSort : public ::testing::TestWithParam<TSortCase> {};

TEST_P(FittingSetSort, OrdersByTheKeysOfTheGridColumn) {
  TFittingSet set(10);
  for (const TSortEntry& e : GetParam().entries) {
    set.AddFitting(MakeFitting(e.size, e.symbol, e.partType, e.description, e.k), 1, e.position);
  }
  set.SortFittingSet(GetParam().column, GetParam().ascending);
  EXPECT_EQ(PartTypes(set), GetParam().order);
}

// part type, size, symbol, description
const std::vector<TSortEntry> kThree = {
    {80, 2, "P1", "Bend", 1.0, Entry}, {50, 3, "P2", "Angle", 2.0, Entry}, {50, 1, "P0", "Cap", 3.0, Entry}};

// Ties show the second key. By size, P0 and P2 share 50 and come before P1 at 80; their part types
// (columns 4 and 5) or their symbols 1 and 3 (the default) then put P0 first. In column 8 the
// position outranks the size, so the 10 mm exit fitting comes after the 50 mm entry fitting.
INSTANTIATE_TEST_SUITE_P(
    Columns, FittingSetSort,
    ::testing::Values(
        TSortCase{"Symbol", 0, true, kThree, {"P0", "P1", "P2"}},
        TSortCase{"PartType", 3, true, kThree, {"P0", "P1", "P2"}},
        TSortCase{"SizeThenPartType", 4, true, kThree, {"P0", "P2", "P1"}},
        TSortCase{"SizeThenPartTypeToo", 5, true, kThree, {"P0", "P2", "P1"}},
        TSortCase{"Description", 6, true, kThree, {"P2", "P1", "P0"}},
        TSortCase{"DescriptionDescending", 6, false, kThree, {"P0", "P1", "P2"}},
        TSortCase{"DefaultSizeThenSymbol", -1, true, kThree, {"P0", "P2", "P1"}},
        TSortCase{"OtherColumnsAsDefault", 1, true, kThree, {"P0", "P2", "P1"}},
        // The K text right-aligned in 16 characters: 10.00 after 9.50.
        TSortCase{"KValue",
                  7,
                  true,
                  {{50, 0, "A", "a", 10.0, Entry}, {50, 0, "B", "b", 9.5, Entry}, {50, 0, "C", "c", 0.5, Entry}},
                  {"C", "B", "A"}},
        TSortCase{"KValueDescending",
                  7,
                  false,
                  {{50, 0, "A", "a", 10.0, Entry}, {50, 0, "B", "b", 9.5, Entry}, {50, 0, "C", "c", 0.5, Entry}},
                  {"A", "B", "C"}},
        TSortCase{
            "CaseOfLettersIgnored",
            3,
            true,
            {{50, 0, "Gamma", "g", 1.0, Entry}, {50, 0, "beta", "b", 1.0, Entry}, {50, 0, "Alpha", "a", 1.0, Entry}},
            {"Alpha", "beta", "Gamma"}},
        TSortCase{"StartOfPipeFirstThenSize",
                  8,
                  true,
                  {{10, 0, "ExitSmall", "x", 1.0, Exit},
                   {50, 0, "EntryLarge", "x", 1.0, Entry},
                   {20, 0, "EntrySmall", "x", 1.0, Entry}},
                  {"EntrySmall", "EntryLarge", "ExitSmall"}}),
    [](const ::testing::TestParamInfo<TSortCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Fittings tables.

std::string TableLines(int count, int firstSize = 1) {
  // Makes well-formed table lines whose sizes count up from firstSize, so that a loaded fitting
  // can be traced to its line: TableLines(2, 100) gives the sizes 100 and 101. Fields are parted
  // by ~|~ and lines end in CR LF.
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += std::to_string(firstSize + i) + "~|~0~|~Elb90~|~" + std::to_string(firstSize + i) +
            " mm~|~x~|~Elbow~|~0.50\r\n";
  }
  return text;
}

// The sizes in slot order, which with TableLines tell exactly which lines were loaded.
std::vector<int> Sizes(const TFittingSet& set) {
  std::vector<int> sizes;
  for (int id = 1; id <= set.pFittingCount(); ++id) sizes.push_back(set.GetFitting(id).MetricSize);
  return sizes;
}

// Fills a new set with standard fittings; the prompt has no message scripted. It uses EXPECT_TRUE
// because the ASSERT macros return without a value and cannot stand in a function that returns a
// set.
TFittingSet LoadedCatalogue(int capacity, const std::string& lines) {
  TFittingSet set(capacity);
  TTextFileReader reader = ReaderOf(lines);
  TScriptedPrompt prompt;
  EXPECT_TRUE(set.LoadFromTextWithoutQuantity(reader, prompt));
  return set;
}

TEST(FittingsTable, StandardAndUserTablesRoundTripThroughTheirTextForm) {
  const std::string standard =
      "50~|~0~|~Elb90~|~50 mm~|~2\"~|~Elbow 90\xB0 standard~|~0.57\r\n"
      "50~|~7~|~GateV~|~50 mm~|~2\"~|~Gate valve~|~0.15\r\n";
  const std::string user = "0~|~29~|~GrEn~|~N/A~|~N/A~|~Gradual enlargement~|~0.30\r\n";
  TFittingSet set(kCatalogueFittingSetSize);
  TScriptedPrompt prompt;
  TTextFileReader standardReader = ReaderOf(standard);
  ASSERT_TRUE(set.LoadFromTextWithoutQuantity(standardReader, prompt));
  TTextFileReader userReader = ReaderOf(user);
  ASSERT_TRUE(set.LoadUserFittings_FromTextWithoutQuantity(userReader, prompt));

  ASSERT_EQ(set.pFittingCount(), 3);
  EXPECT_EQ(set.GetFittingFileType(1), Standard);
  EXPECT_EQ(set.GetFittingFileType(2), Standard);
  EXPECT_EQ(set.GetFittingFileType(3), User);
  for (int id = 1; id <= 3; ++id) {
    EXPECT_EQ(set.GetQuantity(id), 0);
    EXPECT_EQ(set.GetFittingPosition(id), Entry);
  }
  EXPECT_EQ(set.GetFitting(1).Description, "Elbow 90\u00B0 standard");
  EXPECT_EQ(set.GetFitting(3).KValue, 0.3);

  TTextFileWriter standardOut;
  set.SaveToTextWithoutQuantity(standardOut);
  EXPECT_EQ(standardOut.Contents(), standard);
  TTextFileWriter userOut;
  set.SaveUserFittings_ToTextWithoutQuantity(userOut);
  EXPECT_EQ(userOut.Contents(), user);
}

// The user fitting in slot 5 goes as well, so a program that reloads the standard table must load
// the user table after it.
TEST(FittingsTable, AStandardTableReplacesTheWholeContent) {
  TFittingSet set = LoadedCatalogue(10, TableLines(4));
  set.AddFitting(MakeFitting(0, 29, "GrEn", "User fitting", 0.3), 1, Entry);
  TTextFileReader reader = ReaderOf(TableLines(2, 100));
  TScriptedPrompt prompt;
  ASSERT_TRUE(set.LoadFromTextWithoutQuantity(reader, prompt));
  EXPECT_EQ(Sizes(set), (std::vector<int>{100, 101}));
  EXPECT_THROW(set.GetFitting(3), EFittingSetClass);
}

TEST(FittingsTable, ADamagedStandardLineIsReportedAndNothingIsLoaded) {
  TFittingSet set = LoadedCatalogue(10, TableLines(2, 500));
  const std::string damaged = TableLines(2) + "3~|~0~|~Elb90~|~3 mm~|~x~|~Elbow\r\n" + TableLines(1, 4);
  TTextFileReader reader = ReaderOf(damaged);
  TScriptedPrompt prompt;
  try {
    set.LoadFromTextWithoutQuantity(reader, prompt);
    FAIL() << "no error";
  } catch (const EFittingClass& e) {
    EXPECT_STREQ(e.what(), "Code -01: Error on line number 3");
  }
  EXPECT_EQ(Sizes(set), (std::vector<int>{500, 501}));
  EXPECT_EQ(set.GetFittingFileType(1), Standard);
}

TEST(FittingsTable, ADamagedUserLineIsReportedWithItsSlotNumberAndNothingIsAppended) {
  TFittingSet set = LoadedCatalogue(10, TableLines(2));
  TTextFileReader reader = ReaderOf(TableLines(1, 50) + "\r\n");  // the second line is empty
  TScriptedPrompt prompt;
  try {
    set.LoadUserFittings_FromTextWithoutQuantity(reader, prompt);
    FAIL() << "no error";
  } catch (const EFittingClass& e) {
    EXPECT_STREQ(e.what(), "Code -01u: Error on line number 4");
  }
  EXPECT_EQ(Sizes(set), (std::vector<int>{1, 2}));
}

TEST(FittingsTable, LeavingDamagedLinesOutTakesTheOthersAndNamesTheFirstLineOfTheFile) {
  TFittingSet set = LoadedCatalogue(10, TableLines(2));
  TTextFileReader reader = ReaderOf("1.02~|~~|~\r\n" + TableLines(1, 50) + "\r\n" + TableLines(1, 60) + "bad\r\n");
  reader.ReadLine();
  TScriptedPrompt prompt;
  int damagedLine = -1;
  EXPECT_TRUE(set.LoadUserFittings_FromTextWithoutQuantity(reader, prompt, &damagedLine));
  EXPECT_EQ(damagedLine, 3);
  EXPECT_EQ(Sizes(set), (std::vector<int>{1, 2, 50, 60}));
  EXPECT_EQ(set.GetFittingFileType(4), User);
}

TEST(FittingsTable, APastTheCapacityLineIsTheFirstNotTaken) {
  TFittingSet set = LoadedCatalogue(3, TableLines(2));
  TTextFileReader reader = ReaderOf(TableLines(3, 50));
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtError, "Code -02u: File too large - Read past max number of fittings.",
                TModalResult::mrAbort);
  int damagedLine = 0;
  EXPECT_FALSE(set.LoadUserFittings_FromTextWithoutQuantity(reader, prompt, &damagedLine));
  EXPECT_EQ(damagedLine, 2);
  EXPECT_EQ(Sizes(set), (std::vector<int>{1, 2}));
}

// The limit itself is allowed: the third line fills the last slot and no message comes up.
TEST(FittingsTable, AStandardTableOfExactlyTheCapacityLoads) {
  const TFittingSet set = LoadedCatalogue(3, TableLines(3));
  EXPECT_EQ(Sizes(set), (std::vector<int>{1, 2, 3}));
}

// Too many lines lead to a message with an Abort button and the result false, not to an exception.
// The sizes 700 and 701 show that the new lines did not replace the old ones on the way.
TEST(FittingsTable, AStandardTableBeyondTheCapacityIsRefusedAndTheOldCatalogueKept) {
  TFittingSet set = LoadedCatalogue(3, TableLines(2, 700));
  TTextFileReader reader = ReaderOf(TableLines(4));
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtError, "Code -02: File too large - Read past max number of fittings.",
                TModalResult::mrAbort);
  EXPECT_FALSE(set.LoadFromTextWithoutQuantity(reader, prompt));
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Buttons, std::vector<TMsgDlgBtn>{TMsgDlgBtn::mbAbort});
  EXPECT_EQ(Sizes(set), (std::vector<int>{700, 701}));
}

TEST(FittingsTable, TheCatalogueTakesExactlyFiveThousandFittings) {
  TFittingSet set(kCatalogueFittingSetSize);
  TScriptedPrompt prompt;
  TTextFileReader full = ReaderOf(TableLines(kCatalogueFittingSetSize));
  ASSERT_TRUE(set.LoadFromTextWithoutQuantity(full, prompt));
  EXPECT_EQ(set.pFittingCount(), 5000);
  EXPECT_EQ(set.GetFitting(5000).MetricSize, 5000);

  // The sizes start at 10, so slot 1 would hold 10 instead of 1 if the refused table had replaced
  // the first.
  TTextFileReader tooMany = ReaderOf(TableLines(kCatalogueFittingSetSize + 1, 10));
  prompt.Expect(TMsgDlgType::mtError, "Code -02: File too large - Read past max number of fittings.",
                TModalResult::mrAbort);
  EXPECT_FALSE(set.LoadFromTextWithoutQuantity(tooMany, prompt));
  EXPECT_EQ(set.GetFitting(1).MetricSize, 1);
  EXPECT_EQ(set.pFittingCount(), 5000);
}

// Two slots are free. Three lines are refused as a whole, so both slots are still free for the
// table of two that follows.
TEST(FittingsTable, UserFittingsFillTheSetToItsCapacityAndNoFurther) {
  TFittingSet set = LoadedCatalogue(4, TableLines(2));
  TScriptedPrompt prompt;
  TTextFileReader tooMany = ReaderOf(TableLines(3, 50));
  prompt.Expect(TMsgDlgType::mtError, "Code -02u: File too large - Read past max number of fittings.",
                TModalResult::mrAbort);
  EXPECT_FALSE(set.LoadUserFittings_FromTextWithoutQuantity(tooMany, prompt));
  EXPECT_EQ(Sizes(set), (std::vector<int>{1, 2}));

  TTextFileReader exact = ReaderOf(TableLines(2, 50));
  EXPECT_TRUE(set.LoadUserFittings_FromTextWithoutQuantity(exact, prompt));
  EXPECT_EQ(Sizes(set), (std::vector<int>{1, 2, 50, 51}));
  EXPECT_EQ(set.GetFittingFileType(4), User);

  // Full: an empty user table is fine, one more line is not.
  TTextFileReader empty = ReaderOf("");
  EXPECT_TRUE(set.LoadUserFittings_FromTextWithoutQuantity(empty, prompt));
  TTextFileReader oneMore = ReaderOf(TableLines(1, 60));
  prompt.Expect(TMsgDlgType::mtError, "Code -02u: File too large - Read past max number of fittings.",
                TModalResult::mrAbort);
  EXPECT_FALSE(set.LoadUserFittings_FromTextWithoutQuantity(oneMore, prompt));
  EXPECT_EQ(set.pFittingCount(), 4);
}

// The text "~|~" would split the description into two fields and a carriage return would break the
// line, so neither fitting could be read back. The save throws before it writes anything, and the
// good fitting in slot 1 is not written either.
TEST(FittingsTable, AFittingThatCannotBeWrittenFailsTheWholeSave) {
  TFittingSet set = LoadedCatalogue(10, TableLines(2));
  set.GetFitting(2).Description = "Elbow ~|~ long";
  const int user = set.AddFitting(MakeFitting(0, 29, "GrEn", "Line\rbreak", 0.3), 1, Entry);
  TTextFileWriter standard;
  try {
    set.SaveToTextWithoutQuantity(standard);
    FAIL() << "no error";
  } catch (const EFittingClass& e) {
    EXPECT_STREQ(e.what(), "Code -03: Could not save file.");
  }
  EXPECT_EQ(standard.Contents(), "");
  TTextFileWriter userOut;
  try {
    set.SaveUserFittings_ToTextWithoutQuantity(userOut);
    FAIL() << "no error";
  } catch (const EFittingClass& e) {
    EXPECT_STREQ(e.what(), "Code -03u: Could not save file.");
  }
  // With the user fitting gone, the user table saves as empty text, although the standard fitting
  // in slot 2 still cannot be written: a save looks at its own file type.
  set.RemoveFitting(user);
  set.SaveUserFittings_ToTextWithoutQuantity(userOut);
  EXPECT_EQ(userOut.Contents(), "");
}

// ---------------------------------------------------------------------------
// The shipped standard table.

const std::vector<int> kNominalSizes_mm = {6,   7,   8,   9,   10,   12,   15,   18,   20,   22,   25,
                                           32,  40,  50,  65,  80,   90,   100,  125,  150,  200,  250,
                                           300, 350, 380, 400, 450,  500,  550,  600,  650,  700,  750,
                                           800, 850, 900, 950, 1000, 1050, 1200, 1400, 1500, 1800, 2100};

// CORVANE_SOURCE_DATA_DIR must be defined by the build as the path of the data directory. The file
// name comes from the same constants as the program's.
std::filesystem::path ShippedTablePath() {
  return std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "FittingTables" /
         (std::string(kFittingsTableName) + kFittingsTableExtension);
}

// GoogleTest makes a new fixture object for each test, so every test here starts from a freshly
// loaded catalogue. A failed ASSERT in SetUp keeps the test body from running.
class ShippedFittingsTable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(reader.Open(ShippedTablePath(), &error)) << error;
    // Must come before the table: header and table share one reader, and the header lines would
    // otherwise be read as fittings.
    header.LoadFromText(reader);
    TScriptedPrompt prompt;  // no message expected
    ASSERT_TRUE(catalogue.LoadFromTextWithoutQuantity(reader, prompt));
  }

  TTextFileReader reader;
  TFileHeader header;
  TFittingSet catalogue{kCatalogueFittingSetSize};
};

TEST_F(ShippedFittingsTable, LoadsWithItsHeader) {
  EXPECT_EQ(header.VersionReference, "1.02");
  EXPECT_EQ(header.Filename, "");
  EXPECT_EQ(header.FileDate, "");
  // There are 44 nominal sizes, each with its own symbol 0 row, so a larger count means that other
  // part types are present too.
  EXPECT_GT(catalogue.pFittingCount(), 44);
  EXPECT_LT(catalogue.pFittingCount(), kCatalogueFittingSetSize);
}

// Compares the whole list at once, so a missing, repeated or misplaced size fails. The metric text
// must be the size itself, such as "50 mm".
TEST_F(ShippedFittingsTable, ItsSymbolZeroRowsAreTheNominalSizesInOrder) {
  std::vector<int> sizes;
  for (int id = 1; id <= catalogue.pFittingCount(); ++id) {
    const TFitting& f = catalogue.GetFitting(id);
    if (f.ImageIndex == 0) {
      sizes.push_back(f.MetricSize);
      EXPECT_EQ(f.MetricDiameter, std::to_string(f.MetricSize) + " mm");
      EXPECT_FALSE(f.ImperialDiameter.empty());
    }
  }
  EXPECT_EQ(sizes, kNominalSizes_mm);
}

// The size must be at least 1: fittings without a nominal size do not belong in the shipped table.
TEST_F(ShippedFittingsTable, EveryImageIndexIsASymbolAndEveryKPositive) {
  for (int id = 1; id <= catalogue.pFittingCount(); ++id) {
    const TFitting& f = catalogue.GetFitting(id);
    EXPECT_GE(f.ImageIndex, 0) << id;
    EXPECT_LE(f.ImageIndex, 48) << id;
    EXPECT_GT(f.KValue, 0.0) << id;
    EXPECT_GE(f.MetricSize, 1) << id;
  }
}

TEST_F(ShippedFittingsTable, ElbowsAgreeWithPublishedResistanceCoefficients) {
  // Crane TP-410, standard 90° elbow K = 30 fT with the published fT of clean
  // commercial steel: 1/2" 0.027, 2" 0.019, 4" 0.017, 6" 0.015, 12" 0.013, 24" 0.012.
  const std::vector<std::pair<int, double>> published = {{15, 0.81},  {50, 0.57},  {100, 0.51},
                                                         {150, 0.45}, {300, 0.39}, {600, 0.36}};
  // Only the part type is set, since the search needs no more from the fitting passed in. At 600
  // the window starts above 555, so the 550 row is out, and the size check confirms the exact row.
  for (const auto& [size, k] : published) {
    bool found = false;
    TFitting elbow;
    elbow.PartTypeStr = "Elb90";
    catalogue.GetFittingSameTypeNewSize(Standard, size, elbow, found);
    ASSERT_TRUE(found) << size;
    EXPECT_EQ(elbow.MetricSize, size);
    EXPECT_NEAR(elbow.KValue, k, 0.04) << size;
  }
}

// Header and table are written in the order they were read, with an empty file name and date as in
// the shipped file. Equal bytes mean that loading loses nothing, not even the layout of a number.
TEST_F(ShippedFittingsTable, WritesBackTheSameBytes) {
  TTextFileWriter writer;
  TFileHeader written;
  written.SetData(kFittingsTableVersion, "", "");
  written.SaveToText(writer);
  catalogue.SaveToTextWithoutQuantity(writer);
  std::vector<std::uint8_t> original;
  std::string error;
  ASSERT_TRUE(ReadFileBytes(ShippedTablePath(), original, &error)) << error;
  EXPECT_EQ(writer.Contents(), std::string(original.begin(), original.end()));
}

}  // namespace
}  // namespace corvane
