// The targets of a first try, shown until the player presses play.
#include "Scripts/GameManager.h"
#include "Scripts/TargetLines.h"
#include "platform/i18n/tr.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/panel_style.h"

namespace arena {

// GameManager receives pointers to the panel, the line list, each line, PLAY and the error text,
// and works on them directly. The panel stays active and is hidden by its zero scale alone.
void buildTargetPanel(pal::Object& canvas, GameManager& gm) {
    pal::Object& panel = ui::element("TargetPanel", &canvas, ui::centred({0, 60}, {860, 960}));
    panel.setLocalScale(glm::vec3(0.0f));  // grows in when the level starts
    gm.target_Panel = &panel;

    pal::Object& frame = ui::image("Frame", &panel, ui::stretched(), sprites::panel(), style::kFrame).object();
    ui::label("Title", &frame, {{0, 1}, {1, 1}, {0, -90}, {-60, 110}}, N_("Your Dive"), style::title());
    pal::Object& lines = ui::element("Lines", &frame, {{0, 0.5f}, {1, 0.5f}, {0, 70}, {-120, 420}});
    gm.targetPanelList = &lines;
    const char* names[] = {"DiveLine", "RotationLine", "FlipsLine", "ControlLine"};
    const char* texts[] = {target_lines::kDive, target_lines::kRotation, target_lines::kFlips, target_lines::kControl};
    // The order here fixes the index of each line in targetPanelLines: dive, rotation, flips,
    // control. The status panel uses another order, so an index from one does not fit the other.
    // Centres fall at -52, -157, -262 and -367; the last line, 90 tall, ends at -412, inside the
    // list's 420.
    for (size_t k = 0; k < 4; ++k)
        gm.targetPanelLines[k] =
            &ui::label(names[k], &lines, {{0, 1}, {1, 1}, {0, -52 - 105.0f * float(k)}, {0, 90}}, texts[k], style::line());

    pal::Button& play = ui::button("PlayButton", &frame, {{0.5f, 0}, {0.5f, 0}, {0, 215}, {440, 140}}, sprites::pill(),
                                   style::kGo, N_("PLAY"), style::title());
    play.onClick.push_back(ui::call(&gm, &GameManager::Play));
    gm.playButton = &play.object();
    panel.addComponent<pal::FocusGroup>().mainActions = {&play.object()};

    // The box runs from 280 above the frame's centre to 240 below, over the whole list and the top
    // of PLAY, which begins at -195. It starts inactive so the two do not overlap.
    pal::Text& error = ui::label("ErrorText", &frame, {{0, 0.5f}, {1, 0.5f}, {0, 20}, {-100, 520}}, "",
                                 {38, pal::Color::hex(0xffb4a8), pal::TextAnchor::MiddleCenter, false});
    error.object().setActive(false);
    gm.levelErrorText = &error;

    pal::Button& menu = ui::button("MenuButton", &frame, {{0.5f, 0}, {0.5f, 0}, {0, 65}, {300, 90}}, sprites::pill(),
                                   style::kQuiet, N_("Menu"), style::caption());
    menu.onClick.push_back(ui::call(&gm, &GameManager::Home));
}

}  // namespace arena
