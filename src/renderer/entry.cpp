// The renderer's one exported function, which gives its table. Nothing is
// thrown out of the module: the program's C++ runtime is not the module's.
// What cannot be done for want of memory is a failure it reports.
#include "drawing/drawing.h"
#include "renderer/histogram.h"
#include "renderer/means_figure.h"
#include "renderer/pdf_pages.h"

namespace {

drawing::Pages* BeginPages(const drawing::PageSetup& setup, drawing::Sink sink) noexcept {
  try {
    return renderer::BeginPages(setup, sink);
  } catch (...) {
    return nullptr;
  }
}

void Page(drawing::Pages* pages, std::span<const drawing::TextRun> runs) noexcept {
  try {
    renderer::Page(pages, runs);
  } catch (...) {
    renderer::PageFailed(pages);
  }
}

bool EndPages(drawing::Pages* pages) noexcept { return renderer::EndPages(pages); }

template <auto Draw, typename Model>
drawing::Drawn Picture(const Model& model, const drawing::PictureFormat& format, drawing::Sink sink) noexcept {
  try {
    return Draw(model, format, sink);
  } catch (...) {
    return drawing::Drawn::NotDrawn;
  }
}

constexpr drawing::Renderer Table{
    drawing::RendererVersion,
    BeginPages,
    Page,
    EndPages,
    Picture<renderer::DrawHistogram, drawing::Histogram>,
    Picture<renderer::DrawMeansChart, drawing::MeansChart>,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const drawing::Renderer* vimo_renderer() { return &Table; }
