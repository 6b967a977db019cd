// Runs the real program in a pseudo-terminal (xterm-256color, 80x25, UTF-8)
// and measures what a user's terminal sees of it: start-up time, the bytes
// of its first screens, a burst of keys, processor time while it waits, and
// peak memory. Prints one line per figure with its target. (The bytes of
// each key are terminal_bytes's.)
//
// Usage: pty_bench PATH_TO_VIMO
// With PTY_BENCH_DUMP=FILE set, everything the program wrote goes to FILE.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "pty_child.h"
#include "xterm_keys.h"

namespace {

using namespace bench;

using xterm::Esc;
using xterm::F1;
using xterm::F4;
using xterm::Left;
using xterm::Right;
constexpr const char* HelpHeading = "ПРИЗНАЧЕННЯ";  // the first line of the help screen

constexpr int QuietMs = 60;  // no output for this long: the frame is complete

Child Start(const char* program) { return bench::Start(program, {}, FreshDirectory()); }

// Sends one key and returns the bytes of the frame it caused.
std::size_t KeyBytes(const Child& c, const std::string& key) { return SendAll(c, key, QuietMs, {}).bytes.size(); }

// Processor time used over 3 s of waiting, and the bytes written meanwhile.
double IdleCpuMs(const Child& c, std::size_t& written) {
  double before = CpuMs(c.pid);
  Output out = Read(c, 3000);
  written = out.bytes.size();
  return CpuMs(c.pid) - before;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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
  Output out = SendAll(c, burst + F1, QuietMs, HelpHeading);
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
  MeasureSession(argv[1]);
  MeasureStartUp(argv[1]);
  SaveDump();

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
  RemoveDirectories();
  return allMet ? 0 : 1;
}
