// The two printed reports (the results table and the entered values) and
// the printer handling they share with Student's printout.
#pragma once

#include <string>
#include <string_view>

namespace io {

// F5: the range dialog with the calculation, the results screen (any key but
// Esc prints), the experiment name, then the results printout.
void PrintResults();

// F7: the range of positions and the experiment name, then the values five
// to a line. Esc in any of its fields ends it without printing.
void PrintData();

// Asks the question (it begins with the bell); on "Так" sends a line end,
// asking "НЕ ГОТОВО ! Повторити ?" until the printer takes it or the user
// answers "Нi". True when printing may begin.
bool AwaitPrinter(std::string_view question);

// Sends the readiness bytes, opening the printer again first when needed,
// and asks "НЕ ГОТОВО ! Повторити ?" after every failure. False when the
// user gives up.
bool SendReadiness(std::string_view readiness);

// Once the readiness bytes went through: sends the report. When the printer
// fails on the way the question comes, and "Так" sends the readiness bytes
// and the whole report again. False when the user gives up.
bool SendReport(std::string_view readiness, std::string_view report);

// The bytes of the printouts for the current state, without the readiness
// line end that precedes them.
std::string ResultsPrintout();
std::string DataPrintout(int from, int to);

}  // namespace io
