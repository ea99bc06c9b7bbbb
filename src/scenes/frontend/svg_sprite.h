#pragma once
// Registers a picture drawn as SVG by our own code under a sprite name.
#include <string>

#include "platform/draw/color.h"
#include "platform/draw/sprite.h"

namespace frontend {

// `body` is the SVG markup inside a w x h canvas.
pal::SpriteRef addSvgSprite(const std::string& name, int w, int h, const std::string& body);
// "#rrggbb" of a colour, each channel times `shade` (capped at full).
std::string svgColor(const pal::Color& c, float shade = 1);

}  // namespace frontend
