// A cleared level pays its coins however soon the player leaves: the result
// panel's buttons work about a second before the coin count-up begins, so
// next, the gallery, home or closing the game right then must still pay the
// whole reward, once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "Scripts/GameManager.h"
#include "Scripts/StoreKeys.h"
#include "game_run.h"
#include "platform/app/application.h"
#include "platform/store/key_value_store.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"

namespace fs = std::filesystem;

namespace {
struct Exit {
    const char* name;
    int secondChance;  // the stored "secondChance" of the try that clears
    std::function<void(GameManager&)> leave;  // empty: the game is closed
    int coins;
};

void PrintTo(const Exit& e, std::ostream* os) { *os << e.name; }

class RewardExit : public ::testing::TestWithParam<Exit> {
protected:
    void SetUp() override {
        data_ = fs::path(::testing::TempDir()) / ("palomerra-reward-" + std::to_string(::getpid()) + GetParam().name);
        fs::remove_all(data_);
        savedData_ = pal::app::dataPath();
    }
    void TearDown() override {
        pal::app::setDataPath(savedData_);
        fs::remove_all(data_);
    }
    fs::path data_, savedData_;
};
}  // namespace

TEST_P(RewardExit, AWinIsPaidInFullWhenThePlayerLeavesAtTheFirstChance) {
    const Exit& exit = GetParam();
    {
        auto runtime = robustness::startGame(data_);
        pal::Engine& engine = runtime->engine();
        engine.runFrames(10, robustness::kFrame);
        pal::Prefs::SetInt(keys::Tutorial, 1);
        pal::Prefs::SetInt(keys::Level, 0);  // no flips, any control
        pal::Prefs::SetInt(keys::Coins, 0);
        pal::Prefs::SetInt(keys::SecondChance, exit.secondChance);
        engine.loadSceneNow("Gameplay1");
        engine.runFrames(60, robustness::kFrame);
        GameManager* level = GameManager::current();
        ASSERT_NE(level, nullptr);
        level->CheckResult(pal::Prefs::GetString(keys::DiveType));

        // The first frame on which the next button can be pressed.
        const pal::Object* next = engine.find("Canvas/ResultPanel/Frame/ReplayOrNext/Next");
        ASSERT_NE(next, nullptr);
        auto usable = [&] {
            const auto* button = next->getComponent<pal::Button>();
            return next->activeInHierarchy() && engine.find("Canvas/ResultPanel")->localScale().x > 0.9f && button &&
                   button->interactable;
        };
        for (int f = 0; f < 600 && !usable(); ++f) engine.frame(robustness::kFrame);
        ASSERT_TRUE(usable());
        EXPECT_LT(pal::Prefs::GetInt(keys::Coins), exit.coins) << "the count-up had already finished";

        if (exit.leave) {
            exit.leave(*level);
            engine.runFrames(300, robustness::kFrame);  // long enough for a count-up that went on to end
        }
    }
    EXPECT_EQ(pal::KeyValueStore(data_ / "prefs.sqlite").getInt(keys::Coins), exit.coins);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, RewardExit,
    ::testing::Values(Exit{"Next", 0, [](GameManager& gm) { gm.ReplayOrNext(); }, 30},
                      Exit{"Gallery", 0, [](GameManager& gm) { gm.BackToGallery(); }, 30},
                      Exit{"Home", 0, [](GameManager& gm) { gm.Home(); }, 30},
                      Exit{"ClosingTheGame", 0, nullptr, 30},
                      Exit{"NextAfterASecondChance", 1, [](GameManager& gm) { gm.ReplayOrNext(); }, 20},
                      Exit{"StayingToTheEnd", 0, [](GameManager&) {}, 30}),
    [](const auto& info) { return std::string(info.param.name); });
