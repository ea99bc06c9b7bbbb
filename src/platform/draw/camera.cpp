/*
 * Maps between world and screen through one matrix, rebuilt on each call from the current screen
 * size and the camera's pose; the reverse direction inverts it, so both stay consistent.
 */
#include "platform/draw/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace pal {

Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    Object* obj = engine ? engine->mainCameraObject() : nullptr;
    return obj ? obj->getComponent<Camera>() : nullptr;
}

float Camera::viewPixels(int width, int height) {
    // A zero-sized screen (a minimised window) must not divide by zero.
    const float w = float(std::max(width, 1)), h = float(std::max(height, 1));
    // At 9:16, a 900 x 2000 screen gives min(2000, 1600) = 1600, while 1920 x 1080 keeps its
    // height of 1080.
    return std::min(h, (w * Screen::kReferenceHeight) / Screen::kReferenceWidth);
}

glm::mat4 Camera::worldToScreenMatrix() const {
    const float w = float(std::max(Screen::width(), 1));
    const float h = float(std::max(Screen::height(), 1));
    // The floor on the size keeps a zero or negative value from dividing by zero or flipping the
    // view.
    const float pixelsPerUnit = viewPixels(Screen::width(), Screen::height()) / (2.0f * std::max(orthographicSize, 1e-6f));
    // The camera's scale does not zoom: only its position and rotation place the view.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
    // Scales first, then moves the camera's position to the screen centre. Z keeps scale 1, so
    // depth stays in world units and the matrix can be inverted.
    const glm::mat4 toPixels = glm::scale(glm::translate(glm::mat4(1.0f), {w * 0.5f, h * 0.5f, 0.0f}),
                                          {pixelsPerUnit, pixelsPerUnit, 1.0f});
    return toPixels * glm::inverse(cameraToWorld);
}

glm::vec3 Camera::screenToWorld(glm::vec2 screen) const {
    return glm::vec3(glm::inverse(worldToScreenMatrix()) * glm::vec4(screen, 0.0f, 1.0f));
}

glm::vec3 Camera::worldToScreen(glm::vec3 world) const {
    return glm::vec3(worldToScreenMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace pal
