// Lifecycle and frame order of the engine core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

using namespace pal;

namespace {
// Shared by the Recorders of a test, which append to it in call order. SetUp and take() empty it.
std::vector<std::string> g_events;

// Writes its id and the hook's name for each lifecycle call, so comparing the whole list checks
// which hooks ran, on which object and in what order, including hooks that must not run.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Awake() override { g_events.push_back(id + ".Awake"); }
    void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
    void Start() override { g_events.push_back(id + ".Start"); }
    void Update() override { g_events.push_back(id + ".Update"); }
    void LateUpdate() override { g_events.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
};

struct EngineTest : ::testing::Test {
    Engine engine;
    void SetUp() override { g_events.clear(); }
    // Returns the events so far and leaves the list empty, so each check sees only what happened
    // since the previous take().
    std::vector<std::string> take() { return std::exchange(g_events, {}); }
};
}  // namespace

TEST_F(EngineTest, SceneLoadWakesActiveObjectsAndStartsThemInTheFirstFrame) {
    engine.registerScene("A", 0, [] {
        Object::create("a").addComponent<Recorder>("a");
        Object& hidden = Object::create("h");
        // Hidden before it gets its component, so h must leave no event when the scene loads.
        hidden.setActive(false);
        hidden.addComponent<Recorder>("h");
        Object::create("b").addComponent<Recorder>("b");
    });
    engine.loadSceneNow("A");
    EXPECT_EQ(take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    engine.frame(0.1f);
    // Each pass covers all objects, in creation order, before the next pass begins: b.Start comes
    // before a.Update.
    EXPECT_EQ(take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                "b.LateUpdate"}));
    // Showing the hidden object wakes it; it starts in the next frame's pass.
    engine.find("h")->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    engine.find("h")->setActive(false);
    // No frame ran while h was visible, so there is no h.Start between waking and hiding.
    EXPECT_EQ(take(), (std::vector<std::string>{"h.OnDisable"}));
}

TEST_F(EngineTest, ParentHiddenDisablesChildrenAndDestroyRunsChildrenFirst) {
    engine.registerScene("A", 0, [] {
        Object& p = Object::create("p");
        p.addComponent<Recorder>("p");
        Object::create("c", &p).addComponent<Recorder>("c");
    });
    engine.loadSceneNow("A");
    engine.frame(0.1f);
    Object* p = engine.find("p");
    // The child is held by an ObjectRef because it is tested after its destruction. The plain
    // pointer p must not be followed after destroy(), so the parent is looked up again by name
    // instead.
    ObjectRef child = engine.find("p/c");
    p->setActive(false);
    take();
    EXPECT_FALSE(child->activeInHierarchy());
    // Hiding the parent changes only the child's effective state; its own switch stays on, so
    // showing the parent brings it back.
    EXPECT_TRUE(child->activeSelf());
    p->setActive(true);
    take();
    engine.destroy(p);
    // The child goes through both hooks before the parent's first one. Outside a pass the destroy
    // takes effect at once, without a frame.
    EXPECT_EQ(take(), (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(child);
    EXPECT_EQ(engine.find("p"), nullptr);
}

TEST_F(EngineTest, ComponentCreatedDuringAFrameStartsInTheNextFrame) {
    struct Spawner : Component {
        void Update() override {
            if (!done) Object::create("late").addComponent<Recorder>("late");
            // Keeps the second frame from creating another object, which would add events to the
            // list below.
            done = true;
        }
        bool done = false;
    };
    engine.registerScene("A", 0, [] { Object::create("s").addComponent<Spawner>(); });
    engine.loadSceneNow("A");
    engine.frame(0.1f);
    // Waking happens inside addComponent, but the new object gets no LateUpdate in this frame,
    // though that pass comes after the one that created it.
    EXPECT_EQ(take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    engine.frame(0.1f);
    EXPECT_EQ(take(), (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(EngineTest, DestroyInsideAPassTakesEffectAtTheEndOfThePass) {
    struct Killer : Component {
        ObjectRef victim;
        void Update() override {
            Engine::current().destroy(victim.get());
            g_events.push_back(victim ? "still there" : "gone");
        }
    };
    engine.registerScene("A", 0, [] {
        Killer& k = Object::create("k").addComponent<Killer>();
        Object& v = Object::create("v");
        v.addComponent<Recorder>("v");
        k.victim = &v;
    });
    engine.loadSceneNow("A");
    take();
    // v.LateUpdate is missing from the list because the destroy is carried out before the late
    // pass begins.
    engine.frame(0.1f);
    // The victim, later in creation order, still gets this pass's Update, then goes.
    EXPECT_EQ(take(), (std::vector<std::string>{"v.Start", "still there", "v.Update", "v.OnDisable", "v.OnDestroy"}));
}

TEST_F(EngineTest, DelayedDestroyCountsGameTime) {
    engine.registerScene("A", 0, [] { Object::create("v"); });
    engine.loadSceneNow("A");
    ObjectRef v = engine.find("v");
    // At scale 0.5 a 0.1 s frame adds 0.05 s of game time. Nine frames give 0.45 s and eleven give
    // 0.55 s, so neither check sits on the 0.5 s limit, where rounding would decide.
    engine.destroy(v.get(), 0.5f);
    engine.time().scale = 0.5f;
    engine.runFrames(9, 0.1f);  // 0.45 s of game time
    EXPECT_TRUE(v);
    engine.runFrames(2, 0.1f);
    EXPECT_FALSE(v);
}

TEST_F(EngineTest, TimeClampsLongFramesAndScales) {
    engine.time().scale = 2;
    engine.frame(1.0f);
    // The 1 s frame is cut to 1/3 s and then doubled by the scale. The unscaled and real times
    // keep the full second.
    EXPECT_FLOAT_EQ(engine.time().delta, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDelta, 1.0f);
    EXPECT_DOUBLE_EQ(engine.time().realtime, 1.0);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    // Each draw from a is matched by one from b, which keeps the two in step. For ints the upper
    // bound is left out, so range(0, 2) gives 0 or 1; an empty range such as (5, 5) returns its
    // lower bound.
    RandomSource a(42), b(42);
    for (int i = 0; i < 200; ++i) {
        int x = a.range(0, 2);
        EXPECT_EQ(x, b.range(0, 2));
        EXPECT_TRUE(x == 0 || x == 1);
        float f = a.range(-100.0f, 100.0f);
        EXPECT_EQ(f, b.range(-100.0f, 100.0f));
        EXPECT_GE(f, -100.0f);
        EXPECT_LE(f, 100.0f);
    }
    EXPECT_EQ(a.range(5, 5), 5);
}

namespace {
// Each N makes a separate type, hence a separate service with its own counter.
template <int N>
struct Spawned : System {
    static inline int phases = 0;
    void phase(Phase) override { ++phases; }
};
// Creates more services while the engine walks its systems.
struct Spawner : System {
    void phase(Phase p) override {
        if (p != Phase::Input) return;
        Engine& e = Engine::current();
        e.ensureService<Spawned<0>>();
        e.ensureService<Spawned<1>>();
        e.ensureService<Spawned<2>>();
        // A new Draw callback is added each frame, so the list of callbacks grows during a phase
        // as well as the list of systems.
        e.onPhase(Phase::Draw, [] {});
    }
};
}  // namespace

TEST_F(EngineTest, AServiceCreatedDuringAPhaseJoinsTheFrameSafely) {
    engine.ensureService<Spawner>();
    engine.runFrames(3, 0.1f);
    // Only requires that the service was reached; in which phase it first takes part is left open.
    EXPECT_GT(Spawned<2>::phases, 0);
}
