// Runs the whole program headless: keys from a script, then the screen and
// the program state are examined once the script is used up.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/program.h"
#include "app/state.h"
#include "console/console.h"
#include "console/headless.h"

namespace scenario {

// PC scan codes of the extended keys.
enum Scan : std::uint8_t {
  F1 = 59, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81,
  Ins = 82, Del = 83,
};

// Screen coordinates of grid cell (row 1..9, column 1..5), its first column.
inline int CellX(int col) { return 11 + 13 * (col - 1); }
inline int CellY(int row) { return 8 + row - 1; }

// Each test runs in a fresh directory of its own: the program creates its
// printer file LPT1 there, and the files it saves.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    home_ = std::filesystem::current_path();
    path_ = std::filesystem::temp_directory_path() /
            ("vimo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(home_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path home_, path_;
};

class ProgramTest : public ::testing::Test {
 protected:
  ScratchDirectory directory;
  console::HeadlessBackend keys;
  int exitCode = -1;  // set when the program ended
  // Steps run in turn whenever the program waits for a key and the script is
  // empty: each may check the screen and state and type more keys.
  std::deque<std::function<void()>> stages;
  void Then(std::function<void()> stage) { stages.push_back(std::move(stage)); }

  // Starts the program: a key closes the title screen, then the given keys.
  // Returns when the keys are used up or the program ended.
  void Run() {
    console::Init(keys);
    if (!stages.empty() && !keys.onIdle)
      keys.onIdle = [this] {
        // Steps that only check run on until one types keys.
        while (!stages.empty() && keys.script.empty()) {
          auto stage = std::move(stages.front());
          stages.pop_front();
          stage();
        }
      };
    try {
      app::RunProgram();
    } catch (const console::ScriptExhausted&) {
    } catch (const console::ProgramExit& e) {
      exitCode = e.code;
    }
  }
  void TearDown() override {
    EXPECT_TRUE(stages.empty()) << stages.size() << " steps were never reached";
    app::ReleaseSeries();
  }

  // The text of grid cell (row, column) as shown, blanks trimmed.
  static std::string CellText(int row, int col) {
    std::string s = console::ScreenText(CellX(col), CellY(row), 13);
    return s.substr(s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
  }
  static std::uint8_t CellAttr(int row, int col) { return console::AttrAt(CellX(col) + 12, CellY(row)); }
  // The position label of grid row r.
  static std::string RowLabel(int row) { return console::ScreenText(6, CellY(row), 3); }
};

}  // namespace scenario
