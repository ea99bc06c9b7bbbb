#pragma once
// An orthographic camera. It shows `orthographicSize` world units above and
// below its position; the width follows the screen's shape. Screen points are
// pal::Screen pixels (origin bottom left, y up), so a touch converts directly.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/draw/color.h"

namespace pal {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half the visible height, in world units
    Color backgroundColor = Color::hex(0x31456b);

    // The camera of the engine's main camera object (tagged "MainCamera"), or null.
    static Camera* main();

    // A screen point to the world, on the camera's own plane (its z).
    glm::vec3 screenToWorld(glm::vec2 screen) const;
    // A world point to the screen; z is its distance in front of the camera.
    glm::vec3 worldToScreen(glm::vec3 world) const;
    // The mapping behind both, for the current screen size.
    glm::mat4 worldToScreenMatrix() const;
};

}  // namespace pal
