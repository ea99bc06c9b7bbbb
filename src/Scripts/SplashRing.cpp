/*
 * Computes the ring's whole look from its age and cleanliness: simulate adds the time step, then
 * sets pose, radius, edge and transparency anew. A step of zero redraws without ageing, which
 * setCleanliness uses to show a new value at once.
 */
#include "Scripts/SplashRing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/time.h"

void SplashRing::setCleanliness(float cleanliness) {
    // std::clamp would let a NaN through, so it is tested first.
    cleanliness_ = std::isnan(cleanliness) ? 0.0f : std::clamp(cleanliness, 0.0f, 1.0f);
    simulate(0);
}

float SplashRing::reach() const { return kRoughReach + (kCleanReach - kRoughReach) * cleanliness_; }

void SplashRing::Update() { simulate(pal::Time::deltaTime()); }

void SplashRing::simulate(float dt) {
    age_ += std::max(dt, 0.0f);
    const float t = std::min(age_ / kSeconds, 1.0f);
    // Halfway through, t is 0.5 and spread 0.875, so the radius is already 0.9 of reach().
    const float spread = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // fast at first, easing out
    pal::Object& o = object();
    const glm::vec3 at = o.position();
    o.setRotation(glm::quat(1, 0, 0, 0));
    o.setPosition({at.x, surfaceY, at.z});
    o.setLocalScale({1.0f, kFlatten, 1.0f});
    pal::ShapeRenderer* shape = ring.get();
    if (!shape) return;
    shape->radius = reach() * (0.2f + 0.8f * spread);
    const float fade = 1.0f - t;
    shape->outlineWidth = 0.12f + 0.16f * cleanliness_;
    shape->outlineColor = shape->outlineColor.withAlpha(fade * (0.55f + 0.45f * cleanliness_));
    shape->color = shape->color.withAlpha(fade * 0.25f * cleanliness_);
}
