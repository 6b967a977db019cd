// Dots of a group's values side by side where values repeat or lie closer
// than a dot: the column of each dot, 0 at the group's centre, so that two
// dots of one column are at least a pitch apart in height and dots of
// neighbouring columns a pitch apart sideways. Each dot, from the lowest
// up (equal heights in their order), takes the free column nearest the
// centre, the left one first: the same values give the same picture.
#pragma once

#include <span>
#include <vector>

namespace renderer {

std::vector<int> SwarmColumns(std::span<const double> heights, double pitch);

}  // namespace renderer
