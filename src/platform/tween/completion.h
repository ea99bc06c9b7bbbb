#pragma once
// A tween's completion call: a member function of a component, optionally with
// one bound argument. It holds handles, never raw pointers, so a component
// that is destroyed before the tween ends is simply not called.
#include <functional>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace pal {

namespace detail {

template <class U>
concept HasLife = requires(U& u) { u.life(); };

// A bound argument is kept by value, except objects and components passed by
// pointer or reference: those are kept by handle, and a call whose argument
// has been destroyed is skipped.
template <class A>
struct BoundArg {
    std::decay_t<A> value;
    bool alive() const { return true; }
    const std::decay_t<A>& get() const { return value; }
};
template <class U>
    requires HasLife<U>
struct BoundArg<U*> {
    Handle<U> handle;
    bool alive() const { return bool(handle); }
    U* get() const { return handle.get(); }
};
template <class U>
    requires HasLife<U>
struct BoundArg<U&> {
    Handle<U> handle;
    bool alive() const { return bool(handle); }
    U& get() const { return *handle.get(); }
};

}  // namespace detail

class Completion {
public:
    Completion() = default;

    // The member pointer's class is not deduced, so a routine declared in a
    // base class of `target` binds as well.
    template <class T>
    static Completion call(T* target, void (std::type_identity_t<T>::*fn)()) {
        static_assert(std::is_base_of_v<Component, T>, "a completion calls a member function of a component");
        if (!valid(target, fn)) return {};
        return Completion(target, [target, fn] { (target->*fn)(); });
    }

    template <class T, class A>
    static Completion call(T* target, void (std::type_identity_t<T>::*fn)(A), std::type_identity_t<A> arg) {
        static_assert(std::is_base_of_v<Component, T>, "a completion calls a member function of a component");
        if (!valid(target, fn)) return {};
        detail::BoundArg<A> bound{arg};
        return Completion(target, [target, fn, bound] {
            if (!bound.alive()) return argumentGone();
            (target->*fn)(bound.get());
        });
    }

    // True while it names a call whose component can still be called.
    explicit operator bool() const;
    // Calls the routine unless its component (or its object) is gone or going.
    void operator()() const;

private:
    Completion(Component* target, std::function<void()> fn) : target_(target), fn_(std::move(fn)) {}
    template <class T, class F>
    static bool valid(T* target, F fn) {
        if (target && fn) return true;
        rejectEmpty();
        return false;
    }
    static void rejectEmpty();
    static void argumentGone();

    Handle<Component> target_;
    std::function<void()> fn_;
};

}  // namespace pal
