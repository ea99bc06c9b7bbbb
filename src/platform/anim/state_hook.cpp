/*
 * Turns a state's running progress into a pose position: 2.25 gives 0.25 looping, otherwise 1.
 */
#include "platform/anim/state_hook.h"

#include <cmath>

namespace pal {

float AnimatorStateInfo::clipPosition() const {
    if (normalizedTime <= 0) return 0;
    if (!loop) return normalizedTime < 1 ? normalizedTime : 1;
    return normalizedTime - std::floor(normalizedTime);
}

}  // namespace pal
