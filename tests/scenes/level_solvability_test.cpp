// Every level of the packaged table can be cleared from the lower cliff, for
// both dive types: for each record the search plays dives in a headless arena,
// releasing the roll control after 0, 1, 2, ... frames of flight, until one
// clears the level. Colliders met first are remembered per roll direction and
// frame count, so timings that cannot clear a record are skipped without a play.
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "Scripts/DiveJudging.h"
#include "Scripts/StoreKeys.h"
#include "platform/physics/collider.h"
#include "scenes/dive_level_fixture.h"

namespace {
// Listens on the water beside the level's own trigger: the first collider in.
class EntryProbe : public pal::Component {
public:
    std::string first;
    void OnTriggerEnter(pal::Collider& other) override {
        if (first.empty()) first = other.object().name();
    }
};

// Longer than any flight from the lower cliff: holding the roll this long
// means rolling into the water.
constexpr int kMaxRollFrames = 200;

class LevelSolvability : public DiveLevelTest {
protected:
    // What one play with `frames` rolled frames showed: the entry, and whether it cleared.
    struct Play {
        std::string entry;
        bool cleared = false;
    };

    // Starts a first try of `level` with the dive type `diveType` drawn.
    void startFirstTry(int level, const std::string& diveType) {
        GameManager::ResetAttemptKeys();
        startWithDiveType(diveType, level);
    }

    Play playOnce(int frames) {
        EntryProbe& probe = must("Water").addComponent<EntryProbe>();
        play();
        diveRolling(frames);
        return {probe.first, shown("Canvas/CoinPanel") && storedInt(keys::SecondChance) == 0};
    }

    static float rolledDegrees(const std::string& rotation, int frames) {
        const float rate = rotation == "Forward" ? 500.0f : 525.0f;
        float degrees = 0;
        for (int f = 0; f < frames; ++f) degrees += rate * (1.0f / 60.0f);
        return degrees;
    }

    // The fewest rolled frames that clear the record, or none.
    std::optional<int> solve(int level, const std::string& diveType) {
        startFirstTry(level, diveType);
        const std::string rotation = storedString(keys::RotationType);
        const judging::Targets targets{diveType, judging::halfEntryOf(diveType), storedString(keys::Control),
                                       storedString(keys::Flips)};
        std::map<int, std::string>& entries = entriesBy[rotation];
        for (int frames = 0; frames <= kMaxRollFrames; ++frames) {
            auto known = entries.find(frames);
            if (known != entries.end() &&
                !judging::judge(targets, known->second, rolledDegrees(rotation, frames)).cleared())
                continue;
            const Play result = playOnce(frames);
            entries[frames] = result.entry;
            if (result.cleared) return frames;
            startFirstTry(level, diveType);
        }
        return std::nullopt;
    }

    // Names every level in [first, last] that no timing clears, with its targets.
    std::string unsolved(int first, int last, const std::vector<const char*>& diveTypes) {
        std::ostringstream names;
        for (int level = first; level <= last; ++level)
            for (const char* diveType : diveTypes)
                if (!solve(level, diveType))
                    names << " level " << level << " (" << diveType << ", rotation "
                          << storedString(keys::RotationType) << ", flips " << storedString(keys::Flips)
                          << ", control " << storedString(keys::Control) << ");";
        return names.str();
    }

    std::map<std::string, std::map<int, std::string>> entriesBy;  // rotation -> frames -> first collider
};
}  // namespace

TEST_F(LevelSolvability, EveryLevelClearsFromTheLowerCliffWithBothDiveTypes) {
    const std::string names = unsolved(0, 100, {"Head", "Legs"});
    EXPECT_EQ(names, "") << "no roll timing clears:" << names;
    // Game time the search played, for bench/run's simulated seconds per real second.
    RecordProperty("simulated_seconds", std::to_string(engine().time().time));
}

TEST_F(LevelSolvability, NamesALevelThatNoTimingClears) {
    useTable("f", 6, "C");  // six flips take longer than the flight from the lower cliff
    EXPECT_EQ(unsolved(0, 0, {"Head"}), " level 0 (Head, rotation Forward, flips 6, control C);");
}
