#include "renderer/pdf_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

#include "common/cp866.h"

namespace drawing {

struct Pages {
  PageSetup setup;
  Sink sink;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  double unitAdvance = 0.6;  // of a character at a font size of 1
  bool failed = false;
};

}  // namespace drawing

namespace renderer {

namespace {

cairo_status_t ToSink(void* pages, const unsigned char* data, unsigned int length) {
  const drawing::Sink& sink = static_cast<drawing::Pages*>(pages)->sink;
  return sink.take(sink.context, reinterpret_cast<const char*>(data), length) ? CAIRO_STATUS_SUCCESS
                                                                             : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

drawing::Pages* BeginPages(const drawing::PageSetup& setup, drawing::Sink sink) {
  auto* p = new drawing::Pages{setup, sink};
  p->surface = cairo_pdf_surface_create_for_stream(ToSink, p, setup.width, setup.height);
  if (cairo_surface_status(p->surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(p->surface);
    delete p;
    return nullptr;
  }
  cairo_pdf_surface_set_metadata(p->surface, CAIRO_PDF_METADATA_CREATOR, "vimo");
  p->cr = cairo_create(p->surface);
  cairo_set_source_rgb(p->cr, 0, 0, 0);
  cairo_select_font_face(p->cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(p->cr, 1);
  cairo_text_extents_t e;
  cairo_text_extents(p->cr, "0", &e);
  if (e.x_advance > 0) p->unitAdvance = e.x_advance;
  return p;
}

void Page(drawing::Pages* p, std::span<const drawing::TextRun> runs) {
  for (const drawing::TextRun& run : runs) {
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, (run.condensed ? p->setup.narrow : p->setup.wide) / p->unitAdvance,
                            p->setup.fontHeight);
    cairo_set_font_matrix(p->cr, &m);
    cairo_move_to(p->cr, run.x, run.y);
    cairo_show_text(p->cr, Cp866ToUtf8(run.cp866).c_str());
  }
  cairo_show_page(p->cr);
}

void PageFailed(drawing::Pages* p) { p->failed = true; }

bool EndPages(drawing::Pages* p) noexcept {
  cairo_destroy(p->cr);
  cairo_surface_finish(p->surface);
  const bool written = !p->failed && cairo_surface_status(p->surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(p->surface);
  delete p;
  return written;
}

}  // namespace renderer
