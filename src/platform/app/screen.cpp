/*
 * Keeps the screen size and the requested safe area in variables shared by the whole program,
 * without locking. The area is stored as set and cut to the current size only when read, so a
 * window made smaller and then larger again gets its full area back.
 */
#include "platform/app/screen.h"

#include <algorithm>
#include <optional>

namespace pal {
namespace {
int g_width = 1080;
int g_height = 1920;
std::optional<ScreenRect> g_safe;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::setSize(int w, int h) {
    g_width = w < 0 ? 0 : w;
    g_height = h < 0 ? 0 : h;
}
ScreenRect Screen::safeArea() {
    const ScreenRect whole{0, 0, float(g_width), float(g_height)};
    if (!g_safe || g_width <= 0 || g_height <= 0) return g_safe.value_or(whole);
    // Whatever part of a set area lies off a resized screen is left out.
    const float x0 = std::clamp(g_safe->x, 0.0f, whole.width), y0 = std::clamp(g_safe->y, 0.0f, whole.height);
    // With x0 as the lower bound the width cannot turn negative. On a 1080 wide screen, an area at
    // 100 that is 1000 wide ends at 1080 and comes out 980 wide.
    const float x1 = std::clamp(g_safe->x + g_safe->width, x0, whole.width);
    const float y1 = std::clamp(g_safe->y + g_safe->height, y0, whole.height);
    return {x0, y0, x1 - x0, y1 - y0};
}
std::optional<ScreenRect> Screen::requestedSafeArea() { return g_safe; }
bool Screen::insideScreen(ScreenRect area) {
    return area.x >= 0 && area.y >= 0 && area.width > 0 && area.height > 0 &&
           area.x + area.width <= float(g_width) && area.y + area.height <= float(g_height);
}
void Screen::setSafeArea(ScreenRect area) { g_safe = area; }
void Screen::clearSafeArea() { g_safe.reset(); }
void Screen::reset() {
    g_width = 1080;
    g_height = 1920;
    g_safe.reset();
}

float Screen::referenceScale(int width, int height, float safeHeight) {
    if (width <= 0 || height <= 0 || safeHeight <= 0) return 0.0f;
    // A 1080 x 1920 screen without insets gives min(1, 1.136) = 1; a 1920 x 1080 one gives
    // min(1.778, 0.639) = 0.639, so there the height decides.
    return std::min(float(width) / kReferenceWidth, std::min(safeHeight, float(height)) / kCompactHeight);
}

}  // namespace pal
