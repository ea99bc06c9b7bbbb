// The main menu through the real input path: the intro's timeline, the
// settings drop-down, the rating and social links with the package list, the
// exit panel, and the once-per-run objects whichever scene starts first.
#include <gtest/gtest.h>

#include "Scripts/SoundManager.h"
#include "Scripts/Test.h"
#include "ads/AdManager.h"
#include "front_end_fixture.h"
#include "shared/settings.h"
#include "platform/app/application.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/frontend/frontend_sprites.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Slack for every timing check, about 33 ms: tweens move once a frame, so a start or an end is
// seen up to a frame or so late.
constexpr float kTwoFrames = 2 * kFrameTime;

// Puts the menu on a clock that counts from the scene's first frame. A test calls startMenu()
// before until(), because until() measures from `started`.
class MainMenu : public FrontEnd {
protected:
    double started = 0;

    void startMenu() {
        startScene("Main Manu");
        // One frame is taken off because the clock has already moved past the scene's start, so t
        // = 0 is that start.
        started = engine().time().time - kFrameTime;  // the first frame has run
    }
    // Runs until `t` seconds after the scene's first frame.
    void until(double t) {
        while (engine().time().time < started + t - 1e-6) frames(1);
    }
    // Reads x alone, which stands for the whole scale of an object that grows evenly.
    float scaleOf(std::string_view path) { return must(path).localScale().x; }
};

TEST_F(MainMenu, IsTheFirstSceneAndInstallsTheLevelTable) {
    startMenu();
    ASSERT_EQ(engine().activeScene()->name(), "Main Manu");
    EXPECT_EQ(engine().activeScene()->buildIndex(), 0);
    // The default of 0 makes a missing key fail; only a stored positive value passes.
    EXPECT_GT(pal::Prefs::GetFloat(keys::IsJSONLoaded, 0), 0.0f);
}

TEST_F(MainMenu, IntroPlaysTitleButtonIconsThenPulse) {
    startMenu();
    // Both positions are taken before the slide begins, since the title later comes to rest at the
    // mark's height.
    const glm::vec3 titleStart = must("Canvas/Title").position();
    const glm::vec3 mark = must("Canvas/TitleMark").position();
    const size_t icons = must("Canvas/LowerBar").childCount();
    // Five icons also fix the length of the sampling loop below: the last one, i = 4, comes to
    // rest at 1.5 + 0.15 * 4 = 2.1 s.
    ASSERT_EQ(icons, 5u);

    until(0.5 - kTwoFrames);
    EXPECT_EQ(must("Canvas/Title").position(), titleStart);  // its slide waits 0.5 s
    EXPECT_GT(scaleOf("Canvas/PlayButton"), 0.0f);

    // Icon i grows from 1.0 + 0.15 i to 1.5 + 0.15 i: the first frame it
    // has grown at all, and the first at which it rests at 1.
    std::vector<double> began(icons, -1), ended(icons, -1);
    // A latch, so the title's height is compared once, on the first frame that is safely past 1.2
    // s.
    bool titleArrived = false;
    while (engine().time().time < started + 2.1 + kTwoFrames) {
        frames(1);
        const double t = engine().time().time - started;
        for (size_t i = 0; i < icons; ++i) {
            const float s = must("Canvas/LowerBar").child(i)->localScale().x;
            // The -1 marks an icon not seen yet, so only the first matching frame is kept. An icon
            // that never grows stays at -1 and fails the comparison after the loop.
            if (began[i] < 0 && s > 0) began[i] = t;
            // Exact equality is meant: the tween has to land on 1, not merely near it.
            if (ended[i] < 0 && s == 1.0f) ended[i] = t;
        }
        if (t >= 1.2 + kTwoFrames && !titleArrived) {
            titleArrived = true;
            EXPECT_NEAR(must("Canvas/Title").position().y, mark.y, 0.01f);
        }
        // Grown by 1.0 s; the pulse waits until 1.8 s.
        if (t >= 1.0 + kTwoFrames && t <= 1.8 - kTwoFrames) {
            EXPECT_EQ(scaleOf("Canvas/PlayButton"), 1.0f) << t;
        }
    }
    for (size_t i = 0; i < icons; ++i) {
        // Icon 2, for example, has to begin at 1.3 s and rest at 1.8 s, each within two frames.
        EXPECT_NEAR(began[i], 1.0 + 0.15 * double(i), kTwoFrames) << "icon " << i;
        EXPECT_NEAR(ended[i], 1.5 + 0.15 * double(i), kTwoFrames) << "icon " << i;
    }

    // The pulse starts at 1.8 s and takes a second each way between 1 and 1.1, so 2.3 s is halfway
    // up, 2.8 s the peak and 3.3 s halfway down.
    until(2.3);
    EXPECT_NEAR(scaleOf("Canvas/PlayButton"), 1.05f, 0.005f);
    until(2.8);
    EXPECT_NEAR(scaleOf("Canvas/PlayButton"), 1.1f, 0.005f);
    until(3.3);
    EXPECT_NEAR(scaleOf("Canvas/PlayButton"), 1.05f, 0.005f);  // and back
}

