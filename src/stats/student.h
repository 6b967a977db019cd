// Student's criterion for the difference of two group means.
#pragma once

namespace stats {

// Td = |M1 - M2| / sqrt(m1^2 + m2^2), 0 when either error is 0 (an error of
// 0 is one not entered in Student's dialog).
double ComputeTd(double mean1, double mean2, double error1, double error2);

}  // namespace stats
