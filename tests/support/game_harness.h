#pragma once
// A whole game for scene tests: a private data folder, the store, an engine with
// every scene and template registered, and a player's finger. Everything goes
// through the real input path (injected pointer events, UI hit testing).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/app/runtime.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

class GameHarness : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    pal::Engine& engine() { return runtime_->engine(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Installs the packaged level table into the data folder, as the main menu would.
    void installLevelTable();
    // Loads a scene at once and runs its first frame.
    void startScene(const std::string& name);
    void frames(int n = 1) { engine().runFrames(n, frame_); }
    void run(double seconds) { engine().runFor(seconds, frame_); }
    // The frame time of every later frame: 1/60 s unless a test plays at another rate.
    void setFrameRate(int fps) { frame_ = 1.0f / float(fps); }
    // Runs frames until `done` holds or `seconds` pass; false on time-out.
    template <class Done>
    bool runUntil(Done done, double seconds) {
        const double end = engine().time().realtime + seconds;
        while (!done()) {
            if (engine().time().realtime >= end) return false;
            frames(1);
        }
        return true;
    }
    // Runs frames until `done` holds, for work a worker thread does at its own
    // pace (a clip being encoded): bounded in real time, with a moment for the
    // worker between frames; false on time-out.
    template <class Done>
    bool runUntilWorkerDone(Done done, std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The object at a path from the scene root (active scene, then survivors).
    pal::Object* find(std::string_view path);
    // Throws (failing the test) when there is no such object.
    pal::Object& must(std::string_view path);
    bool shown(std::string_view path);
    std::string text(std::string_view path);

    // The finger on a UI element's centre: down and up on separate frames.
    void tap(std::string_view path);
    void press(std::string_view path);
    void release();
    // The finger in screen pixels (origin bottom-left).
    void touchDown(glm::vec2 screen);
    void touchMove(glm::vec2 screen);
    void touchUp();
    void back();

private:
    float frame_ = kFrame;
    std::filesystem::path dataDir_;
    std::filesystem::path savedData_;
    std::string savedAssets_;
    std::unique_ptr<pal::Runtime> runtime_;
};
