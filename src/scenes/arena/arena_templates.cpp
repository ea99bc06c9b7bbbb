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

// The splash of an entry: a wide burst of water, a tall thin column of spray
// over it, and a ring spreading on the surface as wide as the entry was clean.
pal::Object& buildSplash() {
    pal::Object& root = pal::Object::create("Splash");
    pal::ParticleEffect& burst = root.addComponent<pal::ParticleEffect>();
    burst.burstCount = 72;
    burst.lifetime = 1.25f;
    burst.startSpeedMin = 3.5f;
    burst.startSpeedMax = 10.0f;
    burst.emitAngle = 90;
    burst.emitSpread = 80;
    burst.gravity = 14;
    burst.startSize = 0.34f;
    burst.startColor = pal::Color::hex(0xf2fbff);
    burst.endColor = pal::Color::hex(0x9fd8ff, 0);
    burst.sortingOrder = kSplashLayer;

    pal::ParticleEffect& spray = pal::Object::create("Spray", &root).addComponent<pal::ParticleEffect>();
    spray.burstCount = 40;
    spray.lifetime = 0.9f;
    spray.startSpeedMin = 9.0f;
    spray.startSpeedMax = 15.0f;
    spray.emitAngle = 90;
    spray.emitSpread = 22;
    spray.gravity = 20;
    spray.startSize = 0.16f;
    spray.startColor = pal::Color::white();
    spray.endColor = pal::Color::hex(0xd8f1ff, 0);
    spray.sortingOrder = kSplashLayer + 1;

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

pal::Object& buildCoin() {
    return ui::image("Coin", nullptr, ui::centred({0, 0}, {84, 84}), sprites::coin()).object();
}
}  // namespace

void registerTemplates(pal::Engine& engine) {
    engine.registerTemplate(kSplashTemplate, buildSplash);
    engine.registerTemplate(kCoinTemplate, buildCoin);
}

}  // namespace arena
