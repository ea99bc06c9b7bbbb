/*
 * Decides at the moment of the call whether a completion may still run, by resolving its handle
 * afresh.
 */
#include "platform/tween/completion.h"

#include "platform/core/log.h"
#include "platform/tween/liveness.h"

namespace pal {

Completion::operator bool() const {
    Component* c = target_.get();
    return fn_ && c && !goneOrGoing(&c->object());
}

void Completion::operator()() const {
    // fn_ captured a raw target pointer, so the check must come first.
    if (*this) fn_();
}

void Completion::rejectEmpty() { log::warning("tween completion without a component or a routine: nothing will be called"); }

void Completion::argumentGone() { log::warning("tween completion skipped: the object passed as its argument is null or was destroyed"); }

}  // namespace pal
