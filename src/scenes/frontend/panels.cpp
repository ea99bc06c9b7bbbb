/*
 * Puts together pop-ups and the toast strip from the arena's UI builders, and returns them in
 * their hidden state for the caller to fill and show.
 */
#include "scenes/frontend/panels.h"

#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/panel_style.h"
#include "scenes/arena/ui_kit.h"

namespace frontend {

namespace ui = arena::ui;

Popup popup(const std::string& name, pal::Object& canvas, glm::vec2 frameSize) {
    pal::Object& panel = ui::element(name, &canvas, ui::stretched());
    // Made before the frame so that it becomes child 0 and is drawn behind it.
    ui::image("Shade", &panel, ui::bleeding(), nullptr, pal::Color(0, 0, 0, 0.55f), true);
    pal::Object& frame =
        ui::image("Frame", &panel, ui::centred({0, 0}, frameSize), arena::sprites::panel(), arena::style::kFrame).object();
    panel.setActive(false);
    return {&panel, &frame};
}

pal::Object& toastStrip(pal::Object& canvas, glm::vec2 position) {
    pal::Image& strip = ui::image("Toast", &canvas, ui::centred(position, {940, 130}), arena::sprites::pill(),
                                  pal::Color(0.15f, 0.15f, 0.15f, 0.0f));
    pal::Text& text = ui::label("Text", &strip.object(), ui::stretched(), "", arena::style::caption());
    // Replaces the colour that caption() gave. The text has its own alpha, so a transparent strip
    // alone would not hide it.
    text.color = pal::Color(1, 1, 1, 0);
    return strip.object();
}

}  // namespace frontend
