#pragma once
// The drawing area inside a window (or a page) of any shape: the whole window
// while its shape lies between 9:21 (tall) and 21:9 (wide); past those, the
// largest rectangle of the nearest of the two shapes, centred, with black bars
// beside or above and below it. pal::Screen is this area, so the world and the
// UI lay out on it and a click lands where it is drawn.
#include <glm/glm.hpp>

#include "platform/app/screen.h"

namespace pal {

// How far a window's notches and rounded corners reach in from each edge, in
// the window's pixels.
struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const Insets&) const = default;
};

struct Letterbox {
    // The shapes (width / height) the area may take: any between these.
    static constexpr float kTallest = 9.0f / 21.0f;
    static constexpr float kWidest = 21.0f / 9.0f;

    int x = 0, y = 0, width = 0, height = 0;  // in the window's pixels, y down

    // Fits the area into a window of `windowWidth` x `windowHeight` pixels.
    static Letterbox fit(int windowWidth, int windowHeight);
    // A window pixel (y down) to pal::Screen pixels (origin bottom left, y up).
    glm::vec2 toScreen(glm::vec2 window) const;
    // The part of the area that `insets` from the edges of a window of
    // `windowWidth` x `windowHeight` pixels leave free, in pal::Screen pixels:
    // an inset counts only where it reaches into the area. Nothing is left
    // when the insets cover it all.
    ScreenRect freeOf(Insets insets, int windowWidth, int windowHeight) const;
};

}  // namespace pal
