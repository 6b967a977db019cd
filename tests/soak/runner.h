// One soak run: the whole program, headless, fed a key sequence in a forked
// child inside a fresh scratch directory, restarted whenever it ends, with
// its invariants checked each time it asks for a key. The parent is the
// watchdog: a child that stops asking for keys is killed as hung.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "soak/keys.h"

namespace soak {

enum class Verdict { Passed, Invariant, FatalExit, Crashed, Hung };

// One program start within a run: the index of its first key, and how it ended.
struct ProgramStart {
  std::size_t firstKey = 0;
  bool ended = false;  // through ProgramExit (not by running out of keys)
  int exitCode = 0;
};

struct Outcome {
  Verdict verdict = Verdict::Passed;
  std::string detail;         // what was seen, for the developer
  std::string signature;      // what a smaller sequence must reproduce to count as the same failure
  std::size_t keysGiven = 0;  // keys delivered when the failure showed (all of them on success)
  std::vector<ProgramStart> starts;
  std::string errorOutput;  // the child's standard error
  // Figures of a run that passed.
  std::size_t mainLoopKeys = 0;  // keys asked for by the main loop (the rest went to dialogs)
  int deepestWindowLevel = 0;
  std::array<bool, 256> mainLoopCodes{};  // codes the main loop was given
};

struct RunOptions {
  int hangSeconds = 30;  // only a guard against a hang: never reached by a slow machine
  // The scratch directory starts with traps for the failure paths: VIMO.DAT
  // and VIMO.TXT (the default names) are directories, LPT1 links to
  // /dev/full, a printer that takes nothing.
  bool traps = false;
  // The leak check at the end of a run that passed (it costs more than a
  // short run itself; the minimiser needs it only for a leak).
  bool leakCheck = true;
};

Outcome RunKeys(const std::vector<Key>& keys, const RunOptions& options);

bool Failed(const Outcome& o);
const char* VerdictName(Verdict v);

}  // namespace soak
