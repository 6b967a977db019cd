// Two data files compared: each group's N, M and m as the results screen
// shows them, Td by Student's dialog's rule, the degrees of freedom, the
// two-sided p-value under Student's t distribution, and the significance at
// the three levels the biometric tables give.
#pragma once

#include <string>

#include "cli/batch.h"

namespace cli {

// The two-sided p-value of t with df degrees of freedom (Boost.Math).
double TwoSidedP(double t, int df);

// Exit code 0, or 1 with a message naming the file and the reason.
int RunCompare(const std::string& a, const std::string& b, Range range, Format format);

}  // namespace cli
