/*
 * Builds the description that animators play, turning names into indices as things are added. A
 * wrong name is logged and leaves either no entry or one that is never taken, so the build goes
 * on. Order matters: transitions and hooks find only states already added, and conditions only
 * parameters already added. Nothing is removed or reordered, so an index stays good once given
 * out.
 */
#include "platform/anim/animator_controller.h"

#include "platform/anim/name_hash.h"
#include "platform/core/log.h"

namespace pal {
namespace {

// A trigger fits If but not IfNot, and a float fits only Greater and Less.
bool modeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (mode) {
        case M::If: return type == T::Bool || type == T::Trigger;
        case M::IfNot: return type == T::Bool;
        case M::Greater:
        case M::Less: return type == T::Int || type == T::Float;
        case M::Equals:
        case M::NotEqual: return type == T::Int;
    }
    return false;
}

}  // namespace

// Adds one condition and returns the transition for chaining. All conditions must hold together,
// so alternatives need separate transitions.
AnimatorTransition& AnimatorTransition::when(const std::string& parameter, AnimatorConditionMode mode,
                                             float threshold) {
    AnimatorCondition c{parameter, mode, threshold, false};
    const int index = owner_ ? owner_->parameterIndex(parameter) : -1;
    if (index < 0)
        log::warning("animator transition names unknown parameter '" + parameter + "'; it never holds");
    else if (!modeFits(mode, owner_->parameters()[size_t(index)].type))
        log::warning("animator condition on '" + parameter + "' does not fit the parameter's type; it never holds");
    else
        c.valid = true;
    // Kept even when invalid: without it the transition would have one condition fewer and could
    // be taken when it should not.
    conditions.push_back(std::move(c));
    return *this;
}

// Adds to the conditions rather than replacing them: 0.5 means not before half the clip has
// played. A second call overwrites the first.
AnimatorTransition& AnimatorTransition::afterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

void AnimatorController::addParameter(const std::string& name, AnimatorParameterType type, float defaultValue) {
    // The first declaration wins even if the second has another type.
    if (parameterIndex(name) >= 0) {
        log::warning("animator parameter '" + name + "' is declared twice; the first one stays");
        return;
    }
    parameters_.push_back({name, type, defaultValue});
}

using Type = AnimatorParameterType;
// All defaults share one float field, so a bool is stored as 1 or 0 and read back by a test
// against 0.
void AnimatorController::addBool(const std::string& name, bool d) { addParameter(name, Type::Bool, d ? 1.0f : 0.0f); }
void AnimatorController::addInt(const std::string& name, int d) { addParameter(name, Type::Int, float(d)); }
void AnimatorController::addFloat(const std::string& name, float d) { addParameter(name, Type::Float, d); }
void AnimatorController::addTrigger(const std::string& name) { addParameter(name, Type::Trigger, 0); }

int AnimatorController::addState(AnimatorState state) {
    if (state.name.empty()) {
        // Its hash would be 0, which Play reads as "the current state".
        log::error("an animator state needs a name");
        return -1;
    }
    const int hash = nameHash(state.name);
    // Comparing hashes catches a repeated name as well as two names with one hash. Both must be
    // refused because Play() finds a state by hash alone. The caller gets the index of the earlier
    // state, and the new length, loop and speed are dropped.
    if (int existing = stateIndexByHash(hash); existing >= 0) {
        const std::string& other = states_[size_t(existing)].name;
        log::warning(other == state.name ? "animator state '" + state.name + "' is declared twice; the first one stays"
                                         : "animator state '" + state.name + "' has the name hash of '" + other +
                                               "'; the first one stays");
        return existing;
    }
    state.nameHash = hash;
    // The length divides clip time in Animator::currentState(), so it must not be 0.
    if (state.length <= 0) state.length = 1;
    states_.push_back(std::move(state));
    // Grows together with states_, so one index serves both.
    hooks_.emplace_back();
    if (defaultState_ < 0) defaultState_ = int(states_.size()) - 1;
    return int(states_.size()) - 1;
}

void AnimatorController::setDefaultState(const std::string& name) {
    const int index = stateIndex(name);
    if (index < 0) {
        log::warning("no animator state '" + name + "' to make the default");
        return;
    }
    defaultState_ = index;
}

AnimatorTransition& AnimatorController::makeTransition(int from, const std::string& to) {
    AnimatorTransition& t = transitions_.emplace_back();
    // Lets when() look up the parameters its conditions name; without an owner it would mark them
    // all invalid.
    t.owner_ = this;
    t.from = from;
    t.to = stateIndex(to);
    if (t.to < 0) log::warning("animator transition to unknown state '" + to + "' is never taken");
    return t;
}

AnimatorTransition& AnimatorController::addTransition(const std::string& from, const std::string& to) {
    const int index = stateIndex(from);
    AnimatorTransition& t = makeTransition(index, to);
    if (index < 0) {
        // Not an any-state transition by mistake: it must never be taken.
        log::warning("animator transition from unknown state '" + from + "' is never taken");
        // An unknown source leaves from at -1, the same value as kAnyState, so the target has to
        // block it: canTake() refuses a negative one before it looks at anything else.
        t.to = -1;
    }
    return t;
}

AnimatorTransition& AnimatorController::addAnyStateTransition(const std::string& to) {
    return makeTransition(AnimatorTransition::kAnyState, to);
}

void AnimatorController::addHookFactory(const std::string& state, HookFactory factory) {
    const int index = stateIndex(state);
    if (index < 0) {
        log::warning("no animator state '" + state + "' for a state hook");
        return;
    }
    // Factories run when an animator is given the controller, so one added later does not reach
    // animators that already have it.
    hooks_[size_t(index)].push_back(std::move(factory));
}

int AnimatorController::parameterIndex(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::stateIndex(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

// At most one state can match, since addState() refuses a hash already in use. No state has hash
// 0.
int AnimatorController::stateIndexByHash(int hash) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].nameHash == hash) return int(i);
    return -1;
}

}  // namespace pal
