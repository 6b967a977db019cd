// The key codes, named once: the characters the program gives a meaning to,
// and the PC scan codes of the extended keys (event.h). Characters and scan
// codes share one code space where a key is taken by its code alone, as in
// the main loop, where "D" (68) acts as F10.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/ascii.h"
#include "console/event.h"

namespace console {

// Plain codes.
namespace key {
inline constexpr std::uint8_t Backspace = ascii::Backspace;
inline constexpr std::uint8_t CtrlG = ascii::Bell;
inline constexpr std::uint8_t Tab = ascii::Tab;
inline constexpr std::uint8_t CtrlEnter = ascii::LineFeed;
inline constexpr std::uint8_t Enter = ascii::CarriageReturn;
inline constexpr std::uint8_t CtrlY = ascii::CtrlY;
inline constexpr std::uint8_t CtrlZ = ascii::CtrlZ;
inline constexpr std::uint8_t Esc = ascii::Esc;
inline constexpr std::uint8_t Space = ascii::Space;
inline constexpr std::uint8_t Rubout = ascii::Delete;
// The last code: text fields take it as no character, and end on it.
inline constexpr std::uint8_t Last = 255;
}  // namespace key

// Scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                              F9 = 67, F10 = 68;
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Centre = 76, Right = 77,
                              End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83;
// Keys the program gives no meaning to, read as a PC gives them: Ctrl+@
// (Ctrl+Space), Shift+Tab, F11 and F12.
inline constexpr std::uint8_t CtrlAt = 3, ShiftTab = 15, F11 = 133, F12 = 134;
}  // namespace scan

// Whether the key is the character c, not an extended key of the same code.
constexpr bool IsChar(const Key& k, std::uint8_t c) { return !k.extended && k.code == c; }

struct KeyName {
  std::uint8_t code;
  std::string_view name;
};

// Names for messages and test output.
inline constexpr KeyName PlainKeyNames[] = {
    {key::Backspace, "Backspace"}, {key::CtrlEnter, "Ctrl+Enter"}, {key::Enter, "Enter"},
    {key::CtrlY, "Ctrl+Y"},        {key::CtrlZ, "Ctrl+Z"},         {key::Esc, "Esc"},
    {key::Space, "Space"},
};
inline constexpr KeyName ScanKeyNames[] = {
    {scan::F1, "F1"},     {scan::F2, "F2"},       {scan::F3, "F3"},     {scan::F4, "F4"},
    {scan::F5, "F5"},     {scan::F6, "F6"},       {scan::F7, "F7"},     {scan::F8, "F8"},
    {scan::F9, "F9"},     {scan::F10, "F10"},     {scan::Home, "Home"}, {scan::Up, "Up"},
    {scan::PgUp, "PgUp"}, {scan::Left, "Left"},   {scan::Right, "Right"}, {scan::End, "End"},
    {scan::Down, "Down"}, {scan::PgDn, "PgDn"},   {scan::Ins, "Ins"},   {scan::Del, "Del"},
};

}  // namespace console