TEST_F(MainMenu, SettingsDropDownGrowsItsIconsInTurnAndHidesThemAtOnce) {
    startMenu();
    // Lets the intro end first; the lower bar's last icon is full size only at 2.1 s.
    run(2.5);
    const char* icons[] = {"Canvas/SettingsIcons/Music", "Canvas/SettingsIcons/Sound", "Canvas/SettingsIcons/Vibration"};
    ASSERT_FALSE(shown("Canvas/SettingsIcons"));

    tap("Canvas/LowerBar/Settings");
    EXPECT_TRUE(shown("Canvas/SettingsIcons"));
    // The checks fall between the staggered starts: at 0.05 s only the first icon has begun, at
    // 0.15 s the second has too, and by 0.75 s all three have finished.
    run(0.05);
    EXPECT_GT(scaleOf(icons[0]), 0.0f);
    EXPECT_EQ(scaleOf(icons[1]), 0.0f);  // 0.1 s behind the first
    EXPECT_EQ(scaleOf(icons[2]), 0.0f);
    run(0.1);
    EXPECT_GT(scaleOf(icons[1]), 0.0f);
    EXPECT_EQ(scaleOf(icons[2]), 0.0f);
    run(0.6);
    for (const char* icon : icons) EXPECT_EQ(scaleOf(icon), 1.0f) << icon;

    // The toggles are the settings component's.
    tap(icons[0]);
    // Read with a default of 1, so a 0 can only come from the tap having stored it.
    EXPECT_EQ(pal::Prefs::GetInt(keys::IsMusicOn, 1), 0);
    EXPECT_EQ(must(icons[0]).getComponent<pal::Image>()->sprite, frontend::sprites::musicOff());

    tap("Canvas/LowerBar/Settings");
    EXPECT_FALSE(shown("Canvas/SettingsIcons"));
    for (const char* icon : icons) EXPECT_EQ(scaleOf(icon), 0.0f) << icon;

    // Closed while the icons are still growing: their tweens are stopped, so
    // nothing grows them even once the container is shown again by hand.
    tap("Canvas/LowerBar/Settings");
    tap("Canvas/LowerBar/Settings");
    must("Canvas/SettingsIcons").setActive(true);
    // Longer than the whole staggered growth took above, so a tween left running would have shown
    // itself by now.
    run(0.8);
    for (const char* icon : icons) EXPECT_EQ(scaleOf(icon), 0.0f) << icon;
}

// One tap on a lower bar button, with the packages installed at that moment, the address it has to
// open and how many package lookups it may take.
struct LinkCase {
    const char* name;
    const char* button;
    std::vector<std::string> installed;
    std::string expected;
    size_t queries;
};

class MenuLinks : public MainMenu, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(MenuLinks, OpenTheStoreAppOrTheWebPageByTheInstalledPackages) {
    const LinkCase& c = GetParam();
    // Set before the scene starts, so the list is in place whenever the menu asks for it.
    packages.installed = c.installed;
    startMenu();
    run(2.5);
    tap(std::string("Canvas/LowerBar/") + c.button);
    // Stops the test here if nothing was opened, because the next line reads the first entry.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], c.expected);
    EXPECT_EQ(packages.queries.size(), c.queries);
    for (int flags : packages.queries) EXPECT_EQ(flags, 0);
}

const std::string kSelf = pal::app::kPackageIdentifier;

