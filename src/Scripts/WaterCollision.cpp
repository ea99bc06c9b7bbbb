/*
 * Turns the first trigger entry into sound, vibration, a judged result and a splash. The entry's
 * cleanliness is worked out once, before CheckResult, and the same number goes to the witness and
 * the ring. With no current GameManager the effects still run, but nothing is judged.
 */
#include "Scripts/WaterCollision.h"

#include "Scripts/DiveWitness.h"
#include "Scripts/EntryCleanliness.h"
#include "Scripts/GameManager.h"
#include "Scripts/LevelSounds.h"
#include "Scripts/SoundManager.h"
#include "Scripts/SplashRing.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

void WaterCollision::OnTriggerEnter(pal::Collider& other) {
    if (isTriggered) return;
    level_sounds::splash();
    // A short buzz with the splash, where the device has a motor and the setting is on.
    if (SoundManager::Instance) SoundManager::Instance->playVibration();
    pal::Object& entering = other.object();
    const std::string name = entering.name();
    GameManager* gm = GameManager::current();
    // Read before the judging stores what this entry met.
    const pal::Object* flyer = gm ? gm->flyingDiver() : nullptr;
    // Without a GameManager the entry counts as 0, the roughest; without a flying diver a zero
    // vector stands for the body line.
    const float clean = gm ? entryCleanliness(gm->wouldMeet(name), flyer ? bodyLine(*flyer) : glm::vec2(0.0f)) : 0.0f;
    if (DiveWitness* witness = DiveWitness::current()) witness->noteEntry(name, entering.position(), clean);
    if (gm) gm->CheckResult(name);
    if (splash) {
        pal::Object& spawned =
            pal::Engine::current().instantiate(splash, entering.position() - glm::vec3(0, 0.5f, 0), glm::quat(1, 0, 0, 0));
        Splash = spawned.getComponentInChildren<pal::ParticleEffect>();
        if (SplashRing* ring = spawned.getComponentInChildren<SplashRing>()) ring->setCleanliness(clean);
    }
    // The timer starts even when no splash was spawned, which is why DeactiveParticleSystem checks
    // the handle.
    Invoke(&WaterCollision::DeactiveParticleSystem, 2);
    isTriggered = true;
    if (gm) gm->UpdateStatusPanel(name);
}

void WaterCollision::DeactiveParticleSystem() {
    if (Splash) Splash->object().setActive(false);
}
