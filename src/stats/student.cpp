#include "stats/student.h"

#include <cmath>

namespace stats {

double StudentTd(double mean1, double mean2, double error1, double error2) {
  const long double q2 = static_cast<long double>(error2) * error2;
  const long double q1 = static_cast<long double>(error1) * error1;
  const long double s = std::sqrt(q1 + q2);
  const long double d = std::fabs(static_cast<long double>(mean1) - mean2);
  return static_cast<double>(d / s);
}

double ComputeTd(double mean1, double mean2, double error1, double error2) {
  if (error1 == 0 || error2 == 0) return 0;
  return StudentTd(mean1, mean2, error1, error2);
}

}  // namespace stats
