// The program's printer: the destination chosen at start-up
// (printer_destinations.h), which every printout goes to. Start-up opens and
// creates nothing; the printer is opened when a printout begins.
#pragma once

#include <string_view>

#include "io/printer_destinations.h"

namespace io {

// Where the printouts go from now on.
void UsePrinterDestination(const PrinterDestination& destination);

// Start-up: the printer of the destination, nothing opened yet.
void BindPrinter();

// A printout begins (its readiness bytes come next): true when the printer
// can take it; what an earlier try left is forgotten.
bool BeginPrintout();

// The printout's next bytes, unchanged, all at once; false when the printer
// cannot take them all.
bool PrinterWrite(std::string_view bytes);

// Every byte of the printout written: a PDF file or the spooler takes it
// now. False when it could not (the printer is not ready).
bool FinishPrintout();

// Lets go of the printer.
void ClosePrinter();

}  // namespace io
