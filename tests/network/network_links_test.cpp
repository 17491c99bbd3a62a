// The link tables: their order, removal, closing and re-opening, reversing
// and sorting, the walks over pipes and the topology, zone and control-valve
// queries built on them.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "network/item_value_checks.h"
#include "network/model_questions.h"
#include "network/network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::BuildNetworkWithClosedPipes;
using testing::BuildTankLoopNetwork;
using testing::ClosedLinks;
using testing::ClosedPipeIds;
using testing::LinkInvariantHolds;
using testing::OpenLinks;
using testing::OpenPipeIds;
using testing::TNetworkBuilder;
using testing::TScriptedPrompt;
using testing::TTankLoopIds;

using Ids = std::vector<int>;

// Each test works on an empty network of its own, fills it with a builder and reads the open and
// closed tables back as lists of pipe ids or whole links. Many tests finish with ExpectInvariant,
// so a change that yields the right lists but leaves the tables inconsistent still fails.
class NetworkLinks : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  // Members are initialised in the order they are declared, so this reference must stay below
  // network_, which it dereferences.
  TNetwork& n = *network_;

  // LinkInvariantHolds writes its reason into why, which is streamed only when the check fails.
  // EXPECT rather than ASSERT lets the rest of the test run on.
  void ExpectInvariant() {
    std::string why;
    EXPECT_TRUE(LinkInvariantHolds(n, &why)) << why;
  }
};

TEST_F(NetworkLinks, NewLinksAreAppendedInOrder) {
  // The network most tests here share: pipe 1 runs Tank -> J2, 2 J2 -> J3, 3 J3 -> J4, 4 J4 -> J5,
  // 5 J5 -> J2 and 6 J4 -> End. Pipes 2 to 5 form the loop; J2 and J4 have three pipes each.
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 2, 3, 4, 5, 6}));
  // GetNodeLink takes a position in the open table, counted from 1, not a pipe id. The two agree
  // here only because nothing has been removed yet.
  EXPECT_EQ(n.GetNodeLink(2), (TNodeLink{ids.J2, ids.J3, 2}));
  EXPECT_EQ(n.GetNodeLink(6), (TNodeLink{ids.J4, ids.End, 6}));
  EXPECT_EQ(n.pNodeLinksClosedPipeCount(), 0);
  ExpectInvariant();
}

TEST_F(NetworkLinks, RemovingTheSecondOfThreeKeepsTheOrderOfTheRest) {
  TNetworkBuilder b(n);
  const int a = b.Joint(0, 0), c = b.Joint(40, 0), d = b.Joint(80, 0), e = b.Joint(120, 0);
  b.Pipe(a, c);
  b.Pipe(c, d);
  b.Pipe(d, e);
  // The link of pipe 3 moves down from position 3 to position 2, so positions held from before a
  // removal no longer name the same pipes.
  n.RemovePipeLink(2);
  EXPECT_EQ(OpenLinks(n), (std::vector<TNodeLink>{{a, c, 1}, {d, e, 3}}));
  EXPECT_EQ(n.GetNodeLink(3), TNodeLink{});  // the freed entry is zeroed
  // RemovePipeLink gives up the pipe as well as its link, unlike RemoveLink, after which the same
  // pipe can be linked again.
  EXPECT_FALSE(n.PipeSet.IsPipeUsed(2));
  ExpectInvariant();
}

TEST_F(NetworkLinks, RemoveLinkFallsBackToTheClosedTable) {
  BuildNetworkWithClosedPipes(n);
  ASSERT_EQ(ClosedPipeIds(n), (Ids{3, 7}));
  // Pipe 3 has no open link, so the closed table is searched and its entry there goes.
  n.RemoveLink(3);
  EXPECT_EQ(ClosedPipeIds(n), (Ids{7}));
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 2, 4, 5, 6}));
  // An id without a link changes nothing.
  n.RemoveLink(3);
  n.RemoveLink(99);
  // Pipe 1 is open. The removal meant for the closed table must not reach over into the open one.
  n.RemoveLinkClosedPipe(1);
  EXPECT_EQ(ClosedPipeIds(n), (Ids{7}));
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 2, 4, 5, 6}));
}

TEST_F(NetworkLinks, RemovePipeLinkBetweenNodesFindsEitherDirection) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  // Pipe 5 is stored J5 -> J2.
  n.RemovePipeLinkBetweenNodes(ids.J2, ids.J5);
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 2, 3, 4, 6}));
  EXPECT_FALSE(n.PipeSet.IsPipeUsed(5));
  // The last open link joining the two nodes goes first.
  TNetworkBuilder b(n);
  // The twin runs J3 -> J2, against pipe 2, and is appended after it. Both join the same nodes, so
  // only table order decides that the twin goes and pipe 2 stays.
  const int twin = b.Pipe(ids.J3, ids.J2);
  n.RemovePipeLinkBetweenNodes(ids.J2, ids.J3);
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 2, 3, 4, 6}));
  EXPECT_FALSE(n.PipeSet.IsPipeUsed(twin));
  // A closed link only when no open link joins them.
  const int closed = b.ClosedPipe(ids.J2, ids.J3);
  n.RemovePipeLinkBetweenNodes(ids.J3, ids.J2);
  EXPECT_EQ(ClosedPipeIds(n), (Ids{closed}));
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 3, 4, 6}));
  n.RemovePipeLinkBetweenNodes(ids.J3, ids.J2);
  EXPECT_EQ(n.pNodeLinksClosedPipeCount(), 0);
  n.RemovePipeLinkBetweenNodes(ids.Tank, ids.End);  // not joined
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 3, 4, 6}));
  ExpectInvariant();
}

