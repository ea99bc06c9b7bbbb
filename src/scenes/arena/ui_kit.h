#pragma once
// Small builders for the arena's UI elements: a rectangle placed by anchors,
// a label, an image and a button with a caption. Every element gets a name,
// so tests and the automation driver reach it by path.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/draw/color.h"
#include "platform/draw/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/focus.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace arena::ui {

// Where an element sits in its parent: anchors (fractions of the parent's
// rectangle), position from the anchors' reference point, size, pivot.
struct Box {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};

// A box of `size` centred at `position` from the parent's centre.
inline Box centred(glm::vec2 position, glm::vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size, {0.5f, 0.5f}}; }
// A box that fills the parent.
inline Box stretched() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}; }
// A box that fills the parent and runs on past it, far enough to reach the
// screen's edges from a canvas kept inside the safe area: the shade behind a panel.
inline Box bleeding() { return {{0, 0}, {1, 1}, {0, 0}, {4000, 4000}, {0.5f, 0.5f}}; }

// The scene's UI root "Canvas": kept inside the screen's safe area, and laid
// out again whenever the safe area or the screen's size changes.
pal::Object& sceneCanvas();

pal::Object& element(const std::string& name, pal::Object* parent, const Box& box);

struct LabelStyle {
    int fontSize = 48;
    pal::Color color = pal::Color::white();
    pal::TextAnchor alignment = pal::TextAnchor::MiddleCenter;
    bool bold = false;
};
pal::Text& label(const std::string& name, pal::Object* parent, const Box& box, const std::string& text,
                 const LabelStyle& style = {});

// An image that does not catch the pointer unless asked to.
pal::Image& image(const std::string& name, pal::Object* parent, const Box& box, pal::SpriteRef sprite,
                  pal::Color color = pal::Color::white(), bool catchesPointer = false);

// A button face (a tinted image that catches the pointer) with a centred caption as
// child 0 when `caption` is not empty.
pal::Button& button(const std::string& name, pal::Object* parent, const Box& box, pal::SpriteRef face,
                    pal::Color tint, const std::string& caption, const LabelStyle& style = {});

// A listener that calls `fn` on `target` while the target lives.
template <class T>
std::function<void()> call(T* target, void (T::*fn)()) {
    return [handle = pal::Handle<T>(target), fn] {
        if (T* t = handle.get()) (t->*fn)();
    };
}

}  // namespace arena::ui
