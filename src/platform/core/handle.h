#pragma once
// Handles to objects and components that read as empty once their target is
// destroyed, so nothing ever dangles. A target owns one shared Life record;
// handles keep the record alive, never the target.
#include <memory>

namespace pal {

struct Life {
    bool alive = true;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // Any target type exposes `life()`; the handle borrows its record.
    Handle(T* target) : ptr_(target), life_(target ? lifeOf(target) : nullptr) {}
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.get()), life_(other.get() ? lifeOf(other.get()) : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    template <class U>
    static std::shared_ptr<Life> lifeOf(U* t) {
        return t->life();
    }
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace pal
