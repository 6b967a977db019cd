// The printing commands driven on their own: headless console, windows and
// program state as at start-up, in a fresh temporary directory whose file
// LPT1 is the printer. The test arranges LPT1 and then binds the printer.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/state.h"
#include "common/cp866.h"
#include "console/console.h"
#include "console/headless.h"
#include "io/printer.h"
#include "io/student_print.h"
#include "stats/statistics.h"
#include "stats/student.h"
#include "tui/field.h"
#include "tui/windows.h"

namespace print_test {

namespace fs = std::filesystem;

inline constexpr const char* Printer = "LPT1";

inline std::string Ext(std::uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Yes = Enter;             // "Так" is chosen at first
inline const std::string No = Ext(77) + Enter;   // Right, then Enter: "Нi"
inline constexpr std::uint8_t DelScan = 83;

// Keys that empty a field of the given length, then type text and Enter.
inline std::string Retype(std::string_view text, int length) {
  std::string k;
  for (int i = 0; i < length; ++i) k += Ext(DelScan);
  return k + std::string(text) + Enter;
}

// The screen as it stood at a moment of the test.
struct Snapshot {
  console::Cell cells[console::ScreenRows][console::ScreenCols];
  int bells = 0;
  // Absolute screen column and row, as UTF-8 text.
  std::string Text(int x, int y, int length) const {
    std::string bytes;
    for (int i = 0; i < length && x + i <= console::ScreenCols; ++i)
      bytes += static_cast<char>(cells[y - 1][x + i - 1].ch);
    return Cp866ToUtf8(bytes);
  }
};

// The question of a ConfirmBox at (27, 10) as the screen shows it.
inline std::string BoxQuestion(const Snapshot& s, int length) { return s.Text(28, 11, length); }
inline const std::string NotReady = "НЕ ГОТОВО ! Повторити ?";

// The keys given when the command next waits, and what to do just before.
struct Stage {
  std::string keys;
  std::function<void()> before = nullptr;
};

struct DriveResult {
  std::vector<Snapshot> waits;  // the screen at each wait that began a stage
  bool returned = false;        // the command came back by itself
};

// A printer on a named pipe whose reader takes the first `accepted` bytes
// and then goes away, as a printer that fails in the middle of a long
// printout. The pipe holds one page, so a longer write must wait for the
// reader and then fails.
class ClosingReader {
 public:
  explicit ClosingReader(std::size_t accepted) {
    if (::mkfifo(Printer, 0600) != 0) return;
    fd_ = ::open(Printer, O_RDONLY | O_NONBLOCK);
    if (fd_ < 0) return;
    capacity_ = ::fcntl(fd_, F_SETPIPE_SZ, 4096);
    if (capacity_ <= 0) return;
    watcher_ = std::thread([this, accepted] {
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      char buffer[512];
      while (received_.size() < accepted && std::chrono::steady_clock::now() < giveUp) {
        const std::size_t want = std::min(sizeof buffer, accepted - received_.size());
        const ssize_t got = ::read(fd_, buffer, want);
        if (got > 0) received_.append(buffer, static_cast<std::size_t>(got));
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ::close(fd_);
    });
  }
  ~ClosingReader() { Gone(); }
  ClosingReader(const ClosingReader&) = delete;
  ClosingReader& operator=(const ClosingReader&) = delete;

  bool ready() const { return watcher_.joinable(); }
  int capacity() const { return capacity_; }
  // Waits until the reader has gone; what it took.
  const std::string& Gone() {
    if (watcher_.joinable()) watcher_.join();
    else if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return received_;
  }

 private:
  int fd_ = -1;
  int capacity_ = 0;
  std::string received_;
  std::thread watcher_;
};

// A printer file that takes `bytes` bytes more and then fails (EFBIG), as a
// printer that runs out of paper: a file size limit for the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool ready() const { return set_; }
  void Lift() {
    if (!set_) return;
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
    set_ = false;
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
  bool set_ = false;
};

class PrintTest : public ::testing::Test {
 protected:
  console::HeadlessBackend keys;
  fs::path home, dir;
  void (*oldPipeHandler)(int) = SIG_DFL;

  void SetUp() override {
    // As the program does: a printer pipe whose reader went away is a failed
    // write, not the end of the program.
    oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    keys.script.clear();
    keys.onIdle = nullptr;
    keys.bells = 0;
    home = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "vimo-print-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::current_path(dir);
    console::Init(keys);
    tui::InitWindows();
    tui::InsertMode = false;
    app::InitProgramState();
    stats::InitStatistics();
    stats::InitStudentData();
  }
  void TearDown() override {
    io::ClosePrinter();
    fs::current_path(home);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    app::ReleaseSeries();
    std::signal(SIGPIPE, oldPipeHandler);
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
      Snapshot shot;
      std::memcpy(shot.cells, console::Screen, sizeof shot.cells);
      shot.bells = keys.bells;
      result.waits.push_back(shot);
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

  // Positions 1.. hold the values; Count is their number.
  static void SetSeries(const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) app::Value(static_cast<int>(i) + 1) = values[i];
    app::Count = static_cast<std::int16_t>(values.size());
  }
  static void SetHeader() {
    app::ExperimentHeader.ExperimentName = "Дослiд 1"_cp;
    app::ExperimentHeader.IndicatorName = "Вага"_cp;
    app::ExperimentHeader.Unit = "кг"_cp;
  }

  static std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // What the printer file holds ("" when it is not a plain file).
  static std::string Printed() {
    return fs::is_regular_file(fs::symlink_status(Printer)) ? ReadBytes(Printer) : std::string();
  }
  static std::string Fixture(const std::string& name) {
    const char* folder = std::getenv("VIMO_FIXTURES");
    return ReadBytes(fs::path(folder ? folder : VIMO_FIXTURES_DIR) / name);
  }
  // LPT1 as a link to a device that fails every write (ENOSPC).
  static void PrinterIsFullDevice() { fs::create_symlink("/dev/full", Printer); }
  // LPT1 back as a plain file, as after switching the printer on.
  static void PrinterBecomesFile() {
    std::error_code ignored;
    fs::remove(Printer, ignored);
    WriteBytes(Printer, "");
  }
};

// Student's dialog with its print step, as the program wires it.
class StudentPrinting {
 public:
  StudentPrinting() : old_(stats::StudentPrintStep) { stats::StudentPrintStep = io::PrintStudentReport; }
  ~StudentPrinting() { stats::StudentPrintStep = old_; }
  StudentPrinting(const StudentPrinting&) = delete;
  StudentPrinting& operator=(const StudentPrinting&) = delete;

 private:
  void (*old_)();
};

// The inputs of the Student fixture: the dialog's fields start with them.
inline void SetStudentInputs() {
  auto& d = stats::StudentData;
  d.Group1Name = "Контроль"_cp;
  d.Group1Name.padTo(70);
  d.Group2Name = "Дослiдна"_cp;
  d.Group2Name.padTo(70);
  d.TdExperiment = "Дослiд 7"_cp;
  d.TdExperiment.padTo(70);
  d.Mean1 = 10;
  d.Mean2 = 7;
  d.Error1 = 0.3;
  d.Error2 = 0.4;
}
// The six fields as they are, a key for Td, "Так" to the print question,
// then the experiment, indicator and unit as they are.
inline const std::string StudentToPrinter = std::string(6, '\r') + " " + Yes + std::string(3, '\r');

// The bytes of a printout, split at its line ends (the last piece is what
// follows the last line end).
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  lines.push_back(bytes.substr(start));
  return lines;
}

}  // namespace print_test
