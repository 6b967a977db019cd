#include "io/pdf_printout.h"

#include "drawing/loaded_renderer.h"
#include "io/page_renderer.h"

namespace io {

std::optional<std::string> PdfPrintout::Rendered() {
  std::string pdf, why;
  made_ = {};
  // Opened by the first printout (a missing renderer is a printer not ready).
  const drawing::Renderer* renderer = drawing::LoadedRenderer(why);
  if (!renderer) {
    Failed(why);
    return std::nullopt;
  }
  const RenderOutcome outcome = RenderPdf(
      *renderer, collected_, SystemPaperSize(),
      [&](std::string_view bytes) {
        pdf.append(bytes);
        return true;
      },
      &made_.pages);
  collected_.clear();
  if (outcome != RenderOutcome::Rendered) {
    Failed(RenderFailure(outcome));
    return std::nullopt;
  }
  return pdf;
}

}  // namespace io