TEST_F(NetworkLinks, RemovingANodeTakesAllItsPipes) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  // A closed pipe beside pipe 3 gives J4 a link in both tables, so the removal has to clear both.
  TNetworkBuilder(n).ClosedPipe(ids.J3, ids.J4);
  n.RemoveAllPipeLinksFromToNode(ids.J4);
  // Pipes 3, 4 and 6 met at J4. The count of 3 below shows that the pipes themselves went too, the
  // closed one included, while the node stays in use.
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 2, 5}));
  EXPECT_EQ(n.pNodeLinksClosedPipeCount(), 0);
  EXPECT_EQ(n.GetPipeCount(), 3);
  EXPECT_TRUE(n.NodeSet.IsNodeUsed(ids.J4));
  ExpectInvariant();

  // RemoveNode leaves no link naming the removed node.
  n.RemoveNode(ids.J2);
  EXPECT_EQ(OpenPipeIds(n), (Ids{}));
  EXPECT_FALSE(n.NodeSet.IsNodeUsed(ids.J2));
  ExpectInvariant();
}

TEST_F(NetworkLinks, RemovePipeTakesItsLink) {
  BuildNetworkWithClosedPipes(n);
  // Pipe 2 is open and pipe 7 closed, so RemovePipe is tried against each table.
  n.RemovePipe(2);
  n.RemovePipe(7);
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 4, 5, 6}));
  EXPECT_EQ(ClosedPipeIds(n), (Ids{3}));
  ExpectInvariant();
}

TEST_F(NetworkLinks, AddLinkRefusesDuplicatesAndUnknownItems) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  // Closing pipe 3 first gives the refusals below one pipe in each table to collide with.
  n.RemoveNodeLinkAddClosedPipeLink(3);
  EXPECT_FALSE(n.AddLink(ids.J2, ids.J3, 2));        // pipe 2 is open already
  EXPECT_FALSE(n.AddLink(ids.J3, ids.J4, 3));        // pipe 3 is closed
  EXPECT_FALSE(n.AddClosedLink(ids.J2, ids.J3, 2));  // open pipes cannot be closed this way
  EXPECT_FALSE(n.AddLink(ids.J2, ids.J3, 50));       // no such pipe
  n.RemoveLink(2);                                   // as a solve takes a link out
  EXPECT_FALSE(n.AddLink(ids.J2, 40, 2));            // no such node
  EXPECT_FALSE(n.AddLink(0, ids.J3, 2));
  EXPECT_TRUE(n.AddLink(ids.J2, ids.J3, 2));  // and puts it back
  // A link that is put back is appended, not returned to its old position: pipe 2 now comes after
  // 6. Code that relies on ascending ids has to sort afterwards.
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 4, 5, 6, 2}));
  ExpectInvariant();

  // Pipe 4 still has its open link, and that does not stop it from entering the backflow table.
  // Only a second entry for the same pipe is refused, and the count stays at 1.
  EXPECT_TRUE(n.AddLinkPreventBackflow(ids.J4, ids.J5, 4));
  EXPECT_FALSE(n.AddLinkPreventBackflow(ids.J4, ids.J5, 4));
  EXPECT_EQ(n.NodeLinksPreventBackflowCount, 1);
}

TEST_F(NetworkLinks, ReverseSwapsTheEndsOfAnOpenLinkOnly) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  n.RemoveNodeLinkAddClosedPipeLink(4);
  n.ReversePipeLink(2);
  // Pipe 4 is closed, so this call must leave its entry as J4 -> J5.
  n.ReversePipeLink(4);
  EXPECT_EQ(n.GetNodeLink(2), (TNodeLink{ids.J3, ids.J2, 2}));
  EXPECT_EQ(n.GetNodeLinkClosedPipe(1), (TNodeLink{ids.J4, ids.J5, 4}));
}

