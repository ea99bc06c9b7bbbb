// How every level of the packaged table plays from the lower cliff, for both
// dive types: the search plays dives in a headless arena through the real
// input path, releasing the roll control after 0, 1, 2, ... frames of flight,
// until a hold lasts into the water. What entered first and how far the diver
// rolled depend only on the roll direction and the hold, so each direction is
// swept once and every record is judged against the sweep. The result is the
// table of timing windows per level, checked against the floors that keep the
// game learnable; with PALOMERRA_LEVEL_TIMING set to a folder it also writes
// the table (level-timing.md) and its plot (level-timing.png) there.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <sstream>

#include "Scripts/DiveJudging.h"
#include "Scripts/StoreKeys.h"
#include "platform/physics/collider.h"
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

    void Update() override { track(); }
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

// A hold longer than any flight from the lower cliff.
constexpr int kMaxRollFrames = 400;

// The floors, in frames at 60 fps.
constexpr int kNarrowestFloor = 3;     // no window narrower than this
constexpr int kHalfEntryFloor = 6;     // 100 ms: every window of a control "A" or "B" level
constexpr int kFirstLevelsFloor = 12;  // 200 ms in total for each of the first levels
constexpr int kFirstLevels = 10;

struct Entry {
    std::string collider;
    float rolled = 0;
};

class LevelSolvability : public DiveLevelTest {
protected:
    // What entered first for each hold, from 0 frames up to the first hold
    // that lasted into the water.
    std::vector<Entry> sweep(const std::string& rotation) {
        std::vector<Entry> entries;
        for (int frames = 0; frames <= kMaxRollFrames; ++frames) {
            bool heldIn = false;
            entries.push_back(playOnce(rotation, frames, heldIn));
            if (heldIn) break;
        }
        return entries;
    }

    // One play. Its own record varies the flips and the control with the hold,
    // so the game's verdict on it checks what the sweep recorded.
    Entry playOnce(const std::string& rotation, int frames, bool& heldIn) {
        useTable(rotation, frames % 4, frames % 2 ? "A" : "C");
        GameManager::ResetAttemptKeys();
        startLevel(0);
        EntryProbe& probe = must("Water").addComponent<EntryProbe>();
        probe.flyer = &must("Diver/Flyer");
        play();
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

    // The timing of the stored levels [first, last] of the installed table.
    std::vector<timing::Row> measure(int first, int last) {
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
                swept[row.rotation] = sweep(row.rotation == "Forward" ? "f" : "r");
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

    // Every level and dive type that misses a floor, with the reason.
    static std::string unfair(const std::vector<timing::Row>& rows) {
        std::ostringstream out;
        for (const timing::Row& r : rows)
            for (const auto& [dive, w] : {std::pair{"Head", r.head}, std::pair{"Legs", r.legs}}) {
                const std::string what = " level " + std::to_string(r.level) + " (" + dive + ", " + r.rotation +
                                         ", flips " + r.flips + ", control " + r.control + "): ";
                if (w.total == 0) {
                    out << what << "no hold clears;";
                    continue;
                }
                if (w.narrowest < kNarrowestFloor) out << what << "a window of " << w.narrowest << " frames;";
                if (judging::isHalfEntryControl(r.control) && !w.closed.empty() && w.narrowest < kHalfEntryFloor)
                    out << what << "a half-entry window of " << w.narrowest << " frames;";
                if (r.level <= kFirstLevels && w.total < kFirstLevelsFloor)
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

void writeReport(const std::vector<timing::Row>& rows) {
    const char* folder = std::getenv("PALOMERRA_LEVEL_TIMING");
    if (!folder || !*folder) return;
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "level-timing.md") << timing::tableOf(rows);
    const std::vector<unsigned char> png = timing::plotOf(rows).EncodeToPNG();
    std::ofstream(dir / "level-timing.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                      std::streamsize(png.size()));
}
}  // namespace

TEST_F(LevelSolvability, EveryLevelClearsFromTheLowerCliffWithWindowsAPlayerCanHit) {
    const std::vector<timing::Row> rows = measure(0, 100);
    writeReport(rows);
    const std::string names = unfair(rows);
    EXPECT_EQ(names, "") << "levels below the timing floors:" << names;
    // Game time the search played, for bench/run's simulated seconds per real second.
    RecordProperty("simulated_seconds", std::to_string(engine().time().time));
}

TEST_F(LevelSolvability, NamesALevelThatNoTimingClears) {
    useTable("f", 6, "C");  // six flips take longer than the flight from the lower cliff
    const std::string names = unfair(measure(0, 0));
    EXPECT_EQ(names, " level 1 (Head, Forward, flips 6, control C): no hold clears;"
                     " level 1 (Legs, Forward, flips 6, control C): no hold clears;");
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
