#include "cli/means_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/compare.h"
#include "cli/messages.h"
#include "cli/picture.h"
#include "common/cp866.h"
#include "common/translation.h"
#include "stats/indicators.h"
#include "stats/description.h"
#include "stats/group_tests.h"

namespace cli {

namespace {

struct Bar {
  std::string name, stars;
  double mean = 0, low = 0, high = 0;  // the whiskers' ends
  std::vector<double> values;          // the dots, when drawn
};

// What the chart shows; the renderer lays it out.
struct Chart {
  ChartLook look;
  std::vector<Bar> bars;
  std::string axis, note;
  double lo = 0, hi = 1;  // the stretch of the value axis
};

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A bar's name: its experiment name, or the file's base name where that is
// empty or another file has it too.
std::string BarName(const Family& family, std::size_t k) {
  const Group& g = family.groups[k];
  const auto same = std::count_if(family.groups.begin(), family.groups.end(),
                                  [&](const Group& o) { return o.Experiment() == g.Experiment(); });
  return g.Experiment().empty() || same > 1 ? BaseName(g.file) : g.Experiment();
}

// The text with no-break spaces, so that the note's lines do not part a
// formula; a comma ends a piece that may part.
std::string Unbroken(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool parts = text[i] == ' ' && i > 0 && text[i - 1] == ',';
    out += text[i] == ' ' && !parts ? std::string("\u00a0") : std::string(1, text[i]);
  }
  return out;
}

std::string Symbol(const stats::Indicator& i) { return Cp866ToUtf8(i.symbol); }
const stats::Indicator& MeanIndicator = stats::IndicatorOf(&stats::SummaryFigures::Mean);

// The whiskers' half-width for a group.
double HalfWidth(const Group& g, ErrorBar error, double level) {
  switch (error) {
    case ErrorBar::MeanError:
    case ErrorBar::Sigma: {
      const auto member = error == ErrorBar::Sigma ? &stats::SummaryFigures::Sigma : &stats::SummaryFigures::MeanError;
      return static_cast<double>(stats::IndicatorOf(member).Value(g.results));
    }
    case ErrorBar::SampleError:
    case ErrorBar::SampleDeviation:
    case ErrorBar::Interval: break;
  }
  // R's figures; values all equal have no interval but their mean.
  const stats::Description d = stats::Describe(g.results, g.values, level);
  if (error == ErrorBar::SampleError) return d.se.value_or(0);
  if (error == ErrorBar::SampleDeviation) return d.s.value_or(0);
  return d.low && d.high ? (*d.high - *d.low) / 2 : 0;
}

// What the whiskers are, in a legend's words.
std::string WhiskersText(ErrorBar error, double level) {
  const std::string mean = Symbol(MeanIndicator);
  switch (error) {
    case ErrorBar::MeanError: return mean + " ± " + Symbol(stats::IndicatorOf(&stats::SummaryFigures::MeanError));
    case ErrorBar::Sigma: return mean + " ± " + Symbol(stats::IndicatorOf(&stats::SummaryFigures::Sigma));
    case ErrorBar::SampleError: return mean + " ± SE";
    case ErrorBar::SampleDeviation: return mean + " ± SD";
    case ErrorBar::Interval: {
      char percent[16];
      std::snprintf(percent, sizeof percent, "%g", level * 100);
      return Printf(Tr("%s with its %s %% CI"), mean.c_str(), percent);
    }
  }
  return mean;
}

Chart ChartOf(const Family& family, ChartLook look, const Comparing& comparing) {
  const stats::GroupTest& test = *family.tests.front().test;
  const double level = comparing.level;
  const Adjust adjust = comparing.adjust;
  Chart chart;
  chart.look = look;
  const bool bars = look.style == ChartStyle::Bars;
  double lo = bars ? 0 : HUGE_VAL, hi = bars ? 0 : -HUGE_VAL;
  for (std::size_t k = 0; k < family.groups.size(); ++k) {
    const Group& g = family.groups[k];
    Bar b;
    b.name = BarName(family, k);
    if (k) b.stars = StarsOf(family, k, adjust);
    b.mean = static_cast<double>(MeanIndicator.Value(g.results));
    const double half = HalfWidth(g, look.error, level);
    b.low = b.mean - half;
    b.high = b.mean + half;
    lo = std::min(lo, b.low);
    hi = std::max(hi, b.high);
    if (look.points) {
      b.values = g.values;
      const auto [least, most] = std::minmax_element(b.values.begin(), b.values.end());
      lo = std::min(lo, *least);
      hi = std::max(hi, *most);
    }
    chart.bars.push_back(std::move(b));
  }
  if (hi == lo) {  // every mean the same, without a spread
    if (bars) hi = lo + 1;
    else lo -= 1, hi += 1;
  }
  // Room for the stars beyond the whiskers and dots; without bars, as much
  // below as the dots need to stand clear of the axis.
  const double room = (hi - lo) * 0.15;
  if (hi > 0 || !bars) hi += room;
  if (lo < 0 || !bars) lo -= bars ? room : room / 3;
  chart.lo = lo;
  chart.hi = hi;
  const Group& control = family.groups.front();
  chart.axis = control.Unit().empty() ? control.Indicator() : control.Indicator() + ", " + control.Unit();
  // What is drawn, the stars, and the test that gives them, in the
  // language of the messages.
  const std::string whiskers = WhiskersText(look.error, level);
  const char* drawn = bars ? (look.points ? Tr("Bars: %s; dots: the values.") : Tr("Bars: %s."))
                           : (look.points ? Tr("Lines: %s; dots: the values.") : Tr("Lines: %s."));
  const std::string title = Translated(test.title), controlName = chart.bars.front().name;
  const std::string against =
      adjust == Adjust::Holm ? Printf(Tr("%s against %s, p adjusted by Holm's method."), title.c_str(), controlName.c_str())
      : !test.adjustment.empty()
          ? Printf(Tr("%s against %s, p adjusted by %s."), title.c_str(), controlName.c_str(),
                   Translated(test.adjustment).c_str())
          : Printf(Tr("%s against %s."), title.c_str(), controlName.c_str());
  chart.note = Printf(drawn, whiskers.c_str()) + " " + Unbroken("* p < 0.05, ** p < 0.01, *** p < 0.001:") + " " +
               against;
  return chart;
}

}  // namespace

