#include "console/terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <string>
#include <variant>
#include <vector>
#include <utility>

#include "common/cp866.h"
#include "common/utf8_locale.h"
#include "common/write_all.h"
#include "console/terminal/curses_library.h"
#include "console/terminal/glyphs.h"
#include "console/terminal/signals.h"
#include "console/terminal/terminfo.h"

namespace console {
namespace {

// DECSCUSR cursor shapes: the underline of overwrite, the block of insert.
constexpr int UnderlineShape = 3;
constexpr int BlockShape = 1;


// Raw input: every key arrives as its bytes, Ctrl+C, Ctrl+Z and Ctrl+\ too,
// and Enter (13) stays apart from Ctrl+J (10).
void MakeInputRaw(int fd) {
  termios t;
  if (tcgetattr(fd, &t) != 0) return;
  t.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | BRKINT | PARMRK | INPCK);
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSADRAIN, &t);
}

ColorDepth SetUpColors() {
  if (!Curses().hasColors() || Curses().startColor() != OK) return ColorDepth::None;
  ColorDepth depth = *Curses().colors >= 16 && *Curses().colorPairs >= 256 ? ColorDepth::Sixteen
                     : *Curses().colors >= 8 && *Curses().colorPairs >= 64 ? ColorDepth::Eight
                                                       : ColorDepth::None;
  // Pair 0 stays the terminal's own colours, which no cell is drawn in: the
  // reset curses writes after each update then needs no colours after it.
  if (depth != ColorDepth::None) Curses().useDefaultColors();
  return depth;
}

// The key that leaves the program while the terminal is too small for it.
constexpr char LeaveKey = 3;  // Ctrl+C

// What the program asks of the terminal's input while it runs, and gives
// back: pasted text marked (DECSET 2004), so that it is data, not keys; and
// keys with modifiers that a control character cannot tell apart sent as
// such where the terminal can (modifyOtherKeys, level 1: Ctrl+Shift+Z, redo,
// apart from Ctrl+Z, undo), every other key as before. The last resets the
// level to the terminal's own.
constexpr std::string_view InputModesOn = "\x1b[?2004h\x1b[>4;1m", InputModesOff = "\x1b[?2004l\x1b[>4m";
// The mouse's buttons and wheel reported (1000) in the SGR form (1006); the
// program acts on no drag, so it asks for none (1002). Off in the reverse order.
constexpr std::string_view MouseOn = "\x1b[?1000h\x1b[?1006h", MouseOff = "\x1b[?1006l\x1b[?1000l";
constexpr std::chrono::milliseconds PasteIdle{PasteIdleMs};

WINDOW* Stdscr() { return *Curses().stdscr; }

const char* StringCapability(const char* name) {
  char* s = Curses().tigetstr(name);
  return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

// Milliseconds from now until t, rounded up; 0 if t has passed.
int MillisecondsUntil(std::chrono::steady_clock::time_point t, std::chrono::steady_clock::time_point now) {
  if (t <= now) return 0;
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(t - now).count();
  return static_cast<int>(std::min<decltype(ms)>(ms, INT_MAX));
}

}  // namespace

TerminalBackend::~TerminalBackend() { Restore(); }

