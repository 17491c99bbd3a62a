// Pipe loops: the store, the path search and its step lengths, the loops
// chosen for small networks worked out by hand, the report of a count that
// does not match, the isolated-section search, and the indexed procedures
// against the plain ones on generated networks.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/address_sanitizer.h"
#include "support/grid_network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

constexpr std::int64_t kNoPath = TShortestPathEntry::kNoPath;

std::vector<int> LoopPipes(const TNetwork& n, int L) {
  std::vector<int> pipes;
  for (int i = 1; i <= n.PipeLoopsPipeCount[L]; ++i) pipes.push_back(n.PipeLoops(L, i));
  return pipes;
}

std::vector<std::vector<int>> AllLoops(const TNetwork& n) {
  std::vector<std::vector<int>> loops;
  for (int L = 1; L <= n.PipeLoopsCount; ++L) loops.push_back(LoopPipes(n, L));
  return loops;
}

void SetLoop(TNetwork& n, const std::vector<int>& pipes) {
  const int L = n.PipeLoopCreate();
  for (const int p : pipes) n.PipeLoopAddPipe(L, p);
}

class TCountingPump : public IMessagePump {
 public:
  void ProcessMessages() override { ++Count; }
  int Count = 0;
};

// ---- The store ----

TEST(PipeLoopStore, CreateAddRemoveAndClear) {
  auto n = std::make_unique<TNetwork>();
  EXPECT_EQ(n->PipeLoopCreate(), 1);
  n->PipeLoopAddPipe(1, 7);
  n->PipeLoopAddPipe(1, 8);
  SetLoop(*n, {9});
  SetLoop(*n, {10, 11, 12});
  EXPECT_EQ(n->PipeLoopsCount, 3);

  // An earlier loop: the later ones move down with their pipes and counts.
  n->PipeLoopRemove(1);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{9}, {10, 11, 12}}));
  EXPECT_EQ(n->PipeLoopsPipeCount[3], 0);
  EXPECT_EQ(n->PipeLoops(3, 1), 0);

  // A loop made anew starts empty even where a removed one stood.
  EXPECT_EQ(n->PipeLoopCreate(), 3);
  EXPECT_EQ(LoopPipes(*n, 3), std::vector<int>{});

  n->PipeLoopClear(2);
  EXPECT_EQ(n->PipeLoopsPipeCount[2], 0);
  EXPECT_EQ(n->PipeLoops(2, 1), 0);

  n->PipeLoopsRemoveAllLoops();
  EXPECT_EQ(n->PipeLoopsCount, 0);
  EXPECT_EQ(n->PipeLoops(1, 1), 0);
}

TEST(PipeLoopStore, Refusals) {
  auto n = std::make_unique<TNetwork>();
  SetLoop(*n, {1});
  auto message = [](auto&& action) {
    try {
      action();
    } catch (const ENetworkClass& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { n->PipeLoopClear(0); }), "TNetwork.PipeLoopClear Failed: Specified LoopId may not be valid");
  EXPECT_EQ(message([&] { n->PipeLoopClear(1001); }),
            "TNetwork.PipeLoopClear Failed: Specified LoopId may not be valid");
  EXPECT_EQ(message([&] { n->PipeLoopRemove(2); }),
            "TNetwork.PipeLoopRemove Failed: Specified LoopId may not be valid");
  EXPECT_EQ(message([&] { n->PipeLoopAddPipe(2, 5); }),
            "TNetwork.PipeLoopAddPipe Failed: Either LoopId invalid or PipeId invalid. LoopId=2; PipeId=5");
  // A loop of a thousand pipes takes no more.
  for (int i = 2; i <= kMaxPipeLoopPipes; ++i) n->PipeLoopAddPipe(1, i);
  EXPECT_EQ(message([&] { n->PipeLoopAddPipe(1, 3); }),
            "TNetwork.PipeLoopAddPipe Failed: Either LoopId invalid or PipeId invalid. LoopId=1; PipeId=3");
}

TEST(PipeLoopStore, AtCapacityCreateGivesMinusOneAndTheNextAddIsRefused) {
  auto n = std::make_unique<TNetwork>();
  for (int L = 1; L <= kMaxPipeLoops; ++L) ASSERT_EQ(n->PipeLoopCreate(), L);
  EXPECT_EQ(n->PipeLoopCreate(), -1);
  EXPECT_EQ(n->PipeLoopsCount, kMaxPipeLoops);
  try {
    n->PipeLoopAddPipe(-1, 4);
    FAIL() << "no error";
  } catch (const ENetworkClass& e) {
    EXPECT_STREQ(e.what(),
                 "TNetwork.PipeLoopAddPipe Failed: Either LoopId invalid or PipeId invalid. LoopId=-1; PipeId=4");
  }
  n->PipeLoopRemove(1);
  EXPECT_EQ(n->PipeLoopsCount, kMaxPipeLoops - 1);
}

// The stamps the generation knows unchanged loops by: a loop written,
// cleared or reversed gets a new one; a loop that moves down keeps its own.
TEST(PipeLoopStore, StampsFollowTheContents) {
  auto n = std::make_unique<TNetwork>();
  SetLoop(*n, {1, 2, 3});
  SetLoop(*n, {4, 5});
  SetLoop(*n, {6, 7, 8});
  const std::uint64_t second = n->PipeLoops.Stamp(2);
  const std::uint64_t third = n->PipeLoops.Stamp(3);
  EXPECT_NE(second, third);
  n->PipeLoops.ResetLowestChanged();
  EXPECT_EQ(n->PipeLoops.LowestChanged(), INT32_MAX);

  n->PipeLoopRemove(2);
  EXPECT_EQ(n->PipeLoops.Stamp(2), third);
  EXPECT_EQ(n->PipeLoops.LowestChanged(), 2);
  EXPECT_NE(n->PipeLoops.Stamp(3), second);
  EXPECT_NE(n->PipeLoops.Stamp(3), third);

  const std::uint64_t first = n->PipeLoops.Stamp(1);
  n->PipeLoops.ReverseRow(1, 2, 3);
  EXPECT_NE(n->PipeLoops.Stamp(1), first);
  EXPECT_EQ(n->PipeLoops.LowestChanged(), 1);
  const std::uint64_t reversed = n->PipeLoops.Stamp(1);
  n->PipeLoopAddPipe(1, 9);
  EXPECT_NE(n->PipeLoops.Stamp(1), reversed);
  EXPECT_EQ(n->PipeLoops.Stamp(2), third);
}

