// How every level of the packaged table plays, for both dive types, from
// either cliff (the first try and the second chance) at 60 and 30 frames a
// second: the search plays dives in a headless arena through the real input
// path, releasing the roll control after 0, 1, 2, ... frames of flight, until
// a hold lasts into the water. What entered first and how far the diver
// rolled depend only on the roll direction, the cliff, the frame rate and the
// hold, so each direction is swept once per condition and every record is
// judged against the sweep. The result is the table of timing windows per
// level, checked against the floors that keep the game learnable; with
// PALOMERRA_LEVEL_TIMING set to a folder the report test measures every
// condition and writes the table (level-timing.md) and its plot
// (level-timing.png) there.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <sstream>

#include "Scripts/DiveJudging.h"
#include "shared/StoreKeys.h"
#include "platform/physics/collider.h"
#include "platform/store/prefs.h"
#include "scenes/dive_level_fixture.h"
#include "scenes/level_timing.h"

namespace {
// Listens on the water beside the level's own trigger: the first collider in,
// and how far the diver had rolled by then (summed frame by frame, so whole
// turns count).
class EntryProbe : public pal::Component {
public:
    pal::ObjectRef flyer;
    std::string first;
    float rolled = 0;

    // The flyer shows in a late step and may roll in the next frame's update:
    // it is read at the end of every frame too.
    void Update() override { track(); }
    void LateUpdate() override { track(); }
    void OnTriggerEnter(pal::Collider& other) override {
        if (!first.empty()) return;
        track();
        first = other.object().name();
    }

private:
    void track() {
        if (!flyer || !flyer->activeInHierarchy()) return;
        const glm::quat q = flyer->rotation();
        const float angle = glm::degrees(2.0f * std::atan2(q.z, q.w));
        if (seen_) rolled += std::abs(std::remainder(angle - last_, 360.0f));
        last_ = angle;
        seen_ = true;
    }
    bool seen_ = false;
    float last_ = 0;
};

// A hold longer than any flight, at 60 fps from the higher cliff.
constexpr int kMaxRollFrames = 400;

// The floors, in ms.
constexpr int kNarrowestFloor = 50;    // no window narrower than this
constexpr int kHalfEntryFloor = 100;   // every window of a control "A" or "B" level
constexpr int kFirstLevelsFloor = 200;  // in total for each of the first levels
constexpr int kFirstLevels = 10;

struct Entry {
    std::string collider;
    float rolled = 0;
};

class LevelSearch : public DiveLevelTest {
protected:
    // What entered first for each hold, from 0 frames up to the first hold
    // that lasted into the water.
    std::vector<Entry> sweep(const std::string& rotation, const timing::Condition& c) {
        std::vector<Entry> entries;
        setFrameRate(c.fps);
        for (int frames = 0; frames <= kMaxRollFrames; ++frames) {
            bool heldIn = false;
            entries.push_back(playOnce(rotation, c.cliff, frames, heldIn));
            if (heldIn) break;
        }
        setFrameRate(60);
        return entries;
    }

