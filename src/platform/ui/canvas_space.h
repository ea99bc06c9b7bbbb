#pragma once
// Between screen pixels and the world space of a canvas's elements. For an
// overlay canvas the two are the same; a world-space canvas is seen through
// the main camera.
#include <glm/glm.hpp>
#include <optional>

namespace pal {
class Canvas;
class Object;
}  // namespace pal

namespace pal::ui {

// The outermost canvas at or above `obj`, if it is under one.
Canvas* rootCanvasOf(const Object& obj);
// Where the screen point meets the canvas's plane, in world space; none when a
// world-space canvas has no main camera or is seen edge-on.
std::optional<glm::vec3> screenToCanvasWorld(const Canvas& canvas, glm::vec2 screen);
std::optional<glm::vec2> canvasWorldToScreen(const Canvas& canvas, const glm::vec3& world);

}  // namespace pal::ui