// Each loop's length and pipe-id summary agree with what it reads, whatever
// wrote it; each change mark sees every change since its own reset.
TEST(PipeLoopStore, LengthsSummariesAndChangeMarksFollowTheContents) {
  auto n = std::make_unique<TNetwork>();
  TPipeLoopTable& table = n->PipeLoops;
  auto expectAgrees = [&](int loop) {
    int length = 0;
    std::uint64_t summary = 0;
    for (int position = 1; position <= 80; ++position) {
      const std::int32_t id = table(loop, position);
      if (id != 0) length = position;
      summary |= TPipeLoopTable::SignatureBit(id);
    }
    EXPECT_LE(length, table.Length(loop)) << "loop " << loop;
    EXPECT_EQ(table.Length(loop), table.Lengths()[loop - 1]) << "loop " << loop;
    EXPECT_EQ(table.Signature(loop), summary) << "loop " << loop;
  };
  std::mt19937 random(7);
  std::uniform_int_distribution<int> loopOf(1, 6);
  std::uniform_int_distribution<int> positionOf(1, 70);
  std::uniform_int_distribution<int> idOf(0, 200);
  std::uniform_int_distribution<int> operationOf(0, 9);
  auto contents = [&] {
    std::vector<std::int32_t> all;
    for (int L = 1; L <= 6; ++L) {
      for (int position = 1; position <= 80; ++position) all.push_back(table(L, position));
    }
    return all;
  };
  for (int step = 0; step < 2000; ++step) {
    const int loop = loopOf(random);
    const int watcher = step % TPipeLoopTable::kLoopWatchers;
    table.ResetLowestChanged(watcher);
    const std::vector<std::int32_t> before = contents();
    switch (operationOf(random)) {
      case 0:
        table.ClearRow(loop);
        break;
      case 1:
        table.CopyRow(loop, loopOf(random));
        break;
      case 2:
        table.RemoveRow(loop, 6);
        break;
      case 3: {
        const int a = positionOf(random);
        const int b = positionOf(random);
        table.ReverseRow(loop, std::min(a, b), std::max(a, b));
        break;
      }
      default:
        table.Set(loop, operationOf(random) < 5 ? table.Length(loop) + 1 : positionOf(random), idOf(random));
    }
    const std::vector<std::int32_t> after = contents();
    const auto differs = std::mismatch(before.begin(), before.end(), after.begin()).first;
    if (differs != before.end()) {
      EXPECT_LE(table.LowestChanged(watcher), 1 + (differs - before.begin()) / 80) << "step " << step;
    }
    for (int L = 1; L <= 6; ++L) expectAgrees(L);
  }
  table.Clear();
  for (int L = 1; L <= 6; ++L) {
    EXPECT_EQ(table.Length(L), 0);
    EXPECT_EQ(table.Signature(L), 0u);
  }
}

TEST(PipeLoopStore, ShortestPathClear) {
  auto n = std::make_unique<TNetwork>();
  n->ShortestPaths[5] = {3, 2, 1, true};
  n->PipeLoopsShortestPathClear();
  for (int id : {1, 5, 1000}) EXPECT_EQ(n->ShortestPaths[id], (TShortestPathEntry{kNoPath, 0, 0, false}));
}

// ---- Step lengths of the search ----

struct TStepCase {
  TLoopLengthTest Test;
  double Length_m;
  double Diameter_m;
  std::int64_t Step;
};

class PipeLoopStepLength : public ::testing::TestWithParam<TStepCase> {};

// A tank joined to a joint by one pipe: the search from the tank reaches the
// joint in one step, so its distance is the step length of the pipe. Values
// by hand; halves go to the even neighbour, and the products and quotients
// are rounded as extended-precision values (0.0125 m is held a little above
// 12.5 mm, 0.0105 m a little above 10.5 mm: both round up; in double
// precision they would round down), worked out with exact fractions in python.
TEST_P(PipeLoopStepLength, IsTheDistanceOfTheNextNode) {
  const TStepCase c = GetParam();
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  const int tank = b.Tank(100, 100);
  const int joint = b.Joint(300, 100);
  b.Pipe(tank, joint, c.Length_m, c.Diameter_m);
  n->PipeLoopsGenerateFromNode(tank, 0, kNoPath, c.Test, false);
  EXPECT_EQ(n->ShortestPaths[joint].Distance, c.Step);
  EXPECT_EQ(n->ShortestPaths[joint].PrevNodeId, tank);
  EXPECT_EQ(n->ShortestPaths[joint].PrevPipeId, 1);
  EXPECT_EQ(n->PipeLoopsCount, 0);
}

using enum TLoopLengthTest;
INSTANTIATE_TEST_SUITE_P(Table, PipeLoopStepLength,
                         ::testing::Values(TStepCase{LoopLengthPathLength, 10.0, 0.1, 1},
                                           TStepCase{LoopLengthPipeLength, 10.5, 0.1, 11},  // 10.5 -> 10
                                           TStepCase{LoopLengthPipeLength, 11.5, 0.1, 13},  // 11.5 -> 12
                                           TStepCase{LoopLengthPipeLength, 0.4, 0.1, 1},
                                           TStepCase{LoopLengthPipeLength, 3e9, 0.1, 3000000001},  // beyond 32 bits
                                           TStepCase{LoopLengthPipeLength, 1e300, 0.1, 1099511627777},  // held at 2^40
                                           TStepCase{LoopLengthPipeDiameter, 10.0, 0.1, 101},
                                           TStepCase{LoopLengthPipeDiameter, 10.0, 0.0125, 14},
                                           TStepCase{LoopLengthPipeDiameter, 10.0, 0.0105, 12},
                                           TStepCase{LoopLengthPipeDiameter, 10.0, 0.0225, 23},  // 22.5 -> 22
                                           TStepCase{LoopLengthPipeLengthInverse, 0.0, 0.1, 1},
                                           TStepCase{LoopLengthPipeLengthInverse, 400.0, 0.1, 3},   // 2.5 -> 2
                                           TStepCase{LoopLengthPipeLengthInverse, 2000.0, 0.1, 1},  // 0.5 -> 0
                                           TStepCase{LoopLengthPipeLengthInverse, 0.3, 0.1, 3334},
                                           TStepCase{LoopLengthPipeLengthInverse, 1e-12, 0.1, 1099511627777}));

// ---- Loops of small networks, worked out by hand ----

TEST(PipeLoopsGenerate, NetworkWithoutOpenLinksYieldsNothing) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder(*n).Joint(100, 100);
  TRecordingLog log;
  TScriptedPrompt prompt;
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(n->PipeLoopsCount, 0);
  EXPECT_EQ(log.Count(), 0u);
}

// T1 -P1-> J2, ring J2 -P2-> J3 -P3-> J4 -P4-> J2. From J2 along P2 the
// search (not taking P2 at J2) reaches J4 over P4 and J3 over P3, so the loop
// is P2 then the path from J3 back: P3, P4. The same ring from other starting
// pipes has no new pipe and goes. 3 joints + 1 loop = 4 links: no report.
TEST(PipeLoopsGenerate, RingFedFromOneTankGivesOneRealLoop) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  const int t = b.Tank(100, 100);
  const int j2 = b.Joint(300, 100);
  const int j3 = b.Joint(500, 100);
  const int j4 = b.Joint(400, 300);
  b.Pipe(t, j2);
  b.Pipe(j2, j3);
  b.Pipe(j3, j4);
  b.Pipe(j4, j2);
  TRecordingLog log;
  TScriptedPrompt prompt;
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{2, 3, 4}}));
  EXPECT_EQ(n->PipeRealLoopCount, 1);
  EXPECT_EQ(n->PipePseudoLoopCount, 0);
  EXPECT_EQ(n->PipeLoopsJointsCount, 3);
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(n->CalculatingLoopString, "Loop Algorithm => Unique Loop, Path Length, Any Pipe");
  EXPECT_EQ(n->CalculatingString, "Generating Loops from Node: 1");
}

