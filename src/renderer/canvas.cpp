#include "renderer/canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string_view>

namespace renderer {


namespace {

constexpr double PointsPerInch = 72;

constexpr const char* Font = "DejaVu Sans";

void SetFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, Font, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  // Text measures the same on every surface: an image surface would round
  // each advance to its pixels (to whole points on the scratch surface the
  // layout is measured on), so that a line measured there runs longer in a
  // PDF.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// The texts of an SVG being drawn, as SVG text elements, kept with the
// surface until the SVG is whole.
struct SvgTexts {
  std::string elements;
};
const cairo_user_data_key_t SvgTextsKey{};

SvgTexts* SvgTextsOf(cairo_t* cr) {
  return static_cast<SvgTexts*>(cairo_surface_get_user_data(cairo_get_target(cr), &SvgTextsKey));
}

std::string Xml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Coordinate(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// The text at (x, y) of the user space, aligned and turned as Text draws it.
std::string SvgText(cairo_t* cr, const std::string& text, double x, double y, double size, double alignX,
                    bool vertical, bool bold) {
  std::string anchor = "start";
  if (alignX == 0.5) anchor = "middle";
  else if (alignX == 1) anchor = "end";
  else if (alignX != 0) x -= TextWidth(cr, text, size, bold) * alignX;
  cairo_user_to_device(cr, &x, &y);
  double dx = size, dy = 0;
  cairo_user_to_device_distance(cr, &dx, &dy);
  double r = 0, g = 0, b = 0, a = 1;
  cairo_pattern_get_rgba(cairo_get_source(cr), &r, &g, &b, &a);
  const auto byte = [](double v) { return std::to_string(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  std::string e = "<text x=\"" + Coordinate(x) + "\" y=\"" + Coordinate(y) + "\" font-family=\"" + Font +
                  "\" font-size=\"" + Coordinate(std::hypot(dx, dy)) + "\"";
  if (bold) e += " font-weight=\"bold\"";
  if (anchor != "start") e += " text-anchor=\"" + anchor + "\"";
  if (vertical) e += " transform=\"rotate(-90 " + Coordinate(x) + " " + Coordinate(y) + ")\"";
  e += " fill=\"rgb(" + byte(r) + "," + byte(g) + "," + byte(b) + ")\"";
  if (a < 1) e += " fill-opacity=\"" + Coordinate(a) + "\"";
  return e + " xml:space=\"preserve\">" + Xml(text) + "</text>\n";
}

// The picture's bytes, as cairo makes them.
cairo_status_t Collect(void* picture, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(picture)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void TakePng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void FlushPng(png_structp) {}

// The picture as a PNG of 8-bit RGB carrying its resolution (pHYs: pixels
// a metre), so that it lands at its width on a page. Each row filtered by
// the difference to the row above and compressed at zlib's quickest, which
// makes files of the size libpng's defaults make (a figure is mostly flat
// colour) in a quarter of the time: those try every filter on every row and
// compress hard, three times as long as drawing the figure takes. The surface is
// opaque (RGB24): its pixels are the PNG's.
bool WritePng(cairo_surface_t* surface, int dpi, std::string& out) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* const pixels = cairo_image_surface_get_data(surface);
  if (!pixels) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng's errors come back here: nothing made since needs undoing but libpng's own.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, TakePng, FlushPng);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
  png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  // cairo's pixel is a 32-bit word 0xXXRRGGBB, its X byte unused: dropped.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<std::ptrdiff_t>(y) * stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold) {
  SetFont(cr, size, bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

void Text(cairo_t* cr, const std::string& text, double x, double y, double size, double alignX, bool vertical,
          bool bold) {
  if (SvgTexts* svg = SvgTextsOf(cr)) {
    svg->elements += SvgText(cr, text, x, y, size, alignX, vertical, bold);
    return;
  }
  const double width = TextWidth(cr, text, size, bold);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (vertical) cairo_rotate(cr, -std::numbers::pi / 2);
  cairo_move_to(cr, -width * alignX, 0);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

std::string Fitted(cairo_t* cr, const std::string& text, double size, double width) {
  if (TextWidth(cr, text, size) <= width) return text;
  std::string cut = text;
  while (!cut.empty()) {
    // Off with the last UTF-8 character.
    std::size_t end = cut.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
    cut.resize(end);
    if (TextWidth(cr, cut + "…", size) <= width) break;
  }
  return cut + "…";
}

double NiceStep(double span, int count) {
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

std::string TickText(double v, double step) {
  char buf[32];
  const double magnitude = std::max(std::fabs(v), step);
  if (std::fabs(v) < step * 1e-9) v = 0;  // no "-0.0" from a sum's rounding
  if (magnitude >= 1e7 || (magnitude < 1e-3 && v != 0))
    std::snprintf(buf, sizeof buf, "%.3g", v);
  else
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, static_cast<int>(-std::floor(std::log10(step)))), v);
  return buf;
}

void Measure(const std::function<void(cairo_t*)>& measure) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  measure(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
}

drawing::Drawn DrawPicture(const drawing::PictureFormat& format, double height,
                           const std::function<void(cairo_t*)>& draw, drawing::Sink sink) {
  using drawing::PictureKind;
  const PictureKind kind = format.kind;
  const double scale = format.dpi / PointsPerInch;
  std::string picture;
  SvgTexts texts;
  cairo_surface_t* surface =
      kind == PictureKind::Png
          ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(format.width * scale)),
                                       static_cast<int>(std::ceil(height * scale)))
      : kind == PictureKind::Svg ? cairo_svg_surface_create_for_stream(Collect, &picture, format.width, height)
                                 : cairo_pdf_surface_create_for_stream(Collect, &picture, format.width, height);
  if (kind == PictureKind::Svg) cairo_surface_set_user_data(surface, &SvgTextsKey, &texts, nullptr);
  cairo_t* cr = cairo_create(surface);
  if (kind == PictureKind::Png) cairo_scale(cr, scale, scale);
  draw(cr);
  cairo_destroy(cr);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (ok && kind == PictureKind::Png) ok = WritePng(surface, format.dpi, picture);
  cairo_surface_finish(surface);
  ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (ok && kind == PictureKind::Svg) {
    // The texts over everything drawn, at the end of the document.
    const std::size_t end = picture.rfind("</svg>");
    ok = end != std::string::npos;
    if (ok) picture.insert(end, texts.elements);
  }
  if (!ok) return drawing::Drawn::NotDrawn;
  return sink.take(sink.context, picture.data(), picture.size()) ? drawing::Drawn::Done : drawing::Drawn::NotTaken;
}

}  // namespace renderer
