// Asks before the game quits; the back key opens it.
#include "Scripts/GameManager.h"
#include "platform/i18n/tr.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/panel_style.h"

namespace arena {

void buildExitPanel(pal::Object& canvas, GameManager& gm) {
    pal::Object& panel = ui::element("ExitPanel", &canvas, ui::stretched());
    panel.setActive(false);
    gm.Exitpanal = &panel;
    // Child 0 shades the level and takes the presses meant for it; child 1 grows and shrinks.
    ui::image("Shade", &panel, ui::bleeding(), nullptr, pal::Color(0, 0, 0, 0.55f), true);
    pal::Object& frame =
        ui::image("Frame", &panel, ui::centred({0, 0}, {780, 620}), sprites::panel(), style::kFrame).object();
    ui::label("Title", &frame, {{0, 1}, {1, 1}, {0, -110}, {-60, 110}}, N_("Leave the game?"), style::title());

    pal::Button& yes = ui::button("Yes", &frame, ui::centred({-180, -20}, {300, 130}), sprites::pill(),
                                  pal::Color::hex(0xd0463b), N_("QUIT"), style::title());
    yes.onClick.push_back(ui::call(&gm, &GameManager::ExitGame));
    pal::Button& no =
        ui::button("No", &frame, ui::centred({180, -20}, {300, 130}), sprites::pill(), style::kGo, N_("STAY"), style::title());
    no.onClick.push_back([controller = pal::Handle<GameManager>(&gm), target = pal::ObjectRef(&panel)] {
        if (controller && target) controller->closepanel(target.get());
    });
    pal::Button& menu = ui::button("Menu", &frame, ui::centred({0, -200}, {420, 110}), sprites::pill(), style::kQuiet,
                                   N_("Main Menu"), style::caption());
    menu.onClick.push_back(ui::call(&gm, &GameManager::Home));
    // Staying is the safe guess for a key pressed by mistake.
    panel.addComponent<pal::FocusGroup>().mainActions = {&no.object()};
}

}  // namespace arena