// Pipes 1..7 joined in a chain; keeping 7, 3, 5 in that order.
TEST_F(NetworkLinks, SortingPutsAscendingPipeIdsWithTheirNodes) {
  TNetworkBuilder b(n);
  std::vector<int> node;
  // Eight joints for seven pipes: pipe i joins node[i - 1] to node[i], so the right ends of a link
  // can be told from its pipe id after sorting.
  for (int i = 0; i <= 7; ++i) node.push_back(b.Joint(40 * i, 0));
  for (int i = 1; i <= 7; ++i) b.Pipe(node[i - 1], node[i]);
  // This leaves 3, 5, 7. Closing and re-opening 3 and then 5 appends them behind 7, which gives
  // the unsorted order 7, 3, 5.
  for (int pipe : {1, 2, 4, 6}) n.RemovePipeLink(pipe);
  n.RemoveNodeLinkAddClosedPipeLink(3);
  n.RemoveNodeLinkAddClosedPipeLink(5);
  n.RestoreNodeLinkForClosedPipe(3);
  n.RestoreNodeLinkForClosedPipe(5);
  ASSERT_EQ(OpenPipeIds(n), (Ids{7, 3, 5}));
  n.SortNodeLinksByPipeId();
  // Whole links are compared, not just ids: a sort that moved the ids but left the node pairs
  // behind would join pipes to the wrong nodes.
  EXPECT_EQ(OpenLinks(n),
            (std::vector<TNodeLink>{{node[2], node[3], 3}, {node[4], node[5], 5}, {node[6], node[7], 7}}));

  // Closing appends as well, so the order of these three calls is the order of the closed table
  // before it is sorted.
  n.RemoveNodeLinkAddClosedPipeLink(7);
  n.RemoveNodeLinkAddClosedPipeLink(3);
  n.RemoveNodeLinkAddClosedPipeLink(5);
  ASSERT_EQ(ClosedPipeIds(n), (Ids{7, 3, 5}));
  n.SortNodeLinksClosedPipeByPipeId();
  EXPECT_EQ(ClosedLinks(n),
            (std::vector<TNodeLink>{{node[2], node[3], 3}, {node[4], node[5], 5}, {node[6], node[7], 7}}));
  ExpectInvariant();
}

TEST_F(NetworkLinks, ClosingAndReopeningMovesTheLinkToTheEnd) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  TPipe& pipe = n.GetPipe(2);
  // Values other than zero, so that the zeros expected after closing can only come from the
  // closing itself.
  pipe.FlowUncompressed_m3s = 0.05;
  pipe.FlowGuessUncompressed_m3s = 0.04;
  pipe.Velocity_ms = 6.4;
  n.RemoveNodeLinkAddClosedPipeLink(2);
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 3, 4, 5, 6}));
  EXPECT_EQ(ClosedLinks(n), (std::vector<TNodeLink>{{ids.J2, ids.J3, 2}}));
  EXPECT_TRUE(n.IsPipeClosed(2));
  EXPECT_EQ(pipe.FlowUncompressed_m3s, 0.0);
  EXPECT_EQ(pipe.FlowGuessUncompressed_m3s, 0.0);
  EXPECT_EQ(pipe.Velocity_ms, 0.0);  // results recalculated for no flow
  ExpectInvariant();

  // Closing a closed pipe changes nothing.
  n.RemoveNodeLinkAddClosedPipeLink(2);
  EXPECT_EQ(n.pNodeLinksClosedPipeCount(), 1);

  n.RestoreNodeLinkForClosedPipe(2);
  EXPECT_EQ(OpenLinks(n).back(), (TNodeLink{ids.J2, ids.J3, 2}));
  // Re-opening appends, so pipe 2 ends up last and the links behind its old position have each
  // moved up by one.
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 3, 4, 5, 6, 2}));
  EXPECT_FALSE(n.IsPipeClosed(2));
  n.RestoreNodeLinkForClosedPipe(2);  // open already
  EXPECT_EQ(n.pNodeLinksCount(), 6);
  ExpectInvariant();
}

// Starts from a closed pipe and an open one that share J3 and both carry a valve, the case in
// which re-opening has to ask first.
class NetworkReopen : public NetworkLinks {
 protected:
  void SetUp() override {
    BuildTankLoopNetwork(n);
    // Valves on pipe 2 (J2 -> J3) and on pipe 3 (J3 -> J4), which is closed.
    n.GetPipe(2).FlowControlCount = 1;
    n.GetPipe(3).FlowControlCount = 1;
    // Closing leaves the valve of pipe 3 in place; the question about it comes only when the pipe
    // is to be opened again.
    n.RemoveNodeLinkAddClosedPipeLink(3);
  }
};

