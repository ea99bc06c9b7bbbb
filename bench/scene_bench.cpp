// The game's own work per frame, headless, in the moments that cost the most
// (scene_moments.h); what recording a dive adds to a frame; and the start of a
// level scene (the level table read and parsed). Each figure is compared with
// the 60 Hz frame budget by bench/run.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "replay/dive_recording.h"
#include "scene_moments.h"

namespace {

template <bench::Moment (*moment)(bench::Game&)>
void Headless(benchmark::State& state) {
    bench::Game game;
    bench::timeFrames(state, moment(game), [&game] { game.engine().frame(bench::kFrame); });
}

// What recording a dive adds to each frame of the run-up and the flight: one
// pose of the diver (the runner and the flyer), their parts and the camera.
void DiveRecordingFrame(benchmark::State& state) {
    bench::Game game;
    game.start(bench::kLevel);
    game.frames(2);
    pal::Object* diver = game.engine().find("Diver");
    pal::Object* camera = game.engine().mainCameraObject();
    replay::DiveRecording recording;
    recording.begin(*diver);
    float t = 0;
    for (auto _ : state) {
        if (!recording.capture(t += 1.0f / 60, camera)) {
            recording.begin(*diver);  // a new dive once the recording is full
            t = 0;
        }
    }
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
BENCHMARK(DiveRecordingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelSceneStart)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
