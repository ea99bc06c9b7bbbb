// The game's own work per frame, headless, in the moments that cost the most:
// the main menu's intro, the gallery's carousel gliding, an arena during a
// rolling flight and during the coin reward; and the start of a level scene
// (the level table read and parsed). Set-up between measured frames (reloads,
// the taps that lead to a flight) is not timed. Each figure is compared with
// the 60 Hz frame budget by bench/run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Scripts/GameManager.h"
#include "Scripts/GlobalValues.h"
#include "Scripts/ScrollRect/ScrollRectSnapController.h"
#include "Scripts/StoreKeys.h"
#include "game/game.h"
#include "platform/app/runtime.h"
#include "platform/app/screen.h"
#include "platform/automation/script_parser.h"
#include "platform/automation/script_runner.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "replay/dive_recording.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLevel = "Gameplay1";

// One run of the game on a private data folder, started in the main menu as
// the program starts it (which installs the level table).
class Game {
public:
    Game() : dir_(fs::temp_directory_path() / ("palomerra-scene-bench-" + std::to_string(::getpid()))) {
        pal::log::setPrintLevel(pal::LogLevel::Warning);
        // Each benchmark is a new run of the game, as a new process would be.
        pal::Screen::reset();
        GlobalValues::ResetForNewRun();
        fs::remove_all(dir_);
        runtime_ = std::make_unique<pal::Runtime>(pal::RuntimeOptions{1, dir_, {}, false});
        game::registerGame(engine());
        engine().loadSceneNow(game::kFirstScene);
        frames(10);
        pal::Prefs::SetInt(keys::Tutorial, 1);  // a returning player: no tutorial over the level
    }
    ~Game() {
        runtime_.reset();
        fs::remove_all(dir_);
    }

    pal::Engine& engine() { return runtime_->engine(); }
    void frames(int n) { engine().runFrames(n, kFrame); }
    void start(const char* scene) {
        engine().loadSceneNow(scene);
        frames(1);
    }
    // Plays an automation script: the player's finger on the real input path.
    void play(const char* script) {
        const auto parsed = pal::automation::parseScript(script);
        const auto result = pal::automation::ScriptRunner(engine(), {}).run(parsed.commands);
        if (!parsed.ok() || !result.ok) {
            std::fprintf(stderr, "scene_bench: the set-up script failed: %s\n", result.message.c_str());
            std::abort();
        }
    }

private:
    fs::path dir_;
    std::unique_ptr<pal::Runtime> runtime_;
};

// Times single frames; `reset` (untimed) runs whenever `over` says the moment has passed.
// "frames_per_moment" shows how many frames each moment lasted.
template <class Over, class Reset>
void timeFrames(benchmark::State& state, Game& game, Over over, Reset reset) {
    reset();
    long moments = 1;
    for (auto _ : state) {
        if (over()) {
            state.PauseTiming();
            reset();
            ++moments;
            state.ResumeTiming();
        }
        game.engine().frame(kFrame);
    }
    state.counters["frames_per_moment"] = double(state.iterations()) / double(moments);
}

void MainMenuIntro(benchmark::State& state) {
    Game game;
    long frame = 0;
    // The intro: the title slides in, the play button grows, the lower bar pops in.
    constexpr long kIntroFrames = 150;
    timeFrames(
        state, game, [&] { return ++frame > kIntroFrames; },
        [&] {
            game.start(game::kFirstScene);
            frame = 0;
        });
}

void GalleryCarouselGlide(benchmark::State& state) {
    Game game;
    game.start("Gallery");
    game.frames(120);  // settled on the first diver
    auto* carousel = game.engine().find("Canvas/PlayerSelection/Window/Content")->getComponent<ScrollRectSnapController>();
    int step = 1;
    timeFrames(
        state, game, [&] { return !carousel->lerping; },
        [&] {
            // Back and forth between the first two divers.
            if (step > 0)
                carousel->ForwardButtonPressed();
            else
                carousel->BackwardButtonPressed();
            step = -step;
            game.frames(1);
        });
}

void ArenaRollingFlight(benchmark::State& state) {
    Game game;
    GameManager* level = nullptr;
    bool held = false;
    auto flying = [&] {
        return game.engine().find("Diver/Flyer")->activeInHierarchy() && !game.engine().find("Canvas/CoinPanel")->activeInHierarchy() &&
               !game.engine().find("Canvas/SecondChancePanel")->activeInHierarchy();
    };
    timeFrames(
        state, game, [&] { return !flying(); },
        [&] {
            if (held) game.play("release\n");  // the finger still on the roll control since the last flight
            pal::Prefs::SetInt(keys::Level, 0);
            GameManager::ResetAttemptKeys();
            game.start(kLevel);
            level = GameManager::current();
            // Play, a jump straight ahead and the roll control held all the way down.
            game.play("wait 2\n"
                      "tap Canvas/TargetPanel/Frame/PlayButton\n"
                      "wait 0.5\n"
                      "touch down 540 1000\n"
                      "touch up\n"
                      "press Canvas/Controls/RollButton\n");
            held = true;
            for (int k = 0; k < 240 && !flying(); ++k) game.frames(1);
            if (!flying() || !level) {
                std::fprintf(stderr, "scene_bench: the diver never took off\n");
                std::abort();
            }
        });
}

void ArenaCoinReward(benchmark::State& state) {
    Game game;
    long frame = 0;
    constexpr long kRewardFrames = 240;  // the toast, the count-up and the flying coins
    timeFrames(
        state, game, [&] { return ++frame > kRewardFrames; },
        [&] {
            pal::Prefs::SetInt(keys::Level, 0);  // no flips, any control
            GameManager::ResetAttemptKeys();
            game.start(kLevel);
            game.frames(60);
            // An entry of the drawn dive type clears the level.
            GameManager::current()->CheckResult(pal::Prefs::GetString(keys::DiveType));
            frame = 0;
        });
}

// What recording a dive adds to each frame of the flight: one pose of the
// flying diver, its parts and the camera.
void DiveRecordingFrame(benchmark::State& state) {
    Game game;
    game.start(kLevel);
    game.frames(2);
    pal::Object* flyer = game.engine().find("Diver/Flyer");
    pal::Object* camera = game.engine().mainCameraObject();
    replay::DiveRecording recording;
    recording.begin(*flyer);
    float t = 0;
    for (auto _ : state) {
        if (!recording.capture(t += 1.0f / 60, camera)) {
            recording.begin(*flyer);  // a new dive once the recording is full
            t = 0;
        }
    }
}

void LevelSceneStart(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.start(kLevel);
}
}  // namespace

BENCHMARK(MainMenuIntro)->Unit(benchmark::kMicrosecond);
BENCHMARK(GalleryCarouselGlide)->Unit(benchmark::kMicrosecond);
BENCHMARK(ArenaRollingFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(ArenaCoinReward)->Unit(benchmark::kMicrosecond);
BENCHMARK(DiveRecordingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelSceneStart)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
