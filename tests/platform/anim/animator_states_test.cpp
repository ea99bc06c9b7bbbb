// States: hooks in frame order, Play, and hooks that change their own animator.
#include "animator_fixture.h"

using namespace pal;
using namespace animtest;

namespace {
struct AnimatorStates : AnimatorFixture {};

// Writes the per-frame calls beside the hooks, to show where animators run.
struct Probe : Component {
    // Set this before the first frame, since both calls write through it.
    Log* log = nullptr;
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

struct HideOnEnter : StateHook {
    void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.object().setActive(false); }
};

struct SwapOnExit : StateHook {
    explicit SwapOnExit(std::shared_ptr<const AnimatorController> next) : next(std::move(next)) {}
    void OnStateExit(Animator& a, const AnimatorStateInfo&) override { a.setController(next); }
    std::shared_ptr<const AnimatorController> next;
};
}  // namespace

// The frame that enters a state gives no update for it, and a frame with a transition gives exit
// then enter, with no update of the state being left.
TEST_F(AnimatorStates, HooksHearEnterUpdatesAndExitBetweenUpdateAndLateUpdate) {
    Animator& a = spawn(diverController(&journal));
    a.object().addComponent<Probe>().log = &journal;
    frame();
    frame();
    EXPECT_EQ(take(), (Log{"Update", "enter Idle", "LateUpdate", "Update", "update Idle", "LateUpdate"}));
    a.SetBool("CanRun", true);
    frame();
    frame();
    a.SetTrigger("Go");
    frame();
    EXPECT_EQ(take(), (Log{"Update", "exit Idle", "enter Run", "LateUpdate", "Update", "update Run", "LateUpdate",
                           "Update", "exit Run", "enter Dive", "LateUpdate"}));
    EXPECT_EQ(a.currentState().nameHash, Animator::StringToHash("Dive"));
}

TEST_F(AnimatorStates, PlayZeroRestartsTheCurrentStateAndPlayByNameJumps) {
    Animator& a = spawn(diverController(&journal));
    a.SetBool("CanRun", true);
    // The first frame enters Idle, the second enters Run at time 0, and the last three advance it.
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_EQ(a.currentState().name, "Run");
    EXPECT_NEAR(a.currentState().normalizedTime, 0.6f, 1e-4f);  // 0.3 s of a 0.5 s clip
    take();

    // Play takes effect in the next frame, as an exit and an enter. A restart made at once would
    // have let that frame add an update and 0.1 s.
    a.Play(0);
    frame();
    EXPECT_EQ(take(), (Log{"exit Run", "enter Run"}));
    EXPECT_EQ(a.currentState().normalizedTime, 0);
    EXPECT_EQ(a.currentState().time, 0);
    frame();
    EXPECT_NEAR(a.currentState().normalizedTime, 0.2f, 1e-4f);

    a.Play("Dive");
    frame();
    // The update belongs to the frame before Play("Dive"), whose journal was not taken.
    EXPECT_EQ(take(), (Log{"update Run", "exit Run", "enter Dive"}));

    log::Capture capture;
    a.Play(12345);
    a.Play("Nowhere");
    frame();
    EXPECT_EQ(capture.count(LogLevel::Warning), 2u);
    EXPECT_EQ(take(), (Log{"update Dive"}));
}

TEST_F(AnimatorStates, AHookThatHidesItsAnimatorStopsItAndShowingItStartsOver) {
    auto controller = diverController(&journal);
    // Hooks on a state run in the order they were added: the plain journal, the one that hides,
    // then "after ". Hiding cuts off the rest, so "after enter Run" is missing from the log, and
    // the third frame adds nothing.
    controller->addHook<HideOnEnter>("Run");
    controller->addHook<JournalHook>("Run", &journal, "after ");
    Animator& a = spawn(controller);
    frame();
    a.SetBool("CanRun", true);
    frame();
    frame();
    EXPECT_EQ(take(), (Log{"enter Idle", "exit Idle", "enter Run"}));
    EXPECT_FALSE(a.object().activeInHierarchy());
    a.SetBool("CanRun", false);
    a.object().setActive(true);
    frame();
    // Shown again, the animator begins at Idle instead of resuming Run, and Run never hears an
    // exit.
    EXPECT_EQ(take(), (Log{"enter Idle"}));
}

TEST_F(AnimatorStates, AHookThatSwapsTheControllerEndsTheEvaluationSafely) {
    auto pool = std::make_shared<AnimatorController>();
    pool->addState({"Swim", 1, true});
    pool->addHook<JournalHook>("Swim", &journal, "");
    auto diver = diverController(nullptr);
    // The swap has to come before the journal hook: the log then lacks "exit Run", which shows
    // that no later hook of the old controller is called.
    diver->addHook<SwapOnExit>("Run", pool);
    diver->addHook<JournalHook>("Run", &journal, "");
    // Only the animator holds the diver's controller: the swap frees it, and
    // the hook that does it, while the hook runs.
    Animator& a = spawn(std::move(diver));
    a.SetBool("CanRun", true);
    frame();
    frame();
    a.SetTrigger("Go");
    frame();
    // Swim is current once the swapping frame ends, but its enter waits for the next frame.
    // Entered at once, it would have logged an update there too.
    EXPECT_EQ(a.currentState().name, "Swim");
    frame();
    EXPECT_EQ(take(), (Log{"enter Run", "enter Swim"}));
}

TEST_F(AnimatorStates, AnimatorsRunInCreationOrderWhateverOrderTheyWereShownIn) {
    Animator& first = spawn(diverController(&journal, "first "), "First");
    spawn(diverController(&journal, "second "), "Second");
    frame();
    // Turning First off and on makes it start over, hence a second enter, yet it still runs ahead
    // of Second.
    first.setEnabled(false);
    first.setEnabled(true);
    frame();
    EXPECT_EQ(take(), (Log{"first enter Idle", "second enter Idle", "first enter Idle", "second update Idle"}));
}
