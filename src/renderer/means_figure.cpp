#include "renderer/means_figure.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "renderer/canvas.h"
#include "renderer/swarm.h"

namespace renderer {

namespace {

// Every size of the chart, in points at the figure's width (one journal
// column, 8 cm, by default), is here and nowhere else; the plot's height
// follows the width.
// No text below SmallestText; the stars shrink to it where a slot is narrow.
constexpr double TickSize = SmallestText, NameSize = 7.5, LabelSize = 8, StarSize = 9, SmallestStarSize = SmallestText,
                 NoteSize = SmallestText;
constexpr double Margin = 6, TickLength = 3, PlotShare = 0.485, NameMost = 70, LineGap = 1.25, StarGap = 2;
constexpr double BarShare = 0.6, CapShare = 0.4, MeanShare = 0.8;  // of a slot, of a bar, of a bar
constexpr double OutlineLine = 0.6, WhiskerLine = 0.8, MeanLine = 1.2;
// Dots of at most DotRadius, DotGap apart, over at most DotsShare of a
// slot; a crowded group makes every dot smaller, down to SmallestDotRadius.
constexpr double DotRadius = 1.4, SmallestDotRadius = 0.6, DotShrink = 0.85, DotGap = 0.35, DotsShare = 0.9;
constexpr double ControlGrey = 0.85, GroupFill[] = {0.45, 0.62, 0.80};
// Bars under dots are lighter, so that the dots stand out in grey too.
constexpr double ControlGreyUnderDots = 0.93, GroupFillUnderDots[] = {0.76, 0.84, 0.92};
// The dots mid grey, under the black whiskers and mean: each reads over
// the other, and a dot on the mean's line still shows round it.
constexpr double DotGrey = 0.45;

// A group as drawn.
struct Bar {
  std::string name, stars;
  double mean = 0, low = 0, high = 0;  // the whiskers' ends
  std::span<const double> values;      // the dots, when drawn
};

// The model with the steps of its value axis.
struct Chart {
  bool asBars = true, points = false;
  std::vector<Bar> bars;
  std::string axis, note;
  double lo = 0, hi = 1, step = 1;  // the value axis and the step of its ticks
  std::vector<double> ticks;
};

Chart ChartOf(const drawing::MeansChart& model) {
  Chart chart;
  chart.asBars = model.asBars;
  chart.points = model.dots;
  for (const drawing::MeansBar& b : model.bars)
    chart.bars.push_back({std::string(b.name), std::string(b.stars), b.mean, b.low, b.high, b.values});
  chart.axis = model.axis;
  chart.note = model.note;
  // About four ticks; without bars the axis starts at a tick below everything.
  double lo = model.lo;
  const double hi = model.hi;
  chart.step = NiceStep(hi - lo, 4);
  if (!chart.asBars) lo = std::floor(lo / chart.step) * chart.step;
  chart.lo = lo;
  chart.hi = hi;
  // Ticks by their index from the first multiple of the step: a sum of steps would drift.
  const double first = std::ceil(lo / chart.step - 1e-9);
  for (int i = 0; i <= 50 && (first + i) * chart.step <= hi + chart.step * 1e-9; ++i)
    chart.ticks.push_back((first + i) * chart.step);
  return chart;
}

// The note in lines of the width.
std::vector<std::string> Wrapped(cairo_t* cr, const std::string& text, double size, double width) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextWidth(cr, longer, size) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Where everything goes; measured with cr, so the same for every surface.
struct Layout {
  double plotL = 0, plotR = 0, plotT = 0, plotB = 0, height = 0, slot = 0;
  double lo = 0, hi = 1;
  bool upright = true;                 // the names under the bars read across, else upwards
  std::vector<std::string> names, note;  // as drawn
  double starSize = StarSize;
  // The dots: their radius, and for each group each value's offset from the centre.
  double dotRadius = DotRadius;
  std::vector<std::vector<double>> dotOffsets;