    // One play. Its own record varies the flips and the control with the hold,
    // so the game's verdict on it checks what the sweep recorded. The higher
    // cliff is the second chance of a first try that met nothing.
    Entry playOnce(const std::string& rotation, int cliff, int frames, bool& heldIn) {
        const int flips = frames % 4;
        const std::string control = frames % 2 ? "A" : "C";
        useTable(rotation, flips, control);
        GameManager::ResetAttemptKeys();
        if (cliff == 1) {
            pal::Prefs::SetInt(keys::SecondChance, 1);
            pal::Prefs::SetString(keys::DiveType, frames % 3 ? judging::kHead : judging::kLegs);
            pal::Prefs::SetString(keys::RotationType, rotation == "f" ? "Forward" : "Reverse");
            pal::Prefs::SetString(keys::Flips, std::to_string(flips));
            pal::Prefs::SetString(keys::Control, control);
        }
        startLevel(0);
        EntryProbe& probe = must("Water").addComponent<EntryProbe>();
        probe.flyer = &must("Diver/Flyer");
        if (cliff == 0)
            play();
        else
            EXPECT_TRUE(runUntil([&] { return gm().isUserPlaying; }, 2));
        aimAndJump();
        if (frames > 0) press(kRoll);
        EXPECT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 2));
        if (frames > 0) {
            this->frames(frames);
            heldIn = !probe.first.empty();
            release();
        }
        EXPECT_TRUE(waitForJudging());
        const std::string dive = storedString(keys::DiveType);
        const judging::Targets own{dive, judging::halfEntryOf(dive), storedString(keys::Control),
                                   storedString(keys::Flips)};
        EXPECT_EQ(judging::judge(own, probe.first, probe.rolled).cleared(), shown("Canvas/CoinPanel"))
            << rotation << " held " << frames << " frames: " << probe.first << " in after " << probe.rolled
            << " degrees";
        return {probe.first, probe.rolled};
    }

    static timing::Windows windowsFor(const std::vector<Entry>& entries, const judging::Targets& targets) {
        std::vector<bool> clears;
        for (const Entry& e : entries) clears.push_back(judging::judge(targets, e.collider, e.rolled).cleared());
        return timing::windowsOf(clears);
    }

    // The timing of the stored levels [first, last] of the installed table in one condition.
    std::vector<timing::Row> measure(int first, int last, const timing::Condition& c) {
        std::map<std::string, std::vector<Entry>> swept;
        std::vector<timing::Row> rows;
        for (int level = first; level <= last; ++level) {
            GameManager::ResetAttemptKeys();
            startLevel(level);
            timing::Row row{level + 1, storedString(keys::RotationType), storedString(keys::Flips),
                            storedString(keys::Control), {}, {}};
            rows.push_back(row);
        }
        for (timing::Row& row : rows) {
            if (!swept.contains(row.rotation)) {
                const std::string saved = tableText();
                swept[row.rotation] = sweep(row.rotation == "Forward" ? "f" : "r", c);
                restoreTable(saved);
            }
            const std::vector<Entry>& entries = swept[row.rotation];
            for (const char* dive : {judging::kHead, judging::kLegs}) {
                const judging::Targets targets{dive, judging::halfEntryOf(dive), row.control, row.flips};
                (dive == std::string(judging::kHead) ? row.head : row.legs) = windowsFor(entries, targets);
            }
        }
        return rows;
    }

    // Every level and dive type that misses a floor in condition `c`, with the reason.
    static std::string unfair(const std::vector<timing::Row>& rows, const timing::Condition& c) {
        std::ostringstream out;
        for (const timing::Row& r : rows)
            for (const auto& [dive, w] : {std::pair{"Head", r.head}, std::pair{"Legs", r.legs}}) {
                const std::string what = " level " + std::to_string(r.level) + " (" + dive + ", " + r.rotation +
                                         ", flips " + r.flips + ", control " + r.control + ", " + c.name() + "): ";
                if (w.total == 0) {
                    out << what << "no hold clears;";
                    continue;
                }
                if (!timing::lastsAtLeast(w.narrowest, c, kNarrowestFloor))
                    out << what << "a window of " << w.narrowest << " frames;";
                if (judging::isHalfEntryControl(r.control) && !w.closed.empty() &&
                    !timing::lastsAtLeast(w.narrowest, c, kHalfEntryFloor))
                    out << what << "a half-entry window of " << w.narrowest << " frames;";
                if (r.level <= kFirstLevels && !timing::lastsAtLeast(w.total, c, kFirstLevelsFloor))
                    out << what << w.total << " frames in all;";
            }
        return out.str();
    }

    std::string tableText() {
        std::ifstream in(dataDir() / "LevelTable.json");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void restoreTable(const std::string& text) { std::ofstream(dataDir() / "LevelTable.json") << text; }
};

