// Attribute bytes as terminal colours: the PC to curses colour order, the
// colour pairs on 16- and 8-colour terminals, and the stand-ins without colour.
#include <gtest/gtest.h>

#include "console/terminal/colors.h"

using namespace console;

namespace {

TEST(TerminalColors, PcColoursInCursesOrder) {
  // curses: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white; +8 bright
  const short expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(CursesColor(pc), expected[pc]) << "PC colour " << pc;
}

// Every attribute gets exactly its colours: with 8, the bright foregrounds
// by bold and no blinking; with 16, all of them as they are.
TEST(TerminalColors, EveryAttributeGetsItsOwnColours) {
  for (ColorDepth depth : {ColorDepth::Eight, ColorDepth::Sixteen}) {
    const bool sixteen = depth == ColorDepth::Sixteen;
    for (int attr = 0; attr < 256; ++attr) {
      SCOPED_TRACE(testing::Message() << (sixteen ? "16" : "8") << " colours, attribute " << attr);
      CellLook look = LookOf(static_cast<std::uint8_t>(attr), depth);
      int fg = sixteen ? attr & 15 : attr & 7;
      int bg = sixteen ? attr >> 4 : (attr >> 4) & 7;
      EXPECT_EQ(look.foreground, CursesColor(fg));
      EXPECT_EQ(look.background, CursesColor(bg));
      EXPECT_EQ(look.bold, !sixteen && (attr & 8) != 0);
      EXPECT_FALSE(look.reverse);
    }
  }
}

TEST(TerminalColors, BrightBackgroundOnlyWithSixteenColours) {
  EXPECT_EQ(LookOf(0x9F, ColorDepth::Sixteen), (CellLook{15, 12, false, false}));
  EXPECT_EQ(LookOf(0x9F, ColorDepth::Eight), LookOf(0x1F, ColorDepth::Eight));
}

TEST(TerminalColors, WithoutColourSelectedItemsStandOut) {
  struct MonoCase {
    int attr;
    bool reverse, bold;
  };
  const MonoCase cases[] = {
      {0x07, false, false},  // plain text and shadows
      {0x70, true, false},   // selected, scheme 1 text
      {0x71, true, false},   // selected item of scheme 0
      {0x0F, true, true},    // selected item of scheme 2
      {0x1E, false, true},   // scheme 0 text: yellow on blue
      {0x1F, false, true},   // frames
      {0x4E, false, true},   // scheme 2 text
      {0x30, false, false},  // black on cyan
      {0xF0, true, false},   // blinking on light grey
      {0x08, false, true},
  };
  for (const MonoCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "attribute " << c.attr);
    CellLook look = LookOf(static_cast<std::uint8_t>(c.attr), ColorDepth::None);
    EXPECT_EQ(look.reverse, c.reverse);
    EXPECT_EQ(look.bold, c.bold);
    EXPECT_EQ(look.foreground, NoColor);
    EXPECT_EQ(look.background, NoColor);
  }
}

}  // namespace
