#pragma once
// A diver template: child 0 the running diver (with Player and its spine bone),
// child 1 the flying diver (hidden until the flight) with the colliders the
// judging names.
#include "scenes/divers/diver_look.h"

namespace pal {
class Engine;
class Object;
}  // namespace pal

namespace divers {

pal::Object& buildDiver(const DiverLook& look);

// Registers the templates "1" to "7".
void registerDivers(pal::Engine& engine);

}  // namespace divers
