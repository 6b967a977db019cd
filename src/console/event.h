// What the user does, as the program receives it: a key, a paste, the mouse
// or a new size of the terminal. The back ends make these; nothing above the
// console sees the bytes a terminal sends.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace console {

// The modifier keys held with a key or a mouse event, as bits.
namespace modifier {
inline constexpr std::uint8_t None = 0, Shift = 1, Ctrl = 2, Alt = 4;
}  // namespace modifier

// A key: the PC code the program acts on, a character or the scan code of an
// extended key (keys.h names them), and the modifiers held. A character
// carries Shift in its case: its modifiers are the others the terminal
// reports. The PC has codes of its own for many modified keys (Shift+F1 is
// scan code 84, Alt+X scan code 45, Ctrl+Z the character 26); those are the
// codes here, with the modifiers beside them.
struct Key {
  std::uint8_t code = 0;
  bool extended = false;
  std::uint8_t modifiers = modifier::None;
  friend bool operator==(const Key&, const Key&) = default;
};

// A character key and an extended key.
constexpr Key CharKey(std::uint8_t c, std::uint8_t modifiers = modifier::None) { return {c, false, modifiers}; }
constexpr Key ExtendedKey(std::uint8_t scan, std::uint8_t modifiers = modifier::None) {
  return {scan, true, modifiers};
}

// Text pasted (a terminal's bracketed paste), code page 866, its line ends,
// tabs and no-break spaces (Cp866NoBreakSpace) as they came.
struct Paste {
  std::string text;
  friend bool operator==(const Paste&, const Paste&) = default;
};

enum class MouseButton : std::uint8_t { None, Left, Middle, Right };
enum class MouseAction : std::uint8_t { Press, Release, Drag, WheelUp, WheelDown };

// The mouse at a cell of the program's 80x25 screen (column x, row y, from
// 1): a button pressed or released, a drag with it held (None: a move with
// no button), or the wheel turned.
struct Mouse {
  MouseButton button = MouseButton::None;
  MouseAction action = MouseAction::Press;
  int x = 1, y = 1;
  std::uint8_t modifiers = modifier::None;
  friend bool operator==(const Mouse&, const Mouse&) = default;
};

// What the program acts on of the mouse: a click (the left button pressed)
// and a notch of the wheel, with no modifier held. Releases, drags and the
// other buttons mean nothing to it, and neither does anything done with
// Shift, Ctrl or Alt held: that is the terminal's (Shift with the mouse
// selects its text).
enum class Gesture : std::uint8_t { None, Click, WheelUp, WheelDown };
constexpr Gesture GestureOf(const Mouse& m) {
  if (m.modifiers != modifier::None) return Gesture::None;
  switch (m.action) {
    case MouseAction::Press: return m.button == MouseButton::Left ? Gesture::Click : Gesture::None;
    case MouseAction::WheelUp: return Gesture::WheelUp;
    case MouseAction::WheelDown: return Gesture::WheelDown;
    default: return Gesture::None;
  }
}

// The terminal has a new size (columns, rows); the back end has drawn the
// screen again already.
struct Resize {
  int columns = 0, rows = 0;
  friend bool operator==(const Resize&, const Resize&) = default;
};

using Event = std::variant<Key, Paste, Mouse, Resize>;

}  // namespace console
