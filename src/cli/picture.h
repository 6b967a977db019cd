// What the pictures of the command line share: their kinds, the font, the
// texts and the steps of an axis.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>

namespace cli {

enum class PictureKind { Png, Svg, Pdf };

// The kind the output's extension names (any letter case), or nothing.
std::optional<PictureKind> PictureKindOf(const std::string& output);
inline constexpr const char* PictureKinds = ".png, .svg or .pdf";

// Writes text with its left edge (alignX 0), centre (0.5) or right edge (1)
// at x and its baseline at y; vertical: turned to read upwards.
void Text(cairo_t* cr, const std::string& text, double x, double y, double size, double alignX,
          bool vertical = false, bool bold = false);
double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold = false);

// The text shortened with "…" at its end to at most width.
std::string Fitted(cairo_t* cr, const std::string& text, double size, double width);

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks over span.
double NiceStep(double span, int count);
// A tick's label: fixed-point with the step's decimals, exponent notation
// for very large or small magnitudes.
std::string TickText(double v, double step);

}  // namespace cli
