// The printer output. By default the file "LPT1" of the current directory,
// written raw: a plain file (printouts are appended to it), a link to a
// printer device or a named pipe read by a spooler. Or, chosen at start-up,
// every printout as a PDF file of its own, or handed to the system's spooler
// as PDF. Nothing here ever waits long: a printer that cannot take the bytes
// is reported as a failed write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace io {

struct PrinterDestination {
  enum class Kind : std::uint8_t { Raw, Pdf, Spooler };
  Kind kind = Kind::Raw;
  std::string target = "LPT1";  // the device or file; the PDF directory; the queue ("" the default)
};

// The forms of --printer=DEST and VIMO_PRINTER, for the message that refuses another.
inline constexpr std::string_view PrinterDestinationForms = "pdf, pdf:DIR, lp, lp:QUEUE or raw:PATH";

// DEST in one of its forms; nothing for any other text.
std::optional<PrinterDestination> ParsePrinterDestination(std::string_view dest);

// Where the printouts go from now on (before BindPrinter).
void UsePrinterDestination(const PrinterDestination& destination);

// A printout begins (its readiness bytes come next): what an earlier try
// left is forgotten.
void BeginPrintout();
// Every byte of the printout written: a PDF file or the spooler takes it
// now. False when it could not (the printer is not ready); a raw device has
// had its bytes already.
bool FinishPrintout();

// Start-up: opens the raw device (LPT1) for appending, creating a plain file when there is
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
