// What the program hands the renderer, the module that draws (renderer.so,
// with cairo, fontconfig and FreeType, loaded when the first page or picture
// is drawn: loaded_renderer.h), and what it gives back. Plain data only: the
// program and the module share no object of a library, not even of the C++
// runtime, so that nothing here owns memory, throws or is freed across.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace drawing {

// Where the bytes of a PDF or a picture go as they are made; false when
// they cannot be taken.
struct Sink {
  bool (*take)(void* context, const char* bytes, std::size_t size);
  void* context;
};

// --- Printed pages: text in code page 866, set in DejaVu Sans Mono.

struct PageSetup {
  double width, height;  // the paper, in points
  double wide, narrow;   // the advance of a character at the normal and the condensed pitch
  double fontHeight;     // points
};

// Characters side by side on one baseline, each an advance of its pitch
// after the one before; a blank prints nothing.
struct TextRun {
  double x, y;  // the first character's left edge and the baseline, from the page's top left
  bool condensed;
  std::string_view cp866;
};

struct Pages;  // a PDF being made

// --- Pictures: PNG, SVG or PDF, at the figure's width in points (and a
// PNG at its dots per inch, which it carries); texts in UTF-8, set in
// DejaVu Sans.

enum class PictureKind : std::uint8_t { Png, Svg, Pdf };

struct PictureFormat {
  PictureKind kind;
  double width;  // points
  int dpi;
};

// A histogram of one or more series (one colour each, in their order), with
// the normal curve of each series' M and б scaled to the counts.
struct HistogramSeries {
  std::span<const double> values;
  double mean, sigma;  // no curve for a sigma of 0
  std::string_view legend;
};
inline constexpr std::size_t MostHistogramSeries = 8;  // the colours told apart
struct Histogram {
  std::span<const HistogramSeries> series;
  std::string_view title, axis, countLabel;  // no title line when the title is empty
};

// The means of groups as bars or short lines, with their whiskers, the
// values as dots if asked, the stars of each group's comparison above it, a
// name under each and a note under it all.
struct MeansBar {
  std::string_view name, stars;
  double mean, low, high;          // the whiskers from low to high
  std::span<const double> values;  // the dots; none when they are not drawn
};
struct MeansChart {
  std::span<const MeansBar> bars;  // the control first
  bool asBars;                     // else the mean as a short line
  bool dots;
  double lo, hi;  // the stretch of the value axis the chart must show
  std::string_view axis, note;
};

enum class Drawn : std::uint8_t {
  Done,
  NotDrawn,  // cairo failed (out of memory, a picture too large)
  NotTaken,  // the sink took no more
};

// The renderer's functions. beginPages starts a PDF of pages (null when it
// cannot); page draws one page's runs and ends the page; endPages ends the
// PDF, frees it, and says whether all of it was taken.
struct Renderer {
  std::uint32_t version;
  Pages* (*beginPages)(const PageSetup& setup, Sink sink);
  void (*page)(Pages* pages, std::span<const TextRun> runs);
  bool (*endPages)(Pages* pages);
  Drawn (*histogram)(const Histogram& histogram, const PictureFormat& format, Sink sink);
  Drawn (*meansChart)(const MeansChart& chart, const PictureFormat& format, Sink sink);
};

// Raised with every change to anything above: a module of another version is refused.
inline constexpr std::uint32_t RendererVersion = 1;

// The module's one exported function, which gives its table.
inline constexpr const char* RendererEntry = "vimo_renderer";
using RendererEntryFunction = const Renderer* (*)();

}  // namespace drawing
