#pragma once
// The portrait drawing area inside a window (or a page) of any shape: the largest
// rectangle of the reference canvas's proportions (1080 x 1920), centred, with
// black bars beside or above and below it. pal::Screen is this area, so the UI
// lays out on it and a click lands where it is drawn.
#include <glm/glm.hpp>

namespace pal {

struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;  // in the window's pixels, y down

    // Fits the area into a window of `windowWidth` x `windowHeight` pixels.
    static Letterbox fit(int windowWidth, int windowHeight);
    // A window pixel (y down) to pal::Screen pixels (origin bottom left, y up).
    glm::vec2 toScreen(glm::vec2 window) const;
};

}  // namespace pal
