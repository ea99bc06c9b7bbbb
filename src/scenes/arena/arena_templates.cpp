#include "scenes/arena/arena_templates.h"

#include "Scripts/SplashRing.h"
#include "platform/core/engine.h"
#include "platform/draw/particle_effect.h"
#include "platform/draw/shape_renderer.h"
#include "scenes/arena/arena_geometry.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/ui_kit.h"

namespace arena {

namespace {
constexpr int kSplashLayer = 22;  // over the front of the sea

struct Burst {
    int count;
    float lifetime, speedMin, speedMax, spread, gravity, size;
    pal::Color from, to;
    int layer;
};

void addBurst(pal::Object& o, const Burst& b) {
    pal::ParticleEffect& e = o.addComponent<pal::ParticleEffect>();
    e.burstCount = b.count;
    e.lifetime = b.lifetime;
    e.startSpeedMin = b.speedMin;
    e.startSpeedMax = b.speedMax;
    e.emitAngle = 90;  // straight up, fanned out by the spread
    e.emitSpread = b.spread;
    e.gravity = b.gravity;
    e.startSize = b.size;
    e.startColor = b.from;
    e.endColor = b.to;
    e.sortingOrder = b.layer;
}

// The splash of an entry: a wide burst of water, a tall thin column of spray
// over it, and a ring spreading on the surface as wide as the entry was clean.
pal::Object& buildSplash() {
    pal::Object& root = pal::Object::create("Splash");
    addBurst(root, {72, 1.25f, 3.5f, 10.0f, 80, 14, 0.34f, pal::Color::hex(0xf2fbff), pal::Color::hex(0x9fd8ff, 0),
                    kSplashLayer});
    addBurst(pal::Object::create("Spray", &root),
             {40, 0.9f, 9.0f, 15.0f, 22, 20, 0.16f, pal::Color::white(), pal::Color::hex(0xd8f1ff, 0), kSplashLayer + 1});

    pal::Object& ringObject = pal::Object::create("Ring", &root);
    pal::ShapeRenderer& shape = ringObject.addComponent<pal::ShapeRenderer>();
    shape.kind = pal::ShapeKind::Circle;
    shape.color = pal::Color::hex(0xe9f8ff, 0);
    shape.outlineColor = pal::Color::hex(0xffffff);
    shape.sortingOrder = kSplashLayer - 1;
    SplashRing& ring = ringObject.addComponent<SplashRing>();
    ring.ring = &shape;
    ring.surfaceY = geometry::kSurface;
    return root;
}

// Built without a parent, 84 by 84 about its centre.
pal::Object& buildCoin() {
    return ui::image("Coin", nullptr, ui::centred({0, 0}, {84, 84}), sprites::coin()).object();
}
}  // namespace

void registerTemplates(pal::Engine& engine) {
    engine.registerTemplate(kSplashTemplate, buildSplash);
    engine.registerTemplate(kCoinTemplate, buildCoin);
}

}  // namespace arena
