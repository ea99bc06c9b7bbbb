// Playing a level without a mouse: the same dive by Space and by the finger
// is judged the same, the gamepad's south button is the finger only while no
// panel is up, and the tutorial names the controls last used.
#include "shared/StoreKeys.h"
#include "platform/input/input_injector.h"
#include "platform/store/prefs.h"
#include "scenes/dive_level_fixture.h"

namespace {

constexpr const char* kJump = "Canvas/TutorialPanel/Frame/Steps/Jump/Words";
constexpr const char* kRollWords = "Canvas/TutorialPanel/Frame/Steps/Roll/Words";

struct Judged {
    glm::quat turned{1, 0, 0, 0};  // the flying diver as it entered
    int diveType = 0, control = 0, flipsMet = 0, secondChance = 0;
    bool operator==(const Judged&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Judged& j) {
    return out << "{turned " << j.turned.w << " " << j.turned.z << ", dive " << j.diveType << ", control " << j.control << ", flips met "
               << j.flipsMet << ", second chance " << j.secondChance << "}";
}

class KeysPlay : public DiveLevelTest {
protected:
    void key(pal::Key k, bool down) {
        down ? pal::InputInjector::keyDown(k) : pal::InputInjector::keyUp(k);
        frames(1);
    }

    // A first try at level 5 with the dive type "Legs", rolling `rollFrames`
    // frames of flight, by the finger or by Space; judged as the level saw it.
    Judged dive(int rollFrames, bool byKeys) {
        for (const char* k : {keys::SecondChance, keys::DiveTypeComplete, keys::ControlComplete, keys::FlipComplete})
            pal::Prefs::SetInt(k, 0);
        startWithDiveType("Legs", 4);
        play();
        if (byKeys) {
            key(pal::Key::Space, true);  // on open sky: aim and jump
            key(pal::Key::Space, false);
            key(pal::Key::Space, true);  // on the roll control from now on
        } else {
            aimAndJump();
            press(kRoll);
        }
        EXPECT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 2));
        frames(rollFrames);
        byKeys ? key(pal::Key::Space, false) : release();
        EXPECT_TRUE(waitForJudging());
        return {must("Diver/Flyer").rotation(), storedInt(keys::DiveTypeComplete), storedInt(keys::ControlComplete),
                storedInt(keys::FlipComplete), storedInt(keys::SecondChance)};
    }
};

TEST_F(KeysPlay, TheSameDiveBySpaceAndByTheFingerIsJudgedTheSame) {
    useTable("f", 1, "C");
    struct Case {
        int rollFrames;
        int legsFirst;
    };
    // Hardly a roll, half a turn (head first), a whole turn (feet first again).
    for (const Case c : {Case{0, 1}, Case{kHeadFirstFrames, 0}, Case{43, 1}}) {
        const Judged byFinger = dive(c.rollFrames, false);
        const Judged byKeys = dive(c.rollFrames, true);
        EXPECT_EQ(byKeys, byFinger) << c.rollFrames << " frames of rolling";
        EXPECT_EQ(byKeys.diveType, c.legsFirst) << c.rollFrames;
    }
}

TEST_F(KeysPlay, RightHeldForASecondTakesTheAngleThroughItsWholeRange) {
    startLevel(0);
    play();
    key(pal::Key::Space, true);
    key(pal::Key::Right, true);
    frames(45);
    const int most = 15;
    const std::string early = text("Canvas/Controls/AngleReadout/Degree");
    EXPECT_LT(std::stoi(early), most) << "not at once: " << early;
    EXPECT_GT(std::stoi(early), 5) << early;
    frames(15);
    EXPECT_EQ(text("Canvas/Controls/AngleReadout/Degree"), "15 \u00B0") << "in about a second";
    key(pal::Key::Right, false);
    key(pal::Key::Space, false);
    EXPECT_FALSE(shown("AimMarker/Point")) << "letting go of Space starts the run-up";
}

TEST_F(KeysPlay, SouthPressesPlayWhileThePanelIsUpAndIsTheFingerOnceItIsGone) {
    useTable("f", 0, "C");
    startLevel(0);
    ASSERT_TRUE(runUntil([&] { return must("Canvas/TargetPanel").localScale().x >= 0.999f; }, 2));
    pal::InputInjector::padDown(pal::PadButton::South);
    frames(1);
    pal::InputInjector::padUp(pal::PadButton::South);
    ASSERT_TRUE(runUntil([&] { return gm().isUserPlaying; }, 2)) << "PLAY was pressed";
    EXPECT_FALSE(shown("Diver/Flyer"));

    pal::InputInjector::padDown(pal::PadButton::South);
    frames(1);
    pal::InputInjector::padDown(pal::PadButton::DpadRight);
    frames(30);
    EXPECT_NE(text("Canvas/Controls/AngleReadout/Degree"), "0 \u00B0") << "the d-pad aims";
    pal::InputInjector::padUp(pal::PadButton::DpadRight);
    pal::InputInjector::padUp(pal::PadButton::South);
    EXPECT_TRUE(runUntil([&] { return shown("Diver/Flyer"); }, 2)) << "letting go jumps";
}

TEST_F(KeysPlay, TheTutorialNamesTheControlsUsedLast) {
    startLevel(0);
    pal::Prefs::SetInt(keys::Tutorial, 0);
    run(1.5);
    tap(kPlay);
    run(1.5);
    ASSERT_TRUE(shown(kJump));
    auto says = [&](const char* jump, const char* roll) {
        EXPECT_EQ(text(kJump), jump);
        EXPECT_EQ(text(kRollWords), roll);
    };
    says("Press, then lift to jump", "Hold ROLL in the air to flip");
    key(pal::Key::Tab, true);
    says("Hold Space, then let go to jump", "Hold Space in the air to flip");
    pal::InputInjector::padDown(pal::PadButton::DpadDown);
    frames(1);
    says("Hold A, then let go to jump", "Hold A in the air to flip");
    touchMove({10, 10});
    says("Press, then lift to jump", "Hold ROLL in the air to flip");
}

}  // namespace
