/*
 * Turns the phases of one touch into calls on at most one button and one scroll view, both picked
 * when the press begins and held by handles until it ends. While the touch lasts, the button is
 * followed until the scroll view takes over as a drag, after which only the scroll view hears of
 * movement. Listeners run arbitrary code, so state is updated before they are called and handles
 * are tested again afterwards.
 */
#include "platform/ui/pointer_router.h"

#include "platform/ui/button.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/scroll_rect.h"

namespace pal {
namespace {
// Listeners may add listeners, or destroy the button: call a copy.
void notify(Button::Listeners listeners) {
    for (auto& fn : listeners)
        if (fn) fn();
}
// `obj` counts as within itself, and a null `obj` is within nothing.
bool within(const Object* obj, const Object* ancestor) {
    for (; obj; obj = obj->parent())
        if (obj == ancestor) return true;
    return false;
}
}  // namespace

void PointerRouter::process(const Touch* primary) {
    if (!primary) return;
    switch (primary->phase) {
        case TouchPhase::Began: press(primary->position); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: hold(primary->position); break;
        case TouchPhase::Ended: release(primary->position, false); break;
        case TouchPhase::Canceled: release(primary->position, true); break;
    }
}

// The button is let go silently, without onPointerUp or onClick, and the selection stays as it
// was.
void PointerRouter::reset() {
    if (Button* b = pressed_.get()) b->pressed_ = false;
    if (ScrollRect* s = dragTarget_.get()) s->endDrag();
    pressed_.reset();
    dragTarget_.reset();
    dragging_ = inside_ = false;
}

void PointerRouter::click(Button& button) {
    if (!button.responsive()) return;
    selected_ = &button.object();
    // Any listener may destroy or disable the button, so the handle is tested before each later
    // step and responsiveness is asked again before the click.
    const Handle<Button> b(&button);
    notify(b->onPointerDown);
    if (b) notify(b->onPointerUp);
    if (b && b->responsive()) notify(b->onClick);
}

void PointerRouter::press(glm::vec2 at) {
    reset();  // a press we never saw end is over
    const ui::Hit hit = ui::hitTest(at);
    pressAt_ = at;
    dragTarget_ = hit.scroll;
    if (hit.scroll) hit.scroll->StopMovement();
    if (!hit.button || !hit.button->responsive()) {
        selected_.reset();
        return;
    }
    selected_ = &hit.button->object();
    pressed_ = hit.button;
    inside_ = true;
    hit.button->pressed_ = true;
    notify(hit.button->onPointerDown);
}

bool PointerRouter::overPressed(glm::vec2 at) const {
    const Button* b = pressed_.get();
    // The target may be a label or icon inside the button. A graphic outside the button that
    // covers it makes this false.
    return b && within(ui::hitTest(at).target, &b->object());
}

void PointerRouter::hold(glm::vec2 at) {
    ScrollRect* scroll = dragTarget_.get();
    // The distance is taken from where the press began, not from the last frame, so a slow slide
    // still adds up: 6 across and 8 up is exactly 10 and starts the drag.
    if (scroll && !dragging_ && glm::distance(at, pressAt_) >= kDragThreshold && scroll->isActiveAndEnabled()) {
        dragging_ = scroll->beginDrag(at);
        if (dragging_) releaseButton(false);
    }
    if (dragging_) {
        if (scroll) scroll->drag(at);
        return;
    }
    Button* b = pressed_.get();
    if (!b) return;
    const bool over = overPressed(at);
    if (inside_ && !over) {
        inside_ = false;
        b->pressed_ = false;
        notify(b->onPointerExit);
    } else if (!inside_ && over) {
        inside_ = true;
        b->pressed_ = true;
    }
}

void PointerRouter::release(glm::vec2 at, bool canceled) {
    if (ScrollRect* s = dragTarget_.get(); s && dragging_) s->endDrag();
    // A release over the button after sliding off and back still clicks: the
    // press and the release are both on it.
    releaseButton(!canceled && overPressed(at));
    reset();
}

void PointerRouter::releaseButton(bool clicked) {
    // The member is cleared before the listeners run, so a listener that calls back into the
    // router finds no button held and cannot release it twice.
    Handle<Button> b = pressed_;
    pressed_.reset();
    inside_ = false;
    if (!b) return;
    b->pressed_ = false;
    notify(b->onPointerUp);
    if (clicked && b && b->responsive()) notify(b->onClick);
}

}  // namespace pal
