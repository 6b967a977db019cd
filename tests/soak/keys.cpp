#include "soak/keys.h"

#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "app/program.h"
#include "console/console.h"
#include "console/keys.h"

namespace soak {

namespace {

namespace key = console::key;
namespace scan = console::scan;

using Rng = std::mt19937_64;  // its output sequence is fixed by the standard

// One of n, by plain modulo so that no library's distribution enters.
std::size_t Pick(Rng& rng, std::size_t n) { return static_cast<std::size_t>(rng() % n); }
Key OneOf(Rng& rng, std::string_view bytes) {
  return static_cast<std::uint8_t>(bytes[Pick(rng, bytes.size())]);
}
template <std::size_t N>
Key ExtOf(Rng& rng, const char (&scans)[N]) {
  return Extended | OneOf(rng, std::string_view(scans, N));
}

// The characters of the dispatch table that are not digits, the point or
// the plain keys: "!#&*" and those that share a code with a scan code (";"
// acts as F1, "H" as Up).
const std::string TableCharacters = [] {
  std::string chars;
  for (std::uint8_t c : app::DispatchCodes())
    if (c > key::Space && c < key::Rubout && c != '.' && (c < '0' || c > '9')) chars += static_cast<char>(c);
  return chars;
}();
constexpr char FunctionScans[] = {scan::F1, scan::F2, scan::F3, scan::F4, scan::F5,
                                  scan::F6, scan::F7, scan::F8, scan::F9, scan::F10};
constexpr char ArrowScans[] = {scan::Up, scan::Left, scan::Right, scan::Down};
constexpr char JumpScans[] = {scan::Home, scan::End, scan::PgUp, scan::PgDn};
constexpr char EditScans[] = {scan::Ins, scan::Del};

// "/" and "\" are left out of every group: typed into a file name they
// would let the program write outside its scratch directory (we may run as
// root).
bool IsSeparator(int c) { return c == '/' || c == '\\'; }
Key AnyByte(Rng& rng) {
  for (;;) {
    Key k = static_cast<Key>(1 + Pick(rng, 255));
    if (!IsSeparator(k)) return k;
  }
}
// The mouse anywhere on the screen.
Key MouseAnywhere(Rng& rng, MouseGesture g) {
  return MouseKey(g, 1 + static_cast<int>(Pick(rng, console::ScreenCols)),
                  1 + static_cast<int>(Pick(rng, console::ScreenRows)));
}
Key Letter(Rng& rng) {
  Key k = static_cast<Key>('a' + Pick(rng, 26));
  return Pick(rng, 2) ? k : static_cast<Key>(k - 'a' + 'A');
}

struct KeyGroup {
  int weight;
  Key (*pick)(Rng&);
};

// Enter and Esc end fields and dialogs: they come often enough to get
// through the longer dialogs (save, Student's criterion) and out of them.
constexpr KeyGroup Groups[] = {
    {14, [](Rng&) -> Key { return key::Enter; }},
    {5, [](Rng&) -> Key { return key::Esc; }},
    {14, [](Rng& r) -> Key { return static_cast<Key>('0' + Pick(r, 10)); }},
    {3, [](Rng&) -> Key { return '.'; }},
    {2, [](Rng&) -> Key { return '-'; }},
    {3, [](Rng&) -> Key { return key::Space; }},
    {3, [](Rng&) -> Key { return key::Backspace; }},
    {1, [](Rng&) -> Key { return key::CtrlEnter; }},
    {2, [](Rng& r) -> Key { return Pick(r, 3) ? key::CtrlZ : key::CtrlY; }},  // undo, and redo
    {9, [](Rng& r) { return OneOf(r, TableCharacters); }},
    {10, [](Rng& r) { return ExtOf(r, FunctionScans); }},
    {10, [](Rng& r) { return ExtOf(r, ArrowScans); }},
    {4, [](Rng& r) { return ExtOf(r, JumpScans); }},
    {4, [](Rng& r) { return ExtOf(r, EditScans); }},
    {6, Letter},
    {4, [](Rng& r) -> Key { return static_cast<Key>(128 + Pick(r, 128)); }},  // Cyrillic and box bytes
    {2, AnyByte},
    {1,
     [](Rng& r) -> Key { return Extended | static_cast<Key>(1 + Pick(r, 255)); }},  // Alt keys and the like
    {6, [](Rng& r) { return MouseAnywhere(r, MouseGesture::Click); }},
    {1, [](Rng& r) { return MouseAnywhere(r, Pick(r, 2) ? MouseGesture::WheelUp : MouseGesture::WheelDown); }},
};

constexpr int TotalWeight = [] {
  int sum = 0;
  for (const KeyGroup& g : Groups) sum += g.weight;
  return sum;
}();

std::string PlainName(std::uint8_t c) {
  for (const console::KeyName& k : console::PlainKeyNames)
    if (k.code == c) return std::string(k.name);
  char buf[16];
  if (c > key::Space && c < key::Rubout)
    std::snprintf(buf, sizeof buf, "'%c'", c);
  else
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
  return buf;
}

std::string ExtendedName(std::uint8_t code) {
  for (const console::KeyName& k : console::ScanKeyNames)
    if (k.code == code) return std::string(k.name);
  return "Ext(" + std::to_string(code) + ")";
}

constexpr const char* GestureNames[] = {"Click", "WheelUp", "WheelDown"};

std::string MouseName(Key k) {
  return std::string(GestureNames[static_cast<int>(GestureOf(k))]) + "(" + std::to_string(MouseX(k)) + "," +
         std::to_string(MouseY(k)) + ")";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<Key> GenerateKeys(std::uint64_t seed, std::size_t count) {
  Rng rng(seed);
  std::vector<Key> keys;
  keys.reserve(count);
  while (keys.size() < count) {
    int ticket = static_cast<int>(Pick(rng, TotalWeight));
    for (const KeyGroup& g : Groups) {
      if (ticket < g.weight) {
        keys.push_back(g.pick(rng));
        break;
      }
      ticket -= g.weight;
    }
  }
  return keys;
}

std::string KeyBytes(const std::vector<Key>& keys) {
  std::string bytes;
  for (Key k : keys) {
    if (IsMouse(k)) {
      bytes += std::string(2, '\0');
      bytes += static_cast<char>((k >> 8) & 0x7F);
    } else if (IsExtended(k)) {
      bytes += '\0';
    }
    bytes += static_cast<char>(k & 0xFF);
  }
  return bytes;
}

std::vector<Key> KeysFromBytes(const std::string& bytes) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<std::uint8_t>(bytes[i]);
    if (b == 0 && i + 3 < bytes.size() && bytes[i + 1] == '\0') {
      keys.push_back(static_cast<Key>(Mouse | static_cast<std::uint8_t>(bytes[i + 2]) << 8 |
                                      static_cast<std::uint8_t>(bytes[i + 3])));
      i += 3;
    } else if (b == 0 && i + 1 < bytes.size())
      keys.push_back(Extended | static_cast<std::uint8_t>(bytes[++i]));
    else
      keys.push_back(b);
  }
  return keys;
}

bool ParseHex(const std::string& text, std::string& bytes) {
  bytes.clear();
  int high = -1;
  for (char c : text) {
    if (c == ' ' || c == ',' || c == '\n') continue;
    int d = HexDigit(c);
    if (d < 0) return false;
    if (high < 0) {
      high = d;
    } else {
      bytes += static_cast<char>(high * 16 + d);
      high = -1;
    }
  }
  return high < 0;
}

std::string KeyNames(const std::vector<Key>& keys) {
  std::string out;
  for (Key k : keys) {
    if (!out.empty()) out += ' ';
    out += IsMouse(k)      ? MouseName(k)
           : IsExtended(k) ? ExtendedName(k & 0xFF)
                           : PlainName(static_cast<std::uint8_t>(k));
  }
  return out;
}

std::string ByteList(const std::string& bytes) {
  std::string out = "{";
  char buf[8];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s0x%02x", i ? ", " : "", static_cast<std::uint8_t>(bytes[i]));
    out += buf;
  }
  return out + "}";
}

std::string StringLiteral(const std::string& bytes) {
  std::string out = "\"";
  char buf[8];
  for (char ch : bytes) {
    auto c = static_cast<std::uint8_t>(ch);
    if (c >= 32 && c < 127 && c != '"' && c != '\\' && c != '?') {
      out += ch;
    } else {
      std::snprintf(buf, sizeof buf, "\\%03o", c);  // three digits: never takes a following digit
      out += buf;
    }
  }
  return out + "\"";
}

std::string HexString(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", static_cast<std::uint8_t>(c));
    out += buf;
  }
  return out;
}

}  // namespace soak