bool TerminalBackend::Open(std::string& error, bool mouse) {
  if (open_) return true;
  if (!LoadCurses(error)) return false;
  fd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    error = std::string("cannot open the terminal /dev/tty: ") + std::strerror(errno);
    return false;
  }
  // Before newterm(), so that ncurses leaves these signals to us.
  if (!CatchTerminalSignals()) {
    error = std::string("cannot make the signal pipe: ") + std::strerror(errno);
    return false;
  }
  struct termios shellSettings;
  bool haveShellSettings = tcgetattr(fd_, &shellSettings) == 0;
  ChooseUtf8Locale();
  escapeDelay_ = std::chrono::milliseconds(EscapeDelayMs());
  file_ = fdopen(fd_, "r+");
  if (file_) screen_ = Curses().newterm(nullptr, file_, file_);
  const char* term = std::getenv("TERM");
  if (!screen_) {
    error = std::string("cannot use the terminal type \"") + (term ? term : "") + "\"";
    return false;
  }
  Curses().setTerm(screen_);
  // Asked before the screen is touched: newterm has written nothing yet, but
  // it may have changed the terminal's modes (output without CR for "dumb").
  if (!CanAddressCursor()) {
    Curses().delscreen(screen_);
    screen_ = nullptr;
    if (haveShellSettings) tcsetattr(fd_, TCSADRAIN, &shellSettings);
    error = std::string("the terminal type \"") + (term ? term : "") + "\" cannot place the cursor";
    return false;
  }
  Curses().raw();
  Curses().noecho();
  Curses().nonl();
  Curses().typeahead(-1);
  Curses().intrflush(Stdscr(), FALSE);
  Curses().leaveok(Stdscr(), FALSE);
  MakeInputRaw(fd_);
  Curses().defProgMode();

  depth_ = SetUpColors();
  mouse_ = mouse && TerminalReportsMouse();
  setShape_ = StringCapability("Ss");
  resetShape_ = StringCapability("Se");
  for (int b = 0; b < 256; ++b) glyphs_[b] = GlyphOf(static_cast<std::uint8_t>(b));
  if (haveShellSettings) {
    std::string reset(InputModesOff);
    if (mouse_) reset += MouseOff;
    for (const char* cap : {"rmcup", "sgr0", "cnorm", "Se"})
      if (const char* s = StringCapability(cap)) reset += TerminfoBytes(s);
    RestoreTerminalOnCrash(fd_, shellSettings, reset.c_str());
  }
  LeaveTheFirstUpdate();
  open_ = true;
  Queue(InputModesOn);
  Redraw();
  return true;
}

// Until it has once given the terminal back and taken it again, ncurses
// writes out each cursor movement of a screen at once, with a write of its
// own (some sixty for the title screen, each waking the terminal): so it does
// that here, before anything is drawn (its modes back at once), and every
// screen after goes out in one write.
void TerminalBackend::LeaveTheFirstUpdate() {
  Curses().endwin();
  Curses().resetProgMode();
}

void TerminalBackend::Present(const Cell (&screen)[ScreenRows][ScreenCols], const CursorState& cursor) {
  std::copy(&screen[0][0], &screen[0][0] + ScreenRows * ScreenCols, &latest_[0][0]);
  cursor_ = cursor;
  presented_ = true;
  if (!open_ || restored_ || tooSmall_) return;
  DrawScreen(!drawnValid_);
}

// A pair for each pair of colours the screens use, made in the order they
// first appear: far fewer than the 63 the Linux console has to give.
short TerminalBackend::PairOf(std::uint8_t attr, const CellLook& look) {
  short& pair = pairs_[attr];
  if (pair == 0) {
    if (look.foreground == NoColor) return 0;
    pair = static_cast<short>(std::max(Curses().allocPair(look.foreground, look.background), 0));
  }
  return pair;
}

// By a hash of the two: curses checks and measures a character each time it
// makes a cell of it, and a screen has few of them.
struct TerminalBackend::MadeCells {
  struct Made {
    bool made = false;
    Cell of;
    cchar_t cell;
  };
  Made made[1024];

  const cchar_t& Of(Cell cell, TerminalBackend& backend) {
    Made& m = made[(cell.ch * 61u + cell.attr) % std::size(made)];
    if (!m.made || !(m.of == cell)) {
      const CellLook look = LookOf(cell.attr, backend.depth_);
      attr_t attrs = A_NORMAL;
      if (look.bold) attrs |= A_BOLD;
      if (look.reverse) attrs |= A_REVERSE;
      const wchar_t text[2] = {backend.glyphs_[cell.ch], L'\0'};
      Curses().setcchar(&m.cell, text, attrs, backend.PairOf(cell.attr, look), nullptr);
      m.made = true;
      m.of = cell;
    }
    return m.cell;
  }
};

