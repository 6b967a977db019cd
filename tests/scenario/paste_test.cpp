// Text pasted into the grid and into fields: data, never commands. The
// columns are kept as a spreadsheet gives them (tests/fixtures/paste/).
#include "scenario.h"

namespace scenario {
namespace {

struct PasteCase {
  const char* name;
  const char* fixture;
  std::vector<double> series;  // positions 1.. after the paste
  int currentPos;
  int bells;
  friend void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }
};

const PasteCase PasteCases[] = {
    {"LineFeeds", "paste/column-lf.txt", {1.5, 2.25, 3, 0}, 4, 0},
    {"CrLf", "paste/column-crlf.txt", {1.5, 2.25, 3, 0}, 4, 0},
    {"TabsSemicolonsAndBlanks", "paste/rows-tabs-semicolons.txt", {1, 2, 3, 4, 5, 6, 0}, 7, 0},
    {"DecimalCommas", "paste/decimal-commas.txt", {12.5, 0.75, 0}, 3, 0},
    // "abc", "-2" (no minus in the grid) and a value above 9999999.99 are
    // skipped, each with the bell; the rest land.
    {"TokensTheGridRefuses", "paste/bad-tokens.txt", {1, 3, 0}, 3, 3},
};

class PasteIntoTheGrid : public ProgramTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteIntoTheGrid, NumbersLandInConsecutiveCells) {
  const PasteCase& c = GetParam();
  keys.Type(" ");
  keys.Paste(Fixture(c.fixture));
  Run();
  EXPECT_EQ(Series(1, static_cast<int>(c.series.size())), c.series);
  EXPECT_EQ(state::CurrentPos, c.currentPos);
  EXPECT_EQ(keys.bells, c.bells);
  EXPECT_EQ(state::Count, c.currentPos);
}

INSTANTIATE_TEST_SUITE_P(Columns, PasteIntoTheGrid, ::testing::ValuesIn(PasteCases), CaseName());

TEST_F(ProgramTest, APasteFromTheCurrentCellStopsAtTheLastPositionWithTheBell) {
  keys.Type(" " + End + Left + Left);  // position 497
  keys.Paste(Fixture("paste/longer-than-the-grid.txt"));
  Run();
  EXPECT_EQ(Series(497, 500), (std::vector<double>{1, 2, 3, 0}));
  EXPECT_EQ(state::CurrentPos, 499);
  EXPECT_EQ(keys.bells, 1);
}

TEST_F(ProgramTest, APasteIntoAFieldIsTypedWithoutItsLineEnds) {
  keys.Type(" " + F2);
  keys.Paste("AB\r\nC\tD");  // into the name field
  keys.Type(Esc);
  Run();
  EXPECT_EQ(state::ExperimentHeader.FileName, "ABCD    .DAT");
}

TEST_F(ProgramTest, TheCharacter254WithoutAPasteIsAKeyWithoutACommand) {
  keys.Type(" \xfe");
  Run();
  EXPECT_EQ(keys.bells, 1);
  EXPECT_EQ(state::Value(1).bytes, Real6{}.bytes);
}

}  // namespace
}  // namespace scenario
