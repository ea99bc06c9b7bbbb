// Trigger volumes: who hears about which collider, when, and in what order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"

using namespace pal;

namespace {

// Writes "<volume object>:<collider object>" for every report it hears, and
// runs `then` once, after the first, for callbacks that change the world.
struct Listener : Component {
    std::vector<std::string>* heard = nullptr;
    std::function<void(Collider&)> then;
    void OnTriggerEnter(Collider& other) override {
        heard->push_back(object().name() + ":" + other.object().name());
        if (auto once = std::exchange(then, nullptr)) once(other);
    }
};

struct PhysicsTriggers : ::testing::Test {
    Engine engine;
    std::vector<std::string> heard;

    // Water: a trigger box 10 wide whose surface is at y = 1.
    void SetUp() override {
        engine.registerScene("Pool", 0, [this] {
            Object& water = Object::create("Water");
            water.addComponent<BoxCollider2D>().size = {10, 2};
            water.getComponent<BoxCollider2D>()->isTrigger = true;
            water.addComponent<Listener>().heard = &heard;
        });
        engine.loadSceneNow("Pool");
    }
    Object& water() { return *engine.find("Water"); }
    // A diver's body part: a circle of radius 0.5, made outside the water.
    Object& part(const std::string& name) {
        Object& o = Object::create(name);
        o.setPosition({0, 10, 0});
        o.addComponent<CircleCollider2D>();
        return o;
    }
    // Enough frames for at least one fixed step.
    void step() { engine.runFrames(3, 1 / 60.f); }
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};

}  // namespace

TEST_F(PhysicsTriggers, OneEnterPerOverlapStartAndAgainAfterLeaving) {
    Object& head = part("Head");
    step();
    EXPECT_TRUE(take().empty());
    head.setPosition({0, 0.5f, 0});
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(take(), std::vector<std::string>{"Water:Head"});
    head.setPosition({0, 10, 0});
    step();
    head.setPosition({2, 0, 0});
    step();
    EXPECT_EQ(take(), std::vector<std::string>{"Water:Head"});
}

TEST_F(PhysicsTriggers, StartsInTheSameStepComeDeepestFirstThenInCreationOrder) {
    struct Entry {
        const char* what;
        float legsY, headY;
        std::vector<std::string> expected;
    };
    // Legs is created before Head; the surface is at y = 1 and parts have radius 0.5.
    const Entry entries[] = {
        {"the later one went in deeper", 1.3f, 1.1f, {"Water:Head", "Water:Legs"}},
        {"the earlier one went in deeper", 0.9f, 1.2f, {"Water:Legs", "Water:Head"}},
        {"equally deep", 1.3f, 1.3f, {"Water:Legs", "Water:Head"}},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.what);
        Object& legs = part("Legs");
        Object& head = part("Head");
        step();
        legs.setPosition({-2, e.legsY, 0});
        head.setPosition({2, e.headY, 0});
        step();
        EXPECT_EQ(take(), e.expected);
        engine.destroy(&legs);
        engine.destroy(&head);
    }
}

TEST_F(PhysicsTriggers, CollidersFollowTheirObjectsTurnOffsetAndScale) {
    // Up in the air: a thin arm held out from 1 to 2 right of its pivot, and
    // a point near the arm's far end once the arm is turned upright.
    Object& pivot = Object::create("Pivot");
    pivot.setPosition({0, 20, 0});
    Object& arm = Object::create("Arm", &pivot);
    auto& box = arm.addComponent<BoxCollider2D>();
    box.size = {1, 0.2f};
    box.offset = {1.5f, 0};
    box.isTrigger = true;
    arm.addComponent<Listener>().heard = &heard;
    Object& point = Object::create("Point");
    point.setPosition({0, 21.9f, 0});
    point.addComponent<CircleCollider2D>().radius = 0.05f;
    step();
    EXPECT_TRUE(take().empty()) << "the arm points along x";
    pivot.rotateWorld({0, 0, 1}, 90);
    step();
    EXPECT_EQ(take(), std::vector<std::string>{"Arm:Point"});

    // Twice the size, the arm reaches from 2 to 4 up: the point is clear, one at 3.8 is not.
    pivot.setLocalScale(glm::vec3(2));
    EXPECT_NEAR(box.bounds().min.y, 22, 1e-4f);
    EXPECT_NEAR(box.bounds().max.y, 24, 1e-4f);
    step();
    EXPECT_TRUE(take().empty());
    point.setPosition({0, 23.8f, 0});
    step();
    EXPECT_EQ(take(), std::vector<std::string>{"Arm:Point"});
}

