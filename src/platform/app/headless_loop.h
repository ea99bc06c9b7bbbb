#pragma once
// The headless main loop: frames of a fixed length, until the game quits or a
// limit is reached. Tests and the automation driver step the same Engine::frame.
#include <optional>

namespace pal {

class Engine;

struct HeadlessLimits {
    int fps = 60;
    std::optional<long> frames;
    std::optional<double> seconds;
};

// Returns the number of frames run.
long runHeadless(Engine& engine, const HeadlessLimits& limits);

}  // namespace pal
