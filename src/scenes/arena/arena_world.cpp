#include "scenes/arena/arena_world.h"

#include <cmath>
#include <vector>

#include "Scripts/GameManager.h"
#include "Scripts/WaterCollision.h"
#include "platform/core/engine.h"
#include "platform/draw/shape_renderer.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/ui/canvas.h"
#include "scenes/arena/arena_geometry.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/arena_templates.h"
#include "scenes/arena/ui_kit.h"

namespace arena {

namespace {
namespace g = geometry;

// How far the sky, the sea and the land reach to either side: past the edges of
// the widest view (21:9 over the band the camera frames).
constexpr float kWorldWidth = 160.0f;
constexpr float kInland = -kWorldWidth / 2;
// Where the cliffs' shaded wall starts: off the side of a portrait view, so
// that the land beyond it is its darkest shade.
constexpr float kWallBack = -10.0f;

// Draw order of the world, back to front; the divers draw between the rocks
// and the front of the sea, so a diver that enters the water disappears in it.
enum Layer { kSky = -20, kSun = -19, kFarSea = -10, kRock = -5, kLedge = -4, kFrontSea = 20, kFoam = 21 };

pal::ShapeRenderer& shape(const std::string& name, pal::Object* parent, glm::vec3 at, int layer) {
    pal::Object& o = pal::Object::create(name, parent);
    o.setLocalPosition(at);
    pal::ShapeRenderer& s = o.addComponent<pal::ShapeRenderer>();
    s.sortingOrder = layer;
    return s;
}

void rect(pal::ShapeRenderer& s, glm::vec2 size, pal::Color bottom, pal::Color top) {
    s.kind = pal::ShapeKind::Rect;
    s.size = size;
    s.color = bottom;
    s.gradient = pal::Gradient::Vertical;
    s.gradientColor = top;
}

void buildSky(const ArenaLook& look) {
    pal::Object& sky = pal::Object::create("Sky");
    rect(shape("Gradient", &sky, {0, 14, 5}, kSky), {kWorldWidth, 36}, look.skyBottom, look.skyTop);
    pal::ShapeRenderer& sun = shape("Sun", &sky, {4.2f, 19.5f, 5}, kSun);
    sun.kind = pal::ShapeKind::Circle;
    sun.radius = look.sunRadius;
    sun.color = look.sun;
    if (!look.nightSky) return;
    const glm::vec2 stars[] = {{-5.5f, 23.5f}, {-1.5f, 22.0f}, {1.0f, 24.0f}, {6.2f, 22.8f}, {-6.8f, 20.5f},
                               {2.6f, 17.0f},  {6.9f, 14.6f},  {-0.5f, 18.8f}};
    // The same stars again, mirrored, beside the portrait view for a wide one.
    constexpr float kRepeat = 17.5f;
    for (const float shift : {0.0f, -kRepeat, kRepeat, -2 * kRepeat, 2 * kRepeat}) {
        const float flip = shift == 0.0f || std::abs(shift) > kRepeat ? 1.0f : -1.0f;
        for (const glm::vec2& at : stars) {
            pal::ShapeRenderer& star = shape("Star", &sky, {at.x * flip + shift, at.y, 5}, kSun);
            star.kind = pal::ShapeKind::Circle;
            star.radius = 0.07f;
            star.color = pal::Color::white().withAlpha(0.8f);
        }
    }
}

// A cliff of height `top` whose sea side is a rough wall ending at the edge.
pal::Object& buildCliff(const std::string& name, pal::Object* parent, float top, const ArenaLook& look) {
    pal::Object& cliff = pal::Object::create(name, parent);
    const float e = g::kCliffEdge;
    const float foot = -g::kSeaDepth;
    // The land behind the cliff, in the shade the wall's gradient starts from;
    // it runs on under the wall, which is drawn over it.
    const float back = kWallBack + 0.1f;
    pal::ShapeRenderer& land = shape("Inland", &cliff, {(kInland + back) / 2, (foot + top) / 2, 0}, kRock);
    land.kind = pal::ShapeKind::Rect;
    land.size = {back - kInland, top - foot};
    land.color = look.rockDark;
    pal::ShapeRenderer& rock = shape("Rock", &cliff, {0, 0, 0}, kRock);
    rock.kind = pal::ShapeKind::Polygon;
    // The wall falls back under the lip, clear of the divers' flight.
    rock.points = {{kWallBack, foot},       {kWallBack, top},       {e - 0.1f, top},        {e, top - 0.4f},
                   {e - 0.45f, top * 0.7f}, {e - 0.9f, top * 0.45f}, {e - 0.6f, top * 0.2f}, {e - 0.3f, foot}};
    rock.color = look.rockDark;
    rock.gradient = pal::Gradient::Horizontal;
    rock.gradientColor = look.rockLight;
    pal::ShapeRenderer& ledge = shape("Ledge", &cliff, {(e + kInland) / 2, top + 0.12f, 0}, kLedge);
    ledge.kind = pal::ShapeKind::RoundedRect;
    ledge.size = {e - kInland, 0.35f};
    ledge.radius = 0.15f;
    ledge.color = look.ledge;
    return cliff;
}

void buildCliffs(const ArenaLook& look, GameManager& gm) {
    pal::Object& cliffs = pal::Object::create("Cliffs");
    buildCliff("Cliff0", &cliffs, g::kCliffTop[0], look);
    // The higher cliff waits for the second chance.
    buildCliff("Cliff1", &cliffs, g::kCliffTop[1], look).setActive(false);
    gm.cliffs = &cliffs;

    pal::Object& stands = pal::Object::create("PlayerPosOnCliff");
    for (int k = 0; k < 2; ++k)
        pal::Object::create("Stand" + std::to_string(k), &stands).setLocalPosition({g::kStandX, g::kCliffTop[k], 0});
    gm.playerPosOnCliff = &stands;

    pal::Object& dest = pal::Object::create("DestPoints");
    pal::Object::create("DiveTarget", &dest).setLocalPosition(g::kDiveTarget);
    gm.destPoints = &dest;
    gm.playerMovementSpeed = g::kFlightSpeed;
}

WaterCollision& buildSea(const ArenaLook& look) {
    pal::Object& sea = pal::Object::create("Sea");
    const float depth = g::kSeaDepth;
    rect(shape("Far", &sea, {0, -depth / 2, 0}, kFarSea), {kWorldWidth, depth}, look.seaBottom, look.seaTop);
    pal::ShapeRenderer& front = shape("Front", &sea, {0, -0.05f - (depth - 0.1f) / 2, 0}, kFrontSea);
    rect(front, {kWorldWidth, depth - 0.1f}, look.seaBottom, look.seaTop.withAlpha(0.92f));
    pal::ShapeRenderer& foam = shape("Foam", &sea, {0, -0.05f, 0}, kFoam);
    foam.kind = pal::ShapeKind::Rect;
    foam.size = {kWorldWidth, 0.12f};
    foam.color = pal::Color::white().withAlpha(0.7f);

    // The trigger volume: its top is the water surface.
    pal::Object& water = pal::Object::create("Water");
    water.setLocalPosition({0, g::kSurface - 10, 0});
    pal::BoxCollider2D& volume = water.addComponent<pal::BoxCollider2D>();
    volume.isTrigger = true;
    volume.size = {60, 20};
    WaterCollision& trigger = water.addComponent<WaterCollision>();
    trigger.splash = pal::Engine::current().resource(kSplashTemplate);
    return trigger;
}

void buildAimMarker(GameManager& gm) {
    // A world-space canvas, so the marker sits on the water where the diver will land.
    pal::Object& holder = pal::Object::create("AimMarker");
    holder.setLocalPosition({0, g::kSurface + 0.1f, 0});
    holder.addComponent<pal::Canvas>().renderMode = pal::RenderMode::WorldSpace;
    // The dive control moves the holder to 0.43 short of the dive target;
    // the marker itself sits where the flight crosses the surface.
    const float toEntry = (g::kEntryX - (g::kDiveTarget.x - 0.43f)) * 100;
    // As wide as the spread of the splashes, flattened on the water.
    const float width = 2 * g::kEntrySpread * 100;
    gm.Point = &ui::image("Point", &holder, ui::centred({toEntry, 0}, {width, width / 2}), sprites::marker());
}
}  // namespace

WaterCollision& buildWorld(const ArenaLook& look, GameManager& gm) {
    buildSky(look);
    buildCliffs(look, gm);
    WaterCollision& water = buildSea(look);
    buildAimMarker(gm);
    return water;
}

}  // namespace arena
