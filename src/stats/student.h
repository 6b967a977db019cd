// Student's criterion for the difference of two group means.
#pragma once

#include "common/pstring.h"
#include "common/real6.h"

namespace stats {

struct StudentDataRec {
  Real6 Td, Mean1, Mean2, Error1, Error2;
  PString<70> TdExperiment, Group1Name, Group2Name;
};
extern StudentDataRec StudentData;

// Start values: numbers 0, texts 70 blanks.
void InitStudentData();

// Td = |M1 - M2| / sqrt(m1^2 + m2^2), 0 when either error is 0.
double ComputeTd(double mean1, double mean2, double error1, double error2);

// The dialog: six inputs, Td shown, the key after it stored in MainKey, the
// print question. On "Так" it runs StudentPrintStep inside its window, when
// one is set, and then closes the window.
void StudentCriterion();

// The print step of the dialog (its inputs, the printer check and the
// report). A hook, because printing lies in io, a layer above this one:
// io::ConnectStudentPrinting sets it. Empty, "Так" acts as "Нi".
extern void (*StudentPrintStep)();

}  // namespace stats
