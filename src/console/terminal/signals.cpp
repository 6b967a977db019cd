#include "console/terminal/signals.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace console {
namespace {

int pipeRead = -1;
int pipeWrite = -1;

constexpr int CaughtList[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int CrashList[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What a crash handler needs, prepared beforehand: it may only use
// async-signal-safe calls.
volatile sig_atomic_t crashFd = -1;  // the handler clears it
struct termios crashSettings;
char crashBytes[256];
std::size_t crashLength = 0;
struct sigaction formerCrashAction[NSIG];

void OnCrash(int signal) {
  if (crashFd >= 0) {
    [[maybe_unused]] ssize_t n = write(crashFd, crashBytes, crashLength);
    tcsetattr(crashFd, TCSAFLUSH, &crashSettings);
    crashFd = -1;
  }
  sigaction(signal, &formerCrashAction[signal], nullptr);
  raise(signal);
}

void NoteSignal(int signal) {
  int savedErrno = errno;
  unsigned char b = static_cast<unsigned char>(signal);
  [[maybe_unused]] ssize_t n = write(pipeWrite, &b, 1);  // a full pipe already says enough
  errno = savedErrno;
}

void SetHandler(int signal, void (*handler)(int)) {
  struct sigaction sa = {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(signal, &sa, nullptr);
}

}  // namespace

bool CatchTerminalSignals() {
  if (pipeRead < 0) {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    pipeRead = fds[0];
    pipeWrite = fds[1];
  }
  for (int s : CaughtList) SetHandler(s, NoteSignal);
  SetHandler(SIGPIPE, SIG_IGN);
  return true;
}

int SignalPipe() { return pipeRead; }

CaughtSignals TakeCaughtSignals() {
  CaughtSignals caught;
  unsigned char buf[64];
  ssize_t n;
  while ((n = read(pipeRead, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
    for (ssize_t i = 0; i < n; ++i) {
      switch (buf[i]) {
        case SIGINT: case SIGTERM: case SIGHUP: case SIGQUIT:
          if (!caught.terminate) caught.terminate = buf[i];
          break;
        case SIGTSTP: caught.stop = true; break;
        case SIGCONT: caught.resume = true; break;
        case SIGWINCH: caught.resize = true; break;
      }
    }
  }
  return caught;
}

void RestoreTerminalOnCrash(int fd, const struct termios& settings, const char* resetBytes) {
  crashSettings = settings;
  crashLength = std::min(std::strlen(resetBytes), sizeof crashBytes - 1);
  std::memcpy(crashBytes, resetBytes, crashLength);
  crashFd = fd;
  for (int s : CrashList) {
    struct sigaction sa = {};
    sa.sa_handler = OnCrash;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    sigaction(s, &sa, &formerCrashAction[s]);
  }
}

void StopProcess() {
  SetHandler(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  SetHandler(SIGTSTP, NoteSignal);
}

}  // namespace console
