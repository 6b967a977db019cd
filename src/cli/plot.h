// A picture of data files: each file's values as a histogram (class
// intervals by Sturges' rule on the largest series, the same for all) with
// the normal curve of its M and б scaled to the counts; PNG, SVG or PDF by
// the output's extension, drawn with cairo.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/picture.h"

namespace cli {

// The files one histogram tells apart: a colour each.
extern const std::size_t MostPlottedFiles;

// Exit code 0; 2 for an output of another kind or more files than
// MostPlottedFiles; 1 with a message naming the file and the reason.
int RunPlot(const std::vector<std::string>& files, Range range, const std::string& output);

// Draws a picture of width x height points in memory and writes it whole to
// output (a PNG with pngScale pixels a point), the way every file is
// written: the picture that was there stays until the new one is whole.
// False, with the reason, when it cannot be drawn or written.
bool WritePicture(const std::string& output, PictureKind kind, double width, double height, double pngScale,
                  const std::function<void(cairo_t*)>& draw, std::string& reason);

}  // namespace cli
