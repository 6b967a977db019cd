// Every screen of the program as a user goes through it, recorded: the whole
// program runs headless on a scenario of key groups, and at each wait for
// keys (and at each pause, where the failure windows stand) the screen, its
// colours, the cursor and the bells are written down; at the end the exit
// code, what stays in the terminal and the files the run left. The recording
// must equal the one kept in tests/fixtures/screens/, so that no change of
// the code changes a screen, a file or a printout unnoticed.
//
// A change meant to show differently records anew: VIMO_RECORD_SCREENS=1
// writes the recordings into the source tree; review their diff.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "app/recovery.h"
#include "scenario.h"

namespace scenario {
namespace {

// A group of keys given when the program next waits for one (or a paste
// of the text), with what to arrange just before.
struct Group {
  std::string keys;
  std::string paste = {};
  std::function<void()> before = nullptr;
};

struct Scenario {
  const char* name;
  std::function<void()> setUp;  // files in the working directory
  std::vector<Group> groups;    // the first closes the title screen
  bool recovery = false;        // a second run, with recovery, follows the first
  std::vector<Group> secondRun = {};
  friend void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }
};

// The keys as a reader of the recording names them.
std::string Spelled(const std::string& keys) {
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto c = static_cast<unsigned char>(keys[i]);
    if (c == 0 && i + 1 < keys.size()) {
      const auto scan = static_cast<std::uint8_t>(keys[++i]);
      const auto* name = std::find_if(std::begin(console::ScanKeyNames), std::end(console::ScanKeyNames),
                                      [&](const console::KeyName& k) { return k.code == scan; });
      const bool named = name != std::end(console::ScanKeyNames);
      out += "<" + (named ? std::string(name->name) : "scan " + std::to_string(scan)) + ">";
    } else if (c == '\r') {
      out += "<Enter>";
    } else if (c == 27) {
      out += "<Esc>";
    } else if (c == ' ') {
      out += "<Space>";
    } else if (c == 8) {
      out += "<Backspace>";
    } else if (c < 32 || c == '<' || c == '>') {
      out += "<" + std::to_string(c) + ">";
    } else {
      out += Cp866ToUtf8(std::string(1, static_cast<char>(c)));
    }
  }
  return out;
}

// A row's attributes as runs: "1F*12 70*13".
std::string AttrRuns(const console::Cell (&row)[console::ScreenCols]) {
  std::ostringstream out;
  for (int x = 0; x < console::ScreenCols;) {
    int n = 1;
    while (x + n < console::ScreenCols && row[x + n].attr == row[x].attr) ++n;
    out << (x ? " " : "") << std::hex << std::uppercase << std::setw(2) << std::setfill('0') << int{row[x].attr}
        << std::dec << "*" << n;
    x += n;
  }
  return out.str();
}

std::string RowText(const console::Cell (&row)[console::ScreenCols]) {
  std::string bytes;
  for (const console::Cell& c : row) bytes += static_cast<char>(c.ch);
  return Cp866ToUtf8(bytes);
}

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3u;
  return h;
}

// Writes the screens down as they come, each row only when it changed.
class Recorder : public console::HeadlessBackend {
 public:
  std::ostringstream out;

  // Without the rows of the screen (the title screen that every scenario
  // starts with is written down in the first alone).
  bool rowsUnwritten = false;

  void Note(const std::string& heading) {
    out << "== " << heading << "\n";
    out << "cursor " << cursor.x << "," << cursor.y << (cursor.visible ? cursor.insertShape ? " block" : " underline" : " hidden")
        << ", bells " << bells - bellsNoted_ << "\n";
    bellsNoted_ = bells;
    for (int y = 0; y < console::ScreenRows; ++y) {
      const auto& row = console::Screen[y];
      if (noted_ && std::equal(std::begin(row), std::end(row), std::begin(last_[y]))) continue;
      if (!rowsUnwritten) {
        out << std::setw(2) << y + 1 << " |" << RowText(row) << "|\n";
        out << "   " << AttrRuns(row) << "\n";
      }
      std::copy(std::begin(row), std::end(row), std::begin(last_[y]));
    }
    if (rowsUnwritten) out << "(the title screen)\n";
    rowsUnwritten = false;
    noted_ = true;
  }
  void Sleep(int milliseconds) override {
    HeadlessBackend::Sleep(milliseconds);
    Present(console::Screen, cursor);
    Note("pause " + std::to_string(milliseconds) + " ms");
  }
  void Present(const console::Cell (&screen)[console::ScreenRows][console::ScreenCols],
               const console::CursorState& c) override {
    HeadlessBackend::Present(screen, c);
  }

