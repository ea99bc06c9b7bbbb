// Who a tween belongs to and how it ends: replacement, stop, destroyed
// objects and components, scene loads, completion calls and what they may do.
#include "platform/core/log.h"
#include "tween_fixture.h"

using namespace pal;
using namespace pal::test;

namespace {

struct TweenLifetimeTest : TweenFixture {};

// A routine declared in a base class, bound through the derived component.
struct BaseRoutines : Component {
    int resets = 0;
    void Reset() { ++resets; }
};
struct DerivedController : BaseRoutines {};

}  // namespace

TEST_F(TweenLifetimeTest, ANewTweenOfTheSameKindReplacesTheRunningOneAndOtherKindsRunOn) {
    Tween::MoveTo(*box, {10, 0, 0}, linear(1, Completion::call(listener, &Listener::Took, 1)));
    Tween::ScaleTo(*box, glm::vec3(3.0f), linear(1, Completion::call(listener, &Listener::Took, 2)));
    seconds(0.5f);
    // A path is a move as well: it takes over from where the first move left off.
    Tween::MovePath(*box, {{5, 0, 0}, {5, 5, 0}}, linear(0.5f, Completion::call(listener, &Listener::Took, 3)));
    seconds(0.5f);
    EXPECT_EQ(box->position(), glm::vec3(5, 5, 0));
    EXPECT_EQ(box->localScale(), glm::vec3(3.0f));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"took 2", "took 3"}));
    EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(TweenLifetimeTest, ADelayedTweenTakesOverOnlyWhenItBeginsSoDelaysChainTweens) {
    Tween::ScaleTo(*box, glm::vec3(2.0f), linear(0.5f, done()));
    TweenParams shrink = linear(0.5f);
    shrink.delay = 1;
    Tween::ScaleTo(*box, glm::vec3(0.0f), shrink);
    seconds(0.5f);
    EXPECT_EQ(box->localScale(), glm::vec3(2.0f));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done"}));
    seconds(0.75f);
    EXPECT_FLOAT_EQ(box->localScale().x, 1.0f);
    seconds(0.25f);
    EXPECT_EQ(box->localScale(), glm::vec3(0.0f));
}

TEST_F(TweenLifetimeTest, StopEndsEveryTweenOfTheObjectWhereItIsWithNoCompletion) {
    Object& other = Object::create("other");
    Tween::MoveTo(*box, {8, 0, 0}, linear(1, done()));
    Tween::Value(*box, 0, 1, [](float) {}, linear(1, done()));
    TweenParams waiting = linear(1, done());
    waiting.delay = 2;
    Tween::ScaleTo(*box, glm::vec3(0.0f), waiting);
    Tween::MoveTo(other, {8, 0, 0}, linear(1));
    // Stopped from its own last update: that is a stop, not a completion.
    Tween::Value(other, 0, 1, [&](float v) { if (v == 1) Tween::Stop(other); }, linear(0.5f, done()));
    seconds(0.5f);
    Tween::Stop(*box);
    EXPECT_EQ(Tween::Count(), 0u);
    Tween::MoveTo(other, {8, 0, 0}, linear(0.5f));
    EXPECT_EQ(Tween::Count(), 1u);
    seconds(3);
    EXPECT_FLOAT_EQ(box->position().x, 4.0f);
    EXPECT_EQ(box->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(other.position(), glm::vec3(8, 0, 0));
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(TweenLifetimeTest, ATweenWhoseObjectIsDestroyedEndsWithoutCallingAnything) {
    std::vector<float> seen;
    Tween::MoveTo(*box, {8, 0, 0}, linear(1, done()));
    Tween::Value(*box, 0, 1, [&](float v) { seen.push_back(v); }, linear(1, done()));
    seconds(0.5f);
    engine.destroy(box);
    const size_t updates = seen.size();
    seconds(1);
    EXPECT_EQ(seen.size(), updates);
    EXPECT_EQ(Tween::Count(), 0u);
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(TweenLifetimeTest, ACompletionWhoseComponentIsDestroyedIsSkippedButTheTweenStillEnds) {
    Tween::ScaleTo(*box, glm::vec3(2.0f), linear(0.5f, done()));
    engine.destroy(&listener->object());
    seconds(0.5f);  // the listener is freed: calling it would be a use after free
    EXPECT_EQ(box->localScale(), glm::vec3(2.0f));
    EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(TweenLifetimeTest, CompletionsCarryTheirArgumentAndSkipOneThatWasDestroyed) {
    Object& panel = Object::create("panel");
    Object& gone = Object::create("gone");
    auto& controller = Object::create("derived").addComponent<DerivedController>();
    Tween::ScaleTo(*box, glm::vec3(0.0f), linear(0.25f, Completion::call(listener, &Listener::Took, 7)));
    Tween::ScaleTo(panel, glm::vec3(0.0f), linear(0.25f, Completion::call(listener, &Listener::Hide, &panel)));
    Tween::Value(panel, 0, 1, [](float) {}, linear(0.25f, Completion::call(listener, &Listener::Hide, &gone)));
    Tween::Value(*box, 0, 1, [](float) {}, linear(0.25f, Completion::call(&controller, &DerivedController::Reset)));
    engine.destroy(&gone);
    log::Capture capture;
    seconds(0.25f);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"took 7", "hid panel"}));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(controller.resets, 1);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "argument is null or was destroyed"));
}

