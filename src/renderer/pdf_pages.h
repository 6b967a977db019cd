// Printed pages as a PDF: the runs of code page 866 text each page holds,
// set in DejaVu Sans Mono at the page's pitches, as real text.
#pragma once

#include <span>

#include "drawing/drawing.h"

namespace renderer {

drawing::Pages* BeginPages(const drawing::PageSetup& setup, drawing::Sink sink);
void Page(drawing::Pages* pages, std::span<const drawing::TextRun> runs);
// A page that could not be drawn: the PDF is not written.
void PageFailed(drawing::Pages* pages);
// The PDF's end, freed; false when a page failed or a byte was not taken.
bool EndPages(drawing::Pages* pages) noexcept;

}  // namespace renderer
