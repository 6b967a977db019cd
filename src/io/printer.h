// The printer output: the file "LPT1" of the current directory, written raw.
// It may be a plain file (printouts are appended to it), a link to a printer
// device or a named pipe read by a spooler. Nothing here ever waits long:
// a printer that cannot take the bytes is reported as a failed write.
#pragma once

#include <string_view>

namespace io {

// Start-up: opens LPT1 for appending, creating a plain file when there is
// none, without waiting for a printer. The outcome is not checked; a printer
// that could not be opened is simply not open, and the next printout finds
// out.
void BindPrinter();

// Before a printout's first byte: opens LPT1 again when it is not open or
// its last write failed, so that a printer switched on in between prints.
void ReopenPrinterIfFailed();

// Sends the bytes unchanged, all at once. False when the printer cannot
// take them all: not open, an error, or no progress for PrinterTimeoutMs.
// The bytes up to the failure may have reached the printer.
bool PrinterWrite(std::string_view bytes);

// How long a write may wait for a printer that takes nothing.
inline constexpr int PrinterTimeoutMs = 2000;

// Closes the printer output.
void ClosePrinter();

}  // namespace io
