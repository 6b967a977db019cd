#include "io/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "common/write_all.h"

namespace io {

namespace {

constexpr const char* PrinterPath = "LPT1";

int PrinterFd = -1;
bool LastWriteFailed = false;

// Non-blocking: a pipe without a reader fails at once (ENXIO) and a device
// that is switched off cannot hold the program up.
void OpenPrinter() {
  PrinterFd = ::open(PrinterPath, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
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
