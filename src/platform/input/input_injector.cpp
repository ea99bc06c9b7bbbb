#include "platform/input/input_injector.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace pal {
namespace {
InputSystem& system() { return Engine::current().ensureService<InputSystem>(); }
using Kind = InputSystem::RawKind;
}  // namespace

void InputInjector::pointerDown(glm::vec2 position, int fingerId) { system().push({Kind::Down, fingerId, position}); }
void InputInjector::pointerMove(glm::vec2 position, int fingerId) { system().push({Kind::Move, fingerId, position}); }
void InputInjector::pointerUp(int fingerId) { system().push({Kind::Up, fingerId, {}}); }
void InputInjector::cancelTouch(int fingerId) { system().push({Kind::Cancel, fingerId, {}}); }
void InputInjector::pressBack() { system().push({Kind::Back, 0, {}}); }
size_t InputInjector::pending() { return system().queuedCount(); }

}  // namespace pal
