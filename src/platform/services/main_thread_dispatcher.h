#pragma once
// The ad network's main-thread dispatcher: any thread may queue an action,
// and the engine's main thread runs the queue during the next frame update
// (at the UI-events phase, just before the components' Update).
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/engine.h"

namespace pal {

class MainThreadDispatcher : public System {
public:
    // Safe from any thread.
    void enqueue(std::function<void()> action);
    // Runs, on the main thread, every action queued before the call; an action
    // queued while they run waits for the next frame.
    void drain();
    size_t pending();

    void phase(Phase p) override {
        if (p == Phase::UIEvents) drain();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace pal
