#pragma once
// Where an arrow key takes the focus: to the nearest control that way, by the
// rule platform toolkits use. A control counts as lying that way when it
// reaches further in that direction than the one with the focus and does not
// start behind it. Of those, one in the focused control's beam (overlapping it
// across the direction of travel) wins over one outside it, unless the one
// outside lies wholly nearer; otherwise the nearest by
// 13 * distance along the way^2 + offset of the centres across it^2.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/ui/rect.h"

namespace pal::ui {

// The index in `boxes` of the control that `direction` (a unit step along one
// axis, y up) moves to from `boxes[from]`; none when nothing lies that way.
std::optional<size_t> nearestInDirection(const std::vector<Rect>& boxes, size_t from, glm::ivec2 direction);

}  // namespace pal::ui
