// Keys of the soak: seeded random sequences weighted towards the keys the
// program acts on, and the ways a developer gets a sequence back (names, a
// byte list, a string literal for a scenario test).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

// A key as the keyboard delivers it: a byte (0..255, never 0 alone), or an
// extended key, a zero and a scan code, written as Extended + scan.
using Key = std::uint16_t;
inline constexpr Key Extended = 0x100;
inline bool IsExtended(Key k) { return (k & Extended) != 0; }

// The same seed gives the same keys on every platform.
std::vector<Key> GenerateKeys(std::uint64_t seed, std::size_t count);

// The bytes the keys deliver, extended keys as 0 and the scan code.
std::string KeyBytes(const std::vector<Key>& keys);
// Bytes back into keys: a zero takes the byte after it as its scan code.
std::vector<Key> KeysFromBytes(const std::string& bytes);
// Hex digits (blanks and commas allowed between bytes) into bytes; false on a bad digit.
bool ParseHex(const std::string& text, std::string& bytes);

// "F4 Enter '7' Esc Ext(30) \xE0 ...": one name per key.
std::string KeyNames(const std::vector<Key>& keys);
// {0x00, 0x3e, 0x0d, ...}
std::string ByteList(const std::string& bytes);
// A C++ string literal with octal escapes for bytes that need them, so that
// it stays valid whatever character follows.
std::string StringLiteral(const std::string& bytes);
// The bytes as hex without separators, as --replay takes them.
std::string HexString(const std::string& bytes);

}  // namespace soak
