/*
 * Plays parsed commands against a running engine, one after the other, and stops at the first that
 * fails. execute carries out one command and returns an empty string for success or a sentence
 * saying what went wrong, which run prefixes with the script's name and line. Game time moves
 * through frame(), which also counts frames and notices a quit or the frame limit. Input commands
 * queue an event and then step frames until the game has taken it, so the next command meets its
 * effect. The expectations read the scene, the store and the lent flags without stepping.
 */
#include "platform/automation/script_runner.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <variant>

#include "platform/app/application.h"
#include "platform/app/files.h"
#include "platform/core/number_text.h"
#include "platform/app/screen_capture.h"
#include "platform/automation/game_hooks.h"
#include "platform/automation/reference_canvas.h"
#include "platform/automation/scene_dump.h"
#include "platform/automation/target.h"
#include "platform/core/engine.h"
#include "platform/input/input_injector.h"
#include "platform/render/render_backend.h"
#include "platform/services/services.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/ui_system.h"

namespace pal::automation {
namespace {
namespace fs = std::filesystem;
using StoredValue = std::variant<int, float, std::string>;

// A game that never takes a queued input event is broken; give up on it
// instead of spinning forever.
constexpr int kMaxInputFrames = 100;
// Bounds both forms of `wait for`, in real time and not in frames.
constexpr std::chrono::seconds kMaxTextWait{120};

// Shows a newline as \n and a quote as \", so a failure message stays on one line and a text's
// ends are visible.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
    return out + "\"";
}

std::string floatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// Names the type along with the value, because the int 1 and the string "1" would otherwise look
// alike in a mismatch.
std::string describe(const StoredValue& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i) + " (int)";
    if (auto* f = std::get_if<float>(&v)) return floatText(*f) + " (float)";
    return quoted(std::get<std::string>(v)) + " (string)";
}

// Searches by visiting the store's entries, which hands over the value in its stored type without
// knowing that type beforehand. Gives nothing when the key is absent.
std::optional<StoredValue> stored(const KeyValueStore& store, const std::string& key) {
    std::optional<StoredValue> found;
    store.forEach([&](std::string_view k, const StoredValue& v) {
        if (k == key) found = v;
    });
    return found;
}

// Whether the text of an expectation names the stored value, read as the
// stored type: ints exactly, floats to six significant digits, strings as written.
bool matches(const StoredValue& v, const std::string& expected) {
    if (auto* s = std::get_if<std::string>(&v)) return *s == expected;
    const char* first = expected.data();
    const char* last = first + expected.size();
    if (auto* i = std::get_if<int>(&v)) {
        int e = 0;
        // The whole text must be read as the number: for a stored 12, "12" matches, while "12.0"
        // and "12x" stop early and fail.
        auto [p, ec] = std::from_chars(first, last, e);
        return ec == std::errc() && p == last && e == *i;
    }
    double e = 0;
    const double f = std::get<float>(v);
    // The margin is relative above 1 and a flat 1e-6 below. It is needed because 0.1 is not the
    // same number as a float and as a double: they differ by about 1.5e-9, well inside it.
    return parseNumber(expected, e) && std::abs(e - f) <= 1e-6 * std::max({1.0, std::abs(e), std::abs(f)});
}

std::string mismatch(const std::string& expected, const std::string& actual) {
    return "expected " + expected + ", actual " + actual;
}

// Gives nothing for a file that does not exist or cannot be read, which screenshot takes as "not
// there".
std::optional<fs::file_time_type> modified(const fs::path& p) {
    std::error_code ec;
    auto t = fs::last_write_time(p, ec);
    if (ec) return std::nullopt;
    return t;
}