// Only the cells that changed since the last time, unless everything: each
// run of them put in one call, which takes the cells as they are (a cell at
// a time, curses would look at each as text typed, to place and wrap it).
void TerminalBackend::DrawScreen(bool everything) {
  if (!made_) made_ = std::make_unique<MadeCells>();
  cchar_t run[ScreenCols];
  for (int row = firstRow_; row < ScreenRows; ++row) {
    for (int col = 0; col < ScreenCols;) {
      int n = 0;
      for (; col + n < ScreenCols && (everything || !(drawn_[row][col + n] == latest_[row][col + n])); ++n) {
        run[n] = made_->Of(latest_[row][col + n], *this);
        drawn_[row][col + n] = latest_[row][col + n];
      }
      if (n == 0) {
        ++col;
        continue;
      }
      Curses().wmove(Stdscr(), row - firstRow_, col);
      Curses().waddWchnstr(Stdscr(), run, n);
      col += n;
    }
  }
  drawnValid_ = true;
  ShowCursor();
}

// Refreshes the terminal with the cursor in place, shown or hidden, in its shape.
void TerminalBackend::ShowCursor() {
  int want = !cursor_.visible ? 0 : (setShape_ || !cursor_.insertShape) ? 1 : 2;
  Curses().wmove(Stdscr(), std::clamp(cursor_.y - firstRow_, 1, ScreenRows - firstRow_) - 1,
                 std::clamp(cursor_.x, 1, ScreenCols) - 1);
  // A hidden cursor may stay wherever the drawing left it: no move at the end of each update.
  Curses().leaveok(Stdscr(), want == 0 ? TRUE : FALSE);
  if (want == 0 && visibility_ != 0) {  // hidden before the drawing, so that it does not flicker along
    Curses().cursSet(0);
    visibility_ = 0;
  }
  Curses().wnoutrefresh(Stdscr());
  WriteQueued();
  Curses().doupdate();
  if (want == 0) return;
  if (visibility_ != want) {
    if (Curses().cursSet(want) == ERR && want == 2) Curses().cursSet(1);
    visibility_ = want;
  }
  if (setShape_) SendCursorShape(cursor_.insertShape ? BlockShape : UnderlineShape);
}

void TerminalBackend::SendCursorShape(int decscusr) {
  if (shapeSent_ == decscusr) return;
  const char* seq = decscusr >= 0 ? Curses().tiparm(setShape_, decscusr)
                    : resetShape_ ? resetShape_
                                  : Curses().tiparm(setShape_, 0);
  if (seq) WriteAll(fd_, TerminfoBytes(seq));
  shapeSent_ = decscusr;
}

void TerminalBackend::DrawNotice() {
  constexpr std::string_view head = "Термiнал "_cp, tail = ": потрiбно щонайменше 80x24"_cp;
  constexpr std::string_view leave = "Ctrl+C - вихiд"_cp;
  const std::string text = std::string(head) + std::to_string(cols_) + "x" + std::to_string(rows_) + std::string(tail);
  // Word by word into lines of the terminal's width, then how to leave.
  std::vector<std::string> lines(1);
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > static_cast<std::size_t>(cols_))
      lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    start = end + 1;
  }
  lines.emplace_back(leave);
  for (std::size_t row = 0; row < lines.size() && row < static_cast<std::size_t>(rows_); ++row) {
    std::wstring wide;
    for (char c : lines[row]) wide += glyphs_[static_cast<unsigned char>(c)];
    Curses().wmove(Stdscr(), static_cast<int>(row), 0);
    Curses().waddnwstr(Stdscr(), wide.c_str(), cols_);
  }
  if (visibility_ != 0) {
    Curses().cursSet(0);
    visibility_ = 0;
  }
  Curses().wnoutrefresh(Stdscr());
  WriteQueued();
  Curses().doupdate();
}

