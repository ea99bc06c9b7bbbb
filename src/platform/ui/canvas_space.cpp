/*
 * Converts between pixels and canvas world space by way of the main camera's matrix, which only
 * world-space canvases need.
 */
#include "platform/ui/canvas_space.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/draw/camera.h"
#include "platform/ui/canvas.h"

namespace pal::ui {

Canvas* rootCanvasOf(const Object& obj) {
    // Each canvas met on the way up overwrites the last, so nested canvases lose to the outermost
    // one.
    Canvas* found = nullptr;
    for (const Object* o = &obj; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

std::optional<glm::vec3> screenToCanvasWorld(const Canvas& canvas, glm::vec2 screen) {
    if (canvas.renderMode == RenderMode::ScreenSpaceOverlay) return glm::vec3(screen, 0.0f);
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    // The camera looks along its own z; follow that line from the screen point
    // to the canvas's plane.
    const glm::mat4 toWorld = glm::inverse(camera->worldToScreenMatrix());
    const glm::vec3 from(toWorld * glm::vec4(screen, 0.0f, 1.0f));
    // Not unit length: it is the world step for one unit of screen depth, and `t` below counts in
    // the same steps. With `from` at z = -10, a step of 2 along z and the plane at z = 0, t = 10 /
    // 2 = 5.
    const glm::vec3 along = glm::vec3(toWorld * glm::vec4(screen, 1.0f, 1.0f)) - from;
    const glm::vec3 normal = canvas.object().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float facing = glm::dot(along, normal);
    // A line nearly parallel to the plane would make the division below blow up.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const float t = glm::dot(canvas.object().position() - from, normal) / facing;
    return from + along * t;
}

std::optional<glm::vec2> canvasWorldToScreen(const Canvas& canvas, const glm::vec3& world) {
    if (canvas.renderMode == RenderMode::ScreenSpaceOverlay) return glm::vec2(world);
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return glm::vec2(camera->worldToScreen(world));
}

}  // namespace pal::ui
