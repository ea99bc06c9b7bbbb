#pragma once
// Game time (scaled, with long frames clamped) and real time of the current engine.
#include "platform/core/holds.h"

namespace pal {

class Time {
public:
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    // Game time of this frame: the frame time (clamped) times the time scale.
    static float deltaTime();
    // The unscaled, unclamped frame time.
    static float unscaledDeltaTime();
    // Game seconds since the engine started.
    static double time();
    // Real seconds since the engine started.
    static double realtime();
    static float timeScale();
    static void setTimeScale(float scale);
    // While held, game time stands still whatever the time scale (something
    // covers the whole game, as an app covered by another one is paused);
    // real time goes on. The time scale is left as it was. Each `owner` (the
    // cover) holds and lets go of its own hold: game time goes on once none
    // holds it.
    static void holdGameTime(const void* owner, bool held);
    static bool gameTimeHeld();
    // Frames since the engine started; the first frame is 1.
    static long frameCount();
    // The fixed physics step, in game seconds.
    static constexpr float fixedDeltaTime() { return 0.02f; }
};

struct TimeState {
    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double realtime = 0;
    float scale = 1;
    Holds holds;
    long frame = 0;

    void advance(float realDt) {
        unscaledDelta = realDt;
        float clamped = realDt > Time::kMaxFrameTime ? Time::kMaxFrameTime : realDt;
        delta = holds.any() ? 0.0f : clamped * scale;
        time += delta;
        realtime += realDt;
        ++frame;
    }
};

}  // namespace pal
