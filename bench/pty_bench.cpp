// Runs the real program in a pseudo-terminal (xterm-256color, 80x25, UTF-8)
// and measures what a user's terminal sees of it: start-up time, the bytes
// of each frame and of each key, a burst of keys, processor time while it
// waits, and peak memory. Prints one line per figure with its target.
//
// Usage: pty_bench PATH_TO_VIMO
// With PTY_BENCH_DUMP=FILE set, everything the program wrote goes to FILE.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Right = "\x1b[C";
constexpr const char* Left = "\x1b[D";
constexpr const char* Down = "\x1b[B";
constexpr const char* Up = "\x1b[A";
constexpr const char* F1 = "\x1bOP";
constexpr const char* F4 = "\x1bOS";
constexpr const char* Esc = "\x1b";
constexpr const char* HelpHeading = "ПРИЗНАЧЕННЯ";  // the first line of the help screen

constexpr int QuietMs = 60;  // no output for this long: the frame is complete

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Child {
  pid_t pid = -1;
  int fd = -1;
  Clock::time_point started;
};

std::string dumpPath;
std::string dumped;

// Each start works in a directory of its own: its printer file and its
// recovery files never meet another start's.
std::vector<std::string> directories;  // removed at the end

std::string FreshDirectory() {
  std::string pattern = "/tmp/vimo-bench-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  directories.push_back(pattern);
  return pattern;
}

Child Start(const char* program) {
  winsize size = {25, 80, 0, 0};
  const std::string dir = FreshDirectory();
  Child c;
  c.started = Clock::now();
  c.pid = forkpty(&c.fd, nullptr, nullptr, &size);
  if (c.pid < 0) {
    std::perror("forkpty");
    std::exit(2);
  }
  if (c.pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  fcntl(c.fd, F_SETFL, fcntl(c.fd, F_GETFL) | O_NONBLOCK);
  return c;
}

struct Output {
  std::string bytes;
  Clock::time_point last;  // when the last byte came
};

// Appends what is there to read; false when the program has gone.
bool ReadAvailable(int fd, Output& out) {
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      out.bytes.append(buf, static_cast<std::size_t>(n));
      out.last = Clock::now();
      if (!dumpPath.empty()) dumped.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    return n < 0 && (errno == EAGAIN || errno == EINTR);
  }
}

// Everything the program writes until it has been quiet for quietMs, or
// until the output contains `until` (when given).
Output Read(const Child& c, int quietMs = QuietMs, const std::string& until = {}) {
  Output out;
  out.last = Clock::now();
  const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    if (!until.empty() && out.bytes.find(until) != std::string::npos) return out;
    if (Clock::now() > limit) return out;
    pollfd p = {c.fd, POLLIN, 0};
    if (poll(&p, 1, quietMs) == 0 && until.empty()) return out;
    if (!ReadAvailable(c.fd, out)) return out;
  }
}

