// vimo_soak: random keys through the whole program, headless; see README.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/program.h"
#include "soak/keys.h"
#include "soak/minimise.h"
#include "soak/runner.h"

namespace {

using namespace soak;

// The defaults, which ReadSettings overrides first from the environment and then from the command
// line. Soak sets run.traps anew for each seed, so a --traps given by the user has an effect in
// Replay alone.
struct Settings {
  std::uint64_t firstSeed = 1;
  std::uint64_t seedCount = 2;
  std::size_t keysPerSeed = 50000;
  double minimiseSeconds = 300;
  RunOptions run;
  std::string replayHex;  // set: run these keys once instead of seeds
};

// Below this many keys in all, a code never reached is not held against the run.
constexpr std::size_t KeysToReachEveryCode = 20000;

// Exit code 2 keeps a wrong command line apart from a failing run, for which main returns 1.
[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: vimo_soak [--seeds FIRST:COUNT] [--keys N] [--hang SECONDS]\n"
               "                 [--minimise-seconds SECONDS] [--replay HEX [--traps]]\n"
               "VIMO_SOAK_KEYS and VIMO_SOAK_SEEDS (FIRST:COUNT) set the defaults.\n");
  std::exit(2);
}

// FIRST:COUNT, so "5:3" means seeds 5, 6 and 7. A count of zero is refused. sscanf may already
// have stored the first number when the second is missing, so a caller must not go on with s after
// false; both callers end in Usage().
bool ParseSeeds(const char* text, Settings& s) {
  return std::sscanf(text, "%llu:%llu", reinterpret_cast<unsigned long long*>(&s.firstSeed),
                     reinterpret_cast<unsigned long long*>(&s.seedCount)) == 2 &&
         s.seedCount > 0;
}

// Later sources win: built-in defaults, then the environment, then the arguments from left to
// right. Among repeated options the last one counts.
Settings ReadSettings(int argc, char** argv) {
  Settings s;
  if (const char* e = std::getenv("VIMO_SOAK_KEYS")) s.keysPerSeed = std::strtoull(e, nullptr, 10);
  if (const char* e = std::getenv("VIMO_SOAK_SEEDS"); e && !ParseSeeds(e, s)) Usage();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--traps") {
      s.run.traps = true;
      continue;
    }
    // Options other than --traps take the next argument as their value, so one that stands last
    // has none.
    if (i + 1 >= argc) Usage();
    const char* value = argv[++i];
    if (arg == "--seeds") {
      if (!ParseSeeds(value, s)) Usage();
    } else if (arg == "--keys") {
      s.keysPerSeed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--hang") {
      s.run.hangSeconds = std::atoi(value);
    } else if (arg == "--minimise-seconds") {
      s.minimiseSeconds = std::atof(value);
    } else if (arg == "--replay") {
      s.replayHex = value;
    } else {
      Usage();
    }
  }
  // strtoull and atoi turn text without leading digits into 0, so "--keys abc" is caught here as
  // well as a plain 0.
  if (s.keysPerSeed == 0 || s.run.hangSeconds <= 0) Usage();
  return s;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The early return also guards back(), which needs a string that is not empty. The extra line
// break keeps later output off the last line of the child's text.
void PrintErrorOutput(const Outcome& o) {
  if (o.errorOutput.empty()) return;
  std::printf("standard error of that run:\n%s%s", o.errorOutput.c_str(),
              o.errorOutput.back() == '\n' ? "" : "\n");
}

