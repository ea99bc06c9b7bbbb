#pragma once
// Whole dives in an arena scene through the real input path: the finger on the
// play control, a drag and a lift to aim and jump, the roll control pressed and
// released on chosen frames. Statistics events are recorded in order.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/GameManager.h"
#include "platform/services/recording_statistics.h"
#include "support/game_harness.h"

class DiveLevelTest : public GameHarness {
protected:
    static constexpr const char* kPlay = "Canvas/TargetPanel/Frame/PlayButton";
    static constexpr const char* kRoll = "Canvas/Controls/RollButton";
    static constexpr const char* kNext = "Canvas/ResultPanel/Frame/ReplayOrNext/Next";
    static constexpr const char* kReplay = "Canvas/ResultPanel/Frame/ReplayOrNext/Replay";
    static constexpr const char* kWatch = "Canvas/ResultPanel/Frame/WatchButton";

    void SetUp() override;

    // A level table whose every record has these values, installed in the data folder.
    void useTable(const std::string& rotation, int flips, const std::string& control);
    // Starts an arena at stored level `level`, with the tutorial already seen.
    void startLevel(int level, const std::string& scene = "Gameplay1");
    // Starts the scene again (a reload draws a new dive type) until the drawn one is `diveType`.
    void startWithDiveType(const std::string& diveType, int level = 0);

    GameManager& gm();
    // Waits for the target panel, taps play and waits until the player may act.
    void play();
    // Touches open sky, drags `dx` pixels to the right (over a few frames), lifts.
    void aimAndJump(float dx = 0);
    // Presses the roll control during the run-up, holds it for `frames` frames
    // of flight and releases it; then runs until the water trigger has judged.
    void diveRolling(int frames);
    // Runs until the entry has been judged (the reward or the second chance begins).
    bool waitForJudging();
    // After a first-try miss: runs until the second chance's reload has put the
    // diver on the higher cliff; true once the second try has begun.
    bool waitForTheSecondTry();
    // Dives into the water the way the stored dive type asks, with no flip,
    // waits for the result and presses NEXT; the real time of the press.
    double clearAndPressNext();
    // Rolling frames (at 60 fps) that put a dive of the rest orientation into the
    // water head first (about half a turn) or feet first (no roll).
    static constexpr int kHeadFirstFrames = 20;
    static constexpr int kFeetFirstFrames = 0;

    // A feet-first legs dive that clears the level, then WATCH once the
    // result panel has grown in; true when the replay is on.
    bool clearALevelAndWatch();
    // The sprite name on a target line's mark ("" when it has none).
    std::string markOf(const std::string& linePath);
    // The event name the level sends: product, version, `middle`, level.
    static std::string event(const char* middle, int level);

    int storedInt(const char* key, int def = 0);
    std::string storedString(const char* key);

    pal::RecordingStatistics::Record stats;
    int interstitials = 0;  // advertisements the level asked to show
};
