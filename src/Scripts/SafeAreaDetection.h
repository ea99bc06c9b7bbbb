#pragma once
// Tells the safe-area panels when the screen's safe area (the part free of
// notches and rounded corners) or the screen's size changed: between this
// component's creation and its first frame, and on any later frame (a resized
// window, a turn of the device). Placed once in a scene.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/app/screen.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

class SafeAreaDetection : public pal::Component {
public:
    using SafeAreaChanged = std::function<void(pal::ScreenRect safeArea)>;

    // The class-wide list of handlers. Each handler belongs to the component
    // that registered it: that component removes it when it is disabled, and a
    // handler whose owner is gone is never called, so no handler outlives the
    // object it refers to.
    class SafeAreaChangedEvent {
    public:
        void add(pal::Component& owner, SafeAreaChanged handler);
        void remove(const pal::Component& owner);
        bool empty();
        size_t size();
        void invoke(pal::ScreenRect safeArea);

    private:
        struct Entry {
            long id;
            const pal::Component* owner;
            pal::Handle<pal::Component> alive;
            SafeAreaChanged handler;
        };
        void prune();
        std::vector<Entry> entries_;
        long nextId_ = 0;
    };

    static SafeAreaChangedEvent OnSafeAreaChanged;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Notice();

    pal::ScreenRect _safeArea;
    glm::ivec2 _screenSize{0};
};
