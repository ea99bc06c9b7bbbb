/*
 * Gives the engine two builder functions by name. Registration must come before an arena is built,
 * since buildSea fetches the splash by its name, and the coin's builder needs the arena sprites
 * registered.
 */
#include "scenes/arena/arena_templates.h"

#include "platform/core/engine.h"
#include "platform/draw/particle_effect.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/ui_kit.h"

namespace arena {

namespace {
pal::Object& buildSplash() {
    pal::Object& root = pal::Object::create("Splash");
    pal::ParticleEffect& spray = root.addComponent<pal::ParticleEffect>();
    spray.burstCount = 48;
    spray.lifetime = 1.1f;
    spray.startSpeedMin = 3.0f;
    spray.startSpeedMax = 8.5f;
    spray.emitAngle = 90;
    spray.emitSpread = 70;
    spray.gravity = 14;
    spray.startSize = 0.28f;
    spray.startColor = pal::Color::hex(0xf2fbff);
    // The zero alpha lets the drops fade out over their lifetime instead of vanishing at once.
    spray.endColor = pal::Color::hex(0x9fd8ff, 0);
    spray.sortingOrder = 22;  // over the front of the sea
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
