#pragma once
// How clean a water entry was, for the splash to show: 0 for a sprawl that met
// none of the level's targets, 1 for a body straight up and down that met
// them all. Half of it is the targets met (as the result panel ticks them),
// half how upright the body went in, from the line between the head and the
// legs; which end is down does not matter. It reads the judging's answers and
// the diver's colliders, and changes neither.
#include <glm/glm.hpp>

#include "Scripts/DiveJudging.h"

namespace pal {
class Object;
}

// 0..1 from the targets met and the body's line from legs to head; a line of
// no length counts as flat.
float entryCleanliness(const judging::Verdict& met, glm::vec2 legsToHead);

// The line from the legs' collider to the head's in `flyer`, in world units;
// zero when either is missing.
glm::vec2 bodyLine(const pal::Object& flyer);