TEST_F(NetworkReopen, NoLeavesThePipeClosedWithItsValve) {
  TScriptedPrompt prompt;
  // The scripted answer is tied to the kind of message and its exact text.
  prompt.Expect(TMsgDlgType::mtConfirmation, kOpenPipeAdjacentControlValveQuestion, TModalResult::mrNo);
  n.RestoreNodeLinkForClosedPipeIfPermitted(3, prompt);
  EXPECT_TRUE(n.IsPipeClosed(3));
  EXPECT_EQ(n.GetPipe(3).FlowControlCount, 1);
  EXPECT_EQ(prompt.Asked().at(0).Buttons, (std::vector<TMsgDlgBtn>{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
}

TEST_F(NetworkReopen, YesDropsTheValveAndOpensThePipe) {
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtConfirmation, kOpenPipeAdjacentControlValveQuestion, TModalResult::mrYes);
  n.RestoreNodeLinkForClosedPipeIfPermitted(3, prompt);
  EXPECT_FALSE(n.IsPipeClosed(3));
  EXPECT_EQ(OpenPipeIds(n).back(), 3);
  // Pipe 2 keeps an open link at J3, so the valve that has to go is the one on the pipe being
  // opened.
  EXPECT_EQ(n.GetPipe(3).FlowControlCount, 0);
  ExpectInvariant();
}

// A closed pipe whose length no open pipe may have stays closed, whatever its
// valves: the refusal names it and says why, over the whole range of lengths
// the side panel and the checks refuse for an open pipe; lengths they take
// open it.
struct TReopenLengthCase {
  // Also serves as the last part of the generated test name, so it must be unique and made of
  // letters and digits only.
  const char* Name;
  double Length_m;
  TUnit UnitOfLength;
  const char* Objection;  // "" where the pipe opens
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TReopenLengthCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TReopenLengthCase& c, std::ostream* os) { *os << c.Name; }

class ReopenLength : public NetworkLinks, public ::testing::WithParamInterface<TReopenLengthCase> {};

TEST_P(ReopenLength, IsOneRuleForEveryLength) {
  const TReopenLengthCase& c = GetParam();
  BuildTankLoopNetwork(n);
  // The unit changes only the wording. Length_m stays in metres, so a limit of 1e6 m is reported
  // as 1e6 / 0.3048 = 3280839.8950 ft.
  n.ConfigOptions.UnitOfLength = c.UnitOfLength;
  n.GetPipe(3).SetName("Spool");
  n.GetPipe(3).Length_m = c.Length_m;
  n.RemoveNodeLinkAddClosedPipeLink(3);
  EXPECT_EQ(PipeOpeningLengthObjection(n, 3), c.Objection);
  TScriptedPrompt prompt;
  const std::string objection = c.Objection;
  if (!objection.empty()) {
    // A zero length reads as one never given, so the advice differs from that for a length that is
    // wrong.
    const std::string advice = c.Length_m == 0 ? "give it a length" : "amend its length";
    const std::string refusal =
        "Pipe 3, Spool, cannot be re-opened: " + objection + ".\r\rThe pipe stays closed. Please " + advice + " first.";
    EXPECT_EQ(PipeReopenRefusal(n, 3), refusal);
    prompt.Expect(TMsgDlgType::mtInformation, refusal);
  }
  // The return value says whether the pipe was opened. It must agree with the table, checked
  // below, and with the objection being empty. Where the pipe opens, nothing has been scripted, so
  // no message is expected.
  EXPECT_EQ(n.RestoreNodeLinkForClosedPipeIfPermitted(3, prompt), objection.empty());
  EXPECT_TRUE(prompt.AllAnswered());
  EXPECT_EQ(n.IsPipeClosed(3), !objection.empty());
  ExpectInvariant();
}

// The cases stand on both sides of each limit. The lower one is included: 1e-6 m opens, 0.999e-6 m
// does not. The upper one is excluded: 999999.999 m opens, 1e6 m does not. The lower limit is
// worded in mm whatever unit is set.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ReopenLength,
    ::testing::Values(
        TReopenLengthCase{"Zero", 0, unt_m,
                          "its length is zero, and an open pipe must have a length greater than zero"},
        TReopenLengthCase{"Negative", -2, unt_m,
                          "its length is negative (-2.0000 m), and an open pipe must have a length greater than zero"},
        TReopenLengthCase{"ANanometre", 1e-9, unt_m,
                          "its length is below 0.001 mm, and an open pipe must have a length of 0.001 mm or more"},
        TReopenLengthCase{"JustBelowAThousandthMm", 0.999e-6, unt_ft,
                          "its length is below 0.001 mm, and an open pipe must have a length of 0.001 mm or more"},
        TReopenLengthCase{"AThousandthMm", 1e-6, unt_m, ""},
        TReopenLengthCase{"JustBelowAThousandKm", 999999.999, unt_m, ""},
        TReopenLengthCase{"AThousandKm", 1e6, unt_m,
                          "its length is 1000000.0000 m or more, and an open pipe must have a length below "
                          "1000000.0000 m"},
        TReopenLengthCase{"TwoThousandKmInFeet", 2e6, unt_ft,
                          "its length is 3280839.8950 ft or more, and an open pipe must have a length below "
                          "3280839.8950 ft"}),
    [](const ::testing::TestParamInfo<TReopenLengthCase>& info) { return info.param.Name; });

TEST_F(NetworkReopen, WithoutANeighbouringValveNothingIsAsked) {
  n.GetPipe(2).FlowControlCount = 0;
  TScriptedPrompt prompt;  // no question expected
  // Id 0 stands for no pipe and pipe 2 is open already, so neither call may ask anything or change
  // the five open links.
  n.RestoreNodeLinkForClosedPipeIfPermitted(0, prompt);
  n.RestoreNodeLinkForClosedPipeIfPermitted(2, prompt);  // not closed
  EXPECT_EQ(n.pNodeLinksCount(), 5);
  n.RestoreNodeLinkForClosedPipeIfPermitted(3, prompt);
  EXPECT_FALSE(n.IsPipeClosed(3));
  // With no valve on pipe 2, pipe 3 opens without a question and keeps its own valve.
  EXPECT_EQ(n.GetPipe(3).FlowControlCount, 1);
}

TEST_F(NetworkLinks, EndNodesOfOpenClosedAndRemovedLinks) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  n.RemoveNodeLinkAddClosedPipeLink(3);
  int from = 0, to = 0;
  n.GetFromAndToNodeIds(2, from, to);
  EXPECT_EQ(from, ids.J2);
  EXPECT_EQ(to, ids.J3);
  n.GetFromAndToNodeIds(3, from, to);
  EXPECT_EQ(from, ids.J3);
  EXPECT_EQ(to, ids.J4);
  // No link in either table: both ends are set to -1, overwriting what the previous call left in
  // them.
  n.GetFromAndToNodeIds(40, from, to);
  EXPECT_EQ(from, -1);
  EXPECT_EQ(to, -1);

  // A solve takes out the valve pipe 2, the backflow pipe 5 and the pump pipe 6.
  n.NodeLinksFlowControl[++n.NodeLinksFlowControlCount] = {ids.J2, ids.J3, 2, 0, 0, AddedNodeRoleFCV};
  n.RemoveLink(2);
  n.AddLinkPreventBackflow(ids.J5, ids.J2, 5);
  n.RemoveLink(5);
  n.NodeLinksPumpAtSetFlowRate[++n.NodeLinksPumpAtSetFlowRateCount] = {ids.J4, ids.End, 6};
  n.RemoveLink(6);
  n.GetFromAndToNodeIds(2, from, to);
  EXPECT_EQ(from, -1);
  // GetFromAndToNodeIds no longer finds pipe 2, but GetPipeNodes also looks in the tables of a
  // solve: 2 comes from the flow control table, 5 from the backflow table and 6 from the pump
  // table. Pipe 1 is still open, 3 is closed and 40 is in none.
  const std::vector<std::array<int, 3>> expected = {{1, ids.Tank, ids.J2}, {2, ids.J2, ids.J3},  {3, ids.J3, ids.J4},
                                                    {5, ids.J5, ids.J2},   {6, ids.J4, ids.End}, {40, -1, -1}};
  for (const auto& [pipe, f, t] : expected) {
    n.GetPipeNodes(pipe, from, to);
    EXPECT_EQ(from, f) << "pipe " << pipe;
    EXPECT_EQ(to, t) << "pipe " << pipe;
  }
}

