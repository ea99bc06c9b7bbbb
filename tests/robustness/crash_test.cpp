// The game survives being killed at any moment. A child process runs the game
// (runtime, every scene registered, the main menu) and sets a group of prefs in
// every frame through the game's Prefs facade, beside the writes the menu makes
// itself; the parent kills it with SIGKILL at random moments, hundreds of times,
// and after each kill the store must open without complaint and hold exactly
// the values of one whole frame, never older than what the last open read.
#include <gtest/gtest.h>

#include "support/kill_child.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include "game_run.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "platform/store/prefs.h"

namespace fs = std::filesystem;
using robustness::kFrame;
using robustness::startGame;

namespace {
using Value = std::variant<int, float, std::string>;

// The child: frame after frame, "n" counts up from the stored value and the
// other three keys change with it, so a mix of two frames shows. Tells the
// parent through `ready` once the first of its frames is committed. Ends by
// itself only if nobody kills it within a minute.
[[noreturn]] void playUntilKilled(const fs::path& data, int ready) {
    pal::log::setPrintLevel(pal::LogLevel::Error);
    auto runtime = startGame(data);
    pal::Engine& engine = runtime->engine();
    pal::KeyValueStore& store = runtime->store();
    const int start = pal::Prefs::GetInt("n");
    int n = start;
    engine.onPhase(pal::Phase::Input, [&] {
        ++n;
        pal::Prefs::SetInt("n", n);
        pal::Prefs::SetInt("check", n * 7);
        pal::Prefs::SetString("s", "frame " + std::to_string(n));
        pal::Prefs::SetFloat("f", float(n) * 0.5f);
    });
    bool told = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        engine.frame(kFrame);
        if (!told && store.pendingCount() == 0 && store.getInt("n") > start) {
            if (::write(ready, "r", 1) != 1) ::_exit(5);
            told = true;
        }
    }
    ::_exit(0);
}

std::map<std::string, Value> contents(const pal::KeyValueStore& store) {
    std::map<std::string, Value> out;
    store.forEach([&](std::string_view key, const Value& v) { out.emplace(std::string(key), v); });
    return out;
}
}  // namespace

TEST(CrashSafety, TheGameKilledAtRandomMomentsLeavesItsStoreWholeAndOneFrameConsistent) {
    const fs::path root = fs::path(::testing::TempDir()) / ("palomerra-crash-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path data = root / "data";
    const fs::path file = data / "prefs.sqlite";

    // A run that ends normally gives the types of the keys the game writes itself.
    std::map<std::string, Value> reference;
    {
        auto runtime = startGame(root / "reference");
        runtime->engine().runFrames(30, kFrame);
        reference = contents(runtime->store());
    }
    ASSERT_FALSE(reference.empty()) << "the main menu wrote nothing; this test would see only its own keys";

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 gen(seed);
    constexpr int kKills = 200;
    int last = 0, advanced = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every fourth kill does not wait for the child's frames: it lands while
        // the game starts, opens the store and recovers the last child's journal.
        const bool early = round % 4 == 3;
        ASSERT_TRUE(killChildAtRandom([&](int ready) { playUntilKilled(data, ready); }, early, gen, early ? 40000 : 20000));

        pal::log::Capture log;
        pal::KeyValueStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(log.count(pal::LogLevel::Warning), 0u);
        for (const auto& e : fs::directory_iterator(data)) {
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
        }

        const int n = store.getInt("n");
        EXPECT_EQ(store.getInt("check"), n * 7);
        if (n > 0) {
            EXPECT_EQ(store.getString("s"), "frame " + std::to_string(n));
            EXPECT_EQ(store.getFloat("f"), float(n) * 0.5f);
        }
        EXPECT_GE(n, last) << "a stored frame was lost";
        if (!early) {
            EXPECT_GT(n, last) << "the frame the child reported as stored is not there";
        }
        advanced += n > last;
        last = n;
        for (const auto& [key, value] : contents(store)) {
            const auto ref = reference.find(key);
            if (ref != reference.end()) {
                EXPECT_EQ(value.index(), ref->second.index()) << key << " changed its type";
            }
        }
        if (HasFatalFailure() || HasFailure()) break;
    }
    EXPECT_GE(advanced, kKills / 2);
    fs::remove_all(root);
}
