#include "io/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "common/write_all.h"
#include "io/printer_output.h"

namespace io {

namespace {

PrinterDestination Destination;
std::string Pending;  // the printout so far, for a PDF or the spooler

bool Raw() { return Destination.kind == PrinterDestination::Kind::Raw; }

int PrinterFd = -1;
bool LastWriteFailed = false;

// Non-blocking: a pipe without a reader fails at once (ENXIO) and a device
// that is switched off cannot hold the program up.
void OpenPrinter() {
  if (!Raw()) return;
  PrinterFd = ::open(Destination.target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  LastWriteFailed = false;
}

// Waits until the printer can take bytes; false when it cannot within the
// time left.
bool AwaitRoom(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{PrinterFd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready > 0) return (p.revents & POLLOUT) != 0;  // not an error or a hang-up
    if (ready == 0) return false;
    if (errno != EINTR) return false;
  }
}

}  // namespace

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

void UsePrinterDestination(const PrinterDestination& destination) {
  ClosePrinter();
  Destination = destination;
}

void BeginPrintout() { Pending.clear(); }

bool FinishPrintout() {
  switch (Destination.kind) {
    case PrinterDestination::Kind::Raw:
      return true;
    case PrinterDestination::Kind::Pdf:
      return WritePdfPrintout(Destination.target, Pending);
    case PrinterDestination::Kind::Spooler:
      return SpoolPrintout(Destination.target, Pending);
  }
  return false;
}

void BindPrinter() {
  ClosePrinter();
  OpenPrinter();
}

void ReopenPrinterIfFailed() {
  if (PrinterFd >= 0 && !LastWriteFailed) return;
  ClosePrinter();
  OpenPrinter();
}

bool PrinterWrite(std::string_view bytes) {
  if (!Raw()) {
    // A PDF or the spooler takes the whole printout at its end (FinishPrintout).
    const bool ready = Destination.kind == PrinterDestination::Kind::Pdf ? PdfDirectoryReady(Destination.target)
                                                                         : SpoolerReady();
    if (!ready) return false;
    Pending.append(bytes);
    return true;
  }
  if (PrinterFd < 0) return false;
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::milliseconds(PrinterTimeoutMs);
  std::size_t left = bytes.size();
  // The time limit counts from the last byte the printer took.
  const bool ok = WriteAll(PrinterFd, bytes, [&](std::size_t nowLeft) {
    if (nowLeft < left) {
      left = nowLeft;
      deadline = Clock::now() + std::chrono::milliseconds(PrinterTimeoutMs);
    }
    return AwaitRoom(deadline);
  });
  if (!ok) LastWriteFailed = true;
  return ok;
}

void ClosePrinter() {
  if (PrinterFd >= 0) ::close(PrinterFd);
  PrinterFd = -1;
  LastWriteFailed = false;
}

}  // namespace io
