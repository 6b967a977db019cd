// The bytes an xterm sends for the keys the benchmarks press.
#pragma once

namespace bench::xterm {

inline constexpr const char* Right = "\x1b[C";
inline constexpr const char* Left = "\x1b[D";
inline constexpr const char* Down = "\x1b[B";
inline constexpr const char* F1 = "\x1bOP";
inline constexpr const char* F3 = "\x1bOR";
inline constexpr const char* F4 = "\x1bOS";
inline constexpr const char* F9 = "\x1b[20~";
inline constexpr const char* Esc = "\x1b";

}  // namespace bench::xterm
