#include "io/printer_destinations.h"

namespace io {

std::optional<PrinterDestination> ParsePrinterDestination(std::string_view dest) {
  using Kind = PrinterDestination::Kind;
  auto after = [&](std::string_view prefix) { return std::string(dest.substr(prefix.size())); };
  if (dest == "pdf") return PrinterDestination{Kind::Pdf, "."};
  if (dest.starts_with("pdf:") && dest.size() > 4) return PrinterDestination{Kind::Pdf, after("pdf:")};
  if (dest == "lp") return PrinterDestination{Kind::Spooler, ""};
  if (dest.starts_with("lp:") && dest.size() > 3) return PrinterDestination{Kind::Spooler, after("lp:")};
  if (dest.starts_with("raw:") && dest.size() > 4) return PrinterDestination{Kind::Raw, after("raw:")};
  return std::nullopt;
}

std::unique_ptr<Printer> MakePrinter(const PrinterDestination& destination) {
  switch (destination.kind) {
    case PrinterDestination::Kind::Raw: return MakeRawPrinter(destination.target);
    case PrinterDestination::Kind::Pdf: return MakePdfPrinter(destination.target);
    case PrinterDestination::Kind::Spooler: return MakeSpoolerPrinter(destination.target);
  }
  return MakeRawPrinter(destination.target);
}

}  // namespace io