void TerminalBackend::Redraw() {
  winsize size = {};
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    cols_ = size.ws_col;
  } else {
    rows_ = *Curses().screenLines;
    cols_ = *Curses().screenCols;
  }
  if (rows_ != *Curses().screenLines || cols_ != *Curses().screenCols) {
    Curses().resizeTerm(rows_, cols_);
    resized_ = open_;
  }
  tooSmall_ = rows_ < ScreenRows - 1 || cols_ < ScreenCols;
  firstRow_ = rows_ < ScreenRows ? 1 : 0;
  // Nothing to click while the notice shows: the mouse is the terminal's then.
  SendMouseMode(!tooSmall_);
  Curses().werase(Stdscr());
  Curses().clearok(*Curses().curscr, TRUE);
  drawnValid_ = false;
  if (tooSmall_) {
    DrawNotice();
  } else if (presented_) {
    DrawScreen(true);
  }
}

void TerminalBackend::WriteQueued() {
  if (!queued_.empty()) WriteAll(fd_, std::exchange(queued_, std::string()));
}

// On, it goes out before the drawing that follows; off at once, since the
// terminal may be given back next.
void TerminalBackend::SendMouseMode(bool on) {
  on = on && mouse_;
  if (on == mouseSent_) return;
  if (on)
    Queue(MouseOn);
  else
    WriteAll(fd_, MouseOff);
  mouseSent_ = on;
}

// The mouse events just decoded, from index `from` on, placed on the
// program's screen: on a terminal of 24 rows its row 1 shows screen row 2.
// An event beyond the screen (a terminal larger than 80x25) is dropped.
void TerminalBackend::PlaceMouse(std::deque<Event>& events, std::size_t from) const {
  for (std::size_t i = from; i < events.size();) {
    if (auto* m = std::get_if<Mouse>(&events[i])) {
      m->y += firstRow_;
      if (m->x > ScreenCols || m->y > ScreenRows) {
        events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    ++i;
  }
}

void TerminalBackend::ReadTerminal(std::deque<Event>& keys) {
  char buf[512];
  ssize_t n = read(fd_, buf, sizeof buf);
  if (n > 0 && tooSmall_) {
    // Kept for when the screen fits again; Ctrl+C leaves, as the notice says.
    const std::string_view typed(buf, static_cast<std::size_t>(n));
    if (typed.find(LeaveKey) != std::string_view::npos) EndBySignal(SIGTERM);
    heldInput_.append(typed);
  } else if (n > 0) {
    const std::size_t before = keys.size();
    decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)), keys);
    PlaceMouse(keys, before);
    if (decoder_.TakeUnmappable() > 0) Bell();
    lastInput_ = Clock::now();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    HangUp();  // the terminal is gone
  }
}

void TerminalBackend::ReadInput(std::deque<Event>& keys, int timeoutMs) {
  if (!open_ || restored_) return;
  WriteQueued();  // the modes the input is read in, before any is awaited
  const std::size_t before = keys.size();
  const bool forever = timeoutMs < 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  bool polled = false;
  for (;;) {
    // What was typed while the terminal was too small, once it fits again.
    if (!tooSmall_ && !heldInput_.empty()) {
      // Less the mouse: a click on the notice meant nothing on the screen.
      std::deque<Event> held;
      decoder_.Feed(std::exchange(heldInput_, std::string()), held);
      for (Event& e : held)
        if (!std::holds_alternative<Mouse>(e)) keys.push_back(std::move(e));
      lastInput_ = Clock::now();
    }
    if (resized_) {
      resized_ = false;
      keys.emplace_back(Resize{cols_, rows_});
    }
    Clock::time_point now = Clock::now();
    if (decoder_.Pending() && now >= lastInput_ + escapeDelay_) {
      const std::size_t flushed = keys.size();
      decoder_.Flush(keys);
      PlaceMouse(keys, flushed);
    }
    if (decoder_.InPaste() && now >= lastInput_ + PasteIdle) decoder_.EndUnfinishedPaste(keys);
    if (keys.size() > before) return;
    if (!forever && polled && now >= deadline) return;
    int wait = forever ? -1 : MillisecondsUntil(deadline, now);
    const auto endWaitAt = [&](Clock::time_point t) {
      const int left = MillisecondsUntil(t, now);
      wait = wait < 0 ? left : std::min(wait, left);
    };
    if (decoder_.Pending()) endWaitAt(lastInput_ + escapeDelay_);
    if (decoder_.InPaste()) endWaitAt(lastInput_ + PasteIdle);
    pollfd fds[2] = {{SignalPipe(), POLLIN, 0}, {fd_, POLLIN, 0}};
    int ready = poll(fds, 2, wait);
    polled = true;
    if (ready <= 0) continue;
    if (fds[0].revents & POLLIN) HandleSignals();
    if (fds[1].revents) ReadTerminal(keys);
  }
}

