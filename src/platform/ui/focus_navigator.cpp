#include "platform/ui/focus_navigator.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_order.h"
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
    int move = (input.keyWentDown(Key::Tab) ? 1 : 0) - (input.keyWentDown(Key::BackTab) ? 1 : 0);
    int sideways = 0;
    if (!input.keyFingerHeld()) {
        move += (pressed(Key::Down, PadButton::DpadDown) ? 1 : 0) - (pressed(Key::Up, PadButton::DpadUp) ? 1 : 0);
        sideways = (pressed(Key::Right, PadButton::DpadRight) ? 1 : 0) - (pressed(Key::Left, PadButton::DpadLeft) ? 1 : 0);
    }
    const bool confirm = input.confirmPressed();
    if (!keysLast_ && !move && !sideways && !confirm) return;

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

    if (sideways) {
        Focusable* turns = focused_ ? focused_->getComponent<Focusable>() : nullptr;
        if (turns && !turns->onStep.empty()) {
            const Handle<Focusable> keep(turns);
            const auto listeners = turns->onStep;  // a listener may change the list
            for (const auto& fn : listeners)
                if (fn && keep) fn(sideways);
        } else {
            move += sideways;
        }
    }
    if (move) {
        // From nowhere, forward starts at the first control and back at the last.
        const long n = long(order.size());
        const auto at = std::find(order.begin(), order.end(), focused_.get());
        const long from = at != order.end() ? long(at - order.begin()) : move > 0 ? -1 : n;
        const long index = ((from + move) % n + n) % n;
        focused_ = order[size_t(index)];
        chosen_ = true;
    }
    if (confirm && focused_)
        if (Button* b = focused_->getComponent<Button>()) pointer.click(*b);
}

}  // namespace pal
