#pragma once
// Plays a parsed automation script against a running engine, as a player
// would: input goes through the input injector at the centre of UI elements
// or at reference-canvas points, time passes in whole frames of a fixed
// length, and expectations read what the game shows. The first command that
// fails stops the run with a message that names its line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/script.h"

namespace pal {
class Engine;
}

namespace pal::automation {

// Runs one frame of the program (the headless step, or the window's step that
// also polls and presents); false when the program must stop, as when its
// window was closed.
using FrameStep = std::function<bool()>;

struct RunnerOptions {
    int fps = 60;
    std::string scriptName = "script";  // for messages: "<scriptName>:<line>: ..."
    std::optional<long> maxFrames = std::nullopt;  // a script still going after this many frames fails
};

struct RunResult {
    bool ok = true;
    std::string message;  // what failed, naming the line; empty when ok
    long frames = 0;      // frames the run took
};

class ScriptRunner {
public:
    // Without a step, each frame is engine.frame(1 / fps).
    ScriptRunner(Engine& engine, RunnerOptions options, FrameStep step = {});

    RunResult run(const std::vector<Command>& commands);

private:
    // Runs one command; what went wrong, or an empty string.
    std::string execute(const Command& c);
    bool frame();
    // Runs frames until the game has taken every queued input event (one frame at least).
    void untilInputSeen();
    std::string runFrames(long count);
    std::string pointAt(const Target& target, glm::vec2& screen);
    // Presses `target`, and lets go when `release`.
    std::string touch(const Target& target, bool release);
    // Taps the control the game lent under `name`.
    std::string tapLentControl(const std::string& name);
    std::string expectFlag(const Command& c);
    using Check = std::string (ScriptRunner::*)(const Command&);
    // Frames until `check` passes, bounded in real time.
    std::string waitFor(const Command& c, Check check);
    std::string expectText(const Command& c);
    std::string expectShown(const Command& c);
    std::string expectPref(const Command& c);
    std::string expectFocus(const Command& c);
    std::string setPref(const Command& c);
    std::string screenshot(const Command& c);

    Engine& engine_;
    RunnerOptions options_;
    FrameStep step_;
    long frames_ = 0;
    bool stopped_ = false;
    bool outOfTime_ = false;  // stopped at options_.maxFrames
};

}  // namespace pal::automation
