/*
 * Groups node ids by union-find over an array of parents indexed by id, then judges a pipe by the
 * groups its two ends fall in. The pipe's own link is left out of the joining, so the groups show
 * what still connects its ends without it. The array is built afresh on each call and nothing is
 * kept between calls.
 */
#include "network/link_sections.h"

#include <algorithm>
#include <cstddef>

namespace corvane {
namespace {

// Guards the indexing of the parent array; id 0 passes here.
bool IsNodeIdOfSections(std::int32_t NodeId) { return NodeId >= 0 && NodeId <= kMaxNodeIds; }

// The representative of a node's section, halving the path on the way.
std::int32_t SectionRoot(std::vector<std::int32_t>& parent, std::int32_t node) {
  while (parent[static_cast<std::size_t>(node)] != node) {
    parent[static_cast<std::size_t>(node)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(node)])];
    node = parent[static_cast<std::size_t>(node)];
  }
  return node;
}

}  // namespace

std::vector<std::int32_t> SectionsOfLinks(const std::vector<TNodeLink>& Links, std::int32_t LeftOutPipeId) {
  std::vector<std::int32_t> parent(static_cast<std::size_t>(kMaxNodeIds) + 1);
  for (std::int32_t id = 0; id <= kMaxNodeIds; ++id) parent[static_cast<std::size_t>(id)] = id;
  for (const TNodeLink& link : Links) {
    if (LeftOutPipeId != 0 && link.PipeId == LeftOutPipeId) continue;
    if (!IsNodeIdOfSections(link.FromNodeId) || !IsNodeIdOfSections(link.ToNodeId)) continue;
    const std::int32_t a = SectionRoot(parent, link.FromNodeId);
    const std::int32_t b = SectionRoot(parent, link.ToNodeId);
    // Union by index: the least id of a section stays its representative.
    if (a != b) parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
  }
  // Flattens the chains, so that equal entries mean the same section. With links 5-3 and then 3-2,
  // entry 5 still holds 3 after the joining and becomes 2 here.
  for (std::int32_t id = 0; id <= kMaxNodeIds; ++id) parent[static_cast<std::size_t>(id)] = SectionRoot(parent, id);
  return parent;
}

bool IsPipeHeldBetweenReferences(const std::vector<TNodeLink>& Links, std::int32_t PipeId,
                                 const std::function<bool(std::int32_t)>& IsReference) {
  const auto own = std::find_if(Links.begin(), Links.end(), [&](const TNodeLink& l) { return l.PipeId == PipeId; });
  // Pipe id 0 must stop here: SectionsOfLinks would leave nothing out for it, and the link itself
  // would join its ends.
  if (own == Links.end() || PipeId == 0) return false;
  const std::int32_t from = own->FromNodeId;
  const std::int32_t to = own->ToNodeId;
  if (!IsNodeIdOfSections(from) || !IsNodeIdOfSections(to) || from <= 0 || to <= 0) return false;
  const std::vector<std::int32_t> section = SectionsOfLinks(Links, PipeId);
  const std::int32_t fromSection = section[static_cast<std::size_t>(from)];
  const std::int32_t toSection = section[static_cast<std::size_t>(to)];
  if (fromSection == toSection) return true;
  // Reaching one reference reaches them all: every reference's head is
  // fixed, so a path from one to another closes a (pseudo) loop.
  bool fromReferenced = false;
  bool toReferenced = false;
  for (std::int32_t id = 1; id <= kMaxNodeIds; ++id) {
    const std::int32_t s = section[static_cast<std::size_t>(id)];
    if (s != fromSection && s != toSection) continue;
    // Asked only for ids in one of the two sections, and no further once both have a reference.
    if (!IsReference(id)) continue;
    if (s == fromSection) fromReferenced = true;
    if (s == toSection) toReferenced = true;
    if (fromReferenced && toReferenced) return true;
  }
  return false;
}

}  // namespace corvane
