#include "scene_moments.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Scripts/DiveJudging.h"
#include "Scripts/GameManager.h"
#include "Scripts/GlobalValues.h"
#include "Scripts/ScrollRect/ScrollRectSnapController.h"
#include "shared/StoreKeys.h"
#include "game/game.h"
#include "platform/app/screen.h"
#include "platform/automation/script_parser.h"
#include "platform/automation/script_runner.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace fs = std::filesystem;

namespace bench {

Game::Game(const std::function<void(pal::Engine&)>& attach)
    : dir_(fs::temp_directory_path() / ("palomerra-scene-bench-" + std::to_string(::getpid()))) {
    pal::log::setPrintLevel(pal::LogLevel::Warning);
    // Each benchmark is a new run of the game, as a new process would be.
    pal::Screen::reset();
    GlobalValues::ResetForNewRun();
    fs::remove_all(dir_);
    runtime_ = std::make_unique<pal::Runtime>(pal::RuntimeOptions{1, dir_, {}, false});
    game::registerGame(engine());
    if (attach) attach(engine());
    engine().loadSceneNow(game::kFirstScene);
    frames(10);
    pal::Prefs::SetInt(keys::Tutorial, 1);  // a returning player: no tutorial over the level
}

Game::~Game() {
    runtime_.reset();
    fs::remove_all(dir_);
}

void Game::frames(int n) { engine().runFrames(n, kFrame); }

void Game::start(const char* scene) {
    engine().loadSceneNow(scene);
    frames(1);
}

void Game::play(const char* script) {
    const auto parsed = pal::automation::parseScript(script);
    const auto result = pal::automation::ScriptRunner(engine(), {}).run(parsed.commands);
    if (!parsed.ok() || !result.ok) {
        std::fprintf(stderr, "bench: the set-up script failed: %s\n", result.message.c_str());
        std::abort();
    }
}

Moment mainMenuIntro(Game& game) {
    // The intro: the title slides in, the play button grows, the lower bar pops in.
    constexpr long kIntroFrames = 150;
    auto frame = std::make_shared<long>(0);
    return {[frame] { return ++*frame > kIntroFrames; },
            [&game, frame] {
                game.start(game::kFirstScene);
                *frame = 0;
            }};
}

Moment galleryCarouselGlide(Game& game) {
    game.start("Gallery");
    game.frames(120);  // settled on the first diver
    auto* carousel = game.engine().find("Canvas/PlayerSelection/Window/Content")->getComponent<ScrollRectSnapController>();
    auto step = std::make_shared<int>(1);
    return {[carousel] { return !carousel->lerping; },
            [&game, carousel, step] {
                // Back and forth between the first two divers.
                if (*step > 0)
                    carousel->ForwardButtonPressed();
                else
                    carousel->BackwardButtonPressed();
                *step = -*step;
                game.frames(1);
            }};
}

namespace {

bool shown(Game& game, const char* path) {
    pal::Object* object = game.engine().find(path);
    return object && object->activeInHierarchy();
}

// The first level, from its start (no flips, any control).
void startFirstLevel(Game& game) {
    pal::Prefs::SetInt(keys::Level, 0);
    GameManager::ResetAttemptKeys();
    game.start(kLevel);
}

// As a player plays it: PLAY, then a jump straight ahead (finger down on
// open sky, lifted).
void takeOff(Game& game) {
    game.play("wait 2\n"
              "tap Canvas/TargetPanel/Frame/PlayButton\n"
              "wait 0.5\n"
              "touch down 540 1000\n"
              "touch up\n");
}

}  // namespace

Moment arenaRollingFlight(Game& game) {
    auto flying = [&game] {
        return shown(game, "Diver/Flyer") && !shown(game, "Canvas/CoinPanel") && !shown(game, "Canvas/SecondChancePanel");
    };
    auto held = std::make_shared<bool>(false);
    return {[flying] { return !flying(); },
            [&game, flying, held] {
                if (*held) game.play("release\n");  // the finger still on the roll control since the last flight
                startFirstLevel(game);
                takeOff(game);
                // The roll control held all the way down.
                game.play("press Canvas/Controls/RollButton\n");
                *held = true;
                for (int k = 0; k < 240 && !flying(); ++k) game.frames(1);
                if (!flying() || !GameManager::current()) {
                    std::fprintf(stderr, "bench: the diver never took off\n");
                    std::abort();
                }
            }};
}

Moment arenaCoinReward(Game& game) {
    constexpr long kRewardFrames = 240;  // the toast, the count-up and the flying coins
    auto frame = std::make_shared<long>(0);
    return {[frame] { return ++*frame > kRewardFrames; },
            [&game, frame] {
                // A straight jump enters feet first: the level is started
                // again until it asks for that (its dive type is drawn at
                // random), so that the entry clears it.
                startFirstLevel(game);
                for (int tries = 0; tries < 50 && pal::Prefs::GetString(keys::DiveType) != judging::kLegs; ++tries)
                    startFirstLevel(game);
                takeOff(game);
                // Run-up, flight and entry: the reward starts at the judging.
                for (int k = 0; k < 1200 && !shown(game, "Canvas/CoinPanel"); ++k) game.frames(1);
                if (!shown(game, "Canvas/CoinPanel")) {
                    std::fprintf(stderr, "bench: the straight jump did not clear the level\n");
                    std::abort();
                }
                *frame = 0;
            }};
}

void timeFrames(benchmark::State& state, Moment moment, const std::function<void()>& frame) {
    moment.reset();
    long moments = 1;
    for (auto _ : state) {
        if (moment.over()) {
            state.PauseTiming();
            moment.reset();
            ++moments;
            state.ResumeTiming();
        }
        frame();
    }
    state.counters["frames_per_moment"] = double(state.iterations()) / double(moments);
}

}  // namespace bench
