// Turns the bytes a terminal sends for the keys pressed into the program's
// events: a character as its code page 866 byte, an extended key (function,
// cursor and editing keys, Alt combinations) as its PC scan code, each with
// the modifiers the terminal reports, a bracketed paste as its text, and a
// mouse report (the SGR form of mode 1006, the old X10 form) as a mouse
// event at the terminal's column and row, which the back end places on the
// screen. The escape sequences of xterm, rxvt, tmux/screen and the Linux
// console are understood; sequences that mean nothing the program knows are
// dropped whole.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "console/event.h"

namespace console {

// An Esc with nothing after it for this long is the Esc key itself, unless
// ESCDELAY (milliseconds, as curses takes it) says otherwise.
inline constexpr int EscapeTimeoutMs = 25;
int EscapeDelayMs();

// A paste whose end never comes (a terminal or a link that dropped it) must
// not take every later key as its text: it ends this long after its last
// byte (the back end calls EndUnfinishedPaste), or once it holds this many
// bytes; what came is the paste, and what follows is keys again.
inline constexpr int PasteIdleMs = 1000;
inline constexpr std::size_t MaxPasteBytes = std::size_t{1} << 20;

class KeyDecoder {
 public:
  // Decodes the bytes, appending the events found. Bytes may come in any
  // pieces: a sequence cut short waits for the rest (Pending()).
  void Feed(std::string_view bytes, std::deque<Event>& events);

  // Nothing more came in time: a waiting Esc becomes the Esc key (Esc with
  // "[" or "O" the Alt key of that character), an unfinished sequence is
  // dropped.
  void Flush(std::deque<Event>& events);

  // How many typed characters had no code page 866 form, not even a
  // neighbour's, since the last call (the back end rings the bell for them).
  unsigned TakeUnmappable();

  // Whether bytes are waiting for the rest of their sequence. Inside a
  // paste nothing waits on time: the paste ends with its own sequence.
  bool Pending() const { return !pending_.empty() && !inPaste_; }

  // A bracketed paste (ESC [200~ text ESC [201~) is one Paste event.

  // Inside a paste whose end has not come yet.
  bool InPaste() const { return inPaste_; }
  // Ends such a paste where it stands, with what came of it.
  void EndUnfinishedPaste(std::deque<Event>& events);

 private:
  void EndPaste(std::deque<Event>& events);
  void FeedPending(std::string_view bytes, std::deque<Event>& events);
  void FlushPending(std::deque<Event>& events);
  unsigned unmappable_ = 0;

  std::string pending_;
  bool inPaste_ = false;
  std::string paste_;  // the UTF-8 of the paste so far
  bool skipping_ = false;  // inside a sequence too long to be a key
};

}  // namespace console