// T1 -P1-> J2 -P2-> J3 -> T4: one pseudo loop listing the chain from the
// tank with the higher id back to the lower; from T4 the same path again is
// a duplicate.
TEST(PipeLoopsGenerate, TwoTanksJoinedByAChainGiveOnePseudoLoop) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  const int t1 = b.Tank(100, 100);
  const int j2 = b.Joint(300, 100);
  const int j3 = b.Joint(500, 100);
  const int t4 = b.Tank(700, 100);
  b.Pipe(t1, j2);
  b.Pipe(j2, j3);
  b.Pipe(j3, t4);
  TRecordingLog log;
  TScriptedPrompt prompt;
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{3, 2, 1}}));
  EXPECT_EQ(n->PipeRealLoopCount, 0);
  EXPECT_EQ(n->PipePseudoLoopCount, 1);
  EXPECT_EQ(log.Count(), 0u);
}

// T1 -P1- J2 -P2- T3 -P3- J4 -P4- T5: the paths T1-T3 and T3-T5 are pseudo
// loops; the path T1-T5 passes T3 (four pressure-reference ends) and goes.
TEST(PipeLoopsGenerate, PathThroughAThirdTankIsNoPseudoLoop) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  const int t1 = b.Tank(100, 100);
  const int j2 = b.Joint(300, 100);
  const int t3 = b.Tank(500, 100);
  const int j4 = b.Joint(700, 100);
  const int t5 = b.EndPressure(900, 100);
  b.Pipe(t1, j2);
  b.Pipe(j2, t3);
  b.Pipe(t3, j4);
  b.Pipe(j4, t5);
  TRecordingLog log;
  TScriptedPrompt prompt;
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{2, 1}, {4, 3}}));
  EXPECT_EQ(log.Count(), 0u);

  // The filter itself: a loop with more than two pressure-reference ends goes.
  n->PipeLoopsRemoveAllLoops();
  SetLoop(*n, {4, 3, 2, 1});
  n->PipeLoopsRemoveLastIfPseudoLoopViaIntermediateTank();
  EXPECT_EQ(n->PipeLoopsCount, 0);
  SetLoop(*n, {2, 1});
  n->PipeLoopsRemoveLastIfPseudoLoopViaIntermediateTank();
  EXPECT_EQ(n->PipeLoopsCount, 1);
}

// J1 -P1-> J2 -P2-> T3 -P3-> J1: the real loop from J1 along P1 passes one
// tank and stays; there is no second pressure reference for a pseudo loop.
TEST(PipeLoopsGenerate, RealLoopThroughOneTankStays) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  const int j1 = b.Joint(100, 100);
  const int j2 = b.Joint(300, 100);
  const int t3 = b.Tank(200, 300);
  b.Pipe(j1, j2);
  b.Pipe(j2, t3);
  b.Pipe(t3, j1);
  TRecordingLog log;
  TScriptedPrompt prompt;
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{1, 2, 3}}));
  EXPECT_EQ(n->PipeRealLoopCount, 1);
  EXPECT_EQ(n->PipeLoopCountTanks(1), 1);
  EXPECT_EQ(log.Count(), 0u);
}

// J1 -P1-> J2 -P2-> T3 -P3-> T4 -P4-> J1, P3 1000 m, the others 10 m. The
// real loop from J1 along P1 passes T3 and T4 and goes. The pseudo loops:
// T3-T4 over P3 by path length; by pipe length T4 is nearer to T3 round the
// joints (33 against 1001), which gives the second.
TEST(PipeLoopsGenerate, RealLoopThroughTwoTanksIsDiscarded) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  const int j1 = b.Joint(100, 100);
  const int j2 = b.Joint(300, 100);
  const int t3 = b.Tank(300, 300);
  const int t4 = b.Tank(100, 300);
  b.Pipe(j1, j2);
  b.Pipe(j2, t3);
  b.Pipe(t3, t4, 1000.0);
  b.Pipe(t4, j1);
  TRecordingLog log;
  TScriptedPrompt prompt;
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{3}, {4, 1, 2}}));
  EXPECT_EQ(n->PipeRealLoopCount, 0);
  EXPECT_EQ(n->PipeLoopCountTanks(2), 2);
  EXPECT_EQ(log.Count(), 0u);
}

// The reference network (tank T1, end pressure E6, ring J2-J3-J4-J5), by
// hand. Pass 1, real loops by path length with a new pipe: from J2 along P2
// the ring P2, P3, P4, P5; every other start finds the same ring (no new
// pipe, or a duplicate in the second real pass). Pseudo loops from T1 by
// path length: J3 and J5 both at 2, J3 taken first (lower id) and J4 reached
// from it, so the path E6 <- J4 <- J3 <- J2 <- T1: P6, P3, P2, P1. By pipe
// length the same path. By inverse length (steps 51, 34, 26, 21, 18, 15 for
// 20 to 70 m) J4 is nearer over J5 (90 against 111): P6, P4, P5, P1, the
// other way round the ring from E6 to T1; walked from E6, as its equation
// walks it, it is the first path less the ring, so it adds nothing and goes.
// 4 joints + 2 loops make the 6 links.
TEST(PipeLoopsGenerate, ReferenceNetworkPassByPass) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  TRecordingLog log;
  n->PipeLoopsGenerateAllRealLoops(0, 0, kNoPath, LoopLengthPathLength, true, log);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{2, 3, 4, 5}}));
  EXPECT_EQ(n->PipeLoopsJointsCount, 4);
  n->PipeLoopsGenerateAllRealLoops(0, 0, kNoPath, LoopLengthPathLength, false, log);
  EXPECT_EQ(n->PipeLoopsCount, 1);
  EXPECT_EQ(n->PipeRealLoopCount, 1);

  n->PipeLoopsGenerateAllPseduoLoops(0, kNoPath, LoopLengthPathLength, false, log);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{2, 3, 4, 5}, {6, 3, 2, 1}}));
  EXPECT_EQ(n->PipePseudoLoopCount, 1);
  n->PipeLoopsGenerateAllPseduoLoops(0, kNoPath, LoopLengthPipeLength, false, log);
  EXPECT_EQ(n->PipeLoopsCount, 2);
  n->PipeLoopsGenerateAllPseduoLoops(0, kNoPath, LoopLengthPipeLengthInverse, false, log);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{2, 3, 4, 5}, {6, 3, 2, 1}}));
  n->PipeLoopsGenerateAllPseduoLoops(0, kNoPath, LoopLengthPipeDiameter, false, log);
  EXPECT_EQ(n->PipeLoopsCount, 2);
  EXPECT_EQ(log.Count(), 0u);

  // The whole generation ends with the same pair.
  n->PipeLoopsRemoveAllLoops();
  TScriptedPrompt prompt;
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{2, 3, 4, 5}, {6, 3, 2, 1}}));
  EXPECT_EQ(n->PipeRealLoopCount, 1);
  EXPECT_EQ(n->PipePseudoLoopCount, 1);
  EXPECT_EQ(log.Count(), 0u);
}

