#pragma once
// Builders shared by the main menu and the gallery: pop-up panels in the
// shape the panel operations expect, the toast strip, and listeners that call
// a controller while it lives.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <type_traits>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace frontend {

struct Popup {
    pal::Object* panel;  // shown and hidden by the panel operations
    pal::Object* frame;  // its child 1: grows and shrinks
};

// A panel that fills the canvas and starts hidden. Child 0 shades what lies
// behind and takes the presses meant for it; child 1 is the frame.
Popup popup(const std::string& name, pal::Object& canvas, glm::vec2 frameSize);

// The toast strip: an image with a text as child 0, both fully transparent
// until a toast fades them in. It never takes a press.
pal::Object& toastStrip(pal::Object& canvas, glm::vec2 position);

// A listener that calls `fn(arg)` on `target` while both live; `fn` may be
// declared in a base of T (the panel operations are).
template <class T>
std::function<void()> callWith(T* target, void (std::type_identity_t<T>::*fn)(pal::Object*), pal::Object* arg) {
    return [handle = pal::Handle<T>(target), fn, obj = pal::ObjectRef(arg)] {
        if (T* t = handle.get(); t && obj) (t->*fn)(obj.get());
    };
}

}  // namespace frontend
