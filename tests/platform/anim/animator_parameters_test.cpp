// Parameters, names and what the drawing reads: bad names are safe.
#include "animator_fixture.h"

using namespace pal;
using namespace animtest;

namespace {
struct AnimatorParameters : AnimatorFixture {};
}  // namespace

// Six calls on "nope", setters and getters of several types, give one warning between them, so the
// warning goes by name and not by call. The reads fall back to false or 0.
TEST_F(AnimatorParameters, UnknownOrMistypedNamesWarnOnceAndAreIgnored) {
    Animator& a = spawn(diverController(nullptr));
    a.SetInteger("count", 5);
    log::Capture capture;
    a.SetBool("nope", true);
    a.SetBool("nope", true);
    EXPECT_FALSE(a.GetBool("nope"));
    EXPECT_EQ(a.GetInteger("nope"), 0);
    EXPECT_EQ(a.GetFloat("nope"), 0);
    a.SetTrigger("nope");
    EXPECT_EQ(capture.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "'nope'"));

    // A write of the wrong type leaves the value alone: count stays 5 and CanRun stays false,
    // which keeps the animator in Idle below. Reading count as a float gives 0, not a converted 5.
    a.SetFloat("count", 2.5f);   // an int
    a.SetTrigger("CanRun");      // a bool
    EXPECT_EQ(a.GetInteger("count"), 5);
    EXPECT_EQ(a.GetFloat("count"), 0);
    EXPECT_FALSE(a.GetBool("CanRun"));
    EXPECT_EQ(capture.count(LogLevel::Warning), 3u);
    frame();
    frame();
    EXPECT_EQ(a.currentState().name, "Idle");
}

TEST_F(AnimatorParameters, AnAnimatorWithoutAControllerIsSafe) {
    Animator& a = Object::create("Bare").addComponent<Animator>();
    log::Capture capture;
    a.SetBool("CanRun", true);
    EXPECT_FALSE(a.GetBool("CanRun"));
    a.Play("Run");
    a.Play(0);
    frame();
    // With no state to report the info is blank, and its hash 0 matches what StringToHash gives
    // for the empty name.
    EXPECT_EQ(a.currentState().name, "");
    EXPECT_EQ(a.currentState().nameHash, 0);
    EXPECT_EQ(capture.count(LogLevel::Warning), 3u);
}

TEST_F(AnimatorParameters, ABadControllerIsReportedWhenBuiltAndNeverMisfires) {
    log::Capture capture;
    auto c = std::make_shared<AnimatorController>();
    c->addBool("b");
    c->addBool("b");
    c->addState({"Idle", 0, true});  // no clip: counts as one second
    c->addState({"Idle", 1, true});
    EXPECT_EQ(c->addState({"", 1, true}), -1);
    c->addTransition("Idle", "Ghost");
    c->addTransition("Ghost", "Idle");
    c->addTransition("Idle", "Idle").when("missing", AnimatorConditionMode::If);
    c->addHook<JournalHook>("Ghost", &journal, "");
    // Behind these seven reports stand the second b, the second Idle, the unnamed state, both
    // transitions with Ghost, the missing condition and the hook on Ghost.
    EXPECT_EQ(capture.count(LogLevel::Warning), 6u);
    EXPECT_EQ(capture.count(LogLevel::Error), 1u);
    Animator& a = spawn(c);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(a.currentState().name, "Idle");
    // One frame enters Idle and four play 0.4 s of its one second. Had the transition from Idle to
    // itself fired, the time would have gone back to 0.
    EXPECT_NEAR(a.currentState().normalizedTime, 0.4f, 1e-4f);
}

TEST(AnimatorNames, StringToHashIsStableAndZeroOnlyForTheEmptyName) {
    // FNV-1a over no bytes gives a nonzero offset basis, so the empty name is a case of its own.
    // That keeps 0 free for Play(0), which means the current state.
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));  // FNV-1a
    EXPECT_NE(Animator::StringToHash("Dive"), Animator::StringToHash("Run"));
    EXPECT_NE(Animator::StringToHash("Dive"), 0);
}

TEST(AnimatorNames, ClipPositionWrapsLoopsAndHoldsOneShots) {
    struct Case {
        float normalizedTime;
        bool loop;
        float position;
    };
    // A loop keeps the fraction, so exactly 1 is already back at 0; a one-shot stops at 1 and
    // stays on its end.
    const Case cases[] = {{0, true, 0}, {0.4f, false, 0.4f}, {2.25f, true, 0.25f}, {2.25f, false, 1}, {1, true, 0}};
    for (const Case& c : cases) {
        AnimatorStateInfo info;
        info.normalizedTime = c.normalizedTime;
        info.loop = c.loop;
        EXPECT_FLOAT_EQ(info.clipPosition(), c.position) << c.normalizedTime << (c.loop ? " looping" : " once");
    }
}
