// What the full-screen program holds while it runs: the series and
// Student's data that the screens work on, and the printer the printouts go
// to. The shell owns the one instance and hands each screen what it needs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/undo.h"
#include "io/file_stamp.h"
#include "io/printer_destinations.h"
#include "state/series.h"
#include "state/student_data.h"

namespace app {

struct Shell {
  state::Series series;
  state::StudentDataRec student;
  // The steps of the series that undo takes back, and the file last loaded
  // or saved, which a save replaces without asking.
  UndoHistory undo;
  io::LastFile lastFile;
  // Where the printouts go (--printer, VIMO_PRINTER), and its printer, made
  // at start-up; nothing is opened before a printout begins.
  io::PrinterDestination printerDestination;
  std::unique_ptr<io::Printer> printer;
  // The data file to load once the program has started (the name as the
  // dialogs hold it), as if through the load dialog.
  std::optional<std::string> startFile;
  // True while the main loop waits for its next event (after the grid was
  // redrawn); lets tests check the state between commands.
  bool waitingInMainLoop = false;
};

// What a command tells the main loop when it has returned.
struct Outcome {
  // The series and header are those of a data file now: a load, or a save
  // of every position (1 to Count).
  bool filed = false;
  // Student's result was closed with Esc: ending at once would lose every
  // value typed, so the exit dialog asks first.
  bool askToLeave = false;
};

// A command of the main loop and of the main menu: what it works on, and
// the code of the key that ran it.
using Command = Outcome (*)(Shell& shell, std::uint8_t key);

}  // namespace app
