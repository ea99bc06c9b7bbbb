#pragma once
// What a UI element shows: the base of Image and Text. A graphic whose
// raycastTarget is on catches the pointer over its rectangle, whatever its
// colour's alpha (a clear image is a common click catcher).
#include "platform/core/component.h"
#include "platform/draw/color.h"

namespace pal {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace pal