int RunMeansChart(const std::vector<std::string>& files, Range range, const std::string& output, ChartLook look,
                  const Comparing& comparing, const FigureSize& size) {
  const auto kind = PictureKindOf(output);
  if (!kind) return UsageError(Printf(Tr("--output '%s': the picture is %s"), output.c_str(), Tr(PictureKinds)));
  if (files.size() > MostMeansBars)
    return UsageError(Printf(TrN("--plot --means draws at most %zu bar in one picture",
                                 "--plot --means draws at most %zu bars in one picture", MostMeansBars),
                             MostMeansBars));
  Family family;
  if (const int code = ReadFamily(files, range, comparing, family)) return code;
  const Chart chart = ChartOf(family, look, comparing);
  std::vector<drawing::MeansBar> bars;
  for (const Bar& b : chart.bars) bars.push_back({b.name, b.stars, b.mean, b.low, b.high, b.values});
  const drawing::MeansChart model{bars,     chart.look.style == ChartStyle::Bars, chart.look.points, chart.lo,
                                  chart.hi, chart.axis,                          chart.note};
  const auto draw = [&](const drawing::Renderer& r, const drawing::PictureFormat& format, drawing::Sink sink) {
    return r.meansChart(model, format, sink);
  };
  std::string reason;
  if (!WritePicture(output, *kind, size, draw, reason)) return Complain(output, reason);
  return 0;
}

}  // namespace cli
