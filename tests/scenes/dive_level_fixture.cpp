/*
 * Plays one dive after another in the running game on behalf of the test cases. The helpers share
 * state through the stored prefs, the table file in the data folder and the loaded scene, so their
 * order matters: useTable, then startLevel or startWithDiveType, then play, then diveRolling. Each
 * step runs frames until the scene shows that the next one can begin. The recorded events and the
 * advertisement count arrive through services that SetUp installs before a scene is started.
 */
#include "scenes/dive_level_fixture.h"

#include <fstream>

#include "shared/StoreKeys.h"
#include "platform/app/application.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "replay/DiveReplay.h"
#include "platform/store/prefs.h"

namespace {
// Has nothing to show, and counts the interstitials asked for.
class CountingAds : public pal::NoAdService {
public:
    explicit CountingAds(int& count) : count_(count) {}
    // The callback is dropped without being called, so nothing that waits for the advertisement to
    // close will run.
    void showInterstitial(std::function<void()>) override { ++count_; }

private:
    int& count_;
};
}  // namespace

void DiveLevelTest::SetUp() {
    GameHarness::SetUp();
    // The status list's open flag lasts for a whole run of the game: each test
    // is a fresh run, whatever ran before it in this process.
    GameManager::isStatuspnlOpen = true;
    installLevelTable();
    pal::services::install(std::make_unique<pal::RecordingStatistics>(stats));
    pal::services::install(std::make_unique<CountingAds>(interstitials));
}

void DiveLevelTest::useTable(const std::string& rotation, int flips, const std::string& control) {
    std::ofstream out(dataDir() / "LevelTable.json");
    out << "[";
    // IDs run from 0 to 101 and all records are otherwise alike, so the targets do not depend on
    // the level. Opening the file truncates it, so a later call replaces the table.
    for (int k = 0; k < 102; ++k)
        out << (k ? "," : "") << "{\"ID\":" << k << ",\"cliff\":0,\"rotationType\":\"" << rotation
            << "\",\"flips\":" << flips << ",\"control\":\"" << control << "\"}";
    out << "]";
}

void DiveLevelTest::startLevel(int level, const std::string& scene) {
    pal::Prefs::SetInt(keys::Level, level);
    pal::Prefs::SetInt(keys::Tutorial, 1);
    startScene(scene);
}

void DiveLevelTest::startWithDiveType(const std::string& diveType, int level) {
    startLevel(level);
    // At most 64 reloads, so a type that is never drawn ends in the failed assertion below and not
    // in an endless loop.
    for (int tries = 0; storedString(keys::DiveType) != diveType && tries < 64; ++tries) {
        engine().loadScene("Gameplay1");
        frames(2);
    }
    ASSERT_EQ(storedString(keys::DiveType), diveType);
}

GameManager& DiveLevelTest::gm() {
    GameManager* found = GameManager::current();
    if (!found) throw std::runtime_error("no level controller");
    return *found;
}

void DiveLevelTest::play() {
    ASSERT_TRUE(runUntil([&] { return must("Canvas/TargetPanel").localScale().x >= 0.999f; }, 2));
    frames(2);
    tap(kPlay);
    ASSERT_TRUE(runUntil([&] { return gm().isUserPlaying; }, 2));
}

void DiveLevelTest::aimAndJump(float dx) {
    const glm::vec2 start{540, 1000};
    touchDown(start);
    // The first move already covers the whole `dx`; y then grows by one so that each move differs:
    // dx 50 gives (590,1001) to (590,1004). With dx 0 the finger lifts where it landed.
    for (int k = 1; k <= 4 && dx != 0; ++k) touchMove(start + glm::vec2(dx, float(k)));
    touchUp();
}

void DiveLevelTest::diveRolling(int frames) {
    aimAndJump();
    if (frames > 0) press(kRoll);
    ASSERT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 2));
    if (frames > 0) {
        // `this->` is needed because the parameter hides the harness method of the same name.
        this->frames(frames);
        release();
    }
    ASSERT_TRUE(waitForJudging());
}

bool DiveLevelTest::waitForJudging() {
    // The result panel's scale covers the final miss, where neither of the other two panels
    // appears.
    return runUntil([&] { return shown("Canvas/CoinPanel") || shown("Canvas/SecondChancePanel") ||
                                 must("Canvas/ResultPanel").localScale().x > 0; },
                    8);
}

bool DiveLevelTest::waitForTheSecondTry() {
    // Read before waiting, so call this while the reload is still to come.
    const int switches = engine().sceneSwitchCount();
    if (!runUntil([&] { return engine().sceneSwitchCount() > switches; }, 4)) return false;
    frames(1);
    return gm().isUserPlaying;
}

double DiveLevelTest::clearAndPressNext() {
    diveRolling(storedString(keys::DiveType) == "Head" ? kHeadFirstFrames : kFeetFirstFrames);
    EXPECT_TRUE(runUntil([&] { return shown(kNext) && must(kNext).localScale().x >= 1; }, 8));
    const double at = engine().time().realtime;
    tap(kNext);
    return at;
}

bool DiveLevelTest::clearALevelAndWatch() {
    useTable("f", 0, "C");
    startWithDiveType("Legs", 0);
    play();
    diveRolling(kFeetFirstFrames);
    if (!runUntil([&] { return shown(kWatch) && must("Canvas/ResultPanel").localScale().x >= 0.999f; }, 4))
        return false;
    tap(kWatch);
    const replay::DiveReplay* player = replay::DiveReplay::current();
    return player && player->isPlaying();
}

std::string DiveLevelTest::markOf(const std::string& linePath) {
    pal::Image* mark = must(linePath + "/Mark").getComponent<pal::Image>();
    return mark && mark->sprite ? mark->sprite->name : std::string();
}

// `middle` brings its own colons: ":FailedAtLevel:" with level 2 ends the name in
// ":FailedAtLevel:2".
std::string DiveLevelTest::event(const char* middle, int level) {
    return std::string(pal::app::kProductName) + ":" + pal::app::version() + middle + std::to_string(level);
}

int DiveLevelTest::storedInt(const char* key, int def) { return pal::Prefs::GetInt(key, def); }
std::string DiveLevelTest::storedString(const char* key) { return pal::Prefs::GetString(key); }
