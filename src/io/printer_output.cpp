#include "io/printer_output.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "io/page_renderer.h"

extern char** environ;

namespace io {

namespace {

constexpr const char* Spooler = "lp";

// A temporary file in dir for the PDF; its path, or "" when none can be made.
std::string TemporaryPdf(const std::string& dir) {
  std::string pattern = dir + "/.vimo-printout-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return {};
  ::close(fd);
  return pattern;
}

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool PdfDirectoryReady(const std::string& dir) {
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(dir.c_str(), W_OK) == 0;
}

bool SpoolerReady() { return OnPath(Spooler); }

bool WritePdfPrintout(const std::string& dir, std::string_view raw) {
  const std::string temporary = TemporaryPdf(dir);
  if (temporary.empty()) return false;
  bool ok = RenderPdf(raw, SystemPaperSize(), temporary);
  if (ok) {
    // The first free sequence number: link() never replaces a file.
    const std::string stem = dir + "/vimo-" + Stamp() + "-";
    ok = false;
    for (int n = 1; n < 10000 && !ok; ++n) {
      if (::link(temporary.c_str(), (stem + std::to_string(n) + ".pdf").c_str()) == 0)
        ok = true;
      else if (errno != EEXIST)
        break;
    }
  }
  ::unlink(temporary.c_str());
  return ok;
}

bool SpoolPrintout(const std::string& queue, std::string_view raw) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string pdf = TemporaryPdf(tmp && *tmp ? tmp : "/tmp");
  if (pdf.empty()) return false;
  bool ok = false;
  if (RenderPdf(raw, SystemPaperSize(), pdf)) {
    std::vector<std::string> args{Spooler};
    if (!queue.empty()) args.insert(args.end(), {"-d", queue});
    args.insert(args.end(), {"--", pdf});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // lp says "request id is ..." on stdout: not on the program's screen.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, Spooler, &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ::unlink(pdf.c_str());
  return ok;
}

}  // namespace io
