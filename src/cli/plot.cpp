#include "cli/plot.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "cli/data_source.h"
#include "cli/progress.h"
#include "common/blanks.h"
#include "common/cp866.h"
#include "io/datafile.h"
#include "io/file_writer.h"
#include "state/state.h"
#include "stats/range.h"
#include "stats/statistics.h"

namespace cli {

namespace {

constexpr double Width = 800, Height = 500;
constexpr double Left = 80, Right = 30, Top = 50, Bottom = 70;
constexpr const char* Font = "DejaVu Sans";

// One colour a file, distinct in print and on screen.
constexpr double Colours[][3] = {{0.12, 0.47, 0.71}, {1.00, 0.50, 0.05}, {0.17, 0.63, 0.17}, {0.84, 0.15, 0.16},
                                 {0.58, 0.40, 0.74}, {0.55, 0.34, 0.29}, {0.89, 0.47, 0.76}, {0.50, 0.50, 0.50}};
// A picture holds as many files as it has colours.
constexpr std::size_t MaxFiles = std::size(Colours);

// The picture's bytes, as cairo makes them.
cairo_status_t Collect(void* picture, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(picture)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct Series {
  std::string file, experiment, axis;  // UTF-8
  std::vector<double> values;
  double mean = 0, sigma = 0;  // as the results screen computes them
};

bool ReadSeries(const std::string& file, Range range, Series& s, std::string& reason) {
  auto contents = std::make_unique<io::DataFileContents>();
  if (!ReadNamedDataFile(file, *contents, reason) || !CalculateRange(*contents, range, reason)) return false;
  s.file = file;
  s.experiment = Cp866ToUtf8(TrimBlanks(contents->ExperimentName.view()));
  const std::string indicator = Cp866ToUtf8(TrimBlanks(contents->IndicatorName.view()));
  const std::string unit = Cp866ToUtf8(TrimBlanks(contents->Unit.view()));
  s.axis = unit.empty() ? indicator : indicator + ", " + unit;
  for (const Real6& v : state::Positions(stats::CalcRange.First, stats::CalcRange.Last))
    s.values.push_back(static_cast<double>(v));
  s.mean = static_cast<double>(stats::StatSummary.Mean);
  s.sigma = static_cast<double>(stats::StatSummary.Sigma);
  return true;
}

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks.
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
  if (magnitude >= 1e7 || (magnitude < 1e-3 && v != 0))
    std::snprintf(buf, sizeof buf, "%.3g", v);
  else
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, static_cast<int>(-std::floor(std::log10(step)))), v);
  return buf;
}

