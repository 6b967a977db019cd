// The figure of a paper comparing groups with a control: for each group its
// M as a bar (or a short line) with its whiskers, every value as a dot if
// asked, the group's name under it, the axis's label, the stars above each
// group and a note under it all. Made to be printed at the figure's width
// (one journal column, 8 cm, by default), its smallest text 7 pt there, and
// to be read in grey: the groups are told apart by their names.
#pragma once

#include "drawing/drawing.h"

namespace renderer {

drawing::Drawn DrawMeansChart(const drawing::MeansChart& chart, const drawing::PictureFormat& format,
                              drawing::Sink sink);

}  // namespace renderer
