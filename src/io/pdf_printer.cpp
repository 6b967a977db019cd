// Every printout a PDF file of its own: the printout's raw bytes collected,
// then rendered to pages (page_renderer.h) and the PDF written the one way
// (file_writer.h), under the first free name of its second.
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "io/file_writer.h"
#include "io/page_renderer.h"
#include "io/printer_destinations.h"

namespace io {

namespace {

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

class PdfPrinter final : public Printer {
 public:
  explicit PdfPrinter(std::string dir) : dir_(std::move(dir)) {}

  bool Ready() override {
    collected_.clear();
    struct stat st {};
    if (::stat(dir_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(dir_.c_str(), W_OK) != 0)
      return Failed("no directory that can be written");
    return true;
  }

  bool Take(std::string_view bytes) override {
    collected_.append(bytes);
    return true;
  }

  bool Finish() override {
    std::string pdf;
    const RenderOutcome outcome = RenderPdf(collected_, SystemPaperSize(), [&](std::string_view bytes) {
      pdf.append(bytes);
      return true;
    });
    collected_.clear();
    if (outcome != RenderOutcome::Rendered) return Failed(RenderFailure(outcome));
    const std::string stem = "vimo-" + Stamp() + "-";
    FileWriter file = FileWriter::Creating(
        dir_, [&](int n) { return stem + std::to_string(n) + ".pdf"; }, {Naming::Program});
    if (!file.Write(pdf) || !file.Commit()) return Failed(file.reason());
    return true;
  }

 private:
  std::string dir_;
  std::string collected_;  // the printout so far
};

}  // namespace

std::unique_ptr<Printer> MakePdfPrinter(const std::string& dir) { return std::make_unique<PdfPrinter>(dir); }

}  // namespace io
