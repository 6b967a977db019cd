/*
 * Runs programs in a pseudo-terminal and decides when their output for a key is complete. Start()
 * forks the child and leaves the parent a non-blocking master side, which the reading functions
 * drain through ReadAvailable(). Read() and SendAll() judge the end by silence or by a text, while
 * KeyOutput() looks in /proc to see that the child has read the key and waits again. CPU time and
 * VmHWM have to be asked for before Stop(), which reaps the process. The directories and the dump
 * are shared by all children and last until RemoveDirectories() and SaveDump().
 */
#include "pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace bench {
namespace {

std::vector<std::string> directories;
std::string dumped;
const char* const dumpPath = std::getenv("PTY_BENCH_DUMP");

// Appends what is there to read; false when the program has gone.
bool ReadAvailable(int fd, Output& out) {
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      out.bytes.append(buf, static_cast<std::size_t>(n));
      out.last = Clock::now();
      if (dumpPath) dumped.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    // EAGAIN means drained for now. An end of file or another error, such as the EIO Linux gives
    // once the other side is closed, means the program has gone.
    return n < 0 && (errno == EAGAIN || errno == EINTR);
  }
}

// One line of /proc/PID/FILE that begins with `key`, the rest of it.
std::string ProcField(pid_t pid, const char* file, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return {};
}

// Bytes the process has read so far, from any file.
long long BytesRead(pid_t pid) {
  const std::string n = ProcField(pid, "io", "rchar:");
  return n.empty() ? -1 : std::stoll(n);
}

// The process waits in a system call for input to come: not running, not
// writing, not in a poll that only looks.
bool WaitingForInput(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string first;
  // The file holds the word "running", or the call's number in decimal followed by its arguments
  // in hexadecimal.
  if (!(in >> first) || first == "running") return false;
  const long nr = std::strtol(first.c_str(), nullptr, 10);
  unsigned long long args[3] = {};
  for (auto& a : args) {
    std::string hex;
    in >> hex;
    a = std::strtoull(hex.c_str(), nullptr, 16);
  }
  switch (nr) {
#ifdef SYS_poll
    case SYS_poll:
      // The third argument of poll is its timeout: 0 returns at once, while -1 (ffffffff as an
      // int) or a positive time really waits.
      return static_cast<int>(args[2]) != 0;
#endif
#ifdef SYS_select
    case SYS_select:
#endif
    case SYS_read:
    case SYS_ppoll:
    case SYS_pselect6:
    case SYS_epoll_pwait:
      return true;
    default:
      return false;
  }
}

}  // namespace

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string FreshDirectory() {
  std::string pattern = "/tmp/vimo-bench-XXXXXX";
  // mkdtemp writes the name it chose over the X's, so pattern is the real path afterwards.
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  directories.push_back(pattern);
  return pattern;
}

void RemoveDirectories() {
  for (const std::string& dir : directories) std::filesystem::remove_all(dir);
  directories.clear();
}

Child Start(const std::string& given, const std::vector<std::string>& args, const std::string& dir) {
  const std::string program = std::filesystem::absolute(given);  // the child works elsewhere
  // Rows come before columns here.
  winsize size = {25, 80, 0, 0};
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
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // _exit, so that the child does not run the exit handlers or flush the stdio buffers it copied
    // from the parent.
    _exit(127);
  }
  // ReadAvailable() reads until nothing is left; on a blocking descriptor its last read would
  // hang.
  fcntl(c.fd, F_SETFL, fcntl(c.fd, F_GETFL) | O_NONBLOCK);
  return c;
}

Output Read(const Child& c, int quietMs, const std::string& until) {
  Output out;
  out.last = Clock::now();
  const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    if (!until.empty() && out.bytes.find(until) != std::string::npos) return out;
    if (Clock::now() > limit) return out;
    pollfd p = {c.fd, POLLIN, 0};
    // With a text to wait for, silence does not end the read: only the text, the program's end or
    // the 10 s limit does.
    if (poll(&p, 1, quietMs) == 0 && until.empty()) return out;
    if (!ReadAvailable(c.fd, out)) return out;
  }
}

Output SendAll(const Child& c, const std::string& keys, int quietMs, const std::string& until) {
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
  Output rest = Read(c, quietMs, until);
  out.bytes += rest.bytes;
  // An empty Read() sets last to its own start, which is not the time of any byte.
  if (!rest.bytes.empty()) out.last = rest.last;
  return out;
}

std::string KeyOutput(const Child& c, const std::string& key, bool expectOutput) {
  // Taken before the first write, so that the key shows up as growth: from 5000, a three-byte
  // arrow key counts as read at 5003. An empty key counts as read at once, which lets a caller
  // collect the first screen.
  const long long before = BytesRead(c.pid);
  Output out;
  std::size_t sent = 0;
  const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < limit) {
    if (sent < key.size()) {
      ssize_t n = write(c.fd, key.data() + sent, key.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
    }
    if (!ReadAvailable(c.fd, out)) break;  // it has gone
    const bool keyRead = sent == key.size() && BytesRead(c.pid) >= before + static_cast<long long>(key.size());
    if (keyRead && (!expectOutput || !out.bytes.empty()) && WaitingForInput(c.pid)) {
      // Whatever it wrote before it began to wait is there to read now.
      const std::size_t had = out.bytes.size();
      ReadAvailable(c.fd, out);
      // Done only if that read found nothing new and the program still waits; otherwise it may be
      // writing more, and the loop goes round again.
      if (out.bytes.size() == had && WaitingForInput(c.pid)) return out.bytes;
      continue;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::fprintf(stderr, "bench: no end to the output of a key after 10 s (%zu bytes came)\n", out.bytes.size());
  std::exit(2);
}

double CpuMs(pid_t pid) {
  clockid_t clock;
  timespec t = {};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long PeakKilobytes(pid_t pid) {
  const std::string kb = ProcField(pid, "status", "VmHWM:");
  // stol skips the blanks before the number and stops at the unit after it.
  return kb.empty() ? -1 : std::stol(kb);
}

long Stop(Child& c) {
  kill(c.pid, SIGTERM);
  int status = 0;
  rusage usage = {};
  // Reaps the child and fetches its resource usage in one call; ru_maxrss is in kilobytes on
  // Linux.
  wait4(c.pid, &status, 0, &usage);
  close(c.fd);
  return usage.ru_maxrss;
}

void SaveDump() {
  if (dumpPath) std::ofstream(dumpPath, std::ios::binary) << dumped;
}

}  // namespace bench
