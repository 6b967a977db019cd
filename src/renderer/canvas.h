// What the pictures share: the font, the texts, the steps of an axis, and
// the drawing of a picture of one kind at its size into a sink.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "drawing/drawing.h"

namespace renderer {

// No text of a figure below this, in points at its width.
inline constexpr double SmallestText = 7;

// Writes text with its left edge (alignX 0), centre (0.5) or right edge (1)
// at x and its baseline at y; vertical: turned to read upwards. In an SVG
// the text stays text (an SVG text element in DejaVu Sans), which cairo's
// SVG surface would turn into the shapes of its glyphs.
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

// Measures with a scratch surface: what a layout needs before the picture's
// height is known.
void Measure(const std::function<void(cairo_t*)>& measure);

// Draws a picture of the format's width and of height points and hands its
// bytes to sink. A PNG is drawn at the format's dots per inch and carries
// them (its pHYs chunk), so that it lands at its width on a page.
drawing::Drawn DrawPicture(const drawing::PictureFormat& format, double height,
                           const std::function<void(cairo_t*)>& draw, drawing::Sink sink);

}  // namespace renderer
