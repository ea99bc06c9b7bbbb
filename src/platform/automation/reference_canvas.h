#pragma once
// Points on the UI's reference canvas (1080 x 1920 pixels, origin at the
// bottom left, y up, like the screen) and where they fall on the screen. The
// canvas is centred on the screen and scaled as the overlay canvas is, so a
// point names the same spot of the layout on any screen size.
#include <glm/glm.hpp>

namespace pal::automation {

glm::vec2 referenceToScreen(glm::vec2 reference);
glm::vec2 screenToReference(glm::vec2 screen);

}  // namespace pal::automation
