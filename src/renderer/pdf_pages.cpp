#include "renderer/pdf_pages.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <malloc.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp866.h"

namespace drawing {

struct Pages {
  PageSetup setup;
  Sink sink;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  // The font at each pitch, and the glyph of each byte of code page 866,
  // looked up once for all the pages. cairo finds each glyph's character
  // for the PDF's text.
  cairo_scaled_font_t* wide = nullptr;
  cairo_scaled_font_t* narrow = nullptr;
  std::array<unsigned long, 256> glyphs{};
  std::vector<cairo_glyph_t> run;  // a page's glyphs at one pitch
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

// A font file opened for cairo through FreeType; its face null when the file
// cannot be read. cairo keeps the FreeType face as long as it uses it: the
// face goes with cairo's last reference, the library with this object.
class FontFile {
 public:
  explicit FontFile(const char* path) {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      return;
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(library_, path, 0, &ft) != 0) return;
    face_ = cairo_ft_font_face_create_for_ft_face(ft, 0);
    static const cairo_user_data_key_t key{};
    const auto done = [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); };
    if (cairo_font_face_set_user_data(face_, &key, ft, done) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(face_);
      FT_Done_Face(ft);
      face_ = nullptr;
    }
  }
  ~FontFile() {
    if (face_) cairo_font_face_destroy(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  cairo_font_face_t* face() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  cairo_font_face_t* face_ = nullptr;
};

// The pages' font from the file the build found, opened once; null without
// one.
cairo_font_face_t* MonoFontFile() {
#ifdef VIMO_MONO_FONT_FILE
  static const FontFile font(VIMO_MONO_FONT_FILE);
  return font.face();
#else
  return nullptr;
#endif
}

// The font at the advance of one character, the height of the pitch.
cairo_scaled_font_t* FontAt(cairo_t* cr, double advance, double unitAdvance, double height) {
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, advance / unitAdvance, height);
  cairo_set_font_matrix(cr, &m);
  return cairo_scaled_font_reference(cairo_get_scaled_font(cr));
}

double Advance(const drawing::Pages* p, bool condensed) { return condensed ? p->setup.narrow : p->setup.wide; }

// Where the page's text starts: the leftmost character of its runs that is
// not a blank.
double TextLeft(const drawing::Pages* p, std::span<const drawing::TextRun> runs) {
  double left = p->setup.width;
  for (const drawing::TextRun& r : runs) {
    const std::size_t indent = r.cp866.find_first_not_of(' ');
    if (indent != std::string_view::npos)
      left = std::min(left, r.x + static_cast<double>(indent) * Advance(p, r.condensed));
  }
  return left;
}

// The glyphs of the page's runs at one pitch, in one call, each character at
// its column. A blank prints nothing but costs cairo's PDF as much as a
// letter, so only the blanks the page's text needs are drawn: those of a
// line's indent from where the page's text starts (left), which a reader
// of the PDF lays the line out from, and a single blank between two words,
// which a search for the two finds. The blanks left of all the text (the
// printout's own margin), a run of blanks between two columns (a move to
// the next) and the blanks at a line's end are left out.
void ShowRuns(drawing::Pages* p, std::span<const drawing::TextRun> runs, bool condensed, double left) {
  const double advance = Advance(p, condensed);
  p->run.clear();
  for (const drawing::TextRun& r : runs) {
    if (r.condensed != condensed) continue;
    const std::string_view text = r.cp866;
    const std::size_t indent = text.find_first_not_of(' ');
    if (indent == std::string_view::npos) continue;
    const std::size_t end = text.find_last_not_of(' ') + 1;
    std::size_t from = 0;
    while (from < indent && r.x + static_cast<double>(from) * advance < left - 0.01) ++from;
    for (std::size_t i = from; i < end; ++i) {
      // Below end a blank past the indent has a character after it.
      if (text[i] == ' ' && i > indent && (text[i - 1] == ' ' || text[i + 1] == ' ')) continue;
      p->run.push_back({p->glyphs[static_cast<unsigned char>(text[i])], r.x + static_cast<double>(i) * advance, r.y});
    }
  }
  if (p->run.empty()) return;
  cairo_set_scaled_font(p->cr, condensed ? p->narrow : p->wide);
  cairo_show_glyphs(p->cr, p->run.data(), static_cast<int>(p->run.size()));
}

}  // namespace

drawing::Pages* BeginPages(const drawing::PageSetup& setup, drawing::Sink sink) {
  // cairo takes a few hundred kilobytes for each page (the page's record,
  // its copy of the glyphs, the compressor of its content) and gives them
  // back at its end; at malloc's default the heap shrinks with them and the
  // next page faults the same memory in again (three faults in five of a
  // long printout). A megabyte kept above the heap's top lets the pages
  // reuse it.
  mallopt(M_TOP_PAD, 1 << 20);
  auto* p = new drawing::Pages{};
  p->setup = setup;
  p->sink = sink;
  p->surface = cairo_pdf_surface_create_for_stream(ToSink, p, setup.width, setup.height);
  if (cairo_surface_status(p->surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(p->surface);
    delete p;
    return nullptr;
  }
  cairo_pdf_surface_set_metadata(p->surface, CAIRO_PDF_METADATA_CREATOR, "vimo");
  p->cr = cairo_create(p->surface);
  cairo_set_source_rgb(p->cr, 0, 0, 0);
  if (cairo_font_face_t* face = MonoFontFile())
    cairo_set_font_face(p->cr, face);
  else
    cairo_select_font_face(p->cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(p->cr, 1);
  cairo_text_extents_t e;
  cairo_text_extents(p->cr, "0", &e);
  const double unitAdvance = e.x_advance > 0 ? e.x_advance : 0.6;
  p->wide = FontAt(p->cr, setup.wide, unitAdvance, setup.fontHeight);
  p->narrow = FontAt(p->cr, setup.narrow, unitAdvance, setup.fontHeight);
  for (int b = ' '; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const std::string text = Cp866ToUtf8(std::string_view(&byte, 1));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(p->wide, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs, &count,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1)
      p->glyphs[static_cast<std::size_t>(b)] = glyphs[0].index;
    cairo_glyph_free(glyphs);
  }
  return p;
}

void Page(drawing::Pages* p, std::span<const drawing::TextRun> runs) {
  const double left = TextLeft(p, runs);
  ShowRuns(p, runs, false, left);
  ShowRuns(p, runs, true, left);
  cairo_show_page(p->cr);
}

void PageFailed(drawing::Pages* p) { p->failed = true; }

bool EndPages(drawing::Pages* p) noexcept {
  cairo_scaled_font_destroy(p->wide);
  cairo_scaled_font_destroy(p->narrow);
  cairo_destroy(p->cr);
  cairo_surface_finish(p->surface);
  const bool written = !p->failed && cairo_surface_status(p->surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(p->surface);
  delete p;
  return written;
}

}  // namespace renderer