  double Y(double v) const { return plotB - (v - lo) / (hi - lo) * (plotB - plotT); }
  double Centre(std::size_t k) const { return plotL + slot * (static_cast<double>(k) + 0.5); }
};

// The dots of every group side by side: the largest radius, down to the
// smallest, at which every group's columns fit its share of the slot; a
// group too crowded even then has its columns pressed closer.
void PlaceDots(const Chart& chart, Layout& l) {
  const double room = l.slot * DotsShare / 2;
  std::vector<std::vector<int>> columns(chart.bars.size());
  for (double r = DotRadius;; r = std::max(SmallestDotRadius, r * DotShrink)) {
    const double pitch = 2 * r + DotGap;
    bool fits = true;
    for (std::size_t k = 0; k < chart.bars.size(); ++k) {
      std::vector<double> heights;
      for (double v : chart.bars[k].values) heights.push_back(-l.Y(v));
      columns[k] = SwarmColumns(heights, pitch);
      for (int c : columns[k]) fits = fits && std::abs(c) * pitch + r <= room;
    }
    l.dotRadius = r;
    if (fits || r == SmallestDotRadius) break;
  }
  const double pitch = 2 * l.dotRadius + DotGap;
  for (const std::vector<int>& group : columns) {
    int widest = 0;
    for (int c : group) widest = std::max(widest, std::abs(c));
    const double squeeze = widest ? std::min(1.0, (room - l.dotRadius) / (widest * pitch)) : 1;
    std::vector<double> offsets;
    for (int c : group) offsets.push_back(c * pitch * squeeze);
    l.dotOffsets.push_back(std::move(offsets));
  }
}

Layout LayoutOf(cairo_t* cr, const Chart& chart, double width) {
  Layout l;
  l.lo = chart.lo;
  l.hi = chart.hi;
  double tickW = 0;
  for (double v : chart.ticks) tickW = std::max(tickW, TextWidth(cr, TickText(v, chart.step), TickSize));
  l.plotL = Margin + LabelSize * LineGap + Margin / 2 + tickW + TickLength;
  l.plotR = width - Margin;
  l.plotT = Margin;
  l.plotB = l.plotT + width * PlotShare;
  l.slot = (l.plotR - l.plotL) / static_cast<double>(chart.bars.size());
  double namesH = NameSize * LineGap;
  for (const Bar& b : chart.bars) l.upright = l.upright && TextWidth(cr, b.name, NameSize) <= l.slot - 2;
  for (const Bar& b : chart.bars) {
    l.names.push_back(Fitted(cr, b.name, NameSize, l.upright ? l.slot - 2 : NameMost));
    if (!l.upright) namesH = std::max(namesH, TextWidth(cr, l.names.back(), NameSize) + NameSize * 0.5);
  }
  // The stars of a group within its slot, a little apart from the next ones.
  for (const Bar& b : chart.bars)
    while (l.starSize > SmallestStarSize && TextWidth(cr, b.stars, l.starSize, true) > l.slot - 1.5)
      l.starSize = std::max(SmallestStarSize, l.starSize - 0.5);
  if (chart.points) PlaceDots(chart, l);
  l.note = Wrapped(cr, chart.note, NoteSize, width - 2 * Margin);
  l.height = l.plotB + TickLength + namesH + Margin + static_cast<double>(l.note.size()) * NoteSize * LineGap + Margin;
  return l;
}

void Grey(cairo_t* cr, double g) { cairo_set_source_rgb(cr, g, g, g); }

void Draw(cairo_t* cr, const Chart& chart, const Layout& l) {
  Grey(cr, 1);
  cairo_paint(cr);
  const bool bars = chart.asBars, dots = chart.points;
  const double barW = l.slot * BarShare;

  for (std::size_t k = 0; k < chart.bars.size(); ++k) {
    const Bar& b = chart.bars[k];
    const double centre = l.Centre(k);
    // The bar from 0, outlined; the control's lighter than the groups'.
    if (bars) {
      const double top = l.Y(std::max(b.mean, 0.0)), bottom = l.Y(std::min(b.mean, 0.0));
      cairo_rectangle(cr, centre - barW / 2, top, barW, bottom - top);
      const double* fill = dots ? GroupFillUnderDots : GroupFill;
      if (k == 0) Grey(cr, dots ? ControlGreyUnderDots : ControlGrey);
      else cairo_set_source_rgb(cr, fill[0], fill[1], fill[2]);
      cairo_fill_preserve(cr);
      Grey(cr, 0);
      cairo_set_line_width(cr, OutlineLine);
      cairo_stroke(cr);
    }
    // The dots, under the whiskers.
    double topmost = std::max(b.high, bars ? b.mean : b.high), lowest = std::min(b.low, bars ? b.mean : b.low);
    if (dots) {
      Grey(cr, DotGrey);
      for (std::size_t i = 0; i < b.values.size(); ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, centre + l.dotOffsets[k][i], l.Y(b.values[i]), l.dotRadius, 0, 2 * M_PI);
        topmost = std::max(topmost, b.values[i]);
        lowest = std::min(lowest, b.values[i]);
      }
      cairo_fill(cr);
    }
    // The whiskers with their caps; without a bar, the mean as a line across.
    Grey(cr, 0);
    const double cap = barW * CapShare / 2, high = l.Y(b.high), low = l.Y(b.low);
    cairo_set_line_width(cr, WhiskerLine);
    cairo_move_to(cr, centre, high);
    cairo_line_to(cr, centre, low);
    cairo_move_to(cr, centre - cap, high);
    cairo_line_to(cr, centre + cap, high);
    cairo_move_to(cr, centre - cap, low);
    cairo_line_to(cr, centre + cap, low);
    cairo_stroke(cr);
    if (!bars) {
      cairo_set_line_width(cr, MeanLine);
      cairo_move_to(cr, centre - barW * MeanShare / 2, l.Y(b.mean));
      cairo_line_to(cr, centre + barW * MeanShare / 2, l.Y(b.mean));
      cairo_stroke(cr);
    }
    // The stars beyond everything of the group: above it, or below a bar
    // that goes down.
    if (!b.stars.empty()) {
      const double y = !bars || b.mean >= 0 ? l.Y(topmost) - StarGap - (dots ? l.dotRadius : 0)
                                            : l.Y(lowest) + (dots ? l.dotRadius : 0) + l.starSize;
      Text(cr, b.stars, centre, y, l.starSize, 0.5, false, true);
    }
    // The name under the bar.
    if (l.upright) Text(cr, l.names[k], centre, l.plotB + TickLength + NameSize, NameSize, 0.5);
    else Text(cr, l.names[k], centre + NameSize * 0.35, l.plotB + TickLength, NameSize, 1, true);
  }

