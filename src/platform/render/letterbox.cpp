/*
 * Fits the reference canvas into a window by the tighter of the two scales, and turns window
 * pixels into the fitted area's own.
 */
#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"

namespace pal {

Letterbox Letterbox::fit(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    const float scale = std::min(float(windowWidth) / Canvas::kReferenceWidth, float(windowHeight) / Canvas::kReferenceHeight);
    // A 1000 x 960 window gives scale 0.5, so 540 x 960 at x 230; the clamp keeps very thin
    // windows at 1 pixel or more.
    const int w = std::clamp(int(std::lround(Canvas::kReferenceWidth * scale)), 1, windowWidth);
    const int h = std::clamp(int(std::lround(Canvas::kReferenceHeight * scale)), 1, windowHeight);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

glm::vec2 Letterbox::toScreen(glm::vec2 window) const {
    return {window.x - float(x), float(y + height) - window.y};
}

}  // namespace pal