// Messages are let through at the pass title, on every fifth joint of a real
// pass, at every tank or end pressure of a pseudo pass and before the
// re-ordering. The reference network: 1 title, two real passes over 4
// joints (none fifth), 4 pseudo passes over 2 nodes, 1 before re-ordering.
// A chain of six joints between two tanks: the fifth joint of each of the
// two real passes adds one.
TEST(PipeLoopsGenerate, LetsMessagesThroughWhereItShould) {
  {
    auto n = std::make_unique<TNetwork>();
    BuildTankLoopNetwork(*n);
    TCountingPump pump;
    n->SetMessagePump(&pump);
    TRecordingLog log;
    TScriptedPrompt prompt;
    n->PipeLoopsGenerateAllLoops(log, prompt);
    EXPECT_EQ(pump.Count, 1 + 4 * 2 + 1);
  }
  {
    auto n = std::make_unique<TNetwork>();
    TNetworkBuilder b(*n);
    int previous = b.Tank(0, 0);
    for (int i = 1; i <= 6; ++i) {
      const int j = b.Joint(200 * i, 0);
      b.Pipe(previous, j);
      previous = j;
    }
    b.Pipe(previous, b.Tank(1400, 0));
    TCountingPump pump;
    n->SetMessagePump(&pump);
    TRecordingLog log;
    TScriptedPrompt prompt;
    n->PipeLoopsGenerateAllLoops(log, prompt);
    EXPECT_EQ(n->PipeLoopsCount, 1);
    EXPECT_EQ(pump.Count, 1 + 2 + 4 * 2 + 1);
  }
}

// Equal distances go to the lower node id: from T1 the joints Ja and Jb are
// both one step away; the one with the lower id is taken first and reaches
// E first, so the pseudo loop runs through it. Renumbering the joints
// changes the loop.
TEST(PipeLoopsGenerate, EqualDistancesGoToTheLowerNodeId) {
  for (const bool jaFirst : {true, false}) {
    auto n = std::make_unique<TNetwork>();
    TNetworkBuilder b(*n);
    const int t = b.Tank(100, 200);
    const int first = b.Joint(300, 100);
    const int second = b.Joint(300, 300);
    const int ja = jaFirst ? first : second;
    const int jb = jaFirst ? second : first;
    const int e = b.EndPressure(500, 200);
    b.Pipe(t, ja);  // P1
    b.Pipe(t, jb);  // P2
    b.Pipe(ja, e);  // P3
    b.Pipe(jb, e);  // P4
    n->PipeLoopsGenerateFromNode(t, 0, kNoPath, LoopLengthPathLength, false);
    EXPECT_EQ(AllLoops(*n),
              jaFirst ? (std::vector<std::vector<int>>{{3, 1}}) : (std::vector<std::vector<int>>{{4, 2}}));
  }
}

// ---- Reports ----

const std::vector<std::string> kShortReport = {
    "Problem: The Network may not be solvable.",
    " ",
    "Pipes Count  =5",
    "Pipe Links Count =5 (after removing pipes with FCVs, PRVs, BPVs)",
    "Joints Count =2",
    "Loops Count  =2",
    "Real Loops   =0",
    "Pseudo Loops =2",
    "Joints Count (2) + Loops Count (2) = 4",
    "which should equal the Links Count =5",
    " ",
};

// T1 to E4 over two joints side by side, every pipe alike: no real loop (each
// joint's pipes end at a tank), and every pass finds only the path over the
// lower joint; 2 joints + 1 loop fall short of 4 links after all five passes.
void BuildTwinPaths(TNetwork& n) {
  TNetworkBuilder b(n);
  const int t = b.Tank(100, 200);
  const int ja = b.Joint(300, 100);
  const int jb = b.Joint(300, 300);
  const int e = b.EndPressure(500, 200);
  b.Pipe(t, ja);
  b.Pipe(t, jb);
  b.Pipe(ja, e);
  b.Pipe(jb, e);
}

// The schedule's shortfall is completed from the cycles of a spanning tree:
// the path over the upper joint joins the one found, after it.
TEST(PipeLoopsGenerate, ShortSetIsCompletedAfterTheLoopsFound) {
  auto n = std::make_unique<TNetwork>();
  BuildTwinPaths(*n);
  TRecordingLog log;
  TScriptedPrompt prompt;  // expects nothing
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{3, 1}, {2, 4}}));
  EXPECT_EQ(n->PipeRealLoopCount, 0);
  EXPECT_EQ(n->PipePseudoLoopCount, 2);
  EXPECT_EQ(log.Count(), 0u);
}

// A pipe that starts and ends at the same joint adds an unknown flow and no
// equation: even the completion falls short, and the report stands.
void BuildTwinPathsWithARoundPipe(TNetwork& n) {
  BuildTwinPaths(n);
  TNetworkBuilder(n).Pipe(2, 2);
}

TEST(PipeLoopsReport, ShortCountIsLoggedAndShown) {
  auto n = std::make_unique<TNetwork>();
  BuildTwinPathsWithARoundPipe(*n);
  TRecordingLog log;
  TScriptedPrompt prompt;
  std::string box;
  for (const std::string& line : kShortReport) box += line + "\r";
  prompt.Expect(TMsgDlgType::mtInformation, box);
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(log.Lines(), kShortReport);
  EXPECT_EQ(n->CalculatingLoopString,
            "Loop Algorithm => Unique Loop, Path Length, Pipe Length, Inverse Length, Diameter, Any Pipe");
}

TEST(PipeLoopsReport, NoBoxWhenMessagesAreOff) {
  auto n = std::make_unique<TNetwork>();
  BuildTwinPathsWithARoundPipe(*n);
  n->PipeLoopsMessagesOn = false;
  TRecordingLog log;
  TScriptedPrompt prompt;  // expects nothing
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(log.Lines(), kShortReport);
}

