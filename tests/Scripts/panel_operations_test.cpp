// Panel transitions, the generic toast and the result stars.
#include <gtest/gtest.h>

#include "Scripts/Animation/StarsAnimation.h"
#include "Scripts/PanelOperations.h"
#include "Scripts/SoundManager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/store/key_value_store.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// Passes itself to PanelOperations as the template argument, so the panel methods come from the
// base while the class is still a component that can start coroutines.
struct Controller : pal::Component, PanelOperations<Controller> {
    pal::ObjectRef toast;
    pal::Routine ToastShow(std::string ad) { return genericToast(toast, std::move(ad)); }
};

// The pointers are filled in by the scene's builder and refer to objects of the loaded scene, so
// they are usable only after SetUp has loaded it.
struct PanelsTest : ::testing::Test {
    pal::KeyValueStore store{""};
    pal::Engine engine;
    pal::AudioSource* panelSound = nullptr;
    Controller* controller = nullptr;
    pal::Object* panel = nullptr;
    pal::Object* frame = nullptr;
    pal::Image* strip = nullptr;
    pal::Text* label = nullptr;

    void SetUp() override {
        engine.registerScene("S", 0, [this] {
            controller = &pal::Object::create("controller").addComponent<Controller>();
            panel = &pal::Object::create("ExitPanel");
            pal::Object::create("shade", panel);
            frame = &pal::Object::create("frame", panel);
            // Hidden at the start, so that a panel found active later was shown by openPanal.
            panel->setActive(false);
            pal::Object& toast = pal::Object::create("toast");
            strip = &toast.addComponent<pal::Image>();
            label = &pal::Object::create("text", &toast).addComponent<pal::Text>();
            controller->toast = &toast;
            pal::Object& music = pal::Object::create("music");
            panelSound = &pal::Object::create("panel", &music).addComponent<pal::AudioSource>();
            // One second of sound, longer than the half second the open test runs, so the clip is
            // still playing when its time is read.
            panelSound->clip = std::make_shared<pal::AudioClip>(pal::AudioClip{"chime", 44100, std::vector<float>(44100, 0.1f)});
            music.addComponent<SoundManager>().PanelSound = panelSound;
        });
        engine.loadSceneNow("S");
    }
};
}  // namespace

TEST_F(PanelsTest, OpenGrowsTheFrameFromZeroAndASecondOpenReplaysItWithItsSound) {
    controller->openPanal(panel);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(panelSound->isPlaying());
    EXPECT_EQ(frame->localScale(), glm::vec3(0));
    // 30 frames are 0.5 s, twice the length of the tween, so the frame is at its full size and the
    // sound is well past its start.
    engine.runFrames(30, 1 / 60.0f);
    EXPECT_EQ(frame->localScale(), glm::vec3(1));
    EXPECT_GT(panelSound->time(), 0.4f);
    controller->openPanal(panel);
    EXPECT_FLOAT_EQ(panelSound->time(), 0.0f);  // played again from the start
    EXPECT_EQ(frame->localScale(), glm::vec3(0));
    engine.time().scale = 0;  // panel tweens run on real time
    // 6 frames are 0.1 s, and 0.1 / 0.25 = 0.4 of the way from 0 to 1.
    engine.runFrames(6, 1 / 60.0f);
    EXPECT_NEAR(frame->localScale().x, 0.4f, 0.02f);  // linear over 0.25 s
}

TEST_F(PanelsTest, CloseHidesOnlyWhenItsShrinkEndsOnRealTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        // Each pass opens the panel at normal speed, so only the close runs at the scale under
        // test.
        engine.time().scale = 1;
        controller->openPanal(panel);
        engine.runFrames(30, 1 / 60.0f);
        engine.time().scale = scale;  // a paused game still closes its panels
        controller->closepanel(panel);
        engine.runFrames(12, 1 / 60.0f);  // 0.2 s
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_LT(frame->localScale().x, 0.5f);
        // 12 frames (0.2 s) must leave the panel visible and 16 (about 0.267 s) must have hidden
        // it, which places the end of the shrink between the two. Hiding it any earlier would cut
        // the animation off.
        engine.runFrames(4, 1 / 60.0f);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(frame->localScale(), glm::vec3(0));
    }
}

