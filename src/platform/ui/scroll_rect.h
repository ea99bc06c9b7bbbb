#pragma once
// A scroll view: its content moves inside its viewport (its own rectangle
// when no viewport is set) with the pointer. Let go, the content keeps its
// velocity and slows down, the velocity multiplied by decelerationRate every
// second. Dragged past an end, an elastic view pulls the content back (in
// about `elasticity` seconds), a clamped one never lets it pass, and an
// unrestricted one lets it go anywhere. Velocity is in canvas units per second
// and may be set by game code (a snapping carousel does). The motion runs on
// real time, so the UI scrolls while the game is paused.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/rect.h"

namespace pal {

enum class MovementType { Unrestricted, Elastic, Clamped };

class RectTransform;

class ScrollRect : public Component {
public:
    ObjectRef content;
    ObjectRef viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    glm::vec2 velocity{0.0f};

    bool isDragging() const { return dragging_; }
    void StopMovement() { velocity = glm::vec2(0.0f); }
    // 0 at the left or bottom end of the scroll range, 1 at the right or top.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);

    // Driven by the pointer router with screen positions. beginDrag is refused
    // (false) when there is no content or the pointer cannot reach the view.
    bool beginDrag(glm::vec2 screen);
    void drag(glm::vec2 screen);
    void endDrag() { dragging_ = false; }

    void LateUpdate() override;
    void OnDisable() override { dragging_ = false; }

private:
    struct Bounds {
        Rect view;     // the viewport's rectangle, in the viewport's space
        Rect content;  // the content's box in the same space, widened to the view where smaller
    };
    RectTransform* contentRect() const;
    RectTransform* viewRect() const;
    bool bounds(Bounds& out) const;
    // How far the content must move (in the enabled directions) to sit inside
    // the view after moving by `delta`; zero when unrestricted.
    glm::vec2 offsetToFit(const Bounds& b, glm::vec2 delta) const;
    bool pointerInView(glm::vec2 screen, glm::vec2& out) const;
    void moveContentTo(glm::vec2 anchored);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
};

}  // namespace pal