 private:
  console::Cell last_[console::ScreenRows][console::ScreenCols];
  bool noted_ = false;
  int bellsNoted_ = 0;
};

// The files of the directory and below, sorted, with their size and hash;
// a recovery only by its name and size (it names the directory it is in).
void NoteFiles(std::ostream& out, const fs::path& dir) {
  std::vector<fs::path> files;
  for (auto e = fs::recursive_directory_iterator(dir); e != fs::recursive_directory_iterator(); ++e) {
    files.push_back(e->path());
    if (e->is_symlink()) e.disable_recursion_pending();
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    const std::string name = p.lexically_relative(dir).string();
    struct stat st {};
    ::lstat(p.c_str(), &st);
    if (S_ISLNK(st.st_mode)) {
      out << "link " << name << " -> " << fs::read_symlink(p).string() << "\n";
    } else if (S_ISDIR(st.st_mode)) {
      out << "directory " << name << "\n";
    } else if (name.find("recovery") != std::string::npos) {
      out << "file " << name << "\n";
    } else {
      const std::string bytes = ReadBytes(p);
      char hash[17];
      std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(bytes)));
      out << "file " << name << " " << bytes.size() << " bytes " << hash << "\n";
    }
  }
}

std::string Recording(const Scenario& s) {
  const char* folder = std::getenv("VIMO_FIXTURES");
  return (fs::path(folder ? folder : VIMO_FIXTURES_DIR) / "screens" / (std::string(s.name) + ".txt")).string();
}

// The headless program's screens, through every command.
const std::string Typed = "12.5\r3,25\r7\r";
const std::string Series8 = "2\r4\r4\r4\r5\r5\r7\r9\r";

