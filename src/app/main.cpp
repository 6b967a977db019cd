// vimo: statistics of one series of measurements, in a full-screen terminal.
#include <cstdio>
#include <exception>
#include <new>

#include "app/program.h"
#include "app/recovery.h"
#include "cli/command_line.h"
#include "cli/print_file.h"
#include "common/fatal_error.h"
#include "console/console.h"
#include "console/terminal/backend.h"
#include "io/printer.h"

namespace {

// A fatal error of the program state, or memory running out anywhere: the
// user gets the terminal back and the error's code, as for any fatal error.
[[noreturn]] void OnUncaughtException() {
  try {
    if (auto e = std::current_exception()) std::rethrow_exception(e);
  } catch (const FatalError& e) {
    console::RunError(e.code, e.what());
  } catch (const std::bad_alloc&) {
    console::RunError(203, "out of memory");
  } catch (...) {
  }
  console::RunError(217, "internal error");
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Parsed parsed = cli::ParseCommandLine(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "vimo: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options->printFile) return cli::PrintFile(*parsed.options->printFile, parsed.options->printer);
  io::UsePrinterDestination(parsed.options->printer);

  std::set_terminate(OnUncaughtException);
  console::Init(console::OpenTerminal());
  app::EnableRecovery();
  app::RunProgram();
}
