#include "platform/draw/particle_effect.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/draw/geometry.h"
#include "platform/draw/shape_masks.h"

namespace pal {

void ParticleEffect::Play() {
    particles_.clear();
    Engine& engine = Engine::current();
    // One draw from the engine's source seeds the whole burst: a run stays
    // deterministic, and the game's own random sequence moves by the same single
    // step whatever the burst's size.
    RandomSource rng(uint64_t(engine.random().range(0, INT_MAX)));
    const glm::vec3 origin = object().position();
    const float halfSpread = std::max(emitSpread, 0.0f) * 0.5f;
    for (int i = 0; i < burstCount; ++i) {
        const float degrees = emitAngle + rng.range(-halfSpread, halfSpread);
        const float speed = rng.range(startSpeedMin, startSpeedMax);
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        particles_.push_back({origin, glm::vec3(std::cos(a), std::sin(a), 0.0f) * speed, 0.0f, origin});
    }
}

void ParticleEffect::Stop() { particles_.clear(); }

void ParticleEffect::simulate(float dt) {
    // The flight is worked out from the age rather than stepped, so a burst
    // follows the same arc at any frame rate.
    for (Particle& p : particles_) {
        p.age += dt;
        p.position = p.origin + p.startVelocity * p.age + glm::vec3(0.0f, -0.5f * gravity * p.age * p.age, 0.0f);
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleEffect::OnEnable() {
    Engine::current().ensureService<ParticleSystem>().add(*this);
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    Stop();
    if (Engine* engine = Engine::currentOrNull())
        if (auto* system = engine->findService<ParticleSystem>()) system->remove(*this);
}

void ParticleEffect::buildMeshes(const glm::mat4& worldToScreen, RoundShapes round, MeshList& out) const {
    if (particles_.empty()) return;
    const float radius = startSize * 0.5f * geometry::pixelsPerUnit(worldToScreen);
    // The outline is only worked out for meshes.
    const auto disc = round == RoundShapes::Meshes ? geometry::circle(radius, geometry::circleSegments(radius))
                                                   : std::vector<glm::vec2>{};
    Mesh mesh;
    std::vector<glm::vec2> points(disc.size());
    for (const Particle& p : particles_) {
        const float life = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
        const glm::vec2 centre(worldToScreen * glm::vec4(p.position, 1.0f));
        const Color colour = Color::lerp(startColor, endColor, life);
        // Every drop is a disc of one size: as pictures, quads over one corner picture.
        if (round == RoundShapes::Pictures) {
            const auto box = masks::boxOf(centre, {1, 0}, {0, 1}, glm::vec2(2 * radius), radius);
            // A disc's corners meet: it has no plain middle, only its rim.
            for (const Mesh& drop : box ? masks::filled(*box, [&](glm::vec2) { return colour; }) : MeshList{}) {
                if (!drop.sprite) continue;
                mesh.sprite = drop.sprite;
                const int first = int(mesh.vertices.size());
                mesh.vertices.insert(mesh.vertices.end(), drop.vertices.begin(), drop.vertices.end());
                for (int i : drop.indices) mesh.indices.push_back(first + i);
            }
            continue;
        }
        for (size_t i = 0; i < disc.size(); ++i) points[i] = centre + disc[i];
        geometry::fill(points, std::vector<Color>(disc.size(), colour), mesh);
    }
    if (!mesh.empty()) out.push_back(std::move(mesh));
}

void ParticleSystem::add(ParticleEffect& effect) {
    remove(effect);
    effects_.emplace_back(&effect);
}

void ParticleSystem::remove(ParticleEffect& effect) {
    std::erase_if(effects_, [&](const Handle<ParticleEffect>& h) { return !h || h.get() == &effect; });
}

void ParticleSystem::phase(Phase p) {
    if (p != Phase::Animation) return;
    const float dt = Time::deltaTime();
    std::erase_if(effects_, [](const Handle<ParticleEffect>& h) { return !h; });
    for (auto& h : effects_)
        if (h->isActiveAndEnabled()) h->simulate(dt);
}

}  // namespace pal
