#pragma once
// Which controls the keys reach now: those of the topmost FocusGroup that has
// any a player could tap, in reading order (rows from the top, each from the
// left; controls whose centres are within half a control's height of each
// other share a row).
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/ui/rect.h"

namespace pal {
class Engine;
class FocusGroup;
class Object;
}  // namespace pal

namespace pal::ui {

struct FocusPanel {
    FocusGroup* group = nullptr;  // null when no panel has a reachable control
    std::vector<Object*> order;
    std::vector<Rect> boxes;  // on the screen, one for each control of `order`
    // Where the focus starts: the group's first reachable main action; none
    // while a main action is shown but out of reach (still to grow in, not
    // yet responsive), so that a key pressed too soon presses nothing else.
    // With its main actions all hidden or gone, or none named: the first control.
    Object* start() const;
};

FocusPanel focusPanel(Engine& engine);

// Where the key-held finger goes down: the centre of the last shown, enabled
// FingerSpot in drawing order.
std::optional<glm::vec2> fingerSpot(Engine& engine);

}  // namespace pal::ui
