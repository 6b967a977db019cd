// Student's criterion for the difference of two group means.
#pragma once

namespace stats {

// |M1 - M2| / sqrt(m1^2 + m2^2); infinite when both errors are 0 and the
// means differ, NaN when they do not.
double StudentTd(double mean1, double mean2, double error1, double error2);

// Td as Student's dialog computes it: StudentTd, but 0 when either error is
// 0 (an error of 0 is one not entered in the dialog).
double ComputeTd(double mean1, double mean2, double error1, double error2);

}  // namespace stats
