/*
 * Passes a component's requests to the current engine with the component as owner, which lets the
 * engine cancel or drop them by owner.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace pal {

Component::~Component() { life_->alive = false; }

// Setting the same value again fires no hooks. While a tree is being built only the flag changes,
// because the engine reads it when it wakes the finished tree.
void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    Engine* eng = Engine::currentOrNull();
    if (eng && object_ && !eng->constructing()) eng->componentActivationChanged(*object_);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::scheduleCall(std::function<void()> fn, float seconds) {
    Engine::current().scheduleCall(*this, std::move(fn), seconds);
}

void Component::CancelInvoke() { Engine::current().cancelCalls(*this); }

long Component::StartCoroutine(Routine routine) { return Engine::current().startRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(long id) { Engine::current().stopRoutine(id); }
void Component::StopAllCoroutines() { Engine::current().stopRoutines(*this); }

}  // namespace pal
