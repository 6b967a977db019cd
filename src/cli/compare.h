// Two data files compared: each group's N, M and m, Td = |M1 - M2| /
// sqrt(m1^2 + m2^2), and its two-sided p-value under Student's t
// distribution with the textbook's degrees of freedom (n1 + n2 - 2) and
// with Welch's, with the significance at the three levels the biometric
// tables give.
#pragma once

#include <string>

#include "cli/batch.h"

namespace cli {

// Exit code 0, or 1 with a message naming the file and the reason.
int RunCompare(const std::string& a, const std::string& b, Range range, Format format);

}  // namespace cli