// Files the script names are relative to the folder the program runs in.
fs::path outputPath(const std::string& name) {
    std::error_code ec;
    fs::path p = fs::absolute(name, ec);
    if (ec) p = name;
    // The folder is created on demand. An error is not reported from here and shows when the file
    // itself is checked or written.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    return p;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, RunnerOptions options, FrameStep step)
    : engine_(engine), options_(std::move(options)), step_(std::move(step)) {
    // Must come before the division below and the one-second arithmetic of `wait`, both of which
    // need a positive rate.
    if (options_.fps <= 0) options_.fps = 60;
    if (!step_) {
        const float dt = 1.0f / float(options_.fps);
        // The default step advances the engine by a fixed time, 1/60 s at 60 fps, however long the
        // frame really takes. It reports that the game goes on each time, so a quit is noticed by
        // frame(). It holds the engine's address, so the engine must outlive this runner. A step
        // passed in does not receive dt, yet `wait` still converts seconds with options_.fps.
        step_ = [target = &engine, dt] {
            target->frame(dt);
            return true;
        };
    }
}

RunResult ScriptRunner::run(const std::vector<Command>& commands) {
    RunResult result;
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        // Tested before each command, so nothing is sent to a game that has ended. A game that
        // quits during the last command does not fail the run here.
        std::string problem = stopped_ ? "the game had stopped (it quit, or its window was closed) before this line"
                                       : execute(c);
        // Replaces whatever the command returned, since a failure caused by running out of frames
        // would mislead. It also catches commands such as `wait`, which return success when cut
        // short.
        if (outOfTime_)
            problem = "the run ended at its limit of " + std::to_string(*options_.maxFrames) +
                      " frames (--seconds, --frames) before this line was done";
        if (!problem.empty()) {
            result.ok = false;
            result.message = options_.scriptName + ":" + std::to_string(c.line) + ": " + c.source + ": " + problem;
            break;
        }
    }
    result.frames = frames_;
    return result;
}

// The single place where the game advances. Returns false once the game has stopped, and stays
// false from then on, so loops can simply end on it.
bool ScriptRunner::frame() {
    if (stopped_) return false;
    // The limit is tested before stepping, so it bites when one frame too many is asked for: with
    // a limit of 100, `frames 100` passes and `frames 101` fails.
    if (options_.maxFrames && frames_ >= *options_.maxFrames) {
        stopped_ = outOfTime_ = true;
        return false;
    }
    const bool going = step_();
    ++frames_;
    // The frame in which the game quits has run and is counted, though false is returned for it.
    if (!going || app::quitRequested()) stopped_ = true;
    return !stopped_;
}

// Steps at least one frame before looking at the queue, so the game runs after an event even if
// the queue empties quickly. Stops early when the game does.
void ScriptRunner::untilInputSeen() {
    for (int i = 0; i < kMaxInputFrames; ++i)
        if (!frame() || InputInjector::pending() == 0) return;
}

// Reports no problem even when cut short: run() checks for the frame limit, and a game that has
// quit is reported at the next command.
std::string ScriptRunner::runFrames(long count) {
    for (long i = 0; i < count; ++i)
        if (!frame()) break;
    return {};
}

// Finds the target and gives the middle of its box. `screen` is meaningful only when the returned
// problem is empty.
std::string ScriptRunner::pointAt(const Target& target, glm::vec2& screen) {
    const Located found = locate(engine_, target);
    if (!found.object) return found.error;
    Rect box;
    std::string problem = ui::untappable(*found.object, box);
    screen = box.min + box.size * 0.5f;
    return problem;
}

std::string ScriptRunner::touch(const Target& target, bool release) {
    glm::vec2 at{0.0f};
    // A target that cannot be tapped fails here, before any event is queued, so no pointer is left
    // down.
    if (std::string problem = pointAt(target, at); !problem.empty()) return problem;
    InputInjector::pointerDown(at);
    // The press is taken before the release is queued, so the two do not reach the game together.
    // Without `release` the pointer stays down until a later `release` or `touch up`.
    untilInputSeen();
    if (release) {
        InputInjector::pointerUp();
        untilInputSeen();
    }
    return {};
}

std::string ScriptRunner::tapLentControl(const std::string& name) {
    const GameHooks::ControlPath* control = GameHooks::instance().control(name);
    if (!control) return "this game has no control for '" + name + "'";
    // The path is asked for at the moment of the tap, because the control may move or be hidden
    // during the game. The empty path means it is not shown now, unlike a name that was not lent.
    const std::string path = (*control)();
    if (path.empty()) return "no control for '" + name + "' is shown";
    return touch({Target::Kind::Path, path}, true);
}

