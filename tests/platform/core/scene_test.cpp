// Scene switches, survivors, templates and handles.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace pal;

namespace {
struct Counter : Component {
    // One total for all Counters. SetUp clears it and then loads Menu, whose root wakes, so each
    // test of the fixture starts at 1.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

struct ScenesTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        Counter::awakes = 0;
        engine.registerScene("Menu", 0, [] { Object::create("menuRoot").addComponent<Counter>(); });
        // The build indices skip 1, so loading by number has to go by the registered index and not
        // by the order of registration.
        engine.registerScene("Level", 2, [] { Object::create("levelRoot").addComponent<Counter>(); });
        engine.registerScene("Other", 3, [] { Object::create("otherRoot"); });
        engine.loadSceneNow("Menu");
    }
};
}  // namespace

TEST_F(ScenesTest, SeveralRequestsInOneFrameMakeOneSwitchToTheLast) {
    const int before = engine.sceneSwitchCount();
    // Requests by name and by index replace one another. The last, index 2, is Level, so Other is
    // never entered and the switch count rises by one.
    engine.loadScene("Level");
    engine.loadScene(3);
    engine.loadScene(2);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");  // not before the end of the frame
    engine.frame(0.016f);
    EXPECT_EQ(engine.sceneSwitchCount(), before + 1);
    EXPECT_EQ(engine.activeScene()->name(), "Level");
    EXPECT_EQ(engine.activeScene()->buildIndex(), 2);
    EXPECT_EQ(engine.find("menuRoot"), nullptr);
}

TEST_F(ScenesTest, BackgroundLoadTakesEffectAtTheEndOfTheNextFrame) {
    // One frame later than loadScene, which switches at the end of the frame that is running.
    engine.loadSceneAsync("Level");
    engine.frame(0.016f);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    engine.frame(0.016f);
    EXPECT_EQ(engine.activeScene()->name(), "Level");
}

TEST_F(ScenesTest, SurvivorsKeepTheirStateAcrossLoads) {
    ObjectRef menuRoot = engine.find("menuRoot");
    engine.dontDestroyOnLoad(*menuRoot);
    engine.loadScene("Level");
    engine.frame(0.016f);
    ASSERT_TRUE(menuRoot);
    // The survivor can still be found by name from the new scene, and it is the same object.
    EXPECT_EQ(engine.find("menuRoot"), menuRoot.get());
    EXPECT_EQ(Counter::awakes, 2);  // menu once, level once: the survivor is not woken again
}

TEST_F(ScenesTest, UnknownSceneIsAnErrorAndChangesNothing) {
    log::Capture cap;
    // One request by name and one by index; each logs its own error.
    engine.loadScene("Nowhere");
    engine.loadScene(99);
    engine.frame(0.016f);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    EXPECT_EQ(cap.count(LogLevel::Error), 2u);
}

TEST_F(ScenesTest, TemplatesInstantiateUnderAParentAtAPosition) {
    engine.registerTemplate("Divers/1", [] () -> Object& {
        Object& root = Object::create("Diver");
        Object::create("Body", &root).setLocalPosition({0, 1, 0});
        root.addComponent<Counter>();
        return root;
    });
    Object& holder = Object::create("holder");
    holder.setPosition({10, 0, 0});
    // Given only a parent, the copy sits at the parent's origin, so its world position is the
    // holder's (10, 0, 0).
    Object& a = engine.instantiate(engine.resource("Divers/1"), &holder);
    EXPECT_EQ(a.parent(), &holder);
    EXPECT_EQ(a.position(), glm::vec3(10, 0, 0));
    // This form takes a world position and a rotation. glm::quat takes w first, so (1, 0, 0, 0)
    // means no rotation, and Body, one unit up, ends at (2, 4, 4).
    Object& b = engine.instantiate(engine.resource("Divers/1"), {2, 3, 4}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(b.position(), glm::vec3(2, 3, 4));
    EXPECT_EQ(b.child(0)->position(), glm::vec3(2, 4, 4));
    // One from the menu root and one for each copy; registering the template or asking for it
    // wakes nothing.
    EXPECT_EQ(Counter::awakes, 3);
    log::Capture cap;
    EXPECT_FALSE(engine.resource("Divers/9"));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Divers/9"));
}

TEST_F(ScenesTest, HandlesReadEmptyAfterDestroyAndAfterASceneSwitch) {
    ObjectRef root = engine.find("menuRoot");
    Handle<Counter> comp = root->getComponent<Counter>();
    ASSERT_TRUE(comp);
    engine.loadScene("Other");
    engine.frame(0.016f);
    EXPECT_FALSE(root);
    EXPECT_FALSE(comp);
    EXPECT_EQ(root.get(), nullptr);
}

TEST(Transform, WorldAndLocalFollowTheParentChain) {
    Engine engine;
    engine.registerScene("S", 0, [] {});
    engine.loadSceneNow("S");
    Object& p = Object::create("p");
    p.setPosition({1, 0, 0});
    p.setLocalScale({2, 2, 2});
    p.rotateWorld({0, 0, 1}, 90);
    Object& c = Object::create("c", &p);
    // The parent's scale turns (1, 0, 0) into (2, 0, 0), the quarter turn about z makes it (0, 2,
    // 0), and the parent's position moves it to (1, 2, 0).
    c.setLocalPosition({1, 0, 0});
    glm::vec3 w = c.position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    c.setPosition({5, 5, 0});
    EXPECT_NEAR(c.position().x, 5, 1e-5);
    EXPECT_NEAR(c.position().y, 5, 1e-5);
    // Leaving the parent keeps the world position and size: the local scale has to become 2 to
    // make up for the lost parent scale.
    c.setParent(nullptr);
    EXPECT_NEAR(c.position().x, 5, 1e-4);
    EXPECT_NEAR(c.lossyScale().x, 2, 1e-4);
    log::Capture cap;
    // p has no children left, so the index is out of range: the result is null with a warning, not
    // a crash.
    EXPECT_EQ(p.child(3), nullptr);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "no child 3"));
}
