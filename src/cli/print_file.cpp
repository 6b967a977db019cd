#include "cli/print_file.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "io/file_reader.h"
#include "io/page_renderer.h"
#include "io/printer_destinations.h"

namespace cli {

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "vimo: %s\n", message.c_str());
  return 1;
}

}  // namespace

int PrintFile(const std::string& in, const io::PrinterDestination& destination) {
  std::string reason, bytes;
  const int fd = io::OpenStream(in, reason);
  if (fd < 0) return Fail("cannot read " + in + ": " + reason);
  const bool read = io::ReadPrinterFile(fd, bytes, reason);
  ::close(fd);
  if (!read) return Fail("cannot read " + in + ": " + reason);
  // The same printer as the program's, ready or not at once.
  const std::unique_ptr<io::Printer> printer = io::MakePrinter(destination);
  if (!printer->Ready() || !printer->Take(bytes) || !printer->Finish())
    return Fail("cannot print " + in + " to " + (destination.target.empty() ? "lp" : destination.target) + ": " +
                printer->failure());
  return 0;
}

}  // namespace cli
