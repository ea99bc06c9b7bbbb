#pragma once
// The divers' animator controllers, shared by every diver instance.
#include <memory>

#include "platform/anim/animator_controller.h"

namespace divers {

// Idle, Aiming ("ismakingAngle") and Running ("CanRun").
std::shared_ptr<const pal::AnimatorController> runnerAnimation();
// Fly, and Roll while "Rolling".
std::shared_ptr<const pal::AnimatorController> flyerAnimation();

}  // namespace divers
