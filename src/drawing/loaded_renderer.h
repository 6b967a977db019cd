// The renderer (drawing.h), opened when the first page or picture is drawn,
// from where it lies beside the program: in the program's own directory (a
// build tree, where the build puts it beside every program that draws), else
// where the install puts it (PREFIX/lib/ARCH/vimo/renderer.so from
// PREFIX/bin/vimo). Nothing of it, nor of cairo, is loaded before.
#pragma once

#include <string>

#include "drawing/drawing.h"

namespace drawing {

// The renderer; null, with why, when it cannot be had (missing, broken, of
// another version). Once had it is kept; until then every call looks again,
// so that a renderer put back is found by the next printout.
const Renderer* LoadedRenderer(std::string& failure);

// Where the renderer is looked for, for a program in directory dir.
std::string RendererPath(const std::string& dir);

}  // namespace drawing
