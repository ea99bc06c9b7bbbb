// Particle bursts: count, lifetime, determinism, play and stop.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/draw/particle_effect.h"

using namespace pal;

namespace {
// The effect belongs to the engine's scene. The pointer is set while loadSceneNow runs the
// callback, so it can be used once the constructor is done.
struct Splash {
    Engine engine;
    ParticleEffect* effect = nullptr;
    explicit Splash(uint64_t seed, bool shown = true) : engine(seed) {
        engine.registerScene("S", 0, [this, shown] {
            Object& o = Object::create("splash");
            o.setLocalPosition({2.0f, -0.5f, 5.0f});
            effect = &o.addComponent<ParticleEffect>();
            effect->burstCount = 12;
            effect->lifetime = 0.5f;
            effect->emitSpread = 60;
            o.setActive(shown);
        });
        engine.loadSceneNow("S");
    }
};
}  // namespace

TEST(DrawParticles, BurstOfTheGivenCountLivesForItsLifetime) {
    Splash s(7);
    ASSERT_TRUE(s.effect->isAlive());  // plays on enable
    EXPECT_EQ(s.effect->particles().size(), 12u);
    // Particles are held in world space: they start at the object's own position, depth included.
    EXPECT_EQ(s.effect->particles()[0].position, glm::vec3(2.0f, -0.5f, 5.0f));
    s.engine.runFrames(29, 1 / 60.f);  // 0.483 s
    EXPECT_EQ(s.effect->particles().size(), 12u);
    // Off upwards within the fan of 60 degrees at the speeds asked for, then
    // along a falling arc.
    for (const Particle& p : s.effect->particles()) {
        const glm::vec3 v = p.startVelocity;
        // The 60 degrees are the fan's full width, 30 to either side of straight up. At the rim a
        // unit velocity is (0.5, 0.866), and 0.5 * tan(60°) = 0.866.
        EXPECT_GE(v.y, std::abs(v.x) * std::tan(glm::radians(60.0f)) - 1e-4f);
        EXPECT_GE(glm::length(v), 2.0f - 1e-4f);
        EXPECT_LE(glm::length(v), 5.0f + 1e-4f);
        const float t = p.age;
        // The arc is checked in closed form. Adding up velocity frame by frame would stray by
        // about 0.04 after 29 frames, far beyond the tolerance.
        EXPECT_NEAR(p.position.y, -0.5f + v.y * t - 0.5f * 9.81f * t * t, 1e-4f);
        EXPECT_NEAR(p.position.x, 2.0f + v.x * t, 1e-4f);
    }
    // 31 frames make 0.517 s. Stopping at 30 would land on the lifetime itself, where rounding
    // decides.
    s.engine.runFrames(2, 1 / 60.f);
    EXPECT_FALSE(s.effect->isAlive());
}

TEST(DrawParticles, SameSeedSameBurstAndGameTimeDrivesIt) {
    // Each splash has an engine of its own, so a and b share nothing but the seed.
    Splash a(42), b(42), c(43);
    a.engine.runFrames(10, 1 / 60.f);
    b.engine.time().scale = 0.5f;  // half speed: twice the frames for the same game time
    // 20 frames at half speed are 10/60 s of game time, the same as a's 10 full frames.
    b.engine.runFrames(20, 1 / 60.f);
    c.engine.runFrames(10, 1 / 60.f);
    // Has to hold before the loop, which indexes b by a's count.
    ASSERT_EQ(a.effect->particles().size(), b.effect->particles().size());
    for (size_t i = 0; i < a.effect->particles().size(); ++i) {
        EXPECT_NEAR(a.effect->particles()[i].position.x, b.effect->particles()[i].position.x, 1e-3f);
        EXPECT_NEAR(a.effect->particles()[i].position.y, b.effect->particles()[i].position.y, 1e-3f);
    }
    EXPECT_NE(a.effect->particles()[0].position, c.effect->particles()[0].position);
}

TEST(DrawParticles, HiddenEffectWaitsAndHidingOrStoppingEndsIt) {
    Splash s(1, /*shown=*/false);
    EXPECT_FALSE(s.effect->isAlive());
    s.effect->object().setActive(true);  // plays when shown, as a spawned splash does
    EXPECT_TRUE(s.effect->isAlive());
    s.engine.frame(1 / 60.f);
    // Hiding clears the burst at once, without another frame having to run.
    s.effect->object().setActive(false);
    EXPECT_FALSE(s.effect->isAlive());
    s.effect->object().setActive(true);
    // Showing the object again has started a new burst, so Stop has something to end.
    s.effect->Stop();
    EXPECT_FALSE(s.effect->isAlive());
    s.effect->Play();
    s.engine.frame(1 / 60.f);
    // A full burst of 12, not 24: nothing of the earlier ones is left to add to it.
    EXPECT_EQ(s.effect->particles().size(), 12u);
}
