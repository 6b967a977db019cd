#include "renderer/histogram.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "renderer/canvas.h"

namespace renderer {

namespace {

// Sizes in points at the figure's width; the height follows the width.
constexpr double Aspect = 0.7;
constexpr double TitleSize = 9, LabelSize = 8, TickSize = SmallestText, LegendSize = SmallestText;
constexpr double Margin = 6, TickLength = 3, LineGap = 1.25, Swatch = 6;
constexpr double LegendShare = 0.35;  // of the width, the most the legend may take
// About this much room between two ticks of the count axis.
constexpr double TickRoomY = 25;

// One colour a file, distinct in print and on screen.
constexpr double Colours[][3] = {{0.12, 0.47, 0.71}, {1.00, 0.50, 0.05}, {0.17, 0.63, 0.17}, {0.84, 0.15, 0.16},
                                 {0.58, 0.40, 0.74}, {0.55, 0.34, 0.29}, {0.89, 0.47, 0.76}, {0.50, 0.50, 0.50}};
static_assert(std::size(Colours) == drawing::MostHistogramSeries);

// The normal distribution function.
double Phi(double z) { return 0.5 * std::erfc(-z / std::numbers::sqrt2); }

// The classes of the histogram and the stretch of the value axis.
struct Classes {
  double lo = 0, width = 1;  // the first class starts at lo
  int count = 1;
  double axisLo = 0, axisHi = 1;
};

Classes ClassesOf(std::span<const drawing::HistogramSeries> all) {
  // Class intervals by Sturges' rule on the largest series, the same for all.
  double lo = all[0].values[0], hi = lo;
  std::size_t largest = 0;
  for (const drawing::HistogramSeries& s : all) {
    for (double v : s.values) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    largest = std::max(largest, s.values.size());
  }
  Classes c;
  if (hi == lo) {
    // A single value or all equal: one class around it, a tenth of its
    // magnitude wide (1, 2 or 5 times a power of ten, at least the data
    // file's 0.01), with room of a class on either side.
    c.width = lo == 0 ? 1 : std::max(0.01, NiceStep(std::fabs(lo), 10));
    c.lo = lo - c.width / 2;
    c.axisLo = c.lo - c.width;
    c.axisHi = c.lo + 2 * c.width;
    return c;
  }
  c.count = static_cast<int>(std::ceil(std::log2(static_cast<double>(largest)))) + 1;
  c.lo = c.axisLo = lo;
  c.axisHi = hi;
  c.width = (hi - lo) / c.count;
  return c;
}

// The step of the value axis: the finest whose labels stand apart.
double ValueStep(cairo_t* cr, double lo, double hi, double plotW) {
  for (int count = std::max(2, static_cast<int>(plotW / 20)); count > 2; --count) {
    const double step = NiceStep(hi - lo, count);
    double widest = 0;
    const double first = std::ceil(lo / step - 1e-9);
    for (int i = 0; i <= 50 && (first + i) * step <= hi + step * 1e-9; ++i)
      widest = std::max(widest, TextWidth(cr, TickText((first + i) * step, step), TickSize));
    if (widest + 6 <= step / (hi - lo) * plotW) return step;
  }
  return NiceStep(hi - lo, 2);
}

void Draw(cairo_t* cr, const drawing::Histogram& h, double width) {
  const std::span<const drawing::HistogramSeries> all = h.series;
  const double height = width * Aspect;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  const Classes k = ClassesOf(all);
  std::vector<std::vector<int>> counts(all.size(), std::vector<int>(static_cast<std::size_t>(k.count), 0));
  // The count axis: the bars, and each curve's expected count of a class
  // (n times the normal probability of the class), never a curve's peak
  // inside a class, so that a narrow series cannot stretch it.
  double top = 1;
  for (std::size_t f = 0; f < all.size(); ++f) {
    const drawing::HistogramSeries& s = all[f];
    for (double v : s.values) {
      const int c = std::clamp(static_cast<int>((v - k.lo) / k.width), 0, k.count - 1);
      top = std::max(top, static_cast<double>(++counts[f][static_cast<std::size_t>(c)]));
    }
    if (s.sigma <= 0) continue;
    for (int c = 0; c < k.count; ++c) {
      const double a = k.lo + c * k.width, b = a + k.width;
      top = std::max(top, s.values.size() * (Phi((b - s.mean) / s.sigma) - Phi((a - s.mean) / s.sigma)));
    }
  }

  // Where everything goes: the title above, the legend right of the
  // plotting area, the count's ticks left of it, the values' ticks and the
  // axis label below.
  const std::string title(h.title);
  const double plotT = title.empty() ? Margin + TickSize / 2 : Margin + TitleSize * LineGap + Margin / 2;
  const double plotB = height - Margin - LabelSize * LineGap - TickSize * LineGap - TickLength;
  const double plotH = plotB - plotT;
  const double countTop = top * 1.1;
  const double yStep = std::max(1.0, NiceStep(countTop, std::max(3, static_cast<int>(plotH / TickRoomY))));
  double tickW = 0;
  for (int i = 0; i <= 50 && i * yStep <= countTop; ++i) tickW = std::max(tickW, TextWidth(cr, TickText(i * yStep, yStep), TickSize));
  double legendW = 0;
  for (const drawing::HistogramSeries& s : all)
    legendW = std::max(legendW, TextWidth(cr, std::string(s.legend), LegendSize));
  legendW = std::min(legendW + Swatch + 3, width * LegendShare);
  const double plotL = Margin + LabelSize * LineGap + Margin / 2 + tickW + TickLength;
  const double plotR = width - Margin - legendW - Margin, plotW = plotR - plotL;
  auto X = [&](double v) { return plotL + (v - k.axisLo) / (k.axisHi - k.axisLo) * plotW; };
  auto Y = [&](double c) { return plotB - c / countTop * plotH; };

  // Bars side by side within each class, then the curves, kept inside the
  // plotting area.
  const double classW = X(k.lo + k.width) - X(k.lo), barW = classW / static_cast<double>(all.size());
  const double barGap = std::min(0.5, barW / 8);
  for (std::size_t f = 0; f < all.size(); ++f) {
    const double* c = Colours[f];
    cairo_set_source_rgba(cr, c[0], c[1], c[2], 0.75);
    for (int j = 0; j < k.count; ++j) {
      const double x = X(k.lo) + j * classW + f * barW;
      const double y = Y(counts[f][static_cast<std::size_t>(j)]);
      cairo_rectangle(cr, x + barGap / 2, y, barW - barGap, plotB - y);
    }
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_rectangle(cr, plotL, plotT, plotW, plotH);
  cairo_clip(cr);
  cairo_set_line_width(cr, 1);
  for (std::size_t f = 0; f < all.size(); ++f) {
    const drawing::HistogramSeries& s = all[f];
    if (s.sigma <= 0) continue;
    const double* c = Colours[f];
    cairo_set_source_rgb(cr, c[0] * 0.7, c[1] * 0.7, c[2] * 0.7);
    auto density = [&](double x) {
      const double z = (x - s.mean) / s.sigma;
      return std::exp(-z * z / 2) / (s.sigma * std::sqrt(2 * std::numbers::pi));
    };
    for (int i = 0; i <= 400; ++i) {
      const double x = k.axisLo + (k.axisHi - k.axisLo) * i / 400;
      const double y = std::max(Y(s.values.size() * k.width * density(x)), plotT - 5);
      i == 0 ? cairo_move_to(cr, X(x), y) : cairo_line_to(cr, X(x), y);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  // Axes, ticks and their labels.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.6);
  cairo_move_to(cr, plotL, plotT);
  cairo_line_to(cr, plotL, plotB);
  cairo_line_to(cr, plotR, plotB);
  cairo_stroke(cr);
  const double xStep = ValueStep(cr, k.axisLo, k.axisHi, plotW);
  // Ticks by their index: a step far below the values' magnitude would not
  // move a sum on.
  const double xStart = std::ceil(k.axisLo / xStep - 1e-9) * xStep;
  for (int i = 0; i <= 50; ++i) {
    const double v = xStart + i * xStep;
    if (v > k.axisHi + xStep * 1e-9) break;
    cairo_move_to(cr, X(v), plotB);
    cairo_line_to(cr, X(v), plotB + TickLength);
    cairo_stroke(cr);
    Text(cr, TickText(v, xStep), X(v), plotB + TickLength + TickSize, TickSize, 0.5);
  }
  for (int i = 0; i <= 50 && i * yStep <= countTop; ++i) {
    const double c = i * yStep;
    cairo_move_to(cr, plotL - TickLength, Y(c));
    cairo_line_to(cr, plotL, Y(c));
    cairo_stroke(cr);
    Text(cr, TickText(c, yStep), plotL - TickLength - 1.5, Y(c) + TickSize * 0.35, TickSize, 1);
  }

  if (!title.empty())
    Text(cr, Fitted(cr, title, TitleSize, width - 2 * Margin), width / 2, Margin + TitleSize, TitleSize, 0.5);
  Text(cr, Fitted(cr, std::string(h.axis), LabelSize, plotW), plotL + plotW / 2, height - Margin, LabelSize, 0.5);
  Text(cr, std::string(h.countLabel), Margin + LabelSize, plotT + plotH / 2, LabelSize, 0.5, true);

  for (std::size_t f = 0; f < all.size(); ++f) {
    const double* c = Colours[f];
    const double x = plotR + Margin, y = plotT + LegendSize + LegendSize * LineGap * 1.2 * static_cast<double>(f);
    cairo_set_source_rgb(cr, c[0], c[1], c[2]);
    cairo_rectangle(cr, x, y - Swatch, Swatch, Swatch);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, Fitted(cr, std::string(all[f].legend), LegendSize, legendW - Swatch - 3), x + Swatch + 3, y,
         LegendSize, 0);
  }
}

}  // namespace

drawing::Drawn DrawHistogram(const drawing::Histogram& histogram, const drawing::PictureFormat& format,
                             drawing::Sink sink) {
  // Every series has a value and a colour of its own (the program reads no empty file).
  const auto empty = [](const drawing::HistogramSeries& s) { return s.values.empty(); };
  if (histogram.series.empty() || histogram.series.size() > drawing::MostHistogramSeries ||
      std::any_of(histogram.series.begin(), histogram.series.end(), empty))
    return drawing::Drawn::NotDrawn;
  return DrawPicture(format, format.width * Aspect, [&](cairo_t* cr) { Draw(cr, histogram, format.width); }, sink);
}

}  // namespace renderer
