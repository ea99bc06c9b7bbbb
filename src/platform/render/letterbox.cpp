/*
 * Works out the drawing area in window pixels, then converts points and insets from the window's
 * y-down pixels to the area's own, which start at its bottom left.
 */
#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace pal {

Letterbox Letterbox::fit(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    const float shape = float(windowWidth) / float(windowHeight);
    int w = windowWidth, h = windowHeight;
    // A 3000 x 1000 window has shape 3, so w becomes 2333 and x 333; the odd pixel goes to the
    // right bar. The clamp keeps at least one pixel and never exceeds the window.
    if (shape > kWidest) w = std::clamp(int(std::lround(float(windowHeight) * kWidest)), 1, windowWidth);
    if (shape < kTallest) h = std::clamp(int(std::lround(float(windowWidth) / kTallest)), 1, windowHeight);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

glm::vec2 Letterbox::toScreen(glm::vec2 window) const {
    return {window.x - float(x), float(y + height) - window.y};
}

ScreenRect Letterbox::freeOf(Insets insets, int windowWidth, int windowHeight) const {
    // The free part of the window, y down, cut to the area.
    const float x0 = std::max(float(x), std::max(0.0f, insets.left));
    const float y0 = std::max(float(y), std::max(0.0f, insets.top));
    const float x1 = std::min(float(x + width), float(windowWidth) - std::max(0.0f, insets.right));
    const float y1 = std::min(float(y + height), float(windowHeight) - std::max(0.0f, insets.bottom));
    if (x1 <= x0 || y1 <= y0) return {};
    // The lower edge y1 becomes the rectangle's origin: with y 0, height 1000 and a bottom inset
    // of 40, y1 is 960 and the result starts at 40.
    return {x0 - float(x), float(y + height) - y1, x1 - x0, y1 - y0};
}

}  // namespace pal
