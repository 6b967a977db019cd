#include "renderer/swarm.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>

namespace renderer {

std::vector<int> SwarmColumns(std::span<const double> heights, double pitch) {
  std::vector<std::size_t> order(heights.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return heights[a] < heights[b]; });
  std::vector<int> columns(heights.size(), 0);
  std::map<int, double> top;  // the height of the highest dot of each column so far
  for (std::size_t i : order) {
    // 0, -1, 1, -2, 2, ...: the first free one.
    for (int step = 0;; ++step) {
      const int column = step % 2 ? -(step + 1) / 2 : step / 2;
      const auto it = top.find(column);
      if (it != top.end() && heights[i] - it->second < pitch) continue;
      top[column] = heights[i];
      columns[i] = column;
      break;
    }
  }
  return columns;
}

}  // namespace renderer