// The keys of one program start each, ready for a ProgramTest: its Run()
// returns when the program ends, and the next Run() starts it again.
void PrintScenario(const std::vector<Key>& keys, const Outcome& o) {
  std::printf("for a scenario test (ProgramTest; the first key closes the title screen):\n");
  for (std::size_t s = 0; s < o.starts.size(); ++s) {
    const std::size_t from = o.starts[s].firstKey;
    // A start owns the keys up to the first key of the next one, and the last start owns the rest.
    // With 20 keys and starts at 0 and 12 the ranges are 0..11 and 12..19.
    const std::size_t to = s + 1 < o.starts.size() ? o.starts[s + 1].firstKey : keys.size();
    // Runs of keys typed, the mouse pushed as the events a terminal reports.
    for (std::size_t i = from; i < to;) {
      if (IsMouse(keys[i])) {
        const Key k = keys[i++];
        const int x = MouseX(k), y = MouseY(k);
        if (GestureOf(k) == MouseGesture::Click)
          std::printf("  keys.Push(console::Mouse{console::MouseButton::Left, console::MouseAction::Press, %d, %d});\n"
                      "  keys.Push(console::Mouse{console::MouseButton::Left, console::MouseAction::Release, %d, %d});\n",
                      x, y, x, y);
        else
          std::printf("  keys.Push(console::Mouse{console::MouseButton::None, console::MouseAction::%s, %d, %d});\n",
                      GestureOf(k) == MouseGesture::WheelUp ? "WheelUp" : "WheelDown", x, y);
        continue;
      }
      // keys[i] is not a mouse key here, so the run holds at least one key and the outer loop
      // moves on.
      std::size_t end = i;
      while (end < to && !IsMouse(keys[end])) ++end;
      const std::string bytes = KeyBytes(
          {keys.begin() + static_cast<std::ptrdiff_t>(i), keys.begin() + static_cast<std::ptrdiff_t>(end)});
      // The length is printed next to the literal because an extended key delivers a zero byte, at
      // which a std::string made from the bare literal would stop. It counts bytes, not keys: F4
      // alone gives 2.
      std::printf("  keys.Type(std::string(%s, %zu));\n", StringLiteral(bytes).c_str(), bytes.size());
      i = end;
    }
    std::printf("  Run();");
    // A start that was still waiting when the keys ran out has no end recorded and gets no note.
    if (o.starts[s].ended) std::printf("  // the program ends here (exit code %d)", o.starts[s].exitCode);
    std::printf("\n");
  }
}

const char* TrapsNote(const RunOptions& run) {
  return run.traps ? " (VIMO.DAT and VIMO.TXT are directories, LPT1 links to /dev/full)" : "";
}

void PrintSequence(const std::vector<Key>& keys, const Outcome& o, const RunOptions& run) {
  const std::string bytes = KeyBytes(keys);
  std::printf("  keys:  %s\n", KeyNames(keys).c_str());
  std::printf("  bytes: %s\n", ByteList(bytes).c_str());
  std::printf("  what:  %s: %s\n", VerdictName(o.verdict), o.detail.c_str());
  std::printf("  in:    a fresh directory%s\n", TrapsNote(run));
  PrintScenario(keys, o);
  // The traps must be named on the replay line, since Replay has no seed from whose parity it
  // could derive them.
  std::printf("replay: vimo_soak --replay %s%s\n", HexString(bytes).c_str(), run.traps ? " --traps" : "");
}

// One run without minimising. Bad hex ends in Usage() with code 2, so a result of 1 means that the
// keys did fail.
int Replay(const Settings& s) {
  std::string bytes;
  if (!ParseHex(s.replayHex, bytes)) Usage();
  const std::vector<Key> keys = KeysFromBytes(bytes);
  const Outcome o = RunKeys(keys, s.run);
  std::printf("replay of %zu keys: %s%s%s\n", keys.size(), VerdictName(o.verdict),
              o.detail.empty() ? "" : ": ", o.detail.c_str());
  PrintErrorOutput(o);
  return Failed(o) ? 1 : 0;
}