// T1 -> J2 and, apart, J3 -> J4: three joints with open pipes, two links and
// no loop: over controlled. No loop to trim.
TEST(PipeLoopsReport, SurplusIsReportedAsOverControlled) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  const int t = b.Tank(100, 100);
  const int j2 = b.Joint(300, 100);
  const int j3 = b.Joint(100, 300);
  const int j4 = b.Joint(300, 300);
  b.Pipe(t, j2);
  b.Pipe(j3, j4);
  std::vector<std::string> expected = {
      "Problem: The Network may not be solvable.",
      " ",
      "Pipes Count  =2",
      "Pipe Links Count =2 (after removing pipes with FCVs, PRVs, BPVs)",
      "Joints Count =3",
      "Loops Count  =0",
      "Real Loops   =0",
      "Pseudo Loops =0",
      "Joints Count (3) + Loops Count (0) = 3",
      "which should equal the Links Count =2",
      " ",
      "*** The System may be Over Controlled.",
      " ",
      "For example, a system with fixed 'supply' flow rates (defined via FCVs or Fixed Flow Rate Pumps), that also "
      "contains FCVs fixing the flow rate on all 'discharge' paths, will be over controlled.",
      " ",
      "Similarly, a system with FCVs in a series one after another would also be over controlled. Only one FCV is "
      "needed to control the flow rates in such a series of pipes.",
      " ",
      "Systems that contain fixed flow rate pumps, FCVs, PRVs, & BPVs, require that the software temporarily "
      "'removes' these pipes when generating the inital mathematical model and they are replaced as appropriate by "
      "demand flows or pressure references at the prior and subsequent nodes. Once solved, the pipes are replaced "
      "in the system and the flows and pressure losses in these pipes and across any components on these pipes are "
      "calculated to give the final solution.",
      " ",
      "If temporary 'removal' of these pipes (pipes with a fixed flow rate pump, FCV, PRV, or BPV on) causes part of "
      "the network to become isolated from all pressure references (tanks and end pressures) then this part of the "
      "network cannot be solved because there is no specified pressure reference to work from. ",
      " ",
      "This message often means that part of the network has become isolated from any pressure reference when "
      "these pipes are temporarily 'removed'.",
      " ",
      "If you imagine your network with these pipes removed and you cannot find a path from a particular section to "
      "a point of pressure reference then the network cannot be solved.",
      " ",
      "Please review your design and see if you need to remove, move, or change, any of your fixed flow rate pumps, "
      "FCVs, PRVs, & BPVs, to stop your pipe system being over controlled.",
      " ",
  };
  TRecordingLog log;
  TScriptedPrompt prompt;
  std::string box;
  for (const std::string& line : expected) box += line + "\r";
  prompt.Expect(TMsgDlgType::mtInformation, box);
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(log.Lines(), expected);
}

// A ring fed from a tank (T1, J2-J3-J4) and, apart, a ring with no tank
// (J5-J6-J7): 6 joints and 2 real loops exceed the 7 links. Both loops have
// pipes of their own, so the first trim keeps them; the second removes the
// last real loop. The counts then match and nothing is reported (the
// isolated-section check is what catches such a network before a solve).
TEST(PipeLoopsReport, SecondTrimRemovesRealLoopsFromTheLast) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  const int t = b.Tank(100, 100);
  const int j2 = b.Joint(300, 100);
  const int j3 = b.Joint(500, 100);
  const int j4 = b.Joint(400, 300);
  const int j5 = b.Joint(100, 600);
  const int j6 = b.Joint(300, 600);
  const int j7 = b.Joint(200, 800);
  b.Pipe(t, j2);
  b.Pipe(j2, j3);
  b.Pipe(j3, j4);
  b.Pipe(j4, j2);
  b.Pipe(j5, j6);
  b.Pipe(j6, j7);
  b.Pipe(j7, j5);
  TRecordingLog log;
  n->PipeLoopsGenerateAllRealLoops(0, 0, kNoPath, LoopLengthPathLength, true, log);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{2, 3, 4}, {5, 6, 7}}));
  n->PipeLoopsRemoveAllLoops();
  TScriptedPrompt prompt;
  n->PipeLoopsGenerateAllLoops(log, prompt);
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{2, 3, 4}}));
  EXPECT_EQ(n->PipeRealLoopCount, 1);
  EXPECT_EQ(n->PipePseudoLoopCount, 0);
  EXPECT_EQ(log.Count(), 0u);
}

// The own-pipe and new-pipe tests on a store set by hand.
TEST(PipeLoopsFilters, OwnPipesAndNewPipes) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  TNetworkBuilder(*n).Pipe(3, 4, 15.0);  // P7, beside P3
  bool own = false;
  SetLoop(*n, {2, 3, 4, 5});
  SetLoop(*n, {3, 7});
  SetLoop(*n, {6, 3, 2, 1});
  SetLoop(*n, {6, 4, 5, 1});
  n->PipeRealLoopCount = 2;
  // Loop 4 against loops 1 to 3: no pipe of its own. Loop 1 against loops 2
  // and 3 only (never the last stored): pipes 4 and 5 are its own.
  n->PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeNotInAnyOtherLoops(4, own, false);
  EXPECT_FALSE(own);
  n->PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeNotInAnyOtherLoops(1, own, false);
  EXPECT_TRUE(own);
  // Over previous loops: loop 3 has pipes 6 and 1 that loops 1 and 2 lack.
  own = false;
  n->PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeOverPreviousLoops(3, own, false);
  EXPECT_TRUE(own);
  // Only over the pseudo loops (from loop 3 on): loop 4 has 4 and 5 that loop 3 lacks.
  n->PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeOverPreviousLoops(4, own, true);
  EXPECT_TRUE(own);
  n->PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeOverPreviousLoops(4, own, false);
  EXPECT_FALSE(own);
}

TEST(PipeLoopsFilters, DuplicatesAndNewPipes) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  SetLoop(*n, {2, 3, 4, 5});
  SetLoop(*n, {5, 4, 3, 2});  // the same pipes: a duplicate
  n->PipeLoopsRemoveLastIfDuplicate();
  EXPECT_EQ(n->PipeLoopsCount, 1);
  SetLoop(*n, {2, 3, 4});  // fewer pipes: no duplicate, but nothing new
  n->PipeLoopsRemoveLastIfDuplicate();
  EXPECT_EQ(n->PipeLoopsCount, 2);
  n->PipeLoopsRemoveLastUnlessAtLeastOneNewPipe(false);
  EXPECT_EQ(n->PipeLoopsCount, 1);
  SetLoop(*n, {6, 3, 2, 1});
  n->PipeLoopsRemoveLastUnlessAtLeastOneNewPipe(false);
  EXPECT_EQ(n->PipeLoopsCount, 2);
  // Against the pseudo loops only (loop 2, after the real loop 1): pipe 5 is
  // new; against all loops nothing is.
  n->PipeRealLoopCount = 1;
  SetLoop(*n, {2, 5});
  n->PipeLoopsRemoveLastUnlessAtLeastOneNewPipe(true);
  EXPECT_EQ(n->PipeLoopsCount, 3);
  n->PipeLoopsRemoveLastUnlessAtLeastOneNewPipe(false);
  EXPECT_EQ(n->PipeLoopsCount, 2);

  // One loop stored: the first loop has a new pipe; otherwise the answer is
  // left as it was.
  n->PipeLoopsRemoveAllLoops();
  SetLoop(*n, {1});
  bool answer = false;
  n->PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeOverPreviousLoops(1, answer, false);
  EXPECT_TRUE(answer);
  answer = false;
  n->PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeOverPreviousLoops(2, answer, false);
  EXPECT_FALSE(answer);
}

// PipeLoopCountTanks remembers the last from-end and to-end pressure
// reference: a loop T1 -> J2 ... J4 -> E6 counts two.
TEST(PipeLoopsFilters, CountTanks) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  SetLoop(*n, {6, 3, 2, 1});
  SetLoop(*n, {2, 3, 4, 5});
  EXPECT_EQ(n->PipeLoopCountTanks(1), 2);
  EXPECT_EQ(n->PipeLoopCountTanks(2), 0);
}

