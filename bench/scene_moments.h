#pragma once
// The moments of the game that the frame benchmarks time, shared by the
// headless one (scene_bench: the game's own work) and the drawn one
// (draw_bench: the same frames drawn into a window): the main menu's intro,
// the gallery's carousel gliding, an arena during a rolling flight and during
// the coin reward. Set-up between measured frames (reloads, the taps that lead
// to a flight) is not timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/app/runtime.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr const char* kLevel = "Gameplay1";

// One run of the game on a private data folder, started in the main menu as
// the program starts it (which installs the level table). `attach` runs
// before the first scene loads (a window for the drawn frames).
class Game {
public:
    explicit Game(const std::function<void(pal::Engine&)>& attach = {});
    ~Game();

    pal::Engine& engine() { return runtime_->engine(); }
    void frames(int n);
    void start(const char* scene);
    // Plays an automation script: the player's finger on the real input path.
    void play(const char* script);

private:
    std::filesystem::path dir_;
    std::unique_ptr<pal::Runtime> runtime_;
};

// A moment: `reset` (untimed) starts it again whenever `over` says it has passed.
struct Moment {
    std::function<bool()> over;
    std::function<void()> reset;
};
Moment mainMenuIntro(Game& game);
Moment galleryCarouselGlide(Game& game);
Moment arenaRollingFlight(Game& game);
Moment arenaCoinReward(Game& game);

// Times `frame` once per iteration through `moment`, again and again;
// "frames_per_moment" shows how many frames each moment lasted.
void timeFrames(benchmark::State& state, Moment moment, const std::function<void()>& frame);

}  // namespace bench
