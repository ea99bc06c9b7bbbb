// The key-value store survives its process being killed at any moment: a child
// writes and commits in a loop, the parent kills it with SIGKILL after a random
// short delay, again and again, and after every kill the file must open cleanly
// and hold the values of one complete commit, never older than the last one.
#include <gtest/gtest.h>

#include "support/kill_child.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "store_test_support.h"

using pal::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// The child: one frame per commit; "n", "check" = n * 7, "s" and "f" all change
// together, so any mix of two commits shows. Signals `ready` after its first
// commit. Exits by itself only if nobody kills it within a minute.
[[noreturn]] void writeUntilKilled(const fs::path& file, int ready) {
    KeyValueStore store(file);
    const int start = store.getInt("n");
    if (store.getInt("check") != start * 7) ::_exit(3);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (int i = start + 1; std::chrono::steady_clock::now() < deadline; ++i) {
        store.setInt("n", i);
        store.setInt("check", i * 7);
        store.setString("s", "frame " + std::to_string(i));
        store.setFloat("f", float(i) * 0.5f);
        if (!store.commit()) ::_exit(4);
        if (i == start + 1 && ::write(ready, "r", 1) != 1) ::_exit(5);
    }
    ::_exit(0);
}

}  // namespace

TEST(KeyValueStoreCrash, AWriterKilledAtRandomMomentsLeavesAReadableConsistentPrefix) {
    store_test::TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 gen(seed);

    constexpr int kKills = 20;
    int last = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every fifth round kills without waiting for a commit, so that some kills
        // land while the child opens the file and recovers the last child's WAL.
        const bool early = round % 5 == 4;
        ASSERT_TRUE(killChildAtRandom([&](int ready) { writeUntilKilled(file, ready); }, early, gen, early ? 3000 : 30000));

        pal::log::Capture log;
        KeyValueStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(log.count(pal::LogLevel::Warning), 0u);
        EXPECT_TRUE(store_test::siblingsWith(file, ".corrupt-").empty());
        const int n = store.getInt("n");
        EXPECT_EQ(store.getInt("check"), n * 7);
        if (n > 0) {
            EXPECT_EQ(store.getString("s"), "frame " + std::to_string(n));
            EXPECT_EQ(store.getFloat("f"), float(n) * 0.5f);
        }
        if (early)
            EXPECT_GE(n, last);
        else
            EXPECT_GT(n, last);  // the child had committed at least once
        last = n;
    }
    EXPECT_GT(last, 0);
}
