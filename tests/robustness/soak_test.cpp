// A long session in one run of the game: more than a thousand levels played
// headless, with next levels, replays, second chances, arena changes and
// gallery visits, driven through the level controller's own operations at a
// fixed frame time (the finger's path is covered by the scene tests). Every
// level starts with as many objects, components, routines, delayed calls and
// tweens as such a level started with in the first hundred: nothing outlives
// its scene, and nothing grows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include "Scripts/DiveJudging.h"
#include "Scripts/GameManager.h"
#include "shared/StoreKeys.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "support/game_harness.h"

using pal::Prefs;

namespace {

constexpr int kLevels = 1000;
constexpr int kWarmUp = 100;
constexpr int kTableLevels = 12;

// What is alive at the start of a level: the figures that must stay flat.
struct Census {
    size_t objects = 0, components = 0, routines = 0, calls = 0, tweens = 0;
    Census atLeast(const Census& o) const {
        return {std::max(objects, o.objects), std::max(components, o.components), std::max(routines, o.routines),
                std::max(calls, o.calls), std::max(tweens, o.tweens)};
    }
};

std::ostream& operator<<(std::ostream& os, const Census& c) {
    return os << "{objects " << c.objects << ", components " << c.components << ", routines " << c.routines
              << ", calls " << c.calls << ", tweens " << c.tweens << "}";
}

size_t residentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return size_t(resident) * size_t(::sysconf(_SC_PAGESIZE)) / 1024;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // freed memory waits in ASan's quarantine: RSS says nothing
#else
constexpr bool kSanitized = false;
#endif

class Soak : public GameHarness {
protected:
    // The main menu of a first run, then a level table whose every record is
    // clearable without rolling, the controls that ask for the half entry
    // taking turns with those that do not. It is short, and play keeps to its
    // levels: every level start parses the whole table, and under the
    // sanitizers a long table's parse is most of what a thousand levels cost.
    void startRun() {
        startScene("Main Manu");
        frames(30);  // installs the packaged table, which this one replaces
        std::ofstream table(dataDir() / "LevelTable.json");
        table << "[";
        for (int k = 0; k <= kTableLevels; ++k)
            table << (k ? "," : "") << "{\"ID\":" << k << ",\"flips\":0,\"control\":\"" << "CAB"[k % 3] << "\"}";
        table << "]";
        Prefs::SetInt(keys::Tutorial, 1);
    }

    GameManager& level() {
        GameManager* gm = GameManager::current();
        if (!gm) throw std::runtime_error("no level controller in " + engine().activeScene()->name());
        return *gm;
    }

    // The collider whose entry clears the current record, or one that misses it.
    static std::string entry(bool clears) {
        const std::string diveType = Prefs::GetString(keys::DiveType);
        if (!clears) return diveType == judging::kHead ? judging::kLegs : judging::kHead;
        return judging::isHalfEntryControl(Prefs::GetString(keys::Control)) ? judging::halfEntryOf(diveType) : diveType;
    }

    // Play pressed, the entry judged while the target panel still shrinks. No
    // diver is launched: the water would judge its entry a second time.
    void dive(bool clears) {
        level().Play();
        frames(2);
        level().CheckResult(entry(clears));
    }

    Census census() {
        Census c;
        auto count = [&](auto& self, const pal::Object& o) -> void {
            ++c.objects;
            for (const auto& child : o.children()) self(self, *child);
        };
        for (const auto& root : engine().activeScene()->roots()) count(count, *root);
        for (const auto& root : engine().persistentScene().roots()) count(count, *root);
        c.components = engine().liveComponentCount();
        c.routines = engine().pendingRoutineCount();
        c.calls = engine().pendingCallCount();
        c.tweens = pal::Tween::Count();
        return c;
    }

    // Called on the second frame of every level: checks it against the levels
    // of the same kind (scene and try) in the warm-up.
    void sample(int played, const std::string& kind) {
        const Census now = census();
        if (played < kWarmUp) {
            bound[kind] = bound.count(kind) ? bound[kind].atLeast(now) : now;
            return;
        }
        ASSERT_TRUE(bound.count(kind)) << "no level of kind " << kind << " in the warm-up";
        const Census& b = bound[kind];
        ASSERT_TRUE(now.objects <= b.objects && now.components <= b.components && now.routines <= b.routines &&
                    now.calls <= b.calls && now.tweens <= b.tweens)
            << "level " << played << " (" << kind << ") starts with " << now << "; the warm-up's most was " << b;
    }

    std::map<std::string, Census> bound;
};

}  // namespace

TEST_F(Soak, AThousandLevelsLeaveNothingBehindAndKeepMemoryFlat) {
    startRun();
    size_t residentAfterWarmUp = 0;
    int played = 0, earned = 0;
    for (int round = 0; played < kLevels; ++round) {
        const std::string arena = "Gameplay" + std::to_string(1 + round % 3);
        // Next advances the level; past the table's last, play starts again at its first.
        if (Prefs::GetInt(keys::Level) >= kTableLevels) Prefs::SetInt(keys::Level, 0);
        engine().loadScene(arena);
        frames(2);
        sample(played, arena + " first try");
        if (played == kWarmUp) residentAfterWarmUp = residentKiB();

        // Most levels are cleared; every fourth is missed, then cleared or missed again on the second chance.
        const bool missed = round % 4 == 3;
        dive(!missed);
        ++played;
        earned += missed ? 0 : 30;
        if (missed) {
            frames(4);
            level().GiveSecondChance();
            frames(2);
            sample(played, arena + " second chance");
            const bool clears = round % 8 == 7;
            dive(clears);
            ++played;
            earned += clears ? 20 : 0;
        }
        // Mostly on before the coins are counted; now and then to the end of the reward.
        frames(round % 100 == 0 ? 200 : 4);
        if (round % 20 == 4) {
            level().BackToGallery();
            frames(12);
            ASSERT_EQ(engine().activeScene()->name(), "Gallery");
            continue;
        }
        level().ReplayOrNext();
        frames(1);
    }
    RecordProperty("levels", played);
    RecordProperty("resident_kib_after_warm_up", std::to_string(residentAfterWarmUp));
    RecordProperty("resident_kib_at_end", std::to_string(residentKiB()));
    if (!kSanitized) {
        EXPECT_LT(residentKiB(), residentAfterWarmUp + 16 * 1024) << "the resident set grew by more than 16 MiB";
    }
    // Leaving during the count-up keeps the coins counted so far (as designed);
    // no win is ever paid twice.
    EXPECT_GT(Prefs::GetInt(keys::Coins), 0);
    EXPECT_LE(Prefs::GetInt(keys::Coins), earned);

}