// ---- Re-ordering and independence ----

TEST(PipeLoopsReOrder, RealLoopStartsAlongItsFirstPipe) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  SetLoop(*n, {2, 5, 4, 3});  // P2 runs J2 -> J3, but P5 touches J2: walked backwards
  SetLoop(*n, {2, 3, 4, 5});  // already along P2
  SetLoop(*n, {6, 4, 5, 1});  // first pipe at the end pressure: left alone
  n->PipeLoopsReOrderRealLoopsForPositiveStartDirection();
  EXPECT_EQ(AllLoops(*n), (std::vector<std::vector<int>>{{2, 3, 4, 5}, {2, 3, 4, 5}, {6, 4, 5, 1}}));
}

TEST(PipeLoopsIndependence, RingAgainstItselfAndAPath) {
  for (const bool literal : {false, true}) {
    auto n = std::make_unique<TNetwork>();
    BuildTankLoopNetwork(*n);
    n->PipeLoopsLiteralProcedures = literal;
    SetLoop(*n, {2, 3, 4, 5});
    SetLoop(*n, {5, 2, 3, 4});
    SetLoop(*n, {6, 3, 2, 1});
    bool unique = false;
    n->PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(1, unique);
    EXPECT_TRUE(unique);
    n->PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(2, unique);
    EXPECT_FALSE(unique) << literal;
    // Loops 1 to 3 hold a dependent pair, so their rank is short of 3.
    n->PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(3, unique);
    EXPECT_FALSE(unique) << literal;
    n->PipeLoopRemove(2);
    n->PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(2, unique);
    EXPECT_TRUE(unique) << literal;
    // An empty loop adds nothing.
    SetLoop(*n, {});
    n->PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(3, unique);
    EXPECT_FALSE(unique) << literal;
  }
}

// Between two references a path listed from either end is one equation. In
// the reference network T1 -> J2 -> J3 -> J4 -> E6 listed from the end
// pressure (its first pipe P6 ends there, so its equation walks it from
// there, against every pipe) is the same path as listed from the tank, and
// the other way round the ring from E6 (P6, P4, P5, P1) is the first path
// less the ring: neither adds an equation. The rows the test reads are those
// of the equations' walks.
TEST(PipeLoopsIndependence, APathListedFromTheOtherReferenceIsNoNewLoop) {
  for (const bool literal : {false, true}) {
    auto n = std::make_unique<TNetwork>();
    BuildTankLoopNetwork(*n);
    n->PipeLoopsLiteralProcedures = literal;
    SetLoop(*n, {1, 2, 3, 6});
    SetLoop(*n, {6, 3, 2, 1});
    EXPECT_EQ(n->PipeLoopSignedRow(1), (TLoopSignedRow{{1, 1}, {2, 1}, {3, 1}, {6, 1}}));
    EXPECT_EQ(n->PipeLoopSignedRow(2), (TLoopSignedRow{{6, -1}, {3, -1}, {2, -1}, {1, -1}}));
    bool unique = true;
    n->PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(2, unique);
    EXPECT_FALSE(unique) << literal;

    n->PipeLoopRemove(2);
    SetLoop(*n, {2, 3, 4, 5});
    SetLoop(*n, {6, 4, 5, 1});
    EXPECT_EQ(n->PipeLoopSignedRow(3), (TLoopSignedRow{{6, -1}, {4, 1}, {5, 1}, {1, -1}}));
    n->PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(2, unique);
    EXPECT_TRUE(unique) << literal;
    n->PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(3, unique);
    EXPECT_FALSE(unique) << literal;
  }
}

// Loops around random rectangles of cells of a grid (many of them sums of
// others): for every prefix, the incremental exact test and the full
// elimination agree.
TEST(PipeLoopsIndependence, IncrementalTestAgreesWithFullEliminationOnRectangles) {
  constexpr int kRows = 7;
  constexpr int kColumns = 8;
  auto n = std::make_unique<TNetwork>();
  TGridNetworkOptions options;
  options.Rows = kRows;
  options.Columns = kColumns;
  options.Tanks = 0;
  options.EndPressures = 0;
  options.Seed = 5;
  BuildGridNetwork(*n, options);
  // The pipe between two grid joints (ids row * columns + column + 1).
  auto pipeBetween = [&](int a, int b) {
    for (int i = 1; i <= n->pNodeLinksCount(); ++i) {
      if (n->GetNodeLink(i).Joins(a, b)) return n->GetNodeLink(i).PipeId;
    }
    return 0;
  };
  auto id = [](int r, int c) { return r * kColumns + c + 1; };
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    const int r0 = static_cast<int>(random() % (kRows - 1));
    const int c0 = static_cast<int>(random() % (kColumns - 1));
    const int r1 = r0 + 1 + static_cast<int>(random() % (kRows - 1 - r0));
    const int c1 = c0 + 1 + static_cast<int>(random() % (kColumns - 1 - c0));
    std::vector<int> pipes;
    for (int c = c0; c < c1; ++c) pipes.push_back(pipeBetween(id(r0, c), id(r0, c + 1)));
    for (int r = r0; r < r1; ++r) pipes.push_back(pipeBetween(id(r, c1), id(r + 1, c1)));
    for (int c = c1; c > c0; --c) pipes.push_back(pipeBetween(id(r1, c), id(r1, c - 1)));
    for (int r = r1; r > r0; --r) pipes.push_back(pipeBetween(id(r, c0), id(r - 1, c0)));
    SetLoop(*n, pipes);
  }
  int unique = 0;
  int dependent = 0;
  for (int L = 1; L <= n->PipeLoopsCount; ++L) {
    bool fast = false;
    bool literal = false;
    n->PipeLoopsLiteralProcedures = false;
    n->PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(L, fast);
    n->PipeLoopsLiteralProcedures = true;
    n->PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(L, literal);
    EXPECT_EQ(fast, literal) << "loop " << L;
    // Keep the prefix independent, as the passes do.
    if (fast) {
      ++unique;
    } else {
      ++dependent;
      n->PipeLoopRemove(L);
      --L;
    }
  }
  // Both answers occur; no more independent loops than grid cells.
  EXPECT_GT(dependent, 0);
  EXPECT_GT(unique, 20);
  EXPECT_LE(unique, (kRows - 1) * (kColumns - 1));
}

// ---- Isolated sections ----

// T1 -P1-> J2, and apart J3 -P2-> J4 -P3-> J5.
void BuildIsolatedChain(TNetwork& n) {
  TNetworkBuilder b(n);
  const int t = b.Tank(100, 100);
  const int j2 = b.Joint(300, 100, 0, "J2");
  const int j3 = b.Joint(100, 300, 0, "J3");
  const int j4 = b.Joint(300, 300, 0, "J4");
  const int j5 = b.Joint(500, 300, 0, "J5");
  b.Pipe(t, j2);
  b.Pipe(j3, j4);
  b.Pipe(j4, j5);
  n.GetPipe(2).SetName("P2");
  n.GetPipe(3).SetName("P3");
}

