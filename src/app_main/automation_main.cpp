/*
 * Takes a script from file to exit status and writes the closing dump. readScript needs no engine
 * and yields the parsed commands; playScript hands them to a ScriptRunner together with the step
 * that advances the game. playScriptInWindow only supplies such a step, built around the window,
 * and leaves the rest to playScript. The dump follows the run, so it shows the engine as the last
 * frame left it.
 */
#include "automation_main.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "options.h"
#include "platform/app/files.h"
#include "platform/automation/scene_dump.h"
#include "platform/automation/script_parser.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/printable.h"
#include "platform/store/key_value_store.h"

#ifdef PALOMERRA_HAVE_SDL
#include "platform/backend/sdl/desktop.h"
#endif

std::optional<pal::automation::ParsedScript> readScript(const Options& options) {
    std::string text, why;
    if (!pal::files::readAll(options.script, text, &why, pal::files::kSmallFileLimit)) {
        std::fprintf(stderr, "palomerra: cannot read the script %s: %s\n", options.script.c_str(), why.c_str());
        return std::nullopt;
    }
    auto parsed = pal::automation::parseScript(text);
    for (const auto& e : parsed.errors)
        std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), e.line,
                     pal::printable(e.message).c_str());
    if (!parsed.ok()) return std::nullopt;
    return parsed;
}

int playScript(pal::Engine& engine, const Options& options, const pal::automation::ParsedScript& script,
               pal::automation::FrameStep step) {
    // --seconds bounds a script as it bounds a plain run; --frames likewise.
    std::optional<long> maxFrames = options.frames;
    // The smaller limit wins: --seconds 2 at 60 fps is 120 frames, so with --frames 100 the run
    // stops at 100. With neither given, the runner gets no limit.
    if (options.seconds) {
        const long bySeconds = std::lround(*options.seconds * options.fps);
        maxFrames = maxFrames ? std::min(*maxFrames, bySeconds) : bySeconds;
    }
    pal::automation::ScriptRunner runner(engine, {options.fps, options.script, maxFrames}, std::move(step));
    const auto result = runner.run(script.commands);
    // A dump after a failure shows what the game looked like when it failed.
    const bool dumped = writeDumpIfAsked(engine, options);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", pal::printable(result.message).c_str());
        return 1;
    }
    pal::log::info(options.script + ": passed, " + std::to_string(result.frames) + " frames");
    return dumped ? 0 : 1;
}

#ifdef PALOMERRA_HAVE_SDL
int playScriptInWindow(pal::sdl::Desktop& desktop, pal::Engine& engine, const Options& options,
                       const pal::automation::ParsedScript& script) {
    const float dt = 1.0f / float(options.fps);
    // Events are pumped first so the frame sees fresh input, and a closed window ends the run
    // before another frame. The references stay valid because playScript returns only after the
    // run.
    return playScript(engine, options, script, [&desktop, &engine, dt] {
        if (!desktop.pumpEvents()) return false;
        engine.frame(dt);
        desktop.present();
        return true;
    });
}
#endif

bool writeDumpIfAsked(pal::Engine& engine, const Options& options) {
    // Not asking for a dump counts as success, so callers can turn the result straight into an
    // exit status.
    if (options.dump.empty()) return true;
    return pal::automation::writeDump(options.dump, engine, pal::KeyValueStore::current());
}
