#include "app/program.h"

#include <array>
#include <cstdint>

#include "app/editing.h"
#include "app/grid.h"
#include "app/commands.h"
#include "app/help.h"
#include "app/menus.h"
#include "app/state.h"
#include "app/title.h"
#include "console/console.h"
#include "io/files.h"
#include "io/printer.h"
#include "io/printouts.h"
#include "io/report.h"
#include "io/student_print.h"
#include "stats/range.h"
#include "stats/results.h"
#include "stats/statistics.h"
#include "stats/student.h"
#include "tui/windows.h"

namespace app {

namespace {

using Command = void (*)();

struct Binding {
  std::uint8_t code;
  Command command;
};

// The main loop's dispatch table. Characters and extended keys share one code
// space: "D" (68) acts as F10, "H" (72) as the up arrow.
constexpr Binding Bindings[] = {
    {8, EraseChar},        // Backspace
    {10, FirstPosition},   // Ctrl+Enter
    {13, NextPosition},    // Enter
    {27, ExitDialog},      // Esc
    {32, NextPosition},    // Space
    {33, LastPosition},    // "!"
    {35, RowDown},         // "#"
    {38, FirstPosition},   // "&"
    {42, RowUp},           // "*"
    {46, TypeChar},        // "."
    {48, TypeChar},  {49, TypeChar}, {50, TypeChar}, {51, TypeChar}, {52, TypeChar},
    {53, TypeChar},  {54, TypeChar}, {55, TypeChar}, {56, TypeChar}, {57, TypeChar},
    {59, ShowHelp},        // F1, ";"
    {60, io::SaveData},    // F2, "<"
    {61, io::LoadData},    // F3, "="
    {62, CalculateAndShow},          // F4, ">"
    {63, io::PrintResults},          // F5, "?"
    {64, io::WriteResultsReport},    // F6, "@"
    {65, io::PrintData},             // F7, "A"
    {66, stats::StudentCriterion},   // F8, "B"
    {67, MainMenu},                  // F9, "C"
    {68, SaveAndLeave},              // F10, "D"
    {71, FirstPosition},   // Home, "G"
    {72, RowUp},           // Up, "H"
    {73, PageUp},          // PgUp, "I"
    {75, PreviousPosition},// Left, "K"
    {77, NextPosition},    // Right, "M"
    {79, LastPosition},    // End, "O"
    {80, RowDown},         // Down, "P"
    {81, PageDown},        // PgDn, "Q"
    {82, InsertValue},     // Ins, "R"
    {83, DeleteValue},     // Del, "S"
};

constexpr std::array<Command, 256> DispatchTable = [] {
  std::array<Command, 256> table{};
  for (const Binding& b : Bindings) table[b.code] = b.command;
  return table;
}();

void EndProgram() {
  tui::CloseWindow();
  tui::CloseWindow();
  ReleaseSeries();
  console::Halt(0);
}

[[noreturn]] void MainLoop() {
  for (;;) {
    WaitingInMainLoop = true;
    console::WaitForKey();
    WaitingInMainLoop = false;
    MainKey = console::ReadKey();
    if (MainKey == 0) MainKey = console::ReadKey();
    Command command = DispatchTable[MainKey];
    if (!command) {
      console::WriteChar(7);
      continue;
    }
    command();
    DrawGrid();
    // Only Student's criterion leaves Esc here, as the key that closed its
    // result. Ending at once would lose every value typed, so the exit
    // dialog asks first.
    if (MainKey == 27) {
      ExitDialog();
      DrawGrid();
    }
  }
}

}  // namespace

bool WaitingInMainLoop = false;

void CalculateAndShow() {
  stats::RunCalculation();
  stats::ShowResults();
}

// A save that failed returns to the grid with every value; saved or
// cancelled, the program ends.
void SaveAndLeave() {
  io::SaveData();
  if (io::LastSaveOutcome == io::SaveOutcome::Failed) return;
  EndProgram();
}

void RunProgram() {
  WaitingInMainLoop = false;
  tui::InitWindows();
  io::BindPrinter();
  stats::StudentPrintStep = io::PrintStudentReport;
  InitProgramState();
  stats::InitStudentData();
  stats::InitStatistics();

  tui::ShadowOn = false;
  tui::FrameStyle = 2;
  tui::OpenWindow(2, 2, 80, 24);
  ShowTitleScreen();
  console::WaitForKey();
  ShowDataEntryScreen();
  MainKey = console::ReadKey();
  MainLoop();
}

}  // namespace app
