// The signals the terminal answers to. Their handlers only note them in a
// pipe; the back end acts on them where it waits for input or time.
#pragma once

#include <termios.h>

namespace console {

struct CaughtSignals {
  int terminate = 0;    // SIGINT, SIGTERM, SIGHUP or SIGQUIT, the first caught; 0 for none
  bool stop = false;    // SIGTSTP
  bool resume = false;  // SIGCONT
  bool resize = false;  // SIGWINCH
};

// Installs the handlers and ignores SIGPIPE. False if the pipe cannot be made.
bool CatchTerminalSignals();

// The read end of the pipe: readable once a signal has come.
int SignalPipe();

// The signals caught since the last call.
CaughtSignals TakeCaughtSignals();

// Stops the process the way SIGTSTP does by default; returns when continued.
void StopProcess();

// On a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) the terminal is given
// back before the process dies: the bytes are written to fd and its settings
// put back, then the signal takes its former course. Holds at most 255 bytes.
void RestoreTerminalOnCrash(int fd, const struct termios& settings, const char* resetBytes);

}  // namespace console
