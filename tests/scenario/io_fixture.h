// The file commands driven on their own: headless console, windows and
// program state as at start-up, run in a fresh temporary directory.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/state.h"
#include "common/cp866.h"
#include "console/console.h"
#include "console/headless.h"
#include "stats/range.h"
#include "stats/statistics.h"
#include "tui/windows.h"

namespace io_test {

namespace fs = std::filesystem;

inline constexpr std::uint8_t EnterKey = 13, EscKey = 27;
inline constexpr std::uint8_t RightScan = 77, DelScan = 83;

// An extended key: a zero, then the scan code.
inline std::string Ext(std::uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";

// Keys that empty a field of the given length, then type text and Enter.
inline std::string Retype(std::string_view text, int length) {
  std::string keys;
  for (int i = 0; i < length; ++i) keys += Ext(DelScan);
  return keys + std::string(text) + Enter;
}

// Positions 1.. hold the values; Count is their number.
inline void SetSeries(const std::vector<double>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) app::Value(static_cast<int>(i) + 1) = values[i];
  app::Count = static_cast<std::int16_t>(values.size());
}
inline std::vector<double> Series(int from, int to) {
  std::vector<double> out;
  for (int i = from; i <= to; ++i) out.push_back(app::Value(i));
  return out;
}

// The values as a Real6 holds them.
inline std::vector<double> Real6s(std::initializer_list<double> values) {
  std::vector<double> out;
  for (double v : values) out.push_back(Real6(v));
  return out;
}

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
inline std::string Fixture(const std::string& name) {
  const char* folder = std::getenv("VIMO_FIXTURES");
  return ReadBytes(fs::path(folder ? folder : VIMO_FIXTURES_DIR) / name);
}
// The names in a directory, sorted.
inline std::vector<std::string> Listing(const fs::path& d = ".") {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(d)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The screen as it stood at a moment of the test.
struct Snapshot {
  console::Cell cells[console::ScreenRows][console::ScreenCols];
  int bells = 0;
  int cursorX = 0, cursorY = 0;
  // Absolute screen column and row, as UTF-8 text.
  std::string Text(int x, int y, int length) const {
    std::string bytes;
    for (int i = 0; i < length && x + i <= console::ScreenCols; ++i)
      bytes += static_cast<char>(cells[y - 1][x + i - 1].ch);
    return Cp866ToUtf8(bytes);
  }
  std::string Row(int y) const { return Text(1, y, console::ScreenCols); }
  std::uint8_t Attr(int x, int y) const { return cells[y - 1][x - 1].attr; }
  // True when every cell of the run has the attribute.
  bool AttrRun(int x, int y, int length, std::uint8_t attr) const {
    for (int i = 0; i < length; ++i)
      if (Attr(x + i, y) != attr) return false;
    return true;
  }
};

// Records the screen at every pause, where the failure messages stand.
class RecordingBackend : public console::HeadlessBackend {
 public:
  struct Pause {
    int milliseconds;
    Snapshot screen;
  };
  std::vector<Pause> pauses;

  Snapshot Take() const {
    Snapshot s;
    std::memcpy(s.cells, console::Screen, sizeof s.cells);
    s.bells = bells;
    s.cursorX = cursor.x;
    s.cursorY = cursor.y;
    return s;
  }
  void Sleep(int milliseconds) override {
    HeadlessBackend::Sleep(milliseconds);
    pauses.push_back({milliseconds, Take()});
  }
};

// The keys given when the command next waits, and what to do just before.
struct Stage {
  std::string keys;
  std::function<void()> before = nullptr;
};

struct DriveResult {
  std::vector<Snapshot> waits;  // the screen at each wait that began a stage
  bool returned = false;        // the command came back (and did not ask for more keys)
};

class IoTest : public ::testing::Test {
 protected:
  RecordingBackend keys;
  fs::path home, dir;

  void SetUp() override {
    home = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "vimo-io-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::current_path(dir);
    console::Init(keys);
    tui::InitWindows();
    app::InitProgramState();
    stats::InitStatistics();
  }
  void TearDown() override {
    fs::current_path(home);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    app::ReleaseSeries();
  }

  // Runs the command: the first stage's keys at once, each further stage
  // when the command waits for a key beyond those, with a snapshot then.
  DriveResult Drive(void (*command)(), std::vector<Stage> stages) {
    DriveResult result;
    std::size_t next = 0;
    auto begin = [&] {
      if (next >= stages.size()) return;
      Stage& s = stages[next++];
      if (s.before) s.before();
      keys.Type(s.keys);
    };
    begin();
    keys.onIdle = [&] {
      result.waits.push_back(keys.Take());
      begin();
    };
    try {
      command();
      result.returned = true;
    } catch (const console::ScriptExhausted&) {
    }
    keys.onIdle = nullptr;
    EXPECT_EQ(next, stages.size()) << "the command ended before all its keys were given";
    EXPECT_TRUE(keys.script.empty()) << keys.script.size() << " keys left unread";
    return result;
  }
};

}  // namespace io_test