  // The value axis with its ticks, the line of 0 across where it is in range.
  Grey(cr, 0);
  cairo_set_line_width(cr, OutlineLine);
  cairo_move_to(cr, l.plotL, l.plotT);
  cairo_line_to(cr, l.plotL, l.plotB);
  const double zeroOrFloor = chart.lo <= 0 && chart.hi >= 0 ? 0 : chart.lo;
  cairo_move_to(cr, l.plotL, l.Y(zeroOrFloor));
  cairo_line_to(cr, l.plotR, l.Y(zeroOrFloor));
  cairo_stroke(cr);
  for (double v : chart.ticks) {
    cairo_move_to(cr, l.plotL - TickLength, l.Y(v));
    cairo_line_to(cr, l.plotL, l.Y(v));
    cairo_stroke(cr);
    Text(cr, TickText(v, chart.step), l.plotL - TickLength - 1.5, l.Y(v) + TickSize * 0.35, TickSize, 1);
  }
  Text(cr, Fitted(cr, chart.axis, LabelSize, l.plotB - l.plotT), Margin + LabelSize, (l.plotT + l.plotB) / 2,
       LabelSize, 0.5, true);

  double y = l.height - Margin - static_cast<double>(l.note.size() - 1) * NoteSize * LineGap;
  for (const std::string& line : l.note) {
    Text(cr, line, Margin, y, NoteSize, 0);
    y += NoteSize * LineGap;
  }
}

}  // namespace

drawing::Drawn DrawMeansChart(const drawing::MeansChart& model, const drawing::PictureFormat& format,
                              drawing::Sink sink) {
  if (model.bars.empty()) return drawing::Drawn::NotDrawn;
  const Chart chart = ChartOf(model);
  // The layout is measured on a scratch surface first: the height depends on it.
  Layout layout;
  Measure([&](cairo_t* cr) { layout = LayoutOf(cr, chart, format.width); });
  return DrawPicture(format, layout.height, [&](cairo_t* cr) { Draw(cr, chart, layout); }, sink);
}

}  // namespace renderer
