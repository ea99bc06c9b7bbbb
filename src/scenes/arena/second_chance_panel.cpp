// The notice of a second chance, shown before the level reloads on the higher cliff.
#include "Scripts/GameManager.h"
#include "platform/i18n/tr.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/panel_style.h"

namespace arena {

void buildSecondChancePanel(pal::Object& canvas, GameManager& gm) {
    pal::Object& panel = ui::element("SecondChancePanel", &canvas, ui::centred({0, 100}, {880, 700}));
    panel.setActive(false);
    gm.SecondChancePanel = &panel;
    pal::Object& frame = ui::image("Frame", &panel, ui::stretched(), sprites::panel(), style::kFrame).object();
    ui::label("Title", &frame, {{0, 1}, {1, 1}, {0, -100}, {-60, 120}}, N_("Second Chance!"),
              {80, pal::Color::hex(0xffd24a), pal::TextAnchor::MiddleCenter, true});
    // What the first try missed; the judging fills it in.
    gm.secondChanceReason = &ui::label("Reason", &frame, {{0, 1}, {1, 1}, {0, -250}, {-100, 150}}, "",
                                       {42, pal::Color::hex(0xffb199), pal::TextAnchor::MiddleCenter, true});
    ui::label("Body", &frame, {{0, 1}, {1, 1}, {0, -400}, {-100, 110}},
              N_("One more try from the higher cliff.\nTargets you have met stay met."),
              {38, pal::Color::white(), pal::TextAnchor::MiddleCenter, false});
}

}  // namespace arena
