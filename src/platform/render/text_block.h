#pragma once
// Where a set text goes: every back-end sets a run's words into a block of its
// own size, then shows that block inside the run's rectangle, placed by the
// run's anchor (a column and a row of the rectangle), upright with the UI.
#include <glm/glm.hpp>

#include "platform/draw/mesh.h"
#include "platform/render/ui_pieces.h"

namespace pal {

// The run's rectangle in screen pixels; zero when it has no area.
glm::vec2 textBoxSize(const TextRun& run);
// The quad, tinted with the run's colour, showing a block of `size` screen
// pixels with texture coordinates over the whole block.
Mesh textBlockQuad(const TextRun& run, glm::vec2 size);

}  // namespace pal
