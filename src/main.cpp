// vimo: statistics of one series of measurements, in a full-screen terminal.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/program.h"
#include "app/recovery.h"
#include "app/shell.h"
#include "cli/exception_report.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/language.h"
#include "cli/messages.h"
#include "common/fatal_error.h"
#include "common/translation.h"
#include "console/console.h"
#include "console/terminal/terminal_backend.h"

namespace {

// An exception that escapes the program (or anything else that ends it
// through std::terminate): the terminal restored, then the error's code and
// one line on stderr.
[[noreturn]] void EndOnException() {
  const FatalReport report = FatalReportOf(std::current_exception());
  console::RunError(report.code, report.what);
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(EndOnException);
  cli::UseTheUsersLanguage();
  const cli::Parsed parsed = cli::ParseCommandLine(argc, argv);
  if (!parsed.invocation) {
    std::fprintf(stderr, "vimo: %s\n", cli::Escaped(parsed.error).c_str());
    return 2;
  }
  const cli::Invocation& invocation = *parsed.invocation;
  // A batch command never aborts: what escapes it is reported at its edge.
  if (invocation.command->run)
    return cli::FinishStandardOutput(cli::RunReportingExceptions([&] { return invocation.command->run(invocation); }));

  // The full-screen program.
  app::Shell shell;
  shell.printerDestination = invocation.printer;
  if (!invocation.fileName.empty()) {
    // The program works in the file's directory: its reports, its printer
    // file and its recovery go there too. A directory it cannot enter is a
    // file problem, not a usage error.
    if (!invocation.fileDirectory.empty() && ::chdir(invocation.fileDirectory.c_str()) != 0)
      return cli::Complain(Printf(Tr("cannot work in %s"), invocation.fileDirectory.c_str()), std::strerror(errno));
    shell.startFile = invocation.fileName;
  }
  cli::UseTheProgramsOwnTexts();

  console::Init(console::OpenTerminal(invocation.mouse));
  app::EnableRecovery();
  try {
    app::RunProgram(shell);
  } catch (...) {
    // Caught, so that what the program holds goes first: a writer's
    // temporary file is removed, as after any failed write.
    EndOnException();
  }
}
