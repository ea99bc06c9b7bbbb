// Transitions: which conditions let an animator leave its state, and when.
#include <functional>

#include "animator_fixture.h"

using namespace pal;
using namespace animtest;
using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

namespace {
struct AnimatorTransitions : AnimatorFixture {};
}  // namespace

TEST_F(AnimatorTransitions, ConditionsOnBoolIntFloatAndTriggerParameters) {
    struct Case {
        const char* what;
        Type type;
        Mode mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool taken;
    };
    auto none = [](Animator&) {};
    // "none" leaves p at its default, false or 0, which is why int 0 != 3 is taken. In the last
    // case a bool read as a number would pass, 1 > -1, so staying in Idle shows that the mode
    // itself is refused for that type.
    const Case cases[] = {
        {"bool set, If", Type::Bool, Mode::If, 0, [](Animator& a) { a.SetBool("p", true); }, true},
        {"bool unset, If", Type::Bool, Mode::If, 0, none, false},
        {"bool unset, IfNot", Type::Bool, Mode::IfNot, 0, none, true},
        {"bool set, IfNot", Type::Bool, Mode::IfNot, 0, [](Animator& a) { a.SetBool("p", true); }, false},
        {"int 4 > 3", Type::Int, Mode::Greater, 3, [](Animator& a) { a.SetInteger("p", 4); }, true},
        {"int 3 > 3", Type::Int, Mode::Greater, 3, [](Animator& a) { a.SetInteger("p", 3); }, false},
        {"int 2 < 3", Type::Int, Mode::Less, 3, [](Animator& a) { a.SetInteger("p", 2); }, true},
        {"int 3 == 3", Type::Int, Mode::Equals, 3, [](Animator& a) { a.SetInteger("p", 3); }, true},
        {"int 2 == 3", Type::Int, Mode::Equals, 3, [](Animator& a) { a.SetInteger("p", 2); }, false},
        {"int 3 != 3", Type::Int, Mode::NotEqual, 3, [](Animator& a) { a.SetInteger("p", 3); }, false},
        {"int 0 != 3", Type::Int, Mode::NotEqual, 3, none, true},
        {"float 0.75 > 0.5", Type::Float, Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.75f); }, true},
        {"float 0.5 < 0.5", Type::Float, Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
        {"float -1 < 0.5", Type::Float, Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("p", -1); }, true},
        {"trigger set, If", Type::Trigger, Mode::If, 0, [](Animator& a) { a.SetTrigger("p"); }, true},
        {"trigger unset, If", Type::Trigger, Mode::If, 0, none, false},
        {"a mode that does not fit the type never holds", Type::Bool, Mode::Greater, -1,
         [](Animator& a) { a.SetBool("p", true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto controller = std::make_shared<AnimatorController>();
        switch (c.type) {
            case Type::Bool: controller->addBool("p"); break;
            case Type::Int: controller->addInt("p"); break;
            case Type::Float: controller->addFloat("p"); break;
            case Type::Trigger: controller->addTrigger("p"); break;
        }
        controller->addState({"Idle", 1, true});
        controller->addState({"Run", 1, true});
        controller->addTransition("Idle", "Run").when("p", c.mode, c.threshold);
        Animator& a = spawn(controller);
        // This frame just enters Idle; conditions are first weighed in the next one, after the
        // case has set its value. Run has no way out, so a transition once taken is still visible
        // at the check.
        frame();
        c.set(a);
        frame();
        EXPECT_EQ(a.currentState().name, c.taken ? "Run" : "Idle");
        // All cases share one engine, so without this each case's animator would keep running
        // through the frames of those after it.
        engine.destroy(&a.object());
    }
}

TEST_F(AnimatorTransitions, AllConditionsMustHoldAndDefaultsCount) {
    auto controller = std::make_shared<AnimatorController>();
    controller->addBool("ready", true);
    controller->addInt("lives", 3);
    controller->addState({"Idle", 1, true});
    controller->addState({"Run", 1, true});
    // With the defaults, ready holds but 3 < 2 does not, so the animator stays. If the default of
    // lives were lost, 0 < 2 would hold and the second frame would already move to Run.
    controller->addTransition("Idle", "Run").when("ready", Mode::If).when("lives", Mode::Less, 2);
    Animator& a = spawn(controller);
    frame();
    frame();
    EXPECT_EQ(a.currentState().name, "Idle");
    a.SetInteger("lives", 1);
    frame();
    EXPECT_EQ(a.currentState().name, "Run");
}

TEST_F(AnimatorTransitions, ExitTimeWaitsForTheClipAtTheStatesSpeed) {
    auto controller = std::make_shared<AnimatorController>();
    // The last number is the speed: a clip of 0.5 s at half speed.
    controller->addState({"Climb", 0.5f, false, 0.5f});  // plays in 1 s
    controller->addState({"Stand", 1, true});
    controller->addTransition("Climb", "Stand").afterExitTime(1);
    Animator& a = spawn(controller);
    frame();  // enters Climb
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(a.currentState().name, "Climb");
    EXPECT_NEAR(a.currentState().normalizedTime, 0.8f, 1e-4f);
    // The time is seconds spent in the state, not seconds of the clip. After 0.8 s at half speed
    // the clip stands at 0.4 s of its 0.5 s, which is the normalized 0.8 above.
    EXPECT_NEAR(a.currentState().time, 0.8f, 1e-4f);
    // Eleven frames since entry make 1.1 s, one frame past the exit time, so rounding in the
    // summed tenths cannot decide the result.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(a.currentState().name, "Stand");
}

TEST_F(AnimatorTransitions, ATriggerWaitsForATransitionThatUsesItThenIsCleared) {
    Animator& a = spawn(diverController(nullptr));
    frame();
    a.SetTrigger("Go");  // nothing leaves Idle on Go
    frame();
    EXPECT_EQ(a.currentState().name, "Idle");
    // GetBool reads a trigger as well, without using it up.
    EXPECT_TRUE(a.GetBool("Go"));
    a.SetBool("CanRun", true);
    frame();
    EXPECT_EQ(a.currentState().name, "Run");
    // One frame takes one transition. Run could leave on Go straight away, but entering it ends
    // the evaluation, and moving from Idle to Run did not use the trigger, so it is still set for
    // the next frame.
    EXPECT_TRUE(a.GetBool("Go"));
    frame();
    EXPECT_EQ(a.currentState().name, "Dive");
    // Taking the transition that names Go is what clears it.
    EXPECT_FALSE(a.GetBool("Go"));
}

TEST_F(AnimatorTransitions, AnAnyStateTransitionLeavesAnyStateButNeverRestartsItsTarget) {
    auto controller = diverController(&journal);
    controller->addBool("Fall");
    // Fall is a bool and stays true, so this condition still holds in every frame after Dive is
    // entered. Without the rule that a target is not re-entered, the log would repeat exit and
    // enter for Dive instead of updates.
    controller->addAnyStateTransition("Dive").when("Fall", Mode::If);
    Animator& a = spawn(controller);
    frame();
    take();
    a.SetBool("Fall", true);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(take(), (Log{"exit Idle", "enter Dive", "update Dive", "update Dive", "update Dive"}));
    // The first of the four frames goes to entering Dive, and the other three add 0.1 s each.
    EXPECT_NEAR(a.currentState().time, 0.3f, 1e-4f);
}
