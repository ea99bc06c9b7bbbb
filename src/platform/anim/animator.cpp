/*
 * Plays one controller on one object: the controller is shared and read only, while parameter
 * values, clocks and hook instances belong to this animator. Setters write values and Play()
 * records a request, but the move from one state to another happens in evaluate(). One evaluation
 * carries out a requested Play, enters a fresh state, takes a single transition or updates the
 * current state. Hooks run game code in the middle of that, so callHooks() watches epoch_ and
 * tells evaluate() when to stop.
 */
#include "platform/anim/animator.h"

#include "platform/anim/animation_system.h"
#include "platform/anim/name_hash.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace pal {

using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

int Animator::StringToHash(const std::string& name) { return nameHash(name); }

// Sizes values_ and hooks_ from the controller as it is now, so its parameters and states must all
// be added before it is handed over.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Stops a callHooks() that is running further up the stack when a hook made this call.
    ++epoch_;
    values_.clear();
    hooks_.clear();
    pendingPlay_.reset();
    state_ = -1;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) {
        // Only the field of the parameter's own type takes the default: an Int with default 3 gets
        // i = 3, b = false and f = 0. The position in values_ equals the parameter's index.
        Value v;
        v.b = p.type == Type::Bool && p.defaultValue != 0;
        v.i = p.type == Type::Int ? int(p.defaultValue) : 0;
        v.f = p.type == Type::Float ? p.defaultValue : 0;
        values_.push_back(v);
    }
    // States without hooks get an empty list too, so state_ indexes hooks_ directly.
    for (const auto& factories : controller_->hookFactories()) {
        auto& hooks = hooks_.emplace_back();
        for (const auto& make : factories)
            if (auto h = make()) hooks.push_back(std::move(h));
    }
    // A controller without states gives -1 here, which evaluate(), Play() and currentState() treat
    // like no controller.
    restartAt(controller_->defaultState());
}

// ---------------------------------------------------------------- parameters

int Animator::parameter(const std::string& name, std::initializer_list<AnimatorParameterType> types) const {
    const int index = controller_ ? controller_->parameterIndex(name) : -1;
    if (index >= 0)
        for (Type t : types)
            if (controller_->parameters()[size_t(index)].type == t) return index;
    // Once per name: game code sets parameters every frame.
    if (warned_.insert(name).second) {
        log::warning("animator on '" + object().path() + "' has no parameter '" + name + "' of that type; ignored");
    }
    return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
    // Bools and triggers share b, so setting a trigger to false here takes it back before a
    // transition uses it.
    if (int i = parameter(name, {Type::Bool, Type::Trigger}); i >= 0) values_[size_t(i)].b = value;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = parameter(name, {Type::Bool, Type::Trigger});
    return i >= 0 && values_[size_t(i)].b;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (int i = parameter(name, {Type::Int}); i >= 0) values_[size_t(i)].i = value;
}

int Animator::GetInteger(const std::string& name) const {
    const int i = parameter(name, {Type::Int});
    return i >= 0 ? values_[size_t(i)].i : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = parameter(name, {Type::Float}); i >= 0) values_[size_t(i)].f = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = parameter(name, {Type::Float});
    return i >= 0 ? values_[size_t(i)].f : 0;
}

void Animator::SetTrigger(const std::string& name) {
    // The flag waits through later evaluations, and through a disable and enable, until a
    // transition that tests it is taken.
    if (int i = parameter(name, {Type::Trigger}); i >= 0) values_[size_t(i)].b = true;
}

// ---------------------------------------------------------------- states

void Animator::Play(int stateNameHash) {
    if (!controller_ || state_ < 0) {
        log::warning("animator on '" + object().path() + "' has no controller to play a state of");
        return;
    }
    // Hash 0 is turned into the current state at the time of the call, not at the next evaluation.
    const int target = stateNameHash == 0 ? state_ : controller_->stateIndexByHash(stateNameHash);
    if (target < 0) {
        log::warning("animator on '" + object().path() + "' has no state with name hash " +
                     std::to_string(stateNameHash));
        return;
    }
    // Holds one request: a second Play before the next evaluation replaces the first.
    pendingPlay_ = target;
}

void Animator::Play(const std::string& stateName) {
    // Looked up by name first so that the warning can show it. An empty name passes on, hashes to
    // 0 and so restarts the current state.
    if (controller_ && !stateName.empty() && controller_->stateIndex(stateName) < 0) {
        log::warning("animator on '" + object().path() + "' has no state '" + stateName + "'");
        return;
    }
    Play(StringToHash(stateName));
}

AnimatorStateInfo Animator::currentState() const {
    if (!controller_ || state_ < 0) return {};
    const AnimatorState& s = controller_->states()[size_t(state_)];
    // The division relies on addState() having made every length positive. Three seconds of clip
    // in a state of length 2 give 1.5.
    return {s.name, s.nameHash, clipTime_ / s.length, timeInState_, s.length, s.loop};
}

