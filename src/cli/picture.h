// What the pictures of the command line share: their kinds, and the writing
// of a picture that the renderer draws (drawing.h).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/figure_size.h"
#include "common/translation.h"
#include "drawing/drawing.h"

namespace cli {

using PictureKind = drawing::PictureKind;

// The kind the output's extension names (any letter case), or nothing.
std::optional<PictureKind> PictureKindOf(const std::string& output);
inline constexpr const char* PictureKinds = N_(".png, .svg or .pdf");

// How a picture is drawn: one of the renderer's functions on its model.
using DrawWith =
    std::function<drawing::Drawn(const drawing::Renderer&, const drawing::PictureFormat&, drawing::Sink)>;

// Has the renderer draw the picture at the figure's size and writes it
// whole to output, the way every file is written: the picture that was
// there stays until the new one is whole. False, with the reason, when the
// renderer cannot be loaded or the picture cannot be drawn or written.
bool WritePicture(const std::string& output, PictureKind kind, const FigureSize& size, const DrawWith& draw,
                  std::string& reason);

}  // namespace cli
