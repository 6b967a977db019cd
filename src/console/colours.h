// The colours of the text screen, and the attributes the program draws in,
// named once by their colours. An attribute holds the background colour in
// its high nibble and the foreground colour in its low one.
#pragma once

#include <cstdint>

namespace console {

enum class Colour : std::uint8_t {
  Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
  DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White,
};

constexpr std::uint8_t Attribute(Colour foreground, Colour background) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(background) << 4 | static_cast<unsigned>(foreground));
}

namespace attr {
inline constexpr std::uint8_t LightGreyOnBlack = Attribute(Colour::LightGrey, Colour::Black);  // the screen's own
inline constexpr std::uint8_t WhiteOnBlack = Attribute(Colour::White, Colour::Black);
inline constexpr std::uint8_t LightGreyOnBlue = Attribute(Colour::LightGrey, Colour::Blue);
inline constexpr std::uint8_t LightRedOnBlue = Attribute(Colour::LightRed, Colour::Blue);
inline constexpr std::uint8_t LightMagentaOnBlue = Attribute(Colour::LightMagenta, Colour::Blue);
inline constexpr std::uint8_t YellowOnBlue = Attribute(Colour::Yellow, Colour::Blue);
inline constexpr std::uint8_t WhiteOnBlue = Attribute(Colour::White, Colour::Blue);
inline constexpr std::uint8_t BlackOnGreen = Attribute(Colour::Black, Colour::Green);
inline constexpr std::uint8_t WhiteOnGreen = Attribute(Colour::White, Colour::Green);
inline constexpr std::uint8_t BlackOnCyan = Attribute(Colour::Black, Colour::Cyan);
inline constexpr std::uint8_t BlueOnCyan = Attribute(Colour::Blue, Colour::Cyan);
inline constexpr std::uint8_t DarkGreyOnCyan = Attribute(Colour::DarkGrey, Colour::Cyan);
inline constexpr std::uint8_t WhiteOnCyan = Attribute(Colour::White, Colour::Cyan);
inline constexpr std::uint8_t YellowOnRed = Attribute(Colour::Yellow, Colour::Red);
inline constexpr std::uint8_t WhiteOnRed = Attribute(Colour::White, Colour::Red);
inline constexpr std::uint8_t WhiteOnMagenta = Attribute(Colour::White, Colour::Magenta);
inline constexpr std::uint8_t WhiteOnBrown = Attribute(Colour::White, Colour::Brown);
inline constexpr std::uint8_t BlackOnLightGrey = Attribute(Colour::Black, Colour::LightGrey);
inline constexpr std::uint8_t BlueOnLightGrey = Attribute(Colour::Blue, Colour::LightGrey);
inline constexpr std::uint8_t DarkGreyOnLightGrey = Attribute(Colour::DarkGrey, Colour::LightGrey);
}  // namespace attr

}  // namespace console
