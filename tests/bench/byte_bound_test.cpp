// The byte bound the terminal benchmark measures the program against: each
// part of a screen change costs what an xterm needs for it at the least.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>

#include "byte_bound.h"

namespace {

using bench::Frame;

Frame Blank() {
  Frame f;
  for (auto& row : f.cells)
    for (auto& cell : row) cell = {' ', 0x1F};
  return f;
}

struct BoundCase {
  const char* what;
  std::function<void(Frame&)> change;
  std::size_t bytes;
};

TEST(ByteBound, EachPartOfAChangeCostsItsLeast) {
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));  // glyphs are sent in UTF-8
  const BoundCase cases[] = {
      {"nothing changed", [](Frame&) {}, 0},
      // CSI H, CSI 97;44 m, the letter
      {"one cell at the top left", [](Frame& f) { f.cells[0][0].ch = 'A'; }, 3 + 8 + 1},
      // CSI 8;24 H, CSI 97;44 m, three letters
      {"a run of three", [](Frame& f) { for (int c = 23; c < 26; ++c) f.cells[7][c].ch = 'x'; }, 7 + 8 + 3},
      {"two runs in a row: two cursor positions, colours once",
       [](Frame& f) {
         f.cells[7][23].ch = 'x';
         f.cells[7][30].ch = 'y';
       },
       7 + 8 + 1 + 7 + 1},
      // CSI 2 H (the column of 1 left out), a Cyrillic letter (2 bytes), a box line (3 bytes)
      {"glyphs in UTF-8",
       [](Frame& f) {
         f.cells[1][0].ch = 0x80;  // А
         f.cells[1][1].ch = 0xC4;  // ─
       },
       4 + 8 + 2 + 3},
      // then only the foreground (CSI 30 m) changes, then only the background (CSI 47 m)
      {"only what changes in the colours",
       [](Frame& f) {
         f.cells[0][0] = {'a', 0x17};
         f.cells[0][1] = {'b', 0x10};
         f.cells[0][2] = {'c', 0x70};
       },
       3 + 8 + 1 + 5 + 1 + 5 + 1},
      {"a bright background",  // CSI 30;107 m
       [](Frame& f) { f.cells[0][0].attr = 0xF0; }, 3 + 9 + 1},
      // CSI 10;5 H, CSI ? 25 h
      {"the cursor shown", [](Frame& f) { f.cursor = {5, 10, true, false}; }, 7 + 6},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Frame before = Blank();
    Frame after = before;
    c.change(after);
    EXPECT_EQ(bench::BoundBytes(before, after), c.bytes);
  }
}

TEST(ByteBound, ACursorThatMovesIsPlacedAndOneHiddenCostsOnlyTheHiding) {
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
  Frame before = Blank();
  before.cursor = {1, 1, true, false};
  Frame after = before;
  after.cursor = {12, 3, true, false};
  EXPECT_EQ(bench::BoundBytes(before, after), 7u);  // CSI 3;12 H
  after.cursor.visible = false;
  EXPECT_EQ(bench::BoundBytes(before, after), 6u);  // CSI ? 25 l
}

}  // namespace
