#pragma once
// The water's trigger volume: the first of the diver's colliders to enter it is
// judged by the level controller, and a splash bursts just below it, its ring
// as wide as the entry was clean (EntryCleanliness). One entry is reported per
// scene start.
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/draw/particle_effect.h"

class WaterCollision : public pal::Component {
    bool isTriggered = false;

public:
    pal::Template splash;

private:
    pal::Handle<pal::ParticleEffect> Splash;

public:
    // Whether the diver's entry has been reported in this scene.
    bool entered() const { return isTriggered; }
    void OnTriggerEnter(pal::Collider& other) override;
    void DeactiveParticleSystem();
};
