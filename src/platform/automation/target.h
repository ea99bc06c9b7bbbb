#pragma once
// Finds the UI element a tap or a press aims at: an object path from the
// scene root (the active scene first, then the objects that survive scene
// loads), or the one visible button whose shown text reads the label exactly.
#include <glm/glm.hpp>
#include <string>

#include "platform/automation/script.h"

namespace pal {
class Engine;
class Object;
}  // namespace pal

namespace pal::automation {

struct Located {
    Object* object = nullptr;
    std::string error;  // why nothing was found, when object is null
};

Located locate(Engine& engine, const Target& target);

// The text an element shows: its own Text, or else the first Text below it
// (a button's label); null when it has none.
const std::string* shownText(const Object& element);

}  // namespace pal::automation
