// Drawn frames: the desktop back-end drawing the game's costliest moments
// (scene_moments.h) into a real window, vsync off and unpaced, at 540 x 960 and
// 1080 x 1920, and the menu's intro, the flight and the count-up in a landscape
// window of 1920 x 1080, where the world fills the width; the reference is a bare SDL2 clear and present of a window of
// the same size, in the same run. A frame is the game's frame, its drawing and
// the present. Needs a display: bench/run starts one under Xvfb.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/backend/sdl/desktop.h"
#include "scene_moments.h"

namespace {

struct Size {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
constexpr Size kPortrait[] = {{540, 960}, {1080, 1920}};
constexpr Size kLandscape{1920, 1080};

bool haveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no DISPLAY (bench/run starts Xvfb)");
    return false;
}

void Drawn(benchmark::State& state, bench::Moment (*moment)(bench::Game&), Size size) {
    if (!haveDisplay(state)) return;
    pal::sdl::Desktop desktop;
    bool opened = false;
    bench::Game game([&](pal::Engine& engine) {
        pal::sdl::DesktopConfig config;
        config.windowSize = {size.width, size.height};
        config.vsync = false;
        config.paced = false;
        config.sound = false;
        opened = desktop.open(config, engine);
    });
    if (!opened) {
        state.SkipWithError("cannot open a window");
        return;
    }
    bench::timeFrames(state, moment(game), [&] {
        desktop.pumpEvents();
        game.engine().frame(bench::kFrame);
        desktop.present();
    });
}

// The least a frame can cost: the same window, cleared and presented.
void BareClearPresent(benchmark::State& state, Size size) {
    if (!haveDisplay(state)) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("Palomerra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer) {
        for (auto _ : state) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
    } else {
        state.SkipWithError(SDL_GetError());
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

using MomentFn = bench::Moment (*)(bench::Game&);

// Timed by the clock (a repetition lasts at least a second of it); the CPU
// time is the whole process's, llvmpipe's threads included: the work a frame
// gives the machine, which moves less with other work's load than the time.
void timed(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->MeasureProcessCPUTime()->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

void registerBare(Size size) {
    timed(benchmark::RegisterBenchmark(("BareClearPresent/" + size.name()).c_str(), BareClearPresent, size));
}

void registerDrawn(const char* name, MomentFn moment, Size size) {
    timed(benchmark::RegisterBenchmark(("Drawn/" + std::string(name) + "/" + size.name()).c_str(), Drawn, moment, size));
}

}  // namespace

int main(int argc, char** argv) {
    const std::pair<const char*, MomentFn> moments[] = {
        {"MainMenuIntro", bench::mainMenuIntro},
        {"GalleryCarouselGlide", bench::galleryCarouselGlide},
        {"ArenaRollingFlight", bench::arenaRollingFlight},
        {"ArenaCoinReward", bench::arenaCoinReward},
    };
    for (const Size& size : kPortrait) {
        registerBare(size);
        for (const auto& [name, moment] : moments) registerDrawn(name, moment, size);
    }
    registerBare(kLandscape);
    for (const auto& [name, moment] : moments)
        if (moment != bench::galleryCarouselGlide) registerDrawn(name, moment, kLandscape);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