// Writes the keys while reading what comes back, so that neither side blocks.
Output SendAll(const Child& c, const std::string& keys, const std::string& until) {
  Output out;
  std::size_t sent = 0;
  while (sent < keys.size()) {
    pollfd p = {c.fd, POLLIN | POLLOUT, 0};
    poll(&p, 1, 1000);
    if ((p.revents & (POLLIN | POLLHUP)) && !ReadAvailable(c.fd, out)) return out;  // it has gone
    if (p.revents & POLLOUT) {
      ssize_t n = write(c.fd, keys.data() + sent, keys.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
    }
  }
  Output rest = Read(c, QuietMs, until);
  out.bytes += rest.bytes;
  if (!rest.bytes.empty()) out.last = rest.last;
  return out;
}

// Sends one key and returns the bytes of the frame it caused.
std::size_t KeyBytes(const Child& c, const std::string& key) {
  return SendAll(c, key, {}).bytes.size();
}

// Processor time the process has used so far, in milliseconds.
double CpuMs(pid_t pid) {
  clockid_t clock;
  timespec t = {};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Processor time used over 3 s of waiting, and the bytes written meanwhile.
double IdleCpuMs(const Child& c, std::size_t& written) {
  double before = CpuMs(c.pid);
  Output out = Read(c, 3000);
  written = out.bytes.size();
  return CpuMs(c.pid) - before;
}

long PeakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

long Stop(Child& c) {
  kill(c.pid, SIGTERM);
  int status = 0;
  rusage usage = {};
  wait4(c.pid, &status, 0, &usage);
  close(c.fd);
  return usage.ru_maxrss;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double Mean(const std::vector<double>& v) {
  return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}
double Most(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

constexpr double NoTarget = -1;

struct Figure {
  std::string name;
  double value;
  std::string unit;
  double limit;  // the value must stay below or at it; NoTarget: only shown
};
std::vector<Figure> figures;

void Record(std::string name, double value, std::string unit, double limit) {
  figures.push_back({std::move(name), value, std::move(unit), limit});
}

// Fresh starts: fork to the end of the first frame (the title screen).
void MeasureStartUp(const char* program) {
  std::vector<double> times;
  for (int run = 0; run < 15; ++run) {
    Child c = Start(program);
    Output title = Read(c, 200);
    times.push_back(Ms(title.last - c.started));
    Stop(c);
  }
  Record("start-up to the title frame (median of 15)", Median(times), "ms", 30);
  Record("start-up to the title frame (slowest of 15)", Most(times), "ms", NoTarget);
}

void MeasureSession(const char* program) {
  Child c = Start(program);
  Record("bytes of the title screen", static_cast<double>(Read(c, 200).bytes.size()), "B", 12 * 1024);
  Record("bytes of the data-entry screen (first key)", static_cast<double>(KeyBytes(c, " ")), "B", 12 * 1024);

  std::size_t written = 0;
  Record("CPU over 3 s idle at the grid", IdleCpuMs(c, written), "ms", 10);
  Record("bytes written while idle at the grid", static_cast<double>(written), "B", NoTarget);

  // Down into rows not visited before also brightens the cells that Count
  // now takes in; the keys measured after it only move the highlight.
  double firstVisit = 0;
  for (const char* key : {Down, Down, Down, Up, Up, Up})
    firstVisit = std::max(firstVisit, static_cast<double>(KeyBytes(c, key)));
  Record("bytes of Down into a row not visited before", firstVisit, "B", NoTarget);

  // The highlight one cell on, without scrolling: along the first rows and back.
  std::vector<double> nav;
  for (const char* key : {Right, Right, Right, Right, Down, Down, Left, Left, Left, Left, Up, Up})
    nav.push_back(static_cast<double>(KeyBytes(c, key)));
  Record("bytes per navigation key (mean of 12)", Mean(nav), "B", 120);
  Record("bytes per navigation key (most)", Most(nav), "B", 120);

  // A scroll by one row: Down on the last row of the page.
  for (int i = 0; i < 8; ++i) KeyBytes(c, Down);
  const auto scroll = static_cast<double>(KeyBytes(c, Down));
  Record("bytes of a scroll by one row (Down on row 9)", scroll, "B", NoTarget);
  KeyBytes(c, "&");  // back to the first position

  // Seven digits into each of two cells: the value grows by a digit each time.
  std::vector<double> digits;
  for (const char* number : {"1234567", "9876543"}) {
    for (const char* d = number; *d; ++d)
      digits.push_back(static_cast<double>(KeyBytes(c, std::string(1, *d))));
    KeyBytes(c, Right);
  }
  Record("bytes per typed digit (mean of 14)", Mean(digits), "B", 60);
  Record("bytes per typed digit (most)", Most(digits), "B", 60);

  // Waiting in a dialog: the range dialog's input field, then the exit dialog's menu.
  KeyBytes(c, F4);
  Record("CPU over 3 s idle in the range dialog", IdleCpuMs(c, written), "ms", 10);
  KeyBytes(c, Esc);
  KeyBytes(c, Esc);
  Record("CPU over 3 s idle in the exit dialog", IdleCpuMs(c, written), "ms", 10);
  KeyBytes(c, Esc);

  // 5000 arrow keys at once, sweeping right to the end and left back, then F1:
  // the help screen shows only once every key before it has been handled.
  std::string burst;
  for (int i = 0; i < 5000; ++i) burst += (i / 498) % 2 == 0 ? Right : Left;
  const Clock::time_point sent = Clock::now();
  Output out = SendAll(c, burst + F1, HelpHeading);
  const bool helpShown = out.bytes.find(HelpHeading) != std::string::npos;
  Record("5000 keys at once, handled and drawn", helpShown ? Ms(out.last - sent) : 1e9, "ms", 1500);
  Record("bytes written for the 5000 keys", static_cast<double>(out.bytes.size()), "B", NoTarget);
  KeyBytes(c, " ");

  Record("CPU of the whole session so far", CpuMs(c.pid), "ms", NoTarget);
  Record("peak resident memory (VmHWM)", static_cast<double>(PeakKilobytes(c.pid)) / 1024, "MB", 10);
  Record("peak resident memory (ru_maxrss)", static_cast<double>(Stop(c)) / 1024, "MB", 10);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH_TO_VIMO\n", argv[0]);
    return 2;
  }
  if (const char* d = std::getenv("PTY_BENCH_DUMP")) dumpPath = d;
  MeasureSession(argv[1]);
  MeasureStartUp(argv[1]);
  if (!dumpPath.empty()) std::ofstream(dumpPath, std::ios::binary) << dumped;

  bool allMet = true;
  std::printf("%-48s %12s   %s\n", "terminal figure", "measured", "target");
  for (const Figure& f : figures) {
    const bool target = f.limit != NoTarget;
    const bool met = !target || f.value <= f.limit;
    allMet = allMet && met;
    char limit[32] = "";
    if (target)
      std::snprintf(limit, sizeof limit, "<= %g %s%s", f.limit, f.unit.c_str(), met ? "" : "  MISSED");
    std::printf("%-48s %9.2f %-2s   %s\n", f.name.c_str(), f.value, f.unit.c_str(), limit);
  }
  for (const std::string& dir : directories) std::filesystem::remove_all(dir);
  return allMet ? 0 : 1;
}
