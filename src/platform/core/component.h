#pragma once
// The base of every component. The engine calls the lifecycle hooks at their
// documented moments (see docs/architecture.md, "The frame"):
//   Awake      when its object is first active (at instantiation, scene load or first show)
//   OnEnable   after Awake and every time it becomes active again
//   Start      once, before its first Update, in the first frame in which it is active
//   Update     every frame while active; LateUpdate after tweens and animators
//   OnDisable  when it stops being active, and before it is destroyed
//   OnDestroy  when its object is destroyed
//   OnTriggerEnter  when a collider starts to overlap a trigger volume on its object
#include <functional>
#include <memory>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace pal {

class Object;
class Collider;

class Component {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}

    Object& object() const { return *object_; }
    // Enabled flag of the component itself (independent of its object's shown state).
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Runs `fn` on this component after `seconds` of game time, after the
    // per-frame calls of that frame. Cancelled when the object is destroyed.
    template <class T>
    void Invoke(void (T::*fn)(), float seconds) {
        T* typed = static_cast<T*>(this);
        scheduleCall([typed, fn] { (typed->*fn)(); }, seconds);
    }
    void CancelInvoke();

    // Starts a routine owned by this component; it has already run to its first wait.
    // Returns an id for StopCoroutine.
    long StartCoroutine(Routine routine);
    void StopCoroutine(long id);
    void StopAllCoroutines();

    std::shared_ptr<Life> life() const { return life_; }

private:
    friend class Object;
    friend class Engine;
    void scheduleCall(std::function<void()> fn, float seconds);

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    long createdFrame_ = 0;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

}  // namespace pal
