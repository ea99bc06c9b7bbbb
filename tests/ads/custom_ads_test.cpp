// The cross-promotion panel in the main menu: the order at the first start, a
// tap and the cursor, the untapped games first at the next start, a holder
// that already shows a game during the fill, a stored order that is no
// permutation, and a surviving panel after the menu is left.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/front_end_fixture.h"
#include "shared/StoreKeys.h"
#include "shared/settings.h"
#include "platform/core/log.h"
#include "platform/draw/sprite.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"

using pal::Prefs;

namespace {

constexpr int kGames = 22;

class Promotion : public FrontEnd {
protected:
    std::string holders = "Canvas/CustomAdsPanel/Frame/Holders";

    void startMenu() { startScene("Main Manu"); }
    void openPanel() {
        run(2.5);  // the intro pops the lower bar in
        tap("Canvas/LowerBar/MoreGames");
        run(0.3);
    }
    pal::Object& holder(int k) { return *must(holders).child(size_t(k)); }
    std::string holderPath(int k) { return holders + "/" + holder(k).name(); }
    std::vector<std::string> holderNames() {
        std::vector<std::string> names;
        for (int k = 0; k < 6; ++k) names.push_back(holder(k).name());
        return names;
    }
    void leaveAndReturn() {
        engine().loadSceneNow("Gallery");
        frames(2);
        engine().loadSceneNow("Main Manu");
        frames(1);
    }
    // The panel made first in the run, kept across scene loads.
    CustomAds* survivor() {
        for (const auto& root : engine().persistentScene().roots())
            if (auto* ads = root->getComponent<CustomAds>()) return ads;
        return nullptr;
    }
    // A scene with only a panel whose holders start under `names`.
    void startPanel(const std::vector<std::string>& names) {
        engine().registerScene("PromotionOnly", 41, [names] {
            pal::Object& canvas = pal::Object::create("Canvas");
            canvas.addComponent<pal::Canvas>();
            pal::Object& holders = pal::Object::create("Holders", &canvas);
            pal::RectTransform::of(holders);
            CustomAds& ads = pal::Object::create("CustomAds").addComponent<CustomAds>();
            pal::ObjectRef* fields[] = {&ads.Ad_Holder1, &ads.Ad_Holder2, &ads.Ad_Holder3,
                                        &ads.Ad_Holder4, &ads.Ad_Holder5, &ads.Ad_Holder6};
            for (size_t k = 0; k < 6; ++k) {
                pal::Object& h = pal::Object::create(names[k], &holders);
                pal::RectTransform::of(h);
                h.addComponent<pal::Image>();
                h.addComponent<pal::Button>();
                *fields[k] = &h;
            }
        });
        holders = "Canvas/Holders";
        startScene("PromotionOnly");
    }
};

// No store app is installed in these runs: a tap opens the store's web page.
std::string storeLink(int game) { return game::settings::storeWebPage(game::settings::kPromotedGames[size_t(game)].packageId); }

std::vector<int> storedOrder() {
    std::vector<int> order;
    for (int i = 0; i < kGames; ++i) order.push_back(Prefs::GetInt(keys::AdsIndex(i), -1));
    return order;
}

std::vector<int> identity() {
    std::vector<int> order;
    for (int i = 0; i < kGames; ++i) order.push_back(i);
    return order;
}

TEST_F(Promotion, TheFirstStartStoresTheIdentityAndShowsTheFirstSixGames) {
    startMenu();
    EXPECT_EQ(Prefs::GetInt(keys::LatestAds1, 0), 1);
    EXPECT_EQ(storedOrder(), identity());
    EXPECT_EQ(holderNames(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(CustomAds::currentAdIndex, 6);
    for (int k = 0; k < 6; ++k) {
        auto* image = holder(k).getComponent<pal::Image>();
        EXPECT_EQ(image->sprite, pal::SpriteLibrary::find("Promos/" + std::to_string(k) + "Ad"));
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(Promotion, ATapOpensTheStoreAppOnlyWhereOneIsInstalledElseTheWebPage) {
    const std::string game = game::settings::kPromotedGames[0].packageId;
    struct Case {
        std::vector<std::string> installed;
        std::string link;
    } cases[] = {
        {{}, game::settings::storeWebPage(game)},
        {{"org.other"}, game::settings::storeWebPage(game)},
        {{game::settings::kStorePackage}, game::settings::storeAppLink(game)},
        {{game::settings::kOldStorePackage}, game::settings::storeAppLink(game)},
    };
    for (const Case& c : cases) {
        packages.installed = c.installed;
        Prefs::SetInt(keys::LatestAds1, 0);  // game 0 on the first holder again
        opened.clear();
        startMenu();
        openPanel();
        tap(holderPath(0));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], c.link);
    }
}

TEST_F(Promotion, ATapAtOrderPositionZeroSendsTheGameToTheEndAndKeepsTheCursorsGame) {
    startMenu();
    openPanel();
    tap(holderPath(0));
    EXPECT_EQ(opened, std::vector<std::string>{storeLink(0)});
    std::vector<int> expected = identity();
    expected.erase(expected.begin());
    expected.push_back(0);
    EXPECT_EQ(storedOrder(), expected);
    // The cursor stepped back to 5 with the game it pointed at, which the holder now shows.
    EXPECT_EQ(holder(0).name(), "6");
    EXPECT_EQ(CustomAds::currentAdIndex, 6);

    // A game at or after the cursor leaves it alone: game 6 sits at position 5,
    // the cursor is put back to 2 (as a wrap-round would), and the holder
    // gets the game at 2.
    CustomAds::currentAdIndex = 2;
    tap(holderPath(0));
    EXPECT_EQ(opened.back(), storeLink(6));
    EXPECT_EQ(holder(0).name(), "3");
    EXPECT_EQ(CustomAds::currentAdIndex, 3);
}

TEST_F(Promotion, TheNextStartShowsTheUntappedGamesFirst) {
    startMenu();
    openPanel();
    tap(holderPath(2));
    tap(holderPath(4));
    leaveAndReturn();
    EXPECT_EQ(holderNames(), (std::vector<std::string>{"0", "1", "3", "5", "6", "7"}));
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(Promotion, AStoredOrderThatIsNoPermutationStartsAgainFromTheFirstGame) {
    struct Broken {
        const char* what;
        int index, value;
    } cases[] = {{"out of range", 3, 22}, {"negative", 0, -1}, {"duplicate, so one is missing", 7, 2}};
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.what);
        Prefs::SetInt(keys::LatestAds1, 1);
        for (int i = 0; i < kGames; ++i) Prefs::SetInt(keys::AdsIndex(i), kGames - 1 - i);
        Prefs::SetInt(keys::AdsIndex(b.index), b.value);
        pal::log::Capture log;
        engine().loadSceneNow("Main Manu");
        frames(1);
        EXPECT_TRUE(log.contains(pal::LogLevel::Warning, "not a permutation"));
        EXPECT_EQ(storedOrder(), identity());
        EXPECT_EQ(holderNames(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    }
}

TEST_F(Promotion, ASurvivingPanelKeepsNoHolderOfAnUnloadedMenu) {
    startMenu();
    CustomAds* first = survivor();
    ASSERT_NE(first, nullptr);
    leaveAndReturn();
    for (const pal::ObjectRef* h : {&first->Ad_Holder1, &first->Ad_Holder2, &first->Ad_Holder3, &first->Ad_Holder4,
                                    &first->Ad_Holder5, &first->Ad_Holder6})
        EXPECT_FALSE(*h);
    EXPECT_EQ(countAlive<CustomAds>(), 2);  // the survivor and the new menu's own
    openPanel();
    tap(holderPath(1));
    EXPECT_EQ(opened.size(), 1u);  // one panel answers the tap
}

// Fills of a panel whose holders start under the given names.
struct FillCase {
    const char* name;
    std::vector<std::string> initial;
    std::vector<std::string> filled;
    std::vector<int> openedGames;
};

class PromotionFill : public Promotion, public ::testing::WithParamInterface<FillCase> {};

TEST_P(PromotionFill, HolderNamesDecideWhatTheFillDoes) {
    const FillCase& c = GetParam();
    startPanel(c.initial);
    EXPECT_EQ(holderNames(), c.filled);
    std::vector<std::string> links;
    for (int g : c.openedGames) links.push_back(storeLink(g));
    EXPECT_EQ(opened, links);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PromotionFill,
    ::testing::Values(
        FillCase{"OutsideTheIndices", {"100", "101", "102", "103", "104", "105"}, {"0", "1", "2", "3", "4", "5"}, {}},
        // Holder 3 is named after game 0, which holder 1 already shows: it
        // counts as a tap, so game 0 goes to the end and holder 3 gets game 2.
        FillCase{"ADuplicateCountsAsATap", {"50", "51", "0", "53", "54", "55"}, {"0", "1", "2", "3", "4", "5"}, {0}},
        // A name that is no number ends the fill there.
        FillCase{"NotANumber", {"50", "51", "third", "53", "54", "55"}, {"0", "1", "third", "53", "54", "55"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