TEST(PipeLoopsIsolation, JointReachingATankIsNotIsolatedAndItsPathIsDeselected) {
  auto n = std::make_unique<TNetwork>();
  BuildIsolatedChain(*n);
  n->GetPipe(1).Selected = true;
  bool isolated = true;
  std::string text = "old";
  n->PipeLoopsGenerateFromNodeCheckNotIsolated(2, isolated, text);
  EXPECT_FALSE(isolated);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(n->GetPipe(1).Selected);
}

// From J3 the search reaches J4 and then J5: the text lists the section,
// P2 to J4 and then P3 to J5, nearest first.
TEST(PipeLoopsIsolation, IsolatedJointNamesThePathFromItOutwards) {
  auto n = std::make_unique<TNetwork>();
  BuildIsolatedChain(*n);
  bool isolated = false;
  std::string text;
  n->PipeLoopsGenerateFromNodeCheckNotIsolated(3, isolated, text);
  EXPECT_TRUE(isolated);
  EXPECT_EQ(text,
            "\r\n  Pipe Id =2 (P2)     to     Node Id = 4 (J4)\r\n"
            "  Pipe Id =3 (P3)     to     Node Id = 5 (J5)\r\n");
  EXPECT_TRUE(n->GetPipe(2).Selected);
  EXPECT_TRUE(n->GetPipe(3).Selected);
  EXPECT_FALSE(n->GetPipe(1).Selected);

  // A control valve's temporary joint and a closed pipe are left out of the list.
  n->GetPipe(2).Selected = false;
  n->NodeLinksFlowControlCount = 1;
  n->NodeLinksFlowControl[1].AddedNodeId = 4;
  n->PipeLoopsGenerateFromNodeCheckNotIsolated(3, isolated, text);
  EXPECT_TRUE(isolated);
  EXPECT_EQ(text, "\r\n  Pipe Id =3 (P3)     to     Node Id = 5 (J5)\r\n");
  EXPECT_FALSE(n->GetPipe(2).Selected);
}

TEST(PipeLoopsIsolation, AnErrorInsideCountsAsNotIsolated) {
  auto n = std::make_unique<TNetwork>();
  BuildIsolatedChain(*n);
  bool isolated = true;
  std::string text = "old";
  n->PipeLoopsGenerateFromNodeCheckNotIsolated(0, isolated, text);  // no node 0
  EXPECT_FALSE(isolated);
  EXPECT_EQ(text, "");
}

// ---- The indexed procedures against the plain ones ----

struct TLoopsOutcome {
  std::vector<std::vector<int>> Loops;
  int Real = 0;
  int Pseudo = 0;
  int Joints = 0;
  std::vector<std::string> Log;
  std::string Progress;
  std::vector<std::vector<std::pair<int, int>>> Rows;  // (column, code) of every equation row
  std::vector<long double> Knowns;
  bool operator==(const TLoopsOutcome&) const = default;
};

// Answers every box with OK and keeps its text.
class TRecordingPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override {
    Texts.push_back(request.Text);
    return TModalResult::mrOk;
  }
  std::vector<std::string> Texts;
};

TLoopsOutcome GenerateLoopsAndEquations(TNetwork& n, bool literal) {
  n.PipeLoopsRemoveAllLoops();
  n.PipeLoopsLiteralProcedures = literal;
  TRecordingLog log;
  TRecordingPrompt prompt;
  n.PipeLoopsGenerateAllLoops(log, prompt);
  TLoopsOutcome o;
  o.Loops = AllLoops(n);
  o.Real = n.PipeRealLoopCount;
  o.Pseudo = n.PipePseudoLoopCount;
  o.Joints = n.PipeLoopsJointsCount;
  o.Log = log.Lines();
  o.Progress = n.CalculatingString + " / " + n.CalculatingLoopString;
  try {
    n.MatrixEquationsGenerate(n.MatrixEquations, log, prompt, true);
    for (int row = 1; row <= n.PipeLoopsJointsCount + n.PipeLoopsCount; ++row) {
      std::vector<std::pair<int, int>> codes;
      for (const auto& e : n.MatrixEquations.QMatrix.Row(row)) codes.emplace_back(e.Col, static_cast<int>(e.Value));
      o.Rows.push_back(codes);
      o.Knowns.push_back(n.MatrixEquations.QKnowns[row]);
    }
  } catch (const ENetworkClass&) {
    o.Rows.push_back({{-1, -1}});  // too few equations: the boxes below say so
  }
  o.Log.insert(o.Log.end(), prompt.Texts.begin(), prompt.Texts.end());
  return o;
}

class PipeLoopsIndexedAgainstPlain : public ::testing::TestWithParam<TGeneratedCase> {};

// Same loops in the same order and direction, same counts, log and progress
// texts, and the same equation rows and knowns.
TEST_P(PipeLoopsIndexedAgainstPlain, MakeTheSameChoices) {
  auto n = std::make_unique<TNetwork>();
  BuildGeneratedCase(*n, GetParam());
  const TLoopsOutcome indexed = GenerateLoopsAndEquations(*n, false);
  const TLoopsOutcome plain = GenerateLoopsAndEquations(*n, true);
  EXPECT_EQ(indexed.Loops, plain.Loops);
  EXPECT_EQ(indexed.Real, plain.Real);
  EXPECT_EQ(indexed.Joints, plain.Joints);
  EXPECT_EQ(indexed.Log, plain.Log);
  EXPECT_TRUE(indexed == plain);
  EXPECT_GT(indexed.Loops.size(), 0u);
}

// The small networks above, too, with their reports.
TEST(PipeLoopsIndexedAgainstPlainSmall, MakeTheSameChoices) {
  for (void (*build)(TNetwork&) : {+[](TNetwork& n) { BuildTankLoopNetwork(n); }, &BuildTwinPaths,
                                   &BuildTwinPathsWithARoundPipe, +[](TNetwork& n) { BuildIsolatedChain(n); }}) {
    auto n = std::make_unique<TNetwork>();
    build(*n);
    const TLoopsOutcome indexed = GenerateLoopsAndEquations(*n, false);
    const TLoopsOutcome plain = GenerateLoopsAndEquations(*n, true);
    EXPECT_TRUE(indexed == plain);
  }
}

