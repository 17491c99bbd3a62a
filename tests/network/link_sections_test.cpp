// Whether a pipe is held between pressure references, on the links handed
// in: nodes 1 and 5 are the references.

#include "network/link_sections.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace corvane {
namespace {

// One set of links with the pipe asked about and the answer expected. The cases fit one rule: with
// the pipe taken out, its two ends are still joined to each other, or each still reaches a
// reference. Pipe 2 of 1-2-3-5 is held, since node 2 reaches 1 and node 3 reaches 5; on a loop the
// ends stay joined, so no reference is needed.
struct THeldCase {
  const char* Name;
  std::vector<TNodeLink> Links;
  std::int32_t PipeId;
  bool Held;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const THeldCase& c, std::ostream* os) { *os << c.Name; }

class PipeHeldBetweenReferences : public ::testing::TestWithParam<THeldCase> {};

TEST_P(PipeHeldBetweenReferences, OnTheLinksHandedIn) {
  const THeldCase& c = GetParam();
  // Judged by id alone, so a case has a reference only where its links include node 1 or 5.
  const auto isReference = [](std::int32_t id) { return id == 1 || id == 5; };
  EXPECT_EQ(IsPipeHeldBetweenReferences(c.Links, c.PipeId, isReference), c.Held);
}

// {from, to, pipe}
INSTANTIATE_TEST_SUITE_P(
    Cases, PipeHeldBetweenReferences,
    ::testing::Values(THeldCase{"OnAPathBetweenReferences", {{1, 2, 1}, {2, 3, 2}, {3, 5, 3}}, 2, true},
                      THeldCase{"ABranchToADeadEnd", {{1, 2, 1}, {2, 5, 2}, {2, 3, 3}}, 3, false},
                      THeldCase{"TheBranchesWay", {{1, 2, 1}, {2, 5, 2}, {2, 3, 3}, {3, 4, 4}}, 4, false},
                      THeldCase{"BehindAPipeLeftOut", {{1, 2, 1}, {3, 5, 3}}, 1, false},
                      THeldCase{"OnALoopWithAReference", {{1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 2, 4}}, 3, true},
                      THeldCase{"OnALoopWithoutAReference", {{2, 3, 2}, {3, 4, 3}, {4, 2, 4}}, 3, true},
                      THeldCase{"JoiningTwoSectionsWithoutAReference", {{2, 3, 2}, {3, 4, 3}, {6, 7, 6}}, 3, false},
                      THeldCase{"JoiningAReferenceToAPartWithout", {{1, 2, 1}, {2, 3, 2}}, 2, false},
                      THeldCase{"BetweenTwoReferencesDirectly", {{1, 5, 1}}, 1, true},
                      THeldCase{"FromAReferenceBackToItself", {{1, 1, 1}}, 1, true},
                      THeldCase{"NotAmongTheLinks", {{1, 2, 1}, {2, 5, 2}}, 3, false}),
    [](const ::testing::TestParamInfo<THeldCase>& info) { return std::string(info.param.Name); });

// The sections of the links: each node the least id it is joined to.
TEST(LinkSections, MapEachNodeToTheLeastIdOfItsSection) {
  const std::vector<TNodeLink> links = {{4, 2, 1}, {2, 7, 2}, {5, 6, 3}, {6, 9, 4}};
  const std::vector<std::int32_t> all = SectionsOfLinks(links);
  EXPECT_EQ(all[7], 2);
  EXPECT_EQ(all[4], 2);
  EXPECT_EQ(all[9], 5);
  // Node 3 is in no link, yet has an entry: its own id.
  EXPECT_EQ(all[3], 3);
  const std::vector<std::int32_t> withoutPipe4 = SectionsOfLinks(links, 4);
  // Pipe 4 was node 9's only link, so without it 9 stands alone.
  EXPECT_EQ(withoutPipe4[9], 9);
  EXPECT_EQ(withoutPipe4[6], 5);
}

}  // namespace
}  // namespace corvane
