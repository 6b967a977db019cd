// The statistics commands driven on their own: headless console, windows and
// program state set up as at start-up, the series filled by the test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/state.h"
#include "common/cp866.h"
#include "console/console.h"
#include "console/headless.h"
#include "stats/range.h"
#include "stats/results.h"
#include "stats/statistics.h"
#include "stats/student.h"
#include "tui/windows.h"

namespace stats_test {

inline constexpr std::uint8_t DelKey = 83;
inline constexpr std::uint8_t RightKey = 77;
inline constexpr std::uint8_t F1Key = 59;

// The screen as it stood at a moment of the test.
struct Snapshot {
  console::Cell cells[console::ScreenRows][console::ScreenCols];
  bool taken = false;
  // Absolute screen column and row, as UTF-8 text.
  std::string Text(int x, int y, int length) const {
    std::string bytes;
    for (int i = 0; i < length && x + i <= console::ScreenCols; ++i)
      bytes += static_cast<char>(cells[y - 1][x + i - 1].ch);
    return Cp866ToUtf8(bytes);
  }
};

class StatsTest : public ::testing::Test {
 protected:
  console::HeadlessBackend keys;

  // Also called again by a test that runs several cases.
  void SetUp() override {
    keys.script.clear();
    keys.onIdle = nullptr;
    keys.bells = 0;
    console::Init(keys);
    tui::InitWindows();
    app::InitProgramState();
    stats::InitStatistics();
    stats::InitStudentData();
  }
  void TearDown() override { app::ReleaseSeries(); }

  // Positions 1.. hold the values; Count is their number.
  static void SetSeries(const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) app::Value(static_cast<int>(i) + 1) = values[i];
    app::Count = static_cast<std::int16_t>(values.size());
  }
  // What the confirmed range dialog does: the range, then the calculation.
  static void Calculate(int first, int last) {
    stats::CalcRange = {static_cast<std::int16_t>(first), static_cast<std::int16_t>(last),
                        static_cast<std::int16_t>(last - first + 1)};
    stats::ComputeStatistics();
  }

  // Keys that empty a field of the given length before typing into it.
  void ClearField(int length) {
    for (int i = 0; i < length; ++i) keys.Extended(DelKey);
  }
  void TypeInt(const std::string& text) {  // a range field, 3 characters
    ClearField(3);
    keys.Type(text + "\r");
  }
  void TypeReal(const std::string& text) {  // a real field, 8 characters
    ClearField(8);
    keys.Type(text + "\r");
  }

  // Takes the snapshot when the program first waits for a key that the script
  // no longer holds, then types the given keys.
  void SnapshotAtNextWait(Snapshot& shot, const std::string& thenType) {
    keys.onIdle = [this, &shot, thenType] {
      if (!shot.taken) {
        std::memcpy(shot.cells, console::Screen, sizeof shot.cells);
        shot.taken = true;
        keys.Type(thenType);
      }
    };
  }

  // ShowResults, closed with a blank; the screen as it was shown.
  Snapshot ShowResultsScreen() {
    Snapshot shot;
    SnapshotAtNextWait(shot, " ");
    stats::ShowResults();
    keys.onIdle = nullptr;
    EXPECT_TRUE(shot.taken);
    return shot;
  }
};

// Column and row inside the results window (its inside starts at 2, 2).
inline std::string ResultsText(const Snapshot& s, int col, int row, int length) {
  return s.Text(col + 1, row + 1, length);
}

}  // namespace stats_test
