#pragma once
// A burst of short-lived particles (the splash at a water entry). Playing emits
// `burstCount` particles at once from the object's position; each flies off at
// a random speed and angle, falls under gravity, and fades from `startColor` to
// `endColor` over `lifetime` seconds of game time. The particles live in world
// space: moving the object after the burst does not drag them along,
// and directions are world directions, so a splash sprays upwards however its
// object is turned.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/engine.h"
#include "platform/draw/color.h"
#include "platform/draw/drawable.h"

namespace pal {

struct Particle {
    glm::vec3 origin{0.0f};
    glm::vec3 startVelocity{0.0f};
    float age = 0;
    glm::vec3 position{0.0f};  // where `age` has taken it
};

class ParticleEffect : public Drawable {
public:
    int burstCount = 20;
    float lifetime = 1.0f;  // seconds of game time
    float startSpeedMin = 2.0f, startSpeedMax = 5.0f;  // world units per second
    float emitAngle = 90.0f;    // degrees from +x, counter-clockwise: 90 is straight up
    float emitSpread = 360.0f;  // width of the fan of directions, in degrees
    float gravity = 9.81f;      // world units per second squared, downwards
    float startSize = 0.2f;     // diameter in world units
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0);
    bool playOnEnable = true;

    // Starts a fresh burst; particles still flying from an earlier one vanish.
    void Play();
    // Ends the effect: every particle vanishes.
    void Stop();
    // True while any particle is still flying.
    bool isAlive() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the particles on by `dt` seconds and retires the expired ones.
    void simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void buildMeshes(const glm::mat4& worldToScreen, RoundShapes round, MeshList& out) const override;

private:
    std::vector<Particle> particles_;
};

// Advances every playing effect once per frame, by game time, after the tweens.
class ParticleSystem : public System {
public:
    void add(ParticleEffect& effect);
    void remove(ParticleEffect& effect);
    void phase(Phase p) override;

private:
    std::vector<Handle<ParticleEffect>> effects_;
};

}  // namespace pal
