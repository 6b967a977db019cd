// The mouse on each kind of screen, through the main loop: a click on a cell
// of the grid, on the line of function keys, on a menu item, on a button of
// the yes/no box and in a field, the wheel in the grid and in a menu, and a
// click on the screens that wait for any key. Each does what keys do.
#include <string>
#include <string_view>
#include <vector>

#include "common/cp866.h"
#include "scenario.h"

namespace scenario {
namespace {

using console::Mouse, console::MouseButton, console::MouseAction;

constexpr std::uint8_t Highlight = 112;  // the current cell

class MouseTest : public ProgramTest {
 protected:
  void SetUp() override { tui::InsertMode = false; }
  // A click as a terminal reports it: the press, then the release.
  void Click(int x, int y) {
    keys.Push(Mouse{MouseButton::Left, MouseAction::Press, x, y});
    keys.Push(Mouse{MouseButton::Left, MouseAction::Release, x, y});
  }
  void ClickCell(int row, int col) { Click(CellX(col) + 6, CellY(row)); }
  void Wheel(MouseAction notch, int times = 1) {
    for (int i = 0; i < times; ++i) keys.Push(Mouse{MouseButton::None, notch, 40, 12});
  }
  // The screen column of the text (UTF-8) on the row, 0 when it is not there.
  static int ColumnOf(int row, std::string_view text) {
    const int cells = static_cast<int>(Cp866FromUtf8(text).value_or(std::string(text)).size());
    for (int x = 1; x + cells - 1 <= console::ScreenCols; ++x)
      if (console::ScreenText(x, row, cells) == text) return x;
    return 0;
  }
  static bool Shows(std::string_view text) { return console::ScreenDump().find(text) != std::string::npos; }
};

// A click on a cell takes the cursor there as the arrows would: the same
// position, row and column, the positions up to it counted, the typing
// there a new number.
TEST_F(MouseTest, AClickOnACellMovesThereAsTheArrowsWould) {
  const struct {
    const char* what;
    std::string before;  // keys from position 1
    int row, col;        // the cell clicked
    int position, top;   // where the arrows take the cursor to that cell
  } cases[] = {
      {"on the first page", "", 3, 4, 14, 1},
      {"after PgDn", PgDn, 9, 5, 54, 10},
      {"on the last page", End, 1, 1, 455, 455},
      {"the last cell of the last page", End + Up + Left, 9, 5, 499, 455},
  };
  for (const auto& c : cases) {
    Then([this, c] {
      keys.Type(Home);
      series.Count = 1;
      keys.Type(c.before + "4");
    });
    Then([this, c] {
      ClickCell(c.row, c.col);
      keys.Type("7");
    });
    Then([this, c] {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(series.CurrentPos, c.position);
      EXPECT_EQ(series.TopPos, c.top);
      EXPECT_EQ(series.CursorRow, c.row);
      EXPECT_EQ(series.CursorCol, c.col);
      EXPECT_GE(series.Count, c.position);
      EXPECT_EQ(CellAttr(c.row, c.col), Highlight);
      EXPECT_EQ(CellText(c.row, c.col), "7.00");  // not 47: a new number
      EXPECT_EQ(keys.bells, 0);
    });
  }
  Run();
}

// Going back to a cell keeps the count that reaching further made; a click
// on the current cell starts a new number there, as reaching it anew does; a
// click on a position the cursor never reaches (beyond 499) does nothing,
// the number typed going on.
TEST_F(MouseTest, AClickCountsAsMovingThereAndStaysWithinTheReach) {
  Then([this] {
    keys.Type(" 1");
    ClickCell(4, 2);  // position 17
    keys.Type("2");
    ClickCell(1, 1);
    keys.Type("3");
    ClickCell(1, 1);
    keys.Type("5");
  });
  Then([this] {
    EXPECT_EQ(series.Count, 17);
    EXPECT_EQ(Values(1, 1), std::vector<double>{5});
    EXPECT_EQ(Values(17, 17), std::vector<double>{2});
    EXPECT_EQ(CellAttr(4, 2), 31);  // counted: bright, though not current
    keys.Type(End + "8");
  });
  Then([this] {
    series.TopPos = 456;  // a page that would show position 500 in its last cell
    ClickCell(9, 5);
    keys.Type("9");
  });
  Run();
  EXPECT_EQ(series.CurrentPos, 499);
  EXPECT_EQ(Values(499, 499), std::vector<double>{89});
}

TEST_F(MouseTest, TheWheelIsPgUpAndPgDn) {
  Then([this] {
    keys.Type(" ");
    Wheel(MouseAction::WheelDown, 2);
  });
  Then([this] {
    EXPECT_EQ(series.CurrentPos, 19);
    EXPECT_EQ(series.TopPos, 19);
    EXPECT_EQ(RowLabel(1), " 19");
    EXPECT_EQ(CellAttr(1, 1), Highlight);
    Wheel(MouseAction::WheelUp);
  });
  Then([this] {
    EXPECT_EQ(series.CurrentPos, 10);
    EXPECT_EQ(RowLabel(1), " 10");
    Wheel(MouseAction::WheelUp, 2);  // PgUp on the first page moves nothing
  });
  Run();
  EXPECT_EQ(series.CurrentPos, 1);
  EXPECT_EQ(series.TopPos, 1);
  EXPECT_EQ(keys.bells, 0);
}

// A click on a key of the line at the foot, or on what it says the key does,
// runs the key's command.
TEST_F(MouseTest, AClickOnTheLineOfFunctionKeysRunsThatKey) {
  const struct {
    const char* clicked;
    const char* shown;  // by the key's command
    std::string leave;
  } cases[] = {
      {"F1", "ПРИЗНАЧЕННЯ  КЛАВIШ  УПРАВЛIННЯ", " "}, {"-допомога", "ПРИЗНАЧЕННЯ  КЛАВIШ  УПРАВЛIННЯ", " "},
      {"F2", "Запис данних", Esc},       {"-запис", "Запис данних", Esc},
      {"F3", "Зчитування данних", Esc},  {"-зчитування", "Зчитування данних", Esc},
      {"F4", "Обчислення проводим", Esc}, {"-розрахунок", "Обчислення проводим", Esc},
      {"F5", "ДРУК РЕЗУЛЬТАТIВ", Esc},   {"-друк", "ДРУК РЕЗУЛЬТАТIВ", Esc},
      {"F6", "ЗАПИС РЕЗУЛЬТАТIВ", Esc},  {"-файл", "ЗАПИС РЕЗУЛЬТАТIВ", Esc},
      {"F9", "ГОЛОВНЕ  МЕНЮ", Esc},      {"-вихiд", "ГОЛОВНЕ  МЕНЮ", Esc},
  };
  Then([this] { keys.Type(" "); });
  for (const auto& c : cases) {
    Then([this, c] {
      SCOPED_TRACE(c.clicked);
      EXPECT_FALSE(Shows(c.shown));
      const int x = ColumnOf(23, c.clicked);
      ASSERT_GT(x, 0) << console::ScreenRowText(23);
      Click(x + 1, 23);
    });
    Then([this, c] {
      SCOPED_TRACE(c.clicked);
      EXPECT_TRUE(Shows(c.shown)) << console::ScreenDump();
      keys.Type(c.leave);
    });
  }
  Run();
  EXPECT_EQ(keys.bells, 0);
  EXPECT_EQ(exitCode, -1);
}

TEST_F(MouseTest, AClickOnAMenuItemRunsItAndTheWheelMovesTheSelection) {
  constexpr int ItemX = 30, FirstItemY = 5;  // the main menu's items, one a row
  Then([this] {
    SetSeries({3, 4, 5});
    keys.Type(" " + F9);
  });
  Then([this] { Click(ItemX, FirstItemY + 7); });  // " Обнулення  даних"
  Then([this] {
    EXPECT_EQ(Values(1, 3), (std::vector<double>{0, 0, 0}));
    SetSeries({3, 4, 5});
    keys.Type(F9);
    Wheel(MouseAction::WheelDown, 3);
    Wheel(MouseAction::WheelUp);
  });
  Then([this] {
    EXPECT_EQ(console::AttrAt(ItemX, FirstItemY + 2), tui::ColoursOf(tui::Scheme::Grey).highlight);
    EXPECT_EQ(console::AttrAt(ItemX, FirstItemY + 3), tui::ColoursOf(tui::Scheme::Grey).text);
    keys.Type(Enter);  // " Показати pозpахунки"
  });
  Then([this] {
    EXPECT_TRUE(Shows("Введено всього 3 чисел"));
    keys.Type(Esc + Esc);
  });
  // The exit dialog: back to the program, then leave without saving.
  Then([this] { Click(40, 12); });
  Then([this] {
    EXPECT_EQ(exitCode, -1);
    EXPECT_FALSE(Shows("ВИХIД З ПРОГРАМИ"));
    keys.Type(Esc);
  });
  Then([this] { Click(40, 11); });
  Run();
  EXPECT_EQ(exitCode, 0);
}

// The box of Ins: "Так" at columns 36 to 38 of row 20, "Нi " at 41 to 43.
TEST_F(MouseTest, AClickOnAButtonOfTheYesNoBoxAnswersIt) {
  const struct {
    const char* what;
    std::string before;  // keys in the box before the click
    int x;
    bool inserted;
  } cases[] = {
      {"Нi with Так chosen", "", 42, false},
      {"Так", "", 37, true},
      {"Так with Нi chosen", Right, 36, true},
      {"the blank of \"Нi \"", "", 43, false},
  };
  Then([this] {
    SetSeries({3, 4, 5});
    keys.Type(" " + Right);
  });
  for (const auto& c : cases) {
    Then([this, c] { keys.Type(Ins + c.before); });
    Then([this, c] {
      EXPECT_TRUE(Shows("Вставити число"));
      Click(c.x, 20);
    });
    Then([this, c] {
      SCOPED_TRACE(c.what);
      EXPECT_FALSE(Shows("Вставити число"));
      EXPECT_EQ(Values(1, 3), (c.inserted ? std::vector<double>{3, 0, 4} : std::vector<double>{3, 4, 5}));
      SetSeries({3, 4, 5});
    });
  }
  Run();
  EXPECT_EQ(keys.bells, static_cast<int>(std::size(cases)));  // each question's own bell
}

// In the file-name field of F2 (columns 35 to 42 of row 6) a click puts the
// cursor on the character clicked.
TEST_F(MouseTest, AClickInAFieldPutsTheCursorOnThatCharacter) {
  Then([this] { keys.Type(" " + F2); });
  Then([this] {
    Click(37, 6);
    keys.Type("X");
  });
  Then([this] {
    EXPECT_EQ(console::ScreenText(35, 6, 8), "VIXO    ");
    EXPECT_EQ(keys.cursor.x, 38);  // past the character typed
    Click(42, 6);
    keys.Type("Z");
  });
  Then([this] {
    EXPECT_EQ(console::ScreenText(35, 6, 8), "VIXO   Z");
    keys.Type(Esc);
  });
  Run();
  EXPECT_EQ(series.FileName.view(), "VIXO   Z.DAT");
}

// The range of each dialog that asks one: a click on its last field while
// the first is edited goes there (as Enter would), with the cursor where it
// fell; a click on the first while the last is edited does nothing, as no
// key goes back.
TEST_F(MouseTest, AClickOnTheNextFieldOfADialogGoesThere) {
  const struct {
    const char* dialog;
    std::string open;
    int firstX, lastX, y;  // screen columns of the two fields, their row
  } cases[] = {
      {"the range of F4", F4, 32, 43, 7},
      {"the range of the save", F2 + Enter, 33, 42, 6},
      {"the range of the data printout", F7, 36, 48, 8},
  };
  Then([this] {
    SetSeries({1, 2, 3, 4, 5});
    keys.Type(" ");
  });
  for (const auto& c : cases) {
    Then([this, c] { keys.Type(c.open); });
    Then([this, c] {
      Click(c.lastX, c.y);
      keys.Type("3");
    });
    Then([this, c] {
      SCOPED_TRACE(c.dialog);
      EXPECT_EQ(console::ScreenText(c.firstX, c.y, 3), "  1");  // done, as a done number shows
      EXPECT_EQ(console::AttrAt(c.firstX + 2, c.y), tui::FieldDoneAttr);
      EXPECT_EQ(console::ScreenText(c.lastX, c.y, 3), "3  ");
      Click(c.firstX + 1, c.y);
      keys.Type("4");
    });
    Then([this, c] {
      SCOPED_TRACE(c.dialog);
      EXPECT_EQ(console::ScreenText(c.firstX, c.y, 3), "  1");
      EXPECT_EQ(console::ScreenText(c.lastX, c.y, 3), "34 ");
      keys.Type(Esc);
    });
  }
  Run();
  EXPECT_EQ(keys.bells, 0);
}

// The click reaches the last field only through a first field that can be
// left: a first field whose text is no number is edited again, and the click
// is dropped, not kept for later.
TEST_F(MouseTest, AClickOnTheNextFieldWaitsForAFieldThatCanBeLeft) {
  Then([this] {
    SetSeries({1, 2, 3, 4, 5});
    keys.Type(" " + F4 + Del);
  });
  Then([this] {
    Click(43, 7);
    keys.Type("2" + Enter + Enter);
  });
  Then([this] {
    EXPECT_TRUE(Shows("Розрахунки проведено    для    2 -   5 елементiв")) << console::ScreenDump();
    keys.Type(" ");
  });
  Run();
}

// A click in a field of Student's dialog places the cursor; the fields before
// it stay where they are, as no key goes back to them.
TEST_F(MouseTest, AClickInStudentsDialogStaysInTheFieldBeingEdited) {
  constexpr int NameX = 20, Group1Y = 8;  // the group names' fields from column 20
  Then([this] { keys.Type(" " + F8); });
  Then([this] {
    Click(NameX + 4, Group1Y);
    keys.Type("Z" + Enter);
  });
  Then([this] {
    Click(NameX + 4, Group1Y);  // the first group's name, done
    keys.Type("Q");
  });
  Then([this] {
    EXPECT_EQ(shell.student.Group1Name.view().substr(0, 5), "    Z");
    EXPECT_EQ(shell.student.Group2Name.view().substr(0, 1), "Q");
    keys.Type(Esc + Enter + Enter + Enter + Enter + "x" + No);
  });
  Run();
}

// Where a screen waits for any key, a click is one: the title screen, the
// help, the results screen and Student's Td, which a click closes as Enter
// does (so the print question comes, not the exit dialog).
TEST_F(MouseTest, AClickIsAKeyWhereAScreenWaitsForAnyKey) {
  const struct {
    const char* screen;
    std::string keys;  // from the grid
    const char* shown;
    const char* after;  // on the screen the click leads to
    bool closes;        // the click closes what showed it
  } cases[] = {
      {"the help", F1, "ПРИЗНАЧЕННЯ", "  1├", true},
      {"the results", F4 + Enter + Enter, "Р О З Р А Х У Н О К", "  1├", true},
      {"Student's Td", F8 + Times(6, Enter), "Критерiй Cтьюдента  Td =", "Надрукувати розрахуки Td", false},
  };
  Then([this] { Click(40, 12); });  // the title screen
  Then([this] {
    EXPECT_EQ(console::ScreenText(6, 8, 4), "  1├");
    SetSeries({1, 2, 3});
  });
  for (const auto& c : cases) {
    Then([this, c] { keys.Type(c.keys); });
    Then([this, c] {
      SCOPED_TRACE(c.screen);
      EXPECT_TRUE(Shows(c.shown));
      Click(5, 24);
    });
    Then([this, c] {
      SCOPED_TRACE(c.screen);
      EXPECT_EQ(Shows(c.shown), !c.closes);
      EXPECT_TRUE(Shows(c.after)) << console::ScreenDump();
      if (std::string_view(c.screen) == "Student's Td") keys.Type(No);
    });
  }
  Run();
  EXPECT_EQ(series.CurrentPos, 1);  // no click reached the grid after its screen
  EXPECT_EQ(exitCode, -1);
}

}  // namespace
}  // namespace scenario
