// The gallery while its carousel moves, through the real input path: a tap on
// the select/unlock button right after a Forward press or a fling acts on the
// diver whose face and price the button shows at that moment; a locked diver
// never reaches the arena panel; coins are charged once, exactly, for the
// diver unlocked. Locked divers look locked in the carousel itself.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "shared/StoreKeys.h"
#include "gallery_fixture.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"

using pal::Prefs;

namespace {

constexpr int kDivers = 7;

enum class Move { Forward, Fling };

struct MovingCase {
    Move move;
    int waitFrames;  // frames between the move and the finger going down on the button
    int coins;
};

std::string name(const MovingCase& c) {
    return std::string(c.move == Move::Forward ? "Forward" : "Fling") + "Wait" + std::to_string(c.waitFrames) +
           "Coins" + std::to_string(c.coins);
}

class MovingGallery : public GalleryFixture, public ::testing::WithParamInterface<MovingCase> {
protected:
    void fling() {
        const glm::vec2 centre(540, 960 + 80);
        touchDown(centre);
        for (int i = 1; i <= 8; ++i) touchMove(centre - glm::vec2(40.0f * float(i), 0));
        touchUp();
    }
    std::array<int, kDivers> lockState() {
        std::array<int, kDivers> s{};
        for (int i = 0; i < kDivers; ++i) s[size_t(i)] = Prefs::GetInt(keys::Character(i), 0);
        return s;
    }
};

TEST_P(MovingGallery, ATapActsOnTheDiverTheButtonShows) {
    const MovingCase c = GetParam();
    Prefs::SetInt(keys::Coins, c.coins);
    startGallery();
    if (c.move == Move::Forward)
        tap(kForward);
    else
        fling();
    frames(c.waitFrames);

    press(kSelect);
    // What the player sees as the finger lifts.
    const bool selectShown = shown(kSelectFace);
    const std::string price = selectShown ? "" : text(kPrice);
    const std::array<int, kDivers> locksBefore = lockState();
    // The button describes the diver the carousel is on, the one stored as selected.
    const int current = carousel().currentCharacter;
    EXPECT_EQ(Prefs::GetInt(keys::SelectedPlayer, -1), current);
    if (selectShown)
        EXPECT_EQ(locksBefore[size_t(current)], 1) << "SELECT on locked diver " << current;
    else
        EXPECT_EQ(price, std::to_string(Gallery::priceOf(current))) << "the price of diver " << current;
    release();

    if (selectShown) {
        EXPECT_EQ(Prefs::GetInt(keys::Coins, -1), c.coins) << "selecting spends nothing";
        EXPECT_EQ(lockState(), locksBefore);
        EXPECT_FALSE(shown("Canvas/PlayerSelection")) << "on to the arena panel";
        run(1.0);
        const int selected = Prefs::GetInt(keys::SelectedPlayer, -1);
        EXPECT_EQ(Prefs::GetInt(keys::Character(selected), 0), 1) << "diver " << selected << " is locked";
        return;
    }
    const int cost = std::stoi(price);
    const int diver = cost / 100 - 1;
    ASSERT_GE(diver, 1);
    EXPECT_TRUE(shown("Canvas/PlayerSelection")) << "a locked diver never reaches the arena panel";
    std::array<int, kDivers> expected = locksBefore;
    if (c.coins >= cost) {
        expected[size_t(diver)] = 1;
        EXPECT_EQ(Prefs::GetInt(keys::Coins, -1), c.coins - cost);
        EXPECT_EQ(text(kCoinText), std::to_string(c.coins - cost));
        EXPECT_EQ(text(kToastText), "Successfully Unlocked");
    } else {
        EXPECT_EQ(Prefs::GetInt(keys::Coins, -1), c.coins);
        EXPECT_NE(text(kToastText), "Successfully Unlocked");
    }
    EXPECT_EQ(lockState(), expected) << "only the diver priced " << cost << " changes";
    run(2.0);
    EXPECT_EQ(Prefs::GetInt(keys::Coins, -1), c.coins >= cost ? c.coins - cost : c.coins) << "charged once";
}

std::vector<MovingCase> movingCases() {
    std::vector<MovingCase> cases;
    // The glide after a Forward press crosses into the next diver's window a
    // few frames in; a fling sweeps through several.
    for (int wait : {0, 1, 2, 3, 4, 6, 30}) {
        cases.push_back({Move::Forward, wait, 200});
        cases.push_back({Move::Forward, wait, 150});
    }
    for (int wait : {0, 2, 5, 10, 20}) {
        cases.push_back({Move::Fling, wait, 0});
        cases.push_back({Move::Fling, wait, 5000});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(WhileItMoves, MovingGallery, ::testing::ValuesIn(movingCases()),
                         [](const auto& info) { return name(info.param); });

class GalleryLocks : public GalleryFixture {};

TEST_F(GalleryLocks, APriceShownForADiverUnlockedMeanwhileChargesNothing) {
    Prefs::SetInt(keys::Coins, 500);
    startGallery();
    tap(kForward);
    run(1.5);
    ASSERT_EQ(text(kPrice), "200");
    press(kSelect);
    Prefs::SetInt(keys::Character(1), 1);  // unlocked another way as the finger lifts (an advertisement, say)
    release();
    EXPECT_EQ(Prefs::GetInt(keys::Coins, -1), 500);
    EXPECT_NE(text(kToastText), "Successfully Unlocked");
    EXPECT_TRUE(shown("Canvas/PlayerSelection"));
    frames(1);
    EXPECT_TRUE(shown(kSelectFace)) << "the face catches up";
}

TEST_F(GalleryLocks, LockedDiversAreDimmedUnderAPadlockUntilUnlocked) {
    Prefs::SetInt(keys::Coins, 200);
    startGallery();
    auto cell = [](int i) { return "Canvas/PlayerSelection/Window/Content/Diver" + std::to_string(i + 1); };
    auto portraitColour = [&](int i) { return must(cell(i) + "/Model").getComponent<pal::Image>()->color; };
    EXPECT_FALSE(shown(cell(0) + "/Lock"));
    EXPECT_EQ(portraitColour(0).r, 1.0f);
    for (int i = 1; i < kDivers; ++i) {
        EXPECT_TRUE(shown(cell(i) + "/Lock")) << i;
        EXPECT_LT(portraitColour(i).r, 0.5f) << i;
    }

    tap(kForward);
    run(1.5);
    tap(kSelect);  // 200 coins for the second diver
    frames(1);
    ASSERT_EQ(Prefs::GetInt(keys::Character(1), 0), 1);
    EXPECT_FALSE(shown(cell(1) + "/Lock"));
    EXPECT_EQ(portraitColour(1).r, 1.0f);
    EXPECT_TRUE(shown(cell(2) + "/Lock"));
}

}  // namespace