void writeReport(const char* folder, const std::vector<timing::Measured>& all) {
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "level-timing.md") << timing::tableOf(all);
    const std::vector<unsigned char> png = timing::plotOf(all).EncodeToPNG();
    std::ofstream(dir / "level-timing.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                      std::streamsize(png.size()));
}

// One condition per test, so the suite's runner can play them side by side.
class LevelSolvability : public LevelSearch, public ::testing::WithParamInterface<timing::Condition> {};

std::string conditionName(const ::testing::TestParamInfo<timing::Condition>& info) {
    return std::string(info.param.cliff == 0 ? "LowerCliff" : "HigherCliff") + "At" + std::to_string(info.param.fps) +
           "fps";
}
}  // namespace

TEST_P(LevelSolvability, EveryLevelClearsWithWindowsAPlayerCanHit) {
    const std::vector<timing::Row> rows = measure(0, 100, GetParam());
    const std::string names = unfair(rows, GetParam());
    EXPECT_EQ(names, "") << "levels below the timing floors:" << names;
    // Game time the search played, for bench/run's simulated seconds per real second.
    RecordProperty("simulated_seconds", std::to_string(engine().time().time));
}

INSTANTIATE_TEST_SUITE_P(Conditions, LevelSolvability, ::testing::ValuesIn(timing::kConditions), conditionName);

// tools/levels: every condition in one run, for the table and the plot.
TEST_F(LevelSearch, ReportOfEveryCondition) {
    const char* folder = std::getenv("PALOMERRA_LEVEL_TIMING");
    if (!folder || !*folder) GTEST_SKIP() << "set PALOMERRA_LEVEL_TIMING to a folder for the report";
    std::vector<timing::Measured> all;
    std::string names;
    for (const timing::Condition& c : timing::kConditions) {
        all.push_back({c, measure(0, 100, c)});
        names += unfair(all.back().rows, c);
    }
    writeReport(folder, all);
    EXPECT_EQ(names, "") << "levels below the timing floors:" << names;
}

TEST_F(LevelSearch, NamesALevelThatNoTimingClears) {
    useTable("f", 6, "C");  // six flips take longer than the flight from the lower cliff
    const timing::Condition lower{0, 60};
    const std::string names = unfair(measure(0, 0, lower), lower);
    EXPECT_EQ(names, " level 1 (Head, Forward, flips 6, control C, lower cliff, 60 fps): no hold clears;"
                     " level 1 (Legs, Forward, flips 6, control C, lower cliff, 60 fps): no hold clears;");
}

TEST(LevelTimingWindows, RunsOfClearingHoldsAreTheWindows) {
    struct Case {
        std::vector<bool> clears;
        int total, narrowest, open;
    } cases[] = {
        {{}, 0, 0, 0},
        {{false, false}, 0, 0, 0},
        {{true, true, false, true, false}, 3, 1, 0},              // a clear from no roll at all counts
        {{false, true, true, true, false, true, true}, 5, 3, 2},  // the run into the water is open
        {{false, true, true}, 2, 2, 2},                           // only the open run: its length
    };
    for (const Case& c : cases) {
        const timing::Windows w = timing::windowsOf(c.clears);
        EXPECT_EQ(w.total, c.total);
        EXPECT_EQ(w.narrowest, c.narrowest);
        EXPECT_EQ(w.open, c.open);
    }
}

TEST(LevelTimingWindows, FloorsAreMetInWholeFramesAtEitherRate) {
    const struct {
        int frames, fps, ms;
        bool lasts;
    } cases[] = {{6, 60, 100, true}, {5, 60, 100, false}, {3, 30, 100, true}, {2, 30, 100, false},
                 {8, 60, 133, true}, {4, 30, 133, true},  {2, 30, 50, true},   {1, 30, 50, false}};
    for (const auto& c : cases)
        EXPECT_EQ(timing::lastsAtLeast(c.frames, {0, c.fps}, c.ms), c.lasts) << c.frames << " frames at " << c.fps;
}
