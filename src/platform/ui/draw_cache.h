#pragma once
// Marks a UI subtree that mostly stands still (a result panel once it has
// grown in): a drawing back-end may keep the part of its pieces that did not
// change since the last frame as one picture and draw that picture instead,
// drawing again whatever changed. What the player sees is the same either way.
#include "platform/core/component.h"

namespace pal {

class DrawCache : public Component {};

}  // namespace pal
