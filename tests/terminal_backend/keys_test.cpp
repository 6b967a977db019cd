// The terminal key decoder: escape sequences of the common terminals, Alt
// combinations, UTF-8 text, the Esc timeout, bytes split across reads, mouse
// reports, and sequences that mean no key.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "console/event.h"
#include "console/terminal/key_decoder.h"

using console::KeyDecoder;

namespace {

using console::Event;
using Events = std::vector<std::string>;
using Queue = std::deque<Event>;
namespace modifier = console::modifier;

std::string ModifierNames(std::uint8_t modifiers) {
  std::string out;
  if (modifiers & modifier::Shift) out += "+Shift";
  if (modifiers & modifier::Ctrl) out += "+Ctrl";
  if (modifiers & modifier::Alt) out += "+Alt";
  return out;
}

// A mouse event: "mouse left press 10,5", with its modifiers always.
std::string Described(const console::Mouse& m) {
  constexpr const char* Buttons[] = {"none", "left", "middle", "right"};
  constexpr const char* Actions[] = {"press", "release", "drag", "wheel-up", "wheel-down"};
  return std::string("mouse ") + Buttons[static_cast<int>(m.button)] + " " + Actions[static_cast<int>(m.action)] +
         " " + std::to_string(m.x) + "," + std::to_string(m.y) + ModifierNames(m.modifiers);
}

// An event as the tests compare it: "'a'" or "\x1a" for a character,
// "scan 59" for an extended key, with "+Shift", "+Ctrl", "+Alt" where asked,
// "paste" with its bytes, and the mouse as above.
std::string Described(const Event& e, bool withModifiers) {
  std::string out;
  if (const auto* paste = std::get_if<console::Paste>(&e)) return "paste \"" + paste->text + "\"";
  if (const auto* mouse = std::get_if<console::Mouse>(&e)) return Described(*mouse);
  const auto* key = std::get_if<console::Key>(&e);
  if (!key) return "not a key";
  char buf[16];
  if (key->extended)
    std::snprintf(buf, sizeof buf, "scan %d", key->code);
  else if (key->code > 32 && key->code < 127)
    std::snprintf(buf, sizeof buf, "'%c'", key->code);
  else
    std::snprintf(buf, sizeof buf, "\\x%02x", key->code);
  out = buf;
  if (withModifiers) out += ModifierNames(key->modifiers);
  return out;
}

// Expected keys: characters, X(scan) for an extended key, P(text) for a paste.
Events K(std::string_view chars) {
  Events out;
  for (char c : chars) out.push_back(Described(console::CharKey(static_cast<std::uint8_t>(c)), false));
  return out;
}
Events X(int scan) { return {Described(console::ExtendedKey(static_cast<std::uint8_t>(scan)), false)}; }
Events P(std::string text) { return {Described(console::Paste{std::move(text)}, false)}; }
Events operator+(Events a, const Events& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Extended keys one after another.
Events Xs(std::initializer_list<int> scans) {
  Events out;
  for (int s : scans) out = out + X(s);
  return out;
}

Events Taken(Queue& events, bool withModifiers = false) {
  Events out;
  for (const Event& e : events) out.push_back(Described(e, withModifiers));
  events.clear();
  return out;
}

// A complete input decodes to the same events fed whole and fed a byte at
// a time, with nothing left waiting.
void ExpectWholeAndByByte(const std::string& input, const Events& expected) {
  KeyDecoder whole, byByte;
  Queue events;
  whole.Feed(input, events);
  EXPECT_EQ(Taken(events), expected);
  for (char b : input) byByte.Feed(std::string_view(&b, 1), events);
  EXPECT_EQ(Taken(events), expected);
  EXPECT_FALSE(byByte.Pending());
}

// Every case is a complete input: it must decode without waiting for more.
struct Case {
  const char* what;
  std::string input;
  Events expected;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // --- function keys ---
      {"xterm F1..F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", Xs({59, 60, 61, 62})},
      {"xterm F5..F12", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       Xs({63, 64, 65, 66, 67, 68, 133, 134})},
      {"vt/rxvt F1..F5", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", Xs({59, 60, 61, 62, 63})},
      {"Linux console F1..F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", Xs({59, 60, 61, 62, 63})},
      {"Shift+F1, F5, F10", "\x1b[1;2P\x1b[15;2~\x1b[21;2~", Xs({84, 88, 93})},
      {"Ctrl+F1, F4, F10", "\x1b[1;5P\x1b[1;5S\x1b[21;5~", Xs({94, 97, 103})},
      {"Alt+F1, F2, F10", "\x1b[1;3P\x1b[1;3Q\x1b[21;3~", Xs({104, 105, 113})},
      {"Shift/Ctrl/Alt+F11, F12", "\x1b[23;2~\x1b[24;2~\x1b[23;5~\x1b[24;5~\x1b[23;3~\x1b[24;3~",
       Xs({135, 136, 137, 138, 139, 140})},
      {"old xterm Shift+F1 in SS3", "\x1bO2P", X(84)},
      {"rxvt Shift+F3, F10 as F13, F20", "\x1b[25~\x1b[34~", Xs({86, 93})},
      {"rxvt Ctrl+F1, Shift+F11", "\x1b[11^\x1b[23$", Xs({94, 135})},

      // --- cursor and editing keys ---
      {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", Xs({72, 80, 77, 75})},
      {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", Xs({72, 80, 77, 75})},
      {"Home, End in CSI and SS3", "\x1b[H\x1b[F\x1bOH\x1bOF", Xs({71, 79, 71, 79})},
      {"CSI 1~..6~", "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~", Xs({71, 82, 83, 79, 73, 81})},
      {"rxvt Home, End", "\x1b[7~\x1b[8~", Xs({71, 79})},
      {"keypad centre: xterm, Linux console, SS3", "\x1b[E\x1b[G\x1bOE", Xs({76, 76, 76})},
      {"Ctrl+Left, Right, End, PgDn, Home, PgUp",
       "\x1b[1;5D\x1b[1;5C\x1b[1;5F\x1b[6;5~\x1b[1;5H\x1b[5;5~", Xs({115, 116, 117, 118, 119, 132})},
      {"Ctrl+Up, Down, Ins, Del", "\x1b[1;5A\x1b[1;5B\x1b[2;5~\x1b[3;5~", Xs({141, 145, 146, 147})},
      {"Alt+Home, Up, PgUp, Left, Right", "\x1b[1;3H\x1b[1;3A\x1b[5;3~\x1b[1;3D\x1b[1;3C",
       Xs({151, 152, 153, 155, 157})},
      {"Alt+End, Down, PgDn, Ins, Del", "\x1b[1;3F\x1b[1;3B\x1b[6;3~\x1b[2;3~\x1b[3;3~",
       Xs({159, 160, 161, 162, 163})},
      {"Shift+cursor keys are the keys alone", "\x1b[1;2A\x1b[2;2~\x1b[3;2~\x1b[1;2H", Xs({72, 82, 83, 71})},
      {"Ctrl+Shift counts as Ctrl, Ctrl+Alt as Alt", "\x1b[1;6D\x1b[3;7~", Xs({115, 163})},
      {"Meta counts as Alt", "\x1b[1;9A", X(152)},
      {"old modifier form in SS3", "\x1bO5D", X(115)},
      {"rxvt Shift+Ins, Ctrl+Ins, Ctrl+Home", "\x1b[2$\x1b[2^\x1b[7^", Xs({82, 146, 119})},
      {"rxvt Shift+arrows, Ctrl+arrows", "\x1b[a\x1b[d\x1bOa\x1bOb\x1bOc\x1bOd",
       Xs({72, 75, 141, 145, 116, 115})},

      // --- keypad in application mode ---
      {"keypad Enter", "\x1bOM", K("\r")},
      {"keypad characters",
       "\x1bOj\x1bOk\x1bOl\x1bOm\x1bOn\x1bOo\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy\x1bOX",
       K("*+,-./0123456789=")},

      // --- control keys ---
      {"Enter and Ctrl+J stay apart", "\r\n", K("\r\n")},
      {"Backspace as 127 and as 8", "\x7f\x08", K("\x08\x08")},
      {"Tab, Ctrl+C, Ctrl+Z, Ctrl+\\", "\t\x03\x1a\x1c", K("\t\x03\x1a\x1c")},
      {"Ctrl+Space", std::string("\0", 1), X(3)},
      {"Shift+Tab", "\x1b[Z", X(15)},
      {"Ctrl+Enter, modifyOtherKeys and kitty", "\x1b[27;5;13~\x1b[13;5u", K("\n\n")},
      {"kitty Enter, Esc, Backspace, Ctrl+A", "\x1b[13u\x1b[27u\x1b[127u\x1b[97;5u", K("\r\x1b\x08\x01")},

      // --- Alt with a character ---
      {"Alt+q..p", "\x1bq\x1bw\x1b" "e\x1br\x1bt\x1by\x1bu\x1bi\x1bo\x1bp",
       Xs({16, 17, 18, 19, 20, 21, 22, 23, 24, 25})},
      {"Alt+a..l", "\x1b" "a\x1bs\x1b" "d\x1b" "f\x1bg\x1bh\x1bj\x1bk\x1bl", Xs({30, 31, 32, 33, 34, 35, 36, 37, 38})},
      {"Alt+z..m", "\x1bz\x1bx\x1b" "c\x1bv\x1b" "b\x1bn\x1bm", Xs({44, 45, 46, 47, 48, 49, 50})},
      {"Alt with capitals", "\x1b" "C\x1bQ\x1bM", Xs({46, 16, 50})},
      {"Alt+1..9, 0, -, =", "\x1b" "1\x1b" "2\x1b" "5\x1b" "9\x1b" "0\x1b-\x1b=", Xs({120, 121, 124, 128, 129, 130, 131})},
      {"Alt+, . /", "\x1b,\x1b.\x1b/", Xs({51, 52, 53})},
      {"Alt with shifted punctuation is the same key", "\x1b!\x1b<\x1b?", Xs({120, 51, 53})},
      {"Alt+Enter, Alt+Backspace, Alt+Space", "\x1b\r\x1b\x7f\x1b ", Xs({28, 14}) + K(" ")},
      {"Esc before a sequence: Alt+Up, Alt+F1", "\x1b\x1b[A\x1b\x1bOP", Xs({152, 104})},
      {"Esc before a modified sequence", "\x1b\x1b[1;5D", X(155)},
      {"Esc Esc and a character: Esc, then Alt", "\x1b\x1bx", K("\x1b") + X(45)},

      // --- UTF-8 text ---
      {"ASCII", "Ab1 ~", K("Ab1 ~")},
      {"Cyrillic", "АаЯяЖж", K("АаЯяЖж"_cp)},
      {"Ё ё Є є Ї ї Ў ў", "ЁёЄєЇїЎў", K("ЁёЄєЇїЎў"_cp)},
      {"Ukrainian і and І as Latin i, I", "іІ", K("iI")},
      {"box and other code page 866 characters", "─│╬░█°№", K("─│╬░█°№"_cp)},
      {"characters outside code page 866: ґ as г, the rest dropped", "aґb😀c中d€", K("a\xA3" "bcd")},
      {"typographic marks as their plain neighbours", "Ґ’ʼ‘«»„“”–—…\u00A0", K("\x83" "'''\"\"\"\"\"--... ")},
      {"invalid UTF-8 dropped, what follows kept", "\xff" "a\xc3(\xc0\xaf" "b\xe0\x80\x80" "c", K("a(bc")},

      // --- Alt with a Cyrillic letter: the Latin key in the same place ---
      {"Alt+с, Alt+С", "\x1bс\x1bС", Xs({46, 46})},
      {"Alt+й ц у к е н г ш щ з х ї", "\x1bй\x1bц\x1bу\x1bк\x1bе\x1bн\x1bг\x1bш\x1bщ\x1bз\x1bх\x1bї",
       Xs({16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27})},
      {"Alt+ф і в а п р о л д ж є", "\x1bф\x1bі\x1bв\x1bа\x1bп\x1bр\x1bо\x1bл\x1bд\x1bж\x1bє",
       Xs({30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40})},
      {"Alt+я ч с м и т ь б ю", "\x1bя\x1bч\x1bс\x1bм\x1bи\x1bт\x1bь\x1bб\x1bю",
       Xs({44, 45, 46, 47, 48, 49, 50, 51, 52})},
      {"Alt with Russian ы э and capitals І Ї Є Й", "\x1bы\x1bэ\x1bІ\x1bЇ\x1bЄ\x1bЙ", Xs({31, 40, 31, 27, 40, 16})},
      {"Alt with a character of no key dropped", "\x1bґ\x1b€x", K("x")},

      // --- sequences that mean no key, and decoding goes on after them ---
      {"unknown numbered key", "\x1b[99~x", K("x")},
      {"unknown final letter", "\x1b[1;5Xx\x1bOzy", K("xy")},
      {"a bracketed paste is one event with its text", "\x1b[200~hi\x1b[201~", P("hi")},
      {"focus events", "\x1b[I\x1b[Ox", K("x")},
      {"urxvt mouse report (mode 1015, never asked for)", "\x1b[32;10;5Mx", K("x")},
      {"terminal reply", "\x1b[?1;2cx", K("x")},
      {"sequence with intermediates", "\x1b[2 qx", K("x")},
      {"sequence broken by another Esc", "\x1b[1;\x1b[A", X(72)},
      {"Linux console bracket sequence of no key", "\x1b[[Zx", K("x")},
      {"Alt with a control character", "\x1b\x01x", K("x")},
  };
  return cases;
}

TEST(TerminalKeys, EachCaseDecodesInOneRead) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    KeyDecoder decoder;
    Queue keys;
    decoder.Feed(c.input, keys);
    EXPECT_EQ(Taken(keys), c.expected);
    EXPECT_FALSE(decoder.Pending());
  }
}

// The text of a bracketed paste, whatever pieces it comes in: code page 866,
// its line ends and tabs kept, keys inside it not taken as keys.
TEST(TerminalKeys, APasteIsOneEventWithItsText) {
  const std::string paste = "\x1b[200~1,5\r\n2\t\x1b[Aґ\x1b[201~x";
  for (std::size_t piece : {paste.size(), std::size_t{1}, std::size_t{5}}) {
    SCOPED_TRACE(piece);
    KeyDecoder decoder;
    Queue keys;
    for (std::size_t i = 0; i < paste.size(); i += piece) decoder.Feed(paste.substr(i, piece), keys);
    EXPECT_EQ(Taken(keys), P("1,5\r\n2\t\x1b[A\xA3") + K("x"));
    EXPECT_FALSE(decoder.Pending());
  }
}

// A paste whose end never comes is ended by the back end after a pause
// (EndUnfinishedPaste) or by its size; either way what came is the paste,
// whatever pieces it came in, and the bytes after it are keys again.
TEST(TerminalKeys, APasteWithoutItsEndEndsAndKeysAreKeysAgain) {
  const std::string big(console::MaxPasteBytes, '7');
  struct Case {
    const char* what;
    std::string input;
    bool endedByPause;
    std::string pasted;
  };
  const Case cases[] = {
      {"ended by the pause", "\x1b[200~1\r\n2", true, "1\r\n2"},
      {"ended by the pause after what may begin its end", "\x1b[200~12\x1b[20", true, "12\x1b[20"},
      {"ended by its size", "\x1b[200~" + big + "12", false, big},
      {"its end just after the size", "\x1b[200~" + big + "\x1b[201~", false, big},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {c.input.size(), std::size_t{4096}, std::size_t{3}}) {
      if (piece == 3 && c.input.size() > 1000) continue;
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
      KeyDecoder decoder;
      Queue keys;
      for (std::size_t i = 0; i < c.input.size(); i += piece) decoder.Feed(c.input.substr(i, piece), keys);
      EXPECT_EQ(decoder.InPaste(), c.endedByPause);
      decoder.EndUnfinishedPaste(keys);
      EXPECT_FALSE(decoder.InPaste());
      decoder.Feed("3\x1b[B", keys);
      // The paste with its text, whatever followed it in the input (the
      // "12" after a paste at its size), then the keys typed after.
      Events expected = P(c.pasted);
      if (!c.endedByPause && c.input.ends_with("12")) expected = expected + K("12");
      EXPECT_EQ(Taken(keys), expected + K("3") + X(80));
    }
  }
}

// A spreadsheet's thousands separators, a no-break space wide or narrow,
// stay no-break spaces in a paste (where a typed one is a blank), so that
// the grid can tell them from a blank between two values.
TEST(TerminalKeys, APasteKeepsItsNoBreakSpaces) {
  KeyDecoder decoder;
  Queue keys;
  decoder.Feed("\x1b[200~1\u00a0234,5 7\r\n1\u202f000\x1b[201~", keys);
  EXPECT_EQ(Taken(keys), P("1\xff" "234,5 7\r\n1\xff" "000"));
  EXPECT_EQ(decoder.TakeUnmappable(), 0u);
}

// Each character without even a neighbour is counted, for the bell.
TEST(TerminalKeys, CharactersWithoutACodePage866FormAreCounted) {
  KeyDecoder decoder;
  Queue keys;
  decoder.Feed("a😀ґ中€", keys);
  EXPECT_EQ(decoder.TakeUnmappable(), 3u);
  EXPECT_EQ(decoder.TakeUnmappable(), 0u);
  EXPECT_EQ(Taken(keys), K("a\xA3"));
}

TEST(TerminalKeys, EachCaseDecodesOneByteAtATime) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    KeyDecoder decoder;
    Queue keys;
    for (char b : c.input) decoder.Feed(std::string_view(&b, 1), keys);
    EXPECT_EQ(Taken(keys), c.expected);
    EXPECT_FALSE(decoder.Pending());
  }
}

