#include "renderer/canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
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

void AppendBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The PNG with its resolution: a pHYs chunk (pixels per metre, both ways)
// after its header chunk, which is where the format wants it.
std::string WithResolution(std::string png, int dpi) {
  constexpr std::size_t HeaderEnd = 8 + 4 + 4 + 13 + 4;  // signature, then IHDR's length, type, data, CRC
  if (png.size() < HeaderEnd || png.compare(8, 8, std::string_view("\0\0\0\x0DIHDR", 8)) != 0) return png;
  const auto perMetre = static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
  std::string body = "pHYs";
  AppendBigEndian(body, perMetre);
  AppendBigEndian(body, perMetre);
  body += '\x01';  // the unit: the metre
  std::string chunk;
  AppendBigEndian(chunk, static_cast<std::uint32_t>(body.size() - 4));
  chunk += body;
  AppendBigEndian(chunk, static_cast<std::uint32_t>(
                             ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
  png.insert(HeaderEnd, chunk);
  return png;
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
          ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(format.width * scale)),
                                       static_cast<int>(std::ceil(height * scale)))
      : kind == PictureKind::Svg ? cairo_svg_surface_create_for_stream(Collect, &picture, format.width, height)
                                 : cairo_pdf_surface_create_for_stream(Collect, &picture, format.width, height);
  if (kind == PictureKind::Svg) cairo_surface_set_user_data(surface, &SvgTextsKey, &texts, nullptr);
  cairo_t* cr = cairo_create(surface);
  if (kind == PictureKind::Png) cairo_scale(cr, scale, scale);
  draw(cr);
  cairo_destroy(cr);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (ok && kind == PictureKind::Png)
    ok = cairo_surface_write_to_png_stream(surface, Collect, &picture) == CAIRO_STATUS_SUCCESS;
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
  if (kind == PictureKind::Png) picture = WithResolution(std::move(picture), format.dpi);
  return sink.take(sink.context, picture.data(), picture.size()) ? drawing::Drawn::Done : drawing::Drawn::NotTaken;
}

}  // namespace renderer