TEST_F(NetworkLinks, WalksFollowTheOpenTable) {
  // On an empty table each of these gives 0, so a walk ends before its first step.
  EXPECT_EQ(n.GetNextPipeId(0), 0);
  EXPECT_EQ(n.GetPreviousPipeId(0), 0);
  EXPECT_EQ(n.GetHighestPipeId(), 0);
  BuildNetworkWithClosedPipes(n);
  n.RestoreNodeLinkForClosedPipe(3);  // open order 1, 2, 4, 5, 6, 3
  Ids walked;
  // 0 both starts and ends a walk, which works because no pipe has that id. The order is that of
  // the table, not of the ids.
  for (int pipe = n.GetNextPipeId(0); pipe != 0; pipe = n.GetNextPipeId(pipe)) walked.push_back(pipe);
  EXPECT_EQ(walked, (Ids{1, 2, 4, 5, 6, 3}));
  Ids back;
  for (int pipe = n.GetPreviousPipeId(0); pipe != 0; pipe = n.GetPreviousPipeId(pipe)) back.push_back(pipe);
  EXPECT_EQ(back, (Ids{3, 6, 5, 4, 2, 1}));
  // The last pipe of the open table, not the largest id: 3 is returned although 6 is present.
  EXPECT_EQ(n.GetHighestPipeId(), 3);
  EXPECT_EQ(n.GetNextPipeId(7), 0);  // closed: no open link
  EXPECT_EQ(n.GetNextClosedPipeId(0), 7);
  EXPECT_EQ(n.GetNextClosedPipeId(7), 0);
}

TEST_F(NetworkLinks, UndirectedLinksOfANode) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  Ids positions;
  // This walk goes over table positions, not pipe ids. It starts after position 0 and ends at -1,
  // unlike the pipe walks, which end at 0. J4 is the start of links 4 and 6 and the end of link 3,
  // and all three count.
  for (int p = n.GetNextUndirectedNodeLinkId(ids.J4, 0); p != -1; p = n.GetNextUndirectedNodeLinkId(ids.J4, p)) {
    positions.push_back(p);
  }
  EXPECT_EQ(positions, (Ids{3, 4, 6}));
  EXPECT_EQ(n.GetNextUndirectedNodeLinkId(ids.Tank, 1), -1);
  n.RemoveNodeLinkAddClosedPipeLink(4);
  n.RemoveNodeLinkAddClosedPipeLink(6);
  // Positions in the closed table are counted on their own: pipe 4 is now at 1 and pipe 6 at 2.
  EXPECT_EQ(n.GetNextUndirectedClosedPipeNodeLinkId(ids.J4, 0), 1);
  EXPECT_EQ(n.GetNextUndirectedClosedPipeNodeLinkId(ids.J4, 1), 2);
  EXPECT_EQ(n.GetNextUndirectedClosedPipeNodeLinkId(ids.J4, 2), -1);
}

TEST_F(NetworkLinks, DirectAndIndirectJoins) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  n.RemoveNodeLinkAddClosedPipeLink(2);
  EXPECT_TRUE(n.ExistsPipeLink(ids.J2, ids.Tank));
  EXPECT_FALSE(n.ExistsPipeLink(ids.J2, ids.J3));
  EXPECT_TRUE(n.ExistsClosedPipeLink(ids.J3, ids.J2));
  EXPECT_FALSE(n.ExistsClosedPipeLink(ids.Tank, ids.J2));
  struct TJoin {
    int a, b;
    bool joined;
  };
  // Two nodes count as joined with at most one node between them, over open and closed pipes
  // alike. J3 reaches End through J4 alone, but Tank to J4 needs J2 and then J3 or J5.
  for (const TJoin& c : std::vector<TJoin>{{ids.J2, ids.J3, true},     // closed, direct
                                           {ids.Tank, ids.J3, true},   // through J2 and a closed pipe
                                           {ids.Tank, ids.J5, true},   // through J2
                                           {ids.Tank, ids.J4, false},  // two nodes between
                                           {ids.J2, ids.End, false},
                                           {ids.J3, ids.End, true}}) {
    EXPECT_EQ(n.ExistDirectOrIndirectIncludingClosedPipeLink(c.a, c.b), c.joined) << c.a << "-" << c.b;
  }
}

