// The game's own work per frame, headless, in the moments that cost the most
// (scene_moments.h); and the start of a level scene (the level table read and
// parsed). Each figure is compared with the 60 Hz frame budget by bench/run.
#include <benchmark/benchmark.h>

#include "scene_moments.h"

namespace {

template <bench::Moment (*moment)(bench::Game&)>
void Headless(benchmark::State& state) {
    bench::Game game;
    bench::timeFrames(state, moment(game), [&game] { game.engine().frame(bench::kFrame); });
}

void LevelSceneStart(benchmark::State& state) {
    bench::Game game;
    for (auto _ : state) game.start(bench::kLevel);
}

}  // namespace

BENCHMARK(Headless<bench::mainMenuIntro>)->Name("MainMenuIntro")->Unit(benchmark::kMicrosecond);
BENCHMARK(Headless<bench::galleryCarouselGlide>)->Name("GalleryCarouselGlide")->Unit(benchmark::kMicrosecond);
BENCHMARK(Headless<bench::arenaRollingFlight>)->Name("ArenaRollingFlight")->Unit(benchmark::kMicrosecond);
BENCHMARK(Headless<bench::arenaCoinReward>)->Name("ArenaCoinReward")->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelSceneStart)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
