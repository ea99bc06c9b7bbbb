#pragma once
// Routes the primary pointer (finger 0) to the UI, once per frame:
//  - a press goes to the control under the pointer: a responsive button is
//    selected, held and told (onPointerDown); anything else, or nothing,
//    clears the selection. A scroll view under the press stops moving.
//  - while held, leaving the pressed button tells it once (onPointerExit);
//    moving more than a few pixels over a scroll view (directly or through a
//    button inside it) starts dragging its content, which releases the button
//    without a click.
//  - letting go tells the pressed button (onPointerUp) and clicks it when the
//    pointer is over it; a cancelled touch releases without a click.
#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/input/touch.h"

namespace pal {

class Button;
class ScrollRect;

class PointerRouter {
public:
    // How far the pointer moves, in screen pixels, before a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    // `primary` is finger 0's touch this frame, or null when it is up.
    void process(const Touch* primary);
    // Forgets the press in progress (its controls are going away).
    void reset();
    // A press and release on `button` at once, as a tap on it would make
    // (the keys' press of the focused control): it is selected and told.
    void click(Button& button);

    Object* selected() const { return selected_.get(); }
    void select(Object* obj) { selected_ = obj; }

private:
    void press(glm::vec2 at);
    void hold(glm::vec2 at);
    void release(glm::vec2 at, bool canceled);
    void releaseButton(bool clicked);
    bool overPressed(glm::vec2 at) const;

    ObjectRef selected_;
    Handle<Button> pressed_;
    Handle<ScrollRect> dragTarget_;
    bool dragging_ = false;
    bool inside_ = false;
    glm::vec2 pressAt_{0.0f};
};

}  // namespace pal
