#pragma once
// The shared description of an animator: typed parameters with defaults,
// states, transitions between them on parameter conditions, and the state
// hooks that sit on states. Scene content builds one and hands it, shared, to
// every animator that plays it; the animators keep their own values and hooks.
//
// Build order: parameters first, then states, then transitions and hooks
// (a transition checks the parameters it names when it is added).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/state_hook.h"

namespace pal {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

// If / IfNot test a bool or a trigger; Greater / Less an int or a float
// (strictly); Equals / NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // Bool and Trigger: 0 or 1; Int: a whole number; Float: any value.
    float defaultValue = 0;
};

struct AnimatorState {
    std::string name;
    // A state with no clip (length 0 or less) counts as one second long, as
    // an empty state does in the editors our content comes from.
    float length = 1;
    bool loop = false;
    float speed = 1;
    int nameHash = 0;  // filled in by addState
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    // False when the parameter is unknown or its type does not fit the mode:
    // such a condition never holds (it was reported when it was added).
    bool valid = false;
};

class AnimatorController;

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // a state index, or kAnyState
    int to = -1;           // -1 when the target was unknown: never taken
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // in normalized time of the state left

    AnimatorTransition& when(const std::string& parameter, AnimatorConditionMode mode, float threshold = 0);
    AnimatorTransition& afterExitTime(float normalizedTime);

private:
    friend class AnimatorController;
    const AnimatorController* owner_ = nullptr;
};

class AnimatorController {
public:
    using HookFactory = std::function<std::unique_ptr<StateHook>()>;

    AnimatorController() = default;
    // Its transitions point back at it while they are built: it stays put.
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    void addBool(const std::string& name, bool defaultValue = false);
    void addInt(const std::string& name, int defaultValue = 0);
    void addFloat(const std::string& name, float defaultValue = 0);
    void addTrigger(const std::string& name);

    // Returns the state's index. The first state added is the default one
    // until setDefaultState says otherwise.
    int addState(AnimatorState state);
    void setDefaultState(const std::string& name);

    // Transitions are tried in the order added, those from any state first.
    // An any-state transition never leaves a state for itself (Play(0) is how
    // a state restarts), so a condition that stays true does not restart it
    // every frame.
    AnimatorTransition& addTransition(const std::string& from, const std::string& to);
    AnimatorTransition& addAnyStateTransition(const std::string& to);

    // Sits a hook of type H on a state; every animator builds its own H(args...).
    template <class H, class... Args>
    void addHook(const std::string& state, Args... args) {
        addHookFactory(state, [args...] { return std::unique_ptr<StateHook>(std::make_unique<H>(args...)); });
    }
    void addHookFactory(const std::string& state, HookFactory factory);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    // Hook factories by state index.
    const std::vector<std::vector<HookFactory>>& hookFactories() const { return hooks_; }
    int defaultState() const { return defaultState_; }

    // -1 when there is no such parameter / state.
    int parameterIndex(const std::string& name) const;
    int stateIndex(const std::string& name) const;
    int stateIndexByHash(int hash) const;

private:
    void addParameter(const std::string& name, AnimatorParameterType type, float defaultValue);
    AnimatorTransition& makeTransition(int from, const std::string& to);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    // A deque keeps references handed out by addTransition valid.
    std::deque<AnimatorTransition> transitions_;
    std::vector<std::vector<HookFactory>> hooks_;
    int defaultState_ = -1;
};

}  // namespace pal