// The grids and meshes of the test support.
INSTANTIATE_TEST_SUITE_P(Networks, PipeLoopsIndexedAgainstPlain, ::testing::ValuesIn(LoopTestCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// At capacity: the 1000-pipe grid. The plain procedures take some seconds,
// minutes under the sanitizers, which have the smaller networks above to
// check the memory use of the same code.
TEST(PipeLoopsIndexedAgainstPlainAtCapacity, MakeTheSameChoices) {
  if (UnderAddressSanitizer())
    GTEST_SKIP() << "the plain procedures at capacity take minutes under the address sanitizer";
  auto n = std::make_unique<TNetwork>();
  ASSERT_EQ(BuildGridNetwork(*n, CapacityGridOptions(3)), 1000);
  const TLoopsOutcome indexed = GenerateLoopsAndEquations(*n, false);
  const TLoopsOutcome plain = GenerateLoopsAndEquations(*n, true);
  EXPECT_TRUE(indexed == plain);
  EXPECT_EQ(indexed.Joints + static_cast<int>(indexed.Loops.size()), 1000);
}

// A lattice the schedule leaves short: the completed set is the same by the
// plain procedures, and complete.
TEST(PipeLoopsIndexedAgainstPlainAtCapacity, CompleteAShortSetAlike) {
  if (UnderAddressSanitizer())
    GTEST_SKIP() << "the plain procedures at capacity take minutes under the address sanitizer";
  auto n = std::make_unique<TNetwork>();
  ASSERT_EQ(BuildLatticeNetwork(*n, 1), 1000);
  const TLoopsOutcome indexed = GenerateLoopsAndEquations(*n, false);
  const TLoopsOutcome plain = GenerateLoopsAndEquations(*n, true);
  EXPECT_TRUE(indexed == plain);
  EXPECT_EQ(indexed.Joints + static_cast<int>(indexed.Loops.size()), 1000);
  EXPECT_TRUE(indexed.Log.empty());
}

// ---- The rows the independence test reads ----

// Takes the fixed controls out as a solve does, generates the loops and the
// equations, and compares every loop's row as the independence test reads it
// with the row of the loop's equation (pipe and sign of every column);
// puts the controls back. Only for a network whose loops make up its count.
::testing::AssertionResult RowsAreTheEquationRows(TNetwork& n) {
  TRecordingLog log;
  TRecordingPrompt prompt;
  n.SortNodeLinksByPipeId();
  if (!n.RemoveAllFixedControls(log, true)) return ::testing::AssertionFailure() << "the controls stay in";
  n.PipeLoopsRemoveAllLoops();
  n.PipeLoopsMessagesOn = false;
  n.PipeLoopsGenerateAllLoops(log, prompt);
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  if (n.PipeLoopsJointsCount + n.PipeLoopsCount != n.pNodeLinksCount()) {
    result = ::testing::AssertionFailure() << "joints and loops fall short of the links";
  } else {
    n.MatrixEquationsGenerate(n.MatrixEquations, log, prompt, true);
    const int joints = n.pNodeLinksCount() - n.PipeLoopsCount;
    for (int L = 1; L <= n.PipeLoopsCount && result; ++L) {
      TLoopSignedRow equation;
      for (const auto& e : n.MatrixEquations.QMatrix.Row(joints + L)) {
        const bool along = e.Value == TMatrixElementEnum::HeadKqn;
        if (along || e.Value == TMatrixElementEnum::minus_HeadKqn) {
          equation.emplace_back(n.GetNodeLink(e.Col).PipeId, static_cast<std::int8_t>(along ? 1 : -1));
        }
      }
      // Each pipe once, with its last sign, as the test's elimination takes it.
      std::map<std::int32_t, std::int8_t> read;
      for (const auto& [pipe, sign] : n.PipeLoopSignedRow(L)) read[pipe] = sign;
      const TLoopSignedRow tested(read.begin(), read.end());
      std::sort(equation.begin(), equation.end());
      if (tested != equation) result = ::testing::AssertionFailure() << "loop " << L << " is read otherwise";
    }
  }
  n.RestoreAllFixedControls(log);
  return result;
}

TEST(PipeLoopsRows, AreTheEquationRowsOnTheLoopTables) {
  int compared = 0;
  for (const TGeneratedCase& c : LoopTestCases()) {
    auto n = std::make_unique<TNetwork>();
    BuildGeneratedCase(*n, c);
    const ::testing::AssertionResult rows = RowsAreTheEquationRows(*n);
    // Networks cut into pieces cannot make up their count; the others must.
    if (!rows && std::string(rows.message()).find("fall short") != std::string::npos) continue;
    EXPECT_TRUE(rows) << c.Name;
    ++compared;
  }
  EXPECT_GE(compared, 10);
}

// The grid of the PRV fixture and lattices at capacity (one the schedule
// leaves short, one refined to the final balance).
TEST(PipeLoopsRows, AreTheEquationRowsOnTheFixtureAndLatticesAtCapacity) {
  auto n = std::make_unique<TNetwork>();
  TScriptedPrompt quiet;
  ASSERT_TRUE(n->LoadSystemFile(
      std::filesystem::path(CORVANE_NETWORK_FIXTURES_DIR) / "solve" / "tank_fed_grid_with_one_prv.cvn", quiet));
  EXPECT_TRUE(RowsAreTheEquationRows(*n));
  for (const std::uint32_t seed : {1u, 969u}) {
    n = std::make_unique<TNetwork>();
    ASSERT_EQ(BuildLatticeNetwork(*n, seed), 1000);
    EXPECT_TRUE(RowsAreTheEquationRows(*n)) << seed;
  }
}

class PipeLoopsRowsOfGenerated : public ::testing::TestWithParam<int> {};

// The generated networks of the solve tests, with their valves taken out:
// every loop's row is its equation's.
TEST_P(PipeLoopsRowsOfGenerated, AreTheEquationRows) {
  auto n = std::make_unique<TNetwork>();
  BuildDeviceLatticeNetwork(*n, GeneratedLatticeOptions(GetParam()));
  EXPECT_TRUE(RowsAreTheEquationRows(*n));
}

INSTANTIATE_TEST_SUITE_P(Seeds, PipeLoopsRowsOfGenerated, ::testing::Range(1, 67));

// Timing of the loop and equation generation on the 1000-pipe grid.
TEST(PipeLoopsTiming, CapacityGrid) {
  auto n = std::make_unique<TNetwork>();
  ASSERT_EQ(BuildGridNetwork(*n, CapacityGridOptions()), 1000);
  n->PipeLoopsMessagesOn = false;
  TRecordingLog log;
  TScriptedPrompt prompt;
  const auto start = std::chrono::steady_clock::now();
  n->PipeLoopsGenerateAllLoops(log, prompt);
  const auto loopsDone = std::chrono::steady_clock::now();
  n->MatrixEquationsGenerate(n->MatrixEquations, log, prompt, true);
  const auto equationsDone = std::chrono::steady_clock::now();
  const double loops = std::chrono::duration<double>(loopsDone - start).count();
  const double equations = std::chrono::duration<double>(equationsDone - loopsDone).count();
  std::printf("1000-pipe grid: %d joints, %d loops (%d real): loops %.3f s, equations %.3f s\n",
              n->PipeLoopsJointsCount, n->PipeLoopsCount, n->PipeRealLoopCount, loops, equations);
  RecordProperty("loops_seconds", std::to_string(loops));
  RecordProperty("equations_seconds", std::to_string(equations));
  EXPECT_EQ(n->PipeLoopsJointsCount + n->PipeLoopsCount, 1000);
  EXPECT_EQ(log.Count(), 0u);
}

}  // namespace
}  // namespace corvane::testing
