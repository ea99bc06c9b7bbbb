/*
 * Feeds made-up input to the engine by pushing raw events onto the input system's queue, one per
 * call. Touch events carry a finger id, while the others pass 0 in its place.
 */
#include "platform/input/input_injector.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace pal {
namespace {
// Unlike the reading side in input.cpp, this asks through ensureService and uses the result
// without a null test, so even pending() goes that way.
InputSystem& system() { return Engine::current().ensureService<InputSystem>(); }
using Kind = InputSystem::RawKind;
}  // namespace

void InputInjector::pointerDown(glm::vec2 position, int fingerId) { system().push({Kind::Down, fingerId, position}); }
void InputInjector::pointerMove(glm::vec2 position, int fingerId) { system().push({Kind::Move, fingerId, position}); }
void InputInjector::pointerUp(int fingerId) { system().push({Kind::Up, fingerId, {}}); }
void InputInjector::cancelTouch(int fingerId) { system().push({Kind::Cancel, fingerId, {}}); }
void InputInjector::pressBack() { system().push({Kind::Back, 0, {}}); }
void InputInjector::keyDown(Key key) { system().push({Kind::KeyDown, 0, {}, int(key)}); }
void InputInjector::keyUp(Key key) { system().push({Kind::KeyUp, 0, {}, int(key)}); }
void InputInjector::padDown(PadButton button) { system().push({Kind::PadDown, 0, {}, int(button)}); }
void InputInjector::padUp(PadButton button) { system().push({Kind::PadUp, 0, {}, int(button)}); }
// The stick's position has a field of its own after the key or button number, hence the 0 before
// it.
void InputInjector::padStick(float x) { system().push({Kind::PadStick, 0, {}, 0, x}); }
void InputInjector::padLost() { system().push({Kind::PadLost, 0, {}}); }
void InputInjector::focusLost() { system().push({Kind::FocusLost, 0, {}}); }
size_t InputInjector::pending() { return system().queuedCount(); }

}  // namespace pal