void TerminalBackend::Sleep(int milliseconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  for (;;) {
    int wait = MillisecondsUntil(deadline, Clock::now());
    if (wait <= 0) return;
    pollfd fd = {SignalPipe(), POLLIN, 0};
    if (poll(&fd, 1, wait) > 0 && open_ && !restored_) HandleSignals();
  }
}

void TerminalBackend::HandleSignals() {
  CaughtSignals caught = TakeCaughtSignals();
  if (caught.terminate) EndBySignal(caught.terminate);
  bool redraw = caught.resize;
  if (caught.stop) {
    Suspend();
    CaughtSignals meanwhile = TakeCaughtSignals();
    if (meanwhile.terminate) EndBySignal(meanwhile.terminate);
    caught.resume = true;
  }
  if (caught.resume) {
    // Whoever had the terminal meanwhile may have changed its modes.
    Curses().resetProgMode();
    Queue(InputModesOn);
    shapeSent_ = -1;
    mouseSent_ = false;  // the redraw turns it on again
    redraw = true;
  }
  if (redraw) Redraw();
}

// Gives the terminal back to the shell while stopped; the caller redraws.
void TerminalBackend::Suspend() {
  queued_.clear();  // the resume turns them on again
  if (shapeSent_ >= 0) SendCursorShape(-1);
  SendMouseMode(false);
  WriteAll(fd_, InputModesOff);
  Curses().endwin();
  StopProcess();
}

void TerminalBackend::Bell() {
  if (open_ && !restored_) Curses().beep();
}

void TerminalBackend::Restore() {
  if (!open_ || restored_) return;
  restored_ = true;
  queued_.clear();
  Curses().cursSet(1);
  SendMouseMode(false);
  WriteAll(fd_, InputModesOff);
  Curses().endwin();
  if (shapeSent_ >= 0) SendCursorShape(-1);
  // Without an alternate screen (the Linux console, a VT220) the program's
  // last screen would stay under the shell, with what is written after us
  // drawn over its bottom line: clear it, as leaving the alternate screen does.
  if (!StringCapability("smcup"))
    if (const char* clear = StringCapability("clear")) WriteAll(fd_, TerminfoBytes(clear));
}

void TerminalBackend::WriteAfterRestore(std::string_view utf8) {
  if (fd_ >= 0) WriteAll(fd_, utf8);
}

void TerminalBackend::HangUp() { EndBySignal(SIGHUP); }

void TerminalBackend::EndBySignal(int signal) {
  RunEndingHook();
  Exit(128 + signal);
}

void TerminalBackend::Exit(int exitCode) {
  Restore();
  std::exit(exitCode);
}

Backend& OpenTerminal(bool mouse) {
  static TerminalBackend terminal;
  std::string error;
  if (!terminal.Open(error, mouse)) {
    std::fprintf(stderr, "vimo: %s\n", error.c_str());
    std::exit(1);
  }
  return terminal;
}

}  // namespace console
