/*
 * Measures a text run's rectangle and builds the textured quad that shows its set block, leaving
 * the placing to textBlockCorners().
 */
#include "platform/render/text_block.h"

namespace pal {

glm::vec2 textBoxSize(const TextRun& run) {
    const glm::vec2 bl = run.corners[0], tl = run.corners[1], br = run.corners[3];
    return {glm::length(br - bl), glm::length(tl - bl)};
}

Mesh textBlockQuad(const TextRun& run, glm::vec2 size) {
    const auto block = textBlockCorners(run, size);  // bottom-left, top-left, top-right, bottom-right
    Mesh quad;
    // Texture rows run downwards, so v is 0 along the block's top edge.
    quad.add({block[1], run.color, {0, 0}});
    quad.add({block[2], run.color, {1, 0}});
    quad.add({block[3], run.color, {1, 1}});
    quad.add({block[0], run.color, {0, 1}});
    quad.triangle(0, 1, 2);
    quad.triangle(0, 2, 3);
    return quad;
}

}  // namespace pal
