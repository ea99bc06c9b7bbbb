/*
 * Answers game code's input questions by forwarding each one to the current engine's input system,
 * looked up afresh on every call so that no pointer is held between calls. With no engine or no
 * input system, the answers fall back to no touches, nothing pressed, position zero and no device.
 */
#include "platform/input/input.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"

namespace pal {
namespace {
// Reading input never creates the input system: without one nothing has been
// pressed, and creating a system from inside another system's phase is unsafe.
const InputSystem* system() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findService<InputSystem>() : nullptr;
}
}  // namespace

int Input::touchCount() {
    const InputSystem* s = system();
    return s ? int(s->gameTouches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* s = system();
    // The null test comes first because the size check reads through the pointer, and ruling out
    // negatives here makes the size_t cast below sound.
    if (!s || index < 0 || index >= int(s->gameTouches().size())) {
        log::warning("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) +
                     " touches");
        return Touch{-1, TouchPhase::Canceled, {}, {}};
    }
    return s->gameTouches()[size_t(index)];
}

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* s = system();
    // Testing the button first means that any number but 0 reads as false without consulting the
    // system.
    return button == 0 && s && s->pointerWentDown();
}

bool Input::GetMouseButton(int button) {
    const InputSystem* s = system();
    return button == 0 && s && s->pointerHeld();
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* s = system();
    return button == 0 && s && s->pointerWentUp();
}

glm::vec2 Input::mousePosition() {
    const InputSystem* s = system();
    return s ? s->pointerPosition() : glm::vec2(0.0f);
}

bool Input::backKeyPressed() {
    const InputSystem* s = system();
    return s && s->backPressed();
}

InputDevice Input::lastDevice() {
    const InputSystem* s = system();
    return s ? s->lastDevice() : InputDevice::None;
}

}  // namespace pal
