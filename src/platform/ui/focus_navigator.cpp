#include "platform/ui/focus_navigator.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_direction.h"
#include "platform/ui/focus_order.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/pointer_router.h"

namespace pal {
namespace {
const FocusGroup* groupOf(const Object& obj) {
    for (const Object* o = &obj; o; o = o->parent())
        if (const auto* g = o->getComponent<FocusGroup>(); g && g->isActiveAndEnabled()) return g;
    return nullptr;
}
}  // namespace

void FocusNavigator::reset() {
    group_.reset();
    focused_.reset();
    chosen_ = false;
}

Object* FocusNavigator::focused() const {
    Object* obj = focused_.get();
    return obj && obj->activeInHierarchy() ? obj : nullptr;
}

void FocusNavigator::process(const InputSystem& input, PointerRouter& pointer) {
    const InputDevice device = input.lastDevice();
    keysLast_ = device == InputDevice::Keyboard || device == InputDevice::Gamepad;
    auto pressed = [&](Key k, PadButton b) { return input.keyWentDown(k) || input.padWentDown(b); };
    // Tab and Shift+Tab step through the reading order; the arrows go that way on the screen.
    const int step = (input.keyWentDown(Key::Tab) ? 1 : 0) - (input.keyWentDown(Key::BackTab) ? 1 : 0);
    glm::ivec2 arrow{0, 0};
    if (!input.keyFingerHeld()) {
        arrow.x = (pressed(Key::Right, PadButton::DpadRight) ? 1 : 0) - (pressed(Key::Left, PadButton::DpadLeft) ? 1 : 0);
        arrow.y = (pressed(Key::Up, PadButton::DpadUp) ? 1 : 0) - (pressed(Key::Down, PadButton::DpadDown) ? 1 : 0);
    }
    const bool confirm = input.confirmPressed();
    if (!keysLast_ && !step && arrow == glm::ivec2(0) && !confirm) return;

    const ui::FocusPanel panel = ui::focusPanel(Engine::current());
    const auto& order = panel.order;
    if (panel.group != group_.get()) chosen_ = false;
    // Until the player moves it, the focus follows the main action, which may
    // only grow in after the rest of its panel. A chosen control keeps it
    // while it is still shown on that panel, even if it cannot be tapped for
    // a moment (a carousel between two cells).
    if (!chosen_ || !focused() || groupOf(*focused_) != panel.group) {
        group_ = panel.group;
        focused_ = panel.start();
        chosen_ = false;
    }
    if (order.empty()) return;

    if (arrow.x) {
        Focusable* turns = focused_ ? focused_->getComponent<Focusable>() : nullptr;
        if (turns && !turns->onStep.empty()) {
            const Handle<Focusable> keep(turns);
            const auto listeners = turns->onStep;  // a listener may change the list
            for (const auto& fn : listeners)
                if (fn && keep) fn(arrow.x);
            arrow.x = 0;
        }
    }
    if (step) {
        const long n = long(order.size());
        const auto at = std::find(order.begin(), order.end(), focused_.get());
        // From nowhere, Tab starts at the first control and Shift+Tab at the last.
        const long from = at != order.end() ? long(at - order.begin()) : step > 0 ? -1 : n;
        focused_ = order[size_t(((from + step) % n + n) % n)];
        chosen_ = true;
    }
    for (const glm::ivec2 way : {glm::ivec2(arrow.x, 0), glm::ivec2(0, arrow.y)})
        if (way != glm::ivec2(0)) moveToward(way, panel);
    if (confirm && focused_)
        if (Button* b = focused_->getComponent<Button>()) pointer.click(*b);
}

void FocusNavigator::moveToward(glm::ivec2 way, const ui::FocusPanel& panel) {
    std::vector<Rect> boxes = panel.boxes;
    const auto at = std::find(panel.order.begin(), panel.order.end(), focused_.get());
    size_t from = size_t(at - panel.order.begin());
    // A chosen control out of reach for a moment (a carousel between two
    // cells) is still where the arrow starts from.
    if (at == panel.order.end() && focused_) {
        Rect box;
        ui::untappable(*focused_, box);  // the box is set for a covered control too
        if (box.size.x > 0 && box.size.y > 0) {
            boxes.push_back(box);
            from = boxes.size() - 1;
        }
    }
    if (from >= boxes.size()) {
        // From nowhere, Down and Right start at the first control, Up and Left at the last.
        focused_ = way.x > 0 || way.y < 0 ? panel.order.front() : panel.order.back();
    } else if (const auto next = ui::nearestInDirection(boxes, from, way)) {
        focused_ = panel.order[*next];
    } else {
        return;
    }
    chosen_ = true;
}

}  // namespace pal
