// Text pasted into the grid and into fields: data, never commands. The
// columns are kept as a spreadsheet gives them (tests/fixtures/paste/).
#include "scenario.h"

namespace scenario {
namespace {

struct PasteCase {
  const char* name;
  std::string text;            // code page 866, as the terminal gives it
  std::vector<double> series;  // positions 1.. after the paste
  int lastPasted;              // the position of the last value pasted
  int bells;
  friend void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }
};

const std::string NoBreak(1, Cp866NoBreakSpace);

// The values as the grid holds them.
std::vector<double> Held(const std::vector<double>& values) {
  std::vector<double> held;
  for (double v : values) held.push_back(Real6(v));
  return held;
}

const PasteCase PasteCases[] = {
    {"LineFeeds", Fixture("paste/column-lf.txt"), {1.5, 2.25, 3, 0}, 3, 0},
    {"CrLf", Fixture("paste/column-crlf.txt"), {1.5, 2.25, 3, 0}, 3, 0},
    {"TabsSemicolonsAndBlanks", Fixture("paste/rows-tabs-semicolons.txt"), {1, 2, 3, 4, 5, 6, 0}, 6, 0},
    {"DecimalCommas", Fixture("paste/decimal-commas.txt"), {12.5, 0.75, 0}, 2, 0},
    // "abc", "-2" (no minus in the grid) and a value above 9999999.99 are
    // skipped, each with the bell; the rest land.
    {"TokensTheGridRefuses", Fixture("paste/bad-tokens.txt"), {1, 3, 0}, 2, 0 + 3},
    // A spreadsheet's thousands: a no-break space (a narrow one arrives as
    // one too) or an apostrophe between digits; a blank still separates.
    {"ThousandsSeparators", "1" + NoBreak + "234,5\r\n12'345\r\n1" + NoBreak + "000" + NoBreak + "000\r\n7 8\r\n",
     {1234.5, 12345, 1000000, 7, 8, 0}, 5, 0},
    {"ANoBreakSpaceElsewhereSeparates", NoBreak + "5" + NoBreak + "\r\n6'\r\n", {5, 0}, 1, 1},
    {"NineValuesCountNine", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, 9, 0},
};

class PasteIntoTheGrid : public ProgramTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteIntoTheGrid, NumbersLandInConsecutiveCells) {
  const PasteCase& c = GetParam();
  keys.Type(" ");
  keys.Paste(c.text);
  Run();
  EXPECT_EQ(Values(1, static_cast<int>(c.series.size())), c.series);
  EXPECT_EQ(series.CurrentPos, c.lastPasted + 1) << "on the position after the last value";
  EXPECT_EQ(keys.bells, c.bells);
  EXPECT_EQ(series.Count, c.lastPasted) << "the values pasted, and no more";
}

INSTANTIATE_TEST_SUITE_P(Columns, PasteIntoTheGrid, ::testing::ValuesIn(PasteCases), CaseName());

// The count is what the ranges offer: after nine values, F4's range, taken
// as offered, is 1 to 9.
TEST_F(ProgramTest, TheRangesOfferJustThePastedValues) {
  keys.Type(" ");
  keys.Paste("1\n2\n3\n4\n5\n6\n7\n8\n9\n");
  keys.Type(F4 + Enter + Enter);
  Then([] {
    // The results screen of the range taken as offered.
    EXPECT_NE(console::ScreenRowText(10).find("Розрахунки проведено    для    1 -   9 елементiв"), std::string::npos);
    EXPECT_EQ(console::ScreenText(55, 17, 8), "    5.00");  // M
  });
  Run();
}

// A paste into the middle of a series overwrites from the cursor on and
// never lowers the count; a value typed after it goes after it.
TEST_F(ProgramTest, APasteInTheMiddleNeverLowersTheCount) {
  keys.Type(" 1\r2\r3\r4\r5\r6" + Home + Right);
  keys.Paste("8\n9\n");
  keys.Type("7\r");
  Run();
  EXPECT_EQ(Values(1, 7), (std::vector<double>{1, 8, 9, 7, 5, 6, 0}));
  EXPECT_EQ(series.Count, 6);
  EXPECT_EQ(series.CurrentPos, 5);
}

// A second paste, or a value typed, goes on after the first paste and
// loses none of its values, with or without a line end at its end; the
// position after the paste counts once it is typed at or left, by any key
// that moves.
struct AfterPasteCase {
  const char* name;
  std::string keys;            // after the paste of "10.1 10.2 10.3 10.4" and its line end
  std::vector<double> series;  // positions 1..7
  int count, currentPos;
  int bells = 0;               // the questions' bells
  friend void PrintTo(const AfterPasteCase& c, std::ostream* os) { *os << c.name; }
};

