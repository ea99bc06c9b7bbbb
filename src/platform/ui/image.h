#pragma once
// A sprite stretched over the element's rectangle, tinted by `color`. The
// fill shows part of it: Horizontal fills from the left (fillOrigin 0) or the
// right (1); Radial360 sweeps around the centre starting at the bottom (0),
// right (1), top (2) or left (3), clockwise unless told otherwise.
#include <algorithm>

#include "platform/draw/sprite.h"
#include "platform/ui/graphic.h"

namespace pal {

enum class FillMethod { Horizontal, Radial360 };

class Image : public Graphic {
public:
    SpriteRef sprite;  // null draws a plain rectangle of `color`
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;

    // The fill as drawn: fillAmount within [0, 1].
    float shownFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }
};

}  // namespace pal
