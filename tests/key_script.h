// Keys for the headless console's script, as the keyboard delivers them: a
// character is its byte, an extended key a zero and its scan code. Named from
// console/keys.h; the key decoder's own tests keep literal numbers instead.
#pragma once

#include <cstdint>
#include <string>

#include "console/keys.h"

namespace key_script {

inline std::string Ext(std::uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline std::string Plain(std::uint8_t code) { return std::string(1, static_cast<char>(code)); }

inline const std::string Enter = Plain(console::key::Enter);
inline const std::string Esc = Plain(console::key::Esc);
inline const std::string Backspace = Plain(console::key::Backspace);
inline const std::string CtrlEnter = Plain(console::key::CtrlEnter);
inline const std::string Space = Plain(console::key::Space);
inline const std::string CtrlZ = Plain(console::key::CtrlZ), CtrlY = Plain(console::key::CtrlY);

inline const std::string F1 = Ext(console::scan::F1), F2 = Ext(console::scan::F2),
                         F3 = Ext(console::scan::F3), F4 = Ext(console::scan::F4),
                         F5 = Ext(console::scan::F5), F6 = Ext(console::scan::F6),
                         F7 = Ext(console::scan::F7), F8 = Ext(console::scan::F8),
                         F9 = Ext(console::scan::F9), F10 = Ext(console::scan::F10);
inline const std::string Home = Ext(console::scan::Home), Up = Ext(console::scan::Up),
                         PgUp = Ext(console::scan::PgUp), Left = Ext(console::scan::Left),
                         Right = Ext(console::scan::Right), End = Ext(console::scan::End),
                         Down = Ext(console::scan::Down), PgDn = Ext(console::scan::PgDn),
                         Ins = Ext(console::scan::Ins), Del = Ext(console::scan::Del);

// The answers to a confirmation box, where "Так" is chosen at first.
inline const std::string Yes = Enter;
inline const std::string No = Right + Enter;

// The key typed count times.
inline std::string Times(int count, const std::string& key) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += key;
  return keys;
}

}  // namespace key_script