void Text(cairo_t* cr, const std::string& text, double x, double y, double size, double alignX, bool vertical = false) {
  cairo_select_font_face(cr, Font, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (vertical) cairo_rotate(cr, -std::numbers::pi / 2);
  cairo_move_to(cr, -e.x_advance * alignX, 0);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

void Draw(cairo_t* cr, const std::vector<Series>& all) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  // Class intervals by Sturges' rule on the largest series, the same for all.
  double lo = all[0].values[0], hi = lo;
  std::size_t largest = 0;
  for (const Series& s : all) {
    for (double v : s.values) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    largest = std::max(largest, s.values.size());
  }
  const int classes = static_cast<int>(std::ceil(std::log2(static_cast<double>(largest)))) + 1;
  if (hi == lo) {  // all equal: one class around the value
    const double half = lo == 0 ? 0.5 : std::fabs(lo) * 0.05;
    lo -= half;
    hi += half;
  }
  const double width = (hi - lo) / classes;
  std::vector<std::vector<int>> counts(all.size(), std::vector<int>(static_cast<std::size_t>(classes), 0));
  int most = 1;
  for (std::size_t f = 0; f < all.size(); ++f)
    for (double v : all[f].values) {
      const int k = std::clamp(static_cast<int>((v - lo) / width), 0, classes - 1);
      most = std::max(most, ++counts[f][static_cast<std::size_t>(k)]);
    }

  // The normal curves scaled to the counts: n * width * density.
  auto density = [](const Series& s, double x) {
    const double z = (x - s.mean) / s.sigma;
    return std::exp(-z * z / 2) / (s.sigma * std::sqrt(2 * std::numbers::pi));
  };
  double top = most;
  for (const Series& s : all)
    if (s.sigma > 0) top = std::max(top, s.values.size() * width * density(s, s.mean));

  const double plotW = Width - Left - Right, plotH = Height - Top - Bottom;
  auto X = [&](double v) { return Left + (v - lo) / (hi - lo) * plotW; };
  auto Y = [&](double c) { return Top + plotH - c / (top * 1.1) * plotH; };

  // Bars side by side within each class, then the curves.
  const double barW = plotW / classes / static_cast<double>(all.size());
  for (std::size_t f = 0; f < all.size(); ++f) {
    const double* c = Colours[f % std::size(Colours)];
    cairo_set_source_rgba(cr, c[0], c[1], c[2], 0.75);
    for (int k = 0; k < classes; ++k) {
      const double x = Left + k * plotW / classes + f * barW;
      const double y = Y(counts[f][static_cast<std::size_t>(k)]);
      cairo_rectangle(cr, x + 0.5, y, barW - 1, Top + plotH - y);
    }
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 2);
  for (std::size_t f = 0; f < all.size(); ++f) {
    const Series& s = all[f];
    if (s.sigma <= 0) continue;
    const double* c = Colours[f % std::size(Colours)];
    cairo_set_source_rgb(cr, c[0] * 0.7, c[1] * 0.7, c[2] * 0.7);
    for (int i = 0; i <= 200; ++i) {
      const double x = lo + (hi - lo) * i / 200;
      const double y = Y(s.values.size() * width * density(s, x));
      i == 0 ? cairo_move_to(cr, X(x), y) : cairo_line_to(cr, X(x), y);
    }
    cairo_stroke(cr);
  }

  // Axes, ticks and their labels.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, Left, Top);
  cairo_line_to(cr, Left, Top + plotH);
  cairo_line_to(cr, Left + plotW, Top + plotH);
  cairo_stroke(cr);
  const double xStep = NiceStep(hi - lo, 6);
  // Ticks by their index: a step far below the values' magnitude would not
  // move a sum on.
  const double xStart = std::ceil(lo / xStep) * xStep;
  for (int i = 0; i <= 50; ++i) {
    const double v = xStart + i * xStep;
    if (v > hi + xStep * 1e-9) break;
    cairo_move_to(cr, X(v), Top + plotH);
    cairo_line_to(cr, X(v), Top + plotH + 5);
    cairo_stroke(cr);
    Text(cr, TickText(v, xStep), X(v), Top + plotH + 20, 12, 0.5);
  }
  const double yStep = std::max(1.0, NiceStep(top * 1.1, 5));
  for (int i = 0; i <= 50 && i * yStep <= top * 1.1; ++i) {
    const double c = i * yStep;
    cairo_move_to(cr, Left - 5, Y(c));
    cairo_line_to(cr, Left, Y(c));
    cairo_stroke(cr);
    Text(cr, TickText(c, yStep), Left - 8, Y(c) + 4, 12, 1);
  }

  Text(cr, all[0].experiment, Width / 2, Top - 20, 18, 0.5);
  Text(cr, all[0].axis, Left + plotW / 2, Height - 20, 14, 0.5);
  Text(cr, "Кiлькiсть", 25, Top + plotH / 2, 14, 0.5, true);

  // The legend, one line a file.
  for (std::size_t f = 0; f < all.size(); ++f) {
    const double* c = Colours[f % std::size(Colours)];
    const double y = Top + 10 + 20 * static_cast<double>(f);
    cairo_set_source_rgb(cr, c[0], c[1], c[2]);
    cairo_rectangle(cr, Width - Right - 200, y - 10, 12, 12);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, all[f].file, Width - Right - 182, y, 12, 0);
  }
}

}  // namespace

int RunPlot(const std::vector<std::string>& files, Range range, const std::string& output) {
  const std::size_t dot = output.rfind('.');
  std::string kind = dot == std::string::npos ? "" : output.substr(dot + 1);
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (kind != "png" && kind != "svg" && kind != "pdf") {
    std::fprintf(stderr, "vimo: %s: the picture is .png, .svg or .pdf\n", output.c_str());
    return 1;
  }
  if (files.size() > MaxFiles) {
    std::fprintf(stderr, "vimo: a picture holds at most %zu files\n", MaxFiles);
    return 1;
  }
  state::InitProgramState();
  std::vector<Series> all;
  Progress progress(files.size());
  for (const std::string& file : files) {
    progress.Done(all.size());
    Series s;
    std::string reason;
    if (!ReadSeries(file, range, s, reason)) {
      std::fprintf(stderr, "vimo: %s: %s\n", file.c_str(), reason.c_str());
      state::ReleaseSeries();
      return 1;
    }
    all.push_back(std::move(s));
  }
  state::ReleaseSeries();

  std::string picture;
  cairo_surface_t* surface = kind == "png"   ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height)
                             : kind == "svg" ? cairo_svg_surface_create_for_stream(Collect, &picture, Width, Height)
                                             : cairo_pdf_surface_create_for_stream(Collect, &picture, Width, Height);
  cairo_t* cr = cairo_create(surface);
  Draw(cr, all);
  cairo_destroy(cr);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (ok && kind == "png") ok = cairo_surface_write_to_png_stream(surface, Collect, &picture) == CAIRO_STATUS_SUCCESS;
  cairo_surface_finish(surface);
  ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) {
    std::fprintf(stderr, "vimo: %s: the picture could not be drawn\n", output.c_str());
    return 1;
  }
  // The picture that was there stays until the new one is whole.
  std::string reason;
  if (!io::ReplaceFile(output, picture, {}, &reason)) {
    std::fprintf(stderr, "vimo: %s: cannot be written: %s\n", output.c_str(), reason.c_str());
    return 1;
  }
  return 0;
}

}  // namespace cli
