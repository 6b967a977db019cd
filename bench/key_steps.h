// The keys the terminal benchmark sends, as the program takes them (PC key
// codes, for the headless run) and as an xterm sends them (for the
// pseudo-terminal), grouped into the workloads it reports.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Key {
  std::string pc;        // key bytes as the console delivers them
  std::string terminal;  // bytes an xterm sends
};

struct Step {
  Key key;
  int workload;  // index into Workloads(), or Setup
};
inline constexpr int Setup = -1;

struct Workload {
  std::string name;
  bool scrolls;        // its keys scroll the grid at times: those are reported apart too
  double mostOfBound;  // the program's bytes may be at most this many times the bound; 0: no target
};

const std::vector<Workload>& Workloads();

// Every step from the start of the program (its title screen) on. The full
// grid is loaded from FullGridFile, which must be in the working directory.
std::vector<Step> Steps();
inline constexpr const char* FullGridFile = "FULL.DAT";

// The bytes of that file: 500 distinct values.
std::string FullGridFileBytes();

}  // namespace bench
