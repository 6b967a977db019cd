// A histogram of data files' values (class intervals by Sturges' rule on
// the largest series, the same for all) with the normal curve of each
// series' M and б scaled to the counts; its height follows its width.
#pragma once

#include "drawing/drawing.h"

namespace renderer {

drawing::Drawn DrawHistogram(const drawing::Histogram& histogram, const drawing::PictureFormat& format,
                             drawing::Sink sink);

}  // namespace renderer
