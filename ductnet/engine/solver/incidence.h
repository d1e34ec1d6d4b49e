#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

namespace engine {

// The numbers of a link's two nodes.
using LinkEnds = std::array<std::uint32_t, 2>;

inline std::uint32_t otherEnd(const LinkEnds& ends, std::uint32_t node) { return ends[0] == node ? ends[1] : ends[0]; }

// For each node, the numbers of the links that touch it, ascending. A link from a node to itself is listed twice.
class Incidence {
 public:
  Incidence() = default;

  Incidence(std::size_t nodeCount, std::span<const LinkEnds> links)
      : Incidence(nodeCount, links, [](std::uint32_t link, std::uint32_t) { return link; }) {}

  // The same lists with entry(link, node) in place of each link's number.
  template <class Entry>
  Incidence(std::size_t nodeCount, std::span<const LinkEnds> links, const Entry& entry)
      : starts_(nodeCount + 1), links_(2 * links.size()) {
    for (const LinkEnds& ends : links) {
      for (const std::uint32_t node : ends) ++starts_[node];
    }
    // Each start begins at its list's end and walks back as the list fills.
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    for (std::size_t link = links.size(); link-- > 0;) {
      for (const std::uint32_t node : links[link]) {
        links_[--starts_[node]] = entry(static_cast<std::uint32_t>(link), node);
      }
    }
  }

  // Hints that the node's list is read soon, in two steps some nodes apart: where the list starts, then the list.
  void prefetchStart(std::size_t node) const { __builtin_prefetch(&starts_[node]); }
  void prefetchList(std::size_t node) const { __builtin_prefetch(links_.data() + starts_[node]); }

  std::span<const std::uint32_t> operator[](std::size_t node) const {
    return {links_.data() + starts_[node], links_.data() + starts_[node + 1]};
  }

 private:
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint32_t> links_;
};

}  // namespace engine
