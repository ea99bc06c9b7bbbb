// The target list shown during the dive, with a button that slides it aside.
#include "Scripts/GameManager.h"
#include "Scripts/TargetLines.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/panel_style.h"

namespace arena {

void buildStatusPanel(pal::Object& canvas, GameManager& gm) {
    // Right of the cliffs and clear of the flight, under the top strip.
    pal::Object& panel = ui::element("StatusPanel", &canvas, {{0.45f, 1}, {0.95f, 1}, {0, -180}, {0, 250}, {0.5f, 1}});
    panel.setActive(false);
    gm.StatusPanel = &panel;

    // Its local x is 0 when open: the status button slides it to x 1300 and back.
    pal::Object& slide = ui::image("StatusSlide", &panel, ui::centred({0, 0}, {460, 240}), sprites::panel(),
                                   style::kFrame)
                             .object();
    gm.panalOfStatus = &slide;
    const char* lines[] = {"DiveLine", "ControlLine", "FlipsLine"};
    const char* texts[] = {target_lines::kDive, target_lines::kControl, target_lines::kFlips};
    for (size_t k = 0; k < 3; ++k) {
        const float y = 72 - 72 * float(k);
        pal::Text& line = ui::label(lines[k], &slide, ui::centred({-30, y}, {340, 64}), texts[k],
                                    {46, pal::Color::white(), pal::TextAnchor::MiddleLeft, false});
        ui::image("Mark", &line.object(), ui::centred({200, 0}, {56, 56}), sprites::emptyMark());
        gm.StatusInstructions[k] = &line;
    }
    gm.TickSprite = sprites::tick();

    pal::Button& toggle = ui::button("StatusButton", &panel, {{1, 1}, {1, 1}, {10, -40}, {84, 84}},
                                     sprites::statusOn(), pal::Color::white(), "");
    toggle.onClick.push_back(ui::call(&gm, &GameManager::ToggleStatusBtn));
    gm.statusBtn = toggle.object().getComponent<pal::Image>();
    gm.StatusOn = sprites::statusOn();
    gm.StatusOff = sprites::statusOff();
}

}  // namespace arena
