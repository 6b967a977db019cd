// A program run in a pseudo-terminal of 80x25 (TERM=xterm-256color, UTF-8)
// in a fresh directory of its own, and what it writes there.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d);

struct Child {
  pid_t pid = -1;
  int fd = -1;  // the terminal's master side
  Clock::time_point started;
};

// A directory under /tmp, removed by RemoveDirectories().
std::string FreshDirectory();
void RemoveDirectories();

// Starts the program with its arguments in the directory.
Child Start(const std::string& program, const std::vector<std::string>& args, const std::string& dir);

struct Output {
  std::string bytes;
  Clock::time_point last;  // when the last byte came
};

// Everything the program writes until it has been quiet for quietMs, or
// until the output contains `until` (when given).
Output Read(const Child& c, int quietMs, const std::string& until = {});

// Writes the keys while reading what comes back, so that neither side
// blocks, then reads on as Read(c, quietMs, until) does.
Output SendAll(const Child& c, const std::string& keys, int quietMs, const std::string& until);

// Sends the key and returns all the program wrote for it: once it has read
// the key's bytes (/proc/PID/io), its output is complete when it waits for
// input again (/proc/PID/syscall) and nothing is left to read. With
// `expectOutput`, some output must also have come: an Esc is drawn only
// once the wait for more bytes after it is over.
std::string KeyOutput(const Child& c, const std::string& key, bool expectOutput);

// Processor time the process has used so far, in milliseconds.
double CpuMs(pid_t pid);
long PeakKilobytes(pid_t pid);

// Ends the program (SIGTERM) and returns its peak resident memory in KB.
long Stop(Child& c);

// With PTY_BENCH_DUMP=FILE set, everything the programs wrote goes to FILE.
void SaveDump();

}  // namespace bench