TEST_F(PanelsTest, ToastFadesInWithTextAtTwiceTheStripThenHoldsAFrameAndFadesOut) {
    constexpr float dt = 0.125f;  // exact in binary, so the counter lands on 1 and 0
    engine.frame(dt);
    controller->StartCoroutine(controller->ToastShow("Successfully Unlocked"));
    EXPECT_EQ(label->text, "Successfully Unlocked");
    // The coroutine runs up to its first yield inside StartCoroutine, so the first pair is taken
    // before any frame. With the 19 frames below that makes 20 pairs, the length of the expected
    // list.
    std::vector<std::pair<float, float>> seen{{strip->color.a, label->color.a}};
    for (int i = 0; i < 19; ++i) {
        engine.frame(dt);
        seen.emplace_back(strip->color.a, label->color.a);
    }
    std::vector<std::pair<float, float>> expected;
    // The strip goes from 0 to 7 * 0.125 = 0.875 while the label reaches 1.75, so the label's
    // alpha is not held to 1. The counter's next value, 1, ends the fade-in without being written;
    // the fade-out then begins by writing it to both.
    for (int k = 0; k < 8; ++k) expected.emplace_back(k * dt, 2 * k * dt);  // fade-in
    expected.emplace_back(7 * dt, 14 * dt);                                 // the hold writes nothing
    for (int k = 8; k >= 0; --k) expected.emplace_back(k * dt, k * dt);     // fade-out down to the last a >= 0
    expected.emplace_back(0, 0);                                            // ended: nothing more written
    expected.emplace_back(0, 0);
    EXPECT_EQ(seen, expected);
    // The coroutine has ended and does not wait on with nothing to do.
    EXPECT_EQ(engine.pendingRoutineCount(), 0u);
    EXPECT_FLOAT_EQ(strip->color.r, 0.15f);
    EXPECT_FLOAT_EQ(label->color.r, 1.0f);
}

namespace {
struct StarsTest : ::testing::Test {
    pal::Engine engine;
    StarsAnimation* anim = nullptr;
    std::vector<pal::Image*> images;

    void build(int totalStars, int imageCount) {
        // The lambda holds build's parameters by reference. That works because loadSceneNow runs
        // it before build returns; loading this scene again later would read parameters that no
        // longer exist.
        engine.registerScene("S", 0, [&] {
            pal::Object& row = pal::Object::create("row");
            // Made inactive before the animation is added, so the fill cannot start until a test
            // shows the row.
            row.setActive(false);
            pal::Object& holder = pal::Object::create("stars", &row);
            anim = &row.addComponent<StarsAnimation>();
            anim->stars = &holder;
            anim->totalStars = totalStars;
            for (int i = 0; i < 4; ++i) {
                pal::Object& s = pal::Object::create("star" + std::to_string(i), &holder);
                s.setActive(false);
                auto& image = s.addComponent<pal::Image>();
                // Neither empty nor full, so a star that was never touched can be told from one
                // that was reset or filled.
                image.fillAmount = 0.25f;
                if (i < imageCount) anim->star.push_back(&image);
                images.push_back(&image);
            }
        });
        engine.loadSceneNow("S");
    }
    // Also has to find the row while it is inactive, since the tests use it to show the row for
    // the first time.
    pal::Object& row() { return *engine.find("row"); }
};
}  // namespace

TEST_F(StarsTest, FillStartsWhenFirstShownAndStopsAtTheImagesThereAre) {
    // Five stars are asked for but only three images are listed, so the fill has to stop at the
    // end of the list.
    build(5, 3);
    engine.runFrames(10, 0.05f);
    EXPECT_FALSE(images[0]->object().activeSelf());  // nothing until shown
    row().setActive(true);
    // 0.3 s is enough to show the first star but not yet the second, so the stars appear one after
    // another.
    engine.runFrames(6, 0.05f);
    EXPECT_TRUE(images[0]->object().activeSelf());
    EXPECT_FALSE(images[1]->object().activeSelf());
    engine.runFrames(40, 0.05f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(images[size_t(i)]->object().activeSelf()) << i;
        EXPECT_FLOAT_EQ(images[size_t(i)]->fillAmount, 1.0f) << i;
    }
    EXPECT_FALSE(images[3]->object().activeSelf());
    EXPECT_FLOAT_EQ(images[3]->fillAmount, 0.25f);  // only a star being filled changes
    // No tween is left running once the last listed star is full.
    EXPECT_EQ(pal::Tween::Count(), 0u);
}

// Three images are available, so it is the star count of 0 that keeps them hidden and unfilled.
TEST_F(StarsTest, NoStarsMeansNothingShownOrFilled) {
    build(0, 3);
    row().setActive(true);
    engine.runFrames(40, 0.05f);
    for (auto* image : images) {
        EXPECT_FALSE(image->object().activeSelf());
        EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    }
}
