// What a terminal is sent for each key, beside two yardsticks: the byte
// bound of the same screen change and a plain curses program (curses_peer)
// drawing the same screens. The screens come from the program itself, run
// headless on the same keys; then the program and the peer each run in a
// pseudo-terminal (xterm-256color, 80x25) and take the keys one by one.
// Prints a table of bytes per key and ratios, with the targets; exits with
// 1 when one is missed.
//
// Usage: terminal_bytes PATH_TO_VIMO PATH_TO_CURSES_PEER
#include <cctype>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "byte_bound.h"
#include "key_steps.h"
#include "pty_child.h"
#include "screen_trace.h"

namespace {

using namespace bench;

// The screen, or where its cursor is seen, changed.
bool Changed(const Frame& a, const Frame& b) {
  for (int r = 0; r < console::ScreenRows; ++r)
    for (int c = 0; c < console::ScreenCols; ++c)
      if (!(a.cells[r][c] == b.cells[r][c])) return true;
  if (a.cursor.visible != b.cursor.visible) return true;
  return b.cursor.visible && (a.cursor.x != b.cursor.x || a.cursor.y != b.cursor.y);
}

// The grid scrolled: more rows changed than a highlight moving between two cells changes.
bool Scrolled(const Frame& a, const Frame& b) {
  int rows = 0;
  for (int r = 0; r < console::ScreenRows; ++r)
    for (int c = 0; c < console::ScreenCols; ++c)
      if (!(a.cells[r][c] == b.cells[r][c])) {
        ++rows;
        break;
      }
  return rows > 2;
}

// What curses writes of its own accord, in the program's output on
// xterm-256color: the reset after each update (orig_pair, then sgr0), and a
// foreground and a background as two codes where one would do (2 bytes).
std::size_t CursesHabitBytes(const std::string& out) {
  constexpr std::string_view Reset = "\x1b[39;49m\x1b(B\x1b[m";
  std::size_t bytes = 0;
  for (std::size_t at = out.find(Reset); at != std::string::npos; at = out.find(Reset, at + Reset.size()))
    bytes += Reset.size();
  // CSI digits m right after CSI digits m.
  auto sgrEnd = [&](std::size_t at) -> std::size_t {
    if (out.compare(at, 2, "\x1b[") != 0) return std::string::npos;
    std::size_t i = at + 2;
    while (i < out.size() && std::isdigit(static_cast<unsigned char>(out[i]))) ++i;
    return i > at + 2 && i < out.size() && out[i] == 'm' ? i + 1 : std::string::npos;
  };
  for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    const std::size_t first = sgrEnd(at);
    if (first != std::string::npos && sgrEnd(first) != std::string::npos) bytes += 2;
  }
  return bytes;
}

// A program in a directory of its own with the full grid's file, after its first screen.
Child StartWithFile(const std::string& program, const std::vector<std::string>& args) {
  const std::string dir = FreshDirectory();
  std::ofstream(dir + "/" + FullGridFile, std::ios::binary) << FullGridFileBytes();
  Child c = Start(program, args, dir);
  KeyOutput(c, "", true);
  return c;
}

struct Sums {
  double vimo = 0, peer = 0, bound = 0, habits = 0;
  int keys = 0;
  void Add(double v, double p, double b, double h) {
    vimo += v;
    peer += p;
    bound += b;
    habits += h;
    ++keys;
  }
};

bool PrintRow(const std::string& name, const Sums& s, double mostOfBound) {
  if (s.keys == 0) return true;
  const double vimo = s.vimo / s.keys, peer = s.peer / s.keys, bound = s.bound / s.keys;
  const bool belowPeer = s.vimo <= s.peer, nearBound = mostOfBound == 0 || s.vimo <= mostOfBound * s.bound;
  char target[64] = "<= peer";
  if (mostOfBound != 0) std::snprintf(target, sizeof target, "<= peer, <= %.1fx bound", mostOfBound);
  std::printf("%-34s %5d %7.1f %7.1f %7.1f %7.2f %7.2f %7.1f %7.2f   %s%s\n", name.c_str(), s.keys, vimo, peer,
              bound, s.vimo / s.bound, s.vimo / s.peer, s.habits / s.keys, (s.vimo - s.habits) / s.bound, target,
              belowPeer && nearBound ? "" : "  MISSED");
  return belowPeer && nearBound;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PATH_TO_VIMO PATH_TO_CURSES_PEER\n", argv[0]);
    return 2;
  }
  // The glyphs are counted in the UTF-8 bytes the terminal is sent (GlyphOf() asks the locale).
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) {
    std::fprintf(stderr, "terminal_bytes: no C.UTF-8 locale\n");
    return 2;
  }
  const std::vector<Step> steps = Steps();
  const std::string traceDir = FreshDirectory();
  std::ofstream(traceDir + "/" + FullGridFile, std::ios::binary) << FullGridFileBytes();
  const std::vector<Frame> frames = TraceScreens(steps, traceDir);
  const std::string framesFile = traceDir + "/frames";
  WriteFrames(frames, framesFile);

  std::vector<double> vimo, peer, bound, habits;
  std::vector<bool> changed, scrolled;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    bound.push_back(static_cast<double>(BoundBytes(frames[i], frames[i + 1])));
    changed.push_back(Changed(frames[i], frames[i + 1]));
    scrolled.push_back(Scrolled(frames[i], frames[i + 1]));
  }
  Child program = StartWithFile(argv[1], {});
  for (std::size_t i = 0; i < steps.size(); ++i)
  {
    const std::string out = KeyOutput(program, steps[i].key.terminal, changed[i]);
    vimo.push_back(static_cast<double>(out.size()));
    habits.push_back(static_cast<double>(CursesHabitBytes(out)));
  }
  Stop(program);
  Child curses = StartWithFile(argv[2], {framesFile});
  for (std::size_t i = 0; i < steps.size(); ++i)
    peer.push_back(static_cast<double>(KeyOutput(curses, "k", changed[i]).size()));
  Stop(curses);
  SaveDump();
  RemoveDirectories();

  std::printf("%-34s %5s %7s %7s %7s %7s %7s %7s %7s   %s\n", "bytes per key", "keys", "vimo", "peer", "bound",
              "v/bound", "v/peer", "curses", "(v-c)/b", "target");
  bool allMet = true;
  const std::vector<Workload>& workloads = Workloads();
  for (int w = 0; w < static_cast<int>(workloads.size()); ++w) {
    Sums all, scrolling, other;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].workload != w) continue;
      all.Add(vimo[i], peer[i], bound[i], habits[i]);
      (scrolled[i] ? scrolling : other).Add(vimo[i], peer[i], bound[i], habits[i]);
    }
    allMet = PrintRow(workloads[w].name, all, workloads[w].mostOfBound) && allMet;
    if (workloads[w].scrolls) {
      PrintRow("  keys that scroll", scrolling, 0);
      PrintRow("  the others", other, 0);
    }
  }
  return allMet ? 0 : 1;
}
