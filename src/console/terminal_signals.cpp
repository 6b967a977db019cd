#include "console/terminal_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace console {
namespace {

int pipeRead = -1;
int pipeWrite = -1;

constexpr int CaughtList[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};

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
        case SIGINT: case SIGTERM: case SIGHUP:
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

void StopProcess() {
  SetHandler(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  SetHandler(SIGTSTP, NoteSignal);
}

}  // namespace console
