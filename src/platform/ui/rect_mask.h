#pragma once
// Clips everything under its element to the element's rectangle, for drawing
// and for the pointer: a scroll view's viewport carries one so that content
// scrolled out of view is neither seen nor pressed.
#include "platform/core/component.h"

namespace pal {

class RectMask : public Component {};

}  // namespace pal