TEST_F(NetworkLinks, EndPressureOfAPipe) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  n.GetNode(ids.J3).Pressure_Bar_g = 2.5;
  // Pipe 2 runs J2 -> J3, so its end is J3. Once closed it gives 0.0 instead of a pressure.
  EXPECT_EQ(n.GetPipeEndNodePressure_bar_g(2), 2.5);
  n.RemoveNodeLinkAddClosedPipeLink(2);
  EXPECT_EQ(n.GetPipeEndNodePressure_bar_g(2), 0.0);
}

TEST_F(NetworkLinks, FlowDirectionCounts) {
  // A node with one pipe leaving and three entering, and one with two leaving.
  TNetworkBuilder b(n);
  const int hub = b.Joint(200, 200);
  const int src = b.Joint(0, 0);
  const int in1 = b.Joint(0, 200), in2 = b.Joint(0, 400), in3 = b.Joint(200, 0), out = b.Joint(400, 200);
  // The last argument is the fluid zone: in1 and in3 feed the hub from zone 2 and in2 from zone 1,
  // hence the 2 expected for zone 2 below.
  b.Pipe(in1, hub, 10, 0.1, 4.6e-5, 2);
  b.Pipe(in2, hub, 10, 0.1, 4.6e-5, 1);
  b.Pipe(in3, hub, 10, 0.1, 4.6e-5, 2);
  const int leaving = b.Pipe(hub, out);
  b.Pipe(src, in1);
  b.Pipe(src, in2);
  // One closed pipe leaves the hub and one enters it, so the open counts would be wrong if closed
  // links slipped in.
  b.ClosedPipe(hub, src);
  b.ClosedPipe(out, hub);
  EXPECT_EQ(n.GetNumberOfOutFlowPipes(hub), 1);
  EXPECT_EQ(n.GetNumberOfInFlowPipes(hub), 3);
  EXPECT_EQ(n.GetNumberOfOutFlowPipesClosed(hub), 1);
  EXPECT_EQ(n.GetNumberOfInFlowPipesClosed(hub), 1);
  EXPECT_EQ(n.GetNumberOfInFlowPipesWithFluidZone(hub, 2), 2);
  EXPECT_EQ(n.GetNumberOfOutFlowPipesWithFluidZone(hub, 2), 0);
  EXPECT_EQ(n.GetSingleOutFlowPipe(hub), leaving);
  // The single-pipe queries give 0 unless exactly one pipe qualifies: three enter the hub, two
  // leave src and none enters it.
  EXPECT_EQ(n.GetSingleInFlowPipe(hub), 0);
  EXPECT_EQ(n.GetSingleOutFlowPipe(src), 0);
  EXPECT_EQ(n.GetSingleInFlowPipe(out), leaving);
  EXPECT_EQ(n.GetSingleInFlowPipe(src), 0);
}

TEST_F(NetworkLinks, NodeZoneComesFromItsPipesInTableOrder) {
  TNetworkBuilder b(n);
  // The pipes below use zones up to 4, and each node's pipes differ in zone so that the result
  // tells which pipe was chosen.
  n.FluidZonesCount = 4;
  const int tank = b.Tank(0, 0);
  const int joint = b.Joint(200, 0);
  const int other = b.Joint(400, 0);
  const int lonely = b.Joint(600, 0);
  const int unset = b.Node(TNodeType::NotSet, 800, 0);
  b.Pipe(other, tank, 10, 0.1, 4.6e-5, 4);   // the first link at the tank, ending there
  b.Pipe(tank, joint, 10, 0.1, 4.6e-5, 2);   // enters the joint
  b.Pipe(joint, other, 10, 0.1, 4.6e-5, 3);  // leaves the joint
  b.Pipe(other, unset, 10, 0.1, 4.6e-5, 2);
  b.ClosedPipe(lonely, other, 10, 0.1, 4.6e-5, 4);
  // A tank takes the first open link that touches it, in either direction: zone 4 from the pipe
  // entering it, not zone 2 from the pipe leaving.
  EXPECT_EQ(n.GetNodeFluidZoneIndex(tank), 4);
  EXPECT_EQ(n.GetNodeFluidZoneIndex(joint), 3);   // a leaving pipe first
  EXPECT_EQ(n.GetNodeFluidZoneIndex(lonely), 1);  // only a closed pipe
  // A node of type NotSet gets zone 1 although the pipe entering it carries zone 2.
  EXPECT_EQ(n.GetNodeFluidZoneIndex(unset), 1);
  // Pipe 3 was the only one leaving the joint. With it closed, the entering pipe decides and the
  // zone falls from 3 to 2.
  n.RemoveNodeLinkAddClosedPipeLink(3);
  EXPECT_EQ(n.GetNodeFluidZoneIndex(joint), 2);  // else an entering pipe
}