TEST(TerminalKeys, SequenceCutInTwoWaitsForTheRest) {
  KeyDecoder decoder;
  Queue keys;
  decoder.Feed("a\x1b[1;", keys);
  EXPECT_EQ(Taken(keys), K("a"));
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("5Cb\xd0", keys);  // the rest, a character, and half of a Cyrillic letter
  EXPECT_EQ(Taken(keys), X(116) + K("b"));
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("\x90", keys);
  EXPECT_EQ(Taken(keys), K("А"_cp));
  EXPECT_FALSE(decoder.Pending());
}

TEST(TerminalKeys, LoneEscIsEscOnlyWhenNothingFollowsInTime) {
  KeyDecoder decoder;
  Queue keys;

  decoder.Feed("\x1b", keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Flush(keys);  // the timeout
  EXPECT_EQ(Taken(keys), K("\x1b"));
  EXPECT_FALSE(decoder.Pending());

  decoder.Feed("x", keys);  // after the timeout: a key of its own
  EXPECT_EQ(Taken(keys), K("x"));

  decoder.Feed("\x1b", keys);
  decoder.Feed("x", keys);  // in time: Alt+X
  EXPECT_EQ(Taken(keys), X(45));
  EXPECT_FALSE(decoder.Pending());
}

TEST(TerminalKeys, FlushSettlesWhatIsLeft) {
  struct FlushCase {
    const char* what;
    std::string input;
    Events expected;
  };
  const FlushCase cases[] = {
      {"Esc Esc: two Esc keys", "\x1b\x1b", K("\x1b\x1b")},
      {"Esc [ alone: Alt+[", "\x1b[", X(26)},
      {"Esc O alone: Alt+O", "\x1bO", X(24)},
      {"unfinished sequence dropped", "z\x1b[1;", K("z")},
      {"Esc and half a letter dropped", "\x1b\xd1", K("")},
      {"half a letter dropped", "\xe2\x94", K("")},
      {"unfinished X10 mouse report dropped", "\x1b[M !", K("")},
  };
  for (const FlushCase& c : cases) {
    SCOPED_TRACE(c.what);
    KeyDecoder decoder;
    Queue keys;
    decoder.Feed(c.input, keys);
    decoder.Flush(keys);
    EXPECT_EQ(Taken(keys), c.expected);
    EXPECT_FALSE(decoder.Pending());
    decoder.Feed("q", keys);  // the decoder starts afresh
    EXPECT_EQ(Taken(keys), K("q"));
  }
}

TEST(TerminalKeys, OverlongSequenceIsDroppedWhole) {
  const std::string garbage = "\x1b[" + std::string(200, '1');
  const struct {
    std::string input;
    Events expected;
  } cases[] = {
      {garbage + "~x", K("x")},        // ended by its final byte
      {garbage + "\x1b[A", X(72)},     // broken off by the next key
  };
  for (const auto& c : cases) ExpectWholeAndByByte(c.input, c.expected);
}

// The modifiers the terminal reports come with each key, so that Ctrl+Z,
// Ctrl+Shift+Z and a plain key stay apart; a character carries Shift in
// its case.
TEST(TerminalKeys, KeysCarryTheirModifiers) {
  const struct {
    const char* what;
    std::string input;
    Events expected;
  } cases[] = {
      {"Ctrl+Z, Ctrl+Y, Ctrl+C as control characters", "\x1a\x19\x03", {"\\x1a+Ctrl", "\\x19+Ctrl", "\\x03+Ctrl"}},
      {"Ctrl+Shift+Z, modifyOtherKeys and kitty", "\x1b[27;6;90~\x1b[122;6u", {"\\x1a+Shift+Ctrl", "\\x1a+Shift+Ctrl"}},
      {"Ctrl+Z in kitty's form", "\x1b[122;5u", {"\\x1a+Ctrl"}},
      {"keys of their own without Ctrl", "\r\t\x7f\x08\x1b", {"\\x0d", "\\x09", "\\x08", "\\x08", "\\x1b"}},
      {"Ctrl+Enter", "\n\x1b[13;5u", {"\\x0a+Ctrl", "\\x0a+Ctrl"}},
      {"a capital carries Shift in its case", "A\x1b[97;2u", {"'A'", "'A'"}},
      {"Shift, Ctrl and Alt with a function key", "\x1b[1;2P\x1b[15;5~\x1b[21;3~\x1b[1;8A",
       {"scan 84+Shift", "scan 98+Ctrl", "scan 113+Alt", "scan 152+Shift+Ctrl+Alt"}},
      {"Shift with an arrow keeps the arrow's code", "\x1b[1;2A", {"scan 72+Shift"}},
      {"Alt with a letter, a Cyrillic letter and Space", "\x1bx\x1bс\x1b ", {"scan 45+Alt", "scan 46+Alt", "\\x20+Alt"}},
      {"Shift+Tab and Ctrl+Space", std::string("\x1b[Z\0", 4), {"scan 15+Shift", "scan 3+Ctrl"}},
      // As tmux sends them once the program has asked for modifyOtherKeys.
      {"Shift+Tab and Ctrl+Shift+Z in the form of the kitty protocol", "\x1b[9;2u\x1b[90;6u",
       {"scan 15+Shift", "\\x1a+Shift+Ctrl"}},
      {"plain keys have none", "a\x1b[A\x1bOP", {"'a'", "scan 72", "scan 59"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeyDecoder decoder;
    Queue keys;
    decoder.Feed(c.input, keys);
    decoder.Flush(keys);
    EXPECT_EQ(Taken(keys, true), c.expected);
  }
}

// Mouse reports: the SGR form the program asks for (CSI < code ; x ; y,
// then M, or m for a release) and the old X10 form (CSI M and three bytes
// from 32 on), amid keys and pastes, in one read, a byte at a time and cut in
// two at every place.
TEST(TerminalKeys, MouseReportsAreMouseEvents) {
  const Events click = {"mouse left press 7,8"};
  const Case cases[] = {
      {"SGR left press and release", "\x1b[<0;10;5M\x1b[<0;10;5m",
       {"mouse left press 10,5", "mouse left release 10,5"}},
      {"SGR middle and right", "\x1b[<1;1;1M\x1b[<2;80;25M\x1b[<2;80;25m",
       {"mouse middle press 1,1", "mouse right press 80,25", "mouse right release 80,25"}},
      {"SGR wheel up and down", "\x1b[<64;3;4M\x1b[<65;3;4M", {"mouse none wheel-up 3,4", "mouse none wheel-down 3,4"}},
      {"SGR drag with the left button, a move with none", "\x1b[<32;11;6M\x1b[<35;12;6M",
       {"mouse left drag 11,6", "mouse none drag 12,6"}},
      {"SGR Shift, Alt, Ctrl and all three", "\x1b[<4;2;2M\x1b[<8;2;2M\x1b[<16;2;2M\x1b[<28;2;2M",
       {"mouse left press 2,2+Shift", "mouse left press 2,2+Alt", "mouse left press 2,2+Ctrl",
        "mouse left press 2,2+Shift+Ctrl+Alt"}},
      {"SGR Ctrl with the wheel", "\x1b[<81;5;5M", {"mouse none wheel-down 5,5+Ctrl"}},
      {"SGR beyond the old form's 223 columns", "\x1b[<0;300;100M", {"mouse left press 300,100"}},
      {"SGR of nothing the program knows: the wheel sideways, extra buttons, a wheel released",
       "\x1b[<66;1;1M\x1b[<67;1;1M\x1b[<128;1;1M\x1b[<64;1;1mx", K("x")},
      {"SGR malformed: two numbers, column 0", "\x1b[<0;5M\x1b[<0;0;5Mx", K("x")},
      {"X10 press, release, wheel up and down", "\x1b[M *%\x1b[M#*%\x1b[M`*%\x1b[Ma*%",
       {"mouse left press 10,5", "mouse none release 10,5", "mouse none wheel-up 10,5", "mouse none wheel-down 10,5"}},
      {"X10 Shift, Ctrl, a drag", "\x1b[M$!!\x1b[M0!!\x1b[M@!!",
       {"mouse left press 1,1+Shift", "mouse left press 1,1+Ctrl", "mouse left drag 1,1"}},
      {"X10 with a byte above 127", "\x1b[M \xff!", {"mouse left press 223,1"}},
      {"X10 with a byte below 32 dropped whole", "\x1b[M\x01!!x", K("x")},
      {"Esc before a report: Alt", "\x1b\x1b[<0;4;4M", {"mouse left press 4,4+Alt"}},
      {"reports amid keys", "a\x1b[<0;7;8M\x1b[A\x1b[M '(b", K("a") + click + X(72) + click + K("b")},
      {"reports beside a paste; one inside it is its text", "\x1b[<0;7;8M\x1b[200~1\x1b[<0;3;4M2\x1b[201~\x1b[M '(",
       click + P("1\x1b[<0;3;4M2") + click},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectWholeAndByByte(c.input, c.expected);
    Queue events;
    for (std::size_t cut = 1; cut < c.input.size(); ++cut) {
      SCOPED_TRACE("cut after " + std::to_string(cut));
      KeyDecoder decoder;
      decoder.Feed(c.input.substr(0, cut), events);
      decoder.Feed(c.input.substr(cut), events);
      EXPECT_EQ(Taken(events), c.expected);
      EXPECT_FALSE(decoder.Pending());
    }
  }
}

// A report cut short waits for its rest, and is not taken for keys.
TEST(TerminalKeys, AMouseReportCutInTwoWaitsForItsRest) {
  for (const std::string& report : {std::string("\x1b[<0;12;9M"), std::string("\x1b[M ,)")}) {
    SCOPED_TRACE(report);
    KeyDecoder decoder;
    Queue events;
    decoder.Feed("5" + report.substr(0, 5), events);
    EXPECT_EQ(Taken(events), K("5"));
    EXPECT_TRUE(decoder.Pending());
    decoder.Feed(report.substr(5) + "6", events);
    EXPECT_EQ(Taken(events), Events{"mouse left press 12,9"} + K("6"));
  }
}

}  // namespace
