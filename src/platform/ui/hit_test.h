#pragma once
// What the pointer is over: the topmost graphic that catches it (see
// draw_order.h for what is on top), and the controls that would take a press
// and a drag there: the nearest enabled Button and ScrollRect at or above it.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/draw_order.h"
#include "platform/ui/rect.h"

namespace pal {
class Button;
class Object;
class ScrollRect;
}  // namespace pal

namespace pal::ui {

struct Hit {
    Object* target = nullptr;
    Button* button = nullptr;
    ScrollRect* scroll = nullptr;
};

Hit hitTest(glm::vec2 screen);
// The same over a draw list already made (several tests in one frame).
Hit hitTest(const std::vector<DrawItem>& items, glm::vec2 screen);

// Why a player could not tap `element`: it is hidden, not a UI element,
// scaled to nothing or off the screen. Empty when it can be tapped, with its
// box on the screen in `onScreen`.
std::string untappable(const Object& element, Rect& onScreen);
// The screen position of the centre of a UI element's rectangle, as the
// automation driver taps it; none (logged) when it is missing, has no
// RectTransform, is not under a canvas or cannot be seen through the camera.
std::optional<glm::vec2> screenCenter(const Object& element);
std::optional<glm::vec2> screenCenter(std::string_view path);

}  // namespace pal::ui