const Scenario Scenarios[] = {
    {"grid_and_editing",
     nullptr,
     {{" "},
      {Typed},
      {"9999999.99"},
      {"1"},
      {Backspace + Backspace},
      {PgDn},
      {End},
      {Home + Down + Right},
      {Ins},
      {Yes},
      {Del},
      {No},
      {F1},
      {" "},
      {"x"},
      {Esc},
      {Down + Enter}}},
    {"menus",
     nullptr,
     {{" "},
      {Typed},
      {F9},
      {Times(7, Down)},
      {Enter},
      {F9 + End},
      {Enter},
      {Esc},
      {F9 + Up + Enter},
      {Esc},
      {"5\r6\r"},
      {Esc},
      {Enter},
      {Enter},
      {Enter + Enter},
      {Enter + Enter},
      {Enter}}},
    {"save_and_load",
     [] { fs::create_directory("BAD.DAT"); },
     {{" "},
      {Typed},
      {F2},
      {Retype("EXP1", 8)},
      {Retype("3", 3)},
      {Retype("1", 3)},
      {Esc},
      {F2 + Enter},
      {Retype("5", 3)},
      {Retype("1", 3) + Retype("3", 3)},
      {std::string("Дослiд 1"_cp) + Enter},
      {std::string("Вага"_cp) + Ins + Left + Left + "X" + Enter},
      {std::string("г"_cp) + Enter},
      {F9 + Times(7, Down) + Enter},
      {F3},
      {Enter},
      {F3 + Retype("NONE", 8)},
      {F2 + Retype("BAD", 8)},
      {Enter + Enter + Enter + Enter + Enter},
      {F3 + Esc},
      {F10},
      {Retype("EXP2", 8) + Enter + Enter},
      {Enter + Enter + Enter}}},
    {"field_editing",
     nullptr,
     {{" "},
      {Typed + F2},
      {Enter + Enter + Enter},
      {"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {Up},
      {Left + Left},
      {Ins + "12"},
      {Del + Del + Backspace},
      {Ins + "34"},
      {Down},
      {Down},
      {Esc},
      {Esc},
      {F3},
      {"\x1a"},
      {Esc}}},
    {"calculation",
     [] {
       WriteBytes("BIG.DAT", "Big\r\nkg\r\nMass\r\n3\r\n100000000000.00\r\n200000000000.00\r\n300000000000.00\r\n");
       WriteBytes("NEG.DAT", "Neg\r\nkg\r\nMass\r\n2\r\n-2.00\r\n-4.00\r\n");
     },
     {{" "},
      {Series8},
      {F4},
      {Enter + Enter},
      {" "},
      {F4 + Retype("5", 3) + Retype("5", 3)},
      {Esc},
      {F9 + Down + Down + Enter},
      {Enter + Enter},
      {Enter},
      {F3 + Retype("BIG", 8) + F4 + Enter + Enter},
      {Esc},
      {F3 + Retype("NEG", 8) + F4 + Enter + Enter},
      {Esc}}},
    {"print_results",
     nullptr,
     {{" "},
      {Series8},
      {F5},
      {Enter + Enter},
      {" "},
      {std::string("Дослiд"_cp) + Enter},
      {Yes},
      {F5 + Enter + Enter + " " + Esc},
      {No},
      {F5 + Enter + Enter + Esc},
      {F5 + Esc}}},
    {"printer_not_ready",
     [] { fs::create_symlink("/dev/full", "LPT1"); },
     {{" "},
      {Series8},
      {F7 + Enter + Enter + Enter},
      {Yes},
      {Yes},
      {No},
      {F8 + Times(6, Enter) + " " + Enter + Times(3, Enter)},
      {Yes},
      {No}}},
    {"report",
     [] { fs::create_directory("BAD.TXT"); },
     {{" "},
      {Series8},
      {F6},
      {Enter + Enter},
      {" "},
      {std::string("Дослiд"_cp) + Enter},
      {Enter},
      {F6 + Enter + Enter + " " + Enter},
      {Retype("BAD.TXT", 12)},
      {Yes},
      {No},
      {F6 + Enter + Enter + " " + Enter},
      {Esc}}},
    {"print_data",
     nullptr,
     {{" "},
      {Series8},
      {F7},
      {Retype("9", 3)},
      {Retype("2", 3) + Retype("6", 3)},
      {std::string("Дослiд"_cp) + Enter},
      {Yes},
      {F7 + Enter + Enter + Esc},
      {F7 + Esc}}},
    {"student",
     nullptr,
     {{" "},
      {F8},
      {std::string("Контроль"_cp) + Enter + std::string("Дослiдна"_cp) + Enter},
      {Retype("10", 8) + Retype("7", 8) + Retype("0.3", 8) + Retype("0,4", 8)},
      {" "},
      {Right},
      {Left + Enter},
      {std::string("Дослiд 7"_cp) + Enter},
      {std::string("Вага"_cp) + Enter},
      {std::string("кг"_cp) + Enter},
      {F8 + Times(6, Enter)},
      {"x"},
      {Right + Enter},
      {F8 + Times(6, Enter)},
      {Esc},
      {No},
      {Esc}}},
    {"paste",
     nullptr,
     {{" "},
      {"", "1\r\n2,5\r\n3" + std::string(1, Cp866NoBreakSpace) + "456,7\r\nabc\r\n-2\r\n"},
      {"", "\t"},
      {F2},
      {"", "AB\r\nC\tD"},
      {Esc}}},
    // Pastes that add on, and steps taken back and done again, the clear
    // among them; the bell where nothing is left to undo.
    {"undo_and_redo",
     nullptr,
     {{" "},
      {"", "10.1\r\n10.2\r\n"},
      {"", "20.1"},
      {"7"},
      {CtrlZ},
      {CtrlZ},
      {CtrlY},
      {Home + Right + Ins},
      {Yes},
      {CtrlZ},
      {F9 + Times(7, Down) + Enter},
      {CtrlZ},
      {Times(4, CtrlZ)}}},
    // A save over another file, and over the file loaded once another
    // program has changed it.
    {"save_over_a_file",
     [] { WriteBytes("CTRL.DAT", "Other\r\nmg\r\nInd\r\n2\r\n       30.00\r\n       31.00\r\n"); },
     {{" "},
      {"1\r2"},
      {F2 + Retype("ctrl", 8)},
      {No},
      {Esc},
      {F3 + Retype("CTRL", 8)},
      {F2 + Enter, "", [] { WriteBytes("CTRL.DAT", "Other\r\nmg\r\nInd\r\n1\r\n       40.00\r\n"); }},
      {Yes},
      {Enter + Enter + Enter + Enter + Enter}}},
    {"recovery", nullptr, {{" "}, {Typed}, {"5"}}, true, {{" "}, {Yes}}},
    // Screens closed by keys that are more than a character: each is used up
    // by the screen it closes, as is a paste on a screen that waits for a key.
    {"title_closed_by_an_arrow", nullptr, {{Right}}},
    {"help_closed_by_a_function_key", nullptr, {{" "}, {F1}, {F1}}},
    {"results_closed_by_a_function_key", nullptr, {{" "}, {Series8 + F4 + Enter + Enter}, {F1}}},
    {"print_experiment_after_F1", nullptr, {{" "}, {Series8 + F5 + Enter + Enter}, {F1}, {Enter}, {Yes}}},
    {"report_experiment_after_an_arrow", nullptr, {{" "}, {Series8 + F6 + Enter + Enter}, {Down}, {Enter}}},
    {"student_result_closed_by_an_arrow", nullptr, {{" "}, {F8 + Times(6, Enter)}, {Left}}},
    {"paste_on_the_results_screen", nullptr, {{" "}, {Series8 + F4 + Enter + Enter}, {"", "5\r\n6"}, {" "}}},
};

class Screens : public ProgramTest, public ::testing::WithParamInterface<Scenario> {
 protected:
  Recorder screen;

  // One run: each group given at a wait of its own, noted before it.
  void RunGroups(const std::vector<Group>& groups, const std::string& run) {
    std::size_t next = 0;
    screen.script.clear();
    screen.onIdle = [&] {
      if (next == groups.size()) return;
      const Group& g = groups[next++];
      std::string heading = run + "wait " + std::to_string(next) + ", then " + Spelled(g.keys);
      if (!g.paste.empty()) heading += "<paste " + std::to_string(g.paste.size()) + " bytes>";
      screen.Note(heading);
      if (g.before) g.before();
      if (!g.paste.empty()) screen.Paste(g.paste);
      screen.Type(g.keys);
    };
    console::Init(screen);
    tui::InsertMode = false;
    int exit = -1;
    try {
      app::RunProgram(shell);
    } catch (const console::ScriptExhausted&) {
    } catch (const console::ProgramExit& e) {
      exit = e.code;
    }
    screen.onIdle = nullptr;
    EXPECT_EQ(next, groups.size()) << "the program ended before all its keys were given";
    screen.Note(run + (exit < 0 ? "end: waits for keys" : "end: exit code " + std::to_string(exit)));
    if (!screen.afterRestore.empty()) screen.out << "after the end:\n" << screen.afterRestore;
    screen.afterRestore.clear();
  }
};

TEST_P(Screens, AreAsRecorded) {
  const Scenario& s = GetParam();
  screen.rowsUnwritten = &s != &Scenarios[0];
  if (s.setUp) s.setUp();
  if (s.recovery) {
    // A second program's recovery would go below the working directory.
    ::setenv("XDG_STATE_HOME", (directory.path() / "state").c_str(), 1);
    app::EnableRecovery();
  }
  RunGroups(s.groups, "");
  if (s.recovery) {
    app::EndRecovery();
    RunGroups(s.secondRun, "second run: ");
    app::DisableRecovery();
    ::unsetenv("XDG_STATE_HOME");
  }
  NoteFiles(screen.out, directory.path());
  const std::string recorded = screen.out.str();
  const std::string path = Recording(s);
  if (std::getenv("VIMO_RECORD_SCREENS")) {
    fs::create_directories(fs::path(path).parent_path());
    WriteBytes(path, recorded);
    GTEST_SKIP() << "recorded " << path;
  }
  ASSERT_TRUE(fs::exists(path)) << path << " is missing (VIMO_RECORD_SCREENS=1 records it)";
  EXPECT_EQ(recorded, ReadBytes(path));
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, Screens, ::testing::ValuesIn(Scenarios), CaseName());

}  // namespace
}  // namespace scenario
