#include "cli/plot.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/data_source.h"
#include "cli/messages.h"
#include "cli/picture.h"
#include "cli/progress.h"
#include "common/blanks.h"
#include "common/cp866.h"
#include "common/translation.h"
#include "io/datafile.h"
#include "stats/statistics.h"

namespace cli {

namespace {

struct Series {
  std::string file, experiment, axis;  // UTF-8
  std::vector<double> values;
  double mean = 0, sigma = 0;  // as the results screen computes them
};

bool ReadSeries(const std::string& file, Range range, Series& s, std::string& reason) {
  auto contents = std::make_unique<io::DataFileContents>();
  std::span<const Real6> values;
  if (!ReadNamedDataFile(file, *contents, reason) || !RangeValues(*contents, range, values, reason)) return false;
  s.file = file;
  s.experiment = Cp866ToUtf8(TrimBlanks(contents->ExperimentName.view()));
  const std::string indicator = Cp866ToUtf8(TrimBlanks(contents->IndicatorName.view()));
  const std::string unit = Cp866ToUtf8(TrimBlanks(contents->Unit.view()));
  s.axis = unit.empty() ? indicator : indicator + ", " + unit;
  const stats::ExactValues exact = ExactRangeValues(*contents, values);
  s.values = stats::Doubles(exact);
  const stats::Statistics results = stats::ComputeStatistics(exact);
  s.mean = results.Precise.Mean;
  s.sigma = results.Precise.Sigma;
  return true;
}

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The legend's texts: each file by its base name (the path as given where
// two share one), with its experiment where the files' experiments differ.
std::vector<std::string> LegendTexts(const std::vector<Series>& all) {
  bool sameExperiment = true, sameBase = false;
  for (const Series& s : all) {
    sameExperiment = sameExperiment && s.experiment == all[0].experiment;
    for (const Series& t : all) sameBase = sameBase || (&s != &t && BaseName(s.file) == BaseName(t.file));
  }
  std::vector<std::string> texts;
  for (const Series& s : all) {
    std::string text = sameBase ? s.file : BaseName(s.file);
    if (!sameExperiment && !s.experiment.empty()) text += " — " + s.experiment;
    texts.push_back(text);
  }
  return texts;
}

// The experiment name when every file has it, else their names joined.
std::string Title(const std::vector<Series>& all) {
  std::vector<std::string> names;
  for (const Series& s : all)
    if (!s.experiment.empty() && std::find(names.begin(), names.end(), s.experiment) == names.end())
      names.push_back(s.experiment);
  std::string title;
  for (const std::string& n : names) title += (title.empty() ? "" : " / ") + n;
  return title;
}

}  // namespace

// A picture holds as many files as it has colours.
const std::size_t MostPlottedFiles = drawing::MostHistogramSeries;

int RunPlot(const std::vector<std::string>& files, Range range, const std::string& output, const FigureSize& size) {
  const auto kind = PictureKindOf(output);
  if (!kind) return UsageError(Printf(Tr("--output '%s': the picture is %s"), output.c_str(), Tr(PictureKinds)));
  if (files.size() > MostPlottedFiles)
    return UsageError(Printf(TrN("--plot tells at most %zu file apart in one picture",
                                 "--plot tells at most %zu files apart in one picture", MostPlottedFiles),
                             MostPlottedFiles));
  std::vector<Series> all;
  Progress progress(files.size());
  for (const std::string& file : files) {
    progress.Done(all.size());
    Series s;
    std::string reason;
    if (!ReadSeries(file, range, s, reason)) return Complain(file, reason);
    all.push_back(std::move(s));
  }
  const std::vector<std::string> legend = LegendTexts(all);
  std::vector<drawing::HistogramSeries> series;
  for (std::size_t i = 0; i < all.size(); ++i)
    series.push_back({all[i].values, all[i].mean, all[i].sigma, legend[i]});
  const std::string title = Title(all);
  // TRANSLATORS: the label of a histogram's axis of counts.
  const drawing::Histogram histogram{series, title, all[0].axis, Tr("Count")};
  const auto draw = [&](const drawing::Renderer& r, const drawing::PictureFormat& format, drawing::Sink sink) {
    return r.histogram(histogram, format, sink);
  };
  std::string reason;
  if (!WritePicture(output, *kind, size, draw, reason)) return Complain(output, reason);
  return 0;
}

}  // namespace cli
