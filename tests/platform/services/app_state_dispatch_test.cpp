// The ad network's app-state notifier and main-thread dispatcher: work handed
// over from another thread runs on the main thread at the next frame update.
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/engine.h"
#include "platform/services/services.h"

namespace {

TEST(MainThreadDispatch, WorkFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    pal::Engine engine;
    engine.registerScene("S", 0, [] {});
    engine.loadSceneNow("S");
    pal::AppStateNotifier& notifier = pal::services::appState();
    pal::MainThreadDispatcher& dispatcher = pal::services::mainThread();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<pal::AppState> seen;
    std::vector<std::thread::id> ranOn;
    const int id = notifier.subscribe([&](pal::AppState s) {
        dispatcher.enqueue([&, s] {
            seen.push_back(s);
            ranOn.push_back(std::this_thread::get_id());
            // Queued while the queue drains: waits for the frame after.
            dispatcher.enqueue([&] { seen.push_back(pal::AppState::Background); });
        });
    });
    std::thread([&] { notifier.raise(pal::AppState::Foreground); }).join();
    EXPECT_TRUE(seen.empty());
    engine.frame(1.0f / 60);
    EXPECT_EQ(seen, std::vector<pal::AppState>{pal::AppState::Foreground});
    EXPECT_EQ(ranOn, std::vector<std::thread::id>{main});
    engine.frame(1.0f / 60);
    EXPECT_EQ(seen.size(), 2u);

    notifier.unsubscribe(id);
    std::thread([&] { notifier.raise(pal::AppState::Foreground); }).join();
    engine.frame(1.0f / 60);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