TEST_F(NetworkLinks, MethodOfSolutionKinds) {
  for (TMethodOfSolution method :
       {TMethodOfSolution::CompressibleNodeAdjust, TMethodOfSolution::CompressibleFlowAdjust}) {
    n.ConfigOptions.MethodOfSolution = method;
    EXPECT_TRUE(n.IsMethodOfSolutionCompressibleEngine());
  }
  n.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  EXPECT_FALSE(n.IsMethodOfSolutionCompressibleEngine());
}

// Tests about valves on the tank loop. Which pipes are neighbours follows from shared nodes, so
// the layout of the loop decides most of the expected answers.
class NetworkControlValves : public NetworkLinks {
 protected:
  void SetUp() override { ids = BuildTankLoopNetwork(n); }

  // Calling this again for the same pipe overwrites its valve, so a test can switch the use flag
  // or type without clearing first.
  void PutValve(int pipe, TControlType type, bool inUse = true) {
    n.GetPipe(pipe).FlowControlCount = 1;
    n.GetPipe(pipe).FlowControlUseInCalc = inUse;
    n.GetPipe(pipe).FlowControl.ControlType = type;
  }

  TTankLoopIds ids;
};

TEST_F(NetworkControlValves, NeighboursOfAValveMayNotHaveOne) {
  PutValve(2, TControlType::FCV, false);        // in use or not
  EXPECT_FALSE(n.IsPipeOkToAddFlowControl(3));  // shares J3
  EXPECT_FALSE(n.IsPipeOkToAddFlowControl(1));  // shares J2
  EXPECT_TRUE(n.IsPipeOkToAddFlowControl(4));
  // The pipe's own valve does not count against it; only those of its neighbours do.
  EXPECT_TRUE(n.IsPipeOkToAddFlowControl(2));
  n.RemoveNodeLinkAddClosedPipeLink(3);
  EXPECT_TRUE(n.IsPipeOkToAddFlowControl(3));  // no open link
}

// The same rule for a pipe not linked yet (a pipe about to be drawn, or a
// moved pipe end): no open pipe at either of its nodes carries a valve, but
// the pipe it stands for.
TEST_F(NetworkControlValves, ALinkToBeMadeIsHeldToTheSameRule) {
  PutValve(2, TControlType::FCV, false);
  EXPECT_FALSE(n.IsLinkOkToAddFlowControl(ids.J3, ids.End));
  EXPECT_FALSE(n.IsLinkOkToAddFlowControl(ids.End, ids.J2));
  EXPECT_TRUE(n.IsLinkOkToAddFlowControl(ids.J4, ids.End));
  EXPECT_TRUE(n.IsLinkOkToAddFlowControl(ids.J2, ids.J3, 2));
  // For a pipe already linked, both queries must agree when the pipe's own id is passed as the one
  // to leave out. Valve-free pipes and pipe 2 with its valve are all covered.
  for (int pipe = 1; pipe <= 6; ++pipe) {
    int from = 0;
    int to = 0;
    n.GetFromAndToNodeIds(pipe, from, to);
    EXPECT_EQ(n.IsLinkOkToAddFlowControl(from, to, pipe), n.IsPipeOkToAddFlowControl(pipe)) << pipe;
  }
}

TEST_F(NetworkControlValves, ReopeningBesideAValve) {
  PutValve(2, TControlType::FCV);
  n.RemoveNodeLinkAddClosedPipeLink(3);
  n.RemoveNodeLinkAddClosedPipeLink(4);
  EXPECT_TRUE(n.IsPipeOkToOpen_AdjacentFlowControlCheck(0));
  EXPECT_TRUE(n.IsPipeOkToOpen_AdjacentFlowControlCheck(1));  // open
  // Pipe 3 shares J3 with the valve on pipe 2, but having no valve itself it may open.
  EXPECT_TRUE(n.IsPipeOkToOpen_AdjacentFlowControlCheck(3));  // closed, no valve
  PutValve(3, TControlType::PRV);
  PutValve(4, TControlType::PRV);
  EXPECT_FALSE(n.IsPipeOkToOpen_AdjacentFlowControlCheck(3));
  // Pipe 3 also has a valve and shares J4, but it is closed, and only open neighbours count.
  EXPECT_TRUE(n.IsPipeOkToOpen_AdjacentFlowControlCheck(4));  // J4-J5: no open valve there
}

