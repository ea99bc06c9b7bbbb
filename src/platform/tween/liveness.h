#pragma once
// Whether a tween may still touch an object or call into a component.
#include "platform/core/object.h"

namespace pal {

// An object counts as gone once it is destroyed, and already while it or one
// of its parents waits for the end of the pass to be destroyed: a completion
// call that destroyed it must not be followed by more steps on it.
inline bool goneOrGoing(const Object* o) {
    if (!o || !o->isAlive()) return true;
    for (const Object* p = o; p; p = p->parent())
        if (p->destroyPending()) return true;
    return false;
}

}  // namespace pal
