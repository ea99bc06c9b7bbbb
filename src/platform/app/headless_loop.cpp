/*
 * Steps the engine by a constant frame time until a quit request or a limit, testing these before
 * each frame, so a frame limit of zero runs none.
 */
#include "platform/app/headless_loop.h"

#include "platform/app/application.h"
#include "platform/core/engine.h"

namespace pal {

long runHeadless(Engine& engine, const HeadlessLimits& limits) {
    const float dt = 1.0f / float(limits.fps > 0 ? limits.fps : 60);
    long frames = 0;
    const double start = engine.time().realtime;
    while (!app::quitRequested()) {
        if (limits.frames && frames >= *limits.frames) break;
        // The small margin keeps rounding in the clock from costing one extra frame.
        if (limits.seconds && engine.time().realtime - start >= *limits.seconds - 1e-9) break;
        engine.frame(dt);
        ++frames;
    }
    return frames;
}

}  // namespace pal