namespace {
// Completion calls that do everything a game does from one: chain a new tween
// on the same object, destroy objects that still have tweens, load a scene.
struct Chainer : Component {
    Object* victim = nullptr;
    int rounds = 0;
    void Again() {
        if (++rounds < 3) {
            TweenParams p;
            p.time = 0.25f;
            p.onComplete = Completion::call(this, &Chainer::Again);
            Tween::ScaleTo(object(), glm::vec3(float(rounds + 1)), p);
        }
        if (victim) Engine::current().destroy(victim);
        victim = nullptr;
    }
    void LoadOtherScene() { Engine::current().loadSceneNow("T"); }
};
// Writes to a log that outlives it.
struct Witness : Component {
    std::vector<std::string>* log = nullptr;
    void Seen() { log->push_back("seen"); }
};
}  // namespace

TEST_F(TweenLifetimeTest, ACompletionMayStartTweensOnItsObjectAndDestroyObjectsMidFrame) {
    auto& chainer = box->addComponent<Chainer>();
    Object& victim = Object::create("victim");
    chainer.victim = &victim;
    TweenParams first = linear(0.25f);
    first.onComplete = Completion::call(&chainer, &Chainer::Again);
    Tween::ScaleTo(*box, glm::vec3(1.5f), first);
    // Same length, so these end in the same pass, after the destroy: neither
    // the victim's own tween nor a call into a component on it may run.
    Tween::MoveTo(victim, {5, 0, 0}, linear(0.25f, done()));
    std::vector<std::string> witnessed;
    auto& witness = victim.addComponent<Witness>();
    witness.log = &witnessed;
    Tween::MoveTo(listener->object(), {5, 0, 0}, linear(0.25f, Completion::call(&witness, &Witness::Seen)));
    seconds(1);
    EXPECT_EQ(chainer.rounds, 3);
    EXPECT_EQ(box->localScale(), glm::vec3(3.0f));
    EXPECT_EQ(listener->object().position(), glm::vec3(5, 0, 0));
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_TRUE(witnessed.empty());
    EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(TweenLifetimeTest, ACompletionThatLoadsASceneDropsEveryTweenOfTheOldScene) {
    auto& chainer = box->addComponent<Chainer>();
    Tween::ScaleTo(*box, glm::vec3(2.0f), linear(0.25f, Completion::call(&chainer, &Chainer::LoadOtherScene)));
    Tween::ScaleTo(listener->object(), glm::vec3(2.0f), linear(0.25f, done()));
    Tween::MoveTo(listener->object(), glm::vec3(2.0f), linear(1, done()));
    seconds(0.5f);
    EXPECT_EQ(engine.activeScene()->name(), "T");
    EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(TweenLifetimeTest, ASceneLoadDropsTheTweensOfItsObjectsAndKeepsThoseThatSurvive) {
    Object& music = Object::create("music");
    engine.dontDestroyOnLoad(music);
    Tween::Value(music, 0, 1, [](float) {}, linear(1));
    Tween::MoveTo(*box, {1, 0, 0}, linear(1, done()));
    engine.loadScene("T");
    seconds(0.5f);
    EXPECT_EQ(Tween::Count(), 1u);
    seconds(0.5f);
    EXPECT_EQ(Tween::Count(), 0u);
}