std::string ScriptRunner::execute(const Command& c) {
    switch (c.op) {
        case Op::Wait:
            // Seconds become whole frames, rounded to the nearest: at 60 fps, 0.5 s is 30 frames
            // and 0.005 s is none.
            return runFrames(std::lround(c.seconds * options_.fps));
        case Op::WaitForText:
            return waitFor(c, &ScriptRunner::expectText);
        case Op::WaitForShown:
            return waitFor(c, &ScriptRunner::expectShown);
        case Op::Frames:
            return runFrames(c.frames);
        case Op::Tap:
        case Op::Press:
            return touch(c.target, c.op == Op::Tap);
        case Op::Replay:
            return tapLentControl(c.name);
        case Op::ExpectFlag:
            return expectFlag(c);
        case Op::TouchDown:
        case Op::TouchMove:
            if (c.op == Op::TouchDown)
                InputInjector::pointerDown(referenceToScreen(c.point));
            else
                InputInjector::pointerMove(referenceToScreen(c.point));
            untilInputSeen();
            return {};
        // `release` and `touch up` do the same thing; the two words pair with `press` and `touch
        // down`.
        case Op::Release:
        case Op::TouchUp:
            InputInjector::pointerUp();
            untilInputSeen();
            return {};
        case Op::KeyBack:
            InputInjector::pressBack();
            untilInputSeen();
            return {};
        case Op::Key:
        case Op::Pad: {
            const bool key = c.op == Op::Key;
            // A plain tap passes both tests, so down is taken by the game before up is sent.
            // "down" skips the second half and "up" the first.
            if (c.press != Press::Up) {
                key ? InputInjector::keyDown(Key(c.code)) : InputInjector::padDown(PadButton(c.code));
                untilInputSeen();
            }
            if (c.press != Press::Down) {
                key ? InputInjector::keyUp(Key(c.code)) : InputInjector::padUp(PadButton(c.code));
                untilInputSeen();
            }
            return {};
        }
        case Op::PadStick:
            InputInjector::padStick(c.floatValue);
            untilInputSeen();
            return {};
        case Op::AdsUnpaced:
            services::ads().setPacing(AdPacingRules::unpaced());
            return {};
        case Op::LoadScene: {
            // Checked first, so a misspelt name fails with the list of scenes that do exist.
            if (!engine_.hasScene(c.name)) {
                std::string names;
                for (const auto& n : engine_.sceneNames()) names += (names.empty() ? "" : ", ") + quoted(n);
                return "there is no scene " + quoted(c.name) + " (there are " + (names.empty() ? "none" : names) + ")";
            }
            engine_.loadScene(c.name);
            // One frame runs before the next command, so the game can act on the load.
            frame();
            return {};
        }
        case Op::ExpectScene: {
            const Scene* s = engine_.activeScene();
            const std::string actual = s ? s->name() : std::string();
            return actual == c.name ? std::string() : mismatch(quoted(c.name), s ? quoted(actual) : "no scene");
        }
        case Op::ExpectText:
            return expectText(c);
        case Op::ExpectShown:
            return expectShown(c);
        case Op::ExpectPref:
            return expectPref(c);
        case Op::ExpectFocus:
            return expectFocus(c);
        case Op::SetPref:
            return setPref(c);
        case Op::Screenshot:
            return screenshot(c);
        case Op::Dump: {
            const fs::path path = outputPath(c.name);
            // The script's own name is passed along, so that a dump cannot replace the script
            // being played.
            if (const std::string problem = dumpPathProblem(path, options_.scriptName); !problem.empty())
                return "cannot write " + c.name + ": " + problem;
            return writeDump(path, engine_, KeyValueStore::current()) ? std::string() : "cannot write " + c.name;
        }
    }
    // There is no default case, which lets a compiler warn when a new Op is not handled above. A
    // value without a case ends up here.
    return "this command is not known to the runner";
}

// Keeps apart a wrong path, an object without a shown text and a different text, so the message
// tells which one it was.
std::string ScriptRunner::expectText(const Command& c) {
    const Object* obj = engine_.find(c.name);
    if (!obj) return "there is no object at '" + c.name + "'";
    const std::string* text = shownText(*obj);
    if (!text) return "'" + c.name + "' shows no text";
    return *text == c.value ? std::string() : mismatch(quoted(c.value), quoted(*text));
}

