#include "console/terminal/key_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "common/ascii.h"
#include "common/cp866.h"
#include "console/keys.h"

namespace console {
namespace {

using Keys = std::deque<Event>;

// Typed characters that code page 866 cannot hold, not even as a neighbour,
// counted while one Feed or Flush decodes (it adds them to its decoder's).
unsigned unmappable = 0;

constexpr std::string_view PasteStart = "\x1b[200~", PasteEnd = "\x1b[201~";

// Longest sequence waited for; anything longer without an end is garbage.
constexpr std::size_t MaxSequence = 32;

enum Key { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
           Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Centre };

// PC scan codes of each key alone and with Shift, Ctrl, Alt, in the order of
// Key; 0 where the PC has none of its own, and the key alone's code is sent
// instead (with the modifiers beside it). The program acts on none of the
// modified ones.
struct ScanCodes {
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr ScanCodes KeyScanCodes[] = {
    {scan::F1, 84, 94, 104},     {scan::F2, 85, 95, 105},     {scan::F3, 86, 96, 106},
    {scan::F4, 87, 97, 107},     {scan::F5, 88, 98, 108},     {scan::F6, 89, 99, 109},
    {scan::F7, 90, 100, 110},    {scan::F8, 91, 101, 111},    {scan::F9, 92, 102, 112},
    {scan::F10, 93, 103, 113},   {scan::F11, 135, 137, 139},  {scan::F12, 136, 138, 140},
    {scan::Up, 0, 141, 152},     {scan::Down, 0, 145, 160},   {scan::Left, 0, 115, 155},
    {scan::Right, 0, 116, 157},  {scan::Home, 0, 119, 151},   {scan::End, 0, 117, 159},
    {scan::PgUp, 0, 132, 153},   {scan::PgDn, 0, 118, 161},   {scan::Ins, 0, 146, 162},
    {scan::Del, 0, 147, 163},    {scan::Centre, 0, 143, 0},
};
static_assert(std::size(KeyScanCodes) == Centre + 1);

enum Modifier : unsigned { Shift = 1, Alt = 2, Ctrl = 4 };

// The modifiers as the events carry them.
std::uint8_t EventModifiers(unsigned mods) {
  return static_cast<std::uint8_t>(((mods & Shift) ? modifier::Shift : 0) | ((mods & Ctrl) ? modifier::Ctrl : 0) |
                                   ((mods & Alt) ? modifier::Alt : 0));
}

// The keys of the main block, by the character each carries unshifted and
// shifted, with the PC scan code of the first; Alt with a digit has codes of
// its own, from 120 on.
struct KeyRow {
  std::string_view unshifted, shifted;
  std::uint8_t firstScan;
};

constexpr KeyRow KeyRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 120},
    {"qwertyuiop[]", "QWERTYUIOP{}", 16},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
};

// The Cyrillic letters by the Latin key they lie on (Ukrainian and Russian
// layouts), so that Alt with either layout gives the same key.
struct CyrillicKey {
  char32_t letter;
  char latin;
};

constexpr CyrillicKey CyrillicKeys[] = {
    {U'й', 'q'}, {U'ц', 'w'}, {U'у', 'e'}, {U'к', 'r'}, {U'е', 't'}, {U'н', 'y'}, {U'г', 'u'},
    {U'ш', 'i'}, {U'щ', 'o'}, {U'з', 'p'}, {U'х', '['}, {U'ї', ']'}, {U'ъ', ']'}, {U'ф', 'a'},
    {U'і', 's'}, {U'ы', 's'}, {U'в', 'd'}, {U'а', 'f'}, {U'п', 'g'}, {U'р', 'h'}, {U'о', 'j'},
    {U'л', 'k'}, {U'д', 'l'}, {U'ж', ';'}, {U'є', '\''}, {U'э', '\''}, {U'ё', '`'}, {U'я', 'z'},
    {U'ч', 'x'}, {U'с', 'c'}, {U'м', 'v'}, {U'и', 'b'}, {U'т', 'n'}, {U'ь', 'm'}, {U'б', ','},
    {U'ю', '.'},
};

// Numbered sequences (CSI n ~ and rxvt's CSI n $ ^ @).
struct NumberedKey {
  int number;
  Key key;
  bool shifted = false;  // rxvt and the Linux console send Shift+F3..F10 as F13..F20
};

// modifyOtherKeys: CSI 27 ; modifiers ; character ~
constexpr int ModifyOtherKeys = 27;

constexpr NumberedKey NumberedKeys[] = {
    {1, Home}, {2, Ins}, {3, Del}, {4, End}, {5, PgUp}, {6, PgDn}, {7, Home}, {8, End},
    {11, F1}, {12, F2}, {13, F3}, {14, F4}, {15, F5}, {17, F6}, {18, F7}, {19, F8},
    {20, F9}, {21, F10}, {23, F11}, {24, F12},
    {25, F3, true}, {26, F4, true}, {28, F5, true}, {29, F6, true},
    {31, F7, true}, {32, F8, true}, {33, F9, true}, {34, F10, true},
};

// The characters of the keypad in application mode, SS3 j to SS3 y.
constexpr std::string_view KeypadChars = "*+,-./0123456789";

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The modifier parameter of xterm's sequences: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8.
unsigned ModifiersOf(int param) {
  if (param < 2) return 0;
  unsigned bits = static_cast<unsigned>(param - 1);
  unsigned mods = 0;
  if (bits & 1) mods |= Shift;
  if (bits & (2 | 8)) mods |= Alt;
  if (bits & 4) mods |= Ctrl;
  return mods;
}

void PushExtended(std::uint8_t code, unsigned mods, Keys& out) {
  out.push_back(ExtendedKey(code, EventModifiers(mods)));
}

// A character; its Shift is in the character itself.
void PushChar(std::uint8_t c, unsigned mods, Keys& out) { out.push_back(CharKey(c, EventModifiers(mods & ~Shift))); }

void PushKey(int key, unsigned mods, Keys& out) {
  const ScanCodes& codes = KeyScanCodes[key];
  std::uint8_t code = (mods & Alt) ? codes.alt : (mods & Ctrl) ? codes.ctrl : (mods & Shift) ? codes.shift : 0;
  PushExtended(code ? code : codes.plain, mods, out);
}

// The control characters that Alt gives a scan code to, with that code.
struct AltControl {
  std::uint8_t character, scan;
};

constexpr AltControl AltControls[] = {
    {key::Enter, 28}, {key::Backspace, 14}, {key::Rubout, 14}, {key::Tab, 165},
};

// The PC scan code that Alt with the character gives, or 0.
int AltScanCode(char32_t c) {
  for (const AltControl& k : AltControls)
    if (k.character == c) return k.scan;
  if (c < 0x80) {
    for (const KeyRow& row : KeyRows) {
      std::size_t i = row.unshifted.find(static_cast<char>(c));
      if (i == std::string_view::npos) i = row.shifted.find(static_cast<char>(c));
      if (i != std::string_view::npos) return row.firstScan + static_cast<int>(i);
    }
    return 0;
  }
  char32_t lower = FoldCase(c);
  for (const CyrillicKey& k : CyrillicKeys)
    if (k.letter == lower) return AltScanCode(static_cast<unsigned char>(k.latin));
  return 0;
}

void PushAlt(char32_t c, unsigned mods, Keys& out) {
  mods |= Alt;
  if (c == key::Space) {
    PushChar(key::Space, mods, out);
    return;
  }
  if (int scan = AltScanCode(c)) PushExtended(static_cast<std::uint8_t>(scan), mods, out);
}

// Whether a control character is typed with Ctrl: the letters' and Ctrl+\ ]
// ^ _, not the keys that have one of their own (Backspace, Tab, Enter, Esc).
bool TypedWithCtrl(unsigned char b) {
  return b < key::Space && b != key::Backspace && b != key::Tab && b != key::Enter && b != key::Esc;
}

// A byte below 80h on its own.
void PushPlainByte(unsigned char b, Keys& out) {
  if (b == ascii::Nul)
    PushExtended(scan::CtrlAt, Ctrl, out);  // the PC gives Ctrl+@ a scan code
  else if (b == key::Rubout)
    PushChar(key::Backspace, 0, out);
  else
    PushChar(b, TypedWithCtrl(b) ? unsigned{Ctrl} : 0u, out);
}

// A character key with modifiers, as modifyOtherKeys (CSI 27;m;c~) and the
// kitty protocol (CSI c;m u) send it.
void PushModified(char32_t c, unsigned mods, Keys& out) {
  if (mods & Alt) {
    PushAlt(c, mods, out);
    return;
  }
  switch (c) {
    case key::Enter: PushChar((mods & Ctrl) ? key::CtrlEnter : key::Enter, mods, out); return;
    case key::Tab:
      if (mods & Shift)
        PushExtended(scan::ShiftTab, mods, out);
      else
        PushChar(key::Tab, mods, out);
      return;
    case key::Backspace: case key::Rubout: PushChar(key::Backspace, mods, out); return;
    case key::Esc: PushChar(key::Esc, mods, out); return;
  }
  if (mods & Ctrl) {
    // Ctrl+Shift+Z is the character of Ctrl+Z, with Shift beside it.
    char32_t lower = c | 0x20;
    if (lower >= 'a' && lower <= 'z')
      out.push_back(CharKey(static_cast<std::uint8_t>(lower & 0x1F), EventModifiers(mods)));
    if (c == key::Space || c == '@') PushExtended(scan::CtrlAt, mods, out);
    return;
  }
  if ((mods & Shift) && c >= 'a' && c <= 'z') c -= 0x20;
  if (c < key::Space) return;
  std::string text;
  if (!AppendTypedCp866(c, text)) {
    ++unmappable;
    return;
  }
  for (char b : text)
    if (b != ascii::Delete) PushChar(static_cast<std::uint8_t>(b), mods, out);
}

// A typed character from the keypad in application mode.
void PushKeypadChar(char c, unsigned mods, Keys& out) {
  if (mods & Alt)
    PushAlt(static_cast<unsigned char>(c), mods, out);
  else
    PushChar(static_cast<unsigned char>(c), mods, out);
}

enum class Utf8Status { Complete, Incomplete, Invalid };

struct Utf8Char {
  Utf8Status status;
  std::size_t length;  // bytes taken; for an invalid sequence the bytes to drop
  char32_t code;
};

Utf8Char ReadUtf8(std::string_view s) {
  unsigned char lead = Byte(s[0]);
  std::size_t extra = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
                      : lead >= 0xF0 && lead <= 0xF4 ? 3 : 0;
  if (extra == 0) return {Utf8Status::Invalid, 1, 0};
  char32_t code = lead & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra; ++k) {
    if (k >= s.size()) return {Utf8Status::Incomplete, 0, 0};
    unsigned char next = Byte(s[k]);
    if ((next & 0xC0) != 0x80) return {Utf8Status::Invalid, k, 0};
    code = (code << 6) | (next & 0x3F);
  }
  constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
  if (code < Least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return {Utf8Status::Invalid, extra + 1, 0};
  return {Utf8Status::Complete, extra + 1, code};
}

// The numeric parameters of a sequence, "1;5" or "27;5;13"; sub-parameters
// after ":" are ignored, a missing one counts as 0.
struct Params {
  int value[4] = {};
  int count = 0;
  int Get(int i, int fallback) const { return i >= 0 && i < count && value[i] ? value[i] : fallback; }
};

Params ParseParams(std::string_view text) {
  Params p;
  if (text.empty()) return p;
  p.count = 1;
  bool sub = false;
  for (char c : text) {
    if (c == ';') {
      if (p.count == 4) break;
      ++p.count;
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (c >= '0' && c <= '9' && !sub && p.value[p.count - 1] < 100000) {
      p.value[p.count - 1] = p.value[p.count - 1] * 10 + (c - '0');
    }
  }
  return p;
}

// Final letters shared by CSI and SS3 sequences.
int LetterKey(char c) {
  switch (c) {
    case 'A': return Up;
    case 'B': return Down;
    case 'C': return Right;
    case 'D': return Left;
    case 'H': return Home;
    case 'F': return End;
    case 'E': case 'G': return Centre;
    case 'P': return F1;
    case 'Q': return F2;
    case 'R': return F3;
    case 'S': return F4;
  }
  return -1;
}

// rxvt's arrows: CSI a..d with Shift, SS3 a..d with Ctrl.
int RxvtArrow(char c) {
  switch (c) {
    case 'a': return Up;
    case 'b': return Down;
    case 'c': return Right;
    case 'd': return Left;
  }
  return -1;
}

bool IsParameter(char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinal(char c) { return c >= 0x40 && c <= 0x7E; }

// What a sequence cut short takes: nothing while more may come, all of it
// (dropped) when nothing more will.
std::size_t Unfinished(std::string_view s, bool atEnd) { return atEnd ? s.size() : 0; }

void InterpretNumbered(const Params& p, char final, unsigned mods, Keys& out) {
  if (final == '~')
    mods |= ModifiersOf(p.Get(1, 1));
  else
    mods |= final == '$' ? unsigned{Shift} : final == '^' ? unsigned{Ctrl} : unsigned{Ctrl | Shift};
  int number = p.Get(0, 0);
  if (number == ModifyOtherKeys && final == '~') {
    PushModified(static_cast<char32_t>(p.Get(2, 0)), mods, out);
    return;
  }
  for (const NumberedKey& k : NumberedKeys) {
    if (k.number == number) {
      PushKey(k.key, mods | (k.shifted ? Shift : 0u), out);
      return;
    }
  }
  // Others (the paste markers 200~ and 201~ among them) mean no key.
}

// The button byte of a mouse report: its low two bits the button (3: a
// release in the old form, which does not say which), 4 Shift, 8 Alt (Meta),
// 16 Ctrl, 32 a move with the button held, 64 the wheel (its low bits 0 up,
// 1 down, 2 and 3 sideways), 128 the buttons beyond the wheel.
constexpr unsigned MouseShift = 4, MouseAlt = 8, MouseCtrl = 16, MouseMotion = 32, MouseWheel = 64,
                   MouseExtraButtons = 128;

// A mouse report as the program's event, at the terminal's column and row
// (the back end places it on the screen); nothing for a report of no event
// the program knows (the wheel sideways, the extra buttons, a wheel
// "released"). released: the SGR form's final "m".
void PushMouse(unsigned code, int x, int y, bool released, unsigned mods, Keys& out) {
  if (x < 1 || y < 1 || (code & MouseExtraButtons)) return;
  Mouse m;
  m.x = x;
  m.y = y;
  m.modifiers = EventModifiers(mods | ((code & MouseShift) ? Shift : 0u) | ((code & MouseAlt) ? Alt : 0u) |
                               ((code & MouseCtrl) ? Ctrl : 0u));
  constexpr MouseButton Buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right, MouseButton::None};
  const unsigned low = code & 3;
  m.button = Buttons[low];
  if (code & MouseWheel) {
    if (released || low > 1) return;
    m.button = MouseButton::None;
    m.action = low == 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
  } else if (code & MouseMotion) {
    m.action = MouseAction::Drag;
  } else {
    m.action = released || low == 3 ? MouseAction::Release : MouseAction::Press;
  }
  out.push_back(m);
}

// SGR's report (mode 1006): CSI < code ; x ; y M, or m for a release.
void PushSgrMouse(std::string_view params, char final, unsigned mods, Keys& out) {
  const Params p = ParseParams(params);
  if (p.count != 3 || (final != 'M' && final != 'm')) return;
  PushMouse(static_cast<unsigned>(p.value[0]), p.value[1], p.value[2], final == 'm', mods, out);
}

void InterpretCsi(std::string_view params, char final, unsigned mods, Keys& out) {
  if (params.starts_with('<')) {
    PushSgrMouse(params.substr(1), final, mods, out);
    return;
  }
  // Other private parameters: terminal replies.
  if (!params.empty() && params[0] >= '<' && params[0] <= '?') return;
  Params p = ParseParams(params);
  switch (final) {
    case '~': case '$': case '^': case '@':
      InterpretNumbered(p, final, mods, out);
      return;
    case 'u':  // the kitty protocol: CSI character ; modifiers u
      PushModified(static_cast<char32_t>(p.Get(0, 0)), mods | ModifiersOf(p.Get(1, 1)), out);
      return;
    case 'Z':
      PushExtended(scan::ShiftTab, Shift, out);
      return;
  }
  if (int key = LetterKey(final); key >= 0)
    PushKey(key, mods | ModifiersOf(p.Get(1, 1)), out);
  else if (int arrow = RxvtArrow(final); arrow >= 0)
    PushKey(arrow, mods | Shift, out);
  // Anything else (focus events CSI I and CSI O among them) means no key.
}

// s starts with Esc [.
std::size_t DecodeCsi(std::string_view s, unsigned mods, bool atEnd, Keys& out) {
  if (s[2] == '[') {  // the Linux console's F1..F5: Esc [ [ A..E
    if (s.size() < 4) return Unfinished(s, atEnd);
    char c = s[3];
    if (c >= 'A' && c <= 'E') {
      PushKey(F1 + (c - 'A'), mods, out);
      return 4;
    }
    return IsFinal(c) ? 4 : 3;
  }
  if (s[2] == 'M') {  // the old mouse report (X10, mode 1000): code, x and y as bytes from 32 on
    if (s.size() < 6) return Unfinished(s, atEnd);
    if (Byte(s[3]) >= 32) PushMouse(Byte(s[3]) - 32u, Byte(s[4]) - 32, Byte(s[5]) - 32, false, mods, out);
    return 6;
  }
  std::size_t i = 2;
  while (i < s.size() && IsParameter(s[i])) ++i;
  std::size_t paramsEnd = i;
  // rxvt ends a sequence with "$" (Shift), which is an intermediate byte elsewhere.
  while (i < s.size() && IsIntermediate(s[i]) && !(s[i] == '$' && i == paramsEnd)) ++i;
  if (i == s.size()) return Unfinished(s, atEnd);
  char final = s[i];
  if (final != '$' && !IsFinal(final)) return i;  // broken off: dropped, the byte read afresh
  if (i == paramsEnd) InterpretCsi(s.substr(2, paramsEnd - 2), final, mods, out);
  return i + 1;
}

// s starts with Esc O.
std::size_t DecodeSs3(std::string_view s, unsigned mods, bool atEnd, Keys& out) {
  std::size_t i = 2;
  while (i < s.size() && IsParameter(s[i])) ++i;  // old forms with a modifier: Esc O 5 A
  if (i == s.size()) return Unfinished(s, atEnd);
  char c = s[i];
  if (!IsFinal(c)) return i;
  Params p = ParseParams(s.substr(2, i - 2));
  mods |= ModifiersOf(p.Get(p.count - 1, 1));
  if (c == 'M') {
    PushKeypadChar(key::Enter, mods, out);  // keypad Enter
  } else if (c >= 'j' && c <= 'y') {
    PushKeypadChar(KeypadChars[c - 'j'], mods, out);
  } else if (c == 'X') {
    PushKeypadChar('=', mods, out);
  } else if (int arrow = RxvtArrow(c); arrow >= 0) {
    PushKey(arrow, mods | Ctrl, out);
  } else if (int key = LetterKey(c); key >= 0) {
    PushKey(key, mods, out);
  }
  return i + 1;
}

// s starts with Esc [ or Esc O.
std::size_t DecodeSequence(std::string_view s, unsigned mods, bool atEnd, Keys& out) {
  if (s.size() < 3) {
    if (!atEnd) return 0;
    PushAlt(Byte(s[1]), 0, out);  // Esc [ or Esc O and nothing more: Alt with that character
    return 2;
  }
  return s[1] == '[' ? DecodeCsi(s, mods, atEnd, out) : DecodeSs3(s, mods, atEnd, out);
}

// s starts with Esc and another byte that begins no sequence: Alt with that key.
std::size_t DecodeAltChar(std::string_view s, bool atEnd, Keys& out) {
  unsigned char b = Byte(s[1]);
  if (b < 0x80) {
    PushAlt(b, 0, out);
    return 2;
  }
  Utf8Char c = ReadUtf8(s.substr(1));
  if (c.status == Utf8Status::Incomplete) return Unfinished(s, atEnd);
  if (c.status == Utf8Status::Complete) PushAlt(c.code, 0, out);
  return 1 + c.length;
}

std::size_t DecodeEscape(std::string_view s, bool atEnd, Keys& out) {
  if (s.size() < 2) {
    if (!atEnd) return 0;
    PushChar(key::Esc, 0, out);
    return 1;
  }
  if (Byte(s[1]) == key::Esc) {
    // Esc before a whole sequence: Alt with that key.
    if (s.size() >= 3 && (s[2] == '[' || s[2] == 'O')) {
      std::size_t n = DecodeSequence(s.substr(1), Alt, atEnd, out);
      return n ? n + 1 : 0;
    }
    if (s.size() < 3 && !atEnd) return 0;
    PushChar(key::Esc, 0, out);  // an Esc of its own; what follows is read afresh
    return 1;
  }
  if (s[1] == '[' || s[1] == 'O') return DecodeSequence(s, 0, atEnd, out);
  return DecodeAltChar(s, atEnd, out);
}

// Decodes the key at the start of s and returns the bytes it took; 0 when s
// holds only the beginning of a key and more may come. With atEnd nothing
// more will come, and the result is never 0.
std::size_t DecodeOne(std::string_view s, bool atEnd, Keys& out) {
  unsigned char b = Byte(s[0]);
  if (b == key::Esc) return DecodeEscape(s, atEnd, out);
  if (b < 0x80) {
    PushPlainByte(b, out);
    return 1;
  }
  Utf8Char c = ReadUtf8(s);
  if (c.status == Utf8Status::Incomplete) return Unfinished(s, atEnd);
  if (c.status == Utf8Status::Complete) {
    std::string text;
    if (AppendTypedCp866(c.code, text))
      for (char b : text) PushChar(static_cast<std::uint8_t>(b), 0, out);
    else
      ++unmappable;
  }
  return c.length;
}

}  // namespace

int EscapeDelayMs() {
  const char* text = std::getenv("ESCDELAY");
  if (!text || !*text) return EscapeTimeoutMs;
  char* end = nullptr;
  const long ms = std::strtol(text, &end, 10);
  return *end == '\0' && ms >= 0 && ms <= 60000 ? static_cast<int>(ms) : EscapeTimeoutMs;
}

unsigned KeyDecoder::TakeUnmappable() { return std::exchange(unmappable_, 0u); }

// The pasted text in code page 866: a character without a form of its own
// or a neighbour's is dropped (and counted, for the bell), as is malformed
// UTF-8; line ends, tabs and no-break spaces stay for the program to read.
void KeyDecoder::EndPaste(std::deque<Event>& events) {
  std::string text;
  for (std::size_t i = 0; i < paste_.size();) {
    const long c = cp866_detail::DecodeUtf8(paste_.data(), paste_.size(), i);
    if (c < 0) continue;
    if (!AppendPastedCp866(static_cast<char32_t>(c), text)) ++unmappable;
  }
  paste_.clear();
  inPaste_ = false;
  events.push_back(Paste{std::move(text)});
}

void KeyDecoder::EndUnfinishedPaste(std::deque<Event>& events) {
  if (!inPaste_) return;
  unmappable = 0;
  // What was held back as the possible start of the end sequence came in
  // the paste too.
  paste_.append(std::exchange(pending_, std::string()));
  EndPaste(events);
  unmappable_ += std::exchange(unmappable, 0u);
}

void KeyDecoder::Feed(std::string_view bytes, std::deque<Event>& keys) {
  unmappable = 0;
  FeedPending(bytes, keys);
  unmappable_ += std::exchange(unmappable, 0u);
}

void KeyDecoder::FeedPending(std::string_view bytes, std::deque<Event>& keys) {
  pending_.append(bytes);
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    if (inPaste_) {
      const std::size_t end = pending_.find(PasteEnd, pos);
      const std::size_t room = MaxPasteBytes - paste_.size();
      if ((end == std::string::npos ? pending_.size() : end) - pos > room) {
        // As much as a paste may hold: it ends here, the rest is keys.
        paste_.append(pending_, pos, room);
        pos += room;
        EndPaste(keys);
        continue;
      }
      if (end == std::string::npos) {
        // All but what may be the start of the end sequence.
        const std::size_t keep = std::min(pending_.size() - pos, PasteEnd.size() - 1);
        paste_.append(pending_, pos, pending_.size() - pos - keep);
        pos = pending_.size() - keep;
        break;
      }
      paste_.append(pending_, pos, end - pos);
      pos = end + PasteEnd.size();
      EndPaste(keys);
      continue;
    }
    if (std::string_view(pending_).substr(pos).starts_with(PasteStart)) {
      pos += PasteStart.size();
      inPaste_ = true;
      continue;
    }
    if (skipping_) {
      // The rest of an overlong sequence, up to and with its final byte.
      unsigned char b = Byte(pending_[pos]);
      if (b >= 0x20 && b <= 0x7E) ++pos;
      skipping_ = b >= 0x20 && b <= 0x3F;
      continue;
    }
    std::size_t used = DecodeOne(std::string_view(pending_).substr(pos), false, keys);
    if (used == 0) {
      if (pending_.size() - pos > MaxSequence) {
        pos = pending_.size();
        skipping_ = true;
      }
      break;
    }
    pos += used;
  }
  pending_.erase(0, pos);
}

void KeyDecoder::Flush(std::deque<Event>& keys) {
  unmappable = 0;
  FlushPending(keys);
  unmappable_ += std::exchange(unmappable, 0u);
}

void KeyDecoder::FlushPending(std::deque<Event>& keys) {
  std::size_t pos = 0;
  while (pos < pending_.size()) pos += DecodeOne(std::string_view(pending_).substr(pos), true, keys);
  pending_.clear();
  skipping_ = false;
}

}  // namespace console
