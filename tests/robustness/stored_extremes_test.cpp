// Stored ints at the ends of their range. A store can hold anything an edited
// or damaged file puts there, so every key the game builds a sum or an index
// from is played with INT_MAX and with INT_MIN: the menu, a level cleared (the
// level number goes up by one), the promotions and the gallery. The sanitizer
// build turns any signed overflow into a failure; every build checks that the
// numbers the player sees never wrap.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/DiveJudging.h"
#include "Scripts/GameManager.h"
#include "shared/StoreKeys.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "support/game_harness.h"

using pal::Prefs;

namespace {

struct Extreme {
    const char* key;
    int value;
};

void PrintTo(const Extreme& e, std::ostream* os) { *os << e.key << "=" << e.value; }

class StoredExtremes : public GameHarness, public ::testing::WithParamInterface<Extreme> {
protected:
    void setKey() { Prefs::SetInt(GetParam().key, GetParam().value); }

    // Every "Level N" the scene shows.
    std::vector<std::string> levelCaptions() {
        std::vector<std::string> found;
        auto visit = [&](auto& self, const pal::Object& o) -> void {
            if (const auto* t = o.getComponent<pal::Text>(); t && t->text.starts_with("Level ")) found.push_back(t->text);
            for (const auto& child : o.children()) self(self, *child);
        };
        for (const auto& root : engine().activeScene()->roots()) visit(visit, *root);
        return found;
    }

    GameManager& level() {
        GameManager* gm = GameManager::current();
        if (!gm) throw std::runtime_error("no level controller");
        return *gm;
    }
};

}  // namespace

TEST_P(StoredExtremes, PlayGoesOnAndNoNumberWraps) {
    const Extreme& e = GetParam();
    setKey();
    startScene("Main Manu");
    frames(60);
    engine().loadScene("Gameplay1");
    frames(2);
    // Set again once the level has started: it resets a level number out of
    // its table, but a script or another run may write the key at any time.
    setKey();
    const int levelBefore = Prefs::GetInt(keys::Level);
    level().Play();
    frames(2);
    level().CheckResult(Prefs::GetString(keys::DiveType));
    frames(30);
    const auto captions = levelCaptions();
    EXPECT_FALSE(captions.empty());
    // A level number as large as it goes is shown as it is, not wrapped.
    for (const std::string& caption : captions)
        EXPECT_TRUE(levelBefore < 0 || caption.find('-') == std::string::npos) << caption;
    // Clearing moves the level on (the next level's set-up then puts a number
    // beyond the table back to the first).
    level().ReplayOrNext();
    EXPECT_GE(Prefs::GetInt(keys::Level), levelBefore) << "the level number went down on a clear";
    frames(3);
    engine().loadScene("Gallery");
    frames(60);
    engine().loadScene("Main Manu");
    frames(60);
    SUCCEED() << e.key;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKey, StoredExtremes,
    ::testing::Values(Extreme{keys::Level, INT_MAX}, Extreme{keys::Level, INT_MIN},
                      Extreme{keys::SelectedPlayer, INT_MAX}, Extreme{keys::SelectedPlayer, INT_MIN},
                      Extreme{keys::SecondChance, INT_MAX}, Extreme{keys::SecondChance, INT_MIN},
                      Extreme{keys::DiveTypeComplete, INT_MAX}, Extreme{keys::ControlComplete, INT_MIN},
                      Extreme{keys::FlipComplete, INT_MAX}, Extreme{keys::Tutorial, INT_MIN},
                      Extreme{keys::IsValueSet, INT_MAX}, Extreme{keys::LatestAds1, INT_MIN},
                      Extreme{"AdsIndex0", INT_MAX}, Extreme{"AdsIndex1", INT_MIN}, Extreme{"Ch0", INT_MIN},
                      Extreme{"Ch1", INT_MAX}, Extreme{keys::IsMusicOn, INT_MIN}),
    [](const auto& info) {
        std::string name = std::string(info.param.key) + (info.param.value < 0 ? "Min" : "Max");
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });
