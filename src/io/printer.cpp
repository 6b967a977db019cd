#include "io/printer.h"

#include <memory>

namespace io {

namespace {

PrinterDestination Destination;
std::unique_ptr<Printer> Held;

Printer& Current() {
  if (!Held) Held = MakePrinter(Destination);
  return *Held;
}

}  // namespace

void UsePrinterDestination(const PrinterDestination& destination) {
  ClosePrinter();
  Destination = destination;
}

void BindPrinter() { Held = MakePrinter(Destination); }

bool BeginPrintout() { return Current().Ready(); }

bool PrinterWrite(std::string_view bytes) { return Current().Take(bytes); }

bool FinishPrintout() { return Current().Finish(); }

void ClosePrinter() { Held.reset(); }

}  // namespace io
