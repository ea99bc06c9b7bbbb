#include "platform/render/text_block.h"

namespace pal {

glm::vec2 textBoxSize(const TextRun& run) {
    const glm::vec2 bl = run.corners[0], tl = run.corners[1], br = run.corners[3];
    return {glm::length(br - bl), glm::length(tl - bl)};
}

Mesh textBlockQuad(const TextRun& run, glm::vec2 size) {
    const glm::vec2 box = textBoxSize(run);
    const glm::vec2 bl = run.corners[0], tl = run.corners[1], br = run.corners[3];
    const glm::vec2 across = (br - bl) / box.x, up = (tl - bl) / box.y;
    const float w = size.x, h = size.y;
    const int column = int(run.alignment) % 3, row = int(run.alignment) / 3;
    const float x = column == 0 ? 0.0f : column == 1 ? (box.x - w) * 0.5f : box.x - w;
    const float down = row == 0 ? 0.0f : row == 1 ? (box.y - h) * 0.5f : box.y - h;
    const glm::vec2 topLeft = tl + across * x - up * down;
    Mesh quad;
    quad.add({topLeft, run.color, {0, 0}});
    quad.add({topLeft + across * w, run.color, {1, 0}});
    quad.add({topLeft + across * w - up * h, run.color, {1, 1}});
    quad.add({topLeft - up * h, run.color, {0, 1}});
    quad.triangle(0, 1, 2);
    quad.triangle(0, 2, 3);
    return quad;
}

}  // namespace pal