void ReportFailure(std::uint64_t seed, const std::vector<Key>& keys, const Outcome& o, const Settings& s) {
  std::printf("FAIL seed %llu (%zu keys)%s: %s after key %zu: %s\n", static_cast<unsigned long long>(seed),
              keys.size(), TrapsNote(s.run), VerdictName(o.verdict), o.keysGiven, o.detail.c_str());
  std::printf("minimising (ddmin, every trial a fresh child, at most %.0f s) ...\n", s.minimiseSeconds);
  // Minimising can take minutes, so the failure is shown before it starts, even when the output
  // goes to a file or a pipe.
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  // s.run still holds the traps setting of the failing seed, so the trials meet the same
  // conditions as the first run.
  const Minimised m = Minimise(keys, o, s.run, s.minimiseSeconds);
  std::printf("%s sequence found: %zu keys (%d trials, %.1f s)%s\n",
              m.complete ? "shortest" : "shortest so far", m.keys.size(), m.runs, SecondsSince(start),
              m.complete ? "" : "; the time ran out before it was 1-minimal");
  PrintSequence(m.keys, m.outcome, s.run);
  PrintErrorOutput(m.outcome);
}

// Even seeds run among the traps of the failure paths.
int Soak(Settings s) {
  // Every code of the main loop's dispatch table must be reached.
  const std::vector<std::uint8_t> dispatchCodes = app::DispatchCodes();
  // Collected over all seeds, whereas codes below counts afresh for each seed.
  std::array<bool, 256> reached{};
  std::size_t totalKeys = 0;
  const auto start = std::chrono::steady_clock::now();
  for (std::uint64_t seed = s.firstSeed; seed < s.firstSeed + s.seedCount; ++seed) {
    const auto seedStart = std::chrono::steady_clock::now();
    // s is Soak's own copy, so the setting made here reaches RunKeys, ReportFailure and the
    // summary line without touching the caller's settings.
    s.run.traps = seed % 2 == 0;
    const std::vector<Key> keys = GenerateKeys(seed, s.keysPerSeed);
    const Outcome o = RunKeys(keys, s.run);
    // The first failing seed ends the soak; the seeds after it are not run.
    if (Failed(o)) {
      ReportFailure(seed, keys, o, s);
      return 1;
    }
    int codes = 0;
    for (std::uint8_t c : dispatchCodes) {
      codes += o.mainLoopCodes[c];
      reached[c] = reached[c] || o.mainLoopCodes[c];
    }
    totalKeys += keys.size();
    // The dialog figure is whatever mainLoopKeys leaves over. The runner does not count mouse keys
    // there, so they fall into this remainder wherever they were given.
    std::printf(
        "seed %llu%s: %zu keys passed, %zu program starts, %zu keys in the main loop and %zu in "
        "dialogs, window level up to %d, %d of %zu commands, %.1f s\n",
        static_cast<unsigned long long>(seed), s.run.traps ? " (traps)" : "", keys.size(), o.starts.size(),
        o.mainLoopKeys, keys.size() - o.mainLoopKeys, o.deepestWindowLevel, codes, dispatchCodes.size(),
        SecondsSince(seedStart));
    std::fflush(stdout);
  }
  std::string missing;
  for (std::uint8_t c : dispatchCodes)
    if (!reached[c]) missing += " " + std::to_string(c);
  std::printf("%zu keys over %llu seeds in %.1f s\n", totalKeys, static_cast<unsigned long long>(s.seedCount),
              SecondsSince(start));
  // Missing codes are listed however short the run was, but they fail it only from
  // KeysToReachEveryCode upwards. The defaults give 2 * 50000 = 100000 keys and are held to it;
  // "--seeds 1:1 --keys 1000" only prints the list.
  if (!missing.empty()) {
    std::printf("main-loop codes never given:%s\n", missing.c_str());
    if (totalKeys >= KeysToReachEveryCode) return 1;
  }
  return 0;
}

}  // namespace

// The result is 0 when the keys passed and 1 when they failed or a long soak missed a code; 2
// comes from Usage() or from a runner that could not set up its child.
int main(int argc, char** argv) {
  const Settings s = ReadSettings(argc, argv);
  return s.replayHex.empty() ? Soak(s) : Replay(s);
}
