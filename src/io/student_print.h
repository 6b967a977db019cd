// The print step of Student's criterion: its three inputs, the printer's
// readiness and the report of the two groups and Td.
#pragma once

#include <string>
#include <string_view>

#include "state/state.h"
#include "stats/screens/student_dialog.h"

namespace io {

// Run inside the Student dialog's window after "Так" to its print question:
// the experiment, indicator and unit fields (the last two padded to 20 and 9
// characters in the header, where they stay), the readiness sequence until
// the printer takes it or the user gives up, then the report. The dialog
// closes its window afterwards.
void PrintStudentReport();

// Hands PrintStudentReport to Student's dialog as its print step.
void ConnectStudentPrinting();

// The printer set-up sent before the report: right margin at column 80, a
// carriage return and a line end, line spacing of 15/72 inch (ESC/P).
inline constexpr std::string_view StudentReadiness = "\x1B\x51\x50\x0D\x0D\x0A\x1B\x41\x0F";

// The report's bytes: the two groups and Td, under the header's indicator and unit.
std::string StudentPrintout(const stats::StudentDataRec& data, const state::ExperimentHeaderRec& header);

}  // namespace io