// An object that does not exist is a failure even for `false`: hidden means present but inactive.
std::string ScriptRunner::expectShown(const Command& c) {
    const Object* obj = engine_.find(c.name);
    if (!obj) return "there is no object at '" + c.name + "'";
    const bool shown = obj->activeInHierarchy();
    auto word = [](bool b) { return std::string(b ? "true" : "false"); };
    return shown == c.shown ? std::string() : mismatch(word(c.shown), word(shown));
}

std::string ScriptRunner::waitFor(const Command& c, Check check) {
    // What is awaited is done by a worker thread at its own pace, so the wait
    // is bounded in real time; between frames the worker gets a moment.
    const auto deadline = std::chrono::steady_clock::now() + kMaxTextWait;
    // Checked once before any frame, so a condition that already holds costs no time. A missing
    // object is a problem like any other, so the wait also covers objects still to be created.
    std::string problem = (this->*check)(c);
    while (!problem.empty() && std::chrono::steady_clock::now() < deadline) {
        // A game that stops ends the wait at once, with the last problem and without the note on
        // the time.
        if (!frame()) return problem;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        problem = (this->*check)(c);
    }
    return problem.empty() ? problem : problem + " after " + std::to_string(kMaxTextWait.count()) + " s";
}

std::string ScriptRunner::expectFlag(const Command& c) {
    const GameHooks::Flag* flag = GameHooks::instance().flag(c.name);
    if (!flag) return "this game has no '" + c.name + "' to expect";
    const bool actual = (*flag)();
    auto word = [](bool b) { return std::string(b ? "true" : "false"); };
    return actual == c.shown ? std::string() : mismatch(word(c.shown), word(actual));
}

std::string ScriptRunner::expectPref(const Command& c) {
    // Reads the store as it is in memory now; an absent key is reported as "not set" and not as an
    // empty value.
    const auto value = stored(KeyValueStore::current(), c.name);
    if (!value) return mismatch(c.value, "not set");
    return matches(*value, c.value) ? std::string() : mismatch(c.value, describe(*value));
}

std::string ScriptRunner::expectFocus(const Command& c) {
    const UiSystem* ui = engine_.findService<UiSystem>();
    // Without a UI system there is no focus either, and both cases read as "none", which is how
    // `expect focus none` succeeds.
    const Object* focused = ui ? ui->focus().focused() : nullptr;
    const std::string actual = focused ? focused->path() : "none";
    return actual == c.name ? std::string() : mismatch(quoted(c.name), quoted(actual));
}

std::string ScriptRunner::setPref(const Command& c) {
    KeyValueStore& store = KeyValueStore::current();
    // The setter decides the stored type, and a later `expect pref` compares by that type.
    switch (c.prefType) {
        case PrefType::Int:
            store.setInt(c.name, c.intValue);
            break;
        case PrefType::Float:
            store.setFloat(c.name, c.floatValue);
            break;
        case PrefType::String:
            store.setString(c.name, c.value);
            break;
    }
    return {};
}

std::string ScriptRunner::screenshot(const Command& c) {
    // Tested before the path is prepared, so a run without pictures creates no folders.
    if (!Rendering::backendOf(engine_)) return "this run draws no pictures, so there is nothing to capture";
    const fs::path path = outputPath(c.name);
    if (const std::string problem = files::replaceProblem(path, options_.scriptName); !problem.empty())
        return "cannot write " + c.name + ": " + problem;
    // The file may exist from an earlier run, so its presence alone proves nothing. The time is
    // noted before the capture and compared afterwards.
    const auto before = modified(path);
    ScreenCapture::CaptureScreenshot(path.string());
    // The capture above is a request, and the next frame gives the game the chance to draw and
    // save the picture.
    frame();
    const auto after = modified(path);
    // Both a file that is missing and one whose time has not changed count as no picture.
    if (!after || (before && *before == *after)) return "no picture was written to " + path.string();
    return {};
}

}  // namespace pal::automation
