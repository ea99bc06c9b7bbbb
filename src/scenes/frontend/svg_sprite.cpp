/*
 * Wraps SVG fragments into complete sprites and turns colours into SVG notation.
 */
#include "scenes/frontend/svg_sprite.h"

#include <algorithm>
#include <cstdio>

namespace frontend {

pal::SpriteRef addSvgSprite(const std::string& name, int w, int h, const std::string& body) {
    const std::string ws = std::to_string(w), hs = std::to_string(h);
    pal::Sprite s;
    s.name = name;
    // The viewBox equals the size, so one unit in the body is one pixel.
    s.svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + ws + "' height='" + hs + "' viewBox='0 0 " + ws + " " +
            hs + "'>" + body + "</svg>";
    s.width = w;
    s.height = h;
    return pal::SpriteLibrary::add(std::move(s));
}

std::string svgColor(const pal::Color& c, float shade) {
    // Adding 0.5 rounds to nearest: 0.5 gives 128, written as 80.
    auto channel = [shade](float v) { return int(std::clamp(v * shade, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return out;
}

}  // namespace frontend
