#pragma once
// A run of the whole game in this process, started as the program starts it:
// the runtime on a data folder, every scene registered, the first scene loaded.
// The robustness tests start, kill and restart it at will, which the scene
// test harness (one game per test) does not allow.
#include <filesystem>
#include <memory>

#include "Scripts/GlobalValues.h"
#include "game/game.h"
#include "platform/app/runtime.h"
#include "platform/app/screen.h"

namespace robustness {

inline constexpr float kFrame = 1.0f / 60.0f;

inline std::unique_ptr<pal::Runtime> startGame(const std::filesystem::path& data, const char* scene = game::kFirstScene) {
    pal::Screen::reset();
    GlobalValues::ResetForNewRun();
    auto runtime = std::make_unique<pal::Runtime>(pal::RuntimeOptions{1, data, {}, false});
    game::registerGame(runtime->engine());
    runtime->engine().loadSceneNow(scene);
    return runtime;
}

}  // namespace robustness
