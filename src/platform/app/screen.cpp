#include "platform/app/screen.h"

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
ScreenRect Screen::safeArea() { return g_safe ? *g_safe : ScreenRect{0, 0, float(g_width), float(g_height)}; }
void Screen::setSafeArea(ScreenRect area) { g_safe = area; }
void Screen::clearSafeArea() { g_safe.reset(); }
void Screen::reset() {
    g_width = 1080;
    g_height = 1920;
    g_safe.reset();
}

}  // namespace pal
