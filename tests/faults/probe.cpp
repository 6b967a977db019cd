// One of the program's writers run headless in the current directory, for
// the kill tests (test_kills.sh): strace ends it at a chosen system call and
// the test looks at what is on the disk then. Each writer ends as a kill
// would (what it wrote stays, its locks go with it).
//
//   fault_probe recovery  the values 12.345, 7, 9 typed (the recovery's
//                         first generation), then 5 (its second)
//   fault_probe save      1, 2, 3 saved by F2 over DATA.DAT
//   fault_probe report    1, 2, 3 and F6's report VIMO.TXT
//   fault_probe pdf       1, 2, 3 printed by F7 as a PDF in out/
//   fault_probe offer     the next start: prints "asked" and the first
//                         four values the grid shows behind the question,
//                         or "none"; then ends without an answer
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <string>

#include "app/program.h"
#include "app/recovery.h"
#include "console/console.h"
#include "console/headless.h"
#include "app/shell.h"
#include "io/printer_destinations.h"
#include "key_script.h"

using namespace key_script;

namespace {

const std::string Values = "1\r2\r3";

// The text of grid cell (1, column), blanks trimmed.
std::string Cell(int column) {
  const std::string s = console::ScreenText(11 + 13 * (column - 1), 8, 13);
  return s.substr(std::min(s.size(), s.find_first_not_of(' ')));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc == 2 ? argv[1] : "";
  app::Shell shell;
  std::deque<std::string> groups;  // each typed at a wait of its own
  if (what == "recovery") {
    groups = {"12.345\r7\r9", "\r5"};
  } else if (what == "save") {
    // "Так" to replacing the DATA.DAT that is there.
    groups = {Values, F2 + Times(8, Del) + "DATA" + Enter + Yes + Enter + Enter + Enter + Enter + Enter};
  } else if (what == "report") {
    groups = {Values, F6 + Enter + Enter + Space + Enter + Enter};
  } else if (what == "pdf") {
    shell.printerDestination = {io::PrinterDestination::Kind::Pdf, "out"};
    groups = {Values, F7 + Enter + Enter + Enter + Yes};
  } else if (what != "offer") {
    std::fputs("usage: fault_probe recovery|save|report|pdf|offer\n", stderr);
    return 2;
  }
  if (what == "recovery" || what == "offer") app::EnableRecovery();

  console::HeadlessBackend keys;
  keys.Type(Space);  // the title screen
  bool first = true;
  keys.onIdle = [&] {
    if (what == "offer" && first) {
      if (console::ScreenText(28, 11, 26) == "Вiдновити незбереженi данi")
        std::printf("asked %s %s %s %s\n", Cell(1).c_str(), Cell(2).c_str(), Cell(3).c_str(), Cell(4).c_str());
      else
        std::puts("none");
      std::fflush(stdout);
      ::_exit(0);
    }
    first = false;
    if (groups.empty()) ::_exit(0);
    keys.Type(groups.front());
    groups.pop_front();
  };
  console::Init(keys);
  try {
    app::RunProgram(shell);
  } catch (const console::ProgramExit& e) {
    ::_exit(e.code);
  } catch (const console::ScriptExhausted&) {
  }
  ::_exit(0);
}
