#pragma once
// What keeps a record of the level's dive hears of it through this: the water
// trigger tells it where the first body part met the water, the judging what
// that entry missed. The recorder (in the replay, above the components) sits on
// the main camera object; a level without one is told nothing.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/component.h"

class DiveWitness : public pal::Component {
public:
    // The witness on the active scene's main camera object, or null.
    static DiveWitness* current();

    virtual void noteEntry(const std::string& part, glm::vec3 where, float cleanliness) = 0;
    // What the judged entry missed (empty for a clear).
    virtual void noteMissReason(std::string reason) = 0;
};