void Animator::restartAt(int state) {
    state_ = state;
    clipTime_ = 0;
    timeInState_ = 0;
    entered_ = false;
}

// ---------------------------------------------------------------- evaluation

bool Animator::holds(const AnimatorCondition& c) const {
    // Must come first: an unknown parameter has index -1, which would read outside values_.
    if (!c.valid) return false;
    const int index = controller_->parameterIndex(c.parameter);
    const Value& v = values_[size_t(index)];
    const bool isInt = controller_->parameters()[size_t(index)].type == Type::Int;
    const float number = isInt ? float(v.i) : v.f;
    switch (c.mode) {
        case Mode::If: return v.b;
        case Mode::IfNot: return !v.b;
        case Mode::Greater: return number > c.threshold;
        case Mode::Less: return number < c.threshold;
        case Mode::Equals: return number == c.threshold;
        case Mode::NotEqual: return number != c.threshold;
    }
    return false;
}

bool Animator::canTake(const AnimatorTransition& t) const {
    if (t.to < 0) return false;
    // Normalized time does not wrap when a clip loops, so an exit time of 2 waits for the end of
    // the second play.
    if (t.hasExitTime && currentState().normalizedTime < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions)
        if (!holds(c)) return false;
    // With no conditions and no exit time, a transition is taken at the first evaluation after the
    // one that entered the state.
    return true;
}

const AnimatorTransition* Animator::firstTransitionThatHolds() const {
    for (const AnimatorTransition& t : controller_->transitions())
        if (t.from == AnimatorTransition::kAnyState && t.to != state_ && canTake(t)) return &t;
    for (const AnimatorTransition& t : controller_->transitions())
        if (t.from == state_ && canTake(t)) return &t;
    return nullptr;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        if (!c.valid) continue;
        const size_t i = size_t(controller_->parameterIndex(c.parameter));
        if (controller_->parameters()[i].type == Type::Trigger) values_[i].b = false;
    }
}

bool Animator::callHooks(HookCall which) {
    // A copy: a hook may swap the controller, which drops the hook list.
    const auto hooks = hooks_[size_t(state_)];
    const uint64_t epoch = epoch_;
    // Taken once, so all the hooks of this call hear the same times. A hook that calls Play()
    // leaves epoch_ alone, and the hooks after it still run.
    const AnimatorStateInfo info = currentState();
    for (const auto& h : hooks) {
        ((*h).*which)(*this, info);
        if (epoch_ != epoch) return false;
    }
    return true;
}

void Animator::evaluate(float deltaTime) {
    if (!controller_ || state_ < 0) return;
    if (pendingPlay_) {
        const int target = *pendingPlay_;
        // Cleared before the exit hooks, so a Play() made by one of them is kept for the next
        // evaluation.
        pendingPlay_.reset();
        // A state whose enter hooks have not run is left without exit hooks, which keeps the two
        // paired.
        if (entered_ && !callHooks(&StateHook::OnStateExit)) return;
        restartAt(target);
    }
    // A state's first evaluation only enters it: it has played for no time yet.
    if (!entered_) {
        // Set before the hooks run: one that swaps the controller makes this false again for the
        // new state, and setting it afterwards would undo that.
        entered_ = true;
        callHooks(&StateHook::OnStateEnter);
        return;
    }
    // Game time ignores both speeds. With speed 2, a state speed of 1.5 and a 0.5 s frame, this
    // grows by 0.5 and clipTime_ by 1.5.
    timeInState_ += deltaTime;
    clipTime_ += deltaTime * speed * controller_->states()[size_t(state_)].speed;
    if (const AnimatorTransition* t = firstTransitionThatHolds()) {
        // Done before the exit hooks, so a trigger that one of them sets is not lost.
        consumeTriggers(*t);
        const int target = t->to;
        // state_ still names the old state here, so its hooks hear their final times; restartAt()
        // has to follow.
        if (!callHooks(&StateHook::OnStateExit)) return;
        restartAt(target);
        entered_ = true;
        callHooks(&StateHook::OnStateEnter);
        return;
    }
    callHooks(&StateHook::OnStateUpdate);
}

// ---------------------------------------------------------------- lifecycle

void Animator::OnEnable() {
    system_ = &Engine::current().ensureService<AnimationSystem>();
    system_->add(*this);
    ++epoch_;
    // Shown again, the animator starts over from its default state (a Play
    // asked for meanwhile still wins).
    if (controller_) restartAt(controller_->defaultState());
}

void Animator::OnDisable() {
    // Parameter values and a pending Play are left alone and last until the animator is enabled
    // again.
    ++epoch_;
    unregister();
}

void Animator::OnDestroy() { unregister(); }

// Clearing system_ makes a second call do nothing, so OnDisable() and OnDestroy() can both come
// here.
void Animator::unregister() {
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

}  // namespace pal
