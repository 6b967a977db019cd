// Keys of the soak: seeded random sequences weighted towards the keys the
// program acts on, and the ways a developer gets a sequence back (names, a
// byte list, a string literal for a scenario test).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

// A key as the keyboard delivers it: a byte (0..255, never 0 alone), or an
// extended key, a zero and a scan code, written as Extended + scan. Or the
// mouse: Mouse + its gesture (a click, a notch of the wheel up or down) at a
// cell of the screen, given as the bytes 0, 0 and the two of its low 15 bits.
using Key = std::uint16_t;
inline constexpr Key Extended = 0x100;
inline constexpr Key Mouse = 0x8000;
inline bool IsExtended(Key k) { return (k & (Extended | Mouse)) == Extended; }
inline bool IsMouse(Key k) { return (k & Mouse) != 0; }
enum class MouseGesture : std::uint8_t { Click, WheelUp, WheelDown };
// Column x 1..80, row y 1..25.
inline Key MouseKey(MouseGesture g, int x, int y) {
  return static_cast<Key>(Mouse | static_cast<unsigned>(g) << 12 | (y - 1) << 7 | (x - 1));
}
inline MouseGesture GestureOf(Key k) { return static_cast<MouseGesture>((k >> 12) & 3); }
inline int MouseX(Key k) { return (k & 0x7F) + 1; }
inline int MouseY(Key k) { return ((k >> 7) & 0x1F) + 1; }

// The same seed gives the same keys on every platform.
std::vector<Key> GenerateKeys(std::uint64_t seed, std::size_t count);

// The bytes the keys deliver, extended keys as 0 and the scan code, the
// mouse as 0, 0 and two bytes.
std::string KeyBytes(const std::vector<Key>& keys);
// Bytes back into keys: a zero takes the byte after it as its scan code, two
// zeros the two bytes after them as the mouse.
std::vector<Key> KeysFromBytes(const std::string& bytes);
// Hex digits (blanks and commas allowed between bytes) into bytes; false on a bad digit.
bool ParseHex(const std::string& text, std::string& bytes);

// "F4 Enter '7' Esc Ext(30) \xE0 Click(12,8) ...": one name per key.
std::string KeyNames(const std::vector<Key>& keys);
// {0x00, 0x3e, 0x0d, ...}
std::string ByteList(const std::string& bytes);
// A C++ string literal with octal escapes for bytes that need them, so that
// it stays valid whatever character follows.
std::string StringLiteral(const std::string& bytes);
// The bytes as hex without separators, as --replay takes them.
std::string HexString(const std::string& bytes);

}  // namespace soak