// The query counts pin the lookup order. Rating tries com.android.vending first and stops on a hit
// (1 query), then com.google.market (2), and falls back to the web page after both miss (still 2).
// The social link looks for one package only, so it takes 1 query either way.
INSTANTIATE_TEST_SUITE_P(
    Packages, MenuLinks,
    ::testing::Values(
        LinkCase{"RateWithStore", "Rate", {"org.other", "com.android.vending"}, "market://details?id=" + kSelf, 1},
        LinkCase{"RateWithOldStore", "Rate", {"com.google.market"}, "market://details?id=" + kSelf, 2},
        LinkCase{"RateWithNeither", "Rate", {}, game::settings::storeWebPage(kSelf), 2},
        LinkCase{"LikeWithSocialApp", "Like", {"com.facebook.katana"}, game::settings::kSocialDeepLink, 1},
        LinkCase{"LikeWithout", "Like", {"com.android.vending"}, game::settings::kSocialWebAddress, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, RatingIsStoredOnEveryTap) {
    startMenu();
    run(2.5);
    EXPECT_FALSE(pal::Prefs::HasKey(keys::IsRated));
    tap("Canvas/LowerBar/Rate");
    EXPECT_EQ(pal::Prefs::GetInt(keys::IsRated, 0), 1);
    // Put back to 0 by hand, since a second tap that stored nothing would otherwise still read as
    // 1.
    pal::Prefs::SetInt(keys::IsRated, 0);
    tap("Canvas/LowerBar/Rate");
    EXPECT_EQ(pal::Prefs::GetInt(keys::IsRated, 0), 1);
}

TEST_F(MainMenu, AShareWhosePictureCannotBeSavedSaysSoOnTheToast) {
    // This run draws nothing, so no capture can be written.
    startMenu();
    run(2.5);
    tap("Canvas/ShareButton");
    run(0.5);
    // The leading :: is needed: inside a fixture a plain Test would name the test framework's own
    // base class.
    EXPECT_EQ(text("Canvas/Toast/Text"), ::Test::kShareFailed);
    EXPECT_GT(must("Canvas/Toast/Text").getComponent<pal::Text>()->color.a, 0.5f) << "fading in";
}

TEST_F(MainMenu, BackKeyOpensTheExitPanelEvenDuringTheIntroAndReplaysItsGrow) {
    startMenu();
    back();
    ASSERT_TRUE(shown("Canvas/ExitPanel"));
    run(0.3);
    EXPECT_EQ(scaleOf("Canvas/ExitPanel/Frame"), 1.0f);
    back();
    // The panel was at full size a moment ago, so a small scale proves that the second press
    // restarted the growth instead of leaving the panel as it was.
    EXPECT_LT(scaleOf("Canvas/ExitPanel/Frame"), 0.2f);  // grows again from 0
    run(0.3);
    tap("Canvas/ExitPanel/Frame/No");
    EXPECT_TRUE(shown("Canvas/ExitPanel"));  // still shown while it shrinks
    run(0.3);
    EXPECT_FALSE(shown("Canvas/ExitPanel"));

    back();
    run(0.3);
    tap("Canvas/ExitPanel/Frame/Yes");
    EXPECT_TRUE(pal::app::quitRequested());
    // Withdraws the request so that it does not stay set once this test is over.
    pal::app::clearQuit();
}

TEST_F(MainMenu, OneAdObjectAndOneMusicObjectPerRun) {
    startMenu();
    run(2.5);
    tap("Canvas/PlayButton");
    frames(1);
    ASSERT_EQ(engine().activeScene()->name(), "Gallery");
    // Going back starts the menu a second time in the same run, which is when a duplicate ad or
    // music object would appear.
    back();
    frames(1);
    ASSERT_EQ(engine().activeScene()->name(), "Main Manu");
    run(0.5);
    EXPECT_EQ(countAlive<AdManager>(), 1);
    EXPECT_EQ(countAlive<SoundManager>(), 1);
    // The recorded calls are counted as well as the objects, so a second start that initialized
    // the ads or asked for the banner again would fail.
    EXPECT_EQ(ads.count("initialize"), 1u);
    EXPECT_EQ(ads.count("showBanner Bottom Adaptive"), 1u);
}

TEST_F(MainMenu, AGalleryThatStartsTheRunMakesThePersistentObjectsOnce) {
    startScene("Gallery");
    // Checked before the menu has ever run, so the gallery itself must have made the music object.
    EXPECT_TRUE(SoundManager::Instance);
    EXPECT_EQ(countAlive<AdManager>(), 1);
    tap("Canvas/Back");
    frames(1);
    ASSERT_EQ(engine().activeScene()->name(), "Main Manu");
    // Gives the menu's own start time to run before the objects are counted again.
    frames(2);
    EXPECT_EQ(countAlive<AdManager>(), 1);
    EXPECT_EQ(countAlive<SoundManager>(), 1);
}

}  // namespace
