// vimo: statistics of one series of measurements, in a full-screen terminal.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "app/program.h"
#include "app/recovery.h"
#include "cli/batch.h"
#include "cli/command_edge.h"
#include "cli/command_line.h"
#include "cli/compare.h"
#include "cli/plot.h"
#include "cli/print_file.h"
#include "common/fatal_error.h"
#include "console/console.h"
#include "console/terminal/terminal_backend.h"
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
  const cli::Options& options = *parsed.options;
  if (options.help) {
    std::fputs(cli::Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", cli::Version);
    return 0;
  }
  // A batch command never aborts: what escapes it is reported at its edge.
  using cli::AtTheEdge;
  if (options.printFile) return AtTheEdge([&] { return cli::PrintFile(*options.printFile, options.printer); });
  if (options.stats) return AtTheEdge([&] { return cli::RunStats(options.files, options.range, options.format); });
  if (options.exportData) return AtTheEdge([&] { return cli::RunExport(options.files); });
  if (options.plot) return AtTheEdge([&] { return cli::RunPlot(options.files, options.range, options.import->output); });
  if (options.compare)
    return AtTheEdge([&] { return cli::RunCompare(options.files[0], options.files[1], options.range, options.format); });
  if (options.import) return AtTheEdge([&] { return cli::RunImport(*options.import); });
  if (options.fileName) {
    // The program works in the file's directory: its reports, its printer
    // file and its recovery go there too.
    if (!options.fileDirectory->empty() && ::chdir(options.fileDirectory->c_str()) != 0) {
      std::fprintf(stderr, "vimo: cannot work in %s: %s (see vimo --help)\n", options.fileDirectory->c_str(),
                   std::strerror(errno));
      return 2;
    }
    app::OpenAtStart(*options.fileName);
  }
  io::UsePrinterDestination(options.printer);

  std::set_terminate(OnUncaughtException);
  console::Init(console::OpenTerminal());
  app::EnableRecovery();
  app::RunProgram();
}
