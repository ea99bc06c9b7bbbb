// The order in which the world is drawn.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/shape_renderer.h"
#include "platform/draw/sprite_renderer.h"

using namespace pal;

namespace {
std::vector<std::string> names(const std::vector<const Drawable*>& list) {
    std::vector<std::string> out;
    for (auto* d : list) out.push_back(d->object().name());
    return out;
}

// The reference is to the component on the new object, so a caller can go on to set its colour,
// size or enabled state.
ShapeRenderer& shape(const std::string& name, int order, Object* parent = nullptr) {
    auto& s = Object::create(name, parent).addComponent<ShapeRenderer>();
    s.sortingOrder = order;
    return s;
}
}  // namespace

TEST(DrawList, OrdersBySortingOrderThenCreationAndSkipsWhatIsHidden) {
    Engine engine;
    ShapeRenderer* disabled = nullptr;
    engine.registerScene("S", 0, [&] {
        Object& parent = Object::create("parent");
        // Shares order 1 with a shape made two calls later. Being a child must not move it: among
        // equal orders only creation counts.
        shape("child-created-first", 1, &parent);
        shape("back", -5);
        shape("front", 10);
        shape("later-same-order", 1);
        // The shape below stays active and enabled itself; only its parent is switched off, so the
        // list has to take the whole chain of parents into account.
        Object& hidden = Object::create("hidden");
        shape("under-hidden", 0, &hidden);
        hidden.setActive(false);
        disabled = &shape("disabled", 0);
        disabled->setEnabled(false);
        Object::create("sprite").addComponent<SpriteRenderer>().sortingOrder = 1;
    });
    engine.loadSceneNow("S");
    // Instantiated after the scene has loaded, the survivor is the newest of the order 1 objects.
    // It has to be merged among the scene's objects, before "front", rather than added after them.
    engine.registerTemplate("keeper", []() -> Object& { return shape("survivor", 1).object(); });
    engine.dontDestroyOnLoad(engine.instantiate(engine.resource("keeper")));
    // Order -5 comes first, then the four of order 1 as they were created, then 10. The two shapes
    // left out have order 0 and would otherwise stand right after "back".
    EXPECT_EQ(names(DrawList::collect(engine)),
              (std::vector<std::string>{"back", "child-created-first", "later-same-order", "sprite", "survivor", "front"}));
    // The list is collected afresh on each call, so the new state and order count at once: 100
    // beats the 10 of "front".
    disabled->setEnabled(true);
    disabled->sortingOrder = 100;
    EXPECT_EQ(names(DrawList::collect(engine)).back(), "disabled");
}

TEST(DrawList, WorldMeshesComeInDrawOrderInScreenPixels) {
    Engine engine;
    Camera* camera = nullptr;
    engine.registerScene("S", 0, [&] {
        Object& cam = Object::create("cam");
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize = 960;  // one world unit per pixel on the default screen
        // Created first but with the higher order, so creation order alone would give the opposite
        // result. The two colours tell the meshes apart below.
        auto& top = shape("top", 2);
        top.color = Color::hex(0xff0000);
        top.object().setLocalPosition({100, 0, 0});
        auto& bottom = shape("bottom", 1);
        bottom.color = Color::hex(0x00ff00);
        bottom.size = {10, 20};
    });
    engine.loadSceneNow("S");
    const MeshList meshes = DrawList::worldMeshes(engine, *camera, RoundShapes::Meshes);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0].vertices[0].color, Color::hex(0x00ff00));
    EXPECT_EQ(meshes[1].vertices[0].color, Color::hex(0xff0000));
    // The 10 x 20 box sits on the screen's centre (540, 960).
    EXPECT_NEAR(meshes[0].vertices[0].position.x, 535.0f, 1e-3f);
    // Half the box's height below the centre: 960 - 10 = 950. Vertex 0 is thus a corner of the box
    // itself, not of a soft edge around it.
    EXPECT_NEAR(meshes[0].vertices[0].position.y, 950.0f, 1e-3f);
}
