#pragma once
// An orthographic camera. It shows `orthographicSize` world units above and
// below its position on a screen of the reference layout's shape (9:16) or
// wider, where the width follows the screen's shape; on a taller screen it
// keeps the reference shape's width in view and shows more above and below.
// Screen points are pal::Screen pixels (origin bottom left, y up), so a touch
// converts directly.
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
    // The screen pixels that 2 * orthographicSize spans on a `width` x `height`
    // screen: its height, or on a screen taller than 9:16 the height of the
    // 9:16 shape that its width holds.
    static float viewPixels(int width, int height);
};

}  // namespace pal
