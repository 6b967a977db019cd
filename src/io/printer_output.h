// Where a whole printout goes when the printer is not a raw device: a PDF
// file of its own, or the system's spooler. Both render the printout's raw
// bytes to PDF pages (page_renderer.h).
#pragma once

#include <string>
#include <string_view>

namespace io {

// A PDF in dir named by the date and time and a sequence number
// (vimo-20261224-101530-1.pdf), never one that exists; written whole under a
// temporary name first. False when it cannot be written.
bool WritePdfPrintout(const std::string& dir, std::string_view raw);

// The printout as a PDF handed to `lp` (run without a shell; "-d queue"
// where one is named). False when lp is missing or ends with a failure (no
// default printer, an unknown or stopped queue).
bool SpoolPrintout(const std::string& queue, std::string_view raw);

// Whether a PDF can be written in dir / lp can be run: the printer's
// readiness before a printout's first byte.
bool PdfDirectoryReady(const std::string& dir);
bool SpoolerReady();

}  // namespace io
