#pragma once
// The animator component: it plays one controller's states on its object.
// The game sets parameters and plays states; once per frame, after the
// per-frame calls and before the late ones, the animation system evaluates it:
// time in the state advances by game time, transitions whose conditions hold
// are taken, and the state hooks hear enter, update and exit.
//
// The drawing back-end poses the object from currentState().name and
// currentState().clipPosition().
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/state_hook.h"
#include "platform/core/component.h"
#include "platform/core/creation_order.h"

namespace pal {

class AnimationSystem;

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Replaces the controller: parameters go to its defaults, the hooks are
    // rebuilt, and its default state starts at the next evaluation.
    void setController(std::shared_ptr<const AnimatorController> controller);

    // Parameters. An unknown name, or one of another type, logs a warning
    // (once per name) and is ignored; reads of it give false or 0. A trigger
    // reads and sets like a bool and is cleared by the transition it fires.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);

    // Plays a state from its start at the next evaluation (exit hooks of the
    // state left, then enter hooks). Hash 0 restarts the current state; an
    // unknown hash logs a warning and changes nothing.
    void Play(int stateNameHash);
    void Play(const std::string& stateName);

    // The state playing now. Before the first evaluation: the state that will
    // start; without a controller: an empty info.
    AnimatorStateInfo currentState() const;

    static int StringToHash(const std::string& name);

    // Multiplies every state's speed.
    float speed = 1;

    // --- Called by the animation system ---
    void evaluate(float deltaTime);
    uint64_t creationSerial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    using HookCall = void (StateHook::*)(Animator&, const AnimatorStateInfo&);

    // The parameter's index if it exists with one of `types`, else -1 (warned once).
    int parameter(const std::string& name, std::initializer_list<AnimatorParameterType> types) const;
    bool holds(const AnimatorCondition& c) const;
    bool canTake(const AnimatorTransition& t) const;
    const AnimatorTransition* firstTransitionThatHolds() const;
    // A trigger is used up by the transition it fires.
    void consumeTriggers(const AnimatorTransition& t);
    // Makes `state` current from its start; its enter hooks run next.
    void restartAt(int state);
    // Calls `which` on the hooks of the current state; false when a hook
    // turned the animator off or swapped its controller: the caller stops.
    bool callHooks(HookCall which);
    void unregister();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<std::vector<std::shared_ptr<StateHook>>> hooks_;
    int state_ = -1;
    float clipTime_ = 0;    // seconds of clip played (scaled by the speeds)
    float timeInState_ = 0;  // game seconds since entry
    bool entered_ = false;   // enter hooks have run for state_
    std::optional<int> pendingPlay_;
    // Bumped whenever the animator is turned off or gets a new controller, so
    // a hook that does either stops the evaluation it runs in.
    uint64_t epoch_ = 0;
    uint64_t serial_ = nextCreationSerial();
    AnimationSystem* system_ = nullptr;
    mutable std::set<std::string> warned_;
};

}  // namespace pal
