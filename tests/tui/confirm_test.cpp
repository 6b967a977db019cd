// The yes/no box: the keys that answer it, its layout, and the caller's
// window, cursor and attribute left as they were.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/cp866.h"
#include "console/console.h"
#include "console/headless.h"
#include "key_script.h"
#include "screen_fixture.h"
#include "tui/confirm.h"

namespace {

using namespace screen_fixture;

using namespace key_script;

// 24 characters, the bell first, as the program asks its questions.
constexpr auto Question = "\aВставити нове значення?"_cp;
static_assert(Question.size() == 24);

class ConfirmQuestion : public ::testing::Test {
 protected:
  console::HeadlessBackend backend;
  void SetUp() override {
    console::Init(backend);
    for (int y = 0; y < console::ScreenRows; ++y)
      for (int x = 0; x < console::ScreenCols; ++x)
        console::Screen[y][x] = {static_cast<std::uint8_t>('a' + (3 * x + 7 * y) % 26),
                                 static_cast<std::uint8_t>(0x10 + (x + y) % 0x60)};
    console::Window(20, 5, 60, 20);  // the caller's window holds the box
    console::GotoXY(9, 14);
    console::TextAttr = 0x1E;
  }
  bool Ask(const std::string& keys) {
    backend.Type(keys);
    return tui::ConfirmBox(27, 10, Question, {0x4F, 0x0F});
  }
};

TEST_F(ConfirmQuestion, KeysSwapTheChoiceAndOnlyEnterAnswers) {
  struct Case {
    std::string keys;
    bool yes;
  };
  const Case cases[] = {
      {Enter, true},
      {Left + Right + Enter, true},
      {Right + Enter, false},
      {Left + Enter, false},
      {Esc + "0123456789" + "abcyYnN" + Up + F10 + Enter, true},
      {Right + Esc + "9 x" + Enter, false},
      {"K" + Enter, false},
      {"M" + Left + Enter, true},
      {Right + Right + Right + Enter, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    SetUp();
    EXPECT_EQ(Ask(c.keys), c.yes);
    EXPECT_TRUE(backend.script.empty());  // nothing before the Enter ended it
  }
}

TEST_F(ConfirmQuestion, LayoutOfA24CharacterQuestionAt27_10) {
  Grid shown[2];
  int idle = 0;
  backend.onIdle = [&] {
    shown[idle] = CurrentScreen();
    backend.Type(idle++ == 0 ? Right : Enter);
  };
  const Grid before = CurrentScreen();
  EXPECT_FALSE(tui::ConfirmBox(27, 10, Question, {0x4F, 0x0F}));
  ASSERT_EQ(idle, 2);

  auto text = [&](const Grid& g, int x, int y, int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += static_cast<char>(g[y - 1][x + i - 1].ch);
    return Cp866ToUtf8(bytes);
  };
  auto attr = [](const Grid& g, int x, int y) { return g[y - 1][x - 1].attr; };
  std::string line;
  for (int i = 0; i < 25; ++i) line += "═";

  const Grid& g = shown[0];
  EXPECT_EQ(text(g, 27, 10, 27), "╔" + line + "╗");
  EXPECT_EQ(text(g, 27, 11, 27), "║Вставити нове значення?" + std::string(2, ' ') + "║");
  EXPECT_EQ(text(g, 27, 12, 27), "║" + std::string(6, ' ') + "Так  Нi " + std::string(11, ' ') + "║");
  EXPECT_EQ(text(g, 27, 13, 27), "╚" + line + "╝");
  for (int y = 10; y <= 13; ++y)
    for (int x = 27; x <= 53; ++x) {
      const bool yesButton = y == 12 && 34 <= x && x <= 36;
      EXPECT_EQ(attr(g, x, y), yesButton ? 0x0F : 0x4F) << x << "," << y;
    }
  // Nothing outside the box.
  for (int y = 1; y <= console::ScreenRows; ++y)
    for (int x = 1; x <= console::ScreenCols; ++x) {
      const bool inBox = 27 <= x && x <= 53 && 10 <= y && y <= 13;
      if (!inBox) {
        ASSERT_EQ(g[y - 1][x - 1], before[y - 1][x - 1]) << x << "," << y;
      }
    }

  // After Right the other button is the chosen one.
  for (int x = 34; x <= 41; ++x) {
    const bool noButton = x >= 39;
    EXPECT_EQ(attr(shown[1], x, 12), noButton ? 0x0F : 0x4F) << x;
  }
  EXPECT_EQ(text(shown[1], 34, 12, 8), "Так  Нi ");
}

TEST_F(ConfirmQuestion, CallerStateIsPutBackAndTheBellSoundsOnce) {
  const Grid before = CurrentScreen();
  const console::Rect window = console::WindowRect();
  EXPECT_TRUE(Ask(Left + Right + "x" + Enter));
  EXPECT_EQ(backend.bells, 1);
  EXPECT_EQ(CurrentScreen(), before);
  EXPECT_EQ(console::WindowRect(), window);
  EXPECT_EQ(console::WhereX(), 9);
  EXPECT_EQ(console::WhereY(), 14);
  EXPECT_EQ(console::TextAttr, 0x1E);
}

// Below 9 characters the buttons start at window column 1, the box's left
// column, as the formula itself gives for 9 and 10; "Нi " is cut at the
// question window's right edge instead of wrapping.
TEST_F(ConfirmQuestion, ShortQuestionKeepsTheButtonsInTheBox) {
  struct Case {
    std::string question;  // plain ASCII after the bell
    std::string row12;     // screen row 12 across the box
  };
  const Case cases[] = {
      {"\aOK?", "Так  Н║"},            // L 4: box 27..33
      {"\a1234567", "Так  Нi   ║"},    // L 8: box 27..37, (8 - 7) div 2 = 0
      {"\a12345678", "Так  Нi    ║"},  // L 9: c = 1 by the formula
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question.size());
    SetUp();
    console::Window(1, 1, 80, 25);
    Grid shown;
    backend.onIdle = [&] {
      shown = CurrentScreen();
      backend.Type(Enter);
    };
    const Grid before = CurrentScreen();
    EXPECT_TRUE(tui::ConfirmBox(27, 10, c.question, {0x30, 0x0F}));
    const int right = 27 + static_cast<int>(c.question.size()) + 2;
    std::string bytes;
    for (int x = 27; x <= right; ++x) bytes += static_cast<char>(shown[11][x - 1].ch);
    EXPECT_EQ(Cp866ToUtf8(bytes), c.row12);
    EXPECT_EQ(shown[11][right], before[11][right]);  // the column right of the box
    EXPECT_EQ(CurrentScreen(), before);
  }
}

}  // namespace