const AfterPasteCase AfterPasteCases[] = {
    {"NothingMore", "", {10.1, 10.2, 10.3, 10.4, 0, 0, 0}, 4, 5},
    {"ASecondPaste", "paste:20.1\r\n20.2\r\n", {10.1, 10.2, 10.3, 10.4, 20.1, 20.2, 0}, 6, 7},
    {"ASecondPasteWithoutALineEnd", "paste:20.1\t20.2", {10.1, 10.2, 10.3, 10.4, 20.1, 20.2, 0}, 6, 7},
    {"AValueTyped", "15", {10.1, 10.2, 10.3, 10.4, 15, 0, 0}, 5, 5},
    {"AValueTypedAndEntered", "15\r", {10.1, 10.2, 10.3, 10.4, 15, 0, 0}, 6, 6},
    {"TheCursorMovesOn", Right, {10.1, 10.2, 10.3, 10.4, 0, 0, 0}, 6, 6},
    {"TheCursorMovesBack", Left, {10.1, 10.2, 10.3, 10.4, 0, 0, 0}, 5, 4},
    {"Home", Home, {10.1, 10.2, 10.3, 10.4, 0, 0, 0}, 5, 1},
    // A command that does not move keeps it uncounted: F4 offers 1 to 4.
    {"TheRangeDialogLeftWithEsc", F4 + Esc, {10.1, 10.2, 10.3, 10.4, 0, 0, 0}, 4, 5},
    // Nothing to delete there; an insert puts a 0 there, which counts.
    {"DelThere", Del + Yes, {10.1, 10.2, 10.3, 10.4, 0, 0, 0}, 4, 5, 1},
    {"InsThere", Ins + Yes, {10.1, 10.2, 10.3, 10.4, 0, 0, 0}, 5, 5, 1},
    {"BackspaceThere", Backspace, {10.1, 10.2, 10.3, 10.4, 0, 0, 0}, 5, 5},
};

class AfterAPaste : public ProgramTest, public ::testing::WithParamInterface<AfterPasteCase> {};

TEST_P(AfterAPaste, NothingPastedIsLost) {
  const AfterPasteCase& c = GetParam();
  keys.Type(" ");
  keys.Paste("10.1\r\n10.2\r\n10.3\r\n10.4\r\n");
  const std::string_view more = c.keys;
  if (more.starts_with("paste:"))
    keys.Paste(more.substr(6));
  else
    keys.Type(more);
  Run();
  EXPECT_EQ(Values(1, 7), Held(c.series));
  EXPECT_EQ(series.Count, c.count);
  EXPECT_EQ(series.CurrentPos, c.currentPos);
  EXPECT_EQ(keys.bells, c.bells);
}

INSTANTIATE_TEST_SUITE_P(Keys, AfterAPaste, ::testing::ValuesIn(AfterPasteCases), CaseName());

// The position after the paste is drawn as not yet entered: the highlight
// in dark grey, where an entered one is black; its neighbours as ever.
TEST_F(ProgramTest, ThePositionAfterAPasteIsDrawnAsNotYetEntered) {
  keys.Type(" ");
  keys.Paste("1\n2\n");
  Then([] {
    EXPECT_EQ(CellText(1, 3), "0.00");
    EXPECT_EQ(CellAttr(1, 3), console::attr::DarkGreyOnLightGrey);
    EXPECT_EQ(CellAttr(1, 2), console::attr::WhiteOnBlue);
    EXPECT_EQ(CellAttr(1, 4), console::attr::LightGreyOnBlue);
  });
  Then([this] { keys.Type("5"); });
  Then([] { EXPECT_EQ(CellAttr(1, 3), console::attr::BlackOnLightGrey) << "typed at: entered"; });
  Run();
}

// A paste that filled the last position leaves no room after it: a second
// paste and a key typed there ring the bell and change nothing; once the
// cursor has moved, the cell takes a value again.
TEST_F(ProgramTest, AfterAPasteThatFilledTheLastPositionNothingOverwritesIt) {
  keys.Type(" " + End + Left);  // position 498
  keys.Paste("1\n2\n");
  keys.Paste("3\n");
  keys.Type("4" + Backspace);
  Then([this] {
    EXPECT_EQ(Values(498, 499), (std::vector<double>{1, 2}));
    EXPECT_EQ(series.CurrentPos, 499);
    EXPECT_EQ(keys.bells, 3);
    keys.Type(Left + Right + "4");
  });
  Run();
  EXPECT_EQ(Values(498, 499), (std::vector<double>{1, 4}));
}

TEST_F(ProgramTest, APasteFromTheCurrentCellStopsAtTheLastPositionWithTheBell) {
  keys.Type(" " + End + Left + Left);  // position 497
  keys.Paste(Fixture("paste/longer-than-the-grid.txt"));
  Run();
  EXPECT_EQ(Values(497, 500), (std::vector<double>{1, 2, 3, 0}));
  EXPECT_EQ(series.CurrentPos, 499);
  EXPECT_EQ(keys.bells, 1);
}

TEST_F(ProgramTest, APasteIntoAFieldIsTypedWithoutItsLineEnds) {
  keys.Type(" " + F2);
  keys.Paste("AB\r\nC\tD");  // into the name field
  keys.Type(Esc);
  Run();
  EXPECT_EQ(series.FileName, "ABCD    .DAT");
}

TEST_F(ProgramTest, ANoBreakSpacePastedIntoAFieldIsABlank) {
  keys.Type(" " + F2);
  keys.Paste("A" + NoBreak + "BC");  // over "VIMO"
  keys.Type(Esc);
  Run();
  EXPECT_EQ(series.FileName, "A BC    .DAT");
}

TEST_F(ProgramTest, TheCharacter254WithoutAPasteIsAKeyWithoutACommand) {
  keys.Type(" \xfe");
  Run();
  EXPECT_EQ(keys.bells, 1);
  EXPECT_EQ(series.Value(1).bytes, Real6{}.bytes);
}

}  // namespace
}  // namespace scenario
