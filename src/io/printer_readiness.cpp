#include "io/printer_readiness.h"

#include "io/lines.h"
#include "io/not_ready.h"
#include "io/printer.h"

namespace io {

bool SendReadiness(std::string_view readiness) {
  for (;;) {
    if (BeginPrintout() && PrinterWrite(readiness)) return true;
    if (!AskRetry()) return false;
  }
}

bool SendReport(std::string_view readiness, std::string_view report) {
  while (!PrinterWrite(report) || !FinishPrintout()) {
    if (!AskRetry() || !SendReadiness(readiness)) return false;
  }
  return true;
}

bool AwaitPrinter(std::string_view question) {
  if (!AskInBox(question)) return false;
  return SendReadiness(LineEnd);
}

}  // namespace io