TEST_F(PhysicsTriggers, OnlyEnabledCollidersOfActiveObjectsCount) {
    struct Way {
        const char* what;
        std::function<void(Object& water, Object& part, bool on)> set;
    };
    const Way ways[] = {
        {"part's object hidden", [](Object&, Object& p, bool on) { p.setActive(on); }},
        {"part's collider disabled", [](Object&, Object& p, bool on) { p.getComponent<Collider>()->setEnabled(on); }},
        {"water hidden", [](Object& w, Object&, bool on) { w.setActive(on); }},
        {"water's collider disabled", [](Object& w, Object&, bool on) { w.getComponent<Collider>()->setEnabled(on); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        Object& legs = part("Legs");
        way.set(water(), legs, false);
        legs.setPosition({0, 0, 0});
        step();
        EXPECT_TRUE(take().empty());
        way.set(water(), legs, true);
        step();
        EXPECT_EQ(take(), std::vector<std::string>{"Water:Legs"});
        // Off and on again while overlapping is a new start, even between two steps.
        way.set(water(), legs, false);
        way.set(water(), legs, true);
        step();
        EXPECT_EQ(take(), std::vector<std::string>{"Water:Legs"});
        engine.destroy(&legs);
    }
}

TEST_F(PhysicsTriggers, VolumesHearOtherTriggersButNotTheirOwnObject) {
    // A second volume that also carries a capsule of its own.
    Object& net = Object::create("Net");
    net.addComponent<BoxCollider2D>().isTrigger = true;
    auto& capsule = net.addComponent<CapsuleCollider2D>();
    capsule.direction = CapsuleDirection2D::Horizontal;
    capsule.size = {3, 1};
    net.addComponent<Listener>().heard = &heard;
    net.setPosition({0, 0.5f, 0});
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"Water:Net", "Water:Net", "Net:Water"}));
}

TEST_F(PhysicsTriggers, CallbacksThatDestroyOrHideCollidersAreSafe) {
    struct Entry {
        const char* what;
        std::function<void(PhysicsTriggers&, Collider&)> then;
        std::vector<std::string> expected;
    };
    const Entry entries[] = {
        {"the first report destroys the other part",
         [](PhysicsTriggers& t, Collider&) { t.engine.destroy(t.engine.find("Head")); },
         {"Water:Legs"}},
        {"the first report destroys the part it names",
         [](PhysicsTriggers& t, Collider& c) { t.engine.destroy(&c.object()); }, {"Water:Legs", "Water:Head"}},
        {"the first report hides the water", [](PhysicsTriggers& t, Collider&) { t.water().setActive(false); },
         {"Water:Legs"}},
        {"the first report destroys the water", [](PhysicsTriggers& t, Collider&) { t.engine.destroy(&t.water()); },
         {"Water:Legs"}},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.what);
        engine.loadSceneNow("Pool");
        water().getComponent<Listener>()->then = [this, &e](Collider& c) { e.then(*this, c); };
        Object& legs = part("Legs");
        Object& head = part("Head");
        step();
        legs.setPosition({-2, 0.5f, 0});
        head.setPosition({2, 1.2f, 0});
        for (int i = 0; i < 5; ++i) step();
        EXPECT_EQ(take(), e.expected);
    }
}
