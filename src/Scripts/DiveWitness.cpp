/*
 * Looks the witness up on the current main camera object at every call, caching nothing.
 */
#include "Scripts/DiveWitness.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"

DiveWitness* DiveWitness::current() {
    pal::Object* camera = pal::Engine::current().mainCameraObject();
    return camera ? camera->getComponent<DiveWitness>() : nullptr;
}
