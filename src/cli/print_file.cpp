#include "cli/print_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "cli/messages.h"
#include "common/write_all.h"
#include "io/printer_output.h"

namespace cli {

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "vimo: %s\n", Escaped(message).c_str());
  return 1;
}

// The same file by device and inode: what is appended to it would be read
// again by the next conversion.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat x {}, y {};
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

bool AppendRaw(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, bytes);
  return ::close(fd) == 0 && ok;
}

}  // namespace

int PrintFile(const std::string& in, const io::PrinterDestination& destination) {
  using Kind = io::PrinterDestination::Kind;
  if (destination.kind == Kind::Raw && SameFile(in, destination.target))
    return Fail(in + ": is the destination itself (raw:" + destination.target + "); nothing written");
  std::ifstream file(in, std::ios::binary);
  if (!file) return Fail("cannot read " + in + ": " + std::strerror(errno));
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return Fail("cannot read " + in);
  if (bytes.empty()) return Fail(in + ": empty, nothing to print");
  bool ok = false;
  switch (destination.kind) {
    case Kind::Raw:
      ok = AppendRaw(destination.target, bytes);
      break;
    case Kind::Pdf:
      ok = io::PdfDirectoryReady(destination.target) && io::WritePdfPrintout(destination.target, bytes);
      break;
    case Kind::Spooler:
      ok = io::SpoolPrintout(destination.target, bytes);
      break;
  }
  if (!ok) return Fail("cannot print " + in + " to " + (destination.target.empty() ? "lp" : destination.target));
  return 0;
}

}  // namespace cli
