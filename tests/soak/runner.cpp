/*
 * Runs one sequence of keys through the program in a forked child and turns the way the child ends
 * into an Outcome. The child works in a scratch directory of its own, hands over one key whenever
 * the program asks for input, checks the invariants before each, and starts the program again when
 * it ends normally with keys left. Counters, starts and the message of a violation lie in memory
 * shared with the parent, so they outlive a crash. The parent watches the heartbeat, kills a child
 * that stops asking for keys, and reads the results after reaping it.
 */
#include "soak/runner.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/program.h"
#include "console/console.h"
#include "console/headless.h"
#include "app/shell.h"
#include "tui/windows.h"

namespace soak {

namespace {

namespace fs = std::filesystem;

// Exit codes of the child besides 0 (all keys used, nothing seen); the
// sanitizers end it with 1 of their own.
constexpr int InvariantExit = 3;
// The program itself ended with a code other than 0; the code is kept in the shared message and
// signature.
constexpr int FatalExit = 4;
// The child could not set up its directory or its files. That says nothing about the program, so
// RunKeys stops the whole process instead of returning an Outcome.
constexpr int HarnessExit = 5;

// The array has a fixed size because the shared block is mapped before the fork and cannot grow
// afterwards.
constexpr std::size_t MaxStarts = 8192;

// What the child tells the parent, in memory shared across the fork.
struct Shared {
  // Atomic because the parent reads it while the child is running. The plain fields below are read
  // only after waitpid has returned.
  std::atomic<std::uint64_t> heartbeat;  // bumped every time a key is asked for
  std::atomic<std::uint64_t> keysGiven;
  std::uint64_t mainLoopKeys;
  int deepestLevel;
  bool mainLoopCodes[256];
  // Goes on counting past MaxStarts, so it must be clamped before it is used as the length of
  // starts.
  std::size_t startCount;
  ProgramStart starts[MaxStarts];
  char message[512];
  char signature[128];
};

// The printer file grows with every printout; the scratch directory with
// every new file name. Both are cut back now and then (at fixed key counts,
// so that a run stays reproducible).
constexpr std::size_t PrinterCheckEvery = 500;
constexpr off_t PrinterLimit = 1 << 20;
constexpr std::size_t DirectoryCheckEvery = 5000;
constexpr int DirectoryLimit = 1000;

// Called after each key with the number given so far. The paths are relative and rely on the chdir
// in ChildMain, so this must not run in the parent.
void Housekeeping(std::size_t keysGiven) {
  struct stat st {};
  // stat follows links, so in a run with traps LPT1 shows up as the device /dev/full, fails
  // S_ISREG and is left alone.
  if (keysGiven % PrinterCheckEvery == 0 && ::stat("LPT1", &st) == 0 && S_ISREG(st.st_mode) &&
      st.st_size > PrinterLimit) {
    if (::truncate("LPT1", 0) != 0) std::perror("truncate LPT1");
  }
  if (keysGiven % DirectoryCheckEvery != 0) return;
  std::error_code ec;
  int entries = 0;
  for (auto it = fs::directory_iterator(".", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    ++entries;
  if (entries <= DirectoryLimit) return;
  // Directories stay, and with them the traps VIMO.DAT and VIMO.TXT. LPT1 is spared because it has
  // its own limit above.
  for (auto it = fs::directory_iterator(".", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().filename() != "LPT1" && it->is_regular_file(ec)) fs::remove(it->path(), ec);
}

// The signature is what Minimise compares, so it must stay the same while the message may vary:
// Count = 501 and Count = 600 both have the signature "Count". _Exit skips the exit handlers, so
// nothing that runs at exit can replace the code.
[[noreturn]] void Violation(Shared& shared, const char* signature, const std::string& message) {
  std::snprintf(shared.signature, sizeof shared.signature, "%s", signature);
  std::snprintf(shared.message, sizeof shared.message, "%s", message.c_str());
  std::_Exit(InvariantExit);
}

void CheckInvariants(Shared& shared, const app::Shell& shell) {
  const state::Series& s = shell.series;
  if (s.Count < 0 || s.Count > state::SeriesCapacity)
    Violation(shared, "Count", "Count = " + std::to_string(s.Count) + ", outside 0..500");
  // Count must hold at every request for a key; the rules below apply only while the main loop is
  // the one waiting.
  if (!shell.waitingInMainLoop) return;
  if (s.CurrentPos < 1 || s.CurrentPos > 499)
    Violation(shared, "CurrentPos",
              "in the main loop CurrentPos = " + std::to_string(s.CurrentPos) + ", outside 1..499");
  if (tui::WindowLevel != 3)
    Violation(shared, "WindowLevel",
              "in the main loop WindowLevel = " + std::to_string(tui::WindowLevel) +
                  ", not 3 (screen, outer window, grid window)");
}

void Deliver(console::HeadlessBackend& backend, Key k) {
  using console::MouseButton, console::MouseAction;
  // Indexed by the value of MouseGesture (Click 0, WheelUp 1, WheelDown 2), so the order must
  // follow that enum.
  constexpr MouseAction Notches[] = {MouseAction::Press, MouseAction::WheelUp, MouseAction::WheelDown};
  if (IsMouse(k)) {
    const MouseAction action = Notches[static_cast<int>(GestureOf(k))];
    const MouseButton button = action == MouseAction::Press ? MouseButton::Left : MouseButton::None;
    backend.Push(console::Mouse{button, action, MouseX(k), MouseY(k)});
    // A click is a press and a release, as a terminal reports it.
    if (action == MouseAction::Press) backend.Push(console::Mouse{button, MouseAction::Release, MouseX(k), MouseY(k)});
  } else if (IsExtended(k))
    backend.Extended(static_cast<std::uint8_t>(k & 0xFF));
  else
    backend.Push(console::CharKey(static_cast<std::uint8_t>(k)));
}

// Past MaxStarts the start is counted but not stored, which tells RecordEnd that the latest start
// has no slot.
void RecordStart(Shared& shared, std::size_t firstKey) {
  if (shared.startCount < MaxStarts) shared.starts[shared.startCount] = ProgramStart{firstKey, false, 0};
  ++shared.startCount;
}

// Marks the latest start. Without the upper check, an end past the limit would write beyond the
// array.
void RecordEnd(Shared& shared, int exitCode) {
  if (shared.startCount == 0 || shared.startCount > MaxStarts) return;
  ProgramStart& s = shared.starts[shared.startCount - 1];
  s.ended = true;
  s.exitCode = exitCode;
}

[[noreturn]] void ChildMain(const std::vector<Key>& keys, Shared& shared, const fs::path& runDir,
                            bool leakCheck) {
  if (::chdir(runDir.c_str()) != 0) std::_Exit(HarnessExit);
  std::signal(SIGPIPE, SIG_IGN);  // a printer pipe that went away is a failed write
  console::HeadlessBackend backend;
  app::Shell shell;
  // Lives outside the restart loop, so a program started again goes on with the key after the last
  // one given.
  std::size_t next = 0;
  backend.onIdle = [&] {
    ++shared.heartbeat;
    // Checked before the next key goes out, so a violation is put down to the keys already counted
    // in keysGiven.
    CheckInvariants(shared, shell);
    if (next == keys.size()) return;  // the read then ends the run
    if (shell.waitingInMainLoop && !IsMouse(keys[next])) {
      ++shared.mainLoopKeys;
      // The low byte picks the slot, so an extended key is marked under its scan code: 0x13e marks
      // 0x3e.
      shared.mainLoopCodes[keys[next] & 0xFF] = true;
    }
    shared.deepestLevel = std::max<int>(shared.deepestLevel, tui::WindowLevel);
    Deliver(backend, keys[next++]);
    // Set before the program acts on the key, so after a crash or a hang the count includes the
    // key that set it off. Minimise relies on this when it cuts the sequence there.
    shared.keysGiven = next;
    Housekeeping(next);
  };
  for (;;) {
    console::Init(backend);
    // Nothing left over from the previous start may reach the new one.
    backend.script.clear();
    RecordStart(shared, next);
    try {
      app::RunProgram(shell);
    } catch (const console::ProgramExit& e) {
      // Recorded before the code is looked at, so that a fatal end also appears in the starts with
      // its exit code.
      RecordEnd(shared, e.code);
      if (e.code != 0) {
        std::snprintf(shared.signature, sizeof shared.signature, "exit code %d", e.code);
        std::snprintf(shared.message, sizeof shared.message,
                      "the program ended with exit code %d (a fatal error)", e.code);
        std::_Exit(FatalExit);
      }
      // With no key left, another round would only add a start without keys.
      if (next == keys.size()) break;
    } catch (const console::ScriptExhausted&) {
      break;
    }
  }
  console::Shutdown();
  // _Exit leaves out the exit handlers and static destructors, and with them the leak check.
  if (!leakCheck) std::_Exit(0);
  std::exit(0);  // the leak check runs at exit
}

// Returns at most limit bytes from the beginning of the file, and an empty string when it cannot
// be opened.
std::string ReadFile(const fs::path& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  text.resize(limit);
  in.read(text.data(), static_cast<std::streamsize>(limit));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// The sanitizer's one-line summary, or "" when there is none.
std::string SanitizerSummary(const std::string& errorOutput) {
  std::size_t at = errorOutput.find("SUMMARY: ");
  if (at == std::string::npos) return {};
  std::size_t end = errorOutput.find('\n', at);
  return errorOutput.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Needs o.errorOutput filled in beforehand, as the sanitizer's summary comes from there. For a
// crash the signature is "leak", else the summary, else the signal or exit status, so that
// Minimise can tell one crash from another.
void Judge(int status, const Shared& shared, Outcome& o) {
  const std::string summary = SanitizerSummary(o.errorOutput);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    o.verdict = Verdict::Passed;
  } else if (WIFEXITED(status) &&
             (WEXITSTATUS(status) == InvariantExit || WEXITSTATUS(status) == FatalExit)) {
    o.verdict = WEXITSTATUS(status) == InvariantExit ? Verdict::Invariant : Verdict::FatalExit;
    o.detail = shared.message;
    o.signature = shared.signature;
  } else {
    o.verdict = Verdict::Crashed;
    if (WIFSIGNALED(status))
      o.detail =
          "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    else
      o.detail = "exit status " + std::to_string(WEXITSTATUS(status));
    // A leak's byte count changes with the keys; its kind does not.
    if (summary.find("leaked") != std::string::npos)
      o.signature = "leak";
    else
      o.signature = summary.empty() ? o.detail : summary;
    if (!summary.empty()) o.detail += ": " + summary;
  }
}

}  // namespace

Outcome RunKeys(const std::vector<Key>& keys, const RunOptions& options) {
  Outcome o;
  // MAP_SHARED lets the parent see what the child writes; in a private mapping the writes would
  // stay in the child's copy.
  void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    std::perror("mmap");
    std::exit(2);
  }
  auto* shared = new (memory) Shared{};

  std::string pattern = (fs::temp_directory_path() / "vimo-soak-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  // The error file lies beside the run directory, where neither the housekeeping nor a listing of
  // the current directory meets it.
  const fs::path base = pattern, runDir = base / "run", errorFile = base / "stderr";
  fs::create_directory(runDir);
  // Opening a directory as a file for writing fails, and so does each write to /dev/full, as if
  // the disk were full.
  if (options.traps) {
    fs::create_directory(runDir / "VIMO.DAT");
    fs::create_directory(runDir / "VIMO.TXT");
    fs::create_symlink("/dev/full", runDir / "LPT1");
  }

  // Nothing is ever written to this pipe. The parent has to close its own copy of the write end,
  // or poll would never report the hang-up.
  int alive[2];
  if (::pipe(alive) != 0) {
    std::perror("pipe");
    std::exit(2);
  }
  // Text still buffered at the fork would be in both processes, and the child could write it out a
  // second time into its error file.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (pid == 0) {
    ::close(alive[0]);
    const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_RDWR);
    if (err < 0 || null < 0) std::_Exit(HarnessExit);
    ::dup2(null, STDIN_FILENO);
    ::dup2(err, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ChildMain(keys, *shared, runDir, options.leakCheck);
  }
  ::close(alive[1]);

  // The pipe's write end dies with the child: poll wakes at once when it ends.
  using Clock = std::chrono::steady_clock;
  std::uint64_t lastBeat = shared->heartbeat;
  auto lastChange = Clock::now();
  bool hung = false;
  for (;;) {
    pollfd p{alive[0], POLLIN, 0};
    if (::poll(&p, 1, 200) > 0) break;  // POLLHUP: the child is gone
    if (shared->heartbeat != lastBeat) {
      lastBeat = shared->heartbeat;
      lastChange = Clock::now();
    } else if (Clock::now() - lastChange > std::chrono::seconds(options.hangSeconds)) {
      hung = true;
      ::kill(pid, SIGKILL);
      break;
    }
  }
  ::close(alive[0]);
  int status = 0;
  // A signal may interrupt the wait, so it is repeated. Afterwards the child is gone and the
  // shared fields no longer change.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }

  o.keysGiven = shared->keysGiven;
  o.errorOutput = ReadFile(errorFile, 1 << 16);
  // Tested first, because the SIGKILL sent above would otherwise be judged a crash. The signature
  // leaves out the key number, so a shorter sequence that hangs still matches.
  if (hung) {
    o.verdict = Verdict::Hung;
    o.detail = "no key asked for in " + std::to_string(options.hangSeconds) + " s after key " +
               std::to_string(o.keysGiven);
    o.signature = "hang";
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == HarnessExit) {
    std::fprintf(stderr, "soak: the child could not set up its run\n%s", o.errorOutput.c_str());
    std::exit(2);
  } else {
    Judge(status, *shared, o);
  }
  if (o.verdict == Verdict::Passed) o.keysGiven = keys.size();
  // 9000 starts would give 8192 here. The copies below must be made before munmap takes the memory
  // away.
  const std::size_t recorded = std::min(shared->startCount, MaxStarts);
  o.starts.assign(shared->starts, shared->starts + recorded);
  o.mainLoopKeys = shared->mainLoopKeys;
  o.deepestWindowLevel = shared->deepestLevel;
  for (int c = 0; c < 256; ++c) o.mainLoopCodes[static_cast<std::size_t>(c)] = shared->mainLoopCodes[c];

  ::munmap(memory, sizeof(Shared));
  // A failed clean-up must not change the verdict.
  std::error_code ignored;
  fs::remove_all(base, ignored);
  return o;
}

bool Failed(const Outcome& o) { return o.verdict != Verdict::Passed; }

const char* VerdictName(Verdict v) {
  switch (v) {
    case Verdict::Passed: return "passed";
    case Verdict::Invariant: return "invariant broken";
    case Verdict::FatalExit: return "fatal error";
    case Verdict::Crashed: return "crashed";
    case Verdict::Hung: return "hung";
  }
  return "?";
}

}  // namespace soak