TEST_F(NetworkControlValves, AnAutoSizedOrificeNeedsNeighboursWithoutSetFlows) {
  EXPECT_TRUE(n.IsPipeOkWithOrificeComponent(3));
  PutValve(2, TControlType::FCV, false);
  // Here the use flag matters, unlike in the rule for adding a valve, where one out of use still
  // blocks.
  EXPECT_TRUE(n.IsPipeOkWithOrificeComponent(3));  // a valve out of use
  PutValve(2, TControlType::FCV, true);
  EXPECT_FALSE(n.IsPipeOkWithOrificeComponent(3));
  EXPECT_TRUE(n.IsPipeOkWithOrificeComponent(2));  // its own valve does not count
  n.GetPipe(2).FlowControlCount = 0;

  // Pipe 4 meets pipe 3 at J4. A fixed-speed pump there is no obstacle; a fixed-flow pump is,
  // until it is taken out of the calculation.
  TPipe& pump = n.GetPipe(4);
  pump.PumpCount = 1;
  pump.Pump->PumpType = TPumpType::PumpFixedSpeed;
  EXPECT_TRUE(n.IsPipeOkWithOrificeComponent(3));
  pump.Pump->PumpType = TPumpType::PumpFixedFlow;
  EXPECT_FALSE(n.IsPipeOkWithOrificeComponent(3));
  pump.PumpUseInCalc = false;
  EXPECT_TRUE(n.IsPipeOkWithOrificeComponent(3));

  TPipe& orifice = n.GetPipe(6);
  orifice.ComponentPressureCount = 1;
  orifice.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  EXPECT_TRUE(n.IsPipeOkWithOrificeComponent(3));
  // An orifice on neighbouring pipe 6 blocks only once it is sized automatically as well. Pipe 1
  // stays acceptable below because it touches J2, not J4.
  orifice.ComponentPressure->Orifice.AutoSize = true;
  EXPECT_FALSE(n.IsPipeOkWithOrificeComponent(3));
  EXPECT_TRUE(n.IsPipeOkWithOrificeComponent(1));
}

TEST_F(NetworkControlValves, NodesOfPRVsAndBPVs) {
  PutValve(3, TControlType::PRV, false);  // the use flag is not looked at
  // A PRV belongs to the node where its pipe ends, J4, and a BPV to the node where its pipe
  // starts, J3. Changing the type below therefore moves the answer from one end to the other.
  EXPECT_TRUE(n.IsNodeAssociatedWithAnyPRV(ids.J4));
  EXPECT_FALSE(n.IsNodeAssociatedWithAnyPRV(ids.J3));
  EXPECT_FALSE(n.IsNodeAssociatedWithAnyBPV(ids.J3));
  n.GetPipe(3).FlowControl.ControlType = TControlType::BPV;
  EXPECT_TRUE(n.IsNodeAssociatedWithAnyBPV(ids.J3));
  EXPECT_FALSE(n.IsNodeAssociatedWithAnyBPV(ids.J4));
  EXPECT_FALSE(n.IsNodeAssociatedWithAnyPRV(ids.J4));
  n.GetPipe(3).FlowControlCount = 0;
  EXPECT_FALSE(n.IsNodeAssociatedWithAnyBPV(ids.J3));
}

TEST_F(NetworkControlValves, TemporaryPipesOfASolve) {
  PutValve(2, TControlType::PRV);
  PutValve(4, TControlType::BPV);
  PutValve(6, TControlType::FCV);
  // As a solve leaves them: pipe 2 replaced by joint 7 and pipe 7, pipe 4
  // by joint 8 and pipe 8, pipe 6 taken out.
  n.NodeLinksFlowControlCount = 3;
  n.NodeLinksFlowControl[1] = {ids.J2, ids.J3, 2, 7, 7, AddedNodeRolePRV};
  n.NodeLinksFlowControl[2] = {ids.J4, ids.J5, 4, 8, 8, AddedNodeRoleBPV};
  // Nothing was added for pipe 6, so its entry holds zeros. A query for id 0 must not match them,
  // or pipe 0 would seem to stand for pipe 6 and node 0 to be a control node.
  n.NodeLinksFlowControl[3] = {ids.J4, ids.End, 6, 0, 0, AddedNodeRoleFCV};
  EXPECT_EQ(n.GetOriginalPipeIdForThisControlPipe(7), 2);
  EXPECT_EQ(n.GetOriginalPipeIdForThisControlPipe(8), 4);
  // Pipe 2 is an original, not a temporary pipe, so the lookup gives 0 instead of returning the id
  // itself.
  EXPECT_EQ(n.GetOriginalPipeIdForThisControlPipe(2), 0);
  EXPECT_EQ(n.GetOriginalPipeIdForThisControlPipe(0), 0);
  EXPECT_TRUE(n.IsPipePRVNewControlPipe(7));
  EXPECT_FALSE(n.IsPipeBPVNewControlPipe(7));
  EXPECT_TRUE(n.IsPipeBPVNewControlPipe(8));
  EXPECT_FALSE(n.IsPipePRVNewControlPipe(8));
  EXPECT_TRUE(n.IsPipePRVOrBPVNewControlPipe(7));
  EXPECT_TRUE(n.IsPipePRVOrBPVNewControlPipe(8));
  EXPECT_FALSE(n.IsPipePRVOrBPVNewControlPipe(0));
  EXPECT_TRUE(n.IsNodeControlNode(7));
  EXPECT_TRUE(n.IsNodeControlNode(8));
  EXPECT_FALSE(n.IsNodeControlNode(0));
  EXPECT_FALSE(n.IsNodeControlNode(ids.J2));
  // The table entry is unchanged; the answer also depends on the valve of the original pipe, here
  // pipe 2, being in use.
  n.GetPipe(2).FlowControlUseInCalc = false;  // a valve out of use is no PRV here
  EXPECT_FALSE(n.IsPipePRVNewControlPipe(7));
}

}  // namespace
}  // namespace corvane
