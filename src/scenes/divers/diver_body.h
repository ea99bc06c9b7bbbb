#pragma once
// The drawn body of a diver, built around its waist: legs hang from the hips,
// arms from the shoulders, the head sits on the torso. The running and the
// flying diver share it.
#include "scenes/divers/diver_look.h"

namespace pal {
class Object;
}
class DiverPose;

namespace divers {

// The diver is about 3 units tall, its waist 1.5 above its feet.
inline constexpr float kWaistHeight = 1.5f;

// Builds the limbs under `waist` and tells `pose` which is which.
void buildBody(pal::Object& waist, const DiverLook& look, DiverPose& pose);

}  // namespace divers
