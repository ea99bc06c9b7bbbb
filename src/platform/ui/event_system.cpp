/*
 * Forwards to the UiSystem's pointer, which holds the selection; reading gives null without an
 * engine or UiSystem, while setting asks for both.
 */
#include "platform/ui/event_system.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace pal {

Object* EventSystem::currentSelectedGameObject() {
    Engine* e = Engine::currentOrNull();
    UiSystem* ui = e ? e->findService<UiSystem>() : nullptr;
    return ui ? ui->pointer().selected() : nullptr;
}

void EventSystem::setSelectedGameObject(Object* obj) { Engine::current().ensureService<UiSystem>().pointer().select(obj); }

}  // namespace pal
